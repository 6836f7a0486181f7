// The account-server requests as they reach the loopback HTTP peer, and the
// replies as the login screens read them. Digests were worked out apart from
// the client (python hashlib) with the salts set below.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "network/HttpClient.h"
#include "network/HttpResponse.h"

#include "AccountPeer.h"
#include "GetMD5Code.h"
#include "LoopbackHttpServer.h"
#include "Scenario.h"
#include "ZR_Settings.h"
#include "Game/Login/ZR_AccountServer.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/DeviceHelper.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "platform/DeviceClock.h"

namespace test_account_server {

USING_NS_CC;
USING_NS_CC_EXT;
using zr_test::LoopbackHttpReply;
using zr_test::LoopbackHttpRequest;
using zr_test::LoopbackHttpServer;

namespace {

// The literal digests in these tests were computed with this salt and the next one, so changing
// either means recomputing them.
const char* const kPasswordSalt = "salt-fifteen-15";
const char* const kKeySalt = "twelve-salt!";
// The frozen clock value. It appears as curtime in the expected addresses and is also hashed into
// each login key, which is what makes both repeatable.
const time_t kNow = 1700000000;

// RFC 3986 unreserved characters stay, everything else becomes %XX.
std::string Encoded(const std::string& text)
{
    std::string out;
    // Room for one escape: the percent sign, two hex digits and the terminating zero.
    char buf[4];
    // The loop variable is unsigned because isalnum is undefined for negative values, and because
    // a signed 0xE7 would be sign-extended when printed. As written, 0xE7 becomes "%E7".
    for (unsigned char c : text) {
        if (isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += (char)c;
        } else {
            snprintf(buf, sizeof(buf), "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string Version()
{
    return DeviceHelper::getVervion();
}

std::string DeviceId()
{
    // A std::string cannot be built from a null pointer, so a missing device string becomes empty
    // text.
    return DeviceHelper::getUniString() ? DeviceHelper::getUniString() : "";
}

// Records what the HTTP client delivers. It derives from CCObject because the client calls back
// through a target and a selector. The fixture creates it with one reference and releases that in
// TearDown.
class Receiver : public CCObject
{
public:
    void onReply(CCHttpClient*, CCHttpResponse* response)
    {
        // The tag is stored before the reply, so once a test sees the reply count grow, the
        // matching tag is already there.
        tags.push_back(response->getHttpRequest()->getTag());
        replies.push_back(ZR_AccountServer::readReply(response, kind));
    }
    // Selects the rules readReply applies. Set it before sending; it stays in force for later
    // exchanges until changed.
    ZR_AccountRequest kind = kAccountServerList;
    std::vector<std::string> tags;
    std::vector<ZR_AccountReply> replies;
};

// Joins the real HTTP client to a loopback server. A test sends through exchange(), which pumps
// frames until the receiver has recorded the reply, then compares what the server got or what
// readReply made of the answer. Settings, clock, device token and server list are process-wide, so
// SetUp and TearDown put them in a known state.
class AccountServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        ZR_Settings* settings = ZR_Settings::getInstance();
        // The client appends request names directly to these base addresses, so they need their
        // trailing slash. The different prefixes show which of the two settings a request used.
        settings->set("account.server_url", server.url("/acc/"));
        settings->set("account.push_url", server.url("/push/"));
        settings->set("account.password_salt", kPasswordSalt);
        settings->set("account.loginkey_salt", kKeySalt);
        DeviceClock::set(kNow);
        // Starts with an empty identity and list, whatever an earlier test left in the singleton.
        ZR_ServerList::destroyInstance();
        receiver = new Receiver();
    }
    void TearDown() override
    {
        // The client goes first: its pending requests name the receiver as callback target, so it
        // must be gone before the receiver's reference is dropped below.
        CCHttpClient::destroyInstance();
        server.stop();
        receiver->release();
        ZR_ServerList::destroyInstance();
        // The token is static state, like the clock and the settings reset below; left set, it
        // would show up in later tests' requests.
        DeviceHelper::setDeviceTocken("");
        DeviceClock::clear();
        ZR_Settings::getInstance()->reset();
    }

    // Runs frames until `done` holds; the transfers run on the client's thread.
    bool framesUntil(const std::function<bool()>& done)
    {
        CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
        // The steady clock is unaffected by the frozen DeviceClock, so the 20-second limit still
        // runs out when a reply fails to arrive.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // The HTTP client hands finished responses to their callbacks from the scheduler.
            // Without this update onReply would not run, and because it runs here, on the test's
            // thread, the receiver's vectors need no lock.
            scheduler->update(1.0f / 60);
            // Gives the transfer thread time to work instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Sends one request and waits for its reply (or, without a handler, its arrival).
    bool exchange(const std::function<void()>& send, bool handled = true)
    {
        // Both counts are taken before sending, so even an immediate arrival is seen as growth.
        size_t replies = receiver->replies.size(), requests = server.requestCount();
        send();
        // Requests without a callback leave no trace in the receiver, so their arrival at the
        // server is the sign to wait for. False means the time limit passed.
        if (!handled) return framesUntil([&] { return server.requestCount() > requests; });
        return framesUntil([&] { return receiver->replies.size() > replies; });
    }

    // The selector macro casts away the class, so this value is valid only together with a
    // Receiver as the target.
    SEL_HttpResponse handler() const { return httpresponse_selector(Receiver::onReply); }

    LoopbackHttpServer server;
    // Owned by the fixture: one reference from new in SetUp, one release in TearDown.
    Receiver* receiver = nullptr;
};

}  // namespace

// Runs without the fixture, so it sets the two salts itself and resets the settings at the end.
// The first three checks cover plain MD5, the rest the salted forms built on it.
TEST(AccountDigest, Md5AndTheSaltedForms)
{
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", GetMD5Code(""));
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", GetMD5Code("abc"));
    // Thirty-two hex digits and the terminating zero. The length passed below, 14, is that of the
    // text without its own terminator.
    char out[33];
    GetMD5Code("message digest", 14, out);
    EXPECT_STREQ("f96b697d7cb7938d525a2f31aaf161d0", out);

    ZR_Settings::getInstance()->set("account.password_salt", kPasswordSalt);
    ZR_Settings::getInstance()->set("account.loginkey_salt", kKeySalt);
    EXPECT_EQ("c21df46c2f7ab26deb82151e2db94cb6", ZR_AccountServer::passwordDigest("secret"));
    // Passing false must equal leaving the argument out: the password is hashed with the password
    // salt unless the caller says it was issued to a guest.
    EXPECT_EQ("c21df46c2f7ab26deb82151e2db94cb6", ZR_AccountServer::passwordDigest("secret", false));
    EXPECT_EQ("issuedpw", ZR_AccountServer::passwordDigest("issuedpw", true)) << "a guest's password is not hashed";
    // The key is the MD5 of account, password form, time and key salt joined together, here
    // "g1issuedpw1700000000twelve-salt!".
    EXPECT_EQ("b52366579960214b0cd1e1e529ccfa47", ZR_AccountServer::loginKey("g1", "issuedpw", "1700000000"));
    // The same guest password, hashed first, gives a different key. The flag given to
    // passwordDigest therefore decides whether a guest's login matches.
    EXPECT_EQ("f305601200d61f0af3bd227e2e44a663",
              ZR_AccountServer::loginKey("g1", ZR_AccountServer::passwordDigest("issuedpw"), "1700000000"));
    // The checks above are non-fatal, so this line is reached even when one fails and the salts do
    // not leak into other tests.
    ZR_Settings::getInstance()->reset();
}

TEST(AccountDigest, PercentEncodingOfHostileValues)
{
    // Each byte outside the unreserved set is escaped by itself. A space becomes %20, not a plus,
    // a literal percent becomes %25, and the two Chinese characters give six escapes, one per
    // UTF-8 byte. Escaped CR and LF cannot start a new header line in the request.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"abcXYZ019", "abcXYZ019"},
        {"-._~", "-._~"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"x?y#z/%+", "x%3Fy%23z%2F%25%2B"},
        {"玩家", "%E7%8E%A9%E5%AE%B6"},
        {"\r\nHost: evil", "%0D%0AHost%3A%20evil"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, ZR_AccountServer::percentEncode(c.in)) << c.in;
    // Tested apart from the table because a C string would end at the zero byte; the sized
    // constructor keeps it as one character.
    EXPECT_EQ("%00", ZR_AccountServer::percentEncode(std::string(1, '\0')));
}

// Every request as it arrives: method, address (path and query) and body.
TEST_F(AccountServerTest, RequestsAsTheServerSeesThem)
{
    // Other paths get no configured answer. That is enough here, since this test compares the
    // requests and the callback tags, not the contents of the replies.
    server.setReply("/acc/server_list", LoopbackHttpReply(200, "{\"result\":0}"));
    DeviceHelper::setDeviceTocken("tok en/&=");
    ZR_ServerList* list = ZR_ServerList::getInstance();
    // Select, bind and record_dev take no current account as an argument and read it from this
    // singleton: accid 123 appears in select and record_dev, while g1 and issuedpw go into bind's
    // login key.
    list->setAccid("123");
    list->setAccName("g1");
    list->setPassword("issuedpw");
    // Read at run time so that the expected srctype follows whichever platform the factory
    // supplies.
    const int platform = (int)ZR_SDKFactory::getInstance()->getSDKPlatform()->getPlatForm();
    // Holds characters that would split or end a query if sent raw. The é is two UTF-8 bytes and
    // is expected as %C3%A9.
    const std::string hostile = "a b&c=d/é?#%";
    // Uses this file's own encoder, so the expected text does not depend on the percentEncode
    // under test.
    const std::string dev = Encoded(DeviceId()), ver = Encoded(Version());

    // One request and its exact expected form. With handled false there is no callback, so the tag
    // is not compared.
    struct Case {
        const char* what;
        std::function<void()> send;
        bool handled;
        const char* tag;
        std::string method, target, body;
    };
    // Parameter order is part of each expectation: curtime precedes the new values in bind but
    // comes last in change_password. Create is the one POST, with its values in the body. Bind
    // signs with the issued password unhashed, giving the same key as the guest's baseinfo, yet
    // sends the new password hashed.
    std::vector<Case> cases = {
        {"server_list", [&] { ZR_AccountServer::sendServerList(receiver, handler()); }, true, "get server list", "GET",
         "/acc/server_list?srctype=" + std::to_string(platform) + "&version=" + ver, ""},
        {"baseinfo with version",
         [&] { ZR_AccountServer::sendBaseInfo(hostile, ZR_AccountServer::passwordDigest("secret"), true, receiver,
                                              handler()); },
         true, "get server list", "GET",
         "/acc/baseinfo/?account=a%20b%26c%3Dd%2F%C3%A9%3F%23%25&loginkey=99c3f4352ba6569652e01dde2473534f"
         "&curtime=1700000000&version=" + ver,
         ""},
        {"baseinfo of a guest, no version",
         [&] { ZR_AccountServer::sendBaseInfo("g1", ZR_AccountServer::passwordDigest("issuedpw", true), false,
                                              receiver, handler()); },
         true, "get server list", "GET",
         "/acc/baseinfo/?account=g1&loginkey=b52366579960214b0cd1e1e529ccfa47&curtime=1700000000", ""},
        {"guest", [&] { ZR_AccountServer::sendGuest(receiver, handler()); }, true, "guest login", "GET",
         "/acc/guest?macaddr=" + dev + "&devid=" + dev + "&version=" + ver, ""},
        {"loginqd", [&] { ZR_AccountServer::sendLoginQD("{\"arg1\":\"s&id=1 x\"}", receiver, handler()); }, true,
         "get server list", "GET", "/acc/loginqd?sessionID=s%26id%3D1%20x&devid=" + dev + "&version=" + ver, ""},
        {"loginqd, login text not JSON",
         [&] { ZR_AccountServer::sendLoginQD("plain", receiver, handler()); }, true, "get server list", "GET",
         "/acc/&devid=" + dev + "&version=" + ver, ""},
        {"select", [&] { ZR_AccountServer::sendSelect(7); }, false, "", "GET", "/acc/select?accid=123&serverID=7", ""},
        {"create", [&] { ZR_AccountServer::sendCreate(hostile, "secret", "", receiver, handler()); }, true,
         "acc create", "POST", "/acc/create/",
         "account=a%20b%26c%3Dd%2F%C3%A9%3F%23%25&password=c21df46c2f7ab26deb82151e2db94cb6&phoneNum=&devid=" + dev},
        {"bind", [&] { ZR_AccountServer::sendBind("new&name", "secret", "138 0000", receiver, handler()); }, true,
         "geuest bind", "GET",
         "/acc/bind?account=g1&loginkey=b52366579960214b0cd1e1e529ccfa47&curtime=1700000000&newaccount=new%26name"
         "&newpassword=c21df46c2f7ab26deb82151e2db94cb6&phoneNum=138%200000&devid=" + dev,
         ""},
        {"change_password",
         [&] { ZR_AccountServer::sendChangePassword("bob", ZR_AccountServer::passwordDigest("old"), "new pass",
                                                    receiver, handler()); },
         true, "get server list", "GET",
         "/acc/change_password/?account=bob&loginkey=51d631c98e41a0ea733a31ac0a96eddf"
         "&newpassword=ec9bb01e640ef2092acad31bfd254b4f&curtime=1700000000",
         ""},
        {"record_dev", [&] { ZR_AccountServer::sendRecordDev(); }, false, "", "GET",
         "/push/record_dev?accid=123&devid=tok%20en%2F%26%3D", ""},
    };
    for (const Case& c : cases) {
        size_t before = server.requestCount();
        size_t tags = receiver->tags.size();
        ASSERT_TRUE(exchange(c.send, c.handled)) << c.what;
        std::vector<LoopbackHttpRequest> got = server.requests();
        // The wait ends at the first sign of arrival, so the exact count is what catches a request
        // sent twice. It also guarantees that back() has an element.
        ASSERT_EQ(before + 1, got.size()) << c.what;
        EXPECT_EQ(c.method, got.back().method) << c.what;
        EXPECT_EQ(c.target, got.back().target) << c.what;
        EXPECT_EQ(c.body, got.back().body) << c.what;
        if (c.handled) {
            ASSERT_EQ(tags + 1, receiver->tags.size()) << c.what;
            EXPECT_EQ(c.tag, receiver->tags.back()) << c.what;
        }
    }
}

// Each reply as the screens read it: no usable reply (the branch of a status
// other than 200), a refusal with its code, or a success with its members.
TEST_F(AccountServerTest, RepliesAsTheScreensReadThem)
{
    // A full login reply in the expected types: accid is a JSON number, while valid_time and
    // login_history are strings.
    const std::string login =
        "{\"result\":0,\"accid\":123,\"valid_time\":\"120\",\"login_history\":\"7\","
        "\"server_list\":\"2,A,7,h,1\",\"login_ticket\":\"t\"}";
    // The request kind, the server's answer and the reply expected from readReply. When ok is
    // false the result column is not compared.
    struct Case {
        ZR_AccountRequest kind;
        LoopbackHttpReply reply;
        bool ok, success;
        int result;
        const char* accid;
        int validTime;
        const char* account;
        const char* password;
    };
    LoopbackHttpReply closed;
    // The connection ends without any HTTP response, so there is no status from the server to
    // read.
    closed.closeWithoutReply = true;
    // One member of the wrong type voids the whole reply. The accid must be a whole number within
    // 32 unsigned bits: 4294967295 is accepted, 4294967296 is not. The valid_time must be text
    // holding a complete int, so "-7" gives -7, while "12x" and "99999999999" are rejected. The
    // success code depends on the kind: 1 for guest, 3 for change_password, 0 for the others. A
    // success without an accid reads as "0", whereas a refusal leaves it empty.
    const Case cases[] = {
        // No usable reply, whatever the request.
        {kAccountBaseInfo, LoopbackHttpReply(404, "{\"result\":0}"), false, false, 0, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(500, ""), false, false, 0, "", 0, "", ""},
        {kAccountServerList, closed, false, false, 0, "", 0, "", ""},
        {kAccountServerList, LoopbackHttpReply(200, "<html>busy</html>"), false, false, 0, "", 0, "", ""},
        {kAccountServerList, LoopbackHttpReply(200, ""), false, false, 0, "", 0, "", ""},
        {kAccountServerList, LoopbackHttpReply(200, "[0]"), false, false, 0, "", 0, "", ""},
        {kAccountServerList, LoopbackHttpReply(200, "{}"), false, false, 0, "", 0, "", ""},
        {kAccountServerList, LoopbackHttpReply(200, "{\"result\":0} trailing"), false, false, 0, "", 0, "", ""},
        {kAccountServerList, LoopbackHttpReply(200, "{\"result\":\"0\"}"), false, false, 0, "", 0, "", ""},
        {kAccountServerList, LoopbackHttpReply(200, "{\"result\":0.5}"), false, false, 0, "", 0, "", ""},
        {kAccountServerList, LoopbackHttpReply(200, "{\"result\":true}"), false, false, 0, "", 0, "", ""},
        {kAccountServerList, LoopbackHttpReply(200, "{\"result\":null}"), false, false, 0, "", 0, "", ""},
        {kAccountServerList, LoopbackHttpReply(200, "{\"result\":0,\"server_list\":5}"), false, false, 0, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":0,\"accid\":\"123\"}"), false, false, 0, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":0,\"accid\":-5}"), false, false, 0, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":0,\"accid\":4294967296}"), false, false, 0, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":0,\"accid\":12.5}"), false, false, 0, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":0,\"valid_time\":120}"), false, false, 0, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":0,\"valid_time\":\"12x\"}"), false, false, 0, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":0,\"valid_time\":\"99999999999\"}"), false, false, 0, "",
         0, "", ""},
        {kAccountLoginQD, LoopbackHttpReply(200, "{\"result\":0,\"login_ticket\":[\"t\"]}"), false, false, 0, "", 0, "",
         ""},
        {kAccountGuest, LoopbackHttpReply(200, "{\"result\":1,\"account\":5,\"password\":\"p\"}"), false, false, 0, "",
         0, "", ""},
        {kAccountGuest, LoopbackHttpReply(200, "{\"result\":1,\"account\":\"g\",\"password\":{}}"), false, false, 0, "",
         0, "", ""},
        // Refusals: the code; the success members are not looked at.
        {kAccountServerList, LoopbackHttpReply(200, "{\"result\":1}"), true, false, 1, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":1}"), true, false, 1, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":2,\"accid\":\"x\"}"), true, false, 2, "", 0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":3}"), true, false, 3, "", 0, "", ""},
        {kAccountLoginQD, LoopbackHttpReply(200, "{\"result\":9}"), true, false, 9, "", 0, "", ""},
        {kAccountGuest, LoopbackHttpReply(200, "{\"result\":0,\"account\":\"g\"}"), true, false, 0, "", 0, "", ""},
        {kAccountCreate, LoopbackHttpReply(200, "{\"result\":4}"), true, false, 4, "", 0, "", ""},
        {kAccountBind, LoopbackHttpReply(200, "{\"result\":1}"), true, false, 1, "", 0, "", ""},
        {kAccountChangePassword, LoopbackHttpReply(200, "{\"result\":0}"), true, false, 0, "", 0, "", ""},
        {kAccountChangePassword, LoopbackHttpReply(200, "{\"result\":2}"), true, false, 2, "", 0, "", ""},
        // Successes.
        {kAccountServerList, LoopbackHttpReply(200, "{\"result\":0,\"server_list\":\"2,A,7,h,1\"}"), true, true, 0, "",
         0, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, login), true, true, 0, "123", 120, "", ""},
        {kAccountLoginQD, LoopbackHttpReply(200, "{\"result\":0,\"accid\":4294967295,\"valid_time\":\"-7\"}"), true,
         true, 0, "4294967295", -7, "", ""},
        {kAccountBaseInfo, LoopbackHttpReply(200, "{\"result\":0}"), true, true, 0, "0", 0, "", ""},
        {kAccountGuest, LoopbackHttpReply(200, "{\"result\":1,\"account\":\"g1\",\"password\":\"pw\"}"), true, true, 1,
         "", 0, "g1", "pw"},
        {kAccountCreate, LoopbackHttpReply(200, "{\"result\":0}"), true, true, 0, "", 0, "", ""},
        {kAccountBind, LoopbackHttpReply(200, "{\"result\":0}"), true, true, 0, "", 0, "", ""},
        {kAccountChangePassword, LoopbackHttpReply(200, "{\"result\":3}"), true, true, 3, "", 0, "", ""},
    };
    for (const Case& c : cases) {
        // The row is captured by reference and answers any path, so the exchange has to finish
        // before the loop moves to the next row.
        server.setHandler([&c](const LoopbackHttpRequest&) { return c.reply; });
        // Must precede the exchange, because onReply decodes with this kind as soon as the
        // response is delivered.
        receiver->kind = c.kind;
        ASSERT_TRUE(exchange([&] {
            // Each row goes through its kind's own send function. The argument values do not
            // matter, as the handler ignores the request.
            switch (c.kind) {
            case kAccountServerList: ZR_AccountServer::sendServerList(receiver, handler()); break;
            case kAccountBaseInfo: ZR_AccountServer::sendBaseInfo("a", "d", true, receiver, handler()); break;
            case kAccountGuest: ZR_AccountServer::sendGuest(receiver, handler()); break;
            case kAccountLoginQD: ZR_AccountServer::sendLoginQD("{\"arg1\":\"s\"}", receiver, handler()); break;
            case kAccountCreate: ZR_AccountServer::sendCreate("a", "p", "", receiver, handler()); break;
            case kAccountBind: ZR_AccountServer::sendBind("a", "p", "", receiver, handler()); break;
            case kAccountChangePassword: ZR_AccountServer::sendChangePassword("a", "d", "p", receiver, handler()); break;
            default: break;
            }
        })) << c.reply.body;
        // A reference into the vector, valid until the next reply is appended, which happens no
        // sooner than the next row.
        const ZR_AccountReply& r = receiver->replies.back();
        const std::string what = std::string(ZR_AccountServer::tagOf(c.kind)) + " " + std::to_string(c.reply.status)
                                 + " " + c.reply.body;
        EXPECT_EQ(c.ok, r.ok) << what;
        EXPECT_EQ(c.success, r.success) << what;
        if (c.ok) EXPECT_EQ(c.result, r.result) << what;
        // Without a response the status must not look like a normal 200.
        if (c.reply.closeWithoutReply) EXPECT_NE(200, r.status) << what;
        // These four are compared for unusable replies too, so a reply that fails halfway may not
        // leave partly filled members, such as an account beside a malformed password.
        EXPECT_EQ(c.accid, r.accid) << what;
        EXPECT_EQ(c.validTime, r.validTime) << what;
        EXPECT_EQ(c.account, r.account) << what;
        EXPECT_EQ(c.password, r.password) << what;
    }
    // A null response is answered with an unusable reply.
    EXPECT_FALSE(ZR_AccountServer::readReply(nullptr, kAccountBaseInfo).ok);
}

