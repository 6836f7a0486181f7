#include "label_nodes/CCLabelTTF.h"
#include "textures/CCTexture2D.h"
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
    CCTextMeasure::renderString(m_string.c_str(), getFontName(), m_fFontSize, m_tDimensions,
                                m_hAlignment, m_vAlignment, &coverage, &w, &h);
    CCTexture2D* tex = new CCTexture2D();
    bool ok;
    if (w > 0 && h > 0 && !coverage.empty()) {
        // Coverage as alpha of white glyphs (straight alpha): the sprite colour tints them.
        ok = tex->initWithData(&coverage[0], kCCTexture2DPixelFormat_A8, (unsigned int)w, (unsigned int)h,
                               CCSizeMake((float)w, (float)h));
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
    rect.size = CCSizeMake((float)w, (float)h);
    this->setTextureRect(rect);
    return true;
}

NS_CC_END
