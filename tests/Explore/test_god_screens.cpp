// The god challenge's screens on their shipped layouts: the board's places,
// the main window's labels and its door to the ready screen, the ready
// screen's costs, challenger marks and fights, and the ten-times list's reveal.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GodFixtures.h"
#include "ServicesTempDir.h"

#include "../Role/HubScreensTestSupport.h"
#include "LoopbackGameServer.h"
#include "SocketCallback.h"
#include "SocketTestSupport.h"

#include "CCDirector.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Explore/ZR_ChallengeGodMain.h"
#include "Game/Explore/ZR_GodDataManager.h"
#include "Game/Explore/ZR_LayerChallengeGodSweep.h"
#include "Game/Explore/ZR_LayerGodList.h"
#include "Game/Explore/ZR_LayerGodReady.h"
#include "Game/Explore/ZR_NodeChallengeGodSweepUint.h"
#include "Game/Explore/ZR_NodeGeneralHeadUint.h"
#include "Game/Explore/ZR_NodeGodUint.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_TeamData.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_god_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace godtest;

namespace {

const unsigned short kDungeon = 20001;  // 武圣之路 of the shipped table: 破军刀, 追风马

// Hands a reply to every owner registered for it, in registration order, as
// the dispatcher does.
void deliverAll(unsigned short id, const std::string& hex)
{
    // The owners are copied out before anything is called, because a handler may add or remove
    // registrations, which would shift the array during the loop.
    std::vector<std::pair<CCObject*, SEL_CallFuncND>> owners;
    CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i)
    {
        SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
        if (cb->getProto() == id)
            owners.push_back({cb->getOwner(), cb->getFunc()});
    }
    // A handler may close the screen that another entry belongs to. The extra reference keeps each
    // owner alive until the whole round is over.
    for (auto& o : owners)
        o.first->retain();
    for (auto& o : owners)
    {
        // Every owner gets a fresh response, so bytes read by one handler are not missing for the
        // next.
        SocketResponse* response = hubtest::makeResponse(id, hex);
        (o.first->*o.second)(nullptr, response);
        response->release();
    }
    for (auto& o : owners)
        o.first->release();
}

std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }
// Looks at the node's own flag alone; a node under a hidden parent still counts as shown.
bool shown(CCNode* node) { return node && node->isVisible(); }

// Searches depth first, starting with the node itself, and returns the first match in child order.
// When several nodes of a type exist, as with the board's places, the result is the one that was
// added first. Null is accepted and gives null.
template <class T>
T* find(CCNode* node)
{
    if (!node)
        return nullptr;
    if (T* t = dynamic_cast<T*>(node))
        return t;
    // A node without children may have no array at all, hence the check in the loop condition.
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* t = find<T>((CCNode*)children->objectAtIndex(i)))
            return t;
    return nullptr;
}

