// Scene graph drawn off-screen: sprites, frames, order, opacity, layers, clipping, render textures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "cocos2d.h"
#include "kazmath/GL/matrix.h"
#include "platform/CCRenderWindow.h"
#include "renderer/CCRenderer.h"
#include "ServicesTempDir.h"
#include "zr_render_test_util.h"

namespace test_render_sprites {

using namespace cocos2d;
using zr_render_test::RGBA;
using zr_render_test::screenPixel;

namespace {

RGBA px(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { RGBA p = { r, g, b, a }; return p; }

const RGBA kRed = { 255, 0, 0, 255 }, kGreen = { 0, 255, 0, 255 }, kBlue = { 0, 0, 255, 255 },
           kWhite = { 255, 255, 255, 255 }, kNone = { 0, 0, 0, 0 };

// w x h texels in quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
CCTexture2D* quadrantTexture(int w, int h)
{
    std::vector<unsigned char> p((size_t)w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            RGBA c = y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kWhite);
            unsigned char* q = &p[((size_t)y * w + x) * 4];
            q[0] = c.r; q[1] = c.g; q[2] = c.b; q[3] = c.a;
        }
    CCTexture2D* t = zr_render_test::makeTexture(p, w, h, true);
    t->setAliasTexParameters();
    return t;
}

CCTexture2D* solidTexture(RGBA c, int w, int h)
{
    std::vector<unsigned char> p((size_t)w * h * 4);
    for (size_t i = 0; i < p.size(); i += 4) { p[i] = c.r; p[i + 1] = c.g; p[i + 2] = c.b; p[i + 3] = c.a; }
    return zr_render_test::makeTexture(p, w, h, true);
}

// Draws a node tree into a fresh w x h screen (points = pixels) and flushes.
void render(CCNode* root, int w, int h)
{
    zr_render_test::resetScreen(w, h);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    root->visit();
    CCRenderer::sharedRenderer()->flush();
}

// Rectangle of screen pixels (x0..x1, y0..y1 exclusive, y from the bottom) that are not transparent.
struct Box { int x0, y0, x1, y1; };
Box coverage(int w, int h)
{
    Box b = { w, h, 0, 0 };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (screenPixel(x, y).a)
            {
                b.x0 = std::min(b.x0, x); b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1); b.y1 = std::max(b.y1, y + 1);
            }
    return b;
}

class RenderSprites : public ::testing::Test
{
protected:
    void SetUp()
    {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(64, 64);
        CCDirector::sharedDirector()->setOpenGLView(view);
        view->setDesignResolutionSize(64, 64, kResolutionExactFit);
        dir = temp.path();
    }
    void TearDown()
    {
        CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        CCPoolManager::sharedPoolManager()->pop();
    }
    zr_test::ServicesTempDir temp;  // removed with the fixture
    std::string dir;
};

TEST_F(RenderSprites, PositionAnchorScaleAndRotationLandOnExpectedPixels)
{
    struct Case
    {
        const char* name;
        CCPoint pos, anchor;
        float scale, rotation;
        Box box;
        // screen pixel of each quadrant's centre: red, green, blue, white
        int qx[4], qy[4];
    };
    const Case cases[] = {
        { "centre anchor", ccp(20, 30), ccp(0.5f, 0.5f), 1, 0, { 16, 26, 24, 34 }, { 17, 22, 17, 22 }, { 32, 32, 27, 27 } },
        { "corner anchor", ccp(5, 6), ccp(0, 0), 1, 0, { 5, 6, 13, 14 }, { 6, 11, 6, 11 }, { 12, 12, 7, 7 } },
        { "scaled twice", ccp(32, 32), ccp(0.5f, 0.5f), 2, 0, { 24, 24, 40, 40 }, { 26, 38, 26, 38 }, { 38, 38, 26, 26 } },
        // positive rotation is clockwise: the top-left (red) quadrant goes to the top right
        { "rotated 90", ccp(32, 32), ccp(0.5f, 0.5f), 1, 90, { 28, 28, 36, 36 }, { 34, 34, 29, 29 }, { 34, 29, 34, 29 } },
    };
    const RGBA colours[4] = { kRed, kGreen, kBlue, kWhite };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        const Case& c = cases[i];
        CCSprite* s = CCSprite::createWithTexture(quadrantTexture(8, 8));
        ASSERT_TRUE(s != NULL);
        EXPECT_TRUE(s->getContentSize().equals(CCSizeMake(8, 8)));
        s->setAnchorPoint(c.anchor);
        s->setPosition(c.pos);
        s->setScale(c.scale);
        s->setRotation(c.rotation);
        render(s, 64, 64);
        Box b = coverage(64, 64);
        EXPECT_EQ(c.box.x0, b.x0) << c.name;
        EXPECT_EQ(c.box.y0, b.y0) << c.name;
        EXPECT_EQ(c.box.x1, b.x1) << c.name;
        EXPECT_EQ(c.box.y1, b.y1) << c.name;
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(colours[q], screenPixel(c.qx[q], c.qy[q])) << c.name << " quadrant " << q;
    }
}

