// The bag screens inside the hub on the portrait stages: their lists stay between
// the hub's header and command bar and under their own tabs, whatever the screen
// height. ZR_KEEP_RENDERS=1 writes the pictures (640 pixels wide) to
// bag-renders-out/ beside the test program.

#include "ItemBagsTestSupport.h"

#include "../Window/PortraitTestSupport.h"

#include "menu_nodes/CCMenuItemImage.h"

#include "Game/General/GerData.h"

#include "Game/Item/ZR_LayerBoxOpenChoose.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Item/ZR_LayerListItemSale.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Item/ZR_LayerMultiBoxShow.h"
#include "Game/Role/ZR_LayerMain.h"

#include <sys/stat.h>

namespace test_bag_renders {

// One test per stage height walks a single hub through the bag lists, the sell list, the box
// chooser, the multi-box result and the slot picker. Each part goes back to the main screen or
// closes its window before the next, so the parts depend on their order. Lists are measured in
// world coordinates against the hub's bars, and keep() stores a picture after each screen when
// asked to.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace bagtest;
using namespace zrtest;

namespace {


// Draws the running scene, so it must be called after the frames that lay out the screen. The
// result of mkdir() is not needed: a directory that exists already is fine, and one that could not
// be made shows as a failed save.
void keep(const std::string& name)
{
    const char* flag = getenv("ZR_KEEP_RENDERS");
    // The null test has to come first, because a string cannot be built from the null that
    // getenv() returns for an unset variable.
    if (!flag || std::string(flag) != "1") return;
    mkdir("bag-renders-out", 0755);
    zr_image_compare::Picture picture = renderPicture(CCDirector::sharedDirector()->getRunningScene());
    EXPECT_TRUE(zr_image_compare::savePng(picture, "bag-renders-out/" + name + ".png")) << name;
}

class BagRenderTest : public BagTest, public ::testing::WithParamInterface<float> {
protected:
    // The stage is set in the constructor, which runs before SetUp(), and as a member it lasts
    // until after TearDown(). Everything the fixture lays out thus sees the same height.
    BagRenderTest() : tall(zr_test::portraitStage(GetParam())) {}
    zr_test::ScopedStage tall;

    // The hub's command bar top and header bottom in points.
    float barTop() const { return 58.0f; }
    // In a window 480 points high the band between the bars runs from 58 to 416. It is 358 points
    // tall, so checkList() wants a list of more than 214.8.
    float headerBottom() const { return CCDirector::sharedDirector()->getWinSize().height - 64.0f; }

