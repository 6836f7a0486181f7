/*
 * Describes a piece of a texture for sprites to show, holding its geometry both in points and in
 * pixels. The two units differ by the factor ccRendererContentScale, and the setters here that
 * take one unit derive the other at once. The short factories and initialisers take points,
 * convert them and pass on to the long ones, which take pixels. The texture is either held as a
 * counted reference or known by a file name alone, in which case getTexture asks the texture cache
 * for it.
 */
#include "sprite_nodes/CCSpriteFrame.h"

#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "renderer/CCRendererUtils.h"
#include "ccMacros.h"

NS_CC_BEGIN

static CCRect rectToPixels(const CCRect& r)
{
    // With a scale of 2, a rect at 10,20 of 30 by 40 points becomes 20,40 of 60 by 80 pixels;
    // rectToPoints undoes this.
    float f = ccRendererContentScale();
    return CCRectMake(r.origin.x * f, r.origin.y * f, r.size.width * f, r.size.height * f);
}

static CCRect rectToPoints(const CCRect& r)
{
    float f = ccRendererContentScale();
    return CCRectMake(r.origin.x / f, r.origin.y / f, r.size.width / f, r.size.height / f);
}

CCSpriteFrame::CCSpriteFrame() : m_bRotated(false), m_pobTexture(NULL)
{
}

CCSpriteFrame::~CCSpriteFrame()
{
    CC_SAFE_RELEASE(m_pobTexture);
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect)
{
    // The new object starts with one reference, which autorelease gives up later, so a caller that
    // keeps the frame must retain it.
    CCSpriteFrame* f = new CCSpriteFrame();
    f->initWithTextureFilename(filename, rect);
    f->autorelease();
    return f;
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect, bool rotated, const CCPoint& offset,
                                     const CCSize& originalSize)
{
    CCSpriteFrame* f = new CCSpriteFrame();
    f->initWithTextureFilename(filename, rect, rotated, offset, originalSize);
    f->autorelease();
    return f;
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* tex, const CCRect& rect)
{
    CCSpriteFrame* f = new CCSpriteFrame();
    f->initWithTexture(tex, rect);
    f->autorelease();
    return f;
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* tex, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize)
{
    CCSpriteFrame* f = new CCSpriteFrame();
    f->initWithTexture(tex, rect, rotated, offset, originalSize);
    f->autorelease();
    return f;
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* tex, const CCRect& rect)
{
    CCRect inPixels = rectToPixels(rect);
    // An unrotated, untrimmed frame: the offset is zero and the original size equals the rect's
    // own size. The conversion has to come first because the long initialiser reads its arguments
    // as pixels.
    return initWithTexture(tex, inPixels, false, CCPointZero, inPixels.size);
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect)
{
    CCRect inPixels = rectToPixels(rect);
    return initWithTextureFilename(filename, inPixels, false, CCPointZero, inPixels.size);
}

// rect, offset and original size in pixels, as the sprite-sheet files give them.
bool CCSpriteFrame::initWithTexture(CCTexture2D* tex, const CCRect& rect, bool rotated, const CCPoint& offset,
                                    const CCSize& originalSize)
{
    setTexture(tex);
    m_obRectInPixels = rect;
    // The points are derived from the pixels with the scale in force now; 64 pixels at scale 2
    // give 32 points. A later change of scale doesn't update a frame that already exists.
    m_obRect = rectToPoints(rect);
    m_obOffsetInPixels = offset;
    float f = ccRendererContentScale();
    m_obOffset = CCPointMake(offset.x / f, offset.y / f);
    m_obOriginalSizeInPixels = originalSize;
    m_obOriginalSize = CCSizeMake(originalSize.width / f, originalSize.height / f);
    m_bRotated = rotated;
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize)
{
    // Passing NULL drops a texture held before, so getTexture goes on to the file name. Nothing is
    // loaded here, and a bad name therefore doesn't show until the texture is asked for.
    initWithTexture(NULL, rect, rotated, offset, originalSize);
    // A null name is stored as an empty string, which getTexture takes to mean that there is no
    // file to load.
    m_strTextureFilename = filename ? filename : "";
    return true;
}

CCObject* CCSpriteFrame::copyWithZone(CCZone*)
{
    CCSpriteFrame* copy = new CCSpriteFrame();
    // The copy shares the texture through its own reference and gets the pixel values, from which
    // the initialiser derives the points again.
    copy->initWithTexture(m_pobTexture, m_obRectInPixels, m_bRotated, m_obOffsetInPixels, m_obOriginalSizeInPixels);
    // initWithTexture doesn't touch the file name, so it is copied apart; without it a frame known
    // only by name would lose its texture.
    copy->m_strTextureFilename = m_strTextureFilename;
    // The copy isn't autoreleased: the caller owns its one reference.
    return copy;
}

void CCSpriteFrame::setRect(const CCRect& rect)
{
    m_obRect = rect;
    m_obRectInPixels = rectToPixels(rect);
}

void CCSpriteFrame::setRectInPixels(const CCRect& rectInPixels)
{
    m_obRectInPixels = rectInPixels;
    m_obRect = rectToPoints(rectInPixels);
}

const CCPoint& CCSpriteFrame::getOffset()
{
    return m_obOffset;
}

void CCSpriteFrame::setOffset(const CCPoint& offsets)
{
    m_obOffset = offsets;
    float f = ccRendererContentScale();
    m_obOffsetInPixels = CCPointMake(offsets.x * f, offsets.y * f);
}

const CCPoint& CCSpriteFrame::getOffsetInPixels()
{
    return m_obOffsetInPixels;
}

void CCSpriteFrame::setOffsetInPixels(const CCPoint& offsetInPixels)
{
    m_obOffsetInPixels = offsetInPixels;
    float f = ccRendererContentScale();
    m_obOffset = CCPointMake(offsetInPixels.x / f, offsetInPixels.y / f);
}

void CCSpriteFrame::setTexture(CCTexture2D* texture)
{
    if (m_pobTexture != texture)
    {
        // Retaining first keeps the new texture alive even if releasing the old one drops
        // something that held it.
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_pobTexture);
        m_pobTexture = texture;
    }
}

CCTexture2D* CCSpriteFrame::getTexture()
{
    // A texture that was set wins over the file name. One found by name isn't stored in the frame,
    // so each such call goes through the texture cache again.
    if (m_pobTexture) return m_pobTexture;
    if (!m_strTextureFilename.empty())
        return CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
    return NULL;
}

NS_CC_END
