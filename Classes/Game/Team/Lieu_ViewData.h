#ifndef __LIEU_VIEWDATA_H__
#define __LIEU_VIEWDATA_H__

#include "cocoa/CCObject.h"

// One lieutenant of another role's team: only its general type.
class Lieu_ViewData : public cocos2d::CCObject
{
public:
    Lieu_ViewData() : m_GerType(0) {}

    CC_SYNTHESIZE(unsigned short, m_GerType, GerType);
};

#endif
