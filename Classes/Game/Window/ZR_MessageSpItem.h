#ifndef __ZR_MESSAGESPITEM_H__
#define __ZR_MESSAGESPITEM_H__

#include "cocoa/CCObject.h"

// A general or an item named by a broadcast.
class ZR_MessageSpItem : public cocos2d::CCObject
{
public:
    ZR_MessageSpItem() : m_RewardType(0), m_RewardValue(0), m_RewardNum(0), m_RewardRank(0), m_RewardLevel(0) {}

    // 1 general, 2 item; the card kind in a card-event broadcast.
    CC_SYNTHESIZE(unsigned char, m_RewardType, RewardType);
    // Template id; the chapter id in the second entry of a campaign drop.
    CC_SYNTHESIZE(unsigned short, m_RewardValue, RewardValue);
    // Count; the dungeon id in the second entry of a campaign drop, the card
    // value in a card-event broadcast.
    CC_SYNTHESIZE(unsigned int, m_RewardNum, RewardNum);
    // 0-9 plain, 10-19 second grade, 20 and above third grade; rank % 10 is the step.
    CC_SYNTHESIZE(unsigned char, m_RewardRank, RewardRank);
    CC_SYNTHESIZE(unsigned int, m_RewardLevel, RewardLevel);
};

#endif
