#ifndef __REWARDTEMPLETE_H__
#define __REWARDTEMPLETE_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One row of a reward table: its key and its RewardTempleteValue entries in file order.
class RewardTemplete : public cocos2d::CCObject
{
public:
    RewardTemplete();
    virtual ~RewardTemplete();

    // The row's key; its meaning depends on the table.
    CC_SYNTHESIZE(unsigned char, m_ID, ID);
    cocos2d::CCArray* getValueArray() { return m_pValueArray; }

private:
    RewardTemplete(const RewardTemplete&);
    RewardTemplete& operator=(const RewardTemplete&);

    cocos2d::CCArray* m_pValueArray;
};

#endif
