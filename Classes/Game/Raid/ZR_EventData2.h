#ifndef __ZR_EVENTDATA2_H__
#define __ZR_EVENTDATA2_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }
class ZR_DungeonData;

// One row of a HuaRong ranking.
class ZR_EventRole : public cocos2d::CCObject
{
public:
    ZR_EventRole() : m_Sore(0), m_RoleID(0) {}

    const char* getUserName() const { return m_userName.c_str(); }
    void setUserName(const char* name) { m_userName = name ? name : ""; }
    // Stages passed.
    virtual unsigned short getSore() const { return m_Sore; }
    virtual void setSore(unsigned short score) { m_Sore = score; }
    virtual int getRoleID() const { return m_RoleID; }
    virtual void setRoleID(int id) { m_RoleID = id; }

private:
    std::string m_userName;
    unsigned short m_Sore;
    int m_RoleID;
};

// Star tiers and rank places of the HuaRong star-reward table.
enum
{
    kHuaRongRewardStars = 4,
    kHuaRongRewardRanks = 10
};

// The HuaRong trial: its tables, rankings and the state of the run.
class ZR_EventData2 : public cocos2d::CCObject
{
public:
    ZR_EventData2();
    virtual ~ZR_EventData2();

    const char* getEventName() const { return m_EventName.c_str(); }
    void setEventName(const char* name) { m_EventName = name ? name : ""; }
    // ZR_EventRole rows of today's ranking of the tier last asked (11314).
    cocos2d::CCArray* getRankList() { return m_pRankList; }
    // ZR_EventRole rows of yesterday's ranking of the tier last asked (11312).
    cocos2d::CCArray* getLastRankList() { return m_pLastRankList; }
    // ZR_DungeonData rows of xml/huarong_dungeon.xml in file order.
    cocos2d::CCArray* getDungeonList() { return m_pDungeonList; }
    // The first stage with this id, or null.
    ZR_DungeonData* getDungeonByID(unsigned short id);
    // Reward text of a star tier (0-3) and rank place (0-9); empty outside the table.
    const char* getReward(int star, int rank) const;

    virtual unsigned char getChallengeTimes() const { return m_ChallengeTimes; }
    virtual void setChallengeTimes(unsigned char times) { m_ChallengeTimes = times; }
    virtual short getBestScore() const { return m_BestScore; }
    virtual void setBestScore(short score) { m_BestScore = score; }
    virtual short getRank() const { return m_Rank; }
    virtual void setRank(short rank) { m_Rank = rank; }
    virtual unsigned char getStar() const { return m_Star; }
    virtual void setStar(unsigned char star) { m_Star = star; }
    virtual unsigned char getCurStar() const { return m_CurStar; }
    virtual void setCurStar(unsigned char star) { m_CurStar = star; }
    virtual unsigned char getLastStar() const { return m_LastStar; }
    virtual void setLastStar(unsigned char star) { m_LastStar = star; }
    // The trial's opening time, server seconds; 0 while it is open.
    virtual int getBeginTime() const { return m_nBeginTime; }
    virtual void setBeginTime(int t) { m_nBeginTime = t; }
    virtual unsigned short getAttackAdd() const { return m_AttackAdd; }
    virtual void setAttackAdd(unsigned short add) { m_AttackAdd = add; }
    virtual unsigned short getCurDungeonNum() const { return m_CurDungeonNum; }
    virtual void setCurDungeonNum(unsigned short num) { m_CurDungeonNum = num; }
    virtual unsigned short getHpAdd() const { return m_HpAdd; }
    virtual void setHpAdd(unsigned short add) { m_HpAdd = add; }
    virtual unsigned int getMorale() const { return m_Morale; }
    virtual void setMorale(unsigned int morale) { m_Morale = morale; }
    virtual unsigned short getDungeonID1() const { return m_DungeonID1; }
    virtual void setDungeonID1(unsigned short id) { m_DungeonID1 = id; }
    virtual unsigned short getDungeonID2() const { return m_DungeonID2; }
    virtual void setDungeonID2(unsigned short id) { m_DungeonID2 = id; }
    virtual unsigned short getDungeonID3() const { return m_DungeonID3; }
    virtual void setDungeonID3(unsigned short id) { m_DungeonID3 = id; }
    // Non-zero while a pass reward is waiting.
    virtual unsigned short getIsHaveSyccReward() const { return m_IsHaveSyccReward; }
    virtual void setIsHaveSyccReward(unsigned short waiting) { m_IsHaveSyccReward = waiting; }
    // Result of the last run (2: the run is over).
    virtual unsigned char getLastFightResult() const { return m_LastFightResult; }
    virtual void setLastFightResult(unsigned char result) { m_LastFightResult = result; }

    // Loads xml/huarong_dungeon.xml; the stage list stays empty without it.
    void initDungeons();
    // Loads xml/huarong_star_reward.xml; the texts stay empty without it.
    void initReward();

private:
    std::string m_EventName;
    cocos2d::CCArray* m_pRankList;
    cocos2d::CCArray* m_pLastRankList;
    cocos2d::CCArray* m_pDungeonList;
    std::string m_rewards[kHuaRongRewardStars][kHuaRongRewardRanks];
    unsigned char m_ChallengeTimes;
    short m_BestScore;
    short m_Rank;
    unsigned char m_Star;
    unsigned char m_CurStar;
    unsigned char m_LastStar;
    int m_nBeginTime;
    unsigned short m_AttackAdd;
    unsigned short m_CurDungeonNum;
    unsigned short m_HpAdd;
    unsigned int m_Morale;
    unsigned short m_DungeonID1;
    unsigned short m_DungeonID2;
    unsigned short m_DungeonID3;
    unsigned short m_IsHaveSyccReward;
    unsigned char m_LastFightResult;
};

#endif
