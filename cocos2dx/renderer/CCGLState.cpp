/*
 * Answers a set of OpenGL state calls without a GL driver. Scissor, blend function, clear and
 * flush are forwarded to the shared CCRenderer, while the clear colour, the viewport and the blend
 * switch are held in statics here. The remaining calls have empty bodies, so callers written for
 * GL still link.
 */
#include "CCGL.h"
#include "renderer/CCRenderer.h"

USING_NS_CC;

namespace {
GLfloat s_clearColor[4] = { 0, 0, 0, 0 };
GLint s_viewport[4] = { 0, 0, 0, 0 };
bool s_blendOn = true;
}

void glEnable(GLenum cap)
{
    if (cap == GL_SCISSOR_TEST) CCRenderer::sharedRenderer()->setScissorEnabled(true);
    else if (cap == GL_BLEND) s_blendOn = true;
}

void glDisable(GLenum cap)
{
    if (cap == GL_SCISSOR_TEST) CCRenderer::sharedRenderer()->setScissorEnabled(false);
    else if (cap == GL_BLEND) s_blendOn = false;
}

GLboolean glIsEnabled(GLenum cap)
{
    if (cap == GL_SCISSOR_TEST) return CCRenderer::sharedRenderer()->isScissorEnabled() ? GL_TRUE : GL_FALSE;
    if (cap == GL_BLEND) return s_blendOn ? GL_TRUE : GL_FALSE;
    // Other capabilities read as disabled, even after glEnable, which ignores them.
    return GL_FALSE;
}

void glScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    CCRenderer::sharedRenderer()->setScissorRect(x, y, width, height);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // Kept to answer glGetIntegerv; nothing is passed to the renderer.
    s_viewport[0] = x; s_viewport[1] = y; s_viewport[2] = width; s_viewport[3] = height;
}

void glGetIntegerv(GLenum pname, GLint* params)
{
    if (!params) return;
    // Both box queries fill four ints, so params needs room for four; any other name writes a
    // single 0.
    if (pname == GL_SCISSOR_BOX) CCRenderer::sharedRenderer()->getScissorRect(params);
    else if (pname == GL_VIEWPORT) { for (int i = 0; i < 4; ++i) params[i] = s_viewport[i]; }
    else params[0] = 0;
}

void glGetBooleanv(GLenum pname, GLboolean* params)
{
    if (params) params[0] = glIsEnabled(pname);
}

void glBlendFunc(GLenum sfactor, GLenum dfactor)
{
    ccBlendFunc b = { sfactor, dfactor };
    CCRenderer::sharedRenderer()->setCurrentBlendFunc(b);
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    s_clearColor[0] = red; s_clearColor[1] = green; s_clearColor[2] = blue; s_clearColor[3] = alpha;
}

void glClear(GLbitfield mask)
{
    // Depth and stencil bits are ignored, so a mask without the colour bit does nothing.
    if (mask & GL_COLOR_BUFFER_BIT)
        CCRenderer::sharedRenderer()->clear(s_clearColor[0], s_clearColor[1], s_clearColor[2], s_clearColor[3]);
}

void glLineWidth(GLfloat) {}
void glFlush() { CCRenderer::sharedRenderer()->flush(); }
void glFinish() { CCRenderer::sharedRenderer()->flush(); }
// No call here records an error, so a loop that reads errors until GL_NO_ERROR ends at once.
GLenum glGetError() { return GL_NO_ERROR; }
void glDepthMask(GLboolean) {}
void glColorMask(GLboolean, GLboolean, GLboolean, GLboolean) {}
void glStencilFunc(GLenum, GLint, GLuint) {}
void glStencilOp(GLenum, GLenum, GLenum) {}
void glStencilMask(GLuint) {}
void glClearStencil(GLint) {}
void glClearDepth(GLclampf) {}
void glDepthFunc(GLenum) {}

namespace cocos2d {
void ccGLBlendFunc(GLenum sfactor, GLenum dfactor) { glBlendFunc(sfactor, dfactor); }
// ccGLBlendFunc forwards each call without comparing it to an earlier one, so there is no cached
// state to reset or invalidate.
void ccGLBlendResetToCache() {}
void ccGLInvalidateStateCache() {}
void ccGLBindTexture2D(GLuint) {}
void ccGLDeleteTexture(GLuint) {}
void ccGLEnableVertexAttribs(unsigned int) {}
void ccGLUseProgram(GLuint) {}
}
