#ifndef __ITEMFORGETEMPLETE_H__
#define __ITEMFORGETEMPLETE_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One material of a god-forge recipe.
class ItemForgeTempleteValue : public cocos2d::CCObject
{
public:
    ItemForgeTempleteValue() : m_TypeID(0), m_ItemNumber(0) {}
    // Item template id of the material, and how many.
    CC_SYNTHESIZE(unsigned short, m_TypeID, TypeID);
    CC_SYNTHESIZE(unsigned short, m_ItemNumber, ItemNumber);
};

// One god-forge recipe: the forged item and its materials in file order.
class ItemForgeTemplete : public cocos2d::CCObject
{
public:
    ItemForgeTemplete();
    virtual ~ItemForgeTemplete();
    CC_SYNTHESIZE(unsigned short, m_ItemID, ItemID);
    // ItemForgeTempleteValue entries.
    cocos2d::CCArray* getValueArray() { return m_pValueArray; }

private:
    ItemForgeTemplete(const ItemForgeTemplete&);
    ItemForgeTemplete& operator=(const ItemForgeTemplete&);
    cocos2d::CCArray* m_pValueArray;
};

#endif
