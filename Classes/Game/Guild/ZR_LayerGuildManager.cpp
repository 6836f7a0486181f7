/*
 * Builds a pop-up from a layout, sets its buttons to match the role's rights in the guild, and
 * turns taps into questions, requests or a change of screen. create() runs init(), where
 * readLayout calls back into the binding and resolver methods before onResetWnd touches the bound
 * buttons. The guild data manager and the role data are the shared state: handlers read rights and
 * the member count from them at the moment of the tap. Leaving and disbanding end in the same
 * request, sent after the player has confirmed.
 */
#include "ZR_LayerGuildManager.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "SocketClient.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_LayerGuildMember.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Node names and selector names inside this layout must match the strings in the binding and
// resolver methods below.
const char* const kLayout = "ccbfiles/gui_coalition_manage_01.ccbi";
const int kPermissionReply = 13251;
const float kWaitSeconds = 15.0f;
const char* const kNotLeader = "主公，你不是会长，无权进行操作";

}  // namespace

// Members start null because init() can fail before the layout has bound them. Registering here
// pairs with the destructor, which also runs when create() deletes a half-built pop-up.
ZR_LayerGuildManager::ZR_LayerGuildManager()
    : m_pNodeGuildRank(nullptr)
    , m_pNodeGuildVerify(nullptr)
    , m_pNodeGuildMemberVerify(nullptr)
    , m_pNodeGuildLeave(nullptr)
    , m_pNodeGuildBreakOut(nullptr)
{
    SocketClient::getInstance()->registerResponseObject(
        kPermissionReply, callfuncND_selector(ZR_LayerGuildManager::onServerMsgRecv), this);
}

ZR_LayerGuildManager::~ZR_LayerGuildManager()
{
    // The registration carries a plain pointer to this pop-up, so it has to go before the memory
    // does. isAlive() is asked first because at shutdown the client may be gone before the last
    // window.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kPermissionReply, this);
    // CC_SAFE_RELEASE skips null, so a pop-up whose layout was not read is torn down by the same
    // code.
    CC_SAFE_RELEASE(m_pNodeGuildRank);
    CC_SAFE_RELEASE(m_pNodeGuildVerify);
    CC_SAFE_RELEASE(m_pNodeGuildMemberVerify);
    CC_SAFE_RELEASE(m_pNodeGuildLeave);
    CC_SAFE_RELEASE(m_pNodeGuildBreakOut);
}

// The caller gets an autoreleased object and must add it to a parent or retain it to keep it. A
// failed init() is answered with a plain delete, since the object has not entered the pool yet.
ZR_LayerGuildManager* ZR_LayerGuildManager::create()
{
    ZR_LayerGuildManager* popup = new ZR_LayerGuildManager();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerGuildManager::init()
{
    if (!CCLayer::init())
        return false;
    // Passing this lets the reader hand over named nodes and look up handlers while it builds the
    // tree, so the button members are filled once it returns.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    // Ahead of the guard that takes the taps meant for the screen beneath.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    // Runs last because it works on the buttons that the layout has just bound.
    onResetWnd();
    return true;
}

// Refreshes the two buttons that depend on rights. A clan below 1 means the role has no guild, so
// the pop-up closes before any guild data is read.
void ZR_LayerGuildManager::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (ZR_RoleData::getInstance()->getClan() < 1)
    {
        popLayer(false);
        return;
    }
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    zr_guild::setShown(m_pNodeGuildMemberVerify, guild->getGuildCanAgreeJoin());
    zr_guild::setShown(m_pNodeGuildBreakOut, guild->getGuildCanBreakOut());
    // Being shown and being enabled are separate: with the right to accept members but office 0,
    // the verification button is visible and does not react.
    if (m_pNodeGuildMemberVerify)
        m_pNodeGuildMemberVerify->setEnabled(guild->getGuildOfficalPosition() > 0);
}

// Picks the wording from ownership and head count. A member who is not the owner gets the plain
// question; an owner who is the last member (count 1) is told that leaving dissolves the guild; an
// owner with, say, 5 members gets the leader's question.
const char* ZR_LayerGuildManager::leaveText()
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    if (guild->getGuildOwerRoleID() != (unsigned int)ZR_RoleData::getInstance()->getUID())
        return "主公是否要退出联盟";
    return guild->getGuildMemberNumber() == 1 ? "主公你是否要退出联盟，退出联盟后联盟将自动解散除" : "盟主是否要退出联盟";
}

void ZR_LayerGuildManager::onCloseClick(CCObject*)
{
    popLayer(false);
}

