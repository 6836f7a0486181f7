// The application shell: the network gate before the engine starts, the
// channel SDK's configuration, the one-time activation ping, the URL
// callbacks, the notifications and the video phase.

#include "AdvertisingId.h"
#include "AlertView.h"
#include "ApplicationBadge.h"
#include "ChannelSdk.h"
#include "LoopbackHttpServer.h"
#include "NodesStage.h"
#include "SocketClient.h"
#include "SocketTestSupport.h"
#include "SystemApp.h"
#include "VideoPlayerView.h"
#include "ServicesTempDir.h"
#include "ZR_Settings.h"

#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "platform/CCFileUtils.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Startup/AppController.h"
#include "Game/Startup/DeviceHelper.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_app_shell {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// A global that the probe reads at each call, so a test can go online between two alerts without
// installing another probe.
bool g_online = true;
bool probe() { return g_online; }

// Both calls are recorded before they return, so a URL that WeChat refuses still appears in urls.
// `answer` is what handleOpenURL() returns; registration always succeeds.
struct RecordingWeChat : AppWeChatLink {
    std::vector<std::string> registered, urls;
    bool answer = true;
    bool registerApp(const std::string& appId, const std::string& description) override
    {
        registered.push_back(appId + "|" + description);
        return true;
    }
    bool handleOpenURL(const std::string& url) override
    {
        urls.push_back(url);
        return answer;
    }
};

class AppShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user defaults of this test only: the ping is once per installation.
        CCFileUtils::sharedFileUtils()->setWritablePath(installation.path());
        // Drops the defaults already in memory, so the flag written at the end of SetUp goes into
        // this test's folder.
        CCUserDefault::purgeSharedUserDefault();
        zr_test::presentEmptyScene();
        g_online = true;
        AppController::setReachabilityProbe(&probe);
        AlertViews::shared()->reset();
        ChannelSdk::shared()->reset();
        // No ping unless a test asks for one.
        CCUserDefault::sharedUserDefault()->setBoolForKey("issendIdFa", true);
    }
    void TearDown() override
    {
        AppController::setReachabilityProbe(nullptr);
        // The link points to a local of the test body, which is gone by the time TearDown runs, so
        // it must not stay set.
        AppController::setWeChatLink(nullptr);
        // Kind 11 is the QD channel, the one the URL test counts on before it changes the kind.
        ZR_SDKFactory::getInstance()->getSDKPlatform()->setPlatformType((TYPE_PLATFRORM)11);
        ZR_Settings::getInstance()->reset();
        SystemApp::shared()->setSystemVersion("7.0");
        AdvertisingId::shared()->setTrackingEnabled(false);
        AdvertisingId::shared()->set("");
        ChannelSdk::shared()->reset();
        AlertViews::shared()->reset();
        // The client keeps its reply bound and its queue, so the next test has to start with a new
        // one.
        CCHttpClient::destroyInstance();
        CCDirector::sharedDirector()->resume();
        CCFileUtils::sharedFileUtils()->setWritablePath("");
        CCUserDefault::purgeSharedUserDefault();
    }

    zr_test::ServicesTempDir installation;
};

// Walks the gate through three checks: launch offline, retry offline, retry online. shown() keeps
// the history of alerts and visible() only the open ones, so together they tell a repeated
// question from one left open.
TEST_F(AppShellTest, NoNetworkAsksToRetryAndTheEngineStartsOnceWhenOnline)
{
    g_online = false;
    AppController app;
    int starts = 0;
    // Counts the starts in place of running the engine.
    app.setEngineStarter([&] { ++starts; });
    EXPECT_TRUE(app.didFinishLaunching());
    AlertViews* alerts = AlertViews::shared();
    ASSERT_EQ(1u, alerts->shown().size());
    const AlertView alert = alerts->shown()[0];
    EXPECT_EQ("", alert.title);
    EXPECT_EQ("请检测网络是否正确", alert.message);
    // The order matters: dismiss() takes the index of the button, so 0 is retry and 1 is cancel.
    EXPECT_EQ((std::vector<std::string>{"重试", "取消"}), alert.buttons);
    EXPECT_EQ(1, alert.tag);
    EXPECT_EQ(0, starts);
    // The SDK waits behind the gate too, not just the engine.
    EXPECT_FALSE(ChannelSdk::shared()->isConfigured());

    // Still offline: the same question again.
    ASSERT_EQ(1u, alerts->visible().size());
    EXPECT_TRUE(alerts->dismiss(alerts->visible().back().id, 0));
    EXPECT_EQ(2u, alerts->shown().size());
    ASSERT_EQ(1u, alerts->visible().size());
    EXPECT_EQ(0, starts);

    g_online = true;
    EXPECT_TRUE(alerts->dismiss(alerts->visible().back().id, 0));
    EXPECT_EQ(1, starts);
    // Still two: going online closes the second alert without raising a third.
    EXPECT_EQ(2u, alerts->shown().size());
    EXPECT_TRUE(alerts->visible().empty());
    EXPECT_FALSE(app.isTerminated());
    // Each call appears once although the gate was checked three times.
    EXPECT_EQ((std::vector<std::string>{"configure", "startUpdateCheck"}), ChannelSdk::shared()->calls());
}

