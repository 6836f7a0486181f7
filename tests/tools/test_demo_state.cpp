// The demo server's scenario state, played in process with the clock given:
// values that requests change all or nothing, refusals, stepped prices,
// recovery points over time, state fields and the checks of the names.
#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "HexBytes.h"
#include "Scenario.h"
#include "ScopedTimeZone.h"

#include <cstdio>
#include <string>
#include <vector>

namespace test_demo_state {

namespace {

// Energy 8 of 10, a point every 300 s; a fight costs 6 and brings 30
// experience; a purchase costs the gold of the day's count and is limited to 3.
const char* kPlayed = R"({
  "state": {
    "values": {"energy": 8, "exp": 100, "gold": 70, "buys": 0, "big": 300},
    "recover": [{"value": "energy", "upto": 10, "every": 300,
                 "pushes": [{"id": 50, "fields": [{"u16": "energy"}, {"next": "energy"}]}]}]
  },
  "requests": [
    {"id": 1, "change": [{"value": "energy", "add": -6, "refused": [{"id": 2, "hex": "03"}]},
                         {"value": "exp", "add": 30}],
     "replies": [{"id": 2, "fields": [{"u8": 1}, {"u64": "exp"}]}],
     "pushes": [{"id": 50, "fields": [{"u16": "energy"}, {"next": "energy"}]}]},
    {"id": 3, "change": [{"value": "buys", "add": 1, "max": 3, "refused": [{"id": 4, "hex": "03"}]},
                         {"value": "gold", "add": [-20, -20, -40], "by": "buys", "refused": [{"id": 4, "hex": "02"}]},
                         {"value": "energy", "add": 5}],
     "replies": [{"id": 4, "fields": [{"u8": 1}, {"u16": "energy"}, {"u16": "buys"}, {"u32": "gold"}]}]},
    {"id": 5, "replies": [{"id": 6, "fields": [{"u8": "big"}, {"u16": "big"}, {"clock": 10}]}]},
    {"id": 7, "change": [{"value": "gold", "add": -1000}]}
  ]
})";

std::string hex(const zrdemo::Bytes& bytes)
{
    return zrtest::ToHex(bytes);
}

zrdemo::Scenario parsed(const char* json)
{
    zrdemo::Scenario scenario;
    std::string error;
    EXPECT_TRUE(scenario.parse(json, "played.json", error)) << error;
    return scenario;
}

}  // namespace

TEST(DemoState, RequestsChangeTheValuesTheirMessagesCarry)
{
    zrdemo::Responder r(parsed(kPlayed), 1000);
    // Energy 8 is below its cap from the start: the first point is due at 1300.
    zrdemo::Answer a = r.answer(1, zrdemo::Bytes(), 1000);
    EXPECT_TRUE(a.matched);
    EXPECT_EQ(nullptr, a.refusal);
    EXPECT_EQ("00 0E 00 00 02 01 00 00 00 00 00 00 00 82"  // experience 130
              " 00 0B 00 00 32 00 02 00 00 05 14",           // energy 2, next point at 1300
              hex(a.frames));
    EXPECT_EQ(2u, r.state().value("energy"));

    // Two more energy are wanted than there are: refused, and nothing changes,
    // not even the experience listed after the energy.
    a = r.answer(1, zrdemo::Bytes(), 1010);
    EXPECT_TRUE(a.matched);
    ASSERT_NE(nullptr, a.refusal);
    EXPECT_EQ("energy", a.refusal->value);
    EXPECT_EQ("00 06 00 00 02 03", hex(a.frames));
    EXPECT_EQ(2u, r.state().value("energy"));
    EXPECT_EQ(130u, r.state().value("exp"));

    // A change without refusal messages answers nothing.
    a = r.answer(7, zrdemo::Bytes(), 1010);
    EXPECT_TRUE(a.matched);
    ASSERT_NE(nullptr, a.refusal);
    EXPECT_TRUE(a.frames.empty());
    EXPECT_EQ(70u, r.state().value("gold"));

    // A state field takes the largest number its width holds.
    EXPECT_EQ("00 0C 00 00 06 FF 01 2C 00 00 03 F4", hex(r.answer(5, zrdemo::Bytes(), 1002).frames));
    EXPECT_FALSE(r.answer(9, zrdemo::Bytes(), 1010).matched);
}

TEST(DemoState, RecoveryPointsComeOnTimeUntilTheCap)
{
    zrdemo::Responder r(parsed(kPlayed), 1000);
    r.answer(1, zrdemo::Bytes(), 1000);  // energy 2, next point at 1300
    EXPECT_TRUE(r.tick(1299).empty());
    EXPECT_EQ("00 0B 00 00 32 00 03 00 00 06 40", hex(r.tick(1300)));  // 3, next at 1600
    EXPECT_TRUE(r.tick(1300).empty());
    // Points missed while nobody looked come one after the other.
    EXPECT_EQ("00 0B 00 00 32 00 04 00 00 07 6C 00 0B 00 00 32 00 05 00 00 08 98", hex(r.tick(2150)));
    EXPECT_EQ(1000u + 300 * 4, r.state().next("energy", 2150));

    // A request first sends the points due by its time, then its answer.
    zrdemo::Answer a = r.answer(5, zrdemo::Bytes(), 2200);
    EXPECT_EQ(0u, hex(a.frames).find("00 0B 00 00 32 00 06 00 00 09 C4 00 0C 00 00 06")) << hex(a.frames);

    // At the cap recovery stops; the next-point field then reads one period ahead.
    r.tick(1000 + 300 * 10);
    EXPECT_EQ(10u, r.state().value("energy"));
    EXPECT_TRUE(r.tick(100000).empty());
    EXPECT_EQ(100300u, r.state().next("energy", 100000));

    // Falling below the cap starts the period from the change.
    r.answer(1, zrdemo::Bytes(), 100000);
    EXPECT_EQ(4u, r.state().value("energy"));
    EXPECT_EQ(100300u, r.state().next("energy", 100100));
    EXPECT_TRUE(r.tick(100299).empty());
    EXPECT_EQ("00 0B 00 00 32 00 05 00 01 88 F8", hex(r.tick(100300)));

    // A change that lifts the value to the cap or over stops the recovery.
    r.answer(3, zrdemo::Bytes(), 100301);
    EXPECT_EQ(10u, r.state().value("energy"));
    EXPECT_TRUE(r.tick(200000).empty());
}

TEST(DemoState, SteppedPricesFollowTheCountAndLimitsRefuseInOrder)
{
    zrdemo::Responder r(parsed(kPlayed), 0);
    struct Case {
        const char* frames;
        unsigned long long gold;
    } cases[] = {
        {"00 0E 00 00 04 01 00 0D 00 01 00 00 00 32", 50},  // 20 gold, energy 8 + 5
        {"00 0E 00 00 04 01 00 12 00 02 00 00 00 1E", 30},  // 20 again
        {"00 06 00 00 04 02", 30},                          // the third costs 40: not enough gold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.frames, hex(r.answer(3, zrdemo::Bytes(), 0).frames));
        EXPECT_EQ(c.gold, r.state().value("gold"));
    }
    EXPECT_EQ(2u, r.state().value("buys")) << "a refused purchase does not count";

    // With gold enough, the count past its limit is refused before the price is looked at.
    zrdemo::Scenario rich = parsed(kPlayed);
    std::string error;
    zrdemo::Scenario more;
    ASSERT_TRUE(more.parse(R"({"state": {"values": {"energy": 0, "exp": 0, "gold": 1000, "buys": 2, "big": 0},
                                         "recover": [{"value": "energy", "upto": 10, "every": 300}]},
                               "requests": []})",
                           "rich.json", error))
        << error;
    rich.overlay(more);
    ASSERT_TRUE(rich.checkState(error)) << error;
    zrdemo::Responder buyer(rich, 0);
    EXPECT_EQ("00 0E 00 00 04 01 00 05 00 03 00 00 03 C0", hex(buyer.answer(3, zrdemo::Bytes(), 0).frames));
    zrdemo::Answer a = buyer.answer(3, zrdemo::Bytes(), 0);
    EXPECT_EQ("00 06 00 00 04 03", hex(a.frames));
    ASSERT_NE(nullptr, a.refusal);
    EXPECT_EQ("buys", a.refusal->value);
    EXPECT_EQ(960u, buyer.state().value("gold"));
}

