#ifndef ZR_TESTS_NODES_STAGE_H
#define ZR_TESTS_NODES_STAGE_H

// The engine's director on a headless view, with scenes switched and frames run
// by hand with a fixed delta time. The stage is 960x640 (design 960x640, show
// all, content scale 1) unless a test picks another one: the game's portrait
// phone stage (a 640x960 pixel frame, design 320x480, content scale 2) for tests
// of the shipped layouts, with a ScopedStage.

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCEGLViewProtocol.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

namespace zr_test {

// A frame in pixels, the design resolution in points and the content scale factor.
struct Stage
{
    float frameWidth, frameHeight;
    float designWidth, designHeight;
    float contentScale;
};

// The engine tests' stage.
inline Stage landscapeStage() { return Stage{960, 640, 960, 640, 1}; }
// The game's phone stages: 320 points wide (480, or 568 for a tall phone) drawn at scale 2.
inline Stage portraitStage(float designHeight = 480) { return Stage{640, designHeight * 2, 320, designHeight, 2}; }
// The game's tablet stage: 384x512 points drawn at scale 2.
inline Stage tabletStage() { return Stage{768, 1024, 384, 512, 2}; }

inline Stage& currentStage()
{
    static Stage stage = landscapeStage();
    return stage;
}

// Sets up the shared view, the design resolution and the content scale of the
// current stage (idempotent).
inline void useHeadlessView()
{
    const Stage& stage = currentStage();
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->setFrameSize(stage.frameWidth, stage.frameHeight);
    director->setOpenGLView(view);
    director->setContentScaleFactor(stage.contentScale);
    view->setDesignResolutionSize(stage.designWidth, stage.designHeight, kResolutionShowAll);
}

// Makes `stage` the current one. Textures and sprite frames are sized in points
// when they load, so a change of the content scale empties their caches.
inline void useStage(const Stage& stage)
{
    if (stage.contentScale != currentStage().contentScale)
    {
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        cocos2d::CCTextureCache::sharedTextureCache()->removeAllTextures();
    }
    currentStage() = stage;
    useHeadlessView();
}

// The stage for the life of the object, then the one before it again.
class ScopedStage
{
public:
    explicit ScopedStage(const Stage& stage) : m_saved(currentStage()) { useStage(stage); }
    ~ScopedStage() { useStage(m_saved); }

private:
    ScopedStage(const ScopedStage&);
    ScopedStage& operator=(const ScopedStage&);
    Stage m_saved;
};

// One frame of the director with the given delta time.
inline void runFrame(float dt)
{
    cocos2d::CCDirector::sharedDirector()->mainLoop(dt);
}

// `count` frames, of which only the last is drawn: the frames between run as
// ever (scheduler, scene changes, visits) without the renderer's work, which
// no test looks at; the screen ends with the last frame's picture.
inline void runFrames(int count, float dt)
{
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    const bool drawing = director->isFrameDrawing();
    director->setFrameDrawing(false);
    for (int i = 0; i + 1 < count; ++i) runFrame(dt);
    director->setFrameDrawing(drawing);
    if (count > 0) runFrame(dt);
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
