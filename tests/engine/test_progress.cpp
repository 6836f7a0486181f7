/*
 * Draws progress timers over a white sprite on a small cleared screen and counts the covered
 * pixels in rectangles, which shows where a bar or a radial sweep begins and which way it grows.
 * The remaining tests draw nothing: they check defaults and clamping, and step progress actions by
 * hand to read the percentage at known times.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actions/CCActionInterval.h"
#include "actions/CCActionProgressTimer.h"
#include "misc_nodes/CCProgressTimer.h"
#include "renderer/CCRenderer.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "zr_render_test_util.h"

namespace test_progress {

USING_NS_CC;
using zr_render_test::screenPixel;

namespace {

// With a width of 100, one percent of a horizontal bar is exactly one pixel column.
const int W = 100, H = 40;

// A timer over an opaque white sprite of W x H, its bottom-left corner at the origin.
CCProgressTimer* makeTimer(CCProgressTimerType type)
{
    std::vector<unsigned char> white((size_t)W * H * 4, 255);
    CCSprite* sprite = CCSprite::createWithTexture(zr_render_test::makeTexture(white, W, H, true));
    CCProgressTimer* timer = CCProgressTimer::create(sprite);
    timer->setType(type);
    // Anchor and position at zero make sprite coordinates equal screen pixels, which the counting
    // relies on.
    timer->setAnchorPoint(CCPointZero);
    timer->setPosition(CCPointZero);
    return timer;
}

// Pixel centres covered after drawing the node on a clear screen.
std::vector<bool> coverage(CCNode* node)
{
    zr_render_test::resetScreen(W, H);
    node->visit();
    // Visiting may only queue the drawing, so the flush has to come before the pixels are read.
    CCRenderer::sharedRenderer()->flush();
    std::vector<bool> out((size_t)W * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) out[(size_t)y * W + x] = screenPixel(x, y).a > 128;
    return out;
}

// The upper bounds are exclusive, so neighbouring rectangles share no pixel. Nothing is
// range-checked: the rectangle must stay within W x H.
int countIn(const std::vector<bool>& c, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += c[(size_t)y * W + x] ? 1 : 0;
    return n;
}

} // namespace

TEST(ProgressTimer, DefaultsAndClamping)
{
    CCProgressTimer* t = makeTimer(kCCProgressTimerTypeRadial);
    // Uses a fresh timer because makeTimer sets the type itself and would hide the default.
    EXPECT_EQ(CCProgressTimer::create(CCSprite::create())->getType(), kCCProgressTimerTypeRadial);
    EXPECT_EQ(t->getContentSize().width, W);
    EXPECT_EQ(t->getMidpoint().x, 0.5f);
    EXPECT_EQ(t->getBarChangeRate().y, 1.0f);
    t->setPercentage(150);
    EXPECT_EQ(t->getPercentage(), 100);
    t->setPercentage(-3);
    EXPECT_EQ(t->getPercentage(), 0);
    t->setMidpoint(ccp(2, -1));
    EXPECT_EQ(t->getMidpoint().x, 1);
    EXPECT_EQ(t->getMidpoint().y, 0);
}

TEST(ProgressTimer, BarAtHalfCoversTheLeftHalf)
{
    // The game's horizontal bar: midpoint (0, 1), change rate (1, 0).
    CCProgressTimer* bar = makeTimer(kCCProgressTimerTypeBar);
    bar->setMidpoint(ccp(0, 1));
    bar->setBarChangeRate(ccp(1, 0));
    struct Case { float percent; int coveredColumns; };
    // At 25 percent, columns 0 to 24 must be full, 25 * 40 = 1000 pixels, and the other 75 columns
    // empty. Checking both sides catches a bar that is too long as well as one too short.
    const Case cases[] = {{0, 0}, {25, 25}, {50, 50}, {100, 100}};
    for (const Case& c : cases) {
        bar->setPercentage(c.percent);
        std::vector<bool> cov = coverage(bar);
        EXPECT_EQ(countIn(cov, 0, 0, c.coveredColumns, H), c.coveredColumns * H) << c.percent;
        EXPECT_EQ(countIn(cov, c.coveredColumns, 0, W, H), 0) << c.percent;
    }
    // A vertical bar from the bottom.
    bar->setMidpoint(ccp(0, 0));
    bar->setBarChangeRate(ccp(0, 1));
    bar->setPercentage(50);
    std::vector<bool> cov = coverage(bar);
    EXPECT_EQ(countIn(cov, 0, 0, W, H / 2), W * H / 2);
    EXPECT_EQ(countIn(cov, 0, H / 2, W, H), 0);
    // From the middle outwards; reversed, the bar shows what lies outside the grown part.
    bar->setMidpoint(ccp(0.5f, 0.5f));
    // The percentage is still 50 from the vertical case, so the bar spans columns 25 to 74.
    bar->setBarChangeRate(ccp(1, 0));
    cov = coverage(bar);
    EXPECT_EQ(countIn(cov, 25, 0, 75, H), 50 * H);
    EXPECT_EQ(countIn(cov, 0, 0, 25, H) + countIn(cov, 75, 0, W, H), 0);
    bar->setReverseProgress(true);
    cov = coverage(bar);
    EXPECT_EQ(countIn(cov, 25, 0, 75, H), 0);
    EXPECT_EQ(countIn(cov, 0, 0, 25, H) + countIn(cov, 75, 0, W, H), 50 * H);
}

// The sweep starts at the top and runs clockwise round the centre.
TEST(ProgressTimer, RadialAtAQuarterCoversTheTopRight)
{
    CCProgressTimer* radial = makeTimer(kCCProgressTimerTypeRadial);
    radial->setPercentage(25);
    std::vector<bool> cov = coverage(radial);
    // A quarter is 50 * 20 = 1000 pixels. The checks allow for a row or column along the sweep's
    // edges, where rasterisation may go either way: at least 950 must be covered here.
    const int qx = W / 2, qy = H / 2, quarter = qx * qy;
    EXPECT_GE(countIn(cov, qx, qy, W, H), quarter - W / 2) << "top right";
    EXPECT_EQ(countIn(cov, 0, 0, qx, H), 0) << "left half";
    EXPECT_EQ(countIn(cov, qx, 0, W, qy - 1), 0) << "bottom right";
    radial->setPercentage(75);
    cov = coverage(radial);
    EXPECT_EQ(countIn(cov, 0, qy + 1, qx - 1, H), 0) << "top left still empty";
    EXPECT_GE(countIn(cov, 0, 0, qx, qy), quarter - W / 2) << "bottom left";
    EXPECT_GE(countIn(cov, qx, 0, W, H), 2 * quarter - W) << "right half";
    // Reversed: counter-clockwise from the top.
    radial->setReverseProgress(true);
    radial->setPercentage(25);
    cov = coverage(radial);
    EXPECT_GE(countIn(cov, 0, qy, qx, H), quarter - W / 2) << "top left";
    EXPECT_EQ(countIn(cov, qx + 1, 0, W, H), 0) << "right half";
}

TEST(ProgressTimer, ProgressActionsMoveThePercentage)
{
    CCProgressTimer* t = makeTimer(kCCProgressTimerTypeBar);
    t->setPercentage(20);
    CCProgressTo* to = CCProgressTo::create(1.0f, 80);
    to->startWithTarget(t);
    // The first step only starts the clock and its time is not counted, so half a second later the
    // value is 20 + 60 * 0.5 = 50.
    to->step(0);
    to->step(0.5f);
    EXPECT_NEAR(t->getPercentage(), 50, 0.01);
    to->step(0.5f);
    EXPECT_NEAR(t->getPercentage(), 80, 0.01);
    EXPECT_TRUE(to->isDone());

    // A full timer starts a CCProgressTo again from empty.
    t->setPercentage(100);
    CCProgressTo* again = CCProgressTo::create(2.0f, 100);
    again->startWithTarget(t);
    again->step(0);
    again->step(1.0f);
    // Halfway from 0 to 100; had it started at the current 100, the value would not have moved.
    EXPECT_NEAR(t->getPercentage(), 50, 0.01);

    CCProgressFromTo* fromTo = CCProgressFromTo::create(1.0f, 90, 10);
    // copy() returns an object the caller owns, hence the autorelease.
    CCProgressFromTo* copy = (CCProgressFromTo*)fromTo->copy()->autorelease();
    CCActionInterval* back = fromTo->reverse();
    copy->startWithTarget(t);
    copy->step(0);
    copy->step(0.25f);
    // A quarter of the way from 90 down to 10: 90 - 80 * 0.25 = 70.
    EXPECT_NEAR(t->getPercentage(), 70, 0.01);
    back->startWithTarget(t);
    back->step(0);
    // The reversed action runs from 10 to 90 and sets its own start value, ignoring the 70 left on
    // the timer.
    EXPECT_NEAR(t->getPercentage(), 10, 0.01);
}

}  // namespace test_progress
