// The walk through the mining map, a mine attack and its result, the own mine, buff, guards and history.
#include "WalkSteps.h"

namespace walk {

void walkMining(Road& road)
{
    (void)road;
}

}  // namespace walk
