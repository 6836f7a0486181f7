// Gold purchases: the prompts before a purchase, the purchase result, free
// encounters, the store receipt and channel payment results (with the store's
// transactions), and the hub navigation they lead to.

#include "RoleTestSupport.h"

#include "DataFixtures.h"
#include "ShippedResources.h"

#include "iap/MyStoreObserver.h"
#include "iap/PayMentViewCocos2d.h"
#include "iap/PaymentViewController.h"

#include "AlertView.h"
#include "PaymentQueue.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCFileUtils.h"

#include "Game/Item/ItemManager.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"

namespace test_role_purchases {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using roletest::Deliver;

namespace {

// TearDown removes the files in this list, so a table added to SetUp has to be added here too or
// it stays on disk for later tests.
const char* const kTables[] = {"xml/role_vip_config.xb", "xml/role_buyenergy.xb", "xml/role_unlock_money.xb",
                               "xml/shop/pay.xb"};

// VIP 0 to 20: one purchase of each kind a day below VIP 20, two from it.
std::string vipTable()
{
    // Levels 0 to 20 give 21 rows, the count SetUp checks. The robbing limit is one above the
    // others, so it is 2 below VIP 20 and 3 from it, and lvuppay grows by 100 a level, for example
    // 300 at level 3.
    std::string body = "<vipconfig energyrecovery=\"60\">\n";
    for (int v = 0; v <= 20; ++v) {
        const int n = v < 20 ? 1 : 2;
        body += "<vip level=\"" + std::to_string(v) + "\" energybuymax=\"" + std::to_string(n) +
                "\" dicoverybuymax=\"" + std::to_string(n) + "\" pvpbuymax=\"" + std::to_string(n) +
                "\" plunderbuymax=\"" + std::to_string(n + 1) + "\" coinbuymax=\"" + std::to_string(n) +
                "\" lvuppay=\"" + std::to_string(v * 100) + "\"/>\n";
    }
    return body + "</vipconfig>";
}

// Gives each test small tables of its own, a fresh role and a recorder in place of real message
// boxes. The prices and limits expected in the tests come from the tables written here, so
// changing a number in SetUp changes what the tests must expect.
class RolePurchases : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops the search paths an earlier test may have set, so that another copy of a table is
        // not found in place of the ones written below.
        CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>());
        WriteScrambledDataFile("xml/role_vip_config.xb", vipTable());
        WriteScrambledDataFile("xml/role_buyenergy.xb", R"(<rolebuy>
  <rolebuyenergy><energybuy times="0" gold="50"/><energybuy times="1" gold="80"/></rolebuyenergy>
  <rolebuydiscover><discoverbug times="0" gold="20"/></rolebuydiscover>
  <rolebuyPVPtime><PVP times="0" gold="30"/></rolebuyPVPtime>
  <rolebuyplunder><plunderBuy times="0" gold="40"/><plunderBuy times="1" gold="40"/></rolebuyplunder>
  <rolebuycoin><coinbug times="0" gold="10"/></rolebuycoin>
</rolebuy>)");
        WriteScrambledDataFile("xml/role_unlock_money.xb", R"(<unlock><pos value="1" needmoney="50"/></unlock>)");
        WriteScrambledDataFile("xml/shop/pay.xb", R"(<pays><firstPay desc="首充送五星武将"/><pay id="3" gold="300"/></pays>)");
        // Purged after the files are written, so that no lookup remembered from an earlier test
        // hides them from the role data created next.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_Message::setSink(&dialogs);
        // An instance left by an earlier test could still hold other tables and values, so it is
        // destroyed and created again once the new files are in place.
        ZR_RoleData::destroyInstance();
        role = ZR_RoleData::getInstance();
        // Stops the test early if the written VIP table was not the one loaded; the limits tested
        // later would mean nothing without it.
        ASSERT_EQ(21u, role->getVipConfigArray()->count());
    }
    void TearDown() override
    {
        // The sink points at a member of this fixture, so it has to be unset before the fixture is
        // destroyed.
        ZR_Message::setSink(nullptr);
        ZR_RoleData::destroyInstance();
        ZR_TaskManager::destroyInstance();
        SocketClient::destroyInstance();
        for (const char* name : kTables) RemoveDataFile(name);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    // Gold 30 and bonus gold 20 on hand.
    void fifty()
    {
        // The total of 50 is exactly the price of the first free encounter in the unlock table and
        // is enough for a robbing purchase at 40.
        role->setGold(30);
        role->setGoldBoune(20);
    }

    ZR_RoleData* role = nullptr;
    roletest::Dialogs dialogs;
};

