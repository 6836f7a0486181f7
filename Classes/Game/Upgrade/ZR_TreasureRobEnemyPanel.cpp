/*
 * Builds a scrolling list of players who can be fought for a fragment, and the rows in it. Both
 * classes read the target list held by ZR_TreasureScrambleManager: the panel takes its row count
 * from it, and a row keeps an index and looks its record up again whenever it fills or is tapped.
 * Server messages reach the panel through SocketClient; target messages mark it dirty, and a fight
 * reply pops it. Nodes are bound while a layout is read, so the filling code tolerates labels and
 * nodes that the layout did not supply.
 */
#include "ZR_TreasureRobEnemyPanel.h"
#include "support/CCPointExtension.h"

#include "support/CCPointExtension.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Battle/ZR_BattleBind.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_MoneySignEmperor.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Social/ZR_FriendManager.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Upgrade/ZR_TreasureDelegate.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kPanelLayout = "ccbfiles/gui_main_pvp_list.ccbi";
const char* const kRowLayout = "ccbfiles/obj_role_unit2.ccbi";
const unsigned short kTargetsPush = 10913;
const unsigned short kFightReply = 10916;
const unsigned short kTargetsReply = 10921;
// The constructor and the destructor both walk this array, so an id added here is registered and
// unregistered together. It also needs a case in onServerMsgRecv, whose default branch ignores it.
const unsigned short kRegistered[] = {kTargetsPush, kFightReply, kTargetsReply};
const unsigned short kRobbedDescription = 11;
// The texts' room: the panel's and the row's texts, and the guild text.
const size_t kTextBytes = 199;
const size_t kGuildBytes = 99;

// Looks the record up afresh and gives null for an index past the end, which happens when the list
// has shrunk since the row was made. With 3 targets, index 2 is found and index 3 gives null. The
// pointer leads into the list, so do not keep it across anything that may change the list.
const sRoleInformation121* targetAt(unsigned int index)
{
    const std::vector<sRoleInformation121>& list = ZR_TreasureScrambleManager::getInstance()->getFightRoleList121();
    return index < list.size() ? &list[index] : nullptr;
}

// A label that was not bound stays null and is skipped, so callers need no check of their own.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// Whether a ZR_DataFriend of the list has the role id.
bool listsRole(CCArray* list, unsigned int roleID)
{
    // A null array counts as empty, so the loop does not run and the answer is false.
    const unsigned int count = list ? list->count() : 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        // Entries of another type give null from the cast and are passed over.
        ZR_DataFriend* player = dynamic_cast<ZR_DataFriend*>(list->objectAtIndex(i));
        if (player && player->getRoleID() == roleID)
            return true;
    }
    return false;
}

}  // namespace

// ---- row ------------------------------------------------------------------------

ZR_TreasureRobEnemySubItem::ZR_TreasureRobEnemySubItem()
    : m_nIndex(0)
    , m_pRoleName(nullptr)
    , m_pRoleLevel(nullptr)
    , m_pFightPower(nullptr)
    , m_pRoleIcon(nullptr)
    , m_pCannotFight(nullptr)
    , m_pCellSize(nullptr)
    , m_pNodeFight(nullptr)
    , m_pNodeFriend(nullptr)
    , m_pNodeEnemy(nullptr)
    , m_pItemName(nullptr)
    , m_pUnion(nullptr)
    , m_pIsEmper(nullptr)
{
}

ZR_TreasureRobEnemySubItem::~ZR_TreasureRobEnemySubItem()
{
    // Gives up the references held on the bound nodes. The macro skips null, so a row whose layout
    // was read only in part, or not at all, can be destroyed too.
    CC_SAFE_RELEASE(m_pRoleName);
    CC_SAFE_RELEASE(m_pRoleLevel);
    CC_SAFE_RELEASE(m_pFightPower);
    CC_SAFE_RELEASE(m_pRoleIcon);
    CC_SAFE_RELEASE(m_pCannotFight);
    CC_SAFE_RELEASE(m_pCellSize);
    CC_SAFE_RELEASE(m_pNodeFight);
    CC_SAFE_RELEASE(m_pNodeFriend);
    CC_SAFE_RELEASE(m_pNodeEnemy);
    CC_SAFE_RELEASE(m_pItemName);
    CC_SAFE_RELEASE(m_pUnion);
    CC_SAFE_RELEASE(m_pIsEmper);
}

ZR_TreasureRobEnemySubItem* ZR_TreasureRobEnemySubItem::create()
{
    ZR_TreasureRobEnemySubItem* row = new ZR_TreasureRobEnemySubItem();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    // The row was not autoreleased on this path, so it is deleted directly.
    delete row;
    return nullptr;
}

