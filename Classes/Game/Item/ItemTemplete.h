#ifndef __ITEMTEMPLETE_H__
#define __ITEMTEMPLETE_H__

#include <map>
#include <string>

#include "cocoa/CCObject.h"

class ItemData;

// Attribute kinds of an item template (rows of "itematrribute.xml").
// Attack and HP grow with level and rank; 13 and 14 hold hundredths.
enum eItem_Attribute_Type
{
    kItemAttrNone = 0,
    kItemAttrAttack = 1,
    kItemAttrHp = 2,
    kItemAttrPercent1 = 13,
    kItemAttrPercent2 = 14
};

// Item types.
enum
{
    kItemTypeWeapon = 1,
    kItemTypeArmour = 2,
    kItemTypeHorse = 3,
    kItemTypeOther = 19,
    kItemTypeGerFragment = 20,
    kItemTypeEquipFragmentFirst = 21,
    kItemTypeEquipFragmentLast = 23,
    kItemTypeBox = 24
};

// Universal fragments standing in for fragments of 3, 4 and 5 stars.
enum
{
    kItemUniversalGer3 = 21141,
    kItemUniversalGer4 = 21142,
    kItemUniversalGer5 = 21143,
    kItemUniversalEquip3 = 21144,
    kItemUniversalEquip4 = 21145,
    kItemUniversalEquip5 = 21146
};

// One item kind of the item table.
class ItemTemplete : public cocos2d::CCObject
{
public:
    // Kinds as the tables give them: they use kinds past the named ones.
    typedef std::map<int, int> AttributeMap;

    ItemTemplete();
    CC_SYNTHESIZE(unsigned short, m_ItemID, ItemID);
    // 1-3 equipment, 4-17 and 25-32 treasures, 19 other items, 20 general
    // fragment, 21-23 equipment fragments, 24 box.
    CC_SYNTHESIZE(unsigned char, m_ItemType, ItemType);
    CC_SYNTHESIZE(bool, m_ItemStack, ItemStack);
    CC_SYNTHESIZE(unsigned short, m_ItemCost, ItemCost);
    // Star grade: the row of "quality.xml" that colours the item.
    CC_SYNTHESIZE(unsigned char, m_ItemStar, ItemStar);
    CC_SYNTHESIZE(unsigned char, m_ItemRankMax, ItemRankMax);
    // A fragment: what it composes into (general type for 20, item for 21-23)
    // and how many make one.
    CC_SYNTHESIZE(unsigned short, m_ComposeItemID, ComposeItemID);
    CC_SYNTHESIZE(unsigned short, m_ComposeNum, ComposeNum);
    CC_SYNTHESIZE(unsigned short, m_NewItemID, NewItemID);
    CC_SYNTHESIZE(unsigned short, m_BreakThroughID, BreakThroughID);
    // At most this many of the needed fragments may be universal ones.
    CC_SYNTHESIZE(unsigned short, m_ComposeCommonMaxNum, ComposeCommonMaxNum);

    // Texts owned by the template.
    const char* getItemName() const { return m_name.c_str(); }
    void setItemName(const char* text) { m_name = text ? text : ""; }
    const char* getItemDesc() const { return m_desc.c_str(); }
    void setItemDesc(const char* text) { m_desc = text ? text : ""; }
    // Icon image file.
    const char* getItemIcon() const { return m_icon.c_str(); }
    void setItemIcon(const char* text) { m_icon = text ? text : ""; }
    // Card image file.
    const char* getItemCard() const { return m_card.c_str(); }
    void setItemCard(const char* text) { m_card = text ? text : ""; }

    // The attribute kinds with their base values, in kind order.
    AttributeMap* getAtrributeMap() { return &m_attributes; }
    // Inserts the kind or overwrites its value.
    void setAttribute(int type, int value);
    bool containsAtrribute(int type) const;
    // The base value (0 when absent) grown for an owned item (unchanged for null).
    float getAtrribute(int type, ItemData* item);
    float getAtrribute(int type, unsigned char level, unsigned char rank);
    // Attack and HP: v * (1 + 0.1 * (level - 1)) * 4^(0.1 * rank); others unchanged.
    float calculateAttribute(int type, ItemData* item, float value);
    float calculateAttribute(int type, unsigned char level, unsigned char rank, float value);

private:
    std::string m_name;
    std::string m_desc;
    std::string m_icon;
    std::string m_card;
    AttributeMap m_attributes;
};

#endif
