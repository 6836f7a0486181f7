// The general icon and card from their shipped layouts, on the game's phone stage
// (content scale 2: the 96-pixel icon frame is 48 points, the card 100 x 140).

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "ZR_DescriptionCommonTable.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test_general_icons {

USING_NS_CC;

namespace {

// Depth-first with the parent ahead of its children, and `node` itself belongs to the result.
// Hidden nodes are collected as well, which lets a test find a badge first and then ask whether it
// is visible.
void collect(CCNode* node, std::vector<CCNode*>& out)
{
    out.push_back(node);
    CCArray* children = node->getChildren();
    // getChildren() is null for a node that never had a child, so the null test sits in the loop
    // condition.
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect(static_cast<CCNode*>(children->objectAtIndex(i)), out);
}

// The pointers are borrowed from the tree and hold only while it lives. They keep the order of
// collect(), so a caller that stops at its first hit gets the first match in depth-first order.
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
    // A name the frame cache does not know gives null, and the `frame` test below then turns every
    // sprite down. The caller gets the same nullptr as for a frame nobody shows. Visibility plays
    // no part in the match.
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    for (CCSprite* sprite : all<CCSprite>(root))
        if (frame && sprite->isFrameDisplayed(frame))
            return sprite;
    return nullptr;
}

// The text of the label hung by that corner (anchor), or "<none>".
std::string labelAnchored(CCNode* root, float ax, float ay)
{
    // Comparing floats with == works because the corners asked for are 0 and 1, which a float
    // holds exactly. The first label with that anchor wins.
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
    // boundingBox() is in the parent's coordinates, so both corners go through the parent to the
    // world and then into `root`. The node must therefore have a parent, and two corners describe
    // the box only while nothing on the way is rotated.
    CCRect box = node->boundingBox();
    CCPoint lo = root->convertToNodeSpace(node->getParent()->convertToWorldSpace(box.origin));
    CCPoint hi = root->convertToNodeSpace(node->getParent()->convertToWorldSpace(ccp(box.getMaxX(), box.getMaxY())));
    return CCRect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// Half a point of slack on each side absorbs rounding in the coordinate conversions: an edge at
// -0.4 against an outer edge at 0 still counts as inside.
bool inside(const CCRect& inner, const CCRect& outer)
{
    return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
           inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
}

// Each test runs on its own stage with the shipped resources and the description config loaded.
// The generals added by own() live in the ZR_GerManager singleton, so TearDown destroys it;
// otherwise the next test would find them in its roster.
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
        // Three spaces, not an empty string, are what the rank label holds when there is no "+n"
        // to show.
        const char* rank;
        const char* frame;
        const char* badge;  // nullptr: hidden
        ccColor3B color;
    };
    // The units of a quality give the rank text and, when not 0, the second background; the tens
    // lift the colour row above the five stars. So 25 shows +5 on row 5 + 2 = 7, and 10 shows a
    // blank rank on row 6. The badge goes by the whole number: none at 0 and 1, elite_3 at 2,
    // elite_2 at 5, elite_1 at 10 and 25.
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
        // Fatal, because the colour and box checks below use the sprite.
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
    // The type form takes type, level and quality in that order.
    ZR_NodeGer* icon = ZR_NodeGer::create(10002, 30, 0);
    EXPECT_EQ("30", levelText(icon));
    // The texture cache returns one object per path, so comparing pointers tells whether a sprite
    // shows this very file.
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
    // A card made from a type hides the badge but leaves the layout's picture in it, so the hidden
    // sprite can still be found by that frame.
    CCSprite* badge = showing(card, "pic_card_elite_3.png");
    ASSERT_NE(nullptr, badge);
    EXPECT_FALSE(badge->isVisible());
    CCSprite* frame = showing(card, "pic_card_quality.png");
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(sameColor(ccc3(70, 150, 255), frame->getColor()));
    // The emblem number is the kingdom less one: kingdom 3 shows ico_camp_2, kingdom 1 shows
    // ico_camp_0.
    EXPECT_NE(nullptr, showing(card, "ico_camp_2.png"));  // kingdom 3
    EXPECT_NE(nullptr, showing(ZR_NodeGerCard::createWithType(10005), "ico_camp_0.png"));  // kingdom 1
    EXPECT_FLOAT_EQ(100, card->getContentSize().width);
    EXPECT_FLOAT_EQ(140, card->getContentSize().height);
    // the kingdom emblem sits in the card's top-left corner
    CCRect emblem = boxIn(showing(card, "ico_camp_2.png"), card);
    CCRect whole = boxIn(frame, card);
    EXPECT_TRUE(inside(emblem, whole));
    // y grows upwards, so top left means a smaller middle x and a larger middle y than the
    // frame's.
    EXPECT_LT(emblem.getMidX(), whole.getMidX());
    EXPECT_GT(emblem.getMidY(), whole.getMidY());
}

