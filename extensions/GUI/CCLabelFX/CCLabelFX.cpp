/*
 * Draws a label's text with its shadow and fill colour into a single texture and shows that as the
 * sprite's image. Changing the text, the colour or a shadow setting goes through setString to
 * renderWithEffects. That builds a key from all that shapes the pixels, asks for a shared texture
 * under it, and calls renderTexture only when there is none. Shadow offset and blur are held in
 * pixels, already multiplied by the content scale factor.
 */
#include "CCLabelFX.h"

#include "CCDirector.h"
#include "TextShadow.h"

NS_CC_BEGIN

CCLabelFX::CCLabelFX()
: m_shadowOffset(CCSizeZero)
, m_shadowBlur(0.0f)
, m_shadowColor(ccWHITE)
, m_fillColor(ccWHITE)
{
}

CCLabelFX::~CCLabelFX()
{
}

CCLabelFX* CCLabelFX::create()
{
    CCLabelFX* label = new CCLabelFX();
    if (label->init()) {
        // Sets the label's own text again, since it is setString that draws with the effects.
        label->setString(label->getString());
        label->autorelease();
        return label;
    }
    delete label;
    return NULL;
}

CCLabelFX* CCLabelFX::create(const char* string, const char* fontName, float fontSize)
{
    CCLabelFX* label = new CCLabelFX();
    if (label->initWithString(string, fontName, fontSize)) {
        label->setString(string);
        label->autorelease();
        return label;
    }
    delete label;
    return NULL;
}

void CCLabelFX::setString(const char* string)
{
    m_string = string ? string : "";
    renderWithEffects();
}

void CCLabelFX::setFillColor(ccColor3B color)
{
    // Only stored, unlike the shadow setters: the colour shows from the next render on.
    m_fillColor = color;
}

void CCLabelFX::setShadowColor(ccColor3B color)
{
    m_shadowColor = color;
    setString(getString());
}

void CCLabelFX::setShadowBlur(float blur)
{
    // Points become pixels: a blur of 2 at scale factor 2 is kept as 4. Negative values become 0.
    float pixels = blur * CCDirector::sharedDirector()->getContentScaleFactor();
    m_shadowBlur = pixels > 0.0f ? pixels : 0.0f;
    setString(getString());
}

void CCLabelFX::setShadowOffset(CCSize offset)
{
    float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    m_shadowOffset = CCSizeMake(offset.width * scale, offset.height * scale);
    setString(getString());
}

void CCLabelFX::setColor(ccColor3B color)
{
    CCSprite::setColor(color);
    m_fillColor = color;
    setString(getString());
}

void CCLabelFX::renderWithEffects()
{
    float shadow[4] = {m_shadowColor.r / 255.0f, m_shadowColor.g / 255.0f, m_shadowColor.b / 255.0f, 1.0f};
    float fill[4] = {m_fillColor.r / 255.0f, m_fillColor.g / 255.0f, m_fillColor.b / 255.0f, 1.0f};
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    const float fontSize = m_fFontSize * scale;
    // Labels drawn alike share one texture: the text and everything else that makes its pixels.
    std::string drawing = m_string;
    // Whatever affects the drawing must be in one of these two arrays; a value left out would let
    // labels that look different share one picture.
    const float numbers[] = {fontSize, m_tDimensions.width, m_tDimensions.height, scale, m_shadowOffset.width,
                             m_shadowOffset.height, m_shadowBlur};
    const unsigned char colours[] = {m_shadowColor.r, m_shadowColor.g, m_shadowColor.b,
                                     m_fillColor.r, m_fillColor.g, m_fillColor.b, (unsigned char)m_hAlignment};
    // The text comes from a C string and holds no zero byte, so this one marks its end and keeps
    // it apart from the raw bytes that follow.
    drawing.push_back('\0');
    drawing.append(reinterpret_cast<const char*>(numbers), sizeof(numbers));
    drawing.append(reinterpret_cast<const char*>(colours), sizeof(colours));
    CCTexture2D* texture = ccSharedLabelTexture(getFontName(), drawing);
    if (!texture) {
        texture = renderTexture(shadow, fill, scale, fontSize);
        ccShareLabelTexture(getFontName(), drawing, texture);
    }
    if (texture) {
        setTexture(texture);
        CCRect rect = CCRectZero;
        rect.size = texture->getContentSize();
        setTextureRect(rect);
    } else {
        // Nothing drawable (an empty text without shadow room): show nothing rather
        // than the previous text's rectangle without a texture.
        setTexture(NULL);
        setTextureRect(CCRectZero);
    }
}

CCTexture2D* CCLabelFX::renderTexture(float* shadow, float* fill, float scale, float fontSize)
{
    TextShadow* texture;
    // Both dimensions at zero mean the text sets its own size. Otherwise the box is scaled to
    // pixels like the font: 100 by 0 at scale 2 becomes 200 by 0.
    if (m_tDimensions.width == 0 && m_tDimensions.height == 0) {
        texture = TextShadow::createWithString(m_string.c_str(), getFontName(), fontSize, m_shadowOffset,
                                               m_shadowBlur, shadow, fill);
    } else {
        CCSize dimensions = CCSizeMake(m_tDimensions.width * scale, m_tDimensions.height * scale);
        texture = TextShadow::createWithString(m_string.c_str(), dimensions, m_hAlignment, getFontName(), fontSize,
                                               m_shadowOffset, m_shadowBlur, shadow, fill);
    }
    return texture;
}

NS_CC_END
