// The guild's secret shop: its manager's replies (the bought counts read
// from the shops' shared reply), and the shop window from its shipped layout
// over the shipped goods of shop 9001 (9101 to 9108; 9101, 9103 and 9107
// without a limit, 9102 and 9106 limited to one, 9104 to three).

#include <gtest/gtest.h>

#include "GuildScreensTestSupport.h"
#include "GuildTechTestSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"

#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_LayerUnionSecretShop.h"
#include "Game/Guild/ZR_UnionShopData.h"

namespace test_guild_tech_shop {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;
using techtest::Bought;
using techtest::boughtCounts;
using techtest::shopInfo;

namespace {

struct ShopLabels : ZR_LayerUnionSecretShop
{
    static std::string name(ZR_LayerUnionSecretShop* s, int i) { return text((s->*(&ShopLabels::m_pName))[i]); }
    static std::string cost(ZR_LayerUnionSecretShop* s, int i) { return text((s->*(&ShopLabels::m_pCost))[i]); }
    static ccColor3B costColor(ZR_LayerUnionSecretShop* s, int i)
    {
        return (s->*(&ShopLabels::m_pCost))[i]->getColor();
    }
    static bool enabled(ZR_LayerUnionSecretShop* s, int i) { return (s->*(&ShopLabels::m_pBtn))[i]->isEnabled(); }
    static std::string freshTime(ZR_LayerUnionSecretShop* s) { return text(s->*(&ShopLabels::m_pFreshTime)); }
    static std::string freshCount(ZR_LayerUnionSecretShop* s) { return text(s->*(&ShopLabels::m_pFreshCount)); }
};

class SecretShopTest : public GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        ZR_RoleData::getInstance()->setClan(1);
        ZR_ShopManager::getInstance();
        ZR_UnionShopData::getInstance();
    }
    void TearDown() override
    {
        GuildScreensTest::TearDown();
        ZR_UnionShopData::destoryInstance();
    }
    ZR_UnionShopData* shop() { return ZR_UnionShopData::getInstance(); }
    // A reply as the dispatcher hands it: the manager first, then the window.
    void reply(ZR_LayerUnionSecretShop* s, unsigned short id, const std::string& payload)
    {
        hubtest::deliver(shop(), id, payload);
        if (s)
            hubtest::deliver(s, id, payload);
    }
    std::string sellIds()
    {
        std::string out;
        for (int id : shop()->GetUnionShopSellIDList())
            out += (out.empty() ? "" : " ") + std::to_string(id);
        return out;
    }
    std::string bought()
    {
        std::string out;
        for (const ZR_UnionShopItem& item : shop()->getShopItemVector())
            out += (out.empty() ? "" : " ") + std::to_string(item.getSellID()) + "x" + std::to_string(item.getBuyNum());
        return out;
    }
    ZR_LayerUnionSecretShop* window() { return show(ZR_LayerUnionSecretShop::create()); }
    size_t count(unsigned short id) { return hubtest::framesOf(server, id).size(); }
};

}  // namespace

