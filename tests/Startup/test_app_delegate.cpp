// The application delegate: the screen table, the launch, and what the
// background and the return to the foreground do (audio, the raid data, the
// reconnect after a long absence).

#include "DeviceClock.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "ServicesTempDir.h"
#include "ShippedResources.h"
#include "SimpleAudioEngine.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketTestSupport.h"
#include "ZR_TextMgr.h"

#include "platform/CCFileUtils.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Login/ZR_ServerList.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Startup/AppDelegate.h"
#include "Game/Startup/ZR_SceneStart.h"
#include "Game/Window/ZR_Audio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace test_app_delegate {

// Drives AppDelegate through its public entry points and reads the results back from the engine
// singletons it touches: the director, the file utilities, the user defaults, the audio engine and
// the socket client. The clock is set by hand and the game server is a loopback one, so an absence
// of a day takes no time. Those singletons outlive a test, so the fixture gives each test its own
// writable folder and afterwards puts the shared state back. The reconnect and raid tests run one
// delegate over a table of rows and destroy the client between rows, so no row inherits a
// connection.
USING_NS_CC;
USING_NS_CC_EXT;
using CocosDenshion::SimpleAudioEngine;

namespace {

// The size check comes first because the subtraction is unsigned: a tail longer than the string
// would wrap to a huge offset, and compare() would throw.
bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Puts the view, the content scale and the search paths back as the other
// screen tests expect them.
class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is set before the purge, so the user defaults opened next belong to this
        // test's installation.
        CCFileUtils::sharedFileUtils()->setWritablePath(installation.path());
        CCUserDefault::purgeSharedUserDefault();
        SocketConnection::setStartDelay(0);
        zr_test::useHeadlessView();
        // Copied before the shipped resources and setupScreen() can change the list, so TearDown
        // restores what was there before the test.
        savedPaths = CCFileUtils::sharedFileUtils()->getSearchPaths();
        zrtest::UseShippedResources();
        CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
    }
    void TearDown() override
    {
        // A time set by the reconnect test must not reach later tests.
        DeviceClock::clear();
        // The manager registers with the socket client, so it goes while the client still exists.
        ZR_EventManager::destroyInstance();
        SocketClient::destroyInstance();
        CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
        CCFileUtils::sharedFileUtils()->setSearchPaths(savedPaths);
        zr_test::useHeadlessView();
        // The raid test ends in the background with no return to the foreground, so the director
        // is started again here.
        CCDirector::sharedDirector()->startAnimation();
        zr_test::presentEmptyScene();
        CCFileUtils::sharedFileUtils()->setWritablePath("");
        CCUserDefault::purgeSharedUserDefault();
    }
    static bool hasOwnerOf(int id)
    {
        CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
        for (unsigned int i = 0; i < callbacks->count(); ++i)
            if (((SocketCallback*)callbacks->objectAtIndex(i))->getProto() == id) return true;
        return false;
    }

    zr_test::ServicesTempDir installation;
    std::vector<std::string> savedPaths;
};

