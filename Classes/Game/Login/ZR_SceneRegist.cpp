/*
 * Serves two jobs with one form, registering an account or binding a guest, and the node tag
 * decides between them. The tag picks the layout in init, the request in onCommitClicked, the way
 * the reply is read and where the back button leads, so it must be set before init and stay
 * unchanged afterwards. A commit checks the fields locally, sends them, and on success saves the
 * account and leaves through the same path as the back button.
 */
#include "ZR_SceneRegist.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "network/HttpResponse.h"
#include "platform/CCCommon.h"

#include "ZR_DirtyWordsCheck.h"
#include "Game/Login/ZR_AccountFile.h"
#include "Game/Login/ZR_AccountServer.h"
#include "Game/Login/ZR_LoginScreenSupport.h"
#include "Game/Login/ZR_SceneLogin.h"
#include "Game/Login/ZR_SceneRegistLoader.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;
using zr_login::boxText;
using zr_login::dialogs;
using zr_login::releaseBox;
using zr_login::setUpBox;

namespace {

const char* const kBindLayout = "ccbfiles/gui_main_regist.ccbi";
const char* const kRegistLayout = "ccbfiles/gui_login_regist.ccbi";
const char* const kLoaderName = "ZR_SceneRegist";

void box(const char* title, const char* text)
{
    dialogs()->showMessage(title, text, "确定");
}

}  // namespace

ZR_SceneRegist::ZR_SceneRegist()
    : m_pAccount(nullptr)
    , m_pPassword(nullptr)
    , m_pPassword2(nullptr)
    , m_pPhone(nullptr)
{
}

ZR_SceneRegist::~ZR_SceneRegist()
{
    // Takes back the registration made in init from the library shared by the whole program.
    CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary()->unregisterCCNodeLoader(kLoaderName);
    releaseBox(m_pAccount);
    releaseBox(m_pPassword);
    releaseBox(m_pPassword2);
    releaseBox(m_pPhone);
}

ZR_SceneRegist* ZR_SceneRegist::create()
{
    ZR_SceneRegist* window = new ZR_SceneRegist();
    if (window->init()) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

ZR_SceneRegist* ZR_SceneRegist::create(int mode)
{
    ZR_SceneRegist* window = new ZR_SceneRegist();
    // init chooses the layout through isBindMode, which reads this tag; set later, the binding
    // window would show the register form.
    window->setTag(mode);
    if (window->init()) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_SceneRegist::init()
{
    if (!CCLayer::init())
        return false;
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary();
    // Registered before the layout is read, so that the class name is already known to the shared
    // library during reading.
    library->registerCCNodeLoader(kLoaderName, ZR_SceneRegistLoader::loader());
    const char* layout = isBindMode() ? kBindLayout : kRegistLayout;
    CCNode* root = zr_window::readLayout(layout, this);
    // A false result makes create delete the window and return null, which callers test for.
    if (!root)
        return false;
    addChild(root);
    return true;
}

bool ZR_SceneRegist::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // Only members addressed to this window are bound; a null name is refused before it is turned
    // into a string.
    if (pTarget != this || !pMemberVariableName)
        return false;
    const std::string name = pMemberVariableName;
    if (name == "Account") {
        if (!zr_login::bindMember(m_pAccount, pNode))
            return false;
        setUpBox(m_pAccount, this, zr_login::kInputModeAscii, false, 0);
        return true;
    }
    if (name == "Password") {
        if (!zr_login::bindMember(m_pPassword, pNode))
            return false;
        setUpBox(m_pPassword, this, kEditBoxInputModeSingleLine, true, 0);
        return true;
    }
    if (name == "Password2") {
        if (!zr_login::bindMember(m_pPassword2, pNode))
            return false;
        setUpBox(m_pPassword2, this, kEditBoxInputModeSingleLine, true, 0);
        return true;
    }
    if (name == "MobilephoneNumber") {
        if (!zr_login::bindMember(m_pPhone, pNode))
            return false;
        setUpBox(m_pPhone, this, -1, false, 0);
        return true;
    }
    // Names not handled above are left to the base window.
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_SceneRegist::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_SceneRegist::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_SceneRegist::onCommitClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_SceneRegist::onBackClicked);
    return nullptr;
}

