#ifndef __ZR_ONLINEREWARDDATA_H__
#define __ZR_ONLINEREWARDDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The online-time rewards.
class ZR_OnlineRewardData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_OnlineRewardData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // A reward is ready to be claimed.
    virtual bool getHasReward() { return m_HasReward; }
    virtual void setHasReward(bool has) { m_HasReward = has; }

    // Request 14101, answered by 14102.
    void cs_onlineRwd_info();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_OnlineRewardData();
    virtual ~ZR_OnlineRewardData();

private:
    bool m_HasReward;
    static ZR_OnlineRewardData* s_pInstance;
};

#endif
