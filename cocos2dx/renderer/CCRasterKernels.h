// The rasteriser's kernels, shared by the files of each instruction set
// (CCRasterKernelsScalar.cpp, CCRasterKernelsSse2.cpp, CCRasterKernelsSse41.cpp,
// CCRasterKernelsAvx2.cpp, CCRasterKernelsAvx512.cpp) and the dispatch
// (CCRasterKernels.cpp): the span setup, the packed pixel arithmetic and the rows
// each instruction set provides.
#ifndef __CC_RASTER_KERNELS_H__
#define __CC_RASTER_KERNELS_H__

#include "renderer/CCSoftwareRenderer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "CCGL.h"
#include "support/ccClampToInt.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Eight pixels at a time where the processor has AVX2, sixteen with AVX-512, and the
// polygon setup built for SSE4.1 (chosen at run time).
#define ZR_AVX2_PATH 1
#endif

NS_CC_BEGIN

namespace raster {

// ---------------------------------------------------------------------------
// Pixel arithmetic

static inline unsigned int div255(unsigned int v) { v += 128; return (v + (v >> 8)) >> 8; }
static inline unsigned int sat255(unsigned int v) { return v > 255 ? 255 : v; }

enum { kTexNone = 0, kTexNearest, kTexLinear };
enum { kColWhite = 0, kColConst, kColSmooth };
enum { kBlendPremulOver = 0, kBlendAlphaOver, kBlendAdd, kBlendAlphaAdd, kBlendCopy, kBlendGeneric };

static inline unsigned int factor(unsigned int f, unsigned int c, const unsigned int* s, const unsigned int* d)
{
    // c: channel index (3 = alpha)
    switch (f)
    {
    case GL_ZERO: return 0;
    case GL_ONE: return 255;
    case GL_SRC_COLOR: return s[c];
    case GL_ONE_MINUS_SRC_COLOR: return 255 - s[c];
    case GL_SRC_ALPHA: return s[3];
    case GL_ONE_MINUS_SRC_ALPHA: return 255 - s[3];
    case GL_DST_ALPHA: return d[3];
    case GL_ONE_MINUS_DST_ALPHA: return 255 - d[3];
    case GL_DST_COLOR: return d[c];
    case GL_ONE_MINUS_DST_COLOR: return 255 - d[c];
    case GL_SRC_ALPHA_SATURATE:
        if (c == 3) return 255;
        return std::min(s[3], 255 - d[3]);
    default: return 255;
    }
}

struct SpanSetup
{
    const unsigned char* tex;
    const unsigned short* spans;  // the texture's row spans, or NULL
    int tw, th;
    // texel coordinates in 16.16 at the first pixel and per pixel step
    int u, v, du, dv;
    // colour in 8.16 fixed point
    int c[4], dc[4];
    unsigned int src, dst;
};

// Packed forms of the commonest case: a white, fully opaque vertex colour and
// premultiplied "over" (GL_ONE, GL_ONE_MINUS_SRC_ALPHA). Pixels as 32-bit words,
// two channels per multiply.
static inline unsigned int overPacked(unsigned int src, unsigned int dst)
{
    unsigned int sa = src >> 24;
    if (sa == 255) return src;
    if (src == 0) return dst;
    const unsigned int M = 0x00FF00FFu;
    unsigned int ia = 255 - sa;
    // dst * ia / 255 rounded exactly as div255 (and the vector forms) do
    unsigned int rb = (dst & M) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & M)) >> 8) & M;
    unsigned int ag = ((dst >> 8) & M) * ia + 0x00800080u;
    ag = ((ag + ((ag >> 8) & M)) >> 8) & M;
    // saturating add per channel
    unsigned int lo = (src & M) + rb, hi = ((src >> 8) & M) + ag;
    unsigned int ml = lo & 0x01000100u, mh = hi & 0x01000100u;
    lo = (lo | (ml - (ml >> 8))) & M;
    hi = (hi | (mh - (mh >> 8))) & M;
    return lo | (hi << 8);
}

static inline unsigned int lerpPacked(unsigned int a, unsigned int b, unsigned int f)
{
    const unsigned int M = 0x00FF00FFu;
    unsigned int g = 256 - f;
    unsigned int rb = (((a & M) * g + (b & M) * f) >> 8) & M;
    unsigned int ag = ((((a >> 8) & M) * g + ((b >> 8) & M) * f) >> 8) & M;
    return rb | (ag << 8);
}

