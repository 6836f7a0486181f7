#ifndef __ZR_ONLINEREWARDDATA_H__
#define __ZR_ONLINEREWARDDATA_H__

#include "Game/Reward/ZR_RewardData.h"
#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// Posted once per manager, after the first 14102 has been decoded.
extern const char* const kOnlineRewardMessage;

// The online-time reward: whether one is pending, its deadline on the server
// clock and the bundle it pays.
class ZR_OnlineRewardData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_OnlineRewardData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // A reward is pending.
    virtual bool getHasReward() { return m_HasReward; }
    virtual void setHasReward(bool has) { m_HasReward = has; }
    // The server-clock time at which the pending reward can be taken.
    virtual int getTimeLeft() { return m_TimeLeft; }
    virtual void setTimeLeft(int deadline) { m_TimeLeft = deadline; }

    ZR_RewardData* GetRewardData() { return &m_reward; }
    unsigned short getRewardID() const { return m_nRewardID; }
    // Seconds until the reward can be taken (the deadline less the server clock; may be negative).
    long long secondsLeft();
    // "%02d:%02d:%02d" of a number of seconds, a negative one as 0 (hours not limited).
    static std::string countdownText(long long seconds);

    // Request 14101, answered by 14102.
    bool cs_onlineRwd_info();
    // Claim 14103 with the stored reward id, answered by 14104.
    bool cs_onlineRwd_draw();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_OnlineRewardData();
    virtual ~ZR_OnlineRewardData();

    void sc_onlineRwd_info(SerBuffer* buffer);
    void sc_onlineRwd_draw(SerBuffer* buffer);

private:
    unsigned short m_nRewardID;
    bool m_bFirstNotice;
    ZR_RewardData m_reward;
    bool m_HasReward;
    int m_TimeLeft;
    static ZR_OnlineRewardData* s_pInstance;
};

#endif
