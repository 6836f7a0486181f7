/*
 * Shows the channel's background and decides what opens on top of it. If the channel updates the
 * app itself or may skip the update, init opens the next window at once; otherwise it starts an
 * HTTP check whose reply either opens that window or shows an update box. Nearly every outcome
 * leads to enterVersionLayer, including a failed request, unreadable JSON or a version that is not
 * newer. The exception is an update of type 1, whose box has no cancel button and comes back after
 * each click.
 */
#include "ZR_SceneLoginBackground.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include <json/json.h>

#include "Game/Window/ZR_Modal.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Login/ZR_AccountServer.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_LayerVersionCheck.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_Message.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "ZR_TextMgr.h"
#include "actions/CCActionInstant.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/HttpClient.h"
#include "network/HttpResponse.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Kept in CCUserDefault and set by any reply, a failed one included. While it is set,
// sendMainVersionCheck opens the next window without asking the server.
const char* const kCheckedKey = "ischeckedupdate";

ZR_SDKPlatform* platform()
{
    return ZR_SDKFactory::getInstance()->getSDKPlatform();
}

bool skipsUpdate()
{
    ZR_SDKPlatform* p = platform();
    return p->hasSkipAccess() && p->hasSkip();
}

const char* text(const char* key)
{
    return ZR_TextMgr::getText(key).c_str();
}

// Leading decimal digits of a JSON text, or a JSON number; 0 otherwise.
int leadingNumber(const Json::Value& value)
{
    // The text "2b" gives 2, while "b2" and "-1" give 0 because the first character is no digit. A
    // missing member is a null value and falls through to the final 0.
    if (value.isString())
    {
        std::string s = value.asString();
        long long n = 0;
        for (size_t i = 0; i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 1000000000; ++i)
            n = n * 10 + (s[i] - '0');
        return (int)n;
    }
    if (value.isInt())
        return value.asInt();
    return 0;
}

std::string textMember(const Json::Value& root, const char* key)
{
    // JsonCpp's lookup by key is meant for objects, so any other root is answered with the shared
    // null value, which then gives an empty string.
    const Json::Value& value = root.isObject() ? root[key] : Json::Value::nullSingleton();
    return value.isString() ? value.asString() : std::string();
}

bool isHttps(const std::string& url)
{
    static const char kScheme[] = "https://";
    // sizeof counts the closing zero, so the limit is 8 characters and the bare scheme with
    // nothing after it is refused.
    if (url.size() <= sizeof(kScheme) - 1)
        return false;
    // Upper case passes, since each character is lowered first. A text starting with "http:" fails
    // at index 4, where ':' meets 's'. The cast keeps tolower within its valid range for bytes
    // above 127.
    for (size_t i = 0; i < sizeof(kScheme) - 1; ++i)
        if (std::tolower((unsigned char)url[i]) != kScheme[i])
            return false;
    return true;
}

}  // namespace

ZR_SceneLoginBackground::ZR_SceneLoginBackground()
    : m_pLabelVersion(nullptr)
    , m_nUpdateType(0)
{
}

ZR_SceneLoginBackground::~ZR_SceneLoginBackground()
{
    CC_SAFE_RELEASE(m_pLabelVersion);
}

CCScene* ZR_SceneLoginBackground::scene()
{
    CCScene* s = CCScene::create();
    ZR_SceneLoginBackground* layer = create();
    // If the layer failed to initialise, the scene is still returned, but empty.
    if (s && layer)
        s->addChild(layer);
    return s;
}

