// zr_demo_server as a child process: scripted answers byte for byte, payload
// matching, several replies and pushes, the heartbeat clock, the record file,
// refused scenarios, the loopback-only socket, recovery points pushed on the
// server's own time and the shipped scenario (its fights, purchases and
// compose against its state).
#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "HexBytes.h"
#include "Scenario.h"
#include "Game/Login/ZR_AccountServer.h"

#include <json/json.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test_demo_server {

namespace {

typedef std::vector<unsigned char> Bytes;

// The device time every run of the tool starts at (2026-12-24 12:00:00 UTC).
const unsigned long kDeviceTime = 1798113600;

// One run of the tool at kDeviceTime, or with the settings `env` gives
// ("TZ=...", "ZR_DEVICE_TIME=...") in place of the run's; killed (by its pid)
// when the object goes.
class DemoServer {
public:
    explicit DemoServer(const std::vector<std::string>& args, const std::vector<std::string>& given = {})
    {
        static int runs = 0;
        m_errPath = zrtest::DataFixtureDir() + "demo-stderr-" + std::to_string(++runs) + ".txt";
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> all(1, ZR_DEMO_SERVER_TOOL);
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        std::vector<std::string> env = given;
        auto isGiven = [&](const std::string& setting) {
            for (const std::string& g : env)
                if (setting.compare(0, g.find('=') + 1, g, 0, g.find('=') + 1) == 0) return true;
            return false;
        };
        if (!isGiven("ZR_DEVICE_TIME=")) env.push_back("ZR_DEVICE_TIME=@" + std::to_string(kDeviceTime));
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "ZR_DEVICE_TIME=", 15) != 0 && !isGiven(*e)) env.push_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(&e[0]);
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, ZR_DEMO_SERVER_TOOL, &actions, nullptr, argv.data(), envp.data()) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
    }

    ~DemoServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }

    // The port from the first line of the tool's output; 0 when the tool ends
    // or says nothing within the time-out.
    int readPort(int timeoutMs = 60000)
    {
        m_firstLine = readLine(timeoutMs);
        return std::atoi(m_firstLine.c_str());
    }

    // The next line of the tool's output ("" when none comes in time).
    std::string readLine(int timeoutMs = 10000)
    {
        while (m_pending.find('\n') == std::string::npos) {
            pollfd p = {m_out, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return std::string();
            char buf[64];
            ssize_t n = read(m_out, buf, sizeof buf);
            if (n <= 0) return std::string();
            m_pending.append(buf, (size_t)n);
        }
        std::string line = m_pending.substr(0, m_pending.find('\n'));
        m_pending.erase(0, line.size() + 1);
        return line;
    }

    const std::string& firstLine() const { return m_firstLine; }

    // Exit status after `sig` (0 sends nothing: waits for the tool to end); -1 on a time-out or a crash.
    // A sanitized child starting on a loaded machine can take many seconds to exit.
    int finish(int sig = SIGTERM, int timeoutMs = 60000)
    {
        if (m_pid <= 0) return -1;
        if (sig) kill(m_pid, sig);
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        for (;;) {
            pid_t r = waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid) break;
            if (std::chrono::steady_clock::now() > until) return -1;
            pollfd none = {-1, 0, 0};
            poll(&none, 0, 5);  // the child's exit is not a descriptor to wait on
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errors() const { return zrtest::ReadFileBytes(m_errPath); }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_errPath;
    std::string m_firstLine;
    std::string m_pending;
};

int connectTo(const char* address, int port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons((unsigned short)port);
    inet_pton(AF_INET, address, &addr.sin_addr);
    if (connect(fd, (sockaddr*)&addr, sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A client of the demo server.
class Client {
public:
    explicit Client(int port) : m_fd(connectTo("127.0.0.1", port)) {}
    ~Client()
    {
        if (m_fd >= 0) close(m_fd);
    }
    bool connected() const { return m_fd >= 0; }

    void send(const Bytes& bytes) { ASSERT_EQ((ssize_t)bytes.size(), ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)); }

    // Exactly n bytes, or fewer when the time-out expires or the server closes.
    Bytes read(size_t n, int timeoutMs = 5000)
    {
        Bytes got;
        while (got.size() < n) {
            pollfd p = {m_fd, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) break;
            unsigned char buf[4096];
            ssize_t r = recv(m_fd, buf, std::min(sizeof buf, n - got.size()), 0);
            if (r <= 0) break;
            got.insert(got.end(), buf, buf + r);
        }
        return got;
    }

    // Whether the server ends the stream within the time-out, with no more bytes before.
    bool endsWithin(int timeoutMs)
    {
        pollfd p = {m_fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        unsigned char byte;
        return recv(m_fd, &byte, 1, 0) == 0;
    }

    // One whole frame.
    Bytes readFrame()
    {
        Bytes head = read(2);
        if (head.size() < 2) return head;
        size_t len = ((size_t)head[0] << 8) | head[1];
        Bytes rest = read(len < 2 ? 0 : len - 2);
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    }

private:
    int m_fd;
};

Bytes frame(unsigned short id, const Bytes& payload = Bytes())
{
    Bytes out = {(unsigned char)((payload.size() + 5) >> 8), (unsigned char)(payload.size() + 5), 0,
                 (unsigned char)(id >> 8), (unsigned char)id};
    for (unsigned char b : payload) out.push_back(b);
    return out;
}

const char* kScripted = R"({
  "requests": [
    {"id": 100, "replies": [{"id": 101, "fields": [
        {"u8": 7}, {"u16": 258}, {"u32": 16909060, "comment": "01020304"},
        {"u64": 72623859790382856}, {"string": "ab"}, {"string": "主"}, {"string": ""}]}]},
    {"id": 200, "payload": "01", "replies": [{"id": 201, "hex": "AA"}]},
    {"id": 200, "replies": [{"id": 202}], "comment": "listed between the payload rules: order does not matter"},
    {"id": 200, "payload": "02 03", "replies": [{"id": 201, "hex": "bbcc"}]},
    {"id": 300, "replies": [{"id": 301, "hex": "01"}, {"id": 301, "hex": "02"}]},
    {"id": 400, "replies": [{"id": 401}], "pushes": [{"id": 30001, "fields": [{"u8": 9}]}, {"id": 30002}]},
    {"id": 10013, "comment": "a rule replaces the built-in heartbeat", "replies": []},
    {"id": 500}
  ]
})";

struct Started {
    DemoServer server;
    int port;
    explicit Started(const std::vector<std::string>& args, const std::vector<std::string>& env = {})
        : server(args, env), port(server.readPort())
    {
    }
};

std::string writeScenario(const std::string& name, const std::string& json)
{
    return zrtest::WriteDataFile("demo/" + name, json);
}

// A copy of the shipped scenario's files in the fixture folder under `name`,
// so that an overlay beside them may build its state on theirs; the path of
// the copy's scenario.json.
std::string copyOfShippedScenario(const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(ZR_DEMO_SCENARIO).parent_path();
    const std::string to = "demo/" + name + "/";
    for (const fs::path& folder : {shipped, shipped / "scenarios"})
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".json")
                zrtest::WriteDataFile(to + fs::relative(e.path(), shipped).string(), zrtest::ReadFileBytes(e.path().string()));
    // The level tables, where the scenario names them.
    for (const char* table : {"role_level_exp.xml", "general_exp.xml"})
        zrtest::WriteDataFile(std::string("resources/xml/") + table,
                              zrtest::ReadFileBytes((shipped / "../../resources/xml" / table).string()));
    return zrtest::DataFixtureDir() + to + "scenario.json";
}

} // namespace

TEST(DemoServer, AnswersTheScenarioByteForByte)
{
    Started s({"--scenario", writeScenario("scripted.json", kScripted), "--port", "0"});
    ASSERT_GT(s.port, 0) << s.server.errors();
    EXPECT_EQ(std::to_string(s.port), s.server.firstLine());
    Client c(s.port);
    ASSERT_TRUE(c.connected());

    struct Case {
        const char* what;
        const char* request;
        const char* reply;
    } cases[] = {
        {"typed fields, big-endian, strings with a 16-bit length", "00 05 00 00 64",
         "00 1F 00 00 65 07 01 02 01 02 03 04 01 02 03 04 05 06 07 08 00 02 61 62 00 03 E4 B8 BB 00 00"},
        {"payload 01 picks its own rule", "00 06 00 00 C8 01", "00 06 00 00 C9 AA"},
        {"payload 02 03 picks its own rule", "00 07 00 00 C8 02 03", "00 07 00 00 C9 BB CC"},
        {"another payload falls back to the rule for any payload", "00 06 00 00 C8 05", "00 05 00 00 CA"},
        {"no payload falls back too", "00 05 00 00 C8", "00 05 00 00 CA"},
        {"two replies to one request, in order", "00 05 00 01 2C", "00 06 00 01 2D 01 00 06 00 01 2D 02"},
        {"pushes after the reply", "00 05 00 01 90", "00 05 00 01 91 00 06 00 75 31 09 00 05 00 75 32"},
        {"a flag byte in the request does not matter", "00 06 07 00 C8 01", "00 06 00 00 C9 AA"},
    };
    for (const Case& k : cases) {
        c.send(zrtest::HexBytes(k.request));
        const Bytes want = zrtest::HexBytes(k.reply);
        EXPECT_EQ(k.reply, zrtest::ToHex(c.read(want.size()))) << k.what;
    }

    // Requests without an answer (a rule with no replies, no rule, a scripted
    // empty heartbeat) send nothing: the next answer is the first bytes to come.
    c.send(zrtest::HexBytes("00 05 00 01 F4  00 05 00 03 E7  00 05 00 27 1D  00 06 00 00 C8 01"));
    EXPECT_EQ("00 06 00 00 C9 AA", zrtest::ToHex(c.read(6)));

    // Frames split across writes and several in one write are all answered.
    c.send(zrtest::HexBytes("00 06 00"));
    c.send(zrtest::HexBytes("00 C8 01 00 05 00 00 C8"));
    EXPECT_EQ("00 06 00 00 C9 AA 00 05 00 00 CA", zrtest::ToHex(c.read(11)));
    EXPECT_EQ(0, s.server.finish());
}

TEST(DemoServer, HeartbeatCarriesTheServerClock)
{
    const auto spawned = std::chrono::steady_clock::now();
    Started s({"--scenario", writeScenario("beat.json", R"({"requests": [{"id": 1, "replies": [{"id": 2}]}]})")});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(zrtest::HexBytes("00 05 00 27 1D"));
    Bytes got = c.readFrame();
    // The tool's clock starts at the device time it was given and runs on.
    const unsigned long before = kDeviceTime;
    const unsigned long after =
        kDeviceTime + 1 +
        (unsigned long)std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - spawned).count();
    ASSERT_EQ(9u, got.size());
    EXPECT_EQ("00 09 00 27 1E", zrtest::ToHex(Bytes(got.begin(), got.begin() + 5)));
    unsigned long clock = ((unsigned long)got[5] << 24) | (got[6] << 16) | (got[7] << 8) | got[8];
    EXPECT_GE(clock, before);
    EXPECT_LE(clock, after);

    // Switched off, the beat goes unanswered.
    Started quiet({"--scenario", writeScenario("nobeat.json",
                                                R"({"heartbeat": false, "requests": [{"id": 1, "replies": [{"id": 2}]}]})")});
    ASSERT_GT(quiet.port, 0) << quiet.server.errors();
    Client q(quiet.port);
    q.send(zrtest::HexBytes("00 05 00 27 1D 00 05 00 00 01"));
    EXPECT_EQ("00 05 00 00 02", zrtest::ToHex(q.read(5)));
}

TEST(DemoServer, RecordsEveryFrameItReceives)
{
    const std::string record = zrtest::DataFixtureDir() + "demo/record.txt";
    Started s({"--record", record, "--scenario", writeScenario("rec.json", kScripted)});
    ASSERT_GT(s.port, 0) << s.server.errors();
    {
        Client c(s.port);
        c.send(zrtest::HexBytes("00 06 00 00 C8 01  00 05 00 03 E7  00 07 00 00 C8 02 03"));
        ASSERT_EQ(12u, c.read(12).size());  // both answers: every line is written before its answer
    }
    const std::string text = zrtest::ReadFileBytes(record);
    const std::regex line(R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z) (\d+) (\S+))");
    std::vector<std::string> got;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        got.push_back(m[2].str() + " " + m[3].str());
    }
    EXPECT_EQ((std::vector<std::string>{"200 01", "999 -", "200 0203"}), got);
    EXPECT_EQ(0, s.server.finish(SIGINT));
}

TEST(DemoServer, RefusesABrokenScenarioNamingWhere)
{
    struct Case {
        const char* what;
        const char* json;
        const char* place;  // in the message after the file name
    } cases[] = {
        {"not JSON", "{\"requests\": [\n  {\"id\": 1,,}\n]}", "Line 2"},
        {"no request list", R"({"heartbeat": true})", "requests: expected a list"},
        {"unknown top-level key", R"({"requests": [], "request": []})", "top level: unknown key \"request\""},
        {"heartbeat not a switch", R"({"heartbeat": 1, "requests": []})", "heartbeat: expected true or false"},
        {"id out of range", R"({"requests": [{"id": 70000}]})", "requests[0].id: expected a whole number from 0 to 65535"},
        {"negative reply id", R"({"requests": [{"id": 1, "replies": [{"id": -2}]}]})", "requests[0].replies[0].id"},
        {"missing id", R"({"requests": [{"replies": []}]})", "requests[0]: missing \"id\""},
        {"misspelt key", R"({"requests": [{"id": 1, "reply": []}]})", "requests[0]: unknown key \"reply\""},
        {"u8 too large", R"({"requests": [{"id": 1}, {"id": 2, "replies": [{"id": 3, "fields": [{"u16": 1}, {"u8": 256}]}]}]})",
         "requests[1].replies[0].fields[1].u8: expected a whole number from 0 to 255"},
        {"u32 not whole", R"({"requests": [{"id": 1, "replies": [{"id": 3, "fields": [{"u32": 1.5}]}]}]})",
         "requests[0].replies[0].fields[0].u32"},
        {"unknown field type", R"({"requests": [{"id": 1, "replies": [{"id": 3, "fields": [{"u24": 1}]}]}]})",
         "requests[0].replies[0].fields[0]: unknown field type \"u24\""},
        {"two types in one field", R"({"requests": [{"id": 1, "replies": [{"id": 3, "fields": [{"u8": 1, "u16": 2}]}]}]})",
         "requests[0].replies[0].fields[0]: expected one field"},
        {"string not a text", R"({"requests": [{"id": 1, "replies": [{"id": 3, "fields": [{"string": 5}]}]}]})",
         "requests[0].replies[0].fields[0].string: expected a text"},
        {"odd hex", R"({"requests": [{"id": 1, "replies": [{"id": 3, "hex": "ABC"}]}]})", "requests[0].replies[0].hex: not hex"},
        {"hex with a stray digit between bytes", R"({"requests": [{"id": 1, "pushes": [{"id": 3, "hex": "A BC"}]}]})",
         "requests[0].pushes[0].hex: not hex"},
        {"bad payload to match", R"({"requests": [{"id": 1, "payload": "zz"}]})", "requests[0].payload: not hex"},
        {"hex and fields", R"({"requests": [{"id": 1, "replies": [{"id": 3, "hex": "", "fields": []}]}]})",
         "requests[0].replies[0]: both \"hex\" and \"fields\""},
        {"same request twice", R"({"requests": [{"id": 7}, {"id": 8}, {"id": 7, "replies": []}]})",
         "requests[2]: request 7 is already answered by requests[0]"},
        {"same payload twice", R"({"requests": [{"id": 7, "payload": "01"}, {"id": 7}, {"id": 7, "payload": "01"}]})",
         "requests[2]: request 7 with payload 01 is already answered by requests[0]"},
        {"close not a switch", R"({"requests": [{"id": 7, "close": 1}]})", "requests[0].close: expected true or false"},
        {"a shared answer and messages of its own", R"({"answers": {"a": {"replies": []}}, "requests": [{"id": 1, "answer": "a", "replies": []}]})",
         "requests[0].replies: an entry with \"answer\""},
        {"an answer the file lacks", R"({"answers": {"a": {}}, "requests": [{"id": 1, "answer": "b"}]})",
         "requests[0].answer: expected the name"},
        {"a broken shared answer", R"({"answers": {"a": {"replies": [{"id": -1}]}}, "requests": []})", "answers.a.replies[0].id"},
        {"a list the state lacks", R"({"state": {"values": {}}, "requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"list": "bag"}]}]}]})",
         "requests[0].replies[0].fields[0].list: no state list \"bag\""},
        {"a record within a record", R"({"state": {"values": {}, "lists": {"bag": [[{"record": "bag", "fields": []}]]}}, "requests": []})",
         "state.lists.bag[0][0]: a record holds no lists or records"},
        {"a drop without its keys", R"({"state": {"values": {}, "lists": {"bag": []}}, "requests": [{"id": 1, "change": [{"drop": "bag"}]}]})",
         "requests[0].change[0]: a drop needs"},
        {"a value both set and added to", R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "set": 2, "add": 1}]}]})",
         "requests[0].change[0]: unknown key \"add\""},
        {"a base state that is not there", R"({"state": {"base": "none.json"}, "requests": []})", "state.base: "},
        {"a field into a record of no list", R"({"requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"u8": 1, "into": 1}]}]}]})",
         "requests[0].replies[0]: \"into\" needs the message's \"update\""},
        {"an update message with a text", R"({"state": {"values": {}, "lists": {"bag": []}}, "requests": [{"id": 1, "replies": [
           {"id": 2, "update": "bag", "fields": [{"u8": 1}, {"string": "a", "into": 1}]}]}]})",
         "requests[0].replies[0].fields[1].into: only a u8 to u64 field"},
        {"a move without its layout", R"({"state": {"values": {}, "lists": {"bag": []}}, "requests": [{"id": 1, "change": [{"move": "bag", "to": "bag"}]}]})",
         "requests[0].change[0]: a move needs \"to\" and \"each\""},
        {"a list that reads a request", R"({"state": {"values": {}, "lists": {"bag": []}}, "requests": [{"id": 1, "replies": [
           {"id": 2, "fields": [{"list": "bag", "where": [{"field": 0, "is": {"at": 0}}]}]}]}]})",
         "requests[0].replies[0].fields[0].where[0].is: expected a whole number, a state value, {\"field\": N} or {\"name\": ..., \"key\": ...}"},
        {"a keyed value whose name begins no value of the state", R"({"state": {"values": {"title_1": 0}}, "requests": [{"id": 1, "change": [
           {"value": {"name": "titel_", "key": {"at": 0, "width": 8}}, "add": 1}]}]})",
         "requests[0].change[0].value.name: no state value begins with \"titel_\""},
        {"a key of the request without its width", R"({"state": {"values": {"title_1": 0}}, "requests": [{"id": 1, "change": [
           {"value": {"name": "title_", "key": {"at": 0}}, "add": 1}]}]})",
         "requests[0].change[0].value.key.width: expected a whole number from 0 to 8"},
        {"an update of a list the state lacks", R"({"state": {"values": {}}, "requests": [{"id": 1, "change": [{"update": "worn", "set": [{"field": 0, "to": 1}]}]}]})",
         "requests[0].change[0].update: no state list \"worn\""},
        {"a change unless an unknown value", R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "set": 2, "unless": "k"}]}]})",
         "requests[0].change[0].unless: no state value \"k\""},
        {"a clock since an unknown moment", R"({"requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"clock": 1, "since": "noon"}]}]}]})",
         "requests[0].replies[0].fields[0].since"},
        {"a time of day past midnight", R"({"requests": [{"id": 1, "change": [{"daytime": [0, 86401]}]}]})",
         "requests[0].change[0].daytime[1]: expected a whole number from 0 to 86400"},
        {"a time of day ending as it begins", R"({"requests": [{"id": 1, "change": [{"daytime": [50400, 50400]}]}]})",
         "requests[0].change[0].daytime: expected from before to"},
        {"a time of day that also adds", R"({"requests": [{"id": 1, "change": [{"daytime": [0, 60], "value": "a", "add": 1}]}]})",
         "requests[0].change[0]: unknown key"},
        {"a daily value below 0", R"({"state": {"values": {}, "daily": {"got": -1}}, "requests": []})", "state.daily.got"},
    };
    for (const Case& k : cases) {
        const std::string path = writeScenario("broken.json", k.json);
        DemoServer server({"--scenario", path, "--port", "0"});
        EXPECT_EQ(1, server.finish(0)) << k.what;
        EXPECT_EQ(0, server.readPort(100)) << k.what << ": listened with a broken scenario";
        const std::string errors = server.errors();
        EXPECT_NE(std::string::npos, errors.find(path + ": ")) << k.what << ": " << errors;
        EXPECT_NE(std::string::npos, errors.find(k.place)) << k.what << ": " << errors;
    }

    // And the command line.
    const std::string good = writeScenario("good.json", R"({"requests": []})");
    const std::vector<std::string> bad[] = {
        {}, {"--scenario"}, {"--port", "0"}, {"--scenario", good, "--port", "65536"},
        {"--scenario", good, "--port", "-1"}, {"--scenario", good, "--bind", "0.0.0.0"},
        {"--scenario", zrtest::DataFixtureDir() + "demo/none.json"},
    };
    for (const std::vector<std::string>& args : bad) {
        DemoServer server(args);
        EXPECT_NE(0, server.finish(0)) << ::testing::PrintToString(args);
        EXPECT_NE("", server.errors()) << ::testing::PrintToString(args);
    }
}

TEST(DemoServer, ListensOnTheLoopbackAddressOnly)
{
    // 127.0.0.2 reaches a socket bound to every address; check that it does here.
    int any = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t len = sizeof addr;
    ASSERT_EQ(0, bind(any, (sockaddr*)&addr, sizeof addr));
    ASSERT_EQ(0, listen(any, 1));
    ASSERT_EQ(0, getsockname(any, (sockaddr*)&addr, &len));
    int probe = connectTo("127.0.0.2", ntohs(addr.sin_port));
    close(any);
    if (probe < 0) GTEST_SKIP() << "127.0.0.2 is not reachable here";
    close(probe);

    Started s({"--scenario", writeScenario("lo.json", R"({"requests": [{"id": 1, "replies": [{"id": 2}]}]})")});
    ASSERT_GT(s.port, 0) << s.server.errors();
    int other = connectTo("127.0.0.2", s.port);
    EXPECT_LT(other, 0) << "reachable beyond 127.0.0.1";
    if (other >= 0) close(other);
    Client c(s.port);
    ASSERT_TRUE(c.connected());
    c.send(frame(1));
    EXPECT_EQ("00 05 00 00 02", zrtest::ToHex(c.read(5)));
}

TEST(DemoServer, ServesANewConnectionAfterTheFirstEnds)
{
    Started s({"--scenario", writeScenario("again.json", R"({"requests": [{"id": 1, "replies": [{"id": 2}]}]})")});
    ASSERT_GT(s.port, 0) << s.server.errors();
    for (int round = 0; round < 2; ++round) {
        Client c(s.port);
        c.send(frame(1));
        EXPECT_EQ("00 05 00 00 02", zrtest::ToHex(c.read(5))) << "connection " << round + 1;
    }
}

TEST(DemoServer, ClosesTheConnectionAfterTheAnswerOfAnEntryThatSaysSo)
{
    Started s({"--scenario", writeScenario("close.json", R"({"requests": [
        {"id": 1, "replies": [{"id": 2}]},
        {"id": 3, "payload": "01", "close": true, "replies": [{"id": 4, "hex": "01"}], "pushes": [{"id": 5}]},
        {"id": 3, "replies": [{"id": 4, "hex": "00"}]}]})")});
    ASSERT_GT(s.port, 0) << s.server.errors();
    for (int round = 0; round < 2; ++round) {
        Client c(s.port);
        c.send(frame(1));
        EXPECT_EQ("00 05 00 00 02", zrtest::ToHex(c.readFrame())) << "connection " << round + 1;
        c.send(frame(3));
        EXPECT_EQ("00 06 00 00 04 00", zrtest::ToHex(c.readFrame())) << "another payload keeps the connection";
        // The replies and pushes come whole, then the end of the stream.
        c.send(frame(3, zrtest::HexBytes("01")));
        EXPECT_EQ("00 06 00 00 04 01 00 05 00 00 05", zrtest::ToHex(c.read(11))) << "connection " << round + 1;
        EXPECT_TRUE(c.endsWithin(5000)) << "connection " << round + 1 << " stays open";
    }
    EXPECT_EQ(0, s.server.finish());
    const std::string errors = s.server.errors();
    EXPECT_NE(std::string::npos, errors.find("zr_demo_server: closed the connection after request 3\n")) << errors;
    EXPECT_EQ(std::string::npos, errors.find("no answer")) << errors;
}

namespace {

struct Opening {
    unsigned short request;
    const char* payload;
    std::vector<unsigned short> replies;
};

// The opening requests of the data bootstrap and the replies the client waits for.
const Opening kOpenings[] = {
    {10101, "", {10102}}, {11801, "", {11802}}, {13301, "", {13302}}, {10401, "", {10402, 14027}},
    {14501, "", {14502}}, {10601, "", {10602, 14028}}, {10604, "", {10605}}, {10411, "", {10412}},
    {10201, "", {10202}}, {10512, "", {10513}}, {10710, "", {10711}}, {10701, "", {10702}},
    {12007, "", {12008}}, {12101, "", {12102}}, {10901, "", {10902}}, {11101, "", {11102}},
    {11001, "", {11002}}, {10302, "00 00 00 00", {10303}}, {11420, "", {11421}}, {11901, "", {11902}},
    {11943, "", {11944}}, {11360, "", {11361}}, {11250, "", {11251, 12501}}, {12450, "", {12451}},
    {11601, "01", {11602}}, {11601, "02", {11602}}, {10153, "01", {10154}}, {10153, "00", {10154}},
    {10124, "", {10125}}, {10518, "", {10519}}, {10450, "", {10451}}, {10459, "", {10460}},
    {10469, "", {10470}}, {10472, "", {10473}}, {12606, "", {12607}}, {12801, "", {12802}},
    {11945, "", {11946}}, {10128, "", {10129}}, {12701, "", {12702}}, {12920, "00", {12921, 12901, 12901, 12901}},
    {13004, "", {13005}}, {13101, "", {13102}}, {11951, "", {11952}}, {11959, "", {11960}},
    {11964, "", {11965}}, {13601, "", {13602}}, {13217, "", {13218}}, {13230, "", {13231}},
    {13227, "", {13228}}, {13250, "", {13251}}, {13248, "", {13249}}, {13232, "", {13233}},
    {13252, "", {13253}}, {13257, "", {13258}}, {13804, "", {13805}}, {13701, "", {13702}},
    {13703, "", {13704}}, {13720, "", {13721}}, {13901, "01", {13902}}, {14001, "", {14002}},
    {14101, "", {14102}}, {14201, "", {14202}}, {14401, "", {14402}}, {14601, "", {14603}},
    {14613, "", {14614}}, {10801, "", {10802}},
};

unsigned readBig(const Bytes& b, size_t& at, int width)
{
    unsigned v = 0;
    for (int i = 0; i < width && at < b.size(); ++i) v = (v << 8) | b[at++];
    return v;
}

std::string readText(const Bytes& b, size_t& at)
{
    size_t n = readBig(b, at, 2);
    if (at + n > b.size()) return "<short>";
    std::string s(b.begin() + at, b.begin() + at + n);
    at += n;
    return s;
}

} // namespace

TEST(DemoServer, ShippedScenarioLogsInAndAnswersTheBootstrap)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);

    // The version check with the client's version text: up to date.
    c.send(frame(12301, zrtest::HexBytes("00 05 31 2E 30 2E 30")));
    EXPECT_EQ("00 06 00 30 0E 01", zrtest::ToHex(c.readFrame()));
    // The login: accepted, a role exists with its initial general.
    c.send(frame(10001, zrtest::HexBytes("00 00 00 7B 00 01 51 80 00 03 61 62 63 00 01 6B 00 0C "
                                         "61 31 62 32 63 33 64 34 65 35 66 36 00 07")));
    EXPECT_EQ("00 0A 00 27 12 00 01 01 01 00", zrtest::ToHex(c.readFrame()));

    // The role record, decoded in its field order: id, name, sex, description, guild, level.
    c.send(frame(10101));
    Bytes role = c.readFrame();
    ASSERT_GE(role.size(), 5u);
    EXPECT_EQ(10102u, (unsigned)((role[3] << 8) | role[4]));
    size_t at = 5;
    readBig(role, at, 4);
    EXPECT_EQ("演示主公", readText(role, at));
    readBig(role, at, 1);
    readText(role, at);
    readBig(role, at, 4);
    EXPECT_EQ(31u, readBig(role, at, 2));
    // Then experience (u64), coin, reputation, gold, bonus gold, gold used, VIP,
    // recharge, energy ... up to the pay-information id: nothing left over.
    at += 8 + 5 * 4 + 1 + 4;
    unsigned energy = readBig(role, at, 2);
    EXPECT_GT(energy, 0u);
    at += 2 + 4 + 1 + 4 + 6 + 2 + 4 * 2 + 1 + 4 * 2 + 2 * 2 + 4 + 4;
    EXPECT_EQ(role.size(), at) << "the role record has other fields than the client reads";
    // The caps follow as a push: energy 100, discovery 20.
    EXPECT_EQ("00 07 00 27 CA 64 14", zrtest::ToHex(c.readFrame()));

    // Every opening request is answered by the replies the client waits for.
    for (const Opening& o : kOpenings) {
        if (o.request == 10101) continue;
        c.send(frame(o.request, zrtest::HexBytes(o.payload)));
        for (unsigned short want : o.replies) {
            Bytes got = c.readFrame();
            ASSERT_GE(got.size(), 5u) << "no answer to " << o.request << " " << o.payload;
            EXPECT_EQ(want, (unsigned)((got[3] << 8) | got[4])) << "answer to " << o.request << " " << o.payload;
        }
    }
    // Nothing else came: the heartbeat's answer is next.
    c.send(frame(10013));
    Bytes beat = c.readFrame();
    ASSERT_EQ(9u, beat.size());
    EXPECT_EQ(10014u, (unsigned)((beat[3] << 8) | beat[4]));
}

