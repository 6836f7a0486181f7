// The ring carousel headless: where the slots stand at rest, which item comes
// to the front after a turn, the drag threshold, the flick's decay, the
// tutorial's touch-move switch and a cancelled touch.

#include "ShopBoxTestSupport.h"

#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

#include "Game/Shop/ZR_CirlreCell.h"
#include "Game/Shop/ZR_LayerCireCleChange.h"
#include "Game/Shop/ZR_NodeShopBoxUnit.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cmath>

namespace test_carousel {

// Drives the carousel through its public calls and simulated fingers, on a scene that the
// fixture's base class supplies. Each test makes a list of items, builds a ring from it, then acts
// and steps frames by hand, since turns and the flick's decay advance only as frames run. The
// results are read back from the carousel and by walking its linked cells from the front one. The
// item arrays belong to the fixture until its teardown.
USING_NS_CC;
using namespace shopboxtest;

namespace {

// The resting places follow from this size: the ring's middle is (160, 150), and the side slots
// stand 288 points to either side of it.
const CCSize kRing(320, 300);
const float kBottom = 90;  // the carousel's place on the screen

class Carousel : public ShopBoxTest
{
protected:
    // Four plain items (or box offer cards of 24001-24004 when `cards`).
    CCArray* items(int count, bool cards = false, int firstID = 24001)
    {
        CCArray* out = CCArray::create();
        kept.push_back(out);
        // create() returns an autoreleased array, so without this retain the list could be freed
        // once frames run, while the tests still compare its items with the ring's. TearDown gives
        // the reference back.
        out->retain();
        for (int i = 0; i < count; ++i)
        {
            if (cards)
            {
                ZR_ShopBoxTemplete* offer = ZR_ShopBoxTemplete::create();
                offer->setID((unsigned short)(firstID + i));
                offer->setOldValue(100);
                ZR_NodeShopBoxUnit* card = ZR_NodeShopBoxUnit::create(offer, false);
                // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and
                // so do not compile in a function that returns one.
                EXPECT_NE(nullptr, card);
                out->addObject(card);
            }
            else
            {
                CCNode* node = CCNode::create();
                node->setContentSize(CCSize(100, 150));
                out->addObject(node);
            }
        }
        return out;
    }
    ZR_LayerCireCleChange* build(CCArray* list, int begin = 0)
    {
        left = CCSprite::create();
        right = CCSprite::create();
        scene->addChild(left);
        scene->addChild(right);
        ZR_LayerCireCleChange* ring = ZR_LayerCireCleChange::creat(kRing, begin, list, left, right);
        // An empty or null list gives no ring. The null goes back to the caller, which must check
        // it before use.
        if (ring)
        {
            ring->setPosition(CCPoint(0, kBottom));
            scene->addChild(ring);
        }
        return ring;
    }
    // The cells in ring order from the front.
    std::vector<ZR_CirlreCell*> ring(ZR_LayerCireCleChange* carousel)
    {
        std::vector<ZR_CirlreCell*> out;
        ZR_CirlreCell* cell = carousel->getChooseCell();
        // A do-while, because the walk ends on the cell it began with: a ring of one is its own
        // neighbour and must still be listed once. The cap of 10 stops a wrongly linked ring from
        // looping for ever.
        do
        {
            out.push_back(cell);
            cell = cell->getNextCirle();
        } while (cell && cell != carousel->getChooseCell() && out.size() < 10);
        return out;
    }
    bool shows(CCSprite* sprite, const char* frame)
    {
        CCSpriteFrame* f = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        // A frame missing from the cache counts as not shown, so the check fails instead of
        // passing a null frame on.
        return f && sprite->isFrameDisplayed(f);
    }
    // Long enough for one turn to finish at the default speed. Checks on the resting state come
    // after it, since mid-turn the buttons are off.
    void settle() { frames(25); }
    void TearDown() override
    {
        for (CCArray* a : kept)
            a->release();
        ShopBoxTest::TearDown();
    }

