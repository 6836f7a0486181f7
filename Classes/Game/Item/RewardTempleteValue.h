#ifndef __REWARDTEMPLETEVALUE_H__
#define __REWARDTEMPLETEVALUE_H__

#include "cocoa/CCObject.h"

// Kinds of a reward entry.
enum
{
    kRewardTypeItem = 1,
    kRewardTypeGeneral = 2
};

// One reward: an item (currencies are items) or a general, with its amount.
class RewardTempleteValue : public cocos2d::CCObject
{
public:
    RewardTempleteValue() : m_Type(0), m_ValueID(0), m_Number(0) {}
    RewardTempleteValue(const RewardTempleteValue& other)
        : cocos2d::CCObject(), m_Type(other.m_Type), m_ValueID(other.m_ValueID), m_Number(other.m_Number)
    {
    }
    RewardTempleteValue& operator=(const RewardTempleteValue& other)
    {
        m_Type = other.m_Type;
        m_ValueID = other.m_ValueID;
        m_Number = other.m_Number;
        return *this;
    }
    // An autoreleased entry.
    static RewardTempleteValue* create(unsigned char type, unsigned short valueID, unsigned int number);

    // 1 item, 2 general.
    CC_SYNTHESIZE(unsigned char, m_Type, Type);
    // The item template or general type id.
    CC_SYNTHESIZE(unsigned short, m_ValueID, ValueID);
    CC_SYNTHESIZE(unsigned int, m_Number, Number);
};

#endif
