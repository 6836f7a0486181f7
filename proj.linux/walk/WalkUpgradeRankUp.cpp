// The walk through the equipment rank-up, its material picker and the god forge.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkUpgradeRankUp(Road& road)
{
    (void)road;
}

}  // namespace walk
