/*
 * Declares the mining map page and the split between full and partial redraws that its reply
 * handler relies on. The CCB callbacks bind layout nodes to the private pointers, which stay null
 * for names the layout lacks. onResetWnd() restarts the countdowns and redraws the labels, while
 * refreshMines() alone rebuilds the mine nodes. Mine data and finish times are read from
 * ZR_MiningDataManager, not stored here.
 */
#ifndef __ZR_LAYERMINING_H__
#define __ZR_LAYERMINING_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; namespace extension { class CCControlButton; } }
class SerBuffer;

// The mining map: six mine places (the role's own mine first), the attacks
// and digs left, the dig and buff countdowns, the unread-report badge, and
// explore, own mine, buff, history and help.
class ZR_LayerMining : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // kMineNodeTag marks the mine node inside a place, so no other child of a place may use 100.
    enum { kPlaces = 6, kMineNodeTag = 100 };

    static ZR_LayerMining* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // An exploration reply shows no notice while set; never cleared.
    void SetIsFirstIn(bool first) { m_bIsFirstIn = first; }
    bool isFirstIn() const { return m_bIsFirstIn; }

    // Needed when the set of mines changes; updateMines() is enough when only attack counts do.
    void refreshMines();
    void updateMines();
    void refreshLabels();
    void refreshBuffLabels();
    // The dig and buff ticks take a negative dt as "draw only": the label is set, but no request
    // is sent when the time is up.
    void digTimeTick(float dt);
    void buffTimeTick(float dt);
    void exploreTimeTick(float dt);

    void onMineRefreshBtnClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onMineBufBtnClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onMineDigBtnClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onHelpClick(cocos2d::CCObject* sender);
    void onMineAreaBtnClick(cocos2d::CCObject* sender);
    void onFightReportBtnClick(cocos2d::CCObject* sender);

    void cs_mine_buff_info();
    void sc_mine_buff_info(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // An index outside 0 to 5 gives null, as does a place the layout did not bind, so callers must
    // check the result.
    cocos2d::CCNode* getPlace(int i) const { return i >= 0 && i < kPlaces ? m_pMinePlace[i] : nullptr; }
    cocos2d::CCLabelTTF* getDigTimeLabel() const { return m_pMineDigTime; }
    cocos2d::CCLabelTTF* getBuffTimeLabel() const { return m_pLabelMineBufTime; }
    cocos2d::extension::CCControlButton* getRefreshButton() const { return m_pMineRefreshBtn; }

    // "1:02:05" above an hour, else "01:05".
    static std::string countdownText(int remaining);

protected:
    // Registers the page for server replies, and the destructor undoes it; create() is the way in
    // for outside code.
    ZR_LayerMining();
    virtual ~ZR_LayerMining();

private:
    // The node pointers from here to m_pLabelHistNumber are released by the destructor, so each
    // bound node must carry a reference of its own.
    cocos2d::extension::CCControlButton* m_pMineDigBtn;
    cocos2d::extension::CCControlButton* m_pMineBufBtn;
    cocos2d::extension::CCControlButton* m_pMineRefreshBtn;
    cocos2d::CCMenuItemImage* m_pMineAreaBtn;
    cocos2d::CCMenuItemImage* m_pFightReportBtn;
    cocos2d::CCLabelTTF* m_pLabelMineBufTime;
    cocos2d::CCLabelTTF* m_pMineDigTime;
    cocos2d::CCLabelTTF* m_pLabelRemainAttackNum;
    cocos2d::CCLabelTTF* m_pLabelRemainDigNum;
    // Index 0 goes to the role's own mine when there is one, otherwise to the first mine of
    // another role.
    cocos2d::CCNode* m_pMinePlace[kPlaces];
    cocos2d::CCNode* m_pNodeNewHistNum;
    cocos2d::CCLabelTTF* m_pLabelHistNumber;
    bool m_bIsFirstIn;
};

#endif