TEST_F(RolePurchases, EnergyPromptByEnergyAndTodaysPurchases)
{
    LoopbackGameServer server;
    ASSERT_TRUE(roletest::Connect(server));
    // Remembers how many frames the server already has, so that the check at the end looks only at
    // what the prompts themselves sent.
    const size_t before = server.frames().size();
    role->setEnergyMax(100);

    role->setEnergy(100);
    role->buyEenergy();
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("购买体力", dialogs.boxes[0].title);
    EXPECT_EQ("体力已满无需购买", dialogs.boxes[0].text);
    EXPECT_EQ("确定", dialogs.boxes[0].button1);
    EXPECT_EQ("", dialogs.boxes[0].button2);

    dialogs.clear();
    role->setEnergy(10);
    role->buyEenergy();
    ASSERT_EQ(1u, dialogs.boxes.size());
    // The numbers come from the tables: 50 gold is the energybuy row with times 0, and 60 points
    // is the energyrecovery attribute of the VIP table.
    EXPECT_EQ("主公，是否需要花费50元宝回复60点体力？", dialogs.boxes[0].text);
    EXPECT_EQ("确定", dialogs.boxes[0].button1);
    EXPECT_EQ("取消", dialogs.boxes[0].button2);
    EXPECT_EQ(role, dialogs.boxes[0].target);
    EXPECT_EQ(menu_selector(ZR_RoleData::goBuyEnergy), dialogs.boxes[0].on1);
    // Declining is not just a close: the second button runs goSecondTip, which offers another
    // activity that still has tries left.
    EXPECT_EQ(menu_selector(ZR_RoleData::goSecondTip), dialogs.boxes[0].on2);

    // Today's purchases used up: the top VIP level is told so, the others are offered a recharge.
    role->setEnergyBuyTimes(2);
    // Two purchases reach the limit of 2 at VIP 20 and are past the limit of 1 at VIP 19, so the
    // same count serves both halves and only the VIP level decides between the short notice and
    // the recharge box.
    role->setVipLevel(20);
    dialogs.clear();
    role->buyEenergy();
    EXPECT_EQ(std::vector<std::string>{"今日的购买体力次数已经达到上限"}, dialogs.lites);
    EXPECT_TRUE(dialogs.boxes.empty());
    role->setVipLevel(19);
    dialogs.clear();
    role->buyEenergy();
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("挑战失败", dialogs.boxes[0].title);
    EXPECT_EQ("充值", dialogs.boxes[0].button1);
    EXPECT_EQ(menu_selector(ZR_RoleData::goCharge), dialogs.boxes[0].on1);
    EXPECT_EQ(nullptr, dialogs.boxes[0].on2);

    // A prompt only asks. No request may leave until the player confirms, which the next test
    // covers.
    EXPECT_TRUE(roletest::RequestIds(server, before).empty());
}

