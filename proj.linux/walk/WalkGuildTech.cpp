// The walk through the guild tech screens, the secret shop and the all-zone guild rank.
#include "WalkSteps.h"

namespace walk {

void walkGuildTech(Road& road)
{
    (void)road;
}

}  // namespace walk
