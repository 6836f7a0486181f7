/*
 * Shows the ranking as a scrolling table and asks for a neighbouring page when the table is pulled
 * past an end. resetData takes in a page and reloads the table, which calls back for its row
 * count, cell size and cells; each cell gets a fresh row object filled from the page. A pull only
 * sends a request and parks the table, so the old rows stay until resetData is called again. The
 * popup retains both its page and its owner.
 */
#include "ZR_LayerKingRank.h"

#include <cstring>

#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Contest/ZR_KingRankUnit.h"
#include "Game/Contest/ZR_LayerKing.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const int kPage = 64;
// Start of the last page that can be asked for: 448 + 64 = 512, so paging ends at place 512.
const int kLastPageStart = 448;
const float kWaitSeconds = 60;

// A label the layout did not supply is skipped, so callers need no null test.
void setNumber(CCLabelTTF* label, long long value)
{
    if (label)
        label->setString(ZR_Format::fill("%d", {value}).c_str());
}

}  // namespace

// ---------------------------------------------------------------------------
// One row

ZR_LayerKingRankUnit* ZR_LayerKingRankUnit::create()
{
    ZR_LayerKingRankUnit* row = new ZR_LayerKingRankUnit();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

ZR_LayerKingRankUnit::ZR_LayerKingRankUnit()
    : cellSize(nullptr)
    , m_pLevel(nullptr)
    , m_pItem0(nullptr)
    , m_pItem1(nullptr)
    , m_pItem2(nullptr)
    , m_pItem3(nullptr)
    , m_pName(nullptr)
    , m_pBoard(nullptr)
{
}

ZR_LayerKingRankUnit::~ZR_LayerKingRankUnit()
{
    // Each bound pointer is released here, so whatever is stored in these fields must carry its
    // own reference.
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(m_pLevel);
    CC_SAFE_RELEASE(m_pItem0);
    CC_SAFE_RELEASE(m_pItem1);
    CC_SAFE_RELEASE(m_pItem2);
    CC_SAFE_RELEASE(m_pItem3);
    CC_SAFE_RELEASE(m_pName);
    CC_SAFE_RELEASE(m_pBoard);
}

bool ZR_LayerKingRankUnit::init()
{
    if (!CCLayer::init())
        return false;
    // A layout that gives no root still leaves init successful; the members stay null and the
    // other methods allow for that.
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_king_rank_unit.ccbi", this))
        addChild(root);
    return true;
}

CCSize ZR_LayerKingRankUnit::getUnitSize()
{
    return cellSize ? cellSize->getContentSize() : CCSize(0, 0);
}

void ZR_LayerKingRankUnit::setData(ZR_KingRankUnit* row, int index)
{
    if (!row)
        return;
    if (m_pName)
        m_pName->setString(row->getName());
    // The role's own row is found by name. The colour is set but never put back, so a row object
    // must not be refilled with another entry.
    if (m_pBoard && std::strcmp(row->getName(), ZR_RoleData::getInstance()->getName()) == 0)
        m_pBoard->setColor(ccc3(0, 255, 0));
    // The index counts from 0 over the whole ranking: start 64 and table row 3 give index 67,
    // shown as place 68.
    setNumber(m_pLevel, (long long)index + 1);
    setNumber(m_pItem3, row->getToatlScore());
    // A round without a score keeps the layout's text.
    if (row->getScore1() > 0)
        setNumber(m_pItem0, row->getScore1());
    if (row->getScore2() > 0)
        setNumber(m_pItem1, row->getScore2());
    if (row->getScore3() > 0)
        setNumber(m_pItem2, row->getScore3());
}

bool ZR_LayerKingRankUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The chain stops at the first bind that returns true; a name none of them takes goes to the
    // base class.
    return bind(name, "cellSize", pNode, cellSize) || bind(name, "m_pLevel", pNode, m_pLevel) ||
           bind(name, "m_pItem0", pNode, m_pItem0) || bind(name, "m_pItem1", pNode, m_pItem1) ||
           bind(name, "m_pItem2", pNode, m_pItem2) || bind(name, "m_pItem3", pNode, m_pItem3) ||
           bind(name, "m_pName", pNode, m_pName) || bind(name, "m_pBoard", pNode, m_pBoard) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// ---------------------------------------------------------------------------
// The ranking

ZR_LayerKingRank* ZR_LayerKingRank::create()
{
    ZR_LayerKingRank* popup = new ZR_LayerKingRank();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerKingRank::ZR_LayerKingRank()
    : m_pChapterTitle(nullptr)
    , m_pNodeSize(nullptr)
    , m_pRows(nullptr)
    , m_nRows(0)
    , m_pTable(nullptr)
    , m_start(0)
    , m_type(0)
    , m_pOwner(nullptr)
{
}

ZR_LayerKingRank::~ZR_LayerKingRank()
{
    // However the window goes, the contest screen stops holding it.
    if (m_pOwner)
    {
        // The reference taken in setOwner keeps the owner valid here. The comparison leaves the
        // owner alone when it already holds another window or none.
        if (m_pOwner->getRank() == this)
            m_pOwner->removeRank();
        m_pOwner->release();
    }
    CC_SAFE_RELEASE(m_pChapterTitle);
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(m_pRows);
}

void ZR_LayerKingRank::setOwner(ZR_LayerKing* owner)
{
    // Retaining before releasing keeps the owner alive when the same one is set twice.
    CC_SAFE_RETAIN(owner);
    CC_SAFE_RELEASE(m_pOwner);
    m_pOwner = owner;
}

bool ZR_LayerKingRank::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_king_rank.ccbi", this))
        addChild(root);
    // A throwaway row gives the cell size. Size and row count must be ready before the table is
    // created, because creation already asks this data source for them.
    if (ZR_LayerKingRankUnit* measure = ZR_LayerKingRankUnit::create())
        m_cellSize = measure->getUnitSize();
    m_nRows = 0;
    if (m_pNodeSize)
    {
        m_pTable = CCTableView::create(this, m_pNodeSize->getContentSize());
        if (m_pTable)
        {
            m_pTable->setDirection(kCCScrollViewDirectionVertical);
            m_pTable->setDelegate(this);
            m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
            // The table is not retained separately: it lives as a child of m_pNodeSize, which this
            // popup holds.
            m_pNodeSize->addChild(m_pTable);
        }
    }
    return true;
}

void ZR_LayerKingRank::resetData(unsigned char type, CCArray* rows, unsigned short start)
{
    CC_SAFE_RETAIN(rows);
    CC_SAFE_RELEASE(m_pRows);
    m_pRows = rows;
    m_nRows = rows ? rows->count() : 0;
    m_start = start;
    m_type = type;
    // With a last period of 7, type 2 puts 8 in the title and any other type puts 7.
    if (m_pChapterTitle)
        m_pChapterTitle->setString(
            ZR_Format::fill("第%d届 排名", {(long long)ZR_KingDataManager::getInstance()->getLastPeriodId() +
                                               (type == 2 ? 1 : 0)})
                .c_str());
    // Reloading reads m_nRows, and the cells read m_pRows and m_start, so all three are set first.
    if (m_pTable)
        m_pTable->reloadData();
}

CCTableViewCell* ZR_LayerKingRank::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    // Rows are never reused, so no colour carries over from another row.
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    if (ZR_LayerKingRankUnit* unit = ZR_LayerKingRankUnit::create())
    {
        unit->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(unit);
        // An index past the page, or an entry of another class, leaves the row with the layout's
        // own text.
        if (m_pRows && idx < m_pRows->count())
            unit->setData(dynamic_cast<ZR_KingRankUnit*>(m_pRows->objectAtIndex(idx)), (int)m_start + (int)idx);
    }
    return cell;
}

