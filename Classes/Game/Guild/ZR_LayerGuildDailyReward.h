/*
 * Declares a window that is both the owner of its layout and the source of its table's rows. Nodes
 * bound by name during init give the table its place and its cell size, after which the table
 * drives the row callbacks. Rows are display only at this level: the touch, scroll and zoom
 * callbacks do nothing.
 */
#ifndef __ZR_LAYERGUILDDAILYREWARD_H__
#define __ZR_LAYERGUILDDAILYREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

// The guild rewards of every guild level ("ccbfiles/gui_reward_daily04.ccbi"),
// one row each in file order; its daily button goes back to a daily reward window.
class ZR_LayerGuildDailyReward : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver,
                                 public cocos2d::extension::CCTableViewDataSource,
                                 public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGuildDailyReward* create();

    virtual bool init();
    // Overridden as empty, so a reset does not run the base class's version and leaves the list as
    // it is.
    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // The delegate interface declares these as pure virtual, so the empty bodies are needed for
    // the class to be instantiable.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    void onCloseClicked(cocos2d::CCObject* sender);
    // Puts a daily reward window in this one's place.
    void onDetailClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // Null when the layout supplied no container, so callers must check it.
    cocos2d::extension::CCTableView* getTableView() const { return m_pTable; }

protected:
    ZR_LayerGuildDailyReward();
    virtual ~ZR_LayerGuildDailyReward();

    cocos2d::CCNode* m_pContainer;
    // Bound from the row layout and used just for its content size; the destructor releases the
    // reference.
    cocos2d::CCNode* cellSize;
    // Filled in init before the table exists; stays zero by zero if no cellSize node was bound.
    cocos2d::CCSize m_CellSize;
    cocos2d::extension::CCTableView* m_pTable;
};

#endif
