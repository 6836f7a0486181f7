#ifndef __ZR_LAYEROLDUSERRETURN_H__
#define __ZR_LAYEROLDUSERRETURN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }

// The returning-player page of the events hall: its title over a table whose
// cell 0 is the header (countdown, amount paid and VIP level) and whose other
// cells are the day rows. The table takes no touches itself: the hall forwards them.
class ZR_LayerOldUserReturn : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver,
                              public cocos2d::extension::CCTableViewDataSource,
                              public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerOldUserReturn* create();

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

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    cocos2d::extension::CCTableView* getTable() { return m_pTable; }
    cocos2d::CCLabelTTF* getEventName() { return m_pEventName; }

    void onCloseClicked(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The id of the row whose claim was sent last.
    static unsigned char m_lastGetItem;

protected:
    ZR_LayerOldUserReturn();
    virtual ~ZR_LayerOldUserReturn();

    void refreshTableView();

    cocos2d::CCSize size;
    cocos2d::CCNode* m_pNodeScroller;
    cocos2d::extension::CCTableView* m_pTable;
    cocos2d::CCSprite* m_pNode;
    cocos2d::CCLabelTTF* m_pEventName;
    // Bound only while the row layout is read for its size.
    cocos2d::CCNode* m_pSizeNode;
};

#endif
