// Off-screen frames of 2,000 sprites from one sprite sheet (plus 200 labels when
// the label nodes are built) at 960x640; reports frames per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCEGLViewProtocol.h"
#include "renderer/CCRenderer.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/CCPointExtension.h"
#include "textures/CCTexture2D.h"

#include "SpriteSheet.h"

#if __has_include("label_nodes/CCLabelTTF.h")
#include "label_nodes/CCLabelTTF.h"
// Set only if the label header can be found. The same switch adds the labels and chooses the text
// of the result, so the two cannot disagree.
#define ZR_BENCH_LABELS 1
#endif

// Both benchmarks draw the same random scene through the director and differ only in the sprites'
// parent: a plain node or a batch node. The scene is built and shown once before timing, so the
// loop holds nothing but main loop calls.
USING_NS_CC;

namespace {

const int kSprites = 2000;
const int kLabels = 200;

// The returned scene is autoreleased, so the caller has to give it to the director before the pool
// is next drained.
CCScene* buildScene(bool batched)
{
    std::vector<std::string> names;
    // Comes first because the sprites below are created by frame name, from the names collected
    // here.
    bench_sheet::loadSheet(names);
    CCScene* scene = CCScene::create();
    CCNode* holder = NULL;
    // Reseeding on each build repeats the same positions, which keeps the plain and the batched
    // scene comparable.
    srand(7);
    for (int i = 0; i < kSprites; ++i)
    {
        CCSprite* s = CCSprite::createWithSpriteFrameName(names[i % names.size()].c_str());
        if (!holder)
        {
            // The batch node needs the sheet's texture, so the parent is made only once the first
            // sprite can supply it. Sprites in a batch must share that texture; the capacity of
            // 2000 spares it from growing while they are added.
            holder = batched ? (CCNode*)CCSpriteBatchNode::createWithTexture(s->getTexture(), kSprites) : CCNode::create();
            scene->addChild(holder);
        }
        s->setPosition(ccp((float)(rand() % 960), (float)(rand() % 640)));
        holder->addChild(s);
    }
#ifdef ZR_BENCH_LABELS
    for (int i = 0; i < kLabels; ++i)
    {
        CCLabelTTF* l = CCLabelTTF::create("Level 12 攻击 3456", "Helvetica", 20);
        l->setPosition(ccp((float)(rand() % 960), (float)(rand() % 640)));
        // Order 1 draws the labels above the sprites, whose parent has the default order 0.
        scene->addChild(l, 1);
    }
#endif
    return scene;
}

void renderFrames(benchmark::State& state, bool batched)
{
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(960, 640);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(960, 640, kResolutionShowAll);
    CCScene* scene = buildScene(batched);
    // The library may call this function several times to settle the iteration count, so a scene
    // from an earlier call can still be running.
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    // The scene switch and first-use work fall into this frame, outside the timing.
    director->mainLoop(1.0f / 60);
    for (auto _ : state)
    {
        director->mainLoop(1.0f / 60);
    }
    // The rate flag divides the iterations by the elapsed time, and one iteration is one frame.
    // With UseRealTime below that is wall time, so waiting counts too.
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
#ifdef ZR_BENCH_LABELS
    state.SetLabel("2000 sprites + 200 labels, 960x640");
#else
    state.SetLabel("2000 sprites (labels not built), 960x640");
#endif
}

void BM_RenderSprites(benchmark::State& state) { renderFrames(state, false); }
void BM_RenderSpritesBatched(benchmark::State& state) { renderFrames(state, true); }

} // namespace

BENCHMARK(BM_RenderSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderSpritesBatched)->Unit(benchmark::kMillisecond)->UseRealTime();
