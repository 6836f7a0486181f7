#include "layers_scenes_transitions_nodes/CCLayer.h"

NS_CC_BEGIN

// Headless: nothing to draw. The renderer fills the quad from
// m_pSquareVertices / m_pSquareColors with m_tBlendFunc here.
void CCLayerColor::draw()
{
}

NS_CC_END