TEST_F(AppShellTest, CancelAtTheNoNetworkAlertQuitsWithoutStarting)
{
    g_online = false;
    AppController app;
    app.didFinishLaunching();
    AlertViews* alerts = AlertViews::shared();
    ASSERT_EQ(1u, alerts->visible().size());
    // Button 1 is cancel. It ends the application even though a retry would have been possible.
    alerts->dismiss(alerts->visible().back().id, 1);
    EXPECT_TRUE(app.isTerminated());
    EXPECT_EQ(0, app.getEngineStarts());
    EXPECT_TRUE(alerts->visible().empty());
}

// An alert left up by a shell that has gone tells nobody when it closes.
TEST_F(AppShellTest, AlertOfAGoneShellTellsNobody)
{
    g_online = false;
    {
        // The inner scope destroys the controller while its alert is still open.
        AppController app;
        app.didFinishLaunching();
    }
    AlertViews* alerts = AlertViews::shared();
    ASSERT_EQ(1u, alerts->visible().size());
    // The alert stays up but its delegate is cleared when the controller goes, so the later
    // dismiss() has no dead object to call.
    EXPECT_EQ(nullptr, alerts->visible()[0].delegate);
    g_online = true;
    EXPECT_TRUE(alerts->dismiss(alerts->visible()[0].id, 0));
    EXPECT_EQ(1u, alerts->shown().size());
}

TEST_F(AppShellTest, LaunchConfiguresTheChannelSdkFromTheSettings)
{
    // Only the id and the key come from settings made here; the other values checked below are
    // what the launch fills in by itself.
    ZR_Settings::getInstance()->set("channel.app_id", "20417");
    ZR_Settings::getInstance()->set("channel.app_key", "0123456789abcdef0123456789abcdef");
    // Starts above zero, so the 0 read later shows that the launch clears the badge.
    ApplicationBadge::set(5);
    AppController app;
    app.didFinishLaunching();
    ChannelSdk* sdk = ChannelSdk::shared();
    const ChannelSdk::Config& config = sdk->config();
    EXPECT_EQ("20417", config.appId);
    EXPECT_EQ("0123456789abcdef0123456789abcdef", config.appKey);
    EXPECT_FALSE(config.logOutput);
    EXPECT_EQ(10, config.rechargeAmount);
    EXPECT_TRUE(config.longComet);
    EXPECT_FALSE(config.loginViewAfterLogout);
    EXPECT_TRUE(config.rechargeOpen);
    EXPECT_EQ("关闭充值提示语", config.rechargeClosedText);
    // Both portrait directions are allowed and both landscape ones are not; comparing them as one
    // list makes a failure print all four flags.
    EXPECT_EQ((std::vector<bool>{true, true, false, false}),
              (std::vector<bool>{config.portrait, config.portraitUpsideDown, config.landscapeLeft,
                                 config.landscapeRight}));
    EXPECT_EQ((std::vector<std::string>{"configure", "startUpdateCheck"}), sdk->calls());
    EXPECT_EQ(&app, sdk->delegate());
    EXPECT_EQ(0, ApplicationBadge::get());
    EXPECT_EQ(1, app.getEngineStarts());
}

