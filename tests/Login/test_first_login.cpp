// The first login window against the loopback account server, push-record
// server and game server: the guest road from the server list through the
// server chooser, the version message and the account login to the loading
// layer; the channel road; the failure branches of its requests and of the
// game-server replies.

#include "AccountScreensTestSupport.h"

#include <cstdio>
#include <set>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "label_nodes/CCLabelTTF.h"

#include "GetMD5Code.h"
#include "SocketClient.h"
#include "Game/Login/ZR_LayerAccoutManager.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_NodeServerInfo.h"
#include "Game/Login/ZR_SceneServerList.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneStory.h"

namespace test_first_login {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace login_test;
using zrtest::Bytes;
using zrtest::HexBytes;
using zrtest::LoopbackGameServer;

namespace {

std::string Version()
{
    return DeviceHelper::getVervion();
}

std::string DeviceId()
{
    return DeviceHelper::getUniString();
}

// A string field of a game-server message: u16 length, then the bytes.
std::string Field(const std::string& text)
{
    char head[8];
    snprintf(head, sizeof(head), "%02X %02X", (unsigned)(text.size() >> 8), (unsigned)(text.size() & 0xFF));
    std::string hex = head;
    if (!text.empty())
        hex += " " + zrtest::ToHex(text.data(), text.size());
    return hex;
}

std::string MacAddress()
{
    char* mac = SocketClient::getMacAddress();
    std::string text = mac ? mac : "";
    delete[] mac;
    return text;
}

unsigned short IdOf(const Bytes& frame)
{
    return frame.size() >= 5 ? (unsigned short)((frame[3] << 8) | frame[4]) : 0;
}

// The frames the game server got, as "id payload", leaving out heartbeats.
std::vector<std::string> GameFrames(LoopbackGameServer& game)
{
    std::vector<std::string> out;
    for (const Bytes& f : game.frames()) {
        if (IdOf(f) == 10013)
            continue;
        out.push_back(std::to_string(IdOf(f)) + (f.size() > 5 ? " " + zrtest::ToHex(Bytes(f.begin() + 5, f.end())) : ""));
    }
    return out;
}

template <class T>
T* findBelow(CCNode* node, const std::function<bool(T*)>& pred = nullptr)
{
    if (!node)
        return nullptr;
    if (T* t = dynamic_cast<T*>(node))
        if (!pred || pred(t))
            return t;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* found = findBelow<T>((CCNode*)children->objectAtIndex(i), pred))
            return found;
    return nullptr;
}

std::string LabelText(CCLabelTTF* label)
{
    return label ? label->getString() : "<no label>";
}

class FirstLoginTest : public AccountScreenTest
{
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        ASSERT_GT(game.port(), 0);
        game.answer(10013, HexBytes("00 09 00 27 1E 00 00 10 00"));
    }

    // Two servers on the loopback game server: Alpha (3, green), Beta (5, grey).
    std::string serverLines() const
    {
        std::string port = std::to_string(game.port());
        return "2,Alpha,3,127.0.0.1," + port + "\\n1,Beta,5,127.0.0.1," + port;
    }
    std::string listReply(const std::string& history = "") const
    {
        return JsonBody("\"result\":0,\"login_history\":\"" + history + "\",\"server_list\":\"" + serverLines() +
                    "\",\"login_ticket\":\"\"");
    }
    std::string loginReply(const std::string& ticket, const std::string& history = "") const
    {
        return JsonBody("\"result\":0,\"accid\":123,\"valid_time\":\"86400\",\"login_history\":\"" + history +
                    "\",\"server_list\":\"" + serverLines() + "\",\"login_ticket\":\"" + ticket + "\"");
    }

    ZR_LayerFirstLogin* open(bool first = true)
    {
        ZR_LayerFirstLogin* window = first ? ZR_LayerFirstLogin::create() : ZR_LayerFirstLogin::create2();
        if (window)
            scene->addChild(window);
        return window;
    }
    // A first login window showing the server list (no account file yet).
    ZR_LayerFirstLogin* openWithList()
    {
        account.setReply("/server_list", {200, listReply()});
        ZR_LayerFirstLogin* window = open();
        if (!window || !framesUntil([&] { return window->getLayoutRoot()->isVisible() && !dialogs.waitOpen; }))
            return nullptr;
        return window;
    }

