#ifndef __ZR_MONEYEVENTENERGY_H__
#define __ZR_MONEYEVENTENERGY_H__

#include "cocoa/CCObject.h"

// One daily window in which the role may claim free energy once: [start, end) in server seconds.
class ZR_MoneyEventEnergy : public cocos2d::CCObject
{
public:
    ZR_MoneyEventEnergy() : m_StartTime(0), m_EnTime(0), m_Energy(0), m_IsGet(0), m_Multiple(0), m_ID(-1) {}

    CC_SYNTHESIZE(int, m_StartTime, StartTime);
    CC_SYNTHESIZE(int, m_EnTime, EnTime);
    // Energy given by one claim, before the multiple.
    CC_SYNTHESIZE(unsigned char, m_Energy, Energy);
    // 0 not claimed; 2 claimed by the client; other values come from the server.
    CC_SYNTHESIZE(unsigned char, m_IsGet, IsGet);
    CC_SYNTHESIZE(unsigned char, m_Multiple, Multiple);
    // The server's id of the window, -1 until the first list.
    CC_SYNTHESIZE(int, m_ID, ID);
};

#endif
