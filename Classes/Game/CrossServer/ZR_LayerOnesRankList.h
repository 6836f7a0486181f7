/*
 * Declares a popup that serves as its own table source and layout owner: the table asks it for row
 * count, row size and cells, and the layout reader asks it where to store nodes and which handler
 * to call. Its data is set once in init and stays the same while the popup is open.
 */
#ifndef __ZR_LAYERONESRANKLIST_H__
#define __ZR_LAYERONESRANKLIST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; }

// The names of a sky or earth list (list type 0 and 2 sky, 1 and 3 earth):
// a heading row, then the names two to a row.
class ZR_LayerOnesRankList : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver,
                             public cocos2d::extension::CCTableViewDataSource,
                             public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when init fails. Null `names` counts as an empty list.
    static ZR_LayerOnesRankList* create(cocos2d::CCArray* names, int listType);
    virtual bool init(cocos2d::CCArray* names, int listType);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) { return m_rowSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    // Includes the heading row, so it is at least 1 after init.
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) { return m_nRows; }
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}

    void onCloseClick(cocos2d::CCObject* sender);

    static const char* titleOf(int listType);
    static const char* headingOf(int listType);

protected:
    // Protected, so that outside code goes through create and gets an object that is already
    // initialised.
    ZR_LayerOnesRankList();
    virtual ~ZR_LayerOnesRankList();

private:
    cocos2d::CCSize m_rowSize;
    unsigned int m_nRows;
    cocos2d::CCLabelTTF* m_pListName;
    // Retained by init and released by the destructor. An entry that is not a CCString is treated
    // as a missing name.
    cocos2d::CCArray* m_pNames;
    int m_nListType;
    cocos2d::CCNode* m_pNode;
    // Holds no reference of its own, since m_pNode owns the table as a child; null when the layout
    // supplies no m_pNode.
    cocos2d::extension::CCTableView* m_pTable;
};

#endif
