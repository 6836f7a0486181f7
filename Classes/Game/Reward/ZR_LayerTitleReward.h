/*
 * Declares the title reward window and the layer that draws one of its rows. The window feeds its
 * own table, wrapping one row layer in a cell for each template. Both types receive their nodes
 * from the layout reader through the binding callbacks, so a node member stays null when the
 * layout lacks its name. Claim state and reply handling live in the window, while the row only
 * displays a template and resolves no click handlers.
 */
#ifndef __ZR_LAYERTITLEREWARD_H__
#define __ZR_LAYERTITLEREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

class RewardTemplete;
namespace cocos2d { class CCLabelFX; class CCLabelTTF; }

// The title reward window ("ccbfiles/gui_reward_daily03.ccbi"): one row per
// arena title with what it needs and its daily reward.
class ZR_LayerTitleReward : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver,
                            public cocos2d::extension::CCTableViewDataSource,
                            public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerTitleReward* create();

    // Meant to run once, from create: a second call would add a second root and a second table.
    virtual bool init();
    // Takes the title reward's state; the rows are drawn once.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // These three reactions are pure virtual in the delegate interfaces, so they need bodies even
    // though the list does nothing on scroll, zoom or touch.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    // One size for all rows, measured from a node of the layout during init.
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    // The kind-1 state: the due title template's id (the first template's
    // without one) and its claimed flag (2 without one).
    CC_SYNTHESIZE(unsigned char, m_Value, Value);
    // The macro declares a protected member and leaves public access on behind it, so the handlers
    // below stay public without a new label.
    CC_SYNTHESIZE(unsigned char, m_IsGet, IsGet);

    void onCloseClicked(cocos2d::CCObject* sender);
    // Claims the title reward; its pop-up shows here.
    void onCommitClicked(cocos2d::CCObject* sender);
    // Puts a daily reward window in this one's place.
    void onDetailClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    // The parameters have to match callfuncND_selector, through which the constructor registers
    // this method.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Null when the layout gave no container, since the table is built only inside one.
    cocos2d::extension::CCTableView* getTableView() const { return m_pTable; }

protected:
    ZR_LayerTitleReward();
    virtual ~ZR_LayerTitleReward();

    // Holds a reference from the binding, released in the destructor, as does the cellSize node.
    cocos2d::CCNode* m_pContainer;
    // Borrowed: it is created inside m_pContainer and not released by this class.
    cocos2d::extension::CCTableView* m_pTable;
    // The layout node, not the size: init copies its content size into m_cellSize, the member the
    // table callbacks use.
    cocos2d::CCNode* cellSize;
    cocos2d::CCSize m_cellSize;
    // Borrowed from ItemManager and may be null; the row count allows for that.
    cocos2d::CCArray* m_pTitleTempletes;
    // True from a click on commit until the next draw reply that can be read, whatever its result.
    bool m_bClaimSent;
};

// One title of the title reward window ("ccbfiles/obj_reward_titleunit_2.ccbi").
class ZR_LayerTitleRewardUnit : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    // Sizes the arrays below and bounds the loops over the name tables in the source file, so a
    // larger value needs more names there too.
    enum { kSlots = 2 };

    // Autoreleased; null on failure.
    static ZR_LayerTitleRewardUnit* create(RewardTemplete* templete);

    // An overload with a parameter, not an override of CCLayer::init(), which it calls itself.
    virtual bool init(RewardTemplete* templete);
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

    // Indexes directly, so k must be 0 or 1. The result is null when the layout has no such node.
    cocos2d::CCNode* getIcon(int k) const { return m_pIcons[k]; }
    cocos2d::CCLabelTTF* getDesc(int k) const { return m_pDescs[k]; }
    cocos2d::CCLabelTTF* getLevel() const { return level; }
    cocos2d::CCLabelTTF* getRank() const { return rank; }
    cocos2d::CCLabelFX* getName() const { return name; }

protected:
    ZR_LayerTitleRewardUnit();
    virtual ~ZR_LayerTitleRewardUnit();

    // Not retained by the row.
    RewardTemplete* m_pTemplete;
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pDescs[kSlots];
    cocos2d::CCLabelTTF* level;
    cocos2d::CCLabelTTF* rank;
    cocos2d::CCLabelFX* name;
};

#endif
