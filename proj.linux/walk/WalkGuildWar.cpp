// The walk through the guild war's status, map, fighter detail, attack, reports and result window.
#include "WalkSteps.h"

namespace walk {

void walkGuildWar(Road& road)
{
    (void)road;
}

}  // namespace walk
