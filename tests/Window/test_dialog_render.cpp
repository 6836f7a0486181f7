// The message box from its shipped layout drawn off screen on the 320x480 phone
// stage (640x960 pixels) and held against a saved picture. Texts are left out of
// the comparison: their glyphs come from the machine's fonts.
// ZR_UPDATE_DIALOG_REFERENCES=1 saves a new picture after a deliberate change of
// the layout or its art; look at it before keeping it.

#include "DialogTestSupport.h"

#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "PortraitTestSupport.h"
#include "ReferenceImageCompare.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test_dialog_render {

USING_NS_CC;
USING_NS_CC_EXT;
namespace ic = zr_image_compare;

namespace {

std::string referencePath(const char* name)
{
    return std::string(ZR_SOURCE_DIR) + "/tests/Window/reference/" + name;
}

// Leaves the node's screen rectangle out, with a margin in points.
void ignoreNode(std::vector<unsigned char>& regions, const ic::Picture& picture, CCNode* node, float margin)
{
    if (!node || !node->isVisible()) return;
    zrtest::ignoreWorldBox(regions, picture, zrtest::worldBox(node), margin);
}

TEST(DialogRender, MessageBoxLooksAsSaved)
{
    zr_test::ScopedStage phone(zr_test::portraitStage());
    ZR_REQUIRE_SHIPPED_LAYOUTS();
    CCScene* scene = zr_test::presentEmptyScene();
    ZR_Message::sharedZR_Message()->showMessage("提示", "体力不足，是否购买体力？", "购买", "取消", nullptr, nullptr,
                                                nullptr);
    ZR_MessageBox2* box = dynamic_cast<ZR_MessageBox2*>(scene->getChildByTag(kZRMessageBoxTag));
    ASSERT_NE(nullptr, box);
    zr_test::runFrame(0.0f);

    // a scene behind the dimmed backdrop
    ic::Picture ours = zrtest::renderPicture(box, 0.22f, 0.32f, 0.28f);
    ASSERT_FALSE(ours.empty());
    EXPECT_EQ(640, ours.width);
    EXPECT_EQ(960, ours.height);

    std::vector<unsigned char> regions;
    ic::markRect(regions, ours.width, ours.height, 0, 0, 0, 0, 0);
    ignoreNode(regions, ours, box->getTitleLabel(), 1);
    ignoreNode(regions, ours, box->getTextLabel(), 1);
    for (CCControlButton* b : {box->getOkButton(), box->getCancelButton()}) {
        CCNode* label = b->getTitleLabel();
        if (label) ignoreNode(regions, ours, label, 1);
    }

    std::string out = ic::outputFolder("dialog-renders-out");
    ic::savePng(ours, out + "gui_warning_messagebox-ours.png");
    const char* update = getenv("ZR_UPDATE_DIALOG_REFERENCES");
    if (update && *update == '1') {
        ASSERT_TRUE(ic::savePng(ours, referencePath("gui_warning_messagebox.png")));
        ZR_Message::removeALLMessage();
        return;
    }
    ic::Picture reference = ic::load(referencePath("gui_warning_messagebox.png"));
    ASSERT_FALSE(reference.empty()) << "no saved picture; ours is in " << out;
    ic::Options options;
    options.regions = &regions;
    ic::Result result = ic::compare(ours, reference, options);
    if (result.fraction > 0.005 || result.meanAbs > 2.0)
        ic::savePng(ic::diffPicture(ours, reference, result, &regions), out + "gui_warning_messagebox-diff.png");
    EXPECT_TRUE(result.sameSize);
    EXPECT_LE(result.fraction, 0.005) << result.describe();
    EXPECT_LE(result.meanAbs, 2.0) << result.describe();
    ZR_Message::removeALLMessage();
}

}  // namespace

}  // namespace test_dialog_render
