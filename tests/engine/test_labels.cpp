#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <sys/wait.h>

#include "CCDirector.h"
#include "DataFixtures.h"
#include "ShippedResources.h"
#include "label_nodes/CCLabelAtlas.h"
#include "label_nodes/CCLabelBMFont.h"
#include "label_nodes/CCLabelTTF.h"
#include "label_nodes/CCTextMeasure.h"
#include "menu_nodes/CCMenuItemFont.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCRenderer.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"
#include "zr_render_test_util.h"

namespace test_labels {

USING_NS_CC;

namespace {

// Ink bounds of a coverage bitmap (rows top to bottom); false if blank.
struct Ink {
    int left = 0, right = 0, top = 0, bottom = 0;  // right/bottom exclusive
};

bool inkOf(const std::vector<unsigned char>& a, int w, int h, Ink* ink)
{
    bool any = false;
    ink->left = w;
    ink->top = h;
    ink->right = ink->bottom = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (a[(size_t)y * w + x] > 64) {
                any = true;
                ink->left = std::min(ink->left, x);
                ink->right = std::max(ink->right, x + 1);
                ink->top = std::min(ink->top, y);
                ink->bottom = std::max(ink->bottom, y + 1);
            }
    return any;
}

// The project's own bitmap font and digit map (tests/fixtures/resources/fonts/).
void addFixturePath()
{
    // Other tests replace the search paths: add ours whenever it is missing.
    const std::string fonts = zrtest::FixtureResourcesDir() + "fonts/";
    const std::vector<std::string>& paths = CCFileUtils::sharedFileUtils()->getSearchPaths();
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == fonts) return;
    CCFileUtils::sharedFileUtils()->addSearchPath(fonts.c_str());
}

// Puts the layout editor example (in the shared fixtures) on the search paths for its font file
// "comic andy.ttf"; false when the shared folder is not beside the project.
bool addExampleFontPath()
{
    const std::string dir = std::string(ZR_SHARED_DIR) + "/fixtures/layout-editor-example/";
    if (!CCFileUtils::sharedFileUtils()->isFileExist(dir + "comic andy.ttf")) return false;
    const std::vector<std::string>& paths = CCFileUtils::sharedFileUtils()->getSearchPaths();
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == dir) return true;
    CCFileUtils::sharedFileUtils()->addSearchPath(dir.c_str());
    return true;
}

// A font file of the system that is not the one "Helvetica" gives ("" when none).
std::string systemMonospaceFontFile()
{
    std::string file;
    FcPattern* pat = FcNameParse((const FcChar8*)"monospace");
    if (!pat) return file;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = (const char*)path;
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ttf") != 0) file.clear();
    return file;
}

} // namespace

TEST(LabelTTFMeasure, WidthGrowsWithTextAndHeightIsOneLine)
{
    // A line is as tall as the font's bounding box, which is taller than the font size.
    const float lh = CCTextMeasure::lineHeight("Helvetica", 20);
    ASSERT_GT(lh, 18.0f);
    ASSERT_LT(lh, 40.0f);
    struct Case { const char* shorter; const char* longer; };
    const Case cases[] = {
        {"a", "ab"}, {"ab", "abc def"}, {"中", "中文"}, {"中文", "中文测试"}, {"Level", "Level 等级"},
    };
    for (const Case& c : cases) {
        CCSize s1 = CCTextMeasure::measureString(c.shorter, "Helvetica", 20);
        CCSize s2 = CCTextMeasure::measureString(c.longer, "Helvetica", 20);
        EXPECT_GT(s1.width, 0) << c.shorter;
        EXPECT_GT(s2.width, s1.width) << c.longer;
        EXPECT_EQ(s1.height, lh) << c.shorter;
        EXPECT_EQ(s2.height, lh) << c.longer;
    }
    // Chinese characters are square-ish: one per font size, not a narrow box.
    CCSize zh = CCTextMeasure::measureString("中文测试", "Helvetica", 20);
    EXPECT_NEAR(zh.width, 80.0f, 4.0f);
    // Spaces at the end of a line that is not wrapped take their room.
    EXPECT_GT(CCTextMeasure::measureString("ab  ", "Helvetica", 20).width,
              CCTextMeasure::measureString("ab", "Helvetica", 20).width);
    EXPECT_EQ(CCTextMeasure::measureString("", "Helvetica", 20).width, 0);
    EXPECT_EQ(CCTextMeasure::measureString("", "Helvetica", 20).height, 0);
}

