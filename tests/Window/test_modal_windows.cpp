// Windows shown over others take every touch outside their own controls,
// whatever the priorities beneath, whether their showing or their dim tells
// them from a page; the tutorial pointer lets its target through unless a
// pop-up lies over it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CcbiWriter.h"
#include "DataFixtures.h"
#include "DialogTestSupport.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/CCPointExtension.h"

#include "Game/Reward/ZR_LayerTutorial.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "Game/Window/ZR_Modal.h"

namespace test_modal_windows {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

class Counter : public CCObject
{
public:
    int taps = 0;
    void onTap(CCObject*) { ++taps; }
    void onControl(CCObject*, CCControlEvent) { ++taps; }
};

// A menu of one item, `size` around `at`, at `priority`.
CCMenuItem* addItem(CCNode* parent, Counter& counter, CCPoint at, int priority, CCSize size = CCSizeMake(60, 40))
{
    CCMenuItem* item = CCMenuItem::create(&counter, menu_selector(Counter::onTap));
    item->setContentSize(size);
    item->setPosition(at);
    CCMenu* menu = CCMenu::create(item, nullptr);
    menu->setPosition(CCPointZero);
    menu->setTouchPriority(priority);
    parent->addChild(menu);
    return item;
}

CCControlButton* addControl(CCNode* parent, Counter& counter, CCPoint at, int priority)
{
    CCControlButton* button = CCControlButton::create();
    button->setPreferredSize(CCSizeMake(60, 40));
    button->setContentSize(CCSizeMake(60, 40));
    button->setPosition(at);
    button->setTouchPriority(priority);
    button->addTargetWithActionForControlEvents(&counter, cccontrol_selector(Counter::onControl),
                                                CCControlEventTouchUpInside);
    parent->addChild(button);
    return button;
}

// A scroll view taking touches at `priority` that counts the touches it claims.
class CountingScroll : public CCScrollView
{
public:
    int began = 0;
    static CountingScroll* create(CCSize size)
    {
        CountingScroll* view = new CountingScroll();
        view->initWithViewSize(size, nullptr);
        view->autorelease();
        return view;
    }
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override
    {
        const bool claimed = CCScrollView::ccTouchBegan(touch, event);
        began += claimed ? 1 : 0;
        return claimed;
    }
};

class ModalWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        ZR_REQUIRE_SHIPPED_LAYOUTS();
        scene = zr_test::presentEmptyScene();
        screen = window_test::Opener::create();
        scene->addChild(screen);
    }
    void TearDown() override
    {
        ZR_Message::setSink(nullptr);
        zr_test::presentEmptyScene();
        zr_test::runFrame(0.0f);
        stage.reset();
    }

    // A screen beneath: a menu far ahead of every other, a control, and a
    // scroll view over the whole screen.
    void fillScreen()
    {
        addItem(screen, menuBeneath, ccp(60, 400), -1000);
        addControl(screen, controlBeneath, ccp(160, 100), -500);
        scroll = CountingScroll::create(CCDirector::sharedDirector()->getWinSize());
        scroll->setTouchPriority(-300);
        screen->addChild(scroll);
        zr_test::runFrame(0.0f);
    }
    int tapsBeneath() const { return menuBeneath.taps + controlBeneath.taps + scroll->began; }
    // Takes a shown window off as it was shown (given back its opener's place,
    // or taken out), lets it go and runs a frame: nothing then takes the touches.
    void closeShown(ZR_LayerWindow* window, CCNode* opener)
    {
        if (window->getLogicParent() == opener && !opener->getParent())
            window->popLayer(false);
        else
            window->removeFromParentAndCleanup(true);
        window->release();
        zr_test::runFrame(0.0f);
        EXPECT_EQ(nullptr, zr_modal::topmost());
    }
    void tapAround()
    {
        for (const CCPoint& at : {ccp(60, 400), ccp(160, 100), ccp(160, 240), ccp(5, 5), ccp(315, 475)})
            finger.tap(at.x, at.y);
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    CCScene* scene = nullptr;
    window_test::Opener* screen = nullptr;
    CountingScroll* scroll = nullptr;
    Counter menuBeneath, controlBeneath;
    window_test::Finger finger;
};

