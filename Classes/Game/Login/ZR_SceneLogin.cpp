/*
 * Runs a login form: the layout supplies the two edit boxes, readAccountFile puts in a decoded
 * saved account, and the login button sends the account name with a password digest to the account
 * server. On success the reply fills the shared ZR_ServerList before the server chooser takes this
 * window's place, because the chooser counts its rows from that list while it initialises. Two
 * flags travel with the form: m_bGuest decides which password is sent and kept, and m_bFileLoaded
 * whether the saved file needs writing. A failed or refused reply leaves the form open for another
 * try.
 */
#include "ZR_SceneLogin.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "network/HttpResponse.h"
#include "platform/CCCommon.h"

#include "Game/Login/ZR_AccountFile.h"
#include "Game/Login/ZR_AccountServer.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_LoginScreenSupport.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_SceneServerList.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Window/ZR_Message.h"
#include "SinaWeibo/WeiboManager.h"

USING_NS_CC;
USING_NS_CC_EXT;
using zr_login::boxText;
using zr_login::dialogs;

namespace {

const char* const kLayout = "ccbfiles/gui_login_login.ccbi";
const char* const kConnectionFailed = "连接服务器失败,请确认网络连接";

}  // namespace

ZR_SceneLogin::ZR_SceneLogin()
    : m_pAccount(nullptr)
    , m_pPassword(nullptr)
    , m_pServerList(nullptr)
    , m_bGuest(false)
    , m_bFileLoaded(false)
{
}

ZR_SceneLogin::~ZR_SceneLogin()
{
    unscheduleAllSelectors();
    zr_login::releaseBox(m_pAccount);
    zr_login::releaseBox(m_pPassword);
}

ZR_SceneLogin* ZR_SceneLogin::create()
{
    ZR_SceneLogin* window = new ZR_SceneLogin();
    if (window->init()) {
        window->autorelease();
        return window;
    }
    // Not yet autoreleased at this point, so the object is deleted directly.
    delete window;
    return nullptr;
}

bool ZR_SceneLogin::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // The edit boxes are bound while readLayout runs, so the saved account can be filled in only
    // after it.
    readAccountFile();
    return true;
}

void ZR_SceneLogin::readAccountFile()
{
    std::string account;
    std::string password;
    bool guest = false;
    bool decoded = false;
    // A nonzero result leaves the boxes as the layout made them and m_bFileLoaded false, so the
    // next successful login writes the file.
    if (ZR_AccountFile::read(account, password, guest, &decoded) != 0)
        return;
    if (decoded) {
        m_strAccount = account;
        m_strPassword = password;
        m_bGuest = guest;
        zr_login::setBoxText(m_pAccount, account);
        zr_login::setBoxText(m_pPassword, password);
    }
    // Set even when the text was not decoded: the boxes then stay unfilled, and the typing needed
    // to log in clears the flag again.
    m_bFileLoaded = true;
}

bool ZR_SceneLogin::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget != this || !pMemberVariableName)
        return false;
    const std::string name = pMemberVariableName;
    if (name == "Account") {
        if (!zr_login::bindMember(m_pAccount, pNode))
            return false;
        zr_login::setUpBox(m_pAccount, this, zr_login::kInputModeAscii, false, 20);
        return true;
    }
    if (name == "Password") {
        if (!zr_login::bindMember(m_pPassword, pNode))
            return false;
        zr_login::setUpBox(m_pPassword, this, kEditBoxInputModeSingleLine, true, 0);
        return true;
    }
    // The layout is shared with the account manager: this window shows its
    // own form and not the manager's.
    if (name == "node_account_login" && pNode) {
        pNode->setVisible(true);
        return true;
    }
    if (name == "node_manager_forms" && pNode) {
        pNode->setVisible(false);
        return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_SceneLogin::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_SceneLogin::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLoginClicked", ZR_SceneLogin::onLoginClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRegistClicked", ZR_SceneLogin::onRegistClicked);
    return nullptr;
}

