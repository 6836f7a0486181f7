// ZR_LayerSettingMain and its rows over the shipped layouts: which rows the
// settings list and the channel give and where they stand, the music and
// sound switches, the screen-lock and night-mute pair, the gift code through
// a loopback game server, rows that stand in no settings window, and what the
// screen beneath the window shows through it.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/General/ZR_NodeShowPic.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Login/ZR_NodeUnitCode.h"
#include "Game/Login/ZR_NodeUnitHv.h"
#include "Game/Login/ZR_NodeUnitLock.h"
#include "Game/Login/ZR_NodeUnitLogout.h"
#include "Game/Login/ZR_NodeUnitMusic.h"
#include "Game/Login/ZR_NodeUnitRegist.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_NodeUnitInvite.h"
#include "Game/Window/ZR_Audio.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "HexBytes.h"
#include "LoginRootTestSupport.h"
#include "../Window/PortraitTestSupport.h"
#include "../Window/DialogTestSupport.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketResponse.h"
#include "SystemApp.h"

namespace test_settings_screen {

USING_NS_CC;
USING_NS_CC_EXT;
using login_root_test::ChildrenOf;
using zrtest::Bytes;
using zrtest::HexBytes;
using zrtest::LoopbackGameServer;

namespace {

class SettingsScreenTest : public login_root_test::LoginRootTest
{
protected:
    void SetUp() override
    {
        LoginRootTest::SetUp();
        CCUserDefault::purgeSharedUserDefault();
        ZR_Audio::destroyInstance();
        ZR_ServerList::destroyInstance();
        ZR_RoleData::getInstance()->setLevel(20);
    }
    void TearDown() override
    {
        LoginRootTest::TearDown();
        SocketClient::destroyInstance();
        ZR_RoleData::destroyInstance();
        ZR_ServerList::destroyInstance();
        ZR_Audio::destroyInstance();
        CCUserDefault::purgeSharedUserDefault();
        SystemApp::shared()->setIdleTimerDisabled(false);
    }

