/*
 * Declares the level reward window and the row used in its list. The window is its own layout
 * binder, table data source and table delegate, so the layout reader and the table call back into
 * it while init() is still running. Nodes bound from a layout are held with a reference and
 * released in the destructor, whereas the gifts are borrowed. The row class binds its own copy of
 * the row layout and shows one gift without taking part in claiming.
 */
#ifndef __ZR_LAYERLEVELREWARD_H__
#define __ZR_LAYERLEVELREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

class DailyRewardValue;
class RewardTemplete;
namespace cocos2d { class CCLabelFX; class CCLabelTTF; class CCMenuItemImage; }

// The level reward window ("ccbfiles/gui_reward_lvup.ccbi"): the level gift to
// claim next (or the next locked one) with its claim button at the top, every
// level gift in a list below.
class ZR_LayerLevelReward : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver,
                            public cocos2d::extension::CCTableViewDataSource,
                            public cocos2d::extension::CCTableViewDelegate
{
public:
    // Sizes the slot arrays and bounds the loops over the name tables in the source file; all of
    // these have to change together.
    enum { kSlots = 3 };
    // Gift states: 0 claimable, 1 claimed, 2 locked.
    enum { kClaimable = 0, kClaimed = 1, kLocked = 2 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerLevelReward* create();

    virtual bool init();
    // Works out the top gift again from the server's state and the role's level. It can be called
    // repeatedly and does not reload the table.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    // The window resolves its buttons as menu items, so it has no handler to offer for a
    // CCControl.
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    // The delegate interface requires these three methods, but scrolling, zooming and touching a
    // row need no reaction here.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    // The id (role level) of the gift at the top, and its state.
    CC_SYNTHESIZE(unsigned char, m_Value, Value);
    // onResetWnd() derives this, so it can differ from the state the server sent: a claimed gift
    // becomes claimable or locked once the window moves on to the next gift.
    CC_SYNTHESIZE(unsigned char, m_IsGet, IsGet);

    void onCloseClicked(cocos2d::CCObject* sender);
    // Claims the top gift.
    void onCommitClicked(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Null until init() has made the table, and still null if the layout has no container.
    cocos2d::extension::CCTableView* getTableView() const { return m_pTable; }
    cocos2d::CCMenuItemImage* getGetButton() const { return btGet; }
    cocos2d::CCNode* getNodeGet() const { return nodeGet; }
    cocos2d::CCNode* getNodeGetAlready() const { return nodeGetAlready; }
    cocos2d::CCLabelFX* getLevel() const { return curLevel; }
    // k must lie between 0 and kSlots - 1; the result is null for a slot the layout did not bind.
    cocos2d::CCNode* getIcon(int k) const { return m_pIcons[k]; }
    cocos2d::CCLabelTTF* getDesc(int k) const { return m_pDescs[k]; }
    cocos2d::CCNode* getContainer() const { return m_pContainer; }

protected:
    ZR_LayerLevelReward();
    virtual ~ZR_LayerLevelReward();

    cocos2d::CCNode* m_pContainer;
    cocos2d::CCNode* curNode;
    cocos2d::CCNode* cellSize;
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pDescs[kSlots];
    cocos2d::CCLabelFX* curLevel;
    cocos2d::CCNode* nodeGet;
    cocos2d::CCNode* nodeGetAlready;
    cocos2d::CCMenuItemImage* btGet;
    // Not retained or released by this class, unlike the bound nodes.
    cocos2d::extension::CCTableView* m_pTable;
    // Shared by all rows and set in init() before the table is made, since the table asks for it
    // while laying out its cells.
    cocos2d::CCSize m_rowSize;
    // Held with a reference; null when the server has sent no state for level gifts.
    DailyRewardValue* m_pState;
    // Borrowed from ItemManager and never released here.
    cocos2d::CCArray* m_pGifts;
    // The panel behind the list ("panelBg").
    cocos2d::CCNode* m_pPanel;
    // True from the tap on the claim button until the next draw reply, whatever its result.
    bool m_bClaimSent;
};

// One level gift of the list ("ccbfiles/obj_reward_lvupunit_2.ccbi").
class ZR_LayerLevelRewardUnit : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kSlots = 3 };

    // Autoreleased; null on failure.
    static ZR_LayerLevelRewardUnit* create(RewardTemplete* gift);

    // Takes the place of the plain init(); create() is the one to call it, as the row needs its
    // gift before its first fill.
    virtual bool init(RewardTemplete* gift);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }

    cocos2d::CCNode* getIcon(int k) const { return m_pIcons[k]; }
    cocos2d::CCLabelTTF* getDesc(int k) const { return m_pDescs[k]; }
    cocos2d::CCLabelTTF* getLevel() const { return level; }

protected:
    ZR_LayerLevelRewardUnit();
    virtual ~ZR_LayerLevelRewardUnit();

    // Borrowed, so the gift has to outlive the row.
    RewardTemplete* m_pGift;
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pDescs[kSlots];
    cocos2d::CCLabelTTF* level;
};

#endif
