/*
 * Runs one window that holds three forms, login, registration and password change, and shows the
 * one picked by m_nMode. A button handler checks its form's edit boxes, stops at the first failed
 * check, and otherwise sends a request through ZR_AccountServer; the matching onHttp callback
 * takes down the waiting message and reads the reply. A successful login fills ZR_ServerList
 * before the parent ZR_LayerFirstLogin is told, while the other two forms finish through
 * loginWith, which hands the new credentials to that parent. m_strAccount, m_strPassword and
 * m_bGuest keep what the account file held, and m_bLocalAccount tells whether that file needs
 * writing after a login.
 */
#include "ZR_LayerAccoutManager.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "network/HttpResponse.h"
#include "platform/CCCommon.h"

#include "ZR_DirtyWordsCheck.h"
#include "Game/Login/ZR_AccountFile.h"
#include "Game/Login/ZR_AccountServer.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_LoginScreenSupport.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Window/ZR_Message.h"
#include "SinaWeibo/WeiboManager.h"

USING_NS_CC;
USING_NS_CC_EXT;
using zr_login::boxText;
using zr_login::setBoxText;
using zr_login::text;
using zr_login::dialogs;
using zr_login::kInputModeAscii;
using zr_login::setUpBox;

namespace {

const char* const kLayout = "ccbfiles/gui_login_login.ccbi";
// Input mode of the ASCII-capable keyboard, beyond the engine's standard modes.
// Stands for an attribute the account file does not hold (XML can't carry it).
const char* const kAbsent = "\x01";

}  // namespace

// The pointers must start null because the destructor also runs on a window whose init failed
// before the layout bound them, and CC_SAFE_RELEASE skips null.
ZR_LayerAccoutManager::ZR_LayerAccoutManager()
    : node_exist_login(nullptr)
    , node_account_regist(nullptr)
    , node_change_password(nullptr)
    , ExistAccount(nullptr)
    , ExistPassword(nullptr)
    , NewAccount(nullptr)
    , NewPassword1(nullptr)
    , NewPassword2(nullptr)
    , MobilephoneNumber(nullptr)
    , ChangeOfAccount(nullptr)
    , ChangeOfPassword1(nullptr)
    , ChangeOfPassword2(nullptr)
    , ChangeOfPasswordAffirm(nullptr)
    , m_nMode(0)
    , m_bLocalAccount(false)
    , m_bGuest(false)
{
}

// Gives up the panels and edit boxes that onAssignCCBMemberVariable bound. A box added to the
// class has to be added to this list as well as to the table there.
ZR_LayerAccoutManager::~ZR_LayerAccoutManager()
{
    CC_SAFE_RELEASE(node_exist_login);
    CC_SAFE_RELEASE(node_account_regist);
    CC_SAFE_RELEASE(node_change_password);
    CCEditBox* boxes[] = {ExistAccount,      ExistPassword,     NewAccount,        NewPassword1,
                          NewPassword2,      MobilephoneNumber, ChangeOfAccount,   ChangeOfPassword1,
                          ChangeOfPassword2, ChangeOfPasswordAffirm};
    for (CCEditBox* box : boxes)
        zr_login::releaseBox(box);
}

// Returns an autoreleased window, or null when init fails. The failed window is deleted directly,
// which is right only because autorelease has not been called on it yet.
ZR_LayerAccoutManager* ZR_LayerAccoutManager::create(int mode)
{
    ZR_LayerAccoutManager* window = new ZR_LayerAccoutManager();
    if (window->init(mode)) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

// The layout must be read before the setUpBox calls, since the box pointers stay null until
// onAssignCCBMemberVariable fills them. Returns false when the base layer or the layout fails, and
// create then destroys the window.
bool ZR_LayerAccoutManager::init(int mode)
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);

    setUpBox(ExistAccount, this, kInputModeAscii, false, 20);
    setUpBox(ExistPassword, this, kEditBoxInputModeSingleLine, true, 0);
    setUpBox(NewAccount, this, kInputModeAscii, false, 0);
    setUpBox(NewPassword1, this, kEditBoxInputModeSingleLine, true, 0);
    setUpBox(NewPassword2, this, kEditBoxInputModeSingleLine, true, 0);
    setUpBox(MobilephoneNumber, this, -1, false, 0);
    setUpBox(ChangeOfAccount, this, kInputModeAscii, false, 20);
    setUpBox(ChangeOfPassword1, this, kEditBoxInputModeSingleLine, true, 0);
    setUpBox(ChangeOfPassword2, this, kEditBoxInputModeSingleLine, true, 0);
    setUpBox(ChangeOfPasswordAffirm, this, kEditBoxInputModeSingleLine, true, 0);

    // Reset chooses the panel from m_nMode, so the mode is stored first. In mode 0 Reset also puts
    // the saved account into the boxes, which is why they are set up by now.
    m_nMode = mode;
    Reset();
    return true;
}

