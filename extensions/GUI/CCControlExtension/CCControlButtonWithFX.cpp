/*
 * Runs a push button whose title can carry a shadow. Titles, colours, labels and backgrounds lie
 * in tables keyed by state; needsLayout picks those of m_eState, or of the normal state if
 * missing, passes text, fill colour and shadow to the label and sizes the button around both
 * parts. The touch handlers write m_eState themselves and then call setHighlighted, which lays out
 * and zooms, before they send the control events. The click sound comes from a delegate kept in
 * m_pSoundDelegate and made on first use. The tables exist only after a successful init.
 */
#include "CCControlButtonWithFX.h"
#include "CCControlUtils.h"

#include "actions/CCActionInterval.h"
#include "base_nodes/SoundDelegate.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelBMFont.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCScrollView.h"

NS_CC_EXT_BEGIN

enum
{
    // setHighlighted looks up its running zoom by this tag, so no other action on the button may
    // carry it.
    kFxZoomActionTag = 0xCCCB0001,
};

static const float kPressedScale = 0.9f;
static const float kZoomDuration = 0.05f;

CCControlButtonWithFX::CCControlButtonWithFX()
    : m_currentTitle(NULL), m_currentTitleColor(ccWHITE), m_doesAdjustBackgroundImage(false),
      m_titleLabel(NULL), m_backgroundSprite(NULL), m_preferredSize(CCSizeZero), m_zoomOnTouchDown(false),
      m_labelAnchorPoint(CCPointZero), m_isPushed(false), m_bParentInited(false), m_shadowColor(ccBLACK),
      m_shadowBlur(0.0f), m_shadowOffset(CCSizeZero), m_titleDispatchTable(NULL),
      m_titleColorDispatchTable(NULL), m_titleLabelDispatchTable(NULL), m_backgroundSpriteDispatchTable(NULL),
      m_marginV(2), m_marginH(8)
{
}

CCControlButtonWithFX::~CCControlButtonWithFX()
{
    CC_SAFE_RELEASE(m_currentTitle);
    CC_SAFE_RELEASE(m_titleLabel);
    CC_SAFE_RELEASE(m_backgroundSpriteDispatchTable);
    CC_SAFE_RELEASE(m_titleLabelDispatchTable);
    CC_SAFE_RELEASE(m_titleDispatchTable);
    CC_SAFE_RELEASE(m_titleColorDispatchTable);
    CC_SAFE_RELEASE(m_backgroundSprite);
}

// The button comes back autoreleased, so retain it or add it to a parent; NULL means that init
// failed.
CCControlButtonWithFX* CCControlButtonWithFX::create()
{
    CCControlButtonWithFX* button = new CCControlButtonWithFX();
    if (button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return NULL;
}

bool CCControlButtonWithFX::init()
{
    // A CCLabelFX is used since it is the one label type to which needsLayout passes the shadow
    // and the fill colour.
    return initWithLabelAndBackgroundSprite(CCLabelFX::create("", "Helvetica", 12), CCScale9Sprite::create());
}

bool CCControlButtonWithFX::initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName,
                                                                float fontSize)
{
    return initWithLabelAndBackgroundSprite(CCLabelFX::create(title.c_str(), fontName, fontSize),
                                            CCScale9Sprite::create());
}

bool CCControlButtonWithFX::initWithBackgroundSprite(CCScale9Sprite* sprite)
{
    return initWithLabelAndBackgroundSprite(CCLabelFX::create("", "Arial", 30), sprite);
}

