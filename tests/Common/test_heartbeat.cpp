// Heartbeat: the server clock, thirty silent beats and the loss, the reconnect
// prompt, both reconnect roads, forced logout. Time is driven by hand: frames
// with a fixed delta through the director's main loop. The user interface the
// heartbeat calls on is a recording fake of the core UI (ZR_CoreUi); the same
// roads with the game's own dialogs, audio and scenes are in
// tests/Startup/test_reconnect_scenes.cpp.

#include "CoreUiTestSupport.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SerBuffer.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include "ZR_CoreUi.h"
#include "ZR_MessageTags.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCRenderWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test_heartbeat {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

const char* kPromptText = "服务器断开,请重新连接";

// A scene the fake hands out, named for what was asked.
class MarkerScene : public CCScene {
public:
    static MarkerScene* create(const std::string& name)
    {
        MarkerScene* scene = new MarkerScene();
        scene->init();
        scene->name = name;
        scene->autorelease();
        return scene;
    }
    std::string name;
};

// Records what the heartbeat asks of the user interface, in order. A message
// box is a layer tagged like the real one on the running scene, at the dialogs'
// z order; removing the messages takes it away, as the dialog service does.
// The scenes are marker scenes (kept until the fake goes).
struct FakeCoreUi : ZR_CoreUi {
    struct Box {
        std::string title, text, button;
        CCObject* target;
        SEL_MenuHandler onButton;
    };
    std::vector<Box> boxes;
    std::vector<std::string> lites;
    std::vector<float> waits;
    std::vector<std::string> calls;
    std::vector<MarkerScene*> scenes;
    int removals = 0, audioStops = 0;

    ~FakeCoreUi()
    {
        for (MarkerScene* scene : scenes) scene->release();
    }
    void removeAllMessages() override
    {
        ++removals;
        calls.push_back("remove");
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        if (scene && scene->getChildByTag(kZRMessageBoxTag)) scene->removeChildByTag(kZRMessageBoxTag, true);
    }
    void showLite(const char* text) override
    {
        calls.push_back("lite");
        lites.push_back(text ? text : "");
    }
    void showWait(const char*, float seconds) override
    {
        calls.push_back("wait");
        waits.push_back(seconds);
    }
    void showMessageBox(const char* title, const char* text, const char* button, CCObject* target,
                        SEL_MenuHandler onButton) override
    {
        calls.push_back("box");
        boxes.push_back({title, text, button, target, onButton});
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        if (!scene) return;
        CCLayer* layer = CCLayer::create();
        layer->setTouchPriority(-128);
        scene->addChild(layer, kZRMessageZOrder, kZRMessageBoxTag);
    }
    void stopAudio() override
    {
        ++audioStops;
        calls.push_back("stopAudio");
    }
    CCScene* makeLoginRootScene() override { return make("login"); }
    CCScene* makeReconnectScene() override { return make("reconnect"); }

    CCScene* make(const std::string& name)
    {
        calls.push_back(name);
        MarkerScene* scene = MarkerScene::create(name);
        scene->retain();
        scenes.push_back(scene);
        return scene;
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
    // The calls that made scenes or stopped the audio, in order.
    std::vector<std::string> sceneCalls() const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c == "login" || c == "reconnect" || c == "stopAudio") out.push_back(c);
        return out;
    }
};

SocketResponse* makeResponse(const std::string& wireHex)
{
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    request->release();
    Bytes frame = HexBytes(wireHex);
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    return response;
}

void frames(int n, float dt = 0.5f)
{
    for (int i = 0; i < n; ++i) {
        ++g_frameNumber;
        CCDirector::sharedDirector()->mainLoop(dt);
    }
}

// The running scene as a marker scene of the fake, or null.
MarkerScene* runningMarker()
{
    return dynamic_cast<MarkerScene*>(CCDirector::sharedDirector()->getRunningScene());
}

class HeartbeatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        ui.reset(new ScopedCoreUi(&dialogs));
        // Every test starts on a fresh, empty scene.
        CCDirector* director = CCDirector::sharedDirector();
        CCScene* fresh = CCScene::create();
        if (director->getRunningScene())
            director->replaceScene(fresh);
        else
            director->runWithScene(fresh);
        director->mainLoop(0.0f);
        ASSERT_EQ(fresh, director->getRunningScene());
        client = SocketClient::getInstance();
        heart = client->getSocketHeartBit();
        ASSERT_NE(nullptr, heart);
        frames(1);  // the scheduler's first update of a new timer only starts it
    }
    void TearDown() override
    {
        SocketClient::destroyInstance();
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        if (scene && scene->getChildByTag(kZRMessageBoxTag)) scene->removeChildByTag(kZRMessageBoxTag, true);
        // Scenes of the fake leave the director before the fake goes.
        if (runningMarker()) {
            CCDirector::sharedDirector()->replaceScene(CCScene::create());
            CCDirector::sharedDirector()->mainLoop(0.0f);
        }
        ui.reset();
    }
    void feed(const std::string& wireHex)
    {
        SocketResponse* r = makeResponse(wireHex);
        heart->onServerMsgRecv(nullptr, r);
        r->release();
    }
    bool registered(unsigned short id, CCObject* owner) { return IsRegistered(id, owner); }
    bool framesUntil(const std::function<bool()>& pred, int limit = 400) { return FramesUntil(pred, limit); }
    size_t beatsReceived(LoopbackGameServer& s)
    {
        size_t n = 0;
        for (const Bytes& f : s.frames())
            if (ToHex(f) == "00 05 00 27 1D") ++n;
        return n;
    }
    // Takes the connection down by the server and waits for the prompt.
    void loseConnectionAndPrompt(LoopbackGameServer& s)
    {
        s.closeConnection();
        ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
        frames(1);
        ASSERT_EQ(1u, dialogs.boxes.size());
    }

    FakeCoreUi dialogs;
    std::unique_ptr<ScopedCoreUi> ui;
    LoopbackGameServer server;
    SocketClient* client = nullptr;
    SocketHeartBit* heart = nullptr;
};

}  // namespace

TEST_F(HeartbeatTest, ServerClockFromReplyCarriesHalfSeconds)
{
    feed("00 09 00 27 1E 5F 00 00 01");
    EXPECT_EQ(0x5F000001u, heart->getServerTime());
    EXPECT_EQ(0x5F000001u, client->getServerTime());
    frames(5, 0.5f);
    EXPECT_EQ(0x5F000003u, heart->getServerTime());
    frames(2, 0.5f);  // 3.5 s: the carried half second made a whole one
    EXPECT_EQ(0x5F000004u, heart->getServerTime());

    struct Case {
        const char* reply;
        unsigned int clock;
    } cases[] = {
        {"00 09 00 27 1E 00 00 00 00", 0x5F000004u},  // time 0 leaves the clock
        {"00 07 00 27 1E 00 01", 0x5F000004u},        // short payload leaves it too
        {"00 09 00 27 1E 00 00 00 64", 100u},
    };
    for (const Case& c : cases) {
        heart->setHeartBitCount(12);
        feed(c.reply);
        EXPECT_EQ(0, heart->getHeartBitCount()) << c.reply;
        EXPECT_EQ(c.clock, heart->getServerTime()) << c.reply;
    }
}

