// The treasure house's widgets on their shipped layouts: the open/close status
// button, the card box (frames by position, pictures and numbers by kind and type,
// the fragment mark and the flying copy) and the base box popup (its units and
// the rule that offers opening the box).

#include "TreasurePageTestSupport.h"

#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTextureCache.h"

#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/TimedEvents/CStatusButton.h"

namespace test_treasure_widgets {

// Checks the treasure house's widgets apart from the page. The status button works on bare nodes,
// the card box is fed hand-built cards through setCard, and the popup reads the manager, so prime
// or a 13021 reply has to come before its create call. One card box is reused across the cases of
// a test, which makes leftovers from the previous card show up as failures.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace treasuretest;

namespace {

class TreasureWidgetsTest : public TreasurePageFixture
{
protected:
    CPropBox* box()
    {
        CPropBox* b = CPropBox::create();
        EXPECT_NE(nullptr, b);
        if (b)
            scene->addChild(b);
        return b;
    }
    // The texture the card shows, by the file it was loaded from.
    static bool shows(CPropBox* b, const char* file)
    {
        // textureForKey looks in the cache without loading anything, so a picture that was never
        // loaded gives null and counts as not shown.
        CCTexture2D* wanted = CCTextureCache::sharedTextureCache()->textureForKey(file);
        return wanted && b->getPropSprite()->getTexture() == wanted;
    }
    // The meaning of value and count depends on type: for type 2 in these tests value is an item
    // id and count the number shown, while for types 3, 4 and 7 value itself is the number shown.
    static p_treaHouse_card card(unsigned char pos, unsigned char kind, unsigned char type, unsigned char count,
                                 unsigned int value)
    {
        p_treaHouse_card c;
        c.setPosition(pos);
        c.setKind(kind);
        c.setType(type);
        c.setCount(count);
        c.setValue(value);
        return c;
    }
};

}  // namespace

TEST(TreasureStatusButton, SwitchesOnlyWithBothNodes)
{
    CCNode* a = CCNode::create();
    CCNode* b = CCNode::create();
    CStatusButton full;
    full.setOpenNode(a);
    full.setCloseNode(b);
    full.close();
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    full.open();
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());

    CCNode* lone = CCNode::create();
    CStatusButton half;
    half.setOpenNode(lone);
    // The node is hidden beforehand, so an open that acted on a single node would be noticed. The
    // second half does the same for close with just the close node set.
    lone->setVisible(false);
    half.open();
    EXPECT_FALSE(lone->isVisible());
    half.setOpenNode(nullptr);
    half.setCloseNode(lone);
    half.close();
    EXPECT_FALSE(lone->isVisible());
}

TEST_F(TreasureWidgetsTest, CardsShowTheirFramePictureAndNumber)
{
    const struct
    {
        p_treaHouse_card card;
        // The frame depends on the position alone: the same silver card is special at 11 and
        // normal at 12.
        bool special;
        const char* picture;
        const char* number;  // null: hidden
        bool quality, piece;
    } cases[] = {
        {card(11, 1, 4, 0, 5000), true, "images/item/icon_21100.png", "5000", false, false},
        {card(12, 1, 4, 0, 5000), false, "images/item/icon_21100.png", "5000", false, false},
        {card(3, 3, 0, 0, 0), true, "ico_skill/ico_kingstore_small.pvr.ccz", nullptr, false, false},
        {card(4, 2, 0, 0, 0), false, "ico_skill/ico_kingstore_big.pvr.ccz", nullptr, false, false},
        {card(5, 1, 2, 2, 21001), false, "images/item/icon_21001.png", "2", true, true},
        {card(6, 1, 2, 3, 19002), false, "images/item/icon_19002.png", "3", true, false},
        {card(7, 1, 3, 0, 50), true, "images/item/icon_21101.png", "50", false, false},
        {card(8, 1, 7, 0, 2000), false, "images/item/icon_21104.png", "2000", false, false},
    };
    CPropBox* b = box();
    ASSERT_NE(nullptr, b);
    // The order matters for what is covered: positions 3 and 4 hide the number and 5 has to bring
    // it back, while the fragment mark set at 5 has to be gone at 6.
    for (const auto& c : cases)
    {
        ASSERT_TRUE(b->setCard(&c.card)) << int(c.card.getPosition());
        EXPECT_EQ(c.special, b->getSpecialBox()->isVisible()) << int(c.card.getPosition());
        EXPECT_EQ(!c.special, b->getNormalBox()->isVisible()) << int(c.card.getPosition());
        EXPECT_TRUE(shows(b, c.picture)) << c.picture;
        EXPECT_EQ(c.number != nullptr, b->getNum()->isVisible()) << int(c.card.getPosition());
        if (c.number)
            EXPECT_STREQ(c.number, b->getNum()->getString());
        EXPECT_EQ(c.quality, b->getQualitySprite()->isVisible()) << int(c.card.getPosition());
        EXPECT_EQ(c.piece, b->getPiece()->isVisible()) << int(c.card.getPosition());
        EXPECT_EQ(c.card.getValue(), b->getCard().getValue());
    }
}

