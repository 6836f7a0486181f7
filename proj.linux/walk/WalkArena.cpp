// The walk through the arena page of the PvP hub: the ranking list, a challenge fight, the battle reports and a top-eight replay.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkArena(Road& road)
{
    (void)road;
}

}  // namespace walk
