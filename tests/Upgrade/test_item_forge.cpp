// The equipment god forge: its recipe's materials against the bag, the forge
// request and its replies, and the hand-over between the rank-up screen and the
// god forge; the bag cell's way in.

#include "ItemRankUpTestSupport.h"

#include "Game/Item/ZR_NodeItemUnit.h"

#include "Game/Window/ZR_MessageSink.h"

namespace test_item_forge {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace rankup;

namespace {

class ItemForgeTest : public RankUpTest
{
protected:
    // The god forge screen for the item with this uid, placed over the list by the fixture's
    // overList.
    ZR_LayerItemForge* forge(unsigned long long uid) { return overList(ZR_LayerItemForge::create(uid)); }

    // Frame 10625 carries four u64 values. The forge fills the first with the item and the third
    // with its wearer, and leaves the second and fourth at zero, since ore and jade are not named
    // one by one. An unworn item has wearer 0.
    std::string forgeRequest(unsigned long long item, unsigned long long wearer)
    {
        return zrtest::ToHex(zrtest::LoopbackGameServer::Frame(
            10625, zrtest::HexBytes(U64(item) + U64(0) + U64(wearer) + U64(0))));
    }
};

// A null label gives false, so a missing label fails the expectation instead of crashing the test.
bool isColour(CCLabelTTF* label, GLubyte r, GLubyte g, GLubyte b)
{
    return label && label->getColor().r == r && label->getColor().g == g && label->getColor().b == b;
}

}  // namespace

// The recipe asks for 5 ore and 2 jade, and the amounts of all stacks of a material are added up
// before the comparison: 2 + 4 = 6 covers 5, although neither stack does so alone.
TEST_F(ItemForgeTest, MaterialsAreCountedOverEveryStack)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned short> ore;  // stacks of kOre
        unsigned short jade;
        // Whether each material is expected to fall short. One shortage is enough to block the
        // forge.
        bool oreShort, jadeShort;
    } cases[] = {
        {"3 of 5 ore", {3}, 2, true, false},
        {"two stacks of ore, 2 and 4", {2, 4}, 2, false, false},
        {"no jade", {5}, 0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The uids are used again in each case, so the records and the screen of the case before
        // have to go first.
        manager->getItemDataArray()->removeAllObjects();
        scene->removeAllChildren();
        dialogs.clear();
        own(1, kBlade, 10, 9);
        // Ore stacks take uids 10, 11 and so on while the jade has 20, so the two cannot clash
        // with fewer than eleven stacks.
        unsigned long long uid = 10;
        for (unsigned short n : c.ore)
            own(uid++, kOre, 1, 0, n);
        // For "no jade" no record is made at all, so the screen has to treat a material absent
        // from the bag as a count of zero.
        if (c.jade)
            own(20, kJade, 1, 0, c.jade);
        ZR_LayerItemForge* screen = forge(1);
        ASSERT_NE(nullptr, screen);
        // The blank after the count is part of the label's text.
        EXPECT_EQ("玄铁*5 ", text(ForgeView::costName(screen, 0)));
        EXPECT_EQ("美玉*2 ", text(ForgeView::costName(screen, 1)));
        // The recipe has two materials, so the third name stays hidden.
        EXPECT_FALSE(widgettest::shown(ForgeView::costName(screen, 2)));
        // The cover marks a material that falls short: 3 of 5 ore shows the first one, 6 of 5 does
        // not.
        EXPECT_EQ(c.oreShort, ForgeView::cover(screen, 0)->isVisible());
        EXPECT_EQ(c.jadeShort, ForgeView::cover(screen, 1)->isVisible());
        EXPECT_TRUE(c.oreShort ? isColour(ForgeView::costName(screen, 0), 255, 0, 0)
                               : isColour(ForgeView::costName(screen, 0), 255, 255, 0));
        // An icon each; the jade's picture is missing, and the stand-in missing too.
        EXPECT_EQ(1u, ForgeView::icon(screen, 0)->getChildrenCount());
        EXPECT_EQ(c.oreShort || c.jadeShort, !screen->getMaterialsComplete());

        // Drops the frames sent so far, so that the next sentSince() holds what the click sent and
        // nothing older.
        sentSince();
        screen->onForgeClicked(nullptr, 0);
        if (c.oreShort || c.jadeShort)
        {
            // With a shortage the click ends in a short notice and nothing goes to the server.
            EXPECT_EQ(std::vector<std::string>{"材料不足"}, dialogs.lites);
            EXPECT_TRUE(sentSince().empty());
        }
        else
        {
            EXPECT_EQ(std::vector<float>{5.0f}, dialogs.waits);
            EXPECT_EQ(std::vector<std::string>{forgeRequest(1, 0)}, sentSince());
        }
    }
}

