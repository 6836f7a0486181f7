// Every published layout of the layout editor's example project, read with the layout reader and
// drawn once into a 480x320 render texture over opaque black, matches the engine's own render of
// it. Texts were drawn there with other fonts, so a pixel counts as different only beyond a colour
// tolerance and a 1-pixel slack; the rest must match.
//
// Set ZR_KEEP_RENDERS=1 to keep our render and the diff picture of every layout, not only of the
// failing ones (they go to reference-renders-out/ beside the test executable).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "cocos2d.h"
#include "cocos-ext.h"
#include "ReferenceImageCompare.h"

namespace test_reference_renders {

using namespace cocos2d;
using namespace cocos2d::extension;
namespace ic = zr_image_compare;

namespace {

std::string exampleDir()
{
    return std::string(ZR_SHARED_DIR) + "/fixtures/layout-editor-example";
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The root of a sample layout: a layer that resolves no selector and binds no member, as a
// program's screen class would before it wires anything.
class SampleLayer : public CCLayer, public CCBSelectorResolver, public CCBMemberVariableAssigner
{
public:
    CREATE_FUNC(SampleLayer);
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) { return NULL; }
    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject*, const char*) { return NULL; }
    virtual bool onAssignCCBMemberVariable(CCObject*, const char*, CCNode*) { return false; }
};

class SampleLayerLoader : public CCLayerLoader
{
public:
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SampleLayerLoader, loader);

protected:
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(SampleLayer);
};

struct Layout
{
    const char* file;      // relative to the example folder
    const char* reference; // in reference-renders/
};

void PrintTo(const Layout& layout, std::ostream* os)
{
    *os << layout.file;
}

const Layout kLayouts[] = {
    { "HelloCocosBuilder.ccbi", "HelloCocosBuilder.png" },
    { "Tests/TestAnimations.ccbi", "Tests_TestAnimations.png" },
    { "Tests/TestAnimationsSub.ccbi", "Tests_TestAnimationsSub.png" },
    { "Tests/TestButtons.ccbi", "Tests_TestButtons.png" },
    { "Tests/TestHeader.ccbi", "Tests_TestHeader.png" },
    { "Tests/TestLabels.ccbi", "Tests_TestLabels.png" },
    { "Tests/TestMenus.ccbi", "Tests_TestMenus.png" },
    { "Tests/TestParticleSystems.ccbi", "Tests_TestParticleSystems.png" },
    { "Tests/TestScrollViews.ccbi", "Tests_TestScrollViews.png" },
    { "Tests/TestScrollViewsContentA.ccbi", "Tests_TestScrollViewsContentA.png" },
    { "Tests/TestSprites.ccbi", "Tests_TestSprites.png" },
};

// Text regions. A label drawn with a font of the machine (a name, not a font file of the project)
// shows other glyphs, widths and line breaks there: its box, with a margin, is left out. A label
// of a font file shows the same glyphs, though FreeType versions differ by a pixel in advances:
// its box gets a 2-pixel slack.
bool usesMachineFont(CCLabelTTF* label)
{
    std::string font = label->getFontName();
    std::string lower;
    for (char c : font)
        lower += (char)tolower((unsigned char)c);
    return lower.size() < 4 || (lower.compare(lower.size() - 4, 4, ".ttf") != 0 &&
                                lower.compare(lower.size() - 4, 4, ".otf") != 0);
}

const unsigned char kFontFileSlack = 2;

// Marks the boxes of the visible TTF labels: machine-font ones ignored, font-file ones with the
// wider slack.
void markTexts(CCNode* node, std::vector<unsigned char>& regions)
{
    if (!node->isVisible())
        return;
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node);
    if (label)
    {
        const CCSize& size = label->getContentSize();
        CCRect box = CCRectApplyAffineTransform(CCRectMake(0, 0, size.width, size.height),
                                                label->nodeToWorldTransform());
        const int margin = 3;
        int x0 = (int)floorf(box.getMinX()) - margin, x1 = (int)ceilf(box.getMaxX()) + margin;
        int top = 320 - (int)ceilf(box.getMaxY()) - margin, bottom = 320 - (int)floorf(box.getMinY()) + margin;
        bool machine = usesMachineFont(label);
        ic::markRect(regions, 480, 320, x0, top, x1, bottom, machine ? ic::kIgnore : kFontFileSlack);
    }
    CCObject* child;
    CCARRAY_FOREACH(node->getChildren(), child)
        markTexts((CCNode*)child, regions);
}

