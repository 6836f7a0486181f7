// RichBox: size from the text, label placement, clamped scrolling, inertia
// after a drag (frames by hand) and the scissor around a scrollable box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RichBox.h"
#include "NodesStage.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCSet.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDelegateProtocol.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "zr_render_test_util.h"

namespace test_rich_box {

// Lays out RichBox on an empty scene and compares the result with sums worked out by hand. makeBox
// supplies a measurer with fixed character sizes, fills the content record and calls reparse; the
// tests then read the labels, the size and the offset of the content node. Finger sends touches
// through the director's dispatcher, and runFrame steps the inertia that a drag leaves behind. The
// drawing tests build their boxes with squareBox and real glyphs and count lit pixels. Scene,
// dispatcher and scissor are shared, so teardown has to put them back.
USING_NS_CC;

namespace {

// Every character 10 points wide and (font size + 6) points tall.
class FixedMeasurer : public RbfTextMeasurer
{
public:
    // The text is ignored and one call yields 10 points, so a row's width adds up only when each
    // character is measured by its own call. The height depends on the size alone: 14 gives rows
    // of 20, 8 gives 14.
    CCSize measureText(const std::string& text, const std::string&, int fontSize) override
    {
        (void)text;
        return CCSizeMake(10, (float)fontSize + 6);
    }
};

FixedMeasurer s_measurer;

// Each began makes a new CCTouch, because a touch records its start location only once. moved and
// ended reuse it, so began must come first; until then the pointer is null. The next began or the
// destructor releases it.
struct Finger
{
    CCTouch* touch = nullptr;
    int id = 0;
    explicit Finger(int touchId = 0) : id(touchId) {}
    ~Finger()
    {
        if (touch) touch->release();
    }
    // (x, y) in GL coordinates of the 640-high window
    void at(float x, float y) { touch->setTouchInfo(id, x, 640 - y); }
    CCTouchDispatcher* d() { return CCDirector::sharedDirector()->getTouchDispatcher(); }
    void send(void (CCTouchDispatcher::*what)(CCSet*, CCEvent*))
    {
        CCSet set;
        set.addObject(touch);
        (d()->*what)(&set, NULL);
    }
    void began(float x, float y)
    {
        if (touch) touch->release();
        touch = new CCTouch();
        at(x, y);
        send(&CCTouchDispatcher::touchesBegan);
    }
    void moved(float x, float y)
    {
        at(x, y);
        send(&CCTouchDispatcher::touchesMoved);
    }
    void ended(float x, float y)
    {
        at(x, y);
        send(&CCTouchDispatcher::touchesEnded);
    }
};

class RichBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { scene = zr_test::presentEmptyScene(); }
    void TearDown() override
    {
        // Cleanup stops the schedules of the removed nodes before the frame runs, so no inertia
        // carries on into it. The pool is drained last, which releases what create() left there
        // before the next test starts.
        scene->removeAllChildrenWithCleanup(true);
        zr_test::runFrame(0.0f);
        CCPoolManager::sharedPoolManager()->pop();
    }

    // A box on the scene at (x, y) laid out with the fixed measurer.
    RichBox* makeBox(const std::string& text, float width, float height, int scrollable, float lineSpace = 0,
                     float x = 100, float y = 100)
    {
        RichBox* box = RichBox::create();
        box->getParser()->setTextMeasurer(&s_measurer);
        sRbfContent* content = box->getRbContent();
        content->text = text;
        content->width = width;
        content->height = height;
        content->scrollable = scrollable;
        content->lineSpace = lineSpace;
        box->setPosition(ccp(x, y));
        scene->addChild(box);
        box->reparse();
        return box;
    }

    std::vector<CCLabelTTF*> labels(RichBox* box)
    {
        std::vector<CCLabelTTF*> out;
        CCObject* child;
        CCARRAY_FOREACH(box->getContentNode()->getChildren(), child)
            out.push_back(dynamic_cast<CCLabelTTF*>(child));
        return out;
    }

    static std::string lines(int n)
    {
        // The separator is a slash and an n, the box's own break mark, not a newline character. A
        // row is 40 points wide and fits the widths used here, so lines(10) is 200 points tall
        // without line space.
        std::string text;
        for (int i = 0; i < n; ++i)
            text += i ? "/nline" : "line";
        return text;
    }

    CCScene* scene = nullptr;
};

}  // namespace

