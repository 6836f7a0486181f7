// The rasteriser's pixel work: the spans of every texture, colour and blend mode,
// their SSE2, SSE4.1, AVX2 and AVX-512 rows (chosen at run time), the polygon
// setup, and the commands of a band drawn in order.

#include "renderer/CCSoftwareRenderer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#endif

#include "textures/CCTexture2D.h"
#include "CCGL.h"

#include "renderer/CCRendererUtils.h"
#include "support/ccClampToInt.h"

NS_CC_BEGIN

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

template <int TEX, int COL, int BLEND>
static void span(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
{
    unsigned char* p = dstRow + x0 * 4;
    int u = s.u, v = s.v;
    int c0 = s.c[0], c1 = s.c[1], c2 = s.c[2], c3 = s.c[3];
    const int tw = s.tw, th = s.th;
    const unsigned char* tex = s.tex;
    const unsigned int kr = (unsigned int)(c0 >> 16), kg = (unsigned int)(c1 >> 16), kb = (unsigned int)(c2 >> 16),
                       ka = (unsigned int)(c3 >> 16);
    for (int x = x0; x < x1; ++x, p += 4)
    {
        unsigned int sr, sg, sb, sa;
        if (TEX == kTexNone)
        {
            sr = 255; sg = 255; sb = 255; sa = 255;
        }
        else if (TEX == kTexNearest)
        {
            int tx = u >> 16, ty = v >> 16;
            tx = tx < 0 ? 0 : (tx >= tw ? tw - 1 : tx);
            ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
            const unsigned char* t = tex + ((size_t)ty * tw + tx) * 4;
            sr = t[0]; sg = t[1]; sb = t[2]; sa = t[3];
        }
        else
        {
            int uu = u - 32768, vv = v - 32768;
            int tx = uu >> 16, ty = vv >> 16;
            unsigned int fx = (unsigned int)(uu >> 8) & 255, fy = (unsigned int)(vv >> 8) & 255;
            int tx1 = tx + 1, ty1 = ty + 1;
            tx = tx < 0 ? 0 : (tx >= tw ? tw - 1 : tx);
            ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
            tx1 = tx1 < 0 ? 0 : (tx1 >= tw ? tw - 1 : tx1);
            ty1 = ty1 < 0 ? 0 : (ty1 >= th ? th - 1 : ty1);
            const unsigned char* a = tex + ((size_t)ty * tw + tx) * 4;
            const unsigned char* b = tex + ((size_t)ty * tw + tx1) * 4;
            const unsigned char* c = tex + ((size_t)ty1 * tw + tx) * 4;
            const unsigned char* d = tex + ((size_t)ty1 * tw + tx1) * 4;
            unsigned int w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
            sr = (a[0] * w00 + b[0] * w10 + c[0] * w01 + d[0] * w11 + 32768) >> 16;
            sg = (a[1] * w00 + b[1] * w10 + c[1] * w01 + d[1] * w11 + 32768) >> 16;
            sb = (a[2] * w00 + b[2] * w10 + c[2] * w01 + d[2] * w11 + 32768) >> 16;
            sa = (a[3] * w00 + b[3] * w10 + c[3] * w01 + d[3] * w11 + 32768) >> 16;
        }
        if (COL == kColConst)
        {
            if (TEX == kTexNone) { sr = kr; sg = kg; sb = kb; sa = ka; }
            else { sr = div255(sr * kr); sg = div255(sg * kg); sb = div255(sb * kb); sa = div255(sa * ka); }
        }
        else if (COL == kColSmooth)
        {
            unsigned int r = (unsigned int)(c0 >> 16), g = (unsigned int)(c1 >> 16), b = (unsigned int)(c2 >> 16),
                         a = (unsigned int)(c3 >> 16);
            if (TEX == kTexNone) { sr = r; sg = g; sb = b; sa = a; }
            else { sr = div255(sr * r); sg = div255(sg * g); sb = div255(sb * b); sa = div255(sa * a); }
            c0 += s.dc[0]; c1 += s.dc[1]; c2 += s.dc[2]; c3 += s.dc[3];
        }
        if (TEX != kTexNone) { u += s.du; v += s.dv; }

        if (BLEND == kBlendPremulOver)
        {
            if (sa == 255) { p[0] = (unsigned char)sr; p[1] = (unsigned char)sg; p[2] = (unsigned char)sb; p[3] = 255; continue; }
            if ((sa | sr | sg | sb) == 0) continue;
            unsigned int ia = 255 - sa;
            p[0] = (unsigned char)sat255(sr + div255(p[0] * ia));
            p[1] = (unsigned char)sat255(sg + div255(p[1] * ia));
            p[2] = (unsigned char)sat255(sb + div255(p[2] * ia));
            p[3] = (unsigned char)sat255(sa + div255(p[3] * ia));
        }
        else if (BLEND == kBlendAlphaOver)
        {
            if (sa == 0) continue;
            if (sa == 255) { p[0] = (unsigned char)sr; p[1] = (unsigned char)sg; p[2] = (unsigned char)sb; p[3] = 255; continue; }
            unsigned int ia = 255 - sa;
            p[0] = (unsigned char)div255(sr * sa + p[0] * ia);
            p[1] = (unsigned char)div255(sg * sa + p[1] * ia);
            p[2] = (unsigned char)div255(sb * sa + p[2] * ia);
            p[3] = (unsigned char)div255(sa * sa + p[3] * ia);
        }
        else if (BLEND == kBlendAdd)
        {
            p[0] = (unsigned char)sat255(sr + p[0]);
            p[1] = (unsigned char)sat255(sg + p[1]);
            p[2] = (unsigned char)sat255(sb + p[2]);
            p[3] = (unsigned char)sat255(sa + p[3]);
        }
        else if (BLEND == kBlendAlphaAdd)
        {
            if (sa == 0) continue;
            p[0] = (unsigned char)sat255(div255(sr * sa) + p[0]);
            p[1] = (unsigned char)sat255(div255(sg * sa) + p[1]);
            p[2] = (unsigned char)sat255(div255(sb * sa) + p[2]);
            p[3] = (unsigned char)sat255(div255(sa * sa) + p[3]);
        }
        else if (BLEND == kBlendCopy)
        {
            p[0] = (unsigned char)sr; p[1] = (unsigned char)sg; p[2] = (unsigned char)sb; p[3] = (unsigned char)sa;
        }
        else
        {
            unsigned int sv[4] = { sr, sg, sb, sa };
            unsigned int dv[4] = { p[0], p[1], p[2], p[3] };
            for (int k = 0; k < 4; ++k)
            {
                unsigned int fs = factor(s.src, k, sv, dv), fd = factor(s.dst, k, sv, dv);
                p[k] = (unsigned char)sat255(div255(sv[k] * fs) + div255(dv[k] * fd));
            }
        }
    }
}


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


// The one place that chooses the instruction sets of the rows: the widest the processor
// has, lowered by setVectorLimit. Every level draws the same pixels.
enum { kVecPlain = 0, kVecSse2, kVecSse41, kVecAvx2, kVecAvx512 };

static int detectVectorLevel()
{
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        return kVecAvx512;
    if (__builtin_cpu_supports("sse4.1")) return __builtin_cpu_supports("avx2") ? kVecAvx2 : kVecSse41;
#endif
#if defined(__SSE2__)
    return kVecSse2;
#else
    return kVecPlain;
#endif
}

static std::atomic<int> s_vectorLimit(kVecAvx512);

static inline int vectorLevel()
{
    static const int detected = detectVectorLevel();
    return std::min(detected, s_vectorLimit.load(std::memory_order_relaxed));
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Eight pixels at a time where the processor has AVX2, and the polygon setup built for
// SSE4.1 (chosen at run time).
#define ZR_AVX2_PATH 1

__attribute__((target("avx2"))) static inline __m256i overLanes8(__m256i slo, __m256i shi, __m256i dv)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi16(255);
    const __m256i c128 = _mm256_set1_epi16(128);
    __m256i dlo = _mm256_unpacklo_epi8(dv, zero), dhi = _mm256_unpackhi_epi8(dv, zero);
    __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xFF), 0xFF);
    __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xFF), 0xFF);
    __m256i plo = _mm256_add_epi16(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(c255, alo)), c128);
    __m256i phi = _mm256_add_epi16(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(c255, ahi)), c128);
    plo = _mm256_srli_epi16(_mm256_add_epi16(plo, _mm256_srli_epi16(plo, 8)), 8);
    phi = _mm256_srli_epi16(_mm256_add_epi16(phi, _mm256_srli_epi16(phi, 8)), 8);
    return _mm256_packus_epi16(_mm256_adds_epu16(slo, plo), _mm256_adds_epu16(shi, phi));
}

__attribute__((target("avx2"))) static inline __m256i lerpLanes8(__m256i a, __m256i b, __m256i wa, __m256i wb)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, wa), _mm256_mullo_epi16(b, wb)), 8);
}

__attribute__((target("avx2"))) static int overRowAvx2(unsigned int* d, const unsigned int* t, int n)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32((int)0xFF000000u);
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        __m256i sv = _mm256_loadu_si256((const __m256i*)(t + i));
        if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alphaMask), alphaMask)) == 0xFFFFFFFFu)
        {
            _mm256_storeu_si256((__m256i*)(d + i), sv);
            continue;
        }
        if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(sv, zero)) == 0xFFFFFFFFu) continue;
        __m256i dv = _mm256_loadu_si256((const __m256i*)(d + i));
        _mm256_storeu_si256((__m256i*)(d + i),
                            overLanes8(_mm256_unpacklo_epi8(sv, zero), _mm256_unpackhi_epi8(sv, zero), dv));
    }
    return i;
}

__attribute__((target("avx2"))) static int linearRowAvx2(unsigned int* d, const unsigned int* r0,
                                                          const unsigned int* r1, int n, unsigned int fx,
                                                          unsigned int fy)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wx1 = _mm256_set1_epi16((short)fx), wx0 = _mm256_set1_epi16((short)(256 - fx));
    const __m256i wy1 = _mm256_set1_epi16((short)fy), wy0 = _mm256_set1_epi16((short)(256 - fy));
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        __m256i a = _mm256_loadu_si256((const __m256i*)(r0 + i)), b = _mm256_loadu_si256((const __m256i*)(r0 + i + 1));
        __m256i c = _mm256_loadu_si256((const __m256i*)(r1 + i)), e = _mm256_loadu_si256((const __m256i*)(r1 + i + 1));
        __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, e));
        if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(any, zero)) == 0xFFFFFFFFu) continue;
        __m256i tlo = lerpLanes8(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), wx0, wx1);
        __m256i thi = lerpLanes8(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), wx0, wx1);
        __m256i blo = lerpLanes8(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(e, zero), wx0, wx1);
        __m256i bhi = lerpLanes8(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(e, zero), wx0, wx1);
        __m256i dv = _mm256_loadu_si256((const __m256i*)(d + i));
        _mm256_storeu_si256((__m256i*)(d + i), overLanes8(lerpLanes8(tlo, blo, wy0, wy1), lerpLanes8(thi, bhi, wy0, wy1), dv));
    }
    return i;
}
#endif

// A row of premultiplied texels over the destination, four pixels at a time.
#if defined(__SSE2__)
// src over dst for 4 pixels given as 16-bit lanes (two pixels per register).
static inline __m128i overLanes(__m128i slo, __m128i shi, __m128i dv)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c128 = _mm_set1_epi16(128);
    __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
    __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
    __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
    __m128i plo = _mm_add_epi16(_mm_mullo_epi16(dlo, _mm_sub_epi16(c255, alo)), c128);
    __m128i phi = _mm_add_epi16(_mm_mullo_epi16(dhi, _mm_sub_epi16(c255, ahi)), c128);
    plo = _mm_srli_epi16(_mm_add_epi16(plo, _mm_srli_epi16(plo, 8)), 8);
    phi = _mm_srli_epi16(_mm_add_epi16(phi, _mm_srli_epi16(phi, 8)), 8);
    return _mm_packus_epi16(_mm_adds_epu16(slo, plo), _mm_adds_epu16(shi, phi));
}

static inline __m128i lerpLanes(__m128i a, __m128i b, __m128i wa, __m128i wb)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wa), _mm_mullo_epi16(b, wb)), 8);
}

