// The heartbeat's prompt and reconnect roads with the game's core UI
// (ZR_GameCoreUi, installed for the game suites as the client's launch does):
// the prompt goes to the dialog service and is raised above every layer, the
// reconnect at level 1 ends on the login background, the one at level 2 stops
// the audio and ends on the reconnect scene with the loading layer. The
// heartbeat's own logic is in tests/Common/test_heartbeat.cpp.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketTestSupport.h"
#include "ZR_CoreUi.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Startup/ZR_GameCoreUi.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneReconnect.h"
#include "Game/Window/ZR_Audio.h"
#include "Game/Window/ZR_AudioSink.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

#include "NodesStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_reconnect_scenes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

const char* kPromptText = "服务器断开,请重新连接";

// Records the dialogs; a message box is a layer tagged like the real one on the
// running scene, at the dialogs' z order.
struct FakeDialogs : ZR_MessageSink {
    struct Box {
        std::string title, text, button;
        CCObject* target;
        SEL_MenuHandler onButton;
    };
    std::vector<Box> boxes;
    std::vector<std::string> lites;
    std::vector<float> waits;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char*, float seconds, CCObject*, SEL_CallFunc, CCPoint*) override
    {
        waits.push_back(seconds);
    }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char*, CCObject* target,
                 SEL_MenuHandler onButton1, SEL_MenuHandler, CCPoint*) override
    {
        boxes.push_back({title, text, button1, target, onButton1});
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        if (!scene) return;
        CCLayer* layer = CCLayer::create();
        layer->setTouchPriority(-128);
        scene->addChild(layer, kZRMessageZOrder, kZRMessageBoxTag);
    }
    void press(size_t i)
    {
        ASSERT_LT(i, boxes.size());
        // Through locals: gcc 12's bounds check of an index inside a
        // member-pointer call reads a stale index without optimisation.
        CCObject* target = boxes[i].target;
        SEL_MenuHandler onButton = boxes[i].onButton;
        (target->*onButton)(nullptr);
    }
};

struct FakeAudio : ZR_AudioSink {
    int musicStops = 0, effectStops = 0;
    void stopBackGround() override { ++musicStops; }
    void stopAllEffect() override { ++effectStops; }
};

void frames(int n, float dt = 0.5f)
{
    for (int i = 0; i < n; ++i) {
        ++g_frameNumber;
        CCDirector::sharedDirector()->mainLoop(dt);
    }
}

class ReconnectScenesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        ZR_Message::setSink(&dialogs);
        ZR_Audio::setSink(&audio);
        // Every test starts on a fresh, empty scene.
        CCScene* fresh = zr_test::presentEmptyScene();
        ASSERT_EQ(fresh, CCDirector::sharedDirector()->getRunningScene());
        client = SocketClient::getInstance();
        heart = client->getSocketHeartBit();
        ASSERT_NE(nullptr, heart);
        frames(1);  // the scheduler's first update of a new timer only starts it
    }
    void TearDown() override
    {
        SocketClient::destroyInstance();
        ZR_Message::removeALLMessage();
        ZR_Message::setSink(nullptr);
        ZR_Audio::setSink(nullptr);
    }
    bool registered(unsigned short id, CCObject* owner) { return IsRegistered(id, owner); }
    bool framesUntil(const std::function<bool()>& pred, int limit = 400) { return FramesUntil(pred, limit); }
    // Takes the connection down by the server and waits for the prompt.
    void loseConnectionAndPrompt(LoopbackGameServer& s)
    {
        s.closeConnection();
        ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
        frames(1);
        ASSERT_EQ(1u, dialogs.boxes.size());
    }

    FakeDialogs dialogs;
    FakeAudio audio;
    LoopbackGameServer server;
    SocketClient* client = nullptr;
    SocketHeartBit* heart = nullptr;
};

}  // namespace