// Bilinear mix of the taps a b (top row) and c e (bottom row) with 8-bit weights.
static inline unsigned int bilinearPacked(unsigned int a, unsigned int b, unsigned int c, unsigned int e,
                                          unsigned int fx, unsigned int fy)
{
    return lerpPacked(lerpPacked(a, b, fx), lerpPacked(c, e, fx), fy);
}

// The four bilinear taps around (u, v) in 16.16 texels, each clamped to the texture,
// and the 8-bit weights between them.
static inline void clampedTaps(const unsigned int* tex, int tw, int th, int u, int v, unsigned int& a,
                               unsigned int& b, unsigned int& c, unsigned int& e, unsigned int& fx,
                               unsigned int& fy)
{
    int tx = u >> 16, ty = v >> 16;
    fx = ((unsigned int)u >> 8) & 255;
    fy = ((unsigned int)v >> 8) & 255;
    int tx1 = tx + 1, ty1 = ty + 1;
    tx = tx < 0 ? 0 : (tx >= tw ? tw - 1 : tx);
    ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
    tx1 = tx1 < 0 ? 0 : (tx1 >= tw ? tw - 1 : tx1);
    ty1 = ty1 < 0 ? 0 : (ty1 >= th ? th - 1 : ty1);
    const unsigned int* r0 = tex + (size_t)ty * tw;
    const unsigned int* r1 = tex + (size_t)ty1 * tw;
    a = r0[tx]; b = r0[tx1]; c = r1[tx]; e = r1[tx1];
}



// The one place that chooses the instruction sets of the rows (CCRasterKernels.cpp): the
// widest the processor has, lowered by CCSoftwareRenderer::setVectorLimit. Every level
// draws the same pixels.
enum { kVecPlain = 0, kVecSse2, kVecSse41, kVecAvx2, kVecAvx512 };
extern std::atomic<int> g_vectorLevel;  // plain until set at start-up
inline int vectorLevel() { return g_vectorLevel.load(std::memory_order_relaxed); }

// Straight-alpha "over" (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), packed.
static inline unsigned int alphaOverPacked(unsigned int src, unsigned int dst)
{
    unsigned int sa = src >> 24;
    if (sa == 0) return dst;
    if (sa == 255) return src;
    const unsigned int M = 0x00FF00FFu;
    unsigned int ia = 255 - sa;
    unsigned int rb = (src & M) * sa + (dst & M) * ia;
    rb = ((rb + 0x00800080u + ((rb >> 8) & M)) >> 8) & M;
    unsigned int ag = ((src >> 8) & M) * sa + ((dst >> 8) & M) * ia;
    ag = ((ag + 0x00800080u + ((ag >> 8) & M)) >> 8) & M;
    return rb | (ag << 8);
}

// has its whole part within [0, uEnd) x [0, vEnd). Each coordinate is linear in i, so
// the pixels inside form one run and the others lie at the two ends.
static inline void insideRun(int n, int u, int v, int du, int dv, int uEnd, int vEnd, int& lo, int& hi)
{
    auto inside = [&](int i) {
        int tx = (u + du * i) >> 16, ty = (v + dv * i) >> 16;
        return tx >= 0 && tx < uEnd && ty >= 0 && ty < vEnd;
    };
    lo = 0;
    hi = n;
    if (inside(0) && inside(n - 1)) return;
    while (lo < n && !inside(lo)) ++lo;
    while (hi > lo && !inside(hi - 1)) --hi;
}

// The bilinear rows of a level span (dv 0) whose top tap row lies above the texture or
// on or below its last row clamp to one texture row: the span then reads that row for
// both taps (down 0, v moved onto it with its fraction kept) and only its columns are
// clamped. Otherwise v as it is, the bottom taps one row down and v within th - 1.
struct LevelRow
{
    int v, down, vEnd;
    LevelRow(int v0, int dv, int tw, int th) : v(v0), down(tw), vEnd(th - 1)
    {
        if (dv != 0 || th >= 32768 || (v0 >= 0 && (v0 >> 16) < th - 1)) return;
        const int row = v0 < 0 ? 0 : th - 1;
        v = (row << 16) | (v0 & 0xFFFF);
        down = 0;
        vEnd = th;
    }
};

