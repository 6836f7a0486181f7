// The mission window and its rows on the shipped layouts: the done missions
// first, the rows' states, the pop-up a claim opens, and the go button's way
// to each kind's feature through the hub.

#include "../Role/HubScreensTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "TaskTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "NodesStage.h"

#include <functional>

#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "ZR_Format.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_LayerTask.h"
#include "Game/Reward/ZR_NodeTaskUnit.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_task_window {

using namespace cocos2d;
using namespace cocos2d::extension;
using tasktest::listPayload;

namespace {

// Id and count as they are sent. The count is unsigned here, so a claimed mission is written as
// 0xFFFF.
typedef std::vector<std::pair<unsigned short, unsigned short>> Entries;

// Kind n is mission n (target 3); 13 and 14 pay one and no reward.
std::vector<tasktest::Mission> table()
{
    std::vector<tasktest::Mission> all;
    for (unsigned short kind = 1; kind <= 12; ++kind)
        all.push_back({kind, kind, 3, {{21100, 500}, {21101, 20}}});
    // Missions 13 and 14 count kind 1, like mission 1, so the three differ only in how many
    // rewards they pay.
    all.push_back({13, 1, 3, {{21101, 8}}});
    all.push_back({14, 1, 3, {}});
    all.push_back({15, 13, 3, {}});  // no such kind
    return all;
}

// Each test fills the manager's list first and then opens the window through the hub, because the
// window takes its rows from that list. The hub pointer is set by open(), so it is null until
// then.
class TaskWindowTest : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        // The old manager goes before the table is written, so that the next getInstance builds
        // one from this table.
        ZR_TaskManager::destroyInstance();
        tasktest::writeTable(table());
        tasks = ZR_TaskManager::getInstance();
        ZR_RoleData::getInstance()->setRoleTaskLimit(10);
    }
    void TearDown() override
    {
        // The base class goes first, so the screens are cleaned up while the managers they read
        // still exist. After this the tasks pointer is no longer valid.
        hubtest::HubScreensTest::TearDown();
        ZR_TaskManager::destroyInstance();
        ItemManager::destroyInstance();
        tasktest::removeTable();
    }
    void list(const Entries& entries) { tasktest::deliver(tasks, 13602, listPayload(entries)); }
    // The window opened from the main screen, as the player opens it.
    ZR_LayerTask* open()
    {
        // Each call replaces the hub pointer, so a test that opens again must fetch its window and
        // rows anew. A null result means that some step did not reach the mission window, and the
        // tests assert on it.
        hub = present();
        if (!hub)
            return nullptr;
        ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
        if (!main)
            return nullptr;
        main->onClickOpenMission(nullptr);
        zr_test::runFrames(2, 1.0f / 60.0f);
        return dynamic_cast<ZR_LayerTask*>(hub->getSubLayer());
    }
    static std::vector<int> ids(ZR_LayerTask* window)
    {
        std::vector<int> out;
        CCArray* rows = window->getRows();
        for (unsigned int i = 0; i < rows->count(); ++i)
            out.push_back(static_cast<ZR_TaskData*>(rows->objectAtIndex(i))->getMissionId());
        return out;
    }
    // The table view has cells only for the rows now in view, so the result is null for a row
    // scrolled out of sight as well as for an index past the end.
    static ZR_NodeTaskUnit* rowAt(ZR_LayerTask* window, unsigned int index)
    {
        CCTableViewCell* cell = window->getTable() ? window->getTable()->cellAtIndex(index) : nullptr;
        return cell ? screensizes_first(cell) : nullptr;
    }
    // The row is a child of the cell, not the cell itself. A node without children may have no
    // child array at all, hence the check in the loop.
    static ZR_NodeTaskUnit* screensizes_first(CCNode* cell)
    {
        CCArray* children = cell->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (ZR_NodeTaskUnit* row = dynamic_cast<ZR_NodeTaskUnit*>((CCObject*)children->objectAtIndex(i)))
                return row;
        return nullptr;
    }

    // As a member, the stage is set up before SetUp runs and restored after TearDown, so the
    // portrait size holds for the whole test.
    zr_test::ScopedStage stage{zr_test::portraitStage()};
    ZR_TaskManager* tasks = nullptr;
    ZR_SceneMain* hub = nullptr;
};

}  // namespace