TEST(LabelTTFMeasure, WrapsWithinTheDimensions)
{
    const float lh = CCTextMeasure::lineHeight("Helvetica", 16);
    struct Case { const char* text; float width; int minLines; };
    const Case cases[] = {
        {"Lorem ipsum dolor sit amet, consectetur adipisicing elit", 120, 3},
        {"中文的文字没有空格也要在任意两个字之间换行", 100, 3},
        {"混合 mixed 文字 text 一起 together", 90, 2},
    };
    for (const Case& c : cases) {
        CCSize one = CCTextMeasure::measureString(c.text, "Helvetica", 16);
        ASSERT_GT(one.width, c.width) << c.text;
        CCSize wrapped = CCTextMeasure::measureString(c.text, "Helvetica", 16, CCSizeMake(c.width, 0));
        EXPECT_EQ(wrapped.width, c.width) << c.text;
        int lines = (int)(wrapped.height / lh + 0.5f);
        EXPECT_EQ(wrapped.height, lines * lh) << c.text;
        EXPECT_GE(lines, c.minLines) << c.text;
        // No line is wider than the box: drawing it leaves nothing past the right edge.
        std::vector<unsigned char> cov;
        int w = 0, h = 0;
        ASSERT_TRUE(CCTextMeasure::renderString(c.text, "Helvetica", 16, CCSizeMake(c.width, 0),
                                                kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, &cov, &w, &h));
        EXPECT_EQ(w, (int)c.width);
        Ink ink;
        ASSERT_TRUE(inkOf(cov, w, h, &ink));
        EXPECT_GE(ink.bottom, (int)((lines - 1) * lh)) << "the last line is drawn";
    }
    // A fixed height stays fixed; explicit line breaks make lines.
    EXPECT_EQ(CCTextMeasure::measureString("a b c d e f g h i j k l", "Helvetica", 16, CCSizeMake(30, 50)).height, 50);
    EXPECT_EQ(CCTextMeasure::measureString("one\ntwo\nthree", "Helvetica", 16).height, 3 * lh);
    // Latin words are not split when they fit on a line of their own.
    CCSize words = CCTextMeasure::measureString("aaaa bbbb", "Helvetica", 16,
                                                CCSizeMake(CCTextMeasure::measureString("aaaa b", "Helvetica", 16).width, 0));
    EXPECT_EQ(words.height, 2 * lh);
}

TEST(LabelTTFMeasure, ChineseLinesNeverBeginWithAClosingMarkOrEndWithAnOpeningOne)
{
    // Three characters fit on a line. Each text draws its first line as the
    // expected text drawn alone: the break moved back over the mark.
    const float lh = CCTextMeasure::lineHeight("Helvetica", 16);
    const float width = CCTextMeasure::measureString("中中中", "Helvetica", 16).width + 1;
    struct Case { const char* text; const char* firstLine; };
    const Case cases[] = {
        {"中中中，中", "中中"},  {"中中中。中", "中中"},  {"中中中！", "中中"},
        {"中中中、中", "中中"},  {"中中中）中", "中中"},  {"中中中」中", "中中"},
        {"中中中,中", "中中"},   {"中中中.中", "中中"},   {"中中中)中", "中中"},
        {"中中（中中", "中中"},  {"中中「中中", "中中"},  {"中中(中中", "中中"},
        {"中中中中", "中中中"},  {"中，中中", "中，中"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> cov, alone;
        int w = 0, h = 0, wa = 0, ha = 0;
        ASSERT_TRUE(CCTextMeasure::renderString(c.text, "Helvetica", 16, CCSizeMake(width, 0), kCCTextAlignmentLeft,
                                                kCCVerticalTextAlignmentTop, &cov, &w, &h));
        ASSERT_TRUE(CCTextMeasure::renderString(c.firstLine, "Helvetica", 16, CCSizeMake(width, 0),
                                                kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, &alone, &wa, &ha));
        EXPECT_EQ(2 * lh, h) << c.text;
        ASSERT_EQ(w, wa);
        cov.resize((size_t)w * (size_t)lh);
        Ink first, expected;
        ASSERT_TRUE(inkOf(cov, w, (int)lh, &first)) << c.text;
        ASSERT_TRUE(inkOf(alone, wa, ha, &expected)) << c.firstLine;
        EXPECT_EQ(expected.right, first.right) << c.text;
    }
    // A line that cannot give up a character keeps the mark rather than leave itself empty.
    EXPECT_EQ(2 * lh, CCTextMeasure::measureString("中，", "Helvetica", 16,
                                                   CCSizeMake(CCTextMeasure::measureString("中", "Helvetica", 16).width + 1, 0))
                          .height);
    // The rule as the rich text box asks it.
    EXPECT_TRUE(CCTextMeasure::lineBreakForbidden(0x4E2D, 0xFF0C));
    EXPECT_TRUE(CCTextMeasure::lineBreakForbidden(0x300C, 0x4E2D));
    EXPECT_FALSE(CCTextMeasure::lineBreakForbidden(0x4E2D, 0x4E2D));
    EXPECT_FALSE(CCTextMeasure::lineBreakForbidden(0xFF0C, 0x4E2D));
}

TEST(LabelTTFMeasure, ChineseUsesTheCJKFontAndLatinFontsAreResolved)
{
    // Chinese in a Latin font is drawn with the CJK fallback: same pixels as asking for it directly.
    std::vector<unsigned char> viaFallback, direct;
    int w1, h1, w2, h2;
    ASSERT_TRUE(CCTextMeasure::renderString("中文", "Helvetica", 24, CCSizeZero, kCCTextAlignmentLeft,
                                            kCCVerticalTextAlignmentTop, &viaFallback, &w1, &h1));
    ASSERT_TRUE(CCTextMeasure::renderString("中文", "WenQuanYi Micro Hei", 24, CCSizeZero, kCCTextAlignmentLeft,
                                            kCCVerticalTextAlignmentTop, &direct, &w2, &h2));
    EXPECT_EQ(w1, w2);
    Ink a, b;
    ASSERT_TRUE(inkOf(viaFallback, w1, h1, &a));
    ASSERT_TRUE(inkOf(direct, w2, h2, &b));
    EXPECT_EQ(a.right - a.left, b.right - b.left);
    EXPECT_EQ(a.bottom - a.top, b.bottom - b.top);
    // The two characters differ, so the drawing is not a row of identical boxes.
    std::vector<unsigned char> zhong, wen;
    int wz, hz, ww, hw;
    CCTextMeasure::renderString("中", "Helvetica", 24, CCSizeZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, &zhong, &wz, &hz);
    CCTextMeasure::renderString("文", "Helvetica", 24, CCSizeZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, &wen, &ww, &hw);
    ASSERT_EQ(zhong.size(), wen.size());
    EXPECT_NE(zhong, wen);
}

namespace {

// What a child process measures for "Helvetica" at 20 points: its line height
// or the width of a Latin and digit text.
int helveticaLineHeight()
{
    return (int)CCTextMeasure::lineHeight("Helvetica", 20);
}

int helveticaTextWidth()
{
    return (int)CCTextMeasure::measureString("Chat [08:30:51]", "Helvetica", 20).width;
}

// `measure` in a fresh process, its result cut to the exit status's byte.
int measuredInAChild(int (*measure)())
{
    static int seen;
    seen = -1;
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(std::exit(measure() & 0xFF), [](int status) {
        seen = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return WIFEXITED(status) != 0;
    }, "");
    return seen;
}

// `measure` in a fresh process whose locale variables are `locale` (NAME=value,
// the others unset): fontconfig reads them once per process.
int measuredUnder(const char* locale, int (*measure)())
{
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "FC_LANG"}) {
        if (const char* v = getenv(name)) kept.push_back({name, v});
        unsetenv(name);
    }
    const std::string setting = locale;
    setenv(setting.substr(0, setting.find('=')).c_str(), setting.substr(setting.find('=') + 1).c_str(), 1);
    const int seen = measuredInAChild(measure);
    unsetenv(setting.substr(0, setting.find('=')).c_str());
    for (const auto& k : kept) setenv(k.first.c_str(), k.second.c_str(), 1);
    return seen;
}

}  // namespace

