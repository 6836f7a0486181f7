/*
 * Keeps animations under their names and fills itself from property lists. A file is resolved to a
 * full path and read into a dictionary; the sprite sheets it names are loaded next, and then the
 * parser for its format turns each entry into a CCAnimation and stores it through addAnimation.
 * The order matters, because both parsers look their frames up by name in the shared
 * CCSpriteFrameCache. Bad entries are logged or passed over, so one of them doesn't stop the rest
 * from loading.
 */
#include "sprite_nodes/CCAnimationCache.h"

#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "ccMacros.h"

NS_CC_BEGIN

static CCAnimationCache* s_sharedAnimationCache = NULL;

CCAnimationCache::CCAnimationCache() : m_pAnimations(NULL)
{
}

CCAnimationCache::~CCAnimationCache()
{
    CC_SAFE_RELEASE(m_pAnimations);
}

// Builds the shared cache on first use. There is no lock around the test and the creation, so the
// first call must not race with another thread.
CCAnimationCache* CCAnimationCache::sharedAnimationCache()
{
    if (!s_sharedAnimationCache)
    {
        s_sharedAnimationCache = new CCAnimationCache();
        s_sharedAnimationCache->init();
    }
    return s_sharedAnimationCache;
}

void CCAnimationCache::purgeSharedAnimationCache()
{
    // Setting the pointer to NULL lets the next sharedAnimationCache call build a new, empty
    // cache. Animations loaded before have to be added again.
    CC_SAFE_RELEASE_NULL(s_sharedAnimationCache);
}

bool CCAnimationCache::init()
{
    m_pAnimations = new CCDictionary();
    return true;
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name)
{
    if (!animation || !name) return;
    // The dictionary retains the animation, so the caller may drop its own reference. A second
    // animation under the same name replaces the first.
    m_pAnimations->setObject(animation, name);
}

void CCAnimationCache::removeAnimationByName(const char* name)
{
    if (!name) return;
    m_pAnimations->removeObjectForKey(name);
}

CCAnimation* CCAnimationCache::animationByName(const char* name)
{
    if (!name) return NULL;
    // Gives NULL for an unknown name. The result is not retained for the caller, and removing the
    // entry may free it.
    return (CCAnimation*)m_pAnimations->objectForKey(name);
}

void CCAnimationCache::parseVersion1(CCDictionary* animations)
{
    CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCDictElement* el = NULL;
    CCDICT_FOREACH(animations, el)
    {
        CCDictionary* anim = dynamic_cast<CCDictionary*>(el->getObject());
        if (!anim) continue;
        CCArray* names = dynamic_cast<CCArray*>(anim->objectForKey("frames"));
        float delay = anim->valueForKey("delay")->floatValue();
        if (!names)
        {
            CCLog("CCAnimationCache: animation '%s' has no frames, skipped", el->getStrKey());
            continue;
        }
        CCArray* frames = CCArray::createWithCapacity(names->count());
        for (unsigned int i = 0; i < names->count(); ++i)
        {
            CCString* n = dynamic_cast<CCString*>(names->objectAtIndex(i));
            // An array entry that is not a string takes the same path as a frame name the cache
            // doesn't know.
            CCSpriteFrame* f = n ? frameCache->spriteFrameByName(n->getCString()) : NULL;
            if (!f)
            {
                CCLog("CCAnimationCache: animation '%s' refers to a missing frame, skipped", el->getStrKey());
                // Only this frame is dropped; the animation goes on with the others and gets
                // shorter by one unit.
                continue;
            }
            CCAnimationFrame* af = new CCAnimationFrame();
            af->initWithSpriteFrame(f, 1, NULL);
            frames->addObject(af);
            // The array holds its own reference after addObject, so the one from new is given back
            // here; without this the frame would leak.
            af->release();
        }
        // Keeps an animation without a single usable frame out of the cache, so animationByName
        // doesn't return an empty one for this entry.
        if (frames->count() == 0)
        {
            CCLog("CCAnimationCache: none of the frames of '%s' were found, skipped", el->getStrKey());
            continue;
        }
        CCAnimation* a = CCAnimation::create(frames, delay, 1);
        addAnimation(a, el->getStrKey());
    }
}

