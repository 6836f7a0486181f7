#ifndef __CCTEXTURE_CACHE_H__
#define __CCTEXTURE_CACHE_H__

#include <string>
#include "cocoa/CCObject.h"
#include "cocoa/CCDictionary.h"
#include "textures/CCTexture2D.h"
#include "platform/CCImage.h"

NS_CC_BEGIN

// Textures by full path. addImage returns NULL for a missing or undecodable
// file (logged once per path); placeholderTexture() is what sprites show then.
class CC_DLL CCTextureCache : public CCObject
{
public:
    CCTextureCache();
    virtual ~CCTextureCache();

    const char* description(void);
    CCDictionary* snapshotTextures();

    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    CCTexture2D* addImage(const char* fileimage);
    // Loads synchronously and then calls the selector (no loader thread here).
    void addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector);
    CCTexture2D* addUIImage(CCImage* image, const char* key);
    CCTexture2D* addPVRImage(const char* filename);
    CCTexture2D* addETCImage(const char* filename);

    CCTexture2D* textureForKey(const char* key);
    bool reloadTexture(const char* fileName);

    void removeAllTextures();
    void removeUnusedTextures();
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* textureKeyName);
    void dumpCachedTextureInfo();

    static void reloadAllTextures();

    // A small magenta and black checkerboard shown for images that could not be loaded.
    static CCTexture2D* placeholderTexture();

protected:
    CCDictionary* m_pTextures;
};

NS_CC_END

#endif // __CCTEXTURE_CACHE_H__
