/*
 * Declares the window that lists the past fights of one fighter, and the row node that takes one
 * record through setData(). The window is the data source and the delegate of its own CCTableView,
 * so the table calls back into it for the row count, the row size and the cells.
 * ZR_LayerUnionWarMain creates the window from the list in a history reply and pushes it over the
 * map. The viewed fighter is kept as a role id and not as a pointer, with viewedEnemy() to find
 * the current record.
 */
#ifndef __ZR_LAYERUNIONFIGHTDETAIL_H__
#define __ZR_LAYERUNIONFIGHTDETAIL_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; class CCSprite; }
class ZR_UnionFighter;

// One fighter of the war map: the fights in which the fighter was attacked
// (at least three rows) and, for an enemy while the role has attacks left,
// the attack, whose fight plays in the battle scene.
class ZR_LayerUnionFightDetail : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver,
                                 public cocos2d::extension::CCTableViewDataSource,
                                 public cocos2d::extension::CCTableViewDelegate
{
public:
    // The map passes the list read from the history reply and the view name stored at the tap. It
    // takes null as a failure and then clears the checked fighter, so that fighters can be tapped
    // again.
    static ZR_LayerUnionFightDetail* create(cocos2d::CCArray* records, const char* name);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // This overload hides the init() without arguments, so code that holds this type has to supply
    // the records and the name.
    virtual bool init(cocos2d::CCArray* records, const char* name);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*,
                                                                                   const char*)
    {
        return nullptr;
    }
    // The scroll and touch callbacks are pure virtual in the delegate interfaces, so these empty
    // bodies are needed for the class to be instantiable.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    // The size is asked per table and not per index, and no per-index size is overridden, so all
    // rows share one height.
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onBattleClick(cocos2d::CCObject* pSender);
    void onGoBattle(cocos2d::CCObject* pSender);
    void onCloseClick(cocos2d::CCObject* pSender);

    bool isAttackShown() const;
    unsigned int getRecordCount() const { return m_nCount; }
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }

protected:
    ZR_LayerUnionFightDetail();
    virtual ~ZR_LayerUnionFightDetail();
    // The viewed fighter in the enemy side as it is now, or null.
    ZR_UnionFighter* viewedEnemy() const;
    void sendAttack();

    cocos2d::CCArray* m_pRecords;
    unsigned int m_nCount;
    cocos2d::CCSize m_RowSize;
    cocos2d::extension::CCTableView* m_pTable;
    // The id goes together with m_bHasViewed, which says whether there is a viewed fighter at all;
    // the id alone need not carry a special "none" value.
    unsigned long long m_nViewedRoleId;
    bool m_bHasViewed;
    bool m_bAttackSent;
    std::string m_Name;
    cocos2d::CCNode* m_pScroller;
    cocos2d::CCNode* m_pNode;
    cocos2d::CCLabelTTF* m_pRoleName;
};

// One row of the history: its ordinal, the attacker, the stars and the mark.
class ZR_NodeUnionFightDetailUnite : public ZR_LayerWindow,
                                     public cocos2d::extension::CCBMemberVariableAssigner,
                                     public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_NodeUnionFightDetailUnite* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*,
                                                                                   const char*)
    {
        return nullptr;
    }

    cocos2d::CCSize getNodeSize();
    // The record comes as an untyped pointer, so the compiler cannot check that the caller passes
    // the right kind of object.
    void setData(void* record, int index);
    // The ordinal label of the zero-based row index.
    static std::string ordinal(int index);
    cocos2d::CCLabelTTF* getLabelName() const { return m_pLabelName; }
    // 0 gives m_pNotStart1 and 1 gives m_pWin1; each other value, such as 2 or -1, gives m_pFail1.
    // The result is null until the layout has bound that mark.
    cocos2d::CCNode* getMark(int which) const { return which == 0 ? m_pNotStart1 : which == 1 ? m_pWin1 : m_pFail1; }

protected:
    ZR_NodeUnionFightDetailUnite();
    virtual ~ZR_NodeUnionFightDetailUnite();

    cocos2d::CCNode* m_pNodeSize;
    cocos2d::CCLabelTTF* m_pLabelName;
    cocos2d::CCLabelTTF* m_pName1;
    cocos2d::CCSprite* m_pStar[3];
    cocos2d::CCNode* m_pWin1;
    cocos2d::CCNode* m_pFail1;
    cocos2d::CCNode* m_pNotStart1;
};

#endif
