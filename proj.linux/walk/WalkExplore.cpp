// The walk through the adventure map, its encounters, the explorer shops and the collect dialog.
#include "WalkSteps.h"

namespace walk {

void walkExplore(Road& road)
{
    (void)road;
}

}  // namespace walk
