// The walk through the god challenge's window, its ready screen, a fight and the ten-times list.
#include "WalkSteps.h"

namespace walk {

void walkGodChallenge(Road& road)
{
    (void)road;
}

}  // namespace walk
