/*
 * Declares the popup that lists a match's games and the row it is made of. The popup is both data
 * source and delegate of its table: the table asks it for the row count, the cell size and each
 * cell, and the popup answers from the match it retains. Both classes are made through create,
 * which returns an autoreleased object or null, and both receive their nodes by name while their
 * layout is being read. A row knows nothing of the match; the popup fills it through the setters,
 * and the row later uses its own replay id when its button is tapped.
 */
#ifndef __ZR_LAYERONESREPLAY_H__
#define __ZR_LAYERONESREPLAY_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
class ZR_OnesRec;

// One row of a match's games: who attacked and defended in it, their servers,
// the running score, and a button that fetches the game's replay.
class ZR_NodeOnesRplayUnit : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    // The constructor is protected, so this is the way in. The caller has to add or retain the row
    // before the autorelease pool drains.
    static ZR_NodeOnesRplayUnit* create();
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Identifies the game whose replay the button asks for. It is 0 until the popup sets it, and
    // the button sends whatever value it holds.
    virtual unsigned long long getRplayID() const { return m_RplayID; }
    virtual void setRplayID(unsigned long long v) { m_RplayID = v; }

    // Takes the size of the layout's cellSize node, or zero when that node wasn't bound. The popup
    // uses it as the size of every cell.
    cocos2d::CCSize getUnitSize();
    void setAtkName(const char* text);
    void setDefName(const char* text);
    void setAtkServerName(const char* text);
    void setDefServerName(const char* text);
    void setAtkWinCount(int count);
    void setDefWinCount(int count);
    void onClickReport(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

protected:
    ZR_NodeOnesRplayUnit();
    virtual ~ZR_NodeOnesRplayUnit();

private:
    // These labels and cellSize are null until the layout binds them, and the destructor releases
    // each one.
    cocos2d::CCLabelTTF* m_pRoleAtkName;
    cocos2d::CCLabelTTF* m_pAtkServer;
    cocos2d::CCLabelTTF* m_pAtkNum;
    cocos2d::CCLabelTTF* m_pRoleDefName;
    cocos2d::CCLabelTTF* m_pDefServer;
    cocos2d::CCLabelTTF* m_pDefNum;
    cocos2d::CCNode* cellSize;
    unsigned long long m_RplayID;
};

// The games of one final-stage match, each replayable.
class ZR_LayerOnesReplay : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver,
                           public cocos2d::extension::CCTableViewDataSource,
                           public cocos2d::extension::CCTableViewDelegate
{
public:
    // The first argument is passed on to init and ignored there. A null match gives a null popup.
    static ZR_LayerOnesReplay* create(int unused, ZR_OnesRec* match);
    virtual bool init(int unused, ZR_OnesRec* match);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // A tap on the row itself does nothing; replays are started by the button inside the row.
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    // Every cell has the one size measured in init, so rows can't differ in height.
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) { return m_rowSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) { return m_nRows; }
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onCloseClick(cocos2d::CCObject* sender);
    // Null when the layout supplied no m_pNodeSize, since the table takes its size from that node.
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }

protected:
    ZR_LayerOnesReplay();
    virtual ~ZR_LayerOnesReplay();

private:
    cocos2d::CCLabelTTF* m_pRoleOneName;
    cocos2d::CCLabelTTF* m_pRoleOneScore;
    cocos2d::CCLabelTTF* m_pRoleTwoName;
    cocos2d::CCLabelTTF* m_pRoleTwoScore;
    cocos2d::CCNode* m_pNodeSize;
    // Retained in init and released in the destructor; tableCellAtIndex relies on it being set.
    ZR_OnesRec* m_pMatch;
    cocos2d::CCSize m_rowSize;
    // The number of games when the popup was opened; games added to the match later aren't shown.
    unsigned int m_nRows;
    // Not retained here: the table is a child of m_pNodeSize, which keeps it alive.
    cocos2d::extension::CCTableView* m_pTable;
};

#endif
