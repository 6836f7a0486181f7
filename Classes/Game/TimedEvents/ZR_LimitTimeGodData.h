#ifndef __ZR_LIMITTIMEGODDATA_H__
#define __ZR_LIMITTIMEGODDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The limited-time prayer event.
class ZR_LimitTimeGodData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_LimitTimeGodData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 14401, answered by 14402.
    void cs_pray_info();

    // The prayer runs for this role; not until its replies are decoded.
    bool getIsActive() const { return m_bIsActive; }
    void setIsActive(bool active) { m_bIsActive = active; }
    // Free prayers left.
    int getFreeTimes() const { return m_FreeTimes; }
    void setFreeTimes(int times) { m_FreeTimes = times; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_LimitTimeGodData();
    virtual ~ZR_LimitTimeGodData();

private:
    bool m_bIsActive = false;
    int m_FreeTimes = 0;
    static ZR_LimitTimeGodData* s_pInstance;
};

#endif
