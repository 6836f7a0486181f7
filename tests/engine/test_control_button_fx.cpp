// The effect button: titles drawn as effect labels with the button's shadow, state
// tables with normal-state fallbacks, its layout loader, its click sound and touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCBReader/CCControlButtonWithFXLoader.h"
#include "CCBReader/CCLabelFXLoader.h"
#include "CCBReader/CCNodeLoader.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelBMFont.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCEGLViewProtocol.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/CCPointExtension.h"
#include "textures/CCTexture2D.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "base_nodes/SoundDelegate.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCLabelFX/TextShadow.h"
#include "GUI/CCControlExtension/CCControlButtonWithFX.h"
#include "ccb_test_util.h"

namespace test_control_button_fx {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Moves actions and timers on by exactly dt, without a real clock, then drains the pool as the end
// of a main loop pass does.
void frame(float dt = 1.0f / 60)
{
    CCDirector::sharedDirector()->getScheduler()->update(dt);
    CCPoolManager::sharedPoolManager()->pop();
}

// Window and design size are equal, so one point is one pixel and touch positions need no scaling.
// A director can be started with a scene just once, so later calls replace the running one;
// drawScene then makes the switch take effect before a test adds nodes or sends touches.
CCScene* stage()
{
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(960, 640);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(960, 640, kResolutionShowAll);
    director->setContentScaleFactor(1.0f);
    CCScene* scene = CCScene::create();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    director->drawScene();
    CCPoolManager::sharedPoolManager()->pop();
    return scene;
}

// Plays one finger. The same touch object with the same id goes through the phases, because the
// dispatcher pairs a move or an end with the control that claimed the touch at its beginning.
struct TouchDriver
{
    CCTouch* touch;
    TouchDriver() : touch(new CCTouch()) { touch->setTouchInfo(7, 0, 0); }
    ~TouchDriver() { touch->release(); }
    // Callers give y upwards from the bottom, while touch input counts down from the top of the
    // 640-high window: y = 200 is sent as 440.
    void at(float x, float y) { touch->setTouchInfo(touch->getID(), x, 640 - y); }
    void began(float x, float y) { at(x, y); send(0); }
    void moved(float x, float y) { at(x, y); send(1); }
    void ended(float x, float y) { at(x, y); send(2); }
    // Sends no new position; the touch is cancelled where it last was.
    void cancelled() { send(3); }
    void send(int phase)
    {
        // The set holds the touch during the dispatch and lets go of it on return; the driver's
        // own reference keeps it for the next phase.
        CCSet set;
        set.addObject(touch);
        CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher();
        switch (phase)
        {
        case 0: d->touchesBegan(&set, NULL); break;
        case 1: d->touchesMoved(&set, NULL); break;
        case 2: d->touchesEnded(&set, NULL); break;
        default: d->touchesCancelled(&set, NULL); break;
        }
    }
};

// The click player is a plain function with no object behind it, so its record has to be global,
// and SetUp empties it for each test. An empty sound name is written as "<default>" to be visible
// in a comparison.
std::vector<std::string> g_clicks;
void recordClick(const std::string& sound) { g_clicks.push_back(sound.empty() ? "<default>" : sound); }

// Records the control events, each with the clicks heard by then.
class EventLog : public CCObject
{
public:
    std::vector<std::string> events;
    void onEvent(CCObject*, CCControlEvent e)
    {
        // The name at place i belongs to the event with bit i set, for example 1 << 5 = 32 is
        // "upInside"; the order of this list must follow the event bits. The number after "@" is
        // how many clicks had been heard when the handler ran, which shows whether sound or
        // handler came first.
        const char* names[] = {"down", "dragInside", "dragOutside", "dragEnter", "dragExit", "upInside", "upOutside", "cancel"};
        for (int i = 0; i < 8; ++i)
            if (e == (1u << i)) events.push_back(std::string(names[i]) + "@" + std::to_string(g_clicks.size()));
    }
};

// Puts a whole event sequence into one line, so that a single comparison checks names, order and
// click counts.
std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? " " : "") + v[i];
    return s;
}

CCString* str(const char* s) { return CCString::create(s); }

