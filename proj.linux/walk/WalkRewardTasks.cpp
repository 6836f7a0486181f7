// The walk through the daily missions window and the online reward.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkRewardTasks(Road& road)
{
    (void)road;
}

}  // namespace walk