    LoopbackGameServer game;
};

}  // namespace

// The whole guest road: server list, a server picked in the chooser, a
// guest account, its base-info login, select and record_dev with 12301, then
// 10001 and, on an accepted 10002, the loading layer over the window.
TEST_F(FirstLoginTest, GuestRoadThroughTheChooserEndsInTheLoadingLayer)
{
    DeviceHelper::setDeviceTocken("push/token 1");
    testing::internal::CaptureStderr();

    ZR_LayerFirstLogin* first = openWithList();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(std::vector<std::string>{"/server_list?srctype=1&version=" + Version()}, targets());
    // The list display: no account, the server with the largest id.
    EXPECT_TRUE(first->getNodeGuest()->isVisible());
    EXPECT_FALSE(first->getNodeID()->isVisible());
    EXPECT_TRUE(first->getNodeServer()->isVisible());
    EXPECT_EQ("Beta", LabelText(first->getServerNameLabel()));
    EXPECT_EQ("5区", LabelText(first->getServerIDLabel()));
    EXPECT_EQ(Text("10000008"), LabelText(first->getServerStatusLabel()));

    // The chooser takes the window's place; picking Alpha brings it back.
    first->onClickServerList(nullptr);
    ZR_SceneServerList* chooser = onScene<ZR_SceneServerList>();
    ASSERT_NE(nullptr, chooser);
    EXPECT_EQ(nullptr, onScene<ZR_LayerFirstLogin>());
    ZR_NodeServerInfo* alpha =
        findBelow<ZR_NodeServerInfo>(chooser, [](ZR_NodeServerInfo* c) { return c->getServerID() == 3; });
    ASSERT_NE(nullptr, alpha);
    alpha->onZoneNodeClick(nullptr);
    zrtest::PumpFrames(2);
    EXPECT_EQ(first, onScene<ZR_LayerFirstLogin>());
    EXPECT_EQ(nullptr, onScene<ZR_SceneServerList>());
    EXPECT_EQ("Alpha", LabelText(first->getServerNameLabel()));
    EXPECT_EQ(Text("10000009"), LabelText(first->getServerStatusLabel()));
    ccColor3B green = first->getServerStatusLabel()->getColor();
    EXPECT_EQ(255, green.g);
    EXPECT_EQ(0, green.r);

    account.setReply("/guest", {200, JsonBody("\"result\":1,\"account\":\"guest+1\",\"password\":\"Issued9pw\"")});
    account.setReply("/baseinfo/", {200, loginReply("TicketXYZ")});
    game.answer(12301, LoopbackGameServer::Frame(12302, HexBytes("01")));
    game.answer(10001, LoopbackGameServer::Frame(10002, HexBytes("00 01 01 01 00")));
    first->onLoginClicked(nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return findBelow<ZR_SceneLoading>(first) != nullptr; }));

    std::string curtime = std::to_string(kNow);
    std::string key = GetMD5Code("guest+1Issued9pw" + curtime + "KeySalt12chr");
    std::vector<std::string> expected = {
        "/server_list?srctype=1&version=" + Version(),
        "/guest?macaddr=" + DeviceId() + "&devid=" + DeviceId() + "&version=" + Version(),
        "/baseinfo/?account=guest%2B1&loginkey=" + key + "&curtime=" + curtime,
        "/select?accid=123&serverID=3",
    };
    ASSERT_TRUE(framesUntil([&] { return account.requestCount() >= 4 && push.requestCount() >= 1; }));
    EXPECT_EQ(expected, targets());
    EXPECT_EQ("/record_dev?accid=123&devid=push%2Ftoken%201", push.requests()[0].target);

    std::vector<std::string> frames = GameFrames(game);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ("12301 " + Field(Version()), frames[0]);
    EXPECT_EQ("10001 00 00 00 7B 00 01 51 80 " + Field("guest+1") + " " + Field("TicketXYZ") + " " +
                  Field(MacAddress()) + " 00 03",
              frames[1]);

    // The identity and the account file of the guest.
    ZR_ServerList* list = ZR_ServerList::getInstance();
    EXPECT_EQ("guest+1", list->getAccName());
    EXPECT_EQ("123", list->getAccid());
    EXPECT_TRUE(list->getIsGuest());
    EXPECT_EQ(0, list->getIsShowCode());
    EXPECT_EQ(3, ZR_ServerList::m_nSelectServerid);
    EXPECT_EQ(1, SocketClient::getInstance()->getCanAutoConnect());
    std::string fileAccount, filePassword;
    bool fileGuest = false;
    ASSERT_EQ(0, ZR_AccountFile::read(fileAccount, filePassword, fileGuest));
    EXPECT_EQ("guest+1", fileAccount);
    EXPECT_EQ("Issued9pw", filePassword);
    EXPECT_TRUE(fileGuest);

    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string::npos, log.find("Issued9pw"));
    EXPECT_EQ(std::string::npos, log.find("TicketXYZ"));
    DeviceHelper::setDeviceTocken("");
}

