// The walk of a role without a guild: the guild list, the create dialog, the guild hub and its building screen.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkGuildHub(Road& road)
{
    (void)road;
}

}  // namespace walk