    // The role's settings list as reply 10125 brings it.
    void settingsList(const Bytes& types)
    {
        Bytes payload = {(unsigned char)(types.size() >> 8), (unsigned char)types.size()};
        payload.insert(payload.end(), types.begin(), types.end());
        deliver(ZR_RoleData::getInstance(), LoopbackGameServer::Frame(10125, payload));
    }
    // Hands a wire frame to an owner's reply handler as the dispatcher does.
    template <class Owner>
    static void deliver(Owner* owner, const Bytes& frame)
    {
        SocketResponse* response = new SocketResponse(nullptr);
        zrtest::FillReplyBuffer(*response->getResponseData(), zrtest::ToHex(frame));
        owner->onServerMsgRecv(nullptr, response);
        response->release();
    }
    ZR_LayerSettingMain* open()
    {
        ZR_LayerSettingMain* settings = ZR_LayerSettingMain::create();
        if (settings)
            scene->addChild(settings);
        return settings;
    }
    static std::vector<CCNode*> rows(ZR_LayerSettingMain* settings)
    {
        std::vector<CCNode*> out;
        CCNode* container = settings->getScrollView()->getContainer();
        for (int i = 0; i < settings->getRowCount(); ++i)
            out.push_back(container->getChildByTag(i));
        return out;
    }
    template <class T>
    static T* row(ZR_LayerSettingMain* settings)
    {
        for (CCNode* n : rows(settings))
            if (T* t = dynamic_cast<T*>(n))
                return t;
        return nullptr;
    }
    static void tap(CCControlButton* button) { button->sendActionsForControlEvents(CCControlEventTouchUpInside); }
    static bool shown(CCNode* node) { return node && node->isVisible(); }
};

const std::type_info& kHv = typeid(ZR_NodeUnitHv);

}  // namespace

// The channel row first, then one row per known type of the list in its order;
// unknown types take no row and no tag; tag 0 is the top row.
TEST_F(SettingsScreenTest, RowsFollowTheSettingsListAndTheChannel)
{
    struct Case
    {
        const char* what;
        Bytes types;
        bool guest;
        std::vector<const std::type_info*> expected;
    } cases[] = {
        {"empty list", {}, false, {&kHv}},
        {"every kind with unknown ones between",
         {6, 7, 1, 3, 9, 4, 2, 10, 255},
         false,
         {&kHv, &typeid(ZR_NodeUnitMusic), &typeid(ZR_NodeUnitLock), &typeid(ZR_NodeUnitCode),
          &typeid(ZR_NodeUnitLogout), &typeid(ZR_NodeUnitInvite), &typeid(ZR_NodeShowPic)}},
        {"register row of a named account", {5, 8, 11}, false, {&kHv}},
        {"register row of a guest account", {5, 8, 11}, true, {&kHv, &typeid(ZR_NodeUnitRegist)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        settingsList(c.types);
        ZR_ServerList::getInstance()->setIsGuest(c.guest);
        ZR_LayerSettingMain* settings = open();
        ASSERT_NE(nullptr, settings);
        ASSERT_EQ(c.expected.size(), settings->getRowCount());
        std::vector<CCNode*> got = rows(settings);
        const float h = settings->getRowHeight();
        EXPECT_EQ(64.0f, h);
        const CCSize area = settings->getPanel()->getContentSize();
        for (size_t i = 0; i < got.size(); ++i)
        {
            ASSERT_NE(nullptr, got[i]) << "tag " << i;
            EXPECT_EQ(*c.expected[i], typeid(*got[i])) << "tag " << i;
            EXPECT_FLOAT_EQ(area.width / 2, got[i]->getPosition().x);
            EXPECT_FLOAT_EQ(h * (got.size() - i - 0.5f), got[i]->getPosition().y);
        }
        CCNode* container = settings->getScrollView()->getContainer();
        EXPECT_EQ(got.size(), (size_t)container->getChildrenCount());
        EXPECT_FLOAT_EQ(h * got.size(), container->getContentSize().height);
        EXPECT_FLOAT_EQ(area.height - h * got.size(), container->getPosition().y);
        settings->removeFromParentAndCleanup(true);
    }
}

// Both switches start on without stored entries; each button turns its option
// over, stores it and tells the audio player.
TEST_F(SettingsScreenTest, MusicAndSoundSwitchesStoreTheirStateAndReachTheAudioPlayer)
{
    ZR_NodeUnitMusic* musicRow = ZR_NodeUnitMusic::create();
    ASSERT_NE(nullptr, musicRow);
    scene->addChild(musicRow);
    EXPECT_FALSE(shown(musicRow->getMusicOpen()));
    EXPECT_TRUE(shown(musicRow->getMusicClose()));
    EXPECT_FALSE(shown(musicRow->getSoundOpen()));
    EXPECT_TRUE(shown(musicRow->getSoundClose()));

    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    ZR_Audio* audio = ZR_Audio::getInstance();
    audio->playBackGround("sound/bgm_main.wav", true, 0.0f);
    tap(musicRow->getMusicClose());
    EXPECT_TRUE(defaults->getBoolForKey("musicOff", false));
    EXPECT_FALSE(audio->getBackGroundOpen());
    EXPECT_TRUE(shown(musicRow->getMusicOpen()));
    EXPECT_FALSE(shown(musicRow->getMusicClose()));
    tap(musicRow->getSoundClose());
    EXPECT_TRUE(defaults->getBoolForKey("soundOff", false));
    EXPECT_FALSE(audio->getEffectsoundOpen());
    EXPECT_TRUE(shown(musicRow->getSoundOpen()));
    EXPECT_FALSE(shown(musicRow->getSoundClose()));

    // A new row reads the stored switches.
    ZR_NodeUnitMusic* again = ZR_NodeUnitMusic::create();
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(shown(again->getMusicOpen()));
    EXPECT_FALSE(shown(again->getMusicClose()));
    EXPECT_TRUE(shown(again->getSoundOpen()));
    EXPECT_FALSE(shown(again->getSoundClose()));

    tap(musicRow->getMusicOpen());
    EXPECT_FALSE(defaults->getBoolForKey("musicOff", true));
    EXPECT_TRUE(audio->getBackGroundOpen());
    EXPECT_EQ("sound/bgm_main.wav", audio->getTrack());
    EXPECT_FALSE(shown(musicRow->getMusicOpen()));
    EXPECT_TRUE(shown(musicRow->getMusicClose()));
    tap(musicRow->getSoundOpen());
    EXPECT_FALSE(defaults->getBoolForKey("soundOff", true));
    EXPECT_TRUE(audio->getEffectsoundOpen());
}

// The screen lock is local; the night mute follows the role's flag when 10151
// arrives, whatever the reply says.
TEST_F(SettingsScreenTest, LockRowSwitchesTheScreenLockAndFollowsTheNightMuteReply)
{
    ZR_NodeUnitLock* lockRow = ZR_NodeUnitLock::create();
    ASSERT_NE(nullptr, lockRow);
    scene->addChild(lockRow);
    EXPECT_TRUE(shown(lockRow->getTimeTipOpen()));
    EXPECT_FALSE(shown(lockRow->getTimeTipClose()));
    EXPECT_TRUE(shown(lockRow->getLockScreenOpen()));
    EXPECT_FALSE(shown(lockRow->getLockScreenClose()));

    tap(lockRow->getLockScreenOpen());
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("LockScreen", false));
    EXPECT_TRUE(SystemApp::shared()->idleTimerDisabled());
    EXPECT_FALSE(shown(lockRow->getLockScreenOpen()));
    EXPECT_TRUE(shown(lockRow->getLockScreenClose()));
    tap(lockRow->getLockScreenClose());
    EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey("LockScreen", true));
    EXPECT_FALSE(SystemApp::shared()->idleTimerDisabled());

    // Each 10151 reaches the role data first, then the row, which shows the
    // role's flag: off keeps "TimeTipOpen", on shows "TimeTipClose".
    Bytes off = LoopbackGameServer::Frame(10151, HexBytes("01 02 00 00"));
    Bytes on = LoopbackGameServer::Frame(10151, HexBytes("01 02 00 01"));
    deliver(ZR_RoleData::getInstance(), off);
    deliver(lockRow, off);
    EXPECT_TRUE(shown(lockRow->getTimeTipOpen()));
    EXPECT_FALSE(shown(lockRow->getTimeTipClose()));
    int removals = dialogs.removals;
    deliver(ZR_RoleData::getInstance(), on);
    deliver(lockRow, on);
    EXPECT_EQ(removals + 1, dialogs.removals);
    EXPECT_FALSE(shown(lockRow->getTimeTipOpen()));
    EXPECT_TRUE(shown(lockRow->getTimeTipClose()));

    CCUserDefault::sharedUserDefault()->setBoolForKey("LockScreen", true);
    ZR_NodeUnitLock* again = ZR_NodeUnitLock::create();
    EXPECT_FALSE(shown(again->getTimeTipOpen()));
    EXPECT_TRUE(shown(again->getTimeTipClose()));
    EXPECT_FALSE(shown(again->getLockScreenOpen()));
    EXPECT_TRUE(shown(again->getLockScreenClose()));
}

// The gift code row hands the code to its settings window, which sends 12201
// and shows the reply's outcome; outside a settings window nothing is sent.
TEST_F(SettingsScreenTest, GiftCodesGoThroughTheSettingsWindow)
{
    LoopbackGameServer game;
    SocketConnection::setStartDelay(0);
    ASSERT_TRUE(zrtest::ConnectClient(game));
    size_t sent = game.frames().size();

    ZR_NodeUnitCode* loose = ZR_NodeUnitCode::create();
    ASSERT_NE(nullptr, loose);
    loose->setString("abc");
    EXPECT_TRUE(dialogs.waits.empty());

    settingsList({3});
    ZR_LayerSettingMain* settings = open();
    ASSERT_NE(nullptr, settings);
    ZR_NodeUnitCode* code = row<ZR_NodeUnitCode>(settings);
    ASSERT_NE(nullptr, code);
    code->setString("");
    EXPECT_EQ(std::vector<std::string>{"输入为空"}, dialogs.lites);
    EXPECT_TRUE(dialogs.waits.empty());

    struct Case
    {
        const char* reply;  // payload of 12202
        const char* lite;   // null: the reward pop-up
    } cases[] = {
        {"02", "此礼物码已经被使用！"},
        {"03", "礼品码无效"},
        {"04", "您已经获得过abc"},
        {"05", "未知错误"},
        {"06", "请求超时"},
        {"07", "检查网络"},
        {"01 0000  00000000 00000000 00000000 00000000 00000000  0000 0000", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        dialogs = login_root_test::Dialogs();
        game.answerOnce(12201, LoopbackGameServer::Frame(12202, HexBytes(c.reply)));
        code->setString("abc");
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_EQ(60.0f, dialogs.waits[0].second);
        ASSERT_TRUE(framesUntil([&] { return dialogs.removals > 0; }));
        if (c.lite)
        {
            EXPECT_EQ(std::vector<std::string>{c.lite}, dialogs.lites);
        }
        else
        {
            EXPECT_TRUE(dialogs.lites.empty());
            std::vector<ZR_LayerRewardMore*> popups = ChildrenOf<ZR_LayerRewardMore>(settings);
            ASSERT_EQ(1u, popups.size());
            EXPECT_EQ(settings->getSubLayer(), popups[0]);
        }
    }
    std::vector<Bytes> requests;
    std::vector<Bytes> frames = game.frames();
    for (size_t i = sent; i < frames.size(); ++i)
        if (frames[i].size() >= 5 && frames[i][3] == 0x2F && frames[i][4] == 0xA9)
            requests.push_back(frames[i]);
    ASSERT_EQ(7u, requests.size()) << "one 12201 per code sent, none for an empty code";
    EXPECT_EQ(HexBytes("00 0A 00 2F A9 00 03 61 62 63"), requests[0]);
}

// Register: the binding window takes the settings window's place; a row in no
// settings window opens nothing.
TEST_F(SettingsScreenTest, RegisterRowOpensTheBindingWindowInPlaceOfTheSettings)
{
    ZR_NodeUnitRegist* loose = ZR_NodeUnitRegist::create();
    ASSERT_NE(nullptr, loose);
    scene->addChild(loose);
    loose->onRegistClick(nullptr, CCControlEventTouchUpInside);
    EXPECT_TRUE(ChildrenOf<ZR_SceneRegist>(scene).empty());
    loose->removeFromParentAndCleanup(true);

    settingsList({8});
    ZR_ServerList::getInstance()->setIsGuest(true);
    ZR_LayerSettingMain* settings = open();
    ASSERT_NE(nullptr, settings);
    settings->retain();
    ZR_NodeUnitRegist* regist = row<ZR_NodeUnitRegist>(settings);
    ASSERT_NE(nullptr, regist);
    regist->onRegistClick(nullptr, CCControlEventTouchUpInside);
    std::vector<ZR_SceneRegist*> opened = ChildrenOf<ZR_SceneRegist>(scene);
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(105, opened[0]->getTag());
    EXPECT_EQ(nullptr, settings->getParent());
    EXPECT_EQ(settings, opened[0]->getLogicParent());
    settings->release();
}

// Closing without the hub in the running scene does nothing.
TEST_F(SettingsScreenTest, CloseWithoutTheHubDoesNothing)
{
    ZR_LayerSettingMain* settings = open();
    ASSERT_NE(nullptr, settings);
    settings->onCloseClick(nullptr);
    EXPECT_EQ(scene, settings->getParent());
}

// The settings window stands over the hub's map: its rows hide it.
TEST_F(SettingsScreenTest, NothingBeneathShowsThroughTheRows)
{
    settingsList({6, 1, 3});
    ZR_LayerSettingMain* settings = open();
    ASSERT_NE(nullptr, settings);
    zrtest::PumpFrames(1);
    std::vector<CCNode*> shownRows = rows(settings);
    ASSERT_EQ(3u, shownRows.size());
    for (CCNode* row : shownRows)
    {
        CCScale9Sprite* panel = zrtest::panelOf(row);
        ASSERT_NE(nullptr, panel) << typeid(*row).name();
        EXPECT_GE(zrtest::worldBox(panel).size.width, 280.0f);
        EXPECT_EQ(0, zrtest::seeThroughPixels(settings, zrtest::worldBox(panel), 3)) << typeid(*row).name();
    }
}

// In the settings window the rows stand in its scroll view: a tap on the shown
// button of a switch, where it stands, turns the switch over, stores it and
// reaches the audio player, and the window opened again shows the stored state.
TEST_F(SettingsScreenTest, SwitchesInTheSettingsListFollowTapsAndTheStoredState)
{
    settingsList({6, 7});
    ZR_LayerSettingMain* settings = open();
    ASSERT_NE(nullptr, settings);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    ZR_Audio* audio = ZR_Audio::getInstance();
    audio->playBackGround("sound/bgm_main.wav", true, 0.0f);
    window_test::Finger finger;
    // The shown one of two buttons that stand in one place.
    auto showing = [](CCControlButton* a, CCControlButton* b) { return a && a->isVisible() ? a : b; };
    auto title = [](CCControlButton* b) { return std::string(b->getTitleForState(CCControlStateNormal)->getCString()); };

    ZR_NodeUnitMusic* music = row<ZR_NodeUnitMusic>(settings);
    ASSERT_NE(nullptr, music);
    struct Step
    {
        bool musicOff, soundOff;
    } steps[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.musicOff ? "music off" : "music on") + (step.soundOff ? ", sound off" : ", sound on"));
        // Tap whichever switch this step turns over.
        const bool musicTurns = defaults->getBoolForKey("musicOff", false) != step.musicOff;
        CCControlButton* button = musicTurns ? showing(music->getMusicOpen(), music->getMusicClose())
                                             : showing(music->getSoundOpen(), music->getSoundClose());
        ASSERT_NE(nullptr, button);
        finger.tap(button);
        EXPECT_EQ(step.musicOff, defaults->getBoolForKey("musicOff", false));
        EXPECT_EQ(step.soundOff, defaults->getBoolForKey("soundOff", false));
        EXPECT_EQ(!step.musicOff, audio->getBackGroundOpen());
        EXPECT_EQ(!step.soundOff, audio->getEffectsoundOpen());
        EXPECT_EQ(step.musicOff ? "开启" : "关闭", title(showing(music->getMusicOpen(), music->getMusicClose())));
        EXPECT_EQ(step.soundOff ? "开启" : "关闭", title(showing(music->getSoundOpen(), music->getSoundClose())));
        if (step.musicOff && step.soundOff)
        {
            // Both off: the window opened again reads them.
            settings->removeFromParentAndCleanup(true);
            settings = open();
            ASSERT_NE(nullptr, settings);
            music = row<ZR_NodeUnitMusic>(settings);
            ASSERT_NE(nullptr, music);
            EXPECT_EQ("开启", title(showing(music->getMusicOpen(), music->getMusicClose())));
            EXPECT_EQ("开启", title(showing(music->getSoundOpen(), music->getSoundClose())));
        }
    }
    EXPECT_EQ("sound/bgm_main.wav", audio->getTrack());

    // The other rows' buttons take their taps in the list too.
    ZR_NodeUnitLock* lock = row<ZR_NodeUnitLock>(settings);
    ASSERT_NE(nullptr, lock);
    const bool locked = defaults->getBoolForKey("LockScreen", false);
    finger.tap(showing(lock->getLockScreenOpen(), lock->getLockScreenClose()));
    EXPECT_EQ(!locked, defaults->getBoolForKey("LockScreen", locked));
}

}  // namespace test_settings_screen