    std::vector<CCArray*> kept;

    CCSprite* left = nullptr;
    CCSprite* right = nullptr;
};

bool enabled(ZR_NodeShopBoxUnit* card)
{
    return card->getBuy1()->isEnabled() && card->getBuy2()->isEnabled();
}

}  // namespace

TEST_F(Carousel, FourCardsAtRestStandOnTheRingWithOnlyTheFrontShownAndTakingTaps)
{
    CCArray* list = items(4, true);
    ZR_LayerCireCleChange* carousel = build(list);
    ASSERT_NE(nullptr, carousel);
    // Listed in the order of the walk: front, right, back, left. Depth and scale fall together
    // from front to back, with the sides halfway: 1296 is half of 2592, and 0.95 lies midway
    // between 1.1 and 0.8.
    const struct { float x; int z; float scale; bool visible; bool buttons; } want[] = {
        {160, 2592, 1.1f, true, true},       // front
        {160 + 288, 1296, 0.95f, false, false},  // right (angle 0)
        {160, 0, 0.8f, false, false},        // back
        {160 - 288, 1296, 0.95f, false, false},  // left (angle pi)
    };
    std::vector<ZR_CirlreCell*> cells = ring(carousel);
    ASSERT_EQ(4u, cells.size());
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->objectAtIndex(i), cells[i]->getContainer());
        EXPECT_EQ(want[i].z, cells[i]->getZOrder());
        EXPECT_NEAR(want[i].scale, cells[i]->getScale(), 1e-4);
        EXPECT_NEAR(want[i].x, cells[i]->getPosition().x, 1e-3);
        EXPECT_NEAR(150, cells[i]->getPosition().y, 1e-3);
        EXPECT_EQ(want[i].visible, cells[i]->isVisible());
        EXPECT_EQ(want[i].buttons, enabled(static_cast<ZR_NodeShopBoxUnit*>(cells[i]->getContainer())));
    }
    EXPECT_EQ(list->objectAtIndex(0), carousel->getChoose());
    // Each side sprite carries the picture of the neighbour on its side: with 24001 in front,
    // 24004 is on the left and 24002 on the right.
    EXPECT_TRUE(shows(left, "pic_biaoshi_wu.png"));
    EXPECT_TRUE(shows(right, "pic_biaoshi_shu.png"));
}

TEST_F(Carousel, AOneItemRingIsItsOwnNeighbourAndSettlesOnItselfAfterATurn)
{
    CCArray* list = items(1, true, 24003);
    ZR_LayerCireCleChange* carousel = build(list);
    ASSERT_NE(nullptr, carousel);
    ZR_NodeShopBoxUnit* card = static_cast<ZR_NodeShopBoxUnit*>(list->objectAtIndex(0));
    EXPECT_TRUE(shows(left, "pic_biaoshi_wei.png"));
    EXPECT_TRUE(shows(right, "pic_biaoshi_wei.png"));
    // Before any turn a lone cell has the depth that the side slots have in a ring of four, not
    // the front's 2592.
    EXPECT_EQ(1296, carousel->getChooseCell()->getZOrder());

    // Starts the turn without a touch, so no drag threshold applies. Three frames then leave it
    // part of the way round.
    carousel->moveDis(-30);
    frames(3);
    EXPECT_TRUE(carousel->isMoving());
    EXPECT_FALSE(enabled(card)) << "a turn takes the buttons off";
    settle();
    EXPECT_FALSE(carousel->isMoving());
    EXPECT_EQ(card, carousel->getChoose());
    EXPECT_TRUE(enabled(card));
    EXPECT_TRUE(carousel->getChooseCell()->isVisible());
    EXPECT_NEAR(1.1f, carousel->getChooseCell()->getScale(), 1e-3);
}