TEST_F(RenderSprites, ZOrderAndChildOrderDecideWhatIsOnTop)
{
    CCNode* root = CCNode::create();
    CCSprite* red = CCSprite::createWithTexture(solidTexture(kRed, 10, 10));
    CCSprite* blue = CCSprite::createWithTexture(solidTexture(kBlue, 10, 10));
    CCSprite* green = CCSprite::createWithTexture(solidTexture(kGreen, 10, 10));
    red->setPosition(ccp(20, 20));
    blue->setPosition(ccp(24, 16));
    green->setPosition(ccp(28, 20));
    root->addChild(red, 1);
    root->addChild(blue, 0);
    root->addChild(green, 1);   // same z as red, added later: above red
    render(root, 64, 64);
    EXPECT_EQ(kRed, screenPixel(21, 17));   // red (z 1) covers blue (z 0)
    EXPECT_EQ(kGreen, screenPixel(24, 20)); // green over red and blue
    EXPECT_EQ(kBlue, screenPixel(26, 12));  // blue alone
    // reorder: red to z 2 comes on top of green
    root->reorderChild(red, 2);
    render(root, 64, 64);
    EXPECT_EQ(kRed, screenPixel(24, 20));
    // a child with negative z is drawn below its parent
    CCSprite* parent = CCSprite::createWithTexture(solidTexture(kRed, 10, 10));
    CCSprite* under = CCSprite::createWithTexture(solidTexture(kBlue, 20, 4));
    parent->setPosition(ccp(32, 32));
    under->setPosition(ccp(5, 5));
    parent->addChild(under, -1);
    render(parent, 64, 64);
    EXPECT_EQ(kRed, screenPixel(32, 32));
    EXPECT_EQ(kBlue, screenPixel(24, 32));  // sticks out on the left of the parent
}

