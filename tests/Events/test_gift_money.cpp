// Gift money: the rebate records and the manager from reply fixtures (rebates in
// 64 bits, reward entries, claims, the time left, cut replies), the page's list
// and rows on their shipped layouts, and the list leaving the event in the hub.

#include "GiftEventsTestSupport.h"

#include "Game/Events/ZR_ActivityLayerList.h"
#include "Game/Events/ZR_GiftMoneyActivityLayer.h"
#include "Game/Events/ZR_GiftMoneyActivityUint.h"
#include "Game/Events/ZR_MainLayerGiftMoney.h"
#include "Game/Events/ZR_NodeActivityDescribe.h"
#include "Game/Events/ZR_RebateData.h"
#include "Game/Item/RewardTempleteValue.h"
#include "ZR_ReplyHead.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_gift_money {

// Checks the gift money event from the bytes of its replies up to the hall that shows it. The
// record tests parse payloads directly, while the fixture tests deliver reply 11952 to fill the
// manager and 11956 to answer a claim, then read the manager or the rows of a page built from it.
// An event has to be opened before its page is made, since the list takes its rows from the
// manager. Time moves only when a test sets the server clock. The last test runs the whole hub and
// lets the list's own tick end the event.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace giftdata;
using hallTest::deliverAll;

namespace {

const unsigned int kNow = 1700000000u;  // the hall fixture's clock

// `buffer` holding `hex` as a reply's payload, read from its first byte.
SerBuffer* bufferOf(SerBuffer& buffer, const std::string& hex)
{
    // The length counts bytes, not characters of the hex text. The 5 added below is the head: two
    // bytes of length, one zero byte and two bytes of id. A tier payload of 6 bytes therefore
    // declares 11.
    const size_t length = zrtest::HexBytes(hex).size();
    zrtest::FillReplyBuffer(buffer, U16(5 + length) + U8(0) + U16(1) + hex);
    unsigned short id = 0;
    return zr_replyBodyOf(&buffer, &id);
}

// Writes each reward as type:id*number, separated by spaces and in list order, so one string
// comparison checks content, order and count together. An empty list gives an empty string.
std::string entries(CCArray* list)
{
    std::string out;
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        // The cast is unchecked, so the list may hold nothing but RewardTempleteValue objects.
        RewardTempleteValue* v = static_cast<RewardTempleteValue*>(list->objectAtIndex(i));
        out += (out.empty() ? "" : " ") + std::to_string(v->getType()) + ":" + std::to_string(v->getValueID()) + "*" +
               std::to_string(v->getNumber());
    }
    return out;
}

// Fixture for the manager and for a page standing alone in a scene, without the hub or the hall
// around it.
class GiftMoneyTest : public GiftFixture
{
protected:
    ZR_GiftMoneyManager* gift() { return ZR_GiftMoneyManager::getInstance(); }

    // The event open until `close` with these activities.
    void openEvent(const std::vector<std::string>& activities, unsigned int close = kNow + 90061)
    {
        // The default close time is 90061 seconds ahead, that is 86400 + 3600 + 60 + 1, so the
        // countdown shows a one in each of its four places.
        deliverAll(11952, RebateInfo(1, "红包返利", "充值返利说明", "event_icon_recharge.png", kNow - 10, close,
                                     activities));
    }

    // Call openEvent first, because the page is built from what the manager holds at that moment.
    // The scene owns the page once it is added.
    ZR_MainLayerGiftMoney* page()
    {
        ZR_MainLayerGiftMoney* p = ZR_MainLayerGiftMoney::create();
        EXPECT_NE(nullptr, p);
        if (p)
            scene->addChild(p);
        return p;
    }

    static ZR_ActivityLayerList* listOf(ZR_MainLayerGiftMoney* p)
    {
        // Gives null for a missing page, for a page without a scroll view, as with an event that
        // has no activities, and for a container of another type.
        CCScrollView* view = p ? p->getScrollow() : nullptr;
        return view ? dynamic_cast<ZR_ActivityLayerList*>(view->getContainer()) : nullptr;
    }
};

}  // namespace

