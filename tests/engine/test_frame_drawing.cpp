// Frames run without drawing (CCDirector::setFrameDrawing): the scene goes on
// (scheduler, actions, visits) while the screen keeps its last picture and
// nothing is presented; drawNextFrame, a due screenshot and render textures
// drawn from an update still draw.
// With drawing on, a still screen is not drawn either, until what it shows changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "NodesStage.h"
#include "ServicesTempDir.h"
#include "actions/CCActionInterval.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "misc_nodes/CCRenderTexture.h"
#include "platform/CCRenderWindow.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCSoftwareRenderer.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "zr_render_test_util.h"

namespace test_frame_drawing {

USING_NS_CC;
using zr_render_test::RGBA;
using zr_render_test::screenPixel;

namespace {

const RGBA kRed = {255, 0, 0, 255};
const RGBA kBlack = {0, 0, 0, 255};

// Counts the scheduler's updates and the visits it gets; asks for a drawn
// frame from its update when told to.
class Probe : public CCNode
{
public:
    int updates = 0;
    int visits = 0;
    int drawAtUpdate = -1;
    static Probe* make()
    {
        Probe* p = new Probe();
        p->init();
        p->autorelease();
        return p;
    }
    virtual void update(float)
    {
        if (++updates == drawAtUpdate) CCDirector::sharedDirector()->drawNextFrame();
    }
    virtual void visit()
    {
        ++visits;
        CCNode::visit();
    }
};

// Draws a layer into its render texture at every update.
class Painter : public CCNode
{
public:
    CCRenderTexture* target = nullptr;
    CCLayerColor* paint = nullptr;
    static Painter* make()
    {
        Painter* p = new Painter();
        p->init();
        p->target = CCRenderTexture::create(32, 32);
        p->target->retain();
        // Far wider than the texture, wherever the projection puts it.
        p->paint = CCLayerColor::create(ccc4(0, 0, 255, 255), 4000, 4000);
        p->paint->setPosition(ccp(-2000, -2000));
        p->paint->retain();
        p->autorelease();
        return p;
    }
    ~Painter()
    {
        target->release();
        paint->release();
    }
    virtual void update(float)
    {
        target->beginWithClear(1, 1, 1, 1);
        paint->visit();
        target->end();
    }
};

void countPresent(const unsigned char*, int, int, void* count)
{
    ++*static_cast<int*>(count);
}

class FrameDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        director = CCDirector::sharedDirector();
        renderer = CCRenderer::sharedRenderer();
        scene = CCScene::create();
        // A 20x20 red square from (100, 100) on the 960x640 stage (one pixel a point).
        square = CCLayerColor::create(ccc4(255, 0, 0, 255), 20, 20);
        square->setPosition(ccp(100, 100));
        scene->addChild(square);
        probe = Probe::make();
        scene->addChild(probe);
        probe->scheduleUpdate();
        zr_test::presentScene(scene);
        renderer->setPresentHook(countPresent, &presents);
    }
    void TearDown() override
    {
        renderer->setPresentHook(NULL, NULL);
        director->setFrameDrawing(true);
        scene->removeAllChildrenWithCleanup(true);
        zr_test::presentEmptyScene();
    }
    bool squareDrawnAt(int x) { return screenPixel(x + 10, 110) == kRed; }
    // frames each with frame drawing as it is (zr_test::runFrames leaves it off but for the last)
    static void runEach(int count)
    {
        for (int i = 0; i < count; ++i) zr_test::runFrame(0.1f);
    }

    CCDirector* director = nullptr;
    CCRenderer* renderer = nullptr;
    CCScene* scene = nullptr;
    CCLayerColor* square = nullptr;
    Probe* probe = nullptr;
    int presents = 0;
};

