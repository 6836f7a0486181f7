/*
 * Lists the player's missions with the finished ones moved to the front, and shows what a claimed
 * mission gave. onResetWnd() copies the usable entries from ZR_TaskManager into m_pRows, sorts
 * them with reorder() and reloads the table, which then builds its cells from that copy. Two
 * server replies reach onServerMsgRecv(): new mission data empties the list and marks the window
 * dirty, and a reward reply opens a pop-up with the mission's rewards. m_nRowCount and m_pRows
 * have to change together before each reload, because the table reads both.
 */
#include "ZR_LayerTask.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "Game/Item/RewardTempleteValue.h"
#include "Game/Reward/ZR_NodeTaskUnit.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_mission.ccbi";
const char* const kRowLayout = "ccbfiles/obj_mission_unit.ccbi";
const unsigned short kInfoReply = 13602;
const unsigned short kRewardReply = 13604;
// The constructor and the destructor both loop over this list, so an id added here is registered
// and unregistered alike; onServerMsgRecv() needs a branch for it too.
const unsigned short kReplies[] = {kRewardReply, kInfoReply};

// Count and target of an entry; false without a template.
bool progressOf(CCObject* object, int& count, int& target)
{
    // The cast gives null for a null or foreign object, which then ends as "no template" and
    // leaves count and target untouched.
    ZR_TaskData* entry = dynamic_cast<ZR_TaskData*>(object);
    ZR_TaskTemplete* templete =
        entry ? ZR_TaskManager::getInstance()->getTempleteByMessionsID(entry->getMissionId()) : nullptr;
    if (!templete)
        return false;
    count = entry->getMissionCompleteTimes();
    target = templete->getMissionTimes();
    return true;
}

bool inProgress(CCObject* object)
{
    int count = 0, target = 0;
    // A count of 2 with a target of 5 is in progress; 5 of 5 is not, and neither is a negative
    // count.
    return progressOf(object, count, target) && count >= 0 && count < target;
}

bool done(CCObject* object)
{
    int count = 0, target = 0;
    return progressOf(object, count, target) && ZR_TaskManager::isDone((short)count, (unsigned short)target);
}

}  // namespace

ZR_LayerTask::ZR_LayerTask()
    : m_pNode(nullptr)
    , m_pSize(nullptr)
    , m_pButton(nullptr)
    , m_pTableView(nullptr)
    , m_pRows(new CCArray())
    , m_nRowCount(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerTask::onServerMsgRecv), this);
}

ZR_LayerTask::~ZR_LayerTask()
{
    // The client may be gone before the window, and it must not keep a pointer to a destroyed one.
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    if (m_pTableView)
    {
        // The table keeps plain pointers to this window and may outlive this body. They are
        // cleared before m_pNode, on which the table was made, is released.
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
    }
    CC_SAFE_RELEASE(m_pNode);
    CC_SAFE_RELEASE(m_pSize);
    CC_SAFE_RELEASE(m_pButton);
    m_pRows->release();
}

ZR_LayerTask* ZR_LayerTask::create()
{
    ZR_LayerTask* window = new ZR_LayerTask();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerTask::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // The row layout is read only for its "size" (the graph is not kept).
    zr_window::readLayout(kRowLayout, this);
    // Copied before the table is made, as the table asks for the cell size. The bound node
    // survives the dropped row layout through the reference held in m_pSize.
    if (m_pSize)
        m_CellSize = m_pSize->getContentSize();
    if (m_pButton)
        m_pButton->setSoundFile(" ");
    // The table reports no rows until onResetWnd() below has filled m_pRows.
    m_nRowCount = 0;
    if (m_pNode)
    {
        m_pTableView = zr_window::makeTable(this, this, m_pNode->getContentSize(), m_pNode);
        if (m_pTableView)
        {
            m_pTableView->setSwaller(false);
        }
    }
    onResetWnd();
    return true;
}

bool ZR_LayerTask::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    using zr_window::bind;
    return bind(name, "m_pNode", pNode, m_pNode) || bind(name, "m_pButton", pNode, m_pButton) ||
           bind(name, "size", pNode, m_pSize);
}

