#ifndef __ZR_LAYERLISTITEMENHANCE_H__
#define __ZR_LAYERLISTITEMENHANCE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; }

// The picker of rank-up material; its logic parent is the rank-up screen that
// opened it. It lists every other owned item of the item's template, each row in
// choose mode: the row hands its item to the rank-up screen and closes the picker.
class ZR_LayerListItemEnhance : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver,
                                public cocos2d::extension::CCTableViewDataSource,
                                public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListItemEnhance* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onResetWnd();

    // The item being ranked up.
    unsigned long long getItemID() const { return m_itemID; }
    unsigned long long getItemUID() const { return m_itemID; }
    void setItemUID(unsigned long long uid) { m_itemID = uid; }
    // The offered items (ItemData), in the bag's order.
    cocos2d::CCArray* getOffered() const { return m_pOffered; }
    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }

    void onBackClicked(cocos2d::CCObject* sender, unsigned int event);

protected:
    ZR_LayerListItemEnhance();
    virtual ~ZR_LayerListItemEnhance();

    unsigned long long m_itemID;
    cocos2d::CCArray* m_pOffered;
    cocos2d::CCSize m_cellSize;
    cocos2d::CCNode* SubItemPositionSign;
    cocos2d::extension::CCTableView* m_pTableView;
};

#endif