// Bilinear mix of the four taps a b / c e of 4 pixels, then over the 4 pixels at d.
static inline void bilinearOverLanes(unsigned int* d, __m128i a, __m128i b, __m128i c, __m128i e,
                                     __m128i wx0, __m128i wx1, __m128i wy0, __m128i wy1)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i tlo = lerpLanes(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wx0, wx1);
    __m128i thi = lerpLanes(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wx0, wx1);
    __m128i blo = lerpLanes(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(e, zero), wx0, wx1);
    __m128i bhi = lerpLanes(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(e, zero), wx0, wx1);
    __m128i slo = lerpLanes(tlo, blo, wy0, wy1), shi = lerpLanes(thi, bhi, wy0, wy1);
    __m128i dv = _mm_loadu_si128((const __m128i*)d);
    _mm_storeu_si128((__m128i*)d, overLanes(slo, shi, dv));
}
#endif

static void overRow(unsigned int* d, const unsigned int* t, int n)
{
    int i = 0;
#ifdef ZR_AVX2_PATH
    if (vectorLevel() >= kVecAvx2) i = overRowAvx2(d, t, n);
#endif
#if defined(__SSE2__)
    if (vectorLevel() >= kVecSse2)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i alphaMask = _mm_set1_epi32((int)0xFF000000u);
        for (; i + 4 <= n; i += 4)
        {
            __m128i sv = _mm_loadu_si128((const __m128i*)(t + i));
            __m128i am = _mm_and_si128(sv, alphaMask);
            int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(am, alphaMask));
            if (opaque == 0xFFFF)
            {
                _mm_storeu_si128((__m128i*)(d + i), sv);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;
            __m128i dv = _mm_loadu_si128((const __m128i*)(d + i));
            __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
            _mm_storeu_si128((__m128i*)(d + i), overLanes(slo, shi, dv));
        }
    }
#endif
    for (; i < n; ++i) d[i] = overPacked(t[i], d[i]);
}

static void spanNearestWhiteOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
{
    unsigned int* d = (unsigned int*)dstRow + x0;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const int tw = s.tw, th = s.th;
    int u = s.u, v = s.v;
    const int n = x1 - x0;
    if (s.dv == 0 && (s.du == 65536 || s.du == -65536))
    {
        int ty = v >> 16;
        ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
        const unsigned int* row = tex + (size_t)ty * tw;
        int tx = u >> 16, step = s.du > 0 ? 1 : -1;
        int last = tx + step * (n - 1);
        if (tx >= 0 && tx < tw && last >= 0 && last < tw)
        {
            const unsigned int* t = row + tx;
            if (step == 1)
            {
                overRow(d, t, n);
                return;
            }
            for (int i = 0; i < n; ++i, t += step) d[i] = overPacked(*t, d[i]);
            return;
        }
    }
    if (n <= 0) return;
    int ua = u >> 16, ub = (u + s.du * (n - 1)) >> 16, va = v >> 16, vb = (v + s.dv * (n - 1)) >> 16;
    if (std::min(ua, ub) >= 0 && std::max(ua, ub) < tw && std::min(va, vb) >= 0 && std::max(va, vb) < th)
    {
        for (int i = 0; i < n; ++i, u += s.du, v += s.dv)
            d[i] = overPacked(tex[(size_t)(v >> 16) * tw + (u >> 16)], d[i]);
        return;
    }
    for (int i = 0; i < n; ++i, u += s.du, v += s.dv)
    {
        int tx = u >> 16, ty = v >> 16;
        tx = tx < 0 ? 0 : (tx >= tw ? tw - 1 : tx);
        ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
        d[i] = overPacked(tex[(size_t)ty * tw + tx], d[i]);
    }
}



// Bilinear row with one texel per pixel: the weights are the same for the whole span.
static void linearRowConstWeights(unsigned int* d, const unsigned int* r0, const unsigned int* r1, int n,
                                  unsigned int fx, unsigned int fy)
{
    int i = 0;
#ifdef ZR_AVX2_PATH
    if (vectorLevel() >= kVecAvx2) i = linearRowAvx2(d, r0, r1, n, fx, fy);
#endif
#if defined(__SSE2__)
    if (vectorLevel() >= kVecSse2)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i wx1 = _mm_set1_epi16((short)fx), wx0 = _mm_set1_epi16((short)(256 - fx));
        const __m128i wy1 = _mm_set1_epi16((short)fy), wy0 = _mm_set1_epi16((short)(256 - fy));
        for (; i + 4 <= n; i += 4)
        {
            __m128i a = _mm_loadu_si128((const __m128i*)(r0 + i)), b = _mm_loadu_si128((const __m128i*)(r0 + i + 1));
            __m128i c = _mm_loadu_si128((const __m128i*)(r1 + i)), e = _mm_loadu_si128((const __m128i*)(r1 + i + 1));
            __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, e));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) continue;
            bilinearOverLanes(d + i, a, b, c, e, wx0, wx1, wy0, wy1);
        }
    }
#endif
    for (; i < n; ++i)
    {
        unsigned int a = r0[i], b = r0[i + 1], c = r1[i], e = r1[i + 1];
        if ((a | b | c | e) == 0) continue;
        d[i] = overPacked(bilinearPacked(a, b, c, e, fx, fy), d[i]);
    }
}


// Bilinear row whose texel position moves by a whole number of texels per pixel
// (one texel per pixel, possibly flipped or turned by 90 degrees): constant weights.
static void linearRowStep(unsigned int* d, const unsigned int* p, int n, long step, int tw, unsigned int fx,
                          unsigned int fy)
{
    int i = 0;
#if defined(__SSE2__)
    if (vectorLevel() >= kVecSse2)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i wx1 = _mm_set1_epi16((short)fx), wx0 = _mm_set1_epi16((short)(256 - fx));
        const __m128i wy1 = _mm_set1_epi16((short)fy), wy0 = _mm_set1_epi16((short)(256 - fy));
        for (; i + 4 <= n; i += 4)
        {
            const unsigned int* q0 = p + i * step;
            const unsigned int* q1 = q0 + step;
            const unsigned int* q2 = q1 + step;
            const unsigned int* q3 = q2 + step;
            __m128i a = _mm_set_epi32((int)q3[0], (int)q2[0], (int)q1[0], (int)q0[0]);
            __m128i b = _mm_set_epi32((int)q3[1], (int)q2[1], (int)q1[1], (int)q0[1]);
            __m128i c = _mm_set_epi32((int)q3[tw], (int)q2[tw], (int)q1[tw], (int)q0[tw]);
            __m128i e = _mm_set_epi32((int)q3[tw + 1], (int)q2[tw + 1], (int)q1[tw + 1], (int)q0[tw + 1]);
            __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, e));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) continue;
            bilinearOverLanes(d + i, a, b, c, e, wx0, wx1, wy0, wy1);
        }
    }
#endif
    for (; i < n; ++i)
    {
        const unsigned int* q = p + i * step;
        unsigned int a = q[0], b = q[1], c = q[tw], e = q[tw + 1];
        if ((a | b | c | e) == 0) continue;
        d[i] = overPacked(bilinearPacked(a, b, c, e, fx, fy), d[i]);
    }
}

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

// span<kTexNone, kColConst, kBlendAlphaOver>: one colour with straight alpha over the
// row, its products with alpha taken once; four pixels at a time with SSE2.
static void spanFillAlphaOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
{
    const unsigned int sr = (unsigned int)(s.c[0] >> 16), sg = (unsigned int)(s.c[1] >> 16),
                       sb = (unsigned int)(s.c[2] >> 16), sa = (unsigned int)(s.c[3] >> 16);
    if (sa == 0 || x1 <= x0) return;
    unsigned int* d = (unsigned int*)dstRow + x0;
    const int n = x1 - x0;
    if (sa == 255)
    {
        std::fill(d, d + n, sr | (sg << 8) | (sb << 16) | 0xFF000000u);
        return;
    }
    const unsigned int ia = 255 - sa;
    const unsigned int k[4] = { sr * sa, sg * sa, sb * sa, sa * sa };
    int i = 0;
#if defined(__SSE2__)
    if (vectorLevel() >= kVecSse2)
    {
        // div255(k + d * ia) per 16-bit lane: at most 255 * 255 + 128, exact
        const __m128i zero = _mm_setzero_si128();
        const __m128i kv = _mm_add_epi16(_mm_set_epi16((short)k[3], (short)k[2], (short)k[1], (short)k[0], (short)k[3],
                                                       (short)k[2], (short)k[1], (short)k[0]),
                                         _mm_set1_epi16(128));
        const __m128i iav = _mm_set1_epi16((short)ia);
        for (; i + 4 <= n; i += 4)
        {
            const __m128i dv = _mm_loadu_si128((const __m128i*)(d + i));
            __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), iav), kv);
            __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), iav), kv);
            lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
            _mm_storeu_si128((__m128i*)(d + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i)
    {
        unsigned char* p = (unsigned char*)(d + i);
        for (int c = 0; c < 4; ++c) p[c] = (unsigned char)div255(k[c] + p[c] * ia);
    }
}

static void spanNearestWhiteAlphaOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
{
    unsigned int* d = (unsigned int*)dstRow + x0;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const int tw = s.tw, th = s.th, n = x1 - x0;
    int u = s.u, v = s.v;
    for (int i = 0; i < n; ++i, u += s.du, v += s.dv)
    {
        int tx = u >> 16, ty = v >> 16;
        tx = tx < 0 ? 0 : (tx >= tw ? tw - 1 : tx);
        ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
        d[i] = alphaOverPacked(tex[(size_t)ty * tw + tx], d[i]);
    }
}

#if defined(__SSE2__)
// The four bilinear taps of 4 pixels stepping from (u, v) by (du, dv), all inside the
// texture, and each pixel's 8-bit weights in the four 16-bit lanes of its half:
// lanes 0-7 for pixels 0-1 (lo), 8-15 for pixels 2-3 (hi).
struct Taps4
{
    __m128i a, b, c, e;
    __m128i fxlo, fylo, fxhi, fyhi;
};

// The bottom taps lie `down` texels after the top ones (see LevelRow).
static inline void gatherTaps4(const unsigned int* tex, int tw, int down, int& u, int& v, int du, int dv, Taps4& t)
{
    const unsigned int* p[4];
    for (int j = 0; j < 4; ++j)
        p[j] = tex + (size_t)((v + dv * j) >> 16) * tw + ((u + du * j) >> 16);
    t.a = _mm_set_epi32((int)p[3][0], (int)p[2][0], (int)p[1][0], (int)p[0][0]);
    t.b = _mm_set_epi32((int)p[3][1], (int)p[2][1], (int)p[1][1], (int)p[0][1]);
    t.c = _mm_set_epi32((int)p[3][down], (int)p[2][down], (int)p[1][down], (int)p[0][down]);
    t.e = _mm_set_epi32((int)p[3][down + 1], (int)p[2][down + 1], (int)p[1][down + 1], (int)p[0][down + 1]);
    // weights computed in registers (going through memory as 16-bit values stalls the loads)
    const __m128i byte = _mm_set1_epi32(255);
    __m128i wu = _mm_add_epi32(_mm_set1_epi32(u), _mm_set_epi32(3 * du, 2 * du, du, 0));
    __m128i wv = _mm_add_epi32(_mm_set1_epi32(v), _mm_set_epi32(3 * dv, 2 * dv, dv, 0));
    __m128i fx = _mm_and_si128(_mm_srli_epi32(wu, 8), byte), fy = _mm_and_si128(_mm_srli_epi32(wv, 8), byte);
    fx = _mm_packs_epi32(fx, fx);
    fy = _mm_packs_epi32(fy, fy);
    fx = _mm_unpacklo_epi16(fx, fx);
    fy = _mm_unpacklo_epi16(fy, fy);
    t.fxlo = _mm_unpacklo_epi32(fx, fx); t.fxhi = _mm_unpackhi_epi32(fx, fx);
    t.fylo = _mm_unpacklo_epi32(fy, fy); t.fyhi = _mm_unpackhi_epi32(fy, fy);
    u += 4 * du;
    v += 4 * dv;
}

// alphaOverPacked of two pixels in 16-bit lanes.
static inline __m128i alphaOverLanes(__m128i sv, __m128i dv)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, 0xFF), 0xFF);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(sv, sa), _mm_mullo_epi16(dv, _mm_sub_epi16(c255, sa)));
    __m128i r = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_srli_epi16(t, 8)), 8);
    __m128i opaque = _mm_cmpeq_epi16(sa, c255), clear = _mm_cmpeq_epi16(sa, zero);
    r = _mm_or_si128(_mm_and_si128(opaque, sv), _mm_andnot_si128(opaque, r));
    return _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, r));
}
#endif