static inline long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The pixels [a, b) of the level rows of an upright rectangle, n pixels from the first
// pixel's left tap at u (16.16, du a pixel), outside which every tap reads a blank texel
// of a row's two texture rows top and bot: `which` 0 for texels that are zero, 2 for
// texels whose alpha is zero (the spans of CCTexture2D::getRowSpans). Taps are clamped
// to the texture's columns. The rows share their columns, so the run is worked out
// again only when a row's inked columns differ from the row before.
struct InkedRuns
{
    const unsigned short* spans;
    int which, tw, u, du, n;
    int c0, c1, a, b;  // the last inked columns asked for and their run

    InkedRuns(const unsigned short* spans_, int which_, int tw_, int u_, int du_, int n_)
        : spans(spans_), which(which_), tw(tw_), u(u_), du(du_), n(n_), c0(INT_MAX), c1(INT_MIN), a(0), b(n_)
    {
    }

    void get(int top, int bot, int& ra, int& rb)
    {
        ra = 0;
        rb = n;
        if (!spans) return;
        const unsigned short* r0 = spans + (size_t)top * 4 + which;
        const unsigned short* r1 = spans + (size_t)bot * 4 + which;
        int f = INT_MAX, l = INT_MIN;  // the first and last inked column
        if (r0[0] < r0[1]) { f = r0[0]; l = r0[1] - 1; }
        if (r1[0] < r1[1]) { f = std::min(f, (int)r1[0]); l = std::max(l, r1[1] - 1); }
        if (f > l)
        {
            rb = 0;
            return;
        }
        if (f != c0 || l != c1) run(f, l);
        ra = a;
        rb = b;
    }

private:
    void run(int f, int l)
    {
        c0 = f;
        c1 = l;
        // a pixel may be inked when its left tap's column x has c0 - 1 <= x <= c1, the
        // bounds left open at the texture's edges where the taps clamp
        const long long lowU = c0 > 0 ? (long long)(c0 - 1) * 65536 : LLONG_MIN;
        const long long highU = c1 < tw - 1 ? (long long)(c1 + 1) * 65536 : LLONG_MAX;  // u below it
        long long lo = 0, hi = n;
        if (du > 0)
        {
            if (lowU != LLONG_MIN) lo = std::max(lo, -floorDiv(u - lowU, du));
            if (highU != LLONG_MAX) hi = std::min(hi, -floorDiv(u - highU, du));
        }
        else if (du < 0)
        {
            if (lowU != LLONG_MIN) hi = std::min(hi, floorDiv(lowU - u, du) + 1);
            if (highU != LLONG_MAX) lo = std::max(lo, floorDiv(highU - u, du) + 1);
        }
        else if (u < lowU || u >= highU)
            hi = 0;
        a = (int)std::max(0LL, std::min(lo, (long long)n));
        b = (int)std::max((long long)a, std::min(hi, (long long)n));
    }
};


// The pixels [from, to) of a bilinear span starting at (u, v), each tap clamped to the
// texture: straight alpha over (kStraight) as spanLinearWhiteAlphaOver draws them, or
// premultiplied over as spanLinearWhiteOver does.
template <bool kStraight>
static inline void linearClamped(unsigned int* d, const unsigned int* tex, int tw, int th, int u, int v, int du, int dv,
                                 int from, int to)
{
    u += du * from;
    v += dv * from;
    for (int i = from; i < to; ++i, u += du, v += dv)
    {
        unsigned int a, b, c, e, fx, fy;
        clampedTaps(tex, tw, th, u, v, a, b, c, e, fx, fy);
        if (((a | b | c | e) >> (kStraight ? 24 : 0)) == 0) continue;
        const unsigned int px = bilinearPacked(a, b, c, e, fx, fy);
        d[i] = kStraight ? alphaOverPacked(px, d[i]) : overPacked(px, d[i]);
    }
}

static inline void linearAlphaClamped(unsigned int* d, const unsigned int* tex, int tw, int th, int u, int v, int du, int dv,
                                      int from, int to)
{
    linearClamped<true>(d, tex, tw, th, u, v, du, dv, from, to);
}

static inline void linearWhiteClamped(unsigned int* d, const unsigned int* tex, int tw, int th, int u, int v, int du, int dv,
                                      int from, int to)
{
    linearClamped<false>(d, tex, tw, th, u, v, du, dv, from, to);
}



// Packed forms of span<TEX, kColConst, kBlendPremulOver>, the same arithmetic:
// texel times the constant colour (div255 per channel), then premultiplied over
// with an exact div255.
static inline unsigned int div255Packed(unsigned int rb)
{
    const unsigned int M = 0x00FF00FFu;
    rb += 0x00800080u;
    return ((rb + ((rb >> 8) & M)) >> 8) & M;
}