TEST(DemoServer, ClockFieldsCarryTheServerTimeWhenSent)
{
    zrdemo::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.parse(R"({"requests": [{"id": 1, "replies": [{"id": 2, "fields": [
        {"u8": 7}, {"clock": 300, "comment": "next recovery"}, {"clock": -16}, {"u16": 1}]}]}]})",
                               "clock.json", error)) << error;
    const zrdemo::Rule* rule = scenario.find(1, zrdemo::Bytes());
    ASSERT_TRUE(rule);
    ASSERT_EQ(1u, rule->replies.size());
    EXPECT_EQ("07 00 00 05 16 00 00 03 DA 00 01", zrtest::ToHex(zrdemo::PayloadAt(rule->replies[0], 0x3EA)));
    EXPECT_EQ("07 00 01 01 2C 00 00 FF F0 00 01", zrtest::ToHex(zrdemo::PayloadAt(rule->replies[0], 0x10000)));

    const char* bad[] = {R"({"requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"clock": 1.5}]}]}]})",
                         R"({"requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"clock": 40000000}]}]}]})",
                         R"({"requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"clock": "300"}]}]}]})"};
    for (const char* json : bad) {
        zrdemo::Scenario refused;
        EXPECT_FALSE(refused.parse(json, "clock.json", error)) << json;
        EXPECT_NE(std::string::npos, error.find("requests[0].replies[0].fields[0].clock")) << error;
    }
}

// An event's start and end count from the clock the state started at: its
// countdown runs down from one reply to the next instead of starting again.
TEST(DemoServer, AClockSinceTheStartStaysPutWhileTheServerClockRuns)
{
    zrdemo::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.parse(R"({"state": {"values": {"buff": 16}}, "requests": [{"id": 1, "replies": [{"id": 2, "fields": [
        {"clock": 172800, "since": "start", "comment": "end"}, {"clock": 172800}, {"clock": -16, "since": "start", "plus": "buff"}]}]}]})",
                               "since.json", error)) << error;
    const zrdemo::Rule* rule = scenario.find(1, zrdemo::Bytes());
    ASSERT_TRUE(rule);
    const zrdemo::State state(scenario.state(), 0x1000);
    EXPECT_EQ("00 02 B3 00 00 02 B3 00 00 00 10 00", zrtest::ToHex(state.payload(rule->replies[0], 0x1000)));
    EXPECT_EQ("00 02 B3 00 00 02 B5 58 00 00 10 00", zrtest::ToHex(state.payload(rule->replies[0], 0x1258)));

    const char* bad[] = {R"({"requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"clock": 1, "since": "now"}]}]}]})",
                         R"({"requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"u8": 1, "since": "start"}]}]}]})"};
    for (const char* json : bad) {
        zrdemo::Scenario refused;
        EXPECT_FALSE(refused.parse(json, "since.json", error)) << json;
        EXPECT_NE(std::string::npos, error.find("requests[0].replies[0].fields[0].since")) << error;
    }
}

TEST(DemoServer, LaterScenariosOverlayTheEarlierOnes)
{
    const std::string base = writeScenario("base.json", R"({"heartbeat": false, "requests": [
        {"id": 1, "replies": [{"id": 2, "hex": "01"}]},
        {"id": 1, "payload": "07", "replies": [{"id": 2, "hex": "07"}]},
        {"id": 3, "replies": [{"id": 4}]}]})");
    const std::string over = writeScenario("over.json", R"({"requests": [
        {"id": 1, "replies": [{"id": 2, "hex": "02"}]},
        {"id": 5, "replies": [{"id": 6}]}]})");
    Started s({"--scenario", base, "--scenario", over});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(1));
    EXPECT_EQ("00 06 00 00 02 02", zrtest::ToHex(c.readFrame())) << "replaced";
    c.send(frame(1, zrtest::HexBytes("07")));
    EXPECT_EQ("00 06 00 00 02 07", zrtest::ToHex(c.readFrame())) << "the payload rule stays";
    c.send(frame(3));
    EXPECT_EQ("00 05 00 00 04", zrtest::ToHex(c.readFrame())) << "kept";
    c.send(frame(5));
    EXPECT_EQ("00 05 00 00 06", zrtest::ToHex(c.readFrame())) << "added";
    // The overlay gives no heartbeat setting: the base's "false" holds.
    c.send(frame(10013));
    c.send(frame(3));
    EXPECT_EQ("00 05 00 00 04", zrtest::ToHex(c.readFrame()));
    EXPECT_EQ(0, s.server.finish());

    // A faulty overlay is refused with its name, and nothing is listened on.
    DemoServer bad({"--scenario", base, "--scenario", writeScenario("badover.json", R"({"requests": [{"id": -1}]})")});
    EXPECT_EQ(0, bad.readPort(2000));
    EXPECT_EQ(1, bad.finish(0));
    EXPECT_NE(std::string::npos, bad.errors().find("badover.json")) << bad.errors();
}

TEST(DemoServer, IncludedFilesAnswerAsIfWrittenInTheFile)
{
    writeScenario("parts/one.json", R"({"requests": [{"id": 1, "replies": [{"id": 2, "hex": "01"}]}]})");
    writeScenario("parts/two.json", R"({"include": ["deeper/three.json"],
        "requests": [{"id": 3, "replies": [{"id": 4, "fields": [{"u16": "gold"}]}]}]})");
    writeScenario("parts/deeper/three.json", R"({"requests": [{"id": 5, "replies": [{"id": 6}]}]})");
    const std::string top = writeScenario("top.json", R"({"heartbeat": false,
        "include": ["parts/one.json", "parts/two.json"],
        "state": {"values": {"gold": 9}},
        "requests": [{"id": 7, "replies": [{"id": 8}]}]})");
    Started s({"--scenario", top});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(1));
    EXPECT_EQ("00 06 00 00 02 01", zrtest::ToHex(c.readFrame()));
    c.send(frame(3));
    EXPECT_EQ("00 07 00 00 04 00 09", zrtest::ToHex(c.readFrame())) << "an included entry writes the state of the file including it";
    c.send(frame(5));
    EXPECT_EQ("00 05 00 00 06", zrtest::ToHex(c.readFrame())) << "nested";
    c.send(frame(7));
    EXPECT_EQ("00 05 00 00 08", zrtest::ToHex(c.readFrame()));
    EXPECT_EQ(0, s.server.finish());

    struct Case {
        const char* what;
        const char* json;
        const char* place;
    } cases[] = {
        {"absolute name", R"({"include": ["/etc/passwd"]})", "include[0]: expected a name relative"},
        {"way up", R"({"include": ["parts/../top.json"]})", "include[0]: expected a name below this file's folder"},
        {"not a list", R"({"include": "parts/one.json"})", "include: expected a list of file names"},
        {"missing file", R"({"include": ["parts/none.json"], "requests": []})", "parts/none.json: cannot read the file"},
        {"same entry in two files", R"({"include": ["parts/one.json", "parts/dup.json"]})",
         "parts/dup.json answers request 1 that"},
        {"same entry here and included", R"({"include": ["parts/one.json"], "requests": [{"id": 1}]})",
         "requests[0]: request 1 is already answered by"},
        {"state in an included file", R"({"include": ["parts/stateful.json"]})", "top level: unknown key \"state\""},
        {"fault inside an included file", R"({"include": ["parts/bad.json"]})", "parts/bad.json: requests[0].id"},
        {"a file including itself", R"({"include": ["parts/self.json"]})", "too deep"},
    };
    writeScenario("parts/dup.json", R"({"requests": [{"id": 1, "replies": []}]})");
    writeScenario("parts/stateful.json", R"({"state": {"values": {"x": 1}}, "requests": []})");
    writeScenario("parts/bad.json", R"({"requests": [{"id": 70000}]})");
    writeScenario("parts/self.json", R"({"include": ["self.json"]})");
    for (const Case& k : cases) {
        const std::string path = writeScenario("including.json", k.json);
        DemoServer server({"--scenario", path, "--port", "0"});
        EXPECT_EQ(1, server.finish(0)) << k.what;
        const std::string errors = server.errors();
        EXPECT_NE(std::string::npos, errors.find(path + ": ")) << k.what << ": " << errors;
        EXPECT_NE(std::string::npos, errors.find(k.place)) << k.what << ": " << errors;
    }
}

TEST(DemoServer, ShippedNewRoleOverlayWalksTheNewPlayerRoad)
{
    std::string overlay = ZR_DEMO_SCENARIO;
    overlay = overlay.substr(0, overlay.rfind('/') + 1) + "newrole.json";
    Started s({"--scenario", ZR_DEMO_SCENARIO, "--scenario", overlay});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);

    c.send(frame(12301, zrtest::HexBytes("00 05 31 2E 30 2E 30")));
    EXPECT_EQ("00 06 00 30 0E 01", zrtest::ToHex(c.readFrame()));
    // Accepted, no role yet, no first general, the plain layout.
    c.send(frame(10001, zrtest::HexBytes("00 00 00 7B 00 01 51 80 00 03 61 62 63 00 01 6B 00 0C "
                                         "61 31 62 32 63 33 64 34 65 35 66 36 00 07")));
    EXPECT_EQ("00 0A 00 27 12 00 01 00 00 00", zrtest::ToHex(c.readFrame()));

    c.send(frame(10003, zrtest::HexBytes("00 06 E6 9D 8E E7 99 BD 02")));
    EXPECT_EQ("00 06 00 27 14 01", zrtest::ToHex(c.readFrame()));
    c.send(frame(10182, zrtest::HexBytes("27 18")));
    EXPECT_EQ("00 06 00 27 C7 01", zrtest::ToHex(c.readFrame()));

    // The demo fight: result 1, then a whole fight record led by the chosen
    // general (10008), reward and star score.
    c.send(frame(10184, zrtest::HexBytes("01")));
    Bytes fight = c.readFrame();
    ASSERT_GE(fight.size(), 18u);
    EXPECT_EQ(10185u, (unsigned)((fight[3] << 8) | fight[4]));
    EXPECT_EQ(1, fight[5]);
    EXPECT_EQ("27 18", zrtest::ToHex(Bytes(fight.begin() + 16, fight.begin() + 18))) << zrtest::ToHex(fight);
    EXPECT_EQ(3, fight.back()) << "the star score ends the reply";

    // The role record: the name role creation sent, level 1.
    c.send(frame(10101));
    Bytes role = c.readFrame();
    ASSERT_GE(role.size(), 15u);
    EXPECT_EQ(10102u, (unsigned)((role[3] << 8) | role[4]));
    EXPECT_EQ("00 06 E6 9D 8E E7 99 BD 01", zrtest::ToHex(Bytes(role.begin() + 9, role.begin() + 18)));
    const size_t level = 9 + 8 + 1 + 2 + 4;  // after the name, sex, empty description and clan
    ASSERT_GT(role.size(), level + 2);
    EXPECT_EQ("00 01", zrtest::ToHex(Bytes(role.begin() + level, role.begin() + level + 2)));
    EXPECT_EQ("00 07 00 27 CA 64 14", zrtest::ToHex(c.readFrame())) << "the caps follow";

    // Its roster is the chosen general alone, at position 1, and the first
    // dungeon is fought by it: nothing of the demo role's.
    c.send(frame(10401));
    EXPECT_EQ("00 05 00 28 A2", zrtest::ToHex(c.readFrame())) << "10402 first";
    Bytes roster = c.readFrame();
    ASSERT_GE(roster.size(), 19u);
    EXPECT_EQ("00 36 CB 01 01 00 01", zrtest::ToHex(Bytes(roster.begin() + 2, roster.begin() + 9))) << "14027, one page, one general";
    EXPECT_EQ("27 18", zrtest::ToHex(Bytes(roster.begin() + 17, roster.begin() + 19)));
    c.send(frame(10411));
    EXPECT_EQ("00 12 00 28 AC 00 01 00 00 00 00 00 01 86 A1 01 00 00", zrtest::ToHex(c.readFrame()))
        << "10412: the chosen general alone at position 1, wearing nothing";
    c.send(frame(10604));
    EXPECT_EQ("00 07 00 29 6D 00 00", zrtest::ToHex(c.readFrame())) << "10605: nothing worn";
    c.send(frame(10450));
    EXPECT_EQ("00 07 00 28 D3 00 00", zrtest::ToHex(c.readFrame())) << "10451: no lieutenant";
    c.send(frame(14501));
    std::string block;  // no pairs, the attribute block
    for (int i = 0; i < 38; ++i) block += " 00";
    EXPECT_EQ("00 39 00 38 A6 00 01 00 00 27 10 00 00 00 00 00 01 86 A1" + block, zrtest::ToHex(c.readFrame()))
        << "14502: the chosen general (10008, four stars) without a title";
    c.send(frame(10206, zrtest::HexBytes("00 01")));
    Bytes dungeon = c.readFrame();
    ASSERT_GE(dungeon.size(), 20u);
    EXPECT_EQ(10207u, (unsigned)((dungeon[3] << 8) | dungeon[4]));
    EXPECT_EQ("27 18", zrtest::ToHex(Bytes(dungeon.begin() + 18, dungeon.begin() + 20))) << zrtest::ToHex(dungeon);
    for (unsigned id : {10114u, 10108u, 10109u}) {
        Bytes push = c.readFrame();
        EXPECT_EQ(id, push.size() >= 5 ? (unsigned)((push[3] << 8) | push[4]) : 0u) << "the fight's energy, experience and silver";
    }
    Bytes drop = c.readFrame();
    EXPECT_EQ("00 1B 00 29 75 00 01 00 00 00 00 00 00 0C 1C 2A FA", zrtest::ToHex(Bytes(drop.begin(), drop.begin() + std::min<size_t>(drop.size(), 17))))
        << "颍川之战's 破军刀 into the empty bag";
    EXPECT_EQ("00 29 00 28 A5 00 00 00 00 00 01 86 A1 00 00 00 01 00 00 00 F0 00 00 07 08 00 00 00 00 00 00 02 58 "
              "00 00 00 00 00 00 00 32",
              zrtest::ToHex(c.readFrame()))
        << "10405: the chosen general with 颍川之战's 50 experience, still level 1";

    // Its tutorial has not begun on either track; a saved step is accepted.
    c.send(frame(10153, zrtest::HexBytes("01")));
    EXPECT_EQ("00 09 00 27 AA 00 00 01 01", zrtest::ToHex(c.readFrame()));
    c.send(frame(10153, zrtest::HexBytes("00")));
    EXPECT_EQ("00 09 00 27 AA 00 00 01 00", zrtest::ToHex(c.readFrame()));
    c.send(frame(10155, zrtest::HexBytes("00 01 00")));
    EXPECT_EQ("00 06 00 27 AC 01", zrtest::ToHex(c.readFrame()));
}

// The explore road's overlay: the role at level 30, raised to 31 by the first
// explore step's pushes only; divining (shipped) stays unseen until the divining tip asks.
TEST(DemoServer, ShippedLevelUpOverlayRaisesTheRoleAtTheFirstExploreStep)
{
    std::string overlay = ZR_DEMO_SCENARIO;
    overlay = overlay.substr(0, overlay.rfind('/') + 1) + "levelup.json";
    Started s({"--scenario", ZR_DEMO_SCENARIO, "--scenario", overlay});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);

    c.send(frame(10101));
    Bytes role = c.readFrame();
    // The level follows the UID, the name, the sex, the description and the clan.
    const size_t level = 5 + 4 + (2 + 12) + 1 + (2 + 24) + 4;
    ASSERT_GT(role.size(), level + 2);
    EXPECT_EQ(10102u, (unsigned)((role[3] << 8) | role[4]));
    EXPECT_EQ("00 1E", zrtest::ToHex(Bytes(role.begin() + level, role.begin() + level + 2)));
    EXPECT_EQ("00 07 00 27 CA 64 14", zrtest::ToHex(c.readFrame())) << "the caps follow";

    c.send(frame(10501));
    Bytes step = c.readFrame();
    ASSERT_GE(step.size(), 6u);
    EXPECT_EQ(10502u, (unsigned)((step[3] << 8) | step[4]));
    EXPECT_EQ(0u, zrtest::ToHex(c.readFrame()).find("00 0A 00 27 83 0E")) << "14 explore times left";
    EXPECT_EQ("00 0D 00 27 7C 00 00 00 00 00 04 DF 08", zrtest::ToHex(c.readFrame())) << "experience 319240";
    EXPECT_EQ("00 07 00 27 7B 00 1F", zrtest::ToHex(c.readFrame())) << "level 31";
    EXPECT_EQ("00 09 00 27 7D 00 01 AB BC", zrtest::ToHex(c.readFrame())) << "silver 109500";

    // A later step finds the levy, collected at once.
    c.send(frame(10501));
    step = c.readFrame();
    ASSERT_GE(step.size(), 6u);
    EXPECT_EQ(10502u, (unsigned)((step[3] << 8) | step[4]));
    EXPECT_EQ(0u, zrtest::ToHex(c.readFrame()).find("00 0A 00 27 83 0D")) << "13 explore times left";
    EXPECT_EQ("00 0D 00 27 7C 00 00 00 00 00 04 DF 80", zrtest::ToHex(c.readFrame())) << "experience 319360";
    EXPECT_EQ("00 09 00 27 7D 00 01 AE DC", zrtest::ToHex(c.readFrame())) << "silver 110300";
    // The divining info's last byte, seen: 0 until the tip's request (payload 02), then 1.
    const struct {
        const char* payload;
        int seen;
    } infos[] = {{"01", 0}, {"02", 1}, {"01", 1}};
    for (const auto& k : infos) {
        c.send(frame(13901, zrtest::HexBytes(k.payload)));
        Bytes info = c.readFrame();
        ASSERT_GE(info.size(), 6u) << k.payload;
        EXPECT_EQ(13902u, (unsigned)((info[3] << 8) | info[4])) << k.payload;
        EXPECT_EQ(k.seen, info.back()) << k.payload;
    }

    // The store keeps the level it reached: the next role record reads 31.
    c.send(frame(10101));
    role = c.readFrame();
    ASSERT_GT(role.size(), level + 2);
    EXPECT_EQ("00 1F", zrtest::ToHex(Bytes(role.begin() + level, role.begin() + level + 2)));
}

// The reconnect overlay answers the general detail's attributes as the shipped
// scenario does, then ends the connection; the next one is served as ever.
TEST(DemoServer, ShippedReconnectOverlayClosesAfterTheGeneralDetail)
{
    std::string overlay = ZR_DEMO_SCENARIO;
    overlay = overlay.substr(0, overlay.rfind('/') + 1) + "reconnect.json";
    const Bytes detail = frame(10416, zrtest::HexBytes("00 00 00 00 00 01 86 A4"));
    Bytes shipped;
    {
        Started plain({"--scenario", ZR_DEMO_SCENARIO});
        ASSERT_GT(plain.port, 0) << plain.server.errors();
        Client c(plain.port);
        c.send(detail);
        shipped = c.readFrame();
        ASSERT_GT(shipped.size(), 13u);
        EXPECT_FALSE(c.endsWithin(200));
    }
    Started s({"--scenario", ZR_DEMO_SCENARIO, "--scenario", overlay});
    ASSERT_GT(s.port, 0) << s.server.errors();
    {
        Client c(s.port);
        c.send(frame(10416, zrtest::HexBytes("00 00 00 00 00 01 86 A1")));
        const Bytes other = c.readFrame();
        ASSERT_GE(other.size(), 5u);
        EXPECT_EQ(10417u, (unsigned)((other[3] << 8) | other[4])) << "another general's detail";
        c.send(detail);
        EXPECT_EQ(zrtest::ToHex(shipped), zrtest::ToHex(c.readFrame()));
        EXPECT_TRUE(c.endsWithin(5000));
    }
    Client again(s.port);
    again.send(frame(12301, zrtest::HexBytes("00 05 31 2E 30 2E 30")));
    EXPECT_EQ("00 06 00 30 0E 01", zrtest::ToHex(again.readFrame()));
}

namespace {

// One HTTP/1.1 request to 127.0.0.1:port; the whole answer ("" when none).
std::string httpGet(int port, const std::string& target, const std::string& method = "GET",
                    const std::string& body = "")
{
    int fd = connectTo("127.0.0.1", port);
    if (fd < 0) return std::string();
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!body.empty())
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    for (;;) {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;
        char buf[4096];
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        answer.append(buf, (size_t)n);
    }
    close(fd);
    return answer;
}

std::string bodyOf(const std::string& answer)
{
    size_t at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : answer.substr(at + 4);
}

} // namespace

// The shipped scenario's account server on the second port: the server list
// points at the demo game server, the shipped account logs in with the
// client's salted key, the app is up to date; files come from the scenario.
TEST(DemoServer, ShippedScenarioServesTheAccountServer)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    int http = std::atoi(s.server.readLine().c_str());
    ASSERT_GT(http, 0) << s.server.errors();
    ASSERT_NE(s.port, http);

    Json::Value list;
    std::string answer = httpGet(http, "/server_list?srctype=11&version=1.0.0");
    EXPECT_EQ(0u, answer.find("HTTP/1.1 200")) << answer;
    std::istringstream in(bodyOf(answer));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &list, nullptr)) << answer;
    EXPECT_EQ(0, list["result"].asInt());
    EXPECT_EQ("2,演示服,1,127.0.0.1," + std::to_string(s.port) + "\n", list["server_list"].asString());

    const std::string now = "1700000000";
    std::string key = ZR_AccountServer::loginKey("demo", ZR_AccountServer::passwordDigest("demo1234"), now);
    std::string wrong = ZR_AccountServer::loginKey("demo", ZR_AccountServer::passwordDigest("demo1235"), now);
    Json::Value login;
    std::istringstream ok(bodyOf(httpGet(http, "/baseinfo/?account=demo&loginkey=" + key + "&curtime=" + now)));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), ok, &login, nullptr));
    EXPECT_EQ(0, login["result"].asInt());
    EXPECT_EQ(10001u, login["accid"].asUInt());
    EXPECT_EQ("1", login["login_history"].asString());
    EXPECT_EQ(32u, login["login_ticket"].asString().size());
    EXPECT_TRUE(login["valid_time"].isString());
    EXPECT_EQ("{\"result\":2}", bodyOf(httpGet(http, "/baseinfo/?account=demo&loginkey=" + wrong + "&curtime=" + now)));
    EXPECT_EQ("{\"result\":1}", bodyOf(httpGet(http, "/baseinfo/?account=nobody&loginkey=" + key + "&curtime=" + now)));
    EXPECT_EQ("{\"type\":\"0\",\"url\":\"\",\"version\":\"\"}", bodyOf(httpGet(http, "/update_info?name=x&projectID=0")));
    EXPECT_NE(std::string::npos, bodyOf(httpGet(http, "/xj/MiniVer.xml")).find("<Signature Version=\"1000\"/>"));
    EXPECT_EQ(0u, httpGet(http, "/xj/Res/none.png").find("HTTP/1.1 404"));
}

TEST(DemoServer, AccountServerServesScenarioFilesAndRegisters)
{
    const std::string path = writeScenario("account.json", R"({
      "requests": [],
      "account": {
        "servers": [{"id": 4, "name": "S", "address": "10.0.0.1", "port": 9000, "status": 1}],
        "files": [{"path": "xj/MiniVer.xml", "text": "<Signature Version=\"3\"/>"},
                  {"path": "xj/Res/a.bin", "hex": "00 FF 10"}]
      }
    })");
    Started s({"--scenario", path});
    ASSERT_GT(s.port, 0) << s.server.errors();
    int http = std::atoi(s.server.readLine().c_str());
    ASSERT_GT(http, 0);
    EXPECT_EQ("<Signature Version=\"3\"/>", bodyOf(httpGet(http, "/xj/MiniVer.xml")));
    EXPECT_EQ(std::string("\x00\xFF\x10", 3), bodyOf(httpGet(http, "/xj/Res/a.bin")));
    EXPECT_NE(std::string::npos, bodyOf(httpGet(http, "/server_list")).find("1,S,4,10.0.0.1,9000\\n"));

    // A new account, then its login; the same name again is refused.
    const std::string digest = ZR_AccountServer::passwordDigest("pw");
    EXPECT_EQ("{\"result\":0}",
              bodyOf(httpGet(http, "/create/", "POST", "account=new_1&password=" + digest + "&phoneNum=&devid=d")));
    EXPECT_EQ("{\"result\":1}",
              bodyOf(httpGet(http, "/create/", "POST", "account=new_1&password=" + digest + "&phoneNum=&devid=d")));
    EXPECT_EQ("{\"result\":3}",
              bodyOf(httpGet(http, "/create/", "POST", "account=a%20b&password=" + digest + "&phoneNum=&devid=d")));
    const std::string key = ZR_AccountServer::loginKey("new_1", digest, "5");
    EXPECT_NE(std::string::npos,
              bodyOf(httpGet(http, "/baseinfo/?account=new_1&loginkey=" + key + "&curtime=5")).find("\"result\":0"));
    EXPECT_EQ(0, s.server.finish());
}

// A guest account binds a name with its issued password's key, once; a named
// account changes its password with the old one's key (result 3), after
// which only the new one logs in.
TEST(DemoServer, AccountServerBindsAGuestAndChangesAPassword)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    int http = std::atoi(s.server.readLine().c_str());
    ASSERT_GT(http, 0) << s.server.errors();
    auto reply = [&](const std::string& target) {
        Json::Value v;
        std::istringstream in(bodyOf(httpGet(http, target)));
        Json::parseFromStream(Json::CharReaderBuilder(), in, &v, nullptr);
        return v;
    };

    Json::Value guest = reply("/guest?macaddr=m&devid=m&version=1.0.0");
    ASSERT_EQ(1, guest["result"].asInt());
    const std::string name = guest["account"].asString(), issued = guest["password"].asString();
    const std::string now = "1700000000";
    const std::string newDigest = ZR_AccountServer::passwordDigest("bound12");
    const std::string bindTail = "&curtime=" + now + "&newaccount=bound_1&newpassword=" + newDigest + "&phoneNum=&devid=d";
    const std::string guestKey = ZR_AccountServer::loginKey(name, issued, now);
    const std::string demoKey = ZR_AccountServer::loginKey("demo", ZR_AccountServer::passwordDigest("demo1234"), now);
    struct {
        std::string target;
        int result;
    } binds[] = {
        {"/bind?account=" + name + "&loginkey=" + ZR_AccountServer::loginKey(name, "x", now) + bindTail, 4},
        {"/bind?account=demo&loginkey=" + demoKey + bindTail, 4},
        {"/bind?account=" + name + "&loginkey=" + guestKey + "&curtime=" + now + "&newaccount=demo&newpassword=" +
             newDigest + "&phoneNum=&devid=d", 1},
        {"/bind?account=" + name + "&loginkey=" + guestKey + bindTail, 0},
        {"/bind?account=" + name + "&loginkey=" + guestKey + bindTail, 4},
    };
    for (const auto& b : binds) EXPECT_EQ(b.result, reply(b.target)["result"].asInt()) << b.target;
    const std::string boundKey = ZR_AccountServer::loginKey("bound_1", newDigest, now);
    EXPECT_EQ(0, reply("/baseinfo/?account=bound_1&loginkey=" + boundKey + "&curtime=" + now)["result"].asInt());

    const std::string changed = ZR_AccountServer::passwordDigest("demo5678");
    const std::string tail = "&newpassword=" + changed + "&curtime=" + now;
    EXPECT_EQ(1, reply("/change_password/?account=nobody&loginkey=" + demoKey + tail)["result"].asInt());
    EXPECT_EQ(2, reply("/change_password/?account=demo&loginkey=" + boundKey + tail)["result"].asInt());
    EXPECT_EQ(3, reply("/change_password/?account=demo&loginkey=" + demoKey + tail)["result"].asInt());
    EXPECT_EQ(2, reply("/baseinfo/?account=demo&loginkey=" + demoKey + "&curtime=" + now)["result"].asInt());
    EXPECT_EQ(0, reply("/baseinfo/?account=demo&loginkey=" + ZR_AccountServer::loginKey("demo", changed, now) +
                       "&curtime=" + now)["result"].asInt());
    EXPECT_EQ(0, s.server.finish());
}

TEST(DemoServer, RefusesABrokenAccountPart)
{
    struct Case {
        const char* account;
        const char* where;
    } cases[] = {
        {R"({"servers": [{"id": 1, "name": "a,b"}]})", "account.servers[0].name: a comma or a line break"},
        {R"({"servers": [{"id": 70000, "name": "a"}]})", "account.servers[0].id"},
        {R"({"accounts": [{"account": "a", "password": "p"}]})", "account.accounts[0]"},
        {R"({"files": [{"path": "/x", "text": ""}]})", "account.files[0].path"},
        {R"({"files": [{"path": "x"}]})", "account.files[0]"},
        {R"({"server": []})", "account: unknown key \"server\""},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string path =
            writeScenario("bad-account-" + std::to_string(++i) + ".json",
                          std::string(R"({"requests": [], "account": )") + c.account + "}");
        DemoServer server({"--scenario", path});
        EXPECT_EQ(1, server.finish(0)) << c.account;
        EXPECT_NE(std::string::npos, server.errors().find(c.where)) << server.errors();
    }
}

