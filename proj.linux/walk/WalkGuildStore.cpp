// The walk through the guild warehouse, its applicants and the guild daily reward.
#include "WalkSteps.h"

namespace walk {

void walkGuildStore(Road& road)
{
    (void)road;
}

}  // namespace walk
