/*
 * Fixes the GL scalar types and blend factors apart from the calls in CCGL.h, so that a type which
 * just stores them needs nothing more, and the #ifndef guards let an earlier definition of a
 * factor stand.
 */
#ifndef __CC_GL_TYPES_H__
#define __CC_GL_TYPES_H__

// GL scalar types and the blend-factor enums that engine types carry.
// There is no GL here: the values only select the renderer's behaviour.
typedef unsigned int   GLenum;
typedef unsigned char  GLboolean;
typedef unsigned int   GLbitfield;
typedef signed char    GLbyte;
typedef short          GLshort;
typedef int            GLint;
typedef int            GLsizei;
typedef unsigned char  GLubyte;
typedef unsigned short GLushort;
typedef unsigned int   GLuint;
typedef float          GLfloat;
// A plain float: the type doesn't clamp, so a value outside 0 to 1 reaches the callee as it is.
typedef float          GLclampf;

#ifndef GL_ZERO
// Shares its value with GL_FALSE and GL_POINTS, so a bare 0 doesn't tell which was meant.
#define GL_ZERO                0
#endif
#ifndef GL_ONE
#define GL_ONE                 1
#endif
#ifndef GL_SRC_COLOR
#define GL_SRC_COLOR           0x0300
#endif
#ifndef GL_ONE_MINUS_SRC_COLOR
#define GL_ONE_MINUS_SRC_COLOR 0x0301
#endif
#ifndef GL_SRC_ALPHA
#define GL_SRC_ALPHA           0x0302
#endif
#ifndef GL_ONE_MINUS_SRC_ALPHA
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#endif
#ifndef GL_DST_ALPHA
#define GL_DST_ALPHA           0x0304
#endif
#ifndef GL_ONE_MINUS_DST_ALPHA
#define GL_ONE_MINUS_DST_ALPHA 0x0305
#endif
#ifndef GL_DST_COLOR
#define GL_DST_COLOR           0x0306
#endif
#ifndef GL_ONE_MINUS_DST_COLOR
#define GL_ONE_MINUS_DST_COLOR 0x0307
#endif
#ifndef GL_SRC_ALPHA_SATURATE
#define GL_SRC_ALPHA_SATURATE  0x0308
#endif

#endif
