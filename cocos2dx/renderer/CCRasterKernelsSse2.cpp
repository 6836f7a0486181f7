// The rasteriser's SSE2 rows: four pixels at a time, the same arithmetic as the plain
// forms (CCRasterKernelsScalar.cpp), so the same pixels.

#include "renderer/CCRasterKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>

// Blends rows of four pixels per step, for premultiplied and straight alpha, with plain, bilinear
// or tinted sources. Each exported row function starts at pixel i, stops when fewer than four
// pixels remain and returns the index it reached, so the caller's plain loop can finish. Bytes are
// widened to 16-bit lanes, two pixels per register, worked on by the small lane helpers and packed
// back. Groups that cannot change the destination are skipped before it is loaded. The functions
// that step through a texture also move the caller's u and v along.
NS_CC_BEGIN

namespace raster {

// src over dst for 4 pixels given as 16-bit lanes (two pixels per register).
static inline __m128i overLanes(__m128i slo, __m128i shi, __m128i dv)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c128 = _mm_set1_epi16(128);
    __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
    // Shuffle pattern 0xFF copies lane 3, the alpha, over all four lanes of each pixel, so one
    // multiplication serves every channel.
    __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
    __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
    // Products reach 255 * 255 + 128 = 65153, which fits an unsigned 16-bit lane. Adding the
    // value's own high byte and shifting by 8 divides by 255 with rounding: destination 200 under
    // alpha 128 gives 200 * 127 + 128 = 25528, plus 99 is 25627, and the shift leaves 100.
    __m128i plo = _mm_add_epi16(_mm_mullo_epi16(dlo, _mm_sub_epi16(c255, alo)), c128);
    __m128i phi = _mm_add_epi16(_mm_mullo_epi16(dhi, _mm_sub_epi16(c255, ahi)), c128);
    plo = _mm_srli_epi16(_mm_add_epi16(plo, _mm_srli_epi16(plo, 8)), 8);
    phi = _mm_srli_epi16(_mm_add_epi16(phi, _mm_srli_epi16(phi, 8)), 8);
    // The pack saturates, so a source of 200 plus a remainder of 100 is stored as 255 instead of
    // wrapping.
    return _mm_packus_epi16(_mm_adds_epu16(slo, plo), _mm_adds_epu16(shi, phi));
}

// The weights must add up to 256. The sum is then at most 255 * 256 = 65280, which fits unsigned,
// and needs the logical shift because the top bit may be set. The fraction is dropped: 255 and 0
// at equal weights give 127.
static inline __m128i lerpLanes(__m128i a, __m128i b, __m128i wa, __m128i wb)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wa), _mm_mullo_epi16(b, wb)), 8);
}

