/*
 * Holds a texture in main memory and feeds it to the software renderer. The loaders turn their
 * source into RGBA8888 pixels, mostly through ccExpandPixels, and hand them to initWithRGBA8888,
 * which takes ownership, replaces the old pixels and sets size, name and row spans. Drawing builds
 * a quad and passes it to the shared CCRenderer. As recorded drawing can still refer to the
 * texture, the renderer is flushed before pixels or filter change. The original pixel format is
 * kept only as a reported value.
 */
#include "textures/CCTexture2D.h"

#include <cstdio>
#include <cstring>

#include "platform/CCImage.h"
#include "platform/CCCommon.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCRendererUtils.h"
#include "textures/CCTexturePVR.h"

NS_CC_BEGIN

static CCTexture2DPixelFormat s_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;
// Read when a PVR file is loaded, so changing it leaves textures that are already loaded as they
// were.
static bool s_pvrHavePremultipliedAlpha = false;
// Names come from a plain counter starting at 1; 0 marks a texture that has never been given
// pixels.
static GLuint s_nextName = 1;

CCTexture2D::CCTexture2D()
    : m_pPixels(NULL), m_ePixelFormat(kCCTexture2DPixelFormat_Default), m_uPixelsWide(0), m_uPixelsHigh(0),
      m_uName(0), m_fMaxS(0), m_fMaxT(0), m_bHasPremultipliedAlpha(false), m_bHasMipmaps(false), m_bLinear(true),
      m_bRowSpansKnown(false)
{
}

CCTexture2D::~CCTexture2D()
{
    freePixels();
}

void CCTexture2D::freePixels()
{
    // The spans describe the pixels being freed, so they are marked unknown along with them.
    m_bRowSpansKnown.store(false, std::memory_order_relaxed);
    delete[] m_pPixels;
    m_pPixels = NULL;
}

// The spans of getRowSpans: each row read inwards from both ends.
static void findRowSpans(const unsigned int* px, unsigned int wide, unsigned int high, std::vector<unsigned short>& out)
{
    out.resize((size_t)high * 4);
    for (unsigned int y = 0; y < high; ++y)
    {
        const unsigned int* row = px + (size_t)y * wide;
        unsigned short* span = &out[(size_t)y * 4];
        // The range [a, b) shrinks from both ends. For six texels of which 1 to 3 are non-zero and
        // only 2 and 3 have alpha, the row gives 1, 4, 2, 4. On an all-zero row a runs up to the
        // width, so both ranges are empty.
        unsigned int a = 0, b = wide;
        while (a < b && row[a] == 0) ++a;
        while (b > a && row[b - 1] == 0) --b;
        // The alpha scan goes on from this range instead of starting over, because a texel with
        // non-zero alpha is itself non-zero.
        span[0] = (unsigned short)a;
        span[1] = (unsigned short)b;
        while (a < b && (row[a] >> 24) == 0) ++a;
        while (b > a && (row[b - 1] >> 24) == 0) --b;
        span[2] = (unsigned short)a;
        span[3] = (unsigned short)b;
    }
}

const char* CCTexture2D::description()
{
    // One buffer serves all textures, so the next call overwrites the returned text.
    static char buf[128];
    snprintf(buf, sizeof(buf), "<CCTexture2D | Name = %u | Dimensions = %u x %u>", m_uName, m_uPixelsWide,
             m_uPixelsHigh);
    return buf;
}

void CCTexture2D::releaseData(void* data)
{
    // For memory from malloc; the texture's own pixels come from new[] and go through freePixels.
    free(data);
}

void* CCTexture2D::keepData(void* data, unsigned int)
{
    // Hands back the same pointer; nothing is copied.
    return data;
}

