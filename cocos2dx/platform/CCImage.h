#ifndef __CC_IMAGE_H__
#define __CC_IMAGE_H__

#include <vector>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Decoded image pixels, 8 bits per component, rows top-down, tightly packed:
// RGBA (4 bytes a pixel) when hasAlpha(), else RGB (3 bytes a pixel). PNG colour
// types as the engine reads them: grey and RGB without transparency give RGB;
// grey with alpha, RGBA and any type with a tRNS chunk give RGBA; palettes give
// RGB or RGBA by the same rule; 16-bit samples keep their high byte. JPEG gives
// RGB; WebP and raw data give RGBA. PNG and WebP pixels with alpha are
// premultiplied on load, as the engine does.
class CC_DLL CCImage : public CCObject
{
public:
    // The engine's maximum texture size: encoded images claiming more on a side are refused
    // from their header, before anything is decoded or allocated.
    static const int kMaxTextureSide = 4096;

    CCImage();
    ~CCImage();

    typedef enum
    {
        kFmtJpg = 0,
        kFmtPng,
        kFmtTiff,
        kFmtWebp,
        kFmtRawData,
        kFmtUnKnown
    } EImageFormat;

    typedef enum
    {
        kAlignCenter      = 0x33,
        kAlignTop         = 0x13,
        kAlignTopRight    = 0x12,
        kAlignRight       = 0x32,
        kAlignBottomRight = 0x22,
        kAlignBottom      = 0x23,
        kAlignBottomLeft  = 0x21,
        kAlignLeft        = 0x31,
        kAlignTopLeft     = 0x11,
    } ETextAlign;

    // The format argument is a hint: the content decides.
    bool initWithImageFile(const char* strPath, EImageFormat imageType = kFmtPng);
    bool initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType = kFmtPng);
    // Encoded data (PNG, JPEG, WebP), or with kFmtRawData nWidth x nHeight RGBA8888 pixels.
    bool initWithImageData(void* pData, int nDataLen, EImageFormat eFmt = kFmtUnKnown,
                           int nWidth = 0, int nHeight = 0, int nBitsPerComponent = 8);
    // Text rendering; provided with the label code.
    bool initWithString(const char* pText, int nWidth = 0, int nHeight = 0, ETextAlign eAlignMask = kAlignCenter,
                        const char* pFontName = 0, int nSize = 0);

    unsigned char* getData() { return m_pData; }
    // The number of pixels, as the engine counts it (not bytes).
    int getDataLen() { return m_nWidth * m_nHeight; }
    bool hasAlpha() { return m_bHasAlpha; }
    bool isPremultipliedAlpha() { return m_bPreMulti; }

    // PNG (".png") or JPEG (".jpg"/".jpeg") by extension; bIsToRGB drops alpha.
    // Premultiplied pixels are written with straight alpha.
    bool saveToFile(const char* pszFilePath, bool bIsToRGB = true);

    unsigned short getWidth() { return m_nWidth; }
    unsigned short getHeight() { return m_nHeight; }
    int getBitsPerComponent() { return m_nBitsPerComponent; }

    // Takes pixels made elsewhere (RGBA8888, w*h*4 bytes, copied); without alpha only
    // their RGB is kept.
    bool initWithRGBA(const unsigned char* pixels, int width, int height, bool hasAlpha, bool premultiplied);
    // Bytes a pixel of getData(): 4 with alpha, else 3.
    int getBytesPerPixel() { return m_bHasAlpha ? 4 : 3; }

protected:
    // Takes w*h pixels of `channels` (3 or 4) bytes each, copied.
    bool initWithPixels(const unsigned char* pixels, int width, int height, int channels, bool premultiplied);
    bool initWithPngData(const unsigned char* data, int len);
    bool initWithJpgData(const unsigned char* data, int len);
    bool initWithWebpData(const unsigned char* data, int len);
    bool saveImageToPNG(const char* path, bool toRGB);
    bool saveImageToJPG(const char* path);
    void premultiply();
    // Checks header dimensions against kMaxTextureSide; logs the refusal.
    bool acceptSize(const char* kind, unsigned long width, unsigned long height) const;
    const char* sourceName() const { return m_pszSource ? m_pszSource : "image data"; }

    unsigned char* m_pData;
    bool m_bHasAlpha;
    bool m_bPreMulti;
    unsigned short m_nWidth;
    unsigned short m_nHeight;
    int m_nBitsPerComponent;
    const char* m_pszSource; // the file being decoded, for log lines; NULL outside initWithImageFile

private:
    CCImage(const CCImage&);
    CCImage& operator=(const CCImage&);
};

// The image's pixels as RGBA8888 (4 bytes a pixel, opaque where it has no alpha) into out;
// false for an empty image.
bool ccImageToRGBA(CCImage* image, std::vector<unsigned char>& out);

NS_CC_END

#endif // __CC_IMAGE_H__
