#ifndef __CCTRANSITION_H__
#define __CCTRANSITION_H__

#include "layers_scenes_transitions_nodes/CCScene.h"

NS_CC_BEGIN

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

NS_CC_END

#endif // __CCTRANSITION_H__