int ZR_LayerKingRank::previousPageStart() const
{
    // Goes back 64 places but not below 0: start 100 gives 36 and start 30 gives 0.
    if (m_start == 0)
        return -1;
    return m_start < kPage ? 0 : m_start - kPage;
}

int ZR_LayerKingRank::nextPageStart() const
{
    // Fewer than 64 rows means the ranking ends on this page. A full page at 384 leads to 448, and
    // 448 leads nowhere.
    if (m_start >= kLastPageStart || m_nRows < (unsigned int)kPage)
        return -1;
    return m_start + kPage;
}

void ZR_LayerKingRank::scrollViewDidScroll(CCScrollView* view)
{
    // Nothing is asked for while a finger is dragging; the pull is judged as the view glides or
    // bounces afterwards.
    if (!view || view->isTouchMoved() || !view->getContainer())
        return;
    const float c = m_cellSize.height;
    const float y = view->getContainer()->getPositionY();
    const float h = view->getViewSize().height;
    const float n = (float)m_nRows;
    // Rows fill from the top, where the container rests at h - n * c. With h 400, c 50 and n 64
    // that is -2800, so a y below -2825, half a row further, asks for the previous page.
    if (y < h - (n + 0.5f) * c)
    {
        const int start = previousPageStart();
        if (start < 0)
            return;
        ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
        ZR_KingDataManager::getInstance()->cs_king_rank(m_type, (unsigned short)start, kPage);
        // Left running, the glide or bounce would call this method again with y still past the
        // limit and repeat the request.
        view->getContainer()->stopAllActions();
        view->unscheduleAllSelectors();
        view->getContainer()->setPosition(CCPoint(0, h - n * c));
    }
    else if (y > 0.5f * c)
    {
        // At the bottom the container rests at 0, so in the same example a y above 25 leads here.
        // A page shorter than the view rests higher and can also get here, but nextPageStart
        // answers -1 for it.
        const int start = nextPageStart();
        if (start < 0)
            return;
        ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
        ZR_KingDataManager::getInstance()->cs_king_rank(m_type, (unsigned short)start, kPage);
        view->getContainer()->stopAllActions();
        view->unscheduleAllSelectors();
        view->getContainer()->setPosition(CCPoint(0, 0));
    }
}

void ZR_LayerKingRank::onCloseClick(CCObject*)
{
    if (m_pOwner)
        m_pOwner->removeRank();
    popLayer(false);
}

bool ZR_LayerKingRank::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pChapterTitle", pNode, m_pChapterTitle) || bind(name, "m_pNodeSize", pNode, m_pNodeSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerKingRank::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler when target and name both match; anything else falls through
    // to null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerKingRank::onCloseClick);
    return nullptr;
}
