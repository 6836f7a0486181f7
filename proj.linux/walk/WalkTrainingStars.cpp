// The walk through the star-slot screen.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkTrainingStars(Road& road)
{
    (void)road;
}

}  // namespace walk
