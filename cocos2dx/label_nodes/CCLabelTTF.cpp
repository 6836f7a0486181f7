#include "label_nodes/CCLabelTTF.h"
#include "textures/CCTexture2D.h"
#include "renderer/CCRendererUtils.h"
#include "platform/CCFileUtils.h"
#include <cstdio>

NS_CC_BEGIN

// ---- CCLabelTTF ----

CCLabelTTF::CCLabelTTF()
: m_tDimensions(CCSizeZero)
, m_hAlignment(kCCTextAlignmentCenter)
, m_vAlignment(kCCVerticalTextAlignmentTop)
, m_pFontName(NULL)
, m_fFontSize(0.0f)
, m_string("")
, m_shadowEnabled(false)
, m_shadowOffset(CCSizeZero)
, m_shadowOpacity(0)
, m_shadowBlur(0)
, m_strokeEnabled(false)
, m_strokeColor(ccBLACK)
, m_strokeSize(0)
, m_textFillColor(ccWHITE)
{
}

CCLabelTTF::~CCLabelTTF()
{
    CC_SAFE_DELETE(m_pFontName);
}

CCLabelTTF* CCLabelTTF::create()
{
    CCLabelTTF* pRet = new CCLabelTTF();
    if (pRet && pRet->init()) {
        pRet->autorelease();
    } else {
        CC_SAFE_DELETE(pRet);
    }
    return pRet;
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize)
{
    return CCLabelTTF::create(string, fontName, fontSize, CCSizeZero,
                              kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment)
{
    return CCLabelTTF::create(string, fontName, fontSize, dimensions, hAlignment,
                              kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment,
                               CCVerticalTextAlignment vAlignment)
{
    CCLabelTTF* pRet = new CCLabelTTF();
    if (pRet && pRet->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCLabelTTF::init()
{
    return this->initWithString("", "Helvetica", 12);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize)
{
    return this->initWithString(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft,
                                kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment)
{
    return this->initWithString(string, fontName, fontSize, dimensions, hAlignment,
                                kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment,
                                CCVerticalTextAlignment vAlignment)
{
    if (!CCSprite::init()) return false;
    m_tDimensions = CCSizeMake(dimensions.width, dimensions.height);
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    CC_SAFE_DELETE(m_pFontName);
    m_pFontName = new std::string(fontName ? fontName : "Helvetica");
    m_fFontSize = fontSize;
    m_string.clear();
    // Always draw once, so an empty label has a (blank) texture too.
    m_string = string ? string : "";
    updateTexture();
    return true;
}

CCLabelTTF* CCLabelTTF::createWithFontDefinition(const char* string, ccFontDefinition& textDefinition)
{
    CCLabelTTF* pRet = new CCLabelTTF();
    if (pRet && pRet->initWithStringAndTextDefinition(string, textDefinition)) {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCLabelTTF::initWithStringAndTextDefinition(const char* string, ccFontDefinition& textDefinition)
{
    if (!CCSprite::init()) return false;
    setTextDefinition(&textDefinition);
    m_string = string ? string : "";
    updateTexture();
    return true;
}

void CCLabelTTF::setTextDefinition(ccFontDefinition* theDefinition)
{
    if (!theDefinition) return;
    CC_SAFE_DELETE(m_pFontName);
    m_pFontName = new std::string(theDefinition->m_fontName);
    m_fFontSize = (float)theDefinition->m_fontSize;
    m_hAlignment = theDefinition->m_alignment;
    m_vAlignment = theDefinition->m_vertAlignment;
    m_tDimensions = theDefinition->m_dimensions;
    m_shadowEnabled = theDefinition->m_shadow.m_shadowEnabled;
    m_shadowOffset = theDefinition->m_shadow.m_shadowOffset;
    m_shadowBlur = theDefinition->m_shadow.m_shadowBlur;
    m_shadowOpacity = theDefinition->m_shadow.m_shadowOpacity;
    m_strokeEnabled = theDefinition->m_stroke.m_strokeEnabled;
    m_strokeColor = theDefinition->m_stroke.m_strokeColor;
    m_strokeSize = theDefinition->m_stroke.m_strokeSize;
    m_textFillColor = theDefinition->m_fontFillColor;
    if (!m_string.empty()) updateTexture();
}

ccFontDefinition* CCLabelTTF::getTextDefinition()
{
    ccFontDefinition& d = m_textDefinition;
    d.m_fontName = getFontName();
    d.m_fontSize = (int)m_fFontSize;
    d.m_alignment = m_hAlignment;
    d.m_vertAlignment = m_vAlignment;
    d.m_dimensions = m_tDimensions;
    d.m_fontFillColor = m_textFillColor;
    d.m_shadow.m_shadowEnabled = m_shadowEnabled;
    d.m_shadow.m_shadowOffset = m_shadowOffset;
    d.m_shadow.m_shadowBlur = m_shadowBlur;
    d.m_shadow.m_shadowOpacity = m_shadowOpacity;
    d.m_stroke.m_strokeEnabled = m_strokeEnabled;
    d.m_stroke.m_strokeColor = m_strokeColor;
    d.m_stroke.m_strokeSize = m_strokeSize;
    return &m_textDefinition;
}

void CCLabelTTF::enableShadow(const CCSize& shadowOffset, float shadowOpacity, float shadowBlur, bool)
{
    m_shadowEnabled = true;
    m_shadowOffset = shadowOffset;
    m_shadowOpacity = shadowOpacity;
    m_shadowBlur = shadowBlur;
}

void CCLabelTTF::disableShadow(bool)
{
    m_shadowEnabled = false;
}

void CCLabelTTF::enableStroke(const ccColor3B& strokeColor, float strokeSize, bool)
{
    m_strokeEnabled = true;
    m_strokeColor = strokeColor;
    m_strokeSize = strokeSize;
}

void CCLabelTTF::disableStroke(bool)
{
    m_strokeEnabled = false;
}

void CCLabelTTF::setFontFillColor(const ccColor3B& tintColor, bool)
{
    m_textFillColor = tintColor;
}

CCSize CCLabelTTF::measureString(const char* text, const char* fontName, float fontSize,
                                 const CCSize& dimensions)
{
    return CCTextMeasure::measureString(text, fontName, fontSize, dimensions);
}

void CCLabelTTF::setString(const char* string)
{
    if (!string) string = "";
    if (m_string.compare(string) != 0) {
        m_string = string;
        this->updateTexture();
    }
}

const char* CCLabelTTF::getString(void)
{
    return m_string.c_str();
}

const char* CCLabelTTF::description()
{
    static char buf[256];
    snprintf(buf, sizeof(buf), "<CCLabelTTF | FontName = %s, FontSize = %.1f>",
             m_pFontName ? m_pFontName->c_str() : "", m_fFontSize);
    return buf;
}

CCTextAlignment CCLabelTTF::getHorizontalAlignment() { return m_hAlignment; }

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment)
{
    if (alignment != m_hAlignment) {
        m_hAlignment = alignment;
        if (!m_string.empty()) this->updateTexture();
    }
}

CCVerticalTextAlignment CCLabelTTF::getVerticalAlignment() { return m_vAlignment; }

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment verticalAlignment)
{
    if (verticalAlignment != m_vAlignment) {
        m_vAlignment = verticalAlignment;
        if (!m_string.empty()) this->updateTexture();
    }
}

CCSize CCLabelTTF::getDimensions() { return m_tDimensions; }

void CCLabelTTF::setDimensions(const CCSize& dim)
{
    if (dim.width != m_tDimensions.width || dim.height != m_tDimensions.height) {
        m_tDimensions = dim;
        if (!m_string.empty()) this->updateTexture();
    }
}

float CCLabelTTF::getFontSize() { return m_fFontSize; }

void CCLabelTTF::setFontSize(float fontSize)
{
    if (m_fFontSize != fontSize) {
        m_fFontSize = fontSize;
        if (!m_string.empty()) this->updateTexture();
    }
}

const char* CCLabelTTF::getFontName() { return m_pFontName ? m_pFontName->c_str() : ""; }

void CCLabelTTF::setFontName(const char* fontName)
{
    if (!fontName) fontName = "";
    if (!m_pFontName || m_pFontName->compare(fontName) != 0) {
        CC_SAFE_DELETE(m_pFontName);
        m_pFontName = new std::string(fontName);
        if (!m_string.empty()) this->updateTexture();
    }
}

bool CCLabelTTF::updateTexture()
{
    std::vector<unsigned char> coverage;
    int w = 0, h = 0;
    // Drawn in pixels (points times the content scale), shown at the size in points.
    const float scale = ccRendererContentScale();
    CCTextMeasure::renderString(m_string.c_str(), getFontName(), m_fFontSize * scale,
                                CCSizeMake(m_tDimensions.width * scale, m_tDimensions.height * scale),
                                m_hAlignment, m_vAlignment, &coverage, &w, &h);
    CCTexture2D* tex = new CCTexture2D();
    bool ok;
    if (w > 0 && h > 0 && !coverage.empty()) {
        // Coverage as alpha of white glyphs (straight alpha): the sprite colour tints them.
        ok = tex->initWithData(&coverage[0], kCCTexture2DPixelFormat_A8, (unsigned int)w, (unsigned int)h,
                               CCSizeMake((float)w / scale, (float)h / scale));
    } else {
        // Nothing to draw: a blank texture and an empty rectangle.
        static const unsigned char blank[4] = {0, 0, 0, 0};
        ok = tex->initWithData(blank, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSizeMake(0, 0));
        w = h = 0;
    }
    if (!ok) {
        tex->release();
        return false;
    }
    this->setTexture(tex);
    tex->release();
    CCRect rect = CCRectZero;
    rect.size = CCSizeMake((float)w / scale, (float)h / scale);
    this->setTextureRect(rect);
    return true;
}

NS_CC_END
