// The walk through the guild boss hub, its battle screen and popups.
#include "WalkSteps.h"

namespace walk {

void walkGuildBoss(Road& road)
{
    (void)road;
}

}  // namespace walk
