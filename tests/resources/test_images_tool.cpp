// zr_images: shapes, colours and blending of the drawn images; sprite sheets the frame cache reads.
#include <gtest/gtest.h>

#include <png.h>

#include "ShippedResources.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "tool_run.h"

namespace test_images_tool {

USING_NS_CC;
using tooltest::runTool;

namespace {

// A decoded image as the tests look at it. Check ok before reading pixels: after a failed read,
// rgba may be empty or incomplete.
struct Png
{
    int w = 0, h = 0;
    std::vector<unsigned char> rgba; // not premultiplied, rows top-down
    bool ok = false;
    struct Px { int r, g, b, a; };
    // No bounds check: x must be below w and y below h. Four bytes per pixel, so in an image 20
    // wide the pixel (2, 5) starts at byte (5 * 20 + 2) * 4 = 408. The cast keeps the product from
    // being computed in int.
    Px at(int x, int y) const
    {
        const unsigned char* p = &rgba[((size_t)y * w + x) * 4];
        return Px{p[0], p[1], p[2], p[3]};
    }
};

// Reads in two stages with libpng's simplified API: the header gives the size, then the pixels are
// decoded into a buffer of that size. A failure in either stage is reported through ok, not by an
// exception or a test failure.
Png readPng(const std::string& path)
{
    Png out;
    png_image image;
    // libpng requires a cleared structure with its version set before the first call.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. It has to be set before
    // PNG_IMAGE_SIZE, which computes the buffer size from the format.
    image.format = PNG_FORMAT_RGBA;
    out.w = (int)image.width;
    out.h = (int)image.height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // No background colour is given, so alpha is kept. A row stride of 0 means rows packed without
    // gaps, as at() assumes. This call also releases what libpng allocated, whether or not it
    // succeeds.
    out.ok = png_image_finish_read(&image, NULL, out.rgba.data(), 0, NULL) != 0;
    return out;
}

// Compares the four channels at once and prints the pixel found. The coordinates are evaluated
// again for the message, so don't pass expressions with side effects.
#define EXPECT_PX(png, x, y, R, G, B, A)                                                                \
    do {                                                                                               \
        Png::Px p_ = (png).at(x, y);                                                                   \
        EXPECT_TRUE(p_.r == (R) && p_.g == (G) && p_.b == (B) && p_.a == (A))                          \
            << "(" << (x) << "," << (y) << ") is " << p_.r << "," << p_.g << "," << p_.b << "," << p_.a; \
    } while (0)

// File names are appended directly, so the path has to end in a slash.
const std::string& fixtures()
{
    return zrtest::FixtureResourcesDir();
}

} // namespace

TEST(ImagesTool, ShapesAreDrawnInOrderWithAlphaBlending)
{
    // shapes.png 20x10: red [0,10), blue at alpha 128 over [5,15), a vertical gradient from
    // opaque black to transparent green over [15,20), then a yellow border 1 pixel wide.
    Png png = readPng(fixtures() + "images/shapes.png");
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.w, 20);
    EXPECT_EQ(png.h, 10);
    EXPECT_PX(png, 2, 5, 255, 0, 0, 255);
    // Red keeps 255 * 127/255 = 127, blue adds 128, and the result is opaque because the red below
    // is.
    EXPECT_PX(png, 7, 5, 127, 0, 128, 255);   // blue at 128/255 over red
    EXPECT_PX(png, 12, 5, 0, 0, 255, 128);    // over transparent the colour stays
    // The colour runs separately from alpha, not premultiplied. Row 1 has its centre at 1.5 of 10
    // rows, so t = 0.15: alpha is 255 * 0.85 = 216.75, rounded to 217, and green is 30, which is
    // 0.15 of an end value of 200.
    EXPECT_PX(png, 17, 1, 0, 30, 0, 217);     // row 1: t = 0.15 at the pixel centre
    // The same ramp further down: green 200 * 0.55 = 110, alpha 255 * 0.45 = 114.75, rounded to
    // 115.
    EXPECT_PX(png, 17, 5, 0, 110, 0, 115);    // row 5: t = 0.55
    // The border is drawn last, so it must be pure yellow over red, blue and gradient alike. A
    // different drawing order would show here.
    for (int x = 0; x < 20; ++x) {
        EXPECT_PX(png, x, 0, 255, 255, 0, 255);
        EXPECT_PX(png, x, 9, 255, 255, 0, 255);
    }
    EXPECT_PX(png, 0, 4, 255, 255, 0, 255);
    EXPECT_PX(png, 19, 4, 255, 255, 0, 255);
}