TEST(DemoState, StateNamesAreCheckedWhereTheyAreUsed)
{
    struct Case {
        const char* what;
        const char* json;
        const char* place;
    } cases[] = {
        {"a field of an unknown value",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"u8": "b"}]}]}]})",
         "requests[0].replies[0].fields[0].u8: no state value \"b\""},
        {"the next point of a value that does not recover",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "pushes": [{"id": 2, "fields": [{"next": "a"}]}]}]})",
         "requests[0].pushes[0].fields[0].next: \"a\" does not recover"},
        {"a change of an unknown value",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "c", "add": 1}]}]})",
         "requests[0].change[0].value: no state value \"c\""},
        {"steps by an unknown value",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "add": [1], "by": "n"}]}]})",
         "requests[0].change[0].by: no state value \"n\""},
        {"steps without a count",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "add": [1, 2]}]}]})",
         "requests[0].change[0]: a list of steps needs \"by\""},
        {"a count without steps",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "add": 1, "by": "a"}]}]})",
         "requests[0].change[0].by: needs a list of steps"},
        {"a change without its amount",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a"}]}]})",
         "requests[0].change[0]: needs \"value\" and \"add\""},
        {"a misspelt key of a change",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "add": 1, "limit": 3}]}]})",
         "requests[0].change[0]: unknown key \"limit\""},
        {"a refusal of an unknown value",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "add": 1, "refused": [{"id": 2, "fields": [{"u8": "z"}]}]}]}]})",
         "requests[0].change[0].refused[0].fields[0].u8: no state value \"z\""},
        {"a negative value", R"({"state": {"values": {"a": -1}}, "requests": []})", "state.values.a"},
        {"the recovery of an unknown value",
         R"({"state": {"values": {"a": 1}, "recover": [{"value": "b", "upto": 2, "every": 5}]}, "requests": []})",
         "state.recover[0].value: no state value \"b\""},
        {"a recovery without a period",
         R"({"state": {"values": {"a": 1}, "recover": [{"value": "a", "upto": 2, "every": 0}]}, "requests": []})",
         "state.recover[0].every"},
        {"a recovery push of an unknown value",
         R"({"state": {"values": {"a": 1}, "recover": [{"value": "a", "upto": 2, "every": 5, "pushes": [{"id": 3, "fields": [{"u16": "q"}]}]}]}, "requests": []})",
         "state.recover[0].pushes[0].fields[0].u16: no state value \"q\""},
        {"a misspelt key of the state", R"({"state": {"value": {}}, "requests": []})", "state: unknown key \"value\""},
        {"a message sent while an unknown value",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "replies": [{"id": 2, "while": "b"}]}]})",
         "requests[0].replies[0].while: no state value \"b\""},
        {"a message sent unless an unknown value",
         R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "before": [{"id": 2, "unless": "c"}]}]})",
         "requests[0].before[0].unless: no state value \"c\""},
    };
    for (const Case& c : cases) {
        zrdemo::Scenario scenario;
        std::string error;
        EXPECT_FALSE(scenario.parse(c.json, "named.json", error)) << c.what;
        EXPECT_NE(std::string::npos, error.find("named.json: " + std::string(c.place))) << c.what << ": " << error;
    }

    // A file without a state part may use the names of an earlier file's state;
    // the names are checked once the files are overlaid.
    zrdemo::Scenario base, later, wrong;
    std::string error;
    ASSERT_TRUE(base.parse(R"({"state": {"values": {"a": 1}}, "requests": []})", "base.json", error)) << error;
    ASSERT_TRUE(later.parse(R"({"requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"u8": "a"}]}]}]})",
                            "later.json", error))
        << error;
    ASSERT_TRUE(wrong.parse(R"({"requests": [{"id": 3, "replies": [{"id": 4, "fields": [{"u8": "x"}]}]}]})",
                            "wrong.json", error))
        << error;
    base.overlay(later);
    EXPECT_TRUE(base.checkState(error)) << error;
    EXPECT_EQ("00 06 00 00 02 01", hex(zrdemo::Responder(base, 0).answer(1, zrdemo::Bytes(), 0).frames));
    base.overlay(wrong);
    EXPECT_FALSE(base.checkState(error));
    EXPECT_NE(std::string::npos, error.find("wrong.json: requests[0].replies[0].fields[0].u8: no state value \"x\""))
        << error;
}

// Fields that repeat what an earlier request carried: a name sent with one
// request comes back in the answers to later ones, with the fields around it
// in place; until such a request has come, or when it is too short, the
// field's own value stands.
TEST(DemoState, FieldsRepeatWhatTheLastRequestOfTheirIdCarried)
{
    zrdemo::Responder r(parsed(R"({
      "state": {"values": {"gold": 7}},
      "requests": [
        {"id": 1, "replies": [{"id": 2, "fields": [{"u8": 1}]}]},
        {"id": 3, "replies": [{"id": 4, "fields": [
          {"u8": 9}, {"string": "AB", "from": 1, "comment": "name"}, {"u16": "gold"},
          {"u16": 258, "from": 5, "at": 1}, {"clock": 0}]}]},
        {"id": 5, "replies": [{"id": 6, "fields": [{"u16": 0, "from": 5, "at": 1}]}]}
      ]})"), 1000);
    // Nothing heard yet: the fields' own values.
    EXPECT_EQ("00 12 00 00 04 09 00 02 41 42 00 07 01 02 00 00 03 E8", hex(r.answer(3, zrdemo::Bytes(), 1000).frames));
    // A longer name, then the u16 at byte 1 of request 5 (which answers with it itself).
    r.answer(1, zrtest::HexBytes("00 03 43 44 45 02"), 1000);
    EXPECT_EQ("00 07 00 00 06 27 11", hex(r.answer(5, zrtest::HexBytes("00 27 11"), 1000).frames));
    EXPECT_EQ("00 13 00 00 04 09 00 03 43 44 45 00 07 27 11 00 00 03 F2",
              hex(r.answer(3, zrdemo::Bytes(), 1010).frames));
    // The last request counts; payloads without a whole value there leave the field's own.
    r.answer(1, zrtest::HexBytes("00 05 43"), 1000);
    r.answer(5, zrtest::HexBytes("00 27"), 1000);
    EXPECT_EQ("00 12 00 00 04 09 00 02 41 42 00 07 01 02 00 00 03 E8", hex(r.answer(3, zrdemo::Bytes(), 1000).frames));
    r.answer(1, zrtest::HexBytes("00 00"), 1000);
    EXPECT_EQ("00 10 00 00 04 09 00 00 00 07 01 02 00 00 03 E8", hex(r.answer(3, zrdemo::Bytes(), 1000).frames));

    struct Case {
        const char* field;
        const char* place;
    } cases[] = {
        {R"({"u8": 1, "at": 2})", "fields[0].at: needs \"from\""},
        {R"({"u8": 1, "from": 70000})", "fields[0].from: expected a whole number from 0 to 65535"},
        {R"({"u8": 1, "from": 1, "at": -1})", "fields[0].at: expected a whole number"},
        {R"({"u8": "gold", "from": 1})", "fields[0].from: only a u8, u16, u32, u64 or string field"},
        {R"({"clock": 0, "from": 1})", "fields[0].from: only a u8, u16, u32, u64 or string field"},
        {R"({"string": "a", "from": 1, "as": 2})", "fields[0]: expected one field"},
    };
    for (const Case& c : cases) {
        zrdemo::Scenario scenario;
        std::string error;
        const std::string json = std::string(R"({"state": {"values": {"gold": 1}}, "requests": [{"id": 1, "replies": [{"id": 2, "fields": [)") +
                                 c.field + "]}]}]}";
        EXPECT_FALSE(scenario.parse(json, "named.json", error)) << c.field;
        EXPECT_NE(std::string::npos, error.find("named.json: requests[0].replies[0]." + std::string(c.place)))
            << c.field << ": " << error;
    }
}

