// Every request id the client's sources can send gets an answer from the
// shipped demo scenario; and the source scanner that finds those ids, on
// small sources of its own.
#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "RequestIdScanner.h"
#include "Scenario.h"
#include "SerBuffer.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Social/ZR_MailData.h"

#include <sstream>
#include <string>
#include <vector>

namespace test_demo_requests {

namespace {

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
    // Role creation, the first general, the demo fight and the tutorial's
    // saved steps come only from a new player, whom the shipped overlay
    // newrole.json serves (the demo role has done its tutorial).
    zrdemo::Scenario newRole;
    ASSERT_TRUE(newRole.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/newrole.json", error)) << error;
    demo.overlay(newRole);
    std::vector<std::string> missing;
    // A refusal by the state counts as an answer, and so does the server's
    // own heartbeat reply (10013).
    zrdemo::Responder responder(demo, 1700000000);
    for (const auto& e : found.ids) {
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
        // A frame written some other way than the scanner knows.
        {"void A::a() { SerBuffer* d = r->getRequestData(); d->WriteBegin(); d->WriteUINT16(kX); }\n",
         "a frame whose header"},
    };
    for (const Case& c : cases) {
        const zrscan::ScanResult r = scan({{"A.cpp", c.source}});
        ASSERT_EQ(1u, r.errors.size()) << c.source;
        EXPECT_NE(std::string::npos, r.errors[0].find("A.cpp:1")) << r.errors[0];
        EXPECT_NE(std::string::npos, r.errors[0].find(c.says)) << r.errors[0];
    }
}

}  // namespace

namespace {

struct Reply {
    unsigned short id = 0;
    zrdemo::Bytes payload;
};

// The messages of an answer's frames (u16 length counting itself, a flag
// byte, the u16 id, the payload).
std::vector<Reply> repliesOf(const zrdemo::Bytes& frames)
{
    std::vector<Reply> out;
    size_t at = 0;
    while (at + 5 <= frames.size()) {
        const size_t length = (frames[at] << 8) | frames[at + 1];
        if (length < 5 || at + length > frames.size()) break;
        Reply r;
        r.id = (unsigned short)((frames[at + 3] << 8) | frames[at + 4]);
        r.payload.assign(frames.begin() + at + 5, frames.begin() + at + length);
        out.push_back(r);
        at += length;
    }
    return out;
}

class DemoAnswers : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(demo.load(ZR_DEMO_SCENARIO, error)) << error;
    }
    // The one reply of `id` to a request of `request` (with `payload`).
    Reply reply(unsigned short request, unsigned short id, const zrdemo::Bytes& payload = {})
    {
        zrdemo::Responder responder(demo, 1700000000);
        for (const Reply& r : repliesOf(responder.answer(request, payload, 1700000000).frames))
            if (r.id == id) return r;
        ADD_FAILURE() << "no " << id << " answers " << request;
        return Reply();
    }
    zrdemo::Scenario demo;
};

// The answers written from another's record carry it byte for byte, so that
// the decoder of that record, tested with it, reads them whole.
TEST_F(DemoAnswers, AnswersBuiltOnAnotherRecordCarryItWhole)
{
    // The guild record of an applicant's agreement and of his kick, after the
    // two bytes of result and value, is the one 13218 gives after it.
    zrdemo::Responder inGuild(demo, 1700000000);
    inGuild.answer(13207, zrdemo::Bytes{0x00, 0x06, 'D', 'e', 'm', 'o', '!', '!', 0x01}, 1700000000);  // for gold
    for (unsigned short request : {13213, 13219}) {
        zrdemo::Bytes payload;
        for (const Reply& r : repliesOf(inGuild.answer(request, {0, 0, 0x75, 0x31}, 1700000000).frames))
            if (r.id == request + 1) payload = r.payload;
        ASSERT_GT(payload.size(), 2u) << request;
        EXPECT_EQ(0, payload[0]) << request << ": result";
        Reply info;
        for (const Reply& r : repliesOf(inGuild.answer(13217, {}, 1700000000).frames))
            if (r.id == 13218) info = r;
        ASSERT_FALSE(info.payload.empty());
        ASSERT_EQ(0, info.payload[0]) << "in a guild";
        const zrdemo::Bytes record(info.payload.begin() + 1, info.payload.end());
        EXPECT_EQ(zrdemo::HexText(record), zrdemo::HexText(zrdemo::Bytes(payload.begin() + 2, payload.end())))
            << request;
    }
    // The lineup's detail reply of 10442, for the cross-server view.
    EXPECT_EQ(zrdemo::HexText(reply(10442, 10443).payload), zrdemo::HexText(reply(14639, 10443).payload));
}

