// The walk through the general level-up screen and its food picker.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkTrainingLevelUp(Road& road)
{
    (void)road;
}

}  // namespace walk