TEST_F(RenderSprites, OpacityColourCascadeAndColourLayer)
{
    // opacity on a premultiplied texture scales all channels
    CCSprite* s = CCSprite::createWithTexture(solidTexture(kWhite, 8, 8));
    s->setPosition(ccp(10, 10));
    s->setOpacity(128);
    s->setColor(ccc3(255, 0, 0));
    render(s, 32, 32);
    RGBA p = screenPixel(10, 10);
    EXPECT_NEAR(128, p.r, 1);
    EXPECT_EQ(0, p.g);
    EXPECT_NEAR(128, p.a, 1);

    // cascading opacity from an RGBA parent
    CCNodeRGBA* parent = CCNodeRGBA::create();
    parent->setCascadeOpacityEnabled(true);
    CCSprite* child = CCSprite::createWithTexture(solidTexture(kWhite, 8, 8));
    child->setPosition(ccp(10, 10));
    parent->addChild(child);
    parent->setOpacity(64);
    render(parent, 32, 32);
    EXPECT_NEAR(64, screenPixel(10, 10).g, 1);

    // a half-transparent red layer over an opaque blue background
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 16, 8);
    layer->setPosition(ccp(4, 4));
    zr_render_test::resetScreen(32, 32);
    CCRenderer::sharedRenderer()->clear(0, 0, 1, 1);
    kmGLLoadIdentity();
    layer->visit();
    EXPECT_NEAR(128, screenPixel(5, 5).r, 1);
    EXPECT_NEAR(127, screenPixel(5, 5).b, 1);
    EXPECT_EQ(kBlue, screenPixel(21, 5));
    EXPECT_EQ(kBlue, screenPixel(5, 12));

    // a vertical gradient: red at the top, blue at the bottom
    CCLayerGradient* g = CCLayerGradient::create(ccc4(255, 0, 0, 255), ccc4(0, 0, 255, 255));
    g->setContentSize(CCSizeMake(32, 32));
    render(g, 32, 32);
    EXPECT_GT(screenPixel(16, 30).r, 230);
    EXPECT_GT(screenPixel(16, 1).b, 230);
    RGBA mid = screenPixel(16, 16);
    EXPECT_NEAR(mid.r, mid.b, 20);
}