TEST_F(AppDelegateTest, FrameSizesGiveTheDesignSizeAndContentScaleOfTheTable)
{
    struct Case {
        float frameW, frameH;
        float designW, designH;
        float scale;
    };
    // The sizes are matched exactly: 1080x1920 gives 640x1136 at scale 1, while one more pixel of
    // height gives 384x512 at 2, the same as the landscape 960x640. Design size times scale need
    // not equal the frame: 480x800 gets 320x480 at 2, which is 640x960.
    const Case cases[] = {
        {640, 1136, 320, 568, 2},  {640, 960, 320, 480, 2},   {768, 1024, 384, 512, 2},
        {1536, 2048, 384, 512, 2}, {750, 1334, 640, 1136, 1}, {1080, 1920, 640, 1136, 1},
        {320, 480, 320, 480, 2},   {480, 800, 320, 480, 2},   {960, 640, 384, 512, 2},
        {1080, 1921, 384, 512, 2},
    };
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string updates = files->getWritablePath() + "Res/";
    for (const Case& c : cases) {
        view->setFrameSize(c.frameW, c.frameH);
        AppDelegate::setupScreen();
        std::string name = std::to_string((int)c.frameW) + "x" + std::to_string((int)c.frameH);
        EXPECT_EQ(c.designW, view->getDesignResolutionSize().width) << name;
        EXPECT_EQ(c.designH, view->getDesignResolutionSize().height) << name;
        EXPECT_EQ(c.scale, CCDirector::sharedDirector()->getContentScaleFactor()) << name;

        // Downloaded updates first, the package's folder after the paths already there.
        const std::vector<std::string>& paths = files->getSearchPaths();
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(updates, paths.front()) << name;
        // setupScreen() runs once per row and the search paths are not reset in between, so counts
        // of exactly 1 also show that repeated calls add no duplicates.
        int packages = 0, shipped = 0, updateFolders = 0;
        for (const std::string& p : paths) {
            // The shipped folder is left out because its own path may end the same way and would
            // then be counted as a package folder too.
            packages += endsWith(p, "/resources-iphonehd/") && p != zrtest::ShippedResourcesDir();
            shipped += p == zrtest::ShippedResourcesDir();
            updateFolders += p == updates;
        }
        EXPECT_EQ(1, packages) << name;
        EXPECT_EQ(1, shipped) << name;
        EXPECT_EQ(1, updateFolders) << name;
    }
}

TEST_F(AppDelegateTest, LaunchResetsTheStartUpDefaultsAndRunsTheStartScene)
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Both flags start as true, so the false values checked below can only come from the launch.
    defaults->setBoolForKey("isGameInitOver", true);
    defaults->setBoolForKey("ischeckedupdate", true);
    CCEGLView::sharedOpenGLView()->setFrameSize(640, 960);
    AppDelegate app;
    EXPECT_EQ(&app, AppDelegate::sharedDelegate());
    EXPECT_EQ(0, app.getTimeStamp());

    EXPECT_TRUE(app.applicationDidFinishLaunching());
    // The director switches to a new scene when it runs a frame, so one of zero length is needed
    // before the running scene is read.
    zr_test::runFrame(0.0f);
    // The fallback is true, so a key that was merely removed would fail here; the launch has to
    // store false.
    EXPECT_FALSE(defaults->getBoolForKey("isGameInitOver", true));
    EXPECT_FALSE(defaults->getBoolForKey("ischeckedupdate", true));
    EXPECT_EQ(1.0 / 60, CCDirector::sharedDirector()->getAnimationInterval());
    EXPECT_EQ("Helvetica", ZR_TextMgr::getText("10000056"));

    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(nullptr, running);
    ASSERT_EQ(1u, running->getChildrenCount());
    EXPECT_NE(nullptr, dynamic_cast<ZR_SceneStart*>((CCNode*)running->getChildren()->objectAtIndex(0)));
}

