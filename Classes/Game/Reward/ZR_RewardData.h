#ifndef __ZR_REWARDDATA_H__
#define __ZR_REWARDDATA_H__

#include <vector>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }
class SerBuffer;

// An item of a reward bundle.
struct p_item_view_
{
    unsigned short itemTypeID;
    unsigned char level;
    unsigned char rank;
    unsigned short count;
};

// A general of a reward bundle.
struct p_ger_view_
{
    unsigned short quality;
    unsigned short level;
    unsigned short gerTypeID;
};

// The reward bundle many replies carry: five amounts (coin, role experience,
// general experience, gold, reputation), a u16-counted list of items and a
// u16-counted list of generals.
class ZR_RewardData : public cocos2d::CCObject
{
public:
    ZR_RewardData();
    ZR_RewardData(const ZR_RewardData& other);
    ZR_RewardData& operator=(const ZR_RewardData& other);

    // A bundle read from the buffer's read position, autoreleased; null when
    // the buffer ends inside it.
    static ZR_RewardData* create(SerBuffer* buffer);
    // Appends the bundle read from the buffer; false when the buffer ends
    // inside it (what was read before stays).
    virtual bool init(SerBuffer* buffer);
    bool reset(SerBuffer* buffer);
    void cleanUp();
    // Appends the reward entries (RewardTempleteValue): the non-zero amounts
    // as their currency items, then the items, then the generals (one each).
    void convert2TemplateValueArray(cocos2d::CCArray* array);

    unsigned int m_nCoin;
    unsigned int m_nRoleExp;
    unsigned int m_nGerExp;
    unsigned int m_nGold;
    unsigned int m_nReputation;
    std::vector<p_item_view_> m_items;
    std::vector<p_ger_view_> m_gers;
};

#endif
