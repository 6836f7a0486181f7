// Layers: colour and gradient quads, the multiplex, keypad and accelerometer
// delegates; the transition scene's hand-over between two scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodesStage.h"
#include "cocoa/CCAutoreleasePool.h"
#include "keypad_dispatcher/CCKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "platform/CCAccelerometer.h"
#include "platform/CCAccelerometerDelegate.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

namespace test_layers {

// Checks layers by reading their vertex and colour arrays back, and checks event delivery by
// counting callbacks. Fixture tests build autoreleased nodes, attach them to the scene from SetUp
// when they have to be running, and leave TearDown to empty the scene and drain the pool. KeyLayer
// turns delegate calls into counters, while StepScene turns scene life-cycle calls into strings in
// the shared g_steps list. The transition test works without the fixture: it presents its own
// scenes, clears g_steps before each phase it checks, and compares complete ordered lists.
USING_NS_CC;

namespace {

class LayersTest : public ::testing::Test
{
protected:
    void SetUp() override { scene = zr_test::presentEmptyScene(); }
    void TearDown() override
    {
        // Children leave before the pool is drained, because a removed child can stay alive until
        // the pool lets go of it.
        scene->removeAllChildrenWithCleanup(true);
        CCPoolManager::sharedPoolManager()->pop();
    }
    CCScene* scene = nullptr;
};

TEST_F(LayersTest, ColourLayerQuadFollowsSizeColourAndOpacity)
{
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 200, 100);
    EXPECT_FLOAT_EQ(200, layer->getContentSize().width);
    const ccVertex2F* v = layer->getSquareVertices();
    // The corners run bottom-left, bottom-right, top-left, top-right, so index 3 carries both the
    // full width and the full height.
    EXPECT_FLOAT_EQ(200, v[3].x);
    EXPECT_FLOAT_EQ(100, v[3].y);
    EXPECT_FLOAT_EQ(0, v[0].x);
    const ccColor4F* c = layer->getSquareColors();
    EXPECT_FLOAT_EQ(1.0f, c[0].r);
    // Alpha 128 becomes 128 / 255, about 0.502, while red stays at 1.0: the colour is not
    // multiplied by the alpha.
    EXPECT_NEAR(128 / 255.0f, c[0].a, 1e-6);

    layer->changeWidthAndHeight(50, 60);
    // The pointer v was fetched before the resize, so this also requires the vertices to be
    // updated in place.
    EXPECT_FLOAT_EQ(50, v[1].x);
    EXPECT_FLOAT_EQ(60, v[2].y);
    layer->setOpacity(255);
    layer->setColor(ccc3(0, 0, 255));
    // setColor takes no alpha, so the opacity set just before it has to survive the colour change.
    EXPECT_FLOAT_EQ(1.0f, c[3].b);
    EXPECT_FLOAT_EQ(1.0f, c[3].a);
    EXPECT_EQ((GLenum)GL_SRC_ALPHA, layer->getBlendFunc().src);

    // the default is transparent black over the window
    CCLayerColor* plain = CCLayerColor::create();
    EXPECT_FLOAT_EQ(960, plain->getContentSize().width);
    EXPECT_EQ(0, plain->getOpacity());
}

TEST_F(LayersTest, GradientRunsFromStartAtTheTopToEndAtTheBottom)
{
    CCLayerGradient* g = CCLayerGradient::create(ccc4(255, 0, 0, 255), ccc4(0, 0, 255, 51));
    const ccColor4F* c = g->getSquareColors();
    // corners: bottom-left, bottom-right, top-left, top-right
    EXPECT_NEAR(1.0f, c[2].r, 1e-5);
    EXPECT_NEAR(1.0f, c[3].r, 1e-5);
    EXPECT_NEAR(1.0f, c[0].b, 1e-5);
    // The end alpha of 51 gives 51 / 255 = 0.2, which tells the end colour's opacity apart from
    // the start's 255.
    EXPECT_NEAR(0.2f, c[0].a, 1e-5);
    EXPECT_NEAR(1.0f, c[3].a, 1e-5);

    // the vector points from the start to the end: along +x the start is on the left
    g->setVector(ccp(1, 0));
    // With the vector along +x, corners 0 and 2 take the start colour and corners 1 and 3 the end
    // colour. The array is recomputed behind the same pointer c.
    EXPECT_NEAR(1.0f, c[0].r, 1e-5);
    EXPECT_NEAR(0.0f, c[1].r, 1e-5);
    EXPECT_EQ(255, g->getStartColor().r);
    // This replaces the three colour channels and keeps the end opacity of 51, which is why c[1].a
    // is still 0.2 below.
    g->setEndColor(ccc3(0, 255, 0));
    EXPECT_NEAR(1.0f, c[1].g, 1e-5);
    g->setStartOpacity(0);
    EXPECT_NEAR(0.0f, c[0].a, 1e-5);
    EXPECT_NEAR(0.2f, c[1].a, 1e-5);
}

TEST_F(LayersTest, MultiplexShowsOneLayerAndKeepsIndexesAfterARelease)
{
    CCLayer* a = CCLayer::create();
    CCLayer* b = CCLayer::create();
    CCLayer* c = CCLayer::create();
    // The NULL ends the variable argument list. The first layer is shown straight away, and the
    // other two wait without a parent.
    CCLayerMultiplex* multiplex = CCLayerMultiplex::create(a, b, c, NULL);
    scene->addChild(multiplex);
    EXPECT_EQ(a->getParent(), multiplex);
    EXPECT_EQ(1u, multiplex->getChildrenCount());

    multiplex->switchTo(2);
    EXPECT_EQ(NULL, a->getParent());
    EXPECT_EQ(multiplex, c->getParent());
    // The new layer enters at once because the multiplex itself is already running in the scene.
    EXPECT_TRUE(c->isRunning());

    // The layer being left, at index 2, is given up for good. Its slot stays behind as a hole, so
    // a and b are still found at 0 and 1.
    multiplex->switchToAndReleaseMe(1);
    EXPECT_EQ(multiplex, b->getParent());
    EXPECT_EQ(NULL, c->getParent());
    multiplex->switchTo(2);  // released: refused
    EXPECT_EQ(multiplex, b->getParent());
    multiplex->switchTo(0);  // the others kept their indexes
    EXPECT_EQ(multiplex, a->getParent());
    // An index past the last slot must leave the shown layer in place.
    multiplex->switchTo(9);
    EXPECT_EQ(multiplex, a->getParent());

    // created empty, filled later
    CCLayerMultiplex* later = CCLayerMultiplex::create();
    later->addLayer(CCLayer::create());
    // Adding a layer does not show it; the first switch has to cope with there being no current
    // layer to remove.
    later->switchTo(0);
    EXPECT_EQ(1u, later->getChildrenCount());
}

class KeyLayer : public CCLayer
{
public:
    int backs = 0, menus = 0, accelerations = 0;
    double lastX = 0;
    CREATE_FUNC(KeyLayer);
    virtual void keyBackClicked() { ++backs; }
    virtual void keyMenuClicked() { ++menus; }
    virtual void didAccelerate(CCAcceleration* a) { ++accelerations; lastX = a->x; }
};

TEST_F(LayersTest, KeypadAndAccelerometerReachEnabledRunningLayers)
{
    CCDirector* director = CCDirector::sharedDirector();
    KeyLayer* layer = KeyLayer::create();
    // Both switches are set while the layer is off the stage, and they have to take effect once it
    // enters.
    layer->setKeypadEnabled(true);
    layer->setAccelerometerEnabled(true);
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(0, layer->backs);  // not on the stage yet

    scene->addChild(layer);
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeMenuClicked);
    // The first argument arrives in the layer as the acceleration's x.
    director->getAccelerometer()->update(0.5, 0, 0, 1);
    EXPECT_EQ(1, layer->backs);
    EXPECT_EQ(1, layer->menus);
    EXPECT_EQ(1, layer->accelerations);
    EXPECT_DOUBLE_EQ(0.5, layer->lastX);

