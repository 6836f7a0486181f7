#ifndef __ZR_LAYERALLEVENT_H__
#define __ZR_LAYERALLEVENT_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCParticleSystemQuad;
}

// The events hall, main layer 6: a strip of tabs over a paged area with one page
// per event, first the fixed pages whose conditions hold, then one page per
// activity of the server. Swipes move between pages; vertical drags go to the
// current page's list, to which the hall forwards them itself.
class ZR_LayerAllEvent : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver,
                         public cocos2d::extension::CCTableViewDataSource,
                         public cocos2d::extension::CCTableViewDelegate
{
public:
    // Tag of the tab button in its strip cell.
    static const int kButtonTag = 106;
    // Tag of the rules or rank window a timed-event page puts onto the hall.
    static const int kTimedWindowTag = 10086;

    // Autoreleased; null on failure.
    static ZR_LayerAllEvent* create(kSubLayerType type = kSubLayerNone);

    virtual bool init(kSubLayerType type);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchMoved(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchCancelled(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void registerWithTouchDispatcher();
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    // The button layout of fixed tab `index`, or the activity tabs' default layout.
    static const char* getBtnFileByIndex(unsigned char index);
    // The title of fixed tab `index`, or "".
    static const char* getBtnNameByIndex(unsigned char index);

    // The buy-silver page's tab, or the page the sub-layer type chose.
    unsigned short getCoinIndex() const { return m_nCoinIndex; }
    // Shows tab `index`: tabs and swipes.
    void changeSubLayer(int index);
    // Marks the selected tab's button dirty (it redraws its badge).
    void refreshSelectByIndex(int);
    // 11901, without a wait box.
    void cs_activity_get_list();
    // Moves to the activity's page when its units are loaded, else asks 11910.
    void cs_activity_info(unsigned short activityID);
    void getNewList();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    int getSelectIndex() const { return m_nSelectIndex; }
    int getTabCount() const { return m_nTabCount; }
    int getFixedCount() const { return m_nFixedCount; }
    bool isShowEmperor() const { return m_bShowEmperor; }
    bool isMoving() const { return m_bMoving; }
    float getPageWidth() const { return m_showSize.width; }
    cocos2d::extension::CCTableView* getTabStrip() { return m_pTableView; }
    cocos2d::extension::CCScrollView* getPageArea() { return m_pScrollView; }
    // The page of tab `index` in the page area, or null.
    cocos2d::CCNode* getPage(int index);
    // The current page's list that takes vertical drags, or null.
    cocos2d::extension::CCScrollView* getInnerList();
    // The strip offset that puts tab `selected` second from the left: `visible` whole
    // cells in the view, `count` tabs, cells `cellWidth` wide.
    static float stripOffsetFor(int visible, int count, int selected, float cellWidth);
    // The page a swipe ends on: container at `x`, page `selected` of `count` `width` wide.
    static int swipeTarget(float x, int selected, int count, float width, bool fast);

protected:
    ZR_LayerAllEvent();
    virtual ~ZR_LayerAllEvent();

    void changeSelectByIndex(int);
    void moveTable(int);
    void updateCell();
    void resetAllShowPage();
    void showCoin();
    void showGold();
    void showReputation();
    void onOpened();

private:
    cocos2d::CCNode* m_pNodeNaveigation;
    cocos2d::extension::CCTableView* m_pTableView;
    int m_nTabCount;
    cocos2d::CCSize m_tabCellSize;
    cocos2d::CCSize m_showSize;
    int m_nLastSelect;
    int m_nSelectIndex;
    cocos2d::extension::CCScrollView* m_pScrollView;
    cocos2d::CCNode* m_pNodeShow;
    cocos2d::CCNode* m_pNodeScroller;
    bool m_bHorizontal;
    bool m_bDecided;
    cocos2d::CCNode* m_pCurPage;
    bool m_bMoving;
    cocos2d::CCLabelTTF* m_pCoin;
    cocos2d::CCLabelTTF* m_pGold;
    cocos2d::CCLabelTTF* m_pReputation;
    kSubLayerType m_subLayerType;
    cocos2d::CCParticleSystemQuad* m_pNodeEffect;
    bool m_bShowEmperor;
    int m_nFixedCount;
    unsigned short m_nCoinIndex;
};

#endif
