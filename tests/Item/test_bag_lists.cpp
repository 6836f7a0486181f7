// The equipment, treasure and other-items bags on their shipped layouts: the rows
// they list from the item manager, the tabs, the counts, what a redraw shows after
// pushes changed the bag, the replies they show, and the hub's entries to them.

#include "ItemBagsTestSupport.h"

#include "GUI/CCControlExtension/CCControl.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include "Game/Arena/ZR_LayerPVP.h"
#include "Game/Upgrade/ZR_TreasureRobTable.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Item/ZR_LayerMultiBoxShow.h"
#include "Game/Item/ZR_NodeDivideUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Training/ZR_LayerItemUnionUnit.h"
#include "Game/Window/ZR_LayerRewardOne.h"

namespace test_bag_lists {

// Tests fill the item manager with known stacks, create a bag screen that reads them, and compare
// the rows of its table with the manager's own arrays. Changes arrive as hex payloads: deliver()
// hands them to the manager first, and the screen shows them once onResetWnd(), or dirty() and a
// few pumped frames, has redrawn it. Replies meant for a bag go to the list itself, or through a
// loopback server where the path from the socket is wanted. Notices and ended waits are read back
// from the recorder `dialogs`.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace bagtest;
using hubtest::deliver;

namespace {

// uid, template, count, rank
const std::vector<Owned> kEquipBag = {
    {101, 11001, 1, 0}, {103, 12001, 1, 0}, {104, 13001, 1, 0}, {105, 11903, 1, 0},
    {106, 14001, 1, 0},  // a treasure
    {201, 24001, 250, 0}, {202, 19001, 3, 0},
};
// The worn piece is not among the stacks above, yet it counts as equipment: with 101, 103, 104 and
// 105 it makes the five pieces the tests expect. 106 goes to the treasure bag, 201 and 202 to the
// other items.
const std::vector<Worn> kWorn = {{102, 11002, 9001, 1}};

// Tag by which findTagged() looks up the badge; the fragment test stops if no node of the list
// carries it.
const int kBadgeTag = 901;

// The count is compared as the text on the screen, so a wrong format fails as well as a wrong
// number.
std::string countOf(CCNode* screen)
{
    return labelText(countLabel(screen));
}

// A row without a fragment unit is written as 0 and not skipped. The result keeps one entry per
// row, so a sell row or an empty cell among the fragments breaks the comparison of the order.
std::vector<unsigned short> fragmentRows(CCTableView* table)
{
    std::vector<unsigned short> out;
    for (unsigned int i = 0; i < table->getDataSource()->numberOfCellsInTableView(table); ++i)
    {
        ZR_LayerItemUnionUnit* unit = rowContent<ZR_LayerItemUnionUnit>(table, i);
        out.push_back(unit ? unit->getFragmentID() : 0);
    }
    return out;
}

class BagListsTest : public BagTest {};

// The expected order is taken from the manager and not written out, so the test holds the screen
// to the manager's order without fixing what that order is. Only the number of pieces is given
// literally.
TEST_F(BagListsTest, EquipmentTabListsTheSellRowThenTheEquipmentInManagerOrder)
{
    ItemManager* manager = fillBag(kEquipBag, kWorn);
    ZR_LayerListEquip* list = ZR_LayerListEquip::create(0);
    ASSERT_NE(nullptr, list);
    CCTableView* table = list->getTableView();
    ASSERT_NE(nullptr, table);
    // The table is the child of the fragment area, sized from the layout, rows from the cell layout.
    EXPECT_GT(table->getViewSize().height, 200.0f);
    // Asked of the list directly, as the table does through its data source; a cell layout that
    // failed to load would show here as a size of zero.
    CCSize row = list->cellSizeForTable(table);
    EXPECT_GT(row.height, 0.0f);
    EXPECT_GT(row.width, 0.0f);

    std::vector<unsigned long long> equips = uidsOf(manager->getEquipArray());
    ASSERT_EQ(5u, equips.size());
    // One row more than there are pieces: row 0 is the sell row, so the equipment fills rows 1 to
    // 5 and the uids are read from row 1 on.
    EXPECT_EQ(equips.size() + 1, table->getDataSource()->numberOfCellsInTableView(table));
    EXPECT_NE(nullptr, rowContent<ZR_NodeDivideUnit>(table, 0));
    EXPECT_EQ(equips, rowUids(table, 1));
    EXPECT_EQ(0, rowContent<ZR_NodeItemUnit>(table, 1)->getSubType());
    // The label counts pieces and not rows, hence 5 beside six rows.
    EXPECT_EQ("5", countOf(list));

    // A push deletes one piece and adds two: the redraw follows the manager's list.
    deliver(manager, 10619, deletePayload({103}));
    // Five pieces less 103 plus 107 and 108 makes the six expected below. Both pushes reach the
    // manager before the one redraw, which has to cope with a removal and additions together.
    deliver(manager, 10613, newItemsPayload({{107, 11001, 1, 0}, {108, 13001, 1, 0}}));
    list->onResetWnd();
    EXPECT_EQ(uidsOf(manager->getEquipArray()), rowUids(table, 1));
    EXPECT_EQ("6", countOf(list));
}

// The single stack is no equipment, so the bag is not empty but this tab is. The sell row stays,
// unlike on the fragment tab, which has no rows at all when nothing is owned.
TEST_F(BagListsTest, NoEquipmentShowsOnlyTheSellRowAndCountZero)
{
    fillBag({{202, 19001, 3, 0}});
    ZR_LayerListEquip* list = ZR_LayerListEquip::create(0);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(1u, list->numberOfCellsInTableView(list->getTableView()));
    EXPECT_EQ("0", countOf(list));
}

TEST_F(BagListsTest, FragmentTabOrdersComposableFirstThenByCountStarAndProduct)
{
    // 21902 -> 11001 needs 10 (has 12), 21901 -> 11002 needs 30 (has 35): both composable.
    // 21903 -> 12001 (4 stars), 21905 -> 11002 (5 stars) with 12 each, 21904 with 7: not composable.
    ItemManager* manager = fillBag({{301, 21904, 7, 0}, {302, 21903, 12, 0}, {303, 21901, 35, 0},
                                    {304, 21905, 12, 0}, {305, 21902, 12, 0}, {101, 11001, 1, 0}});
    // Sub type 3 is the fragment tab and 0 the equipment tab; create() opens the list on either
    // without a press on a tab.
    ZR_LayerListEquip* list = ZR_LayerListEquip::create(3);
    ASSERT_NE(nullptr, list);
    CCDirector::sharedDirector()->getRunningScene()->addChild(list);
    CCTableView* table = list->getTableView();
    // Of the composable two, the stack of 12 stands before the one of 35, so the larger count does
    // not win there. Of the others, 12 goes before 7, and the tie at 12 is settled by the
    // product's stars, 5 before 4.
    EXPECT_EQ((std::vector<unsigned short>{21902, 21901, 21905, 21903, 21904}), fragmentRows(table));
    // The manager's own list keeps that order; the count is the number of stacks.
    std::vector<unsigned long long> ordered = uidsOf(manager->getEquipUnionArray());
    // The same order as above in uids: 305 is 21902, 303 is 21901, 304 is 21905, 302 is 21903 and
    // 301 is 21904.
    EXPECT_EQ((std::vector<unsigned long long>{305, 303, 304, 302, 301}), ordered);
    EXPECT_EQ("5", countOf(list));

    // The badge marks a composable stack; it goes when none is left, also on the equipment tab.
    CCNode* badge = findTagged(list, kBadgeTag);
    ASSERT_NE(nullptr, badge);
    EXPECT_TRUE(badge->isVisible());
    list->onEquipClicked(nullptr);
    PumpFrames(2);
    // The sell row and the one piece, 101. The fragments stay in the bag, which is why the badge
    // must still be lit on this tab.
    EXPECT_EQ(2u, list->numberOfCellsInTableView(table));
    EXPECT_NE(nullptr, rowContent<ZR_NodeDivideUnit>(table, 0));
    EXPECT_TRUE(badge->isVisible());
    // The payload holds the number of changed stacks, then for each its uid in eight bytes and its
    // new count in two. Stack 305 falls to 9 where 10 are needed and 303 to 5 where 30 are needed;
    // the other three were short already, so nothing is left to compose.
    deliver(manager, 10614, "00 02 " + hex(305, 8) + "00 09 " + hex(303, 8) + "00 05");
    list->onResetWnd();
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(BagListsTest, TabsSwitchOnlyWhenAnotherTabIsPressed)
{
    fillBag(kEquipBag, kWorn);
    ZR_LayerListEquip* list = ZR_LayerListEquip::create(0);
    ASSERT_NE(nullptr, list);
    CCDirector::sharedDirector()->getRunningScene()->addChild(list);
    std::vector<CCMenuItemImage*> buttons;
    ownNodes<CCMenuItemImage>(list, buttons);
    ASSERT_GE(buttons.size(), 3u);
    // The sell button is known only by its place among the list's own image buttons. Reordering
    // the buttons in the layout, or adding one before it, makes this index point at another
    // button.
    CCMenuItemImage* sale = buttons[2];
    EXPECT_TRUE(sale->isVisible());

    list->onEquipClicked(nullptr);  // already open: nothing to redraw
    PumpFrames(2);
    EXPECT_EQ(0, list->getSubType());

    list->onPieceClicked(nullptr);
    // The sub type and the sell button change within the click itself, so both are checked before
    // any frame is pumped. The rows are checked only after the frames in which the table redraws.
    EXPECT_EQ(3, list->getSubType());
    EXPECT_FALSE(sale->isVisible());
    PumpFrames(2);
    // No fragments owned: no rows, no sell row.
    EXPECT_EQ(0u, list->numberOfCellsInTableView(list->getTableView()));
    EXPECT_EQ("0", countOf(list));

    list->onEquipClicked(nullptr);
    EXPECT_TRUE(sale->isVisible());
    PumpFrames(2);
    // The five pieces, the worn one included, and the sell row are back.
    EXPECT_EQ(6u, list->numberOfCellsInTableView(list->getTableView()));
}

TEST_F(BagListsTest, CompoundReplyShowsTheMadeItemOnlyOnSuccess)
{
    // The reply is a result byte, 01 for success, followed by the fragment's template: 55 8E is
    // 21902, the stack in this bag. The failure comes first, so that an empty scene proves that it
    // opened nothing.
    ItemManager* manager = fillBag({{305, 21902, 12, 0}});
    ZR_LayerListEquip* list = ZR_LayerListEquip::create(3);
    ASSERT_NE(nullptr, list);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    scene->addChild(list);
    (void)manager;

    deliver(list, 10632, "02 55 8E");
    EXPECT_TRUE(hubtest::childrenOf<ZR_LayerRewardOne>(scene).empty());
    deliver(list, 10632, "01 55 8E");
    std::vector<ZR_LayerRewardOne*> popUps = hubtest::childrenOf<ZR_LayerRewardOne>(scene);
    // The pop-up is looked for among the scene's children, not the list's; that is why it can stay
    // open after the list has been removed.
    ASSERT_EQ(1u, popUps.size());
    EXPECT_EQ(4, popUps[0]->getZOrder());
    // A fragment whose template is unknown shows nothing.
    deliver(list, 10632, "01 FF F0");
    // Still the one pop-up of the successful reply: FF F0 added no second one.
    EXPECT_EQ(1u, hubtest::childrenOf<ZR_LayerRewardOne>(scene).size());

    // The pop-up outlives the list: its confirm then calls nothing.
    ZR_LayerRewardOne* popUp = popUps[0];
    // The extra reference keeps the pop-up valid until its confirm handler has returned, even if
    // that handler takes it off the scene. The release below balances it.
    popUp->retain();
    list->removeFromParentAndCleanup(true);
    PumpFrames(2);
    popUp->onCommitClicked(nullptr, CCControlEventTouchUpInside);
    popUp->release();
}

// Rows are read from index 0 here, since the treasure bag has no sell row. Their sub type is 1,
// where equipment rows have 0 and other items 2.
TEST_F(BagListsTest, TreasureBagListsTreasuresAndSwitchesToThePanel)
{
    ItemManager* manager = fillBag(kEquipBag, kWorn);
    ZR_LayerListTreasure* list = ZR_LayerListTreasure::create(1);
    ASSERT_NE(nullptr, list);
    CCTableView* table = list->getTableView();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(uidsOf(manager->getTreasureArray()), rowUids(table));
    EXPECT_EQ(1u, rowUids(table).size());
    EXPECT_EQ(1, rowContent<ZR_NodeItemUnit>(table, 0)->getSubType());
    EXPECT_EQ("1", countOf(list));
    EXPECT_TRUE(table->isVisible());

    list->onPieceClicked(nullptr);
    EXPECT_FALSE(table->isVisible());
    // Pressing the tab that is already open must not toggle the table back into view; only the
    // treasure tab does that.
    list->onPieceClicked(nullptr);
    EXPECT_FALSE(table->isVisible());
    list->onTreasureClicked(nullptr);
    EXPECT_TRUE(table->isVisible());

    deliver(manager, 10619, deletePayload({106}));
    list->onResetWnd();
    EXPECT_EQ(0u, list->numberOfCellsInTableView(table));
    EXPECT_EQ("0", countOf(list));
}

// The robbing button of the fragment page opens the treasure-rob tab from its unlock level.
TEST_F(BagListsTest, RobbingButtonNeedsItsUnlockLevelThenOpensTheTab)
{
    // The list is never pushed onto the hub, so the button has to find the hub by itself. The hub
    // must therefore be presented before the click.
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The limit is set to 12 and tried from both sides: level 11 gets the notice, level 12 is
    // already enough.
    role->setRolePlunderLimit(12);
    role->setLevel(11);
    ZR_LayerListTreasure* list = ZR_LayerListTreasure::create(1);
    ASSERT_NE(nullptr, list);
    int before = hub->getMainLayerStatus();
    list->onPVPTreasureClicked(nullptr);
    ASSERT_EQ(1u, dialogs.lites.size());
    EXPECT_EQ("主公，此功能12级开放", dialogs.lites[0]);
    // A refusal has to leave the player where he was, so the hub's status is compared with the one
    // taken before the click.
    EXPECT_EQ(before, hub->getMainLayerStatus());

    role->setLevel(12);
    list->onPVPTreasureClicked(nullptr);
    // Still the one notice from level 11; the allowed click adds none.
    EXPECT_EQ(1u, dialogs.lites.size());
    EXPECT_EQ(kMainLayerPVP, hub->getMainLayerStatus());
    ZR_LayerPVP* pvp = dynamic_cast<ZR_LayerPVP*>(hub->getSubLayer());
    ASSERT_NE(nullptr, pvp);
    EXPECT_NE(nullptr, dynamic_cast<ZR_TreasureRobTable*>(pvp->getSubLayer()));
}

TEST_F(BagListsTest, HubEntriesOpenTheBagLists)
{
    fillBag(kEquipBag, kWorn);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // Each case pairs a hub entry with a test of the window it opened. The row counts follow from
    // the bag: 6 is five pieces and the sell row, 1 the treasure, 2 the stacks 201 and 202. The
    // fragment entry is checked by its sub type, as the bag holds no fragments.
    struct Case
    {
        int entry;
        std::function<bool(ZR_LayerWindow*)> opened;
    };
    const Case cases[] = {
        {kSubLayerEquipList,
         [](ZR_LayerWindow* w) {
             ZR_LayerListEquip* l = dynamic_cast<ZR_LayerListEquip*>(w);
             return l && l->getSubType() == 0 && l->numberOfCellsInTableView(l->getTableView()) == 6;
         }},
        {kSubLayerEquipListMode3,
         [](ZR_LayerWindow* w) {
             ZR_LayerListEquip* l = dynamic_cast<ZR_LayerListEquip*>(w);
             return l && l->getSubType() == 3;
         }},
        {kSubLayerTreasureList,
         [](ZR_LayerWindow* w) {
             ZR_LayerListTreasure* l = dynamic_cast<ZR_LayerListTreasure*>(w);
             return l && l->numberOfCellsInTableView(l->getTableView()) == 1;
         }},
        {kSubLayerOtherItems,
         [](ZR_LayerWindow* w) {
             ZR_LayerListOther* l = dynamic_cast<ZR_LayerListOther*>(w);
             return l && l->numberOfCellsInTableView(l->getTableView()) == 2;
         }},
    };
    for (const Case& c : cases)
    {
        // Every round starts from the main screen and fetches it anew. Opening an entry puts the
        // list in its place as the hub's sub layer, so `main` must not be used after
        // enterSubLayer().
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
        ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
        ASSERT_NE(nullptr, main);
        main->enterSubLayer(c.entry);
        EXPECT_TRUE(c.opened(hub->getSubLayer())) << c.entry;
        PumpFrames(2);
    }
}

// ---- other items ----

std::vector<Owned> manyStacks(int n)
{
    std::vector<Owned> out;
    // All stacks share one template and differ in uid and count: for 14 they run from uid 400 with
    // 1 piece to uid 413 with 14.
    for (int i = 0; i < n; ++i) out.push_back({(unsigned long long)(400 + i), 19001, (unsigned short)(i + 1), 0});
    return out;
}

// Screen y of the top edge of the row with this item, or a huge value when no row shows it.
float rowTop(CCTableView* table, unsigned long long uid)
{
    unsigned int n = table->getDataSource()->numberOfCellsInTableView(table);
    for (unsigned int i = 0; i < n; ++i)
    {
        // cellAtIndex() returns null for a row that is not laid out at the moment, so
        // scrolled-away rows are passed over and the huge value means "not on screen".
        CCTableViewCell* cell = table->cellAtIndex(i);
        ZR_NodeItemUnit* unit = cell && cell->getChildrenCount()
                                    ? dynamic_cast<ZR_NodeItemUnit*>((CCObject*)cell->getChildren()->objectAtIndex(0))
                                    : nullptr;
        if (unit && unit->getItemUID() == uid)
        {
            CCSize size = table->getDataSource()->cellSizeForTable(table);
            // A cell's origin is its lower left corner, so the point one row height above it is
            // the top edge.
            return cell->convertToWorldSpace(ccp(0, size.height)).y;
        }
    }
    return 1e9f;
}

TEST_F(BagListsTest, OtherItemsRedrawKeepsTheRowsAboveAChangeWhereTheyWere)
{
    ItemManager* manager = fillBag(manyStacks(14));
    ZR_LayerListOther* list = ZR_LayerListOther::create();
    ASSERT_NE(nullptr, list);
    CCDirector::sharedDirector()->getRunningScene()->addChild(list);
    CCTableView* table = list->getTableView();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(uidsOf(manager->getOtherArray()), rowUids(table));
    EXPECT_EQ(2, rowContent<ZR_NodeItemUnit>(table, 0)->getSubType());
    EXPECT_EQ("14", countOf(list));

    // The order is taken once, before the first case. Uids do not change, so the later cases can
    // still name stacks by their place in the full list.
    std::vector<unsigned long long> order = uidsOf(manager->getOtherArray());
    float rowH = table->getDataSource()->cellSizeForTable(table).height;
    ASSERT_GT(rowH, 0.0f);
    // At least four rows must lie outside the view; otherwise the list could not be scrolled far
    // enough for a kept position to mean anything.
    ASSERT_GT(14 * rowH, table->getViewSize().height + 4 * rowH);  // the list scrolls

    // Scroll so that row 5 is at the top, then remove stacks below it by pushes.
    struct Case
    {
        std::vector<unsigned long long> removed;
        std::vector<Owned> added;
    };
    // The cases build on each other: 14 stacks become 13, then 10, then 12. The stacks removed
    // stood at rows 8 to 11 at the start, so each change happens below the watched row 5.
    const Case cases[] = {
        {{order[9]}, {}},
        {{order[8], order[10], order[11]}, {}},
        {{}, {{500, kItemCoin, 9, 0}, {501, kItemCoin, 9, 0}}},  // silver stacks sort last
    };
    for (const Case& c : cases)
    {
        std::vector<unsigned long long> now = uidsOf(manager->getOtherArray());
        CCPoint top = table->minContainerOffset();
        // The minimum offset shows the top of the list. Adding five row heights moves the content
        // up by as much, which puts row 5 at the upper edge of the view.
        table->setContentOffset(ccp(0, top.y + 5 * rowH), false);
        unsigned long long watched = now[5];
        float before = rowTop(table, watched);
        ASSERT_LT(before, 1e8f);

        if (!c.removed.empty()) deliver(manager, 10619, deletePayload(c.removed));
        if (!c.added.empty()) deliver(manager, 10613, newItemsPayload(c.added));
        // dirty() is followed by frames, where other tests call onResetWnd() and look at once; the
        // redraw is given those frames to happen in.
        list->dirty();
        PumpFrames(2);
        EXPECT_EQ(uidsOf(manager->getOtherArray()), rowUids(table));
        std::vector<unsigned long long> after = uidsOf(manager->getOtherArray());
        // The watched stack must still be row 5. Only then does an equal height on the screen show
        // that the redraw corrected the offset for the changed number of rows.
        ASSERT_EQ(5, std::find(after.begin(), after.end(), watched) - after.begin());
        EXPECT_NEAR(before, rowTop(table, watched), 0.5f) << c.removed.size() << "/" << c.added.size();
    }

    // A stack that only got smaller is redrawn in place: the offset stays.
    CCPoint offset = table->getContentOffset();
    std::vector<unsigned long long> now = uidsOf(manager->getOtherArray());
    // Sets the stack in row 3 to 1 piece. The number of rows is the same and so is their order, so
    // neither the offset nor the uids may move.
    deliver(manager, 10614, "00 01 " + hex(now[3], 8) + "00 01");
    list->dirty();
    PumpFrames(2);
    EXPECT_FLOAT_EQ(offset.y, table->getContentOffset().y);
    EXPECT_EQ(now, rowUids(table));
}

TEST_F(BagListsTest, OtherItemsRemovingTheLastRowsOfAShortListShowsTheTop)
{
    ItemManager* manager = fillBag(manyStacks(3));
    ZR_LayerListOther* list = ZR_LayerListOther::create();
    ASSERT_NE(nullptr, list);
    CCTableView* table = list->getTableView();
    std::vector<unsigned long long> order = uidsOf(manager->getOtherArray());
    deliver(manager, 10619, deletePayload({order[1], order[2]}));
    list->onResetWnd();
    EXPECT_EQ(1u, list->numberOfCellsInTableView(table));
    // The minimum offset depends on the height of the content, which shrank from three rows to
    // one. An offset kept from before the redraw would not match it.
    EXPECT_FLOAT_EQ(table->minContainerOffset().y, table->getContentOffset().y);
    deliver(manager, 10619, deletePayload({order[0]}));
    list->onResetWnd();
    EXPECT_EQ(0u, list->numberOfCellsInTableView(table));
    EXPECT_EQ("0", countOf(list));
}

TEST_F(BagListsTest, SingleBoxReplyShowsTheFirstQueuedRewardEachTime)
{
    ItemManager* manager = fillBag({{201, 24001, 3, 0}, {202, 19001, 3, 0}});
    ZR_LayerWindow* parent = plainWindow();
    ZR_LayerListOther* list = ZR_LayerListOther::create();
    ASSERT_NE(nullptr, list);
    parent->pushLayer(list, false);

    // The shop manager decodes first (three rewards queued, one box gone), then the list shows one.
    const std::string reply = "01 00 03 01 00 00 03 E8 06 4E 21 00 02 07 00 64 00 01 5D C1";
    // The reply reads: success, three rewards, silver 1000, item 4E 21 (20001) twice, 00 64 (100)
    // once, and the box 5D C1 (24001). The order of the two deliveries matters, since the list
    // takes its reward from the queue the shop manager fills.
    deliver(ZR_ShopManager::getInstance(), 12002, reply);
    EXPECT_EQ(2u, manager->getItemEntityCount(24001));
    deliver(list, 12002, reply);
    ZR_LayerRewardOne* popUp = dynamic_cast<ZR_LayerRewardOne*>(parent->getSubLayer());
    ASSERT_NE(nullptr, popUp);
    EXPECT_EQ(10007, popUp->getShareType());
    EXPECT_EQ(kItemCoin, popUp->getTypeID());
    EXPECT_EQ(1000u, popUp->getNum());
    popUp->popLayer(true);
    PumpFrames(2);

    // The next reply that queued nothing shows the second reward of the first one.
    deliver(ZR_ShopManager::getInstance(), 12002, "02");
    deliver(list, 12002, "02");
    popUp = dynamic_cast<ZR_LayerRewardOne*>(parent->getSubLayer());
    ASSERT_NE(nullptr, popUp);
    EXPECT_EQ(20001, popUp->getTypeID());
    EXPECT_EQ(2u, popUp->getNum());
    // One notice over both replies: the success gave none and the failure gave one, although two
    // receivers saw it.
    EXPECT_EQ((std::vector<std::string>{"开启失败,道具不足."}), dialogs.lites);
}

TEST_F(BagListsTest, MultiBoxReplyFromTheServerShowsTheResultAndTakesTheBoxes)
{
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ItemManager* manager = fillBag({{201, 24001, 12, 0}, {202, 19001, 3, 0}});
    ZR_LayerWindow* parent = plainWindow();
    ZR_LayerListOther* list = ZR_LayerListOther::create();
    ASSERT_NE(nullptr, list);
    parent->pushLayer(list, false);

    // Silver 1000, item 11001 x2, general 100 x1; then 10 boxes of 24001 opened.
    server.send(zrtest::LoopbackGameServer::Frame(
        12012, zrtest::HexBytes("01 00 03 01 00 00 03 E8 06 2A F9 00 02 07 00 64 00 01 5D C1 00 0A")));
    ASSERT_TRUE(hubtest::pumpUntil([&] { return dynamic_cast<ZR_LayerMultiBoxShow*>(parent->getSubLayer()); }));
    ZR_LayerMultiBoxShow* result = dynamic_cast<ZR_LayerMultiBoxShow*>(parent->getSubLayer());
    CCArray* entries = result->getEntries();
    ASSERT_EQ(3u, entries->count());
    struct Want { unsigned char type; unsigned short id; unsigned int number; };
    // The kinds in the reply are not the types of the entries: 01 and 06 both become type 1, with
    // silver held as the coin item, and 07 becomes type 2.
    const Want want[] = {{1, kItemCoin, 1000}, {1, 11001, 2}, {2, 100, 1}};
    for (unsigned int i = 0; i < 3; ++i)
    {
        RewardTempleteValue* e = static_cast<RewardTempleteValue*>(entries->objectAtIndex(i));
        EXPECT_EQ(want[i].type, e->getType()) << i;
        EXPECT_EQ(want[i].id, e->getValueID()) << i;
        EXPECT_EQ(want[i].number, e->getNumber()) << i;
    }
    // Twelve boxes less the 10 named at the end of the reply.
    EXPECT_EQ(2u, manager->getItemEntityCount(24001));
    EXPECT_GE(dialogs.removals, 1);

    // The confirm button brings the list back, which redrew itself on the reply.
    result->onConfirmClick(nullptr);
    PumpFrames(2);
    EXPECT_EQ(list, parent->getSubLayer());
    // The stack of two remaining boxes and stack 202.
    EXPECT_EQ(2u, list->numberOfCellsInTableView(list->getTableView()));
}

TEST_F(BagListsTest, MultiBoxFailuresShowTheirNoticeAndLeaveTheBag)
{
    ItemManager* manager = fillBag({{201, 24001, 12, 0}});
    ZR_LayerWindow* parent = plainWindow();
    ZR_LayerListOther* list = ZR_LayerListOther::create();
    parent->pushLayer(list, false);
    deliver(list, 12012, "02");
    deliver(list, 12012, "05");
    deliver(list, 12012, "");
    // Result 02 has its own text and 05 gets the general one. The empty reply gives no notice, so
    // there are two notices for three answers.
    EXPECT_EQ((std::vector<std::string>{"开启失败,道具不足.", "开启失败.!"}), dialogs.lites);
    EXPECT_EQ(3, dialogs.removals);  // every answer ends the wait, an unreadable one too
    EXPECT_EQ(12u, manager->getItemEntityCount(24001));
    EXPECT_EQ(list, parent->getSubLayer());
}

TEST_F(BagListsTest, MultiBoxEntriesOfAnUnknownKindStopTheReadingButTheResultStillShows)
{
    CCArray* entries = CCArray::create();
    unsigned short box = 0, number = 0;
    SerBuffer buffer;
    zrtest::FillReplyBuffer(buffer, zrtest::ToHex(zrtest::LoopbackGameServer::Frame(
                                         12012, zrtest::HexBytes("00 02 01 00 00 00 05 09 00 00 00 01 5D C1 00 0A"))));
    buffer.Reset();
    // The three skips pass the five bytes in front of the body. The body has no result byte here,
    // because the reader starts at the number of rewards.
    buffer.SkipUINT16();
    buffer.SkipUINT8();
    buffer.SkipUINT16();
    // Two rewards are announced: silver 5, then kind 09, which the reader does not know. It
    // returns false there, and the silver read before stays in the array.
    EXPECT_FALSE(ZR_LayerListOther::readMultiBoxRewards(&buffer, entries, &box, &number));
    ASSERT_EQ(1u, entries->count());
    EXPECT_EQ(kItemCoin, static_cast<RewardTempleteValue*>(entries->objectAtIndex(0))->getValueID());
}

}  // namespace

}  // namespace test_bag_lists
