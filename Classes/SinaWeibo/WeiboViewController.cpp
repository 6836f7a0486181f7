/*
 * Drives login, logout and posting on the two microblog services and turns their answers into
 * notices on WeiboManager and on-screen messages. Sina work starts on the session and comes back
 * through the session and request callbacks, where the request path tells which answer arrived. A
 * Sina post made without a valid login is parked in postText, postIamgePath and m_bHasPost until
 * sinaweiboDidLogIn sends it. Tencent posts go straight to the engine, which reports through
 * onPostStart, onPostSuccess and onPostFailure. The login kind has to be set on the manager before
 * a login starts, as a success binds that kind.
 */
#include "WeiboViewController.h"

#include <json/json.h>

#include <cstdlib>
#include <sstream>

#include "Game/Window/ZR_Message.h"
#include "WeiboAuthData.h"
#include "WeiboManager.h"
#include "platform/CCFileUtils.h"

USING_NS_CC;

namespace {

// Long enough for the message to stay up while a post is on its way; the answer handlers take it
// down earlier with removeALLMessage.
const float kPostWaitSeconds = 600.0f;

// Gives false for malformed text; the parser's error text goes no further than this function.
bool parseJson(const std::string& text, Json::Value& out)
{
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream source(text);
    return Json::parseFromStream(builder, source, &out, &errors);
}

// A whole number from a JSON member given as a number or a decimal text.
bool readInt(const Json::Value& v, int& out)
{
    // isIntegral also accepts a real without a fraction, so 10.0 reads as 10.
    if (v.isIntegral())
    {
        out = (int)v.asLargestInt();
        return true;
    }
    if (v.isString())
    {
        const std::string& s = v.asString();
        char* end = nullptr;
        long n = strtol(s.c_str(), &end, 10);
        // The whole text has to be a number: "10" gives 10, while "10x" stops at the x and is
        // refused. The empty text needs its own test because strtol leaves end on its terminator,
        // which looks like a full match. On a refusal out keeps the caller's value.
        if (s.empty() || !end || *end != '\0')
            return false;
        out = (int)n;
        return true;
    }
    return false;
}

WeiboManager* bridge()
{
    return WeiboManager::getInstance();
}

}  // namespace

WeiboViewController::WeiboViewController()
    : m_bHasPost(false)
{
}

WeiboViewController::~WeiboViewController()
{
}

// The flag goes together with the texts, since an empty text alone can't tell a post without words
// from no post at all.
void WeiboViewController::dropPost()
{
    postText.clear();
    postIamgePath.clear();
    m_bHasPost = false;
}

// ---- Sina ----------------------------------------------------------------

void WeiboViewController::startSinaLogin()
{
    WeiboManager* manager = bridge();
    // The kind a successful login binds.
    manager->setLoginWeiboType(1);
    if (!manager->getWeiboOc())
        manager->initSina();
    // The profile and timeline fetched so far may belong to another account than the one about to
    // log in.
    userInfo.clear();
    statuses.clear();
    manager->getWeiboOc()->logIn();
}

// A session that is still valid is reported as a success at once. That path skips
// sinaweiboDidLogIn, so it neither stores the credentials again nor sends a waiting post.
void WeiboViewController::sinaLogin()
{
    WeiboManager* manager = bridge();
    manager->setLoginWeiboType(1);
    if (!manager->getWeiboOc())
        manager->initSina();
    if (manager->getWeiboOc()->isAuthValid())
    {
        manager->onLoginSuccess();
        return;
    }
    startSinaLogin();
}

void WeiboViewController::loginButtonPressed()
{
    startSinaLogin();
}

// Does nothing, and gives no notice, without a valid login; logoutButtonPressed asks only that a
// session exists.
void WeiboViewController::sinaLogout()
{
    SinaWeiboSession* session = bridge()->getWeiboOc();
    if (session && session->isAuthValid())
        session->logOut();
}

void WeiboViewController::logoutButtonPressed()
{
    if (SinaWeiboSession* session = bridge()->getWeiboOc())
        session->logOut();
}

