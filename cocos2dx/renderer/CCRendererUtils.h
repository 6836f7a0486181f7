#ifndef __CC_RENDERER_UTILS_H__
#define __CC_RENDERER_UTILS_H__

#include "CCPlatformMacros.h"

NS_CC_BEGIN

// The current modelview matrix (column-major 4x4).
void ccRendererCurrentModelview(float* out16);
// Texels per point: the director's content scale factor.
float ccRendererContentScale();

NS_CC_END

#endif
