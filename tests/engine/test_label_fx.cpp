// The effect label: one texture with the text in its fill colour over a blurred,
// offset shadow, sized to the text plus the room the shadow takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCLabelFX/TextShadow.h"
#include "ccb_test_util.h"
#include "label_nodes/CCTextMeasure.h"
#include "textures/CCTexture2D.h"

namespace test_label_fx {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// TextShadow::_isValidFontName matches names exactly, so this must be spelled just as the font is
// installed. SetUp skips the tests when it is missing, because TextShadow would draw with a
// fallback font and the exact measurements would mean nothing.
const char* kFont = "DejaVu Sans";

// Ink bounds of the pixels of a texture that pass `pick` (rows top-down).
struct Box {
    // The start values make the first accepted pixel set all four sides: a single pixel at (5, 7)
    // gives left = right = 5 and top = bottom = 7. The bounds are inclusive, so a width is right -
    // left + 1. Check empty() before comparing sides, since an untouched box has a huge left and a
    // right of -1.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// Scans the whole texture, including the padding past the content, and hands `pick` a pointer to
// the four RGBA bytes of each pixel. The texture must exist and still hold its pixel data.
template <class Pick>
Box inkBox(CCTexture2D* texture, Pick pick)
{
    Box box;
    const unsigned char* px = texture->getPixelData();
    const int w = (int)texture->getPixelsWide(), h = (int)texture->getPixelsHigh();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are packed without gaps. In a texture 256 wide, the pixel at x = 3, y = 2
            // starts at byte (2 * 256 + 3) * 4 = 2060.
            const unsigned char* p = px + ((size_t)y * w + x) * 4;
            if (!pick(p)) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// Glyph pixels drawn in pure red, shadow pixels in pure blue.
bool redInk(const unsigned char* p) { return p[3] > 128 && p[0] > 200 && p[2] < 60; }
// The alpha threshold is lower than for the glyphs because a blurred shadow fades out towards its
// edge. A pixel mixing both colours, such as (128, 0, 128), counts as neither red nor blue ink.
bool blueInk(const unsigned char* p) { return p[3] > 40 && p[2] > 200 && p[0] < 60; }
// Ignores colour, so it also finds the white glyphs of a label without a fill.
bool anyInk(const unsigned char* p) { return p[3] > 128; }

// Ink bounds of the plain text as the label code lays it out in the same box.
Box plainInk(const char* text, float size, CCSize box, CCTextAlignment align)
{
    // One coverage byte per pixel, with w and h filled in by renderString. The threshold of 128
    // below is the alpha threshold of redInk, which makes the two boxes comparable. If w and h
    // stay 0, the loops do not run and the returned box is empty.
    std::vector<unsigned char> coverage;
    int w = 0, h = 0;
    CCTextMeasure::renderString(text, kFont, size, box, align, kCCVerticalTextAlignmentTop, &coverage, &w, &h);
    Box b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (coverage[(size_t)y * w + x] > 128) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// RGBA from 0 to 1. TextShadow::createWithString takes the shadow colour first and the fill colour
// second, so passing kBlue, kRed gives the blue shadow and red glyphs that blueInk and redInk look
// for.
float kRed[4] = {1, 0, 0, 1};
float kBlue[4] = {0, 0, 1, 1};

// The content scale lives in the shared director and would leak into the next test, so it is set
// to 1 both before and after each one. Labels and textures made in a test are autoreleased and
// stay usable until TearDown pops the pool.
class LabelFXTest : public ::testing::Test
{
protected:
    void SetUp()
    {
        // GTEST_SKIP returns from SetUp and keeps the test body from running; TearDown still runs.
        if (!TextShadow::_isValidFontName(kFont))
            GTEST_SKIP() << "the font " << kFont << " is not installed";
        CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    }
    void TearDown()
    {
        CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
        CCPoolManager::sharedPoolManager()->pop();
    }
};

} // namespace

// The expected margins follow 13 * ln(blur) + 0.14 * blur, and are 0 for any blur under 1. Blur 4
// gives 18.0218 + 0.56 = 18.5818. The curve does not start at zero: it jumps from 0 at 0.999 to
// 0.14 at 1.
TEST_F(LabelFXTest, BlurMarginFollowsTheLogCurveFromOnePixelOn)
{
    struct Case { float blur; float margin; };
    const Case cases[] = {
        {-3.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {0.999f, 0.0f}, {1.0f, 0.14f}, {4.0f, 18.5818f},
        {10.0f, (float)(13.0 * std::log(10.0) + 1.4)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TextShadow::marginForBlur(c.blur), c.margin, 1e-3) << c.blur;
        // Each axis grows by the absolute offset plus the margin, counted once. With blur 4 the
        // width becomes 50 + 2 + 18.58 = 70.58 and the height 20 + 2 + 18.58 = 40.58.
        CCSize size = TextShadow::transformDimensions(CCSizeMake(50, 20), CCSizeMake(2, -2), c.blur);
        // addedPixels is static state left by the latest transformDimensions call, so it has to be
        // read before another call or render replaces it.
        EXPECT_NEAR(TextShadow::addedPixels(), c.margin, 1e-3) << c.blur;
        EXPECT_NEAR(size.width, 52 + c.margin, 1e-3) << c.blur;
        EXPECT_NEAR(size.height, 22 + c.margin, 1e-3) << c.blur;
    }
    // the offset counts by its size, whichever way it points
    CCSize size = TextShadow::transformDimensions(CCSizeMake(10, 10), CCSizeMake(-3, 5), 0);
    EXPECT_FLOAT_EQ(size.width, 13);
    EXPECT_FLOAT_EQ(size.height, 15);
}

// This overload takes no box: the texture is sized from the measured text, and the margin is split
// evenly between opposite sides.
TEST_F(LabelFXTest, MeasuredRenderLeavesHalfTheMarginAroundTheGlyphsAwayFromTheShadow)
{
    const char* text = "Hello";
    CCSize textSize = CCTextMeasure::measureString(text, kFont, 24);
    TextShadow* texture = TextShadow::createWithString(text, kFont, 24, CCSizeMake(2, -2), 4, kBlue, kRed);
    ASSERT_TRUE(texture != NULL);
    // content: the text plus the offset plus 18.58 on each side
    EXPECT_NEAR(texture->getContentSize().width, textSize.width + 2 + 18.5818f, 1e-3);
    EXPECT_NEAR(texture->getContentSize().height, textSize.height + 2 + 18.5818f, 1e-3);
    // power-of-two pixels
    unsigned int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // A power of two shares no bit with the number below it: 128 & 127 is 0, while 96 & 95 is 64.
    // Zero would pass as well, which the comparison with the content width rules out.
    EXPECT_EQ(w & (w - 1), 0u);
    EXPECT_EQ(h & (h - 1), 0u);
    EXPECT_GE(w, (unsigned int)texture->getContentSize().width);

    // glyphs start 9.29 pixels in from the left and the top of where the plain text would be
    CCSize box = texture->getContentSize();
    // Two references are needed. The text laid out in the full padded box gives the top row, and
    // the text laid out from the left in its bare measured size gives the left column. Against
    // each, the glyphs must be shifted by half the margin, 18.58 / 2 = 9.29.
    Box plain = plainInk(text, 24, box, kCCTextAlignmentCenter);
    Box centredPlain = plainInk(text, 24, textSize, kCCTextAlignmentLeft);
    Box glyphs = inkBox(texture, redInk);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_NEAR(glyphs.left - centredPlain.left, 9.29f, 1.5f);
    EXPECT_NEAR(glyphs.top - plain.top, 9.29f, 1.5f);
    // the shadow falls 2 right and 2 down of the glyphs and spreads with the blur
    Box shadow = inkBox(texture, blueInk);
    // An empty box would pass some of the checks below, such as left >= 0, without any shadow
    // having been drawn.
    ASSERT_FALSE(shadow.empty());
    // The offset alone moves the edge by 2 pixels, so going further than that takes the blur.
    EXPECT_GT(shadow.right, glyphs.right + 2);
    EXPECT_GT(shadow.bottom, glyphs.bottom + 2);
    EXPECT_GE(shadow.left, 0);
    // The limit is the content size, not the texture size: a shadow running into the power-of-two
    // padding would be cut off on screen.
    EXPECT_LT(shadow.right, (int)std::ceil(box.width));
    EXPECT_LT(shadow.bottom, (int)std::ceil(box.height));
}

// The margin is shared static state, so a fixed-size render must work out its own instead of using
// what the previous render left there.
TEST_F(LabelFXTest, FixedSizeRenderUsesTheMarginOfItsOwnBlur)
{
    const CCSize box = CCSizeMake(200, 60);
    float white[4] = {1, 1, 1, 1};
    // Another label's measured render leaves a wide margin behind.
    TextShadow* wide = TextShadow::createWithString("x", kFont, 20, CCSizeZero, 10, white, white);
    ASSERT_TRUE(wide != NULL);
    // Blur 10 leaves 29.93 + 1.4 = 31.33 behind. Without this large leftover the loop below could
    // pass even if the fixed-size render used the old margin.
    ASSERT_GT(TextShadow::addedPixels(), 30.0f);

    struct Case { float blur; float expectedTop; };
    // With no blur the glyphs stay where the plain text is; with blur 4 they move down by half of
    // their own margin, 9.29, not by half of 31.33.
    const Case cases[] = {{0.0f, 0.0f}, {4.0f, 18.5818f / 2}};
    for (const Case& c : cases) {
        TextShadow* fixed = TextShadow::createWithString("Ab", box, kCCTextAlignmentLeft, kFont, 20, CCSizeZero,
                                                         c.blur, kBlue, kRed);
        ASSERT_TRUE(fixed != NULL);
        Box glyphs = inkBox(fixed, redInk);
        Box plain = plainInk("Ab", 20, box, kCCTextAlignmentLeft);
        EXPECT_NEAR(glyphs.top - plain.top, c.expectedTop, 1.0f) << c.blur;
        // A fixed box is not enlarged by the margin: the content stays 200 wide, and only the
        // pixels are padded, 200 to 256 and 60 to 64.
        EXPECT_NEAR(fixed->getContentSize().width, 200, 1e-3);
        EXPECT_EQ(fixed->getPixelsWide(), 256u);
        EXPECT_EQ(fixed->getPixelsHigh(), 64u);
    }

    // Two fixed-size labels drawn before and after other renders come out the same.
    CCLabelFX* first = CCLabelFX::create("Ab", kFont, 20);
    first->setDimensions(box);
    first->setShadowBlur(2);  // renders with effects at the fixed size
    // The bytes are copied because setString below may give the label another texture. The length
    // is that of the padded 200 x 60 box at scale 1: 256 * 64 pixels of 4 bytes.
    std::vector<unsigned char> before(first->getTexture()->getPixelData(),
                                      first->getTexture()->getPixelData() + 256 * 64 * 4);
    CCLabelFX* second = CCLabelFX::create("x", kFont, 20);
    // Leaves a margin of about 33.98 behind, where the first label's blur of 2 needs about 9.29.
    second->setShadowBlur(12);  // measured, another margin
    first->setString("Ab");
    std::vector<unsigned char> after(first->getTexture()->getPixelData(),
                                     first->getTexture()->getPixelData() + 256 * 64 * 4);
    EXPECT_TRUE(before == after);
}

TEST_F(LabelFXTest, EffectSettersRenderAndFillColourWaitsForTheNextRendering)
{
    CCLabelFX* label = CCLabelFX::create("Go", kFont, 20);
    ASSERT_TRUE(label != NULL);
    EXPECT_EQ(label->getShadowBlur(), 0.0f);
    EXPECT_EQ(label->getShadowColor().r, 255);

    // Negative blur is clamped to 0.
    label->setShadowBlur(-5);
    EXPECT_EQ(label->getShadowBlur(), 0.0f);

    // setFillColor only stores the colour. The label keeps the same texture, without red in it,
    // until a setter that renders is called.
    CCTexture2D* shown = label->getTexture();
    label->setFillColor(ccc3(255, 0, 0));
    EXPECT_EQ(label->getTexture(), shown);
    EXPECT_TRUE(inkBox(shown, redInk).empty());

    label->setShadowBlur(0);  // same value, renders again
    EXPECT_NE(label->getTexture(), shown);
    EXPECT_FALSE(inkBox(label->getTexture(), redInk).empty());

    // offsets and blur are given in points and kept in pixels
    CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
    // The setters multiply by the content scale and the getters return the product: at scale 2,
    // 1.5 becomes 3, -1 becomes -2 and a blur of 3 becomes 6.
    label->setShadowOffset(CCSizeMake(1.5f, -1));
    label->setShadowBlur(3);
    EXPECT_FLOAT_EQ(label->getShadowOffset().width, 3);
    EXPECT_FLOAT_EQ(label->getShadowOffset().height, -2);
    EXPECT_FLOAT_EQ(label->getShadowBlur(), 6);
    CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
}

// Labels drawn alike share one texture; each effect, colour or text of its own draws another.
TEST_F(LabelFXTest, LabelsDrawnAlikeShareOneTextureAndEveryDifferenceDrawsItsOwn)
{
    // The closing setString is needed because setFillColor does not render; without it the texture
    // would lack the red fill.
    auto make = [](const char* text) {
        CCLabelFX* label = CCLabelFX::create(text, kFont, 14);
        label->setShadowBlur(2);
        label->setShadowOffset(CCSizeMake(1, -1));
        label->setShadowColor(ccc3(0, 0, 255));
        label->setFillColor(ccc3(255, 0, 0));
        label->setString(text);
        return label;
    };
    CCLabelFX* first = make("Ab");
    CCLabelFX* second = make("Ab");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_FALSE(inkBox(second->getTexture(), redInk).empty());
    EXPECT_FALSE(inkBox(second->getTexture(), blueInk).empty());

    std::vector<CCTexture2D*> seen = {first->getTexture()};
    // Each entry changes one thing. A new font size draws plain text, so setString with the same
    // text follows to bring the effects back, and the dimensions are handled the same way.
    const std::function<void(CCLabelFX*)> changes[] = {
        [](CCLabelFX* l) { l->setShadowColor(ccc3(0, 255, 0)); },
        [](CCLabelFX* l) { l->setShadowOffset(CCSizeMake(2, -1)); },
        [](CCLabelFX* l) { l->setShadowBlur(3); },
        [](CCLabelFX* l) { l->setColor(ccc3(0, 255, 0)); },
        [](CCLabelFX* l) { l->setString("Ac"); },
        [](CCLabelFX* l) { l->setFontSize(15); l->setString(l->getString()); },
        [](CCLabelFX* l) { l->setDimensions(CCSizeMake(60, 30)); l->setString(l->getString()); },
    };
    // Every change starts from a fresh label, so differences do not add up. Each texture is
    // compared with the original and with those of all earlier changes. The labels live until
    // TearDown, which keeps their texture addresses from being reused.
    for (size_t i = 0; i < sizeof(changes) / sizeof(changes[0]); ++i) {
        CCLabelFX* label = make("Ab");
        changes[i](label);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), label->getTexture()), seen.end()) << "change " << i;
        seen.push_back(label->getTexture());
    }
    // the first drawing is found again
    EXPECT_EQ(first->getTexture(), make("Ab")->getTexture());
}

// Under a content scale the text is drawn at the font size in pixels (not a small
// texture stretched) and the label keeps its size in points.
TEST_F(LabelFXTest, TextIsDrawnInPixelsAndSizedInPointsUnderAContentScale)
{
    // Holds plain values, so the shots at scale 1 and 2 can be compared after the scale has
    // changed. maxS * pixelsWide is the number of pixels in use: a 140 point label at scale 2 uses
    // 280, which in a 512 wide texture is a maxS of 0.546875.
    struct Shot {
        CCSize points;
        Box ink;
        unsigned int pixelsWide;
        float maxS;
    };
    // Sets the scale before the label is created and leaves it set, so each call has to name its
    // own. A width of 0 means no fixed dimensions, and the text is measured.
    auto shoot = [](float scale, CCSize dimensions) {
        CCDirector::sharedDirector()->setContentScaleFactor(scale);
        CCLabelFX* label = CCLabelFX::create("Gold 黄金", kFont, 20);
        label->setFillColor(ccc3(255, 0, 0));
        label->setShadowColor(ccc3(0, 0, 255));
        label->setShadowOffset(CCSizeMake(1, -1));
        if (dimensions.width > 0) label->setDimensions(dimensions);
        label->setString("Gold 黄金");
        Shot shot{label->getContentSize(), inkBox(label->getTexture(), redInk), label->getTexture()->getPixelsWide(),
                  label->getTexture()->getMaxS()};
        EXPECT_FLOAT_EQ(shot.points.width, label->getTextureRect().size.width);
        EXPECT_FLOAT_EQ(shot.points.height, label->getTextureRect().size.height);
        return shot;
    };
    for (CCSize dimensions : {CCSizeMake(0, 0), CCSizeMake(140, 40)}) {
        SCOPED_TRACE(dimensions.width);
        Shot one = shoot(1, dimensions);
        Shot two = shoot(2, dimensions);
        // Subtracting the sides of empty boxes would give meaningless extents below.
        ASSERT_FALSE(one.ink.empty());
        ASSERT_FALSE(two.ink.empty());
        EXPECT_NEAR(two.points.width, one.points.width, 1.0f);
        EXPECT_NEAR(two.points.height, one.points.height, 1.0f);
        // the glyphs are twice as many pixels each way
        EXPECT_NEAR(two.ink.right - two.ink.left, 2.0 * (one.ink.right - one.ink.left), 4.0);
        EXPECT_NEAR(two.ink.bottom - two.ink.top, 2.0 * (one.ink.bottom - one.ink.top), 3.0);
        // the texture shows exactly the label's pixels
        EXPECT_NEAR(two.maxS * two.pixelsWide, 2.0 * two.points.width, 1.0);
    }
}

TEST_F(LabelFXTest, BaseSettersDrawPlainUntilTheNextEffectRendering)
{
    CCLabelFX* label = CCLabelFX::create("Go", kFont, 20);
    label->setShadowColor(ccc3(0, 0, 255));
    // Called on the label itself, setColor changes both the fill and the tint and renders at once,
    // unlike setFillColor.
    label->setColor(ccc3(255, 0, 0));
    EXPECT_EQ(label->getFillColor().r, 255);
    EXPECT_EQ(label->getFillColor().g, 0);
    EXPECT_EQ(label->getColor().g, 0);  // tinted too
    EXPECT_FALSE(inkBox(label->getTexture(), redInk).empty());

    label->setFontSize(30);  // plain: white glyphs, no fill, no shadow
    CCTexture2D* plain = label->getTexture();
    EXPECT_TRUE(inkBox(plain, redInk).empty());
    EXPECT_TRUE(inkBox(plain, blueInk).empty());
    // Guards the two checks above, which a blank texture would pass too.
    EXPECT_FALSE(inkBox(plain, anyInk).empty());

    // Even an unchanged text renders with effects again, using the fill that was kept through the
    // plain drawing.
    label->setString("Go");
    EXPECT_FALSE(inkBox(label->getTexture(), redInk).empty());
}

TEST_F(LabelFXTest, ColourThroughTheRgbaProtocolOnlyTints)
{
    CCLabelFX* label = CCLabelFX::create("Go", kFont, 20);
    // Through the base interface the call reaches the inherited setter, so the label's own
    // setColor must not override it. If it did, tinting code that works on CCRGBAProtocol would
    // also change the fill, which stays white here.
    CCRGBAProtocol* rgba = label;
    rgba->setColor(ccc3(0, 255, 0));
    EXPECT_EQ(label->getColor().r, 0);
    EXPECT_EQ(label->getFillColor().r, 255);
    EXPECT_EQ(label->getFillColor().b, 255);
}

TEST_F(LabelFXTest, FixedDimensionsAlignHorizontallyAndWrapAtWords)
{
    CCLabelFX* left = CCLabelFX::create("Hi", kFont, 20);
    left->setDimensions(CCSizeMake(200, 40));
    left->setHorizontalAlignment(kCCTextAlignmentLeft);
    left->setVerticalAlignment(kCCVerticalTextAlignmentBottom);
    left->setString("Hi");
    CCLabelFX* right = CCLabelFX::create("Hi", kFont, 20);
    right->setDimensions(CCSizeMake(200, 40));
    right->setHorizontalAlignment(kCCTextAlignmentRight);
    right->setString("Hi");
    // Both boxes are 40 high, more than one line of size 20 needs, so a bottom alignment that took
    // effect would put l.top below r.top.
    Box l = inkBox(left->getTexture(), anyInk), r = inkBox(right->getTexture(), anyInk);
    EXPECT_LT(l.left, 10);
    EXPECT_GT(r.right, 180);
    EXPECT_EQ(l.top, r.top);  // the vertical alignment is not used
    EXPECT_FLOAT_EQ(left->getContentSize().width, 200);

    CCLabelFX* wrapped = CCLabelFX::create("", kFont, 20);
    wrapped->setDimensions(CCSizeMake(80, 100));
    wrapped->setString("one two three");
    Box w = inkBox(wrapped->getTexture(), anyInk);
    // The ink of a single line fits within the line height, so 8 pixels more than that requires a
    // second line.
    const float lineHeight = CCTextMeasure::lineHeight(kFont, 20);
    EXPECT_GT(w.bottom - w.top, lineHeight + 8);  // more than one line
    // The limit is the box width, not the wider padded texture.
    EXPECT_LT(w.right, 80);
}

TEST_F(LabelFXTest, EveryLineOfAMeasuredTextGetsRoom)
{
    float white[4] = {1, 1, 1, 1};
    CCSize oneLine = CCTextMeasure::measureString("Ab", kFont, 20);
    TextShadow* two = TextShadow::createWithString("Ab\nCd", kFont, 20, CCSizeZero, 0, white, white);
    ASSERT_TRUE(two != NULL);
    // With no offset and no blur nothing is added, so the height is that of the two lines alone.
    EXPECT_NEAR(two->getContentSize().height, 2 * oneLine.height, 1.0f);
    // a fallback font is measured the same way
    TextShadow* fallback = TextShadow::createWithString("Ab\nCd", "NoSuchFont-Anywhere", 20, CCSizeZero, 0, white,
                                                        white);
    ASSERT_TRUE(fallback != NULL);
    // The bound is looser here because the fallback font has its own metrics, while oneLine was
    // measured with kFont; 1.5 still tells two lines from one.
    EXPECT_GT(fallback->getContentSize().height, 1.5f * oneLine.height);
}

TEST_F(LabelFXTest, FontsFallBackToMarkerFeltThenTheSystemFont)
{
    EXPECT_TRUE(TextShadow::_isValidFontName(kFont));
    EXPECT_FALSE(TextShadow::_isValidFontName("dejavu sans"));  // exact, case-sensitive
    EXPECT_FALSE(TextShadow::_isValidFontName("NoSuchFont-Anywhere"));
    EXPECT_EQ(TextShadow::resolveFont(kFont), kFont);
    // The result depends on the machine: MarkerFelt-Wide comes first if installed, otherwise the
    // generic sans-serif name is returned.
    std::string fallback = TextShadow::resolveFont("NoSuchFont-Anywhere");
    if (TextShadow::_isValidFontName("MarkerFelt-Wide"))
        EXPECT_EQ(fallback, "MarkerFelt-Wide");
    else
        EXPECT_EQ(fallback, "sans-serif");
    // an unknown font still draws, with the fallback
    float white[4] = {1, 1, 1, 1};
    EXPECT_TRUE(TextShadow::createWithString("Go", "NoSuchFont-Anywhere", 20, CCSizeZero, 0, white, white) != NULL);
}

TEST_F(LabelFXTest, NothingToDrawShowsNothing)
{
    CCLabelFX* label = CCLabelFX::create("Go", kFont, 20);
    ASSERT_GT(label->getContentSize().width, 0);
    // Empty text, no offset and no margin add up to a size of zero, so the label ends up with a
    // NULL texture. Code that reads getTexture() must allow for that.
    label->setString("");  // no offset, blur under 1: no bitmap
    EXPECT_TRUE(label->getTexture() == NULL);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 0);
    // with a shadow margin an empty text still has a (blank) texture
    label->setShadowBlur(4);
    // Blur 4 adds a margin of 18.58, so the size is no longer zero and a texture is made even
    // though there are no glyphs.
    ASSERT_TRUE(label->getTexture() != NULL);
    EXPECT_TRUE(inkBox(label->getTexture(), anyInk).empty());
    EXPECT_TRUE(CCLabelFX::create() != NULL);
}

