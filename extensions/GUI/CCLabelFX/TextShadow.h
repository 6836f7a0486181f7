// A texture holding a string drawn in a fill colour over a blurred, offset
// shadow. Sizes, offsets, blurs and font sizes are in pixels; colours are four
// floats (red, green, blue, alpha) in 0..1.
#ifndef __TEXT_SHADOW_H__
#define __TEXT_SHADOW_H__

#include <string>

#include "textures/CCTexture2D.h"

NS_CC_BEGIN

class CC_DLL TextShadow : public CCTexture2D
{
public:
    // Fixed size: the text is drawn into `dimensions` with the given alignment
    // (word wrap). Autoreleased; NULL when nothing could be drawn.
    static TextShadow* createWithString(const char* text, CCSize dimensions, CCTextAlignment alignment,
                                        const char* fontName, float fontSize, CCSize shadowOffset,
                                        float shadowBlur, float* shadowColor, float* fillColor);
    // Measured: sized to the text plus the room its shadow takes, centred.
    static TextShadow* createWithString(const char* text, const char* fontName, float fontSize,
                                        CCSize shadowOffset, float shadowBlur, float* shadowColor,
                                        float* fillColor);

    bool initWithString(const char* text, CCSize dimensions, CCTextAlignment alignment, const char* fontName,
                        float fontSize, CCSize shadowOffset, float shadowBlur, float* shadowColor,
                        float* fillColor);
    bool initWithString(const char* text, const char* fontName, float fontSize, CCSize shadowOffset,
                        float shadowBlur, float* shadowColor, float* fillColor);

    // The bitmap size of a measured render; records the blur margin in addedPixels.
    static CCSize transformDimensions(CCSize textSize, CCSize shadowOffset, float shadowBlur);
    // Room a blur takes around the text: 13 ln(blur) + 0.14 blur from blur 1 on, else 0.
    static float marginForBlur(float shadowBlur);
    // The margin of the most recent measured render (0 before the first).
    static float addedPixels();

    // The requested name when it is an installed family or font name.
    static bool _isValidFontName(const char* name);
    // Widest line and summed line heights, lines split at "\n"; a constraint side
    // of 0 or less is unbounded.
    static CCSize _calculateStringSize(const char* text, const std::string& font, float fontSize,
                                       CCSize constrainSize);
    // The font a render draws with: the name when the machine has that font or
    // knows the name, else "MarkerFelt-Wide" when present, else the system font.
    // Empty when the machine has no font at all.
    static std::string resolveFont(const char* fontName);
};

NS_CC_END

#endif
