#ifndef __CCLABELTTF_H__
#define __CCLABELTTF_H__

#include "sprite_nodes/CCSprite.h"
#include "CCProtocols.h"
#include "ccTypes.h"
#include <string>
#include <vector>

NS_CC_BEGIN

// Measuring and drawing text exactly as CCLabelTTF does, without creating a node.
// All sizes are in points (pixels at content scale 1).
//  - measureString: the size of the label's content for the given settings:
//      dimensions (0,0): one line per '\n', sized to the text;
//      width > 0: lines wrap to that width (Latin text between words, Chinese
//      between any two characters) and the width is the given one;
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
    // Forgets every opened font (they are opened again on demand).
    static void purgeCachedFonts();
};

// A sprite whose texture is the rendered text (white glyphs, tinted by the sprite colour).
class CC_DLL CCLabelTTF : public CCSprite, public CCLabelProtocol
{
public:
    CCLabelTTF();
    virtual ~CCLabelTTF();
    const char* description();

    static CCLabelTTF* create();
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment,
                              CCVerticalTextAlignment vAlignment);

    virtual bool init();
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize,
                        const CCSize& dimensions, CCTextAlignment hAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize,
                        const CCSize& dimensions, CCTextAlignment hAlignment,
                        CCVerticalTextAlignment vAlignment);

    // Same as CCTextMeasure::measureString.
    static CCSize measureString(const char* text, const char* fontName, float fontSize,
                                const CCSize& dimensions = CCSizeZero);

    virtual void setString(const char* label);
    virtual const char* getString(void);

    CCTextAlignment getHorizontalAlignment();
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment();
    void setVerticalAlignment(CCVerticalTextAlignment verticalAlignment);
    CCSize getDimensions();
    void setDimensions(const CCSize& dim);
    float getFontSize();
    void setFontSize(float fontSize);
    const char* getFontName();
    void setFontName(const char* fontName);

protected:
    bool updateTexture();

    CCSize m_tDimensions;
    CCTextAlignment m_hAlignment;
    CCVerticalTextAlignment m_vAlignment;
    std::string* m_pFontName;
    float m_fFontSize;
    std::string m_string;
};

NS_CC_END

#endif