// The pixels [lo, hi) of a span of n whose texel position (u, v) + i * (du, dv) in 16.16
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

#ifdef ZR_AVX2_PATH
// Each pixel's 8-bit weight (the low byte of its 32-bit lane) spread over the four
// 16-bit lanes of its channels, for pixels 0-1 and 4-5 (what unpacklo gives) and
// pixels 2-3 and 6-7 (unpackhi).
__attribute__((target("avx2"))) static inline __m256i spreadWeightsLo8(__m256i w)
{
    const __m256i m = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1, 0, -1, 0, -1, 0, -1, 0,
                                       -1, 4, -1, 4, -1, 4, -1, 4, -1);
    return _mm256_shuffle_epi8(w, m);
}

__attribute__((target("avx2"))) static inline __m256i spreadWeightsHi8(__m256i w)
{
    const __m256i m = _mm256_setr_epi8(8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1, 8, -1, 8, -1, 8,
                                       -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1);
    return _mm256_shuffle_epi8(w, m);
}

// The four bilinear taps of eight pixels stepping from (u, v) by (du, dv), all inside
// the texture, and their 8-bit weights (one per 32-bit lane).
struct Taps8
{
    __m256i a, b, c, e, fx, fy;
};

// Eight pixels' pairs of horizontal neighbours, top and bottom row, sorted into the
// four taps: [a0 b0 a1 b1 | a4 b4 a5 b5] and [a2 b2 a3 b3 | a6 b6 a7 b7], then split
// by column.
__attribute__((target("avx2"))) static inline void splitTaps8(const __m128i* top, const __m128i* bot, Taps8& t)
{
    __m256 t0 = _mm256_castsi256_ps(_mm256_set_m128i(_mm_unpacklo_epi64(top[4], top[5]), _mm_unpacklo_epi64(top[0], top[1])));
    __m256 t1 = _mm256_castsi256_ps(_mm256_set_m128i(_mm_unpacklo_epi64(top[6], top[7]), _mm_unpacklo_epi64(top[2], top[3])));
    __m256 b0 = _mm256_castsi256_ps(_mm256_set_m128i(_mm_unpacklo_epi64(bot[4], bot[5]), _mm_unpacklo_epi64(bot[0], bot[1])));
    __m256 b1 = _mm256_castsi256_ps(_mm256_set_m128i(_mm_unpacklo_epi64(bot[6], bot[7]), _mm_unpacklo_epi64(bot[2], bot[3])));
    t.a = _mm256_castps_si256(_mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(2, 0, 2, 0)));
    t.b = _mm256_castps_si256(_mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 1, 3, 1)));
    t.c = _mm256_castps_si256(_mm256_shuffle_ps(b0, b1, _MM_SHUFFLE(2, 0, 2, 0)));
    t.e = _mm256_castps_si256(_mm256_shuffle_ps(b0, b1, _MM_SHUFFLE(3, 1, 3, 1)));
}

// The 8-bit fractions of eight positions p + j * dp (one per 32-bit lane).
__attribute__((target("avx2"))) static inline __m256i fractions8(int p, int dp)
{
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i w = _mm256_add_epi32(_mm256_set1_epi32(p), _mm256_mullo_epi32(_mm256_set1_epi32(dp), steps));
    return _mm256_and_si256(_mm256_srli_epi32(w, 8), _mm256_set1_epi32(255));
}

// Each pixel's two horizontal neighbours are read together, top and bottom row (plain
// loads: faster here than the gather instruction). The bottom row lies `down` texels
// after the top one (tw, or 0 on a row of LevelRow that reads one texture row). Pixels
// from m on (m < 8 at the end of a span) repeat the taps of pixel m - 1: they change
// neither whether the group is blank nor, masked off, any pixel.
__attribute__((target("avx2"))) static inline void gatherTaps8(const unsigned int* tex, int tw, int down, int u,
                                                               int v, int du, int dv, int m, Taps8& t)
{
    __m128i top[8], bot[8];
    for (int j = 0; j < 8; ++j)
    {
        const int k = m == 8 || j < m ? j : m - 1;
        const unsigned int* p = tex + (size_t)((v + dv * k) >> 16) * tw + ((u + du * k) >> 16);
        top[j] = _mm_loadl_epi64((const __m128i*)p);
        bot[j] = _mm_loadl_epi64((const __m128i*)(p + down));
    }
    splitTaps8(top, bot, t);
    t.fx = fractions8(u, du);
    t.fy = fractions8(v, dv);
}

// gatherTaps8 on a level row (dv 0): the two texture rows are fixed, only the columns
// move; fy is left to the caller (the same for the whole row).
__attribute__((target("avx2"))) static inline void gatherLevelTaps8(const unsigned int* top, const unsigned int* bot,
                                                                    int u, int du, int m, Taps8& t)
{
    __m128i tr[8], br[8];
    if (m == 8)
    {
        int uj = u;
        for (int j = 0; j < 8; ++j, uj += du)
        {
            tr[j] = _mm_loadl_epi64((const __m128i*)(top + (uj >> 16)));
            br[j] = _mm_loadl_epi64((const __m128i*)(bot + (uj >> 16)));
        }
    }
    else
    {
        for (int j = 0; j < 8; ++j)
        {
            const int x = (u + du * (j < m ? j : m - 1)) >> 16;
            tr[j] = _mm_loadl_epi64((const __m128i*)(top + x));
            br[j] = _mm_loadl_epi64((const __m128i*)(bot + x));
        }
    }
    splitTaps8(tr, br, t);
    t.fx = fractions8(u, du);
    t.fy = _mm256_setzero_si256();
}

// gatherTaps8 for positions that may fall outside the texture: each tap clamped to it.
__attribute__((target("avx2"))) static inline void gatherClampedTaps8(const unsigned int* tex, int tw, int th, int u,
                                                                      int v, int du, int dv, int m, Taps8& t)
{
    alignas(32) unsigned int a[8] = { 0 }, b[8] = { 0 }, c[8] = { 0 }, e[8] = { 0 };
    unsigned int fx, fy;
    for (int j = 0; j < m; ++j)
        clampedTaps(tex, tw, th, u + du * j, v + dv * j, a[j], b[j], c[j], e[j], fx, fy);
    t.a = _mm256_load_si256((const __m256i*)a);
    t.b = _mm256_load_si256((const __m256i*)b);
    t.c = _mm256_load_si256((const __m256i*)c);
    t.e = _mm256_load_si256((const __m256i*)e);
    t.fx = fractions8(u, du);
    t.fy = fractions8(v, dv);
}

// How a row of eight-pixel groups reads its taps: each clamped to the texture; all
// inside it, the bottom taps `down` texels after the top ones; or on a level row (dv 0,
// see LevelRow) from two fixed texture rows with one fy for the whole row.
enum { kTapsClamped = 0, kTapsInside, kTapsLevel };

template <int kTaps>
__attribute__((target("avx2"))) static inline void rowTaps8(const unsigned int* tex, int tw, int th, int down,
                                                            const unsigned int* top, int u, int v, int du, int dv,
                                                            int m, Taps8& t)
{
    if (kTaps == kTapsClamped) gatherClampedTaps8(tex, tw, th, u, v, du, dv, m, t);
    else if (kTaps == kTapsLevel) gatherLevelTaps8(top, top + down, u, du, m, t);
    else gatherTaps8(tex, tw, down, u, v, du, dv, m, t);
}

// The first m of eight pixels (inSpan: their lanes set).
__attribute__((target("avx2"))) static inline void storeMasked8(unsigned int* d, int m, __m256i inSpan, __m256i px)
{
    if (m == 8) _mm256_storeu_si256((__m256i*)d, px);
    else _mm256_maskstore_epi32((int*)d, inSpan, px);
}

__attribute__((target("avx2"))) static inline __m256i alphaOverLanes8(__m256i sv, __m256i dv)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi16(255);
    __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sv, 0xFF), 0xFF);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(sv, sa), _mm256_mullo_epi16(dv, _mm256_sub_epi16(c255, sa)));
    __m256i r = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_set1_epi16(128)), _mm256_srli_epi16(t, 8)), 8);
    __m256i opaque = _mm256_cmpeq_epi16(sa, c255), clear = _mm256_cmpeq_epi16(sa, zero);
    r = _mm256_blendv_epi8(r, sv, opaque);
    return _mm256_blendv_epi8(r, dv, clear);
}

// One group of linearWhiteRowAvx2: the first m of eight pixels at d from their taps, fy
// spread over each pixel's lanes (fylo, fyhi). The destination is read whole when `room`
// (the pixels of its row from d on) allows: a masked load waits for earlier stores on
// some processors.
template <bool kStraight>
__attribute__((target("avx2"), always_inline)) static inline void linearWhiteGroup8(unsigned int* d, int m, const Taps8& t,
                                                                                  __m256i fylo, __m256i fyhi,
                                                                                  int room = 0)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32((int)0xFF000000u);
    const __m256i c256 = _mm256_set1_epi16(256);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i inSpan = _mm256_cmpgt_epi32(_mm256_set1_epi32(m), lanes);
    // blank: straight texels without alpha, premultiplied ones all zero
    __m256i any = _mm256_or_si256(_mm256_or_si256(t.a, t.b), _mm256_or_si256(t.c, t.e));
    if (kStraight) any = _mm256_and_si256(any, alphaMask);
    if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(any, zero)) == 0xFFFFFFFFu) return;
    const __m256i fxlo = spreadWeightsLo8(t.fx), fxhi = spreadWeightsHi8(t.fx);
    const __m256i gxlo = _mm256_sub_epi16(c256, fxlo), gylo = _mm256_sub_epi16(c256, fylo);
    const __m256i gxhi = _mm256_sub_epi16(c256, fxhi), gyhi = _mm256_sub_epi16(c256, fyhi);
    __m256i slo = lerpLanes8(lerpLanes8(_mm256_unpacklo_epi8(t.a, zero), _mm256_unpacklo_epi8(t.b, zero), gxlo, fxlo),
                             lerpLanes8(_mm256_unpacklo_epi8(t.c, zero), _mm256_unpacklo_epi8(t.e, zero), gxlo, fxlo),
                             gylo, fylo);
    __m256i shi = lerpLanes8(lerpLanes8(_mm256_unpackhi_epi8(t.a, zero), _mm256_unpackhi_epi8(t.b, zero), gxhi, fxhi),
                             lerpLanes8(_mm256_unpackhi_epi8(t.c, zero), _mm256_unpackhi_epi8(t.e, zero), gxhi, fxhi),
                             gyhi, fyhi);
    __m256i dv8 = m == 8 || room >= 8 ? _mm256_loadu_si256((const __m256i*)d) : _mm256_maskload_epi32((const int*)d, inSpan);
    if (kStraight)
    {
        __m256i rlo = alphaOverLanes8(slo, _mm256_unpacklo_epi8(dv8, zero));
        __m256i rhi = alphaOverLanes8(shi, _mm256_unpackhi_epi8(dv8, zero));
        storeMasked8(d, m, inSpan, _mm256_packus_epi16(rlo, rhi));
    }
    else
    {
        storeMasked8(d, m, inSpan, overLanes8(slo, shi, dv8));
    }
}

// The unclamped part of spanLinearWhiteAlphaOver (kStraight) or spanLinearWhiteOver,
// eight pixels at a time, the last group masked to the span.
template <int kTaps, bool kStraight>
__attribute__((target("avx2"))) static int linearWhiteRowAvx2(unsigned int* d, const unsigned int* tex, int tw,
                                                               int down, int& u, int& v, int du, int dv, int n)
{
    const unsigned int* top = tex + (size_t)(v >> 16) * tw;  // the level row's top texture row
    const __m256i fyLevel = _mm256_set1_epi16((short)(((unsigned int)v >> 8) & 255));
    for (int i = 0; i < n; i += 8, u += 8 * du, v += 8 * dv)
    {
        const int m = n - i < 8 ? n - i : 8;
        Taps8 t;
        rowTaps8<kTaps>(tex, tw, 0, down, top, u, v, du, dv, m, t);
        const __m256i fylo = kTaps == kTapsLevel ? fyLevel : spreadWeightsLo8(t.fy);
        const __m256i fyhi = kTaps == kTapsLevel ? fyLevel : spreadWeightsHi8(t.fy);
        linearWhiteGroup8<kStraight>(d + i, m, t, fylo, fyhi);
    }
    return n;
}
#endif

