// The walk through the HuaRong stage run and the Changban escort trial, with their fights, results and pass rewards.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkRaidTrial(Road& road)
{
    (void)road;
}

}  // namespace walk