// The other init methods lead here. A node that isn't both a CCLabelProtocol and a CCRGBAProtocol,
// or a missing background, gives false without an assert, and the tables are then not created.
bool CCControlButtonWithFX::initWithLabelAndBackgroundSprite(CCNode* node, CCScale9Sprite* backgroundSprite)
{
    if (!CCControl::init()) return false;
    CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(node);
    CCRGBAProtocol* rgbaLabel = dynamic_cast<CCRGBAProtocol*>(node);
    if (!node || !label || !rgbaLabel || !backgroundSprite) return false;

    // From here on needsLayout does its work, so the tables have to be in place before
    // setAdjustBackgroundImage, the first call below that asks for a layout.
    m_bParentInited = true;
    setTitleDispatchTable(CCDictionary::create());
    setTitleColorDispatchTable(CCDictionary::create());
    setTitleLabelDispatchTable(CCDictionary::create());
    setBackgroundSpriteDispatchTable(CCDictionary::create());

    setTouchEnabled(true);
    m_isPushed = false;
    m_zoomOnTouchDown = true;
    CC_SAFE_RELEASE_NULL(m_currentTitle);

    setAdjustBackgroundImage(true);
    setPreferredSize(CCSizeZero);

    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 0.5f));

    setTitleLabel(node);
    setBackgroundSprite(backgroundSprite);

    setColor(ccc3(255, 255, 255));
    setOpacity(255);
    setOpacityModifyRGB(true);

    // The title and colour go in before the label, so that the layout started by registering the
    // label already finds both.
    setTitleForState(CCString::create(label->getString() ? label->getString() : ""), CCControlStateNormal);
    setTitleColorForState(rgbaLabel->getColor(), CCControlStateNormal);
    setTitleLabelForState(node, CCControlStateNormal);
    setBackgroundSpriteForState(backgroundSprite, CCControlStateNormal);

    setLabelAnchorPoint(ccp(0.5f, 0.5f));
    needsLayout();
    return true;
}

// ---- click sound ----

static ButtonFxSd* fxSoundDelegate(CCObject* slot)
{
    // Hands out the stored delegate, or a new one that only the autorelease pool holds; the caller
    // has to retain that one and put it in the slot.
    ButtonFxSd* delegate = dynamic_cast<ButtonFxSd*>(slot);
    if (delegate) return delegate;
    delegate = new ButtonFxSd();
    delegate->autorelease();
    return delegate;
}

void CCControlButtonWithFX::setSoundFile(std::string file)
{
    ButtonFxSd* delegate = fxSoundDelegate(m_pSoundDelegate);
    delegate->setTargetSound(file);
    if (m_pSoundDelegate != delegate) {
        // Retain first, then drop the old delegate, which may be of another class than ButtonFxSd.
        delegate->retain();
        CC_SAFE_RELEASE(m_pSoundDelegate);
        m_pSoundDelegate = delegate;
    }
}

void CCControlButtonWithFX::executePlaySound(CCObject* sender)
{
    ButtonFxSd* delegate = fxSoundDelegate(m_pSoundDelegate);
    // A delegate made for this click isn't in the slot yet; the autorelease pool keeps it alive
    // while it plays, and it is stored afterwards for the next click.
    delegate->execute(sender);
    if (m_pSoundDelegate != delegate) {
        delegate->retain();
        CC_SAFE_RELEASE(m_pSoundDelegate);
        m_pSoundDelegate = delegate;
    }
}

// ---- plain properties ----

void CCControlButtonWithFX::setTitleLabel(CCNode* label)
{
    // needsLayout often passes the label that is already held, and then there is nothing to do. A
    // different one is retained before the old one is released.
    if (m_titleLabel == label) return;
    CC_SAFE_RETAIN(label);
    CC_SAFE_RELEASE(m_titleLabel);
    m_titleLabel = label;
}

void CCControlButtonWithFX::setBackgroundSprite(CCScale9Sprite* sprite)
{
    if (m_backgroundSprite == sprite) return;
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_backgroundSprite);
    m_backgroundSprite = sprite;
}

// Swaps a retained table: retain the new one, release the old one, store. The do and while (0)
// make it one statement; both arguments are evaluated more than once, so pass plain variables.
#define ZR_SET_TABLE(member, value) \
    do { \
        if (member != value) { \
            CC_SAFE_RETAIN(value); \
            CC_SAFE_RELEASE(member); \
            member = value; \
        } \
    } while (0)

void CCControlButtonWithFX::setTitleDispatchTable(CCDictionary* table) { ZR_SET_TABLE(m_titleDispatchTable, table); }
void CCControlButtonWithFX::setTitleColorDispatchTable(CCDictionary* table) { ZR_SET_TABLE(m_titleColorDispatchTable, table); }
void CCControlButtonWithFX::setTitleLabelDispatchTable(CCDictionary* table) { ZR_SET_TABLE(m_titleLabelDispatchTable, table); }
void CCControlButtonWithFX::setBackgroundSpriteDispatchTable(CCDictionary* table) { ZR_SET_TABLE(m_backgroundSpriteDispatchTable, table); }