// A node that clips its children the way game code does in visit().
class ClipNode : public CCNode
{
public:
    static ClipNode* create() { ClipNode* n = new ClipNode(); n->init(); n->autorelease(); return n; }
    CCRect clip;
    virtual void visit()
    {
        glEnable(GL_SCISSOR_TEST);
        CCEGLView::sharedOpenGLView()->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
        CCNode::visit();
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(RenderSprites, ScissorClippedChildIsCutAtTheRectangle)
{
    ClipNode* clip = ClipNode::create();
    clip->clip = CCRectMake(10, 12, 20, 8);
    CCSprite* s = CCSprite::createWithTexture(solidTexture(kGreen, 60, 60));
    s->setPosition(ccp(32, 32));
    clip->addChild(s);
    CCNode* root = CCNode::create();
    root->addChild(clip);
    CCSprite* after = CCSprite::createWithTexture(solidTexture(kRed, 4, 4));
    after->setPosition(ccp(50, 50));
    root->addChild(after);   // drawn after the clip node: not clipped
    render(root, 64, 64);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
        {
            bool inside = x >= 10 && x < 30 && y >= 12 && y < 20;
            EXPECT_EQ(inside ? kGreen : kNone, screenPixel(x, y)) << x << "," << y;
        }
    EXPECT_EQ(kRed, screenPixel(50, 50));
}

TEST_F(RenderSprites, SpriteSheetFramesShowTheirSubImages)
{
    // 8 x 8 sheet: "up" at (0,0) 2x4 unrotated, red over green; "turned" the same image
    // stored rotated clockwise at (4,0) as 4x2 (its top on the right).
    std::vector<unsigned char> p(8 * 8 * 4, 0);
    auto put = [&](int x, int y, RGBA c) { unsigned char* q = &p[(y * 8 + x) * 4]; q[0] = c.r; q[1] = c.g; q[2] = c.b; q[3] = c.a; };
    for (int y = 0; y < 4; ++y) for (int x = 0; x < 2; ++x) put(x, y, y < 2 ? kRed : kGreen);
    for (int y = 0; y < 2; ++y) for (int x = 4; x < 8; ++x) put(x, y, x >= 6 ? kRed : kGreen);
    CCImage* img = new CCImage();
    img->initWithImageData(&p[0], (int)p.size(), CCImage::kFmtRawData, 8, 8, 8);
    img->saveToFile((dir + "sheet.png").c_str(), false);
    img->release();
    FILE* f = fopen((dir + "sheet.plist").c_str(), "w");
    fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
          "<key>up</key><dict><key>frame</key><string>{{0,0},{2,4}}</string><key>offset</key><string>{0,0}</string>"
          "<key>rotated</key><false/><key>sourceSize</key><string>{2,4}</string></dict>"
          "<key>turned</key><dict><key>frame</key><string>{{4,0},{2,4}}</string><key>offset</key><string>{1,0}</string>"
          "<key>rotated</key><true/><key>sourceSize</key><string>{4,4}</string></dict>"
          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>", f);
    fclose(f);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile((dir + "sheet.plist").c_str());

    const char* names[] = { "up", "turned" };
    for (int i = 0; i < 2; ++i)
    {
        CCSprite* s = CCSprite::createWithSpriteFrameName(names[i]);
        ASSERT_TRUE(s != NULL);
        s->getTexture()->setAliasTexParameters();
        s->setAnchorPoint(ccp(0, 0));
        s->setPosition(ccp(10, 10));
        render(s, 32, 32);
        // "turned" has a 4x4 original size and is offset 1 to the right: drawn at x 12..14
        int x0 = i == 0 ? 10 : 12;
        EXPECT_TRUE(s->getContentSize().equals(i == 0 ? CCSizeMake(2, 4) : CCSizeMake(4, 4))) << names[i];
        Box b = coverage(32, 32);
        EXPECT_EQ(x0, b.x0) << names[i];
        EXPECT_EQ(x0 + 2, b.x1) << names[i];
        EXPECT_EQ(10, b.y0) << names[i];
        EXPECT_EQ(14, b.y1) << names[i];
        EXPECT_EQ(kRed, screenPixel(x0, 13)) << names[i];
        EXPECT_EQ(kRed, screenPixel(x0 + 1, 12)) << names[i];
        EXPECT_EQ(kGreen, screenPixel(x0, 10)) << names[i];
        EXPECT_EQ(kGreen, screenPixel(x0 + 1, 11)) << names[i];
        EXPECT_TRUE(s->isFrameDisplayed(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(names[i])));
    }
    // display frames switch on one sprite; flipping mirrors the image
    CCSprite* s = CCSprite::createWithSpriteFrameName("up");
    s->setDisplayFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("turned"));
    EXPECT_TRUE(s->isFrameDisplayed(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("turned")));
    EXPECT_FALSE(s->isFrameDisplayed(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("up")));
    s->setDisplayFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("up"));
    s->setFlipY(true);
    s->setAnchorPoint(ccp(0, 0));
    s->setPosition(ccp(10, 10));
    s->getTexture()->setAliasTexParameters();
    render(s, 32, 32);
    EXPECT_EQ(kGreen, screenPixel(10, 13));
    EXPECT_EQ(kRed, screenPixel(10, 10));
}

TEST_F(RenderSprites, BatchNodeDrawsLikeSeparateSprites)
{
    CCTexture2D* tex = quadrantTexture(8, 8);
    std::vector<unsigned char> images[2];
    for (int batched = 0; batched < 2; ++batched)
    {
        CCNode* root = CCNode::create();
        CCNode* holder = batched ? (CCNode*)CCSpriteBatchNode::createWithTexture(tex) : CCNode::create();
        holder->setPosition(ccp(3, 2));
        root->addChild(holder);
        for (int i = 0; i < 5; ++i)
        {
            CCSprite* s = CCSprite::createWithTexture(tex);
            s->setPosition(ccp(10 + i * 6, 12 + i * 3));
            s->setRotation(i * 30.0f);
            s->setScale(1 + i * 0.25f);
            s->setOpacity((GLubyte)(255 - i * 40));
            holder->addChild(s, 5 - i);
            CCSprite* child = CCSprite::createWithTexture(tex, CCRectMake(0, 0, 4, 4));
            child->setPosition(ccp(8, 8));
            s->addChild(child, i % 2 ? -1 : 1);
        }
        render(root, 64, 64);
        const unsigned char* p = CCRenderer::sharedRenderer()->readScreenPixels();
        images[batched].assign(p, p + 64 * 64 * 4);
    }
    EXPECT_TRUE(images[0] == images[1]);
}