TEST_F(ItemForgeTest, ThePreviewUsesTheTargetAtTheRolesLevel)
{
    // The role's level 20 differs from the blade's level 35, so a preview that took the wrong one
    // of the two would show other numbers.
    ZR_RoleData::getInstance()->setLevel(20);
    own(1, kBlade, 35, 9);
    ZR_LayerItemForge* screen = forge(1);
    ItemTemplete* blade = manager->getItemTempleteByID(kBlade);
    ItemTemplete* god = manager->getItemTempleteByID(kGodBlade);
    ItemData* item = manager->getItemDataByUID(1);
    const int kinds[] = {1, 2, 3};  // the target's kinds; the blade lacks kind 3
    for (int i = 0; i < 3; ++i)
    {
        // Left of the arrow is the blade as it is now, read from its own record; right of it is
        // the target at level 20 and rank 0.
        EXPECT_EQ(manager->attrConvertToDes(kinds[i], blade->getAtrribute(kinds[i], item)) + "->" +
                      manager->attrConvertToDesValue(kinds[i], god->getAtrribute(kinds[i], 20, 0)),
                  text(ForgeView::attr(screen, i)));
        EXPECT_TRUE(widgettest::shown(ForgeView::attr(screen, i)));
    }
    // The target has three kinds, so the fourth row stays hidden.
    EXPECT_FALSE(ForgeView::attr(screen, 3)->isVisible());
    EXPECT_EQ("等级: 35", text(ForgeView::m_pTextLevel(screen)));
    EXPECT_EQ("试炼刀", text(ForgeView::m_pTextName(screen)));
}

