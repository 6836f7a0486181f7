/*
 * Declares the guild boss window and the small record it queues for fight-ended notices. The
 * layout fills the node members by name, onResetWnd() draws them from the boss data, and
 * TimeTick() and ShowBossDeadMessage() run from the scheduler. curSelect links these parts: it
 * decides which record is drawn, timed and passed on.
 */
#ifndef __ZR_LAYERUNIONBOSS_H__
#define __ZR_LAYERUNIONBOSS_H__

#include <deque>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItem; class CCSprite; }

// A boss's fight has ended: the notice waiting to be shown.
struct ZR_UnionBossDeadMessage
{
    // Slot position counted from 1, as ZR_UnionBossData expects it.
    int pos;
    // 1 or 2: picks the text.
    int kind;
};

// The guild boss hub: the four boss slots, the selected boss with its level,
// its countdown or state, and the buttons its state and the role's guild
// permissions allow.
class ZR_LayerUnionBoss : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    // Sizes the member arrays and limits the digits accepted in layout names to 0 to 3, so
    // changing it also needs matching names in the layout.
    enum { kSlots = 4 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerUnionBoss* create();

    virtual bool init();
    virtual void onEnter();
    virtual void onExit();
    // Redraws everything from the current data, and may start the countdown timer.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Reads the slot index from the sender's tag, so the sender must be a node.
    void onIconClick(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender);
    void onCloseControl(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnDrop(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnGoBattle(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnActive(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnLvUp(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnSetTime(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnCheck(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // `data` is a raw reply; one whose body cannot be obtained is ignored.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // A dt of 0 means a call made while drawing, which must not ask for another redraw.
    void TimeTick(float dt);
    void ShowBossDeadMessage(float dt);

    int getCurSelect() const { return curSelect; }
    // Null for an index out of range and for an icon the layout did not bind.
    cocos2d::CCMenuItem* getIcon(int i) const { return i >= 0 && i < kSlots ? m_pBtnIcon[i] : nullptr; }
    // Messages still waiting for the notice; 0 once it has been shown.
    size_t getDeadMessageCount() const { return deadMessages.size(); }

protected:
    ZR_LayerUnionBoss();
    virtual ~ZR_LayerUnionBoss();

    // Restarts the one-second timer and updates the countdown at once.
    void startTick();
    void stopTick();

    // Index i of each array belongs to the layout name that ends in digit i. These and the single
    // nodes below are released in the destructor and may be null.
    cocos2d::CCNode* m_pFace[kSlots];
    cocos2d::CCNode* m_pNodActive[kSlots];
    cocos2d::CCNode* m_pNodeKill[kSlots];
    cocos2d::CCNode* m_pNodeLock[kSlots];
    cocos2d::CCMenuItem* m_pBtnIcon[kSlots];
    cocos2d::CCNode* m_pNodeBoss[kSlots];
    cocos2d::CCSprite* m_pSpriteBoss[kSlots];
    cocos2d::CCNode* m_pHL[kSlots];
    cocos2d::CCLabelTTF* m_pLabelBossLv;
    cocos2d::CCNode* m_pNodeTimeCnt;
    cocos2d::CCLabelTTF* m_pLabelTimeDes;
    cocos2d::CCLabelTTF* m_pLabelTime;
    // Shown in place of m_pNodeTimeCnt when there is no countdown: in state 0, or in state 1
    // without a pending fight time.
    cocos2d::CCNode* m_pNodeUnTimeCnt;
    cocos2d::CCNode* m_pNodeBtnBattle;
    cocos2d::CCNode* m_pNodeBtnActive;
    cocos2d::CCNode* m_pNodeBtnLvUp;
    cocos2d::CCNode* m_pNodeBtnSetTime;
    cocos2d::CCNode* m_pNodeBtnCheck;
    cocos2d::CCLabelTTF* m_pLabelUnTime;

    // Counted from 0; add one for ZR_UnionBossData. A click keeps it within the slots, but the
    // value taken at init() has no upper check.
    int curSelect;
    std::deque<ZR_UnionBossDeadMessage> deadMessages;
    // True from the moment the notice is scheduled until it runs, so there is at most one timer
    // for it.
    bool m_bNoticePending;
};

#endif
