/*
 * Runs the application's start-up and passes platform events on to the engine, the channel SDK and
 * WeChat. Launching sets the HTTP limit, then checks the network; a reachable network configures
 * the channel SDK and starts the engine, otherwise an alert offers a retry that repeats the check.
 * The intro video's end sets m_nIsPlauy and hands over to AppDelegate::goGame. The current
 * controller, the reachability probe and the WeChat link are file-level state shared by all
 * controllers, so replacing one affects whichever controller is in use.
 */
#include "AppController.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include <json/json.h>

#include "CCDirector.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "platform/CCApplication.h"
#include "support/user_default/CCUserDefault.h"

#include "AdvertisingId.h"
#include "ApplicationBadge.h"
#include "SocketClient.h"
#include "SystemApp.h"
#include "ZR_Settings.h"
#include "Game/Startup/AppDelegate.h"
#include "Game/Startup/DeviceHelper.h"
#include "QDSDK/ZR_QDManager.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

AppController* s_pController = nullptr;
bool (*s_reachable)() = &DeviceHelper::isconnect3G;
AppWeChatLink* s_weChat = nullptr;

const char kNetworkMessage[] = "请检测网络是否正确";
const char kRetry[] = "重试";
const char kCancel[] = "取消";
const int kDefaultActivationPort = 11000;

