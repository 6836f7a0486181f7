// The list and ten-card reward pop-ups and the reward unit, from their shipped layouts.

#include "Game/General/GerData.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardTen.h"
#include "Game/Window/ZR_NodeRewardUnit.h"
#include "RewardTestSupport.h"

#include <gtest/gtest.h>

namespace test_reward_lists {

using namespace zrtest;
// Builds reward lists, hands them to the list pop-up, the ten-card pop-up and the single reward
// unit, and reads back what their node trees show. The list helper numbers its rewards by
// position, so a caption tells which reward reached the screen, and rows are found by tag. Tests
// that need frames or a closing button put the pop-up on the fixture's scene; the others look at
// it straight after creation. The ten-card confirm test also works on the general manager, a
// singleton it has to set up for itself.
USING_NS_CC;

namespace {

// n rewards alternating a numbered item and a general, counts 1, 2, ...
CCArray* rewards(int n)
{
    // Even positions walk this table at i / 2 and wrap after six entries; odd ones count general
    // ids up from 10001. So i = 7 gives general 10004 with count 8, and i = 12 is back at
    // kItemCoin with count 13.
    const unsigned short items[] = {kItemCoin, kItemGold, 11001, 12001, 20001, 19001};
    CCArray* list = CCArray::create();
    for (int i = 0; i < n; ++i)
    {
        if (i % 2 == 0)
            list->addObject(RewardTempleteValue::create(1, items[(i / 2) % 6], (unsigned int)i + 1));
        else
            list->addObject(RewardTempleteValue::create(2, (unsigned short)(10001 + i / 2), (unsigned int)i + 1));
    }
    return list;
}

// Which of the rows tagged first, first + 1, ... are shown.
std::vector<bool> rowsShown(CCNode* popup, int first, int count)
{
    // The list pop-up numbers its rows from 1 (tags 101, 102, ...), the ten-card one from 0 (tags
    // 100 to 109). A missing row fails the test but still adds false, so the result keeps its
    // length for the comparison.
    std::vector<bool> shownRows;
    for (int i = 0; i < count; ++i)
    {
        CCNode* row = findTag(popup, 100 + first + i);
        EXPECT_NE(nullptr, row) << i;
        shownRows.push_back(row && shown(row, popup));
    }
    return shownRows;
}

struct Recorder : CCObject
{
    void onDone(CCObject* arg) { args.push_back(arg); }
    std::vector<CCObject*> args;
};

class RewardListTest : public RewardTest
{
};

TEST_F(RewardListTest, ListLayoutFollowsTheNumberOfRewards)
{
    struct Case
    {
        int rewards;
        const char* layout;
    };
    const Case cases[] = {
        {0, "ccbfiles/gui_reward_more.ccbi"},
        {4, "ccbfiles/gui_reward_more.ccbi"},
        {5, "ccbfiles/gui_reward_huronmore.ccbi"},
        {8, "ccbfiles/gui_reward_huronmore.ccbi"},
    };
    for (const Case& c : cases)
    {
        ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards(c.rewards));
        ASSERT_NE(nullptr, popup) << c.rewards;
        EXPECT_STREQ(c.layout, popup->getLayoutFile()) << c.rewards;
        // every row of the layout is bound: rows beyond the rewards are hidden
        int rows = c.rewards > 4 ? 8 : 4;
        // With 5 rewards this becomes eight flags, the first five true; with 0 it is four flags,
        // all false.
        std::vector<bool> expected(rows, false);
        for (int i = 0; i < c.rewards && i < rows; ++i)
            expected[i] = true;
        EXPECT_EQ(expected, rowsShown(popup, 1, rows)) << c.rewards;
    }
}

TEST_F(RewardListTest, ListShowsTheFirstEightWithIconsAndCaptions)
{
    // Nine is one more than the large layout holds. Positions 0 to 7 are shown, four items and
    // four generals, which gives the two icon counts below.
    ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards(9));
    ASSERT_NE(nullptr, popup);
    scene->addChild(popup);
    frames(2);
    EXPECT_EQ(4u, all<ZR_NodeItem>(popup).size());
    EXPECT_EQ(4u, all<ZR_NodeGer>(popup).size());
    EXPECT_TRUE(showsText(popup, "银两*1"));
    EXPECT_TRUE(showsText(popup, "赵云飞*2"));
    EXPECT_TRUE(showsText(popup, "诸葛青*8"));
    EXPECT_FALSE(showsText(popup, "回春丹*9")); // the ninth is not shown
}

