// The equipment rank-up screen and its material picker: the preview of a rank-up
// with and without a material, the material chosen automatically or in the
// picker, the checks before the request, the replies (success, failure, cut)
// and the rank-final display.

#include "ItemRankUpTestSupport.h"

#include "../Item/ItemBagsTestSupport.h"

#include "Game/Window/ZR_MessageSink.h"
#include "textures/CCTexture2D.h"

namespace test_item_rankup {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace rankup;

namespace {

// Records every box with its second button and callbacks.
struct Boxes : ZR_MessageSink
{
    // What one showBox call was given. The target is a plain pointer that is not retained, so a
    // test has to run a callback while the screen that opened the box still exists.
    struct Box
    {
        std::string title, text, button1, button2;
        CCObject* target;
        SEL_MenuHandler onButton1, onButton2;
    };
    std::vector<Box> boxes;
    std::vector<float> waits;
    std::vector<std::string> lites;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char*, float seconds, CCObject*, SEL_CallFunc, CCPoint*) override { waits.push_back(seconds); }
    // Null texts are stored as empty strings, because a std::string cannot be built from a null
    // pointer.
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2, CCObject* target,
                 SEL_MenuHandler onButton1, SEL_MenuHandler onButton2, CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : "", button2 ? button2 : "", target,
                         onButton1, onButton2});
    }
    void clear()
    {
        boxes.clear();
        waits.clear();
        lites.clear();
        removals = 0;
    }
};

class ItemRankUpTest : public RankUpTest
{
protected:
    void SetUp() override
    {
        RankUpTest::SetUp();
        // Set after the base SetUp, so that this recorder is the sink in force during the tests.
        // They read boxes, where the forge tests read dialogs.
        ZR_Message::setSink(&boxes);
    }

    ZR_LayerItemEnhance* rankUp(unsigned long long uid)
    {
        ZR_LayerItemEnhance* screen = overList(ZR_LayerItemEnhance::create(uid));
        return screen;
    }

    // The 10625 frame with all four values: item, material, the item's wearer, the material's
    // wearer. A wearer of 0 means the piece is not worn.
    std::string request(unsigned long long item, unsigned long long material, unsigned long long itemGer,
                        unsigned long long materialGer)
    {
        return zrtest::ToHex(zrtest::LoopbackGameServer::Frame(
            10625, zrtest::HexBytes(U64(item) + U64(material) + U64(itemGer) + U64(materialGer))));
    }

    Boxes boxes;
};

// False for a null label, so a missing label shows up as a failed expectation.
bool isColour(CCLabelTTF* label, GLubyte r, GLubyte g, GLubyte b)
{
    return label && label->getColor().r == r && label->getColor().g == g && label->getColor().b == b;
}

}  // namespace