// A family name opens the same face whatever the locale: lines of a label, and
// the layouts that stack them, keep their heights on every machine.
TEST(LabelTTFMeasureDeathTest, AFamilyNameGivesTheSameFaceInEveryLocale)
{
    // Every child runs this body up to its own measurement: nothing returns early.
    const int height = measuredUnder("LANG=C.UTF-8", helveticaLineHeight);
    const int width = measuredUnder("LANG=C.UTF-8", helveticaTextWidth);
    EXPECT_GT(height, 0);
    EXPECT_GT(width, 0);
    for (const char* locale : {"LANG=zh_CN.UTF-8", "LC_ALL=zh_TW.UTF-8", "FC_LANG=zh-cn", "LANGUAGE=ja", "LANG="}) {
        EXPECT_EQ(height, measuredUnder(locale, helveticaLineHeight)) << locale;
        EXPECT_EQ(width, measuredUnder(locale, helveticaTextWidth)) << locale;
    }
}

namespace {

const char* const kAbsentFamily = "Zr Absent Sans";

// The width of a Latin and digit text in `family` at 20 points, in a process
// whose fontconfig puts a CJK face in the place of the absent family, as an
// installed metric clone or locale face does for a family it stands in for.
int widthWithTheAbsentFamilyAliased(const char* family)
{
    const std::string conf = std::string("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
                                         "<alias binding=\"same\"><family>") + kAbsentFamily +
                             "</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias></fontconfig>";
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config || !FcConfigParseAndLoadFromMemory(config, (const FcChar8*)conf.c_str(), FcTrue) ||
        !FcConfigSetCurrent(config))
        return 255;
    return (int)CCTextMeasure::measureString("Chat [08:30:51]", family, 20).width;
}

int absentFamilyWidth() { return widthWithTheAbsentFamilyAliased(kAbsentFamily); }
int defaultFamilyWidth() { return widthWithTheAbsentFamilyAliased("DejaVu Sans"); }
int aliasedFaceWidth() { return widthWithTheAbsentFamilyAliased("WenQuanYi Micro Hei"); }

}  // namespace

// A family that is not installed is drawn in the one default family, not in
// whatever face the installed fonts' aliases offer for it.
TEST(LabelTTFMeasureDeathTest, AFamilyNotInstalledGivesTheDefaultFaceWhateverStandsInForIt)
{
    // Every child runs this body up to its own measurement: nothing returns early.
    const int aliased = measuredInAChild(aliasedFaceWidth);
    const int standard = measuredInAChild(defaultFamilyWidth);
    const int absent = measuredInAChild(absentFamilyWidth);
    ASSERT_GT(standard, 0);
    ASSERT_NE(255, standard) << "fontconfig took no configuration";
    ASSERT_NE(aliased, standard) << "the two faces draw the text alike; the test shows nothing";
    EXPECT_EQ(standard, absent);
}

