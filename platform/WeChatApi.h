#ifndef __ZR_WECHAT_API_H__
#define __ZR_WECHAT_API_H__

#include <string>
#include <utility>
#include <vector>

// A message request handed to WeChat.
struct WeChatMessageRequest
{
    WeChatMessageRequest() : bText(true), scene(0) {}
    bool bText;        // a plain text message; otherwise a media message
    std::string text;  // text messages
    int scene;         // 0 a chat, 1 the moments timeline
    // Media messages: an image object with its data, title, description and thumbnail.
    std::string title;
    std::string description;
    std::vector<unsigned char> imageData;
    std::vector<unsigned char> thumbData;
};

// Kinds of WeChat's answers.
enum
{
    kWeChatRespSendMessage = 1,
    kWeChatRespOther = 2
};

// Receives WeChat's answers delivered through a URL callback.
class WeChatApiDelegate
{
public:
    virtual ~WeChatApiDelegate() {}
    virtual void onWeChatResp(int kind, int errCode) = 0;
};

// Stand-in for the WeChat SDK: registration, the installed app and what it
// supports, message requests and the URL callbacks that bring its answers.
// It records everything it is asked; tests script the installed app and
// queue the answers.
class WeChatApi
{
public:
    static WeChatApi* shared();

    bool registerApp(const std::string& appId, const std::string& description);
    bool isInstalled() const { return m_bInstalled; }
    bool isApiSupported() const { return m_bSupported; }
    // True when WeChat takes the request (setAccepts).
    bool sendReq(const WeChatMessageRequest& request);
    // A URL opened by WeChat: true when it is meant for the registered
    // application (its scheme is the application id); the answer queued
    // first is then delivered to `delegate`.
    bool handleOpenURL(const std::string& url, WeChatApiDelegate* delegate);

    // Records.
    struct Registration
    {
        std::string appId;
        std::string description;
    };
    const std::vector<Registration>& registrations() const { return m_registrations; }
    const std::vector<WeChatMessageRequest>& requests() const { return m_requests; }
    const std::vector<std::string>& openedURLs() const { return m_urls; }

    // The device and WeChat (tests).
    void setInstalled(bool installed) { m_bInstalled = installed; }
    void setApiSupported(bool supported) { m_bSupported = supported; }
    void setAccepts(bool accepts) { m_bAccepts = accepts; }
    void queueResponse(int kind, int errCode);
    // Installed, supported, accepting, nothing registered or recorded.
    void reset();

private:
    WeChatApi();

    bool m_bInstalled;
    bool m_bSupported;
    bool m_bAccepts;
    std::vector<Registration> m_registrations;
    std::vector<WeChatMessageRequest> m_requests;
    std::vector<std::string> m_urls;
    std::vector<std::pair<int, int> > m_responses;
};

#endif
