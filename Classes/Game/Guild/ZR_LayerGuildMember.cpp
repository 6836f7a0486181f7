/*
 * Shows one of three guild lists in a table, with the current page deciding which list, row type
 * and table are used. Tabs, buttons and server replies change the page, the sort order or the
 * guild manager's data and then call dirty() to ask for a redraw; onResetWnd does the drawing. It
 * sets the cell size and the row count before reloading the table, which then pulls its rows
 * through the data source methods. The records stay in the guild manager, so rows are looked up
 * again by index each time a cell is filled.
 */
#include "ZR_LayerGuildMember.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCPointExtension.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Guild/ZR_LayerGuildAgreeList.h"
#include "Game/Guild/ZR_LayerGuildNumberItem.h"
#include "Game/Guild/ZR_NodeGuildAgreeNumber.h"
#include "Game/Guild/ZR_NodeGuildGetActivity.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_member.ccbi";
// Used for registering and unregistering alike, and matched by the cases in onServerMsgRecv; a new
// reply needs both an entry here and a case there.
const int kReplies[] = {13228, 13218, 13229, 13249, 13253, 13247, 13224, 13220, 13242, 13210, 13212, 13243};
const float kGiftBlockerSeconds = 2.0f;

// A list that does not exist counts as empty.
unsigned int countOf(CCArray* list)
{
    return list ? list->count() : 0;
}

// Gives null for a missing list, an index past the end or a record of another type. With 3
// records, index 2 is the last that can succeed and 3 gives null. This matters because the list
// can shrink between the moment rowCount was taken and the moment the table asks for a cell.
template <class T>
T* recordAt(CCArray* list, unsigned int i)
{
    return list && i < list->count() ? dynamic_cast<T*>(list->objectAtIndex(i)) : nullptr;
}

// Decides whether member and gift rows are built for the guild's owner; the cast brings the role's
// id to the type of the owner id.
bool viewerOwnsGuild()
{
    return ZR_GuildDataManager::getInstance()->getGuildOwerRoleID() ==
           (unsigned int)ZR_RoleData::getInstance()->getUID();
}

}  // namespace

ZR_LayerGuildMember::ZR_LayerGuildMember()
    : memberTable(nullptr)
    , requestTable(nullptr)
    , giftTable(nullptr)
    , rowCount(0)
    , page(vqGuildPage_Member)
    , requestOrderDown(false)
{
    // Done in the constructor so that the destructor's unregistering matches even when init()
    // fails.
    for (int id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerGuildMember::onServerMsgRecv), this);
}

