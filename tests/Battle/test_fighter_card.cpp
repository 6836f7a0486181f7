// The fighter card and the damage number on their shipped layouts: names with
// quality marks, elite frames, bars, hit-point and anger changes, and the
// digits and colours of a number.

#include "BattleTestSupport.h"
#include "support/CCPointExtension.h"
#include "../Window/PortraitTestSupport.h"
#include "support/CCPointExtension.h"

#include "Game/Battle/ZR_NodeShow.h"
#include "cocoa/CCArray.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/CCPointExtension.h"

namespace test_fighter_card {

// Builds fighter cards and damage numbers from small records, hangs them under the base scene and
// reads their state back through getters. Cards are checked for name, elite frame, bars and
// details; numbers first by the sprite frames of their children, then by the pixels of a rendered
// picture. The values of one card carry over from step to step in the hit-point test, so the order
// of its calls matters. Numbers remove themselves once their animation has run, which decides when
// a test may look at them and when it needs its own reference.
USING_NS_CC;
using namespace battle_test;

namespace {

// Gives a record with the fields a card shows; the position is fixed at 1.
p_fighter fighter(unsigned long long id, unsigned short type, int hp, unsigned int hpMax, int sp,
                  unsigned char quality)
{
    // Zeroes the fields not set below, the list pointer among them.
    p_fighter f = {};
    f.gerID = id;
    f.gerTypeID = type;
    f.gerPos = 1;
    f.gerHp = hp;
    f.gerHpMax = hpMax;
    f.gerSp = sp;
    f.gerQuality = quality;
    return f;
}

class CardTest : public BattleTest
{
protected:
    // Adds the card to the base scene, which then holds it for the rest of the test. Gives null
    // when creation fails, so callers assert on the result first.
    ZR_NodeShow* card(p_fighter f)
    {
        ZR_NodeShow* c = ZR_NodeShow::createZR_NodeShow(&f, 0, base);
        if (c)
            base->addChild(c);
        return c;
    }
};

TEST_F(CardTest, NamesAndEliteFramesByQuality)
{
    struct Row
    {
        unsigned long long id;
        unsigned char quality;
        const char* name;
        // The expected names split the quality into tens and rest: 25 gives the mark [圣] and "+5",
        // 15 gives [神] and "+5", and 10 gives [神] with no suffix. The elite frame goes by steps:
        // 10 and more show frame 1, 7 shows frame 2, 3 shows frame 3, and 1 shows none.
        int elite;  // 0: hidden
    } rows[] = {
        {1, 25, "[圣] 赵云飞 +5", 1}, {1, 10, "[神] 赵云飞", 1}, {1, 15, "[神] 赵云飞 +5", 1},
        {1, 7, "赵云飞 +7", 2},     {1, 3, "赵云飞 +3", 3},     {1, 1, "赵云飞 +1", 0},
        {10001, 15, "赵云飞", 1},    // the id of a template: the plain name
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ZR_NodeShow* c = card(fighter(row.id, 10001, 100, 100, 0, row.quality));
        ASSERT_NE(nullptr, c);
        EXPECT_STREQ(row.name, c->getNameText());
        CCSprite* elite = c->getEliteNode();
        ASSERT_NE(nullptr, elite);
        EXPECT_EQ(row.elite != 0, elite->isVisible());
        if (row.elite)
        {
            const std::string frame = "pic_card_elite_" + std::to_string(row.elite) + ".png";
            EXPECT_TRUE(elite->isFrameDisplayed(
                CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame.c_str())));
        }
    }
    ZR_NodeShow* unknown = card(fighter(9, 65000, 100, 100, 0, 25));
    ASSERT_NE(nullptr, unknown) << "a general missing from the table still has a card";
    EXPECT_STREQ("", unknown->getNameText());
}

TEST_F(CardTest, HitPointsAndAngerStayInTheirRanges)
{
    // 300 of 1000 hit points is 30 %; anger starts at 90.
    ZR_NodeShow* c = card(fighter(1, 10001, 300, 1000, 90, 0));
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(30.0f, c->getHpPercentage());
    // 300 - 500 would be -200, so the value stops at 0.
    c->changeBoold(-500);
    EXPECT_EQ(0, c->getFighter()->gerHp);
    EXPECT_EQ(0.0f, c->getHpPercentage());
    // From 0, adding 5000 stops at the maximum of 1000.
    c->changeBoold(5000);
    EXPECT_EQ(1000, c->getFighter()->gerHp);
    EXPECT_EQ(100.0f, c->getHpPercentage());
    // 90 + 30 would be 120; anger is capped at 100.
    c->changeSp(30);
    EXPECT_EQ(100, c->getFighter()->gerSp);
    c->changeSp(-120);
    EXPECT_EQ(0, c->getFighter()->gerSp) << "anger below 0 stops at 0";
    // Low hit points do not take the anger away.
    c->changeBoold(-960);
    // The card now has 1000 - 960 = 40 hit points, 4 %, and the 50 anger is still added in full.
    c->changeSp(50);
    EXPECT_EQ(50, c->getFighter()->gerSp);
    EXPECT_EQ(50.0f, c->getSpPercentage());

    // With a maximum of 0 the percentage has nothing to divide by, so it must be 0 both before and
    // after a change.
    ZR_NodeShow* empty = card(fighter(2, 10002, 0, 0, 0, 0));
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0.0f, empty->getHpPercentage()) << "no maximum: 0 %";
    empty->changeBoold(50);
    EXPECT_EQ(0.0f, empty->getHpPercentage());
    EXPECT_EQ(0, ZR_NodeShow::hpPercent(10, 0));