// A remembered named account logs in without a tap, with the version key and
// its salted digest; the login button then enters the recent server.
TEST_F(FirstLoginTest, RememberedAccountLogsInAtOnceAndEntersItsRecentServer)
{
    ASSERT_TRUE(ZR_AccountFile::write("玩家&1", "Sekrit9", false));
    account.setReply("/baseinfo/", {200, loginReply("T", "3,5")});
    ZR_LayerFirstLogin* first = open();
    ASSERT_NE(nullptr, first);
    EXPECT_FALSE(first->getLayoutRoot()->isVisible());
    ASSERT_TRUE(framesUntil([&] { return first->getLayoutRoot()->isVisible(); }));

    std::string curtime = std::to_string(kNow);
    std::string digest = GetMD5Code(std::string("Sekrit9") + "PwSalt-15-chars");
    std::string key = GetMD5Code("玩家&1" + digest + curtime + "KeySalt12chr");
    EXPECT_EQ(std::vector<std::string>{"/baseinfo/?account=%E7%8E%A9%E5%AE%B6%261&loginkey=" + key + "&curtime=" +
                                       curtime + "&version=" + Version()},
              targets());
    EXPECT_EQ("玩家&1", LabelText(first->getLabelAccount()));
    EXPECT_TRUE(first->getNodeID()->isVisible());
    EXPECT_FALSE(first->getNodeGuest()->isVisible());
    EXPECT_EQ("Alpha", LabelText(first->getServerNameLabel()));
    EXPECT_FALSE(ZR_ServerList::getInstance()->getIsGuest());
    EXPECT_EQ("Sekrit9", ZR_ServerList::getInstance()->getPassword());

    game.answer(12301, LoopbackGameServer::Frame(12302, HexBytes("01")));
    first->onLoginClicked(nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return GameFrames(game).size() >= 2; }));
    EXPECT_EQ("12301 " + Field(Version()), GameFrames(game)[0]);
    EXPECT_EQ(3, ZR_ServerList::m_nSelectServerid);
}

