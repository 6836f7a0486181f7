/*
 * Draws an image at any size without distorting its corners, by cutting it into nine sprites. The
 * factories and init methods lead to updateWithTexture, which cuts the parts and puts them under
 * one container node. Size changes merely set a dirty flag; updatePositions does the layout when
 * the node is next visited or a part is asked for. A rebuild resets the size to the image's own,
 * so callers that want the old size save it and set it again. Colour and opacity live on this node
 * and are copied to the parts after each change.
 */
#include "CCScale9Sprite.h"

#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "support/CCPointExtension.h"

NS_CC_EXT_BEGIN

enum
{
    // The order is row * 3 + column with rows counted from the bottom, and has to match the index
    // worked out in updateWithTexture: image row 0 (top), column 2 gives (2 - 0) * 3 + 2 = 8,
    // kPartTopRight.
    kPartBottomLeft = 0, kPartBottom, kPartBottomRight,
    kPartLeft, kPartCentre, kPartRight,
    kPartTopLeft, kPartTop, kPartTopRight
};

CCScale9Sprite::CCScale9Sprite()
    : m_bSpritesGenerated(false), m_bSpriteFrameRotated(false), m_positionsAreDirty(false),
      m_bIsOpacityModifyRGB(false), m_pScale9Image(NULL), m_pTexture(NULL),
      m_insetLeft(0), m_insetTop(0), m_insetRight(0), m_insetBottom(0)
{
    // The first updateWithTexture calls clearParts before any part exists, so the pointers have to
    // be null by then.
    for (int i = 0; i < 9; ++i) m_parts[i] = NULL;
}

CCScale9Sprite::~CCScale9Sprite()
{
    clearParts();
    CC_SAFE_RELEASE(m_pScale9Image);
    CC_SAFE_RELEASE(m_pTexture);
}

void CCScale9Sprite::clearParts()
{
    // Each part has two owners, the reference from new held in m_parts and the container's from
    // addChild. Both are dropped here, and the nulled pointers let a later call find nothing to
    // release.
    for (int i = 0; i < 9; ++i) CC_SAFE_RELEASE_NULL(m_parts[i]);
    if (m_pScale9Image) m_pScale9Image->removeAllChildrenWithCleanup(true);
}

bool CCScale9Sprite::init()
{
    // A null texture is a valid start: it gives an empty sprite of size zero that setSpriteFrame
    // can fill later.
    return initWithTexture(NULL, CCRectZero, false, CCRectZero);
}