// The height is 3 * (20 + 4) = 72. A fixed box of 30 leaves 72 - 30 = 42 to scroll; one of 100
// would give -28, which is held at 0, yet the box still takes touches.
TEST_F(RichBoxTest, SizeComesFromTheTextOrTheRecord)
{
    // "abcdefghij" wraps at 50 points into two rows, the break opens a third:
    // three rows of 20 points, each with a 4-point gap below it.
    struct Case
    {
        int scrollable;
        float height;
        float expectHeight;
        float expectMaxScroll;
        bool touch;
    } cases[] = {
        { 0, 30, 72, 0, false },   // growing: the text's height, gap after the last row counted
        { 1, 30, 30, 42, true },   // fixed, shorter than the text: scrolls by the rest
        { 1, 100, 100, 0, true },  // fixed, taller than the text: nothing to scroll
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scrollable * 1000 + c.height);
        RichBox* box = makeBox("abcdefghij/nklm", 50, c.height, c.scrollable, 4);
        EXPECT_FLOAT_EQ(box->calculateRealHeight(), 72);
        EXPECT_FLOAT_EQ(box->getContentSize().width, 50);
        EXPECT_FLOAT_EQ(box->getContentSize().height, c.expectHeight);
        EXPECT_FLOAT_EQ(box->getMaxScroll(), c.expectMaxScroll);
        EXPECT_EQ(box->isTouchEnabled(), c.touch);
        EXPECT_FLOAT_EQ(box->calculateRealWidth(0), 50);
        EXPECT_FLOAT_EQ(box->calculateRealWidth(2), 30);
        EXPECT_FLOAT_EQ(box->calculateRealWidth(3), 0);
        EXPECT_FLOAT_EQ(box->calculateRealWidth(-1), 0);
        // the first row's top edge is the box's top
        std::vector<CCLabelTTF*> shown = labels(box);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_FLOAT_EQ(shown[0]->getPositionY(), c.expectHeight);
        EXPECT_FLOAT_EQ(shown[1]->getPositionY(), c.expectHeight - 24);
        EXPECT_FLOAT_EQ(shown[2]->getPositionY(), c.expectHeight - 48);
        EXPECT_EQ(std::string(shown[2]->getString()), "klm");
        box->removeFromParent();
    }
}

// Rows of ten characters are 100 wide in a box of 200: alignment 1 starts at (200 - 100) / 2 = 50,
// alignment 2 at 200 - 100 = 100. The third row names no alignment and starts at 0, so the one
// before it does not carry over.
TEST_F(RichBoxTest, LabelsFollowRowAlignmentPlacementAndColour)
{
    // fields: colour - size - font - vertical placement - row alignment
    RichBox* box = makeBox("<prop ffffffff-14---1>0123456789/n"
                           "<prop ffffffff-14---2>0123456789/n"
                           "<prop 80ff8000-14>AB<prop ff00ff00-8--1>CD<prop ff0000ff-8--2>EF",
                           200, 300, 1);
    std::vector<CCLabelTTF*> shown = labels(box);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_FLOAT_EQ(shown[0]->getPositionX(), 50) << "centred row of 100 in 200";
    EXPECT_FLOAT_EQ(shown[1]->getPositionX(), 100) << "right-aligned row of 100 in 200";
    // third row: 20 points tall (the size-14 piece), top at 300 - 40
    const float top = 260;
    EXPECT_FLOAT_EQ(shown[2]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(shown[2]->getPositionY(), top);
    // Pieces of one row follow each other, so CD starts after the 20 points of AB. Size 8 is 14
    // tall in a row of 20: placement 1 lowers it by (20 - 14) / 2 = 3, placement 2 by the full 6.
    EXPECT_FLOAT_EQ(shown[3]->getPositionX(), 20);
    EXPECT_FLOAT_EQ(shown[3]->getPositionY(), top - 3) << "14 tall, centred in 20";
    EXPECT_FLOAT_EQ(shown[4]->getPositionX(), 40);
    EXPECT_FLOAT_EQ(shown[4]->getPositionY(), top - 6) << "14 tall, at the bottom of 20";
    for (CCLabelTTF* label : shown)
    {
        EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0);
        EXPECT_FLOAT_EQ(label->getAnchorPoint().y, 1);
    }
    // The colour field is hex in the order alpha, red, green, blue: 80ff8000 means opacity 0x80
    // and colour 255, 128, 0.
    EXPECT_EQ(shown[2]->getColor().r, 255);
    EXPECT_EQ(shown[2]->getColor().g, 128);
    EXPECT_EQ(shown[2]->getColor().b, 0);
    EXPECT_EQ(shown[2]->getOpacity(), 0x80);
    EXPECT_EQ(shown[3]->getColor().g, 255);
    EXPECT_EQ(shown[3]->getColor().r, 0);
    EXPECT_EQ(shown[4]->getColor().b, 255);
    EXPECT_EQ(shown[4]->getOpacity(), 255);
    EXPECT_FLOAT_EQ(shown[3]->getFontSize(), 8);
}

