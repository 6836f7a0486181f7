/*
 * Keeps a table from class name to the loader object for that class. Registering a loader retains
 * it, and replacing it, unregistering it or calling purge(true) gives that reference back, so an
 * entry stands for one retain. Lookups hand out the stored pointer without a retain. A library
 * starts empty; both the shared instance and newDefaultCCNodeLoaderLibrary fill it through
 * registerDefaultCCNodeLoaders before returning it.
 */
#include "CCNodeLoaderLibrary.h"

#include "CCNodeLoader.h"
#include "CCLayerLoader.h"
#include "CCLayerColorLoader.h"
#include "CCLayerGradientLoader.h"
#include "CCLabelBMFontLoader.h"
#include "CCLabelTTFLoader.h"
#include "CCSpriteLoader.h"
#include "CCScale9SpriteLoader.h"
#include "CCBFileLoader.h"
#include "CCMenuLoader.h"
#include "CCMenuItemLoader.h"
#include "CCMenuItemImageLoader.h"
#include "CCControlButtonLoader.h"
#include "CCParticleSystemQuadLoader.h"
#include "CCScrollViewLoader.h"
#include "CCEditBoxLoader.h"
#include "CCLabelFXLoader.h"
#include "CCControlButtonWithFXLoader.h"

NS_CC_EXT_BEGIN

CCNodeLoaderLibrary::CCNodeLoaderLibrary()
{
}

CCNodeLoaderLibrary::~CCNodeLoaderLibrary()
{
    this->purge(true);
}

// Each name goes through registerCCNodeLoader, so a custom loader registered earlier under one of
// these names is replaced. Register custom replacements after this call.
void CCNodeLoaderLibrary::registerDefaultCCNodeLoaders()
{
    this->registerCCNodeLoader("CCNode", CCNodeLoader::loader());
    this->registerCCNodeLoader("CCLayer", CCLayerLoader::loader());
    this->registerCCNodeLoader("CCLayerColor", CCLayerColorLoader::loader());
    this->registerCCNodeLoader("CCLayerGradient", CCLayerGradientLoader::loader());
    this->registerCCNodeLoader("CCSprite", CCSpriteLoader::loader());
    this->registerCCNodeLoader("CCLabelBMFont", CCLabelBMFontLoader::loader());
    this->registerCCNodeLoader("CCLabelTTF", CCLabelTTFLoader::loader());
#ifdef CCB_HAVE_CONTROL_LOADERS
    this->registerCCNodeLoader("CCScale9Sprite", CCScale9SpriteLoader::loader());
#endif
#ifdef CCB_HAVE_SCROLLVIEW_LOADER
    // CCScrollViewLoader.h defines the macro only when the scroll view header can be found. In
    // other builds this call registers nothing, and getCCNodeLoader("CCScrollView") returns NULL
    // unless a loader was added by hand.
    this->registerCCNodeLoader("CCScrollView", CCScrollViewLoader::loader());
#endif
    this->registerCCNodeLoader("CCBFile", CCBFileLoader::loader());
    this->registerCCNodeLoader("CCMenu", CCMenuLoader::loader());
    this->registerCCNodeLoader("CCMenuItemImage", CCMenuItemImageLoader::loader());
#ifdef CCB_HAVE_CONTROL_LOADERS
    this->registerCCNodeLoader("CCControlButton", CCControlButtonLoader::loader());
#endif
    this->registerCCNodeLoader("CCParticleSystemQuad", CCParticleSystemQuadLoader::loader());
#ifdef CCB_HAVE_EDITBOX_LOADER
    this->registerCCNodeLoader("CCEditBox", CCEditBoxLoader::loader());
#endif
    this->registerCCNodeLoader("CCLabelFX", CCLabelFXLoader::loader());
#ifdef CCB_HAVE_CONTROL_LOADERS
    this->registerCCNodeLoader("CCControlButtonWithFX", CCControlButtonWithFXLoader::loader());
#endif
}

void CCNodeLoaderLibrary::registerCCNodeLoader(const char * pClassName, CCNodeLoader * pCCNodeLoader)
{
    if (!pClassName || !pCCNodeLoader)
        return;
    // Retaining before the old entry is released matters when the same loader is registered again
    // under its name: releasing first could destroy the object that is about to be stored.
    pCCNodeLoader->retain();
    CCNodeLoaderMap::iterator it = mCCNodeLoaders.find(pClassName);
    if (it != mCCNodeLoaders.end())
    {
        it->second->release();
        it->second = pCCNodeLoader;
    }
    else
    {
        mCCNodeLoaders.insert(CCNodeLoaderMapEntry(pClassName, pCCNodeLoader));
    }
}

void CCNodeLoaderLibrary::unregisterCCNodeLoader(const char * pClassName)
{
    if (!pClassName)
        return;
    CCNodeLoaderMap::iterator ccNodeLoadersIterator = mCCNodeLoaders.find(pClassName);
    if (ccNodeLoadersIterator != mCCNodeLoaders.end())
    {
        // The release has to come before the erase, because erasing invalidates the iterator that
        // leads to the loader.
        ccNodeLoadersIterator->second->release();
        mCCNodeLoaders.erase(ccNodeLoadersIterator);
    }
    else
    {
        CCLOG("The loader (%s) doesn't exist", pClassName);
    }
}

CCNodeLoader * CCNodeLoaderLibrary::getCCNodeLoader(const char* pClassName)
{
    if (!pClassName)
        return NULL;
    CCNodeLoaderMap::iterator ccNodeLoadersIterator = mCCNodeLoaders.find(pClassName);
    if (ccNodeLoadersIterator == mCCNodeLoaders.end())
        return NULL;
    // The caller gets a borrowed pointer and must retain it to keep it past an unregister, a
    // replacement or a purge.
    return ccNodeLoadersIterator->second;
}

void CCNodeLoaderLibrary::purge(bool pReleaseCCNodeLoaders)
{
    // With false the entries are dropped but their references are not given back, so the caller
    // takes over the duty to release those loaders.
    if (pReleaseCCNodeLoaders)
    {
        for (CCNodeLoaderMap::iterator it = mCCNodeLoaders.begin(); it != mCCNodeLoaders.end(); it++)
            it->second->release();
    }
    mCCNodeLoaders.clear();
}

static CCNodeLoaderLibrary * sSharedCCNodeLoaderLibrary = NULL;

CCNodeLoaderLibrary * CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary()
{
    if (sSharedCCNodeLoaderLibrary == NULL)
    {
        // The object is not autoreleased: the static pointer owns the reference from new until
        // purgeSharedCCNodeLoaderLibrary.
        sSharedCCNodeLoaderLibrary = new CCNodeLoaderLibrary();
        sSharedCCNodeLoaderLibrary->registerDefaultCCNodeLoaders();
    }
    return sSharedCCNodeLoaderLibrary;
}

void CCNodeLoaderLibrary::purgeSharedCCNodeLoaderLibrary()
{
    // The macro also sets the pointer to NULL, so the next sharedCCNodeLoaderLibrary call builds a
    // new library holding just the stock loaders; custom registrations must then be repeated.
    CC_SAFE_RELEASE_NULL(sSharedCCNodeLoaderLibrary);
}

CCNodeLoaderLibrary * CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary()
{
    // Despite the "new" in the method's name, library() returns an autoreleased object, so a
    // caller that keeps it has to retain it.
    CCNodeLoaderLibrary * ccNodeLoaderLibrary = CCNodeLoaderLibrary::library();
    ccNodeLoaderLibrary->registerDefaultCCNodeLoaders();
    return ccNodeLoaderLibrary;
}

NS_CC_EXT_END
