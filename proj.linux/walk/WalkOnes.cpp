// The walk through the one-on-one tournament's sign-up, bracket, replays, bets and lists.
#include "WalkSteps.h"

namespace walk {

void walkOnes(Road& road)
{
    (void)road;
}

}  // namespace walk
