#ifndef ZR_RENDER_TEST_UTIL_H
#define ZR_RENDER_TEST_UTIL_H

#include <string>
#include <vector>

namespace cocos2d { class CCTexture2D; }

namespace zr_render_test {

struct RGBA
{
    unsigned char r, g, b, a;
    bool operator==(const RGBA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Makes the shared renderer's screen w x h pixels with world points mapped 1:1, cleared to transparent black.
void resetScreen(int w, int h);
// A pixel of the screen after flushing; y counts from the bottom as in world space.
RGBA screenPixel(int x, int y);
// Texture of w x h RGBA8888 pixels (rows top-down), premultiplied as given; autoreleased.
cocos2d::CCTexture2D* makeTexture(const std::vector<unsigned char>& rgba, int w, int h, bool premultiplied);

} // namespace zr_render_test

#endif
