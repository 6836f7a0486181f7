// A TTF label drawn with a fill colour over a blurred, offset shadow, all in one
// texture. Offsets, blur and font size are given in points and drawn in pixels.
#ifndef __CCLABELFX_H__
#define __CCLABELFX_H__

#include "label_nodes/CCLabelTTF.h"

NS_CC_BEGIN

class CC_DLL CCLabelFX : public CCLabelTTF
{
public:
    CCLabelFX();
    virtual ~CCLabelFX();

    static CCLabelFX* create();
    static CCLabelFX* create(const char* string, const char* fontName, float fontSize);

    // Stores the text and renders it with its effects, also when unchanged.
    virtual void setString(const char* string);

    // Takes effect at the next rendering.
    void setFillColor(ccColor3B color);
    void setShadowColor(ccColor3B color);
    void setShadowBlur(float blur);
    void setShadowOffset(CCSize offset);

    // Tints the sprite and makes the colour the fill colour. An overload beside the
    // sprite's setColor: a colour reaching the node as an RGBA protocol only tints.
    virtual void setColor(ccColor3B color);

    const ccColor3B& getFillColor() const { return m_fillColor; }
    const ccColor3B& getShadowColor() const { return m_shadowColor; }
    float getShadowBlur() const { return m_shadowBlur; }      // pixels
    CCSize getShadowOffset() const { return m_shadowOffset; } // pixels

protected:
    void renderWithEffects();
    // A new texture of the text with its effects (autoreleased), or NULL.
    CCTexture2D* renderTexture(float* shadow, float* fill, float scale, float fontSize);

    CCSize m_shadowOffset;
    float m_shadowBlur;
    ccColor3B m_shadowColor;
    ccColor3B m_fillColor;
};

NS_CC_END

#endif
