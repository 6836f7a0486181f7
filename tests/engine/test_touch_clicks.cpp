// Click sounds of menu items and control buttons, the swallow switches, menus
// and buttons inside scroll views, the director's touch-move switch and the
// press scale of sprite menu items.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "NodesStage.h"
#include "base_nodes/SoundDelegate.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCSet.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

namespace test_touch_clicks {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Everything that happens, in order: actions and clicks.
std::vector<std::string> g_log;

void recordClick(const std::string& sound)
{
    g_log.push_back("click:" + sound);
}

class Target : public CCObject
{
public:
    std::function<void()> onHit;
    void onItem(CCObject*)
    {
        g_log.push_back("action");
        if (onHit) onHit();
    }
    void onControl(CCObject*, CCControlEvent e)
    {
        g_log.push_back(e == CCControlEventTouchUpInside ? "upInside"
                        : e == CCControlEventTouchUpOutside ? "upOutside"
                        : e == CCControlEventTouchDown ? "down" : "other");
    }
};

// A label stand-in for CCMenuItemLabel.
class FakeLabel : public CCNodeRGBA, public CCLabelProtocol
{
public:
    std::string text;
    static FakeLabel* make()
    {
        FakeLabel* l = new FakeLabel();
        l->init();
        l->setString("label");
        l->autorelease();
        return l;
    }
    virtual void setString(const char* s)
    {
        text = s;
        setContentSize(CCSizeMake(100, 50));
    }
    virtual const char* getString() { return text.c_str(); }
};

CCNode* box(float w, float h)
{
    CCNode* n = CCNode::create();
    n->setContentSize(CCSizeMake(w, h));
    return n;
}

// One finger: every began is a new touch, so the start location is its own.
struct Finger
{
    CCTouch* touch = nullptr;
    ~Finger()
    {
        if (touch) touch->release();
    }
    // (x, y) in GL coordinates of the 640-high window
    void at(float x, float y) { touch->setTouchInfo(0, x, 640 - y); }
    void began(float x, float y)
    {
        if (touch) touch->release();
        touch = new CCTouch();
        at(x, y);
        send(0);
    }
    void moved(float x, float y)
    {
        at(x, y);
        send(1);
    }
    void ended(float x, float y)
    {
        at(x, y);
        send(2);
    }
    void cancelled() { send(3); }
    void tap(float x, float y)
    {
        began(x, y);
        ended(x, y);
    }
    void send(int phase)
    {
        CCSet set;
        set.addObject(touch);
        CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher();
        switch (phase) {
        case 0: d->touchesBegan(&set, NULL); break;
        case 1: d->touchesMoved(&set, NULL); break;
        case 2: d->touchesEnded(&set, NULL); break;
        default: d->touchesCancelled(&set, NULL); break;
        }
    }
};

// A layer that claims every touch, registered at priority 10 (after menus,
// controls and scroll views).
class Behind : public CCLayer
{
public:
    int began = 0;
    static Behind* make()
    {
        Behind* b = new Behind();
        b->init();
        b->autorelease();
        b->setTouchMode(kCCTouchesOneByOne);
        b->setTouchPriority(10);
        return b;
    }
    virtual bool ccTouchBegan(CCTouch*, CCEvent*)
    {
        ++began;
        return true;
    }
};

class TouchClicks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = zr_test::presentEmptyScene();
        g_log.clear();
        SoundDelegate::setClickPlayer(recordClick);
    }
    void TearDown() override
    {
        CCDirector::sharedDirector()->setEnableTouchMove(true);
        SoundDelegate::setClickPlayer(NULL);
        scene->removeAllChildrenWithCleanup(true);
        CCPoolManager::sharedPoolManager()->pop();
    }
    // A 100x50 item at (480, 320) in a menu on the scene.
    CCMenu* menuWith(CCMenuItem* item)
    {
        CCMenu* menu = CCMenu::create(item, NULL);
        menu->setPosition(ccp(480, 320));
        scene->addChild(menu);
        return menu;
    }
    CCControlButton* button(CCNode* parent, CCPoint at, int priority = 1)
    {
        CCControlButton* b = CCControlButton::create("OK", "Arial", 20);
        b->setTouchPriority(priority);
        b->setPreferredSize(CCSizeMake(100, 50));
        b->setZoomOnTouchDown(false);
        b->setPosition(at);
        b->addTargetWithActionForControlEvents(&target, cccontrol_selector(Target::onControl),
                                               CCControlEventTouchDown | CCControlEventTouchUpInside |
                                                   CCControlEventTouchUpOutside);
        parent->addChild(b);
        return b;
    }
    // A vertical 200x200 scroll view at (380, 220) with a 200x600 container.
    CCScrollView* scrollView()
    {
        CCScrollView* sv = CCScrollView::create(CCSizeMake(200, 200));
        sv->setDirection(kCCScrollViewDirectionVertical);
        sv->setContentSize(CCSizeMake(200, 600));
        sv->setPosition(ccp(380, 220));
        return sv;
    }

    CCScene* scene = nullptr;
    Target target;
    Finger finger;
};

