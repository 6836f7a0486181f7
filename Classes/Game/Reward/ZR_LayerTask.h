/*
 * Declares a window that is both data source and delegate of its own table, so the table asks it
 * for row count, row size and cells and reports touches back to it. The layout reader works with
 * it in the same way: it hands over named nodes and asks for click handlers by name. Rows live in
 * one array, and reorder works in place on the array passed to it.
 */
#ifndef __ZR_LAYERTASK_H__
#define __ZR_LAYERTASK_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCMenuItemImage;
}

// The daily missions window: a table of rows, the done missions first.
class ZR_LayerTask : public ZR_LayerWindow,
                     public cocos2d::extension::CCBMemberVariableAssigner,
                     public cocos2d::extension::CCBSelectorResolver,
                     public cocos2d::extension::CCTableViewDataSource,
                     public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerTask* create();

    virtual bool init();
    virtual void onResetWnd();
    // Keeps the node-and-data signature of a cocos2d callfuncND selector, so it can be registered
    // as a message handler; changing the parameters would break such a cast.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onCloseClick(cocos2d::CCObject* sender);

    // Called while the layout loads, once for each node that carries a member name; the result
    // tells the reader whether the name was taken.
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    // The rows shown (ZR_TaskData), in display order.
    cocos2d::CCArray* getRows() { return m_pRows; }
    // Hands out the raw pointer without retaining it, so a caller that keeps it beyond the
    // window's life needs its own reference.
    cocos2d::extension::CCTableView* getTable() { return m_pTableView; }

    // The display order: the listed entries with the done ones moved ahead in
    // one pass (the order of those in progress is not kept).
    static void reorder(cocos2d::CCArray* rows);

protected:
    // Not public, so that instances come from create and nobody uses a window whose init has not
    // run.
    ZR_LayerTask();
    virtual ~ZR_LayerTask();

    cocos2d::CCNode* m_pNode;
    cocos2d::CCNode* m_pSize;
    cocos2d::CCMenuItemImage* m_pButton;
    cocos2d::extension::CCTableView* m_pTableView;
    cocos2d::CCArray* m_pRows;
    cocos2d::CCSize m_CellSize;
    unsigned int m_nRowCount;
};

#endif
