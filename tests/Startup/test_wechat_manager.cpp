// The WeChat bridge over the SDK stand-in: text shares, the invitation
// picture (rendered to "webchat.png", re-encoded, thumbnailed), WeChat's
// answers through the URL callback and the report 10130.

#include "SharingTestSupport.h"

#include "../Window/RewardTestSupport.h"

#include "CcbiWriter.h"
#include "DataFixtures.h"
#include "Game/Login/ZR_ServerList.h"
#include "LoopbackGameServer.h"
#include "ReferenceImageCompare.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketTestSupport.h"
#include "WeChatSdk/ZR_LayerWebChatInvite.h"
#include "WeChatSdk/ZR_WeChatImage.h"
#include "ZR_Settings.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"

#include <sys/stat.h>

namespace test_wechat_manager {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace sharing_test;
namespace ic = zr_image_compare;

namespace {

// Serves also as the URL scheme: the callback addresses in these tests are this id followed by
// "://".
const char kAppId[] = "wx5f1e0c3a9b7d2e41";

// The channel's login background, which the login screens ship: a gradient,
// a panel, and a member for its own owner that the picture must not bind.
void writeLoginBackground()
{
    ccbi::Document doc("CCLayer");
    ccbi::Node& root = doc.root();
    root.contentSize(960, 640);
    // The vector (0, -1) runs the gradient downwards, from startColor at the top to endColor at
    // the bottom, and full opacity at both ends hides what lies behind. The picture test compares
    // the result with a saved reference, so changing colours or sizes here shows up there.
    root.child("CCLayerGradient")
        .contentSize(960, 640)
        .color3("startColor", 200, 120, 50)
        .color3("endColor", 60, 20, 20)
        .byteValue("startOpacity", 255)
        .byteValue("endOpacity", 255)
        .point("vector", 0, -1);
    root.child("CCSprite")
        .position(480, 520)
        .spriteFrame("displayFrame", "", "images/common/panel_bg.png")
        .scale(5, 1.5f);
    // The invitation picture has a version label of its own. If loading the background bound this
    // member to the picture, the version would read "login" instead of "1.0.0".
    root.child("CCLabelTTF")
        .member("m_pLabelVersion")
        .position(20, 20)
        .text("string", "login")
        .fontTTF("fontName", "Helvetica")
        .floatScale("fontSize", 12);
    zrtest::WriteDataFile("ccbfiles/gui_login_main.ccbi", doc.byteString());
    // CCFileUtils remembers where it found a file, so a path looked up before this write could
    // still lead to the shipped background.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

class WeChatTest : public SharingTest
{
protected:
    void SetUp() override
    {
        SharingTest::SetUp();
        writeLoginBackground();
        wechat = ZR_WeChatManager::getInstance();
        ZR_ServerList::m_nSelectServerid = 7;
        // Starts at zero so that the time stored by a successful share can be told from an older
        // one.
        ZR_RoleData::getInstance()->setLastWeiXinShareSec(0);
        ZR_Settings::getInstance()->set("wechat.app_id.1", kAppId);
        // registerApp takes the id from the setting made just above. A failed ASSERT in SetUp
        // skips the test body but still runs TearDown.
        ASSERT_TRUE(wechat->registerApp(1));
    }
    void TearDown() override
    {
        ZR_Settings::getInstance()->reset();
        ZR_ServerList::m_nSelectServerid = 0;
        // The shipped background again for the tests that follow.
        zrtest::RemoveDataFile("ccbfiles/gui_login_main.ccbi");
        // Needed after the removal, or the remembered path would point at a deleted file.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        SharingTest::TearDown();
    }
    // Plays WeChat's reply to a share. The response is queued first and reaches the manager when
    // the callback URL is handled, so the order of the two steps matters.
    void answer(int errCode)
    {
        WeChatApi::shared()->queueResponse(kWeChatRespSendMessage, errCode);
        EXPECT_TRUE(wechat->handleOpenURL(std::string(kAppId) + "://platformId=wechat"));
    }
    const std::vector<WeChatMessageRequest>& sent() { return WeChatApi::shared()->requests(); }
    std::string picturePath() const { return dir.path() + "webchat.png"; }

    ZR_WeChatManager* wechat = nullptr;
};

TEST_F(WeChatTest, TextSharesNeedAnInstalledRecentWeChat)
{
    struct Case
    {
        bool installed, supported, accepts;
        const char* notice;
        bool result;
    };
    // The second row lacks both conditions and gets the first notice, so installation is checked
    // before the version. In the fourth row WeChat itself refuses: the request is made, the result
    // is false and no notice appears.
    const Case cases[] = {
        {false, true, true, "还未安装微信或还未登录微信", false},
        {false, false, true, "还未安装微信或还未登录微信", false},
        {true, false, true, "微信版本过低", false},
        {true, true, false, nullptr, false},
        {true, true, true, nullptr, true},
    };
    // Kept for comparison at the end, so the test does not depend on the scene's starting value.
    const int scene = wechat->getShareScene();
    size_t requests = 0;
    for (const Case& c : cases)
    {
        WeChatApi::shared()->setInstalled(c.installed);
        WeChatApi::shared()->setApiSupported(c.supported);
        WeChatApi::shared()->setAccepts(c.accepts);
        // Each row expects just its own notice, or an empty list where the notice is null.
        dialogs.lites.clear();
        EXPECT_EQ(c.result, wechat->sendText("来玩吧", 1));
        EXPECT_EQ(c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}, dialogs.lites);
        if (c.installed && c.supported)
        {
            // Counts attempts, not successes: the refused row makes it 1 and the accepted one 2.
            ASSERT_EQ(++requests, sent().size());
            EXPECT_TRUE(sent().back().bText);
            EXPECT_EQ("来玩吧", sent().back().text);
            EXPECT_EQ(1, sent().back().scene);
        }
        EXPECT_EQ(requests, sent().size());
    }
    EXPECT_EQ(scene, wechat->getShareScene()) << "a text share leaves the scene alone";

    // Missing or old: no picture is made either.
    for (int missing = 0; missing < 2; ++missing)
    {
        // The first pass has WeChat missing, the second has it installed but too old.
        WeChatApi::shared()->setInstalled(missing == 0 ? false : true);
        WeChatApi::shared()->setApiSupported(missing == 0 ? true : false);
        wechat->sendTextAndImage("邀请", "AB12CD", 1);
    }
    EXPECT_EQ(requests, sent().size());
    // No file means that the check comes before the picture is drawn and saved, not just before it
    // is sent.
    EXPECT_FALSE(zr_test::ServicesTempDir::exists(picturePath()));
    EXPECT_EQ(scene, wechat->getShareScene());
}

TEST_F(WeChatTest, TheInvitePictureHoldsItsLayoutTheBackgroundAndTheVersion)
{
    ZR_LayerWebChatInvite* picture = ZR_LayerWebChatInvite::create();
    ASSERT_NE(nullptr, picture);
    ASSERT_NE(nullptr, picture->getFileNode());
    ASSERT_NE(nullptr, picture->getLabelVersion());
    EXPECT_EQ("1.0.0", std::string(picture->getLabelVersion()->getString()));
    // The file node holds one child, the root of the loaded background, so it was loaded once.
    ASSERT_EQ(1u, picture->getFileNode()->getChildrenCount()) << "the login background";
    // The background's own member stays its own.
    EXPECT_TRUE(zrtest::showsText(picture->getFileNode(), "login"));
    picture->setInviteCode("AB12CD");
    picture->setTextDetail("我在[7区  ]等你！");
    EXPECT_EQ("AB12CD", std::string(picture->getInviteCodeLabel()->getString()));
    EXPECT_EQ("我在[7区  ]等你！", std::string(picture->getLabelDetail()->getString()));
    // The server line is drawn, not only held.
    EXPECT_GT(picture->getLabelDetail()->getContentSize().width, 0.0f);
    EXPECT_GT(picture->getLabelDetail()->getContentSize().height, 0.0f);
    // A null code empties the label instead of leaving "AB12CD" in it.
    picture->setInviteCode(nullptr);
    EXPECT_EQ("", std::string(picture->getInviteCodeLabel()->getString()));
}

// Leaves the label's rectangle (with a margin) out of the comparison of a
// 640x960 pixel picture: glyphs come from the machine's fonts.
void ignoreLabel(std::vector<unsigned char>& regions, CCNode* label, int margin)
{
    // boundingBox is given in the parent's coordinates, which is why the parent and not the label
    // converts both corners.
    CCRect box = label->boundingBox();
    CCPoint lo = label->getParent()->convertToWorldSpace(box.origin);
    CCPoint hi = label->getParent()->convertToWorldSpace(ccp(box.getMaxX(), box.getMaxY()));
    const float k = CC_CONTENT_SCALE_FACTOR();
    // World y counts up from the bottom and picture rows count down from the top, so the label's
    // upper edge gives the first row. With a scale of 1, a label from y 100 to 120 and a margin of
    // 4 cover rows 836 to 864.
    ic::markRect(regions, 640, 960, (int)(lo.x * k) - margin, 960 - (int)(hi.y * k) - margin,
                 (int)(hi.x * k) + margin, 960 - (int)(lo.y * k) + margin, ic::kIgnore);
}

TEST_F(WeChatTest, APictureShareWritesWebchatPngAndSendsItWithAThumbnail)
{
    // Fixes the window at the size of the reference picture. It has to last until the end of the
    // test, because the label positions taken from the second layout depend on it.
    zr_test::ScopedStage phone(zr_test::portraitStage());
    const std::string text = "我在【7】 服等你，输入我的邀请码AB12CD，一起征战三界！";
    wechat->sendTextAndImage(text.c_str(), "AB12CD", 1);
    ASSERT_EQ(1u, sent().size());
    const WeChatMessageRequest& request = sent()[0];
    EXPECT_FALSE(request.bText);
    EXPECT_EQ(1, request.scene);
    EXPECT_EQ(text, request.title);
    EXPECT_EQ(text, request.description);
    EXPECT_EQ(1, wechat->getShareScene());

    // The picture file: an RGB PNG (colour type 2) of the window size (the
    // phone's 640 x 960 pixels); the buffer's alpha is left out.
    std::string file = zr_test::ServicesTempDir::read(picturePath());
    // Byte 25 is read below. A PNG has 8 bytes of signature, 8 of chunk length and type, 4 each of
    // width and height and one of bit depth, which puts the colour type at index 25.
    ASSERT_GT(file.size(), 26u);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), file.substr(0, 8));
    EXPECT_EQ(2, file[25]) << "colour type";
    ZR_WeChatImage::Pixels saved;
    ASSERT_TRUE(ZR_WeChatImage::load(picturePath(), saved));
    EXPECT_EQ(640, saved.width);
    EXPECT_EQ(960, saved.height);

