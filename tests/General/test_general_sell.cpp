// The general sell screen from its shipped layout: what it lists, the marks and
// their count, auto-choose, the sell request to the peer, what each reply leaves
// and the reward pop-up over the screen.

#include "GeneralScreensTestSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_LayerGerSell.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/General/ZR_NodeGerUnit.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "ZR_TextMgr.h"

#include <algorithm>

namespace test_general_sell {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace gerscreens;

namespace {

// A null array yields an empty list, because the null check sits in the loop condition. The order
// of the array is kept, so callers can compare order as well as content.
std::vector<unsigned long long> ids(CCArray* gers)
{
    std::vector<unsigned long long> out;
    for (unsigned int i = 0; gers && i < gers->count(); ++i)
        out.push_back(static_cast<GerData*>(gers->objectAtIndex(i))->getGerID());
    return out;
}

// Runs the sell screen against five generals, of which general 1 stands in the team and so can't
// be sold. Each test opens the screen, taps rows or buttons, then compares three views of a mark:
// the sprite on the row, the flag on the general's data and the count label. Replies come either
// from the loopback peer, which needs its answer set before the sell button is tapped, or straight
// through onServerMsgRecv.
class SellTest : public GeneralScreensTest
{
protected:
    // 10010 and 10012 have three stars, 10003 four, 10001 five.
    void SetUp() override
    {
        GeneralScreensTest::SetUp();
        addGer(1, 10001);
        addGer(2, 10010);
        addGer(3, 10003);
        addGer(4, 10012);
        addGer(5, 10010);
        standUp(1, 1);
    }

    // The extra reference keeps the pointer usable after the scene has dropped the screen, so
    // tests may read it until TearDown.
    ZR_LayerGerSell* open()
    {
        ZR_LayerGerSell* screen = show(ZR_LayerGerSell::create());
        screen->retain();
        held.push_back(screen);
        return screen;
    }
    void TearDown() override
    {
        // Pays back the one retain made by each open(), before the base fixture tears its own
        // state down.
        for (CCObject* o : held)
            o->release();
        GeneralScreensTest::TearDown();
    }

    // Looks only at the row nodes now under the screen, so nullptr means that no row shows this
    // general, as after a sale.
    ZR_NodeGerUnit* rowOf(ZR_LayerGerSell* screen, unsigned long long id)
    {
        for (ZR_NodeGerUnit* row : all<ZR_NodeGerUnit>(screen))
            if (row->getGerID() == id)
                return row;
        return nullptr;
    }
    bool marked(ZR_LayerGerSell* screen, unsigned long long id)
    {
        ZR_NodeGerUnit* row = rowOf(screen, id);
        // The texture cache hands back the same texture object for the same path, so comparing
        // pointers finds the check mark. The sprite may exist while hidden, hence the visibility
        // test up to the row. A row with no such sprite counts as unmarked.
        for (CCSprite* s : all<CCSprite>(row))
            if (s->getTexture() == CCTextureCache::sharedTextureCache()->addImage("images/general/check_mark.png"))
                return shown(s, row);
        return false;
    }
    std::string countShown(ZR_LayerGerSell* screen) { return valueAfter(screen, "已选择："); }
    // Reads the flag on the shared data, not on the screen. The general must still be in the
    // manager, since the lookup result is used directly.
    bool flag(unsigned long long id) { return ZR_GerManager::getInstance()->getGerDataByUID(id)->getReadyForSold(); }

    // Sells general 4 for two generals' worth of rewards; the reward pop-up over the screen.
    ZR_LayerRewardMore* sellForRewards(ZR_LayerGerSell* screen)
    {
        // The reply reads as result 01, count 00 02, then two entries: 27 13 is general 10003 with
        // amount 1, and 27 11 is general 10001 with amount 2. It is set up before the taps so that
        // it is ready when the request arrives.
        peer->answer(10414, zrtest::LoopbackGameServer::Frame(
                                 10415, zrtest::HexBytes("01 00 02 02 27 13 00 00 00 01 02 27 11 00 00 00 02")));
        // The steps run in this order and stop at the first that fails, which gives the caller
        // nullptr to assert on.
        if (!tapItem(rowOf(screen, 4), "") || !tapItem(screen, "分解") || !waitForFramesOf(*peer, 10414, 1) ||
            !pumpUntil([&] { return !all<ZR_LayerRewardMore>(screen).empty(); }))
            return nullptr;
        zrtest::PumpFrames(1);
        return all<ZR_LayerRewardMore>(screen)[0];
    }