// Binds a layout node to the member of the same name. The names are matched exactly, so renaming a
// node in the layout leaves its member null unless the string here changes too.
bool ZR_LayerAccoutManager::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                      CCNode* pNode)
{
    if (pTarget != this || !pMemberVariableName)
        return false;
    const std::string name = pMemberVariableName;
    if (name == "node_exist_login")
        return zr_login::bindMember(node_exist_login, pNode);
    if (name == "node_account_regist")
        return zr_login::bindMember(node_account_regist, pNode);
    if (name == "node_change_password")
        return zr_login::bindMember(node_change_password, pNode);
    // Pairs each name with the address of its pointer, so that one loop can bind whichever box
    // matches.
    struct Box {
        const char* name;
        CCEditBox** slot;
    } boxes[] = {
        {"ExistAccount", &ExistAccount},
        {"ExistPassword", &ExistPassword},
        {"NewAccount", &NewAccount},
        {"NewPassword1", &NewPassword1},
        {"NewPassword2", &NewPassword2},
        {"MobilephoneNumber", &MobilephoneNumber},
        {"ChangeOfAccount", &ChangeOfAccount},
        {"ChangeOfPassword1", &ChangeOfPassword1},
        {"ChangeOfPassword2", &ChangeOfPassword2},
        {"ChangeOfPasswordAffirm", &ChangeOfPasswordAffirm},
    };
    for (const Box& b : boxes)
        if (name == b.name)
            return zr_login::bindMember(*b.slot, pNode);
    // A name this window does not know is left to the base class.
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

// Each macro returns its handler when the target is this window and the name matches, so reaching
// the end means the name is unknown here.
SEL_MenuHandler ZR_LayerAccoutManager::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onExistAccountLogin", ZR_LayerAccoutManager::onExistAccountLogin);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNewAccountRegist", ZR_LayerAccoutManager::onNewAccountRegist);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChangePassword", ZR_LayerAccoutManager::onChangePassword);
    return nullptr;
}

// Same scheme for CCControl buttons, whose handlers take an event argument besides the sender; a
// button of the other kind has to be resolved in the menu-item method above.
SEL_CCControlHandler ZR_LayerAccoutManager::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                         const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReturnBack", ZR_LayerAccoutManager::onReturnBack);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_LayerAccoutManager::onBackClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerAccoutManager::onCommitClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangeAffirmClicked", ZR_LayerAccoutManager::onChangeAffirmClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onFilledAccountClick", ZR_LayerAccoutManager::onFilledAccountClick);
    return nullptr;
}

// Returns null for an unknown name and also for a box the layout did not bind. The caller gets no
// reference of its own to the box.
CCEditBox* ZR_LayerAccoutManager::getEditBox(const std::string& memberName) const
{
    if (memberName == "ExistAccount") return ExistAccount;
    if (memberName == "ExistPassword") return ExistPassword;
    if (memberName == "NewAccount") return NewAccount;
    if (memberName == "NewPassword1") return NewPassword1;
    if (memberName == "NewPassword2") return NewPassword2;
    if (memberName == "MobilephoneNumber") return MobilephoneNumber;
    if (memberName == "ChangeOfAccount") return ChangeOfAccount;
    if (memberName == "ChangeOfPassword1") return ChangeOfPassword1;
    if (memberName == "ChangeOfPassword2") return ChangeOfPassword2;
    if (memberName == "ChangeOfPasswordAffirm") return ChangeOfPasswordAffirm;
    return nullptr;
}

// Uses the same numbering as Reset: 0 login, 1 registration, 2 password change. Another mode gives
// null.
CCNode* ZR_LayerAccoutManager::getPanel(int mode) const
{
    switch (mode) {
    case 0: return node_exist_login;
    case 1: return node_account_regist;
    case 2: return node_change_password;
    default: return nullptr;
    }
}

