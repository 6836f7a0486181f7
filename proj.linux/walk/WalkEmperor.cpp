// The walk through the emperor contest's bracket, bets, bet results, replays and help.
#include "WalkSteps.h"

namespace walk {

void walkEmperor(Road& road)
{
    (void)road;
}

}  // namespace walk
