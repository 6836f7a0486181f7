#ifndef __ZR_GUILDDATAMANAGER_H__
#define __ZR_GUILDDATAMANAGER_H__

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"

class SerBuffer;
namespace cocos2d { class CCArray; class CCNode; }

// Records of the guild. Each is a reference-counted object with a virtual
// getter and setter per numeric field; strings are held as std::string and
// read and written as C strings. A new record is all 0 and empty strings.

// One guild of the list (or of a search).
class ZR_GuildTemplete : public cocos2d::CCObject
{
public:
    const char* getGuildName() const { return m_GuildName.c_str(); }
    void setGuildName(const char* name) { m_GuildName = name ? name : ""; }
    const char* getGuildOwnerRoleName() const { return m_GuildOwnerRoleName.c_str(); }
    void setGuildOwnerRoleName(const char* name) { m_GuildOwnerRoleName = name ? name : ""; }
    const char* getGuildNotice() const { return m_GuildNotice.c_str(); }
    void setGuildNotice(const char* notice) { m_GuildNotice = notice ? notice : ""; }

    CC_SYNTHESIZE(unsigned int, m_GuildID, GuildID);
    CC_SYNTHESIZE(unsigned short, m_GuildLevel, GuildLevel);
    CC_SYNTHESIZE(unsigned int, m_GuildOwerRoleID, GuildOwerRoleID);
    CC_SYNTHESIZE(unsigned short, m_GuildMemberNumber, GuildMemberNumber);
    CC_SYNTHESIZE(unsigned int, m_GuildRank, GuildRank);
    CC_SYNTHESIZE(unsigned int, m_GuildWorldRank, GuildWorldRank);
    // 1 when the role has a pending join request to this guild.
    CC_SYNTHESIZE(unsigned char, m_GuildIsRequest, GuildIsRequest);

public:
    ZR_GuildTemplete();

private:
    std::string m_GuildName;
    std::string m_GuildOwnerRoleName;
    std::string m_GuildNotice;
};

// One member of the role's guild.
class ZR_GuildMemberTemplete : public cocos2d::CCObject
{
public:
    const char* getMemberRoleName() const { return m_MemberRoleName.c_str(); }
    void setMemberRoleName(const char* name) { m_MemberRoleName = name ? name : ""; }

    CC_SYNTHESIZE(unsigned int, m_MemberRoleID, MemberRoleID);
    // Total contribution, and what is still left to spend.
    CC_SYNTHESIZE(unsigned int, m_MemberContribution, MemberContribution);
    CC_SYNTHESIZE(unsigned int, m_MemberContributionLeft, MemberContributionLeft);
    CC_SYNTHESIZE(unsigned int, m_MemberUseGoldTime, MemberUseGoldTime);
    CC_SYNTHESIZE(unsigned char, m_MemberTitle, MemberTitle);
    CC_SYNTHESIZE(unsigned char, m_MemberGender, MemberGender);
    CC_SYNTHESIZE(unsigned char, m_MemberIsOnline, MemberIsOnline);
    CC_SYNTHESIZE(unsigned short, m_MemberLevel, MemberLevel);
    CC_SYNTHESIZE(unsigned long long, m_MemberPower, MemberPower);
    // Stored office: the leader's 1 of the wire is held as 3; 0 no office.
    CC_SYNTHESIZE(unsigned char, m_MemberOfficalPosition, MemberOfficalPosition);
    CC_SYNTHESIZE(unsigned int, m_GuildJoinTime, GuildJoinTime);
    CC_SYNTHESIZE(unsigned int, m_GuildContributionWeekly, GuildContributionWeekly);

public:
    ZR_GuildMemberTemplete();

private:
    std::string m_MemberRoleName;
};

// One request to join the role's guild.
class ZR_GuildRequestTemplete : public cocos2d::CCObject
{
public:
    const char* getGuildRoleName() const { return m_GuildRoleName.c_str(); }
    void setGuildRoleName(const char* name) { m_GuildRoleName = name ? name : ""; }