static void spanLinearWhiteOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
{
    unsigned int* d = (unsigned int*)dstRow + x0;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const int tw = s.tw, th = s.th;
    int u = s.u - 32768, v = s.v - 32768;
    const int n = x1 - x0;
    if (n <= 0) return;
    {
        // all four taps inside the texture over the whole span: no clamping
        int ua = u >> 16, ub = (u + s.du * (n - 1)) >> 16, va = v >> 16, vb = (v + s.dv * (n - 1)) >> 16;
        if (std::min(ua, ub) >= 0 && std::max(ua, ub) + 1 < tw && std::min(va, vb) >= 0 && std::max(va, vb) + 1 < th)
        {
            const unsigned int* r0 = tex + (size_t)va * tw + ua;
            unsigned int fx = ((unsigned int)u >> 8) & 255, fy = ((unsigned int)v >> 8) & 255;
            if (s.du == 65536 && s.dv == 0)
            {
                linearRowConstWeights(d, r0, r0 + tw, n, fx, fy);
                return;
            }
            if ((s.du & 0xFFFF) == 0 && (s.dv & 0xFFFF) == 0)
            {
                linearRowStep(d, r0, n, (long)(s.du >> 16) + (long)(s.dv >> 16) * tw, tw, fx, fy);
                return;
            }
        }
    }
    // taps clamped at the span's ends only
    const int du = s.du, dv = s.dv;
    const LevelRow r(v, dv, tw, th);
    int lo, hi;
    insideRun(n, u, r.v, du, dv, tw - 1, r.vEnd, lo, hi);
    auto clamped = [&](int from, int to) {
        int uc = u + du * from, vc = v + dv * from;
        for (int i = from; i < to; ++i, uc += du, vc += dv)
        {
            unsigned int a, b, c, e, fx, fy;
            clampedTaps(tex, tw, th, uc, vc, a, b, c, e, fx, fy);
            if ((a | b | c | e) == 0) continue;
            d[i] = overPacked(bilinearPacked(a, b, c, e, fx, fy), d[i]);
        }
    };
    clamped(0, lo);
    int ui = u + du * lo, vi = r.v + dv * lo;
    int i = lo;
#ifdef ZR_AVX2_PATH
    if (vectorLevel() >= kVecAvx2)
        i += dv == 0 ? linearWhiteRowAvx2<kTapsLevel, false>(d + lo, tex, tw, r.down, ui, vi, du, dv, hi - lo)
                     : linearWhiteRowAvx2<kTapsInside, false>(d + lo, tex, tw, r.down, ui, vi, du, dv, hi - lo);
#endif
    for (; i < hi; ++i, ui += du, vi += dv)
    {
        const unsigned int* r0 = tex + (size_t)(vi >> 16) * tw + (ui >> 16);
        unsigned int a = r0[0], b = r0[1], c = r0[r.down], e = r0[r.down + 1];
        if ((a | b | c | e) == 0) continue;
        unsigned int fx = ((unsigned int)ui >> 8) & 255, fy = ((unsigned int)vi >> 8) & 255;
        d[i] = overPacked(bilinearPacked(a, b, c, e, fx, fy), d[i]);
    }
    clamped(hi, n);
}

// The pixels [from, to) of a straight-alpha bilinear span starting at (u, v), each tap
// clamped to the texture.
static void linearAlphaClamped(unsigned int* d, const unsigned int* tex, int tw, int th, int u, int v, int du, int dv,
                               int from, int to)
{
    u += du * from;
    v += dv * from;
    for (int i = from; i < to; ++i, u += du, v += dv)
    {
        unsigned int a, b, c, e, fx, fy;
        clampedTaps(tex, tw, th, u, v, a, b, c, e, fx, fy);
        if (((a | b | c | e) >> 24) == 0) continue;
        d[i] = alphaOverPacked(bilinearPacked(a, b, c, e, fx, fy), d[i]);
    }
}

#ifdef ZR_AVX2_PATH
// Sixteen pixels at a time where the processor has AVX-512 (F and BW): the inside
// columns of the upright rectangles' rows (linearConstRectAvx2, linearAlphaRectAvx2),
// the same arithmetic as the eight-pixel groups, so the same pixels.
#define ZR_AVX512 __attribute__((target("avx512f,avx512bw")))

struct Taps16
{
    __m512i a, b, c, e, fx;
};

ZR_AVX512 static inline __m512i fractions16(int p, int dp)
{
    const __m512i steps = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i w = _mm512_add_epi32(_mm512_set1_epi32(p), _mm512_mullo_epi32(_mm512_set1_epi32(dp), steps));
    return _mm512_and_si512(_mm512_srli_epi32(w, 8), _mm512_set1_epi32(255));
}

// gatherLevelTaps8 for sixteen pixels, the first m of them (the others repeat pixel
// m - 1's taps, or for m <= 8 the first eight's): when the columns read span at most 32
// texels, two loads per texture row (texEnd: the end of the texture's texels) and a
// permute per tap.
ZR_AVX512 static inline void gatherLevelTaps16(const unsigned int* top, const unsigned int* bot, int u, int du, int m,
                                               const unsigned int* texEnd, Taps16& t)
{
    const int last = m - 1;
    const int x0 = u >> 16, xl = (u + du * last) >> 16;
    const int base = std::min(x0, xl), range = std::abs(xl - x0) + 2;
    if (range <= 32)
    {
        const __m512i steps = _mm512_min_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                               _mm512_set1_epi32(last));
        const __m512i pos = _mm512_add_epi32(_mm512_set1_epi32(u), _mm512_mullo_epi32(_mm512_set1_epi32(du), steps));
        const __m512i left = _mm512_sub_epi32(_mm512_srai_epi32(pos, 16), _mm512_set1_epi32(base));
        const __m512i right = _mm512_add_epi32(left, _mm512_set1_epi32(1));
        const __mmask16 lo = range >= 16 ? (__mmask16)0xFFFF : (__mmask16)((1u << range) - 1);
        const __mmask16 hi = range > 16 ? (__mmask16)((1u << (range - 16)) - 1) : (__mmask16)0;
        // whole loads where the texture goes on for 32 texels (masked loads wait for
        // earlier stores on some processors)
        const unsigned int* const tp = top + base;
        const unsigned int* const bp = bot + base;
        const bool whole = texEnd - std::max(tp, bp) >= 32;
        const __m512i t0 = whole ? _mm512_loadu_si512(tp) : _mm512_maskz_loadu_epi32(lo, tp);
        const __m512i t1 = whole ? _mm512_loadu_si512(tp + 16) : _mm512_maskz_loadu_epi32(hi, tp + 16);
        const __m512i b0 = whole ? _mm512_loadu_si512(bp) : _mm512_maskz_loadu_epi32(lo, bp);
        const __m512i b1 = whole ? _mm512_loadu_si512(bp + 16) : _mm512_maskz_loadu_epi32(hi, bp + 16);
        t.a = _mm512_permutex2var_epi32(t0, left, t1);
        t.b = _mm512_permutex2var_epi32(t0, right, t1);
        t.c = _mm512_permutex2var_epi32(b0, left, b1);
        t.e = _mm512_permutex2var_epi32(b0, right, b1);
    }
    else
    {
        Taps8 p, q;
        gatherLevelTaps8(top, bot, u, du, m < 8 ? m : 8, p);
        if (m > 8) gatherLevelTaps8(top, bot, u + 8 * du, du, m - 8, q);
        else q = p;
        t.a = _mm512_inserti64x4(_mm512_castsi256_si512(p.a), q.a, 1);
        t.b = _mm512_inserti64x4(_mm512_castsi256_si512(p.b), q.b, 1);
        t.c = _mm512_inserti64x4(_mm512_castsi256_si512(p.c), q.c, 1);
        t.e = _mm512_inserti64x4(_mm512_castsi256_si512(p.e), q.e, 1);
    }
    t.fx = fractions16(u, du);
}

// spreadWeightsLo8 and spreadWeightsHi8 on four 128-bit lanes
ZR_AVX512 static inline __m512i spreadWeightsLo16(__m512i w)
{
    return _mm512_shuffle_epi8(w, _mm512_broadcast_i32x4(_mm_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1)));
}

ZR_AVX512 static inline __m512i spreadWeightsHi16(__m512i w)
{
    return _mm512_shuffle_epi8(w, _mm512_broadcast_i32x4(_mm_setr_epi8(8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1)));
}

ZR_AVX512 static inline __m512i bilinearExactLanes16(__m512i a, __m512i b, __m512i c, __m512i e, __m512i fx, __m512i fy)
{
    const __m512i c256 = _mm512_set1_epi16(256);
    const __m512i half = _mm512_set1_epi32(32768);
    const __m512i gx = _mm512_sub_epi16(c256, fx), gy = _mm512_sub_epi16(c256, fy);
    __m512i top = _mm512_add_epi16(_mm512_mullo_epi16(a, gx), _mm512_mullo_epi16(b, fx));
    __m512i bot = _mm512_add_epi16(_mm512_mullo_epi16(c, gx), _mm512_mullo_epi16(e, fx));
    __m512i tl = _mm512_mullo_epi16(top, gy), th = _mm512_mulhi_epu16(top, gy);
    __m512i bl = _mm512_mullo_epi16(bot, fy), bh = _mm512_mulhi_epu16(bot, fy);
    __m512i lo = _mm512_add_epi32(_mm512_add_epi32(_mm512_unpacklo_epi16(tl, th), _mm512_unpacklo_epi16(bl, bh)), half);
    __m512i hi = _mm512_add_epi32(_mm512_add_epi32(_mm512_unpackhi_epi16(tl, th), _mm512_unpackhi_epi16(bl, bh)), half);
    return _mm512_packs_epi32(_mm512_srli_epi32(lo, 16), _mm512_srli_epi32(hi, 16));
}

ZR_AVX512 static inline __m512i tintLanes16(__m512i s, __m512i k)
{
    __m512i x = _mm512_add_epi16(_mm512_mullo_epi16(s, k), _mm512_set1_epi16(128));
    return _mm512_srli_epi16(_mm512_add_epi16(x, _mm512_srli_epi16(x, 8)), 8);
}

ZR_AVX512 static inline __m512i overLanes16(__m512i slo, __m512i shi, __m512i dv)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i c255 = _mm512_set1_epi16(255);
    const __m512i c128 = _mm512_set1_epi16(128);
    __m512i dlo = _mm512_unpacklo_epi8(dv, zero), dhi = _mm512_unpackhi_epi8(dv, zero);
    __m512i alo = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(slo, 0xFF), 0xFF);
    __m512i ahi = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(shi, 0xFF), 0xFF);
    __m512i plo = _mm512_add_epi16(_mm512_mullo_epi16(dlo, _mm512_sub_epi16(c255, alo)), c128);
    __m512i phi = _mm512_add_epi16(_mm512_mullo_epi16(dhi, _mm512_sub_epi16(c255, ahi)), c128);
    plo = _mm512_srli_epi16(_mm512_add_epi16(plo, _mm512_srli_epi16(plo, 8)), 8);
    phi = _mm512_srli_epi16(_mm512_add_epi16(phi, _mm512_srli_epi16(phi, 8)), 8);
    return _mm512_packus_epi16(_mm512_adds_epu16(slo, plo), _mm512_adds_epu16(shi, phi));
}

ZR_AVX512 static inline __m512i lerpLanes16(__m512i a, __m512i b, __m512i wa, __m512i wb)
{
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(a, wa), _mm512_mullo_epi16(b, wb)), 8);
}

ZR_AVX512 static inline __m512i alphaOverLanes16(__m512i sv, __m512i dv)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i c255 = _mm512_set1_epi16(255);
    __m512i sa = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(sv, 0xFF), 0xFF);
    __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(sv, sa), _mm512_mullo_epi16(dv, _mm512_sub_epi16(c255, sa)));
    __m512i r = _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(t, _mm512_set1_epi16(128)), _mm512_srli_epi16(t, 8)), 8);
    r = _mm512_mask_blend_epi16(_mm512_cmpeq_epi16_mask(sa, c255), r, sv);
    return _mm512_mask_blend_epi16(_mm512_cmpeq_epi16_mask(sa, zero), r, dv);
}

