// Layout reader + renderer: the example's main layout drawn off-screen looks like the engine's own
// render of it (a loose comparison: texts are drawn with other fonts).
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

#include "ccb_test_util.h"

#include "CCBReader/CCLayerLoader.h"
#include "misc_nodes/CCRenderTexture.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"

namespace test_ccb_render {

using namespace ccbtest;

namespace {

// The layouts are found from this folder through the search paths, the reference images by full
// path.
std::string exampleDir()
{
    return std::string(ZR_SHARED_DIR) + "/fixtures/layout-editor-example";
}

// Mean absolute difference (0..255) of 10x10-pixel block averages of two RGBA images of one size.
double blockDifference(CCImage* a, CCImage* b)
{
    // Sizes come from a alone and both buffers are indexed at 4 bytes per pixel, so the caller
    // must have checked that b has the same size.
    int w = a->getWidth(), h = a->getHeight();
    const unsigned char* pa = a->getData();
    const unsigned char* pb = b->getData();
    double total = 0;
    int blocks = 0;
    // Only whole blocks count: a strip under 10 pixels at the right or bottom edge is ignored. A
    // 480x320 image gives 48 x 32 = 1536 blocks.
    for (int by = 0; by + 10 <= h; by += 10)
    {
        for (int bx = 0; bx + 10 <= w; bx += 10)
        {
            // Red, green and blue only; alpha is left out.
            for (int c = 0; c < 3; ++c)
            {
                double sa = 0, sb = 0;
                for (int y = by; y < by + 10; ++y)
                    for (int x = bx; x < bx + 10; ++x)
                    {
                        sa += pa[(y * w + x) * 4 + c];
                        sb += pb[(y * w + x) * 4 + c];
                    }
                // Sums are compared, not pixels, so differences of opposite sign inside a block
                // cancel and small glyph shifts weigh little. Sums of 12000 and 10000 over 100
                // pixels add 20.
                total += std::fabs(sa - sb) / 100.0;
            }
            ++blocks;
        }
    }
    // With no whole block the result is the worst value, so a tiny image fails the limit instead
    // of passing as identical.
    return blocks ? total / (blocks * 3) : 255;
}

// Adds nothing but the static loader(), so a layout's custom class name yields a plain CCLayer.
class NamedLayerLoader : public CCLayerLoader
{
public:
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(NamedLayerLoader, loader);
};

} // namespace

// The mean brightness (0..255) of an image, to tell a drawn reference from an empty one.
double meanLevel(CCImage* a)
{
    const unsigned char* p = a->getData();
    double t = 0;
    int n = a->getWidth() * a->getHeight();
    for (int i = 0; i < n; ++i)
        t += (p[i * 4] + p[i * 4 + 1] + p[i * 4 + 2]) / 3.0;
    // Only feeds the printed line; an image without pixels counts as black.
    return n ? t / n : 0;
}

TEST(CcbRender, EveryLayoutLooksLikeTheReference)
{
    struct stat st;
    std::string refDir = exampleDir() + "/reference-renders/";
    // One image stands for the whole set: if it exists, any other missing reference fails the
    // test.
    if (stat((refDir + "HelloCocosBuilder.png").c_str(), &st) != 0)
    {
        printf("[ skip ] %s is absent\n", refDir.c_str());
        return;
    }
    CCDirector::sharedDirector();
    // The file utils are a shared singleton, so the old paths are put back at the end for the
    // tests that follow.
    std::vector<std::string> saved = CCFileUtils::sharedFileUtils()->getSearchPaths();
    CCFileUtils::sharedFileUtils()->addSearchPath(exampleDir().c_str());
    CCFileUtils::sharedFileUtils()->addSearchPath((exampleDir() + "/Tests").c_str());

    CCNodeLoaderLibrary* lib = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    // Keeps the library alive across the drain() at the end of each pass.
    lib->retain();
    for (const char* name : { "HelloCocosBuilder", "TestAnimations", "TestButtons", "TestHeader", "TestMenus", "TestScrollViews" })
        lib->registerCCNodeLoader(name, NamedLayerLoader::loader());

    const char* files[] = { "HelloCocosBuilder", "Tests/TestAnimations", "Tests/TestAnimationsSub", "Tests/TestButtons",
                            "Tests/TestHeader", "Tests/TestLabels", "Tests/TestMenus", "Tests/TestParticleSystems",
                            "Tests/TestScrollViews", "Tests/TestScrollViewsContentA", "Tests/TestSprites" };
    for (const char* f : files)
    {
        SCOPED_TRACE(f);
        std::string png = f;
        // The references lie in one flat folder: "Tests/TestMenus" is compared with
        // "Tests_TestMenus.png".
        if (png.compare(0, 6, "Tests/") == 0)
            png = "Tests_" + png.substr(6);
        CCImage* ref = new CCImage();
        ASSERT_TRUE(ref->initWithImageFile((refDir + png + ".png").c_str()));

        CCBReader* reader = new CCBReader(lib);
        // The root is not retained, so it may be used only until drain().
        CCNode* root = reader->readNodeGraphFromFile((std::string(f) + ".ccbi").c_str(), NULL, CCSizeMake(480, 320));
        reader->release();
        ASSERT_NE(root, (CCNode*)NULL);

        CCRenderTexture* rt = CCRenderTexture::create(480, 320);
        ASSERT_NE(rt, (CCRenderTexture*)NULL);
        rt->beginWithClear(0, 0, 0, 1);
        root->visit();
        rt->end();
        // The flip puts the top row first, as in the PNG. The image belongs to the caller, hence
        // the release below.
        CCImage* ours = rt->newCCImage(true);
        ASSERT_NE(ours, (CCImage*)NULL);
        ASSERT_EQ(ours->getWidth(), ref->getWidth());
        ASSERT_EQ(ours->getHeight(), ref->getHeight());

        double diff = blockDifference(ours, ref);
        printf("[ info ] %s: mean block difference %.2f of 255 (reference level %.1f)\n", f, diff, meanLevel(ref));
        EXPECT_LT(diff, 12.0);
        ours->release();
        ref->release();
        drain();
    }
    CCFileUtils::sharedFileUtils()->setSearchPaths(saved);
    lib->release();
}

}  // namespace test_ccb_render
