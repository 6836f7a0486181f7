/*
 * Declares the frame object that ties a texture, or the file name of one, to a rectangle, a trim
 * offset and an untrimmed size. Each measure is stored twice, in points and in pixels, so that
 * readers need not convert. Which unit a factory or initialiser takes depends on its overload: the
 * short forms take points, the long ones pixels.
 */
#ifndef __SPRITE_CCSPRITE_FRAME_H__
#define __SPRITE_CCSPRITE_FRAME_H__

#include <string>
#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

class CCTexture2D;

// A rectangle of a texture: rect (points, in the texture), whether it is stored
// rotated 90 degrees clockwise in the sheet, the trim offset and the original
// (untrimmed) size.
class CC_DLL CCSpriteFrame : public CCObject
{
public:
    CCSpriteFrame();
    virtual ~CCSpriteFrame();

    // The rect is in points here, and the frame is taken as unrotated and untrimmed.
    static CCSpriteFrame* create(const char* filename, const CCRect& rect);
    // Here rect, offset and originalSize are all in pixels, so the same numbers mean another area
    // than in the short form unless the scale is 1.
    static CCSpriteFrame* create(const char* filename, const CCRect& rect, bool rotated, const CCPoint& offset,
                                 const CCSize& originalSize);
    static CCSpriteFrame* createWithTexture(CCTexture2D* pobTexture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);

    bool initWithTexture(CCTexture2D* pobTexture, const CCRect& rect);
    bool initWithTextureFilename(const char* filename, const CCRect& rect);
    bool initWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated, const CCPoint& offset,
                         const CCSize& originalSize);
    bool initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated, const CCPoint& offset,
                                 const CCSize& originalSize);

    // The caller owns the copy and must release it; the texture is shared, not duplicated.
    virtual CCObject* copyWithZone(CCZone* pZone);

    // Refers to the member itself, so the reference lasts no longer than the frame and shows later
    // changes.
    inline const CCRect& getRectInPixels() { return m_obRectInPixels; }
    void setRectInPixels(const CCRect& rectInPixels);
    inline bool isRotated() { return m_bRotated; }
    // Changes the flag alone; width and height of the rects aren't swapped.
    inline void setRotated(bool bRotated) { m_bRotated = bRotated; }
    inline const CCRect& getRect() { return m_obRect; }
    void setRect(const CCRect& rect);
    const CCPoint& getOffsetInPixels();
    void setOffsetInPixels(const CCPoint& offsetInPixels);
    inline const CCSize& getOriginalSizeInPixels() { return m_obOriginalSizeInPixels; }
    inline void setOriginalSizeInPixels(const CCSize& sizeInPixels) { m_obOriginalSizeInPixels = sizeInPixels; }
    inline const CCSize& getOriginalSize() { return m_obOriginalSize; }
    inline void setOriginalSize(const CCSize& sizeInPixels) { m_obOriginalSize = sizeInPixels; }
    // Loads the texture from the file name on first use; NULL if it can't be loaded.
    CCTexture2D* getTexture();
    // Takes a reference to the new texture and gives up the old one. With NULL, getTexture falls
    // back on the file name.
    void setTexture(CCTexture2D* pobTexture);
    const CCPoint& getOffset();
    void setOffset(const CCPoint& offsets);

    const std::string& getTextureFilename() const { return m_strTextureFilename; }

protected:
    CCPoint m_obOffset;
    CCSize m_obOriginalSize;
    CCRect m_obRectInPixels;
    bool m_bRotated;
    CCRect m_obRect;
    CCPoint m_obOffsetInPixels;
    CCSize m_obOriginalSizeInPixels;
    // A counted reference, released by the destructor; it stays NULL while the frame is known by
    // file name alone.
    CCTexture2D* m_pobTexture;
    // Empty when the frame was made directly from a texture.
    std::string m_strTextureFilename;
};

NS_CC_END

#endif // __SPRITE_CCSPRITE_FRAME_H__
