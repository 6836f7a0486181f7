/*
 * Loads image files into textures once and shares them by resolved path. A file request becomes a
 * full path, is looked up in m_pTextures and, on a miss, is decoded as PVR or through CCImage and
 * stored. The dictionary holds a reference to each cached texture, and the add methods return
 * pointers that the caller doesn't own. The placeholder and the set of reported paths are statics
 * outside the cache object, so they outlive purgeSharedTextureCache.
 */
#include "textures/CCTextureCache.h"

#include <set>
#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "cocoa/CCString.h"
#include "platform/CCCommon.h"
#include "platform/CCImageFile.h"
#include "textures/CCTexturePVR.h"

NS_CC_BEGIN

static CCTextureCache* s_sharedTextureCache = NULL;
static CCTexture2D* s_placeholder = NULL;
static std::set<std::string> s_reportedMissing;

CCTextureCache::CCTextureCache()
{
    m_pTextures = new CCDictionary();
}

CCTextureCache::~CCTextureCache()
{
    CC_SAFE_RELEASE(m_pTextures);
}

CCTextureCache* CCTextureCache::sharedTextureCache()
{
    if (!s_sharedTextureCache) s_sharedTextureCache = new CCTextureCache();
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache()
{
    CC_SAFE_RELEASE_NULL(s_sharedTextureCache);
}

const char* CCTextureCache::description()
{
    static char buf[64];
    snprintf(buf, sizeof(buf), "<CCTextureCache | Number of textures = %u>", m_pTextures->count());
    return buf;
}

// The copy retains the textures it lists, so while it lives removeUnusedTextures sees them as in
// use.
CCDictionary* CCTextureCache::snapshotTextures()
{
    CCDictionary* d = new CCDictionary();
    CCDictElement* el = NULL;
    CCDICT_FOREACH(m_pTextures, el)
    {
        d->setObject(el->getObject(), el->getStrKey());
    }
    d->autorelease();
    return d;
}

// ".pvr", ".pvr.ccz", ".pvr.gz"; other ".ccz" files hold an ordinary image.
static bool isPVRName(const std::string& lower)
{
    size_t n = lower.size();
    return (n >= 4 && lower.compare(n - 4, 4, ".pvr") == 0) || (n >= 8 && lower.compare(n - 8, 8, ".pvr.ccz") == 0) ||
           (n >= 7 && lower.compare(n - 7, 7, ".pvr.gz") == 0);
}

CCTexture2D* CCTextureCache::addImage(const char* path)
{
    if (!path || !*path) return NULL;
    std::string full = ccFullPathForImage(path);
    CCTexture2D* tex = (CCTexture2D*)m_pTextures->objectForKey(full);
    if (tex) return tex;

    std::string lower;
    // The lower-case copy serves just the suffix test; the cache key keeps the path's own case.
    for (size_t i = 0; i < full.size(); ++i) lower += (char)tolower((unsigned char)full[i]);
    if (!ccImageFileExists(full))
    {
        // insert().second is true only when the path is new to the set, so a bad file is logged
        // once. The failure itself isn't cached: the next request looks for the file again.
        if (s_reportedMissing.insert(full).second) CCLog("CCTextureCache: image not found: %s", path);
        return NULL;
    }
    tex = new CCTexture2D();
    bool ok;
    if (isPVRName(lower))
    {
        ok = tex->initWithPVRFile(full.c_str());
    }
    else
    {
        CCImage* image = new CCImage();
        ok = image->initWithImageFile(full.c_str()) && tex->initWithImage(image);
        image->release();
    }
    if (!ok)
    {
        tex->release();
        if (s_reportedMissing.insert(full).second) CCLog("CCTextureCache: can't load image %s", path);
        return NULL;
    }
    m_pTextures->setObject(tex, full);
    // The dictionary has retained the texture, so giving up the creation reference leaves the
    // cache as owner and tex still valid to return.
    tex->release();
    return tex;
}

namespace {
// Hands a loaded texture to its requester on a later scheduler tick, as the
// engine's loader thread does (the target is retained until then).
class AsyncImageDelivery : public CCObject
{
public:
    AsyncImageDelivery(CCTexture2D* tex, CCObject* target, SEL_CallFuncO selector)
        : m_pTexture(tex), m_pTarget(target), m_pSelector(selector)
    {
        CC_SAFE_RETAIN(m_pTexture);
        CC_SAFE_RETAIN(m_pTarget);
    }
    ~AsyncImageDelivery()
    {
        CC_SAFE_RELEASE(m_pTexture);
        CC_SAFE_RELEASE(m_pTarget);
    }
    void deliver(float)
    {
        // Unscheduling can drop the scheduler's reference, the last one once addImageAsync has
        // released its own. This extra one keeps the object alive until the callback returns.
        retain();
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(AsyncImageDelivery::deliver), this);
        if (m_pTarget && m_pSelector) (m_pTarget->*m_pSelector)(m_pTexture);
        release();
    }

private:
    CCTexture2D* m_pTexture;
    CCObject* m_pTarget;
    SEL_CallFuncO m_pSelector;
};
}

// A failed load is delivered too, with NULL passed to the selector. Interval 0 asks for a call on
// each scheduler update, and deliver unschedules itself, so the callback runs once.
void CCTextureCache::addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector)
{
    CCTexture2D* tex = addImage(path);
    AsyncImageDelivery* d = new AsyncImageDelivery(tex, target, selector);
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(AsyncImageDelivery::deliver), d,
                                                                   0, false);
    d->release();
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key)
{
    if (!image) return NULL;
    std::string full;
    if (key)
    {
        full = ccFullPathForImage(key);
        CCTexture2D* existing = (CCTexture2D*)m_pTextures->objectForKey(full);
        if (existing) return existing;
    }
    CCTexture2D* tex = new CCTexture2D();
    if (!tex->initWithImage(image))
    {
        tex->release();
        return NULL;
    }
    // Without a key the cache takes no reference, so the texture is autoreleased instead of
    // released; the caller must retain it to keep it beyond the current pool.
    tex->autorelease();
    if (key) m_pTextures->setObject(tex, full);
    return tex;
}

