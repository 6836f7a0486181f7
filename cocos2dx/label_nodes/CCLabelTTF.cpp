/*
 * Draws a string into a texture and shows it as a sprite, reusing one texture for labels that
 * would come out with the same pixels. Creation and the setters that affect the drawing store
 * their value and end in updateTexture, which builds a key from the label's state, looks it up in
 * a process-wide cache and draws only on a miss. The cache holds one reference to each texture and
 * the labels showing it hold their own, which is how a sweep tells used entries from idle ones.
 * Other kinds of label store textures in the same cache under string keys. Nothing here takes a
 * lock.
 */
#include "label_nodes/CCLabelTTF.h"
#include "textures/CCTexture2D.h"
#include "renderer/CCRendererUtils.h"
#include "platform/CCFileUtils.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>

NS_CC_BEGIN

// ---- textures shared by labels drawn alike ----
//
// Labels with the same text, font, size, box and alignments at the same content scale
// draw the same pixels: they share one texture, drawn once. An entry lives while a
// label shows it; the ones only the cache still holds go at the next sweep.

namespace {

// Holds what updateTexture passes to the drawing, plus the scale. A new label property that
// changes the pixels must be added here, to the comparison and to the hash, or labels that differ
// in it would show each other's texture. Shadow, stroke and fill colour are left out because they
// don't reach the drawing.
struct LabelTextureKey
{
    std::string text;
    std::string font;  // a font file as the search paths resolve it; a family by its name
    float size, width, height, scale;
    int hAlign, vAlign;

