// The loading layer against the loopback game server: the bootstrap's
// requests in their order, the reply counting, the finish, the resume road
// after a loss at reconnect level 2, and losses during the bootstrap.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SerBuffer.h"
#include "ShippedResources.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketTestSupport.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneReconnect.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace test_scene_loading {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

const char* kPromptText = "服务器断开,请重新连接";

struct Request {
    unsigned short id;
    const char* payload;  // hex
};

// The opening requests in the order the loading layer sends them.
const Request kBootstrap[] = {
    {10101, ""}, {11801, ""}, {13301, ""}, {10401, ""}, {14501, ""}, {10601, ""}, {10604, ""},
    {10411, ""}, {10201, ""}, {10512, ""}, {10710, ""}, {10701, ""}, {12007, ""}, {12101, ""},
    {10901, ""}, {11101, ""}, {11001, ""}, {10302, "00 00 00 00"}, {11420, ""}, {11901, ""},
    {11943, ""}, {11360, ""}, {11250, ""}, {12450, ""}, {11601, "01"}, {11601, "02"},
    {10153, "01"}, {10153, "00"}, {10124, ""}, {10518, ""}, {10450, ""}, {10459, ""},
    {10469, ""}, {10472, ""}, {12606, ""}, {12801, ""}, {11945, ""}, {10128, ""}, {12701, ""},
    {12920, "00"}, {13004, ""}, {13101, ""}, {11951, ""}, {11959, ""}, {11964, ""}, {13601, ""},
    {13217, ""}, {13230, ""}, {13227, ""}, {13250, ""}, {13232, ""}, {13248, ""}, {13252, ""},
    {13257, ""}, {13804, ""}, {13701, ""}, {13703, ""}, {13720, ""}, {13901, "01"},
    {14001, ""}, {14101, ""}, {14201, ""}, {14401, ""}, {14601, ""}, {14613, ""},
};
const size_t kBootstrapCount = sizeof(kBootstrap) / sizeof(kBootstrap[0]);

// The reply frames the peer gives each request: the general and item lists
// come with their further messages 14027 and 14028, the king contest answers
// 12102, the notices an empty list.
Bytes replyTo(unsigned short request)
{
    switch (request) {
    case 10401: {
        Bytes b = LoopbackGameServer::Frame(10402), more = LoopbackGameServer::Frame(14027);
        b.insert(b.end(), more.begin(), more.end());
        return b;
    }
    case 10601: {
        Bytes b = LoopbackGameServer::Frame(10602), more = LoopbackGameServer::Frame(14028);
        b.insert(b.end(), more.begin(), more.end());
        return b;
    }
    case 12101: return LoopbackGameServer::Frame(12102);
    case 10302: return LoopbackGameServer::Frame(10303, HexBytes("00 00 00 00"));
    case 10801: return LoopbackGameServer::Frame(10802);
    default: return LoopbackGameServer::Frame(request + 1);
    }
}

std::string hexOf(const Bytes& b) { return ToHex(b); }

unsigned short idOf(const Bytes& frame) { return frame.size() >= 5 ? (frame[3] << 8) | frame[4] : 0; }

std::string payloadOf(const Bytes& frame)
{
    return frame.size() > 5 ? ToHex(Bytes(frame.begin() + 5, frame.end())) : "";
}

// Where two frame lists part, with what each holds from there on.
std::string whereTheyPart(const std::vector<std::string>& want, const std::vector<std::string>& got)
{
    size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
    std::string out = "the lists part at " + std::to_string(i) + "\n  expected from there:";
    for (size_t k = i; k < want.size(); ++k) out += " [" + want[k] + "]";
    out += "\n  sent from there:";
    for (size_t k = i; k < got.size(); ++k) out += " [" + got[k] + "]";
    return out;
}

struct FakeDialogs : ZR_MessageSink {
    struct Box {
        std::string text;
        CCObject* target;
        SEL_MenuHandler onButton;
    };
    std::vector<Box> boxes;
    std::vector<float> waits;
    std::vector<std::string> lites;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char*, float seconds, CCObject*, SEL_CallFunc, CCPoint*) override { waits.push_back(seconds); }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char*, const char* text, const char*, const char*, CCObject* target, SEL_MenuHandler onButton,
                 SEL_MenuHandler, CCPoint*) override
    {
        boxes.push_back({text ? text : "", target, onButton});
    }
    bool prompted() const { return !boxes.empty() && boxes.back().text == kPromptText; }
    void press()
    {
        ASSERT_FALSE(boxes.empty());
        (boxes.back().target->*boxes.back().onButton)(nullptr);
    }
};

