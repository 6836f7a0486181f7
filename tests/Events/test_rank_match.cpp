// The ranking events: their managers from reply fixtures (entries and their two
// rewards, times kept on refresh, cut replies), the pages' countdowns and their
// refresh against the loopback peer, and the rows on their shipped layouts.

#include "EventsHallTestSupport.h"
#include "PageTexts.h"
#include "RankMatchFixtures.h"

#include "LoopbackGameServer.h"
#include "SocketTestSupport.h"

#include "Game/Events/ZR_LayerLevelMatch.h"
#include "Game/Events/ZR_LayerPowerMatch.h"
#include "Game/Events/ZR_NodeLevelMatch.h"
#include "Game/Events/ZR_NodePowerMatch.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Item/RewardTempleteValue.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

namespace test_rank_match {

// Feeds ranking replies to the two managers and checks what they keep, then builds pages and rows
// that read from those managers. An open reply brings the stop and end times with a list, a list
// reply brings the list alone, and a row finds its entry in the manager by its index. For that
// reason the tests deliver a reply before they create a row. The fight-power and level events run
// the same way under different message ids and with different countdown and label formats. Most
// cases hand replies straight to the client; one page test goes through the loopback peer.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace rankdata;

namespace {

// A plain copy of one reward, so that an expected value can be written in braces, compared whole
// and printed on failure.
struct Entry
{
    unsigned char type;
    unsigned short id;
    unsigned int number;
};

// Meant for index 0 and 1. A slot without a reward still gives an object, which reads as {0, 0,
// 0}; from index 2 on there is none, as the first test checks for 2.
Entry entryOf(ZR_RankMatchUnit* unit, unsigned char index)
{
    RewardTempleteValue* v = unit->getRewardByIndex(index);
    return {v->getType(), v->getValueID(), v->getNumber()};
}

bool operator==(const Entry& a, const Entry& b) { return a.type == b.type && a.id == b.id && a.number == b.number; }
std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    // The cast matters: an unsigned char would be printed as a character, not as a number.
    return os << "{" << int(e.type) << ", " << e.id << ", " << e.number << "}";
}

// The entry every case puts after its own, which must read whole.
const std::string kNext = Unit(777, 9, "next", [] {
    // Reads back as {1, 21100, 5}. Any byte too many or too few taken from the entry before it
    // would spoil this value, the name or the 777.
    Bundle b;
    b.coin = 5;
    return b;
}());

// Loads the item and general tables that rows need for reward names.
class RankMatchTest : public hallTest::HallFixture
{
protected:
    void SetUp() override
    {
        hallTest::HallFixture::SetUp();
        ASSERT_TRUE(ItemManager::getInstance()->initItemTemplete());
        ASSERT_TRUE(ZR_GerManager::getInstance()->initTemplete());
        // The managers register before any page, as the loading scene makes them.
        ZR_PowerMatchManager::getInstance();
        ZR_LevelMatchManager::getInstance();
    }
};

// Compares whole label texts, so a part such as "*2" is not found inside a longer label.
bool has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

// Two rewards are kept from a bundle of any length, but the reader still has to pass over the rest
// of it. The entry placed behind each case shows whether it stopped at the right byte.
TEST_F(RankMatchTest, AnEntryTakesTheFirstTwoRewardsOfItsBundleAndTheNextEntryStillReads)
{
    Bundle goldAndItem;
    goldAndItem.gold = 50;
    goldAndItem.items = {{13001, 2}};
    Bundle threeAmounts;
    // On the wire the amounts come before the items and generals. Coin and role experience
    // therefore fill both slots, and the reputation, the item and the general are read but not
    // kept.
    threeAmounts.coin = 100;
    threeAmounts.roleExp = 200;
    threeAmounts.reputation = 300;
    threeAmounts.items = {{14001, 1}};
    threeAmounts.generals = {10001};
    Bundle oneGeneral;
    oneGeneral.generals = {10002};
    Bundle itemOfNoCount;
    // A count of 0 must not be taken for an empty slot: the template id is kept and only the
    // number is 0.
    itemOfNoCount.items = {{14001, 0}};
    const struct
    {
        const char* what;
        Bundle bundle;
        Entry first, second;
    } cases[] = {
        {"gold and an item", goldAndItem, {1, 21101, 50}, {1, 13001, 2}},
        {"three amounts: the first two in wire order", threeAmounts, {1, 21100, 100}, {1, 21103, 200}},
        {"one general", oneGeneral, {2, 10002, 1}, {0, 0, 0}},
        {"empty", Bundle(), {0, 0, 0}, {0, 0, 0}},
        {"an item of count 0 still fills its entry", itemOfNoCount, {1, 14001, 0}, {0, 0, 0}},
    };
    ZR_PowerMatchManager* power = ZR_PowerMatchManager::getInstance();
    for (const auto& c : cases)
    {
        // Goes to the same manager in each round. A count of 2 every time shows that a reply
        // replaces the list instead of adding to it.
        hallTest::deliverAll(11968, List({Unit(123456789012ull, 3, "孙仲谋", c.bundle), kNext}));
        ASSERT_EQ(2u, power->getArray()->count()) << c.what;
        ZR_PowerMatchUnit* unit = power->getUnit(0);
        // Larger than 32 bits can hold, so a fight power cut to an unsigned int on the way would
        // show up here.
        EXPECT_EQ(123456789012ull, unit->getRoleFightPower()) << c.what;
        EXPECT_EQ(3, unit->getRankNum()) << c.what;
        EXPECT_STREQ("孙仲谋", unit->getRoleName()) << c.what;
        EXPECT_EQ(c.first, entryOf(unit, 0)) << c.what;
        EXPECT_EQ(c.second, entryOf(unit, 1)) << c.what;
        EXPECT_EQ(nullptr, unit->getRewardByIndex(2)) << c.what;
        ZR_PowerMatchUnit* next = power->getUnit(1);
        EXPECT_EQ(777u, next->getRoleFightPower()) << c.what;
        EXPECT_STREQ("next", next->getRoleName()) << c.what;
        EXPECT_EQ((Entry{1, 21100, 5}), entryOf(next, 0)) << c.what;
    }
}

TEST_F(RankMatchTest, TheOpenReplySetsTheTimesAndARefreshReplacesOnlyTheList)
{
    ZR_LevelMatchManager* level = ZR_LevelMatchManager::getInstance();
    // Clears the singleton's end time, so that the value checked below can only come from the
    // reply.
    level->setEndTime(0);
    hallTest::deliverAll(11960, Open(kNow + 100, kNow + 200, {Unit(5000, 1, "甲", Bundle()), kNext}));
    EXPECT_EQ(kNow + 100, level->getStopTime());
    EXPECT_EQ(kNow + 200, level->getEndTime());
    ASSERT_EQ(2u, level->getArray()->count());
    EXPECT_EQ(5000u, level->getUnit(0)->getRoleExp());

    // A list reply has no times in it, so the ones from the open reply have to survive it.
    hallTest::deliverAll(11963, List({kNext}));
    EXPECT_EQ(kNow + 100, level->getStopTime());
    EXPECT_EQ(kNow + 200, level->getEndTime());
    ASSERT_EQ(1u, level->getArray()->count());
    EXPECT_STREQ("next", level->getUnit(0)->getRoleName());

    // An empty list is a valid reply and clears the rows, unlike a reply that lacks its count.
    hallTest::deliverAll(11963, List({}));
    EXPECT_EQ(0u, level->getArray()->count());
    EXPECT_EQ(kNow + 200, level->getEndTime());

    // The fight-power event's replies leave the level event alone.
    hallTest::deliverAll(11965, Open(1, 2, {kNext}));
    // The 1 and 2 sent as times to the other event must not show up here, nor its one entry.
    EXPECT_EQ(kNow + 100, level->getStopTime());
    EXPECT_EQ(0u, level->getArray()->count());
}

TEST_F(RankMatchTest, CutRepliesChangeNothingOrKeepTheWholeEntriesBeforeTheCut)
{
    ZR_PowerMatchManager* power = ZR_PowerMatchManager::getInstance();
    hallTest::deliverAll(11965, Open(kNow + 10, kNow + 20, {kNext}));
    // Cut inside the times: nothing changes.
    hallTest::deliverAll(11965, U32(1) + U16(7));
    // Four whole bytes did arrive for the first time, yet it is not stored: the times change
    // together or not at all.
    EXPECT_EQ(kNow + 10, power->getStopTime());
    EXPECT_EQ(kNow + 20, power->getEndTime());
    EXPECT_EQ(1u, power->getArray()->count());
    // Without its count: nothing changes.
    hallTest::deliverAll(11968, "");
    EXPECT_EQ(1u, power->getArray()->count());
    // Cut inside the second entry's bundle: the first entry stays, the cut one is dropped.
    const std::string second = Unit(9, 2, "乙", Bundle());
    // The count promises three entries, but one whole entry and a shortened one follow. What
    // counts is what could be read, so the list ends with one.
    hallTest::deliverAll(11968, U16(3) + Unit(8, 1, "甲", Bundle()) + second.substr(0, second.size() - 6));
    ASSERT_EQ(1u, power->getArray()->count());
    EXPECT_STREQ("甲", power->getUnit(0)->getRoleName());
    // A name of length 0 reads as an empty name.
    hallTest::deliverAll(11968, List({Unit(8, 1, "", Bundle()), kNext}));
    ASSERT_EQ(2u, power->getArray()->count());
    EXPECT_STREQ("", power->getUnit(0)->getRoleName());
}

// The fight-power format shows the exact time. The level format drops the seconds and adds one to
// the minutes in each case, even on a full hour.
TEST_F(RankMatchTest, CountdownsInBothFormats)
{
    const struct
    {
        // 90061 is 86400 + 3600 + 60 + 1, one of each unit. 3599 has 59 whole minutes, and the
        // added one makes it 60 without a carry into the hours.
        long long left;
        const char* power;
        const char* level;
    } cases[] = {
        {90061, "1天01:01:01", "1天01时02分"},
        {3599, "0天00:59:59", "0天00时60分"},
        {5 * 3600, "0天05:00:00", "0天05时01分"},
        {1, "0天00:00:01", "0天00时01分"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.power, ZR_LayerPowerMatch::countdownFor(c.left)) << c.left;
        EXPECT_EQ(c.level, ZR_LayerLevelMatch::countdownFor(c.left)) << c.left;
    }
}

TEST_F(RankMatchTest, APageBuiltAfterTheStopShowsTheEndOnItsFirstTickAndStopsTicking)
{
    ZR_PowerMatchManager* power = ZR_PowerMatchManager::getInstance();
    // Already past when the page is built, so there is no countdown to show.
    power->setStopTime(kNow - 5);
    ZR_LayerPowerMatch* page = ZR_LayerPowerMatch::create(0);
    ASSERT_NE(nullptr, page);
    scene->addChild(page);
    ASSERT_NE(nullptr, page->getTimeCount());
    const std::string layoutText = page->getTimeCount()->getString();
    // Ten frames of 0.05 make half a second, which is less than the one-second tick. The label
    // must still hold the layout's own text.
    zr_test::runFrames(10, 0.05f);
    EXPECT_EQ(layoutText, page->getTimeCount()->getString()) << "before the first tick";
    // Brings the total to 1.1 seconds, just past the first tick.
    zr_test::runFrames(12, 0.05f);
    EXPECT_EQ("活动已结束", std::string(page->getTimeCount()->getString()));
    // A later stop time no longer reaches the label.
    power->setStopTime(kNow + 90061);
    // Two more seconds would hold further ticks if the page were still scheduled, and the new stop
    // time would then replace the text.
    zr_test::runFrames(40, 0.05f);
    EXPECT_EQ("活动已结束", std::string(page->getTimeCount()->getString()));

    ZR_LevelMatchManager::getInstance()->setStopTime(kNow + 90061);
    ZR_LayerLevelMatch* levelPage = ZR_LayerLevelMatch::create(0);
    ASSERT_NE(nullptr, levelPage);
    scene->addChild(levelPage);
    zr_test::runFrames(22, 0.05f);
    ASSERT_NE(nullptr, levelPage->getTimeCount());
    const std::string shown = levelPage->getTimeCount()->getString();
    // The clock may move on while the frames run. 90060 seconds left still give 02 minutes, but
    // 90059 give 01, so both are accepted.
    EXPECT_TRUE(shown == "1天01时02分" || shown == "1天01时01分") << shown;
}

TEST_F(RankMatchTest, ABuiltPageAsksForTheListAndRebuildsItsRowsFromTheReply)
{
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    server.answer(11967, zrtest::LoopbackGameServer::Frame(
                             11968, zrtest::HexBytes(List({Unit(99999, 1, "曹孟德", Bundle()),
                                                           Unit(88888, 2, "", Bundle()), kNext}))));
    // An hour ahead, so the page is built while the event is still running.
    ZR_PowerMatchManager::getInstance()->setStopTime(kNow + 3600);
    ZR_LayerPowerMatch* page = ZR_LayerPowerMatch::create(0);
    ASSERT_NE(nullptr, page);
    scene->addChild(page);
    ASSERT_NE(nullptr, page->getTable());
    // The answer is waiting at the server, but it cannot arrive until frames are pumped, so the
    // table has to start out empty.
    EXPECT_EQ(0u, page->getTable()->getContainer()->getChildrenCount()) << "no rows before the reply";
    ASSERT_TRUE(hubtest::pumpUntil([&] { return ZR_PowerMatchManager::getInstance()->getArray()->count() == 3; }));
    // The manager has the list at this point; the page gets two frames to rebuild its table from
    // it.
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(1u, hubtest::framesOf(server, 11967).size());
    EXPECT_EQ(3u, page->numberOfCellsInTableView(page->getTable()));
    CCTableViewCell* first = page->getTable()->cellAtIndex(0);
    CCTableViewCell* second = page->getTable()->cellAtIndex(1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    const std::vector<std::string> one = shownTexts(first);
    EXPECT_TRUE(has(one, "1") && has(one, "曹孟德") && has(one, "战斗力:99999"));
    const std::vector<std::string> two = shownTexts(second);
    // The second entry was sent without a name. Its row keeps the rank but masks both the name and
    // the fight power.
    EXPECT_TRUE(has(two, "2") && has(two, "???") && has(two, "战斗力:???"));
    // Every cell has the size of the fourth row layout.
    ZR_NodePowerMatch* measure = ZR_NodePowerMatch::create(-1);
    // An index of -1 has no entry in the list and picks the fourth layout, which makes it usable
    // for measuring alone.
    ASSERT_NE(nullptr, measure);
    EXPECT_EQ(measure->getUnitSize().height, page->cellSizeForTable(page->getTable()).height);
    EXPECT_GT(measure->getUnitSize().height, 0);
}

// The first three ranks have a layout each and the others share the fourth. Index 2 is the last
// with its own, 3 the first to share; -1 falls to the shared one too.
TEST_F(RankMatchTest, RowsPickTheirLayoutByIndex)
{
    const struct
    {
        int index;
        const char* power;
        const char* level;
    } cases[] = {
        {0, "ccbfiles/obj_zdlmatch_unit01.ccbi", "ccbfiles/obj_lvmatch_unit01.ccbi"},
        {2, "ccbfiles/obj_zdlmatch_unit03.ccbi", "ccbfiles/obj_lvmatch_unit03.ccbi"},
        {3, "ccbfiles/obj_zdlmatch_unit04.ccbi", "ccbfiles/obj_lvmatch_unit04.ccbi"},
        {57, "ccbfiles/obj_zdlmatch_unit04.ccbi", "ccbfiles/obj_lvmatch_unit04.ccbi"},
        {-1, "ccbfiles/obj_zdlmatch_unit04.ccbi", "ccbfiles/obj_lvmatch_unit04.ccbi"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.power, ZR_NodeRankMatch::layoutFor("ccbfiles/obj_zdlmatch_unit", c.index)) << c.index;
        EXPECT_EQ(c.level, ZR_NodeRankMatch::layoutFor("ccbfiles/obj_lvmatch_unit", c.index)) << c.index;
        // Each of them ships and measures the row.
        ZR_NodePowerMatch* power = ZR_NodePowerMatch::create(c.index);
        ZR_NodeLevelMatch* level = ZR_NodeLevelMatch::create(c.index);
        ASSERT_TRUE(power && level);
        EXPECT_GT(power->getUnitSize().width, 0) << c.index;
        // A size above 0 shows that the layout file was found and loaded, even for an index such
        // as -1 that has no entry.
        EXPECT_GT(level->getUnitSize().width, 0) << c.index;
    }
}

TEST_F(RankMatchTest, RewardSlotsShowTheirItemsGeneralsFramesAndHideEmptyOnes)
{
    Bundle goldAndItem;
    goldAndItem.gold = 50;
    goldAndItem.items = {{13001, 2}};
    Bundle generalOnly;
    generalOnly.generals = {10001};
    Bundle unknownItem;
    // The unknown template comes first and a known one second, to show that a slot that cannot be
    // filled does not stop the next.
    unknownItem.items = {{4321, 3}, {14101, 1}};
    hallTest::deliverAll(11968, List({Unit(1, 1, "甲", goldAndItem), Unit(2, 2, "乙", generalOnly),
                                      Unit(3, 3, "丙", unknownItem)}));
    ZR_NodePowerMatch* row = ZR_NodePowerMatch::create(0);
    ASSERT_NE(nullptr, row);
    std::vector<std::string> texts = shownTexts(row);
    // Gold 50 is stored as item 21101, as the first test shows, so its name comes from the item
    // table like that of any other item.
    EXPECT_TRUE(has(texts, "元宝*50")) << "a currency shows as its item";
    EXPECT_TRUE(has(texts, "追风马*2"));

    row = ZR_NodePowerMatch::create(1);
    ASSERT_NE(nullptr, row);
    texts = shownTexts(row);
    EXPECT_TRUE(has(texts, "赵云飞*1"));
    // The empty second slot is hidden: one reward name only.
    int rewardNames = 0;
    // The star between name and count marks a reward label, so counting stars counts the slots in
    // use.
    for (const std::string& t : texts)
        rewardNames += t.find('*') != std::string::npos;
    EXPECT_EQ(1, rewardNames);

    // A template the item table lacks leaves its slot as the layout drew it.
    row = ZR_NodePowerMatch::create(2);
    ASSERT_NE(nullptr, row);
    texts = shownTexts(row);
    EXPECT_TRUE(has(texts, "虎符残片上*1"));
    // has() compares whole texts, so this rules out a label with the count but no name in front of
    // it.
    EXPECT_FALSE(has(texts, "*3"));
}

// The cases sit on both sides of each change of frame: 3 and 4, then 17 and 18.
TEST_F(RankMatchTest, FramesByItemType)
{
    const struct
    {
        unsigned char type;
        const char* frame;
    } cases[] = {
        {0, "pic_bkg_item_quality_1.png"},  {3, "pic_bkg_item_quality_1.png"}, {4, "pic_bkg_item_quality_3.png"},
        {17, "pic_bkg_item_quality_3.png"}, {18, "pic_bkg_item_quality.png"},  {25, "pic_bkg_item_quality.png"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.frame, ZR_NodeRankMatch::frameForItemType(c.type)) << int(c.type);

    // A row shows the frame of its items' types.
    Bundle two;
    // The two items have types 3 and 4, on either side of the first change, so one row must show
    // one frame of each kind.
    two.items = {{13001, 1}, {14001, 1}};
    hallTest::deliverAll(11968, List({Unit(1, 1, "甲", two)}));
    ZR_NodePowerMatch* row = ZR_NodePowerMatch::create(0);
    ASSERT_NE(nullptr, row);
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    int typeThree = 0, typeFour = 0;
    std::vector<CCSprite*> sprites;
    screensizes::collect<CCSprite>(row, sprites);
    for (CCSprite* s : sprites)
    {
        // Compares what the sprite displays with the cached frame; the result adds 0 or 1 to the
        // count.
        typeThree += s->isFrameDisplayed(cache->spriteFrameByName("pic_bkg_item_quality_1.png"));
        typeFour += s->isFrameDisplayed(cache->spriteFrameByName("pic_bkg_item_quality_3.png"));
    }
    EXPECT_EQ(1, typeThree);
    EXPECT_EQ(1, typeFour);
}

TEST_F(RankMatchTest, LevelRowsShowTheLevelAndTheShareOfItDone)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Level 10 begins at the experience listed for 9 and ends where the one listed for 10 begins.
    const unsigned long long e0 = role->getExpByLevel(9);
    const unsigned long long e1 = role->getExpByLevel(10);
    // The share is divided by this span, so it must not be 0.
    ASSERT_LT(e0, e1);
    const struct
    {
        const char* what;
        unsigned long long exp;
        std::string mark;
    } cases[] = {
        {"the start of the level", e0, "等级：10 (0%)"},
        {"halfway", e0 + (e1 - e0) / 2, "等级：10 (50%)"},
        {"just short of the next", e1 - 1, ZR_Format::fill("等级：10 (%llu%%)", {(e1 - 1 - e0) * 100 / (e1 - e0)})},
        {"beyond the table: no level, no span", 0xFFFFFFFFFFFFull, "等级：0 (0%)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mark, ZR_NodeLevelMatch::levelMark(c.exp)) << c.what;

    // Both entries have the same experience and differ in the name alone, so the masked level of
    // the first row comes from its empty name.
    hallTest::deliverAll(11963, List({Unit(e0, 1, "", Bundle()), Unit(e0, 2, "甲", Bundle())}));
    std::vector<std::string> texts = shownTexts(ZR_NodeLevelMatch::create(0));
    EXPECT_TRUE(has(texts, "???") && has(texts, "等级:???"));
    texts = shownTexts(ZR_NodeLevelMatch::create(1));
    EXPECT_TRUE(has(texts, "甲") && has(texts, "等级：10 (0%)"));
}

TEST_F(RankMatchTest, ARefreshAfterThePageIsGoneUpdatesTheManagerOnly)
{
    ZR_LayerLevelMatch* page = ZR_LayerLevelMatch::create(0);
    ASSERT_NE(nullptr, page);
    scene->addChild(page);
    settle(2);
    // Makes sure the page was listening at all; otherwise the rest would pass without testing
    // anything.
    EXPECT_EQ(1, hubtest::registrations(page, {11963}));
    // The scene held the page, so the pointer must not be used after this. A registration left
    // behind would send the next reply to a destroyed page.
    page->removeFromParentAndCleanup(true);
    settle(2);
    hallTest::deliverAll(11963, List({kNext}));
    EXPECT_EQ(1u, ZR_LevelMatchManager::getInstance()->getArray()->count());
}

}  // namespace test_rank_match