#undef ZR_SET_TABLE

// In adjust mode each margin is added on both sides: 10 and 4 give a title of 60 x 18 a background
// of 80 x 26.
void CCControlButtonWithFX::setMargins(int marginH, int marginV)
{
    m_marginV = marginV;
    m_marginH = marginH;
    needsLayout();
}

void CCControlButtonWithFX::setEnabled(bool enabled)
{
    CCControl::setEnabled(enabled);
    needsLayout();
}

void CCControlButtonWithFX::setSelected(bool selected)
{
    CCControl::setSelected(selected);
    needsLayout();
}

// Doesn't write m_eState itself: the touch handlers set it before the call, so that needsLayout
// shows the right state.
void CCControlButtonWithFX::setHighlighted(bool highlighted)
{
    CCControl::setHighlighted(highlighted);
    CCAction* action = getActionByTag(kFxZoomActionTag);
    if (action) stopAction(action);
    needsLayout();
    if (m_zoomOnTouchDown) {
        // Pressing shrinks: a button 100 wide goes to 90, and back to 100 on release, in 0.05
        // seconds each way. The scales are absolute, so any other scale on the button ends at 1.0.
        float scale = (isHighlighted() && isEnabled() && !isSelected()) ? kPressedScale : 1.0f;
        CCAction* zoom = CCScaleTo::create(kZoomDuration, scale);
        zoom->setTag(kFxZoomActionTag);
        runAction(zoom);
    }
}

void CCControlButtonWithFX::setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
bool CCControlButtonWithFX::getZoomOnTouchDown() { return m_zoomOnTouchDown; }

// One side may be 0: 150 x 0 turns the adjust mode off, and needsLayout then takes the height from
// the title.
void CCControlButtonWithFX::setPreferredSize(CCSize size)
{
    if (size.width == 0 && size.height == 0) {
        m_doesAdjustBackgroundImage = true;
    } else {
        m_doesAdjustBackgroundImage = false;
        CCDictElement* item = NULL;
        CCDICT_FOREACH(m_backgroundSpriteDispatchTable, item)
        {
            ((CCScale9Sprite*)item->getObject())->setPreferredSize(size);
        }
    }
    m_preferredSize = size;
    needsLayout();
}

CCSize CCControlButtonWithFX::getPreferredSize() { return m_preferredSize; }

void CCControlButtonWithFX::setAdjustBackgroundImage(bool adjust)
{
    m_doesAdjustBackgroundImage = adjust;
    needsLayout();
}

CCPoint CCControlButtonWithFX::getLabelAnchorPoint() { return m_labelAnchorPoint; }

void CCControlButtonWithFX::setLabelAnchorPoint(CCPoint anchor)
{
    m_labelAnchorPoint = anchor;
    if (m_titleLabel) m_titleLabel->setAnchorPoint(anchor);
}

// The value reaches the label in needsLayout, so it is stored before the layout; the blur and
// offset setters work the same way.
void CCControlButtonWithFX::setShadowColor(ccColor3B color)
{
    m_shadowColor = color;
    needsLayout();
}

void CCControlButtonWithFX::setShadowBlur(float blur)
{
    m_shadowBlur = blur;
    needsLayout();
}

void CCControlButtonWithFX::setShadowOffset(CCSize offset)
{
    m_shadowOffset = offset;
    needsLayout();
}

void CCControlButtonWithFX::setOpacity(GLubyte opacity)
{
    CCControl::setOpacity(opacity);
    CCDictElement* item = NULL;
    // Includes the backgrounds of states not on show, so the opacity holds when the state changes.
    CCDICT_FOREACH(m_backgroundSpriteDispatchTable, item)
    {
        ((CCScale9Sprite*)item->getObject())->setOpacity(opacity);
    }
}

GLubyte CCControlButtonWithFX::getOpacity() { return CCControl::getOpacity(); }