TEST_F(AppShellTest, ActivationPingCarriesTheDeviceValuesForTheSystemAndTracking)
{
    ZR_Settings::getInstance()->set("activation.server", "http://act.example.test/");
    // The caller owns the returned array and frees it with delete[]. The address differs from
    // machine to machine, so the expected query is built from it, with an empty text for null.
    char* mac = SocketClient::getMacAddress();
    const std::string macText = mac ? mac : "";
    delete[] mac;
    struct Case {
        int major, minor;
        bool tracking;
        const char* identifier;
        std::string query;
    };
    // From system 7 on, mac is 0 and idfa carries the identifier, or 1 when tracking is off. Below
    // 7 the real mac is sent and idfa is 0 even with tracking on, as the 6.1 row shows. The last
    // row has characters that would otherwise split the query: they are escaped byte by byte in
    // UTF-8, so the space becomes %20 and é becomes %C3%A9.
    const Case cases[] = {
        {7, 0, true, "8C6CD62B-9F2B-4E51-A0E7-1F2D3C4B5A69", "mac=0&idfa=8C6CD62B-9F2B-4E51-A0E7-1F2D3C4B5A69"},
        {8, 1, false, "8C6CD62B-9F2B-4E51-A0E7-1F2D3C4B5A69", "mac=0&idfa=1"},
        {6, 1, true, "8C6CD62B-9F2B-4E51-A0E7-1F2D3C4B5A69", "mac=" + macText + "&idfa=0"},
        {7, 1, true, "a b&c=d/é", "mac=0&idfa=a%20b%26c%3Dd%2F%C3%A9"},
    };
    for (const Case& c : cases) {
        SystemApp::shared()->setSystemVersion(std::to_string(c.major) + "." + std::to_string(c.minor));
        AdvertisingId::shared()->setTrackingEnabled(c.tracking);
        AdvertisingId::shared()->set(c.identifier);
        // No port is set here, so 11000 is the default, and the slash at the end of the server
        // setting is not doubled before the path.
        EXPECT_EQ("http://act.example.test:11000/active?" + c.query, AppController::activationPingURL())
            << c.major << "." << c.minor;
    }
}
// The HTTP client's reply bound: the setting when it is a positive number,
// else the client's own; the launch's own requests already go out under it.
TEST_F(AppShellTest, LaunchGivesTheHttpClientTheReplyBoundOfTheSettings)
{
    // A null first value leaves the setting unset. "-5" matters because the bound is an unsigned
    // size: converted blindly it would become an enormous limit.
    const std::pair<const char*, size_t> cases[] = {
        {nullptr, CCHttpClient::kDefaultMaxResponseSize},
        {"4096", 4096},
        {"0", CCHttpClient::kDefaultMaxResponseSize},
        {"-5", CCHttpClient::kDefaultMaxResponseSize},
        {"many", CCHttpClient::kDefaultMaxResponseSize},
    };
    for (const auto& c : cases) {
        ZR_Settings::getInstance()->reset();
        if (c.first) ZR_Settings::getInstance()->set("network.http_max_reply_bytes", c.first);
        AppController app;
        app.didFinishLaunching();
        EXPECT_EQ(c.second, CCHttpClient::getInstance()->getMaxResponseSize()) << (c.first ? c.first : "unset");
        // Each row needs a new client; otherwise the 4096 of the second row could still be in
        // place when "0" is tried.
        CCHttpClient::destroyInstance();
    }
}


// Sent at the first launch only, to the activation server's port and path;
// the HTTP client runs requests in order, so a probe sent after the second
// launch arrives second when that launch sent nothing.
TEST_F(AppShellTest, ActivationPingIsSentOncePerInstallation)
{
    zr_test::LoopbackHttpServer server;
    server.setReply("/active", zr_test::LoopbackHttpReply(200, ""));
    server.setReply("/probe", zr_test::LoopbackHttpReply(200, ""));
    ZR_Settings::getInstance()->set("activation.server", "http://127.0.0.1");
    ZR_Settings::getInstance()->set("activation.port", std::to_string(server.port()));
    AdvertisingId::shared()->setTrackingEnabled(true);
    AdvertisingId::shared()->set("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9");
    // Arms the ping again, which SetUp had switched off.
    CCUserDefault::sharedUserDefault()->setBoolForKey("issendIdFa", false);
    {
        AppController first;
        first.didFinishLaunching();
        // The flag has to be set when didFinishLaunching() returns, before the test waits for the
        // request to arrive.
        EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("issendIdFa", false));
    }
    // The first ping must be in before the second launch, so that the requests recorded later have
    // a fixed order.
    ASSERT_TRUE(zrtest::WaitUntil([&] { return server.requestCount() == 1; }));
    {
        AppController second;
        second.didFinishLaunching();
    }
    CCHttpRequest* probe = new CCHttpRequest();
    probe->setUrl(server.url("/probe").c_str());
    probe->setRequestType(CCHttpRequest::kHttpGet);
    CCHttpClient::getInstance()->send(probe);
    // The client keeps its own reference to a request it was given, so the test gives up the one
    // from new.
    probe->release();
    ASSERT_TRUE(zrtest::WaitUntil([&] { return server.requestCount() == 2; }));

    std::vector<zr_test::LoopbackHttpRequest> got = server.requests();
    EXPECT_EQ("GET", got[0].method);
    EXPECT_EQ("/active?mac=0&idfa=0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9", got[0].target);
    EXPECT_EQ("/probe", got[1].target);
}

