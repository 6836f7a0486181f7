// Menus: hit testing, activation on touch end, tracking, priority; the item kinds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NodesStage.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCSet.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "touch_dispatcher/CCTouchHandler.h"

namespace test_menu {

// Drives menus with simulated touches through the director's real touch dispatcher, and checks the
// item kinds by calling them directly. MenuTest puts one 100x50 item in a menu at the window's
// centre; began, moved and ended reposition one shared touch and hand it to the dispatcher, and
// Target records what the item reports. A touch sequence must start with began, because the menu
// tracks an item from there until the end of the touch. The MenuItemTest cases need no scene or
// touches, so they call activate, selected and setEnabled themselves and drain the autorelease
// pool at the end.
USING_NS_CC;

namespace {

class Target : public CCObject
{
public:
    // Senders are kept as plain pointers without a retain, so they serve for counting and for
    // comparison with nodes known to be alive.
    std::vector<CCObject*> hits;
    std::function<void()> onHit;
    void onItem(CCObject* sender)
    {
        hits.push_back(sender);
        // The hit is stored before the hook runs, so it is counted even when the hook takes the
        // menu apart.
        if (onHit) onHit();
    }
};

// A label stand-in: text and colour.
class FakeLabel : public CCNodeRGBA, public CCLabelProtocol
{
public:
    std::string text;
    static FakeLabel* make(const char* t)
    {
        FakeLabel* l = new FakeLabel();
        l->init();
        l->setString(t);
        l->autorelease();
        return l;
    }
    virtual void setString(const char* s)
    {
        text = s;
        // Ten points of width per character let a test see that an item took over its label's
        // size: "ok" is 20 wide and "cancel" 60.
        setContentSize(CCSizeMake(10.0f * text.size(), 20));
    }
    virtual const char* getString() { return text.c_str(); }
};

CCNode* box(float w, float h)
{
    CCNode* n = CCNode::create();
    n->setContentSize(CCSizeMake(w, h));
    return n;
}

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = zr_test::presentEmptyScene();
        // The item keeps a pointer to the fixture's target, which lives as a member and so
        // outlasts the menu removed in TearDown.
        item = CCMenuItem::create(&target, menu_selector(Target::onItem));
        item->setContentSize(CCSizeMake(100, 50));
        menu = CCMenu::create(item, NULL);
        // (480, 320) is the middle of the 960x640 window. Items are placed relative to this point.
        menu->setPosition(ccp(480, 320));
        scene->addChild(menu);
        touch = new CCTouch();
        // The set holds its own reference, so the release in TearDown gives up the one from new
        // and the set's goes when the fixture is destroyed.
        touches.addObject(touch);
    }
    void TearDown() override
    {
        scene->removeAllChildrenWithCleanup(true);
        touch->release();
        CCPoolManager::sharedPoolManager()->pop();
    }
    // a touch at GL coordinates (x, y)
    void at(float x, float y) { touch->setTouchInfo(0, x, 640 - y); }
    CCTouchDispatcher* dispatcher() { return CCDirector::sharedDirector()->getTouchDispatcher(); }
    // The position must be written before the dispatcher is called, since handlers read it from
    // the touch. GL y 300 is stored as view y 640 - 300 = 340.
    void began(float x, float y) { at(x, y); dispatcher()->touchesBegan(&touches, NULL); }
    void moved(float x, float y) { at(x, y); dispatcher()->touchesMoved(&touches, NULL); }
    void ended(float x, float y) { at(x, y); dispatcher()->touchesEnded(&touches, NULL); }

    Target target;
    CCScene* scene = nullptr;
    CCMenuItem* item = nullptr;
    CCMenu* menu = nullptr;
    CCTouch* touch = nullptr;
    CCSet touches;
};

TEST_F(MenuTest, ItemFiresOnlyOnTouchEndInsideIt)
{
    // the item (100x50, anchor in the middle) sits at the menu's centre: x 430..530, y 295..345
    began(500, 300);
    // Touching down selects the item without firing it; the callback waits for the end of the
    // touch.
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(target.hits.empty());
    ended(500, 300);
    EXPECT_FALSE(item->isSelected());
    ASSERT_EQ(1u, target.hits.size());
    EXPECT_EQ(item, target.hits[0]);

    // leaving the item before the end cancels it; coming back re-selects it
    began(500, 300);
    // x = 600 is past the right edge at 530. The item loses its selection, but the menu keeps
    // following the touch, which makes the re-entry below possible.
    moved(600, 300);
    EXPECT_FALSE(item->isSelected());
    ended(600, 300);
    EXPECT_EQ(1u, target.hits.size());
    began(500, 300);
    moved(600, 300);
    moved(510, 310);
    EXPECT_TRUE(item->isSelected());
    ended(510, 310);
    EXPECT_EQ(2u, target.hits.size());

    // the edges count
    began(430, 295);
    // (430, 295) is exactly the bottom-left corner, 480 - 50 and 320 - 25, so the hit test has to
    // include its lower bounds.
    ended(430, 295);
    EXPECT_EQ(3u, target.hits.size());
}