bool ZR_TreasureRobEnemySubItem::init()
{
    if (!CCLayer::init())
        return false;
    // Passing the row as owner makes the reader call onAssignCCBMemberVariable and the selector
    // resolvers on it during this call, so the members are bound before create returns.
    CCNode* root = zr_window::readLayout(kRowLayout, this);
    if (!root)
        return false;
    addChild(root);
    return true;
}

bool ZR_TreasureRobEnemySubItem::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Names meant for another target are refused, so that a nested owner's nodes do not end up in
    // this row's fields.
    if (pTarget != this || !name)
        return false;
    if (std::strcmp(name, "scrollmenu") == 0)
    {
        // A drag that starts on the fight button still scrolls the list.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    using zr_battle::bindMember;
    // The chain stops at the first member that claims the name; a name that none claims goes on to
    // the base class. A new member needs a link here, a null in the constructor and a release in
    // the destructor.
    return bindMember("roleName", name, pNode, m_pRoleName) || bindMember("roleLevel", name, pNode, m_pRoleLevel) ||
           bindMember("fightPower", name, pNode, m_pFightPower) || bindMember("roleIcon", name, pNode, m_pRoleIcon) ||
           bindMember("CannotFight", name, pNode, m_pCannotFight) || bindMember("cellSize", name, pNode, m_pCellSize) ||
           bindMember("nodeFight", name, pNode, m_pNodeFight) || bindMember("nodeFriend", name, pNode, m_pNodeFriend) ||
           bindMember("nodeEnemy", name, pNode, m_pNodeEnemy) || bindMember("itemName", name, pNode, m_pItemName) ||
           bindMember("m_pUnion", name, pNode, m_pUnion) || bindMember("m_pIsEmper", name, pNode, m_pIsEmper) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_TreasureRobEnemySubItem::onResolveCCBCCMenuItemSelector(CCObject* pTarget,
                                                                           const char* pSelectorName)
{
    // The macro returns the handler from inside itself when target and name match; otherwise
    // control falls through to the null below.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickItem", ZR_TreasureRobEnemySubItem::onClickItem);
    return nullptr;
}

SEL_CCControlHandler ZR_TreasureRobEnemySubItem::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// The index has to be stored before the reset, because onResetWnd finds the record through it.
void ZR_TreasureRobEnemySubItem::setIndex(unsigned int index)
{
    m_nIndex = index;
    onResetWnd();
}

// Fills the row from its current record. When the index no longer has one, it returns before
// touching the labels and marks, so the row keeps what it showed.
void ZR_TreasureRobEnemySubItem::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    const sRoleInformation121* target = targetAt(m_nIndex);
    if (!target)
        return;
    // The marks are hidden first because the code below only ever shows them; without this, a
    // refill could leave the previous target's mark visible.
    setShown(m_pNodeFight, false);
    setShown(m_pNodeFriend, false);
    setShown(m_pNodeEnemy, false);
    CCLog("%u m_nIndex %u", m_nIndex,
          (unsigned int)ZR_TreasureScrambleManager::getInstance()->getFightRoleList121().size());
    setText(m_pRoleName, target->roleName);
    // A level of 35 gives "Lv.35". The cast passes the number as an unsigned int, whatever the
    // width of the field.
    setText(m_pRoleLevel, ZR_Format::fill("Lv.%d", {(unsigned int)target->level}, kTextBytes));
    // Fight power is 64 bits wide.
    setText(m_pFightPower, ZR_Format::fill("%d", {target->fightPower}, kTextBytes));
    setShown(m_pCannotFight, false);
    // Without a title for the id, the icon keeps its present frame. The low bit of isMale picks
    // the card: 1 gives the M card, 0 gives the F card.
    if (ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(target->titleID))
        if (m_pRoleIcon)
            ItemManager::getInstance()->setSpriteFrame(
                m_pRoleIcon, (target->isMale & 1) ? title->getMCardFrame() : title->getFCardFrame());
    // A friend who is also an enemy shows only the friend mark.
    ZR_FriendManager* friends = ZR_FriendManager::getInstance();
    if (listsRole(friends->getFriendArray(), target->roleID))
        setShown(m_pNodeFriend, true);
    else if (listsRole(friends->getEnemyArray(), target->roleID))
        setShown(m_pNodeEnemy, true);
    // The emperor is recognised by name and not by role id; with no emperor object the mark is
    // hidden.
    ZR_MoneySignEmperor* emperor = ZR_MoneyEevntManager::getInstance()->getSignEmperor();
    setShown(m_pIsEmper, emperor && target->roleName == emperor->getEmperer());
    // An empty guild name clears the label instead of leaving the bare prefix in it.
    setText(m_pUnion, target->guildName.empty() ? std::string()
                                                : ZR_Format::fill("联盟:%s", {target->guildName}, kGuildBytes));
    setShown(m_pNodeFight, true);
    setText(m_pItemName, ItemManager::getInstance()->getItemNameByTid(target->materialID));
}

