/*
 * Draws one player of the arena list and answers the row's buttons. init keeps a reference to the
 * record, reads a layout chosen by its rank and fills it through refreshData, which onResetWnd
 * calls again with null to repaint the same record. The fight button sends a challenge and makes
 * the record the arena manager's target, or opens the prompt to buy more tries when none are left.
 * The other two buttons ask for the player's lineup. The nodes come from the layout by name, so
 * the code treats each as possibly null.
 */
#include "ZR_NodePVPInfo.h"

#include <cstring>
#include <string>

#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_MoneySignEmperor.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Social/ZR_FriendManager.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const float kFightWaitSeconds = 60.0f;
const size_t kTextBytes = 199;

void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// Whether a ZR_DataFriend of the list has the role id.
bool listsRole(CCArray* list, unsigned int roleID)
{
    // A null list counts as empty, and entries of another type are passed over.
    const unsigned int count = list ? list->count() : 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        ZR_DataFriend* player = dynamic_cast<ZR_DataFriend*>(list->objectAtIndex(i));
        if (player && player->getRoleID() == roleID)
            return true;
    }
    return false;
}

}  // namespace

// The null values matter: the destructor releases these members even when init stops early, and
// refreshData tests them for nodes the layout did not bind.
ZR_NodePVPInfo::ZR_NodePVPInfo()
    : m_pRecord(nullptr)
    , m_bTutorial(false)
    , roleIcon(nullptr)
    , roleLevel(nullptr)
    , roleRank(nullptr)
    , fightPower(nullptr)
    , roleName(nullptr)
    , m_pUnion(nullptr)
    , m_pIsEmper(nullptr)
    , nodeFriend(nullptr)
    , nodeEnemy(nullptr)
    , nodeBattle(nullptr)
    , nodeCheck(nullptr)
{
}

ZR_NodePVPInfo::~ZR_NodePVPInfo()
{
    CC_SAFE_RELEASE(m_pRecord);
    CC_SAFE_RELEASE(roleIcon);
    CC_SAFE_RELEASE(roleLevel);
    CC_SAFE_RELEASE(roleRank);
    CC_SAFE_RELEASE(fightPower);
    CC_SAFE_RELEASE(roleName);
    CC_SAFE_RELEASE(m_pUnion);
    CC_SAFE_RELEASE(m_pIsEmper);
    CC_SAFE_RELEASE(nodeFriend);
    CC_SAFE_RELEASE(nodeEnemy);
    CC_SAFE_RELEASE(nodeBattle);
    CC_SAFE_RELEASE(nodeCheck);
}

