#ifndef __ZR_LAYEREVENTDETAIL_H__
#define __ZR_LAYEREVENTDETAIL_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelFX;
class CCSprite;
}
class ZR_MoneyEevntData;

// The page of one server activity: its title over a table whose first cell is the
// activity's header and whose other cells are its units. The table takes no touches
// itself: the events hall forwards the drags meant for it.
class ZR_LayerEventDetail : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver,
                            public cocos2d::extension::CCTableViewDataSource,
                            public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerEventDetail* create(int activityID);

    // Fits a layout drawn for a 480-point window to the window's height: `scroller`
    // grows by the difference, half above and half below; `title` and `name` move up
    // by half of it.
    static void fitToWindowHeight(cocos2d::CCNode* scroller, cocos2d::CCNode* title, cocos2d::CCNode* name);

    virtual bool init(int activityID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual int getEventID() { return EventID; }
    virtual void setEventID(int id) { EventID = id; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    cocos2d::extension::CCTableView* getTable() { return m_pTable; }
    cocos2d::CCNode* getScroller() { return m_pNodeScroller; }
    cocos2d::CCLabelFX* getEventName() { return m_pEventName; }

protected:
    ZR_LayerEventDetail();
    virtual ~ZR_LayerEventDetail();

    // The activity shown, looked up afresh: null once it left the manager's list.
    ZR_MoneyEevntData* activity();

    cocos2d::CCLabelFX* m_pEventName;
    ZR_MoneyEevntData* m_pEventData;
    cocos2d::CCSprite* m_pNode;
    int m_nCellCount;
    cocos2d::CCSize m_cellSize;
    cocos2d::CCNode* m_pNodeScroller;
    cocos2d::extension::CCTableView* m_pTable;
    int EventID;
};

#endif
