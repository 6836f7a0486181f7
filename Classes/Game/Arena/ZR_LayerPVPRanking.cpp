/*
 * Shows the arena manager's ranking list as a table and follows its changes. init measures a cell,
 * binds the layout, looks up the player's own row and then makes the table, whose callbacks read
 * the manager's list directly, so no copy is kept here. A fight reply only marks the window dirty;
 * onResetWnd looks up the own row again, reloads the table and scrolls it. The own row must be
 * looked up before rows are built or the scroll position is worked out, since both depend on it.
 */
#include "ZR_LayerPVPRanking.h"

#include <cstring>

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Arena/ZR_NodePVPInfo.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_pvp_1.ccbi";
const char* const kCellLayout = "ccbfiles/obj_role_unit.ccbi";
const unsigned short kFightReply = 10805;
const int kTutorialStep = 203;
// An index, so the list needs at least 12 records for this row to exist.
const int kTutorialRowWithoutOwn = 11;

CCArray* rankList()
{
    return ZR_DataPVPManager::getInstance()->getPVPRankArray();
}

// Gives null for an index past the end and for an entry of another type, so the result must be
// tested before use.
ZR_DataPVPRank* rankAt(unsigned int i)
{
    CCArray* list = rankList();
    return list && i < list->count() ? dynamic_cast<ZR_DataPVPRank*>(list->objectAtIndex(i)) : nullptr;
}

}  // namespace

ZR_LayerPVPRanking::ZR_LayerPVPRanking()
    : m_pSubItemPositionSign(nullptr)
    , m_pDescription(nullptr)
    , m_pTableView(nullptr)
    , m_nOwnIndex(-1)
    , m_bOwnFirst(false)
    , m_bReadingCell(false)
{
    // Registered in the constructor, so the destructor undoes it also for a list whose init
    // failed.
    SocketClient::getInstance()->registerResponseObject(
        kFightReply, callfuncND_selector(ZR_LayerPVPRanking::onServerMsgRecv), this);
}

ZR_LayerPVPRanking::~ZR_LayerPVPRanking()
{
    if (m_pTableView)
    {
        // The table calls back into this object. Both links are cut before the members go, in case
        // something else still holds the table.
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
        m_pTableView->removeFromParent();
    }
    CC_SAFE_RELEASE(m_pSubItemPositionSign);
    CC_SAFE_RELEASE(m_pDescription);
    // Asked first, so that getInstance is not called once the client is gone.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kFightReply, this);
}