// A message with "while" goes only while its value is above 0 after the
// request's changes, one with "unless" only while it is 0: a stack's count,
// then its deletion; a refused request sends neither.
TEST(DemoState, MessagesGoWhileOrUnlessTheirValueIsAboveZero)
{
    zrdemo::Responder r(parsed(R"({
      "state": {"values": {"pills": 3}},
      "requests": [
        {"id": 1, "change": [{"value": "pills", "add": -2, "refused": [{"id": 2, "hex": "03"}]}],
         "before": [{"id": 4, "while": "pills", "fields": [{"u16": "pills"}]}, {"id": 5, "unless": "pills"}],
         "replies": [{"id": 2, "hex": "01"}]},
        {"id": 6, "change": [{"value": "pills", "add": 1}], "replies": [{"id": 4, "while": "pills", "fields": [{"u16": "pills"}]}]}
      ]})"), 0);
    const struct {
        unsigned short request;
        const char* frames;
    } cases[] = {
        {1, "00 07 00 00 04 00 01 00 06 00 00 02 01"},  // one left: its count
        {6, "00 07 00 00 04 00 02"},
        {1, "00 05 00 00 05 00 06 00 00 02 01"},        // none left: the deletion
        {1, "00 06 00 00 02 03"},                       // refused
    };
    for (const auto& c : cases) EXPECT_EQ(c.frames, hex(r.answer(c.request, zrdemo::Bytes(), 0).frames)) << c.request;
}

// An entry for a payload's beginning answers any count of those goods and
// charges the count times the price; the first purchase of a one-off good
// answers otherwise than the later ones; a payload's last byte picks the
// currency; a clock field adds the seconds a value holds.
TEST(DemoState, PrefixesCountsAndOtherwiseAnswers)
{
    zrdemo::Responder r(parsed(R"({
      "state": {"values": {"gold": 100, "coin": 10, "first": 0}},
      "requests": [
        {"id": 1, "payload": "0A", "prefix": true,
         "change": [{"value": "gold", "add": -20, "times": {"at": 1, "width": 1}, "refused": [{"id": 2, "hex": "02"}]}],
         "replies": [{"id": 2, "hex": "01"}], "pushes": [{"id": 9, "fields": [{"u32": "gold"}]}]},
        {"id": 1, "payload": "0A0B", "prefix": true, "replies": [{"id": 2, "hex": "0B"}]},
        {"id": 1, "payload": "0A0B00", "replies": [{"id": 2, "hex": "00"}]},
        {"id": 3, "change": [{"value": "first", "add": 1, "max": 1}, {"value": "coin", "add": 5}],
         "replies": [{"id": 4, "hex": "01"}],
         "otherwise": {"change": [{"value": "coin", "add": -8, "refused": [{"id": 4, "hex": "03"}]}],
                       "replies": [{"id": 4, "hex": "02"}]}},
        {"id": 5, "change": [{"value": "gold", "add": -1, "times": {"at": -1, "width": 1}}], "replies": [{"id": 6}]},
        {"id": 7, "replies": [{"id": 8, "fields": [{"clock": 10, "plus": "coin"}]}]}
      ]})"), 0);
    struct Case {
        unsigned short request;
        const char* payload;
        const char* frames;
        unsigned long long gold, coin;
    } cases[] = {
        {1, "0A 02", "00 06 00 00 02 01 00 09 00 00 09 00 00 00 3C", 60, 10},  // two at 20
        {1, "0A 04", "00 06 00 00 02 02", 60, 10},                            // four are more than there is
        {1, "0A", "00 06 00 00 02 01 00 09 00 00 09 00 00 00 3C", 60, 10},    // no count: none charged
        {1, "0A 0B 07", "00 06 00 00 02 0B", 60, 10},                         // the longest prefix
        {1, "0A 0B 00", "00 06 00 00 02 00", 60, 10},                         // an exact payload first
        {3, "", "00 06 00 00 04 01", 60, 15},                                  // the first time
        {3, "", "00 06 00 00 04 02", 60, 7},                                   // otherwise
        {3, "", "00 06 00 00 04 03", 60, 7},                                   // otherwise refused
        {5, "41 42 03", "00 05 00 00 06", 57, 7},                              // the last byte counts
        {5, "", "00 05 00 00 06", 57, 7},
        {7, "", "00 09 00 00 08 00 00 00 11", 57, 7},                         // the clock, 10 s and the coin's 7
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.frames, hex(r.answer(c.request, zrtest::HexBytes(c.payload), 0).frames)) << c.request << " " << c.payload;
        EXPECT_EQ(c.gold, r.state().value("gold")) << c.request << " " << c.payload;
        EXPECT_EQ(c.coin, r.state().value("coin")) << c.request << " " << c.payload;
    }

    std::string error;
    zrdemo::Scenario bad;
    EXPECT_FALSE(bad.parse(R"({"requests": [{"id": 1, "prefix": true}]})", "bad.json", error));
    EXPECT_NE(std::string::npos, error.find("requests[0].prefix: needs \"payload\"")) << error;
    EXPECT_FALSE(bad.parse(R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "add": 1, "times": {"at": 0, "width": 3}}]}]})", "bad.json", error));
    EXPECT_NE(std::string::npos, error.find("requests[0].change[0].times.width: expected 1, 2 or 4")) << error;
    EXPECT_FALSE(bad.parse(R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "otherwise": {"change": [{"value": "b", "add": 1}]}}]})", "bad.json", error));
    EXPECT_NE(std::string::npos, error.find("requests[0].otherwise.change[0].value: no state value \"b\"")) << error;
}

