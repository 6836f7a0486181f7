#ifndef __ZR_LAYERDAILYREWARD_H__
#define __ZR_LAYERDAILYREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

class DailyRewardValue;
class RewardTemplete;
namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }

// The daily reward window ("ccbfiles/gui_reward_daily.ccbi"): the login row,
// the arena-title row and, while the role's guild has one, the guild row; its
// claim-all button claims every open reward and leaves the announcing to the hub.
class ZR_LayerDailyReward : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver,
                            public cocos2d::extension::CCTableViewDataSource,
                            public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerDailyReward* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    CC_SYNTHESIZE(unsigned char, m_ItemValue, ItemValue);
    CC_SYNTHESIZE(unsigned char, m_ItemIsGet, ItemIsGet);
    CC_SYNTHESIZE(unsigned char, m_PVPValue, PVPValue);
    CC_SYNTHESIZE(unsigned char, m_PVPIsGet, PVPIsGet);
    CC_SYNTHESIZE(bool, m_ItemCanGet, ItemCanGet);
    CC_SYNTHESIZE(bool, m_PVPCanGet, PVPCanGet);
    CC_SYNTHESIZE(unsigned char, m_IsAllGet, IsAllGet);

    // Closes the window, bringing back the one it stands in for.
    void onCloseClicked(cocos2d::CCObject* sender);
    // Claims every open reward, closes the window and asks the list again.
    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    int getRowCount() const { return m_nRows; }
    cocos2d::extension::CCTableView* getTableView() const { return m_pTable; }
    RewardTemplete* getTodayTemplete() const { return m_pToday; }
    RewardTemplete* getTitleTemplete() const { return m_pTitle; }

protected:
    ZR_LayerDailyReward();
    virtual ~ZR_LayerDailyReward();

    void holdState(DailyRewardValue* state);

    cocos2d::CCNode* container;
    cocos2d::extension::CCTableView* m_pTable;
    cocos2d::CCSize m_cellSize;
    cocos2d::CCNode* cellSize;
    RewardTemplete* m_pToday;
    RewardTemplete* m_pTitle;
    DailyRewardValue* m_pState;
    cocos2d::CCArray* m_pDailyTempletes;
    cocos2d::CCArray* m_pTitleTempletes;
    int m_nRows;
};

// Row 0 of the daily reward window ("ccbfiles/obj_reward_dailyunit01.ccbi"):
// today's login reward with icons, the next day's as texts, its claim button.
class ZR_LayerDailyRewardUnit : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kSlots = 3 };

    // `next` may be null; the index is not kept. Autoreleased; null on failure.
    static ZR_LayerDailyRewardUnit* create(RewardTemplete* today, RewardTemplete* next, int index);

    virtual bool init(RewardTemplete* today, RewardTemplete* next, int index);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    CC_SYNTHESIZE(unsigned char, m_Value, Value);
    CC_SYNTHESIZE(unsigned char, m_IsGet, IsGet);
    CC_SYNTHESIZE(bool, m_CanGet, CanGet);

    // Claims the login reward; this row shows what it brings.
    void onCommitClicked(cocos2d::CCObject* sender);
    // Puts the upcoming rewards in the daily window's place.
    void onLoginClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    RewardTemplete* getNextTemplete() const { return m_pNext; }
    cocos2d::CCMenuItemImage* getGetButton() const { return btGet; }
    cocos2d::CCNode* getNodeGet() const { return nodeGet; }
    cocos2d::CCNode* getNodeGetAlready() const { return nodeGetAlready; }
    cocos2d::CCNode* getIcon(int k) const { return m_pIcons[k]; }
    cocos2d::CCLabelTTF* getDesc(int k) const { return m_pDescs[k]; }
    cocos2d::CCLabelTTF* getNextDesc(int k) const { return m_pNextDescs[k]; }

protected:
    ZR_LayerDailyRewardUnit();
    virtual ~ZR_LayerDailyRewardUnit();

    RewardTemplete* m_pToday;
    RewardTemplete* m_pNext;
    DailyRewardValue* m_pState;
    cocos2d::CCArray* m_pDailyTempletes;
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pDescs[kSlots];
    cocos2d::CCLabelTTF* m_pNextDescs[kSlots];
    cocos2d::CCNode* nodeGet;
    cocos2d::CCNode* nodeGetAlready;
    cocos2d::CCMenuItemImage* btGet;
};

// The claimed-flag states of a daily-reward row and what it shows for each.
namespace zr_daily {
enum { kClaimable = 0, kClaimed = 1, kNoRecord = 2 };
// Shows `get` for kClaimable and kNoRecord, `already` for kClaimed; the button
// is enabled only for kClaimable.
void showClaimState(unsigned char isGet, cocos2d::CCNode* get, cocos2d::CCNode* already,
                    cocos2d::CCMenuItemImage* button);
}  // namespace zr_daily

#endif