// Channel kinds that have a WeChat application.
bool hasWeChat(int kind)
{
    // The ids are compared with the value of getPlatForm(). The WeChat application id is empty for
    // a kind that is not listed, which turns off both registration and URL handling.
    static const int kKinds[] = {1, 5, 12, 15, 37, 38, 39};
    return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

int platformKind()
{
    // Without a platform the kind is 0, which is not in the WeChat list.
    ZR_SDKPlatform* platform = ZR_SDKFactory::getInstance()->getSDKPlatform();
    return platform ? (int)platform->getPlatForm() : 0;
}

std::string percentEncode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive, as std::isalnum and the table index
    // below require. A colon, byte 0x3A, becomes "%3A", and a multi-byte character is encoded byte
    // by byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += (char)c;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

// The part of a URL before "://"; "" when it has none.
std::string schemeOf(const std::string& url)
{
    std::string::size_type end = url.find("://");
    return end == std::string::npos ? std::string() : url.substr(0, end);
}

// Compares without regard to letter case, because URL schemes are case-insensitive.
bool sameScheme(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

}  // namespace

AppController::AppController()
    : m_nIsPlauy(false)
    , m_bTerminated(false)
    , m_iEngineStarts(0)
    , m_pPlayer(nullptr)
{
    s_pController = this;
}

AppController::~AppController()
{
    // The delegate is cleared before cancel() so that the player cannot call back into a
    // controller that is being destroyed. The SDK and the alerts hold plain pointers to this
    // object too, so they are detached as well.
    if (m_pPlayer) {
        m_pPlayer->setDelegate(nullptr);
        m_pPlayer->cancel();
        m_pPlayer->release();
    }
    if (ChannelSdk::shared()->delegate() == this) ChannelSdk::shared()->setDelegate(nullptr);
    AlertViews::shared()->forgetDelegate(this);
    // A newer controller may have taken the slot already, and it must stay registered.
    if (s_pController == this) s_pController = nullptr;
}

AppController* AppController::sharedController()
{
    return s_pController;
}

void AppController::setReachabilityProbe(bool (*probe)())
{
    // Null restores the default probe, so s_reachable can be called without a check.
    s_reachable = probe ? probe : &DeviceHelper::isconnect3G;
}

void AppController::setWeChatLink(AppWeChatLink* link)
{
    s_weChat = link;
}

bool AppController::didFinishLaunching()
{
    // The window and the view are made by the process entry on this desktop.
    m_nIsPlauy = false;
    // The reply limit is set before the activation ping goes out through the same client. The
    // steps after the network check run even when it only showed the alert, and the result is true
    // in both cases.
    configureHttpClient();
    checkWiFiQD();
    ApplicationBadge::set(0);
    sendActivationPing();
    registerWeChat();
    return true;
}

void AppController::checkWiFiQD()
{
    // Each successful call starts the engine again and raises the start count, so call it again
    // only after a failed check. The button order matters: alertViewClickedButtonAtIndex treats
    // index 0 as the retry.
    if (s_reachable()) {
        configureChannelSdk();
        startEngine();
        return;
    }
    showAlert("", kNetworkMessage, {kRetry, kCancel}, this, kNetworkAlertTag);
}

void AppController::showAlert(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons, AlertViewDelegate* delegate, int tag)
{
    AlertView alert;
    alert.title = title;
    alert.message = message;
    alert.buttons = buttons;
    alert.delegate = delegate;
    alert.tag = tag;
    AlertViews::shared()->show(alert);
}

void AppController::alertViewClickedButtonAtIndex(const AlertView& alert, int buttonIndex)
{
    // Only the network alert has an action here; other tags are ignored.
    if (alert.tag != kNetworkAlertTag) return;
    if (buttonIndex == 0) {
        checkWiFiQD();
        return;
    }
    // The player gives up: the process ends without starting the game.
    m_bTerminated = true;
}

void AppController::configureHttpClient()
{
    int bound = ZR_Settings::getInstance()->getInt("network.http_max_reply_bytes", 0);
    // A missing, zero or negative setting leaves the client's own limit in place.
    if (bound > 0) CCHttpClient::getInstance()->setMaxResponseSize((size_t)bound);
}

void AppController::configureChannelSdk()
{
    ZR_Settings* settings = ZR_Settings::getInstance();
    ChannelSdk::Config config;
    config.appId = settings->getString("channel.app_id");
    config.appKey = settings->getString("channel.app_key");
    config.logOutput = false;
    config.rechargeAmount = 10;
    config.longComet = true;
    config.loginViewAfterLogout = false;
    config.rechargeOpen = true;
    config.rechargeClosedText = "关闭充值提示语";
    config.portrait = true;
    config.portraitUpsideDown = true;
    config.landscapeLeft = false;
    config.landscapeRight = false;
    ChannelSdk* sdk = ChannelSdk::shared();
    sdk->configure(config);
    sdk->startUpdateCheck();
    sdk->setDelegate(this);
}

void AppController::startEngine()
{
    ++m_iEngineStarts;
    // Without a starter the call only raises the counter.
    if (m_engineStarter) m_engineStarter();
}

std::string AppController::activationPingURL()
{
    std::string mac, idfa;
    // From system version 7 the MAC address is sent as "0" and the advertising id identifies the
    // device, with "1" in its place when tracking is off. Older systems send the MAC address and
    // "0" as the advertising id.
    if (SystemApp::shared()->systemMajorVersion() >= 7) {
        mac = "0";
        AdvertisingId* advertising = AdvertisingId::shared();
        idfa = advertising->isTrackingEnabled() ? advertising->uuidString() : "1";
    } else {
        char* address = SocketClient::getMacAddress();
        mac = address ? address : "";
        // The address buffer belongs to the caller and is an array, hence delete[]; a null pointer
        // is harmless here.
        delete[] address;
        idfa = "0";
    }
    ZR_Settings* settings = ZR_Settings::getInstance();
    std::string server = settings->getString("activation.server");
    while (!server.empty() && server[server.size() - 1] == '/') server.erase(server.size() - 1);
    std::ostringstream url;
    // Trailing slashes were removed because the port follows directly: a server ending in "host/"
    // with the default port gives "host:11000/active?mac=...". Both values are encoded, so a colon
    // in the MAC address arrives as "%3A".
    url << server << ':' << settings->getInt("activation.port", kDefaultActivationPort) << "/active?mac="
        << percentEncode(mac) << "&idfa=" << percentEncode(idfa);
    return url.str();
}

void AppController::sendActivationPing()
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // The flag is kept in the user defaults, so later launches stop here.
    if (defaults->getBoolForKey("issendIdFa", false)) return;
    CCHttpRequest* request = new CCHttpRequest();
    request->setUrl(activationPingURL().c_str());
    request->setRequestType(CCHttpRequest::kHttpGet);
    CCHttpClient::getInstance()->send(request);
    // Drops this method's own reference; the client works with the request after send().
    request->release();
    // Marked at once whatever becomes of the request: one ping per installation.
    defaults->setBoolForKey("issendIdFa", true);
    defaults->flush();
}

std::string AppController::weChatAppId()
{
    if (!hasWeChat(platformKind())) return std::string();
    return ZR_Settings::getInstance()->getString("wechat.app_id");
}

void AppController::registerWeChat()
{
    std::string appId = weChatAppId();
    // Needs both an application id for this channel kind and an installed link, so the link must
    // be set before launching for the registration to happen.
    if (appId.empty() || !s_weChat) return;
    s_weChat->registerApp(appId, ZR_Settings::getInstance()->getString("wechat.description"));
}

