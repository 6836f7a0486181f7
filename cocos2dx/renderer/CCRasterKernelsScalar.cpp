// The rasteriser's spans in plain C++: every texture, colour and blend mode, the
// commonest ones handing their rows to the SSE2, AVX2 and AVX-512 forms where the
// processor has them (CCRasterKernels.cpp chooses), and the polygon setup.

#include "renderer/CCRasterPolygon.h"

#include <cstring>

// Draws one horizontal run of a 32-bit target row from a SpanSetup, and chooses the routine that
// does it. blendMode turns a pair of GL factors into a mode, and pickSpan turns texture, colour
// and blend into a function pointer: a hand-written row form for the common mixes, an instance of
// the span template for the rest. Several row forms split their run into clamped ends and an
// inside middle, offer the middle to the vector helpers, widest first, and finish what is left in
// plain loops. Texture positions and colours are 16.16 fixed point, stepped once per pixel.
NS_CC_BEGIN

namespace raster {

// TEX, COL and BLEND are compile-time constants, so each instance keeps just one sampling, one
// colour and one blend branch in its loop. Pixels x0 to x1 - 1 are drawn, and none when x1 <= x0.
// With kColWhite neither colour branch applies and the sample goes to the blend unchanged.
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
            // Positions outside the texture take the nearest edge texel. Without the clamp a
            // polygon edge that lands slightly outside would read beyond the texture.
            tx = tx < 0 ? 0 : (tx >= tw ? tw - 1 : tx);
            ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
            const unsigned char* t = tex + ((size_t)ty * tw + tx) * 4;
            sr = t[0]; sg = t[1]; sb = t[2]; sa = t[3];
        }
        else
        {
            // Texel centres lie at half positions, so half a texel (32768) is taken off before
            // splitting into index and weight. For u = 81920 (1.25 texels) uu is 49152, giving tx
            // = 0 and fx = 192: a quarter of texel 0 and three quarters of texel 1.
            int uu = u - 32768, vv = v - 32768;
            int tx = uu >> 16, ty = vv >> 16;
            unsigned int fx = (unsigned int)(uu >> 8) & 255, fy = (unsigned int)(vv >> 8) & 255;
            // The second tap is taken from the unclamped index. At tx = -1 both taps then end on
            // texel 0; adding 1 after the clamp would blend texel 1 into the border.
            int tx1 = tx + 1, ty1 = ty + 1;
            tx = tx < 0 ? 0 : (tx >= tw ? tw - 1 : tx);
            ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
            tx1 = tx1 < 0 ? 0 : (tx1 >= tw ? tw - 1 : tx1);
            ty1 = ty1 < 0 ? 0 : (ty1 >= th ? th - 1 : ty1);
            const unsigned char* a = tex + ((size_t)ty * tw + tx) * 4;
            const unsigned char* b = tex + ((size_t)ty * tw + tx1) * 4;
            const unsigned char* c = tex + ((size_t)ty1 * tw + tx) * 4;
            const unsigned char* d = tex + ((size_t)ty1 * tw + tx1) * 4;
            // The four weights add up to 256 * 256 = 65536, so the sums below stay in 32 bits, and
            // adding 32768 before the shift by 16 rounds to nearest.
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
            // Colour and texture position move on before the blend, because several blend branches
            // leave the pixel with continue. Stepping after them would stall the gradient or
            // texture at each skipped or opaque pixel.
            c0 += s.dc[0]; c1 += s.dc[1]; c2 += s.dc[2]; c3 += s.dc[3];
        }
        if (TEX != kTexNone) { u += s.du; v += s.dv; }

        if (BLEND == kBlendPremulOver)
        {
            if (sa == 255) { p[0] = (unsigned char)sr; p[1] = (unsigned char)sg; p[2] = (unsigned char)sb; p[3] = 255; continue; }
            // Alpha 0 alone is not enough to skip: a premultiplied source with zero alpha and some
            // colour still adds light to the destination.
            if ((sa | sr | sg | sb) == 0) continue;
            unsigned int ia = 255 - sa;
            // The sums saturate because a source colour may be larger than its alpha, for example
            // 200 with alpha 100 over a destination of 255.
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
            // Needs no saturation: the two weights sa and ia add up to 255, so the sum is at most
            // 255 * 255.
            p[0] = (unsigned char)div255(sr * sa + p[0] * ia);
            p[1] = (unsigned char)div255(sg * sa + p[1] * ia);
            p[2] = (unsigned char)div255(sb * sa + p[2] * ia);
            // Alpha is weighted by itself just as the colours are, as GL does with one factor pair
            // for all channels. Source alpha 128 over 255 gives (128 * 128 + 255 * 127) / 255,
            // about 191.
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
            // The destination is copied first, since factors may depend on other channels and p is
            // overwritten channel by channel.
            unsigned int dv[4] = { p[0], p[1], p[2], p[3] };
            for (int k = 0; k < 4; ++k)
            {
                unsigned int fs = factor(s.src, k, sv, dv), fd = factor(s.dst, k, sv, dv);
                p[k] = (unsigned char)sat255(div255(sv[k] * fs) + div255(dv[k] * fd));
            }
        }
    }
}


