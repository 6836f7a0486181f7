/*
 * Lets an officer act on one guild member: kick, promote, demote or hand over leadership, and lets
 * a member call for the leader's impeachment. init() stores the member's name and role id; the
 * name finds the record that decides which buttons appear, the id goes into the requests.
 * onResetWnd compares the viewer's office with the member's and combines that with the viewer's
 * rights. Taps put up a wait message and send a request, and onServerMsgRecv closes or redraws the
 * pop-up when the reply arrives.
 */
#include "ZR_LayerGuildMemberManager.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalition_manage_02.ccbi";
// Each id here has its own branch in onServerMsgRecv, and the same array drives registering and
// unregistering.
const int kReplies[] = {13220, 13242, 13218, 13265};
const float kWaitSeconds = 15.0f;
// Office-change operations of 13241.
const unsigned char kHandOver = 1;
// The value goes to the server as it is, so it must agree with the protocol.
const unsigned char kPromote = 2;
const unsigned char kDemote = 3;

// Accepts null, since a button missing from the layout leaves its member unset.
void setEnabled(CCControlButton* button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}

}  // namespace

ZR_LayerGuildMemberManager::ZR_LayerGuildMemberManager()
    : m_pButtonKick(nullptr)
    , m_pButtonTurnDown(nullptr)
    , m_pButtonTurnUp(nullptr)
    , m_pButtonTurnOver(nullptr)
    , m_pButtonTurnKick(nullptr)
    , m_pMemberName(nullptr)
    , memberRoleID(0)
{
    // Registered before init(), so the destructor can undo it for a pop-up that failed to build as
    // well.
    for (int id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerGuildMemberManager::onServerMsgRecv), this);
}

ZR_LayerGuildMemberManager::~ZR_LayerGuildMemberManager()
{
    CC_SAFE_RELEASE(m_pButtonKick);
    CC_SAFE_RELEASE(m_pButtonTurnDown);
    CC_SAFE_RELEASE(m_pButtonTurnUp);
    CC_SAFE_RELEASE(m_pButtonTurnOver);
    CC_SAFE_RELEASE(m_pButtonTurnKick);
    CC_SAFE_RELEASE(m_pMemberName);
    // Unregistering keeps later replies from reaching a destroyed pop-up; a client that is already
    // gone is left alone.
    if (SocketClient::isAlive())
        for (int id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

// The caller receives an autoreleased pop-up, or null when the layout cannot be read.
ZR_LayerGuildMemberManager* ZR_LayerGuildMemberManager::create(const char* name, unsigned int roleID)
{
    ZR_LayerGuildMemberManager* popup = new ZR_LayerGuildMemberManager();
    if (popup->init(name, roleID))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerGuildMemberManager::init(const char* name, unsigned int roleID)
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    // Ahead of the guard that takes the taps meant for the screen beneath.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    // Name and id are stored before onResetWnd, which needs the name to find the member. A null
    // name becomes an empty string, because std::string must not be built from null.
    memberName = name ? name : "";
    memberRoleID = roleID;
    // Clears messages left open by the screen beneath, which would otherwise stay up over the new
    // pop-up.
    ZR_Message::removeALLMessage();
    onResetWnd();
    return true;
}

// Starts from hidden buttons, then lets the viewer's office and rights reveal and enable them, and
// finally applies limits from the member's own office. Starting afresh means no state from an
// earlier draw survives a change of office.
void ZR_LayerGuildMemberManager::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    CCControlButton* const all[] = {m_pButtonKick, m_pButtonTurnDown, m_pButtonTurnUp, m_pButtonTurnOver,
                                    m_pButtonTurnKick};
    for (CCControlButton* button : all)
        zr_guild::setShown(button, false);
    // The impeach button, m_pButtonTurnKick, is left out because both places that show it also set
    // whether it is enabled.
    setEnabled(m_pButtonKick, false);
    setEnabled(m_pButtonTurnDown, false);
    setEnabled(m_pButtonTurnUp, false);
    setEnabled(m_pButtonTurnOver, false);
    if (m_pMemberName)
        m_pMemberName->setString(memberName.c_str());
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    ZR_GuildMemberTemplete* target = guild->getMemberInfoByRoleName(memberName.c_str());
    // A name no longer found among the members leaves the pop-up with its buttons hidden.
    if (!target)
        return;
    const unsigned char own = guild->getGuildOfficalPosition();
    const unsigned char his = target->getMemberOfficalPosition();
    // For a viewer above office 2 facing an equal or lower one, such as 3 against 1. Buttons here
    // appear one right at a time, so a missing right hides its button.
    if (own > 2 && own >= his)
    {
        setEnabled(m_pButtonTurnUp, true);
        setEnabled(m_pButtonTurnDown, true);
        if (guild->getGuildCanKickout())
        {
            zr_guild::setShown(m_pButtonKick, true);
            setEnabled(m_pButtonKick, true);
        }
        if (guild->getGuildCanChangePower())
        {
            zr_guild::setShown(m_pButtonTurnDown, true);
            zr_guild::setShown(m_pButtonTurnUp, true);
            setEnabled(m_pButtonTurnDown, true);
            setEnabled(m_pButtonTurnUp, true);
        }
        if (guild->getGuildCanTurnOwner())
        {
            zr_guild::setShown(m_pButtonTurnOver, true);
            setEnabled(m_pButtonTurnOver, true);
        }
    }
    // Office 2 sees the full set and missing rights show as disabled buttons instead. Promotion
    // and demotion also need a member below office 3: with the right to change offices, a member
    // at 1 can be moved both ways.
    if (own == 2)
    {
        zr_guild::setShown(m_pButtonTurnKick, true);
        setEnabled(m_pButtonTurnKick, false);
        zr_guild::setShown(m_pButtonKick, true);
        zr_guild::setShown(m_pButtonTurnDown, true);
        zr_guild::setShown(m_pButtonTurnOver, true);
        zr_guild::setShown(m_pButtonTurnUp, true);
        if (guild->getGuildCanKickout())
            setEnabled(m_pButtonKick, true);
        if (guild->getGuildCanChangePower() && his < 3)
        {
            setEnabled(m_pButtonTurnDown, true);
            setEnabled(m_pButtonTurnUp, true);
        }
        if (guild->getGuildCanTurnOwner())
            setEnabled(m_pButtonTurnOver, true);
    }
    // Runs last so that the member's office overrides what the rights allowed: 0 cannot be demoted
    // and 2 cannot be promoted. A viewer at 2 with the right to change offices, facing another 2,
    // is therefore left with demotion.
    if (his == 0)
        setEnabled(m_pButtonTurnDown, false);
    else if (his == 2)
        setEnabled(m_pButtonTurnUp, false);
    else if (his == 3)
    {
        // For a member at office 3 the impeach button becomes active whatever the viewer's office.
        // The other four are shown too but keep the enabled state set above, so a viewer at office
        // 1 sees them disabled.
        zr_guild::setShown(m_pButtonTurnKick, true);
        setEnabled(m_pButtonTurnKick, true);
        zr_guild::setShown(m_pButtonKick, true);
        zr_guild::setShown(m_pButtonTurnDown, true);
        zr_guild::setShown(m_pButtonTurnOver, true);
        zr_guild::setShown(m_pButtonTurnUp, true);
    }
}

void ZR_LayerGuildMemberManager::onCloseClicked(CCObject*)
{
    popLayer(false);
}

// The kick flag in the role data is set as soon as the request is sent, before the server has
// answered.
void ZR_LayerGuildMemberManager::onKickClicked(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
    ZR_GuildDataManager::getInstance()->cs_family_kick(memberRoleID);
    ZR_RoleData::getInstance()->setRoleIsKickGuild(true);
}

// Promotion and demotion go out as the same request and differ in the operation value. The wait
// message is taken down when 13242 arrives.
void ZR_LayerGuildMemberManager::onTurnUpClicked(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
    ZR_GuildDataManager::getInstance()->cs_family_change_member_power(memberRoleID, kPromote);
}

void ZR_LayerGuildMemberManager::onTurnDownClicked(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
    ZR_GuildDataManager::getInstance()->cs_family_change_member_power(memberRoleID, kDemote);
}

// Handing over leadership is the one change of office that asks first; the request leaves from the
// confirm handler.
void ZR_LayerGuildMemberManager::onTurnOverClicked(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("转移盟主", "主公您确定要转移盟主", "确定", "取消", this,
                                                menu_selector(ZR_LayerGuildMemberManager::onConfirmTurnOverClicked),
                                                menu_selector(ZR_LayerGuildMemberManager::onCancelTurnOverClicked));
}

void ZR_LayerGuildMemberManager::onConfirmTurnOverClicked(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
    ZR_GuildDataManager::getInstance()->cs_family_change_member_power(memberRoleID, kHandOver);
}

// Impeachment, despite a name close to onKickClicked. The request carries no role id, unlike the
// kick.
void ZR_LayerGuildMemberManager::onKickClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    ZR_GuildDataManager::getInstance()->cs_family_owner_impeach();
}

