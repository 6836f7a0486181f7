/*
 * Fills and drives one row of the guild member list. init retains the member record, loads the
 * layout, which binds the nodes, and then draws the row; each later redraw goes through onResetWnd
 * and reads the record and the shared managers afresh. Clicks open the management pop-up, send
 * energy or ask for the member's lineup. Sending energy registers the row for one reply id, and
 * that reply marks the row dirty.
 */
#include "ZR_LayerGuildNumberItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "menu_nodes/CCMenuItemImage.h"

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
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_coalition_unit_03.ccbi";
const unsigned short kGiveReply = 13245;
const float kManagerWaitSeconds = 45.0f;

}  // namespace

// The pointers start as null so that the destructor can run after an init that failed half way.
ZR_LayerGuildNumberItem::ZR_LayerGuildNumberItem()
    : viewerIsOwner(false)
    , member(nullptr)
    , m_pIsEmper(nullptr)
    , m_bWaitingGift(false)
{
}

// Unregisters whether or not a gift is pending, because a row can be destroyed while it still
// waits for the reply. getInstance is reached only while isAlive holds.
ZR_LayerGuildNumberItem::~ZR_LayerGuildNumberItem()
{
    CC_SAFE_RELEASE(m_pIsEmper);
    CC_SAFE_RELEASE(member);
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kGiveReply, this);
}

ZR_LayerGuildNumberItem* ZR_LayerGuildNumberItem::create(ZR_GuildMemberTemplete* member, bool viewerIsOwner)
{
    // A new object has one reference. Success hands it to the autorelease pool; failure deletes it
    // directly, and the destructor then gives back whatever init had retained.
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
    // Stored before the layout is loaded, so that a failed load still leaves the destructor a
    // pointer to balance the retain.
    member = record;
    viewerIsOwner = owner;
    if (!m_Card.load(this, kLayout))
        return false;
    // Has to follow the load, since drawing needs the bound nodes.
    onResetWnd();
    return true;
}

// Works for a row without a member too, since init loads the layout before onResetWnd checks the
// record.
CCSize ZR_LayerGuildNumberItem::get_node_size()
{
    return m_Card.size();
}

bool ZR_LayerGuildNumberItem::isOwnRow() const
{
    return member && member->getMemberRoleID() == (unsigned int)ZR_RoleData::getInstance()->getUID();
}

// Nobody manages their own row. Otherwise the viewer needs an office above 2 that is not below the
// target's, while a target of office 3 is open to every viewer. So 3 on 2 passes, 2 on 1 fails, 1
// on 3 passes and 3 on 4 fails.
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
    m_Card.show(member);
    zr_guild::setShown(m_Card.TeamName, true);
    bool emperor = false;
    // The match is by name, not by role id. Without a sign event the label stays hidden.
    if (ZR_MoneySignEmperor* sign = ZR_MoneyEevntManager::getInstance()->getSignEmperor())
        emperor = std::string(sign->getEmperer()) == member->getMemberRoleName();
    zr_guild::setShown(m_pIsEmper, emperor);
    // A player can neither send energy to themselves nor view their own lineup, so both nodes are
    // hidden and the gift state is skipped.
    if (isOwnRow())
    {
        zr_guild::setShown(m_Card.m_pGiveActivity, false);
        zr_guild::setShown(m_Card.TeamName, false);
        return;
    }
    const bool given = ZR_GuildDataManager::getInstance()->isMemberSendedEnergy((int)member->getMemberRoleID());
    zr_guild::setShown(given ? m_Card.m_pHasGiveActivity : m_Card.m_pNotGiveActivity, true);
}

void ZR_LayerGuildNumberItem::onMemberFunctionClicked(CCObject*)
{
    if (!member)
        return;
    // The rights are tested at the click, with the viewer's office as it is now, not as it was
    // when the row was drawn.
    const unsigned char own = ZR_GuildDataManager::getInstance()->getGuildOfficalPosition();
    if (!mayManage(own, member->getMemberOfficalPosition(), isOwnRow()))
        return;
    ZR_LayerGuildMember* screen = zr_guild::enclosing<ZR_LayerGuildMember>(this);
    // A manager pop-up that is already the screen's sub layer blocks a second one, so quick
    // repeated clicks do not stack them.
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
    // A gift already on record is answered locally, without a request.
    if (guild->isMemberSendedEnergy((int)member->getMemberRoleID()))
    {
        ZR_Message::sharedZR_Message()->showMessage("已赠送过该盟友");
        return;
    }
    // The flag keeps the row from registering again while a reply is pending.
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
    // The flag is cleared together with the unregistering, so that the next click registers again.
    // The body is not read: the gift state is looked up anew when the row is redrawn.
    m_bWaitingGift = false;
    SocketClient::getInstance()->unregisterResponseObject(kGiveReply, this);
    dirty();
}

bool ZR_LayerGuildNumberItem::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The first taker wins: the card's nodes, then the row's own label, then the base class.
    return m_Card.bind(name, pNode) || zr_window::bind(name, "m_pIsEmper", pNode, m_pIsEmper) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGuildNumberItem::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns from the method when target and name match, so the last line is reached
    // only by unknown names.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMemberFunctionClicked", ZR_LayerGuildNumberItem::onMemberFunctionClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGiveActivityClicked", ZR_LayerGuildNumberItem::onGiveActivityClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailClicked", ZR_LayerGuildNumberItem::onDetailClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildNumberItem::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
