// The walk through the UI framework's pop-ups: the reward pop-ups and the help window.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkWindow(Road&)
{
}

}  // namespace walk
