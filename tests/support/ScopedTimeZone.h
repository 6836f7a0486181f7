#ifndef ZR_TESTS_SCOPED_TIME_ZONE_H
#define ZR_TESTS_SCOPED_TIME_ZONE_H

// A time zone for the length of a scope: zrtest::ScopedTimeZone zone("CST-8")
// (a POSIX zone text needs no zone files); the zone the run had comes back.

#include <cstdlib>
#include <ctime>
#include <string>

namespace zrtest {

class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_had;
    std::string m_old;
};

}  // namespace zrtest

#endif