bool CCScale9Sprite::initWithTexture(CCTexture2D* texture, CCRect rect, bool rotated, CCRect capInsets)
{
    if (!CCNodeRGBA::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(ccp(0.5f, 0.5f));
    return updateWithTexture(texture, rect, rotated, capInsets);
}

// Rebuilds the nine parts; the node's anchor, colour, opacity and the rest of
// its own state stay as they are.
bool CCScale9Sprite::updateWithTexture(CCTexture2D* texture, CCRect rect, bool rotated, CCRect capInsets)
{
    if (!m_pScale9Image)
    {
        // Made once and kept over rebuilds, which replace just its children. create returns it
        // autoreleased, so the extra reference keeps the pointer valid until the destructor
        // releases it.
        m_pScale9Image = CCNode::create();
        m_pScale9Image->retain();
        addChild(m_pScale9Image);
    }
    clearParts();
    if (texture != m_pTexture)
    {
        // The new texture is retained before the old one is let go. When setCapInsets passes the
        // current texture back in, the whole exchange is skipped.
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_pTexture);
        m_pTexture = texture;
    }
    m_bSpritesGenerated = false;
    m_positionsAreDirty = true;
    m_capInsets = capInsets;

    // m_bSpritesGenerated stays false on this path, which keeps updatePositions away from the null
    // parts.
    if (!texture)
    {
        m_spriteRect = CCRectZero;
        m_originalSize = CCSizeZero;
        m_preferredSize = CCSizeZero;
        setContentSize(CCSizeZero);
        return true;
    }

    if (rect.equals(CCRectZero))
    {
        CCSize textureSize = texture->getContentSize();
        rect = CCRect(0, 0, textureSize.width, textureSize.height);
    }
    m_spriteRect = rect;
    m_bSpriteFrameRotated = rotated;
    m_originalSize = rect.size;
    m_preferredSize = m_originalSize;

    CCRect insets = capInsets;
    // Zero insets stand for equal thirds: a 60 by 30 image gets (20, 10, 20, 10). m_capInsets
    // keeps what was asked for, m_capInsetsInternal what is used.
    if (insets.equals(CCRectZero))
    {
        insets = CCRect(rect.size.width / 3, rect.size.height / 3, rect.size.width / 3, rect.size.height / 3);
    }
    m_capInsetsInternal = insets;

    const float W = rect.size.width;
    const float H = rect.size.height;
    // The insets describe the stretchable centre, measured from the image's top left. For a 60 by
    // 40 image with insets (10, 8, 30, 20), the columns are 10, 30 and 20 wide and the rows 8, 20
    // and 12 high.
    const float l = insets.origin.x, t = insets.origin.y, w = insets.size.width, h = insets.size.height;
    const float us[3] = {0, l, l + w};
    const float uw[3] = {l, w, W - l - w};
    const float vs[3] = {0, t, t + h};            // from the top of the image
    const float vh[3] = {t, h, H - t - h};

    for (int row = 0; row < 3; ++row)           // 0 top .. 2 bottom in image space
    {
        for (int col = 0; col < 3; ++col)
        {
            // Insets reaching past the image would leave a negative last column or row; it becomes
            // an empty part instead.
            float pw = uw[col] > 0 ? uw[col] : 0;
            float ph = vh[row] > 0 ? vh[row] : 0;
            CCRect partRect;
            if (!rotated)
            {
                partRect = CCRect(rect.origin.x + us[col], rect.origin.y + vs[row], pw, ph);
            }
            else
            {
                // Packed turned 90 degrees clockwise: image (u, v) lies at (x + H - v, y + u).
                partRect = CCRect(rect.origin.x + H - vs[row] - ph, rect.origin.y + us[col], pw, ph);
            }
            // With the 60 by 40 image packed turned at (100, 50), the 10 by 8 top-left part starts
            // at (100 + 40 - 0 - 8, 50 + 0) = (132, 50). Its width and height stay upright, as
            // CCSprite swaps them itself for a rotated rect.
            CCSprite* part = new CCSprite();
            part->initWithTexture(texture, partRect, rotated);
            // updatePositions places parts by their bottom-left corner and relies on this anchor.
            part->setAnchorPoint(CCPointZero);
            int index = (2 - row) * 3 + col;    // parts are numbered from the bottom row up
            m_parts[index] = part;
            m_pScale9Image->addChild(part);
        }
    }
    m_bSpritesGenerated = true;
    setContentSize(m_originalSize);
    // Fresh sprites start white and opaque, so a rebuild would lose the node's tint without this.
    applyColorAndOpacity();
    return true;
}

void CCScale9Sprite::updatePositions()
{
    m_positionsAreDirty = false;
    if (!m_bSpritesGenerated) return;
    CCSize size = getContentSize();

    CCSize bl = m_parts[kPartBottomLeft]->getContentSize();
    CCSize tr = m_parts[kPartTopRight]->getContentSize();
    CCSize centre = m_parts[kPartCentre]->getContentSize();

    // What the fixed corners leave over goes to the centre. At width 120 with corners of 10 and 20
    // and a centre of 30, 90 is left, the scale is 3 and the right column starts at 10 + 90 = 100.
    float sizableWidth = size.width - bl.width - tr.width;
    float sizableHeight = size.height - bl.height - tr.height;
    // A centre without width cannot be stretched; scale 0 avoids the division and puts the right
    // column directly against the left one.
    float horizontalScale = centre.width > 0 ? sizableWidth / centre.width : 0;
    float verticalScale = centre.height > 0 ? sizableHeight / centre.height : 0;
    float rescaledWidth = centre.width * horizontalScale;
    float rescaledHeight = centre.height * verticalScale;
    float leftWidth = bl.width;
    float bottomHeight = bl.height;

    m_parts[kPartCentre]->setScaleX(horizontalScale);
    m_parts[kPartCentre]->setScaleY(verticalScale);
    // Edges stretch along one axis only, so a border keeps its thickness; the corners are not
    // scaled at all.
    m_parts[kPartLeft]->setScaleY(verticalScale);
    m_parts[kPartRight]->setScaleY(verticalScale);
    m_parts[kPartBottom]->setScaleX(horizontalScale);
    m_parts[kPartTop]->setScaleX(horizontalScale);

    m_parts[kPartBottomLeft]->setPosition(ccp(0, 0));
    m_parts[kPartBottomRight]->setPosition(ccp(leftWidth + rescaledWidth, 0));
    m_parts[kPartTopLeft]->setPosition(ccp(0, bottomHeight + rescaledHeight));
    m_parts[kPartTopRight]->setPosition(ccp(leftWidth + rescaledWidth, bottomHeight + rescaledHeight));
    m_parts[kPartLeft]->setPosition(ccp(0, bottomHeight));
    m_parts[kPartRight]->setPosition(ccp(leftWidth + rescaledWidth, bottomHeight));
    m_parts[kPartBottom]->setPosition(ccp(leftWidth, 0));
    m_parts[kPartTop]->setPosition(ccp(leftWidth, bottomHeight + rescaledHeight));
    m_parts[kPartCentre]->setPosition(ccp(leftWidth, bottomHeight));
}