TEST_F(LabelFXTest, LayoutPropertiesApplyInFileOrder)
{
    ccbi::Document doc("CCNode");
    // The order matters: fillColor does not render by itself, so it needs a rendering property
    // after it, here shadowBlur and shadowoffset. Alignment 2 is read back below as
    // kCCTextAlignmentRight.
    doc.root()
        .child("CCLabelFX")
        .fontTTF("fontName", kFont)
        .floatScale("fontSize", 20)
        .integerLabeled("horizontalAlignment", 2)
        .text("string", "Gold")
        .color3("fillColor", 255, 0, 0)
        .color3("shadowColor", 0, 0, 255)
        .floatScale("shadowBlur", 2)
        .size("shadowoffset", 1, -1)
        .byteValue("opacity", 128)
        .color3("color", 0, 255, 0)  // not a property of this label
        .position(30, 40);
    CCNode* root = ccbtest::read(doc.bytes());
    ASSERT_TRUE(root != NULL);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    CCLabelFX* label = dynamic_cast<CCLabelFX*>(root->getChildren()->objectAtIndex(0));
    ASSERT_TRUE(label != NULL);
    EXPECT_STREQ(label->getString(), "Gold");
    EXPECT_STREQ(label->getFontName(), kFont);
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getFillColor().r, 255);
    EXPECT_EQ(label->getFillColor().g, 0);
    EXPECT_EQ(label->getShadowColor().b, 255);
    EXPECT_FLOAT_EQ(label->getShadowBlur(), 2);
    EXPECT_FLOAT_EQ(label->getShadowOffset().width, 1);
    EXPECT_FLOAT_EQ(label->getShadowOffset().height, -1);
    EXPECT_EQ(label->getOpacity(), 128);
    EXPECT_EQ(label->getHorizontalAlignment(), kCCTextAlignmentRight);
    // White is the untouched tint. Had "color" been applied, red would be 0, and the fill checked
    // above would have turned green as well if it went through the label's own setColor.
    EXPECT_EQ(label->getColor().g, 255);  // "color" changed nothing
    EXPECT_EQ(label->getColor().r, 255);
    EXPECT_FLOAT_EQ(label->getPositionX(), 30);
    // the last rendering setter drew fill and shadow
    EXPECT_FALSE(inkBox(label->getTexture(), redInk).empty());
    EXPECT_FALSE(inkBox(label->getTexture(), blueInk).empty());
}

}  // namespace test_label_fx
