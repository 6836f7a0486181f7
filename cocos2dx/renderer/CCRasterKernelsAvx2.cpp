// The rasteriser's AVX2 rows: eight pixels at a time, the same arithmetic as the SSE2
// and plain forms, so the same pixels (chosen at run time).

#include "renderer/CCRasterLanesAvx2.h"

#include <vector>

#ifdef ZR_AVX2_PATH

NS_CC_BEGIN

namespace raster {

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

__attribute__((target("avx2"))) int overRowAvx2(unsigned int* d, const unsigned int* t, int n)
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

// floor((a + b) / 2) per byte: a bilinear lerp whose weight is a half, exact.
__attribute__((target("avx2"))) static inline __m256i halfLerp8(__m256i a, __m256i b)
{
    return _mm256_sub_epi8(_mm256_avg_epu8(a, b), _mm256_and_si256(_mm256_xor_si256(a, b), _mm256_set1_epi8(1)));
}

// The bilinear mix of eight pixels' taps a b (top row) and c e (bottom row) with weights
// fx, fy the same for all, then over the eight pixels at d. Blank taps leave the pixels
// as they are; opaque ones replace them (over an opaque source is the source). Weights of
// 0 or a half (`halves`) mix the bytes as they are, with the same result. Only the first
// m pixels are read and written (m < 8 at the end of a row; the taps of the others zero).
__attribute__((target("avx2"), always_inline)) static inline void bilinearOverConst8(unsigned int* d, __m256i a, __m256i b,
                                                                                   __m256i c, __m256i e, unsigned int fx,
                                                                                   unsigned int fy, bool halves, int m)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i inSpan = _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i alphaMask = _mm256_set1_epi32((int)0xFF000000u);
    __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, e));
    if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(any, zero)) == 0xFFFFFFFFu) return;
    const __m256i all = _mm256_and_si256(_mm256_and_si256(a, b), _mm256_and_si256(c, e));
    const bool opaque =
        (unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(all, alphaMask), alphaMask)) == 0xFFFFFFFFu;
    __m256i slo, shi;
    if (halves)
    {
        const __m256i top = fx ? halfLerp8(a, b) : a, bot = fx ? halfLerp8(c, e) : c;
        const __m256i px = fy ? halfLerp8(top, bot) : top;
        if (opaque)
        {
            _mm256_storeu_si256((__m256i*)d, px);  // a shorter group has zero taps: never opaque
            return;
        }
        slo = _mm256_unpacklo_epi8(px, zero);
        shi = _mm256_unpackhi_epi8(px, zero);
    }
    else
    {
        const __m256i wx1 = _mm256_set1_epi16((short)fx), wx0 = _mm256_set1_epi16((short)(256 - fx));
        const __m256i wy1 = _mm256_set1_epi16((short)fy), wy0 = _mm256_set1_epi16((short)(256 - fy));
        __m256i tlo = lerpLanes8(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), wx0, wx1);
        __m256i thi = lerpLanes8(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), wx0, wx1);
        __m256i blo = lerpLanes8(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(e, zero), wx0, wx1);
        __m256i bhi = lerpLanes8(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(e, zero), wx0, wx1);
        slo = lerpLanes8(tlo, blo, wy0, wy1);
        shi = lerpLanes8(thi, bhi, wy0, wy1);
        if (opaque)
        {
            _mm256_storeu_si256((__m256i*)d, _mm256_packus_epi16(slo, shi));
            return;
        }
    }
    if (m == 8)
        _mm256_storeu_si256((__m256i*)d, overLanes8(slo, shi, _mm256_loadu_si256((const __m256i*)d)));
    else
        _mm256_maskstore_epi32((int*)d, inSpan, overLanes8(slo, shi, _mm256_maskload_epi32((const int*)d, inSpan)));
}

static inline bool halfWeights(unsigned int fx, unsigned int fy)
{
    return (fx == 0 || fx == 128) && (fy == 0 || fy == 128);
}

