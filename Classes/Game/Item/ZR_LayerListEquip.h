/*
 * Joins a window, the owner of its layouts and the data source and delegate of its table in one
 * class, so the layout reader and the table both call back into the same object. Everything on
 * screen derives from m_SubType and the item manager; m_nRowCount is the link between
 * onResetWnd(), which sets it, and the table callbacks.
 */
#ifndef __ZR_LAYERLISTEQUIP_H__
#define __ZR_LAYERLISTEQUIP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelFX; class CCLabelTTF; class CCMenuItemImage; class CCSpriteFrame; }

// The equipment bag: sub-type 0 lists a sell row and the owned equipment, any other
// value the equipment-fragment stacks (composable first) over the universal-fragment panel.
class ZR_LayerListEquip : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver,
                          public cocos2d::extension::CCTableViewDataSource,
                          public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListEquip* create(int subType);

    // Needs the layouts to have been read; may be called again whenever the bag or the sub-type
    // has changed.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Meant to run once, from create(): a second run would overwrite the retained tab frames
    // without releasing them.
    virtual bool init(int subType);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual int getSubType() { return m_SubType; }
    // Stores the value only; the list and tab images follow at the next onResetWnd().
    virtual void setSubType(int subType) { m_SubType = subType; }

    // Orders the manager's equipment-fragment list in place and takes its length as the row count.
    void getListUnion();
    // Relies on m_nRowCount being current, so it belongs after the rows have been counted.
    void refreshCount();
    void updateButton();

    void onEquipClicked(cocos2d::CCObject* sender);
    void onPieceClicked(cocos2d::CCObject* sender);
    void onSaleClicked(cocos2d::CCObject* sender);
    void onOverClick(cocos2d::CCObject* sender);
    // Reply 10632 (compound result).
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Null when the layout supplied no scrollsize2.
    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }

protected:
    // Not public, so that windows are made through create() and freed by reference counting.
    ZR_LayerListEquip();
    virtual ~ZR_LayerListEquip();

    int m_SubType;
    cocos2d::CCMenuItemImage* btEquip;
    cocos2d::CCMenuItemImage* btPiece;
    cocos2d::CCNode* btSale;
    cocos2d::CCLabelFX* ItemCount;
    // Gives the view size for the equipment list; scrollsize2 gives it for fragments and when the
    // table is made.
    cocos2d::CCNode* scrollsize;
    cocos2d::CCNode* scrollsize2;
    cocos2d::CCLabelTTF* nodePiece3;
    cocos2d::CCLabelTTF* nodePiece4;
    cocos2d::CCLabelTTF* nodePiece5;
    cocos2d::CCNode* m_pNodeItem;
    cocos2d::CCLabelTTF* m_pItemNumber;
    cocos2d::CCNode* m_pNodePiece;
    cocos2d::extension::CCTableView* m_pTableView;
    cocos2d::CCSize m_cellSize;
    // Rows in the table, not items: for sub-type 0 it includes the extra first row.
    int m_nRowCount;
    // The four frames are retained and are released in the destructor.
    cocos2d::CCSpriteFrame* m_pEquipNormal;
    cocos2d::CCSpriteFrame* m_pEquipSelected;
    cocos2d::CCSpriteFrame* m_pPieceNormal;
    cocos2d::CCSpriteFrame* m_pPieceSelected;
};

#endif
