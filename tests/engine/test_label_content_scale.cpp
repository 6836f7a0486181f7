// Labels under a content scale: the text is drawn in pixels and the node sized in points.

#include <gtest/gtest.h>

#include "cocos2d.h"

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