TEST(GiftMoneyRecords, RebatesAreTakenInSixtyFourBitsThenTruncated)
{
    // The rebate is amount * ratio / 100 with the fraction dropped: 33 of 10 is 3.3 and gives 3.
    // For 255 of 20000000 the product is 5100000000, which does not fit 32 bits; wrapped there it
    // would give 8050327 instead of 51000000.
    const struct
    {
        unsigned char ratio;
        unsigned int amount, rebate;
    } cases[] = {
        {15, 1000, 150}, {33, 10, 3}, {10, 1234, 123}, {0, 5000, 0}, {255, 20000000, 51000000}, {100, 4294967295u, 4294967295u},
    };
    for (const auto& c : cases)
    {
        SerBuffer buffer;
        ZR_DataRebateInfo tier;
        ASSERT_TRUE(tier.readFromSerBuffer(bufferOf(buffer, U8(2) + U8(c.ratio) + U32(c.amount))));
        EXPECT_EQ(c.rebate, tier.getRebate()) << int(c.ratio) << " of " << c.amount;
    }
}

TEST(GiftMoneyRecords, AClaimRecordBecomesOneEntryPerAmountInCurrencyOrder)
{
    // The first amount becomes id 21100, the second 21101 and the third 21102, each with type 1. A
    // zero amount makes no entry, so {100, 0, 20} gives two entries and three zeros give none.
    const struct
    {
        Amounts amounts;
        const char* entries;
    } cases[] = {
        {{0, 50, 0}, "1:21101*50"},
        {{100, 0, 20}, "1:21100*100 1:21102*20"},
        {{1, 2, 3}, "1:21100*1 1:21101*2 1:21102*3"},
        {{0, 0, 0}, ""},
    };
    for (const auto& c : cases)
    {
        SerBuffer buffer;
        ZR_DataRebateReward reward;
        ASSERT_TRUE(reward.readFromSerBuffer(
            bufferOf(buffer, U32(c.amounts.coin) + U32(c.amounts.gold) + U32(c.amounts.reputation))));
        CCArray* list = CCArray::create();
        reward.getRewardTemplateValueArray(list);
        EXPECT_EQ(c.entries, entries(list));
    }
}

TEST_F(GiftMoneyTest, TheInformationReplyFillsTheEventAndItsActivities)
{
    // Activity 7 comes before 3 and has two tiers, the other has none. The last three numbers, 11,
    // 22 and 33, are its start, close and reward times.
    openEvent({Rebate(7, "首充返利", 3, {{1, 15, 1000}, {2, 33, 10}}, 11, 22, 33), Rebate(3, "累计返利", 0, {})});
    ZR_GiftMoneyManager* m = gift();
    EXPECT_TRUE(m->getIsOpen());
    EXPECT_EQ("红包返利", m->getActivityName());
    EXPECT_EQ("充值返利说明", m->getDescribe());
    EXPECT_EQ("event_icon_recharge.png", m->getActivityIcon());
    EXPECT_EQ(kNow + 90061, m->getCloseTime());
    ASSERT_EQ(2u, m->getRebateList()->count());
    ZR_DataRebateItem* first = m->getRebateItemByActivityID(7);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("首充返利", first->getName());
    EXPECT_EQ(3, first->getStatus());
    EXPECT_EQ(11u, first->getStartTim());
    EXPECT_EQ(22u, first->getCloseTime());
    EXPECT_EQ(33u, first->getRewardTime());
    ASSERT_NE(nullptr, first->getRebateInfoByIndex(1));
    // Index 1 is the second tier, 33 percent of 10, cut down to 3. The next index is past the end
    // and gives null, as does an activity id that was not sent.
    EXPECT_EQ(3u, first->getRebateInfoByIndex(1)->getRebate());
    EXPECT_EQ(nullptr, first->getRebateInfoByIndex(2));
    EXPECT_EQ(nullptr, m->getRebateItemByActivityID(9));

    // Strings sent empty keep their values; status 2 closes; n = 0 empties the list.
    deliverAll(11952, RebateInfo(2, "", "", "", 0, 0, {}));
    EXPECT_FALSE(m->getIsOpen());
    EXPECT_EQ("红包返利", m->getActivityName());
    EXPECT_EQ("充值返利说明", m->getDescribe());
    EXPECT_EQ("event_icon_recharge.png", m->getActivityIcon());
    EXPECT_EQ(0u, m->getRebateList()->count());
}