// The goods, the refresh time and the bought counts after each reply; a
// short reply keeps what it read whole, a failed refresh keeps everything.
TEST_F(SecretShopTest, RepliesSetTheGoodsTheTimeAndTheBoughtCounts)
{
    struct Case
    {
        const char* what;
        unsigned short id;
        std::string payload;
        const char* ids;
        unsigned int next;
        const char* counts;
        const char* lite;
    } cases[] = {
        {"info", 10707, shopInfo(900, {9101, 9102, 9103}), "9101 9102 9103", 900, "9101x1", ""},
        {"info without goods", 10707, shopInfo(900, {}), "", 900, "9101x1", ""},
        {"info cut in the list", 10707, shopInfo(900, {9101, 9102, 9103}).substr(0, 24), "9101 9102", 900, "9101x1", ""},
        {"refresh", 10715, "01 00000384 0002 238E 238F", "9102 9103", 900, "9101x1", ""},
        {"refresh without goods", 10715, "01 00000384 0000", "9105 9106", 900, "9101x1", ""},
        {"refresh refused", 10715, "02", "9105 9106", 500, "9101x1", "刷新令和元宝不足"},
        {"refresh failed", 10715, "03", "9105 9106", 500, "9101x1", "未知原因"},
        {"refresh, other result", 10715, "04 00000384 0001 238E", "9105 9106", 500, "9101x1", ""},
        {"automatic refresh", 10716, "00000384 0001 2394", "9108", 900, "9101x1", ""},
        {"automatic refresh without goods", 10716, "00000384 0000", "9105 9106", 900, "9101x1", ""},
        {"bought counts of mixed shops", 10702, boughtCounts({{9001, 501, 1}, {1, 501, 3}, {9001, 502, 2}}),
         "9105 9106", 500, "501x1 502x2", ""},
        {"bought counts cut short", 10702, boughtCounts({{9001, 501, 1}, {9001, 502, 2}}).substr(0, 20), "9105 9106",
         500, "501x1", ""},
        {"bought", 10709, "01", "9105 9106", 500, "9101x1", "购买成功"},
        {"no mility", 10709, "02", "9105 9106", 500, "9101x1", "主公，您的战功不足"},
        {"at the limit", 10709, "03", "9105 9106", 500, "9101x1", "主公，购买次数限制"},
        {"unknown", 10709, "04", "9105 9106", 500, "9101x1", "未知错误"},
        {"other result", 10709, "05", "9105 9106", 500, "9101x1", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        dialogs = hubtest::Dialogs();
        reply(nullptr, 10707, shopInfo(500, {9105, 9106}));
        reply(nullptr, 10702, boughtCounts({{9001, 9101, 1}}));
        reply(nullptr, c.id, c.payload);
        EXPECT_EQ(c.ids, sellIds());
        EXPECT_EQ(c.next, shop()->getNextRefreshTime());
        EXPECT_EQ(c.counts, bought());
        EXPECT_EQ(c.lite, dialogs.lites.empty() ? "" : dialogs.lites.back());
    }
    EXPECT_EQ(1, shop()->getUnionShopItemBuyNum(9101));
    EXPECT_EQ(0, shop()->getUnionShopItemBuyNum(9102));
    shop()->setUnionShopItemBuyNum(9101, 65537);
    shop()->setUnionShopItemBuyNum(9102, 4);
    EXPECT_EQ("9101x1", bought());
    EXPECT_EQ(9001, ZR_UnionShopData::getInstance()->getShopID());
}

// A buy button is enabled while the limit is above the bought count, always
// for goods without a limit (below 0), and for every goods right after an
// automatic refresh.
TEST_F(SecretShopTest, TheBuyButtonFollowsTheLimit)
{
    struct Case
    {
        int limit, bought;
        bool autoRefreshed, enabled;
    } cases[] = {
        {-1, 0, false, true}, {-1, 7, false, true}, {1, 0, false, true},  {1, 1, false, false},
        {3, 2, false, true},  {3, 4, false, false}, {1, 1, true, true},   {0, 0, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.enabled, ZR_LayerUnionSecretShop::canBuy(c.limit, c.bought, c.autoRefreshed))
            << c.limit << " " << c.bought << " " << c.autoRefreshed;
}

// Slot N shows the N-th goods: its item's name, its price coloured by what
// the role can pay and its button by the limit; goods beyond six are not
// shown, and slots beyond the list keep their content and do nothing.
TEST_F(SecretShopTest, SlotsShowTheFirstSixGoods)
{
    ZR_RoleData::getInstance()->setGold(30);
    ZR_RoleData::getInstance()->setCoin(100);
    struct Case
    {
        std::vector<unsigned short> ids;
        const char* names;
        const char* costs;
        const char* enabled;
        const char* yellow;
        unsigned short lastSlotSells;
    } cases[] = {
        {{9101, 9102, 9103, 9104, 9105, 9106, 9107, 9108}, "回春丹 体力丹 经验丹 三星将魂 将星石 兵法残卷",
         "3000 30 40 60 120 5000", "YNYYYN", "NYNNNN", 9106},
        {{9107, 9108, 9101, 9103}, "青铜宝箱 刷新令 回春丹 经验丹 <none> <none>", "8000 20 3000 40 <none> <none>",
         "YYYY", "NYNN", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.names);
        reply(nullptr, 10707, shopInfo(500, c.ids));
        reply(nullptr, 10702, boughtCounts({{9001, 9102, 1}, {9001, 9106, 1}, {9001, 9104, 2}}));
        ZR_LayerUnionSecretShop* s = window();
        ASSERT_NE(nullptr, s);
        std::string names, costs, enabled, yellow;
        for (int i = 0; i < 6; ++i)
        {
            names += (i ? " " : "") + ShopLabels::name(s, i);
            costs += (i ? " " : "") + ShopLabels::cost(s, i);
            if ((size_t)i < c.ids.size())
            {
                enabled += ShopLabels::enabled(s, i) ? "Y" : "N";
                const ccColor3B color = ShopLabels::costColor(s, i);
                yellow += color.r == 255 && color.g == 255 && color.b == 0 ? "Y" : "N";
            }
        }
        // Layout texts of untouched slots read as their defaults.
        for (size_t i = c.ids.size(); i < 6; ++i)
        {
            const std::string slotName = ShopLabels::name(s, (int)i), slotCost = ShopLabels::cost(s, (int)i);
            EXPECT_EQ("", slotName);
            EXPECT_EQ("0", slotCost);
        }
        if (c.ids.size() >= 6)
        {
            EXPECT_EQ(c.names, names);
            EXPECT_EQ(c.costs, costs);
        }
        EXPECT_EQ(c.enabled, enabled);
        EXPECT_EQ(c.yellow, yellow);
        const size_t before = count(10708);
        s->onNodeBuyClick(6);
        if (c.lastSlotSells)
        {
            ASSERT_TRUE(hubtest::waitForFramesOf(server, 10708, before + 1));
            EXPECT_EQ(hex(HexOf(c.lastSlotSells, 2) + "00000001"), payloadOf(hubtest::framesOf(server, 10708).back()));
            ASSERT_FALSE(dialogs.blockers.empty());
            EXPECT_EQ(30.0f, dialogs.blockers.back());
        }
        else
        {
            s->onNodeBuyClick(5);
            zrtest::PumpFrames(2, 1.0f / 60.0f);
            EXPECT_EQ(before, count(10708));
        }
        s->removeFromParent();
    }
}

// The countdown on the server clock: hours, minutes and seconds to the next
// automatic refresh; "00:00:00" at it and after it.
TEST_F(SecretShopTest, TheCountdownReadsTheTimeToTheNextRefresh)
{
    struct Case
    {
        int offset;
        const char* text;
    } cases[] = {{3725, "01:02:05"}, {59, "00:00:59"}, {0, "00:00:00"}, {-1, "00:00:00"}, {-4000, "00:00:00"}};
    hubtest::setServerTime(1800000000);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        reply(nullptr, 10707, shopInfo((unsigned int)(1800000000 + c.offset), {9101}));
        ZR_LayerUnionSecretShop* s = window();
        EXPECT_EQ(c.text, ShopLabels::freshTime(s));
        EXPECT_EQ(c.text, ZR_LayerUnionSecretShop::countdownText(c.offset));
        s->removeFromParent();
    }
}

// A refresh needs a refresh token or 10 gold (bonus gold counted); it then
// blocks the touches for a bounded time and asks.
TEST_F(SecretShopTest, TheRefreshNeedsATokenOrTenGold)
{
    struct Case
    {
        int gold, bonus;
        bool sends;
    } cases[] = {{6, 3, false}, {10, 0, true}, {4, 6, true}, {0, 0, false}};
    reply(nullptr, 10707, shopInfo(500, {9101}));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.gold) + "+" + std::to_string(c.bonus));
        dialogs = hubtest::Dialogs();
        ZR_RoleData::getInstance()->setGold(c.gold);
        ZR_RoleData::getInstance()->setGoldBoune(c.bonus);
        ZR_LayerUnionSecretShop* s = window();
        EXPECT_EQ("0", ShopLabels::freshCount(s));
        const size_t before = count(10714);
        s->onFreshTimeClick(nullptr, CCControlEventTouchUpInside);
        if (c.sends)
        {
            ASSERT_TRUE(hubtest::waitForFramesOf(server, 10714, before + 1));
            EXPECT_EQ(std::vector<float>{30.0f}, dialogs.blockers);
            EXPECT_TRUE(dialogs.lites.empty());
        }
        else
        {
            zrtest::PumpFrames(2, 1.0f / 60.0f);
            EXPECT_EQ(before, count(10714));
            EXPECT_EQ(std::vector<std::string>{"元宝和刷新令都不足"}, dialogs.lites);
            EXPECT_TRUE(dialogs.blockers.empty());
        }
        s->removeFromParent();
    }
}