class GodScreensTest : public hubtest::HubScreensTest
{
protected:
    // The tables are loaded before the hub is shown, since screens read them while being built.
    // Level 40 comes back in the battle test as the level before the fight.
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance()->initItemTemplete();
        ZR_GodDataManager::getInstance();
        ZR_TaskManager::getInstance();
        ZR_RoleData::getInstance()->setLevel(40);
        hub = present();
    }
    // The hub is taken down first, while the managers its screens use still exist.
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_TaskManager::destroyInstance();
        ZR_GodDataManager::destroyInstance();
        ItemManager::destroyInstance();
    }

    void counters(unsigned short free, unsigned short paid, unsigned char pos, unsigned char price)
    {
        // Reaches whoever is registered for 12702 at this moment: the role data, and any open
        // screen that waits for it. Called before a screen is created, it sets what that screen
        // starts from; called afterwards, it makes the screen redraw.
        deliverAll(12702, Counters(free, paid, pos, price));
    }
    // Generals at the given lineup indexes.
    void lineup(const std::vector<int>& indexes)
    {
        // Indexes start at 0, while the server and the ready screen count positions from 1, so
        // index 3 is position 4. Ids, types and levels follow the index, which keeps the generals
        // distinct.
        for (int i : indexes)
        {
            GerData* ger = new GerData();
            ger->setGerID(7000 + i);
            ger->setGerTypeID(10001 + i);
            ger->setGerLevel(30 + i);
            ger->setGerQuallity(i == 1 ? 12 : 0);
            ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
            TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(i);
            // Releases what the slot held before and gives it the reference from new. The
            // manager's array keeps another one, so the general outlives either of them alone.
            CC_SAFE_RELEASE_NULL(member->ger);
            member->ger = ger;
        }
    }
    ZR_ChallengeGodMain* openMain()
    {
        ZR_ChallengeGodMain* main = ZR_ChallengeGodMain::create();
        // A failed load is recorded here but doesn't end the test, so callers check the returned
        // pointer again before using it.
        EXPECT_NE(nullptr, main);
        if (main)
            hub->addChild(main);
        return main;
    }
    ZR_LayerGodReady* openReady(ZR_ChallengeGodMain* main)
    {
        // Returns null when the window refuses to open the ready screen. The search goes through
        // the window's tree, so an unattached screen would not be found either.
        main->goChallengeReadyLayer(kDungeon);
        return find<ZR_LayerGodReady>(main);
    }
    // Gives one entry per holder, in lineup order. A holder without a head counts as unmarked, so
    // empty places and unselected generals look the same.
    std::vector<bool> marks(ZR_LayerGodReady* ready)
    {
        std::vector<bool> out;
        for (int i = 0; i < ZR_LayerGodReady::kHeads; ++i)
        {
            ZR_NodeGeneralHeadUint* head = find<ZR_NodeGeneralHeadUint>(ready->getHolder(i));
            out.push_back(head && head->isSelected());
        }
        return out;
    }
    // The challenge-god mission (id 5 of the shipped table), unclaimed at 0.
    ZR_TaskData* mission()
    {
        ZR_TaskData* task = new ZR_TaskData();
        task->setMissionId(5);
        task->setMissionCompleteTimes(0);
        // The array retains the task and the local reference is dropped, so the returned pointer
        // is valid for as long as the task manager holds it.
        ZR_TaskManager::getInstance()->getTaskArray()->addObject(task);
        task->release();
        return task;
    }

    // Shown in SetUp and not owned by the fixture; it is invalid once the base TearDown has run.
    ZR_SceneMain* hub = nullptr;
    zr_test::ServicesTempDir dir;
};

}  // namespace

