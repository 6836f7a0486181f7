/*
 * Gives a node the size of the window and lets it receive touches, accelerometer readings and
 * keypad events, then builds coloured, gradient and switchable layers on that base. The enabled
 * flags record what is wanted: setters talk to the dispatchers only while the layer runs, and
 * onEnter and onExit register and remove whatever is flagged. In coloured layers a change sets the
 * real value, then the displayed value scaled by a cascading parent, then the four corner colours
 * through updateColor(). The multiplex layer retains an array of layers and swaps the enabled one
 * in as its child.
 */
#include "layers_scenes_transitions_nodes/CCLayer.h"

#include <cmath>

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "keypad_dispatcher/CCKeypadDispatcher.h"
#include "platform/CCAccelerometer.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

// ---- CCLayer -------------------------------------------------------------

CCLayer::CCLayer()
    : m_bTouchEnabled(false)
    , m_bAccelerometerEnabled(false)
    , m_bKeypadEnabled(false)
    , m_nTouchPriority(0)
    , m_eTouchMode(kCCTouchesAllAtOnce)
{
    // The position refers to the bottom left corner of the layer, while scaling and rotation still
    // use the centre anchor set below.
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(ccp(0.5f, 0.5f));
}

CCLayer::~CCLayer()
{
}

bool CCLayer::init()
{
    CCDirector* pDirector = CCDirector::sharedDirector();
    if (!pDirector) return false;
    setContentSize(pDirector->getWinSize());
    m_bTouchEnabled = false;
    m_bAccelerometerEnabled = false;
    return true;
}

