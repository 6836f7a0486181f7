/*
 * Shows a guild's pending join requests in a table and handles the buttons and server replies
 * around it. The rows themselves stay in the request array of ZR_GuildDataManager; this layer
 * keeps a row count, which has to be retaken before each reload. onResetWnd sets up the tabs,
 * creates the table if needed and sorts the shared array, while refreshTable recounts and reloads
 * after a listened reply. The member and energy buttons replace this layer with a
 * ZR_LayerGuildMember opened at the matching page.
 */
#include "ZR_LayerGuildAgreeList.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCPointExtension.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Guild/ZR_LayerGuildMember.h"
#include "Game/Guild/ZR_NodeGuildAgreeNumber.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_member.ccbi";
// The constructor and destructor both walk this array, so an id added here is registered and
// unregistered in step. It also needs a place in the conditions of onServerMsgRecv, which tests
// the ids one by one.
const int kReplies[] = {13214, 13216, 13228, 13229};

unsigned int countOf(CCArray* list)
{
    return list ? list->count() : 0;
}

}  // namespace

ZR_LayerGuildAgreeList::ZR_LayerGuildAgreeList()
    : m_pTable(nullptr)
    , m_nCellCount(0)
    , HasShowDetail(false)
    , m_bOrderDown(false)
{
    // Registration belongs to the constructor, not init, so the destructor balances it even when
    // create deletes a layer whose init failed.
    for (int id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerGuildAgreeList::onServerMsgRecv), this);
}

ZR_LayerGuildAgreeList::~ZR_LayerGuildAgreeList()
{
    // The table holds this layer as its data source and delegate, so it is detached before the
    // layer goes.
    zr_window::detachTable(m_pTable);
    // A registration left behind would let the client call a deleted layer; the step is skipped
    // only when the client itself is gone.
    if (SocketClient::isAlive())
        for (int id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerGuildAgreeList* ZR_LayerGuildAgreeList::create()
{
    ZR_LayerGuildAgreeList* list = new ZR_LayerGuildAgreeList();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

bool ZR_LayerGuildAgreeList::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout calls back into the assign and resolve methods below, which fill m_Tabs.
    // Both m_Tabs.loaded() and onResetWnd use those bindings and must come after it.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    m_Tabs.loaded();
    onResetWnd();
    return true;
}

void ZR_LayerGuildAgreeList::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // A role without a guild has no requests to show: the layer pops itself before the table is
    // built, so m_pTable can still be null afterwards.
    if (ZR_RoleData::getInstance()->getClan() <= 0)
    {
        popLayer(false);
        return;
    }
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    const bool office = guild->getGuildOfficalPosition() > 0;
    m_nCellCount = 0;
    m_Tabs.reset();
    m_Tabs.unselect(0);
    m_Tabs.unselect(2);
    zr_guild::setShown(m_Tabs.m_pCheckNode, true);
    // A row made without a request serves only to measure the cell; it is never added to the
    // table.
    if (ZR_NodeGuildAgreeNumber* row = ZR_NodeGuildAgreeNumber::create(nullptr))
        m_CellSize = row->get_node_size();
    // Count and cell size are set before the table is created, because a CCTableView asks its data
    // source for both.
    m_nCellCount = countOf(guild->getGuildRequestArray());
    if (!m_pTable)
        m_pTable = zr_guild::listIn(m_Tabs.checkTabNode, this, this);
    zr_guild::setShown(m_Tabs.checkTabNode, true);
    // Sorts the manager's own array in place, so it has to happen before reloadData, which reads
    // the rows by index from that array.
    if (m_bOrderDown)
        guild->reorderGuildRequestByTimeDown();
    else
        guild->reorderGuildRequestByTimeUp();
    if (m_pTable)
        m_pTable->reloadData();
    // Only a role with an office above 0 keeps this control enabled.
    if (!office && m_Tabs.TeamCheckNumber)
        m_Tabs.TeamCheckNumber->setEnabled(false);
}

// Brings the count in line with the array before reloading; with a stale count the table would ask
// for too many or too few rows.
void ZR_LayerGuildAgreeList::refreshTable()
{
    m_nCellCount = countOf(ZR_GuildDataManager::getInstance()->getGuildRequestArray());
    if (m_pTable)
        m_pTable->reloadData();
    dirty();
}

CCSize ZR_LayerGuildAgreeList::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_LayerGuildAgreeList::numberOfCellsInTableView(CCTableView*)
{
    return m_nCellCount;
}

CCTableViewCell* ZR_LayerGuildAgreeList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    // A recycled cell still carries the row of another index, so it is emptied and given a new
    // row.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    CCArray* requests = ZR_GuildDataManager::getInstance()->getGuildRequestArray();
    // The array is read afresh here and may be shorter than m_nCellCount from the last count; an
    // index past its end gives an empty cell.
    if (requests && idx < requests->count())
        if (ZR_NodeGuildAgreeNumber* row =
                ZR_NodeGuildAgreeNumber::create(dynamic_cast<ZR_GuildRequestTemplete*>(requests->objectAtIndex(idx))))
        {
            row->setPosition(ccp(m_CellSize.width / 2, m_CellSize.height / 2));
            cell->addChild(row);
        }
    return cell;
}