// Hides all three panels before showing one, so the previous form never stays visible. Mode 0 also
// reloads the account file, replacing text typed in the login boxes; a mode outside 0 to 2 leaves
// every panel hidden.
void ZR_LayerAccoutManager::Reset()
{
    zr_login::setVisible(node_exist_login, false);
    zr_login::setVisible(node_account_regist, false);
    zr_login::setVisible(node_change_password, false);
    switch (m_nMode) {
    case 0:
        zr_login::setVisible(node_exist_login, true);
        getLocalAccountInfo();
        break;
    case 1: zr_login::setVisible(node_account_regist, true); break;
    case 2: zr_login::setVisible(node_change_password, true); break;
    default: break;
    }
}

// Loads the saved account into the login form. Both strings start as kAbsent, so a value still
// equal to it after the read was missing from the file and its box is left alone, while an empty
// value is applied. When read returns non-zero, neither the boxes nor m_bLocalAccount change.
void ZR_LayerAccoutManager::getLocalAccountInfo()
{
    std::string account = kAbsent;
    std::string password = kAbsent;
    if (ZR_AccountFile::read(account, password, m_bGuest) != 0)
        return;
    if (account != kAbsent) {
        m_strAccount = account;
        setBoxText(ExistAccount, account);
    }
    if (password != kAbsent) {
        m_strPassword = password;
        setBoxText(ExistPassword, password);
    }
    // The login boxes now come from the file, so a successful login does not write it again unless
    // editBoxTextChanged clears the flag first.
    m_bLocalAccount = true;
}

// Saves the login form to the account file. For a guest the password comes from m_strPassword, the
// issued one, and not from the box, so an edit in that box cannot replace it.
void ZR_LayerAccoutManager::createAccInfo()
{
    ZR_AccountFile::write(boxText(ExistAccount), m_bGuest ? m_strPassword : boxText(ExistPassword), m_bGuest);
}

// A null titleKey gives an empty title. Returning void lets the form checks report an error and
// leave the handler in one statement.
void ZR_LayerAccoutManager::box(const char* titleKey, const char* textKey)
{
    dialogs()->showMessage(titleKey ? text(titleKey) : "", text(textKey), text("10000014"));
}

// ---- Tabs and back buttons

void ZR_LayerAccoutManager::onExistAccountLogin(CCObject*)
{
    // Tapping the open tab must do nothing: Reset would reload the account file over what the
    // player has typed.
    if (m_nMode == 0)
        return;
    m_nMode = 0;
    Reset();
}

void ZR_LayerAccoutManager::onNewAccountRegist(CCObject*)
{
    if (m_nMode == 1)
        return;
    // Switching tabs only hides the other panels, so text typed in this form is still there when
    // the player comes back to it.
    m_nMode = 1;
    Reset();
}

void ZR_LayerAccoutManager::onChangePassword(CCObject*)
{
    if (m_nMode == 2)
        return;
    m_nMode = 2;
    Reset();
}

void ZR_LayerAccoutManager::onReturnBack(CCObject*, unsigned int)
{
    popLayer(false);
}

void ZR_LayerAccoutManager::onBackClicked(CCObject*, unsigned int)
{
    // Has the parent request the server list again before this window closes, which onReturnBack
    // does not do. With a parent of another type the cast gives null and the window just closes.
    if (ZR_LayerFirstLogin* first = dynamic_cast<ZR_LayerFirstLogin*>(getLogicParent()))
        first->cs_http_getServerList();
    popLayer(false);
}

// ---- Login form

void ZR_LayerAccoutManager::onFilledAccountClick(CCObject*, unsigned int)
{
    // The password is checked only for being non-empty here; the letters-and-digits rule applies
    // to new passwords in the other two forms.
    std::string account = boxText(ExistAccount);
    if (account.empty())
        return box(nullptr, "10000013");
    if (zr_login::hasSpace(account))
        return box(nullptr, "10000015");
    if (boxText(ExistPassword).empty())
        return box(nullptr, "10000016");
    // Stays up while the request runs; onHttpMsgRecv removes it.
    dialogs()->showMessage(text("10000017"), 10.0f);
    http_cs_account_verify();
}

// Chooses the digest to send. A guest's issued password already stands for its digest and goes out
// unchanged; other passwords are hashed first. If the file held guest "g1" and the box now says
// "bob", m_bGuest turns false and the text of the password box is hashed instead.
void ZR_LayerAccoutManager::http_cs_account_verify()
{
    std::string account = boxText(ExistAccount);
    if (m_bGuest && account != m_strAccount)
        m_bGuest = false;
    std::string digest = m_bGuest ? m_strPassword : ZR_AccountServer::passwordDigest(boxText(ExistPassword));
    ZR_AccountServer::sendBaseInfo(account, digest, false, this,
                                   httpresponse_selector(ZR_LayerAccoutManager::onHttpMsgRecv));
}