typedef std::vector<std::string> Log;

}  // namespace

TEST_F(TouchClicks, EveryMenuItemKindClicksOnceAfterItsAction)
{
    struct Kind
    {
        const char* name;
        std::function<CCMenuItem*(Target*)> make;
    };
    const std::vector<Kind> kinds = {
        {"item", [](Target* t) { return CCMenuItem::create(t, menu_selector(Target::onItem)); }},
        {"label", [](Target* t) { return CCMenuItemLabel::create(FakeLabel::make(), t, menu_selector(Target::onItem)); }},
        {"sprite",
         [](Target* t) { return CCMenuItemSprite::create(box(100, 50), box(100, 50), t, menu_selector(Target::onItem)); }},
        {"toggle",
         [](Target* t) {
             CCMenuItem* a = CCMenuItemSprite::create(box(100, 50), box(100, 50));
             CCMenuItem* b = CCMenuItemSprite::create(box(100, 50), box(100, 50));
             return CCMenuItemToggle::createWithTarget(t, menu_selector(Target::onItem), a, b, NULL);
         }},
    };
    for (const Kind& k : kinds) {
        CCMenuItem* item = k.make(&target);
        item->setContentSize(CCSizeMake(100, 50));
        CCMenu* menu = menuWith(item);
        g_log.clear();
        finger.tap(480, 320);
        EXPECT_EQ(Log({"action", "click:"}), g_log) << k.name;

        // disabled: neither the action nor a click, through the menu or directly
        item->setEnabled(false);
        g_log.clear();
        finger.tap(480, 320);
        item->activate();
        EXPECT_TRUE(g_log.empty()) << k.name;
        menu->removeFromParentAndCleanup(true);
    }

    // an enabled item without a target still clicks
    CCMenuItem* plain = CCMenuItem::create();
    g_log.clear();
    plain->activate();
    EXPECT_EQ(Log({"click:"}), g_log);
}

