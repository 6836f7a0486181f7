#ifndef __ZR_LAYERGERENHANCESPECIAL_H__
#define __ZR_LAYERGERENHANCESPECIAL_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
class CCSprite;
namespace extension { class CCBAnimationManager; }
}
class SerBuffer;

// The god and saint ascension screen: a general at quality 9 rises to god rank
// (10), one at quality 19 to saint rank (20), paying up to four materials of
// its template's ascension cost entry (items, or silver, gold and reputation).
class ZR_LayerGerEnhanceSpecial : public ZR_LayerWindow,
                                  public cocos2d::extension::CCBMemberVariableAssigner,
                                  public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kMaterialSlots = 4, kIconTag = 1 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerEnhanceSpecial* create(unsigned long long gerID);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onExit();
    virtual bool init(unsigned long long gerID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // The general's unique id; 0 when none.
    unsigned long long getGerID() const { return m_gerID; }

    void onCloseClicked(cocos2d::CCObject* sender);
    void on0DetailClick(cocos2d::CCObject* sender);
    void on1DetailClick(cocos2d::CCObject* sender);
    void on2DetailClick(cocos2d::CCObject* sender);
    void on3DetailClick(cocos2d::CCObject* sender);
    void onRankClicked(cocos2d::CCObject* sender, unsigned int event);
    void onGodClicked(cocos2d::CCObject* sender, unsigned int event);
    void onSaintClicked(cocos2d::CCObject* sender, unsigned int event);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // 10425, after the general manager applied it.
    void sc_ger_up_rank(SerBuffer* buffer);
    // End of the "rankup" timeline.
    void whenover();

protected:
    ZR_LayerGerEnhanceSpecial();
    virtual ~ZR_LayerGerEnhanceSpecial();

    void clearSlot(int slot);
    void openDetail(int slot);

    unsigned long long m_gerID;
    int m_nBarStep;
    // Whether the last redraw found a cost entry for the general's quality.
    bool m_bHasCost;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;

    cocos2d::CCLabelFX* m_pGerName;
    cocos2d::CCSprite* m_pStar[7];
    cocos2d::CCNode* m_pCard;
    cocos2d::CCSprite* m_pExpBar;
    cocos2d::CCLabelTTF* m_pTextLevel;
    cocos2d::CCLabelTTF* m_pTextAttack;
    cocos2d::CCLabelTTF* m_pTextLife;
    cocos2d::CCNode* m_pCostIcon[kMaterialSlots];
    cocos2d::CCLabelTTF* m_pTextCostName[kMaterialSlots];
    cocos2d::CCNode* nodeCover[kMaterialSlots];
    cocos2d::CCNode* m_pNodeRank;
    cocos2d::CCNode* m_pNodeRankMaxTip;
    cocos2d::CCNode* m_pNodeGod;
    cocos2d::CCNode* m_pNodeSaint;
    cocos2d::CCNode* m_pEffect;
    cocos2d::CCNode* m_pEffect1;
};

#endif