// Gives each test a fresh scene, an empty click record and a log. The sound player is installed
// for the whole process, so TearDown has to take it out again.
class ButtonFXTest : public ::testing::Test
{
protected:
    void SetUp()
    {
        scene = stage();
        g_clicks.clear();
        SoundDelegate::setClickPlayer(&recordClick);
        log = new EventLog();
    }
    void TearDown()
    {
        SoundDelegate::setClickPlayer(NULL);
        // The buttons leave the scene while the log still exists, since their events are aimed at
        // it; the pool is drained last to free what is left.
        scene->removeAllChildren();
        log->release();
        CCPoolManager::sharedPoolManager()->pop();
    }
    // The 100x50 button is centred on (x, y), so with the default place it takes touches in
    // 150..250 by 175..225. The mask 0xFF subscribes the log to the eight events it has names for.
    CCControlButtonWithFX* button(CCNode* parent, float x = 200, float y = 200)
    {
        CCControlButtonWithFX* b = CCControlButtonWithFX::create();
        b->setTitleForState(str("OK"), CCControlStateNormal);
        b->setPreferredSize(CCSizeMake(100, 50));
        b->setPosition(ccp(x, y));
        b->addTargetWithActionForControlEvents(log, cccontrol_selector(EventLog::onEvent), 0xFF);
        parent->addChild(b);
        return b;
    }
    CCScene* scene = NULL;
    EventLog* log = NULL;
};

} // namespace

TEST_F(ButtonFXTest, StartsWithAnInvisibleShadowAndEffectLabelTitles)
{
    CCControlButtonWithFX* b = CCControlButtonWithFX::create();
    ASSERT_TRUE(b != NULL);
    EXPECT_FLOAT_EQ(b->getShadowBlur(), 0);
    EXPECT_EQ(b->getShadowColor().r, 0);
    EXPECT_EQ(b->getShadowColor().g, 0);
    EXPECT_EQ(b->getShadowColor().b, 0);
    EXPECT_FLOAT_EQ(b->getShadowOffset().width, 0);
    EXPECT_TRUE(b->getZoomOnTouchDown());
    EXPECT_TRUE(b->doesAdjustBackgroundImage());
    EXPECT_EQ(b->getVerticalMargin(), 2);
    EXPECT_EQ(b->getHorizontalOrigin(), 8);
    EXPECT_FLOAT_EQ(b->getAnchorPoint().x, 0.5f);
    // The base getter returns a general node, so the cast is itself the check that a plain new
    // button already builds an effect label.
    CCLabelFX* title = dynamic_cast<CCLabelFX*>(b->getTitleLabel());
    ASSERT_TRUE(title != NULL);
    EXPECT_FLOAT_EQ(title->getShadowBlur(), 0);
    EXPECT_EQ(title->getShadowColor().r, 0);
    EXPECT_STREQ(b->getTitleTTFForState(CCControlStateNormal), "Helvetica");
    EXPECT_FLOAT_EQ(b->getTitleTTFSizeForState(CCControlStateNormal), 12);
}

