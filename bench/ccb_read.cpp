// Reading a layout of 500 nodes from memory, 100 times: the time per read (goal: under 2 ms).
#include <benchmark/benchmark.h>

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CCDirector.h"
#include "CcbiWriter.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCData.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Builds the layout as bytes: a root, ten groups below it and plain nodes below those. Every
// second group is a colour layer, which has the extra properties set for it.
std::vector<unsigned char> layout500()
{
    ccbi::Document doc("CCLayer");
    ccbi::Node& root = doc.root();
    root.contentSize(100, 100, 1).check("isTouchEnabled", false);
    ccbi::Sequence& seq = doc.sequence("Default Timeline", 1.0f);
    // Counts the root too. Nine groups of 1 + 49 bring it to 451; the last group then stops at 48
    // children, for 500 in all.
    int made = 1;
    for (int g = 0; g < 10 && made < 500; ++g)
    {
        ccbi::Node& group = root.child(g % 2 ? "CCLayerColor" : "CCNode");
        group.position(10.0f * g, 20, g % 5).contentSize(200, 40).anchorPoint(0.5f, 0.5f).tag(g + 1);
        if (g % 2)
            group.color3("color", 10, 20, 30).byteValue("opacity", 200).blendFunc("blendFunc", 770, 771);
        ++made;
        for (int i = 0; i < 49 && made < 500; ++i, ++made)
        {
            ccbi::Node& n = group.child("CCNode");
            n.position(i * 3.5f, i * 1.25f).scale(1.0f + i * 0.01f, 1).degrees("rotation", (float)i)
             .tag(100 + made).visible(i % 7 != 0).floatXY("skew", 0, 0);
            // Five nodes in each group ask to be bound to an owner member, and two (i = 0 and 25)
            // get a position animation, so the read meets more than plain properties.
            if (i % 10 == 0)
                n.member("m_node" + std::to_string(made), ccbi::kOwner);
            if (i % 25 == 0)
                n.animate(seq.id(), "position", ccbi::kPosition).key(0, 0, 0).key(1, 10, 10);
        }
    }
    return doc.bytes();
}

void BM_ReadLayout500(benchmark::State& state)
{
    // Creates the director before the loop, so that its set-up is not timed.
    CCDirector::sharedDirector();
    std::vector<unsigned char> bytes = layout500();
    CCNodeLoaderLibrary* lib = CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary();
    CCData* data = new CCData(bytes.data(), bytes.size());
    size_t nodes = 0;
    for (auto _ : state)
    {
        CCBReader* reader = new CCBReader(lib);
        CCNode* root = reader->readNodeGraphFromData(data, NULL, CCSizeMake(480, 320));
        reader->release();
        benchmark::DoNotOptimize(root);
        // Counting and freeing the nodes stay outside the time; making and releasing the reader
        // are inside it.
        state.PauseTiming();
        if (root)
        {
            // The root, each group and each group's children: 1 + 9 * 50 + 49 = 500. A failed read
            // leaves the count as it was, 0 if none succeeded.
            nodes = 1;
            CCObject* g = NULL;
            CCARRAY_FOREACH(root->getChildren(), g)
                nodes += 1 + static_cast<CCNode*>(g)->getChildrenCount();
        }
        // Frees the tree just read, which nothing here retains; the count above must therefore
        // come first.
        CCPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
    state.counters["nodes"] = (double)nodes;
    state.counters["bytes"] = (double)bytes.size();
    data->release();
}

} // namespace

BENCHMARK(BM_ReadLayout500)->Iterations(100)->Unit(benchmark::kMillisecond);
