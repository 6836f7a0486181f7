/*
 * Runs the first login window: it gets an account accepted by the account server, shows the game
 * server that will be entered, and then opens the socket session to that server. Account steps go
 * out as HTTP requests whose callbacks fill the shared ZR_ServerList and pick the display;
 * game-server steps are messages that come back through onServerMsgRecv. The login button chooses
 * its next step from two pieces of state, m_pServerList and m_strAccount, while m_bBusy drops
 * repeated taps. Platform type 1 logs in with accounts kept in a local file; the other types get
 * their login from the platform object. The order is account reply, server list, version message,
 * account login message, then a loading layer or story scene.
 */
#include "ZR_LayerFirstLogin.h"

#include <cstring>
#include <vector>

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/HttpResponse.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "Game/Login/ZR_AccountFile.h"
#include "Game/Login/ZR_AccountServer.h"
#include "Game/Login/ZR_LayerAccoutManager.h"
#include "Game/Login/ZR_LoginMessages.h"
#include "Game/Login/ZR_LoginScreenSupport.h"
#include "Game/Login/ZR_SceneLogin.h"
#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Login/ZR_SceneServerList.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneStory.h"
#include "Game/Window/ZR_Audio.h"
#include "Game/Window/ZR_Message.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "SinaWeibo/WeiboManager.h"

USING_NS_CC;
USING_NS_CC_EXT;
using zr_login::text;
using zr_login::dialogs;

namespace {

// Read by both init and init2, so a renamed node or selector in this layout affects both ways of
// opening the window.
const char* const kLayout = "ccbfiles/gui_login_first.ccbi";

// Callers use the result without a null test, so the factory must have a platform object ready
// before the first window is built.
ZR_SDKPlatform* platform()
{
    return ZR_SDKFactory::getInstance()->getSDKPlatform();
}

// Copies the raw reply by its begin and end, because the data is a plain char vector with no
// terminating zero to rely on. A null response, null data or an empty vector gives an empty
// string.
std::string bodyOf(CCHttpResponse* response)
{
    std::vector<char>* data = response ? response->getResponseData() : nullptr;
    return data && !data->empty() ? std::string(data->begin(), data->end()) : std::string();
}

}  // namespace

// Node pointers start as null because the layout reader fills them later, through
// onAssignCCBMemberVariable. Building this window also ends a running game-server session, so a
// login starts with no old socket.
ZR_LayerFirstLogin::ZR_LayerFirstLogin()
    : m_pServerList(nullptr)
    , m_bBusy(false)
    , m_pGuest(nullptr)
    , m_pRoot(nullptr)
    , m_bGuest(false)
    , LabelAccount(nullptr)
    , m_pNodeGuest(nullptr)
    , ServerID(nullptr)
    , ServerName(nullptr)
    , ServerStatus(nullptr)
    , m_pNodeID(nullptr)
    , m_pNodeServer(nullptr)
    , m_nServerID(0)
    , m_bNeedUpdate(false)
{
    // Paired with unregistDelegate in the destructor; without that, the platform would keep a
    // pointer to a deleted window.
    platform()->registDelegate(this);
    if (SocketClient::isAlive())
        SocketClient::destroyInstance();
}

// Gives back the references held on the bound layout nodes. m_pRoot is not released here because
// it is held as a child of this layer, through addChild.
ZR_LayerFirstLogin::~ZR_LayerFirstLogin()
{
    platform()->unregistDelegate(this);
    CC_SAFE_RELEASE(m_pGuest);
    CC_SAFE_RELEASE(LabelAccount);
    CC_SAFE_RELEASE(m_pNodeGuest);
    CC_SAFE_RELEASE(ServerID);
    CC_SAFE_RELEASE(ServerName);
    CC_SAFE_RELEASE(ServerStatus);
    CC_SAFE_RELEASE(m_pNodeID);
    CC_SAFE_RELEASE(m_pNodeServer);
    // Both replies are registered with this window as receiver, so they are withdrawn before the
    // object goes. The isAlive test comes first because the client may already have been
    // destroyed.
    if (SocketClient::isAlive()) {
        SocketClient::getInstance()->unregisterResponseObject(ZR_LoginMessages::kAccountLoginReply, this);
        SocketClient::getInstance()->unregisterResponseObject(ZR_LoginMessages::kVersionReply, this);
    }
}