TEST(LabelTTFMeasure, FontFilesAreFoundThroughTheSearchPath)
{
    const std::string system = systemMonospaceFontFile();
    if (system.empty()) GTEST_SKIP() << "no monospace TrueType font on this system";
    const std::string bytes = zrtest::ReadFileBytes(system);
    ASSERT_FALSE(bytes.empty()) << system;
    const std::string full = zrtest::WriteDataFile("fonts/zr test mono.ttf", bytes);
    CCFileUtils::sharedFileUtils()->addSearchPath((zrtest::DataFixtureDir() + "fonts/").c_str());
    CCSize byFile = CCTextMeasure::measureString("custom ttf", "zr test mono.ttf", 32);
    CCSize byPath = CCTextMeasure::measureString("custom ttf", full.c_str(), 32);
    CCSize byFamily = CCTextMeasure::measureString("custom ttf", "Helvetica", 32);
    EXPECT_EQ(byFile.width, byPath.width);
    EXPECT_EQ(byFile.height, byPath.height);
    EXPECT_NE(byFile.width, byFamily.width);
    // A missing font file still draws (with a default font).
    CCSize missing = CCTextMeasure::measureString("custom ttf", "no-such-font.ttf", 32);
    EXPECT_GT(missing.width, 0);
}

// The font file's bounding box (1608 above and 472 below the baseline, 2048 units to the em)
// makes the lines: at 50 points a line is ceil(39.26) + ceil(11.52) = 52 pixels, its baseline
// 40 pixels below its top. The font's ascender (1854) and descender (434) would give 46 + 11.
TEST(LabelTTFMeasure, LinesAreTheFontBoundingBox)
{
    if (!addExampleFontPath()) GTEST_SKIP() << "shared fixtures not present (comic andy.ttf)";
    EXPECT_EQ(52, CCTextMeasure::lineHeight("comic andy.ttf", 50));
    EXPECT_EQ(52, CCTextMeasure::measureString("TTF", "comic andy.ttf", 50).height);
    EXPECT_EQ(104, CCTextMeasure::measureString("TTF\nTTF", "comic andy.ttf", 50).height);
    struct Case {
        const char* text;
        CCSize box;
        CCVerticalTextAlignment v;
        int baseline;  // rows from the top of the box
    };
    const Case cases[] = {
        {"TTF", CCSizeZero, kCCVerticalTextAlignmentTop, 40},
        {"TTF\nTTF", CCSizeZero, kCCVerticalTextAlignmentTop, 92},  // the second line's
        {"TTF", CCSizeMake(192, 64), kCCVerticalTextAlignmentCenter, 6 + 40},
        {"TTF", CCSizeMake(192, 64), kCCVerticalTextAlignmentBottom, 12 + 40},
    };
    // The hand-drawn capitals reach 2 pixels below their baseline; the ascender would put the
    // first baseline at 46.
    int overshoot = -1;
    for (const Case& c : cases) {
        std::vector<unsigned char> cov;
        int w = 0, h = 0;
        ASSERT_TRUE(CCTextMeasure::renderString(c.text, "comic andy.ttf", 50, c.box, kCCTextAlignmentLeft, c.v,
                                                &cov, &w, &h));
        Ink ink;
        ASSERT_TRUE(inkOf(cov, w, h, &ink)) << c.text;
        if (overshoot < 0) {
            overshoot = ink.bottom - c.baseline;
            EXPECT_GE(overshoot, 0);
            EXPECT_LE(overshoot, 3);
        }
        EXPECT_EQ(c.baseline + overshoot, ink.bottom) << c.text << " in " << c.box.width << "x" << c.box.height;
    }
    // Lines are aligned by their advances, but ink past the last advance ('F' hangs over its
    // own) is not cut off: in a box sized to one line every alignment draws the same.
    std::vector<unsigned char> left, other;
    int w = 0, h = 0;
    ASSERT_TRUE(CCTextMeasure::renderString("TTF", "comic andy.ttf", 50, CCSizeZero, kCCTextAlignmentLeft,
                                            kCCVerticalTextAlignmentTop, &left, &w, &h));
    for (CCTextAlignment a : {kCCTextAlignmentCenter, kCCTextAlignmentRight}) {
        ASSERT_TRUE(CCTextMeasure::renderString("TTF", "comic andy.ttf", 50, CCSizeZero, a,
                                                kCCVerticalTextAlignmentTop, &other, &w, &h));
        EXPECT_EQ(left, other) << "alignment " << (int)a;
    }
}