TEST_F(TaskWindowTest, ListsTheMissionsWithTheDoneOnesMovedAheadInOnePass)
{
    struct Case
    {
        const char* name;
        Entries entries;  // mission 1..4 target 3
        std::vector<int> rows;
    };
    // The expected orders are those of one pass that swaps each done row with the first row not
    // yet settled. In the third case 1, 2, 3, 4 becomes 2, 1, 3, 4 and then 2, 4, 3, 1, so the
    // missions in progress can change their order. Claimed missions and those without a template
    // get no row.
    const Case cases[] = {
        {"in progress A, done B, taken C", {{1, 1}, {2, 3}, {3, 0xFFFF}}, {2, 1}},
        {"A, B in progress, C, D done", {{1, 0}, {2, 2}, {3, 3}, {4, 9}}, {3, 4, 1, 2}},
        {"A in progress, B done, C in progress, D done", {{1, 0}, {2, 3}, {3, 1}, {4, 3}}, {2, 4, 3, 1}},
        {"no template", {{99, 5}, {1, 1}}, {1}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases)
    {
        list(c.entries);
        // The window is never put on the stage: its rows are there as soon as it is created,
        // without a frame being run.
        ZR_LayerTask* window = ZR_LayerTask::create();
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.rows, ids(window)) << c.name;
        EXPECT_EQ(c.rows.size(), window->numberOfCellsInTableView(window->getTable())) << c.name;
    }
}

TEST_F(TaskWindowTest, AListReplyRebuildsTheRowsOnTheNextRefresh)
{
    list({{1, 1}});
    ZR_LayerTask* window = open();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(std::vector<int>{1}, ids(window));
    // Manager and window both take the 13602 reply, so the test hands it to each, the manager
    // first, so that its list is new before the window rebuilds.
    list({{2, 0}, {1, 3}});
    tasktest::deliver(window, 13602, listPayload({{2, 0}, {1, 3}}));
    // The old rows go at once and the new ones come with the next frame, so code that runs in
    // between must cope with an empty list.
    EXPECT_EQ(std::vector<int>{}, ids(window));
    zr_test::runFrames(1, 1.0f / 60.0f);
    EXPECT_EQ((std::vector<int>{1, 2}), ids(window));
}

TEST_F(TaskWindowTest, ARowShowsItsProgressRewardAndButtonByState)
{
    list({{1, 5}, {2, 1}});
    ZR_LayerTask* window = open();
    ASSERT_NE(nullptr, window);
    ZR_NodeTaskUnit* done = rowAt(window, 0);
    ZR_NodeTaskUnit* going = rowAt(window, 1);
    ASSERT_NE(nullptr, done);
    ASSERT_NE(nullptr, going);
    EXPECT_EQ(1, done->getMissionId());
    // Mission 1 stands at 5 of 3; the label stops at the target instead of showing 5/3.
    EXPECT_STREQ("3/3", done->getTimes()->getString());
    EXPECT_TRUE(done->getNodeFinish()->isVisible());
    EXPECT_FALSE(done->getNodeGo()->isVisible());
    EXPECT_TRUE(done->getRewardButton()->isEnabled());
    EXPECT_STREQ("任务1", done->getNameLabel()->getString());
    EXPECT_EQ("说明1\n" + ZR_TextMgr::getText("50000081"), done->getDesLabel()->getString());
    // Mission 1 pays two rewards, but the label names only the first.
    EXPECT_STREQ("银两*500", done->getRewardLabel()->getString());
    EXPECT_EQ(1u, done->getIconHolder()->getChildrenCount());

    EXPECT_STREQ("1/3", going->getTimes()->getString());
    EXPECT_FALSE(going->getNodeFinish()->isVisible());
    EXPECT_TRUE(going->getNodeGo()->isVisible());
    EXPECT_FALSE(going->getRewardButton()->isEnabled());
}