// The level follows the experience through a level table (each level with the
// total experience at which it ends): a gain that reaches the end of the level
// raises it, pushed right after the message that carries the experience, or
// after the answer when none does; one push for several levels at once; no
// rise past the table's last level, nor from a refused request.
TEST(DemoState, TheLevelRisesAsTheExperienceReachesTheTable)
{
    zrtest::WriteDataFile("demo-levels/levels.xml",
                          "<?xml version=\"1.0\"?>\n<levels>\n  <level value=\"1\" exp=\"100\"/>\n"
                          "  <level exp=\"300\" value=\"2\"/>\n  <level value=\"3\" exp=\"600\"/>\n"
                          "  <level value=\"4\" exp=\"1000\"/>\n  <level value=\"5\" exp=\"2000\"/>\n</levels>\n");
    const std::string json = R"({
      "state": {"values": {"level": 1, "exp": 50, "gold": 5},
                "levels": {"value": "level", "exp": "exp", "table": "levels.xml",
                           "pushes": [{"id": 70, "fields": [{"u16": "level"}]}]}},
      "requests": [
        {"id": 1, "payload": "01", "prefix": true, "change": [{"value": "exp", "add": 1, "times": {"at": 1, "width": 2}}],
         "replies": [{"id": 2, "fields": [{"u8": 1}]}],
         "pushes": [{"id": 60, "fields": [{"u32": "exp"}]}, {"id": 61, "fields": [{"u8": "gold"}]}]},
        {"id": 3, "change": [{"value": "exp", "add": 200}], "replies": [{"id": 4, "fields": [{"u16": "level"}]}]},
        {"id": 5, "change": [{"value": "gold", "add": -9, "refused": [{"id": 6}]}, {"value": "exp", "add": 1000}]}
      ]})";
    zrdemo::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.parse(json, zrtest::DataFixtureDir() + "demo-levels/played.json", error)) << error;
    zrdemo::Responder r(scenario, 0);
    const std::string ack = "00 06 00 00 02 01 ";
    const std::string gold = " 00 06 00 00 3D 05";
    struct Case {
        const char* what;
        unsigned short request;
        const char* payload;
        std::string frames;
        unsigned long long level;
    } cases[] = {
        {"short of the end of level 1", 1, "01 00 31", ack + "00 09 00 00 3C 00 00 00 63" + gold, 1},
        {"at its end: level 2, after the experience", 1, "01 00 01",
         ack + "00 09 00 00 3C 00 00 00 64 00 07 00 00 46 00 02" + gold, 2},
        {"the reply reads the new level; with no experience message the rise comes last", 3, "",
         "00 07 00 00 04 00 03 00 07 00 00 46 00 03", 3},
        {"beyond the end of level 4 at once: one push, of level 5", 1, "01 03 20",
         ack + "00 09 00 00 3C 00 00 04 4C 00 07 00 00 46 00 05" + gold, 5},
        {"past the table: the level stays", 1, "01 03 E8", ack + "00 09 00 00 3C 00 00 08 34" + gold, 5},
        {"a refused request raises nothing", 5, "", "00 05 00 00 06", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.frames, hex(r.answer(c.request, zrtest::HexBytes(c.payload), 0).frames)) << c.what;
        EXPECT_EQ(c.level, r.state().value("level")) << c.what;
    }

    // A role below its experience's level at the start rises with the first change.
    zrdemo::Scenario behind;
    ASSERT_TRUE(behind.parse(R"({"state": {"values": {"level": 1, "exp": 400},
                                 "levels": {"value": "level", "exp": "exp", "table": "levels.xml",
                                            "pushes": [{"id": 70, "fields": [{"u16": "level"}]}]}},
                                 "requests": [{"id": 3, "change": [{"value": "exp", "add": 0}], "replies": [{"id": 4}]}]})",
                             zrtest::DataFixtureDir() + "demo-levels/behind.json", error))
        << error;
    EXPECT_EQ("00 05 00 00 04 00 07 00 00 46 00 03", hex(zrdemo::Responder(behind, 0).answer(3, zrdemo::Bytes(), 0).frames));

    zrtest::WriteDataFile("demo-levels/broken.xml", "<levels><level value=\"1\"/></levels>");
    zrtest::WriteDataFile("demo-levels/empty.xml", "<levels><row value=\"1\" exp=\"5\"/></levels>");
    struct Fault {
        const char* what;
        const char* levels;
        const char* place;
    } faults[] = {
        {"no table file", R"({"value": "level", "exp": "exp", "table": "none.xml"})", "state.levels.table: "},
        {"a row without its experience", R"({"value": "level", "exp": "exp", "table": "broken.xml"})",
         "broken.xml: level element 1 without a whole \"value\" and \"exp\""},
        {"no rows", R"({"value": "level", "exp": "exp", "table": "empty.xml"})", "empty.xml: no level elements"},
        {"no table named", R"({"value": "level", "exp": "exp"})", "state.levels: needs \"value\", \"exp\" and \"table\""},
        {"a misspelt key", R"({"value": "level", "exp": "exp", "table": "levels.xml", "push": []})",
         "state.levels: unknown key \"push\""},
        {"an unknown level value", R"({"value": "lvl", "exp": "exp", "table": "levels.xml"})",
         "state.levels.value: no state value \"lvl\""},
        {"a push of an unknown value", R"({"value": "level", "exp": "exp", "table": "levels.xml", "pushes": [{"id": 1, "fields": [{"u8": "q"}]}]})",
         "state.levels.pushes[0].fields[0].u8: no state value \"q\""},
    };
    for (const Fault& f : faults) {
        zrdemo::Scenario bad;
        const std::string text = std::string(R"({"state": {"values": {"level": 1, "exp": 0}, "levels": )") + f.levels +
                                 R"(}, "requests": []})";
        EXPECT_FALSE(bad.parse(text, zrtest::DataFixtureDir() + "demo-levels/bad.json", error)) << f.what;
        EXPECT_NE(std::string::npos, error.find(f.place)) << f.what << ": " << error;
    }
}

