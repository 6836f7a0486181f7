// The walk through the world-boss raid screens: the boss screen, its panels, a boss fight and its result window.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkRaidBoss(Road& road)
{
    (void)road;
}

}  // namespace walk