// Each vector form returns the index of the first pixel it left undone, and the next narrower form
// starts there. The plain loop takes the tail, or the whole row when no vector form is available.
static void overRow(unsigned int* d, const unsigned int* t, int n)
{
    int i = 0;
#ifdef ZR_AVX2_PATH
    if (vectorLevel() >= kVecAvx2) i = overRowAvx2(d, t, n);
#endif
#if defined(__SSE2__)
    if (vectorLevel() >= kVecSse2) i = overRowSse2(d, t, i, n);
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
    // At exactly one texel per pixel along a texture row the fraction of u never changes, so the
    // texel index moves by exactly 1 or -1 and the row can be walked with a pointer.
    if (s.dv == 0 && (s.du == 65536 || s.du == -65536))
    {
        int ty = v >> 16;
        ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
        const unsigned int* row = tex + (size_t)ty * tw;
        int tx = u >> 16, step = s.du > 0 ? 1 : -1;
        // Testing the first and last texel covers the whole run. A flipped row with tx = 9 and n =
        // 10 ends at texel 0 and still qualifies.
        int last = tx + step * (n - 1);
        if (tx >= 0 && tx < tw && last >= 0 && last < tw)
        {
            const unsigned int* t = row + tx;
            if (step == 1)
            {
                overRow(d, t, n);
                return;
            }
            // The mirrored row reads texels backwards, which overRow cannot do, so it is blended
            // one pixel at a time.
            for (int i = 0; i < n; ++i, t += step) d[i] = overPacked(*t, d[i]);
            return;
        }
    }
    if (n <= 0) return;
    // The position is linear in i, so if both end pixels fall inside the texture, those between do
    // too and the loop can go without clamps.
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
    if (vectorLevel() >= kVecSse2) i = linearRowConstWeightsSse2(d, r0, r1, i, n, fx, fy);
#endif
    for (; i < n; ++i)
    {
        unsigned int a = r0[i], b = r0[i + 1], c = r1[i], e = r1[i + 1];
        // Four zero taps mix to zero, and zero premultiplied source leaves the destination as it
        // is.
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
#ifdef ZR_AVX2_PATH
    if (vectorLevel() >= kVecAvx2) i = linearRowStepAvx2(d, p, n, step, tw, fx, fy);
#endif
#if defined(__SSE2__)
    if (vectorLevel() >= kVecSse2) i = linearRowStepSse2(d, p, i, n, step, tw, fx, fy);
#endif
    for (; i < n; ++i)
    {
        const unsigned int* q = p + i * step;
        unsigned int a = q[0], b = q[1], c = q[tw], e = q[tw + 1];
        if ((a | b | c | e) == 0) continue;
        d[i] = overPacked(bilinearPacked(a, b, c, e, fx, fy), d[i]);
    }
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
        // Packs the colour with red in the lowest byte, which on a little-endian processor is the
        // byte order r, g, b, a that the other spans write.
        std::fill(d, d + n, sr | (sg << 8) | (sb << 16) | 0xFF000000u);
        return;
    }
    const unsigned int ia = 255 - sa;
    // Only the destination part differs from pixel to pixel. Each product is at most 255 * 255,
    // and since sa + ia = 255, adding p[c] * ia cannot exceed that either.
    const unsigned int k[4] = { sr * sa, sg * sa, sb * sa, sa * sa };
    int i = 0;
#if defined(__SSE2__)
    if (vectorLevel() >= kVecSse2) i = fillAlphaOverSse2(d, i, n, k, ia);
#endif
    for (; i < n; ++i)
    {
        unsigned char* p = (unsigned char*)(d + i);
        for (int c = 0; c < 4; ++c) p[c] = (unsigned char)div255(k[c] + p[c] * ia);
    }
}

