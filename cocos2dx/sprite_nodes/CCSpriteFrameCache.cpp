/*
 * Turns sprite-sheet property lists into named CCSpriteFrame objects and hands them out by name.
 * Loading reads the plist, finds its texture and then builds one frame for each entry, in the
 * layout that the format number selects. Three containers are kept in step: frames by name,
 * aliases that lead to frame names, and the plists already read. Because loading skips files in
 * that last set, several of the removal functions also clear it or erase from it, so that a sheet
 * can be read again. init creates the containers and must run before anything else is called.
 */
#include "sprite_nodes/CCSpriteFrameCache.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "cocoa/CCArray.h"
#include "cocoa/CCNS.h"
#include "cocoa/CCString.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "ccMacros.h"

NS_CC_BEGIN

static CCSpriteFrameCache* s_sharedSpriteFrameCache = NULL;

CCSpriteFrameCache::CCSpriteFrameCache() : m_pSpriteFrames(NULL), m_pSpriteFramesAliases(NULL), m_pLoadedFileNames(NULL)
{
}

CCSpriteFrameCache::~CCSpriteFrameCache()
{
    CC_SAFE_RELEASE(m_pSpriteFrames);
    CC_SAFE_RELEASE(m_pSpriteFramesAliases);
    // Deleting NULL does nothing, so an object whose init never ran can be destroyed too.
    delete m_pLoadedFileNames;
}