CCLayer* CCLayer::create()
{
    // Construction has two phases: the object joins the autorelease pool only after init()
    // succeeds, and is deleted directly otherwise. A caller who wants to keep the result must
    // retain it or add it to a parent. The other create methods follow the same pattern.
    CCLayer* pRet = new CCLayer();
    if (pRet && pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

// The touch mode picks the kind of delegate. The stored priority is passed on only in targeted
// mode; all-at-once layers register with 0. The final true makes a targeted layer swallow the
// touches it claims, so delegates after it don't get them.
void CCLayer::registerWithTouchDispatcher()
{
    CCTouchDispatcher* pDispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (m_eTouchMode == kCCTouchesAllAtOnce)
        pDispatcher->addStandardDelegate(this, 0);
    else
        pDispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
}

bool CCLayer::isTouchEnabled()
{
    return m_bTouchEnabled;
}

void CCLayer::setTouchEnabled(bool enabled)
{
    if (m_bTouchEnabled != enabled) {
        m_bTouchEnabled = enabled;
        // Before the layer runs only the flag changes, and onEnter() does the registration later.
        // Registering here as well would add the delegate twice.
        if (m_bRunning) {
            if (enabled)
                registerWithTouchDispatcher();
            else
                CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        }
    }
}

void CCLayer::setTouchMode(ccTouchesMode mode)
{
    if (m_eTouchMode != mode) {
        m_eTouchMode = mode;
        // The dispatcher knows the layer under the old mode, so it is taken out and registered
        // again. The new mode must be stored first because registerWithTouchDispatcher() reads it.
        // Both calls are needed, since setTouchEnabled() ignores a value equal to the current one.
        if (m_bTouchEnabled) {
            setTouchEnabled(false);
            setTouchEnabled(true);
        }
    }
}

void CCLayer::setTouchPriority(int priority)
{
    if (m_nTouchPriority != priority) {
        m_nTouchPriority = priority;
        // The same off and on cycle as in setTouchMode() makes the dispatcher take the new
        // priority. While the layer isn't running it only flips the flag twice, and onEnter()
        // picks the priority up.
        if (m_bTouchEnabled) {
            setTouchEnabled(false);
            setTouchEnabled(true);
        }
    }
}

int CCLayer::getTouchPriority()
{
    return m_nTouchPriority;
}

int CCLayer::getTouchMode()
{
    return m_eTouchMode;
}

bool CCLayer::isAccelerometerEnabled()
{
    return m_bAccelerometerEnabled;
}

void CCLayer::setAccelerometerEnabled(bool enabled)
{
    if (enabled != m_bAccelerometerEnabled) {
        m_bAccelerometerEnabled = enabled;
        if (m_bRunning) {
            CCDirector* pDirector = CCDirector::sharedDirector();
            // The accelerometer holds a single delegate, so enabling replaces another layer's
            // registration and disabling clears the slot.
            pDirector->getAccelerometer()->setDelegate(enabled ? this : NULL);
        }
    }
}

void CCLayer::setAccelerometerInterval(double interval)
{
    // The interval isn't stored: a call made while the layer is disabled or not running has no
    // effect and must be repeated after onEnter().
    if (m_bAccelerometerEnabled && m_bRunning)
        CCDirector::sharedDirector()->getAccelerometer()->setAccelerometerInterval((float)interval);
}

void CCLayer::didAccelerate(CCAcceleration* pAccelerationValue)
{
    CC_UNUSED_PARAM(pAccelerationValue);
}

bool CCLayer::isKeypadEnabled()
{
    return m_bKeypadEnabled;
}

void CCLayer::setKeypadEnabled(bool enabled)
{
    if (enabled != m_bKeypadEnabled) {
        m_bKeypadEnabled = enabled;
        // As with touches, a layer that isn't running only records the flag, and onEnter() adds
        // the delegate.
        if (m_bRunning) {
            CCKeypadDispatcher* pDispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
            if (enabled)
                pDispatcher->addDelegate(this);
            else
                pDispatcher->removeDelegate(this);
        }
    }
}

void CCLayer::keyBackClicked(void)
{
}

void CCLayer::keyMenuClicked(void)
{
}

void CCLayer::onEnter()
{
    CCDirector* pDirector = CCDirector::sharedDirector();
    // register the parent before the children: among equal priorities the
    // later registered goes first, so children get touches first
    if (m_bTouchEnabled) registerWithTouchDispatcher();

    CCNode::onEnter();

    if (m_bAccelerometerEnabled) pDirector->getAccelerometer()->setDelegate(this);
    if (m_bKeypadEnabled) pDirector->getKeypadDispatcher()->addDelegate(this);
}

void CCLayer::onExit()
{
    // Undoes the registrations of onEnter() but leaves the flags set, so a layer that enters again
    // gets its input back without further calls.
    CCDirector* pDirector = CCDirector::sharedDirector();
    if (m_bTouchEnabled) pDirector->getTouchDispatcher()->removeDelegate(this);
    if (m_bAccelerometerEnabled) pDirector->getAccelerometer()->setDelegate(NULL);
    if (m_bKeypadEnabled) pDirector->getKeypadDispatcher()->removeDelegate(this);

    CCNode::onExit();
}

void CCLayer::onEnterTransitionDidFinish()
{
    // Another layer's onExit() sets the shared delegate to NULL. If that layer leaves after this
    // one has entered, as the outgoing scene does in a transition, the registration from onEnter()
    // is lost, so it is made again here.
    if (m_bAccelerometerEnabled) CCDirector::sharedDirector()->getAccelerometer()->setDelegate(this);
    CCNode::onEnterTransitionDidFinish();
}

// A layer in targeted mode has to override this, as the assertion stops debug builds. Where
// assertions are compiled out, returning true claims the touch.
bool CCLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
    CCAssert(false, "Layer#ccTouchBegan override me");
    return true;
}

void CCLayer::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pTouches);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pTouches);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pTouches);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pTouches);
    CC_UNUSED_PARAM(pEvent);
}

// ---- CCLayerRGBA ---------------------------------------------------------

CCLayerRGBA::CCLayerRGBA()
    : _displayedOpacity(255)
    , _realOpacity(255)
    , _displayedColor(ccWHITE)
    , _realColor(ccWHITE)
    , _cascadeOpacityEnabled(false)
    , _cascadeColorEnabled(false)
{
}