TEST_F(RolePurchases, ConfirmationsCheckGoldThenTodaysLimit)
{
    LoopbackGameServer server;
    ASSERT_TRUE(roletest::Connect(server));
    // One row for each kind of purchase. confirm runs the handler behind the confirm button, and
    // bought sets today's count. kind is the number sent to the server, price is the first row of
    // that kind's price table, and declined is the second button's handler on the recharge offer.
    // Only goBuyCoin returns a result of its own; the other rows return true so that one loop can
    // serve them all.
    struct Kind {
        const char* what;
        std::function<bool()> confirm;
        std::function<void(unsigned short)> bought;
        int kind, price;
        const char* shortTitle;
        SEL_MenuHandler declined;
        const char* limitTitle;
    } kinds[] = {
        {"energy", [&] { role->goBuyEnergy(); return true; }, [&](unsigned short n) { role->setEnergyBuyTimes(n); },
         1, 50, "购买体力", nullptr, "购买体力"},
        {"discovery", [&] { role->goBuyDiscoveryTimes(); return true; },
         [&](unsigned short n) { role->setDiscoveryBuyTimes(n); }, 2, 20, "购买探索次数", nullptr, "购买次数使用完毕"},
        {"arena", [&] { role->goBuyPvpTimes(); return true; }, [&](unsigned short n) { role->setPvpBuyTimes(n); }, 3,
         30, "购买争霸次数", nullptr, "购买次数达到上限"},
        {"robbing", [&] { role->goBuyPlunderTimes(); return true; },
         [&](unsigned short n) { role->setPlunderBuyTimes(n); }, 4, 40, "购买夺宝次数",
         menu_selector(ZR_RoleData::goSecondTip), "购买次数使用完毕"},
        {"silver", [&] { return role->goBuyCoin(); }, [&](unsigned short n) { role->setCoinBuyTimes(n); }, 5, 10,
         "购买失败", nullptr, "招财次数达到上限"},
    };
    for (const Kind& k : kinds) {
        // Gold short by one: the recharge offer.
        role->setGold(k.price - 21);
        // Gold and bonus gold are added before the compare. For energy that is 29 + 20 = 49
        // against 50; for silver the gold is set to 10 - 21 = -11, which with the bonus makes 9
        // against 10.
        role->setGoldBoune(20);
        // With no purchase made today the limit cannot be the cause, so the box that follows must
        // come from the gold check.
        k.bought(0);
        dialogs.clear();
        size_t before = server.frames().size();
        k.confirm();
        ASSERT_EQ(1u, dialogs.boxes.size()) << k.what;
        EXPECT_EQ(k.shortTitle, dialogs.boxes[0].title) << k.what;
        EXPECT_EQ("您的元宝不足，是否要立即进行充值？", dialogs.boxes[0].text) << k.what;
        EXPECT_EQ(menu_selector(ZR_RoleData::goCharge), dialogs.boxes[0].on1) << k.what;
        EXPECT_EQ(k.declined, dialogs.boxes[0].on2) << k.what;
        // The gold check has to stop the purchase on the client: the offer is shown and nothing is
        // sent.
        EXPECT_TRUE(roletest::RequestIds(server, before).empty()) << k.what;

        // Gold plus bonus gold covers the price exactly: the wait box and the purchase.
        role->setGold(k.price - 20);
        // Only the gold has changed since the last step. Today's count is still 0, so both checks
        // pass.
        dialogs.clear();
        before = server.frames().size();
        EXPECT_TRUE(k.confirm()) << k.what;
        EXPECT_TRUE(dialogs.boxes.empty()) << k.what;
        EXPECT_EQ(std::vector<float>{600.0f}, dialogs.waits) << k.what;
        EXPECT_EQ(std::vector<unsigned short>{10105}, roletest::RequestIds(server, before)) << k.what;
        // The first frame after the mark is the purchase request, and its last byte tells the
        // server which kind is bought. The index is valid only because the check above found that
        // request.
        EXPECT_EQ((unsigned char)k.kind, server.frames()[before].back()) << k.what;

        // Today's purchases used up (the robbing limit is the VIP row's, two here).
        k.bought(k.kind == 4 ? 2 : 1);
        // The gold still covers the price, so the box must come from the limit. For energy this
        // matters, as its shortage box and its limit box have the same title.
        dialogs.clear();
        before = server.frames().size();
        k.confirm();
        ASSERT_EQ(1u, dialogs.boxes.size()) << k.what;
        EXPECT_EQ(k.limitTitle, dialogs.boxes[0].title) << k.what;
        EXPECT_EQ("充值", dialogs.boxes[0].button1) << k.what;
        EXPECT_EQ(nullptr, dialogs.boxes[0].on2) << k.what;
        EXPECT_TRUE(roletest::RequestIds(server, before).empty()) << k.what;
    }
    fifty();
    // One purchase is below the robbing limit of 2, and the 50 gold covers the 40 asked for the
    // second one, so the request goes out and the wait box opens.
    role->setPlunderBuyTimes(1);
    dialogs.clear();
    role->goBuyPlunderTimes();
    EXPECT_EQ(std::vector<float>{600.0f}, dialogs.waits) << "one robbing purchase left of two";
    // One purchase is already the whole silver limit, so goBuyCoin reports false even though 50
    // gold would cover the price of 10.
    role->setCoinBuyTimes(1);
    EXPECT_FALSE(role->goBuyCoin());
}

