// The event rank rows and lists on their shipped layouts: the row layout by place,
// "???" for a missing mark or name, up to three rewards, rows stacked from the top
// with their index as tag, the firecracker ranking converted into the same rows, and
// a list rebuilt from its own source.

#include "TimedEventsFixtures.h"

#include "../Role/HubScreensTestSupport.h"

#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Item/ItemManager.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_LayerKingHouseRankList.h"
#include "Game/TimedEvents/ZR_NodeKingHouseRankUint.h"

namespace test_rank_lists {

// Builds single rows from rankers made by hand, then whole lists from replies delivered to the two
// managers, and reads the labels, slots and positions back from the nodes. Both lists use the same
// row class, so the row tests cover what either list can show, and the list tests add order,
// placing and the source of the data. A list takes its rows from its manager when it is created or
// reset, so a reply has to be delivered before either step.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace timedtest;

namespace {

class RankListsTest : public hubtest::HubScreensTest {
protected:
    // Item templates are loaded because some of the bundles below contain items.
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance()->initItemTemplete();
        crackers = ZR_FireCrackerManager::getInstance();
        house = ZR_KingTreasuresEventManager::getInstance();
    }
    // Destroying the managers clears their rankings, which the tests that expect no list from an
    // empty ranking depend on.
    void TearDown() override
    {
        ZR_FireCrackerManager::destroyInstance();
        ZR_KingTreasuresEventManager::destroyInstance();
        ItemManager::destroyInstance();
        hubtest::HubScreensTest::TearDown();
    }

    // Leaving out the reward sets a null one, which is the "no bundle" case that a row has to
    // accept.
    static p_treaHouse_ranker ranker(unsigned short rank, unsigned int mark, const std::string& name,
                                     ZR_RewardData* reward = nullptr)
    {
        p_treaHouse_ranker r;
        r.rank = rank;
        r.mark = mark;
        r.name = name;
        r.setReward(reward);
        return r;
    }
    // Builds the reward through the same buffer reading a reply would use. The header's length,
    // single byte and id are consumed first, so that create starts at the bundle's own bytes.
    static ZR_RewardData* bundle(const Bundle& b)
    {
        SerBuffer buffer;
        zrtest::FillReplyBuffer(buffer, zrtest::ToHex(zrtest::LoopbackGameServer::Frame(1, zrtest::HexBytes(BundleHex(b)))));
        buffer.Reset();
        unsigned short id = 0;
        buffer.SkipUINT16();
        buffer.SkipUINT8();
        buffer.ReadUINT16(&id);
        return ZR_RewardData::create(&buffer);
    }
    static std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }
    // Counts the reward slots in use. The name, icon and frame of a slot must be shown or hidden
    // together, and a node that is missing counts as hidden. A slot whose parts disagree fails the
    // test with its number.
    static int shownRewards(ZR_NodeKingHouseRankUint* row)
    {
        int shown = 0;
        for (int i = 0; i < ZR_NodeKingHouseRankUint::kRewardSlots; ++i)
        {
            const bool name = row->getRewardName(i) && row->getRewardName(i)->isVisible();
            const bool icon = row->getRewardIcon(i) && row->getRewardIcon(i)->isVisible();
            const bool frame = row->getRewardFrame(i) && row->getRewardFrame(i)->isVisible();
            EXPECT_TRUE(name == icon && icon == frame) << "slot " << i;
            shown += name ? 1 : 0;
        }
        return shown;
    }

    ZR_FireCrackerManager* crackers = nullptr;
    ZR_KingTreasuresEventManager* house = nullptr;
};

}  // namespace

TEST_F(RankListsTest, RowsTakeTheLayoutOfTheirPlace)
{
    // Places 1 to 3 have a layout each and every other place tried shares the fourth, including 20
    // and the out-of-range place 0.
    const struct {
        unsigned short rank;
        const char* layout;
    } cases[] = {
        {1, "ccbfiles/obj_kingstore_order01.ccbi"}, {2, "ccbfiles/obj_kingstore_order02.ccbi"},
        {3, "ccbfiles/obj_kingstore_order03.ccbi"}, {4, "ccbfiles/obj_kingstore_order04.ccbi"},
        {20, "ccbfiles/obj_kingstore_order04.ccbi"}, {0, "ccbfiles/obj_kingstore_order04.ccbi"},
    };
    for (const auto& c : cases)
    {
        p_treaHouse_ranker r = ranker(c.rank, 10, "甲");
        ZR_NodeKingHouseRankUint* row = ZR_NodeKingHouseRankUint::create(&r);
        ASSERT_NE(nullptr, row) << c.rank;
        EXPECT_EQ(c.layout, row->getLayoutFile()) << c.rank;
        // The lists stack rows by this height, so a layout that gives zero would put all rows on
        // top of each other.
        EXPECT_GT(row->getNodeSize().height, 0) << c.layout << " binds m_pNodeSize";
        EXPECT_EQ(std::to_string(c.rank), text(row->getRankLabel()));
    }
}