// The constant colour's lanes (tintOf) on four 128-bit lanes.
ZR_AVX512 static inline __m512i tintOf16(const unsigned int* k)
{
    return _mm512_broadcast_i32x4(_mm_setr_epi16((short)k[0], (short)k[1], (short)k[2], (short)k[3], (short)k[0],
                                                 (short)k[1], (short)k[2], (short)k[3]));
}

// The pixels [from, to) of a level row of linearConstRectAvx2, top and bottom texture
// rows `down` texels apart, u the left tap of pixel `from`, v the row's 16.16 position;
// `room` and texEnd as for linearWhiteGroup8 and gatherLevelTaps16. `tint` is the
// rectangle's colour, or its lane mask when `masked` (as linearConstGroup8 takes them).
ZR_AVX512 static void linearConstInside16(unsigned int* d, int from, int to, const unsigned int* top, int down, int u,
                                          int du, int v, bool masked, const unsigned int* tint,
                                          const unsigned int* texEnd, int room)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i fy = _mm512_set1_epi16((short)(((unsigned int)v >> 8) & 255));
    const __m512i kk = tintOf16(tint);
    for (int i = from; i < to; i += 16, u += 16 * du)
    {
        const int m = to - i < 16 ? to - i : 16;
        Taps16 t;
        gatherLevelTaps16(top, top + down, u, du, m, texEnd, t);
        const __m512i any = _mm512_or_si512(_mm512_or_si512(t.a, t.b), _mm512_or_si512(t.c, t.e));
        if (_mm512_test_epi32_mask(any, any) == 0) continue;
        __m512i slo = bilinearExactLanes16(_mm512_unpacklo_epi8(t.a, zero), _mm512_unpacklo_epi8(t.b, zero),
                                           _mm512_unpacklo_epi8(t.c, zero), _mm512_unpacklo_epi8(t.e, zero),
                                           spreadWeightsLo16(t.fx), fy);
        __m512i shi = bilinearExactLanes16(_mm512_unpackhi_epi8(t.a, zero), _mm512_unpackhi_epi8(t.b, zero),
                                           _mm512_unpackhi_epi8(t.c, zero), _mm512_unpackhi_epi8(t.e, zero),
                                           spreadWeightsHi16(t.fx), fy);
        if (masked)
        {
            slo = _mm512_and_si512(slo, kk);
            shi = _mm512_and_si512(shi, kk);
        }
        else
        {
            slo = tintLanes16(slo, kk);
            shi = tintLanes16(shi, kk);
        }
        const __mmask16 in = (__mmask16)(m == 16 ? 0xFFFFu : (1u << m) - 1);
        const __m512i dv = i + 16 <= room ? _mm512_loadu_si512(d + i) : _mm512_maskz_loadu_epi32(in, d + i);
        _mm512_mask_storeu_epi32(d + i, in, overLanes16(slo, shi, dv));
    }
}

// The pixels [from, to) of a level row of linearAlphaRectAvx2, as linearConstInside16.
ZR_AVX512 static void linearAlphaInside16(unsigned int* d, int from, int to, const unsigned int* top, int down, int u,
                                          int du, int v, const unsigned int* texEnd, int room)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i alphaMask = _mm512_set1_epi32((int)0xFF000000u);
    const __m512i c256 = _mm512_set1_epi16(256);
    const __m512i fy = _mm512_set1_epi16((short)(((unsigned int)v >> 8) & 255));
    const __m512i gy = _mm512_sub_epi16(c256, fy);
    for (int i = from; i < to; i += 16, u += 16 * du)
    {
        const int m = to - i < 16 ? to - i : 16;
        Taps16 t;
        gatherLevelTaps16(top, top + down, u, du, m, texEnd, t);
        const __m512i any = _mm512_or_si512(_mm512_or_si512(t.a, t.b), _mm512_or_si512(t.c, t.e));
        if (_mm512_test_epi32_mask(any, alphaMask) == 0) continue;
        const __m512i fxlo = spreadWeightsLo16(t.fx), fxhi = spreadWeightsHi16(t.fx);
        const __m512i gxlo = _mm512_sub_epi16(c256, fxlo), gxhi = _mm512_sub_epi16(c256, fxhi);
        __m512i slo = lerpLanes16(lerpLanes16(_mm512_unpacklo_epi8(t.a, zero), _mm512_unpacklo_epi8(t.b, zero), gxlo, fxlo),
                                  lerpLanes16(_mm512_unpacklo_epi8(t.c, zero), _mm512_unpacklo_epi8(t.e, zero), gxlo, fxlo),
                                  gy, fy);
        __m512i shi = lerpLanes16(lerpLanes16(_mm512_unpackhi_epi8(t.a, zero), _mm512_unpackhi_epi8(t.b, zero), gxhi, fxhi),
                                  lerpLanes16(_mm512_unpackhi_epi8(t.c, zero), _mm512_unpackhi_epi8(t.e, zero), gxhi, fxhi),
                                  gy, fy);
        const __mmask16 in = (__mmask16)(m == 16 ? 0xFFFFu : (1u << m) - 1);
        const __m512i dv = i + 16 <= room ? _mm512_loadu_si512(d + i) : _mm512_maskz_loadu_epi32(in, d + i);
        const __m512i rlo = alphaOverLanes16(slo, _mm512_unpacklo_epi8(dv, zero));
        const __m512i rhi = alphaOverLanes16(shi, _mm512_unpackhi_epi8(dv, zero));
        _mm512_mask_storeu_epi32(d + i, in, _mm512_packus_epi16(rlo, rhi));
    }
}
#endif

#ifdef ZR_AVX2_PATH
// spanLinearWhiteAlphaOver on the rows of an upright rectangle whose texel columns stay
// put, as linearConstRectAvx2 does for tinted ones.
__attribute__((target("avx2"))) static void linearAlphaRectAvx2(const ccRenderTarget& t, const int* rows, const int* vs,
                                                                int count, int x0, int x1, const SpanSetup& s)
{
    const int n = x1 - x0;
    if (n <= 0) return;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const int tw = s.tw, th = s.th, u0 = s.u - 32768, du = s.du;
    int lo, hi;
    insideRun(n, u0, 0, du, 0, tw - 1, 1, lo, hi);
    const bool wide = vectorLevel() >= kVecAvx512;
    const int room = t.width - x0;  // the pixels of a destination row from x0 on: read whole where they can
    InkedRuns inked(s.spans, 2, tw, u0, du, n);
    for (int j = 0; j < count; ++j)
    {
        unsigned int* d = (unsigned int*)(t.pixels + (size_t)rows[j] * t.width * 4) + x0;
        const int v0 = vs[j] - 32768;
        const LevelRow r(v0, 0, tw, th);
        if (r.v < 0 || (r.v >> 16) >= r.vEnd)
        {
            linearAlphaClamped(d, tex, tw, th, u0, v0, du, 0, 0, n);
            continue;
        }
        // only the pixels whose taps may read a texel with alpha
        int a, b;
        inked.get(r.v >> 16, (r.v >> 16) + (r.down ? 1 : 0), a, b);
        if (a >= b) continue;
        linearAlphaClamped(d, tex, tw, th, u0, v0, du, 0, a, std::min(b, lo));
        // the inside columns as linearWhiteRowAvx2<kTapsLevel, true> draws them
        const unsigned int* top = tex + (size_t)(r.v >> 16) * tw;
        const __m256i fy = _mm256_set1_epi16((short)(((unsigned int)r.v >> 8) & 255));
        const int from = std::max(a, lo), to = std::min(b, hi);
        int u = u0 + du * from;
        if (wide)
            linearAlphaInside16(d, from, to, top, r.down, u, du, r.v, tex + (size_t)tw * th, room);
        else
            for (int i = from; i < to; i += 8, u += 8 * du)
            {
                const int m = to - i < 8 ? to - i : 8;
                Taps8 taps;
                gatherLevelTaps8(top, top + r.down, u, du, m, taps);
                linearWhiteGroup8<true>(d + i, m, taps, fy, fy, room - i);
            }
        linearAlphaClamped(d, tex, tw, th, u0, v0, du, 0, std::max(a, hi), b);
    }
}
#endif

static void spanLinearWhiteAlphaOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
{
    unsigned int* d = (unsigned int*)dstRow + x0;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const int tw = s.tw, th = s.th, n = x1 - x0;
    if (n <= 0) return;
    const int u0 = s.u - 32768, v0 = s.v - 32768, du = s.du, dv = s.dv;
    const LevelRow r(v0, dv, tw, th);
    const int down = r.down;
    int lo, hi;
    insideRun(n, u0, r.v, du, dv, tw - 1, r.vEnd, lo, hi);
    linearAlphaClamped(d, tex, tw, th, u0, v0, du, dv, 0, lo);
    // all four taps inside the texture (or the row's one texture row): no clamping
    int u = u0 + du * lo, v = r.v + dv * lo;
    int i = lo;
#ifdef ZR_AVX2_PATH
    if (vectorLevel() >= kVecAvx2)
        i += dv == 0 ? linearWhiteRowAvx2<kTapsLevel, true>(d + lo, tex, tw, down, u, v, du, dv, hi - lo)
                     : linearWhiteRowAvx2<kTapsInside, true>(d + lo, tex, tw, down, u, v, du, dv, hi - lo);
#endif
#if defined(__SSE2__)
    if (vectorLevel() >= kVecSse2)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i alphaMask = _mm_set1_epi32((int)0xFF000000u);
        for (; i + 4 <= hi; i += 4)
        {
            Taps4 t;
            gatherTaps4(tex, tw, down, u, v, du, dv, t);
            __m128i any = _mm_and_si128(_mm_or_si128(_mm_or_si128(t.a, t.b), _mm_or_si128(t.c, t.e)), alphaMask);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) continue;
            __m128i slo = lerpLanes(lerpLanes(_mm_unpacklo_epi8(t.a, zero), _mm_unpacklo_epi8(t.b, zero),
                                              _mm_sub_epi16(_mm_set1_epi16(256), t.fxlo), t.fxlo),
                                    lerpLanes(_mm_unpacklo_epi8(t.c, zero), _mm_unpacklo_epi8(t.e, zero),
                                              _mm_sub_epi16(_mm_set1_epi16(256), t.fxlo), t.fxlo),
                                    _mm_sub_epi16(_mm_set1_epi16(256), t.fylo), t.fylo);
            __m128i shi = lerpLanes(lerpLanes(_mm_unpackhi_epi8(t.a, zero), _mm_unpackhi_epi8(t.b, zero),
                                              _mm_sub_epi16(_mm_set1_epi16(256), t.fxhi), t.fxhi),
                                    lerpLanes(_mm_unpackhi_epi8(t.c, zero), _mm_unpackhi_epi8(t.e, zero),
                                              _mm_sub_epi16(_mm_set1_epi16(256), t.fxhi), t.fxhi),
                                    _mm_sub_epi16(_mm_set1_epi16(256), t.fyhi), t.fyhi);
            __m128i dv4 = _mm_loadu_si128((const __m128i*)(d + i));
            __m128i rlo = alphaOverLanes(slo, _mm_unpacklo_epi8(dv4, zero));
            __m128i rhi = alphaOverLanes(shi, _mm_unpackhi_epi8(dv4, zero));
            _mm_storeu_si128((__m128i*)(d + i), _mm_packus_epi16(rlo, rhi));
        }
    }
#endif
    for (; i < hi; ++i, u += du, v += dv)
    {
        const unsigned int* r0 = tex + (size_t)(v >> 16) * tw + (u >> 16);
        unsigned int a = r0[0], b = r0[1], c = r0[down], e = r0[down + 1];
        if (((a | b | c | e) >> 24) == 0) continue;
        unsigned int fx = ((unsigned int)u >> 8) & 255, fy = ((unsigned int)v >> 8) & 255;
        d[i] = alphaOverPacked(bilinearPacked(a, b, c, e, fx, fy), d[i]);
    }
    linearAlphaClamped(d, tex, tw, th, u0, v0, du, dv, hi, n);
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