void WeiboViewController::postString(const char* text, const char* imagePath)
{
    // The arguments may be this post's own fields.
    std::string body = text ? text : "";
    std::string image = imagePath ? imagePath : "";
    // Kept before the login test, because sinaweiboDidLogIn reads these fields to repeat the call.
    postText = body;
    postIamgePath = image;
    m_bHasPost = true;

    WeiboManager* manager = bridge();
    if (!manager->getWeiboOc() || !manager->getWeiboOc()->isAuthValid())
    {
        // Sent once the login succeeds.
        startSinaLogin();
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("", kPostWaitSeconds);
    std::vector<std::pair<std::string, std::string> > params;
    params.push_back(std::make_pair(std::string("status"), body));
    if (!image.empty())
    {
        // The resource name is resolved to a full path here. A post with a picture uses another
        // request path than plain text, and the answer handlers test for both.
        params.push_back(std::make_pair(std::string("pic"), CCFileUtils::sharedFileUtils()->fullPathForFilename(image.c_str())));
        manager->getWeiboOc()->requestWithURL("statuses/upload.json", params, "POST", this);
    }
    else
    {
        manager->getWeiboOc()->requestWithURL("statuses/update.json", params, "POST", this);
    }
    // Without this the next Sina login would send the same post again.
    dropPost();
}

void WeiboViewController::storeAuthData()
{
    SinaWeiboSession* session = bridge()->getWeiboOc();
    if (!session)
        return;
    WeiboAuthData data;
    data.accessToken = session->accessToken;
    data.expirationDate = session->expirationDate;
    data.userID = session->userID;
    data.refreshToken = session->refreshToken;
    WeiboAuthData::store(data);
}

void WeiboViewController::removeAuthData()
{
    WeiboAuthData::remove();
}

void WeiboViewController::userInfoButtonPressed()
{
    SinaWeiboSession* session = bridge()->getWeiboOc();
    if (!session)
        return;
    std::vector<std::pair<std::string, std::string> > params;
    params.push_back(std::make_pair(std::string("uid"), session->userID));
    session->requestWithURL("users/show.json", params, "GET", this);
}

void WeiboViewController::timelineButtonPressed()
{
    SinaWeiboSession* session = bridge()->getWeiboOc();
    if (!session)
        return;
    std::vector<std::pair<std::string, std::string> > params;
    params.push_back(std::make_pair(std::string("uid"), session->userID));
    session->requestWithURL("statuses/user_timeline.json", params, "GET", this);
}

void WeiboViewController::sinaweiboDidLogIn(SinaWeiboSession* session)
{
    WeiboManager* manager = bridge();
    storeAuthData();
    std::vector<std::pair<std::string, std::string> > params;
    params.push_back(std::make_pair(std::string("source"), std::string(manager->getSinaAppKey())));
    params.push_back(std::make_pair(std::string("screen_name"), std::string(manager->getSinaName())));
    // The answer to this request is ignored: requestDidFinish and requestDidFail have no branch
    // for its path.
    session->requestWithURL("friendships/create.json", params, "POST", this);
    manager->onLoginSuccess();
    if (m_bHasPost)
    {
        // The flag is still set when postString parked the post before logging in. Copies are
        // passed because postString overwrites both fields.
        std::string text = postText;
        std::string image = postIamgePath;
        postString(text.c_str(), image.empty() ? nullptr : image.c_str());
    }
}

void WeiboViewController::sinaweiboDidLogOut(SinaWeiboSession*)
{
    // The stored credentials go first, so they are already removed when the manager hears of the
    // logout.
    removeAuthData();
    bridge()->onLogOutSuccess();
}

void WeiboViewController::sinaweiboLogInDidCancel(SinaWeiboSession*)
{
    // A post given up with its login must not go out on a later, unrelated login.
    dropPost();
}

void WeiboViewController::sinaweiboLogInDidFail(SinaWeiboSession*)
{
    bridge()->onLoginFail();
}

void WeiboViewController::sinaweiboAccessTokenInvalidOrExpired(SinaWeiboSession*)
{
    removeAuthData();
    ZR_Message::sharedZR_Message()->showMessage("登录过期");
}

void WeiboViewController::requestDidFinish(const SinaWeiboRequest& request, const std::string& result)
{
    // These paths have to match the strings given to requestWithURL letter for letter; an answer
    // with another path falls through without effect.
    if (request.path == "statuses/update.json" || request.path == "statuses/upload.json")
    {
        ZR_Message::removeALLMessage();
        bridge()->onShareSuccess();
    }
    else if (request.path == "users/show.json")
    {
        userInfo = result;
    }
    else if (request.path == "statuses/user_timeline.json")
    {
        Json::Value reply;
        // Cleared before parsing, so a malformed reply or one without "statuses" leaves an empty
        // text instead of the previous timeline.
        statuses.clear();
        if (parseJson(result, reply) && reply.isObject() && reply.isMember("statuses"))
        {
            Json::StreamWriterBuilder writer;
            // An empty indentation makes the writer put the JSON on one line.
            writer["indentation"] = "";
            statuses = Json::writeString(writer, reply["statuses"]);
        }
    }
}

void WeiboViewController::requestDidFail(const SinaWeiboRequest& request)
{
    if (request.path == "statuses/update.json" || request.path == "statuses/upload.json")
    {
        ZR_Message::removeALLMessage();
        bridge()->onShareFail();
    }
    else if (request.path == "users/show.json")
    {
        userInfo.clear();
    }
    else if (request.path == "statuses/user_timeline.json")
    {
        statuses.clear();
    }
}

// ---- Tencent -------------------------------------------------------------

void WeiboViewController::tcLogin()
{
    WeiboManager* manager = bridge();
    // The kind a successful login binds.
    manager->setLoginWeiboType(2);
    if (!manager->getTCWeiBoOc())
        manager->initTC();
    TencentWeiboEngine* engine = manager->getTCWeiBoOc();
    // Both tests must pass to skip the login: a login that is present but expired goes through
    // logIn again.
    if (!engine->isAuthorizeExpired() && engine->isLoggedIn())
    {
        manager->onLoginSuccess();
        return;
    }
    engine->logIn(this);
}

void WeiboViewController::tcLogout()
{
    TencentWeiboEngine* engine = bridge()->getTCWeiBoOc();
    if (!engine)
        return;
    // The engine answers at once, so the notice goes out here; for Sina it waits for
    // sinaweiboDidLogOut.
    if (engine->logOut())
        bridge()->onLogOutSuccess();
    else
        bridge()->onLogOutFail();
}

void WeiboViewController::postStringTC(const char* text, const char* imagePath)
{
    WeiboManager* manager = bridge();
    if (!manager->getTCWeiBoOc())
        manager->initTC();
    postText = text ? text : "";
    postIamgePath = imagePath ? imagePath : "";
    m_bHasPost = true;
    std::string body = postText;
    std::string image = postIamgePath;
    // Emptied before the engine gets its copies, so hasPostText is already false during the call
    // and a later Sina login finds nothing to send. Unlike postString, no login is tested or
    // started here.
    dropPost();
    manager->getTCWeiBoOc()->postText(body, image, this);
}

void WeiboViewController::onSuccessLogin()
{
    WeiboManager* manager = bridge();
    if (TencentWeiboEngine* engine = manager->getTCWeiBoOc())
        engine->addFriend(manager->getTcName(), "json");
    manager->onLoginSuccess();
}

void WeiboViewController::onFailureLogin()
{
    ZR_Message::removeALLMessage();
    bridge()->onLoginFail();
}

void WeiboViewController::onPostStart()
{
    // The waiting message appears when the engine reports the start, not when postStringTC is
    // called.
    ZR_Message::sharedZR_Message()->showMessage("", kPostWaitSeconds);
}

void WeiboViewController::onPostSuccess(const std::string& reply)
{
    ZR_Message::removeALLMessage();
    Json::Value answer;
    // Stays -1 when the reply can't be read, as readInt leaves it alone on failure. The isObject
    // test has to precede answer["ret"], because JsonCpp doesn't allow a member lookup on an array
    // or a number.
    int ret = -1;
    // A reply without a readable "ret" is not taken as a success.
    if (!parseJson(reply, answer) || !answer.isObject() || !readInt(answer["ret"], ret))
    {
        bridge()->onShareFail();
        return;
    }
    if (ret == 0)
    {
        bridge()->onShareSuccess();
        return;
    }
    int code = 0;
    // For example, "ret" 5 with "errcode" "10" shows the notice about sharing too often; a missing
    // or different "errcode" gives the general failure.
    if (readInt(answer["errcode"], code) && code == 10)
        bridge()->onShareFail("分享失败,不能过于频繁分享");
    else
        bridge()->onShareFail();
}

void WeiboViewController::onPostFailure()
{
    ZR_Message::removeALLMessage();
    bridge()->onShareFail();
}

// ---- SMS -----------------------------------------------------------------

void WeiboViewController::smsComposerDidFinish(int result)
{
    // Older messages go first, so that the result shown below isn't removed with them.
    ZR_Message::removeALLMessage();
    switch (result)
    {
    case SmsComposer::kResultSent:
        ZR_Message::sharedZR_Message()->showMessage("发送成功");
        break;
    case SmsComposer::kResultFailed:
        ZR_Message::sharedZR_Message()->showMessage("发送失败");
        break;
    case SmsComposer::kResultCancelled:
        ZR_Message::sharedZR_Message()->showMessage("取消发送");
        break;
    default:
        break;
    }
    // Runs for every result, including one the switch doesn't know.
    SmsComposer::shared()->dismiss(false);
}