TEST_F(GodScreensTest, PositionCodesGiveBoardPlacesAndCodesOutsideAreRefused)
{
    // The tens digit is the column and the units digit the row, both from 1, on a board four wide:
    // (tens - 1) + (units - 1) * 4. So 44 gives 3 + 12 = 15. Just the resulting index is checked,
    // not the digits: 50 gives 4 - 4 = 0 and is accepted, while 45 gives 19 and 10 gives -4, and
    // both are refused.
    const struct
    {
        unsigned short pos;
        int index;
    } cases[] = {{11, 0}, {21, 1}, {31, 2}, {41, 3}, {12, 4}, {44, 15}, {10, -1}, {45, -1}, {50, 0}, {0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.index, ZR_LayerGodList::placeIndex(c.pos)) << c.pos;
}

TEST_F(GodScreensTest, APlaceFileFillsItsPlacesAndALaterCodeForAPlaceReplacesTheFirst)
{
    // Creating the board already fills it from the shipped file, so the file installed below works
    // on occupied places and not on an empty board.
    ZR_LayerGodList* board = ZR_LayerGodList::create();
    ASSERT_NE(nullptr, board);
    // The shipped file fills the first twelve places in order.
    ZR_NodeGodUint* first = find<ZR_NodeGodUint>(board->getPlace(0));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(20001, first->getDungeonID());
    EXPECT_EQ(nullptr, find<ZR_NodeGodUint>(board->getPlace(15)));

    // In order: an empty place, a code that lands on an occupied place, two codes outside the
    // board, a dungeon that isn't in the table, and an element of another name. The bad rows must
    // not stop the reading or change the return value.
    const std::string file = dir.write("god_list.xml",
        "<?xml version=\"1.0\"?>\n<list>\n"
        "  <Godger pos=\"44\" DungeonID=\"20003\"/>\n"
        "  <Godger pos=\"50\" DungeonID=\"20002\"/>\n"
        "  <Godger pos=\"45\" DungeonID=\"20004\"/>\n"
        "  <Godger pos=\"10\" DungeonID=\"20005\"/>\n"
        "  <Godger pos=\"12\" DungeonID=\"29999\"/>\n"
        "  <Other pos=\"13\" DungeonID=\"20006\"/>\n"
        "</list>\n");
    EXPECT_TRUE(board->installDataByConfig(file.c_str()));
    ZR_NodeGodUint* last = find<ZR_NodeGodUint>(board->getPlace(15));
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(20003, last->getDungeonID());
    EXPECT_EQ(44, last->getGerPos());
    // Code 50 lands on place 0 and replaces the place there.
    ASSERT_EQ(1u, board->getPlace(0)->getChildrenCount());
    EXPECT_EQ(20002, find<ZR_NodeGodUint>(board->getPlace(0))->getDungeonID());
    // A dungeon missing from the table leaves its place as it was.
    EXPECT_EQ(20005, find<ZR_NodeGodUint>(board->getPlace(4))->getDungeonID());

    // A missing place file is reported as false, unlike the dungeon table, whose reader returns
    // true in that case.
    EXPECT_FALSE(board->installDataByConfig((dir.path() + "missing.xml").c_str()));
}

TEST_F(GodScreensTest, TheMainWindowShowsFreeTimesWhileThereAreAnyAndPaidTimesAfter)
{
    ZR_ChallengeGodMain* main = openMain();
    ASSERT_NE(nullptr, main);
    // The label switches by the free count alone: with 0 free it names the paid tries, and with 2
    // free it names those even though 7 paid ones are left. The price is shown in both states.
    const struct
    {
        unsigned short free, paid;
        unsigned char price;
        const char *desc, *times, *priceText;
    } cases[] = {{0, 7, 20, "付费次数:", "7", "20"}, {2, 7, 20, "免费次数:", "2", "20"}, {2, 0, 35, "免费次数:", "2", "35"}};
    for (const auto& c : cases)
    {
        // The window is already open here, so this also checks that it redraws when the reply
        // comes and not just when it is created.
        counters(c.free, c.paid, 0, c.price);
        EXPECT_EQ(c.desc, text(main->getTimesDesc()));
        EXPECT_EQ(c.times, text(main->getTotalTimes()));
        EXPECT_EQ(c.priceText, text(main->getPayTimes()));
    }
    // The board's top row starts at the top of its view.
    CCScrollView* view = main->getScrollView();
    ASSERT_NE(nullptr, view);
    // Offsets are measured from the bottom, so showing the top means moving the content down by
    // its excess height. A view of 400 on content of 1000 would need an offset of -600.
    EXPECT_FLOAT_EQ(view->getViewSize().height - view->getContainer()->getContentSize().height,
                    view->getContentOffset().y);
}

TEST_F(GodScreensTest, NoChallengeLeftKeepsTheBoardAndAPlaceOpensTheReadyScreenOtherwise)
{
    lineup({0});
    ZR_ChallengeGodMain* main = openMain();
    ASSERT_NE(nullptr, main);
    // With neither free nor paid tries left, a tap must stop at the message: no ready screen, and
    // the board stays visible.
    counters(0, 0, 1, 20);
    ZR_NodeGodUint* place = find<ZR_NodeGodUint>(main->getScrollNode());
    ASSERT_NE(nullptr, place);
    // The tap is made on the first place of the board, which is dungeon 20001, so the ready screen
    // opened later can be compared with kDungeon.
    place->OnChallengeClick(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"次数不足"}, dialogs.lites);
    EXPECT_EQ(nullptr, find<ZR_LayerGodReady>(main));
    EXPECT_TRUE(shown(main->getScrollNode()));

    counters(1, 0, 1, 20);
    place->OnChallengeClick(nullptr, 0);
    ZR_LayerGodReady* ready = find<ZR_LayerGodReady>(main);
    ASSERT_NE(nullptr, ready);
    EXPECT_EQ(kDungeon, ready->getDungeonID());
    // The board is hidden while the ready screen is open, and closing that screen has to bring it
    // back.
    EXPECT_FALSE(shown(main->getScrollNode()));
    EXPECT_EQ("武圣之路", text(ready->getGodName()));
    EXPECT_EQ("破军刀", text(ready->getDropItem1()));
    EXPECT_EQ("追风马", text(ready->getDropItem2()));
    ready->onCloseClick(nullptr);
    // Closing gets a frame to finish before the tree is searched for the screen.
    zrtest::PumpFrames(1);
    EXPECT_EQ(nullptr, find<ZR_LayerGodReady>(main));
    EXPECT_TRUE(shown(main->getScrollNode()));
}