// The channel road: create2 waits for the login; the channel's text goes out
// as loginqd; the logged-in display shows only the server; a new role opens
// the story's first part.
TEST_F(FirstLoginTest, ChannelLoginThenNewRoleOpensTheStory)
{
    platform()->setPlatformType(11);
    ZR_LayerFirstLogin* first = open(false);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0u, account.requestCount());
    EXPECT_FALSE(first->getNodeServer()->isVisible());

    account.setReply("/loginqd", {200, loginReply("QD", "5")});
    first->onLoginStart("{\"arg1\":\"sess/1\"}");
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(600.0f, dialogs.waits[0].seconds);
    ASSERT_TRUE(framesUntil([&] { return first->getLayoutRoot()->isVisible(); }));
    EXPECT_EQ(std::vector<std::string>{"/loginqd?sessionID=sess%2F1&devid=" + DeviceId() + "&version=" + Version()},
              targets());
    EXPECT_FALSE(first->getNodeID()->isVisible());
    EXPECT_FALSE(first->getNodeGuest()->isVisible());
    EXPECT_TRUE(first->getNodeServer()->isVisible());
    EXPECT_EQ("Beta", LabelText(first->getServerNameLabel()));
    EXPECT_EQ("{\"arg1\":\"sess/1\"}", ZR_ServerList::getInstance()->getAccName());

    game.answer(12301, LoopbackGameServer::Frame(12302, HexBytes("01")));
    game.answer(10001, LoopbackGameServer::Frame(10002, HexBytes("00 01 00 00 02")));
    CCScene* before = CCDirector::sharedDirector()->getRunningScene();
    first->retain();
    first->onLoginClicked(nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return CCDirector::sharedDirector()->getRunningScene() != before; }));
    EXPECT_EQ(1, ZR_ServerList::getInstance()->getIsShowCode());
    EXPECT_EQ(5, ZR_ServerList::m_nSelectServerid);
    EXPECT_EQ(nullptr, findBelow<ZR_SceneLoading>(first));
    first->release();
}