// Pixels over the tolerance after the slack. Outside machine-font texts our renders match the
// engine's to the pixel; a sprite moved by 2 pixels, a slice, frame, colour or blend gone wrong
// shows in hundreds to thousands of pixels.
const double kMaxDifferingFraction = 0.0005;
// Mean channel difference: catches a uniform shift (opacity, gradient ends, tint) that stays under
// the per-pixel tolerance everywhere. Resampling and JPEG decoding leave under 1.
const double kMaxMeanDifference = 1.5;

bool withinThresholds(const ic::Result& r)
{
    return r.sameSize && r.fraction <= kMaxDifferingFraction && r.meanAbs <= kMaxMeanDifference;
}

// A 480x320 design on a 480x320 frame with the default projection, as the references were made.
class ReferenceStage : public ::testing::Test
{
protected:
    void SetUp()
    {
        CCDirector* director = CCDirector::sharedDirector();
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        savedFrame = view->getFrameSize();
        savedDesign = view->getDesignResolutionSize();
        savedPolicy = view->getResolutionPolicy();
        savedProjection = director->getProjection();
        view->setFrameSize(480, 320);
        director->setOpenGLView(view);
        view->setDesignResolutionSize(480, 320, kResolutionShowAll);
        director->setProjection(kCCDirectorProjectionDefault);
    }

    void TearDown()
    {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(savedFrame.width, savedFrame.height);
        if (savedDesign.width > 0 && savedDesign.height > 0 && savedPolicy != kResolutionUnKnown)
            view->setDesignResolutionSize(savedDesign.width, savedDesign.height, savedPolicy);
        CCDirector::sharedDirector()->setProjection(savedProjection);
        CCPoolManager::sharedPoolManager()->pop();
    }

    CCSize savedFrame, savedDesign;
    ResolutionPolicy savedPolicy = kResolutionUnKnown;
    ccDirectorProjection savedProjection = kCCDirectorProjectionDefault;
};

// The stage plus the example project on the search paths; skipped without the shared folder.
class ReferenceRenderTest : public ReferenceStage
{
protected:
    void SetUp()
    {
        if (!exists(exampleDir() + "/reference-renders/HelloCocosBuilder.png"))
            GTEST_SKIP() << "the example project is absent: " << exampleDir();
        ReferenceStage::SetUp();
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        savedPaths = files->getSearchPaths();
        files->addSearchPath(exampleDir().c_str());
        files->addSearchPath((exampleDir() + "/Tests").c_str());
        restore = true;
    }

    void TearDown()
    {
        if (!restore)
            return;
        CCFileUtils::sharedFileUtils()->setSearchPaths(savedPaths);
        CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        ReferenceStage::TearDown();
    }

    static ic::Picture reference(const Layout& layout)
    {
        return ic::load(exampleDir() + "/reference-renders/" + layout.reference);
    }

    // Reads the layout as the engine's samples do, lets `change` alter the graph (to show that a
    // fault is caught), draws it once and marks the text regions; empty on failure.
    ic::Picture render(const char* file, std::vector<unsigned char>& regions,
                       const std::function<void(CCNode*)>& change = nullptr)
    {
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        const char* roots[] = { "HelloCocosBuilder", "TestAnimations", "TestButtons",
                                "TestHeader", "TestMenus", "TestScrollViews" };
        for (const char* name : roots)
            library->registerCCNodeLoader(name, SampleLayerLoader::loader());
        CCBReader* reader = new CCBReader(library);
        library->release();
        // flattened paths: the file is found by its name on the search paths
        std::string name = file;
        size_t slash = name.rfind('/');
        if (slash != std::string::npos)
            name = name.substr(slash + 1);
        CCNode* root = reader->readNodeGraphFromFile(name.c_str(), NULL);
        ic::Picture picture;
        if (root)
        {
            root->retain();
            if (change)
                change(root);
            CCRenderTexture* target = CCRenderTexture::create(480, 320);
            if (target)
            {
                target->beginWithClear(0, 0, 0, 1);
                root->visit();
                target->end();
                markTexts(root, regions);
                CCImage* image = target->newCCImage(true);
                picture = ic::fromImage(image);
                CC_SAFE_RELEASE(image);
            }
            root->release();
        }
        reader->release();
        return picture;
    }

