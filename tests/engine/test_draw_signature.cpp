// The draw signature of a node tree: every change a picture would show
// changes it, what is hidden or never drawn does not, and live particles or a
// running transition make it "moving".
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "NodesStage.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "misc_nodes/CCClippingNode.h"
#include "misc_nodes/CCProgressTimer.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCDrawSignature.h"
#include "support/CCPointExtension.h"
#include "zr_render_test_util.h"

namespace test_draw_signature {

USING_NS_CC;

namespace {

// A scene of the kinds of nodes the signature looks into.
struct Tree
{
    // The create calls give autoreleased nodes and nothing in this struct retains them. The
    // pointers stay good only while the autorelease pool is undrained or the scene that took the
    // nodes as children is alive.
    CCScene* scene;
    CCLayerColor* layer;
    CCSprite* sprite;
    CCTexture2D* otherTexture;
    CCLabelTTF* label;
    CCProgressTimer* progress;
    CCLayerGradient* gradient;
    CCClippingNode* clipper;
    CCNode* hidden;
    CCSprite* hiddenChild;

    Tree()
    {
        // Both images are 8 by 8 pixels of four bytes, 256 bytes each, so a sprite given the grey
        // texture in place of the white one differs in its texture alone, not in its size.
        std::vector<unsigned char> white(8 * 8 * 4, 255), grey(8 * 8 * 4, 128);
        CCTexture2D* texture = zr_render_test::makeTexture(white, 8, 8, true);
        otherTexture = zr_render_test::makeTexture(grey, 8, 8, true);
        scene = CCScene::create();
        layer = CCLayerColor::create(ccc4(10, 20, 30, 255), 300, 200);
        scene->addChild(layer);
        sprite = CCSprite::createWithTexture(texture);
        sprite->setPosition(ccp(50, 60));
        layer->addChild(sprite);
        label = CCLabelTTF::create("score 10", "Helvetica", 20);
        layer->addChild(label);
        progress = CCProgressTimer::create(CCSprite::createWithTexture(texture));
        progress->setPercentage(40);
        layer->addChild(progress);
        gradient = CCLayerGradient::create(ccc4(255, 0, 0, 255), ccc4(0, 0, 255, 255));
        scene->addChild(gradient);
        CCSprite* stencil = CCSprite::createWithTexture(texture);
        clipper = CCClippingNode::create(stencil);
        clipper->addChild(CCSprite::createWithTexture(texture));
        scene->addChild(clipper);
        // The child is attached to an invisible parent, so it is in the tree but is not drawn. One
        // test shows the parent and expects a change, another alters the child and expects none.
        hidden = CCNode::create();
        hidden->setVisible(false);
        hiddenChild = CCSprite::createWithTexture(texture);
        hidden->addChild(hiddenChild);
        scene->addChild(hidden);
    }
};

// One entry of a table: the function edits a freshly built tree, and the text names the entry when
// an expectation fails.
struct Change
{
    const char* what;
    std::function<void(Tree&)> apply;
};

// Takes the signature of a fresh tree before and after each single edit and expects the two to
// differ.
TEST(DrawSignature, EveryChangeAPictureShowsChangesIt)
{
    // Most edits are small steps away from the values set in Tree: x goes from 50 to 51, the
    // percentage from 40 to 41, the layer's height from 200 to 201. An empty child node and a
    // delay action put nothing new on the picture, yet they must count as changes too.
    const Change changes[] = {
        {"position", [](Tree& t) { t.sprite->setPositionX(51); }},
        {"scale", [](Tree& t) { t.sprite->setScaleY(1.5f); }},
        {"rotation", [](Tree& t) { t.sprite->setRotation(10); }},
        {"skew", [](Tree& t) { t.sprite->setSkewX(5); }},
        {"anchor point", [](Tree& t) { t.sprite->setAnchorPoint(ccp(0, 0)); }},
        {"content size", [](Tree& t) { t.layer->setContentSize(CCSizeMake(300, 201)); }},
        {"z order", [](Tree& t) { t.layer->reorderChild(t.sprite, 5); }},
        {"visibility", [](Tree& t) { t.sprite->setVisible(false); }},
        {"opacity", [](Tree& t) { t.sprite->setOpacity(200); }},
        {"parent's cascaded opacity",
         [](Tree& t) {
             // Cascading goes on first, so that the opacity set next is passed down to the
             // children, the sprite among them.
             t.layer->setCascadeOpacityEnabled(true);
             t.layer->setOpacity(100);
         }},
        {"colour", [](Tree& t) { t.sprite->setColor(ccc3(255, 0, 0)); }},
        {"texture", [](Tree& t) { t.sprite->setTexture(t.otherTexture); }},
        {"texture rectangle", [](Tree& t) { t.sprite->setTextureRect(CCRectMake(0, 0, 4, 8)); }},
        {"flip", [](Tree& t) { t.sprite->setFlipX(true); }},
        {"blending", [](Tree& t) { t.sprite->setBlendFunc((ccBlendFunc){GL_ONE, GL_ONE}); }},
        {"label text", [](Tree& t) { t.label->setString("score 11"); }},
        {"progress", [](Tree& t) { t.progress->setPercentage(41); }},
        {"progress direction", [](Tree& t) { t.progress->setReverseDirection(true); }},
        {"gradient colour", [](Tree& t) { t.gradient->setEndColor(ccc3(0, 255, 0)); }},
        {"gradient direction", [](Tree& t) { t.gradient->setVector(ccp(1, 0)); }},
        {"stencil", [](Tree& t) { t.clipper->getStencil()->setPositionY(3); }},
        {"clipping inverted", [](Tree& t) { t.clipper->setInverted(true); }},
        {"a child added", [](Tree& t) { t.layer->addChild(CCNode::create()); }},
        {"an action started", [](Tree& t) { t.sprite->runAction(CCDelayTime::create(1)); }},
        {"a hidden node shown", [](Tree& t) { t.hidden->setVisible(true); }},
    };
    for (const Change& c : changes) {
        // A new tree for each entry keeps the edits from adding up.
        Tree tree;
        const ccDrawSignature before = ccDrawSignatureOf(tree.scene);
        // Two signatures of an untouched tree must agree. If they did not, the difference expected
        // after the edit would prove nothing.
        ASSERT_TRUE(before.showsSameAs(ccDrawSignatureOf(tree.scene))) << c.what;
        c.apply(tree);
        const ccDrawSignature after = ccDrawSignatureOf(tree.scene);
        // A moving signature is not even the same as itself, so without this check an edit that
        // merely made the tree moving would pass the next line too.
        EXPECT_FALSE(after.moving) << c.what;
        EXPECT_FALSE(after.showsSameAs(before)) << c.what;
        // A running action is registered with the director's shared action manager, which retains
        // its target. Stopping it keeps the sprite from living on into later tests.
        tree.sprite->stopAllActions();
    }
}

// The opposite check: edits that must leave the signature equal. The last entry sets position (50,
// 60) and the text "score 10" again, which are the values Tree starts with, so a signature that
// counted setter calls instead of comparing values would fail.
TEST(DrawSignature, WhatIsNotDrawnLeavesItAsItWas)
{
    const Change changes[] = {
        {"inside a hidden node", [](Tree& t) { t.hiddenChild->setPositionX(80); t.hiddenChild->setOpacity(3); }},
        {"tag and user data", [](Tree& t) { t.sprite->setTag(42); t.sprite->setUserData(&t); }},
        {"the same values set again", [](Tree& t) { t.sprite->setPosition(ccp(50, 60)); t.label->setString("score 10"); }},
    };
    for (const Change& c : changes) {
        Tree tree;
        const ccDrawSignature before = ccDrawSignatureOf(tree.scene);
        c.apply(tree);
        EXPECT_TRUE(ccDrawSignatureOf(tree.scene).showsSameAs(before)) << c.what;
    }
}

TEST(DrawSignature, LiveParticlesAndATransitionAreMoving)
{
    Tree tree;
    // At 100 particles a second, one step of 0.05 s emits about five of the ten. Emission stops
    // after about 0.1 s and each particle lives 0.5 s, with no variation.
    CCParticleSystemQuad* particles = CCParticleSystemQuad::createWithTotalParticles(10);
    particles->setEmissionRate(100);
    particles->setLife(0.5f);
    particles->setLifeVar(0);
    particles->setDuration(0.1f);
    tree.scene->addChild(particles);
    // An emitter without a live particle is still; it is the particles that make a tree moving,
    // not the presence of the system.
    EXPECT_FALSE(ccDrawSignatureOf(tree.scene).moving);
    particles->update(0.05f);
    ASSERT_GT(particles->getParticleCount(), 0u);
    const ccDrawSignature live = ccDrawSignatureOf(tree.scene);
    EXPECT_TRUE(live.moving);
    // While something moves, no two signatures count as equal, not even one compared with itself.
    EXPECT_FALSE(live.showsSameAs(live));
    // Emission over, the last particles gone: still again.
    for (int i = 0; i < 60 && particles->getParticleCount() > 0; ++i) particles->update(0.05f);
    // The last particle should be gone after roughly twelve steps. The loop's limit of 60 makes a
    // system that doesn't die out fail here instead of hanging the test.
    ASSERT_EQ(0u, particles->getParticleCount());
    EXPECT_FALSE(ccDrawSignatureOf(tree.scene).moving);
    // Takes the node's scheduled updates and actions off the director's shared managers, so that
    // they don't run in a later test.
    particles->cleanup();

    // The transition is not handed to the director and has not started; being the root of the tree
    // is enough to make it moving.
    CCTransitionScene* transition = CCTransitionScene::create(0.5f, CCScene::create());
    EXPECT_TRUE(ccDrawSignatureOf(transition).moving);
}

TEST(DrawSignature, TheScreenIsTheRunningSceneAndTheNotificationNode)
{
    Tree tree;
    zr_test::presentScene(tree.scene);
    const ccDrawSignature scene = ccDrawSignatureOfScreen();
    tree.sprite->setPositionX(70);
    EXPECT_FALSE(ccDrawSignatureOfScreen().showsSameAs(scene));
    // Going back to x 50 must bring back the first signature: it depends on the present state, not
    // on the edits made on the way.
    tree.sprite->setPositionX(50);
    EXPECT_TRUE(ccDrawSignatureOfScreen().showsSameAs(scene));

    CCDirector* director = CCDirector::sharedDirector();
    CCSprite* overlay = CCSprite::createWithTexture(tree.sprite->getTexture());
    // The director draws the notification node on top of the running scene and it is no child of
    // that scene, so a signature of the scene alone would miss it.
    director->setNotificationNode(overlay);
    const ccDrawSignature withOverlay = ccDrawSignatureOfScreen();
    EXPECT_FALSE(withOverlay.showsSameAs(scene));
    overlay->setPositionX(9);
    EXPECT_FALSE(ccDrawSignatureOfScreen().showsSameAs(withOverlay));
    // The director is shared by the tests, so the overlay must come off again. That also shows the
    // signature returning to the one without it.
    director->setNotificationNode(NULL);
    EXPECT_TRUE(ccDrawSignatureOfScreen().showsSameAs(scene));
    zr_test::presentEmptyScene();
}

// For these labels the signature must follow what is written and how, not which texture object
// holds the result. A plain sprite is different: there, another texture is a change.
TEST(DrawSignature, TextLabelsAlikeShowTheSameWhateverTextureTheyDrawInto)
{
    // Two labels alike that draw into textures of their own (the shared ones dropped in
    // between) still show the same.
    CCLabelFX* a = CCLabelFX::create("黄巾之乱", "Helvetica", 14);
    cocos2d::ccPurgeLabelTextures();
    CCLabelFX* b = CCLabelFX::create("黄巾之乱", "Helvetica", 14);
    // If both labels still shared one texture, the equality below would say nothing about separate
    // textures.
    ASSERT_NE(a->getTexture(), b->getTexture());
    EXPECT_TRUE(ccDrawSignatureOf(a).showsSameAs(ccDrawSignatureOf(b)));
    // Each later comparison is against this state. Text and font size are put back before the next
    // property is changed, so each check sees one difference only.
    const ccDrawSignature before = ccDrawSignatureOf(b);
    b->setString("讨伐董卓");
    EXPECT_FALSE(ccDrawSignatureOf(b).showsSameAs(before)) << "text";
    b->setString("黄巾之乱");
    EXPECT_TRUE(ccDrawSignatureOf(b).showsSameAs(before));
    b->setFontSize(16);
    EXPECT_FALSE(ccDrawSignatureOf(b).showsSameAs(before)) << "font size";
    b->setFontSize(14);
    b->setShadowOffset(CCSizeMake(3, -3));
    EXPECT_FALSE(ccDrawSignatureOf(b).showsSameAs(before)) << "shadow offset";
}

}  // namespace

}  // namespace test_draw_signature
