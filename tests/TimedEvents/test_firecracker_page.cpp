// The firecracker page in the events hall on its shipped layout: step marks and bar by
// the server's count, prices, the phase's countdown, the hall rebuilt once the event
// is over, set-off results (one bundle, ten, none, failures), the claim, the rank
// window on the hall, and what the page sends, its close notice only with a socket.

#include "TimedPagesSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/TimedEvents/ZR_LayerBlessTenTimes.h"
#include "Game/TimedEvents/ZR_LayerFireCrackerRank.h"
#include "Game/TimedEvents/ZR_LayerFireCrackerRuleDetail.h"
#include "Game/TimedEvents/ZR_LayerKingHouseRankList.h"
#include "Game/TimedEvents/ZR_MainLayerFireCracker.h"
#include "Game/TimedEvents/ZR_NodeBlessOnce.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "SocketTestSupport.h"
#include "cocoa/CCAutoreleasePool.h"

namespace test_firecracker_page {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace timedtest;

namespace {

// Each case drives the page through server replies fed in as hex and then reads its nodes. openAt
// may be called several times in one test. Each call builds a new hall and points `hall` at it, so
// windows left on an earlier hall are not counted in the next case.
class FireCrackerPageTest : public TimedPagesTest
{
protected:
    // The page in a new hall, the event in `state` at server time `now`.
    ZR_MainLayerFireCracker* openAt(unsigned int now, const CrackerState& state = CrackerState())
    {
        // The clock comes first and the state second, since both the hall's choice of pages and
        // the page's phase depend on them. A hall opened after the event's end has no firecracker
        // page to return.
        hubtest::setServerTime(now);
        deliverAll(13102, CrackerOpen(state));
        hall = openHall();
        ZR_MainLayerFireCracker* page = pageOf<ZR_MainLayerFireCracker>(hall);
        // EXPECT rather than ASSERT, because a function that returns a value cannot use gtest's
        // fatal checks. Callers therefore repeat the null check with ASSERT before they use the
        // page.
        EXPECT_NE(nullptr, page);
        // The page asks for the state when built; its answer redraws it.
        deliverAll(13102, CrackerOpen(state));
        return page;
    }
    static std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }
    // A null node counts as hidden. An expectation of false therefore holds for a node that is
    // absent as well as for one that is switched off.
    static bool visible(CCNode* node) { return node && node->isVisible(); }
    // Builds the body of a successful 13107 reply as hex: result 1, the role's own count, two more
    // fields, then a 16-bit number of bundles followed by the bundles. An empty list gives a valid
    // success with a count of zero.
    static std::string setOffOk(unsigned int own, const std::vector<Bundle>& bundles)
    {
        std::string out = U8(1) + U32(own) + U16(5) + U8(0) + U16(bundles.size());
        for (const Bundle& b : bundles)
            out += BundleHex(b);
        return out;
    }
    template <class T>
    std::vector<T*> onHall()
    {
        return hubtest::childrenOf<T>(hall);
    }

    // Null until openAt runs. It is not updated when the page rebuilds the hall by itself, so a
    // test of that must ask currentHall() again.
    ZR_LayerAllEvent* hall = nullptr;
};

}  // namespace