TEST_F(HeartbeatTest, ForcedLogoutReasons)
{
    struct Case {
        const char* reply;
        const char* text;
    } cases[] = {
        {"00 06 00 27 17 01", "帐号异地登录强制下线"},
        {"00 06 00 27 17 02", "帐号被封禁强制下线"},
        {"00 06 00 27 17 07", "帐号强制下线，未知原因"},
        {"00 05 00 27 17", "帐号强制下线，未知原因"},
    };
    for (const Case& c : cases) {
        dialogs.lites.clear();
        feed(c.reply);
        ASSERT_EQ(1u, dialogs.lites.size()) << c.reply;
        EXPECT_EQ(c.text, dialogs.lites[0]) << c.reply;
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(HeartbeatTest, NoPromptAtLevelZero)
{
    frames(30);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(heart->isPromptShown());
}

TEST_F(HeartbeatTest, ThirtySilentBeatsThenTheLossAndOnePrompt)
{
    client->canAutoConnect(2);
    server.setSilent(true);
    ASSERT_TRUE(ConnectClient(server));
    CCLayer* tutorial = CCLayer::create();
    CCDirector::sharedDirector()->getRunningScene()->addChild(tutorial, 10086);

    frames(1);  // the first beat goes at once
    EXPECT_EQ(1, heart->getHeartBitCount());
    for (int beat = 2; beat <= 30; ++beat) {
        frames(20);  // 10.0 s: not yet above the interval
        EXPECT_EQ(beat - 1, heart->getHeartBitCount());
        frames(1);
        EXPECT_EQ(beat, heart->getHeartBitCount());
    }
    ASSERT_TRUE(server.waitForFrames(31));
    EXPECT_EQ(30u, beatsReceived(server));
    EXPECT_TRUE(SocketClient::getConnect());
    EXPECT_TRUE(dialogs.boxes.empty());

    frames(20);
    EXPECT_TRUE(SocketClient::getConnect());
    frames(1);  // the 31st beat
    EXPECT_FALSE(SocketClient::getConnect());
    EXPECT_EQ(30, heart->getHeartBitCount());
    frames(1);
    ASSERT_EQ(1u, dialogs.boxes.size());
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

    // The declaring beat was not written, and the connection is closed.
    EXPECT_TRUE(server.waitForClientClose());
    EXPECT_EQ(30u, beatsReceived(server));
    EXPECT_EQ(1, server.connectionCount());

    // While the prompt is up nothing more is shown and no beat goes out.
    frames(60);
    EXPECT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ(1, server.connectionCount());
    tutorial->removeFromParent();
}

TEST_F(HeartbeatTest, ReconnectAtLevelOneEndsOnLoginRoot)
{
    client->canAutoConnect(1);
    server.answer(10013, HexBytes("00 09 00 27 1E 00 00 10 00"));
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(framesUntil([&] { return heart->getServerTime() >= 0x1000; }));
    loseConnectionAndPrompt(server);

    dialogs.press(0);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(30.0f, dialogs.waits[0]);
    EXPECT_EQ("wait", dialogs.calls.back());
    EXPECT_TRUE(heart->isConnecting());
    EXPECT_FALSE(heart->isPromptShown());
    ASSERT_TRUE(server.waitForConnection(2));

    ASSERT_TRUE(framesUntil([] { return runningMarker() != nullptr; }));
    EXPECT_EQ("login", runningMarker()->name);
    ASSERT_EQ(1u, dialogs.scenes.size());
    EXPECT_EQ(dialogs.scenes[0], runningMarker());
    EXPECT_EQ((std::vector<std::string>{"login"}), dialogs.sceneCalls());
    EXPECT_FALSE(heart->isConnecting());
    EXPECT_EQ(0, dialogs.audioStops);
    EXPECT_EQ(1u, dialogs.boxes.size());

    // The forced logout is heard again on the new connection.
    EXPECT_TRUE(registered(10007, heart));
    ASSERT_TRUE(server.send(HexBytes("00 06 00 27 17 01")));
    ASSERT_TRUE(framesUntil([&] { return !dialogs.lites.empty(); }));
    EXPECT_EQ("帐号异地登录强制下线", dialogs.lites[0]);
}

TEST_F(HeartbeatTest, ReconnectAtLevelTwoStopsTheAudioThenEndsOnTheReconnectScene)
{
    client->canAutoConnect(2);
    server.answer(10013, HexBytes("00 09 00 27 1E 00 00 10 00"));
    ASSERT_TRUE(ConnectClient(server));
    loseConnectionAndPrompt(server);
    dialogs.press(0);
    ASSERT_TRUE(framesUntil([] { return runningMarker() != nullptr; }));
    EXPECT_EQ("reconnect", runningMarker()->name);
    ASSERT_EQ(1u, dialogs.scenes.size());
    EXPECT_EQ(dialogs.scenes[0], runningMarker());
    EXPECT_EQ((std::vector<std::string>{"stopAudio", "reconnect"}), dialogs.sceneCalls());
    EXPECT_EQ(1, dialogs.audioStops);
    EXPECT_FALSE(heart->isConnecting());
}

// The login root scene cannot be made: the reconnect scene is asked for in its
// place (the audio left playing).
class NoLoginSceneUi : public FakeCoreUi {
public:
    CCScene* makeLoginRootScene() override
    {
        calls.push_back("login");
        return nullptr;
    }
};

TEST_F(HeartbeatTest, ReconnectAtLevelOneWithoutALoginSceneEndsOnTheReconnectScene)
{
    NoLoginSceneUi noLogin;
    ScopedCoreUi use(&noLogin);
    client->canAutoConnect(1);
    server.answer(10013, HexBytes("00 09 00 27 1E 00 00 10 00"));
    ASSERT_TRUE(ConnectClient(server));
    server.closeConnection();
    ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
    frames(1);
    ASSERT_EQ(1u, noLogin.boxes.size());
    noLogin.press(0);
    ASSERT_TRUE(framesUntil([] { return runningMarker() != nullptr; }));
    EXPECT_EQ("reconnect", runningMarker()->name);
    EXPECT_EQ((std::vector<std::string>{"login", "reconnect"}), noLogin.sceneCalls());
    EXPECT_EQ(0, noLogin.audioStops);
    CCDirector::sharedDirector()->replaceScene(CCScene::create());
    CCDirector::sharedDirector()->mainLoop(0.0f);
}

// With no core UI installed the heartbeat goes its ways without a dialog or a
// new scene, and nothing breaks.
TEST_F(HeartbeatTest, WithoutACoreUiNothingIsShownAndTheSceneStays)
{
    ScopedCoreUi none(nullptr);
    ASSERT_EQ(nullptr, ZR_CoreUi::installed());
    feed("00 06 00 27 17 01");  // forced logout

    client->canAutoConnect(1);
    server.answer(10013, HexBytes("00 09 00 27 1E 00 00 10 00"));
    ASSERT_TRUE(ConnectClient(server));
    CCScene* before = CCDirector::sharedDirector()->getRunningScene();
    server.closeConnection();
    ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
    frames(1);
    EXPECT_TRUE(heart->isPromptShown());
    EXPECT_EQ(nullptr, before->getChildByTag(kZRMessageBoxTag));

    heart->onReconnectClicked(nullptr);
    EXPECT_TRUE(heart->isConnecting());
    ASSERT_TRUE(framesUntil([&] { return !heart->isConnecting(); }));
    frames(2);
    EXPECT_EQ(before, CCDirector::sharedDirector()->getRunningScene());
    EXPECT_TRUE(dialogs.calls.empty());
}

// A reconnect whose connect fails: the send thread clears the connecting flag
// and the next tick shows the prompt again, closing the wait box first.
// A request sent while the connection is down starts a connection of its own
// only before the login (level 0). After it, the request is not sent: the
// prompt shows, and its reconnect makes the next connection, whose first
// message is the beat.
TEST_F(HeartbeatTest, ARequestAfterALossWaitsForTheReconnectOnceLoggedIn)
{
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        LoopbackGameServer peer;
        SocketClient::destroyInstance();
        client = SocketClient::getInstance();
        heart = client->getSocketHeartBit();
        frames(1);
        client->canAutoConnect(level);
        ASSERT_TRUE(ConnectClient(peer));
        peer.closeConnection();
        ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
        const size_t before = peer.frames().size();
        const size_t boxes = dialogs.boxes.size();
        SendRequest(10401);
        if (level == 0) {
            ASSERT_TRUE(peer.waitForFrames(before + 1));
            EXPECT_EQ(2, peer.connectionCount());
            EXPECT_EQ("00 05 00 28 A1", ToHex(peer.frames()[before]));
            continue;
        }
        frames(1);
        ASSERT_EQ(boxes + 1, dialogs.boxes.size());
        EXPECT_EQ(kPromptText, dialogs.boxes.back().text);
        EXPECT_EQ(1, peer.connectionCount());
        dialogs.press(dialogs.boxes.size() - 1);
        ASSERT_TRUE(peer.waitForFrames(before + 1));
        EXPECT_EQ(2, peer.connectionCount());
        frames(4);
        std::vector<Bytes> got = peer.frames();
        ASSERT_EQ(before + 1, got.size());
        EXPECT_EQ("00 05 00 27 1D", ToHex(got[before]));
    }
}

TEST_F(HeartbeatTest, FailedReconnectPromptsAgain)
{
    client->canAutoConnect(1);
    ASSERT_TRUE(ConnectClient(server));
    int closedPort;
    {
        LoopbackGameServer gone;
        closedPort = gone.port();
    }
    loseConnectionAndPrompt(server);
    SocketClient::setServerPort(closedPort);
    int removalsBefore = dialogs.removals;
    dialogs.press(0);
    ASSERT_TRUE(framesUntil([&] { return dialogs.boxes.size() == 2; }));
    EXPECT_EQ(kPromptText, dialogs.boxes[1].text);
    EXPECT_GT(dialogs.removals, removalsBefore);
    EXPECT_FALSE(heart->isConnecting());
}

// A reply of the lost connection handled after the prompt (its handler closes
// the open boxes), or a box shown in its place: the prompt comes back at the
// next frame, once, and still reconnects.
TEST_F(HeartbeatTest, APromptTakenAwayWhileTheConnectionIsDownComesBack)
{
    client->canAutoConnect(2);
    server.answer(10013, HexBytes("00 09 00 27 1E 00 00 10 00"));
    ASSERT_TRUE(ConnectClient(server));
    loseConnectionAndPrompt(server);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();

    dialogs.removeAllMessages();
    ASSERT_EQ(nullptr, scene->getChildByTag(kZRMessageBoxTag));
    frames(1);
    ASSERT_EQ(2u, dialogs.boxes.size());
    EXPECT_EQ(kPromptText, dialogs.boxes[1].text);
    CCLayer* box = dynamic_cast<CCLayer*>(scene->getChildByTag(kZRMessageBoxTag));
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(10087, box->getZOrder());
    EXPECT_EQ(-129, box->getTouchPriority());
    frames(10);
    EXPECT_EQ(2u, dialogs.boxes.size()) << "shown again while it is up";

    dialogs.removeAllMessages();
    dialogs.showMessageBox("", "another box", "OK", nullptr, nullptr);
    frames(1);
    ASSERT_EQ(4u, dialogs.boxes.size());
    EXPECT_EQ(kPromptText, dialogs.boxes[3].text);

    dialogs.press(3);
    ASSERT_TRUE(framesUntil([] { return runningMarker() != nullptr; }));
    EXPECT_EQ("reconnect", runningMarker()->name);
    EXPECT_EQ(4u, dialogs.boxes.size());
    EXPECT_FALSE(heart->isPromptShown());
}

// The player leaves the prompt up for a while: the reconnect's own beat counts
// as the latest one, so the new connection is not given up by a beat right
// after it comes up, and no third connection is opened.
TEST_F(HeartbeatTest, ReconnectAfterALongPromptKeepsTheNewConnection)
{
    client->canAutoConnect(1);
    ASSERT_TRUE(ConnectClient(server));
    loseConnectionAndPrompt(server);
    frames(30);  // 15 s with the prompt shown
    EXPECT_EQ(1u, dialogs.boxes.size());

    dialogs.press(0);
    ASSERT_TRUE(server.waitForConnection(2));
    ASSERT_TRUE(WaitUntil([&] { return beatsReceived(server) == 1; }));
    ASSERT_TRUE(WaitUntil([] { return SocketClient::getConnect(); }));
    // The reply is late: 9.5 s of frames pass without one.
    frames(19);
    EXPECT_TRUE(SocketClient::getConnect());
    EXPECT_EQ(2, server.connectionCount());
    EXPECT_EQ(1u, beatsReceived(server));
    EXPECT_TRUE(heart->isConnecting());

    // It comes: the reconnect completes on that connection.
    ASSERT_TRUE(server.send(HexBytes("00 09 00 27 1E 00 00 10 00")));
    ASSERT_TRUE(framesUntil([&] { return !heart->isConnecting(); }));
    EXPECT_EQ(0, heart->getHeartBitCount());
    EXPECT_EQ(2, server.connectionCount());
    EXPECT_TRUE(SocketClient::getConnect());
}

namespace {

size_t countOf(const std::string& text, const std::string& line)
{
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

unsigned long long framesCounted()
{
    unsigned long long frames = 0, bytes = 0;
    SocketClient::getStreamCounts(frames, bytes);
    return frames;
}

}  // namespace

// The main loop sleeps until the next thing due: each frame's delta is the time
// the director gives for it (one of 1/60 s when something is due at once). The
// beats keep their 10 s and the server clock its seconds, at a frame or two a
// second instead of sixty.
TEST_F(HeartbeatTest, BeatsAndTheClockKeepTimeWhileTheLoopSleeps)
{
    server.setSilent(true);  // each beat then shows in the count
    ASSERT_TRUE(ConnectClient(server));
    frames(1, 1.0f / 60);  // the first beat goes at once
    ASSERT_EQ(1, heart->getHeartBitCount());
    feed("00 09 00 27 1E 5F 00 00 00");
    heart->setHeartBitCount(1);

    CCDirector* director = CCDirector::sharedDirector();
    const float frame = 1.0f / 60;
    double total = 0, lastBeat = 0;
    int run = 0, beats = 1;
    while (total < 65.5) {
        const float due = director->getTimeToNextDue();
        ASSERT_LE(due, 1.0f) << "the clock's next second is always due within one";
        const float dt = due > 0 ? due : frame;
        frames(1, dt);
        total += dt;
        ++run;
        const unsigned int seconds = heart->getServerTime() - 0x5F000000u;
        // a tick that lands on the second itself moves the clock a frame later
        EXPECT_TRUE(seconds == (unsigned int)total || (seconds + 1 == (unsigned int)total && total - seconds < 1 + 2 * frame))
            << seconds << " s on the clock after " << total << " s";
        if (heart->getHeartBitCount() != beats) {
            // a beat goes once the timer is above 10 s: a frame after the 10 s are up
            EXPECT_GT(total - lastBeat, 10.0);
            EXPECT_LT(total - lastBeat, 10.0 + 2 * frame);
            beats = heart->getHeartBitCount();
            lastBeat = total;
        }
    }
    EXPECT_EQ(7, heart->getHeartBitCount());  // at 0, 10, ..., 60 s
    EXPECT_EQ(65u, heart->getServerTime() - 0x5F000000u);
    EXPECT_LT(run, 65 * 3) << "frames in 65 s";
    ASSERT_TRUE(server.waitForFrames(8));
    EXPECT_EQ(7u, beatsReceived(server));
}

// A loss while the loop sleeps ends its wait, and the next frame shows the prompt.
TEST_F(HeartbeatTest, ALossWakesTheSleepingLoop)
{
    client->canAutoConnect(1);
    server.answer(10013, HexBytes("00 09 00 27 1E 00 00 10 00"));
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(framesUntil([&] { return heart->getServerTime() == 0x1000 && client->isDispatcherPaused(); }));
    frames(2, 1.0f / 60);
    EXPECT_GT(CCDirector::sharedDirector()->getTimeToNextDue(), 0.5f);

    while (ccRendererWaitForEvents(0)) {}
    server.closeConnection();
    for (int wakes = 0; SocketClient::getConnect() && wakes < 10; ++wakes)
        ASSERT_TRUE(ccRendererWaitForEvents(60));
    ASSERT_FALSE(SocketClient::getConnect());
    frames(1, 1.0f / 60);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ(kPromptText, dialogs.boxes[0].text);
}

// A server that stops answering is logged once it has let three beats go by,
// and only once for that silence.
TEST_F(HeartbeatTest, ThreeUnansweredBeatsAreLoggedOnce)
{
    const std::string line = "zr_log_ socket: the server has not answered 3 heartbeats";
    server.setSilent(true);
    ASSERT_TRUE(ConnectClient(server));
    testing::internal::CaptureStderr();
    frames(1);        // beat 1
    frames(21 * 2);   // beats 2 and 3
    frames(20);
    std::string early = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, countOf(early, line)) << early;
    testing::internal::CaptureStderr();
    frames(1);  // beat 4: three beats went unanswered
    frames(21 * 3);
    std::string later = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1u, countOf(later, line)) << later;
    EXPECT_TRUE(SocketClient::getConnect());
}

