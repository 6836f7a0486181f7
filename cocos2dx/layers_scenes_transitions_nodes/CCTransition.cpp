/*
 * Runs an animated switch from the running scene to a new one. initWithDuration retains both
 * scenes, draw visits them in the order set by sceneOrder, and onEnter and onExit pass lifecycle
 * calls on to them. In the slide-in classes, initScenes places the new scene almost outside the
 * window and action supplies the move for both scenes. When the outgoing scene's move ends it
 * calls finish, which schedules setNewScene to hand the new scene to the director.
 */
#include "layers_scenes_transitions_nodes/CCTransition.h"

#include "CCDirector.h"
#include "actions/CCActionEase.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

CCTransitionScene::CCTransitionScene()
    : m_pInScene(NULL)
    , m_pOutScene(NULL)
    , m_fDuration(0.0f)
    , m_bIsInSceneOnTop(false)
    , m_bIsSendCleanupToScene(false)
{
}

CCTransitionScene::~CCTransitionScene()
{
    CC_SAFE_RELEASE(m_pInScene);
    CC_SAFE_RELEASE(m_pOutScene);
}

CCTransitionScene* CCTransitionScene::create(float t, CCScene* scene)
{
    CCTransitionScene* pScene = new CCTransitionScene();
    if (pScene && pScene->initWithDuration(t, scene)) {
        pScene->autorelease();
        return pScene;
    }
    CC_SAFE_DELETE(pScene);
    return NULL;
}

bool CCTransitionScene::initWithDuration(float t, CCScene* scene)
{
    CCAssert(scene != NULL, "Argument scene must be non-nil");
    if (scene == NULL || !CCScene::init()) return false;

    m_fDuration = t;

    m_pInScene = scene;
    m_pInScene->retain();
    m_pOutScene = CCDirector::sharedDirector()->getRunningScene();
    // With nothing running yet, an empty scene takes the outgoing role, so later code can use
    // m_pOutScene without a check.
    if (m_pOutScene == NULL) {
        m_pOutScene = CCScene::create();
        m_pOutScene->init();
    }
    m_pOutScene->retain();

    CCAssert(m_pInScene != m_pOutScene, "Incoming scene must be different from the outgoing scene");

    // A virtual call, made here rather than in the constructor so that a subclass's choice of
    // order takes effect.
    sceneOrder();
    return true;
}

void CCTransitionScene::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void CCTransitionScene::draw()
{
    CCScene::draw();
    // The two scenes are not added as children, so they are visited by hand; the one visited last
    // covers the other.
    if (m_bIsInSceneOnTop) {
        m_pOutScene->visit();
        m_pInScene->visit();
    } else {
        m_pInScene->visit();
        m_pOutScene->visit();
    }
}

void CCTransitionScene::finish()
{
    m_pInScene->setVisible(true);
    m_pInScene->setPosition(ccp(0, 0));
    m_pInScene->setScale(1.0f);
    m_pInScene->setRotation(0.0f);

    // Hidden until setNewScene runs: back at (0, 0) it would cover the incoming scene whenever it
    // is the one on top.
    m_pOutScene->setVisible(false);
    m_pOutScene->setPosition(ccp(0, 0));
    m_pOutScene->setScale(1.0f);
    m_pOutScene->setRotation(0.0f);

    // the director switches scenes outside of this call chain
    schedule(schedule_selector(CCTransitionScene::setNewScene), 0);
}

void CCTransitionScene::setNewScene(float dt)
{
    CC_UNUSED_PARAM(dt);
    // Scheduled with interval 0, this method would otherwise run again on the next tick.
    unschedule(schedule_selector(CCTransitionScene::setNewScene));

    CCDirector* director = CCDirector::sharedDirector();
    // Read before replaceScene, so that cleanup() uses the value from before this switch.
    m_bIsSendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(m_pInScene);
    // Undoes the hiding in finish, in case the outgoing scene is kept and shown again.
    m_pOutScene->setVisible(true);
}

void CCTransitionScene::hideOutShowIn()
{
    m_pInScene->setVisible(true);
    m_pOutScene->setVisible(false);
}

// The incoming scene enters now, but the outgoing one gets its onExit only in our onExit, so both
// are active during the animation. Touch dispatch stays off for that time.
void CCTransitionScene::onEnter()
{
    CCScene::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->setDispatchEvents(false);
    m_pOutScene->onExitTransitionDidStart();
    m_pInScene->onEnter();
}

void CCTransitionScene::onExit()
{
    CCScene::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->setDispatchEvents(true);
    m_pOutScene->onExit();
    m_pInScene->onEnterTransitionDidFinish();
}

