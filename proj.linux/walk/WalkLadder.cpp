// The walk through the ladder arena's sign-up, main screen, a challenge, guesses, lists and reports.
#include "WalkSteps.h"

namespace walk {

void walkLadder(Road& road)
{
    (void)road;
}

}  // namespace walk
