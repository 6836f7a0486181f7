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
#include <string>
#include <sys/stat.h>

#include "cocos2d.h"
#include "cocos-ext.h"
#include "ReferenceImageCompare.h"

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

// A text label drawn with a font of the machine (a name, not a font file of the project) shows
// other glyphs, widths and line breaks there: its box, with a margin, is left out.
bool usesMachineFont(CCLabelTTF* label)
{
    std::string font = label->getFontName();
    std::string lower;
    for (char c : font)
        lower += (char)tolower((unsigned char)c);
    return lower.size() < 4 || (lower.compare(lower.size() - 4, 4, ".ttf") != 0 &&
                                lower.compare(lower.size() - 4, 4, ".otf") != 0);
}

void maskMachineFontTexts(CCNode* node, std::vector<unsigned char>& mask, int width, int height)
{
    if (!node->isVisible())
        return;
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node);
    if (label && usesMachineFont(label))
    {
        const CCSize& size = label->getContentSize();
        CCRect box = CCRectApplyAffineTransform(CCRectMake(0, 0, size.width, size.height),
                                                label->nodeToWorldTransform());
        const int margin = 3;
        int x0 = (int)floorf(box.getMinX()) - margin, x1 = (int)ceilf(box.getMaxX()) + margin;
        int top = height - (int)ceilf(box.getMaxY()) - margin, bottom = height - (int)floorf(box.getMinY()) + margin;
        zr_image_compare::ignoreRect(mask, width, height, x0, top, x1, bottom);
    }
    CCObject* child;
    CCARRAY_FOREACH(node->getChildren(), child)
        maskMachineFontTexts((CCNode*)child, mask, width, height);
}

// Pixels over the tolerance after the slack: real faults (a misplaced or missing sprite, a wrong
// slice, colour or blend) cover thousands of pixels; glyphs of other fonts cover a few hundred.
const double kMaxDifferingFraction = 0.01;
// Mean channel difference: catches a uniform shift (opacity, gradient ends, tint) that stays under
// the per-pixel tolerance everywhere.
const double kMaxMeanDifference = 3.0;

class ReferenceRenders : public ::testing::TestWithParam<Layout>
{
protected:
    void SetUp()
    {
        if (!exists(exampleDir() + "/reference-renders/HelloCocosBuilder.png"))
            GTEST_SKIP() << "the example project is absent: " << exampleDir();

        CCDirector* director = CCDirector::sharedDirector();
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        savedFrame = view->getFrameSize();
        savedDesign = view->getDesignResolutionSize();
        savedPolicy = view->getResolutionPolicy();
        view->setFrameSize(480, 320);
        director->setOpenGLView(view);
        view->setDesignResolutionSize(480, 320, kResolutionShowAll);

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
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(savedFrame.width, savedFrame.height);
        if (savedDesign.width > 0 && savedDesign.height > 0 && savedPolicy != kResolutionUnKnown)
            view->setDesignResolutionSize(savedDesign.width, savedDesign.height, savedPolicy);
        CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        CCPoolManager::sharedPoolManager()->pop();
    }

    // Reads the layout as the engine's samples do and draws it once; empty on failure.
    ic::Picture render(const char* file, std::vector<unsigned char>& textMask)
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
            CCRenderTexture* target = CCRenderTexture::create(480, 320);
            if (target)
            {
                target->beginWithClear(0, 0, 0, 1);
                root->visit();
                target->end();
                maskMachineFontTexts(root, textMask, 480, 320);
                CCImage* image = target->newCCImage(true);
                picture = ic::fromImage(image);
                CC_SAFE_RELEASE(image);
            }
            root->release();
        }
        reader->release();
        return picture;
    }

    CCSize savedFrame, savedDesign;
    ResolutionPolicy savedPolicy = kResolutionUnKnown;
    std::vector<std::string> savedPaths;
    bool restore = false;
};

TEST_P(ReferenceRenders, MatchesTheEngineRender)
{
    const Layout& layout = GetParam();
    ic::Picture reference = ic::load(exampleDir() + "/reference-renders/" + layout.reference);
    ASSERT_FALSE(reference.empty()) << layout.reference;
    ASSERT_EQ(480, reference.width);
    ASSERT_EQ(320, reference.height);

    std::vector<unsigned char> textMask;
    ic::Picture ours = render(layout.file, textMask);
    ASSERT_FALSE(ours.empty()) << layout.file << " was not read or not drawn";

    ic::Options options;
    options.ignore = &textMask;
    ic::Result result = ic::compare(ours, reference, options);
    std::string measure = result.describe();
    printf("[ measure  ] %s: %s\n", layout.file, measure.c_str());

    bool pass = result.fraction <= kMaxDifferingFraction && result.meanAbs <= kMaxMeanDifference;
    const char* keep = getenv("ZR_KEEP_RENDERS");
    if (!pass || (keep && *keep && *keep != '0'))
    {
        std::string dir = ic::outputFolder("reference-renders-out");
        std::string base = dir + layout.reference;
        base.resize(base.size() - 4);
        ic::savePng(ours, base + "-ours.png");
        ic::savePng(ic::diffPicture(ours, reference, result, &textMask), base + "-diff.png");
        if (!pass)
            printf("[ pictures ] %s-ours.png, %s-diff.png\n", base.c_str(), base.c_str());
    }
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