TEST_F(ButtonFXTest, EveryLayoutHandsTheShadowAndTitleColourToTheShownTitle)
{
    CCControlButtonWithFX* b = button(scene);
    b->setTitleColorForState(ccc3(255, 0, 0), CCControlStateNormal);
    b->setShadowColor(ccc3(0, 0, 255));
    b->setShadowBlur(3);
    b->setShadowOffset(CCSizeMake(2, -2));
    // The label is fetched once after all the setters. Each of them has to reach the label on show
    // without the test asking for a new layout.
    CCLabelFX* title = dynamic_cast<CCLabelFX*>(b->getTitleLabel());
    ASSERT_TRUE(title != NULL);
    EXPECT_STREQ(title->getString(), "OK");
    EXPECT_EQ(title->getFillColor().r, 255);
    EXPECT_EQ(title->getFillColor().g, 0);
    EXPECT_EQ(title->getShadowColor().b, 255);
    EXPECT_FLOAT_EQ(title->getShadowBlur(), 3);
    EXPECT_FLOAT_EQ(title->getShadowOffset().height, -2);
    // the highlighted state's own label gets the shadow when it is shown
    b->setTitleTTFForState("DejaVu Sans", CCControlStateHighlighted);
    // Giving the highlighted state a font creates a separate label for it. It takes over the
    // normal title but not the normal label's look: its size is the default 12.
    CCLabelFX* pressed = dynamic_cast<CCLabelFX*>(b->getTitleLabelForState(CCControlStateHighlighted));
    ASSERT_TRUE(pressed != NULL);
    EXPECT_NE(pressed, title);
    EXPECT_STREQ(pressed->getString(), "OK");  // the normal title
    EXPECT_FLOAT_EQ(pressed->getFontSize(), 12);
    TouchDriver t;
    // Pressing swaps the shown label. The shadow was set before this label existed, so the values
    // have to be handed over when it comes on show.
    t.began(200, 200);
    EXPECT_EQ(b->getTitleLabel(), pressed);
    EXPECT_FLOAT_EQ(pressed->getShadowBlur(), 3);
    EXPECT_EQ(pressed->getShadowColor().b, 255);
    t.ended(200, 200);
    // The release brings back the very same normal label, not a copy.
    EXPECT_EQ(b->getTitleLabel(), title);
}