template <bool kHalves>
__attribute__((target("avx2"))) static int linearRowAvx2Of(unsigned int* d, const unsigned int* r0, const unsigned int* r1,
                                                           int n, unsigned int fx, unsigned int fy)
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        __m256i a = _mm256_loadu_si256((const __m256i*)(r0 + i)), b = _mm256_loadu_si256((const __m256i*)(r0 + i + 1));
        __m256i c = _mm256_loadu_si256((const __m256i*)(r1 + i)), e = _mm256_loadu_si256((const __m256i*)(r1 + i + 1));
        bilinearOverConst8(d + i, a, b, c, e, fx, fy, kHalves, 8);
    }
    if (i < n)
    {
        const int m = n - i;
        const __m256i in = _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        __m256i a = _mm256_maskload_epi32((const int*)(r0 + i), in), b = _mm256_maskload_epi32((const int*)(r0 + i + 1), in);
        __m256i c = _mm256_maskload_epi32((const int*)(r1 + i), in), e = _mm256_maskload_epi32((const int*)(r1 + i + 1), in);
        bilinearOverConst8(d + i, a, b, c, e, fx, fy, kHalves, m);
    }
    return n;
}

int linearRowAvx2(unsigned int* d, const unsigned int* r0, const unsigned int* r1, int n, unsigned int fx,
                  unsigned int fy)
{
    return halfWeights(fx, fy) ? linearRowAvx2Of<true>(d, r0, r1, n, fx, fy) : linearRowAvx2Of<false>(d, r0, r1, n, fx, fy);
}

// Pixel i's taps at p + i * step: q[0], q[1] and q[tw], q[tw + 1]. A step of one texture row
// down or up (a frame turned by 90 degrees) shares each pixel's bottom taps with a
// neighbour's top ones.
template <bool kHalves>
__attribute__((target("avx2"))) static int linearRowStepAvx2Of(unsigned int* d, const unsigned int* p, int n, long step,
                                                               int tw, unsigned int fx, unsigned int fy)
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const unsigned int* q = p + i * step;
        __m128i top[8], bot[8];
        for (int j = 0; j < 8; ++j) top[j] = _mm_loadl_epi64((const __m128i*)(q + j * step));
        if (step == tw)
        {
            for (int j = 0; j < 7; ++j) bot[j] = top[j + 1];
            bot[7] = _mm_loadl_epi64((const __m128i*)(q + 8 * step));
        }
        else if (step == -(long)tw)
        {
            bot[0] = _mm_loadl_epi64((const __m128i*)(q + tw));
            for (int j = 1; j < 8; ++j) bot[j] = top[j - 1];
        }
        else
            for (int j = 0; j < 8; ++j) bot[j] = _mm_loadl_epi64((const __m128i*)(q + j * step + tw));
        Taps8 t;
        splitTaps8(top, bot, t);
        bilinearOverConst8(d + i, t.a, t.b, t.c, t.e, fx, fy, kHalves, 8);
    }
    if (i < n)
    {
        const int m = n - i;
        const unsigned int* q = p + i * step;
        __m128i top[8], bot[8];
        for (int j = 0; j < 8; ++j)
        {
            top[j] = j < m ? _mm_loadl_epi64((const __m128i*)(q + j * step)) : _mm_setzero_si128();
            bot[j] = j < m ? _mm_loadl_epi64((const __m128i*)(q + j * step + tw)) : _mm_setzero_si128();
        }
        Taps8 t;
        splitTaps8(top, bot, t);
        bilinearOverConst8(d + i, t.a, t.b, t.c, t.e, fx, fy, kHalves, m);
    }
    return n;
}

