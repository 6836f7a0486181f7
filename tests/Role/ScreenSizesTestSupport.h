#ifndef ZR_TESTS_ROLE_SCREEN_SIZES_TEST_SUPPORT_H
#define ZR_TESTS_ROLE_SCREEN_SIZES_TEST_SUPPORT_H

// Screens from their shipped layouts inside the hub on the three design sizes
// (320x480, 320x568, 384x512 points at content scale 2), as a table of screen
// cases that each suite fills with its own screens: on every size a screen lies
// on the screen, a screen that sits between the hub's header and command bar
// keeps clear of both, its lists take all the room the taller screen gives and
// its pieces stand centred where the screen is wider, it hides the hub's map
// beneath it and no window takes the touches beside it; a pop-up has a panel
// and its backdrop covers the screen, and nothing beneath it answers a tap; a
// scene of its own
// covers the screen. On every screen the texts keep to their places and its
// panels and lists hide what lies beneath them (../Window/ScreenLayoutChecks.h:
// no text over another, none past its frame, none under art; no body see-through).
// ZR_KEEP_RENDERS=1 writes each case's picture to screen-sizes-out/ beside the
// test program.

#include "../Window/PortraitTestSupport.h"
#include "../Window/ScreenLayoutChecks.h"
#include "NodesStage.h"
#include "RichBox.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

#include "cocoa/CCSet.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "menu_nodes/CCMenu.h"
#include "support/CCDrawSignature.h"
#include "text_input_node/CCIMEDispatcher.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include "AlertView.h"
#include "ChannelSdk.h"
#include "PaymentQueue.h"
#include "SmsComposer.h"
#include "SocketClient.h"
#include "SystemApp.h"
#include "WeChatApi.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "Game/Window/ZR_Modal.h"
#include "Game/Role/ZR_LayerRoleInfoHeader.h"
#include "Game/Startup/ZR_LayerMap.h"
#include "Game/Startup/ZR_SceneMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace screensizes {

struct StageCase
{
    const char* name;
    zr_test::Stage stage;
};

// The phone stage first: the other sizes are held against it.
inline const std::vector<StageCase>& stages()
{
    static const std::vector<StageCase> all = {
        {"phone_320x480", zr_test::portraitStage(480)},
        {"phone_320x568", zr_test::portraitStage(568)},
        {"tablet_384x512", zr_test::tabletStage()},
    };
    return all;
}

// Where a screen stands.
enum class Place
{
    kBetweenBars,  // the hub's content, between its header and its command bar
    kPopup,        // a panel over the hub, its header and its command bar
    kHubPopup,     // a panel in the hub's content, between its header and its command bar
    kScene,        // a scene of its own
};

// The lists of a screen whose height follows the screen's, looked up when the
// screen has settled (screens may build their lists anew).
typedef std::function<std::vector<cocos2d::extension::CCScrollView*>(cocos2d::CCNode* screen)> ListsOf;

struct ScreenCase
{
    const char* name;
    Place place;
    // Opens the screen in the hub (or as its own scene) on the current stage; its root.
    std::function<cocos2d::CCNode*(ZR_SceneMain* hub)> open;
    ListsOf lists = nullptr;
    int frames = 30;  // of 1/60 s before the look: pop-in actions and timelines done
};

inline void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// Whether a case stands in the hub's content, between its bars. Other cases may
// stand before the hub exists (the start-up's and the login's screens): their
// `present` readies the stage and returns null, and `open` gets no hub.
inline bool needsTheHub(const ScreenCase& c) { return c.place == Place::kBetweenBars || c.place == Place::kHubPopup; }

