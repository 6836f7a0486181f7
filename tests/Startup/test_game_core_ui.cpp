// The game's core UI (ZR_GameCoreUi): each request of the core services goes
// to the dialog service, the audio or the game's scenes just as those services
// asked for them before they had the interface; and the window tips of
// ZR_GameInfo reach the dialog service through it.

#include "SocketClient.h"
#include "ZR_CoreUi.h"
#include "ZR_GameInfo.h"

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

#include <string>
#include <vector>

namespace test_game_core_ui {

// Records what the core UI asks of the dialog and audio services and compares it, call by call,
// with the expected requests. The fixture puts two recording sinks behind ZR_Message and ZR_Audio
// and presents an empty scene, then each test drives the shared ZR_CoreUi, or ZR_GameInfo on top
// of it, and reads the recorded lists. The scene builders are checked by the layers in the scenes
// they return, which are not presented. Teardown takes the sinks out again, because they live
// inside the fixture.
USING_NS_CC;

namespace {

// Every request in full, in order.
struct RecordingSink : ZR_MessageSink {
    // One shape serves all kinds of request. Fields that a kind does not carry get fillers: empty
    // strings, zero seconds, null pointers and true for the "Null" flags. Strings are copies, so
    // they stay valid after the call, and a null text is stored as "<null>" to keep it distinct
    // from an empty one.
    struct Call {
        std::string kind, title, text, button1;
        bool button2Null;
        CCObject* target;
        SEL_MenuHandler onButton1;
        bool onButton2Null, callbackNull, positionNull;
        float seconds;
    };
    std::vector<Call> calls;

    void removeALLMessage() override { calls.push_back({"remove", "", "", "", true, nullptr, nullptr, true, true, true, 0}); }
    void showWait(const char* text, float seconds, CCObject* target, SEL_CallFunc callback, CCPoint* position) override
    {
        calls.push_back({"wait", "", text ? text : "<null>", "", true, target, nullptr, true, callback == nullptr,
                         position == nullptr, seconds});
    }
    void showBlocker(float seconds) override
    {
        calls.push_back({"blocker", "", "", "", true, nullptr, nullptr, true, true, true, seconds});
    }
    void showLite(const char* text) override
    {
        calls.push_back({"lite", "", text ? text : "<null>", "", true, nullptr, nullptr, true, true, true, 0});
    }
    // The second button, its handler and the position are kept only as null flags, since the tests
    // expect one centred button. For example, title "t", text "x" and button "b" with nothing else
    // give button2Null, onButton2Null and positionNull all true.
    void showBox(const char* title, const char* text, const char* button1, const char* button2, CCObject* target,
                 SEL_MenuHandler onButton1, SEL_MenuHandler onButton2, CCPoint* position) override
    {
        calls.push_back({"box", title ? title : "<null>", text ? text : "<null>", button1 ? button1 : "<null>",
                         button2 == nullptr, target, onButton1, onButton2 == nullptr, true, position == nullptr, 0});
    }
};

// Both stops write to one list, so their relative order can be checked.
struct RecordingAudio : ZR_AudioSink {
    std::vector<std::string> calls;
    void stopBackGround() override { calls.push_back("music"); }
    void stopAllEffect() override { calls.push_back("effects"); }
};

// Supplies a real object and handler address to compare. The recorder stores the handler without
// calling it, so the empty body is enough.
class Target : public CCObject {
public:
    void onOk(CCObject*) {}
};

class GameCoreUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZR_Message::setSink(&dialogs);
        ZR_Audio::setSink(&audio);
        scene = zr_test::presentEmptyScene();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(scene, CCDirector::sharedDirector()->getRunningScene());
        ui = ZR_CoreUi::shared();
    }
    void TearDown() override
    {
        // The reconnect scene's loading layer makes the data managers and queues
        // its requests on the socket client: none of it may reach the next test.
        ZR_SceneLoading* cleaner = new ZR_SceneLoading();
        // The cleaner is never added to a scene, so the release that follows gives up the
        // reference taken by new.
        cleaner->clearData();
        cleaner->release();
        cocos2d::extension::SocketClient::destroyInstance();
        // The sinks are members of the fixture, which is destroyed after TearDown; a pointer left
        // installed would dangle.
        ZR_Message::setSink(nullptr);
        ZR_Audio::setSink(nullptr);
    }

    RecordingSink dialogs;
    RecordingAudio audio;
    CCScene* scene = nullptr;
    ZR_CoreUi* ui = nullptr;
};

// Returns null for a missing scene, an index past the end or a child of another type, so one
// non-null check proves both place and type. With one child, index 0 is looked up and index 1
// gives null.
template <class T>
T* childAt(CCScene* scene, unsigned int i)
{
    if (!scene || !scene->getChildren() || scene->getChildren()->count() <= i) return nullptr;
    return dynamic_cast<T*>((CCNode*)scene->getChildren()->objectAtIndex(i));
}

}  // namespace

