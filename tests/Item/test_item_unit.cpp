// The bag row from its shipped layout: what each mode shows, which buttons it
// offers, where its taps lead, and that a row whose item went away does nothing.

#include "ItemWidgetsTestSupport.h"

#include "Game/General/GerData.h"
#include "Game/Item/ZR_LayerBoxOpenChoose.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Upgrade/ZR_LayerItemEnhance.h"
#include "Game/Upgrade/ZR_LayerListForgeTreasure.h"
#include "Game/Upgrade/ZR_LayerListItemEnhance.h"
#include "Game/Upgrade/ZR_LayerListTreasureEnhance.h"
#include "Game/Upgrade/ZR_LayerTreasureEnhance.h"
#include "Game/Upgrade/ZR_LayerTreasureForge.h"
#include "../Window/PortraitTestSupport.h"

#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "support/CCPointExtension.h"

#include <set>

namespace test_item_unit {

USING_NS_CC;
using namespace widgettest;

namespace {

// buttons() can report just the selectors listed here. A button added to the row needs its name in
// this list, or the mode test will not notice it.
const char* const kSelectors[] = {"onDetailClicked", "onEnhanceClicked", "onEnhance2Clicked", "onLevelUpClicked",
                                  "onForgeClicked", "onTreasureForgeClicked", "onSaleClicked", "onChangeClicked",
                                  "onChooseClicked", "onTreChooseClicked", "onUseClicked", "onOpenClicked"};

// The names of the selectors of the buttons the row shows.
std::set<std::string> buttons(ZR_NodeItemUnit* row)
{
    std::set<std::string> names;
    // The row is asked to resolve each name to its handler, and the result is compared with the
    // handler the button holds. A button is thus known by what it does, not by its position or
    // picture.
    for (CCMenuItem* item : shownItems(row))
        for (const char* name : kSelectors)
            if (ItemSelector::of(item) == row->onResolveCCBCCMenuItemSelector(row, name))
                names.insert(name);
    return names;
}

// Taps the shown button of that selector; false when the row shows none.
bool tap(ZR_NodeItemUnit* row, const char* selector)
{
    // Goes through shown buttons alone, so a hidden one counts as missing. It returns straight
    // after activate(), because the callback runs inside that call and may open or close layers.
    for (CCMenuItem* item : shownItems(row))
        if (ItemSelector::of(item) == row->onResolveCCBCCMenuItemSelector(row, selector))
        {
            item->activate();
            return true;
        }
    return false;
}

// A set makes the comparison with buttons() independent of the order in which the row holds its
// buttons.
std::set<std::string> S(std::initializer_list<const char*> names)
{
    std::set<std::string> out;
    for (const char* n : names)
        out.insert(n);
    return out;
}

// Looks at direct children and not deeper, so a hit also proves where the node hangs. A node that
// never had a child may have no array, which the loop condition covers.
template <class T>
T* childOf(CCNode* parent)
{
    CCArray* children = parent->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* t = dynamic_cast<T*>(static_cast<CCObject*>(children->objectAtIndex(i))))
            return t;
    return nullptr;
}

// Adds nothing to WidgetTest; it gives these tests a suite name of their own.
class ItemUnitTest : public WidgetTest
{
};

}  // namespace

