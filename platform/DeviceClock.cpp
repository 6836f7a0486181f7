/*
 * Answers the current time from one of three sources, tried in order: a pinned second, a running
 * device time, the system clock. A pinned time stands still until it is set, advanced or unpinned.
 * A running time keeps a start pair, epoch and steady microseconds, and adds the steady time
 * passed since, so changes to the system clock don't shift it. readSetting() may start one from
 * the environment, so code that reads or replaces the running time calls it first.
 */
#include "DeviceClock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Steady = std::chrono::steady_clock;

std::atomic<bool> s_pinned(false);
std::atomic<long long> s_seconds(0);

// A running device time: the epoch microseconds it stood at when the steady
// clock read s_startSteady.
std::atomic<bool> s_running(false);
std::atomic<long long> s_startMicros(0);
std::atomic<long long> s_startSteady(0);

long long steadyMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Steady::now().time_since_epoch()).count();
}

// s_running is off while the pair is replaced and on again once both halves are stored.
void run(time_t seconds)
{
    s_running.store(false);
    s_startMicros.store((long long)seconds * 1000000LL);
    s_startSteady.store(steadyMicros());
    s_running.store(true);
}

// The setting's start, kept for reset(): the epoch and steady microseconds of the
// clock's first reading, or -1 without a setting.
std::atomic<long long> s_settingMicros(-1);
std::atomic<long long> s_settingSteady(0);

// The setting is read once, on the first reading of the clock.
void readSetting()
{
    // A static's initializer runs once, so later changes to the variable have no effect.
    static const bool once = [] {
        const char* text = std::getenv("ZR_DEVICE_TIME");
        if (!text || !*text) return true;
        time_t seconds = 0;
        if (!DeviceClock::parse(text, seconds)) {
            fprintf(stderr, "ZR_DEVICE_TIME \"%s\" is no device time (\"YYYY-MM-DD HH:MM[:SS]\" or \"@SECONDS\"): "
                            "the system clock is used\n", text);
            return true;
        }
        run(seconds);
        // reset() tests s_settingMicros to see whether a setting exists, so its partner is stored
        // first.
        s_settingSteady.store(s_startSteady.load());
        s_settingMicros.store(s_startMicros.load());
        return true;
    }();
    (void)once;
}

// Started at 1000 s with the steady clock at 5,000,000, a reading at 7,500,000 gives 1,002,500,000
// microseconds, which now() cuts to 1002 s.
long long runningMicros()
{
    return s_startMicros.load() + (steadyMicros() - s_startSteady.load());
}

}  // namespace

time_t DeviceClock::now()
{
    if (s_pinned.load()) return (time_t)s_seconds.load();
    readSetting();
    if (s_running.load()) return (time_t)(runningMicros() / 1000000LL);
    return time(nullptr);
}

long long DeviceClock::nowMicroseconds()
{
    if (s_pinned.load()) return s_seconds.load() * 1000000LL;
    readSetting();
    if (s_running.load()) return runningMicros();
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void DeviceClock::set(time_t seconds)
{
    s_seconds.store((long long)seconds);
    s_pinned.store(true);
}

// Does nothing unless the time is pinned.
void DeviceClock::advance(time_t seconds)
{
    if (s_pinned.load()) s_seconds.fetch_add((long long)seconds);
}

// Uncovers the running time, which has gone on counting meanwhile, or else the system clock.
void DeviceClock::clear()
{
    s_pinned.store(false);
}

bool DeviceClock::isPinned()
{
    return s_pinned.load();
}

void DeviceClock::startAt(time_t seconds)
{
    // Without this, the first later reading would replace the new start with the setting's.
    readSetting();
    run(seconds);
    s_pinned.store(false);
}

void DeviceClock::reset()
{
    readSetting();
    s_pinned.store(false);
    s_running.store(false);
    if (s_settingMicros.load() < 0) return;
    s_startMicros.store(s_settingMicros.load());
    // The original steady start comes back too, so the clock includes the time passed since then.
    s_startSteady.store(s_settingSteady.load());
    s_running.store(true);
}

bool DeviceClock::parse(const char* text, time_t& seconds)
{
    if (!text) return false;
    if (text[0] == '@') {
        const char* digits = text + 1;
        // At most twelve digits, so value can't overflow.
        if (!*digits || std::strlen(digits) > 12) return false;
        long long value = 0;
        for (const char* p = digits; *p; ++p) {
            if (*p < '0' || *p > '9') return false;
            value = value * 10 + (*p - '0');
        }
        seconds = (time_t)value;
        return true;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // used ends at 16 for "2024-05-01 10:20" and at 19 with ":30" added. For "2024-05-01 10:20:x"
    // it stays 16, where a ':' stands, so the text is refused.
    const int fields = std::sscanf(text, "%4d-%2d-%2d %2d:%2d%n:%2d%n", &year, &month, &day, &hour, &minute, &used,
                                   &second, &used);
    if (fields < 5 || text[used] != '\0') return false;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0)
        return false;
    std::tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime work out daylight saving for that local time.
    local.tm_isdst = -1;
    // "2024-02-30" becomes March 1, so tm_mday reads 1 instead of 30.
    const time_t t = mktime(&local);
    // mktime moves a day past the month's end to the next month: refuse it.
    if (t == (time_t)-1 || local.tm_mday != day || local.tm_mon != month - 1) return false;
    seconds = t;
    return true;
}