TEST_F(GiftMoneyTest, AReplyCutShortKeepsTheHeadAndTheActivitiesReadWhole)
{
    openEvent({Rebate(7, "首充返利", 3, {{1, 15, 1000}})});
    // The new reply differs from the open event in its name, times and activity ids, so each check
    // can tell which of the two the manager holds.
    const std::string full = RebateInfo(1, "新名", "新说明", "icon2.png", kNow, kNow + 5,
                                        {Rebate(4, "甲", 1, {{1, 1, 1}}), Rebate(5, "乙", 1, {{1, 1, 1}})});
    // Cut inside the close time: nothing changes.
    deliverAll(11952, full.substr(0, full.find(U32(kNow + 5)) + 5));
    // The new name was complete in the cut reply and is still not taken: the head is applied only
    // once the close time has been read as well.
    EXPECT_EQ("红包返利", gift()->getActivityName());
    EXPECT_EQ(kNow + 90061, gift()->getCloseTime());
    ASSERT_EQ(1u, gift()->getRebateList()->count());
    // Cut inside the second activity: the head and the first activity are kept.
    deliverAll(11952, full.substr(0, full.size() - 6));
    EXPECT_EQ("新名", gift()->getActivityName());
    // Activity 4 stands alone: 7 went with the old list, and 5 was cut before its end, so it is
    // not added half read.
    ASSERT_EQ(1u, gift()->getRebateList()->count());
    EXPECT_NE(nullptr, gift()->getRebateItemByActivityID(4));
    // A count far above what follows reads what is there and stops.
    deliverAll(11952, RebateInfo(1, "n", "d", "i", kNow, kNow + 5, {}).substr(0, 0) + U8(1) + Str("n") + Str("d") +
                          Str("i") + U32(kNow) + U32(kNow + 5) + U16(60000) + Rebate(9, "丙", 1, {}));
    // The count announced 60000 activities and one followed, so one is listed.
    ASSERT_EQ(1u, gift()->getRebateList()->count());
    EXPECT_NE(nullptr, gift()->getRebateItemByActivityID(9));
}

TEST_F(GiftMoneyTest, AClaimMarksTheActivityOfTheLastRequestAndARefusalChangesNothing)
{
    openEvent({Rebate(7, "甲", 3, {{1, 10, 100}}), Rebate(3, "乙", 3, {{1, 10, 100}})});
    ZR_GiftMoneyManager* m = gift();
    // Two claims go out before an answer comes. The claim reply is built from amounts alone,
    // without an activity id, so the manager marks the one it remembers from the latest request,
    // here 3.
    m->cs_activity_rebate_get_reward(7);
    m->cs_activity_rebate_get_reward(3);
    EXPECT_EQ(3, m->getNowRewardID());
    // In each request 00 06 is the total length, 2E B3 is the id 11955 and the last byte is the
    // activity id.
    EXPECT_EQ((std::vector<std::string>{"00 06 00 2E B3 07", "00 06 00 2E B3 03"}), sent(11955));
    deliverAll(11956, U8(2));
    EXPECT_EQ(3, m->getRebateItemByActivityID(3)->getStatus());
    EXPECT_EQ(std::vector<std::string>{"领取失败"}, dialogs.lites);
    deliverAll(11956, RebateClaimed({{100, 0, 0}}));
    // Status 3 can be claimed and 4 is claimed. Activity 7 was requested too, but it keeps its 3
    // because the later request replaced its id.
    EXPECT_EQ(4, m->getRebateItemByActivityID(3)->getStatus());
    EXPECT_EQ(3, m->getRebateItemByActivityID(7)->getStatus());
    // A claim reply for an id no longer listed changes nothing.
    m->setNowRewardID(99);
    deliverAll(11956, RebateClaimed({}));
    EXPECT_EQ(3, m->getRebateItemByActivityID(7)->getStatus());
}