int linearRowStepAvx2(unsigned int* d, const unsigned int* p, int n, long step, int tw, unsigned int fx, unsigned int fy)
{
    return halfWeights(fx, fy) ? linearRowStepAvx2Of<true>(d, p, n, step, tw, fx, fy)
                               : linearRowStepAvx2Of<false>(d, p, n, step, tw, fx, fy);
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
    // opaque taps mix to an opaque source, which over any pixel is the source
    const __m256i all = _mm256_and_si256(_mm256_and_si256(t.a, t.b), _mm256_and_si256(t.c, t.e));
    if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(all, alphaMask), alphaMask)) == 0xFFFFFFFFu)
    {
        storeMasked8(d, m, inSpan, _mm256_packus_epi16(slo, shi));
        return;
    }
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
__attribute__((target("avx2"))) static int linearWhiteRowAvx2Of(unsigned int* d, const unsigned int* tex, int tw,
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
__attribute__((target("avx2"))) void linearConstRectAvx2(const ccRenderTarget& t, const int* rows, const int* vs,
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

// gatherLevelTaps8 where the columns read by the first m pixels lie within eight texels
// (a magnified or one-to-one row): one load per texture row and a permute per tap. The
// eight texels from the first column must lie before texEnd; otherwise, or when the
// columns spread wider, the taps are read pixel by pixel.
__attribute__((target("avx2"))) static inline void gatherNearTaps8(const unsigned int* top, const unsigned int* bot,
                                                                   int u, int du, int m, const unsigned int* texEnd,
                                                                   Taps8& t)
{
    const int x0 = u >> 16, xl = (u + du * (m - 1)) >> 16;
    const int base = std::min(x0, xl);
    if (std::abs(xl - x0) + 2 > 8 || texEnd - (std::max(top, bot) + base) < 8)
    {
        gatherLevelTaps8(top, bot, u, du, m, t);
        return;
    }
    const __m256i steps = _mm256_min_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(m - 1));
    const __m256i pos = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(_mm256_set1_epi32(du), steps));
    const __m256i left = _mm256_sub_epi32(_mm256_srai_epi32(pos, 16), _mm256_set1_epi32(base));
    const __m256i right = _mm256_add_epi32(left, _mm256_set1_epi32(1));
    const __m256i tr = _mm256_loadu_si256((const __m256i*)(top + base));
    const __m256i br = _mm256_loadu_si256((const __m256i*)(bot + base));
    t.a = _mm256_permutevar8x32_epi32(tr, left);
    t.b = _mm256_permutevar8x32_epi32(tr, right);
    t.c = _mm256_permutevar8x32_epi32(br, left);
    t.e = _mm256_permutevar8x32_epi32(br, right);
    t.fx = fractions8(u, du);
    t.fy = _mm256_setzero_si256();
}

// The last step of linearWhiteGroup8<false>: the source mixed down the rows from its top
// and bottom row mixes (16-bit lanes) with fy spread over each pixel's lanes, over the
// first m of eight pixels at d. A blank source leaves them as they are; an opaque one
// replaces them.
__attribute__((target("avx2"), always_inline)) static inline void mixDownOver8(unsigned int* d, int m, __m256i tlo,
                                                                              __m256i thi, __m256i blo, __m256i bhi,
                                                                              __m256i fylo, __m256i fyhi, int room)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c256 = _mm256_set1_epi16(256);
    const __m256i alphaMask = _mm256_set1_epi32((int)0xFF000000u);
    const __m256i inSpan = _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i slo = lerpLanes8(tlo, blo, _mm256_sub_epi16(c256, fylo), fylo);
    const __m256i shi = lerpLanes8(thi, bhi, _mm256_sub_epi16(c256, fyhi), fyhi);
    const __m256i px = _mm256_packus_epi16(slo, shi);
    if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(px, zero)) == 0xFFFFFFFFu) return;
    if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(px, alphaMask), alphaMask)) == 0xFFFFFFFFu)
    {
        storeMasked8(d, m, inSpan, px);
        return;
    }
    const __m256i dv8 = m == 8 || room >= 8 ? _mm256_loadu_si256((const __m256i*)d) : _mm256_maskload_epi32((const int*)d, inSpan);
    storeMasked8(d, m, inSpan, overLanes8(slo, shi, dv8));
}