TEST_F(MenuTest, TouchesTheMenuDoesNotTakeGoOn)
{
    // Claims whatever touch it is offered and counts it, which shows what got past the menu.
    struct Behind : public CCLayer
    {
        int began = 0;
        virtual bool ccTouchBegan(CCTouch*, CCEvent*) { ++began; return true; }
    };
    Behind* behind = new Behind();
    behind->init();
    behind->autorelease();
    // One-by-one delivery is what leads to ccTouchBegan; a layer receiving touches as sets would
    // never reach the override.
    behind->setTouchMode(kCCTouchesOneByOne);
    scene->addChild(behind);
    behind->setTouchEnabled(true);

    // The menu covers the whole window, yet it declines a touch that hits no item, so the layer
    // behind still gets it.
    began(10, 10);  // outside the item
    ended(10, 10);
    EXPECT_EQ(1, behind->began);

    began(480, 320);  // the menu swallows it
    ended(480, 320);
    EXPECT_EQ(1, behind->began);
    EXPECT_EQ(1u, target.hits.size());

    // a handler ahead of the menu's -128 gets it first
    menu->setHandlerPriority(10);
    // Lower priorities are served first. At 10 the menu now comes after the layer, which claims
    // the touch, so the item's hit count stays at 1.
    began(480, 320);
    ended(480, 320);
    EXPECT_EQ(2, behind->began);
    EXPECT_EQ(1u, target.hits.size());
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndItemsTakeNoTouch)
{
    // Each switch takes a flag, so one entry can both apply its condition and undo it. The last
    // case hides an ancestor, which means the menu has to look at its parents' visibility as well
    // as its own.
    const std::vector<std::pair<const char*, std::function<void(bool)> > > cases = {
        {"item disabled", [&](bool off) { item->setEnabled(!off); }},
        {"item hidden", [&](bool off) { item->setVisible(!off); }},
        {"menu disabled", [&](bool off) { menu->setEnabled(!off); }},
        {"menu hidden", [&](bool off) { menu->setVisible(!off); }},
        {"scene hidden", [&](bool off) { scene->setVisible(!off); }},
    };
    for (const auto& c : cases) {
        c.second(true);
        began(480, 320);
        ended(480, 320);
        // Hits are never cleared between cases, so a single stray activation would also fail the
        // cases after it; the name in the message points to the first.
        EXPECT_TRUE(target.hits.empty()) << c.first;
        c.second(false);
    }
    // With everything switched back a touch must work again, which shows that the empty results
    // came from the switches and not from a dead setup.
    began(480, 320);
    ended(480, 320);
    EXPECT_EQ(1u, target.hits.size());
}

TEST_F(MenuTest, LeavingTheStageAbortsTracking)
{
    // Removal drops the scene's reference, and the menu is used again further down.
    menu->retain();
    began(480, 320);
    ASSERT_TRUE(item->isSelected());
    menu->removeFromParentAndCleanup(false);
    // Leaving the stage in mid-touch has to deselect the item, as the menu will not hear the end
    // of that touch.
    EXPECT_FALSE(item->isSelected());
    ended(480, 320);  // the menu is no longer registered
    EXPECT_TRUE(target.hits.empty());

    scene->addChild(menu);
    // Entering again registers the menu anew, with no tracking left over from the aborted touch.
    began(480, 320);
    ended(480, 320);
    EXPECT_EQ(1u, target.hits.size());
    menu->release();
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu)
{
    // The hook runs inside the menu's own touch-end handling, so the menu and the dispatcher both
    // have to withstand the removal while they are still working.
    target.onHit = [&]() { menu->removeFromParentAndCleanup(true); };
    began(480, 320);
    ended(480, 320);
    EXPECT_EQ(1u, target.hits.size());
    EXPECT_EQ(0u, scene->getChildrenCount());
    // and the next touch finds nothing registered
    began(480, 320);
    ended(480, 320);
    EXPECT_EQ(1u, target.hits.size());
}