TEST(ImagesTool, CurvesHaveSmoothEdgesAndTransparentOutsides)
{
    // round.png 40x40: a green circle over the whole image, a black disc (a round rectangle
    // with the radius of half its side) of diameter 20 in the middle.
    Png png = readPng(fixtures() + "images/round.png");
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.w, 40);
    EXPECT_PX(png, 0, 0, 0, 0, 0, 0);
    EXPECT_PX(png, 39, 39, 0, 0, 0, 0);
    // The pixel's centre is about 18.5 from the centre of the image, inside the radius of 20.
    EXPECT_PX(png, 20, 1, 0, 255, 0, 255);
    EXPECT_PX(png, 20, 20, 0, 0, 0, 255);
    // The disc's square spans 10 to 30. The centre of this pixel, (11.5, 11.5), is 8.5 away on
    // both axes, so about 12.0 from the middle and beyond the radius of 10.
    EXPECT_PX(png, 11, 11, 0, 255, 0, 255);  // inside the square of the disc, outside its circle
    // Alpha tells the outer edge apart from the disc's: the disc lies on opaque green, so its
    // smoothed edge stays opaque and isn't counted as partial.
    int partial = 0, transparent = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            int a = png.at(x, y).a;
            if (a > 0 && a < 255) ++partial;
            if (a == 0) ++transparent;
        }
    EXPECT_GT(partial, 40) << "the circle's edge is anti-aliased";
    // Outside the circle: 40*40 - pi*20*20 = 343 pixels, less the partly covered ones.
    EXPECT_GT(transparent, 250);
    // Edge pixels that are partly covered have some alpha, so the fully transparent ones must stay
    // below the exact area of 343.
    EXPECT_LT(transparent, 343);
}

TEST(ImagesTool, SheetFramesLoadThroughTheFrameCache)
{
    // The cache is shared by the whole process, so the frames loaded here are removed again at the
    // end.
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile((fixtures() + "images/fixture_ui.plist").c_str());
    struct Expect { const char* name; float x, y, w, h; };
    // In rows in the given order, 2 pixels apart; the third frame does not fit the first row.
    const Expect frames[] = {
        {"fixture_a.png", 0, 0, 30, 20}, {"fixture_b.png", 32, 0, 10, 40}, {"fixture_c.png", 0, 42, 1020, 8},
    };
    // Packing by the numbers: b starts at 30 + 2 = 32. After it, c would start at 44 and end at
    // 1064, so it opens a new row below the tallest frame of the first one, at 40 + 2 = 42.
    for (const Expect& e : frames) {
        SCOPED_TRACE(e.name);
        CCSpriteFrame* f = cache->spriteFrameByName(e.name);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->getRect().equals(CCRectMake(e.x, e.y, e.w, e.h)));
        EXPECT_EQ(f->getOriginalSize().width, e.w);
        EXPECT_EQ(f->getOriginalSize().height, e.h);
        EXPECT_FALSE(f->isRotated());
        ASSERT_TRUE(f->getTexture());
    }
    CCTexture2D* texture = cache->spriteFrameByName("fixture_a.png")->getTexture();
    // Frames of one sheet must share a single texture object, not hold a copy each.
    EXPECT_EQ(texture, cache->spriteFrameByName("fixture_c.png")->getTexture());
    Png png = readPng(fixtures() + "images/fixture_ui.png");
    ASSERT_TRUE(png.ok);
    // The sheet is cut to its content: the widest row is 1020, and the height is 42 + 8 = 50, with
    // no padding after the last frame.
    EXPECT_EQ(png.w, 1020);
    EXPECT_EQ(png.h, 50);
    // The far corner of fixture_a, at (30 - 1, 20 - 1). The corners of the other two frames are
    // checked in the same way, so a shift by one pixel is caught.
    EXPECT_PX(png, 29, 19, 255, 0, 0, 255);
    EXPECT_PX(png, 31, 5, 0, 0, 0, 0);  // padding
    EXPECT_PX(png, 41, 39, 0, 255, 0, 255);
    EXPECT_PX(png, 1019, 49, 0, 0, 255, 255);
    cache->removeSpriteFrames();
}

TEST(ImagesTool, OutputIsDeterministic)
{
    // Runs the tool again on the description of the built fixtures and compares the bytes. A time
    // stamp or an unstable order in the output would make the two differ.
    const std::string in = std::string(ZR_FIXTURE_RESOURCES_SOURCE) + "images/fixture.images.json";
    const std::string out = zrtest::DataFixtureDir() + "images-again";
    tooltest::Run run = runTool(ZR_IMAGES_TOOL, {in, out});
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char* name : {"images/shapes.png", "images/round.png", "images/fixture_ui.png", "images/fixture_ui.plist",
                             "fonts/zr_digits.png"}) {
        SCOPED_TRACE(name);
        const std::string again = zrtest::ReadFileBytes(out + "/" + name);
        // Without this check, two empty reads would compare equal and pass.
        EXPECT_FALSE(again.empty());
        EXPECT_EQ(again, zrtest::ReadFileBytes(fixtures() + name));
    }
}