// linearWhiteGroup8<false> on two rows that read the same texture rows (of a level
// rectangle magnified down the rows), their fy `fy0` and `fy1`: the row mixes are worked
// out once for both.
__attribute__((target("avx2"), always_inline)) static inline void linearWhitePair8(unsigned int* d0, unsigned int* d1, int m,
                                                                                  const Taps8& t, unsigned int fy0,
                                                                                  unsigned int fy1, int room)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c256 = _mm256_set1_epi16(256);
    __m256i any = _mm256_or_si256(_mm256_or_si256(t.a, t.b), _mm256_or_si256(t.c, t.e));
    if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(any, zero)) == 0xFFFFFFFFu) return;
    const __m256i fxlo = spreadWeightsLo8(t.fx), fxhi = spreadWeightsHi8(t.fx);
    const __m256i gxlo = _mm256_sub_epi16(c256, fxlo), gxhi = _mm256_sub_epi16(c256, fxhi);
    const __m256i tlo = lerpLanes8(_mm256_unpacklo_epi8(t.a, zero), _mm256_unpacklo_epi8(t.b, zero), gxlo, fxlo);
    const __m256i thi = lerpLanes8(_mm256_unpackhi_epi8(t.a, zero), _mm256_unpackhi_epi8(t.b, zero), gxhi, fxhi);
    const __m256i blo = lerpLanes8(_mm256_unpacklo_epi8(t.c, zero), _mm256_unpacklo_epi8(t.e, zero), gxlo, fxlo);
    const __m256i bhi = lerpLanes8(_mm256_unpackhi_epi8(t.c, zero), _mm256_unpackhi_epi8(t.e, zero), gxhi, fxhi);
    const __m256i f0 = _mm256_set1_epi16((short)fy0), f1 = _mm256_set1_epi16((short)fy1);
    mixDownOver8(d0, m, tlo, thi, blo, bhi, f0, f0, room);
    mixDownOver8(d1, m, tlo, thi, blo, bhi, f1, f1, room);
}

// A group of linearWhiteTurnedAvx2's rows read from the transposed texels: the first m
// of eight pixels at d, at p (16.16 along the copy's rows `k0` and `k1`, the texture's
// columns tx and tx + 1) stepping by dp, fx the row's. Each texel's mix across the two
// columns serves every pixel that reads it: where the pixels read at most eight texels
// of a row, the texels are mixed once and handed out to the pixels' top and bottom taps.
// Otherwise false, nothing drawn.
__attribute__((target("avx2"), always_inline)) static inline bool turnedGroup8(unsigned int* d, int m, const unsigned int* k0,
                                                                              const unsigned int* k1, int p, int dp,
                                                                              __m256i fx, __m256i gx,
                                                                              const unsigned int* end, int room)
{
    const int y0 = p >> 16, yl = (p + dp * (m - 1)) >> 16;
    const int base = std::min(y0, yl), range = std::abs(yl - y0) + 2;
    if (range > 8 || end - (k1 + base) < 8) return false;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i left = _mm256_loadu_si256((const __m256i*)(k0 + base));
    const __m256i right = _mm256_loadu_si256((const __m256i*)(k1 + base));
    // the texels read all zero: the pixels stay as they are
    const __m256i read = _mm256_and_si256(_mm256_or_si256(left, right), _mm256_cmpgt_epi32(_mm256_set1_epi32(range), lanes));
    if ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi32(read, zero)) == 0xFFFFFFFFu) return true;
    const __m256i steps = _mm256_min_epi32(lanes, _mm256_set1_epi32(m - 1));
    const __m256i pos = _mm256_add_epi32(_mm256_set1_epi32(p), _mm256_mullo_epi32(_mm256_set1_epi32(dp), steps));
    const __m256i topAt = _mm256_sub_epi32(_mm256_srai_epi32(pos, 16), _mm256_set1_epi32(base));
    // each texel row's mix across the two columns, bytes again (a mix of bytes is one)
    const __m256i mixed = _mm256_packus_epi16(
        lerpLanes8(_mm256_unpacklo_epi8(left, zero), _mm256_unpacklo_epi8(right, zero), gx, fx),
        lerpLanes8(_mm256_unpackhi_epi8(left, zero), _mm256_unpackhi_epi8(right, zero), gx, fx));
    const __m256i top = _mm256_permutevar8x32_epi32(mixed, topAt);
    const __m256i bot = _mm256_permutevar8x32_epi32(mixed, _mm256_add_epi32(topAt, _mm256_set1_epi32(1)));
    const __m256i fy = fractions8(p, dp);
    mixDownOver8(d, m, _mm256_unpacklo_epi8(top, zero), _mm256_unpackhi_epi8(top, zero), _mm256_unpacklo_epi8(bot, zero),
                 _mm256_unpackhi_epi8(bot, zero), spreadWeightsLo8(fy), spreadWeightsHi8(fy), room);
    return true;
}

