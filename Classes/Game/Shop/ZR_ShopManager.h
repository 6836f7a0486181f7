#ifndef __ZR_SHOPMANAGER_H__
#define __ZR_SHOPMANAGER_H__

#include "cocoa/CCObject.h"

#include "ZR_ShopBoxTemplete.h"
#include "ZR_ShopGoodsItem.h"
#include "ZR_ShopGoodsReward.h"
#include "ZR_ShopInfo.h"

class RewardTempleteValue;
class SerBuffer;
namespace cocos2d { class CCNode; class CCArray; }

// The shops: the goods and shops tables with their bought counts, the
// general-box offers and the rewards of box openings waiting to be shown.
class ZR_ShopManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use: registers its replies and loads both tables.
    static ZR_ShopManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Loads "xml/shop/goods.xml" anew; false (table empty) when it can't be read.
    bool initShopGoods();
    // Loads "xml/shop/shop.xml" over the goods table; false (no shops) when it can't be read.
    bool initShopData();

    // First goods row with that id, or null.
    ZR_ShopGoodsItem* getShopGoodsItemByID(unsigned short goodsID);
    // First shop with that id, or null.
    ZR_ShopInfo* getShopInfoByID(unsigned short shopID);
    // The row of that id in that shop's goods, or null.
    ZR_ShopGoodsItem* getShopGoodsItemInShop(unsigned short shopID, unsigned short goodsID);
    // Sets / adds 1 to the bought count of that row; nothing when it isn't there.
    void updateShopGoodsRealNum(unsigned short shopID, unsigned short goodsID, int num);
    void autoAddShopGoodsRealNum(unsigned short shopID, unsigned short goodsID);
    // The full rule: VIP level and purchase limit; false for null.
    bool shopGoodsCanBuy(ZR_ShopGoodsItem* item);
    // The limit only; false when the shop has no such row.
    bool shopGoodsCanBuy(unsigned short shopID, unsigned short goodsID);

    // Removes and returns the oldest queued reward (autoreleased), or null.
    RewardTempleteValue* showRewardFromArray();
    // The offers of the last 12008 (ZR_ShopBoxTemplete), in reply order.
    cocos2d::CCArray* getShopBoxTemplete() const { return m_pShopBoxTemplete; }
    // One box reward entry (kind, value) as a record (autoreleased); null for an unknown kind.
    static RewardTempleteValue* boxReward(unsigned char kind, unsigned int value);

    // Request 10701, answered by 10702.
    bool cs_shop_buy_num();
    // Buys goods: refused with a notice at the purchase limit (returns false);
    // else the wait box for 15 s and request 10704, answered by 10705.
    bool cs_shop_buy(unsigned short shopID, unsigned short goodsID, unsigned char num);
    // Opens one box of the bag: an invisible modal blocker for 30 s, then
    // request 12001 with the box's template id, answered by 12002.
    bool cs_box_item(unsigned short itemID);
    // Opens `count` boxes of one kind: request 12011, answered by 12012.
    bool cs_box_item_multi(unsigned short itemID, unsigned short count);
    // Draws from a box offer (kind 1 one draw, 2 ten draws): request 12003, answered by 12004.
    bool cs_box_shop(unsigned char kind, unsigned short boxID);
    // Request 12007, answered by 12008.
    bool cs_box_shop_info();

    // Reply handlers, each handed the buffer at the payload; false when the
    // reply ended early or stopped at an unknown entry.
    // 10702: sets the bought counts it names.
    bool sc_shop_buy_num(SerBuffer* buffer);
    // 10705: counts the pending purchase on success and shows the result.
    bool sc_shop_buy(SerBuffer* buffer);
    // 12002: queues the rewards and takes the box from the bag.
    bool sc_box_item(SerBuffer* buffer);
    // 12012: read by the bag screen that sent it; nothing here.
    bool sc_box_item_multi(SerBuffer* buffer);
    // 12004: queues the drawn rewards.
    bool sc_box_shop(SerBuffer* buffer);
    // 12008: replaces the box offers.
    bool sc_box_shop_info(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_ShopManager();
    virtual ~ZR_ShopManager();

private:
    enum BoxRewards
    {
        kBoxRewardsRead,
        kBoxRewardsCut,
        kBoxRewardsUnknownKind
    };
    // Reads up to `count` box reward entries of reply `reply` into `entries`,
    // stopping at a cut entry or at one of an unknown kind.
    BoxRewards readBoxRewards(SerBuffer* buffer, unsigned short count, cocos2d::CCArray* entries,
                              unsigned short reply);

    unsigned short m_pendingShopID;
    unsigned short m_pendingGoodsID;
    cocos2d::CCArray* m_pShopBoxTemplete;
    cocos2d::CCArray* m_pRewardQueue;
    cocos2d::CCArray* m_pShopGoods;
    cocos2d::CCArray* m_pShopInfo;
    static ZR_ShopManager* s_pInstance;
};

#endif