// The preview follows from both copies. The new rank is item + material + 1, at most 9: 3 and 4
// give 8, while 6 and 5 would give 12 and stay at 9. Without a material it shows the next rank, 3
// to 4.
TEST_F(ItemRankUpTest, PreviewsTheRankLevelAndPriceOfTheMaterial)
{
    struct Case
    {
        const char* what;
        int itemRank, itemLevel;
        int materialRank, materialLevel;  // -1: no material in the bag
        // The level after is the higher of the two, at most 30: 20 and 35 give 30, 10 and 1 stay
        // at 10. The text without a material has a full-width colon, so the two forms are not
        // interchangeable.
        const char* level;
        // The price of the new rank less the prices of the ranks both copies already have. It
        // stops at 0, as the third case expects.
        long long price;
        int rankAfter;
    } cases[] = {
        {"rank 3 eats rank 4", 3, 20, 4, 35, "等级:20->30", coin3(8) - coin3(3) - coin3(4), 8},
        {"rank 6 eats rank 5: kept to 9", 6, 10, 5, 1, "等级:10->10", coin3(9) - coin3(6) - coin3(5), 9},
        {"what was paid exceeds the rank's price", 0, 5, 1, 1, "等级:5->5", 0, 2},
        {"no material", 3, 10, -1, 0, "等级：10->10", coin3(4) - coin3(3), 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        manager->getItemDataArray()->removeAllObjects();
        scene->removeAllChildren();
        own(1, kBlade, (unsigned char)c.itemLevel, (unsigned char)c.itemRank);
        if (c.materialRank >= 0)
            own(2, kBlade, (unsigned char)c.materialLevel, (unsigned char)c.materialRank);
        // Added last, at the end where the search for a material begins, so a choice that ignored
        // the template would pick it.
        own(3, kArmour);  // another template is never the material
        ZR_LayerItemEnhance* screen = rankUp(1);
        ASSERT_NE(nullptr, screen);
        ItemTemplete* blade = manager->getItemTempleteByID(kBlade);
        // The same cap as in the expected level texts: max(20, 35) = 35, then min(35, 30) = 30.
        const unsigned char levelAfter = (unsigned char)std::min(std::max(c.itemLevel, c.materialLevel), 30);

        // A uid of 0 stands for no material chosen.
        EXPECT_EQ(c.materialRank >= 0 ? 2ULL : 0ULL, screen->getCostItemUID());
        EXPECT_EQ(c.level, text(EnhanceView::m_pTextLevel(screen)));
        EXPECT_EQ("银两:" + std::to_string(c.price), text(EnhanceView::m_pTextCostCoin(screen)));
        const std::string detail = text(EnhanceView::m_pTextDetail1(screen));
        const std::string after = manager->attrConvertToDesValue(
            1, blade->getAtrribute(1, c.materialRank >= 0 ? levelAfter : (unsigned char)c.itemLevel,
                                   (unsigned char)c.rankAfter));
        // Compares the end of the label with the expected value. The min keeps the start of substr
        // from going below zero when the label is shorter than the value: 3 characters against 5
        // start at 0 and fail the comparison instead of throwing.
        EXPECT_EQ(after, detail.substr(detail.size() - std::min(detail.size(), after.size()))) << detail;
        EXPECT_NE(std::string::npos, detail.find("->"));
        EXPECT_TRUE(widgettest::shown(EnhanceView::m_pTextDetail2(screen)));  // HP, the second kind

        // The cover and the material's name: the template's in red without a material.
        EXPECT_EQ(c.materialRank < 0, EnhanceView::nodeCover(screen)->isVisible());
        if (c.materialRank < 0)
        {
            EXPECT_EQ("试炼刀", text(EnhanceView::m_pTextCostName(screen)));
            EXPECT_TRUE(isColour(EnhanceView::m_pTextCostName(screen), 255, 0, 0));
        }
        else
        {
            EXPECT_EQ(manager->realName(2), text(EnhanceView::m_pTextCostName(screen)));
            EXPECT_TRUE(isColour(EnhanceView::m_pTextCostName(screen), 255, 255, 255));
        }
        EXPECT_EQ(1u, EnhanceView::m_pCostIcon(screen)->getChildrenCount());

        // Three yellow stars; the bar a ninth of its width per rank.
        for (int i = 0; i < ZR_LayerItemEnhance::kStars; ++i)
            EXPECT_EQ(i < 3, EnhanceView::star(screen, i)->isVisible()) << i;
        EXPECT_EQ(ccc3(255, 255, 0).g, EnhanceView::star(screen, 0)->getColor().g);
        CCSprite* bar = EnhanceView::m_pExpBar(screen);
        // The width per rank is cut to a whole number before it is multiplied. A texture 200 wide
        // gives 22 per rank, so rank 3 shows 66, not 66.7.
        EXPECT_FLOAT_EQ((float)((int)(bar->getTexture()->getContentSize().width / 9.0f) * c.itemRank),
                        bar->getTextureRect().size.width);
    }
}

TEST_F(ItemRankUpTest, PriceIsRedOnlyWhenTheSilverFallsShort)
{
    own(1, kBlade, 10, 3);
    const long long price = coin3(4) - coin3(3);
    // Tries both sides of the limit: silver equal to the price is enough and stays white, one less
    // turns the label red.
    for (long long coin : {price, price - 1})
    {
        ZR_RoleData::getInstance()->setCoin((int)coin);
        scene->removeAllChildren();
        boxes.clear();
        ZR_LayerItemEnhance* screen = rankUp(1);
        CCLabelTTF* label = EnhanceView::m_pTextCostCoin(screen);
        EXPECT_EQ(coin < price, isColour(label, 255, 0, 0)) << coin;
        EXPECT_EQ(coin >= price, isColour(label, 255, 255, 255)) << coin;
    }
}

TEST_F(ItemRankUpTest, TheMaterialIsTheCopyNearestTheBagsEndUntilAnotherIsChosen)
{
    own(1, kBlade, 10, 3);
    own(2, kBlade);
    own(3, kBlade);
    ZR_LayerItemEnhance* screen = rankUp(1);
    // Both copies would do; uid 3 was added last, so the automatic choice takes it.
    EXPECT_EQ(3ULL, screen->getCostItemUID());

    screen->resetCostItemUID(2);
    // The choice is read after one frame, which gives the screen's refresh its turn.
    zr_test::runFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(2ULL, screen->getCostItemUID());
    EXPECT_EQ(manager->realName(2), text(EnhanceView::m_pTextCostName(screen)));

    // An item cannot be its own material, so this call is ignored and the earlier choice of 2
    // stays.
    screen->resetCostItemUID(1);  // the item itself
    zr_test::runFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(2ULL, screen->getCostItemUID());

    drop(2);  // gone: the next refresh picks again
    screen->dirty();
    zr_test::runFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(3ULL, screen->getCostItemUID());
}

TEST_F(ItemRankUpTest, ThePickerOffersEveryOtherCopyAndHandsTheChoiceBack)
{
    own(1, kBlade, 10, 3);
    own(2, kBlade)->setItemGerID(9001);  // worn copies are offered too
    // The armour sits between the two copies, so the picker has to filter by template and still
    // keep the bag's order, 2 before 3.
    own(4, kArmour);
    own(3, kBlade, 5, 2);
    ZR_LayerItemEnhance* screen = rankUp(1);
    ASSERT_EQ(3ULL, screen->getCostItemUID());

    screen->onChangeCostClicked(nullptr, 0);
    ZR_LayerListItemEnhance* picker = dynamic_cast<ZR_LayerListItemEnhance*>(inPlace());
    ASSERT_NE(nullptr, picker);
    // The picker's logic parent is the rank-up screen itself, which therefore stays alive
    // underneath and can take the chosen uid.
    EXPECT_EQ(screen, picker->getLogicParent());
    // Checked twice: the offered array holds the data, the table's rows what is shown.
    EXPECT_EQ((std::vector<unsigned long long>{2, 3}), bagtest::uidsOf(picker->getOffered()));
    EXPECT_EQ((std::vector<unsigned long long>{2, 3}), bagtest::rowUids(picker->getTableView()));

    // The first row's choose button: the rank-up screen comes back with that copy.
    ZR_NodeItemUnit* row = bagtest::rowContent<ZR_NodeItemUnit>(picker->getTableView(), 0);
    ASSERT_NE(nullptr, row);
    row->onChooseClicked(nullptr);
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(screen, inPlace());
    EXPECT_EQ(2ULL, screen->getCostItemUID());
    EXPECT_EQ(manager->realName(2), text(EnhanceView::m_pTextCostName(screen)));

    // Back changes nothing.
    screen->onChangeCostClicked(nullptr, 0);
    // Looked up again, because the picker opened before has been closed and its pointer must not
    // be used any more.
    picker = dynamic_cast<ZR_LayerListItemEnhance*>(inPlace());
    ASSERT_NE(nullptr, picker);
    picker->onBackClicked(nullptr, 0);
    zr_test::runFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(screen, inPlace());
    EXPECT_EQ(2ULL, screen->getCostItemUID());

    // No other copy: an empty list.
    ZR_LayerListItemEnhance* alone = ZR_LayerListItemEnhance::create(4);
    ASSERT_NE(nullptr, alone);
    // Uid 4 is the one armour in the bag. The picker is still created, and its array is empty, not
    // null.
    EXPECT_EQ(0u, alone->getOffered()->count());
}

// The refusals come first and end the click with a notice. After them a material of some worth
// asks for a confirmation, and a plain one goes straight to the server.
TEST_F(ItemRankUpTest, RankUpChecksBeforeItAsks)
{
    ZR_GerManager::getInstance();
    struct Case
    {
        const char* what;
        int itemRank;
        bool material;
        int materialLevel, materialRank;
        // Who wears the material, 0 for nobody. This test makes no record for wearer 9001, and the
        // expected text has just a blank before the word for "equipped".
        unsigned long long wearer;
        int coin;
        const char* lite;     // the refusal
        // The cases also fix the order of the warnings. The worn material has level 5 and rank 2
        // as well but warns about the wearer; the levelled one has rank 2 too but warns about the
        // level. With lite and warning both null the request goes out at once.
        const char* warning;  // the box that asks first
    } cases[] = {
        {"top rank", 9, true, 1, 0, 0, 500000, "已经达到最大品阶.", nullptr},
        {"no material", 3, false, 1, 0, 0, 500000, "精炼需要吞噬一张相同的装备卡。", nullptr},
        {"silver short", 3, true, 1, 0, 0, 0, "精炼需要消耗的银两不足。", nullptr},
        {"worn material", 3, true, 5, 2, 9001, 500000, nullptr, "主公,消耗的材料已经被 装备,您是否需要继续?"},
        {"levelled material", 3, true, 5, 2, 0, 500000, nullptr, "主公,消耗的材料等级大于1级,您是否需要继续?"},
        {"ranked material", 3, true, 1, 2, 0, 500000, nullptr, "主公,消耗的材料品阶大于0级,您是否需要继续?"},
        {"plain material", 3, true, 1, 0, 0, 500000, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        manager->getItemDataArray()->removeAllObjects();
        scene->removeAllChildren();
        ZR_RoleData::getInstance()->setCoin(c.coin);
        // Wearer 77 differs from the material's wearer, so a request with the two swapped would
        // not match.
        own(1, kBlade, 10, (unsigned char)c.itemRank)->setItemGerID(77);
        if (c.material)
            own(2, kBlade, (unsigned char)c.materialLevel, (unsigned char)c.materialRank)->setItemGerID(c.wearer);
        ZR_LayerItemEnhance* screen = rankUp(1);
        sentSince();
        boxes.clear();
        screen->onCommitClicked(nullptr, 0);
        if (c.lite)
        {
            EXPECT_EQ(std::vector<std::string>{c.lite}, boxes.lites);
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_TRUE(sentSince().empty());
            continue;
        }
        EXPECT_TRUE(boxes.lites.empty());
        if (c.warning)
        {
            // One box appears even when several warnings would apply, and one press of its first
            // button is enough to send the request.
            ASSERT_EQ(1u, boxes.boxes.size());
            const Boxes::Box& box = boxes.boxes[0];
            EXPECT_EQ("消耗提示", box.title);
            EXPECT_EQ(c.warning, box.text);
            EXPECT_EQ("继续", box.button1);
            EXPECT_EQ("取消", box.button2);
            EXPECT_EQ(nullptr, box.onButton2);  // cancel only closes the box
            EXPECT_TRUE(sentSince().empty());
            ASSERT_NE(nullptr, box.onButton1);
            (box.target->*box.onButton1)(nullptr);
        }
        // Confirmed and plain materials meet here: both lead to the same 5 second wait box and a
        // single request.
        EXPECT_EQ(std::vector<float>{5.0f}, boxes.waits);
        EXPECT_EQ(std::vector<std::string>{request(1, 2, 77, c.wearer)}, sentSince());
    }
}

// A complete success raises the item and removes the material; after any other reply tried here
// the rank stays 3, copy 2 stays in the bag and no effect starts.
TEST_F(ItemRankUpTest, RepliesToTheRankUp)
{
    struct Case
    {
        const char* what;
        // The result byte, the item's uid and the material's uid, then for a success two more
        // bytes, the last of which is the new rank. The cut success lacks that byte, and none of
        // it may be applied.
        std::string payload;
        bool succeeds;
        // The refusal for silver is the one case where the screen takes nothing down; there a box
        // is shown instead.
        int removals;  // wait boxes the screen takes down
        int managerBoxes;
    } cases[] = {
        {"success", U8(1) + U64(1) + U64(2) + U8(10) + U8(6), true, 1, 0},
        {"silver short", U8(6) + U64(1) + U64(2), false, 0, 1},
        {"item gone: no box", U8(2) + U64(99) + U64(2), false, 1, 0},
        {"cut success", U8(1) + U64(1) + U64(2) + U8(10), false, 1, 0},
        {"cut before the result", "", false, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        manager->getItemDataArray()->removeAllObjects();
        scene->removeAllChildren();
        own(1, kBlade, 10, 3);
        own(2, kBlade, 1, 2);
        own(3, kBlade);
        ZR_LayerItemEnhance* screen = rankUp(1);
        ASSERT_EQ(3ULL, screen->getCostItemUID());
        // Moves the choice from the automatic 3 to 2, so that the uid read at the end tells a kept
        // choice (2) from a new automatic one (3).
        screen->resetCostItemUID(2);
        zr_test::runFrames(1, 1.0f / 60.0f);
        // Drops what opening the screen recorded, so the counts below come from the reply.
        boxes.clear();
        reply(10626, c.payload, screen);
        EXPECT_EQ(c.removals, boxes.removals);
        EXPECT_EQ((size_t)c.managerBoxes, boxes.boxes.size());
        EXPECT_EQ(c.succeeds, EnhanceView::m_pEffect(screen)->isVisible());
        EXPECT_EQ(c.succeeds, EnhanceView::m_pEffect2(screen)->isVisible());
        EXPECT_EQ(c.succeeds ? 6 : 3, manager->getItemDataByUID(1)->getItemRank());
        EXPECT_EQ(!c.succeeds, manager->getItemDataByUID(2) != nullptr);
        zr_test::runFrames(60, 1.0f / 60.0f);  // the "rankup" timeline
        // The next refresh finds the eaten copy gone and takes the other one.
        EXPECT_EQ(c.succeeds ? 3ULL : 2ULL, screen->getCostItemUID());
        // The second effect is gone once the timeline is over, while the first one stays visible
        // after a success.
        EXPECT_FALSE(EnhanceView::m_pEffect2(screen)->isVisible());
        EXPECT_EQ(c.succeeds, EnhanceView::m_pEffect(screen)->isVisible());
    }
}

// At rank 9 the normal rank-up part is hidden. The blade, which can be forged further, shows the
// forge entry; the armour, which cannot, shows the final tip.
TEST_F(ItemRankUpTest, AtTheTopRankTheForgeEntryOrTheFinalTipShows)
{
    struct Case
    {
        unsigned short type;
        bool forge;
    } cases[] = {{kBlade, true}, {kArmour, false}};
    for (const Case& c : cases)
    {
        manager->getItemDataArray()->removeAllObjects();
        scene->removeAllChildren();
        own(1, c.type, 10, 9);
        // A second copy is in the bag, so the cover checked below comes from the top rank and not
        // from a missing material.
        own(2, c.type);
        ZR_LayerItemEnhance* screen = rankUp(1);
        EXPECT_EQ(c.forge, EnhanceView::m_pNodeForge(screen)->isVisible()) << c.type;
        EXPECT_FALSE(EnhanceView::m_pNodeEnhance(screen)->isVisible()) << c.type;
        EXPECT_EQ(!c.forge, EnhanceView::m_pNodeRankMaxTip(screen)->isVisible()) << c.type;
        if (!c.forge)
        {
            EXPECT_TRUE(EnhanceView::nodeCover(screen)->isVisible());
            EXPECT_TRUE(EnhanceView::m_pCostIcon(screen)->isVisible());
        }
    }

    // A rank-up that reaches the top rank shows the entry once the timeline is over.
    manager->getItemDataArray()->removeAllObjects();
    scene->removeAllChildren();
    own(1, kBlade, 10, 3);
    // Rank 3 with a material of rank 5 makes 3 + 5 + 1 = 9, the rank the reply below reports.
    own(2, kBlade, 1, 5);
    ZR_LayerItemEnhance* screen = rankUp(1);
    EXPECT_TRUE(EnhanceView::m_pNodeEnhance(screen)->isVisible());
    reply(10626, U8(1) + U64(1) + U64(2) + U8(10) + U8(9), screen);
    // 60 frames are one second, enough for the timeline to end and the refresh to switch from the
    // rank-up part to the forge entry.
    zr_test::runFrames(60, 1.0f / 60.0f);
    EXPECT_TRUE(EnhanceView::m_pNodeForge(screen)->isVisible());
    EXPECT_FALSE(EnhanceView::m_pNodeEnhance(screen)->isVisible());
}

TEST_F(ItemRankUpTest, AnItemThatLeftTheBagEmptiesTheScreen)
{
    own(1, kBlade, 10, 3);
    own(2, kBlade);
    ZR_LayerItemEnhance* screen = rankUp(1);
    // Shows that the button was enabled while the item was there, so its later state is an effect
    // of the loss.
    EXPECT_TRUE(EnhanceView::m_pButtonChangeCost(screen)->isEnabled());
    drop(1);
    // The screen is marked for a refresh by hand; the next frame finds no record for uid 1 and
    // resets the item's uid to 0.
    screen->dirty();
    zr_test::runFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(0ULL, screen->getItemID());
    EXPECT_FALSE(EnhanceView::m_pItemName(screen)->isVisible());
    // Both buttons are disabled, so no request can be started from them for an item that no longer
    // exists.
    EXPECT_FALSE(EnhanceView::m_pButtonCommit(screen)->isEnabled());
    EXPECT_FALSE(EnhanceView::m_pButtonChangeCost(screen)->isEnabled());
    EXPECT_EQ("", text(EnhanceView::m_pTextCostCoin(screen)));
    EXPECT_FALSE(EnhanceView::m_pCostIcon(screen)->isVisible());

    // A treasure fills nothing beyond the layout.
    scene->removeAllChildren();
    own(5, kCharm);
    // The screen is created for a treasure too and keeps its uid, but no material is looked up for
    // it.
    screen = rankUp(5);
    EXPECT_EQ(5ULL, screen->getItemID());
    EXPECT_EQ(0ULL, screen->getCostItemUID());
}

}  // namespace test_item_rankup