TEST_F(ItemUnitTest, EachModeShowsItsButtons)
{
    // The two swords sit on either side of a turn: at rank 8 the row offers the rank-up, at rank 9
    // the forge in its place. The shield goes to rank 15 to show that its button stays.
    own(1, kSword, 10, 8);
    own(2, kSword, 10, 9);
    own(3, kShield, 10, 15);
    own(4, kSeal, 1, 9);
    own(5, kTablet, 1, 9);
    own(6, kMirror, 1, 3);
    own(7, kChest, 1, 3);
    own(8, kPill, 1, 0, 2);
    struct Case
    {
        int mode;
        unsigned long long uid;
        std::set<std::string> shown;
    } cases[] = {
        {0, 1, S({"onDetailClicked", "onLevelUpClicked", "onEnhanceClicked"})},
        {0, 2, S({"onDetailClicked", "onLevelUpClicked", "onForgeClicked"})},
        {0, 3, S({"onDetailClicked", "onLevelUpClicked", "onEnhanceClicked"})},  // no successor: rank-up at any rank
        {1, 4, S({"onDetailClicked", "onEnhance2Clicked", "onTreasureForgeClicked"})},  // 5 stars at rank 9
        {1, 5, S({"onDetailClicked", "onEnhance2Clicked"})},                            // 4 stars at rank 9
        {1, 6, S({"onDetailClicked"})},                                                 // rank maximum 0
        {2, 7, S({"onDetailClicked", "onOpenClicked"})},
        {2, 8, S({"onDetailClicked"})},
        {4, 1, S({"onDetailClicked", "onChangeClicked"})},
        {7, 4, S({"onDetailClicked", "onChangeClicked"})},
        {8, 1, S({"onDetailClicked", "onSaleClicked"})},
        {10, 1, S({"onDetailClicked", "onChooseClicked"})},
        {11, 4, S({"onDetailClicked", "onTreChooseClicked"})},
        {12, 4, S({"onDetailClicked", "onUseClicked"})},
        {3, 1, S({"onDetailClicked"})},  // an unknown mode: the common row only
        {9, 1, S({"onDetailClicked"})},
    };
    // The whole set is compared, so a button too many fails just as a missing one does. Modes 3
    // and 9 also check that the row keeps an unknown mode number as given.
    for (const Case& c : cases)
    {
        ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(c.mode, manager->getItemDataByUID(c.uid));
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.mode, row->getSubType());
        EXPECT_EQ(c.uid, row->getItemUID());
        EXPECT_EQ(c.shown, buttons(row)) << "mode " << c.mode << " item " << c.uid;
    }
}

TEST_F(ItemUnitTest, CommonRowShowsNameIconStarsAttributesAndExperience)
{
    // Rank 12 gives one red star, since 12 / 10 is 1 in whole numbers; with the sword's 4 stars
    // the row shows five.
    own(1, kSword, 10, 12);
    ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(0, 1ULL);
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(hasText(row, manager->realName(1)));
    EXPECT_EQ(1u, nodesOf<ZR_NodeItem>(row).size());
    EXPECT_EQ(1ULL, nodesOf<ZR_NodeItem>(row)[0]->getItemId());

    // 4 stars and one red star per ten ranks
    std::vector<ccColor3B> stars;
    // The texture cache hands back the same object for the same path, so comparing pointers is
    // enough to pick out the star sprites.
    CCTexture2D* star = CCTextureCache::sharedTextureCache()->addImage("images/itemwidgets/star.png");
    for (CCSprite* sprite : nodesOf<CCSprite>(row))
        if (shown(sprite) && sprite->getTexture() == star)
            stars.push_back(sprite->getColor());
    ASSERT_EQ(5u, stars.size());
    // The yellow stars come first in the tree and the red one after them, which is the order the
    // colours were collected in.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(stars[i].r == 255 && stars[i].g == 255 && stars[i].b == 0) << i;
    EXPECT_TRUE(stars[4].r == 255 && stars[4].g == 0 && stars[4].b == 0);

    // attack and HP grow with level and rank; other kinds as the table has them, 13 in per cent
    char attack[32], hp[32];
    // The expected numbers come from the template's own rule for this very item, so the test
    // follows the growth rule instead of repeating its results.
    snprintf(attack, sizeof(attack), "%.0f", manager->getItemTempleteByID(kSword)->getAtrribute(kItemAttrAttack, manager->getItemDataByUID(1)));
    snprintf(hp, sizeof(hp), "%.0f", manager->getItemTempleteByID(kSword)->getAtrribute(kItemAttrHp, manager->getItemDataByUID(1)));
    EXPECT_TRUE(hasText(row, attack)) << attack;
    EXPECT_TRUE(hasText(row, hp)) << hp;
    EXPECT_TRUE(hasText(row, "30"));
    EXPECT_TRUE(hasText(row, "12.50%"));
    // the attribute icons are the kinds' frames
    CCSpriteFrame* attackIcon = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("attr_1.png");
    ASSERT_NE(nullptr, attackIcon);
    // Icons from one sheet would share a texture. isFrameDisplayed also compares the rectangle, so
    // it tells this kind's icon from its neighbours.
    bool iconShown = false;
    for (CCSprite* sprite : nodesOf<CCSprite>(row))
        iconShown = iconShown || (shown(sprite) && sprite->isFrameDisplayed(attackIcon));
    EXPECT_TRUE(iconShown);
    // no wearer, no treasure experience
    for (const std::string& text : shownTexts(row))
    {
        EXPECT_EQ(std::string::npos, text.find("装备\"")) << text;
        EXPECT_EQ(std::string::npos, text.find("经验")) << text;
    }
}

