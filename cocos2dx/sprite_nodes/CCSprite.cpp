/*
 * Turns a texture, a rect inside it and a node colour into one textured quad, and draws that quad
 * when the sprite stands alone. The initialisers end in the three-argument initWithTexture, and
 * changes of rect, flip or frame all go through setTextureRect, which rebuilds the size, texture
 * coordinates, offset and vertices in that order. Colour changes go through updateColor, which
 * depends on whether the texture has premultiplied alpha. The quad is the shared state: draw sends
 * it to the renderer, and a batch node copies it instead. Rects and offsets are kept in points and
 * become pixels just where texture sizes or new sprite frames need them.
 */
#include "sprite_nodes/CCSprite.h"

#include <algorithm>
#include <cstring>

#include "renderer/CCRenderer.h"
#include "renderer/CCRendererUtils.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "CCGL.h"
#include "ccMacros.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

static CCRect rectPointsToPixels(const CCRect& r)
{
    // At a content scale of 2, a rect at (10, 20) sized 30 x 40 becomes one at (20, 40) sized 60 x
    // 80.
    float f = ccRendererContentScale();
    return CCRectMake(r.origin.x * f, r.origin.y * f, r.size.width * f, r.size.height * f);
}

// The create methods share this pattern: the object starts with one reference, which autorelease
// hands to the pool on success, so callers must retain a sprite they keep. On failure it is
// deleted directly, as nobody else holds it.
CCSprite* CCSprite::create()
{
    CCSprite* s = new CCSprite();
    if (s->init()) { s->autorelease(); return s; }
    delete s;
    return NULL;
}

CCSprite* CCSprite::create(const char* file)
{
    CCSprite* s = new CCSprite();
    if (s->initWithFile(file)) { s->autorelease(); return s; }
    delete s;
    return NULL;
}

CCSprite* CCSprite::create(const char* file, const CCRect& rect)
{
    CCSprite* s = new CCSprite();
    if (s->initWithFile(file, rect)) { s->autorelease(); return s; }
    delete s;
    return NULL;
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* tex)
{
    CCSprite* s = new CCSprite();
    if (s->initWithTexture(tex)) { s->autorelease(); return s; }
    delete s;
    return NULL;
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* tex, const CCRect& rect)
{
    CCSprite* s = new CCSprite();
    if (s->initWithTexture(tex, rect)) { s->autorelease(); return s; }
    delete s;
    return NULL;
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame)
{
    CCSprite* s = new CCSprite();
    if (frame && s->initWithSpriteFrame(frame)) { s->autorelease(); return s; }
    delete s;
    return NULL;
}

// An unknown or null name still gives a sprite, because initWithSpriteFrameName falls back to the
// placeholder texture.
CCSprite* CCSprite::createWithSpriteFrameName(const char* name)
{
    CCSprite* s = new CCSprite();
    if (s->initWithSpriteFrameName(name)) { s->autorelease(); return s; }
    delete s;
    return NULL;
}

CCSprite::CCSprite()
    : m_pobTextureAtlas(NULL), m_uAtlasIndex(CCSpriteIndexNotInitialized), m_pobBatchNode(NULL), m_bDirty(false),
      m_pobTexture(NULL), m_bRectRotated(false), m_bOpacityModifyRGB(true), m_bFlipX(false), m_bFlipY(false)
{
    m_sBlendFunc.src = CC_BLEND_SRC;
    m_sBlendFunc.dst = CC_BLEND_DST;
    std::memset(&m_sQuad, 0, sizeof(m_sQuad));
}

CCSprite::~CCSprite()
{
    // The texture is the one reference owned here; the batch node and atlas pointers are borrowed
    // and must not be released.
    CC_SAFE_RELEASE(m_pobTexture);
}

bool CCSprite::init()
{
    // With no texture and an empty rect the sprite is valid but draw returns early until a rect
    // with some area is set.
    return initWithTexture(NULL, CCRectZero);
}

bool CCSprite::initWithTexture(CCTexture2D* tex)
{
    // The size of the whole texture is the default rect, so a texture is required here, while the
    // overloads that take a rect accept NULL.
    if (!tex) return false;
    CCRect rect = CCRectZero;
    rect.size = tex->getContentSize();
    return initWithTexture(tex, rect);
}

bool CCSprite::initWithTexture(CCTexture2D* tex, const CCRect& rect)
{
    return initWithTexture(tex, rect, false);
}

