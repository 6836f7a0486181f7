#ifndef __ZR_EVENTDATA_H__
#define __ZR_EVENTDATA_H__

#include "cocoa/CCObject.h"

// A world boss event (HuLao or NanMan): whether it is open and when it begins.
class ZR_EventData : public cocos2d::CCObject
{
public:
    ZR_EventData();

    virtual bool getIsOpen() const { return m_bIsOpen; }
    virtual void setIsOpen(bool open) { m_bIsOpen = open; }
    // The event's begin time, server seconds.
    virtual int getBeginTime() const { return m_nBeginTime; }
    virtual void setBeginTime(int t) { m_nBeginTime = t; }

private:
    bool m_bIsOpen;
    int m_nBeginTime;
};

#endif