TEST(LabelTTFMeasure, AlignmentPlacesTheText)
{
    struct Case { CCTextAlignment h; CCVerticalTextAlignment v; };
    const Case cases[] = {
        {kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop},
        {kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter},
        {kCCTextAlignmentRight, kCCVerticalTextAlignmentBottom},
    };
    const int W = 200, H = 100;
    for (const Case& c : cases) {
        std::vector<unsigned char> cov;
        int w = 0, h = 0;
        ASSERT_TRUE(CCTextMeasure::renderString("Hi 中", "Helvetica", 20, CCSizeMake(W, H), c.h, c.v, &cov, &w, &h));
        ASSERT_EQ(w, W);
        ASSERT_EQ(h, H);
        Ink ink;
        ASSERT_TRUE(inkOf(cov, w, h, &ink));
        const int inkW = ink.right - ink.left, inkH = ink.bottom - ink.top;
        switch (c.h) {
        case kCCTextAlignmentLeft: EXPECT_LE(ink.left, 3); break;
        case kCCTextAlignmentCenter: EXPECT_NEAR(ink.left + inkW / 2.0, W / 2.0, 3); break;
        case kCCTextAlignmentRight: EXPECT_GE(ink.right, W - 3); break;
        }
        switch (c.v) {
        // the baseline sits the bounding-box top below the box top: room above the capitals
        case kCCVerticalTextAlignmentTop: EXPECT_LE(ink.top, 12); break;
        case kCCVerticalTextAlignmentCenter: EXPECT_NEAR(ink.top + inkH / 2.0, H / 2.0, 4); break;
        case kCCVerticalTextAlignmentBottom: EXPECT_GE(ink.bottom, H - 8); break;
        }
    }
    // Each wrapped line is centred on its own.
    std::vector<unsigned char> cov;
    int w = 0, h = 0;
    CCTextMeasure::renderString("iiiiiiiiiiiiii\nWW", "Helvetica", 20, CCSizeMake(W, 0), kCCTextAlignmentCenter,
                                kCCVerticalTextAlignmentTop, &cov, &w, &h);
    const int lh = (int)CCTextMeasure::lineHeight("Helvetica", 20);
    ASSERT_EQ(h, 2 * lh);
    std::vector<unsigned char> second(cov.begin() + (size_t)lh * w, cov.end());
    Ink l2;
    ASSERT_TRUE(inkOf(second, w, lh, &l2));
    EXPECT_NEAR((l2.left + l2.right) / 2.0, W / 2.0, 3);
}

TEST(LabelTTF, NodeSizeFollowsTextFontAndDimensions)
{
    CCLabelTTF* label = CCLabelTTF::create("Hello", "Helvetica", 20);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getAnchorPoint().x, 0.5f);
    EXPECT_STREQ(label->getString(), "Hello");
    CCSize s = label->getContentSize();
    EXPECT_EQ(s.width, CCLabelTTF::measureString("Hello", "Helvetica", 20).width);
    label->setString("Hello world 你好");
    EXPECT_GT(label->getContentSize().width, s.width);
    label->setFontSize(30);
    EXPECT_GT(label->getContentSize().height, s.height);
    label->setDimensions(CCSizeMake(60, 0));
    EXPECT_EQ(label->getContentSize().width, 60);
    EXPECT_GT(label->getContentSize().height, CCTextMeasure::lineHeight("Helvetica", 30));
    label->setString("");
    EXPECT_EQ(label->getContentSize().height, 0);

    CCLabelTTF* empty = CCLabelTTF::create();
    ASSERT_TRUE(empty);
    EXPECT_STREQ(empty->getFontName(), "Helvetica");
    EXPECT_EQ(empty->getFontSize(), 12);
    EXPECT_EQ(empty->getContentSize().width, 0);
    empty->setFontName("comic andy.ttf");
    empty->setString("abc");
    EXPECT_GT(empty->getContentSize().width, 0);
    CCLabelProtocol* proto = empty;
    proto->setString("xyz");
    EXPECT_STREQ(proto->getString(), "xyz");
}

// Dimensions can come from a layout file: a text box larger than any texture is not drawn
// (nothing allocated for it) and sizes past the int range don't overflow.
TEST(LabelTTF, TextBoxesOverTheTextureLimitAreNotDrawn)
{
    struct Case { float w, h; bool drawn; };
    const Case cases[] = {
        {4096, 16, true},
        {4097, 16, false},
        {16, 50000, false},
        {1e30f, 1e30f, false},
    };
    for (const Case& c : cases)
    {
        testing::internal::CaptureStderr();
        CCLabelTTF* label = CCLabelTTF::create("Hello", "Helvetica", 12, CCSizeMake(c.w, c.h), kCCTextAlignmentLeft);
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(label) << c.w << "x" << c.h;
        EXPECT_EQ(c.drawn, log.find("over the 4096x4096 texture limit; not drawn") == std::string::npos)
            << c.w << "x" << c.h << ": " << log;
        EXPECT_EQ(label->getContentSize().width, c.drawn ? c.w : 0) << c.w << "x" << c.h;
    }
}

TEST(LabelTTF, FromAFontDefinition)
{
    ccFontDefinition def;
    def.m_fontName = "Helvetica";
    def.m_fontSize = 18;
    def.m_dimensions = CCSizeMake(80, 0);
    def.m_alignment = kCCTextAlignmentRight;
    def.m_stroke.m_strokeEnabled = true;
    def.m_stroke.m_strokeSize = 2;
    CCLabelTTF* label = CCLabelTTF::createWithFontDefinition("定义 definition text", def);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFontSize(), 18);
    EXPECT_EQ(label->getHorizontalAlignment(), kCCTextAlignmentRight);
    EXPECT_EQ(label->getContentSize().width, 80);
    EXPECT_EQ(label->getContentSize().height,
              CCTextMeasure::measureString("定义 definition text", "Helvetica", 18, CCSizeMake(80, 0)).height);
    EXPECT_TRUE(label->getTextDefinition()->m_stroke.m_strokeEnabled);
    label->disableStroke();
    EXPECT_FALSE(label->getTextDefinition()->m_stroke.m_strokeEnabled);
}