    // A dead card keeps its details hidden.
    c->setDetailShow(true);
    EXPECT_TRUE(c->getDetailNode()->isVisible());
    c->whenDead();
    EXPECT_FALSE(c->getDetailNode()->isVisible());
    // After death the request is remembered, as isDetailShow tells, but the node stays hidden.
    c->setDetailShow(true);
    EXPECT_FALSE(c->getDetailNode()->isVisible());
    EXPECT_TRUE(c->isDetailShow());
}

// Names the frame of each child in child order, sign first. The colour is that of the last child;
// without children it stays as the caller set it.
std::vector<std::string> digitsOf(ZR_NodeDamage* number, ccColor3B& colour)
{
    std::vector<std::string> frames;
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCArray* children = number->getNumberNode()->getChildren();
    // getChildren gives null for a node that never had a child.
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCSprite* sprite = (CCSprite*)children->objectAtIndex(i);
        colour = sprite->getColor();
        // A sprite does not know the name of its frame, so it is compared with each candidate in
        // the cache.
        for (const char* name : {"0.png", "1.png", "2.png", "3.png", "4.png", "5.png", "6.png", "7.png", "8.png",
                                 "9.png", "add.png", "sub.png"})
            if (sprite->isFrameDisplayed(cache->spriteFrameByName(name)))
                frames.push_back(name);
    }
    return frames;
}

TEST_F(CardTest, DamageNumbers)
{
    struct Row
    {
        int value;
        bool crit;
        std::vector<std::string> frames;
        // The sign picks red or green, and a critical hit overrides both with yellow.
        ccColor3B colour;
    } rows[] = {
        {-123, false, {"sub.png", "1.png", "2.png", "3.png"}, ccc3(255, 0, 0)},
        {50, false, {"add.png", "5.png", "0.png"}, ccc3(0, 255, 0)},
        {-7, true, {"sub.png", "7.png"}, ccc3(254, 251, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.value);
        ZR_NodeDamage* number = ZR_NodeDamage::create(row.value, row.crit);
        ASSERT_NE(nullptr, number);
        base->addChild(number);
        // A colour that no row expects, so a number without digits fails the comparison.
        ccColor3B colour = ccc3(1, 2, 3);
        EXPECT_EQ(row.frames, digitsOf(number, colour));
        EXPECT_EQ(row.colour.r, colour.r);
        EXPECT_EQ(row.colour.g, colour.g);
        EXPECT_EQ(row.colour.b, colour.b);
        // Laid out left to right, centred on the number node.
        CCArray* children = number->getNumberNode()->getChildren();
        CCSprite* first = (CCSprite*)children->objectAtIndex(0);
        CCSprite* last = (CCSprite*)children->lastObject();
        EXPECT_LT(first->getPositionX(), last->getPositionX());
        // The left edge of the first digit and the right edge of the last add up to 0 when the row
        // is centred, for example -30 and 30.
        EXPECT_NEAR(0.0f, first->getPositionX() - first->getContentSize().width / 2 + last->getPositionX()
                              + last->getContentSize().width / 2, 0.01f);
        // The number removes itself during the frames below; without this reference getParent
        // would read a freed object.
        number->retain();
        zr_test::runFrames(120, 1.0f / 60);
        EXPECT_EQ(nullptr, number->getParent()) << "it leaves when its animation ends";
        number->release();
    }
}

// Separate runs of inked columns across a picture: one per glyph when the
// glyphs keep a gap between them.
int inkRuns(const zr_image_compare::Picture& picture)
{
    // Counts the steps from an empty column to an inked one: columns 0 1 1 0 1 give 2 runs.
    int runs = 0;
    bool inked = false;
    for (int x = 0; x < picture.width; ++x)
    {
        bool column = false;
        for (int y = 0; y < picture.height && !column; ++y)
        {
            const unsigned char* p = picture.at(x, y);
            // One channel above 60 is enough to count as ink, so coloured digits count while the
            // faint edge of a glyph does not.
            column = p[0] > 60 || p[1] > 60 || p[2] > 60;
        }
        if (column && !inked)
            ++runs;
        inked = column;
    }
    return runs;
}

TEST_F(CardTest, DamageDigitsStandApartOnTheScreen)
{
    struct Row
    {
        int value;
        // Digits plus the sign, which positive values have too: 88 is drawn as "+88", three
        // glyphs.
        int glyphs;
    } rows[] = {{-300, 4}, {-1234567890, 11}, {88, 3}, {-1111, 5}};
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.value);
        ZR_NodeDamage* number = ZR_NodeDamage::create(row.value, false);
        ASSERT_NE(nullptr, number);
        number->setPosition(ccp(win.width / 2, win.height / 2));
        base->addChild(number);
        // Past the pop-in, at the number's resting scale.
        zr_test::runFrames(18, 1.0f / 60);
        // 18 frames are 0.3 seconds, well before the number leaves its parent.
        ASSERT_NE(nullptr, number->getParent());
        const zr_image_compare::Picture picture = zrtest::renderPicture(number, 0, 0, 0);
        ASSERT_FALSE(picture.empty());
        EXPECT_EQ(row.glyphs, inkRuns(picture)) << "neighbouring digits run together";
        number->removeFromParentAndCleanup(true);
    }
}

}  // namespace

}  // namespace test_fighter_card
