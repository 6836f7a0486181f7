#include "DeviceClock.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<bool> s_pinned(false);
std::atomic<long long> s_seconds(0);

}  // namespace

time_t DeviceClock::now()
{
    if (s_pinned.load()) return (time_t)s_seconds.load();
    return time(nullptr);
}

long long DeviceClock::nowMicroseconds()
{
    if (s_pinned.load()) return s_seconds.load() * 1000000LL;
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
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
