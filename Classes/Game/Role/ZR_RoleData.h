#ifndef __ZR_ROLEDATA_H__
#define __ZR_ROLEDATA_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The screen the main hub opens the next time it enters the stage.
enum kSceneTipLayerType
{
    kSceneTipNone = 0,
    kSceneTipBoxShop = 1,
    kSceneTipAllEvent = 2,
    kSceneTipGerList = 3,
    kSceneTipIngotsShop = 4,
    kSceneTipAdventure = 5,
    kSceneTipEquipList = 6
};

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

    // Role levels from which the HuLao and the NanMan world bosses are open.
    virtual unsigned short getRoleHulaoLimit() { return m_RoleHulaoLimit; }
    virtual void setRoleHulaoLimit(unsigned short level) { m_RoleHulaoLimit = level; }
    virtual unsigned short getRoleNanMLimit() { return m_RoleNanMLimit; }
    virtual void setRoleNanMLimit(unsigned short level) { m_RoleNanMLimit = level; }

    // Whether the role has entered an invite code, and whose code it was.
    bool getisInputInviteCode() const { return m_bIsInputInviteCode; }
    void setisInputInviteCode(bool entered) { m_bIsInputInviteCode = entered; }
    const char* getWhoInviteYou() const { return m_WhoInviteYou.c_str(); }
    void setWhoInviteYou(const char* name) { m_WhoInviteYou = name ? name : ""; }

    // The screen the hub jumps to when it next enters the stage.
    kSceneTipLayerType getWillShowLayer() const { return m_WillShowLayer; }
    void setWillShowLayer(kSceneTipLayerType layer) { m_WillShowLayer = layer; }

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
    unsigned short m_RoleHulaoLimit;
    unsigned short m_RoleNanMLimit;
    bool m_bIsInputInviteCode;
    std::string m_WhoInviteYou;
    kSceneTipLayerType m_WillShowLayer;

private:
    static ZR_RoleData* s_pInstance;
};

#endif
