/*
 * Gives rendering tests a known blank screen, reads pixels back from it and builds small textures.
 * The renderer is shared, so what one test drew stays until resetScreen clears it for the next.
 */
#include "zr_render_test_util.h"

#include <cstdlib>
#include <unistd.h>

#include "renderer/CCRenderer.h"
#include "textures/CCTexture2D.h"

using namespace cocos2d;

namespace zr_render_test {

void resetScreen(int w, int h)
{
    CCRenderer* r = CCRenderer::sharedRenderer();
    r->flush();
    r->setScreenSize(w, h);
    r->setScreenMapping(0, 0, 1, 1);
    r->setScissorEnabled(false);
    r->clear(0, 0, 0, 0);
    r->flush();
}

RGBA screenPixel(int x, int y)
{
    CCRenderer* r = CCRenderer::sharedRenderer();
    const unsigned char* p = r->readScreenPixels();
    int w = r->getScreenWidth(), h = r->getScreenHeight();
    RGBA out = { 0, 0, 0, 0 };
    if (x < 0 || y < 0 || x >= w || y >= h) return out;
    // Rows are stored top first while y counts from the bottom: with h = 4, y = 0 reads row 3 and
    // y = 3 reads row 0.
    const unsigned char* q = p + ((size_t)(h - 1 - y) * w + x) * 4;
    out.r = q[0]; out.g = q[1]; out.b = q[2]; out.a = q[3];
    return out;
}

CCTexture2D* makeTexture(const std::vector<unsigned char>& rgba, int w, int h, bool premultiplied)
{
    CCTexture2D* t = new CCTexture2D();
    t->initWithData(&rgba[0], kCCTexture2DPixelFormat_RGBA8888, w, h, CCSizeMake((float)w, (float)h));
    t->setHasPremultipliedAlpha(premultiplied);
    t->autorelease();
    return t;
}

} // namespace zr_render_test