static void spanNearestConstOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
{
    unsigned int* d = (unsigned int*)dstRow + x0;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const int tw = s.tw, th = s.th, n = x1 - x0;
    if (n <= 0) return;
    const ConstColour mul(s);
    const int u0 = s.u, v0 = s.v, du = s.du, dv = s.dv;
    int lo, hi;
    insideRun(n, u0, v0, du, dv, tw, th, lo, hi);
    auto clamped = [&](int from, int to) {
        int u = u0 + du * from, v = v0 + dv * from;
        for (int i = from; i < to; ++i, u += du, v += dv)
        {
            int tx = u >> 16, ty = v >> 16;
            tx = tx < 0 ? 0 : (tx >= tw ? tw - 1 : tx);
            ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
            unsigned int t = tex[(size_t)ty * tw + tx];
            if (t) d[i] = overExactPacked(mul(t), d[i]);
        }
    };
    clamped(0, lo);
    int u = u0 + du * lo, v = v0 + dv * lo;
    for (int i = lo; i < hi; ++i, u += du, v += dv)
    {
        unsigned int t = tex[(size_t)(v >> 16) * tw + (u >> 16)];
        if (t) d[i] = overExactPacked(mul(t), d[i]);
    }
    clamped(hi, n);
}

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

#if defined(__SSE2__)
// bilinearExactPacked of two pixels in 16-bit lanes; fx, fy hold each pixel's weight in its four lanes.
static inline __m128i bilinearExactLanes(__m128i a, __m128i b, __m128i c, __m128i e, __m128i fx, __m128i fy)
{
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i half = _mm_set1_epi32(32768);
    const __m128i gx = _mm_sub_epi16(c256, fx), gy = _mm_sub_epi16(c256, fy);
    // rows: at most 255 * 256, exact in 16 bits
    __m128i top = _mm_add_epi16(_mm_mullo_epi16(a, gx), _mm_mullo_epi16(b, fx));
    __m128i bot = _mm_add_epi16(_mm_mullo_epi16(c, gx), _mm_mullo_epi16(e, fx));
    // columns: 32-bit products from their low and high halves
    __m128i tl = _mm_mullo_epi16(top, gy), th = _mm_mulhi_epu16(top, gy);
    __m128i bl = _mm_mullo_epi16(bot, fy), bh = _mm_mulhi_epu16(bot, fy);
    __m128i lo = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(tl, th), _mm_unpacklo_epi16(bl, bh)), half);
    __m128i hi = _mm_add_epi32(_mm_add_epi32(_mm_unpackhi_epi16(tl, th), _mm_unpackhi_epi16(bl, bh)), half);
    return _mm_packs_epi32(_mm_srli_epi32(lo, 16), _mm_srli_epi32(hi, 16));
}

// div255(s * k) per 16-bit lane.
static inline __m128i tintLanes(__m128i s, __m128i k)
{
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(s, k), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
#endif

#ifdef ZR_AVX2_PATH
// bilinearExactLanes and tintLanes on eight pixels: each 128-bit half of a register
// holds two pixels in 16-bit lanes, as in the SSE2 forms.
__attribute__((target("avx2"))) static inline __m256i bilinearExactLanes8(__m256i a, __m256i b, __m256i c,
                                                                          __m256i e, __m256i fx, __m256i fy)
{
    const __m256i c256 = _mm256_set1_epi16(256);
    const __m256i half = _mm256_set1_epi32(32768);
    const __m256i gx = _mm256_sub_epi16(c256, fx), gy = _mm256_sub_epi16(c256, fy);
    __m256i top = _mm256_add_epi16(_mm256_mullo_epi16(a, gx), _mm256_mullo_epi16(b, fx));
    __m256i bot = _mm256_add_epi16(_mm256_mullo_epi16(c, gx), _mm256_mullo_epi16(e, fx));
    __m256i tl = _mm256_mullo_epi16(top, gy), th = _mm256_mulhi_epu16(top, gy);
    __m256i bl = _mm256_mullo_epi16(bot, fy), bh = _mm256_mulhi_epu16(bot, fy);
    __m256i lo = _mm256_add_epi32(_mm256_add_epi32(_mm256_unpacklo_epi16(tl, th), _mm256_unpacklo_epi16(bl, bh)), half);
    __m256i hi = _mm256_add_epi32(_mm256_add_epi32(_mm256_unpackhi_epi16(tl, th), _mm256_unpackhi_epi16(bl, bh)), half);
    return _mm256_packs_epi32(_mm256_srli_epi32(lo, 16), _mm256_srli_epi32(hi, 16));
}

__attribute__((target("avx2"))) static inline __m256i tintLanes8(__m256i s, __m256i k)
{
    __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(s, k), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// The constant colour of spanLinearConstOver in the 16-bit lanes of two pixels per half.
__attribute__((target("avx2"))) static inline __m256i tintOf(const unsigned int* k)
{
    return _mm256_setr_epi16((short)k[0], (short)k[1], (short)k[2], (short)k[3], (short)k[0], (short)k[1], (short)k[2],
                             (short)k[3], (short)k[0], (short)k[1], (short)k[2], (short)k[3], (short)k[0], (short)k[1],
                             (short)k[2], (short)k[3]);
}

// One group of spanLinearConstOver: the first m of eight pixels at d from their taps, fy
// spread over each pixel's lanes (fylo, fyhi), tinted by kk. kMasked: every channel of
// the colour is 0 or 255, where the tint keeps or clears the channel exactly; kk is then
// the lane mask (all ones where 255). `room` as for linearWhiteGroup8.
template <bool kMasked>
__attribute__((target("avx2"), always_inline)) static inline void linearConstGroup8(unsigned int* d, int m, const Taps8& t,
                                                                                  __m256i fylo, __m256i fyhi, __m256i kk,
                                                                                  int room = 0)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i any = _mm256_or_si256(_mm256_or_si256(t.a, t.b), _mm256_or_si256(t.c, t.e));
    if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(any, zero)) == 0xFFFFFFFFu) return;
    __m256i slo = bilinearExactLanes8(_mm256_unpacklo_epi8(t.a, zero), _mm256_unpacklo_epi8(t.b, zero),
                                      _mm256_unpacklo_epi8(t.c, zero), _mm256_unpacklo_epi8(t.e, zero),
                                      spreadWeightsLo8(t.fx), fylo);
    __m256i shi = bilinearExactLanes8(_mm256_unpackhi_epi8(t.a, zero), _mm256_unpackhi_epi8(t.b, zero),
                                      _mm256_unpackhi_epi8(t.c, zero), _mm256_unpackhi_epi8(t.e, zero),
                                      spreadWeightsHi8(t.fx), fyhi);
    const __m256i inSpan = _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    __m256i dv8 = m == 8 || room >= 8 ? _mm256_loadu_si256((const __m256i*)d) : _mm256_maskload_epi32((const int*)d, inSpan);
    if (kMasked)
        storeMasked8(d, m, inSpan, overLanes8(_mm256_and_si256(slo, kk), _mm256_and_si256(shi, kk), dv8));
    else
        storeMasked8(d, m, inSpan, overLanes8(tintLanes8(slo, kk), tintLanes8(shi, kk), dv8));
}

// spanLinearConstOver eight pixels at a time, the last group masked to the span, the
// taps read as kTaps says.
template <int kTaps>
__attribute__((target("avx2"))) static inline void linearConstRowAvx2(unsigned int* d, const unsigned int* tex, int tw, int th,
                                                               int down, int u, int v, int du, int dv, int n,
                                                               const unsigned int* k)
{
    const __m256i kk = tintOf(k);
    const unsigned int* top = tex + (size_t)(v >> 16) * tw;  // the level row's top texture row
    const __m256i fyLevel = _mm256_set1_epi16((short)(((unsigned int)v >> 8) & 255));
    for (int i = 0; i < n; i += 8, u += 8 * du, v += 8 * dv)
    {
        const int m = n - i < 8 ? n - i : 8;
        Taps8 t;
        rowTaps8<kTaps>(tex, tw, th, down, top, u, v, du, dv, m, t);
        const __m256i fylo = kTaps == kTapsLevel ? fyLevel : spreadWeightsLo8(t.fy);
        const __m256i fyhi = kTaps == kTapsLevel ? fyLevel : spreadWeightsHi8(t.fy);
        linearConstGroup8<false>(d + i, m, t, fylo, fyhi, kk);
    }
}

// spanLinearConstOver on rows of an upright rectangle whose texel columns stay put (u,
// du the same on every row, dv 0): rows[j] starts at texel row vs[j]. The columns whose
// taps lie inside the texture are the same for every row.
__attribute__((target("avx2"))) static void linearConstRectAvx2(const ccRenderTarget& t, const int* rows, const int* vs,
                                                                int count, int x0, int x1, const SpanSetup& s)
{
    const int n = x1 - x0;
    if (n <= 0) return;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const int tw = s.tw, th = s.th, u0 = s.u - 32768, du = s.du;
    const unsigned int k[4] = { (unsigned int)(s.c[0] >> 16), (unsigned int)(s.c[1] >> 16),
                                (unsigned int)(s.c[2] >> 16), (unsigned int)(s.c[3] >> 16) };
    int lo, hi;
    insideRun(n, u0, 0, du, 0, tw - 1, 1, lo, hi);
    const __m256i kk = tintOf(k);
    // a colour of only 0 and 255 channels (a pure red, say) tints by masking
    bool masked = true;
    unsigned int keep[4];
    for (int c = 0; c < 4; ++c)
    {
        masked = masked && (k[c] == 0 || k[c] == 255);
        keep[c] = k[c] == 255 ? 0xFFFFu : 0;
    }
    const __m256i km = tintOf(keep);
    const bool wide = vectorLevel() >= kVecAvx512;
    const int room = t.width - x0;  // the pixels of a destination row from x0 on: read whole where they can
    InkedRuns inked(s.spans, 0, tw, u0, du, n);
    for (int j = 0; j < count; ++j)
    {
        unsigned int* d = (unsigned int*)(t.pixels + (size_t)rows[j] * t.width * 4) + x0;
        const int v0 = vs[j] - 32768;
        const LevelRow r(v0, 0, tw, th);
        if (r.v < 0 || (r.v >> 16) >= r.vEnd)
        {
            linearConstRowAvx2<kTapsClamped>(d, tex, tw, th, 0, u0, v0, du, 0, n, k);
            continue;
        }
        // only the pixels whose taps may read a texel that is not zero
        int a, b;
        inked.get(r.v >> 16, (r.v >> 16) + (r.down ? 1 : 0), a, b);
        if (a >= b) continue;
        const int head = std::min(b, lo);
        if (a < head) linearConstRowAvx2<kTapsClamped>(d + a, tex, tw, th, 0, u0 + du * a, v0, du, 0, head - a, k);
        // the inside columns as linearConstRowAvx2<kTapsLevel> draws them
        const unsigned int* top = tex + (size_t)(r.v >> 16) * tw;
        const __m256i fy = _mm256_set1_epi16((short)(((unsigned int)r.v >> 8) & 255));
        const int from = std::max(a, lo), to = std::min(b, hi);
        int u = u0 + du * from;
        if (wide)
            linearConstInside16(d, from, to, top, r.down, u, du, r.v, masked, masked ? keep : k, tex + (size_t)tw * th,
                                room);
        else
            for (int i = from; i < to; i += 8, u += 8 * du)
            {
                const int m = to - i < 8 ? to - i : 8;
                Taps8 taps;
                gatherLevelTaps8(top, top + r.down, u, du, m, taps);
                if (masked) linearConstGroup8<true>(d + i, m, taps, fy, fy, km, room - i);
                else linearConstGroup8<false>(d + i, m, taps, fy, fy, kk, room - i);
            }
        const int tail = std::max(a, hi);
        if (b > tail) linearConstRowAvx2<kTapsClamped>(d + tail, tex, tw, th, 0, u0 + du * tail, v0, du, 0, b - tail, k);
    }
}
#endif