// Both numbers are counted from the low bound of the rank: 400 experience between 300 and 450
// shows 400 - 300 = 100 out of 450 - 300 = 150. A treasure that cannot rise further shows dashes
// instead.
TEST_F(ItemUnitTest, TreasureExperienceBetweenItsRankBounds)
{
    struct Case
    {
        unsigned short type;
        unsigned char rank;
        unsigned short exp;
        const char* text;
    } cases[] = {
        {kTablet, 0, 40, "经验：40/100"},     // rank 0: the low bound is 0
        {kTablet, 3, 350, "经验：50/100"},    // between 300 and 400
        {kSeal, 2, 400, "经验：100/150"},     // 5 stars: the exp5 column, 300 to 450
        {kTablet, 10, 0, "经验：--/--"},      // at the rank maximum
        {kMirror, 0, 0, "经验：--/--"},       // rank maximum 0
    };
    // Raised before each use, so every case owns an item of its own, 11 to 15. After the loop it
    // still holds 15, the mirror, which the check below relies on.
    unsigned long long uid = 10;
    for (const Case& c : cases)
    {
        ItemData* item = own(++uid, c.type, 1, c.rank);
        // The experience has to be set before the row is made, because the row takes its texts
        // from the item as it is created.
        item->setExp(c.exp);
        ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(1, uid);
        EXPECT_TRUE(hasText(row, c.text)) << c.text;
    }
    // a treasure of a ranked template takes its extra kinds from the rank table; 14 is in per cent
    ZR_NodeItemUnit* mirror = ZR_NodeItemUnit::create(1, uid);
    EXPECT_TRUE(hasText(mirror, "2.50%"));
    ItemData* seal = own(50, kSeal, 1, 4);
    ZR_NodeItemUnit* sealRow = ZR_NodeItemUnit::create(1, seal);
    char absorb[32];
    // The table value is in hundredths of a per cent. Dividing by 100.0 rather than 100 keeps the
    // two decimals the row prints.
    snprintf(absorb, sizeof(absorb), "%.2f%%", manager->getTresureOtherAttributeValue(10, 4) / 100.0);
    EXPECT_TRUE(hasText(sealRow, absorb)) << absorb;
    // Makes sure the table really holds a bonus at this rank; with a value of 0 the check before
    // it would prove little.
    EXPECT_NE(std::string("0.00%"), absorb);
}

TEST_F(ItemUnitTest, WornItemNamesItsGeneral)
{
    ZR_GerManager* generals = ZR_GerManager::getInstance();
    GerData* ger = new GerData();
    // 900 is the id of this one general, which the item's wearer field refers to; 10001 is the id
    // of its type.
    ger->setGerID(900);
    ger->setGerTypeID(10001);
    generals->getGerDataArray()->addObject(ger);
    // The array retains what is added, so giving up the reference from new leaves the array's as
    // the one that keeps the general alive.
    ger->release();
    ItemData* item = own(1, kSword, 5, 0);
    item->setItemGerID(900);
    ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(0, item);
    std::string name = generals->getGerRealName(900ULL);
    // An empty name would still give a text to look for, but one that no longer shows which
    // general wears the item.
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(hasText(row, "已被\"" + name + "\"装备"));
}

