#ifndef __CC_IMAGE_H__
#define __CC_IMAGE_H__

#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Decoded image pixels: always 8 bits per component RGBA (4 bytes a pixel),
// rows top-down. hasAlpha() tells whether the source had an alpha channel;
// PNG and WebP pixels with alpha are premultiplied on load, as the engine does.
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
    int getDataLen() { return m_nWidth * m_nHeight * 4; }
    bool hasAlpha() { return m_bHasAlpha; }
    bool isPremultipliedAlpha() { return m_bPreMulti; }

    // PNG (".png") or JPEG (".jpg"/".jpeg") by extension; bIsToRGB drops alpha.
    // Premultiplied pixels are written with straight alpha.
    bool saveToFile(const char* pszFilePath, bool bIsToRGB = true);

    unsigned short getWidth() { return m_nWidth; }
    unsigned short getHeight() { return m_nHeight; }
    int getBitsPerComponent() { return m_nBitsPerComponent; }

    // Takes pixels made elsewhere (RGBA8888, w*h*4 bytes, copied).
    bool initWithRGBA(const unsigned char* pixels, int width, int height, bool hasAlpha, bool premultiplied);

protected:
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

NS_CC_END

#endif // __CC_IMAGE_H__