TEST_F(RewardListTest, ListAcceptsNullAndEmpty)
{
    // The cast gives both entries the same type, without which the loop could not deduce one for
    // the braced list. Null and empty must both end in the four-row layout with its rows hidden.
    for (CCArray* list : {static_cast<CCArray*>(nullptr), CCArray::create()})
    {
        ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(list);
        ASSERT_NE(nullptr, popup);
        EXPECT_TRUE(all<ZR_NodeItem>(popup).empty());
        EXPECT_EQ(std::vector<bool>(4, false), rowsShown(popup, 1, 4));
    }
}

TEST_F(RewardListTest, ListCopiesTheRewardsItIsGiven)
{
    CCArray* list = rewards(2);
    ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(list);
    // Emptying the caller's array before the refresh tells the two apart: had the pop-up kept this
    // pointer, the refresh would find no rewards and both counts would be 0.
    list->removeAllObjects();
    popup->onResetWnd();
    EXPECT_EQ(1u, all<ZR_NodeItem>(popup).size());
    EXPECT_EQ(1u, all<ZR_NodeGer>(popup).size());
}

TEST_F(RewardListTest, ListFontSizeReachesEveryNameLabel)
{
    ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards(1));
    // Only the first row has a reward, yet the size has to reach the labels of the three hidden
    // rows too.
    popup->setLabelFontSize(18);
    int names = 0;
    for (int i = 1; i <= 4; ++i)
    {
        CCNode* row = findTag(popup, 100 + i);
        ASSERT_NE(nullptr, row);
        for (CCLabelTTF* label : all<CCLabelTTF>(row))
        {
            if (label->getParent() != row) // the icons' own labels
                continue;
            EXPECT_FLOAT_EQ(18, label->getFontSize()) << i;
            ++names;
        }
    }
    // One label directly under each of the four rows. Without this count the loop would also pass
    // if it found no label at all.
    EXPECT_EQ(4, names);
}

TEST_F(RewardListTest, ListConfirmCallsBackWithTheButtonAndCloses)
{
    Recorder recorder;
    ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards(3));
    scene->addChild(popup);
    popup->setCallBack(&recorder, callfuncO_selector(Recorder::onDone));
    ASSERT_TRUE(press(popup, "确定"));
    ASSERT_EQ(1u, recorder.args.size());
    EXPECT_NE(nullptr, dynamic_cast<extension::CCControlButton*>(recorder.args[0]));
    EXPECT_TRUE(all<ZR_LayerRewardMore>(scene).empty());
}

TEST_F(RewardListTest, TenCardsShowsTheFirstTenAndPlaysItsSound)
{
    // The pop-up never goes on the scene, so the one recorded sound must come from its creation.
    // Positions 0 to 9 get cards, five of each kind; the last is general 10005 with count 10.
    ZR_LayerRewardTen* popup = ZR_LayerRewardTen::create(rewards(11));
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(5u, all<ZR_ItemCard>(popup).size());
    EXPECT_EQ(5u, all<ZR_NodeGerCard>(popup).size());
    EXPECT_TRUE(showsText(popup, "曹孟川*10"));
    EXPECT_FALSE(showsText(popup, "银两*11"));
    EXPECT_EQ(std::vector<std::string>{"sound/sfx_reward_ten.wav"}, audio.effects);
}

TEST_F(RewardListTest, TenCardsHidesTheRowsItDoesNotNeed)
{
    ZR_LayerRewardTen* popup = ZR_LayerRewardTen::create(rewards(2));
    ASSERT_NE(nullptr, popup);
    std::vector<bool> expected(10, false);
    expected[0] = expected[1] = true;
    EXPECT_EQ(expected, rowsShown(popup, 0, 10));
    ZR_LayerRewardTen* empty = ZR_LayerRewardTen::create(nullptr);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(std::vector<bool>(10, false), rowsShown(empty, 0, 10));
}

// Ids in roster order, left unsorted so that a reordering by the pop-up can be seen.
std::vector<unsigned long long> rosterIds()
{
    std::vector<unsigned long long> ids;
    CCArray* roster = ZR_GerManager::getInstance()->getGerDataArray();
    for (unsigned int i = 0; i < roster->count(); ++i)
        ids.push_back(static_cast<GerData*>(roster->objectAtIndex(i))->getGerID());
    return ids;
}

