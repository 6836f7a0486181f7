// The handbook window on its shipped layouts: grids of the picture tables,
// collected marks, page and sub-page buttons, the detail windows its cells
// open, and the settings entry that opens it.

#include "../Window/PortraitTestSupport.h"
#include "DataFixtures.h"
#include "GerScreenTestSupport.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketTestSupport.h"
#include "ZR_DescriptionCommonTable.h"
#include "Scenario.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/General/ZR_DataShowPic.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_LayerShowPic.h"
#include "Game/General/ZR_NodeShowPic.h"
#include "Game/General/GerData.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "platform/CCFileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace test_handbook_screen {

// Drives the handbook window on a real scene and reads back what its grid shows. Replies fed
// through collect fill ZR_DataShowPic, open builds a ProbeShowPic from that data, and cellsOf
// turns the finished grid into plain Cell records to compare. The window takes the collected lists
// when it builds a grid, so data goes in before open or before a change of sub-page. Sub-pages 0
// to 3 are the generals and 4 to 7 the equipment, and the button of a sub-page sits two places
// higher, after the two page buttons. The singletons outlive a window and are reset by the
// fixture.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

// Drops every message call, so no wait, blocker or box window gets in the way of the nodes under
// test.
struct QuietDialogs : ZR_MessageSink {
    void removeALLMessage() override {}
    void showWait(const char*, float, CCObject*, SEL_CallFunc, CCPoint*) override {}
    void showBlocker(float) override {}
    void showLite(const char*) override {}
    void showBox(const char*, const char*, const char*, const char*, CCObject*, SEL_MenuHandler, SEL_MenuHandler,
                 CCPoint*) override
    {
    }
};

// Derives from the window to reach members that are closed to the tests, and adds no behaviour of
// its own.
class ProbeShowPic : public ZR_LayerShowPic {
public:
    // Follows the usual two-step creation. The result is autoreleased, so the caller has to give
    // it a parent or retain it before the pool is drained.
    static ProbeShowPic* make()
    {
        ProbeShowPic* window = new ProbeShowPic();
        if (!window->init()) {
            delete window;
            return nullptr;
        }
        window->autorelease();
        return window;
    }
    CCNode* container() const { return m_pContainer; }
    CCNode* page(bool generals) const { return generals ? pageGer : pageEquip; }
    // The base class hands out the address of the button's slot, which is null until the layout
    // has bound it.
    CCMenuItemImage* buttonAt(int index) { return *button(index); }
    CCSize cell() const { return cellSize; }
    // Covers the two page buttons, the eight sub-page buttons and the nodes the layout must bind.
    // A cell height of 0 would put all rows on top of each other.
    bool allBound()
    {
        for (int i = 0; i < 10; ++i)
            if (!*button(i)) return false;
        return m_pContainer && pageGer && pageEquip && cellSize.height > 0;
    }
};

// One grid cell as the layout builds it.
struct Cell {
    // Borrowed from the grid, like detail below. Both pointers are good only until the window
    // builds another grid.
    CCNode* root;
    std::string name;
    int tag;
    bool marked;  // the not-collected mark shows
    CCMenuItem* detail;
};

// Returns the cells in the order they were added, which is the order of the table. A missing
// scroll view or an empty container gives an empty vector.
std::vector<Cell> cellsOf(ZR_LayerShowPic* window)
{
    std::vector<Cell> cells;
    CCScrollView* scroll = window->getScrollView();
    CCArray* children = scroll && scroll->getContainer() ? scroll->getContainer()->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCNode* root = static_cast<CCNode*>(children->objectAtIndex(i));
        Cell cell = {root, "", 0, false, nullptr};
        CCArray* parts = root->getChildren();
        for (unsigned int k = 0; parts && k < parts->count(); ++k)
        {
            CCNode* part = static_cast<CCNode*>(parts->objectAtIndex(k));
            // Parts are told apart by type. If a cell held several labels, the last one would give
            // the name.
            if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(part))
                cell.name = label->getString();
            if (CCMenu* menu = dynamic_cast<CCMenu*>(part))
            {
                // The menu's first item opens the detail window, and its tag carries the id of the
                // entry.
                cell.detail = static_cast<CCMenuItem*>(menu->getChildren()->objectAtIndex(0));
                cell.tag = cell.detail->getTag();
            }
        }
        // The mark is the last part of the cell's layout.
        cell.marked = static_cast<CCNode*>(parts->lastObject())->isVisible();
        cells.push_back(cell);
    }
    return cells;
}

class HandbookScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stage comes first because the scene and the windows are built on it.
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        UseShippedResources();
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_Message::setSink(&dialogs);
        ZR_RoleData::getInstance()->setLevel(30);
        // Drops lists and tables from an earlier test, so the next window or reply starts from the
        // shipped tables.
        ZR_DataShowPic::destroyInstance();
        scene = zr_test::presentEmptyScene();
        // Keeps the pointer good until TearDown, whatever the director does with the scene
        // meanwhile.
        scene->retain();
    }
    void TearDown() override
    {
        // The windows go before the singletons they read from, and the stage goes last.
        scene->removeAllChildrenWithCleanup(true);
        scene->release();
        // The sink is a member of the fixture and must not stay registered after the fixture is
        // destroyed.
        ZR_Message::setSink(nullptr);
        ZR_DataShowPic::destroyInstance();
        ZR_GerManager::destroyInstance();
        SocketClient::destroyInstance();
        stage.reset();
    }
    void collect(unsigned short id, const std::string& payloadHex)
    {
        DeliverReply(ZR_DataShowPic::getInstance(), callfuncND_selector(ZR_DataShowPic::onServerMsgRecv), id,
                     payloadHex);
    }
    // Gives null when the layout fails to load, so callers assert on the result before they use
    // it.
    ProbeShowPic* open()
    {
        ProbeShowPic* window = ProbeShowPic::make();
        if (window)
            scene->addChild(window);
        return window;
    }
    // Saves a picture for a person to look at, and only when ZR_KEEP_RENDERS starts with 1. It
    // compares nothing, so it cannot fail a test by its content.
    void keep(const std::string& name)
    {
        const char* keepRenders = getenv("ZR_KEEP_RENDERS");
        if (keepRenders && *keepRenders == '1')
            zr_image_compare::savePng(renderPicture(scene),
                                      zr_image_compare::outputFolder("general-renders-out") + "/" + name + ".png");
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    QuietDialogs dialogs;
    CCScene* scene = nullptr;
};

// Wei lists 10005, 10006 and 10007. Only 10006 was collected, so only the middle cell loses its
// mark; the repeated id and the one from another kingdom change nothing here.
TEST_F(HandbookScreenTest, OpensOnWeiWithCollectedMarksAndItsGrid)
{
    // Collected: 10006 (twice) and, of another kingdom, 10001.
    collect(11602, "01 00 03 27 16 27 16 27 11");
    ProbeShowPic* window = open();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->allBound());
    EXPECT_EQ(0, window->getCurrentPage());
    EXPECT_TRUE(window->page(true)->isVisible());
    EXPECT_FALSE(window->page(false)->isVisible());
    EXPECT_TRUE(window->buttonAt(0)->isSelected());   // generals page
    EXPECT_FALSE(window->buttonAt(1)->isSelected());
    EXPECT_TRUE(window->buttonAt(2)->isSelected());   // Wei
    EXPECT_FALSE(window->buttonAt(3)->isSelected());

    std::vector<Cell> cells = cellsOf(window);
    ASSERT_EQ(3u, cells.size());
    EXPECT_EQ("曹孟川", cells[0].name);
    EXPECT_EQ(10005, cells[0].tag);
    EXPECT_TRUE(cells[0].marked);
    EXPECT_EQ(10006, cells[1].tag);
    EXPECT_FALSE(cells[1].marked);
    EXPECT_TRUE(cells[2].marked);

    // Three entries: one row and one more; the first row at the top, left to right.
    const CCSize cell = window->cell();
    CCScrollView* scroll = window->getScrollView();
    // The number of rows is count / 5 + 1, so three entries give one row.
    EXPECT_EQ(cell.height, scroll->getContentSize().height);
    EXPECT_FLOAT_EQ(0.5f * cell.width, cells[0].root->getPositionX());
    EXPECT_FLOAT_EQ(1.5f * cell.width, cells[1].root->getPositionX());
    EXPECT_FLOAT_EQ(scroll->getContentSize().height - 0.5f * cell.height, cells[0].root->getPositionY());
    // The offset is the view height minus the content height, which lines the top row up with the
    // top edge of the view.
    EXPECT_FLOAT_EQ(window->container()->getContentSize().height - scroll->getContentSize().height,
                    scroll->getContentOffset().y);
    // The cells' menus let a drag through to the grid.
    EXPECT_FALSE(static_cast<CCMenu*>(cells[0].detail->getParent())->getSwallowsTouches());
    keep("handbook_wei");
}