// The new object is handed to the autorelease pool after init succeeds; a failed one is deleted
// directly and the caller gets null. A caller who wants to keep the window must retain it or add
// it to a parent.
ZR_LayerFirstLogin* ZR_LayerFirstLogin::create()
{
    ZR_LayerFirstLogin* window = new ZR_LayerFirstLogin();
    if (window->init()) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

// Same ownership as create, but set up by init2, which doesn't call the platform's login by
// itself.
ZR_LayerFirstLogin* ZR_LayerFirstLogin::create2()
{
    ZR_LayerFirstLogin* window = new ZR_LayerFirstLogin();
    if (window->init2()) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerFirstLogin::init()
{
    if (!CCLayer::init())
        return false;
    // Passing this as the owner lets the reader bind the named nodes during the call, which is why
    // they can be hidden or shown right below.
    m_pRoot = zr_window::readLayout(kLayout, this);
    if (!m_pRoot)
        return false;
    addChild(m_pRoot);
    zr_login::setVisible(m_pNodeID, false);
    zr_login::setVisible(m_pNodeGuest, false);
    zr_login::setVisible(m_pNodeServer, false);
    int type = zr_login::platformType();
    if (type == 1) {
        dialogs()->showMessage(" ", 15.0f);
        // The layout stays hidden while the first request is out. onLoginSuccess, onLoginFail and
        // onGetList each make it visible again, so a new way for the request to end must do so
        // too.
        m_pRoot->setVisible(false);
        // -1 means that the account file was not opened: there is nobody to log in, so the server
        // list is fetched for a guest start. Otherwise the three members just read from the file
        // go straight into the login.
        if (getLocalAccountInfo() == -1)
            cs_http_getServerList();
        else
            onAppAccountLogin(m_strAccount, m_strPassword, m_bGuest);
    } else if (type != 2 && type != 18 && type != 19) {
        // Types 2, 18 and 19 don't start the platform login here; for them it is the login button
        // that reaches goLogin, as long as no server list is set.
        platform()->goLogin();
    }
    return true;
}

// Differs from init in that platforms other than type 1 start nothing: the layout stays visible
// with its account, guest and server nodes hidden, and onLoginClicked calls goLogin when tapped.
bool ZR_LayerFirstLogin::init2()
{
    if (!CCLayer::init())
        return false;
    m_pRoot = zr_window::readLayout(kLayout, this);
    if (!m_pRoot)
        return false;
    addChild(m_pRoot);
    zr_login::setVisible(m_pNodeID, true);
    zr_login::setVisible(m_pNodeGuest, true);
    zr_login::setVisible(m_pNodeServer, true);
    if (zr_login::platformType() == 1) {
        dialogs()->showMessage(" ", 15.0f);
        m_pRoot->setVisible(false);
        if (getLocalAccountInfo() == -1) {
            cs_http_getServerList();
            zr_login::setVisible(m_pNodeID, false);
        } else {
            onAppAccountLogin(m_strAccount, m_strPassword, m_bGuest);
            zr_login::setVisible(m_pNodeID, true);
        }
    } else {
        zr_login::setVisible(m_pNodeID, false);
        zr_login::setVisible(m_pNodeGuest, false);
        zr_login::setVisible(m_pNodeServer, false);
    }
    return true;
}

void ZR_LayerFirstLogin::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
}

// Called by the layout reader for each named node. The names must match those in the layout
// exactly; a name not found here goes on to the base window, and another target is refused with
// false.
bool ZR_LayerFirstLogin::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget != this || !pMemberVariableName)
        return false;
    const std::string name = pMemberVariableName;
    if (name == "m_pGuest")
        return zr_login::bindMember(m_pGuest, pNode);
    if (name == "m_pNodeGuest")
        return zr_login::bindMember(m_pNodeGuest, pNode);
    if (name == "LabelAccount")
        return zr_login::bindMember(LabelAccount, pNode);
    if (name == "ServerID")
        return zr_login::bindMember(ServerID, pNode);
    if (name == "ServerName")
        return zr_login::bindMember(ServerName, pNode);
    if (name == "ServerStatus")
        return zr_login::bindMember(ServerStatus, pNode);
    if (name == "m_pNodeID")
        return zr_login::bindMember(m_pNodeID, pNode);
    if (name == "m_pNodeServer")
        return zr_login::bindMember(m_pNodeServer, pNode);
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

