// The walk through the equipment level-enhance screen.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkUpgradeLevel(Road& road)
{
    (void)road;
}

}  // namespace walk