// Rows are count / 5 + 1, so five entries already make two rows and an empty table still makes
// one. An unknown id adds no cell but uses up its place: in the last case 10003 stands at place 2
// and place 1 stays bare.
TEST_F(HandbookScreenTest, GridLeavesHolesForUnknownIdsAndAddsARowAtEveryFifth)
{
    struct Case {
        const char* ids;
        unsigned int cells;
        int rows;
        // Counted from 0 along the rows, holes included; -1 means there is no cell to look at.
        int lastPlace;  // grid place of the last cell
    };
    const Case cases[] = {
        {"", 0, 1, -1},
        {"10001 10002 10003 10004 10005", 5, 2, 4},
        {"10001 10002 10003 10004 10005 10006", 6, 2, 5},
        {"10001 65000 10003", 2, 1, 2},
    };
    for (const Case& c : cases)
    {
        std::string rows = "<?xml version=\"1.0\" encoding=\"utf-8\"?><pics>";
        std::string ids = c.ids;
        size_t start = 0;
        // Cuts the list at the spaces and writes one row per id. After the last id start lies
        // beyond the end, which stops the loop; an empty list never enters it.
        while (start < ids.size())
        {
            size_t end = ids.find(' ', start);
            if (end == std::string::npos) end = ids.size();
            rows += "<pic id=\"" + ids.substr(start, end - start) + "\"/>";
            start = end + 1;
        }
        rows += "</pics>";
        WriteScrambledDataFile("xml/pic/ger_wei.xb", rows);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        // Without this the window would show the table read for the case before.
        ZR_DataShowPic::destroyInstance();
        ProbeShowPic* window = open();
        ASSERT_NE(nullptr, window);
        std::vector<Cell> cells = cellsOf(window);
        EXPECT_EQ(c.cells, cells.size()) << c.ids;
        const CCSize cell = window->cell();
        EXPECT_FLOAT_EQ(c.rows * cell.height, window->getScrollView()->getContentSize().height) << c.ids;
        if (c.lastPlace >= 0 && !cells.empty())
        {
            const CCPoint at = cells.back().root->getPosition();
            // With six entries the last place is 5, which is column 0 of row 1: x is 0.5 cell
            // widths and y is 2 - 1.5 = 0.5 cell heights, as y counts from the bottom.
            EXPECT_FLOAT_EQ((c.lastPlace % 5 + 0.5f) * cell.width, at.x) << c.ids;
            EXPECT_FLOAT_EQ(c.rows * cell.height - (c.lastPlace / 5 + 0.5f) * cell.height, at.y) << c.ids;
        }
        // Takes the window away before the next case destroys the data it was built from.
        scene->removeChild(window, true);
    }
    RemoveDataFile("xml/pic/ger_wei.xb");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

// Walks through the buttons in one window, so each step starts from the sub-page the step before
// left open.
TEST_F(HandbookScreenTest, PageAndSubPageButtonsPickTheGrid)
{
    collect(11602, "02 00 01 2A F9");  // 11001 collected
    ProbeShowPic* window = open();
    ASSERT_NE(nullptr, window);
    window->onWuClicked(nullptr);
    // The page number changes within the click itself; the grid is looked at after two more
    // frames.
    EXPECT_EQ(2, window->getCurrentPage());
    PumpFrames(2);
    EXPECT_EQ("孙仲山", cellsOf(window)[0].name);

    // The current sub-page's button keeps the grid and its scroll place.
    CCScrollView* before = window->getScrollView();
    // The offset of -3 is a trace: the same scroll view with the same offset shows that the second
    // click built nothing.
    before->setContentOffset(CCPoint(0, -3), false);
    window->onWuClicked(nullptr);
    PumpFrames(2);
    EXPECT_EQ(before, window->getScrollView());
    EXPECT_FLOAT_EQ(-3.0f, window->getScrollView()->getContentOffset().y);
    EXPECT_TRUE(window->buttonAt(4)->isSelected());

    // Equipment from sub-page 2 opens the weapons.
    window->onEquipClicked(nullptr);
    EXPECT_EQ(4, window->getCurrentPage());
    EXPECT_FALSE(window->page(true)->isVisible());
    EXPECT_TRUE(window->page(false)->isVisible());
    PumpFrames(2);
    std::vector<Cell> weapons = cellsOf(window);
    ASSERT_EQ(4u, weapons.size());
    EXPECT_EQ("破军刀", weapons[0].name);
    EXPECT_TRUE(weapons[0].marked);
    // 2A F9 is 11001, the second weapon, so its mark is off while the first weapon keeps its own.
    EXPECT_EQ(11001, weapons[1].tag);
    EXPECT_FALSE(weapons[1].marked);
    EXPECT_TRUE(window->buttonAt(1)->isSelected());
    EXPECT_TRUE(window->buttonAt(6)->isSelected());
    EXPECT_FALSE(window->buttonAt(0)->isSelected());
    keep("handbook_weapons");

    window->onHorseClicked(nullptr);
    PumpFrames(2);
    EXPECT_EQ(6, window->getCurrentPage());
    EXPECT_EQ("赤焰驹", cellsOf(window)[0].name);
    // Generals from sub-page 6 opens Wei.
    window->onGerClicked(nullptr);
    EXPECT_EQ(0, window->getCurrentPage());
    EXPECT_TRUE(window->page(true)->isVisible());
    PumpFrames(2);
    EXPECT_EQ(10005, cellsOf(window)[0].tag);
    // A push that arrives meanwhile shows at the next rebuild.
    collect(11603, "01 00 01 27 15");
    // The detour over Shu is needed. Wei is the current sub-page, and clicking its button alone
    // would keep the old grid with the old mark on 10005.
    window->onShuClicked(nullptr);
    window->onWeiClicked(nullptr);
    PumpFrames(2);
    EXPECT_FALSE(cellsOf(window)[0].marked);
}

// The detail windows become children of the scene and not of the handbook, so they are looked for
// there, by type.
TEST_F(HandbookScreenTest, CellsOpenTheDetailWindowsOnTheRunningScene)
{
    ProbeShowPic* window = open();
    ASSERT_NE(nullptr, window);
    std::vector<Cell> cells = cellsOf(window);
    ASSERT_FALSE(cells.empty());
    // Runs the item's callback as a tap would, without a touch event.
    cells[1].detail->activate();
    ZR_LayerGerDetail* general = nullptr;
    CCArray* children = scene->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
        if (ZR_LayerGerDetail* d = dynamic_cast<ZR_LayerGerDetail*>(children->objectAtIndex(i))) general = d;
    ASSERT_NE(nullptr, general);
    EXPECT_EQ(4, general->getZOrder());
    // No roster was delivered in this test, and the window carries a UID with all 64 bits set.
    EXPECT_EQ(~0ULL, general->getGerUID());
    keep("handbook_general_detail");
    // Clears the first detail window away, so the scene is back to the handbook before the next
    // cell is opened.
    scene->removeChild(general, true);

    window->onTreasureClicked(nullptr);
    PumpFrames(2);
    // The cells read before belong to the generals' grid, which the change of page has replaced,
    // so they must be read anew.
    cells = cellsOf(window);
    ASSERT_FALSE(cells.empty());
    cells[0].detail->activate();
    ZR_LayerItemDetail* item = nullptr;
    children = scene->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
        if (ZR_LayerItemDetail* d = dynamic_cast<ZR_LayerItemDetail*>(children->objectAtIndex(i))) item = d;
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(4, item->getZOrder());
}

// pushLayer with true takes the lower window off the scene while the handbook is open. Closing has
// to bring that same window back, not build a new one.
TEST_F(HandbookScreenTest, CloseGoesBackToTheWindowItTookThePlaceOf)
{
    ZR_LayerWindow* below = new ZR_LayerWindow();
    below->init();
    below->autorelease();
    scene->addChild(below);
    ProbeShowPic* window = ProbeShowPic::make();
    ASSERT_NE(nullptr, window);
    below->pushLayer(window, true);
    EXPECT_EQ(scene, window->getParent());
    EXPECT_EQ(nullptr, below->getParent());
    window->onCloseClicked(nullptr);
    EXPECT_EQ(scene, below->getParent());
}

// The entry needs a settings window around it to open the handbook. First it is clicked while it
// hangs directly on the scene, then as a row of the real settings list.
TEST_F(HandbookScreenTest, SettingsEntryOpensTheHandbookOnlyInsideASettingsWindow)
{
    ZR_NodeShowPic* loose = ZR_NodeShowPic::create();
    ASSERT_NE(nullptr, loose);
    scene->addChild(loose);
    loose->onShowPicClick(nullptr);
    // The entry itself is the one child, so the click has added no window.
    EXPECT_EQ(1u, scene->getChildrenCount());
    scene->removeAllChildrenWithCleanup(true);

    // The settings list of the role: music (6) and the handbook (10).
    DeliverReply(ZR_RoleData::getInstance(), callfuncND_selector(ZR_RoleData::onServerMsgRecv), 10125,
                 "00 02 06 0A");
    ZR_LayerSettingMain* settings = ZR_LayerSettingMain::create();
    ASSERT_NE(nullptr, settings);
    scene->addChild(settings);
    PumpFrames(1);
    // The rows are tagged with their index. Searching by type keeps the test free of the place the
    // handbook entry has in the list.
    ZR_NodeShowPic* entry = nullptr;
    CCScrollView* list = settings->getScrollView();
    for (int i = 0; i < settings->getRowCount(); ++i)
        if (ZR_NodeShowPic* row = dynamic_cast<ZR_NodeShowPic*>(list->getContainer()->getChildByTag(i))) entry = row;
    ASSERT_NE(nullptr, entry);
    // The handbook takes the place of the settings window, which then has no parent. This
    // reference keeps the pointer good for the checks up to the release at the end.
    settings->retain();
    entry->onShowPicClick(nullptr);
    ZR_LayerShowPic* handbook = nullptr;
    CCArray* children = scene->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (ZR_LayerShowPic* h = dynamic_cast<ZR_LayerShowPic*>(children->objectAtIndex(i))) handbook = h;
    ASSERT_NE(nullptr, handbook);
    EXPECT_EQ(nullptr, settings->getParent());
    handbook->onCloseClicked(nullptr);
    EXPECT_EQ(scene, settings->getParent());
    settings->release();
}

// What the demo server tells at login: every general of the roster and every
// item of the bag that the handbook lists shows collected, and an entry the
// role has never held keeps its mark.
TEST_F(HandbookScreenTest, DemoRoleFindsWhatItHoldsCollected)
{
    // The replies come from the scenario file of the demo server, so this test checks that its
    // roster, bag and handbook lists agree with each other.
    zrdemo::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
    // A request to look up in the scenario, with the object and handler that take its replies.
    struct Request
    {
        unsigned short id;
        const char* payload;
        CCObject* owner;
        SEL_CallFuncND handler;
    } requests[] = {
        {10401, "", ZR_GerManager::getInstance(), callfuncND_selector(ZR_GerManager::onServerMsgRecv)},
        {10601, "", ItemManager::getInstance(), callfuncND_selector(ItemManager::onServerMsgRecv)},
        {10604, "", ItemManager::getInstance(), callfuncND_selector(ItemManager::onServerMsgRecv)},
        {11601, "01", ZR_DataShowPic::getInstance(), callfuncND_selector(ZR_DataShowPic::onServerMsgRecv)},
        {11601, "02", ZR_DataShowPic::getInstance(), callfuncND_selector(ZR_DataShowPic::onServerMsgRecv)},
    };
    const zrdemo::State state(scenario.state(), 0);
    for (const Request& r : requests)
    {
        // A rule is found by message id and payload together, which keeps the two 11601 requests
        // for kind 1 and kind 2 apart.
        const zrdemo::Rule* rule = scenario.find(r.id, HexBytes(r.payload));
        ASSERT_NE(nullptr, rule) << r.id;
        // A rule may hold several replies, and they are delivered in the order given. Each is
        // turned into hex text because DeliverReply takes its payload in that form.
        for (const zrdemo::Message& reply : rule->replies)
            DeliverReply(r.owner, r.handler, reply.id, ToHex(state.payload(reply, 0)));
    }
    // Generals and items share one set, as a cell's tag holds the id in the same way on either
    // page.
    std::set<int> held;
    CCArray* generals = ZR_GerManager::getInstance()->getGerDataArray();
    for (unsigned int i = 0; i < generals->count(); ++i)
        held.insert(static_cast<GerData*>(generals->objectAtIndex(i))->getGerTypeID());
    CCArray* items = ItemManager::getInstance()->getItemDataArray();
    for (unsigned int i = 0; i < items->count(); ++i)
        held.insert(static_cast<ItemData*>(items->objectAtIndex(i))->getItemID());
    // With little or nothing held, the comparison below would prove hardly anything.
    ASSERT_GT(generals->count(), 10u);
    ASSERT_GT(items->count(), 10u);

    ProbeShowPic* window = open();
    ASSERT_NE(nullptr, window);
    // The order matters. onEquipClicked stands for the weapons because it opens them when it is
    // called from a generals page, here Qun. onWeiClicked names the sub-page already open and
    // keeps the first grid.
    void (ZR_LayerShowPic::*pages[])(CCObject*) = {
        &ZR_LayerShowPic::onWeiClicked,    &ZR_LayerShowPic::onShuClicked,     &ZR_LayerShowPic::onWuClicked,
        &ZR_LayerShowPic::onQunClicked,    &ZR_LayerShowPic::onEquipClicked,   &ZR_LayerShowPic::onDefenceClicked,
        &ZR_LayerShowPic::onHorseClicked,  &ZR_LayerShowPic::onTreasureClicked};
    int shownHeld = 0, neverHeld = 0;
    for (auto page : pages)
    {
        (window->*page)(nullptr);
        PumpFrames(2);
        for (const Cell& cell : cellsOf(window))
        {
            // Checked in both directions: a held entry must have no mark, and an entry that is not
            // held must show it.
            const bool owned = held.count(cell.tag) > 0;
            EXPECT_EQ(!owned, cell.marked) << "page " << window->getCurrentPage() << ": " << cell.tag << " " << cell.name;
            // Both counters are plain ints, so the conditional yields the variable itself and the
            // increment reaches the right one.
            ++(owned ? shownHeld : neverHeld);
        }
    }
    // Makes sure both kinds of entry were met, so the loop cannot pass on empty grids or on a
    // single outcome.
    EXPECT_GT(shownHeld, 20);
    EXPECT_GT(neverHeld, 0);
    // TearDown does not reset the item manager, so the bag loaded here is dropped by the test
    // itself.
    ItemManager::destroyInstance();
}

}  // namespace

}  // namespace test_handbook_screen
