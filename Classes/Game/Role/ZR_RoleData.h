#ifndef __ZR_ROLEDATA_H__
#define __ZR_ROLEDATA_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;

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

// A daily counter that gold buys back; the kind byte of request 10105.
enum kBuyTimesType
{
    kBuyTimesEnergy = 1,
    kBuyTimesDiscovery = 2,
    kBuyTimesPvp = 3,
    kBuyTimesPlunder = 4,
    kBuyTimesCoin = 5
};

// The currency getCurrency reads.
enum vqCurrency_Type
{
    vqCurrency_Gold = 1,
    vqCurrency_Coin = 2,
    vqCurrency_Reputation = 3,
    vqCurrency_GoldUsed = 4
};

// A role field with its virtual get/set pair, zero until set.
#define ZR_ROLE_FIELD(varType, varName, funName) \
protected: varType varName{}; \
public: virtual varType get##funName() const { return varName; } \
public: virtual void set##funName(varType var) { varName = var; }

// The player's role as the game server last sent it, with the role's tables
// (recharge offers, VIP rows, feature unlock levels) and the purchases made
// with gold. One instance, made by the loading scene.
class ZR_RoleData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_RoleData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    ZR_ROLE_FIELD(int, m_UID, UID)
    // 1 selects the male images of a title.
    ZR_ROLE_FIELD(unsigned char, m_Sex, Sex)
    ZR_ROLE_FIELD(int, m_Clan, Clan)
    ZR_ROLE_FIELD(unsigned short, m_Level, Level)
    ZR_ROLE_FIELD(unsigned long long, m_EXP, EXP)
    ZR_ROLE_FIELD(int, m_Coin, Coin)
    ZR_ROLE_FIELD(int, m_Reputation, Reputation)
    ZR_ROLE_FIELD(int, m_Gold, Gold)
    // Bonus gold, spent together with Gold.
    ZR_ROLE_FIELD(int, m_GoldBoune, GoldBoune)
    // Spending points (gold spent).
    ZR_ROLE_FIELD(int, m_GoldUsed, GoldUsed)
    ZR_ROLE_FIELD(unsigned char, m_VipLevel, VipLevel)
    // Total gold recharged.
    ZR_ROLE_FIELD(int, m_GoldPay, GoldPay)
    ZR_ROLE_FIELD(unsigned short, m_Energy, Energy)
    // Purchases made today.
    ZR_ROLE_FIELD(unsigned short, m_EnergyBuyTimes, EnergyBuyTimes)
    ZR_ROLE_FIELD(unsigned short, m_DiscoveryBuyTimes, DiscoveryBuyTimes)
    ZR_ROLE_FIELD(unsigned short, m_PvpBuyTimes, PvpBuyTimes)
    ZR_ROLE_FIELD(unsigned short, m_PlunderBuyTimes, PlunderBuyTimes)
    ZR_ROLE_FIELD(unsigned short, m_CoinBuyTimes, CoinBuyTimes)
    // What one purchase brings (the VIP table's root).
    ZR_ROLE_FIELD(unsigned short, m_EnergyRecoveryTimes, EnergyRecoveryTimes)
    ZR_ROLE_FIELD(unsigned short, m_DiscoveryRecoveryTimes, DiscoveryRecoveryTimes)
    ZR_ROLE_FIELD(unsigned short, m_PvpRecoveryTimes, PvpRecoveryTimes)
    ZR_ROLE_FIELD(unsigned short, m_PlunderRecoveryTimes, PlunderRecoveryTimes)
    ZR_ROLE_FIELD(int, m_CoinRecoveryimes, CoinRecoveryimes)
    // Server times (seconds) of the next recovery of each counter.
    ZR_ROLE_FIELD(unsigned int, m_NextEnergyTime, NextEnergyTime)
    ZR_ROLE_FIELD(unsigned char, m_DiscoveryTimes, DiscoveryTimes)
    ZR_ROLE_FIELD(unsigned int, m_NextDscvTime, NextDscvTime)
    ZR_ROLE_FIELD(unsigned int, m_NextPvpcvTime, NextPvpcvTime)
    ZR_ROLE_FIELD(unsigned int, m_NextPlundercvTime, NextPlundercvTime)
    ZR_ROLE_FIELD(unsigned char, m_PVPTimes, PVPTimes)
    ZR_ROLE_FIELD(unsigned char, m_PlunderTimes, PlunderTimes)
    ZR_ROLE_FIELD(unsigned char, m_RandomPVPTime, RandomPVPTime)
    ZR_ROLE_FIELD(unsigned char, m_SinglePVPTime, SinglePVPTime)
    // God challenge: free plus paid tries left, each part, position and price.
    ZR_ROLE_FIELD(unsigned short, m_ChallengeGodTimes, ChallengeGodTimes)
    ZR_ROLE_FIELD(unsigned short, m_ChallengePayTimes, ChallengePayTimes)
    ZR_ROLE_FIELD(unsigned short, m_ChallengeFreeTimes, ChallengeFreeTimes)
    ZR_ROLE_FIELD(unsigned char, m_ChallengeGerPos, ChallengeGerPos)
    ZR_ROLE_FIELD(unsigned short, m_ChallengeEachPayPrice, ChallengeEachPayPrice)
    // Caps.
    ZR_ROLE_FIELD(unsigned short, m_EnergyMax, EnergyMax)
    ZR_ROLE_FIELD(unsigned char, m_DiscoveryTimesMax, DiscoveryTimesMax)
    ZR_ROLE_FIELD(unsigned char, m_PVPTimesMax, PVPTimesMax)
    ZR_ROLE_FIELD(unsigned char, m_PlunderTimesMax, PlunderTimesMax)
    ZR_ROLE_FIELD(unsigned char, m_RandomPVPTimeMax, RandomPVPTimeMax)
    ZR_ROLE_FIELD(unsigned char, m_SinglePVPTimeMax, SinglePVPTimeMax)
    // Key of the title table (ZR_TitleManager).
    ZR_ROLE_FIELD(unsigned char, m_Title, Title)
    // The recharge offer chosen last on the recharge list.
    ZR_ROLE_FIELD(unsigned int, m_CurPayID, CurPayID)
    ZR_ROLE_FIELD(unsigned char, m_EnCounterFreeNum, EnCounterFreeNum)
    // Invitation record (11802).
    ZR_ROLE_FIELD(bool, m_isBindWeibo, isBindWeibo)
    ZR_ROLE_FIELD(bool, m_isInputInviteCode, isInputInviteCode)
    ZR_ROLE_FIELD(unsigned short, m_InvireNum, InvireNum)
    ZR_ROLE_FIELD(unsigned short, m_GetFirstPayRewardNum, GetFirstPayRewardNum)
    ZR_ROLE_FIELD(bool, m_isPvpPushopen, isPvpPushopen)
    // Reminders due from 23:00 to 07:59 are not scheduled.
    ZR_ROLE_FIELD(bool, m_isPushNightMute, isPushNightMute)
    // Role levels (and VIP levels) that open the features
    // ("xml/role_level_limit.xml").
    ZR_ROLE_FIELD(unsigned short, m_RoleAdventureLimit, RoleAdventureLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleNormalLimit, RoleNormalLimit)
    ZR_ROLE_FIELD(unsigned short, m_CarbonLimit, CarbonLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleHulaoLimit, RoleHulaoLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleHuaRongLimit, RoleHuaRongLimit)
    ZR_ROLE_FIELD(unsigned short, m_RolePlunderLimit, RolePlunderLimit)
    ZR_ROLE_FIELD(unsigned short, m_RolePvpLimit, RolePvpLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleKingLimit, RoleKingLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleNanMLimit, RoleNanMLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleChallengeGodLimit, RoleChallengeGodLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleAidLimit, RoleAidLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleOnesLimit, RoleOnesLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleOnesSignLimit, RoleOnesSignLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleWushuangLimit, RoleWushuangLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleAdvanceLimit, RoleAdvanceLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleHardLimit, RoleHardLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleChatLimit, RoleChatLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleSweepLimit, RoleSweepLimit)
    ZR_ROLE_FIELD(unsigned char, m_RoleSweepVip, RoleSweepVip)
    ZR_ROLE_FIELD(unsigned char, m_RoleEmperorLimit, RoleEmperorLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleGuildLimit, RoleGuildLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleLongBoardLimit, RoleLongBoardLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleTaskLimit, RoleTaskLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleMiningLimit, RoleMiningLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleWorldWarLimit, RoleWorldWarLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleDivineLimit, RoleDivineLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleSpeedLevelLimit, RoleSpeedLevelLimit)
    ZR_ROLE_FIELD(unsigned short, m_RoleSpeedVipLimit, RoleSpeedVipLimit)
    ZR_ROLE_FIELD(unsigned short, m_GerLetterLevelLimit, GerLetterLevelLimit)
    ZR_ROLE_FIELD(unsigned short, m_SuperGerLimit, SuperGerLimit)
    // Server time of the last WeChat share.
    ZR_ROLE_FIELD(unsigned int, m_LastWeiXinShareSec, LastWeiXinShareSec)
    // The screen the hub jumps to when it next enters the stage.
    ZR_ROLE_FIELD(kSceneTipLayerType, m_WillShowLayer, WillShowLayer)
    ZR_ROLE_FIELD(unsigned char, m_WeiboCount, WeiboCount)
    // Silver one silver purchase yields (10129).
    ZR_ROLE_FIELD(unsigned int, m_BuyConinValue, BuyConinValue)
    // Month card (13302).
    ZR_ROLE_FIELD(bool, m_RoleIsMonthCard, RoleIsMonthCard)
    ZR_ROLE_FIELD(unsigned short, m_RoleAvalibleDays, RoleAvalibleDays)
    ZR_ROLE_FIELD(unsigned int, m_RoleAvalibleSecond, RoleAvalibleSecond)
    ZR_ROLE_FIELD(unsigned short, m_RolePayGod, RolePayGod)
    ZR_ROLE_FIELD(unsigned short, m_RoleBuyRewardPrice, RoleBuyRewardPrice)
    ZR_ROLE_FIELD(unsigned short, m_RoleBuyNeedGod, RoleBuyNeedGod)
    ZR_ROLE_FIELD(unsigned char, m_RoleIsGetGift, RoleIsGetGift)
    ZR_ROLE_FIELD(unsigned char, m_RoleIsBuyReward, RoleIsBuyReward)
    ZR_ROLE_FIELD(unsigned char, m_RoleIsHronPass, RoleIsHronPass)
    ZR_ROLE_FIELD(unsigned int, m_PayInfoId, PayInfoId)
    ZR_ROLE_FIELD(bool, m_RoleIsFirstLogin, RoleIsFirstLogin)
    ZR_ROLE_FIELD(bool, m_RoleIsKickGuild, RoleIsKickGuild)
    ZR_ROLE_FIELD(int, m_LastCheckItemTime, LastCheckItemTime)