CCLayerRGBA::~CCLayerRGBA()
{
}

bool CCLayerRGBA::init()
{
    if (CCLayer::init()) {
        _displayedOpacity = _realOpacity = 255;
        _displayedColor = _realColor = ccWHITE;
        setCascadeOpacityEnabled(false);
        setCascadeColorEnabled(false);
        return true;
    }
    return false;
}

GLubyte CCLayerRGBA::getOpacity()
{
    return _realOpacity;
}

GLubyte CCLayerRGBA::getDisplayedOpacity()
{
    return _displayedOpacity;
}

void CCLayerRGBA::setOpacity(GLubyte opacity)
{
    // Without cascading the displayed value is simply the real one. With it, the displayed value
    // is worked out again below from the parent and passed on to the children.
    _displayedOpacity = _realOpacity = opacity;
    if (_cascadeOpacityEnabled) {
        GLubyte parentOpacity = 255;
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
        // A parent counts only if it has RGBA state and cascades its opacity itself; otherwise 255
        // stands for no scaling. The cast also gives NULL when there is no parent.
        if (parent && parent->isCascadeOpacityEnabled()) parentOpacity = parent->getDisplayedOpacity();
        updateDisplayedOpacity(parentOpacity);
    }
}

const ccColor3B& CCLayerRGBA::getColor()
{
    return _realColor;
}

const ccColor3B& CCLayerRGBA::getDisplayedColor()
{
    return _displayedColor;
}

void CCLayerRGBA::setColor(const ccColor3B& color)
{
    // Follows the same path as setOpacity(), with white as the neutral parent colour.
    _displayedColor = _realColor = color;
    if (_cascadeColorEnabled) {
        ccColor3B parentColor = ccWHITE;
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
        if (parent && parent->isCascadeColorEnabled()) parentColor = parent->getDisplayedColor();
        updateDisplayedColor(parentColor);
    }
}

void CCLayerRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // The real value is never changed by the parent, so it comes back intact when the parent
    // returns to 255. The result is cut down to a whole number: 200 under a parent of 128 gives
    // 200 * 128 / 255 = 100.39, stored as 100.
    _displayedOpacity = (GLubyte)(_realOpacity * parentOpacity / 255.0);
    if (_cascadeOpacityEnabled && m_pChildren) {
        for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
            CCRGBAProtocol* item = dynamic_cast<CCRGBAProtocol*>(m_pChildren->data->arr[i]);
            // Children get the value already scaled here, so opacities multiply down the tree.
            // Children without RGBA state are skipped, and nothing below them is reached from
            // here.
            if (item) item->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void CCLayerRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    // Each channel is scaled separately, so a red parent (255, 0, 0) turns a white layer red and a
    // blue one black.
    _displayedColor.r = (GLubyte)(_realColor.r * parentColor.r / 255.0);
    _displayedColor.g = (GLubyte)(_realColor.g * parentColor.g / 255.0);
    _displayedColor.b = (GLubyte)(_realColor.b * parentColor.b / 255.0);
    if (_cascadeColorEnabled && m_pChildren) {
        for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
            CCRGBAProtocol* item = dynamic_cast<CCRGBAProtocol*>(m_pChildren->data->arr[i]);
            if (item) item->updateDisplayedColor(_displayedColor);
        }
    }
}

bool CCLayerRGBA::isCascadeOpacityEnabled()
{
    return _cascadeOpacityEnabled;
}

void CCLayerRGBA::setCascadeOpacityEnabled(bool cascadeOpacityEnabled)
{
    // Only the flag changes; displayed values stay as they are until the next setOpacity() or
    // updateDisplayedOpacity().
    _cascadeOpacityEnabled = cascadeOpacityEnabled;
}

bool CCLayerRGBA::isCascadeColorEnabled()
{
    return _cascadeColorEnabled;
}

void CCLayerRGBA::setCascadeColorEnabled(bool cascadeColorEnabled)
{
    _cascadeColorEnabled = cascadeColorEnabled;
}