// Sends the fight request and then records the material and the opponent's name in the manager.
// The recorded material is read later by the panel's description and by the result window's fight
// again button, so skipping that step would leave them with the previous fight's material.
void ZR_TreasureRobEnemySubItem::onClickItem(CCObject*)
{
    const sRoleInformation121* found = targetAt(m_nIndex);
    if (!found)
        return;
    // A copy: the reply may replace the list.
    const sRoleInformation121 target = *found;
    ZR_TreasureScrambleManager* manager = ZR_TreasureScrambleManager::getInstance();
    manager->cs_plunder_fight(target.roleID, target.materialID);
    manager->setCurrentRobMaterial(target.materialID);
    manager->fightRoleName(target.roleName);
}

// ---- panel ----------------------------------------------------------------------

ZR_TreasureRobEnemyPanel::ZR_TreasureRobEnemyPanel()
    : m_pTreasureRobTimes(nullptr)
    , m_pRobSuccessDes(nullptr)
    , m_pSubItemPositionSign(nullptr)
    , m_pNoBody(nullptr)
    , m_pTableView(nullptr)
    , m_nRowCount(0)
    , m_pDelegate(nullptr)
{
    // The layout name is set here so that it is in place when create calls init.
    setWndccb(kPanelLayout);
    SocketClient* client = SocketClient::getInstance();
    // Registration comes before init, so a panel that fails to build is registered as well; create
    // deletes it and the destructor takes the registrations back.
    for (unsigned short id : kRegistered)
        client->registerResponseObject(id, callfuncND_selector(ZR_TreasureRobEnemyPanel::onServerMsgRecv), this);
}