public:
    // The role's name (UTF-8), owned by the role data.
    const char* getName() const { return m_Name.c_str(); }
    void setName(const char* name) { m_Name = name ? name : ""; }
    // The role's self-description from 10102.
    const char* getDescription() const { return m_Description.c_str(); }
    void setDescription(const char* text) { m_Description = text ? text : ""; }
    // The first-recharge gift description ("xml/shop/pay.xml").
    const char* getFirstPayDesc() const { return m_FirstPayDesc.c_str(); }
    void setFirstPayDesc(const char* text) { m_FirstPayDesc = text ? text : ""; }
    // Who invited this role; " " when nobody did.
    const char* getWhoInviteYou() const { return m_WhoInviteYou.c_str(); }
    void setWhoInviteYou(const char* name) { m_WhoInviteYou = name ? name : ""; }

    // The recharge offers (ZR_PayTemplete) in file order. The role data
    // retains the array it is given; null is allowed.
    cocos2d::CCArray* getPayArray() { return m_pPayArray; }
    void setPayArray(cocos2d::CCArray* offers);
    // The VIP rows (ZR_VipConfig) in file order; row i is VIP level i.
    cocos2d::CCArray* getVipConfigArray() { return m_pVipConfigArray; }
    void setVipConfigArray(cocos2d::CCArray* rows);

    // The feature codes of 10125 (at most kMaxSettings) and their count.
    static const unsigned short kMaxSettings = 9;
    const unsigned char* getSettings() const { return m_Settings; }
    unsigned short getSettinglength() const { return m_SettingLength; }

    // The amount of one currency; 0 for an unknown kind.
    int getCurrency(int type) const;
    // Gold on hand: Gold plus GoldBoune.
    long long getGoldOnHand() const;
    // Short display text of a number in units of 万 and 亿; lives until the next call.
    const char* getNumChangeShow(int n);
    // Per-device reset when another role logs in; then applies the audio,
    // screen-lock and notification settings.
    void checkIsNewUser();

    // Percentages (0 to 100 for consistent data) of the role's energy and of
    // its experience into the level; 0 when the cap or the level's span is 0.
    float getEnergyPercent() const;
    float getExpPercent();

    // Table loaders run by construction; each does nothing when its file is missing.
    void initPayTemplete();
    void loadLevelLimit();
    void initVipConfig();
    // Table lookups, reading their file at every call.
    unsigned long long getExpByLevel(int level);
    int getLevelByExp(long long exp);
    int getNeedGoldByTime(int kind);
    int getNeedGold() { return getNeedGoldByTime(kBuyTimesEnergy); }
    int getExplorFreeNeedMonney();
    // Over the loaded VIP rows: today's limit of a kind (-1 for an unknown
    // kind, 0 without rows), and the gold still to recharge for the next VIP
    // level (0 at VIP 20 or without that row).
    int getNowBuyLimit(int kind);
    int getVipLevelUpPay();

    // Requests; each answers true unless it says otherwise.
    bool cs_role_info();                    // 10101 -> 10102
    bool cs_role_setting();                 // 10124 -> 10125
    bool cs_role_push_setting(unsigned char kind, unsigned short value);  // 10150 -> 10151
    bool cs_invite_info();                  // 11801 -> 11802
    bool cs_role_challengegod_info();       // 12701 -> 12702
    bool cs_role_buy_energy(unsigned char kind);  // 10105 -> 10106
    bool cs_role_buy_coin_value();          // 10128 -> 10129
    // 10530 -> 10531; false (with the recharge box) when gold falls short.
    bool cs_explore_free();
    // 10190 -> 10191: a store receipt, 1001, `text` and the MAC address.
    bool cs_role_pay_ios(const char* receipt, const char* text);
    bool cs_monthVIP_info();                // 13301 -> 13302
    bool cs_monthVIP_buy();                 // 13303 -> 13304
    bool cs_monthVIP_get_gift();            // 13305 -> 13306
    bool cs_monthVIP_buy_reward();          // 13307 -> 13308

    // Purchase prompts and confirmations (the sender is ignored).
    void buyEenergy();
    void goBuyEnergy(cocos2d::CCObject* sender = NULL);
    void goBuyDiscoveryTimes(cocos2d::CCObject* sender = NULL);
    void goBuyPvpTimes(cocos2d::CCObject* sender = NULL);
    void goBuyPlunderTimes(cocos2d::CCObject* sender = NULL);
    // True when it sent the request.
    bool goBuyCoin(cocos2d::CCObject* sender = NULL);
    // After a declined purchase: points at tries still left.
    void goSecondTip(cocos2d::CCObject* sender = NULL);
    // Navigation in the main hub (tag 101 of the running scene).
    void goCharge(cocos2d::CCObject* sender = NULL);
    void goFight(cocos2d::CCObject* sender = NULL);
    void goDiscovery(cocos2d::CCObject* sender = NULL);
    void goPvp(cocos2d::CCObject* sender = NULL);
    void goPlunder(cocos2d::CCObject* sender = NULL);
    void goMakeSilver(cocos2d::CCObject* sender = NULL);

    // Decoders, each reading its payload after the message id.
    void sc_role_info(SerBuffer* buffer);                        // 10102
    void sc_role_buy_energy(SerBuffer* buffer);                  // 10106
    void sc_role_update_level(SerBuffer* buffer);                // 10107
    void sc_role_update_exp(SerBuffer* buffer);                  // 10108
    void sc_role_update_coin(SerBuffer* buffer);                 // 10109
    void sc_role_update_reputation(SerBuffer* buffer);           // 10110
    void sc_role_update_gold(SerBuffer* buffer);                 // 10111
    void sc_role_update_goldbonus(SerBuffer* buffer);            // 10112
    void sc_role_update_viplevel(SerBuffer* buffer);             // 10113
    void sc_role_update_energy(SerBuffer* buffer);               // 10114
    void sc_role_update_discoverytimes(SerBuffer* buffer);       // 10115
    void sc_role_update_pvptimes(SerBuffer* buffer);             // 10116
    void sc_role_update_plundertimes(SerBuffer* buffer);         // 10117
    void sc_role_update_randompvptimes(SerBuffer* buffer);       // 10118
    void sc_role_update_singlepvptimes(SerBuffer* buffer);       // 10119
    void sc_role_update_title(SerBuffer* buffer);                // 10121
    void sc_role_update_encounterFreeNum(SerBuffer* buffer);     // 10122
    void sc_role_update_weibocount(SerBuffer* buffer);           // 10123
    void sc_role_setting(SerBuffer* buffer);                     // 10125
    void sc_role_buy_coin_value(SerBuffer* buffer);              // 10129
    void sc_role_update_payinfo(SerBuffer* buffer);              // 10131
    void sc_role_update_buy_info(SerBuffer* buffer);             // 10132
    void sc_role_push_setting(SerBuffer* buffer);                // 10151
    void sc_role_token(SerBuffer* buffer);                       // 10181
    void sc_role_base_config(SerBuffer* buffer);                 // 10186
    void sc_role_pay_ios(SerBuffer* buffer);                     // 10191
    void sc_role_pay_XJ(SerBuffer* buffer);                      // 10196
    void sc_explore_free(SerBuffer* buffer);                     // 10531
    void sc_invite_info(SerBuffer* buffer);                      // 11802
    void sc_rebate_notice(SerBuffer* buffer);                    // 11958
    void sc_role_update_challengegodtimes(SerBuffer* buffer);    // 12702
    void sc_monthVIP_info(SerBuffer* buffer);                    // 13302

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_RoleData();
    virtual ~ZR_RoleData();

    std::string m_Name;
    std::string m_Description;
    std::string m_FirstPayDesc;
    std::string m_WhoInviteYou;
    cocos2d::CCArray* m_pPayArray;
    cocos2d::CCArray* m_pVipConfigArray;
    unsigned char m_Settings[kMaxSettings];
    unsigned short m_SettingLength;
    std::string m_NumShow;

private:
    static ZR_RoleData* s_pInstance;
};

#undef ZR_ROLE_FIELD

#endif
