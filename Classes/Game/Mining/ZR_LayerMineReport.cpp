/*
 * Shows the mining attack reports as a table inside a layout shared with the mine area. init()
 * reads the row layout and the main layout, then builds the table in the bound container; the
 * table fetches each report from the mining manager by index. The rest of init() adapts the shared
 * layout to this tab by hiding nodes and locking the tab's own button, and resets the manager's
 * count of new reports. The mine area tab pops this layer, while the help tab pushes another one
 * on top.
 */
#include "ZR_LayerMineReport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Mining/ZR_LayerMineHelp.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Mining/ZR_NodeMineReport.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const int kRowTag = 10001;

}  // namespace

ZR_LayerMineReport::ZR_LayerMineReport()
    : size(nullptr), m_pReportContainer(nullptr), m_pNodeTips(nullptr), m_pNodeMineBtn(nullptr),
      m_pFightReportBtn(nullptr), m_pMineAreaBtn(nullptr), m_pNodeNewHistNum(nullptr), m_pLabelHistNumber(nullptr),
      m_cellSize(CCSizeZero), m_pTableView(nullptr)
{
}

ZR_LayerMineReport::~ZR_LayerMineReport()
{
    // Done before the releases: the table was made for m_pReportContainer and has this layer as
    // data source and delegate.
    zr_window::detachTable(m_pTableView);
    CC_SAFE_RELEASE(size);
    CC_SAFE_RELEASE(m_pReportContainer);
    CC_SAFE_RELEASE(m_pNodeTips);
    CC_SAFE_RELEASE(m_pNodeMineBtn);
    CC_SAFE_RELEASE(m_pFightReportBtn);
    CC_SAFE_RELEASE(m_pMineAreaBtn);
    CC_SAFE_RELEASE(m_pNodeNewHistNum);
    CC_SAFE_RELEASE(m_pLabelHistNumber);
}

ZR_LayerMineReport* ZR_LayerMineReport::create()
{
    ZR_LayerMineReport* list = new ZR_LayerMineReport();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    // autorelease() has not run on this path, so no pool will release the object again after the
    // delete.
    delete list;
    return nullptr;
}

bool ZR_LayerMineReport::init()
{
    if (!CCLayer::init())
        return false;
    // Read for its member assignments alone; the returned node is dropped.
    zr_window::readLayout("ccbfiles/obj_mail_type.ccbi", this);
    CCNode* root = zr_window::readLayout("ccbfiles/gui_main_mining.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    if (m_pReportContainer)
    {
        // The conversion comes first, so that the content size passed to makeTable() is the
        // converted one.
        DeviceHelper::convertScollerViewSuitable(m_pReportContainer);
        m_pTableView = zr_window::makeTable(this, this, m_pReportContainer->getContentSize(), m_pReportContainer);
        if (m_pTableView)
        {
            m_pTableView->setSwaller(false);
            m_pTableView->setTouchEnabled(true);
        }
    }
    if (m_pNodeTips)
        m_pNodeTips->setVisible(false);
    if (m_pNodeMineBtn)
        m_pNodeMineBtn->setVisible(false);
    if (m_pFightReportBtn)
    {
        m_pFightReportBtn->setEnabled(false);
        CCSprite* selected = dynamic_cast<CCSprite*>(m_pFightReportBtn->getSelectedImage());
        // With no selected image, or one that is not a CCSprite, the disabled image from the
        // layout stays in place.
        if (CCSpriteFrame* frame = selected ? selected->displayFrame() : nullptr)
        {
            // A disabled item draws its disabled image, so giving it the selected frame keeps the
            // open tab looking selected. A new sprite is needed because the selected one already
            // has the menu item as its parent, and a node can have only one.
            if (CCSprite* disabled = CCSprite::createWithSpriteFrame(frame))
                m_pFightReportBtn->setDisabledImage(disabled);
        }
        m_pFightReportBtn->setIsScale(false);
    }
    if (m_pNodeNewHistNum)
        m_pNodeNewHistNum->setVisible(false);
    if (m_pMineAreaBtn)
        m_pMineAreaBtn->setIsScale(false);
    // Reached only once the layout has loaded, so a window that failed to build leaves the count
    // as it was.
    ZR_MiningDataManager::getInstance()->setNewHistNum(0);
    return true;
}

bool ZR_LayerMineReport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "size", pNode, size))
    {
        // Copied here so that the table callbacks can use m_cellSize without checking the node.
        if (size)
            m_cellSize = size->getContentSize();
        return true;
    }
    // The chain stops at the first name that matches; true tells the layout reader that the member
    // was taken.
    return bind(name, "m_pReportContainer", pNode, m_pReportContainer) || bind(name, "m_pNodeTips", pNode, m_pNodeTips) ||
           bind(name, "m_pNodeMineBtn", pNode, m_pNodeMineBtn) ||
           bind(name, "m_pFightReportBtn", pNode, m_pFightReportBtn) ||
           bind(name, "m_pMineAreaBtn", pNode, m_pMineAreaBtn) ||
           bind(name, "m_pNodeNewHistNum", pNode, m_pNodeNewHistNum) ||
           bind(name, "m_pLabelHistNumber", pNode, m_pLabelHistNumber);
}

SEL_MenuHandler ZR_LayerMineReport::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMineAreaBtnClick", ZR_LayerMineReport::onCloseClick);
    // The shared layout's help tab opens the rules, as on the mine area.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onHelpClick", ZR_LayerMineReport::onHelpClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerMineReport::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerMineReport::onHelpClick(CCObject*)
{
    if (ZR_LayerMineHelp* help = ZR_LayerMineHelp::create())
        pushLayer(help, true);
}

void ZR_LayerMineReport::onResetWnd()
{
}

CCSize ZR_LayerMineReport::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerMineReport::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)ZR_MiningDataManager::getInstance()->GetVecMineReport().size();
}

CCTableViewCell* ZR_LayerMineReport::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    // May be null: a new row then stays without data, and a recycled one keeps what it showed
    // before.
    const ZR_MineReportData* report = ZR_MiningDataManager::getInstance()->GetMineReportByIndex((int)idx);
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell)
    {
        ZR_NodeMineReport* row = dynamic_cast<ZR_NodeMineReport*>(cell->getChildByTag(kRowTag));
        if (row && report)
            row->refreshData(*report);
        return cell;
    }
    cell = new CCTableViewCell();
    cell->autorelease();
    if (ZR_NodeMineReport* row = ZR_NodeMineReport::create())
    {
        if (report)
            row->refreshData(*report);
        // The tag is how the branch above finds this row again when the cell is recycled.
        row->setTag(kRowTag);
        row->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

void ZR_LayerMineReport::onCloseClick(CCObject*)
{
    popLayer(true);
}