// Back after `away` seconds at a reconnect level: only more than 300 seconds
// at level 2 or above starts a reconnect, whose first message is a heartbeat.
TEST_F(AppDelegateTest, ForegroundReconnectsOnlyAfterMoreThan300SecondsAtLevelTwo)
{
    struct Case {
        long away;
        int level;
        bool reconnects;
    };
    // 300 and 301 seconds sit on either side of the limit, and 5000 seconds at level 0 shows that
    // a long absence does not make up for a low level.
    const Case cases[] = {
        {300, 2, false}, {301, 2, true}, {301, 1, false}, {5000, 0, false}, {86400, 2, true},
    };
    AppDelegate app;
    for (const Case& c : cases) {
        // A new server for each row, so its first frame can only come from that row's client.
        zrtest::LoopbackGameServer server;
        SocketClient* client = SocketClient::getInstance();
        SocketClient::setServerIP("127.0.0.1");
        SocketClient::setServerPort(server.port());
        client->canAutoConnect(c.level);
        SocketHeartBit* beat = client->getSocketHeartBit();
        ASSERT_NE(nullptr, beat);

        // Entering the background stores this time and returning compares the clock with it: in
        // the second row 1700000301 - 1700000000 = 301, which is over 300.
        DeviceClock::set(1700000000);
        app.applicationDidEnterBackground();
        EXPECT_EQ(1700000000, app.getTimeStamp());
        DeviceClock::set(1700000000 + c.away);
        app.applicationWillEnterForeground();

        std::string name = std::to_string(c.away) + "s level " + std::to_string(c.level);
        if (c.reconnects) {
            EXPECT_EQ(30, beat->getHeartBitCount()) << name;
            // The frame arrives through a real socket, hence the wait; it is an ASSERT because
            // frames()[0] needs at least one frame.
            ASSERT_TRUE(server.waitForFrames(1)) << name;
            // Length 5 counting the whole frame, flag 0, then the id 0x271D, which is 10013; there
            // is no payload.
            EXPECT_EQ("00 05 00 27 1D", zrtest::ToHex(server.frames()[0])) << name;
        } else {
            EXPECT_EQ(0, beat->getHeartBitCount()) << name;
            EXPECT_FALSE(beat->isConnecting()) << name;
        }
        // Closed before the row's server goes out of scope; the next row then gets a new client
        // whose heartbeat count starts at 0.
        SocketClient::destroyInstance();
    }
}

TEST_F(AppDelegateTest, ForegroundResumesTheMusicOnlyWhenItIsSwitchedOn)
{
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    AppDelegate app;
    for (bool musicOn : {true, false}) {
        ZR_Audio::getInstance()->setBackGrondOpen(musicOn);
        // Started directly on the engine, so music is playing even in the row where the switch is
        // off and the background has something to silence.
        audio->playBackgroundMusic("sound/bgm_main.wav", true);
        ASSERT_TRUE(audio->isBackgroundMusicPlaying());
        app.applicationDidEnterBackground();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        app.applicationWillEnterForeground();
        EXPECT_EQ(musicOn, audio->isBackgroundMusicPlaying()) << (musicOn ? "music on" : "music off");
        audio->stopBackgroundMusic();
    }
    // The switch lives in a singleton, so it is left on for the tests that follow.
    ZR_Audio::getInstance()->setBackGrondOpen(true);
}

// The raid data is saved once the loading has finished, and only through a
// living manager: after a logout neither the manager nor the socket client it
// registers with is made again.
TEST_F(AppDelegateTest, BackgroundSavesTheRaidDataOnlyAfterTheLoadingFinished)
{
    AppDelegate app;
    // The file name starts with the selected server's id: id 7 would give "7servereventrank1.xb"
    // in this test's folder.
    const std::string rankFile = installation.path() + std::to_string(ZR_ServerList::m_nSelectServerid) +
                                 "servereventrank1.xb";
    const struct
    {
        bool initOver;
        bool manager;
        bool saved;
    } cases[] = {{false, true, false}, {true, true, true}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases)
    {
        ZR_EventManager::destroyInstance();
        SocketClient::destroyInstance();
        // Without this the third row would find the file the second one saved.
        std::remove(rankFile.c_str());
        // Making the manager also brings the socket client to life, which is why both checks at
        // the end of the row expect c.manager.
        if (c.manager)
            ZR_EventManager::getInstence();
        CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", c.initOver);
        app.applicationDidEnterBackground();
        const std::string label = std::string(c.initOver ? "loaded" : "loading") + (c.manager ? ", manager" : ", none");
        EXPECT_EQ(c.saved, CCFileUtils::sharedFileUtils()->isFileExist(rankFile)) << label;
        EXPECT_EQ(c.manager, ZR_EventManager::hasInstance()) << label;
        EXPECT_EQ(c.manager, SocketClient::isAlive()) << label;
    }
    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
}

}  // namespace

}  // namespace test_app_delegate