    CC_SYNTHESIZE(unsigned int, m_GuildRoleID, GuildRoleID);
    CC_SYNTHESIZE(unsigned short, m_GuildRoleLevel, GuildRoleLevel);
    CC_SYNTHESIZE(unsigned long long, m_GuildRolePower, GuildRolePower);
    // Server seconds.
    CC_SYNTHESIZE(unsigned int, m_GuildRequestTime, GuildRequestTime);
    CC_SYNTHESIZE(unsigned int, m_GuildRequestID, GuildRequestID);

public:
    ZR_GuildRequestTemplete();

private:
    std::string m_GuildRoleName;
};

// One line of the guild log; the server forms its text.
class ZR_GuildLogTemplete : public cocos2d::CCObject
{
public:
    const char* getLogContent() const { return m_LogContent.c_str(); }
    void setLogContent(const char* text) { m_LogContent = text ? text : ""; }

    CC_SYNTHESIZE(unsigned int, m_GuildLogTime, GuildLogTime);

public:
    ZR_GuildLogTemplete();

private:
    std::string m_LogContent;
};

// One energy gift waiting for the role: the giver's role name.
class ZR_GetActivityTemplete : public cocos2d::CCObject
{
public:
    const char* getGetActivityName() const { return m_GetActivityName.c_str(); }
    void setGetActivityName(const char* name) { m_GetActivityName = name ? name : ""; }

private:
    std::string m_GetActivityName;
};

// An item of a building option's reward.
class ZR_ItemView : public cocos2d::CCObject
{
public:
    ZR_ItemView();
    CC_SYNTHESIZE(unsigned short, m_ItemTypeID, ItemTypeID);
    CC_SYNTHESIZE(unsigned char, m_ItemLevel, ItemLevel);
    CC_SYNTHESIZE(unsigned char, m_ItemRank, ItemRank);
    CC_SYNTHESIZE(unsigned short, m_ItemNum, ItemNum);
};

// A general of a building option's reward.
class ZR_GerView : public cocos2d::CCObject
{
public:
    ZR_GerView();
    CC_SYNTHESIZE(unsigned short, m_GerQuality, GerQuality);
    CC_SYNTHESIZE(unsigned short, m_GerLevel, GerLevel);
    CC_SYNTHESIZE(unsigned short, m_GerTypeID, GerTypeID);
};

// The reward of a building option: items, generals and amounts.
class ZR_RewardInfo : public cocos2d::CCObject
{
public:
    ZR_RewardInfo();
    virtual ~ZR_RewardInfo();

    // Of ZR_ItemView and of ZR_GerView, in wire order.
    cocos2d::CCArray* getItemViewArray() const { return m_pItemViewArray; }
    cocos2d::CCArray* getGerViewArray() const { return m_pGerViewArray; }

    CC_SYNTHESIZE(unsigned int, m_CoinValeu, CoinValeu);
    CC_SYNTHESIZE(unsigned int, m_RoleExp, RoleExp);
    CC_SYNTHESIZE(unsigned int, m_GerExp, GerExp);
    CC_SYNTHESIZE(unsigned int, m_GoldValue, GoldValue);
    CC_SYNTHESIZE(unsigned int, m_ReputationValue, ReputationValue);

private:
    cocos2d::CCArray* m_pItemViewArray;
    cocos2d::CCArray* m_pGerViewArray;

    ZR_RewardInfo(const ZR_RewardInfo&) = delete;
    ZR_RewardInfo& operator=(const ZR_RewardInfo&) = delete;
};

// One building (contribution) option of reply 13233.
class ZR_GuildContributionTemplete : public cocos2d::CCObject
{
public:
    ZR_GuildContributionTemplete();
    virtual ~ZR_GuildContributionTemplete();

    // The option's reward, owned (retained) by the option; may be null.
    ZR_RewardInfo* getRewardInfo() const { return m_pRewardInfo; }
    void setRewardInfo(ZR_RewardInfo* reward);

    CC_SYNTHESIZE(unsigned short, m_TypeID, TypeID);
    CC_SYNTHESIZE(unsigned char, m_NeedType, NeedType);
    CC_SYNTHESIZE(unsigned int, m_NeedValue, NeedValue);
    // Not carried by the wire; stays 0.
    CC_SYNTHESIZE(unsigned int, m_ReputationGet, ReputationGet);
    CC_SYNTHESIZE(unsigned int, m_ContributionGet, ContributionGet);
    CC_SYNTHESIZE(unsigned int, m_RiceGet, RiceGet);
    // The count of the first reward item of template 21153.
    CC_SYNTHESIZE(unsigned int, m_MilityGet, MilityGet);

private:
    ZR_RewardInfo* m_pRewardInfo;

