#ifndef __ZR_LAYERGERENHANCE_H__
#define __ZR_LAYERGERENHANCE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
class CCSprite;
namespace extension { class CCBAnimationManager; class CCControlButton; }
}
class SerBuffer;

// Who opened the rank-up screen; kept, it changes nothing on the screen.
enum GerEnhanceEntr
{
    kGerEnhanceEntrOther = 0,    // the ascension screen, the strengthening suggestion
    kGerEnhanceEntrGeneral = 1,  // a roster cell, the equipment page, the lineup page
};

// The general rank-up screen: one general (the target) eats another of its
// type (the food) for silver and rises one quality or more. At quality 9 (and
// 19 from four stars) it offers the ascension screen instead.
class ZR_LayerGerEnhance : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerEnhance* create(GerEnhanceEntr entry, unsigned long long gerID);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onExit();
    virtual bool init(GerEnhanceEntr entry, unsigned long long gerID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    GerEnhanceEntr getEntry() const { return m_entry; }
    // The target's unique id; 0 when none.
    unsigned long long getGerID() const { return m_gerID; }
    // The food's unique id; 0 when none is chosen.
    unsigned long long getCostGerID() const { return m_costGerID; }
    // A new target (the roster list of layer type 3); its food is cleared.
    void resetGerID(unsigned long long gerID);
    // A new food (the roster list of layer type 4), unless it is the target.
    void resetCostGerID(unsigned long long gerID);
    // The silver the rank-up costs, as the last redraw showed it.
    long long getCost() const { return m_cost; }

    void onChangeGerClicked(cocos2d::CCObject* sender);
    void onChangeCostClicked(cocos2d::CCObject* sender, unsigned int event);
    void onCloseClicked(cocos2d::CCObject* sender, unsigned int event);
    void onCommitClicked(cocos2d::CCObject* sender, unsigned int event);
    void onGodClicked(cocos2d::CCObject* sender, unsigned int event);
    void onSaintClicked(cocos2d::CCObject* sender, unsigned int event);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // 10425, after the general manager applied it.
    void sc_ger_up_rank(SerBuffer* buffer);
    // End of the "rankup" timeline.
    void onAnimation();

protected:
    ZR_LayerGerEnhance();
    virtual ~ZR_LayerGerEnhance();

    void showNoTarget();
    // Picks the food when the stored one no longer fits; 0 when none does.
    unsigned long long pickFood(unsigned long long targetID, unsigned short typeID);

    GerEnhanceEntr m_entry;
    unsigned long long m_gerID;
    unsigned long long m_costGerID;
    int m_nBarStep;
    long long m_cost;
    bool m_bCoinShort;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;

    cocos2d::CCLabelFX* m_pGerName;
    cocos2d::CCSprite* m_pStar[7];
    cocos2d::CCNode* m_pCard;
    cocos2d::CCSprite* m_pExpBar;
    cocos2d::CCLabelTTF* m_pTextLevel;
    cocos2d::CCLabelTTF* m_pTextAttack;
    cocos2d::CCLabelTTF* m_pTextLife;
    cocos2d::CCNode* m_pCostIcon;
    cocos2d::CCLabelTTF* m_pTextCostName;
    cocos2d::CCLabelTTF* m_pTextCostCoin;
    cocos2d::extension::CCControlButton* m_pButtonCommit;
    cocos2d::extension::CCControlButton* m_pButtonChange;
    cocos2d::CCNode* nodeCover;
    cocos2d::CCNode* m_pNodeRank;
    cocos2d::CCNode* m_pNodeRankMaxTip;
    cocos2d::CCNode* m_pNodeGod;
    cocos2d::CCNode* m_pNodeSaint;
    cocos2d::CCNode* m_pEffect;
    cocos2d::CCNode* m_pEffect1;
};

#endif
