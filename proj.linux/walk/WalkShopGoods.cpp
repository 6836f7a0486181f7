// The walk through the shop window, its ingot and points goods tabs and the recharge tab.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkShopGoods(Road& road)
{
    (void)road;
}

}  // namespace walk