TEST_F(RolePurchases, DeclinedPurchasePointsAtTriesLeft)
{
    // Energy is offered at level 1, exploring from level 5, the arena from 10 and robbing from 20;
    // the rows at 4, 9 and 19 check the level just below each step. No row leaves more than one
    // activity both open and with tries left, so the expected box does not depend on the order in
    // which they are looked at. A null title means that no box is expected.
    struct Case {
        int energy, level, discovery, pvp, plunder;
        const char* title;
        SEL_MenuHandler go;
    } cases[] = {
        {1, 1, 0, 0, 0, "战役挑战", menu_selector(ZR_RoleData::goFight)},
        {0, 4, 3, 3, 3, nullptr, nullptr},
        {0, 5, 3, 3, 3, "派遣探索", menu_selector(ZR_RoleData::goDiscovery)},
        {0, 9, 0, 3, 3, nullptr, nullptr},
        {0, 10, 0, 3, 3, "排名挑战", menu_selector(ZR_RoleData::goPvp)},
        {0, 19, 0, 0, 3, nullptr, nullptr},
        {0, 20, 0, 0, 0, nullptr, nullptr},
        {0, 20, 0, 0, 1, "宝物争夺", menu_selector(ZR_RoleData::goPlunder)},
    };
    for (const Case& c : cases) {
        role->setEnergy((unsigned short)c.energy);
        role->setLevel((unsigned short)c.level);
        role->setDiscoveryTimes((unsigned char)c.discovery);
        role->setPVPTimes((unsigned char)c.pvp);
        role->setPlunderTimes((unsigned char)c.plunder);
        dialogs.clear();
        role->goSecondTip();
        if (!c.title) {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.level;
            // Rows without a box end here, because the checks below read boxes[0].
            continue;
        }
        ASSERT_EQ(1u, dialogs.boxes.size()) << c.level;
        EXPECT_EQ(c.title, dialogs.boxes[0].title);
        EXPECT_EQ("确定", dialogs.boxes[0].button1);
        EXPECT_EQ("取消", dialogs.boxes[0].button2);
        EXPECT_EQ(c.go, dialogs.boxes[0].on1) << c.title;
    }
}

