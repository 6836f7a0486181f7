#include "ZR_LayerGuildNumberItem.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_MoneySignEmperor.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Guild/ZR_LayerGuildMember.h"
#include "Game/Guild/ZR_LayerGuildMemberManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_coalition_unit_03.ccbi";
const char* const kHeadLayout = "ccbfiles/obj_role_unit4.ccbi";
const unsigned short kGiveReply = 13245;
const float kManagerWaitSeconds = 45.0f;

}  // namespace

ZR_LayerGuildNumberItem::ZR_LayerGuildNumberItem()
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
    , viewerIsOwner(false)
    , roleName(nullptr)
    , roleIcon(nullptr)
    , member(nullptr)
    , m_pIsEmper(nullptr)
    , m_bWaitingGift(false)
{
}

ZR_LayerGuildNumberItem::~ZR_LayerGuildNumberItem()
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
    CC_SAFE_RELEASE(m_pIsEmper);
    CC_SAFE_RELEASE(member);
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kGiveReply, this);
}

ZR_LayerGuildNumberItem* ZR_LayerGuildNumberItem::create(ZR_GuildMemberTemplete* member, bool viewerIsOwner)
{
    ZR_LayerGuildNumberItem* row = new ZR_LayerGuildNumberItem();
    if (row->init(member, viewerIsOwner))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_LayerGuildNumberItem::init(ZR_GuildMemberTemplete* record, bool owner)
{
    if (!CCLayer::init())
        return false;
    // The row outlives a reply that replaces the member array.
    CC_SAFE_RETAIN(record);
    member = record;
    viewerIsOwner = owner;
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

CCSize ZR_LayerGuildNumberItem::get_node_size()
{
    return nodeSize ? nodeSize->getContentSize() : CCSize();
}

bool ZR_LayerGuildNumberItem::isOwnRow() const
{
    return member && member->getMemberRoleID() == (unsigned int)ZR_RoleData::getInstance()->getUID();
}

bool ZR_LayerGuildNumberItem::mayManage(unsigned char ownOffice, unsigned char targetOffice, bool ownRow)
{
    if (ownRow)
        return false;
    return (ownOffice > 2 && ownOffice >= targetOffice) || targetOffice == 3;
}

void ZR_LayerGuildNumberItem::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (!member)
        return;
    zr_guild::MemberCard card = {m_pGuildName,      m_pGuildOwnerLevel,      m_pGuildOfficalPosition,
                                 m_pGuildJoinTime,  m_pGuildMemberPower,     m_pGuildContributionWeek,
                                 m_pGuildContributionAll, roleIcon};
    zr_guild::showMemberCard(card, member);
    zr_guild::setShown(m_pHasGiveActivity, false);
    zr_guild::setShown(m_pNotGiveActivity, false);
    if (m_pGiveActivity)
        m_pGiveActivity->setEnabled(true);
    zr_guild::setShown(TeamName, true);
    bool emperor = false;
    if (ZR_MoneySignEmperor* sign = ZR_MoneyEevntManager::getInstance()->getSignEmperor())
        emperor = std::string(sign->getEmperer()) == member->getMemberRoleName();
    zr_guild::setShown(m_pIsEmper, emperor);
    if (isOwnRow())
    {
        zr_guild::setShown(m_pGiveActivity, false);
        zr_guild::setShown(TeamName, false);
        return;
    }
    const bool given = ZR_GuildDataManager::getInstance()->isMemberSendedEnergy((int)member->getMemberRoleID());
    zr_guild::setShown(given ? m_pHasGiveActivity : m_pNotGiveActivity, true);
}

void ZR_LayerGuildNumberItem::onMemberFunctionClicked(CCObject*)
{
    if (!member)
        return;
    const unsigned char own = ZR_GuildDataManager::getInstance()->getGuildOfficalPosition();
    if (!mayManage(own, member->getMemberOfficalPosition(), isOwnRow()))
        return;
    ZR_LayerGuildMember* screen = zr_guild::enclosing<ZR_LayerGuildMember>(this);
    if (!screen || dynamic_cast<ZR_LayerGuildMemberManager*>(screen->getSubLayer()))
        return;
    ZR_Message::sharedZR_Message()->showMessage("", kManagerWaitSeconds);
    if (ZR_LayerGuildMemberManager* popup =
            ZR_LayerGuildMemberManager::create(member->getMemberRoleName(), member->getMemberRoleID()))
        screen->pushLayer(popup, false);
}

void ZR_LayerGuildNumberItem::onGiveActivityClicked(CCObject*)
{
    if (!member)
        return;
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    if (guild->isMemberSendedEnergy((int)member->getMemberRoleID()))
    {
        ZR_Message::sharedZR_Message()->showMessage("已赠送过该盟友");
        return;
    }
    if (!m_bWaitingGift)
        SocketClient::getInstance()->registerResponseObject(
            kGiveReply, callfuncND_selector(ZR_LayerGuildNumberItem::onServerMsgRecv), this);
    m_bWaitingGift = true;
    guild->cs_family_send_role_energy(member->getMemberRoleID());
}

void ZR_LayerGuildNumberItem::onDetailClicked(CCObject*)
{
    if (!member || isOwnRow())
        return;
    ZR_TeamData::getInstance()->cs_ger_view_other(member->getMemberRoleID(), 0);
}

void ZR_LayerGuildNumberItem::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (!zr_replyBody(data, &id) || id != kGiveReply)
        return;
    m_bWaitingGift = false;
    SocketClient::getInstance()->unregisterResponseObject(kGiveReply, this);
    dirty();
}

bool ZR_LayerGuildNumberItem::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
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
           zr_window::bind(name, "m_pIsEmper", pNode, m_pIsEmper) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGuildNumberItem::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMemberFunctionClicked", ZR_LayerGuildNumberItem::onMemberFunctionClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGiveActivityClicked", ZR_LayerGuildNumberItem::onGiveActivityClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailClicked", ZR_LayerGuildNumberItem::onDetailClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildNumberItem::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
