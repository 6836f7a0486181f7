// The item icon and card from their shipped layouts, on the game's phone stage
// (content scale 2: the 96-pixel icon frame is 48 points, the card 100 x 140).

#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Item/ZR_NodeItem.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "ZR_DescriptionCommonTable.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test_item_icons {

// Builds item icons and item cards from their layout files and checks what the resulting node
// trees show. The helpers flatten a tree, pick out sprites by frame name or text labels, and bring
// boxes into one coordinate space so that positions can be compared. The fixture sets up the
// stage, the resources and the description table, in that order, before a node is created. One
// test runs a table of template ids through the icon; the other takes a single card from no item
// to an unknown id, a known id and finally an item uid.
USING_NS_CC;

namespace {

// Goes depth first and puts a node before its children, so `out` follows the tree order. A node
// that has had no child returns a null array, which the loop condition catches.
void collect(CCNode* node, std::vector<CCNode*>& out)
{
    out.push_back(node);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect(static_cast<CCNode*>(children->objectAtIndex(i)), out);
}

// Returns the first match in tree order, hidden or not, so callers test isVisible() themselves.
// Null means either that the frame name is not in the cache or that no sprite displays it.
CCSprite* showing(CCNode* root, const char* frameName)
{
    std::vector<CCNode*> nodes;
    collect(root, nodes);
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    for (CCNode* node : nodes)
        if (CCSprite* sprite = dynamic_cast<CCSprite*>(node))
            if (frame && sprite->isFrameDisplayed(frame))
                return sprite;
    return nullptr;
}

std::vector<CCLabelTTF*> labels(CCNode* root)
{
    std::vector<CCNode*> nodes;
    collect(root, nodes);
    std::vector<CCLabelTTF*> out;
    for (CCNode* node : nodes)
        if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
            out.push_back(label);
    return out;
}

// The node's rectangle in the coordinates of `root`.
CCRect boxIn(CCNode* node, CCNode* root)
{
    // boundingBox() is given in the parent's space, so both corners travel through the parent to
    // world space and then into `root`. The node must have a parent, so `root` itself cannot be
    // passed unless it has one.
    CCRect box = node->boundingBox();
    CCPoint lo = root->convertToNodeSpace(node->getParent()->convertToWorldSpace(box.origin));
    CCPoint hi = root->convertToNodeSpace(node->getParent()->convertToWorldSpace(ccp(box.getMaxX(), box.getMaxY())));
    return CCRect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool inside(const CCRect& inner, const CCRect& outer)
{
    return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
           inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
}

class ItemIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        zrtest::UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
    }
    void TearDown() override
    {
        // The item manager goes while the stage still stands; the stage is closed last.
        ItemManager::destroyInstance();
        stage.reset();
    }
    std::unique_ptr<zr_test::ScopedStage> stage;
};

