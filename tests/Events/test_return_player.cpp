// The returning-player event: the manager from reply fixtures (its state, rows and
// claimed ids, the first-reply notice, the pushes, cut replies) and the page's
// header and day rows on their shipped layouts, with the claims they send.

#include "GiftEventsTestSupport.h"

#include "Game/Events/ZR_LayerOldUserReturn.h"
#include "Game/Events/ZR_NodeOldUserReturnDescribe.h"
#include "Game/Events/ZR_UnitOldUserReturn.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCNotificationCenter.h"

namespace test_return_player {

// Delivers returning-player replies to the data singleton and checks the state it keeps, the
// requests it sends, and the page drawn from it. The information reply 14002 carries the whole
// state, while 14006 and 14007 change single fields and lead to a new request. The page's table
// has the header in cell 0 and the day rows from cell 1 on, and a tap on a row sends its id in a
// claim. Since the singleton outlives a page, tests deliver the state first and build the page
// after it.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace giftdata;
using hallTest::deliverAll;

namespace {

const unsigned int kNow = 1700000000u;  // the hall fixture's clock

Bundle gold(unsigned int n)
{
    Bundle b;
    b.gold = n;
    return b;
}

// Counts the "iback_msg_main" notices.
class NoticeCounter : public CCObject
{
public:
    // Passing null as the object means that the notice is heard from any sender.
    NoticeCounter()
    {
        CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(NoticeCounter::heard), "iback_msg_main", nullptr);
    }
    // The notification centre does not keep its observers alive, so a counter that stayed
    // registered would be called after its end.
    ~NoticeCounter() { CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    void heard(CCObject*) { ++count; }
    int count = 0;
};

class ReturnPlayerTest : public GiftFixture
{
protected:
    ZR_OldUserReturnData* data() { return ZR_OldUserReturnData::getInstance(); }

    // Row i has id 10 + i and gold 100 * i. The ids differ from the row numbers on purpose, so
    // mixing up the two shows: row 2 must claim 12.
    std::vector<DayRow> rows(int n)
    {
        std::vector<DayRow> out;
        for (int i = 1; i <= n; ++i)
            out.push_back({(unsigned char)(10 + i), gold(100u * i)});
        return out;
    }

    ZR_LayerOldUserReturn* page()
    {
        ZR_LayerOldUserReturn* p = ZR_LayerOldUserReturn::create();
        EXPECT_NE(nullptr, p);
        if (p)
            scene->addChild(p);
        // Lets the table build its visible cells before a test asks for them.
        settle(2);
        return p;
    }