bool CCTexture2D::initWithRGBA8888(unsigned char* pixels, unsigned int wide, unsigned int high, bool premultiplied,
                                   CCTexture2DPixelFormat reportedFormat)
{
    if (!pixels || wide == 0 || high == 0)
    {
        // Ownership passes to this method even on failure, so the caller must not free the pixels
        // again. The texture's previous pixels stay in place in this case.
        delete[] pixels;
        return false;
    }
    // Pending drawing may still sample the old pixels.
    if (m_pPixels) CCRenderer::sharedRenderer()->flush();
    freePixels();
    m_pPixels = pixels;
    m_uPixelsWide = wide;
    m_uPixelsHigh = high;
    // Spans are stored as unsigned short and an end column can equal the width, so 65535 is the
    // widest row that fits. For wider textures the spans stay unknown and getRowSpans returns
    // NULL.
    if (wide < 65536)
    {
        findRowSpans((const unsigned int*)pixels, wide, high, m_rowSpans);
        m_bRowSpansKnown.store(true, std::memory_order_relaxed);
    }
    m_ePixelFormat = reportedFormat;
    m_bHasPremultipliedAlpha = premultiplied;
    // The content size is in points: 200 pixels at a content scale of 2 make 100 points.
    float scale = ccRendererContentScale();
    m_tContentSize = CCSizeMake(wide / scale, high / scale);
    m_fMaxS = 1;
    m_fMaxT = 1;
    // A texture that is loaded again keeps its name.
    if (m_uName == 0) m_uName = s_nextName++;
    return true;
}

// Expands tightly packed pixels of a pixel format to RGBA8888; NULL if the format can't be read here.
unsigned char* ccExpandPixels(const void* data, CCTexture2DPixelFormat format, unsigned int w, unsigned int h)
{
    // The result is allocated with new[], as initWithRGBA8888 requires; until it is passed there,
    // the caller has to delete[] it.
    if (!data || w == 0 || h == 0) return NULL;
    const size_t n = (size_t)w * h;
    const unsigned char* s = (const unsigned char*)data;
    unsigned char* out = new unsigned char[n * 4];
    unsigned char* d = out;
    switch (format)
    {
    case kCCTexture2DPixelFormat_RGBA8888:
        std::memcpy(out, s, n * 4);
        break;
    case kCCTexture2DPixelFormat_RGB888:
        for (size_t i = 0; i < n; ++i, s += 3, d += 4) { d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; d[3] = 255; }
        break;
    case kCCTexture2DPixelFormat_A8:
        for (size_t i = 0; i < n; ++i, ++s, d += 4) { d[0] = d[1] = d[2] = 255; d[3] = s[0]; }
        break;
    case kCCTexture2DPixelFormat_I8:
        for (size_t i = 0; i < n; ++i, ++s, d += 4) { d[0] = d[1] = d[2] = s[0]; d[3] = 255; }
        break;
    case kCCTexture2DPixelFormat_AI88:
        for (size_t i = 0; i < n; ++i, s += 2, d += 4) { d[0] = d[1] = d[2] = s[0]; d[3] = s[1]; }
        break;
    case kCCTexture2DPixelFormat_RGB565:
        for (size_t i = 0; i < n; ++i, s += 2, d += 4)
        {
            // The 16-bit formats are read low byte first, whatever the byte order of the machine.
            unsigned int v = s[0] | (s[1] << 8);
            unsigned int r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
            // The top bits are repeated in the low ones so that the full range is reached: 31
            // becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132. A plain shift would stop at
            // 248.
            d[0] = (unsigned char)((r << 3) | (r >> 2));
            d[1] = (unsigned char)((g << 2) | (g >> 4));
            d[2] = (unsigned char)((b << 3) | (b >> 2));
            d[3] = 255;
        }
        break;
    case kCCTexture2DPixelFormat_RGBA4444:
        for (size_t i = 0; i < n; ++i, s += 2, d += 4)
        {
            unsigned int v = s[0] | (s[1] << 8);
            // Multiplying by 17 spreads 0 to 15 evenly over 0 to 255: 8 becomes 136 and 15 becomes
            // 255.
            d[0] = (unsigned char)(((v >> 12) & 15) * 17);
            d[1] = (unsigned char)(((v >> 8) & 15) * 17);
            d[2] = (unsigned char)(((v >> 4) & 15) * 17);
            d[3] = (unsigned char)((v & 15) * 17);
        }
        break;
    case kCCTexture2DPixelFormat_RGB5A1:
        for (size_t i = 0; i < n; ++i, s += 2, d += 4)
        {
            unsigned int v = s[0] | (s[1] << 8);
            unsigned int r = (v >> 11) & 31, g = (v >> 6) & 31, b = (v >> 1) & 31;
            d[0] = (unsigned char)((r << 3) | (r >> 2));
            d[1] = (unsigned char)((g << 3) | (g >> 2));
            d[2] = (unsigned char)((b << 3) | (b >> 2));
            // The single alpha bit is the lowest one, so a texel is either opaque or fully
            // transparent.
            d[3] = (v & 1) ? 255 : 0;
        }
        break;
    // The PVRTC formats end up here, and the buffer allocated above has to be released before
    // returning.
    default:
        delete[] out;
        return NULL;
    }
    return out;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize)
{
    unsigned char* px = ccExpandPixels(data, pixelFormat, pixelsWide, pixelsHigh);
    if (!px)
    {
        // Logs only when the format is the cause; missing data or a zero size fails silently.
        if (data && pixelsWide && pixelsHigh)
            CCLog("CCTexture2D: pixel format %d can't be decoded here", (int)pixelFormat);
        return false;
    }
    if (!initWithRGBA8888(px, pixelsWide, pixelsHigh, false, pixelFormat)) return false;
    // Has to follow initWithRGBA8888, which sets the content size and both maxima for the full
    // bitmap. Here the content may fill only part of it: 100 points at scale 1 in a texture 128
    // wide give a maximum S of 0.78125.
    m_tContentSize = contentSize;
    if (pixelsWide) m_fMaxS = contentSize.width * ccRendererContentScale() / pixelsWide;
    if (pixelsHigh) m_fMaxT = contentSize.height * ccRendererContentScale() / pixelsHigh;
    return true;
}

