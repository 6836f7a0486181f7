#ifndef __ZR_LAYERWORLDWARREGISTER_H__
#define __ZR_LAYERWORLDWARREGISTER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The ladder arena's sign-up screen: the conditions, the days of the sign-up,
// war and result, the countdown to the end of sign-up and the sign-up button
// or the signed-up mark.
class ZR_LayerWorldWarRegister : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_LayerWorldWarRegister* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onRegisterClick(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void timeTick(float dt);
    // "%d.%d" month and day of a time in the device's zone; "--" for 0 (no date).
    static std::string dayText(unsigned int time);

protected:
    ZR_LayerWorldWarRegister();
    virtual ~ZR_LayerWorldWarRegister();

private:
    cocos2d::CCLabelTTF* m_pResultTime;
    cocos2d::CCLabelTTF* m_pWarTime;
    cocos2d::CCLabelTTF* m_pPreStart;
    cocos2d::CCLabelTTF* m_pPreEnd;
    cocos2d::CCLabelTTF* m_pCountDownTime;
    cocos2d::CCLabelTTF* m_pLevelLimit;
    cocos2d::CCLabelTTF* m_pVipLimit;
    cocos2d::CCNode* m_pNodeRegister;
    cocos2d::CCNode* m_pNodeHasRegister;
};

#endif
