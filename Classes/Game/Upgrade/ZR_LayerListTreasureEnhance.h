#ifndef __ZR_LAYERLISTTREASUREENHANCE_H__
#define __ZR_LAYERLISTTREASUREENHANCE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

class ItemData;
namespace cocos2d { class CCArray; }

// The treasure list of the refine screen (its logic parent). Given the screen's
// food list it lists the treasures that may be eaten and toggles them in that
// very list (at most four); without one it lists every owned treasure and a
// row's refine button makes that treasure the one refined.
class ZR_LayerListTreasureEnhance : public ZR_LayerWindow,
                                    public cocos2d::extension::CCBMemberVariableAssigner,
                                    public cocos2d::extension::CCBSelectorResolver,
                                    public cocos2d::extension::CCTableViewDataSource,
                                    public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built. `foodList` is borrowed.
    static ZR_LayerListTreasureEnhance* create(unsigned long long itemUID, cocos2d::CCArray* foodList);
    virtual bool init(unsigned long long itemUID, cocos2d::CCArray* foodList);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onResetWnd();
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    unsigned long long getItemID() const { return m_itemID; }
    // Hands the treasure to the refine screen and closes on the next frame.
    void changeItem(unsigned long long itemUID);
    // Toggles the treasure in the food list: false when taken out or refused
    // (four already chosen, with a notice), true when added.
    bool changeSelect(ItemData* treasure);
    // The refine screen's food list (null in the change mode).
    cocos2d::CCArray* getSelectArray() { return m_pFoodList; }
    // The rows' treasures (ItemData) of the choose mode; null in the change mode.
    cocos2d::CCArray* getCandidates() { return m_pCandidates; }
    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }

    void onListCloseClick(cocos2d::CCObject* sender, unsigned int event);
    // Closes the list; the refine screen comes back marked dirty.
    void pop();

protected:
    ZR_LayerListTreasureEnhance();
    virtual ~ZR_LayerListTreasureEnhance();
    ItemData* rowItem(unsigned int idx);

    unsigned long long m_itemID;
    cocos2d::CCArray* m_pFoodList;
    cocos2d::CCArray* m_pCandidates;
    cocos2d::CCSize m_cellSize;
    cocos2d::CCNode* m_pListSize;
    cocos2d::extension::CCTableView* m_pTableView;
};

#endif