TEST_F(RolePurchases, PurchaseResults)
{
    // A payload starts with the result and the kind. A success then carries two 16-bit numbers,
    // high byte first: the new value and today's purchase count. In the energy row 00 6E is 110
    // energy and 00 01 is one purchase. For discovery 01 05 is 261, but only the low byte 5 is
    // kept. The last five numbers of a row are the role's values after the message.
    struct Case {
        const char* what;
        unsigned char vip;
        const char* payload;
        int removals;
        std::vector<std::string> lites;
        const char* boxTitle;
        unsigned short energy, energyBought, coinBought;
        unsigned char discovery, plunder;
    } cases[] = {
        {"energy", 0, "01 01 00 6E 00 01", 1, {"主公，您的体力回复了。"}, nullptr, 110, 1, 0, 9, 9},
        {"discovery: the low byte", 0, "01 02 01 05 00 02", 1, {"购买成功。"}, nullptr, 9, 0, 0, 5, 9},
        {"robbing", 0, "01 04 00 07 00 03", 1, {"购买成功。"}, nullptr, 9, 0, 0, 9, 7},
        {"silver: only the count, the silver comes by 10109", 0, "01 05 00 63 00 04", 1, {"购买成功。"}, nullptr, 9,
         0, 4, 9, 9},
        {"success without its counts", 0, "01 01 00 6E", 1, {}, nullptr, 9, 0, 0, 9, 9},
        {"gold short", 0, "02 01", 1, {}, "购买失败", 9, 0, 0, 9, 9},
        {"limit at VIP 20", 20, "03 04", 1, {"今日的夺宝次数已经达到上限"}, nullptr, 9, 0, 0, 9, 9},
        {"limit below VIP 20", 19, "03 03", 1, {}, "购买次数达到上限", 9, 0, 0, 9, 9},
        {"limit of an unknown kind", 0, "03 09", 1, {}, nullptr, 9, 0, 0, 9, 9},
        {"unknown error", 0, "04 01", 1, {"未知错误."}, nullptr, 9, 0, 0, 9, 9},
        {"other result", 0, "07 01", 1, {}, nullptr, 9, 0, 0, 9, 9},
        {"without its kind: only the wait box goes", 0, "01", 1, {}, nullptr, 9, 0, 0, 9, 9},
    };
    for (const Case& c : cases) {
        role->setVipLevel(c.vip);
        // The starting values differ from those the payloads carry, so a field that should stay
        // untouched but is written shows up in the checks below.
        role->setEnergy(9);
        role->setEnergyBuyTimes(0);
        role->setCoinBuyTimes(0);
        role->setDiscoveryTimes(9);
        role->setPlunderTimes(9);
        role->setCoin(1);
        dialogs.clear();
        Deliver(10106, c.payload);
        // Every row expects exactly one removal, including replies cut short or with an unknown
        // result. Otherwise the wait box, opened for 600 seconds, would keep blocking the player.
        EXPECT_EQ(c.removals, dialogs.removals) << c.what;
        EXPECT_EQ(c.lites, dialogs.lites) << c.what;
        // The recharge box appears for missing gold and for a limit below VIP 20; at VIP 20 the
        // limit gives only a short line, since a higher level cannot be offered.
        if (c.boxTitle) {
            ASSERT_EQ(1u, dialogs.boxes.size()) << c.what;
            EXPECT_EQ(c.boxTitle, dialogs.boxes[0].title) << c.what;
            EXPECT_EQ(menu_selector(ZR_RoleData::goCharge), dialogs.boxes[0].on1) << c.what;
        } else {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.what;
        }
        EXPECT_EQ(c.energy, role->getEnergy()) << c.what;
        EXPECT_EQ(c.energyBought, role->getEnergyBuyTimes()) << c.what;
        EXPECT_EQ(c.coinBought, role->getCoinBuyTimes()) << c.what;
        EXPECT_EQ(c.discovery, role->getDiscoveryTimes()) << c.what;
        EXPECT_EQ(c.plunder, role->getPlunderTimes()) << c.what;
        // Silver stays at 1 in every row, even after a silver purchase whose payload carries 00
        // 63, because message 10106 must not change it.
        EXPECT_EQ(1, role->getCoin()) << c.what;
    }
}

TEST_F(RolePurchases, FreeEncounterNeedsItsPrice)
{
    LoopbackGameServer server;
    ASSERT_TRUE(roletest::Connect(server));
    size_t before = server.frames().size();
    fifty();
    // The price is 50, from the unlock row with value 1, and 30 + 20 covers it exactly, so equal
    // is enough.
    EXPECT_TRUE(role->cs_explore_free());
    EXPECT_EQ(std::vector<unsigned short>{10530}, roletest::RequestIds(server, before));

    // One bonus gold less makes 30 + 19 = 49, one short of the price, so the call returns false
    // and the recharge offer appears instead of a request.
    role->setGoldBoune(19);
    before = server.frames().size();
    EXPECT_FALSE(role->cs_explore_free());
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("  ", dialogs.boxes[0].title);
    EXPECT_EQ("您的元宝不足，是否要立即进行充值？", dialogs.boxes[0].text);
    EXPECT_TRUE(roletest::RequestIds(server, before).empty());

    // No row for the next activation: the price of -1 passes.
    role->setEnCounterFreeNum(5);
    // The table has a row for the first activation only. With no gold at all, 0 is still not below
    // the price of -1, so the request is sent and the decision is left to the server.
    role->setGold(0);
    role->setGoldBoune(0);
    before = server.frames().size();
    EXPECT_TRUE(role->cs_explore_free());
    EXPECT_EQ(std::vector<unsigned short>{10530}, roletest::RequestIds(server, before));

    dialogs.clear();
    // Results 02 and 03 each show a line of their own. Result 01 comes last and adds none, so the
    // list holds just the two lines in the order of delivery.
    Deliver(10531, "02");
    Deliver(10531, "03");
    Deliver(10531, "01");
    EXPECT_EQ((std::vector<std::string>{"元宝不足", "不能再激活了"}), dialogs.lites);
}