// setCard must find the picture before it touches anything. When it returns false, the card,
// number, picture and frame of the last good card all remain.
TEST_F(TreasureWidgetsTest, ACardWithoutAPictureChangesNothing)
{
    CPropBox* b = box();
    ASSERT_NE(nullptr, b);
    const p_treaHouse_card silver = card(2, 1, 4, 0, 5000);
    ASSERT_TRUE(b->setCard(&silver));
    // The three cards fail in different ways: type 9 has no picture, and 65000 leads to none
    // either as a type 2 or as a type 1 value.
    for (const p_treaHouse_card& bad : {card(6, 1, 9, 0, 1), card(6, 1, 2, 1, 65000), card(6, 1, 1, 1, 65000)})
    {
        EXPECT_FALSE(b->setCard(&bad)) << int(bad.getType());
        EXPECT_EQ(2, b->getCard().getPosition());
        EXPECT_STREQ("5000", b->getNum()->getString());
        EXPECT_TRUE(shows(b, "images/item/icon_21100.png"));
        EXPECT_FALSE(b->getSpecialBox()->isVisible());
    }
}

TEST_F(TreasureWidgetsTest, TheFlyingCopyOfAFragmentCarriesItsMark)
{
    CPropBox* b = box();
    ASSERT_NE(nullptr, b);
    const struct
    {
        p_treaHouse_card card;
        unsigned int children;
    } cases[] = {{card(5, 1, 2, 2, 21001), 1}, {card(5, 1, 2, 2, 19002), 0}, {card(5, 1, 4, 0, 10), 0}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(b->setCard(&c.card));
        CCSprite* copy = nullptr;
        ASSERT_TRUE(b->copyPropSprite(&copy));
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(b->getPropSprite()->getTexture(), copy->getTexture());
        EXPECT_EQ(c.children, copy->getChildrenCount()) << c.card.getValue();
    }
}

// The popup offers opening when index < progress and the number index + 1 is not in the opened
// list. Index 2 with progress 3 passes, with progress 2 it is out of reach, and with 3 in the list
// it is already collected. Index 0 with 2 in the list still passes, which would fail if index and
// number were mixed up.
TEST_F(TreasureWidgetsTest, TheBoxPopupOffersOpeningOnlyAReachedBoxNotOpenedYet)
{
    const struct
    {
        unsigned short index;
        unsigned char progress;
        std::vector<unsigned char> opened;
        bool get;
    } cases[] = {
        {2, 3, {}, true},
        {2, 2, {}, false},
        {2, 3, {3}, false},
        {0, 1, {2}, true},
        {4, 5, {}, true},
    };
    for (const auto& c : cases)
    {
        prime(0, c.progress, c.opened, silverBoard());
        ZR_LayerKingBoxInfo* popup = ZR_LayerKingBoxInfo::create(c.index);
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(c.get, popup->getGetBtn()->isVisible()) << c.index << " " << int(c.progress);
        // Exactly one of the two buttons shows, so a box that cannot be opened still leaves a
        // button to dismiss the popup.
        EXPECT_EQ(!c.get, popup->getOkBtn()->isVisible()) << c.index << " " << int(c.progress);
    }
}

// Generals come before items, and the list is cut at six. The first box has one general and seven
// items, so the general and the first five items show and the last two are dropped without an
// error.
TEST_F(TreasureWidgetsTest, TheBoxPopupShowsUpToSixRewards)
{
    Bundle many;
    many.items = {{19002, 5}, {19003, 2}, {21001, 10}, {13001, 1}, {11001, 1}, {12001, 1}, {12002, 1}};
    many.gers = {10004};
    Bundle two;
    two.items = {{19002, 5}};
    two.gers = {10003};
    hallTest::deliverAll(13021, BaseBoxes({{1, 100, many}, {2, 300, two}, {3, 600, Bundle()}}));
    const struct
    {
        unsigned short index;
        int shown;
        std::vector<std::string> names;
    } cases[] = {
        {0, 6, {"诸葛青", "经验丹", "体力丹", "破军刀碎片", "追风马", "青锋剑"}},
        {1, 2, {"张翼德", "经验丹"}},
    };
    for (const auto& c : cases)
    {
        ZR_LayerKingBoxInfo* popup = ZR_LayerKingBoxInfo::create(c.index);
        ASSERT_NE(nullptr, popup);
        for (int u = 0; u < 6; ++u)
        {
            // Places past the last reward must hide all four of their parts; for the second box
            // these are places 2 to 5.
            const bool shown = u < c.shown;
            EXPECT_EQ(shown, popup->getName(u)->isVisible()) << c.index << " " << u;
            EXPECT_EQ(shown, popup->getNum(u)->isVisible()) << c.index << " " << u;
            EXPECT_EQ(shown, popup->getFace(u)->isVisible()) << c.index << " " << u;
            EXPECT_EQ(shown, popup->getQuality(u)->isVisible()) << c.index << " " << u;
            if (shown)
                EXPECT_EQ(c.names[u], popup->getName(u)->getString()) << c.index << " " << u;
        }
        // Place 0 holds the general, so the item with count 5 is at place 1.
        if (c.index == 1)
            EXPECT_STREQ("数量:5", popup->getNum(1)->getString());
    }
}

}  // namespace test_treasure_widgets
