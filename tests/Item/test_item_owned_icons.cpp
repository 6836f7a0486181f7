// The item icon of an owned item (by unique id or by record), its picture
// form, and the card of an owned item.

#include "ItemWidgetsTestSupport.h"

#include "Game/Item/ZR_ItemCard.h"
#include "DescriptionCommonUnit.h"
#include "Game/Item/ZR_NodeItem.h"

namespace test_item_owned_icons {

// Builds item icons from a unique id, an item record, a template id or a picture path, and cards
// from a unique id, then checks what their node trees display. The helpers find a sprite by its
// frame and read the expected tint from quality.xml, so the checks need no access to the widgets'
// own members. Items must be owned before a widget is created from them, because the widget is
// filled from the owned item at that point.
USING_NS_CC;
using namespace widgettest;

namespace {

// Returns the first sprite using the named frame, hidden ones included, so callers test visibility
// separately with shown(). Null means that the frame is not cached or that no sprite uses it.
CCSprite* showingFrame(CCNode* root, const char* frameName)
{
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    for (CCSprite* sprite : nodesOf<CCSprite>(root))
        if (frame && sprite->isFrameDisplayed(frame))
            return sprite;
    return nullptr;
}

// A missing row gives white, the same colour an empty slot is expected to have.
ccColor3B qualityColour(unsigned short row)
{
    DescriptionCommonUnit* unit = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", row);
    if (!unit)
        return ccc3(255, 255, 255);
    return ccc3(unit->queryValue("r")->toInt(), unit->queryValue("g")->toInt(), unit->queryValue("b")->toInt());
}

// ccColor3B is a plain struct without an equality operator, so the channels are compared one by
// one.
bool same(const ccColor3B& a, const ccColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class OwnedIconTest : public WidgetTest
{
};

}  // namespace

// The tens of the rank raise the quality row and the units become the "+n" text. The sword starts
// at row 4, so rank 12 gives row 4 + 1 = 5 and "+2". The seal starts at row 5, so rank 10 gives
// row 6 and no rank text.
TEST_F(OwnedIconTest, OwnedIconShowsLevelRankCountFrameAndColour)
{
    struct Case
    {
        unsigned short type;
        unsigned char level, rank;
        unsigned short number;
        const char* levelText;  // null: hidden
        const char* rankText;
        const char* countText;
        const char* frame;
        // Row of quality.xml whose colour the icon must report; the frame picture is listed
        // separately because row 5 occurs with two different frames.
        unsigned short qualityRow;
        bool piece;
    } cases[] = {
        {kSword, 1, 0, 1, "1", nullptr, nullptr, "pic_bkg_item_quality_1.png", 4, false},
        {kSword, 9, 12, 1, "9", "+2", nullptr, "pic_bkg_item_quality_2.png", 5, false},
        {kSword, 0, 0, 1, nullptr, nullptr, nullptr, "pic_bkg_item_quality_1.png", 4, false},
        {kSeal, 1, 10, 1, nullptr, nullptr, nullptr, "pic_bkg_item_quality_3.png", 6, false},
        {kSeal, 2, 3, 1, "2", "+3", nullptr, "pic_bkg_item_quality_3.png", 5, false},
        {kShard, 1, 0, 0, nullptr, nullptr, nullptr, "pic_bkg_item_quality.png", 3, true},
        {kShard, 1, 0, 12, nullptr, nullptr, "12", "pic_bkg_item_quality.png", 3, true},
        {kChest, 1, 0, 7, nullptr, nullptr, "7", "pic_bkg_item_quality.png", 3, false},
    };
    unsigned long long uid = 100;
    for (const Case& c : cases)
    {
        // The id is raised before use, so the cases own items 101 to 108 and none replaces
        // another.
        ItemData* item = own(++uid, c.type, c.level, c.rank, c.number);
        for (int form = 0; form < 2; ++form)
        {
            ZR_NodeItem* icon = form == 0 ? ZR_NodeItem::create(uid) : ZR_NodeItem::create(item);
            ASSERT_NE(nullptr, icon);
            // Only the icon made from a unique id reports that id; one made from the record
            // reports 0.
            EXPECT_EQ(form == 0 ? uid : 0ULL, icon->getItemId());
            EXPECT_EQ(0, icon->getItemType());
            std::vector<std::string> texts = shownTexts(icon);
            auto has = [&](const char* t) { return t && std::find(texts.begin(), texts.end(), t) != texts.end(); };
            // The exact number of visible texts catches a label that should be hidden, which the
            // checks below let pass when the expected text is null.
            size_t expected = (c.levelText ? 1 : 0) + (c.rankText ? 1 : 0) + (c.countText ? 1 : 0);
            EXPECT_EQ(expected, texts.size()) << uid << " form " << form;
            EXPECT_TRUE(!c.levelText || has(c.levelText)) << uid;
            EXPECT_TRUE(!c.rankText || has(c.rankText)) << uid;
            EXPECT_TRUE(!c.countText || has(c.countText)) << uid;
            CCSprite* frame = showingFrame(icon, c.frame);
            ASSERT_NE(nullptr, frame) << uid << " " << c.frame;
            EXPECT_TRUE(same(qualityColour(c.qualityRow), icon->getNodeColor())) << uid;
            CCSprite* piece = showingFrame(icon, "pic_icon_piece.png");
            // The piece mark must be in the tree for every item; only its visibility tells a shard
            // from the rest.
            ASSERT_NE(nullptr, piece);
            EXPECT_EQ(c.piece, shown(piece)) << uid;
        }
    }
}

TEST_F(OwnedIconTest, EmptySlotAndSizes)
{
    // id 0 draws an empty slot: picture, texts and mark hidden, the frame as laid out
    for (unsigned long long uid : {0ULL, 999ULL})
    {
        ZR_NodeItem* icon = ZR_NodeItem::create(uid);
        ASSERT_NE(nullptr, icon);
        EXPECT_TRUE(shownTexts(icon).empty());
        EXPECT_FALSE(shown(showingFrame(icon, "pic_icon_piece.png")));
        CCSprite* frame = showingFrame(icon, "pic_bkg_item_quality.png");
        ASSERT_NE(nullptr, frame);
        EXPECT_TRUE(shown(frame));
        EXPECT_TRUE(same(ccc3(255, 255, 255), icon->getNodeColor()));
        // the unique-id form takes the screen's size, the others none
        EXPECT_FLOAT_EQ(320, icon->getContentSize().width);
    }
    own(1, kSword);
    EXPECT_FLOAT_EQ(0, ZR_NodeItem::create(manager->getItemDataByUID(1))->getContentSize().width);
    // The cast makes the argument an exact match for the unsigned short overload instead of the
    // unique-id one.
    EXPECT_FLOAT_EQ(0, ZR_NodeItem::create((unsigned short)kSword)->getContentSize().width);
    EXPECT_FLOAT_EQ(0, ZR_NodeItem::create("images/item/icon_11001.png", 5)->getContentSize().width);
    // a null record gives the empty icon too
    ZR_NodeItem* none = ZR_NodeItem::create((ItemData*)nullptr);
    ASSERT_NE(nullptr, none);
    EXPECT_TRUE(shownTexts(none).empty());
}

TEST_F(OwnedIconTest, PictureFormFramesAnyImageInAQuality)
{
    ZR_NodeItem* icon = ZR_NodeItem::create("images/item/icon_11001.png", 6);
    ASSERT_NE(nullptr, icon);
    EXPECT_TRUE(shownTexts(icon).empty());
    EXPECT_FALSE(shown(showingFrame(icon, "pic_icon_piece.png")));
    // Quality 6 changes only the colour here: the frame stays the plain one without a number.
    EXPECT_NE(nullptr, showingFrame(icon, "pic_bkg_item_quality.png"));
    EXPECT_TRUE(same(qualityColour(6), icon->getNodeColor()));
    // The texture cache returns the same object for the same path, so comparing pointers
    // identifies the picture.
    CCTexture2D* picture = CCTextureCache::sharedTextureCache()->addImage("images/item/icon_11001.png");
    bool found = false;
    for (CCSprite* sprite : nodesOf<CCSprite>(icon))
        found = found || (sprite->getTexture() == picture && shown(sprite));
    EXPECT_TRUE(found);
    // setNum writes the count even where it stays hidden
    icon->setNum(42);
    EXPECT_TRUE(shownTexts(icon).empty());
}

// The division drops the remainder: 23 / 10 adds 2 to the 4 stars, while 9 / 10 adds 0.
TEST_F(OwnedIconTest, CardOfAnOwnedItemUsesStarPlusRankTens)
{
    own(1, kSword, 1, 23);  // 4 stars, rank 23: row 6
    own(2, kSword, 1, 9);   // rank 9: the star alone
    ZR_ItemCard* card = ZR_ItemCard::create(1);
    ASSERT_NE(nullptr, card);
    // Collected while the card shows item 1; the kind and art checks below use this list before
    // the card is switched to a template.
    std::vector<CCSprite*> sprites = nodesOf<CCSprite>(card);
    CCSpriteFrame* quality = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("pic_card_quality.png");
    auto frameColour = [&](ZR_ItemCard* c) {
        for (CCSprite* sprite : nodesOf<CCSprite>(c))
            if (sprite->isFrameDisplayed(quality))
                return sprite->getColor();
        // Black marks a card without the quality frame, distinct from the white that qualityColour
        // returns for a missing row.
        return ccc3(0, 0, 0);
    };
    EXPECT_TRUE(same(qualityColour(6), frameColour(card)));
    EXPECT_TRUE(same(qualityColour(4), frameColour(ZR_ItemCard::create(2))));
    // the kind icon is the item type's frame
    CCSpriteFrame* kind = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("type_1.png");
    // isFrameDisplayed reads the frame it is given, so a missing one has to stop the test here.
    ASSERT_NE(nullptr, kind);
    bool kindShown = false;
    for (CCSprite* sprite : sprites)
        kindShown = kindShown || sprite->isFrameDisplayed(kind);
    EXPECT_TRUE(kindShown);
    // the card art of the template
    CCTexture2D* art = CCTextureCache::sharedTextureCache()->addImage("images/item/card_11001.png");
    bool artShown = false;
    for (CCSprite* sprite : sprites)
        artShown = artShown || sprite->getTexture() == art;
    EXPECT_TRUE(artShown);

    // a template card uses the star alone; an item that went away redraws nothing
    card->setItemID(kSword);
    EXPECT_TRUE(same(qualityColour(4), frameColour(card)));
    // The item has to be gone before setItemUID, so that the lookup fails and the template's row 4
    // colour stays.
    drop(1);
    card->setItemUID(1);
    EXPECT_TRUE(same(qualityColour(4), frameColour(card)));
    // The item id is cleared even though the old colour is still on the card.
    EXPECT_EQ(0, card->getItemID());
}

}  // namespace test_item_owned_icons