    bool operator==(const LabelTextureKey& o) const
    {
        // The numbers are compared first, so that most unequal keys are told apart without
        // comparing strings.
        return size == o.size && width == o.width && height == o.height && scale == o.scale && hAlign == o.hAlign &&
               vAlign == o.vAlign && text == o.text && font == o.font;
    }
};

struct LabelTextureKeyHash
{
    size_t operator()(const LabelTextureKey& k) const
    {
        size_t h = std::hash<std::string>()(k.text);
        h = h * 31 + std::hash<std::string>()(k.font);
        const float f[4] = {k.size, k.width, k.height, k.scale};
        for (int i = 0; i < 4; ++i)
        {
            unsigned int bits;
            // Copies the bits of the float, so that fractions count: converted to integers, sizes
            // 12.25 and 12.5 would hash alike.
            std::memcpy(&bits, &f[i], sizeof(bits));
            h = h * 31 + bits;
        }
        return (h * 31 + (size_t)k.hAlign) * 31 + (size_t)k.vAlign;
    }
};

struct LabelTexture
{
    CCTexture2D* texture;  // retained by the cache
    int width, height;     // in pixels; 0 for the blank texture
};

typedef std::unordered_map<LabelTextureKey, LabelTexture, LabelTextureKeyHash> LabelTextureMap;

const size_t kLabelTextureSweepFloor = 64;

struct LabelTextureCache
{
    LabelTextureMap entries;
    // The key is the font key, a NUL and the other kind's description of its drawing.
    std::unordered_map<std::string, CCTexture2D*> others;  // other label kinds', retained
    // The total number of entries, both maps together, at which the next insertion sweeps first.
    size_t sweepAt;
    LabelTextureCache() : sweepAt(kLabelTextureSweepFloor) {}
    size_t size() const { return entries.size() + others.size(); }
};

// The cache object is never deleted, so no static destructor releases textures while the process
// is shutting down.
LabelTextureCache& labelTextures()
{
    // kept for the process, as the engine's other caches
    static LabelTextureCache* cache = new LabelTextureCache();
    return *cache;
}

// Drops the entries whose texture only the cache still holds.
template <class Map, class TextureOf>
void sweepEntries(Map& map, TextureOf textureOf)
{
    for (typename Map::iterator it = map.begin(); it != map.end();)
    {
        CCTexture2D* texture = textureOf(it->second);
        // A count of one is the cache's own reference. A label showing the texture holds another
        // through its sprite, as does other code that retained it, and either keeps the entry.
        if (texture->retainCount() == 1)
        {
            texture->release();
            // erase returns the next entry, so the iterator is advanced in just one of the two
            // branches.
            it = map.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void sweepLabelTextures(LabelTextureCache& cache)
{
    sweepEntries(cache.entries, [](const LabelTexture& e) { return e.texture; });
    sweepEntries(cache.others, [](CCTexture2D* t) { return t; });
    // The next sweep waits until the cache has doubled, but never comes below the floor: 50
    // survivors give 100, 20 survivors give 64. A cache full of textures in use is therefore not
    // searched again on every insertion.
    cache.sweepAt = std::max(kLabelTextureSweepFloor, cache.size() * 2);
}

// The prefix keeps a file and a family of the same name apart. A file goes in by its resolved
// path, so a name that resolves elsewhere after the search paths change gets a new key and is
// drawn again. "Arial.TTF" counts as a file because the extension is compared in lower case;
// "Arial" is a family.
std::string labelFontKey(const char* fontName)
{
    // as the text engine tells a font file from a family name
    std::string name = fontName ? fontName : "";
    const size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // The cast matters for bytes above 127, which as negative char values are outside what tolower
    // accepts.
    for (size_t i = 0; i < ext.size(); ++i) ext[i] = (char)tolower((unsigned char)ext[i]);
    const bool file = name.find('/') != std::string::npos || ext == "ttf" || ext == "ttc" || ext == "otf";
    return file ? "file:" + CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str()) : "family:" + name;
}

}  // namespace

// Drops every shared label texture (the labels keep theirs); with the fonts purged.
void ccPurgeLabelTextures()
{
    // Each release gives back just the cache's reference, so textures on show live on. They are no
    // longer found here, though: the next label drawn alike gets a texture of its own.
    LabelTextureCache& cache = labelTextures();
    for (LabelTextureMap::iterator it = cache.entries.begin(); it != cache.entries.end(); ++it)
        it->second.texture->release();
    cache.entries.clear();
    for (std::unordered_map<std::string, CCTexture2D*>::iterator it = cache.others.begin(); it != cache.others.end(); ++it)
        it->second->release();
    cache.others.clear();
    cache.sweepAt = kLabelTextureSweepFloor;
}

CCTexture2D* ccSharedLabelTexture(const char* fontName, const std::string& drawing)
{
    const LabelTextureCache& cache = labelTextures();
    // The NUL marks where the font ends. Without it, font "a" with drawing "bc" and font "ab" with
    // drawing "c" would make one key.
    std::unordered_map<std::string, CCTexture2D*>::const_iterator found =
        cache.others.find(labelFontKey(fontName) + '\0' + drawing);
    // Returned without an extra reference. The caller must retain it or set it on a sprite before
    // anything else is added to the cache, since a sweep may free it.
    return found == cache.others.end() ? NULL : found->second;
}

void ccShareLabelTexture(const char* fontName, const std::string& drawing, CCTexture2D* texture)
{
    if (!texture) return;
    LabelTextureCache& cache = labelTextures();
    const std::string key = labelFontKey(fontName) + '\0' + drawing;
    // The first texture shared under a key stays; a later one is not retained and remains the
    // caller's alone.
    if (cache.others.count(key)) return;
    if (cache.size() >= cache.sweepAt) sweepLabelTextures(cache);
    texture->retain();
    cache.others.insert(std::make_pair(key, texture));
}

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
        // The macro also sets pRet to NULL, so the return below reports the failure.
        CC_SAFE_DELETE(pRet);
    }
    return pRet;
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize)
{
    // Centres the text, while the initWithString overload with the same three arguments aligns it
    // left. With no box the difference shows in text of several lines, where the shorter ones
    // move.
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
    // Frees the name of an earlier init, so that a label can be initialised again without leaking
    // it.
    CC_SAFE_DELETE(m_pFontName);
    // A NULL name becomes "Helvetica" here, while setFontName turns it into an empty name.
    m_pFontName = new std::string(fontName ? fontName : "Helvetica");
    m_fFontSize = fontSize;
    m_string.clear();
    // Always draw once, so an empty label has a (blank) texture too.
    m_string = string ? string : "";
    // Called directly because setString would skip an empty string as unchanged. Its result is not
    // passed on: a failed drawing does not make the init fail.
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
    // Comes before the string is set: on a new label the text is still empty, so setTextDefinition
    // only stores the values and the label is drawn once, below.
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
    // Without text there are no glyphs to redraw. The values are stored all the same, and the next
    // setString draws with them. The setters below follow the same rule.
    if (!m_string.empty()) updateTexture();
}

