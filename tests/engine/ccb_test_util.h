// Shared helpers of the layout reader tests.
#ifndef ZR_TESTS_CCB_TEST_UTIL_H
#define ZR_TESTS_CCB_TEST_UTIL_H

#include <string>
#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CCBReader/CCNodeLoaderListener.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CcbiWriter.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCData.h"

namespace ccbtest {

using namespace cocos2d;
using namespace cocos2d::extension;

// Reads layout bytes with a new reader over the given library (the shared default library when
// NULL). The reader is kept in *reader (retained) when asked for.
inline CCNode* read(const std::vector<unsigned char>& bytes, CCObject* owner = NULL,
                    CCNodeLoaderLibrary* lib = NULL, CCBReader** reader = NULL,
                    CCBMemberVariableAssigner* assigner = NULL, CCBSelectorResolver* resolver = NULL,
                    CCNodeLoaderListener* listener = NULL, const CCSize& parentSize = CCSizeMake(480, 320))
{
    if (!lib)
        lib = CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary();
    CCBReader* r = new CCBReader(lib, assigner, resolver, listener);
    CCData* data = new CCData(const_cast<unsigned char*>(bytes.data()), bytes.size());
    CCNode* node = r->readNodeGraphFromData(data, owner, parentSize);
    data->release();
    if (reader)
        *reader = r;
    else
        r->release();
    return node;
}

// Advances the scheduler (and so the actions) by frames of dt.
inline void frames(int n, float dt = 1.0f / 60)
{
    for (int i = 0; i < n; ++i)
        CCDirector::sharedDirector()->getScheduler()->update(dt);
}

inline void drain()
{
    CCPoolManager::sharedPoolManager()->pop();
}

} // namespace ccbtest

#endif
