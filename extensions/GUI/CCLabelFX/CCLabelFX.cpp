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
    m_fillColor = color;
}

void CCLabelFX::setShadowColor(ccColor3B color)
{
    m_shadowColor = color;
    setString(getString());
}

void CCLabelFX::setShadowBlur(float blur)
{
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
    TextShadow* texture;
    if (m_tDimensions.width == 0 && m_tDimensions.height == 0) {
        texture = TextShadow::createWithString(m_string.c_str(), getFontName(), fontSize, m_shadowOffset,
                                               m_shadowBlur, shadow, fill);
    } else {
        CCSize dimensions = CCSizeMake(m_tDimensions.width * scale, m_tDimensions.height * scale);
        texture = TextShadow::createWithString(m_string.c_str(), dimensions, m_hAlignment, getFontName(), fontSize,
                                               m_shadowOffset, m_shadowBlur, shadow, fill);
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

NS_CC_END
