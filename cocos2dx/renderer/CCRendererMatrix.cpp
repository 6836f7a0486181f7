#include "renderer/CCRendererUtils.h"

#include <cmath>

#include "CCDirector.h"
#include "ccMacros.h"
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

float ccRendererProjectionScale()
{
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getProjection() != kCCDirectorProjection3D) return 1.0f;
    float h = director->getWinSize().height;
    if (h <= 0) return 1.0f;
    // points at z = 0 are seen from zeye = h / 1.1566 through a 60 degree field of view
    const float halfView = director->getZEye() * tanf(CC_DEGREES_TO_RADIANS(30.0f));
    return halfView > 0 ? (h * 0.5f) / halfView : 1.0f;
}

NS_CC_END
