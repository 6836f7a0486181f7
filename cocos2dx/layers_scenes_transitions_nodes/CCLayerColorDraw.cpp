#include "layers_scenes_transitions_nodes/CCLayer.h"

#include <cstring>

#include "renderer/CCRenderer.h"

NS_CC_BEGIN

static ccColor4B toBytes(const ccColor4F& c)
{
    ccColor4B b;
    b.r = (GLubyte)(c.r * 255.0f + 0.5f);
    b.g = (GLubyte)(c.g * 255.0f + 0.5f);
    b.b = (GLubyte)(c.b * 255.0f + 0.5f);
    b.a = (GLubyte)(c.a * 255.0f + 0.5f);
    return b;
}

// The quad of m_pSquareVertices / m_pSquareColors (bottom-left, bottom-right,
// top-left, top-right), untextured, with the layer's blend function. A
// gradient layer draws the same way with its per-corner colours.
void CCLayerColor::draw()
{
    ccV3F_C4B_T2F_Quad q;
    std::memset(&q, 0, sizeof(q));
    ccV3F_C4B_T2F* corners[4] = { &q.bl, &q.br, &q.tl, &q.tr };
    for (int i = 0; i < 4; ++i)
    {
        corners[i]->vertices = vertex3(m_pSquareVertices[i].x, m_pSquareVertices[i].y, 0);
        corners[i]->colors = toBytes(m_pSquareColors[i]);
    }
    CCRenderer::sharedRenderer()->drawQuads(NULL, &q, 1, m_tBlendFunc);
}

NS_CC_END