ZR_TreasureRobEnemyPanel::~ZR_TreasureRobEnemyPanel()
{
    if (m_pTableView)
    {
        // Child nodes are released by the base destructors, after this body has run. Clearing both
        // pointers keeps the table from calling back into a panel that is already partly
        // destroyed.
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
    }
    CC_SAFE_RELEASE(m_pTreasureRobTimes);
    CC_SAFE_RELEASE(m_pRobSuccessDes);
    CC_SAFE_RELEASE(m_pSubItemPositionSign);
    CC_SAFE_RELEASE(m_pNoBody);
    m_pDelegate = nullptr;
    // Messages must not be delivered to a deleted panel, so every registered id is withdrawn. At
    // shutdown the client may be gone first, and then the step is skipped.
    if (SocketClient::isAlive())
        for (unsigned short id : kRegistered)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_TreasureRobEnemyPanel* ZR_TreasureRobEnemyPanel::create()
{
    ZR_TreasureRobEnemyPanel* panel = new ZR_TreasureRobEnemyPanel();
    if (panel->init())
    {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool ZR_TreasureRobEnemyPanel::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_battle::bindMember;
    return bindMember("treasureRobTimes", name, pNode, m_pTreasureRobTimes) ||
           bindMember("robSuccessDes", name, pNode, m_pRobSuccessDes) ||
           bindMember("SubItemPositionSign", name, pNode, m_pSubItemPositionSign) ||
           bindMember("NoBody", name, pNode, m_pNoBody) ||
           ZR_LayerWindowEx::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_TreasureRobEnemyPanel::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onclickrefresh", ZR_TreasureRobEnemyPanel::onClickRefresh);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onclickback", ZR_TreasureRobEnemyPanel::onClickback);
    return nullptr;
}

// Measures the rows and makes the table inside the sign node. Without that node there is no table,
// and the later code copes with a null one.
void ZR_TreasureRobEnemyPanel::onInitDidFinish()
{
    if (!m_pSubItemPositionSign)
        return;
    const CCSize area = m_pSubItemPositionSign->getContentSize();
    // A quarter of the height as laid out, so four rows fill the designed area: 600 by 480 gives
    // rows of 600 by 120. This is taken before the conversion below, which may resize the node;
    // the table then gets the size read afterwards.
    m_CellSize = CCSize(area.width, area.height / 4);
    DeviceHelper::convertScollerViewSuitable(m_pSubItemPositionSign);
    // Set before the table exists, so that a table asking for its count while it is being made
    // gets zero.
    m_nRowCount = 0;
    m_pTableView = zr_window::makeTable(this, this, m_pSubItemPositionSign->getContentSize(), m_pSubItemPositionSign);
    if (!m_pTableView)
        return;
}

void ZR_TreasureRobEnemyPanel::setDelegate(ZR_TreasureDelegate* delegate)
{
    // The pointer may be null, in which case refresh does nothing. The tab has to outlive the
    // panel or clear this pointer first.
    m_pDelegate = delegate;
    onResetWnd();
}

// Refreshes the tries text, the description and the rows from the shared role and manager data; no
// state of the panel itself is needed beforehand.
void ZR_TreasureRobEnemyPanel::onResetWnd()
{
    ZR_LayerWindowEx::onResetWnd();
    ZR_RoleData* role = ZR_RoleData::getInstance();
    setText(m_pTreasureRobTimes, ZR_Format::fill("%d/%d", {(unsigned int)role->getPlunderTimes(),
                                                           (unsigned int)role->getPlunderTimesMax()},
                                                 kTextBytes));
    ZR_TreasureScrambleManager* manager = ZR_TreasureScrambleManager::getInstance();
    // When the current material has no template, the description keeps its old text.
    if (ItemTemplete* fought = ItemManager::getInstance()->getItemTempleteByID(manager->getCurrentRobMaterial()))
        setText(m_pRobSuccessDes, ZR_Format::fill(ZR_GameInfo::GetDescription("gameinfo.xml", kRobbedDescription),
                                                  {fought->getItemName()}, kTextBytes));
    const size_t count = manager->getFightRoleList121().size();
    // Caps the rows at kMaxRows: 9 targets give 6 rows, 4 give 4, and none gives 0 with the
    // m_pNoBody node shown. The count must be set before reloadData, which asks
    // numberOfCellsInTableView for it.
    m_nRowCount = (unsigned int)(count < kMaxRows ? count : kMaxRows);
    setShown(m_pNoBody, m_nRowCount == 0);
    if (m_pTableView)
        m_pTableView->reloadData();
}

// Uses only the message id. The targets themselves are not read from the message here; the rows
// take them from the manager when they are filled.
void ZR_TreasureRobEnemyPanel::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (!zr_replyBody(data, &id))
        return;
    switch (id)
    {
    case kTargetsPush:
    case kTargetsReply:
        dirty();
        break;
    case kFightReply:
        // Closes whatever the reply's result was, since no result code is looked at.
        popLayer(true);
        break;
    default:
        break;
    }
}

void ZR_TreasureRobEnemyPanel::onClickRefresh(CCObject*)
{
    // With the second argument true, the tab repeats its previous recipe, so the 0 is just a
    // filler.
    if (m_pDelegate)
        m_pDelegate->cs_plunder_get_target_by_compose(0, true);
}

void ZR_TreasureRobEnemyPanel::onClickback(CCObject*)
{
    popLayer(true);
}

// Required by the delegate interface. Taps on a row act through its own menu item and onClickItem,
// so the cell itself has nothing to do.
void ZR_TreasureRobEnemyPanel::tableCellTouched(CCTableView*, CCTableViewCell*) {}

void ZR_TreasureRobEnemyPanel::scrollViewDidScroll(CCScrollView*) {}

void ZR_TreasureRobEnemyPanel::scrollViewDidZoom(CCScrollView*) {}

CCSize ZR_TreasureRobEnemyPanel::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_TreasureRobEnemyPanel::numberOfCellsInTableView(CCTableView*)
{
    return m_nRowCount;
}

// Supplies the cell for one position, reusing a cell that has scrolled out of view when there is
// one. The row inside is built anew each time, so nothing of the former target is carried over.
CCTableViewCell* ZR_TreasureRobEnemyPanel::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    // The former row has to go first, or the new one would be drawn on top of it.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        // Autoreleased, so the cell belongs to the table once that retains it.
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (ZR_TreasureRobEnemySubItem* row = ZR_TreasureRobEnemySubItem::create())
    {
        cell->addChild(row);
        // The row sits at the middle of its cell: for a 600 by 120 cell that is (300, 60).
        row->setPosition(ccp(m_CellSize.width / 2, m_CellSize.height / 2));
        row->setIndex(idx);
        row->setTag((int)idx);
    }
    // If the row's layout could not be read, the cell is returned empty, and the list keeps its
    // count and spacing.
    return cell;
}