bool CCTexture2D::initWithImage(CCImage* uiImage)
{
    if (!uiImage || !uiImage->getData() || uiImage->getWidth() == 0 || uiImage->getHeight() == 0)
    {
        CCLog("CCTexture2D: can't create a texture from an empty image");
        return false;
    }
    // An image with alpha is RGBA, one without RGB: the engine makes an RGB888 texture of it.
    CCTexture2DPixelFormat fmt = uiImage->hasAlpha() ? kCCTexture2DPixelFormat_RGBA8888 : kCCTexture2DPixelFormat_RGB888;
    // The pixels are expanded into a new buffer, so the texture doesn't share the image's data.
    unsigned char* px = ccExpandPixels(uiImage->getData(), fmt, uiImage->getWidth(), uiImage->getHeight());
    return initWithRGBA8888(px, uiImage->getWidth(), uiImage->getHeight(), uiImage->isPremultipliedAlpha(), fmt);
}

bool CCTexture2D::initWithPVRFile(const char* file)
{
    ccPVRData pvr;
    if (!ccLoadPVRFile(file, pvr)) return false;
    // pvr.pixels now belongs to the texture, also on failure, so it isn't freed here. They are
    // taken as RGBA8888 already, and pvr.format is merely reported.
    if (!initWithRGBA8888(pvr.pixels, pvr.width, pvr.height, s_pvrHavePremultipliedAlpha, pvr.format)) return false;
    return true;
}

bool CCTexture2D::initWithETCFile(const char* file)
{
    CCLog("CCTexture2D: ETC textures can't be decoded here (%s)", file ? file : "");
    return false;
}

void CCTexture2D::drawAtPoint(const CCPoint& point)
{
    // Draws at the content size in points, with the point as the lower left corner.
    drawInRect(CCRectMake(point.x, point.y, m_tContentSize.width, m_tContentSize.height));
}

void CCTexture2D::drawInRect(const CCRect& rect)
{
    ccV3F_C4B_T2F_Quad q;
    std::memset(&q, 0, sizeof(q));
    float l = rect.origin.x, b = rect.origin.y, r = l + rect.size.width, t = b + rect.size.height;
    q.bl.vertices = vertex3(l, b, 0); q.br.vertices = vertex3(r, b, 0);
    q.tl.vertices = vertex3(l, t, 0); q.tr.vertices = vertex3(r, t, 0);
    // Row 0 is the top of the picture, so the bottom corners take the maximum T and the top
    // corners take 0. The maxima keep any padding beyond the content out of the quad.
    q.bl.texCoords = tex2(0, m_fMaxT); q.br.texCoords = tex2(m_fMaxS, m_fMaxT);
    q.tl.texCoords = tex2(0, 0); q.tr.texCoords = tex2(m_fMaxS, 0);
    ccColor4B white = { 255, 255, 255, 255 };
    q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = white;
    // Uses whatever blend function the renderer has at the moment; a caller wanting another must
    // set it first.
    CCRenderer::sharedRenderer()->drawQuads(this, &q, 1, CCRenderer::sharedRenderer()->getCurrentBlendFunc());
}