namespace {

unsigned short idOf(const Bytes& frame)
{
    return frame.size() >= 5 ? (unsigned short)((frame[3] << 8) | frame[4]) : 0;
}

std::string payloadOf(const Bytes& frame)
{
    return frame.size() > 5 ? zrtest::ToHex(Bytes(frame.begin() + 5, frame.end())) : "";
}

// The latest the tool's clock can read: it started at kDeviceTime when the test program's clock read this.
const auto s_programStart = std::chrono::steady_clock::now();
unsigned latestDeviceSeconds()
{
    return (unsigned)(kDeviceTime + 1 +
                      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - s_programStart).count());
}

// The u16 at the end of a frame.
unsigned lastU16(const Bytes& frame)
{
    size_t at = frame.size() - 2;
    return readBig(frame, at, 2);
}

// The u32 at the end of a frame.
unsigned lastU32(const Bytes& frame)
{
    size_t at = frame.size() - 4;
    return readBig(frame, at, 4);
}

// The fields of a role record the shipped state writes: energy, purchases, experience, coin and gold.
struct RoleValues {
    unsigned energy = 0, buys = 0, coin = 0, gold = 0, reputation = 0;
    unsigned long long exp = 0;
    unsigned next = 0;
    unsigned explore = 0, exploreNext = 0;
};

RoleValues roleValues(const Bytes& role)
{
    RoleValues v;
    size_t at = 5;
    readBig(role, at, 4);
    readText(role, at);
    readBig(role, at, 1);
    readText(role, at);
    at += 4 + 2;
    v.exp = ((unsigned long long)readBig(role, at, 4) << 32) | readBig(role, at, 4);
    v.coin = readBig(role, at, 4);
    v.reputation = readBig(role, at, 4);
    v.gold = readBig(role, at, 4);
    at += 4 + 4 + 1 + 4;
    v.energy = readBig(role, at, 2);
    v.buys = readBig(role, at, 2);
    v.next = readBig(role, at, 4);
    v.explore = readBig(role, at, 1);
    v.exploreNext = readBig(role, at, 4);
    return v;
}

// The role ids of a friend, enemy or request list reply (kind, u16 count, records
// of u32 role id, u8, u8, u8, name, u64, u32, guild).
std::vector<unsigned> friendListIds(const Bytes& frame)
{
    const Bytes p(frame.begin() + 5, frame.end());
    std::vector<unsigned> out;
    size_t at = 3;
    for (unsigned n = (unsigned)p[1] << 8 | p[2]; n > 0 && at + 4 <= p.size(); --n) {
        out.push_back((unsigned)p[at] << 24 | (unsigned)p[at + 1] << 16 | (unsigned)p[at + 2] << 8 | p[at + 3]);
        at += 7;
        at += 2 + ((size_t)p[at] << 8 | p[at + 1]);
        at += 12;
        at += 2 + ((size_t)p[at] << 8 | p[at + 1]);
    }
    return out;
}

// A request of a table test, the payload of the reply it must get and those of
// the pushes that must follow it.
struct ReplyStep {
    const char* what;
    unsigned short request;
    const char* payload;
    const char* reply;
    std::vector<std::string> pushes;
};

// Sends each step's request and reads its reply and pushes, in order.
void playSteps(Client& c, const std::vector<ReplyStep>& steps)
{
    for (const ReplyStep& k : steps) {
        c.send(frame(k.request, zrtest::HexBytes(k.payload)));
        EXPECT_EQ(k.reply, payloadOf(c.readFrame())) << k.what;
        for (const std::string& push : k.pushes) EXPECT_EQ(push, payloadOf(c.readFrame())) << k.what;
    }
}

// The role record asked for right after `what`: it comes first, no push before it.
RoleValues roleRecordAfter(Client& c, const std::string& what)
{
    c.send(frame(10101));
    const Bytes role = c.readFrame();
    EXPECT_EQ(10102u, idOf(role)) << "no push after " << what;
    return roleValues(role);
}

} // namespace

// An explore step takes a try and its push names the recovery point the login
// gave: the countdown runs on rather than starting again with each step.
TEST(DemoServer, ShippedScenarioExploreTriesRecoverOnTheirOwnClock)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(10101));
    RoleValues start = roleValues(c.readFrame());
    c.readFrame();  // the caps
    EXPECT_EQ(15u, start.explore);
    EXPECT_GE(start.exploreNext, kDeviceTime);
    EXPECT_LE(start.exploreNext, latestDeviceSeconds() + 360);
    for (unsigned left : {14u, 13u}) {
        c.send(frame(10501));
        EXPECT_EQ(10502u, idOf(c.readFrame()));
        Bytes tries = c.readFrame();
        ASSERT_EQ(10115u, idOf(tries));
        size_t at = 5;
        EXPECT_EQ(left, readBig(tries, at, 1));
        EXPECT_EQ(start.exploreNext, readBig(tries, at, 4)) << "the recovery period runs on";
        c.readFrame();  // experience
        c.readFrame();  // coin
    }
}

// An arena challenge spends a try; a won challenge of a rival ranked above the
// role swaps the two ranks, which the next list gives; with no try left the
// challenge is refused for the tries.
TEST(DemoServer, ShippedScenarioArenaChallengesSpendTriesAndTakeHigherRanks)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    // The list's own rank and each entry's role id and rank.
    std::map<unsigned, unsigned> ranks;
    auto ownRank = [&c, &ranks]() {
        c.send(frame(10801));
        Bytes list = c.readFrame();
        size_t at = 5;
        const unsigned own = readBig(list, at, 2);
        ranks.clear();
        for (unsigned n = readBig(list, at, 2); n > 0 && at < list.size(); --n) {
            const unsigned id = readBig(list, at, 4);
            at += 3;
            readText(list, at);
            at += 8;
            ranks[id] = readBig(list, at, 2);
            readText(list, at);
        }
        return own;
    };
    EXPECT_EQ(240u, ownRank());
    EXPECT_EQ((std::map<unsigned, unsigned>{{20101, 228}, {20102, 231}, {20103, 234}, {20104, 236}, {20105, 237},
                                            {20106, 238}, {20107, 239}, {20108, 245}}),
              ranks);
    const struct {
        const char* what;
        const char* payload;
        unsigned rank, tries;
        unsigned rival, rivalRank;  // the rival's rank in the next list (0: none)
    } challenges[] = {
        {"黄忠 of rank 237", "00004E89 00ED", 237, 11, 20105, 240},
        {"甘宁 of rank 238, below the role now", "00004E8A 00EE", 237, 10, 20106, 238},
        {"孙策 of rank 228", "00004E85 00E4", 228, 9, 20101, 237},
        {"黄忠 again, below the role now", "00004E89 00F0", 228, 8, 20105, 240},
        {"a revenge", "00007596 FFFF", 228, 7, 0, 0},
    };
    for (const auto& k : challenges) {
        c.send(frame(10804, zrtest::HexBytes(k.payload)));
        Bytes fight = c.readFrame();
        ASSERT_EQ(10805u, idOf(fight)) << k.what;
        EXPECT_EQ(1, fight[5]) << k.what;
        if (std::string(k.payload).find("FFFF") == std::string::npos)
            EXPECT_EQ(k.rank, lastU16(fight)) << k.what;
        Bytes tries = c.readFrame();
        ASSERT_EQ(10116u, idOf(tries)) << k.what;
        EXPECT_EQ(k.tries, tries[5]) << k.what;
        EXPECT_EQ(k.rank, ownRank()) << k.what;
        if (k.rival) EXPECT_EQ(k.rivalRank, ranks[k.rival]) << k.what;
        EXPECT_EQ(8u, ranks.size()) << k.what;
    }
    for (int left = 6; left >= 0; --left) {
        c.send(frame(10804, zrtest::HexBytes("00004E8C 00F5")));
        EXPECT_EQ(10805u, idOf(c.readFrame()));
        EXPECT_EQ((unsigned)left, c.readFrame()[5]);
    }
    c.send(frame(10804, zrtest::HexBytes("00004E8C 00F5")));
    EXPECT_EQ("03", payloadOf(c.readFrame())) << "no try left";
    EXPECT_EQ(228u, ownRank());

    // The prompt's purchase gives ten tries, and the next challenge spends one.
    c.send(frame(10105, zrtest::HexBytes("03")));
    EXPECT_EQ("01 03 00 0A 00 01", payloadOf(c.readFrame()));
    EXPECT_EQ(10111u, idOf(c.readFrame()));
    c.send(frame(10804, zrtest::HexBytes("00004E8C 00F5")));
    EXPECT_EQ(10805u, idOf(c.readFrame()));
    EXPECT_EQ(9, c.readFrame()[5]);
}

// The arena's and the robbing's tries are bought for the gold of the day's
// purchase count, up to the VIP's purchases a day; a refused purchase spends
// nothing, and the next role record counts what was bought.
TEST(DemoServer, ShippedScenarioSellsArenaAndRobbingTriesByTheDaysCount)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const struct {
        const char* what;
        const char* payload;
        const char* result;  // 10106: result, kind, tries, bought
        long long gold;      // after, 0 without a gold push
    } cases[] = {
        {"arena tries, the first of the day", "03", "01 03 00 16 00 01", 860},
        {"the second at 40", "03", "01 03 00 20 00 02", 820},
        {"a third: VIP 2 buys two", "03", "03 03", 0},
        {"robbing tries", "04", "01 04 00 14 00 01", 800},
        {"the second", "04", "01 04 00 1E 00 02", 760},
        {"a third", "04", "03 04", 0},
    };
    for (const auto& k : cases) {
        c.send(frame(10105, zrtest::HexBytes(k.payload)));
        Bytes reply = c.readFrame();
        ASSERT_EQ(10106u, idOf(reply)) << k.what;
        EXPECT_EQ(k.result, payloadOf(reply)) << k.what;
        if (k.gold == 0) continue;
        Bytes push = c.readFrame();
        ASSERT_EQ(10111u, idOf(push)) << k.what;
        size_t at = 5;
        EXPECT_EQ(k.gold, (long long)readBig(push, at, 4)) << k.what;
    }
    c.send(frame(10101));
    const std::string role = payloadOf(c.readFrame());
    // The push switch and night mute, DiscoveryBuyTimes, PvpBuyTimes, PlunderBuyTimes, CoinBuyTimes.
    EXPECT_NE(std::string::npos, role.find("01 00 00 00 00 02 00 02 00 00")) << role;
}

// The lineup compare of a player the demo lists (an arena rival, a robbing
// target) shows that player's name, level and fight power in summary and in
// detail; another player's shows the shipped other team.
TEST(DemoServer, ShippedScenarioComparesTheListedPlayersByName)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const struct {
        const char* payload;  // role id, server
        const char* head;     // role id, name, level, fight power
    } cases[] = {
        {"00004E85 0000", "00 00 4E 85 00 06 E5 AD 99 E7 AD 96 00 29 00 00 00 00 00 01 78 F4"},              // 孙策
        {"00004E89 0000", "00 00 4E 89 00 06 E9 BB 84 E5 BF A0 00 1E 00 00 00 00 00 00 EA C4"},              // 黄忠
        {"00007597 0000", "00 00 75 97 00 09 E9 A9 AC E5 AD 9F E8 B5 B7 00 1A 00 00 00 00 00 00 B0 40"},     // 马孟起
        {"00009999 0000", "00 00 99 99 00 0C E9 82 BB E6 9C 8D E4 B8 BB E5 85 AC"},                          // 邻服主公
    };
    for (const auto& k : cases) {
        for (unsigned short request : {10419, 10442}) {
            c.send(frame(request, zrtest::HexBytes(k.payload)));
            Bytes reply = c.readFrame();
            EXPECT_EQ(request + 1u, idOf(reply)) << k.payload;
            EXPECT_EQ(0u, payloadOf(reply).find(k.head)) << k.payload << ": " << payloadOf(reply);
        }
    }
}

// A card draw that takes the last talismans takes their stack, which the
// client drops at 0: the next talisman comes as a new stack.
TEST(DemoServer, ShippedScenarioCardDrawOfTheLastTalismansTakesTheirStack)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        std::vector<unsigned short> frames;  // the reply, then the pushes
        unsigned talismans;                  // the count of the talisman push
    } cases[] = {
        {"the sign-in's two", 11949, "", {11950, 10109, 10613}, 2},
        {"the first card for one", 11105, "00", {11106, 10614}, 1},
        {"one bought", 11920, "0066 0002", {11921, 10111, 10614}, 2},
        {"the second card for the two", 11105, "01", {11106, 10614}, 0},
        {"one bought again: a new stack", 11920, "0066 0002", {11921, 10111, 10613}, 1},
    };
    for (const auto& k : cases) {
        c.send(frame(k.request, zrtest::HexBytes(k.payload)));
        for (unsigned short id : k.frames) {
            Bytes f = c.readFrame();
            ASSERT_EQ(id, idOf(f)) << k.what;
            if (id == 10614) EXPECT_EQ(k.talismans, lastU16(f)) << k.what;
            if (id == 10613) {
                size_t at = 5 + 2 + 8 + 2 + 1 + 1;
                EXPECT_EQ(k.talismans, readBig(f, at, 2)) << k.what;
            }
        }
    }
}

// A renewal adds thirty days to the month card, which the next card state
// shows, with its last day as far on.
TEST(DemoServer, ShippedScenarioRenewsTheMonthCardByThirtyDays)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    auto card = [&c]() {
        c.send(frame(13301));
        Bytes state = c.readFrame();
        EXPECT_EQ(13302u, idOf(state));
        size_t at = 5;
        const unsigned last = readBig(state, at, 4);
        return std::make_pair(last, readBig(state, at, 2));
    };
    const auto before = card();
    EXPECT_EQ(20u, before.second);
    c.send(frame(13303));
    EXPECT_EQ("01", payloadOf(c.readFrame()));
    EXPECT_EQ(10111u, idOf(c.readFrame()));
    const auto after = card();
    EXPECT_EQ(50u, after.second);
    EXPECT_EQ(before.first + 30, after.first);
}

// The events hall's exchange takes two talismans for 30000 silver five times,
// and sells a talisman for 50 gold as often as the gold lasts; the bag's count
// and the activity's rows follow.
TEST(DemoServer, ShippedScenarioExchangesTalismansThroughTheRoleStore)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const struct {
        const char* what;
        const char* payload;
        const char* result;  // 11921
        std::vector<unsigned short> pushes;
        unsigned talismans;  // the bag's count a 10613 or 10614 carries
    } cases[] = {
        {"silver for talismans the role does not have", "0066 0001", "00", {}, 0},
        {"a talisman for 50 gold, the first in the bag", "0066 0002", "01 00 66 00 02 00 01 00 01", {10111, 10613}, 1},
        {"another", "0066 0002", "01 00 66 00 02 00 02 00 01", {10111, 10614}, 2},
        {"the two for 30000 silver: the stack goes", "0066 0001", "01 00 66 00 01 00 01 00 04", {10109, 10614}, 0},
        {"again, with none", "0066 0001", "00", {}, 0},
        {"a talisman then is a new stack", "0066 0002", "01 00 66 00 02 00 03 00 01", {10111, 10613}, 1},
        {"another", "0066 0002", "01 00 66 00 02 00 04 00 01", {10111, 10614}, 2},
        {"a third", "0066 0002", "01 00 66 00 02 00 05 00 01", {10111, 10614}, 3},
        {"two of the three for silver", "0066 0001", "01 00 66 00 01 00 02 00 03", {10109, 10614}, 1},
    };
    long long gold = 880, coin = 108000;
    for (const auto& k : cases) {
        c.send(frame(11920, zrtest::HexBytes(k.payload)));
        Bytes reply = c.readFrame();
        ASSERT_EQ(11921u, idOf(reply)) << k.what;
        EXPECT_EQ(k.result, payloadOf(reply)) << k.what;
        for (unsigned short id : k.pushes) {
            Bytes push = c.readFrame();
            ASSERT_EQ(id, idOf(push)) << k.what;
            if (id == 10111) EXPECT_EQ(gold -= 50, (long long)lastU32(push)) << k.what;
            if (id == 10109) EXPECT_EQ(coin += 30000, (long long)lastU32(push)) << k.what;
            if (id == 10614) EXPECT_EQ(k.talismans, lastU16(push)) << k.what;
            if (id == 10613) EXPECT_NE(std::string::npos, payloadOf(push).find("53 34 01 00 00 01")) << k.what;
        }
    }
    c.send(frame(11910, zrtest::HexBytes("0066")));
    const std::string info = payloadOf(c.readFrame());
    // Each row's most, done and left: five, two, three; no limit, five, one.
    EXPECT_NE(std::string::npos, info.find("00 05 00 02 00 03 00 00 75 30")) << info;
    EXPECT_NE(std::string::npos, info.find("FF FF 00 05 00 01")) << info;
}

// Fights spend the tier's energy and bring their experience, coin and drops,
// pushed after the fight as the header and the bag need them; without energy a
// fight is refused. Purchases add 60 energy at the day's price until the VIP limit; the role
// record of a later login carries the values as they stand.
TEST(DemoServer, ShippedScenarioFightsSpendEnergyAndPurchasesAddIt)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(10101));
    RoleValues start = roleValues(c.readFrame());
    c.readFrame();  // the caps
    EXPECT_EQ(80u, start.energy);
    EXPECT_EQ(0u, start.buys);
    EXPECT_EQ(330000u, start.exp);
    EXPECT_EQ(108000u, start.coin);
    EXPECT_EQ(880u, start.gold);
    EXPECT_GE(start.next, kDeviceTime);
    EXPECT_LE(start.next, latestDeviceSeconds() + 300);

    // 虎牢关, the normal tier's dungeon 8: the fight with the dungeon's reward,
    // then energy with its next point, experience and coin, and its gear drop.
    c.send(frame(10206, zrtest::HexBytes("00 08")));
    Bytes fight = c.readFrame();
    EXPECT_EQ(10207u, idOf(fight));
    EXPECT_EQ(1, fight.size() > 5 ? fight[5] : -1);
    ASSERT_GT(fight.size(), 63u);
    EXPECT_EQ("00 01 00 00 03 E8 00 00 00 64 00 06 "
              "01 00 00 00 BE 00 02 00 00 00 BE 00 03 00 00 00 BE 00 04 00 00 00 BE 00 05 00 00 00 BE 00 06 00 00 00 BE 00 "
              "00 00 00 00 00 01 2A FB 01 00 00 01 00 00 03",
              zrtest::ToHex(Bytes(fight.end() - 63, fight.end())))
        << "1000 silver, 100 experience, 190 experience for each of the six lineup generals, a 铁胎弓 and three stars";
    Bytes energy = c.readFrame();
    ASSERT_EQ(10114u, idOf(energy));
    EXPECT_EQ("00 4A", payloadOf(energy).substr(0, 5));
    EXPECT_EQ(start.next, lastU32(energy)) << "the recovery period runs on";
    Bytes exp = c.readFrame();
    EXPECT_EQ(10108u, idOf(exp));
    EXPECT_EQ("00 00 00 00 00 05 09 74", payloadOf(exp));  // 330100
    Bytes coin = c.readFrame();
    EXPECT_EQ(10109u, idOf(coin));
    EXPECT_EQ("00 01 A9 C8", payloadOf(coin));  // 109000
    // The 铁胎弓 it dropped, a new record of the bag.
    EXPECT_EQ("00 01 00 00 00 00 00 00 0C 1C 2A FB 01 00 00 01 00 00 00 00 00 00", payloadOf(c.readFrame()));
    // Each lineup general's new values, 赵云飞 first: level 22 at 185533 + 190.
    Bytes general = c.readFrame();
    EXPECT_EQ(10405u, idOf(general));
    EXPECT_EQ("00 00 00 00 00 01 86 A1 00 03 00 16 00 00 08 F1 00 00 43 16 00 00 00 00 00 00 16 5B 00 00 00 00 00 02 D5 7B",
              payloadOf(general));
    for (int k = 1; k < 6; ++k) EXPECT_EQ(10405u, idOf(c.readFrame())) << "lineup general " << k + 1;

    // The advance tier's first dungeon costs 8 and the hard tier's 10; each drops a 破军刀.
    c.send(frame(10213, zrtest::HexBytes("00 01")));
    EXPECT_EQ(10207u, idOf(c.readFrame()));
    EXPECT_EQ("00 42", payloadOf(c.readFrame()).substr(0, 5));
    c.readFrame();
    c.readFrame();
    EXPECT_EQ(0u, payloadOf(c.readFrame()).find("00 01 00 00 00 00 00 00 0C 1D 2A FA")) << "a 破军刀 of its own";
    for (int k = 0; k < 6; ++k) EXPECT_EQ(10405u, idOf(c.readFrame()));
    c.send(frame(10216, zrtest::HexBytes("00 01")));
    EXPECT_EQ(10207u, idOf(c.readFrame()));
    EXPECT_EQ("00 38", payloadOf(c.readFrame()).substr(0, 5));
    c.readFrame();
    c.readFrame();
    EXPECT_EQ(0u, payloadOf(c.readFrame()).find("00 01 00 00 00 00 00 00 0C 1E 2A FA"));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(10405u, idOf(c.readFrame()));

    // 56 energy make nine more fights of 虎牢关, its last tries of the day;
    // then it is refused for its tries and the next dungeon for want of energy.
    for (int i = 0; i < 9; ++i) {
        c.send(frame(10206, zrtest::HexBytes("00 08")));
        for (int k = 0; k < 5 + 6; ++k) c.readFrame();
    }
    c.send(frame(10206, zrtest::HexBytes("00 08")));
    EXPECT_EQ("00 08 00 27 DF 02 00 00", zrtest::ToHex(c.readFrame()));
    c.send(frame(10206, zrtest::HexBytes("00 09")));
    EXPECT_EQ("00 08 00 27 DF 03 00 00", zrtest::ToHex(c.readFrame()));

    // Four purchases at 20, 20, 40 and 40 gold, each with the gold and energy pushes; the fifth is refused.
    const char* bought[] = {"01 01 00 3E 00 01", "01 01 00 7A 00 02", "01 01 00 B6 00 03", "01 01 00 F2 00 04"};
    const char* gold[] = {"00 00 03 5C", "00 00 03 48", "00 00 03 20", "00 00 02 F8"};
    for (int i = 0; i < 4; ++i) {
        c.send(frame(10105, zrtest::HexBytes("01")));
        EXPECT_EQ(bought[i], payloadOf(c.readFrame())) << i;
        Bytes push = c.readFrame();
        EXPECT_EQ(10111u, idOf(push));
        EXPECT_EQ(gold[i], payloadOf(push)) << i;
        EXPECT_EQ(10114u, idOf(c.readFrame()));
    }
    c.send(frame(10105, zrtest::HexBytes("01")));
    EXPECT_EQ("00 07 00 27 7A 03 01", zrtest::ToHex(c.readFrame()));

    // A sweep of 颍川之战 is three of its fights, each with its 破军刀.
    c.send(frame(10214, zrtest::HexBytes("00 01")));
    EXPECT_EQ(10215u, idOf(c.readFrame()));
    EXPECT_EQ("00 E0", payloadOf(c.readFrame()).substr(0, 5));  // 242 - 18
    c.readFrame();
    c.readFrame();
    for (const char* gear : {"00 01 00 00 00 00 00 00 0C 28 2A FA", "00 01 00 00 00 00 00 00 0C 29 2A FA",
                             "00 01 00 00 00 00 00 00 0C 2A 2A FA"}) {
        Bytes push = c.readFrame();
        EXPECT_EQ(10613u, idOf(push)) << gear;
        EXPECT_EQ(0u, payloadOf(push).find(gear)) << payloadOf(push);
    }

    // The next login's role record.
    c.send(frame(10101));
    RoleValues now = roleValues(c.readFrame());
    EXPECT_EQ(224u, now.energy);
    EXPECT_EQ(4u, now.buys);
    EXPECT_EQ(330000u + 100 * 10 + 30 + 30 + 30 * 3, now.exp);
    EXPECT_EQ(108000u + 1000 * 10 + 300 + 300 + 300 * 3, now.coin);
    EXPECT_EQ(760u, now.gold);
}

// Each dungeon's tries and stars live in the store: a challenge takes a try
// and keeps the best stars, a first win opens the next dungeon and, the
// chapter's last, the next chapter; a dungeon not yet open or without tries is
// refused. The sweep is of the tier whose chapter was listed last, the perfect
// pass wants three stars everywhere, and a later login lists it all so.
TEST(DemoServer, ShippedScenarioKeepsTheCampaignByDungeon)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    const struct {
        unsigned short request;
        const char* payload;
        const char* answer;  // the reply's payload, or how it begins
    } steps[] = {
        {10203, "00 02", "00 02 00 00 05 00 06 00 0A 03 00 07 00 0A 02 00 08 00 0A 00 00 09 00 0A 00 00 0A 00 0A 00"},
        {10206, "00 09", "04 00 00"},  // 吕布 before 虎牢关 is won
        {10206, "00 07", "01"},        // 华雄 again: three stars now, the furthest dungeon stays
        {10206, "00 09", "04 00 00"},
        {10206, "00 08", "01"},
        {10206, "00 09", "01"},
        {10206, "00 0A", "01"},        // 洛阳, the chapter's last: chapter 3 opens
        {10206, "00 0B", "01"},
        {10216, "00 04", "04 00 00"},  // 炼狱乌林: its chapter opens at level 37
        {10208, "00 03", "03"},        // chapter 3 not yet perfect
        {10208, "00 02", "01"},
        {10208, "00 02", "02"},
        {10214, "00 0C", "04"},        // 北海 has no stars
        {10214, "00 07", "01"},        // 华雄: 9 tries left, then 6, then 3
        {10214, "00 07", "01"},
        {10206, "00 07", "01"},
        {10206, "00 07", "01"},
        {10214, "00 07", "03"},        // one left: too few for a sweep
        {10206, "00 07", "03 00 00"},  // two energy left
        {10203, "00 65", "00 65 00 00 04 00 01 00 05 00"},  // the advance tier's chapter 101 listed
        {10214, "00 07", "04"},        // 精英虎牢 has no stars
        {10214, "00 09", "05"},        // the advance tier has no dungeon 9
    };
    {
        Client c(s.port);
        for (const auto& k : steps) {
            const std::string what = std::to_string(k.request) + " " + k.payload;
            c.send(frame(k.request, zrtest::HexBytes(k.payload)));
            const std::string reply = payloadOf(c.readFrame());
            EXPECT_EQ(0u, reply.find(k.answer)) << what << ": " << reply;
            const std::string result = reply.substr(0, 2);
            const std::vector<unsigned> pushes =
                result != "01" || k.request == 10203 ? std::vector<unsigned>()
                : k.request == 10208                 ? std::vector<unsigned>{10109, 10112, 10110}
                : k.request == 10214                 ? std::vector<unsigned>{10114, 10108, 10109, 10613, 10613, 10613}
                                                     : std::vector<unsigned>{10114, 10108, 10109, 10613, 10405, 10405,
                                                                             10405, 10405, 10405, 10405};
            for (unsigned id : pushes) EXPECT_EQ(id, idOf(c.readFrame())) << what;
        }
    }
    // A later login: the normal tier at dungeon 12 of chapter 3, chapters 1 and 2 done.
    Client again(s.port);
    ASSERT_TRUE(again.connected());
    again.send(frame(10201));
    EXPECT_EQ("00 0C 00 03 00 01 00 65 00 01 00 C9 00 02 00 01 00 02", payloadOf(again.readFrame()));
    again.send(frame(10203, zrtest::HexBytes("00 02")));
    EXPECT_EQ("00 02 01 00 05 00 06 00 0A 03 00 07 00 01 03 00 08 00 09 03 00 09 00 09 03 00 0A 00 09 03",
              payloadOf(again.readFrame()))
        << "the reward taken, the tries left and three stars everywhere";
    again.send(frame(10101));
    RoleValues role = roleValues(again.readFrame());
    EXPECT_EQ(80u - 6 * 5 - 18 * 2 - 6 * 2, role.energy);
    EXPECT_EQ(108000u + 900 + 1000 + 1100 + 1200 + 1300 + 4000 + 900 * 3 * 2 + 900 * 2, role.coin);
}

