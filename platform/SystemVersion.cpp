/*
 * Holds one process-wide version as two atomic numbers and compares against it.
 */
#include "SystemVersion.h"

#include <atomic>

namespace {

std::atomic<int> s_major(7);
std::atomic<int> s_minor(0);

}  // namespace

int SystemVersion::majorVersion()
{
    return s_major.load();
}

int SystemVersion::minorVersion()
{
    return s_minor.load();
}

void SystemVersion::set(int majorVersion, int minorVersion)
{
    s_major.store(majorVersion);
    s_minor.store(minorVersion);
}

bool SystemVersion::atLeast(int majorVersion, int minorVersion)
{
    int a = s_major.load(), b = s_minor.load();
    // The minor number matters only when the majors match: 7.0 passes for 6.1 but not for 7.1.
    return a > majorVersion || (a == majorVersion && b >= minorVersion);
}