TEST_F(MenuTest, ItemsRemovedWhileTrackedAreForgotten)
{
    began(480, 320);
    // The item goes away between began and ended. The menu must drop its pointer to it, or the end
    // of the touch would fire an item it no longer holds.
    menu->removeAllChildrenWithCleanup(true);
    ended(480, 320);
    EXPECT_TRUE(target.hits.empty());
}

TEST_F(MenuTest, AlignmentHelpers)
{
    CCMenuItem* second = CCMenuItem::create();
    second->setContentSize(CCSizeMake(60, 30));
    menu->addChild(second);

    menu->alignItemsVertically();
    // total height 50 + 5 + 30 = 85, centred on the menu's origin
    EXPECT_FLOAT_EQ(0, item->getPositionX());
    // The first item hangs from the top edge at 42.5, so its centre is at 17.5. The second starts
    // 50 + 5 lower and is 30 high, which puts its centre at -27.5.
    EXPECT_FLOAT_EQ(42.5f - 25, item->getPositionY());
    EXPECT_FLOAT_EQ(42.5f - 55 - 15, second->getPositionY());

    menu->alignItemsHorizontallyWithPadding(10);
    // total width 100 + 10 + 60 = 170
    EXPECT_FLOAT_EQ(-85 + 50, item->getPositionX());
    // The first item's centre is at -35; the second begins at -85 + 100 + 10 = 25 and is centred
    // at 55.
    EXPECT_FLOAT_EQ(-85 + 110 + 30, second->getPositionX());
    EXPECT_FLOAT_EQ(0, second->getPositionY());

    // a row list too short for the items is refused without touching anything
    menu->alignItemsInColumnsWithArray(CCArray::create(CCInteger::create(1), NULL));
    // One place for two items does not fit, so x is still -35 from the horizontal layout.
    EXPECT_FLOAT_EQ(-85 + 50, item->getPositionX());
    menu->alignItemsInColumnsWithArray(CCArray::create(CCInteger::create(2), NULL));
    // Two items in one row split the 960 wide window into three parts: 320 and 640, or -160 and
    // 160 from the menu's centre.
    EXPECT_FLOAT_EQ(960 / 3.0f - 480, item->getPositionX());
    EXPECT_FLOAT_EQ(2 * 960 / 3.0f - 480, second->getPositionX());
    // one item per row, through the variable argument list
    menu->alignItemsInColumns(1, 1, 0);
    // The 0 ends the list. A row with one item puts it at 960 / 2 - 480 = 0.
    EXPECT_FLOAT_EQ(0, item->getPositionX());
    EXPECT_FLOAT_EQ(0, second->getPositionX());
    EXPECT_GT(item->getPositionY(), second->getPositionY());
}

