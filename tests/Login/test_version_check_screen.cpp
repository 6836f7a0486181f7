// ZR_LayerVersionCheck over the shipped layout and a loopback download server:
// straight to the first login when nothing changed, the Wi-Fi and the
// cellular road of a download, postponing and retrying, the failed state, and
// the percentage of a zero total.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_LayerVersionCheck.h"
#include "LoginRootTestSupport.h"
#include "VersionManager.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_version_check_screen {

USING_NS_CC;
using login_root_test::ChildrenOf;
using zrtest::VerEntry;
using zrtest::VerXml;

namespace {

const char* const kChecking = "检查文件中,请稍后...";
const char* const kPostponed = "更新暂未进行，点击屏幕任意位置，重新检查更新。";
const char* const kFailed = "请检查您的网络,点击屏幕任意位置可尝试重新连接";

class VersionCheckScreenTest : public login_root_test::LoginRootTest
{
protected:
    void SetUp() override
    {
        LoginRootTest::SetUp();
        makeDirs();
    }
    void makeDirs() { writable.write("Res/images/placeholder", ""); }

    ZR_LayerVersionCheck* open()
    {
        ZR_LayerVersionCheck* screen = ZR_LayerVersionCheck::create();
        if (screen)
        {
            scene->addChild(screen);
            screen->retain();
        }
        return screen;
    }
    void close(ZR_LayerVersionCheck* screen)
    {
        if (screen->getParent())
            screen->removeFromParentAndCleanup(true);
        screen->release();
    }
    bool replacedByLogin(ZR_LayerVersionCheck* screen)
    {
        return !screen->getParent() && ChildrenOf<ZR_LayerFirstLogin>(scene).size() == 1;
    }
    static std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }
    // The update of one changed file of `size` bytes (as the list says).
    void publishOneFile(int listedSize, const std::string& content = "new picture", int delayMs = 0)
    {
        VerEntry changed("Res/images/changed.png", content, 2);
        changed.size = listedSize;
        server.put("MiniVer.xml", VerXml("1001"));
        server.put("NewVer.xml", VerXml("1001", {changed}));
        server.put(changed.name, content, delayMs);
    }
};

}  // namespace

TEST(VersionCheckPercent, OneDecimalOfTheShareAndZeroForANothingTotal)
{
    EXPECT_EQ("0.0%", ZR_LayerVersionCheck::percentText(0, 0));
    EXPECT_EQ("0.0%", ZR_LayerVersionCheck::percentText(5, 0));
    EXPECT_EQ("50.0%", ZR_LayerVersionCheck::percentText(1, 2));
    EXPECT_EQ("33.3%", ZR_LayerVersionCheck::percentText(1, 3));
    EXPECT_EQ("100.0%", ZR_LayerVersionCheck::percentText(3145728, 3145728));
    EXPECT_EQ(3.0f, ZR_LayerVersionCheck::megabytes(3145728));
}

// Nothing newer: the first login replaces the screen on the first frame after
// the reply, and no percentage but "0%" was ever shown.
TEST_F(VersionCheckScreenTest, NothingNewerGoesToTheFirstLogin)
{
    server.put("MiniVer.xml", VerXml("1000"));
    ZR_LayerVersionCheck* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ("0%", text(screen->getPercent()));
    EXPECT_EQ(kChecking, text(screen->getDescription()));
    ASSERT_NE(nullptr, screen->getInitButton());
    EXPECT_FALSE(screen->getInitButton()->isEnabled());
    std::vector<std::string> percents;
    ASSERT_TRUE(framesUntil([&] {
        percents.push_back(text(screen->getPercent()));
        return replacedByLogin(screen);
    }));
    for (const std::string& p : percents)
        EXPECT_EQ("0%", p);
    EXPECT_EQ(std::vector<std::string>{"MiniVer.xml"}, server.asked());
    close(screen);
}

// On Wi-Fi the download starts without a question in the frame the list is
// ready; the texts follow the bytes; the first login follows the last file.
TEST_F(VersionCheckScreenTest, OnWifiTheDownloadStartsAtOnce)
{
    publishOneFile(2 * 1048576, "new picture", 300);
    ZR_LayerVersionCheck* screen = open();
    ASSERT_TRUE(framesUntil([&] { return screen->isDownloading(); }));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ("0.0%", text(screen->getPercent()));
    EXPECT_EQ("下载中，进度：0.0MB/2.0MB。", text(screen->getDescription()));
    EXPECT_FALSE(screen->getInitButton()->isEnabled());
    ASSERT_TRUE(framesUntil([&] { return replacedByLogin(screen); }));
    EXPECT_EQ("new picture", readWritable("Res/images/changed.png"));
    close(screen);
}

