#ifndef __ZR_GERQUALITYCOSTTEMPLETE_H__
#define __ZR_GERQUALITYCOSTTEMPLETE_H__

#include "cocoa/CCObject.h"

// One rank-up cost row: the silver a general of a star grade pays at a quality.
class ZR_GerQualityCostTemplete : public cocos2d::CCObject
{
public:
    ZR_GerQualityCostTemplete() : m_Star(0), m_Quality(0), m_Coin(0) {}

    CC_SYNTHESIZE(unsigned char, m_Star, Star);
    CC_SYNTHESIZE(unsigned short, m_Quality, Quality);
    CC_SYNTHESIZE(long long, m_Coin, Coin);
};

#endif