// Two rows are 40 tall and fit in 60. If reparse kept the offset of 50, the shorter text would
// stay shifted with no range left to scroll it back.
TEST_F(RichBoxTest, ReparseRebuildsAndScrollsBackToTheTop)
{
    RichBox* box = makeBox(lines(10), 200, 60, 1);
    ASSERT_FLOAT_EQ(box->getMaxScroll(), 140);
    box->contentMove(50);
    box->getRbContent()->text = lines(2);
    box->reparse();
    EXPECT_FLOAT_EQ(box->getContentNode()->getPositionY(), 0);
    EXPECT_EQ(labels(box).size(), 2u);
    EXPECT_FLOAT_EQ(box->getMaxScroll(), 0);
    // an empty text keeps the rows of the last parse
    box->getRbContent()->text = "";
    box->reparse();
    EXPECT_EQ(labels(box).size(), 2u);
}

TEST_F(RichBoxTest, ScrollingStopsAtBothEnds)
{
    RichBox* box = makeBox(lines(10), 200, 60, 1);  // 200 tall text, maxScroll 140
    struct Step
    {
        float dy;
        float y;
        bool inside;
    } steps[] = {
        { -30, 0, false }, { 70, 70, true }, { 500, 140, false }, { -0.5f, 139.5f, true }, { -1000, 0, false },
    };
    // The steps build on each other. contentMove returns true when the whole move fitted and false
    // when it was cut short, and a cut move still goes as far as the end: 70 + 500 stops at 140.
    for (const Step& s : steps)
    {
        EXPECT_EQ(box->contentMove(s.dy), s.inside) << s.dy;
        EXPECT_FLOAT_EQ(box->getContentNode()->getPositionY(), s.y) << s.dy;
    }

    // Finger drags past either end leave the text exactly at the end.
    Finger finger;
    finger.began(150, 130);  // box spans y 100..160
    finger.moved(150, 400);
    EXPECT_FLOAT_EQ(box->getContentNode()->getPositionY(), 140);
    finger.moved(150, -300);
    EXPECT_FLOAT_EQ(box->getContentNode()->getPositionY(), 0);
    finger.ended(150, -300);
}

// The speed is half the last move, 20 / 2 = 10, while the offset is the sum of both moves, 10 + 20
// = 30. Each tick first multiplies the speed by 0.93 and then moves by it, so the first one gives
// 9.3 and 39.3.
TEST_F(RichBoxTest, InertiaAfterADragDecaysAndStopsBelowTwoPoints)
{
    RichBox* box = makeBox(lines(100), 200, 60, 1);  // maxScroll 1940
    Finger finger;
    finger.began(150, 110);
    finger.moved(150, 120);
    finger.moved(150, 140);  // last move dy = 20
    EXPECT_FLOAT_EQ(box->getScrollSpeed(), 10);
    EXPECT_FLOAT_EQ(box->getContentNode()->getPositionY(), 30);
    finger.ended(150, 140);

    // The engine's timer first fires on the frame after the one it was scheduled in.
    zr_test::runFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(box->getContentNode()->getPositionY(), 30);
    double speed = 10, y = 30;
    int ticks = 0;
    // After 23 ticks the expected offset stands still near 137.8, and the other 17 frames check
    // that the movement has ended. The step that falls below 2 is still carried out.
    for (int frame = 0; frame < 40; ++frame)
    {
        zr_test::runFrame(1.0f / 60);
        if (ticks < 23)
        {
            speed *= 0.93;
            y += speed;
            ++ticks;
        }
        EXPECT_NEAR(box->getContentNode()->getPositionY(), y, 1e-3) << "frame " << frame;
    }
    EXPECT_NEAR(speed, 1.884, 1e-3) << "the 23rd step is the first below 2";
    EXPECT_NEAR(box->getScrollSpeed(), speed, 1e-4);

    // Reaching an end does not stop the tick early; the move is just limited.
    box->contentMove(-10000);
    // A speed of -20 needs 32 ticks to come below 2 in size, at about -1.96, and 60 frames leave
    // room for that. Had the tick stopped at the end of the text, the speed would still be beyond
    // -2.
    finger.began(150, 110);
    finger.moved(150, 110 - 40);  // speed -20
    finger.ended(150, 70);
    zr_test::runFrames(60, 1.0f / 60);
    EXPECT_FLOAT_EQ(box->getContentNode()->getPositionY(), 0);
    EXPECT_GT(box->getScrollSpeed(), -2);
}