TEST_F(ItemUnitTest, DetailButtonOpensThePopUpOnTheRunningScene)
{
    own(1, kSword, 10, 3);
    ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(0, 1ULL);
    scene->addChild(row);
    ASSERT_TRUE(tap(row, "onDetailClicked"));
    // The search covers the scene's own children, so a pop-up hung below the row would not be
    // found.
    ZR_LayerItemDetail* popup = childOf<ZR_LayerItemDetail>(scene);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(4, popup->getZOrder());
    EXPECT_EQ(1ULL, popup->getItemUID());
}

// Outside any list the upgrade buttons do nothing (on a bag list they open their screens:
// tests/Upgrade).
TEST_F(ItemUnitTest, UpgradeButtonsOutsideAnyListDoNothing)
{
    own(1, kSword, 10, 3);
    own(2, kSword, 10, 9);
    own(3, kSeal, 1, 9);
    struct Case
    {
        int mode;
        unsigned long long uid;
        const char* selector;
    } cases[] = {
        {0, 1, "onEnhanceClicked"},  {0, 2, "onForgeClicked"},         {0, 1, "onLevelUpClicked"},
        {1, 3, "onEnhance2Clicked"}, {1, 3, "onTreasureForgeClicked"},
    };
    for (const Case& c : cases)
    {
        // Each case starts from an empty scene, so that a count of 1 after the tap means the row
        // alone is left.
        scene->removeAllChildren();
        ZR_NodeItemUnit* loose = ZR_NodeItemUnit::create(c.mode, c.uid);
        scene->addChild(loose);
        // Cleared after the row is built, so that any message found below comes from the tap.
        dialogs.clear();
        // The button has to be there and be tapped; otherwise the silence checked next would also
        // hold for a row without it.
        ASSERT_TRUE(tap(loose, c.selector)) << c.selector;
        EXPECT_TRUE(dialogs.lites.empty()) << c.selector;
        EXPECT_EQ(1u, scene->getChildrenCount()) << c.selector;
        EXPECT_EQ(loose, scene->getChildren()->objectAtIndex(0)) << c.selector;
    }
}

TEST_F(ItemUnitTest, ARowWhoseItemWentAwayDoesNothing)
{
    own(1, kSword, 10, 3);
    // The row is put in a bag list, where the upgrade buttons would normally open their screens.
    // That nothing opens is then due to the missing item and not to the missing list.
    ZR_LayerListEquip* list = ZR_LayerListEquip::create(0);
    scene->addChild(list);
    ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(0, manager->getItemDataByUID(1));
    list->addChild(row);
    drop(1);
    for (const char* selector : {"onLevelUpClicked", "onEnhanceClicked", "onDetailClicked"})
    {
        // The result of the tap is not checked: the row may or may not still show the button, and
        // in both cases the scene must stay as it is.
        tap(row, selector);
        EXPECT_EQ(1u, scene->getChildrenCount()) << selector;
        EXPECT_EQ(list, scene->getChildren()->objectAtIndex(0)) << selector;
    }
    // the sale toggle of a vanished item marks nothing and does not crash
    row->onSaleClicked(nullptr);
    // a refresh after the push draws an empty row
    row->onResetWnd();
    // 30 is one of the sword's attribute texts, so finding it here would mean the redraw kept
    // labels of the vanished item.
    EXPECT_FALSE(hasText(row, "30"));
}