TEST_F(GodScreensTest, TheReadyScreenPricesOneAndTenChallengesAndGatesTheTenButton)
{
    lineup({0});
    ZR_ChallengeGodMain* main = openMain();
    ASSERT_NE(nullptr, main);
    counters(1, 0, 1, 20);
    ZR_LayerGodReady* ready = openReady(main);
    ASSERT_NE(nullptr, ready);
    // Free tries are used up first, so ten cost (10 - free) * price: with 2 free that is 8 * 20 =
    // 160. The button needs ten tries in total: 2 + 7 = 9 disables it and 3 + 7 = 10 enables it.
    const struct
    {
        unsigned short free, paid;
        const char *one, *ten;
        bool tenEnabled;
    } cases[] = {
        {2, 7, "免费", "元宝:160", false},
        {0, 20, "元宝:20", "元宝:200", true},
        {3, 7, "免费", "元宝:140", true},
        {12, 0, "免费", "元宝:0", true},  // never a negative price
    };
    for (const auto& c : cases)
    {
        // The request is repeated before each reply, because deliverAll reaches just the owners
        // that are registered at that moment, and the ready screen has to be one of them.
        ready->cs_challengegod_info();
        counters(c.free, c.paid, 1, 20);
        EXPECT_EQ(c.one, text(ready->getFreeOrPayTip())) << c.free;
        EXPECT_EQ(c.ten, text(ready->getPayPriceForTenTimesTip())) << c.free;
        ASSERT_NE(nullptr, ready->getChallengeTenMenu());
        EXPECT_EQ(c.tenEnabled, ready->getChallengeTenMenu()->isEnabled()) << c.free;
    }
}

TEST_F(GodScreensTest, TheChallengerMarkFollowsTheServerOrFallsBackToTheFirstGeneral)
{
    // Indexes 1, 2 and 4 are the server's positions 2, 3 and 5, so the first general stands at
    // position 2.
    lineup({1, 2, 4});
    // A server position is used when a general stands there. With 0 for none, an empty place or a
    // number beyond the six places, the mark goes to the first general, and lastPos follows it to
    // 2 and doesn't keep the bad value.
    const struct
    {
        unsigned char serverPos;
        std::vector<bool> marked;
        unsigned short lastPos;
    } cases[] = {
        {3, {false, false, true, false, false, false}, 3},
        {0, {false, true, false, false, false, false}, 2},
        {4, {false, true, false, false, false, false}, 2},  // no general at position 4
        {9, {false, true, false, false, false, false}, 2},
    };
    ZR_ChallengeGodMain* main = openMain();
    ASSERT_NE(nullptr, main);
    for (const auto& c : cases)
    {
        // The counters must come before the screen, which picks its mark from the role data while
        // it is being created.
        counters(1, 0, c.serverPos, 20);
        ZR_LayerGodReady* ready = ZR_LayerGodReady::create(kDungeon);
        ASSERT_NE(nullptr, ready);
        EXPECT_EQ(c.marked, marks(ready)) << (int)c.serverPos;
        EXPECT_EQ(c.lastPos, ready->getLastPos()) << (int)c.serverPos;
    }
    // The fallback sends nothing: it is the screen's own choice.
    EXPECT_TRUE(dialogs.waits.empty());
}