// Only URLs of this application's schemes are taken: the channel's own to the
// channel SDK, the WeChat application's (for the channel kinds that have one)
// to WeChat.
TEST_F(AppShellTest, UrlCallbacksAreRoutedByScheme)
{
    ZR_Settings* settings = ZR_Settings::getInstance();
    settings->set("channel.url_scheme", "qd20417");
    settings->set("wechat.app_id", "wx51a0e7");
    RecordingWeChat weChat;
    AppController::setWeChatLink(&weChat);
    AppController app;
    ChannelSdk* sdk = ChannelSdk::shared();
    ZR_SDKPlatform* platform = ZR_SDKFactory::getInstance()->getSDKPlatform();

    // The QD channel (kind 11) has no WeChat application.
    EXPECT_TRUE(app.handleOpenURL("qd20417://pay?result=0"));
    // Schemes are compared without regard to case, but the URL is passed on as it came, in
    // capitals.
    EXPECT_TRUE(app.handleOpenURL("QD20417://pay?result=1"));
    EXPECT_FALSE(app.handleOpenURL("wx51a0e7://oauth?code=1"));
    // Only the part before "://" counts; the channel's name in the host position is not enough.
    EXPECT_FALSE(app.handleOpenURL("other://qd20417"));
    EXPECT_FALSE(app.handleOpenURL("not a url"));
    EXPECT_FALSE(app.openURL("wx51a0e7://platformId=wechat", "com.tencent.xin"));
    // openURL() does not take the channel's URLs, even though handleOpenURL() accepted this same
    // one.
    EXPECT_FALSE(app.openURL("qd20417://pay?result=0", "com.channel"));
    EXPECT_EQ((std::vector<std::string>{"qd20417://pay?result=0", "QD20417://pay?result=1"}), sdk->paymentResultURLs());
    EXPECT_TRUE(weChat.urls.empty());

    // A channel kind with WeChat: the exact callback on the open road, its scheme on the old one.
    platform->setPlatformType((TYPE_PLATFRORM)1);
    // On this road the whole URL has to match, so the "&x=1" on the next line is enough to be
    // refused, while handleOpenURL() below goes by the scheme and lets any query through.
    EXPECT_TRUE(app.openURL("wx51a0e7://platformId=wechat", "com.tencent.xin"));
    EXPECT_FALSE(app.openURL("wx51a0e7://platformId=wechat&x=1", "com.tencent.xin"));
    EXPECT_FALSE(app.openURL("evil://platformId=wechat", "com.tencent.xin"));
    EXPECT_TRUE(app.handleOpenURL("wx51a0e7://oauth?code=1"));
    // The controller returns WeChat's own answer. The refused URL was still handed over, so it is
    // the third entry in the list.
    weChat.answer = false;
    EXPECT_FALSE(app.handleOpenURL("wx51a0e7://oauth?code=2"));
    EXPECT_EQ((std::vector<std::string>{"wx51a0e7://platformId=wechat", "wx51a0e7://oauth?code=1",
                                        "wx51a0e7://oauth?code=2"}),
              weChat.urls);
    // Unchanged from the first half: nothing meant for WeChat reached the channel SDK.
    EXPECT_EQ(2u, sdk->paymentResultURLs().size());
}