// A type without a table row still yields a node, with everything as the layout set it: the badge
// visible and the frame white, which means no tint. A visible badge is the telling sign, since
// filling a card from a known type hides it.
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

// The roster array retains the general and the creation reference is released here, so the
// returned pointer is borrowed: it holds while the manager keeps the general.
GerData* own(unsigned long long id, unsigned short type, unsigned short quality, unsigned short level)
{
    GerData* ger = new GerData();
    ger->setGerID(id);
    ger->setGerTypeID(type);
    ger->setGerQuallity(quality);
    ger->setGerLevel(level);
    ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
    ger->release();
    return ger;
}

TEST_F(GeneralIconTest, OwnedIconShowsLevelZeroAndRefillsInPlace)
{
    own(77, 10001, 12, 0);
    // A single ULL argument selects the form that looks an owned general up by its id. Quality 12
    // gives +2 and the elite_1 badge.
    ZR_NodeGer* icon = ZR_NodeGer::create(77ULL);
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ("0", levelText(icon)) << "the owned form always shows the number";
    EXPECT_EQ("+2", rankText(icon));
    ASSERT_NE(nullptr, showing(icon, "pic_icon_elite_1.png"));
    EXPECT_TRUE(showing(icon, "pic_icon_elite_1.png")->isVisible());
    // Same argument order as create(): type, level, quality. Going from quality 12 to 0 must undo
    // the rank, the background and the badge left by the first fill.
    icon->onRestData(10001, 3, 0);
    EXPECT_EQ("3", levelText(icon));
    EXPECT_EQ("   ", rankText(icon));
    EXPECT_NE(nullptr, showing(icon, "pic_bkg_item_quality_1.png"));
    // The hidden badge keeps the picture of the last fill that showed one, here elite_1 from
    // quality 12, so it is not looked up by the layout's elite_3.
    CCSprite* badge = showing(icon, "pic_icon_elite_1.png");
    ASSERT_NE(nullptr, badge);
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(GeneralIconTest, CardOfAnOwnedGeneralFollowsItsQuality)
{
    // 10001: five stars; rows 5, 6 and 7 of the shipped colour table
    struct Case
    {
        unsigned short quality;
        const char* badge;  // nullptr: hidden
        ccColor3B color;
    } cases[] = {
        {1, nullptr, ccc3(255, 160, 40)},
        {2, "pic_card_elite_3.png", ccc3(255, 160, 40)},
        {9, "pic_card_elite_2.png", ccc3(255, 160, 40)},
        {10, "pic_card_elite_1.png", ccc3(255, 70, 60)},
        {20, "pic_card_elite_1.png", ccc3(255, 220, 60)},
    };
    // Counting up before each use gives the generals ids 101 to 105, so each card finds its own
    // general although all five share one type.
    unsigned long long id = 100;
    for (const Case& c : cases)
    {
        own(++id, 10001, c.quality, 5);
        // The cast to long long picks the owned form; the (short) cast further down picks the form
        // that takes a type and a quality.
        ZR_NodeGerCard* card = ZR_NodeGerCard::create((long long)id);
        ASSERT_NE(nullptr, card);
        EXPECT_EQ(10001, card->getGerTypeID());
        CCSprite* badge = showing(card, c.badge ? c.badge : "pic_card_elite_3.png");
        ASSERT_NE(nullptr, badge) << c.quality;
        EXPECT_EQ(c.badge != nullptr, badge->isVisible()) << c.quality;
        EXPECT_TRUE(sameColor(c.color, showing(card, "pic_card_quality.png")->getColor())) << c.quality;
        EXPECT_NE(nullptr, showing(card, "ico_camp_1.png")) << "kingdom 2";
    }
    // a type at a quality; an unknown owned general keeps the layout
    ZR_NodeGerCard* typed = ZR_NodeGerCard::create((short)10011, 15);  // kingdom 4
    EXPECT_TRUE(showing(typed, "pic_card_elite_1.png")->isVisible());
    EXPECT_NE(nullptr, showing(typed, "ico_camp_3.png"));
    // Id 999 was never added, so nothing is filled in and the layout's visible badge remains.
    ZR_NodeGerCard* unknown = ZR_NodeGerCard::create(999LL);
    ASSERT_NE(nullptr, unknown);
    EXPECT_TRUE(showing(unknown, "pic_card_elite_3.png")->isVisible());
    EXPECT_FLOAT_EQ(100, unknown->getContentSize().width);
}

TEST_F(GeneralIconTest, NamedCardShowsTheStarCountAndTheName)
{
    struct Case
    {
        unsigned short type;
        int quality;
        int stars;
    } cases[] = {{10001, 0, 5}, {10014, 0, 1}, {10010, 11, 3}};
    for (const Case& c : cases)
    {
        // Built by hand because this form has its own init method; autorelease() then gives it the
        // lifetime of a created node.
        ZR_NodeGerCard* card = new ZR_NodeGerCard();
        ASSERT_TRUE(card->initWithFirstType(c.type, c.quality));
        card->autorelease();
        CCTexture2D* star = CCTextureCache::sharedTextureCache()->addImage("images/general/star.png");
        // The card holds five star sprites whatever the type and hides the surplus, so both totals
        // are counted. Quality does not add stars here: 10010 at quality 11 still shows three.
        int shownStars = 0, allStars = 0;
        for (CCSprite* s : all<CCSprite>(card))
            if (s->getTexture() == star)
            {
                ++allStars;
                shownStars += s->isVisible() ? 1 : 0;
            }
        EXPECT_EQ(5, allStars);
        EXPECT_EQ(c.stars, shownStars) << c.type;
        // The name depends on the quality as well as the type, so the expected text is asked of
        // the manager with both.
        std::string name = ZR_GerManager::getInstance()->getGerRealName(c.type, (unsigned short)c.quality);
        CCLabelTTF* label = nullptr;
        for (CCLabelTTF* l : all<CCLabelTTF>(card))
            if (l->getString() == name)
                label = l;
        ASSERT_NE(nullptr, label) << c.type;
        EXPECT_TRUE(sameColor(showing(card, "pic_card_quality.png")->getColor(), label->getColor())) << c.type;
        // The name adds its own height to the 140 points of the plain card.
        EXPECT_FLOAT_EQ(140 + label->getContentSize().height, card->getContentSize().height);
        // From quality 10 this form shows the icon's badge picture, not the card's. At quality 0
        // the hidden badge is found by the layout's picture.
        EXPECT_EQ(c.quality >= 2, showing(card, c.quality >= 10 ? "pic_icon_elite_1.png" : "pic_card_elite_3.png")->isVisible());
    }
}

}  // namespace

}  // namespace test_general_icons