TEST_F(ItemUnitTest, SaleToggleMarksAndUnmarksTheItem)
{
    ItemData* item = own(1, kSword, 10, 3);
    ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(8, item);
    CCSpriteFrame* mark = nullptr;
    (void)mark;
    // Captures row by reference, so after row is pointed at a new node further down, the same
    // lambda inspects that one.
    auto checkShown = [&] {
        for (CCSprite* sprite : nodesOf<CCSprite>(row))
            if (sprite->getTexture() == CCTextureCache::sharedTextureCache()->addImage("images/itemwidgets/check_mark.png") && shown(sprite))
                return true;
        return false;
    };
    EXPECT_FALSE(checkShown());
    ASSERT_TRUE(tap(row, "onSaleClicked"));
    // The mark is kept on the item and not on the row, which is why it can outlast the row that
    // set it.
    EXPECT_TRUE(item->getReadyForSell());
    EXPECT_TRUE(checkShown());
    ASSERT_TRUE(tap(row, "onSaleClicked"));
    EXPECT_FALSE(item->getReadyForSell());
    EXPECT_FALSE(checkShown());
    // a marked item shows its mark when its row is made again
    item->setReadyForSell(true);
    // No tap happens on this row: the check mark has to come from the item's flag while the row is
    // being made.
    row = ZR_NodeItemUnit::create(8, item);
    EXPECT_TRUE(checkShown());
}

TEST_F(ItemUnitTest, ChangeButtonAsksToEquipForThePickersGeneral)
{
    connect();
    // Eight different bytes make both the byte order and the place of the item id readable in the
    // packet.
    ItemData* item = own(0x0102030405060708ULL, kSword, 10, 3);
    item->setItemGerID(77);
    ZR_LayerListEquipChange* picker = ZR_LayerListEquipChange::create(4, 2, 0, 0x1122ULL);
    ASSERT_NE(nullptr, picker);
    scene->addChild(picker);
    ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(4, item->getItemUID());
    picker->addChild(row);
    // Empties the record first, so that the wait box found below belongs to this tap.
    dialogs.clear();
    ASSERT_TRUE(tap(row, "onChangeClicked"));
    std::vector<std::string> sent = sentSince();
    // The packet starts with its own length, 00 1E, which is 30 bytes counting those two. 00 29 73
    // carries 10611. Then follow 8 bytes of general (11 22 at the end), 1 of slot, 8 of item and 8
    // of present wearer, where 4D is 77.
    ASSERT_EQ(1u, sent.size());
    // 10611: general, slot, item, the general wearing it now
    EXPECT_EQ("00 1E 00 29 73 00 00 00 00 00 00 11 22 " + itemtest::U8(picker->getItemPos()) +
                  "01 02 03 04 05 06 07 08 00 00 00 00 00 00 00 4D",
              sent[0]);
    ASSERT_FALSE(dialogs.waits.empty());
    EXPECT_FLOAT_EQ(15.0f, dialogs.waits.back());

    // once the item went away the button sends nothing
    drop(item->getItemUID());
    dialogs.clear();
    tap(row, "onChangeClicked");
    // Neither a message nor a wait box may appear: a box without a request would have no answer to
    // close it.
    EXPECT_TRUE(sentSince().empty());
    EXPECT_TRUE(dialogs.waits.empty());
}

