// The software renderer on its own: coverage, sampling, blending, scissor, targets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CCGL.h"
#include "cocoa/CCAutoreleasePool.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCSoftwareRenderer.h"
#include "textures/CCTexture2D.h"
#include "zr_render_test_util.h"

namespace test_render_raster {

using namespace cocos2d;
using zr_render_test::RGBA;
using zr_render_test::screenPixel;

namespace {

const float kIdentity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

ccV3F_C4B_T2F_Quad quad(float l, float b, float r, float t, ccColor4B c)
{
    ccV3F_C4B_T2F_Quad q;
    std::memset(&q, 0, sizeof(q));
    q.bl.vertices = vertex3(l, b, 0); q.br.vertices = vertex3(r, b, 0);
    q.tl.vertices = vertex3(l, t, 0); q.tr.vertices = vertex3(r, t, 0);
    q.bl.texCoords = tex2(0, 1); q.br.texCoords = tex2(1, 1);
    q.tl.texCoords = tex2(0, 0); q.tr.texCoords = tex2(1, 0);
    q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
    return q;
}

ccColor4B c4(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { ccColor4B c = { r, g, b, a }; return c; }
ccBlendFunc blend(GLenum s, GLenum d) { ccBlendFunc f = { s, d }; return f; }
RGBA px(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { RGBA p = { r, g, b, a }; return p; }

void draw(CCTexture2D* tex, const ccV3F_C4B_T2F_Quad& q, ccBlendFunc bf)
{
    CCRenderer::sharedRenderer()->drawQuadsWithMatrix(tex, &q, 1, bf, kIdentity);
}

class RenderRaster : public ::testing::Test
{
protected:
    void SetUp() { zr_render_test::resetScreen(16, 16); }
    void TearDown() { CCPoolManager::sharedPoolManager()->pop(); }
};

TEST_F(RenderRaster, SolidQuadCoversExactlyItsPixels)
{
    draw(NULL, quad(2, 1, 6, 4, c4(255, 0, 0, 255)), blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            EXPECT_EQ(inside ? px(255, 0, 0, 255) : px(0, 0, 0, 0), screenPixel(x, y)) << x << "," << y;
        }
}

// Coordinates out of the int range (a layout or particle file can make them) are clipped, not
// converted unchecked; corners that are infinite or NaN drop the quad.
TEST_F(RenderRaster, HugeAndNonFiniteCoordinatesAreClippedOrDropped)
{
    const float inf = INFINITY, nan = NAN;
    struct Case { const char* name; float l, b, r, t; int x0, y0, x1, y1; };
    const Case cases[] = {
        {"covers everything", -1e30f, -1e30f, 1e30f, 1e30f, 0, 0, 16, 16},
        {"left far out", -3e9f, 2, 5, 6, 0, 2, 5, 6},
        {"right and top far out", 10, 12, 4e12f, 9e20f, 10, 12, 16, 16},
        {"past the int range entirely", 3e9f, 3e9f, 4e9f, 4e9f, 0, 0, 0, 0},
        {"infinite corner", 2, 2, inf, 8, 0, 0, 0, 0},
        {"NaN corner", nan, 2, 8, 8, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        zr_render_test::resetScreen(16, 16);
        draw(NULL, quad(c.l, c.b, c.r, c.t, c4(255, 0, 0, 255)), blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
        // A gradient and a texture over huge extents take the fixed-point set-up to its bounds.
        ccV3F_C4B_T2F_Quad g = quad(c.l, c.b, c.r, c.t, c4(0, 0, 0, 0));
        g.tr.colors = c4(0, 0, 255, 255);
        draw(NULL, g, blend(GL_ZERO, GL_ONE));
        std::vector<unsigned char> white(4 * 4 * 4, 255);
        CCTexture2D* tex = zr_render_test::makeTexture(white, 4, 4, true);
        draw(tex, g, blend(GL_ZERO, GL_ONE));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                ASSERT_EQ(inside ? px(255, 0, 0, 255) : px(0, 0, 0, 0), screenPixel(x, y))
                    << c.name << " at " << x << "," << y;
            }
    }
    // Drawing goes on normally afterwards.
    zr_render_test::resetScreen(16, 16);
    draw(NULL, quad(2, 1, 6, 4, c4(0, 255, 0, 255)), blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(px(0, 255, 0, 255), screenPixel(3, 2));
}

TEST_F(RenderRaster, HalfPixelEdgesFollowPixelCentres)
{
    // Left edge at 2.4 covers the centre 2.5; right edge at 5.5 excludes the centre 5.5.
    draw(NULL, quad(2.4f, 0, 5.5f, 1, c4(0, 255, 0, 255)), blend(GL_ONE, GL_ZERO));
    EXPECT_EQ(0, screenPixel(1, 0).a);
    EXPECT_EQ(255, screenPixel(2, 0).g);
    EXPECT_EQ(255, screenPixel(4, 0).g);
    EXPECT_EQ(0, screenPixel(5, 0).a);
}

TEST_F(RenderRaster, TexturedQuadOneToOneReproducesTexelsWithBothFilters)
{
    std::vector<unsigned char> t(4 * 4 * 4);
    for (int i = 0; i < 16; ++i) { t[i * 4] = (unsigned char)(i * 16); t[i * 4 + 1] = (unsigned char)(255 - i * 16); t[i * 4 + 2] = 7; t[i * 4 + 3] = 255; }
    for (int linear = 0; linear < 2; ++linear)
    {
        zr_render_test::resetScreen(16, 16);
        CCTexture2D* tex = zr_render_test::makeTexture(t, 4, 4, true);
        if (linear) tex->setAntiAliasTexParameters(); else tex->setAliasTexParameters();
        draw(tex, quad(3, 5, 7, 9, c4(255, 255, 255, 255)), blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
        for (int ty = 0; ty < 4; ++ty)
            for (int tx = 0; tx < 4; ++tx)
            {
                // texture row 0 is the top of the quad
                RGBA p = screenPixel(3 + tx, 8 - ty);
                EXPECT_EQ(t[(ty * 4 + tx) * 4], p.r) << tx << "," << ty << " linear " << linear;
                EXPECT_EQ(t[(ty * 4 + tx) * 4 + 1], p.g);
            }
    }
}

TEST_F(RenderRaster, NearestMagnificationRepeatsTexels)
{
    std::vector<unsigned char> t = { 255, 0, 0, 255, 0, 0, 255, 255 };
    CCTexture2D* tex = zr_render_test::makeTexture(t, 2, 1, true);
    tex->setAliasTexParameters();
    draw(tex, quad(0, 0, 8, 2, c4(255, 255, 255, 255)), blend(GL_ONE, GL_ZERO));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(x < 4 ? px(255, 0, 0, 255) : px(0, 0, 255, 255), screenPixel(x, 1)) << x;
}

TEST_F(RenderRaster, BlendFunctions)
{
    struct Case { GLenum s, d; ccColor4B src; RGBA dst; RGBA expect; };
    const Case cases[] = {
        // premultiplied over: 50% red over opaque blue
        { GL_ONE, GL_ONE_MINUS_SRC_ALPHA, c4(128, 0, 0, 128), px(0, 0, 255, 255), px(128, 0, 127, 255) },
        // straight alpha over
        { GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, c4(255, 0, 0, 128), px(0, 0, 255, 255), px(128, 0, 127, 191) },
        // additive saturates
        { GL_ONE, GL_ONE, c4(200, 100, 0, 255), px(100, 100, 100, 255), px(255, 200, 100, 255) },
        // alpha additive
        { GL_SRC_ALPHA, GL_ONE, c4(255, 0, 0, 128), px(0, 0, 100, 255), px(128, 0, 100, 255) },
        // multiply
        { GL_DST_COLOR, GL_ZERO, c4(128, 255, 0, 255), px(200, 200, 200, 255), px(100, 200, 0, 255) },
        // copy
        { GL_ONE, GL_ZERO, c4(10, 20, 30, 40), px(200, 200, 200, 255), px(10, 20, 30, 40) },
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        const Case& c = cases[i];
        zr_render_test::resetScreen(4, 4);
        CCRenderer::sharedRenderer()->clear(c.dst.r / 255.f, c.dst.g / 255.f, c.dst.b / 255.f, c.dst.a / 255.f);
        draw(NULL, quad(0, 0, 4, 4, c.src), blend(c.s, c.d));
        RGBA got = screenPixel(1, 1);
        EXPECT_NEAR(c.expect.r, got.r, 1) << "case " << i;
        EXPECT_NEAR(c.expect.g, got.g, 1) << "case " << i;
        EXPECT_NEAR(c.expect.b, got.b, 1) << "case " << i;
        EXPECT_NEAR(c.expect.a, got.a, 1) << "case " << i;
    }
}

TEST_F(RenderRaster, TranslucentTexelsCompositeLikeTheBlendEquation)
{
    // A row of 37 premultiplied texels of varied alpha over a varied background, drawn 1:1
    // (the fast compositing path) and scaled (the general path): both follow src + dst * (1 - srcAlpha).
    const int n = 37;
    std::vector<unsigned char> t(n * 4);
    for (int i = 0; i < n; ++i)
    {
        unsigned char a = (unsigned char)(i * 7);
        t[i * 4 + 3] = a;
        t[i * 4] = (unsigned char)(a * (i % 3) / 2);
        t[i * 4 + 1] = (unsigned char)(a / 3);
        t[i * 4 + 2] = a;
    }
    for (int scaled = 0; scaled < 2; ++scaled)
    {
        zr_render_test::resetScreen(2 * n, 2);
        ccV3F_C4B_T2F_Quad bg = quad(0, 0, 2 * n, 2, c4(200, 100, 50, 255));
        draw(NULL, bg, blend(GL_ONE, GL_ZERO));
        CCTexture2D* tex = zr_render_test::makeTexture(t, n, 1, true);
        tex->setAliasTexParameters();
        draw(tex, quad(0, 0, scaled ? 2 * n : n, 2, c4(255, 255, 255, 255)), blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
        for (int x = 0; x < n; ++x)
        {
            int i = scaled ? x / 2 : x;
            const unsigned char* s = &t[i * 4];
            RGBA got = screenPixel(x, 0);
            int ia = 255 - s[3];
            EXPECT_NEAR(s[0] + 200 * ia / 255.0, got.r, 1) << x << " scaled " << scaled;
            EXPECT_NEAR(s[1] + 100 * ia / 255.0, got.g, 1) << x;
            EXPECT_NEAR(s[2] + 50 * ia / 255.0, got.b, 1) << x;
            EXPECT_NEAR(s[3] + 255 * ia / 255.0, got.a, 1) << x;
        }
    }
}

TEST_F(RenderRaster, StraightAlphaTexelsCompositeWithSourceAlpha)
{
    // Non-premultiplied texels with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA): src * a + dst * (1 - a), in
    // both filters.
    const int n = 29;
    std::vector<unsigned char> t(n * 4);
    for (int i = 0; i < n; ++i)
    {
        t[i * 4] = (unsigned char)(i * 9); t[i * 4 + 1] = 250; t[i * 4 + 2] = (unsigned char)(255 - i * 8);
        t[i * 4 + 3] = (unsigned char)(i * 9);
    }
    for (int linear = 0; linear < 2; ++linear)
    {
        zr_render_test::resetScreen(n, 2);
        draw(NULL, quad(0, 0, n, 2, c4(20, 40, 60, 255)), blend(GL_ONE, GL_ZERO));
        CCTexture2D* tex = zr_render_test::makeTexture(t, n, 1, false);
        if (linear) tex->setAntiAliasTexParameters(); else tex->setAliasTexParameters();
        draw(tex, quad(0, 0, n, 2, c4(255, 255, 255, 255)), blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
        for (int x = 0; x < n; ++x)
        {
            const unsigned char* s = &t[x * 4];
            double a = s[3] / 255.0;
            RGBA got = screenPixel(x, 0);
            EXPECT_NEAR(s[0] * a + 20 * (1 - a), got.r, 1) << x << " linear " << linear;
            EXPECT_NEAR(s[1] * a + 40 * (1 - a), got.g, 1) << x;
            EXPECT_NEAR(s[2] * a + 60 * (1 - a), got.b, 1) << x;
            EXPECT_NEAR(s[3] * a + 255 * (1 - a), got.a, 1) << x;
        }
    }
}

TEST_F(RenderRaster, BilinearAtHalfTexelOffsetsAveragesNeighbours)
{
    // 12 x 3 texels; the quad is shifted half a pixel right (then drawn turned a quarter):
    // each pixel is the mean of the two texels it falls between, as GL's linear filter gives.
    const int w = 12, h = 3;
    std::vector<unsigned char> t(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char* p = &t[(y * w + x) * 4];
            p[0] = (unsigned char)(x * 20); p[1] = (unsigned char)(y * 100); p[2] = 30; p[3] = 255;
        }
    CCTexture2D* tex = zr_render_test::makeTexture(t, w, h, true);
    tex->setAntiAliasTexParameters();
    draw(tex, quad(0.5f, 0, w + 0.5f, h, c4(255, 255, 255, 255)), blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    for (int x = 1; x < w; ++x)
    {
        RGBA p = screenPixel(x, 1);
        EXPECT_NEAR((x - 1) * 20 + 10, p.r, 1) << x;
        EXPECT_EQ(100, p.g) << x;
        EXPECT_EQ(255, p.a) << x;
    }
    // the same texture turned: screen x follows texture rows, screen y follows texture columns
    zr_render_test::resetScreen(16, 16);
    ccV3F_C4B_T2F_Quad q = quad(0.5f, 0, h + 0.5f, w, c4(255, 255, 255, 255));
    q.bl.texCoords = tex2(0, 0); q.tl.texCoords = tex2(1, 0); q.br.texCoords = tex2(0, 1); q.tr.texCoords = tex2(1, 1);
    draw(tex, q, blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    for (int y = 1; y < w - 1; ++y)
    {
        RGBA p = screenPixel(2, y);
        EXPECT_NEAR(y * 20, p.r, 1) << y;   // on the centre of texel column y
        EXPECT_NEAR(150, p.g, 1) << y;      // half way between texel rows 1 and 2
    }
}

TEST_F(RenderRaster, TrianglesSharingAnEdgeBlendEachPixelOnce)
{
    // A fan of translucent triangles over a rotated square: every covered pixel gets exactly one layer.
    ccV3F_C4B_T2F v[5];
    std::memset(v, 0, sizeof(v));
    const float pts[5][2] = { { 8, 8 }, { 8, 1 }, { 15, 8 }, { 8, 15 }, { 1, 8 } };
    for (int i = 0; i < 5; ++i) { v[i].vertices = vertex3(pts[i][0], pts[i][1], 0); v[i].colors = c4(0, 0, 100, 100); }
    unsigned short idx[] = { 0, 1, 2, 3, 4, 1 };
    CCRenderer::sharedRenderer()->drawTriangles(NULL, v, 5, idx, 6, kCCRenderTriangleFan, blend(GL_ONE, GL_ONE));
    int covered = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            RGBA p = screenPixel(x, y);
            EXPECT_TRUE(p.b == 0 || p.b == 100) << x << "," << y << " got " << (int)p.b;
            covered += p.b == 100;
        }
    EXPECT_NEAR(98, covered, 8);
}

TEST_F(RenderRaster, ScissorCutsDrawingAndClears)
{
    CCRenderer* r = CCRenderer::sharedRenderer();
    r->setScissorRect(4, 2, 3, 5);
    r->setScissorEnabled(true);
    draw(NULL, quad(0, 0, 16, 16, c4(255, 255, 255, 255)), blend(GL_ONE, GL_ZERO));
    r->setScissorEnabled(false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            bool inside = x >= 4 && x < 7 && y >= 2 && y < 7;
            EXPECT_EQ(inside ? 255 : 0, screenPixel(x, y).a) << x << "," << y;
        }
    // glScissor / glEnable go to the same state; clear respects it.
    glScissor(0, 0, 2, 2);
    glEnable(GL_SCISSOR_TEST);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(px(255, 0, 0, 255), screenPixel(1, 1));
    EXPECT_EQ(px(255, 255, 255, 255), screenPixel(5, 5));
    EXPECT_EQ(px(0, 0, 0, 0), screenPixel(3, 3));
}

TEST_F(RenderRaster, PushedTargetReceivesDrawingInGlRowOrder)
{
    std::vector<unsigned char> buf(8 * 4 * 4, 0);
    ccRenderTarget t;
    t.pixels = &buf[0]; t.width = 8; t.height = 4; t.bottomUp = true;
    t.originX = 0; t.originY = 0; t.scaleX = 1; t.scaleY = 1;
    CCRenderer* r = CCRenderer::sharedRenderer();
    r->setScissorEnabled(true);
    r->setScissorRect(0, 0, 1, 1);
    r->pushTarget(t);
    EXPECT_FALSE(r->isScissorEnabled());
    draw(NULL, quad(0, 0, 2, 1, c4(0, 255, 0, 255)), blend(GL_ONE, GL_ZERO));
    r->popTarget();
    EXPECT_TRUE(r->isScissorEnabled());
    r->setScissorEnabled(false);
    EXPECT_EQ(255, buf[1]);              // row 0 = y 0
    EXPECT_EQ(0, buf[(8 * 3) * 4 + 1]);  // top row untouched
    EXPECT_EQ(0, screenPixel(0, 0).a);   // the screen is not drawn on
}

TEST_F(RenderRaster, BandsOnSeveralThreadsGiveTheSameImage)
{
    std::vector<unsigned char> t(8 * 8 * 4);
    for (size_t i = 0; i < t.size(); ++i) t[i] = (unsigned char)(i * 37);
    for (size_t i = 3; i < t.size(); i += 4) t[i] = 255;
    std::vector<unsigned char> images[2];
    for (int run = 0; run < 2; ++run)
    {
        CCSoftwareRenderer* sw = dynamic_cast<CCSoftwareRenderer*>(CCRenderer::sharedRenderer());
        ASSERT_TRUE(sw != NULL);
        sw->setThreadCount(run == 0 ? 1 : 4);
        zr_render_test::resetScreen(300, 300);
        CCTexture2D* tex = zr_render_test::makeTexture(t, 8, 8, true);
        for (int i = 0; i < 200; ++i)
        {
            float m[16];
            std::memcpy(m, kIdentity, sizeof(m));
            float a = i * 0.1f;
            m[0] = std::cos(a) * 3; m[1] = std::sin(a) * 3; m[4] = -std::sin(a) * 3; m[5] = std::cos(a) * 3;
            m[12] = (float)(i * 7 % 280); m[13] = (float)(i * 13 % 280);
            ccV3F_C4B_T2F_Quad q = quad(0, 0, 10, 10, c4(200, 200, 200, 200));
            CCRenderer::sharedRenderer()->drawQuadsWithMatrix(tex, &q, 1, blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA), m);
        }
        const unsigned char* p = CCRenderer::sharedRenderer()->readScreenPixels();
        images[run].assign(p, p + 300 * 300 * 4);
    }
    EXPECT_TRUE(images[0] == images[1]);
}

// The renderer holds every texture its waiting commands draw, in runs of one texture or
// alternating, until they are drawn: an owner may let a texture go right after drawing it.
TEST_F(RenderRaster, ATextureLetGoIsHeldUntilItsQuadsAreDrawn)
{
    CCSoftwareRenderer* sw = dynamic_cast<CCSoftwareRenderer*>(CCRenderer::sharedRenderer());
    ASSERT_TRUE(sw != NULL);
    for (int threads = 1; threads <= 4; threads += 3)
    {
        sw->setThreadCount(threads);
        zr_render_test::resetScreen(300, 300);  // large enough for the workers
        std::vector<unsigned char> red(4 * 4 * 4, 255), blue(4 * 4 * 4, 255);
        for (size_t i = 0; i < red.size(); i += 4)
        {
            red[i + 1] = red[i + 2] = 0;
            blue[i] = blue[i + 1] = 0;
        }
        CCTexture2D* a = new CCTexture2D();
        a->initWithData(&red[0], kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSizeMake(4, 4));
        CCTexture2D* b = new CCTexture2D();
        b->initWithData(&blue[0], kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSizeMake(4, 4));
        const ccBlendFunc over = blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (int i = 0; i < 40; ++i)  // a, a, b, a, a, b, ...
            draw(i % 3 == 2 ? b : a, quad((float)(i * 7), 10, (float)(i * 7 + 6), 20, c4(255, 255, 255, 255)), over);
        a->release();
        b->release();
        sw->endFrame();  // drawn by the workers while nothing else holds the textures
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(i % 3 == 2 ? px(0, 0, 255, 255) : px(255, 0, 0, 255), screenPixel(i * 7 + 3, 15))
                << "quad " << i << ", threads " << threads;
    }
    sw->setThreadCount(1);
}

// A frame ended on the screen is drawn while the next is recorded: whatever reads or
// changes pixels in between (a texture given new pixels or another filter, a target
// pushed, the screen read) sees the frame as a renderer without workers draws it.
TEST_F(RenderRaster, AFrameDrawnWhileTheNextIsRecordedEndsAsIfDrawnAtOnce)
{
    std::vector<unsigned char> t(8 * 8 * 4), u(8 * 8 * 4);
    for (size_t i = 0; i < t.size(); ++i) { t[i] = (unsigned char)(i * 37); u[i] = (unsigned char)(i * 11 + 5); }
    for (size_t i = 3; i < t.size(); i += 4) t[i] = u[i] = 255;
    std::vector<unsigned char> images[2][3];
    CCSoftwareRenderer* sw = dynamic_cast<CCSoftwareRenderer*>(CCRenderer::sharedRenderer());
    ASSERT_TRUE(sw != NULL);
    for (int run = 0; run < 2; ++run)
    {
        sw->setThreadCount(run == 0 ? 1 : 4);
        zr_render_test::resetScreen(300, 300);
        CCTexture2D* tex = zr_render_test::makeTexture(t, 8, 8, true);
        auto frame = [&](int seed) {
            for (int i = 0; i < 300; ++i)
            {
                float m[16];
                std::memcpy(m, kIdentity, sizeof(m));
                m[0] = m[5] = 2.5f + (i % 3);
                m[12] = (float)((i * 7 + seed) % 280);
                m[13] = (float)((i * 13 + seed) % 280);
                ccV3F_C4B_T2F_Quad q = quad(0, 0, 10, 10, c4(220, 200, 180, 230));
                sw->drawQuadsWithMatrix(tex, &q, 1, blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA), m);
            }
        };
        for (int step = 0; step < 3; ++step)
        {
            frame(step * 5);
            sw->endFrame();
            // the next frame starts while the last may still be drawn
            frame(step * 5 + 2);
            if (step == 0) tex->initWithData(&u[0], kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSizeMake(8, 8));
            if (step == 1) tex->setAliasTexParameters();
            if (step == 2)
            {
                std::vector<unsigned char> off(16 * 16 * 4, 0);
                ccRenderTarget target = sw->currentTarget();
                target.pixels = &off[0];
                target.width = target.height = 16;
                sw->pushTarget(target);
                frame(1);
                sw->popTarget();
            }
            sw->endFrame();
            const unsigned char* p = sw->readScreenPixels();
            images[run][step].assign(p, p + 300 * 300 * 4);
        }
    }
    for (int step = 0; step < 3; ++step) EXPECT_TRUE(images[0][step] == images[1][step]) << "step " << step;
    sw->setThreadCount(1);
}

// The rows have plain, SSE2, SSE4.1, AVX2 and AVX-512 forms chosen at run time: each must
// draw the same bytes, and so must the widest with the texture's blank runs unknown (the
// rows then read them instead of skipping them). Scaled, turned, flipped and one-to-one
// quads over a varied background, with transparent runs, texture edges and spans wide
// enough for the eight- and sixteen-pixel loops.
TEST_F(RenderRaster, EveryInstructionSetDrawsTheSamePixels)
{
    const int tw = 37, th = 23;
    std::vector<unsigned char> t(tw * th * 4);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
        {
            unsigned char* p = &t[(y * tw + x) * 4];
            const unsigned int hash = (unsigned int)(x * 2654435761u) ^ (unsigned int)(y * 40503u);
            unsigned char a = (unsigned char)(hash >> 7);
            if (x < 6 || (y > 15 && x > 20) || y == 11 || y == 12) a = 0;    // transparent runs and rows
            else if ((x + y) % 5 == 0 || (y >= 2 && y <= 8 && x >= 8 && x <= 30)) a = 255;  // opaque texels and runs
            p[3] = a;
            for (int k = 0; k < 3; ++k) p[k] = (unsigned char)(((hash >> (8 * k + 3)) & 255) * a / 255);
            if (a == 0 && x % 3 == 0 && y != 12) p[0] = 40;  // a transparent texel that still adds colour
        }
    std::vector<unsigned char> back(32 * 32 * 4);
    for (size_t i = 0; i < back.size(); ++i) back[i] = (unsigned char)(i * 91 + (i >> 7));
    for (size_t i = 3; i < back.size(); i += 4) back[i] = 255;

    struct Case
    {
        bool linear;
        ccColor4B corner[2];   // first corner, the other three
        GLenum src;
    };
    const Case cases[] = {
        { true, { c4(255, 255, 255, 255), c4(255, 255, 255, 255) }, GL_ONE },
        { true, { c4(255, 0, 0, 255), c4(255, 0, 0, 255) }, GL_ONE },
        { true, { c4(200, 120, 60, 180), c4(200, 120, 60, 180) }, GL_ONE },
        { true, { c4(255, 255, 255, 255), c4(255, 255, 255, 255) }, GL_SRC_ALPHA },
        { true, { c4(90, 255, 30, 255), c4(250, 10, 200, 128) }, GL_ONE },
        { false, { c4(255, 255, 255, 255), c4(255, 255, 255, 255) }, GL_ONE },
        { false, { c4(200, 120, 60, 180), c4(200, 120, 60, 180) }, GL_ONE },
        { false, { c4(255, 255, 255, 255), c4(255, 255, 255, 255) }, GL_SRC_ALPHA },
    };
    const int kSide = 160;
    CCSoftwareRenderer* sw = dynamic_cast<CCSoftwareRenderer*>(CCRenderer::sharedRenderer());
    ASSERT_TRUE(sw != NULL);
    sw->setThreadCount(1);  // one band: a polygon's rows are drawn in one go
    for (size_t k = 0; k < sizeof(cases) / sizeof(cases[0]); ++k)
    {
        const Case& c = cases[k];
        const int kRuns = 6;  // levels 0 to 4, then level 4 without the row spans
        std::vector<unsigned char> images[kRuns];
        for (int run = 0; run < kRuns; ++run)
        {
            const int level = run < 5 ? run : 4;
            CCSoftwareRenderer::setVectorLimit(level);
            zr_render_test::resetScreen(kSide, kSide);
            CCTexture2D* ground = zr_render_test::makeTexture(back, 32, 32, true);
            draw(ground, quad(0, 0, kSide, kSide, c4(255, 255, 255, 255)), blend(GL_ONE, GL_ZERO));
            CCTexture2D* tex = zr_render_test::makeTexture(t, tw, th, true);
            ASSERT_TRUE(tex->getRowSpans() != NULL);
            if (run == 5) tex->getMutablePixelData();  // the spans are unknown once drawn into
            ASSERT_EQ(run == 5, tex->getRowSpans() == NULL);
            if (c.linear) tex->setAntiAliasTexParameters();
            else tex->setAliasTexParameters();
            for (int i = 0; i < 60; ++i)
            {
                float m[16];
                std::memcpy(m, kIdentity, sizeof(m));
                const float angle = (i % 4 == 0) ? 0.0f : i * 0.37f;
                const float scale = (i % 3 == 0) ? 1.0f : 0.45f + (i % 7) * 0.23f;
                const float flip = (i % 5 == 1) ? -1.0f : 1.0f;
                m[0] = std::cos(angle) * scale * flip; m[1] = std::sin(angle) * scale * flip;
                m[4] = -std::sin(angle) * scale; m[5] = std::cos(angle) * scale;
                m[12] = (float)(i * 23 % 130) + (i % 2 ? 0.5f : 0.25f);
                m[13] = (float)(i * 41 % 130) + (i % 6) * 0.125f;
                ccV3F_C4B_T2F_Quad q = quad(0, 0, (float)tw, (float)th, c.corner[1]);
                q.tl.colors = c.corner[0];
                if (i % 8 == 7 || i % 12 == 4)
                {
                    // reaching past the texture's edges (upright quads too): the taps clamp
                    q.bl.texCoords = tex2(-0.2f, 1.3f); q.br.texCoords = tex2(1.25f, 1.3f);
                    q.tl.texCoords = tex2(-0.2f, -0.1f); q.tr.texCoords = tex2(1.25f, -0.1f);
                }
                CCRenderer::sharedRenderer()->drawQuadsWithMatrix(tex, &q, 1, blend(c.src, GL_ONE_MINUS_SRC_ALPHA), m);
            }
            for (int turn = 0; turn < 4; ++turn)
                for (int half = 1; half < 4; ++half)
                {
                    // a frame inside the texture (its taps beyond the frame inside the texture)
                    // turned by quarter turns, off the pixel centres by half a pixel across,
                    // down or both: one texel a pixel, each weight 0 or a half
                    static const float kCos[4] = { 1, 0, -1, 0 }, kSin[4] = { 0, 1, 0, -1 };
                    float m[16];
                    std::memcpy(m, kIdentity, sizeof(m));
                    m[0] = kCos[turn]; m[1] = kSin[turn]; m[4] = -kSin[turn]; m[5] = kCos[turn];
                    m[12] = 40.0f + 30 * (turn % 2) + (half & 1 ? 0.5f : 0.0f);
                    m[13] = 40.0f + 25 * (half - 1) + (half & 2 ? 0.5f : 0.0f);
                    ccV3F_C4B_T2F_Quad q = quad(0, 0, (float)(tw - 4), (float)(th - 4), c.corner[1]);
                    const float u0 = 2.0f / tw, u1 = (tw - 2.0f) / tw, v0 = 2.0f / th, v1 = (th - 2.0f) / th;
                    q.tl.texCoords = tex2(u0, v0); q.tr.texCoords = tex2(u1, v0);
                    q.bl.texCoords = tex2(u0, v1); q.br.texCoords = tex2(u1, v1);
                    q.tl.colors = c.corner[0];
                    CCRenderer::sharedRenderer()->drawQuadsWithMatrix(tex, &q, 1, blend(c.src, GL_ONE_MINUS_SRC_ALPHA), m);
                }
            {
                // upright and taller than a hundred rows
                float m[16];
                std::memcpy(m, kIdentity, sizeof(m));
                m[0] = 1.3f; m[5] = 6.6f; m[12] = 7.25f; m[13] = 3.5f;
                ccV3F_C4B_T2F_Quad q = quad(0, 0, (float)tw, (float)th, c.corner[1]);
                CCRenderer::sharedRenderer()->drawQuadsWithMatrix(tex, &q, 1, blend(c.src, GL_ONE_MINUS_SRC_ALPHA), m);
                // upright, its v running across the rows by thousands of texels a pixel from
                // just before the first pixel's centre: a step too large for the rows that keep v
                q.tl.texCoords = tex2(0, 0); q.bl.texCoords = tex2(0, 1);
                q.tr.texCoords = tex2(1, 20000); q.br.texCoords = tex2(1, 20001);
                m[5] = 1.7f; m[12] = 7.4995f; m[13] = 40.5f;
                CCRenderer::sharedRenderer()->drawQuadsWithMatrix(tex, &q, 1, blend(c.src, GL_ONE_MINUS_SRC_ALPHA), m);
            }
            for (int i = 0; i < 8; ++i)
            {
                // upright with the frame turned by a quarter turn in the texture (u down the
                // rows, v along them, as a sheet's turned frames), magnified, mirrored, off the
                // pixel centres, then reaching past the texture's edges, then shrunk
                static const float kScaleX[8] = { 2.0f, 1.7f, -2.5f, 2.0f, 3.1f, -1.3f, 0.6f, 1.5f };
                static const float kScaleY[8] = { 2.0f, 1.25f, 2.0f, -1.6f, 2.0f, 2.2f, 0.45f, 0.7f };
                float m[16];
                std::memcpy(m, kIdentity, sizeof(m));
                m[0] = kScaleX[i]; m[5] = kScaleY[i];
                m[12] = (kScaleX[i] < 0 ? 120.0f : 5.0f) + i * 3.25f;
                m[13] = (kScaleY[i] < 0 ? 150.0f : 10.0f) + i * 9.5f + (i % 2 ? 0.375f : 0.0f);
                ccV3F_C4B_T2F_Quad q = quad(0, 0, (float)th, (float)tw, c.corner[1]);
                const bool past = i == 4 || i == 5;
                const float uTop = past ? -0.15f : 2.0f / tw, uBottom = past ? 1.2f : (tw - 3.0f) / tw;
                const float vLeft = past ? 1.1f : 1.0f / th, vRight = past ? -0.1f : (th - 2.0f) / th;
                q.tl.texCoords = tex2(uTop, vLeft); q.tr.texCoords = tex2(uTop, vRight);
                q.bl.texCoords = tex2(uBottom, vLeft); q.br.texCoords = tex2(uBottom, vRight);
                q.tl.colors = c.corner[0];
                CCRenderer::sharedRenderer()->drawQuadsWithMatrix(tex, &q, 1, blend(c.src, GL_ONE_MINUS_SRC_ALPHA), m);
            }
            const unsigned char* p = CCRenderer::sharedRenderer()->readScreenPixels();
            images[run].assign(p, p + kSide * kSide * 4);
        }
        CCSoftwareRenderer::setVectorLimit(4);
        for (int run = 0; run < kRuns; ++run)
        {
            if (run == 3) continue;
            size_t first = 0;
            while (first < images[run].size() && images[run][first] == images[3][first]) ++first;
            EXPECT_EQ(images[3].size(), first) << "case " << k << ", " << (run == 5 ? "without spans" : "level ")
                                               << (run == 5 ? "" : std::to_string(run)) << " differs from AVX2 at pixel "
                                               << first / 4 % kSide << "," << first / 4 / kSide;
        }
    }
}

} // namespace

namespace {

// One colour with straight alpha over a varied background: every instruction set gives
// div255(c * a + d * (255 - a)) per channel (alpha: a * a), over spans of every width.
TEST_F(RenderRaster, TranslucentFillsBlendExactlyAtEveryInstructionSet)
{
    const int kSide = 23;
    const ccColor4B colours[] = { c4(255, 0, 0, 128), c4(17, 200, 99, 1), c4(255, 255, 255, 254), c4(40, 80, 120, 255),
                                  c4(90, 90, 90, 0) };
    CCSoftwareRenderer* sw = dynamic_cast<CCSoftwareRenderer*>(CCRenderer::sharedRenderer());
    ASSERT_TRUE(sw != NULL);
    std::vector<unsigned char> back(kSide * kSide * 4);
    for (size_t i = 0; i < back.size(); ++i) back[i] = (unsigned char)(i * 73 + (i >> 5));
    for (int level = 0; level < 5; ++level)
    {
        CCSoftwareRenderer::setVectorLimit(level);
        for (size_t k = 0; k < sizeof(colours) / sizeof(colours[0]); ++k)
        {
            const ccColor4B c = colours[k];
            zr_render_test::resetScreen(kSide, kSide);
            CCTexture2D* ground = zr_render_test::makeTexture(back, kSide, kSide, true);
            draw(ground, quad(0, 0, kSide, kSide, c4(255, 255, 255, 255)), blend(GL_ONE, GL_ZERO));
            // a triangle: rows of every width from 1 to kSide
            ccV3F_C4B_T2F tri[3];
            std::memset(tri, 0, sizeof(tri));
            tri[0].vertices = vertex3(0, 0, 0); tri[1].vertices = vertex3(kSide, 0, 0);
            tri[2].vertices = vertex3(0, kSide, 0);
            tri[0].colors = tri[1].colors = tri[2].colors = c;
            const unsigned short idx[3] = { 0, 1, 2 };
            CCRenderer::sharedRenderer()->drawTriangles(NULL, tri, 3, idx, 3, kCCRenderTriangles,
                                                        blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
            const unsigned char* p = CCRenderer::sharedRenderer()->readScreenPixels();
            std::vector<unsigned char> below(p, p + back.size());
            zr_render_test::resetScreen(kSide, kSide);
            draw(ground, quad(0, 0, kSide, kSide, c4(255, 255, 255, 255)), blend(GL_ONE, GL_ZERO));
            const unsigned char* g = CCRenderer::sharedRenderer()->readScreenPixels();
            int covered = 0;
            for (int i = 0; i < kSide * kSide; ++i)
            {
                const unsigned char* d = g + i * 4;
                const unsigned char* got = &below[i * 4];
                if (std::memcmp(d, got, 4) == 0) continue;
                ++covered;
                const unsigned int src[4] = { c.r, c.g, c.b, c.a };
                for (int ch = 0; ch < 4; ++ch)
                {
                    unsigned int v = src[ch] * c.a + d[ch] * (255u - c.a) + 128;
                    EXPECT_EQ((v + (v >> 8)) >> 8, got[ch]) << "level " << level << ", colour " << k << ", pixel " << i;
                }
            }
            if (c.a >= 128) EXPECT_GT(covered, kSide * kSide / 3) << "level " << level << ", colour " << k;
        }
    }
    CCSoftwareRenderer::setVectorLimit(4);
}

} // namespace

}  // namespace test_render_raster
