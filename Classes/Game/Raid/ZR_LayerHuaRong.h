/*
 * Declares a layer driven from three sides: the layout loader calls the assign and resolve
 * methods, the scheduler calls tickCount, and the socket client calls onServerMsgRecv. Node
 * pointers are null until init reads the layout and stay null for names it lacks, so callers of
 * the getters must expect null.
 */
#ifndef __ZR_LAYERHUARONG_H__
#define __ZR_LAYERHUARONG_H__

#include "Game/Raid/ZR_HuaRongRankHost.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }
namespace cocos2d { namespace extension { class CCControlButton; } }

// The HuaRong trial's entry screen: the countdown to the opening, or the
// lives, best stage count and star tier with the battle button; the rank and
// rules panels.
class ZR_LayerHuaRong : public ZR_HuaRongRankHost
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerHuaRong* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender);
    void onRankClick(cocos2d::CCObject* sender);
    void onDetailClick(cocos2d::CCObject* sender);
    void onDetailCloseClick(cocos2d::CCObject* sender);
    void onBattleClick(cocos2d::CCObject* sender, unsigned int event);
    // The one-second countdown to the opening.
    void tickCount(float dt);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    cocos2d::CCNode* getRulesPanel() const { return m_pRulesPanel; }
    cocos2d::CCLabelTTF* getTimeStart() const { return m_pTimeStart; }
    // `i` must be 0 to 3, since it indexes the array directly.
    cocos2d::CCSprite* getStarSprite(int i) const { return m_pStar[i]; }
    cocos2d::extension::CCControlButton* getNext() const { return m_pNext; }
    cocos2d::extension::CCControlButton* getNextGoOn() const { return m_pNextGoOn; }
    cocos2d::CCNode* getNormal() const { return m_pNormal; }
    cocos2d::CCNode* getNotActive() const { return m_pNotActive; }
    cocos2d::CCNode* getNodeActive() const { return m_pNodeActive; }

protected:
    ZR_LayerHuaRong();
    virtual ~ZR_LayerHuaRong();
    virtual float starWaitSeconds() const { return 15.0f; }
    virtual void onRankFilled(unsigned char curStar, unsigned char tier);

private:
    void cs_huarong_info();
    void cs_hron_info_on();
    void sc_hron_info_on_fail(class SerBuffer* buffer);
    // Has the signature of an object callback so the time-up message box can call it when closed.
    void onTimeUpClosed(cocos2d::CCObject* sender);
    // May release the last reference to this layer; callers retain it around the call.
    void replaceByRun();

    // Bound from the layout by name and released in the destructor, like the other nodes here
    // except m_pRulesPanel.
    cocos2d::CCNode* m_pNotActive;
    cocos2d::CCNode* m_pNodeActive;
    cocos2d::CCLabelTTF* m_pTimeStart;
    cocos2d::CCLabelTTF* m_pNowRank;
    cocos2d::CCLabelTTF* m_pNowTotalDamage;
    cocos2d::CCSprite* m_pStar[4];
    // Not retained; non-null exactly while the rules panel is open.
    cocos2d::CCNode* m_pRulesPanel;
    cocos2d::extension::CCControlButton* m_pNext;
    cocos2d::extension::CCControlButton* m_pNextGoOn;
    cocos2d::CCNode* m_pNormal;
    cocos2d::CCNode* m_pNodeGoOn;
    // Set by the stop reply; makes onResetWnd show the end-of-trial box.
    bool m_bTimeUp;
    // True while tickCount is scheduled, so it is neither scheduled twice nor asked to stop twice.
    bool m_bCounting;
};

#endif
