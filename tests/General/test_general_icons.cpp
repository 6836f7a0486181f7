// The general icon and card from their shipped layouts, on the game's phone stage
// (content scale 2: the 96-pixel icon frame is 48 points, the card 100 x 140).

#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "ZR_DescriptionCommonTable.h"
#include "cocos2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

USING_NS_CC;

namespace {

void collect(CCNode* node, std::vector<CCNode*>& out)
{
    out.push_back(node);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect(static_cast<CCNode*>(children->objectAtIndex(i)), out);
}

template <typename T>
std::vector<T*> all(CCNode* root)
{
    std::vector<CCNode*> nodes;
    collect(root, nodes);
    std::vector<T*> out;
    for (CCNode* n : nodes)
        if (T* hit = dynamic_cast<T*>(n))
            out.push_back(hit);
    return out;
}

// The sprite showing a cached frame, or null.
CCSprite* showing(CCNode* root, const char* frameName)
{
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    for (CCSprite* sprite : all<CCSprite>(root))
        if (frame && sprite->isFrameDisplayed(frame))
            return sprite;
    return nullptr;
}

// The text of the label hung by that corner (anchor), or "<none>".
std::string labelAnchored(CCNode* root, float ax, float ay)
{
    for (CCLabelTTF* label : all<CCLabelTTF>(root))
        if (label->getAnchorPoint().x == ax && label->getAnchorPoint().y == ay)
            return label->getString();
    return "<none>";
}

std::string levelText(CCNode* icon) { return labelAnchored(icon, 0, 0); }  // bottom-left corner
std::string rankText(CCNode* icon) { return labelAnchored(icon, 1, 1); }   // top-right corner

// The node's rectangle in the coordinates of `root`.
CCRect boxIn(CCNode* node, CCNode* root)
{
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

class GeneralIconTest : public ::testing::Test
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
        ZR_GerManager::destroyInstance();
        stage.reset();
    }
    std::unique_ptr<zr_test::ScopedStage> stage;
};

bool sameColor(ccColor3B a, ccColor3B b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(GeneralIconTest, IconMarksFollowTheQuality)
{
    // 10001 has five stars; quality rows 5, 6 and 7 of the shipped table
    const ccColor3B row5 = ccc3(255, 160, 40), row6 = ccc3(255, 70, 60), row7 = ccc3(255, 220, 60);
    struct Case
    {
        short quality;
        const char* rank;
        const char* frame;
        const char* badge;  // nullptr: hidden
        ccColor3B color;
    };
    const Case cases[] = {
        {0, "   ", "pic_bkg_item_quality_1.png", nullptr, row5},
        {1, "+1", "pic_bkg_item_quality_2.png", nullptr, row5},
        {2, "+2", "pic_bkg_item_quality_2.png", "pic_icon_elite_3.png", row5},
        {5, "+5", "pic_bkg_item_quality_2.png", "pic_icon_elite_2.png", row5},
        {10, "   ", "pic_bkg_item_quality_1.png", "pic_icon_elite_1.png", row6},
        {25, "+5", "pic_bkg_item_quality_2.png", "pic_icon_elite_1.png", row7},
    };
    for (const Case& c : cases)
    {
        ZR_NodeGer* icon = ZR_NodeGer::create(10001, 0, c.quality);
        ASSERT_NE(nullptr, icon);
        EXPECT_EQ(" ", levelText(icon)) << c.quality;  // level 0 of the type form
        EXPECT_EQ(c.rank, rankText(icon)) << c.quality;
        CCSprite* frame = showing(icon, c.frame);
        ASSERT_NE(nullptr, frame) << c.quality;
        EXPECT_TRUE(sameColor(c.color, frame->getColor())) << c.quality;
        // a hidden badge keeps the layout's picture
        CCSprite* badge = showing(icon, c.badge ? c.badge : "pic_icon_elite_3.png");
        ASSERT_NE(nullptr, badge) << c.quality;
        EXPECT_EQ(c.badge != nullptr, badge->isVisible()) << c.quality;
        EXPECT_FLOAT_EQ(48, icon->getSize().width);
        // the level and the rank stand on the frame
        for (CCLabelTTF* label : all<CCLabelTTF>(icon))
            EXPECT_TRUE(inside(boxIn(label, icon), boxIn(frame, icon))) << c.quality << " " << label->getString();
    }
}

TEST_F(GeneralIconTest, IconShowsTheLevelAndTheFace)
{
    ZR_NodeGer* icon = ZR_NodeGer::create(10002, 30, 0);
    EXPECT_EQ("30", levelText(icon));
    CCTexture2D* face = CCTextureCache::sharedTextureCache()->addImage("images/general/face_10002.png");
    ASSERT_NE(nullptr, face);
    bool faceShown = false;
    for (CCSprite* sprite : all<CCSprite>(icon))
        faceShown = faceShown || sprite->getTexture() == face;
    EXPECT_TRUE(faceShown);
}

TEST_F(GeneralIconTest, CardOfATypeHasNoBadgeAndTheStarColour)
{
    ZR_NodeGerCard* card = ZR_NodeGerCard::createWithType(10010);  // three stars
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(10010, card->getGerTypeID());
    CCSprite* badge = showing(card, "pic_card_elite_3.png");
    ASSERT_NE(nullptr, badge);
    EXPECT_FALSE(badge->isVisible());
    CCSprite* frame = showing(card, "pic_card_quality.png");
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(sameColor(ccc3(70, 150, 255), frame->getColor()));
    EXPECT_NE(nullptr, showing(card, "ico_camp_2.png"));  // kingdom 3
    EXPECT_NE(nullptr, showing(ZR_NodeGerCard::createWithType(10005), "ico_camp_0.png"));  // kingdom 1
    EXPECT_FLOAT_EQ(100, card->getContentSize().width);
    EXPECT_FLOAT_EQ(140, card->getContentSize().height);
    // the kingdom emblem sits in the card's top-left corner
    CCRect emblem = boxIn(showing(card, "ico_camp_2.png"), card);
    CCRect whole = boxIn(frame, card);
    EXPECT_TRUE(inside(emblem, whole));
    EXPECT_LT(emblem.getMidX(), whole.getMidX());
    EXPECT_GT(emblem.getMidY(), whole.getMidY());
}

TEST_F(GeneralIconTest, UnknownTypesKeepTheLayout)
{
    ZR_NodeGerCard* card = ZR_NodeGerCard::createWithType(65000);
    ASSERT_NE(nullptr, card);
    CCSprite* badge = showing(card, "pic_card_elite_3.png");
    ASSERT_NE(nullptr, badge);
    EXPECT_TRUE(badge->isVisible());
    CCSprite* frame = showing(card, "pic_card_quality.png");
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(sameColor(ccc3(255, 255, 255), frame->getColor()));
    ZR_NodeGer* icon = ZR_NodeGer::create(65000, 0, 0);
    ASSERT_NE(nullptr, icon);
}

}  // namespace
