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

#if __has_include("label_nodes/CCLabelTTF.h")
#include "label_nodes/CCLabelTTF.h"
#define ZR_BENCH_LABELS 1
#endif

USING_NS_CC;

namespace {

const int kSprites = 2000;
const int kLabels = 200;

// The sheet of the layout editor's example when the shared folder is there,
// else a generated 512x512 sheet of 16 frames.
void loadSheet(std::vector<std::string>& names)
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
#ifdef ZR_SHARED_DIR
    std::string plist = std::string(ZR_SHARED_DIR) + "/fixtures/layout-editor-example/grossini-generic.plist";
    cache->addSpriteFramesWithFile(plist.c_str());
    for (int i = 1; i <= 14; ++i)
    {
        char name[64];
        snprintf(name, sizeof(name), "grossini_dance_generic_%02d.png", i);
        if (cache->spriteFrameByName(name)) names.push_back(name);
    }
#endif
    if (!names.empty()) return;
    std::vector<unsigned char> px(512 * 512 * 4);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
        {
            unsigned char* p = &px[(y * 512 + x) * 4];
            bool inside = ((x % 128) - 64) * ((x % 128) - 64) + ((y % 128) - 64) * ((y % 128) - 64) < 60 * 60;
            unsigned char a = inside ? 255 : 0;
            p[0] = (unsigned char)(x * a / 255); p[1] = (unsigned char)(y * a / 255); p[2] = a / 2; p[3] = a;
        }
    CCTexture2D* tex = new CCTexture2D();
    tex->initWithData(&px[0], kCCTexture2DPixelFormat_RGBA8888, 512, 512, CCSizeMake(512, 512));
    tex->setHasPremultipliedAlpha(true);
    for (int i = 0; i < 16; ++i)
    {
        char name[32];
        snprintf(name, sizeof(name), "frame%d", i);
        cache->addSpriteFrame(CCSpriteFrame::createWithTexture(tex, CCRectMake((i % 4) * 128.f, (i / 4) * 128.f, 96, 120)), name);
        names.push_back(name);
    }
    tex->release();
}

CCScene* buildScene(bool batched)
{
    std::vector<std::string> names;
    loadSheet(names);
    CCScene* scene = CCScene::create();
    CCNode* holder = NULL;
    srand(7);
    for (int i = 0; i < kSprites; ++i)
    {
        CCSprite* s = CCSprite::createWithSpriteFrameName(names[i % names.size()].c_str());
        if (!holder)
        {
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
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    for (auto _ : state)
    {
        director->mainLoop(1.0f / 60);
    }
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