TEST_F(RenderSprites, MissingImageShowsThePlaceholderWithoutCrashing)
{
    CCSprite* s = CCSprite::create((dir + "no-such-image.png").c_str());
    ASSERT_TRUE(s != NULL);
    EXPECT_GT(s->getContentSize().width, 0);
    s->setPosition(ccp(32, 32));
    render(s, 64, 64);
    Box b = coverage(64, 64);
    EXPECT_GT(b.x1 - b.x0, 8);
    bool magenta = false;
    for (int x = b.x0; x < b.x1; ++x)
        magenta = magenta || screenPixel(x, 32) == px(255, 0, 255, 255);
    EXPECT_TRUE(magenta);
    // the other ways to make a sprite from something missing
    EXPECT_TRUE(CCSprite::create((dir + "gone.png").c_str(), CCRectMake(0, 0, 4, 4)) != NULL);
    EXPECT_TRUE(CCSprite::createWithSpriteFrameName("no-such-frame") != NULL);
    EXPECT_TRUE(CCMenuItemImage::create((dir + "a.png").c_str(), (dir + "b.png").c_str()) != NULL);
}

// Opaque contents: a saved render reads back with the same pixels (with alpha
// below 255 loading premultiplies the saved values again, see below).
TEST_F(RenderSprites, RenderTextureSavesPngThatReadsBackWithTheSamePixels)
{
    CCRenderTexture* rt = CCRenderTexture::create(16, 8);
    ASSERT_TRUE(rt != NULL);
    CCSprite* s = CCSprite::createWithTexture(quadrantTexture(8, 8));
    s->setAnchorPoint(ccp(0, 0));
    s->setPosition(ccp(2, 0));
    rt->beginWithClear(0, 0, 0, 1);
    kmGLLoadIdentity();
    s->visit();
    rt->end();
    CCImage* img = rt->newCCImage(true);
    ASSERT_TRUE(img != NULL);
    ASSERT_EQ(16, img->getWidth());
    ASSERT_EQ(8, img->getHeight());
    // image rows are top-down: the red quadrant is at the top left of the sprite
    const unsigned char* d = img->getData();
    EXPECT_EQ(255, d[(0 * 16 + 2) * 4]);
    EXPECT_EQ(255, d[(7 * 16 + 2) * 4 + 2]);
    EXPECT_EQ(0, d[(0 * 16 + 0) * 4]);
    EXPECT_EQ(255, d[(0 * 16 + 0) * 4 + 3]);

    CCFileUtils::sharedFileUtils()->setWritablePath(dir);
    ASSERT_TRUE(rt->saveToFile("rt.png", kCCImageFormatPNG));
    ASSERT_TRUE(rt->saveToFile((dir + "abs.png").c_str()));
    CCFileUtils::sharedFileUtils()->setWritablePath("");
    for (int k = 0; k < 2; ++k)
    {
        // saved with a format the file is RGB, read back three bytes a pixel; without, RGBA
        CCImage* back = new CCImage();
        ASSERT_TRUE(back->initWithImageFile((dir + (k ? "abs.png" : "rt.png")).c_str()));
        ASSERT_EQ(16, back->getWidth());
        ASSERT_EQ(k == 1, back->hasAlpha());
        const int channels = k ? 4 : 3;
        for (int i = 0; i < 16 * 8; ++i)
            for (int c = 0; c < channels; ++c)
                ASSERT_EQ(d[i * 4 + c], back->getData()[i * channels + c]) << "pixel " << i << " file " << k;
        back->release();
    }
    img->release();

    // the render texture's sprite shows the contents the right way up on the screen
    rt->setPosition(ccp(20, 20));
    render(rt, 64, 64);
    EXPECT_EQ(kRed, screenPixel(15, 23));
    EXPECT_EQ(kBlue, screenPixel(15, 17));
}

