/*
 * Builds a popup that lists names in a table under a heading row. init keeps the names, works out
 * the row count and row size, and then creates the table, which calls back into tableCellAtIndex
 * for the rows it shows. The list type picks both the title and the heading, and onCloseClick pops
 * the layer.
 */
#include "ZR_LayerOnesRankList.h"

#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/CrossServer/ZR_NodeUnitOnesShow.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerOnesRankList* ZR_LayerOnesRankList::create(CCArray* names, int listType)
{
    ZR_LayerOnesRankList* popup = new ZR_LayerOnesRankList();
    if (popup->init(names, listType))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerOnesRankList::ZR_LayerOnesRankList()
    : m_nRows(0)
    , m_pListName(nullptr)
    , m_pNames(nullptr)
    , m_nListType(0)
    , m_pNode(nullptr)
    , m_pTable(nullptr)
{
}

// m_pTable is not released here, because it is a child of m_pNode and belongs to it.
ZR_LayerOnesRankList::~ZR_LayerOnesRankList()
{
    CC_SAFE_RELEASE(m_pListName);
    CC_SAFE_RELEASE(m_pNames);
    CC_SAFE_RELEASE(m_pNode);
}

const char* ZR_LayerOnesRankList::titleOf(int listType)
{
    return listType == 0 || listType == 2 ? "天榜名单" : "地榜名单";
}

const char* ZR_LayerOnesRankList::headingOf(int listType)
{
    return listType == 0 || listType == 2 ? "-----------进入天榜的主公-----------" : "-----------进入地榜的主公-----------";
}

bool ZR_LayerOnesRankList::init(CCArray* names, int listType)
{
    if (!CCLayer::init())
        return false;
    // Null names become an empty list, which shows the heading alone. The array is retained
    // because cells read it again while the player scrolls.
    m_pNames = names ? names : CCArray::create();
    m_pNames->retain();
    m_nListType = listType;
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_kingsever_in.ccbi", this))
        addChild(root);
    if (m_pListName)
        m_pListName->setString(titleOf(listType));
    // One heading plus half the names, rounded up: 5 names give 1 + 6 / 2 = 4 rows, and no names
    // give 1.
    m_nRows = 1 + (m_pNames->count() + 1) / 2;
    if (ZR_NodeUnitOnesShow* measure = ZR_NodeUnitOnesShow::create(1, " "))
        m_rowSize = measure->getNodeSize();
    // Row count and row size have to be set by now, since reloadData asks for both. Without this
    // node the popup still opens, but has no table.
    if (m_pNode)
    {
        m_pTable = CCTableView::create(this, m_pNode->getContentSize());
        if (m_pTable)
        {
            m_pTable->setDirection(kCCScrollViewDirectionVertical);
            m_pTable->setDelegate(this);
            m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
            m_pNode->addChild(m_pTable);
            m_pTable->setTouchEnabled(true);
            m_pTable->reloadData();
        }
    }
    return true;
}

CCTableViewCell* ZR_LayerOnesRankList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    ZR_NodeUnitOnesShow* line = nullptr;
    if (idx == 0)
        line = ZR_NodeUnitOnesShow::create(1, headingOf(m_nListType));
    else
    {
        auto nameAt = [&](unsigned int i) -> const char* {
            CCString* s = i < m_pNames->count() ? dynamic_cast<CCString*>(m_pNames->objectAtIndex(i)) : nullptr;
            return s ? s->getCString() : nullptr;
        };
        // Row 1 takes names 0 and 1, row 3 takes 4 and 5. With 5 names, index 5 is out of range,
        // so nameAt gives null and the row is built from one name. Row 0 is handled above, as 2 *
        // idx - 2 would wrap round there.
        const char* first = nameAt(2 * idx - 2);
        const char* second = nameAt(2 * idx - 1);
        line = second ? ZR_NodeUnitOnesShow::create(0, first ? first : "", second)
                      : ZR_NodeUnitOnesShow::create(0, first ? first : "");
    }
    if (line)
    {
        line->setPosition(CCPoint(m_rowSize.width / 2, m_rowSize.height / 2));
        cell->addChild(line);
    }
    return cell;
}

void ZR_LayerOnesRankList::onCloseClick(CCObject*)
{
    popLayer(true);
}

bool ZR_LayerOnesRankList::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pListName", pNode, m_pListName) || bind(name, "m_pNode", pNode, m_pNode);
}

SEL_MenuHandler ZR_LayerOnesRankList::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerOnesRankList::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerOnesRankList::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
