// The month-card page on its shipped layout against the loopback peer: the state
// reply with its two bundles, the price checks with the recharge box, the renewal
// on the card's last day, one request per action, and each outcome shown only at
// the redraw after the state reply that follows the action's reply; the hall
// opened on the month card's sub-layer.

#include "EventsHallTestSupport.h"
#include "PageTexts.h"
#include "RankMatchFixtures.h"

#include "LoopbackGameServer.h"
#include "SocketTestSupport.h"

#include "Game/Events/ZR_LayerEventMonthCard.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "ZR_Format.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"

namespace test_month_card {

// Runs the month-card page against a local peer that answers its requests with frames built from
// hex text. A Card holds the state fields, State() packs them into a 13302 body, and open() puts a
// page on the scene and waits until that body has reached the role data. The tests then call the
// page's click handlers directly and judge the result by the captured dialog boxes, the labels on
// the page and the requests the peer received. The role data is a singleton that the page reads
// too, so a case sets the values it depends on before its click.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace rankdata;
using zrtest::LoopbackGameServer;

namespace {

std::string text(const char* key) { return ZR_TextMgr::getText(key); }

// The defaults describe a role without a card who has recharged nothing. Cases change only the
// fields they are about.
struct Card
{
    // A day number rather than seconds: the renewal test multiplies it by 86400 before turning it
    // into a date.
    unsigned int second = 0;
    // The price stays 300 in each case, because open() takes that value as the sign that the reply
    // has arrived.
    unsigned short days = 0, pay = 0, bagPrice = 60, price = 300;
    // On a running card, gift 1 lets a claim go out and gift 0 makes the page show the gift as
    // claimed.
    unsigned char gift = 0, bag = 0;
};

// 13302: the eight fields, the daily gift's bundle (gold) and the bag's bundle.
std::string State(const Card& c, unsigned int giftGold = 50, const Bundle& bag = Bundle())
{
    Bundle gift;
    gift.gold = giftGold;
    // The order and widths here are the wire format, so a field moved or widened shifts what
    // follows it, both bundles included. The eighth field is sent as 0.
    return U32(c.second) + U16(c.days) + U16(c.pay) + U16(c.bagPrice) + U16(c.price) + U8(c.gift) + U8(c.bag) +
           U8(0) + gift.hex() + bag.hex();
}

class MonthCardTest : public hallTest::HallFixture
{
protected:
    void SetUp() override
    {
        hallTest::HallFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no case starts without its
        // item table or its connection.
        ASSERT_TRUE(ItemManager::getInstance()->initItemTemplete());
        ASSERT_TRUE(zrtest::ConnectClient(server));
        role = ZR_RoleData::getInstance();
    }

    // The page on the scene once the state reply `state` has come.
    ZR_LayerEventMonthCard* open(const std::string& state)
    {
        // Registered before the page exists, because the page itself asks 13301 and this is what
        // it gets back.
        server.answer(13301, LoopbackGameServer::Frame(13302, zrtest::HexBytes(state)));
        // Clears the price left by an earlier page. Without it the wait below would end at once on
        // the old 300 when a test opens a second page.
        role->setRoleBuyNeedGod(0);
        ZR_LayerEventMonthCard* page = ZR_LayerEventMonthCard::create();
        EXPECT_NE(nullptr, page);
        // ASSERT macros cannot be used in a function that returns a value, so a null page is
        // handed back for the caller to assert on.
        if (!page)
            return nullptr;
        scene->addChild(page);
        EXPECT_TRUE(hubtest::pumpUntil([&] { return role->getRoleBuyNeedGod() == 300; }));
        // The reply has only changed the role data so far; these frames let the page redraw from
        // it.
        settle(3);
        return page;
    }

    // The frames of `id` the server holds once a marker request behind them has come.
    size_t sent(unsigned short id)
    {
        // Requests travel in order on one connection, so once this marker is there, whatever was
        // sent before it is there too. That makes a count of 0 a real result and not just an early
        // look.
        zrtest::SendRequest(2);
        // The server keeps its frames for the whole test, so the second call has to wait for two
        // markers, the third for three.
        const size_t markers = ++m_markers;
        EXPECT_TRUE(zrtest::WaitUntil([&] { return hubtest::framesOf(server, 2).size() >= markers; }));
        return hubtest::framesOf(server, id).size();
    }

