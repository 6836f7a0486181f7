/*
 * Lists the generals that may be fed to the one being levelled and shows which are chosen. `init`
 * reads the layout, filters the roster into m_pGerArray, then builds a table whose cells
 * `tableCellAtIndex` fills on demand. The choices live in m_pSoldList, the caller's own array, so
 * a cell asks that list whether to mark its row. Confirming makes the level-up screen reload
 * before the window closes; the close button skips that reload.
 */
#include "ZR_NodeUpdateGerList.h"

#include <cstring>

#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGerUnit.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"
#include "Game/Window/ZR_BindMember.h"
#include "ZR_LayerGerUpdate.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_enhance_gerlist.ccbi";

// Matches by general id, not by object, so another GerData with the same id counts as chosen. A
// null list holds nothing.
bool holds(CCArray* foods, unsigned long long gerID)
{
    for (unsigned int i = 0; foods && i < foods->count(); ++i)
    {
        GerData* food = dynamic_cast<GerData*>(foods->objectAtIndex(i));
        if (food && food->getGerID() == gerID)
            return true;
    }
    return false;
}

}  // namespace

ZR_NodeUpdateGerList::ZR_NodeUpdateGerList()
    : m_pGerArray(new CCArray())
    , m_pSoldList(nullptr)
    , m_pListSize(nullptr)
    , m_pTableView(nullptr)
    , m_nGerCount(0)
    , m_CellSize(CCSize(0, 0))
    , m_TargetID(0)
{
}

ZR_NodeUpdateGerList::~ZR_NodeUpdateGerList()
{
    // m_pSoldList is left out because it was never retained here; the caller's array has to
    // outlive the window.
    CC_SAFE_RELEASE(m_pGerArray);
    CC_SAFE_RELEASE(m_pListSize);
}

ZR_NodeUpdateGerList* ZR_NodeUpdateGerList::create(CCArray* food, unsigned long long targetID)
{
    ZR_NodeUpdateGerList* window = new ZR_NodeUpdateGerList();
    if (window->init(food, targetID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_NodeUpdateGerList::init(CCArray* food, unsigned long long targetID)
{
    if (!CCLayer::init())
        return false;
    m_TargetID = targetID;
    // This row serves only to measure the cell; if it cannot be built, the size stays 0 by 0.
    if (ZR_NodeGerUnit* probe = ZR_NodeGerUnit::create((unsigned long long)-1, false))
        m_CellSize = probe->getCellSize();
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);

    // The roster from its end; generals of every star and level, chosen ones too.
    ZR_TeamData* team = ZR_TeamData::getInstance();
    // The signed index ends the walk: an empty roster starts at -1 and is skipped, where an
    // unsigned index would wrap. With five generals it runs 4, 3, 2, 1, 0.
    if (CCArray* owned = ZR_GerManager::getInstance()->getGerDataArray())
        for (int i = (int)owned->count() - 1; i >= 0; --i)
        {
            GerData* ger = dynamic_cast<GerData*>(owned->objectAtIndex((unsigned int)i));
            if (ger && !team->checkInTeam(ger) && ger->getGerID() != m_TargetID)
                m_pGerArray->addObject(ger);
        }
    // The food list and the count must be set before `reloadData` below, which calls back for the
    // number of cells and their contents.
    m_pSoldList = food;
    m_nGerCount = (int)m_pGerArray->count();

    if (m_pListSize)
    {
        DeviceHelper::convertScollerViewSuitable(m_pListSize);
        m_pTableView = zr_window::makeTable(this, this, m_pListSize->getContentSize(), m_pListSize, 1);
        m_pTableView->reloadData();
    }
    return true;
}

bool ZR_NodeUpdateGerList::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget == this && zr_window::bind(name, "m_pListSize", pNode, m_pListSize))
        return true;
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeUpdateGerList::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeUpdateGerList::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSoldClick", ZR_NodeUpdateGerList::onSoldClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onListCloseClick", ZR_NodeUpdateGerList::onListCloseClick);
    return nullptr;
}

// ---- table -------------------------------------------------------------------

void ZR_NodeUpdateGerList::tableCellTouched(CCTableView*, CCTableViewCell*) {}

void ZR_NodeUpdateGerList::scrollViewDidScroll(CCScrollView*) {}

void ZR_NodeUpdateGerList::scrollViewDidZoom(CCScrollView*) {}

CCSize ZR_NodeUpdateGerList::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_NodeUpdateGerList::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)m_nGerCount;
}

CCTableViewCell* ZR_NodeUpdateGerList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell)
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    GerData* ger = idx < m_pGerArray->count() ? dynamic_cast<GerData*>(m_pGerArray->objectAtIndex(idx)) : nullptr;
    if (!ger)
    {
        // An index with no general behind it gives a bare cell; a recycled one would otherwise go
        // on showing its old row.
        cell->removeAllChildrenWithCleanup(true);
        return cell;
    }
    ZR_NodeGerUnit* row = dynamic_cast<ZR_NodeGerUnit*>(cell->getChildByTag(kRowTag));
    if (row)
    {
        row->reSetData(ger, false);
    }
    else
    {
        cell->removeAllChildrenWithCleanup(true);
        row = ZR_NodeGerUnit::create(ger, false);
        if (!row)
            return cell;
        // Centres the row in the list's width: a list 600 wide with cells 120 high gives 300, 60.
        row->setPosition(ccp((m_pListSize ? m_pListSize->getContentSize().width : 0) / 2, m_CellSize.height / 2));
        cell->addChild(row, 0, kRowTag);
    }
    // A refilled row can be clicked again; the picker's rows only choose.
    row->setIsHeadCanClick(false);
    row->setUnitType(ZR_NodeGerUnit::kModeUpdateFood);
    // The mark is looked up at each fill, because a reused row may last have shown another
    // general.
    if (holds(m_pSoldList, ger->getGerID()))
        row->changeSel();
    return cell;
}

// ---- buttons -----------------------------------------------------------------

void ZR_NodeUpdateGerList::onSoldClick(CCObject*, unsigned int)
{
    // The choices are already in the shared list, so nothing is handed over; a parent of another
    // type is simply not reloaded.
    if (ZR_LayerGerUpdate* screen = dynamic_cast<ZR_LayerGerUpdate*>(getLogicParent()))
        screen->reloadData();
    popLayer(false);
}

void ZR_NodeUpdateGerList::onListCloseClick(CCObject*, unsigned int)
{
    popLayer(false);
}
