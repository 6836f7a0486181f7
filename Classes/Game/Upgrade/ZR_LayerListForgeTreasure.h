/*
 * Declares a popup that is at once the owner of its ccbi layouts and the data source and delegate
 * of its table. The layout callbacks supply the cell size and the list node, init() builds the
 * table from them, and the table then pulls its rows back through the same object.
 */
#ifndef __ZR_LAYERLISTFORGETREASURE_H__
#define __ZR_LAYERLISTFORGETREASURE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; }

// The treasures the supreme forge (its logic parent) may consume; a row's use
// button hands its treasure to the forge screen and closes the list.
class ZR_LayerListForgeTreasure : public ZR_LayerWindow,
                                  public cocos2d::extension::CCBMemberVariableAssigner,
                                  public cocos2d::extension::CCBSelectorResolver,
                                  public cocos2d::extension::CCTableViewDataSource,
                                  public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListForgeTreasure* create(unsigned long long itemUID, unsigned long long soldId);
    // Meant to run once per window, through create(): it allocates the candidate array and adds
    // the layout without clearing earlier ones.
    virtual bool init(unsigned long long itemUID, unsigned long long soldId);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Reloads the table from the candidates picked in init(); it does not pick them again.
    virtual void onResetWnd();
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    // Every row has the same size, whatever its index.
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    // The treasure being forged.
    unsigned long long getItemID() const { return m_itemID; }
    // Stored and handed back unchanged; it plays no part in choosing the rows.
    unsigned long long getsoldId() const { return m_soldID; }
    // The rows' treasures (ItemData).
    cocos2d::CCArray* getCandidates() { return m_pCandidates; }
    // Null when the layout supplied no list node.
    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }
    // Closes the picker; the forge screen comes back marked dirty.
    void pop();
    void onListCloseClick(cocos2d::CCObject* sender, unsigned int event);

protected:
    ZR_LayerListForgeTreasure();
    virtual ~ZR_LayerListForgeTreasure();

    unsigned long long m_itemID;
    unsigned long long m_soldID;
    // Owned by the window and released in the destructor. As a CCArray it retains its items, so
    // they stay alive while listed.
    cocos2d::CCArray* m_pCandidates;
    // Zero until the cell layout's cellSize node is assigned.
    cocos2d::CCSize m_cellSize;
    cocos2d::CCNode* m_pListSize;
    // Not released by the window, only detached, because it points back to it.
    cocos2d::extension::CCTableView* m_pTableView;
};

#endif
