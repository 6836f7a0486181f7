// The walk through the treasure-rob tab, its compose window, the rob targets and a robbing fight.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkUpgradeRob(Road& road)
{
    (void)road;
}

}  // namespace walk