TEST_F(AppShellTest, WeChatIsRegisteredOnlyForTheKindsThatHaveIt)
{
    ZR_Settings::getInstance()->set("wechat.app_id", "wx51a0e7");
    ZR_Settings::getInstance()->set("wechat.description", "demo");
    RecordingWeChat weChat;
    AppController::setWeChatLink(&weChat);
    ZR_SDKPlatform* platform = ZR_SDKFactory::getInstance()->getSDKPlatform();
    // Registration happens during launch, so the kind is set first and each kind gets a controller
    // of its own. Two of the four launches register, each with the id and description from the
    // settings.
    for (int kind : {11, 2, 1, 38}) {
        platform->setPlatformType((TYPE_PLATFRORM)kind);
        AppController app;
        app.didFinishLaunching();
    }
    EXPECT_EQ((std::vector<std::string>{"wx51a0e7|demo", "wx51a0e7|demo"}), weChat.registered);
}

TEST_F(AppShellTest, NotificationsStoreThePlainTokenAndShowOrCountTheRest)
{
    AppController app;
    // Brackets, spaces and the line break are stripped, which leaves the three groups of eight
    // digits joined into 24.
    app.didRegisterForRemoteNotifications(" <0a1b2c3d 4e5f6071 8293a4b5>\n");
    EXPECT_STREQ("0a1b2c3d4e5f60718293a4b5", DeviceHelper::getDeviceTocken());

    app.didReceiveRemoteNotification("{\"alert\": \"体力已满\", \"badge\": 1}");
    // Text that cannot be parsed still raises a box, only with an empty message.
    app.didReceiveRemoteNotification("not json");
    AlertViews* alerts = AlertViews::shared();
    ASSERT_EQ(2u, alerts->shown().size());
    EXPECT_EQ("通知", alerts->shown()[0].title);
    EXPECT_EQ("体力已满", alerts->shown()[0].message);
    EXPECT_EQ((std::vector<std::string>{"取消"}), alerts->shown()[0].buttons);
    EXPECT_EQ(nullptr, alerts->shown()[0].delegate);
    EXPECT_EQ("", alerts->shown()[1].message);
    // A box without a delegate closes and tells nobody.
    EXPECT_TRUE(alerts->dismiss(alerts->visible().back().id, 0));
    // Two boxes were shown and one was closed, so one is left.
    EXPECT_EQ(1u, alerts->visible().size());

    ApplicationBadge::set(3);
    // A local notification takes one off the badge, 3 to 2, and does not clear it as a launch
    // does.
    app.didReceiveLocalNotification();
    EXPECT_EQ(2, ApplicationBadge::get());
    // The token is kept outside the controller and TearDown does not reset it.
    DeviceHelper::setDeviceTocken("");
}

// While the intro video plays, leaving and coming back pause and resume it with
// the director; once it has finished only the director follows.
TEST_F(AppShellTest, ResignActivePausesTheVideoOnlyDuringTheVideoPhase)
{
    AppController app;
    // Set before playVideo(), so the player made there runs for two seconds.
    VideoPlayerView::setPlaybackSeconds(2.0f);
    // A static call that is given no controller, yet the player turns up in `app`, so the
    // controller has to exist first.
    DeviceHelper::playVideo();
    VideoPlayerView* player = app.getVideoPlayer();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ("video/startvideo.mp4", player->file());
    EXPECT_TRUE(player->isSkippable());
    EXPECT_TRUE(player->isPlaying());

    app.willResignActive();
    EXPECT_TRUE(player->isPaused());
    EXPECT_TRUE(CCDirector::sharedDirector()->isPaused());
    app.didBecomeActive();
    EXPECT_FALSE(player->isPaused());
    EXPECT_FALSE(CCDirector::sharedDirector()->isPaused());

    // A paused player does not run out.
    player->pause();
    // Three seconds of frames against a two-second video: it would have ended if the pause did not
    // stop its time.
    zr_test::runFrames(30, 0.1f);
    EXPECT_TRUE(player->isPlaying());
    player->resume();
    // 2.1 seconds in all. Exactly 20 steps of 0.1f could fall just short of 2 through rounding.
    zr_test::runFrames(21, 0.1f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(app.isVideoOver());

    app.willResignActive();
    EXPECT_FALSE(player->isPaused());
    // Resumes the director, which the call to willResignActive() has paused again.
    app.didBecomeActive();
    // The length is shared by all players, so it goes back to one second for later tests.
    VideoPlayerView::setPlaybackSeconds(1.0f);
}

}  // namespace

}  // namespace test_app_shell