template <class T>
void collect(cocos2d::CCNode* node, std::vector<T*>& out)
{
    if (!node)
        return;
    if (T* t = dynamic_cast<T*>(node))
        out.push_back(t);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect<T>(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
}

template <class T>
T* first(cocos2d::CCNode* root)
{
    std::vector<T*> found;
    collect<T>(root, found);
    return found.empty() ? nullptr : found.front();
}

inline bool shownUnder(cocos2d::CCNode* node, cocos2d::CCNode* root)
{
    for (; node && node != root; node = node->getParent())
        if (!node->isVisible())
            return false;
    return node == root && (!root || root->isVisible());
}

// A rich text box that scrolls clips what it holds to its view, as a scroll view does.
inline RichBox* scrollingBox(cocos2d::CCNode* node)
{
    RichBox* box = dynamic_cast<RichBox*>(node);
    return box && box->getRbContent()->scrollable != 0 ? box : nullptr;
}

inline bool insideScrollView(cocos2d::CCNode* node, cocos2d::CCNode* root)
{
    for (node = node->getParent(); node && node != root; node = node->getParent())
        if (dynamic_cast<cocos2d::extension::CCScrollView*>(node) || scrollingBox(node))
            return true;
    return false;
}

// A part of a panel or of a button, which draws it as one piece.
inline bool partOfAPiece(cocos2d::CCNode* node, cocos2d::CCNode* root)
{
    for (node = node->getParent(); node && node != root; node = node->getParent())
        if (dynamic_cast<cocos2d::extension::CCScale9Sprite*>(node) ||
            dynamic_cast<cocos2d::extension::CCControlButton*>(node))
            return true;
    return false;
}

// A scroll view's view rectangle in world points.
inline cocos2d::CCRect viewBox(cocos2d::extension::CCScrollView* view)
{
    cocos2d::CCPoint origin = view->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    const cocos2d::CCSize& size = view->getViewSize();
    return cocos2d::CCRect(origin.x, origin.y, size.width * view->getScaleX(), size.height * view->getScaleY());
}

inline cocos2d::CCRect screenBox()
{
    cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    return cocos2d::CCRect(0, 0, win.width, win.height);
}

// A piece the player sees: a sprite, a panel, a text, a colour layer, a button,
// or a scroll view or scrolling rich text box (by its view; what it holds is
// clipped to it).
struct Piece
{
    cocos2d::CCNode* node;
    cocos2d::CCRect box;
};

inline std::vector<Piece> drawnPieces(cocos2d::CCNode* root)
{
    using namespace cocos2d;
    using namespace cocos2d::extension;
    std::vector<CCNode*> nodes;
    collect<CCNode>(root, nodes);
    std::vector<Piece> out;
    for (CCNode* node : nodes)
    {
        if (!shownUnder(node, root) || insideScrollView(node, root) || partOfAPiece(node, root))
            continue;
        if (CCScrollView* view = dynamic_cast<CCScrollView*>(node))
        {
            out.push_back({view, viewBox(view)});
            continue;
        }
        if (RichBox* box = scrollingBox(node))
        {
            out.push_back({box, box->getViewRect()});
            continue;
        }
        if (node->getContentSize().width <= 0 || node->getContentSize().height <= 0)
            continue;
        if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
        {
            if (std::string(label->getString()).find_first_not_of(" \n") == std::string::npos)
                continue;
        }
        if (CCRGBAProtocol* tint = dynamic_cast<CCRGBAProtocol*>(node))
        {
            if (tint->getOpacity() == 0)
                continue;
        }
        if (dynamic_cast<CCSprite*>(node) || dynamic_cast<CCScale9Sprite*>(node) || dynamic_cast<CCLayerColor*>(node) ||
            dynamic_cast<CCControlButton*>(node) || dynamic_cast<CCLabelTTF*>(node))
            out.push_back({node, zrtest::worldBox(node)});
    }
    return out;
}

// A piece that covers the whole screen is a backdrop.
inline bool isBackdrop(const Piece& p) { return zrtest::within(screenBox(), p.box); }

// A band across the screen stands wherever the screen is wide.
inline bool spansTheWidth(const Piece& p)
{
    const cocos2d::CCRect screen = screenBox();
    return p.box.getMinX() <= screen.getMinX() + 0.5f && p.box.getMaxX() >= screen.getMaxX() - 0.5f;
}

inline bool under(cocos2d::CCNode* node, cocos2d::CCNode* ancestor)
{
    for (; node; node = node->getParent())
        if (node == ancestor)
            return true;
    return false;
}

// The hub's header and command bar on the running scene.
struct Bars
{
    cocos2d::CCRect header;  // the header's panel
    cocos2d::CCRect bar;     // the command bar's art
    bool found = false;
    float bandBottom() const { return bar.getMaxY(); }
    float bandTop() const { return header.getMinY(); }
};

inline Bars barsOf(cocos2d::CCScene* scene)
{
    using namespace cocos2d;
    using namespace cocos2d::extension;
    Bars bars;
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    ZR_LayerRoleInfoHeader* header = hub ? first<ZR_LayerRoleInfoHeader>(hub) : nullptr;
    CCNode* command = scene ? scene->getChildByTag(kZRSceneMainCommandTag) : nullptr;
    CCScale9Sprite* panel = zrtest::panelOf(header);
    if (!panel || !command)
        return bars;
    bars.header = zrtest::worldBox(panel);
    float area = 0;
    for (const Piece& p : drawnPieces(command))
    {
        bool inButton = false;
        for (CCNode* n = p.node; n && n != command; n = n->getParent())
            inButton = inButton || dynamic_cast<CCMenuItem*>(n) != nullptr;
        if (!inButton && p.box.size.width * p.box.size.height > area)
        {
            area = p.box.size.width * p.box.size.height;
            bars.bar = p.box;
        }
    }
    bars.found = area > 0;
    return bars;
}

// What a case's look is measured by, to hold the other sizes against the phone's.
struct Look
{
    bool found = false;
    cocos2d::CCRect pieces;  // all pieces but the backdrops and the bands across the screen
    cocos2d::CCRect withBands;  // all pieces but the backdrops wider than the design (on the phone a design-wide
                                // piece spans the screen)
    std::vector<cocos2d::CCRect> lists;
};

inline cocos2d::CCRect unite(const cocos2d::CCRect& a, const cocos2d::CCRect& b)
{
    float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return cocos2d::CCRect(x0, y0, x1 - x0, y1 - y0);
}

inline std::string describe(const Piece& p)
{
    std::string what = typeid(*p.node).name();
    if (cocos2d::CCLabelTTF* label = dynamic_cast<cocos2d::CCLabelTTF*>(p.node))
        what += std::string(" \"") + label->getString() + "\"";
    return what + " " + zrtest::describeBox(p.box);
}

// The checks of one case on the current stage; the look it had.
inline Look checkScreen(const ScreenCase& c, cocos2d::CCNode* root)
{
    using namespace cocos2d;
    using namespace cocos2d::extension;
    Look look;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    const CCRect screen = screenBox();
    std::vector<Piece> pieces = drawnPieces(root);
    EXPECT_FALSE(pieces.empty()) << "nothing drawn";

    Bars bars = barsOf(scene);
    const bool betweenBars = c.place == Place::kBetweenBars || c.place == Place::kHubPopup;
    if (betweenBars)
        EXPECT_TRUE(bars.found) << "the hub's header and command bar";

    bool first = true;
    bool firstOfAll = true;
    for (const Piece& p : pieces)
    {
        // A picture of the design's size covers the phone, but not a wider screen.
        if (isBackdrop(p) && p.box.size.width <= 320.5f && !dynamic_cast<CCLayerColor*>(p.node))
        {
            look.withBands = firstOfAll ? p.box : unite(look.withBands, p.box);
            firstOfAll = false;
        }
        if (isBackdrop(p))
            continue;
        look.withBands = firstOfAll ? p.box : unite(look.withBands, p.box);
        firstOfAll = false;
        if (!spansTheWidth(p))
        {
            look.pieces = first ? p.box : unite(look.pieces, p.box);
            first = false;
        }
        EXPECT_TRUE(zrtest::within(p.box, screen)) << "off the screen: " << describe(p);
        if (betweenBars && bars.found)
        {
            EXPECT_GE(p.box.getMinY(), bars.bandBottom() - 0.5f) << "under the command bar: " << describe(p);
            EXPECT_LE(p.box.getMaxY(), bars.bandTop() + 0.5f) << "under the header: " << describe(p);
        }
    }
    look.found = !first;

    zrtest::expectTextsInPlace(root);
    if (c.place == Place::kBetweenBars && bars.found && !zrtest::coverStillOpen(c.name))
        zrtest::expectCoversBand(scene, bars.bandBottom(), bars.bandTop(), screensizes::first<ZR_LayerMap>(scene));

    if (c.place == Place::kPopup || c.place == Place::kHubPopup)
    {
        EXPECT_NE(nullptr, zrtest::panelOf(root)) << "a panel";
        // A dimmed backdrop dims all of the screen.
        for (const Piece& p : pieces)
            if (dynamic_cast<CCLayerColor*>(p.node) && p.box.size.width * p.box.size.height > screen.size.width * 100)
                EXPECT_TRUE(isBackdrop(p)) << "a backdrop short of the screen: " << describe(p);
    }
    else
    {
        // The screen, with the hub's map beneath a hub screen, hides what lies below.
        CCNode* drawn = c.place == Place::kScene ? root : (CCNode*)scene;
        EXPECT_EQ(0, zrtest::seeThroughPixels(drawn, screen, 0)) << "the backdrop leaves the screen uncovered";
    }

    // Its panels, lists and body layers hide what lies beneath them: another
    // screen, or the hub's map where the screen does not stand on it on purpose.
    if (zrtest::standsOnTheMap(c.name))
        zrtest::expectBodiesHide(root, scene);
    else
        zrtest::expectBodiesHide(root);

    std::vector<CCScrollView*> lists;
    if (c.lists)
        lists = c.lists(root);
    for (CCScrollView* list : lists)
    {
        EXPECT_TRUE(list && shownUnder(list, root)) << "a shown list";
        if (!list)
            continue;
        const CCRect box = viewBox(list);
        look.lists.push_back(box);
        // The list's own room: what stands beneath it holds all of it, and nothing else reaches into it.
        for (const Piece& p : pieces)
        {
            if (p.node == list || isBackdrop(p) || zrtest::within(box, p.box))
                continue;
            CCRect overlap(std::max(box.getMinX(), p.box.getMinX()), std::max(box.getMinY(), p.box.getMinY()), 0, 0);
            overlap.size.width = std::min(box.getMaxX(), p.box.getMaxX()) - overlap.origin.x;
            overlap.size.height = std::min(box.getMaxY(), p.box.getMaxY()) - overlap.origin.y;
            EXPECT_FALSE(overlap.size.width > 1.0f && overlap.size.height > 1.0f)
                << "in the list's room " << zrtest::describeBox(box) << ": " << describe(p);
        }
    }

    const char* keep = getenv("ZR_KEEP_RENDERS");
    if (keep && *keep == '1')
    {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        char size[32];
        snprintf(size, sizeof(size), "%dx%d", (int)win.width, (int)win.height);
        zr_image_compare::savePng(zrtest::renderPicture(scene),
                                  zr_image_compare::outputFolder("screen-sizes-out") + "/" + c.name + "_" + size + ".png");
    }
    return look;
}

// The other sizes against the phone: the pieces stand centred as on the phone,
// and each list keeps its distances to the bars, taking all the extra height.
inline void compareWithPhone(const Look& phone, const Look& here)
{
    const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    const float dx = (win.width - 320.0f) / 2.0f;
    const float dy = win.height - 480.0f;
    if (phone.found && here.found)
    {
        // A piece as wide as the phone spans its screen but not a wider one: an
        // edge stands where the phone's pieces put it, with or without such pieces.
        auto nearest = [](float a, float b, float v) { return std::fabs(a - v) <= std::fabs(b - v) ? a : b; };
        EXPECT_NEAR(nearest(phone.pieces.getMinX(), phone.withBands.getMinX(), here.pieces.getMinX() - dx) + dx,
                    here.pieces.getMinX(), 1.0f)
            << "left edge " << zrtest::describeBox(here.pieces) << " on the phone " << zrtest::describeBox(phone.pieces);
        EXPECT_NEAR(nearest(phone.pieces.getMaxX(), phone.withBands.getMaxX(), here.pieces.getMaxX() - dx) + dx,
                    here.pieces.getMaxX(), 1.0f)
            << "right edge " << zrtest::describeBox(here.pieces) << " on the phone "
            << zrtest::describeBox(phone.pieces);
    }
    ASSERT_EQ(phone.lists.size(), here.lists.size());
    for (size_t i = 0; i < here.lists.size(); ++i)
    {
        const cocos2d::CCRect& a = phone.lists[i];
        const cocos2d::CCRect& b = here.lists[i];
        SCOPED_TRACE(testing::Message() << "list " << i << " " << zrtest::describeBox(b) << " on the phone "
                                        << zrtest::describeBox(a));
        EXPECT_NEAR(a.getMinY(), b.getMinY(), 1.0f) << "its bottom";
        EXPECT_NEAR(a.getMaxY() + dy, b.getMaxY(), 1.0f) << "its top";
        EXPECT_NEAR(a.getMinX() + dx, b.getMinX(), 1.0f);
        EXPECT_NEAR(a.size.width, b.size.width, 1.0f);
    }
}

namespace probe {

// Counts what the dialog service is asked to show, then hands it on.
class CountingSink : public ZR_MessageSink {
public:
    explicit CountingSink(ZR_MessageSink* next) : m_next(next) {}
    ZR_MessageSink* next() const { return m_next; }
    int shown = 0;
    void removeALLMessage() override
    {
        if (m_next) m_next->removeALLMessage();
    }
    void showWait(const char* text, float seconds, cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback,
                  cocos2d::CCPoint* position) override
    {
        ++shown;
        if (m_next) m_next->showWait(text, seconds, target, callback, position);
    }
    void showBlocker(float seconds) override
    {
        ++shown;
        if (m_next) m_next->showBlocker(seconds);
    }
    void showLite(const char* text) override
    {
        ++shown;
        if (m_next) m_next->showLite(text);
    }
    void showBox(const char* title, const char* text, const char* button1, const char* button2,
                 cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1, cocos2d::SEL_MenuHandler onButton2,
                 cocos2d::CCPoint* position) override
    {
        ++shown;
        if (m_next) m_next->showBox(title, text, button1, button2, target, onButton1, onButton2, position);
    }

private:
    ZR_MessageSink* m_next;
};

struct ItemPeek : cocos2d::CCMenuItem {
    static bool bound(cocos2d::CCMenuItem* item) { return item->*(&ItemPeek::m_pfnSelector) != nullptr; }
};
struct ControlPeek : cocos2d::extension::CCControl {
    static bool bound(cocos2d::extension::CCControl* control)
    {
        for (int e = 0; e < 9; ++e) {
            cocos2d::CCArray* list = (control->*(&ControlPeek::dispatchListforControlEvent))(1 << e);
            if (list && list->count() > 0) return true;
        }
        return false;
    }
};

inline cocos2d::CCPoint middleOf(cocos2d::CCNode* node)
{
    const cocos2d::CCSize& size = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
}

inline bool coversTheScreen(cocos2d::CCNode* node)
{
    const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    const cocos2d::CCSize& size = node->getContentSize();
    const cocos2d::CCPoint a = node->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    const cocos2d::CCPoint b = node->convertToWorldSpace(cocos2d::CCPoint(size.width, size.height));
    return std::min(a.x, b.x) <= 1 && std::min(a.y, b.y) <= 1 && std::max(a.x, b.x) >= win.width - 1 &&
           std::max(a.y, b.y) >= win.height - 1;
}

inline bool shownOnStage(cocos2d::CCNode* node)
{
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    for (cocos2d::CCNode* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n == scene) return node->isRunning();
    }
    return false;
}

// A finger put down at `at` (in points, y from the bottom); lift it with lift().
inline cocos2d::CCTouch* press(cocos2d::CCPoint at)
{
    cocos2d::CCTouch* t = new cocos2d::CCTouch();
    // Touches come in the view's coordinates: y from the top.
    t->setTouchInfo(0, at.x, cocos2d::CCDirector::sharedDirector()->getWinSize().height - at.y);
    cocos2d::CCSet set;
    set.addObject(t);
    cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->touchesBegan(&set, nullptr);
    return t;
}

// Ends the touch `t` where it began (`cancel`: as the system cancels it).
inline void lift(cocos2d::CCTouch* t, bool cancel)
{
    cocos2d::CCSet set;
    set.addObject(t);
    cocos2d::CCTouchDispatcher* dispatcher = cocos2d::CCDirector::sharedDirector()->getTouchDispatcher();
    if (cancel)
        dispatcher->touchesCancelled(&set, nullptr);
    else
        dispatcher->touchesEnded(&set, nullptr);
    t->release();
}

inline size_t nodeCount(cocos2d::CCNode* root)
{
    std::vector<cocos2d::CCNode*> nodes;
    collect<cocos2d::CCNode>(root, nodes);
    return nodes.size();
}

inline bool pressed(cocos2d::CCNode* button)
{
    if (cocos2d::CCMenuItem* item = dynamic_cast<cocos2d::CCMenuItem*>(button)) return item->isSelected();
    if (cocos2d::extension::CCControl* control = dynamic_cast<cocos2d::extension::CCControl*>(button))
        return control->isHighlighted() || control->isSelected();
    return false;
}

// The buttons under `root` that may be tapped, in the tree's order: shown on
// the screen, enabled, in an enabled menu or taking touches.
inline std::vector<cocos2d::CCNode*> candidatesOf(cocos2d::CCNode* root)
{
    std::vector<cocos2d::CCNode*> nodes, out;
    collect<cocos2d::CCNode>(root, nodes);
    const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    for (cocos2d::CCNode* n : nodes) {
        bool bound = false;
        if (cocos2d::CCMenuItem* item = dynamic_cast<cocos2d::CCMenuItem*>(n)) {
            cocos2d::CCMenu* menu = dynamic_cast<cocos2d::CCMenu*>(item->getParent());
            if (!menu || !menu->isEnabled() || !item->isEnabled()) continue;
            bound = ItemPeek::bound(item);
        } else if (cocos2d::extension::CCControl* control = dynamic_cast<cocos2d::extension::CCControl*>(n)) {
            if (!control->isEnabled() || !control->isTouchEnabled()) continue;
            bound = ControlPeek::bound(control);
        } else {
            continue;
        }
        if (!shownOnStage(n) || (!bound && coversTheScreen(n))) continue;
        const cocos2d::CCPoint at = middleOf(n);
        if (at.x < 0 || at.y < 0 || at.x >= win.width || at.y >= win.height) continue;
        out.push_back(n);
    }
    return out;
}

// Whether a press at the middle of `button` reaches it (not covered, its menu
// gives it the touch); the press is cancelled, and a tab drawn as chosen keeps
// its look.
inline bool reachedByAPress(cocos2d::CCNode* button)
{
    cocos2d::CCMenuItem* item = dynamic_cast<cocos2d::CCMenuItem*>(button);
    const bool wasSelected = item && item->isSelected();
    cocos2d::CCTouch* finger = press(middleOf(button));
    const bool reached = pressed(button);
    lift(finger, true);
    if (wasSelected && !item->isSelected()) item->selected();
    return reached;
}

// What the platform stand-ins have been asked so far, added up: shares, text
// messages, the channel's calls, opened links, alerts and payments.
inline size_t platformCalls()
{
    return WeChatApi::shared()->requests().size() + WeChatApi::shared()->openedURLs().size() +
           SmsComposer::shared()->calls().size() + ChannelSdk::shared()->calls().size() +
           SystemApp::shared()->openedURLs().size() + AlertViews::shared()->shown().size() +
           PaymentQueue::defaultQueue()->paymentsAdded().size();
}

// The requests a suite's own peers (an HTTP server, say) have received so far,
// when the suite sets it: a tap that sends one acts, however soon the answer
// puts the screen back as it was.
inline std::function<size_t()>& peerRequests()
{
    static std::function<size_t()> count;
    return count;
}

// A scene beneath the screen, so that a window that pops the running scene
// (a fight's result) goes back to it instead of ending the director.
inline void pushBase()
{
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    cocos2d::CCDirector::sharedDirector()->mainLoop(0.0f);
}

inline std::string labelUnder(cocos2d::CCNode* node)
{
    std::vector<cocos2d::CCLabelTTF*> labels;
    collect<cocos2d::CCLabelTTF>(node, labels);
    for (cocos2d::CCLabelTTF* l : labels)
        if (l->getString() && *l->getString() && l->isVisible()) return l->getString();
    return "";
}

inline std::string describeButton(cocos2d::CCNode* node, size_t index)
{
    const cocos2d::CCPoint at = middleOf(node);
    char where[64];
    snprintf(where, sizeof(where), "at %.0f,%.0f", at.x, at.y);
    const std::string label = labelUnder(node);
    return "button " + std::to_string(index + 1) + " (" + typeid(*node).name() + " " + where +
           (label.empty() ? std::string() : ", \"" + label + "\"") + ")";
}

}  // namespace probe