// Resets the sprite to its defaults before applying the texture. The batch pointer is cleared
// early so that setTextureCoords measures against the sprite's own texture and not an atlas.
bool CCSprite::initWithTexture(CCTexture2D* tex, const CCRect& rect, bool rotated)
{
    if (!CCNodeRGBA::init()) return false;
    m_pobBatchNode = NULL;
    m_bDirty = false;
    m_bOpacityModifyRGB = true;
    m_sBlendFunc.src = CC_BLEND_SRC;
    m_sBlendFunc.dst = CC_BLEND_DST;
    m_bFlipX = m_bFlipY = false;
    setAnchorPoint(ccp(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    std::memset(&m_sQuad, 0, sizeof(m_sQuad));
    ccColor4B white = { 255, 255, 255, 255 };
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = white;
    // the blend function follows the texture's alpha, even for the first texture
    CC_SAFE_RELEASE_NULL(m_pobTexture);
    CC_SAFE_RETAIN(tex);
    m_pobTexture = tex;
    // Called directly because setTexture returns early when the pointer doesn't change, which is
    // the case for a NULL texture here.
    updateBlendFunc();
    // Needs m_pobTexture to be set already, as the texture coordinates are fractions of its size.
    setTextureRect(rect, rotated, rect.size);
    setBatchNode(NULL);
    return true;
}

bool CCSprite::initWithFile(const char* file)
{
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(file);
    if (!tex) tex = CCTextureCache::placeholderTexture();
    return initWithTexture(tex);
}

bool CCSprite::initWithFile(const char* file, const CCRect& rect)
{
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(file);
    // The rect was meant for the missing image, so it is dropped and the placeholder is shown
    // whole.
    if (!tex) return initWithTexture(CCTextureCache::placeholderTexture());
    return initWithTexture(tex, rect);
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame)
{
    if (!frame) return false;
    bool ok = initWithTexture(frame->getTexture(), frame->getRect());
    // The first step knows only texture and rect; this one adds the frame's offset, rotation and
    // original size, and lays the quad out again.
    setDisplayFrame(frame);
    return ok;
}

bool CCSprite::initWithSpriteFrameName(const char* name)
{
    CCSpriteFrame* frame = name ? CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name) : NULL;
    if (!frame) return initWithTexture(CCTextureCache::placeholderTexture());
    return initWithSpriteFrame(frame);
}

// Swaps the texture and the blend function but leaves the rect and texture coordinates alone. If
// the new texture has another size, call setTextureRect afterwards, as setDisplayFrame does.
void CCSprite::setTexture(CCTexture2D* texture)
{
    if (m_pobTexture == texture) return;
    // The new texture is retained before the old one is released, so it survives even if the old
    // one held the last reference to it.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = texture;
    updateBlendFunc();
}

CCTexture2D* CCSprite::getTexture()
{
    return m_pobTexture;
}

// Picks the blend function and the colour rule together, since they must agree: premultiplied
// textures need the vertex colour scaled by opacity, others leave that to GL_SRC_ALPHA. No texture
// counts as not premultiplied. A function given to setBlendFunc is overwritten when the texture
// changes.
void CCSprite::updateBlendFunc()
{
    if (!m_pobTexture || !m_pobTexture->hasPremultipliedAlpha())
    {
        m_sBlendFunc.src = GL_SRC_ALPHA;
        m_sBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
        setOpacityModifyRGB(false);
    }
    else
    {
        m_sBlendFunc.src = CC_BLEND_SRC;
        m_sBlendFunc.dst = CC_BLEND_DST;
        setOpacityModifyRGB(true);
    }
}

void CCSprite::setTextureRect(const CCRect& rect)
{
    setTextureRect(rect, false, rect.size);
}

// Places the trimmed rect inside the untrimmed size. With a size of 100 x 80, a rect of 60 x 40
// and an offset of (5, -3) from the centre, the quad starts at x = 5 + (100 - 60) / 2 = 25 and y =
// -3 + (80 - 40) / 2 = 17. Flipped in x, the offset becomes -5 and x is 15.
void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize)
{
    // Set first because setTextureCoords reads it to choose between its two layouts.
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    // Stores m_obRect, which the offset and vertex steps below read.
    setVertexRect(rect);
    setTextureCoords(rect);
    CCPoint rel = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) rel.x = -rel.x;
    if (m_bFlipY) rel.y = -rel.y;
    const CCSize& cs = getContentSize();
    m_obOffsetPosition.x = rel.x + (cs.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = rel.y + (cs.height - m_obRect.size.height) / 2;
    updateQuadVertices();
    if (m_pobBatchNode) setDirty(true);
}

