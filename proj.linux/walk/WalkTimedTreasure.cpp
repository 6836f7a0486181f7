// The walk through the treasure-house page, its exploration animation, rank window and base box popup.
#include "WalkSteps.h"

namespace walk {

void walkTimedTreasure(Road& road)
{
    (void)road;
}

}  // namespace walk