void CCScale9Sprite::setContentSize(const CCSize& size)
{
    CCNode::setContentSize(size);
    m_positionsAreDirty = true;
}

void CCScale9Sprite::visit()
{
    // Has to come before the base visit, which draws the children where they stand.
    if (m_positionsAreDirty) updatePositions();
    CCNodeRGBA::visit();
}

CCSprite* CCScale9Sprite::getPart(int index) const
{
    // A caller may read a part's position or scale before the next visit, so pending layout is
    // done first. The result is NULL for an index outside 0..8 and for an empty sprite.
    if (m_positionsAreDirty) const_cast<CCScale9Sprite*>(this)->updatePositions();
    return index >= 0 && index < 9 ? m_parts[index] : NULL;
}

void CCScale9Sprite::setPreferredSize(CCSize value)
{
    setContentSize(value);
    m_preferredSize = value;
}

void CCScale9Sprite::setCapInsets(CCRect capInsets)
{
    // Without an image there is nothing to cut, and the insets are not remembered for a later one.
    if (!m_pTexture) return;
    CCSize contentSize = getContentSize();
    CCSize preferred = m_preferredSize;
    updateWithTexture(m_pTexture, m_spriteRect, m_bSpriteFrameRotated, capInsets);
    setContentSize(contentSize);
    m_preferredSize = preferred;
}

void CCScale9Sprite::updateCapInset()
{
    CCRect insets;
    // All four at zero asks for the default thirds, not for borders of no width.
    if (m_insetLeft == 0 && m_insetTop == 0 && m_insetRight == 0 && m_insetBottom == 0)
    {
        insets = CCRectZero;
    }
    else
    {
        // Turns border widths into a centre rectangle: on a 60 by 40 image, left 10, top 8, right
        // 20 and bottom 12 give (10, 8, 30, 20).
        insets = CCRect(m_insetLeft, m_insetTop,
                        m_spriteRect.size.width - m_insetLeft - m_insetRight,
                        m_spriteRect.size.height - m_insetTop - m_insetBottom);
    }
    setCapInsets(insets);
}

// Each of these four setters rebuilds all nine parts when there is an image, treating sides not
// yet set as 0. The end result doesn't depend on their order, but one setCapInsets call does the
// same with a single rebuild.
void CCScale9Sprite::setInsetLeft(float value) { m_insetLeft = value; updateCapInset(); }
void CCScale9Sprite::setInsetTop(float value) { m_insetTop = value; updateCapInset(); }
void CCScale9Sprite::setInsetRight(float value) { m_insetRight = value; updateCapInset(); }
void CCScale9Sprite::setInsetBottom(float value) { m_insetBottom = value; updateCapInset(); }

void CCScale9Sprite::setSpriteFrame(CCSpriteFrame* spriteFrame)
{
    if (!spriteFrame) return;
    CCSize contentSize = getContentSize();
    bool hadImage = m_bSpritesGenerated;
    updateWithTexture(spriteFrame->getTexture(), spriteFrame->getRect(), spriteFrame->isRotated(), CCRectZero);
    // A sprite that already showed an image keeps its size; an empty one takes the frame's size,
    // even if another was set before.
    if (hadImage) setContentSize(contentSize);
    // The old borders belonged to the old image. Clearing them keeps a later single inset call
    // from mixing them in; the rebuild above already used the default thirds.
    m_insetLeft = m_insetTop = m_insetRight = m_insetBottom = 0;
}

