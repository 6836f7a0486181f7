#ifndef __ZR_NODEGERCARD_H__
#define __ZR_NODEGERCARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCSprite; class CCLabelTTF; namespace extension { class CCBAnimationManager; } }
class GerTemplete;

// The large card of a general: portrait, kingdom emblem, quality frame and
// badge, for an owned general or a general type at a quality.
class ZR_NodeGerCard : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // Card of an owned general, autoreleased; null when it cannot be built.
    static ZR_NodeGerCard* create(long long uid);
    // Card of a type at a quality.
    static ZR_NodeGerCard* create(short type, int quality);
    // Card of a type at quality 0.
    static ZR_NodeGerCard* createWithType(unsigned short type);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // The card with the name and star marks; no factory: construct, call, autorelease.
    virtual bool initWithFirstType(unsigned short type, int quality);
    virtual bool init(long long uid);
    virtual bool initWithType(unsigned short type);
    virtual bool initWithType(unsigned short type, int quality);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    unsigned short getGerTypeID() const { return m_GerTypeID; }
    unsigned long long getGerID() const { return m_GerID; }

    ZR_NodeGerCard();

protected:
    // Portrait, emblem, colour and badge of a template at a quality.
    void fill(GerTemplete* templete, int quality, const char* eliteFormat);
    virtual ~ZR_NodeGerCard();

    cocos2d::CCSprite* m_pCardFace;
    cocos2d::CCSprite* m_pCountry;
    unsigned long long m_GerID;
    cocos2d::CCSprite* m_pQuallity;
    cocos2d::CCSprite* m_pElite;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    unsigned short m_GerTypeID;
    cocos2d::CCLabelTTF* m_pGerName;
    cocos2d::CCSprite* m_pStars[5];
};

#endif
