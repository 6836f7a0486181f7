#ifndef __ZR_NODEONLINEREWARD_H__
#define __ZR_NODEONLINEREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension { class CCBAnimationManager; }
}

// The tag it carries among its parent's children.
enum { kZRNodeOnlineRewardTag = 1002 };

// The main screen's online reward entry (tag 1002): a countdown, or the take
// label and the "full" timeline once the reward can be taken; hidden while no
// reward is pending.
class ZR_NodeOnlineReward : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeOnlineReward* create();

    virtual bool init();
    virtual void onResetWnd();
    // The target and member function that a tap calls (target not retained).
    void SetCallBack(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    // Calls the kept callback, if a target was set.
    void onButtonClick(cocos2d::CCObject* sender);
    void TimeTick(float dt);
    void RefreshMessageCallback(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::CCLabelTTF* getLabelTime() const { return m_pLabelTime; }
    cocos2d::CCLabelTTF* getLabelTake() const { return m_pLabelTake; }
    cocos2d::extension::CCBAnimationManager* getTimelines() const { return m_pAnimationManager; }

protected:
    ZR_NodeOnlineReward();
    virtual ~ZR_NodeOnlineReward();

    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    cocos2d::CCLabelTTF* m_pLabelTime;
    cocos2d::CCLabelTTF* m_pLabelTake;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFunc m_pCallback;
};

#endif
