// The walk through the treasure refine and supreme-forge screens and their pickers.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkUpgradeTreasure(Road& road)
{
    (void)road;
}

}  // namespace walk
