/*
 * Declares a window that a CCB layout fills by name: the reader passes each named node to
 * onAssignCCBMemberVariable and asks the two resolver methods for the button handlers. Server
 * replies come in separately through onServerMsgRecv, whose signature is that of a node-and-data
 * callback. The getters expose the bound labels and nodes without handing over ownership.
 */
#ifndef __ZR_NODEHULAOPREREPORT_H__
#define __ZR_NODEHULAOPREREPORT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCLayer;
namespace extension { class CCScrollView; }
}

// The previous world-boss fight: the boss's rank and how long it lasted, then
// the fail view or the damage ranking (eleven rows) and the lucky players two
// to a row. Its back button asks the event's state again and puts a new boss
// screen in its place.
class ZR_NodeHuLaoPreReport : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    // Sizes both label arrays and bounds their getters, so valid rows run from 0 to 10.
    enum { kRows = 11 };

    // Event 0 HuLao, 2 NanMan.
    static ZR_NodeHuLaoPreReport* create(int index);

    virtual bool init(int index);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    void onBackClick(cocos2d::CCObject* pSender, unsigned int event);
    void cs_hula_open();
    void cs_nanm_open();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    cocos2d::CCLabelTTF* getBossLevel() const { return m_pBossLevel; }
    cocos2d::CCLabelTTF* getLevelTime() const { return m_pLevelTime; }
    cocos2d::CCNode* getNodeWin() const { return m_pNodeWin; }
    cocos2d::CCNode* getNodeLose() const { return m_pNodeLose; }
    cocos2d::CCNode* getLuckyRows() const { return NodeLuckyPlayer; }
    // A row outside the array gives null instead of reading past it: row 10 is the last slot,
    // while -1 and 11 both give null. A caller must test the result in either case, since a slot's
    // own pointer can be null too.
    cocos2d::CCLabelTTF* getAttack(int row) const { return row >= 0 && row < kRows ? m_pAttack[row] : nullptr; }
    cocos2d::CCLabelTTF* getUserName(int row) const { return row >= 0 && row < kRows ? m_pUserName[row] : nullptr; }
    cocos2d::extension::CCScrollView* getScroll() const { return m_pScroll; }
    cocos2d::CCLayer* getScrollContent() const { return m_pContent; }

protected:
    // Constructor and destructor are protected, so outside code can neither put this window on the
    // stack nor delete it. It has to come from create and live by cocos2d reference counting.
    ZR_NodeHuLaoPreReport();
    virtual ~ZR_NodeHuLaoPreReport();
    void openBossScreen();

    cocos2d::CCLabelTTF* m_pBossLevel;
    cocos2d::CCLabelTTF* m_pLevelTime;
    cocos2d::CCNode* m_pNodeWin;
    cocos2d::CCNode* m_pNodeLose;
    cocos2d::CCNode* NodeLuckyPlayer;
    cocos2d::CCNode* m_pNodeWinSub;
    cocos2d::CCNode* m_pScoreList;
    cocos2d::CCNode* m_pNodeFailScroll;
    // Shares its row index with m_pUserName, so one number picks a player's damage and name
    // together.
    cocos2d::CCLabelTTF* m_pAttack[kRows];
    cocos2d::CCLabelTTF* m_pUserName[kRows];
    cocos2d::extension::CCScrollView* m_pScroll;
    cocos2d::CCLayer* m_pContent;
    int m_nIndex;
};

#endif
