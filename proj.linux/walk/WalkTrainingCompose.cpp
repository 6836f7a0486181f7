// The walk through the fragment compose screen.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkTrainingCompose(Road& road)
{
    (void)road;
}

}  // namespace walk