// Records of a list gain what a change adds to a field, the value read as the
// changes before it left it; their level follows that field through a table;
// a message "per" record goes once for each record the list writes.
TEST(DemoState, RecordsGainWhatAChangeAddsAndTheirLevelFollows)
{
    zrtest::WriteDataFile("demo-list-levels/levels.xml",
                          "<levels><level value=\"1\" exp=\"100\"/><level value=\"2\" exp=\"300\"/>"
                          "<level value=\"3\" exp=\"600\"/></levels>");
    std::string gains;
    for (int place = 1; place <= 3; ++place)
        gains += R"(, {"update": "heroes", "where": [{"field": 0, "is": {"list": "team", "where": [{"field": 1, "is": )" +
                 std::to_string(place) + R"(}], "field": 0}}], "set": [{"field": 2, "add": "gain"}]})";
    // Each place of the team and, for a hero, whether the request raised its level.
    const std::string rose = R"("replies": [{"id": 8, "fields": [{"list": "team", "count": "u8", "each": [{"field": 1},
        {"list": "heroes", "count": "none", "where": [{"field": 0, "is": {"field": 0}}], "each": [{"u8": {"rose": "heroes", "field": 0}}]}]}]}],)";
    const std::string json = R"({
      "state": {"values": {"gain": 0, "gold": 1},
                "lists": {"team": [[{"u64": 1}, {"u8": 1}], [{"u64": 0}, {"u8": 2}], [{"u64": 3}, {"u8": 3}]],
                          "heroes": [[{"u64": 1}, {"u16": 1}, {"u32": 90}], [{"u64": 2}, {"u16": 1}, {"u32": 0}],
                                     [{"u64": 3}, {"u16": 2}, {"u32": 280}]]},
                "list_levels": [{"list": "heroes", "level": 1, "exp": 2, "table": "levels.xml"}]},
      "requests": [
        {"id": 1, "payload": "01", "change": [{"value": "gain", "set": 20})" + gains + R"(], )" + rose + R"(
         "pushes": [{"id": 9, "per": {"list": "team", "where": [{"field": 0, "not": 0}],
                     "each": [{"list": "heroes", "count": "none", "where": [{"field": 0, "is": {"field": 0}}],
                               "each": [{"field": 0}, {"field": 1}, {"field": 2}]}]}}]},
        {"id": 1, "payload": "02", "change": [{"value": "gain", "set": 900})" + gains + R"(], )" + rose.substr(0, rose.size() - 1) + R"(},
        {"id": 1, "payload": "03", "change": [{"value": "gain", "set": 5})" + gains + R"(, {"value": "gold", "add": -2, "refused": [{"id": 6}]}]},
        {"id": 3, "replies": [{"id": 4, "fields": [{"list": "heroes", "count": "u8"}]}]}
      ]})";
    zrdemo::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.parse(json, zrtest::DataFixtureDir() + "demo-list-levels/played.json", error)) << error;
    zrdemo::Responder r(scenario, 0);
    const struct {
        const char* what;
        const char* payload;
        const char* frames;
        const char* heroes;  // 4's payload after it
    } cases[] = {
        {"20 each for the team's two: 110 is level 2, 300 level 3, both risen; one push each", "01",
         "00 0B 00 00 08 03 01 01 02 03 01 "
         "00 13 00 00 09 00 00 00 00 00 00 00 01 00 02 00 00 00 6E "
         "00 13 00 00 09 00 00 00 00 00 00 00 03 00 03 00 00 01 2C",
         "03 00 00 00 00 00 00 00 01 00 02 00 00 00 6E 00 00 00 00 00 00 00 02 00 01 00 00 00 00 "
         "00 00 00 00 00 00 00 03 00 03 00 00 01 2C"},
        {"past the table's end: the level stays, none risen", "02", "00 0B 00 00 08 03 01 00 02 03 00",
         "03 00 00 00 00 00 00 00 01 00 02 00 00 03 F2 00 00 00 00 00 00 00 02 00 01 00 00 00 00 "
         "00 00 00 00 00 00 00 03 00 03 00 00 04 B0"},
        {"refused: no record gains", "03", "00 05 00 00 06",
         "03 00 00 00 00 00 00 00 01 00 02 00 00 03 F2 00 00 00 00 00 00 00 02 00 01 00 00 00 00 "
         "00 00 00 00 00 00 00 03 00 03 00 00 04 B0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.frames, hex(r.answer(1, zrtest::HexBytes(c.payload), 0).frames)) << c.what;
        EXPECT_EQ(std::string("00 30 00 00 04 ") + c.heroes, hex(r.answer(3, zrdemo::Bytes(), 0).frames)) << c.what;
    }

    const struct {
        const char* what;
        const char* part;
        const char* place;
    } faults[] = {
        {"a set both to and add", R"("requests": [{"id": 1, "change": [{"update": "team", "set": [{"field": 1, "to": 1, "add": 1}]}]}])",
         "requests[0].change[0].set[0]: expected {\"field\": N, \"to\"|\"add\": value}"},
        {"a per message with fields of its own", R"("requests": [{"id": 1, "replies": [{"id": 2, "per": {"list": "team"}, "fields": []}]}])",
         "requests[0].replies[0]: a message sent per record takes its payload from \"per\" alone"},
        {"a level risen without the key's field",
         R"("requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"list": "team", "each": [{"u8": {"rose": "team"}}]}]}]}])",
         "requests[0].replies[0].fields[0].each[0].u8: a level risen needs \"field\""},
        {"levels of a list the state lacks",
         R"("state": {"values": {}, "list_levels": [{"list": "none", "level": 1, "exp": 2, "table": "levels.xml"}]}, "requests": [])",
         "state.list_levels[0].list: no state list \"none\""},
    };
    for (const auto& f : faults) {
        zrdemo::Scenario bad;
        const std::string text = std::string("{") + f.part +
                                 (std::string(f.part).find("state") == std::string::npos
                                      ? R"(, "state": {"values": {}, "lists": {"team": [[{"u64": 1}, {"u8": 1}]]}}})"
                                      : "}");
        EXPECT_FALSE(bad.parse(text, zrtest::DataFixtureDir() + "demo-list-levels/bad.json", error)) << f.what;
        EXPECT_NE(std::string::npos, error.find(f.place)) << f.what << ": " << error;
    }
}

// A keyed value is named by a number the request or a record carries: a
// record gained at run time has one (0 until a change gives it a number), the
// step of a change may follow it, and a key that stands for nothing refuses.
TEST(DemoState, KeyedValuesFollowTheRecordTheRequestNames)
{
    const char* json = R"({
      "state": {"values": {"rank_1": 2, "gold": 100, "next": 9},
                "lists": {"heroes": [[{"u64": 1}, {"u16": 5}], [{"u64": 7}, {"u16": 5}], [{"u64": 8}, {"u16": 3}]]}},
      "requests": [
        {"id": 1, "change": [
           {"value": {"name": "rank_", "key": {"list": "heroes", "where": [{"field": 0, "is": {"at": 0}}, {"field": 1, "not": 3}], "field": 0}},
            "add": 0, "refused": [{"id": 2, "hex": "04"}]},
           {"value": {"name": "rank_", "key": {"at": 0, "width": 8}}, "add": 1, "max": 3, "refused": [{"id": 2, "hex": "05"}]},
           {"value": "gold", "add": [-10, -20, -30], "by": {"name": "rank_", "key": {"at": 0, "width": 8}}, "refused": [{"id": 2, "hex": "03"}]}],
         "replies": [{"id": 2, "fields": [{"u8": 1}, {"u8": "gold"}]}]},
        {"id": 3, "pushes": [{"id": 4, "fields": [{"record": "heroes", "fields": [{"u64": "next"}, {"u16": 5}]}]}]},
        {"id": 5, "replies": [{"id": 6, "fields": [{"list": "heroes", "count": "u8", "each": [{"field": 0},
           {"list": "heroes", "count": "none", "where": [{"field": 0, "is": {"field": 0}}],
            "each": [{"u16": {"name": "rank_", "key": {"field": 0}}, "plus": 100}]}]}]}]},
        {"id": 7, "change": [{"update": "heroes", "where": [{"field": 0, "is": 8}],
                              "set": [{"field": 1, "to": {"name": "rank_", "key": {"at": 0, "width": 8}}}]}]},
        {"id": 9, "replies": [{"id": 10, "fields": [{"list": "heroes", "count": "none", "where": [{"field": 0, "is": 8}]}]}]}
      ]})";
    zrdemo::Responder r(parsed(json), 0);
    const zrdemo::Bytes one = zrtest::HexBytes("0000000000000001"), nine = zrtest::HexBytes("0000000000000009");
    const struct {
        const char* what;
        unsigned short request;
        zrdemo::Bytes payload;
        const char* frames;
        unsigned long long gold;
    } cases[] = {
        {"rank 2 to 3, the step of rank 2", 1, one, "00 07 00 00 02 01 46", 70},
        {"at the most: refused", 1, one, "00 06 00 00 02 05", 70},
        {"a record the list lacks", 1, nine, "00 06 00 00 02 04", 70},
        {"a record the conditions leave out", 1, zrtest::HexBytes("0000000000000008"), "00 06 00 00 02 04", 70},
        {"a payload too short for the key", 1, zrtest::HexBytes("01"), "00 06 00 00 02 04", 70},
        {"record 9 gained", 3, {}, "00 0F 00 00 04 00 00 00 00 00 00 00 09 00 05", 70},
        {"its first rank, the first step", 1, nine, "00 07 00 00 02 01 3C", 60},
        {"each record with its rank plus 100, 0 for one without", 5, {},
         "00 2E 00 00 06 04 00 00 00 00 00 00 00 01 00 67 00 00 00 00 00 00 00 07 00 64 "
         "00 00 00 00 00 00 00 08 00 64 00 00 00 00 00 00 00 09 00 65",
         60},
        {"record 8 tied to the rank of 9", 7, nine, "", 60},
        {"which rises", 1, nine, "00 07 00 00 02 01 28", 40},
        {"record 8 with it", 9, {}, "00 0F 00 00 0A 00 00 00 00 00 00 00 08 00 02", 40},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.frames, hex(r.answer(c.request, c.payload, 0).frames)) << c.what;
        EXPECT_EQ(c.gold, r.state().value("gold")) << c.what;
    }
    EXPECT_EQ(3u, r.state().value("rank_1"));
    EXPECT_EQ(2u, r.state().value("rank_9"));
    EXPECT_EQ(0u, r.state().value("rank_7"));
}