TEST_F(GiftMoneyTest, TheTimeLeftRunsOnTheServerClock)
{
    openEvent({}, kNow + 100);
    const struct
    {
        unsigned int now;
        // The time left is signed: one second past the close it must be -1, where an unsigned
        // difference would wrap to a huge positive number.
        long long left;
    } cases[] = {{kNow, 100}, {kNow + 100, 0}, {kNow + 101, -1}, {kNow + 200, -100}};
    for (const auto& c : cases)
    {
        hubtest::setServerTime(c.now);
        EXPECT_EQ(c.left, gift()->getTimeLeft()) << c.now;
    }
}

TEST_F(GiftMoneyTest, RowsStandInReplyOrderWithTheirStatusTiersAndButtons)
{
    // The second activity gathers the odd values: status 6 has no text of its own, its first tier
    // has ratio 0 and its second has the unknown type 9.
    openEvent({Rebate(7, "首充返利", 3, {{2, 10, 1234}, {1, 15, 1000}}), Rebate(3, "累计返利", 6, {{3, 0, 500}, {9, 20, 50}})});
    ZR_MainLayerGiftMoney* p = page();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ("红包返利", std::string(p->getEventName()->getString()));
    ZR_ActivityLayerList* list = listOf(p);
    ASSERT_NE(nullptr, list);
    // Rows carry their activity id as tag, which is how the tests find them.
    auto* top = dynamic_cast<ZR_GiftMoneyActivityUint*>(list->getChildByTag(7));
    auto* second = dynamic_cast<ZR_GiftMoneyActivityUint*>(list->getChildByTag(3));
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, second);
    // A larger y is higher on the screen. Activity 7 stands above 3 because it came first in the
    // reply, not because of its id.
    EXPECT_GT(top->getPositionY(), second->getPositionY());
    EXPECT_GT(list->getDescribe()->getPositionY(), top->getPositionY());
    EXPECT_EQ("充值返利说明", std::string(list->getDescribe()->getDiscription()->getString()));

    EXPECT_EQ("首充返利", std::string(top->getNameLabel()->getString()));
    EXPECT_EQ("可领取", std::string(top->getStatusLabel()->getString()));
    EXPECT_TRUE(top->getGiftButton()->isEnabled());
    // Tiers keep the reply's order too, so the type 2 tier comes first: 10 percent of 1234 is
    // 123.4, shown as 123. The type 1 tier below it is 15 percent of 1000.
    EXPECT_EQ("元宝*123", std::string(top->getTierText(0)->getString()));
    EXPECT_EQ("银两*150", std::string(top->getTierText(1)->getString()));
    EXPECT_TRUE(top->getTierGroup(0)->isVisible());
    EXPECT_EQ(1u, top->getTierIcon(0)->getChildrenCount());
    EXPECT_FALSE(top->getTierGroup(2)->isVisible());  // two tiers: the third group hides

    EXPECT_EQ("未知状态", std::string(second->getStatusLabel()->getString()));
    EXPECT_FALSE(second->getGiftButton()->isEnabled());
    EXPECT_FALSE(second->getTierGroup(0)->isVisible());  // ratio 0 hides its group
    EXPECT_TRUE(second->getTierGroup(1)->isVisible());   // an unknown type keeps the label's text

    const struct
    {
        unsigned char status;
        const char* text;
        bool enabled;
    } statuses[] = {{0, "未开始", false}, {1, "进行中", false}, {2, "等待领取", false}, {3, "可领取", true},
                    {4, "已领取", false}, {5, "不满足领奖条件", false}, {200, "未知状态", false}};
    for (const auto& s : statuses)
    {
        // The same row pointer is read after each reply, so the test relies on a reply refreshing
        // the row in place. A list that rebuilt its rows would leave `top` dangling here.
        deliverAll(11952, RebateInfo(1, "红包返利", "d", "i", kNow, kNow + 50, {Rebate(7, "首充返利", s.status, {{2, 10, 1234}})}));
        EXPECT_EQ(s.text, std::string(top->getStatusLabel()->getString())) << int(s.status);
        EXPECT_EQ(s.enabled, top->getGiftButton()->isEnabled()) << int(s.status);
    }
}

