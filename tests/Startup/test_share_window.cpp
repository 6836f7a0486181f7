// The share window: the 3-second lock on confirm, the share report 11812
// and the reward reply 11813, WeChat's answers while it is open.

#include "SharingTestSupport.h"

#include "../Window/DialogTestSupport.h"
#include "../Window/RewardTestSupport.h"

#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "LoopbackGameServer.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Settings.h"

namespace test_share_window {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace sharing_test;

namespace {

// Reward bundles: 5000 coin, 20 gold and one sword; 300 reputation and one general.
const char kBundleOne[] = "00 00 13 88  00 00 00 00  00 00 00 00  00 00 00 14  00 00 00 00  00 01 2A F9 01 00 00 01  00 00";
// Amounts are four bytes, big-endian: 00 00 01 2C is 300. The 00 00 after it is an empty item
// list, where the first bundle has 00 01 and its sword; the general's list follows.
const char kBundleTwo[] = "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 01 2C  00 00  00 01 00 03 00 01 27 11";

class ShareWindowTest : public SharingTest
{
protected:
    void SetUp() override
    {
        SharingTest::SetUp();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_RoleData::getInstance()->setLevel(35);
        share = ZR_LayerWeiboShare::create();
        ASSERT_NE(nullptr, share);
        scene->addChild(share);
        share->setString("主公张三已经35级了", "1350");
        zr_test::runFrame(0.0f);
    }
    // Resets the settings because wechatAnswers() stores an app id in them, and drops the role
    // data with its level 35.
    void TearDown() override
    {
        ZR_Settings::getInstance()->reset();
        SharingTest::TearDown();
        ZR_RoleData::destroyInstance();
    }
    // True only while the window hangs directly in the scene. Tests set share to null once the
    // window is gone, and that also reads as closed.
    bool open() { return share && share->getParent() == scene; }
    size_t wechatRequests() { return WeChatApi::shared()->requests().size(); }
    // WeChat's answer to a sent message, through the URL callback.
    void wechatAnswers(int errCode)
    {
        // The id is stored before registerApp(1) so that registration can find it, and the
        // callback URL below uses the same id as its scheme.
        ZR_Settings::getInstance()->set("wechat.app_id.1", "wxtest01");
        ZR_WeChatManager::getInstance()->registerApp(1);
        WeChatApi::shared()->queueResponse(kWeChatRespSendMessage, errCode);
        EXPECT_TRUE(ZR_WeChatManager::getInstance()->handleOpenURL("wxtest01://platformId=wechat"));
    }