TEST(LabelTTF, DrawsTheTextInTheSpriteColour)
{
    CCLabelTTF* label = CCLabelTTF::create("HH 中", "Helvetica", 24);
    ASSERT_TRUE(label);
    label->setColor(ccc3(255, 0, 0));
    label->setAnchorPoint(CCPointZero);
    label->setPosition(ccp(10, 5));
    const CCSize s = label->getContentSize();
    const int W = (int)s.width + 20, H = (int)s.height + 10;
    zr_render_test::resetScreen(W, H);
    label->visit();
    CCRenderer::sharedRenderer()->flush();
    int ink = 0, outside = 0, wrongColour = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            zr_render_test::RGBA p = zr_render_test::screenPixel(x, y);
            if (p.a == 0) continue;
            ++ink;
            if (x < 10 || x >= 10 + (int)s.width || y < 5 || y >= 5 + (int)s.height) ++outside;
            if (p.g != 0 || p.b != 0 || p.r == 0) ++wrongColour;
        }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(wrongColour, 0);
}

// Labels drawn alike share their texture; one changing its text, a label of another size or
// box, a font purge, or a font file that the search paths find only later never hands a
// label pixels it would not draw itself.
TEST(LabelTTF, LabelsDrawnAlikeShareATextureAndStillDrawTheirOwn)
{
    auto pixels = [](CCLabelTTF* label) {
        CCTexture2D* t = label->getTexture();
        return std::vector<unsigned char>(t->getPixelData(),
                                          t->getPixelData() + (size_t)t->getPixelsWide() * t->getPixelsHigh() * 4);
    };
    CCLabelTTF* a = CCLabelTTF::create("同名 same", "Helvetica", 20);
    CCLabelTTF* b = CCLabelTTF::create("同名 same", "Helvetica", 20);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    const CCSize size = a->getContentSize();
    const std::vector<unsigned char> drawn = pixels(a);

    CCLabelTTF* bigger = CCLabelTTF::create("同名 same", "Helvetica", 21);
    CCLabelTTF* boxed = CCLabelTTF::create("同名 same", "Helvetica", 20, CCSizeMake(200, 0), kCCTextAlignmentRight);
    EXPECT_NE(a->getTexture(), bigger->getTexture());
    EXPECT_NE(a->getTexture(), boxed->getTexture());
    EXPECT_EQ(200, boxed->getContentSize().width);

    b->setString("other");
    EXPECT_NE(a->getTexture(), b->getTexture());
    EXPECT_EQ(size.width, a->getContentSize().width);
    EXPECT_EQ(drawn, pixels(a));

    // Drawn again from the font after a purge: the same pixels.
    CCTextMeasure::purgeCachedFonts();
    CCLabelTTF* fresh = CCLabelTTF::create("同名 same", "Helvetica", 20);
    EXPECT_NE(a->getTexture(), fresh->getTexture());
    EXPECT_EQ(size.width, fresh->getContentSize().width);
    EXPECT_EQ(drawn, pixels(fresh));

    // A font file missing at first (a default font) and found through a later search path.
    const std::string system = systemMonospaceFontFile();
    if (system.empty()) GTEST_SKIP() << "no monospace TrueType font on this system";
    CCLabelTTF* before = CCLabelTTF::create("later mono", "zr later mono.ttf", 24);
    const std::string bytes = zrtest::ReadFileBytes(system);
    ASSERT_FALSE(bytes.empty()) << system;
    zrtest::WriteDataFile("later-fonts/zr later mono.ttf", bytes);
    CCFileUtils::sharedFileUtils()->addSearchPath((zrtest::DataFixtureDir() + "later-fonts/").c_str());
    CCLabelTTF* after = CCLabelTTF::create("later mono", "zr later mono.ttf", 24);
    EXPECT_NE(before->getTexture(), after->getTexture());
    EXPECT_EQ(CCTextMeasure::measureString("later mono", "zr later mono.ttf", 24).width, after->getContentSize().width);
    EXPECT_NE(before->getContentSize().width, after->getContentSize().width);
}

// Many texts drawn and let go sweep the shared textures no label shows; a label still
// shown keeps its texture through every sweep, and a new label of its text shares it.
TEST(LabelTTF, SweepsLetGoOfTexturesNoLabelShowsOnly)
{
    CCLabelTTF* kept = CCLabelTTF::create("留下 kept", "Helvetica", 18);
    ASSERT_TRUE(kept);
    kept->retain();
    CCTexture2D* texture = kept->getTexture();
    const size_t bytes = (size_t)texture->getPixelsWide() * texture->getPixelsHigh() * 4;
    const std::vector<unsigned char> drawn(texture->getPixelData(), texture->getPixelData() + bytes);
    for (int i = 0; i < 500; ++i)
    {
        CCLabelTTF* passing = new CCLabelTTF();
        ASSERT_TRUE(passing->initWithString(("passing " + std::to_string(i)).c_str(), "Helvetica", 12));
        passing->release();
    }
    ASSERT_EQ(texture, kept->getTexture());
    EXPECT_EQ(drawn, std::vector<unsigned char>(texture->getPixelData(), texture->getPixelData() + bytes));
    CCLabelTTF* again = CCLabelTTF::create("留下 kept", "Helvetica", 18);
    EXPECT_EQ(texture, again->getTexture());
    kept->release();
}

