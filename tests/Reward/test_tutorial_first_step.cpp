// The tutorial of a new level-1 role, end to end against the shipped demo
// scenario with its new-role overlay played by a loopback peer: the loading's
// two 10154 replies open the main track, the hub shows the first step, and
// completing it saves the step with 10155.

#include "HexBytes.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "Scenario.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"
#include "../Window/DialogTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "cocoa/CCString.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCFileUtils.h"
#include "support/CCPointExtension.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"
#include "Game/Reward/ZR_LayerTutorial.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "menu_nodes/CCMenuItemImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "menu_nodes/CCMenuItemImage.h"

namespace test_tutorial_first_step {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// One fixed time goes both to the responder's constructor and to each answer, so the replies do
// not depend on when the test runs.
const unsigned long long kClock = 1700000000ull;
// A request with this ID may go unmatched without counting as a gap in the scenario.
const unsigned short kConnectionProbe = 1;

// Searches depth first, a node before its children, and returns the first match in that order or
// null. Without a predicate the type alone decides. A null root gives null, so callers can pass a
// scene that may not exist.
template <class T>
T* find(CCNode* node, const std::function<bool(T*)>& pred = nullptr)
{
    if (!node)
        return nullptr;
    // A node of the right type that the predicate refuses does not end the search; its children
    // are still tried.
    if (T* t = dynamic_cast<T*>(node))
        if (!pred || pred(t))
            return t;
    CCArray* children = node->getChildren();
    // A node that never had a child returns a null array, so the loop condition checks the pointer
    // before the count.
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* hit = find<T>(static_cast<CCNode*>(children->objectAtIndex(i)), pred))
            return hit;
    return nullptr;
}

template <class T>
T* onScene(const std::function<bool(T*)>& pred = nullptr)
{
    return find<T>(CCDirector::sharedDirector()->getRunningScene(), pred);
}

// Matches the whole title of the normal state. Only the button's own visible flag is tested, so a
// button under a hidden parent would still be found.
CCControlButton* buttonTitled(const std::string& title)
{
    return onScene<CCControlButton>([&](CCControlButton* b) {
        CCString* text = b->getTitleForState(CCControlStateNormal);
        return b->isVisible() && text && title == text->getCString();
    });
}

// Plays the real start-up against a local peer. Client requests reach the server's handler, the
// responder looks up the answer in the merged scenario, and framesUntil runs the game until those
// answers have had their effect. Requests the scenario cannot match are collected and fail the
// test at its end.
class TutorialFirstStepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        // Requests that earlier tests left queued go with the old client.
        SocketClient::destroyInstance();
        zrtest::UseShippedResources();
        zr_test::presentEmptyScene();
        std::string error;
        ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
        zrdemo::Scenario overlay;
        ASSERT_TRUE(overlay.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/newrole.json", error)) << error;
        scenario.overlay(overlay);
        // The check comes after the overlay is applied, so it judges the merged scenario that will
        // be played and not either half.
        ASSERT_TRUE(scenario.checkState(error)) << error;
        demo.reset(new zrdemo::Responder(scenario, kClock));
        server.answerWith([this](const zrtest::Bytes& frame) {
            // The request ID is big-endian in bytes 3 and 4, and the payload starts at byte 5.
            // Request 10153 is 0x27A9, so it arrives as 27 A9.
            const unsigned short id = (unsigned short)((frame[3] << 8) | frame[4]);
            zrtest::Bytes payload(frame.begin() + 5, frame.end());
            zrdemo::Answer answer = demo->answer(id, payload, kClock);
            if (!answer.matched && id != kConnectionProbe)
            {
                // The list is shared with the test body, which takes the same lock when it reads
                // the result.
                std::lock_guard<std::mutex> lock(mutex);
                unanswered.push_back(id);
            }
            return answer.frames;
        });
        // The client is made after the handler is installed, so even the first request over the
        // new connection finds an answer.
        client = SocketClient::getInstance();
        ASSERT_TRUE(zrtest::ConnectClient(server));
    }
    void TearDown() override
    {
        // The scene is emptied and a zero-length frame run before the data is cleared, so the old
        // scene's nodes are out of the way when the data they show goes.
        zr_test::presentEmptyScene();
        zr_test::runFrame(0.0f);
        // The loading scene is made here only for its clearData; it is never shown, and the
        // release gives back the reference that new created.
        ZR_SceneLoading* cleaner = new ZR_SceneLoading();
        cleaner->clearData();
        cleaner->release();
        SocketClient::destroyInstance();
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        // A shown step turns touch moving off. A test that stops at a failed assertion would
        // otherwise leave it off for the tests after it.
        CCDirector::sharedDirector()->setEnableTouchMove(true);
    }
    // Runs frames of 1/30 second until the predicate holds. The limit counts frames, so 300 covers
    // 10 seconds of game time. The predicate is tested once more after the last frame, so a change
    // made by that frame still counts.
    bool framesUntil(const std::function<bool()>& pred, int limit = 3000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (pred())
                return true;
            zrtest::PumpFrames(1, 1.0f / 30.0f);
            // The peer answers in real time, not in frames. Pausing until a response is pending
            // keeps the loop from using up its frames before the answer arrives.
            zrtest::WaitUntil([&] { return pred() || client->pendingResponseCount() > 0; }, 5);
        }
        return pred();
    }
    // Lists the payloads of one request in the order the server received them, as hex text. Frames
    // shorter than five bytes cannot hold an ID and are passed over.
    std::vector<std::string> sent(unsigned short id)
    {
        std::vector<std::string> out;
        for (const zrtest::Bytes& frame : server.frames())
            if (frame.size() >= 5 && ((frame[3] << 8) | frame[4]) == id)
                out.push_back(zrtest::ToHex(zrtest::Bytes(frame.begin() + 5, frame.end())));
        return out;
    }

    zrdemo::Scenario scenario;
    std::unique_ptr<zrdemo::Responder> demo;
    std::mutex mutex;
    std::vector<unsigned short> unanswered;
    // Declared after the responder, the mutex and the list that its handler uses. Members are
    // destroyed in reverse order, so the server goes first and cannot call into members that are
    // already gone.
    zrtest::LoopbackGameServer server;
    SocketClient* client = nullptr;
    window_test::Finger finger;
};

}  // namespace

