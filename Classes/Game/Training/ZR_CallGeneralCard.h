#ifndef __ZR_CALLGENERALCARD_H__
#define __ZR_CALLGENERALCARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
namespace extension { class CCBAnimationManager; }
}  // namespace cocos2d

// One of the six cards of the card draw: shows the card at its index in
// ZR_CallGeneralData, its back with the price of the next draw, its face with
// the general or item drawn, and flips between them. A tap draws it while a
// draw is permitted, else opens the detail of what its face shows.
class ZR_CallGeneralCard : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null on failure.
    static ZR_CallGeneralCard* create();
    virtual bool init();

    // The position 0 to 5 shown; setting it refreshes the card.
    virtual int getIndex() { return m_Index; }
    virtual void setIndex(int index);
    // The side wanted; setting it refreshes the card at once.
    virtual bool getIsFront() { return m_IsFront; }
    virtual void setIsFront(bool front);
    // While set, taps are ignored.
    virtual bool getIsReward() { return m_IsReward; }
    virtual void setIsReward(bool reward) { m_IsReward = reward; }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onExit();

    // Flips to the face ("showcard") / to the back ("hidecard"); the target's
    // selector is called when the flip ends (none for a null target).
    void playTurnFront(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    void playTurnBack(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    // The face is showing.
    bool isShowCard();
    // The data holds a card at the index and it has been drawn.
    bool isTaked();
    void showFrontRn();
    void showBackRn();

    void onClickCard(cocos2d::CCObject* sender);
    void onConfirmTakeCard(cocos2d::CCObject* sender);

protected:
    ZR_CallGeneralCard();
    virtual ~ZR_CallGeneralCard();

    void onResetBack();
    void onResetItemFront(unsigned int id, unsigned int count);
    void onResetGeneralFront(unsigned int id, unsigned int count);
    void playFlip(const char* timeline, cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);

    int m_Index;
    bool m_IsFront;
    bool m_IsReward;
    cocos2d::CCSprite* m_pCardIcon;
    cocos2d::CCLabelTTF* m_pConsume;
    cocos2d::CCSprite* m_pQualityFrame;
    cocos2d::CCLabelTTF* m_pReward;
    cocos2d::CCSprite* m_pTaked;
    cocos2d::CCSprite* m_pTypeOrCountry;
    cocos2d::CCNode* m_pFront;
    cocos2d::CCNode* m_pBack;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

#endif
