#ifndef __ZR_LAYERITEMUPDATE_H__
#define __ZR_LAYERITEMUPDATE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_ItemCard;
namespace cocos2d
{
class CCLabelFX;
class CCLabelTTF;
class CCParticleSystemQuad;
class CCSprite;
namespace extension
{
class CCBAnimationManager;
class CCControlButton;
}
}

// The equipment level-enhance screen: one owned item's card, level, first two
// attributes and the silver price of a level; one level or as many as the
// server allows per request, each level step of the reply played in turn.
class ZR_LayerItemUpdate : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    static const int kMarkers = 5;

    // Autoreleased; null when it cannot be built.
    static ZR_LayerItemUpdate* create(unsigned long long itemUID);
    virtual bool init(unsigned long long itemUID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // The owned item shown; looked up in the item manager on every use.
    virtual unsigned long long getItemUID() { return m_ItemUID; }
    virtual void setItemUID(unsigned long long uid) { m_ItemUID = uid; }

    virtual void onExit();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onCloseClick(cocos2d::CCObject* sender, unsigned int event);
    void onAutoUpdateClick(cocos2d::CCObject* sender, unsigned int event);
    void onUpdateClick(cocos2d::CCObject* sender, unsigned int event);
    void onSelectItem(cocos2d::CCObject* sender, unsigned int event);

    // The level steps of a reply: a particle burst, then the timeline with the
    // step's gain marker, until every step of the manager's list has played.
    void playEnhancePreAnim();
    void tickParticle(float dt);
    void playEnhanceAnimation();
    // Shows the marker of a gain: 1 to 4 levels, or 5 for five or more.
    void onRefreshAnimation(int gain);

    bool isPlaying() const { return m_bPlaying; }
    int getStepCount() const { return m_nStep; }

protected:
    ZR_LayerItemUpdate();
    virtual ~ZR_LayerItemUpdate();

    void onRefreshNameAndLevel();
    void onRefreshAtrr();
    void onRefreshEnhanceButton();
    void onRefreshCost();
    void onRefreshCard();
    void hideMarkers();
    // Whether the item may gain a level; otherwise the notice says why.
    bool canEnhance(unsigned long long* gerUID);

    unsigned long long m_ItemUID;
    int m_nStep;
    bool m_bPlaying;
    cocos2d::CCNode* PositionSign;
    cocos2d::CCLabelFX* ItemName;
    cocos2d::CCLabelTTF* level;
    cocos2d::CCLabelTTF* cost;
    cocos2d::extension::CCControlButton* AutoEnhance;
    cocos2d::extension::CCControlButton* Enhance;
    cocos2d::CCParticleSystemQuad* preAnim[3];
    cocos2d::CCSprite* EffetType[2];
    cocos2d::CCLabelTTF* atrrdes[2];
    cocos2d::CCNode* marker[kMarkers];
    ZR_ItemCard* m_pCard;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

#endif
