#ifndef __ZR_MONEYEVENTENERGY_H__
#define __ZR_MONEYEVENTENERGY_H__

#include "cocoa/CCObject.h"

// One energy-claim window of the events hall.
class ZR_MoneyEventEnergy : public cocos2d::CCObject
{
public:
    ZR_MoneyEventEnergy() : m_StartTime(0), m_EnTime(0), m_IsGet(0) {}

    // Window start, seconds since 1970 as the server sent it.
    virtual int getStartTime() const { return m_StartTime; }
    virtual void setStartTime(int t) { m_StartTime = t; }
    // Window end, server seconds.
    virtual unsigned int getEnTime() const { return m_EnTime; }
    virtual void setEnTime(unsigned int t) { m_EnTime = t; }
    // 0 while the window's energy is unclaimed.
    virtual unsigned char getIsGet() const { return m_IsGet; }
    virtual void setIsGet(unsigned char got) { m_IsGet = got; }

private:
    int m_StartTime;
    unsigned int m_EnTime;
    unsigned char m_IsGet;
};

#endif
