/*
 * Runs a ranking page from building to refresh, while the derived page supplies the manager,
 * layout, rows, countdown text and request. init measures a row, reads the layout, builds the
 * table, starts a one-second timer and sends the request. The matching reply leads through
 * onServerMsgRecv to onResetWnd, which reloads the table. Rows come from the manager's array and
 * not from the reply, so the array must be current by then.
 */
#include "ZR_LayerRankMatch.h"

#include "Game/Events/ZR_RankMatchData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerRankMatch::ZR_LayerRankMatch(unsigned short refreshReply)
    : m_refreshReply(refreshReply)
    , m_pTimeCount(nullptr)
    , m_pHeader(nullptr)
    , m_pTitle(nullptr)
{
    // Registered before init sends the request. The reply id is a constructor argument because the
    // derived overrides cannot be called yet at this point.
    SocketClient::getInstance()->registerResponseObject(
        m_refreshReply, callfuncND_selector(ZR_LayerRankMatch::onServerMsgRecv), this);
}

ZR_LayerRankMatch::~ZR_LayerRankMatch()
{
    CC_SAFE_RELEASE(m_pTimeCount);
    CC_SAFE_RELEASE(m_pHeader);
    CC_SAFE_RELEASE(m_pTitle);
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(m_refreshReply, this);
}

bool ZR_LayerRankMatch::init(int)
{
    if (!CCLayer::init())
        return false;
    m_nCellCount = (int)manager()->getArray()->count();
    // The measuring row is autoreleased and never added to the page. Its size has to be known
    // before the table loads, as tableCellAtIndex centres rows by it.
    if (ZR_LayerWindow* measure = createRow(-1))
        m_cellSize = rowSize(measure);
    if (CCNode* root = zr_window::readLayout(layoutFile(), this))
        addChild(root);
    fitToWindowHeight(m_pNodeScroller, m_pHeader, nullptr);
    if (m_pNodeScroller)
    {
        m_pTable = CCTableView::create(this, m_pNodeScroller->getContentSize());
        if (m_pTable)
        {
            m_pTable->setSwaller(false);
            m_pTable->setDirection(kCCScrollViewDirectionVertical);
            m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
            m_pTable->setDelegate(this);
            m_pNodeScroller->addChild(m_pTable);
            m_pTable->setTouchEnabled(true);
            m_pTable->reloadData();
        }
    }
    // The first tick comes a second later, so until then the label keeps the text from its layout.
    schedule(schedule_selector(ZR_LayerRankMatch::timeTick), 1.0f);
    sendRefresh();
    return true;
}

void ZR_LayerRankMatch::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // The table does not depend on this count: numberOfCellsInTableView asks the manager's array
    // afresh.
    m_nCellCount = (int)manager()->getArray()->count();
    if (m_pTable)
        m_pTable->reloadData();
}

void ZR_LayerRankMatch::timeTick(float)
{
    // Both times are widened to signed values before subtracting, so a stop time already past
    // gives a negative number: stop 100 and server time 130 give -30, which counts as ended.
    const long long left =
        (long long)manager()->getStopTime() - (long long)SocketClient::getInstance()->getServerTime();
    if (left <= 0)
    {
        if (m_pTimeCount)
            m_pTimeCount->setString("活动已结束");
        // Only init schedules the tick, so the ended text stays once it is set.
        unschedule(schedule_selector(ZR_LayerRankMatch::timeTick));
        return;
    }
    if (m_pTimeCount)
        m_pTimeCount->setString(countdown(left).c_str());
}

void ZR_LayerRankMatch::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (zr_replyBody(data, &id) && id == m_refreshReply)
        onResetWnd();
}

unsigned int ZR_LayerRankMatch::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)manager()->getArray()->count();
}

CCTableViewCell* ZR_LayerRankMatch::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
    {
        // Clears the row of the index this cell showed before, so that rows do not pile up in
        // reused cells.
        cell->removeAllChildrenWithCleanup(true);
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // There is no header cell here, so idx is the list index itself.
    if (ZR_LayerWindow* row = createRow((int)idx))
    {
        row->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

bool ZR_LayerRankMatch::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The base class version is not called, so the inherited m_pNodeScroller is bound here too.
    // Two layout names differ from their members: m_pNode fills m_pHeader and m_pEventName fills
    // m_pTitle.
    return bind(name, "m_pTimeCount", pNode, m_pTimeCount) || bind(name, "m_pNodeScroller", pNode, m_pNodeScroller) ||
           bind(name, "m_pNode", pNode, m_pHeader) || bind(name, "m_pEventName", pNode, m_pTitle);
}

SEL_MenuHandler ZR_LayerRankMatch::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerRankMatch::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerRankMatch::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerRankMatch::scrollViewDidZoom(CCScrollView*) {}
