#ifndef ZR_TESTS_SHOP_GOODS_TEST_SUPPORT_H
#define ZR_TESTS_SHOP_GOODS_TEST_SUPPORT_H

// The shop window, its goods tabs and the recharge tab on the shipped layouts
// and tables, with the game server a loopback peer: the shop manager made
// before any screen as the loading scene makes it, goods rows set up by hand,
// and the frames the peer got.

#include "../Role/HubScreensTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "NodesStage.h"

#include "platform/CCFileUtils.h"

#include "GUI/CCScrollView/CCTableView.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Item/ItemManager.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Shop/ZR_ShopSubItem.h"

#include <memory>
#include <string>
#include <vector>

namespace shopgoodstest {

// The shops of the shipped "shop_setting.xml".
const unsigned short kIngotShop = 101;
const unsigned short kPointsShop = 102;

inline ZR_ShopGoodsItem* goods(unsigned short id)
{
    return ZR_ShopManager::getInstance()->getShopGoodsItemByID(id);
}

inline cocos2d::CCArray* goodsOf(unsigned short shop)
{
    ZR_ShopInfo* info = ZR_ShopManager::getInstance()->getShopInfoByID(shop);
    return info ? info->getShopGoodsArray() : nullptr;
}

// Every row of a shop unlimited, so that only the rows a test sets count.
inline void unlimitAll(unsigned short shop)
{
    cocos2d::CCArray* all = goodsOf(shop);
    for (unsigned int i = 0; all && i < all->count(); ++i)
    {
        ZR_ShopGoodsItem* item = static_cast<ZR_ShopGoodsItem*>(all->objectAtIndex(i));
        item->setBuyNum(-1);
        item->setRealBuyNum(0);
        item->setVipLimit(0);
    }
}

inline ZR_ShopGoodsItem* goodsAt(unsigned short shop, unsigned int index)
{
    cocos2d::CCArray* all = goodsOf(shop);
    return all && index < all->count() ? static_cast<ZR_ShopGoodsItem*>(all->objectAtIndex(index)) : nullptr;
}

inline void setRow(ZR_ShopGoodsItem* item, int buyNum, int bought, int vipLimit)
{
    ASSERT_NE(nullptr, item);
    item->setBuyNum(buyNum);
    item->setRealBuyNum(bought);
    item->setVipLimit((signed char)vipLimit);
}

// The goods rows a tab's table shows, in table order.
inline std::vector<ZR_ShopSubItem*> rowsOf(cocos2d::CCNode* root)
{
    std::vector<ZR_ShopSubItem*> rows;
    screensizes::collect<ZR_ShopSubItem>(root, rows);
    return rows;
}

inline std::vector<unsigned short> goodsIdsOf(cocos2d::CCNode* root)
{
    std::vector<unsigned short> ids;
    for (ZR_ShopSubItem* row : rowsOf(root))
        if (row->getGoodsItem())
            ids.push_back(row->getGoodsItem()->getGoodsID());
    return ids;
}

// The search paths as a test found them, given back when it ends: the suite's
// other tests read tables of their own that the shipped ones must not shadow.
class KeptSearchPaths
{
public:
    KeptSearchPaths() : m_paths(cocos2d::CCFileUtils::sharedFileUtils()->getSearchPaths()) {}
    ~KeptSearchPaths()
    {
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(m_paths);
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

private:
    std::vector<std::string> m_paths;
};

class ShopTest : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        paths.reset(new KeptSearchPaths());
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        hubtest::HubScreensTest::SetUp();
        peer.reset(new zrtest::LoopbackGameServer());
        cocos2d::extension::SocketClient::getInstance();
        zrtest::PumpFrames(1);
        ASSERT_TRUE(zrtest::ConnectClient(*peer));
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setVipLevel(2);
        role->setGold(880);
        role->setGoldBoune(20);
        role->setCoin(58000);
        role->setGoldPay(300);
        role->setGoldUsed(100);
        ItemManager::getInstance();
        ZR_ShopManager::getInstance();
    }
    void TearDown() override
    {
        peer.reset();
        ZR_ShopManager::destroyInstance();
        ItemManager::destroyInstance();
        hubtest::HubScreensTest::TearDown();
        stage.reset();
        paths.reset();
    }

    std::unique_ptr<KeptSearchPaths> paths;
    std::unique_ptr<zr_test::ScopedStage> stage;
    std::unique_ptr<zrtest::LoopbackGameServer> peer;
};

}  // namespace shopgoodstest

#endif
