#ifndef __ZR_SERVERLIST_H__
#define __ZR_SERVERLIST_H__

#include <string>
#include <vector>

#include "cocoa/CCObject.h"

namespace Json {
class Value;
}

// One game server of the account server's list.
struct ServerList
{
    std::string name;
    int id;
    std::string address; // host name or dotted address
    int port;
    int status;          // 1 grey, 2 green, anything else red

    ServerList() : id(0), port(0), status(0) {}
};

// The game-server list and the login identity the account server gave.
class ZR_ServerList : public cocos2d::CCObject
{
public:
    static ZR_ServerList* getInstance();
    static void destroyInstance();

    // Rebuilds the servers, the recent ids and the login ticket from a login
    // reply object ("login_history", "server_list", "login_ticket"; a member
    // that is missing or not a text reads as empty) and clears the guest flag.
    void initList(Json::Value& reply);
    // Keeps the address and port of the default server: the first recent id,
    // else (no history, or -1 first) the listed server with the largest id.
    void setSelectInfo();
    // "12,7,3": recent ids, most recent first. Always 0.
    int parseLatestServerIDs2(const std::string& text);
    // One server a line: "status,name,id,address,port". Lines without four
    // commas and servers whose id lies outside 0..65535 are left out. Sorted
    // by id, largest first. 0, or -1 when no server results.
    int parseServerList2(const std::string& text);

    int getServerListCount() const { return (int)m_servers.size(); }
    // Null outside 0..count-1. Valid until the next initList or destroyInstance.
    ServerList* getServerListByIndex(int index);
    // The first server with that id, or null.
    ServerList* getServerListByID(int id);
    int getLatestServerIDsCount() const { return (int)m_latest.size(); }
    // -1 outside 0..count-1.
    int getLatestServerIDByIndex(int index) const;
    unsigned short getNowServerID() const { return m_nSelectServerid; }
    // The selected server's name; " " when it is not listed.
    std::string getNowServerName() const;

    // The default server of setSelectInfo; "" and 0 until one is found.
    std::string getDefaultServerAddress() const { return m_strDefaultAddress; }
    int getDefaultServerPort() const { return m_nDefaultPort; }

    // Copies: the account id as a decimal string, the account name, the login
    // key for the game server.
    std::string getAccid() const { return m_strAccid; }
    std::string getAccName() const { return m_strAccName; }
    std::string getPassword() const { return m_strPassword; }
    std::string getServerKey() const { return m_strServerKey; }
    // The time stamp that came with the login key.
    long getTimeStamp() const { return m_lTimeStamp; }

    void setAccid(const std::string& accid) { m_strAccid = accid; }
    void setAccName(const std::string& name) { m_strAccName = name; }
    void setPassword(const std::string& password) { m_strPassword = password; }
    void setServerKey(const std::string& key) { m_strServerKey = key; }
    void setTimeStamp(long stamp) { m_lTimeStamp = stamp; }
    // The invite code typed at role creation.
    std::string getInviteCode() const { return InviteCode; }
    void setInviteCode(const std::string& code) { InviteCode = code; }

    virtual bool getIsGuest() { return IsGuest; }
    virtual void setIsGuest(bool guest) { IsGuest = guest; }
    // 1 when role creation shows its invite-code layout.
    virtual unsigned char getIsShowCode() { return IsShowCode; }
    virtual void setIsShowCode(unsigned char show) { IsShowCode = show; }

    // The id of the game server the player chose.
    static unsigned short m_nSelectServerid;

protected:
    ZR_ServerList();
    virtual ~ZR_ServerList() {}

private:
    std::vector<ServerList> m_servers;
    std::vector<int> m_latest;
    std::string m_strServerKey;
    std::string m_strDefaultAddress;
    int m_nDefaultPort;
    std::string m_strAccName;
    std::string m_strPassword;
    long m_lTimeStamp;
    std::string m_strAccid;
    std::string InviteCode;
    bool IsGuest;
    unsigned char IsShowCode;

    static ZR_ServerList* s_pInstance;
};

#endif