TEST_F(RichBoxTest, OnlyTheFirstFingerInsideATallTextScrolls)
{
    RichBox* tall = makeBox(lines(100), 200, 60, 1);
    RichBox* shortText = makeBox(lines(2), 200, 60, 1, 0, 500, 100);
    RichBox* growing = makeBox(lines(100), 200, 60, 0, 0, 500, 300);

    CCTouch touch;
    struct Case
    {
        RichBox* box;
        int id;
        float x, y;
        bool claimed;
    } cases[] = {
        { tall, 0, 150, 130, true },
        { tall, 0, 150, 170, false },      // above the box
        { tall, 1, 150, 130, false },      // second finger
        { shortText, 0, 550, 130, false }, // nothing to scroll
        { growing, 0, 550, 320, false },   // growing boxes take no touches
    };
    for (const Case& c : cases)
    {
        touch.setTouchInfo(c.id, c.x, 640 - c.y);
        EXPECT_EQ(c.box->ccTouchBegan(&touch, NULL), c.claimed) << c.id << " " << c.x << "," << c.y;
    }
    tall->setVisible(false);
    touch.setTouchInfo(0, 150, 640 - 130);
    EXPECT_FALSE(tall->ccTouchBegan(&touch, NULL));
    tall->setVisible(true);

    // A second finger neither scrolls the box nor stops its inertia.
    Finger first, second(1);
    // The drag of 40 leaves an offset of 40 and a speed of 20. The next frame only arms the timer,
    // so y is read as 40, and the frame after the second finger's move should add 20 * 0.93 =
    // 18.6.
    first.began(150, 110);
    first.moved(150, 150);
    first.ended(150, 150);
    zr_test::runFrame(1.0f / 60);
    float y = tall->getContentNode()->getPositionY();
    second.began(150, 130);
    second.moved(150, 160);
    EXPECT_FLOAT_EQ(tall->getContentNode()->getPositionY(), y);
    zr_test::runFrame(1.0f / 60);
    EXPECT_GT(tall->getContentNode()->getPositionY(), y) << "the inertia still runs";
    second.ended(150, 160);
    // a first finger put down again stops it
    first.began(150, 110);
    y = tall->getContentNode()->getPositionY();
    zr_test::runFrames(3, 1.0f / 60);
    EXPECT_FLOAT_EQ(tall->getContentNode()->getPositionY(), y);
    first.ended(150, 110);
}

// The rectangle is in world coordinates: the origin is 200 + 40 * 0.5 = 220 and 100 + 20 * 0.5 =
// 110, the size 120 * 0.5 by 80 * 0.5. The height is that of the record, not the 400 points of the
// text.
TEST_F(RichBoxTest, ViewRectFollowsTheScaleOfItsAncestors)
{
    CCNode* container = CCNode::create();
    container->setScale(0.5f);
    container->setPosition(ccp(200, 100));
    scene->addChild(container);
    RichBox* box = RichBox::create();
    box->getParser()->setTextMeasurer(&s_measurer);
    box->getRbContent()->text = lines(20);
    box->getRbContent()->width = 120;
    box->getRbContent()->height = 80;
    box->setPosition(ccp(40, 20));
    container->addChild(box);
    box->reparse();
    CCRect rect = box->getViewRect();
    EXPECT_FLOAT_EQ(rect.origin.x, 220);
    EXPECT_FLOAT_EQ(rect.origin.y, 110);
    EXPECT_FLOAT_EQ(rect.size.width, 60);
    EXPECT_FLOAT_EQ(rect.size.height, 40);
}

// Drawing: the scrollable box clips to itself and gives back the scissor it found.
class RichBoxDrawTest : public RichBoxTest
{
protected:
    void SetUp() override
    {
        RichBoxTest::SetUp();
        zr_render_test::resetScreen(960, 640);
    }
    void TearDown() override
    {
        // The scissor switch is GL state that outlives a test, and a test that sets an outer clip
        // leaves it on. It goes off before the base teardown, which runs a frame.
        CCEGLView::sharedOpenGLView()->setScissorEnabled(false);
        RichBoxTest::TearDown();
    }
    // Pixels of the screen with any colour, in world coordinates.
    static int litPixels(int x0, int y0, int x1, int y1)
    {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (zr_render_test::screenPixel(x, y).a != 0)
                    ++lit;
        return lit;
    }
    RichBox* squareBox(int scrollable, float x, float y)
    {
        // rows of heavy glyphs, much taller than the box
        std::string text = "<prop ffffffff-24>";
        for (int i = 0; i < 12; ++i)
            text += i ? "/nMMMMMMMM" : "MMMMMMMM";
        RichBox* box = RichBox::create();
        box->getRbContent()->text = text;
        box->getRbContent()->width = 120;
        box->getRbContent()->height = 60;
        box->getRbContent()->scrollable = scrollable;
        box->setPosition(ccp(x, y));
        scene->addChild(box);
        box->reparse();
        return box;
    }
};

