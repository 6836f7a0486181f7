#ifndef __APP_CONTROLLER_H__
#define __APP_CONTROLLER_H__

#include <functional>
#include <string>
#include <vector>

#include "AlertView.h"
#include "ChannelSdk.h"
#include "VideoPlayerView.h"

// WeChat's side of the shell: the application registration and the URLs
// handed over. The WeChat bridge installs one; without it nothing goes to WeChat.
class AppWeChatLink
{
public:
    virtual ~AppWeChatLink() {}
    virtual bool registerApp(const std::string& appId, const std::string& description) = 0;
    virtual bool handleOpenURL(const std::string& url) = 0;
};

// The application shell around the engine: it waits for a network before the
// engine starts, configures the channel SDK, sends the one-time activation
// ping, plays the intro video, relays the application's state changes and
// passes URL callbacks, notifications and channel SDK callbacks on.
class AppController : public AlertViewDelegate, public VideoPlayerDelegate, public ChannelSdkDelegate
{
public:
    enum { kNetworkAlertTag = 1 };

    AppController();
    virtual ~AppController();

    // The controller made last that still exists, or null.
    static AppController* sharedController();

    // Application life cycle.
    bool didFinishLaunching();
    void willResignActive();
    void didBecomeActive();
    void didEnterBackground();
    void willEnterForeground();
    void willTerminate() {}
    void didReceiveMemoryWarning();

    // Notifications. The token arrives in its text form ("<0a1b 2c3d ...>").
    void didRegisterForRemoteNotifications(const std::string& deviceToken);
    void didFailToRegisterForRemoteNotifications(const std::string& error);
    // The payload as JSON text; its top-level "alert" is shown.
    void didReceiveRemoteNotification(const std::string& payload);
    void didReceiveLocalNotification();

    // URL callbacks from other applications; true when the URL was taken.
    bool handleOpenURL(const std::string& url);
    bool openURL(const std::string& url, const std::string& sourceApplication);

    // Plays the intro video with skipping allowed.
    void playVideo(const std::string& file);
    void addBanner() {}

    // Starts the engine when the network is reachable, else asks to retry.
    void checkWiFiQD();

    virtual void alertViewClickedButtonAtIndex(const AlertView& alert, int buttonIndex);
    virtual void videoPlayerDidStart(VideoPlayerView* player) { (void)player; }
    virtual void videoPlayerDidFinish(VideoPlayerView* player);
    // Passed on to the channel bridge (ZR_QDManager): its login hand-over and its log-off.
    virtual void channelSdkDidLogin(const std::string& token);
    virtual void channelSdkDidLogOff();

    // True once the intro video has finished.
    bool isVideoOver() const { return m_nIsPlauy; }
    VideoPlayerView* getVideoPlayer() const { return m_pPlayer; }
    // True once the player chose to quit at the no-network alert.
    bool isTerminated() const { return m_bTerminated; }
    int getEngineStarts() const { return m_iEngineStarts; }

    // What running the engine means here (main runs its loop after launching);
    // without one the start is only counted.
    void setEngineStarter(const std::function<void()>& starter) { m_engineStarter = starter; }
    // The reachability check; DeviceHelper::isconnect3G unless replaced.
    static void setReachabilityProbe(bool (*probe)());
    static void setWeChatLink(AppWeChatLink* link);

    // The activation ping's address for the current device settings.
    static std::string activationPingURL();

private:
    // The HTTP client's reply bound from the settings (its own when unset).
    void configureHttpClient();
    void configureChannelSdk();
    void startEngine();
    void sendActivationPing();
    void registerWeChat();
    // The WeChat application id of the channel kind; "" for kinds without WeChat.
    static std::string weChatAppId();
    void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   AlertViewDelegate* delegate, int tag);

    bool m_nIsPlauy;
    bool m_bTerminated;
    int m_iEngineStarts;
    VideoPlayerView* m_pPlayer;
    std::function<void()> m_engineStarter;
};

#endif
