/*
 * Pairs a popup that lists a boss's drops level by level with the row widget that fills its table
 * cells. The popup acts as data source and delegate of its own table, handing each row the boss id
 * and one level. A row only stores those two values until UpdateInfo is called, which looks up the
 * rewards and redraws the slots. Both are built through create, as the constructors are protected.
 */
#ifndef __ZR_LAYERUNIONBOSSDROP_H__
#define __ZR_LAYERUNIONBOSSDROP_H__

#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }

// The drop table of one guild boss: a row per level of it in the level
// table, each with what the level drops.
class ZR_LayerUnionBossDrop : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver,
                              public cocos2d::extension::CCTableViewDataSource,
                              public cocos2d::extension::CCTableViewDelegate
{
public:
    // Marks the row inside its cell, so tableCellAtIndex can find it again when the cell is
    // reused.
    enum { kRowTag = 1001 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerUnionBossDrop* create(int bossId);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Takes the boss id, so it does not override CCLayer::init(), which it calls itself as its
    // first check.
    virtual bool init(int bossId);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // The table's delegate interface leaves these three without a body, so they must be defined
    // even though scrolling, zooming and touching a cell need no action here.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    void onCloseClick(cocos2d::CCObject* sender);

    // Null when the layout has no scroller node to hold a table.
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }
    cocos2d::CCLabelTTF* getTitle() const { return m_pLabelTitle; }

protected:
    ZR_LayerUnionBossDrop();
    virtual ~ZR_LayerUnionBossDrop();

    cocos2d::CCMenuItemImage* m_pButton;
    cocos2d::CCLabelTTF* m_pLabelTitle;
    // Copied from the row layout's "cellSize" node; stays zero by zero if that node was not found.
    cocos2d::CCSize m_CellSize;
    // The table index of a row is its index here, and the value is the level shown.
    std::vector<int> m_Levels;
    int m_nBossId;
    cocos2d::CCNode* m_pNodeScroller;
    cocos2d::CCNode* m_pCellSize;
    // Calls back into this object, so the destructor detaches it first.
    cocos2d::extension::CCTableView* m_pTable;
};

// One row of the drop table: a level and up to eight drops.
class ZR_NodeUnionBossDrop : public ZR_LayerWindow, public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    // The layout's icon and name members must be numbered from 0 to 7 to be bound.
    enum { kSlots = 8 };

    // Autoreleased; null when it cannot be built.
    static ZR_NodeUnionBossDrop* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual int getID() const { return m_ID; }
    // Only stores the value, as setLV does; the row on screen changes at the next UpdateInfo.
    virtual void setID(int v) { m_ID = v; }
    virtual int getLV() const { return m_LV; }
    virtual void setLV(int v) { m_LV = v; }

    void UpdateInfo();

    cocos2d::CCLabelTTF* getTitle() const { return m_pLabelTitle; }
    // Null for an index outside 0 to 7 and also for a slot the layout did not supply.
    cocos2d::CCNode* getIcon(int i) const { return i >= 0 && i < kSlots ? m_pIcons[i] : nullptr; }
    cocos2d::CCLabelTTF* getName(int i) const { return i >= 0 && i < kSlots ? m_pNames[i] : nullptr; }

protected:
    ZR_NodeUnionBossDrop();
    virtual ~ZR_NodeUnionBossDrop();

    cocos2d::CCNode* m_pCellSize;
    cocos2d::CCLabelTTF* m_pLabelTitle;
    // Holders from the layout that stay for the life of the row; UpdateInfo replaces only their
    // children.
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pNames[kSlots];
    int m_ID;
    int m_LV;
};

#endif