// ---- CCLayerColor --------------------------------------------------------

CCLayerColor::CCLayerColor()
{
    m_tBlendFunc.src = CC_BLEND_SRC;
    m_tBlendFunc.dst = CC_BLEND_DST;
    for (int i = 0; i < 4; ++i) {
        m_pSquareVertices[i].x = m_pSquareVertices[i].y = 0.0f;
        m_pSquareColors[i].r = m_pSquareColors[i].g = m_pSquareColors[i].b = m_pSquareColors[i].a = 0.0f;
    }
}

CCLayerColor::~CCLayerColor()
{
}

ccBlendFunc CCLayerColor::getBlendFunc()
{
    return m_tBlendFunc;
}

void CCLayerColor::setBlendFunc(ccBlendFunc var)
{
    m_tBlendFunc = var;
}

CCLayerColor* CCLayerColor::create()
{
    CCLayerColor* pRet = new CCLayerColor();
    if (pRet && pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, GLfloat width, GLfloat height)
{
    CCLayerColor* pLayer = new CCLayerColor();
    if (pLayer && pLayer->initWithColor(color, width, height)) {
        pLayer->autorelease();
        return pLayer;
    }
    CC_SAFE_DELETE(pLayer);
    return NULL;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color)
{
    CCLayerColor* pLayer = new CCLayerColor();
    if (pLayer && pLayer->initWithColor(color)) {
        pLayer->autorelease();
        return pLayer;
    }
    CC_SAFE_DELETE(pLayer);
    return NULL;
}

bool CCLayerColor::init()
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(ccc4(0, 0, 0, 0), s.width, s.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, GLfloat w, GLfloat h)
{
    if (CCLayer::init()) {
        // Replaces the blend function from the constructor with plain alpha blending, so a custom
        // one has to be set after initialisation.
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;

        _displayedColor.r = _realColor.r = color.r;
        _displayedColor.g = _realColor.g = color.g;
        _displayedColor.b = _realColor.b = color.b;
        _displayedOpacity = _realOpacity = color.a;

        // Clears all corners because setContentSize() writes only the coordinates that can differ
        // from 0.
        for (int i = 0; i < 4; ++i) m_pSquareVertices[i].x = m_pSquareVertices[i].y = 0.0f;

        updateColor();
        setContentSize(CCSizeMake(w, h));
    }
    return true;
}

bool CCLayerColor::initWithColor(const ccColor4B& color)
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

void CCLayerColor::setContentSize(const CCSize& size)
{
    // The corners are 0 bottom left, 1 bottom right, 2 top left and 3 top right. Corner 0, the y
    // of corner 1 and the x of corner 2 stay at 0, so a size of 300 by 100 gives (0,0), (300,0),
    // (0,100), (300,100).
    m_pSquareVertices[1].x = size.width;
    m_pSquareVertices[2].y = size.height;
    m_pSquareVertices[3].x = size.width;
    m_pSquareVertices[3].y = size.height;
    CCLayer::setContentSize(size);
}

void CCLayerColor::changeWidthAndHeight(GLfloat w, GLfloat h)
{
    setContentSize(CCSizeMake(w, h));
}

void CCLayerColor::changeWidth(GLfloat w)
{
    setContentSize(CCSizeMake(w, m_obContentSize.height));
}

void CCLayerColor::changeHeight(GLfloat h)
{
    setContentSize(CCSizeMake(m_obContentSize.width, h));
}

void CCLayerColor::updateColor()
{
    for (int i = 0; i < 4; ++i) {
        // Channels go from 0..255 to 0..1, so 51 becomes 0.2, and all four corners get the same
        // colour. The corner colours are a copy: a new displayed value doesn't reach them until
        // this runs.
        m_pSquareColors[i].r = _displayedColor.r / 255.0f;
        m_pSquareColors[i].g = _displayedColor.g / 255.0f;
        m_pSquareColors[i].b = _displayedColor.b / 255.0f;
        m_pSquareColors[i].a = _displayedOpacity / 255.0f;
    }
}

void CCLayerColor::setColor(const ccColor3B& color)
{
    CCLayerRGBA::setColor(color);
    // Must come after the base call, which works out the displayed colour that updateColor()
    // reads.
    updateColor();
}

void CCLayerColor::setOpacity(GLubyte opacity)
{
    CCLayerRGBA::setOpacity(opacity);
    updateColor();
}

// ---- CCLayerGradient -----------------------------------------------------

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end)
{
    CCLayerGradient* pLayer = new CCLayerGradient();
    if (pLayer && pLayer->initWithColor(start, end)) {
        pLayer->autorelease();
        return pLayer;
    }
    CC_SAFE_DELETE(pLayer);
    return NULL;
}

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end, const CCPoint& v)
{
    CCLayerGradient* pLayer = new CCLayerGradient();
    if (pLayer && pLayer->initWithColor(start, end, v)) {
        pLayer->autorelease();
        return pLayer;
    }
    CC_SAFE_DELETE(pLayer);
    return NULL;
}

