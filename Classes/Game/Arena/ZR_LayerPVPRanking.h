#ifndef __ZR_LAYERPVPRANKING_H__
#define __ZR_LAYERPVPRANKING_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelFX; }
namespace cocos2d { namespace extension { class CCNodeLoader; } }

// The arena's ranking tab: the players of the arena manager's list in a
// table, opened at the first player who may be challenged, one row flagged
// for the tutorial's challenge step.
class ZR_LayerPVPRanking : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver,
                           public cocos2d::extension::CCTableViewDataSource,
                           public cocos2d::extension::CCTableViewDelegate
{
public:
    // Null when its layout cannot be read.
    static ZR_LayerPVPRanking* create();

    virtual bool init();
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onNodeLoaded(cocos2d::CCNode* pNode, cocos2d::extension::CCNodeLoader* pNodeLoader);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The row flagged for the tutorial: two above the player's own, or 11
    // when the player's own row is absent; -1 when the list is too short.
    int tutorialIndex() const;
    int getOwnIndex() const { return m_nOwnIndex; }
    cocos2d::extension::CCTableView* getTable() const { return m_pTableView; }
    const cocos2d::CCSize& getCellSize() const { return m_CellSize; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_LayerPVPRanking();
    virtual ~ZR_LayerPVPRanking();

private:
    void findOwnIndex();
    void scrollToFirstChallenge();

    cocos2d::CCSize m_CellSize;
    cocos2d::CCNode* m_pSubItemPositionSign;
    cocos2d::CCLabelFX* m_pDescription;
    cocos2d::extension::CCTableView* m_pTableView;
    int m_nOwnIndex;
    bool m_bOwnFirst;
    bool m_bReadingCell;
};

#endif