TEST_F(TutorialFirstStepTest, ANewLevelOneRoleSeesTheFirstStepOnTheHubAndCompletingItSavesIt)
{
    zr_test::ScopedStage phone(zr_test::portraitStage());
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    ZR_SceneLoading* loading = ZR_SceneLoading::create();
    ASSERT_NE(nullptr, loading);
    scene->addChild(loading);

    // The two replies of the loading, track 1 then track 0, both "not begun".
    ASSERT_TRUE(framesUntil([] { return onScene<ZR_LoginNotice>() != nullptr && buttonTitled("进入游戏"); }));
    EXPECT_EQ((std::vector<std::string>{"01", "00"}), sent(10153));
    EXPECT_EQ(1, ZR_RoleData::getInstance()->getLevel());
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    EXPECT_EQ(0, tutorial->getTutorialTpye());
    EXPECT_EQ(0, tutorial->getStatusID(0));
    // The second track's "not begun" reads 200, its first number, while the main track's reads 0.
    EXPECT_EQ(200, tutorial->getStatusID(1));
    EXPECT_TRUE(sent(10155).empty()) << "a tutorial not begun is not saved closed";
    finger.tap(buttonTitled("进入游戏"));

    // The hub: the first step's pointer on the campaign button.
    ASSERT_TRUE(framesUntil([] { return onScene<ZR_LayerTutorial>() != nullptr; }, 300))
        << "the first step shows on the hub";
    ZR_SceneMain* hub = onScene<ZR_SceneMain>();
    ASSERT_NE(nullptr, hub);
    EXPECT_TRUE(tutorial->getIsOpen());
    EXPECT_EQ(1, tutorial->getCurTypeID(0));
    // Touch moving stays off while a step is shown, so the player cannot drag the hub away from
    // under the pointer.
    EXPECT_FALSE(CCDirector::sharedDirector()->getEnableTouchMove());
    ASSERT_NE(nullptr, hub->getButton(1));

    // Tapping the pointed button completes the step within the tap itself: the two checks below
    // run before another frame. Only the save has to be waited for, because it goes through the
    // socket.
    finger.tap(hub->getButton(1));
    EXPECT_FALSE(tutorial->getIsOpen());
    EXPECT_EQ(nullptr, onScene<ZR_LayerTutorial>());
    ASSERT_TRUE(framesUntil([&] { return !sent(10155).empty(); }));
    // The payload is the step as two big-endian bytes followed by the track, so 00 01 00 is step 1
    // of track 0.
    EXPECT_EQ((std::vector<std::string>{"00 01 00"}), sent(10155)) << "step 1 of the main track saved";
    EXPECT_EQ(1, tutorial->getStatusID(0));
    // The extra frames give requests that follow the tap time to go out, so the check below covers
    // them too.
    zr_test::runFrames(10, 1.0f / 30.0f);

    std::lock_guard<std::mutex> lock(mutex);
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(unanswered.empty()) << "unanswered requests, the first: " << unanswered.front();
}

}  // namespace test_tutorial_first_step