    // The share image: PNG data of the picture after the small JPEG, close to it.
    ASSERT_GT(request.imageData.size(), 8u);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), std::string(request.imageData.begin(), request.imageData.begin() + 8));
    ZR_WeChatImage::Pixels image;
    ASSERT_TRUE(ZR_WeChatImage::decode(request.imageData, image));
    ASSERT_EQ(640, image.width);
    ASSERT_EQ(960, image.height);
    // JPEG loses detail, so the two pictures are compared by their average difference. Every
    // fourth byte is alpha and is skipped, leaving 640 x 960 x 3 = 1,843,200 colour values that
    // may differ by less than 8 on average.
    double diff = 0;
    for (size_t i = 0; i < image.rgba.size(); ++i)
        if (i % 4 != 3)
            diff += std::abs((int)image.rgba[i] - (int)saved.rgba[i]);
    EXPECT_LT(diff / (640.0 * 960 * 3), 8.0);

    // The thumbnail: the centred square of the share image at 64 x 64.
    ZR_WeChatImage::Pixels thumb;
    ASSERT_TRUE(ZR_WeChatImage::decode(request.thumbData, thumb));
    ASSERT_EQ(64, thumb.width);
    ASSERT_EQ(64, thumb.height);
    // Made from the decoded share image and not from the saved file, which has not been through
    // JPEG. PNG keeps pixels exactly, so no tolerance is needed here.
    ZR_WeChatImage::Pixels expected = ZR_WeChatImage::thumbnail(image, 64);
    for (size_t i = 0; i < thumb.rgba.size(); ++i)
        if (i % 4 != 3)
            ASSERT_EQ(expected.rgba[i], thumb.rgba[i]) << i;

    // The picture as drawn, its texts left out.
    ZR_LayerWebChatInvite* layout = ZR_LayerWebChatInvite::create();
    ASSERT_NE(nullptr, layout);
    std::vector<unsigned char> regions;
    ic::markRect(regions, 640, 960, 0, 0, 0, 0, 0);
    for (CCLabelTTF* label : zrtest::all<CCLabelTTF>(layout))
        ignoreLabel(regions, label, 4);
    ic::Picture ours;
    ours.width = saved.width;
    ours.height = saved.height;
    ours.rgba = saved.rgba;
    std::string out = ic::outputFolder("sharing-renders-out");
    // Saved before the reference is loaded, so that the picture is there to look at when the
    // reference is missing and the test stops.
    ic::savePng(ours, out + "webchat-ours.png");
    ic::Picture reference = ic::load(std::string(ZR_SOURCE_DIR) + "/tests/Startup/reference/webchat_invite.png");
    ASSERT_FALSE(reference.empty()) << "no saved picture; ours is in " << out;
    ic::Options options;
    // The options keep a pointer, so the regions must outlive the comparison.
    options.regions = &regions;
    ic::Result result = ic::compare(ours, reference, options);
    // Uses the same limits as the two expectations below; change them together, or a failure may
    // leave no difference picture.
    if (result.fraction > 0.005 || result.meanAbs > 2.0)
        ic::savePng(ic::diffPicture(ours, reference, result, &regions), out + "webchat-diff.png");
    EXPECT_TRUE(result.sameSize);
    EXPECT_LE(result.fraction, 0.005) << result.describe();
    EXPECT_LE(result.meanAbs, 2.0) << result.describe();
}