// Title text and title label are looked up separately. The disabled state has its own text "Dim"
// but no label, so it still shares the normal state's label and background, as the loop checks for
// each state.
TEST_F(ButtonFXTest, StatesFallBackToTheNormalOne)
{
    CCControlButtonWithFX* b = button(scene);
    b->setTitleForState(str("Dim"), CCControlStateDisabled);
    struct Case { CCControlState state; const char* title; };
    const Case cases[] = {
        {CCControlStateNormal, "OK"}, {CCControlStateHighlighted, "OK"}, {CCControlStateDisabled, "Dim"},
        {CCControlStateSelected, "OK"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(b->getTitleForState(c.state)->getCString(), c.title) << c.state;
        EXPECT_EQ(b->getTitleLabelForState(c.state), b->getTitleLabelForState(CCControlStateNormal)) << c.state;
        EXPECT_EQ(b->getBackgroundSpriteForState(c.state), b->getBackgroundSpriteForState(CCControlStateNormal));
    }
    // a missing colour is the normal state's; with none at all, white
    b->setTitleColorForState(ccc3(10, 20, 30), CCControlStateNormal);
    EXPECT_EQ(b->getTitleColorForState(CCControlStateHighlighted).g, 20);
    // Empties the whole table, the normal colour included, so that the lookup has nothing to fall
    // back on and must give white.
    b->getTitleColorDispatchTable()->removeAllObjects();
    EXPECT_EQ(b->getTitleColorForState(CCControlStateDisabled).r, 255);
    // disabling shows the disabled title
    b->setEnabled(false);
    // The shared label object is reused here: disabling writes the disabled text into it.
    EXPECT_STREQ(dynamic_cast<CCLabelFX*>(b->getTitleLabel())->getString(), "Dim");
}

// The zoom is stepped by hand. An action uses its first tick just to mark its start, hence the
// zero-length frame before the timed ones. After 0.03 s the scale is still above 0.9 and after
// 0.06 s it has arrived, and the way back to 1 is driven by the same ticks.
TEST_F(ButtonFXTest, ReleaseInsideClicksOnceBeforeTheHandlerAndZoomsToNineTenths)
{
    CCControlButtonWithFX* b = button(scene);
    TouchDriver t;
    t.began(200, 200);
    EXPECT_EQ(b->getState(), CCControlStateHighlighted);
    EXPECT_TRUE(b->isPushed());
    frame(0.0f);  // an action's first tick
    frame(0.03f);
    EXPECT_GT(b->getScale(), 0.9f);
    frame(0.03f);
    EXPECT_NEAR(b->getScale(), 0.9f, 1e-4);
    // Five points off the start is still within the button, so this counts as a release inside.
    t.ended(205, 205);
    // "upInside@1" says that one click was already recorded when the handler ran: the sound comes
    // first.
    EXPECT_EQ(joined(log->events), "down@0 upInside@1");
    ASSERT_EQ(g_clicks.size(), 1u);
    EXPECT_EQ(g_clicks[0], "<default>");
    EXPECT_EQ(b->getState(), CCControlStateNormal);
    frame(0.0f);
    frame(0.06f);
    EXPECT_NEAR(b->getScale(), 1.0f, 1e-4);
    // the delegate is the effect button's kind, kept in the node's slot
    b->setSoundFile("sound/ok.mp3");
    // The named sound is played as given, and setting an empty name later brings the default back.
    t.began(200, 200);
    t.ended(200, 200);
    ASSERT_EQ(g_clicks.size(), 2u);
    EXPECT_EQ(g_clicks[1], "sound/ok.mp3");
    b->setSoundFile("");
    t.began(200, 200);
    t.ended(200, 200);
    EXPECT_EQ(g_clicks.back(), "<default>");
}

// The touch is led through every drag event in turn: the first step out gives dragExit, a further
// step out there dragOutside, the return dragEnter, a step within dragInside, and the release far
// away upOutside. All carry "@0", since none of them may click.
TEST_F(ButtonFXTest, DraggingOutAndBackAndReleasingOutsideIsSilent)
{
    CCControlButtonWithFX* b = button(scene);
    TouchDriver t;
    t.began(200, 200);
    t.moved(400, 400);
    EXPECT_EQ(b->getState(), CCControlStateNormal);
    EXPECT_FALSE(b->isHighlighted());
    t.moved(410, 400);
    t.moved(200, 200);
    EXPECT_EQ(b->getState(), CCControlStateHighlighted);
    t.moved(201, 200);
    t.ended(400, 400);
    EXPECT_EQ(joined(log->events), "down@0 dragExit@0 dragOutside@0 dragEnter@0 dragInside@0 upOutside@0");
    EXPECT_TRUE(g_clicks.empty());
    t.began(200, 200);
    // A cancelled touch has to undo the pressed state as a release does, but without a click.
    t.cancelled();
    EXPECT_TRUE(g_clicks.empty());
    EXPECT_FALSE(b->isPushed());
}

// Highlighting from code starts the zoom, yet the state stays normal. The separate "Pressed" title
// is there to prove it: if the state had changed, that text would be shown instead of "OK".
TEST_F(ButtonFXTest, HighlightingInCodeScalesButKeepsTheShownState)
{
    CCControlButtonWithFX* b = button(scene);
    b->setTitleForState(str("Pressed"), CCControlStateHighlighted);
    b->setHighlighted(true);
    frame(0.0f);
    frame(0.06f);
    EXPECT_NEAR(b->getScale(), 0.9f, 1e-4);
    EXPECT_EQ(b->getState(), CCControlStateNormal);
    EXPECT_STREQ(b->getCurrentTitle()->getCString(), "OK");
}

TEST_F(ButtonFXTest, TouchesOutsideAnEnclosingScrollViewOrUnderAHiddenParentAreRefused)
{
    // The view covers 100..400 by 100..200 on the scene. The content places add the view's own
    // position: (100, 50) lies at (200, 150), inside it, and (100, 300) at (200, 400), well above
    // its top edge.
    CCScrollView* scroll = CCScrollView::create(CCSizeMake(300, 100));
    scroll->setPosition(ccp(100, 100));
    scroll->setSwaller(false);  // the buttons register behind the view (priority 1 against 0)
    scene->addChild(scroll);
    CCNode* content = scroll->getContainer();
    // one button inside the view, one scrolled out of it (above the view)
    CCControlButtonWithFX* shown = button(content, 100, 50);
    CCControlButtonWithFX* clipped = button(content, 100, 300);
    shown->setTag(1);
    clipped->setTag(2);
    TouchDriver t;
    t.began(200, 400);  // on the clipped button, outside the view
    EXPECT_FALSE(clipped->isPushed());
    t.ended(200, 400);
    t.began(200, 150);
    EXPECT_TRUE(shown->isPushed());
    t.ended(200, 150);
    // One click from the two touches: the one on the clipped button added nothing.
    EXPECT_EQ(g_clicks.size(), 1u);

    CCNode* hidden = CCNode::create();
    scene->addChild(hidden);
    CCControlButtonWithFX* under = button(hidden, 700, 500);
    // The button itself stays visible; hiding its parent alone must be enough to refuse the touch,
    // so the check has to look up the chain of parents.
    hidden->setVisible(false);
    t.began(700, 500);
    EXPECT_FALSE(under->isPushed());
    t.ended(700, 500);
    EXPECT_EQ(g_clicks.size(), 1u);
}

TEST_F(ButtonFXTest, LayoutPropertiesWithStateSuffixes)
{
    // a sprite frame for the per-state backgrounds
    std::vector<unsigned char> px(8 * 8 * 4, 255);
    // One plain white 8x8 texture serves both frames. The frames keep it alive, so the test can
    // drop its own reference straight after making them.
    CCTexture2D* tex = new CCTexture2D();
    ASSERT_TRUE(tex->initWithData(&px[0], kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSizeMake(8, 8)));
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(CCSpriteFrame::createWithTexture(tex, CCRectMake(0, 0, 8, 8)), "fx_bg.png");
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(CCSpriteFrame::createWithTexture(tex, CCRectMake(0, 0, 8, 8)), "fx_bg2.png");
    tex->release();

    // Builds the layout's bytes in memory and reads them with the real loaders, so no file is
    // needed. The number after the bar in a property name picks the state: 1 normal, 2
    // highlighted, 3 disabled, as the checks below confirm.
    ccbi::Document doc("CCNode");
    ccbi::Node& root = doc.root();
    root.child("CCControlButtonWithFX")
        .string("title|1", "Buy")
        .string("title|3", "Sold")
        .fontTTF("titleTTF|1", "DejaVu Sans")
        .floatScale("titleTTFSize|1", 18)
        .fontTTF("titleTTF|2", "DejaVu Sans")  // no highlighted title: made from the normal one
        .color3("titleColor|1", 250, 200, 0)
        .color3("titleColor|2", 255, 255, 255)
        .spriteFrame("backgroundSpriteFrame|1", "", "")  // no frame read: nothing changes
        .spriteFrame("backgroundSpriteFrame|2", "fx_bg_sheet_unused", "")
        .check("zoomOnTouchDown", false)
        .point("labelAnchorPoint", 0.5f, 0.5f)
        .size("preferedSize", 120, 44)
        .color3("shadowColor", 10, 20, 30)
        .floatScale("shadowBlur", 2)
        .size("shadowoffset", 1, -1)
        .check("enabled", true)
        .position(300, 200);
    root.child("CCLabelFX").text("string", "Label").fontTTF("fontName", "DejaVu Sans");
    CCNode* node = ccbtest::read(doc.bytes());
    ASSERT_TRUE(node != NULL);
    // The children come out in the order they were written, so index 0 is the button and index 1
    // the label.
    ASSERT_EQ(node->getChildrenCount(), 2u);
    CCControlButtonWithFX* b = dynamic_cast<CCControlButtonWithFX*>(node->getChildren()->objectAtIndex(0));
    ASSERT_TRUE(b != NULL);
    ASSERT_TRUE(dynamic_cast<CCLabelFX*>(node->getChildren()->objectAtIndex(1)) != NULL);

    struct TitleCase { CCControlState state; const char* title; int red; int green; };
    // Each missing entry falls back on its own: the highlighted state has a colour but no title
    // and shows "Buy", while the disabled state has the title "Sold" but no colour and uses 250,
    // 200.
    const TitleCase titles[] = {
        {CCControlStateNormal, "Buy", 250, 200},
        {CCControlStateHighlighted, "Buy", 255, 255},
        {CCControlStateDisabled, "Sold", 250, 200},
    };
    for (const TitleCase& c : titles) {
        EXPECT_STREQ(b->getTitleForState(c.state)->getCString(), c.title) << c.state;
        EXPECT_EQ(b->getTitleColorForState(c.state).r, c.red) << c.state;
        EXPECT_EQ(b->getTitleColorForState(c.state).g, c.green) << c.state;
    }
    EXPECT_STREQ(b->getTitleTTFForState(CCControlStateNormal), "DejaVu Sans");
    EXPECT_FLOAT_EQ(b->getTitleTTFSizeForState(CCControlStateNormal), 18);
    // The size 18 was given for state 1 alone. The highlighted label, made by its own font
    // property, keeps the default 12.
    EXPECT_FLOAT_EQ(b->getTitleTTFSizeForState(CCControlStateHighlighted), 12);
    EXPECT_NE(b->getTitleLabelForState(CCControlStateHighlighted), b->getTitleLabelForState(CCControlStateNormal));
    // The disabled state was given a title but no font, and a title alone does not create a label.
    EXPECT_EQ(b->getTitleLabelForState(CCControlStateDisabled), b->getTitleLabelForState(CCControlStateNormal));
    EXPECT_FALSE(b->getZoomOnTouchDown());
    EXPECT_FLOAT_EQ(b->getPreferredSize().width, 120);
    // The switch starts out true and no property above names it, so the false is a side effect of
    // the other properties.
    EXPECT_FALSE(b->doesAdjustBackgroundImage());
    EXPECT_EQ(b->getShadowColor().g, 20);
    EXPECT_FLOAT_EQ(b->getShadowBlur(), 2);
    EXPECT_FLOAT_EQ(b->getShadowOffset().width, 1);
    EXPECT_FLOAT_EQ(b->getShadowOffset().height, -1);
    EXPECT_TRUE(b->isEnabled());
    CCLabelFX* title = dynamic_cast<CCLabelFX*>(b->getTitleLabel());
    ASSERT_TRUE(title != NULL);
    EXPECT_STREQ(title->getString(), "Buy");
    EXPECT_EQ(title->getFillColor().g, 200);
    EXPECT_FLOAT_EQ(title->getShadowBlur(), 2);
    EXPECT_EQ(title->getShadowColor().b, 30);
    // The final size is the preferred 120x44, not one measured from the title or a background.
    EXPECT_FLOAT_EQ(b->getContentSize().width, 120);
    EXPECT_FLOAT_EQ(b->getContentSize().height, 44);
    // The frame cache is shared by the whole process; frames left in it could be found by other
    // tests.
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("fx_bg.png");
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("fx_bg2.png");
}

// A name could be registered with the wrong loader, so the casts check the kind of loader as well
// as its presence. The library comes back with a reference owned by the caller, hence the release
// at the end.
TEST_F(ButtonFXTest, TheDefaultLibraryKnowsBothEffectClasses)
{
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    EXPECT_TRUE(dynamic_cast<CCLabelFXLoader*>(library->getCCNodeLoader("CCLabelFX")) != NULL);
    EXPECT_TRUE(dynamic_cast<CCControlButtonWithFXLoader*>(library->getCCNodeLoader("CCControlButtonWithFX")) != NULL);
    EXPECT_TRUE(library->getCCNodeLoader("CCControlButton") != NULL);
    library->release();
}

TEST_F(ButtonFXTest, ABitmapFontTitleKeepsItsOwnColour)
{
    CCControlButtonWithFX* b = button(scene);
    CCLabelBMFont* bitmap = CCLabelBMFont::create();
    ASSERT_TRUE(bitmap != NULL);
    bitmap->setColor(ccc3(0, 128, 0));
    // Red is set on purpose before the bitmap label is installed. The layout gives the label its
    // text "OK" but must leave its green alone.
    b->setTitleColorForState(ccc3(255, 0, 0), CCControlStateNormal);
    b->setTitleLabelForState(bitmap, CCControlStateNormal);
    EXPECT_EQ(b->getTitleLabel(), bitmap);
    EXPECT_STREQ(bitmap->getString(), "OK");
    EXPECT_EQ(bitmap->getColor().r, 0);
    EXPECT_EQ(bitmap->getColor().g, 128);
    // A bitmap label has no TTF font, so the getters answer with an empty name and size 0 instead
    // of failing.
    EXPECT_STREQ(b->getTitleTTFForState(CCControlStateNormal), "");
    EXPECT_FLOAT_EQ(b->getTitleTTFSizeForState(CCControlStateNormal), 0);
}

}  // namespace test_control_button_fx