TEST_F(TouchClicks, OwnSoundFileThenTheEmptyPathBackToTheDefault)
{
    CCMenuItem* item = CCMenuItem::create(&target, menu_selector(Target::onItem));
    CCControlButton* b = button(scene, ccp(200, 200));
    const std::vector<std::pair<const char*, std::function<void()> > > clickers = {
        {"menu item", [&]() { item->activate(); }},
        {"button", [&]() { finger.tap(200, 200); }},
    };
    const std::vector<CCNode*> nodes = {item, b};
    for (size_t i = 0; i < nodes.size(); ++i) {
        const char* name = clickers[i].first;
        // first click without a sound file: the default; it stays the default
        for (int n = 0; n < 2; ++n) {
            g_log.clear();
            clickers[i].second();
            EXPECT_EQ(1, (int)std::count(g_log.begin(), g_log.end(), std::string("click:"))) << name;
        }
        nodes[i]->setSoundFile("sound/own.mp3");
        g_log.clear();
        clickers[i].second();
        EXPECT_EQ(1, (int)std::count(g_log.begin(), g_log.end(), std::string("click:sound/own.mp3"))) << name;
        EXPECT_EQ(0, (int)std::count(g_log.begin(), g_log.end(), std::string("click:"))) << name;
        nodes[i]->setSoundFile("");
        g_log.clear();
        clickers[i].second();
        EXPECT_EQ(1, (int)std::count(g_log.begin(), g_log.end(), std::string("click:"))) << name;
    }

    // a plain node ignores both
    CCNode* node = CCNode::create();
    node->setSoundFile("x.mp3");
    g_log.clear();
    node->executePlaySound(node);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(TouchClicks, ButtonClicksBeforeItsActionAndNotWhenReleasedOutside)
{
    CCControlButton* b = button(scene, ccp(200, 200));
    finger.began(200, 200);
    finger.ended(210, 205);
    EXPECT_EQ(Log({"down", "click:", "upInside"}), g_log);

    g_log.clear();
    finger.began(200, 200);
    finger.moved(500, 500);
    finger.ended(500, 500);
    EXPECT_EQ(Log({"down", "upOutside"}), g_log);

    // an action that removes the button
    g_log.clear();
    struct Remover : public CCObject
    {
        void onUp(CCObject* sender, CCControlEvent) { static_cast<CCNode*>(sender)->removeFromParentAndCleanup(true); }
    } remover;
    b->addTargetWithActionForControlEvents(&remover, cccontrol_selector(Remover::onUp), CCControlEventTouchUpInside);
    finger.tap(200, 200);
    EXPECT_EQ(0u, scene->getChildrenCount());
    EXPECT_EQ("click:", g_log.at(1));
}

TEST_F(TouchClicks, SwallowSwitchesAreReadWhenTheNodeRegisters)
{
    struct Case
    {
        const char* name;
        std::function<CCNode*()> make;  // a node that takes a touch at (480, 320)
        std::function<void(CCNode*, bool)> setSwallow;
        std::function<bool(CCNode*)> getSwallow;
    };
    const std::vector<Case> cases = {
        {"menu",
         [&]() -> CCNode* {
             CCMenuItem* item = CCMenuItem::create(&target, menu_selector(Target::onItem));
             item->setContentSize(CCSizeMake(100, 50));
             CCMenu* m = CCMenu::create(item, NULL);
             m->setPosition(ccp(480, 320));
             return m;
         },
         [](CCNode* n, bool on) { static_cast<CCMenu*>(n)->setSwallowsTouches(on); },
         [](CCNode* n) { return static_cast<CCMenu*>(n)->getSwallowsTouches(); }},
        {"control button",
         [&]() -> CCNode* {
             CCControlButton* b = CCControlButton::create("OK", "Arial", 20);
             b->setPreferredSize(CCSizeMake(100, 50));
             b->setPosition(ccp(480, 320));
             return b;
         },
         [](CCNode* n, bool on) { static_cast<CCControl*>(n)->setSwallowsTouches(on); },
         [](CCNode* n) { return static_cast<CCControl*>(n)->getSwallowsTouches(); }},
        {"scroll view",
         [&]() -> CCNode* {
             CCScrollView* sv = CCScrollView::create(CCSizeMake(200, 200));
             sv->setPosition(ccp(380, 220));
             return sv;
         },
         [](CCNode* n, bool on) { static_cast<CCScrollView*>(n)->setSwaller(on); },
         [](CCNode* n) { return static_cast<CCScrollView*>(n)->getSwaller(); }},
    };
    for (const Case& c : cases) {
        Behind* behind = Behind::make();
        scene->addChild(behind);
        behind->setTouchEnabled(true);

        // on by default: the node takes the touch and swallows it
        CCNode* swallowing = c.make();
        EXPECT_TRUE(c.getSwallow(swallowing)) << c.name;
        scene->addChild(swallowing);
        finger.tap(480, 320);
        EXPECT_EQ(0, behind->began) << c.name;

        // switched off after registering: nothing changes until it registers again
        c.setSwallow(swallowing, false);
        finger.tap(480, 320);
        EXPECT_EQ(0, behind->began) << c.name;
        swallowing->retain();
        swallowing->removeFromParentAndCleanup(false);
        scene->addChild(swallowing);
        swallowing->release();
        finger.tap(480, 320);
        EXPECT_EQ(1, behind->began) << c.name;
        swallowing->removeFromParentAndCleanup(true);

        // switched off before entering: a delegate registered later gets the touch too
        CCNode* passing = c.make();
        c.setSwallow(passing, false);
        scene->addChild(passing);
        Behind* later = Behind::make();
        scene->addChild(later);
        later->setTouchEnabled(true);
        finger.tap(480, 320);
        EXPECT_EQ(1, later->began) << c.name;
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(TouchClicks, DraggingAScrollViewDoesNotFireTheMenuButtonInIt)
{
    CCScrollView* sv = scrollView();
    scene->addChild(sv);
    CCMenuItem* item = CCMenuItem::create(&target, menu_selector(Target::onItem));
    item->setContentSize(CCSizeMake(100, 50));
    item->setPosition(ccp(100, 100));  // world (480, 320), inside the view
    CCMenu* menu = CCMenu::create(item, NULL);
    menu->setPosition(CCPointZero);
    menu->setSwallowsTouches(false);  // so that the view gets the drag too
    sv->addChild(menu);

    finger.tap(480, 320);
    EXPECT_EQ(Log({"action", "click:"}), g_log);

    // the finger drags the list (and the item with it) and is lifted on the item
    g_log.clear();
    const float y0 = sv->getContentOffset().y;
    finger.began(480, 320);
    for (int step = 1; step <= 4; ++step) finger.moved(480, 320 - 10.0f * step);
    EXPECT_TRUE(sv->isTouchMoved());
    EXPECT_LT(sv->getContentOffset().y, y0);
    EXPECT_TRUE(item->isSelected());
    finger.ended(480, 280);
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(item->isSelected());

    // the flag lives for one touch
    finger.tap(480, 280);
    EXPECT_EQ(Log({"action", "click:"}), g_log);
}

TEST_F(TouchClicks, TouchesOutsideTheViewRectangleMissMenusAndButtonsInside)
{
    // view: x 380..580, y 220..420; the item and the button straddle its top edge
    CCScrollView* sv = scrollView();
    scene->addChild(sv);
    CCMenuItem* item = CCMenuItem::create(&target, menu_selector(Target::onItem));
    item->setContentSize(CCSizeMake(100, 50));
    item->setPosition(ccp(60, 200));  // world x 390..490, y 395..445
    CCMenu* menu = CCMenu::create(item, NULL);
    menu->setPosition(CCPointZero);
    sv->addChild(menu);
    // ahead of the view's priority 0, which swallows what it takes
    CCControlButton* b = button(sv, ccp(150, 180), -1);
    CCRect box = b->boundingBox();
    box.origin = b->getParent()->convertToWorldSpace(box.origin);
    ASSERT_TRUE(box.containsPoint(ccp(560, 430)) && box.containsPoint(ccp(560, 410)));

    finger.tap(400, 430);  // on the item, above the view
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(item->isSelected());
    finger.tap(400, 410);
    EXPECT_EQ(Log({"action", "click:"}), g_log);

    g_log.clear();
    finger.began(560, 430);  // on the button, above the view
    EXPECT_FALSE(b->isPushed());
    finger.ended(560, 430);
    EXPECT_TRUE(g_log.empty());
    finger.began(560, 410);
    EXPECT_TRUE(b->isPushed());
    finger.ended(560, 410);
    EXPECT_EQ(Log({"down", "click:", "upInside"}), g_log);

    // an invisible ancestor between the button and the scene refuses it as well
    CCNode* holder = CCNode::create();
    scene->addChild(holder);
    CCControlButton* hidden = button(holder, ccp(100, 100));
    holder->setVisible(false);
    g_log.clear();
    finger.tap(100, 100);
    EXPECT_FALSE(hidden->isPushed());
    EXPECT_TRUE(g_log.empty());
}

TEST_F(TouchClicks, TouchMoveSwitchOffFreezesScrollingAndKeepsMenusToTheFirstItem)
{
    CCScrollView* sv = scrollView();
    sv->setContentOffset(ccp(0, -200));
    scene->addChild(sv);
    CCDirector::sharedDirector()->setEnableTouchMove(false);
    const CCPoint before = sv->getContentOffset();
    finger.began(480, 320);
    for (int step = 1; step <= 4; ++step) finger.moved(480, 320 + 20.0f * step);
    EXPECT_FALSE(sv->isTouchMoved());
    EXPECT_FLOAT_EQ(before.y, sv->getContentOffset().y);
    finger.ended(480, 400);

    CCDirector::sharedDirector()->setEnableTouchMove(true);
    finger.began(480, 320);
    for (int step = 1; step <= 4; ++step) finger.moved(480, 320 + 20.0f * step);
    EXPECT_TRUE(sv->isTouchMoved());
    EXPECT_GT(sv->getContentOffset().y, before.y);
    finger.ended(480, 400);
    sv->removeFromParentAndCleanup(true);

    // two items side by side: A x 380..480, B x 480..580 (y 295..345)
    CCMenuItem* a = CCMenuItem::create(&target, menu_selector(Target::onItem));
    CCMenuItem* b = CCMenuItem::create(&target, menu_selector(Target::onItem));
    a->setContentSize(CCSizeMake(100, 50));
    b->setContentSize(CCSizeMake(100, 50));
    a->setPosition(ccp(-50, 0));
    b->setPosition(ccp(51, 0));
    CCMenu* menu = CCMenu::create(a, b, NULL);
    menu->setPosition(ccp(480, 320));
    scene->addChild(menu);

    struct Case
    {
        bool switchOn;
        std::vector<float> path;  // x positions: down, moves..., up
        const char* fires;        // "a", "b" or ""
    };
    const std::vector<Case> cases = {
        {true, {400, 560}, "b"},        // the engine's rule: the item under the finger
        {false, {400, 560}, ""},        // not the item touched first
        {false, {400, 560, 410}, "a"},  // back on the first one
        {false, {400, 410}, "a"},
    };
    for (const Case& c : cases) {
        CCDirector::sharedDirector()->setEnableTouchMove(c.switchOn);
        g_log.clear();
        CCObject* hit = NULL;
        struct Spy : public CCObject
        {
            CCObject** hit;
            void on(CCObject* s)
            {
                *hit = s;
                g_log.push_back("action");
            }
        } spy;
        spy.hit = &hit;
        a->setTarget(&spy, menu_selector(Spy::on));
        b->setTarget(&spy, menu_selector(Spy::on));
        finger.began(c.path.front(), 320);
        for (size_t i = 1; i + 1 < c.path.size(); ++i) finger.moved(c.path[i], 320);
        finger.moved(c.path.back(), 320);
        finger.ended(c.path.back(), 320);
        CCObject* want = std::string(c.fires) == "a" ? (CCObject*)a : std::string(c.fires) == "b" ? (CCObject*)b : NULL;
        EXPECT_EQ(want, hit) << c.switchOn << " to " << c.path.back();
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
    }

    // a cancelled touch forgets the first item: the next touch starts afresh
    CCDirector::sharedDirector()->setEnableTouchMove(false);
    a->setTarget(&target, menu_selector(Target::onItem));
    b->setTarget(&target, menu_selector(Target::onItem));
    finger.began(400, 320);
    finger.cancelled();
    EXPECT_FALSE(a->isSelected());
    g_log.clear();
    finger.tap(560, 320);
    EXPECT_EQ(Log({"action", "click:"}), g_log);
}

TEST_F(TouchClicks, SpriteItemsShrinkWhilePressedUnlessSwitchedOff)
{
    CCNode* normal = box(100, 50);
    CCNode* selected = box(100, 50);
    CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selected, &target, menu_selector(Target::onItem));
    menuWith(item);

    // an action's first frame starts it; 0.05 s later it is half-way, at 0.1 s done
    finger.began(480, 320);
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    zr_test::runFrames(2, 0.05f);
    EXPECT_NEAR(0.9f, item->getScale(), 1e-4);
    zr_test::runFrame(0.05f);
    EXPECT_FLOAT_EQ(0.8f, item->getScale());
    finger.ended(480, 320);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    zr_test::runFrames(2, 0.05f);
    EXPECT_NEAR(0.9f, item->getScale(), 1e-4);
    zr_test::runFrame(0.05f);
    EXPECT_FLOAT_EQ(1.0f, item->getScale());
    EXPECT_EQ(Log({"action", "click:"}), g_log);

    // a pressed-again item goes back to its own scale, not to the one it had mid-way
    item->setScale(2.0f);
    finger.began(480, 320);
    zr_test::runFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(1.6f, item->getScale());
    finger.cancelled();
    zr_test::runFrames(2, 0.05f);  // half-way back
    finger.began(480, 320);
    finger.ended(480, 320);
    zr_test::runFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(2.0f, item->getScale());

    // selected by code (a current tab) and then pressed: released, it is back at its own scale
    item->setScale(1.0f);
    item->selected();
    zr_test::runFrames(4, 0.05f);
    finger.began(480, 320);
    zr_test::runFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(0.8f, item->getScale());
    finger.ended(480, 320);
    zr_test::runFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(1.0f, item->getScale());
    g_log.clear();

    // switched off: the images change, the scale does not
    item->setScale(1.0f);
    item->setIsScale(false);
    EXPECT_FALSE(item->getIsScale());
    finger.began(480, 320);
    EXPECT_TRUE(selected->isVisible());
    zr_test::runFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(1.0f, item->getScale());
    finger.ended(480, 320);
    zr_test::runFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(1.0f, item->getScale());

    // switched off while pressed: the release still restores the scale
    item->setIsScale(true);
    finger.began(480, 320);
    zr_test::runFrames(4, 0.05f);
    item->setIsScale(false);
    finger.ended(480, 320);
    zr_test::runFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(1.0f, item->getScale());
}

// A layout may stretch an item unevenly (a touch area over the whole screen):
// the press shrinks each axis from its own scale and the release restores both.
TEST_F(TouchClicks, UnevenlyScaledSpriteItemsKeepTheirShapeThroughAPress)
{
    CCMenuItemSprite* item = CCMenuItemSprite::create(box(100, 50), box(100, 50), &target, menu_selector(Target::onItem));
    item->setScaleX(3.0f);
    item->setScaleY(2.0f);
    menuWith(item);

    testing::internal::CaptureStderr();
    finger.began(480, 320);
    zr_test::runFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(2.4f, item->getScaleX());
    EXPECT_FLOAT_EQ(1.6f, item->getScaleY());
    finger.ended(480, 320);
    zr_test::runFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(3.0f, item->getScaleX());
    EXPECT_FLOAT_EQ(2.0f, item->getScaleY());
    // pressed again half-way back: it still returns to its own shape
    finger.began(480, 320);
    zr_test::runFrames(4, 0.05f);
    finger.ended(480, 320);
    zr_test::runFrames(2, 0.05f);
    finger.began(480, 320);
    finger.ended(480, 320);
    zr_test::runFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(3.0f, item->getScaleX());
    EXPECT_FLOAT_EQ(2.0f, item->getScaleY());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(Log({"action", "click:", "action", "click:", "action", "click:"}), g_log);
}

}  // namespace test_touch_clicks
