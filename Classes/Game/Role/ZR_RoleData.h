#ifndef __ZR_ROLEDATA_H__
#define __ZR_ROLEDATA_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The player's role: level and the role's other state, kept from the server's
// role replies.
class ZR_RoleData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_RoleData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The role's level.
    virtual unsigned short getLevel();
    virtual void setLevel(unsigned short level);
    // The role's name (UTF-8), owned by the role data.
    const char* getName() const { return m_Name.c_str(); }
    void setName(const char* name) { m_Name = name ? name : ""; }
    // The role has bound a microblog account.
    bool getisBindWeibo() const { return m_bIsBindWeibo; }
    void setisBindWeibo(bool bound) { m_bIsBindWeibo = bound; }
    // Server time of the last WeChat share.
    unsigned int getLastWeiXinShareSec() const { return m_nLastWeiXinShareSec; }
    void setLastWeiXinShareSec(unsigned int seconds) { m_nLastWeiXinShareSec = seconds; }

    // Opening requests, each answered by the id beside it.
    void cs_role_info();  // 10101 -> 10102
    void cs_invite_info();  // 11801 -> 11802
    void cs_monthVIP_info();  // 13301 -> 13302
    void cs_role_setting();  // 10124 -> 10125
    void cs_role_buy_coin_value();  // 10128 -> 10129
    void cs_role_challengegod_info();  // 12701 -> 12702

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_RoleData();
    virtual ~ZR_RoleData();

    unsigned short m_Level;
    std::string m_Name;
    bool m_bIsBindWeibo;
    unsigned int m_nLastWeiXinShareSec;

private:
    static ZR_RoleData* s_pInstance;
};

#endif
