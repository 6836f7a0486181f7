// The AVX2 lanes that the AVX2 and AVX-512 kernels share: the bilinear taps of eight
// pixels and their weights.
#ifndef __CC_RASTER_LANES_AVX2_H__
#define __CC_RASTER_LANES_AVX2_H__

#include "renderer/CCRasterKernels.h"

#ifdef ZR_AVX2_PATH
#include <immintrin.h>

NS_CC_BEGIN

namespace raster {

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

}  // namespace raster

NS_CC_END

#endif

#endif // __CC_RASTER_LANES_AVX2_H__