CCTexture2D* CCTextureCache::addPVRImage(const char* path)
{
    if (!path) return NULL;
    std::string full = ccFullPathForImage(path);
    CCTexture2D* tex = (CCTexture2D*)m_pTextures->objectForKey(full);
    if (tex) return tex;
    tex = new CCTexture2D();
    if (!tex->initWithPVRFile(full.c_str()))
    {
        tex->release();
        return NULL;
    }
    m_pTextures->setObject(tex, full);
    tex->release();
    return tex;
}

CCTexture2D* CCTextureCache::addETCImage(const char* path)
{
    CCLog("CCTextureCache: ETC textures can't be decoded here (%s)", path ? path : "");
    return NULL;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key)
{
    if (!key) return NULL;
    return (CCTexture2D*)m_pTextures->objectForKey(ccFullPathForImage(key));
}

bool CCTextureCache::reloadTexture(const char* fileName)
{
    if (!fileName) return false;
    std::string full = ccFullPathForImage(fileName);
    CCTexture2D* tex = (CCTexture2D*)m_pTextures->objectForKey(full);
    // An uncached name is simply loaded. A cached texture is initialised again in the same object,
    // so pointers held elsewhere stay valid.
    if (!tex) return addImage(fileName) != NULL;
    CCImage* image = new CCImage();
    bool ok = image->initWithImageFile(full.c_str()) && tex->initWithImage(image);
    image->release();
    return ok;
}

// Textures retained elsewhere live on, but the next addImage for such a path loads a second copy.
void CCTextureCache::removeAllTextures()
{
    m_pTextures->removeAllObjects();
}

void CCTextureCache::removeUnusedTextures()
{
    std::vector<std::string> unused;
    CCDictElement* el = NULL;
    CCDICT_FOREACH(m_pTextures, el)
    {
        // A count of 1 means that the dictionary is the sole owner. Keys are collected first so
        // that the dictionary doesn't change while it is being walked.
        if (el->getObject()->retainCount() == 1) unused.push_back(el->getStrKey());
    }
    for (size_t i = 0; i < unused.size(); ++i) m_pTextures->removeObjectForKey(unused[i]);
}

void CCTextureCache::removeTexture(CCTexture2D* texture)
{
    if (!texture) return;
    // A texture may be filed under more than one key, and all of them have to go before the cache
    // lets go of it.
    CCArray* keys = m_pTextures->allKeysForObject(texture);
    if (!keys) return;
    for (unsigned int i = 0; i < keys->count(); ++i)
        m_pTextures->removeObjectForKey(((CCString*)keys->objectAtIndex(i))->getCString());
}

void CCTextureCache::removeTextureForKey(const char* key)
{
    if (!key) return;
    m_pTextures->removeObjectForKey(ccFullPathForImage(key));
}

void CCTextureCache::dumpCachedTextureInfo()
{
    unsigned int count = 0, bytes = 0;
    CCDictElement* el = NULL;
    CCDICT_FOREACH(m_pTextures, el)
    {
        CCTexture2D* t = (CCTexture2D*)el->getObject();
        // A 256 x 256 texture at 16 bpp gives 131072 bytes, logged as 128 KB. The total adds up
        // bytes, so the per-texture rounding doesn't build up.
        unsigned int b = t->getPixelsWide() * t->getPixelsHigh() * t->bitsPerPixelForFormat() / 8;
        CCLog("\"%s\" rc=%u id=%u %u x %u @ %u bpp => %u KB", el->getStrKey(), t->retainCount(), t->getName(),
              t->getPixelsWide(), t->getPixelsHigh(), t->bitsPerPixelForFormat(), b / 1024);
        bytes += b;
        ++count;
    }
    CCLog("CCTextureCache dumpDebugInfo: %u textures, for %u KB (%.2f MB)", count, bytes / 1024,
          bytes / (1024.0 * 1024.0));
}

void CCTextureCache::reloadAllTextures()
{
}

// Built on first use and held by the static pointer, not by the dictionary, so emptying the cache
// leaves it alone.
CCTexture2D* CCTextureCache::placeholderTexture()
{
    if (!s_placeholder)
    {
        const unsigned int n = 32;
        unsigned char* px = new unsigned char[n * n * 4];
        for (unsigned int y = 0; y < n; ++y)
            for (unsigned int x = 0; x < n; ++x)
            {
                // Squares are 8 pixels wide: in row 0, x = 7 gives sum 0 and magenta, x = 8 gives
                // sum 1 and black.
                bool on = ((x / 8) + (y / 8)) % 2 == 0;
                unsigned char* p = px + (y * n + x) * 4;
                p[0] = on ? 255 : 0;
                p[1] = 0;
                p[2] = on ? 255 : 0;
                p[3] = 255;
            }
        s_placeholder = new CCTexture2D();
        s_placeholder->initWithRGBA8888(px, n, n, true, kCCTexture2DPixelFormat_RGBA8888);
        // Nearest-pixel filtering keeps the squares sharp when the texture is scaled.
        s_placeholder->setAliasTexParameters();
    }
    return s_placeholder;
}

NS_CC_END
