/*
 * Draws small scenes of solid sprites through a clipping node and judges them by reading screen
 * pixels back. Both tests clear a 40x30 screen, build and visit the nodes, then flush the shared
 * renderer before the first read. Pure red, pure blue and the cleared colour tell which layer won
 * at a pixel, so one look shows whether the stencil, its inversion or the scissor let the child
 * through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "misc_nodes/CCClippingNode.h"
#include "renderer/CCRenderer.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "zr_render_test_util.h"

namespace test_clipping {

USING_NS_CC;
using zr_render_test::screenPixel;

namespace {

const int W = 40, H = 30;

// The zero anchor makes a later setPosition place the lower-left corner, so a 10x10 square at (5,
// 5) covers pixels 5 to 14 both ways.
CCSprite* solid(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> px((size_t)w * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r; px[i + 1] = g; px[i + 2] = b; px[i + 3] = 255;
    }
    CCSprite* s = CCSprite::createWithTexture(zr_render_test::makeTexture(px, w, h, true));
    s->setAnchorPoint(CCPointZero);
    return s;
}

// The clipping node over a blue background; child red over the whole screen,
// stencil a 10x10 square at (5, 5).
void drawScene(bool inverted, bool withStencil = true)
{
    zr_render_test::resetScreen(W, H);
    CCNode* root = CCNode::create();
    root->addChild(solid(W, H, 0, 0, 255));
    CCSprite* stencil = solid(10, 10, 255, 255, 255);
    stencil->setPosition(ccp(5, 5));
    CCClippingNode* clip = CCClippingNode::create(withStencil ? stencil : NULL);
    clip->setInverted(inverted);
    clip->addChild(solid(W, H, 255, 0, 0));
    root->addChild(clip);
    root->visit();
    CCRenderer::sharedRenderer()->flush();
}

bool isRed(int x, int y) { zr_render_test::RGBA p = screenPixel(x, y); return p.r == 255 && p.b == 0; }
bool isBlue(int x, int y) { zr_render_test::RGBA p = screenPixel(x, y); return p.b == 255 && p.r == 0; }

} // namespace

TEST(ClippingNode, ChildrenShowOnlyWhereTheStencilDraws)
{
    drawScene(false);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The far edge is excluded: 5 + 10 = 15, so column 14 is red and column 15 is blue
            // again.
            bool inside = x >= 5 && x < 15 && y >= 5 && y < 15;
            EXPECT_EQ(inside ? isRed(x, y) : isBlue(x, y), true) << x << "," << y;
        }
    // Inverted: everywhere but the stencil.
    drawScene(true);
    EXPECT_TRUE(isBlue(10, 10));
    EXPECT_TRUE(isRed(2, 2));
    EXPECT_TRUE(isRed(20, 20));
    // No stencil: a plain node shows nothing, an inverted one everything.
    drawScene(false, false);
    EXPECT_TRUE(isBlue(10, 10));
    drawScene(true, false);
    EXPECT_TRUE(isRed(10, 10));
}

TEST(ClippingNode, StencilFollowsTheNodeTransformAndTheScissor)
{
    zr_render_test::resetScreen(W, H);
    CCClippingNode* clip = CCClippingNode::create(solid(10, 10, 255, 255, 255));
    clip->setPosition(ccp(20, 10));
    CCSprite* child = solid(W, H, 255, 0, 0);
    // Undoes the clip's offset (20 - 20 = 0), so the child covers the whole screen and what shows
    // depends on the stencil and scissor alone.
    child->setPosition(ccp(-20, -10));
    clip->addChild(child);
    EXPECT_EQ(clip->getAlphaThreshold(), 1.0f);
    CCRenderer* r = CCRenderer::sharedRenderer();
    r->setScissorEnabled(true);
    // The stencil covers columns 20 to 29 and the scissor ends at 25: x = 22 passes both, 27 fails
    // the scissor, 12 fails the stencil.
    r->setScissorRect(0, 0, 25, H);
    clip->visit();
    r->flush();
    // The scissor is state of the shared renderer and would otherwise cut later drawing too.
    r->setScissorEnabled(false);
    EXPECT_TRUE(isRed(22, 12));
    EXPECT_EQ(screenPixel(27, 12).a, 0) << "outside the scissor";
    EXPECT_EQ(screenPixel(12, 12).a, 0) << "outside the stencil";
}

}  // namespace test_clipping