// Width and height are those of the upright image even for a rotated rect; rotation changes only
// the texture coordinates.
void CCSprite::updateQuadVertices()
{
    float x1 = m_obOffsetPosition.x, y1 = m_obOffsetPosition.y;
    float x2 = x1 + m_obRect.size.width, y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.vertices = vertex3(x1, y1, 0);
    m_sQuad.br.vertices = vertex3(x2, y1, 0);
    m_sQuad.tl.vertices = vertex3(x1, y2, 0);
    m_sQuad.tr.vertices = vertex3(x2, y2, 0);
}

void CCSprite::setVertexRect(const CCRect& rect)
{
    m_obRect = rect;
}

// Maps the rect to fractions of the texture. At scale 1 in a 256 x 128 texture, a 32 x 16 rect at
// (64, 32) gives left 0.25, right 0.375, top 0.25 and bottom 0.375. Texture y grows downwards
// here, so the quad's bottom corners take the larger value.
void CCSprite::setTextureCoords(CCRect rect)
{
    rect = rectPointsToPixels(rect);
    // In a batch the atlas texture is the one drawn, so the fractions must be taken from its size.
    CCTexture2D* tex = m_pobBatchNode && m_pobTextureAtlas ? m_pobTextureAtlas->getTexture() : m_pobTexture;
    // Avoids a division by zero; the previous coordinates stay in the quad.
    if (!tex || tex->getPixelsWide() == 0 || tex->getPixelsHigh() == 0) return;
    float aw = (float)tex->getPixelsWide(), ah = (float)tex->getPixelsHigh();
    float left, right, top, bottom;
    if (m_bRectRotated)
    {
        // A rotated frame lies on its side in the texture, so its height runs along x and its
        // width along y. The same 32 x 16 rect now covers 16 x 32 pixels: right is 80 / 256 =
        // 0.3125 and bottom is 64 / 128 = 0.5.
        left = rect.origin.x / aw;
        right = (rect.origin.x + rect.size.height) / aw;
        top = rect.origin.y / ah;
        bottom = (rect.origin.y + rect.size.width) / ah;
        // The image's horizontal axis runs along the texture's y here, so a flip in x swaps top
        // and bottom instead of left and right.
        if (m_bFlipX) std::swap(top, bottom);
        if (m_bFlipY) std::swap(left, right);
        m_sQuad.bl.texCoords = tex2(left, top);
        m_sQuad.br.texCoords = tex2(left, bottom);
        m_sQuad.tl.texCoords = tex2(right, top);
        m_sQuad.tr.texCoords = tex2(right, bottom);
    }
    else
    {
        left = rect.origin.x / aw;
        right = (rect.origin.x + rect.size.width) / aw;
        top = rect.origin.y / ah;
        bottom = (rect.origin.y + rect.size.height) / ah;
        if (m_bFlipX) std::swap(left, right);
        if (m_bFlipY) std::swap(top, bottom);
        m_sQuad.bl.texCoords = tex2(left, bottom);
        m_sQuad.br.texCoords = tex2(right, bottom);
        m_sQuad.tl.texCoords = tex2(left, top);
        m_sQuad.tr.texCoords = tex2(right, top);
    }
}

void CCSprite::updateTransform()
{
    // Batch drawing computes the transforms when it draws.
    m_bDirty = false;
}

void CCSprite::draw()
{
    if (m_obRect.size.width <= 0 || m_obRect.size.height <= 0) return;
    CCRenderer::sharedRenderer()->drawQuads(m_pobTexture, &m_sQuad, 1, m_sBlendFunc);
}

void CCSprite::setFlipX(bool b)
{
    if (m_bFlipX == b) return;
    m_bFlipX = b;
    // Runs the full layout because a flip mirrors the offset as well as the texture coordinates.
    // The unflipped offset is kept apart, so flipping twice restores the first layout.
    setTextureRect(m_obRect, m_bRectRotated, getContentSize());
}

bool CCSprite::isFlipX()
{
    return m_bFlipX;
}

void CCSprite::setFlipY(bool b)
{
    if (m_bFlipY == b) return;
    m_bFlipY = b;
    setTextureRect(m_obRect, m_bRectRotated, getContentSize());
}