TEST_F(RankListsTest, AMissingMarkOrNameReadsQuestionMarks)
{
    // A mark of 0 and an empty name both count as missing, and each is replaced on its own: mark
    // 450 with no name still shows 450.
    const struct {
        unsigned int mark;
        const char* name;
        const char* markShown;
        const char* nameShown;
    } cases[] = {
        {450, "曹孟德", "450", "曹孟德"},
        {0, "曹孟德", "???", "曹孟德"},
        {450, "", "450", "???"},
        {0, "", "???", "???"},
    };
    for (const auto& c : cases)
    {
        p_treaHouse_ranker r = ranker(5, c.mark, c.name);
        ZR_NodeKingHouseRankUint* row = ZR_NodeKingHouseRankUint::create(&r);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.markShown, text(row->getMarkLabel())) << c.mark << " " << c.name;
        EXPECT_EQ(c.nameShown, text(row->getNameLabel())) << c.mark << " " << c.name;
    }
}

TEST_F(RankListsTest, RowsShowAtMostThreeRewardsAndHideTheRest)
{
    // Coin, gold, reputation and two items make five entries, two more than a row has slots for.
    Bundle five;
    five.coin = 1000;
    five.gold = 50;
    five.reputation = 20;
    five.items = {{14001, 2}, {11001, 1}};
    Bundle one;
    one.gold = 88;
    // An empty bundle and a null one are separate cases, and both leave all three slots hidden.
    // firstName is null where only the number of slots matters.
    const struct {
        const char* what;
        ZR_RewardData* reward;
        int shown;
        const char* firstName;
    } cases[] = {
        {"five entries", bundle(five), 3, nullptr},
        {"one entry", bundle(one), 1, "元宝*88"},
        {"an empty bundle", bundle(Bundle()), 0, nullptr},
        {"no bundle", nullptr, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        p_treaHouse_ranker r = ranker(2, 10, "甲", c.reward);
        ZR_NodeKingHouseRankUint* row = ZR_NodeKingHouseRankUint::create(&r);
        ASSERT_NE(nullptr, row) << c.what;
        EXPECT_EQ(c.shown, shownRewards(row)) << c.what;
        if (c.firstName)
            EXPECT_EQ(c.firstName, text(row->getRewardName(0))) << c.what;
    }
}

TEST_F(RankListsTest, TheTreasureListStacksItsRowsFromTheTopTaggedByIndex)
{
    // Nothing has been delivered yet, so create returns null, and code that opens the list has to
    // check for that.
    EXPECT_EQ(nullptr, ZR_LayerKingHouseRankList::create()) << "no rankers, no list";
    std::vector<Ranker> rows;
    for (unsigned short i = 1; i <= 5; ++i)
        rows.push_back({0, i, 1000u - i, "主公" + std::to_string(i), {}});
    // The ranker passed before the rows is the player's own entry. It must not become a row, which
    // the count of five children at the end confirms.
    hubtest::deliver(house, 13017, HouseRanks(0, Ranker{0, 9, 1, "我", {}}, rows));
    ZR_LayerKingHouseRankList* list = ZR_LayerKingHouseRankList::create();
    ASSERT_NE(nullptr, list);
    auto* first = dynamic_cast<ZR_NodeKingHouseRankUint*>(list->getChildByTag(0));
    ASSERT_NE(nullptr, first);
    const float h = first->getNodeSize().height;
    // The positions below are written out for rows 64 high, so the test stops here if the layout
    // has changed.
    ASSERT_FLOAT_EQ(64, h);
    EXPECT_FLOAT_EQ(5 * h, list->getContentSize().height);
    // Rows are placed by their centres. Five rows of 64 make a list 320 high, so the first centre
    // is at 320 - 32 = 288 and each next one is 64 lower, down to 32.
    const float ys[] = {288, 224, 160, 96, 32};
    for (int tag = 0; tag < 5; ++tag)
    {
        auto* row = dynamic_cast<ZR_NodeKingHouseRankUint*>(list->getChildByTag(tag));
        ASSERT_NE(nullptr, row) << tag;
        EXPECT_FLOAT_EQ(ys[tag], row->getPositionY()) << tag;
        EXPECT_FLOAT_EQ(first->getNodeSize().width / 2, row->getPositionX()) << tag;
        EXPECT_EQ("主公" + std::to_string(tag + 1), text(row->getNameLabel()));
    }
    // Nothing but rows may be a child of the list, or this count would no longer equal the number
    // of rankers.
    EXPECT_EQ(5u, list->getChildrenCount());
}

TEST_F(RankListsTest, TheFireCrackerListShowsTheConvertedRanking)
{
    // As with the treasure list, there is no list until a ranking has arrived.
    EXPECT_EQ(nullptr, ZR_LayerFireCrackerRankList::create()) << "an empty ranking makes no list";
    Bundle gold;
    gold.gold = 300;
    hubtest::deliver(crackers, 13109,
                     CrackerRanks({{1, "曹孟德", 120, true, gold}, {2, "", 0, false, {}}, {3, "孙仲谋", 80, false, {}}}));
    ZR_LayerFireCrackerRankList* list = ZR_LayerFireCrackerRankList::create();
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(3u, list->getChildrenCount());
    // Place 2 was sent with no name, a mark of 0 and no reward, so after conversion it must show
    // question marks and no slots while still keeping its place and layout. Only place 1 came with
    // a bundle.
    const struct {
        const char* rank;
        const char* name;
        const char* mark;
        int rewards;
        const char* layout;
    } cases[] = {
        {"1", "曹孟德", "120", 1, "ccbfiles/obj_kingstore_order01.ccbi"},
        {"2", "???", "???", 0, "ccbfiles/obj_kingstore_order02.ccbi"},
        {"3", "孙仲谋", "80", 0, "ccbfiles/obj_kingstore_order03.ccbi"},
    };
    for (int tag = 0; tag < 3; ++tag)
    {
        auto* row = dynamic_cast<ZR_NodeKingHouseRankUint*>(list->getChildByTag(tag));
        ASSERT_NE(nullptr, row) << tag;
        EXPECT_EQ(cases[tag].rank, text(row->getRankLabel()));
        EXPECT_EQ(cases[tag].name, text(row->getNameLabel()));
        EXPECT_EQ(cases[tag].mark, text(row->getMarkLabel()));
        EXPECT_EQ(cases[tag].rewards, shownRewards(row)) << tag;
        EXPECT_EQ(cases[tag].layout, row->getLayoutFile());
    }
    EXPECT_EQ("元宝*300", text(static_cast<ZR_NodeKingHouseRankUint*>(list->getChildByTag(0))->getRewardName(0)));
}

TEST_F(RankListsTest, ARefreshRebuildsEachListFromItsOwnSource)
{
    // The two rankings differ in length and names, so a list that read from the wrong manager
    // would show it at once.
    hubtest::deliver(crackers, 13109, CrackerRanks({{1, "甲", 9, false, {}}, {2, "乙", 8, false, {}}}));
    hubtest::deliver(house, 13017, HouseRanks(0, Ranker{0, 9, 1, "我", {}}, {{0, 1, 50, "宝一", {}}}));
    ZR_LayerFireCrackerRankList* crackerList = ZR_LayerFireCrackerRankList::create();
    ZR_LayerKingHouseRankList* houseList = ZR_LayerKingHouseRankList::create();
    ASSERT_TRUE(crackerList && houseList);
    // Only the firecracker ranking changes, but both lists are reset. The first must drop from two
    // rows to one, which shows that old rows are removed, and the treasure list must come back
    // with its own row.
    hubtest::deliver(crackers, 13109, CrackerRanks({{1, "丙", 7, false, {}}}));
    crackerList->onResetWnd();
    houseList->onResetWnd();
    ASSERT_EQ(1u, crackerList->getChildrenCount());
    // The row is looked up again after the reset, because the rebuild replaces the rows and an
    // older pointer could be stale.
    EXPECT_EQ("丙", text(static_cast<ZR_NodeKingHouseRankUint*>(crackerList->getChildByTag(0))->getNameLabel()));
    ASSERT_EQ(1u, houseList->getChildrenCount());
    EXPECT_EQ("宝一", text(static_cast<ZR_NodeKingHouseRankUint*>(houseList->getChildByTag(0))->getNameLabel()));
}

}  // namespace test_rank_lists