TEST_F(MenuTest, MenuIsCentredFullWindowAndUsesTheMenuPriority)
{
    CCMenu* fresh = CCMenu::create();
    EXPECT_FLOAT_EQ(480, fresh->getPositionX());
    EXPECT_FLOAT_EQ(320, fresh->getPositionY());
    EXPECT_FLOAT_EQ(960, fresh->getContentSize().width);
    // With the anchor ignored, the position gives the menu's lower-left origin, so an item at (0,
    // 0) lands in the middle of the window despite the full-window size.
    EXPECT_TRUE(fresh->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(kCCMenuHandlerPriority, fresh->getTouchPriority());
    // The touch handler can be looked up once the menu has entered the running scene.
    scene->addChild(fresh);
    CCTouchHandler* handler = dispatcher()->findHandler(fresh);
    ASSERT_TRUE(handler != NULL);
    EXPECT_EQ(-128, handler->getPriority());
    // The cast relies on the menu having registered for one-by-one delivery; swallowing is what
    // keeps its touches from the handlers after it.
    EXPECT_TRUE(static_cast<CCTargetedTouchHandler*>(handler)->isSwallowsTouches());
}

TEST(MenuItemTest, SpriteItemShowsTheImageOfItsState)
{
    CCNode* normal = box(80, 40);
    CCNode* selected = box(90, 45);
    CCNode* disabled = box(70, 35);
    CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selected, disabled);
    // The three images differ in size, so 80 can only come from the normal one.
    EXPECT_FLOAT_EQ(80, item->getContentSize().width);
    // All three images stay attached as children; the state is shown by switching their
    // visibility.
    EXPECT_EQ(3u, item->getChildrenCount());

    struct State { bool normal, selected, disabled; };
    auto shown = [&]() { return State{normal->isVisible(), selected->isVisible(), disabled->isVisible()}; };
    State s = shown();
    EXPECT_TRUE(s.normal && !s.selected && !s.disabled);
    item->selected();
    s = shown();
    EXPECT_TRUE(!s.normal && s.selected && !s.disabled);
    // Deselecting first means that the disabled image is reached from the normal state, not from
    // the selected one.
    item->unselected();
    item->setEnabled(false);
    s = shown();
    EXPECT_TRUE(!s.normal && !s.selected && s.disabled);
    item->setEnabled(true);
    s = shown();
    EXPECT_TRUE(s.normal && !s.selected && !s.disabled);

    // without a selected image the normal one stays while selected
    CCNode* only = box(10, 10);
    CCMenuItemSprite* plain = CCMenuItemSprite::create(only, NULL);
    plain->selected();
    EXPECT_TRUE(only->isVisible());
    plain->setNormalImage(NULL);  // dropping the image is safe
    EXPECT_EQ(0u, plain->getChildrenCount());
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(MenuItemTest, LabelItemSetsTextAndDisabledColour)
{
    Target target;
    FakeLabel* label = FakeLabel::make("ok");
    label->setColor(ccc3(10, 20, 30));
    CCMenuItemLabel* item = CCMenuItemLabel::create(label, &target, menu_selector(Target::onItem));
    EXPECT_FLOAT_EQ(20, item->getContentSize().width);
    item->setString("cancel");
    EXPECT_EQ("cancel", label->text);
    EXPECT_FLOAT_EQ(60, item->getContentSize().width);

    item->setEnabled(false);
    // Disabling puts the item's default disabled colour on the label, with red 126, and remembers
    // the label's own colour for enabling it again.
    EXPECT_EQ(126, label->getColor().r);
    // A direct activate() skips the menu's checks, so the item itself has to refuse while
    // disabled.
    item->activate();
    EXPECT_TRUE(target.hits.empty());
    item->setEnabled(true);
    EXPECT_EQ(10, label->getColor().r);
    item->activate();
    EXPECT_EQ(1u, target.hits.size());

    // a plain node as label: no text, no colour, no crash
    CCMenuItemLabel* bare = CCMenuItemLabel::create(box(5, 5));
    // The node supports neither the label nor the colour interface, so the item has to find that
    // out before using them.
    bare->setString("x");
    bare->setEnabled(false);
    EXPECT_FALSE(bare->isEnabled());
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(MenuItemTest, ToggleCyclesItsSubItems)
{
    Target target;
    CCMenuItem* on = CCMenuItem::create();
    on->setContentSize(CCSizeMake(30, 10));
    CCMenuItem* off = CCMenuItem::create();
    off->setContentSize(CCSizeMake(40, 12));
    CCMenuItemToggle* toggle = CCMenuItemToggle::createWithTarget(&target, menu_selector(Target::onItem), on, off, NULL);
    EXPECT_EQ(0u, toggle->getSelectedIndex());
    EXPECT_EQ(on, toggle->selectedItem());
    // The toggle takes its size from the sub-item on show, here 30 wide.
    EXPECT_FLOAT_EQ(30, toggle->getContentSize().width);

    toggle->activate();
    // Activation advances the index before reporting, and the sender is the toggle rather than the
    // sub-item.
    EXPECT_EQ(1u, toggle->getSelectedIndex());
    EXPECT_EQ(off, toggle->selectedItem());
    EXPECT_EQ(off->getParent(), toggle);
    // The hidden sub-item is out of the tree but still owned by the toggle, so the next activation
    // can wrap from 1 back to 0.
    EXPECT_EQ(NULL, on->getParent());
    ASSERT_EQ(1u, target.hits.size());
    EXPECT_EQ(toggle, target.hits[0]);
    toggle->activate();
    EXPECT_EQ(0u, toggle->getSelectedIndex());

    toggle->setEnabled(false);
    EXPECT_FALSE(on->isEnabled());
    // The state must reach sub-items that are not attached at the moment, or they would come up
    // enabled later.
    EXPECT_FALSE(off->isEnabled());

    // an empty toggle is inert
    CCMenuItemToggle* empty = CCMenuItemToggle::create();
    empty->activate();
    empty->selected();
    EXPECT_EQ(NULL, empty->selectedItem());
    CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace

}  // namespace test_menu