void ZR_SceneLogin::onLoginClicked(CCObject*, unsigned int)
{
    if (boxText(m_pAccount).empty())
        return dialogs()->showMessage("", "帐号不能为空.", "确定");
    if (boxText(m_pPassword).empty())
        return dialogs()->showMessage("", "密码不能为空.", "确定");
    // Stays up while the request runs; onHttpMsgRecv takes it down before it shows a result.
    dialogs()->showMessage("", 10.0f);
    http_cs_account_verify();
}

void ZR_SceneLogin::http_cs_account_verify()
{
    std::string account = boxText(m_pAccount);
    std::string digest;
    // A guest's stored password goes out unchanged as the digest, but only while the box still
    // holds the account name from the file. Hashing it like typed text would send a different
    // value.
    if (m_bGuest && account == m_strAccount) {
        digest = m_strPassword;
    } else {
        // Cleared before the request leaves, so that onHttpMsgRecv keeps the typed password and
        // records an ordinary account, matching what was sent here.
        m_bGuest = false;
        digest = ZR_AccountServer::passwordDigest(boxText(m_pPassword));
    }
    ZR_AccountServer::sendBaseInfo(account, digest, false, this, httpresponse_selector(ZR_SceneLogin::onHttpMsgRecv));
}

void ZR_SceneLogin::onHttpMsgRecv(CCHttpClient*, CCHttpResponse* response)
{
    ZR_Message::removeALLMessage();
    ZR_AccountReply reply = ZR_AccountServer::readReply(response, kAccountBaseInfo);
    if (!reply.ok)
        return dialogs()->showMessage(kConnectionFailed);
    if (!reply.success) {
        switch (reply.result) {
        case 1: dialogs()->showMessage("帐号不存在"); break;
        case 2: dialogs()->showMessage("帐号或密码不正确"); break;
        case 3: dialogs()->showMessage("格式错误"); break;
        default: dialogs()->showMessage(kConnectionFailed); break;
        }
        return;
    }

    std::string account = boxText(m_pAccount);
    // A guest logs in with the password the account server issued.
    std::string password = m_bGuest ? m_strPassword : boxText(m_pPassword);
    m_pServerList = ZR_ServerList::getInstance();
    m_pServerList->initList(reply.body);
    m_pServerList->setAccName(account);
    m_pServerList->setPassword(password);
    m_pServerList->setAccid(reply.accid);
    m_pServerList->setTimeStamp(reply.validTime);
    m_pServerList->setIsGuest(m_bGuest);
    // While the flag is set, no edit has been reported since the file was read, so the file is
    // left as it is.
    if (!m_bFileLoaded)
        ZR_AccountFile::write(account, password, m_bGuest);
    WeiboManager::getInstance()->lastUserCheck(account.c_str());
    ZR_Message::removeALLMessage();
    // The first login window below enters the game with this account, as it
    // does after the account manager's login (the file holds the account now).
    if (ZR_LayerFirstLogin* first = dynamic_cast<ZR_LayerFirstLogin*>(getLogicParent())) {
        first->getLocalAccountInfo();
        first->onLoginSuccess();
    }
    // If the chooser cannot be made, this window simply stays in place.
    ZR_SceneServerList* chooser = ZR_SceneServerList::create();
    if (chooser)
        replaceLayer(chooser, false);
}

void ZR_SceneLogin::onRegistClicked(CCObject*, unsigned int)
{
    ZR_SceneRegist* regist = ZR_SceneRegist::create();
    // Without a parent there is no place to hand over. The new window is already autoreleased by
    // create, so returning here does not leak it.
    if (!getParent() || !regist)
        return;
    // In this window's place, keeping the window the pair returns to.
    replaceLayer(regist, false);
}

void ZR_SceneLogin::editBoxEditingDidBegin(CCEditBox*) {}

void ZR_SceneLogin::editBoxEditingDidEnd(CCEditBox* editBox)
{
    zr_login::dropSixPerEmSpaces(editBox);
}

void ZR_SceneLogin::editBoxTextChanged(CCEditBox*, const std::string&)
{
    m_bFileLoaded = false;
}

void ZR_SceneLogin::editBoxReturn(CCEditBox*) {}