// Goods bought, boxes opened, general boxes drawn and rewards claimed put what
// they give into the bag and the roster: the item's stack count (10614) when the bag holds
// the kind, a new record (10613) when it does not, each drawn general a 10406
// of its own uid, after the currency's push; boxes the role no longer holds
// are refused; the god ascension spends five 回春丹 and leaves the rest. The
// bag of a later login reads the counts.
TEST(DemoServer, ShippedScenarioPutsWhatTheRoleGainsIntoTheBag)
{
    const std::string pills = "00 01 00 00 00 00 00 00 0B C0 ";      // 回春丹, uid 3008
    const std::string goldBoxes = "00 01 00 00 00 00 00 00 0B C3 ";  // 黄金宝箱, uid 3011
    const std::string souls = "00 01 00 00 00 00 00 00 0B F5 ";      // 四星将魂, uid 3061
    typedef std::vector<std::pair<unsigned short, std::string> > Pushes;  // id, the payload's first bytes
    const struct Case {
        const char* what;
        unsigned short request;
        const char* payload;
        unsigned short reply;
        const char* head;
        int gold, coin;
        std::vector<unsigned short> before;  // ahead of the reply
        Pushes pushes;
    } cases[] = {
        {"a general box drawn: a 四星将魂, new to the bag, and 诸葛青", 12003, "01 5DC1", 12004, "01", -199, 0, {},
         {{10111, ""}, {10613, souls + "52 96 01 00 00 01"}, {10406, "00 00 00 00 00 01 87 05 27 14"}}},
        {"another: one more 四星将魂 and another 诸葛青", 12003, "01 5DC1", 12004, "01", -199, 0, {},
         {{10111, ""}, {10614, souls + "00 02"}, {10406, "00 00 00 00 00 01 87 06 27 14"}}},
        {"ingot shop: two 回春丹", 10704, "0065 0BB9 02", 10705, "01", -40, 0, {}, {{10111, ""}, {10614, pills + "00 09"}}},
        {"ingot shop: an 经验丹礼包 of five", 10704, "0065 0BBB 01", 10705, "01", -100, 0, {},
         {{10111, ""}, {10614, "00 01 00 00 00 00 00 00 0B C1 00 11"}}},
        {"ingot shop: a 黄金宝箱", 10704, "0065 0BBC 01", 10705, "01", -200, 0, {}, {{10111, ""}, {10614, goldBoxes + "00 03"}}},
        {"奇货铺: a 黄金宝箱", 10704, "0047 1B5B 01", 10705, "01", -100, 0, {}, {{10111, ""}, {10614, goldBoxes + "00 04"}}},
        {"the ingot shop's 赵云飞, too dear", 10704, "0065 0BBE 01", 10705, "02", 0, 0, {}, {}},
        {"the four 黄金宝箱 opened at once: four 回春丹", 12011, "5DC1 0004", 12012, "01 00 02 01 00 00 0F A0", 0, 4000, {},
         {{10109, ""}, {10614, pills + "00 0D"}}},
        {"one more, none left", 12011, "5DC1 0001", 12012, "02", 0, 0, {}, {}},
        {"nor one at a time", 12001, "5DC1", 12002, "02", 0, 0, {}, {}},
        {"the 青铜宝箱 opened: two 回春丹", 12001, "5DC3", 12002, "01", 0, 5000, {}, {{10109, ""}, {10614, pills + "00 0F"}}},
        {"the daily login reward: 50 gold and a 青铜宝箱, new to the bag again", 11005, "02", 11006, "01", 50, 0, {},
         {{10111, ""}, {10613, "00 01 00 00 00 00 00 00 0B C5 5D C3 01 00 00 01"}}},
        {"the level reward: 50 gold and a 木剑 of its own uid", 11005, "03", 11006, "01", 50, 0, {},
         {{10111, ""}, {10613, "00 01 00 00 00 00 00 00 0C 1C 2A FC 01 00 00 01"}}},
        {"the Changban pass reward: a 青锋剑 and 张翼德", 13409, "", 13410, "01", 50, 5000, {},
         {{10109, ""}, {10111, ""}, {10613, "00 01 00 00 00 00 00 00 0C 1D 2A F9"}, {10406, "00 00 00 00 00 01 87 07 27 13"}}},
        {"奇货铺: two 刷新令, new to the bag", 10704, "0047 1B5C 02", 10705, "01", 0, -2000, {},
         {{10109, ""}, {10613, "00 01 00 00 00 00 00 00 0B F4 52 77 01 00 00 02 00 00 00 00 00 00"}}},
        {"奇货铺: one more 刷新令", 10704, "0047 1B5C 01", 10705, "01", 0, -1000, {},
         {{10109, ""}, {10614, "00 01 00 00 00 00 00 00 0B F4 00 03"}}},
        {"the firecracker reward: two 兵法残卷 of their own uids", 13111, "", 13112, "01", 100, 50000, {},
         {{10109, ""}, {10111, ""}, {10613, "00 02 00 00 00 00 00 00 0C 1E 36 B1 01 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 0C 1F 36 B1"}}},
        {"a pray: two more", 14403, "", 14404, "01", 0, 0, {}, {{10613, "00 02 00 00 00 00 00 00 0C 20 36 B1"}}},
        {"ten prays: a 青锋剑, three 兵法残卷 and 张翼德", 14405, "", 14406, "01", -190, 25000, {},
         {{10111, ""}, {10109, ""}, {10110, "00 00 06 F4"}, {10108, "00 00 00 00 00 05 0A 3C"},
          {10613, "00 04 00 00 00 00 00 00 0C 22 36 B1"}, {10406, "00 00 00 00 00 01 87 08 27 13"}}},
        {"the god ascension: five of the fifteen 回春丹 spent", 10424, "00000000000186A1 0000000000000000", 10425, "01", 0,
         -30000, {10405, 10614, 10619}, {{10109, ""}, {10110, ""}}},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    long long gold = 880, coin = 108000;
    for (const Case& k : cases) {
        c.send(frame(k.request, zrtest::HexBytes(k.payload)));
        for (unsigned short id : k.before) {
            Bytes b = c.readFrame();
            EXPECT_EQ(id, idOf(b)) << k.what;
            if (id == 10614) EXPECT_EQ(pills + "00 0A", payloadOf(b)) << k.what;
            if (id == 10619) EXPECT_EQ("00 01 00 00 00 00 00 00 0B C8", payloadOf(b)) << k.what << ": the fragments alone";
        }
        Bytes reply = c.readFrame();
        EXPECT_EQ(k.reply, idOf(reply)) << k.what;
        EXPECT_EQ(0u, payloadOf(reply).find(k.head)) << k.what << ": " << payloadOf(reply);
        gold += k.gold;
        coin += k.coin;
        for (const auto& expected : k.pushes) {
            Bytes push = c.readFrame();
            ASSERT_EQ(expected.first, idOf(push)) << k.what;
            size_t at = 5;
            if (expected.first == 10111) EXPECT_EQ(gold, (long long)readBig(push, at, 4)) << k.what;
            if (expected.first == 10109) EXPECT_EQ(coin, (long long)readBig(push, at, 4)) << k.what;
            EXPECT_EQ(0u, payloadOf(push).find(expected.second)) << k.what << ": " << payloadOf(push);
        }
    }
    c.send(frame(10601));
    EXPECT_EQ(10602u, idOf(c.readFrame())) << "no more pushes than the table's";
    const std::string page = payloadOf(c.readFrame());
    // uid, type id, level, rank and number of each stack.
    for (const char* record : {"00 00 00 00 00 00 0B C0 4A 39 01 00 00 0A", "00 00 00 00 00 00 0B C1 4A 3A 01 00 00 11",
                               "00 00 00 00 00 00 0B C5 5D C3 01 00 00 01", "00 00 00 00 00 00 0B F4 52 77 01 00 00 03"})
        EXPECT_NE(std::string::npos, page.find(record)) << record;
    EXPECT_EQ(std::string::npos, page.find("00 00 00 00 00 00 0B C3 5D C1")) << "the 黄金宝箱 are all opened";
}

// The level gifts come in turn, each with its own rewards, and the daily
// list then names the next one; past the last the draw is refused. The daily
// login reward is drawn once and listed as drawn.
TEST(DemoServer, ShippedScenarioGivesTheLevelGiftsInTurn)
{
    const struct {
        const char* what;
        const char* reply;  // 11006's payload
        std::vector<unsigned short> pushes;
        int gold, coin;
    } draws[] = {
        {"row 10: 50 gold and a 木剑", "01 03 0F 02", {10111, 10613}, 50, 0},
        {"row 15: 50000 silver and the 青铜宝箱 held", "01 03 14 02", {10109, 10614}, 0, 50000},
        {"row 20: 100 gold and a 青骢马", "01 03 19 02", {10111, 10613}, 100, 0},
        {"row 25: 150 gold and 貂月婵", "01 03 1E 02", {10111, 10406}, 150, 0},
        {"row 30: 200 gold and a 白银宝箱, the last", "01 03 1E 01", {10111, 10614}, 200, 0},
        {"none left", "00", {}, 0, 0},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    long long gold = 880, coin = 108000;
    for (const auto& d : draws) {
        c.send(frame(11005, zrtest::HexBytes("03")));
        Bytes reply = c.readFrame();
        EXPECT_EQ(11006u, idOf(reply)) << d.what;
        EXPECT_EQ(d.reply, payloadOf(reply)) << d.what;
        gold += d.gold;
        coin += d.coin;
        for (unsigned short id : d.pushes) {
            Bytes push = c.readFrame();
            ASSERT_EQ(id, idOf(push)) << d.what;
            size_t at = 5;
            if (id == 10111) EXPECT_EQ(gold, (long long)readBig(push, at, 4)) << d.what;
            if (id == 10109) EXPECT_EQ(coin, (long long)readBig(push, at, 4)) << d.what;
            if (id == 10406) EXPECT_NE(std::string::npos, payloadOf(push).find("27 1C")) << d.what << ": " << payloadOf(push);
        }
    }
    c.send(frame(11005, zrtest::HexBytes("02")));
    EXPECT_EQ("01 02 03 01", payloadOf(c.readFrame())) << "the daily login reward";
    c.readFrame();
    c.readFrame();
    c.send(frame(11005, zrtest::HexBytes("02")));
    EXPECT_EQ("00", payloadOf(c.readFrame())) << "the daily login reward twice";
    c.send(frame(11001));
    EXPECT_EQ("00 03 01 01 01 02 03 01 03 1E 01", payloadOf(c.readFrame())) << "title drawn, login drawn, the last level gift drawn";
}

// A later login's roster and bag list the records the role gained in the
// session (new gear, generals and stacks) and lack those it sold, broke up,
// fed to a rank-up or a refine, composed or used up.
TEST(DemoServer, ShippedScenarioListsWhatASessionGainedAndSpentAtTheNextLogin)
{
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
    } session[] = {
        {"a fight's 铁胎弓, uid 3100", 10206, "0008"},
        {"a general box: 诸葛青 100101 and a first 四星将魂", 12003, "01 5DC1"},
        {"ten prays: four treasures and gear, 张翼德 100102", 14405, ""},
        {"two 刷新令, new to the bag", 10704, "0047 1B5C 02"},
        {"a robbed fragment", 10915, "00004E21 3716"},
        {"小校兵 100012 sold", 10414, "0001 00000000000186AC"},
        {"木剑 3004 sold", 10607, "0001 0000000000000BBC"},
        {"the second 赵云飞 100013 eaten by a rank-up", 10424, "00000000000186A1 00000000000186AD"},
        {"the second 玄铁甲 3023 eaten by a rank-up", 10625, "00000000000007D2 0000000000000BCF 00000000000186A1 0000000000000000"},
        {"both 黄金宝箱 opened", 12011, "5DC1 0002"},
        {"兵法残卷 3007 eaten by the worn 夜明珠 2004", 10633, "00000000000007D4 00000000000186A1 0001 0000000000000BBF"},
        {"陆伯言 100031 composed of 8 陆伯言碎片 and 2 三星将魂", 10631, "4E22"},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    {
        Client c(s.port);
        for (const auto& k : session) {
            c.send(frame(k.request, zrtest::HexBytes(k.payload)));
            // The heartbeat's reply follows the whole answer.
            c.send(frame(10013));
            int frames = 0;
            for (Bytes f = c.readFrame(); idOf(f) != 10014; f = c.readFrame())
                ASSERT_LT(++frames, 40) << k.what;
            EXPECT_GT(frames, 0) << k.what << ": not answered";
        }
    }
    Client again(s.port);
    ASSERT_TRUE(again.connected());
    again.send(frame(10401));
    EXPECT_EQ(10402u, idOf(again.readFrame()));
    const std::string roster = payloadOf(again.readFrame());
    again.send(frame(10601));
    const std::string gear = payloadOf(again.readFrame());
    const std::string stacks = payloadOf(again.readFrame());
    again.send(frame(10604));
    const std::string worn = payloadOf(again.readFrame());
    const struct {
        const std::string* list;
        const char* record;  // uid and type id (stacks: and level, rank, number)
        bool held;
    } expected[] = {
        {&roster, "00 00 00 00 00 01 87 05 27 14", true},   // 诸葛青
        {&roster, "00 00 00 00 00 01 87 06 27 13", true},   // 张翼德
        {&roster, "00 00 00 00 00 01 86 A1 27 11", true},   // 赵云飞, who ate the other
        {&roster, "00 00 00 00 00 01 86 AC 27 1E", false},  // 小校兵
        {&roster, "00 00 00 00 00 01 86 AD 27 11", false},  // the second 赵云飞
        {&roster, "00 00 00 00 00 01 86 BF 27 1A", true},   // the composed 陆伯言
        {&gear, "00 00 00 00 00 00 0C 1C 2A FB", true},     // the fight's 铁胎弓
        {&gear, "00 00 00 00 00 00 0C 1E 2A F9", true},     // the prayed 青锋剑
        {&gear, "00 00 00 00 00 00 0C 20 36 B1", true},     // a prayed 兵法残卷
        {&gear, "00 00 00 00 00 00 0B B9 2A FA", true},     // the first 破军刀
        {&gear, "00 00 00 00 00 00 0B BC 2A FC", false},    // 木剑
        {&gear, "00 00 00 00 00 00 0B CF 2E E1", false},    // the second 玄铁甲
        {&gear, "00 00 00 00 00 00 0B BF 36 B1", false},    // the 兵法残卷 eaten
        // 夜明珠 on 赵云飞's slot 4 with the experience of its refine
        {&worn, "00 00 00 00 00 00 07 D4 36 B4 01 03 00 00 00 00 00 01 86 A1 04 00 00 00 00 00 0A", true},
        {&stacks, "00 00 00 00 00 00 0B F4 52 77 01 00 00 02", true},  // 刷新令
        {&stacks, "00 00 00 00 00 00 0B F5 52 96 01 00 00 01", true},  // 四星将魂
        {&stacks, "00 00 00 00 00 00 0C 80 37 16 01 00 00 01", true},  // the robbed fragment
        {&stacks, "00 00 00 00 00 00 0B C9 52 09 01 00 00 1E", true},  // 破军刀碎片, 30
        {&stacks, "00 00 00 00 00 00 0B C3 5D C1", false},  // 黄金宝箱
        {&stacks, "00 00 00 00 00 00 0B C6 4E 22", false},  // 陆伯言碎片, composed
        {&stacks, "00 00 00 00 00 00 0B CB 52 95", false},  // 三星将魂, composed
    };
    for (const auto& e : expected)
        EXPECT_EQ(e.held, e.list->find(e.record) != std::string::npos) << e.record;
    auto countOf = [](const std::string& page) { return std::stoul(page.substr(6, 2) + page.substr(9, 2), nullptr, 16); };
    EXPECT_EQ(13u + 3 - 2, countOf(roster));
    EXPECT_EQ(9u + 5 - 3, countOf(gear));
    EXPECT_EQ(15u + 3 - 3, countOf(stacks));
}

// What changes a general, its gear and the lineup is kept: a later login
// lists the ranked-up general, the gear worn, taken off and forged, and the
// lineup's positions and lieutenant slots with the gear of their generals.
TEST(DemoServer, ShippedScenarioKeepsTheGeneralsGearAndLineupAtTheNextLogin)
{
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        unsigned short reply;
    } session[] = {
        {"赵云飞 100001 ranked up on the other 赵云飞", 10424, "00000000000186A1 00000000000186AD", 10425},
        {"破军刀 3001 put on 100001 in place of 青锋剑 2001", 10611, "00000000000186A1 01 0000000000000BB9 0000000000000000", 10612},
        {"虎符 3005 put on 张翼德 100003", 10611, "00000000000186A3 04 0000000000000BBD 0000000000000000", 10612},
        {"破军刀 over to 关长风 100002, whose 铁胎弓 2005 comes off", 10611, "00000000000186A2 01 0000000000000BB9 00000000000186A1", 10612},
        {"吕奉天 100009 stands in 关长风's position 2", 10407, "02 00000000000186A9", 10408},
        {"positions 1 and 3 exchanged", 10409, "01 03", 10410},
        {"陆伯言 100008 a lieutenant in slot 2", 10452, "02 00000000000186A8", 10453},
        {"lieutenant slots 1 and 2 exchanged", 10461, "01 02", 10462},
        {"龙鳞铠 3002 put on the lieutenant 陆伯言", 10611, "00000000000186A8 02 0000000000000BBA 0000000000000000", 10612},
        {"the worn 玄铁甲 2002 god-forged into 神铸玄铁甲 3024", 10625,
         "00000000000007D2 0000000000000000 00000000000186A1 0000000000000000", 10626},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    {
        Client c(s.port);
        for (const auto& k : session) {
            c.send(frame(k.request, zrtest::HexBytes(k.payload)));
            c.send(frame(10013));
            bool replied = false;
            int frames = 0;
            for (Bytes f = c.readFrame(); idOf(f) != 10014; f = c.readFrame()) {
                ASSERT_LT(++frames, 20) << k.what;
                replied = replied || idOf(f) == k.reply;
            }
            EXPECT_TRUE(replied) << k.what;
        }
    }
    Client again(s.port);
    ASSERT_TRUE(again.connected());
    again.send(frame(10401));
    EXPECT_EQ(10402u, idOf(again.readFrame()));
    const std::string roster = payloadOf(again.readFrame());
    EXPECT_NE(std::string::npos, roster.find("00 00 00 00 00 01 86 A1 27 11 00 09 00 17")) << "赵云飞 at quality 9, level 23";

    // The worn gear: uid -> wearer and slot.
    again.send(frame(10604));
    const Bytes worn = again.readFrame();
    ASSERT_EQ(10605u, idOf(worn));
    std::map<unsigned, std::pair<unsigned, unsigned> > wearer;
    size_t at = 5;
    for (unsigned n = readBig(worn, at, 2); n > 0 && at + 27 <= worn.size(); --n) {
        at += 4;  // the uids' high halves are 0
        const unsigned uid = readBig(worn, at, 4);
        at += 4 + 4;  // type, level and rank; the wearer's high half
        const unsigned ger = readBig(worn, at, 4);
        const unsigned slot = readBig(worn, at, 1);
        at += 6;  // decay time, exp
        wearer[uid] = std::make_pair(ger, slot);
    }
    EXPECT_EQ(at, worn.size()) << zrtest::ToHex(worn);
    const std::map<unsigned, std::pair<unsigned, unsigned> > expectedWorn = {
        {3024, {100001, 2}}, {2003, {100001, 3}}, {2004, {100001, 4}}, {2006, {100007, 2}},
        {3001, {100009, 1}}, {3005, {100003, 4}}, {3002, {100008, 2}},
    };
    EXPECT_EQ(expectedWorn, wearer);

    // The lineup and the lieutenant slots: place -> general and the gear it wears.
    typedef std::map<unsigned, std::pair<unsigned, std::set<unsigned> > > Places;
    auto places = [&again](unsigned short request) {
        again.send(frame(request));
        const Bytes reply = again.readFrame();
        Places out;
        size_t at = 5;
        for (unsigned n = readBig(reply, at, 2); n > 0 && at < reply.size(); --n) {
            at += 4;
            const unsigned ger = readBig(reply, at, 4);
            const unsigned place = readBig(reply, at, 1);
            out[place].first = ger;
            for (unsigned m = readBig(reply, at, 2); m > 0 && at < reply.size(); --m) {
                at += 4;
                out[place].second.insert(readBig(reply, at, 4));
            }
        }
        EXPECT_EQ(at, reply.size()) << zrtest::ToHex(reply);
        return out;
    };
    const Places expectedLineup = {
        {1, {100003, {3005}}}, {2, {100009, {3001}}}, {3, {100001, {3024, 2003, 2004}}},
        {4, {100004, {}}}, {5, {100005, {}}}, {6, {100006, {}}},
    };
    EXPECT_EQ(expectedLineup, places(10411));
    const Places expectedLieutenants = {{1, {100008, {3002}}}, {2, {100007, {2006}}}};
    EXPECT_EQ(expectedLieutenants, places(10450));

    // What came off is back in the bag; what was put on has left it.
    again.send(frame(10601));
    const std::string gear = payloadOf(again.readFrame());
    const struct {
        const char* record;  // uid and type id
        bool held;
    } bag[] = {
        {"00 00 00 00 00 00 07 D1 2A F9", true},   // 青锋剑
        {"00 00 00 00 00 00 07 D5 2A FB", true},   // 铁胎弓
        {"00 00 00 00 00 00 0B B9 2A FA", false},  // 破军刀
        {"00 00 00 00 00 00 0B BD 36 B2", false},  // 虎符
        {"00 00 00 00 00 00 0B D0 2E E4", false},  // 神铸玄铁甲, worn
        {"00 00 00 00 00 00 0B BA 2E E3", false},  // 龙鳞铠
    };
    for (const auto& b : bag) EXPECT_EQ(b.held, gear.find(b.record) != std::string::npos) << b.record;
}

// The fragment compose of the equipment bag makes one 破军刀 of its 30
// fragments, once; the friends and guild lists are answered.
TEST(DemoServer, ShippedScenarioComposesAndAnswersTheLists)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(10631, zrtest::HexBytes("52 09")));
    ASSERT_EQ("00 08 00 29 88 01 52 09", zrtest::ToHex(c.readFrame()));
    Bytes made = c.readFrame();
    EXPECT_EQ(10613u, idOf(made));
    EXPECT_EQ("00 01 00 00 00 00 00 00 0B CE 2A FA 01 00 00 01 00 00 00 00 00 00", payloadOf(made));
    // The fragments are spent; another stack is short.
    for (const char* fragment : {"52 09", "52 0B"}) {
        c.send(frame(10631, zrtest::HexBytes(fragment)));
        EXPECT_EQ("00 06 00 29 88 00", zrtest::ToHex(c.readFrame())) << fragment;
    }
    c.send(frame(11701, zrtest::HexBytes("01")));
    Bytes friends = c.readFrame();
    EXPECT_EQ(11702u, idOf(friends));
    EXPECT_EQ("01 00 04", payloadOf(friends).substr(0, 8));  // the friend list, four friends
    c.send(frame(13205, zrtest::HexBytes("00 00 00 0A")));
    Bytes page = c.readFrame();
    EXPECT_EQ(13206u, idOf(page));
    EXPECT_EQ("00 00 03", payloadOf(page).substr(0, 8));  // result 0, three guilds
}

// The state's lists: a list field writes the records as they stand (a stack
// only while its count is above 0), a record field adds what a message
// brought, a drop takes out the records whose keys the request carries; cases
// sharing an answer differ in their own changes; an overlay's state built on
// the first file's changes only what it gives.
TEST(DemoServer, ListsHoldWhatMessagesBringAndDropsTakeOut)
{
    const std::string path = writeScenario("lists.json", R"({
      "state": {"values": {"gold": 50, "n": 0, "uid": 10},
                "lists": {"bag": [[{"u16": 1}, {"u8": "n"}], {"while": "n", "fields": [{"u16": 2}, {"u8": "n"}]}]}},
      "answers": {"buy": {"change": [{"value": "uid", "add": 1}],
                          "replies": [{"id": 21, "fields": [{"u8": 1}, {"record": "bag", "fields": [{"u16": "uid"}, {"u8": 7}]}]}]}},
      "requests": [
        {"id": 1, "replies": [{"id": 2, "fields": [{"u8": 9}, {"list": "bag"}, {"u8": 9}]}]},
        {"id": 3, "change": [{"value": "n", "add": 1}], "replies": [{"id": 4}]},
        {"id": 20, "payload": "01", "change": [{"value": "gold", "add": -30, "refused": [{"id": 21, "hex": "02"}]}], "answer": "buy"},
        {"id": 20, "payload": "02", "change": [{"value": "gold", "add": -10, "refused": [{"id": 21, "hex": "02"}]}], "answer": "buy"},
        {"id": 30, "change": [{"drop": "bag", "at": 0, "count": 1, "width": 2}], "replies": [{"id": 31}]}]})");
    const std::string over = writeScenario("lists_over.json", R"({
      "state": {"base": "lists.json", "values": {"gold": 5}, "lists": {"bag": [[{"u16": 3}, {"u8": "gold"}]]}},
      "requests": [{"id": 40, "replies": [{"id": 41, "fields": [{"u8": "gold"}, {"u8": "uid"}, {"list": "bag", "count": "u8"}]}]}]})");
    const struct {
        unsigned short request;
        const char* payload;
        const char* answer;  // frames
    } steps[] = {
        {1, "", "00 0C 00 00 02 09 00 01 00 01 00 09"},
        {3, "", "00 05 00 00 04"},
        {1, "", "00 0F 00 00 02 09 00 02 00 01 01 00 02 01 09"},
        {20, "01", "00 09 00 00 15 01 00 0B 07"},
        {20, "01", "00 06 00 00 15 02"},
        {20, "02", "00 09 00 00 15 01 00 0C 07"},
        {1, "", "00 15 00 00 02 09 00 04 00 01 01 00 02 01 00 0B 07 00 0C 07 09"},
        {30, "02 00 0B 00 01 00 0D", "00 05 00 00 1F"},
        {1, "", "00 0F 00 00 02 09 00 02 00 02 01 00 0C 07 09"},
    };
    {
        Started s({"--scenario", path});
        ASSERT_GT(s.port, 0) << s.server.errors();
        Client c(s.port);
        for (const auto& k : steps) {
            c.send(frame(k.request, zrtest::HexBytes(k.payload)));
            EXPECT_EQ(k.answer, zrtest::ToHex(c.read(zrtest::HexBytes(k.answer).size()))) << k.request << " " << k.payload;
        }
    }
    {
        Started s({"--scenario", path, "--scenario", over});
        ASSERT_GT(s.port, 0) << s.server.errors();
        Client c(s.port);
        c.send(frame(40));
        EXPECT_EQ("00 0B 00 00 29 05 0A 01 00 03 05", zrtest::ToHex(c.readFrame()));
        c.send(frame(20, zrtest::HexBytes("02")));
        EXPECT_EQ("00 06 00 00 15 02", zrtest::ToHex(c.readFrame())) << "5 gold do not pay 10";
    }
    // A whole state of its own that gives no lists keeps the first file's.
    const std::string whole = writeScenario("lists_whole.json", R"({"state": {"values": {"gold": 0, "n": 1, "uid": 0}}, "requests": []})");
    Started s({"--scenario", path, "--scenario", whole});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(1));
    EXPECT_EQ("00 0F 00 00 02 09 00 02 00 01 01 00 02 01 09", zrtest::ToHex(c.readFrame()));
}

// The store's records change in place: a list field writes the records that
// meet its conditions in a layout of their fields, with the records of another
// list that match each one; a move takes records to another list in a new
// layout, keeping a field's tie to a state value; an update sets fields from
// the payload or from a record it looks up; a message with "update" writes its
// fields into the record it names, cut to the field's width.
TEST(DemoServer, StoreRecordsMoveBetweenListsAndChangeInPlace)
{
    const std::string path = writeScenario("store.json", R"({
      "state": {"values": {"lvl": 5},
                "lists": {"bag": [[{"u16": 1}, {"u8": "lvl"}], [{"u16": 2}, {"u8": 7}]],
                          "worn": [[{"u16": 3}, {"u8": 9}, {"u16": 20}]],
                          "team": [[{"u16": 20}, {"u8": 1}], [{"u16": 0}, {"u8": 2}]]}},
      "requests": [
        {"id": 1, "replies": [{"id": 2, "fields": [{"list": "bag", "count": "u8"}, {"list": "worn", "count": "u8"}]}]},
        {"id": 3, "replies": [{"id": 4, "fields": [{"list": "team", "count": "u8", "where": [{"field": 0, "not": 0}],
          "each": [{"field": 1}, {"list": "worn", "count": "u8", "where": [{"field": 2, "is": {"field": 0}}], "each": [{"field": 0}]}]}]}]},
        {"id": 5, "change": [{"move": "bag", "to": "worn", "where": [{"field": 0, "is": {"at": 0}}],
                              "each": [{"field": 0}, {"field": 1}, {"u16": {"at": 2}}]}], "replies": [{"id": 6}]},
        {"id": 7, "change": [{"move": "worn", "to": "bag", "where": [{"field": 0, "is": {"at": 0}}],
                              "each": [{"field": 0}, {"field": 1}]}], "replies": [{"id": 8}]},
        {"id": 9, "change": [
          {"update": "worn", "where": [{"field": 2, "is": {"list": "team", "where": [{"field": 1, "is": {"at": 0}}], "field": 0}}],
           "set": [{"field": 2, "to": {"at": 1}}]},
          {"update": "team", "where": [{"field": 1, "is": {"at": 0}}], "set": [{"field": 0, "to": {"at": 1}}]}], "replies": [{"id": 10}]},
        {"id": 11, "replies": [{"id": 12, "update": "bag", "fields": [{"u16": 3}, {"u16": 300, "into": 1}]},
                               {"id": 12, "update": "bag", "fields": [{"u16": 99}, {"u8": 1, "into": 1}]}]},
        {"id": 13, "change": [{"value": "lvl", "add": 1}], "replies": [{"id": 14}]}]})");
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        const char* answer;  // frames
    } steps[] = {
        {"the lists at start", 1, "", "00 12 00 00 02 02 00 01 05 00 02 07 01 00 03 09 00 14"},
        {"the team: its one general with its gear", 3, "", "00 0A 00 00 04 01 01 01 00 03"},
        {"item 1 put on general 20", 5, "00 01 00 14", "00 05 00 00 06"},
        {"its level up", 13, "", "00 05 00 00 0E"},
        {"item 1 worn, its level still the state's", 1, "", "00 14 00 00 02 01 00 02 07 02 00 03 09 00 14 00 01 06 00 14"},
        {"the team's general wears both", 3, "", "00 0C 00 00 04 01 01 02 00 03 00 01"},
        {"general 21 stands at position 1", 9, "01 00 15", "00 05 00 00 0A"},
        {"and wears the gear of the one before", 3, "", "00 0C 00 00 04 01 01 02 00 03 00 01"},
        {"item 3 taken off", 7, "00 03", "00 05 00 00 08"},
        {"item 3's second field pushed, and a record the bag lacks", 11, "", "00 09 00 00 0C 00 03 01 2C 00 08 00 00 0C 00 63 01"},
        {"item 3 back in the bag with its field cut to its width", 1, "",
         "00 12 00 00 02 02 00 02 07 00 03 FF 01 00 01 06 00 15"},
    };
    Started s({"--scenario", path});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    for (const auto& k : steps) {
        c.send(frame(k.request, zrtest::HexBytes(k.payload)));
        EXPECT_EQ(k.answer, zrtest::ToHex(c.read(zrtest::HexBytes(k.answer).size()))) << k.what;
    }
}

