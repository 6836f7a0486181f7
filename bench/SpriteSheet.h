// The sprite sheet the sprite benchmarks draw from.
#ifndef ZR_BENCH_SPRITE_SHEET_H
#define ZR_BENCH_SPRITE_SHEET_H

#include <cstdio>
#include <string>
#include <vector>

#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"

namespace bench_sheet {

// The sheet of the layout editor's example when the shared folder is there,
// else a generated 512x512 sheet of 16 frames.
inline void loadSheet(std::vector<std::string>& names)
{
    cocos2d::CCSpriteFrameCache* cache = cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache();
#ifdef ZR_SHARED_DIR
    std::string plist = std::string(ZR_SHARED_DIR) + "/fixtures/layout-editor-example/grossini-generic.plist";
    cache->addSpriteFramesWithFile(plist.c_str());
    for (int i = 1; i <= 14; ++i)
    {
        char name[64];
        snprintf(name, sizeof(name), "grossini_dance_generic_%02d.png", i);
        // Names the cache does not find are left out, so a missing sheet leaves the list empty
        // instead of failing.
        if (cache->spriteFrameByName(name)) names.push_back(name);
    }
#endif
    // One name found is enough to skip the generated sheet. So is a name the caller left in the
    // list, hence pass it in empty.
    if (!names.empty()) return;
    std::vector<unsigned char> px(512 * 512 * 4);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
        {
            unsigned char* p = &px[(y * 512 + x) * 4];
            // A disc of radius 60 about the centre of each 128-pixel cell; (4, 64) lies at exactly
            // 60 and is outside.
            bool inside = ((x % 128) - 64) * ((x % 128) - 64) + ((y % 128) - 64) * ((y % 128) - 64) < 60 * 60;
            unsigned char a = inside ? 255 : 0;
            // Colour is scaled by alpha to match the premultiplied flag set below. The byte cast
            // wraps at 256, so red at x = 300 is 44.
            p[0] = (unsigned char)(x * a / 255); p[1] = (unsigned char)(y * a / 255); p[2] = a / 2; p[3] = a;
        }
    cocos2d::CCTexture2D* tex = new cocos2d::CCTexture2D();
    tex->initWithData(&px[0], cocos2d::kCCTexture2DPixelFormat_RGBA8888, 512, 512, CCSizeMake(512, 512));
    tex->setHasPremultipliedAlpha(true);
    for (int i = 0; i < 16; ++i)
    {
        char name[32];
        snprintf(name, sizeof(name), "frame%d", i);
        // Four cells to a row: frame 6 starts at (256, 128).
        cache->addSpriteFrame(cocos2d::CCSpriteFrame::createWithTexture(tex, CCRectMake((i % 4) * 128.f, (i / 4) * 128.f, 96, 120)), name);
        names.push_back(name);
    }
    // Gives up the reference from new; the frames hold their own.
    tex->release();
}

}  // namespace bench_sheet

#endif