// Stacks of 4 and 5 stand on the two sides of the limit between opening one box at once and asking
// how many.
TEST_F(ItemUnitTest, OpenButtonOpensOneBoxOrTheChooser)
{
    connect();
    own(1, kChest, 1, 0, 4);
    own(2, kChest, 1, 0, 5);
    // a stack of 4: one box at once, under the invisible blocker
    ZR_NodeItemUnit* four = ZR_NodeItemUnit::create(2, 1ULL);
    scene->addChild(four);
    ASSERT_TRUE(tap(four, "onOpenClicked"));
    // Each call to sentSince() returns what was sent after the call before it, so the later checks
    // for an empty result see just their own step.
    std::vector<std::string> sent = sentSince();
    ASSERT_EQ(1u, sent.size());
    // 00 07 is the length of the whole packet, 2E E1 is 12001 and F2 4E is 62030, the type of the
    // box.
    EXPECT_EQ("00 07 00 2E E1 F2 4E", sent[0]);  // 12001, box 62030

    // a stack of 5 outside the other-items bag: nothing
    ZR_NodeItemUnit* loose = ZR_NodeItemUnit::create(2, 2ULL);
    scene->addChild(loose);
    ASSERT_TRUE(tap(loose, "onOpenClicked"));
    EXPECT_TRUE(sentSince().empty());

    // inside it: the chooser opens over the list for this row
    ZR_LayerListOther* list = ZR_LayerListOther::create();
    ASSERT_NE(nullptr, list);
    scene->addChild(list);
    ZR_NodeItemUnit* five = ZR_NodeItemUnit::create(2, 2ULL);
    // The row has to hang in the list before the tap: the same stack in a loose row has just sent
    // and opened nothing.
    list->addChild(five);
    ASSERT_TRUE(tap(five, "onOpenClicked"));
    ZR_LayerBoxOpenChoose* chooser = childOf<ZR_LayerBoxOpenChoose>(list);
    ASSERT_NE(nullptr, chooser);
    EXPECT_EQ(2ULL, chooser->getBoxUID());
    // The chooser's upper limit is the size of the stack.
    EXPECT_EQ(5, chooser->getMaximum());
    EXPECT_TRUE(sentSince().empty());

    // the chooser's count: 12011 with the box and the count, under a 99 s wait box
    dialogs.clear();
    // Calls the row directly with a count of 3, without going through the chooser's own buttons.
    // The packet is 9 bytes long, with 2E EB for 12011 and the count in two bytes as 00 03.
    five->onOpenManyBox(3);
    sent = sentSince();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("00 09 00 2E EB F2 4E 00 03", sent[0]);
    ASSERT_FALSE(dialogs.waits.empty());
    EXPECT_FLOAT_EQ(99.0f, dialogs.waits.back());

    // a box that went away opens nothing
    drop(1);
    // Both ways of opening are tried after their boxes are dropped, and the one check at the end
    // covers them together.
    tap(four, "onOpenClicked");
    drop(2);
    five->onOpenManyBox(3);
    EXPECT_TRUE(sentSince().empty());
}

TEST_F(ItemUnitTest, PickerButtonsHandTheItemToTheirScreens)
{
    own(1, kSword, 10, 3);
    own(2, kSeal, 1, 3);
    own(3, kSeal, 1, 4);

    // rank-up material: the rank-up screen takes it and the picker closes on the next frame
    ZR_LayerItemEnhance* enhance = ZR_LayerItemEnhance::create(9);
    scene->addChild(enhance);
    ZR_LayerListItemEnhance* materials = ZR_LayerListItemEnhance::create(9);
    enhance->pushLayer(materials, true);
    ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(10, 1ULL);
    materials->addChild(row);
    ASSERT_TRUE(tap(row, "onChooseClicked"));
    // The chosen id is there right after the tap, before any frame has run; only the closing of
    // the picker has to wait for frames.
    EXPECT_EQ(1ULL, enhance->getCostItemUID());
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(enhance, childOf<ZR_LayerItemEnhance>(scene));
    EXPECT_EQ(nullptr, childOf<ZR_LayerListItemEnhance>(scene));

    // treasure food: toggled in the pick list with its mark
    scene->removeAllChildren();
    ZR_LayerTreasureEnhance* refine = ZR_LayerTreasureEnhance::create(3);
    scene->addChild(refine);
    ZR_LayerListTreasureEnhance* food = ZR_LayerListTreasureEnhance::create(3, refine->getFoodList());
    refine->pushLayer(food, true);
    ZR_NodeItemUnit* foodRow = ZR_NodeItemUnit::create(11, 2ULL);
    food->addChild(foodRow);
    ASSERT_TRUE(tap(foodRow, "onTreChooseClicked"));
    EXPECT_EQ(1u, food->getSelectArray()->count());
    // The second tap takes the item out again, so the list goes from 1 back to 0 without a
    // duplicate.
    ASSERT_TRUE(tap(foodRow, "onTreChooseClicked"));
    EXPECT_EQ(0u, food->getSelectArray()->count());

    // the treasure to refine: the refine screen shows it and the picker closes
    ZR_NodeItemUnit* pick = ZR_NodeItemUnit::create(1, 2ULL);
    food->addChild(pick);
    // What this button does depends on where the row hangs: in a loose row it does nothing, inside
    // this list it hands the treasure to the refine screen.
    ASSERT_TRUE(tap(pick, "onEnhance2Clicked"));
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(2ULL, refine->getItemID());
    EXPECT_EQ(refine, childOf<ZR_LayerTreasureEnhance>(scene));

    // forge material: the forge screen takes its id and the picker closes
    scene->removeAllChildren();
    ZR_LayerTreasureForge* forge = ZR_LayerTreasureForge::create(3);
    scene->addChild(forge);
    ZR_LayerListForgeTreasure* forgeList = ZR_LayerListForgeTreasure::create(3, 0);
    forge->pushLayer(forgeList, true);
    ZR_NodeItemUnit* use = ZR_NodeItemUnit::create(12, 2ULL);
    forgeList->addChild(use);
    ASSERT_TRUE(tap(use, "onUseClicked"));
    // Checked before the frames run, since the forge screen has to have the id by the time the
    // picker goes away.
    EXPECT_EQ(2ULL, forge->getsoldId());
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(forge, childOf<ZR_LayerTreasureForge>(scene));
    EXPECT_EQ(nullptr, childOf<ZR_LayerListForgeTreasure>(scene));
}