// Each macro returns the handler when target and name both match, so the final nullptr is reached
// when nothing matched.
SEL_MenuHandler ZR_LayerFirstLogin::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickInputAccountGuest", ZR_LayerFirstLogin::onClickInputAccountGuest);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickInputAccount", ZR_LayerFirstLogin::onClickInputAccount);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickAccountLogin", ZR_LayerFirstLogin::onClickAccountLogin);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickServerList", ZR_LayerFirstLogin::onClickServerList);
    return nullptr;
}

// onClickServerList is also resolved for menu items above. A control handler takes an extra event
// argument, hence the separate onClickServerListControl that forwards to the same code.
SEL_CCControlHandler ZR_LayerFirstLogin::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLoginClicked", ZR_LayerFirstLogin::onLoginClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickServerList", ZR_LayerFirstLogin::onClickServerListControl);
    return nullptr;
}

// ---- Displays

void ZR_LayerFirstLogin::clearServerLabels()
{
    zr_login::setLabel(ServerName, " ");
    zr_login::setLabel(ServerID, " ");
    zr_login::setLabel(ServerStatus, " ");
}

// A null record blanks the labels and leaves m_nServerID as it was; a real record changes it.
// cs_version looks the server up by that id, so the labels and the server to enter are set
// together here.
void ZR_LayerFirstLogin::showServer(ServerList* record)
{
    if (!record) {
        clearServerLabels();
        return;
    }
    zr_login::setLabel(ServerID, zr_login::zoneText(record->id));
    zr_login::setLabel(ServerName, record->name);
    m_nServerID = record->id;
    zr_login::showServerStatus(ServerStatus, record->status);
}

// Reached after an accepted account reply, when ZR_ServerList has already been filled. Setting
// m_pServerList also tells onLoginClicked that the next tap may go on to the game server.
void ZR_LayerFirstLogin::onLoginSuccess()
{
    zr_login::setVisible(m_pRoot, true);
    zr_login::setVisible(m_pNodeID, true);
    m_pServerList = ZR_ServerList::getInstance();
    if (zr_login::platformType() == 1) {
        zr_login::setLabel(LabelAccount, m_strAccount);
        zr_login::setVisible(m_pNodeID, true);
        zr_login::setVisible(m_pNodeGuest, false);
    } else {
        zr_login::setVisible(m_pNodeID, false);
        zr_login::setVisible(m_pNodeGuest, false);
    }
    // The server the login button enters is shown with the account.
    zr_login::setVisible(m_pNodeServer, true);
    // Prefers the most recently used server: with latest ids 7 and 3, index 0 gives 7 and the
    // record of server 7 is shown. With no latest ids, the first record of the list is taken.
    ServerList* record = m_pServerList->getLatestServerIDsCount() > 0
                             ? m_pServerList->getServerListByID(m_pServerList->getLatestServerIDByIndex(0))
                             : m_pServerList->getServerListByIndex(0);
    showServer(record);
}