// A field of a state value with "plus" writes the value plus that number, never
// below 0: the unique ids of the several new records of one answer.
TEST(DemoState, FieldsOfAValueMayAddANumber)
{
    zrdemo::Scenario scenario = parsed(R"({"state": {"values": {"uid": 100, "low": 1}},
      "requests": [{"id": 1, "change": [{"value": "uid", "add": 2}],
                    "pushes": [{"id": 2, "fields": [{"u16": "uid", "plus": -2}]}, {"id": 2, "fields": [{"u16": "uid", "plus": -1}]}]},
                   {"id": 3, "replies": [{"id": 4, "fields": [{"u8": "low", "plus": -5}, {"u8": "low", "plus": 300}]}]}]})");
    zrdemo::Responder r(scenario, 0);
    EXPECT_EQ("00 07 00 00 02 00 64 00 07 00 00 02 00 65", hex(r.answer(1, zrdemo::Bytes(), 0).frames));
    EXPECT_EQ("00 07 00 00 02 00 66 00 07 00 00 02 00 67", hex(r.answer(1, zrdemo::Bytes(), 0).frames));
    EXPECT_EQ("00 07 00 00 04 00 FF", hex(r.answer(3, zrdemo::Bytes(), 0).frames)) << "0 at least, the width's largest at most";

    std::string error;
    zrdemo::Scenario bad;
    EXPECT_FALSE(bad.parse(R"({"requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"u16": 7, "plus": 1}]}]}]})", "bad.json", error));
    EXPECT_NE(std::string::npos, error.find("fields[0].plus: only a clock field or a u8 to u64 field of a state value")) << error;
    EXPECT_FALSE(bad.parse(R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"u16": "a", "plus": "b"}]}]}]})",
                           "bad.json", error));
    EXPECT_NE(std::string::npos, error.find("fields[0].plus: expected a whole number")) << error;
}

// A set replaces a value whatever it was; a change unless a value is passed
// over while that value, as it stood before the request, is above 0: a
// column's lock keeps its attribute through a refresh, and the lock set by
// the same request counts from the next one.
TEST(DemoState, SetsReplaceAValueUnlessItsLockHolds)
{
    zrdemo::Scenario scenario = parsed(R"({"state": {"values": {"atk": 204, "hp": 302, "lock": 0, "n": 7}},
      "requests": [{"id": 1, "change": [{"value": "atk", "set": 205, "unless": "lock"}, {"value": "hp", "set": 303, "unless": "lock"},
                                        {"value": "hp", "set": 0, "unless": "n"}, {"value": "n", "add": -7, "unless": "lock"}],
                    "replies": [{"id": 2, "fields": [{"u16": "atk"}, {"u16": "hp"}, {"u8": "n"}]}]},
                   {"id": 3, "change": [{"value": "lock", "set": 1}, {"value": "atk", "set": 201, "unless": "lock"}],
                    "replies": [{"id": 4, "fields": [{"u16": "atk"}, {"u8": "lock"}]}]}]})");
    zrdemo::Responder r(scenario, 0);
    EXPECT_EQ("00 0A 00 00 02 00 CD 01 2F 00", hex(r.answer(1, zrdemo::Bytes(), 0).frames))
        << "both set, the later set of hp passed over while n was 7, n taken to 0";
    EXPECT_EQ("00 08 00 00 04 00 C9 01", hex(r.answer(3, zrdemo::Bytes(), 0).frames)) << "locked by this request: set still";
    EXPECT_EQ("00 0A 00 00 02 00 C9 00 00 00", hex(r.answer(1, zrdemo::Bytes(), 0).frames))
        << "locked: the attack kept; n is 0 now, so the set of hp to 0 applies";
    EXPECT_EQ(201u, r.state().value("atk"));
}

// A value kept as a time after the state's start: a field writes the end it
// names, which stays put from one reply to the next, and a step added to it
// goes on from that end while it is ahead, from the request's time once it
// has passed.
TEST(DemoState, ATimeSinceTheStartRunsDownAndStepsOnFromNowOnceOver)
{
    zrdemo::Scenario scenario = parsed(R"({"state": {"values": {"end": 1800}},
      "requests": [{"id": 1, "replies": [{"id": 2, "fields": [{"clock": 0, "since": "start", "plus": "end"}, {"clock": 0}]}]},
                   {"id": 3, "change": [{"value": "end", "add": 5400, "since": "start"}]}]})");
    const unsigned long long start = 1798070400;
    // The end less the time it was sent at.
    auto left = [](const zrdemo::Bytes& frame) {
        auto u32 = [&frame](size_t at) {
            return (long long)frame[at] << 24 | (long long)frame[at + 1] << 16 | (long long)frame[at + 2] << 8 | frame[at + 3];
        };
        return u32(5) - u32(9);
    };
    const struct {
        const char* what;
        std::vector<std::pair<unsigned short, unsigned long long>> requests;  // id, seconds after the start
        long long left;  // of the last reply
    } cases[] = {
        {"asked later: less left", {{1, 0}, {1, 600}}, 1200},
        {"over: nothing left", {{1, 2400}}, -600},
        {"bought while running: on from its end", {{3, 600}, {1, 600}}, 6600},
        {"bought once over: on from then", {{3, 3600}, {1, 3600}}, 5400},
        {"bought twice", {{3, 3600}, {3, 4000}, {1, 4000}}, 10400},
    };
    for (const auto& k : cases) {
        zrdemo::Responder r(scenario, start);
        zrdemo::Bytes last;
        for (const auto& q : k.requests) last = r.answer(q.first, zrdemo::Bytes(), start + q.second).frames;
        ASSERT_EQ(13u, last.size()) << k.what;
        EXPECT_EQ(k.left, left(last)) << k.what;
    }
    std::string error;
    zrdemo::Scenario bad;
    EXPECT_FALSE(bad.parse(R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "add": 1, "since": "day"}]}]})",
                           "bad.json", error));
    EXPECT_NE(std::string::npos, error.find("change[0].since: expected \"start\"")) << error;
}