SEL_MenuHandler ZR_LayerTask::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerTask::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerTask::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerTask::reorder(CCArray* rows)
{
    const unsigned int count = rows ? rows->count() : 0;
    // Swaps each unfinished row with the nearest finished row after it. Unfinished A and B before
    // finished C and D become C, B, A, D and then C, D, A, B. Since rows are swapped and not
    // shifted, unfinished ones can change their order: A, B, C with C finished gives C, B, A. Rows
    // that are neither in progress nor finished are never picked and keep their place.
    for (unsigned int i = 0; i < count; ++i)
    {
        if (!inProgress(rows->objectAtIndex(i)))
            continue;
        for (unsigned int j = i + 1; j < count; ++j)
        {
            if (done(rows->objectAtIndex(j)))
            {
                rows->exchangeObjectAtIndex(i, j);
                break;
            }
        }
    }
}

void ZR_LayerTask::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // The rows are a separate array, so sorting them leaves the manager's own array in its order.
    m_pRows->removeAllObjects();
    ZR_TaskManager* manager = ZR_TaskManager::getInstance();
    CCArray* list = manager->getTaskArray();
    for (unsigned int i = 0; list && i < list->count(); ++i)
    {
        ZR_TaskData* entry = dynamic_cast<ZR_TaskData*>(list->objectAtIndex(i));
        // Entries with a negative count or without a template are left out, since progress could
        // not be worked out for them.
        if (entry && entry->getMissionCompleteTimes() >= 0 && manager->getTempleteByMessionsID(entry->getMissionId()))
            m_pRows->addObject(entry);
    }
    // Set before the reload, during which the table asks numberOfCellsInTableView() for it.
    m_nRowCount = m_pRows->count();
    reorder(m_pRows);
    if (m_pTableView)
        m_pTableView->reloadData();
}

void ZR_LayerTask::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kInfoReply)
    {
        // Drops the old entries and their cells at once, so the table cannot show missions from
        // before the new data. onResetWnd() is the one place that fills the rows again.
        m_pRows->removeAllObjects();
        m_nRowCount = 0;
        if (m_pTableView)
            m_pTableView->reloadData();
        dirty();
        return;
    }
    if (id != kRewardReply)
        return;
    ZR_Message::removeALLMessage();
    unsigned short missionId = 0;
    // A reply too short to hold the mission id is logged and dropped without refreshing the list.
    if (!buffer->ReadUINT16(&missionId))
    {
        zr_logCutReply(kRewardReply);
        return;
    }
    ZR_TaskTemplete* templete = ZR_TaskManager::getInstance()->getTempleteByMessionsID(missionId);
    // The rewards are looked up in the local template, as only the id is read from the reply;
    // without a template the player sees a message that the claim conditions are not met.
    if (!templete)
    {
        ZR_Message::sharedZR_Message()->showMessage("未达到领取条件");
        return;
    }
    CCArray* rewards = templete->getReward();
    ZR_LayerWindow* popup = nullptr;
    RewardTempleteValue* only =
        rewards->count() == 1 ? dynamic_cast<RewardTempleteValue*>(rewards->objectAtIndex(0)) : nullptr;
    // One reward gets the single-reward pop-up; two or more, none, or a single entry of an
    // unexpected type go to the list pop-up.
    if (only)
        popup = ZR_LayerRewardOne::createNoShare(only->getType(), only->getValueID(), only->getNumber());
    else
        popup = ZR_LayerRewardMore::create(rewards);
    dirty();
    // The pop-up may not be made (no rewards): nothing is pushed then.
    if (popup)
        pushLayer(popup, true);
}

void ZR_LayerTask::onCloseClick(CCObject*)
{
    popLayer(true);
}

unsigned int ZR_LayerTask::numberOfCellsInTableView(CCTableView*)
{
    return m_nRowCount;
}

CCSize ZR_LayerTask::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

CCTableViewCell* ZR_LayerTask::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    // A reused cell still holds the row of the mission it showed before, which has to go before a
    // new one is added.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // An index past the end gives a null entry, and the row is still made and handed that null.
    ZR_TaskData* entry = idx < m_pRows->count() ? dynamic_cast<ZR_TaskData*>(m_pRows->objectAtIndex(idx)) : nullptr;
    if (ZR_NodeTaskUnit* row = ZR_NodeTaskUnit::create())
    {
        row->setTaskData(entry);
        cell->addChild(row);
        // Puts the row at the centre of the cell: a cell of 400 by 80 places it at (200, 40).
        row->setPosition(ccp(m_CellSize.width / 2, m_CellSize.height / 2));
    }
    return cell;
}

void ZR_LayerTask::tableCellTouched(CCTableView*, CCTableViewCell*) {}

void ZR_LayerTask::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerTask::scrollViewDidZoom(CCScrollView*) {}
