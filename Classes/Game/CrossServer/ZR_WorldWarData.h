#ifndef __ZR_WORLDWARDATA_H__
#define __ZR_WORLDWARDATA_H__

#include <list>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"

namespace cocos2d { class CCNode; class CCArray; }
class SerBuffer;

// One fighter of the ladder arena: a group fighter, a top fighter or a rank row.
class ZR_FighterInfo : public cocos2d::CCObject
{
public:
    ZR_FighterInfo();
    void setRoleName(const char* name) { m_RoleName = name ? name : ""; }
    const char* getRoleName() const { return m_RoleName.c_str(); }

    CC_SYNTHESIZE(unsigned int, m_RoleID, RoleID);
    CC_SYNTHESIZE(unsigned long long, m_FightPower, FightPower);
    CC_SYNTHESIZE(bool, m_IsMale, IsMale);
    CC_SYNTHESIZE(unsigned char, m_Title, Title);
    CC_SYNTHESIZE(unsigned int, m_Head, Head);
    CC_SYNTHESIZE(unsigned short, m_Level, Level);
    CC_SYNTHESIZE(unsigned int, m_Rank, Rank);
    CC_SYNTHESIZE(unsigned short, m_ServerID, ServerID);
    CC_SYNTHESIZE(unsigned char, m_HPPercent, HPPercent);
    CC_SYNTHESIZE(unsigned int, m_CanBeAtkTime, CanBeAtkTime);
    CC_SYNTHESIZE(unsigned short, m_ComboTime, ComboTime);
    CC_SYNTHESIZE(unsigned short, m_KillTime, KillTime);
    CC_SYNTHESIZE(bool, m_IsStill, IsStill);

    // The blocks of the replies; each stores the fields it could read and
    // returns false at the first that it could not.
    bool readGroupBlock(SerBuffer* buffer);
    bool readKillRankBlock(SerBuffer* buffer);
    bool readComboRankBlock(SerBuffer* buffer);

private:
    bool readHead(SerBuffer* buffer);
    std::string m_RoleName;
};

// One of the role's own ladder fights.
class ZR_SelfRecord : public cocos2d::CCObject
{
public:
    ZR_SelfRecord();
    void setEnemyName(const char* name) { m_EnemyName = name ? name : ""; }
    const char* getEnemyName() const { return m_EnemyName.c_str(); }

    CC_SYNTHESIZE(bool, m_IsAtk, IsAtk);
    CC_SYNTHESIZE(bool, m_IsWin, IsWin);
    CC_SYNTHESIZE(unsigned long long, m_ReplayUID, ReplayUID);
    CC_SYNTHESIZE(unsigned short, m_TimpStamp, TimpStamp);
    CC_SYNTHESIZE(unsigned int, m_Rank, Rank);

    bool readBlock(SerBuffer* buffer);

private:
    std::string m_EnemyName;
};

// A reward entry of a public record's mail.
class ZR_MailBase : public cocos2d::CCObject
{
public:
    ZR_MailBase() : m_TypeID(0), m_Num(0) {}
    ZR_MailBase(const ZR_MailBase& other) : cocos2d::CCObject(), m_TypeID(other.m_TypeID), m_Num(other.m_Num) {}
    ZR_MailBase& operator=(const ZR_MailBase& other)
    {
        m_TypeID = other.m_TypeID;
        m_Num = other.m_Num;
        return *this;
    }
    CC_SYNTHESIZE(int, m_TypeID, TypeID);
    CC_SYNTHESIZE(int, m_Num, Num);
};

// The two reward lists of a public record, in wire order.
class ZR_MailReward : public cocos2d::CCObject
{
public:
    ZR_MailReward() {}
    ZR_MailReward(const ZR_MailReward& other)
        : cocos2d::CCObject(), m_First(other.m_First), m_Second(other.m_Second)
    {
    }
    ZR_MailReward& operator=(const ZR_MailReward& other)
    {
        m_First = other.m_First;
        m_Second = other.m_Second;
        return *this;
    }
    // Two counted lists of {u16 type, u32 number}; a list is emptied once its
    // count is read. False at the first read that fails.
    bool query(SerBuffer* buffer);
    const std::vector<ZR_MailBase>& getFirstList() const { return m_First; }
    const std::vector<ZR_MailBase>& getSecondList() const { return m_Second; }

private:
    std::vector<ZR_MailBase> m_First;
    std::vector<ZR_MailBase> m_Second;
};

// A public streak record of the arena.
class ZR_WarRecord : public cocos2d::CCObject
{
public:
    ZR_WarRecord();
    void setAtfName(const char* name) { m_AtfName = name ? name : ""; }
    const char* getAtfName() const { return m_AtfName.c_str(); }
    void setDefName(const char* name) { m_DefName = name ? name : ""; }
    const char* getDefName() const { return m_DefName.c_str(); }