// ---- state tables ----

CCString* CCControlButtonWithFX::getTitleForState(CCControlState state)
{
    if (!m_titleDispatchTable) return CCString::create("");
    CCString* title = (CCString*)m_titleDispatchTable->objectForKey((intptr_t)state);
    if (title) return title;
    return (CCString*)m_titleDispatchTable->objectForKey((intptr_t)CCControlStateNormal);
}

void CCControlButtonWithFX::setTitleForState(CCString* title, CCControlState state)
{
    m_titleDispatchTable->removeObjectForKey((intptr_t)state);
    if (title) m_titleDispatchTable->setObject(title, (intptr_t)state);
    if (getState() == state) needsLayout();
}

const ccColor3B CCControlButtonWithFX::getTitleColorForState(CCControlState state)
{
    if (!m_titleColorDispatchTable) return ccWHITE;
    CCColor3bObject* color = (CCColor3bObject*)m_titleColorDispatchTable->objectForKey((intptr_t)state);
    if (!color) color = (CCColor3bObject*)m_titleColorDispatchTable->objectForKey((intptr_t)CCControlStateNormal);
    // White stands in when neither the state nor the normal state has a colour.
    return color ? color->value : ccWHITE;
}

void CCControlButtonWithFX::setTitleColorForState(ccColor3B color, CCControlState state)
{
    m_titleColorDispatchTable->removeObjectForKey((intptr_t)state);
    // Wraps the colour in an object, as a CCDictionary stores CCObject pointers; after autorelease
    // the table's reference keeps it alive.
    CCColor3bObject* object = new CCColor3bObject(color);
    object->autorelease();
    m_titleColorDispatchTable->setObject(object, (intptr_t)state);
    if (getState() == state) needsLayout();
}

CCNode* CCControlButtonWithFX::getTitleLabelForState(CCControlState state)
{
    CCNode* label = (CCNode*)m_titleLabelDispatchTable->objectForKey((intptr_t)state);
    if (label) return label;
    return (CCNode*)m_titleLabelDispatchTable->objectForKey((intptr_t)CCControlStateNormal);
}

void CCControlButtonWithFX::setTitleLabelForState(CCNode* label, CCControlState state)
{
    CCNode* previous = (CCNode*)m_titleLabelDispatchTable->objectForKey((intptr_t)state);
    if (previous) {
        removeChild(previous, true);
        m_titleLabelDispatchTable->removeObjectForKey((intptr_t)state);
    }
    if (!label) return;
    m_titleLabelDispatchTable->setObject(label, (intptr_t)state);
    // Hidden until needsLayout picks it, or the labels of several states would be drawn over each
    // other.
    label->setVisible(false);
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    if (label->getParent() != this) addChild(label, 1);
    if (getState() == state) needsLayout();
}

// The new label always has size 12, so set another size after this call. The text is the state's
// title or the normal one.
void CCControlButtonWithFX::setTitleTTFForState(const char* fontName, CCControlState state)
{
    CCString* title = getTitleForState(state);
    setTitleLabelForState(CCLabelFX::create(title ? title->getCString() : "", fontName ? fontName : "", 12), state);
}

const char* CCControlButtonWithFX::getTitleTTFForState(CCControlState state)
{
    CCLabelFX* label = dynamic_cast<CCLabelFX*>(getTitleLabelForState(state));
    return label ? label->getFontName() : "";
}

// A state without its own label passes the size on to the normal label; a label that isn't a
// CCLabelFX is left alone.
void CCControlButtonWithFX::setTitleTTFSizeForState(float size, CCControlState state)
{
    CCLabelFX* label = dynamic_cast<CCLabelFX*>(getTitleLabelForState(state));
    if (label) label->setFontSize(size);
}

float CCControlButtonWithFX::getTitleTTFSizeForState(CCControlState state)
{
    CCLabelFX* label = dynamic_cast<CCLabelFX*>(getTitleLabelForState(state));
    return label ? label->getFontSize() : 0.0f;
}

void CCControlButtonWithFX::setTitleBMFontForState(const char* fntFile, CCControlState state)
{
    CCString* title = getTitleForState(state);
    setTitleLabelForState(CCLabelBMFont::create(title ? title->getCString() : "", fntFile ? fntFile : ""), state);
}