    void checkList(CCTableView* table, const std::string& name)
    {
        ASSERT_NE(nullptr, table) << name;
        CCRect box = worldBox(table);
        CCSize win = CCDirector::sharedDirector()->getWinSize();
        CCSize view = table->getViewSize();
        // The box keeps the table's position in the world but takes the size of its view, since
        // what must fit between the bars is the visible part and not the whole content.
        box = CCRect(box.origin.x, box.origin.y, view.width, view.height);
        EXPECT_GE(box.getMinY(), barTop() - 0.5f) << name << " " << describeBox(box);
        EXPECT_LE(box.getMaxY(), headerBottom() + 0.5f) << name << " " << describeBox(box);
        EXPECT_GE(box.getMinX(), 0.0f) << name;
        EXPECT_LE(box.getMaxX(), win.width) << name;
        // The list takes most of the band between them.
        EXPECT_GT(box.size.height, (headerBottom() - barTop()) * 0.6f) << name;
    }
};

TEST_P(BagRenderTest, BagListsFitBetweenTheHubBars)
{
    fillBag(kMixedBag, kMixedWorn);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    std::string tag = std::to_string((int)GetParam());
    // Both arrays are walked with one index: names[i] labels the failures and the picture of
    // entries[i], so they must keep the same order.
    const int entries[] = {kSubLayerEquipList, kSubLayerEquipListMode3, kSubLayerTreasureList, kSubLayerOtherItems};
    const char* names[] = {"equip", "fragments", "treasure", "other"};
    for (int i = 0; i < 4; ++i)
    {
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
        ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
        ASSERT_NE(nullptr, main);
        main->enterSubLayer(entries[i]);
        PumpFrames(2);
        ZR_LayerWindow* screen = hub->getSubLayer();
        // Stays null if the entry opened some other screen, which checkList() then reports under
        // the entry's name.
        CCTableView* table = nullptr;
        if (ZR_LayerListEquip* l = dynamic_cast<ZR_LayerListEquip*>(screen)) table = l->getTableView();
        if (ZR_LayerListTreasure* l = dynamic_cast<ZR_LayerListTreasure*>(screen)) table = l->getTableView();
        if (ZR_LayerListOther* l = dynamic_cast<ZR_LayerListOther*>(screen)) table = l->getTableView();
        checkList(table, names[i]);
        // The tab and title buttons stand above the list.
        std::vector<CCMenuItemImage*> buttons;
        ownNodes<CCMenuItemImage>(screen, buttons);
        // Only buttons that start at or above the upper edge of the list are looked at, with one
        // point of tolerance. They may reach up to the header but not into it.
        for (CCMenuItemImage* b : buttons)
            if (onScreen(b) && worldBox(b).getMinY() > worldBox(table).getMinY() + table->getViewSize().height - 1)
                EXPECT_LE(worldBox(b).getMaxY(), headerBottom() + 0.5f) << names[i];
        keep(std::string(names[i]) + "_" + tag);
    }

    // The sell list over the equipment bag, and the box chooser over the other items.
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    dynamic_cast<ZR_LayerMain*>(hub->getSubLayer())->enterSubLayer(kSubLayerEquipList);
    // The click replaces the equipment list as the hub's sub layer, so the sell list is fetched
    // from the hub again below.
    dynamic_cast<ZR_LayerListEquip*>(hub->getSubLayer())->onSaleClicked(nullptr);
    PumpFrames(2);
    ZR_LayerListItemSale* sale = dynamic_cast<ZR_LayerListItemSale*>(hub->getSubLayer());
    ASSERT_NE(nullptr, sale);
    CCTableView* saleTable = sale->getTableView();
    ASSERT_NE(nullptr, saleTable);
    EXPECT_GE(worldBox(saleTable).getMinY(), barTop() - 0.5f);
    keep("sale_" + tag);

    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    dynamic_cast<ZR_LayerMain*>(hub->getSubLayer())->enterSubLayer(kSubLayerOtherItems);
    ZR_LayerListOther* other = dynamic_cast<ZR_LayerListOther*>(hub->getSubLayer());
    ASSERT_NE(nullptr, other);
    // The row is searched by uid because its place depends on the order of the manager's list. The
    // chooser it opens is the sub layer of the bag and not of the hub.
    ZR_NodeItemUnit* boxRow = nullptr;
    for (unsigned int i = 0; !boxRow && i < other->numberOfCellsInTableView(other->getTableView()); ++i)
    {
        ZR_NodeItemUnit* row = rowContent<ZR_NodeItemUnit>(other->getTableView(), i);
        if (row && row->getItemUID() == 201) boxRow = row;
    }
    ASSERT_NE(nullptr, boxRow);
    boxRow->onOpenClicked(nullptr);
    PumpFrames(2);
    ASSERT_NE(nullptr, dynamic_cast<ZR_LayerBoxOpenChoose*>(other->getSubLayer()));
    keep("chooser_" + tag);
    other->getSubLayer()->popLayer(false);
    PumpFrames(1);

    // Ten rewards with 11001 among them twice: equal ids are merged into nine icons, while the
    // grid is sized for the ten passed, 10 / 4 + 1 = 3 rows. The picture therefore shows a grid
    // taller than the two rows that fill its area.
    CCArray* rewards = new CCArray();
    rewards->init();
    for (unsigned short id : {21100, 21101, 11001, 12001, 13001, 19001, 24001, 11001, 21102, 14001})
        rewards->addObject(RewardTempleteValue::create(1, id, 3));
    other->pushLayer(ZR_LayerMultiBoxShow::create(rewards), true);
    PumpFrames(2);
    keep("multibox_" + tag);

    // The slot picker with the worn weapon at its top, in place of the main screen.
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    // The first member is given a general 9001 wearing piece 102 before the picker is created with
    // the same two numbers. The retain gives the member's slot a reference of its own beside the
    // manager's.
    TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(0);
    GerData* ger = new GerData();
    ger->setGerID(9001);
    member->ger = ger;
    member->item[0] = ItemManager::getInstance()->getItemDataByUID(102);
    CC_SAFE_RETAIN(member->item[0]);
    ZR_LayerListEquipChange* picker = ZR_LayerListEquipChange::create(4, 1, 102, 9001);
    ASSERT_NE(nullptr, picker);
    hub->getSubLayer()->pushLayer(picker, true);
    PumpFrames(2);
    checkList(picker->getTableView(), "picker");
    ASSERT_NE(nullptr, picker->getHolder());
    {
        // The worn item's row, centred on the holder, stands between the list and the title bar.
        float centre = picker->getHolder()->convertToWorldSpace(CCPointZero).y;
        // The holder marks the middle of the worn row, so half a row height either way gives its
        // edges: the lower must clear the top of the list, the upper must stay 30 points below the
        // header.
        float half = picker->cellSizeForTable(picker->getTableView()).height / 2;
        CCRect list = worldBox(picker->getTableView());
        EXPECT_GE(centre - half, list.getMinY() + picker->getTableView()->getViewSize().height - 0.5f);
        EXPECT_LE(centre + half, headerBottom() - 30.0f);
    }
    keep("picker_" + tag);
}

// The bands between the bars at these window heights are 358 and 446 points; a list with a fixed
// height has to fail one check or another as the band grows or shrinks too far.
INSTANTIATE_TEST_SUITE_P(Heights, BagRenderTest, ::testing::Values(480.0f, 568.0f));

}  // namespace

}  // namespace test_bag_renders