TEST(ImagesTool, ErrorsNameTheFileAndThePlaceAndWriteNothing)
{
    // The message is a fragment to be found in the tool's error output: the place, with indexes
    // counted from 0, then the reason. Faults in the outermost object are placed at "(top)", and
    // text that can't be parsed has no place.
    struct Error { const char* json; const char* message; };
    const Error cases[] = {
        {R"({"images": [{"file": "a.png", "size": [4, 4], "shapes": [{"draw": "rect", "color": [0, 0, 0]},
            {"draw": "triangle", "color": [0, 0, 0]}]}]})",
         "images[0].shapes[1].draw: unknown shape 'triangle'"},
        {R"({"images": [{"file": "a.png", "size": [4, 4], "shapes": [{"draw": "rect"}]}]})",
         "images[0].shapes[0]: missing 'color'"},
        {R"({"images": [{"file": "a.png", "size": [4, 4], "shapes": [{"draw": "rect", "color": [0, 0, 300]}]}]})",
         "images[0].shapes[0].color[2]: a colour part is 0..255"},
        {R"({"images": [{"file": "a.png", "size": [4, 4], "shapes": [{"draw": "ellipse", "radius": 2, "color": [0, 0, 0]}]}]})",
         "images[0].shapes[0]: unknown key 'radius'"},
        {R"({"images": [{"file": "a.png", "size": [4, 4], "shapes": [{"draw": "border", "color": [0, 0, 0]}]}]})",
         "images[0].shapes[0]: missing 'width'"},
        {R"({"images": [{"file": "a.png", "size": [4, 4], "shapes": [{"draw": "vGradient", "from": [0, 0, 0]}]}]})",
         "images[0].shapes[0]: a gradient needs 'from' and 'to'"},
        {R"({"images": [{"file": "a.png", "size": [0, 4]}]})", "images[0].size: sides are 1..4096 pixels"},
        {R"({"images": [{"file": "a.png", "size": [4.5, 4]}]})", "images[0].size: expected [width, height]"},
        {R"({"images": [{"file": "../a.png", "size": [4, 4]}]})", "images[0].file: '../a.png' has an empty, '.' or '..' part"},
        {R"({"images": [{"file": "/tmp/a.png", "size": [4, 4]}]})", "images[0].file: '/tmp/a.png' must be a relative name"},
        {R"({"images": [{"file": "a.jpg", "size": [4, 4]}]})", "images[0].file: 'a.jpg' must end in .png"},
        {R"({"images": [{"file": "a.png", "size": [4, 4]}, {"file": "a.png", "size": [2, 2]}]})",
         "images[1].file: 'a.png' is written twice"},
        {R"({"sheets": [{"plist": "s/x.plist", "texture": "t/x.png", "frames": [{"name": "f", "size": [2, 2]}]}]})",
         "sheets[0].texture: the texture must be in the folder of its plist"},
        {R"({"sheets": [{"plist": "x.plist", "texture": "x.png", "frames": [{"name": "f", "size": [2, 2]},
            {"name": "f", "size": [2, 2]}]}]})",
         "sheets[0].frames[1].name: a second frame named 'f'"},
        {R"({"sheets": [{"plist": "x.plist", "texture": "x.png", "frames": []}]})", "sheets[0].frames: expected a list of frames"},
        {R"({"image": []})", "(top): unknown key 'image'"},
        {R"({"images": [}])", "not valid JSON"},
    };
    const std::string out = zrtest::DataFixtureDir() + "images-bad";
    for (const Error& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string in = zrtest::WriteDataFile("bad.images.json", c.json);
        // The stamp is requested on purpose, so that its absence after a failure means something.
        tooltest::Run run = runTool(ZR_IMAGES_TOOL, {in, out, "--stamp", out + ".stamp"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find("bad.images.json: "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // Several cases hold a valid part before the faulty one, such as the good first a.png in
        // the "written twice" case. The description therefore has to be checked as a whole before
        // the first image is written.
        EXPECT_FALSE(tooltest::exists(out + "/a.png"));
        EXPECT_FALSE(tooltest::exists(out + ".stamp")) << "a failed run leaves no stamp";
    }
}

}  // namespace test_images_tool
