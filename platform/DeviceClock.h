#ifndef __ZR_DEVICE_CLOCK_H__
#define __ZR_DEVICE_CLOCK_H__

#include <ctime>

// The device's wall clock. All game code reads the time of day through now();
// tests pin it with set() and return to the system clock with clear().
class DeviceClock
{
public:
    // Seconds since the epoch.
    static time_t now();
    // Microseconds since the epoch; a pinned clock gives its seconds x 1,000,000.
    static long long nowMicroseconds();
    static void set(time_t seconds);
    // Moves a pinned clock on; does nothing while the system clock is used.
    static void advance(time_t seconds);
    static void clear();
    static bool isPinned();
};

#endif
