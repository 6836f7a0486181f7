// The HuaRong rank panel on both screens that carry it: the rows of a list,
// the player's own row in its colour, the tier tabs (a tier a reply carries
// outside 1-4 shows its nearest tab), the day switch, close and reopen.

#include "RaidTrialTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Raid/ZR_LayerHuaRong.h"
#include "Game/Raid/ZR_NodeHuaRong.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_huarong_rank {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace hubtest;
using namespace raidtest;
using namespace zrtest;

namespace {

// Replaces the contents, so a second call leaves none of the earlier rows. Scores count down from
// 30 in the order of the names: the third name gets 28, which the "28关" check relies on.
void fillList(CCArray* list, const std::vector<std::string>& names)
{
    list->removeAllObjects();
    unsigned short score = 30;
    for (const std::string& name : names) {
        ZR_EventRole* row = new ZR_EventRole();
        row->setUserName(name.c_str());
        row->setSore(score--);
        list->addObject(row);
        // addObject retains the row, so giving up the reference from new leaves the list as its
        // owner.
        row->release();
    }
}

bool sameColour(const ccColor3B& a, const ccColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The star tab whose normal image shows the highlighted frame.
int highlightedTab(ZR_HuaRongRankHost* host)
{
    CCSpriteFrame* selected = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("selectItem");
    // -1 stands for no highlighted tab, 1 to 4 for the single one found, and 99 for more than one,
    // so two lit tabs cannot pass for a valid tier.
    int found = -1;
    for (int i = 0; i < 4; ++i) {
        CCSprite* normal = host->getStarItem(i) ? dynamic_cast<CCSprite*>(host->getStarItem(i)->getNormalImage()) : nullptr;
        // displayFrame() builds a new frame object on each call in cocos2d-x 2, so frames are
        // matched by texture and rectangle; comparing pointers would not find the tab.
        if (normal && selected && normal->displayFrame() && normal->displayFrame()->getTexture() == selected->getTexture() &&
            normal->displayFrame()->getRect().equals(selected->getRect()))
            found = found < 0 ? i + 1 : 99;
    }
    return found;
}

class HuaRongRankTest : public RaidTrialTest {
protected:
    // The stages are offered before the screen is created, so it is built from a filled record.
    // Returns null when creation fails, which the callers assert on.
    ZR_NodeHuaRong* openRun(ZR_SceneMain* hub)
    {
        offerStages();
        ZR_NodeHuaRong* run = ZR_NodeHuaRong::create();
        if (run)
            hub->addChild(run);
        return run;
    }
};

}  // namespace

TEST_F(HuaRongRankTest, RowsShowTheListWithThePlayersOwnRowInItsColour)
{
    ZR_SceneMain* hub = present();
    ZR_NodeHuaRong* run = openRun(hub);
    ASSERT_NE(nullptr, run);
    huarong()->setStar(2);
    dialogs = Dialogs();
    run->onRankListClick(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ("查看排行", dialogs.waits[0].text);

    // deliver gets no payload here, so what the panel shows has to come from the record filled
    // just before it.
    huarong()->setCurStar(2);
    fillList(huarong()->getRankList(), {"刘玄德", "孙仲谋", "曹孟德", "关云长"});
    deliver(run, 11314);
    ASSERT_TRUE(run->isRankOpen());
    EXPECT_GE(dialogs.removals, 1);
    ASSERT_NE(nullptr, run->getBoard(0));
    ASSERT_NE(nullptr, run->getBoard(9));
    EXPECT_STREQ("今日排行", run->getTextList()->getString());
    EXPECT_FALSE(run->getTodayMenu()->isVisible());
    // The own colour is the one row 10 had in the layout; every other row takes row 1's.
    const ccColor3B own = run->getBoard(2)->getColor();
    const ccColor3B normal = run->getBoard(0)->getColor();
    // Without two distinct colours the loop below would pass however the rows were painted.
    ASSERT_FALSE(sameColour(own, normal));
    // Four names fill rows 0 to 3, and the player's name is third, at index 2. Rows from 4 on hold
    // a single space, not an empty string.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameColour(i == 2 ? own : normal, run->getBoard(i)->getColor()));
        if (i >= 4) {
            EXPECT_STREQ(" ", run->getUserName(i)->getString());
            EXPECT_STREQ(" ", run->getScore(i)->getString());
        }
    }
    EXPECT_STREQ("曹孟德", run->getUserName(2)->getString());
    EXPECT_STREQ("28关", run->getScore(2)->getString());
    EXPECT_EQ(2, highlightedTab(run));

    // Another tier and back: the same two colours.
    run->onStarThreeListClick(nullptr);
    huarong()->setCurStar(3);
    fillList(huarong()->getRankList(), {"曹孟德"});
    deliver(run, 11314);
    // The player's row has moved from index 2 to 0, so the colours must follow the names on each
    // reply and not stick to a row.
    EXPECT_TRUE(sameColour(own, run->getBoard(0)->getColor()));
    EXPECT_TRUE(sameColour(normal, run->getBoard(1)->getColor()));
    EXPECT_EQ(3, highlightedTab(run));
}

TEST_F(HuaRongRankTest, ATierOutsideTheFourTabsShowsTheNearestOne)
{
    ZR_SceneMain* hub = present();
    ZR_NodeHuaRong* run = openRun(hub);
    ASSERT_NE(nullptr, run);
    struct Case {
        unsigned char carried;
        int tab;
    } cases[] = {{0, 1}, {1, 1}, {4, 4}, {5, 4}, {200, 4}};
    // Tiers are held to the range 1 to 4: 0 moves up to 1, while 5 and 200 come down to 4.
    for (const Case& c : cases) {
        huarong()->setCurStar(c.carried);
        deliver(run, 11314);
        ASSERT_TRUE(run->isRankOpen());
        EXPECT_EQ(c.tab, highlightedTab(run)) << (int)c.carried;
        // The reward labels follow the corrected tier too. A carried 200 shows tab 4 and so the
        // rewards at index 3, since getReward counts tiers from 0.
        for (int i = 0; i < 10; ++i)
            EXPECT_STREQ(huarong()->getReward(c.tab - 1, i), run->getRewardLabel(i)->getString());
        // Closing here makes the next case build its panel afresh.
        run->onRankCloseClick(nullptr, 0);
    }
    // A tab tapped from a tier out of range puts back the tab of its nearest tier.
    huarong()->setCurStar(9);
    deliver(run, 11314);
    run->onStarOneListClick(nullptr);
    // Tier 9 counts as 4, so tab 4 loses its highlight. The tapped tab is not lit before its reply
    // arrives, which leaves none highlighted.
    EXPECT_EQ(-1, highlightedTab(run));
}

TEST_F(HuaRongRankTest, YesterdaysViewAsksYesterdaysListOfTheTappedTier)
{
    // A connected server is needed because this test reads the frames the client sends.
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ZR_SceneMain* hub = present();
    ZR_NodeHuaRong* run = openRun(hub);
    ASSERT_NE(nullptr, run);
    huarong()->setCurStar(2);
    deliver(run, 11314);
    ASSERT_TRUE(run->isRankOpen());

    dialogs = Dialogs();
    run->onYesTayMenu(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ("查看昨日排行", dialogs.waits[0].text);
    EXPECT_TRUE(run->getTodayMenu()->isVisible());
    EXPECT_FALSE(run->getYesdayMenu()->isVisible());
    ASSERT_TRUE(waitForFramesOf(server, 11311, 1));
    // 2C 2F is 11311 in hexadecimal, the message asked for, and the last byte is the tier: 02
    // here, 03 after the tap on the third tab.
    EXPECT_EQ("00 06 00 2C 2F 02", framesOf(server, 11311)[0]) << "yesterday opens on today's tier";

    // Yesterday's tier and list are fields of their own in the record, apart from the current ones
    // that reply 11314 shows.
    huarong()->setLastStar(2);
    fillList(huarong()->getLastRankList(), {"孙仲谋"});
    deliver(run, 11312);
    EXPECT_STREQ("昨日排行", run->getTextList()->getString());
    EXPECT_STREQ("孙仲谋", run->getUserName(0)->getString());

    run->onStarThreeListClick(nullptr);
    ASSERT_TRUE(waitForFramesOf(server, 11311, 2));
    EXPECT_EQ("00 06 00 2C 2F 03", framesOf(server, 11311)[1]);
    EXPECT_EQ(-1, highlightedTab(run)) << "the old tier's tab is put back at once";
    EXPECT_EQ(600.0f, dialogs.waits.back().seconds);

    // Closed and opened again: today's list.
    run->onRankCloseClick(nullptr, 0);
    EXPECT_FALSE(run->isRankOpen());
    // Closing clears the panel's pointers, so a control fetched earlier must be fetched again
    // after a reopen.
    EXPECT_EQ(nullptr, run->getTodayMenu());
    deliver(run, 11314);
    ASSERT_TRUE(run->isRankOpen());
    EXPECT_FALSE(run->getTodayMenu()->isVisible());
    EXPECT_STREQ("今日排行", run->getTextList()->getString());
}

// The entry screen carries the same panel; its tier tabs wait 15 seconds.
TEST_F(HuaRongRankTest, TheEntryScreensPanelWaitsFifteenSecondsOnATab)
{
    ZR_SceneMain* hub = present();
    ZR_LayerHuaRong* entry = ZR_LayerHuaRong::create();
    ASSERT_NE(nullptr, entry);
    hub->addChild(entry);
    huarong()->setCurStar(1);
    fillList(huarong()->getRankList(), {"曹孟德", "刘玄德"});
    deliver(entry, 11314);
    ASSERT_TRUE(entry->isRankOpen());
    EXPECT_STREQ("曹孟德", entry->getUserName(0)->getString());
    // Forgets what was recorded so far, so the single wait box counted below belongs to the tab
    // tap.
    dialogs = Dialogs();
    entry->onStarFourListClick(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
    // While the panel is open the battle and close buttons do nothing.
    entry->onBattleClick(nullptr, 0);
    EXPECT_EQ(1u, dialogs.waits.size());
}

}  // namespace test_huarong_rank
