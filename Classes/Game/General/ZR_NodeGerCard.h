#ifndef __ZR_NODEGERCARD_H__
#define __ZR_NODEGERCARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCSprite; class CCLabelTTF; namespace extension { class CCBAnimationManager; } }

// The large card of a general type: portrait, quality frame and badge.
class ZR_NodeGerCard : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // Card of a type at quality 0, autoreleased; null when it cannot be built.
    static ZR_NodeGerCard* createWithType(unsigned short type);

    virtual bool initWithType(unsigned short type);
    virtual bool initWithType(unsigned short type, int quality);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    unsigned short getGerTypeID() const { return m_GerTypeID; }

protected:
    ZR_NodeGerCard();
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