void CCTransitionScene::cleanup()
{
    CCScene::cleanup();
    // The outgoing scene is not a child, so CCScene::cleanup does not reach it.
    if (m_bIsSendCleanupToScene) m_pOutScene->cleanup();
}

// ---- slide-in family ------------------------------------------------------

// The scenes move half a point short of the full width (or height), so that no seam
// shows between them.
static const float kSlideAdjustFactor = 0.5f;

// The result is autoreleased, so a caller must retain it to keep it; NULL means initWithDuration
// failed.
template <class T>
static T* createTransition(float t, CCScene* scene)
{
    T* pScene = new T();
    if (pScene->initWithDuration(t, scene)) {
        pScene->autorelease();
        return pScene;
    }
    CC_SAFE_DELETE(pScene);
    return NULL;
}

CCTransitionSlideInL::CCTransitionSlideInL() {}
CCTransitionSlideInL::~CCTransitionSlideInL() {}

CCTransitionSlideInL* CCTransitionSlideInL::create(float t, CCScene* scene)
{
    return createTransition<CCTransitionSlideInL>(t, scene);
}

void CCTransitionSlideInL::onEnter()
{
    CCTransitionScene::onEnter();
    initScenes();

    // Each scene needs its own action object, because an action holds a single target.
    CCActionInterval* in = action();
    CCActionInterval* out = action();

    CCActionInterval* inAction = easeActionWithAction(in);
    // Both moves last m_fDuration, so one callback on the outgoing side marks the end of both.
    CCActionInterval* outAction = CCSequence::create(
        easeActionWithAction(out), CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), NULL);
    m_pInScene->runAction(inAction);
    m_pOutScene->runAction(outAction);
}

void CCTransitionSlideInL::sceneOrder()
{
    m_bIsInSceneOnTop = false;
}

void CCTransitionSlideInL::initScenes()
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    // In a window 480 points wide the scene starts at x = -479.5 and action() moves it by +479.5,
    // ending at 0. Change both distances together.
    m_pInScene->setPosition(ccp(-(s.width - kSlideAdjustFactor), 0));
}

CCActionInterval* CCTransitionSlideInL::action()
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return CCMoveBy::create(m_fDuration, ccp(s.width - kSlideAdjustFactor, 0));
}

CCActionInterval* CCTransitionSlideInL::easeActionWithAction(CCActionInterval* action)
{
    // Fast at first, then slowing: with rate 2, a quarter of the time covers 0.25^(1/2) = 0.5 of
    // the distance.
    return CCEaseOut::create(action, 2.0f);
}

CCTransitionSlideInR::CCTransitionSlideInR() {}
CCTransitionSlideInR::~CCTransitionSlideInR() {}

CCTransitionSlideInR* CCTransitionSlideInR::create(float t, CCScene* scene)
{
    return createTransition<CCTransitionSlideInR>(t, scene);
}

void CCTransitionSlideInR::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void CCTransitionSlideInR::initScenes()
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    m_pInScene->setPosition(ccp(s.width - kSlideAdjustFactor, 0));
}

CCActionInterval* CCTransitionSlideInR::action()
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return CCMoveBy::create(m_fDuration, ccp(-(s.width - kSlideAdjustFactor), 0));
}

CCTransitionSlideInB::CCTransitionSlideInB() {}
CCTransitionSlideInB::~CCTransitionSlideInB() {}

CCTransitionSlideInB* CCTransitionSlideInB::create(float t, CCScene* scene)
{
    return createTransition<CCTransitionSlideInB>(t, scene);
}

void CCTransitionSlideInB::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void CCTransitionSlideInB::initScenes()
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    m_pInScene->setPosition(ccp(0, -(s.height - kSlideAdjustFactor)));
}

CCActionInterval* CCTransitionSlideInB::action()
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return CCMoveBy::create(m_fDuration, ccp(0, s.height - kSlideAdjustFactor));
}

CCTransitionSlideInT::CCTransitionSlideInT() {}
CCTransitionSlideInT::~CCTransitionSlideInT() {}

CCTransitionSlideInT* CCTransitionSlideInT::create(float t, CCScene* scene)
{
    return createTransition<CCTransitionSlideInT>(t, scene);
}

void CCTransitionSlideInT::sceneOrder()
{
    m_bIsInSceneOnTop = false;
}

void CCTransitionSlideInT::initScenes()
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    // Starts above, since y grows upwards: at height 320 the scene goes from 319.5 down to 0.
    m_pInScene->setPosition(ccp(0, s.height - kSlideAdjustFactor));
}

CCActionInterval* CCTransitionSlideInT::action()
{
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return CCMoveBy::create(m_fDuration, ccp(0, -(s.height - kSlideAdjustFactor)));
}

NS_CC_END