TEST_F(RolePurchases, ChannelPaymentResults)
{
    // After the result byte comes the recharge total in four bytes, high byte first, then the
    // first-recharge flag. 00 00 01 F4 is 500, and with flag 00 the plain success box appears;
    // flag 01 shows the firstPay text from pay.xb instead. Without the flag the total is still
    // stored, as 528 in the third row, but no box opens. A total cut short changes nothing, so the
    // 7 set before each row remains.
    struct Case {
        const char* payload;
        std::string title, text, lite;
        int goldPay;
    } cases[] = {
        {"01 00 00 01 F4 00", "", "充值成功!", "", 500},
        {"01 00 00 02 00 01", "首充大礼包", "首充送五星武将", "", 512},
        {"01 00 00 02 10", "", "", "", 528},
        {"01 00 00", "", "", "", 7},
        {"02", "", "", "订单无效", 7},
        {"03", "", "", "订单重复", 7},
        {"09", "", "", "", 7},
        {"", "", "", "", 7},
    };
    for (const Case& c : cases) {
        role->setGoldPay(7);
        dialogs.clear();
        Deliver(10196, c.payload);
        // The wait box is taken down for each payload here, even the empty one.
        EXPECT_EQ(1, dialogs.removals) << c.payload;
        EXPECT_EQ(c.goldPay, role->getGoldPay()) << c.payload;
        if (c.text.empty()) {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.payload;
        } else {
            ASSERT_EQ(1u, dialogs.boxes.size()) << c.payload;
            EXPECT_EQ(c.title, dialogs.boxes[0].title);
            EXPECT_EQ(c.text, dialogs.boxes[0].text);
            EXPECT_EQ("确定", dialogs.boxes[0].button1);
        }
        // A row without a line must compare with an empty list; a list built from the empty text
        // would hold one element and never match.
        EXPECT_EQ(c.lite.empty() ? std::vector<std::string>() : std::vector<std::string>{c.lite}, dialogs.lites)
            << c.payload;
    }
}

// Adds the store side to the purchase fixture: a product to buy and an empty list of waiting
// transactions. The payment bridge and its observer are shared between tests, so leftovers are
// cleared both before and after each test.
class RoleStoreReceipts : public RolePurchases {
protected:
    void SetUp() override
    {
        RolePurchases::SetUp();
        bridge();  // registers the observer
        // Loops over a copy, because removeCoord takes the transaction out of the very list that
        // waiting() returns.
        for (const PaymentTransactionPtr& t : std::vector<PaymentTransactionPtr>(observer()->waiting()))
            bridge()->removeCoord(t->receipt.c_str());
        PaymentQueue::defaultQueue()->reset();
        AlertViews::shared()->reset();
        // The identifier matches both the id of the pay row written by the base SetUp and the
        // product that purchase() asks for.
        StoreProduct p;
        p.identifier = "3";
        PaymentQueue::defaultQueue()->addProduct(p);
    }
    void TearDown() override
    {
        // Runs before the base TearDown, as the observer outlives the fixture and an open
        // transaction would break the count of one that purchase() expects in the next test.
        for (const PaymentTransactionPtr& t : std::vector<PaymentTransactionPtr>(observer()->waiting()))
            bridge()->removeCoord(t->receipt.c_str());
        AlertViews::shared()->reset();
        RolePurchases::TearDown();
    }
    static PayMentViewCocos2d* bridge() { return PayMentViewCocos2d::sharedPayMentView(); }
    static MyStoreObserver* observer() { return bridge()->getObserver(); }
    // A purchased transaction waiting for the game server; its receipt as a counted string in hex.
    std::string purchase()
    {
        // The purchase completes inside this call: the transaction is expected in the waiting list
        // on the very next line. The list must be empty beforehand for the count to be one.
        bridge()->getViewController()->setPayment("3");
        EXPECT_EQ(1u, observer()->waiting().size());
        const std::string& receipt = observer()->waiting().back()->receipt;
        // The length goes first in two bytes, high byte first, so a receipt of 300 bytes would
        // start with 01 2C. The receipt's own bytes follow unchanged.
        Bytes counted{(unsigned char)(receipt.size() >> 8), (unsigned char)receipt.size()};
        counted.insert(counted.end(), receipt.begin(), receipt.end());
        return ToHex(counted);
    }
};

