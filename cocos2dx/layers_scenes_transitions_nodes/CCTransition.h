#ifndef __CCTRANSITION_H__
#define __CCTRANSITION_H__

#include "layers_scenes_transitions_nodes/CCScene.h"

NS_CC_BEGIN

class CCActionInterval;

typedef enum {
    kCCTransitionOrientationLeftOver = 0,
    kCCTransitionOrientationRightOver = 1,
    kCCTransitionOrientationUpOver = 0,
    kCCTransitionOrientationDownOver = 1,
} tOrientation;

/** Base of the scene transitions: shows the outgoing scene and the incoming
 * one together for a duration. It drives the old scene's exit and the new
 * scene's enter-finished calls itself; subclasses animate the two scenes and
 * call finish() at the end, which makes the incoming scene the running one.
 * Touch dispatch is off while a transition runs. */
class CC_DLL CCTransitionScene : public CCScene
{
public:
    CCTransitionScene();
    virtual ~CCTransitionScene();

    virtual void draw();
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();

    static CCTransitionScene* create(float t, CCScene* scene);
    virtual bool initWithDuration(float t, CCScene* scene);

    /** Called when the animation is over: the incoming scene replaces this one. */
    void finish(void);
    void hideOutShowIn(void);

    CCScene* getInScene() { return m_pInScene; }
    CCScene* getOutScene() { return m_pOutScene; }
    float getDuration() { return m_fDuration; }

protected:
    virtual void sceneOrder();
    void setNewScene(float dt);

    CCScene* m_pInScene;
    CCScene* m_pOutScene;
    float m_fDuration;
    bool m_bIsInSceneOnTop;
    bool m_bIsSendCleanupToScene;
};

/** A transition whose scene actions are eased. */
class CC_DLL CCTransitionEaseScene
{
public:
    virtual ~CCTransitionEaseScene() {}
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) = 0;
};

/** The incoming scene slides in from the left, pushing the outgoing one out to the
 * right; both move by the window's width (less half a point) in the duration,
 * eased out at rate 2. The outgoing scene is drawn over the incoming one. */
class CC_DLL CCTransitionSlideInL : public CCTransitionScene, public CCTransitionEaseScene
{
public:
    CCTransitionSlideInL();
    virtual ~CCTransitionSlideInL();

    static CCTransitionSlideInL* create(float t, CCScene* scene);

    /** Places the incoming scene at its start. */
    virtual void initScenes(void);
    /** The move that both scenes make. */
    virtual CCActionInterval* action(void);

    virtual void onEnter();
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action);

protected:
    virtual void sceneOrder();
};

/** Slides in from the right; the incoming scene is drawn on top. */
class CC_DLL CCTransitionSlideInR : public CCTransitionSlideInL
{
public:
    CCTransitionSlideInR();
    virtual ~CCTransitionSlideInR();

    static CCTransitionSlideInR* create(float t, CCScene* scene);

    virtual void initScenes(void);
    virtual CCActionInterval* action(void);

protected:
    virtual void sceneOrder();
};

/** Slides in from the bottom; the incoming scene is drawn on top. */
class CC_DLL CCTransitionSlideInB : public CCTransitionSlideInL
{
public:
    CCTransitionSlideInB();
    virtual ~CCTransitionSlideInB();

    static CCTransitionSlideInB* create(float t, CCScene* scene);

    virtual void initScenes(void);
    virtual CCActionInterval* action(void);

protected:
    virtual void sceneOrder();
};

/** Slides in from the top; the outgoing scene is drawn over the incoming one. */
class CC_DLL CCTransitionSlideInT : public CCTransitionSlideInL
{
public:
    CCTransitionSlideInT();
    virtual ~CCTransitionSlideInT();

    static CCTransitionSlideInT* create(float t, CCScene* scene);

    virtual void initScenes(void);
    virtual CCActionInterval* action(void);

protected:
    virtual void sceneOrder();
};

NS_CC_END

#endif // __CCTRANSITION_H__
