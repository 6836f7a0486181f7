#ifndef __ZR_EVENTDATA2_H__
#define __ZR_EVENTDATA2_H__

#include "cocoa/CCObject.h"

// The HuaRong trial: when it begins and the state of the run in progress.
class ZR_EventData2 : public cocos2d::CCObject
{
public:
    ZR_EventData2();

    // The trial's begin time, server seconds; 0 while it is open.
    virtual int getBeginTime() const { return m_nBeginTime; }
    virtual void setBeginTime(int t) { m_nBeginTime = t; }
    // Result of the last run (2: the run is over).
    virtual unsigned char getLastFightResult() const { return m_LastFightResult; }
    virtual void setLastFightResult(unsigned char result) { m_LastFightResult = result; }
    // Non-zero while a pass reward is waiting.
    virtual unsigned short getIsHaveSyccReward() const { return m_IsHaveSyccReward; }
    virtual void setIsHaveSyccReward(unsigned short waiting) { m_IsHaveSyccReward = waiting; }

private:
    int m_nBeginTime;
    unsigned char m_LastFightResult;
    unsigned short m_IsHaveSyccReward;
};

#endif