TEST_F(ModalWindowsTest, APopUpTakesEveryTouchButItsOwnControlsWhateverThePrioritiesBeneath)
{
    fillScreen();
    tapAround();
    ASSERT_GT(menuBeneath.taps, 0);
    ASSERT_GT(controlBeneath.taps, 0);
    ASSERT_GT(scroll->began, 0);
    menuBeneath.taps = controlBeneath.taps = scroll->began = 0;

    // Its own controls at the lowest priorities, where the screen's lie.
    window_test::Opener* popup = window_test::Opener::create();
    zr_modal::add(popup);
    Counter own, ownControl;
    addItem(popup, own, ccp(60, 400), 500);
    addControl(popup, ownControl, ccp(260, 100), 400);
    screen->pushLayer(popup, false);
    zr_test::runFrame(0.0f);
    EXPECT_EQ(popup, zr_modal::topmost());

    tapAround();
    EXPECT_EQ(0, tapsBeneath()) << "a tap went through";
    EXPECT_EQ(1, own.taps);
    finger.tap(260, 100);
    EXPECT_EQ(1, ownControl.taps);

    // Hidden, it takes nothing; closed, the touches are given back.
    popup->setVisible(false);
    finger.tap(60, 400);
    EXPECT_EQ(1, menuBeneath.taps);
    popup->setVisible(true);
    popup->popLayer(false);
    zr_test::runFrame(0.0f);
    EXPECT_EQ(nullptr, zr_modal::topmost());
    finger.tap(160, 100);
    EXPECT_EQ(1, controlBeneath.taps);
}

TEST_F(ModalWindowsTest, TheTopmostOfTwoTakesTheTouchesAndAPanelNodeLeavesWithItsNode)
{
    fillScreen();
    window_test::Opener* popup = window_test::Opener::create();
    zr_modal::add(popup);
    Counter first, second;
    addItem(popup, first, ccp(160, 240), 0);
    screen->pushLayer(popup, false);
    // A plain node shown over the pop-up, on the scene.
    CCNode* panel = CCNode::create();
    zr_modal::add(panel);
    addItem(panel, second, ccp(160, 400), 0);
    scene->addChild(panel, 50);
    zr_test::runFrame(0.0f);
    EXPECT_EQ(panel, zr_modal::topmost());
    finger.tap(160, 240);
    finger.tap(160, 400);
    EXPECT_EQ(0, first.taps);
    EXPECT_EQ(1, second.taps);
    EXPECT_EQ(0, tapsBeneath());

    panel->removeFromParentAndCleanup(true);
    zr_test::runFrame(0.0f);
    EXPECT_EQ(popup, zr_modal::topmost());
    finger.tap(160, 240);
    EXPECT_EQ(1, first.taps);
}