// A stream out of step ends the connection and takes the road of a connection
// the server closed: one log line, then the reconnect prompt in place of the
// wait box. A length below 5 does so at once; bytes that begin a frame and
// never complete it (garbage read as a length, a length larger than what
// follows) after 5 s of frames, while the beats' replies go into the frame.
TEST_F(HeartbeatTest, AStreamOutOfStepEndsTheConnectionWithThePrompt)
{
    const std::string line = "the stream is out of step";
    struct Case {
        const char* what;
        const char* bytes;
        bool atOnce;
    } cases[] = {
        {"garbage", "7F 3A 99 01 C4", false},
        {"a length larger than what follows", "00 40 00 01 F4 01 02", false},
        {"a length below 5", "00 03 28 00 09 00 27 1E 00 00 00 64", true},
        {"a length of 0", "00 00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackGameServer peer;
        peer.answer(10013, LoopbackGameServer::Frame(10014, HexBytes("00 00 00 64")));
        client->canAutoConnect(2);
        ASSERT_TRUE(ConnectClient(peer));
        unsigned long long before = framesCounted();
        frames(1);  // the first beat, answered with a whole frame
        ASSERT_TRUE(WaitUntil([&] { return framesCounted() > before; }));
        frames(1);
        dialogs.showWait("", 30.0f);  // a request waiting for its reply

        testing::internal::CaptureStderr();
        ASSERT_TRUE(peer.send(HexBytes(c.bytes)));
        if (c.atOnce) {
            ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
        } else {
            ASSERT_TRUE(WaitUntil([] { return SocketClient::holdsPartialFrame(); }));
            frames(9);  // 4.5 s
            EXPECT_TRUE(SocketClient::getConnect());
            EXPECT_TRUE(dialogs.boxes.empty());
            frames(1);  // 5 s
            EXPECT_FALSE(SocketClient::getConnect());
        }
        ASSERT_TRUE(peer.waitForClientClose());
        frames(1);
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ(kPromptText, dialogs.boxes[0].text);
        EXPECT_EQ("remove", dialogs.calls[dialogs.calls.size() - 2]);  // the wait box goes first
        frames(40);  // 20 s more: still one line and one prompt
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(1u, countOf(log, line)) << log;
        EXPECT_EQ(1u, dialogs.boxes.size());
        EXPECT_TRUE(heart->isPromptShown());

        SocketClient::destroyInstance();
        dialogs.boxes.clear();
        dialogs.calls.clear();
        CCDirector::sharedDirector()->getRunningScene()->removeChildByTag(kZRMessageBoxTag, true);
        client = SocketClient::getInstance();
        heart = client->getSocketHeartBit();
        frames(1);
    }
}

// A frame whose rest comes within the 5 s is no fault, and each frame has 5 s
// of its own.
TEST_F(HeartbeatTest, AFrameCompletedWithinFiveSecondsKeepsTheConnection)
{
    client->canAutoConnect(2);
    RecordingOwner owner;
    client->registerResponseObject(10302, callfuncND_selector(RecordingOwner::onResponse), &owner);
    ASSERT_TRUE(ConnectClient(server));
    Bytes frame = HexBytes("00 0A 00 28 3E 01 02 03 04 05");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        size_t got = owner.got.size();
        ASSERT_TRUE(server.send(Bytes(frame.begin(), frame.begin() + 4)));
        ASSERT_TRUE(WaitUntil([] { return SocketClient::holdsPartialFrame(); }));
        frames(9);  // 4.5 s
        ASSERT_TRUE(server.send(Bytes(frame.begin() + 4, frame.end())));
        ASSERT_TRUE(WaitUntil([] { return !SocketClient::holdsPartialFrame(); }));
        ASSERT_TRUE(framesUntil([&] { return owner.got.size() > got; }));
        EXPECT_TRUE(SocketClient::getConnect());
    }
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(1, server.connectionCount());
    client->unregisterResponseObject(10302, &owner);
}