TEST_F(RoleStoreReceipts, ResultsOneToFourFinishTheTransaction)
{
    LoopbackGameServer server;
    ASSERT_TRUE(roletest::Connect(server));
    // The message is the result, the counted receipt and the tail, which holds the four-byte
    // recharge total and the first-recharge flag; 00 00 01 2C is 300. Results 01 to 04 finish the
    // transaction even when the tail is cut or the receipt is refused. Result 05 leaves it open,
    // so that it can be verified again after a restart.
    struct Case {
        const char* what;
        std::string result, tail;
        bool finished;
        std::string title, text;
        int goldPay;
    } cases[] = {
        {"accepted", "01", "00 00 01 2C 00", true, "", "购买成功!", 300},
        {"accepted, first recharge", "01", "00 00 01 2C 01", true, "首充大礼包", "首充送五星武将", 300},
        {"accepted without the flag: no box", "01", "00 00 01 2C", true, "", "", 300},
        {"accepted, cut inside the recharge total", "01", "00 00", true, "", "", 7},
        {"forged", "02", "", true, "", "充值收据非法.", 7},
        {"repeated", "03", "", true, "", "重复的充值收据", 7},
        {"forged, another code", "04", "", true, "", "充值收据非法.", 7},
        {"not verified: the transaction stays open", "05", "", false, "", "充值验证失败,请重启客户端尝试验证", 7},
    };
    for (const Case& c : cases) {
        role->setGoldPay(7);
        const std::string receipt = purchase();
        // Counted after the purchase, so the difference checked below is the work of the server's
        // reply alone.
        const size_t finished = PaymentQueue::defaultQueue()->finishedIds().size();
        // Drops whatever the purchase itself put on the screen, so that only the reply's boxes and
        // removals are counted.
        dialogs.clear();
        Deliver(10191, c.result + receipt + c.tail);
        EXPECT_EQ(1, dialogs.removals) << c.what;
        EXPECT_EQ(c.finished ? finished + 1 : finished, PaymentQueue::defaultQueue()->finishedIds().size()) << c.what;
        // Matches the count of finished ids from the other side: a finished transaction leaves the
        // waiting list, an open one stays as its only entry.
        EXPECT_EQ(c.finished ? 0u : 1u, observer()->waiting().size()) << c.what;
        EXPECT_EQ(c.goldPay, role->getGoldPay()) << c.what;
        if (c.text.empty()) {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.what;
        } else {
            ASSERT_EQ(1u, dialogs.boxes.size()) << c.what;
            EXPECT_EQ(c.title, dialogs.boxes[0].title) << c.what;
            EXPECT_EQ(c.text, dialogs.boxes[0].text) << c.what;
            EXPECT_EQ("确定", dialogs.boxes[0].button1) << c.what;
        }
        // The row with result 05 leaves its transaction waiting. It is removed here so that the
        // next purchase() again finds exactly one.
        for (const PaymentTransactionPtr& t : std::vector<PaymentTransactionPtr>(observer()->waiting()))
            bridge()->removeCoord(t->receipt.c_str());
    }

    // An empty or cut receipt finishes nothing; the result still shows.
    purchase();
    const size_t finished = PaymentQueue::defaultQueue()->finishedIds().size();
    dialogs.clear();
    // The first message has a receipt of length zero. The second announces nine bytes but carries
    // one. The third is empty and shows no box, yet it still removes the wait box, which makes
    // three removals for two boxes.
    Deliver(10191, "03 00 00");
    Deliver(10191, "02 00 09 41");
    Deliver(10191, "");
    EXPECT_EQ(finished, PaymentQueue::defaultQueue()->finishedIds().size());
    EXPECT_EQ(1u, observer()->waiting().size());
    ASSERT_EQ(2u, dialogs.boxes.size());
    EXPECT_EQ("重复的充值收据", dialogs.boxes[0].text);
    EXPECT_EQ("充值收据非法.", dialogs.boxes[1].text);
    EXPECT_EQ(3, dialogs.removals);
}

