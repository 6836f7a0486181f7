// A rich text box with a few styles, drawn off screen and held against a saved
// picture (tests/Window/reference/). Set ZR_UPDATE_RICHBOX_REFERENCES=1 to write
// a new reference after a deliberate change of the drawing, then look at it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "RichBox.h"
#include "NodesStage.h"
#include "ReferenceImageCompare.h"
#include "misc_nodes/CCRenderTexture.h"
#include "support/CCPointExtension.h"

namespace test_rich_box_render {

// Renders one box into a texture, turns the texture into a picture and compares that with a PNG
// from the source tree. The box is visited between beginWithClear and end, so no frame has to run
// and the window's contents play no part. Depending on the environment, the picture either
// replaces the reference or is compared with it, and a mismatch writes the render and a diff
// picture to an output folder.
USING_NS_CC;
namespace ic = zr_image_compare;

namespace {

// A font file, so that the glyphs do not depend on the machine's font matching.
const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string referencePath(const std::string& name)
{
    return std::string(ZR_SOURCE_DIR) + "/tests/Window/reference/" + name;
}

bool exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

}  // namespace

TEST(RichBoxRender, StylesAlignmentsAndTheClipMatchTheSavedPicture)
{
    if (!exists(kFontFile))
        GTEST_SKIP() << "the font file " << kFontFile << " is not installed";
    CCScene* scene = zr_test::presentEmptyScene();

    // The font path fills the third field of each prop tag. A dash separates the fields, so a path
    // put here must not contain one.
    const std::string f = std::string("-") + kFontFile;
    RichBox* box = RichBox::create();
    sRbfContent* content = box->getRbContent();
    content->fontName = kFontFile;
    content->width = 280;
    content->height = 212;
    content->scrollable = 1;
    content->lineSpace = 4;
    content->text = "<prop ffffd700-22" + f + "--1>Rich Box/n"
                    "<prop ffffffff-16" + f + ">plain <prop ffff4040-16" + f + ">red "
                    "<prop ff40ff40-12" + f + "-1>small <prop ff60a0ff-20" + f + "-2>big/n"
                    "<prop 80ffffff-16" + f + ">half alpha wraps at the edge of the box/n"
                    "<prop ffffa040-16" + f + "--2>right/n"
                    "<prop ffffffff-16" + f + ">clipped line one/nclipped line two";
    box->setPosition(ccp(20, 15));
    scene->addChild(box);
    box->reparse();
    ASSERT_GT(box->getMaxScroll(), 0) << "the last rows lie below the box";

    // The box covers x 20 to 300 and y 15 to 227 of the 320 by 232 target, which leaves a border
    // on each side where text that escaped the clip would show.
    CCRenderTexture* target = CCRenderTexture::create(320, 232);
    ASSERT_TRUE(target);
    target->beginWithClear(0.15f, 0.12f, 0.1f, 1);
    box->visit();
    target->end();
    CCImage* image = target->newCCImage(true);
    ic::Picture ours = ic::fromImage(image);
    CC_SAFE_RELEASE(image);
    // The box leaves the scene before the checks below, since a failed ASSERT or the return after
    // an update ends the test early.
    scene->removeAllChildrenWithCleanup(true);
    ASSERT_FALSE(ours.empty());

    const std::string name = "richbox_styles.png";
    const std::string path = referencePath(name);
    // Just the first character counts: a value such as 0 or an empty one compares as usual. An
    // update run returns after saving and compares nothing.
    const char* update = getenv("ZR_UPDATE_RICHBOX_REFERENCES");
    if (update && *update == '1')
    {
        ASSERT_TRUE(ic::savePng(ours, path)) << path;
        return;
    }
    ic::Picture reference = ic::load(path);
    ASSERT_FALSE(reference.empty()) << "no reference " << path;
    ic::Options options;
    options.tolerance = 40;
    options.slack = 1;
    ic::Result result = ic::compare(ours, reference, options);
    bool ok = result.sameSize && result.fraction <= 0.003 && result.meanAbs <= 2.0;
    if (!ok || getenv("ZR_KEEP_RENDERS"))
    {
        std::string folder = ic::outputFolder("richbox-renders-out");
        ic::savePng(ours, folder + "/" + name);
        ic::savePng(ic::diffPicture(ours, reference, result), folder + "/diff_" + name);
    }
    EXPECT_TRUE(ok) << name << ": " << result.describe();
}

}  // namespace test_rich_box_render