// Failures of the account-server requests: the notice or box, no wait box
// left open, and the login button usable again.
TEST_F(FirstLoginTest, AccountServerFailuresTakeTheFailureBranch)
{
    enum Start { kList, kGuestTap, kRemembered };
    struct Case {
        const char* name;
        Start start;
        const char* path;
        int status;
        std::string body;
        std::string lite;       // expected notice, or
        std::string boxText;    // expected box text
    } cases[] = {
        {"server list lost", kList, "/server_list", 500, "", Text("10000048"), ""},
        {"server list not json", kList, "/server_list", 200, "<html>", Text("10000048"), ""},
        {"guest lost", kGuestTap, "/guest", 502, "", Text("10000036"), ""},
        {"guest refused", kGuestTap, "/guest", 200, JsonBody("\"result\":0"), Text("10000049"), ""},
        {"guest base info lost", kGuestTap, "/baseinfo/", 404, "", Text("10000036"), ""},
        {"guest base info wrong password", kGuestTap, "/baseinfo/", 200, JsonBody("\"result\":2"), Text("10000035"), ""},
        {"guest base info typed badly", kGuestTap, "/baseinfo/", 200, JsonBody("\"result\":\"0\""), Text("10000036"), ""},
        {"account missing", kRemembered, "/baseinfo/", 200, JsonBody("\"result\":1"), Text("10000034"), ""},
        {"account malformed", kRemembered, "/baseinfo/", 200, JsonBody("\"result\":3"), Text("10000030"), ""},
        {"account other", kRemembered, "/baseinfo/", 200, JsonBody("\"result\":9"), "", Text("10000048")},
        {"account lost", kRemembered, "/baseinfo/", 500, "", Text("10000048"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildrenWithCleanup(true);
        dialogs = RecordingDialogs();
        ZR_ServerList::destroyInstance();
        std::remove(ZR_AccountFile::path().c_str());
        account.setReply("/server_list", {200, listReply()});
        account.setReply("/guest", {200, JsonBody("\"result\":1,\"account\":\"g1\",\"password\":\"p1\"")});
        account.setReply("/baseinfo/", {200, loginReply("T")});
        account.setReply(c.path, {c.status, c.body});

        ZR_LayerFirstLogin* first = nullptr;
        if (c.start == kGuestTap) {
            first = openWithList();
            ASSERT_NE(nullptr, first);
            dialogs = RecordingDialogs();
            first->onLoginClicked(nullptr, 0);
        } else {
            if (c.start == kRemembered)
                ASSERT_TRUE(ZR_AccountFile::write("named", "pw", false));
            first = open();
            ASSERT_NE(nullptr, first);
        }
        ASSERT_TRUE(untilShown(0));
        if (!c.lite.empty()) {
            ASSERT_EQ(1u, dialogs.lites.size());
            EXPECT_EQ(c.lite, dialogs.lites[0]);
        } else {
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ(c.boxText, dialogs.boxes[0].text);
            EXPECT_EQ(Text("10000037"), dialogs.boxes[0].title);
        }
        EXPECT_FALSE(dialogs.waitOpen);
        EXPECT_TRUE(first->getLayoutRoot()->isVisible());
        EXPECT_TRUE(game.frames().empty());
        if (c.start != kGuestTap)
            EXPECT_EQ(Text("10000052"), LabelText(first->getLabelAccount()));

        // The login button is free again: it sends a new request, which
        // fails the same way.
        size_t sent = account.requestCount();
        size_t shown = dialogs.shown();
        first->onLoginClicked(nullptr, 0);
        ASSERT_TRUE(framesUntil([&] { return account.requestCount() > sent; }));
        ASSERT_TRUE(untilShown(shown));
    }
}

// A refused server list is asked for again at once, until it is given.
TEST_F(FirstLoginTest, RefusedServerListIsAskedForAgain)
{
    int asked = 0;
    std::string accepted = listReply();
    account.setHandler([&](const zr_test::LoopbackHttpRequest&) {
        return ++asked < 3 ? zr_test::LoopbackHttpReply(200, JsonBody("\"result\":1"))
                           : zr_test::LoopbackHttpReply(200, accepted);
    });
    ZR_LayerFirstLogin* first = open();
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(framesUntil([&] { return first->getLayoutRoot()->isVisible(); }));
    EXPECT_EQ(3u, account.requestCount());
    EXPECT_EQ((std::vector<std::string>{Text("10000050"), Text("10000050")}), dialogs.lites);
    EXPECT_FALSE(dialogs.waitOpen);
    EXPECT_EQ("Beta", LabelText(first->getServerNameLabel()));
}

// The game server's replies: refusals of 10002 with their texts (the button
// works again), an update demand that makes a later 10002 void, and a
// version reply that is neither, which leaves the time-out notice.
TEST_F(FirstLoginTest, GameServerRepliesAndTheirFailures)
{
    struct Refusal {
        const char* payload;
        const char* key;
    } refusals[] = {
        {"00 02", "10000043"}, {"00 03", "10000044"}, {"00 04", "10000045"},
        {"00 05", "10000046"}, {"00 09", "10000047"}, {"00 01 01", "10000047"},
    };
    account.setReply("/baseinfo/", {200, loginReply("T")});
    ASSERT_TRUE(ZR_AccountFile::write("named", "pw", false));
    ZR_LayerFirstLogin* first = open();
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(framesUntil([&] { return first->getLayoutRoot()->isVisible(); }));
    game.answer(12301, LoopbackGameServer::Frame(12302, HexBytes("01")));
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.payload);
        game.answerOnce(10001, LoopbackGameServer::Frame(10002, HexBytes(r.payload)));
        size_t lites = dialogs.lites.size();
        first->onLoginClicked(nullptr, 0);
        ASSERT_TRUE(framesUntil([&] { return dialogs.lites.size() > lites; }));
        EXPECT_EQ(Text(r.key), dialogs.lites.back());
        EXPECT_FALSE(dialogs.waitOpen);
        EXPECT_EQ(nullptr, findBelow<ZR_SceneLoading>(first));
    }

    // Neither accepted nor an update: the 25 s box runs out into the notice.
    game.answerOnce(12301, LoopbackGameServer::Frame(12302, HexBytes("03")));
    // Registered before the window's own registration: it has the reply a frame earlier.
    zrtest::RecordingOwner version;
    SocketClient::getInstance()->registerResponseObject(12302, callfuncND_selector(zrtest::RecordingOwner::onResponse),
                                                        &version);
    first->onLoginClicked(nullptr, 0);
    ASSERT_EQ(25.0f, dialogs.waits.back().seconds);
    ASSERT_TRUE(framesUntil([&] { return !version.got.empty(); }));
    zrtest::PumpFrames(2);
    SocketClient::getInstance()->unregisterResponseObject(12302, &version);
    EXPECT_TRUE(dialogs.waitOpen);
    size_t sent = GameFrames(game).size();
    dialogs.expireWait();
    EXPECT_EQ(Text("10000051"), dialogs.lites.back());
    EXPECT_EQ(sent, GameFrames(game).size());

    // An update demand: its box, and the 10002 after it changes nothing.
    game.answerOnce(12301, LoopbackGameServer::Frame(12302, HexBytes("02")));
    size_t boxes = dialogs.boxes.size();
    first->onLoginClicked(nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return dialogs.boxes.size() > boxes; }));
    EXPECT_EQ(Text("10000042"), dialogs.boxes.back().text);
    EXPECT_EQ(Text("10000041"), dialogs.boxes.back().button);
    zrtest::RecordingOwner after;
    SocketClient::getInstance()->registerResponseObject(10002, callfuncND_selector(zrtest::RecordingOwner::onResponse),
                                                        &after);
    game.send(LoopbackGameServer::Frame(10002, HexBytes("00 01 01 01 00")));
    ASSERT_TRUE(framesUntil([&] { return !after.got.empty(); }));
    zrtest::PumpFrames(2);
    EXPECT_EQ(nullptr, findBelow<ZR_SceneLoading>(first));
    EXPECT_EQ(0, SocketClient::getInstance()->getCanAutoConnect());
    SocketClient::getInstance()->unregisterResponseObject(10002, &after);
}