// Platforms other than type 1 just get their layout back. On type 1 the display is reset as well,
// but m_strAccount is left alone, so the next tap can repeat the login with the same account.
void ZR_LayerFirstLogin::onLoginFail()
{
    zr_login::setVisible(m_pRoot, true);
    if (zr_login::platformType() != 1)
        return;
    zr_login::setLabel(LabelAccount, text("10000052"));
    zr_login::setVisible(m_pNodeID, true);
    zr_login::setVisible(m_pNodeGuest, false);
    clearServerLabels();
    // With this null, onLoginClicked can't go on to the game server: it logs in again if an
    // account name is set and fetches the server list if not.
    m_pServerList = nullptr;
}

// Shows the guest node in place of the account node and offers the first server of the list.
// m_pServerList is now set while m_strAccount is empty, the pair that makes onLoginClicked ask for
// a guest account.
void ZR_LayerFirstLogin::onGetList()
{
    zr_login::setVisible(m_pRoot, true);
    zr_login::setVisible(m_pNodeID, false);
    zr_login::setVisible(m_pNodeGuest, true);
    zr_login::setVisible(m_pNodeServer, true);
    m_pServerList = ZR_ServerList::getInstance();
    showServer(m_pServerList->getServerListByIndex(0));
}

// An id without a record clears the labels, through the null case of showServer.
void ZR_LayerFirstLogin::setServerID(int serverId)
{
    showServer(ZR_ServerList::getInstance()->getServerListByID(serverId));
}

void ZR_LayerFirstLogin::setDefaultServerInfo() {}

// ---- Local account file

int ZR_LayerFirstLogin::getLocalAccountInfo()
{
    return ZR_AccountFile::read(m_strAccount, m_strPassword, m_bGuest);
}

// The last argument marks the account as a guest one, so this must not be used to save a
// registered account. getLocalAccountInfo reads the flag back at the next start.
void ZR_LayerFirstLogin::createAccInfo(const std::string& account, const std::string& password)
{
    ZR_AccountFile::write(account, password, true);
}

// ---- Account server

void ZR_LayerFirstLogin::cs_http_getServerList()
{
    // An empty account name is what later steers the login button to the guest path, so a name
    // left from an earlier attempt must go before the list arrives.
    m_strAccount.clear();
    ZR_AccountServer::sendServerList(this, httpresponse_selector(ZR_LayerFirstLogin::sc_http_revServerList));
    dialogs()->showMessage(" ", 15.0f);
}

// The wait box is removed before any result box is shown, since removeALLMessage would take that
// one away too. On success the list is filled before onGetList reads its first record.
void ZR_LayerFirstLogin::sc_http_revServerList(CCHttpClient*, CCHttpResponse* response)
{
    ZR_AccountReply reply = ZR_AccountServer::readReply(response, kAccountServerList);
    ZR_Message::removeALLMessage();
    if (!reply.ok) {
        dialogs()->showMessage(text("10000048"));
        onLoginFail();
        m_bBusy = false;
        return;
    }
    if (reply.success) {
        ZR_ServerList::getInstance()->initList(reply.body);
        if (zr_login::platformType() == 1)
            onGetList();
        m_bBusy = false;
        return;
    }
    dialogs()->showMessage(text("10000050"));
    cs_http_getServerList();
}

// The account, password and guest flag are stored before the request goes out, because the reply
// handler copies them from the members into ZR_ServerList. The flag also goes into the password
// digest, so it has to belong to this account.
void ZR_LayerFirstLogin::onAppAccountLogin(const std::string& account, const std::string& password, bool guest)
{
    dialogs()->showMessage(text("10000039"), 15.0f);
    m_strAccount = account;
    m_strPassword = password;
    m_bGuest = guest;
    ZR_AccountServer::sendBaseInfo(account, ZR_AccountServer::passwordDigest(password, guest), true, this,
                                   httpresponse_selector(ZR_LayerFirstLogin::onAppHttpMsgRecv));
}