void CCTexture2D::setLinearFilter(bool linear)
{
    // drawing already recorded (or still being drawn) samples as it was asked to
    if (linear != m_bLinear && m_pPixels) CCRenderer::sharedRenderer()->flush();
    m_bLinear = linear;
}

void CCTexture2D::setTexParameters(ccTexParams* texParams)
{
    // Only magFilter counts: GL_NEAREST selects nearest sampling and any other value bilinear. The
    // minification filter and wrap modes are ignored.
    if (texParams) setLinearFilter(texParams->magFilter != GL_NEAREST);
}

void CCTexture2D::setAntiAliasTexParameters()
{
    setLinearFilter(true);
}

void CCTexture2D::setAliasTexParameters()
{
    setLinearFilter(false);
}

void CCTexture2D::generateMipmap()
{
    m_bHasMipmaps = true;
}

const char* CCTexture2D::stringForFormat()
{
    switch (m_ePixelFormat)
    {
    case kCCTexture2DPixelFormat_RGBA8888: return "RGBA8888";
    case kCCTexture2DPixelFormat_RGB888: return "RGB888";
    case kCCTexture2DPixelFormat_RGB565: return "RGB565";
    case kCCTexture2DPixelFormat_RGBA4444: return "RGBA4444";
    case kCCTexture2DPixelFormat_RGB5A1: return "RGB5A1";
    case kCCTexture2DPixelFormat_AI88: return "AI88";
    case kCCTexture2DPixelFormat_A8: return "A8";
    case kCCTexture2DPixelFormat_I8: return "I8";
    case kCCTexture2DPixelFormat_PVRTC4: return "PVRTC4";
    case kCCTexture2DPixelFormat_PVRTC2: return "PVRTC2";
    default: return "unrecognised";
    }
}

unsigned int CCTexture2D::bitsPerPixelForFormat(CCTexture2DPixelFormat format)
{
    // Describes the named format, not the memory in use: an A8 texture reports 8 although its
    // pixels are held at 32 bits each.
    switch (format)
    {
    case kCCTexture2DPixelFormat_RGBA8888: return 32;
    case kCCTexture2DPixelFormat_RGB888: return 32; // stored as 32 bits, as the engine reports
    case kCCTexture2DPixelFormat_RGB565:
    case kCCTexture2DPixelFormat_RGBA4444:
    case kCCTexture2DPixelFormat_RGB5A1:
    case kCCTexture2DPixelFormat_AI88: return 16;
    case kCCTexture2DPixelFormat_A8:
    case kCCTexture2DPixelFormat_I8: return 8;
    case kCCTexture2DPixelFormat_PVRTC4: return 4;
    case kCCTexture2DPixelFormat_PVRTC2: return 2;
    default: return 0;
    }
}

unsigned int CCTexture2D::bitsPerPixelForFormat()
{
    return bitsPerPixelForFormat(m_ePixelFormat);
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format) { s_defaultAlphaPixelFormat = format; }
CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat() { return s_defaultAlphaPixelFormat; }
void CCTexture2D::PVRImagesHavePremultipliedAlpha(bool have) { s_pvrHavePremultipliedAlpha = have; }

const CCSize& CCTexture2D::getContentSizeInPixels()
{
    // The returned reference is to a static shared by all textures, so copy the value before
    // asking another texture.
    static CCSize s;
    s = CCSizeMake(m_tContentSize.width * ccRendererContentScale(), m_tContentSize.height * ccRendererContentScale());
    return s;
}

bool CCTexture2D::hasPremultipliedAlpha() { return m_bHasPremultipliedAlpha; }
bool CCTexture2D::hasMipmaps() { return m_bHasMipmaps; }
CCTexture2DPixelFormat CCTexture2D::getPixelFormat() { return m_ePixelFormat; }
unsigned int CCTexture2D::getPixelsWide() { return m_uPixelsWide; }
unsigned int CCTexture2D::getPixelsHigh() { return m_uPixelsHigh; }
GLuint CCTexture2D::getName() { return m_uName; }
GLfloat CCTexture2D::getMaxS() { return m_fMaxS; }
void CCTexture2D::setMaxS(GLfloat maxS) { m_fMaxS = maxS; }
GLfloat CCTexture2D::getMaxT() { return m_fMaxT; }
void CCTexture2D::setMaxT(GLfloat maxT) { m_fMaxT = maxT; }
// In points; getContentSizeInPixels multiplies it by the content scale.
CCSize CCTexture2D::getContentSize() { return m_tContentSize; }

NS_CC_END
