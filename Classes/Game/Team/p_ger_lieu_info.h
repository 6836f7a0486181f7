#ifndef __P_GER_LIEU_INFO_H__
#define __P_GER_LIEU_INFO_H__

#include "cocoa/CCObject.h"

// One result of a batch attribute refresh: the three attribute template ids
// and locks it offers for lieutenant slot Pos (0-5).
class p_ger_lieu_info : public cocos2d::CCObject
{
public:
    p_ger_lieu_info()
        : m_SpecialID(0), m_AtkID(0), m_HP(0), m_Lock1(0), m_Lock2(0), m_Lock3(0), m_Pos(0)
    {
    }

    CC_SYNTHESIZE(unsigned short, m_SpecialID, SpecialID);
    CC_SYNTHESIZE(unsigned short, m_AtkID, AtkID);
    CC_SYNTHESIZE(unsigned short, m_HP, HP);
    CC_SYNTHESIZE(unsigned char, m_Lock1, Lock1);
    CC_SYNTHESIZE(unsigned char, m_Lock2, Lock2);
    CC_SYNTHESIZE(unsigned char, m_Lock3, Lock3);
    CC_SYNTHESIZE(unsigned char, m_Pos, Pos);
};

#endif