CCLayerGradient* CCLayerGradient::create()
{
    CCLayerGradient* pRet = new CCLayerGradient();
    if (pRet && pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCLayerGradient::init()
{
    return initWithColor(ccc4(0, 0, 0, 255), ccc4(0, 0, 0, 255));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end)
{
    // The vector points from start to end, so (0, -1) puts the start colour at the top and the end
    // colour at the bottom.
    return initWithColor(start, end, ccp(0, -1));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v)
{
    // The end colour, opacities and vector must be in place before the base initialiser, which
    // calls updateColor() and so reads them.
    m_endColor.r = end.r;
    m_endColor.g = end.g;
    m_endColor.b = end.b;

    m_cEndOpacity = end.a;
    m_cStartOpacity = start.a;
    m_AlongVector = v;

    m_bCompressedInterpolation = true;

    // The start colour becomes the layer's own colour. Its alpha is held in m_cStartOpacity
    // instead, and the layer's opacity begins at 255, so that setOpacity() can later fade both
    // ends together.
    return CCLayerColor::initWithColor(ccc4(start.r, start.g, start.b, 255));
}

void CCLayerGradient::updateColor()
{
    // Fills the corners with the plain layer colour first. A vector of zero length has no
    // direction and would divide by zero below, so that plain fill is then the result.
    CCLayerColor::updateColor();

    float h = ccpLength(m_AlongVector);
    if (h == 0) return;

    const float c = sqrtf(2.0f);
    CCPoint u = ccp(m_AlongVector.x / h, m_AlongVector.y / h);

    // compressed interpolation reaches the full colours at the corners
    if (m_bCompressedInterpolation) {
        // Stretches u until |u.x| + |u.y| equals c, which gives weights of exactly 0 and 1 at the
        // extreme corners. For (0, -1), u becomes (0, -1.414), and the bottom and top weights are
        // 0 and 1; uncompressed they would be about 0.15 and 0.85. A 45 degree vector is left
        // unchanged.
        float h2 = 1 / (fabsf(u.x) + fabsf(u.y));
        u = ccpMult(u, h2 * c);
    }

    // The layer's opacity multiplies each end's own: with layer opacity 128 and start opacity 255
    // the start alpha is about 0.5, and an end opacity of 0 stays 0.
    float opacityf = (float)_displayedOpacity / 255.0f;

    ccColor4F S = {_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                   m_cStartOpacity * opacityf / 255.0f};
    ccColor4F E = {m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f, m_cEndOpacity * opacityf / 255.0f};

    // corner weights: (-1,-1), (1,-1), (-1,1), (1,1)
    const float w[4] = {(c + u.x + u.y) / (2.0f * c), (c - u.x + u.y) / (2.0f * c), (c + u.x - u.y) / (2.0f * c),
                        (c - u.x - u.y) / (2.0f * c)};
    for (int i = 0; i < 4; ++i) {
        // A weight of 1 gives the start colour and 0 the end colour. Opposite corners have weights
        // that add up to 1, so for a 45 degree vector (1, 1) corner 0 is all start, corner 3 all
        // end, and the other two are halfway.
        m_pSquareColors[i].r = E.r + (S.r - E.r) * w[i];
        m_pSquareColors[i].g = E.g + (S.g - E.g) * w[i];
        m_pSquareColors[i].b = E.b + (S.b - E.b) * w[i];
        m_pSquareColors[i].a = E.a + (S.a - E.a) * w[i];
    }
}

const ccColor3B& CCLayerGradient::getStartColor()
{
    // The start colour is the layer's real colour, so setColor() and setStartColor() change the
    // same value.
    return _realColor;
}

void CCLayerGradient::setStartColor(const ccColor3B& color)
{
    setColor(color);
}

void CCLayerGradient::setEndColor(const ccColor3B& color)
{
    m_endColor = color;
    updateColor();
}

const ccColor3B& CCLayerGradient::getEndColor()
{
    return m_endColor;
}

void CCLayerGradient::setStartOpacity(GLubyte o)
{
    // This is separate from setOpacity(): it changes the start end alone, and updateColor()
    // multiplies it by the layer's opacity.
    m_cStartOpacity = o;
    updateColor();
}

GLubyte CCLayerGradient::getStartOpacity()
{
    return m_cStartOpacity;
}

void CCLayerGradient::setEndOpacity(GLubyte o)
{
    m_cEndOpacity = o;
    updateColor();
}

GLubyte CCLayerGradient::getEndOpacity()
{
    return m_cEndOpacity;
}

void CCLayerGradient::setVector(const CCPoint& var)
{
    m_AlongVector = var;
    updateColor();
}

const CCPoint& CCLayerGradient::getVector()
{
    return m_AlongVector;
}

bool CCLayerGradient::isCompressedInterpolation()
{
    return m_bCompressedInterpolation;
}

void CCLayerGradient::setCompressedInterpolation(bool compress)
{
    m_bCompressedInterpolation = compress;
    updateColor();
}

// ---- CCLayerMultiplex ----------------------------------------------------

CCLayerMultiplex::CCLayerMultiplex()
    : m_nEnabledLayer(0)
    , m_pLayers(NULL)
{
}

CCLayerMultiplex::~CCLayerMultiplex()
{
    CC_SAFE_RELEASE(m_pLayers);
}

// The argument list must end with NULL, because initWithLayers() reads layers until it meets one.
CCLayerMultiplex* CCLayerMultiplex::create(CCLayer* layer, ...)
{
    va_list args;
    va_start(args, layer);

    CCLayerMultiplex* pMultiplexLayer = new CCLayerMultiplex();
    if (pMultiplexLayer && pMultiplexLayer->initWithLayers(layer, args)) {
        pMultiplexLayer->autorelease();
        va_end(args);
        return pMultiplexLayer;
    }
    va_end(args);
    CC_SAFE_DELETE(pMultiplexLayer);
    return NULL;
}

CCLayerMultiplex* CCLayerMultiplex::createWithLayer(CCLayer* layer)
{
    return CCLayerMultiplex::create(layer, NULL);
}

CCLayerMultiplex* CCLayerMultiplex::create()
{
    CCLayerMultiplex* pRet = new CCLayerMultiplex();
    if (pRet && pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

CCLayerMultiplex* CCLayerMultiplex::createWithArray(CCArray* arrayOfLayers)
{
    CCLayerMultiplex* pRet = new CCLayerMultiplex();
    if (pRet && pRet->initWithArray(arrayOfLayers)) {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

// Appends without showing: the layer becomes a child only when a switch selects its index. After
// the plain create() the array doesn't exist yet and is made here on first use.
void CCLayerMultiplex::addLayer(CCLayer* layer)
{
    if (layer == NULL) return;
    if (m_pLayers == NULL) {
        m_pLayers = CCArray::createWithCapacity(5);
        // createWithCapacity() returns an autoreleased array, so this reference keeps it alive
        // until the destructor releases it.
        m_pLayers->retain();
    }
    m_pLayers->addObject(layer);
}

bool CCLayerMultiplex::initWithLayers(CCLayer* layer, va_list params)
{
    if (!CCLayer::init()) return false;

    // Drops the array of an earlier initialisation, which would otherwise leak.
    CC_SAFE_RELEASE_NULL(m_pLayers);
    m_pLayers = CCArray::createWithCapacity(5);
    m_pLayers->retain();

    if (layer) m_pLayers->addObject(layer);
    CCLayer* l = va_arg(params, CCLayer*);
    while (l) {
        m_pLayers->addObject(l);
        l = va_arg(params, CCLayer*);
    }

    m_nEnabledLayer = 0;
    // Only the first layer is added as a child; the others wait in the array, which keeps them
    // alive.
    if (m_pLayers->count() > 0) addChild(static_cast<CCNode*>(m_pLayers->objectAtIndex(m_nEnabledLayer)));
    return true;
}

bool CCLayerMultiplex::initWithArray(CCArray* arrayOfLayers)
{
    if (!CCLayer::init()) return false;

    CC_SAFE_RELEASE_NULL(m_pLayers);
    m_pLayers = CCArray::createWithCapacity(arrayOfLayers ? arrayOfLayers->count() : 5);
    // The layers are copied into an array of its own, so later additions to the caller's array
    // don't show up here. A NULL argument gives an empty multiplexer that addLayer() can fill.
    if (arrayOfLayers) m_pLayers->addObjectsFromArray(arrayOfLayers);
    m_pLayers->retain();

    m_nEnabledLayer = 0;
    if (m_pLayers->count() > 0) addChild(static_cast<CCNode*>(m_pLayers->objectAtIndex(m_nEnabledLayer)));
    return true;
}

// A slot freed by switchToAndReleaseMe holds a plain node (not a layer) so that
// the other layers keep their indexes.
static CCLayer* layerAt(CCArray* layers, unsigned int n)
{
    // Indexes out of range and freed slots both come back as NULL, so the switch methods need just
    // one test.
    if (layers == NULL || n >= layers->count()) return NULL;
    return dynamic_cast<CCLayer*>(layers->objectAtIndex(n));
}

void CCLayerMultiplex::switchTo(unsigned int n)
{
    CCLayer* next = layerAt(m_pLayers, n);
    CCAssert(next != NULL, "Invalid index in MultiplexLayer switchTo message");
    // Keeps the current layer in place when assertions are compiled out and the index is bad.
    if (next == NULL) return;

    CCLayer* current = layerAt(m_pLayers, m_nEnabledLayer);
    // Removal with cleanup stops the layer's actions and timers, but the array's reference keeps
    // the object for a later switch. Selecting the index already enabled removes the layer and
    // adds it again.
    if (current) removeChild(current, true);

    m_nEnabledLayer = n;
    addChild(next);
}

void CCLayerMultiplex::switchToAndReleaseMe(unsigned int n)
{
    CCLayer* next = layerAt(m_pLayers, n);
    CCAssert(next != NULL, "Invalid index in MultiplexLayer switchTo message");
    if (next == NULL) return;

    CCLayer* current = layerAt(m_pLayers, m_nEnabledLayer);
    // Switching to the layer already shown must not free it, so the release is skipped in that
    // case.
    if (current && current != next) {
        removeChild(current, true);
        // Overwriting the slot drops the array's reference, and the old layer is destroyed unless
        // something else retains it. With A, B, C and A enabled, switching to 2 leaves node, B, C:
        // C is still at 2, and index 0 is now refused.
        m_pLayers->replaceObjectAtIndex(m_nEnabledLayer, CCNode::create());
    }

    m_nEnabledLayer = n;
    // A layer that was already showing still has its parent, and adding it a second time would
    // break the one-parent rule of addChild().
    if (next->getParent() == NULL) addChild(next);
}

NS_CC_END
