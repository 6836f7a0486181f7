// Text textures and images, drawn with the label code's text engine.
#include "textures/CCTexture2D.h"

#include <vector>

#include "label_nodes/CCTextEngine.h"
#include "platform/CCImage.h"

NS_CC_BEGIN

static bool renderText(const char* text, const char* font, float size, float boxW, float boxH, int hAlign,
                       int vAlign, textengine::TextBitmap* out)
{
    textengine::TextStyle style;
    // A missing or empty font name falls back to Helvetica, and a size of zero or less to 12.
    style.fontName = font && *font ? font : "Helvetica";
    style.fontSize = size > 0 ? size : 12.0f;
    // Negative box sides become 0.
    style.boxWidth = boxW > 0 ? boxW : 0;
    style.boxHeight = boxH > 0 ? boxH : 0;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    // An empty bitmap counts as failure, so callers can rely on a non-zero width and height.
    return textengine::render(text ? text : "", style, out) && out->width > 0 && out->height > 0;
}

bool CCImage::initWithString(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask, const char* pFontName,
                             int nSize)
{
    // The low four bits hold the horizontal alignment and the next four the vertical. In both, 1
    // maps to 0, 2 stays 2 and anything else becomes 1, so 0x12 gives hAlign 2 and vAlign 0.
    int h = eAlignMask & 0x0F, v = (eAlignMask >> 4) & 0x0F;
    int hAlign = h == 1 ? 0 : (h == 2 ? 2 : 1);
    int vAlign = v == 1 ? 0 : (v == 2 ? 2 : 1);
    textengine::TextBitmap bmp;
    if (!renderText(pText, pFontName, (float)nSize, (float)nWidth, (float)nHeight, hAlign, vAlign, &bmp))
        return false;
    std::vector<unsigned char> rgba((size_t)bmp.width * bmp.height * 4);
    // Writing the coverage to all four channels gives white premultiplied by its alpha: 128
    // becomes 128, 128, 128, 128.
    for (size_t i = 0; i < bmp.alpha.size(); ++i)
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = bmp.alpha[i];
    return initWithRGBA(&rgba[0], bmp.width, bmp.height, true, true);
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                                 CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    textengine::TextBitmap bmp;
    if (!renderText(text, fontName, fontSize, dimensions.width, dimensions.height, (int)hAlignment, (int)vAlignment,
                    &bmp))
        return false;
    // Goes in as A8, which initWithData expands to white with the coverage as alpha and marks as
    // not premultiplied, unlike the image version above.
    return initWithData(&bmp.alpha[0], kCCTexture2DPixelFormat_A8, bmp.width, bmp.height,
                        CCSizeMake((float)bmp.width, (float)bmp.height));
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize)
{
    // Without a box given, the text is drawn with both sides 0, centred and aligned to the top.
    return initWithString(text, fontName, fontSize, CCSizeMake(0, 0), kCCTextAlignmentCenter,
                          kCCVerticalTextAlignmentTop);
}

NS_CC_END
