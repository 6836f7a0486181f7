#ifndef __ZR_LAYERLISTOTHER_H__
#define __ZR_LAYERLISTOTHER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

class SerBuffer;
namespace cocos2d { class CCArray; class CCLabelFX; }

// The other-items bag: one cell per consumable or box stack, boxes first. It shows
// what opened boxes gave (replies 12002 and 12012) and keeps the rows above a
// changed stack where they were on screen.
class ZR_LayerListOther : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver,
                          public cocos2d::extension::CCTableViewDataSource,
                          public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListOther* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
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

    void refreshCount();
    // Replies 12002 (one box opened) and 12012 (several boxes opened).
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The reward entries (RewardTempleteValue, autoreleased) a 12012 reply read after
    // its result byte; false when the entries, the box id or the number can't be read.
    static bool readMultiBoxRewards(SerBuffer* buffer, cocos2d::CCArray* entries, unsigned short* box,
                                    unsigned short* number);

    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }

protected:
    ZR_LayerListOther();
    virtual ~ZR_LayerListOther();

    void onSingleBox();
    void onMultiBox(SerBuffer* buffer);

    cocos2d::CCNode* scrollsize;
    cocos2d::CCLabelFX* ItemCount;
    cocos2d::extension::CCTableView* m_pTableView;
    cocos2d::CCSize m_cellSize;
    int m_nLastRowCount;
};

#endif
