/*
 * Drives CCHttpClient against a server on the loopback address and checks what its callbacks are
 * given. A test sets the server's replies, queues requests with send, then calls frameUntil, which
 * updates the scheduler by hand because that is where finished replies are handed out. Receiver
 * copies each response into its got list, and the checks read that list and the server's record of
 * requests. The client is one shared instance, so the fixture destroys it after each of its tests
 * and the next one starts from default settings.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "LoopbackHttpServer.h"
#include "network/HttpClient.h"
#include "network/HttpRedirectPolicy.h"
#include "platform/CCRenderWindow.h"

namespace test_http {

USING_NS_CC;
USING_NS_CC_EXT;
using zr_test::LoopbackHttpReply;
using zr_test::LoopbackHttpRequest;
using zr_test::LoopbackHttpServer;

namespace {

struct Got
{
    std::string tag;
    bool succeed;
    int code;
    std::string body;
    std::string error;
    bool onMainThread;
    unsigned int frame;
};

// Counts the scheduler updates made by frameUntil; got entries carry it, so two replies with equal
// numbers came in the same frame.
unsigned int g_frame = 0;
std::thread::id g_mainThread;

class Receiver : public CCObject
{
public:
    // Number of Receivers in existence, which lets a test see that one has been freed without
    // touching it.
    static int alive;
    Receiver() { ++alive; }
    ~Receiver() override { --alive; }

    void onResponse(CCHttpClient* client, CCHttpResponse* response)
    {
        EXPECT_EQ(CCHttpClient::getInstance(), client);
        std::vector<char>* data = response->getResponseData();
        got.push_back(Got{response->getHttpRequest()->getTag(), response->isSucceed(), response->getResponseCode(),
                          std::string(data->begin(), data->end()), response->getErrorBuffer(),
                          std::this_thread::get_id() == g_mainThread, g_frame});
        // Runs after the entry is stored, so a test may destroy the client from here and still
        // find the reply in got.
        if (then)
            then();
    }

    std::vector<Got> got;
    std::function<void()> then;
};
int Receiver::alive = 0;

class HttpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_mainThread = std::this_thread::get_id();
        ASSERT_TRUE(server.isListening());
        client = CCHttpClient::getInstance();
    }
    void TearDown() override
    {
        // Comes before the server stops, so no transfer is left talking to it. Settings such as a
        // shortened timeout go with the instance.
        CCHttpClient::destroyInstance();
        server.stop();
    }

    // Sends a request whose callback goes to target; the test's own reference is dropped at once.
    void send(const std::string& tag, CCHttpRequest::HttpRequestType type, const std::string& url,
              CCObject* target, const std::string& body = "", std::vector<std::string> headers = {})
    {
        CCHttpRequest* request = new CCHttpRequest();
        request->setRequestType(type);
        request->setUrl(url.c_str());
        request->setTag(tag.c_str());
        if (!body.empty())
            request->setRequestData(body.data(), (unsigned int)body.size());
        request->setHeaders(headers);
        // The selector is Receiver's, so target has to be a Receiver although the parameter takes
        // a CCObject.
        request->setResponseCallback(target, httpresponse_selector(Receiver::onResponse));
        client->send(request);
        request->release();
    }

    // Drives frames of 1/60 s until done() holds (the network thread works meanwhile).
    bool frameUntil(const std::function<bool()>& done)
    {
        CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
        // Gives up after 20 seconds of real time, so a lost reply fails the test instead of
        // hanging it. The scheduler's 1/60 is nominal: the loop sleeps only 1 ms a turn.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Raised before the update, so a callback inside it records the number of its own
            // frame.
            ++g_frame;
            scheduler->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    LoopbackHttpServer server;
    CCHttpClient* client = nullptr;
};

} // namespace

TEST_F(HttpTest, DefaultsAndSetters)
{
    EXPECT_EQ(30, client->getTimeoutForConnect());
    EXPECT_EQ(60, client->getTimeoutForRead());
    client->setTimeoutForConnect(5);
    client->setTimeoutForRead(7);
    EXPECT_EQ(5, client->getTimeoutForConnect());
    EXPECT_EQ(7, client->getTimeoutForRead());
    EXPECT_EQ(64u * 1024 * 1024, client->getMaxResponseSize());
    client->setMaxResponseSize(100);
    // Zero is ignored and does not mean unlimited: the bound stays at 100.
    client->setMaxResponseSize(0);
    EXPECT_EQ(100u, client->getMaxResponseSize());
}

TEST(HttpRedirectPolicy, AnHttpsRequestRedirectsOnlyToHttps)
{
    // The scheme is matched without regard to case and needs only its colon, not the slashes. It
    // must stand at the start: https in a path does not count.
    struct Case {
        const char* url;
        bool secureOnly;
    } cases[] = {
        {"https://example.invalid/a", true},
        {"HTTPS://example.invalid/a", true},
        {"HtTpS:example.invalid", true},
        {"http://example.invalid/a", false},
        {"HTTP://example.invalid/https://", false},
        {"example.invalid/https:", false}, // no scheme: libcurl takes http
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.secureOnly, httpRedirectsSecureOnly(c.url)) << c.url;
}

TEST_F(HttpTest, RepliesOverTheSizeBoundFailWithALogLineAndNoData)
{
    const size_t bound = 1000;
    client->setMaxResponseSize(bound);
    server.setHandler([&](const LoopbackHttpRequest& r) {
        LoopbackHttpReply reply(200, "");
        if (r.path == "/exact") {
            // Exactly 1000 bytes still passes; the next case, at 1001, is the smallest that fails.
            reply.body.assign(bound, 'e');
        } else if (r.path == "/declared") {
            reply.body.assign(bound + 1, 'd');
        } else if (r.path == "/streamed") {
            reply.body.assign(bound * 5, 's'); // no length: the body runs to the close
            reply.withoutLength = true;
        } else if (r.path == "/streamed-exact") {
            reply.body.assign(bound, 'x');
            reply.withoutLength = true;
        } else if (r.path == "/headers") {
            // The headers count too: this one line is over 1000 bytes while the body has 5.
            reply.headers.push_back({"X-Big", std::string(bound, 'h')});
            reply.body = "small";
        } else if (r.path == "/moved") {
            reply.status = 302;
            reply.headers.push_back({"Location", "/declared"});
        }
        return reply;
    });

    Receiver* receiver = new Receiver();
    const char* paths[] = {"/exact", "/declared", "/streamed", "/streamed-exact", "/headers", "/moved"};
    for (const char* path : paths)
        send(path, CCHttpRequest::kHttpGet, server.url(path), receiver);
    testing::internal::CaptureStderr();
    bool done = frameUntil([&] { return receiver->got.size() == 6; });
    // Ends the capture before the assertion, which would otherwise leave stderr captured after a
    // timeout.
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(done);

    struct Expect {
        const char* tag;
        bool refused;
        size_t length;
    } expected[] = {
        {"/exact", false, bound},   {"/declared", true, 0}, {"/streamed", true, 0},
        {"/streamed-exact", false, bound}, {"/headers", true, 0}, {"/moved", true, 0},
    };
    for (size_t i = 0; i < 6; ++i) {
        const Got& g = receiver->got[i];
        SCOPED_TRACE(g.tag);
        EXPECT_EQ(expected[i].tag, g.tag);
        EXPECT_EQ(!expected[i].refused, g.succeed);
        EXPECT_EQ(expected[i].length, g.body.size());
        // The tags equal the paths, so url(g.tag) is the address as sent: the line for /moved
        // names /moved, not the /declared it was led to.
        std::string line = std::string("http: \"") + g.tag + "\" " + server.url(g.tag) +
                           " failed: reply larger than 1000 bytes";
        if (expected[i].refused) {
            EXPECT_EQ("reply larger than 1000 bytes", g.error);
            EXPECT_NE(std::string::npos, log.find(line)) << log;
        } else {
            EXPECT_EQ("", g.error);
            EXPECT_EQ(std::string::npos, log.find(line)) << log;
        }
    }
    receiver->release();
}

TEST_F(HttpTest, RequestsRunOneAtATimeInOrderAndRepliesArriveOnTheMainThreadOnePerFrame)
{
    // active counts the handlers running at this moment, maxActive the highest it reached; 1 at
    // the end means no two requests were seen to overlap.
    std::atomic<int> active(0), maxActive(0);
    server.setHandler([&](const LoopbackHttpRequest& r) {
        int now = ++active;
        int seen = maxActive.load();
        // Raises maxActive to now unless it is already as high. A failed exchange reloads seen:
        // with now 2 and seen 1, if another thread stores 2 first, seen becomes 2 and the loop
        // ends.
        while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {
        }
        // Holds the request open long enough for an overlapping one to be counted; with an instant
        // reply, two could slip past each other.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --active;
        if (r.path == "/ok") return LoopbackHttpReply(200, "body:" + r.query);
        if (r.path == "/created") return LoopbackHttpReply(201, "made");
        if (r.path == "/error") return LoopbackHttpReply(500, "oops");
        if (r.path == "/moved") {
            LoopbackHttpReply reply(302, "");
            reply.headers.push_back({"Location", "/ok?after=redirect"});
            return reply;
        }
        return LoopbackHttpReply(404, "nf");
    });

    Receiver* receiver = new Receiver();
    send("ok", CCHttpRequest::kHttpGet, server.url("/ok?n=1"), receiver);
    send("created", CCHttpRequest::kHttpGet, server.url("/created"), receiver);
    send("missing", CCHttpRequest::kHttpGet, server.url("/missing"), receiver);
    send("error", CCHttpRequest::kHttpGet, server.url("/error"), receiver);
    send("moved", CCHttpRequest::kHttpGet, server.url("/moved"), receiver);
    ASSERT_TRUE(frameUntil([&] { return receiver->got.size() == 5; }));

    std::vector<LoopbackHttpRequest> seen = server.requests();
    // Five were sent; the redirect from /moved adds a sixth, a second /ok.
    ASSERT_EQ(6u, seen.size());
    const char* order[] = {"/ok", "/created", "/missing", "/error", "/moved", "/ok"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(order[i], seen[i].path);
    EXPECT_EQ(1, maxActive.load());

    struct Expect {
        const char* tag;
        bool succeed;
        int code;
        const char* body;
    } expected[] = {
        {"ok", true, 200, "body:n=1"},
        {"created", false, 201, "made"}, // only 200 counts as success
        {"missing", false, 404, "nf"},
        {"error", false, 500, "oops"},
        {"moved", true, 200, "body:after=redirect"},
    };
    for (size_t i = 0; i < 5; ++i) {
        const Got& g = receiver->got[i];
        SCOPED_TRACE(g.tag);
        EXPECT_EQ(expected[i].tag, g.tag);
        EXPECT_EQ(expected[i].succeed, g.succeed);
        EXPECT_EQ(expected[i].code, g.code);
        EXPECT_EQ(expected[i].body, g.body);
        EXPECT_TRUE(g.onMainThread);
        if (i > 0) {
            // Strictly later frames: two replies handed out in one update would have equal numbers
            // and fail here.
            EXPECT_LT(receiver->got[i - 1].frame, g.frame);
        }
    }
    receiver->release();
}

TEST_F(HttpTest, MethodsBodiesAndHeadersArrive)
{
    server.setReply("/echo", LoopbackHttpReply(200, "fine"));
    Receiver* receiver = new Receiver();
    // The length is given because the body holds a zero byte: 6 bytes of text and 5 escapes make
    // 11, and without it the string would end after "a=1&b=".
    const std::string binary("a=1&b=\x00\xff\xe4\xb8\xad", 11);
    // The third header carries a line break. It is dropped whole, so neither X-Evil nor X-Injected
    // reaches the server, while the two beside it do.
    send("post", CCHttpRequest::kHttpPost, server.url("/echo"), receiver, binary,
         {"Content-Type: application/octet-stream", "X-Test: 1", "X-Evil: a\r\nX-Injected: b"});
    send("put", CCHttpRequest::kHttpPut, server.url("/echo"), receiver, "{\"k\":2}", {"Content-Type: application/json"});
    send("delete", CCHttpRequest::kHttpDelete, server.url("/echo?id=3"), receiver);
    send("emptypost", CCHttpRequest::kHttpPost, server.url("/echo"), receiver);
    ASSERT_TRUE(frameUntil([&] { return receiver->got.size() == 4; }));
    for (const Got& g : receiver->got)
        EXPECT_TRUE(g.succeed) << g.tag << " " << g.error;

    std::vector<LoopbackHttpRequest> seen = server.requests();
    ASSERT_EQ(4u, seen.size());
    EXPECT_EQ("POST", seen[0].method);
    EXPECT_EQ(binary, seen[0].body);
    EXPECT_EQ("application/octet-stream", seen[0].header("content-type"));
    EXPECT_EQ("1", seen[0].header("X-Test"));
    EXPECT_EQ("", seen[0].header("X-Injected"));
    EXPECT_EQ("", seen[0].header("X-Evil"));
    EXPECT_EQ("PUT", seen[1].method);
    EXPECT_EQ("{\"k\":2}", seen[1].body);
    EXPECT_EQ("application/json", seen[1].header("Content-Type"));
    EXPECT_EQ("DELETE", seen[2].method);
    EXPECT_EQ("id=3", seen[2].query);
    EXPECT_EQ("POST", seen[3].method);
    EXPECT_EQ("", seen[3].body);
    receiver->release();
}

TEST_F(HttpTest, ASlowReplyTimesOutAndTheNextRequestStillRuns)
{
    server.setReply("/slow", LoopbackHttpReply(200, "late", 8000));
    server.setReply("/fast", LoopbackHttpReply(200, "quick"));
    // Far shorter than the delay given to /slow, so that request ends by timeout well within
    // frameUntil's 20 seconds.
    client->setTimeoutForRead(1);
    Receiver* receiver = new Receiver();
    send("slow", CCHttpRequest::kHttpGet, server.url("/slow"), receiver);
    // Requests run one at a time, so this one cannot start until the slow one has been given up.
    send("fast", CCHttpRequest::kHttpGet, server.url("/fast"), receiver);
    ASSERT_TRUE(frameUntil([&] { return receiver->got.size() == 2; }));
    EXPECT_EQ("slow", receiver->got[0].tag);
    EXPECT_FALSE(receiver->got[0].succeed);
    EXPECT_EQ(-1, receiver->got[0].code);
    EXPECT_NE("", receiver->got[0].error);
    EXPECT_EQ("", receiver->got[0].body);
    EXPECT_TRUE(receiver->got[1].succeed);
    EXPECT_EQ("quick", receiver->got[1].body);
    receiver->release();
}

TEST_F(HttpTest, TheCallbackTargetLivesUntilItsCallbackHasRun)
{
    server.setReply("/x", LoopbackHttpReply(200, "x"));
    Receiver* receiver = new Receiver();
    // -1 means the callback has not run yet. The loop below waits on this local and not on got,
    // because the receiver may already be freed.
    int aliveDuringCallback = -1;
    receiver->then = [&] { aliveDuringCallback = Receiver::alive; };
    send("x", CCHttpRequest::kHttpGet, server.url("/x"), receiver);
    receiver->release(); // the sender went away; the request still holds it
    EXPECT_EQ(1, Receiver::alive);
    ASSERT_TRUE(frameUntil([&] { return aliveDuringCallback != -1; }));
    EXPECT_EQ(1, aliveDuringCallback);
    EXPECT_EQ(0, Receiver::alive);
}

// While no reply waits the dispatcher is paused (nothing keeps the main loop
// awake); the network thread's next reply wakes the loop and resumes it.
TEST_F(HttpTest, TheDispatcherSleepsUntilAReplyWakesIt)
{
    server.setReply("/x", LoopbackHttpReply(200, "x"));
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    Receiver* receiver = new Receiver();
    send("first", CCHttpRequest::kHttpGet, server.url("/x"), receiver);
    ASSERT_TRUE(frameUntil([&] { return receiver->got.size() == 1; }));
    // The reply has been delivered; after one more update with nothing waiting, the dispatcher
    // must be paused.
    scheduler->update(1.0f / 60);
    EXPECT_TRUE(scheduler->isTargetPaused(client));

    // Uses up wakes left from the first reply; one of them would otherwise end the long wait below
    // before the second reply had come.
    while (ccRendererWaitForEvents(0)) {}
    send("second", CCHttpRequest::kHttpGet, server.url("/x"), receiver);
    EXPECT_TRUE(ccRendererWaitForEvents(3600));
    ASSERT_TRUE(frameUntil([&] { return receiver->got.size() == 2; }));
    EXPECT_EQ("second", receiver->got[1].tag);
    scheduler->update(1.0f / 60);
    EXPECT_TRUE(scheduler->isTargetPaused(client));
    receiver->release();
}

TEST_F(HttpTest, RefusedAddressesAndTypesFailInsteadOfSucceeding)
{
    Receiver* receiver = new Receiver();
    send("file", CCHttpRequest::kHttpGet, "file:///etc/hostname", receiver);
    send("empty", CCHttpRequest::kHttpGet, "", receiver);
    send("unknown", CCHttpRequest::kHttpUnkown, server.url("/x"), receiver);
    send("closed", CCHttpRequest::kHttpGet, "http://127.0.0.1:1/nothing-listens", receiver);
    ASSERT_TRUE(frameUntil([&] { return receiver->got.size() == 4; }));
    for (const Got& g : receiver->got) {
        SCOPED_TRACE(g.tag);
        EXPECT_FALSE(g.succeed);
        EXPECT_EQ("", g.body);
        EXPECT_NE("", g.error);
    }
    // Even the unknown type, whose address is good, was turned down before anything was sent.
    EXPECT_EQ(0u, server.requestCount());
    receiver->release();
}

TEST_F(HttpTest, DestroyingTheClientDuringATransferNeitherHangsNorCallsBack)
{
    server.setReply("/hang", LoopbackHttpReply(200, "never", 60000));
    Receiver* receiver = new Receiver();
    send("hang", CCHttpRequest::kHttpGet, server.url("/hang"), receiver);
    send("queued", CCHttpRequest::kHttpGet, server.url("/hang"), receiver);
    EXPECT_EQ(3u, receiver->retainCount());
    // Waits until the server has the first request, so the client is destroyed in mid-transfer
    // with the second still queued.
    ASSERT_TRUE(frameUntil([&] { return server.requestCount() == 1; }));

    CCHttpClient::destroyInstance();
    // Read with no frame in between: the references must be gone by the time destroyInstance
    // returns.
    EXPECT_EQ(1u, receiver->retainCount()); // both requests let go of their target
    for (int i = 0; i < 5; ++i)
        CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    EXPECT_TRUE(receiver->got.empty());

    // A new client works afterwards; a callback may destroy the client it came from.
    server.setReply("/again", LoopbackHttpReply(200, "again"));
    // The old pointer is dead after destroyInstance, and send uses this member, so it has to be
    // fetched again.
    client = CCHttpClient::getInstance();
    // Destroys the client while it is still delivering this reply; TearDown then calls
    // destroyInstance again with no client left.
    receiver->then = [] { CCHttpClient::destroyInstance(); };
    send("again", CCHttpRequest::kHttpGet, server.url("/again"), receiver);
    ASSERT_TRUE(frameUntil([&] { return receiver->got.size() == 1; }));
    EXPECT_EQ("again", receiver->got[0].body);
    receiver->then = nullptr;
    receiver->release();
}

}  // namespace test_http
