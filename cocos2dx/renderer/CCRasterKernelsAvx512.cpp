// The rasteriser's AVX-512 (F and BW) rows: sixteen pixels at a time, the same
// arithmetic as the eight-pixel groups of CCRasterKernelsAvx2.cpp, so the same pixels.

#include "renderer/CCRasterLanesAvx2.h"

#ifdef ZR_AVX2_PATH

NS_CC_BEGIN

namespace raster {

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
ZR_AVX512 void linearConstInside16(unsigned int* d, int from, int to, const unsigned int* top, int down, int u,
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

// The pixels [from, to) of linearWhiteRectAvx2's or (kStraight) linearAlphaRectAvx2's
// level rows (p, dp: u and du; fy the row's `frac`), or of linearWhiteTurnedAvx2's rows
// read from the transposed texels (p, dp: v and dv; fx the row's `frac`), as
// linearWhiteGroup8 draws them.
template <bool kStraight>
ZR_AVX512 static inline void linearInside16(unsigned int* d, int from, int to, const unsigned int* top, int down, int p,
                                            int dp, unsigned int frac, bool turned, const unsigned int* texEnd, int room)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i c256 = _mm512_set1_epi16(256);
    const __m512i alphaMask = _mm512_set1_epi32((int)0xFF000000u);
    const __m512i fixedW = _mm512_set1_epi16((short)frac);
    const __m512i fixedG = _mm512_sub_epi16(c256, fixedW);
    for (int i = from; i < to; i += 16, p += 16 * dp)
    {
        const int m = to - i < 16 ? to - i : 16;
        Taps16 t;
        gatherLevelTaps16(top, top + down, p, dp, m, texEnd, t);
        // blank: straight texels without alpha, premultiplied ones all zero
        const __m512i any = _mm512_or_si512(_mm512_or_si512(t.a, t.b), _mm512_or_si512(t.c, t.e));
        if (_mm512_test_epi32_mask(any, kStraight ? alphaMask : any) == 0) continue;
        // the transposed texels' rows are the texture's columns: b and c swap
        const __m512i b = turned ? t.c : t.b, c = turned ? t.b : t.c;
        const __m512i movingLo = spreadWeightsLo16(t.fx), movingHi = spreadWeightsHi16(t.fx);
        const __m512i fxlo = turned ? fixedW : movingLo, fxhi = turned ? fixedW : movingHi;
        const __m512i fylo = turned ? movingLo : fixedW, fyhi = turned ? movingHi : fixedW;
        const __m512i gxlo = _mm512_sub_epi16(c256, fxlo), gxhi = _mm512_sub_epi16(c256, fxhi);
        const __m512i gylo = turned ? _mm512_sub_epi16(c256, fylo) : fixedG;
        const __m512i gyhi = turned ? _mm512_sub_epi16(c256, fyhi) : fixedG;
        __m512i slo = lerpLanes16(lerpLanes16(_mm512_unpacklo_epi8(t.a, zero), _mm512_unpacklo_epi8(b, zero), gxlo, fxlo),
                                  lerpLanes16(_mm512_unpacklo_epi8(c, zero), _mm512_unpacklo_epi8(t.e, zero), gxlo, fxlo),
                                  gylo, fylo);
        __m512i shi = lerpLanes16(lerpLanes16(_mm512_unpackhi_epi8(t.a, zero), _mm512_unpackhi_epi8(b, zero), gxhi, fxhi),
                                  lerpLanes16(_mm512_unpackhi_epi8(c, zero), _mm512_unpackhi_epi8(t.e, zero), gxhi, fxhi),
                                  gyhi, fyhi);
        const __mmask16 in = (__mmask16)(m == 16 ? 0xFFFFu : (1u << m) - 1);
        // opaque taps mix to an opaque source, which over any pixel is the source
        const __m512i all = _mm512_and_si512(_mm512_and_si512(t.a, t.b), _mm512_and_si512(t.c, t.e));
        if (_mm512_cmpeq_epi32_mask(_mm512_and_si512(all, alphaMask), alphaMask) == 0xFFFF)
        {
            _mm512_mask_storeu_epi32(d + i, in, _mm512_packus_epi16(slo, shi));
            continue;
        }
        const __m512i dv = i + 16 <= room ? _mm512_loadu_si512(d + i) : _mm512_maskz_loadu_epi32(in, d + i);
        if (kStraight)
        {
            const __m512i rlo = alphaOverLanes16(slo, _mm512_unpacklo_epi8(dv, zero));
            const __m512i rhi = alphaOverLanes16(shi, _mm512_unpackhi_epi8(dv, zero));
            _mm512_mask_storeu_epi32(d + i, in, _mm512_packus_epi16(rlo, rhi));
        }
        else
            _mm512_mask_storeu_epi32(d + i, in, overLanes16(slo, shi, dv));
    }
}

ZR_AVX512 void linearAlphaInside16(unsigned int* d, int from, int to, const unsigned int* top, int down, int u, int du,
                                   int v, const unsigned int* texEnd, int room)
{
    linearInside16<true>(d, from, to, top, down, u, du, ((unsigned int)v >> 8) & 255, false, texEnd, room);
}

ZR_AVX512 void linearWhiteInside16(unsigned int* d, int from, int to, const unsigned int* top, int down, int p, int dp,
                                   unsigned int frac, bool turned, const unsigned int* texEnd, int room)
{
    linearInside16<false>(d, from, to, top, down, p, dp, frac, turned, texEnd, room);
}

}  // namespace raster

NS_CC_END

#endif
