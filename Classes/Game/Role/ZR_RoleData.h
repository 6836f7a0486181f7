#ifndef __ZR_ROLEDATA_H__
#define __ZR_ROLEDATA_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }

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
    virtual int getUID() const { return m_UID; }
    virtual void setUID(int uid) { m_UID = uid; }
    virtual unsigned short getEnergy() const { return m_Energy; }
    virtual void setEnergy(unsigned short energy) { m_Energy = energy; }
    // Server time (seconds) of the next energy point.
    virtual unsigned int getNextEnergyTime() const { return m_NextEnergyTime; }
    virtual void setNextEnergyTime(unsigned int t) { m_NextEnergyTime = t; }
    virtual unsigned char getDiscoveryTimes() const { return m_DiscoveryTimes; }
    virtual void setDiscoveryTimes(unsigned char times) { m_DiscoveryTimes = times; }
    // Server time (seconds) of the next exploration try.
    virtual unsigned int getNextDscvTime() const { return m_NextDscvTime; }
    virtual void setNextDscvTime(unsigned int t) { m_NextDscvTime = t; }
    virtual unsigned short getEnergyMax() const { return m_EnergyMax; }
    virtual void setEnergyMax(unsigned short max) { m_EnergyMax = max; }
    virtual unsigned char getDiscoveryTimesMax() const { return m_DiscoveryTimesMax; }
    virtual void setDiscoveryTimesMax(unsigned char max) { m_DiscoveryTimesMax = max; }
    // The recharge offer chosen last on the recharge list.
    virtual unsigned int getCurPayID() const { return m_CurPayID; }
    virtual void setCurPayID(unsigned int id) { m_CurPayID = id; }
    // Reminders due from 23:00 to 07:59 are not scheduled.
    virtual bool getisPushNightMute() const { return m_isPushNightMute; }
    virtual void setisPushNightMute(bool mute) { m_isPushNightMute = mute; }
    // Role levels that open the HuLao and NanMan world bosses.
    virtual unsigned short getRoleHulaoLimit() const { return m_RoleHulaoLimit; }
    virtual void setRoleHulaoLimit(unsigned short level) { m_RoleHulaoLimit = level; }
    virtual unsigned short getRoleNanMLimit() const { return m_RoleNanMLimit; }
    virtual void setRoleNanMLimit(unsigned short level) { m_RoleNanMLimit = level; }

    // The recharge offers (ZR_PayTemplete) in file order; may be null. The
    // role data retains the array it is given.
    cocos2d::CCArray* getPayArray() { return m_pPayArray; }
    void setPayArray(cocos2d::CCArray* offers);

    // Request 10190 (reply 10191): a store receipt, 1001, `text` and the MAC address.
    bool cs_role_pay_ios(const char* receipt, const char* text);

    // The role's name (UTF-8), owned by the role data.
    const char* getName() const { return m_Name.c_str(); }
    void setName(const char* name) { m_Name = name ? name : ""; }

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
    int m_UID;
    unsigned short m_Energy;
    unsigned int m_NextEnergyTime;
    unsigned char m_DiscoveryTimes;
    unsigned int m_NextDscvTime;
    unsigned short m_EnergyMax;
    unsigned char m_DiscoveryTimesMax;
    unsigned int m_CurPayID;
    bool m_isPushNightMute;
    unsigned short m_RoleHulaoLimit;
    unsigned short m_RoleNanMLimit;
    cocos2d::CCArray* m_pPayArray;
    bool m_bIsInputInviteCode;
    std::string m_WhoInviteYou;
    kSceneTipLayerType m_WillShowLayer;

private:
    static ZR_RoleData* s_pInstance;
};

#endif
