// The walk through the role screens: the role detail, VIP, level-up, the command menus and the hub's tips.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkRole(Road&)
{
}

}  // namespace walk