    ZR_GuildContributionTemplete(const ZR_GuildContributionTemplete&) = delete;
    ZR_GuildContributionTemplete& operator=(const ZR_GuildContributionTemplete&) = delete;
};

// One line of the contribution log.
class ZR_GuildContributionLogTemplete : public cocos2d::CCObject
{
public:
    ZR_GuildContributionLogTemplete();

    const char* getContributionName() const { return m_ContributionName.c_str(); }
    void setContributionName(const char* name) { m_ContributionName = name ? name : ""; }

    CC_SYNTHESIZE(unsigned short, m_TypeID, TypeID);
    // Not carried by the wire; stays 0.
    CC_SYNTHESIZE(unsigned int, m_ContributionValue, ContributionValue);

private:
    std::string m_ContributionName;
};

// One row of the office table.
class ZR_GuildOfficalPositionTemplete : public cocos2d::CCObject
{
public:
    ZR_GuildOfficalPositionTemplete();

    const char* getOfficalPositionName() const { return m_OfficalPositionName.c_str(); }
    void setOfficalPositionName(const char* name) { m_OfficalPositionName = name ? name : ""; }

    CC_SYNTHESIZE(unsigned int, m_OfficalPositionID, OfficalPositionID);

private:
    std::string m_OfficalPositionName;
};

// The building options by option type (each retained by the map).
typedef std::map<unsigned short, ZR_GuildContributionTemplete*> ZR_GuildContributionMap;