// Off Wi-Fi the size is asked about first; "稍后更新" postpones and allows a new
// check, which asks again; "继续更新" downloads.
TEST_F(VersionCheckScreenTest, OffWifiTheDownloadWaitsForTheAnswer)
{
    Reachability::shared()->setScripted(Reachability::kReachableViaWWAN);
    publishOneFile(3145728);
    ZR_LayerVersionCheck* screen = open();
    ASSERT_TRUE(framesUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("", dialogs.boxes[0].title);
    EXPECT_EQ("您当前未使用wifi连接，2G网络更新较慢，此次更新的大小为3.0MB，请问您是否需要继续更新？", dialogs.boxes[0].text);
    EXPECT_EQ("继续更新", dialogs.boxes[0].button1);
    EXPECT_EQ("稍后更新", dialogs.boxes[0].button2);
    zrtest::PumpFrames(5);
    EXPECT_EQ(2u, server.count());
    EXPECT_EQ(1u, dialogs.boxes.size());

    dialogs.press(1);
    zrtest::PumpFrames(2);
    EXPECT_EQ(kPostponed, text(screen->getDescription()));
    EXPECT_TRUE(screen->getInitButton()->isEnabled());
    EXPECT_FALSE(screen->isDownloading());
    EXPECT_EQ(2u, server.count());

    // The retry item: a new check with a new manager, which asks again.
    VersionManager* first = screen->getManager();
    first->retain();
    screen->getInitButton()->activate();
    zrtest::PumpFrames(1);
    EXPECT_NE(first, screen->getManager());
    EXPECT_TRUE(first->isCancelled());
    first->release();
    EXPECT_EQ("0%", text(screen->getPercent()));
    EXPECT_FALSE(screen->getInitButton()->isEnabled());
    ASSERT_TRUE(framesUntil([&] { return dialogs.boxes.size() == 2; }));
    dialogs.press(0);
    ASSERT_TRUE(framesUntil([&] { return replacedByLogin(screen); }));
    EXPECT_EQ((std::vector<std::string>{"MiniVer.xml", "NewVer.xml", "MiniVer.xml", "NewVer.xml",
                                        "Res/images/changed.png"}),
              server.asked());
    close(screen);
}

// A failure shows the network text and allows a new check; while checking the
// retry item does nothing.
TEST_F(VersionCheckScreenTest, AFailureOffersANewCheck)
{
    server.putStatus("MiniVer.xml", 404);
    ZR_LayerVersionCheck* screen = open();
    ASSERT_TRUE(framesUntil([&] { return text(screen->getDescription()) == kFailed; }));
    EXPECT_TRUE(screen->getInitButton()->isEnabled());
    EXPECT_FALSE(screen->isDownloading());

    server.put("MiniVer.xml", VerXml("1000"), 300);
    screen->getInitButton()->activate();
    zrtest::PumpFrames(1);
    EXPECT_EQ(kChecking, text(screen->getDescription()));
    EXPECT_FALSE(screen->getInitButton()->isEnabled());
    VersionManager* second = screen->getManager();
    second->retain();
    screen->getInitButton()->activate();  // disabled: nothing
    zrtest::PumpFrames(1);
    EXPECT_EQ(second, screen->getManager());
    EXPECT_FALSE(second->isCancelled());
    second->release();
    ASSERT_TRUE(framesUntil([&] { return replacedByLogin(screen); }));
    close(screen);
}

// A file of size 0 gives a zero total: the download shows 0.0%, not a division
// by zero.
TEST_F(VersionCheckScreenTest, AZeroTotalShowsZeroPercent)
{
    publishOneFile(0, "", 300);
    ZR_LayerVersionCheck* screen = open();
    ASSERT_TRUE(framesUntil([&] { return screen->isDownloading(); }));
    EXPECT_EQ(0u, screen->getManager()->getTotalSize());
    EXPECT_EQ("0.0%", text(screen->getPercent()));
    EXPECT_EQ("下载中，进度：0.0MB/0.0MB。", text(screen->getDescription()));
    ASSERT_TRUE(framesUntil([&] { return replacedByLogin(screen); }));
    close(screen);
}

}  // namespace test_version_check_screen