TEST_F(WeChatTest, APictureThatCannotBeSavedIsNotSent)
{
    zr_test::ServicesTempDir elsewhere;
    elsewhere.write("blocked", "a file, not a folder");
    // "blocked" is a file, so nothing can be created beneath it and saving the picture fails.
    CCFileUtils::sharedFileUtils()->setWritablePath(elsewhere.path() + "blocked/");
    const int scene = wechat->getShareScene();
    // Picks a scene other than the current one, so that storing it by mistake would be noticed:
    // from 1 it sends 0, from anything else 1.
    wechat->sendTextAndImage("邀请", "AB12CD", scene == 1 ? 0 : 1);
    // Put back before the checks and before the temporary folder goes away.
    CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(scene, wechat->getShareScene());
    EXPECT_TRUE(dialogs.lites.empty());
}

TEST_F(WeChatTest, ThumbnailsComeFromTheCentredSquare)
{
    struct Case
    {
        int w, h, left, top, side;
    };
    // The side is the shorter edge and the rest is split evenly: 960 x 640 gives 640 with (960 -
    // 640) / 2 = 160 on the left. An odd rest rounds down, as 5 x 2 shows: (5 - 2) / 2 gives 1.
    const Case cases[] = {{960, 640, 160, 0, 640}, {640, 960, 0, 160, 640}, {64, 64, 0, 0, 64}, {5, 2, 1, 0, 2}};
    for (const Case& c : cases)
    {
        // No expected value is -1, so a result left unset fails the checks.
        int left = -1, top = -1, side = -1;
        ZR_WeChatImage::centreSquare(c.w, c.h, left, top, side);
        EXPECT_EQ(c.left, left) << c.w << "x" << c.h;
        EXPECT_EQ(c.top, top) << c.w << "x" << c.h;
        EXPECT_EQ(c.side, side) << c.w << "x" << c.h;
    }
    // 960 x 640: red and blue bands of 160 pixels at the sides, green between.
    ZR_WeChatImage::Pixels wide;
    wide.width = 960;
    wide.height = 640;
    wide.rgba.resize(960 * 640 * 4);
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x)
        {
            unsigned char* p = &wide.rgba[(y * 960 + x) * 4];
            // The green band covers columns 160 to 799, exactly the centred square, so a crop
            // shifted to either side would bring in red or blue.
            p[0] = x < 160 ? 255 : 0;
            p[1] = x >= 160 && x < 800 ? 255 : 0;
            p[2] = x >= 800 ? 255 : 0;
            p[3] = 255;
        }
    ZR_WeChatImage::Pixels thumb = ZR_WeChatImage::thumbnail(wide, 64);
    ASSERT_EQ(64, thumb.width);
    ASSERT_EQ(64, thumb.height);
    // Each thumbnail pixel stands for 10 x 10 source pixels, all pure green, so the values must be
    // exact.
    for (int i = 0; i < 64 * 64; ++i)
    {
        ASSERT_EQ(0, thumb.rgba[i * 4]) << i;
        ASSERT_EQ(255, thumb.rgba[i * 4 + 1]) << i;
        ASSERT_EQ(0, thumb.rgba[i * 4 + 2]) << i;
    }
    EXPECT_TRUE(ZR_WeChatImage::thumbnail(ZR_WeChatImage::Pixels(), 64).empty());
}

