// The walk through the friends window, the friend search and the invitation windows.
#include "WalkSteps.h"

namespace walk {

void walkFriends(Road& road)
{
    (void)road;
}

}  // namespace walk
