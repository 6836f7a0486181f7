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
void kmGLTranslatef(float x, float y, float z);
void kmGLRotatef(float angle, float x, float y, float z);
void kmGLScalef(float x, float y, float z);
void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut);

#ifdef __cplusplus
}
#endif

#endif
