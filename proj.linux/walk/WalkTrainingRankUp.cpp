// The walk through the general rank-up and ascension screens.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkTrainingRankUp(Road& road)
{
    (void)road;
}

}  // namespace walk
