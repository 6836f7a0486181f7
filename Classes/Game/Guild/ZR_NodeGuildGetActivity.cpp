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
const char* const kHeadLayout = "ccbfiles/obj_role_unit4.ccbi";

}  // namespace

ZR_NodeGuildGetActivity::ZR_NodeGuildGetActivity()
    : m_pGuildName(nullptr)
    , m_pGuildOwnerLevel(nullptr)
    , m_pGuildOfficalPosition(nullptr)
    , m_pGuildOfficalHead(nullptr)
    , m_pGuildJoinTime(nullptr)
    , m_pGuildMemberPower(nullptr)
    , m_pGuildContributionWeek(nullptr)
    , m_pGuildContributionAll(nullptr)
    , TeamName(nullptr)
    , m_pNotGiveActivity(nullptr)
    , m_pHasGiveActivity(nullptr)
    , m_pGiveActivity(nullptr)
    , nodeSize(nullptr)
    , m_bViewerIsOwner(false)
    , roleName(nullptr)
    , roleIcon(nullptr)
    , m_pMember(nullptr)
{
}

ZR_NodeGuildGetActivity::~ZR_NodeGuildGetActivity()
{
    CC_SAFE_RELEASE(m_pGuildName);
    CC_SAFE_RELEASE(m_pGuildOwnerLevel);
    CC_SAFE_RELEASE(m_pGuildOfficalPosition);
    CC_SAFE_RELEASE(m_pGuildOfficalHead);
    CC_SAFE_RELEASE(m_pGuildJoinTime);
    CC_SAFE_RELEASE(m_pGuildMemberPower);
    CC_SAFE_RELEASE(m_pGuildContributionWeek);
    CC_SAFE_RELEASE(m_pGuildContributionAll);
    CC_SAFE_RELEASE(TeamName);
    CC_SAFE_RELEASE(m_pNotGiveActivity);
    CC_SAFE_RELEASE(m_pHasGiveActivity);
    CC_SAFE_RELEASE(m_pGiveActivity);
    CC_SAFE_RELEASE(nodeSize);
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
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    if (CCNode* head = zr_window::readLayout(kHeadLayout, this))
    {
        if (m_pGuildOfficalHead)
            m_pGuildOfficalHead->addChild(head);
        else
            head->cleanup();
    }
    zr_guild::setShown(roleName, false);
    onResetWnd();
    return true;
}

CCSize ZR_NodeGuildGetActivity::get_node_size()
{
    return nodeSize ? nodeSize->getContentSize() : CCSize();
}

void ZR_NodeGuildGetActivity::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (!m_pMember)
        return;
    zr_guild::setShown(TeamName, false);
    zr_guild::MemberCard card = {m_pGuildName,     m_pGuildOwnerLevel,  m_pGuildOfficalPosition,
                                 m_pGuildJoinTime, m_pGuildMemberPower, m_pGuildContributionWeek,
                                 m_pGuildContributionAll, roleIcon};
    zr_guild::showMemberCard(card, m_pMember);
    zr_guild::setShown(m_pHasGiveActivity, false);
    zr_guild::setShown(m_pNotGiveActivity, true);
    if (m_pGiveActivity)
        m_pGiveActivity->setEnabled(true);
}

void ZR_NodeGuildGetActivity::onGiveActivityClicked(CCObject*)
{
    if (m_pMember)
        ZR_GuildDataManager::getInstance()->cs_family_get_role_energy(m_pMember->getMemberRoleName());
}

bool ZR_NodeGuildGetActivity::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The head widget's members are the row's own, not retained.
    if (std::strcmp(name, "roleName") == 0)
    {
        roleName = dynamic_cast<CCLabelTTF*>(pNode);
        return true;
    }
    if (std::strcmp(name, "roleIcon") == 0)
    {
        roleIcon = dynamic_cast<CCSprite*>(pNode);
        return true;
    }
    return zr_window::bind(name, "m_pGuildName", pNode, m_pGuildName) ||
           zr_window::bind(name, "m_pGuildOwnerLevel", pNode, m_pGuildOwnerLevel) ||
           zr_window::bind(name, "m_pGuildOfficalPosition", pNode, m_pGuildOfficalPosition) ||
           zr_window::bind(name, "m_pGuildOfficalHead", pNode, m_pGuildOfficalHead) ||
           zr_window::bind(name, "m_pGuildJoinTime", pNode, m_pGuildJoinTime) ||
           zr_window::bind(name, "m_pGuildMemberPower", pNode, m_pGuildMemberPower) ||
           zr_window::bind(name, "m_pGuildContributionWeek", pNode, m_pGuildContributionWeek) ||
           zr_window::bind(name, "m_pGuildContributionAll", pNode, m_pGuildContributionAll) ||
           zr_window::bind(name, "TeamName", pNode, TeamName) ||
           zr_window::bind(name, "m_pNotGiveActivity", pNode, m_pNotGiveActivity) ||
           zr_window::bind(name, "m_pHasGiveActivity", pNode, m_pHasGiveActivity) ||
           zr_window::bind(name, "m_pGiveActivity", pNode, m_pGiveActivity) ||
           zr_window::bind(name, "nodeSize", pNode, nodeSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeGuildGetActivity::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMemberFunctionClicked", ZR_NodeGuildGetActivity::onMemberFunctionClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGiveActivityClicked", ZR_NodeGuildGetActivity::onGiveActivityClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailClicked", ZR_NodeGuildGetActivity::onDetailClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGuildGetActivity::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
