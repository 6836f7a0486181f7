/*
 * Answers from a scripted status while one is set, and otherwise from the machine's own network
 * interfaces. Each host asked about is recorded either way. The host's name only decides which
 * kind of interface counts.
 */
#include "Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

Reachability* Reachability::shared()
{
    static Reachability s_instance;
    return &s_instance;
}

Reachability::Status Reachability::statusForHost(const std::string& host)
{
    m_hosts.push_back(host);
    if (m_scripted) return m_status;
    bool loopback = host == "localhost" || host == "::1" || host.compare(0, 4, "127.") == 0;
    return probeInterfaces(loopback);
}

void Reachability::setScripted(Status status)
{
    m_scripted = true;
    m_status = status;
}

void Reachability::clearScripted()
{
    m_scripted = false;
}

Reachability::Status Reachability::probeInterfaces(bool loopback)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return kNotReachable;
    Status status = kNotReachable;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // An interface may have no address, so this test must come before sa_family is read.
        if (!it->ifa_addr) continue;
        if (it->ifa_addr->sa_family != AF_INET && it->ifa_addr->sa_family != AF_INET6) continue;
        if (!(it->ifa_flags & IFF_UP) || ((it->ifa_flags & IFF_LOOPBACK) != 0) != loopback) continue;
        status = kReachableViaWiFi;
        // Leaves by break, not return, so the list is still freed.
        break;
    }
    freeifaddrs(list);
    return status;
}