// The client's copy of the role's guild: the guild's record, the role's office
// and permissions, members, join requests, log, energy gifts, the building
// options and their log, and the guild list of a role without a guild. It
// registers for the guild replies when made, decodes them before any screen
// sees them and sends the follow-up requests.
class ZR_GuildDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use (tables loaded, replies registered).
    static ZR_GuildDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Scalars, in the order of the guild's record.
    CC_SYNTHESIZE(unsigned int, m_sendRoleID, SendRoleID);
    CC_SYNTHESIZE(int, m_create_need_gold, create_need_gold);
    CC_SYNTHESIZE(int, m_create_need_silver, create_need_silver);
    CC_SYNTHESIZE(int, m_GuildListStartPos, GuildListStartPos);
    CC_SYNTHESIZE(int, m_end_cooldown_time, end_cooldown_time);
    CC_SYNTHESIZE(unsigned int, m_GuildID, GuildID);
    CC_SYNTHESIZE(unsigned short, m_GuildLevel, GuildLevel);
    CC_SYNTHESIZE(unsigned int, m_GuildCreatRoleID, GuildCreatRoleID);
    CC_SYNTHESIZE(unsigned int, m_GuildOwerRoleID, GuildOwerRoleID);
    CC_SYNTHESIZE(unsigned short, m_GuildMemberNumber, GuildMemberNumber);
    // Experience gained inside the current level (after the adjustment).
    CC_SYNTHESIZE(unsigned int, m_GuildContribution, GuildContribution);
    CC_SYNTHESIZE(unsigned int, m_GuildRank, GuildRank);
    CC_SYNTHESIZE(unsigned int, m_GuildCreateTime, GuildCreateTime);
    CC_SYNTHESIZE(unsigned int, m_GuildWarScore, GuildWarScore);
    CC_SYNTHESIZE(unsigned int, m_GuildProtectTime, GuildProtectTime);
    CC_SYNTHESIZE(unsigned int, m_GuildCreateCoin, GuildCreateCoin);
    CC_SYNTHESIZE(unsigned int, m_GuildCreateGold, GuildCreateGold);
    // The role's own stored office; 0 no office.
    CC_SYNTHESIZE(unsigned char, m_GuildOfficalPosition, GuildOfficalPosition);
    CC_SYNTHESIZE(unsigned int, m_GuildWorldRank, GuildWorldRank);
    CC_SYNTHESIZE(int, m_GuildPowerTime, GuildPowerTime);
    // Permission flags of reply 13251; they only choose what is shown.
    CC_SYNTHESIZE(bool, m_GuildCanAgreeJoin, GuildCanAgreeJoin);
    CC_SYNTHESIZE(bool, m_GuildCanKickout, GuildCanKickout);
    CC_SYNTHESIZE(bool, m_GuildCanTurnOwner, GuildCanTurnOwner);
    CC_SYNTHESIZE(bool, m_GuildCanChangePower, GuildCanChangePower);
    CC_SYNTHESIZE(bool, m_GuildCanWarReport, GuildCanWarReport);
    CC_SYNTHESIZE(bool, m_GuildCanBreakOut, GuildCanBreakOut);
    CC_SYNTHESIZE(bool, m_GuildCanChangeNotice, GuildCanChangeNotice);
    CC_SYNTHESIZE(bool, m_GuildCanChangeScience, GuildCanChangeScience);
    CC_SYNTHESIZE(bool, m_GuildCanGiveStorage, GuildCanGiveStorage);
    // The role may make today's building contribution.
    CC_SYNTHESIZE(bool, m_GuildCanContribution, GuildCanContribution);
    CC_SYNTHESIZE(bool, m_IsUnionBossCanLvUp, IsUnionBossCanLvUp);
    CC_SYNTHESIZE(bool, m_IsUnionBossCanSetTime, IsUnionBossCanSetTime);
    // Day number (days since 1970-01-01) of the role's last contribution.
    CC_SYNTHESIZE(unsigned int, m_GuildLastContributionTime, GuildLastContributionTime);
    CC_SYNTHESIZE(unsigned int, m_BeKickMember, BeKickMember);
    CC_SYNTHESIZE(unsigned long long, m_Rice, Rice);

    // Strings of the guild.
    const char* getGuildName() const { return m_GuildName.c_str(); }
    void setGuildName(const char* name) { m_GuildName = name ? name : ""; }
    const char* getGuildCreateRoleName() const { return m_GuildCreateRoleName.c_str(); }
    void setGuildCreateRoleName(const char* name) { m_GuildCreateRoleName = name ? name : ""; }
    const char* getGuildOwnerRoleName() const { return m_GuildOwnerRoleName.c_str(); }
    void setGuildOwnerRoleName(const char* name) { m_GuildOwnerRoleName = name ? name : ""; }
    const char* getGuildNotice() const { return m_GuildNotice.c_str(); }
    void setGuildNotice(const char* notice) { m_GuildNotice = notice ? notice : ""; }

    // The records (each array retains its records).
    cocos2d::CCArray* getGuildContributionLogArray() const { return m_pContributionLogArray; }
    cocos2d::CCArray* getGuildRequestArray() const { return m_pGuildRequestArray; }
    cocos2d::CCArray* getGuildMemberArray() const { return m_pGuildMemberArray; }
    cocos2d::CCArray* getGuildSummaryArray() const { return m_pGuildSummaryArray; }
    cocos2d::CCArray* getGuildLogArray() const { return m_pGuildLogArray; }
    cocos2d::CCArray* getGuildGetEnergyArray() const { return m_pGuildGetEnergyArray; }
    // The building options by type (the map itself).
    ZR_GuildContributionMap* getGuildContributionArray() { return &m_ContributionMap; }

    // Lookups.
    // The member cap of a guild level; 0 when the level is not in the table.
    int getGuildMembersByLevel(int level);
    // 1 for a level of 1 or less; otherwise the table's experience, 0 when absent.
    int getGuildExperienceByLevel(int level);
    // The office row of a stored office (3 reads as 1), or null.
    ZR_GuildOfficalPositionTemplete* getOfficalPositionNameByID(int office);
    ZR_GuildMemberTemplete* getMemberInfoByRoleName(const char* name);
    ZR_GuildMemberTemplete* getMemberInfoByRoleID(unsigned long long roleId);
    ZR_GuildContributionTemplete* getContrbutionTempleteByType(unsigned short type);
    // The role has sent energy to this member today.
    bool isMemberSendedEnergy(int roleId);

    // Sorts: members by office, level (both descending), join time (ascending);
    // requests by request time.
    void reorderGuildMember();
    void reorderGuildRequestByTimeUp();
    void reorderGuildRequestByTimeDown();

    // Drops the energy gifts whose giver is no longer a member.
    void checkArray();
    // The role has no guild any more: clan value 0, guild chat emptied.
    void clean_all_msg();
    // Back to the main layer of the main hub when it is on the running scene.
    void out_guild(cocos2d::CCObject* sender);
    // Box callback: asks for the guild info (13217).
    void on_go_new_guild(cocos2d::CCObject* sender);

    // Building days: the day number (days since 1970-01-01) whose local
    // calendar date is that of `serverTime`, the basis of reply 13233; and
    // whether a day number falls on the local date of `serverTime`.
    static unsigned int contributionDayOf(unsigned int serverTime);
    static bool isContributionDay(unsigned int dayNumber, unsigned int serverTime);

    // Requests of the guild list, creating and joining.
    void cs_family_get_list(unsigned short start, unsigned short count);  // 13205 -> 13206
    void cs_family_create(const char* name, unsigned char currency);      // 13207 -> 13208
    void cs_family_request_join(unsigned int guildId);                     // 13209 -> 13210
    void cs_family_cancel_join(unsigned int guildId);                      // 13211 -> 13212
    void cs_family_agree_join(unsigned int roleId);                        // 13213 -> 13214
    void cs_family_refuse_join(unsigned int roleId);                       // 13215 -> 13216
    void cs_family_create_consume();                                       // 13221 -> 13222
    void cs_family_request_list();                                         // 13227 -> 13228
    void cs_family_search_by_family_name(std::string name);                // 13239 -> 13240
    // Requests of the own guild, members and offices.
    void cs_family_get_info();                                             // 13217 -> 13218
    void cs_family_kick(unsigned int roleId);                              // 13219 -> 13220
    void cs_family_leave();                                                // 13223 -> 13224
    void cs_family_change_notice(std::string notice);                      // 13225 -> 13226
    void cs_family_change_member_power(int roleId, int operation);         // 13241 -> 13242
    void cs_family_get_member_power();                                     // 13250 -> 13251
    void cs_family_owner_impeach();                                        // 13264 -> 13265
    void cs_family_wallet();                                               // 13266 -> 13267
    // Requests of building, energy gifts, logs and the all-zone rank.
    void cs_family_get_log_list();                                         // 13230 -> 13231
    void cs_family_get_contribute_info();                                  // 13232 -> 13233
    void cs_family_do_contribute(int type);                                // 13236 -> 13237
    void cs_family_send_role_energy(unsigned int roleId);                  // 13244 -> 13245
    void cs_family_get_role_energy(std::string name);                      // 13246 -> 13247
    void cs_family_get_role_send_energy_list();                            // 13248 -> 13249
    void cs_family_get_send_role_energy_list();                            // 13252 -> 13253
    void cs_familyfight_rankerlist();                                      // 13525 -> 13526

    // Receive-all of the gift page: for each gift in array order, 13246 with
    // the giver's name and, when the giver is a member, 13244 for the giver,
    // one gift's pair per step 31 ms apart on the scheduler; after the last
    // pair the wait box goes, the gift array is emptied and 13248 is sent.
    // An empty gift array sends 13248 at once. Nothing while a run is on.
    void receiveAllEnergy();
    bool isReceivingAllEnergy() const { return m_bReceivingAll; }
    // Seconds between two gifts' pairs of receive-all.
    static const float kReceiveAllSpacing;

    // The names of the gift claims (13246) and the role ids of the energy
    // sends (13244) still waiting for their replies, in request order.
    const std::deque<std::string>& pendingGiftNames() const { return m_PendingGiftNames; }
    const std::deque<unsigned int>& pendingSendRoleIds() const { return m_PendingSendRoleIds; }

    // Decoders of the shared blocks; each reads from the buffer's position and
    // leaves it behind the block. False when the block is cut short (what was
    // read of it is dropped whole).
    bool updateGuildInfo(SerBuffer* buffer);
    bool updateGuildMemberInfo(SerBuffer* buffer);
    bool updateGuildSummaryInfo(SerBuffer* buffer);
    // A new reward (one reference, the caller's), or null when cut short.
    ZR_RewardInfo* updateRewardInfo(SerBuffer* buffer);

    // Registered for the 28 guild reply ids.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Reply decoders, each handed the buffer positioned after the message id.
    void sc_family_get_list(SerBuffer* buffer);                        // 13206
    void sc_family_create(SerBuffer* buffer);                          // 13208
    void sc_family_request_join(SerBuffer* buffer);                    // 13210
    void sc_family_cancel_join(SerBuffer* buffer);                     // 13212
    void sc_family_agree_join(SerBuffer* buffer);                      // 13214
    void sc_family_refuse_join(SerBuffer* buffer);                     // 13216
    void sc_family_get_info(SerBuffer* buffer);                        // 13218
    void sc_family_kick(SerBuffer* buffer);                            // 13220
    void sc_family_create_consume(SerBuffer* buffer);                  // 13222
    void sc_family_leave(SerBuffer* buffer);                           // 13224
    void sc_family_change_notice(SerBuffer* buffer);                   // 13226
    void sc_family_request_list(SerBuffer* buffer);                    // 13228
    void sc_family_del_request(SerBuffer* buffer);                     // 13229
    void sc_family_get_log_list(SerBuffer* buffer);                    // 13231
    void sc_family_get_contribute_info(SerBuffer* buffer);             // 13233
    void sc_family_do_contribute(SerBuffer* buffer);                   // 13237
    void sc_family_update_exp(SerBuffer* buffer);                      // 13238
    void sc_family_search_by_family_name(SerBuffer* buffer);           // 13240
    void sc_family_change_member_power(SerBuffer* buffer);             // 13242
    void sc_family_update_family_info(SerBuffer* buffer);              // 13243
    void sc_family_send_role_energy(SerBuffer* buffer);                // 13245
    void sc_family_get_role_energy(SerBuffer* buffer);                 // 13247
    void sc_family_get_role_send_energy_list(SerBuffer* buffer);       // 13249
    void sc_family_get_member_power(SerBuffer* buffer);                // 13251
    void sc_family_get_send_role_energy_list(SerBuffer* buffer);       // 13253
    void sc_family_update_contribute_log(SerBuffer* buffer);           // 13255
    void sc_family_owner_impeach(SerBuffer* buffer);                   // 13265
    void sc_family_wallet(SerBuffer* buffer);                          // 13267

