// The polygon setup of the rasteriser: a convex polygon's rows, their spans and
// steps. Built twice, plain (CCRasterKernelsScalar.cpp) and for SSE4.1
// (CCRasterKernelsSse41.cpp), where floor and ceil are single instructions.
#ifndef __CC_RASTER_POLYGON_H__
#define __CC_RASTER_POLYGON_H__

#include "renderer/CCRasterKernels.h"

#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace raster {

#if defined(ZR_AVX2_PATH)
#define ZR_RASTER_INLINE __attribute__((always_inline)) inline
#else
#define ZR_RASTER_INLINE inline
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
    // The commonest quads, sprites and labels drawn upright and level (their texel
    // columns the same on every row): their rows are gathered and drawn together.
    typedef void (*RectFn)(const ccRenderTarget&, const int*, const int*, int, int, int, const SpanSetup&);
    const RectFn rectFn = fn == &spanLinearConstOver ? &linearConstRectAvx2
                        : fn == &spanLinearWhiteAlphaOver ? &linearAlphaRectAvx2
                        : fn == &spanLinearWhiteOver ? &linearWhiteRectAvx2 : NULL;
    const bool rect = upright && rectFn && udy == 0 && dvRound == 0 && vectorLevel() >= kVecAvx2;
    // A frame turned by a quarter turn in its texture (u runs down the rows, v along them)
    // and magnified: its rows are drawn from a copy of the texels, fewer than its pixels.
    const bool turnedRect = upright && fn == &spanLinearWhiteOver && !rect && vdy == 0 && duRound == 0 &&
                            dvRound != 0 && dvWhole < 65536 && std::fabs(udy) < 1 && s.tw < 32768 && s.th < 32768 &&
                            vectorLevel() >= kVecAvx2;
    if (rect || turnedRect)
    {
        // Every row has the same ends and steps, and the same u (v when turned): only v (u)
        // moves down the rows. The same arithmetic as the general loop below, without what
        // it works out again per row.
        const int x0 = uprightX0, x1 = uprightX1, width = x1 - x0;
        if (width <= 0) return;
        const float ytop = edges[0].ytop, ybot = edges[0].ybot;
        const double px = x0 + 0.5 - v[ia].x;
        // the rows whose centres lie on the rectangle: one run, as the centres rise
        int ra = r0, rb = r1;
        while (ra < rb && (ra + 0.5f < ytop || ra + 0.5f >= ybot)) ++ra;
        rb = ra;
        while (rb < r1 && rb + 0.5f >= ytop && rb + 0.5f < ybot) ++rb;
        if (ra >= rb) return;
        const double py = (ra + 0.5f) - v[ia].y;
        setSteps(width);
        enum { kRectRows = 64 };
        int rectRows[kRectRows], rectTexels[kRectRows];
        if (turnedRect)
        {
            s.v = fixedTexel(v[ia].v * s.th + vdx * px + vdy * py);
            for (int row = ra; row < rb; row += kRectRows)
            {
                const int count = std::min((int)kRectRows, rb - row);
                for (int k = 0; k < count; ++k)
                {
                    const double rowPy = (row + k + 0.5f) - v[ia].y;
                    rectRows[k] = row + k;
                    rectTexels[k] = fixedTexel(v[ia].u * s.tw + udx * px + udy * rowPy);
                }
                linearWhiteTurnedAvx2(t, rectRows, rectTexels, count, x0, x1, s);
            }
            return;
        }
        const double vAtX0 = v[ia].v * s.th + vdx * px;
        s.u = fixedTexel(v[ia].u * s.tw + udx * px + udy * py);
        for (int row = ra; row < rb; row += kRectRows)
        {
            const int count = std::min((int)kRectRows, rb - row);
            uprightRowVs(row, count, v[ia].y, vAtX0, vdy, rectRows, rectTexels);
            rectFn(t, rectRows, rectTexels, count, x0, x1, s);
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

}  // namespace raster

NS_CC_END

#endif // __CC_RASTER_POLYGON_H__