// Runs the jumps against a real director and the shipped screens, starting each test from an empty
// running scene.
class RoleNavigation : public RolePurchases {
protected:
    void SetUp() override
    {
        RolePurchases::SetUp();
        // Has to come after the base SetUp, which empties the search paths and fills the cache
        // with lookups of the small test tables; the purge that follows lets the shipped files be
        // found.
        UseShippedResources();
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        // Level 25 is past level 20, the highest step at which goSecondTip starts to offer an
        // activity in the tests above.
        role->setLevel(25);
        CCDirector* director = CCDirector::sharedDirector();
        // runWithScene is meant for a director that has no scene yet; once an earlier test has
        // left one running, the scene must be replaced instead.
        if (director->getRunningScene())
            director->replaceScene(CCScene::create());
        else
            director->runWithScene(CCScene::create());
        // A scene change is only queued by the call and takes effect in the next frame, so a frame
        // is run before the test looks at the running scene.
        director->mainLoop(0.0f);
    }
    void TearDown() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        // The hub is swapped for an empty scene, and frames are run, before the managers are
        // destroyed, so its layers are not left on the screen without the managers they work with.
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        ZR_EventManager::destroyInstance();
        ItemManager::destroyInstance();
        ZR_TutorialManager::destroyInstance();
        RolePurchases::TearDown();
    }
    // Looks the hub up anew on each call, since a jump may replace the running scene. The result
    // is null when no scene runs, when no child has the tag or when that child is of another type.
    static ZR_SceneMain* hub()
    {
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    }
};

TEST_F(RoleNavigation, JumpsNeedTheHubAndScreensTheClientHas)
{
    role->goFight();
    role->goDiscovery();
    role->goPvp();
    role->goPlunder();
    role->goMakeSilver();
    // Gives a queued scene change the chance to happen; without this frame the check below would
    // pass even if a jump had built the hub.
    CCDirector::sharedDirector()->mainLoop(0.0f);
    EXPECT_EQ(nullptr, hub()) << "without the hub the jumps do nothing";

    // Away from the hub the recharge page builds the hub and opens the shop's recharge tab there.
    role->goCharge();
    // The hub arrives as a new running scene, so it can be found only after this frame.
    CCDirector::sharedDirector()->mainLoop(0.0f);
    ASSERT_NE(nullptr, hub());
    EXPECT_EQ(kMainLayerShop, hub()->getMainLayerStatus());
    EXPECT_EQ(kSubLayerShopPay, hub()->getSubLayerStatus());
    EXPECT_TRUE(dialogs.lites.empty());

    // Starts the jumps from a newly made hub rather than from the one goCharge left on its
    // recharge tab.
    CCScene* scene = ZR_SceneMain::scene();
    ASSERT_NE(nullptr, scene);
    CCDirector::sharedDirector()->replaceScene(scene);
    CCDirector::sharedDirector()->mainLoop(0.0f);
    ZR_SceneMain* main = hub();
    ASSERT_NE(nullptr, main);

    // The campaign, the adventure map, the arena, the events hall's buy-silver page, the recharge page
    // and the treasure robbing open.
    const struct {
        // The handlers take the sender as a menu callback does; the loop passes null, so they must
        // not depend on it.
        void (ZR_RoleData::*go)(CCObject*);
        int main, sub;  // 0: not in the client
    } jumps[] = {{&ZR_RoleData::goFight, 2, 12},    {&ZR_RoleData::goDiscovery, 2, 13}, {&ZR_RoleData::goPvp, 3, 23},
                 {&ZR_RoleData::goMakeSilver, 6, 40}, {&ZR_RoleData::goCharge, 5, 36},
                 {&ZR_RoleData::goPlunder, 3, 24}};
    // Called through a local: gcc 12's vptr check of a call through a member pointer on a member of
    // the fixture's base reads a stale copy of `this` (a false report).
    ZR_RoleData* data = role;
    // These hold the last screen that was opened. A row with main 0 leaves them as they are, so it
    // would expect the hub to stay where it was and show one notice.
    int wantMain = 0, wantSub = 0;
    for (const auto& j : jumps) {
        dialogs.lites.clear();
        (data->*j.go)(nullptr);
        if (j.main) {
            wantMain = j.main;
            wantSub = j.sub;
        }
        // The jumps made on the hub must switch its layers and keep the same object; a rebuilt hub
        // would make the saved pointer stale.
        EXPECT_EQ(main, hub());
        EXPECT_EQ(wantMain, main->getMainLayerStatus());
        EXPECT_EQ(wantSub, main->getSubLayerStatus());
        EXPECT_EQ(j.main ? std::vector<std::string>{} : std::vector<std::string>{"暂未开放"}, dialogs.lites);
    }
}

}  // namespace

}  // namespace test_role_purchases
