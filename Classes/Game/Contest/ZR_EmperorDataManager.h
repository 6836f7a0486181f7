#ifndef __ZR_EMPERORDATAMANAGER_H__
#define __ZR_EMPERORDATAMANAGER_H__

#include <string>

#include "cocoa/CCArray.h"
#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;
class ZR_EmperorLiveData;

// One player of the emperor bracket.
class ZR_EmperorData : public cocos2d::CCObject
{
public:
    ZR_EmperorData() : m_RoleID(0), m_RoundNum(0), m_Title(0), m_Sex(0) {}

    const char* getRoleName() const { return m_roleName.c_str(); }
    void setRoleName(const char* v) { m_roleName = v ? v : ""; }

    virtual unsigned int getRoleID() const { return m_RoleID; }
    virtual void setRoleID(unsigned int v) { m_RoleID = v; }
    // 0 or 1 no win yet, 2 won the quarter-final, 3 and 4 the semi-final as well.
    virtual unsigned char getRoundNum() const { return m_RoundNum; }
    virtual void setRoundNum(unsigned char v) { m_RoundNum = v; }
    virtual unsigned char getTitle() const { return m_Title; }
    virtual void setTitle(unsigned char v) { m_Title = v; }
    // 1 male, anything else female.
    virtual unsigned char getSex() const { return m_Sex; }
    virtual void setSex(unsigned char v) { m_Sex = v; }

private:
    std::string m_roleName;
    unsigned int m_RoleID;
    unsigned char m_RoundNum;
    unsigned char m_Title;
    unsigned char m_Sex;
};

// One bet of the role, for the bet-results list.
class ZR_EmperorBetInfoData : public cocos2d::CCObject
{
public:
    ZR_EmperorBetInfoData() : m_BetMoney(0), m_IsRight(0) {}

    const char* getRoleNameA() const { return m_roleNameA.c_str(); }
    void setRoleNameA(const char* v) { m_roleNameA = v ? v : ""; }
    const char* getRoleNameB() const { return m_roleNameB.c_str(); }
    void setRoleNameB(const char* v) { m_roleNameB = v ? v : ""; }
    const char* getRoleNameBet() const { return m_roleNameBet.c_str(); }
    void setRoleNameBet(const char* v) { m_roleNameBet = v ? v : ""; }

    virtual unsigned int getBetMoney() const { return m_BetMoney; }
    virtual void setBetMoney(unsigned int v) { m_BetMoney = v; }
    // 1 the bet won, 2 it lost, 3 the match isn't decided yet.
    virtual unsigned char getIsRight() const { return m_IsRight; }
    virtual void setIsRight(unsigned char v) { m_IsRight = v; }

private:
    std::string m_roleNameA;
    std::string m_roleNameB;
    std::string m_roleNameBet;
    unsigned int m_BetMoney;
    unsigned char m_IsRight;
};

// The emperor contest: the bracket, the stage, the role's bet and the fight
// whose replay was asked for; owner of the messages 12801 to 12818.
class ZR_EmperorDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_EmperorDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    // Request 12801, answered by 12802.
    void cs_emperor_get_open_time();
    // Request 12803, answered by 12804 (1 enter, 2 not open yet, 3 error).
    void cs_emperor_enter();
    // Request 12807, answered by 12808: the fights of one match. Shows the wait box.
    void cs_emperor_replay(unsigned char pos);
    // Request 12809; no reply is handled.
    void cs_emperor_quit();
    // Request 12810, answered by 12811: the role's bets.
    void cs_emperor_get_bet_info();
    // Request 12813, answered by 12814: a bet on `roleId` in match `pos`. Shows the wait box.
    void cs_emperor_role_bet(unsigned char pos, unsigned char tier, unsigned int roleId);
    // Request 12815, answered by 12816: the bet offer of match `pos`, kept in NowBetPos.
    // Shows the wait box.
    void cs_emperor_bet_info(unsigned char pos);
    // Request 12817, answered by 12818: the replay of one fight.
    void cs_emperor_get_replay(unsigned long long uid);

    // The bracket players in slot order.
    cocos2d::CCArray* getBetArray() const { return m_pBetArray; }
    // The fight whose replay was last asked for (held), so that it can be asked for again.
    ZR_EmperorLiveData* getNowData() const { return m_pNowData; }
    void setNowData(ZR_EmperorLiveData* data);

    // The tournament's first start time, server seconds (0 until the server has sent it).
    virtual unsigned long long getFirstStartTime() const { return m_FirstStartTime; }
    virtual void setFirstStartTime(unsigned long long t) { m_FirstStartTime = t; }
    virtual unsigned char getSession() const { return m_Session; }
    virtual void setSession(unsigned char v) { m_Session = v; }
    // 1 quarter-finals, 2 semi-finals, 3 final, 4 or more over.
    virtual unsigned char getRound() const { return m_Round; }
    virtual void setRound(unsigned char v) { m_Round = v; }
    // 0 nothing to report, 1 a bet was placed, 2 betting is open to the role.
    virtual unsigned short getIsBet() const { return m_IsBet; }
    virtual void setIsBet(unsigned short v) { m_IsBet = v; }
    virtual unsigned int getBetMoney() const { return m_BetMoney; }
    virtual void setBetMoney(unsigned int v) { m_BetMoney = v; }
    virtual unsigned int getBetRoleID() const { return m_BetRoleID; }
    virtual void setBetRoleID(unsigned int v) { m_BetRoleID = v; }
    virtual unsigned int getemperorID() const { return m_emperorID; }
    virtual void setemperorID(unsigned int v) { m_emperorID = v; }
    virtual unsigned long long getNextFIghtTime() const { return m_NextFIghtTime; }
    virtual void setNextFIghtTime(unsigned long long v) { m_NextFIghtTime = v; }
    virtual unsigned char getLround() const { return m_Lround; }
    virtual void setLround(unsigned char v) { m_Lround = v; }
    virtual unsigned char getNowBetPos() const { return m_NowBetPos; }
    virtual void setNowBetPos(unsigned char v) { m_NowBetPos = v; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void sc_emperor_get_open_time(SerBuffer* buffer);
    void sc_emperor_enter(SerBuffer* buffer);
    void sc_emperor_replay(SerBuffer* buffer);
    void sc_emperor_get_bet_info(SerBuffer* buffer);
    void sc_emperor_role_bet(SerBuffer* buffer);
    void sc_emperor_bet_info(SerBuffer* buffer);
    void sc_emperor_get_replay(SerBuffer* buffer);

    // The fights of a 12808 payload, stopping at the first one not read whole.
    // False when the reply was cut.
    static bool readReplayList(SerBuffer* buffer, cocos2d::CCArray* into);
    // The bets of a 12811 payload after its result byte, likewise.
    static bool readBetInfoList(SerBuffer* buffer, cocos2d::CCArray* into);

protected:
    ZR_EmperorDataManager();
    virtual ~ZR_EmperorDataManager();

private:
    cocos2d::CCArray* m_pBetArray;
    ZR_EmperorLiveData* m_pNowData;
    unsigned long long m_FirstStartTime;
    unsigned char m_Session;
    unsigned char m_Round;
    unsigned short m_IsBet;
    unsigned int m_BetMoney;
    unsigned int m_BetRoleID;
    unsigned int m_emperorID;
    unsigned long long m_NextFIghtTime;
    unsigned char m_Lround;
    unsigned char m_NowBetPos;
    static ZR_EmperorDataManager* s_pInstance;
};

#endif