    LoopbackGameServer server;
    ZR_RoleData* role = nullptr;
    size_t m_markers = 0;
};

}  // namespace

TEST_F(MonthCardTest, TheStateReplyFillsTheRoleDataAndThePageShowsTheGiftAndTheBagsLastItem)
{
    Card card;
    card.second = 20000;
    card.days = 20;
    card.pay = 500;
    card.gift = 1;
    card.bag = 1;
    Bundle bag;
    // Two items with different counts tell first from last: a page that took the first would
    // report 13001 and 1 instead of 14001 and 3.
    bag.items = {{13001, 1}, {14001, 3}};
    server.answer(13301, LoopbackGameServer::Frame(13302, zrtest::HexBytes(State(card, 50, bag))));
    ZR_LayerEventMonthCard* page = ZR_LayerEventMonthCard::create();
    ASSERT_NE(nullptr, page);
    scene->addChild(page);
    ASSERT_TRUE(hubtest::pumpUntil([&] { return role->getRoleAvalibleDays() == 20; }));
    settle(3);
    EXPECT_EQ(20000u, role->getRoleAvalibleSecond());
    EXPECT_EQ(500, role->getRolePayGod());
    EXPECT_EQ(60, role->getRoleBuyRewardPrice());
    EXPECT_EQ(300, role->getRoleBuyNeedGod());
    EXPECT_EQ(1, role->getRoleIsGetGift());
    EXPECT_EQ(1, role->getRoleIsBuyReward());
    EXPECT_TRUE(role->getRoleIsMonthCard());
    EXPECT_EQ(50, page->getGiftGold());
    EXPECT_EQ(14001, page->getRewardItem().itemTypeID);
    EXPECT_EQ(3, page->getRewardItem().count);
    EXPECT_TRUE(shows(page, text("10000109") + "50"));
    EXPECT_TRUE(shows(page, "兵法残卷")) << "the bag's last item";
    EXPECT_TRUE(shows(page, "20")) << "days left";
    EXPECT_TRUE(shows(page, ZR_Format::fill(text("50000132"), {300})));
    EXPECT_TRUE(shows(page, "续费")) << "the renew group of a running card";
    // Fails only when the buy group's labels are there and the renewal price is not, that is, when
    // the buy group stands in place of the renew group.
    EXPECT_FALSE(shows(page, "购买") && shows(page, "已充值元宝:") && !shows(page, "续费价格:"));
}

// The recharged amount is checked before the balance, and both limits are inclusive. 299 is short
// of 300; 250 + 40 = 290 is short as well; 260 + 40 = 300 is just enough, so gold and bonus count
// together.
TEST_F(MonthCardTest, PriceChecksOpenTheRechargeBoxOrSendTheBuy)
{
    const struct
    {
        const char* what;
        unsigned short pay;
        int gold, bonus;
        const char* box;  // null: the buy is sent
    } cases[] = {
        {"recharged 299 of 300", 299, 1000, 0, "50000138"},
        {"recharged 300, gold 250 + 40", 300, 250, 40, "50000139"},
        {"recharged 300, gold 260 + 40", 300, 260, 40, nullptr},
    };
    // Runs across the cases because the server's frames add up: the expected totals are 0, 0 and
    // 1.
    size_t buys = 0;
    for (const auto& c : cases)
    {
        Card card;
        card.pay = c.pay;
        ZR_LayerEventMonthCard* page = open(State(card));
        ASSERT_NE(nullptr, page) << c.what;
        // The state reply brings the recharged amount but not the balance, so gold and bonus are
        // put on the role by hand.
        role->setGold(c.gold);
        role->setGoldBoune(c.bonus);
        dialogs.boxes.clear();
        page->onClickBuy(nullptr);
        if (c.box)
        {
            ASSERT_EQ(1u, dialogs.boxes.size()) << c.what;
            // Only 50000138 has a place for the price; the other text is compared as it stands.
            const std::string expected =
                std::string(c.box) == "50000138" ? ZR_Format::fill(text("50000138"), {300}) : text(c.box);
            EXPECT_EQ(expected, dialogs.boxes[0].text) << c.what;
            EXPECT_EQ(text("80000028"), dialogs.boxes[0].title) << c.what;
            EXPECT_EQ(text("80000041"), dialogs.boxes[0].button1) << c.what;
            EXPECT_EQ(text("10000003"), dialogs.boxes[0].button2) << c.what;
            // The first button calls the role data, not the page, so the way to the recharge does
            // not depend on this page.
            EXPECT_EQ(role, dialogs.boxes[0].target) << c.what;
            EXPECT_EQ(menu_selector(ZR_RoleData::goCharge), dialogs.boxes[0].onButton1) << c.what;
        }
        else
        {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.what;
            ++buys;
        }
        EXPECT_EQ(buys, sent(13303)) << c.what;
        // Both recharge labels red below the price, yellow from it up.
        std::vector<CCLabelTTF*> labels;
        screensizes::collect<CCLabelTTF>(page, labels);
        int red = 0, yellow = 0;
        for (CCLabelTTF* l : labels)
        {
            // Finds the recharge labels by their exact text. At 300 another label may read the
            // same, so the counts below rest on the colour.
            if (std::string(l->getString()) != ZR_Format::fill("%d", {c.pay}))
                continue;
            const ccColor3B col = l->getColor();
            red += col.r == 255 && col.g == 0 && col.b == 0;
            yellow += col.r == 255 && col.g == 255 && col.b == 0;
        }
        EXPECT_EQ(c.pay < 300 ? 2 : 0, red) << c.what;
        EXPECT_EQ(c.pay < 300 ? 0 : 2, yellow) << c.what;
        page->removeFromParent();
    }
}

TEST_F(MonthCardTest, ARenewalOnTheCardsLastLocalDayShowsTheFailureWithoutARequest)
{
    // In POSIX zone notation CST-8 lies eight hours ahead of UTC. The rule compares local dates,
    // so the zone is fixed to keep the result the same on any machine.
    eventsdata::FixedZone zone("CST-8");
    // The card ends on the local day of the server clock.
    Card card;
    card.days = 1;
    card.pay = 300;
    // Adds the zone's offset before dividing, to get the local day. For a clock of 1700000000 that
    // gives 19676, while the UTC day is still 19675.
    card.second = (kNow + 8 * 3600) / 86400;
    ASSERT_EQ(ZR_LayerEventMonthCard::localDate((long long)card.second * 86400), ZR_LayerEventMonthCard::localDate(kNow))
        << "the fixture's day";
    // Enough gold, together with the 300 recharged, to pass the price checks, which leaves the
    // last-day rule as the only reason to stop the renewal.
    role->setGold(1000);
    ZR_LayerEventMonthCard* page = open(State(card));
    ASSERT_NE(nullptr, page);
    dialogs.boxes.clear();
    page->onClickBuyOn(nullptr);
    page->onClickBuyOn(nullptr);
    settle(2);
    // Two taps before the redraw leave one box, not two.
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ(text("80000036"), dialogs.boxes[0].title);
    EXPECT_EQ(text("50000134"), dialogs.boxes[0].text);
    EXPECT_EQ(0u, sent(13303));

    // On another day the renewal buys.
    card.second += 3;
    page->removeFromParent();
    page = open(State(card));
    ASSERT_NE(nullptr, page);
    page->onClickBuyOn(nullptr);
    EXPECT_EQ(1u, sent(13303));
}

TEST_F(MonthCardTest, TwoTapsSendOneRequestAndTheOutcomeWaitsForTheNextState)
{
    Card card;
    card.days = 10;
    // Ends ten days ahead.
    card.second = (kNow / 86400) + 10;
    card.gift = 1;
    ZR_LayerEventMonthCard* page = open(State(card, 40));
    ASSERT_NE(nullptr, page);
    // The claim is answered, but the state reply that follows it is held back.
    server.answer(13305, LoopbackGameServer::Frame(13306, zrtest::HexBytes("01")));
    // An empty answer: the request that follows the claim still reaches the server, but no state
    // comes back.
    server.answer(13301, {});
    dialogs.boxes.clear();
    page->onGetClicked(nullptr);
    page->onGetClicked(nullptr);
    EXPECT_EQ(1u, sent(13305));
    // The first 13301 came from opening the page, the second from the claim's reply. Seeing it
    // proves that the reply has been handled.
    ASSERT_TRUE(hubtest::pumpUntil([&] { return hubtest::framesOf(server, 13301).size() == 2; }));
    settle(5);
    // Forces a redraw, to show that a redraw without a new state does not bring the outcome out.
    page->dirty();
    settle(3);
    EXPECT_TRUE(dialogs.boxes.empty()) << "no outcome before the state reply";

    // A refused claim: the failure box at the redraw after the state reply.
    server.answer(13305, LoopbackGameServer::Frame(13306, zrtest::HexBytes("02")));
    card.gift = 1;
    // Hands the held-back state straight to the client, which ends the first claim and lets the
    // next tap send again.
    hallTest::deliverAll(13302, State(card, 40));
    settle(3);
    EXPECT_TRUE(dialogs.boxes.empty()) << "the first claim succeeded: its pop-up needs a hall";
    page->onGetClicked(nullptr);
    EXPECT_EQ(2u, sent(13305));
    server.answer(13301, LoopbackGameServer::Frame(13302, zrtest::HexBytes(State(card, 40))));
    ASSERT_TRUE(hubtest::pumpUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(text("50000137"), dialogs.boxes[0].text);
    EXPECT_EQ(text("80000036"), dialogs.boxes[0].title);
}

TEST_F(MonthCardTest, WithoutACardTheGiftAndTheBagAnswerThatACardIsNeeded)
{
    ZR_LayerEventMonthCard* page = open(State(Card()));
    ASSERT_NE(nullptr, page);
    // Gold is plentiful, so a box can only be about the missing card. Each of the two clicks opens
    // its own box.
    role->setGold(1000);
    dialogs.boxes.clear();
    page->onGetClicked(nullptr);
    page->onBagBuyClicked(nullptr);
    ASSERT_EQ(2u, dialogs.boxes.size());
    EXPECT_EQ(text("50000140"), dialogs.boxes[0].text);
    EXPECT_EQ(text("50000140"), dialogs.boxes[1].text);
    EXPECT_EQ(0u, sent(13305));
    EXPECT_EQ(0u, sent(13307));
    EXPECT_TRUE(shows(page, "购买")) << "the buy group of a role without a card";
}

TEST_F(MonthCardTest, TheHallOnTheMonthCardsSubLayerShowsThePageAndABuyEndsInItsOutcomeBox)
{
    Card card;
    card.pay = 300;
    role->setGold(500);
    server.answer(13301, LoopbackGameServer::Frame(13302, zrtest::HexBytes(State(card, 50))));
    // Qualified because the fixture's own open() hides the base class's function of that name.
    ZR_LayerAllEvent* hall = HallFixture::open(kSubLayerEventMonthCard);
    ASSERT_NE(nullptr, hall);
    ZR_LayerEventMonthCard* page = dynamic_cast<ZR_LayerEventMonthCard*>(hall->getPage(hall->getSelectIndex()));
    ASSERT_NE(nullptr, page) << "the month card is the selected page";
    ASSERT_TRUE(hubtest::pumpUntil([&] { return role->getRoleBuyNeedGod() == 300; }));
    settle(3);
    EXPECT_TRUE(shows(page, ZR_Format::fill(text("50000132"), {300})));
    EXPECT_TRUE(shows(page, "300"));

    // Buy: 13304 result 1, then the state of a running card.
    card.days = 30;
    card.second = kNow / 86400 + 30;
    // Both replies are in place before the tap, since the buy runs on by itself: 13303, its reply
    // 13304, a new 13301, and the state that brings the box.
    server.answer(13303, LoopbackGameServer::Frame(13304, zrtest::HexBytes("01")));
    server.answer(13301, LoopbackGameServer::Frame(13302, zrtest::HexBytes(State(card, 50))));
    dialogs.boxes.clear();
    page->onClickBuy(nullptr);
    ASSERT_TRUE(hubtest::pumpUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(text("80000036"), dialogs.boxes[0].title);
    EXPECT_EQ(text("50000135"), dialogs.boxes[0].text);
    EXPECT_EQ(text("10000014"), dialogs.boxes[0].button1);
    EXPECT_TRUE(role->getRoleIsMonthCard());
    EXPECT_TRUE(shows(page, "续费"));
    // No marker is needed here: the outcome box could not have opened before the server had
    // received the buy.
    EXPECT_EQ(1u, hubtest::framesOf(server, 13303).size());

    // A claim pops the gold up on the hall.
    card.gift = 1;
    hallTest::deliverAll(13302, State(card, 50));
    server.answer(13305, LoopbackGameServer::Frame(13306, zrtest::HexBytes("01")));
    // The state after the claim carries gift 0, which turns the label to claimed.
    card.gift = 0;
    server.answer(13301, LoopbackGameServer::Frame(13302, zrtest::HexBytes(State(card, 50))));
    page->onGetClicked(nullptr);
    // The pop-up is a child of the hall, not of the page, which is why the test without a hall
    // sees none.
    ASSERT_TRUE(hubtest::pumpUntil([&] { return !hubtest::childrenOf<ZR_LayerRewardOne>(hall).empty(); }));
    EXPECT_TRUE(shows(page, "已领取"));
}

}  // namespace test_month_card
