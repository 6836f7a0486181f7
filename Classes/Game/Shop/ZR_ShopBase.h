/*
 * Declares the common base for shop tabs, which is its own layout owner, table data source and
 * table delegate. A subclass supplies the creation, may choose a layout with setCCBFile, and then
 * calls init with a shop id. From there onResetWnd is the single refresh point: it fetches the
 * shop for the current id and makes the table show it.
 */
#ifndef __ZR_SHOPBASE_H__
#define __ZR_SHOPBASE_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_ShopGoodsItem;
class ZR_ShopInfo;

// A shop tab: a vertical table of goods rows of one shop of the shop manager.
class ZR_ShopBase : public ZR_LayerWindow,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver,
                    public cocos2d::extension::CCTableViewDataSource,
                    public cocos2d::extension::CCTableViewDelegate
{
public:
    // Call setCCBFile first if the default layout is not wanted, as the file is read here. False
    // means that the layer or its layout could not be set up.
    virtual bool init(unsigned short shopID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual unsigned short getShopID() const { return m_ShopID; }
    // Only stores the id; the table shows the new shop after the next onResetWnd.
    virtual void setShopID(unsigned short id) { m_ShopID = id; }
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The layout `init` reads.
    void setCCBFile(const char* file);
    void onBackClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // Null until onResetWnd has run with a bound panel.
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }
    cocos2d::CCNode* getPanel() const { return m_pPanel; }
    ZR_ShopInfo* getShop() const { return m_pShop; }

    // The shop id configured in row `row` of "shop_setting.xml"; false when the row is missing.
    static bool configuredShop(unsigned short row, unsigned short& shopID);

protected:
    // Protected, so instances come from subclasses.
    ZR_ShopBase();
    virtual ~ZR_ShopBase();

    // A cell holding the goods row of `item` at its centre.
    cocos2d::extension::CCTableViewCell* cellWithRow(cocos2d::extension::CCTableViewCell* cell,
                                                     ZR_ShopGoodsItem* item);

    // Measured once in init and used for each row.
    cocos2d::CCSize m_cellSize;
    // Retained; null when the manager has no shop for the id, which shows as an empty table.
    ZR_ShopInfo* m_pShop;
    // Not retained, unlike the shop.
    cocos2d::extension::CCTableView* m_pTable;
    cocos2d::CCNode* m_pPanel;
    std::string m_strCCBFile;
    unsigned short m_ShopID;
};

#endif