// spanLinearWhiteAlphaOver (kStraight) or spanLinearWhiteOver on the rows of an upright
// rectangle whose texel columns stay put, as linearConstRectAvx2 does for tinted ones:
// only the pixels whose taps may read a texel with alpha (straight) or that is not zero.
template <bool kStraight>
__attribute__((target("avx2"))) static void linearRectAvx2Of(const ccRenderTarget& t, const int* rows, const int* vs,
                                                             int count, int x0, int x1, const SpanSetup& s)
{
    const int n = x1 - x0;
    if (n <= 0) return;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const unsigned int* texEnd = tex + (size_t)s.tw * s.th;
    const int tw = s.tw, th = s.th, u0 = s.u - 32768, du = s.du;
    int lo, hi;
    insideRun(n, u0, 0, du, 0, tw - 1, 1, lo, hi);
    const bool wide = vectorLevel() >= kVecAvx512;
    const int room = t.width - x0;  // the pixels of a destination row from x0 on: read whole where they can
    InkedRuns inked(s.spans, kStraight ? 2 : 0, tw, u0, du, n);
    for (int j = 0; j < count; ++j)
    {
        unsigned int* d = (unsigned int*)(t.pixels + (size_t)rows[j] * t.width * 4) + x0;
        const int v0 = vs[j] - 32768;
        const LevelRow r(v0, 0, tw, th);
        if (r.v < 0 || (r.v >> 16) >= r.vEnd)
        {
            linearClamped<kStraight>(d, tex, tw, th, u0, v0, du, 0, 0, n);
            continue;
        }
        int a, b;
        inked.get(r.v >> 16, (r.v >> 16) + (r.down ? 1 : 0), a, b);
        if (a >= b) continue;
        linearClamped<kStraight>(d, tex, tw, th, u0, v0, du, 0, a, std::min(b, lo));
        // the inside columns as linearWhiteRowAvx2<kTapsLevel, kStraight> draws them
        const unsigned int* top = tex + (size_t)(r.v >> 16) * tw;
        const unsigned int fyRow = ((unsigned int)r.v >> 8) & 255;
        const int from = std::max(a, lo), to = std::min(b, hi);
        int u = u0 + du * from;
        if (wide && kStraight)
            linearAlphaInside16(d, from, to, top, r.down, u, du, r.v, texEnd, room);
        else if (wide)
            linearWhiteInside16(d, from, to, top, r.down, u, du, fyRow, false, texEnd, room);
        else if (!kStraight && du == 65536)
        {
            // one texel a pixel: the weights are the row's, the taps whole loads
            if (to > from)
                linearRowAvx2(d + from, top + (u >> 16), top + r.down + (u >> 16), to - from, ((unsigned int)u >> 8) & 255,
                              fyRow);
        }
        else
        {
            // the next row, when it reads the same texture rows, shares the row mixes
            unsigned int* d1 = NULL;
            unsigned int fyNext = 0;
            if (!kStraight && j + 1 < count)
            {
                const int v1 = vs[j + 1] - 32768;
                const LevelRow r1(v1, 0, tw, th);
                if (r1.v >= 0 && (r1.v >> 16) == (r.v >> 16) && r1.down == r.down)
                {
                    d1 = (unsigned int*)(t.pixels + (size_t)rows[j + 1] * t.width * 4) + x0;
                    fyNext = ((unsigned int)r1.v >> 8) & 255;
                    linearClamped<kStraight>(d1, tex, tw, th, u0, v1, du, 0, a, std::min(b, lo));
                    linearClamped<kStraight>(d1, tex, tw, th, u0, v1, du, 0, std::max(a, hi), b);
                }
            }
            const __m256i fy = _mm256_set1_epi16((short)fyRow);
            for (int i = from; i < to; i += 8, u += 8 * du)
            {
                const int m = to - i < 8 ? to - i : 8;
                Taps8 taps;
                gatherNearTaps8(top, top + r.down, u, du, m, texEnd, taps);
                if (d1) linearWhitePair8(d + i, d1 + i, m, taps, fyRow, fyNext, room - i);
                else linearWhiteGroup8<kStraight>(d + i, m, taps, fy, fy, room - i);
            }
            if (d1) ++j;
        }
        linearClamped<kStraight>(d, tex, tw, th, u0, v0, du, 0, std::max(a, hi), b);
    }
}

void linearAlphaRectAvx2(const ccRenderTarget& t, const int* rows, const int* vs, int count, int x0, int x1,
                         const SpanSetup& s)
{
    linearRectAvx2Of<true>(t, rows, vs, count, x0, x1, s);
}

