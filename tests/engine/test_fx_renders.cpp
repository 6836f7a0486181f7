// What an effect label and an effect button look like, drawn off screen and held
// against saved pictures (tests/engine/reference-fx/). Set ZR_UPDATE_FX_REFERENCES=1
// to write new references after a deliberate change of the drawing, then look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCString.h"
#include "misc_nodes/CCRenderTexture.h"
#include "platform/CCEGLView.h"
#include "platform/CCEGLViewProtocol.h"
#include "platform/CCImage.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCPointExtension.h"
#include "textures/CCTexture2D.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCLabelFX/TextShadow.h"
#include "GUI/CCControlExtension/CCControlButtonWithFX.h"
#include "ReferenceImageCompare.h"

namespace test_fx_renders {

USING_NS_CC;
USING_NS_CC_EXT;
namespace ic = zr_image_compare;

namespace {

const char* kFont = "DejaVu Sans";

std::string referencePath(const std::string& name)
{
    return std::string(ZR_SOURCE_DIR) + "/tests/engine/reference-fx/" + name;
}

// Sets a 480 x 320 view for the test and puts the old one back afterwards. The tests build a node,
// pass it to render, and hand the picture to expectMatches.
class FxRenderTest : public ::testing::Test
{
protected:
    void SetUp()
    {
        // A skip here leaves restore false, and googletest still runs TearDown, which then leaves
        // the view alone.
        if (!TextShadow::_isValidFontName(kFont))
            GTEST_SKIP() << "the font " << kFont << " is not installed";
        CCDirector* director = CCDirector::sharedDirector();
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        savedFrame = view->getFrameSize();
        savedDesign = view->getDesignResolutionSize();
        savedPolicy = view->getResolutionPolicy();
        // Frame and design size are equal and the content scale is 1, so one point covers one
        // pixel and sizes in the tests can be read as pixels.
        view->setFrameSize(480, 320);
        director->setOpenGLView(view);
        view->setDesignResolutionSize(480, 320, kResolutionShowAll);
        director->setContentScaleFactor(1.0f);
        restore = true;
    }
    void TearDown()
    {
        if (restore) {
            CCEGLView* view = CCEGLView::sharedOpenGLView();
            view->setFrameSize(savedFrame.width, savedFrame.height);
            if (savedDesign.width > 0 && savedDesign.height > 0 && savedPolicy != kResolutionUnKnown)
                view->setDesignResolutionSize(savedDesign.width, savedDesign.height, savedPolicy);
        }
        // Drains the autorelease pool, so the nodes and textures a test created are let go here,
        // since these tests run no frame that would do it.
        CCPoolManager::sharedPoolManager()->pop();
    }

    // Draws the node once over an opaque grey into a w x h render texture.
    ic::Picture render(CCNode* node, int w, int h, float grey = 0.2f)
    {
        // Stays empty if the render target cannot be made, which the first check in expectMatches
        // turns into a failure.
        ic::Picture picture;
        CCRenderTexture* target = CCRenderTexture::create(w, h);
        if (!target) return picture;
        // Blue is 0.05 above red and green: the default 0.2 clears to about (51, 51, 64).
        target->beginWithClear(grey, grey, grey + 0.05f, 1);
        node->visit();
        target->end();
        CCImage* image = target->newCCImage(true);
        picture = ic::fromImage(image);
        CC_SAFE_RELEASE(image);
        return picture;
    }

    void expectMatches(const ic::Picture& ours, const std::string& name)
    {
        ASSERT_FALSE(ours.empty());
        const std::string path = referencePath(name);
        const char* update = getenv("ZR_UPDATE_FX_REFERENCES");
        // Only a value beginning with 1 writes references; the picture is then saved without being
        // compared, so such a run says nothing about the drawing.
        if (update && *update == '1') {
            ASSERT_TRUE(ic::savePng(ours, path)) << path;
            return;
        }
        ic::Picture reference = ic::load(path);
        ASSERT_FALSE(reference.empty()) << "no reference " << path;
        ic::Options options;
        options.tolerance = 40;
        options.slack = 1;
        ic::Result result = ic::compare(ours, reference, options);
        // All three must hold, so a picture of another size fails however close its pixels are.
        bool ok = result.sameSize && result.fraction <= 0.002 && result.meanAbs <= 2.0;
        // ZR_KEEP_RENDERS counts as soon as it is set, even to 0, and saves the pictures of a
        // passing test too.
        if (!ok || getenv("ZR_KEEP_RENDERS")) {
            std::string folder = ic::outputFolder("fx-renders-out");
            ic::savePng(ours, folder + "/" + name);
            ic::savePng(ic::diffPicture(ours, reference, result), folder + "/diff_" + name);
        }
        EXPECT_TRUE(ok) << name << ": " << result.describe();
    }

    CCSize savedFrame, savedDesign;
    ResolutionPolicy savedPolicy = kResolutionUnKnown;
    bool restore = false;
};

// The border is 2 pixels wide: columns and rows 0, 1, 10 and 11. The cap rectangle (4, 4, 4, 4)
// leaves 4 pixel corners, so at 140 x 48 the corners stay as they are and the middle 4 x 4
// stretches to 132 x 40.
CCScale9Sprite* panel()
{
    // 12 x 12: a light border around a warm centre
    const int n = 12;
    std::vector<unsigned char> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            unsigned char* p = &px[(y * n + x) * 4];
            bool border = x < 2 || y < 2 || x >= n - 2 || y >= n - 2;
            p[0] = border ? 240 : 170;
            p[1] = border ? 210 : 90;
            p[2] = border ? 120 : 30;
            p[3] = 255;
        }
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(&px[0], kCCTexture2DPixelFormat_RGBA8888, n, n, CCSizeMake(n, n));
    texture->autorelease();
    return CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame::createWithTexture(texture, CCRectMake(0, 0, n, n)),
                                                 CCRectMake(4, 4, 4, 4));
}

} // namespace

TEST_F(FxRenderTest, LabelWithFillColourAndBlurredShadow)
{
    CCLabelFX* label = CCLabelFX::create("Gold 123", kFont, 28);
    label->setFillColor(ccc3(255, 220, 60));
    label->setShadowOffset(CCSizeMake(2, -2));
    label->setShadowColor(ccc3(40, 0, 90));
    label->setShadowBlur(4);
    label->setPosition(ccp(100, 32));
    // A light backdrop of 0.7, against which the dark shadow shows up; on the default 0.2 it would
    // be much harder to see.
    expectMatches(render(label, 200, 64, 0.7f), "label_shadow.png");
}

TEST_F(FxRenderTest, ButtonTitledWithAnEffectLabel)
{
    CCControlButtonWithFX* button = CCControlButtonWithFX::create();
    // Only the normal state gets a background and title; render just visits the button, with no
    // touch that would change its state.
    button->setBackgroundSpriteForState(panel(), CCControlStateNormal);
    button->setTitleForState(CCString::create("Start"), CCControlStateNormal);
    button->setTitleTTFForState(kFont, CCControlStateNormal);
    button->setTitleTTFSizeForState(22, CCControlStateNormal);
    button->setTitleColorForState(ccc3(255, 255, 255), CCControlStateNormal);
    button->setShadowColor(ccc3(90, 30, 0));
    button->setShadowBlur(2);
    button->setShadowOffset(CCSizeMake(1, -2));
    button->setPreferredSize(CCSizeMake(140, 48));
    button->setPosition(ccp(80, 32));
    expectMatches(render(button, 160, 64), "button.png");
}

}  // namespace test_fx_renders