TEST_F(FrameDrawing, FramesNotDrawnRunTheSceneAndLeaveTheScreenAsItWas)
{
    EXPECT_TRUE(director->isFrameDrawing());
    zr_test::runFrame(0.1f);
    ASSERT_TRUE(squareDrawnAt(100));
    EXPECT_EQ(1, presents);

    director->setFrameDrawing(false);
    const unsigned int drawn = renderer->getFrameCount(), frames = director->getTotalFrames();
    const int updates = probe->updates, visits = probe->visits;
    // The move starts at the first frame: 100, 200, 300.
    square->runAction(CCMoveBy::create(1.0f, ccp(400, 0)));
    zr_test::runFrames(3, 0.25f);

    EXPECT_FLOAT_EQ(300, square->getPositionX());
    EXPECT_EQ(updates + 3, probe->updates);
    EXPECT_EQ(visits + 3, probe->visits);
    EXPECT_EQ(frames + 3, director->getTotalFrames());
    EXPECT_EQ(drawn, renderer->getFrameCount());
    EXPECT_EQ(1, presents);
    EXPECT_TRUE(squareDrawnAt(100));
    EXPECT_EQ(kBlack, screenPixel(310, 110));

    // Asked between frames: the next frame is drawn, as things stand then.
    director->drawNextFrame();
    zr_test::runFrame(0.25f);
    EXPECT_EQ(drawn + 1, renderer->getFrameCount());
    EXPECT_EQ(2, presents);
    EXPECT_TRUE(squareDrawnAt(400));
    EXPECT_EQ(kBlack, screenPixel(110, 110));

    // One frame only.
    zr_test::runFrame(0.25f);
    EXPECT_FLOAT_EQ(500, square->getPositionX());
    EXPECT_EQ(drawn + 1, renderer->getFrameCount());
    EXPECT_TRUE(squareDrawnAt(400));

    director->setFrameDrawing(true);
    zr_test::runFrame(0.25f);
    EXPECT_EQ(drawn + 2, renderer->getFrameCount());
    EXPECT_EQ(3, presents);
    EXPECT_TRUE(squareDrawnAt(500));
}

TEST_F(FrameDrawing, AskedFromAnUpdateTheSameFrameIsDrawn)
{
    director->setFrameDrawing(false);
    const unsigned int drawn = renderer->getFrameCount();
    square->runAction(CCMoveBy::create(1.0f, ccp(400, 0)));
    probe->drawAtUpdate = probe->updates + 2;
    zr_test::runFrames(3, 0.25f);
    EXPECT_EQ(drawn + 1, renderer->getFrameCount());
    // The picture of the second frame.
    EXPECT_TRUE(squareDrawnAt(200));
    EXPECT_FLOAT_EQ(300, square->getPositionX());
}

TEST_F(FrameDrawing, AScreenshotDueAfterAFrameNotDrawnHasThatFrameDrawn)
{
    zr_test::ServicesTempDir dir;
    const std::string shot = dir.path() + "shot.png";
    director->setFrameDrawing(false);
    const unsigned int drawn = renderer->getFrameCount();
    square->runAction(CCMoveBy::create(1.0f, ccp(400, 0)));
    ccRendererScreenshotAfterFrames(shot.c_str(), 2, false);
    zr_test::runFrames(3, 0.25f);
    EXPECT_EQ(drawn + 1, renderer->getFrameCount());

    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageFile(shot.c_str()));
    ASSERT_EQ(960, image->getWidth());
    // Rows top-down: point y 110 is row 529. The square had come to x 200.
    const unsigned char* px = image->getData() + ((size_t)529 * 960 + 210) * image->getBytesPerPixel();
    EXPECT_EQ(255, px[0]);
    EXPECT_EQ(0, px[1]);
    image->release();
}

TEST_F(FrameDrawing, ARenderTextureDrawnFromAnUpdateIsDrawnInAFrameNotDrawn)
{
    Painter* painter = Painter::make();
    scene->addChild(painter);
    painter->scheduleUpdate();
    director->setFrameDrawing(false);
    zr_test::runFrame(0.1f);

    // Cleared white, then covered by the blue layer.
    const unsigned char* px = painter->target->getSprite()->getTexture()->getMutablePixelData();
    for (int i : {0, (16 * 32 + 16) * 4})
    {
        EXPECT_EQ(0, px[i]) << i;
        EXPECT_EQ(0, px[i + 1]) << i;
        EXPECT_EQ(255, px[i + 2]) << i;
        EXPECT_EQ(255, px[i + 3]) << i;
    }
}

