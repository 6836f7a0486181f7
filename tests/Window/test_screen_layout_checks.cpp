// The look checks themselves (ScreenLayoutChecks.h): small screens built in
// code, each with one fault, that the check of that fault reports, and a sound
// screen that every check passes.

#include "ScreenLayoutChecks.h"

#include <gtest/gtest-spi.h>

#include <functional>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "sprite_nodes/CCSprite.h"

namespace test_screen_layout_checks {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* kPanel = "images/common/panel_bg.png";
const char* kArt = "images/timed/step_open.png";

CCLabelTTF* text(CCNode* parent, const char* string, float x, float y, float size = 14)
{
    CCLabelTTF* label = CCLabelTTF::create(string, "Helvetica", size);
    label->setPosition(ccp(x, y));
    parent->addChild(label);
    return label;
}

CCSprite* art(CCNode* parent, float x, float y)
{
    CCSprite* sprite = CCSprite::create(kArt);
    sprite->setScale(2);
    sprite->setPosition(ccp(x, y));
    parent->addChild(sprite);
    return sprite;
}

class LookChecks : public ::testing::Test
{
protected:
    void SetUp() override { zrtest::UseShippedResources(); }

    // A pop-up: a dimmed backdrop over the whole screen and a panel of
    // 240x240 points in its middle (from (40, 120) on the 320x480 screen).
    CCLayer* popUp()
    {
        CCLayer* root = CCLayer::create();
        root->addChild(CCLayerColor::create(ccc4(0, 0, 0, 150)));
        m_panel = CCScale9Sprite::create(kPanel);
        m_panel->setPreferredSize(CCSizeMake(240, 240));
        m_panel->setPosition(ccp(160, 240));
        root->addChild(m_panel);
        m_root = root;
        return root;
    }

    // Frames the screen as the running scene draws it.
    void settle()
    {
        CCScene* scene = CCScene::create();
        scene->addChild(m_root);
        zr_test::presentScene(scene);
        zr_test::runFrames(2, 1.0f / 60.0f);
    }

    zr_test::ScopedStage m_stage{zr_test::portraitStage()};
    CCLayer* m_root = nullptr;

public:
    CCScale9Sprite* m_panel = nullptr;
};

}  // namespace

TEST_F(LookChecks, ASoundScreenPassesEveryCheck)
{
    CCLayer* root = popUp();
    text(root, "联盟日志", 160, 340, 16);
    // The text above its art, as a step's figures stand on its glow.
    art(root, 100, 260);
    text(root, "九折", 100, 260, 12);
    text(root, "说明文字", 220, 260, 12);
    CCControlButton* button = CCControlButton::create("确定", "Helvetica", 14);
    button->setPreferredSize(CCSizeMake(100, 36));
    button->setPosition(ccp(160, 160));
    root->addChild(button);
    // A colour layer short of the screen lets through its own share only.
    CCLayerColor* band = CCLayerColor::create(ccc4(0, 0, 0, 120), 200, 30);
    band->setPosition(ccp(60, 200));
    root->addChild(band);
    settle();

    zrtest::expectScreenFits(root, zrtest::kPopUp);
}

TEST_F(LookChecks, ATextOverATextIsReported)
{
    CCLayer* root = popUp();
    text(root, "剩余次数", 160, 240);
    text(root, "下次回复", 170, 244);
    settle();

    EXPECT_NONFATAL_FAILURE(zrtest::expectTextsInPlace(root), "a text over a text");
}

TEST_F(LookChecks, ATextPastItsButtonIsReported)
{
    CCLayer* root = popUp();
    CCScale9Sprite* background = CCScale9Sprite::create(kPanel);
    CCControlButton* button = CCControlButton::create(CCLabelTTF::create("一个很长很长的按钮标题", "Helvetica", 14), background);
    button->setAdjustBackgroundImage(false);
    button->setPreferredSize(CCSizeMake(60, 30));
    button->setPosition(ccp(160, 200));
    root->addChild(button);
    settle();

    EXPECT_NONFATAL_FAILURE(zrtest::expectTextsInPlace(root), "a text past its frame");
}

TEST_F(LookChecks, ArtDrawnOverATextIsReported)
{
    CCLayer* root = popUp();
    text(root, "九折", 100, 260, 12);
    art(root, 100, 260);
    settle();

    EXPECT_NONFATAL_FAILURE(zrtest::expectTextsInPlace(root), "art over a text");
}

// Each body that lets the screen beneath show through: a faint panel, a list
// without a backing, a dim layer fainter over a part than its own share.
TEST_F(LookChecks, ASeeThroughBodyIsReported)
{
    struct Case
    {
        const char* name;
        std::function<void(LookChecks&, CCLayer*)> fault;
    };
    const Case cases[] = {
        {"faint panel", [](LookChecks& t, CCLayer*) { t.m_panel->setOpacity(200); }},
        {"list without a backing",
         [](LookChecks&, CCLayer* root) {
             CCScrollView* list = CCScrollView::create(CCSizeMake(200, 300));
             list->setPosition(ccp(60, 100));
             list->addChild(CCLabelTTF::create("好友", "Helvetica", 14));
             root->addChild(list);
         }},
        {"faint panel on a dim band",
         [](LookChecks& t, CCLayer* root) {
             t.m_panel->removeFromParent();
             CCLayerColor* band = CCLayerColor::create(ccc4(0, 0, 0, 160), 320, 300);
             band->setPosition(ccp(0, 90));
             root->addChild(band);
             CCScale9Sprite* panel = CCScale9Sprite::create(kPanel);
             panel->setPreferredSize(CCSizeMake(200, 200));
             panel->setPosition(ccp(160, 240));
             panel->setOpacity(180);
             root->addChild(panel);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCLayer* root = popUp();
        c.fault(*this, root);
        settle();
        EXPECT_NONFATAL_FAILURE(zrtest::expectBodiesHide(root), "shows through a body");
    }
}

}  // namespace test_screen_layout_checks
