/*
 * Declares a popup that lists fights and is its own layout owner, table data source and table
 * delegate. The table gets its answers from two values settled in init, the row count and the cell
 * size, while the rows themselves are built from the fight array on request. The popup therefore
 * has to keep that array for as long as it lives.
 */
#ifndef __ZR_LAYEREMPERORREPLAY_H__
#define __ZR_LAYEREMPERORREPLAY_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; }

// The fights of one emperor match, each replayable from its row.
class ZR_LayerEmperorReplay : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver,
                              public cocos2d::extension::CCTableViewDataSource,
                              public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerEmperorReplay* create(cocos2d::CCArray* fights);
    // Retains the given array without copying it; null stands for no fights.
    virtual bool init(cocos2d::CCArray* fights);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Left empty because the buttons inside the rows handle the taps.
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) { return m_cellSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) { return m_nRows; }
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onCloseClick(cocos2d::CCObject* sender);
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }

protected:
    ZR_LayerEmperorReplay();
    virtual ~ZR_LayerEmperorReplay();

private:
    // Node from the layout that is handed to addList when the table is made.
    cocos2d::CCNode* m_pNodeSize;
    cocos2d::extension::CCTableView* m_pTable;
    // Counted once in init, so fights added to the array later do not show up as rows.
    unsigned int m_nRows;
    cocos2d::CCSize m_cellSize;
    cocos2d::CCArray* m_pFights;
};

#endif