const char* CCControlButtonWithFX::getTitleBMFontForState(CCControlState state)
{
    CCLabelBMFont* label = dynamic_cast<CCLabelBMFont*>(getTitleLabelForState(state));
    return label ? label->getFntFile() : "";
}

CCScale9Sprite* CCControlButtonWithFX::getBackgroundSpriteForState(CCControlState state)
{
    CCScale9Sprite* sprite = (CCScale9Sprite*)m_backgroundSpriteDispatchTable->objectForKey((intptr_t)state);
    if (sprite) return sprite;
    return (CCScale9Sprite*)m_backgroundSpriteDispatchTable->objectForKey((intptr_t)CCControlStateNormal);
}

void CCControlButtonWithFX::setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state)
{
    CCScale9Sprite* previous = (CCScale9Sprite*)m_backgroundSpriteDispatchTable->objectForKey((intptr_t)state);
    if (previous) {
        removeChild(previous, true);
        m_backgroundSpriteDispatchTable->removeObjectForKey((intptr_t)state);
    }
    if (!sprite) return;
    m_backgroundSpriteDispatchTable->setObject(sprite, (intptr_t)state);
    sprite->setVisible(false);
    sprite->setAnchorPoint(ccp(0.5f, 0.5f));
    if (sprite->getParent() != this) addChild(sprite);
    // A sprite that joins later gets the button's preferred size here, as setPreferredSize reached
    // only those registered at the time.
    if (m_preferredSize.width != 0 || m_preferredSize.height != 0) {
        // one pixel more first, so the sprite lays itself out again
        sprite->setPreferredSize(CCSizeMake(m_preferredSize.width + 1, m_preferredSize.height + 1));
        sprite->setPreferredSize(m_preferredSize);
    }
    if (getState() == state) needsLayout();
}

void CCControlButtonWithFX::setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state)
{
    CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(spriteFrame);
    // If no sprite comes from the frame, the present background stays, where a NULL passed on
    // would clear it.
    if (sprite) setBackgroundSpriteForState(sprite, state);
}

// ---- layout ----

void CCControlButtonWithFX::needsLayout()
{
    // Without the tables the lookups below would go through NULL pointers.
    if (!m_bParentInited) return;

    // The parts shown so far may belong to another state, so they are hidden now; the chosen ones
    // appear at the end.
    if (m_titleLabel) m_titleLabel->setVisible(false);
    if (m_backgroundSprite) m_backgroundSprite->setVisible(false);
    setLabelAnchorPoint(m_labelAnchorPoint);

    CCString* title = getTitleForState(m_eState);
    CC_SAFE_RETAIN(title);
    CC_SAFE_RELEASE(m_currentTitle);
    m_currentTitle = title;
    m_currentTitleColor = getTitleColorForState(m_eState);
    setTitleLabel(getTitleLabelForState(m_eState));

    CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(m_titleLabel);
    if (label && m_currentTitle) label->setString(m_currentTitle->getCString());

    CCLabelFX* fx = dynamic_cast<CCLabelFX*>(m_titleLabel);
    // Colour and shadow go to a CCLabelFX; a CCLabelBMFont from setTitleBMFontForState gets the
    // text only.
    if (fx) {
        fx->setFillColor(m_currentTitleColor);
        fx->setShadowBlur(m_shadowBlur);
        fx->setShadowOffset(m_shadowOffset);
        fx->setShadowColor(m_shadowColor);
    }

    // Still based on the old content size; it serves to put both parts on one centre, so the union
    // below measures their sizes and no offset.
    const CCPoint centre = ccp(getContentSize().width / 2, getContentSize().height / 2);
    if (m_titleLabel) m_titleLabel->setPosition(centre);
    setBackgroundSprite(getBackgroundSpriteForState(m_eState));
    if (m_backgroundSprite) m_backgroundSprite->setPosition(centre);

    CCSize titleSize = m_titleLabel ? m_titleLabel->boundingBox().size : CCSizeZero;
    if (m_backgroundSprite) {
        if (m_doesAdjustBackgroundImage) {
            m_backgroundSprite->setContentSize(
                CCSizeMake(titleSize.width + m_marginH * 2, titleSize.height + m_marginV * 2));
        } else {
            CCSize preferred = m_backgroundSprite->getPreferredSize();
            if (preferred.width <= 0) preferred.width = titleSize.width;
            if (preferred.height <= 0) preferred.height = titleSize.height;
            m_backgroundSprite->setContentSize(preferred);
        }
    }

    CCRect rectTitle = m_titleLabel ? m_titleLabel->boundingBox() : CCRectZero;
    CCRect rectBackground = m_backgroundSprite ? m_backgroundSprite->boundingBox() : CCRectZero;
    CCRect bounds = CCControlUtils::CCRectUnion(rectTitle, rectBackground);
    setContentSize(CCSizeMake(bounds.size.width, bounds.size.height));

    // The content size is new now, so the centre is worked out again for both.
    const CCPoint middle = ccp(getContentSize().width / 2, getContentSize().height / 2);
    if (m_titleLabel) {
        m_titleLabel->setPosition(middle);
        m_titleLabel->setVisible(true);
    }
    if (m_backgroundSprite) {
        m_backgroundSprite->setPosition(middle);
        m_backgroundSprite->setVisible(true);
    }
}