void ZR_LayerFirstLogin::onAppHttpMsgRecv(CCHttpClient*, CCHttpResponse* response)
{
    ZR_Message::removeALLMessage();
    ZR_AccountReply reply = ZR_AccountServer::readReply(response, kAccountBaseInfo);
    if (!reply.ok) {
        dialogs()->showMessage(text("10000048"));
        onLoginFail();
        m_bBusy = false;
        return;
    }
    if (reply.success) {
        // The list and the account data are stored before onLoginSuccess, which reads the list for
        // its display; the socket login comes later, on a tap.
        m_pServerList = ZR_ServerList::getInstance();
        m_pServerList->initList(reply.body);
        m_pServerList->setAccName(m_strAccount);
        m_pServerList->setPassword(m_strPassword);
        m_pServerList->setAccid(reply.accid);
        m_pServerList->setTimeStamp(reply.validTime);
        m_pServerList->setIsGuest(m_bGuest);
        WeiboManager::getInstance()->lastUserCheck(m_strAccount.c_str());
        ZR_Message::removeALLMessage();
        onLoginSuccess();
        m_bBusy = false;
        return;
    }
    // The account was refused. Whatever the code, the logged-out display follows and the button is
    // freed for another try.
    switch (reply.result) {
    case 1: dialogs()->showMessage(text("10000034")); break;
    case 2: dialogs()->showMessage(text("10000035")); break;
    case 3: dialogs()->showMessage(text("10000030")); break;
    default: dialogs()->showMessage(text("10000037"), text("10000048"), text("10000014")); break;
    }
    onLoginFail();
    m_bBusy = false;
}

// First of two requests: this one obtains a new guest account, and its reply handler then logs in
// with it. m_bBusy stays set across both, so a second tap can't create another account.
void ZR_LayerFirstLogin::onGusetLoginStart()
{
    dialogs()->showMessage(" ", 15.0f);
    ZR_AccountServer::sendGuest(this, httpresponse_selector(ZR_LayerFirstLogin::onGuestHttpMsgRecv));
}

// On success the wait box and the busy flag are left in place, because the second request goes out
// at once and its handler, onHttpMsgRecv, ends both.
void ZR_LayerFirstLogin::onGuestHttpMsgRecv(CCHttpClient*, CCHttpResponse* response)
{
    ZR_AccountReply reply = ZR_AccountServer::readReply(response, kAccountGuest);
    if (!reply.ok) {
        ZR_Message::removeALLMessage();
        dialogs()->showMessage(text("10000036"));
        m_bBusy = false;
        return;
    }
    if (!reply.success) {
        ZR_Message::removeALLMessage();
        dialogs()->showMessage(text("10000049"));
        m_bBusy = false;
        return;
    }
    ZR_ServerList::getInstance()->setIsGuest(true);
    // onHttpMsgRecv takes the account name from m_strLoginText, so the guest name is put where a
    // platform login keeps its login text.
    m_strLoginText = reply.account;
    createAccInfo(reply.account, reply.password);
    ZR_AccountServer::sendBaseInfo(reply.account, ZR_AccountServer::passwordDigest(reply.password, true), false, this,
                                   httpresponse_selector(ZR_LayerFirstLogin::onHttpMsgRecv));
    // onHttpMsgRecv reads this password back into m_strPassword, which a later login from this
    // window needs.
    ZR_ServerList::getInstance()->setPassword(reply.password);
}

// Entry for a platform login that has produced its login text; null is taken as an empty text. The
// layout is hidden until the reply: success shows it through onLoginSuccess, and failure leads to
// a box whose button starts the platform login again.
void ZR_LayerFirstLogin::onLoginStart(const char* loginText)
{
    m_strLoginText = loginText ? loginText : "";
    dialogs()->showMessage(" ", 600.0f);
    zr_login::setVisible(m_pRoot, false);
    ZR_AccountServer::sendLoginQD(m_strLoginText, this, httpresponse_selector(ZR_LayerFirstLogin::onHttpMsgRecv));
}