TEST_F(ModalWindowsTest, AMessageBoxOverAWindowsRaisedButtonsAnswersItsOwn)
{
    // A window's button raised ahead of the dialogs' priority, where the box's buttons lie.
    Counter onYes;
    fillScreen();
    std::vector<CCNode*> beneath;
    for (float y = 20; y < 480; y += 40)
        for (float x = 30; x < 320; x += 60)
            beneath.push_back(addItem(screen, menuBeneath, ccp(x, y), kZRMessageTouchPriority - 1));
    zr_test::runFrame(0.0f);
    ZR_Message::sharedZR_Message()->showMessage("", "确定吗", "是", "否", &onYes, menu_selector(Counter::onTap),
                                                 menu_selector(Counter::onTap));
    zr_test::runFrame(0.0f);
    ZR_MessageBox2* box = dynamic_cast<ZR_MessageBox2*>(scene->getChildByTag(kZRMessageBoxTag));
    ASSERT_NE(nullptr, box);
    ASSERT_NE(nullptr, box->getOkButton());
    ASSERT_NE(nullptr, box->getCancelButton());
    for (float y = 8; y < 480; y += 16)
        for (float x = 8; x < 320; x += 16)
        {
            CCControlButton* b0 = box->getOkButton();
            CCControlButton* b1 = box->getCancelButton();
            const CCPoint at(x, y);
            auto onButton = [&](CCControlButton* b) {
                return b && b->isVisible() && b->boundingBox().containsPoint(b->getParent()->convertToNodeSpace(at));
            };
            if (onButton(b0) || onButton(b1))
                continue;
            finger.tap(x, y);
        }
    EXPECT_EQ(0, tapsBeneath()) << "a tap beside the box's buttons went through";
    EXPECT_EQ(0, onYes.taps);
    EXPECT_EQ(box, scene->getChildByTag(kZRMessageBoxTag));
    finger.tap(box->getOkButton());
    zr_test::runFrame(0.0f);
    EXPECT_EQ(1, onYes.taps) << "its own button answers";
    EXPECT_EQ(0, tapsBeneath());
    EXPECT_EQ(nullptr, scene->getChildByTag(kZRMessageBoxTag));
}

TEST_F(ModalWindowsTest, TheTutorialPointerLetsItsTargetThroughUnlessAPopUpLiesOverIt)
{
    Counter target, other;
    CCMenuItem* button = addItem(screen, target, ccp(80, 29), -128, CCSizeMake(50, 50));
    addItem(screen, other, ccp(160, 300), -1000);
    ZR_LayerTutorial* pointer = ZR_LayerTutorial::create(button);
    ASSERT_NE(nullptr, pointer);
    pointer->setPosition(ccp(80, 29));
    scene->addChild(pointer, kZRTutorialOverlayZOrder);
    zr_test::runFrame(0.0f);
    finger.tap(160, 300);
    finger.tap(80, 29);
    EXPECT_EQ(0, other.taps);
    EXPECT_EQ(1, target.taps);

    // A pop-up opened over the target's screen while the pointer stays up.
    window_test::Opener* popup = window_test::Opener::create();
    zr_modal::add(popup);
    Counter own;
    addItem(popup, own, ccp(160, 300), 0);
    screen->pushLayer(popup, false);
    zr_test::runFrame(0.0f);
    finger.tap(160, 300);
    finger.tap(80, 29);
    EXPECT_EQ(1, own.taps) << "the pop-up under the pointer's mask answers";
    EXPECT_EQ(1, target.taps);
    EXPECT_EQ(0, other.taps);

    popup->popLayer(false);
    zr_test::runFrame(0.0f);
    finger.tap(80, 29);
    EXPECT_EQ(2, target.taps) << "closed, the pointer leads to its target again";
}

// A window of its own kind with no code for touches: how it is shown decides.
class Plain : public ZR_LayerWindow
{
public:
    Counter own;
    static Plain* create()
    {
        Plain* w = new Plain();
        w->init();
        w->autorelease();
        addItem(w, w->own, ccp(160, 240), 0);
        return w;
    }
};

struct ShowCase
{
    const char* name;
    // Shows `window` over `screen`, on the running `scene`.
    std::function<void(CCScene* scene, window_test::Opener* screen, Plain* window)> show;
    bool over;  // whether it takes the touches meant for the screen
};

