// The walk of a player whose connection is cut: the reconnect prompt and scene, back to the hub.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkReconnect(Road&)
{
}

}  // namespace walk