// The encounter challenge's fight reads as the campaign's, then the state.
TEST_F(DemoAnswers, TheEncounterChallengeFightDecodesWhole)
{
    const Reply r = reply(10507, 10508, {0x00, 0x01});
    SerBuffer buffer;
    zrtest::FillReplyBuffer(buffer, zrtest::ToHex(zrtest::Bytes(
                                        zrtest::LoopbackGameServer::Frame(r.id, zrtest::Bytes(r.payload.begin(), r.payload.end())))));
    buffer.Reset();
    buffer.SkipUINT16();
    buffer.SkipUINT8();
    unsigned short id = 0;
    ASSERT_TRUE(buffer.ReadUINT16(&id));
    ASSERT_EQ(10508, id);
    unsigned char code = 0;
    unsigned short unused = 0;
    ASSERT_TRUE(buffer.ReadUINT8(&code) && buffer.ReadUINT16(&unused));
    EXPECT_EQ(1, code);
    ZR_NetStructFight net;
    sc_fight* fight = net.sc_fight_request(&buffer);
    ASSERT_NE(nullptr, fight);
    p_reward* reward = net.sc_fight_sore(&buffer, net.sc_fight_reward(&buffer));
    EXPECT_NE(nullptr, reward);
    EXPECT_EQ(1, ZR_NetStructFight::sc_explore_challenge_state(&buffer));
    unsigned char more = 0;
    EXPECT_FALSE(buffer.ReadUINT8(&more)) << "nothing after the state";
    ZR_NetStructFight::freeFight(fight);
    if (reward) ZR_NetStructFight::freeReward(reward);
}

// The treasure-rob reports (11502 of table 5) are robbing reports: each reads
// as a kind-8 report whose text row is a robbing line, not one of the arena's
// rank lines, and names a robbed item that the shipped item table holds.
TEST_F(DemoAnswers, TheRobbingReportsNameTheItemsRobbed)
{
    const Reply r = reply(11501, 11502, zrdemo::Bytes{5, 0, 0, 0, 0, 0, 0, 0, 0});
    SerBuffer buffer;
    zrtest::FillReplyBuffer(buffer, zrtest::ToHex(zrtest::Bytes(
                                        zrtest::LoopbackGameServer::Frame(r.id, zrtest::Bytes(r.payload.begin(), r.payload.end())))));
    buffer.Reset();
    buffer.SkipUINT16();
    buffer.SkipUINT8();
    unsigned short id = 0;
    unsigned char table = 0, clear = 0;
    ASSERT_TRUE(buffer.ReadUINT16(&id) && buffer.ReadUINT8(&table) && buffer.ReadUINT8(&clear));
    ASSERT_EQ(5, table);
    ZR_MailsOperator reports;
    ASSERT_TRUE(reports.insertHist(&buffer));
    ASSERT_FALSE(reports.getMails().empty());
    const std::string demo = ZR_DEMO_SCENARIO;
    const std::string resources = demo.substr(0, demo.rfind('/') + 1) + "../../resources/xml/";
    const std::string items = zrtest::ReadFileBytes(resources + "item/item.xml");
    const std::string texts = zrtest::ReadFileBytes(resources + "description/email_content.xml");
    for (const sMailCell* report : reports.getMails()) {
        EXPECT_EQ(8, report->mailType) << report->mailUid;
        EXPECT_NE(std::string::npos, items.find("Id=\"" + std::to_string(report->reportValue) + "\""))
            << report->mailUid << ": item " << report->reportValue;
        const size_t row = texts.find("<row id=\"" + std::to_string(report->templateId) + "\"");
        ASSERT_NE(std::string::npos, row) << report->mailUid;
        const std::string line = texts.substr(row, texts.find('\n', row) - row);
        EXPECT_NE(std::string::npos, line.find("抢夺")) << line;
        EXPECT_EQ(std::string::npos, line.find("排名")) << line;
    }
}

}  // namespace

}  // namespace test_demo_requests