// The server sends the recovery points on its own as their time comes, up to
// the cap; an overlay naming a value the state lacks is refused. The recovery
// starts with a spend on the connection: a push falling due before the server
// serves a connection goes nowhere.
TEST(DemoServer, PushesRecoveryPointsWithoutARequest)
{
    const std::string path = writeScenario("recover.json", R"({
      "state": {"values": {"e": 2},
                "recover": [{"value": "e", "upto": 2, "every": 1, "pushes": [{"id": 60, "fields": [{"u16": "e"}]}]}]},
      "requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"u16": "e"}]}]},
                   {"id": 3, "change": [{"value": "e", "add": -2}], "replies": [{"id": 4, "fields": [{"u16": "e"}]}]}]})");
    Started s({"--scenario", path});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(3));
    EXPECT_EQ("00 07 00 00 04 00 00", zrtest::ToHex(c.read(7)));
    EXPECT_EQ("00 07 00 00 3C 00 01", zrtest::ToHex(c.read(7, 4000)));
    EXPECT_EQ("00 07 00 00 3C 00 02", zrtest::ToHex(c.read(7, 4000)));
    // Full: nothing more comes; a request finds the value at its cap.
    EXPECT_TRUE(c.read(1, 1500).empty());
    c.send(frame(1));
    EXPECT_EQ("00 07 00 00 02 00 02", zrtest::ToHex(c.read(7)));
    EXPECT_EQ(0, s.server.finish());

    DemoServer bad({"--scenario", path, "--scenario",
                    writeScenario("unknownvalue.json",
                                  R"({"requests": [{"id": 3, "replies": [{"id": 4, "fields": [{"u8": "f"}]}]}]})")});
    EXPECT_EQ(0, bad.readPort(2000));
    EXPECT_EQ(1, bad.finish(0));
    EXPECT_NE(std::string::npos, bad.errors().find("unknownvalue.json: requests[0].replies[0].fields[0].u8"))
        << bad.errors();
}

// --fresh-on ID: that request starts the state values and the remembered
// requests over before it is answered; without it they carry on.
TEST(DemoServer, AFreshOnRequestStartsTheStateOver)
{
    const std::string path = writeScenario("fresh.json", R"({
      "state": {"values": {"gold": 10}},
      "requests": [
        {"id": 1, "change": [{"value": "gold", "add": -3}], "replies": [{"id": 2, "fields": [{"u16": "gold"}]}]},
        {"id": 3, "replies": []},
        {"id": 4, "replies": [{"id": 5, "fields": [{"string": "-", "from": 3}]}]},
        {"id": 9, "replies": [{"id": 10, "fields": [{"u16": "gold"}]}]}]})");
    const struct {
        std::vector<std::string> args;
        const char* gold;       // id 10's field after two spends
        const char* afterGold;  // id 2's after one more spend
        const char* remembered; // id 4's string after the id 9
    } cases[] = {
        {{"--scenario", path}, "00 04", "00 01", "00 02 61 62"},
        {{"--scenario", path, "--fresh-on", "9"}, "00 0A", "00 07", "00 01 2D"},
    };
    for (const auto& k : cases) {
        Started s(k.args);
        ASSERT_GT(s.port, 0) << s.server.errors();
        Client c(s.port);
        c.send(frame(1));
        EXPECT_EQ("00 07 00 00 02 00 07", zrtest::ToHex(c.readFrame()));
        c.send(frame(1));
        EXPECT_EQ("00 07 00 00 02 00 04", zrtest::ToHex(c.readFrame()));
        c.send(frame(3, {0x00, 0x02, 'a', 'b'}));
        c.send(frame(4));
        EXPECT_EQ("00 09 00 00 05 00 02 61 62", zrtest::ToHex(c.readFrame()));
        c.send(frame(9));
        EXPECT_EQ("00 07 00 00 0A " + std::string(k.gold), zrtest::ToHex(c.readFrame())) << k.args.size();
        c.send(frame(1));
        EXPECT_EQ("00 07 00 00 02 " + std::string(k.afterGold), zrtest::ToHex(c.readFrame())) << k.args.size();
        c.send(frame(4));
        const std::string remembered = k.remembered;
        EXPECT_EQ(zrtest::ToHex(frame(5, zrtest::HexBytes(remembered))), zrtest::ToHex(c.readFrame())) << k.args.size();
        EXPECT_EQ(0, s.server.finish());
    }

    DemoServer bad({"--scenario", path, "--fresh-on", "login"});
    EXPECT_EQ(0, bad.readPort(2000));
    EXPECT_EQ(2, bad.finish(0));
    EXPECT_NE(std::string::npos, bad.errors().find("bad request id")) << bad.errors();
}

// What the role spends and wins moves in the server's one store: each cost and
// reward answers with its reply and then the pushes of the values it changed,
// each push carrying the new value; a request the role can't afford, or a
// one-off reward taken again, is refused and changes nothing. The next role
// record reads the same values.
TEST(DemoServer, ShippedScenarioSpendsAndPaysThroughTheRoleStore)
{
    struct Case {
        const char* what;
        unsigned short request;
        const char* payload;
        unsigned short reply;
        const char* head;  // the reply's first payload bytes
        int gold, coin, exp, reputation, explore;  // the changes
        std::vector<unsigned short> pushes;
        std::vector<unsigned short> before;  // ahead of the reply
    } cases[] = {
        {"孙仲山's first title", 14505, "00000000000186A6", 14506, "01", 0, -50000, 0, -500, 0, {}, {10109, 10110, 10614, 10614}},
        {"ingot shop: two 回春丹 at 20", 10704, "0065 0BB9 02", 10705, "01", -40, 0, 0, 0, 0, {10111, 10614}},
        {"奇货铺: a 黄金宝箱 for 100 gold", 10704, "0047 1B5B 01", 10705, "01", -100, 0, 0, 0, 0, {10111, 10614}},
        {"奇货铺: an 经验丹 for 800 silver", 10704, "0047 1B5A 01", 10705, "01", 0, -800, 0, 0, 0, {10109, 10614}},
        {"聚贤庄: a general for 300 reputation", 10704, "0048 1BBD 01", 10705, "01", 0, 0, 0, -300, 0, {10110, 10406}},
        {"聚贤庄: the same general again", 10704, "0048 1BBD 01", 10705, "05", 0, 0, 0, 0, 0, {}},
        {"the points shop's 关长风 within the points", 10704, "0066 0C1E 01", 10705, "01", 0, 0, 0, 0, 0, {10406}},
        {"关长风 again: sold once only", 10704, "0066 0C1E 01", 10705, "08", 0, 0, 0, 0, 0, {}},
        {"the points shop's 五星将魂, the first in the bag", 10704, "0066 0C1D 01", 10705, "01", 0, 0, 0, 0, 0, {10613}},
        {"another: the last of the three", 10704, "0066 0C1D 01", 10705, "01", 0, 0, 0, 0, 0, {10614}},
        {"a fourth", 10704, "0066 0C1D 01", 10705, "08", 0, 0, 0, 0, 0, {}},
        {"将星石 with 10000 silver", 10704, "0066 0C21 01", 10705, "01", 0, 10000, 0, 0, 0, {10109, 10614}},
        {"虎符, for VIP 3", 10704, "0066 0C1F 01", 10705, "07", 0, 0, 0, 0, 0, {}},
        {"a guild founded for gold", 13207, "0004 41424344 01", 13208, "00", -200, 0, 0, 0, 0, {10111, 10109}},
        {"the guild's secret shop refreshed", 10714, "", 10715, "01", -10, 0, 0, 0, 0, {10111}},
        {"the guild built with silver", 13236, "03E9", 13237, "00", 0, -10000, 0, 10, 0, {10109, 10110, 13238, 10613}},
        {"and with gold the same day", 13236, "03EA", 13237, "06", 0, 0, 0, 0, 0, {}},
        {"HuLao drum of the first tier", 11205, "01", 11206, "01 01", -10, 0, 0, 0, 0, {10111, 11224}},
        {"the drum again, of the second tier", 11205, "02", 11206, "02 03", 0, 0, 0, 0, 0, {}},
        {"HuLao's open state: drummed, the buff up by 1", 11201, "", 11202, "01 00 0F 42 40 00 1E 01 00 01", 0, 0, 0, 0, 0, {11203, 11221}},
        {"HuLao revive", 11241, "", 11242, "01", -10, 0, 0, 0, 0, {10111}},
        {"Changban aid", 13407, "", 13408, "01", -20, 0, 0, 0, 0, {10111}},
        {"HuaRong's reward", 11370, "", 11371, "00", 100, 0, 0, 0, 0, {10111}},
        {"HuaRong's reward again", 11370, "", 11371, "01", 0, 0, 0, 0, 0, {}},
        {"a mail's attachments", 11406, "0000000000000067", 11407, "01", 50, 5000, 0, 0, 0, {10109, 10111, 11421}},
        {"that mail's attachments again", 11406, "0000000000000067", 11407, "02", 0, 0, 0, 0, 0, {}},
        {"the daily login reward", 11005, "02", 11006, "01", 50, 0, 0, 0, 0, {10111, 10614}},
        {"the level reward", 11005, "03", 11006, "01", 50, 0, 0, 0, 0, {10111, 10613}},
        {"the online reward", 14103, "", 14104, "01", 20, 2000, 0, 0, 0, {10109, 10111}},
        {"the online reward again", 14103, "", 14104, "00", 0, 0, 0, 0, 0, {}},
        {"a mission's reward", 13603, "0001", 13604, "00 01", 20, 5000, 0, 0, 0, {10109, 10111}},
        {"the month card's gift", 13305, "", 13306, "01", 100, 0, 0, 0, 0, {10111}},
        {"the month card's bag", 13307, "", 13308, "01", -60, 0, 0, 0, 0, {10111}},
        {"the month card renewed", 13303, "", 13304, "01", -300, 0, 0, 0, 0, {10111}},
        {"a firecracker", 13106, "01", 13107, "01", -18, 0, 0, 0, 0, {10111, 13104}},
        {"ten firecrackers", 13106, "02", 13107, "01", -180, 0, 0, 0, 0, {10111, 13104}},
        {"the rebate's gift money", 11955, "01", 11956, "01", 100, 30000, 0, 0, 0, {10111, 10109}},
        {"a free-encounter slot", 10530, "", 10531, "01", -20, 0, 0, 0, 0, {10111}, {10122}},
        {"the silver card drawn, the first of the six, for 20 gold", 11105, "03", 11106, "01", -20, 20000, 0, 0, 0, {10111, 10109}},
        {"the sign-in: silver and two talismans", 11949, "", 11950, "01", 0, 5000, 0, 0, 0, {10109, 10613}},
        {"the sign-in again", 11949, "", 11950, "00", 0, 0, 0, 0, 0, {}},
        {"the events hall's recharge reward: silver and two more talismans", 11920, "0065 0001", 11921, "01", 0, 20000, 0, 0, 0, {10109, 10614}},
        {"that reward again", 11920, "0065 0001", 11921, "00", 0, 0, 0, 0, 0, {}},
        {"the second card for two of the four talismans", 11105, "00", 11106, "01", 0, 0, 0, 0, 0, {10614}},
        {"the third for 60 gold: two talismans are not enough", 11105, "01", 11106, "01", -60, 0, 0, 0, 0, {10111}},
        {"the ladder's tactical reset", 14617, "", 14618, "00", -20, 0, 0, 0, 0, {10111}},
        {"an emperor bet of the middle stake", 12813, "01 05 0000C3B5", 12814, "01", 0, -5000, 0, 0, 0,
         {10109, 12806, 12806, 12806, 12820}},
        {"a ladder challenge", 14619, "", 14620, "01", 0, 1200, 0, 0, 0, {10109, 14629}},
        {"the god challenged once on a free try", 12705, "0001", 12706, "01", 0, 1500, 200, 0, 0, {10108, 10109}},
        {"the god challenged ten times: two free tries, eight at 20", 12707, "", 12709, "01", -160, 9750, 1600, 0, 0, {10111, 10108, 10109}},
        {"ten prays with 142 gold: not enough", 14405, "", 14406, "03", 0, 0, 0, 0, 0, {}},
        {"the own mine's free refresh", 13710, "", 13711, "01", 0, 0, 0, 0, 0, {}},
        {"its last free refresh", 13710, "", 13711, "01", 0, 0, 0, 0, 0, {}},
        {"a paid refresh", 13710, "", 13711, "01", -20, 0, 0, 0, 0, {10111}},
        {"the mining buff", 13727, "", 13728, "01", -50, 0, 0, 0, 0, {10111, 13743}},
        {"the free pray", 14403, "", 14404, "01", 0, 0, 0, 0, 0, {10613}},
        {"a paid pray", 14403, "", 14404, "01", -20, 0, 0, 0, 0, {10111, 10613}},
        {"another", 14403, "", 14404, "01", -20, 0, 0, 0, 0, {10111, 10613}},
        {"a third, leaving 12 gold", 14403, "", 14404, "01", -20, 0, 0, 0, 0, {10111, 10613}},
        {"a paid pray with 12 gold: not enough", 14403, "", 14404, "03", 0, 0, 0, 0, 0, {}},
        {"a copper mine for 1000 gold, more than the role has", 13712, "00000001", 13713, "00", 0, 0, 0, 0, 0, {}},
        {"a mine type not on offer", 13712, "00000009", 13713, "00", 0, 0, 0, 0, 0, {}},
        {"a mine attack won", 13706, "", 13707, "01 00 00 05 DC", 0, 1500, 0, 0, 0, {10109}},
        {"the treasure house's second base box", 13013, "02", 13014, "01 00 02", 0, 20000, 0, 0, 0, {10109}},
        {"the returning player's first day", 14004, "01", 14005, "01", 100, 20000, 0, 0, 0, {10109, 10111}},
        {"that day again", 14004, "01", 14005, "03", 0, 0, 0, 0, 0, {}},
        {"a paid pray: 25 gold at eight tenths", 14403, "", 14404, "01", -20, 0, 0, 0, 0, {10111, 10613}},
        {"a general broken up", 10414, "", 10415, "01", 0, 2000, 0, 0, 0, {10109}},
        {"equipment sold", 10607, "", 10608, "01", 0, 1500, 0, 0, 0, {10109}},
        {"a box opened", 12001, "", 12002, "01", 0, 5000, 0, 0, 0, {10109, 10614}},
        {"one of several boxes", 12011, "5DC1 0001", 12012, "01", 0, 1000, 0, 0, 0, {10109, 10614}},
        {"the perfect pass of chapter 1", 10208, "0001", 10209, "01", 0, 2000, 0, 50, 0, {10109, 10112, 10110}},
        {"that reward again", 10208, "0001", 10209, "02", 0, 0, 0, 0, 0, {}},
        {"龙鳞铠 enhanced from level 5", 10620, "0000000000000BBA 0000000000000000", 10621, "01 00 00 00 00 00 00 0B BA 00 06", 0, -840, 0, 0, 0, {10109}},
        {"and from level 6", 10620, "0000000000000BBA 0000000000000000", 10621, "01 00 00 00 00 00 00 0B BA 00 07", 0, -960, 0, 0, 0, {10109}},
        {"玄铁甲 ranked up on the other 玄铁甲", 10625, "00000000000007D2 0000000000000BCF 00000000000186A1 0000000000000000",
         10626, "01 00 00 00 00 00 00 07 D2 00 00 00 00 00 00 0B CF", 0, -8000, 0, 0, 0, {10109}},
        {"an item the role does not have", 10620, "0000000000000FFF 0000000000000000", 10621, "04", 0, 0, 0, 0, 0, {}},
        {"the first explore step", 10501, "", 10502, "01", 0, 1500, 240, 0, -1, {10115, 10108, 10109}},
        {"a later explore step", 10501, "", 10502, "01", 0, 800, 120, 0, -1, {10115, 10108, 10109}},
        {"a robbing win: the first 虎符 fragment", 10915, "00004E21 3716", 10916, "00 00 00 00 01", 0, 0, 0, 0, 0, {10117}, {10613}},
        {"another: the fragment's count", 10915, "00004E21 3716", 10916, "00 00 00 00 01", 0, 0, 0, 0, 0, {10117}, {10614}},
        {"the god challenged once more, with no free try left: 20 gold", 12705, "0001", 12706, "01", -20, 1500, 200, 0, 0,
         {10111, 10108, 10109}},
        {"two ladder tries bought, after the challenge above", 14640, "02", 14641, "00 06", -40, 0, 0, 0, 0, {10111}},
        {"a streak bet of 1000 silver on odd", 14615, "000003E8 00", 14616, "00", 0, -1000, 0, 0, 0, {10109}},
        {"a second bet", 14615, "00002710 01", 14616, "05", 0, 0, 0, 0, 0, {}},
        {"the guess with the role's stake and one more on odd", 14613, "", 14614, "00 00 03 E8 00 00 00 8C A1 00 00 CB 20", 0, 0, 0, 0, 0, {}},
        {"the guild's daily reward", 11005, "04", 11006, "01 04 01", 0, 10000, 0, 0, 0, {10109, 11004}},
        {"that reward again", 11005, "04", 11006, "00", 0, 0, 0, 0, 0, {}},
        {"a 回春丹 of the guild's secret shop", 10708, "238D 00000001", 10709, "01", 0, -3000, 0, 0, 0, {10109, 10614}},
        {"群雄攻击 raised from level 3", 14204, "03E9", 14205, "01 03 E9 00 04", 0, 0, 0, 0, 0, {}},
        {"the guild's rice after the building's 10 and the 2000 the tech cost", 13266, "", 13267, "00 00 00 00 00 00 27 1A", 0, 0, 0, 0, 0, {}},
        {"the guild boss attacked: a fight", 14304, "01", 14305, "01 00 01", 0, 0, 0, 0, 0, {}},
        {"attacked again: counted; the new guild has no member to attack with the role", 14304, "01", 14305, "01 00 00", 0, 0, 0, 0, 0, {}},
        {"the boss slots: two of the three attacks made", 14301, "", 14302, "01 00 04 01 01 02", 0, 0, 0, 0, 0, {}},
        {"the third attack", 14304, "01", 14305, "01 00 00", 0, 0, 0, 0, 0, {}},
        {"a fourth: none left", 14304, "01", 14305, "02", 0, 0, 0, 0, 0, {}},
        {"a guild war attack on 曹操", 13510, "00000001 00000008 00009C41", 13511, "01", 0, 0, 0, 0, 0, {13523}},
        {"the fighters after it: the guild as named, its stars and the role's own up by three, its world rank, an attack fewer", 13508, "", 13509,
         "01 00 01 00 00 00 07 00 00 00 01 00 04 41 42 43 44 00 00 00 05 00 00 00 10 00 01 "
         "00 00 27 11 00 0C E6 BC 94 E7 A4 BA E4 B8 BB E5 85 AC 01 01 02 03 05", 0, 0, 0, 0, 0, {}},
        {"the supreme forge of 玉玺, short of its 200000 silver", 10635, "0000000000000BE0 0000000000000000 0000000000000BBF",
         10636, "05 00 00 00 00 00 00 0B E0", 0, 0, 0, 0, 0, {}},
        {"the treasure house with its three free explorations", 13001, "", 13003, "01 03", 0, 0, 0, 0, 0, {}},
        {"a free exploration", 13006, "", 13007, "01", 0, 0, 0, 0, 0, {}},
        {"the second", 13006, "", 13007, "01", 0, 0, 0, 0, 0, {}},
        {"the third", 13006, "", 13007, "01", 0, 0, 0, 0, 0, {}},
        {"the treasure house with none left", 13001, "", 13003, "01 00", 0, 0, 0, 0, 0, {}},
        {"an exploration at the one-time price", 13006, "", 13007, "01", -20, 0, 0, 0, 0, {10111}},
        {"another with 12 gold: not enough", 13006, "", 13007, "03", 0, 0, 0, 0, 0, {}},
        {"ten with 12 gold: not enough", 13009, "", 13010, "03", 0, 0, 0, 0, 0, {}},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    long long gold = 880, coin = 108000, exp = 330000, reputation = 1700, explore = 15, plunders = 10, ladderTries = 5;
    for (const Case& k : cases) {
        c.send(frame(k.request, zrtest::HexBytes(k.payload)));
        gold += k.gold;
        coin += k.coin;
        exp += k.exp;
        reputation += k.reputation;
        explore += k.explore;
        // The pushes ahead of the reply carry the new values as those after it do.
        std::vector<std::pair<unsigned short, Bytes> > pushed;
        for (unsigned short id : k.before) pushed.push_back(std::make_pair(id, c.readFrame()));
        Bytes reply = c.readFrame();
        EXPECT_EQ(k.reply, idOf(reply)) << k.what;
        EXPECT_EQ(0u, payloadOf(reply).find(k.head)) << k.what << ": " << payloadOf(reply);
        for (unsigned short id : k.pushes) pushed.push_back(std::make_pair(id, c.readFrame()));
        for (const auto& p : pushed) {
            const unsigned short id = p.first;
            const Bytes& push = p.second;
            ASSERT_EQ(id, idOf(push)) << k.what;
            size_t at = 5;
            if (id == 10111) EXPECT_EQ(gold, (long long)readBig(push, at, 4)) << k.what;
            if (id == 10109) EXPECT_EQ(coin, (long long)readBig(push, at, 4)) << k.what;
            if (id == 10110) EXPECT_EQ(reputation, (long long)readBig(push, at, 4)) << k.what;
            if (id == 10108) EXPECT_EQ(exp, ((long long)readBig(push, at, 4) << 32 | readBig(push, at, 4))) << k.what;
            if (id == 10115) EXPECT_EQ(explore, (long long)readBig(push, at, 1)) << k.what;
            if (id == 10117) EXPECT_EQ(--plunders, (long long)readBig(push, at, 1)) << k.what;
            if (id == 14629) EXPECT_EQ(--ladderTries, (long long)readBig(push, at, 1)) << k.what;
        }
    }
    c.send(frame(10101));
    Bytes role = c.readFrame();
    ASSERT_EQ(10102u, idOf(role)) << "no more pushes than the table's";
    RoleValues now = roleValues(role);
    EXPECT_EQ(gold, (long long)now.gold);
    EXPECT_EQ(coin, (long long)now.coin);
    EXPECT_EQ(exp, (long long)now.exp);
    EXPECT_EQ(reputation, (long long)now.reputation);
}

// The mail tables and their unread counts are the store's: listing reads the
// mails that ask nothing of the role, a claim gives the attachments once, a
// claim, delete or agreement takes the mail out of its table, and each is
// followed by the new counts (11421); a second login lists what is left.
TEST(DemoServer, ShippedScenarioKeepsTheMailTablesAndTheirUnreadCounts)
{
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        std::vector<std::pair<unsigned short, std::string> > answer;  // id and the payload's first bytes
        const char* counts;  // how the first frame's payload ends ("" for none)
    } steps[] = {
        {"the counts at login", 11420, "", {{11421, "00 05 02 01 00 00 00"}}, ""},
        {"the system mail, read but for the prize", 11401, "01 0000000000000000", {{11402, "01 01 01 00 03 00 00 00 00 00 00 00 67"}},
         "00 05 01 01 00 00 00"},
        {"listed again: nothing new", 11401, "01 0000000000000067", {{11402, "01 01 00 00 00"}}, "00 05 01 01 00 00 00"},
        {"the person mail: the request stays unread", 11401, "02 0000000000000000", {{11402, "01 02 01 00 02 00 00 00 00 00 00 00 CA"}},
         "00 05 01 01 00 00 00"},
        {"the prize claimed", 11406, "0000000000000067",
         {{11407, "01"}, {10109, "00 01 B9 68"}, {10111, "00 00 03 A2"}, {11421, "00 05 00 01 00 00 00"}}, ""},
        {"claimed again", 11406, "0000000000000067", {{11407, "02"}}, ""},
        {"a mail without attachments claimed", 11406, "0000000000000066", {{11407, "04"}}, ""},
        {"the notice deleted: read, the counts stay", 11408, "0000000000000066 01", {{11409, "01"}, {11421, "00 05 00 01 00 00 00"}}, ""},
        {"deleted again", 11408, "0000000000000066 01", {{11409, "02"}}, ""},
        {"the friend request agreed", 11440, "00000000000000C9",
         {{11441, "01"}, {11421, "00 05 00 00 00 00 00"}, {11740, "01 00 00 75 97"}}, ""},
        {"refused after that", 11408, "00000000000000C9 02", {{11409, "02"}}, ""},
        {"agreed again", 11440, "00000000000000C9", {{11441, "03"}}, ""},
        {"a mail sent: nothing of the role's changes", 11410, "00000000 0009 E5AD99E4BBB2E8B08B 0003 616263", {{11411, "01"}}, ""},
        {"older mail", 11430, "01 0000000000000065", {{11431, "01 01 00 00"}}, "00 05 00 00 00 00 00"},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    {
        Client c(s.port);
        for (const auto& k : steps) {
            c.send(frame(k.request, zrtest::HexBytes(k.payload)));
            for (size_t i = 0; i < k.answer.size(); ++i) {
                const Bytes got = c.readFrame();
                ASSERT_EQ(k.answer[i].first, idOf(got)) << k.what;
                const std::string payload = payloadOf(got);
                EXPECT_EQ(0u, payload.find(k.answer[i].second)) << k.what << ": " << payload;
                const std::string counts = i == 0 ? k.counts : "";
                if (!counts.empty())
                    EXPECT_EQ(counts, payload.substr(payload.size() - std::min(payload.size(), counts.size()))) << k.what;
            }
        }
    }
    // A second login: the counts and the tables as the session left them.
    Client again(s.port);
    again.send(frame(11420));
    EXPECT_EQ("00 05 00 00 00 00 00", payloadOf(again.readFrame()));
    again.send(frame(11401, zrtest::HexBytes("01 0000000000000000")));
    std::string system = payloadOf(again.readFrame());
    EXPECT_EQ(0u, system.find("01 01 01 00 01 00 00 00 00 00 00 00 65")) << "101 alone left: " << system;
    again.send(frame(11401, zrtest::HexBytes("02 0000000000000000")));
    std::string person = payloadOf(again.readFrame());
    EXPECT_EQ(0u, person.find("01 02 01 00 01 00 00 00 00 00 00 00 CA")) << "202 alone: " << person;
    again.send(frame(11408, zrtest::HexBytes("0000000000000067 01")));
    EXPECT_EQ("02", payloadOf(again.readFrame())) << "the claimed prize is gone";
}

// The friend and enemy lists are the store's: a delete takes the player out of
// the list its kind names, so that the list asked again, as after logging in
// again, no longer holds them.
TEST(DemoServer, ShippedScenarioTakesADeletedPlayerOutOfTheFriendLists)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    const auto ids = friendListIds;
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        const char* answer;                // the first frame's payload ("" for a list)
        std::vector<unsigned> friends;     // 11701 01 after it
        std::vector<unsigned> enemies;     // 11701 02 after it
    } steps[] = {
        {"at first", 0, "", "", {20011, 20012, 20013, 20014}, {20021, 20022}},
        {"an enemy deleted", 11730, "02 00004E35", "01 02 00 00 4E 35", {20011, 20012, 20013, 20014}, {20022}},
        {"the same enemy again: nothing held", 11730, "02 00004E35", "01 02 00 00 4E 35", {20011, 20012, 20013, 20014}, {20022}},
        {"an enemy's id deleted as a friend", 11730, "01 00004E36", "01 01 00 00 4E 36", {20011, 20012, 20013, 20014}, {20022}},
        {"a friend deleted", 11730, "01 00004E2C", "01 01 00 00 4E 2C", {20011, 20013, 20014}, {20022}},
    };
    Client c(s.port);
    for (const auto& k : steps) {
        if (k.request) {
            c.send(frame(k.request, zrtest::HexBytes(k.payload)));
            const Bytes got = c.readFrame();
            EXPECT_EQ(11731u, idOf(got)) << k.what;
            EXPECT_EQ(k.answer, payloadOf(got)) << k.what;
        }
        c.send(frame(11701, zrtest::HexBytes("01")));
        EXPECT_EQ(k.friends, ids(c.readFrame())) << k.what;
        c.send(frame(11701, zrtest::HexBytes("02")));
        EXPECT_EQ(k.enemies, ids(c.readFrame())) << k.what;
    }
}