TEST_F(RewardListTest, TenCardsConfirmAcknowledgesANewGeneralOnce)
{
    for (bool isNew : {false, true})
    {
        ZR_GerManager* generals = ZR_GerManager::getInstance();
        CCArray* roster = generals->getGerDataArray();
        // The manager is shared, so generals from the first pass or an earlier test must go before
        // this pass adds its own.
        roster->removeAllObjects();
        // a 3-star general before a 5-star one: sorting swaps them
        for (unsigned short type : {10010, 10001})
        {
            GerData* ger = new GerData();
            ger->setGerID(type);
            ger->setGerTypeID(type);
            roster->addObject(ger);
            ger->release();
        }
        generals->setGerNew(isNew);
        // Otherwise the second pass would also see the calls recorded in the first.
        dialogs.calls.clear();

        ZR_LayerRewardTen* popup = ZR_LayerRewardTen::create(rewards(2));
        scene->addChild(popup, 4);
        ASSERT_TRUE(press(popup, "确定"));
        EXPECT_FALSE(generals->getGerNew());
        // Only a set flag leads to sorting, which turns {10010, 10001} into {10001, 10010};
        // without it the order stays as added.
        EXPECT_EQ(isNew ? (std::vector<unsigned long long>{10001, 10010})
                        : (std::vector<unsigned long long>{10010, 10001}),
                  rosterIds())
            << isNew;
        EXPECT_EQ((std::vector<std::string>{"blocker 0.5", "remove"}), dialogs.calls);
        EXPECT_TRUE(all<ZR_LayerRewardTen>(scene).empty());
    }
}

TEST_F(RewardListTest, RewardUnitShowsItemsAndGenerals)
{
    struct Case
    {
        unsigned char type;
        unsigned short id;
        unsigned int number;
        const char* caption;  // nullptr: the layout's empty text
        bool piece;
        size_t generalIcons;
    };
    const Case cases[] = {
        {1, 20001, 30, "赵云飞碎片*30", true, 0},   // general fragment
        {1, 21001, 2, "破军刀碎片*2", true, 0},     // equipment fragment
        {1, 11001, 1, "青锋剑*1", false, 0},
        {2, 10004, 1, "诸葛青*1", false, 1},
        {2, 65000, 1, "", false, 1},               // unknown general: name unchanged
        {3, 10004, 1, "", true, 0},                // other kinds: empty name
    };
    for (const Case& c : cases)
    {
        ZR_NodeRewardUnit* unit = ZR_NodeRewardUnit::create();
        ASSERT_NE(nullptr, unit);
        unit->setInfo(c.type, c.id, c.number);
        EXPECT_TRUE(showsText(unit, c.caption)) << c.caption;
        EXPECT_EQ(c.generalIcons, all<ZR_NodeGer>(unit).size()) << c.caption;
        // the fragment mark at the icon's top-left corner
        CCSpriteFrame* mark = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("pic_icon_piece.png");
        ASSERT_NE(nullptr, mark);
        // Stays false when no sprite uses the frame, and a sprite that is there but hidden counts
        // as not shown as well. The position checks hold for the hidden one too.
        bool pieceShown = false;
        for (CCSprite* sprite : all<CCSprite>(unit))
            if (sprite->isFrameDisplayed(mark))
            {
                pieceShown = shown(sprite, unit);
                EXPECT_LT(sprite->getPositionX(), 0);
                EXPECT_GT(sprite->getPositionY(), 0);
            }
        EXPECT_EQ(c.piece, pieceShown) << c.caption;
    }
}

TEST_F(RewardListTest, RewardUnitTintsTheFrameByStar)
{
    ZR_NodeRewardUnit* unit = ZR_NodeRewardUnit::create();
    unit->setInfo(1, kItemGold, 100);  // 4 stars
    bool tinted = false;
    // The test does not care which sprite is the frame: one with this exact colour is enough.
    for (CCSprite* sprite : all<CCSprite>(unit))
    {
        ccColor3B c = sprite->getColor();
        if (c.r == 190 && c.g == 90 && c.b == 255)
            tinted = true;
    }
    EXPECT_TRUE(tinted);
    EXPECT_TRUE(showsText(unit, "元宝*100"));
}

}  // namespace

}  // namespace test_reward_lists