    layer->setKeypadEnabled(false);
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(1, layer->backs);
    // The keypad is switched on again before the removal, so the silence afterwards can be due to
    // leaving the stage and not to the switch.
    layer->setKeypadEnabled(true);
    layer->removeFromParentAndCleanup(true);
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    director->getAccelerometer()->update(0.1, 0, 0, 2);
    EXPECT_EQ(1, layer->backs);
    EXPECT_EQ(1, layer->accelerations);
}

std::vector<std::string> g_steps;

// Each override logs before calling the base class, so a scene's own entry precedes whatever the
// base call sets off.
class StepScene : public CCScene
{
public:
    std::string name;
    static StepScene* make(const char* n)
    {
        StepScene* s = new StepScene();
        s->init();
        s->name = n;
        s->autorelease();
        return s;
    }
    virtual void onEnter() { g_steps.push_back("enter " + name); CCScene::onEnter(); }
    virtual void onEnterTransitionDidFinish() { g_steps.push_back("finish " + name); CCScene::onEnterTransitionDidFinish(); }
    virtual void onExitTransitionDidStart() { g_steps.push_back("start " + name); CCScene::onExitTransitionDidStart(); }
    virtual void onExit() { g_steps.push_back("exit " + name); CCScene::onExit(); }
    virtual void cleanup() { g_steps.push_back("cleanup " + name); CCScene::cleanup(); }
};

TEST(TransitionTest, TransitionHandsOverFromTheOldSceneToTheNew)
{
    StepScene* out = StepScene::make("out");
    // The test reads out after it has been replaced, so it needs a reference of its own; the
    // release near the end balances it.
    out->retain();
    zr_test::presentScene(out);
    // Presenting the scene has already logged its entry, which is not part of the hand-over.
    g_steps.clear();

    StepScene* in = StepScene::make("in");
    CCTransitionScene* transition = CCTransitionScene::create(0.5f, in);
    CCDirector* director = CCDirector::sharedDirector();
    director->replaceScene(transition);
    // replaceScene takes effect at the next frame, so one has to run before the transition is the
    // running scene.
    zr_test::runFrame(0.1f);
    EXPECT_EQ(transition, director->getRunningScene());
    // The old scene is told that its exit begins but does not exit yet, since both scenes take
    // part in the transition.
    std::vector<std::string> started = {"start out", "enter in"};
    EXPECT_EQ(started, g_steps);
    EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents());

    g_steps.clear();
    transition->finish();
    // finish() does not complete the swap on the spot; the frames let the new scene take over from
    // the transition.
    zr_test::runFrames(3, 0.1f);
    EXPECT_EQ(in, director->getRunningScene());
    // The old scene exits before the new one hears that the transition is over, and its cleanup
    // comes last.
    std::vector<std::string> finished = {"exit out", "finish in", "cleanup out"};
    EXPECT_EQ(finished, g_steps);
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
    EXPECT_TRUE(in->isRunning());
    EXPECT_FALSE(out->isRunning());
    out->release();
    // Replaces the StepScene, so later tests do not start with it running and logging into
    // g_steps.
    zr_test::presentEmptyScene();
}

}  // namespace

}  // namespace test_layers