TEST(GameCoreUi, IsInstalledForTheGameSuites)
{
    EXPECT_EQ(static_cast<ZR_CoreUi*>(ZR_GameCoreUi::shared()), ZR_CoreUi::installed());
    EXPECT_EQ(static_cast<ZR_CoreUi*>(ZR_GameCoreUi::shared()), ZR_CoreUi::shared());
}

TEST_F(ReconnectScenesTest, PromptGoesToTheDialogServiceAboveEveryLayer)
{
    client->canAutoConnect(2);
    ASSERT_TRUE(ConnectClient(server));
    CCLayer* tutorial = CCLayer::create();
    CCDirector::sharedDirector()->getRunningScene()->addChild(tutorial, 10086);
    loseConnectionAndPrompt(server);

    EXPECT_EQ("", dialogs.boxes[0].title);
    EXPECT_EQ(kPromptText, dialogs.boxes[0].text);
    EXPECT_EQ("确定", dialogs.boxes[0].button);
    EXPECT_EQ(heart, dialogs.boxes[0].target);
    EXPECT_GE(dialogs.removals, 1);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCLayer* box = dynamic_cast<CCLayer*>(scene->getChildByTag(kZRMessageBoxTag));
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(10087, box->getZOrder());
    EXPECT_GT(box->getZOrder(), tutorial->getZOrder());
    EXPECT_EQ(-129, box->getTouchPriority());
    EXPECT_TRUE(box->isTouchEnabled());

    dialogs.press(0);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(30.0f, dialogs.waits[0]);
    tutorial->removeFromParent();
}

TEST_F(ReconnectScenesTest, ReconnectAtLevelOneEndsOnLoginRoot)
{
    client->canAutoConnect(1);
    server.answer(10013, HexBytes("00 09 00 27 1E 00 00 10 00"));
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(framesUntil([&] { return heart->getServerTime() >= 0x1000; }));
    loseConnectionAndPrompt(server);

    dialogs.press(0);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(30.0f, dialogs.waits[0]);
    EXPECT_TRUE(heart->isConnecting());
    EXPECT_FALSE(heart->isPromptShown());
    ASSERT_TRUE(server.waitForConnection(2));

    ASSERT_TRUE(framesUntil([] {
        CCScene* s = CCDirector::sharedDirector()->getRunningScene();
        return s && s->getChildrenCount() > 0 &&
               dynamic_cast<ZR_SceneLoginBackground*>((CCNode*)s->getChildren()->objectAtIndex(0));
    }));
    EXPECT_FALSE(heart->isConnecting());
    EXPECT_EQ(0, audio.musicStops);
    EXPECT_EQ(0, audio.effectStops);
    EXPECT_EQ(1u, dialogs.boxes.size());

    // The forced logout is heard again on the new connection, as a lite notice.
    EXPECT_TRUE(registered(10007, heart));
    ASSERT_TRUE(server.send(HexBytes("00 06 00 27 17 01")));
    ASSERT_TRUE(framesUntil([&] { return !dialogs.lites.empty(); }));
    EXPECT_EQ("帐号异地登录强制下线", dialogs.lites[0]);
}

TEST_F(ReconnectScenesTest, ReconnectAtLevelTwoEndsOnReconnectSceneWithLoadingLayer)
{
    client->canAutoConnect(2);
    server.answer(10013, HexBytes("00 09 00 27 1E 00 00 10 00"));
    ASSERT_TRUE(ConnectClient(server));
    loseConnectionAndPrompt(server);
    dialogs.press(0);
    ASSERT_TRUE(framesUntil([] {
        CCScene* s = CCDirector::sharedDirector()->getRunningScene();
        return s && s->getChildrenCount() == 2 &&
               dynamic_cast<ZR_SceneReconnect*>((CCNode*)s->getChildren()->objectAtIndex(0)) &&
               dynamic_cast<ZR_SceneLoading*>((CCNode*)s->getChildren()->objectAtIndex(1));
    }));
    EXPECT_EQ(1, audio.musicStops);
    EXPECT_EQ(1, audio.effectStops);
    EXPECT_FALSE(heart->isConnecting());
}

}  // namespace test_reconnect_scenes
