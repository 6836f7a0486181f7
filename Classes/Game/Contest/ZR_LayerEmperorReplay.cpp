/*
 * Shows a match's fights as a table with one row for each fight. init takes hold of the array,
 * fixes the row count, measures a sample row and only then adds the table, which calls back into
 * tableCellAtIndex for its rows.
 */
#include "ZR_LayerEmperorReplay.h"

#include "Game/Contest/ZR_ContestList.h"
#include "Game/Contest/ZR_NodeEmperorRpUnit.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerEmperorReplay* ZR_LayerEmperorReplay::create(CCArray* fights)
{
    ZR_LayerEmperorReplay* popup = new ZR_LayerEmperorReplay();
    if (popup->init(fights))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerEmperorReplay::ZR_LayerEmperorReplay() : m_pNodeSize(nullptr), m_pTable(nullptr), m_nRows(0), m_pFights(nullptr)
{
}

ZR_LayerEmperorReplay::~ZR_LayerEmperorReplay()
{
    CC_SAFE_RELEASE(m_pNodeSize);
    // Still null if init stopped early. The array is shared with the caller of create, so emptying
    // it empties the caller's too.
    if (m_pFights)
    {
        m_pFights->removeAllObjects();
        m_pFights->release();
    }
}

bool ZR_LayerEmperorReplay::init(CCArray* fights)
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_kingup_rp.ccbi", this))
        addChild(root);
    // A new array already carries one reference and a passed one gains it by retain, so the
    // destructor's one release fits both cases.
    m_pFights = fights ? fights : new CCArray();
    if (fights)
        fights->retain();
    m_nRows = m_pFights->count();
    // The sample row has no fight and is never shown; it only supplies the size.
    if (ZR_NodeEmperorRpUnit* measure = ZR_NodeEmperorRpUnit::create(nullptr))
        m_cellSize = measure->getUnitSize();
    // The rows' replay buttons take their taps.
    m_pTable = zr_contest::addList(this, this, m_pNodeSize, true);
    return true;
}

// The index is tested against the array itself and not m_nRows, so a shrunken array yields a null
// row instead of a read past its end.
CCTableViewCell* ZR_LayerEmperorReplay::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    ZR_NodeEmperorRpUnit* row =
        m_pFights && idx < m_pFights->count() ? ZR_NodeEmperorRpUnit::create(m_pFights->objectAtIndex(idx)) : nullptr;
    return zr_contest::cellWithRow(table, row, m_cellSize);
}

void ZR_LayerEmperorReplay::onCloseClick(CCObject*)
{
    popLayer(true);
}

bool ZR_LayerEmperorReplay::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pNodeSize", pNode, m_pNodeSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerEmperorReplay::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerEmperorReplay::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEmperorReplay::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
