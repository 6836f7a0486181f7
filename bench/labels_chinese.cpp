// Cost of creating Chinese text labels, and of drawing 200 labels off-screen at 960x640.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cocoa/CCAutoreleasePool.h"
#include "label_nodes/CCLabelTTF.h"
#include "label_nodes/CCTextMeasure.h"
#include "renderer/CCRenderer.h"
#include "support/CCPointExtension.h"

// These benchmarks split the price of a text label into creation with familiar characters,
// creation with new ones, creation in bulk, measuring alone and drawing. Labels come from create
// autoreleased and live until the pool is popped, so the place of the drain in a loop decides
// whether their destruction is part of the measured time and how many are alive at once.
USING_NS_CC;

namespace {

// 20 characters, as a typical line of the game's texts.
const char* kLine = "欢迎来到三国世界，请选择你的武将开始征战吧";

// Stepping by 7919, which shares no factor with 20000, gives 20000 different characters over seeds
// 0 to 999 before any repeats. The largest product, 19999 * 7919, still fits an int.
std::string chineseLine(int seed)
{
    // Different characters each time: the glyphs are not all cached yet.
    std::string s;
    for (int i = 0; i < 20; ++i) {
        // The range is U+4E00 to U+9C1F, where UTF-8 always takes three bytes. Seed 0, i 1 gives
        // 0x4E00 + 7919 = 0x6CEF, written as E6 B3 AF.
        unsigned int cp = 0x4E00 + (unsigned int)((seed * 20 + i) * 7919 % 20000);
        s += (char)(0xE0 | (cp >> 12));
        s += (char)(0x80 | ((cp >> 6) & 0x3F));
        s += (char)(0x80 | (cp & 0x3F));
    }
    return s;
}

void drainPool()
{
    CCPoolManager::sharedPoolManager()->pop();
}

void BM_CreateChineseLabel20(benchmark::State& state)
{
    CCLabelTTF::create(kLine, "Helvetica", 24);  // opens the fonts
    drainPool();
    for (auto _ : state) {
        CCLabelTTF* label = CCLabelTTF::create(kLine, "Helvetica", 24);
        benchmark::DoNotOptimize(label);
        // Draining inside the timed loop counts the label's destruction as well, and keeps labels
        // from piling up over the iterations.
        drainPool();
    }
}
BENCHMARK(BM_CreateChineseLabel20)->Unit(benchmark::kMicrosecond);

void BM_CreateChineseLabel20NewGlyphs(benchmark::State& state)
{
    CCLabelTTF::create(kLine, "Helvetica", 24);
    int n = 0;
    std::vector<std::string> lines;
    // Built before the loop, so composing the strings is not measured.
    for (int i = 0; i < 1000; ++i) lines.push_back(chineseLine(i));
    for (auto _ : state) {
        CCLabelTTF* label = CCLabelTTF::create(lines[n % lines.size()].c_str(), "Helvetica", 24.0f + (n / 1000));
        benchmark::DoNotOptimize(label);
        ++n;
        drainPool();
    }
}
BENCHMARK(BM_CreateChineseLabel20NewGlyphs)->Unit(benchmark::kMicrosecond);

// 200 labels made for one screen and kept (fresh memory for each texture).
void BM_Create200ChineseLabelsKept(benchmark::State& state)
{
    CCLabelTTF::create(kLine, "Helvetica", 24);
    drainPool();
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) benchmark::DoNotOptimize(CCLabelTTF::create(kLine, "Helvetica", 24));
        // The release of the 200 labels is left out of the time, so this shows creation alone.
        state.PauseTiming();
        drainPool();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Create200ChineseLabelsKept)->Unit(benchmark::kMillisecond);

void BM_MeasureChinese20(benchmark::State& state)
{
    for (auto _ : state) {
        // Uses the same line, font and size as the creation benchmark but makes no label, so the
        // two results can be compared.
        CCSize s = CCTextMeasure::measureString(kLine, "Helvetica", 24, CCSizeMake(200, 0));
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_MeasureChinese20)->Unit(benchmark::kMicrosecond);

void BM_Render200Labels960x640(benchmark::State& state)
{
    CCRenderer* r = CCRenderer::sharedRenderer();
    r->setScreenSize(960, 640);
    r->setScreenMapping(0, 0, 1, 1);
    CCNode* root = CCNode::create();
    // The root is autoreleased too; without this reference the drain before the loop would free it
    // and its labels.
    root->retain();
    for (int i = 0; i < 200; ++i) {
        CCLabelTTF* label = (i % 2) ? CCLabelTTF::create(kLine, "Helvetica", 20)
                                    : CCLabelTTF::create("Level 12  HP 3400/5000", "Helvetica", 18);
        // Four columns and 50 rows, all inside the screen: i = 7 lands at (840, 28.5), the last
        // row at y = 628.5.
        label->setPosition(ccp(120 + (i % 4) * 240, 16 + (i / 4) * 12.5f));
        label->setColor(ccc3(255, 220 - i % 100, 120));
        root->addChild(label);
    }
    drainPool();
    for (auto _ : state) {
        r->beginFrame();
        r->clear(0, 0, 0, 1);
        root->visit();
        r->flush();
        r->endFrame();
    }
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    // Balances the retain above and lets the 200 labels go with the root.
    root->release();
    drainPool();
}
BENCHMARK(BM_Render200Labels960x640)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