    CC_SYNTHESIZE(unsigned char, m_Type, Type);
    CC_SYNTHESIZE(unsigned short, m_ComboCount, ComboCount);
    CC_SYNTHESIZE(unsigned short, m_KillCount, KillCount);
    CC_SYNTHESIZE(unsigned long long, m_ReplayUID, ReplayUID);
    CC_SYNTHESIZE(unsigned int, m_TimeStamp, TimeStamp);
    ZR_MailReward getRewardMail() const { return m_RewardMail; }
    void setRewardMail(ZR_MailReward mail) { m_RewardMail = mail; }

    bool readBlock(SerBuffer* buffer);

private:
    std::string m_AtfName;
    std::string m_DefName;
    ZR_MailReward m_RewardMail;
};

// A streak title of "xml/worldkill.xml".
class ZR_ComboName : public cocos2d::CCObject
{
public:
    ZR_ComboName() : m_Level(0) {}
    CC_SYNTHESIZE(int, m_Level, Level);
    const char* getName() const { return m_Name.c_str(); }
    void setName(const char* name) { m_Name = name ? name : ""; }

private:
    std::string m_Name;
};

// The ladder arena: war and sign-up state, the role's group and challenges,
// fighter lists, ranks, records, the streak guess and the streak titles.
class ZR_WorldWarData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_WorldWarData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    bool init();
    // Reloads the streak titles from "xml/worldkill.xml" (empty when unreadable).
    void initComboName();
    // The first title whose level equals `level`; "" when none does.
    std::string getComboNameByLevel(int level) const;

    CC_SYNTHESIZE(unsigned char, m_WarState, WarState);
    CC_SYNTHESIZE(unsigned char, m_RegisterState, RegisterState);
    CC_SYNTHESIZE(unsigned int, m_RegisterCountDown, RegisterCountDown);
    CC_SYNTHESIZE(unsigned int, m_WorldWarCountDown, WorldWarCountDown);
    CC_SYNTHESIZE(unsigned int, m_ChallengeTime, ChallengeTime);
    CC_SYNTHESIZE(unsigned int, m_RecoveryTime, RecoveryTime);
    CC_SYNTHESIZE(unsigned char, m_GroupID, GroupID);
    CC_SYNTHESIZE(unsigned short, m_RecoveryGold, RecoveryGold);
    CC_SYNTHESIZE(unsigned char, m_MaxTimes, MaxTimes);
    CC_SYNTHESIZE(unsigned char, m_Price, Price);
    CC_SYNTHESIZE(unsigned short, m_GroupNum, GroupNum);
    CC_SYNTHESIZE(unsigned char, m_VipLimit, VipLimit);
    // Held at its wire width (16 bits).
    CC_SYNTHESIZE(unsigned short, m_LevelLimit, LevelLimit);
    CC_SYNTHESIZE(unsigned int, m_GuessCoin, GuessCoin);
    CC_SYNTHESIZE(unsigned char, m_GuessType, GuessType);
    CC_SYNTHESIZE(unsigned char, m_GuessTypeAccess, GuessTypeAccess);
    CC_SYNTHESIZE(unsigned int, m_GuessOddNum, GuessOddNum);
    CC_SYNTHESIZE(unsigned int, m_GuessEvenNum, GuessEvenNum);
    CC_SYNTHESIZE(unsigned int, m_GuessID, GuessID);
    CC_SYNTHESIZE(unsigned int, m_GuessRank, GuessRank);
    CC_SYNTHESIZE(unsigned int, m_GuessGroupID, GuessGroupID);
    CC_SYNTHESIZE(unsigned short, m_Rank, Rank);
    // Held at its wire width (32 bits).
    CC_SYNTHESIZE(unsigned int, m_AddCoin, AddCoin);
    CC_SYNTHESIZE(unsigned short, m_TargetComboNum, TargetComboNum);
    CC_SYNTHESIZE(unsigned short, m_ComboNum, ComboNum);
    CC_SYNTHESIZE(unsigned short, m_LeftTimes, LeftTimes);
    CC_SYNTHESIZE(unsigned char, m_WarBeginState, WarBeginState);
    CC_SYNTHESIZE(unsigned char, m_FinalRecordType, FinalRecordType);
    CC_SYNTHESIZE(unsigned char, m_FinalRecordGroupID, FinalRecordGroupID);
    CC_SYNTHESIZE(unsigned char, m_FinalWarType, FinalWarType);
    CC_SYNTHESIZE(unsigned char, m_FinalWarGroupID, FinalWarGroupID);
    CC_SYNTHESIZE(unsigned char, m_CurrentRound, CurrentRound);
    CC_SYNTHESIZE(unsigned char, m_CurrentRoundEndTime, CurrentRoundEndTime);
    CC_SYNTHESIZE(unsigned long long, m_SelfReplayID, SelfReplayID);
    CC_SYNTHESIZE(unsigned long long, m_FightReplayID, FightReplayID);
    CC_SYNTHESIZE(unsigned int, m_BeginRegisterTime, BeginRegisterTime);
    CC_SYNTHESIZE(unsigned int, m_EndRegisterTime, EndRegisterTime);
    CC_SYNTHESIZE(unsigned int, m_BeginWarTime, BeginWarTime);
    CC_SYNTHESIZE(unsigned int, m_BeginResultTime, BeginResultTime);

    // The arrays are the manager's; callers don't own them.
    cocos2d::CCArray* getFirstFiveFighter() const { return m_pFirstFiveFighter; }
    cocos2d::CCArray* getFirstFighter() const { return m_pFirstFighter; }
    cocos2d::CCArray* getRankFighter() const { return m_pRankFighter; }
    cocos2d::CCArray* getComboRankFighter() const { return m_pComboRankFighter; }
    cocos2d::CCArray* getRecordList() const { return m_pRecordList; }
    cocos2d::CCArray* getWarRecordList() const { return m_pWarRecordList; }
    std::list<int> getGuessVarList() const { return m_GuessVarList; }
    // The role's own fighter entry; null for a spectator.
    ZR_FighterInfo* getSelfInfo() const { return m_pSelfInfo; }

    // Requests (no wait box unless said).
    void cs_alien_info();
    void cs_alien_first_five(unsigned short groupID);
    void cs_alien_kill_num_rank(unsigned char start, unsigned char count);
    void cs_alien_guess_info();
    void cs_alien_guess(unsigned int stake, bool even);
    // Shows a 15 s wait box.
    void cs_alien_reset();
    void cs_alien_fight(unsigned int roleID, unsigned short rank);
    // Shows a 15 s wait box.
    void cs_alien_sign();
    void cs_alien_self_record(unsigned char start, unsigned char count);
    void cs_alien_record(unsigned char start, unsigned char count);
    void cs_alien_self_fight_replay(unsigned long long replayID);
    void cs_alien_fight_replay(unsigned long long replayID);
    // Shows a 15 s wait box; the reply opens the team compare scene.
    void cs_alien_view_other(unsigned int roleID);
    // Answered by the lineup's detail reply 10443.
    void cs_alien_view_other_dtl(unsigned int roleID);
    void cs_alien_buy_times(unsigned char count);

    // Reply decoders, each handed the buffer at the payload.
    void sc_alien_info(SerBuffer* buffer);
    void sc_alien_sign_info(SerBuffer* buffer);
    void sc_alien_first_five(SerBuffer* buffer);
    void sc_alien_kill_num_rank(SerBuffer* buffer);
    void sc_alien_kill_continuous_rank(SerBuffer* buffer);
    void sc_alien_guess_info(SerBuffer* buffer);
    void sc_alien_guess(SerBuffer* buffer);
    void sc_alien_reset(SerBuffer* buffer);
    void sc_alien_fight(SerBuffer* buffer);
    void sc_alien_sign(SerBuffer* buffer);
    void sc_alien_self_record(SerBuffer* buffer);
    void sc_alien_record(SerBuffer* buffer);
    void sc_alien_update_times(SerBuffer* buffer);
    void sc_alien_self_fight_replay(SerBuffer* buffer);
    void sc_alien_fight_replay(SerBuffer* buffer);
    void sc_alien_new_fighter_list(SerBuffer* buffer);
    void sc_alien_new_self_record(SerBuffer* buffer);
    bool sc_alien_view_other(SerBuffer* buffer);
    void sc_alien_buy_times(SerBuffer* buffer);
    void sc_alien_active(SerBuffer* buffer);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The result texts of the replies that can fail; "" for codes without one.
    static const char* guessResultText(unsigned char result);
    static const char* resetResultText(unsigned char result);
    static const char* fightResultText(unsigned char result);
    static const char* signResultText(unsigned char result);
    static const char* buyResultText(unsigned char result);

