#ifndef __ZR_LAYERKING_H__
#define __ZR_LAYERKING_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelFX;
class CCLabelTTF;
namespace extension { class CCControlButtonWithFX; }
}
class SerBuffer;
class ZR_LayerKingRank;
class ZR_LayerKingReport;

// The king contest (hub layer 25): edition and round, the countdown to the next
// fights or their live list, the last champion and place, and the sign-up, VIP,
// closed or signed-up panel; opens the help, buff, report and ranking windows
// and plays the fights' replays.
class ZR_LayerKing : public ZR_LayerWindow,
                     public cocos2d::extension::CCBMemberVariableAssigner,
                     public cocos2d::extension::CCBSelectorResolver,
                     public cocos2d::extension::CCTableViewDataSource,
                     public cocos2d::extension::CCTableViewDelegate
{
public:
    static ZR_LayerKing* create();
    virtual bool init();
    virtual void onResetWnd();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) { return m_cellSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) { return m_nRows; }
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void timeTick(float dt);

    void onDetailClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onLastRankClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReportClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onJoinClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onChargeClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onRankClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onAddBuffClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onFullClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onCloseClick(cocos2d::CCObject* sender);

    // The open report and ranking windows are forgotten (called as they go).
    void removeReport();
    void removeRank();

    // The role's place in the last edition as shown: "冠军", "亚军", "%.0f强" or "--".
    static std::string lastRankText(unsigned short rank);
    // "%d:%02d:%02d" of t seconds, truncated toward zero.
    static std::string countdownText(long long t);
    // The lines of a report page: fights with stage headings and the champion line,
    // in the order the report window fills bottom-up.
    static cocos2d::CCArray* reportLines(cocos2d::CCArray* fights);

    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }
    unsigned int getRowCount() const { return m_nRows; }
    cocos2d::CCLabelTTF* getNowRank() const { return m_pNowRank; }
    cocos2d::CCLabelTTF* getTimeStr() const { return m_pTimeStr; }
    cocos2d::CCNode* getNodeJoin() const { return m_pNodeJoin; }
    cocos2d::CCNode* getNodeNeedVip() const { return m_pNodeNeedVip; }
    cocos2d::CCNode* getNodeFull() const { return m_pNodeFull; }
    cocos2d::CCNode* getNodeJoined() const { return m_pNodeJoined; }
    cocos2d::CCNode* getGoing() const { return m_pGoing; }
    cocos2d::extension::CCControlButtonWithFX* getButton() const { return m_pButton; }
    ZR_LayerKingReport* getReport() const { return m_pReport; }
    ZR_LayerKingRank* getRank() const { return m_pRankPopup; }

protected:
    ZR_LayerKing();
    virtual ~ZR_LayerKing();

private:
    void onReport(SerBuffer* buffer);
    void onRanking(SerBuffer* buffer);
    void onReplay(SerBuffer* buffer);

    cocos2d::CCLabelFX* m_pChapterTile;
    cocos2d::CCLabelTTF* m_pRand;
    cocos2d::CCLabelTTF* m_pTimeStr;
    cocos2d::CCLabelTTF* m_pLastRank;
    cocos2d::CCLabelTTF* m_pNowRank;
    cocos2d::CCLabelTTF* m_pLastRankName;
    cocos2d::CCNode* m_pNodeJoin;
    cocos2d::CCNode* m_pNodeNeedVip;
    cocos2d::CCNode* m_pNodeFull;
    cocos2d::CCNode* m_pNodeJoined;
    cocos2d::CCNode* m_pNodeRank;
    cocos2d::CCLabelTTF* m_pScore;
    cocos2d::CCLabelTTF* m_pRank;
    cocos2d::CCLabelTTF* m_pAddBuff;
    cocos2d::CCNode* m_pGoing;
    cocos2d::CCNode* m_pNodeGoing;
    cocos2d::CCLabelTTF* m_pFightDiscribe;
    cocos2d::extension::CCControlButtonWithFX* m_pButton;

    cocos2d::CCSize m_cellSize;
    cocos2d::extension::CCTableView* m_pTable;
    ZR_LayerKingReport* m_pReport;
    ZR_LayerKingRank* m_pRankPopup;
    unsigned int m_nRows;
    int m_nLayerID;

public:
    // The creation number the next contest screen takes.
    static int ms_nLayerID;
};

#endif
