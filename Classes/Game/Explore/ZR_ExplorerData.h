#ifndef __ZR_EXPLORERDATA_H__
#define __ZR_EXPLORERDATA_H__

#include <string>

#include "Game/Campaign/ZR_ChapterData.h"

namespace cocos2d { class CCArray; }

// One row of the encounter table, and, while the server reports it active, the
// active encounter itself: type 1 dungeons, 2 item shop, 3 general shop, 4 levy,
// 5 treasure.
class ZR_ExplorerData : public ZR_ChapterData
{
public:
    ZR_ExplorerData()
        : m_CloseTime(0), m_CollectEndTime(0), m_Chapterisgiveup(0), m_Chapterrate(0), m_CostType1(0),
          m_CostType2(0), m_CostType3(0), m_CollectType(0), m_CollectValue(0), m_CollectNum(0), m_Shop(0),
          m_ItemID(0), m_IsCollected(false)
    {
        setPos(-1);
    }

    // Server time at which the encounter closes; 0 or less: no deadline.
    CC_SYNTHESIZE(int, m_CloseTime, CloseTime);
    // Server time from which a levy or treasure can be collected.
    CC_SYNTHESIZE(int, m_CollectEndTime, CollectEndTime);
    // Non-zero: the encounter may be given up.
    CC_SYNTHESIZE(int, m_Chapterisgiveup, Chapterisgiveup);
    // Rating stars, 0 to 5.
    CC_SYNTHESIZE(int, m_Chapterrate, Chapterrate);
    // Prices of a force collect: token items, reputation, gold.
    CC_SYNTHESIZE(int, m_CostType1, CostType1);
    CC_SYNTHESIZE(int, m_CostType2, CostType2);
    CC_SYNTHESIZE(int, m_CostType3, CostType3);
    // What a treasure gives: 1 item, 2 general; its type id; silver or pieces.
    CC_SYNTHESIZE(unsigned char, m_CollectType, CollectType);
    CC_SYNTHESIZE(unsigned short, m_CollectValue, CollectValue);
    CC_SYNTHESIZE(int, m_CollectNum, CollectNum);
    // Shop id the server uses for a shop encounter.
    CC_SYNTHESIZE(int, m_Shop, Shop);
    CC_SYNTHESIZE(unsigned short, m_ItemID, ItemID);
    CC_SYNTHESIZE(bool, m_IsCollected, IsCollected);

    // Sprite frame of the encounter's card picture.
    const char* getChapterCard() const { return m_chapterCard.c_str(); }
    void setChapterCard(const char* name) { m_chapterCard = name ? name : ""; }

    // "chapter%dtype%d" of id and type: the name of the encounter's reminders.
    std::string getUitKey() const;

private:
    std::string m_chapterCard;
};

// One offer of an explorer shop: a goods row id and the times bought.
class ZR_ExplorerShopItemData : public cocos2d::CCObject
{
public:
    ZR_ExplorerShopItemData() : m_SellID(0), m_BuyTimes(0) {}
    CC_SYNTHESIZE(unsigned short, m_SellID, SellID);
    CC_SYNTHESIZE(unsigned short, m_BuyTimes, BuyTimes);
};

// The template of a shop encounter (rows 6666 and 8888) with its stock.
class ZR_ExplorerShop : public ZR_ExplorerData
{
public:
    ZR_ExplorerShop() : m_IsInit(false), m_pShopItems(nullptr) {}
    virtual ~ZR_ExplorerShop();

    // The times bought of the current stock are loaded.
    CC_SYNTHESIZE(bool, m_IsInit, IsInit);

    // The stock (ZR_ExplorerShopItemData) in display order; null before any.
    cocos2d::CCArray* getShopItems() const { return m_pShopItems; }
    // Holds the new stock, releasing the one before.
    void setShopItems(cocos2d::CCArray* items);
    // The first offer of that sell id, or null.
    ZR_ExplorerShopItemData* getItemByID(unsigned short sellID) const;

private:
    cocos2d::CCArray* m_pShopItems;
};

#endif
