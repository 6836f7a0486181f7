// The walk through the shop's general-box tab: the turning carousel of box offers and a draw.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkShopBox(Road& road)
{
    (void)road;
}

}  // namespace walk