// Frame drawing on: a frame that would draw what the screen shows is not drawn.
TEST_F(FrameDrawing, AStillScreenIsNeitherDrawnNorPresentedAndAChangeIsDrawnAtTheNextFrame)
{
    zr_test::runFrame(0.1f);
    ASSERT_TRUE(squareDrawnAt(100));
    const unsigned int drawn = renderer->getFrameCount(), frames = director->getTotalFrames();
    const int shown = presents, updates = probe->updates, visits = probe->visits;

    runEach(3);
    EXPECT_EQ(drawn, renderer->getFrameCount());
    EXPECT_EQ(shown, presents);
    // the scene runs on: updates, visits and frames
    EXPECT_EQ(updates + 3, probe->updates);
    EXPECT_EQ(visits + 3, probe->visits);
    EXPECT_EQ(frames + 3, director->getTotalFrames());
    // the screen keeps its picture
    EXPECT_TRUE(squareDrawnAt(100));

    struct Change
    {
        const char* what;
        std::function<void(CCLayerColor*)> make;
        int x;  // where the square is drawn after it
    };
    const Change changes[] = {
        {"moved between frames", [](CCLayerColor* square) { square->setPosition(ccp(300, 100)); }, 300},
        // its first step at elapsed 0, its last at the next frame
        {"an action", [](CCLayerColor* square) { square->runAction(CCMoveBy::create(0.1f, ccp(100, 0))); zr_test::runFrame(0.1f); }, 400},
        {"a colour", [](CCLayerColor* square) { square->setColor(ccc3(0, 255, 0)); }, -1},
        {"shown again after a frame away",
         [](CCLayerColor* square) {
             square->setVisible(false);
             zr_test::runFrame(0.1f);
             square->setColor(ccc3(255, 0, 0));
             square->setVisible(true);
         },
         400},
    };
    for (const Change& c : changes)
    {
        const unsigned int before = renderer->getFrameCount();
        c.make(square);
        zr_test::runFrame(0.1f);
        EXPECT_LT(before, renderer->getFrameCount()) << c.what;
        if (c.x >= 0) EXPECT_TRUE(squareDrawnAt(c.x)) << c.what;
        else EXPECT_EQ((RGBA{0, 255, 0, 255}), screenPixel(410, 110)) << c.what;
        // and still again
        const unsigned int after = renderer->getFrameCount();
        runEach(2);
        EXPECT_EQ(after, renderer->getFrameCount()) << c.what;
    }
}

TEST_F(FrameDrawing, WhatTheSignatureDoesNotSeeDrawsTheNextFrame)
{
    zr_test::runFrame(0.1f);
    const unsigned int drawn = renderer->getFrameCount();
    // a new window shows nothing yet
    int other = 0;
    renderer->setPresentHook(countPresent, &other);
    zr_test::runFrame(0.1f);
    EXPECT_EQ(drawn + 1, renderer->getFrameCount());
    EXPECT_EQ(1, other);
    renderer->setPresentHook(countPresent, &presents);

    // a render texture drawn from an update: every frame drawn while it draws
    Painter* painter = Painter::make();
    scene->addChild(painter);
    runEach(2);
    const unsigned int still = renderer->getFrameCount();
    painter->scheduleUpdate();
    runEach(3);
    EXPECT_EQ(still + 3, renderer->getFrameCount());
    // drawn from the update, the texture shows in that frame: still again after
    painter->unscheduleUpdate();
    runEach(3);
    EXPECT_EQ(still + 3, renderer->getFrameCount());
}

// A shown frame redraws only the bands of rows whose commands changed; the rest keep
// the last frame's pixels, which must be what a whole draw gives.
TEST_F(FrameDrawing, AFrameDrawnInPartsShowsWhatAWholeDrawShows)
{
    CCSoftwareRenderer* sw = dynamic_cast<CCSoftwareRenderer*>(renderer);
    ASSERT_TRUE(sw != NULL);
    sw->setThreadCount(4);
    CCLayerColor* high = CCLayerColor::create(ccc4(255, 0, 0, 255), 20, 20);
    high->setPosition(ccp(100, 500));
    scene->addChild(high);
    zr_test::runFrame(0.1f);
    ASSERT_TRUE(squareDrawnAt(100));

    high->setPosition(ccp(300, 500));
    zr_test::runFrame(0.1f);
    EXPECT_EQ(kRed, screenPixel(310, 510));
    EXPECT_EQ(kBlack, screenPixel(110, 510));
    EXPECT_TRUE(squareDrawnAt(100));
    high->setOpacity(0);
    square->setPosition(ccp(500, 100));
    zr_test::runFrame(0.1f);
    EXPECT_EQ(kBlack, screenPixel(310, 510));
    EXPECT_TRUE(squareDrawnAt(500));
    const unsigned char* px = renderer->readScreenPixels();
    const std::vector<unsigned char> parts(px, px + (size_t)renderer->getScreenWidth() * renderer->getScreenHeight() * 4);

    // drawn whole on one thread
    sw->setThreadCount(1);
    ccRendererScreenStale();
    zr_test::runFrame(0.1f);
    px = renderer->readScreenPixels();
    EXPECT_TRUE(std::equal(parts.begin(), parts.end(), px));
}

}  // namespace

}  // namespace test_frame_drawing
