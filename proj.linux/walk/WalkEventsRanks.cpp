// The walk through the ranking-event pages, the month card and the buy-silver page.
#include "WalkSteps.h"

namespace walk {

void walkEventsRanks(Road& road)
{
    (void)road;
}

}  // namespace walk