ZR_NodePVPInfo* ZR_NodePVPInfo::create(ZR_DataPVPRank* record, bool tutorial)
{
    ZR_NodePVPInfo* row = new ZR_NodePVPInfo();
    // A null record or an unreadable layout ends here as a null row, which the caller has to test.
    if (row->init(record, tutorial))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

const char* ZR_NodePVPInfo::layoutOfRank(unsigned short rank)
{
    switch (rank)
    {
    case 1: return "ccbfiles/obj_role_unit_top1.ccbi";
    case 2: return "ccbfiles/obj_role_unit_top2.ccbi";
    case 3: return "ccbfiles/obj_role_unit_top3.ccbi";
    // Ranks 4 to 10 share one layout, as does 0, the rank of a record not yet filled; from 11 on
    // the plain row is used.
    default: return rank < 11 ? "ccbfiles/obj_role_unit_top4.ccbi" : "ccbfiles/obj_role_unit.ccbi";
    }
}

bool ZR_NodePVPInfo::init(ZR_DataPVPRank* record, bool tutorial)
{
    if (!CCLayer::init() || !record)
        return false;
    // Must be set before the layout is read, because onAssignCCBMemberVariable uses it while the
    // members arrive.
    m_bTutorial = tutorial;
    // Held for as long as the row shows it; the destructor releases it, also when the layout below
    // cannot be read.
    record->retain();
    m_pRecord = record;
    // The layout is picked only here. refreshData rewrites the contents but keeps the layout,
    // whatever the new rank.
    CCNode* root = zr_window::readLayout(layoutOfRank(record->getRoleRank()), this);
    if (!root)
        return false;
    addChild(root);
    refreshData(nullptr);
    return true;
}

bool ZR_NodePVPInfo::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Only the row flagged for the tutorial offers its members to the base class. A name the base
    // accepts is not bound to the fields below.
    if (m_bTutorial && ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    if (std::strcmp(name, "scrollmenu") == 0)
    {
        // The row sits on a scrolling table: a drag that starts on its buttons still moves it.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    using zr_window::bind;
    return bind(name, "roleIcon", pNode, roleIcon) || bind(name, "roleLevel", pNode, roleLevel) ||
           bind(name, "roleRank", pNode, roleRank) || bind(name, "fightPower", pNode, fightPower) ||
           bind(name, "roleName", pNode, roleName) || bind(name, "m_pUnion", pNode, m_pUnion) ||
           bind(name, "m_pIsEmper", pNode, m_pIsEmper) || bind(name, "nodeFriend", pNode, nodeFriend) ||
           bind(name, "nodeEnemy", pNode, nodeEnemy) || bind(name, "nodeBattle", pNode, nodeBattle) ||
           bind(name, "nodeCheck", pNode, nodeCheck);
}

SEL_MenuHandler ZR_NodePVPInfo::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each of these lines returns its handler when the target is this row and the name matches;
    // otherwise control falls through to the next, and at last to null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFightClicked", ZR_NodePVPInfo::onFightClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCheckClicked", ZR_NodePVPInfo::onCheckClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCompareClick", ZR_NodePVPInfo::onCompareClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodePVPInfo::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodePVPInfo::onResetWnd()
{
    refreshData(nullptr);
}

bool ZR_NodePVPInfo::isOwnRow() const
{
    return m_pRecord && m_pRecord->getRoleID() == ZR_RoleData::getInstance()->getUID();
}

void ZR_NodePVPInfo::refreshData(ZR_DataPVPRank* record)
{
    // Null keeps the present record. A new one is retained before the old one is released, so it
    // cannot vanish in between.
    if (record && record != m_pRecord)
    {
        record->retain();
        CC_SAFE_RELEASE(m_pRecord);
        m_pRecord = record;
    }
    // The marks and buttons are all hidden first, since the code below only ever shows them; a
    // repaint would otherwise keep those of the previous state.
    setShown(nodeCheck, false);
    setShown(nodeBattle, false);
    setShown(nodeFriend, false);
    setShown(nodeEnemy, false);
    if (!m_pRecord)
        return;
    // A title without a template leaves the layout's head.
    if (ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(m_pRecord->getRoleTitle()))
        if (roleIcon)
            ItemManager::getInstance()->setSpriteFrame(
                roleIcon, m_pRecord->getIsMale() ? title->getMFaceFrame() : title->getFFaceFrame());
    setText(fightPower, ZR_Format::fill("%llu", {(unsigned long long)m_pRecord->getRoleFightPower()}, kTextBytes));
    setText(roleLevel, ZR_Format::fill("Lv.%d", {(unsigned int)m_pRecord->getRoleLevel()}, kTextBytes));
    setText(roleRank, ZR_Format::fill("%d", {(unsigned int)m_pRecord->getRoleRank()}, kTextBytes));
    setText(roleName, m_pRecord->getRoleName());
    // A friend who is also an enemy shows only the friend mark.
    ZR_FriendManager* friends = ZR_FriendManager::getInstance();
    if (listsRole(friends->getFriendArray(), m_pRecord->getRoleID()))
        setShown(nodeFriend, true);
    else if (listsRole(friends->getEnemyArray(), m_pRecord->getRoleID()))
        setShown(nodeEnemy, true);
    const bool own = isOwnRow();
    // At most one of the two is shown: nodeBattle for a player who may be challenged, nodeCheck
    // for one who may not. The player's own row gets neither, even when its CanFight is set.
    if (m_pRecord->getCanFight() && !own)
        setShown(nodeBattle, true);
    else if (!own)
        setShown(nodeCheck, true);
    ZR_MoneySignEmperor* emperor = ZR_MoneyEevntManager::getInstance()->getSignEmperor();
    // The match is by role name, not by id, and compares the text itself. Without an emperor
    // object the mark is hidden.
    setShown(m_pIsEmper, emperor && std::string(m_pRecord->getRoleName()) == emperor->getEmperer());
    const std::string guild = m_pRecord->getUnionName();
    // A player without a guild gets an empty label, not the prefix alone.
    setText(m_pUnion, guild.empty() ? std::string() : ZR_Format::fill("联盟:%s", {guild}, kTextBytes));
}

void ZR_NodePVPInfo::onFightClicked(CCObject*)
{
    if (!m_pRecord)
        return;
    // With no tries left nothing is sent and the target stays as it was; only the purchase prompt
    // appears.
    if (ZR_RoleData::getInstance()->getPVPTimes() > 0)
    {
        // From the request on, the code uses locals and singletons only. A member read after
        // cs_pvp_fight could belong to a row that is already gone.
        ZR_DataPVPManager* arena = ZR_DataPVPManager::getInstance();
        // The reply may rebuild this row: the record stays for the call.
        ZR_DataPVPRank* record = m_pRecord;
        record->retain();
        arena->cs_pvp_fight(record->getRoleID(), record->getRoleRank());
        arena->setTarget(record);
        record->release();
        // Put up after the request, with 60 seconds as its time.
        ZR_Message::sharedZR_Message()->showMessage("", kFightWaitSeconds);
        return;
    }
    ZR_DataPVPManager::showBuyTimesPrompt();
}

void ZR_NodePVPInfo::viewLineup()
{
    // Shared by both view buttons. On the player's own row it does nothing, so no request is sent
    // for oneself.
    if (m_pRecord && !isOwnRow())
        ZR_TeamData::getInstance()->cs_ger_view_other(m_pRecord->getRoleID(), 0);
}

void ZR_NodePVPInfo::onCheckClicked(CCObject*)
{
    viewLineup();
}

void ZR_NodePVPInfo::onCompareClick(CCObject*)
{
    viewLineup();
}