// ---- bitmap fonts ----

namespace {
CCSprite* glyph(CCLabelBMFont* label, int index)
{
    return dynamic_cast<CCSprite*>(label->getChildByTag(index));
}
}

// zr_test_font.fnt: line height 24; glyphs on a 16x24 grid from ' ' (16 a row), most of them
// 9x18 at offset (0, 4) advancing 10; T 14x20 (0, 2) advance 12; o 12x13 (1, 9) advance 10;
// j 6x22 (-2, 4) advance 5; A 14x20 and V 15x20 at (0, 2) advancing 13; kerning T-o -3, A-V -2.
TEST(LabelBMFont, ParsesTheFontFile)
{
    addFixturePath();
    CCBMFontConfiguration* conf = FNTConfigLoadFile("zr_test_font.fnt");
    ASSERT_TRUE(conf);
    EXPECT_EQ(conf->m_nCommonHeight, 24);
    EXPECT_EQ(conf->getCharacterSet()->size(), 95u);
    const ccBMFontDef* j = conf->fontDefForChar('j');
    ASSERT_TRUE(j);
    EXPECT_EQ(j->rect.origin.x, 160);
    EXPECT_EQ(j->rect.origin.y, 96);
    EXPECT_EQ(j->rect.size.height, 22);
    EXPECT_EQ(j->xOffset, -2);
    EXPECT_EQ(j->xAdvance, 5);
    EXPECT_EQ(conf->kerningAmountForFirst('T', 'o'), -3);
    EXPECT_EQ(conf->kerningAmountForFirst('o', 'T'), 0);
    EXPECT_EQ(conf->kerningAmountForFirst(0x4E2D, 'a'), 0);
    EXPECT_NE(std::string(conf->getAtlasName()).find("zr_test_font.png"), std::string::npos);
    EXPECT_EQ(FNTConfigLoadFile("no-such.fnt"), (CCBMFontConfiguration*)NULL);
}

// The director's purge of cached data lets go of the cache's configurations, as
// the engine's release does: a label keeps the one it shows, the next look-up
// reads the file again.
TEST(LabelBMFont, TheDirectorsPurgeLetsGoOfTheSharedConfigurations)
{
    addFixturePath();
    CCLabelBMFont* label = CCLabelBMFont::create("To", "zr_test_font.fnt");
    ASSERT_TRUE(label);
    label->retain();
    CCBMFontConfiguration* held = FNTConfigLoadFile("zr_test_font.fnt");
    ASSERT_TRUE(held);
    held->retain();
    const unsigned int before = held->retainCount();
    cocos2d::CCDirector::sharedDirector()->purgeCachedData();
    EXPECT_EQ(before - 1, held->retainCount()) << "the cache's own reference";
    CCBMFontConfiguration* again = FNTConfigLoadFile("zr_test_font.fnt");
    ASSERT_TRUE(again);
    EXPECT_NE(held, again);
    label->setString("oT");
    EXPECT_EQ(2u, label->getChildrenCount()) << "the label lays out with the one it keeps";
    held->release();
    label->release();
}

TEST(LabelBMFont, LaysOutGlyphsWithAdvancesAndKerning)
{
    addFixturePath();
    CCLabelBMFont* label = CCLabelBMFont::create("To", "zr_test_font.fnt");
    ASSERT_TRUE(label);
    // T: x 0 + xoffset + w/2; o: advance 12, kerning -3, xoffset 1, + w/2; y from the line top by yoffset.
    CCSprite* t = glyph(label, 0);
    CCSprite* o = glyph(label, 1);
    ASSERT_TRUE(t && o);
    EXPECT_FLOAT_EQ(t->getPositionX(), 7.0f);
    EXPECT_FLOAT_EQ(t->getPositionY(), 24 - 2 - 10.0f);
    EXPECT_FLOAT_EQ(o->getPositionX(), 12 - 3 + 1 + 6.0f);
    EXPECT_FLOAT_EQ(o->getPositionY(), 24 - 9 - 6.5f);
    EXPECT_EQ(t->getTextureRect().origin.x, 64);
    EXPECT_EQ(t->getTextureRect().origin.y, 72);
    EXPECT_EQ(t->getTextureRect().size.width, 14);
    // The width includes the last glyph's image beyond its advance.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 12 - 3 + 10 + (12 - 10));
    EXPECT_FLOAT_EQ(label->getContentSize().height, 24);

    label->setString("AV");
    CCSprite* v = glyph(label, 1);
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ(v->getPositionX(), 13 - 2 + 0 + 7.5f);
    EXPECT_TRUE(v->isVisible());

    label->setString("A");
    EXPECT_FALSE(glyph(label, 1) && glyph(label, 1)->isVisible()) << "glyphs of a longer text are hidden";
    EXPECT_STREQ(label->getString(), "A");
}