TEST_F(GiftMoneyTest, AnEventWithoutActivitiesShowsOnlyItsName)
{
    openEvent({});
    ZR_MainLayerGiftMoney* p = page();
    ASSERT_NE(nullptr, p);
    // With no activities the page makes no scroll view, and the list's create itself returns null,
    // so callers have to check it.
    EXPECT_EQ(nullptr, p->getScrollow());
    EXPECT_EQ(nullptr, ZR_ActivityLayerList::create());
}

TEST_F(GiftMoneyTest, TheCountdownShowsDaysToSecondsAndTheEventIsLeftWhenTimeIsUp)
{
    EXPECT_EQ("01天01时01分01秒", ZR_ActivityLayerList::countdownText(90061));
    EXPECT_EQ("00天00时00分00秒", ZR_ActivityLayerList::countdownText(0));
    openEvent({Rebate(7, "甲", 1, {{1, 10, 100}})}, kNow + 90061);
    ZR_MainLayerGiftMoney* p = page();
    ZR_ActivityLayerList* list = listOf(p);
    ASSERT_NE(nullptr, list);
    // The tick is called by hand, so the text is checked at an exact clock value without running
    // frames.
    list->onTick();
    EXPECT_EQ("01天01时01分01秒", std::string(list->getDescribe()->getTimeCount()->getString()));
    // One second past the close the time left is -1, and the tick closes the event in the manager.
    hubtest::setServerTime(kNow + 90062);
    list->onTick();
    EXPECT_FALSE(gift()->getIsOpen());
    EXPECT_EQ(0, gift()->getStatus());
}

TEST_F(GiftMoneyTest, ARowListensToTheClaimReplyOnlyFromItsTapAndShowsTheClaim)
{
    openEvent({Rebate(7, "甲", 3, {{1, 10, 100}}), Rebate(3, "乙", 3, {{1, 10, 100}})});
    ZR_MainLayerGiftMoney* p = page();
    ZR_ActivityLayerList* list = listOf(p);
    ASSERT_NE(nullptr, list);
    auto* row = dynamic_cast<ZR_GiftMoneyActivityUint*>(list->getChildByTag(7));
    auto* other = dynamic_cast<ZR_GiftMoneyActivityUint*>(list->getChildByTag(3));
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(0, hubtest::registrations(row, {11956}));
    // The tap does three things checked below: it registers the row for 11956, opens a wait of 15
    // seconds and sends the claim with the row's own id.
    row->onGetRewardClicked(nullptr);
    EXPECT_EQ(1, hubtest::registrations(row, {11956}));
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
    EXPECT_EQ(std::vector<std::string>{"00 06 00 2E B3 07"}, sent(11955));

    // A refusal: the notice, the row as it was, no longer listening.
    deliverAll(11956, U8(0));
    EXPECT_EQ(0, hubtest::registrations(row, {11956}));
    EXPECT_TRUE(row->getGiftButton()->isEnabled());
    // Two notices for one refusal: the manager gives one by itself, as the claim test above shows,
    // and the listening row adds the other.
    EXPECT_EQ((std::vector<std::string>{"领取失败", "领取失败"}), dialogs.lites);

    // The refusal ended the row's registration, so a second tap has to register it again before
    // the claim reply can reach it.
    row->onGetRewardClicked(nullptr);
    deliverAll(11956, RebateClaimed({{100, 0, 20}}));
    zr_test::runFrames(2, 1.0f / 30.0f);
    EXPECT_EQ(0, hubtest::registrations(row, {11956}));
    EXPECT_FALSE(row->getGiftButton()->isEnabled());
    EXPECT_EQ("已领取", std::string(row->getStatusLabel()->getString()));
    EXPECT_TRUE(other->getGiftButton()->isEnabled());
}

