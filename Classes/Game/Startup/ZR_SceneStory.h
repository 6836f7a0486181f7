#ifndef __ZR_SCENESTORY_H__
#define __ZR_SCENESTORY_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCScene; namespace extension { class CCBAnimationManager; } }
class SerBuffer;

// The parts of the prologue story.
enum kStoryPart
{
    kStoryPart1 = 1,  // ends in role creation
    kStoryPart2 = 2,  // ends in the choice of the first general
    kStoryPart3 = 3,  // ends in the demo fight, then part 4
    kStoryPart4 = 4   // ends in the loading of the game data
};

// One part of the prologue: the part's animated layout, then one line of
// dialogue, then the next step of the new-player road.
class ZR_SceneStory : public ZR_LayerWindow,
                      public cocos2d::extension::CCBMemberVariableAssigner,
                      public cocos2d::extension::CCBSelectorResolver
{
public:
    // A new scene holding a new story window; run it with a scene replacement.
    static cocos2d::CCScene* scene(kStoryPart part);
    static ZR_SceneStory* create(kStoryPart part);
    virtual bool init(kStoryPart part);

    // The part's timeline has ended: its dialogue follows.
    void actionOver();
    // Shows the dialogue line of `part`, or goes on at once when it has none.
    void getMessageByStory(int part);
    // Hands over to the step after this part.
    void onStoryOver();
    // Demo fight request 10184, answered by 10185.
    void cs_role_demo_fight();
    void sc_role_demo_fight(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    virtual void onResetWnd();
    virtual void onEnterTransitionDidFinish();
    virtual void cleanup();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    kStoryPart getPart() const { return m_ePart; }
    bool isFightDone() const { return m_bFightDone; }

    // The layout of a part; "" for any other value.
    static const char* layoutOf(int part);

protected:
    ZR_SceneStory();
    virtual ~ZR_SceneStory();
    void clearTimelineCallback();
    // Replaces the running scene with part 4.
    void goOnToLoading();

    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    kStoryPart m_ePart;
    bool m_bFightDone;
    bool m_bFightAsked;
    bool m_bLeaving;
};

#endif
