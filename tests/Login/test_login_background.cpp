// ZR_SceneLoginBackground: the channel's straight road to the resource update,
// the app version check's request and every branch of its reply, the version
// comparison, and the update box's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Login/ZR_LayerVersionCheck.h"
#include "Game/Login/ZR_SceneLoginBackground.h"
#include "LoginRootTestSupport.h"
#include "SystemApp.h"
#include "label_nodes/CCLabelTTF.h"

namespace test_login_background {

USING_NS_CC;
using login_root_test::ChildrenOf;
using zr_test::LoopbackHttpReply;

namespace {

class LoginBackgroundTest : public login_root_test::LoginRootTest
{
protected:
    void SetUp() override
    {
        LoginRootTest::SetUp();
        SystemApp::shared()->clearOpenedURLs();
        // Downloads fail: the update screen stays where it is.
        server.putStatus("MiniVer.xml", 404);
    }
    void TearDown() override
    {
        SystemApp::shared()->clearOpenedURLs();
        LoginRootTest::TearDown();
    }

    // A login root layer on the running scene; with the channel platform it has
    // opened its first update screen already.
    ZR_SceneLoginBackground* addBackground()
    {
        ZR_SceneLoginBackground* layer = ZR_SceneLoginBackground::create();
        if (layer)
            scene->addChild(layer);
        return layer;
    }
    size_t updateScreens(ZR_SceneLoginBackground* layer) { return ChildrenOf<ZR_LayerVersionCheck>(layer).size(); }
    // Sends the check and runs frames until the reply was handled.
    void checkWith(ZR_SceneLoginBackground* layer, int status, const std::string& body)
    {
        check.setReply("/update_info", LoopbackHttpReply(status, body));
        int removals = dialogs.removals;
        layer->sendMainVersionCheck();
        ASSERT_TRUE(framesUntil([&] { return dialogs.removals > removals; }));
    }
};

}  // namespace

// The channel updates the app itself: no check is sent, the update screen opens
// at once, and the layout shows the app version.
TEST_F(LoginBackgroundTest, TheChannelGoesStraightToTheResourceUpdate)
{
    CCScene* root = ZR_SceneLoginBackground::scene();
    ASSERT_NE(nullptr, root);
    zr_test::presentScene(root);
    std::vector<ZR_SceneLoginBackground*> layers = ChildrenOf<ZR_SceneLoginBackground>(root);
    ASSERT_EQ(1u, layers.size());
    ZR_SceneLoginBackground* layer = layers[0];
    EXPECT_EQ(1u, updateScreens(layer));
    EXPECT_EQ(layer->getSubLayer(), ChildrenOf<ZR_LayerVersionCheck>(layer)[0]);
    zrtest::PumpFrames(10);
    EXPECT_EQ(0u, check.requestCount());
    EXPECT_TRUE(dialogs.waits.empty());
    std::vector<CCLabelTTF*> labels;
    std::function<void(CCNode*)> walk = [&](CCNode* n) {
        if (CCLabelTTF* l = dynamic_cast<CCLabelTTF*>(n))
            labels.push_back(l);
        for (CCNode* c : ChildrenOf<CCNode>(n))
            walk(c);
    };
    walk(layer);
    bool shown = false;
    for (CCLabelTTF* l : labels)
        shown = shown || std::string(l->getString()) == "1.0.2";
    EXPECT_TRUE(shown) << "the version label shows the app's version";
    root->removeAllChildrenWithCleanup(true);
    zr_test::presentScene(scene);
}

TEST(LoginVersionCompare, ReplyDigitsAgainstTheAppVersionWithoutItsDots)
{
    struct Case
    {
        const char* app;
        const char* reply;
        bool newer;
    } cases[] = {
        {"1.0.2", "103", true},   {"1.0.2", "102", false}, {"1.0.2", "2", true},    {"1.0.2", "1", false},
        {"1.0.2", "1021", false}, {"1.0.2", "1.0.3", false}, {"1.0.2", "", false},  {"1.0.2", "101", false},
        {"1.0.2", "11", true},    {"2.0", "19", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.newer, ZR_SceneLoginBackground::isNewerVersion(c.app, c.reply)) << c.app << " vs " << c.reply;
}

// The request: the update_info path with the bundle identifier and project id,
// a 15 s wait box, "ischeckedupdate" set by the reply.
TEST_F(LoginBackgroundTest, TheCheckAsksUpdateInfoOnceAndRemembersIt)
{
    ZR_SceneLoginBackground* layer = addBackground();
    ASSERT_NE(nullptr, layer);
    checkWith(layer, 200, "{\"type\":\"0\"}");
    ASSERT_EQ(1u, check.requestCount());
    zr_test::LoopbackHttpRequest r = check.requests()[0];
    EXPECT_EQ("GET", r.method);
    EXPECT_EQ("/update_info", r.path);
    EXPECT_EQ("name=com.zr.client&projectID=0", r.query);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(" ", dialogs.waits[0].first);
    EXPECT_EQ(15.0f, dialogs.waits[0].second);
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("ischeckedupdate", false));

    // Asked again in this run: no request, no wait box, the update screen at once.
    size_t before = updateScreens(layer);
    layer->sendMainVersionCheck();
    EXPECT_EQ(before + 1, updateScreens(layer));
    zrtest::PumpFrames(5);
    EXPECT_EQ(1u, check.requestCount());
    EXPECT_EQ(1u, dialogs.waits.size());
}

// Every outcome of the reply: a failure notice, the update screen, or the box.
TEST_F(LoginBackgroundTest, TheReplyDecidesBetweenTheUpdateScreenAndTheUpdateBox)
{
    struct Case
    {
        const char* what;
        int status;
        const char* body;
        const char* lite;  // null: none
        int box;           // 0 none, 1 forced, 2 optional
    } cases[] = {
        {"404", 404, "", "10000002", 0},
        {"no update", 200, "{\"type\":\"0\",\"version\":\"999\",\"url\":\"https://x\"}", nullptr, 0},
        {"unknown type", 200, "{\"type\":\"3\",\"version\":\"999\"}", nullptr, 0},
        {"forced, same version", 200, "{\"type\":\"1\",\"version\":\"102\",\"url\":\"https://x\"}", nullptr, 0},
        {"forced, newer", 200, "{\"type\":\"1\",\"version\":\"103\",\"url\":\"https://x\"}", nullptr, 1},
        {"optional, newer", 200, "{\"type\":\"2\",\"version\":\"110\",\"url\":\"https://x\"}", nullptr, 2},
        {"optional, older", 200, "{\"type\":\"2\",\"version\":\"101\",\"url\":\"https://x\"}", nullptr, 0},
        {"type as a number", 200, "{\"type\":1,\"version\":\"2\",\"url\":\"https://x\"}", nullptr, 1},
        {"version missing", 200, "{\"type\":\"1\"}", nullptr, 0},
        {"not JSON", 200, "<html>", nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCUserDefault::sharedUserDefault()->setBoolForKey("ischeckedupdate", false);
        dialogs = login_root_test::Dialogs();
        ZR_SceneLoginBackground* layer = addBackground();
        ASSERT_NE(nullptr, layer);
        size_t before = updateScreens(layer);
        checkWith(layer, c.status, c.body);
        EXPECT_EQ(c.lite ? std::vector<std::string>{ZR_TextMgr::getText(c.lite)} : std::vector<std::string>(),
                  dialogs.lites);
        EXPECT_EQ(c.box == 0 ? before + 1 : before, updateScreens(layer));
        if (c.box == 0)
        {
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        else
        {
            ASSERT_EQ(1u, dialogs.boxes.size());
            const login_root_test::Dialogs::Box& box = dialogs.boxes[0];
            EXPECT_EQ(ZR_TextMgr::getText("10000001"), box.title);
            EXPECT_EQ(ZR_TextMgr::getText("10000004"), box.text);
            EXPECT_EQ(ZR_TextMgr::getText("10000001"), box.button1);
            EXPECT_EQ(c.box == 2 ? ZR_TextMgr::getText("10000003") : std::string(), box.button2);
            EXPECT_EQ(c.box, layer->getUpdateType());
        }
        layer->removeFromParentAndCleanup(true);
    }
}

// The update button hands only an https address to the system and shows the
// box again; the optional box's cancel goes on to the resource update, also
// after the player chose to update.
TEST_F(LoginBackgroundTest, TheUpdateButtonOpensOnlyHttpsAddresses)
{
    ZR_SceneLoginBackground* layer = addBackground();
    ASSERT_NE(nullptr, layer);
    checkWith(layer, 200, "{\"type\":\"2\",\"version\":\"2\",\"url\":\"https://store.example/app\"}");
    ASSERT_EQ(1u, dialogs.boxes.size());
    dialogs.press(0);
    EXPECT_EQ(std::vector<std::string>{"https://store.example/app"}, SystemApp::shared()->openedURLs());
    ASSERT_EQ(2u, dialogs.boxes.size());
    EXPECT_EQ(ZR_TextMgr::getText("10000003"), dialogs.boxes[1].button2);
    size_t before = updateScreens(layer);
    dialogs.press(1);
    EXPECT_EQ(before + 1, updateScreens(layer));
    layer->removeFromParentAndCleanup(true);

    struct Case
    {
        const char* url;
    } refused[] = {{"http://store.example/app"}, {"javascript:alert(1)"}, {""}, {"https://"}};
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.url);
        SystemApp::shared()->clearOpenedURLs();
        CCUserDefault::sharedUserDefault()->setBoolForKey("ischeckedupdate", false);
        dialogs = login_root_test::Dialogs();
        layer = addBackground();
        checkWith(layer, 200, std::string("{\"type\":\"1\",\"version\":\"2\",\"url\":\"") + c.url + "\"}");
        ASSERT_EQ(1u, dialogs.boxes.size());
        dialogs.press(0);
        EXPECT_TRUE(SystemApp::shared()->openedURLs().empty());
        EXPECT_EQ(2u, dialogs.boxes.size()) << "the forced box stays";
        layer->removeFromParentAndCleanup(true);
    }
}

}  // namespace test_login_background