// Builds the member screen first and returns when that fails, so the player stays on this tab
// instead of losing the window.
void ZR_LayerGuildAgreeList::handOver(int page)
{
    ZR_LayerGuildMember* screen = ZR_LayerGuildMember::create((vqGuildPage)page);
    if (!screen)
        return;
    // Kept alive through the replacement that removes it.
    retain();
    autorelease();
    replaceLayer(screen, false);
}

void ZR_LayerGuildAgreeList::onMemberCloseClick(CCObject*)
{
    popLayer(true);
}

void ZR_LayerGuildAgreeList::onGuildMemberClicked(CCObject*)
{
    handOver(vqGuildPage_Member);
}

void ZR_LayerGuildAgreeList::onActivityGetClicked(CCObject*)
{
    handOver(vqGuildPage_Energy);
}

// Sends one request per gift in the energy array; entries of another type are skipped, and an
// empty or null array sends nothing.
void ZR_LayerGuildAgreeList::onActivityGetAllClicked(CCObject*)
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    CCArray* gifts = guild->getGuildGetEnergyArray();
    for (unsigned int i = 0; i < countOf(gifts); ++i)
        if (ZR_GetActivityTemplete* gift = dynamic_cast<ZR_GetActivityTemplete*>(gifts->objectAtIndex(i)))
            guild->cs_family_get_role_energy(gift->getGetActivityName());
}

// Only flips the flag; the sorting itself is done by onResetWnd, which reads it.
void ZR_LayerGuildAgreeList::onGuildOrderClicked(CCObject*, CCControlEvent)
{
    m_bOrderDown = !m_bOrderDown;
    dirty();
}

// Leaves the list untouched: rows change only once a reply listed in kReplies reaches
// onServerMsgRecv.
void ZR_LayerGuildAgreeList::onGuildRefuseClicked(CCObject*, CCControlEvent)
{
    ZR_GuildDataManager::getInstance()->cs_family_refuse_join(0);
}

// A reply without a readable body is dropped. Each of the listened ids reloads the list, but only
// 13216 and 13228 also clear the messages on screen.
void ZR_LayerGuildAgreeList::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (!zr_replyBody(data, &id))
        return;
    if (id == 13216 || id == 13228)
        ZR_Message::removeALLMessage();
    if (id == 13214 || id == 13216 || id == 13228 || id == 13229)
        refreshTable();
}

// Names are offered to the tab bindings first and to the base window only if those do not take
// them; targets other than this layer are refused.
bool ZR_LayerGuildAgreeList::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return m_Tabs.bind(name, pNode) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Each macro returns its handler when target and name both match, so reaching the end means the
// layout named a selector unknown here.
SEL_MenuHandler ZR_LayerGuildAgreeList::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMemberCloseClick", ZR_LayerGuildAgreeList::onMemberCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGuildMemberClicked", ZR_LayerGuildAgreeList::onGuildMemberClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGuildVerifyClicked", ZR_LayerGuildAgreeList::onGuildVerifyClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onActivityGetClicked", ZR_LayerGuildAgreeList::onActivityGetClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onActivityGetAllClicked", ZR_LayerGuildAgreeList::onActivityGetAllClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildAgreeList::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClick", ZR_LayerGuildAgreeList::onCloseClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGuildOrderClicked", ZR_LayerGuildAgreeList::onGuildOrderClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGuildRefuseClicked", ZR_LayerGuildAgreeList::onGuildRefuseClicked);
    return nullptr;
}