// Bilinear mix of the four taps a b / c e of 4 pixels, then over the 4 pixels at d.
static inline void bilinearOverLanes(unsigned int* d, __m128i a, __m128i b, __m128i c, __m128i e,
                                     __m128i wx0, __m128i wx1, __m128i wy0, __m128i wy1)
{
    const __m128i zero = _mm_setzero_si128();
    // Mixes left and right first, for the upper and lower taps, then the two results vertically.
    // Each stage drops its fraction, so changing the order could change pixels.
    __m128i tlo = lerpLanes(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wx0, wx1);
    __m128i thi = lerpLanes(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wx0, wx1);
    __m128i blo = lerpLanes(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(e, zero), wx0, wx1);
    __m128i bhi = lerpLanes(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(e, zero), wx0, wx1);
    __m128i slo = lerpLanes(tlo, blo, wy0, wy1), shi = lerpLanes(thi, bhi, wy0, wy1);
    __m128i dv = _mm_loadu_si128((const __m128i*)d);
    _mm_storeu_si128((__m128i*)d, overLanes(slo, shi, dv));
}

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
    // _mm_set_epi32 takes the highest lane first, so pixel 3 is named first to end up last in
    // memory order.
    t.a = _mm_set_epi32((int)p[3][0], (int)p[2][0], (int)p[1][0], (int)p[0][0]);
    t.b = _mm_set_epi32((int)p[3][1], (int)p[2][1], (int)p[1][1], (int)p[0][1]);
    t.c = _mm_set_epi32((int)p[3][down], (int)p[2][down], (int)p[1][down], (int)p[0][down]);
    t.e = _mm_set_epi32((int)p[3][down + 1], (int)p[2][down + 1], (int)p[1][down + 1], (int)p[0][down + 1]);
    // weights computed in registers (going through memory as 16-bit values stalls the loads)
    const __m128i byte = _mm_set1_epi32(255);
    __m128i wu = _mm_add_epi32(_mm_set1_epi32(u), _mm_set_epi32(3 * du, 2 * du, du, 0));
    __m128i wv = _mm_add_epi32(_mm_set1_epi32(v), _mm_set_epi32(3 * dv, 2 * dv, dv, 0));
    __m128i fx = _mm_and_si128(_mm_srli_epi32(wu, 8), byte), fy = _mm_and_si128(_mm_srli_epi32(wv, 8), byte);
    // The weights are at most 255, so the signed pack cannot alter them. The two unpacking steps
    // then repeat each one four times: f0 f1 f2 f3 becomes f0 f0 f1 f1 f2 f2 f3 f3, and then four
    // of f0 and four of f1 in the low register, f2 and f3 in the high one.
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
    // The weights add up to 255, so t is at most 65025 and the rounding terms below still fit 16
    // bits. Source 200 with alpha 128 over 100 gives 25600 + 12700 = 38300; adding 128 and 149 and
    // shifting by 8 leaves 150.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(sv, sa), _mm_mullo_epi16(dv, _mm_sub_epi16(c255, sa)));
    __m128i r = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_srli_epi16(t, 8)), 8);
    // The masks take the source unchanged where alpha is 255 and the destination where it is 0,
    // lane by lane, so a group may mix opaque, clear and partial pixels.
    __m128i opaque = _mm_cmpeq_epi16(sa, c255), clear = _mm_cmpeq_epi16(sa, zero);
    r = _mm_or_si128(_mm_and_si128(opaque, sv), _mm_andnot_si128(opaque, r));
    return _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, r));
}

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
    // The rounded results are at most 255, so the signed pack only narrows them.
    return _mm_packs_epi32(_mm_srli_epi32(lo, 16), _mm_srli_epi32(hi, 16));
}