// Straight-alpha counterpart of spanNearestWhiteOver. It clamps every pixel and has no separate
// inside run, so it takes any position and step.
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

// Tries the cheapest case first: a run wholly inside the texture whose step is a whole number of
// texels shares one pair of weights. Anything else is split at lo and hi into clamped start,
// unclamped middle and clamped end. The three parts must meet without overlap, since a pixel
// blended twice would come out wrong.
void spanLinearWhiteOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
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
        // The + 1 accounts for the right and lower taps, which read one texel further than the
        // position itself.
        if (std::min(ua, ub) >= 0 && std::max(ua, ub) + 1 < tw && std::min(va, vb) >= 0 && std::max(va, vb) + 1 < th)
        {
            const unsigned int* r0 = tex + (size_t)va * tw + ua;
            unsigned int fx = ((unsigned int)u >> 8) & 255, fy = ((unsigned int)v >> 8) & 255;
            if (s.du == 65536 && s.dv == 0)
            {
                linearRowConstWeights(d, r0, r0 + tw, n, fx, fy);
                return;
            }
            // Zero low halves mean whole-texel steps, so the fractions of u and v stay put. In a
            // texture 64 texels wide, du = 0 and dv = 65536 (a quarter turn) gives step 64, and du
            // = -65536 with dv = 0 gives -1.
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
    // The limit for u is tw - 1, not tw, to leave room for the right tap. For the rows, r supplies
    // a start, a limit and the offset to the lower taps that belong together: using r.v with tw
    // instead of r.down would break the match.
    insideRun(n, u, r.v, du, dv, tw - 1, r.vEnd, lo, hi);
    // The clamped ends work from the original u and v, not from r.v, and from the pixel index, so
    // they don't depend on how far the middle loop got.
    auto clamped = [&](int from, int to) { linearWhiteClamped(d, tex, tw, th, u, v, du, dv, from, to); };
    clamped(0, lo);
    int ui = u + du * lo, vi = r.v + dv * lo;
    // Requiring hi > lo keeps an empty middle from forming a row pointer out of a position that
    // may lie outside the texture.
    if (du == 65536 && dv == 0 && hi > lo)
    {
        // one texel per pixel along a texture row: the weights are the same for the run
        const unsigned int* r0 = tex + (size_t)(vi >> 16) * tw + (ui >> 16);
        linearRowConstWeights(d + lo, r0, r0 + r.down, hi - lo, ((unsigned int)ui >> 8) & 255, ((unsigned int)vi >> 8) & 255);
        clamped(hi, n);
        return;
    }
    int i = lo;
#ifdef ZR_AVX2_PATH
    // The plain loop below resumes at i with ui and vi, so the helper has to leave them moved on
    // by as many pixels as it returns.
    if (vectorLevel() >= kVecAvx2)
        i += linearWhiteRowAvx2(d + lo, tex, tw, r.down, ui, vi, du, dv, hi - lo, false);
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

// Same split as spanLinearWhiteOver for straight alpha, but without its shortcuts for whole-texel
// steps.
void spanLinearWhiteAlphaOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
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
    // The last argument is true here and false in spanLinearWhiteOver: one helper serves both
    // blends.
    if (vectorLevel() >= kVecAvx2)
        i += linearWhiteRowAvx2(d + lo, tex, tw, down, u, v, du, dv, hi - lo, true);
#endif
#if defined(__SSE2__)
    if (vectorLevel() >= kVecSse2) i = linearWhiteAlphaSse2(d, tex, tw, down, i, hi, u, v, du, dv);
#endif
    for (; i < hi; ++i, u += du, v += dv)
    {
        const unsigned int* r0 = tex + (size_t)(v >> 16) * tw + (u >> 16);
        unsigned int a = r0[0], b = r0[1], c = r0[down], e = r0[down + 1];
        // Just the alpha bytes are tested. With straight alpha, colour in fully transparent texels
        // adds nothing, so such pixels can be skipped whatever their colour.
        if (((a | b | c | e) >> 24) == 0) continue;
        unsigned int fx = ((unsigned int)u >> 8) & 255, fy = ((unsigned int)v >> 8) & 255;
        d[i] = alphaOverPacked(bilinearPacked(a, b, c, e, fx, fy), d[i]);
    }
    linearAlphaClamped(d, tex, tw, th, u0, v0, du, dv, hi, n);
}

