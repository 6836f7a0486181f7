#ifndef __CCTEXTURE2D_H__
#define __CCTEXTURE2D_H__

#include <atomic>
#include <string>
#include <vector>
#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"
#include "ccTypes.h"
#include "CCGL.h"

NS_CC_BEGIN

class CCImage;

typedef enum
{
    kCCTexture2DPixelFormat_RGBA8888,
    kCCTexture2DPixelFormat_RGB888,
    kCCTexture2DPixelFormat_RGB565,
    kCCTexture2DPixelFormat_A8,
    kCCTexture2DPixelFormat_I8,
    kCCTexture2DPixelFormat_AI88,
    kCCTexture2DPixelFormat_RGBA4444,
    kCCTexture2DPixelFormat_RGB5A1,
    kCCTexture2DPixelFormat_PVRTC4,
    kCCTexture2DPixelFormat_PVRTC2,

    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,

    kTexture2DPixelFormat_RGBA8888 = kCCTexture2DPixelFormat_RGBA8888,
    kTexture2DPixelFormat_RGB888 = kCCTexture2DPixelFormat_RGB888,
    kTexture2DPixelFormat_RGB565 = kCCTexture2DPixelFormat_RGB565,
    kTexture2DPixelFormat_A8 = kCCTexture2DPixelFormat_A8,
    kTexture2DPixelFormat_RGBA4444 = kCCTexture2DPixelFormat_RGBA4444,
    kTexture2DPixelFormat_RGB5A1 = kCCTexture2DPixelFormat_RGB5A1,
    kTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_Default
} CCTexture2DPixelFormat;

typedef struct _ccTexParams
{
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
} ccTexParams;

// A texture in main memory. Whatever its pixel format, the pixels are kept
// expanded to RGBA8888 for the software renderer (getPixelData); A8 reads as
// white with that alpha, I8/AI88 as grey. Sampling is bilinear by default
// (setAntiAliasTexParameters) or nearest (setAliasTexParameters).
class CC_DLL CCTexture2D : public CCObject
{
public:
    CCTexture2D();
    virtual ~CCTexture2D();

    const char* description();

    void releaseData(void* data);
    void* keepData(void* data, unsigned int length);

    // Pixels in the named format, rows top-down, tightly packed.
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    bool initWithImage(CCImage* uiImage);
    // ".pvr" files and ".pvr.ccz"/".pvr.gz" containers of uncompressed formats.
    bool initWithPVRFile(const char* file);
    bool initWithETCFile(const char* file);
    // Text textures; provided with the label code.
    bool initWithString(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);
    bool initWithString(const char* text, const char* fontName, float fontSize);

    void drawAtPoint(const CCPoint& point);
    void drawInRect(const CCRect& rect);

    void setTexParameters(ccTexParams* texParams);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap();

    const char* stringForFormat();
    unsigned int bitsPerPixelForFormat();
    unsigned int bitsPerPixelForFormat(CCTexture2DPixelFormat format);

    static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
    static CCTexture2DPixelFormat defaultAlphaPixelFormat();
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

    const CCSize& getContentSizeInPixels();
    bool hasPremultipliedAlpha();
    bool hasMipmaps();

    CCTexture2DPixelFormat getPixelFormat();
    unsigned int getPixelsWide();
    unsigned int getPixelsHigh();
    GLuint getName();
    GLfloat getMaxS();
    void setMaxS(GLfloat maxS);
    GLfloat getMaxT();
    void setMaxT(GLfloat maxT);
    CCSize getContentSize();

    // Renderer access: RGBA8888, pixelsWide * pixelsHigh * 4 bytes, row 0 at t = 0.
    const unsigned char* getPixelData() const { return m_pPixels; }
    // Drawing into the pixels makes the row spans unknown.
    unsigned char* getMutablePixelData()
    {
        m_bRowSpansKnown.store(false, std::memory_order_relaxed);
        return m_pPixels;
    }
    // Four numbers per pixel row: the columns [first, end) that hold every texel that is
    // not zero, then those that hold every texel whose alpha is not zero (first == end on
    // a row without any). NULL while unknown.
    const unsigned short* getRowSpans() const
    {
        return m_bRowSpansKnown.load(std::memory_order_relaxed) ? m_rowSpans.data() : NULL;
    }
    bool isLinearFilter() const { return m_bLinear; }
    // Takes already expanded RGBA8888 pixels (owned afterwards, allocated with new[]).
    bool initWithRGBA8888(unsigned char* pixels, unsigned int wide, unsigned int high, bool premultiplied,
                          CCTexture2DPixelFormat reportedFormat);
    void setHasPremultipliedAlpha(bool premultiplied) { m_bHasPremultipliedAlpha = premultiplied; }

protected:
    void freePixels();
    void setLinearFilter(bool linear);

    unsigned char* m_pPixels;
    CCTexture2DPixelFormat m_ePixelFormat;
    unsigned int m_uPixelsWide;
    unsigned int m_uPixelsHigh;
    GLuint m_uName;
    GLfloat m_fMaxS;
    GLfloat m_fMaxT;
    CCSize m_tContentSize;
    bool m_bHasPremultipliedAlpha;
    bool m_bHasMipmaps;
    bool m_bLinear;
    std::vector<unsigned short> m_rowSpans;
    std::atomic<bool> m_bRowSpansKnown;
};

NS_CC_END

#endif // __CCTEXTURE2D_H__
