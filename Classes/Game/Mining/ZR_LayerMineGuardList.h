/*
 * Declares the shared base of the guard lists: a window that is its own layout target, table data
 * source and table delegate. A derived class passes a row mode to the constructor and supplies the
 * records, the lookup of a single record and the row callback, while the base handles the layout,
 * the table and the cells. The table stays null unless init() found a node to hold it, so users of
 * getTable() must check the result.
 */
#ifndef __ZR_LAYERMINEGUARDLIST_H__
#define __ZR_LAYERMINEGUARDLIST_H__

#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

#include "Game/Mining/ZR_MiningDataManager.h"

// A list of guard rows over one of the mining manager's partner lists,
// stretched to the screen's height; the two lists differ in records, row mode and callback.
class ZR_LayerMineGuardList : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver,
                              public cocos2d::extension::CCTableViewDataSource,
                              public cocos2d::extension::CCTableViewDelegate
{
public:
    virtual bool init();
    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onNodeLoaded() {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    // One size for all rows; it is zero until a layout assigns "cellSize".
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) { return m_cellSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    void onCloseClick(cocos2d::CCObject* sender);
    cocos2d::extension::CCTableView* getTable() const { return m_pTableView; }
    cocos2d::CCNode* getPositionSign() const { return m_pPositionSign; }

protected:
    ZR_LayerMineGuardList(int mode);
    virtual ~ZR_LayerMineGuardList();

    // Its size is the row count, so it must describe the same list, in the same order, as
    // recordAt().
    virtual const std::vector<ZR_MineFriendData>& records() const = 0;
    // May return null; the row is then not refreshed.
    virtual const ZR_MineFriendData* recordAt(int i) const = 0;
    // Paired with this layer as the target in SetCallBack(), so the selector must be a method of
    // the derived class or its bases.
    virtual cocos2d::SEL_CallFunc rowCallback() const = 0;

    cocos2d::CCSize m_cellSize;
    cocos2d::extension::CCTableView* m_pTableView;
    cocos2d::CCNode* m_pPositionSign;
    // Handed unchanged to ZR_NodeMineFriendInvite::create() for each new row.
    int m_mode;
};

#endif