// An `otherwise` within an `otherwise` that gives no replies or pushes sends the
// entry's, as the first one does: each stock left of several kinds.
TEST(DemoState, NestedOtherwiseAnswersAsTheEntry)
{
    zrdemo::Scenario scenario = parsed(R"({"state": {"values": {"a": 0, "b": 0}},
      "requests": [{"id": 1,
        "change": [{"value": "a", "add": 0, "max": 0}, {"value": "b", "add": 0, "max": 0}, {"value": "a", "add": 1}, {"value": "b", "add": 1}],
        "replies": [{"id": 2}], "pushes": [{"id": 3, "hex": "00"}],
        "otherwise": {"change": [{"value": "b", "add": 0, "max": 0}, {"value": "a", "add": 1}, {"value": "b", "add": 1}],
                      "pushes": [{"id": 3, "hex": "01"}],
                      "otherwise": {"change": [{"value": "a", "add": 1}, {"value": "b", "add": 1}],
                                    "otherwise": {"change": [{"value": "a", "add": 1}]}}}}]})");
    zrdemo::Responder r(scenario, 0);
    EXPECT_EQ("00 05 00 00 02 00 06 00 00 03 00", hex(r.answer(1, zrdemo::Bytes(), 0).frames)) << "both new";
    EXPECT_EQ("00 05 00 00 02 00 06 00 00 03 01", hex(r.answer(1, zrdemo::Bytes(), 0).frames)) << "both held: its own pushes";
    EXPECT_EQ(2u, r.state().value("b"));
    // Two deep, with neither replies nor pushes: the first's pushes, the entry's replies.
    zrdemo::Scenario deeper = parsed(R"({"state": {"values": {"a": 1}},
      "requests": [{"id": 1, "change": [{"value": "a", "add": 0, "max": 0}], "replies": [{"id": 2}],
        "otherwise": {"change": [{"value": "a", "add": -5}], "pushes": [{"id": 3, "hex": "01"}],
                      "otherwise": {"change": [{"value": "a", "add": 1}]}}}]})");
    EXPECT_EQ("00 05 00 00 02 00 06 00 00 03 01", hex(zrdemo::Responder(deeper, 0).answer(1, zrdemo::Bytes(), 0).frames));
}

// A value set whatever it stood at, by one number or by the step of another
// value; a later change that refuses the request leaves it as it was.
TEST(DemoState, SetValuesTakeTheirNumberWhateverTheyHeld)
{
    zrdemo::Scenario scenario = parsed(R"({"state": {"values": {"pay": 70, "tier": 1, "energy": 9}},
      "requests": [{"id": 1, "change": [{"value": "pay", "set": [300, 800, 0], "by": "tier"}, {"value": "energy", "add": -6, "refused": [{"id": 2, "hex": "03"}]}],
                    "replies": [{"id": 2, "fields": [{"u16": "pay"}]}]},
                   {"id": 3, "change": [{"value": "tier", "set": 2}, {"value": "pay", "set": 5}]}]})");
    zrdemo::Responder r(scenario, 0);
    EXPECT_EQ("00 07 00 00 02 03 20", hex(r.answer(1, zrdemo::Bytes(), 0).frames)) << "the step of tier 1";
    EXPECT_EQ("00 06 00 00 02 03", hex(r.answer(1, zrdemo::Bytes(), 0).frames)) << "refused for the energy";
    EXPECT_EQ(800u, r.state().value("pay"));
    r.answer(3, zrdemo::Bytes(), 0);
    EXPECT_EQ(5u, r.state().value("pay"));
    EXPECT_EQ(2u, r.state().value("tier"));

    std::string error;
    zrdemo::Scenario bad;
    EXPECT_FALSE(bad.parse(R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "set": -1}]}]})", "bad.json", error));
    EXPECT_NE(std::string::npos, error.find("change[0].set: expected a whole number from 0")) << error;
    EXPECT_FALSE(bad.parse(R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "set": [1, 2]}]}]})", "bad.json", error));
    EXPECT_NE(std::string::npos, error.find("change[0]: a list of steps needs \"by\"")) << error;
}

// A value set to another's takes the number that one held before the
// request, whatever the changes before it did: two values swap.
TEST(DemoState, SetsFromAValueTakeItsNumberBeforeTheRequest)
{
    zrdemo::Scenario scenario = parsed(R"({"state": {"values": {"mine": 240, "theirs": 228, "tries": 1}},
      "requests": [{"id": 1, "change": [{"value": "mine", "set": "theirs"}, {"value": "theirs", "set": "mine"},
                                        {"value": "tries", "add": -1, "refused": [{"id": 2, "hex": "03"}]}],
                    "replies": [{"id": 2, "fields": [{"u16": "mine"}, {"u16": "theirs"}]}]}]})");
    zrdemo::Responder r(scenario, 0);
    EXPECT_EQ("00 09 00 00 02 00 E4 00 F0", hex(r.answer(1, zrdemo::Bytes(), 0).frames)) << "swapped";
    EXPECT_EQ("00 06 00 00 02 03", hex(r.answer(1, zrdemo::Bytes(), 0).frames)) << "refused for the tries";
    EXPECT_EQ(228u, r.state().value("mine"));
    EXPECT_EQ(240u, r.state().value("theirs"));

    std::string error;
    zrdemo::Scenario bad;
    EXPECT_FALSE(bad.parse(R"({"state": {"values": {"a": 1}}, "requests": [{"id": 1, "change": [{"value": "a", "set": "b"}]}]})", "bad.json", error));
    EXPECT_NE(std::string::npos, error.find("change[0].set")) << error;
    EXPECT_FALSE(bad.parse(R"({"state": {"values": {"a": 1, "b": 2}}, "requests": [{"id": 1, "change": [{"value": "a", "set": "b", "by": "a"}]}]})", "bad.json", error));
    EXPECT_NE(std::string::npos, error.find("change[0].by")) << error;
}

// Times of the local day: a claim inside its window of the day and once a
// day, the claimed mark back to its number at local midnight, the window's
// hours read on the clock face.
TEST(DemoState, TimesOfTheDayFollowTheLocalClock)
{
    const zrdemo::Scenario scenario = parsed(R"({"state": {"values": {"n": 5}, "daily": {"got": 0}},
      "requests": [
        {"id": 1, "change": [{"daytime": [43200, 50400], "refused": [{"id": 2, "hex": "02"}]},
                             {"value": "got", "add": 1, "max": 1, "refused": [{"id": 2, "hex": "03"}]}],
         "replies": [{"id": 2, "hex": "01"}]},
        {"id": 3, "replies": [{"id": 4, "fields": [{"clock": 43200, "since": "day"}, {"clock": 86400, "since": "day"}, {"u8": "got"}]}]}]})");
    {
        zrtest::ScopedTimeZone zone("CST-8");
        const unsigned long long midnight = 1798041600;  // 2026-12-24 00:00 there
        zrdemo::Responder r(scenario, midnight + 3600);
        const struct {
            unsigned long long at;  // seconds after that midnight
            const char* result;
        } claims[] = {
            {43199, "02"}, {43200, "01"}, {50399, "03"}, {50400, "02"}, {86400 + 45000, "01"}, {86400 + 46000, "03"},
        };
        for (const auto& k : claims) {
            EXPECT_EQ(std::string("00 06 00 00 02 ") + k.result, hex(r.answer(1, zrdemo::Bytes(), midnight + k.at).frames))
                << "at " << k.at;
            if (k.at == 50400)
                // Claimed today until midnight: the next day's windows, unclaimed.
                EXPECT_EQ("00 0E 00 00 04 6B 2D EA 40 6B 2E 93 00 00",
                          hex(r.answer(3, zrdemo::Bytes(), midnight + 86400).frames));
        }
        EXPECT_EQ(5u, r.state().value("n"));
    }
    {
        // The day the clocks go forward: noon is eleven hours after midnight.
        zrtest::ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
        zrdemo::Responder r(scenario, 1772946000 + 3600);  // 2026-03-08 01:00 EST
        EXPECT_EQ("00 0E 00 00 04 69 AD 9D 00 69 AE 45 C0 00", hex(r.answer(3, zrdemo::Bytes(), 1772946000 + 3600).frames));
        EXPECT_EQ("00 06 00 00 02 01", hex(r.answer(1, zrdemo::Bytes(), 1772985600).frames)) << "at noon";
    }
}

