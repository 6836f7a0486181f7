// The roster list, the general pickers and the roster row from their shipped
// layouts: what they list and show, what their buttons send or open.

#include "GeneralScreensTestSupport.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/General/ZR_NodeGerUnit.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_LayerGerSell.h"
#include "Game/Item/ZR_NodeDivideUnit.h"
#include "Game/Training/ZR_LayerGerEnhance.h"
#include "Game/Training/ZR_LayerGerLetters.h"
#include "Game/Training/ZR_LayerGerUnion.h"
#include "Game/Training/ZR_LayerGerUpdate.h"
#include "Game/Training/ZR_NodeUpdateGerList.h"

#include "support/CCPointExtension.h"

namespace test_general_roster {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace gerscreens;

namespace {

// The rows the table shows, top first.
std::vector<ZR_NodeGerUnit*> rows(ZR_LayerWindow* list)
{
    // The tree order of table cells need not be their order on the screen, so the rows are sorted
    // by world height. y grows upwards, hence the greater y comes first.
    std::vector<ZR_NodeGerUnit*> out = all<ZR_NodeGerUnit>(list);
    std::sort(out.begin(), out.end(), [](ZR_NodeGerUnit* a, ZR_NodeGerUnit* b) {
        return a->convertToWorldSpace(CCPointZero).y > b->convertToWorldSpace(CCPointZero).y;
    });
    return out;
}

// A null array gives an empty result. The cast is static, so each element has to be a GerData.
std::vector<unsigned long long> ids(CCArray* gers)
{
    std::vector<unsigned long long> out;
    for (unsigned int i = 0; gers && i < gers->count(); ++i)
        out.push_back(static_cast<GerData*>(gers->objectAtIndex(i))->getGerID());
    return out;
}

// A table view keeps cells just for the stretch it displays. A nullptr therefore means that no row
// for this id exists at the moment, not that the list lacks the general.
ZR_NodeGerUnit* rowOf(ZR_LayerWindow* list, unsigned long long id)
{
    for (ZR_NodeGerUnit* row : all<ZR_NodeGerUnit>(list))
        if (row->getGerID() == id)
            return row;
    return nullptr;
}

// The window standing in the scene in place of the list.
template <class T>
T* windowIn(CCNode* scene)
{
    // Only direct children of the scene are looked at. A window that was replaced is no longer
    // among them, so nullptr tells that it left its place even if the object is still alive.
    CCArray* children = scene->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* w = dynamic_cast<T*>(static_cast<CCObject*>(children->objectAtIndex(i))))
            return w;
    return nullptr;
}

// Tests show a list either on its own or through pushFrom(), which leaves an opener behind it so
// that closing the list has a window to return to. The scene, the loopback peer and the recorded
// dialogs come from the base fixture.
class RosterTest : public GeneralScreensTest
{
protected:
    // An opener window in the scene that pushes the list in its place.
    template <class W>
    ZR_NodeGerList* pushFrom(W* opener, ZR_NodeGerList* list)
    {
        list->retain();  // the frame that shows the opener drains the autorelease pool
        show(opener);
        opener->pushLayer(list, true);
        // The pushed list stands in the scene now, so the temporary reference can go. The returned
        // pointer is borrowed; a test that uses it after the list closes has to retain it.
        list->release();
        zrtest::PumpFrames(1);
        return list;
    }
};

TEST_F(RosterTest, EmptyRosterShowsTheSellRowAndNoGenerals)
{
    // The first argument is the layer type, and 0 is the roster.
    ZR_NodeGerList* list = show(ZR_NodeGerList::create(0, 0, 1));
    ASSERT_NE(nullptr, list->getTableView());
    // The cell count includes the sell row, so it is 1 even with no generals.
    EXPECT_EQ(1u, list->numberOfCellsInTableView(list->getTableView()));
    EXPECT_EQ(1u, all<ZR_NodeDivideUnit>(list).size());
    // Two outcomes pass: no general row at all, or a blank one whose id is -1 cast to unsigned.
    EXPECT_TRUE(all<ZR_NodeGerUnit>(list).empty() || rows(list).front()->getGerID() == (unsigned long long)-1);
    EXPECT_EQ("0", valueAfter(list, "武将数量："));
    // no general can be composed: the fragment badge is hidden
    CCLabelTTF* badge = nullptr;
    // The badge is recognised by its holder's x in the layout, 142. If the layout moves it,
    // nothing is found and the assert below stops the test.
    for (CCLabelTTF* label : all<CCLabelTTF>(list))
        if (label->getParent() && label->getParent()->getPositionX() == 142)
            badge = label;
    ASSERT_NE(nullptr, badge);
    EXPECT_FALSE(shown(badge, list));
}

TEST_F(RosterTest, RosterRowsFollowTheManagerOnReset)
{
    addGer(1, 10001, 0, 10);
    addGer(2, 10010, 12, 5);
    // The position comes first and the general's id second, so general 2 takes position 1 and
    // general 1 stays out of the team.
    standUp(1, 2);
    ZR_NodeGerList* list = show(ZR_NodeGerList::create(0, 0, 1));
    // Two generals and the sell row make 3 cells, while the caption counts the generals alone.
    EXPECT_EQ(3u, list->numberOfCellsInTableView(list->getTableView()));
    EXPECT_EQ("2", valueAfter(list, "武将数量："));
    ZR_NodeGerUnit* first = rowOf(list, 1);
    ZR_NodeGerUnit* second = rowOf(list, 2);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(ZR_NodeGerUnit::kModeRoster, first->getUnitType());
    EXPECT_FALSE(first->getInTeam());
    EXPECT_TRUE(second->getInTeam());
    EXPECT_NE(nullptr, shownItem(first, "进阶"));
    EXPECT_NE(nullptr, shownItem(first, "升级"));
    // The line-up button belongs to the pickers; in the roster a general outside the team gets
    // just the two training buttons.
    EXPECT_EQ(nullptr, shownItem(first, "上阵"));
    EXPECT_NE(nullptr, labelShowing(second, "已上阵"));
    EXPECT_EQ(nullptr, labelShowing(first, "已上阵"));

    // A pushed general shows after the next reset; a general that left goes.
    addGer(3, 10003);
    ZR_GerManager::getInstance()->removeGerByUID(1);
    // dirty() leaves the rebuild to a later frame, so the list is read after frames have run.
    // Generals 1 and 2, plus 3 and less 1, leave 2 and 3.
    list->dirty();
    zrtest::PumpFrames(2);
    EXPECT_EQ("2", valueAfter(list, "武将数量："));
    EXPECT_EQ((std::vector<unsigned long long>{2, 3}), ids(list->getGerArray()));
    EXPECT_EQ(nullptr, rowOf(list, 1));
    ASSERT_NE(nullptr, rowOf(list, 3));
    EXPECT_NE(nullptr, labelShowing(rowOf(list, 3), ZR_GerManager::getInstance()->getGerRealName(10003, 0)));
}

// The row's level-up and rank-up buttons open their screens for the row's
// general in the list's place; the sell row opens the sell screen.
TEST_F(RosterTest, RowTrainingButtonsAndTheSellRowOpenTheirScreensInTheListsPlace)
{
    addGer(7, 10001);
    {
        ZR_NodeGerList* list = show(ZR_NodeGerList::create(0, 0, 1));
        ASSERT_TRUE(tapItem(rowOf(list, 7), "升级"));
        zrtest::PumpFrames(1);
        ZR_LayerGerUpdate* screen = windowIn<ZR_LayerGerUpdate>(scene);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(7ULL, screen->getGerID());
        // The list is out of the scene but stays the new screen's logic parent, the window that
        // comes back when the screen is popped.
        EXPECT_EQ(list, screen->getLogicParent());
        EXPECT_EQ(nullptr, windowIn<ZR_NodeGerList>(scene));
        // Clears the scene so that windowIn() in the next block cannot find windows of this one.
        scene->removeAllChildrenWithCleanup(true);
    }
    {
        ZR_NodeGerList* list = show(ZR_NodeGerList::create(0, 0, 1));
        // Earlier messages are dropped, so the check for an empty list after the tap speaks for
        // that tap alone.
        dialogs.lites.clear();
        ASSERT_TRUE(tapItem(rowOf(list, 7), "进阶"));
        zrtest::PumpFrames(1);
        EXPECT_TRUE(dialogs.lites.empty());
        ZR_LayerGerEnhance* screen = windowIn<ZR_LayerGerEnhance>(scene);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(7ULL, screen->getGerID());
        EXPECT_EQ(kGerEnhanceEntrGeneral, screen->getEntry());
        EXPECT_EQ(nullptr, windowIn<ZR_NodeGerList>(scene));
        // Popping has to bring back the very same list object, hence the comparison by pointer.
        screen->popLayer(false);
        EXPECT_EQ(list, windowIn<ZR_NodeGerList>(scene)) << "the list comes back";
        scene->removeAllChildrenWithCleanup(true);
    }
    // the sell row opens the sell screen in the list's place
    ZR_NodeGerList* list = show(ZR_NodeGerList::create(0, 0, 1));
    // at(0) throws when there is no sell row, which fails the test instead of reading past an
    // empty vector.
    ZR_NodeDivideUnit* sale = all<ZR_NodeDivideUnit>(list).at(0);
    std::vector<CCMenuItem*> items = all<CCMenuItem>(sale);
    ASSERT_FALSE(items.empty());
    tapNode(items[0]);
    zrtest::PumpFrames(1);
    ZR_LayerGerSell* sell = windowIn<ZR_LayerGerSell>(scene);
    ASSERT_NE(nullptr, sell);
    EXPECT_EQ(list, sell->getLogicParent());
}

// The fragment tab puts the compose screen in the roster's place.
TEST_F(RosterTest, FragmentTabOpensTheComposeScreenInItsPlace)
{
    ZR_LayerWindow* opener = new ZR_LayerWindow();
    opener->init();
    opener->autorelease();
    ZR_NodeGerList* list = pushFrom(opener, ZR_NodeGerList::create(0, 0, 1));
    ASSERT_TRUE(tapItem(list, "碎片"));
    zrtest::PumpFrames(1);
    EXPECT_TRUE(dialogs.lites.empty());
    ZR_LayerGerUnion* compose = windowIn<ZR_LayerGerUnion>(scene);
    ASSERT_NE(nullptr, compose);
    // The compose screen takes over the roster's own parent instead of naming the roster as its
    // parent. That sets it apart from the training and sell screens, whose logic parent is the
    // list.
    EXPECT_EQ(opener, compose->getLogicParent());
    EXPECT_EQ(nullptr, windowIn<ZR_NodeGerList>(scene));
}

TEST_F(RosterTest, PickersListByTheirLayerType)
{
    // 901: four stars with both title columns; 902: four stars, one column; 903: three stars, both;
    // 904: five stars, both; 905: four stars, none
    const std::string table =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<generals>"
        "<general gertypeid=\"901\" gername=\"甲\" gerface=\"\" gercard=\"\" gerdescription=\"\" gestar=\"4\" "
        "gerkingdom=\"1\" gerAttack=\"1\" gerHpMax=\"1\" gerCost=\"1\" rankgod=\"0\" ranksaint=\"0\" superstar=\"0\" "
        "superstar2=\"0\" gerletter1=\"3\" gerletter2=\"4\"/>"
        "<general gertypeid=\"902\" gername=\"乙\" gerface=\"\" gercard=\"\" gerdescription=\"\" gestar=\"4\" "
        "gerkingdom=\"1\" gerAttack=\"1\" gerHpMax=\"1\" gerCost=\"1\" rankgod=\"0\" ranksaint=\"0\" superstar=\"0\" "
        "superstar2=\"0\" gerletter1=\"3\" gerletter2=\"0\"/>"
        "<general gertypeid=\"903\" gername=\"丙\" gerface=\"\" gercard=\"\" gerdescription=\"\" gestar=\"3\" "
        "gerkingdom=\"1\" gerAttack=\"1\" gerHpMax=\"1\" gerCost=\"1\" rankgod=\"0\" ranksaint=\"0\" superstar=\"0\" "
        "superstar2=\"0\" gerletter1=\"3\" gerletter2=\"4\"/>"
        "<general gertypeid=\"904\" gername=\"丁\" gerface=\"\" gercard=\"\" gerdescription=\"\" gestar=\"5\" "
        "gerkingdom=\"1\" gerAttack=\"1\" gerHpMax=\"1\" gerCost=\"1\" rankgod=\"0\" ranksaint=\"0\" superstar=\"0\" "
        "superstar2=\"0\" gerletter1=\"2\" gerletter2=\"2\"/>"
        "<general gertypeid=\"905\" gername=\"戊\" gerface=\"\" gercard=\"\" gerdescription=\"\" gestar=\"4\" "
        "gerkingdom=\"1\" gerAttack=\"1\" gerHpMax=\"1\" gerCost=\"1\" rankgod=\"0\" ranksaint=\"0\" superstar=\"0\" "
        "superstar2=\"0\" gerletter1=\"0\" gerletter2=\"0\"/></generals>";
    // Apart from id and name, the rows differ only in gestar and the two gerletter columns, where
    // 0 means an empty column. A picker's choice can thus be traced to those fields.
    zrtest::WriteDataFile("xml/test_general_letters.xml", table);
    ASSERT_TRUE(ZR_GerManager::getInstance()->initTemplete("xml/test_general_letters.xml"));
    addGer(1, 905);
    addGer(2, 905);
    addGer(3, 905);
    addGer(4, 904);
    addGer(5, 901);
    addGer(6, 902);
    addGer(7, 903);
    addGer(8, 905);
    // Puts general 3 at position 2, which bars it from the food picker although its type fits.
    standUp(2, 3);
    // Food picker: type 905 gives generals 1, 2, 3 and 8; 1 is the one being ranked up and 3 is in
    // the team, which leaves 2 and 8. Title picker: 902 lacks the second column, 903 has three
    // stars and 905 has no column, which leaves 904 and 901, generals 4 and 5.
    struct Case
    {
        const char* caption;
        // A function instead of a finished list, so that each picker is created in its own pass.
        // One made up front would have to survive the frames of the earlier passes, which drain
        // the autorelease pool.
        std::function<ZR_NodeGerList*()> make;
        std::vector<unsigned long long> listed;
        bool headClicks;
    } cases[] = {
        {"food picker: same type, not the general ranked up, not in team",
         [] { return ZR_NodeGerList::create(4, (unsigned short)905, 1ULL); }, {2, 8}, false},
        {"title picker: four stars and more with both title columns",
         [] { return ZR_NodeGerList::create(7); }, {4, 5}, false},
        {"level-up picker: everyone", [] { return ZR_NodeGerList::create(2); }, {1, 2, 3, 4, 5, 6, 7, 8}, false},
        {"lineup picker: everyone", [] { return ZR_NodeGerList::create(1, 0, 0); }, {1, 2, 3, 4, 5, 6, 7, 8}, true},
    };
    for (const Case& c : cases)
    {
        ZR_NodeGerList* list = c.make();
        ASSERT_NE(nullptr, list) << c.caption;
        // in roster order (the stand-up re-sorted the roster)
        std::vector<unsigned long long> expected;
        // Filtering the live roster keeps its order, so the comparison below covers the order as
        // well as the members.
        for (unsigned long long id : ids(ZR_GerManager::getInstance()->getGerDataArray()))
            if (std::find(c.listed.begin(), c.listed.end(), id) != c.listed.end())
                expected.push_back(id);
        EXPECT_EQ(expected, ids(list->getGerArray())) << c.caption;
        // These pickers have no sell row, so the cells are exactly the listed generals.
        EXPECT_EQ(c.listed.size(), list->numberOfCellsInTableView(list->getTableView())) << c.caption;
        show(list);
        ZR_NodeGerUnit* top = rows(list).at(0);
        // A row takes the picker's layer type as its mode, and the mode decides its buttons and
        // whether its head can be clicked.
        EXPECT_EQ(list->getLayerType(), top->getUnitType()) << c.caption;
        EXPECT_EQ(c.headClicks, top->getIsHeadCanClick()) << c.caption;
        EXPECT_TRUE(all<ZR_NodeDivideUnit>(list).empty()) << c.caption;
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(RosterTest, LineupPickerStandsUpThroughThePeerAndClosesOnSuccess)
{
    addGer(1, 10001);
    addGer(2, 10002);
    standUp(1, 1);
    // 3: the server refuses once, then accepts
    peer->answerOnce(10407, zrtest::LoopbackGameServer::Frame(10408, zrtest::HexBytes("03")));
    ZR_LayerGerUpdate* opener = ZR_LayerGerUpdate::create(0);
    // Layer type 1 is the line-up picker; the 2 is the position to fill, counted from 0.
    ZR_NodeGerList* list = pushFrom(opener, ZR_NodeGerList::create(1, 2, 0));
    // The picker leaves the scene once the accepting reply is handled, so the test holds its own
    // reference until its last line.
    list->retain();
    EXPECT_EQ(nullptr, shownItem(rowOf(list, 1), "上阵")) << "a general in team has no change button";
    ASSERT_TRUE(tapItem(rowOf(list, 2), "上阵"));
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].second);
    // The expected frame reads: length 00 0E, one byte 00, id 28 A7 (0x28A7 = 10407), position 03
    // and the general's id in eight bytes. The length counts itself: 2 + 1 + 2 + 1 + 8 = 14 =
    // 0x0E.
    ASSERT_TRUE(waitForFramesOf(*peer, 10407, 1));
    // position 2 (0-based) goes as 3
    EXPECT_EQ(std::vector<std::string>{"00 0E 00 28 A7 03 " + hex64(2)}, framesOf(*peer, 10407));
    // The removal of the wait shows that the reply came in. The frames after it give a wrongly
    // closing picker time to go before the scene is checked.
    ASSERT_TRUE(pumpUntil([&] { return dialogs.removals > 0; }));
    zrtest::PumpFrames(2);
    EXPECT_EQ(list, windowIn<ZR_NodeGerList>(scene)) << "a refusal leaves the picker open";

    // The accepting reply starts with 01 and then repeats the position and the general as they
    // were sent, so 03 is again position 2 counted from 0.
    peer->answer(10407, zrtest::LoopbackGameServer::Frame(10408, zrtest::HexBytes("01 03 " + hex64(2))));
    ASSERT_TRUE(tapItem(rowOf(list, 2), "上阵"));
    ASSERT_TRUE(pumpUntil([&] { return windowIn<ZR_NodeGerList>(scene) == nullptr; }));
    EXPECT_EQ(opener, windowIn<ZR_LayerGerUpdate>(scene)) << "the opener is back";
    // The team is indexed from 0, so the general stands at 2, not at the 3 that was sent.
    EXPECT_EQ(2ULL, ZR_TeamData::getInstance()->getTeamMemberByIndex(2)->ger->getGerID());
    list->release();
}

TEST_F(RosterTest, LieutenantPickerSendsTheLieutenantStandUp)
{
    addGer(5, 10001);
    // Layer type 8 with position 0 uses a message of its own but the same frame shape: 28 D4 is
    // 10452, and position 0 goes as 01. Only the request is checked here.
    ZR_NodeGerList* list = pushFrom(ZR_LayerGerUpdate::create(0), ZR_NodeGerList::create(8, 0, 2));
    ASSERT_TRUE(tapItem(rowOf(list, 5), "上阵"));
    ASSERT_TRUE(waitForFramesOf(*peer, 10452, 1));
    EXPECT_EQ(std::vector<std::string>{"00 0E 00 28 D4 01 " + hex64(5)}, framesOf(*peer, 10452));
}

TEST_F(RosterTest, ChoosingPickersHandTheGeneralBackAndClose)
{
    addGer(1, 10003);
    addGer(2, 10003);
    {
        // The opener starts on general 1, so reading 2 afterwards proves that the tap handed the
        // choice over.
        ZR_LayerGerUpdate* opener = ZR_LayerGerUpdate::create(1);
        ZR_NodeGerList* list = pushFrom(opener, ZR_NodeGerList::create(2));
        ASSERT_TRUE(tapItem(rowOf(list, 2), "选择"));
        EXPECT_EQ(2ULL, opener->getGerID());
        zrtest::PumpFrames(2);
        EXPECT_EQ(nullptr, windowIn<ZR_NodeGerList>(scene));
        EXPECT_EQ(opener, windowIn<ZR_LayerGerUpdate>(scene));
        scene->removeAllChildrenWithCleanup(true);
    }
    // Both pickers return to the same screen but fill different slots. Type 3 replaces the general
    // to be ranked up, so 1 becomes 2 and the cost stays 0. Type 4 picks the general to be spent,
    // so 1 stays and the cost becomes 2.
    struct Case
    {
        int layerType;
        unsigned long long gerID, costID;
    } cases[] = {{3, 2, 0}, {4, 1, 2}};
    for (const Case& c : cases)
    {
        ZR_LayerGerEnhance* opener = ZR_LayerGerEnhance::create(kGerEnhanceEntrGeneral, 1);
        // The food picker needs to know the type to list and the general to leave out, so it is
        // made with its longer create() form.
        ZR_NodeGerList* list = pushFrom(opener, c.layerType == 4 ? ZR_NodeGerList::create(4, (unsigned short)10003, 1ULL)
                                                                  : ZR_NodeGerList::create(3));
        ASSERT_TRUE(tapItem(rowOf(list, 2), "选择")) << c.layerType;
        EXPECT_EQ(c.gerID, opener->getGerID()) << c.layerType;
        EXPECT_EQ(c.costID, opener->getCostGerID()) << c.layerType;
        zrtest::PumpFrames(2);
        EXPECT_EQ(opener, windowIn<ZR_LayerGerEnhance>(scene)) << c.layerType;
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(RosterTest, RowOfAGeneralThatLeftDoesNothing)
{
    addGer(1, 10001);
    addGer(2, 10002);
    ZR_LayerGerUpdate* opener = ZR_LayerGerUpdate::create(9);
    ZR_NodeGerList* list = pushFrom(opener, ZR_NodeGerList::create(2));
    // The row is fetched before the general is removed, and no reset is asked for. The tap thus
    // meets a row whose general the manager no longer has.
    ZR_NodeGerUnit* row = rowOf(list, 2);
    ASSERT_NE(nullptr, row);
    ZR_GerManager::getInstance()->removeGerByUID(2);  // a push took it away
    ASSERT_TRUE(tapItem(row, "选择"));
    zrtest::PumpFrames(2);
    // Neither half of a choice may happen: the opener keeps its 9 and the picker stays open.
    EXPECT_EQ(9ULL, opener->getGerID());
    EXPECT_EQ(list, windowIn<ZR_NodeGerList>(scene));
}

TEST_F(RosterTest, HeadOpensTheDetailOverTheSceneExceptInChoosingPickers)
{
    addGer(1, 10001);
    struct Case
    {
        int layerType;
        bool opens;
    } cases[] = {{0, true}, {1, true}, {2, false}, {7, false}};
    for (const Case& c : cases)
    {
        ZR_NodeGerList* list = pushFrom(ZR_LayerGerUpdate::create(0), ZR_NodeGerList::create(c.layerType, 0, 0));
        ZR_NodeGerUnit* row = rowOf(list, 1);
        ASSERT_NE(nullptr, row) << c.layerType;
        // The handler is called directly, without a touch. The choosing pickers must therefore
        // open nothing even when a click does reach the row.
        row->onGerClick(nullptr);
        ZR_LayerGerDetail* detail = windowIn<ZR_LayerGerDetail>(scene);
        EXPECT_EQ(c.opens, detail != nullptr) << c.layerType;
        if (detail)
            EXPECT_EQ(4, detail->getZOrder());
        scene->removeAllChildrenWithCleanup(true);
    }
}

// A head that opens nothing takes no touch, so a tap on it goes on to the list.
TEST_F(RosterTest, OnlyAHeadThatOpensTheDetailTakesATap)
{
    addGer(1, 10001);
    // The test owns this array and releases it at the end, after the scene that held the picker
    // has been emptied.
    CCArray* foods = new CCArray();  // the level-up screen's food list
    // The row's head: the menu item left of its middle, outside the icon.
    auto headOf = [](ZR_NodeGerUnit* row) -> CCMenuItem* {
        // The icon can hold menu items of its own. They are gathered first so that the search does
        // not take one of them for the head; a row without an icon has none to leave out.
        std::vector<CCMenuItem*> iconItems = row->getIcon() ? all<CCMenuItem>(row->getIcon()) : std::vector<CCMenuItem*>();
        for (CCMenuItem* item : all<CCMenuItem>(row))
            if (item->getPositionX() < 0 && std::find(iconItems.begin(), iconItems.end(), item) == iconItems.end())
                return item;
        return nullptr;
    };
    struct Case
    {
        const char* caption;
        std::function<ZR_LayerWindow*()> open;
        bool opens;
    } cases[] = {
        {"roster", [this] { return pushFrom(ZR_LayerGerUpdate::create(0), ZR_NodeGerList::create(0, 0, 0)); }, true},
        {"lineup picker", [this] { return pushFrom(ZR_LayerGerUpdate::create(0), ZR_NodeGerList::create(1, 0, 0)); },
         true},
        {"level-up picker", [this] { return pushFrom(ZR_LayerGerUpdate::create(0), ZR_NodeGerList::create(2)); },
         false},
        {"title picker", [this] { return pushFrom(ZR_LayerGerUpdate::create(0), ZR_NodeGerList::create(7)); }, false},
        {"level-up food picker",
         [this, foods] {
             ZR_NodeUpdateGerList* picker = show(ZR_NodeUpdateGerList::create(foods, ZR_LayerGerUpdate::kNoGer));
             zrtest::PumpFrames(1);
             return picker;
         },
         false},
    };
    for (const Case& c : cases)
    {
        ZR_LayerWindow* list = c.open();
        // A missing list or row is passed on as null, so each of these failures ends at the one
        // assert below with the caption of its case.
        ZR_NodeGerUnit* row = list ? rowOf(list, 1) : nullptr;
        CCMenuItem* head = row ? headOf(row) : nullptr;
        ASSERT_NE(nullptr, head) << c.caption;
        // The point is given in the head's own coordinates, measured from its bottom-left corner,
        // so half its size is its centre.
        const CCPoint at = head->convertToWorldSpace(ccp(head->getContentSize().width / 2, head->getContentSize().height / 2));
        CCTouch* touch = new CCTouch();
        // Touches count y from the top of the window and nodes from the bottom, so the height is
        // turned over: in a window 480 high, a node point at 100 is touched at 380.
        touch->setTouchInfo(0, at.x, CCDirector::sharedDirector()->getWinSize().height - at.y);
        CCSet set;
        set.addObject(touch);
        CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
        // The touch goes through the dispatcher and not straight to the head, so the nodes decide
        // among themselves who takes it.
        dispatcher->touchesBegan(&set, nullptr);
        // This has to be read before the touch ends, because a menu item drops its selection then.
        EXPECT_EQ(c.opens, head->isSelected()) << c.caption;
        dispatcher->touchesEnded(&set, nullptr);
        // The set holds its own reference until the end of this pass, so the creation reference
        // can be released here.
        touch->release();
        EXPECT_EQ(c.opens, windowIn<ZR_LayerGerDetail>(scene) != nullptr) << c.caption;
        scene->removeAllChildrenWithCleanup(true);
    }
    foods->release();
}

// ---- the row on its own ------------------------------------------------------

class RosterRowTest : public GeneralScreensTest
{
protected:
    // The base fixture goes first, since the table is written and loaded into what it sets up. If
    // loading fails, the fatal assert keeps the test body from running.
    void SetUp() override
    {
        GeneralScreensTest::SetUp();
        const std::string table =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<generals>"
            "<general gertypeid=\"907\" gername=\"七\" gerface=\"\" gercard=\"\" gerdescription=\"\" gestar=\"7\" "
            "gerkingdom=\"3\"/>"
            "<general gertypeid=\"906\" gername=\"六\" gerface=\"\" gercard=\"\" gerdescription=\"\" gestar=\"6\" "
            "gerkingdom=\"2\"/></generals>";
        zrtest::WriteDataFile("xml/test_general_stars.xml", table);
        // Loading adds to the types already known instead of replacing them: the tests below use
        // 906 and 907 next to 10001.
        ASSERT_TRUE(ZR_GerManager::getInstance()->initTemplete("xml/test_general_stars.xml"));
    }

    // "w" a plain shown star, "R" a red one, "." hidden; left to right.
    static std::string starsOf(ZR_NodeGerUnit* row)
    {
        std::vector<CCSprite*> stars;
        CCTexture2D* star = CCTextureCache::sharedTextureCache()->addImage("images/general/star.png");
        for (CCSprite* s : all<CCSprite>(row))
            if (s->getTexture() == star)
                stars.push_back(s);
        // Sorting by x makes the string read as on the screen. The positions are relative to the
        // parent, so this counts on the stars sharing one.
        std::sort(stars.begin(), stars.end(), [](CCSprite* a, CCSprite* b) { return a->getPositionX() < b->getPositionX(); });
        std::string out;
        // Hidden is tested first, so a star that is red but not shown reads as "." and not as "R".
        // Red means that green and blue are both 0.
        for (CCSprite* s : stars)
            out += !s->isVisible() ? '.' : (s->getColor().g == 0 && s->getColor().b == 0 ? 'R' : 'w');
        return out;
    }
};

TEST_F(RosterRowTest, StarsAndRankStars)
{
    // Plain stars come from the type and red ones from the tens of the quality, within seven
    // places. 10001 at 20 shows 5 + 2, and 10010 at 19 shows 3 + 1. 906 at 25 would need 6 + 2 =
    // 8, so one red star is dropped; 907 has no place for any.
    struct Case
    {
        unsigned short type, quality;
        const char* stars;
    } cases[] = {
        {907, 15, "wwwwwww"}, {906, 25, "wwwwwwR"}, {10001, 20, "wwwwwRR"},
        {10001, 10, "wwwwwR."}, {10003, 0, "wwww..."}, {10010, 19, "wwwR..."},
    };
    for (const Case& c : cases)
    {
        // The type doubles as the general's id, so 10001 enters the roster twice, at quality 20
        // and then at 10.
        GerData* ger = addGer(c.type, c.type, c.quality);
        ZR_NodeGerUnit* row = ZR_NodeGerUnit::create(ger, false);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.stars, starsOf(row)) << c.type << " q" << c.quality;
    }
    // a reused row drops its red stars
    ZR_NodeGerUnit* row = ZR_NodeGerUnit::create(ZR_GerManager::getInstance()->getGerDataByUID(10001), false);
    // Two red stars mean that the lookup gave the 10001 of quality 20, the one added first.
    // Swapping those two cases above would break this.
    ASSERT_EQ("wwwwwRR", starsOf(row));
    GerData* plain = addGer(50, 10004, 0);
    row->reSetData(plain, true);
    EXPECT_EQ("wwwww..", starsOf(row));
    EXPECT_EQ(50ULL, row->getGerID());
    EXPECT_TRUE(row->getIsHeadCanClick());
}

TEST_F(RosterRowTest, FillShowsNameNumbersEmblemAndLevel)
{
    // Id, type, quality and level in that order. Quality 13 shows as +3 on the icon, and kingdom 2
    // as emblem 1.
    GerData* ger = addGer(41, 10001, 13, 27);  // kingdom 2
    ZR_NodeGerUnit* row = ZR_NodeGerUnit::create(ger, false);
    EXPECT_NE(nullptr, labelShowing(row, ZR_GerManager::getInstance()->getGerRealName(10001, 13)));
    EXPECT_NE(nullptr, labelShowing(row, "141"));
    EXPECT_NE(nullptr, labelShowing(row, "1041"));
    CCSpriteFrame* emblem = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("ico_camp_1.png");
    ASSERT_NE(nullptr, emblem);
    bool showsEmblem = false;
    for (CCSprite* s : all<CCSprite>(row))
        showsEmblem = showsEmblem || s->isFrameDisplayed(emblem);
    EXPECT_TRUE(showsEmblem);
    ASSERT_NE(nullptr, row->getIcon());
    EXPECT_NE(nullptr, labelShowing(row->getIcon(), "27"));
    EXPECT_NE(nullptr, labelShowing(row->getIcon(), "+3"));
    // a fresh row shows no group and no mark
    std::vector<CCMenuItem*> iconItems = all<CCMenuItem>(row->getIcon());
    // Items inside the icon are left out. Of the others just the head, which lies left of the
    // middle, may be shown before a mode is set.
    for (CCMenuItem* item : all<CCMenuItem>(row))
        if (std::find(iconItems.begin(), iconItems.end(), item) == iconItems.end())
            EXPECT_TRUE(!shown(item, row) || item->getPositionX() < 0)
            << "only the head is shown, not " << labelOf(item) << " at " << item->getPositionX();
}

TEST_F(RosterRowTest, ModesShowTheirGroupAndHeadRule)
{
    typedef std::vector<std::string> Titles;  // "" the untitled check box
    // Modes 0 to 8 fall into four groups. The roster (0) keeps its two training buttons in or out
    // of the team. Modes 1 and 8 lose their button once the general is in the team. Modes 2, 3, 4
    // and 7 offer a choice and lock the head. Modes 5 and 6 show the check box.
    struct Case
    {
        int mode;
        bool inTeam;
        Titles buttons;
        bool headClicks;
    } cases[] = {
        {0, false, {"进阶", "升级"}, true}, {0, true, {"进阶", "升级"}, true},
        {1, false, {"上阵"}, true}, {1, true, {}, true}, {8, false, {"上阵"}, true}, {8, true, {}, true},
        {2, false, {"选择"}, false}, {3, false, {"选择"}, false}, {4, false, {"选择"}, false},
        {7, false, {"选择"}, false}, {6, false, {""}, true}, {5, false, {""}, true},
    };
    GerData* ger = addGer(3, 10003);
    for (const Case& c : cases)
    {
        // A new row for each case, so that no group shown by an earlier mode can linger.
        ZR_NodeGerUnit* row = ZR_NodeGerUnit::create(ger, c.inTeam);
        row->setUnitType(c.mode);
        Titles titles;
        // The head lies at a negative x, so taking only positive ones leaves the buttons of the
        // group. Titles are compared in tree order, not by place.
        for (CCMenuItem* item : all<CCMenuItem>(row))
            if (shown(item, row) && item->getPositionX() > 0)
                titles.push_back(labelOf(item));
        EXPECT_EQ(c.buttons, titles) << "mode " << c.mode << (c.inTeam ? " in team" : "");
        EXPECT_EQ(c.headClicks, row->getIsHeadCanClick()) << "mode " << c.mode;
    }
}

TEST_F(RosterRowTest, FoodPickerTakesEightAtMost)
{
    // The food list belongs to the level-up screen, which outlives the picker.
    CCArray* foods = new CCArray();
    ZR_NodeUpdateGerList* picker = show(ZR_NodeUpdateGerList::create(foods, ZR_LayerGerUpdate::kNoGer));
    std::vector<ZR_NodeGerUnit*> made;
    for (int i = 0; i < 9; ++i)
    {
        // The rows are made by hand and added straight to the picker, because a table would not
        // keep all nine alive at once if some were scrolled out.
        ZR_NodeGerUnit* row = ZR_NodeGerUnit::create(addGer(100 + i, 10003), false);
        // Mode 5 is a check box mode, in which choosing toggles the general in and out of the
        // list.
        row->setUnitType(5);
        row->setPosition(ccp(160, 40 + 4 * i));
        picker->addChild(row);
        made.push_back(row);
    }
    zrtest::PumpFrames(1);
    for (int i = 0; i < 8; ++i)
        made[i]->onChooseClick(nullptr);
    EXPECT_EQ(8u, picker->getSoldList()->count());
    // The refused ninth choice must leave three traces: one message, an unchanged count and an
    // unmarked row.
    made[8]->onChooseClick(nullptr);
    EXPECT_EQ(std::vector<std::string>{"只能选择8个武将"}, dialogs.lites);
    EXPECT_EQ(8u, picker->getSoldList()->count());
    EXPECT_TRUE(made[8]->changeSel()) << "the ninth stayed unmarked: a toggle now marks it";
    // Undoes the toggle made by the check above, so that the ninth row is unmarked again before it
    // is really chosen.
    made[8]->changeSel();
    // take one out, then the ninth goes in
    made[0]->onChooseClick(nullptr);
    // Choosing a marked row again takes its general out, which brings 8 down to 7 and makes room
    // for the ninth.
    EXPECT_EQ(7u, picker->getSoldList()->count());
    made[8]->onChooseClick(nullptr);
    EXPECT_EQ(8u, picker->getSoldList()->count());
    // Still the one message from the refusal, so the later choice went through without another.
    EXPECT_EQ(1u, dialogs.lites.size());
    // The picker goes before the array it was given is released.
    scene->removeAllChildrenWithCleanup(true);
    foods->release();
}

}  // namespace

}  // namespace test_general_roster