ccFontDefinition* CCLabelTTF::getTextDefinition()
{
    // Fills a member and returns its address: the result lasts as long as the label, is
    // overwritten by the next call, and changes nothing in the label until it is given to
    // setTextDefinition.
    ccFontDefinition& d = m_textDefinition;
    d.m_fontName = getFontName();
    // The fraction is dropped: a size of 12.5 is reported as 12, and passing the definition back
    // sets 12.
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

// The last argument is ignored, as in the next four methods: the values are stored and no redraw
// follows.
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
    // Skips the key building and lookup for text set again unchanged, as a caller that sets its
    // label every frame would do.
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
    // One buffer serves all labels: the text must be used or copied before the next call. Longer
    // descriptions are cut at 255 characters.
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
    // The comparison also protects the delete: a caller passing the label's own getFontName back
    // compares equal and leaves before that string is freed.
    if (!m_pFontName || m_pFontName->compare(fontName) != 0) {
        CC_SAFE_DELETE(m_pFontName);
        m_pFontName = new std::string(fontName);
        if (!m_string.empty()) this->updateTexture();
    }
}

bool CCLabelTTF::updateTexture()
{
    // Drawn in pixels (points times the content scale), shown at the size in points.
    const float scale = ccRendererContentScale();
    LabelTextureKey key;
    key.text = m_string;
    key.font = labelFontKey(getFontName());
    // At a content scale of 2, size 12 in a box 100 points wide is drawn at 24 pixels in a box of
    // 200.
    key.size = m_fFontSize * scale;
    key.width = m_tDimensions.width * scale;
    key.height = m_tDimensions.height * scale;
    // Needed although the sizes are already in pixels: size 20 at scale 2 and size 40 at scale 1
    // draw the same pixels, but their textures are created with different sizes in points.
    key.scale = scale;
    key.hAlign = (int)m_hAlignment;
    key.vAlign = (int)m_vAlignment;
    LabelTextureCache& cache = labelTextures();
    LabelTextureMap::const_iterator found = cache.entries.find(key);
    if (found != cache.entries.end())
    {
        showTexture(found->second.texture, found->second.width, found->second.height, scale);
        return true;
    }

    std::vector<unsigned char> coverage;
    int w = 0, h = 0;
    // Size and box are taken from the key, so that what is drawn is exactly what the key
    // describes.
    CCTextMeasure::renderString(m_string.c_str(), getFontName(), key.size, CCSizeMake(key.width, key.height),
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
        // A texture needs at least one pixel, so the blank one is 1 by 1. Setting w and h to zero
        // makes the sprite's rectangle, and the cached entry, empty.
        ok = tex->initWithData(blank, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSizeMake(0, 0));
        w = h = 0;
    }
    if (!ok) {
        tex->release();
        return false;
    }
    // Must come before the insertion. The new texture has a count of one until showTexture gives
    // it to the sprite, so a sweep in between would take it for idle and free it.
    if (cache.size() >= cache.sweepAt) sweepLabelTextures(cache);
    LabelTexture entry = {tex, w, h};
    cache.entries.insert(std::make_pair(key, entry));  // the cache keeps the new reference
    showTexture(tex, w, h, scale);
    return true;
}

void CCLabelTTF::showTexture(CCTexture2D* tex, int w, int h, float scale)
{
    // The texture goes first because the sprite works out its texture coordinates for the
    // rectangle from the size of its current texture.
    this->setTexture(tex);
    CCRect rect = CCRectZero;
    // Back from pixels to points: 200 pixels at scale 2 show as 100 points.
    rect.size = CCSizeMake((float)w / scale, (float)h / scale);
    this->setTextureRect(rect);
}

NS_CC_END