TEST_F(FireCrackerPageTest, StepMarksAndTheBarFollowTheServersCount)
{
    ZR_MainLayerFireCracker* page = openAt(1500);
    ASSERT_NE(nullptr, page);
    const float full = page->getBarFullWidth();
    // With a full width of zero, every share below would compare 0 with 0 and prove nothing.
    ASSERT_GT(full, 0);
    // The bar is cut into equal thirds, one for each step, and the count fills its third in
    // proportion. With steps at 100 and 300, a count of 200 has passed the first and is halfway to
    // the second, which gives 1.5 thirds. A count equal to a threshold already opens its mark, and
    // 700 fills no more than 600.
    const struct {
        unsigned int count;
        bool marks[3];
        float share;
    } cases[] = {
        {50, {false, false, false}, 0.5f / 3},
        {99, {false, false, false}, 0.99f / 3},
        {200, {true, false, false}, 1.5f / 3},
        {300, {true, true, false}, 2.0f / 3},
        {600, {true, true, true}, 1.0f},
        {700, {true, true, true}, 1.0f},
    };
    for (const auto& c : cases)
    {
        // The counts reach the same page one after another through 13104, so this also covers the
        // redraw on a count update and not just the first drawing.
        deliverAll(13104, U32(c.count) + U8(16));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.marks[i], page->isStepOpen(i)) << c.count << " mark " << i;
        // The fill is drawn by cutting the sprite's texture rect, so its width is the progress.
        // The tolerance absorbs float rounding.
        EXPECT_NEAR(c.share * full, page->getProgressBar()->getTextureRect().size.width, 0.01f) << c.count;
        EXPECT_EQ(std::to_string(c.count), text(page->getServerTimesLabel()));
    }
    // These labels come from the 13102 state. Reading them after the loop shows that the count
    // updates left them alone.
    EXPECT_EQ("9折", text(page->getDiscountLabel(0)));
    EXPECT_EQ("300次", text(page->getCountLabel(1)));
    EXPECT_EQ("7折", text(page->getDiscountLabel(2)));

    // Without steps the bar shows no progress and every mark stays closed.
    CrackerState bare;
    // The marks are all open at this point, from the count of 700. The state without steps must
    // close them again and empty the bar, although its count of 500 is well above zero.
    bare.steps.clear();
    bare.serverCount = 500;
    deliverAll(13102, CrackerOpen(bare));
    EXPECT_FLOAT_EQ(0, page->getProgressBar()->getTextureRect().size.width);
    EXPECT_FALSE(page->isStepOpen(0));
}

// progressWidth is static and works on plain numbers, so no page is needed. With a full width of
// 300 each third is 100 wide, which makes the expected widths easy to check by hand.
TEST_F(FireCrackerPageTest, TheBarWidthStaysWithinTheBarWhateverTheThresholds)
{
    p_discount low, high, same, zero;
    low.setThreshold(100);
    high.setThreshold(300);
    same.setThreshold(100);
    zero.setThreshold(0);
    // `index` is the last step reached, or -1 before the first. A count of 50 towards 100 fills
    // half of the first third, 50. A count of 50 with step 100 current and 300 next gives 100 +
    // 100 × (50 − 100) / 200 = 75, so the difference has to be taken as signed. Equal or zero
    // thresholds must not lead to a division by zero, and a count far past the next step stops at
    // 300.
    const struct {
        const char* what;
        unsigned int count;
        int index;
        const p_discount* current;
        const p_discount* next;
        float width;
    } cases[] = {
        {"no steps", 500, -1, nullptr, nullptr, 0},
        {"before the first", 50, -1, nullptr, &low, 50},
        {"a first step at 0", 0, -1, nullptr, &zero, 0},
        {"between two", 200, 0, &low, &high, 150},
        {"count below the current threshold", 50, 0, &low, &high, 75},
        {"equal thresholds", 100, 0, &low, &same, 100},
        {"the last reached", 900, 2, &high, &high, 300},
        {"far past the next", 100000, 0, &low, &high, 300},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.width, ZR_MainLayerFireCracker::progressWidth(300, c.count, c.index, c.current, c.next))
            << c.what;
}

TEST_F(FireCrackerPageTest, ShowsBothPricesOnlyWhileDiscounted)
{
    // `current` says whether the discounted price and the underline are shown; they go away when
    // the traded price equals the marked one. `now` is null in that case, as there is no second
    // price to compare.
    const struct {
        unsigned char marked, traded;
        bool current;
        const char* original;
        const char* now;
    } cases[] = {{20, 16, true, "20/次", "16/次"}, {20, 20, false, "20/次", nullptr}};
    for (const auto& c : cases)
    {
        CrackerState s;
        s.marked = c.marked;
        s.traded = c.traded;
        ZR_MainLayerFireCracker* page = openAt(1500, s);
        ASSERT_NE(nullptr, page);
        EXPECT_TRUE(visible(page->getOriginalPriceNode()));
        // The cast makes gtest print the price as a number; an unsigned char would be streamed as
        // a character.
        EXPECT_EQ(c.current, visible(page->getCurrentPriceNode())) << (int)c.traded;
        EXPECT_EQ(c.current, visible(page->getPriceUnderline())) << (int)c.traded;
        EXPECT_EQ(c.original, text(page->getOriginalPriceLabel()));
        // Comparing a std::string with a null char pointer is undefined, so the null case has to
        // be skipped.
        if (c.now)
            EXPECT_EQ(c.now, text(page->getCurrentPriceLabel()));
        EXPECT_TRUE(visible(page->getPriceCostNode()));
    }
}

