#ifndef ZR_KAZMATH_GL_MATRIX_H
#define ZR_KAZMATH_GL_MATRIX_H

/* The engine's software matrix stacks (model-view, projection, texture).
 * Nodes push/multiply/pop the model-view stack while visiting; the renderer
 * reads the current matrices with kmGLGetMatrix when it draws. */

#include "kazmath/mat4.h"

#define KM_GL_MODELVIEW 0x1700
#define KM_GL_PROJECTION 0x1701
#define KM_GL_TEXTURE 0x1702

typedef unsigned int kmGLEnum;

#ifdef __cplusplus
extern "C" {
#endif

void kmGLFreeAll(void);
void kmGLPushMatrix(void);
void kmGLPopMatrix(void);
void kmGLMatrixMode(kmGLEnum mode);
void kmGLLoadIdentity(void);
void kmGLLoadMatrix(const kmMat4* pIn);
void kmGLMultMatrix(const kmMat4* pIn);
/* kmGLMultMatrix of the 2D affine matrix with columns (a, b, 0, 0), (c, d, 0, 0),
   (0, 0, 1, 0), (tx, ty, z, 1), leaving out the products of its zeros and ones. */
void kmGLMultAffine(float a, float b, float c, float d, float tx, float ty, float z);
/* kmGLPushMatrix then kmGLMultAffine. */
void kmGLPushMultAffine(float a, float b, float c, float d, float tx, float ty, float z);
void kmGLTranslatef(float x, float y, float z);
void kmGLRotatef(float angle, float x, float y, float z);
void kmGLScalef(float x, float y, float z);
void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut);

#ifdef __cplusplus
}
#endif

#endif
