#ifndef __ZR_OLDUSERRETURNDATA_H__
#define __ZR_OLDUSERRETURNDATA_H__

#include <vector>

#include "cocoa/CCObject.h"

#include "Game/Reward/ZR_RewardData.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// One day row of the returning-player event: its id and its reward bundle.
class ZR_OldUserReturnRewardData
{
public:
    ZR_OldUserReturnRewardData() : m_id(0) {}
    ZR_OldUserReturnRewardData(const ZR_OldUserReturnRewardData& other) = default;
    ZR_OldUserReturnRewardData& operator=(const ZR_OldUserReturnRewardData& other) = default;

    unsigned char m_id;
    ZR_RewardData m_reward;
};

// The returning-player event: whether the role counts as a returning player,
// the day rows reached, claimed and their rewards, and the offers' and the
// event's end (14001 to 14007).
class ZR_OldUserReturnData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_OldUserReturnData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    virtual int getBackVipLevel() { return m_BackVipLevel; }
    virtual void setBackVipLevel(int level) { m_BackVipLevel = level; }
    // The server second at which the returning player's offers end.
    virtual int getStopTime() { return m_StopTime; }
    virtual void setStopTime(int time) { m_StopTime = time; }
    // The server second until which the event is open.
    virtual int getEndTime() { return m_EndTime; }
    virtual void setEndTime(int time) { m_EndTime = time; }
    virtual int getDungeonMulti() { return m_DungeonMulti; }
    virtual void setDungeonMulti(int multi) { m_DungeonMulti = multi; }
    virtual int getGerCutoff() { return m_GerCutoff; }
    virtual void setGerCutoff(int cutoff) { m_GerCutoff = cutoff; }
    // Day rows reached: positions 1 to this may be claimed.
    virtual int getBackDayCnt() { return m_BackDayCnt; }
    virtual void setBackDayCnt(int count) { m_BackDayCnt = count; }
    // Non-zero while the role counts as a returning player.
    virtual int getIsIback() { return m_IsIback; }
    virtual void setIsIback(int iback) { m_IsIback = iback; }
    virtual int getPayAmount() { return m_PayAmount; }
    virtual void setPayAmount(int amount) { m_PayAmount = amount; }

    // Request 14001, answered by 14002.
    bool cs_iback_info();
    // Request 14004 for one day row, answered by 14005.
    bool cs_iback_get_reward(unsigned char id);

    // The end time lies ahead on the server clock.
    bool IsOpen();
    // More rows reached than claimed.
    bool IsCanGetMore();
    // The first row with that id, or null.
    const ZR_OldUserReturnRewardData* GetRewardData(unsigned char id);
    std::vector<ZR_OldUserReturnRewardData> GetVecRewardData() { return m_rewards; }
    std::vector<unsigned char> GetVecGetRewardList() { return m_claimed; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_OldUserReturnData();
    virtual ~ZR_OldUserReturnData();

private:
    void sc_iback_info(SerBuffer* buffer);
    void sc_iback_get_reward(SerBuffer* buffer);
    void sc_iback_info_update(SerBuffer* buffer);
    void sc_iback_zero_clock_update(SerBuffer* buffer);

    int m_BackVipLevel;
    int m_StopTime;
    int m_EndTime;
    int m_DungeonMulti;
    int m_GerCutoff;
    int m_BackDayCnt;
    int m_IsIback;
    int m_PayAmount;
    std::vector<ZR_OldUserReturnRewardData> m_rewards;
    std::vector<unsigned char> m_claimed;
    bool m_bFirstInfo;

    static ZR_OldUserReturnData* s_pInstance;
};

#endif