template <class T>
T* childOfRunningScene()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene || !scene->getChildren()) return nullptr;
    for (unsigned int i = 0; i < scene->getChildren()->count(); ++i)
        if (T* t = dynamic_cast<T*>((CCNode*)scene->getChildren()->objectAtIndex(i))) return t;
    return nullptr;
}

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseShippedResources();
        SocketConnection::setStartDelay(0);
        ZR_Message::setSink(&dialogs);
        CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
        CCDirector* director = CCDirector::sharedDirector();
        scene = CCScene::create();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->mainLoop(0.0f);
        ASSERT_EQ(scene, director->getRunningScene());
        client = SocketClient::getInstance();
        server.answer(10013, HexBytes("00 09 00 27 1E 00 00 10 00"));
        PumpFrames(1);
    }
    void TearDown() override
    {
        // Managers left by a test go with the next clear.
        ZR_SceneLoading* cleaner = new ZR_SceneLoading();
        cleaner->clearData();
        cleaner->release();
        SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
    }
    void answerBootstrap(const std::set<unsigned short>& unanswered = {})
    {
        for (size_t i = 0; i < kBootstrapCount; ++i)
            if (!unanswered.count(kBootstrap[i].id)) server.answer(kBootstrap[i].id, replyTo(kBootstrap[i].id));
        if (!unanswered.count(10801)) server.answer(10801, replyTo(10801));
    }
    ZR_SceneLoading* addLoading()
    {
        ZR_SceneLoading* layer = ZR_SceneLoading::create();
        if (layer) CCDirector::sharedDirector()->getRunningScene()->addChild(layer);
        return layer;
    }
    // Frames of `dt` until `pred` holds, letting the threads catch up in between.
    bool framesUntil(const std::function<bool()>& pred, int limit = 3000, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            PumpFrames(1, dt);
            WaitUntil([&] { return pred() || client->pendingResponseCount() > 0; }, 5);
        }
        return pred();
    }
    // The frames the peer got from `first` on, as "id payload" lines.
    std::vector<std::string> framesFrom(size_t first)
    {
        std::vector<std::string> out;
        std::vector<Bytes> all = server.frames();
        for (size_t i = first; i < all.size(); ++i)
            if (idOf(all[i]) != 10013) out.push_back(std::to_string(idOf(all[i])) + " " + payloadOf(all[i]));
        return out;
    }
    static std::vector<std::string> expectedBootstrap()
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < kBootstrapCount; ++i)
            out.push_back(std::to_string(kBootstrap[i].id) + " " + kBootstrap[i].payload);
        return out;
    }
    // The frames from `first` on begin with `head` in its order; then come the
    // two chained requests (the arena list and the king quit), once each,
    // among whatever the managers ask again on the peer's blank answers.
    bool headThenChained(size_t first, const std::vector<std::string>& head)
    {
        std::vector<std::string> got = framesFrom(first);
        if (got.size() < head.size()) return false;
        std::vector<std::string> rest(got.begin() + head.size(), got.end());
        return std::count(rest.begin(), rest.end(), "10801 ") >= 1 && std::count(rest.begin(), rest.end(), "12106 ") >= 1;
    }
    void expectHeadThenChained(size_t first, const std::vector<std::string>& head)
    {
        std::vector<std::string> got = framesFrom(first);
        ASSERT_GE(got.size(), head.size());
        std::vector<std::string> start(got.begin(), got.begin() + head.size());
        EXPECT_EQ(head, start) << whereTheyPart(head, start);
        std::vector<std::string> rest(got.begin() + head.size(), got.end());
        EXPECT_EQ(1, std::count(rest.begin(), rest.end(), "10801 "));
        EXPECT_EQ(1, std::count(rest.begin(), rest.end(), "12106 "));
    }
    bool finished()
    {
        return CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", false) &&
               childOfRunningScene<ZR_LoginNotice>() != nullptr;
    }
    // Owners holding registrations other than the heartbeat and `except`.
    std::set<CCObject*> otherOwners(CCObject* except)
    {
        std::set<CCObject*> owners;
        CCArray* callbacks = client->getCallbackArray();
        for (unsigned int i = 0; i < callbacks->count(); ++i) {
            SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
            if (cb->getOwner() != except && cb->getOwner() != (CCObject*)client->getSocketHeartBit())
                owners.insert(cb->getOwner());
        }
        return owners;
    }

    FakeDialogs dialogs;
    LoopbackGameServer server;
    SocketClient* client = nullptr;
    CCScene* scene = nullptr;
};

}  // namespace

