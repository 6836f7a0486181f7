#ifndef __ZR_FIGHTDATACOVER_H__
#define __ZR_FIGHTDATACOVER_H__

#include "cocoa/CCObject.h"

// One row of the fight-power bonus table: from FightPower on, AddPower.
class ZR_FightDataCover : public cocos2d::CCObject
{
public:
    ZR_FightDataCover() : m_FightPower(0), m_AddPower(0) {}

    CC_SYNTHESIZE(int, m_FightPower, FightPower);
    CC_SYNTHESIZE(int, m_AddPower, AddPower);
};

#endif
