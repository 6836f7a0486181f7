#include "renderer/CCRenderer.h"

#if __has_include("kazmath/GL/matrix.h")
#include "kazmath/GL/matrix.h"
#define ZR_HAVE_KMGL 1
#endif

NS_CC_BEGIN

// The modelview matrix the scene graph has built up for the node being drawn.
void ccRendererCurrentModelview(float* out16)
{
#ifdef ZR_HAVE_KMGL
    kmMat4 m;
    kmGLGetMatrix(KM_GL_MODELVIEW, &m);
    for (int i = 0; i < 16; ++i) out16[i] = m.mat[i];
#else
    for (int i = 0; i < 16; ++i) out16[i] = (i % 5 == 0) ? 1.0f : 0.0f;
#endif
}

NS_CC_END

#if __has_include("CCDirector.h")
#include "CCDirector.h"
#define ZR_HAVE_DIRECTOR 1
#endif

NS_CC_BEGIN

// Texels per point (the director's content scale factor).
float ccRendererContentScale()
{
#ifdef ZR_HAVE_DIRECTOR
    float f = CCDirector::sharedDirector()->getContentScaleFactor();
    return f > 0 ? f : 1.0f;
#else
    return 1.0f;
#endif
}

NS_CC_END
