#ifndef __ZR_LEVELMATCHMANAGER_H__
#define __ZR_LEVELMATCHMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The level ranking event.
class ZR_LevelMatchManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_LevelMatchManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroy();

    // Request 11959, answered by 11960.
    void cs_activity_levelRank_open();

    // Server second at which the ranking ends; 0 (over) until the event's reply is decoded.
    unsigned int getEndTime() const { return m_EndTime; }
    void setEndTime(unsigned int endTime) { m_EndTime = endTime; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_LevelMatchManager();
    virtual ~ZR_LevelMatchManager();

private:
    unsigned int m_EndTime = 0;
    static ZR_LevelMatchManager* s_pInstance;
};

#endif