// Handles the login reply in three steps: no usable reply, a refusal with its result code, then
// success. Members such as accid and validTime are read only after the success test, because they
// hold nothing meaningful before it.
void ZR_LayerAccoutManager::onHttpMsgRecv(CCHttpClient*, CCHttpResponse* response)
{
    ZR_Message::removeALLMessage();
    ZR_AccountReply reply = ZR_AccountServer::readReply(response, kAccountBaseInfo);
    if (!reply.ok)
        return dialogs()->showMessage(text("10000025"));
    if (!reply.success) {
        zr_login::showLoginRefusal(reply.result);
        return;
    }

    std::string account = boxText(ExistAccount);
    // ZR_ServerList has to be complete before onLoginSuccess is called on the parent below.
    ZR_ServerList* list = ZR_ServerList::getInstance();
    list->initList(reply.body);
    list->setAccName(account);
    // A guest logs in with the password the account server issued.
    list->setPassword(m_bGuest ? m_strPassword : boxText(ExistPassword));
    list->setAccid(reply.accid);
    list->setTimeStamp(reply.validTime);
    list->setIsGuest(m_bGuest);
    // Writes the file only when a box was edited since the last load or when no load succeeded.
    if (!m_bLocalAccount)
        createAccInfo();
    WeiboManager::getInstance()->lastUserCheck(account.c_str());
    // Keeps this window alive while the parent reacts and popLayer runs, as either may drop the
    // last other reference. After the matching release no member may be touched.
    retain();
    if (ZR_LayerFirstLogin* first = dynamic_cast<ZR_LayerFirstLogin*>(getLogicParent())) {
        first->getLocalAccountInfo();
        first->onLoginSuccess();
    }
    popLayer(false);
    release();
}

// ---- Registration form

void ZR_LayerAccoutManager::onCommitClicked(CCObject*, unsigned int)
{
    // Checks the name first, then the password, then its repetition. The phone number is passed on
    // unchecked and may be empty.
    std::string account = boxText(NewAccount);
    std::string password = boxText(NewPassword1);
    std::string again = boxText(NewPassword2);
    if (account.empty())
        return box(nullptr, "10000013");
    if (zr_login::hasSpace(account))
        return box(nullptr, "10000018");
    if (ZR_DirtyWordsCheck::getInstance()->checkDatabuf(account.c_str()))
        return box("10000019", "10000020");
    if (password.empty())
        return box(nullptr, "10000016");
    // Tested before the letters-and-digits rule so that a space gets its own message: "ab 1" is
    // answered with 10000021, "ab_1" with 10000022.
    if (zr_login::hasSpace(password))
        return box(nullptr, "10000021");
    if (!zr_login::onlyLettersAndDigits(password))
        return box("10000019", "10000022");
    if (again.empty())
        return box(nullptr, "10000023");
    if (password != again)
        return box(nullptr, "10000024");
    dialogs()->showMessage("", 30.0f);
    ZR_AccountServer::sendCreate(account, password, boxText(MobilephoneNumber), this,
                                 httpresponse_selector(ZR_LayerAccoutManager::onHttpRegRecv));
}

// Common end of registration and password change: saves the credentials as a normal account and
// has the parent log in with them. They are copied into the login boxes because createAccInfo
// reads them from there.
void ZR_LayerAccoutManager::loginWith(const std::string& account, const std::string& password)
{
    ZR_ServerList::getInstance()->setIsGuest(false);
    setBoxText(ExistAccount, account);
    setBoxText(ExistPassword, password);
    // Must be cleared before createAccInfo, which would otherwise save the old guest password from
    // m_strPassword in place of the new one.
    m_bGuest = false;
    createAccInfo();
    // Held for the same reason as in onHttpMsgRecv: the parent call and popLayer may drop the last
    // other reference.
    retain();
    if (ZR_LayerFirstLogin* first = dynamic_cast<ZR_LayerFirstLogin*>(getLogicParent()))
        first->onAppAccountLogin(account, password, false);
    popLayer(false);
    release();
}