TEST_F(ItemForgeTest, OneRequestAtATimeAndEveryEndOfTheWaitFreesTheButton)
{
    struct Case
    {
        const char* what;
        // What ends the wait. The last case sends no reply and runs 320 frames at 60 per second,
        // about 5.3 seconds, which outlasts the 5 second wait box.
        std::function<void(ItemForgeTest*, ZR_LayerItemForge*)> end;
        // How often the wait box is expected to be taken down: once for the cut reply, not at all
        // for the refusal or when the time runs out.
        int removals;
    } cases[] = {
        {"refused: silver short",
         [](ItemForgeTest* t, ZR_LayerItemForge* s) { t->reply(10626, U8(6) + U64(1) + U64(0), s); }, 0},
        {"cut reply", [](ItemForgeTest* t, ZR_LayerItemForge* s) { t->reply(10626, "", s); }, 1},
        {"no reply: the wait box fades", [](ItemForgeTest*, ZR_LayerItemForge*) { zr_test::runFrames(320, 1.0f / 60.0f); },
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        manager->getItemDataArray()->removeAllObjects();
        scene->removeAllChildren();
        own(1, kBlade, 10, 9)->setItemGerID(9001);
        own(10, kOre, 1, 0, 5);
        own(20, kJade, 1, 0, 2);
        ZR_LayerItemForge* screen = forge(1);
        sentSince();
        screen->onForgeClicked(nullptr, 0);
        // The second click falls into the running request and must not send another frame.
        screen->onForgeClicked(nullptr, 0);
        EXPECT_EQ(std::vector<std::string>{forgeRequest(1, 9001)}, sentSince());
        EXPECT_TRUE(screen->getRequesting());
        // Cleared after the clicks, so the removals counted below belong to the end of the wait.
        dialogs.clear();
        c.end(this, screen);
        EXPECT_EQ(c.removals, dialogs.removals);
        EXPECT_FALSE(screen->getRequesting());
        // The button is free again when this click sends the same frame once more; the materials
        // are still in the bag, as nothing was forged.
        screen->onForgeClicked(nullptr, 0);
        EXPECT_EQ(std::vector<std::string>{forgeRequest(1, 9001)}, sentSince());
    }
}

TEST_F(ItemForgeTest, RankUpAndGodForgeHandOverInTheirPlace)
{
    own(1, kBlade, 10, 9);
    own(10, kOre, 1, 0, 5);
    own(20, kJade, 1, 0, 2);
    ZR_LayerItemEnhance* rankUp = overList(ZR_LayerItemEnhance::create(1));
    ASSERT_NE(nullptr, rankUp);
    rankUp->onForgeClick(nullptr, 0);
    ZR_LayerItemForge* screen = dynamic_cast<ZR_LayerItemForge*>(inPlace());
    ASSERT_NE(nullptr, screen);
    // The forge screen takes over the list as its logic parent, not the rank-up screen it
    // replaced, so closing leads back to the list.
    EXPECT_EQ(list, screen->getLogicParent());
    EXPECT_EQ(1ULL, screen->getItemID());

    screen->onForgeClicked(nullptr, 0);
    // The new item reaches the bag, then the forge's two replies.
    reply(10613, itemtest::U16(1) + itemtest::BagRecord(2, kGodBlade, 10, 0));
    // Names the old uid 1 and the new uid 2. The screen moves on to uid 2 at once, before the
    // result arrives.
    reply(10627, U64(1) + U64(2), screen);
    EXPECT_EQ(2ULL, screen->getItemID());
    dialogs.clear();
    // Result 12 with the old item's uid, although the screen already stands at uid 2. It still has
    // to start the effects.
    reply(10626, U8(12) + U64(1) + U64(0), screen);
    EXPECT_EQ(1, dialogs.removals);  // the wait box
    EXPECT_TRUE(dialogs.boxes.empty()) << "a forge that is done shows no failure box";
    EXPECT_TRUE(ForgeView::m_pEffect(screen)->isVisible());
    EXPECT_TRUE(ForgeView::m_pEffect1(screen)->isVisible());
    EXPECT_EQ(nullptr, manager->getItemDataByUID(1));

    // 80 frames are about 1.3 seconds; by then the rank-up screen for the new item has taken the
    // forge's place.
    zr_test::runFrames(80, 1.0f / 60.0f);  // the "forge" timeline
    ZR_LayerItemEnhance* next = dynamic_cast<ZR_LayerItemEnhance*>(inPlace());
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(2ULL, next->getItemID());
    EXPECT_EQ(list, next->getLogicParent());
    next->onCloseClicked(nullptr, 0);
    zr_test::runFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(list, inPlace());
}

// The bag cell's rank-up and forge buttons push the screens in place of the bag.
TEST_F(ItemForgeTest, TheBagCellOpensTheScreensInPlaceOfTheBag)
{
    // The two blades differ in rank alone: rank 3 is tried with the rank-up button, rank 9 with
    // the forge button.
    own(1, kBlade, 10, 3);
    own(2, kBlade, 10, 9);
    struct Case
    {
        unsigned long long uid;
        const char* selector;
        bool forge;
    } cases[] = {{1, "onEnhanceClicked", false}, {2, "onForgeClicked", true}};
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        // Clearing the scene took the old list away, so the fixture's list is set anew before the
        // row and the checks use it.
        list = ZR_LayerListEquip::create(0);
        scene->addChild(list);
        ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(0, c.uid);
        list->addChild(row);
        SEL_MenuHandler handler = nullptr;
        // The handler is taken from a menu item found in the row, not called directly, so a cell
        // without that button leaves it null and the test stops.
        for (CCMenuItem* item : widgettest::nodesOf<CCMenuItem>(row))
            if (widgettest::ItemSelector::of(item) ==
                (std::string(c.selector) == "onForgeClicked" ? menu_selector(ZR_NodeItemUnit::onForgeClicked)
                                                             : menu_selector(ZR_NodeItemUnit::onEnhanceClicked)))
                handler = widgettest::ItemSelector::of(item);
        ASSERT_NE(nullptr, handler) << c.selector;
        (row->*handler)(nullptr);
        ZR_LayerWindow* opened = inPlace();
        if (c.forge)
            ASSERT_NE(nullptr, dynamic_cast<ZR_LayerItemForge*>(opened));
        else
            ASSERT_NE(nullptr, dynamic_cast<ZR_LayerItemEnhance*>(opened));
        EXPECT_EQ(list, opened->getLogicParent());
        EXPECT_TRUE(dialogs.lites.empty());
    }
}

}  // namespace test_item_forge