TEST_F(FireCrackerPageTest, CountsDownToTheEndOfItsPhase)
{
    // Zero seconds still prints all four fields, each padded to two digits.
    EXPECT_EQ("00天00时00分00秒", ZR_MainLayerFireCracker::countdownFor(0));
    CrackerState s;
    s.start = 1000;
    s.reward = 200000;
    s.close = 300000;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; 90061 are one day, one hour, one minute
    // and one second. The last case has the same time left as the first but lies past `reward`, so
    // it counts towards `close` and shows the claiming form.
    const struct {
        unsigned int now;
        const char* left;
        bool reward;
    } cases[] = {
        {200000 - 3725, "00天01时02分05秒", false},
        {200000 - 90061, "01天01时01分01秒", false},
        {300000 - 3725, "00天01时02分05秒", true},
    };
    for (const auto& c : cases)
    {
        ZR_MainLayerFireCracker* page = openAt(c.now, s);
        ASSERT_NE(nullptr, page);
        // Set again right before the update, so that the label is worked out from c.now itself.
        hubtest::setServerTime(c.now);
        // Calling the timer method directly redraws the countdown without running frames.
        page->updateTime(1.0f);
        EXPECT_EQ(c.left, text(page->getTimeLeftLabel())) << c.now;
        EXPECT_EQ(c.reward, visible(page->getRewardNode())) << c.now;
        EXPECT_EQ(!c.reward, visible(page->getFireCrackerSprite())) << c.now;
        EXPECT_EQ(!c.reward, visible(page->getPriceCostNode())) << c.now;
        if (c.reward)
            EXPECT_EQ("距离领奖结束时间还有", text(page->getTimeDescLabel()));
    }
}

TEST_F(FireCrackerPageTest, RebuildsTheHallWithinATickOnceTheEventIsOver)
{
    // 3000 is the closing second itself and 3001 the one after it. Both must rebuild the hall, so
    // the event counts as over from the exact end on.
    for (unsigned int end : {3000u, 3001u})
    {
        ZR_MainLayerFireCracker* page = openAt(2500);
        ASSERT_NE(nullptr, page);
        // Kept for comparing addresses only. The old hall may be freed during the frames below, so
        // it must not be dereferenced after them.
        ZR_LayerAllEvent* old = hall;
        hubtest::setServerTime(end);
        frames(65);
        // The rebuild happens inside the page's own tick and leaves `hall` pointing at the old
        // one, so the new hall has to be looked up.
        ZR_LayerAllEvent* now = currentHall();
        ASSERT_NE(nullptr, now) << end;
        EXPECT_NE(old, now) << end;
        EXPECT_EQ(nullptr, findIn<ZR_MainLayerFireCracker>(now)) << end;
    }
}