    // The cell shown at `index`, or the one the table would make for it when it is out of view.
    static CCTableViewCell* cell(ZR_LayerOldUserReturn* p, unsigned int index)
    {
        // The table answers null for a cell that is scrolled out of view. Asking the page as data
        // source builds the cell, so rows further down can be checked without scrolling.
        CCTableViewCell* shown = p->getTable()->cellAtIndex(index);
        return shown ? shown : p->tableCellAtIndex(p->getTable(), index);
    }
    template <class T>
    static T* in(CCTableViewCell* c)
    {
        // The content is the cell's first child. An empty cell, or content of another type, gives
        // null, which lets a test tell header and day rows apart.
        return c && c->getChildrenCount() ? dynamic_cast<T*>((CCObject*)c->getChildren()->objectAtIndex(0)) : nullptr;
    }
};

}  // namespace

TEST_F(ReturnPlayerTest, TheInformationReplyFillsTheStateAndAnIbackOfZeroKeepsTheRest)
{
    deliverAll(14002, Iback(5, kNow + 50, kNow + 100, 3, 640, {{1, gold(50)}, {1, gold(70)}, {2, Bundle()}}, {1}));
    ZR_OldUserReturnData* d = data();
    EXPECT_EQ(1, d->getIsIback());
    EXPECT_EQ(5, d->getBackVipLevel());
    EXPECT_EQ((int)kNow + 50, d->getStopTime());
    EXPECT_EQ((int)kNow + 100, d->getEndTime());
    // This value and the next are not passed in above; the Iback helper puts them into the reply
    // itself.
    EXPECT_EQ(2, d->getDungeonMulti());
    EXPECT_EQ(8, d->getGerCutoff());
    EXPECT_EQ(3, d->getBackDayCnt());
    EXPECT_EQ(640, d->getPayAmount());
    ASSERT_EQ(3u, d->GetVecRewardData().size());
    ASSERT_NE(nullptr, d->GetRewardData(1));
    EXPECT_EQ(50u, d->GetRewardData(1)->m_reward.m_nGold);  // two rows of one id: the first
    EXPECT_EQ(nullptr, d->GetRewardData(9));
    EXPECT_EQ(std::vector<unsigned char>{1}, d->GetVecGetRewardList());

    // The body is a single byte here. With a 0 in it nothing more is read, so the older fields
    // stay as they were.
    deliverAll(14002, U8(0));
    EXPECT_EQ(0, d->getIsIback());
    EXPECT_EQ((int)kNow + 100, d->getEndTime());
    EXPECT_EQ(3u, d->GetVecRewardData().size());
    EXPECT_TRUE(d->IsOpen());  // still answers from the old end time

    // A reply cut short anywhere changes nothing.
    const std::string full = Iback(7, 1, 2, 9, 9, {{4, gold(1)}}, {4, 5});
    // The lengths are in bytes, while the text uses three characters for each byte, hence the
    // factor. The last case lacks just one byte.
    for (size_t keep : {3u, 25u, 40u, (unsigned)zrtest::HexBytes(full).size() - 1})
    {
        deliverAll(14002, full.substr(0, keep * 3));
        EXPECT_EQ(0, d->getIsIback()) << keep;
        // The cut reply holds VIP level 7 near its start. Still reading 5 shows that nothing is
        // stored until the whole reply has been read.
        EXPECT_EQ(5, d->getBackVipLevel()) << keep;
        EXPECT_EQ(3u, d->GetVecRewardData().size()) << keep;
    }
}

TEST_F(ReturnPlayerTest, OpenAndCanGetMoreAnswerFromTheEndTimeAndTheCounts)
{
    const struct
    {
        int end;
        // The end time itself counts as closed: the event is open only while the end lies after
        // the clock, and 0 or a negative end is closed too.
        bool open;
    } ends[] = {{0, false}, {-5, false}, {(int)kNow - 1, false}, {(int)kNow, false}, {(int)kNow + 1, true}};
    for (const auto& c : ends)
    {
        data()->setEndTime(c.end);
        EXPECT_EQ(c.open, data()->IsOpen()) << c.end;
    }
    const struct
    {
        unsigned char days;
        std::vector<unsigned char> claimed;
        // More can be claimed while the day count is above the number of claimed ids. Only the
        // number matters: 7, 8 and 9 match no row, and three claims against two days give false,
        // not a wrapped difference.
        bool more;
    } counts[] = {{3, {1, 2, 3}, false}, {3, {1}, true}, {0, {}, false}, {1, {}, true}, {2, {7, 8, 9}, false}};
    for (const auto& c : counts)
    {
        // Two rows are sent in each case, so the row count cannot be what decides the answer.
        deliverAll(14002, Iback(1, 0, 0, c.days, 0, rows(2), c.claimed));
        EXPECT_EQ(c.more, data()->IsCanGetMore()) << int(c.days) << " " << c.claimed.size();
    }
}

TEST_F(ReturnPlayerTest, OnlyTheFirstInformationReplyIsAnnounced)
{
    NoticeCounter notices;
    // Even a reply that reports no returning state is announced, and it uses up the one notice of
    // this instance.
    deliverAll(14002, U8(0));
    deliverAll(14002, Iback(1, 0, 0, 1, 0, rows(1), {}));
    EXPECT_EQ(1, notices.count);
    // The mark for the first reply lives in the instance, so a new one announces again. It is
    // created before the next reply so that it is there to receive it.
    ZR_OldUserReturnData::destroyInstance();
    ZR_OldUserReturnData::getInstance();
    deliverAll(14002, U8(0));
    EXPECT_EQ(2, notices.count);
}

TEST_F(ReturnPlayerTest, ThePushesStoreTheirFieldsAndAskAgain)
{
    deliverAll(14002, Iback(1, kNow + 50, kNow + 100, 1, 0, rows(2), {}));
    // The day change stores isIback as received, then asks 14001.
    deliverAll(14007, U8(2) + U8(4));
    EXPECT_EQ(2, data()->getIsIback());
    EXPECT_EQ(4, data()->getBackDayCnt());
    // The frame reads: length 5, a zero byte, then 36 B1, which is 14001. The length counts the
    // two bytes it is written in.
    EXPECT_EQ(std::vector<std::string>{"00 05 00 36 B1"}, sent(14001));
    // Only this reply brings the state back to a proper value after the 2 that the push stored.
    deliverAll(14002, U8(0));
    EXPECT_EQ(0, data()->getIsIback());
    // The state update stores VIP and amount, then asks the box offers.
    deliverAll(14006, U8(9) + U32(3000));
    EXPECT_EQ(9, data()->getBackVipLevel());
    EXPECT_EQ(3000, data()->getPayAmount());
    EXPECT_EQ(1u, sent(12007).size());
    data()->cs_iback_get_reward(12);
    // One byte longer than the bare request: 36 B4 is 14004, and 0C is the id 12.
    EXPECT_EQ(std::vector<std::string>{"00 06 00 36 B4 0C"}, sent(14004));
}

TEST_F(ReturnPlayerTest, ThePageHasAHeaderAndOneCellPerDayRow)
{
    // 90061 seconds to the stop time are one day, hour, minute and second, which gives the header
    // its four ones. Seven rows and the header make eight cells.
    deliverAll(14002, Iback(6, kNow + 90061, kNow + 200000, 3, 1280, rows(7), {12}));
    ZR_LayerOldUserReturn* p = page();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(ZR_TextMgr::getText("80000045"), p->getEventName()->getString());
    EXPECT_EQ(8u, p->numberOfCellsInTableView(p->getTable()));
    auto* header = in<ZR_NodeOldUserReturnDescribe>(cell(p, 0));
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(ZR_Format::fill(ZR_TextMgr::getText("80000046"), {1280, 6}), header->getDetail()->getString());
    EXPECT_EQ(ZR_Format::fill(ZR_TextMgr::getText("80000052"), {1, 1, 1, 1}), header->getTimeCount()->getString());
    EXPECT_EQ(ZR_TextMgr::getText("80000051"), header->getDiscription()->getString());

    // Rows 1 to 3 are reached; row 2 (id 12) is claimed.
    const struct
    {
        unsigned int index;
        bool enabled;
        // The count tells whether the reward is still there, not whether it can be taken now. Rows
        // 4 and 7 lie beyond day 3, so they are disabled but still show 1/1.
        const char* count;
    } cases[] = {{1, true, "1/1"}, {2, false, "0/1"}, {3, true, "1/1"}, {4, false, "1/1"}, {7, false, "1/1"}};
    for (const auto& c : cases)
    {
        auto* row = in<ZR_UnitOldUserReturn>(cell(p, c.index));
        ASSERT_NE(nullptr, row) << c.index;
        EXPECT_EQ(c.enabled, row->getCollectButton()->isEnabled()) << c.index;
        EXPECT_EQ(c.count, std::string(row->getCount()->getString())) << c.index;
        // The caption carries the row number, not the id from the reply.
        EXPECT_EQ(ZR_Format::fill(ZR_TextMgr::getText("80000050"), {(int)c.index}), row->getCaption()->getString());
    }
}

TEST_F(ReturnPlayerTest, ARowShowsAtMostThreeRewardEntries)
{
    Bundle many;
    many.coin = 100;
    many.gold = 20;
    many.reputation = 5;
    many.items = {{14001, 2}};
    Bundle general;
    general.generals = {10001};
    const struct
    {
        const char* what;
        Bundle bundle;
        int icons;
    } cases[] = {{"four entries", many, 3}, {"one general", general, 1}, {"empty", Bundle(), 0}};
    for (const auto& c : cases)
    {
        ZR_OldUserReturnRewardData row;
        row.m_id = 1;
        SerBuffer buffer;
        const std::string hex = c.bundle.hex();
        // Wraps the bundle in a reply of its own, so that it is read by the same code as a real
        // one. The 5 is the head that the length includes: two bytes of length, one zero byte and
        // two of id.
        zrtest::FillReplyBuffer(buffer, U16(5 + zrtest::HexBytes(hex).size()) + U8(0) + U16(1) + hex);
        unsigned short id = 0;
        ASSERT_TRUE(row.m_reward.reset(zr_replyBodyOf(&buffer, &id)));
        ZR_UnitOldUserReturn* unit = ZR_UnitOldUserReturn::create(row, 1);
        ASSERT_NE(nullptr, unit);
        int icons = 0;
        // A slot counts when its icon is visible and has something drawn in it. The bundle with
        // four entries fills the three slots and drops the rest.
        for (int slot = 0; slot < 3; ++slot)
            icons += unit->getIcon(slot)->isVisible() && unit->getIcon(slot)->getChildrenCount() > 0;
        EXPECT_EQ(c.icons, icons) << c.what;
    }
}

TEST_F(ReturnPlayerTest, AClaimSendsOnceAndItsReplyShowsTheRewardOrARefusalThenAsksAgain)
{
    deliverAll(14002, Iback(6, kNow + 100, kNow + 200, 3, 0, rows(3), {}));
    ZR_LayerOldUserReturn* p = page();
    ASSERT_NE(nullptr, p);
    auto* row = in<ZR_UnitOldUserReturn>(cell(p, 2));
    ASSERT_NE(nullptr, row);
    row->onGetItem(nullptr);
    // The button goes off with the tap, before any reply, so a second tap cannot send the claim
    // again.
    EXPECT_FALSE(row->getCollectButton()->isEnabled());
    // The reply to a claim brings a result but no id, so the page has to remember which row was
    // asked for.
    EXPECT_EQ(12, ZR_LayerOldUserReturn::m_lastGetItem);
    EXPECT_EQ(std::vector<std::string>{"00 06 00 36 B4 0C"}, sent(14004));

    const struct
    {
        unsigned char result;
        // Results 2 to 5 have a notice each. 1 and the unlisted 6 show none, yet they ask for the
        // state again like the others.
        const char* notice;  // null: none
    } cases[] = {{2, "80000047"}, {3, "80000048"}, {4, "80000049"}, {5, "80000053"}, {6, nullptr}, {1, nullptr}};
    size_t asks = 0;
    for (const auto& c : cases)
    {
        dialogs.lites.clear();
        deliverAll(14005, U8(c.result));
        if (c.notice)
            EXPECT_EQ(std::vector<std::string>{ZR_TextMgr::getText(c.notice)}, dialogs.lites) << int(c.result);
        else
            EXPECT_TRUE(dialogs.lites.empty()) << int(c.result);
        // The server keeps the earlier requests, so the total has to grow by one with each reply.
        EXPECT_EQ(++asks, sent(14001).size()) << int(c.result);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ReturnPlayerTest, AStateUpdateRedrawsOnlyTheHeaderAndAnInformationReplyEveryCell)
{
    deliverAll(14002, Iback(6, kNow + 100, kNow + 200, 3, 100, rows(2), {}));
    ZR_LayerOldUserReturn* p = page();
    ASSERT_NE(nullptr, p);
    ZR_NodeOldUserReturnDescribe* header = in<ZR_NodeOldUserReturnDescribe>(cell(p, 0));
    ZR_UnitOldUserReturn* row = in<ZR_UnitOldUserReturn>(cell(p, 1));
    deliverAll(14006, U8(8) + U32(900));
    ZR_NodeOldUserReturnDescribe* header2 = in<ZR_NodeOldUserReturnDescribe>(cell(p, 0));
    // A different object means that the cell was built anew; the same pointer for the row below
    // means that it was left alone.
    EXPECT_NE(header, header2);
    EXPECT_EQ(row, in<ZR_UnitOldUserReturn>(cell(p, 1)));
    EXPECT_EQ(ZR_Format::fill(ZR_TextMgr::getText("80000046"), {900, 8}), header2->getDetail()->getString());
    // Id 11 belongs to row 1 and is now claimed, so the rebuilt row must also show its button off.
    deliverAll(14002, Iback(6, kNow + 100, kNow + 200, 3, 100, rows(2), {11}));
    auto* redrawn = in<ZR_UnitOldUserReturn>(cell(p, 1));
    EXPECT_NE(row, redrawn);
    EXPECT_FALSE(redrawn->getCollectButton()->isEnabled());
}

TEST_F(ReturnPlayerTest, TheHeaderCountsDownToZeroAndStops)
{
    deliverAll(14002, Iback(6, kNow + 2, kNow + 200, 3, 100, rows(1), {}));
    ZR_LayerOldUserReturn* p = page();
    auto* header = in<ZR_NodeOldUserReturnDescribe>(cell(p, 0));
    ASSERT_NE(nullptr, header);
    // Eight seconds past the stop time, so the time left is negative and has to be shown as zeros.
    hubtest::setServerTime(kNow + 10);
    // Called by hand, so the test need not wait for the scheduled tick.
    header->TimeTick(0);
    EXPECT_EQ(ZR_Format::fill(ZR_TextMgr::getText("80000052"), {0, 0, 0, 0}), header->getTimeCount()->getString());
    // Unscheduled: a later clock does not change it.
    hubtest::setServerTime(kNow - 100);
    settle(40);
    EXPECT_EQ(ZR_Format::fill(ZR_TextMgr::getText("80000052"), {0, 0, 0, 0}), header->getTimeCount()->getString());
}

// The hall opened on the returning-player sub-layer shows the page from the
// loopback peer's replies.
TEST_F(ReturnPlayerTest, TheHallOpenedOnTheReturningSubLayerShowsThePageFromThePeer)
{
    server.answer(14001, zrtest::LoopbackGameServer::Frame(
                             14002, zrtest::HexBytes(Iback(4, kNow + 3600, kNow + 7200, 2, 600, rows(3), {11}))));
    // Fetches the state before the hall is opened, so that the event is known to be running when
    // the hall builds its pages.
    data()->cs_iback_info();
    ASSERT_TRUE(hubtest::pumpUntil([&] { return data()->getIsIback() == 1; }));
    ZR_LayerAllEvent* hall = open(kSubLayerEventOldUser);
    ASSERT_NE(nullptr, hall);
    settle(40);
    auto* p = dynamic_cast<ZR_LayerOldUserReturn*>(hall->getPage(hall->getSelectIndex()));
    ASSERT_NE(nullptr, p);
    // The header and the three day rows.
    EXPECT_EQ(4u, p->numberOfCellsInTableView(p->getTable()));
    auto* first = in<ZR_UnitOldUserReturn>(cell(p, 1));
    auto* second = in<ZR_UnitOldUserReturn>(cell(p, 2));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // Two days are reached and id 11, row 1, is claimed, so of the first two rows only the second
    // can be collected.
    EXPECT_FALSE(first->getCollectButton()->isEnabled());  // claimed
    EXPECT_TRUE(second->getCollectButton()->isEnabled());
}

}  // namespace test_return_player