void ZR_LayerGuildManager::onTeamRankClicked(CCObject*, CCControlEvent)
{
    // The wait message goes up first, then the hub sends its own rank request through the same
    // handler its button uses. The hub is looked up before popLayer, while this pop-up is still in
    // its place on screen.
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    if (ZR_LayerGuildMain* hub = zr_guild::enclosing<ZR_LayerGuildMain>(this))
        hub->onRankClicked(nullptr);
    popLayer(false);
}

void ZR_LayerGuildManager::onTeamCodeClicked(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("功能即将开放");
}

// Opens the member screen on its request page. Guild membership and rights are checked again here,
// because both can change while the pop-up stays open.
void ZR_LayerGuildManager::onTeamNumberClicked(CCObject*, CCControlEvent)
{
    ZR_Message* message = ZR_Message::sharedZR_Message();
    if (ZR_RoleData::getInstance()->getClan() < 1)
    {
        // Yes leads to onLeaveGuildScreens, as there is no membership left to give up with a leave
        // request; No keeps the pop-up.
        message->showMessage("", "你已经不在联盟，是否要退出联盟界面", "是", "否", this,
                             menu_selector(ZR_LayerGuildManager::onLeaveGuildScreens),
                             menu_selector(ZR_LayerGuildManager::onNo));
        return;
    }
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    if (!guild->getGuildCanAgreeJoin() || guild->getGuildOfficalPosition() == 0)
    {
        message->showMessage(kNotLeader);
        return;
    }
    ZR_LayerGuildMember* screen = ZR_LayerGuildMember::create(vqGuildPage_Request);
    // Without a new screen nothing is replaced and the pop-up stays usable.
    if (!screen)
        return;
    // Kept alive through the replacement that removes it.
    retain();
    // Balances the retain straight away: the pool gives the reference back later, after this
    // handler has returned, so the object outlives its own removal.
    autorelease();
    replaceLayer(screen, false);
}

// Three outcomes: without the disband right a refusal, with a count of 1 or less a confirmation,
// and with 2 or more a notice that the other members must be removed first.
void ZR_LayerGuildManager::onCannelFamily(CCObject*, CCControlEvent)
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    ZR_Message* message = ZR_Message::sharedZR_Message();
    if (!guild->getGuildCanBreakOut())
        message->showMessage(kNotLeader);
    else if (guild->getGuildMemberNumber() <= 1)
        message->showMessage("温馨提示", "主公是否要解散联盟", "是", "否", this,
                             menu_selector(ZR_LayerGuildManager::onConfirmLeave),
                             menu_selector(ZR_LayerGuildManager::onNo));
    else
        message->showMessage("温馨提示", "盟主你需要将联盟里面的成员踢出才能解散联盟", "确定");
}

void ZR_LayerGuildManager::outGuild(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("温馨提示", leaveText(), "是", "否", this,
                                                menu_selector(ZR_LayerGuildManager::onConfirmLeave),
                                                menu_selector(ZR_LayerGuildManager::onNo));
}

// Shared by the leave and the disband question, so both send the same request.
void ZR_LayerGuildManager::onConfirmLeave(CCObject*)
{
    ZR_GuildDataManager::getInstance()->cs_family_leave();
}

void ZR_LayerGuildManager::onLeaveGuildScreens(CCObject*)
{
    ZR_GuildDataManager::getInstance()->out_guild(nullptr);
}

// The chain stops at the first bind that accepts the name; a name none of them takes goes on to
// the base window. Targets other than this pop-up are refused at once.
bool ZR_LayerGuildManager::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pNodeGuildRank", pNode, m_pNodeGuildRank) ||
           zr_window::bind(name, "m_pNodeGuildVerify", pNode, m_pNodeGuildVerify) ||
           zr_window::bind(name, "m_pNodeGuildMemberVerify", pNode, m_pNodeGuildMemberVerify) ||
           zr_window::bind(name, "m_pNodeGuildLeave", pNode, m_pNodeGuildLeave) ||
           zr_window::bind(name, "m_pNodeGuildBreakOut", pNode, m_pNodeGuildBreakOut) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGuildManager::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler when target and name match, otherwise control falls through to
    // null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerGuildManager::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildManager::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTeamRankClicked", ZR_LayerGuildManager::onTeamRankClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTeamCodeClicked", ZR_LayerGuildManager::onTeamCodeClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTeamNumberClicked", ZR_LayerGuildManager::onTeamNumberClicked);
    // The string is compared with the name stored in the layout, so its spelling can change only
    // together with the layout.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCannelFamily", ZR_LayerGuildManager::onCannelFamily);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "outGuild", ZR_LayerGuildManager::outGuild);
    return nullptr;
}
