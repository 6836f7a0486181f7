#ifndef __ZR_POWERMATCHMANAGER_H__
#define __ZR_POWERMATCHMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The fight-power ranking event.
class ZR_PowerMatchManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_PowerMatchManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroy();

    // Request 11964, answered by 11965.
    void cs_activity_fightpowerRank_open();

    // Server second at which the ranking ends; 0 (over) until the event's reply is decoded.
    unsigned int getEndTime() const { return m_EndTime; }
    void setEndTime(unsigned int endTime) { m_EndTime = endTime; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_PowerMatchManager();
    virtual ~ZR_PowerMatchManager();

private:
    unsigned int m_EndTime = 0;
    static ZR_PowerMatchManager* s_pInstance;
};

#endif