    static void keep(const Layout& layout, const ic::Picture& ours, const ic::Picture& ref, const ic::Result& result,
                     const std::vector<unsigned char>& regions, bool failed)
    {
        const char* env = getenv("ZR_KEEP_RENDERS");
        if (!failed && !(env && *env && *env != '0'))
            return;
        std::string base = ic::outputFolder("reference-renders-out") + layout.reference;
        base.resize(base.size() - 4);
        ic::savePng(ours, base + "-ours.png");
        ic::savePng(ic::diffPicture(ours, ref, result, &regions), base + "-diff.png");
        if (failed)
            printf("[ pictures ] %s-ours.png, %s-diff.png\n", base.c_str(), base.c_str());
    }

    std::vector<std::string> savedPaths;
    bool restore = false;
};

class ReferenceRenders : public ReferenceRenderTest, public ::testing::WithParamInterface<Layout>
{
};

TEST_P(ReferenceRenders, MatchesTheEngineRender)
{
    const Layout& layout = GetParam();
    ic::Picture ref = reference(layout);
    ASSERT_FALSE(ref.empty()) << layout.reference;
    ASSERT_EQ(480, ref.width);
    ASSERT_EQ(320, ref.height);

    std::vector<unsigned char> regions;
    ic::Picture ours = render(layout.file, regions);
    ASSERT_FALSE(ours.empty()) << layout.file << " was not read or not drawn";

    ic::Options options;
    options.regions = &regions;
    ic::Result result = ic::compare(ours, ref, options);
    std::string measure = result.describe();
    printf("[ measure  ] %s: %s\n", layout.file, measure.c_str());
    bool pass = withinThresholds(result);
    keep(layout, ours, ref, result, regions, !pass);
    EXPECT_LE(result.fraction, kMaxDifferingFraction) << layout.file << ": " << measure;
    EXPECT_LE(result.meanAbs, kMaxMeanDifference) << layout.file << ": " << measure;
}

