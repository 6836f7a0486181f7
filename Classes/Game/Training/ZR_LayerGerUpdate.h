#ifndef __ZR_LAYERGERUPDATE_H__
#define __ZR_LAYERGERUPDATE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelFX;
class CCLabelTTF;
class CCMenu;
class CCMenuItemImage;
class CCParticleSystemQuad;
class CCProgressTimer;
class CCSprite;
namespace extension { class CCBAnimationManager; class CCControlButton; }
}

// The general level-up screen: one owned general (the target) eats up to eight
// others (the food). It previews the experience and the level, attack and life
// the food would bring, sends the feed through the general manager (10422) and
// plays the result on the reply 10423.
class ZR_LayerGerUpdate : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kMaxFood = 8 };
    // The target id of a screen with no general chosen.
    static constexpr unsigned long long kNoGer = ~0ULL;

    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerUpdate* create(unsigned long long gerID);
    virtual bool init(unsigned long long gerID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Switches the screen to another general: the screen is built anew.
    void readLoadGer(unsigned long long gerID);
    // Drops the layout and what it bound; the food list starts empty.
    void deallocAndReload();
    // Refills the food slots and the preview from the food list.
    void reloadData();
    // Plays the result of a feed and empties the food list.
    void reloadShow();
    // One step of the level counter during the bar's run.
    void changeLevel();
    // Adds unplaced generals of 1 and 2 stars up to the role's level (at most 8 in all).
    void autoAdd();
    // The wait box and the feed request.
    void cs_ger_eat();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onListClick(cocos2d::CCObject* sender);
    void onChangeGer(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender, unsigned int event);
    void onUpdateClick(cocos2d::CCObject* sender, unsigned int event);
    void onAutoUpdateClick(cocos2d::CCObject* sender, unsigned int event);
    // "继续" of the box that warns of food of 3 stars or more.
    void onEatConfirm(cocos2d::CCObject* sender);

    unsigned long long getGerID() const { return m_gerID; }
    // The chosen food (GerData), in the order chosen; the picker edits it in place.
    cocos2d::CCArray* getFoodList() { return m_pFoodList; }
    int getShownLevel() const { return m_nShowLevel; }
    cocos2d::CCProgressTimer* getExpBar() const { return m_pBar; }
    cocos2d::CCNode* getFoodSlot(int index) const;
    cocos2d::CCNode* getFeedEffect(int index) const;

protected:
    ZR_LayerGerUpdate();
    virtual ~ZR_LayerGerUpdate();

    // The bar's share of the level in per cent; 0 where the table gives no step.
    float expPercent(unsigned short level, unsigned long long exp);
    void showStats(unsigned short level, unsigned short quality);
    void setLabel(cocos2d::CCLabelTTF* label, const std::string& text);
    void releaseBound();

    cocos2d::CCLabelFX* m_pGerName;
    cocos2d::CCLabelTTF* m_pTextLevel;
    cocos2d::CCLabelTTF* m_pTextNextExp;
    cocos2d::CCLabelTTF* m_pTextAttack;
    cocos2d::CCLabelTTF* m_pTextLife;
    cocos2d::CCLabelTTF* m_pTextExp;
    cocos2d::CCSprite* m_pExpBar;
    cocos2d::CCNode* m_pGer[kMaxFood];
    cocos2d::CCParticleSystemQuad* m_pParticleLevelUp[3];
    cocos2d::CCNode* m_pPar[kMaxFood];
    cocos2d::CCNode* m_pCard;
    cocos2d::CCArray* m_pFoodList;
    unsigned long long m_gerID;
    cocos2d::CCMenu* m_pMenu;
    cocos2d::extension::CCControlButton* m_pUpdateBt;
    cocos2d::extension::CCControlButton* m_pCollect;
    int m_nShowLevel;
    unsigned long long m_ShowExp;
    unsigned long long m_NextExp;
    cocos2d::CCProgressTimer* m_pBar;
    cocos2d::CCMenuItemImage* m_pItem;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

#endif