// div255(s * k) per 16-bit lane.
static inline __m128i tintLanes(__m128i s, __m128i k)
{
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(s, k), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// t is the premultiplied source row, one texel per pixel. The opaque and empty shortcuts need all
// four pixels to agree; a mixed group goes through overLanes, which handles each pixel by its own
// alpha.
int overRowSse2(unsigned int* d, const unsigned int* t, int i, int n)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32((int)0xFF000000u);
    for (; i + 4 <= n; i += 4)
    {
        __m128i sv = _mm_loadu_si128((const __m128i*)(t + i));
        __m128i am = _mm_and_si128(sv, alphaMask);
        // The byte mask has 16 bits, four per pixel, so 0xFFFF means that all four comparisons
        // held.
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
    return i;
}

// The right taps are the same rows loaded one texel further on. The last group can reach texel n,
// so both rows need n + 1 readable texels.
int linearRowConstWeightsSse2(unsigned int* d, const unsigned int* r0, const unsigned int* r1, int i, int n,
                              unsigned int fx, unsigned int fy)
{
    const __m128i zero = _mm_setzero_si128();
    // 256 - fx ranges from 1 to 256, which a 16-bit lane holds but a byte would not.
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
    return i;
}

// Neighbouring pixels are step texels apart, possibly backwards or a whole row, so the taps are
// collected one by one instead of loaded as a block. The weights still hold for the entire run.
int linearRowStepSse2(unsigned int* d, const unsigned int* p, int i, int n, long step, int tw, unsigned int fx,
                      unsigned int fy)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i wx1 = _mm_set1_epi16((short)fx), wx0 = _mm_set1_epi16((short)(256 - fx));
    const __m128i wy1 = _mm_set1_epi16((short)fy), wy0 = _mm_set1_epi16((short)(256 - fy));
    for (; i + 4 <= n; i += 4)
    {
        // Computed afresh from i, so a skipped group needs no pointer upkeep and a start other
        // than 0 works.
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
    return i;
}

// k holds the four colour channels already multiplied by alpha, and ia must be 255 minus that same
// alpha, or the 16-bit sums could overflow.
int fillAlphaOverSse2(unsigned int* d, int i, int n, const unsigned int* k, unsigned int ia)
{
    // div255(k + d * ia) per 16-bit lane: at most 255 * 255 + 128, exact
    const __m128i zero = _mm_setzero_si128();
    // The casts to short keep the bit pattern, and lane addition works modulo 65536, so products
    // above 32767 come out right. The rounding 128 is added once here instead of in each step.
    const __m128i kv = _mm_add_epi16(_mm_set_epi16((short)k[3], (short)k[2], (short)k[1], (short)k[0], (short)k[3],
                                                   (short)k[2], (short)k[1], (short)k[0]),
                                     _mm_set1_epi16(128));
    const __m128i iav = _mm_set1_epi16((short)ia);
    for (; i + 4 <= n; i += 4)
    {
        const __m128i dv = _mm_loadu_si128((const __m128i*)(d + i));
        // With k = 200 * 128 = 25600, a destination of 100 and ia = 127, the lane holds 25728 +
        // 12700 = 38428; adding 150 and shifting by 8 below leaves 150.
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), iav), kv);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), iav), kv);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128((__m128i*)(d + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}

// Bilinear sampling with straight alpha. Pixels i to hi - 1 must have their taps inside the
// texture, with the lower taps down texels after the upper ones.
int linearWhiteAlphaSse2(unsigned int* d, const unsigned int* tex, int tw, int down, int i, int hi, int& u, int& v,
                         int du, int dv)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32((int)0xFF000000u);
    for (; i + 4 <= hi; i += 4)
    {
        Taps4 t;
        // Has to come before the skip test: it also moves u and v on, and they must stay in step
        // with i even for groups that draw nothing.
        gatherTaps4(tex, tw, down, u, v, du, dv, t);
        // Only alpha decides, since the colour of fully transparent texels has no effect on a
        // straight-alpha blend.
        __m128i any = _mm_and_si128(_mm_or_si128(_mm_or_si128(t.a, t.b), _mm_or_si128(t.c, t.e)), alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) continue;
        // Upper pair, lower pair, then the vertical mix, for pixels 0 and 1; the same follows for
        // pixels 2 and 3 with the high halves and their own weights.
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
    return i;
}

// Bilinear sampling, tint and premultiplied blend in one pass. kc holds the constant colour per
// channel in the order red, green, blue, alpha, and is repeated for the two pixels of a register.
int linearConstSse2(unsigned int* d, const unsigned int* tex, int tw, int i, int hi, int& u, int& v, int du, int dv,
                    const unsigned int* kc)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_set_epi16((short)kc[3], (short)kc[2], (short)kc[1], (short)kc[0],
                                    (short)kc[3], (short)kc[2], (short)kc[1], (short)kc[0]);
    for (; i + 4 <= hi; i += 4)
    {
        Taps4 t;
        // Passing tw as down puts the lower taps on the next texture row, so the row after each
        // position must exist.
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
        // The tint covers alpha as well and comes before the blend, so overLanes weights the
        // destination by the tinted alpha. A sample alpha of 200 tinted by 128 becomes 100, and
        // the destination keeps 155 parts of 255.
        _mm_storeu_si128((__m128i*)(d + i), overLanes(tintLanes(slo, k), tintLanes(shi, k), dv4));
    }
    return i;
}

}  // namespace raster

NS_CC_END

#endif