TEST_F(GameCoreUiTest, DialogsGoToTheDialogService)
{
    // The shared core UI must be the game's own implementation, or the rest would test something
    // else. The cast brings both pointers to the base type before comparing.
    ASSERT_EQ(static_cast<ZR_CoreUi*>(ZR_GameCoreUi::shared()), ui);
    Target target;

    // Removing the messages takes the box off the running scene, as ZR_Message does.
    scene->addChild(CCLayer::create(), kZRMessageZOrder, kZRMessageBoxTag);
    ui->removeAllMessages();
    EXPECT_EQ(nullptr, scene->getChildByTag(kZRMessageBoxTag));
    ui->showLite("帐号被封禁强制下线");
    ui->showWait("", 30.0f);
    ui->showMessageBox("", "服务器断开,请重新连接", "确定", &target, menu_selector(Target::onOk));
    ui->showMessageBox("t", "x", "b", nullptr, nullptr);

    // Fatal on a mismatch, because the lines below index up to calls[4].
    ASSERT_EQ(5u, dialogs.calls.size());
    EXPECT_EQ("remove", dialogs.calls[0].kind);
    EXPECT_EQ("lite", dialogs.calls[1].kind);
    EXPECT_EQ("帐号被封禁强制下线", dialogs.calls[1].text);
    // The wait box without a target, a callback or a position (centred).
    const RecordingSink::Call& wait = dialogs.calls[2];
    EXPECT_EQ("wait", wait.kind);
    EXPECT_EQ("", wait.text);
    EXPECT_EQ(30.0f, wait.seconds);
    EXPECT_EQ(nullptr, wait.target);
    EXPECT_TRUE(wait.callbackNull);
    EXPECT_TRUE(wait.positionNull);
    // One-button boxes, centred.
    const RecordingSink::Call& prompt = dialogs.calls[3];
    EXPECT_EQ("box", prompt.kind);
    EXPECT_EQ("", prompt.title);
    EXPECT_EQ("服务器断开,请重新连接", prompt.text);
    EXPECT_EQ("确定", prompt.button1);
    EXPECT_TRUE(prompt.button2Null);
    EXPECT_EQ(&target, prompt.target);
    EXPECT_TRUE(prompt.onButton1 == menu_selector(Target::onOk));
    EXPECT_TRUE(prompt.onButton2Null);
    EXPECT_TRUE(prompt.positionNull);
    const RecordingSink::Call& plain = dialogs.calls[4];
    EXPECT_EQ("t", plain.title);
    EXPECT_EQ("x", plain.text);
    EXPECT_EQ("b", plain.button1);
    EXPECT_TRUE(plain.button2Null);
    EXPECT_EQ(nullptr, plain.target);
    EXPECT_TRUE(plain.onButton1 == nullptr);
    EXPECT_TRUE(plain.onButton2Null);
    EXPECT_TRUE(audio.calls.empty());
}

TEST_F(GameCoreUiTest, StopAudioStopsTheMusicThenTheEffects)
{
    ui->stopAudio();
    EXPECT_EQ((std::vector<std::string>{"music", "effects"}), audio.calls);
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(GameCoreUiTest, LoginRootIsTheLoginBackgroundScene)
{
    CCScene* login = ui->makeLoginRootScene();
    ASSERT_NE(nullptr, login);
    EXPECT_EQ(1u, login->getChildrenCount());
    EXPECT_NE(nullptr, childAt<ZR_SceneLoginBackground>(login, 0));
    // The login root must be a new scene, not the running one handed back.
    EXPECT_NE(scene, login);
}

TEST_F(GameCoreUiTest, ReconnectSceneHoldsTheReconnectThenTheLoadingLayer)
{
    CCScene* reconnect = ui->makeReconnectScene();
    ASSERT_NE(nullptr, reconnect);
    EXPECT_EQ(2u, reconnect->getChildrenCount());
    EXPECT_NE(nullptr, childAt<ZR_SceneReconnect>(reconnect, 0));
    EXPECT_NE(nullptr, childAt<ZR_SceneLoading>(reconnect, 1));
    EXPECT_TRUE(audio.calls.empty());
}

// ZR_GameInfo's tips through the installed core UI: a one-button box titled
// with "gameinfo.xml" row 23, without a target, and a lite notice.
TEST_F(GameCoreUiTest, WindowTipsReachTheDialogService)
{
    // Looked up rather than written out, so the test follows whatever text the row holds.
    const std::string title = ZR_GameInfo::GetDescription("gameinfo.xml", 23);
    ZR_GameInfo::ShowWndTip("nosuch.xml", 5, "确定", nullptr);
    CCPoint where(10, 20);
    // A real position is passed here so that the positionNull check below shows it being dropped;
    // the first tip passes null and must record the same.
    ZR_GameInfo::ShowWndTip("nosuch.xml", 6, "好", &where);
    ZR_GameInfo::ShowWndTipLite("nosuch.xml", 5);

    ASSERT_EQ(3u, dialogs.calls.size());
    for (int i = 0; i < 2; ++i) {
        const RecordingSink::Call& box = dialogs.calls[i];
        EXPECT_EQ("box", box.kind) << i;
        EXPECT_EQ(title, box.title) << i;
        EXPECT_EQ("", box.text) << i;  // no such row
        EXPECT_TRUE(box.button2Null) << i;
        EXPECT_EQ(nullptr, box.target) << i;
        EXPECT_TRUE(box.onButton1 == nullptr) << i;
        EXPECT_TRUE(box.onButton2Null) << i;
        EXPECT_TRUE(box.positionNull) << i;  // the position is not used
    }
    // The two tips differ only in their labels, which shows that each box keeps its own.
    EXPECT_EQ("确定", dialogs.calls[0].button1);
    EXPECT_EQ("好", dialogs.calls[1].button1);
    EXPECT_EQ("lite", dialogs.calls[2].kind);
    EXPECT_EQ("", dialogs.calls[2].text);
}

}  // namespace test_game_core_ui