void ZR_LayerFirstLogin::channelLoginFailed()
{
    // No request is out any more: nothing is left waiting behind a box.
    ZR_Message::removeALLMessage();
    if (zr_login::platformType() != 1) {
        // onLoginFail is overloaded, so the inner cast picks the version taking a CCObject before
        // the outer one turns it into a menu handler. A plain menu_selector could not tell which
        // one is meant.
        SEL_MenuHandler again = (SEL_MenuHandler) static_cast<void (ZR_LayerFirstLogin::*)(CCObject*)>(
            &ZR_LayerFirstLogin::onLoginFail);
        dialogs()->showMessage(text("10000037"), text("10000038"), text("10000014"), this, again);
    }
    m_bBusy = false;
}

// Shared end of the platform login and the guest login. Both store their name in m_strLoginText
// beforehand, and both expect the reply layout read here.
void ZR_LayerFirstLogin::onHttpMsgRecv(CCHttpClient*, CCHttpResponse* response)
{
    ZR_AccountReply reply = ZR_AccountServer::readReply(response, kAccountLoginQD);
    ZR_Message::removeALLMessage();
    platform()->setCanTouch();
    if (!reply.ok) {
        dialogs()->showMessage(text("10000036"));
        channelLoginFailed();
        return;
    }
    if (!reply.success) {
        zr_login::showLoginRefusal(reply.result);
        channelLoginFailed();
        return;
    }

    m_pServerList = ZR_ServerList::getInstance();
    m_pServerList->initList(reply.body);
    setDefaultServerInfo();
    m_pServerList->setAccid(reply.accid);
    m_pServerList->setTimeStamp(reply.validTime);
    m_pServerList->setAccName(m_strLoginText);
    // A session opened for an earlier account must not carry on under the new one; cs_version asks
    // for a client again when the server is entered.
    if (SocketClient::isAlive())
        SocketClient::destroyInstance();
    platform()->onLoginSuccess(CCString::create(bodyOf(response)));
    ZR_Message::removeALLMessage();
    WeiboManager::getInstance()->lastUserCheck(m_strLoginText.c_str());
    if (zr_login::platformType() == 1) {
        m_pServerList->setIsGuest(true);
        // The guest account is the window's account from now on, so that a
        // later tap enters with it instead of making another guest account.
        m_strAccount = m_strLoginText;
        m_strPassword = m_pServerList->getPassword();
        m_bGuest = true;
        // A guest login began with a tap on the login button, so it goes straight on to the game
        // server. On other platforms the server is shown first and waits for a tap.
        cs_version();
    } else {
        zr_login::setVisible(m_pNodeID, true);
        zr_login::setVisible(m_pNodeGuest, true);
        zr_login::setVisible(m_pNodeServer, true);
        onLoginSuccess();
    }
}

// The version that goes back to the platform's login: it hides the layout and calls goLogin, while
// the one without arguments brings the layout back.
void ZR_LayerFirstLogin::onLoginFail(CCObject*)
{
    zr_login::setVisible(m_pNodeID, false);
    zr_login::setVisible(m_pRoot, false);
    platform()->goLogin();
}

void ZR_LayerFirstLogin::http_cs_server_info(int serverId)
{
    ZR_AccountServer::sendSelect(serverId);
    // The selected id is kept as an unsigned short, so server ids have to lie between 0 and 65535.
    ZR_ServerList::m_nSelectServerid = (unsigned short)serverId;
}

// ---- Game-server login