TEST_F(FireCrackerPageTest, ASetOffShowsItsRewardsOnTheHall)
{
    Bundle gold;
    gold.gold = 30;
    Bundle item;
    item.items = {{14001, 2}};
    // `more` and `results` count the two kinds of result window, and `cards` is the number of
    // cards in the second. The number of bundles picks the window: one goes to ZR_LayerRewardMore,
    // ten to ZR_LayerBlessTenTimes, none to neither. A null `lite` means that no message may
    // appear, as for the unlisted code 9.
    const struct {
        const char* what;
        std::string reply;
        int more, results, cards;
        const char* lite;
    } cases[] = {
        {"one bundle", setOffOk(7, {gold}), 1, 0, 0, nullptr},
        {"ten bundles", setOffOk(16, std::vector<Bundle>(10, item)), 0, 1, 10, nullptr},
        {"no bundle", setOffOk(17, {}), 0, 0, 0, nullptr},
        {"not in time", U8(2), 0, 0, 0, "失败，不在活动时间内哦"},
        {"no gold", U8(3), 0, 0, 0, "失败，元宝不足"},
        {"unknown", U8(4), 0, 0, 0, "失败，未知原因"},
        {"other", U8(9), 0, 0, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        ZR_MainLayerFireCracker* page = openAt(1500);
        ASSERT_NE(nullptr, page);
        // The dialog record lives across the cases, so messages are cleared here and wait box
        // removals are compared with the number before the reply.
        dialogs.lites.clear();
        const int removals = dialogs.removals;
        deliverAll(13107, c.reply);
        EXPECT_GT(dialogs.removals, removals) << c.what << ": the wait box closes";
        EXPECT_EQ(c.more, (int)onHall<ZR_LayerRewardMore>().size()) << c.what;
        auto results = onHall<ZR_LayerBlessTenTimes>();
        ASSERT_EQ(c.results, (int)results.size()) << c.what;
        if (!results.empty())
            EXPECT_EQ(c.cards, results[0]->getCount()) << c.what;
        EXPECT_EQ(c.lite ? std::vector<std::string>{c.lite} : std::vector<std::string>{}, dialogs.lites) << c.what;
        // A reply longer than one hex byte without a message is a success that carried the role's
        // count. The label is compared with the hub's number, which shows that the hub took the
        // reply in before the page drew it.
        if (c.lite == nullptr && c.reply.size() > 3)
            EXPECT_EQ(std::to_string(crackers->getSetOffNumber()), text(page->getSelfTimesLabel())) << c.what;
    }
}

TEST_F(FireCrackerPageTest, AClaimHidesTheButtonOnlyWhenItSucceeds)
{
    CrackerState s;
    s.could = 1;
    Bundle gold;
    gold.gold = 100;
    // A success with zero bundles still counts as claimed and hides the button. Each failure code
    // keeps the button and shows its own message.
    const struct {
        std::string reply;
        bool buttonAfter;
        const char* lite;
    } cases[] = {
        {U8(1) + U16(1) + BundleHex(gold), false, nullptr},
        {U8(1) + U16(0), false, nullptr},
        {U8(2), true, "失败，不在活动时间内"},
        {U8(3), true, "失败，不在领奖排行榜内"},
        {U8(4), true, "失败，已经领取了奖励"},
        {U8(5), true, "失败，未知原因"},
    };
    for (const auto& c : cases)
    {
        // Unclaimed again for each case (a failed claim clears the claimed flag).
        hubtest::deliver(crackers, 13112, U8(5));
        ZR_MainLayerFireCracker* page = openAt(1500, s);
        ASSERT_NE(nullptr, page);
        // The button has to be visible beforehand, or finding it hidden later would prove nothing.
        ASSERT_TRUE(visible(page->getRewardButton()));
        // Drops whatever the resetting reply and the opening may have shown, so that only the
        // claim's own message is left to compare.
        dialogs.lites.clear();
        deliverAll(13112, c.reply);
        EXPECT_EQ(c.buttonAfter, visible(page->getRewardButton())) << c.reply;
        EXPECT_EQ(c.lite ? std::vector<std::string>{c.lite} : std::vector<std::string>{}, dialogs.lites) << c.reply;
    }
}

TEST_F(FireCrackerPageTest, TheRankAndRulesWindowsGoOntoTheHall)
{
    ZR_MainLayerFireCracker* page = openAt(1500);
    ASSERT_NE(nullptr, page);
    // The page listens for 13109 only between the click and the answer: the registrations go from
    // 0 to 1 and back to 0. A ranking that arrives without a click therefore has no listener on
    // this page.
    EXPECT_EQ(0, hubtest::registrations(page, {13109}));
    page->onRankbarClick(nullptr, 0);
    EXPECT_EQ(1, hubtest::registrations(page, {13109}));
    ASSERT_FALSE(dialogs.waits.empty());
    EXPECT_FLOAT_EQ(15, dialogs.waits.back().seconds);
    deliverAll(13109, CrackerRanks({{1, "甲", 9, false, {}}, {2, "乙", 8, false, {}}}));
    EXPECT_EQ(0, hubtest::registrations(page, {13109}));
    // The rank and rules windows share one tag on the hall, so the cast is what tells which of
    // them is there.
    auto* rank = dynamic_cast<ZR_LayerFireCrackerRank*>(hall->getChildByTag(ZR_LayerAllEvent::kTimedWindowTag));
    ASSERT_NE(nullptr, rank);
    ASSERT_NE(nullptr, rank->getList());
    EXPECT_EQ(2u, rank->getList()->getChildrenCount());
    rank->onCloseClick(nullptr);
    // The window is looked up again by its tag because `rank` may dangle once it has closed
    // itself.
    EXPECT_EQ(nullptr, hall->getChildByTag(ZR_LayerAllEvent::kTimedWindowTag));

    // An empty ranking opens the window with no list.
    page->onRankbarClick(nullptr, 0);
    deliverAll(13109, CrackerRanks({}));
    rank = dynamic_cast<ZR_LayerFireCrackerRank*>(hall->getChildByTag(ZR_LayerAllEvent::kTimedWindowTag));
    ASSERT_NE(nullptr, rank);
    EXPECT_EQ(nullptr, rank->getList());
    rank->onCloseClick(nullptr);

    // The rules window needs no server data, so it is there right after the click with no reply
    // delivered in between.
    page->onRuleViewClick(nullptr, 0);
    auto* rules = dynamic_cast<ZR_LayerFireCrackerRuleDetail*>(hall->getChildByTag(ZR_LayerAllEvent::kTimedWindowTag));
    ASSERT_NE(nullptr, rules);
    rules->onCloseClicked(nullptr);
    EXPECT_EQ(nullptr, hall->getChildByTag(ZR_LayerAllEvent::kTimedWindowTag));
}

TEST_F(FireCrackerPageTest, SendsItsRequestsAndItsCloseNoticeOnlyWithASocket)
{
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    // A bare node stands in for the hall, so no hall has to be built and removing the page is a
    // single call. It is made with new and released by hand at the end.
    CCNode* holder = new CCNode();
    ZR_MainLayerFireCracker* page = ZR_MainLayerFireCracker::create();
    ASSERT_NE(nullptr, page);
    holder->addChild(page);
    page->onSetOffClicked(nullptr);
    page->onSetOffTenTimesClicked(nullptr);
    page->onGetRewardClicked(nullptr, 0);
    // Taking the page away is what leads to the close notice, 13105.
    holder->removeAllChildrenWithCleanup(true);
    frames(1);
    // The notice is sent last and TCP keeps the order, so once it has arrived the earlier requests
    // have arrived too.
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13105, 1));
    std::vector<std::string> sent;
    for (const zrtest::Bytes& f : server.frames())
        if (f.size() >= 5 && f[3] == 0x33)
            sent.push_back(zrtest::ToHex(f));
    // A frame starts with its own length in two bytes, then one byte, then the id: 0x332D is
    // 13101. The order is the state request on creation, the two set-offs (0x3332 with 1 and 2),
    // the claim (0x3337) and the close notice (0x3331). The outer parentheses keep the commas in
    // the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"00 05 00 33 2D", "00 06 00 33 32 01", "00 06 00 33 32 02", "00 05 00 33 37",
                                        "00 05 00 33 31"}),
              sent);

    // After logout a page going away makes no new socket client.
    // (no frame runs here: the hub's own ticks would ask for a socket client)
    CCPoolManager::sharedPoolManager()->push();
    // Created inside the pool pushed above, so the pool's reference to the page can be dropped
    // without running a frame.
    page = ZR_MainLayerFireCracker::create();
    ASSERT_NE(nullptr, page);
    holder->addChild(page);
    // The client must go after the page is built and before it is removed, as in a logout with the
    // page still open.
    SocketClient::destroyInstance();
    ASSERT_FALSE(SocketClient::isAlive());
    holder->removeAllChildrenWithCleanup(true);
    // Popping releases the pool's reference, so a page that goes away here does so while no client
    // exists. The check that follows would see a client made by that teardown.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_FALSE(SocketClient::isAlive());
    holder->release();
}

}  // namespace test_firecracker_page
