/*
 * Declares a window and the row layer it creates for each upcoming day. The window acts as owner
 * of its layout and as data source of its table view: the layout reader asks it for bindings and
 * handlers, and the table view asks it for size, count and cells. Nodes bound from the layout are
 * released on destruction, so each binding must hold a reference, while the reward table and its
 * entries are plain borrowed pointers.
 */
#ifndef __ZR_LAYERDAILYREWARDWILL_H__
#define __ZR_LAYERDAILYREWARDWILL_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

class DailyRewardValue;
class RewardTemplete;
namespace cocos2d { class CCLabelFX; class CCLabelTTF; }

// The upcoming login rewards ("ccbfiles/gui_reward_daily02.ccbi"): 29 days from
// tomorrow, one row each.
class ZR_LayerDailyRewardWill : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver,
                                public cocos2d::extension::CCTableViewDataSource,
                                public cocos2d::extension::CCTableViewDelegate
{
public:
    // Fixed whatever the length of the reward table: rows 0 to 28, labelled from tomorrow to day
    // 30.
    enum { kDays = 29 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerDailyRewardWill* create();

    virtual bool init();
    // Rereads the login state into m_Value and m_IsGet. It does not reload the table view, which
    // init() creates afterwards.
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

    // Added to a row number to find that row's reward. Setting it does not rebuild rows that
    // already exist.
    CC_SYNTHESIZE(unsigned char, m_Value, Value);
    CC_SYNTHESIZE(unsigned char, m_IsGet, IsGet);

    void onCloseClicked(cocos2d::CCObject* sender);
    // Claims the login reward again; nothing else.
    void onCommitClicked(cocos2d::CCObject* sender);
    // Puts a daily reward window in this one's place.
    void onDetailClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The daily table's position row `row` shows: -1 for none.
    int positionOfRow(unsigned int row) const;
    // Null until init() has made the list, and still null afterwards if the layout supplied no
    // container.
    cocos2d::extension::CCTableView* getTableView() const { return m_pTable; }

protected:
    ZR_LayerDailyRewardWill();
    virtual ~ZR_LayerDailyRewardWill();

    cocos2d::CCNode* m_pContainer;
    cocos2d::extension::CCTableView* m_pTable;
    cocos2d::CCNode* cellSize;
    // Copied from the cellSize node once, in init(), and used for every row; zero when the layout
    // has no such node.
    cocos2d::CCSize m_cellSize;
    // Retained while held; null when there is no login record.
    DailyRewardValue* m_pState;
    // Borrowed from ItemManager: neither retained nor released here.
    cocos2d::CCArray* m_pDailyTempletes;
};

// One day of the upcoming rewards ("ccbfiles/obj_reward_dailyunit_2.ccbi").
class ZR_LayerDailyRewardUnitWill : public ZR_LayerWindow,
                                    public cocos2d::extension::CCBMemberVariableAssigner,
                                    public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kSlots = 3 };

    // `templete` null: a day without a reward shows no entry. Autoreleased; null on failure.
    static ZR_LayerDailyRewardUnitWill* create(RewardTemplete* templete, int index);

    // Stores `templete` without retaining it, so the entry must outlive the row. An index of 0
    // means tomorrow.
    virtual bool init(RewardTemplete* templete, int index);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // The row offers no handlers, so any selector named in its layout resolves to null.
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }

    RewardTemplete* getTemplete() const { return m_pTemplete; }
    // k runs from 0 to kSlots - 1; the result is null when the layout has no node for that slot.
    cocos2d::CCNode* getIcon(int k) const { return m_pIcons[k]; }
    cocos2d::CCLabelTTF* getDesc(int k) const { return m_pDescs[k]; }
    cocos2d::CCLabelFX* getDay() const { return unit2day; }

protected:
    ZR_LayerDailyRewardUnitWill();
    virtual ~ZR_LayerDailyRewardUnitWill();

    RewardTemplete* m_pTemplete;
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pDescs[kSlots];
    cocos2d::CCLabelFX* unit2day;
    // Zero-based row number, kept because onResetWnd() derives the day label from it.
    int m_nIndex;
};

#endif