bool CCSprite::isFlipY()
{
    return m_bFlipY;
}

// Writes the displayed colour and opacity, with the parent's share included, to all four corners.
// When opacity modifies RGB, a channel of 200 at opacity 128 becomes 200 x 128 / 255 = 100,
// rounded down; the product is computed as int, so it can't overflow a byte.
void CCSprite::updateColor()
{
    const ccColor3B& c = getDisplayedColor();
    GLubyte op = getDisplayedOpacity();
    ccColor4B c4 = { c.r, c.g, c.b, op };
    if (m_bOpacityModifyRGB)
    {
        c4.r = (GLubyte)(c4.r * op / 255);
        c4.g = (GLubyte)(c4.g * op / 255);
        c4.b = (GLubyte)(c4.b * op / 255);
    }
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = c4;
}

void CCSprite::setOpacity(GLubyte opacity)
{
    // The base class goes first, since updateColor reads the displayed opacity it works out.
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCSprite::setColor(const ccColor3B& color3)
{
    CCNodeRGBA::setColor(color3);
    updateColor();
}

void CCSprite::setOpacityModifyRGB(bool modify)
{
    if (m_bOpacityModifyRGB != modify)
    {
        m_bOpacityModifyRGB = modify;
        updateColor();
    }
}

bool CCSprite::isOpacityModifyRGB()
{
    return m_bOpacityModifyRGB;
}

// Parents pass their colour down through this method; without the refresh the quad would keep its
// old corner colours.
void CCSprite::updateDisplayedColor(const ccColor3B& parentColor)
{
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCSprite::updateDisplayedOpacity(GLubyte parentOpacity)
{
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCSprite::setDisplayFrame(CCSpriteFrame* frame)
{
    if (!frame) return;
    // Stored before setTextureRect, which derives the quad's position from it. The texture also
    // comes before the rect, because the coordinates are divided by its size.
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    CCTexture2D* tex = frame->getTexture();
    if (tex != m_pobTexture) setTexture(tex);
    m_bRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), m_bRectRotated, frame->getOriginalSize());
}

void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex)
{
    CCAnimation* a = animationName ? CCAnimationCache::sharedAnimationCache()->animationByName(animationName) : NULL;
    // For an animation of 3 frames the indexes 0 to 2 pass; a negative or larger one is logged and
    // the sprite stays as it is.
    if (!a || !a->getFrames() || frameIndex < 0 || (unsigned int)frameIndex >= a->getFrames()->count())
    {
        CCLog("CCSprite: no frame %d in animation %s", frameIndex, animationName ? animationName : "");
        return;
    }
    CCAnimationFrame* af = (CCAnimationFrame*)a->getFrames()->objectAtIndex(frameIndex);
    setDisplayFrame(af->getSpriteFrame());
}

// Compares rect, texture and offset from the centre; rotation and original size don't count.
bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame)
{
    if (!frame) return false;
    CCRect r = frame->getRect();
    return r.equals(m_obRect) && frame->getTexture() == m_pobTexture &&
           frame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

// Builds a new frame from the current state, converted back to pixels. It uses the unflipped
// offset, so the sprite's flips are not part of the frame.
CCSpriteFrame* CCSprite::displayFrame()
{
    float f = ccRendererContentScale();
    const CCSize& cs = getContentSize();
    return CCSpriteFrame::createWithTexture(
        m_pobTexture, rectPointsToPixels(m_obRect), m_bRectRotated,
        ccp(m_obUnflippedOffsetPositionFromCenter.x * f, m_obUnflippedOffsetPositionFromCenter.y * f),
        CCSizeMake(cs.width * f, cs.height * f));
}

CCSpriteBatchNode* CCSprite::getBatchNode()
{
    return m_pobBatchNode;
}

// The batch is not retained. Leaving it also clears the atlas pointer and index, while joining
// takes the atlas from the batch and leaves the index alone.
void CCSprite::setBatchNode(CCSpriteBatchNode* batch)
{
    m_pobBatchNode = batch;
    if (!batch)
    {
        m_uAtlasIndex = CCSpriteIndexNotInitialized;
        m_pobTextureAtlas = NULL;
        m_bDirty = false;
    }
    else
    {
        m_pobTextureAtlas = batch->getTextureAtlas();
    }
}

NS_CC_END