TEST_F(Carousel, NoItemsBuildNoRingAndABeginPastTheEndPutsTheLastInFront)
{
    EXPECT_EQ(nullptr, build(CCArray::create()));
    EXPECT_EQ(nullptr, ZR_LayerCireCleChange::creat(kRing, 0, nullptr, nullptr, nullptr));
    CCArray* list = items(4);
    // The begin index is clamped to the list: 7 with four items becomes 3.
    ZR_LayerCireCleChange* carousel = build(list, 7);
    ASSERT_NE(nullptr, carousel);
    EXPECT_EQ(list->objectAtIndex(3), carousel->getChoose());
    EXPECT_EQ(4u, ring(carousel).size());
}

TEST_F(Carousel, ADragTurnsNothingUnderHalfAnInchNorOnItsFirstMovePastIt)
{
    CCArray* list = items(4);
    ZR_LayerCireCleChange* carousel = build(list);
    ASSERT_NE(nullptr, carousel);
    // Half an inch at the stage's scale 2 and 160 dots per inch: 40 points.
    EXPECT_NEAR(0.5f, ZR_LayerCireCleChange::convertDistanceFromPointToInch(40), 1e-5);

    Finger finger;
    finger.down(100, 240);
    EXPECT_TRUE(carousel->isDragging());
    // 39 points is 0.4875 inch, just short of the threshold.
    finger.move(139, 240);
    EXPECT_FALSE(carousel->getTouchMoved());
    EXPECT_NEAR(100, carousel->getTouchPoint().x, 1e-3) << "the touch point stays where the finger went down";
    finger.move(150, 240);
    EXPECT_TRUE(carousel->getTouchMoved());
    EXPECT_FALSE(carousel->isMoving()) << "the first move past the threshold";
    finger.move(160, 240);
    EXPECT_TRUE(carousel->isMoving());
    settle();
    // A drag to the right brings the left neighbour to the front.
    EXPECT_EQ(list->objectAtIndex(3), carousel->getChoose());

    // The finger is still down from the first drag. Direction comes from the last move, not from
    // where the touch began: 160 to 130 is leftward although 130 is still right of 100.
    finger.move(130, 240);
    settle();
    EXPECT_EQ(list->objectAtIndex(0), carousel->getChoose()) << "to the left: the right neighbour";
    finger.up(130, 240);
    EXPECT_FALSE(carousel->getTouchMoved());
    EXPECT_FALSE(carousel->isDragging());
}

TEST_F(Carousel, AMoveOutsideTheRingsRectangleTurnsNothing)
{
    ZR_LayerCireCleChange* carousel = build(items(4));
    ASSERT_NE(nullptr, carousel);
    Finger finger;
    finger.down(100, 240);
    finger.move(150, 240);
    // The move before has already passed the threshold, so this one would turn the ring if it were
    // inside. Its height of 70 is below the ring's lower edge at 90.
    finger.move(160, kBottom - 20);
    EXPECT_TRUE(carousel->getTouchMoved());
    EXPECT_FALSE(carousel->isMoving());
}

