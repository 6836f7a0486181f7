#ifndef __SUPPORT_TRANSFORM_UTILS_H__
#define __SUPPORT_TRANSFORM_UTILS_H__

#include "CCPlatformMacros.h"

NS_CC_BEGIN

struct CCAffineTransform;

// Converts an affine transform to a column-major 4x4 matrix and back (z untouched).
void CGAffineToGL(const CCAffineTransform* t, float* m);
void GLToCGAffine(const float* m, CCAffineTransform* t);

NS_CC_END

#endif
