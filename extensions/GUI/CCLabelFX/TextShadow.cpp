/*
 * Draws a string into an RGBA texture, with the glyphs in a fill colour over a blurred, shifted
 * copy of themselves. The measured path resolves the font, adds up the size of the lines, makes
 * room for offset and blur, and hands that size to the fixed-size path, which does the drawing.
 * There one coverage bitmap is placed twice, as glyphs and as shadow, the shadow is blurred, and
 * both are blended pixel by pixel into the bytes of the texture. Font lookups are cached for the
 * life of the process, so both paths settle on the same font.
 */
#include "TextShadow.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "CCDirector.h"
#include "label_nodes/CCTextMeasure.h"
#include "platform/CCFileUtils.h"

NS_CC_BEGIN

namespace {

// Written only by transformDimensions. The fixed-size render works out its own margin and does not
// read this value, so measuring one label cannot shift the drawing of another.
float s_addedPixels = 0.0f;

const char* const kFallbackFontName = "MarkerFelt-Wide";
const char* const kSystemFontName = "sans-serif";

// Copies the highest set bit into all lower ones, then adds 1. Taking 1 off first keeps exact
// powers unchanged: 64 becomes 63 and returns to 64, while 65 becomes 64, then 127, then 128.
// Above 2^31 the last addition wraps to 0, which initWithString turns down.
unsigned int nextPowerOfTwo(unsigned int x)
{
    if (x == 0) return 0;
    --x;
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return x + 1;
}

// Only the part after the last dot counts, in any case: "Foo.TTF" is a font file name, "Foo.Bold"
// is not.
bool hasFontExtension(const std::string& name)
{
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    // The cast keeps bytes above 127 from reaching tolower as negative values, for which its
    // behaviour is undefined.
    for (size_t i = 0; i < ext.size(); ++i) ext[i] = (char)tolower((unsigned char)ext[i]);
    return ext == "ttf" || ext == "ttc" || ext == "otf";
}

// Whether fontconfig lists a font whose `object` (family, full name, PostScript name) is exactly
// `name` (fontconfig itself matches names without regard to case).
bool fontconfigHas(const char* object, const std::string& name)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8*>(name.c_str()));
    // The argument list is variadic and ends at a null pointer; a plain 0 would be passed as an
    // int.
    FcObjectSet* objects = FcObjectSetBuild(object, (char*)0);
    FcFontSet* set = objects ? FcFontList(NULL, pattern, objects) : NULL;
    bool found = false;
    for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcChar8* value = NULL;
        // One font can carry several values for the same object, such as names in different
        // languages, so each is compared until fontconfig reports no further match.
        for (int k = 0; !found && FcPatternGetString(set->fonts[i], object, k, &value) == FcResultMatch; ++k)
            found = value && name == reinterpret_cast<const char*>(value);
    }
    // The strings compared above belong to the set, so it may only be destroyed once the loop is
    // done.
    if (set) FcFontSetDestroy(set);
    if (objects) FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// Misses are stored as well as hits, so an unknown name costs one search. The key is the name
// alone, so each lookup function needs a map of its own.
bool cachedLookup(std::map<std::string, bool>& cache, const std::string& name, bool (*lookup)(const std::string&))
{
    std::map<std::string, bool>::iterator it = cache.find(name);
    if (it != cache.end()) return it->second;
    bool found = lookup(name);
    cache[name] = found;
    return found;
}

// A font by exact name: a font file the search paths find, or a face's full or PostScript name.
bool lookupFontByName(const std::string& name)
{
    if (name.empty()) return false;
    // A name with a font extension is settled by the file search alone; fontconfig is not asked
    // about it.
    if (hasFontExtension(name)) {
        std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
        return CCFileUtils::sharedFileUtils()->isFileExist(full);
    }
    return fontconfigHas(FC_FULLNAME, name) || fontconfigHas(FC_POSTSCRIPT_NAME, name);
}

// Differs from lookupFontByName in accepting a family name and in not searching for font files.
bool lookupInstalledName(const std::string& name)
{
    if (name.empty()) return false;
    return fontconfigHas(FC_FAMILY, name) || fontconfigHas(FC_FULLNAME, name) ||
           fontconfigHas(FC_POSTSCRIPT_NAME, name);
}

// The argument is there only to fit the signature cachedLookup expects. An empty pattern matches
// every installed font, so one entry in the list is enough.
bool lookupAnyFont(const std::string&)
{
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, (char*)0);
    FcFontSet* set = (pattern && objects) ? FcFontList(NULL, pattern, objects) : NULL;
    bool found = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return found;
}