// Tints each texel by the constant colour before blending. insideRun gets the full tw and th here
// because a nearest sample reads one texel and needs no room for a neighbour.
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
            // A zero texel stays zero under any tint, so both multiplication and blend can be left
            // out.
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

// Samples, tints and blends with the exact packed forms, not the ones used for white. Mixing the
// two families within one span would show as small steps in colour where the run changes from
// clamped to inside.
void spanLinearConstOver(unsigned char* dstRow, int x0, int x1, SpanSetup& s)
{
    unsigned int* d = (unsigned int*)dstRow + x0;
    const unsigned int* tex = (const unsigned int*)s.tex;
    const int tw = s.tw, th = s.th, n = x1 - x0;
    if (n <= 0) return;
    const int u0 = s.u - 32768, v0 = s.v - 32768, du = s.du, dv = s.dv;
#ifdef ZR_AVX2_PATH
    // This helper gets the whole span with the texture height, clamped ends included, so nothing
    // remains for the code below.
    if (vectorLevel() >= kVecAvx2)
    {
        linearConstSpanAvx2(d, tex, tw, th, u0, v0, du, dv, n, s);
        return;
    }
#endif
    const ConstColour mul(s);
    int lo, hi;
    // Both limits are one short of the size, so the lower taps of the middle run are always tw
    // texels on and no LevelRow is needed.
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
    // u and v are passed by reference and come back at pixel i, ready for the plain loop.
    if (vectorLevel() >= kVecSse2) i = linearConstSse2(d, tex, tw, i, hi, u, v, du, dv, mul.k);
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

// Together with pickColour this turns run-time values into template arguments one at a time, which
// makes the compiler build every combination of span. An unlisted blend becomes kBlendGeneric,
// which reads s.src and s.dst.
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

// The hand-written forms must be tested before the switch, since the switch has an answer for
// those combinations too and would hide them. Texture values other than none and nearest count as
// linear, and colour values other than white and constant as smooth.
SpanFn pickSpan(int tex, int col, int blend)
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

// Maps GL blend factors to the modes with their own code. The order of the pair matters: GL_ONE
// with GL_ZERO is a copy, while GL_ZERO with GL_ONE falls to the generic mode.
int blendMode(unsigned int src, unsigned int dst)
{
    if (src == GL_ONE && dst == GL_ONE_MINUS_SRC_ALPHA) return kBlendPremulOver;
    if (src == GL_SRC_ALPHA && dst == GL_ONE_MINUS_SRC_ALPHA) return kBlendAlphaOver;
    if (src == GL_ONE && dst == GL_ONE) return kBlendAdd;
    if (src == GL_SRC_ALPHA && dst == GL_ONE) return kBlendAlphaAdd;
    if (src == GL_ONE && dst == GL_ZERO) return kBlendCopy;
    return kBlendGeneric;
}

// Entry point that runs the shared polygon body as compiled in this file, passing the vertices and
// the band limits on untouched.
void rasterPolygonPlain(const ccRenderTarget& t, const CCSoftwareRenderer::Cmd& c, const CCSoftwareRenderer::Vert* v,
                        int bandY0, int bandY1)
{
    rasterPolygonBody(t, c, v, bandY0, bandY1);
}

}  // namespace raster

NS_CC_END