TEST_F(TaskWindowTest, AClaimShowsTheMissionsRewardsInThePopUpItsCountCalls)
{
    struct Case
    {
        const char* name;
        unsigned short mission;
        bool more;  // the multi-reward pop-up, else the single one
    };
    const Case cases[] = {{"two rewards", 1, true}, {"one reward", 13, false}, {"no reward", 14, true}};
    for (const Case& c : cases)
    {
        // The claim marks its mission as taken in the manager, so the list is delivered again for
        // each case.
        list({{1, 3}, {13, 3}, {14, 3}});
        ZR_LayerTask* window = open();
        ASSERT_NE(nullptr, window) << c.name;
        // Reset after the window has opened, so that only removals caused by the claim's reply are
        // counted.
        dialogs.removals = 0;
        // The manager gets the reply before the window, so the mission is already marked as taken
        // when the window shows its rewards.
        tasktest::deliver(tasks, 13604, tasktest::hex16(c.mission));
        tasktest::deliver(window, 13604, tasktest::hex16(c.mission));
        EXPECT_EQ(1, dialogs.removals) << c.name;
        ZR_LayerWindow* popup = hub->getSubLayer();
        if (c.more)
        {
            // An empty list may make no pop-up: then the window stays.
            ZR_LayerRewardMore* more = dynamic_cast<ZR_LayerRewardMore*>(popup);
            EXPECT_TRUE(more || (popup == window && c.mission == 14)) << c.name;
        }
        else
        {
            ZR_LayerRewardOne* one = dynamic_cast<ZR_LayerRewardOne*>(popup);
            ASSERT_NE(nullptr, one) << c.name;
        }
        // The pop-up takes the window's place as the hub's sub layer and keeps the window as its
        // logic parent.
        if (popup != window)
            EXPECT_EQ(window, popup->getLogicParent()) << c.name;
        EXPECT_TRUE(dialogs.lites.empty()) << c.name;
    }
}

TEST_F(TaskWindowTest, ARefusedClaimSaysSoAndKeepsTheWindow)
{
    list({{1, 3}});
    ZR_LayerTask* window = open();
    ASSERT_NE(nullptr, window);
    // Id 0 in the reply means that the claim was refused. The window then shows one notice and
    // opens no pop-up.
    tasktest::deliver(window, 13604, "00 00");
    EXPECT_EQ(std::vector<std::string>{"未达到领取条件"}, dialogs.lites);
    EXPECT_EQ(window, hub->getSubLayer());
}

TEST_F(TaskWindowTest, TheClaimButtonWaitsAndSendsTheRowsMission)
{
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    list({{4, 3}});
    ZR_LayerTask* window = open();
    ASSERT_NE(nullptr, window);
    ZR_NodeTaskUnit* row = rowAt(window, 0);
    ASSERT_NE(nullptr, row);
    row->onGetRewardClick(nullptr);
    // The waiting box is up as soon as the click returns, while the request reaches the server
    // later and has to be waited for.
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13603, 1));
    // The last two bytes are the mission id of the clicked row, 4.
    EXPECT_EQ(std::vector<std::string>{"00 07 00 35 23 00 04"}, hubtest::framesOf(server, 13603));
}

