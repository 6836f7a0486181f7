// The walk through the events hall's energy claim page and the emperor audience page.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkEventsPages(Road& road)
{
    (void)road;
}

}  // namespace walk
