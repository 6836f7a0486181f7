/*
 * Declares a table window over the gagged names and the node that draws one of them. The window is
 * both the data source and the delegate of its table, and it answers the table from a stored count
 * and a stored cell size. The rows do their own work: each reads its own layout, keeps its own
 * copy of the name and sends its own request, so the window handles no taps on rows.
 */
#ifndef __ZR_LAYERGAGLIST_H__
#define __ZR_LAYERGAGLIST_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelFX; }

// The pop-up list of the gagged players' names, each with a button that lifts the gag.
class ZR_LayerGagList : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver,
                        public cocos2d::extension::CCTableViewDataSource,
                        public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when the layout is missing.
    static ZR_LayerGagList* create();

    // Measures a row first, then makes the table, then fills it through onResetWnd(); false when
    // the base layer or the layout fails.
    virtual bool init();
    // Takes the count from the manager again and reloads; without a table only the count changes.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Empty because a tap on a cell does nothing; only the row's button acts.
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    // One size serves all cells, the one measured in init().
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                   unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    // The delegate interface asks for both scroll callbacks, and nothing here depends on the
    // scroll position.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onCloseClick(cocos2d::CCObject* sender);

    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }

protected:
    ZR_LayerGagList();
    virtual ~ZR_LayerGagList();

    // Null when the layout has no m_pNodeList; otherwise a reference the destructor releases.
    cocos2d::extension::CCTableView* m_pTableView;
    // The node the table is put in; its content size becomes the size of the table.
    cocos2d::CCNode* m_pNodeList;
    // The length of the gag array at the last onResetWnd(). If the array goes from 3 names to 2
    // before the next one, index 2 can still be asked for and gets an empty name.
    unsigned int m_nCellCount;
    cocos2d::CCSize m_cellSize;
};

// One gagged name with its delete button.
class ZR_NodeGagUnit : public cocos2d::CCNode,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when the layout is missing.
    static ZR_NodeGagUnit* create(const char* name);

    // Takes a null name as an empty one, and works without a name label.
    virtual bool init(const char* name);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Lifts the gag and redraws the list the row lies in.
    void onDelClick(cocos2d::CCObject* sender);

    // The content size of the layout's m_pNodeSize, not of the row node itself; zero when the
    // layout has none.
    cocos2d::CCSize getNodeSize() const;
    const std::string& getName() const { return m_strName; }
    cocos2d::CCLabelFX* getNameLabel() const { return m_pRoleName; }

protected:
    ZR_NodeGagUnit();
    virtual ~ZR_NodeGagUnit();

    // Sent to the manager when the gag is lifted, so it must stay the exact name from the array.
    std::string m_strName;
    cocos2d::CCLabelFX* m_pRoleName;
    cocos2d::CCNode* m_pNodeSize;
};

#endif
