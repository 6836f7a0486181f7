#include "DeviceClock.h"

#include <atomic>

namespace {

std::atomic<bool> s_pinned(false);
std::atomic<long long> s_seconds(0);

}  // namespace

time_t DeviceClock::now()
{
    if (s_pinned.load()) return (time_t)s_seconds.load();
    return time(nullptr);
}

void DeviceClock::set(time_t seconds)
{
    s_seconds.store((long long)seconds);
    s_pinned.store(true);
}

void DeviceClock::advance(time_t seconds)
{
    if (s_pinned.load()) s_seconds.fetch_add((long long)seconds);
}

void DeviceClock::clear()
{
    s_pinned.store(false);
}

bool DeviceClock::isPinned()
{
    return s_pinned.load();
}