void ZR_SceneRegist::onNodeLoaded(CCNode*, CCNodeLoader*) {}

void ZR_SceneRegist::onCommitClicked(CCObject*, unsigned int)
{
    std::string account = boxText(m_pAccount);
    std::string password = boxText(m_pPassword);
    std::string again = boxText(m_pPassword2);
    // The checks run in order and stop at the first failure, so the player sees one message at a
    // time and nothing is sent. An empty account, for example, is reported before its password is
    // looked at.
    if (account.empty())
        return box("", "帐号不能为空.");
    if (ZR_DirtyWordsCheck::getInstance()->checkDatabuf(account.c_str()) || zr_login::hasSpace(account))
        return box("错误", "含有非法字符，请修改您的名字");
    if (password.empty())
        return box("", "密码不能为空.");
    if (!zr_login::onlyLettersAndDigits(password))
        return box("错误", "密码只能用数字和字母");
    if (again.empty())
        return box("", "密码确认不能为空.");
    // Both entries are compared only after the first has passed its own rules, so a mismatch here
    // means the second was typed differently.
    if (password != again)
        return box("", "密码不匹配.");

    // Covers the form while the request runs; onHttpMsgRecv removes it.
    dialogs()->showMessage("", 30.0f);
    // The phone number is passed on without a check, so it may be empty.
    std::string phone = boxText(m_pPhone);
    SEL_HttpResponse handler = httpresponse_selector(ZR_SceneRegist::onHttpMsgRecv);
    if (isBindMode())
        ZR_AccountServer::sendBind(account, password, phone, this, handler);
    else
        ZR_AccountServer::sendCreate(account, password, phone, this, handler);
}

void ZR_SceneRegist::onHttpMsgRecv(CCHttpClient*, CCHttpResponse* response)
{
    ZR_Message::removeALLMessage();
    // The reply has to be read as the same kind of request that was sent, which the unchanged tag
    // ensures.
    ZR_AccountReply reply = ZR_AccountServer::readReply(response, isBindMode() ? kAccountBind : kAccountCreate);
    if (!reply.ok)
        return box("错误", "服务器连接失败,请检查网络.");
    if (!reply.success) {
        // These codes have their own meanings and differ from those of the login reply: 2 is a
        // format error here, but a wrong account or password there.
        switch (reply.result) {
        case 1: dialogs()->showMessage("帐号已存在"); break;
        case 2: dialogs()->showMessage("格式错误"); break;
        case 3: dialogs()->showMessage("帐号名称有非法字符"); break;
        case 4: dialogs()->showMessage("验证失败"); break;
        default: dialogs()->showMessage("未知错误"); break;
        }
        return;
    }
    ZR_ServerList* list = ZR_ServerList::getInstance();
    // Cleared first, because the next line reads the flag back and stores it in the file; the
    // account is saved as an ordinary one.
    list->setIsGuest(false);
    ZR_AccountFile::write(boxText(m_pAccount), boxText(m_pPassword), list->getIsGuest());
    // Comes after the write: in register mode it creates a new login window, which reads the file
    // in its init and so can start with this account filled in.
    onBackClicked(nullptr, 0);
}

void ZR_SceneRegist::onBackClicked(CCObject*, unsigned int)
{
    if (isBindMode()) {
        // The binding window was put on top of another window and returns to it. In register mode
        // the login window is created anew instead.
        popLayer(true);
        return;
    }
    ZR_SceneLogin* login = ZR_SceneLogin::create();
    // If the login window cannot be made, this one stays open.
    if (login)
        replaceLayer(login, false);
}

void ZR_SceneRegist::editBoxEditingDidBegin(CCEditBox*) {}

void ZR_SceneRegist::editBoxEditingDidEnd(CCEditBox* editBox)
{
    zr_login::dropSixPerEmSpaces(editBox);
}

void ZR_SceneRegist::editBoxTextChanged(CCEditBox*, const std::string&) {}

void ZR_SceneRegist::editBoxReturn(CCEditBox*) {}