TEST_F(TaskWindowTest, GoLeadsEachKindToItsFeatureOrSaysItIsLocked)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // One kind with the hub screen it leads to, as main and sub status. An empty lock marks a kind
    // without a level limit; its locked pass is skipped.
    struct Case
    {
        int kind;
        int main, sub;
        std::function<void()> lock;  // raises the kind's unlock level above the role's 25
        const char* lockText;
    };
    const Case cases[] = {
        {1, 2, 12, nullptr, nullptr},
        {2, 2, 13, [&] { role->setRoleAdventureLimit(30); }, "50000082"},
        {3, 3, 23, [&] { role->setRolePvpLimit(30); }, "50000082"},
        {4, 3, 24, [&] { role->setRolePlunderLimit(30); }, "50000082"},
        {5, 2, 20, [&] { role->setRoleChallengeGodLimit(30); }, "50000082"},
        {6, 4, 32, nullptr, nullptr},
        {7, 6, 38, nullptr, nullptr},
        {8, 2, 21, [&] { role->setRoleLongBoardLimit(30); }, "50000083"},
        {9, 2, 15, [&] { role->setRoleHulaoLimit(30); }, "50000082"},
        {10, 2, 17, [&] { role->setRoleNanMLimit(30); }, "50000082"},
        {11, 1, 2, nullptr, nullptr},
        {12, 1, 3, nullptr, nullptr},
    };
    // The escort trial has tries left today, so it opens without its notice.
    ZR_EventManager::getInstence()->setCBTimes(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        for (bool locked : {false, true})
        {
            if (locked && !c.lock)
                continue;
            // The role data is shared by all passes, so every limit goes back to 1 first. Without
            // this, the 30 set for kind 2 would still be there when kind 3 runs.
            role->setRoleAdventureLimit(1);
            role->setRolePvpLimit(1);
            role->setRolePlunderLimit(1);
            role->setRoleChallengeGodLimit(1);
            role->setRoleLongBoardLimit(1);
            role->setRoleHulaoLimit(1);
            role->setRoleNanMLimit(1);
            if (locked)
                c.lock();
            list({{(unsigned short)c.kind, 0}});
            ZR_LayerTask* window = open();
            ASSERT_NE(nullptr, window);
            ZR_NodeTaskUnit* row = rowAt(window, 0);
            ASSERT_NE(nullptr, row);
            // Notices from opening the window are dropped, so that the checks below see only what
            // goTask reports.
            dialogs.lites.clear();
            row->goTask();
            zr_test::runFrames(2, 1.0f / 60.0f);
            if (locked)
            {
                // The notice is filled with the level that lock() set. The 30 here and the 30 in
                // the cases have to change together.
                const std::string text =
                    ZR_Format::fill(ZR_TextMgr::getText(c.lockText), {30}, std::string::npos);
                EXPECT_EQ(std::vector<std::string>{text}, dialogs.lites);
                EXPECT_EQ(window, hub->getSubLayer());
                continue;
            }
            if (!ZR_SceneMain::hasScreen(c.main, c.sub))
            {
                // A feature not in the client yet: the notice, and the window stays.
                EXPECT_EQ(std::vector<std::string>{"暂未开放"}, dialogs.lites);
                EXPECT_EQ(window, hub->getSubLayer());
                continue;
            }
            // The message after the check is evaluated only when the check fails, so front() is
            // not called on an empty list.
            EXPECT_TRUE(dialogs.lites.empty()) << dialogs.lites.front();
            EXPECT_EQ(c.main, hub->getMainLayerStatus());
            EXPECT_EQ(c.sub, hub->getSubLayerStatus());
            EXPECT_NE(nullptr, hub->getSubLayer());
            EXPECT_EQ(nullptr, dynamic_cast<ZR_LayerTask*>(hub->getSubLayer()));
            // Only kinds 11 and 12 have main status 1: the first leads to the general list, the
            // second to the equipment list.
            if (c.main == 1)
            {
                // The list took the new main screen's place.
                ZR_LayerWindow* list = hub->getSubLayer();
                EXPECT_NE(nullptr, dynamic_cast<ZR_LayerMain*>(list->getLogicParent()));
                if (c.kind == 11)
                    EXPECT_NE(nullptr, dynamic_cast<ZR_NodeGerList*>(list));
                else
                    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerListEquip*>(list));
            }
        }
    }
}

TEST_F(TaskWindowTest, TheGoButtonSwitchesOnTheNextFrameAndFreesItsRowSafely)
{
    // Mission 15 has kind 13, which leads nowhere. Neither mission is done, so the rows keep this
    // order and mission 15 is at index 1.
    list({{1, 0}, {15, 0}});
    ZR_LayerTask* window = open();
    ASSERT_NE(nullptr, window);
    ZR_NodeTaskUnit* row = rowAt(window, 0);
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(1, row->getMissionId());
    // The switch removes the window together with the row whose handler is running, so the click
    // may only schedule it. Once the frames below have run, neither pointer may be used again.
    row->onGoTaskClick(nullptr);
    EXPECT_EQ(window, hub->getSubLayer());  // not inside the click
    zr_test::runFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(kMainLayerCampaign, hub->getMainLayerStatus());
    EXPECT_EQ(nullptr, dynamic_cast<ZR_LayerTask*>(hub->getSubLayer()));

    // A kind outside 1 to 12 does nothing.
    window = open();
    // The manager still holds the list delivered at the start, so the window opened again shows
    // the same two rows.
    ASSERT_NE(nullptr, window);
    ZR_NodeTaskUnit* other = rowAt(window, 1);
    ASSERT_NE(nullptr, other);
    dialogs.lites.clear();
    other->goTask();
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(window, hub->getSubLayer());
}

}  // namespace test_task_window
