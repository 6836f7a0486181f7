/*
 * Shows a guild member's card as a row and, on a click, asks the data manager for the energy from
 * that member, identified by role name. init keeps the member, loads the card's layout with the
 * row as owner, then draws through onResetWnd. Names offered by the layout reach the card through
 * onAssignCCBMemberVariable, so drawing has to wait until the load is done.
 */
#include "ZR_NodeGuildGetActivity.h"

#include <cstring>

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_coalition_unit_04.ccbi";

}  // namespace

ZR_NodeGuildGetActivity::ZR_NodeGuildGetActivity()
    : m_bViewerIsOwner(false)
    , m_pMember(nullptr)
{
}

ZR_NodeGuildGetActivity::~ZR_NodeGuildGetActivity()
{
    CC_SAFE_RELEASE(m_pMember);
}

ZR_NodeGuildGetActivity* ZR_NodeGuildGetActivity::create(ZR_GuildMemberTemplete* member, bool viewerIsOwner)
{
    ZR_NodeGuildGetActivity* row = new ZR_NodeGuildGetActivity();
    if (row->init(member, viewerIsOwner))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeGuildGetActivity::init(ZR_GuildMemberTemplete* member, bool viewerIsOwner)
{
    if (!CCLayer::init())
        return false;
    // The row outlives a reply that replaces the member array.
    CC_SAFE_RETAIN(member);
    m_pMember = member;
    m_bViewerIsOwner = viewerIsOwner;
    // On failure create deletes the row, and the destructor gives back the member reference taken
    // above.
    if (!m_Card.load(this, kLayout))
        return false;
    onResetWnd();
    return true;
}

CCSize ZR_NodeGuildGetActivity::get_node_size()
{
    return m_Card.size();
}

void ZR_NodeGuildGetActivity::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (!m_pMember)
        return;
    zr_guild::setShown(m_Card.TeamName, false);
    m_Card.show(m_pMember);
    // Set after show(), so the row's own choice is the last one applied to this node.
    zr_guild::setShown(m_Card.m_pNotGiveActivity, true);
}

void ZR_NodeGuildGetActivity::onGiveActivityClicked(CCObject*)
{
    // An empty row has no role name to send, so its click is ignored.
    if (m_pMember)
        ZR_GuildDataManager::getInstance()->cs_family_get_role_energy(m_pMember->getMemberRoleName());
}

bool ZR_NodeGuildGetActivity::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The card is offered the name first; what it does not know goes to the base window.
    return m_Card.bind(name, pNode) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeGuildGetActivity::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Two of these handlers have empty bodies in the header. Resolving them still gives the layout
    // a valid handler for those names.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMemberFunctionClicked", ZR_NodeGuildGetActivity::onMemberFunctionClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGiveActivityClicked", ZR_NodeGuildGetActivity::onGiveActivityClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailClicked", ZR_NodeGuildGetActivity::onDetailClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGuildGetActivity::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
