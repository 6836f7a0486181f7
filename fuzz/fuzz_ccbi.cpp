// Layout files: read with a new reader over the default node-loader library,
// then a second of timeline frames.

#include <cstdint>

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "FuzzSupport.h"
#include "cocoa/CCData.h"

// Parses the input from memory into a node graph and, if one results, steps the director's shared
// scheduler before tearing the graph down.
USING_NS_CC;
USING_NS_CC_EXT;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zrfuzz::Dir();
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary(), NULL, NULL, NULL);
    CCData* bytes = new CCData(const_cast<unsigned char*>(data), size);
    CCNode* node = reader->readNodeGraphFromData(bytes, NULL, CCSizeMake(480, 320));
    bytes->release();
    if (node)
    {
        // Holds the graph through the updates and cleanup, whatever they release.
        node->retain();
        CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
        for (int i = 0; i < 10; ++i)
            scheduler->update(0.1f);
        // Stops the graph's actions and unschedules its callbacks, since the shared scheduler
        // outlives this input.
        node->cleanup();
        node->release();
    }
    reader->release();
    zrfuzz::Drain();
    return 0;
}
