#ifndef __ZR_REACHABILITY_H__
#define __ZR_REACHABILITY_H__

#include <string>
#include <vector>

// Stand-in for the system's network reachability service. Sends nothing on the
// network: the probe reports the host reachable via Wi-Fi when an interface
// that can carry traffic to it is up with an address (the loopback interface
// for a loopback host, any other interface for the rest), else not reachable.
// Tests script the answer with setScripted.
class Reachability
{
public:
    enum Status { kNotReachable = 0, kReachableViaWiFi = 1, kReachableViaWWAN = 2 };

    static Reachability* shared();

    Status statusForHost(const std::string& host);

    void setScripted(Status status);
    void clearScripted();
    // The host names asked, in order (tests).
    const std::vector<std::string>& hostsAsked() const { return m_hosts; }
    void clearRecord() { m_hosts.clear(); }

private:
    static Status probeInterfaces(bool loopback);

    bool m_scripted = false;
    Status m_status = kNotReachable;
    std::vector<std::string> m_hosts;
};

#endif
