#ifndef __ZR_NODEOLDUSERRETURNDESCRIBE_H__
#define __ZR_NODEOLDUSERRETURNDESCRIBE_H__

#include "Game/Events/ZR_NodeActivityDescribe.h"

// The returning-player page's header: its description, the amount paid with the
// VIP level, and a one-second countdown to the end of the offers.
class ZR_NodeOldUserReturnDescribe : public ZR_NodeActivityDescribe
{
public:
    // Autoreleased; null on failure.
    static ZR_NodeOldUserReturnDescribe* create();

    virtual bool init();
    virtual int getEndTime() { return m_EndTime; }
    virtual void setEndTime(int time) { m_EndTime = time; }

    void TimeTick(float dt);

protected:
    ZR_NodeOldUserReturnDescribe() : m_EndTime(0) {}

    int m_EndTime;
};

#endif
