#ifndef __ZR_KINGDATAMANAGER_H__
#define __ZR_KINGDATAMANAGER_H__

#include <string>

#include "cocoa/CCArray.h"
#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;
class ZR_KingFightUnit;

// The king contest: its state, the live fight list of the running round and
// the fight whose replay is being fetched; owner of the messages 12101 to 12161.
class ZR_KingDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_KingDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 12101, answered by 12102 or, before the contest's first round, 12103.
    void cs_king_enter();
    // Request 12106; no reply is awaited.
    void cs_king_quit();
    // Request 12110, answered by 12111.
    void cs_king_sign();
    // Request 12120, answered by 12121: buys a buff of `kind` (1 or 2).
    void cs_king_buff(unsigned char kind);
    // Request 12140, answered by 12141: the replay of one fight.
    void cs_king_replay(unsigned long long id);
    // Request 12150, answered by 12151: a page of reports. Type 1 the last
    // edition, 2 this one; round 1 to 3.
    void cs_king_history(unsigned char type, unsigned char round, unsigned short start, unsigned char count);
    // Request 12160, answered by 12161: a page of the ranking.
    void cs_king_rank(unsigned char type, unsigned short start, unsigned char count);

    // Appends the fight of a 12130 push to the live list, with the heading of a
    // new stage and, after a final, the champion line and a new enter 5 s later.
    void sc_king_new_fight(SerBuffer* buffer);

    // The fights of a 12151 payload into `into` (emptied first), stopping at the
    // first one not read whole. False when the reply was cut.
    static bool readHistory(SerBuffer* buffer, cocos2d::CCArray* into);
    // The rows of a 12161 payload likewise.
    static bool readRank(SerBuffer* buffer, cocos2d::CCArray* into);
    // The heading of the stage of 2^n fighters; exponents outside 0 to 30 get a plain one.
    static std::string stageHeading(int n);

    const char* getLastChampion() const { return m_LastChampion.c_str(); }
    void setLastChampion(const char* v) { m_LastChampion = v ? v : ""; }
    // The live fight list: ZR_KingFightUnit and ZR_KingFightUnitDescrible in display order.
    cocos2d::CCArray* getFightList() const { return m_pFightList; }
    // The fight whose replay was last asked for (held), so that it can be asked for again.
    ZR_KingFightUnit* getNowReplayData() const { return m_pNowReplayData; }
    void setNowReplayData(ZR_KingFightUnit* data);

    virtual int getBeginTime() const { return m_BeginTime; }
    virtual void setBeginTime(int v) { m_BeginTime = v; }
    // 1 sign-up open, 3 fights running, 255 not known yet, else sign-up closed.
    virtual unsigned char getState() const { return m_State; }
    virtual void setState(unsigned char v) { m_State = v; }
    virtual unsigned char getRound() const { return m_Round; }
    virtual void setRound(unsigned char v) { m_Round = v; }
    virtual unsigned short getScore() const { return m_Score; }
    virtual void setScore(unsigned short v) { m_Score = v; }
    virtual int getLastPeriodId() const { return m_LastPeriodId; }
    virtual void setLastPeriodId(int v) { m_LastPeriodId = v; }
    virtual unsigned short getMyLastRank() const { return m_MyLastRank; }
    virtual void setMyLastRank(unsigned short v) { m_MyLastRank = v; }
    virtual unsigned char getBufferLevel() const { return m_BufferLevel; }
    virtual void setBufferLevel(unsigned char v) { m_BufferLevel = v; }
    virtual int getRegisterMax() const { return m_RegisterMax; }
    virtual void setRegisterMax(int v) { m_RegisterMax = v; }
    // The contest's first sign-up time, server seconds (0 when none is set).
    virtual unsigned int getFirstSignTime() const { return m_FirstSignTime; }
    virtual void setFirstSignTime(unsigned int t) { m_FirstSignTime = t; }
    virtual unsigned char getVipLimit() const { return m_VipLimit; }
    virtual void setVipLimit(unsigned char v) { m_VipLimit = v; }
    virtual unsigned char getLastRequestType() const { return m_LastRequestType; }
    virtual void setLastRequestType(unsigned char v) { m_LastRequestType = v; }
    virtual unsigned char getLastRequestRound() const { return m_LastRequestRound; }
    virtual void setLastRequestRound(unsigned char v) { m_LastRequestRound = v; }
    virtual unsigned short getLastStartPos() const { return m_LastStartPos; }
    virtual void setLastStartPos(unsigned short v) { m_LastStartPos = v; }
    virtual unsigned short getMyCurRank() const { return m_MyCurRank; }
    virtual void setMyCurRank(unsigned short v) { m_MyCurRank = v; }
    // The role has signed up.
    virtual bool getIsJoin() const { return m_bIsJoin; }
    virtual void setIsJoin(bool join) { m_bIsJoin = join; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void sc_king_enter(SerBuffer* buffer);
    void sc_king_enter_wait_first_session(SerBuffer* buffer);
    void sc_king_sign(SerBuffer* buffer);
    void sc_king_buff(SerBuffer* buffer);
    void sc_king_replay(SerBuffer* buffer);
    void sc_king_history(SerBuffer* buffer);
    void sc_king_rank(SerBuffer* buffer);

protected:
    ZR_KingDataManager();
    virtual ~ZR_KingDataManager();

private:
    // Sends an enter request through whichever manager exists `kEnterDelay` after the
    // final of the manager made `generation`; none once that one is destroyed.
    static void enterLater(unsigned int generation);

    std::string m_LastChampion;
    cocos2d::CCArray* m_pFightList;
    ZR_KingFightUnit* m_pNowReplayData;
    int m_BeginTime;
    unsigned char m_State;
    unsigned char m_Round;
    unsigned short m_Score;
    int m_LastPeriodId;
    unsigned short m_MyLastRank;
    unsigned char m_BufferLevel;
    int m_RegisterMax;
    unsigned int m_FirstSignTime;
    unsigned char m_VipLimit;
    unsigned char m_LastRequestType;
    unsigned char m_LastRequestRound;
    unsigned short m_LastStartPos;
    unsigned short m_MyCurRank;
    bool m_bIsJoin;
    static ZR_KingDataManager* s_pInstance;
    static unsigned int s_generation;

    friend class ZR_KingEnterLater;
};

#endif