// The client against the demo account server: its login keys are accepted,
// a wrong password is not, a guest logs in with its issued password, and the
// identity lands in ZR_ServerList. Nothing secret reaches the log.
TEST_F(AccountServerTest, LogsInAtTheDemoAccountServer)
{
    // The scenario holds one game server, id 3, and one named account whose history points at it;
    // the list checks further down rely on both.
    zrdemo::AccountScenario scenario;
    scenario.present = true;
    zrdemo::DemoGameServer game;
    game.id = 3;
    game.name = "演示服";
    scenario.servers.push_back(game);
    zrdemo::DemoAccount account;
    account.account = "demo";
    account.password = "demo1234";
    account.accid = 10001;
    account.history = {3};
    scenario.accounts.push_back(account);
    // The peer gets the same salts as the client's settings, otherwise their login keys would
    // differ. The last argument comes back as the game server's port in the list.
    zrdemo::AccountPeer peer(scenario, kPasswordSalt, kKeySalt, 4567);
    server.setHandler([&peer](const LoopbackHttpRequest& r) { return peer.handle(r); });

    // Capturing starts before the first request, so the log check at the end covers every exchange
    // of this test.
    testing::internal::CaptureStderr();
    receiver->kind = kAccountBaseInfo;
    ASSERT_TRUE(exchange([&] {
        ZR_AccountServer::sendBaseInfo("demo", ZR_AccountServer::passwordDigest("wrong"), true, receiver, handler());
    }));
    // A wrong password is still a usable reply: ok is true and the refusal is in the code, 2.
    EXPECT_TRUE(receiver->replies.back().ok);
    EXPECT_EQ(2, receiver->replies.back().result);

    ASSERT_TRUE(exchange([&] {
        ZR_AccountServer::sendBaseInfo("demo", ZR_AccountServer::passwordDigest("demo1234"), true, receiver, handler());
    }));
    ZR_AccountReply reply = receiver->replies.back();
    ASSERT_TRUE(reply.success);
    ZR_ServerList* list = ZR_ServerList::getInstance();
    // The raw body fills the servers, the login history and the ticket. The accid and validity
    // time are set separately from the parsed reply.
    list->initList(reply.body);
    list->setAccid(reply.accid);
    list->setTimeStamp(reply.validTime);
    EXPECT_EQ("10001", list->getAccid());
    EXPECT_GT(list->getTimeStamp(), 0);
    ASSERT_EQ(1, list->getServerListCount());
    EXPECT_EQ("演示服", list->getServerListByIndex(0)->name);
    EXPECT_EQ(4567, list->getServerListByIndex(0)->port);
    EXPECT_EQ(3, list->getLatestServerIDByIndex(0));
    EXPECT_EQ("127.0.0.1", list->getDefaultServerAddress());
    const std::string ticket = list->getServerKey();
    // The length check also gives the log search below its meaning, since an empty ticket would be
    // found in any text.
    EXPECT_EQ(32u, ticket.size());

    receiver->kind = kAccountGuest;
    ASSERT_TRUE(exchange([&] { ZR_AccountServer::sendGuest(receiver, handler()); }));
    // A copy, because later exchanges append to the vector and could move its elements, while the
    // guest's account and password are needed until the end.
    ZR_AccountReply guest = receiver->replies.back();
    ASSERT_TRUE(guest.success);
    receiver->kind = kAccountBaseInfo;
    ASSERT_TRUE(exchange([&] {
        // The true flag keeps the issued password unhashed; a hashed one would give a different
        // key.
        ZR_AccountServer::sendBaseInfo(guest.account, ZR_AccountServer::passwordDigest(guest.password, true), false,
                                       receiver, handler());
    }));
    EXPECT_TRUE(receiver->replies.back().success) << "a guest's key is made from the issued password";

    // The guest takes a name, then the named account changes its password.
    list->setAccName(guest.account);
    // sendBind takes just the new name and password, and signs with the account and password
    // stored here.
    list->setPassword(guest.password);
    receiver->kind = kAccountBind;
    ASSERT_TRUE(exchange([&] { ZR_AccountServer::sendBind("bound_1", "pw 1", "", receiver, handler()); }));
    EXPECT_TRUE(receiver->replies.back().success);
    receiver->kind = kAccountChangePassword;
    ASSERT_TRUE(exchange([&] {
        // The current password is passed as a digest, the new one as plain text that the client
        // hashes itself.
        ZR_AccountServer::sendChangePassword("bound_1", ZR_AccountServer::passwordDigest("pw 1"), "pw 2", receiver,
                                             handler());
    }));
    EXPECT_TRUE(receiver->replies.back().success);
    receiver->kind = kAccountCreate;
    // The peer keeps its accounts between requests, so the name bound above is refused here with
    // code 1.
    ASSERT_TRUE(exchange([&] { ZR_AccountServer::sendCreate("bound_1", "x", "", receiver, handler()); }));
    EXPECT_EQ(1, receiver->replies.back().result) << "the name exists";
    receiver->kind = kAccountBaseInfo;
    ASSERT_TRUE(exchange([&] {
        // Logging in with "pw 2" shows that the change took effect in the peer, beyond its success
        // code.
        ZR_AccountServer::sendBaseInfo("bound_1", ZR_AccountServer::passwordDigest("pw 2"), false, receiver, handler());
    }));
    EXPECT_TRUE(receiver->replies.back().success);
    std::string log = testing::internal::GetCapturedStderr();

    // The member name login_ticket is searched for as well, so a logged reply body is caught even
    // if its ticket value were cut off.
    for (const std::string& secret : {ticket, guest.password, ZR_AccountServer::passwordDigest("demo1234"),
                                      std::string("demo1234"), std::string("login_ticket")})
        EXPECT_EQ(std::string::npos, log.find(secret)) << secret;
}

}  // namespace test_account_server