// Each reply ends the wait; a buy that took place and a refresh that took
// place ask for the bought counts again, and only a refresh that took place
// forgets the counts held; an automatic refresh enables every shown goods
// for one redraw.
TEST_F(SecretShopTest, RepliesEndTheWaitAndRefreshTheCounts)
{
    struct Case
    {
        const char* what;
        unsigned short id;
        std::string payload;
        bool asksCounts;
        const char* counts;
        const char* enabled;
    } cases[] = {
        {"bought", 10709, "01", true, "9102x1", "YN"},
        {"buy refused", 10709, "03", false, "9102x1", "YN"},
        {"refreshed", 10715, "01 000001F4 0002 238D 238E", true, "", "YY"},
        {"refresh refused", 10715, "02", false, "9102x1", "YN"},
        {"automatic refresh", 10716, "000001F4 0000", false, "", "YY"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        reply(nullptr, 10707, shopInfo(500, {9101, 9102}));
        reply(nullptr, 10702, boughtCounts({{9001, 9102, 1}}));
        ZR_LayerUnionSecretShop* s = window();
        ASSERT_FALSE(ShopLabels::enabled(s, 1));
        dialogs = hubtest::Dialogs();
        const size_t before = count(10701);
        reply(s, c.id, c.payload);
        EXPECT_GE(c.id == 10716 ? 1 : dialogs.removals, 1);
        EXPECT_EQ(c.counts, bought());
        std::string enabled;
        for (int i = 0; i < 2; ++i)
            enabled += ShopLabels::enabled(s, i) ? "Y" : "N";
        EXPECT_EQ(c.enabled, enabled);
        if (c.asksCounts)
            EXPECT_TRUE(hubtest::waitForFramesOf(server, 10701, before + 1));
        else
        {
            zrtest::PumpFrames(2, 1.0f / 60.0f);
            EXPECT_EQ(before, count(10701));
        }
        // The next redraw goes by the counts again.
        if (c.id == 10716)
        {
            reply(s, 10702, boughtCounts({{9001, 9102, 1}}));
            EXPECT_FALSE(ShopLabels::enabled(s, 1));
        }
        s->removeFromParent();
    }
}

// From the hub as a player goes: the shop opens on its reply, goods without a
// limit are bought twice with the server's answers, and a refresh brings new
// goods, all through the loopback server.
TEST_F(SecretShopTest, FromTheHubGoodsWithoutALimitAreBoughtAndTheShopRefreshed)
{
    auto frame = [](unsigned short id, const std::string& payload) {
        return zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payload));
    };
    hubtest::setServerTime(1800000000);
    server.answer(10706, frame(10707, shopInfo(1800003600, {9101, 9102, 9103})));
    server.answer(10708, frame(10709, "01"));
    server.answer(10701, frame(10702, boughtCounts({{101, 3002, 2}, {9001, 9101, 2}})));
    server.answer(10714, frame(10715, "01 6B49F020 0002 2394 2393"));
    ZR_RoleData::getInstance()->setGold(100);
    toGuild(13218, "00 " + infoBlock(2, 1200, {{10001, 1}}));
    ZR_LayerGuildMain* hub = show(ZR_LayerGuildMain::create());
    ASSERT_NE(nullptr, hub);
    hub->onSecretShopClicked(nullptr, CCControlEventTouchUpInside);
    ASSERT_TRUE(hubtest::pumpUntil([&] { return !hubtest::childrenOf<ZR_LayerUnionSecretShop>(scene).empty(); }));
    ZR_LayerUnionSecretShop* s = hubtest::childrenOf<ZR_LayerUnionSecretShop>(scene)[0];
    EXPECT_EQ("回春丹", ShopLabels::name(s, 0));
    EXPECT_EQ("01:00:00", ShopLabels::freshTime(s));
    for (int purchase = 1; purchase <= 2; ++purchase)
    {
        SCOPED_TRACE(purchase);
        const size_t asked = count(10701);
        s->onNodeBuyClick(1);
        ASSERT_TRUE(hubtest::pumpUntil([&] { return count(10701) > asked; }));
        ASSERT_TRUE(hubtest::pumpUntil([&] { return shop()->getUnionShopItemBuyNum(9101) == 2; }));
        zrtest::PumpFrames(2, 1.0f / 60.0f);
        EXPECT_TRUE(ShopLabels::enabled(s, 0));
        EXPECT_EQ("购买成功", dialogs.lites.back());
    }
    s->onFreshTimeClick(nullptr, CCControlEventTouchUpInside);
    ASSERT_TRUE(hubtest::pumpUntil([&] { return sellIds() == "9108 9107"; }));
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    EXPECT_EQ("刷新令", ShopLabels::name(s, 0));
    EXPECT_EQ("青铜宝箱", ShopLabels::name(s, 1));
    s->onCloseClick(nullptr);
    EXPECT_EQ(scene, hub->getParent());
}

}  // namespace test_guild_tech_shop
