/*
 * Carries login, log-off, payment and forum requests to the channel SDK and brings the game back
 * to a login scene when the session changes. A token given to login() is wrapped as JSON and
 * handed to the registered delegate; with no delegate the game state is dropped and a new login
 * scene built first, after which the delegate is looked for again. logout() acts only while a
 * token is held. Both paths clear "isGameInitOver" and destroy the server list and socket client
 * before they show the login scene.
 */
#include "ZR_QDManager.h"

#include "Common/SocketClient.h"
#include "Common/ZR_GameInfo.h"
#include "Common/ZR_Settings.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_PayTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Audio.h"

#include "ChannelSdk.h"
#include "DeviceClock.h"
#include "SystemApp.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

#include <json/json.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

USING_NS_CC;

namespace {

const int kHubTag = 101;

// Shows a new login root scene in place of the running one.
void showLoginRoot(bool popFirst)
{
    CCDirector* director = CCDirector::sharedDirector();
    // Unwinds pushed scenes first, so that the replacement below takes the place of the bottom
    // scene and not of one stacked on top of it.
    if (popFirst && director->getRunningScene()) director->popToRootScene();
    CCScene* login = ZR_SceneLoginBackground::scene();
    if (!login) return;
    // The director can replace only a scene that is running; the very first one has to be started
    // with runWithScene().
    if (director->getRunningScene())
        director->replaceScene(login);
    else
        director->runWithScene(login);
}

}  // namespace

ZR_QDManager* ZR_QDManager::s_pInstance = nullptr;

ZR_QDManager* ZR_QDManager::getInstance()
{
    if (!s_pInstance) s_pInstance = new ZR_QDManager();
    return s_pInstance;
}

ZR_QDManager::ZR_QDManager() : m_pDelegate(nullptr)
{
    // The stand-in SDK answers its login view with the configured token.
    std::string token = ZR_Settings::getInstance()->getString("channel.stub_login_token");
    if (!token.empty()) ChannelSdk::shared()->setLoginToken(token);
}

ZR_QDManager::~ZR_QDManager()
{
    m_pDelegate = nullptr;
}

void ZR_QDManager::goLogin()
{
    ChannelSdk::shared()->showLoginView();
}

void ZR_QDManager::goLogout()
{
    ChannelSdk::shared()->logout();
    // If the SDK has already reported the log-off during the call above, the token is empty by now
    // and this second call returns at once.
    logout();
}

void ZR_QDManager::goRegist() {}

void ZR_QDManager::registDelegate(CCObject* delegate)
{
    // Kept without a retain, so a delegate has to unregister before it is destroyed.
    m_pDelegate = delegate;
}

void ZR_QDManager::unregistDelegate(CCObject* delegate)
{
    // The comparison lets an old window unregister late without clearing the window that
    // registered after it.
    if (m_pDelegate == delegate) m_pDelegate = nullptr;
}

std::string ZR_QDManager::loginText(const std::string& token)
{
    Json::Value root(Json::objectValue);
    root["arg1"] = token;
    // Writing through the JSON library escapes quotes and backslashes in the token, which plain
    // concatenation would not.
    Json::StyledWriter writer;
    return writer.write(root);
}

void ZR_QDManager::handToLoginWindow(const std::string& text)
{
    // A delegate of another class gives null here, and the text is dropped.
    ZR_LayerFirstLogin* window = dynamic_cast<ZR_LayerFirstLogin*>(m_pDelegate);
    if (!window) return;
    // Keeps the window alive until onLoginStart() has returned, even if that call takes it off the
    // screen.
    window->retain();
    window->onLoginStart(text.c_str());
    window->release();
}

void ZR_QDManager::login(const char* token)
{
    std::string value = token ? token : "";
    std::string text = loginText(value);
    m_szToken = value;
    if (m_pDelegate) {
        handToLoginWindow(text);
        return;
    }
    returnToLoginRoot();
    // Building the login scene may have registered a window. If none did, only m_szToken keeps the
    // token.
    if (m_pDelegate) handToLoginWindow(text);
}

void ZR_QDManager::returnToLoginRoot()
{
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director->getRunningScene();
    // A running scene that holds the tagged child is replaced as it stands; from another one the
    // stack is popped to its root first.
    if (running && !running->getChildByTag(kHubTag)) director->popToRootScene();
    // Dropped before the login scene is built, so that it doesn't start from the previous
    // account's role, servers or connection.
    ZR_RoleData::destroyInstance();
    ZR_ServerList::destroyInstance();
    cocos2d::extension::SocketClient::destroyInstance();
    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
    showLoginRoot(false);
}

void ZR_QDManager::logout()
{
    // Makes a repeated log-off harmless: the first call empties the token, and later ones leave
    // scene and music alone.
    if (m_szToken.empty()) return;
    m_szToken.clear();
    ZR_ServerList::destroyInstance();
    cocos2d::extension::SocketClient::destroyInstance();
    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
    showLoginRoot(true);
    std::string music = ZR_GameInfo::GetConfigValue("background_music.xml", 0, "filepath");
    ZR_Audio::getInstance()->playBackGround(music.c_str(), true, 0.0f);
}

void ZR_QDManager::setPay(const char* offerId)
{
    // A null or non-numeric text gives 0, which ends in the log line below unless an offer has id
    // 0.
    int id = offerId ? atoi(offerId) : 0;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    CCArray* offers = role->getPayArray();
    ZR_PayTemplete* offer = nullptr;
    for (unsigned int i = 0; offers && i < offers->count(); ++i) {
        ZR_PayTemplete* candidate = dynamic_cast<ZR_PayTemplete*>(offers->objectAtIndex(i));
        if (candidate && candidate->getID() == (unsigned int)id) {
            offer = candidate;
            break;
        }
    }
    if (!offer) {
        CCLog("zr_log_ no recharge offer %d", id);
        return;
    }

    int uid = role->getUID();
    char roleText[32];
    // Server 3 and uid 1001 give "{3},{1001}". Two ints of up to 11 characters, four braces, a
    // comma and the terminator need 28 bytes.
    snprintf(roleText, sizeof roleText, "{%d},{%d}", ZR_ServerList::getInstance()->getNowServerID(), uid);
    // Microseconds of the device clock kept in 32 bits: it wraps and can be negative.
    int32_t count = (int32_t)(uint32_t)(uint64_t)DeviceClock::nowMicroseconds();
    // With uid 1001 and the clock at 3000000000 the count is -1294967296, so the number reads
    // "1001-1294967296".
    std::string billNumber = std::to_string(uid) + std::to_string((long)count);
    std::string billTitle = std::to_string(offer->getGold()) + "元宝";
    ChannelSdk::shared()->exchangeGoods(offer->getPrice(), billNumber, billTitle, roleText, 0);
}

void ZR_QDManager::openBBS()
{
    std::string url = ZR_Settings::getInstance()->getString("channel.bbs_url");
    if (url.empty()) {
        CCLog("zr_log_ channel forum address is not set");
        return;
    }
    SystemApp::shared()->openURL(url);
}

void ZR_QDManager::openQD()
{
    ChannelSdk::shared()->showUserCenter();
}
