/*
 * Declares the report tab as a window that is also its layout's target and its table's data source
 * and delegate. The member names matter, because the layout binds its nodes to them by string.
 * Nodes bound this way are released in the destructor, whereas the table is detached there
 * instead. Reports are not stored here; the table callbacks read them from the mining manager.
 */
#ifndef __ZR_LAYERMINEREPORT_H__
#define __ZR_LAYERMINEREPORT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }

// The attack history tab of the mining screen: one rich-text row per report.
class ZR_LayerMineReport : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver,
                           public cocos2d::extension::CCTableViewDataSource,
                           public cocos2d::extension::CCTableViewDelegate
{
public:
    static ZR_LayerMineReport* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    void onCloseClick(cocos2d::CCObject* sender);
    void onHelpClick(cocos2d::CCObject* sender);
    // Null when the layout gave no container to put the table in.
    cocos2d::extension::CCTableView* getTable() const { return m_pTableView; }

protected:
    ZR_LayerMineReport();
    virtual ~ZR_LayerMineReport();

private:
    // Serves only as a measure: its content size is copied to m_cellSize when it is bound.
    cocos2d::CCNode* size;
    cocos2d::CCNode* m_pReportContainer;
    cocos2d::CCNode* m_pNodeTips;
    cocos2d::CCNode* m_pNodeMineBtn;
    // The button of this very tab; init() disables it and gives it the selected look.
    cocos2d::CCMenuItemImage* m_pFightReportBtn;
    // Leads back to the mine area, since its click handler pops this layer.
    cocos2d::CCMenuItemImage* m_pMineAreaBtn;
    cocos2d::CCNode* m_pNodeNewHistNum;
    cocos2d::CCLabelTTF* m_pLabelHistNumber;
    // Shared by all rows; cells are centred by half of it, so 600 x 100 would put a row at (300,
    // 50).
    cocos2d::CCSize m_cellSize;
    cocos2d::extension::CCTableView* m_pTableView;
};

#endif