// A render texture is saved with the values of its buffer as they are, colour
// not divided by alpha: a half-transparent blue layer over white is
// (127, 127, 255, 191) in the buffer and in the image. The two-argument save
// leaves alpha out (RGB for PNG as for JPEG); the one-argument save and
// CCImage::saveToFile(path, false) keep it, and CCImage's default is RGB.
// Read back through CCImage, an RGBA file is premultiplied, an RGB one is not.
TEST_F(RenderSprites, RenderTextureAndImageSavesKeepOrDropTheBufferAlpha)
{
    CCRenderTexture* rt = CCRenderTexture::create(4, 4);
    ASSERT_TRUE(rt != NULL);
    CCLayerColor* layer = CCLayerColor::create(ccc4(0, 0, 255, 128), 4, 4);
    rt->beginWithClear(1, 1, 1, 1);
    kmGLLoadIdentity();
    layer->visit();
    rt->end();

    CCImage* img = rt->newCCImage(true);
    ASSERT_TRUE(img != NULL);
    const unsigned char buffer[4] = { 127, 127, 255, 191 };
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(buffer[k], img->getData()[k]) << "image channel " << k;

    enum Saver { kRenderPng, kRenderJpeg, kRenderPlain, kImageRgba, kImageRgb, kImageDefault };
    struct Case
    {
        const char* file;
        Saver saver;
        bool alpha;                 // the file has an alpha channel
        unsigned char loaded[4];    // the first pixel read back through CCImage (RGB without alpha)
    };
    const Case cases[] = {
        { "rt.png", kRenderPng, false, { 127, 127, 255 } },
        { "rt.jpg", kRenderJpeg, false, { 127, 127, 255 } },
        { "plain.png", kRenderPlain, true, { 95, 95, 191, 191 } },
        { "plain.jpg", kRenderPlain, false, { 127, 127, 255 } },
        { "image-rgba.png", kImageRgba, true, { 95, 95, 191, 191 } },
        { "image-rgb.png", kImageRgb, false, { 127, 127, 255 } },
        { "image-default.png", kImageDefault, false, { 127, 127, 255 } },
    };
    CCFileUtils::sharedFileUtils()->setWritablePath(dir);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string path = dir + c.file;
        const bool jpeg = path.compare(path.size() - 4, 4, ".jpg") == 0;
        bool saved = false;
        switch (c.saver)
        {
        case kRenderPng: saved = rt->saveToFile(c.file, kCCImageFormatPNG); break;
        case kRenderJpeg: saved = rt->saveToFile(c.file, kCCImageFormatJPEG); break;
        case kRenderPlain: saved = rt->saveToFile(c.file); break;
        case kImageRgba: saved = img->saveToFile(path.c_str(), false); break;
        case kImageRgb: saved = img->saveToFile(path.c_str(), true); break;
        case kImageDefault: saved = img->saveToFile(path.c_str()); break;
        }
        ASSERT_TRUE(saved);

        if (!jpeg)
        {
            // the file's own channels and bytes, not premultiplied on load
            png_image file;
            memset(&file, 0, sizeof file);
            file.version = PNG_IMAGE_VERSION;
            ASSERT_TRUE(png_image_begin_read_from_file(&file, path.c_str()));
            EXPECT_EQ(c.alpha ? 4u : 3u, PNG_IMAGE_SAMPLE_CHANNELS(file.format));
            file.format = PNG_FORMAT_RGBA;
            std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(file));
            ASSERT_TRUE(png_image_finish_read(&file, NULL, &pixels[0], 0, NULL));
            ASSERT_EQ(16u * 4, pixels.size());
            for (size_t i = 0; i < pixels.size(); ++i)
                ASSERT_EQ(i % 4 == 3 && !c.alpha ? 255 : buffer[i % 4], pixels[i]) << "byte " << i;
        }

        CCImage* back = new CCImage();
        ASSERT_TRUE(back->initWithImageFile(path.c_str()));
        EXPECT_EQ(c.alpha, back->hasAlpha());
        ASSERT_EQ(4, back->getWidth());
        const int channels = c.alpha ? 4 : 3;
        for (int p = 0; p < 2; ++p)
            for (int k = 0; k < channels; ++k)
                EXPECT_NEAR(c.loaded[k], back->getData()[p * channels + k], jpeg ? 6 : 0)
                    << "pixel " << p << " channel " << k;
        back->release();
    }
    CCFileUtils::sharedFileUtils()->setWritablePath("");
    img->release();
}