TEST_F(Carousel, AFlickDecaysByFourFifthsAFrameAndKeepsTurningUntilItIsAtMostOne)
{
    CCArray* list = items(4);
    ZR_LayerCireCleChange* carousel = build(list);
    ASSERT_NE(nullptr, carousel);
    carousel->setSpeed(4);
    Finger finger;
    finger.down(100, 240);
    finger.move(150, 240);
    finger.move(170, 240);
    // The scroll distance is that of the last move alone, 170 - 150, not the 70 points since the
    // finger went down.
    EXPECT_NEAR(20, carousel->getScrollDistance().x, 1e-4);
    finger.up(170, 240);
    frames(1);  // the scheduler's first frame starts the timer's count

    float want = 20;
    int frame = 0;
    int turns = 0;
    CCNode* shown = carousel->getChoose();
    auto count = [&] {
        if (carousel->getChoose() != shown)
            ++turns;
        shown = carousel->getChoose();
    };
    // Follows the same decay beside the carousel's: 20 * 0.8^13 is about 1.10 and still goes on,
    // 20 * 0.8^14 is about 0.88 and ends it, hence 14 frames.
    for (; frame < 40 && std::fabs(want) > 1; ++frame)
    {
        frames(1);
        count();
        want *= 0.8f;
        ASSERT_NEAR(want, carousel->getScrollDistance().x, 1e-4) << "frame " << frame;
    }
    EXPECT_EQ(14, frame);
    // Further frames let the last turn come to rest and show that the distance stays at its final
    // value instead of shrinking towards zero.
    for (int i = 0; i < 30; ++i)
    {
        frames(1);
        count();
    }
    EXPECT_NEAR(want, carousel->getScrollDistance().x, 1e-4) << "the deceleration stopped";
    EXPECT_FALSE(carousel->isMoving());
    // One turn from the drag and more from the flick, each a whole slot.
    EXPECT_GE(turns, 2);
    EXPECT_NEAR(1.1f, carousel->getChooseCell()->getScale(), 1e-3);
}

TEST_F(Carousel, WhileTheTouchMoveSwitchIsOffDragsNeverTurnTheRing)
{
    ZR_LayerCireCleChange* carousel = build(items(4));
    ASSERT_NE(nullptr, carousel);
    CCDirector::sharedDirector()->setEnableTouchMove(false);
    Finger finger;
    finger.down(60, 240);
    // Covers 240 points in all, six times the threshold, so only the switch can be what holds the
    // ring still.
    for (float x = 100; x <= 300; x += 50)
    {
        finger.move(x, 240);
        frames(1);
    }
    EXPECT_FALSE(carousel->getTouchMoved());
    EXPECT_FALSE(carousel->isMoving());
    finger.up(300, 240);
}

TEST_F(Carousel, ACancelledTouchEndsTheDragSoTheNextTouchIsTaken)
{
    ZR_LayerCireCleChange* carousel = build(items(4));
    ASSERT_NE(nullptr, carousel);
    Finger finger;
    finger.down(100, 240);
    finger.move(150, 240);
    ASSERT_TRUE(carousel->getTouchMoved());
    finger.cancel();
    // A touch left in the followed list would make the next finger count as a second one, and a
    // second finger ends the drag instead of starting it.
    EXPECT_EQ(0u, carousel->followedTouches());
    EXPECT_FALSE(carousel->getTouchMoved());
    EXPECT_FALSE(carousel->isDragging());

    Finger next(1);
    next.down(200, 240);
    EXPECT_EQ(1u, carousel->followedTouches());
    EXPECT_TRUE(carousel->isDragging());
    next.up(200, 240);
}

TEST_F(Carousel, ASecondFingerTakesTheMidpointAndEndsTheDragAndAFourthIsRefused)
{
    ZR_LayerCireCleChange* carousel = build(items(4));
    ASSERT_NE(nullptr, carousel);
    Finger a(0), b(1), c(2), d(3);
    a.down(100, 240);
    b.down(200, 140);
    EXPECT_FALSE(carousel->isDragging());
    EXPECT_NEAR(150, carousel->getTouchPoint().x, 1e-3);
    // The touch point is in the ring's own coordinates: the midpoint of 240 and 140 is 190 on the
    // screen, less the ring's bottom of 90, which gives 100.
    EXPECT_NEAR(190 - kBottom, carousel->getTouchPoint().y, 1e-3);
    c.down(50, 50);
    EXPECT_EQ(3u, carousel->followedTouches());
    d.down(60, 60);
    EXPECT_EQ(3u, carousel->followedTouches());
    // The refused fourth finger is lifted too; its end must leave the count of followed touches
    // right.
    for (Finger* f : {&a, &b, &c, &d})
        f->up(0, 0);
    EXPECT_EQ(0u, carousel->followedTouches());
}

}  // namespace test_carousel