void ZR_LayerFirstLogin::cs_version()
{
    dialogs()->showMessage(text("10000039"), 25.0f, this, callfunc_selector(ZR_LayerFirstLogin::onConnectTimeout));
    ServerList* record = ZR_ServerList::getInstance()->getServerListByID(m_nServerID);
    if (!record) {
        m_bBusy = false;
        return;
    }
    // A repeated attempt would otherwise add this window a second time for the same replies.
    if (SocketClient::isAlive()) {
        SocketClient::getInstance()->unregisterResponseObject(ZR_LoginMessages::kAccountLoginReply, this);
        SocketClient::getInstance()->unregisterResponseObject(ZR_LoginMessages::kVersionReply, this);
    }
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(ZR_LoginMessages::kAccountLoginReply,
                                   callfuncND_selector(ZR_LayerFirstLogin::onServerMsgRecv), this);
    client->registerResponseObject(ZR_LoginMessages::kVersionReply,
                                   callfuncND_selector(ZR_LayerFirstLogin::onServerMsgRecv), this);
    SocketClient::setServerIP(record->address.c_str());
    SocketClient::setServerPort(record->port);
    ZR_LoginMessages::sendVersion();
    http_cs_server_info(m_nServerID);
    ZR_AccountServer::sendRecordDev();
    // Freed as soon as the messages are out, not when the reply comes, so a player whose
    // connection times out can tap again.
    m_bBusy = false;
}

void ZR_LayerFirstLogin::cs_account_login()
{
    dialogs()->showMessage(text("10000039"), 5.0f);
    ZR_LoginMessages::sendAccountLogin();
}

// Receives both game-server replies and tells them apart by id. A reply without a body is dropped
// before anything changes. Each registration is withdrawn after its reply is handled, and
// cs_version adds both again for a new attempt.
void ZR_LayerFirstLogin::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // The handler may replace the scene: stay alive until it returns.
    retain();
    if (id == ZR_LoginMessages::kVersionReply) {
        unsigned char result = 0;
        if (ZR_LoginMessages::readVersionReply(buffer, result)) {
            // Result 1 continues with the account login, whose handler is still registered. Result
            // 2 stops the login and offers the update; m_bNeedUpdate then keeps a later account
            // reply from entering the game.
            if (result == 1) {
                cs_account_login();
            } else if (result == 2) {
                m_bNeedUpdate = true;
                m_bBusy = false;
                dialogs()->showMessage(text("10000040"), text("10000042"), text("10000041"), this,
                                       menu_selector(ZR_LayerFirstLogin::goUpdate));
            }
        }
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(ZR_LoginMessages::kVersionReply, this);
    } else if (id == ZR_LoginMessages::kAccountLoginReply) {
        sc_account_login(buffer);
        // Handling the reply may have replaced the scene or ended the client, so isAlive is asked
        // again here.
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(ZR_LoginMessages::kAccountLoginReply, this);
    }
    release();
}

// Decides where an accepted player goes. For example, result 1 with roleState 1 and generalState 1
// adds the loading layer; with another generalState the second story part starts, and with another
// roleState the first one. A result of 4 instead shows text 10000045 and frees the button.
void ZR_LayerFirstLogin::sc_account_login(SerBuffer* buffer)
{
    if (m_bNeedUpdate)
        return;
    // Set again because cs_version has already cleared it: taps must not start a second login
    // while the next scene is being entered. The refusal branch below clears it.
    m_bBusy = true;
    ZR_Message::removeALLMessage();
    ZR_AccountLoginReply reply;
    ZR_LoginMessages::readAccountLoginReply(buffer, reply);
    const char* refusal = nullptr;
    switch (reply.result) {
    case 1:
        // An acceptance cut short can't tell whether a role exists.
        if (!reply.complete) {
            CCLog("zr_log_ account login: 10002 accepted without its role bytes");
            refusal = "10000047";
        }
        break;
    case 2: refusal = "10000043"; break;
    case 3: refusal = "10000044"; break;
    case 4: refusal = "10000045"; break;
    case 5: refusal = "10000046"; break;
    default: refusal = "10000047"; break;
    }
    if (refusal) {
        dialogs()->showMessage(text(refusal));
        m_bBusy = false;
        return;
    }

    // Reached after a complete acceptance, so automatic reconnecting is not turned on for a
    // refused login.
    SocketClient::getInstance()->canAutoConnect(1);
    ZR_ServerList::getInstance()->setIsShowCode(reply.codeDisplay == 2 ? 1 : 0);
    if (reply.roleState == 1) {
        if (reply.codeDisplay != 2)
            DeviceHelper::addView();
        if (reply.generalState == 1) {
            // The loading layer is added on top of this window, not put in its place, so the
            // window stays alive as its parent. The story scenes replace the running scene
            // instead.
            ZR_SceneLoading* loading = ZR_SceneLoading::create();
            if (loading)
                addChild(loading);
        } else {
            CCScene* story = ZR_SceneStory::scene(kStoryPart2);
            if (story)
                CCDirector::sharedDirector()->replaceScene(story);
        }
    } else {
        CCScene* story = ZR_SceneStory::scene(kStoryPart1);
        if (story)
            CCDirector::sharedDirector()->replaceScene(story);
    }
}

