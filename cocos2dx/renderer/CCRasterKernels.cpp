// The rasteriser's dispatch: the instruction sets the kernels may use (one file per
// set: CCRasterKernelsScalar.cpp, CCRasterKernelsSse2.cpp, CCRasterKernelsSse41.cpp,
// CCRasterKernelsAvx2.cpp, CCRasterKernelsAvx512.cpp), and the commands of a band drawn
// in order.

#include "renderer/CCRasterKernels.h"

#include <atomic>
#include <cstring>

NS_CC_BEGIN

namespace raster {

// Tests from the widest set down. AVX-512 needs the F and BW sets together with AVX2, and AVX2
// counts only when SSE4.1 is reported too. Without a match, or where the run-time test is not
// built, the compile target decides between SSE2 and plain.
static int detectVectorLevel()
{
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    __builtin_cpu_init();  // run at static initialisation, maybe before the library's own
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

// Must stay above g_vectorLevel: statics of one file are initialised in order, and the level
// starts from this value.
static const int s_detected = detectVectorLevel();
std::atomic<int> g_vectorLevel(s_detected);

static void rasterPolygon(const ccRenderTarget& t, const CCSoftwareRenderer::Cmd& c,
                          const CCSoftwareRenderer::Vert* v, int bandY0, int bandY1)
{
#ifdef ZR_AVX2_PATH
    // Levels are ordered, so AVX2 and AVX-512 use this setup as well.
    if (vectorLevel() >= kVecSse41)
    {
        rasterPolygonSse41(t, c, v, bandY0, bandY1);
        return;
    }
#endif
    rasterPolygonPlain(t, c, v, bandY0, bandY1);
}

}  // namespace raster

// ---------------------------------------------------------------------------

void CCSoftwareRenderer::setVectorLimit(int level)
{
    // Clamped against the detected level, not the current one, so a later call can raise the limit
    // again. With kVecSse41 (2) detected, 4 stores 2 and -1 stores 0.
    raster::g_vectorLevel.store(std::min(raster::s_detected, std::max((int)raster::kVecPlain, level)));
}

// Draws into rows [y0, y1) only, which lets bands be drawn separately. list holds indices into
// batch.cmds in drawing order; NULL takes the first count commands.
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
            // A clear of rows 10 to 50 in a band of 32 to 64 fills rows 32 to 49.
            int ya = std::max(y0, c.clip[1]), yb = std::min(y1, c.clip[3]);
            unsigned int px;
            std::memcpy(&px, c.clearColor, 4);
            for (int y = ya; y < yb; ++y)
            {
                unsigned int* row = (unsigned int*)(t.pixels + (size_t)y * t.width * 4);
                // Columns are not clamped here: clip[0] and clip[2] must be in order and within
                // the target's width.
                std::fill(row + c.clip[0], row + c.clip[2], px);
            }
        }
        else if (c.rowMax > y0 && c.rowMin < y1)
        {
            raster::rasterPolygon(t, c, &verts[c.firstVert], y0, y1);
        }
    }
}

NS_CC_END
