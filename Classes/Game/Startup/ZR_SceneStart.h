#ifndef __ZR_SCENE_START_H__
#define __ZR_SCENE_START_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension { class CCBAnimationManager; }
}

// The first window: the logo's animation, then the intro video, and five
// seconds into it the channel's login background with the version under it.
class ZR_SceneStart : public ZR_LayerWindow,
                      public cocos2d::extension::CCBMemberVariableAssigner,
                      public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_SceneStart* create();

    virtual bool init();
    virtual void onExit();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // The logo's animation has completed: the video starts.
    void onAnimationOVer();
    // Puts the channel's background with the version in place of the logo.
    void changeScene();

    cocos2d::CCLabelTTF* getVersionLabel() const { return m_pLabelVersion; }

protected:
    ZR_SceneStart();
    virtual ~ZR_SceneStart();

    cocos2d::CCLabelTTF* m_pLabelVersion;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    bool m_bBindVersion;
};

#endif