ZR_LayerPVPRanking* ZR_LayerPVPRanking::create()
{
    ZR_LayerPVPRanking* list = new ZR_LayerPVPRanking();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

bool ZR_LayerPVPRanking::init()
{
    if (!CCLayer::init())
        return false;
    // Read only for the size of one cell.
    m_bReadingCell = true;
    // This object is the owner for both layouts, so m_bReadingCell tells onAssignCCBMemberVariable
    // whose members are arriving and keeps the cell's nodes out of the list's own fields.
    CCNode* cell = zr_window::readLayout(kCellLayout, this);
    m_bReadingCell = false;
    // The cell never joins the scene; cleanup stops its actions and timers.
    if (cell)
        cell->cleanup();
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // Without the sign there is no place for the table: the window still opens, and m_pTableView
    // stays null, which the later methods test.
    if (!m_pSubItemPositionSign)
        return true;
    DeviceHelper::convertScollerViewSuitable(m_pSubItemPositionSign);
    // Must come before makeTable: a row being built compares its index with tutorialIndex, which
    // reads m_nOwnIndex.
    findOwnIndex();
    m_pTableView = zr_window::makeTable(this, this, m_pSubItemPositionSign->getContentSize(), m_pSubItemPositionSign);
    if (!m_pTableView)
        return true;
    m_pTableView->setSwaller(false);
    m_pTableView->setTouchEnabled(true);
    scrollToFirstChallenge();
    return true;
}

bool ZR_LayerPVPRanking::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (m_bReadingCell)
    {
        if (std::strcmp(name, "cellSize") == 0)
        {
            if (pNode)
                m_CellSize = pNode->getContentSize();
            return true;
        }
        // The cell's other members belong to its rows.
        return true;
    }
    return zr_window::bind(name, "SubItemPositionSign", pNode, m_pSubItemPositionSign) ||
           zr_window::bind(name, "description", pNode, m_pDescription) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerPVPRanking::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerPVPRanking::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerPVPRanking::onNodeLoaded(CCNode*, CCNodeLoader*) {}

void ZR_LayerPVPRanking::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerPVPRanking::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerPVPRanking::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerPVPRanking::cellSizeForTable(CCTableView*)
{
    // One size serves the whole table, also the top ranks, whose rows are read from other layouts.
    return m_CellSize;
}

unsigned int ZR_LayerPVPRanking::numberOfCellsInTableView(CCTableView*)
{
    CCArray* list = rankList();
    return list ? list->count() : 0;
}

int ZR_LayerPVPRanking::tutorialIndex() const
{
    // An own row at index 5 flags row 3. At 0 or 1 the result is negative and ends as -1, which
    // equals no cell's index, so no row is flagged.
    const int index = m_nOwnIndex >= 0 ? m_nOwnIndex - 2 : kTutorialRowWithoutOwn;
    CCArray* list = rankList();
    return list && index >= 0 && index < (int)list->count() ? index : -1;
}

CCTableViewCell* ZR_LayerPVPRanking::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    // Cells are not reused: every reload builds its rows anew.
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    // create gives null for a null record. The cell then stays empty, but the table still gets one
    // for the index.
    if (ZR_NodePVPInfo* row = ZR_NodePVPInfo::create(rankAt(idx), (int)idx == tutorialIndex()))
    {
        row->setPosition(ccp(m_CellSize.width / 2, m_CellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

void ZR_LayerPVPRanking::findOwnIndex()
{
    // Cleared first, so that a player who has dropped out of the list does not keep the old index.
    m_nOwnIndex = -1;
    m_bOwnFirst = false;
    CCArray* list = rankList();
    const unsigned int own = ZR_RoleData::getInstance()->getUID();
    const unsigned int count = list ? list->count() : 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        ZR_DataPVPRank* record = rankAt(i);
        if (record && record->getRoleID() == own)
        {
            m_nOwnIndex = (int)i;
            m_bOwnFirst = record->getRoleRank() == 1;
            return;
        }
    }
}

void ZR_LayerPVPRanking::scrollToFirstChallenge()
{
    if (!m_pTableView)
        return;
    CCArray* list = rankList();
    const unsigned int count = list ? list->count() : 0;
    CCPoint offset = m_pTableView->getContentOffset();
    for (unsigned int i = 0; i < count; ++i)
    {
        ZR_DataPVPRank* record = rankAt(i);
        if (record && record->getCanFight())
        {
            // A larger offset moves the content up: with cells 100 high, a first match at row 4
            // adds 400. When the player holds rank 1, one row is taken back, which makes it 300.
            offset.y += i * m_CellSize.height;
            if (m_bOwnFirst)
                offset.y -= m_CellSize.height;
            break;
        }
    }
    // Clamped to the table's range: a short list stays whole on the screen.
    const float lowest = m_pTableView->minContainerOffset().y;
    const float highest = m_pTableView->maxContainerOffset().y;
    if (offset.y > highest)
        offset.y = highest;
    // This test has to be the last. With a view 400 high and 300 of content, lowest is 100 and
    // highest is 0: an offset of 100 is first cut to 0, then raised to 100 again, which keeps the
    // first row at the top.
    if (offset.y < lowest)
        offset.y = lowest;
    m_pTableView->setContentOffset(offset, false);
}

void ZR_LayerPVPRanking::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    findOwnIndex();
    if (m_pTableView)
    {
        m_pTableView->reloadData();
        scrollToFirstChallenge();
    }
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getCurTypeID(tutorial->getTutorialTpye()) == kTutorialStep && !tutorial->getIsOpen())
        tutorial->setIsNeedOpen(true);
}

void ZR_LayerPVPRanking::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // The body is not read here, as the rows come from the manager's list; a message for which
    // zr_replyBody returns nothing is ignored.
    if (zr_replyBody(data, &id) && id == kFightReply)
        dirty();
}
