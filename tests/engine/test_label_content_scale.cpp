// Labels under a content scale: the text is drawn in pixels and the node sized in points.

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "label_nodes/CCLabelTTF.h"
#include "textures/CCTexture2D.h"

namespace test_label_content_scale {

USING_NS_CC;

namespace {

class LabelContentScaleTest : public ::testing::Test {
protected:
    void TearDown() override { CCDirector::sharedDirector()->setContentScaleFactor(1.0f); }
};

}  // namespace

TEST_F(LabelContentScaleTest, TextIsDrawnInPixelsAndSizedInPoints)
{
    CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    CCLabelTTF* plain = CCLabelTTF::create("Hello 你好", "Helvetica", 20);
    ASSERT_TRUE(plain);
    const CCSize points = plain->getContentSize();
    const unsigned int pixels = plain->getTexture()->getPixelsWide();
    ASSERT_GT(points.width, 0);

    CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
    CCLabelTTF* sharp = CCLabelTTF::create("Hello 你好", "Helvetica", 20);
    ASSERT_TRUE(sharp);
    EXPECT_NEAR(sharp->getContentSize().width, points.width, 1.0f);
    EXPECT_NEAR(sharp->getContentSize().height, points.height, 1.0f);
    EXPECT_NEAR((double)sharp->getTexture()->getPixelsWide(), 2.0 * pixels, 3.0);
    // The whole texture is shown, nothing past its pixels.
    EXPECT_FLOAT_EQ(sharp->getTexture()->getMaxS(), 1.0f);
    EXPECT_FLOAT_EQ(sharp->getTexture()->getMaxT(), 1.0f);
    EXPECT_FLOAT_EQ(sharp->getTextureRect().size.width, sharp->getContentSize().width);

    // Dimensions are points too.
    sharp->setDimensions(CCSizeMake(60, 0));
    EXPECT_FLOAT_EQ(sharp->getContentSize().width, 60);
    EXPECT_EQ(120u, sharp->getTexture()->getPixelsWide());
}

// At a content scale of 2 the text is drawn with twice the texels; its size in
// points stays that of scale 1, with or without dimensions.
TEST_F(LabelContentScaleTest, SameSizeInPointsWithOrWithoutDimensions)
{
    CCDirector* director = CCDirector::sharedDirector();
    struct Case {
        const char* text;
        CCSize dimensions;
    };
    const Case cases[] = {{"Hello 你好", CCSizeZero}, {"Hello world 你好 wraps here", CCSizeMake(60, 0)}};
    for (const Case& c : cases) {
        director->setContentScaleFactor(1.0f);
        CCLabelTTF* one = CCLabelTTF::create(c.text, "Helvetica", 20, c.dimensions, kCCTextAlignmentLeft);
        director->setContentScaleFactor(2.0f);
        CCLabelTTF* two = CCLabelTTF::create(c.text, "Helvetica", 20, c.dimensions, kCCTextAlignmentLeft);
        director->setContentScaleFactor(1.0f);
        ASSERT_TRUE(one && two);
        // Font metrics round per line at either size.
        EXPECT_NEAR(one->getContentSize().width, two->getContentSize().width, 1.0f) << c.text;
        EXPECT_NEAR(one->getContentSize().height, two->getContentSize().height, 0.03f * one->getContentSize().height)
            << c.text;
        EXPECT_NEAR(2.0f * one->getTexture()->getPixelsWide(), (float)two->getTexture()->getPixelsWide(), 2.0f)
            << c.text;
        EXPECT_NEAR(two->getContentSize().width, two->getTextureRect().size.width, 0.01f) << c.text;
    }
}

}  // namespace test_label_content_scale
