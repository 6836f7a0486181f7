#ifndef __ZR_SYSTEM_VERSION_H__
#define __ZR_SYSTEM_VERSION_H__

// The device's system version as the game compares it (major.minor). This
// desktop answers 7.0 unless another version is set.
class SystemVersion
{
public:
    static int majorVersion();
    static int minorVersion();
    static void set(int majorVersion, int minorVersion);
    // True when the version is at least majorVersion.minorVersion.
    static bool atLeast(int majorVersion, int minorVersion);
};

#endif