std::string layoutName(const ::testing::TestParamInfo<Layout>& info)
{
    std::string n = info.param.reference;
    n.resize(n.size() - 4);
    for (char& c : n)
        if (!isalnum((unsigned char)c))
            c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(ExampleProject, ReferenceRenders, ::testing::ValuesIn(kLayouts), layoutName);

CCNode* childAt(CCNode* node, unsigned int index)
{
    return node && node->getChildrenCount() > index ? (CCNode*)node->getChildren()->objectAtIndex(index) : NULL;
}

// The thresholds catch the faults a layout can show: one change to the sprites layout each.
TEST_F(ReferenceRenderTest, FaultsInALayoutAreCaught)
{
    // children of the sprites layout: 0 gradient, 1 the three logos, 2 the scale-9 sprite,
    // 3 the three sheet sprites, 4..6 labels, 7 the header
    struct Fault
    {
        const char* what;
        std::function<bool(CCNode*)> change;  // false when the graph is not as expected
    };
    const Fault faults[] = {
        { "scale-9 sprite 2 pixels to the right", [](CCNode* root) {
              CCNode* s = dynamic_cast<CCScale9Sprite*>(childAt(root, 2));
              if (s) s->setPositionX(s->getPositionX() + 2);
              return s != NULL; } },
        { "scale-9 sprite 4 pixels wider", [](CCNode* root) {
              CCScale9Sprite* s = dynamic_cast<CCScale9Sprite*>(childAt(root, 2));
              if (s) s->setPreferredSize(CCSizeMake(s->getPreferredSize().width + 4, s->getPreferredSize().height));
              return s != NULL; } },
        { "scale-9 sprite sliced elsewhere", [](CCNode* root) {
              CCScale9Sprite* s = dynamic_cast<CCScale9Sprite*>(childAt(root, 2));
              if (!s) return false;
              CCRect old = s->getCapInsets();
              s->setCapInsets(CCRectMake(4, 4, 8, 8));
              return !old.equals(CCRectMake(4, 4, 8, 8)); } },
        { "sheet sprite showing its neighbour's frame", [](CCNode* root) {
              CCSprite* a = dynamic_cast<CCSprite*>(childAt(childAt(root, 3), 0));
              CCSprite* b = dynamic_cast<CCSprite*>(childAt(childAt(root, 3), 1));
              if (a && b) a->setDisplayFrame(b->displayFrame());
              return a && b; } },
        { "rotated sheet frame drawn unrotated", [](CCNode* root) {
              CCSprite* s = dynamic_cast<CCSprite*>(childAt(childAt(root, 3), 2));
              if (!s || !s->isTextureRectRotated()) return false;
              s->setTextureRect(s->getTextureRect(), false, s->getContentSize());
              return true; } },
        { "sheet sprites turned 2 degrees", [](CCNode* root) {
              CCNode* n = childAt(root, 3);
              if (n) n->setRotation(n->getRotation() + 2);
              return n != NULL; } },
        { "tinted logo back to white", [](CCNode* root) {
              CCSprite* s = dynamic_cast<CCSprite*>(childAt(childAt(root, 1), 1));
              if (s) s->setColor(ccWHITE);
              return s != NULL; } },
        { "half-transparent logo at 200 instead of 127", [](CCNode* root) {
              CCSprite* s = dynamic_cast<CCSprite*>(childAt(childAt(root, 1), 0));
              if (s) s->setOpacity(200);
              return s != NULL; } },
        { "additive logo blended normally", [](CCNode* root) {
              CCSprite* s = dynamic_cast<CCSprite*>(childAt(childAt(root, 1), 2));
              ccBlendFunc normal = { GL_ONE, GL_ONE_MINUS_SRC_ALPHA };
              if (s) s->setBlendFunc(normal);
              return s != NULL; } },
        { "gradient end colour 16 levels less blue", [](CCNode* root) {
              CCLayerGradient* g = dynamic_cast<CCLayerGradient*>(childAt(root, 0));
              if (g) g->setEndColor(ccc3(149, 0, 186));
              return g != NULL; } },
        { "header 2 pixels lower", [](CCNode* root) {
              CCNode* h = childAt(root, 7);
              if (h) h->setPositionY(h->getPositionY() - 2);
              return h != NULL; } },
    };
    const Layout layout = { "Tests/TestSprites.ccbi", "Tests_TestSprites.png" };
    ic::Picture ref = reference(layout);
    ASSERT_FALSE(ref.empty());
    for (const Fault& fault : faults)
    {
        SCOPED_TRACE(fault.what);
        bool applied = false;
        std::vector<unsigned char> regions;
        ic::Picture ours = render(layout.file, regions, [&](CCNode* root) { applied = fault.change(root); });
        ASSERT_TRUE(applied) << "the layout's graph changed";
        ic::Options options;
        options.regions = &regions;
        ic::Result result = ic::compare(ours, ref, options);
        printf("[ fault    ] %s: %s\n", fault.what, result.describe().c_str());
        EXPECT_FALSE(withinThresholds(result));
    }
}

// The one-line label of a font file in a fixed box, centred both ways, of the button and label
// layouts, on its own: its box alone holds to the thresholds. The engine's placement has the
// baseline at the font's bounding-box top (rounded up) below the start of the text block, a block
// height of the lines times the bounding-box height, glyphs hinted on both axes and lines
// centred by their advances; a baseline at the font's ascender puts it 3 pixels lower.
TEST_F(ReferenceRenderTest, FontFileLabelSitsWhereTheEngineDrawsIt)
{
    const Layout layouts[] = { { "Tests/TestButtons.ccbi", "Tests_TestButtons.png" },
                               { "Tests/TestLabels.ccbi", "Tests_TestLabels.png" } };
    for (const Layout& layout : layouts)
    {
        SCOPED_TRACE(layout.file);
        ic::Picture ref = reference(layout);
        ASSERT_FALSE(ref.empty());
        std::vector<unsigned char> regions;
        ic::Picture ours = render(layout.file, regions);
        ASSERT_FALSE(ours.empty());
        // only the font-file label's box counts
        int counted = 0;
        for (unsigned char& r : regions)
        {
            r = r == kFontFileSlack ? kFontFileSlack : ic::kIgnore;
            counted += r == kFontFileSlack;
        }
        ASSERT_GT(counted, 192 * 64) << "the font-file label's box is marked";
        ic::Options options;
        options.regions = &regions;
        ic::Result result = ic::compare(ours, ref, options);
        printf("[ measure  ] %s, font-file label: %s\n", layout.file, result.describe().c_str());
        EXPECT_TRUE(withinThresholds(result)) << result.describe();
    }
}

// Under the director's default 3D projection (a 60 degree view from getZEye()) the plane z = 0
// comes out magnified by 1.1566 / (2 tan 30) about the centre of the render target: an edge at
// x = 10 of a 1024-pixel-wide target lands at 512 + 1.001645 * (10 - 512) = 9.17, so the pixel
// column 9 is covered; under the 2D projection it is not.
TEST_F(ReferenceStage, RenderTextureDrawsThroughTheDirectorProjection)
{
    CCDirector* director = CCDirector::sharedDirector();
    struct Case
    {
        ccDirectorProjection projection;
        bool column9Covered;
    };
    const Case cases[] = { { kCCDirectorProjection3D, true }, { kCCDirectorProjection2D, false } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.projection == kCCDirectorProjection3D ? "3D" : "2D");
        director->setProjection(c.projection);
        CCLayerColor* layer = CCLayerColor::create(ccc4(255, 255, 255, 255), 100, 100);
        layer->setPosition(ccp(10, 10));
        CCRenderTexture* target = CCRenderTexture::create(1024, 1024);
        ASSERT_TRUE(target != NULL);
        target->beginWithClear(0, 0, 0, 1);
        layer->visit();
        target->end();
        CCImage* image = target->newCCImage(true);
        ASSERT_TRUE(image != NULL);
        ic::Picture p = ic::fromImage(image);
        image->release();
        const int row = 1023 - 60;  // 60 pixels up from the bottom
        EXPECT_EQ(c.column9Covered ? 255 : 0, p.at(9, row)[0]);
        EXPECT_EQ(255, p.at(11, row)[0]);
        EXPECT_EQ(0, p.at(7, row)[0]);
    }
}

} // namespace

