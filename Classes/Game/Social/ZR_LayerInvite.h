/*
 * Declares the invited players' table window, which is its own layout owner, data source and
 * delegate. The layout reader calls the onAssign and onResolve methods while init runs, and the
 * table calls the cell methods afterwards.
 */
#ifndef __ZR_LAYERINVITE_H__
#define __ZR_LAYERINVITE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; }

// The list of the players the role has invited, one row each.
class ZR_LayerInvite : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver,
                       public cocos2d::extension::CCTableViewDataSource,
                       public cocos2d::extension::CCTableViewDelegate
{
public:
    // Takes `players` (inviteData records) over; autoreleased; null when it cannot be built.
    static ZR_LayerInvite* create(cocos2d::CCArray* players);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Call once, through create: a second call would overwrite the retained array pointer without
    // releasing it.
    virtual bool init(cocos2d::CCArray* players);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Touching a row does nothing; the row's own mail button handles its action.
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                   unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onCloseClicked(cocos2d::CCObject* sender);

    // Both getters lend their pointer, and either may be null.
    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }
    cocos2d::CCArray* getPlayers() const { return m_pPlayers; }

protected:
    ZR_LayerInvite();
    virtual ~ZR_LayerInvite();

    // Retained in init, released in the destructor.
    cocos2d::CCArray* m_pPlayers;
    // Fixed in init, so records added later don't appear.
    unsigned int m_nRows;
    // One size for all rows, taken from a sample row.
    cocos2d::CCSize m_cellSize;
    // Retained besides being shown; null when the layout had no m_pNode.
    cocos2d::extension::CCTableView* m_pTableView;
    // Layout node that sets the table's area and holds it.
    cocos2d::CCNode* m_pNode;
};

#endif
