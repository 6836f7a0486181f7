#include "renderer/CCRendererUtils.h"

#include "CCDirector.h"
#include "kazmath/GL/matrix.h"

NS_CC_BEGIN

// The modelview matrix the scene graph has built up for the node being drawn.
void ccRendererCurrentModelview(float* out16)
{
    kmMat4 m;
    kmGLGetMatrix(KM_GL_MODELVIEW, &m);
    for (int i = 0; i < 16; ++i) out16[i] = m.mat[i];
}

// Texels per point (the director's content scale factor).
float ccRendererContentScale()
{
    float f = CCDirector::sharedDirector()->getContentScaleFactor();
    return f > 0 ? f : 1.0f;
}

NS_CC_END