// The whole bootstrap: every request in order with its payload, the chained
// arena list and king quit, then the finish.
TEST_F(SceneLoadingTest, BootstrapSendsTheTableInOrderAndFinishesOnTheNoticeBoard)
{
    client->canAutoConnect(1);
    answerBootstrap();
    ASSERT_TRUE(ConnectClient(server));
    size_t first = server.frames().size();

    ZR_SceneLoading* layer = addLoading();
    ASSERT_NE(nullptr, layer);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(600.0f, dialogs.waits[0]);

    // The table goes out at once; the finish comes at 22 counted replies, and
    // the chained requests may still be on their way.
    const std::vector<std::string> table = expectedBootstrap();
    ASSERT_TRUE(framesUntil([&] { return finished() && headThenChained(first, table); }));
    expectHeadThenChained(first, table);
    EXPECT_EQ(2, client->getCanAutoConnect());
}

// Three counted replies short of the full 25 still finish, on the next tick.
TEST_F(SceneLoadingTest, TwentyTwoCountedRepliesFinishOnTheNextTick)
{
    client->canAutoConnect(1);
    answerBootstrap({10201, 11101, 10469});
    ASSERT_TRUE(ConnectClient(server));
    ZR_SceneLoading* layer = addLoading();
    ASSERT_NE(nullptr, layer);
    layer->retain();
    ASSERT_TRUE(framesUntil([&] { return finished(); }));
    EXPECT_EQ(22, layer->getCountedReplies());
    EXPECT_EQ(2, client->getCanAutoConnect());
    layer->release();
}

// What each reply adds to the count: some once however often they come, some
// each time, some never.
TEST_F(SceneLoadingTest, CountRules)
{
    struct Case {
        std::vector<unsigned short> replies;
        int counted;
    } cases[] = {
        {{14027, 14027}, 1}, {{14028, 14028}, 1}, {{14502, 14502}, 1}, {{11602, 11602}, 2},
        {{10154, 10154}, 2}, {{10602}, 0},        {{10402}, 0},        {{12102}, 1},
        {{12103}, 1},        {{10102}, 1},        {{11902, 13218}, 0}, {{11002}, 1},
    };
    client->canAutoConnect(1);
    ASSERT_TRUE(ConnectClient(server));
    RecordingOwner sentinel;
    for (const Case& c : cases) {
        client->registerResponseObject(1, callfuncND_selector(RecordingOwner::onResponse), &sentinel);
        ZR_SceneLoading* layer = addLoading();
        ASSERT_NE(nullptr, layer);
        layer->retain();
        for (unsigned short id : c.replies) server.send(LoopbackGameServer::Frame(id));
        size_t seen = sentinel.got.size();
        server.send(LoopbackGameServer::Frame(1));
        ASSERT_TRUE(framesUntil([&] { return sentinel.got.size() > seen; }));
        EXPECT_EQ(c.counted, layer->getCountedReplies()) << "first reply " << c.replies[0];
        layer->removeFromParent();
        layer->release();
    }
}

// The arena list follows the role record; the king quit follows 12102 only.
TEST_F(SceneLoadingTest, ChainedRequestsFollowTheirReplies)
{
    client->canAutoConnect(1);
    ASSERT_TRUE(ConnectClient(server));
    size_t first = server.frames().size();
    ASSERT_NE(nullptr, addLoading());
    ASSERT_TRUE(WaitUntil([&] { return framesFrom(first).size() == kBootstrapCount; }));
    size_t before = server.frames().size();
    server.send(LoopbackGameServer::Frame(12103));
    server.send(LoopbackGameServer::Frame(10102));
    ASSERT_TRUE(framesUntil([&] { return !framesFrom(before).empty(); }));
    PumpFrames(30);
    EXPECT_EQ(std::vector<std::string>{"10801 "}, framesFrom(before));
}

// Clearing with no managers made yet does nothing; clearing after a bootstrap
// lets go of every manager's registrations.
TEST_F(SceneLoadingTest, ClearDataWithAndWithoutManagers)
{
    ZR_SceneLoading* cleaner = new ZR_SceneLoading();
    cleaner->clearData();
    cleaner->clearData();
    EXPECT_TRUE(otherOwners(cleaner).empty());

    client->canAutoConnect(1);
    ASSERT_TRUE(ConnectClient(server));
    ZR_SceneLoading* layer = addLoading();
    ASSERT_NE(nullptr, layer);
    EXPECT_GT(otherOwners(cleaner).size(), 20u);
    cleaner->clearData();
    EXPECT_EQ(std::set<CCObject*>{layer}, otherOwners(cleaner));

    // The layer's own registrations go with it.
    layer->removeFromParent();
    PumpFrames(1);
    EXPECT_TRUE(otherOwners(cleaner).empty());
    cleaner->release();
}