// A request too long for a frame goes nowhere: the wait box its sender opened
// is closed at once and the player is told, and the connection goes on.
TEST_F(HeartbeatTest, ARequestTooLongForAFrameIsRefusedWithANotice)
{
    ASSERT_TRUE(ConnectClient(server));
    size_t framesBefore = server.frames().size();
    dialogs.showWait("", 15.0f);
    SocketRequest* huge = new SocketRequest();
    SerBuffer* data = huge->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(12601);
    std::string text(65530, 'a');
    data->Write(text.data(), (unsigned int)text.size());
    data->WriteEnd();
    huge->setTag(12602);
    EXPECT_FALSE(client->Send(huge));
    huge->release();
    EXPECT_EQ((std::vector<std::string>{"wait", "remove", "lite"}), dialogs.calls);
    EXPECT_EQ((std::vector<std::string>{"内容太长了"}), dialogs.lites);

    SendRequest(601);
    ASSERT_TRUE(server.waitForFrames(framesBefore + 1));
    EXPECT_EQ("00 05 00 02 59", ToHex(server.frames().back()));
    EXPECT_TRUE(SocketClient::getConnect());
}

// A flood of pushes queues thousands of responses ahead of the heartbeat's
// reply; the reply is an answer when it arrives, so the link lives on while the
// dispatcher works through the queue in order, one response a frame.
TEST_F(HeartbeatTest, RepliesBehindAPushFloodKeepTheLinkAlive)
{
    const unsigned short kPush = 600;
    const size_t kFlood = 18000;
    RecordingOwner pushes;
    client->registerResponseObject(kPush, callfuncND_selector(RecordingOwner::onResponse), &pushes);
    server.answer(10013, LoopbackGameServer::Frame(10014, HexBytes("00 00 00 64")));
    ASSERT_TRUE(ConnectClient(server));
    Bytes flood;
    for (size_t i = 0; i < kFlood; ++i) {
        Bytes one = LoopbackGameServer::Frame(kPush, Bytes{(unsigned char)(i >> 8), (unsigned char)i});
        flood.insert(flood.end(), one.begin(), one.end());
    }
    ASSERT_TRUE(server.send(flood));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() >= kFlood; }, 20000));

    frames(1);
    for (int beat = 1; beat <= 35; ++beat) {
        ASSERT_TRUE(WaitUntil([&] { return heart->getHeartBitCount() == 0; }, 3000)) << "beat " << beat;
        frames(21);
    }
    EXPECT_TRUE(SocketClient::getConnect());
    EXPECT_TRUE(dialogs.boxes.empty());
    // Still in arrival order, the heartbeat's reply among those waiting.
    ASSERT_FALSE(pushes.got.empty());
    EXPECT_LT(pushes.got.size(), kFlood);
    for (size_t i = 0; i < pushes.got.size(); ++i) {
        Bytes got = HexBytes(pushes.got[i].hex);
        ASSERT_GE(got.size(), 2u);
        ASSERT_EQ(i, ((size_t)got[got.size() - 2] << 8) | got.back()) << pushes.got[i].hex;
    }
    EXPECT_TRUE(IsRegistered(10014, heart));
    client->unregisterResponseObject(kPush, &pushes);
}

}  // namespace test_heartbeat