    ZR_LayerWeiboShare* share = nullptr;
};

// The lock runs from the tap that sent, and ignored taps do not extend it. Taps at 0, 1 and 2 s
// give one request, the one at 2.8 s is still ignored, and at 3.2 s the button sends again. Had
// the tap at 2 s restarted the lock, it would last until 5 s.
TEST_F(ShareWindowTest, ConfirmSendsTheTextToTheMomentsOnceWithinThreeSeconds)
{
    CCControlButton* ok = nullptr;
    for (CCControlButton* b : zrtest::all<CCControlButton>(share))
        if (b->getTitleForState(CCControlStateNormal)->m_sString == "分享")
            ok = b;
    ASSERT_NE(nullptr, ok);
    window_test::Finger finger;
    finger.tap(ok);
    zr_test::runFrames(10, 0.1f);
    finger.tap(ok);
    zr_test::runFrames(10, 0.1f);
    finger.tap(ok);
    ASSERT_EQ(1u, wechatRequests());
    const WeChatMessageRequest& sent = WeChatApi::shared()->requests()[0];
    EXPECT_TRUE(sent.bText);
    EXPECT_EQ(1, sent.scene);
    EXPECT_EQ("主公张三已经35级了", sent.text);
    EXPECT_TRUE(share->isLocked());

    zr_test::runFrames(8, 0.1f);  // under 3 s since the first tap
    finger.tap(ok);
    EXPECT_EQ(1u, wechatRequests());
    zr_test::runFrames(4, 0.1f);
    EXPECT_FALSE(share->isLocked());
    finger.tap(ok);
    EXPECT_EQ(2u, wechatRequests());

    // A touch that leaves the button sends nothing; the window swallows it.
    zr_test::runFrames(35, 0.1f);
    // The 3.5 s just run outlast the second lock, so a missing request below is due to the finger
    // leaving the button. The button's position is in its parent's space, hence the conversion
    // through the parent.
    CCPoint mid = ok->getParent()->convertToWorldSpace(ok->getPosition());
    finger.at(mid.x, mid.y);
    finger.send(0);
    finger.at(20, 20);
    finger.send(1);
    finger.send(2);
    EXPECT_EQ(2u, wechatRequests());
    EXPECT_TRUE(open());
}

TEST_F(ShareWindowTest, WeChatMissingOrOldShowsItsNoticeAndTheWindowStays)
{
    WeChatApi::shared()->setInstalled(false);
    share->onConfirmClicked(nullptr, 0);
    WeChatApi::shared()->setInstalled(true);
    WeChatApi::shared()->setApiSupported(false);
    // Waits longer than the 3-second lock, so that it cannot be what stops the second confirm.
    zr_test::runFrames(35, 0.1f);
    share->onConfirmClicked(nullptr, 0);
    EXPECT_EQ((std::vector<std::string>{"还未安装微信或还未登录微信", "微信版本过低"}), dialogs.lites);
    EXPECT_EQ(0u, wechatRequests());
    EXPECT_TRUE(open());
}

TEST_F(ShareWindowTest, CancelCloses)
{
    window_test::Finger finger;
    for (CCControlButton* b : zrtest::all<CCControlButton>(share))
        if (b->getTitleForState(CCControlStateNormal)->m_sString == "取消")
            finger.tap(b);
    EXPECT_FALSE(open());
    EXPECT_EQ(0u, wechatRequests());
}

TEST_F(ShareWindowTest, WeChatSuccessReportsTheKindAndTheRewardsArrive)
{
    SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    SocketClient::getInstance();
    zrtest::PumpFrames(1);
    ASSERT_TRUE(zrtest::ConnectClient(server));
    // Result 01 and the count 00 02 come before the two bundles.
    server.answer(11812, zrtest::LoopbackGameServer::Frame(
                             11813, zrtest::HexBytes(std::string("01 00 02 ") + kBundleOne + " " + kBundleTwo)));
    // Marks how many frames the server had already received, so that the checks below look only at
    // later ones.
    size_t before = server.frames().size();

    share->setType(10006);
    share->onConfirmClicked(nullptr, 0);
    wechatAnswers(0);
    ASSERT_TRUE(zrtest::WaitUntil([&] { return FramesOf(server, before, 11812).size() == 1; }));
    // The length 00 07 counts itself, 2E 24 is 11812 and 27 16 is the kind 10006 set above.
    EXPECT_EQ(std::vector<std::string>{"00 07 00 2E 24 27 16"}, FramesOf(server, before, 11812));
    EXPECT_TRUE(dialogs.lites.empty()) << "the bridge leaves the notice to the window";
    EXPECT_TRUE(FramesOf(server, before, 10130).empty());
    EXPECT_EQ(0u, ZR_RoleData::getInstance()->getLastWeiXinShareSec());

    std::vector<ZR_LayerRewardMore*> popups;
    // Frames are pumped inside the condition because the client handles the reply on a frame;
    // waiting alone would not open the pop-up.
    ASSERT_TRUE(zrtest::WaitUntil([&] {
        zrtest::PumpFrames(1);
        popups = zrtest::all<ZR_LayerRewardMore>(scene);
        return !popups.empty();
    }));
    // Both bundles share one pop-up, so the captions of the first and the second are looked for in
    // the same window.
    ASSERT_EQ(1u, popups.size());
    zrtest::PumpFrames(2);
    for (const char* caption : {"银两*5000", "元宝*20", "青锋剑*1", "声望*300", "赵云飞*1"})
        EXPECT_TRUE(zrtest::showsText(popups[0], caption)) << caption;
    EXPECT_EQ(20, popups[0]->getZOrder());
    EXPECT_EQ(std::vector<std::string>{"分享成功"}, dialogs.lites);
    EXPECT_EQ("remove", dialogs.calls.front());
    // The window waits behind the pop-up until the player closes it.
    EXPECT_EQ(share, popups[0]->getLogicParent());

    // The role's level is reported when no kind is given.
    ZR_LayerWeiboShare* second = ZR_LayerWeiboShare::create();
    scene->addChild(second);
    second->onSuccess();
    ASSERT_TRUE(zrtest::WaitUntil([&] { return FramesOf(server, before, 11812).size() == 2; }));
    // No setType() call was made on this window, so the last two bytes are 00 23, the level 35
    // from SetUp.
    EXPECT_EQ("00 07 00 2E 24 00 23", FramesOf(server, before, 11812)[1]);
    second->removeFromParent();
    // The client is a singleton and the server a local, so the client is taken down before the
    // server goes out of scope.
    SocketClient::destroyInstance();
}

TEST_F(ShareWindowTest, RepliesByResult)
{
    struct Case
    {
        std::string body;  // after the id
        const char* notice;
        bool staysOpen;
        size_t popups;
    };
    // Among these rows only result 1 keeps the window, and a count of 00 00 opens no pop-up.
    // Results 2 and 3 close it with notices of their own.
    const Case cases[] = {
        {"01 00 00", "分享成功", true, 0},
        {std::string("01 00 01 ") + kBundleOne, "分享成功", true, 1},
        {"02", "不能重复分享", false, 0},
        {"03", "没有可以分享的事件", false, 0},
        {"00", "分享成功", false, 0},
        {"07", "分享成功", false, 0},
    };
    for (const Case& c : cases)
    {
        // The first row uses the window from SetUp; each later one needs a fresh window, since the
        // end of the loop drops the old one.
        if (!share)
        {
            share = ZR_LayerWeiboShare::create();
            scene->addChild(share);
        }
        // The reply may close the window, and its parent is read afterwards; this reference keeps
        // it alive until the release below.
        share->retain();
        dialogs.lites.clear();
        Deliver(share, std::string("00 2E 25 ") + c.body);
        zr_test::runFrame(0.0f);
        EXPECT_EQ(std::vector<std::string>{c.notice}, dialogs.lites) << c.body;
        std::vector<ZR_LayerRewardMore*> popups = zrtest::all<ZR_LayerRewardMore>(scene);
        EXPECT_EQ(c.popups, popups.size()) << c.body;
        // A pop-up takes the window out of the scene and holds it as its logic parent, so that
        // counts as staying too.
        bool stays = share->getParent() == scene || (!popups.empty() && popups[0]->getLogicParent() == share);
        EXPECT_EQ(c.staysOpen, stays) << c.body;
        // Clears the window and its pop-ups so that the next row counts only its own.
        scene->removeAllChildrenWithCleanup(true);
        share->release();
        share = nullptr;
        zr_test::runFrame(0.0f);
    }
}

TEST_F(ShareWindowTest, AShortOrForeignReplyChangesNothing)
{
    Deliver(share, "00 2E 25");
    Deliver(share, "00 2E 24 02");  // not its reply
    Deliver(share, std::string("00 2E 25 01 00 02 ") + kBundleOne + " 00 00");  // second bundle cut short
    zr_test::runFrame(0.0f);
    // A single notice shows that the first two replies had no effect: one ends after its id, the
    // other carries id 11812. Only the third, with result 1, reached the window.
    EXPECT_EQ(std::vector<std::string>{"分享成功"}, dialogs.lites);
    EXPECT_EQ(1u, zrtest::all<ZR_LayerRewardMore>(scene).size()) << "the whole first bundle is shown";
}

TEST_F(ShareWindowTest, WeChatFailureClosesTheWindowAndReportsNothing)
{
    share->onConfirmClicked(nullptr, 0);
    // WeChat's code -2 means that the user cancelled; the window treats it as a failure.
    wechatAnswers(-2);
    EXPECT_EQ(std::vector<std::string>{"分享失败"}, dialogs.lites);
    EXPECT_FALSE(open());
    // Closed and gone: WeChat no longer reports to it.
    share = nullptr;
    zr_test::runFrame(0.0f);
    EXPECT_EQ(nullptr, ZR_WeChatManager::getInstance()->getDelegate());
}

TEST_F(ShareWindowTest, OnlyTheNewestWindowHearsWeChat)
{
    ZR_LayerWeiboShare* newer = ZR_LayerWeiboShare::create();
    scene->addChild(newer);
    // The newer window has taken over as delegate although the older one is still open. When the
    // older one leaves, it must clear the delegate only if that is still itself.
    EXPECT_EQ(newer, ZR_WeChatManager::getInstance()->getDelegate());
    share->removeFromParent();
    share = nullptr;
    zr_test::runFrame(0.0f);
    EXPECT_EQ(newer, ZR_WeChatManager::getInstance()->getDelegate()) << "an older window leaves the newer one";
    newer->removeFromParent();
    zr_test::runFrame(0.0f);
    EXPECT_EQ(nullptr, ZR_WeChatManager::getInstance()->getDelegate());
}

TEST_F(ShareWindowTest, MicroblogSharesReachTheWindowToo)
{
    WeiboManager::getInstance()->setDelegate(share);
    // The window shows its own short failure notice, not the longer text it is given here.
    WeiboManager::getInstance()->onShareFail("分享失败,不能过于频繁分享");
    EXPECT_EQ(std::vector<std::string>{"分享失败"}, dialogs.lites);
    EXPECT_FALSE(open());
    share = nullptr;
    zr_test::runFrame(0.0f);
    EXPECT_EQ(nullptr, WeiboManager::getInstance()->getDelegate());
}

}  // namespace

}  // namespace test_share_window