TEST_F(RichBoxDrawTest, AScrollableBoxDrawsNothingOutsideItself)
{
    RichBox* box = squareBox(1, 300, 200);
    // Without this move the first row would start at the box's top edge, and the check above the
    // box would pass with no clipping at all.
    box->contentMove(40);  // rows above and below the window exist
    box->visit();
    EXPECT_GT(litPixels(300, 200, 420, 260), 200) << "text inside the box";
    EXPECT_EQ(litPixels(0, 0, 960, 200), 0) << "below";
    EXPECT_EQ(litPixels(0, 260, 960, 640), 0) << "above";
    EXPECT_EQ(litPixels(0, 200, 300, 260) + litPixels(420, 200, 960, 260), 0) << "beside";
    EXPECT_FALSE(CCEGLView::sharedOpenGLView()->isScissorEnabled()) << "scissor switched off after";

    // a growing box clips nothing
    zr_render_test::resetScreen(960, 640);
    box->removeFromParent();
    RichBox* growing = squareBox(0, 300, 100);
    growing->visit();
    EXPECT_GT(litPixels(300, 100 + 60, 420, 640), 200);
}

TEST_F(RichBoxDrawTest, ABoxInsideAnotherClipKeepsTheOuterClip)
{
    RichBox* box = squareBox(1, 300, 200);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    // The box spans x 300 to 420, so the two clips overlap from 300 to 360. A box that set its own
    // rectangle instead of the overlap would draw up to 420, and one that just switched the
    // scissor off would lose the outer clip.
    glEnable(GL_SCISSOR_TEST);
    view->setScissorInPoints(0, 0, 360, 640);  // an outer clip cutting the box at x 360
    box->visit();
    EXPECT_GT(litPixels(300, 200, 360, 260), 50);
    EXPECT_EQ(litPixels(360, 0, 960, 640), 0) << "the outer clip still holds";
    EXPECT_TRUE(view->isScissorEnabled());
    CCRect after = view->getScissorRect();
    EXPECT_FLOAT_EQ(after.origin.x, 0);
    EXPECT_FLOAT_EQ(after.size.width, 360);
    EXPECT_FLOAT_EQ(after.size.height, 640);
}

TEST_F(RichBoxDrawTest, AScaledContainerClipsToTheScaledBox)
{
    CCNode* container = CCNode::create();
    container->setScale(0.5f);
    container->setPosition(ccp(200, 100));
    scene->addChild(container);
    RichBox* box = squareBox(1, 0, 0);
    // create() leaves a reference with the autorelease pool, so the box survives between its two
    // parents. The container is then visited, not the box, as the scale is applied by the parent's
    // visit.
    box->removeFromParent();
    container->addChild(box);  // on screen: x 200..260, y 100..130
    container->visit();
    EXPECT_GT(litPixels(200, 100, 260, 130), 50);
    EXPECT_EQ(litPixels(0, 0, 960, 100) + litPixels(0, 130, 960, 640), 0);
    EXPECT_EQ(litPixels(0, 100, 200, 130) + litPixels(260, 100, 960, 130), 0);
}

namespace {

struct RecordingDelegate : public CCObject, public CCTouchDelegate
{
    int began = 0;
    bool ccTouchBegan(CCTouch*, CCEvent*) override
    {
        ++began;
        return true;
    }
};

}  // namespace

TEST_F(RichBoxTest, TouchesReachTheHandlersBehindTheBox)
{
    RichBox* box = makeBox(lines(10), 200, 60, 1);
    RecordingDelegate* behind = new RecordingDelegate();  // the dispatcher holds a reference
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // This handler swallows what it claims, so if it came before the box the offset would stay 0;
    // if the box swallowed, began would stay 0. The two checks together need the box to come first
    // and pass the touch on.
    dispatcher->addTargetedDelegate(behind, 5, true);
    Finger finger;
    finger.began(150, 130);
    finger.moved(150, 150);
    EXPECT_FLOAT_EQ(box->getContentNode()->getPositionY(), 20) << "the box has the touch";
    EXPECT_EQ(behind->began, 1) << "and the handler behind it too";
    finger.ended(150, 150);
    dispatcher->removeDelegate(behind);
    behind->release();
}

}  // namespace test_rich_box