TEST_F(GiftMoneyTest, ARowFreedBeforeItsReplyNoLongerListens)
{
    openEvent({Rebate(7, "甲", 3, {{1, 10, 100}})});
    ZR_GiftMoneyActivityUint* row = ZR_GiftMoneyActivityUint::create();
    ASSERT_NE(nullptr, row);
    // The row has no parent, so this reference keeps it alive beyond the autorelease pool until
    // the test lets go below.
    row->retain();
    row->setActivityID(7);
    row->onGetRewardClicked(nullptr);
    ASSERT_EQ(1, hubtest::registrations(row, {11956}));
    row->release();
    zr_test::runFrame(0.0f);  // the autorelease pool lets go of it
    // The row is freed by now. Its pointer serves only to look up registrations and must not be
    // followed.
    EXPECT_EQ(0, hubtest::registrations(row, {11956}));
    deliverAll(11956, RebateClaimed({{100, 0, 0}}));  // reaches the manager only
    EXPECT_EQ(4, gift()->getRebateItemByActivityID(7)->getStatus());
}

namespace {

// Fixture for the event inside a full hub, where the hall, the page and the list run on real
// frames.
class GiftMoneyInTheHub : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_MoneyEevntManager::getInstance();
        ZR_GiftMoneyManager::getInstance();
        hubtest::setServerTime(kNow);
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_MoneyEevntManager::destroyInstance();
        ZR_GiftMoneyManager::destroyInstance();
        // The hall may have made this manager although SetUp did not, so it is destroyed here to
        // keep it out of later tests.
        ZR_OldUserReturnData::destroyInstance();
    }
};

}  // namespace

// The list's tick replaces the hall that holds it when the time is up; the new
// hall leaves the page out and nothing touches the old list afterwards.
TEST_F(GiftMoneyInTheHub, TheListLeavesTheEventWhenTimeIsUp)
{
    zr_test::ScopedStage stage(zr_test::portraitStage());
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // The event closes two seconds after the fixture's clock, so it is still open when the hall
    // builds its tabs.
    deliverAll(11952, RebateInfo(1, "红包返利", "d", "event_icon_recharge.png", kNow - 10, kNow + 2,
                                 {Rebate(7, "甲", 1, {{1, 10, 100}})}));
    hub->enterLayer(kMainLayerAllEvent, kSubLayerNone, false);
    zr_test::runFrames(10, 1.0f / 30.0f);
    ZR_LayerAllEvent* first = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    ASSERT_NE(nullptr, first);
    // The count is copied now because the first hall is replaced later and can no longer be asked.
    const int withPage = first->getTabCount();
    hubtest::setServerTime(kNow + 3);
    // Sixty frames of a thirtieth make two seconds, time for the list's own tick to see that the
    // close has passed.
    zr_test::runFrames(60, 1.0f / 30.0f);
    ZR_LayerAllEvent* second = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(withPage - 1, second->getTabCount());
    EXPECT_FALSE(ZR_GiftMoneyManager::getInstance()->getIsOpen());
}

}  // namespace test_gift_money
