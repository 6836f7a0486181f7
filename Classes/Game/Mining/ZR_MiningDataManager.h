#ifndef __ZR_MININGDATAMANAGER_H__
#define __ZR_MININGDATAMANAGER_H__

#include <map>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// One mine type of "xml/mine.xml".
class ZR_MineTemplete : public cocos2d::CCObject
{
public:
    ZR_MineTemplete() : m_ID(0), m_Star(0), m_Cost(0) {}
    ZR_MineTemplete(const ZR_MineTemplete& other);
    ZR_MineTemplete& operator=(const ZR_MineTemplete& other);

    virtual int getID() const { return m_ID; }
    virtual void setID(int v) { m_ID = v; }
    virtual const std::string& getName() const { return m_Name; }
    virtual void setName(const std::string& v) { m_Name = v; }
    virtual const std::string& getIcon() const { return m_Icon; }
    virtual void setIcon(const std::string& v) { m_Icon = v; }
    virtual int getStar() const { return m_Star; }
    virtual void setStar(int v) { m_Star = v; }
    virtual int getCost() const { return m_Cost; }
    virtual void setCost(int v) { m_Cost = v; }

private:
    int m_ID;
    std::string m_Name;
    std::string m_Icon;
    int m_Star;
    int m_Cost;
};

#define ZR_MINE_FIELD(type, name) \
public: \
    virtual type get##name() const { return m_##name; } \
    virtual void set##name(type v) { m_##name = v; } \
private: \
    type m_##name;

// One mine held by a role, as exploring finds it.
class ZR_MineDataUnit
{
public:
    ZR_MineDataUnit()
        : m_OwnerID(0), m_GuardLevel(0), m_GuardPower(0), m_MineTypeID(0), m_AttackedTimesLimit(0),
          m_AttackedTimes(0), m_RobGainCoin(0), m_MineLifeTime(0), m_MineFinishTime(0)
    {
    }
    virtual ~ZR_MineDataUnit() {}

    ZR_MINE_FIELD(int, OwnerID)
    ZR_MINE_FIELD(std::string, OwnerName)
    ZR_MINE_FIELD(std::string, GuardName)
    ZR_MINE_FIELD(int, GuardLevel)
    ZR_MINE_FIELD(int, GuardPower)
    ZR_MINE_FIELD(int, MineTypeID)
    ZR_MINE_FIELD(int, AttackedTimesLimit)
    // Attacks the mine can still take.
    ZR_MINE_FIELD(int, AttackedTimes)
    ZR_MINE_FIELD(int, RobGainCoin)
    // End of life on the server's clock, as sent.
    ZR_MINE_FIELD(int, MineLifeTime)
    // End of life on the local copy of the server clock.
    ZR_MINE_FIELD(int, MineFinishTime)
};

// The role's own mine.
class ZR_SelfMineData
{
public:
    ZR_SelfMineData()
        : m_MineTypeID(0), m_MineLifetime(0), m_BaseRewardCoin(0), m_PromiseGain(0), m_GuardID(0), m_RefreshCost(0),
          m_FreeRefTimesLimit(0), m_FreeRefTimes(0)
    {
    }
    virtual ~ZR_SelfMineData() {}

    ZR_MINE_FIELD(int, MineTypeID)
    ZR_MINE_FIELD(int, MineLifetime)
    ZR_MINE_FIELD(int, BaseRewardCoin)
    ZR_MINE_FIELD(int, PromiseGain)
    // 0 none; > 0 the guard's role id; < 0 an invitation pending to -id.
    ZR_MINE_FIELD(int, GuardID)
    ZR_MINE_FIELD(int, RefreshCost)
    ZR_MINE_FIELD(int, FreeRefTimesLimit)
    ZR_MINE_FIELD(int, FreeRefTimes)

public:
    // One price per mine type, in the type table's order.
    std::vector<int> minePrices;
};

#undef ZR_MINE_FIELD

// A possible guard, or an invitation received.
struct ZR_MineFriendData
{
    int roleID = 0;
    std::string name;
    int relation = 0;  // 1 friend, 2 guild member
    int level = 0;
    int fightPower = 0;
    int inviteLimit = 0;
    int inviteCount = 0;
    std::string guildName;
};

// One attack report.
struct ZR_MineReportData
{
    unsigned long long id = 0;
    int type = 0;  // 1: the role attacked
    std::string attackerName;
    std::string replayAttackerName;
    std::string defenderName;
    int result = 0;  // 1: the attack succeeded
    int coin = 0;
    int time = 0;
};

// The terms of the mining buff (reply 13726).
struct ZR_MineBuffInfo
{
    int useLimit = 0;
    int useCount = 0;
    int goldPrice = 0;
    int rewardValue1 = 0;
    int rewardValue2 = 0;
    int duration = 0;
    int extraValue = 0;

    // Reads the terms in wire order; false when they are cut.
    bool read(SerBuffer* buffer);
};

// Decimal text of report ids.
unsigned long long my_atoll(const char* s);
std::string my_lltostr(unsigned long long v);