// ---- touches ----

bool CCControlButtonWithFX::acceptsTouch(CCTouch* touch)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    const CCPoint location = touch->getLocation();
    // Climbs to the root: a hidden ancestor, or a CCScrollView whose view rectangle doesn't hold
    // the touch, refuses it, so the part of a button scrolled out of view can't be pressed.
    for (CCNode* node = getParent(); node != NULL; node = node->getParent()) {
        if (!node->isVisible()) return false;
        CCScrollView* scroll = dynamic_cast<CCScrollView*>(node);
        if (scroll && !scroll->getViewRect().containsPoint(location)) return false;
    }
    return true;
}

bool CCControlButtonWithFX::ccTouchBegan(CCTouch* pTouch, CCEvent*)
{
    // False leaves the touch unclaimed, and then no move, end or cancel of it comes here.
    if (!acceptsTouch(pTouch)) return false;
    // Written before setHighlighted, whose layout reads it.
    m_eState = CCControlStateHighlighted;
    m_isPushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(CCControlEventTouchDown);
    return true;
}

void CCControlButtonWithFX::ccTouchMoved(CCTouch* pTouch, CCEvent*)
{
    // The button can be disabled or selected in the middle of a touch, for instance by a handler;
    // the highlight then goes and no drag event is sent.
    if (!isEnabled() || !isPushed() || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    // The highlight tells whether the finger was inside at the last move: crossing the edge sends
    // DragEnter or DragExit, staying on one side DragInside or DragOutside.
    bool inside = isTouchInside(pTouch);
    if (inside && !isHighlighted()) {
        m_eState = CCControlStateHighlighted;
        setHighlighted(true);
        sendActionsForControlEvents(CCControlEventTouchDragEnter);
    } else if (inside && isHighlighted()) {
        sendActionsForControlEvents(CCControlEventTouchDragInside);
    } else if (!inside && isHighlighted()) {
        m_eState = CCControlStateNormal;
        setHighlighted(false);
        sendActionsForControlEvents(CCControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(CCControlEventTouchDragOutside);
    }
}

void CCControlButtonWithFX::ccTouchEnded(CCTouch* pTouch, CCEvent*)
{
    // State, push flag and highlight are reset before the control event goes out, so a handler
    // that changes the button has the last word.
    m_eState = CCControlStateNormal;
    m_isPushed = false;
    setHighlighted(false);
    if (isTouchInside(pTouch)) {
        executePlaySound(this);
        sendActionsForControlEvents(CCControlEventTouchUpInside);
    } else {
        sendActionsForControlEvents(CCControlEventTouchUpOutside);
    }
}

// A cancelled touch plays no sound and isn't tested for inside or outside.
void CCControlButtonWithFX::ccTouchCancelled(CCTouch*, CCEvent*)
{
    m_eState = CCControlStateNormal;
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchCancel);
}

NS_CC_EXT_END