// A loss after loading at level 2: the reconnect scene's loading layer checks
// the version, logs in again with the held identity and runs the whole
// bootstrap on the new connection.
TEST_F(SceneLoadingTest, ResumeAfterALossAtLevelTwo)
{
    ZR_ServerList* list = ZR_ServerList::getInstance();
    list->setAccid("305419896");
    list->setTimeStamp(0x01020304);
    list->setAccName("ab");
    list->setServerKey("k1");
    ZR_ServerList::m_nSelectServerid = 7;
    client->canAutoConnect(2);
    answerBootstrap();
    server.answer(12301, LoopbackGameServer::Frame(12302, HexBytes("01")));
    server.answer(10001, LoopbackGameServer::Frame(10002, HexBytes("00 01 01")));
    ASSERT_TRUE(ConnectClient(server));

    server.closeConnection();
    ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
    PumpFrames(1);
    ASSERT_TRUE(dialogs.prompted());
    size_t first = server.frames().size();
    dialogs.press();
    ASSERT_TRUE(framesUntil([&] { return childOfRunningScene<ZR_SceneLoading>() != nullptr; }));
    EXPECT_NE(nullptr, childOfRunningScene<ZR_SceneReconnect>());
    std::string version = DeviceHelper::getVervion();
    std::string versionHex = ToHex(Bytes{0, (unsigned char)version.size()});
    versionHex += " " + ToHex(Bytes(version.begin(), version.end()));
    char* mac = SocketClient::getMacAddress();
    std::string macText = mac ? mac : "";
    delete[] mac;
    std::string macHex = ToHex(Bytes{(unsigned char)(macText.size() >> 8), (unsigned char)macText.size()});
    if (!macText.empty()) macHex += " " + ToHex(Bytes(macText.begin(), macText.end()));

    std::vector<std::string> expected;
    expected.push_back("12301 " + versionHex);
    expected.push_back("10001 12 34 56 78 01 02 03 04 00 02 61 62 00 02 6B 31 " + macHex + " 00 07");
    for (const std::string& line : expectedBootstrap()) expected.push_back(line);
    // The chained requests may still be on their way when the finish comes.
    ASSERT_TRUE(framesUntil([&] { return finished() && headThenChained(first, expected); }));
    expectHeadThenChained(first, expected);
    EXPECT_EQ(2, client->getCanAutoConnect());
}

// The login answer on the resume road: only result 1 with an existing role
// starts the bootstrap; the rejections are told in the lite notice.
TEST_F(SceneLoadingTest, ResumeLoginAnswers)
{
    struct Case {
        const char* reply;
        bool boots;
        const char* notice;
    } cases[] = {
        {"00 01 01", true, nullptr},        {"00 01 00", false, nullptr},
        {"00 02", false, "key错误请重试."}, {"00 05", false, "服务器人数已满,请稍后重试"},
        {"00 09", false, "服务器验证失败,请重试."},
    };
    client->canAutoConnect(2);
    server.answer(12301, LoopbackGameServer::Frame(12302, HexBytes("01")));
    ASSERT_TRUE(ConnectClient(server));
    for (const Case& c : cases) {
        dialogs.lites.clear();
        server.answerOnce(10001, LoopbackGameServer::Frame(10002, HexBytes(c.reply)));
        size_t first = server.frames().size();
        ZR_SceneLoading* layer = addLoading();
        ASSERT_NE(nullptr, layer);
        layer->retain();
        ASSERT_TRUE(framesUntil([&] { return framesFrom(first).size() >= 2; }));
        if (c.boots)
            ASSERT_TRUE(framesUntil([&] { return framesFrom(first).size() >= 2 + kBootstrapCount; }));
        else if (c.notice)
            ASSERT_TRUE(framesUntil([&] { return !dialogs.lites.empty(); }));
        else
            framesUntil([] { return false; }, 60);
        PumpFrames(30);
        std::string sent;
        for (const std::string& line : framesFrom(first)) sent += "\n  " + line;
        EXPECT_EQ(c.boots ? 2 + kBootstrapCount : 2u, framesFrom(first).size()) << c.reply << sent;
        if (c.notice) {
            ASSERT_EQ(1u, dialogs.lites.size()) << c.reply;
            EXPECT_EQ(c.notice, dialogs.lites[0]);
        }
        layer->removeFromParent();
        layer->release();
    }
}

