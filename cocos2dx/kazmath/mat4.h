#ifndef ZR_KAZMATH_MAT4_H
#define ZR_KAZMATH_MAT4_H

#include "kazmath/utility.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A 4x4 matrix stored column-major, as OpenGL expects it:
 * mat[0..3] is the first column; the translation sits in mat[12..14]. */
typedef struct kmMat4 {
    kmScalar mat[16];
} kmMat4;

kmMat4* kmMat4Fill(kmMat4* pOut, const kmScalar* pMat);
kmMat4* kmMat4Identity(kmMat4* pOut);
int kmMat4IsIdentity(const kmMat4* pIn);
kmMat4* kmMat4Assign(kmMat4* pOut, const kmMat4* pIn);
int kmMat4AreEqual(const kmMat4* pM1, const kmMat4* pM2);
/* pOut = pM1 * pM2 (pOut may alias either operand). */
kmMat4* kmMat4Multiply(kmMat4* pOut, const kmMat4* pM1, const kmMat4* pM2);
/* Returns NULL (pOut untouched) when pM is singular. */
kmMat4* kmMat4Inverse(kmMat4* pOut, const kmMat4* pM);
kmMat4* kmMat4Transpose(kmMat4* pOut, const kmMat4* pIn);
kmMat4* kmMat4Translation(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z);
kmMat4* kmMat4Scaling(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z);
kmMat4* kmMat4RotationZ(kmMat4* pOut, kmScalar radians);
kmMat4* kmMat4OrthographicProjection(kmMat4* pOut, kmScalar left, kmScalar right,
                                     kmScalar bottom, kmScalar top,
                                     kmScalar nearVal, kmScalar farVal);
kmMat4* kmMat4PerspectiveProjection(kmMat4* pOut, kmScalar fovY, kmScalar aspect,
                                    kmScalar zNear, kmScalar zFar);

#ifdef __cplusplus
}
#endif

#endif
