#ifndef __DAILYREWARDVALUE_H__
#define __DAILYREWARDVALUE_H__

#include "cocoa/CCObject.h"

// Daily reward kinds.
enum
{
    kDailyRewardTitle = 1,
    kDailyRewardLogin = 2,
    kDailyRewardLevel = 3,
    kDailyRewardGuild = 4
};

// The server's state of one daily reward kind.
class DailyRewardValue : public cocos2d::CCObject
{
public:
    DailyRewardValue() : m_Type(0), m_Value(0), m_IsGet(0) {}

    // The kind, 1 to 4.
    CC_SYNTHESIZE(unsigned char, m_Type, Type);
    // Key of the kind's reward row that the entry speaks of.
    CC_SYNTHESIZE(unsigned char, m_Value, Value);
    // 0: it can be drawn now; 1: drawn.
    CC_SYNTHESIZE(unsigned char, m_IsGet, IsGet);
};

#endif
