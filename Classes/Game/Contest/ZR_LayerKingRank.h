/*
 * Declares the ranking popup and the row it shows. The popup is data source and delegate of its
 * own table: resetData stores a page, the table asks for size, count and cells, and each cell
 * wraps one row object. Scrolling arrives at scrollViewDidScroll, which uses the stored edition,
 * start and row count to choose the page to request. Both classes get their nodes by name from a
 * layout, so a bound pointer may be null.
 */
#ifndef __ZR_LAYERKINGRANK_H__
#define __ZR_LAYERKINGRANK_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelFX;
class CCLabelTTF;
namespace extension { class CCScale9Sprite; }
}
class ZR_KingRankUnit;
class ZR_LayerKing;

// One row of the king contest's ranking: place, name, the three round scores
// and the total; the role's own row on a green background.
class ZR_LayerKingRankUnit : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased, so a caller that keeps the row must retain it or add it to a parent; null when
    // init fails.
    static ZR_LayerKingRankUnit* create();
    virtual bool init();
    // The size of the cellSize node, or 0 by 0 when the layout did not supply it.
    cocos2d::CCSize getUnitSize();
    // Shows `row` at place index + 1.
    void setData(ZR_KingRankUnit* row, int index);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }

    cocos2d::extension::CCScale9Sprite* getBoard() const { return m_pBoard; }

protected:
    ZR_LayerKingRankUnit();
    virtual ~ZR_LayerKingRankUnit();

private:
    // The nodes below are bound by name and released in the destructor.
    cocos2d::CCNode* cellSize;
    cocos2d::CCLabelFX* m_pLevel;
    // m_pItem0 to m_pItem2 show rounds 1 to 3, and keep the layout's text for a score of 0.
    cocos2d::CCLabelFX* m_pItem0;
    cocos2d::CCLabelFX* m_pItem1;
    cocos2d::CCLabelFX* m_pItem2;
    // The total score, written even when it is 0.
    cocos2d::CCLabelFX* m_pItem3;
    cocos2d::CCLabelFX* m_pName;
    cocos2d::extension::CCScale9Sprite* m_pBoard;
};

// The king contest's ranking, 64 rows a page, paged by pulling past either end.
class ZR_LayerKingRank : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver,
                         public cocos2d::extension::CCTableViewDataSource,
                         public cocos2d::extension::CCTableViewDelegate
{
public:
    static ZR_LayerKingRank* create();
    virtual bool init();
    // Shows a page of `rows` of edition `type` (1 last, 2 this) from place `start` + 1.
    void resetData(unsigned char type, cocos2d::CCArray* rows, unsigned short start);
    // Retains `owner` and releases the one before; null clears it.
    void setOwner(ZR_LayerKing* owner);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }

    // The same size for every row, measured once in init.
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) { return m_cellSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) { return m_nRows; }
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onCloseClick(cocos2d::CCObject* sender);

    // The start of the page a pull asks for; -1 when it asks for none.
    int previousPageStart() const;
    int nextPageStart() const;

    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }
    cocos2d::CCArray* getRows() const { return m_pRows; }

protected:
    ZR_LayerKingRank();
    virtual ~ZR_LayerKingRank();

private:
    cocos2d::CCLabelTTF* m_pChapterTitle;
    cocos2d::CCNode* m_pNodeSize;
    // The retained page; null until resetData is given one.
    cocos2d::CCArray* m_pRows;
    // The count of m_pRows as told to the table; it changes only together with the page.
    unsigned int m_nRows;
    cocos2d::CCSize m_cellSize;
    // Kept alive by m_pNodeSize as its child; null when that node is missing.
    cocos2d::extension::CCTableView* m_pTable;
    // The number of places before this page: 64 means its first row is place 65.
    unsigned short m_start;
    // The edition, sent along with each page request.
    unsigned char m_type;
    ZR_LayerKing* m_pOwner;
};

#endif