static inline unsigned int overExactPacked(unsigned int src, unsigned int dst)
{
    unsigned int sa = src >> 24;
    if (sa == 255) return src;
    if (src == 0) return dst;
    const unsigned int M = 0x00FF00FFu;
    unsigned int ia = 255 - sa;
    unsigned int rb = div255Packed((dst & M) * ia), ag = div255Packed(((dst >> 8) & M) * ia);
    unsigned int lo = (src & M) + rb, hi = ((src >> 8) & M) + ag;
    unsigned int ml = lo & 0x01000100u, mh = hi & 0x01000100u;
    lo = (lo | (ml - (ml >> 8))) & M;
    hi = (hi | (mh - (mh >> 8))) & M;
    return lo | (hi << 8);
}

struct ConstColour
{
    unsigned int k[4];
    unsigned int mask;  // when every channel factor is 0 or 255, the product is the texel masked
    bool masked;
    explicit ConstColour(const SpanSetup& s) : mask(0), masked(true)
    {
        for (int i = 0; i < 4; ++i)
        {
            k[i] = (unsigned int)(s.c[i] >> 16);
            if (k[i] == 255) mask |= 255u << (8 * i);
            else if (k[i] != 0) masked = false;
        }
    }
    unsigned int operator()(unsigned int t) const
    {
        if (masked) return t & mask;
        if (t == 0) return 0;
        return div255((t & 255) * k[0]) | (div255(((t >> 8) & 255) * k[1]) << 8) |
               (div255(((t >> 16) & 255) * k[2]) << 16) | (div255((t >> 24) * k[3]) << 24);
    }
};

// (a*w00 + b*w10 + c*w01 + e*w11 + 32768) >> 16 per channel, w = products of
// 8.8 weights: the rows first (exact in 16 bits), then the columns in 32-bit fields.
static inline unsigned long long spread16(unsigned int x)
{
    return (unsigned long long)(x & 0xFFFFu) | ((unsigned long long)(x >> 16) << 32);
}

static inline unsigned int bilinearExactPacked(unsigned int a, unsigned int b, unsigned int c, unsigned int e,
                                               unsigned int fx, unsigned int fy)
{
    const unsigned int M = 0x00FF00FFu;
    const unsigned int gx = 256 - fx, gy = 256 - fy;
    const unsigned long long half = 0x0000800000008000ull;
    unsigned long long rb = spread16((a & M) * gx + (b & M) * fx) * gy + spread16((c & M) * gx + (e & M) * fx) * fy + half;
    unsigned long long ag = spread16(((a >> 8) & M) * gx + ((b >> 8) & M) * fx) * gy +
                            spread16(((c >> 8) & M) * gx + ((e >> 8) & M) * fx) * fy + half;
    return (unsigned int)(((rb >> 16) & 255) | ((rb >> 32) & 0x00FF0000u) | ((ag >> 8) & 0xFF00u) |
                          (((ag >> 48) & 255) << 24));
}

// A texel coordinate in 16.16, bounded by +-2^30 so that stepping across a span can't
// overflow (NaN to 0).
static inline int fixedTexel(double texels)
{
    const double bound = (double)(1 << 30);
    const double f = std::floor(texels * 65536.0 + 0.5);
    return ccClampToInt(f < -bound ? -bound : (f > bound ? bound : f));
}


typedef void (*SpanFn)(unsigned char*, int, int, SpanSetup&);

// The spans (CCRasterKernelsScalar.cpp) that the upright rectangles draw as rows.
void spanLinearWhiteAlphaOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s);
void spanLinearConstOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s);
void spanLinearWhiteOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s);
// The span of a texture mode, colour mode and blend mode.
SpanFn pickSpan(int tex, int col, int blend);
int blendMode(unsigned int src, unsigned int dst);
void rasterPolygonPlain(const ccRenderTarget& t, const CCSoftwareRenderer::Cmd& c, const CCSoftwareRenderer::Vert* v,
                        int bandY0, int bandY1);

#if defined(__SSE2__)
// Four pixels at a time (CCRasterKernelsSse2.cpp): each takes the span's pixels from i
// on and returns where it stopped; the caller draws the rest.
int overRowSse2(unsigned int* d, const unsigned int* t, int i, int n);
int linearRowConstWeightsSse2(unsigned int* d, const unsigned int* r0, const unsigned int* r1, int i, int n,
                              unsigned int fx, unsigned int fy);
