/*
 * Declares a window that is at once the owner of its layout and the data source and delegate of
 * its table. The layout reader supplies the nodes first, then init() creates the table, which
 * pulls its rows through the data source methods. The row size is kept here; the rows themselves
 * are not.
 */
#ifndef __ZR_LAYERLIMITTIMEGODREWARD_H__
#define __ZR_LAYERLIMITTIMEGODREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

// The prayer ranking with each place's reward, one row per entry of the ranking as
// the table asks for it.
class ZR_LayerLimitTimeGodReward : public ZR_LayerWindow,
                                   public cocos2d::extension::CCBMemberVariableAssigner,
                                   public cocos2d::extension::CCBSelectorResolver,
                                   public cocos2d::extension::CCTableViewDataSource,
                                   public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerLimitTimeGodReward* create();

    virtual bool init();
    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    // The delegate interfaces demand these three; touching a row, scrolling and zooming do nothing
    // extra here.
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onCloseClick(cocos2d::CCObject* sender);

    // Null before init() and when the layout brought no scroll node, so callers have to check it.
    cocos2d::extension::CCTableView* getTable() { return m_pTable; }

protected:
    ZR_LayerLimitTimeGodReward();
    virtual ~ZR_LayerLimitTimeGodReward();

private:
    // Bound while the row layout is read, before the window's own layout.
    cocos2d::CCNode* m_pNodeSize;
    cocos2d::CCNode* m_pScroll;
    // Not retained: valid as long as m_pScroll keeps it as a child.
    cocos2d::extension::CCTableView* m_pTable;
    // Copied from m_pNodeSize in init(); one size serves the whole table.
    cocos2d::CCSize m_cellSize;
};

#endif
