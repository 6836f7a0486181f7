#ifndef __ZR_SERVERLIST_H__
#define __ZR_SERVERLIST_H__

#include <string>

#include "cocoa/CCObject.h"

// The game-server list and the login identity the account server gave.
class ZR_ServerList : public cocos2d::CCObject
{
public:
    static ZR_ServerList* getInstance();
    static void destroyInstance();

    // Copies: the account id as a decimal string, the account name, the login
    // key for the game server.
    std::string getAccid() const { return m_strAccid; }
    std::string getAccName() const { return m_strAccName; }
    std::string getServerKey() const { return m_strServerKey; }
    // The time stamp that came with the login key.
    long getTimeStamp() const { return m_lTimeStamp; }

    void setAccid(const std::string& accid) { m_strAccid = accid; }
    void setAccName(const std::string& name) { m_strAccName = name; }
    void setServerKey(const std::string& key) { m_strServerKey = key; }
    void setTimeStamp(long stamp) { m_lTimeStamp = stamp; }
    // The invite code typed at role creation.
    std::string getInviteCode() const { return InviteCode; }
    void setInviteCode(const std::string& code) { InviteCode = code; }

    // The id of the game server the player chose.
    static unsigned short m_nSelectServerid;
    unsigned short getNowServerID() const { return m_nSelectServerid; }
    // The chosen server's name; " " when it is not in the list.
    std::string getNowServerName() const;

protected:
    ZR_ServerList();
    virtual ~ZR_ServerList() {}

private:
    std::string m_strAccid;
    std::string m_strAccName;
    std::string m_strServerKey;
    long m_lTimeStamp;
    std::string InviteCode;

    static ZR_ServerList* s_pInstance;
};

#endif
