/*
 * Declares the sell window, which owns its CCB layout and also serves its table as data source and
 * delegate. onResetWnd fills the candidate array, and the table callbacks read their rows from it.
 * The count shown is derived from flags on the items, so it has to be refreshed after they change.
 * create is the way in from outside, since the constructor and destructor are protected.
 */
#ifndef __ZR_LAYERLISTITEMSALE_H__
#define __ZR_LAYERLISTITEMSALE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

class SerBuffer;
namespace cocos2d { class CCArray; class CCLabelFX; }

// The sell list: equipment no general wears (kind 8); rows are marked through the
// items' ReadyForSell flags, the commit sells the marked items.
class ZR_LayerListItemSale : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver,
                             public cocos2d::extension::CCTableViewDataSource,
                             public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListItemSale* create(int kind);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Meant to run once on a new window, as create does: it adds the layout and makes the table,
    // and a second call would do both again.
    virtual bool init(int kind);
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
    virtual int getSubType() { return m_SubType; }
    // Just stores the kind. The candidates follow it at the next onResetWnd, and cells use it when
    // they are next drawn.
    virtual void setSubType(int subType) { m_SubType = subType; }

    // Recounts the marked candidates and shows the number.
    void refreshCount();
    void onCloseClicked(cocos2d::CCObject* sender);
    void onAutoClicked(cocos2d::CCObject* sender);
    void onSaleClicked(cocos2d::CCObject* sender);
    // Reply 10608.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void sc_item_sell(SerBuffer* buffer);

    // The array is lent without an extra reference. onResetWnd empties and refills the same array,
    // so its contents change under a caller that holds on to it.
    cocos2d::CCArray* getCandidates() const { return m_pCandidates; }
    int getSelectedCount() const { return m_nSelected; }
    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }

protected:
    ZR_LayerListItemSale();
    virtual ~ZR_LayerListItemSale();

    int m_SubType;
    // Retained when the layout assigns it. Its content size becomes the table's view size, and
    // without it there is no table.
    cocos2d::CCNode* scrollsize;
    // May be null, so it is tested before each reload; the destructor hands it to detachTable.
    cocos2d::extension::CCTableView* m_pTableView;
    cocos2d::CCSize m_cellSize;
    cocos2d::CCLabelFX* SelectCount;
    cocos2d::CCArray* m_pCandidates;
    // As fresh as the last refreshCount; setting an item's flag does not change it.
    int m_nSelected;
};

#endif