TEST_F(ModalWindowsTest, AWindowShownOverTheScreenTakesItsTouchesWithNoCodeOfItsOwn)
{
    const std::vector<ShowCase> cases = {
        {"pushed over the screen", [](CCScene*, window_test::Opener* s, Plain* w) { s->pushLayer(w, false); }, true},
        {"added to the running scene", [](CCScene* scene, window_test::Opener*, Plain* w) { scene->addChild(w, 20); },
         true},
        {"in the place of a pop-up",
         [](CCScene*, window_test::Opener* s, Plain* w) {
             window_test::Opener* popup = window_test::Opener::create();
             s->pushLayer(popup, false);
             popup->replaceLayer(w, false);
         },
         true},
        {"in the screen's place", [](CCScene*, window_test::Opener* s, Plain* w) { s->pushLayer(w, true); }, false},
        {"a part of the screen", [](CCScene*, window_test::Opener* s, Plain* w) { s->addChild(w); }, false},
    };
    fillScreen();
    for (const ShowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A screen on the stage from an earlier frame, its controls answering.
        if (!screen->getParent())
            scene->addChild(screen);
        zr_test::runFrame(0.0f);
        menuBeneath.taps = controlBeneath.taps = scroll->began = 0;
        Plain* window = Plain::create();
        window->retain();
        c.show(scene, screen, window);
        zr_test::runFrame(0.0f);
        EXPECT_EQ(c.over, zr_modal::isModal(window));
        if (c.over)
        {
            finger.tap(60, 400);
            finger.tap(160, 100);
            finger.tap(160, 240);
            EXPECT_EQ(1, window->own.taps) << "its own control answers";
            EXPECT_EQ(0, tapsBeneath()) << "a tap went through";
        }
        else
            EXPECT_EQ(nullptr, zr_modal::topmost());
        // Gone, it gives the touches back.
        closeShown(window, screen);
        menuBeneath.taps = controlBeneath.taps = 0;
        finger.tap(60, 400);
        EXPECT_EQ(1, menuBeneath.taps);
    }
}

// A window of its own kind that draws a layout and has no code for touches.
class Drawn : public ZR_LayerWindow
{
public:
    Counter own;
    static Drawn* create(const char* layout)
    {
        Drawn* w = new Drawn();
        w->init();
        w->autorelease();
        if (CCNode* root = zr_window::readLayout(layout, nullptr))
            w->addChild(root);
        addItem(w, w->own, ccp(160, 240), 0);
        return w;
    }
};

struct LookCase
{
    const char* name;
    unsigned char opacity;  // of its colour layer
    bool across;            // the layer lies over the whole screen, else a square in its middle
    bool over;              // whether it is shown over what lies beneath
};

// A layout over the whole screen: a black colour layer, and a panel in the middle.
void writeLook(const char* file, const LookCase& c)
{
    ccbi::Document doc("CCLayer");
    ccbi::Node& root = doc.root().contentSize(100, 100, 1);
    ccbi::Node& layer = root.child("CCLayerColor").color3("color", 0, 0, 0).byteValue("opacity", c.opacity);
    if (c.across)
        layer.contentSize(100, 100, 1);
    else
        layer.contentSize(200, 200).position(60, 140);
    root.child("CCLayerColor").color3("color", 90, 60, 30).byteValue("opacity", 255).contentSize(280, 300)
        .position(20, 90);
    zrtest::WriteDataFile(file, doc.byteString());
}

