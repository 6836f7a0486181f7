/*
 * Declares a window that is at once the owner of its layout and the data source and delegate of
 * its table. The layout reader hands it nodes and asks it for button handlers, the table asks it
 * for sizes, counts and cells, and the socket client calls it with replies. These callbacks meet
 * in the entry count and cell size, which init and onResetWnd set and the table methods read.
 */
#ifndef __ZR_LAYERUNIONSTORAGE_H__
#define __ZR_LAYERUNIONSTORAGE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The guild warehouse ("ccbfiles/gui_coalitionlist_warehouse.ccbi"): the
// guild's rice and level, the entries three to a table row, the guild boss
// button and the way back to the hub.
class ZR_LayerUnionStorage : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver,
                             public cocos2d::extension::CCTableViewDataSource,
                             public cocos2d::extension::CCTableViewDelegate
{
public:
    // Used for both the row count and the column positions; tableCellAtIndex lists exactly three
    // positions, so a change here needs a change there.
    enum { kPerRow = 3 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerUnionStorage* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // No menu item selectors are offered; the buttons are resolved as controls by the next method.
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // The delegate interface demands these three methods, but scrolling, zooming and touching a
    // cell need no action from the screen itself.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    void onCloseClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    // Asks for the guild boss and opens it in this screen's place.
    void onUnionFightClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The getters lend pointers without passing on a reference, and each pointer may be null if
    // the layout lacked the node.
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }
    cocos2d::CCLabelTTF* getUnionLevel() const { return m_pUnionLevel; }
    cocos2d::CCLabelTTF* getUnionFood() const { return m_pUnionFood; }
    cocos2d::CCNode* getScrollView() const { return m_pScrollView; }
    cocos2d::CCNode* getTip() const { return m_pTip; }
    unsigned int getEntryCount() const { return m_nEntries; }

protected:
    ZR_LayerUnionStorage();
    virtual ~ZR_LayerUnionStorage();

    // The bound nodes are released in the destructor, so each must be held by a reference of its
    // own.
    cocos2d::CCLabelTTF* m_pUnionLevel;
    cocos2d::CCLabelTTF* m_pUnionFood;
    cocos2d::CCNode* m_pScrollView;
    cocos2d::CCNode* m_pTip;
    // Retained in init and null when the layout has no scroll container.
    cocos2d::extension::CCTableView* m_pTable;
    cocos2d::CCSize m_CellSize;
    // The number of entries at the last refresh, not of table rows; the store may have changed
    // since.
    unsigned int m_nEntries;
    // Set when the boss is asked for and cleared by the reply, so that a single reply opens a
    // single boss screen.
    bool m_bBossPending;
};

#endif
