/*
 * Shows the guild war's fight records as a scrolling list. The list layer keeps a reference to the
 * caller's array, loads its layout, measures one spare row for the cell size and then lets the
 * table ask for rows by index. Reading a layout calls back into the owner's assign and resolve
 * methods, so bound members may be used only after that read returns. Each row copies the names
 * and the replay id out of its record, and a tap on its button hands them to the war data manager,
 * which requests the replay.
 */
#include "ZR_LayerUnionWarReport.h"

#include <string>

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "ZR_Format.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "Game/Window/ZR_TableView.h"
#include "ZR_UnionWarDataManager.h"
#include "ZR_UnionWarTouch.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const size_t kTextBytes = 256;

}  // namespace

// ---------------------------------------------------------------------------
// The list

ZR_LayerUnionWarReport::ZR_LayerUnionWarReport()
    : m_pRecords(nullptr)
    , m_nCount(0)
    , m_pListSize(nullptr)
    , m_pTable(nullptr)
{
}

ZR_LayerUnionWarReport::~ZR_LayerUnionWarReport()
{
    // The table was built with this layer as its source and delegate, so it is detached before the
    // members its callbacks read are released.
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE(m_pRecords);
    CC_SAFE_RELEASE(m_pListSize);
}

ZR_LayerUnionWarReport* ZR_LayerUnionWarReport::create(CCArray* records)
{
    // Until autorelease is called this method is the sole owner, so a failed init is answered with
    // a plain delete. The destructor copes with a half-built layer because the constructor nulls
    // the pointers.
    ZR_LayerUnionWarReport* list = new ZR_LayerUnionWarReport();
    if (list->init(records))
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

bool ZR_LayerUnionWarReport::init(CCArray* records)
{
    if (!CCLayer::init())
        return false;
    // A null array becomes an empty one, so the later count and index calls need no null check.
    // The retain also keeps that autoreleased array alive.
    m_pRecords = records ? records : CCArray::create();
    m_pRecords->retain();
    CCNode* root = zr_window::readLayout("ccbfiles/gui_coalitionlist_warfare03.ccbi", this);
    if (!root)
        return false;
    zr_unionwar::raiseButtons(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    // The count is taken once, here. Records added to the shared array later do not appear in this
    // list.
    m_nCount = m_pRecords->count();
    // This row exists only to be measured and goes with the autorelease pool. If it can't be
    // built, the row size stays 0 by 0.
    if (ZR_NodeUnionReportUnite* row = ZR_NodeUnionReportUnite::create())
        m_RowSize = row->getNodeSize();
    // Without the size node the window still opens, just with no table.
    if (m_pListSize)
    {
        // The node is adapted before its content size is read, since that size becomes the table's
        // view size.
        DeviceHelper::convertScollerViewSuitable(m_pListSize);
        m_pTable = zr_window::makeTable(this, this, m_pListSize->getContentSize(), m_pListSize);
        if (m_pTable)
        {
            m_pTable->setTouchPriority(kCCMenuHandlerPriority - 1);
            // Reloading calls the data source methods below, so the count and the row size must
            // already be set.
            m_pTable->reloadData();
        }
    }
    return true;
}

CCSize ZR_LayerUnionWarReport::cellSizeForTable(CCTableView*)
{
    return m_RowSize;
}

unsigned int ZR_LayerUnionWarReport::numberOfCellsInTableView(CCTableView*)
{
    return m_nCount;
}

CCTableViewCell* ZR_LayerUnionWarReport::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    // A reused cell still holds the row of another index. It is emptied and given a new row, so
    // nothing of the old record can linger.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (ZR_NodeUnionReportUnite* row = ZR_NodeUnionReportUnite::create())
    {
        cell->addChild(row);
        // The array is shared with the caller and may have shrunk since the count was taken; an
        // index past its end gives a row without data instead of a bad read.
        if (idx < m_pRecords->count())
            row->setData(m_pRecords->objectAtIndex(idx));
        // The row's origin goes to the middle of the cell: for a 600 by 100 cell that is (300,
        // 50).
        row->setPosition(ccp(m_RowSize.width / 2, m_RowSize.height / 2));
    }
    return cell;
}

void ZR_LayerUnionWarReport::onCloseClick(CCObject*)
{
    popLayer(true);
}

bool ZR_LayerUnionWarReport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The chain stops at the first name that matches, and names unknown here are left to the base
    // window.
    return zr_window::bind(name, "m_pListSize", pNode, m_pListSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerUnionWarReport::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns from this method on a match and refers to pTarget and pSelectorName by
    // name, so the parameters must keep those names.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerUnionWarReport::onCloseClick);
    return nullptr;
}

// ---------------------------------------------------------------------------
// A row

ZR_NodeUnionReportUnite::ZR_NodeUnionReportUnite()
    : m_pCellSize(nullptr)
    , m_pBattleDetail(nullptr)
    , m_pBattleResult(nullptr)
    , m_ReplayId(0)
{
    // The layout may lack some stars, and both setData and the destructor test these pointers, so
    // they must start as null.
    for (CCSprite*& star : m_pStar)
        star = nullptr;
}

ZR_NodeUnionReportUnite::~ZR_NodeUnionReportUnite()
{
    CC_SAFE_RELEASE(m_pCellSize);
    CC_SAFE_RELEASE(m_pBattleDetail);
    CC_SAFE_RELEASE(m_pBattleResult);
    for (CCSprite* star : m_pStar)
        CC_SAFE_RELEASE(star);
}

ZR_NodeUnionReportUnite* ZR_NodeUnionReportUnite::create()
{
    ZR_NodeUnionReportUnite* row = new ZR_NodeUnionReportUnite();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeUnionReportUnite::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/obj_coalitionlist_unit.ccbi", this);
    if (!root)
        return false;
    // Ahead of the list's table, which stands at the window's controls' priority.
    zr_unionwar::raiseButtons(root, kCCMenuHandlerPriority - 2);
    addChild(root);
    return true;
}

CCSize ZR_NodeUnionReportUnite::getNodeSize()
{
    return m_pCellSize ? m_pCellSize->getContentSize() : CCSizeZero;
}

void ZR_NodeUnionReportUnite::setData(void* data)
{
    // The cast back from void* is valid only if the pointer was passed in as a CCObject*, as
    // objectAtIndex returns it. The dynamic cast then turns away null and other types, leaving the
    // row unchanged.
    CCObject* object = static_cast<CCObject*>(data);
    ZR_UnionFighteRecord* record = dynamic_cast<ZR_UnionFighteRecord*>(object);
    if (!record)
        return;
    const unsigned int stars = record->getWinStar();
    // With 2 stars the first two sprites show and the third is hidden. A count above 3 leaves the
    // sprites as they were.
    if (stars <= 3)
        for (unsigned int k = 0; k < 3; ++k)
            if (m_pStar[k])
                m_pStar[k]->setVisible(k < stars);
    m_AttackName = record->getAttackName();
    m_DefineName = record->getDefineName();
    if (m_pBattleDetail)
        m_pBattleDetail->setString(
            ZR_Format::fill(ZR_TextMgr::getText("50000009"), {m_AttackName, m_DefineName}, kTextBytes).c_str());
    // Result 2 picks the first text and every other value the second; both are filled with the
    // winner's family name and the star count.
    if (m_pBattleResult)
        m_pBattleResult->setString(ZR_Format::fill(ZR_TextMgr::getText(record->getResult() == 2 ? "50000010" : "50000011"),
                                                   {record->getWinFamilyName(), (int)stars}, kTextBytes)
                                       .c_str());
    m_ReplayId = record->getRecordUID();
}

void ZR_NodeUnionReportUnite::onCheckClick(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    // Both names are stored before the request goes out, so they are in place by the time a reply
    // is handled.
    war->setReplayAttackName(m_AttackName.c_str());
    war->setReplayDefineName(m_DefineName.c_str());
    war->cs_family_fight_replay(m_ReplayId);
}

bool ZR_NodeUnionReportUnite::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "cellsize", pNode, m_pCellSize) ||
           zr_window::bind(name, "m_pBattleDetail", pNode, m_pBattleDetail) ||
           zr_window::bind(name, "m_pBattleResult", pNode, m_pBattleResult) ||
           zr_window::bind(name, "m_pStar1", pNode, m_pStar[0]) ||
           zr_window::bind(name, "m_pStar2", pNode, m_pStar[1]) ||
           zr_window::bind(name, "m_pStar3", pNode, m_pStar[2]) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeUnionReportUnite::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCheckClick", ZR_NodeUnionReportUnite::onCheckClick);
    return nullptr;
}
