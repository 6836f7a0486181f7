#ifndef __ITEMDATA_H__
#define __ITEMDATA_H__

#include "cocoa/CCObject.h"

// One owned item.
class ItemData : public cocos2d::CCObject
{
public:
    ItemData();

    // Unique id given by the server.
    CC_SYNTHESIZE(unsigned long long, m_ItemUID, ItemUID);
    // Template id (ItemTemplete).
    CC_SYNTHESIZE(unsigned short, m_ItemID, ItemID);
    CC_SYNTHESIZE(unsigned char, m_ItemLevel, ItemLevel);
    CC_SYNTHESIZE(unsigned char, m_ItemRank, ItemRank);
    // Count of a stack; 0 for worn items of the equipment list.
    CC_SYNTHESIZE(unsigned short, m_ItemNumber, ItemNumber);
    // The general wearing it, 0 when not worn.
    CC_SYNTHESIZE(unsigned long long, m_ItemGerID, ItemGerID);
    // The wearer's slot: 1-3 equipment, 4-6 treasures; 0 when not worn.
    CC_SYNTHESIZE(unsigned char, m_ItemPos, ItemPos);
    // Server time at which the rank decays.
    CC_SYNTHESIZE(unsigned int, m_ItemRankOverTim, ItemRankOverTim);
    CC_SYNTHESIZE(bool, m_ReadyForSell, ReadyForSell);
    // The template's item type, copied when the bag lists are first built; 0 until then.
    CC_SYNTHESIZE(unsigned char, m_ItemType, ItemType);
    CC_SYNTHESIZE(unsigned short, m_Exp, Exp);
};

#endif
