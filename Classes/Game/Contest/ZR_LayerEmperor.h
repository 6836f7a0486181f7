#ifndef __ZR_LAYEREMPEROR_H__
#define __ZR_LAYEREMPEROR_H__

#include <ctime>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCMenu;
class CCSprite;
namespace extension { class CCControlButton; class CCScale9Sprite; }
}
class SerBuffer;
class ZR_EmperorData;

// A player's head in the emperor bracket; a tap compares the player's lineup with the role's.
class ZR_NodeEmperorHead : public cocos2d::CCNode,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeEmperorHead* create(cocos2d::CCObject* player);
    virtual bool init(cocos2d::CCObject* player);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    void setRoleName(const char* text);
    // Whether a tap on the head compares; off while the live view lies over the bracket.
    void setTappable(bool tappable);
    void onCompareClick(cocos2d::CCObject* sender);
    ZR_EmperorData* getPlayer() const { return m_pPlayer; }

protected:
    ZR_NodeEmperorHead();
    virtual ~ZR_NodeEmperorHead();

private:
    ZR_EmperorData* m_pPlayer;
    cocos2d::CCLabelTTF* roleName;
    cocos2d::CCSprite* roleIcon;
    cocos2d::CCMenu* m_pTap;
};

// The emperor contest: the bracket of eight with its lines, the emperor, the
// countdown, stage and game, the role's bet, the replay and bet buttons of the
// seven matches and the live view of the fights the server pushes.
class ZR_LayerEmperor : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver,
                        public cocos2d::extension::CCTableViewDataSource,
                        public cocos2d::extension::CCTableViewDelegate
{
public:
    // The stage line for Round, Lround and the seconds left to the next game.
    static std::string roundText(unsigned char round, unsigned char lround, long long remaining);
    // How many replay buttons (match positions 1 to n) the stage shows.
    static int replayButtonsShown(unsigned char round, unsigned char lround, long long remaining);
    // Which bet buttons (match positions 1 to 7, index 0 to 6) a local calendar time offers.
    static void betButtonsOfDay(const std::tm& local, bool shown[7]);

    static ZR_LayerEmperor* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) { return m_liveCellSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) { return m_nShownRows; }
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    // The scheduled countdown; at zero it may ask for the next edition's state.
    void tickTime(float dt);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void sc_emperor_broadcast_fightinfo(SerBuffer* buffer);
    void sc_emperor_replay(SerBuffer* buffer);
    void sc_emperor_get_bet_info(SerBuffer* buffer);
    void sc_emperor_bet_info(SerBuffer* buffer);
    void onRestLive();
    void onLiveOver();

    void onCloseLiveClick(cocos2d::CCObject* sender);
    void onDetailClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBetResultClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay1_1Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay1_2Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay1_3Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay1_4Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay2_1Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay2_2Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onReplay3_1Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBet1_1Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBet1_2Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBet1_3Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBet1_4Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBet2_1Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBet2_2Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBet3_1Click(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    cocos2d::CCArray* getLiveList() const { return m_pLiveList; }
    cocos2d::extension::CCTableView* getLiveTable() const { return m_pLiveTable; }
    cocos2d::CCNode* getNodeLive() const { return m_pNodeLive; }
    cocos2d::CCNode* getNodeClose() const { return m_pNodeClose; }
    cocos2d::extension::CCControlButton* getReplayButton(int i) const { return i >= 0 && i < 7 ? m_pReplay[i] : nullptr; }
    cocos2d::extension::CCControlButton* getBetButton(int i) const { return i >= 0 && i < 7 ? m_pBet[i] : nullptr; }
    cocos2d::extension::CCScale9Sprite* getSlotLine(int i) const { return i >= 0 && i < 8 ? m_pLine[i] : nullptr; }
    cocos2d::extension::CCScale9Sprite* getPairLine(int i) const { return i >= 0 && i < 4 ? m_pLine2[i] : nullptr; }
    cocos2d::extension::CCScale9Sprite* getHalfLine(int i) const { return i >= 0 && i < 2 ? m_pLine3[i] : nullptr; }

    static int LayerId;
    // The action tag of the live view's closing timer.
    static const int kLiveOverTag = 2;

protected:
    ZR_LayerEmperor();
    virtual ~ZR_LayerEmperor();

private:
    // The countdown's step; only a scheduled tick (`ask`) asks for a new state at zero.
    void countdown(bool ask);
    void showBetButtonsOfDay();
    void setBracketTappable(bool tappable);
    void hideBetButtons();

    cocos2d::CCLabelTTF* m_pTimeCount;
    cocos2d::CCLabelTTF* m_pRound;
    cocos2d::CCLabelTTF* m_pBetRole;
    cocos2d::CCLabelTTF* m_pBetCoin;
    cocos2d::extension::CCScale9Sprite* m_pLine[8];
    cocos2d::extension::CCScale9Sprite* m_pLine2[4];
    cocos2d::extension::CCScale9Sprite* m_pLine3[2];
    cocos2d::CCNode* m_pNode[8];
    cocos2d::CCNode* m_pNodeEmperor;
    cocos2d::CCLabelTTF* m_pEmperorName;
    cocos2d::extension::CCControlButton* m_pReplay[7];
    cocos2d::extension::CCControlButton* m_pBet[7];
    cocos2d::CCNode* m_pNodeGoing;
    cocos2d::CCNode* m_pNodeLive;
    cocos2d::CCNode* m_pNodeClose;
    cocos2d::CCArray* m_pLiveList;
    cocos2d::CCSize m_liveCellSize;
    cocos2d::extension::CCTableView* m_pLiveTable;
    unsigned int m_nShownRows;
    int m_nLayerId;
};

#endif