ZR_SceneLoginBackground* ZR_SceneLoginBackground::create()
{
    ZR_SceneLoginBackground* layer = new ZR_SceneLoginBackground();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ZR_SceneLoginBackground::init()
{
    if (!CCLayer::init())
        return false;
    // The windows pushed on it are its pages.
    zr_modal::setHoldsPages(this);
    const char* layout = platform()->getBackGround();
    if (layout && *layout)
    {
        CCNode* root = zr_window::readLayout(layout, this);
        // A missing background leaves the login reachable.
        if (root)
            addChild(root);
    }
    // The label is bound only if the background layout was read and names it.
    if (m_pLabelVersion)
        m_pLabelVersion->setString(DeviceHelper::getVervion());

    // The check is started through an action, which cocos2d-x holds back until the node is
    // running. By then the layer is on the stage, as the isRunning test in onHttpMsgRecv requires.
    if (platform()->hasAutoUpdate() || skipsUpdate())
        enterVersionLayer();
    else
        runAction(CCCallFunc::create(this, callfunc_selector(ZR_SceneLoginBackground::sendMainVersionCheck)));
    return true;
}

void ZR_SceneLoginBackground::enterVersionLayer()
{
    ZR_LayerWindow* next = nullptr;
    // When neither window can be created, next stays null and nothing is pushed.
    if (skipsUpdate())
        next = ZR_LayerFirstLogin::create2();
    else
        next = ZR_LayerVersionCheck::create();
    if (next)
        pushLayer(next, false);
}

std::string ZR_SceneLoginBackground::versionCheckURL(const std::string& base, const std::string& name,
                                                     const std::string& projectID)
{
    // The parts are joined unchanged: base "B/", name "n" and project "7" give
    // "B/update_info?name=n&projectID=7". The name and project must therefore already be valid
    // query text.
    return base + "update_info?name=" + name + "&projectID=" + projectID;
}

void ZR_SceneLoginBackground::sendMainVersionCheck()
{
    if (CCUserDefault::sharedUserDefault()->getBoolForKey(kCheckedKey, false))
    {
        enterVersionLayer();
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
    std::string url = versionCheckURL(ZR_AccountServer::versionCheckBase(), DeviceHelper::getProjectName(),
                                      DeviceHelper::getProjectID());
    CCLog("%s", url.c_str());
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(url.c_str());
    request->setTag("version check");
    // The request retains its target, so this layer outlives the wait even if its scene is
    // replaced meanwhile.
    request->setResponseCallback(this, httpresponse_selector(ZR_SceneLoginBackground::onHttpMsgRecv));
    CCHttpClient::getInstance()->send(request);
    // The client holds its own reference after send, so the one from new is given up here.
    request->release();
}

bool ZR_SceneLoginBackground::isNewerVersion(const std::string& appVersion, const std::string& replyVersion)
{
    // i walks the app's text and j the reply's; j moves only on a match. App "1.2.3" against reply
    // "124" matches 1 and 2 across the dots, then 4 beats 3 and the result is true.
    size_t i = 0;
    size_t j = 0;
    while (i < appVersion.size())
    {
        if (j >= replyVersion.size() || appVersion[i] == '.')
        {
            ++i;
            continue;
        }
        unsigned char app = (unsigned char)appVersion[i];
        unsigned char reply = (unsigned char)replyVersion[j];
        if (reply > app)
            return true;
        if (reply < app)
            return false;
        ++i;
        ++j;
    }
    // Reached when no character differed. Equal versions, or one text ending before the other,
    // count as not newer.
    return false;
}

void ZR_SceneLoginBackground::onHttpMsgRecv(CCHttpClient* sender, CCHttpResponse* response)
{
    (void)sender;
    // Stored before the tests below, so a failed reply or one for a replaced scene also counts as
    // checked.
    CCUserDefault::sharedUserDefault()->setBoolForKey(kCheckedKey, true);
    ZR_Message::removeALLMessage();
    // A scene already replaced (a logout meanwhile) has nothing left to open.
    if (!isRunning())
        return;
    if (!response || response->getResponseCode() != 200)
    {
        // Shown after the waiting box was removed, or it would be removed with it. The login goes
        // on regardless.
        ZR_Message::sharedZR_Message()->showMessage(text("10000002"));
        enterVersionLayer();
        return;
    }
    std::vector<char>* data = response->getResponseData();
    std::string body(data->begin(), data->end());
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(body);
    // An empty object stands in for an unreadable body, so "type" reads as 0 and the next window
    // opens.
    if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject())
        root = Json::Value(Json::objectValue);
    m_nUpdateType = leadingNumber(root["type"]);
    if (m_nUpdateType != 1 && m_nUpdateType != 2)
    {
        enterVersionLayer();
        return;
    }
    std::string version = textMember(root, "version");
    m_strUpdateURL = textMember(root, "url");
    // A reply without a version gives an empty string, which is never newer.
    if (!isNewerVersion(DeviceHelper::getVervion(), version))
    {
        enterVersionLayer();
        return;
    }
    showUpdateBox();
}

void ZR_SceneLoginBackground::showUpdateBox()
{
    ZR_Message* message = ZR_Message::sharedZR_Message();
    // Type 2 may be declined, so it gets a second button leading to onCancel; type 1 offers the
    // update alone.
    if (m_nUpdateType == 2)
        message->showMessage(text("10000001"), text("10000004"), text("10000001"), text("10000003"), this,
                             menu_selector(ZR_SceneLoginBackground::onUpdateClick),
                             menu_selector(ZR_SceneLoginBackground::onCancel));
    else
        message->showMessage(text("10000001"), text("10000004"), text("10000001"), this,
                             menu_selector(ZR_SceneLoginBackground::onUpdateClick));
}

void ZR_SceneLoginBackground::onUpdateClick(CCObject* sender)
{
    (void)sender;
    // Only a secure address goes to the system.
    if (isHttps(m_strUpdateURL))
        DeviceHelper::goUpdate(m_strUpdateURL.c_str());
    else
        CCLog("zr_log_ update address refused: not https");
    // The box is put up again even after a refused address, so the player returning from the
    // system still has to choose, and type 1 cannot be passed.
    showUpdateBox();
}

void ZR_SceneLoginBackground::onCancel(CCObject* sender)
{
    (void)sender;
    enterVersionLayer();
}

bool ZR_SceneLoginBackground::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                        CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    // The macro retains the label it assigns, which the release in the destructor balances.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLabelVersion", CCLabelTTF*, m_pLabelVersion);
    return false;
}

SEL_MenuHandler ZR_SceneLoginBackground::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    (void)pTarget;
    (void)pSelectorName;
    return nullptr;
}

SEL_CCControlHandler ZR_SceneLoginBackground::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                          const char* pSelectorName)
{
    (void)pTarget;
    (void)pSelectorName;
    return nullptr;
}