void linearWhiteRectAvx2(const ccRenderTarget& t, const int* rows, const int* vs, int count, int x0, int x1,
                         const SpanSetup& s)
{
    linearRectAvx2Of<false>(t, rows, vs, count, x0, x1, s);
}

// The texels [c0, c0 + cols) x [r0, r0 + rowLen) of a texture turned into rows: row k of
// the copy holds texel column c0 + k from texel row r0 down, with room after the last row
// for a whole load of sixteen.
__attribute__((target("avx2"))) static const unsigned int* transposedTexels(const unsigned int* tex, int tw, int c0,
                                                                            int cols, int r0, int rowLen,
                                                                            std::vector<unsigned int>& out)
{
    const size_t used = (size_t)cols * rowLen;
    if (out.size() < used + 32) out.resize(used + 32);
    unsigned int* o = &out[0];
    // four texel rows by four columns at a time
    int y = 0;
    for (; y + 4 <= rowLen; y += 4)
    {
        const unsigned int* src = tex + (size_t)(r0 + y) * tw + c0;
        int k = 0;
        for (; k + 4 <= cols; k += 4)
        {
            __m128 q0 = _mm_castsi128_ps(_mm_loadu_si128((const __m128i*)(src + k)));
            __m128 q1 = _mm_castsi128_ps(_mm_loadu_si128((const __m128i*)(src + tw + k)));
            __m128 q2 = _mm_castsi128_ps(_mm_loadu_si128((const __m128i*)(src + 2 * (size_t)tw + k)));
            __m128 q3 = _mm_castsi128_ps(_mm_loadu_si128((const __m128i*)(src + 3 * (size_t)tw + k)));
            _MM_TRANSPOSE4_PS(q0, q1, q2, q3);
            _mm_storeu_si128((__m128i*)(o + (size_t)k * rowLen + y), _mm_castps_si128(q0));
            _mm_storeu_si128((__m128i*)(o + (size_t)(k + 1) * rowLen + y), _mm_castps_si128(q1));
            _mm_storeu_si128((__m128i*)(o + (size_t)(k + 2) * rowLen + y), _mm_castps_si128(q2));
            _mm_storeu_si128((__m128i*)(o + (size_t)(k + 3) * rowLen + y), _mm_castps_si128(q3));
        }
        for (; k < cols; ++k)
            for (int r = 0; r < 4; ++r) o[(size_t)k * rowLen + y + r] = src[(size_t)r * tw + k];
    }
    for (; y < rowLen; ++y)
    {
        const unsigned int* src = tex + (size_t)(r0 + y) * tw + c0;
        for (int k = 0; k < cols; ++k) o[(size_t)k * rowLen + y] = src[k];
    }
    std::fill(o + used, o + used + 32, 0u);
    return o;
}

enum { kTurnedCopyTexels = 1 << 18 };

