#ifndef __ZR_PAYTEMPLETE_H__
#define __ZR_PAYTEMPLETE_H__

#include "cocoa/CCObject.h"

#include <string>

// One recharge offer (a row of "xml/shop/pay.xml").
class ZR_PayTemplete : public cocos2d::CCObject
{
public:
    ZR_PayTemplete() : m_ID(0), m_Gold(0), m_Bonus(0), m_Price(0), m_Extreward(0) {}

    // The offer id; the store's product identifier is this id in decimal.
    virtual unsigned int getID() const { return m_ID; }
    virtual void setID(unsigned int id) { m_ID = id; }
    virtual int getGold() const { return m_Gold; }
    virtual void setGold(int gold) { m_Gold = gold; }
    virtual int getBonus() const { return m_Bonus; }
    virtual void setBonus(int bonus) { m_Bonus = bonus; }
    // Price in the channel's money.
    virtual int getPrice() const { return m_Price; }
    virtual void setPrice(int price) { m_Price = price; }
    virtual int getExtreward() const { return m_Extreward; }
    virtual void setExtreward(int extreward) { m_Extreward = extreward; }
    const char* getIconName() const { return m_strIconName.c_str(); }
    void setIconName(const char* name) { m_strIconName = name ? name : ""; }

private:
    unsigned int m_ID;
    int m_Gold;
    int m_Bonus;
    int m_Price;
    int m_Extreward;
    std::string m_strIconName;
};

#endif