// The comparison itself: a 1-pixel shift of an edge passes, a 2-pixel one or a colour change fails.
TEST(ReferenceImageCompare, SlackToleranceAndMeasures)
{
    ic::Picture a;
    a.width = 20;
    a.height = 10;
    a.rgba.assign(20 * 10 * 4, 255);
    auto paint = [](ic::Picture& p, int x0, int x1, unsigned char r, unsigned char g, unsigned char b) {
        for (int y = 0; y < p.height; ++y)
            for (int x = x0; x < x1; ++x)
            {
                unsigned char* q = &p.rgba[((size_t)y * p.width + x) * 4];
                q[0] = r; q[1] = g; q[2] = b;
            }
    };
    paint(a, 0, 10, 0, 0, 0);

    ic::Result same = ic::compare(a, a);
    EXPECT_TRUE(same.sameSize);
    EXPECT_EQ(0, same.differing);
    EXPECT_EQ(0.0, same.meanAbs);

    ic::Picture shifted1 = a;
    paint(shifted1, 10, 11, 0, 0, 0);
    EXPECT_EQ(0, ic::compare(shifted1, a).differing);
    EXPECT_EQ(10, ic::compare(shifted1, a, ic::Options{ 40, 0 }).differing);

    ic::Picture shifted2 = a;
    paint(shifted2, 10, 12, 0, 0, 0);
    ic::Result r2 = ic::compare(shifted2, a);
    EXPECT_EQ(20, r2.differing);  // the two columns no pixel within 1 pixel explains
    EXPECT_EQ(10, r2.minX);
    EXPECT_EQ(11, r2.maxX);

    // a wider slack where the region map says so; ignored pixels leave every measure
    std::vector<unsigned char> regions;
    ic::markRect(regions, 20, 10, 8, 0, 14, 10, 2);
    ic::Options wide;
    wide.regions = &regions;
    EXPECT_EQ(0, ic::compare(shifted2, a, wide).differing);
    ic::markRect(regions, 20, 10, 11, 0, 12, 5, ic::kIgnore);
    ic::Result ri = ic::compare(shifted2, a, wide);
    EXPECT_EQ(5, ri.ignored);
    EXPECT_EQ(195, ri.total);
    ic::markRect(regions, 20, 10, 11, 0, 12, 5, 2);  // the larger value stays
    EXPECT_EQ(5, ic::compare(shifted2, a, wide).ignored);

    ic::Picture tinted = a;
    paint(tinted, 0, 10, 0, 50, 0);  // black half turned dark green
    ic::Result rt = ic::compare(tinted, a);
    EXPECT_EQ(100, rt.differing);
    EXPECT_NEAR(50.0 * 100 / (200 * 3), rt.meanAbs, 1e-9);

    ic::Picture faint = a;
    paint(faint, 0, 10, 20, 20, 20);  // under the tolerance: counted only by the mean
    ic::Result rf = ic::compare(faint, a);
    EXPECT_EQ(0, rf.differing);
    EXPECT_NEAR(20.0 * 100 * 3 / (200 * 3), rf.meanAbs, 1e-9);

    ic::Picture small;
    small.width = 10;
    small.height = 10;
    small.rgba.assign(400, 0);
    EXPECT_FALSE(ic::compare(small, a).sameSize);
}

}  // namespace test_reference_renders