TEST_F(GodScreensTest, OnlyAnAcceptedChoiceMovesTheChallengerMark)
{
    lineup({0, 3, 5});
    ZR_ChallengeGodMain* main = openMain();
    ASSERT_NE(nullptr, main);
    counters(1, 0, 1, 20);
    ZR_LayerGodReady* ready = openReady(main);
    ASSERT_NE(nullptr, ready);
    // Holder 3 is position 4. The mark starts on position 1, so a move and a refusal are easy to
    // tell apart.
    ZR_NodeGeneralHeadUint* fourth = find<ZR_NodeGeneralHeadUint>(ready->getHolder(3));
    ASSERT_NE(nullptr, fourth);

    // A tap records the wish in selectPos at once and opens a ten-second wait, but leaves the mark
    // alone. lastPos is the choice that the server has confirmed.
    fourth->onClicked(nullptr);
    EXPECT_EQ(4, ready->getSelectPos());
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_FLOAT_EQ(10.0f, dialogs.waits[0].seconds);
    deliverAll(12704, "01");
    EXPECT_EQ(std::vector<std::string>{"该位置没有武将"}, dialogs.lites);
    // After the refusal, mark and lastPos are still on position 1, although selectPos had gone to
    // 4.
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false, false}), marks(ready));
    EXPECT_EQ(1, ready->getLastPos());

    // The same head can be tapped again after a refusal. Now the reply accepts, and mark and
    // lastPos move together.
    fourth->onClicked(nullptr);
    deliverAll(12704, "02");
    EXPECT_EQ((std::vector<bool>{false, false, false, true, false, false}), marks(ready));
    EXPECT_EQ(4, ready->getLastPos());
}

TEST_F(GodScreensTest, AFailedChallengeShowsItsTextAndStartsNothing)
{
    lineup({0});
    ZR_ChallengeGodMain* main = openMain();
    ASSERT_NE(nullptr, main);
    counters(1, 0, 1, 20);
    ZR_LayerGodReady* ready = openReady(main);
    ASSERT_NE(nullptr, ready);
    // Put in before the taps, so its count would show a challenge that was wrongly taken as done.
    ZR_TaskData* task = mission();
    ready->onChallengeOnceClicked(nullptr);
    deliverAll(12706, "02");
    // With a single try left the ten-times button is disabled, so its handler is called directly
    // to reach the reply's failure branch.
    ready->onChallengeTenthClicked(nullptr);
    deliverAll(12709, "04");
    EXPECT_EQ((std::vector<std::string>{"元宝不足", "次数不足"}), dialogs.lites);
    EXPECT_EQ(0, task->getMissionCompleteTimes());
    EXPECT_EQ(nullptr, find<ZR_LayerChallengeGodSweep>(main));
    // The running scene is searched, because a battle would open as a scene of its own and not
    // inside the main window.
    EXPECT_EQ(nullptr, find<ZR_SceneGame>(CCDirector::sharedDirector()->getRunningScene()));
    // Nothing waits for the fights any more.
    EXPECT_EQ(0, hubtest::registrations(ready, {12706, 12709}));
}

