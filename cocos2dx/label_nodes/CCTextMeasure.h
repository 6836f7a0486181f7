#ifndef __CC_TEXT_MEASURE_H__
#define __CC_TEXT_MEASURE_H__

#include "ccTypes.h"
#include "cocoa/CCGeometry.h"
#include <vector>

NS_CC_BEGIN

// Measuring and drawing text exactly as CCLabelTTF does, without creating a node.
// All sizes are in points (pixels at content scale 1).
//  - measureString: the size of the label's content for the given settings:
//      dimensions (0,0): one line per '\n', sized to the text;
//      width > 0: lines wrap to that width (Latin text between words, Chinese
//      between any two characters, but never before a closing mark or after an
//      opening one) and the width is the given one;
//      height > 0: fixed height, otherwise the height of the wrapped lines.
//  - lineHeight: the height of one line of that font and size.
//  - renderString: the label's coverage bitmap (rows top to bottom, one byte per
//    pixel, 255 = ink), laid out with the given alignments inside the measured box.
// Font names are family names resolved through fontconfig ("Helvetica", "Arial")
// or font files (".ttf", ".ttc", ".otf") found through CCFileUtils. Characters the
// font lacks (Chinese in a Latin font) are drawn with an installed CJK font.
// Opened fonts and drawn glyphs are cached; safe to call from any thread.
class CC_DLL CCTextMeasure
{
public:
    static CCSize measureString(const char* text, const char* fontName, float fontSize,
                                const CCSize& dimensions = CCSizeZero);
    static float lineHeight(const char* fontName, float fontSize);
    static bool renderString(const char* text, const char* fontName, float fontSize,
                             const CCSize& dimensions, CCTextAlignment hAlignment,
                             CCVerticalTextAlignment vAlignment,
                             std::vector<unsigned char>* coverage, int* width, int* height);
    // True when a line may not break between the two code points: a closing mark
    // never begins a line and an opening mark never ends one (the labels' rule).
    static bool lineBreakForbidden(unsigned int before, unsigned int after);
    // Forgets every opened font (they are opened again on demand).
    static void purgeCachedFonts();
};

NS_CC_END

#endif
