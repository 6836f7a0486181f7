#ifndef __ZR_DEVICE_CLOCK_H__
#define __ZR_DEVICE_CLOCK_H__

#include <ctime>

// The device's wall clock. All code reads the time of day through now(): the
// client, the demo servers, the walk and the tests.
//
// The setting ZR_DEVICE_TIME (environment) sets the device time of a process:
// "YYYY-MM-DD HH:MM[:SS]" in the local time zone (TZ), or "@SECONDS" since the
// epoch. The clock starts there when it is first read and runs on with the
// process. Without the setting the clock is the system's.
//
// Tests pin the clock with set() (it stands still until advance() or set()
// again) and return to the process's clock with clear().
class DeviceClock
{
public:
    // Seconds since the epoch.
    static time_t now();
    // Microseconds since the epoch; a pinned clock gives its seconds x 1,000,000.
    static long long nowMicroseconds();
    static void set(time_t seconds);
    // Moves a pinned clock on; does nothing while the clock runs.
    static void advance(time_t seconds);
    // Back to the process's clock: the setting's, or the system's.
    static void clear();
    static bool isPinned();

    // Makes the process's clock start at `seconds` now and run on from there
    // (what the setting does at start-up); clears a pinned time.
    static void startAt(time_t seconds);
    // Back to the clock the process started with (the setting's, or the system's).
    static void reset();
    // Reads a device time written as the setting is; false for anything else.
    static bool parse(const char* text, time_t& seconds);
};

#endif