bool CCSpriteFrameCache::init()
{
    m_pSpriteFrames = new CCDictionary();
    m_pSpriteFramesAliases = new CCDictionary();
    m_pLoadedFileNames = new std::set<std::string>();
    return true;
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache()
{
    if (!s_sharedSpriteFrameCache)
    {
        s_sharedSpriteFrameCache = new CCSpriteFrameCache();
        s_sharedSpriteFrameCache->init();
    }
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    // The pointer is also set to NULL, so the next sharedSpriteFrameCache call builds a new, empty
    // cache. Pointers to the old cache must not be kept across this call.
    CC_SAFE_RELEASE_NULL(s_sharedSpriteFrameCache);
}

// Gives the geometry parsers an empty string rather than NULL when there is no string. The
// characters still belong to the CCString, so they must be used or copied straight away.
static const char* str(CCDictionary* d, const char* key)
{
    const CCString* s = d->valueForKey(key);
    return s ? s->getCString() : "";
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(CCDictionary* dictionary, CCTexture2D* texture)
{
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(dictionary->objectForKey("metadata"));
    CCDictionary* frames = dynamic_cast<CCDictionary*>(dictionary->objectForKey("frames"));
    if (!frames)
    {
        CCLog("CCSpriteFrameCache: the sprite sheet has no frames");
        return;
    }
    // A sheet without metadata is read as format 0.
    int format = 0;
    if (metadata) format = metadata->valueForKey("format")->intValue();
    if (format < 0 || format > 3)
    {
        CCLog("CCSpriteFrameCache: unsupported sprite sheet format %d", format);
        return;
    }

    CCDictElement* el = NULL;
    CCDICT_FOREACH(frames, el)
    {
        CCDictionary* fd = dynamic_cast<CCDictionary*>(el->getObject());
        if (!fd) continue;
        std::string name = el->getStrKey();
        // A name already in the cache keeps its present frame, and the aliases of the skipped
        // entry aren't registered either. Adding a sheet twice is thus harmless, but it can't
        // replace frames.
        if (m_pSpriteFrames->objectForKey(name)) continue;

        CCSpriteFrame* frame = new CCSpriteFrame();
        // Format 0 gives each number under its own key and has no rotation.
        if (format == 0)
        {
            float x = fd->valueForKey("x")->floatValue(), y = fd->valueForKey("y")->floatValue();
            float w = fd->valueForKey("width")->floatValue(), h = fd->valueForKey("height")->floatValue();
            float ox = fd->valueForKey("offsetX")->floatValue(), oy = fd->valueForKey("offsetY")->floatValue();
            int ow = fd->valueForKey("originalWidth")->intValue(), oh = fd->valueForKey("originalHeight")->intValue();
            // This is only logged; the frame is still added, with zero as its original width or
            // height.
            if (!ow || !oh) CCLog("CCSpriteFrameCache: frame %s has no original size", name.c_str());
            // std::abs(INT_MIN) is undefined; the sizes come from the file.
            ow = ow == INT_MIN ? INT_MAX : std::abs(ow);
            // Negative sizes lose their sign, so -64 becomes 64.
            oh = oh == INT_MIN ? INT_MAX : std::abs(oh);
            frame->initWithTexture(texture, CCRectMake(x, y, w, h), false, CCPointMake(ox, oy),
                                   CCSizeMake((float)ow, (float)oh));
        }
        else if (format == 1 || format == 2)
        {
            CCRect rect = CCRectFromString(str(fd, "frame"));
            // The rotated key is read for format 2 alone; a format 1 frame is always unrotated.
            bool rotated = format == 2 && fd->valueForKey("rotated")->boolValue();
            CCPoint offset = CCPointFromString(str(fd, "offset"));
            CCSize source = CCSizeFromString(str(fd, "sourceSize"));
            frame->initWithTexture(texture, rect, rotated, offset, source);
        }
        else
        {
            // Format 3 has its own key names and is the one format here that can list aliases.
            CCSize spriteSize = CCSizeFromString(str(fd, "spriteSize"));
            CCPoint spriteOffset = CCPointFromString(str(fd, "spriteOffset"));
            CCSize sourceSize = CCSizeFromString(str(fd, "spriteSourceSize"));
            CCRect textureRect = CCRectFromString(str(fd, "textureRect"));
            bool rotated = fd->valueForKey("textureRotated")->boolValue();
            CCArray* aliases = dynamic_cast<CCArray*>(fd->objectForKey("aliases"));
            if (aliases)
            {
                for (unsigned int i = 0; i < aliases->count(); ++i)
                {
                    CCString* alias = dynamic_cast<CCString*>(aliases->objectAtIndex(i));
                    if (!alias) continue;
                    // A clash is logged but doesn't stop the step below, which points the alias at
                    // the present frame.
                    if (m_pSpriteFramesAliases->objectForKey(alias->getCString()))
                        CCLog("CCSpriteFrameCache: alias %s is already in use", alias->getCString());
                    // The alias leads to the frame's name, not to the frame, so looking it up
                    // takes a second step through m_pSpriteFrames.
                    m_pSpriteFramesAliases->setObject(CCString::create(name), alias->getCString());
                }
            }
            // The position comes from textureRect but the size from spriteSize: {{2,4},{9,9}} with
            // a spriteSize of {30,40} gives a rect at 2,4 of 30 by 40.
            frame->initWithTexture(texture,
                                   CCRectMake(textureRect.origin.x, textureRect.origin.y, spriteSize.width,
                                              spriteSize.height),
                                   rotated, spriteOffset, sourceSize);
        }
        m_pSpriteFrames->setObject(frame, name);
        // The dictionary has retained the frame, so the reference from new is given up.
        // removeUnusedSpriteFrames relies on this: a frame nobody else holds must have a count of
        // 1.
        frame->release();
    }
}

// The frames file plist as a dictionary (owned by the caller), found through the search
// paths; full is set to its full path. NULL, logged, when it cannot be read.
static CCDictionary* loadFramesFile(const char* plist, std::string& full)
{
    full = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFileThreadSafe(full.c_str());
    if (!dict)
        CCLog("CCSpriteFrameCache: can't read %s", plist);
    return dict;
}

// This overload neither checks nor updates the set of loaded files, so the plist is read on every
// call. With a NULL texture nothing is added.
void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, CCTexture2D* texture)
{
    if (!plist) return;
    std::string full;
    CCDictionary* dict = loadFramesFile(plist, full);
    if (!dict) return;
    if (texture) addSpriteFramesWithDictionary(dict, texture);
    dict->release();
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName)
{
    if (!plist) return;
    // Without a texture name, the choice is left to the overload that works it out from the plist.
    if (!textureFileName)
    {
        addSpriteFramesWithFile(plist);
        return;
    }
    // The texture is loaded first, so that a texture that fails to load leaves the plist unread
    // and the cache unchanged.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName);
    if (texture) addSpriteFramesWithFile(plist, texture);
    else CCLog("CCSpriteFrameCache: couldn't load texture file %s", textureFileName);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist)
{
    if (!plist || !*plist) return;
    // The key is the name as passed in, not the full path. Two spellings of one file count as two
    // files, and removeSpriteFramesFromFile needs the same spelling to forget it.
    if (m_pLoadedFileNames->find(plist) != m_pLoadedFileNames->end()) return;
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    std::string full;
    CCDictionary* dict = loadFramesFile(plist, full);
    if (!dict) return;
    std::string texturePath;
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
    if (metadata) texturePath = str(metadata, "textureFileName");
    if (!texturePath.empty())
    {
        texturePath = fu->fullPathFromRelativeFile(texturePath.c_str(), full.c_str());
    }
    else
    {
        texturePath = plist;
        size_t dot = texturePath.find_last_of('.');
        size_t slash = texturePath.find_last_of('/');
        // Only a dot after the last slash starts an extension. "ui/hero.plist" becomes
        // "ui/hero.png", while "ui.v2/hero" has its dot at 2 and its slash at 5, so it keeps its
        // folder and becomes "ui.v2/hero.png".
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) texturePath.erase(dot);
        texturePath += ".png";
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
    if (texture)
    {
        addSpriteFramesWithDictionary(dict, texture);
        // The file is recorded only once its texture has loaded, so a failed attempt can be
        // repeated.
        m_pLoadedFileNames->insert(plist);
    }
    else
    {
        CCLog("CCSpriteFrameCache: couldn't load texture %s of %s", texturePath.c_str(), plist);
    }
    dict->release();
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* name)
{
    if (!frame || !name) return;
    // Unlike the sheet loader, this doesn't check for a frame that already has the name.
    m_pSpriteFrames->setObject(frame, name);
}

void CCSpriteFrameCache::removeSpriteFrames()
{
    m_pSpriteFrames->removeAllObjects();
    m_pSpriteFramesAliases->removeAllObjects();
    // With the set emptied, sheets added before are read again when next asked for.
    m_pLoadedFileNames->clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames()
{
    std::vector<std::string> unused;
    CCDictElement* el = NULL;
    CCDICT_FOREACH(m_pSpriteFrames, el)
    {
        // A count of 1 means that the dictionary's own reference is the only one. A frame that was
        // looked up but not retained counts as unused.
        if (el->getObject()->retainCount() == 1) unused.push_back(el->getStrKey());
    }
    // Removal waits until the walk is over, so the dictionary doesn't change while it is being
    // iterated.
    for (size_t i = 0; i < unused.size(); ++i) m_pSpriteFrames->removeObjectForKey(unused[i]);
    // The sheets that held these frames aren't known, so all files are forgotten. Reading one
    // again restores what is missing and skips what is still there.
    if (!unused.empty()) m_pLoadedFileNames->clear();
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name)
{
    if (!name) return;
    // Removing by alias takes the real frame too: if "player" is an alias of "hero", removing
    // "player" deletes both entries.
    CCString* key = dynamic_cast<CCString*>(m_pSpriteFramesAliases->objectForKey(name));
    if (key)
    {
        std::string real = key->getCString();
        m_pSpriteFrames->removeObjectForKey(real);
        m_pSpriteFramesAliases->removeObjectForKey(name);
    }
    else
    {
        m_pSpriteFrames->removeObjectForKey(name);
    }
    // A frame doesn't record its plist, so every file is forgotten to let the right one be read
    // again.
    m_pLoadedFileNames->clear();
}

void CCSpriteFrameCache::removeSpriteFramesFromDictionary(CCDictionary* dictionary)
{
    CCDictionary* frames = dynamic_cast<CCDictionary*>(dictionary->objectForKey("frames"));
    if (!frames) return;
    std::vector<std::string> names;
    CCDictElement* el = NULL;
    CCDICT_FOREACH(frames, el)
    {
        // Frames are matched by name only, whichever sheet they came from.
        if (m_pSpriteFrames->objectForKey(el->getStrKey())) names.push_back(el->getStrKey());
    }
    for (size_t i = 0; i < names.size(); ++i) m_pSpriteFrames->removeObjectForKey(names[i]);
}

void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist)
{
    if (!plist) return;
    std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFileThreadSafe(full.c_str());
    // If the file can't be read, its frame names are unknown and the cache stays as it was.
    if (!dict) return;
    removeSpriteFramesFromDictionary(dict);
    dict->release();
    m_pLoadedFileNames->erase(plist);
}

void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture)
{
    std::vector<std::string> names;
    CCDictElement* el = NULL;
    CCDICT_FOREACH(m_pSpriteFrames, el)
    {
        CCSpriteFrame* f = (CCSpriteFrame*)el->getObject();
        // Textures are compared by pointer. For a frame known only by file name, getTexture goes
        // through the texture cache and may load the image.
        if (f && f->getTexture() == texture) names.push_back(el->getStrKey());
    }
    for (size_t i = 0; i < names.size(); ++i) m_pSpriteFrames->removeObjectForKey(names[i]);
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name)
{
    if (!name) return NULL;
    CCSpriteFrame* frame = (CCSpriteFrame*)m_pSpriteFrames->objectForKey(name);
    if (!frame)
    {
        CCString* key = dynamic_cast<CCString*>(m_pSpriteFramesAliases->objectForKey(name));
        // Real names are tried before aliases. An alias whose frame has been removed finds nothing
        // and ends in the log line below.
        if (key) frame = (CCSpriteFrame*)m_pSpriteFrames->objectForKey(key->getCString());
        if (!frame) CCLog("cocos2d: CCSpriteFrameCache: Frame '%s' not found", name);
    }
    // The frame is lent by the cache; retain it to keep it beyond a removal.
    return frame;
}

NS_CC_END