protected:
    ZR_WorldWarData();
    virtual ~ZR_WorldWarData();

private:
    // Group-fighter blocks: the role's own becomes the self entry, the rest
    // go to the opponents. False at the first block not read whole.
    bool refreshFighter(SerBuffer* buffer);
    bool refreshFirstFighter(SerBuffer* buffer);
    bool refreshFighterRank(SerBuffer* buffer);
    bool refreshFighterComboRank(SerBuffer* buffer);
    bool refreshRecord(SerBuffer* buffer);
    bool refreshWarRecord(SerBuffer* buffer);
    // u16 n, then n blocks through `one`, into `list` emptied once n is read.
    template <typename F>
    bool readList(SerBuffer* buffer, cocos2d::CCArray* list, F one);

    cocos2d::CCArray* m_pFirstFiveFighter;
    cocos2d::CCArray* m_pFirstFighter;
    cocos2d::CCArray* m_pRankFighter;
    cocos2d::CCArray* m_pComboRankFighter;
    cocos2d::CCArray* m_pRecordList;
    cocos2d::CCArray* m_pWarRecordList;
    std::list<int> m_GuessVarList;
    cocos2d::CCArray* m_pComboNameList;
    ZR_FighterInfo* m_pSelfInfo;
    static ZR_WorldWarData* s_pInstance;
};

#endif
