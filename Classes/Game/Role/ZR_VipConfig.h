#ifndef __ZR_VIPCONFIG_H__
#define __ZR_VIPCONFIG_H__

#include "cocoa/CCObject.h"

// One VIP level's row of "xml/role_vip_config.xml".
class ZR_VipConfig : public cocos2d::CCObject
{
public:
    ZR_VipConfig()
        : m_level(0), m_EnergyBuyLimit(0), m_DiscoveryLimit(0), m_PvpLimit(0), m_PlunderLimit(0),
          m_CoinBuyLimit(0), m_Lvuppay(0) {}

    // VIP level of the row ("level").
    virtual short getlevel() const { return m_level; }
    virtual void setlevel(short level) { m_level = level; }
    // Purchases allowed per day ("energybuymax", "dicoverybuymax", "pvpbuymax",
    // "plunderbuymax", "coinbuymax").
    virtual int getEnergyBuyLimit() const { return m_EnergyBuyLimit; }
    virtual void setEnergyBuyLimit(int limit) { m_EnergyBuyLimit = limit; }
    virtual int getDiscoveryLimit() const { return m_DiscoveryLimit; }
    virtual void setDiscoveryLimit(int limit) { m_DiscoveryLimit = limit; }
    virtual int getPvpLimit() const { return m_PvpLimit; }
    virtual void setPvpLimit(int limit) { m_PvpLimit = limit; }
    virtual int getPlunderLimit() const { return m_PlunderLimit; }
    virtual void setPlunderLimit(int limit) { m_PlunderLimit = limit; }
    virtual int getCoinBuyLimit() const { return m_CoinBuyLimit; }
    virtual void setCoinBuyLimit(int limit) { m_CoinBuyLimit = limit; }
    // Total gold recharged that this VIP level requires ("lvuppay").
    virtual long long getLvuppay() const { return m_Lvuppay; }
    virtual void setLvuppay(long long pay) { m_Lvuppay = pay; }

private:
    short m_level;
    int m_EnergyBuyLimit;
    int m_DiscoveryLimit;
    int m_PvpLimit;
    int m_PlunderLimit;
    int m_CoinBuyLimit;
    long long m_Lvuppay;
};

#endif
