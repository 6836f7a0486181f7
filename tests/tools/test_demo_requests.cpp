// Every request id the client's sources can send gets an answer from the
// shipped demo scenario; and the source scanner that finds those ids, on
// small sources of its own.
#include <gtest/gtest.h>

#include "RequestIdScanner.h"
#include "Scenario.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Ids the client sends that are no request of the game server's scenario.
const long long kNotScenarioRequests[] = {
    10013,  // the heartbeat: the demo server answers it itself (README.md, `heartbeat`)
};

// The framing calls' own files: their id is their parameter, their callers
// are the places.
const std::set<std::string> kFramers = {"Common/SocketRequest.cpp", "Common/ZR_SendRequest.h"};

// Struct fields whose values stand in aggregate initialisers.
const std::vector<zrscan::AggregateField> kAggregates = {
    // The world bosses' message id offsets, the first field of each kind.
    {"m_kind.idOffset", "ZR_WorldBossKind", 0},
};

zrscan::ScanResult scan(const std::vector<zrscan::SourceFile>& files)
{
    return zrscan::ScanRequestIds(files, {"Framer.cpp"});
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

std::set<long long> ids(const zrscan::ScanResult& r)
{
    std::set<long long> out;
    for (const auto& e : r.ids) out.insert(e.first);
    return out;
}

TEST(DemoRequests, TheShippedScenarioAnswersEveryRequestTheClientCanSend)
{
    const zrscan::ScanResult found =
        zrscan::ScanRequestIds(zrscan::LoadSources(std::string(ZR_SOURCE_DIR) + "/Classes"), kFramers, kAggregates);
    ASSERT_TRUE(found.errors.empty()) << "request ids the scanner cannot resolve (teach it the form):\n"
                                      << joined(found.errors);
    // A scanner that stops finding the framing places would pass vacuously.
    ASSERT_GT(found.sites, 200u);
    ASSERT_GT(found.ids.size(), 200u);

    zrdemo::Scenario demo;
    std::string error;
    ASSERT_TRUE(demo.load(ZR_DEMO_SCENARIO, error)) << error;
    // Role creation, the first general and the demo fight come only from an
    // account without a role, which the shipped overlay newrole.json serves.
    zrdemo::Scenario newRole;
    ASSERT_TRUE(newRole.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/newrole.json", error)) << error;
    demo.overlay(newRole);
    const std::set<long long> skipped(std::begin(kNotScenarioRequests), std::end(kNotScenarioRequests));
    std::vector<std::string> missing;
    // A refusal by the state counts as an answer.
    zrdemo::Responder responder(demo, 1700000000);
    for (const auto& e : found.ids) {
        if (skipped.count(e.first)) continue;
        bool answered = false;
        if (e.first >= 0 && e.first <= 65535) {
            const unsigned short id = (unsigned short)e.first;
            // Some entries answer only given payloads; any of them will do.
            zrdemo::Bytes payload;
            for (const zrdemo::Rule& rule : demo.rules())
                if (rule.request == id) {
                    payload = rule.payload;
                    break;
                }
            // An entry without replies stands for a request the server leaves unanswered.
            answered = responder.answer(id, payload, 1700000000).matched;
        }
        if (!answered) {
            std::ostringstream line;
            line << e.first << " (sent at " << *e.second.begin() << ")";
            missing.push_back(line.str());
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << found.ids.size()
                                 << " request ids have no answer in the shipped scenario:\n"
                                 << joined(missing);
}

// The forms the client writes ids in, each resolved to its values.
TEST(DemoRequests, TheScannerResolvesEveryFormOfId)
{
    const std::vector<zrscan::SourceFile> files = {
        {"Ids.h",
         "#define kDefined 20001\n"
         "enum { kFirst = 20010, kSecond, kThird };\n"
         "const unsigned short kOffset = 1200; // kOffset = 9\n"
         "static const int kBase = 20100;\n"},
        {"Screen.cpp",
         "namespace { const unsigned short kOwn = 20200; }\n"
         "void Screen::a() { SocketRequest::sendEmpty(kDefined, kDefined + 1); }\n"
         "void Screen::b() { SocketRequest* r = SocketRequest::begin(kThird); SocketRequest::send(r, 1); }\n"
         "void Screen::c() { ZR_SendRequest(kBase + kOffset, 2, [&](SerBuffer* d) { d->WriteUINT8(1); }); }\n"
         "void Screen::d() {\n"
         "    SerBuffer* data = request->getRequestData();\n"
         "    data->WriteBegin();\n"
         "    data->WriteUINT8(0);\n"
         "    data->WriteUINT16(kOwn);\n"
         "}\n"
         "void Screen::e() { SocketRequest::sendEmpty((unsigned short)(20300 - 1), 0); }\n"
         "void Screen::f() { SocketRequest::sendEmpty(static_cast<unsigned short>(0x4F00), 0); }\n"
         "const char* t = \"SocketRequest::sendEmpty(99999, 0)\";\n"
         "// SocketRequest::sendEmpty(88888, 0);\n"},
        {"Helper.cpp",
         "void Helper::send(unsigned short id, unsigned short reply)\n"
         "{\n"
         "    SocketRequest* r = SocketRequest::begin(id);\n"
         "    SocketRequest::send(r, reply);\n"
         "}\n"
         "void Helper::x() { send(21001, 21002); }\n"
         "void Helper::y() { if (ok) { send(kFirst + 1, 0); } }\n"
         "void Helper::z() { unsigned short id = 21100; SocketRequest::sendEmpty(id, 0); }\n"},
        {"Framer.cpp", "bool SocketRequest::sendEmpty(unsigned short id, unsigned short reply) { return send(begin(id), reply); }\n"},
        {"Member.h", "class Member { Member(unsigned short open); unsigned short idOf(unsigned short k) const { return k + kOffset; } };\n"},
        {"Member.cpp",
         "Member::Member(unsigned short open)\n"
         "    : m_count(0)\n"
         "    , m_open(open)\n"
         "{\n"
         "}\n"
         "void Member::go() { SocketRequest::sendEmpty(m_open, 0); SocketRequest::sendEmpty(idOf(22000), 0); }\n"},
        {"Derived.cpp",
         "Derived::Derived() : Member(22100) {}\n"
         "Other::Other() : Member(22200) {}\n"},
    };
    const zrscan::ScanResult r = scan(files);
    EXPECT_TRUE(r.errors.empty()) << joined(r.errors);
    const std::set<long long> want = {20001, 20012, 21300, 20200, 20299, 0x4F00, 21001, 20011, 21100,
                                      22100, 22200, 23200};
    EXPECT_EQ(want, ids(r));
    ASSERT_TRUE(r.ids.count(21001));
    EXPECT_EQ("Helper.cpp:3", *r.ids.at(21001).begin());  // the framing place, reached through its caller
}

// An id the scanner cannot follow fails, naming the place, rather than being skipped.
TEST(DemoRequests, TheScannerFailsOnAnIdItCannotResolve)
{
    struct Case {
        const char* source;
        const char* says;
    } cases[] = {
        {"void A::a() { SocketRequest::sendEmpty(kUnknown, 0); }\n", "`kUnknown` is not a constant"},
        {"void A::a() { SocketRequest::sendEmpty(table[i], 0); }\n", "`table`"},
        {"void A::a() { SocketRequest::sendEmpty(pick(3), 0); }\n", "`pick(...)` is a call"},
        {"void A::a() { SocketRequest::sendEmpty(m_kind.offset, 0); }\n", "field the scanner cannot follow"},
        {"void A::send(unsigned short id) { SocketRequest::sendEmpty(id, 0); }\n", "no call of send"},
        {"void A::send(unsigned short id) { SocketRequest::sendEmpty(id, 0); }\nvoid A::b() { send(m_x); }\n",
         "`m_x`"},
    };
    for (const Case& c : cases) {
        const zrscan::ScanResult r = scan({{"A.cpp", c.source}});
        ASSERT_EQ(1u, r.errors.size()) << c.source;
        EXPECT_NE(std::string::npos, r.errors[0].find("A.cpp:1")) << r.errors[0];
        EXPECT_NE(std::string::npos, r.errors[0].find(c.says)) << r.errors[0];
    }
}

}  // namespace
