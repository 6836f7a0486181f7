// The walk through the general title screen.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkTrainingTitles(Road& road)
{
    (void)road;
}

}  // namespace walk
