#ifndef __GERDATA_H__
#define __GERDATA_H__

#include "cocoa/CCObject.h"

// One general the role owns.
class GerData : public cocos2d::CCObject
{
public:
    GerData();
    CC_SYNTHESIZE(unsigned long long, m_GerID, GerID);
    CC_SYNTHESIZE(unsigned short, m_GerTypeID, GerTypeID);
    CC_SYNTHESIZE(unsigned short, m_GerQuallity, GerQuallity);
    CC_SYNTHESIZE(unsigned short, m_GerLevel, GerLevel);
};

#endif
