/*
 * Shows the guild log as a scrolling table, with one small layout-built row per record. The screen
 * reads its layout, then onResetWnd measures a row, takes the record count from
 * ZR_GuildDataManager and builds or reloads the table, which calls back for its cells. A server
 * reply only leads to dirty(); the records stay in the manager and are looked up again whenever a
 * cell is built. In both classes the layout has to be read before onResetWnd runs, since that pass
 * works on the nodes the layout binds.
 */
#include "ZR_LayerGuildLog.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "support/CCPointExtension.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_03.ccbi";
const char* const kRowLayout = "ccbfiles/obj_coalitionlist_unit02.ccbi";
// Replies that make the screen call dirty(). Constructor and destructor walk this same array, so
// an id added here is both registered and dropped. 13224 and 13220 are the values called
// kLeaveReply and kKickReply in ZR_LayerGuildMain.cpp.
const int kReplies[] = {13231, 13224, 13220};

// Asks the manager anew on every call instead of keeping a pointer, because a log reply can
// replace the array. The result may be null, and both callers test for that.
CCArray* logList()
{
    return ZR_GuildDataManager::getInstance()->getGuildLogArray();
}

}  // namespace

ZR_LayerGuildLog::ZR_LayerGuildLog()
    : m_nCellCount(0)
    , m_pTable(nullptr)
    , m_pLogTabNode(nullptr)
{
    // Handlers are registered before init runs. If init fails, the delete in create() still goes
    // through the destructor, which drops them again.
    for (int id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerGuildLog::onServerMsgRecv), this);
}

ZR_LayerGuildLog::~ZR_LayerGuildLog()
{
    // The table was made with this object as data source and delegate, so it is detached before
    // the object is gone.
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE(m_pLogTabNode);
    // At shutdown the socket client may already be gone, so getInstance is called only while it is
    // alive.
    if (SocketClient::isAlive())
        for (int id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerGuildLog* ZR_LayerGuildLog::create()
{
    ZR_LayerGuildLog* screen = new ZR_LayerGuildLog();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool ZR_LayerGuildLog::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    // In cocos2d-x a smaller priority number gets a touch earlier, so controls one below the menu
    // default are served ahead of ordinary menus. The table receives the same value in onResetWnd.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    onResetWnd();
    return true;
}

void ZR_LayerGuildLog::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (ZR_RoleData::getInstance()->getClan() < 1)
    {
        popLayer(false);
        return;
    }
    // An empty row is built just to read its size. It is autoreleased and never gets a parent. If
    // it cannot be built, m_CellSize keeps its former value.
    if (ZR_NodeGuildLog* row = ZR_NodeGuildLog::create(nullptr))
        m_CellSize = row->get_node_size();
    CCArray* list = logList();
    m_nCellCount = list ? list->count() : 0;
    if (!m_pLogTabNode)
        return;
    // The table is made once; later passes only reload it. The node is converted first because its
    // content size, read right after, is what the table is made with.
    if (!m_pTable)
    {
        DeviceHelper::convertScollerViewSuitable(m_pLogTabNode);
        m_pTable = zr_window::makeTable(this, this, m_pLogTabNode->getContentSize(), m_pLogTabNode);
        if (m_pTable)
        {
            m_pTable->setTouchEnabled(true);
            m_pTable->setTouchPriority(kCCMenuHandlerPriority - 1);
        }
    }
    m_pLogTabNode->setVisible(true);
    // Count and cell size must be settled by now, as reloadData asks this object for both.
    if (m_pTable)
        m_pTable->reloadData();
}

CCSize ZR_LayerGuildLog::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_LayerGuildLog::numberOfCellsInTableView(CCTableView*)
{
    return m_nCellCount;
}

CCTableViewCell* ZR_LayerGuildLog::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    // A reused cell still carries the row of its former index, so it is emptied before a new row
    // goes in.
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    CCArray* list = logList();
    // The list may have shrunk since m_nCellCount was taken: with 5 counted and 3 left, indexes 3
    // and 4 return an empty cell. An entry of another type casts to null and gives a row without
    // log text.
    if (list && idx < list->count())
        if (ZR_NodeGuildLog* row = ZR_NodeGuildLog::create(dynamic_cast<ZR_GuildLogTemplete*>(list->objectAtIndex(idx))))
        {
            row->setPosition(ccp(m_CellSize.width / 2, m_CellSize.height / 2));
            cell->addChild(row);
        }
    return cell;
}

void ZR_LayerGuildLog::onCloseClick(CCObject*)
{
    popLayer(false);
}

void ZR_LayerGuildLog::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (zr_replyBody(data, &id))
        dirty();
}

bool ZR_LayerGuildLog::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The chain stops at the first bind that answers true, so the base class sees only names not
    // taken here.
    return zr_window::bind(name, "m_pLogTabNode", pNode, m_pLogTabNode) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGuildLog::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro itself returns the handler when target and name match; otherwise control falls
    // through to nullptr.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerGuildLog::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildLog::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

ZR_NodeGuildLog::ZR_NodeGuildLog()
    : m_pGuildLogTime(nullptr)
    , m_pGuildLogContent(nullptr)
    , m_pLog(nullptr)
    , nodeSize(nullptr)
{
}

ZR_NodeGuildLog::~ZR_NodeGuildLog()
{
    CC_SAFE_RELEASE(m_pGuildLogTime);
    CC_SAFE_RELEASE(m_pGuildLogContent);
    CC_SAFE_RELEASE(m_pLog);
    CC_SAFE_RELEASE(nodeSize);
}

ZR_NodeGuildLog* ZR_NodeGuildLog::create(ZR_GuildLogTemplete* log)
{
    ZR_NodeGuildLog* row = new ZR_NodeGuildLog();
    if (row->init(log))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeGuildLog::init(ZR_GuildLogTemplete* log)
{
    if (!CCLayer::init())
        return false;
    // The row outlives a log reply that replaces the log array.
    CC_SAFE_RETAIN(log);
    // Stored before the layout is read, so that after a failed read the destructor still releases
    // the reference just taken.
    m_pLog = log;
    CCNode* root = zr_window::readLayout(kRowLayout, this);
    if (!root)
        return false;
    addChild(root);
    onResetWnd();
    return true;
}

CCSize ZR_NodeGuildLog::get_node_size()
{
    // Without a bound nodeSize the result is a zero size.
    return nodeSize ? nodeSize->getContentSize() : CCSize();
}

void ZR_NodeGuildLog::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // A row made only for measuring has no record and keeps the texts its layout came with.
    if (!m_pLog)
        return;
    if (m_pGuildLogTime)
        m_pGuildLogTime->setString(zr_guild::logTimeText(m_pLog->getGuildLogTime()).c_str());
    if (m_pGuildLogContent)
        m_pGuildLogContent->setString(m_pLog->getLogContent());
}

bool ZR_NodeGuildLog::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pGuildLogTime", pNode, m_pGuildLogTime) ||
           zr_window::bind(name, "m_pGuildLogContent", pNode, m_pGuildLogContent) ||
           zr_window::bind(name, "nodeSize", pNode, nodeSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeGuildLog::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGuildLog::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
