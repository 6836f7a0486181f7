// The walk through the daily login, upcoming, arena-title and level reward windows.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkRewardDaily(Road& road)
{
    (void)road;
}

}  // namespace walk