// Kept apart from nameCache because the same name can get different answers: a family name may be
// unknown here and known there.
std::map<std::string, bool>& fontCache()
{
    static std::map<std::string, bool> cache;
    return cache;
}

std::map<std::string, bool>& nameCache()
{
    static std::map<std::string, bool> cache;
    return cache;
}

bool fontWithName(const std::string& name)
{
    return cachedLookup(fontCache(), name, &lookupFontByName);
}

// Separable Gaussian blur of a W x H alpha plane (0..1), sigma = blur / 2. Only the
// columns [x0, x1) and rows [y0, y1) may be other than 0: the blur is worked out within
// them and the kernel's reach around them (elsewhere it stays 0), each sum over its taps
// in the same order as over the whole plane.
void blurPlane(std::vector<float>& plane, int w, int h, float blur, int x0, int y0, int x1, int y1)
{
    // Written as a negated test so that a NaN blur is turned away too.
    if (!(blur > 0.0f) || w <= 0 || h <= 0) return;
    x0 = std::max(x0, 0); y0 = std::max(y0, 0);
    x1 = std::min(x1, w); y1 = std::min(y1, h);
    if (x0 >= x1 || y0 >= y1) return;
    const float sigma = blur * 0.5f;
    // Three sigmas hold nearly all the weight of the curve. A blur of 4 gives sigma 2, radius 6
    // and a kernel of 13 taps.
    const int radius = std::max(1, (int)std::ceil(sigma * 3.0f));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = std::exp(-(float)(i * i) / (2.0f * sigma * sigma));
        sum += kernel[i + radius];
    }
    // Scaled to a sum of 1, so areas larger than the kernel keep their full coverage in the
    // middle.
    for (size_t i = 0; i < kernel.size(); ++i) kernel[i] /= sum;

    const int bx0 = std::max(0, x0 - radius), bx1 = std::min(w, x1 + radius);
    const int by0 = std::max(0, y0 - radius), by1 = std::min(h, y1 + radius);
    // rows outside [y0, y1) blur across to 0
    std::vector<float> tmp((size_t)w * h, 0.0f);
    for (int y = y0; y < y1; ++y) {
        const float* in = &plane[(size_t)y * w];
        for (int x = bx0; x < bx1; ++x) {
            // The tap range is cut so that x + k stays within [x0, x1), which also keeps the read
            // inside the row. The weights are not rescaled for the missing taps, as these stand
            // for zeros.
            const int k0 = std::max(-radius, x0 - x), k1 = std::min(radius, x1 - 1 - x);
            float acc = 0.0f;
            for (int k = k0; k <= k1; ++k) acc += in[x + k] * kernel[k + radius];
            tmp[(size_t)y * w + x] = acc;
        }
    }
    // The second pass reads tmp and writes plane, so no sum picks up a value that is already
    // blurred. Its area contains the whole source rectangle, so every original value is
    // overwritten.
    for (int y = by0; y < by1; ++y) {
        const int k0 = std::max(-radius, y0 - y), k1 = std::min(radius, y1 - 1 - y);
        float* out = &plane[(size_t)y * w];
        for (int x = bx0; x < bx1; ++x) {
            float acc = 0.0f;
            for (int k = k0; k <= k1; ++k) acc += tmp[(size_t)(y + k) * w + x] * kernel[k + radius];
            out[x] = acc;
        }
    }
}

// Clamps before the conversion, since blending can land slightly outside 0..1. Values between are
// rounded: 0.5 gives 127.5 and so 128.
unsigned char toByte(float v)
{
    if (v <= 0.0f) return 0;
    if (v >= 1.0f) return 255;
    return (unsigned char)std::lround(v * 255.0f);
}

} // namespace

TextShadow* TextShadow::createWithString(const char* text, CCSize dimensions, CCTextAlignment alignment,
                                         const char* fontName, float fontSize, CCSize shadowOffset,
                                         float shadowBlur, float* shadowColor, float* fillColor)
{
    TextShadow* texture = new TextShadow();
    if (texture->initWithString(text, dimensions, alignment, fontName, fontSize, shadowOffset, shadowBlur,
                                shadowColor, fillColor)) {
        // The reference from new passes to the autorelease pool, so a caller that wants to keep
        // the texture must retain it.
        texture->autorelease();
        return texture;
    }
    delete texture;
    return NULL;
}

