#ifndef __ZR_LAYERWORLDWARTAB_H__
#define __ZR_LAYERWORLDWARTAB_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; class CCSpriteFrame; }
class SerBuffer;

// What the four ladder-arena tabs share: the tab bar and its switch step,
// the header (challenges left, the two countdowns), the bottom buttons
// (tactical reset, streak guess, buying challenges, help) and, for the list
// tabs, the table of rows.
class ZR_LayerWorldWarTab : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver,
                            public cocos2d::extension::CCTableViewDataSource,
                            public cocos2d::extension::CCTableViewDelegate
{
public:
    enum Tab { kTabMain = 0, kTabRank = 1, kTabReport = 2, kTabComboRank = 3, kTabNone = 4 };

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual unsigned int getLayerType() const { return m_LayerType; }
    virtual void setLayerType(unsigned int type) { m_LayerType = type; }

    void onMainClick(cocos2d::CCObject* sender);
    void onRankClick(cocos2d::CCObject* sender);
    void onComboRankClick(cocos2d::CCObject* sender);
    void onReportClick(cocos2d::CCObject* sender);
    void onBtnDetailClick(cocos2d::CCObject* sender);
    virtual void onBtnRankClick(cocos2d::CCObject* sender);
    void onBtnResetClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnGuessClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnBuyClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onResetConfirm(cocos2d::CCObject* sender);

    // The switch step, queued to the frame after a list reply.
    void changeLayer();
    void timeTick(float dt);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }
    // The challenges left, shown in the header of every tab.
    cocos2d::CCLabelTTF* getTriesLabel() const { return m_pChangeCost; }

protected:
    ZR_LayerWorldWarTab(Tab tab, const char* tabButton);
    virtual ~ZR_LayerWorldWarTab();

    // Reads the layout, presses the tab's own button and, with a list, builds the table.
    bool initTab(const char* layout, bool withList);
    void buildList();
    // The two record tabs (streak records, own reports): their shared layout, rows sized
    // by the streak-record row's "cellSize", the list built and drawn.
    bool initRecordTab();
    // A record tab's members: "cellSize" sizes the rows; the shared layout's other names
    // are accepted and ignored.
    bool assignRecordMember(cocos2d::CCObject* pTarget, const char* name, cocos2d::CCNode* pNode);
    // A reply of an id the tab registered for, after the pending switch ids.
    virtual void onReply(unsigned short id, SerBuffer* body) = 0;
    // The rows of a list tab.
    virtual unsigned int listCount() const { return 0; }
    virtual ZR_LayerWindow* createRow(unsigned int index) { return nullptr; }
    virtual void touchRow(ZR_LayerWindow*) {}
    void listen(unsigned short id);
    void stopListening(unsigned short id);
    void updateHeader();

    cocos2d::CCNode* m_pContainer;
    cocos2d::CCNode* m_pSelfContainer;
    cocos2d::CCSize m_rowSize;

private:
    void askSwitch(unsigned short reply);

    Tab m_tab;
    std::string m_tabButtonName;
    unsigned int m_LayerType;
    unsigned short m_pendingReply;
    unsigned int m_rowCount;
    cocos2d::CCLabelTTF* m_pChangeCost;
    cocos2d::CCLabelTTF* m_pLeftTime;
    cocos2d::CCLabelTTF* m_pNextGetTime;
    cocos2d::CCMenuItemImage* m_pTabButton;
    cocos2d::CCSpriteFrame* m_pNormalFrame;
    cocos2d::CCSpriteFrame* m_pPressedFrame;
    cocos2d::extension::CCTableView* m_pTable;
};

#endif