static void spanLinearConstOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
{
    unsigned int* d = (unsigned int*)dstRow + x0;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const int tw = s.tw, th = s.th, n = x1 - x0;
    if (n <= 0) return;
    const int u0 = s.u - 32768, v0 = s.v - 32768, du = s.du, dv = s.dv;
#ifdef ZR_AVX2_PATH
    if (vectorLevel() >= kVecAvx2)
    {
        const unsigned int k[4] = { (unsigned int)(s.c[0] >> 16), (unsigned int)(s.c[1] >> 16),
                                    (unsigned int)(s.c[2] >> 16), (unsigned int)(s.c[3] >> 16) };
        LevelRow r(v0, dv, tw, th);
        int lo, hi;
        insideRun(n, u0, r.v, du, dv, tw - 1, r.vEnd, lo, hi);
        if (lo > 0) linearConstRowAvx2<kTapsClamped>(d, tex, tw, th, 0, u0, v0, du, dv, lo, k);
        if (hi > lo && dv == 0)
            linearConstRowAvx2<kTapsLevel>(d + lo, tex, tw, th, r.down, u0 + du * lo, r.v, du, 0, hi - lo, k);
        else if (hi > lo)
            linearConstRowAvx2<kTapsInside>(d + lo, tex, tw, th, r.down, u0 + du * lo, r.v + dv * lo, du, dv, hi - lo, k);
        if (n > hi) linearConstRowAvx2<kTapsClamped>(d + hi, tex, tw, th, 0, u0 + du * hi, v0 + dv * hi, du, dv, n - hi, k);
        return;
    }
#endif
    const ConstColour mul(s);
    int lo, hi;
    insideRun(n, u0, v0, du, dv, tw - 1, th - 1, lo, hi);
    auto clamped = [&](int from, int to) {
        int u = u0 + du * from, v = v0 + dv * from;
        for (int i = from; i < to; ++i, u += du, v += dv)
        {
            unsigned int a, b, c, e, fx, fy;
            clampedTaps(tex, tw, th, u, v, a, b, c, e, fx, fy);
            if ((a | b | c | e) == 0) continue;
            d[i] = overExactPacked(mul(bilinearExactPacked(a, b, c, e, fx, fy)), d[i]);
        }
    };
    clamped(0, lo);
    // all four taps inside the texture: no clamping
    int u = u0 + du * lo, v = v0 + dv * lo;
    int i = lo;
#if defined(__SSE2__)
    if (vectorLevel() >= kVecSse2)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i k = _mm_set_epi16((short)mul.k[3], (short)mul.k[2], (short)mul.k[1], (short)mul.k[0],
                                        (short)mul.k[3], (short)mul.k[2], (short)mul.k[1], (short)mul.k[0]);
        for (; i + 4 <= hi; i += 4)
        {
            Taps4 t;
            gatherTaps4(tex, tw, tw, u, v, du, dv, t);
            __m128i a = t.a, b = t.b, c = t.c, e = t.e;
            const __m128i fxlo = t.fxlo, fylo = t.fylo, fxhi = t.fxhi, fyhi = t.fyhi;
            __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, e));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) continue;
            __m128i slo = bilinearExactLanes(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero),
                                             _mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(e, zero), fxlo, fylo);
            __m128i shi = bilinearExactLanes(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero),
                                             _mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(e, zero), fxhi, fyhi);
            __m128i dv4 = _mm_loadu_si128((const __m128i*)(d + i));
            _mm_storeu_si128((__m128i*)(d + i), overLanes(tintLanes(slo, k), tintLanes(shi, k), dv4));
        }
    }
#endif
    for (; i < hi; ++i, u += du, v += dv)
    {
        const unsigned int* r0 = tex + (size_t)(v >> 16) * tw + (u >> 16);
        unsigned int a = r0[0], b = r0[1], c = r0[tw], e = r0[tw + 1];
        if ((a | b | c | e) == 0) continue;
        unsigned int fx = ((unsigned int)u >> 8) & 255, fy = ((unsigned int)v >> 8) & 255;
        d[i] = overExactPacked(mul(bilinearExactPacked(a, b, c, e, fx, fy)), d[i]);
    }
    clamped(hi, n);
}

typedef void (*SpanFn)(unsigned char*, int, int, SpanSetup&);

template <int TEX, int COL>
static SpanFn pickBlend(int blend)
{
    switch (blend)
    {
    case kBlendPremulOver: return &span<TEX, COL, kBlendPremulOver>;
    case kBlendAlphaOver: return &span<TEX, COL, kBlendAlphaOver>;
    case kBlendAdd: return &span<TEX, COL, kBlendAdd>;
    case kBlendAlphaAdd: return &span<TEX, COL, kBlendAlphaAdd>;
    case kBlendCopy: return &span<TEX, COL, kBlendCopy>;
    default: return &span<TEX, COL, kBlendGeneric>;
    }
}

template <int TEX>
static SpanFn pickColour(int col, int blend)
{
    switch (col)
    {
    case kColWhite: return pickBlend<TEX, kColWhite>(blend);
    case kColConst: return pickBlend<TEX, kColConst>(blend);
    default: return pickBlend<TEX, kColSmooth>(blend);
    }
}

static SpanFn pickSpan(int tex, int col, int blend)
{
    if (tex == kTexNone && col == kColConst && blend == kBlendAlphaOver) return &spanFillAlphaOver;
    if (col == kColWhite && blend == kBlendPremulOver)
    {
        if (tex == kTexNearest) return &spanNearestWhiteOver;
        if (tex == kTexLinear) return &spanLinearWhiteOver;
    }
    if (col == kColConst && blend == kBlendPremulOver)
    {
        if (tex == kTexNearest) return &spanNearestConstOver;
        if (tex == kTexLinear) return &spanLinearConstOver;
    }
    if (col == kColWhite && blend == kBlendAlphaOver)
    {
        if (tex == kTexNearest) return &spanNearestWhiteAlphaOver;
        if (tex == kTexLinear) return &spanLinearWhiteAlphaOver;
    }
    switch (tex)
    {
    case kTexNone: return pickColour<kTexNone>(col, blend);
    case kTexNearest: return pickColour<kTexNearest>(col, blend);
    default: return pickColour<kTexLinear>(col, blend);
    }
}

static int blendMode(unsigned int src, unsigned int dst)
{
    if (src == GL_ONE && dst == GL_ONE_MINUS_SRC_ALPHA) return kBlendPremulOver;
    if (src == GL_SRC_ALPHA && dst == GL_ONE_MINUS_SRC_ALPHA) return kBlendAlphaOver;
    if (src == GL_ONE && dst == GL_ONE) return kBlendAdd;
    if (src == GL_SRC_ALPHA && dst == GL_ONE) return kBlendAlphaAdd;
    if (src == GL_ONE && dst == GL_ZERO) return kBlendCopy;
    return kBlendGeneric;
}

#if defined(ZR_AVX2_PATH)
#define ZR_RASTER_INLINE __attribute__((always_inline)) inline
#else
#define ZR_RASTER_INLINE inline
#endif

// A texel coordinate in 16.16, bounded by +-2^30 so that stepping across a span can't
// overflow (NaN to 0).
static inline int fixedTexel(double texels)
{
    const double bound = (double)(1 << 30);
    const double f = std::floor(texels * 65536.0 + 0.5);
    return ccClampToInt(f < -bound ? -bound : (f > bound ? bound : f));
}

#ifdef ZR_AVX2_PATH
// The 16.16 v of `count` rows from `row` on, four at a time, in the arithmetic of the
// general row loop: py = (row + 0.5f) - vy in float, then
// floor((vAtX0 + vdy * py) * 65536 + 0.5) in double, bounded by +-2^30 (NaN to 0).
__attribute__((target("avx2"))) static void uprightRowVs(int row, int count, float vy, double vAtX0, double vdy,
                                                         int* rows, int* vs)
{
    const __m256d base = _mm256_set1_pd(vAtX0), step = _mm256_set1_pd(vdy);
    const __m256d scale = _mm256_set1_pd(65536.0), half = _mm256_set1_pd(0.5);
    const __m256d hi = _mm256_set1_pd((double)(1 << 30)), lo = _mm256_set1_pd(-(double)(1 << 30));
    const __m128 centre = _mm_set1_ps(0.5f), top = _mm_set1_ps(vy);
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    int k = 0;
    for (; k + 4 <= count; k += 4)
    {
        const __m128i r = _mm_add_epi32(_mm_set1_epi32(row + k), lanes);
        const __m128 py = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(r), centre), top);
        __m256d vv = _mm256_add_pd(base, _mm256_mul_pd(step, _mm256_cvtps_pd(py)));
        vv = _mm256_floor_pd(_mm256_add_pd(_mm256_mul_pd(vv, scale), half));
        vv = _mm256_blendv_pd(vv, hi, _mm256_cmp_pd(vv, hi, _CMP_GT_OQ));
        vv = _mm256_blendv_pd(vv, lo, _mm256_cmp_pd(vv, lo, _CMP_LT_OQ));
        vv = _mm256_and_pd(vv, _mm256_cmp_pd(vv, vv, _CMP_ORD_Q));  // NaN to 0
        _mm_storeu_si128((__m128i*)(rows + k), r);
        _mm_storeu_si128((__m128i*)(vs + k), _mm256_cvttpd_epi32(vv));
    }
    for (; k < count; ++k)
    {
        const float py = (row + k + 0.5f) - vy;
        rows[k] = row + k;
        vs[k] = fixedTexel(vAtX0 + vdy * (double)py);
    }
}
#endif