// The copy shares the texture and region but not the size, colour or opacity: it starts at the
// image's own size.
CCScale9Sprite* CCScale9Sprite::resizableSpriteWithCapInsets(CCRect capInsets)
{
    CCScale9Sprite* pReturn = new CCScale9Sprite();
    if (pReturn->initWithTexture(m_pTexture, m_spriteRect, m_bSpriteFrameRotated, capInsets))
    {
        pReturn->autorelease();
        return pReturn;
    }
    delete pReturn;
    return NULL;
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect, CCRect capInsets)
{
    CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : NULL;
    if (!texture)
    {
        CCLog("CCScale9Sprite: can't load image '%s'", file ? file : "");
        return false;
    }
    return initWithTexture(texture, rect, false, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect) { return initWithFile(file, rect, CCRectZero); }
// The arguments are swapped because (file, CCRect) already means a region of the image; the order
// alone tells the two overloads apart.
bool CCScale9Sprite::initWithFile(CCRect capInsets, const char* file) { return initWithFile(file, CCRectZero, capInsets); }
bool CCScale9Sprite::initWithFile(const char* file) { return initWithFile(file, CCRectZero); }

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets)
{
    // Unlike a null texture, a null frame fails, so a name the cache doesn't know makes the create
    // functions return NULL.
    if (!spriteFrame) return false;
    return initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame) { return initWithSpriteFrame(spriteFrame, CCRectZero); }

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets)
{
    if (!spriteFrameName) return false;
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    return initWithSpriteFrame(frame, capInsets);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName) { return initWithSpriteFrameName(spriteFrameName, CCRectZero); }

// Contains the return statements, so it has to be the whole body of a function. Commas inside the
// call's own parentheses don't split the macro argument.
#define ZR_SCALE9_CREATE(CALL) \
    CCScale9Sprite* pReturn = new CCScale9Sprite(); \
    if (pReturn->CALL) { pReturn->autorelease(); return pReturn; } \
    delete pReturn; \
    return NULL;

CCScale9Sprite* CCScale9Sprite::create() { ZR_SCALE9_CREATE(init()) }
CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect, CCRect capInsets) { ZR_SCALE9_CREATE(initWithFile(file, rect, capInsets)) }
CCScale9Sprite* CCScale9Sprite::create(CCRect capInsets, const char* file) { ZR_SCALE9_CREATE(initWithFile(capInsets, file)) }
CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect) { ZR_SCALE9_CREATE(initWithFile(file, rect)) }
CCScale9Sprite* CCScale9Sprite::create(const char* file) { ZR_SCALE9_CREATE(initWithFile(file)) }
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets) { ZR_SCALE9_CREATE(initWithSpriteFrame(spriteFrame, capInsets)) }
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame) { ZR_SCALE9_CREATE(initWithSpriteFrame(spriteFrame)) }
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* name, CCRect capInsets) { ZR_SCALE9_CREATE(initWithSpriteFrameName(name, capInsets)) }
CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* name) { ZR_SCALE9_CREATE(initWithSpriteFrameName(name)) }

#undef ZR_SCALE9_CREATE

// The container is a plain CCNode, which doesn't pass on the colour cascade, so the parts are set
// by hand. Displayed values are used so that the tint of the node's parents counts too.
void CCScale9Sprite::applyColorAndOpacity()
{
    for (int i = 0; i < 9; ++i)
    {
        // The setters can run while the sprite is empty.
        if (!m_parts[i]) continue;
        m_parts[i]->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
        m_parts[i]->setColor(getDisplayedColor());
        m_parts[i]->setOpacity(getDisplayedOpacity());
    }
}

void CCScale9Sprite::setOpacityModifyRGB(bool bValue)
{
    m_bIsOpacityModifyRGB = bValue;
    applyColorAndOpacity();
}

bool CCScale9Sprite::isOpacityModifyRGB(void)
{
    return m_bIsOpacityModifyRGB;
}

void CCScale9Sprite::setOpacity(GLubyte opacity)
{
    // The base call comes first because it computes the displayed opacity that is then copied; the
    // three overrides below keep the same order.
    CCNodeRGBA::setOpacity(opacity);
    applyColorAndOpacity();
}

void CCScale9Sprite::setColor(const ccColor3B& color)
{
    CCNodeRGBA::setColor(color);
    applyColorAndOpacity();
}

void CCScale9Sprite::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // Reached from a cascading parent, not through setOpacity. With an own opacity of 128 under a
    // parent's 128, the parts get 128 * 128 / 255, or 64.
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    applyColorAndOpacity();
}

void CCScale9Sprite::updateDisplayedColor(const ccColor3B& parentColor)
{
    CCNodeRGBA::updateDisplayedColor(parentColor);
    applyColorAndOpacity();
}

NS_CC_EXT_END
