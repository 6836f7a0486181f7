/*
 * Builds one row of a mining guard list from a layout file, fills it from a role record and passes
 * the player's choice to the mining data manager. create runs init, and loading the layout calls
 * back into the assign and resolve methods, which fill the members and connect the taps. init
 * hides every button; refreshData then shows the ones the mode calls for. roleID, relation and
 * isGuardFull come from refreshData, so it has to run before a tap can name a role. After a tap
 * the row sends its request and then runs the callback given to SetCallBack.
 */
#include "ZR_NodeMineFriendInvite.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstring>

#include "ZR_Format.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Mining/ZR_MineText.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

void show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// Visibility and the enabled state change together, so a hidden button is disabled as well.
void showButton(CCMenuItemImage* button, bool on)
{
    if (!button)
        return;
    button->setVisible(on);
    button->setEnabled(on);
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_NodeMineFriendInvite::ZR_NodeMineFriendInvite()
    : m_pRoleIcon(nullptr), m_pLabelPower(nullptr), m_pLabelLv(nullptr), m_pLabelName(nullptr),
      m_pLabelAlliance(nullptr), m_pLabelFriend(nullptr), m_pLabelInvite(nullptr), m_pLabelAgree(nullptr),
      m_pLabelDecline(nullptr), m_pIsEmper(nullptr), m_pUnion(nullptr), m_pBtnInvite(nullptr), m_pBtnAgree(nullptr),
      m_pBtnDecline(nullptr), roleID(0), relation(0), isGuardFull(false), m_pTarget(nullptr), m_pCallback(nullptr),
      mode(0)
{
}

// Gives up the references held for the bound nodes; a member the layout did not fill is still null
// and is skipped. m_pTarget is left out because SetCallBack takes no reference to it.
ZR_NodeMineFriendInvite::~ZR_NodeMineFriendInvite()
{
    CC_SAFE_RELEASE(m_pRoleIcon);
    CC_SAFE_RELEASE(m_pLabelPower);
    CC_SAFE_RELEASE(m_pLabelLv);
    CC_SAFE_RELEASE(m_pLabelName);
    CC_SAFE_RELEASE(m_pLabelAlliance);
    CC_SAFE_RELEASE(m_pLabelFriend);
    CC_SAFE_RELEASE(m_pLabelInvite);
    CC_SAFE_RELEASE(m_pLabelAgree);
    CC_SAFE_RELEASE(m_pLabelDecline);
    CC_SAFE_RELEASE(m_pIsEmper);
    CC_SAFE_RELEASE(m_pUnion);
    CC_SAFE_RELEASE(m_pBtnInvite);
    CC_SAFE_RELEASE(m_pBtnAgree);
    CC_SAFE_RELEASE(m_pBtnDecline);
}

ZR_NodeMineFriendInvite* ZR_NodeMineFriendInvite::create(int mode)
{
    ZR_NodeMineFriendInvite* row = new ZR_NodeMineFriendInvite();
    if (row->init(mode))
    {
        // The row leaves here owned only by the autorelease pool, so the caller must add it to a
        // parent or retain it.
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeMineFriendInvite::init(int rowMode)
{
    mode = rowMode;
    if (!CCLayer::init())
        return false;
    // The members are bound during this call, so the buttons and labels can only be hidden after
    // it.
    CCNode* root = zr_window::readLayout("ccbfiles/obj_mining_unit.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    // All three buttons and their captions start hidden. refreshData only turns them on, so a row
    // without data offers nothing to tap.
    showButton(m_pBtnInvite, false);
    show(m_pLabelInvite, false);
    showButton(m_pBtnAgree, false);
    show(m_pLabelAgree, false);
    showButton(m_pBtnDecline, false);
    show(m_pLabelDecline, false);
    onResetWnd();
    return true;
}

// Does nothing: init sets the starting state and refreshData the rest.
void ZR_NodeMineFriendInvite::onResetWnd()
{
}

// The base class gets the first chance at a name, and nodes meant for another target are refused.
// The chain of binds stops at the first one that returns true.
bool ZR_NodeMineFriendInvite::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    return bind(name, "m_pRoleIcon", pNode, m_pRoleIcon) || bind(name, "m_pLabelPower", pNode, m_pLabelPower) ||
           bind(name, "m_pLabelLv", pNode, m_pLabelLv) || bind(name, "m_pLabelName", pNode, m_pLabelName) ||
           bind(name, "m_pLabelAlliance", pNode, m_pLabelAlliance) ||
           bind(name, "m_pLabelFriend", pNode, m_pLabelFriend) || bind(name, "m_pLabelInvite", pNode, m_pLabelInvite) ||
           bind(name, "m_pLabelAgree", pNode, m_pLabelAgree) || bind(name, "m_pLabelDecline", pNode, m_pLabelDecline) ||
           bind(name, "m_pIsEmper", pNode, m_pIsEmper) || bind(name, "m_pUnion", pNode, m_pUnion) ||
           bind(name, "m_pBtnInvite", pNode, m_pBtnInvite) || bind(name, "m_pBtnAgree", pNode, m_pBtnAgree) ||
           bind(name, "m_pBtnDecline", pNode, m_pBtnDecline);
}

// Each macro returns from the method when the target is this row and the name matches, so null is
// reached only for other names or targets.
SEL_MenuHandler ZR_NodeMineFriendInvite::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onInviteClicked", ZR_NodeMineFriendInvite::onInviteClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAgreeClicked", ZR_NodeMineFriendInvite::onAgreeClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDeclineClicked", ZR_NodeMineFriendInvite::onDeclineClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeMineFriendInvite::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeMineFriendInvite::SetCallBack(CCObject* target, SEL_CallFunc callback)
{
    m_pTarget = target;
    m_pCallback = callback;
}

// Reads the mark's own visible flag, which refreshData sets; false when the layout has no such
// label.
bool ZR_NodeMineFriendInvite::isEmperorShown() const
{
    return m_pIsEmper && m_pIsEmper->isVisible();
}

// A null record leaves the row as it was.
void ZR_NodeMineFriendInvite::refreshData(const ZR_MineFriendData* r)
{
    if (!r)
        return;
    roleID = r->roleID;
    relation = r->relation;
    // Both the emperor record and its name may be null. The name is tested before it is compared,
    // so a row is marked only on a real match.
    const ZR_MoneySignEmperor* emperor = ZR_MoneyEevntManager::getInstance()->getSignEmperor();
    const char* emperorName = emperor ? emperor->getEmperer() : nullptr;
    show(m_pIsEmper, emperorName && r->name == emperorName);
    // A role without a guild gets an empty text instead of the bare prefix; the label itself stays
    // visible either way.
    setText(m_pUnion, r->guildName.empty() ? std::string() : ZR_Format::fill("联盟:%s", {r->guildName}));
    show(m_pUnion, true);
    // Only relations 1 and 2 are passed on; any other value, such as 0 or 3, becomes -1.
    zr_mine::showRoleHead(m_pRoleIcon, r->roleID, r->relation == 1 || r->relation == 2 ? r->relation : -1);
    setText(m_pLabelPower, std::to_string(r->fightPower));
    setText(m_pLabelLv, "Lv." + std::to_string(r->level));
    setText(m_pLabelName, r->name);
    // Exactly one of the two marks is on: relation 2 shows the alliance mark, every other value
    // the friend mark.
    show(m_pLabelFriend, r->relation != 2);
    show(m_pLabelAlliance, r->relation == 2);
    // A mode other than 0 offers agree and decline, mode 0 offers the invitation. The buttons of
    // the other mode need no hiding here, because init has hidden them.
    if (mode != 0)
    {
        showButton(m_pBtnAgree, true);
        showButton(m_pBtnDecline, true);
        show(m_pLabelAgree, true);
        show(m_pLabelDecline, true);
    }
    else
    {
        showButton(m_pBtnInvite, true);
        show(m_pLabelInvite, true);
        // With a limit of 3, a count of 2 leaves this false and a count of 3 or more makes it
        // true. In other modes it keeps its initial false.
        isGuardFull = r->inviteCount >= r->inviteLimit;
    }
}

// Runs only when both parts are set, as calling through a null object or member pointer is
// undefined. A row without a callback just skips this step.
void ZR_NodeMineFriendInvite::callBack()
{
    if (m_pTarget && m_pCallback)
        (m_pTarget->*m_pCallback)();
}

void ZR_NodeMineFriendInvite::onInviteClicked(CCObject*)
{
    ZR_Message::removeALLMessage();
    // A full guard stops here: no request is sent and the callback does not run.
    if (isGuardFull)
    {
        ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("80000034").c_str());
        return;
    }
    // The message appears before the request goes out, so it does not report the server's answer.
    ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("80000035").c_str());
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    manager->cs_mine_invite_guard(roleID, relation);
    manager->cs_mine_self();
    // The callback may rebuild the list and drop this row. The extra reference keeps the object
    // alive until callBack has returned; no member may be touched after the release.
    retain();
    callBack();
    release();
}

// Common path of both answers. The invitation is taken off the manager's list at once, without
// waiting for a reply, and before the callback, so a callback that reads the list no longer finds
// it.
void ZR_NodeMineFriendInvite::answer(bool agree)
{
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    manager->cs_mine_partner_invite(agree, roleID);
    manager->RemovePartnerInviteFromList(roleID, relation);
    retain();
    callBack();
    release();
}

void ZR_NodeMineFriendInvite::onAgreeClicked(CCObject*)
{
    answer(true);
}

void ZR_NodeMineFriendInvite::onDeclineClicked(CCObject*)
{
    answer(false);
}