protected:
    ZR_GuildDataManager();
    virtual ~ZR_GuildDataManager();

private:
    // One gift of a receive-all run: the giver's name and, when the giver is
    // a member, the giver's role id.
    struct ReceiveStep
    {
        std::string name;
        bool giveBack;
        unsigned int roleId;
    };

    void loadTables();
    void experienceAdjust();
    void sendJoinBurst();
    void sendAfter(unsigned short id);
    void clearContributionMap();
    void receiveAllStep(float dt);
    void sendReceiveStep(const ReceiveStep& step);
    void finishReceiveAll();

    static ZR_GuildDataManager* s_pInstance;

    std::map<int, int> m_LevelMembers;
    std::map<int, ZR_GuildOfficalPositionTemplete*> m_Offices;
    std::map<int, int> m_LevelExperience;
    ZR_GuildContributionMap m_ContributionMap;
    cocos2d::CCArray* m_pContributionLogArray;
    cocos2d::CCArray* m_pGuildRequestArray;
    cocos2d::CCArray* m_pGuildMemberArray;
    cocos2d::CCArray* m_pGuildSummaryArray;
    cocos2d::CCArray* m_pGuildLogArray;
    cocos2d::CCArray* m_pGuildGetEnergyArray;
    std::string m_GuildName;
    std::string m_GuildCreateRoleName;
    std::string m_GuildOwnerRoleName;
    std::string m_GuildNotice;
    std::vector<int> m_SentList;
    std::deque<std::string> m_PendingGiftNames;
    std::deque<unsigned int> m_PendingSendRoleIds;
    std::deque<ReceiveStep> m_ReceiveAll;
    bool m_bReceivingAll;

    ZR_GuildDataManager(const ZR_GuildDataManager&) = delete;
    ZR_GuildDataManager& operator=(const ZR_GuildDataManager&) = delete;
};

#endif