static ZR_RASTER_INLINE void rasterPolygonBody(const ccRenderTarget& t, const CCSoftwareRenderer::Cmd& c,
                                               const CCSoftwareRenderer::Vert* v, int bandY0, int bandY1)
{
    const int n = c.vertCount;
    int y0 = std::max(c.clip[1], bandY0), y1 = std::min(c.clip[3], bandY1);
    if (y0 >= y1) return;
    float ymin = v[0].y, ymax = v[0].y;
    for (int i = 1; i < n; ++i) { ymin = std::min(ymin, v[i].y); ymax = std::max(ymax, v[i].y); }
    int r0 = std::max(y0, ccClampToInt(std::ceil(ymin - 0.5f)));
    int r1 = std::min(y1, ccClampToInt(std::ceil(ymax - 0.5f)));
    if (r0 >= r1) return;

    // Attribute planes from three vertices that span an area.
    int ia = 0, ib = 1, ic = 2;
    double det = (double)(v[ib].x - v[ia].x) * (v[ic].y - v[ia].y) - (double)(v[ic].x - v[ia].x) * (v[ib].y - v[ia].y);
    if (std::fabs(det) < 1e-9 && n == 4)
    {
        ib = 2; ic = 3;
        det = (double)(v[ib].x - v[ia].x) * (v[ic].y - v[ia].y) - (double)(v[ic].x - v[ia].x) * (v[ib].y - v[ia].y);
    }
    if (std::fabs(det) < 1e-9) return;
    const double ex1 = v[ib].x - v[ia].x, ey1 = v[ib].y - v[ia].y, ex2 = v[ic].x - v[ia].x, ey2 = v[ic].y - v[ia].y;
    auto plane = [&](float a0, float a1, float a2, double& dx, double& dy) {
        double d1 = a1 - a0, d2 = a2 - a0;
        dx = (d1 * ey2 - d2 * ey1) / det;
        dy = (d2 * ex1 - d1 * ex2) / det;
    };

    CCTexture2D* tex = c.texture;
    SpanSetup s;
    s.src = c.src; s.dst = c.dst;
    int texMode = kTexNone;
    double udx = 0, udy = 0, vdx = 0, vdy = 0;
    if (tex && tex->getPixelData())
    {
        s.tex = tex->getPixelData();
        s.spans = tex->getRowSpans();
        s.tw = (int)tex->getPixelsWide();
        s.th = (int)tex->getPixelsHigh();
        plane(v[ia].u * s.tw, v[ib].u * s.tw, v[ic].u * s.tw, udx, udy);
        plane(v[ia].v * s.th, v[ib].v * s.th, v[ic].v * s.th, vdx, vdy);
        texMode = tex->isLinearFilter() ? kTexLinear : kTexNearest;
        // One texel per pixel on texel centres: bilinear equals nearest.
        const bool straight = std::fabs(std::fabs(udx) - 1) < 1e-4 && std::fabs(udy) < 1e-4 &&
                              std::fabs(vdx) < 1e-4 && std::fabs(std::fabs(vdy) - 1) < 1e-4;
        const bool turned = std::fabs(std::fabs(udy) - 1) < 1e-4 && std::fabs(udx) < 1e-4 &&
                            std::fabs(vdy) < 1e-4 && std::fabs(std::fabs(vdx) - 1) < 1e-4;
        if (texMode == kTexLinear && (straight || turned))
        {
            double u0 = v[ia].u * s.tw + udx * (0.5 - v[ia].x) + udy * (0.5 - v[ia].y);
            double v0 = v[ia].v * s.th + vdx * (0.5 - v[ia].x) + vdy * (0.5 - v[ia].y);
            double fu = u0 - std::floor(u0), fv = v0 - std::floor(v0);
            if (std::fabs(fu - 0.5) < 1e-3 && std::fabs(fv - 0.5) < 1e-3) texMode = kTexNearest;
        }
    }
    else
    {
        s.tex = NULL; s.spans = NULL; s.tw = s.th = 0;
    }

    bool uniform = true;
    for (int i = 1; i < n && uniform; ++i)
        uniform = v[i].r == v[0].r && v[i].g == v[0].g && v[i].b == v[0].b && v[i].a == v[0].a;
    int colMode;
    double cdx[4] = { 0, 0, 0, 0 }, cdy[4] = { 0, 0, 0, 0 };
    if (uniform)
    {
        colMode = (v[0].r >= 255 && v[0].g >= 255 && v[0].b >= 255 && v[0].a >= 255) ? kColWhite : kColConst;
        s.c[0] = (int)(v[0].r * 65536.0f); s.c[1] = (int)(v[0].g * 65536.0f);
        s.c[2] = (int)(v[0].b * 65536.0f); s.c[3] = (int)(v[0].a * 65536.0f);
        s.dc[0] = s.dc[1] = s.dc[2] = s.dc[3] = 0;
        if (colMode == kColWhite && texMode == kTexNone) colMode = kColConst;
    }
    else
    {
        colMode = kColSmooth;
        plane(v[ia].r, v[ib].r, v[ic].r, cdx[0], cdy[0]);
        plane(v[ia].g, v[ib].g, v[ic].g, cdx[1], cdy[1]);
        plane(v[ia].b, v[ib].b, v[ic].b, cdx[2], cdy[2]);
        plane(v[ia].a, v[ib].a, v[ic].a, cdx[3], cdy[3]);
    }
    SpanFn fn = pickSpan(texMode, colMode, blendMode(c.src, c.dst));
    const float vc[4] = { v[ia].r, v[ia].g, v[ia].b, v[ia].a };

    struct Edge { float ytop, ybot, xtop, slope; };
    Edge edges[8];
    int ne = 0;
    for (int i = 0; i < n && ne < 8; ++i)
    {
        const CCSoftwareRenderer::Vert* a = &v[i];
        const CCSoftwareRenderer::Vert* b = &v[(i + 1) % n];
        if (a->y == b->y) continue;
        if (a->y > b->y) std::swap(a, b);
        Edge& e = edges[ne++];
        e.ytop = a->y; e.ybot = b->y; e.xtop = a->x;
        e.slope = (b->x - a->x) / (b->y - a->y);
    }
    // texel steps per pixel in 16.16, the same for every row until bounded by a long span
    const double duRound = std::floor(udx * 65536.0 + 0.5), dvRound = std::floor(vdx * 65536.0 + 0.5);
    const double duWhole = std::fabs(duRound), dvWhole = std::fabs(dvRound);
    const int duFixed = duWhole <= (double)(1 << 29) ? (int)duRound : 0;
    const int dvFixed = dvWhole <= (double)(1 << 29) ? (int)dvRound : 0;
    // The steps of a span `width` pixels wide, bounded so that stepping across it can't overflow;
    // well within the bound, the steps as they are, without dividing.
    auto setSteps = [&](int width) {
        if (duWhole * width <= (double)(1 << 29) && dvWhole * width <= (double)(1 << 29))
        {
            s.du = duFixed;
            s.dv = dvFixed;
        }
        else
        {
            const double stepLimit = (double)(1 << 30) / width;
            s.du = ccClampToInt(duRound < -stepLimit ? -stepLimit : (duRound > stepLimit ? stepLimit : duRound));
            s.dv = ccClampToInt(dvRound < -stepLimit ? -stepLimit : (dvRound > stepLimit ? stepLimit : dvRound));
        }
    };
    // What the previous row computed that the next may reuse: an upright quad's rows
    // start at the same x, and where u does not move down the rows (udy 0) the same u.
    int prevX0 = INT_MIN, prevWidth = -1;
    // An upright rectangle: two vertical edges over the same rows, so every row it
    // covers has the same ends, found once.
    const bool upright = ne == 2 && edges[0].slope == 0 && edges[1].slope == 0 && edges[0].ytop == edges[1].ytop &&
                         edges[0].ybot == edges[1].ybot;
    int uprightX0 = 0, uprightX1 = 0;
    if (upright)
    {
        const float xl = std::min(edges[0].xtop, edges[1].xtop), xr = std::max(edges[0].xtop, edges[1].xtop);
        uprightX0 = std::max(c.clip[0], ccClampToInt(std::ceil(xl - 0.5f)));
        uprightX1 = std::min(c.clip[2], ccClampToInt(std::ceil(xr - 0.5f)));
    }
#ifdef ZR_AVX2_PATH
    // The commonest quads, tinted sprites and labels drawn upright and level (their texel
    // columns the same on every row): their rows are gathered and drawn together.
    typedef void (*RectFn)(const ccRenderTarget&, const int*, const int*, int, int, int, const SpanSetup&);
    const RectFn rectFn = fn == &spanLinearConstOver ? &linearConstRectAvx2
                        : fn == &spanLinearWhiteAlphaOver ? &linearAlphaRectAvx2 : NULL;
    const bool rect = upright && rectFn && udy == 0 && dvRound == 0 && vectorLevel() >= kVecAvx2;
    if (rect)
    {
        // Every row has the same ends, u and steps: only v moves down the rows. The same
        // arithmetic as the general loop below, without what it works out again per row.
        const int x0 = uprightX0, x1 = uprightX1, width = x1 - x0;
        if (width <= 0) return;
        const float ytop = edges[0].ytop, ybot = edges[0].ybot;
        const double px = x0 + 0.5 - v[ia].x;
        const double vAtX0 = v[ia].v * s.th + vdx * px;
        // the rows whose centres lie on the rectangle: one run, as the centres rise
        int ra = r0, rb = r1;
        while (ra < rb && (ra + 0.5f < ytop || ra + 0.5f >= ybot)) ++ra;
        rb = ra;
        while (rb < r1 && rb + 0.5f >= ytop && rb + 0.5f < ybot) ++rb;
        if (ra >= rb) return;
        const double py = (ra + 0.5f) - v[ia].y;
        s.u = fixedTexel(v[ia].u * s.tw + udx * px + udy * py);
        setSteps(width);
        enum { kRectRows = 64 };
        int rectRows[kRectRows], rectVs[kRectRows];
        for (int row = ra; row < rb; row += kRectRows)
        {
            const int count = std::min((int)kRectRows, rb - row);
            uprightRowVs(row, count, v[ia].y, vAtX0, vdy, rectRows, rectVs);
            rectFn(t, rectRows, rectVs, count, x0, x1, s);
        }
        return;
    }
#endif
    for (int row = r0; row < r1; ++row)
    {
        const float yc = row + 0.5f;
        int x0, x1;
        if (upright)
        {
            if (yc < edges[0].ytop || yc >= edges[0].ybot) continue;
            x0 = uprightX0;
            x1 = uprightX1;
        }
        else
        {
            float xl = 1e30f, xr = -1e30f;
            for (int i = 0; i < ne; ++i)
            {
                const Edge& e = edges[i];
                if (yc < e.ytop || yc >= e.ybot) continue;
                float x = e.xtop + (yc - e.ytop) * e.slope;
                xl = std::min(xl, x);
                xr = std::max(xr, x);
            }
            if (xl > xr) continue;
            x0 = std::max(c.clip[0], ccClampToInt(std::ceil(xl - 0.5f)));
            x1 = std::min(c.clip[2], ccClampToInt(std::ceil(xr - 0.5f)));
        }
        if (x0 >= x1) continue;
        const double px = x0 + 0.5 - v[ia].x, py = yc - v[ia].y;
        // Fixed-point starts and steps are bounded so that stepping across the span can't
        // overflow; only degenerate or absurdly large polygons ever reach the bounds.
        const int width = x1 - x0;
        if (texMode != kTexNone)
        {
            // udy * py is then 0 and adds nothing: the same u as the row before
            if (x0 != prevX0 || udy != 0) s.u = fixedTexel(v[ia].u * s.tw + udx * px + udy * py);
            s.v = fixedTexel(v[ia].v * s.th + vdx * px + vdy * py);
            if (width != prevWidth) setSteps(width);
            prevX0 = x0;
            prevWidth = width;
        }
        if (colMode == kColSmooth)
        {
            const double stepLimit = (double)(1 << 30) / width;
            for (int k = 0; k < 4; ++k)
            {
                s.dc[k] = ccClampToInt(std::max(-stepLimit, std::min(stepLimit, cdx[k] * 65536.0)));
                double cv = vc[k] + cdx[k] * px + cdy[k] * py;
                cv = cv < 0 ? 0 : (cv > 255 ? 255 : cv);
                s.c[k] = (int)(cv * 65536.0);
            }
        }
        fn(t.pixels + (size_t)row * t.width * 4, x0, x1, s);
    }
}

#if defined(ZR_AVX2_PATH)
// The same code built for SSE4.1, where floor and ceil are single instructions
// (exact, so the pixels are the same); chosen at run time.
__attribute__((target("sse4.1"))) static void rasterPolygonSse41(const ccRenderTarget& t,
                                                                 const CCSoftwareRenderer::Cmd& c,
                                                                 const CCSoftwareRenderer::Vert* v, int bandY0,
                                                                 int bandY1)
{
    rasterPolygonBody(t, c, v, bandY0, bandY1);
}

static void rasterPolygonPlain(const ccRenderTarget& t, const CCSoftwareRenderer::Cmd& c,
                               const CCSoftwareRenderer::Vert* v, int bandY0, int bandY1)
{
    rasterPolygonBody(t, c, v, bandY0, bandY1);
}

static void rasterPolygon(const ccRenderTarget& t, const CCSoftwareRenderer::Cmd& c,
                          const CCSoftwareRenderer::Vert* v, int bandY0, int bandY1)
{
    if (vectorLevel() >= kVecSse41) rasterPolygonSse41(t, c, v, bandY0, bandY1);
    else rasterPolygonPlain(t, c, v, bandY0, bandY1);
}
#else
static void rasterPolygon(const ccRenderTarget& t, const CCSoftwareRenderer::Cmd& c,
                          const CCSoftwareRenderer::Vert* v, int bandY0, int bandY1)
{
    rasterPolygonBody(t, c, v, bandY0, bandY1);
}
#endif

// ---------------------------------------------------------------------------

void CCSoftwareRenderer::setVectorLimit(int level)
{
    s_vectorLimit.store(level < kVecPlain ? kVecPlain : (level > kVecAvx512 ? kVecAvx512 : level));
}

void CCSoftwareRenderer::rasterCommands(const Batch& batch, const int* list, int count, int y0, int y1)
{
    const ccRenderTarget& t = batch.target;
    const std::vector<Cmd>& cmds = batch.cmds;
    const std::vector<Vert>& verts = batch.verts;
    for (int k = 0; k < count; ++k)
    {
        const Cmd& c = cmds[list ? list[k] : k];
        // the next command's corners and texture are fetched while this one is drawn
        if (k + 1 < count)
        {
            const Cmd& n = cmds[list ? list[k + 1] : k + 1];
            if (n.kind == 0)
            {
                __builtin_prefetch(&verts[n.firstVert]);
                __builtin_prefetch(reinterpret_cast<const char*>(&verts[n.firstVert]) + 64);
                if (n.texture) __builtin_prefetch(n.texture);
            }
        }
        if (c.kind == 1)
        {
            int ya = std::max(y0, c.clip[1]), yb = std::min(y1, c.clip[3]);
            unsigned int px;
            std::memcpy(&px, c.clearColor, 4);
            for (int y = ya; y < yb; ++y)
            {
                unsigned int* row = (unsigned int*)(t.pixels + (size_t)y * t.width * 4);
                std::fill(row + c.clip[0], row + c.clip[2], px);
            }
        }
        else if (c.rowMax > y0 && c.rowMin < y1)
        {
            rasterPolygon(t, c, &verts[c.firstVert], y0, y1);
        }
    }
}

NS_CC_END
