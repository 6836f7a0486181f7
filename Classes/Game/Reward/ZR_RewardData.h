#ifndef __ZR_REWARDDATA_H__
#define __ZR_REWARDDATA_H__

#include <string>
#include <vector>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }
class SerBuffer;
class ZR_LayerWindow;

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

// A display row of a bundle: icon, name, count, and whether it is a general
// or equipment fragment.
struct p_items
{
    p_items() : count(0), isFragment(false) {}
    std::string icon;
    std::string name;
    unsigned int count;
    bool isFragment;
};

// A bare preview of a bundle entry: an item or general template id and a count.
class PropInfo : public cocos2d::CCObject
{
public:
    PropInfo() : id(0), count(0) {}
    PropInfo(unsigned short id_, unsigned short count_) : id(id_), count(count_) {}
    PropInfo(const PropInfo& other) : cocos2d::CCObject(), id(other.id), count(other.count) {}
    PropInfo& operator=(const PropInfo& other)
    {
        id = other.id;
        count = other.count;
        return *this;
    }

    unsigned short id;
    unsigned short count;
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
    // Appends the display rows: the non-zero amounts (coin, general
    // experience, role experience, reputation, gold), the items, the generals;
    // entries without a template are left out. True when `rows` is not empty.
    bool getAllItemsDetail(std::vector<p_items>& rows);
    // Appends the previews: the generals (one each), then the items. True when
    // `previews` is not empty.
    bool getAllItemsPropInfo(std::vector<PropInfo>& previews);
    // Shows the bundle in the single or multi-reward pop-up on the hub's open
    // window (the font size applied to the multi form when above 0); false
    // when the bundle holds nothing.
    bool showReward(int fontSize);
    // Pushes a pop-up onto the hub's open feature window; nothing without a hub
    // or an open window.
    static void pushRewardLayer(ZR_LayerWindow* window);

    unsigned int m_nCoin;
    unsigned int m_nRoleExp;
    unsigned int m_nGerExp;
    unsigned int m_nGold;
    unsigned int m_nReputation;
    std::vector<p_item_view_> m_items;
    std::vector<p_ger_view_> m_gers;
};

#endif