// A friend request agreed in the mailbox makes its sender a friend: pushed as
// a new friend and listed from then on, also at the next login; a request
// refused first, or agreed twice, adds nobody.
TEST(DemoServer, ShippedScenarioAddsTheAgreedRequestsSenderToTheFriends)
{
    const auto ids = friendListIds;
    const std::vector<unsigned> before = {20011, 20012, 20013, 20014};
    const std::vector<unsigned> after = {20011, 20012, 20013, 20014, 30103};
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        std::vector<unsigned short> answer;  // the ids of the frames it is answered with
        std::vector<unsigned> friends;       // 11701 01 after it
    } cases[][3] = {
        {{"agreed", 11440, "00000000000000C9", {11441, 11421, 11740}, after},
         {"agreed again", 11440, "00000000000000C9", {11441}, after},
         {"refused after that", 11408, "00000000000000C9 02", {11409}, after}},
        {{"refused", 11408, "00000000000000C9 02", {11409, 11421}, before},
         {"agreed after that", 11440, "00000000000000C9", {11441}, before},
         {"refused again", 11408, "00000000000000C9 02", {11409}, before}},
    };
    for (const auto& road : cases) {
        Started s({"--scenario", ZR_DEMO_SCENARIO});
        ASSERT_GT(s.port, 0) << s.server.errors();
        {
            Client c(s.port);
            c.send(frame(11701, zrtest::HexBytes("01")));
            EXPECT_EQ(before, ids(c.readFrame())) << road[0].what << ": at first";
            for (const auto& k : road) {
                c.send(frame(k.request, zrtest::HexBytes(k.payload)));
                for (unsigned short id : k.answer) {
                    const Bytes got = c.readFrame();
                    ASSERT_EQ(id, idOf(got)) << k.what;
                    if (id == 11740)
                        EXPECT_EQ(0u, payloadOf(got).find("01 00 00 75 97")) << k.what << ": kind 1, 周公瑾";
                }
                c.send(frame(11701, zrtest::HexBytes("01")));
                EXPECT_EQ(k.friends, ids(c.readFrame())) << k.what;
            }
        }
        Client again(s.port);
        again.send(frame(11701, zrtest::HexBytes("01")));
        EXPECT_EQ(road[2].friends, ids(again.readFrame())) << road[0].what << ": the next login";
    }
}

// The gag list is the store's: a gag or an ungag, answered with nothing, is
// what the next gag list gives, also at the next login.
TEST(DemoServer, ShippedScenarioKeepsTheGagsInTheStore)
{
    auto names = [](const Bytes& frame) {
        std::vector<std::string> out;
        size_t at = 5;
        for (unsigned n = readBig(frame, at, 2); n > 0 && at < frame.size(); --n) out.push_back(readText(frame, at));
        return out;
    };
    const std::string spammer = "刷屏小贩", diaochan = "貂蝉", sunquan = "孙权", lvmeng = "吕蒙";
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        std::vector<std::string> gagged;  // 12606 after it
    } steps[] = {
        {"at first", 0, "", {spammer}},
        {"貂蝉 gagged", 12604, "0006 E8B282E89D89", {spammer, diaochan}},
        {"貂蝉 gagged again", 12604, "0006 E8B282E89D89", {spammer, diaochan}},
        {"刷屏小贩 ungagged", 12605, "000C E588B7E5B18FE5B08FE8B4A9", {diaochan}},
        {"a name not gagged ungagged", 12605, "0003 616263", {diaochan}},
        {"孙权 of the guild channel gagged", 12604, "0006 E5AD99E69D83", {diaochan, sunquan}},
        {"吕蒙 of the guild channel gagged", 12604, "0006 E59095E89299", {diaochan, sunquan, lvmeng}},
        {"孙权 ungagged", 12605, "0006 E5AD99E69D83", {diaochan, lvmeng}},
        {"关云长, no speaker of the channels, gagged", 12604, "0009 E585B3E4BA91E995BF", {diaochan, lvmeng}},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    {
        Client c(s.port);
        for (const auto& k : steps) {
            if (k.request) c.send(frame(k.request, zrtest::HexBytes(k.payload)));
            // Nothing answers the gag: the next frame is the list's.
            c.send(frame(12606));
            const Bytes list = c.readFrame();
            ASSERT_EQ(12607u, idOf(list)) << k.what;
            EXPECT_EQ(k.gagged, names(list)) << k.what;
        }
    }
    Client again(s.port);
    again.send(frame(12606));
    EXPECT_EQ((std::vector<std::string>{diaochan, lvmeng}), names(again.readFrame())) << "the next login";
}

// Deleting the prize unclaimed forfeits it and leaves the count; deleting the
// notice before any listing reads it.
TEST(DemoServer, ShippedScenarioCountsWhatADeleteTakesOut)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const struct {
        unsigned short request;
        const char* payload;
        std::vector<std::pair<unsigned short, std::string> > frames;  // id and whole payload
    } steps[] = {
        {11408, "0000000000000067 01", {{11409, "01"}, {11421, "00 05 01 01 00 00 00"}}},
        {11406, "0000000000000067", {{11407, "04"}}},
        {11408, "0000000000000066 01", {{11409, "01"}, {11421, "00 05 00 01 00 00 00"}}},
        {11408, "00000000000000CA 02", {{11409, "01"}, {11421, "00 05 00 01 00 00 00"}}},
        {11408, "0000000000000099 02", {{11409, "02"}}},
    };
    for (const auto& k : steps) {
        c.send(frame(k.request, zrtest::HexBytes(k.payload)));
        for (const auto& f : k.frames) {
            const Bytes got = c.readFrame();
            ASSERT_EQ(f.first, idOf(got)) << k.request << " " << k.payload;
            EXPECT_EQ(f.second, payloadOf(got)) << k.request << " " << k.payload;
        }
    }
    c.send(frame(11401, zrtest::HexBytes("01 0000000000000000")));
    const std::string system = payloadOf(c.readFrame());
    EXPECT_EQ(0u, system.find("01 01 01 00 01 00 00 00 00 00 00 00 65")) << system;
    EXPECT_EQ("00 05 00 01 00 00 00", system.substr(system.size() - 20)) << "102 was read by its delete: " << system;
    // The reports' listing reads them.
    c.send(frame(11501, zrtest::HexBytes("05 0000000000000000")));
    const std::string reports = payloadOf(c.readFrame());
    EXPECT_EQ("00 00", reports.substr(reports.size() - 5)) << reports;
}

// The bought counts the shops limit their goods by are the store's: a later
// list, as after logging in again, counts what was bought.
TEST(DemoServer, ShippedScenarioCountsThePurchasesItLists)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(10701));
    const std::string before = payloadOf(c.readFrame());
    EXPECT_NE(std::string::npos, before.find("00 66 0C 1E 00 00")) << before;
    EXPECT_NE(std::string::npos, before.find("00 66 0C 21 00 02")) << before;
    c.send(frame(10704, zrtest::HexBytes("0066 0C1E 01")));
    EXPECT_EQ("01", payloadOf(c.readFrame()));
    EXPECT_EQ(10406u, idOf(c.readFrame()));
    c.send(frame(10704, zrtest::HexBytes("0066 0C21 01")));
    EXPECT_EQ("01", payloadOf(c.readFrame()));
    c.send(frame(10701));
    Bytes list = c.readFrame();
    for (int pushes = 0; pushes < 4 && !list.empty() && idOf(list) != 10702; ++pushes)
        list = c.readFrame();  // the second purchase's pushes come first
    ASSERT_EQ(10702u, idOf(list));
    const std::string after = payloadOf(list);
    EXPECT_NE(std::string::npos, after.find("00 66 0C 1E 00 01")) << after;
    EXPECT_NE(std::string::npos, after.find("00 66 0C 21 00 03")) << after;
}

// The points shop asks for the points the goods cost: a new role has none.
TEST(DemoServer, ShippedNewRoleOverlayHasNoPointsForThePointsShop)
{
    std::string overlay = ZR_DEMO_SCENARIO;
    overlay = overlay.substr(0, overlay.rfind('/') + 1) + "newrole.json";
    Started s({"--scenario", ZR_DEMO_SCENARIO, "--scenario", overlay});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    for (const char* goods : {"0066 0C1E 01", "0066 0C1D 01", "0066 0C21 01"}) {
        c.send(frame(10704, zrtest::HexBytes(goods)));
        Bytes refused = c.readFrame();
        EXPECT_EQ(10705u, idOf(refused)) << goods;
        EXPECT_EQ("05", payloadOf(refused)) << goods;
    }
    c.send(frame(10101));
    EXPECT_EQ(10102u, idOf(c.readFrame())) << "nothing pushed";
}

// A building adds its guild experience, pushed and then given by the guild's
// record, and its rice to the guild's; a second building that day is refused.
TEST(DemoServer, ShippedScenarioBuildsTheGuildOnceADay)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(13207, zrtest::HexBytes("0004 41424344 01")));
    EXPECT_EQ(13208u, idOf(c.readFrame()));
    for (unsigned short id : {10111, 10109}) EXPECT_EQ(id, idOf(c.readFrame()));
    c.send(frame(13236, zrtest::HexBytes("03EB")));
    EXPECT_EQ("00", payloadOf(c.readFrame()));
    for (unsigned short id : {10111, 10110}) EXPECT_EQ(id, idOf(c.readFrame()));
    Bytes push = c.readFrame();
    ASSERT_EQ(13238u, idOf(push));
    EXPECT_EQ("00 00 00 C8 00 01", payloadOf(push)) << "the new guild's none and the option's 200, level 1";
    EXPECT_EQ(10613u, idOf(c.readFrame())) << "the option's mility";
    c.send(frame(13236, zrtest::HexBytes("03E9")));
    EXPECT_EQ("06", payloadOf(c.readFrame()));
    c.send(frame(13217));
    Bytes guild = c.readFrame();
    ASSERT_EQ(13218u, idOf(guild)) << "nothing pushed after the refusal";
    EXPECT_NE(std::string::npos, payloadOf(guild).find("00 01 00 00 00 C8")) << "one member, 200 experience";
    c.send(frame(13266));
    EXPECT_EQ("00 00 00 00 00 00 2F A8", payloadOf(c.readFrame())) << "12000 rice and the option's 200";
}

// The guild the role creates is its own: the name it typed, level 1, the role
// its founder, leader and only member; a join request agreed adds the
// applicant to the members (and takes the request out), a refusal takes the
// request out (role id 0: every one) so that it can no longer be agreed, a
// kick takes a member out, and every guild info and request list that
// follows, also at the next login, gives the guild as it stands.
TEST(DemoServer, ShippedScenarioKeepsTheCreatedGuildAndItsMembers)
{
    struct Guild {
        std::string name;
        unsigned level = 0, founder = 0, leader = 0, count = 0;
        std::vector<std::pair<unsigned, unsigned> > members;  // role id and office
        unsigned created = 0;
    };
    // The guild info block at byte `at` of a frame.
    auto guildAt = [](const Bytes& f, size_t at) {
        Guild g;
        readBig(f, at, 4);
        g.name = readText(f, at);
        g.level = readBig(f, at, 2);
        g.founder = readBig(f, at, 4);
        readText(f, at);
        g.leader = readBig(f, at, 4);
        readText(f, at);
        g.count = readBig(f, at, 2);
        readBig(f, at, 4);
        readText(f, at);
        for (unsigned n = readBig(f, at, 2); n > 0 && at < f.size(); --n) {
            const unsigned id = readBig(f, at, 4);
            readText(f, at);
            at += 12 + 3 + 2 + 8;
            g.members.push_back({id, readBig(f, at, 1)});
            at += 8;
        }
        readBig(f, at, 4);
        g.created = readBig(f, at, 4);
        return g;
    };
    // The applicants' role ids of a request list.
    auto applicants = [](const Bytes& f) {
        std::vector<unsigned> out;
        size_t at = 6;
        for (unsigned n = readBig(f, at, 2); n > 0 && at < f.size(); --n) {
            out.push_back(readBig(f, at, 4));
            readText(f, at);
            at += 2 + 8 + 4 + 4;
        }
        return out;
    };
    typedef std::vector<std::pair<unsigned, unsigned> > Members;
    const Members founder = {{10001, 1}};
    const Members joined = {{10001, 1}, {30001, 0}};
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        unsigned short reply;
        unsigned result;
        Members members;                  // of the reply's guild (none: the reply holds none)
        std::vector<unsigned> requests;   // 13227 after it
    } steps[] = {
        {"a refusal without a guild", 13215, "00007531", 13216, 1, {}, {30001, 30002, 30003, 30004}},
        {"the guild created", 13207, "000C E6BC94E7A4BAE88194E79B9F 01", 13208, 0, founder, {30001, 30002, 30003, 30004}},
        {"created again", 13207, "000C E6BC94E7A4BAE88194E79B9F 01", 13208, 10, {}, {30001, 30002, 30003, 30004}},
        {"孙权's request agreed", 13213, "00007531", 13214, 0, joined, {30002, 30003, 30004}},
        {"agreed again", 13213, "00007531", 13214, 2, {}, {30002, 30003, 30004}},
        {"the role kicks itself", 13219, "00002711", 13220, 2, {}, {30002, 30003, 30004}},
        {"孙权 kicked", 13219, "00007531", 13220, 0, founder, {30002, 30003, 30004}},
        {"kicked again", 13219, "00007531", 13220, 4, {}, {30002, 30003, 30004}},
        {"周瑜's request agreed", 13213, "00007532", 13214, 0, {{10001, 1}, {30002, 0}}, {30003, 30004}},
        {"鲁肃's request refused", 13215, "00007533", 13216, 0, {}, {30004}},
        {"refused again", 13215, "00007533", 13216, 2, {}, {30004}},
        {"鲁肃 agreed once refused", 13213, "00007533", 13214, 2, {}, {30004}},
        {"a member refused: he has no request", 13215, "00007532", 13216, 2, {}, {30004}},
        {"an unknown role refused", 13215, "0000270F", 13216, 2, {}, {30004}},
        {"every request refused (role id 0)", 13215, "00000000", 13216, 0, {}, {}},
        {"吕蒙 agreed once refused", 13213, "00007534", 13214, 2, {}, {}},
        {"every request refused again, none pending", 13215, "00000000", 13216, 0, {}, {}},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    unsigned created = 0;
    {
        Client c(s.port);
        c.send(frame(13217));
        EXPECT_EQ(1, c.readFrame()[5]) << "no guild before";
        for (const auto& k : steps) {
            c.send(frame(k.request, zrtest::HexBytes(k.payload)));
            const Bytes reply = c.readFrame();
            ASSERT_EQ(k.reply, idOf(reply)) << k.what;
            EXPECT_EQ(k.result, reply[5]) << k.what;
            if (k.request == 13207 && k.result == 0) {
                for (unsigned short id : {10111, 10109}) EXPECT_EQ(id, idOf(c.readFrame())) << k.what;
                const Guild g = guildAt(reply, 6);
                EXPECT_EQ("演示联盟", g.name) << "the name typed";
                EXPECT_EQ(1u, g.level);
                EXPECT_EQ(10001u, g.founder);
                EXPECT_EQ(10001u, g.leader);
                EXPECT_GE(g.created, kDeviceTime);
                EXPECT_LE(g.created, latestDeviceSeconds());
                created = g.created;
            }
            if (!k.members.empty()) {
                const Guild g = guildAt(reply, k.request == 13207 ? 6 : 7);
                EXPECT_EQ(k.members, g.members) << k.what;
                EXPECT_EQ(k.members.size(), g.count) << k.what;
                EXPECT_EQ(created, g.created) << k.what << ": the creation time stays";
            }
            c.send(frame(13227));
            EXPECT_EQ(k.requests, applicants(c.readFrame())) << k.what;
        }
    }
    // The next login finds the guild as the session left it, its log with the join.
    Client again(s.port);
    again.send(frame(13217));
    const Bytes info = again.readFrame();
    ASSERT_EQ(0, info[5]);
    const Guild g = guildAt(info, 6);
    EXPECT_EQ((Members{{10001, 1}, {30002, 0}}), g.members);
    EXPECT_EQ("演示联盟", g.name);
    again.send(frame(13227));
    EXPECT_EQ(std::vector<unsigned>(), applicants(again.readFrame())) << "the refused stay refused";
    again.send(frame(13230));
    const Bytes log = again.readFrame();
    size_t at = 6;
    ASSERT_EQ(2u, readBig(log, at, 2)) << "the creation and 周瑜's join";
    EXPECT_EQ(created, readBig(log, at, 4));
    EXPECT_EQ("演示主公创建了联盟", readText(log, at));
    readBig(log, at, 4);
    EXPECT_EQ("周瑜加入了联盟", readText(log, at));
}

// The guild war's own side and the guild boss's ranking and members' attacks
// are the created guild's: its name, the role and the applicants it accepted,
// as the guild info lists them; the enemy's fighters are other players.
TEST(DemoServer, ShippedScenarioWarAndBossNameTheCreatedGuildsMembers)
{
    typedef std::vector<std::pair<unsigned, std::string> > People;  // role id and name
    struct Side {
        std::string name;
        People fighters;
    };
    struct Report {
        unsigned attacker, defender;
        std::string attackerName, defenderName, winner;
    };
    // One side of 13509 at byte `at`.
    auto sideAt = [](const Bytes& f, size_t& at) {
        Side side;
        for (unsigned n = readBig(f, at, 2); n > 0 && at < f.size(); --n) {
            at += 8;
            side.name = readText(f, at);
            at += 8;
            for (unsigned k = readBig(f, at, 2); k > 0 && at < f.size(); --k) {
                const unsigned id = readBig(f, at, 4);
                side.fighters.push_back({id, readText(f, at)});
                at += 5;
            }
        }
        return side;
    };
    auto membersOf = [](const Bytes& info) {
        People out;
        size_t at = 6 + 4;
        readText(info, at);
        at += 2 + 4;
        readText(info, at);
        at += 4;
        readText(info, at);
        at += 2 + 4;
        readText(info, at);
        for (unsigned n = readBig(info, at, 2); n > 0 && at < info.size(); --n) {
            const unsigned id = readBig(info, at, 4);
            out.push_back({id, readText(info, at)});
            at += 12 + 3 + 2 + 8 + 1 + 8;
        }
        return out;
    };
    auto reportsOf = [](const Bytes& f, size_t at) {
        std::vector<Report> out;
        for (unsigned n = readBig(f, at, 2); n > 0 && at < f.size(); --n) {
            Report r;
            at += 2;
            r.attackerName = readText(f, at);
            r.defenderName = readText(f, at);
            r.winner = readText(f, at);
            at += 8;
            r.attacker = readBig(f, at, 4);
            r.defender = readBig(f, at, 4);
            out.push_back(r);
        }
        return out;
    };
    typedef std::vector<std::pair<unsigned, unsigned> > Pairs;
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        std::vector<unsigned> fighters;  // the own side's role ids
        Pairs reports;                   // attacker and defender
        Pairs ranks;                     // place and role id
    } steps[] = {
        {"the new guild: the role alone", 13207, "0004 41424344 01", {10001}, {{10001, 40004}, {40005, 10001}}, {{1, 10001}}},
        {"孙权 agreed", 13213, "00007531", {10001, 30001},
         {{10001, 40004}, {40002, 30001}, {40005, 10001}}, {{1, 10001}, {2, 30001}}},
        {"鲁肃 agreed", 13213, "00007533", {10001, 30001, 30003},
         {{10001, 40004}, {40002, 30001}, {40001, 30003}, {40005, 10001}}, {{1, 10001}, {2, 30001}, {3, 30003}}},
        {"周瑜 refused", 13215, "00007532", {10001, 30001, 30003},
         {{10001, 40004}, {40002, 30001}, {40001, 30003}, {40005, 10001}}, {{1, 10001}, {2, 30001}, {3, 30003}}},
        {"孙权 kicked", 13219, "00007531", {10001, 30003}, {{10001, 40004}, {40001, 30003}, {40005, 10001}},
         {{1, 10001}, {3, 30003}}},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    People members;
    for (const auto& k : steps) {
        c.send(frame(k.request, zrtest::HexBytes(k.payload)));
        c.readFrame();
        if (k.request == 13207)
            for (int pushes = 0; pushes < 2; ++pushes) c.readFrame();
        c.send(frame(13217));
        members = membersOf(c.readFrame());

        c.send(frame(13508));
        const Bytes war = c.readFrame();
        ASSERT_EQ(13509, idOf(war)) << k.what;
        size_t at = 6;
        const Side own = sideAt(war, at), enemy = sideAt(war, at);
        EXPECT_EQ("ABCD", own.name) << k.what << ": the name typed";
        EXPECT_EQ(members, own.fighters) << k.what;
        std::vector<unsigned> ids;
        for (const auto& f : own.fighters) ids.push_back(f.first);
        EXPECT_EQ(k.fighters, ids) << k.what;
        EXPECT_EQ("虎豹营", enemy.name) << k.what;
        ASSERT_EQ(5u, enemy.fighters.size()) << k.what;
        for (const auto& f : enemy.fighters)
            for (const auto& m : members) EXPECT_NE(m.first, f.first) << k.what << ": " << f.second << " is no member";

        c.send(frame(13515));
        const Bytes list = c.readFrame();
        ASSERT_EQ(13516, idOf(list)) << k.what;
        c.send(frame(13521, zrtest::HexBytes("00009C41")));
        const Bytes history = c.readFrame();
        ASSERT_EQ(13522, idOf(history)) << k.what;
        for (const std::vector<Report>& reports : {reportsOf(list, 6), reportsOf(history, 5)}) {
            Pairs fights;
            for (const Report& r : reports) {
                fights.push_back({r.attacker, r.defender});
                // The own side's party of each fight is a member, by id and name.
                const bool attacked = r.attacker < 40000;
                const std::pair<unsigned, std::string> ours =
                    attacked ? std::make_pair(r.attacker, r.attackerName) : std::make_pair(r.defender, r.defenderName);
                EXPECT_NE(members.end(), std::find(members.begin(), members.end(), ours)) << k.what << ": " << ours.second;
                EXPECT_EQ("ABCD", r.winner) << k.what;
            }
            EXPECT_EQ(k.reports, fights) << k.what;
        }

        c.send(frame(14314, zrtest::HexBytes("01")));
        const Bytes rank = c.readFrame();
        ASSERT_EQ(14315, idOf(rank)) << k.what;
        Pairs ranks;
        at = 7;
        for (unsigned n = readBig(rank, at, 2); n > 0 && at < rank.size(); --n) {
            const unsigned id = readBig(rank, at, 4);
            ranks.push_back({readBig(rank, at, 1), id});
            at += 8;
            const std::string name = readText(rank, at);
            EXPECT_NE(members.end(), std::find(members.begin(), members.end(), std::make_pair(id, name))) << k.what << ": " << name;
        }
        EXPECT_EQ(k.ranks, ranks) << k.what;
    }

    // A boss attack after the fight brings the attacks of the members besides the role.
    c.send(frame(14304, zrtest::HexBytes("01")));
    EXPECT_EQ("01 00 01", payloadOf(c.readFrame()).substr(0, 8)) << "the first attack fights";
    c.send(frame(14304, zrtest::HexBytes("01")));
    c.send(frame(13217));
    EXPECT_EQ("01 00 00", payloadOf(c.readFrame())) << "a later attack";
    std::vector<std::string> attackers;
    Bytes f = c.readFrame();
    for (; idOf(f) == 14317 && attackers.size() <= members.size(); f = c.readFrame()) {
        size_t at = 5;
        attackers.push_back(readText(f, at));
    }
    EXPECT_EQ(13218, idOf(f)) << "nothing else before the guild info";
    EXPECT_EQ(std::vector<std::string>{"鲁肃"}, attackers);
}

// A new guild's notice names no other guild, and the notice its leader sets is
// the one every later guild info gives.
TEST(DemoServer, ShippedScenarioKeepsTheNoticeTheLeaderSets)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    auto hexOf = [](const std::string& text) { return zrtest::ToHex(Bytes(text.begin(), text.end())); };
    auto info = [&c]() {
        c.send(frame(13217));
        Bytes guild = c.readFrame();
        EXPECT_EQ(13218u, idOf(guild));
        return payloadOf(guild);
    };
    c.send(frame(13207, zrtest::HexBytes("0004 41424344 01")));
    EXPECT_EQ(13208u, idOf(c.readFrame()));
    for (unsigned short id : {10111, 10109}) EXPECT_EQ(id, idOf(c.readFrame()));
    const std::string fresh = info();
    EXPECT_NE(std::string::npos, fresh.find(hexOf("欢迎加入本联盟，每日记得建设！"))) << fresh;
    EXPECT_EQ(std::string::npos, fresh.find(hexOf("演示联盟"))) << fresh;

    const std::string notice = "明日攻城";
    Bytes request = {0, (unsigned char)notice.size()};
    request.insert(request.end(), notice.begin(), notice.end());
    c.send(frame(13225, request));
    EXPECT_EQ(13226u, idOf(c.readFrame()));
    const std::string later = info();
    EXPECT_NE(std::string::npos, later.find(hexOf(notice))) << later;
    EXPECT_EQ(std::string::npos, later.find(hexOf("每日记得建设"))) << later;
}

// Wherever a reply shows the role's own guild it is the created one: the
// all-zone ranking's own row and the guild war's own side the name typed,
// level 1 and the world rank of the guild info; the warehouse's applicants,
// the guild channel's speakers and the mining partners and invitations of
// guild members members of the store, as the guild info lists them (the
// role's line once it created the guild, nothing before).
TEST(DemoServer, ShippedScenarioShowsTheCreatedGuildAlikeEverywhere)
{
    typedef std::vector<std::pair<unsigned, std::string> > People;  // role id and name
    struct Ranked {
        unsigned id, level, rank;
        std::string name, owner;
    };
    // The members of a guild info (none with result 1: no guild), its level and world rank.
    struct Info {
        People members;
        unsigned level = 0, worldRank = 0, created = 0;
    };
    auto infoOf = [](const Bytes& f) {
        Info info;
        if (f.size() < 6 || f[5] != 0) return info;
        size_t at = 6 + 4;
        readText(f, at);
        info.level = readBig(f, at, 2);
        at += 4;
        readText(f, at);
        at += 4;
        readText(f, at);
        at += 2 + 4;
        readText(f, at);
        for (unsigned n = readBig(f, at, 2); n > 0 && at < f.size(); --n) {
            const unsigned id = readBig(f, at, 4);
            info.members.push_back({id, readText(f, at)});
            at += 12 + 3 + 2 + 8 + 1 + 8;
        }
        at += 4;
        info.created = readBig(f, at, 4);
        at += 4;
        info.worldRank = readBig(f, at, 4);
        return info;
    };
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        bool ranked;                     // the own guild among the ranked
        std::vector<unsigned> applicants;  // of the warehouse's first two entries, each
        std::vector<unsigned> speakers;    // of the guild channel
        std::vector<unsigned> partners;    // the guild members among the mining partners and invitations
    } steps[] = {
        {"no guild yet", 0, "", false, {}, {}, {}},
        {"the guild created", 13207, "0004 41424344 01", true, {}, {10001}, {}},
        {"孙权 agreed", 13213, "00007531", true, {30001}, {10001, 30001}, {30001}},
        {"鲁肃 agreed", 13213, "00007533", true, {30001}, {10001, 30001, 30003}, {30001, 30003}},
        {"周瑜 refused", 13215, "00007532", true, {30001}, {10001, 30001, 30003}, {30001, 30003}},
        {"孙权 kicked", 13219, "00007531", true, {}, {10001, 30003}, {30003}},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    for (const auto& k : steps) {
        if (k.request) {
            c.send(frame(k.request, zrtest::HexBytes(k.payload)));
            c.readFrame();
            if (k.request == 13207)
                for (int pushes = 0; pushes < 2; ++pushes) c.readFrame();
        }
        c.send(frame(13217));
        const Info info = infoOf(c.readFrame());

        c.send(frame(13525));
        const Bytes rank = c.readFrame();
        ASSERT_EQ(13526, idOf(rank)) << k.what;
        std::vector<Ranked> ranked;
        size_t at = 5;
        for (unsigned n = readBig(rank, at, 2); n > 0 && at < rank.size(); --n) {
            Ranked r;
            r.id = readBig(rank, at, 4);
            at += 2;
            r.level = readBig(rank, at, 2);
            r.rank = readBig(rank, at, 4);
            r.name = readText(rank, at);
            r.owner = readText(rank, at);
            ranked.push_back(r);
        }
        EXPECT_EQ(rank.size(), at) << k.what << ": the records fill the reply";
        ASSERT_EQ(k.ranked ? 4u : 3u, ranked.size()) << k.what;
        for (const Ranked& r : ranked) EXPECT_NE("演示联盟", r.name) << k.what << ": no canned guild of the role's";
        if (k.ranked) {
            const Ranked& own = ranked[0];
            EXPECT_EQ(7u, own.id) << k.what << ": the guild info's id";
            EXPECT_EQ("ABCD", own.name) << k.what << ": the name typed";
            EXPECT_EQ("演示主公", own.owner) << k.what;
            EXPECT_EQ(info.level, own.level) << k.what;
            EXPECT_EQ(info.worldRank, own.rank) << k.what << ": the world rank the list's header shows";
        }

        c.send(frame(13257));
        const Bytes store = c.readFrame();
        ASSERT_EQ(13258, idOf(store)) << k.what;
        at = 5 + 1 + 1 + 2 + 4;
        std::vector<std::vector<unsigned> > applicants;
        for (unsigned n = readBig(store, at, 2); n > 0 && at < store.size(); --n) {
            at += 8 + 2 + 1;
            std::vector<unsigned> ids;
            for (unsigned a = readBig(store, at, 2); a > 0 && at < store.size(); --a) {
                const unsigned id = readBig(store, at, 4);
                EXPECT_NE(info.members.end(), std::find_if(info.members.begin(), info.members.end(),
                                                           [&](const std::pair<unsigned, std::string>& m) { return m.first == id; }))
                    << k.what << ": applicant " << id << " is a member";
                ids.push_back(id);
            }
            applicants.push_back(ids);
        }
        EXPECT_EQ(store.size(), at) << k.what << ": the entries fill the reply";
        EXPECT_EQ((std::vector<std::vector<unsigned> >{k.applicants, k.applicants, {}, {}, {}}), applicants) << k.what;

        c.send(frame(12608, zrtest::HexBytes("03")));
        const Bytes talk = c.readFrame();
        ASSERT_EQ(12609, idOf(talk)) << k.what;
        at = 5;
        EXPECT_EQ(3u, readBig(talk, at, 1)) << k.what;
        People speakers;
        std::vector<unsigned> ids;
        for (unsigned n = readBig(talk, at, 2); n > 0 && at < talk.size(); --n) {
            EXPECT_EQ(3u, readBig(talk, at, 1)) << k.what << ": a guild line";
            const std::string name = readText(talk, at);
            readText(talk, at);
            at += 1;
            const unsigned long long high = readBig(talk, at, 4);
            const unsigned long long time = high << 32 | readBig(talk, at, 4);
            EXPECT_GE(time, (unsigned long long)info.created) << k.what << ": " << name << " spoke before the guild was made";
            const unsigned id = readBig(talk, at, 4);
            at += 1;
            speakers.push_back({id, name});
            ids.push_back(id);
        }
        EXPECT_EQ(talk.size(), at) << k.what << ": the lines fill the reply";
        EXPECT_EQ(k.speakers, ids) << k.what;
        EXPECT_EQ(info.members, speakers) << k.what << ": the guild info's members, by id and name";

        if (k.ranked) {
            c.send(frame(13508));
            const Bytes war = c.readFrame();
            ASSERT_EQ(13509, idOf(war)) << k.what;
            at = 6 + 2 + 4 + 4;
            EXPECT_EQ("ABCD", readText(war, at)) << k.what;
            at += 4;
            EXPECT_EQ(info.worldRank, readBig(war, at, 4)) << k.what << ": the war's own side ranks as the guild info says";
        }

        // The guild members who may guard the own mine, and those whose invitations wait.
        for (unsigned short request : {13714, 13720}) {
            c.send(frame(request));
            const Bytes list = c.readFrame();
            ASSERT_EQ(request + 1, idOf(list)) << k.what;
            at = 5;
            std::vector<unsigned> partners;
            for (unsigned n = readBig(list, at, 2); n > 0 && at < list.size(); --n) {
                const unsigned id = readBig(list, at, 4);
                const std::string name = readText(list, at);
                const unsigned relation = readBig(list, at, 1);
                at += 4 + 4 + 1 + 1;
                const std::string guild = readText(list, at);
                const bool member = std::find(info.members.begin(), info.members.end(), std::make_pair(id, name)) != info.members.end();
                if (relation == 2) {
                    EXPECT_TRUE(member) << k.what << ": " << request << " " << name << " is a member, by id and name";
                    EXPECT_EQ("ABCD", guild) << k.what << ": " << request << " " << name << "'s guild as named";
                    partners.push_back(id);
                } else {
                    EXPECT_FALSE(member) << k.what << ": " << request << " " << name << " is listed as a friend";
                    EXPECT_NE("ABCD", guild) << k.what << ": " << request << " " << name;
                    EXPECT_NE("演示联盟", guild) << k.what << ": " << request << " " << name;
                }
            }
            EXPECT_EQ(list.size(), at) << k.what << ": " << request << " the records fill the reply";
            EXPECT_EQ(k.partners, partners) << k.what << ": " << request;
        }
    }
}

