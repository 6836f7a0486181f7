// The new player's road by taps and typing, against the shipped demo scenario
// with its new-role overlay (tools/demo/scenario.json, newrole.json) played in
// this process: the story, a typed role name, the first general, the demo
// fight to its result, the loading and the notice board, then the hub showing
// the typed name and the tutorial's first step, and nothing in the log that
// reports a misuse of the engine.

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
#include "CCProtocols.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCFileUtils.h"
#include "support/CCPointExtension.h"
#include "text_input_node/CCIMEDispatcher.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Reward/ZR_LayerTutorial.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_LayerGerBuyConfirm.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_SceneInitGer.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Startup/ZR_SceneRoleCreate.h"
#include "Game/Startup/ZR_SceneStory.h"
#include "menu_nodes/CCMenuItemImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include "menu_nodes/CCMenuItemImage.h"

namespace test_new_player_road {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned long long kClock = 1700000000ull;
// The request ConnectClient sends to see the connection up.
const unsigned short kConnectionProbe = 1;

template <class T>
T* find(CCNode* node, const std::function<bool(T*)>& pred = nullptr)
{
    if (!node)
        return nullptr;
    if (T* t = dynamic_cast<T*>(node))
        if (!pred || pred(t))
            return t;
    CCArray* children = node->getChildren();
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

std::string titleOf(CCControlButton* button)
{
    CCString* text = button->getTitleForState(CCControlStateNormal);
    return text ? text->getCString() : "";
}

CCControlButton* buttonTitled(const std::string& title)
{
    return onScene<CCControlButton>([&](CCControlButton* b) {
        return !dynamic_cast<CCEditBox*>(b) && b->isVisible() && titleOf(b) == title;
    });
}

// A visible menu item under the running scene with a label reading `text`.
CCMenuItem* itemLabelled(const std::string& text)
{
    return onScene<CCMenuItem>([&](CCMenuItem* item) {
        return item->isVisible() && item->isEnabled() && find<CCNode>(item, [&](CCNode* n) {
                   CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(n);
                   return label && label->getString() && text == label->getString();
               }) != nullptr;
    });
}

// Whether a label under the running scene reads `text`.
bool shows(const std::string& text)
{
    return onScene<CCNode>([&](CCNode* n) {
               CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(n);
               return label && label->getString() && text == label->getString();
           }) != nullptr;
}

class NewPlayerRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        zrtest::UseShippedResources();
        zr_test::presentEmptyScene();
        std::string error;
        ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
        zrdemo::Scenario overlay;
        ASSERT_TRUE(overlay.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/newrole.json", error)) << error;
        scenario.overlay(overlay);
        ASSERT_TRUE(scenario.checkState(error)) << error;
        demo.reset(new zrdemo::Responder(scenario, kClock));
        server.answerWith([this](const zrtest::Bytes& frame) {
            const unsigned short id = (unsigned short)((frame[3] << 8) | frame[4]);
            zrtest::Bytes payload(frame.begin() + 5, frame.end());
            zrdemo::Answer answer = demo->answer(id, payload, kClock);
            if (!answer.matched && id != kConnectionProbe) {
                std::lock_guard<std::mutex> lock(mutex);
                unanswered.push_back(id);
            }
            return answer.frames;
        });
        client = SocketClient::getInstance();
        ASSERT_TRUE(zrtest::ConnectClient(server));
    }
    void TearDown() override
    {
        zr_test::presentEmptyScene();
        zr_test::runFrame(0.0f);
        ZR_SceneLoading* cleaner = new ZR_SceneLoading();
        cleaner->clearData();
        cleaner->release();
        SocketClient::destroyInstance();
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        CCDirector::sharedDirector()->setEnableTouchMove(true);  // a step left open turned it off
    }
    // Frames of 1/30 s until `pred` holds, letting the socket threads catch up.
    bool framesUntil(const std::function<bool()>& pred, int limit = 3000)
    {
        for (int i = 0; i < limit; ++i) {
            if (pred())
                return true;
            zrtest::PumpFrames(1, 1.0f / 30.0f);
            zrtest::WaitUntil([&] { return pred() || client->pendingResponseCount() > 0; }, 5);
        }
        return pred();
    }
    // "payload" of each frame with this id the peer got.
    std::vector<std::string> sent(unsigned short id)
    {
        std::vector<std::string> out;
        for (const zrtest::Bytes& frame : server.frames())
            if (frame.size() >= 5 && ((frame[3] << 8) | frame[4]) == id)
                out.push_back(zrtest::ToHex(zrtest::Bytes(frame.begin() + 5, frame.end())));
        return out;
    }
    // Taps the story dialogue through: once to show the whole line, once to go on.
    void tapThroughDialogue()
    {
        ASSERT_TRUE(framesUntil([] { return onScene<ZR_LayerTutorialDialog>() != nullptr; }));
        finger.tap(160, 240);
        zr_test::runFrame(0.0f);
        finger.tap(160, 240);
        zr_test::runFrame(0.0f);
    }

    zrdemo::Scenario scenario;
    std::unique_ptr<zrdemo::Responder> demo;
    std::mutex mutex;
    std::vector<unsigned short> unanswered;  // requests the scenario has no answer for
    zrtest::LoopbackGameServer server;
    SocketClient* client = nullptr;
    window_test::Finger finger;
};

TEST_F(NewPlayerRoadTest, StoryTypedNameFirstGeneralDemoFightThenTheHub)
{
    zr_test::ScopedStage phone(zr_test::portraitStage());
    testing::internal::CaptureStderr();

    // The login reply of a role-less account opens the first story part.
    zr_test::presentScene(ZR_SceneStory::scene(kStoryPart1));
    tapThroughDialogue();

    // Role creation: the name box holds a random name; the player clears it and types one.
    ASSERT_TRUE(framesUntil([] { return onScene<ZR_SceneRoleCreate>() != nullptr; }));
    ZR_SceneRoleCreate* create = onScene<ZR_SceneRoleCreate>();
    CCEditBox* box = create->getNameBox();
    ASSERT_NE(nullptr, box);
    finger.tap(box);
    ASSERT_TRUE(box->isEditing());
    for (size_t i = std::string(box->getText()).size(); i > 0; --i)
        CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    const std::string name = "关云飞";
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(name.c_str(), (int)name.size());
    ASSERT_NE(nullptr, buttonTitled("进入游戏"));
    finger.tap(buttonTitled("进入游戏"));
    ASSERT_TRUE(framesUntil([&] { return !sent(10003).empty(); }));
    EXPECT_EQ("00 09 E5 85 B3 E4 BA 91 E9 A3 9E 02", sent(10003)[0]) << "the typed name, female";

    // Story part 2, then the first general: the third card, then the pop-up's confirm.
    ASSERT_TRUE(framesUntil([] { return onScene<ZR_SceneStory>() != nullptr; }));
    tapThroughDialogue();
    ASSERT_TRUE(framesUntil([] { return onScene<ZR_SceneInitGer>() != nullptr; }));
    ZR_SceneInitGer* choice = onScene<ZR_SceneInitGer>();
    ASSERT_NE(nullptr, choice->getButton(2));
    finger.tap(choice->getButton(2));
    ASSERT_NE(nullptr, onScene<ZR_LayerGerBuyConfirm>());
    finger.tap(buttonTitled("确定"));

    // Story part 3 and the demo fight, played to its result window.
    ASSERT_TRUE(framesUntil([] {
        ZR_SceneStory* story = onScene<ZR_SceneStory>();
        return story && story->getPart() == kStoryPart3;
    })) << "the first general leads to the demo fight";
    tapThroughDialogue();
    ASSERT_TRUE(framesUntil([] { return onScene<ZR_SceneGame>() != nullptr; }));
    ZR_SceneGame* battle = onScene<ZR_SceneGame>();
    EXPECT_EQ((std::vector<std::string>{"01"}), sent(10184));
    ASSERT_NE(nullptr, battle->getFight());
    ASSERT_NE(nullptr, battle->getFight()->fighterList);
    EXPECT_EQ(10008, battle->getFight()->fighterList->gerTypeID) << "the chosen general fights";
    ASSERT_TRUE(framesUntil([battle] { return battle->getResultWindow() != nullptr; }));
    CCMenuItem* back = nullptr;
    ASSERT_TRUE(framesUntil([&] { return (back = itemLabelled("返回")) != nullptr; }));
    finger.tap(back);

    // Story part 4, then the loading under it and the notice board.
    ASSERT_TRUE(framesUntil([] {
        ZR_SceneStory* story = onScene<ZR_SceneStory>();
        return story && story->getPart() == kStoryPart4;
    }));
    tapThroughDialogue();
    ASSERT_TRUE(framesUntil([] { return onScene<ZR_LoginNotice>() != nullptr && buttonTitled("进入游戏"); }));
    finger.tap(buttonTitled("进入游戏"));

    // The hub with the typed name and the tutorial's first step.
    ASSERT_TRUE(framesUntil([] { return onScene<ZR_SceneMain>() != nullptr; }));
    EXPECT_TRUE(framesUntil([&] { return shows(name); }, 60)) << "the hub shows the typed name";
    EXPECT_EQ(name, ZR_RoleData::getInstance()->getName());
    ASSERT_TRUE(framesUntil([] { return onScene<ZR_LayerTutorial>() != nullptr; }, 60))
        << "the tutorial's first step shows on the hub";
    ZR_SceneMain* hub = onScene<ZR_SceneMain>();
    ZR_LayerTutorial* pointer = onScene<ZR_LayerTutorial>();
    ASSERT_NE(nullptr, hub->getButton(1));
    EXPECT_TRUE(pointer->getParent() == CCDirector::sharedDirector()->getRunningScene());
    // It points at the campaign button, which a tap beside it does not reach.
    const CCPoint at = pointer->getPosition();
    const CCRect button = hub->getButton(1)->boundingBox();
    const CCPoint middle = hub->getButton(1)->getParent()->convertToWorldSpace(ccp(button.getMidX(), button.getMidY()));
    EXPECT_NEAR(middle.x, at.x, 1.0f);
    EXPECT_NEAR(middle.y, at.y, 1.0f);
    finger.tap(middle.x + 60, middle.y + 100);
    EXPECT_TRUE(ZR_TutorialManager::getInstance()->getIsOpen());
    finger.tap(hub->getButton(1));
    EXPECT_FALSE(ZR_TutorialManager::getInstance()->getIsOpen());
    EXPECT_EQ(nullptr, onScene<ZR_LayerTutorial>()) << "the tapped step's pointer goes";
    ASSERT_TRUE(framesUntil([&] { return !sent(10155).empty(); }));
    EXPECT_EQ((std::vector<std::string>{"00 01 00"}), sent(10155)) << "step 1 of the main track saved";
    zr_test::runFrames(30, 1.0f / 30.0f);

    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string::npos, log.find("Assert failed")) << log;
    EXPECT_EQ(std::string::npos, log.find("cut short")) << log;
    EXPECT_EQ(std::string::npos, log.find("No file found")) << log;
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(unanswered.empty()) << "unanswered requests, the first: " << unanswered.front();
}

}  // namespace

}  // namespace test_new_player_road
