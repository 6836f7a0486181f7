// The walk through the chat window, the chat button, the gag list and the speaker board.
#include "WalkSteps.h"

namespace walk {

void walkChat(Road& road)
{
    (void)road;
}

}  // namespace walk
