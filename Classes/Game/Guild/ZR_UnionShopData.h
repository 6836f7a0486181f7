#ifndef __ZR_UNIONSHOPDATA_H__
#define __ZR_UNIONSHOPDATA_H__

#include <vector>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// The role's bought count of one goods of the secret shop.
class ZR_UnionShopItem
{
public:
    ZR_UnionShopItem() : m_SellID(0), m_BuyNum(0) {}
    ZR_UnionShopItem(unsigned short sellId, unsigned short buyNum) : m_SellID(sellId), m_BuyNum(buyNum) {}
    virtual ~ZR_UnionShopItem() {}
    ZR_UnionShopItem(const ZR_UnionShopItem& other) = default;
    ZR_UnionShopItem& operator=(const ZR_UnionShopItem& other) = default;

    virtual unsigned short getSellID() const { return m_SellID; }
    virtual void setSellID(unsigned short v) { m_SellID = v; }
    // How many the role has bought (the goods row's getBuyNum is the limit).
    virtual unsigned short getBuyNum() const { return m_BuyNum; }
    virtual void setBuyNum(unsigned short v) { m_BuyNum = v; }

private:
    unsigned short m_SellID;
    unsigned short m_BuyNum;
};

// The guild's secret shop (shop 9001 of the goods table): the goods on sale,
// the time of the next automatic refresh and the role's bought counts.
class ZR_UnionShopData : public cocos2d::CCObject
{
public:
    enum { kSecretShopID = 9001 };

    // The singleton, made on first use; its shop id is set to 9001 on every call.
    static ZR_UnionShopData* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    CC_SYNTHESIZE(unsigned int, m_NextRefreshTime, NextRefreshTime);
    CC_SYNTHESIZE(unsigned short, m_ShopID, ShopID);

    // The goods ids on sale, in the server's order.
    std::vector<int>& GetUnionShopSellIDList() { return m_SellIDs; }
    // The bought counts of this shop's goods (callers may empty it).
    std::vector<ZR_UnionShopItem>& getShopItemVector() { return m_Items; }
    // The bought count of the first entry of that goods; 0 when there is none.
    unsigned short getUnionShopItemBuyNum(unsigned short sellId);
    // Sets every entry of that goods to `count` (cut to 16 bits); nothing when there is none.
    void setUnionShopItemBuyNum(unsigned short sellId, int count);

    // Request 10706, answered by 10707.
    void cs_shop_family_info();
    // Request 10708, answered by 10709.
    void cs_shop_family_buy(unsigned short sellId, unsigned int count);
    // Request 10714, answered by 10715.
    void cs_shop_family_refresh();

    // Reply decoders, each handed the buffer at the payload; false when the
    // reply ended early (what was read whole is kept).
    bool sc_shop_family_info(SerBuffer* buffer);
    bool sc_shop_family_buy(SerBuffer* buffer);
    bool sc_shop_family_refresh(SerBuffer* buffer);
    bool sc_shop_family_auto_refresh(SerBuffer* buffer);
    bool sc_shop_buy_num(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_UnionShopData();
    virtual ~ZR_UnionShopData();

private:
    // Reads a count and that many sell ids; with `keepOnEmpty` a count of 0
    // keeps the list. False when cut short.
    bool readSellIDs(SerBuffer* buffer, bool keepOnEmpty, unsigned short reply);

    static ZR_UnionShopData* s_pInstance;
    std::vector<int> m_SellIDs;
    std::vector<ZR_UnionShopItem> m_Items;
};

#endif