// Success is tested before the switch, so the switch sees only refusals. Results 1 to 4 have their
// own texts, so 3 shows 10000028, while an unlisted 9 shows 10000030.
void ZR_LayerAccoutManager::onHttpRegRecv(CCHttpClient*, CCHttpResponse* response)
{
    ZR_Message::removeALLMessage();
    ZR_AccountReply reply = ZR_AccountServer::readReply(response, kAccountCreate);
    if (!reply.ok)
        return box("10000019", "10000025");
    if (reply.success)
        return loginWith(boxText(NewAccount), boxText(NewPassword1));
    switch (reply.result) {
    case 1: dialogs()->showMessage(text("10000026")); break;
    case 2: dialogs()->showMessage(text("10000027")); break;
    case 3: dialogs()->showMessage(text("10000028")); break;
    case 4: dialogs()->showMessage(text("10000029")); break;
    default: dialogs()->showMessage(text("10000030")); break;
    }
}

// ---- Password-change form

void ZR_LayerAccoutManager::onChangeAffirmClicked(CCObject*, unsigned int)
{
    // The old password is refused only when empty or containing a space, so one that breaks the
    // letters-and-digits rule can still be replaced. The new one must follow that rule.
    std::string account = boxText(ChangeOfAccount);
    std::string old = boxText(ChangeOfPassword1);
    std::string fresh = boxText(ChangeOfPassword2);
    std::string again = boxText(ChangeOfPasswordAffirm);
    if (account.empty())
        return box(nullptr, "10000013");
    if (zr_login::hasSpace(account))
        return box(nullptr, "10000018");
    if (old.empty())
        return box(nullptr, "10000032");
    if (zr_login::hasSpace(old))
        return box(nullptr, "10000021");
    if (fresh.empty())
        return box(nullptr, "10000033");
    if (!zr_login::onlyLettersAndDigits(fresh))
        return box("10000019", "10000022");
    if (again.empty())
        return box(nullptr, "10000023");
    if (fresh != again)
        return box(nullptr, "10000024");
    // Reached only when the new password and its repetition agree: "abc1" in all three boxes
    // passes every earlier check and stops here with 10000031.
    if (fresh == old)
        return box(nullptr, "10000031");
    dialogs()->showMessage("", 30.0f);
    // The old password is passed as a digest and the new one as typed, as the two parameters
    // expect; swapping the forms would send wrong values.
    ZR_AccountServer::sendChangePassword(account, ZR_AccountServer::passwordDigest(old), fresh, this,
                                         httpresponse_selector(ZR_LayerAccoutManager::onHttpConfirmRecv));
}

// On success the repetition box supplies the password for loginWith, as it had to equal the new
// password before the request went out. An unlisted result shows the same text as an unusable
// reply.
void ZR_LayerAccoutManager::onHttpConfirmRecv(CCHttpClient*, CCHttpResponse* response)
{
    ZR_Message::removeALLMessage();
    ZR_AccountReply reply = ZR_AccountServer::readReply(response, kAccountChangePassword);
    if (!reply.ok)
        return dialogs()->showMessage(text("10000025"));
    if (reply.success)
        return loginWith(boxText(ChangeOfAccount), boxText(ChangeOfPasswordAffirm));
    switch (reply.result) {
    case 1: dialogs()->showMessage(text("10000034")); break;
    case 2: dialogs()->showMessage(text("10000035")); break;
    default: dialogs()->showMessage(text("10000025")); break;
    }
}

// ---- Edit boxes

void ZR_LayerAccoutManager::editBoxEditingDidBegin(CCEditBox* editBox)
{
    // Setting the unchanged position is not a no-op: CCEditBox also passes it on to its native
    // input control.
    if (editBox)
        editBox->setPosition(editBox->getPosition());
}

void ZR_LayerAccoutManager::editBoxEditingDidEnd(CCEditBox* editBox)
{
    // Done when editing ends, so the form checks, which read the boxes later, get the text as this
    // call leaves it.
    zr_login::dropSixPerEmSpaces(editBox);
}

void ZR_LayerAccoutManager::editBoxTextChanged(CCEditBox*, const std::string&)
{
    // An edit in a box of any form clears the flag, not just in the login form. The cost is at
    // most one extra write of the account file after the next login.
    m_bLocalAccount = false;
}

// CCEditBoxDelegate declares this callback pure virtual, so it needs a body although this window
// does nothing on return.
void ZR_LayerAccoutManager::editBoxReturn(CCEditBox*) {}