// A shown server that is not listed sends nothing; the login button works again.
TEST_F(FirstLoginTest, UnlistedServerSendsNothing)
{
    account.setReply("/server_list", {200, JsonBody("\"result\":0,\"server_list\":\"\"")});
    ZR_LayerFirstLogin* first = open();
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(framesUntil([&] { return first->getLayoutRoot()->isVisible(); }));
    EXPECT_EQ(" ", LabelText(first->getServerNameLabel()));
    account.setReply("/guest", {200, JsonBody("\"result\":1,\"account\":\"g1\",\"password\":\"p1\"")});
    account.setReply("/baseinfo/", {200, JsonBody("\"result\":0,\"accid\":5,\"server_list\":\"\"")});
    first->onLoginClicked(nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return !dialogs.waits.empty() && dialogs.waits.back().seconds == 25.0f; }));
    zrtest::PumpFrames(10);
    EXPECT_TRUE(game.frames().empty());
    EXPECT_EQ(0u, push.requestCount());
    dialogs.expireWait();
    EXPECT_EQ(Text("10000051"), dialogs.lites.back());
}

// The chooser's pick of a server that is not listed blanks the labels but the
// login button still enters the server shown before.
TEST_F(FirstLoginTest, SetServerIdOfAnUnlistedServerKeepsTheShownOne)
{
    ZR_LayerFirstLogin* first = openWithList();
    ASSERT_NE(nullptr, first);
    first->setServerID(3);
    EXPECT_EQ("Alpha", LabelText(first->getServerNameLabel()));
    first->setServerID(42);
    EXPECT_EQ(" ", LabelText(first->getServerNameLabel()));
    EXPECT_EQ(" ", LabelText(first->getServerIDLabel()));
    EXPECT_EQ(" ", LabelText(first->getServerStatusLabel()));
    EXPECT_EQ(3, first->getShownServerID());
}

// The account buttons push the account manager in its two modes.
TEST_F(FirstLoginTest, AccountButtonsOpenTheAccountManager)
{
    ZR_LayerFirstLogin* first = openWithList();
    ASSERT_NE(nullptr, first);
    first->onClickInputAccountGuest(nullptr);
    ZR_LayerAccoutManager* manager = onScene<ZR_LayerAccoutManager>();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(1, manager->getMode());
    EXPECT_EQ(first, manager->getLogicParent());
    manager->onReturnBack(nullptr, 0);
    EXPECT_EQ(first, onScene<ZR_LayerFirstLogin>());
    first->onClickInputAccount(nullptr);
    manager = onScene<ZR_LayerAccoutManager>();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(0, manager->getMode());
}

}  // namespace test_first_login
