#ifndef ZR_TESTS_NODES_STAGE_H
#define ZR_TESTS_NODES_STAGE_H

// The engine's director on a headless 960x640 view (design 960x640, show all),
// with scenes switched and frames run by hand with a fixed delta time.

#include "cocos2d.h"

namespace zr_test {

// Sets up the shared view and design resolution (idempotent).
inline void useHeadlessView()
{
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->setFrameSize(960, 640);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(960, 640, kResolutionShowAll);
}

// One frame of the director with the given delta time.
inline void runFrame(float dt)
{
    cocos2d::CCDirector::sharedDirector()->mainLoop(dt);
}

inline void runFrames(int count, float dt)
{
    for (int i = 0; i < count; ++i) runFrame(dt);
}

// Makes the scene the running one by running one frame (dt 0).
inline void presentScene(cocos2d::CCScene* scene)
{
    useHeadlessView();
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    if (director->getRunningScene() == NULL)
        director->runWithScene(scene);
    else
        director->replaceScene(scene);
    runFrame(0.0f);
}

// A fresh, empty running scene.
inline cocos2d::CCScene* presentEmptyScene()
{
    useHeadlessView();
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    presentScene(scene);
    return scene;
}

}  // namespace zr_test

#endif
