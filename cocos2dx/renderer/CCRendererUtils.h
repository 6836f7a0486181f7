#ifndef __CC_RENDERER_UTILS_H__
#define __CC_RENDERER_UTILS_H__

#include "CCPlatformMacros.h"

NS_CC_BEGIN

// The current modelview matrix (column-major 4x4).
void ccRendererCurrentModelview(float* out16);
// Texels per point: the director's content scale factor.
float ccRendererContentScale();
// How much the director's projection magnifies the plane z = 0 about the centre of the target:
// 1 for the 2D projection; the default 3D projection (60 degree view from getZEye()) comes out
// slightly larger than 1.
float ccRendererProjectionScale();

NS_CC_END

#endif