// Format 2 describes each frame with a dictionary of its own, so frames can have different delays
// and carry user info. With delayPerUnit 0.1, frames of 1 and 3 units last 0.1 and 0.3.
void CCAnimationCache::parseVersion2(CCDictionary* animations)
{
    CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCDictElement* el = NULL;
    CCDICT_FOREACH(animations, el)
    {
        CCDictionary* anim = dynamic_cast<CCDictionary*>(el->getObject());
        if (!anim) continue;
        const CCString* loopsStr = anim->valueForKey("loops");
        bool restore = anim->valueForKey("restoreOriginalFrame")->boolValue();
        CCArray* list = dynamic_cast<CCArray*>(anim->objectForKey("frames"));
        if (!list)
        {
            CCLog("CCAnimationCache: animation '%s' has no frames, skipped", el->getStrKey());
            continue;
        }
        CCArray* frames = CCArray::createWithCapacity(list->count());
        for (unsigned int i = 0; i < list->count(); ++i)
        {
            CCDictionary* fd = dynamic_cast<CCDictionary*>(list->objectAtIndex(i));
            if (!fd) continue;
            const char* name = fd->valueForKey("spriteframe")->getCString();
            CCSpriteFrame* f = frameCache->spriteFrameByName(name);
            if (!f)
            {
                CCLog("CCAnimationCache: animation '%s' refers to frame '%s' which is not loaded, skipped",
                      el->getStrKey(), name);
                continue;
            }
            float units = fd->valueForKey("delayUnits")->floatValue();
            // Stays NULL when the frame has no notification dictionary; the frame is then made
            // without user info.
            CCDictionary* info = dynamic_cast<CCDictionary*>(fd->objectForKey("notification"));
            CCAnimationFrame* af = new CCAnimationFrame();
            af->initWithSpriteFrame(f, units, info);
            frames->addObject(af);
            af->release();
        }
        float delayPerUnit = anim->valueForKey("delayPerUnit")->floatValue();
        // An entry with no loops text plays once, while the text 3 gives 3 loops.
        unsigned int loops = loopsStr->length() ? (unsigned int)loopsStr->intValue() : 1;
        CCAnimation* a = CCAnimation::create(frames, delayPerUnit, loops);
        a->setRestoreOriginalFrame(restore);
        addAnimation(a, el->getStrKey());
    }
}

void CCAnimationCache::addAnimationsWithDictionary(CCDictionary* dictionary)
{
    if (!dictionary) return;
    CCDictionary* animations = dynamic_cast<CCDictionary*>(dictionary->objectForKey("animations"));
    if (!animations)
    {
        CCLog("CCAnimationCache: no animations were found in the dictionary");
        return;
    }
    // A dictionary without properties is read as format 1; when properties are there, their format
    // value decides.
    unsigned int version = 1;
    CCDictionary* properties = dynamic_cast<CCDictionary*>(dictionary->objectForKey("properties"));
    if (properties)
    {
        version = properties->valueForKey("format")->intValue();
        CCArray* sheets = dynamic_cast<CCArray*>(properties->objectForKey("spritesheets"));
        if (sheets)
            for (unsigned int i = 0; i < sheets->count(); ++i)
            {
                CCString* s = dynamic_cast<CCString*>(sheets->objectAtIndex(i));
                // Must happen before the switch below: the parsers skip every frame whose sheet
                // isn't in the sprite frame cache yet.
                if (s) CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(s->getCString());
            }
    }
    switch (version)
    {
    case 1: parseVersion1(animations); break;
    case 2: parseVersion2(animations); break;
    default: CCLog("CCAnimationCache: unsupported animation file format %u", version); break;
    }
}

void CCAnimationCache::addAnimationsWithFile(const char* plist)
{
    // A null or empty path is ignored without a log line, unlike a file that can't be read.
    if (!plist || !*plist) return;
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(full.c_str());
    if (!dict)
    {
        CCLog("CCAnimationCache: can't read %s", plist);
        return;
    }
    addAnimationsWithDictionary(dict);
}

NS_CC_END