TEST_F(RenderSprites, DirectorFrameMapsTheDesignResolutionOntoTheWindow)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(200, 100);
    view->setDesignResolutionSize(100, 50, kResolutionShowAll);
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* scene = CCScene::create();
    CCSprite* s = CCSprite::createWithTexture(solidTexture(kGreen, 4, 4));
    s->setPosition(ccp(25, 25));
    scene->addChild(s);
    if (director->getRunningScene()) director->replaceScene(scene); else director->runWithScene(scene);
    director->mainLoop();
    director->mainLoop();
    CCRenderer* r = CCRenderer::sharedRenderer();
    EXPECT_EQ(200, r->getScreenWidth());
    EXPECT_EQ(100, r->getScreenHeight());
    // design (25, 25) is window pixel (50, 50); the sprite is 8 pixels wide there
    EXPECT_EQ(kGreen, screenPixel(50, 50));
    EXPECT_EQ(kGreen, screenPixel(46, 46));
    EXPECT_EQ(px(0, 0, 0, 255), screenPixel(45, 50));
    EXPECT_EQ(px(0, 0, 0, 255), screenPixel(54, 50));

    // off-screen screenshot of the next frame
    std::string shot = dir + "shot.png";
    ccRendererScreenshotAfterFrames(shot.c_str(), 1, false);
    director->mainLoop();
    CCImage* img = new CCImage();
    ASSERT_TRUE(img->initWithImageFile(shot.c_str()));
    EXPECT_EQ(200, img->getWidth());
    img->release();
    view->setFrameSize(64, 64);
    view->setDesignResolutionSize(64, 64, kResolutionExactFit);
}

TEST_F(RenderSprites, AnimateShowsFramesAsTimePasses)
{
    CCTexture2D* tex = quadrantTexture(8, 8);
    CCArray* frames = CCArray::create();
    for (int i = 0; i < 4; ++i)
        frames->addObject(CCSpriteFrame::createWithTexture(tex, CCRectMake((i % 2) * 4, (i / 2) * 4, 4, 4)));
    CCAnimation* anim = CCAnimation::createWithSpriteFrames(frames, 0.1f);
    anim->setRestoreOriginalFrame(true);
    EXPECT_NEAR(0.4f, anim->getDuration(), 1e-6);
    CCSprite* s = CCSprite::createWithTexture(tex);
    CCAnimate* a = CCAnimate::create(anim);
    EXPECT_NEAR(0.4f, a->getDuration(), 1e-6);
    a->startWithTarget(s);
    a->update(0.0f);
    EXPECT_TRUE(s->isFrameDisplayed((CCSpriteFrame*)frames->objectAtIndex(0)));
    a->update(0.6f);
    EXPECT_TRUE(s->isFrameDisplayed((CCSpriteFrame*)frames->objectAtIndex(2)));
    a->update(1.0f);
    EXPECT_TRUE(s->isFrameDisplayed((CCSpriteFrame*)frames->objectAtIndex(3)));
    a->stop();
    EXPECT_TRUE(s->getTextureRect().equals(CCRectMake(0, 0, 8, 8)));   // original frame restored
}

} // namespace

}  // namespace test_render_sprites
