#ifndef __ZR_LIMITTIMEGODDATA_H__
#define __ZR_LIMITTIMEGODDATA_H__

#include <string>
#include <vector>

#include "cocoa/CCObject.h"

#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"

namespace cocos2d { class CCArray; class CCNode; }
class RewardTempleteValue;
class SerBuffer;

// One line of the prayer ticker.
struct p_pray_rank_show
{
    p_pray_rank_show() : rank(0), mark(0) {}
    int rank;
    int mark;
    std::string roleName;
};

// One row of the prayer ranking with the place's reward.
struct p_pray_ranker
{
    p_pray_ranker() : flag(0), rank(0), mark(0) {}
    int flag;
    int rank;
    int mark;
    std::string roleName;
    ZR_RewardData reward;
};

// The limited-time prayer event: its state, the discount steps, the ticker, the ranking
// and the queue of rewards that prays bring.
class ZR_LimitTimeGodData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_LimitTimeGodData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // 14401, answered by 14402.
    void cs_pray_info();
    // 14403 (one pray, also the free one), answered by 14404.
    void cs_pray_one();
    // 14405, answered by 14406.
    void cs_pray_ten();
    // 14407, answered by 14408.
    void cs_pray_show_rank();
    // 14411, answered by 14412.
    void cs_pray_rank_list();
    // 14413, answered by 14414.
    void cs_pray_get_reward();

    CC_SYNTHESIZE(int, m_StartTime, StartTime);
    CC_SYNTHESIZE(int, m_StopTime, StopTime);
    CC_SYNTHESIZE(int, m_EndTime, EndTime);
    CC_SYNTHESIZE(int, m_PrayedTimes, PrayedTimes);
    CC_SYNTHESIZE(int, m_OneTimeCost, OneTimeCost);
    CC_SYNTHESIZE(int, m_FreeTimes, FreeTimes);
    CC_SYNTHESIZE(int, m_PayGold, PayGold);
    CC_SYNTHESIZE(int, m_TotalPrayTimes, TotalPrayTimes);
    CC_SYNTHESIZE(int, m_Rank, Rank);
    CC_SYNTHESIZE(int, m_ShowID, ShowID);
    CC_SYNTHESIZE(int, m_ShowType, ShowType);
    CC_SYNTHESIZE(int, m_Deduct, Deduct);
    CC_SYNTHESIZE(int, m_NeedLevel, NeedLevel);
    CC_SYNTHESIZE(int, m_NeedVip, NeedVip);
    CC_SYNTHESIZE(int, m_IsGetReward, IsGetReward);
    CC_SYNTHESIZE(int, m_GoldPrayTimes, GoldPrayTimes);

    // Start <= server time < end, and the role's VIP level and level at least the gates.
    bool getIsActive() const;
    // Server time < start or >= stop: praying is over (or not begun).
    bool IsStoped() const;
    // Makes the event run (or not) from the client's side: with true, around every server
    // time and without gates; with false, ended.
    void setIsActive(bool active);

    std::vector<p_discount>& GetDiscountArray() { return m_discounts; }
    std::vector<p_pray_rank_show>& GetRankShowArray() { return m_rankShows; }
    std::vector<p_pray_ranker>& GetRankerArray() { return m_rankers; }
    // The rewards of the prays not yet shown, oldest first.
    cocos2d::CCArray* getRewardArray() { return m_pRewardArray; }
    // Takes the oldest queued reward (autoreleased); null when none is queued.
    RewardTempleteValue* showRewardFromArray();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void sc_pray_info(SerBuffer* buffer);
    void sc_pray_one(SerBuffer* buffer);
    void sc_pray_ten(SerBuffer* buffer);
    void sc_pray_show_rank(SerBuffer* buffer);
    void sc_pray_rank_list(SerBuffer* buffer);
    void sc_pray_get_reward(SerBuffer* buffer);

protected:
    ZR_LimitTimeGodData();
    virtual ~ZR_LimitTimeGodData();

private:
    // The pray replies: result, (ten only: one byte), u16 count, (u8 kind, u32 value) entries.
    void helper_pray_one_ten(bool isTen, SerBuffer* buffer);

    std::vector<p_discount> m_discounts;
    std::vector<p_pray_rank_show> m_rankShows;
    std::vector<p_pray_ranker> m_rankers;
    cocos2d::CCArray* m_pRewardArray;
    static ZR_LimitTimeGodData* s_pInstance;
};

#endif
