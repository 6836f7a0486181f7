// The walk through the lineup: the lineup and equipment pages, their pickers, the lieutenant boxes and a team compare.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkTeam(Road&)
{
}

}  // namespace walk
