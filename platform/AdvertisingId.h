#ifndef __ZR_ADVERTISING_ID_H__
#define __ZR_ADVERTISING_ID_H__

#include <string>

// Stand-in for the system's advertising identifier and the player's tracking
// setting: a random UUID made on first use and kept for the process
// (upper-case, 8-4-4-4-12); tracking is off unless set on. Tests set both.
class AdvertisingId
{
public:
    static AdvertisingId* shared();

    const std::string& uuidString();
    void set(const std::string& uuid) { m_uuid = uuid; }
    bool isTrackingEnabled() const { return m_tracking; }
    void setTrackingEnabled(bool on) { m_tracking = on; }
    // How often the identifier was asked (tests).
    int timesAsked() const { return m_asked; }

private:
    std::string m_uuid;
    int m_asked = 0;
    bool m_tracking = false;
};

#endif
