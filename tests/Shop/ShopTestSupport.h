#ifndef ZR_TESTS_SHOP_TEST_SUPPORT_H
#define ZR_TESTS_SHOP_TEST_SUPPORT_H

// Shared pieces of the shop tests: goods and shops tables written as
// fixtures, a dialog recorder, replies in hex handed to the shop manager as
// the dispatcher hands them, and the queued rewards as text.

#include "Game/Window/ZR_Message.h"
#include "cocoa/CCArray.h"
#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"

#include "Game/Item/RewardTempleteValue.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "cocoa/CCArray.h"

#include <cstdio>
#include <string>
#include <vector>
#include "cocoa/CCArray.h"
#include "Game/Window/ZR_Message.h"

namespace shoptest {

typedef std::vector<std::string> Lines;

inline std::string U8(unsigned long long v) { return zrtest::HexOf(v, 1); }
inline std::string U16(unsigned long long v) { return zrtest::HexOf(v, 2); }
inline std::string U32(unsigned long long v) { return zrtest::HexOf(v, 4); }

// A box reward entry on the wire.
inline std::string Entry(int kind, unsigned int value) { return U8(kind) + U32(value); }
// A general-box offer of 12008 in wire order (EndTime before OldValue).
inline std::string Offer(int id, int cost1, int cost10, int endTime, int oldValue)
{
    return U16(id) + U32((unsigned int)cost1) + U32((unsigned int)cost10) + U32((unsigned int)endTime) +
           U32((unsigned int)oldValue);
}

// The tables of most tests: shop 11 sells 1 (no limit), 2 (limit 3) and
// 3 (VIP 5); shop 12 sells 2 again and 4 (limit 0).
const char* const kGoods =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GoodsList>"
    "<GoodsItem GoodsID=\"1\" GoodsName=\"回春丹\" GoodsDescription=\"恢复元气\" GoodsIcon=\"icon_1\" Star=\"2\" "
    "BuyNum=\"-1\" MoneyType=\"1\" Price=\"20\" needVipLevel=\"0\">"
    "<Reward RewardType=\"1\" RewardValue=\"19001\" BuyNumOnce=\"1\" level=\"1\" Ranking=\"0\"/></GoodsItem>"
    "<GoodsItem GoodsID=\"2\" GoodsName=\"体力丹\" BuyNum=\"3\" MoneyType=\"4\" Price=\"50\">"
    "<Reward RewardType=\"1\" RewardValue=\"19003\" BuyNumOnce=\"2\"/></GoodsItem>"
    "<GoodsItem GoodsID=\"3\" GoodsName=\"赵云飞\" BuyNum=\"1\" MoneyType=\"1\" Price=\"1000\" needVipLevel=\"5\">"
    "<Reward RewardType=\"0\" RewardValue=\"10001\" BuyNumOnce=\"1\"/></GoodsItem>"
    "<GoodsItem GoodsID=\"4\" GoodsName=\"虎符\" BuyNum=\"0\" MoneyType=\"4\" Price=\"800\"/>"
    "</GoodsList>";
const char* const kShops =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ShopList>"
    "<ShopItem ShopId=\"11\" ShopName=\"元宝商城\"><GoodsID>1</GoodsID><GoodsID>2</GoodsID><GoodsID>3</GoodsID></ShopItem>"
    "<ShopItem ShopId=\"12\" ShopName=\"积分商城\"><GoodsID>2</GoodsID><GoodsID>4</GoodsID></ShopItem>"
    "</ShopList>";

// Writes the tables in their scrambled form, which the reader takes before
// any plain or shipped file of the same name.
inline void WriteTables(const std::string& goods = kGoods, const std::string& shops = kShops)
{
    zrtest::WriteScrambledDataFile("xml/shop/goods.xb", goods);
    zrtest::WriteScrambledDataFile("xml/shop/shop.xb", shops);
}
// Removes them; the file lookups forget where they were found.
inline void RemoveTables()
{
    zrtest::RemoveDataFile("xml/shop/goods.xb");
    zrtest::RemoveDataFile("xml/shop/shop.xb");
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

// Records the dialog requests as lines: "remove", "wait <text> <seconds>",
// "blocker <seconds>", "lite <text>", "box <title>|<text>|<button1>|<button2>".
struct Dialogs : ZR_MessageSink {
    Lines lines;
    cocos2d::CCObject* target = nullptr;
    cocos2d::SEL_MenuHandler on1 = nullptr;
    cocos2d::SEL_MenuHandler on2 = nullptr;

    void removeALLMessage() override { lines.push_back("remove"); }
    void showWait(const char* text, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc,
                  cocos2d::CCPoint*) override
    {
        char s[32];
        snprintf(s, sizeof(s), "%g", seconds);
        lines.push_back(std::string("wait ") + (text ? text : "(null)") + " " + s);
    }
    void showBlocker(float seconds) override
    {
        char s[32];
        snprintf(s, sizeof(s), "%g", seconds);
        lines.push_back(std::string("blocker ") + s);
    }
    void showLite(const char* text) override { lines.push_back(std::string("lite ") + (text ? text : "")); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2,
                 cocos2d::CCObject* t, cocos2d::SEL_MenuHandler b1, cocos2d::SEL_MenuHandler b2,
                 cocos2d::CCPoint*) override
    {
        lines.push_back(std::string("box ") + (title ? title : "") + "|" + (text ? text : "") + "|" +
                        (button1 ? button1 : "") + "|" + (button2 ? button2 : ""));
        target = t;
        on1 = b1;
        on2 = b2;
    }
};

// Hands `payloadHex` as reply `id` to the shop manager.
inline void Deliver(unsigned short id, const std::string& payloadHex)
{
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    zrtest::FillReplyBuffer(*response->getResponseData(),
                            zrtest::ToHex(zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex))));
    ZR_ShopManager::getInstance()->onServerMsgRecv(nullptr, response);
    response->release();
}

// Empties the reward queue: "<type>:<id>x<number>" per entry, oldest first.
inline Lines PopAll()
{
    Lines out;
    while (RewardTempleteValue* r = ZR_ShopManager::getInstance()->showRewardFromArray())
        out.push_back(std::to_string(r->getType()) + ":" + std::to_string(r->getValueID()) + "x" +
                      std::to_string(r->getNumber()));
    return out;
}

// The offers: "<id> <cost1> <cost10> <old> <end>" each.
inline Lines Offers()
{
    Lines out;
    cocos2d::CCArray* offers = ZR_ShopManager::getInstance()->getShopBoxTemplete();
    for (unsigned int i = 0; offers && i < offers->count(); ++i)
    {
        ZR_ShopBoxTemplete* o = static_cast<ZR_ShopBoxTemplete*>(offers->objectAtIndex(i));
        out.push_back(std::to_string(o->getID()) + " " + std::to_string(o->getCost1()) + " " +
                      std::to_string(o->getCost10()) + " " + std::to_string(o->getOldValue()) + " " +
                      std::to_string(o->getEndTime()));
    }
    return out;
}

// The bought count of a row found by id, -100 when there is none.
inline int Bought(unsigned short goodsID)
{
    ZR_ShopGoodsItem* item = ZR_ShopManager::getInstance()->getShopGoodsItemByID(goodsID);
    return item ? item->getRealBuyNum() : -100;
}

}  // namespace shoptest

#endif
