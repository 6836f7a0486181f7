// The walk through the events hall: its tab strip, the activity pages with their header and rows.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkEventsHall(Road& road)
{
    (void)road;
}

}  // namespace walk
