// The walk through the king contest's screen, buff, fight reports, ranks and help.
#include "WalkSteps.h"

namespace walk {

void walkKing(Road& road)
{
    (void)road;
}

}  // namespace walk
