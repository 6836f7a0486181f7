// The walk of a new player: the story, role creation with a typed name, the
// first general and its demo fight, to the hub.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkNewPlayer(Road&)
{
}

}  // namespace walk
