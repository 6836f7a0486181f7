/*
 * Holds the badge number in one process-wide atomic that starts at 0.
 */
#include "ApplicationBadge.h"

#include <atomic>

namespace {

std::atomic<int> s_number(0);

}  // namespace

int ApplicationBadge::get()
{
    return s_number.load();
}

void ApplicationBadge::set(int number)
{
    s_number.store(number);
}
