// The walk through the firecracker page, its rank, rules and set-off results windows, and the limit-time god page with its rank rewards and help.
#include "WalkSteps.h"

namespace walk {

void walkTimedFireCracker(Road& road)
{
    (void)road;
}

}  // namespace walk