// A guild-channel send is pushed back as the role's line, which the guild
// channel's later recent lists hold; without a guild it is refused and
// nothing is pushed. World sends stay answered by another player.
TEST(DemoServer, ShippedScenarioPushesAGuildSendAsTheRolesLine)
{
    struct Line {
        unsigned channel = 0, title = 0, job = 0, id = 0;
        unsigned long long time = 0;
        std::string name, text;
    };
    auto lineAt = [](const Bytes& f, size_t& at) {
        Line l;
        l.channel = readBig(f, at, 1);
        l.name = readText(f, at);
        l.text = readText(f, at);
        l.title = readBig(f, at, 1);
        l.time = (unsigned long long)readBig(f, at, 4) << 32;
        l.time |= readBig(f, at, 4);
        l.id = readBig(f, at, 4);
        l.job = readBig(f, at, 1);
        return l;
    };
    // A send of `text` on `channel` (u8, string).
    auto send = [](unsigned channel, const std::string& text) {
        Bytes p = {(unsigned char)channel, (unsigned char)(text.size() >> 8), (unsigned char)text.size()};
        p.insert(p.end(), text.begin(), text.end());
        return frame(12601, p);
    };
    const struct {
        const char* what;
        unsigned channel;
        const char* text;  // none: the guild created instead
        unsigned result;
        const char* speaker;  // of the push; none: nothing pushed
        std::vector<std::string> guildLines;  // the guild channel's recent list after it, by text
    } steps[] = {
        {"a guild send without a guild", 3, "有人吗", 0, nullptr, {}},
        {"a world send without a guild", 1, "大家好", 1, "貂蝉", {}},
        {"the guild created", 0, nullptr, 0, nullptr, {"今晚八点联盟战，大家准时上线"}},
        {"a guild send", 3, "明天一起打联盟战", 1, "演示主公", {"今晚八点联盟战，大家准时上线", "明天一起打联盟战"}},
        {"a world send in a guild", 1, "世界频道你好", 1, "貂蝉", {"今晚八点联盟战，大家准时上线", "明天一起打联盟战"}},
        {"another guild send", 3, "收到请回复", 1, "演示主公", {"今晚八点联盟战，大家准时上线", "明天一起打联盟战", "收到请回复"}},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    std::vector<std::string> lastList;
    {
        Client c(s.port);
        for (const auto& k : steps) {
            if (!k.text) {
                c.send(frame(13207, zrtest::HexBytes("0004 41424344 01")));
                for (int frames = 0; frames < 3; ++frames) c.readFrame();
            } else {
                c.send(send(k.channel, k.text));
                const Bytes reply = c.readFrame();
                ASSERT_EQ(12602, idOf(reply)) << k.what;
                size_t at = 5;
                EXPECT_EQ(k.result, readBig(reply, at, 1)) << k.what;
                EXPECT_EQ(k.channel, readBig(reply, at, 1)) << k.what << ": the channel sent on";
                if (k.speaker) {
                    const Bytes push = c.readFrame();
                    ASSERT_EQ(12603, idOf(push)) << k.what;
                    at = 5;
                    const Line l = lineAt(push, at);
                    EXPECT_EQ(push.size(), at) << k.what;
                    EXPECT_EQ(k.channel, l.channel) << k.what;
                    EXPECT_EQ(k.speaker, l.name) << k.what;
                    if (k.channel == 3) {
                        EXPECT_EQ(k.text, l.text) << k.what << ": the text sent";
                        EXPECT_EQ(10001u, l.id) << k.what;
                        EXPECT_EQ(1u, l.job) << k.what << ": the role leads the guild";
                        EXPECT_GE(l.time, kDeviceTime) << k.what << ": sent now";
                        EXPECT_LE(l.time, latestDeviceSeconds()) << k.what;
                    }
                }
            }
            c.send(frame(13217));
            EXPECT_EQ(13218, idOf(c.readFrame())) << k.what << ": nothing else pushed";

            c.send(frame(12608, zrtest::HexBytes("03")));
            const Bytes talk = c.readFrame();
            ASSERT_EQ(12609, idOf(talk)) << k.what;
            size_t at = 6;
            std::vector<std::string> texts;
            unsigned long long last = 0;
            for (unsigned n = readBig(talk, at, 2); n > 0 && at < talk.size(); --n) {
                const Line l = lineAt(talk, at);
                EXPECT_EQ(3u, l.channel) << k.what;
                EXPECT_GE(l.time, last) << k.what << ": in the order said";
                last = l.time;
                texts.push_back(l.text);
            }
            EXPECT_EQ(talk.size(), at) << k.what << ": the lines fill the reply";
            EXPECT_EQ(k.guildLines, texts) << k.what;
            lastList = texts;
        }
    }
    // A later login's recent list still holds the lines sent.
    Client again(s.port);
    again.send(frame(12608, zrtest::HexBytes("03")));
    const Bytes talk = again.readFrame();
    size_t at = 6;
    std::vector<std::string> texts;
    for (unsigned n = readBig(talk, at, 2); n > 0 && at < talk.size(); --n) texts.push_back(lineAt(talk, at).text);
    EXPECT_EQ(lastList, texts);
}

// The star push of a guild war attack names the enemy fighter attacked, as the
// fighters' list names him; a role id of no enemy fighter is pushed nothing,
// nor is an attack refused.
TEST(DemoServer, ShippedScenarioWarStarPushNamesTheFighterAttacked)
{
    const std::string copy = copyOfShippedScenario("warnames");
    const std::string more = writeScenario("warnames/more.json",
                                           R"({"state": {"base": "scenario.json", "values": {"war_attacks": 6}}, "requests": []})");
    Started s({"--scenario", copy, "--scenario", more});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(13207, zrtest::HexBytes("0004 41424344 01")));
    for (int frames = 0; frames < 3; ++frames) c.readFrame();
    // The enemy side of the fighters' list: role ids and names.
    c.send(frame(13508));
    const Bytes war = c.readFrame();
    ASSERT_EQ(13509, idOf(war));
    std::map<unsigned, std::string> enemy;
    size_t at = 6;
    for (int side = 0; side < 2; ++side)
        for (unsigned n = readBig(war, at, 2); n > 0 && at < war.size(); --n) {
            at += 8;
            readText(war, at);
            at += 8;
            for (unsigned k = readBig(war, at, 2); k > 0 && at < war.size(); --k) {
                const unsigned id = readBig(war, at, 4);
                const std::string name = readText(war, at);
                if (side == 1) enemy[id] = name;
                at += 5;
            }
        }
    ASSERT_EQ(5u, enemy.size());
    const struct {
        const char* what;
        const char* payload;
        unsigned result;
        unsigned defender;  // of the push; 0: none
    } attacks[] = {
        {"许褚", "00000001 00000008 00009C42", 1, 40002},
        {"典韦", "00000001 00000008 00009C43", 1, 40003},
        {"a role id of no enemy fighter", "00000001 00000008 0000270F", 1, 0},
        {"张辽", "00000001 00000008 00009C44", 1, 40004},
        {"夏侯惇", "00000001 00000008 00009C45", 1, 40005},
        {"曹操, by his own entry", "00000001 00000008 00009C41", 1, 40001},
        {"no attack left", "00000001 00000008 00009C42", 2, 0},
    };
    for (const auto& k : attacks) {
        c.send(frame(13510, zrtest::HexBytes(k.payload)));
        const Bytes reply = c.readFrame();
        ASSERT_EQ(13511, idOf(reply)) << k.what;
        EXPECT_EQ(k.result, reply[5]) << k.what;
        if (k.defender) {
            const Bytes push = c.readFrame();
            ASSERT_EQ(13523, idOf(push)) << k.what;
            size_t at = 5;
            EXPECT_EQ(10001u, readBig(push, at, 4)) << k.what;
            EXPECT_EQ(k.defender, readBig(push, at, 4)) << k.what;
            at += 1 + 2 + 1 + 1;
            EXPECT_EQ("演示主公", readText(push, at)) << k.what;
            EXPECT_EQ(enemy[k.defender], readText(push, at)) << k.what << ": the defender, by name";
            EXPECT_EQ("ABCD", readText(push, at)) << k.what << ": the winning guild as named";
            at += 8;
            EXPECT_EQ(10001u, readBig(push, at, 4)) << k.what;
            EXPECT_EQ(k.defender, readBig(push, at, 4)) << k.what;
            EXPECT_EQ(push.size(), at) << k.what;
        }
        c.send(frame(13217));
        EXPECT_EQ(13218, idOf(c.readFrame())) << k.what << ": nothing else pushed";
    }
}

// A building's mility (item 21153, the count its option offers) joins the bag:
// a new stack the first time, the stack's new count when the role holds some,
// and the bag lists it after.
TEST(DemoServer, ShippedScenarioBuildingPutsItsMilityInTheBag)
{
    const std::string copy = copyOfShippedScenario("mility");
    const std::string held =
        writeScenario("mility/held.json", R"({"state": {"base": "scenario.json", "values": {"item_21153": 7}}, "requests": []})");
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* option;
        unsigned short push;
        const char* pushed;
        const char* listed;  // the bag's record of it
    } cases[] = {
        {"none held", {"--scenario", ZR_DEMO_SCENARIO}, "03EB", 10613,
         "00 01 00 00 00 00 00 00 0B F7 52 A1 01 00 00 64 00 00 00 00 00 00", "00 00 00 00 00 00 0B F7 52 A1 01 00 00 64"},
        {"seven held", {"--scenario", copy, "--scenario", held}, "03E9", 10614, "00 01 00 00 00 00 00 00 0B F7 00 0C",
         "00 00 00 00 00 00 0B F7 52 A1 01 00 00 0C"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Started s(k.args);
        ASSERT_GT(s.port, 0) << s.server.errors();
        Client c(s.port);
        c.send(frame(13207, zrtest::HexBytes("0004 41424344 01")));
        EXPECT_EQ(13208u, idOf(c.readFrame()));
        for (unsigned short id : {10111, 10109}) EXPECT_EQ(id, idOf(c.readFrame()));
        c.send(frame(13236, zrtest::HexBytes(k.option)));
        EXPECT_EQ("00", payloadOf(c.readFrame()));
        for (int i = 0; i < 3; ++i) c.readFrame();  // the price, the reputation and the guild's experience
        Bytes push = c.readFrame();
        EXPECT_EQ(k.push, idOf(push));
        EXPECT_EQ(k.pushed, payloadOf(push));
        c.send(frame(10601));
        EXPECT_EQ(10602u, idOf(c.readFrame()));
        const std::string stacks = payloadOf(c.readFrame());
        EXPECT_NE(std::string::npos, stacks.find(k.listed)) << stacks;
    }
}

// The energy windows are the day's noon, afternoon and late night in the
// server's time zone, whatever the hour it started at; a claim counts only
// inside its window and once a day.
TEST(DemoServer, ShippedScenarioEnergyWindowsAreTheDaysHoursInLocalTime)
{
    auto u32 = [](unsigned long v) {
        return zrtest::ToHex(Bytes{(unsigned char)(v >> 24), (unsigned char)(v >> 16), (unsigned char)(v >> 8), (unsigned char)v});
    };
    // The windows of the day whose local midnight is `midnight`, window 1 in the claimed state `got1`.
    auto windows = [&](unsigned long midnight, int got1) {
        return "00 03 01 " + u32(midnight + 43200) + " " + u32(midnight + 50400) + " 14 0" + std::to_string(got1) +
               " 01 02 " + u32(midnight + 64800) + " " + u32(midnight + 72000) + " 14 00 01 03 " +
               u32(midnight + 75600) + " " + u32(midnight + 86400) + " 14 00 01";
    };
    const struct {
        const char* zone;
        unsigned long midnight;  // 2026-12-24 00:00 there
    } zones[] = {{"UTC0", 1798070400}, {"CST-8", 1798041600}};
    for (const auto& z : zones) {
        SCOPED_TRACE(z.zone);
        {
            // Past the noon window at 23:20: the late-night one is open, the others refuse.
            Started s({"--scenario", ZR_DEMO_SCENARIO}, {std::string("TZ=") + z.zone, "ZR_DEVICE_TIME=2026-12-24 23:20"});
            ASSERT_GT(s.port, 0) << s.server.errors();
            Client c(s.port);
            c.send(frame(11943));
            EXPECT_EQ(windows(z.midnight, 0), payloadOf(c.readFrame()));
            c.send(frame(10126, zrtest::HexBytes("01")));
            EXPECT_EQ("02", payloadOf(c.readFrame())) << "noon is over";
            c.send(frame(10126, zrtest::HexBytes("03")));
            EXPECT_EQ("01", payloadOf(c.readFrame()));
            Bytes push = c.readFrame();
            EXPECT_EQ(10114u, idOf(push));
            EXPECT_EQ("00 64", payloadOf(push).substr(0, 5)) << "80 and the claim's 20";
        }
        {
            Started s({"--scenario", ZR_DEMO_SCENARIO}, {std::string("TZ=") + z.zone, "ZR_DEVICE_TIME=2026-12-24 12:30"});
            ASSERT_GT(s.port, 0) << s.server.errors();
            Client c(s.port);
            const struct {
                const char* window;
                const char* result;
            } claims[] = {{"02", "02"}, {"01", "01"}, {"01", "03"}, {"03", "02"}, {"07", "02"}};
            for (const auto& k : claims) {
                c.send(frame(10126, zrtest::HexBytes(k.window)));
                Bytes reply = c.readFrame();
                EXPECT_EQ(10127u, idOf(reply));
                EXPECT_EQ(k.result, payloadOf(reply)) << "window " << k.window;
                if (std::string(k.result) == "01") EXPECT_EQ(10114u, idOf(c.readFrame()));
            }
            c.send(frame(11943));
            EXPECT_EQ(windows(z.midnight, 2), payloadOf(c.readFrame())) << "window 1 claimed";
        }
    }
}

// A lieutenant batch refresh asks for VIP 5: the demo role, VIP 2, is refused
// for any slot, and nothing is spent, pushed or drawn.
TEST(DemoServer, ShippedScenarioRefusesTheLieutenantBatchBelowVipFive)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    for (const char* slot : {"02 01", "02 02", "02 05"}) {
        c.send(frame(10467, zrtest::HexBytes(slot)));
        Bytes refused = c.readFrame();
        EXPECT_EQ(10468u, idOf(refused)) << slot;
        EXPECT_EQ("02 04", payloadOf(refused)) << slot;
    }
    c.send(frame(10472));
    EXPECT_EQ("00 03", payloadOf(c.readFrame())) << "no push after the refusals, the free refreshes all left";
    c.send(frame(10459));
    const std::string info = payloadOf(c.readFrame());
    EXPECT_EQ(0u, info.find("00 02 01 00 6D 00 00 CC 01 01 2E 00")) << info;
    EXPECT_NE(std::string::npos, info.find("00 05 01 00 67 00 00 CC 01 01 2E 00")) << "the five results still waiting: " << info;
    c.send(frame(10101));
    EXPECT_EQ(880u, roleValues(c.readFrame()).gold);
}

// A single refresh of slot 1 keeps its locked attack (204) while the others
// are drawn; it is free three times, then takes the two 回春丹 of one lock,
// then the last one and 20 gold, then 40 gold.
TEST(DemoServer, ShippedScenarioRefreshesALieutenantFreeThenWithPills)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const struct {
        std::vector<unsigned short> pushes;
        const char* last;  // the last push's payload
    } refreshes[] = {{{}, ""}, {{}, ""}, {{}, ""},
                     {{10614}, "00 01 00 00 00 00 00 00 0B C0 00 05"},
                     {{10614}, "00 01 00 00 00 00 00 00 0B C0 00 03"},
                     {{10614}, "00 01 00 00 00 00 00 00 0B C0 00 01"},
                     {{10111, 10619}, "00 01 00 00 00 00 00 00 0B C0"},
                     {{10111}, "00 00 03 34"}};
    for (const auto& r : refreshes) {
        c.send(frame(10467, zrtest::HexBytes("01 01")));
        EXPECT_EQ("01 01 00 01 01 00 6D 00 00 CC 01 01 2F 00", payloadOf(c.readFrame())) << "special 109, attack 204 kept, HP 303";
        Bytes push;
        for (unsigned short id : r.pushes) {
            push = c.readFrame();
            ASSERT_EQ(id, idOf(push)) << r.last;
        }
        if (!r.pushes.empty()) EXPECT_EQ(r.last, payloadOf(push));
    }
    EXPECT_EQ(820u, roleRecordAfter(c, "the table's pushes").gold) << "880, less 20 and 40";
}

// The lieutenant locks are kept: two columns at most, a column locked or
// unlocked twice is refused, a slot not unlocked refuses both; a refresh keeps
// the locked columns and costs what its lock count asks (ger_assistant_lock.xml),
// and the next login lists the slots as they stand.
TEST(DemoServer, ShippedScenarioKeepsTheLieutenantLocksAndPricesRefreshesByThem)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const std::vector<ReplyStep> steps = {
        {"slot 1's attack, locked already", 10463, "01 02", "02", {}},
        {"its HP locked", 10463, "01 03", "01", {}},
        {"a third lock", 10463, "01 01", "05", {}},
        {"slot 2 refreshed free", 10467, "01 02", "01 01 00 01 02 00 6A 00 00 CB 00 01 30 00", {}},
        {"again", 10467, "01 02", "01 01 00 01 02 00 6A 00 00 CB 00 01 30 00", {}},
        {"and the last free one", 10467, "01 02", "01 01 00 01 02 00 6A 00 00 CB 00 01 30 00", {}},
        {"slot 1 with two locks: three 回春丹 of the seven, attack and HP kept", 10467, "01 01",
         "01 01 00 01 01 00 6D 00 00 CC 01 01 2E 01", {"00 01 00 00 00 00 00 00 0B C0 00 04"}},
        {"its attack unlocked", 10465, "01 02", "01", {}},
        {"and again", 10465, "01 02", "02", {}},
        {"slot 1 with one lock: two 回春丹 of the four", 10467, "01 01",
         "01 01 00 01 01 00 6D 00 00 CD 00 01 2E 01", {"00 01 00 00 00 00 00 00 0B C0 00 02"}},
        {"slot 1 with one lock: the last two 回春丹, no gold", 10467, "01 01",
         "01 01 00 01 01 00 6D 00 00 CD 00 01 2E 01", {"00 00 03 70", "00 01 00 00 00 00 00 00 0B C0"}},
        {"slot 2 without a lock or 回春丹: 10 gold", 10467, "01 02", "01 01 00 01 02 00 6A 00 00 CB 00 01 30 00",
         {"00 00 03 66"}},
        {"slot 1, one lock, no 回春丹: 40 gold", 10467, "01 01", "01 01 00 01 01 00 6D 00 00 CD 00 01 2E 01",
         {"00 00 03 3E"}},
        {"slot 3, not unlocked: refreshed", 10467, "01 03", "01 02", {}},
        {"locked", 10463, "03 01", "03", {}},
        {"unlocked", 10465, "03 01", "03", {}},
    };
    playSteps(c, steps);
    c.send(frame(10459));
    EXPECT_EQ(0u, payloadOf(c.readFrame()).find("00 02 01 00 6D 00 00 CD 00 01 2E 01 02 00 6A 00 00 CB 00 01 30 00"))
        << "no push left over; the slots as the refreshes left them";
    c.send(frame(10101));
    EXPECT_EQ(830u, roleValues(c.readFrame()).gold);
}

// A bought lieutenant slot locks, unlocks and refreshes as slots 1 and 2 do:
// two locks at most, the locked columns kept, free while free refreshes last
// and then priced by its locks; before it is bought, and for a slot not bought,
// each is refused, and the slot's list shows it as the requests left it.
TEST(DemoServer, ShippedScenarioRefreshesAndLocksABoughtLieutenantSlot)
{
    const std::string copy = copyOfShippedScenario("aides");
    const std::string known = writeScenario(
        "aides/known.json", R"({"state": {"base": "scenario.json", "values": {"level": 36, "reputation": 4500}}, "requests": []})");
    Started s({"--scenario", copy, "--scenario", known});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const std::vector<ReplyStep> steps = {
        {"slot 3 refreshed before it is bought", 10467, "01 03", "01 02", {}},
        {"locked before", 10463, "03 01", "03", {}},
        {"unlocked before", 10465, "03 01", "03", {}},
        {"slot 3 bought", 10456, "03", "01 00 01 03 00 65 00 00 C9 00 01 2D 00", {"00 00 09 C4"}},
        {"its attack locked", 10463, "03 02", "01", {}},
        {"again", 10463, "03 02", "02", {}},
        {"its HP locked", 10463, "03 03", "01", {}},
        {"a third lock", 10463, "03 01", "05", {}},
        {"refreshed free: the special drawn, attack and HP kept", 10467, "01 03", "01 01 00 01 03 00 6E 00 00 C9 01 01 2D 01", {}},
        {"its HP unlocked", 10465, "03 03", "01", {}},
        {"again", 10465, "03 03", "02", {}},
        {"refreshed free: HP drawn", 10467, "01 03", "01 01 00 01 03 00 6E 00 00 C9 01 01 2E 00", {}},
        {"the last free refresh", 10467, "01 03", "01 01 00 01 03 00 6E 00 00 C9 01 01 2E 00", {}},
        {"one lock: two 回春丹 of the seven", 10467, "01 03", "01 01 00 01 03 00 6E 00 00 C9 01 01 2E 00",
         {"00 01 00 00 00 00 00 00 0B C0 00 05"}},
        {"slot 4, not bought, refreshed", 10467, "01 04", "01 02", {}},
        {"locked", 10463, "04 01", "03", {}},
        {"unlocked", 10465, "04 01", "03", {}},
    };
    playSteps(c, steps);
    c.send(frame(10459));
    const std::string attributes = payloadOf(c.readFrame());
    EXPECT_EQ(0u, attributes.find("00 03 01 ")) << "no push left over: " << attributes;
    EXPECT_NE(std::string::npos, attributes.find(" 03 00 6E 00 00 C9 01 01 2E 00 ")) << attributes;
    c.send(frame(10472));
    EXPECT_EQ("00 00", payloadOf(c.readFrame())) << "the free refreshes spent";
}

// Each of slots 3 to 6, once bought, keeps its own locks and draws its own
// attributes, which the slots' list gives.
TEST(DemoServer, ShippedScenarioRefreshesEachBoughtLieutenantSlot)
{
    const std::string copy = copyOfShippedScenario("aides");
    const std::string bought = writeScenario(
        "aides/bought.json",
        R"({"state": {"base": "scenario.json", "values": {"lieu3_open": 1, "lieu4_open": 1, "lieu5_open": 1, "lieu6_open": 1, "lieu_free": 10}}, "requests": []})");
    Started s({"--scenario", copy, "--scenario", bought});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const struct {
        unsigned char slot;
        const char* locked;  // the refresh with its special locked
        const char* drawn;   // the refresh after it is unlocked
    } slots[] = {
        {3, "01 01 00 01 03 00 65 01 00 CA 00 01 2E 00", "01 01 00 01 03 00 6E 00 00 CA 00 01 2E 00"},
        {4, "01 01 00 01 04 00 66 01 00 CB 00 01 2F 00", "01 01 00 01 04 00 6F 00 00 CB 00 01 2F 00"},
        {5, "01 01 00 01 05 00 68 01 00 CC 00 01 30 00", "01 01 00 01 05 00 69 00 00 CC 00 01 30 00"},
        {6, "01 01 00 01 06 00 6B 01 00 CD 00 01 31 00", "01 01 00 01 06 00 70 00 00 CD 00 01 31 00"},
    };
    for (const auto& k : slots) {
        c.send(frame(10463, {k.slot, 1}));
        EXPECT_EQ("01", payloadOf(c.readFrame())) << "slot " << int(k.slot) << " locked";
        c.send(frame(10467, {1, k.slot}));
        EXPECT_EQ(k.locked, payloadOf(c.readFrame())) << "slot " << int(k.slot);
        c.send(frame(10465, {k.slot, 1}));
        EXPECT_EQ("01", payloadOf(c.readFrame())) << "slot " << int(k.slot) << " unlocked";
        c.send(frame(10467, {1, k.slot}));
        EXPECT_EQ(k.drawn, payloadOf(c.readFrame())) << "slot " << int(k.slot);
    }
    c.send(frame(10459));
    const std::string attributes = payloadOf(c.readFrame());
    EXPECT_EQ(0u, attributes.find("00 06 01 ")) << "no push left over: " << attributes;
    for (const auto& k : slots)
        EXPECT_NE(std::string::npos, attributes.find(std::string(k.drawn).substr(12))) << attributes;
}

// A batch result kept becomes slot 1's attributes and ends the waiting, which
// a later list and a second choice find; giving the batch up ends it too.
TEST(DemoServer, ShippedScenarioKeepsOrGivesUpTheWaitingLieutenantBatch)
{
    {
        Started s({"--scenario", ZR_DEMO_SCENARIO});
        ASSERT_GT(s.port, 0) << s.server.errors();
        Client c(s.port);
        c.send(frame(10474, zrtest::HexBytes("01")));
        EXPECT_EQ("00 01 00 6A 00 00 CC 01 01 31 00", payloadOf(c.readFrame())) << "result 2: 106, 204 locked, 305";
        c.send(frame(10474, zrtest::HexBytes("00")));
        EXPECT_EQ("01", payloadOf(c.readFrame())) << "none waiting";
        c.send(frame(10459));
        const std::string info = payloadOf(c.readFrame());
        EXPECT_EQ(0u, info.find("00 02 01 00 6A 00 00 CC 01 01 31 00")) << info;
        EXPECT_EQ(info.size() - 5, info.rfind("00 00")) << "no batch results: " << info;
        c.send(frame(10472));
        EXPECT_EQ("00 02", payloadOf(c.readFrame())) << "the choice took a free refresh";
    }
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(10476));
    EXPECT_EQ("00", payloadOf(c.readFrame()));
    c.send(frame(10474, zrtest::HexBytes("00")));
    EXPECT_EQ("01", payloadOf(c.readFrame())) << "given up";
    c.send(frame(10474, zrtest::HexBytes("07")));
    EXPECT_EQ("02", payloadOf(c.readFrame())) << "no such index";
}

