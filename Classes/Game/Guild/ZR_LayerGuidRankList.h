/*
 * Declares a ranking window that is its own layout owner, table data source and table delegate,
 * and the row it puts in each cell. Both are made through create, which runs init and returns null
 * if that fails. The window shares the caller's array instead of copying it, and reads it each
 * time the table asks for a cell.
 */
#ifndef __ZR_LAYERGUIDRANKLIST_H__
#define __ZR_LAYERGUIDRANKLIST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; }
// Pointers are enough here, so the record's own header is needed only where its getters are
// called.
class ZR_FamilyFight_Ranker;

// One row of the all-zone guild ranking: name, level, rank, leader, server.
class ZR_NodeGuildAllZoneRankUnit : public ZR_LayerWindow,
                                    public cocos2d::extension::CCBMemberVariableAssigner,
                                    public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeGuildAllZoneRankUnit* create(ZR_FamilyFight_Ranker* record);

    // Called by create, and fails for a null record or an unreadable layout.
    virtual bool init(ZR_FamilyFight_Ranker* record);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // The resolver interface demands both methods, but the row has no buttons to connect.
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }

protected:
    // Protected so that objects come from create and are released by reference counting, not
    // deleted by callers.
    ZR_NodeGuildAllZoneRankUnit();
    virtual ~ZR_NodeGuildAllZoneRankUnit();

    // Each bound label is retained until the destructor, and is null when the layout lacks its
    // name.
    cocos2d::CCLabelTTF* TeamName;
    cocos2d::CCLabelTTF* TeamLv;
    cocos2d::CCLabelTTF* TeamRank;
    cocos2d::CCLabelTTF* TeamBossName;
    // Keeps the layout's text when the record's server is not listed.
    cocos2d::CCLabelTTF* TeamServer;
};

// The all-zone guild ranking: the own guild in a header panel and the
// ranked guilds in a table, in the order they are given.
class ZR_LayerGuidRankList : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver,
                             public cocos2d::extension::CCTableViewDataSource,
                             public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built (or for a null array).
    static ZR_LayerGuidRankList* create(cocos2d::CCArray* rankers);

    // Meant to run once per object, since it retains the array without releasing an earlier one.
    virtual bool init(cocos2d::CCArray* rankers);
    // Does nothing on a reset: header and table keep what init put there.
    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    // Touching a row has no effect. These three are empty because the delegate interface requires
    // them.
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onCloseClick(cocos2d::CCObject* sender);

    // Null when the layout has no TeamList or the table could not be made.
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }

protected:
    ZR_LayerGuidRankList();
    virtual ~ZR_LayerGuidRankList();

    // Retained and shared with the caller, in the order shown.
    cocos2d::CCArray* m_pRankers;
    // Taken once in init, so the table's length does not follow later changes to the array.
    unsigned int m_nCount;
    // Measured from the row layout, and zero if that has no nodeSize.
    cocos2d::CCSize m_CellSize;
    // No reference is held, so the destructor detaches it but does not release it.
    cocos2d::extension::CCTableView* m_pTable;

    // Parent of the table, and the source of its size and of the width on which rows are centred.
    cocos2d::CCNode* TeamList;
    cocos2d::CCNode* m_pNodeHasTeam;
    cocos2d::CCLabelTTF* m_pGuildServerName;
    // Shows "--" while the guild has no world rank.
    cocos2d::CCLabelTTF* m_pGuildRank;
    cocos2d::CCLabelTTF* m_pGuildLevel;
    cocos2d::CCLabelTTF* m_pGuildOwnerName;
    cocos2d::CCLabelTTF* m_pGuildName;
    // The guild list's own search and create controls of the shared layout, hidden here.
    cocos2d::CCNode* m_pNodeHasnotTeam;
    cocos2d::CCNode* creat;
};

#endif
