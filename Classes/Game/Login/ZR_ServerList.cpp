#include "ZR_ServerList.h"

#include <climits>

#include <json/value.h>

#include "platform/CCCommon.h"

using namespace cocos2d;

ZR_ServerList* ZR_ServerList::s_pInstance = nullptr;
unsigned short ZR_ServerList::m_nSelectServerid = 0;

namespace {

// A decimal integer from the start of `text` (optional sign, then digits);
// anything after the digits is ignored, no digits read 0; saturates.
int leadingInt(const std::string& text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > (long long)INT_MAX + 1)
            value = (long long)INT_MAX + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return (int)value;
}

std::string memberText(const Json::Value& reply, const char* name)
{
    if (!reply.isObject())
        return std::string();
    const Json::Value& v = reply[name];
    return v.isString() ? v.asString() : std::string();
}

}  // namespace

ZR_ServerList* ZR_ServerList::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_ServerList();
    return s_pInstance;
}

void ZR_ServerList::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ServerList* list = s_pInstance;
        s_pInstance = nullptr;
        list->release();
    }
}

ZR_ServerList::ZR_ServerList()
    : m_nDefaultPort(0)
    , m_lTimeStamp(0)
    , IsGuest(false)
    , IsShowCode(0)
{
}

void ZR_ServerList::initList(Json::Value& reply)
{
    m_latest.clear();
    m_servers.clear();
    IsGuest = false;
    std::string history = memberText(reply, "login_history");
    CCLog("zr_log_ server %s", history.c_str());
    parseLatestServerIDs2(history);
    parseServerList2(memberText(reply, "server_list"));
    m_strServerKey = memberText(reply, "login_ticket");
    setSelectInfo();
}

void ZR_ServerList::setSelectInfo()
{
    int candidate = -1;
    if (m_latest.empty() || m_latest[0] == -1) {
        for (size_t i = 0; i < m_servers.size(); ++i)
            if (m_servers[i].id > candidate)
                candidate = m_servers[i].id;
    } else {
        candidate = m_latest[0];
    }
    const ServerList* server = getServerListByID(candidate);
    if (server) {
        m_strDefaultAddress = server->address;
        m_nDefaultPort = server->port;
    }
}

int ZR_ServerList::parseLatestServerIDs2(const std::string& text)
{
    m_latest.clear();
    if (text.empty())
        return 0;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        m_latest.push_back(leadingInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return 0;
}

int ZR_ServerList::parseServerList2(const std::string& text)
{
    m_servers.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;

        size_t c1 = line.find(',');
        size_t c2 = c1 == std::string::npos ? c1 : line.find(',', c1 + 1);
        size_t c3 = c2 == std::string::npos ? c2 : line.find(',', c2 + 1);
        size_t c4 = c3 == std::string::npos ? c3 : line.find(',', c3 + 1);
        if (c4 == std::string::npos)
            continue;
        ServerList server;
        server.status = leadingInt(line.substr(0, c1));
        server.name = line.substr(c1 + 1, c2 - c1 - 1);
        server.id = leadingInt(line.substr(c2 + 1, c3 - c2 - 1));
        server.address = line.substr(c3 + 1, c4 - c3 - 1);
        server.port = leadingInt(line.substr(c4 + 1));
        // The selected id travels in 16 bits: a server outside that range
        // could not be entered.
        if (server.id < 0 || server.id > 65535)
            continue;
        m_servers.push_back(server);
    }
    if (m_servers.empty())
        return -1;
    // Largest id first: each later server with a larger id is exchanged with
    // the one at i, so equal ids are never exchanged with each other.
    for (size_t i = 0; i < m_servers.size(); ++i)
        for (size_t j = i + 1; j < m_servers.size(); ++j)
            if (m_servers[j].id > m_servers[i].id)
                std::swap(m_servers[i], m_servers[j]);
    return 0;
}

ServerList* ZR_ServerList::getServerListByIndex(int index)
{
    if (index < 0 || index >= (int)m_servers.size())
        return nullptr;
    return &m_servers[(size_t)index];
}

ServerList* ZR_ServerList::getServerListByID(int id)
{
    for (size_t i = 0; i < m_servers.size(); ++i)
        if (m_servers[i].id == id)
            return &m_servers[i];
    return nullptr;
}

int ZR_ServerList::getLatestServerIDByIndex(int index) const
{
    if (index < 0 || index >= (int)m_latest.size())
        return -1;
    return m_latest[(size_t)index];
}

std::string ZR_ServerList::getNowServerName() const
{
    for (size_t i = 0; i < m_servers.size(); ++i)
        if (m_servers[i].id == (int)m_nSelectServerid)
            return m_servers[i].name;
    return " ";
}
