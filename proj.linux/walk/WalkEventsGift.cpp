// The walk through the gift money, the returning-player page and the divining screen.
#include "WalkSteps.h"

namespace walk {

void walkEventsGift(Road& road)
{
    (void)road;
}

}  // namespace walk