// Whether the pop-ups' second probe runs for `c`: every pop-up.
inline bool probesBeneath(const ScreenCase& c) { return c.place == Place::kPopup || c.place == Place::kHubPopup; }

// The second probe, for a pop-up: a tap every 16 points over the whole screen
// outside the pop-up's own buttons, lists and edit boxes sends nothing, asks
// for no box, notice, keyboard or platform call, keeps the scene, the pop-up
// and the nodes of the stage as they were: nothing beneath it answers.
inline void expectNothingBeneathAnswers(const ScreenCase& c, cocos2d::CCNode* root)
{
    using namespace cocos2d;
    using namespace cocos2d::extension;
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize win = director->getWinSize();
    // Where the pop-up's own things take a touch, in the screen's points.
    std::vector<CCRect> own;
    auto add = [&](CCNode* n, CCSize size) {
        const CCPoint a = n->convertToWorldSpace(CCPoint(0, 0));
        const CCPoint b = n->convertToWorldSpace(CCPoint(size.width, size.height));
        own.push_back(CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
    };
    for (CCNode* n : probe::candidatesOf(root)) add(n, n->getContentSize());
    std::vector<CCScrollView*> views;
    collect<CCScrollView>(root, views);
    for (CCScrollView* v : views)
        if (probe::shownOnStage(v)) add(v, v->getViewSize());
    std::vector<CCEditBox*> edits;
    collect<CCEditBox>(root, edits);
    for (CCEditBox* e : edits)
        if (probe::shownOnStage(e)) add(e, e->getContentSize());
    // Rows of lists and anything else of the pop-up that takes touches itself
    // (a pop-up that closes on a tap anywhere answers every tap itself).
    std::vector<CCLayer*> layers;
    collect<CCLayer>(root, layers);
    for (CCLayer* l : layers)
        if (l->isTouchEnabled() && probe::shownOnStage(l) && (l == root || !probe::coversTheScreen(l)))
            add(l, l == root && probe::coversTheScreen(l) ? win : l->getContentSize());

    CCScene* scene = director->getRunningScene();
    const size_t nodes = probe::nodeCount(scene);
    // What lies beneath draws, the pop-up taken out of the picture.
    auto beneath = [&] {
        const bool shown = root->isVisible();
        root->setVisible(false);
        const ccDrawSignature drawn = ccDrawSignatureOf(scene);
        root->setVisible(shown);
        return drawn;
    };
    const ccDrawSignature before = beneath();
    const unsigned long long sent = SocketClient::getRequestsSent();
    const bool keyboard = CCIMEDispatcher::sharedDispatcher()->hasAttachedDelegate();
    const size_t asked = probe::platformCalls();
    probe::CountingSink sink(ZR_Message::getSink());
    ZR_Message::setSink(&sink);
    int answered = 0;
    for (float y = 8; y < win.height && answered < 3; y += 16)
        for (float x = 8; x < win.width && answered < 3; x += 16)
        {
            const CCPoint at(x, y);
            bool mine = false;
            for (const CCRect& r : own)
                mine = mine || r.containsPoint(at);
            if (mine)
                continue;
            probe::lift(probe::press(at), false);
            std::string what;
            if (SocketClient::getRequestsSent() != sent) what = "sends a request";
            else if (sink.shown > 0) what = "shows a box or notice";
            else if (CCIMEDispatcher::sharedDispatcher()->hasAttachedDelegate() != keyboard) what = "takes the keyboard";
            else if (probe::platformCalls() != asked) what = "asks the platform";
            else if (director->getRunningScene() != scene) what = "changes the scene";
            else if (!probe::shownOnStage(root)) what = "takes the pop-up away";
            if (what.empty())
                continue;
            ++answered;
            ADD_FAILURE() << c.name << ": a tap at " << x << "," << y << " outside the pop-up's controls " << what;
            // Start again from what the screen now is.
            if (!probe::shownOnStage(root) || director->getRunningScene() != scene)
                answered = 3;
        }
    if (answered == 0 && probe::nodeCount(scene) != nodes)
        ADD_FAILURE() << c.name << ": taps outside the pop-up's controls add or take nodes of the stage";
    const ccDrawSignature after = beneath();
    if (answered == 0 && !before.moving && !after.moving && after.hash != before.hash)
        ADD_FAILURE() << c.name << ": taps outside the pop-up's controls change what lies beneath it";
    ZR_Message::setSink(sink.next());
}

// Runs one case on every size: `present` builds the hub on the current stage and
// returns it (null for a case that stands before the hub), `close` clears what
// the case left before the next size.
inline void runOnEverySize(const ScreenCase& c, const std::function<ZR_SceneMain*()>& present,
                           const std::function<void()>& close = nullptr)
{
    Look phone;
    for (const StageCase& s : stages())
    {
        SCOPED_TRACE(s.name);
        zr_test::ScopedStage stage(s.stage);
        ZR_SceneMain* hub = present();
        if (needsTheHub(c))
            ASSERT_NE(nullptr, hub);
        cocos2d::CCNode* root = c.open(hub);
        ASSERT_NE(nullptr, root) << c.name;
        root->retain();
        zr_test::runFrames(c.frames, 1.0f / 60.0f);
        Look look = checkScreen(c, root);
        if (probesBeneath(c))
            expectNothingBeneathAnswers(c, root);
        // The hub's header and command bar answer beside a page.
        if (c.place == Place::kBetweenBars)
            EXPECT_EQ(nullptr, zr_modal::topmost()) << c.name << ": a window takes the touches beside the page";
        root->release();
        if (&s == &stages().front())
            phone = look;
        else
            compareWithPhone(phone, look);
        if (close)
            close();
    }
}

}  // namespace screensizes

#endif