int linearRowStepSse2(unsigned int* d, const unsigned int* p, int i, int n, long step, int tw, unsigned int fx,
                      unsigned int fy);
int fillAlphaOverSse2(unsigned int* d, int i, int n, const unsigned int* k, unsigned int ia);
// u and v move with the pixels drawn.
int linearWhiteAlphaSse2(unsigned int* d, const unsigned int* tex, int tw, int down, int i, int n, int& u, int& v,
                         int du, int dv);
int linearConstSse2(unsigned int* d, const unsigned int* tex, int tw, int i, int n, int& u, int& v, int du, int dv,
                    const unsigned int* k);
#endif

#ifdef ZR_AVX2_PATH
// Eight pixels at a time (CCRasterKernelsAvx2.cpp).
int overRowAvx2(unsigned int* d, const unsigned int* t, int n);
int linearRowAvx2(unsigned int* d, const unsigned int* r0, const unsigned int* r1, int n, unsigned int fx,
                  unsigned int fy);
int linearRowStepAvx2(unsigned int* d, const unsigned int* p, int n, long step, int tw, unsigned int fx,
                      unsigned int fy);
// The unclamped part of spanLinearWhiteAlphaOver (straight) or spanLinearWhiteOver on a
// level row (dv 0, see LevelRow) or not; u and v move with the pixels drawn.
int linearWhiteRowAvx2(unsigned int* d, const unsigned int* tex, int tw, int down, int& u, int& v, int du, int dv,
                       int n, bool straight);
// spanLinearConstOver's n pixels at d from the bilinear position (u0, v0) of the first one.
void linearConstSpanAvx2(unsigned int* d, const unsigned int* tex, int tw, int th, int u0, int v0, int du, int dv,
                         int n, const SpanSetup& s);
// The rows of upright rectangles whose texel columns stay put: rows[j] starts at texel row vs[j].
void linearAlphaRectAvx2(const ccRenderTarget& t, const int* rows, const int* vs, int count, int x0, int x1,
                         const SpanSetup& s);
void linearConstRectAvx2(const ccRenderTarget& t, const int* rows, const int* vs, int count, int x0, int x1,
                         const SpanSetup& s);
void linearWhiteRectAvx2(const ccRenderTarget& t, const int* rows, const int* vs, int count, int x0, int x1,
                         const SpanSetup& s);
// spanLinearWhiteOver on the rows of an upright rectangle whose texels are turned by a
// quarter turn (du 0: each row reads one pair of texel columns, v running along it; v
// and dv the same on every row), magnified: rows[j] starts at texel column us[j].
void linearWhiteTurnedAvx2(const ccRenderTarget& t, const int* rows, const int* us, int count, int x0, int x1,
                           const SpanSetup& s);
// The 16.16 v of `count` rows from `row` on, four at a time, in the arithmetic of the
// general row loop of rasterPolygonBody.
void uprightRowVs(int row, int count, float vy, double vAtX0, double vdy, int* rows, int* vs);
// The polygon setup built for SSE4.1 (CCRasterKernelsSse41.cpp).
void rasterPolygonSse41(const ccRenderTarget& t, const CCSoftwareRenderer::Cmd& c, const CCSoftwareRenderer::Vert* v,
                        int bandY0, int bandY1);
// Sixteen pixels at a time (CCRasterKernelsAvx512.cpp): the inside columns [from, to) of a
// level row of linearConstRectAvx2 and linearAlphaRectAvx2.
void linearConstInside16(unsigned int* d, int from, int to, const unsigned int* top, int down, int u, int du, int v,
                         bool masked, const unsigned int* tint, const unsigned int* texEnd, int room);
void linearAlphaInside16(unsigned int* d, int from, int to, const unsigned int* top, int down, int u, int du, int v,
                         const unsigned int* texEnd, int room);
// The same for spanLinearWhiteOver: on a level row (fy the row's `frac`) or, `turned`, on
// the rows of linearWhiteTurnedAvx2 read from a transposed copy of the texels (the
// texture's columns as rows: fx the row's `frac`, the taps' columns and rows swapped).
void linearWhiteInside16(unsigned int* d, int from, int to, const unsigned int* top, int down, int p, int dp,
                         unsigned int frac, bool turned, const unsigned int* texEnd, int room);
#endif

}  // namespace raster

NS_CC_END

#endif // __CC_RASTER_KERNELS_H__
