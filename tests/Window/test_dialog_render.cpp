// The message box from its shipped layout drawn off screen and held against a
// saved picture. Texts are left out of the comparison: their glyphs come from
// the machine's fonts.

#include "DialogTestSupport.h"

#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "ReferenceImageCompare.h"

#include "GUI/CCControlExtension/CCControlButton.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

USING_NS_CC;
USING_NS_CC_EXT;
namespace ic = zr_image_compare;

namespace {

std::string referencePath(const char* name)
{
    return std::string(ZR_SOURCE_DIR) + "/tests/Window/reference/" + name;
}

// Leaves the node's screen rectangle out, with a margin.
void ignoreNode(std::vector<unsigned char>& regions, CCNode* node, int margin)
{
    if (!node || !node->isVisible()) return;
    CCRect box = node->boundingBox();
    CCPoint lo = node->getParent()->convertToWorldSpace(box.origin);
    CCPoint hi = node->getParent()->convertToWorldSpace(ccp(box.getMaxX(), box.getMaxY()));
    ic::markRect(regions, 960, 640, (int)lo.x - margin, 640 - (int)hi.y - margin, (int)hi.x + margin,
                 640 - (int)lo.y + margin, ic::kIgnore);
}

TEST(DialogRender, MessageBoxLooksAsSaved)
{
    ZR_REQUIRE_SHIPPED_LAYOUTS();
    CCScene* scene = zr_test::presentEmptyScene();
    ZR_Message::sharedZR_Message()->showMessage("提示", "体力不足，是否购买体力？", "购买", "取消", nullptr, nullptr,
                                                nullptr);
    ZR_MessageBox2* box = dynamic_cast<ZR_MessageBox2*>(scene->getChildByTag(kZRMessageBoxTag));
    ASSERT_NE(nullptr, box);
    zr_test::runFrame(0.0f);

    CCRenderTexture* target = CCRenderTexture::create(960, 640);
    ASSERT_NE(nullptr, target);
    target->beginWithClear(0.22f, 0.32f, 0.28f, 1.0f);  // a scene behind the dimmed backdrop
    box->visit();
    target->end();
    CCImage* image = target->newCCImage(true);
    ic::Picture ours = ic::fromImage(image);
    CC_SAFE_RELEASE(image);
    ASSERT_FALSE(ours.empty());

    std::vector<unsigned char> regions;
    ic::markRect(regions, 960, 640, 0, 0, 0, 0, 0);
    ignoreNode(regions, box->getTitleLabel(), 2);
    ignoreNode(regions, box->getTextLabel(), 2);
    for (CCControlButton* b : {box->getOkButton(), box->getCancelButton()}) {
        CCNode* label = b->getTitleLabel();
        if (label) ignoreNode(regions, label, 2);
    }

    std::string out = ic::outputFolder("dialog-renders-out");
    ic::savePng(ours, out + "gui_warning_messagebox-ours.png");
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