TEST_F(GodScreensTest, TenResultsRevealARowEveryTwoSecondsThenWakeTheCloseControls)
{
    lineup({0});
    ZR_ChallengeGodMain* main = openMain();
    ASSERT_NE(nullptr, main);
    counters(10, 0, 1, 20);
    ZR_LayerGodReady* ready = openReady(main);
    ASSERT_NE(nullptr, ready);
    ZR_TaskData* task = mission();
    ready->onChallengeTenthClicked(nullptr);
    deliverAll(12709, TenTimes(TenFights()));
    // The mission advances by one for each fight in the reply, the lost one included.
    EXPECT_EQ(10, task->getMissionCompleteTimes());
    // The counters are asked again.
    EXPECT_EQ(1, hubtest::registrations(ready, {12702}));

    ZR_LayerChallengeGodSweep* list = find<ZR_LayerChallengeGodSweep>(main);
    ASSERT_NE(nullptr, list);
    // The list hangs on the main window and not on the ready screen that asked for it.
    EXPECT_EQ(main, list->getParent());
    EXPECT_EQ(10, list->getCount());
    // The ten rows exist from the start, tagged 0 to 9 in fight order; revealing them just makes
    // them visible. That is why the child count can be checked before any time has passed.
    CCNode* rows = list->getScroller()->getContainer();
    ASSERT_EQ(10u, rows->getChildrenCount());
    auto revealed = [&]() {
        int n = 0;
        for (int i = 0; i < 10; ++i)
            n += shown(rows->getChildByTag(i)) ? 1 : 0;
        return n;
    };
    // Closed means that all three are still asleep: the over control and the end node are hidden
    // and the menu is disabled. A single one waking too early makes this false.
    const auto closed = [&]() {
        return !shown(list->getOver()) && !shown(list->getNodeEnd()) && !list->getNodeMenu()->isEnabled();
    };
    // The first frame starts the rows' timers; the first row shows on the next.
    zrtest::PumpFrames(2, 0.01f);
    EXPECT_EQ(1, revealed());
    EXPECT_TRUE(closed());
    // Checks both sides of each step: after 1.9 s the count is unchanged, and the last 0.1 s
    // completes the two seconds and shows the next row. In the ninth round the tenth row appears,
    // and the close controls wake in that same step.
    for (int k = 1; k < 10; ++k)
    {
        zrtest::PumpFrames(1, 1.9f);
        EXPECT_EQ(k, revealed()) << k;
        zrtest::PumpFrames(1, 0.1f);
        EXPECT_EQ(k + 1, revealed()) << k;
        EXPECT_EQ(k < 9, closed()) << k;
    }
    EXPECT_TRUE(shown(list->getOver()));
    EXPECT_TRUE(shown(list->getNodeEnd()));
    EXPECT_TRUE(list->getNodeMenu()->isEnabled());

    // The fourth fight was lost: its tip in place of its gains; a won one names its drops.
    ZR_NodeChallengeGodSweepUint* lost = dynamic_cast<ZR_NodeChallengeGodSweepUint*>(rows->getChildByTag(3));
    // Tags start at 0 and the titles at 1, so tag 9 carries the title of the tenth fight.
    ZR_NodeChallengeGodSweepUint* last = dynamic_cast<ZR_NodeChallengeGodSweepUint*>(rows->getChildByTag(9));
    ASSERT_NE(nullptr, lost);
    ASSERT_NE(nullptr, last);
    EXPECT_TRUE(shown(lost->getFailTip()));
    EXPECT_FALSE(shown(lost->getNodeWin()));
    EXPECT_EQ("第10次挑战", text(last->getFightNum()));
    EXPECT_FALSE(shown(last->getFailTip()));
    EXPECT_EQ("破军刀x1", text(last->getItemLabel(0)));
    // A general's drop has a num of -1 in the record, but the row shows x1 and puts its rank, +2,
    // behind the name. With two drops in this fight the third label has to stay hidden.
    EXPECT_EQ("张翼德 +2x1", text(last->getItemLabel(1)));
    EXPECT_FALSE(shown(last->getItemLabel(2)));

    list->onOverClick(nullptr, 0);
    // No frame is run in between, so the list has to leave the window within the call itself.
    EXPECT_EQ(nullptr, find<ZR_LayerChallengeGodSweep>(main));
}

TEST_F(GodScreensTest, AListWithoutRowsCanBeClosedAtOnceAndAWonRecordWithoutExperienceIsWon)
{
    // A null pointer is allowed together with a count of 0. No row will ever appear to wake the
    // close controls, so the list has to be over as soon as it is created.
    ZR_LayerChallengeGodSweep* empty = ZR_LayerChallengeGodSweep::create(nullptr, 0);
    ASSERT_NE(nullptr, empty);
    EXPECT_TRUE(empty->isOver());
    EXPECT_TRUE(empty->getNodeMenu()->isEnabled());
    EXPECT_TRUE(shown(empty->getNodeEnd()));

    std::vector<p_challenge_result> records(1);
    // The zeroed record has no coins, no experience and no drop list. The row must go by the
    // result, which is set afterwards, and not take missing experience for a defeat.
    memset(&records[0], 0, sizeof(records[0]));
    records[0].result = 1;
    ZR_LayerChallengeGodSweep* one = ZR_LayerChallengeGodSweep::create(records.data(), 1);
    ASSERT_NE(nullptr, one);
    hub->addChild(one);
    // Two frames, as in the ten-row list: the first starts the timer and the second shows the row.
    // Since it is also the last row, the list is over at once.
    zrtest::PumpFrames(2, 0.01f);
    ZR_NodeChallengeGodSweepUint* row =
        dynamic_cast<ZR_NodeChallengeGodSweepUint*>(one->getScroller()->getContainer()->getChildByTag(0));
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(shown(row));
    EXPECT_TRUE(shown(row->getNodeWin()));
    EXPECT_FALSE(shown(row->getFailTip()));
    EXPECT_TRUE(one->isOver());
}