bool AppController::handleOpenURL(const std::string& url)
{
    // Only URLs meant for this application are passed on: the channel's own
    // scheme to the channel SDK, the WeChat application's scheme to WeChat.
    std::string scheme = schemeOf(url);
    std::string channel = ZR_Settings::getInstance()->getString("channel.url_scheme");
    // Empty schemes are excluded first, since an unset channel scheme would otherwise equal the
    // empty scheme of a URL without "://". The channel is tried first, and once its scheme
    // matches, its answer is final.
    if (!scheme.empty() && !channel.empty() && sameScheme(scheme, channel))
        return ChannelSdk::shared()->handlePaymentResultURL(url);
    std::string weChat = weChatAppId();
    if (!scheme.empty() && !weChat.empty() && sameScheme(scheme, weChat) && s_weChat) return s_weChat->handleOpenURL(url);
    return false;
}

bool AppController::openURL(const std::string& url, const std::string& sourceApplication)
{
    (void)sourceApplication;
    std::string weChat = weChatAppId();
    if (weChat.empty() || !s_weChat) return false;
    // Unlike handleOpenURL, this accepts one exact, case-sensitive URL: the application id
    // followed by this fixed text.
    if (url != weChat + "://platformId=wechat") return false;
    return s_weChat->handleOpenURL(url);
}

void AppController::willResignActive()
{
    CCDirector::sharedDirector()->pause();
    // Once the video has finished, m_nIsPlauy is true and the player is left alone;
    // didBecomeActive uses the same test.
    if (!m_nIsPlauy && m_pPlayer) m_pPlayer->pause();
}

void AppController::didBecomeActive()
{
    CCDirector::sharedDirector()->resume();
    if (!m_nIsPlauy && m_pPlayer) m_pPlayer->resume();
}

void AppController::didEnterBackground()
{
    // The engine is stopped before the reminders are scheduled; the return to the foreground
    // follows the same order.
    if (AppDelegate* app = AppDelegate::sharedDelegate()) app->applicationDidEnterBackground();
    DeviceHelper::EnterBackGroud();
}

void AppController::willEnterForeground()
{
    if (AppDelegate* app = AppDelegate::sharedDelegate()) app->applicationWillEnterForeground();
    DeviceHelper::EnterFront();
}

void AppController::didReceiveMemoryWarning()
{
    CCDirector::sharedDirector()->purgeCachedData();
}

void AppController::didRegisterForRemoteNotifications(const std::string& deviceToken)
{
    std::string token;
    // Strips the text form down to its digits: "<0a1b 2c3d>" is stored as "0a1b2c3d".
    for (char c : deviceToken)
        if (c != ' ' && c != '<' && c != '>' && !std::isspace((unsigned char)c)) token += c;
    DeviceHelper::setDeviceTocken(token.c_str());
}

void AppController::didFailToRegisterForRemoteNotifications(const std::string& error)
{
    CCLog("zr_log_ remote notifications: registration failed (%s)", error.c_str());
}

void AppController::didReceiveRemoteNotification(const std::string& payload)
{
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    std::istringstream in(payload);
    std::string text;
    // The object test must come before the lookup, because indexing a JSON value that is not an
    // object by name is an error. A payload that fails any of the tests still brings up the alert,
    // with an empty text.
    if (Json::parseFromStream(builder, in, &root, &errors) && root.isObject() && root["alert"].isString())
        text = root["alert"].asString();
    showAlert("通知", text, {kCancel}, nullptr, 0);
}

void AppController::didReceiveLocalNotification()
{
    ApplicationBadge::set(ApplicationBadge::get() - 1);
}

void AppController::playVideo(const std::string& file)
{
    // One player is made on first use and kept until the destructor. A video still running is
    // cancelled before the new one starts.
    if (!m_pPlayer) m_pPlayer = new VideoPlayerView();
    m_pPlayer->setDelegate(this);
    m_pPlayer->cancel();
    m_pPlayer->setSkippable(true);
    m_pPlayer->play(file);
}

void AppController::videoPlayerDidFinish(VideoPlayerView*)
{
    // The flag is set before the hand-over so that a pause or resume from then on no longer
    // touches the player.
    m_nIsPlauy = true;
    if (AppDelegate* app = AppDelegate::sharedDelegate()) app->goGame();
}

void AppController::channelSdkDidLogin(const std::string& token)
{
    ZR_QDManager::getInstance()->login(token.c_str());
}

void AppController::channelSdkDidLogOff()
{
    ZR_QDManager::getInstance()->logout();
}