__attribute__((target("avx2"))) void linearWhiteTurnedAvx2(const ccRenderTarget& t, const int* rows, const int* us,
                                                           int count, int x0, int x1, const SpanSetup& s)
{
    const int n = x1 - x0;
    if (n <= 0) return;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const int tw = s.tw, th = s.th, v0 = s.v - 32768, dv = s.dv;
    // the pixels whose taps lie within the texture's rows: the same on every row
    int lo, hi;
    insideRun(n, 0, v0, 0, dv, 1, th - 1, lo, hi);
    const int room = t.width - x0;
    // the rows whose two texel columns lie within the texture, and the texels they read
    int cMin = INT_MAX, cMax = INT_MIN;
    for (int j = 0; j < count; ++j)
    {
        const int tx = (us[j] - 32768) >> 16;
        if (tx < 0 || tx >= tw - 1) continue;
        cMin = std::min(cMin, tx);
        cMax = std::max(cMax, tx + 1);
    }
    const unsigned int* copy = NULL;
    int rowLen = 0, rFirst = 0;
    static thread_local std::vector<unsigned int> scratch;
    if (hi > lo && cMin <= cMax)
    {
        const int ya = (v0 + dv * lo) >> 16, yb = (v0 + dv * (hi - 1)) >> 16;
        rFirst = std::min(ya, yb);
        rowLen = std::abs(yb - ya) + 2;
        // a far shrunk frame reads few of the texels it would copy: drawn as it is
        if ((size_t)(cMax - cMin + 1) * rowLen > (size_t)kTurnedCopyTexels)
        {
            SpanSetup row = s;
            for (int j = 0; j < count; ++j)
            {
                row.u = us[j];
                spanLinearWhiteOver(t.pixels + (size_t)rows[j] * t.width * 4, x0, x1, row);
            }
            return;
        }
        copy = transposedTexels(tex, tw, cMin, cMax - cMin + 1, rFirst, rowLen, scratch);
    }
    const unsigned int* copyEnd = copy ? copy + (size_t)(cMax - cMin + 1) * rowLen + 32 : NULL;
    const bool wide = vectorLevel() >= kVecAvx512;
    for (int j = 0; j < count; ++j)
    {
        unsigned int* d = (unsigned int*)(t.pixels + (size_t)rows[j] * t.width * 4) + x0;
        const int u = us[j] - 32768, tx = u >> 16;
        if (!copy || tx < 0 || tx >= tw - 1)
        {
            linearWhiteClamped(d, tex, tw, th, u, v0, 0, dv, 0, n);
            continue;
        }
        linearWhiteClamped(d, tex, tw, th, u, v0, 0, dv, 0, lo);
        const unsigned int* top = copy + (size_t)(tx - cMin) * rowLen;
        const unsigned int fxRow = ((unsigned int)u >> 8) & 255;
        int p = v0 + dv * lo - (rFirst << 16);  // v within the copy's rows
        if (wide)
            linearWhiteInside16(d, lo, hi, top, rowLen, p, dv, fxRow, true, copyEnd, room);
        else
        {
            const __m256i fx = _mm256_set1_epi32((int)fxRow);
            const __m256i fxw = _mm256_set1_epi16((short)fxRow), gxw = _mm256_set1_epi16((short)(256 - fxRow));
            for (int i = lo; i < hi; i += 8, p += 8 * dv)
            {
                const int m = hi - i < 8 ? hi - i : 8;
                if (turnedGroup8(d + i, m, top, top + rowLen, p, dv, fxw, gxw, copyEnd, room - i)) continue;
                Taps8 g;
                gatherNearTaps8(top, top + rowLen, p, dv, m, copyEnd, g);
                // the copy's rows are the texture's columns: b and c swap, fx stays put
                Taps8 taps;
                taps.a = g.a; taps.b = g.c; taps.c = g.b; taps.e = g.e;
                taps.fx = fx;
                linearWhiteGroup8<false>(d + i, m, taps, spreadWeightsLo8(g.fx), spreadWeightsHi8(g.fx), room - i);
            }
        }
        linearWhiteClamped(d, tex, tw, th, u, v0, 0, dv, hi, n);
    }
}

int linearWhiteRowAvx2(unsigned int* d, const unsigned int* tex, int tw, int down, int& u, int& v, int du, int dv,
                       int n, bool straight)
{
    if (straight)
        return dv == 0 ? linearWhiteRowAvx2Of<kTapsLevel, true>(d, tex, tw, down, u, v, du, dv, n)
                       : linearWhiteRowAvx2Of<kTapsInside, true>(d, tex, tw, down, u, v, du, dv, n);
    return dv == 0 ? linearWhiteRowAvx2Of<kTapsLevel, false>(d, tex, tw, down, u, v, du, dv, n)
                   : linearWhiteRowAvx2Of<kTapsInside, false>(d, tex, tw, down, u, v, du, dv, n);
}

__attribute__((target("avx2"))) void linearConstSpanAvx2(unsigned int* d, const unsigned int* tex, int tw, int th,
                                                         int u0, int v0, int du, int dv, int n, const SpanSetup& s)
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
}

// The 16.16 v of `count` rows from `row` on, four at a time, in the arithmetic of the
// general row loop: py = (row + 0.5f) - vy in float, then
// floor((vAtX0 + vdy * py) * 65536 + 0.5) in double, bounded by +-2^30 (NaN to 0).
__attribute__((target("avx2"))) void uprightRowVs(int row, int count, float vy, double vAtX0, double vdy,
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

}  // namespace raster

NS_CC_END

#endif