// Mining: the mine types, the mines found by exploring, the own mine, guards,
// invitations, attack reports, and the counters and deadlines.
class ZR_MiningDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_MiningDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    virtual int getDigFinishTime() const { return m_DigFinishTime; }
    virtual void setDigFinishTime(int v) { m_DigFinishTime = v; }
    virtual int getBufFinishTime() const { return m_BufFinishTime; }
    virtual void setBufFinishTime(int v) { m_BufFinishTime = v; }
    virtual int getAttackTimes() const { return m_AttackTimes; }
    virtual void setAttackTimes(int v) { m_AttackTimes = v; }
    virtual int getDigTimes() const { return m_DigTimes; }
    virtual void setDigTimes(int v) { m_DigTimes = v; }
    virtual int getInviteGuardID() const { return m_InviteGuardID; }
    virtual void setInviteGuardID(int v) { m_InviteGuardID = v; }
    virtual int getNewHistNum() const { return m_NewHistNum; }
    virtual void setNewHistNum(int v) { m_NewHistNum = v; }
    virtual int getExplodeFinishTime() const { return m_ExplodeFinishTime; }
    virtual void setExplodeFinishTime(int v) { m_ExplodeFinishTime = v; }
    virtual int getNewPartnerInviteNum() const { return m_NewPartnerInviteNum; }
    virtual void setNewPartnerInviteNum(int v) { m_NewPartnerInviteNum = v < 0 ? 0 : v; }

    const std::map<int, ZR_MineTemplete>& GetMineTempleteMap() const { return m_templetes; }
    const ZR_MineTemplete* GetMineTemplete(int id) const;

    const std::vector<ZR_MineDataUnit>& GetVecMineData() const { return m_mines; }
    ZR_MineDataUnit* GetMineData(int ownerID);
    ZR_SelfMineData* GetSelfMineData() { return &m_selfMine; }
    const std::vector<ZR_MineFriendData>& GetVecMineFriend() const { return m_friends; }
    const ZR_MineFriendData* GetMineFriendByIndex(int i) const;
    const std::vector<ZR_MineFriendData>& GetVecMinePartnerInvite() const { return m_invites; }
    const ZR_MineFriendData* GetMinePartnerInviteByIndex(int i) const;
    const std::vector<ZR_MineReportData>& GetVecMineReport() const { return m_reports; }
    const ZR_MineReportData* GetMineReportByIndex(int i) const;
    // Removes every invitation of that role and relation.
    void RemovePartnerInviteFromList(int roleID, int relation);
    unsigned long long getReplayReportID() const { return m_replayReportID; }

    static void SendNotifyMessage(const char* name);
    // The deadline on the local server clock of a server end time sent at `sent`.
    static int localDeadline(unsigned int end, unsigned int sent);
    // The user-default key of the role's last seen report id.
    static std::string reportKey();

    void cs_mine_info();
    void cs_mine_explore();
    void cs_mine_attack(unsigned int ownerID);
    void cs_mine_self();
    void cs_mine_refresh();
    void cs_mine_partners();
    void cs_mine_invite_guard(int roleID, int relation);
    void cs_mine_partner_invite_list();
    void cs_mine_partner_invite(bool agree, int roleID);
    void cs_mine_cancel_invite(int roleID);
    void cs_mine_hist();
    void cs_mine_replay(unsigned long long reportID);
    void cs_mine_detail(int ownerID);
    void cs_mine_unread_hist_num();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Reads the mine types of a table file; the table is replaced.
    void initTemplete(const char* path = "xml/mine.xml");
    // One mine record as exploring sends it; false when it is cut.
    static bool readMine(SerBuffer* buffer, ZR_MineDataUnit& mine);
    // A u16 count and that many partner records; false when they are cut.
    static bool readPartners(SerBuffer* buffer, std::vector<ZR_MineFriendData>& out);

protected:
    ZR_MiningDataManager();
    virtual ~ZR_MiningDataManager();

private:
    void sc_mine_info(SerBuffer* b);
    void sc_mine_explore(SerBuffer* b);
    void sc_mine_self(SerBuffer* b);
    void sc_mine_partners(SerBuffer* b);
    void sc_mine_invite_guard(SerBuffer* b);
    void sc_mine_partner_invite_tip(SerBuffer* b);
    void sc_mine_partner_invite_list(SerBuffer* b);
    void sc_mine_cancel_invite(SerBuffer* b);
    void sc_mine_hist(SerBuffer* b);
    void sc_mine_replay(SerBuffer* b);
    void sc_mine_detail(SerBuffer* b);
    void sc_mine_unread_hist_num(SerBuffer* b);
    void sc_mine_partner_invite(SerBuffer* b);
    void sc_mine_buff_notice(SerBuffer* b);

    std::vector<ZR_MineFriendData> m_friends;
    std::vector<ZR_MineFriendData> m_invites;
    std::vector<ZR_MineDataUnit> m_mines;
    std::vector<ZR_MineReportData> m_reports;
    std::map<int, ZR_MineTemplete> m_templetes;
    ZR_SelfMineData m_selfMine;
    unsigned long long m_replayReportID;
    int m_DigFinishTime;
    int m_BufFinishTime;
    int m_AttackTimes;
    int m_DigTimes;
    int m_InviteGuardID;
    int m_NewHistNum;
    int m_ExplodeFinishTime;
    int m_NewPartnerInviteNum;
    static ZR_MiningDataManager* m_pShareData;
};

#endif