void ZR_LayerFirstLogin::onConnectTimeout()
{
    dialogs()->showMessage(text("10000051"));
}

void ZR_LayerFirstLogin::goUpdate(CCObject*)
{
    CCUserDefault::sharedUserDefault()->setBoolForKey("ischeckedupdate", false);
    CCDirector* director = CCDirector::sharedDirector();
    // The stack is taken down to its root first, so that replaceScene swaps the root itself and no
    // older scene is left underneath.
    director->popToRootScene();
    CCScene* login = ZR_SceneLoginBackground::scene();
    if (login)
        director->replaceScene(login);
    std::string music = ZR_GameInfo::GetConfigValue("background_music.xml", 0, "filepath");
    ZR_Audio::getInstance()->playBackGround(music.c_str(), true, 0.0f);
}

// ---- Buttons

void ZR_LayerFirstLogin::onClickInputAccount(CCObject*)
{
    m_bBusy = false;
    ZR_LayerAccoutManager* manager = ZR_LayerAccoutManager::create(0);
    if (manager)
        pushLayer(manager, true);
}

// Same as onClickInputAccount, but mode 1 opens the registration form.
void ZR_LayerFirstLogin::onClickInputAccountGuest(CCObject*)
{
    m_bBusy = false;
    ZR_LayerAccoutManager* manager = ZR_LayerAccoutManager::create(1);
    if (manager)
        pushLayer(manager, true);
}

void ZR_LayerFirstLogin::onClickAccountLogin(CCObject*)
{
    m_bBusy = false;
    ZR_SceneLogin* login = ZR_SceneLogin::create();
    if (login)
        pushLayer(login, true);
}

// There is nothing to choose from until a reply has filled the list, so the tap is ignored while
// m_pServerList is null, as it is after a failed own-account login.
void ZR_LayerFirstLogin::onClickServerList(CCObject*)
{
    if (!m_pServerList)
        return;
    m_bBusy = false;
    ZR_SceneServerList* chooser = ZR_SceneServerList::create();
    if (chooser)
        pushLayer(chooser, true);
}

void ZR_LayerFirstLogin::onClickServerListControl(CCObject* sender, unsigned int)
{
    onClickServerList(sender);
}

// Picks the next step from what is already known. On type 1, a list and an account enter the
// server, a list alone creates a guest, an account alone repeats the login, and neither fetches
// the list. Other platforms enter the server once a list is set and open the platform login before
// that.
void ZR_LayerFirstLogin::onLoginClicked(CCObject*, unsigned int)
{
    if (m_bBusy)
        return;
    m_bBusy = true;
    bool own = zr_login::platformType() == 1;
    if (m_pServerList) {
        if (!own || !m_strAccount.empty())
            cs_version();
        else
            onGusetLoginStart();
    } else if (!own) {
        // Cleared before goLogin because the platform login may end without calling this window
        // back, and the button has to stay usable.
        m_bBusy = false;
        platform()->goLogin();
    } else if (!m_strAccount.empty()) {
        onAppAccountLogin(m_strAccount, m_strPassword, m_bGuest);
    } else {
        cs_http_getServerList();
    }
}
