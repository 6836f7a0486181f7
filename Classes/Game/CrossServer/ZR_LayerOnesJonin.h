#ifndef __ZR_LAYERONESJONIN_H__
#define __ZR_LAYERONESJONIN_H__

#include <string>
#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; namespace extension { class CCControlButton; } }
class SerBuffer;

// The one-on-one tournament before its final stage: the edition and phase with
// a countdown, sign-up, the lists of names, and the preliminary followed live.
class ZR_LayerOnesJonin : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver,
                          public cocos2d::extension::CCTableViewDataSource,
                          public cocos2d::extension::CCTableViewDelegate
{
public:
    static ZR_LayerOnesJonin* create();
    virtual bool init();

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) { return m_cellSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}

    // The scheduled countdown; at zero it asks for the state once and stops.
    void timeTick(float dt);
    void showList();
    void onResetLive();
    void sc_cross_new_fight(SerBuffer* buffer);
    void sc_cross_fight_list(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onJoinClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onLastSkyClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onLastEarthClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onDetailClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReportClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onEarthClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // The countdown text of `remain` seconds: "%d天" from a day on, else "%02d:%02d:%02d".
    static std::string countdownText(long long remain);
    // Fills `lines` with the two lists' headings and names, two to a line.
    static void appendNames(cocos2d::CCArray* lines, const char* heading, const std::vector<std::string>& names);

    cocos2d::CCArray* getLines() const { return m_pLines; }
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }

    static int LayerId;

protected:
    ZR_LayerOnesJonin();
    virtual ~ZR_LayerOnesJonin();

private:
    // Draws the countdown; `ask` lets a count at zero ask for the state (the scheduled tick only).
    void drawCountdown(bool ask);
    void liveSetup();
    void makeTable(cocos2d::CCNode* holder);
    void sc_cross_view_list(SerBuffer* buffer);

    cocos2d::CCLabelTTF* m_pOnesTitle;
    cocos2d::CCLabelTTF* m_pTimeTick;
    cocos2d::CCLabelTTF* m_pLabelDes;
    cocos2d::CCNode* m_pNodeSign;
    cocos2d::CCLabelTTF* m_pLabelSignLimit;
    cocos2d::CCNode* m_pNodeNow;
    cocos2d::CCNode* m_pNodeLast;
    cocos2d::CCNode* m_pNodeGoing;
    cocos2d::CCNode* m_pNodeLive;
    cocos2d::extension::CCControlButton* m_pButton;
    cocos2d::CCNode* m_pNodeOver;

    int m_nLayerId;
    bool m_bLive;
    bool m_bWaitingLive; // the wait box is up until the first fight comes
    cocos2d::CCArray* m_pLines;
    int m_nRows;
    cocos2d::CCSize m_cellSize;
    cocos2d::extension::CCTableView* m_pTable;
};

#endif