TEST(LabelBMFont, LineBreaksWidthAndAlignment)
{
    addFixturePath();
    CCLabelBMFont* label = CCLabelBMFont::create("Hi\nHi Hi", "zr_test_font.fnt");
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 48);
    // Second line starts again at x 0, one line lower.
    CCSprite* firstH = glyph(label, 0);
    CCSprite* secondH = glyph(label, 3);
    ASSERT_TRUE(firstH && secondH);
    EXPECT_FLOAT_EQ(secondH->getPositionX(), firstH->getPositionX());
    EXPECT_FLOAT_EQ(firstH->getPositionY() - secondH->getPositionY(), 24);

    // Wrapping at a width breaks between words.
    CCLabelBMFont* wrapped = CCLabelBMFont::create("Hi Hi Hi", "zr_test_font.fnt", 40);
    ASSERT_TRUE(wrapped);
    EXPECT_GE(wrapped->getContentSize().height, 48);
    EXPECT_LE(wrapped->getContentSize().width, 40);

    // Right alignment moves the shorter line to the right edge.
    CCLabelBMFont* right = CCLabelBMFont::create("HiHiHi\nHi", "zr_test_font.fnt", kCCLabelAutomaticWidth,
                                                 kCCTextAlignmentRight);
    ASSERT_TRUE(right);
    CCSprite* lastOfLong = glyph(right, 5);
    CCSprite* lastOfShort = glyph(right, 8);
    ASSERT_TRUE(lastOfLong && lastOfShort);
    EXPECT_FLOAT_EQ(lastOfShort->getPositionX(), lastOfLong->getPositionX());
    right->setAlignment(kCCTextAlignmentLeft);
    EXPECT_LT(glyph(right, 8)->getPositionX(), lastOfLong->getPositionX());
}

TEST(LabelBMFont, ColourAndOpacityReachTheGlyphs)
{
    addFixturePath();
    CCLabelBMFont* label = CCLabelBMFont::create("Ab", "zr_test_font.fnt");
    ASSERT_TRUE(label);
    label->setColor(ccc3(255, 0, 0));
    label->setOpacity(128);
    CCSprite* a = glyph(label, 0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getDisplayedColor().r, 255);
    EXPECT_EQ(a->getDisplayedColor().g, 0);
    EXPECT_EQ(a->getDisplayedOpacity(), 128);
    // Glyphs made later take the label's colour too.
    label->setString("Abcdef");
    CCSprite* f = glyph(label, 5);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getDisplayedColor().g, 0);
    EXPECT_EQ(f->getDisplayedOpacity(), 128);
    // A layout-style label: created empty, then given its font and text.
    CCLabelBMFont* fromLayout = CCLabelBMFont::create();
    ASSERT_TRUE(fromLayout);
    fromLayout->setFntFile("zr_test_font.fnt");
    fromLayout->setString("Bitmap font");
    EXPECT_GT(fromLayout->getContentSize().width, 50);
    fromLayout->setFntFile("missing.fnt");
    EXPECT_GT(fromLayout->getContentSize().width, 50) << "a bad font file keeps the old font";
}

TEST(LabelAtlas, TilesFromTheCharMap)
{
    addFixturePath();
    // zr_digits.png: 12x32 tiles starting at '.'.
    CCLabelAtlas* label = CCLabelAtlas::create("12.5", "zr_digits.png", 12, 32, '.');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize().width, 48);
    EXPECT_EQ(label->getContentSize().height, 32);
    EXPECT_EQ(label->getQuadsToDraw(), 4u);
    CCTexture2D* tex = label->getTexture();
    ASSERT_TRUE(tex);
    ccV3F_C4B_T2F_Quad* q = label->getTextureAtlas()->getQuads();
    // '1' is tile 3 of the first row; the third quad '.' is tile 0.
    EXPECT_FLOAT_EQ(q[0].bl.texCoords.u, 3 * 12.0f / tex->getPixelsWide());
    EXPECT_FLOAT_EQ(q[2].bl.texCoords.u, 0.0f);
    EXPECT_FLOAT_EQ(q[1].bl.vertices.x, 12);
    EXPECT_FLOAT_EQ(q[1].tr.vertices.y, 32);
    label->setString("123456789");
    EXPECT_EQ(label->getContentSize().width, 9 * 12);
    EXPECT_STREQ(label->getString(), "123456789");
    // Bytes below the map start draw nothing and do not crash.
    label->setString(" !");
    EXPECT_EQ(label->getContentSize().width, 24);
}

TEST(MenuItemFont, LabelsWithTheSharedFont)
{
    addFixturePath();
    CCMenuItemFont::setFontName("Helvetica");
    CCMenuItemFont::setFontSize(20);
    CCMenuItemFont* item = CCMenuItemFont::create("开始 Start");
    ASSERT_TRUE(item);
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(item->getLabel());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(item->getContentSize().width, label->getContentSize().width);
    item->setFontSizeObj(30);
    label = dynamic_cast<CCLabelTTF*>(item->getLabel());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFontSize(), 30);
    EXPECT_STREQ(label->getString(), "开始 Start");
    EXPECT_EQ(CCMenuItemFont::fontSize(), 20u);

    CCMenuItemAtlasFont* digits = CCMenuItemAtlasFont::create("0123", "zr_digits.png", 12, 32, '.');
    ASSERT_TRUE(digits);
    EXPECT_EQ(digits->getContentSize().width, 48);
}

}  // namespace test_labels
