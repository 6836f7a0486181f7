/*
 * Holds one cost row as plain data: an item id, an amount and a name, zero or empty until the
 * setters fill them.
 */
#ifndef __TREAFORGECOSTTEMPLETE_H__
#define __TREAFORGECOSTTEMPLETE_H__

#include <string>

#include "cocoa/CCObject.h"

// One treasure supreme-forge cost row.
class TreaForgeCostTemplete : public cocos2d::CCObject
{
public:
    TreaForgeCostTemplete() : m_ItemID(0), m_ItemNum(0) {}
    CC_SYNTHESIZE(unsigned long long, m_ItemID, ItemID);
    CC_SYNTHESIZE(int, m_ItemNum, ItemNum);
    std::string getName() const { return m_name; }
    void setName(std::string name) { m_name = name; }

private:
    std::string m_name;
};

#endif