TEST_F(ItemIconTest, TemplateIconShowsFrameColourAndFragmentMark)
{
    struct Case
    {
        unsigned short id;
        bool piece;
        bool tinted;  // the frame takes the colour of the star's row
        ccColor3B color;
    };
    // The last row is an id the item table does not know: no mark and an untinted white frame. For
    // that row the label check at the end of the loop accepts visible labels as well.
    const Case cases[] = {
        {20001, true, true, ccc3(190, 90, 255)},  // general fragment, 4 stars
        {21001, true, true, ccc3(190, 90, 255)},  // equipment fragment, 4 stars
        {11001, false, true, ccc3(70, 150, 255)}, // weapon, 3 stars
        {65000, false, false, ccc3(255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        ZR_NodeItem* icon = ZR_NodeItem::create(c.id);
        ASSERT_NE(nullptr, icon) << c.id;
        EXPECT_EQ(c.id, icon->getItemType());
        // The mark sprite is expected in every icon, fragment or not; only its visibility tells
        // them apart.
        CCSprite* piece = showing(icon, "pic_icon_piece.png");
        ASSERT_NE(nullptr, piece) << c.id;
        EXPECT_EQ(c.piece, piece->isVisible()) << c.id;
        CCSprite* frame = showing(icon, "pic_bkg_item_quality.png");
        ASSERT_NE(nullptr, frame) << c.id;
        EXPECT_FLOAT_EQ(48, frame->getContentSize().width) << c.id;
        // the fragment mark on the frame's top-left corner
        CCRect mark = boxIn(piece, icon), whole = boxIn(frame, icon);
        EXPECT_TRUE(inside(mark, whole)) << c.id;
        EXPECT_LT(mark.getMidX(), whole.getMidX()) << c.id;
        // The y axis points up in cocos2d, so a greater middle y means nearer to the top.
        EXPECT_GT(mark.getMidY(), whole.getMidY()) << c.id;
        ccColor3B color = icon->getNodeColor();
        EXPECT_EQ(c.color.r, color.r) << c.id;
        EXPECT_EQ(c.color.g, color.g) << c.id;
        EXPECT_EQ(c.color.b, color.b) << c.id;
        // the template form shows no level, rank or count, and its name label is hidden
        for (CCLabelTTF* label : labels(icon))
            EXPECT_TRUE(!label->isVisible() || !c.tinted) << c.id << " " << label->getString();
        // The icon node has no width of its own, so its extent has to be read from the frame
        // sprite.
        EXPECT_FLOAT_EQ(0, icon->getContentSize().width);
    }
}

TEST_F(ItemIconTest, CardOfATemplate)
{
    ZR_ItemCard* card = ZR_ItemCard::create(0);
    ASSERT_NE(nullptr, card);
    // `frame` and `hint` are looked up once and used again after setItemID, so the test relies on
    // the card changing its nodes in place instead of rebuilding them.
    CCSprite* frame = showing(card, "pic_card_quality.png");
    ASSERT_NE(nullptr, frame);
    EXPECT_FLOAT_EQ(100, frame->getContentSize().width);
    EXPECT_FLOAT_EQ(140, frame->getContentSize().height);
    // nothing drawn beyond the layout yet: the hint stays as the layout has it
    std::vector<CCLabelTTF*> hint = labels(card);
    ASSERT_EQ(1u, hint.size());
    EXPECT_TRUE(hint[0]->getParent()->isVisible());
    EXPECT_TRUE(inside(boxIn(hint[0], card), boxIn(frame, card))) << "the hint stands on the card";

    card->setItemID(65000);  // unknown: unchanged
    EXPECT_TRUE(hint[0]->getParent()->isVisible());

    card->setItemID(kItemGold);  // 4 stars
    EXPECT_EQ(kItemGold, card->getItemID());
    EXPECT_EQ(0u, card->getItemUID());
    // The hint disappears through its parent node, so the label's own visible flag would not show
    // the change.
    EXPECT_FALSE(hint[0]->getParent()->isVisible());
    EXPECT_EQ(190, frame->getColor().r);
    EXPECT_EQ(90, frame->getColor().g);
    EXPECT_EQ(255, frame->getColor().b);
    // addImage hands back the cached texture for a path already loaded, so comparing pointers is
    // enough to find the sprite that draws this picture.
    CCTexture2D* art = CCTextureCache::sharedTextureCache()->addImage("images/item/card_21101.png");
    bool artShown = false;
    std::vector<CCNode*> nodes;
    collect(card, nodes);
    for (CCNode* node : nodes)
        if (CCSprite* sprite = dynamic_cast<CCSprite*>(node))
            artShown = artShown || sprite->getTexture() == art;
    EXPECT_TRUE(artShown);

    // Template id and uid exclude each other: setting the uid resets the template id to 0, just as
    // setting the template id above left the uid at 0.
    card->setItemUID(7);
    EXPECT_EQ(0, card->getItemID());
    EXPECT_EQ(7u, card->getItemUID());
}

}  // namespace

}  // namespace test_item_icons
