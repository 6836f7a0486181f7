#ifndef __ZR_LAYEREVENTEMPEROR_H__
#define __ZR_LAYEREVENTEMPEROR_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCSprite;
namespace extension { class CCControlButton; }
}
class SerBuffer;

// The emperor audience page of the events hall ("ccbfiles/obj_event_king1.ccbi"):
// five day stamps, the emperor's name, the box and the day's visit or court button.
class ZR_LayerEventEmperor : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kDays = 5 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerEventEmperor* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Opens the box (11947); the server decides whether it can be opened.
    void clickActive(cocos2d::CCObject* sender);
    // Visit and court: both send 11949.
    void onBegClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onGetRewardClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The reward entries of 11948/11950 after the result (RewardTempleteValue, autoreleased
    // into `out`); the entry form is the settings switch "emperor_reward_form".
    static void readRewards(SerBuffer* buffer, cocos2d::CCArray* out);
    // "name x count," per entry with a known template, the last comma removed.
    static std::string rewardText(cocos2d::CCArray* rewards);

    cocos2d::CCNode* getDayNode(int i) const { return i >= 0 && i < kDays ? m_pNode[i] : nullptr; }
    cocos2d::CCSprite* getDayEffect(int i) const { return i >= 0 && i < kDays ? m_pNodeEffect[i] : nullptr; }
    cocos2d::CCNode* getNodeNormal() const { return m_pNodeNormal; }
    cocos2d::CCNode* getNodeEmperor() const { return m_pNodeEmperor; }
    cocos2d::CCNode* getNodeBox() const { return m_pNodeBox; }
    cocos2d::extension::CCControlButton* getVisitButton() const { return m_pBt1; }
    cocos2d::extension::CCControlButton* getCourtButton() const { return m_pBt2; }
    cocos2d::CCLabelTTF* getRoleName() const { return m_pRoleName; }
    unsigned char getShownSignDay() const { return m_shownSignDay; }

protected:
    ZR_LayerEventEmperor();
    virtual ~ZR_LayerEventEmperor();

    cocos2d::CCNode* m_pNode[kDays];
    cocos2d::CCSprite* m_pNodeEffect[kDays];
    cocos2d::CCNode* m_pNodeNormal;
    cocos2d::CCNode* m_pNodeEmperor;
    cocos2d::CCNode* m_pNodeBox;
    cocos2d::extension::CCControlButton* m_pBt1;
    cocos2d::extension::CCControlButton* m_pBt2;
    cocos2d::CCLabelTTF* m_pRoleName;
    unsigned char m_shownSignDay;
};

#endif
