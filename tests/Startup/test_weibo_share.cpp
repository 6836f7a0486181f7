// Share texts and the least share window.

#include "DataFixtures.h"
#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SinaWeibo/WeiboManager.h"
#include "SocketClient.h"
#include "support/user_default/CCUserDefault.h"

#include <gtest/gtest.h>

namespace test_weibo_share {

// Checks the shipped share texts, the bound kind read from the user defaults, and the share
// window's text, number and kind. Each test destroys the SocketClient at its end, because the
// manager and the window register with it and would otherwise leave that registration to the next
// test.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

TEST(WeiboManager, ShareTextsByNumberAndService)
{
    zrtest::UseShippedResources();
    WeiboManager* weibo = WeiboManager::getInstance();
    struct Case
    {
        int number;
        int service;
        std::string expected;
    };
    // The service picks the wording, as the two variants of number 1 show. Numbers 5 and -1 have
    // no text and give a single space, not an empty string or null. The %s and %d places stay
    // unfilled here.
    const Case cases[] = {
        {1, 0, "主公%s已经%d级了，麾下猛将如云"},
        {1, 1, "主公%s已达%d级，麾下猛将如云"},
        {2, 0, "主公%s鸿运当头，获得了%s，谁与争锋！"},
        {5, 0, " "},
        {-1, 0, " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, weibo->getRandmessage(c.number, c.service)) << c.number << "/" << c.service;
    SocketClient::destroyInstance();  // the bridge registered with it
}

TEST(WeiboManager, NoBoundKindByDefault)
{
    CCUserDefault::sharedUserDefault()->setIntegerForKey("LastWeiboType", 0);
    EXPECT_EQ(0, WeiboManager::getInstance()->getWeiboType());
    // Writing the default directly is enough: getWeiboType gives the new value at once, without a
    // login.
    CCUserDefault::sharedUserDefault()->setIntegerForKey("LastWeiboType", 2);
    EXPECT_EQ(2, WeiboManager::getInstance()->getWeiboType());
    // Put back to 0 so that later tests do not start on a bound device.
    CCUserDefault::sharedUserDefault()->setIntegerForKey("LastWeiboType", 0);
    SocketClient::destroyInstance();
}

TEST(ZRLayerWeiboShare, ShowsTheTextAndKeepsTheKind)
{
    zrtest::UseShippedResources();
    CCScene* scene = zr_test::presentEmptyScene();
    ZR_LayerWeiboShare* share = ZR_LayerWeiboShare::create();
    ASSERT_NE(nullptr, share);
    // The window needs a parent, since going back works by removing it from there.
    scene->addChild(share);
    EXPECT_EQ(0, share->getType());
    share->setType(10006);
    EXPECT_EQ(10006, share->getType());
    share->setString("分享的文字", "1350");
    EXPECT_EQ("分享的文字", share->getShareText());
    EXPECT_EQ("1350", share->getNumberText());
    share->setString(nullptr, nullptr);
    EXPECT_EQ("分享的文字", share->getShareText()); // a null text leaves the label
    // After this call the scene has let go of the window, so share is not used again.
    share->onBackClicked(nullptr, 0);
    EXPECT_EQ(0u, scene->getChildrenCount());
    zr_test::runFrame(0.0f);
    SocketClient::destroyInstance();  // the window registered with it
}

}  // namespace

}  // namespace test_weibo_share