// The frames of one id among those after `from`.
size_t countFrames(zrtest::LoopbackGameServer& server, size_t from, const std::string& hex)
{
    // A snapshot; frames that arrive during the count are left for the next call. Whole frames are
    // compared, so one with the same id but other contents does not count.
    std::vector<zrtest::Bytes> frames = server.frames();
    size_t n = 0;
    for (size_t i = from; i < frames.size(); ++i)
        if (zrtest::ToHex(frames[i]) == hex)
            ++n;
    return n;
}

TEST_F(WeChatTest, AMomentsPictureSuccessIsReportedOnceWithTheShareTime)
{
    SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    SocketClient::getInstance();
    zrtest::PumpFrames(1);
    ASSERT_TRUE(zrtest::ConnectClient(server));
    // The last four bytes set the server's clock to 0x536F2A00, which gives the share time a known
    // value.
    Deliver(SocketClient::getInstance()->getSocketHeartBit(), "00 27 1E 53 6F 2A 00");
    ASSERT_EQ(0x536F2A00u, SocketClient::getInstance()->getServerTime());
    const size_t from = server.frames().size();
    // A bare request without contents: 00 05 is the length of the whole frame and 27 92 is 10130.
    const std::string report = "00 05 00 27 92";
    // A marker request after the answer, so that anything sent before it has arrived.
    size_t markers = 0;
    // Frames on one connection arrive in order, so once the marker is in, an earlier report is in
    // too. Markers add up over the test: the second call waits for two of them.
    auto settle = [&]() {
        zrtest::SendRequest(1);
        ++markers;
        return zrtest::WaitUntil([&] { return countFrames(server, from, "00 05 00 00 01") == markers; });
    };

    wechat->sendTextAndImage("邀请", "AB12CD", 1);
    answer(-2);  // WeChat's error: nothing from the bridge
    EXPECT_TRUE(dialogs.lites.empty());
    // The error leaves the scene in place, so the share can still be reported by a later success.
    EXPECT_EQ(1, wechat->getShareScene());
    WeChatApi::shared()->queueResponse(kWeChatRespOther, 0);  // not an answer to a message
    EXPECT_TRUE(wechat->handleOpenURL(std::string(kAppId) + "://platformId=wechat"));
    EXPECT_TRUE(dialogs.lites.empty());

    answer(0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(1u, countFrames(server, from, report));
    EXPECT_EQ(std::vector<std::string>{"分享成功"}, dialogs.lites);
    // The stored time is the server's, not that of the machine running the test.
    EXPECT_EQ(0x536F2A00u, ZR_RoleData::getInstance()->getLastWeiXinShareSec());
    // The success has used up the scene; -1 stands for no picture share waiting.
    EXPECT_EQ(-1, wechat->getShareScene());

    // A second report without a new share, a chat picture, a text to the moments: no report.
    answer(0);
    // Scene 0 is a chat, and a success there brings the notice but no report. The text share after
    // it leaves the scene at -1, so it is not reported either, although it went to scene 1.
    wechat->sendTextAndImage("邀请", "AB12CD", 0);
    answer(0);
    wechat->sendText("文字", 1);
    answer(0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(1u, countFrames(server, from, report));
    // The first success and the three after it each show a notice, while the report count stays at
    // one.
    EXPECT_EQ(4u, dialogs.lites.size());
    // Closes the client while the server, a local of this test, still exists.
    SocketClient::destroyInstance();
}

TEST_F(WeChatTest, RegistrationAndUrlsFollowTheChannelKind)
{
    ZR_Settings* settings = ZR_Settings::getInstance();
    settings->set("wechat.description.1", "征战三界");
    settings->set("wechat.app_id.37", "wx37");
    settings->set("wechat.description.37", "d37");
    settings->set("wechat.description.38", "d38");
    // Kind 38 registers with the id of 37 but with its own description; this value must not turn
    // up.
    settings->set("wechat.app_id.38", "ignored: 38 shares the id of 37");
    WeChatApi* api = WeChatApi::shared();
    // Forgets the registration made by SetUp, so the empty list below speaks for the refused kinds
    // alone.
    api->reset();
    for (int kind : {2, 5, 11, 0})
        EXPECT_FALSE(wechat->registerApp(kind)) << kind;
    EXPECT_TRUE(api->registrations().empty());
    ASSERT_TRUE(wechat->registerApp(38));
    EXPECT_EQ("wx37", api->registrations().back().appId);
    EXPECT_EQ("d38", api->registrations().back().description);
    // Registering again replaces the application: from here on kind 1 is the current one.
    ASSERT_TRUE(wechat->registerApp(1));
    EXPECT_EQ(kAppId, api->registrations().back().appId);
    EXPECT_EQ("征战三界", api->registrations().back().description);
    EXPECT_EQ("", ZR_WeChatManager::appIdForKind(11));

    const std::string own = std::string(kAppId) + "://platformId=wechat";
    EXPECT_TRUE(wechat->openURL(own, 1));
    // The scheme alone is not enough; the rest of the URL has to be WeChat's too.
    EXPECT_FALSE(wechat->openURL(std::string(kAppId) + "://pay?x=1", 1));
    EXPECT_FALSE(wechat->openURL("other://platformId=wechat", 1));
    EXPECT_FALSE(wechat->openURL(own, 5)) << "kind 5 has no application id here";
    EXPECT_EQ(std::vector<std::string>{own}, api->openedURLs()) << "refused URLs never reach WeChat";
    // Kinds without WeChat settings hand every URL over; WeChat answers.
    EXPECT_TRUE(wechat->openURL(own, 11));
    EXPECT_FALSE(wechat->openURL("qdpay://result", 11));
    // One URL accepted for kind 1 and two handed over for kind 11. The second of those is counted
    // although the answer was false, so the refusal came from WeChat and not from the manager.
    EXPECT_EQ(3u, api->openedURLs().size());
    EXPECT_TRUE(wechat->handleOpenURL(own));
}

}  // namespace

}  // namespace test_wechat_manager
