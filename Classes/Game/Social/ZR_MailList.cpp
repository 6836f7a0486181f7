/*
 * Shows one battle-report table as a scrolling list whose last row loads more. The records stay in
 * ZR_MailData; this list keeps just the row nodes, cached by report id, and the store revision it
 * last drew. A server reply, a message, a change of table or a new revision marks it dirty, and
 * onResetWnd() then drops the cached rows and reloads the table view. The table view in turn asks
 * for cells through the data source methods, which put cached rows into reused cells.
 */
#include "ZR_MailList.h"

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"

#include "Game/Social/ZR_MailData.h"
#include "Game/Social/ZR_MailRowCache.h"
#include "Game/Social/ZR_MailReportSubItem.h"
#include "Game/Social/ZR_MailSelectMore.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kHistList = 11502;
const unsigned short kHistMore = 11511;
const float kDesignHeight = 480.0f;

}  // namespace

ZR_MailList::ZR_MailList()
    : m_nTable(vqMailsTable_RobHist)
    , m_pLayout(nullptr)
    , m_pTableView(nullptr)
    , m_pMoreItem(nullptr)
    , m_drawnRevision(0)
{
    // Names the layout here so that it is set before create() calls init().
    setWndccb("ccbfiles/gui_main_pvprc_1.ccbi");
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(kHistList, callfuncND_selector(ZR_MailList::onServerMsgRecv), this);
    client->registerResponseObject(kHistMore, callfuncND_selector(ZR_MailList::onServerMsgRecv), this);
}

ZR_MailList::~ZR_MailList()
{
    // The socket client may already be gone at shutdown, and getInstance() is not called in that
    // case.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kHistList, this);
        SocketClient::getInstance()->unregisterResponseObject(kHistMore, this);
    }
    // Comes before the releases because something else may still hold the table view, which would
    // keep pointing at this list as its data source and delegate.
    zr_window::detachTable(m_pTableView);
    for (ZR_MailSubItem* row : m_rowCache)
        row->release();
    CC_SAFE_RELEASE(m_pMoreItem);
    CC_SAFE_RELEASE(m_pTableView);
    CC_SAFE_RELEASE(m_pLayout);
}

ZR_MailList* ZR_MailList::create()
{
    ZR_MailList* list = new ZR_MailList();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

ZR_MailList* ZR_MailList::showIn(CCNode* container, int table)
{
    ZR_MailList* list = create();
    // The table is set before the list joins the container, so the constructor's default of table
    // 5 is not what gets drawn first.
    if (list)
        list->setCurrentTable(table);
    if (container)
    {
        // The old content goes even when the list could not be made, which leaves the container
        // empty.
        container->removeAllChildren();
        if (list)
            container->addChild(list);
    }
    return list;
}

bool ZR_MailList::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    return pTarget == this && zr_window::bind(name, "layout", pNode, m_pLayout);
}

void ZR_MailList::onInitDidFinish()
{
    // One report row is made just to be measured; its size serves for all cells, the load-more row
    // included.
    m_cellSize = zr_mail::cellSizeOf(ZR_MailReportSubItem::create());
    m_pMoreItem = ZR_MailSelectMore::create();
    CC_SAFE_RETAIN(m_pMoreItem);
    if (m_pMoreItem)
        m_pMoreItem->setCurrentTable(m_nTable);
    if (m_pLayout)
    {
        // The layout is made for a screen 480 points high: grow by half the extra at each end.
        CCNode* parent = m_pLayout->getParent();
        // On a screen 568 points high this is (568 - 480) / 2 = 44 points for each end. On a
        // screen lower than 480 it is negative and the layout shrinks.
        const CCPoint extra(0, (CCDirector::sharedDirector()->getWinSize().height - kDesignHeight) / 2);
        // Converting two points and subtracting them turns the screen distance into the parent's
        // units and cancels the parent's own position.
        const float dy = parent ? parent->convertToNodeSpace(extra).y - parent->convertToNodeSpace(CCPointZero).y
                                : extra.y;
        // A zero scale would divide by zero below, so it counts as 1.
        const float scaleY = m_pLayout->getScaleY() != 0 ? m_pLayout->getScaleY() : 1.0f;
        CCSize size = m_pLayout->getContentSize();
        size.height += 2 * dy / scaleY;
        m_pLayout->setContentSize(size);
        // Setting the size grows the node away from its anchor, so the position makes up for it.
        // With 44 points and scale 1, anchor 0 moves down 44, anchor 0.5 stays, and anchor 1 moves
        // up 44.
        m_pLayout->setPositionY(m_pLayout->getPositionY() + (2 * m_pLayout->getAnchorPoint().y - 1) * dy / scaleY);
        m_pTableView = zr_window::makeTable(this, this, size, m_pLayout);
        if (m_pTableView)
        {
            m_pTableView->retain();
            m_pTableView->setContentOffset(m_pTableView->minContainerOffset(), false);
        }
    }
    ZR_LayerWindowEx::onInitDidFinish();
}

