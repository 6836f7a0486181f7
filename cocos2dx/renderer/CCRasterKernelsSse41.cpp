// The polygon setup built for SSE4.1, where floor and ceil are single instructions
// (exact, so the pixels are the same as the plain build's); chosen at run time.

#include "renderer/CCRasterPolygon.h"

#ifdef ZR_AVX2_PATH

NS_CC_BEGIN

namespace raster {

__attribute__((target("sse4.1"))) void rasterPolygonSse41(const ccRenderTarget& t, const CCSoftwareRenderer::Cmd& c,
                                                          const CCSoftwareRenderer::Vert* v, int bandY0, int bandY1)
{
    rasterPolygonBody(t, c, v, bandY0, bandY1);
}

}  // namespace raster

NS_CC_END

#endif
