#ifndef __CCLABELTTF_H__
#define __CCLABELTTF_H__

#include "sprite_nodes/CCSprite.h"
#include "CCProtocols.h"
#include "ccTypes.h"
#include "label_nodes/CCTextMeasure.h"
#include <string>

NS_CC_BEGIN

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

    // Shadow, stroke and fill colour are kept as the desktop engine keeps them:
    // they are reported back but do not change the drawing.
    static CCLabelTTF* createWithFontDefinition(const char* string, ccFontDefinition& textDefinition);
    bool initWithStringAndTextDefinition(const char* string, ccFontDefinition& textDefinition);
    void setTextDefinition(ccFontDefinition* theDefinition);
    ccFontDefinition* getTextDefinition();
    void enableShadow(const CCSize& shadowOffset, float shadowOpacity, float shadowBlur,
                      bool mustUpdateTexture = true);
    void disableShadow(bool mustUpdateTexture = true);
    void enableStroke(const ccColor3B& strokeColor, float strokeSize, bool mustUpdateTexture = true);
    void disableStroke(bool mustUpdateTexture = true);
    void setFontFillColor(const ccColor3B& tintColor, bool mustUpdateTexture = true);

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
    void showTexture(CCTexture2D* tex, int w, int h, float scale);

    CCSize m_tDimensions;
    CCTextAlignment m_hAlignment;
    CCVerticalTextAlignment m_vAlignment;
    std::string* m_pFontName;
    float m_fFontSize;
    std::string m_string;

    bool m_shadowEnabled;
    CCSize m_shadowOffset;
    float m_shadowOpacity;
    float m_shadowBlur;
    bool m_strokeEnabled;
    ccColor3B m_strokeColor;
    float m_strokeSize;
    ccColor3B m_textFillColor;
    ccFontDefinition m_textDefinition;
};

// Textures that other kinds of label, drawn alike, share through the labels' cache: under
// the font as labels name it and a key of the kind's own drawing (everything else that
// makes its pixels). NULL when none is kept; a texture kept is retained by the cache and
// goes when no label shows it any more.
CC_DLL CCTexture2D* ccSharedLabelTexture(const char* fontName, const std::string& drawing);
CC_DLL void ccShareLabelTexture(const char* fontName, const std::string& drawing, CCTexture2D* texture);
// Drops every shared label texture (the labels keep theirs).
CC_DLL void ccPurgeLabelTextures();

NS_CC_END

#endif
