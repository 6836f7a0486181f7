#ifndef ZR_TESTS_SCENE_TRANSITION_TEST_SUPPORT_H
#define ZR_TESTS_SCENE_TRANSITION_TEST_SUPPORT_H

// A scene pushed or replaced through a transition: frames until the transition
// has handed over to its incoming scene, and what the transition was.

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"

namespace zrtest {

struct SceneTransitionSeen
{
    bool ran = false;               // a transition was the running scene
    bool slideInFromRight = false;  // it was a CCTransitionSlideInR
    float duration = 0;
    int frames = 0;                 // the frames run until it had handed over
};

// Runs frames of `dt` (at most `limit`) while a transition is the running scene, or
// is about to become it at the next frame; returns what ran. Without a transition it
// runs one frame.
inline SceneTransitionSeen RunSceneTransition(float dt = 1.0f / 60.0f, int limit = 600)
{
    SceneTransitionSeen seen;
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    while (seen.frames < limit)
    {
        cocos2d::CCTransitionScene* transition = dynamic_cast<cocos2d::CCTransitionScene*>(director->getRunningScene());
        // a transition pushed in this frame runs from the next one
        if (!transition && (seen.ran || seen.frames > 0)) break;
        if (transition && !seen.ran)
        {
            seen.ran = true;
            seen.slideInFromRight = dynamic_cast<cocos2d::CCTransitionSlideInR*>(transition) != NULL;
            seen.duration = transition->getDuration();
        }
        director->mainLoop(dt);
        ++seen.frames;
    }
    return seen;
}

}  // namespace zrtest

#endif