// A lieutenant slot is bought with the reputation of its row, from its level
// and once: the reputation left is pushed, the slot is listed unlocked with
// its attributes from then on, and a purchase refused changes nothing.
TEST(DemoServer, ShippedScenarioSellsLieutenantSlotsForReputation)
{
    const std::string copy = copyOfShippedScenario("aides");
    const std::string known = writeScenario(
        "aides/known.json", R"({"state": {"base": "scenario.json", "values": {"level": 36, "reputation": 4500}}, "requests": []})");
    Started s({"--scenario", copy, "--scenario", known});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const struct {
        const char* what;
        unsigned char slot;
        const char* reply;  // 10457's payload
        long long reputation;  // pushed as 10110 (-1: no push)
    } steps[] = {
        {"slot 5 opens at level 40", 5, "02", -1},
        {"slot 3 for 2000", 3, "01 00 01 03 00 65 00 00 C9 00 01 2D 00", 2500},
        {"slot 4 for 3000, with 2500", 4, "03", -1},
        {"slot 3 again", 3, "04", -1},
        {"slot 1, unlocked from the start", 1, "04", -1},
    };
    for (const auto& k : steps) {
        c.send(frame(10456, {k.slot}));
        Bytes reply = c.readFrame();
        EXPECT_EQ(10457u, idOf(reply)) << k.what;
        EXPECT_EQ(k.reply, payloadOf(reply)) << k.what;
        if (k.reputation < 0) continue;
        Bytes push = c.readFrame();
        ASSERT_EQ(10110u, idOf(push)) << k.what;
        EXPECT_EQ(k.reputation, (long long)lastU32(push)) << k.what;
    }
    c.send(frame(10469));
    EXPECT_EQ("00 03 01 02 03", payloadOf(c.readFrame())) << "the slots unlocked, the one bought among them";
    c.send(frame(10459));
    const std::string attributes = payloadOf(c.readFrame());
    EXPECT_EQ(0u, attributes.find("00 03 01 ")) << attributes;
    EXPECT_NE(std::string::npos, attributes.find(" 03 00 65 00 00 C9 00 01 2D 00 ")) << attributes;
    EXPECT_EQ(2500u, roleRecordAfter(c, "the refusals").reputation);
}

// The shipped role's 1700 reputation buys no slot: the purchase is refused
// and the slots stay as they were.
TEST(DemoServer, ShippedScenarioRefusesALieutenantSlotShortOfReputation)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    c.send(frame(10456, {3}));
    EXPECT_EQ("03", payloadOf(c.readFrame()));
    c.send(frame(10469));
    EXPECT_EQ("00 02 01 02", payloadOf(c.readFrame())) << "no push, slot 3 still locked";
    c.send(frame(10101));
    EXPECT_EQ(1700u, roleValues(c.readFrame()).reputation);
}

// The supreme forge takes the costs of its table, 500 gold, 200000 silver and
// two 五星将魂, and the treasure it consumes, fails and refunds 50 of the gold:
// the consumed treasure's deletion comes ahead of the reply, the gold, silver
// and the stack are pushed as they stand after it, and the bag's next list
// holds the forged treasure at its rank without the consumed ones; short of
// any of them it is refused and nothing moves, the treasure it names kept.
TEST(DemoServer, ShippedScenarioSupremeForgeTakesItsCostsAndRefundsPartOfTheGold)
{
    const std::string copy = copyOfShippedScenario("forge");
    // The forged 玉玺 (3040, rank 9) and three rank-0 玉玺 to consume (3006, 3041, 3042).
    const std::string rich = writeScenario("forge/rich.json", R"({"state": {"base": "scenario.json",
        "values": {"gold": 3000, "coin": 700000, "item_21143": 4},
        "lists": {"bag": [
          [{"u64": 3040}, {"u16": 14003}, {"u8": 1}, {"u8": 9}, {"u16": 1}, {"u32": 0}, {"u16": 8250}],
          [{"u64": 3006}, {"u16": 14003}, {"u8": 1}, {"u8": 0}, {"u16": 1}, {"u32": 0}, {"u16": 0}],
          [{"u64": 3041}, {"u16": 14003}, {"u8": 1}, {"u8": 0}, {"u16": 1}, {"u32": 0}, {"u16": 0}],
          [{"u64": 3042}, {"u16": 14003}, {"u8": 1}, {"u8": 0}, {"u16": 1}, {"u32": 0}, {"u16": 0}]]}},
        "requests": []})");
    Started s({"--scenario", copy, "--scenario", rich});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const struct {
        const char* what;
        const char* material;  // the consumed treasure's uid
        const char* deleted;   // the 10619 ahead of the reply ("": none)
        const char* reply;     // 10636's payload
        long long gold, coin;
        unsigned short stack;  // 10614 with the count left, 10619 when none is (0: no push)
        const char* stackPayload;
    } steps[] = {
        {"the first forge, consuming 3006", "0000000000000BBE", "00 01 00 00 00 00 00 00 0B BE",
         "07 00 00 00 00 00 00 0B E0 00 00 00 32", 2550, 500000, 10614, "00 01 00 00 00 00 00 00 0B F6 00 02"},
        {"the second, consuming 3041 with the last two 五星将魂", "0000000000000BE1", "00 01 00 00 00 00 00 00 0B E1",
         "07 00 00 00 00 00 00 0B E0 00 00 00 32", 2100, 300000, 10619, "00 01 00 00 00 00 00 00 0B F6"},
        {"a third without 五星将魂", "0000000000000BE2", "", "05 00 00 00 00 00 00 0B E0 00 00 00 00", 0, 0, 0, ""},
    };
    for (const auto& k : steps) {
        c.send(frame(10635, zrtest::HexBytes(std::string("0000000000000BE0 0000000000000000 ") + k.material)));
        if (*k.deleted) {
            Bytes deleted = c.readFrame();
            ASSERT_EQ(10619u, idOf(deleted)) << k.what;
            EXPECT_EQ(k.deleted, payloadOf(deleted)) << k.what;
        }
        Bytes reply = c.readFrame();
        EXPECT_EQ(10636u, idOf(reply)) << k.what;
        EXPECT_EQ(k.reply, payloadOf(reply)) << k.what;
        if (!k.stack) continue;
        Bytes gold = c.readFrame();
        ASSERT_EQ(10111u, idOf(gold)) << k.what;
        EXPECT_EQ(k.gold, (long long)lastU32(gold)) << k.what;
        Bytes coin = c.readFrame();
        ASSERT_EQ(10109u, idOf(coin)) << k.what;
        EXPECT_EQ(k.coin, (long long)lastU32(coin)) << k.what;
        Bytes stack = c.readFrame();
        EXPECT_EQ(k.stack, idOf(stack)) << k.what;
        EXPECT_EQ(k.stackPayload, payloadOf(stack)) << k.what;
    }
    c.send(frame(10101));
    Bytes role = c.readFrame();
    ASSERT_EQ(10102u, idOf(role)) << "no push after the refusal";
    EXPECT_EQ(2100u, roleValues(role).gold);
    EXPECT_EQ(300000u, roleValues(role).coin);
    ASSERT_EQ(10186u, idOf(c.readFrame())) << "the caps after the role";
    c.send(frame(10601));
    EXPECT_EQ("02 01 00 02 00 00 00 00 00 00 0B E0 36 B3 01 09 00 01 00 00 00 00 20 3A"
              " 00 00 00 00 00 00 0B E2 36 B3 01 00 00 01 00 00 00 00 00 00",
              payloadOf(c.readFrame()))
        << "the forged 玉玺 at rank 9 and the one the refused forge named";
}

// A campaign fight gives each lineup general the dungeon's experience: its
// new values are pushed as 10405, its level following the experience, and
// the roster of a later login lists them.
TEST(DemoServer, ShippedScenarioFightsKeepTheGeneralsExperienceInTheRoster)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    // 华元化's values after its uid: quality 0, the level, attack 240, HP 1800, power 600, the experience.
    auto huaYuanHua = [](const char* level, const char* exp) {
        return std::string("00 00 00 ") + level + " 00 00 00 F0 00 00 07 08 00 00 00 00 00 00 02 58 00 00 00 00 00 00 " + exp;
    };
    const std::string uid = "00 00 00 00 00 01 86 AB";
    {
        Client c(s.port);
        // 华元化 (100011, level 1 at 33 of the 100 that end it) to lineup position 2.
        c.send(frame(10407, zrtest::HexBytes("02 00000000000186AB")));
        EXPECT_EQ(10408u, idOf(c.readFrame()));
        const struct {
            const char* what;
            std::string update;  // 10405's payload after the uid
            const char* entries;  // the fight's experience entries: position, 190 and the level-up flag
        } fights[] = {
            {"虎牢关's 190: 223 is level 2", huaYuanHua("02", "00 DF"), "00 06 01 00 00 00 BE 00 02 00 00 00 BE 01 03 00 00 00 BE 00 "},
            {"413: level 3", huaYuanHua("03", "01 9D"), "00 06 01 00 00 00 BE 00 02 00 00 00 BE 01 03 00 00 00 BE 00 "},
            {"603: level 3 still", huaYuanHua("03", "02 5B"), "00 06 01 00 00 00 BE 00 02 00 00 00 BE 00 03 00 00 00 BE 00 "},
        };
        for (const auto& f : fights) {
            c.send(frame(10206, zrtest::HexBytes("00 08")));
            Bytes fight = c.readFrame();
            ASSERT_EQ(10207u, idOf(fight)) << f.what;
            EXPECT_NE(std::string::npos, payloadOf(fight).find(f.entries)) << f.what << ": " << payloadOf(fight);
            for (unsigned id : {10114, 10108, 10109, 10613}) ASSERT_EQ(id, idOf(c.readFrame())) << f.what;
            std::set<std::string> updated;
            std::string update;
            for (int k = 0; k < 6; ++k) {
                Bytes push = c.readFrame();
                ASSERT_EQ(10405u, idOf(push)) << f.what;
                const std::string p = payloadOf(push);
                updated.insert(p.substr(0, uid.size()));
                if (p.compare(0, uid.size(), uid) == 0) update = p.substr(uid.size() + 1);
            }
            EXPECT_EQ(6u, updated.size()) << f.what << ": one for each lineup general";
            EXPECT_EQ(0u, updated.count("00 00 00 00 00 01 86 A2")) << f.what << ": 关长风 left the lineup";
            EXPECT_EQ(f.update, update) << f.what;
        }
    }
    // A later login's roster: 华元化 (type 10013) and 赵云飞 at 185533 + 3 * 190, level 22.
    Client again(s.port);
    again.send(frame(10401));
    EXPECT_EQ(10402u, idOf(again.readFrame()));
    const std::string roster = payloadOf(again.readFrame());
    EXPECT_NE(std::string::npos, roster.find(uid + " 27 1D " + huaYuanHua("03", "02 5B"))) << roster;
    EXPECT_NE(std::string::npos, roster.find("00 00 00 00 00 01 86 A1 27 11 00 03 00 16 ")) << roster;
    EXPECT_NE(std::string::npos, roster.find("00 00 00 00 00 02 D6 F7")) << roster;
    EXPECT_NE(std::string::npos, roster.find("00 00 00 00 00 01 86 A2 27 12 00 00 00 14 ")) << "关长风 as it was";
    EXPECT_NE(std::string::npos, roster.find("00 00 00 00 00 02 22 E0")) << "关长风's 140000";
}

// The own mine is the type last bought, at the price the own mine offers it
// at: its record, its place among the explored mines and its detail say so.
TEST(DemoServer, ShippedScenarioOwnMineIsTheTypeBought)
{
    const std::string copy = copyOfShippedScenario("rich");
    const std::string rich =
        writeScenario("rich/rich.json", R"({"state": {"base": "scenario.json", "values": {"gold": 12000}}, "requests": []})");
    Started s({"--scenario", copy, "--scenario", rich});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    auto typeHeld = [&c] {
        c.send(frame(13708));
        const std::string own = payloadOf(c.readFrame());
        return own.substr(0, 11);
    };
    EXPECT_EQ("00 00 00 03", typeHeld()) << "a silver mine to begin with";
    c.send(frame(13712, zrtest::HexBytes("00000004")));
    EXPECT_EQ("01", payloadOf(c.readFrame()));
    Bytes push = c.readFrame();
    ASSERT_EQ(10111u, idOf(push));
    EXPECT_EQ(2000u, lastU32(push)) << "the gold mine's 10000";
    EXPECT_EQ("00 00 00 04", typeHeld());
    c.send(frame(13712, zrtest::HexBytes("00000005")));
    EXPECT_EQ("00", payloadOf(c.readFrame())) << "20000 for the jade mine: short";
    EXPECT_EQ("00 00 00 04", typeHeld()) << "nothing pushed; the gold mine still";
    // The own mine among the explored ones and its detail: level 31, power 52000, then the type.
    const std::string ownMine = "00 00 00 1F 00 00 CB 20 00 00 00 04";
    c.send(frame(13703));
    EXPECT_NE(std::string::npos, payloadOf(c.readFrame()).find(ownMine));
    c.send(frame(13738, zrtest::HexBytes("00002711")));
    EXPECT_NE(std::string::npos, payloadOf(c.readFrame()).find(ownMine));
}

// A title takes its step's silver, reputation and items (ger_letter.xml),
// pushed ahead of the reply as counts or, for a stack used up, its deletion;
// a step the role can't pay, a role level below the step's and the highest
// title are refused and change nothing. A general the session gains takes
// its titles as a shipped one, one of fewer stars or not held none. The next
// title list, that of a later connection, and the role record read the store.
TEST(DemoServer, ShippedScenarioPromotesTitlesForTheirCost)
{
    typedef std::vector<std::pair<unsigned short, std::string> > Frames;  // id and payload, the reply last
    const std::string pills = "00 01 00 00 00 00 00 00 0B C0";  // 回春丹, uid 3008
    const std::string exp = "00 01 00 00 00 00 00 00 0B C1";    // 经验丹
    const std::string stamina = "00 01 00 00 00 00 00 00 0B C2";  // 体力丹
    const std::string boxes = "00 01 00 00 00 00 00 00 0B C3";    // 黄金宝箱
    struct Case {
        const char* what;
        const char* general;  // the payload of `request`
        Frames frames;
        unsigned short request = 14505;
    };
    const Case shipped[] = {
        {"孙仲山's first title", "00000000000186A6",
         {{10109, "00 00 E2 90"}, {10110, "00 00 04 B0"}, {10614, exp + " 00 09"}, {10614, pills + " 00 05"}, {14506, "01"}}},
        {"曹孟川's second: 100000 silver, 58000 left", "00000000000186A4", {{14506, "03"}}},
        {"关长风's first", "00000000000186A2",
         {{10109, "00 00 1F 40"}, {10110, "00 00 02 BC"}, {10614, exp + " 00 06"}, {10614, pills + " 00 03"}, {14506, "01"}}},
        {"张翼德's first: 8000 silver left", "00000000000186A3", {{14506, "03"}}},
        {"赵云飞's third: role level 40", "00000000000186A1", {{14506, "02"}}},
        {"a general the demo keeps no title for", "00000000000186A8", {{14506, "04"}}},
    };
    const std::string copy = copyOfShippedScenario("titles");
    const std::string rich = writeScenario("titles/rich.json", R"({"state": {"base": "scenario.json", "values":
        {"coin": 300000, "reputation": 5000, "item_19002": 8, "item_19003": 2, "title_100007": 5}}, "requests": []})");
    const Case richer[] = {
        {"曹孟川's second: the 体力丹 used up", "00000000000186A4",
         {{10109, "00 03 0D 40"}, {10110, "00 00 0F A0"}, {10614, exp + " 00 03"}, {10614, pills + " 00 04"},
          {10619, stamina}, {10614, boxes + " 00 02"}, {14506, "01"}}},
        {"孙仲山's first: the last 经验丹", "00000000000186A6",
         {{10109, "00 02 49 F0"}, {10110, "00 00 0D AC"}, {10619, exp}, {10614, pills + " 00 02"}, {14506, "01"}}},
        {"关长风's first: no 经验丹 left", "00000000000186A2", {{14506, "03"}}},
        {"周公瑾 at the highest title", "00000000000186A7", {{14506, "05"}}},
    };
    const std::string drawn = "00 00 00 00 00 01 87 05";  // 诸葛青, the first uid of ger_uid
    const Case gained[] = {
        {"诸葛青 before it is drawn", "0000000000018705", {{14506, "04"}}},
        {"a draw of 诸葛青 (four stars, 199 gold)", "015DC1",
         {{12004, "01 00 02 06 52 96 00 01 07 27 14 00 01"}, {10111, "00 00 02 A9"},
          {10613, "00 01 00 00 00 00 00 00 0B F5 52 96 01 00 00 01 00 00 00 00 00 00"},
          {10406, drawn + " 27 14 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 84 00 00 00 00 00 00 00 00"}},
         12003},
        {"诸葛青's first title", "0000000000018705",
         {{10109, "00 00 E2 90"}, {10110, "00 00 04 B0"}, {10614, exp + " 00 09"}, {10614, pills + " 00 05"}, {14506, "01"}}},
        {"诸葛青's second: 100000 silver, 58000 left", "0000000000018705", {{14506, "03"}}},
        {"陆伯言 composed (three stars)", "4E22", {{10632, "01 4E 22"}, {10406, "00 00 00 00 00 01 86 BF 27 1A 00 00 00 01 00 00 01 68 00 00 0A 8C 00 00 00 00 00 00 03 84 00 00 00 00 00 00 00 00"}}, 10631},
        {"陆伯言: of fewer stars", "00000000000186BF", {{14506, "04"}}},
        {"a short payload", "000186A1", {{14506, "04"}}},
    };
    const struct {
        std::vector<std::string> args;
        const Case* cases;
        size_t count;
        const char* titles;  // uids with their title codes in the next list
        const char* unlisted;  // a uid the list lacks
        const char* entries;   // their count
        unsigned coin, reputation;
    } runs[] = {
        {{"--scenario", ZR_DEMO_SCENARIO}, shipped, sizeof(shipped) / sizeof(shipped[0]),
         "000186A1:2712 000186A2:2711 000186A3:2710 000186A4:2711 000186A6:2711", "000186A8", "00 09", 8000, 700},
        {{"--scenario", copy, "--scenario", rich}, richer, sizeof(richer) / sizeof(richer[0]),
         "000186A1:2712 000186A2:2710 000186A3:2710 000186A4:2712 000186A6:2711", "000186A8", "00 09", 150000, 3500},
        {{"--scenario", ZR_DEMO_SCENARIO}, gained, sizeof(gained) / sizeof(gained[0]),
         "000186A1:2712 000186A6:2710 00018705:2711", "000186BF", "00 0A", 58000, 1200},
    };
    for (const auto& run : runs) {
        Started s(run.args);
        ASSERT_GT(s.port, 0) << s.server.errors();
        Client c(s.port);
        for (size_t i = 0; i < run.count; ++i) {
            const Case& k = run.cases[i];
            c.send(frame(k.request, zrtest::HexBytes(k.general)));
            for (const auto& f : k.frames) {
                Bytes b = c.readFrame();
                EXPECT_EQ(f.first, idOf(b)) << k.what;
                EXPECT_EQ(f.second, payloadOf(b)) << k.what;
            }
        }
        auto checkList = [&](Client& asker, const char* connection) {
            asker.send(frame(14501));
            Bytes list = asker.readFrame();
            ASSERT_EQ(14502u, idOf(list)) << "no more pushes than the table's";
            const std::string listed = payloadOf(list);
            EXPECT_EQ(0u, listed.find(run.entries)) << listed << connection;
            auto hexOf = [](const std::string& digits) {
                std::string out;
                for (size_t i = 0; i < digits.size(); i += 2) out += (i ? " " : "") + digits.substr(i, 2);
                return out;
            };
            std::istringstream codes(run.titles);
            for (std::string pair; codes >> pair;) {
                // u32 title code, u64 uid
                const std::string entry = "00 00 " + hexOf(pair.substr(9)) + " 00 00 00 00 " + hexOf(pair.substr(0, 8));
                EXPECT_NE(std::string::npos, listed.find(entry)) << entry << " in " << listed << connection;
            }
            const std::string unlisted = "00 00 00 00 " + hexOf(run.unlisted);
            EXPECT_EQ(std::string::npos, listed.find(unlisted)) << unlisted << " in " << listed << connection;
        };
        checkList(c, "");
        Client later(s.port);
        checkList(later, " (a later connection)");
        later.send(frame(10101));
        RoleValues role = roleValues(later.readFrame());
        EXPECT_EQ(run.coin, role.coin);
        EXPECT_EQ(run.reputation, role.reputation);
    }
}

// An equipment rank-up spends its silver until the role has too little: then
// it is refused with the item and material it named, and nothing is pushed.
TEST(DemoServer, ShippedScenarioRefusesARankUpShortOfSilver)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    const char* const rankUp = "00000000000007D2 0000000000000BCF 00000000000186A1 0000000000000000";
    for (int left = 100000; left > 0; left -= 8000) {
        c.send(frame(10625, zrtest::HexBytes(rankUp)));
        EXPECT_EQ(0u, payloadOf(c.readFrame()).find("01")) << left;
        Bytes push = c.readFrame();
        ASSERT_EQ(10109u, idOf(push));
        EXPECT_EQ((unsigned)left, lastU32(push));
    }
    c.send(frame(10625, zrtest::HexBytes(rankUp)));
    Bytes refused = c.readFrame();
    EXPECT_EQ(10626u, idOf(refused));
    EXPECT_EQ("06 00 00 00 00 00 00 07 D2 00 00 00 00 00 00 0B CF", payloadOf(refused));
    EXPECT_EQ(4000u, roleRecordAfter(c, "the refusal").coin);
}

// A first title, the god ascension and the star-slot refresh spend the
// state's reputation and push what is left; a refresh the role can't pay is
// refused.
TEST(DemoServer, ShippedScenarioSpendsReputationThroughTheRoleStore)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    auto reputationOf = [](const Bytes& push) {
        size_t at = 5;
        return readBig(push, at, 4);
    };
    c.send(frame(14505, zrtest::HexBytes("00000000000186A6")));
    EXPECT_EQ(10109u, idOf(c.readFrame()));
    Bytes title = c.readFrame();
    ASSERT_EQ(10110u, idOf(title));
    EXPECT_EQ(1200u, reputationOf(title));
    for (unsigned short id : {10614, 10614, 14506}) EXPECT_EQ(id, idOf(c.readFrame()));
    c.send(frame(10424, zrtest::HexBytes("00000000000186A10000000000000000")));
    for (unsigned short id : {10405, 10619, 10425, 10109}) EXPECT_EQ(id, idOf(c.readFrame()));
    Bytes push = c.readFrame();
    ASSERT_EQ(10110u, idOf(push));
    EXPECT_EQ(200u, reputationOf(push));
    for (unsigned expected : {100u, 0u}) {
        c.send(frame(13808, zrtest::HexBytes("0100000000000186A4000003EB")));
        push = c.readFrame();
        ASSERT_EQ(10110u, idOf(push));
        EXPECT_EQ(expected, reputationOf(push));
        EXPECT_EQ(10614u, idOf(c.readFrame()));
        EXPECT_EQ(13809u, idOf(c.readFrame()));
    }
    c.send(frame(13808, zrtest::HexBytes("0100000000000186A4000003EB")));
    Bytes refused = c.readFrame();
    EXPECT_EQ(13809u, idOf(refused));
    EXPECT_EQ("07", payloadOf(refused));
    c.send(frame(10101));
    EXPECT_EQ(0u, roleValues(c.readFrame()).reputation);
}

// A dig of the own mine runs two hours and counts among the day's three: the
// next mining info says so, and a dig past the third is refused.
TEST(DemoServer, ShippedScenarioDigRunsAndCountsInTheMiningInfo)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    struct Info {
        long long digLeft;  // the dig's end less the server time it was sent at
        unsigned digsAllowed, digsMade;
    };
    auto info = [&c]() {
        c.send(frame(13701));
        Bytes reply = c.readFrame();
        EXPECT_EQ(13702u, idOf(reply));
        size_t at = 5;
        EXPECT_EQ(1u, readBig(reply, at, 1));
        readBig(reply, at, 4);
        readBig(reply, at, 4);
        const long long end = readBig(reply, at, 4);
        const long long now = readBig(reply, at, 4);
        readBig(reply, at, 1);
        readBig(reply, at, 1);
        Info v;
        v.digLeft = end - now;
        v.digsAllowed = readBig(reply, at, 1);
        v.digsMade = readBig(reply, at, 1);
        return v;
    };
    Info before = info();
    EXPECT_LE(before.digLeft, 0) << "no dig runs at the start";
    EXPECT_EQ(3u, before.digsAllowed);
    EXPECT_EQ(1u, before.digsMade);
    for (unsigned made : {2u, 3u}) {
        c.send(frame(13729));
        Bytes reply = c.readFrame();
        EXPECT_EQ(13730u, idOf(reply));
        EXPECT_EQ("01", payloadOf(reply));
        Info after = info();
        EXPECT_GE(after.digLeft, 7200 * (long long)(made - 1)) << made;
        EXPECT_EQ(made, after.digsMade);
    }
    c.send(frame(13729));
    Bytes refused = c.readFrame();
    EXPECT_EQ(13730u, idOf(refused));
    EXPECT_EQ("02", payloadOf(refused)) << "no digs left";
    EXPECT_EQ(3u, info().digsMade);
}

// Each ladder challenge pushes the challenges left, and one past the last is
// refused with the result that names it.
TEST(DemoServer, ShippedScenarioLadderChallengesCountDownToARefusal)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    Client c(s.port);
    for (unsigned left : {4u, 3u, 2u, 1u, 0u}) {
        c.send(frame(14619, zrtest::HexBytes("00004E21 0001")));
        Bytes reply = c.readFrame();
        EXPECT_EQ(14620u, idOf(reply));
        EXPECT_EQ(0u, payloadOf(reply).find("01")) << left;
        EXPECT_EQ(10109u, idOf(c.readFrame()));
        Bytes times = c.readFrame();
        ASSERT_EQ(14629u, idOf(times)) << left;
        EXPECT_EQ("0" + std::to_string(left), payloadOf(times)) << "the challenges left, one byte";
    }
    c.send(frame(14619, zrtest::HexBytes("00004E21 0001")));
    Bytes refused = c.readFrame();
    EXPECT_EQ(14620u, idOf(refused));
    EXPECT_EQ("03", payloadOf(refused)) << "挑战次数不足";
}

// Ten treasure-house explorations take the free ones left first and 20 gold
// for each of the rest; the free count stays spent for a later connection.
TEST(DemoServer, ShippedScenarioExploresTheTreasureHouseTenTimesFreeOnesFirst)
{
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    auto freeLeft = [](Client& c) {
        c.send(frame(13001));
        const Bytes list = c.readFrame();
        EXPECT_EQ(13003u, idOf(list));
        size_t at = 6;
        return readBig(list, at, 1);
    };
    {
        Client c(s.port);
        for (unsigned gold : {740u, 540u}) {
            c.send(frame(13009));
            Bytes reply = c.readFrame();
            EXPECT_EQ(13010u, idOf(reply));
            EXPECT_EQ(0u, payloadOf(reply).find("01")) << gold;
            Bytes push = c.readFrame();
            ASSERT_EQ(10111u, idOf(push)) << gold;
            EXPECT_EQ(gold, lastU32(push)) << "three free, seven at 20; then ten at 20";
            EXPECT_EQ(0u, freeLeft(c)) << gold;
        }
    }
    Client again(s.port);
    EXPECT_EQ(0u, freeLeft(again));
    EXPECT_EQ(540u, roleRecordAfter(again, "the free count").gold);
}

// An answered guard invitation, agreed or refused, friend's or guild
// member's, leaves the invitations the next list gives; one not held
// changes nothing.
TEST(DemoServer, ShippedScenarioAnsweredMineInvitationsLeaveTheList)
{
    const struct {
        const char* what;
        unsigned short request;
        const char* payload;
        size_t frames;                 // the request's answer
        std::vector<unsigned> listed;  // by the next 13720, in order
    } steps[] = {
        {"at the start: 孙权 of 东吴, a friend", 0, "", 0, {20031}},
        {"the guild created", 13207, "0004 41424344 01", 3, {20031}},
        {"孙权 agreed as a member", 13213, "00007531", 1, {20031, 30001}},
        {"鲁肃 agreed as a member", 13213, "00007533", 1, {20031, 30001, 30003}},
        {"the member 孙权's invitation refused", 13722, "02 00007531", 1, {20031, 30003}},
        {"the friend's agreed", 13722, "01 00004E3F", 1, {30003}},
        {"an invitation not held", 13722, "01 0001869F", 1, {30003}},
    };
    Started s({"--scenario", ZR_DEMO_SCENARIO});
    ASSERT_GT(s.port, 0) << s.server.errors();
    auto listed = [](Client& c) {
        c.send(frame(13720));
        const Bytes list = c.readFrame();
        EXPECT_EQ(13721u, idOf(list));
        std::vector<unsigned> ids;
        size_t at = 5;
        for (unsigned n = readBig(list, at, 2); n > 0 && at < list.size(); --n) {
            ids.push_back(readBig(list, at, 4));
            readText(list, at);
            at += 1 + 4 + 4 + 1 + 1;
            readText(list, at);
        }
        EXPECT_EQ(list.size(), at) << "the records fill the reply";
        return ids;
    };
    Client c(s.port);
    for (const auto& k : steps) {
        if (k.request) {
            c.send(frame(k.request, zrtest::HexBytes(k.payload)));
            const Bytes answer = c.readFrame();
            if (k.request == 13722) {
                EXPECT_EQ(13742u, idOf(answer)) << k.what;
                EXPECT_EQ("01", payloadOf(answer)) << k.what;
            }
            for (size_t more = 1; more < k.frames; ++more) c.readFrame();
        }
        EXPECT_EQ(k.listed, listed(c)) << k.what;
    }
    Client again(s.port);
    EXPECT_EQ((std::vector<unsigned>{30003}), listed(again)) << "a later connection";
}

}  // namespace test_demo_server
