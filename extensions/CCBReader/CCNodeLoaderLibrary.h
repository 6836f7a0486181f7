#ifndef _CCB_CCNODELOADERLIBRARY_H_
#define _CCB_CCNODELOADERLIBRARY_H_

#include <map>
#include <string>
#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"
#include "CCBReader.h"

NS_CC_EXT_BEGIN

class CCNodeLoader;

typedef std::map<std::string, CCNodeLoader *> CCNodeLoaderMap;
typedef std::pair<std::string, CCNodeLoader *> CCNodeLoaderMapEntry;

/** The node loaders by class name. */
class CCNodeLoaderLibrary : public CCObject
{
private:
    CCNodeLoaderMap mCCNodeLoaders;

public:
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCNodeLoaderLibrary, library);

    CCNodeLoaderLibrary();
    virtual ~CCNodeLoaderLibrary();

    /** Registers the stock loaders (CCNode ... CCParticleSystemQuad, CCEditBox). */
    void registerDefaultCCNodeLoaders();
    /** Registers (retains) a loader; a loader already registered under the name is replaced. */
    void registerCCNodeLoader(const char * pClassName, CCNodeLoader * pCCNodeLoader);
    void unregisterCCNodeLoader(const char * pClassName);
    CCNodeLoader * getCCNodeLoader(const char * pClassName);
    void purge(bool pDelete);

public:
    static CCNodeLoaderLibrary * sharedCCNodeLoaderLibrary();
    static void purgeSharedCCNodeLoaderLibrary();

    static CCNodeLoaderLibrary * newDefaultCCNodeLoaderLibrary();
};

NS_CC_EXT_END

#endif