// A reused row must take over everything from the new item. The old name is checked as gone as
// well, because a label left behind would not show up in a test for the new name alone.
TEST_F(ItemUnitTest, RebindingAReusedRowShowsTheOtherItem)
{
    own(1, kSword, 10, 3);
    own(2, kShield, 5, 0);
    ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(8, manager->getItemDataByUID(1));
    manager->getItemDataByUID(2)->setReadyForSell(true);
    row->onResetData(8, manager->getItemDataByUID(2));
    EXPECT_EQ(2ULL, row->getItemUID());
    EXPECT_TRUE(hasText(row, manager->realName(2)));
    EXPECT_FALSE(hasText(row, manager->realName(1)));
    EXPECT_EQ(S({"onDetailClicked", "onSaleClicked"}), buttons(row));
}

// Four kinds of row are drawn together, one for each of the modes 0, 1, 2 and 8. The picture is
// checked for its size, and its content can be looked at when it is kept.
TEST_F(ItemUnitTest, RowsDrawnAt640x960)
{
    own(1, kSword, 37, 12);
    own(2, kSeal, 1, 3)->setExp(400);
    own(3, kChest, 1, 0, 9);
    own(4, kShield, 10, 0);
    const struct
    {
        int mode;
        unsigned long long uid;
    } rows[] = {{0, 1}, {1, 2}, {2, 3}, {8, 4}};
    CCLayer* layer = CCLayer::create();
    scene->addChild(layer);
    // Rows are centred at x 160 and placed at y 430, 330, 230 and 130, which spaces them 100
    // points apart on a screen 480 high.
    float y = 430;
    for (const auto& r : rows)
    {
        ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(r.mode, r.uid);
        row->setPosition(ccp(160, y));
        layer->addChild(row);
        // the row lies within the screen's width and its buttons within the row
        CCRect screen(0, 0, 320, 480);
        // Done after the row is added to the layer, since a box in world coordinates depends on
        // the positions of its parents.
        for (CCMenuItem* item : shownItems(row))
            EXPECT_TRUE(zrtest::within(zrtest::worldBox(item), screen)) << zrtest::describeBox(zrtest::worldBox(item));
        y -= 100;
    }
    // Runs a frame with no time passing, so nothing that moves has advanced when the picture is
    // taken.
    zr_test::runFrame(0.0f);
    zr_image_compare::Picture picture = zrtest::renderPicture(layer);
    // The picture has two pixels for each point of the 320 by 480 screen used above.
    EXPECT_EQ(640, picture.width);
    EXPECT_EQ(960, picture.height);
    // The picture is saved just when the variable's first character is 1, so ordinary runs leave
    // no files behind.
    const char* keep = getenv("ZR_KEEP_RENDERS");
    if (keep && *keep == '1')
        zr_image_compare::savePng(picture, zr_image_compare::outputFolder("item-renders-out") + "/item_rows.png");
}

}  // namespace test_item_unit
