#ifndef __ITEMTEMPLETE_H__
#define __ITEMTEMPLETE_H__

#include <string>

#include "cocoa/CCObject.h"

// One item kind of the item table.
class ItemTemplete : public cocos2d::CCObject
{
public:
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
    CC_SYNTHESIZE(unsigned short, m_ComposeItemID, ComposeItemID);
    CC_SYNTHESIZE(unsigned short, m_ComposeNum, ComposeNum);
    CC_SYNTHESIZE(unsigned short, m_ComposeCommonMaxNum, ComposeCommonMaxNum);
    CC_SYNTHESIZE(unsigned short, m_NewItemID, NewItemID);
    CC_SYNTHESIZE(unsigned short, m_BreakThroughID, BreakThroughID);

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

private:
    std::string m_name;
    std::string m_desc;
    std::string m_icon;
    std::string m_card;
};

#endif