void ZR_MailList::setCurrentTable(int table)
{
    m_nTable = table;
    dirty();
}

CCNode* ZR_MailList::getRows() const
{
    return m_pTableView ? m_pTableView->getContainer() : nullptr;
}

void ZR_MailList::onMessage(unsigned int, CCObject*)
{
    dirty();
}

void ZR_MailList::visit()
{
    // A history reply that came in before this list registered (the screen asks
    // first, then makes the list) still changes the table: redraw on any change.
    ZR_MailsOperator* store = ZR_MailData::getInstance()->getOperator(m_nTable);
    if (store && store->getRevision() != m_drawnRevision)
        dirty();
    ZR_LayerWindowEx::visit();
}

void ZR_MailList::onResetWnd()
{
    ZR_MailsOperator* store = ZR_MailData::getInstance()->getOperator(m_nTable);
    // Noted at each redraw so that visit() stops marking the list until the store changes again.
    m_drawnRevision = store ? store->getRevision() : 0;
    zr_mail::freeRows(m_rowCache);
    if (!m_pTableView)
        return;
    m_pTableView->reloadData();
    // Lines up the top of the content with the top of the view, also when the content is shorter:
    // 300 points of rows in a 400 point view give an offset of 100. A redraw therefore does not
    // keep the scroll position.
    m_pTableView->setContentOffset(m_pTableView->minContainerOffset(), false);
}

CCSize ZR_MailList::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_MailList::numberOfCellsInTableView(CCTableView*)
{
    // The extra one is the load-more row, so an empty table still has one cell.
    return (unsigned int)ZR_MailData::getInstance()->getMails(m_nTable).size() + 1;
}

ZR_MailSubItem* ZR_MailList::generateItemInCache(unsigned int index)
{
    // The index is not checked here; the caller must have ruled out the load-more row first.
    const unsigned long long uid = ZR_MailData::getInstance()->getMails(m_nTable)[index]->mailUid;
    return zr_mail::rowFor(m_rowCache, uid, [] { return ZR_MailReportSubItem::create(); });
}

CCTableViewCell* ZR_MailList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    // Without cleanup, because the row taken out lives on in the cache and would otherwise lose
    // its running actions and scheduled calls.
    if (cell)
        cell->removeAllChildrenWithCleanup(false);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // With 12 reports, indexes 0 to 11 are reports and index 12 is the load-more row.
    if (idx >= (unsigned int)ZR_MailData::getInstance()->getMails(m_nTable).size())
    {
        if (m_pMoreItem)
        {
            // Set again because the table may have changed since the row was made in
            // onInitDidFinish().
            m_pMoreItem->setCurrentTable(m_nTable);
            m_pMoreItem->dirty();
            zr_mail::moveIntoCell(cell, m_pMoreItem, m_cellSize);
        }
        return cell;
    }
    if (ZR_MailSubItem* row = generateItemInCache(idx))
    {
        row->dirty();
        zr_mail::moveIntoCell(cell, row, m_cellSize);
    }
    return cell;
}

void ZR_MailList::tableCellTouched(CCTableView*, CCTableViewCell*)
{
}

void ZR_MailList::scrollViewDidScroll(CCScrollView*)
{
}

void ZR_MailList::scrollViewDidZoom(CCScrollView*)
{
}

void ZR_MailList::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kHistMore)
    {
        unsigned char table = 0;
        unsigned short count = 0;
        // A load-more reply starts with a u8 table and a u16 count. A count of 0 brings up the
        // notice that there is no more content and skips the redraw, so the list stays where the
        // reader left it; a reply too short to read falls through to the redraw.
        if (buffer->ReadUINT8(&table) && buffer->ReadUINT16(&count) && count == 0)
        {
            ZR_Message::sharedZR_Message()->showMessage("没有更多内容了");
            return;
        }
    }
    dirty();
}
