/*
 * Declares a subset of the OpenGL constants and calls, plus some ccGL helpers in the cocos2d
 * namespace, for code written against the GL API. Scalar types and blend factors come from
 * platform/CCGLTypes.h, and the constants defined here keep the numbers GL gives them. The
 * functions are declared without extern "C", so they have C++ linkage: C code can't link to them
 * by these names.
 */
#ifndef __CCGL_H__
#define __CCGL_H__

// The small GL-state surface that game code uses around its drawing (scissor
// clipping, blend functions, clears). There is no GL underneath: the calls
// drive the engine's renderer. System GL headers are never included.

#include "platform/CCGLTypes.h"

#define GL_FALSE                    0
#define GL_TRUE                     1


// The modes count up from 0, so GL_POINTS is 0 and a zero value can't double as "no mode chosen".
#define GL_POINTS                   0x0000
#define GL_LINES                    0x0001
#define GL_LINE_LOOP                0x0002
#define GL_LINE_STRIP               0x0003
#define GL_TRIANGLES                0x0004
#define GL_TRIANGLE_STRIP           0x0005
#define GL_TRIANGLE_FAN             0x0006

// Separate bits, to be combined with | for glClear: colour plus depth is 0x4100. Test for one with
// &, not with ==.
#define GL_DEPTH_BUFFER_BIT         0x00000100
#define GL_STENCIL_BUFFER_BIT       0x00000400
#define GL_COLOR_BUFFER_BIT         0x00004000

#define GL_CULL_FACE                0x0B44
#define GL_DEPTH_TEST               0x0B71
#define GL_STENCIL_TEST             0x0B90
#define GL_DITHER                   0x0BD0
#define GL_BLEND                    0x0BE2
// GL_SCISSOR_BOX names a rectangle to query, while GL_SCISSOR_TEST, one higher, is the switch for
// glEnable and glDisable.
#define GL_SCISSOR_BOX              0x0C10
#define GL_SCISSOR_TEST             0x0C11
#define GL_VIEWPORT                 0x0BA2
#define GL_TEXTURE_2D               0x0DE1

#define GL_BYTE                     0x1400
#define GL_UNSIGNED_BYTE            0x1401
#define GL_SHORT                    0x1402
#define GL_UNSIGNED_SHORT           0x1403
#define GL_INT                      0x1404
#define GL_UNSIGNED_INT             0x1405
#define GL_FLOAT                    0x1406

#define GL_ALPHA                    0x1906
#define GL_RGB                      0x1907
#define GL_RGBA                     0x1908
#define GL_LUMINANCE                0x1909
#define GL_LUMINANCE_ALPHA          0x190A
// These describe a whole pixel packed into 16 bits, not one channel: 5_6_5 puts red in the top
// five bits, so pure red is 0xF800.
#define GL_UNSIGNED_SHORT_4_4_4_4   0x8033
#define GL_UNSIGNED_SHORT_5_5_5_1   0x8034
#define GL_UNSIGNED_SHORT_5_6_5     0x8363

#define GL_NEAREST                  0x2600
#define GL_LINEAR                   0x2601
#define GL_NEAREST_MIPMAP_NEAREST   0x2700
#define GL_LINEAR_MIPMAP_NEAREST    0x2701
#define GL_NEAREST_MIPMAP_LINEAR    0x2702
#define GL_LINEAR_MIPMAP_LINEAR     0x2703
#define GL_TEXTURE_MAG_FILTER       0x2800
#define GL_TEXTURE_MIN_FILTER       0x2801
#define GL_TEXTURE_WRAP_S           0x2802
#define GL_TEXTURE_WRAP_T           0x2803
#define GL_REPEAT                   0x2901
#define GL_CLAMP_TO_EDGE            0x812F
#define GL_MIRRORED_REPEAT          0x8370

// The low three bits stand for less (1), equal (2) and greater (4), so GL_LEQUAL is 1 + 2 = 3 and
// GL_NOTEQUAL is 1 + 4 = 5 above 0x0200.
#define GL_NEVER                    0x0200
#define GL_LESS                     0x0201
#define GL_EQUAL                    0x0202
#define GL_LEQUAL                   0x0203
#define GL_GREATER                  0x0204
#define GL_NOTEQUAL                 0x0205
#define GL_GEQUAL                   0x0206
#define GL_ALWAYS                   0x0207

#define GL_NO_ERROR                 0

// Scissor, blend and clear act on the renderer's current target. Depth,
// stencil and the rest are accepted and ignored.
void glEnable(GLenum cap);
void glDisable(GLenum cap);
GLboolean glIsEnabled(GLenum cap);
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
// params needs room for all the integers of the query; GL defines four for GL_VIEWPORT and for
// GL_SCISSOR_BOX.
void glGetIntegerv(GLenum pname, GLint* params);
void glGetBooleanv(GLenum pname, GLboolean* params);
// Premultiplied pixels, such as CCImage makes from PNG and WebP files with alpha, pair GL_ONE with
// GL_ONE_MINUS_SRC_ALPHA; straight alpha pairs GL_SRC_ALPHA with it.
void glBlendFunc(GLenum sfactor, GLenum dfactor);
void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
void glClear(GLbitfield mask);
void glLineWidth(GLfloat width);
void glFlush();
void glFinish();
GLenum glGetError();
void glDepthMask(GLboolean flag);
void glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
void glStencilFunc(GLenum func, GLint ref, GLuint mask);
void glStencilOp(GLenum fail, GLenum zfail, GLenum zpass);
void glStencilMask(GLuint mask);
void glClearStencil(GLint s);
void glClearDepth(GLclampf depth);
void glDepthFunc(GLenum func);

namespace cocos2d {
// Sets the blend function used by drawing that does not name its own.
void ccGLBlendFunc(GLenum sfactor, GLenum dfactor);
void ccGLBlendResetToCache();
void ccGLInvalidateStateCache();
void ccGLBindTexture2D(GLuint textureId);
void ccGLDeleteTexture(GLuint textureId);
void ccGLEnableVertexAttribs(unsigned int flags);
void ccGLUseProgram(GLuint program);
}

#endif // __CCGL_H__