// 13218 asks for a redraw without reading its body. The other replies start with a result byte
// whose meaning differs: 13220 compares it with 0, while 13242 and 13265 compare it with 1.
void ZR_LayerGuildMemberManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* body = zr_replyBody(data, &id);
    if (!body)
        return;
    if (id == 13218)
    {
        dirty();
        return;
    }
    // 0xFF equals neither 0 nor 1, so a reply too short to hold a result is not taken as success.
    unsigned char result = 0xFF;
    body->ReadUINT8(&result);
    if (id == 13220)
        popLayer(result == 0);
    else if (id == 13242)
    {
        // Messages go down on failure as well, so the player can try again; the pop-up itself
        // closes on result 1 alone.
        ZR_Message::removeALLMessage();
        if (result == 1)
            popLayer(true);
    }
    else if (id == 13265 && result == 1)
    {
        ZR_Message::removeALLMessage();
        popLayer(true);
    }
}

bool ZR_LayerGuildMemberManager::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // Binding stops at the first name that fits, and what is left goes to the base window. The
    // destructor releases the six members bound here.
    return zr_window::bind(name, "m_pButtonKick", pNode, m_pButtonKick) ||
           zr_window::bind(name, "m_pButtonTurnDown", pNode, m_pButtonTurnDown) ||
           zr_window::bind(name, "m_pButtonTurnUp", pNode, m_pButtonTurnUp) ||
           zr_window::bind(name, "m_pButtonTurnOver", pNode, m_pButtonTurnOver) ||
           zr_window::bind(name, "m_pButtonTurnKick", pNode, m_pButtonTurnKick) ||
           zr_window::bind(name, "m_pMemberName", pNode, m_pMemberName) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGuildMemberManager::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The menu item's string must match the layout; any other name resolves to null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerGuildMemberManager::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildMemberManager::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                               const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onKickClicked", ZR_LayerGuildMemberManager::onKickClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTurnUpClicked", ZR_LayerGuildMemberManager::onTurnUpClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTurnDownClicked", ZR_LayerGuildMemberManager::onTurnDownClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTurnOverClicked", ZR_LayerGuildMemberManager::onTurnOverClicked);
    // This string differs from the kick handler's by its ending alone. Swapping the two would send
    // an impeachment for a kick, or the reverse.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onKickClick", ZR_LayerGuildMemberManager::onKickClick);
    return nullptr;
}