TextShadow* TextShadow::createWithString(const char* text, const char* fontName, float fontSize,
                                         CCSize shadowOffset, float shadowBlur, float* shadowColor,
                                         float* fillColor)
{
    TextShadow* texture = new TextShadow();
    if (texture->initWithString(text, fontName, fontSize, shadowOffset, shadowBlur, shadowColor, fillColor)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return NULL;
}

float TextShadow::marginForBlur(float shadowBlur)
{
    // The logarithm is negative below 1, so small blurs take no room instead of shrinking the
    // bitmap. A blur of 4 gives 18.02 + 0.56, about 18.58 pixels.
    if (shadowBlur >= 1.0f) return (float)(13.0 * std::log((double)shadowBlur) + 0.14 * (double)shadowBlur);
    return 0.0f;
}

float TextShadow::addedPixels()
{
    return s_addedPixels;
}

// Offsets count by their size, whichever way the shadow falls. Text of 100 x 20 with offset (4,
// -2) and blur 4 needs about 122.58 x 40.58 pixels.
CCSize TextShadow::transformDimensions(CCSize textSize, CCSize shadowOffset, float shadowBlur)
{
    s_addedPixels = marginForBlur(shadowBlur);
    return CCSizeMake(textSize.width + std::fabs(shadowOffset.width) + s_addedPixels,
                      textSize.height + std::fabs(shadowOffset.height) + s_addedPixels);
}

bool TextShadow::_isValidFontName(const char* name)
{
    return name && cachedLookup(nameCache(), name, &lookupInstalledName);
}

CCSize TextShadow::_calculateStringSize(const char* text, const std::string& font, float fontSize,
                                        CCSize constrainSize)
{
    CCSize constraint = CCSizeMake(constrainSize.width > 0 ? constrainSize.width : 0.0f,
                                   constrainSize.height > 0 ? constrainSize.height : 0.0f);
    CCSize result = CCSizeZero;
    std::string all = text ? text : "";
    size_t start = 0;
    for (;;) {
        size_t end = all.find('\n', start);
        std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only the width limit is passed on, so a long line can wrap and report the height of
        // several rows.
        CCSize size = CCTextMeasure::measureString(line.c_str(), font.c_str(), fontSize, CCSizeMake(constraint.width, 0));
        // An empty line still takes one line height, so "a\n" counts as two lines and empty text
        // as one.
        if (line.empty()) size.height = CCTextMeasure::lineHeight(font.c_str(), fontSize);
        // The height limit caps each line by itself, not the sum.
        if (constraint.height > 0 && size.height > constraint.height) size.height = constraint.height;
        result.width = std::max(result.width, size.width);
        result.height += size.height;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

std::string TextShadow::resolveFont(const char* fontName)
{
    std::string name = fontName ? fontName : "";
    if (fontWithName(name)) return name;
    // the name of a family (not of one face) is tried once more under that name
    if (_isValidFontName(name.c_str())) return name;
    if (fontWithName(kFallbackFontName)) return kFallbackFontName;
    static std::map<std::string, bool> any;
    // The question has no name in it, so one fixed key holds the answer.
    if (cachedLookup(any, "", &lookupAnyFont)) return kSystemFontName;
    return std::string();
}

bool TextShadow::initWithString(const char* text, const char* fontName, float fontSize, CCSize shadowOffset,
                                float shadowBlur, float* shadowColor, float* fillColor)
{
    std::string font = resolveFont(fontName);
    if (font.empty()) return false;
    // Measured line by line whichever font is taken, so every line of the text gets room.
    CCSize textSize = _calculateStringSize(text, font, fontSize, CCSizeZero);
    CCSize bitmapSize = transformDimensions(textSize, shadowOffset, shadowBlur);
    // Passes the requested name, not the resolved one. The fixed-size version resolves it again
    // and gets the same font from the caches.
    return initWithString(text, bitmapSize, kCCTextAlignmentCenter, fontName, fontSize, shadowOffset, shadowBlur,
                          shadowColor, fillColor);
}

bool TextShadow::initWithString(const char* text, CCSize dimensions, CCTextAlignment alignment, const char* fontName,
                                float fontSize, CCSize shadowOffset, float shadowBlur, float* shadowColor,
                                float* fillColor)
{
    // The size is cut to whole pixels and then raised to a power of two: 122.58 x 40.58 becomes
    // 128 x 64. A side below one pixel ends up as 0 and fails here.
    const int width = (int)nextPowerOfTwo(dimensions.width > 0 ? (unsigned int)dimensions.width : 0u);
    const int height = (int)nextPowerOfTwo(dimensions.height > 0 ? (unsigned int)dimensions.height : 0u);
    if (width <= 0 || height <= 0) return false;

    const std::string font = resolveFont(fontName);
    // Each render leaves the room of its own blur.
    const float margin = marginForBlur(shadowBlur);

    // Glyph coverage at its place: the rectangle starts at (-ox / 2, (|oy| + oy + margin) / 2)
    // from the top-left corner, away from the side the shadow falls to.
    std::vector<float> glyphs((size_t)width * height, 0.0f);
    std::vector<float> shadow;
    // With offset (4, -2) and blur 4 the glyphs start at x -2 and y 9.29, rounded to 9. The shadow
    // then starts at x 2 and y 11, which is 4 to the right and 2 lower.
    const float drawX = -shadowOffset.width * 0.5f;
    const float drawY = 0.5f * (std::fabs(shadowOffset.height) + shadowOffset.height + margin);
    if (!font.empty()) {
        std::vector<unsigned char> coverage;
        int cw = 0, ch = 0;
        CCTextMeasure::renderString(text ? text : "", font.c_str(), fontSize, dimensions, alignment,
                                    kCCVerticalTextAlignmentTop, &coverage, &cw, &ch);
        const int gx = (int)std::lround(drawX), gy = (int)std::lround(drawY);
        if (!coverage.empty()) {
            for (int y = 0; y < ch; ++y) {
                int dy = gy + y;
                // Rows and columns that fall outside the bitmap are dropped, since the offset can
                // push the rectangle past an edge.
                if (dy < 0 || dy >= height) continue;
                for (int x = 0; x < cw; ++x) {
                    int dx = gx + x;
                    if (dx < 0 || dx >= width) continue;
                    glyphs[(size_t)dy * width + dx] = coverage[(size_t)y * cw + x] / 255.0f;
                }
            }
            if (shadowColor) {
                // positive width moves the shadow right, positive height moves it up
                const int sx = (int)std::lround(drawX + shadowOffset.width);
                const int sy = (int)std::lround(drawY - shadowOffset.height);
                // The plane is given a size only when there is a shadow to draw; the blending
                // below takes an empty one to mean none.
                shadow.assign((size_t)width * height, 0.0f);
                for (int y = 0; y < ch; ++y) {
                    int dy = sy + y;
                    if (dy < 0 || dy >= height) continue;
                    for (int x = 0; x < cw; ++x) {
                        int dx = sx + x;
                        if (dx < 0 || dx >= width) continue;
                        shadow[(size_t)dy * width + dx] = coverage[(size_t)y * cw + x] / 255.0f;
                    }
                }
                // Only the rectangle just filled can hold coverage, so the blur is limited to it;
                // blurPlane clips it to the bitmap.
                blurPlane(shadow, width, height, shadowBlur, sx, sy, sx + cw, sy + ch);
            }
        }
    }

    // Glyphs over the shadow, both opaque in their colours; straight alpha.
    static float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float* fill = fillColor ? fillColor : white;
    const float* shade = shadowColor ? shadowColor : white;
    std::vector<unsigned char> pixels((size_t)width * height * 4, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const float ag = glyphs[i] * fill[3];
        // The shadow shows only where the glyph leaves room. Glyph alpha 0.25 over shadow alpha
        // 0.4 gives 0.4 * 0.75 = 0.3 for the shadow and 0.55 in total.
        const float as = shadow.empty() ? 0.0f : shadow[i] * shade[3] * (1.0f - ag);
        const float a = ag + as;
        // Fully clear pixels keep their zero bytes, which also avoids dividing by zero below.
        if (a <= 0.0f) continue;
        unsigned char* p = &pixels[i * 4];
        for (int c = 0; c < 3; ++c) p[c] = toByte((fill[c] * ag + shade[c] * as) / a);
        p[3] = toByte(a);
    }

    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // The content size is the requested size in points, not the power-of-two size, so the padding
    // at the right and bottom is left out of it.
    CCSize contentSize = CCSizeMake(dimensions.width / scale, dimensions.height / scale);
    return initWithData(&pixels[0], kCCTexture2DPixelFormat_RGBA8888, (unsigned int)width, (unsigned int)height,
                        contentSize);
}

NS_CC_END