TEST_F(ModalWindowsTest, AWindowThatDimsWhatLiesBeneathTakesItsTouchesWhereverItIsPut)
{
    const std::vector<LookCase> looks = {
        {"a panel over a dim", 150, true, true},
        {"a panel over the darkest dim", 223, true, true},
        {"a page over a backdrop", 235, true, false},
        {"a page over an opaque backdrop", 255, true, false},
        {"a page with a see-through square", 150, false, false},
        {"a page over a clear layer", 0, true, false},
    };
    struct Way
    {
        const char* name;
        std::function<void(window_test::Opener* screen, window_test::Opener* holder, Drawn* w)> show;
    };
    const std::vector<Way> ways = {
        {"in the screen's place", [](window_test::Opener* s, window_test::Opener*, Drawn* w) { s->pushLayer(w, true); }},
        {"pushed on a page holder", [](window_test::Opener*, window_test::Opener* h, Drawn* w) { h->pushLayer(w, false); }},
        {"added into the screen", [](window_test::Opener* s, window_test::Opener*, Drawn* w) { s->addChild(w, 5); }},
    };
    // The hub's way: a page holder with a bar of its own, and the screen beside
    // it, on the scene before it runs.
    CCScene* next = CCScene::create();
    window_test::Opener* holder = window_test::Opener::create();
    zr_modal::setHoldsPages(holder);
    next->addChild(holder);
    Counter bar;
    addItem(holder, bar, ccp(160, 455), -200);
    screen->retain();
    screen->removeFromParentAndCleanup(false);
    next->addChild(screen);
    screen->release();
    CCDirector::sharedDirector()->replaceScene(next);
    zr_test::runFrame(0.0f);
    for (const LookCase& look : looks)
    {
        const std::string file = std::string("ccbfiles/test_modal_look_") + std::to_string(&look - &looks[0]) + ".ccbi";
        writeLook(file.c_str(), look);
        for (const Way& way : ways)
        {
            SCOPED_TRACE(std::string(look.name) + ", " + way.name);
            ASSERT_EQ(next, screen->getParent());
            bar.taps = 0;
            Drawn* window = Drawn::create(file.c_str());
            ASSERT_GT(window->getChildrenCount(), 1u) << "the layout is read";
            window->retain();
            way.show(screen, holder, window);
            zr_test::runFrame(0.0f);
            EXPECT_EQ(look.over, zr_modal::isModal(window));
            finger.tap(160, 455);
            finger.tap(160, 240);
            EXPECT_EQ(1, window->own.taps) << "its own control answers";
            EXPECT_EQ(look.over ? 0 : 1, bar.taps) << "the bar beside it";
            closeShown(window, screen);
        }
    }
}

TEST_F(ModalWindowsTest, TheWindowThatTakesTheDimmedPopUpsPlaceDecidesForItself)
{
    // A dimmed pop-up chained in the screen's place stands where a page stood.
    const LookCase dimmed = {"a panel over a dim", 150, true, true};
    writeLook("ccbfiles/test_modal_dimmed.ccbi", dimmed);
    fillScreen();
    Drawn* popup = Drawn::create("ccbfiles/test_modal_dimmed.ccbi");
    screen->pushLayer(popup, true);
    zr_test::runFrame(0.0f);
    ASSERT_EQ(popup, zr_modal::topmost());
    // It hands its place on to a plain window: a page.
    Plain* next = Plain::create();
    popup->replaceLayer(next, false);
    zr_test::runFrame(0.0f);
    EXPECT_FALSE(zr_modal::isModal(next));
    EXPECT_EQ(nullptr, zr_modal::topmost());
    // Back to the screen: its controls answer.
    next->popLayer(false);
    zr_test::runFrame(0.0f);
    finger.tap(60, 400);
    EXPECT_EQ(1, menuBeneath.taps);
}

TEST_F(ModalWindowsTest, APageOfAPageHolderAndAWindowEnteringWithItsSceneArePartOfIt)
{
    // The hub's way: it holds pages, and its pieces go on the scene before it runs.
    CCScene* next = CCScene::create();
    window_test::Opener* base = window_test::Opener::create();
    zr_modal::setHoldsPages(base);
    next->addChild(base);
    Plain* page = Plain::create();
    base->pushLayer(page, false);
    Plain* ticker = Plain::create();
    next->addChild(ticker, 2);
    CCDirector::sharedDirector()->replaceScene(next);
    zr_test::runFrame(0.0f);
    EXPECT_FALSE(zr_modal::isModal(page));
    EXPECT_FALSE(zr_modal::isModal(ticker));
    EXPECT_EQ(nullptr, zr_modal::topmost());
    // A window opened over its page is a pop-up.
    Plain* popup = Plain::create();
    page->pushLayer(popup, false);
    zr_test::runFrame(0.0f);
    EXPECT_EQ(popup, zr_modal::topmost());
}

}  // namespace

}  // namespace test_modal_windows