ZR_LayerGuildMember::~ZR_LayerGuildMember()
{
    // The tables use this screen as data source and delegate through plain pointers, so they are
    // cut loose before the screen disappears.
    zr_window::detachTable(memberTable);
    zr_window::detachTable(requestTable);
    zr_window::detachTable(giftTable);
    if (SocketClient::isAlive())
        for (int id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerGuildMember* ZR_LayerGuildMember::create(vqGuildPage page)
{
    ZR_LayerGuildMember* screen = new ZR_LayerGuildMember();
    if (screen->init(page))
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// An overload with a page, next to the plain CCLayer::init() it calls first.
bool ZR_LayerGuildMember::init(vqGuildPage first)
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // The page has to be set before onResetWnd, which draws whatever page names. The tabs'
    // loaded() step follows readLayout because their nodes are bound during that call.
    page = first;
    m_Tabs.loaded();
    onResetWnd();
    return true;
}

// Null when the page's table has not been built yet or has been dropped.
CCTableView* ZR_LayerGuildMember::getTable() const
{
    switch (page)
    {
    case vqGuildPage_Member:
        return memberTable;
    case vqGuildPage_Request:
        return requestTable;
    case vqGuildPage_Energy:
        return giftTable;
    default:
        return nullptr;
    }
}

// Builds the table the first time its page is drawn and keeps it for later redraws. The pointer
// comes in by reference, so the member itself is filled.
CCTableView* ZR_LayerGuildMember::showTable(CCTableView*& table, CCNode* container)
{
    if (!table)
        table = zr_guild::listIn(container, this, this);
    zr_guild::setShown(container, true);
    return table;
}

// Detaches first, because removal from the parent may destroy the table. Clearing the member makes
// showTable build a new one when the page returns.
void ZR_LayerGuildMember::dropTable(CCTableView*& table)
{
    if (!table)
        return;
    zr_window::detachTable(table);
    table->removeFromParent();
    table = nullptr;
}

// Draws the current page from scratch: the tabs are reset, then the page's branch measures a row,
// counts the records, shows its table and sorts its list. A role without a guild gets the screen
// closed instead.
void ZR_LayerGuildMember::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (ZR_RoleData::getInstance()->getClan() <= 0)
    {
        popLayer(false);
        return;
    }
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    const bool office = guild->getGuildOfficalPosition() > 0;
    // An unknown page leaves the count at 0 and the table null, so nothing is reloaded.
    rowCount = 0;
    m_Tabs.reset();
    CCTableView* table = nullptr;
    switch (page)
    {
    case vqGuildPage_Member:
        // A row made without a record serves purely for measuring. If it cannot be made, the size
        // from the previous draw stays.
        if (ZR_LayerGuildNumberItem* row = ZR_LayerGuildNumberItem::create(nullptr, false))
            cellSize = row->get_node_size();
        rowCount = countOf(guild->getGuildMemberArray());
        table = showTable(memberTable, m_Tabs.NumbersTabNode);
        // Indexes follow the pages: 0 is members, 1 requests, 2 gifts. A page unselects the other
        // two.
        m_Tabs.unselect(1);
        m_Tabs.unselect(2);
        guild->reorderGuildMember();
        break;
    case vqGuildPage_Request:
        zr_guild::setShown(m_Tabs.m_pCheckNode, true);
        if (ZR_NodeGuildAgreeNumber* row = ZR_NodeGuildAgreeNumber::create(nullptr))
            cellSize = row->get_node_size();
        rowCount = countOf(guild->getGuildRequestArray());
        table = showTable(requestTable, m_Tabs.checkTabNode);
        m_Tabs.unselect(0);
        m_Tabs.unselect(2);
        // The order flag is applied on every draw of this page, so a list refreshed by the server
        // takes the order the player chose.
        if (requestOrderDown)
            guild->reorderGuildRequestByTimeDown();
        else
            guild->reorderGuildRequestByTimeUp();
        break;
    case vqGuildPage_Energy:
        zr_guild::setShown(m_Tabs.m_pActivityNode, true);
        if (ZR_NodeGuildGetActivity* row = ZR_NodeGuildGetActivity::create(nullptr, false))
            cellSize = row->get_node_size();
        rowCount = countOf(guild->getGuildGetEnergyArray());
        table = showTable(giftTable, m_Tabs.ActivityTabNode);
        m_Tabs.unselect(0);
        m_Tabs.unselect(1);
        break;
    default:
        break;
    }
    // Comes after sorting, counting and measuring, because reloading asks this object for sizes,
    // counts and cells at once.
    if (table)
        table->reloadData();
    // Without an office (position 0) the request tab cannot be tapped; onGuildVerifyClicked checks
    // the right again.
    if (!office && m_Tabs.TeamCheckNumber)
        m_Tabs.TeamCheckNumber->setEnabled(false);
}

CCSize ZR_LayerGuildMember::cellSizeForTable(CCTableView*)
{
    return cellSize;
}

unsigned int ZR_LayerGuildMember::numberOfCellsInTableView(CCTableView*)
{
    return rowCount;
}

// Reuses a cell that scrolled out of view, emptied of its old row, or makes a new one. A record
// that cannot be found yields a blank cell rather than null, so the table still gets a cell for
// the index.
CCTableViewCell* ZR_LayerGuildMember::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    CCNode* row = nullptr;
    if (page == vqGuildPage_Member)
    {
        if (ZR_GuildMemberTemplete* member = recordAt<ZR_GuildMemberTemplete>(guild->getGuildMemberArray(), idx))
            row = ZR_LayerGuildNumberItem::create(member, viewerOwnsGuild());
    }
    else if (page == vqGuildPage_Request)
    {
        if (ZR_GuildRequestTemplete* request = recordAt<ZR_GuildRequestTemplete>(guild->getGuildRequestArray(), idx))
            row = ZR_NodeGuildAgreeNumber::create(request);
    }
    else if (page == vqGuildPage_Energy)
    {
        if (ZR_GetActivityTemplete* gift = recordAt<ZR_GetActivityTemplete>(guild->getGuildGetEnergyArray(), idx))
            if (ZR_GuildMemberTemplete* giver = guild->getMemberInfoByRoleName(gift->getGetActivityName()))
                row = ZR_NodeGuildGetActivity::create(giver, viewerOwnsGuild());
    }
    if (row)
    {
        // Puts the row at the middle of the cell: a cell of 600 by 100 gives (300, 50).
        row->setPosition(ccp(cellSize.width / 2, cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

void ZR_LayerGuildMember::onMemberCloseClick(CCObject*)
{
    popLayer(true);
}

// A tap on the open page is ignored. Otherwise fresh data is requested, the other two tables are
// dropped and the known members are drawn without waiting for the replies.
void ZR_LayerGuildMember::onGuildMemberClicked(CCObject*)
{
    if (page == vqGuildPage_Member)
        return;
    page = vqGuildPage_Member;
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    guild->cs_family_get_role_send_energy_list();
    guild->cs_family_get_info();
    dropTable(requestTable);
    dropTable(giftTable);
    dirty();
}

void ZR_LayerGuildMember::onGuildVerifyClicked(CCObject*)
{
    if (page == vqGuildPage_Request)
        return;
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    if (!guild->getGuildCanAgreeJoin() || guild->getGuildOfficalPosition() == 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("你没有添加成员的权限");
        return;
    }
    // Requests open in a list screen of their own that takes this one's place. It is created
    // before page changes, so a failure leaves the current page intact.
    ZR_LayerGuildAgreeList* list = ZR_LayerGuildAgreeList::create();
    if (!list)
        return;
    page = vqGuildPage_Request;
    // Kept alive through the replacement that removes it.
    retain();
    // The pool returns the extra reference after the handler has finished, so the members are
    // still valid until then.
    autorelease();
    replaceLayer(list, false);
}

// The gift list is requested even when its page is already open, so a second tap works as a
// refresh; the tables are swapped only on a real change of page.
void ZR_LayerGuildMember::onActivityGetClicked(CCObject*)
{
    if (page != vqGuildPage_Energy)
    {
        page = vqGuildPage_Energy;
        dropTable(memberTable);
        dropTable(requestTable);
        dirty();
    }
    ZR_GuildDataManager::getInstance()->cs_family_get_role_send_energy_list();
}

void ZR_LayerGuildMember::onActivityGetAllClicked(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage(kGiftBlockerSeconds);
    ZR_GuildDataManager::getInstance()->receiveAllEnergy();
    dirty();
    // Receiving may go on after this call, so a per-frame check waits for its end. If it is
    // already over, the redraw above is enough.
    if (ZR_GuildDataManager::getInstance()->isReceivingAllEnergy())
        schedule(schedule_selector(ZR_LayerGuildMember::watchReceiveAll));
}

void ZR_LayerGuildMember::watchReceiveAll(float)
{
    if (ZR_GuildDataManager::getInstance()->isReceivingAllEnergy())
        return;
    // Stops itself before the final redraw, so that redraw happens once per run.
    unschedule(schedule_selector(ZR_LayerGuildMember::watchReceiveAll));
    dirty();
}

void ZR_LayerGuildMember::onCloseClick(CCObject*, CCControlEvent) {}

// Flips the order used by the request page: the first tap turns the initial ascending sort by time
// into descending, the second turns it back.
void ZR_LayerGuildMember::onGuildOrderClicked(CCObject*, CCControlEvent)
{
    requestOrderDown = !requestOrderDown;
    dirty();
}

void ZR_LayerGuildMember::onGuildRefuseClicked(CCObject*, CCControlEvent)
{
    ZR_GuildDataManager::getInstance()->cs_family_refuse_join(0);
    dirty();
}

// Sorts the registered replies by what they need: a re-sort and redraw, a plain redraw, a redraw
// on success, or closing messages first. A reply without a body is ignored.
void ZR_LayerGuildMember::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* body = zr_replyBody(data, &id);
    if (!body)
        return;
    switch (id)
    {
    case 13210:
    case 13212:
    case 13242:
        // Sorted here whichever page is open, since onResetWnd sorts the members just on their own
        // page.
        ZR_GuildDataManager::getInstance()->reorderGuildMember();
        dirty();
        break;
    case 13218:
    case 13224:
    case 13243:
    case 13247:
    case 13249:
        dirty();
        break;
    case 13220:
    {
        // Starts at 1 so that a byte that cannot be read counts as failure; 0 is the value that
        // redraws.
        unsigned char result = 1;
        if (body->ReadUINT8(&result) && result == 0)
            dirty();
        break;
    }
    case 13228:
    case 13229:
    case 13253:
        // Takes down open messages, such as the short one from receiving gifts, before the new
        // data is drawn.
        ZR_Message::removeALLMessage();
        dirty();
        break;
    default:
        break;
    }
}

bool ZR_LayerGuildMember::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The tab group gets the first look at a name and the base window the rest. The tabs' nodes
    // are held by m_Tabs, not by this class.
    return m_Tabs.bind(name, pNode) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGuildMember::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Unmatched names fall through to null, which leaves a menu item without a handler, so these
    // strings must equal those in the layout.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMemberCloseClick", ZR_LayerGuildMember::onMemberCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGuildMemberClicked", ZR_LayerGuildMember::onGuildMemberClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGuildVerifyClicked", ZR_LayerGuildMember::onGuildVerifyClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onActivityGetClicked", ZR_LayerGuildMember::onActivityGetClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onActivityGetAllClicked", ZR_LayerGuildMember::onActivityGetAllClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildMember::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClick", ZR_LayerGuildMember::onCloseClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGuildOrderClicked", ZR_LayerGuildMember::onGuildOrderClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGuildRefuseClicked", ZR_LayerGuildMember::onGuildRefuseClicked);
    return nullptr;
}
