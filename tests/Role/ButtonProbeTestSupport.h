#ifndef ZR_TESTS_ROLE_BUTTON_PROBE_TEST_SUPPORT_H
#define ZR_TESTS_ROLE_BUTTON_PROBE_TEST_SUPPORT_H

// Every button a person can tap on a screen case (ScreenSizesTestSupport.h),
// each tapped once on a fresh copy of the screen on the phone stage, no frame
// drawn: it must send a request, show a notice, box or wait box, take the
// keyboard, ask a platform stand-in, change the running scene, take the screen
// off the stage, change what the screen draws or add or take nodes of the
// stage. What the screen draws is held against the tapped copy before the tap
// when the screen stands still, else against a copy left alone for as many
// frames when two such copies agree; a screen that draws differently each time
// it opens is judged by the rest alone.
// A button is one a press at its middle reaches: a menu item of an enabled menu
// or an enabled control that takes touches, visible, on the screen. A backdrop
// over the whole screen that is bound to nothing is none (it holds taps back on
// purpose).

#include "ScreenSizesTestSupport.h"

#include "CCDirector.h"
#include "cocoa/CCSet.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "cocoa/CCSet.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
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
#include "cocoa/CCSet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "cocoa/CCSet.h"

namespace screensizes {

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

// The buttons of a case that rightly do nothing when tapped on it (the tab
// already shown, say), by the case's name and the buttons' numbers counted from
// 1 in the tree's order; each list says why where it is written.
typedef std::map<std::string, std::set<size_t>> IdleButtons;

// Taps each button of case `c` once, each on a screen opened anew by `present`
// and `c.open` (`present` as for runOnEverySize); `close` clears what a case left.
inline void tapEveryButton(const ScreenCase& c, const std::function<ZR_SceneMain*()>& present,
                           const std::function<void()>& close = nullptr, const IdleButtons& idle = {})
{
    using namespace cocos2d;
    zr_test::ScopedStage stage(stages().front().stage);
    CCDirector* director = CCDirector::sharedDirector();
    // Nothing is drawn: the signatures tell what a frame would show.
    const bool drawing = director->isFrameDrawing();
    director->setFrameDrawing(false);
    const int kMostFrames = 20;
    const IdleButtons::const_iterator listed = idle.find(c.name);
    const std::set<size_t> exempt = listed == idle.end() ? std::set<size_t>() : listed->second;
    // The candidates' places in the tree's order that a press reaches.
    std::vector<size_t> reached;
    size_t count = 0;
    // What the screen, left alone, draws and holds after the frames a tap is
    // given, and whether two copies left alone agree on it: only then does a
    // tapped copy that differs from it tell of the tap.
    ccDrawSignature alone;
    size_t aloneNodes = 0;
    bool steady = true;
    // Whether one copy left alone draws and holds the same before and after
    // those frames: then a tapped copy is held against itself.
    bool still = true;
    // The case's screen opened anew over a scene of its own and settled;
    // retained, null when it does not open.
    auto open = [&]() -> CCNode* {
        probe::pushBase();
        ZR_SceneMain* hub = present();
        CCNode* root = hub || !needsTheHub(c) ? c.open(hub) : nullptr;
        if (!root) return nullptr;
        root->retain();
        zr_test::runFrames(c.frames, 1.0f / 60.0f);
        return root;
    };
    {
        CCNode* root = open();
        ASSERT_NE(nullptr, root) << c.name;
        const ccDrawSignature first = ccDrawSignatureOf(root);
        const size_t firstNodes = probe::nodeCount(director->getRunningScene());
        zr_test::runFrames(kMostFrames, 1.0f / 60.0f);
        alone = ccDrawSignatureOf(root);
        aloneNodes = probe::nodeCount(director->getRunningScene());
        still = alone.showsSameAs(first) && aloneNodes == firstNodes;
        root->release();
        if (close) close();
        root = open();
        ASSERT_NE(nullptr, root) << c.name;
        zr_test::runFrames(kMostFrames, 1.0f / 60.0f);
        steady = ccDrawSignatureOf(root).showsSameAs(alone) &&
                 probe::nodeCount(director->getRunningScene()) == aloneNodes;
        const std::vector<CCNode*> candidates = probe::candidatesOf(root);
        count = candidates.size();
        for (size_t k = 0; k < candidates.size(); ++k)
            if (probe::reachedByAPress(candidates[k])) reached.push_back(k);
        root->release();
        if (close) close();
    }
    if (!still && !steady)
        printf("%s draws differently each time it opens: a button that only changes its picture passes\n", c.name);
    for (size_t i = 0; i < reached.size(); ++i) {
        if (exempt.count(i + 1)) continue;
        CCNode* root = open();
        ASSERT_NE(nullptr, root) << c.name;
        const std::vector<CCNode*> candidates = probe::candidatesOf(root);
        if (candidates.size() != count) {
            ADD_FAILURE() << c.name << ": the screen opened anew has " << candidates.size() << " buttons, not " << count;
            root->release();
            if (close) close();
            break;
        }
        CCNode* button = candidates[reached[i]];
        const std::string what = probe::describeButton(button, i);
        CCScene* scene = director->getRunningScene();
        const ccDrawSignature drawn = ccDrawSignatureOf(root);
        const size_t nodes = probe::nodeCount(scene);
        const unsigned long long sent = cocos2d::extension::SocketClient::getRequestsSent();
        const bool keyboard = CCIMEDispatcher::sharedDispatcher()->hasAttachedDelegate();
        const size_t asked = probe::platformCalls();
        const std::function<size_t()> peers = probe::peerRequests();
        const size_t received = peers ? peers() : 0;
        probe::CountingSink sink(ZR_Message::getSink());
        ZR_Message::setSink(&sink);
        probe::lift(probe::press(probe::middleOf(button)), false);
        // What the press itself moves (a zoom, a pressed image) is over by the
        // last frame; only the stage as it then stands is held against the first.
        bool acted = false;
        for (int f = 0; f < kMostFrames; ++f) {
            zr_test::runFrame(1.0f / 60.0f);
            acted = cocos2d::extension::SocketClient::getRequestsSent() != sent || sink.shown > 0 ||
                    CCIMEDispatcher::sharedDispatcher()->hasAttachedDelegate() != keyboard ||
                    director->getRunningScene() != scene || !root->getParent() || probe::platformCalls() != asked ||
                    (peers && peers() != received);
            if (acted) break;
        }
        // The hub beneath glows on its own: the screen's own picture and the
        // stage's nodes are what a tap changes.
        if (!acted && still)
            acted = !ccDrawSignatureOf(root).showsSameAs(drawn) || probe::nodeCount(scene) != nodes;
        else if (!acted)
            acted = !steady || !ccDrawSignatureOf(root).showsSameAs(alone) || probe::nodeCount(scene) != aloneNodes;
        ZR_Message::setSink(sink.next());
        EXPECT_TRUE(acted) << c.name << ": " << what << " changes nothing and sends nothing";
        root->release();
        if (close) close();
    }
    for (size_t i : exempt)
        EXPECT_LE(i, reached.size()) << c.name << ": no button " << i << " to leave untapped";
    director->popToRootScene();
    director->mainLoop(0.0f);
    director->setFrameDrawing(drawing);
}

}  // namespace screensizes

#endif