TEST_F(GodScreensTest, OneChallengeGoesThroughTheBattleSceneAndBack)
{
    zrtest::LoopbackGameServer server;
    Gain gain;
    gain.coin = 1200;
    gain.exp = 300;
    gain.items = {{11002, 1}};
    // The answers are keyed by request id and set up before the client connects, so they are ready
    // when the first request arrives: 12705 asks for the fight and 12701 for the counters.
    server.answer(12705, zrtest::LoopbackGameServer::Frame(12706, zrtest::HexBytes(Once(true, gain))));
    server.answer(12701, zrtest::LoopbackGameServer::Frame(12702, zrtest::HexBytes(Counters(0, 4, 1, 20))));
    ASSERT_TRUE(zrtest::ConnectClient(server));
    lineup({0});
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Set before the challenge, since the screen takes its snapshot from the role data. Together
    // with level 40 from SetUp, these are the values looked for in the battle's reward.
    role->setEXP(123456);
    role->setEnergy(40);
    // One free try now, and none in the server's later answer, so a redraw from that answer can be
    // told from the starting state.
    counters(1, 4, 1, 20);
    ZR_ChallengeGodMain* main = openMain();
    ASSERT_NE(nullptr, main);
    ZR_LayerGodReady* ready = openReady(main);
    ASSERT_NE(nullptr, ready);
    ZR_TaskData* task = mission();
    ready->onChallengeOnceClicked(nullptr);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 12705, 1));
    // The body is the dungeon id alone: 4E 21 is 0x4E21 = 20001. Comparing whole vectors also
    // shows that the request went out exactly once.
    EXPECT_EQ(std::vector<std::string>{zrtest::ToHex(zrtest::LoopbackGameServer::Frame(12705, zrtest::HexBytes("4E 21")))},
              hubtest::framesOf(server, 12705));

    // Kept so that the end of the test can tell whether leaving the battle returns to this very
    // scene.
    CCScene* below = CCDirector::sharedDirector()->getRunningScene();
    // The reply travels over a real connection, so the battle scene appears after an unknown
    // number of frames and has to be waited for.
    ASSERT_TRUE(hubtest::pumpUntil([&]() { return find<ZR_SceneGame>(CCDirector::sharedDirector()->getRunningScene()) != nullptr; }));
    ZR_SceneGame* game = find<ZR_SceneGame>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(1, game->getFight()->fightKind);
    EXPECT_EQ(40, game->getReward()->levelBefore);
    EXPECT_EQ(123456, game->getReward()->expBefore);
    EXPECT_EQ(40, game->getReward()->energyBefore);
    EXPECT_EQ(1, task->getMissionCompleteTimes());

    // The counters asked after the fight redraw the screen beneath.
    ASSERT_TRUE(hubtest::pumpUntil([&]() { return ZR_RoleData::getInstance()->getChallengeFreeTimes() == 0; }));
    zrtest::PumpFrames(2);
    // No free try is left, so the single challenge now shows its price of 20 and the main window
    // switches to the paid tries, while both lie beneath the battle.
    EXPECT_EQ("元宝:20", text(ready->getFreeOrPayTip()));
    EXPECT_EQ("付费次数:", text(main->getTimesDesc()));

    // The fight plays to its result window; leaving it comes back to the ready screen.
    bool result = false;
    // The limit of 4000 frames at 1/30 s gives the battle about 133 s of game time, so a fight
    // that never ends fails the test instead of hanging it.
    for (int i = 0; i < 4000 && !result; ++i)
    {
        zrtest::PumpFrames(1, 1.0f / 30);
        result = find<ZR_LayerResultPve>(CCDirector::sharedDirector()->getRunningScene()) != nullptr;
    }
    ASSERT_TRUE(result);
    CCDirector::sharedDirector()->popScene();
    // The director changes scenes on a following frame and not inside popScene, so frames have to
    // run before the running scene is compared.
    zrtest::PumpFrames(2);
    EXPECT_EQ(below, CCDirector::sharedDirector()->getRunningScene());
    // The same pointer as before the fight shows that the ready screen stayed alive under the
    // battle and wasn't built again.
    EXPECT_EQ(ready, find<ZR_LayerGodReady>(main));
}

}  // namespace test_god_screens
