#ifndef __ZR_ADVERTISING_ID_H__
#define __ZR_ADVERTISING_ID_H__

#include <string>

// The device's advertising identifier and the player's tracking setting.
// This desktop has tracking off unless it is set on; the identifier is a
// random UUID made once per process unless one is set.
class AdvertisingId
{
public:
    static bool isTrackingEnabled();
    static void setTrackingEnabled(bool on);
    // Upper-case UUID text ("8-4-4-4-12" hexadecimal digits).
    static std::string identifier();
    static void setIdentifier(const std::string& text);
};

#endif