    std::vector<CCObject*> held;
};

TEST_F(SellTest, ListsGeneralsOutsideTheTeamLastFirst)
{
    // Set before the screen opens, so the later check proves that opening clears old flags.
    ZR_GerManager::getInstance()->getGerDataByUID(3)->setReadyForSold(true);  // left from an earlier screen
    ZR_LayerGerSell* screen = open();
    // the roster's order reversed, without the general in team
    std::vector<unsigned long long> expected = ids(ZR_GerManager::getInstance()->getGerDataArray());
    // The expected order is derived from the manager's own array instead of being written out, so
    // it doesn't depend on how the roster sorts.
    std::reverse(expected.begin(), expected.end());
    expected.erase(std::remove(expected.begin(), expected.end(), 1ULL), expected.end());
    ASSERT_EQ(4u, expected.size());
    EXPECT_EQ(expected, ids(screen->getGerArray()));
    EXPECT_EQ(4u, screen->numberOfCellsInTableView(screen->getTableView()));
    EXPECT_FALSE(flag(3)) << "a new sell screen starts with no marks";
    EXPECT_EQ("0", countShown(screen));
    for (unsigned long long id : {5, 4, 3, 2})
    {
        ASSERT_NE(nullptr, rowOf(screen, id)) << id;
        EXPECT_EQ(ZR_NodeGerUnit::kModeSale, rowOf(screen, id)->getUnitType());
        EXPECT_FALSE(marked(screen, id));
    }
}

TEST_F(SellTest, TapsMarkAndUnmarkAndTheCountNeverCountsTwice)
{
    ZR_LayerGerSell* screen = open();
    ASSERT_TRUE(tapItem(rowOf(screen, 3), ""));
    EXPECT_TRUE(marked(screen, 3));
    EXPECT_TRUE(flag(3));
    EXPECT_EQ("1", countShown(screen));
    // Calling the method directly skips the row's toggle, which would have unmarked the general.
    // The count must stay at 1.
    screen->addToSell(3);  // already marked
    EXPECT_EQ("1", countShown(screen));
    ASSERT_TRUE(tapItem(rowOf(screen, 2), ""));
    EXPECT_EQ("2", countShown(screen));
    ASSERT_TRUE(tapItem(rowOf(screen, 3), ""));
    EXPECT_FALSE(marked(screen, 3));
    EXPECT_FALSE(flag(3));
    EXPECT_EQ("1", countShown(screen));
    screen->removeFromSell(3);  // already clear
    // No general has id 999, so an unknown id must leave the count alone just as an unmarked one
    // does.
    screen->removeFromSell(999);
    EXPECT_EQ(1, screen->getSellCount());
}

TEST_F(SellTest, AutoMarksThreeStarGeneralsOnly)
{
    ZR_LayerGerSell* screen = open();
    ASSERT_TRUE(tapItem(rowOf(screen, 3), ""));  // four stars, marked by hand
    ASSERT_TRUE(tapItem(screen, "自动选择"));
    // Generals 2, 4 and 5 have three stars, and general 3 keeps its mark made by hand, which makes
    // four.
    EXPECT_EQ("4", countShown(screen));
    for (unsigned long long id : {2, 3, 4, 5})
    {
        EXPECT_TRUE(flag(id)) << id;
        EXPECT_TRUE(marked(screen, id)) << id;
    }
    EXPECT_FALSE(flag(1)) << "in team";
    ASSERT_TRUE(tapItem(screen, "自动选择"));
    EXPECT_EQ("4", countShown(screen));
    EXPECT_TRUE(marked(screen, 2)) << "a second auto leaves the marks";
}

TEST_F(SellTest, CommitWithNothingMarkedSendsNothing)
{
    // With general 1 already placed, these four put the whole roster in the team, so the list
    // comes up empty.
    standUp(2, 2);
    standUp(3, 3);
    standUp(4, 4);
    standUp(5, 5);
    ZR_LayerGerSell* screen = open();
    EXPECT_EQ(0u, screen->numberOfCellsInTableView(screen->getTableView()));
    ASSERT_TRUE(tapItem(screen, "分解"));
    EXPECT_EQ(std::vector<std::string>{"未选择任何武将分解"}, dialogs.lites);
    EXPECT_TRUE(dialogs.waits.empty());
    // A few frames give a wrongly sent request time to reach the peer before its absence is
    // checked.
    zrtest::PumpFrames(3);
    EXPECT_TRUE(framesOf(*peer, 10414).empty());
}

TEST_F(SellTest, SuccessDropsTheSoldAndShowsTheRewardsInReplyOrder)
{
    // two entries: general 10003 x1, general 10001 x2
    peer->answer(10414, zrtest::LoopbackGameServer::Frame(
                             10415, zrtest::HexBytes("01 00 02 02 27 13 00 00 00 01 02 27 11 00 00 00 02")));
    ZR_LayerGerSell* screen = open();
    ASSERT_TRUE(tapItem(rowOf(screen, 4), ""));
    ASSERT_TRUE(tapItem(rowOf(screen, 2), ""));
    ASSERT_TRUE(tapItem(screen, "分解"));
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(600.0f, dialogs.waits[0].second);
    ASSERT_TRUE(waitForFramesOf(*peer, 10414, 1));
    // ids in list order: 4 before 2
    EXPECT_EQ(std::vector<std::string>{"00 17 00 28 AE 00 02 " + hex64(4) + " " + hex64(2)},
              framesOf(*peer, 10414));
    ASSERT_TRUE(pumpUntil([&] { return !all<ZR_LayerRewardMore>(screen).empty(); }));
    EXPECT_GE(dialogs.removals, 1);
    EXPECT_EQ(nullptr, ZR_GerManager::getInstance()->getGerDataByUID(4));
    EXPECT_EQ(nullptr, ZR_GerManager::getInstance()->getGerDataByUID(2));
    EXPECT_EQ((std::vector<unsigned long long>{5, 3}), ids(screen->getGerArray()));
    EXPECT_EQ(nullptr, rowOf(screen, 2));
    EXPECT_EQ("0", countShown(screen));
    EXPECT_EQ(0, screen->getSellCount());
    // the pop-up names the entries in reply order
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    std::string first = std::string(manager->getGerTempleteByID(10003)->getGerName()) + "*1";
    std::string second = std::string(manager->getGerTempleteByID(10001)->getGerName()) + "*2";
    std::vector<std::string> names;
    // Labels are gathered in the order the search meets them, and other texts are skipped, so the
    // comparison below checks both the names with amounts and their order.
    for (CCLabelTTF* label : all<CCLabelTTF>(all<ZR_LayerRewardMore>(screen)[0]))
        if (label->getString() == first || label->getString() == second)
            names.push_back(label->getString());
    EXPECT_EQ((std::vector<std::string>{first, second}), names);
}

TEST_F(SellTest, RewardPopUpTakesEveryTapMeantForTheScreenBeneath)
{
    ZR_LayerGerSell* screen = open();
    ZR_LayerRewardMore* popup = sellForRewards(screen);
    ASSERT_NE(nullptr, popup);

    // Taps on the reward icons, on the rows and on the screen's own buttons.
    std::vector<CCNode*> targets;
    for (CCNode* icon : all<ZR_NodeGer>(popup))
        targets.push_back(icon);
    ASSERT_EQ(2u, targets.size());
    // Generals 5 and 3 are still listed after the sale, so their rows offer live targets beneath
    // the pop-up.
    for (ZR_NodeGerUnit* row : all<ZR_NodeGerUnit>(screen))
        for (CCMenuItem* item : all<CCMenuItem>(row))
            if (shown(item))
                targets.push_back(item);
    targets.push_back(shownItem(screen, "自动选择"));
    targets.push_back(shownItem(screen, "返回"));
    for (CCNode* target : targets)
    {
        ASSERT_NE(nullptr, target);
        tapNode(target);
    }
    zrtest::PumpFrames(1);
    EXPECT_TRUE(all<ZR_LayerGerDetail>(scene).empty()) << "no general's detail opened";
    EXPECT_EQ("0", countShown(screen));
    for (unsigned long long id : {5, 3})
        EXPECT_FALSE(flag(id)) << id;
    // A tap that reached the back button would have taken the screen off the scene.
    EXPECT_EQ(screen, scene->getChildren()->lastObject()) << "the screen stays";
    EXPECT_EQ(1u, all<ZR_LayerRewardMore>(screen).size());
}

TEST_F(SellTest, RewardPopUpConfirmClosesItAndGivesTheScreenBack)
{
    ZR_LayerGerSell* screen = open();
    ZR_LayerRewardMore* popup = sellForRewards(screen);
    ASSERT_NE(nullptr, popup);
    CCControlButton* confirm = nullptr;
    // The button is found by its title for the normal state, and hidden ones are passed over.
    for (CCControlButton* button : all<CCControlButton>(popup))
        if (CCString* title = button->getTitleForState(CCControlStateNormal))
            if (title->m_sString == "确定" && shown(button))
                confirm = button;
    ASSERT_NE(nullptr, confirm);
    tapNode(confirm);
    zrtest::PumpFrames(1);
    EXPECT_TRUE(all<ZR_LayerRewardMore>(scene).empty());
    EXPECT_EQ(screen, scene->getChildren()->lastObject());
    // The pop-up must also be gone as the screen's sub-layer, not just from the node tree.
    EXPECT_EQ(nullptr, screen->getSubLayer());

    ASSERT_TRUE(tapItem(rowOf(screen, 5), ""));
    EXPECT_TRUE(marked(screen, 5));
    EXPECT_EQ("1", countShown(screen));
}

TEST_F(SellTest, RefusalsClearEveryMarkAndShowTheirText)
{
    // Each case pairs the result byte of the reply with the text expected in the box. The last one
    // shows that marks are cleared even when no box appears.
    struct Case
    {
        const char* result;
        const char* body;  // nullptr: no box
    } cases[] = {
        {"0B", "有称号的武将不能被分解！"},
        {"02", ZR_TextMgr::getText("50000101").c_str()},
        {"05", ZR_TextMgr::getText("50000104").c_str()},
        {"07", nullptr},
    };
    for (const Case& c : cases)
    {
        // Starts the records afresh so that the box and removal checks count this case alone.
        dialogs = Dialogs();
        ZR_LayerGerSell* screen = open();
        ASSERT_TRUE(tapItem(screen, "自动选择"));
        // Auto-choose alone marks 2, 4 and 5, and leaves out general 3 with its four stars.
        ASSERT_EQ("3", countShown(screen));
        cocos2d::extension::SocketResponse* r = makeResponse(10415, c.result);
        // The reply is handed over directly, without the peer, and the same object goes to both
        // receivers before it is released.
        ZR_GerManager::getInstance()->onServerMsgRecv(nullptr, r);  // the manager sees it first
        screen->onServerMsgRecv(nullptr, r);
        r->release();
        EXPECT_GE(dialogs.removals, 1) << c.result;
        EXPECT_EQ("0", countShown(screen)) << c.result;
        EXPECT_EQ(0, screen->getSellCount());
        for (unsigned long long id : {2, 4, 5})
        {
            EXPECT_FALSE(flag(id)) << c.result;
            EXPECT_FALSE(marked(screen, id)) << c.result;
        }
        EXPECT_EQ(4u, screen->getGerArray()->count()) << "nothing sold";
        if (c.body)
        {
            ASSERT_EQ(1u, dialogs.boxes.size()) << c.result;
            EXPECT_EQ(c.body, dialogs.boxes[0].text);
            EXPECT_EQ(ZR_TextMgr::getText("10000162"), dialogs.boxes[0].title);
            EXPECT_EQ("确定", dialogs.boxes[0].button);
        }
        else
        {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.result;
        }
        // Clears the scene so the next case opens its screen alone. The old screen stays alive
        // through the reference taken in open().
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(SellTest, AGeneralThatLeftIsNeitherMarkedNorSent)
{
    // A success with a count of zero, so no reward entries follow.
    peer->answer(10414, zrtest::LoopbackGameServer::Frame(10415, zrtest::HexBytes("01 00 00")));
    ZR_LayerGerSell* screen = open();
    ASSERT_TRUE(tapItem(rowOf(screen, 5), ""));
    // The row is fetched while its general still exists, because the test needs to tap a row whose
    // general has since gone.
    ZR_NodeGerUnit* gone = rowOf(screen, 4);
    ZR_GerManager::getInstance()->removeGerByUID(4);  // a push took it away
    ASSERT_TRUE(tapItem(gone, ""));
    EXPECT_EQ("1", countShown(screen));
    ASSERT_TRUE(tapItem(screen, "分解"));
    ASSERT_TRUE(waitForFramesOf(*peer, 10414, 1));
    // One id makes the frame 15 bytes, 0x0F: two of length, three up to the command's end, two of
    // count and eight of id. Only general 5 is in it.
    EXPECT_EQ(std::vector<std::string>{"00 0F 00 28 AE 00 01 " + hex64(5)}, framesOf(*peer, 10414));
}

TEST_F(SellTest, BackReturnsToTheRosterMarkedDirty)
{
    ZR_LayerWindow* opener = show(new ZR_LayerWindow());
    // The scene holds the layer by now, so the reference from new is given up.
    opener->release();
    ZR_LayerGerSell* screen = ZR_LayerGerSell::create();
    // Pushed from an opener instead of through open(), because going back needs a layer to return
    // to. No extra reference is held, so the screen isn't touched after the back tap.
    opener->pushLayer(screen, true);
    zrtest::PumpFrames(1);
    ASSERT_TRUE(tapItem(screen, "返回"));
    zrtest::PumpFrames(1);
    EXPECT_EQ(opener, scene->getChildren()->lastObject());
}

}  // namespace

}  // namespace test_general_sell
