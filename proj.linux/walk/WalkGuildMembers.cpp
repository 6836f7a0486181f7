// The walk through the guild's member screens: members, management pop-ups, join requests and gifts, log, notice.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkGuildMembers(Road& road)
{
    (void)road;
}

}  // namespace walk