// The shipped campaign's tries are the day's: a dungeon fought in the evening
// has its daily most again after local midnight, its stars kept.
TEST(DemoState, ShippedCampaignTriesComeBackAtLocalMidnight)
{
    zrtest::ScopedTimeZone zone("UTC0");
    zrdemo::Scenario demo;
    std::string error;
    ASSERT_TRUE(demo.load(ZR_DEMO_SCENARIO, error)) << error;
    const unsigned long long midnight = 1798156800;  // 2026-12-25 00:00
    zrdemo::Responder r(demo, midnight - 600);
    // Chapter 2's list (10204), after the recovery points' energy pushes.
    auto listed = [&](unsigned long long now) {
        const zrdemo::Bytes frames = r.answer(10203, {0x00, 0x02}, now).frames;
        return frames.size() < 35 ? hex(frames) : hex(zrdemo::Bytes(frames.end() - 35, frames.end()));
    };
    r.answer(10206, {0x00, 0x08}, midnight - 300);  // 虎牢关
    r.answer(10214, {0x00, 0x06}, midnight - 1);    // a sweep of 汜水关
    // 汜水关 three stars, 华雄 two, 虎牢关 three now, 吕布 and 洛阳 none.
    EXPECT_EQ("00 23 00 27 DC 00 02 00 00 05 00 06 00 07 03 00 07 00 0A 02 00 08 00 09 03 00 09 00 0A 00 00 0A 00 0A 00",
              listed(midnight - 1));
    EXPECT_EQ("00 23 00 27 DC 00 02 00 00 05 00 06 00 0A 03 00 07 00 0A 02 00 08 00 0A 03 00 09 00 0A 00 00 0A 00 0A 00",
              listed(midnight));
}

// The shipped energy and silver purchases are counted by the day: once the
// day's last is bought the next is refused until local midnight, and then
// bought again at the day's first price.
TEST(DemoState, ShippedPurchaseCountsStartOverAtLocalMidnight)
{
    zrtest::ScopedTimeZone zone("CST-8");
    zrdemo::Scenario demo;
    std::string error;
    ASSERT_TRUE(demo.load(ZR_DEMO_SCENARIO, error)) << error;
    const unsigned long long midnight = 1798041600;  // 2026-12-24 00:00 there
    const struct {
        const char* what;
        unsigned char kind;  // 10105's payload
        const char* count;   // the state's count of the day
        unsigned limit;
        long long dayGold;    // the gold of the day's purchases
        long long firstGold;  // the gold of the first
    } kinds[] = {
        {"energy", 0x01, "energy_buys", 4, 120, 20},
        {"silver", 0x05, "coin_buys", 7, 160, 10},
    };
    // The payload of the frame `id` among an answer's frames (recovery points may come first).
    auto payloadOf = [](const zrdemo::Bytes& frames, unsigned short id) {
        for (size_t at = 0; at + 5 <= frames.size();) {
            const size_t size = (frames[at] << 8) | frames[at + 1];
            if (size < 5 || at + size > frames.size()) break;
            if (((frames[at + 3] << 8) | frames[at + 4]) == id)
                return hex(zrdemo::Bytes(frames.begin() + at + 5, frames.begin() + at + size));
            at += size;
        }
        return std::string("none");
    };
    for (const auto& k : kinds) {
        zrdemo::Responder r(demo, midnight - 3600);
        const long long gold = (long long)r.state().value("gold");
        char expected[64];
        for (unsigned i = 1; i <= k.limit; ++i) {
            // 10106: bought, the kind, the energy (or 0), the count.
            std::snprintf(expected, sizeof expected, "01 %02X", k.kind);
            const std::string reply = payloadOf(r.answer(10105, {k.kind}, midnight - 600 + i).frames, 10106);
            EXPECT_EQ(0u, reply.find(expected)) << k.what << " " << i << ": " << reply;
            std::snprintf(expected, sizeof expected, " 00 %02X", i);
            EXPECT_EQ(reply.size() - 6, reply.rfind(expected)) << k.what << " " << i << ": " << reply;
        }
        EXPECT_EQ(gold - k.dayGold, (long long)r.state().value("gold")) << k.what;
        std::snprintf(expected, sizeof expected, "03 %02X", k.kind);
        EXPECT_EQ(expected, payloadOf(r.answer(10105, {k.kind}, midnight - 1).frames, 10106)) << k.what << ": none left today";
        EXPECT_EQ(k.limit, r.state().value(k.count)) << k.what;
        const std::string next = payloadOf(r.answer(10105, {k.kind}, midnight).frames, 10106);
        EXPECT_EQ(0u, next.find("01")) << k.what << ": bought the next day: " << next;
        EXPECT_EQ(next.size() - 6, next.rfind(" 00 01")) << k.what << ": the day's first: " << next;
        EXPECT_EQ(gold - k.dayGold - k.firstGold, (long long)r.state().value("gold")) << k.what;
    }
}

// The shipped robbing tries come back one each half hour up to the client's
// cap of 15, from the start; the push of a spent try names the pending point.
TEST(DemoState, ShippedRobbingTriesComeBackEachHalfHour)
{
    zrdemo::Scenario demo;
    std::string error;
    ASSERT_TRUE(demo.load(ZR_DEMO_SCENARIO, error)) << error;
    const unsigned long long start = 1798156800;
    zrdemo::Responder r(demo, start);
    const zrdemo::Bytes rob = {0x00, 0x00, 0x4E, 0x21, 0x37, 0x16};
    r.answer(10915, rob, start + 10);
    r.answer(10915, rob, start + 20);
    EXPECT_EQ(8u, r.state().value("plunder_times"));
    const unsigned long long due = start + 1800;
    EXPECT_EQ(due, r.state().next("plunder_times", start + 20));
    const std::string spent = hex(r.answer(10915, rob, start + 30).frames);
    // 10117: seven left, the pending point.
    char pushed[64];
    std::snprintf(pushed, sizeof pushed, "00 0A 00 27 85 07 %02X %02X %02X %02X", (unsigned)(due >> 24) & 255,
                  (unsigned)(due >> 16) & 255, (unsigned)(due >> 8) & 255, (unsigned)due & 255);
    EXPECT_NE(std::string::npos, spent.find(pushed)) << spent;
    r.tick(due - 1);
    EXPECT_EQ(7u, r.state().value("plunder_times"));
    r.tick(due);
    EXPECT_EQ(8u, r.state().value("plunder_times"));
    r.tick(due + 1800 * 6);
    EXPECT_EQ(14u, r.state().value("plunder_times"));
    r.tick(due + 1800 * 100);
    EXPECT_EQ(15u, r.state().value("plunder_times"));
}

}  // namespace test_demo_state
