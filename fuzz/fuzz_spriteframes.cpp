// Sprite sheets: the input as a sprite-frame plist over a small texture,
// each frame then drawn into a sprite.

#include <cstdint>

#include "FuzzSupport.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"

// Registers the input's frames in the shared cache, then parses the same file again to learn their
// names. Each name is looked up in the cache and a hit becomes a sprite. The texture outlives
// every input, while the frame cache is dropped after each.
USING_NS_CC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input only and never released; 4 x 4 RGBA pixels take 64 bytes, the first
    // red and the rest zero.
    static CCTexture2D* texture = [] {
        static const unsigned char pixels[4 * 4 * 4] = {255, 0, 0, 255};
        CCImage image;
        image.initWithRGBA(pixels, 4, 4, true, false);
        CCTexture2D* t = new CCTexture2D();
        t->initWithImage(&image);
        return t;
    }();
    const std::string path = zrfuzz::WriteFile("sheet.plist", data, size);
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(path.c_str(), texture);
    if (CCDictionary* dict = CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(path))
    {
        // The cast gives null when "frames" is absent or not a dictionary, which skips the loop.
        CCDictionary* frames = dynamic_cast<CCDictionary*>(dict->objectForKey("frames"));
        CCArray* names = frames ? frames->allKeys() : NULL;
        for (unsigned int i = 0; names && i < names->count() && i < 64; ++i)
        {
            const char* name = ((CCString*)names->objectAtIndex(i))->getCString();
            if (CCSpriteFrame* frame = cache->spriteFrameByName(name))
                CCSprite::createWithSpriteFrame(frame);
        }
        dict->release();
    }
    zrfuzz::Drain();
    // Without this, frames cached under one input's names would still be found by the next.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    return 0;
}
