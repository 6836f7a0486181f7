// The walk through the mailbox, its rows, the compose window and the battle-report histories.
#include "WalkSteps.h"

namespace walk {

void walkMail(Road& road)
{
    (void)road;
}

}  // namespace walk
