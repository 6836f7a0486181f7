#ifndef __ZR_LAYERCOALITIONSCIENCE_H__
#define __ZR_LAYERCOALITIONSCIENCE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The guild's eight techs (four kingdoms, attack and hit points), each with
// its level and total bonus; a tap on a tech opens its level-up pop-up.
class ZR_LayerCoalitionScience : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kTechCount = 8, kFirstTech = 1001 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerCoalitionScience* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // Opens the level-up pop-up of a tech, unless it has no record or is at its top level.
    void onShowScienceUp(unsigned short tekId);

    void onCloseClick(cocos2d::CCObject* sender);
    void onQunAttackClick(cocos2d::CCObject* sender);
    void onQunHpClick(cocos2d::CCObject* sender);
    void onShuAttackClick(cocos2d::CCObject* sender);
    void onShuHpClick(cocos2d::CCObject* sender);
    void onWeiAttackClick(cocos2d::CCObject* sender);
    void onWeiHpClick(cocos2d::CCObject* sender);
    void onWuAttackClick(cocos2d::CCObject* sender);
    void onWuHpClick(cocos2d::CCObject* sender);
    // The level label of a tech (1001 to 1008), null for another id or while unbound.
    cocos2d::CCLabelTTF* getLevelLabel(unsigned short tekId) const
    {
        return tekId >= kFirstTech && tekId < kFirstTech + kTechCount ? m_pLevel[tekId - kFirstTech] : nullptr;
    }

protected:
    ZR_LayerCoalitionScience();
    virtual ~ZR_LayerCoalitionScience();

    // By tech, from 1001: the level and the bonus labels.
    cocos2d::CCLabelTTF* m_pLevel[kTechCount];
    cocos2d::CCLabelTTF* m_pPercent[kTechCount];
};

#endif
