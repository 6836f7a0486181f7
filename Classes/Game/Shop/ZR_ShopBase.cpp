/*
 * Loads a shop layout and fills its panel with a table of goods. init stores the shop id, measures
 * a row, reads the layout and calls onResetWnd, which looks up the shop and creates the table on
 * first use or reloads it afterwards. The table then calls back into this class for its cell size,
 * row count and cells, all answered from m_pShop and m_cellSize, so both must be set before a
 * reload.
 */
#include "ZR_ShopBase.h"

#include <cstdlib>

#include "ZR_GameInfo.h"
#include "cocoa/CCArray.h"

#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Shop/ZR_ShopSubItem.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kDefaultLayout = "ccbfiles/gui_main_shop_2.ccbi";

}  // namespace

ZR_ShopBase::ZR_ShopBase()
    : m_cellSize(0, 0)
    , m_pShop(nullptr)
    , m_pTable(nullptr)
    , m_pPanel(nullptr)
    , m_strCCBFile(kDefaultLayout)
    , m_ShopID(0)
{
}

ZR_ShopBase::~ZR_ShopBase()
{
    // The table keeps plain pointers to its data source and delegate, so they are cleared in case
    // it outlives this layer. It is not released here because this class takes no reference to it.
    if (m_pTable)
    {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
    CC_SAFE_RELEASE(m_pShop);
    CC_SAFE_RELEASE(m_pPanel);
}

// On a missing row shopID is left untouched; text that is not a number yields 0.
bool ZR_ShopBase::configuredShop(unsigned short row, unsigned short& shopID)
{
    if (!ZR_GameInfo::GetConfigCommon("shop_setting.xml", row))
        return false;
    shopID = (unsigned short)atoi(ZR_GameInfo::GetConfigValue("shop_setting.xml", row, "shopid").c_str());
    return true;
}

void ZR_ShopBase::setCCBFile(const char* file)
{
    // A std::string cannot be built from null.
    m_strCCBFile = file ? file : "";
}

bool ZR_ShopBase::init(unsigned short shopID)
{
    if (!CCLayer::init())
        return false;
    setShopID(shopID);
    // A throwaway row without goods, created only to learn the row size before the table asks for
    // it.
    if (ZR_ShopSubItem* measure = ZR_ShopSubItem::create(0, nullptr, 0))
        m_cellSize = measure->getUnitSize();
    CCNode* root = zr_window::readLayout(m_strCCBFile.c_str(), this);
    if (!root)
        return false;
    addChild(root);
    // Runs before onResetWnd, which takes the table's size from the panel, so a size changed here
    // is picked up.
    DeviceHelper::convertScollerViewSuitable(m_pPanel);
    onResetWnd();
    return true;
}

bool ZR_ShopBase::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "panel", pNode, m_pPanel);
}

SEL_MenuHandler ZR_ShopBase::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_ShopBase::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_ShopBase::onBackClicked);
    return nullptr;
}

void ZR_ShopBase::onBackClicked(CCObject*, CCControlEvent)
{
    popLayer(true);
}

void ZR_ShopBase::onResetWnd()
{
    ZR_ShopInfo* shop = ZR_ShopManager::getInstance()->getShopInfoByID(m_ShopID);
    // The new shop is retained before the old one is released, since both are often the same
    // object.
    CC_SAFE_RETAIN(shop);
    CC_SAFE_RELEASE(m_pShop);
    m_pShop = shop;
    if (m_pTable)
    {
        m_pTable->reloadData();
        return;
    }
    // Without a panel there is no table, and a later refresh tries again.
    if (!m_pPanel)
        return;
    m_pTable = zr_window::makeTable(this, this, m_pPanel->getContentSize(), m_pPanel);
    if (!m_pTable)
        return;
    m_pTable->reloadData();
}

CCSize ZR_ShopBase::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_ShopBase::numberOfCellsInTableView(CCTableView*)
{
    CCArray* goods = m_pShop ? m_pShop->getShopGoodsArray() : nullptr;
    return goods ? goods->count() : 0;
}

CCTableViewCell* ZR_ShopBase::cellWithRow(CCTableViewCell* cell, ZR_ShopGoodsItem* item)
{
    if (ZR_ShopSubItem* row = ZR_ShopSubItem::create(m_ShopID, item, 0))
    {
        // Centres the row: a 600 by 120 cell puts it at (300, 60).
        row->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

CCTableViewCell* ZR_ShopBase::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    // Cells are built new rather than dequeued, so no old row content can show up in them.
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    CCArray* goods = m_pShop ? m_pShop->getShopGoodsArray() : nullptr;
    if (goods && idx < goods->count())
        cellWithRow(cell, dynamic_cast<ZR_ShopGoodsItem*>(goods->objectAtIndex(idx)));
    // An index out of range gives an empty cell, never null.
    return cell;
}

// The delegate interface requires these three; tapping a row itself does nothing here.
void ZR_ShopBase::tableCellTouched(CCTableView*, CCTableViewCell*) {}

void ZR_ShopBase::scrollViewDidScroll(CCScrollView*) {}

void ZR_ShopBase::scrollViewDidZoom(CCScrollView*) {}
