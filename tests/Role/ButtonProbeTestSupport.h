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
