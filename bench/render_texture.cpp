// 2,000 large sprites (the sheet's frames at twice their size, blended) drawn
// into a 960x640 render texture, every frame from scratch as a render texture
// is. Reported besides the time: the pixels the sprites cover (clipped to the
// texture) and the time a covered pixel takes on one raster thread, in
// nanoseconds and in cycles at the processor's nominal clock (ZR_BENCH_GHZ,
// default 2.1): the wall time times the threads the renderer rasterises on (at most
// the cores the run may use), per covered pixel. The CPU time is the process's, all
// threads. ZR_BENCH_VECTOR lowers the instruction sets the rasteriser may use
// (CCSoftwareRenderer::setVectorLimit: 3 AVX2, 4 AVX-512). Pin the run and set the
// threads alike, e.g.
//   ZR_RENDER_THREADS=3 taskset -c 11,12,13 build/bench/bench/bench_render_texture
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "misc_nodes/CCRenderTexture.h"
#include "platform/CCEGLView.h"
#include "platform/CCEGLViewProtocol.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCSoftwareRenderer.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/CCPointExtension.h"
#include "textures/CCTexture2D.h"

#include "SpriteSheet.h"

USING_NS_CC;

namespace {

const int kSprites = 2000;
const int kWidth = 960;
const int kHeight = 640;
const float kScale = 2.0f;

void BM_RenderTextureSprites(benchmark::State& state)
{
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(kWidth, kHeight);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(kWidth, kHeight, kResolutionShowAll);
    if (!director->getRunningScene()) director->runWithScene(CCScene::create());
    director->mainLoop(1.0f / 60);

    std::vector<std::string> names;
    bench_sheet::loadSheet(names);
    CCNode* holder = CCNode::create();
    holder->retain();
    srand(7);
    double covered = 0;
    for (int i = 0; i < kSprites; ++i)
    {
        CCSprite* s = CCSprite::createWithSpriteFrameName(names[i % names.size()].c_str());
        s->setScale(kScale);
        s->setPosition(ccp((float)(rand() % kWidth), (float)(rand() % kHeight)));
        holder->addChild(s);
        const CCSize size = s->getContentSize();
        const float w = size.width * kScale, h = size.height * kScale;
        const float x0 = std::max(0.f, s->getPositionX() - w / 2), x1 = std::min((float)kWidth, s->getPositionX() + w / 2);
        const float y0 = std::max(0.f, s->getPositionY() - h / 2), y1 = std::min((float)kHeight, s->getPositionY() + h / 2);
        if (x1 > x0 && y1 > y0) covered += (double)(x1 - x0) * (y1 - y0);
    }
    if (const char* vector = getenv("ZR_BENCH_VECTOR")) CCSoftwareRenderer::setVectorLimit(atoi(vector));
    CCRenderTexture* rt = CCRenderTexture::create(kWidth, kHeight);
    rt->retain();
    for (auto _ : state)
    {
        rt->beginWithClear(0, 0, 0, 0);
        holder->visit();
        rt->end();
    }
    // the threads that share the drawing, as many as run at once
    CCSoftwareRenderer* sw = dynamic_cast<CCSoftwareRenderer*>(CCRenderer::sharedRenderer());
    int rasterThreads = sw ? sw->getThreadCount() : 1;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0 && CPU_COUNT(&cores) >= 1)
        rasterThreads = std::min(rasterThreads, CPU_COUNT(&cores));
    const double threads = std::max(1, rasterThreads);
    const char* ghzText = getenv("ZR_BENCH_GHZ");
    const double ghz = ghzText ? atof(ghzText) : 2.1;
    state.counters["mpixels"] = covered / 1e6;
    state.counters["ns_per_pixel_thread"] =
        benchmark::Counter(covered * state.iterations() / 1e9 / threads, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cycles_per_pixel"] =
        benchmark::Counter(covered * state.iterations() / 1e9 / threads / ghz, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("2000 sprites at twice their size into a 960x640 render texture");
    rt->release();
    holder->release();
}

} // namespace

BENCHMARK(BM_RenderTextureSprites)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