// A client too old: the update box, and the bootstrap never starts.
TEST_F(SceneLoadingTest, VersionTooOldShowsTheUpdateBox)
{
    client->canAutoConnect(2);
    server.answer(12301, LoopbackGameServer::Frame(12302, HexBytes("02")));
    ASSERT_TRUE(ConnectClient(server));
    size_t first = server.frames().size();
    ZR_SceneLoading* layer = addLoading();
    ASSERT_NE(nullptr, layer);
    ASSERT_TRUE(framesUntil([&] { return layer->isUpdateRequired(); }));
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("客户端版本需要更新后才可以继续游戏！", dialogs.boxes[0].text);
    PumpFrames(60);
    std::string version = DeviceHelper::getVervion();
    std::string versionHex = ToHex(Bytes{0, (unsigned char)version.size()}) + " " + ToHex(Bytes(version.begin(), version.end()));
    EXPECT_EQ(std::vector<std::string>{"12301 " + versionHex}, framesFrom(first));
    dialogs.press();
    PumpFrames(2);
    EXPECT_NE(nullptr, childOfRunningScene<ZR_SceneLoginBackground>());
    EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey("ischeckedupdate", true));
}

// The connection cut in the middle of the first bootstrap: no finish, the
// reconnect level stays 1, the heartbeat's prompt shows and its reconnect
// returns to the login root scene.
TEST_F(SceneLoadingTest, LossDuringTheBootstrapPromptsAndReturnsToLogin)
{
    client->canAutoConnect(1);
    server.answer(10101, replyTo(10101));
    server.answer(14501, replyTo(14501));
    ASSERT_TRUE(ConnectClient(server));
    ZR_SceneLoading* layer = addLoading();
    ASSERT_NE(nullptr, layer);
    layer->retain();
    ASSERT_TRUE(framesUntil([&] { return layer->getCountedReplies() == 2; }));
    server.closeConnection();
    ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
    ASSERT_TRUE(framesUntil([&] { return dialogs.prompted(); }, 10));
    PumpFrames(60, 0.5f);
    EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", false));
    EXPECT_EQ(1, client->getCanAutoConnect());
    dialogs.press();
    ASSERT_TRUE(framesUntil([&] { return childOfRunningScene<ZR_SceneLoginBackground>() != nullptr; }));
    layer->release();
}

// The connection lost before the bootstrap goes out: its requests start no
// connection of their own (a silent one would carry them outside the login and
// leave the lists they lost empty); the prompt shows, and its reconnect returns
// to the login root scene, whose next login asks for everything.
TEST_F(SceneLoadingTest, ABootstrapSentWhileTheConnectionIsDownStartsNoConnectionAndPrompts)
{
    client->canAutoConnect(1);
    ASSERT_TRUE(ConnectClient(server));
    server.closeConnection();
    ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
    const size_t first = server.frames().size();
    ZR_SceneLoading* layer = addLoading();
    ASSERT_NE(nullptr, layer);
    layer->retain();
    ASSERT_TRUE(framesUntil([&] { return dialogs.prompted(); }, 10));
    PumpFrames(30);
    EXPECT_EQ(1, server.connectionCount());
    EXPECT_TRUE(framesFrom(first).empty());
    dialogs.press();
    ASSERT_TRUE(framesUntil([&] { return childOfRunningScene<ZR_SceneLoginBackground>() != nullptr; }));
    EXPECT_EQ(2, server.connectionCount());
    layer->release();
}

// A server that keeps the connection and answers the heartbeat but never the
// bootstrap: after ten minutes the loading gives the connection up, so that the
// reconnect prompt shows instead of an endless wait.
TEST_F(SceneLoadingTest, UnansweredBootstrapEndsInTheReconnectPrompt)
{
    client->canAutoConnect(1);
    ASSERT_TRUE(ConnectClient(server));
    ZR_SceneLoading* layer = addLoading();
    ASSERT_NE(nullptr, layer);
    SocketHeartBit* heart = client->getSocketHeartBit();
    float elapsed = 0.0f;
    while (elapsed < ZR_SceneLoading::kReplyTimeLimit - 1.0f) {
        PumpFrames(1, 0.5f);
        elapsed += 0.5f;
        // Each beat is answered before time goes on.
        for (int i = 0; i < 10 && heart->getHeartBitCount() > 0; ++i) {
            WaitUntil([&] { return client->pendingResponseCount() > 0; }, 1000);
            PumpFrames(1, 0.0f);
        }
        ASSERT_FALSE(dialogs.prompted()) << "at " << elapsed << " s";
    }
    ASSERT_TRUE(framesUntil([&] { return dialogs.prompted(); }, 10, 0.5f));
    EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", false));
}

}  // namespace test_scene_loading
