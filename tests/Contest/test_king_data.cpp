// The king contest's manager: the enter replies, the sign-up and buff results,
// the live list a round of pushes builds (headings, champion line and the
// delayed enter), the report and ranking decoders and the request bytes.

#include "../Arena/ArenaTabTestSupport.h"

#include "SerBuffer.h"

#include "Game/Battle/ZR_SceneGame.h"

#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Contest/ZR_KingFightUnit.h"
#include "Game/Contest/ZR_KingFightUnitDescrible.h"
#include "Game/Contest/ZR_KingRankUnit.h"

namespace test_king_data {

// Feeds reply bytes to the king contest's manager and checks its getters, its fight list, the
// notices shown and the requests sent. Payloads are written as hex text with the high byte of each
// number first. An enter reply empties the live list, pushes append to it, and a champion line
// starts a five-second wait that ends in a new enter request. Tests of that wait move time on with
// PumpFrames. Lists are flattened to short strings, so one comparison covers content, order and
// length.
USING_NS_CC;
using arenatab::str;
using zrtest::HexOf;

namespace {

class KingDataTest : public arenatab::ArenaTabTest
{
protected:
    void SetUp() override
    {
        arenatab::ArenaTabTest::SetUp();
        ZR_KingDataManager::getInstance();
    }
    // Destroying the manager gives the next test a fresh one; the first test relies on this when
    // it expects the starting state 255.
    void TearDown() override
    {
        ZR_KingDataManager::destroyInstance();
        arenatab::ArenaTabTest::TearDown();
    }
    ZR_KingDataManager* data() { return ZR_KingDataManager::getInstance(); }
    // Goes in by message id, whereas push() below calls a single handler directly.
    void toData(unsigned short id, const std::string& payload) { reply(id, payload, data()); }

    // The field order is attacker, defender, one type byte and an eight-byte replay id, so the
    // default id ends the payload with 00 00 00 00 00 00 00 01.
    static std::string fight(const std::string& atk, const std::string& def, unsigned char type,
                             unsigned long long uid = 1)
    {
        return str(atk) + " " + str(def) + " " + HexOf(type, 1) + " " + HexOf(uid, 8);
    }
    void push(const std::string& hexPayload)
    {
        SerBuffer buffer;
        for (unsigned char b : zrtest::HexBytes(hexPayload))
            buffer.WriteUINT8(b);
        // Needed between the last write and the first read, so that the handler starts at the
        // first byte.
        buffer.Reset();
        data()->sc_king_new_fight(&buffer);
    }
    // The live list: "[text]" for a line, "atk-def/type" for a fight, "*" marking a new one.
    static std::vector<std::string> rows(CCArray* list)
    {
        std::vector<std::string> out;
        for (unsigned int i = 0; i < list->count(); ++i)
        {
            // An object that is neither a line nor a fight adds no entry, so it shows up as a
            // result shorter than the list.
            CCObject* o = list->objectAtIndex(i);
            if (ZR_KingFightUnitDescrible* d = dynamic_cast<ZR_KingFightUnitDescrible*>(o))
                out.push_back(std::to_string(d->getType()) + "[" + d->getDescrible() + "]");
            else if (ZR_KingFightUnit* f = dynamic_cast<ZR_KingFightUnit*>(o))
                out.push_back(std::string(f->getAttackName()) + "-" + f->getDefenderName() + "/" +
                              std::to_string(f->getType()) + (f->getIsNew() ? "*" : ""));
        }
        return out;
    }
    // The enter reply the contest sends while fights run.
    static std::string enter(const std::string& champion, unsigned char joined)
    {
        // In order: begin time, state 3, round 2, score 0x012C = 300, last period 7, champion, own
        // last rank 12, buff level 4, the joined byte and current rank 0x21 = 33. The tests expect
        // these numbers, so a change here must be made there too.
        return "65 00 00 10 03 02 01 2C 00 00 00 07 " + str(champion) + " 00 0C 04 " + HexOf(joined, 1) + " 00 21";
    }
};

// The leading 2 is the line type that rows() prints before the bracket, not part of the heading's
// text.
const char* const kFinal = "2[-----------------决赛-----------------]";
const char* const kSemi = "2[-----------------半决赛-----------------]";

}  // namespace

// Also pins the values a new manager starts with: 255 for a state not yet known, a sign-up maximum
// of 512 and a VIP limit of 2.
TEST_F(KingDataTest, StateIsUnknownUntilTheFirstEnterReplyWhichStoresEveryField)
{
    EXPECT_EQ(255, data()->getState());
    EXPECT_EQ(512, data()->getRegisterMax());
    EXPECT_EQ(2, data()->getVipLimit());
    // The wait reply holds nothing but a time. It sets the first sign-up time, which the enter
    // reply further down clears to 0.
    toData(12103, "65 00 00 01");
    EXPECT_EQ(0x65000001u, data()->getFirstSignTime());
    EXPECT_EQ(255, data()->getState()) << "the wait reply changes nothing else";

    // Puts rows into the list first, so that the count of 0 at the end proves the enter reply
    // emptied it.
    push(fight("甲", "乙", 3));
    toData(12102, enter("王者", 1));
    EXPECT_EQ(0u, data()->getFirstSignTime());
    EXPECT_EQ(0x65000010, data()->getBeginTime());
    EXPECT_EQ(3, data()->getState());
    EXPECT_EQ(2, data()->getRound());
    EXPECT_EQ(300, data()->getScore());
    EXPECT_EQ(7, data()->getLastPeriodId());
    EXPECT_STREQ("王者", data()->getLastChampion());
    EXPECT_EQ(12, data()->getMyLastRank());
    EXPECT_EQ(4, data()->getBufferLevel());
    EXPECT_TRUE(data()->getIsJoin());
    EXPECT_EQ(33, data()->getMyCurRank());
    EXPECT_EQ(0u, data()->getFightList()->count()) << "each enter reply starts the list afresh";
}

// The joined byte is compared with exactly 1: the value 2 counts as not joined, just like 0.
TEST_F(KingDataTest, AnEmptyChampionIsShownAsDashesAndOnlyJoinedOneSignsUp)
{
    struct Case
    {
        const char* champion;
        unsigned char joined;
        const char* shown;
        bool isJoin;
    };
    const Case cases[] = {{"", 1, "--", true}, {"王", 2, "王", false}, {"王", 0, "王", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        toData(12102, enter(c.champion, c.joined));
        EXPECT_STREQ(c.shown, data()->getLastChampion());
        EXPECT_EQ(c.isJoin, data()->getIsJoin());
    }
    // A reply that ends before the name: none, and the fields after it keep their values.
    toData(12102, "65 00 00 10 03 05 01 2C 00 00 00 07");
    EXPECT_STREQ("--", data()->getLastChampion());
    // The cut reply carries round 5 where the earlier ones had 2, so the fields before the break
    // are stored even though the reply is incomplete.
    EXPECT_EQ(5, data()->getRound());
    EXPECT_FALSE(data()->getIsJoin());
    // Still the 33 of the last complete reply, since the cut one ends before its rank.
    EXPECT_EQ(33, data()->getMyCurRank());
}

// The first byte is the result code. For 12121 a success has two more bytes and the last is the
// new level, so 01 09 06 gives 6; when that byte is cut off, the level stays at 4 without a
// notice. An unlisted sign-up code such as 05 stays silent, while buff code 00 has a notice of its
// own.
TEST_F(KingDataTest, SignUpAndBuffResultsBecomeStateOrNotices)
{
    struct Case
    {
        unsigned short id;
        const char* payload;
        std::vector<std::string> lites;
        bool isJoin;
        int level;
    };
    const Case cases[] = {
        {12111, "01", {"报名成功"}, true, 4},
        {12111, "02", {"报名失败，报名人数已满"}, false, 4},
        {12111, "03", {"报名失败，报名时间已过"}, false, 4},
        {12111, "05", {}, false, 4},
        {12121, "01 09 06", {}, false, 6},
        {12121, "02", {"激励已满，不能再激励"}, false, 4},
        {12121, "03", {"资源不足"}, false, 4},
        {12121, "04", {"未报名皇权"}, false, 4},
        {12121, "00", {"现在不能激励"}, false, 4},
        {12121, "01 09", {}, false, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.payload);
        // One manager serves the whole loop, so each case starts again from not joined, level 4
        // and no notices; otherwise an earlier success would hide a later failure.
        data()->setIsJoin(false);
        data()->setBufferLevel(4);
        dialogs.lites.clear();
        dialogs.removals = 0;
        toData(c.id, c.payload);
        EXPECT_EQ(c.lites, dialogs.lites);
        EXPECT_EQ(c.isJoin, data()->getIsJoin());
        EXPECT_EQ(c.level, data()->getBufferLevel());
        // Each buff reply in the table, refused or cut ones included, must cause exactly one
        // removal, and a sign-up reply none.
        EXPECT_EQ(c.id == 12121 ? 1 : 0, dialogs.removals);
    }
}

// The low seven bits of the type are the stage n, and a heading comes in when n differs from the
// stage before. 0x83 and 3 are both stage 3, so they share the heading 8进4. At stage 1 the top bit
// also picks the name in the champion line: 0x81 the attacker, 0x01 the defender.
TEST_F(KingDataTest, PushesBuildTheLiveListWithStageHeadingsAndAChampionLine)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> pushes;
        std::vector<std::string> rows;
    };
    // The edges are n = 0, which gives 1进0, and n = 127, whose power would not fit and which gets
    // the plain heading. A fight right after a champion line gets no heading although its stage
    // changed, and a cut push leaves not even a heading behind.
    const Case cases[] = {
        {"the first push: a heading, then the fight",
         {fight("甲", "乙", 0x83)},
         {"2[-----------------8进4-----------------]", "甲-乙/131*"}},
        {"the same stage shares its heading, the next gets its own",
         {fight("甲", "乙", 3), fight("丙", "丁", 0x83), fight("甲", "丁", 2)},
         {"2[-----------------8进4-----------------]", "甲-乙/3*", "丙-丁/131*", kSemi, "甲-丁/2*"}},
        {"a final closes with its winner: the attacker",
         {fight("甲", "乙", 0x81)},
         {kFinal, "甲-乙/129*", "3[恭喜甲获得了本轮的冠军]"}},
        {"a final won by the defender",
         {fight("甲", "乙", 0x01)},
         {kFinal, "甲-乙/1*", "3[恭喜乙获得了本轮的冠军]"}},
        {"after a champion line no heading comes",
         {fight("甲", "乙", 0x81), fight("丙", "丁", 3)},
         {kFinal, "甲-乙/129*", "3[恭喜甲获得了本轮的冠军]", "丙-丁/3*"}},
        {"n 9", {fight("a", "b", 9)}, {"2[-----------------512进256-----------------]", "a-b/9*"}},
        {"n 0", {fight("a", "b", 0)}, {"2[-----------------1进0-----------------]", "a-b/0*"}},
        {"n 127 gets a plain heading",
         {fight("a", "b", 0xFF)},
         {"2[-----------------淘汰赛-----------------]", "a-b/255*"}},
        {"a cut push adds nothing", {str("a") + " " + str("b") + " 03 00 00"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The enter reply empties the list, so a heading or champion line from the case before
        // cannot affect this one.
        toData(12102, enter("王", 1));
        for (const std::string& p : c.pushes)
            push(p);
        EXPECT_EQ(c.rows, rows(data()->getFightList()));
    }
}

// The wait is measured in simulated time: frames of 0.02 s, 50 to the second.
TEST_F(KingDataTest, FiveSecondsAfterAChampionLineOneEnterIsSent)
{
    push(fight("甲", "乙", 3));
    // Eight seconds pass after an ordinary fight, which shows that only the final starts the wait.
    zrtest::PumpFrames(400, 0.02f);
    push(fight("甲", "乙", 0x81));
    zrtest::PumpFrames(245, 0.02f);
    fence();
    EXPECT_TRUE(sent(12101).empty()) << "4.9 s";
    // 245 and 10 frames make 5.1 s, just past the limit. The 200 frames after them add 4 s in
    // which a repeated enter would show up.
    zrtest::PumpFrames(10, 0.02f);
    zrtest::PumpFrames(200, 0.02f);
    fence();
    // A request without a payload appears as one empty string, so this means exactly one enter,
    // not none.
    EXPECT_EQ((std::vector<std::string>{""}), sent(12101));
}

// The pending enter belongs to the manager that received the final, and destroying that manager
// must cancel it.
TEST_F(KingDataTest, ALogoutWithinFiveSecondsOfAChampionLineSendsNoEnter)
{
    push(fight("甲", "乙", 0x81));
    zrtest::PumpFrames(100, 0.02f);
    ZR_KingDataManager::destroyInstance();
    zrtest::PumpFrames(50, 0.02f);
    // The next session's manager is not the one the final was pushed to.
    ZR_KingDataManager::getInstance();
    // With the 2 s and 1 s before, 9 s have now passed since the final, well beyond the five at
    // which an enter would have gone out.
    zrtest::PumpFrames(300, 0.02f);
    fence();
    EXPECT_TRUE(sent(12101).empty());
}

// A page is a two-byte count followed by that many fights. A fight is added only when it was read
// whole, so a cut page returns false but keeps the complete fights before the break.
TEST_F(KingDataTest, ReportPagesStopAtTheFirstFightNotReadWhole)
{
    struct Case
    {
        const char* name;
        std::string payload;
        bool whole;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"two fights", "00 02 " + fight("甲", "乙", 0x82, 10) + " " + fight("丙", "丁", 1, 11), true,
         {"甲-乙/130", "丙-丁/1"}},
        {"none: no more reports", "00 00", true, {}},
        {"the second cut", "00 02 " + fight("甲", "乙", 0x82, 10) + " " + str("丙"), false, {"甲-乙/130"}},
        {"the count cut: the list is still emptied", "00", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SerBuffer buffer;
        for (unsigned char b : zrtest::HexBytes(c.payload))
            buffer.WriteUINT8(b);
        buffer.Reset();
        CCArray* list = CCArray::create();
        // This old row appears in no expected result, so each case also proves that readHistory()
        // empties the list first.
        list->addObject(new ZR_KingFightUnit());
        // The array holds its own reference; this drops the one from new.
        list->lastObject()->release();
        EXPECT_EQ(c.whole, ZR_KingDataManager::readHistory(&buffer, list));
        // The expected rows have no "*": fights from a report are not marked as new.
        EXPECT_EQ(c.rows, rows(list));
    }
}

// A row has k scores but only three places. Scores beyond the third must still be read past, or
// the next row would start in the middle of them; the case with k = 5 checks this through the row
// that follows it.
TEST_F(KingDataTest, RankingRowsTakeTheirFirstThreeScoresAndStopAtACutRow)
{
    // Writes the total in four bytes, k in two, each score in two and then the name.
    auto row = [](unsigned int total, std::vector<unsigned short> scores, const std::string& name) {
        std::string out = HexOf(total, 4) + " " + HexOf(scores.size(), 2);
        for (unsigned short s : scores)
            out += " " + HexOf(s, 2);
        return out + " " + str(name);
    };
    struct Case
    {
        const char* name;
        std::string payload;
        bool whole;
        std::vector<std::string> rows;
    };
    // A payload starts with one byte that shows in no expected row, then the two-byte row count.
    // Scores not sent read as -1, and a sent 0xFFFF also comes out as -1, so the two look alike.
    // In the huge case k is 65535 with a single score behind it; reading must stop there and add
    // no row.
    const Case cases[] = {
        {"three scores", "09 00 01 " + row(70000, {1, 2, 3}, "甲"), true, {"甲/70000/1,2,3"}},
        {"k 1 leaves two unsent", "09 00 01 " + row(5, {5}, "乙"), true, {"乙/5/5,-1,-1"}},
        {"k 0", "09 00 01 " + row(0, {}, "丙"), true, {"丙/0/-1,-1,-1"}},
        {"k 5 drops the rest", "09 00 02 " + row(9, {1, 2, 3, 4, 5}, "丁") + " " + row(8, {0xFFFF, 7}, "戊"), true,
         {"丁/9/1,2,3", "戊/8/-1,7,-1"}},
        {"a row cut in its name", "09 00 02 " + row(9, {1}, "丁") + " 00 00 00 01 00 00 00 05", false, {"丁/9/1,-1,-1"}},
        {"a huge k cut short", "09 00 01 00 00 00 01 FF FF 00 01", false, {}},
        {"the count cut", "09", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SerBuffer buffer;
        for (unsigned char b : zrtest::HexBytes(c.payload))
            buffer.WriteUINT8(b);
        buffer.Reset();
        CCArray* list = CCArray::create();
        // An old row again, this time to show that readRank() empties the list even when the count
        // itself is cut.
        list->addObject(new ZR_KingRankUnit());
        list->lastObject()->release();
        EXPECT_EQ(c.whole, ZR_KingDataManager::readRank(&buffer, list));
        std::vector<std::string> rows;
        for (unsigned int i = 0; i < list->count(); ++i)
        {
            ZR_KingRankUnit* r = static_cast<ZR_KingRankUnit*>(list->objectAtIndex(i));
            rows.push_back(std::string(r->getName()) + "/" + std::to_string(r->getToatlScore()) + "/" +
                           std::to_string(r->getScore1()) + "," + std::to_string(r->getScore2()) + "," +
                           std::to_string(r->getScore3()));
        }
        EXPECT_EQ(c.rows, rows);
    }
}

// Exponent n gives 2^n进2^(n-1), so 3 gives 8进4, while 1 and 2 have names of their own. 2^30 =
// 1073741824 is the largest power of two a signed 32-bit int can hold, so 31 gets the plain
// heading, as do negative values.
TEST_F(KingDataTest, StageHeadingsArePowersOnlyForExponentsZeroToThirty)
{
    const std::pair<int, const char*> cases[] = {
        {1, "-----------------决赛-----------------"},
        {2, "-----------------半决赛-----------------"},
        {3, "-----------------8进4-----------------"},
        {30, "-----------------1073741824进536870912-----------------"},
        {31, "-----------------淘汰赛-----------------"},
        {-1, "-----------------淘汰赛-----------------"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, ZR_KingDataManager::stageHeading(c.first)) << c.first;
}

// Only the history and ranking requests store what was asked for, and none of the seven may open a
// wait box.
TEST_F(KingDataTest, RequestsCarryTheirFieldsAndRememberThePageAskedFor)
{
    data()->cs_king_enter();
    data()->cs_king_quit();
    data()->cs_king_sign();
    data()->cs_king_buff(2);
    data()->cs_king_replay(0x0102030405060708ull);
    // Sent as 02 03 01 C0 40: type, round, the start position 448 = 0x01C0 in two bytes and the
    // count 64 = 0x40 in one.
    data()->cs_king_history(2, 3, 448, 64);
    EXPECT_EQ(2, data()->getLastRequestType());
    EXPECT_EQ(3, data()->getLastRequestRound());
    EXPECT_EQ(448, data()->getLastStartPos());
    data()->cs_king_rank(1, 64, 64);
    EXPECT_EQ(1, data()->getLastRequestType());
    // The ranking request has no round, so the 3 from the history request must survive it.
    EXPECT_EQ(3, data()->getLastRequestRound());
    EXPECT_EQ(64, data()->getLastStartPos());
    EXPECT_TRUE(dialogs.waits.empty());
    fence();
    EXPECT_EQ((std::vector<std::string>{""}), sent(12101));
    EXPECT_EQ((std::vector<std::string>{""}), sent(12106));
    EXPECT_EQ((std::vector<std::string>{""}), sent(12110));
    EXPECT_EQ((std::vector<std::string>{"02"}), sent(12120));
    EXPECT_EQ((std::vector<std::string>{"01 02 03 04 05 06 07 08"}), sent(12140));
    EXPECT_EQ((std::vector<std::string>{"02 03 01 C0 40"}), sent(12150));
    EXPECT_EQ((std::vector<std::string>{"01 00 40 40"}), sent(12160));
}

TEST_F(KingDataTest, ReplayingAgainAsksForTheHeldFightAndNothingWithoutOne)
{
    // No fight is held yet, so this call must send nothing; the single request at the end belongs
    // to the second call.
    ZR_SceneGame::requestReplay(1, 0, 0);
    ZR_KingFightUnit* held = new ZR_KingFightUnit();
    held->setFightReplayUID(0x0A0B0Cull);
    data()->setNowReplayData(held);
    // The test gives up its own reference, so the fight now lives only through the one the manager
    // holds.
    held->release();
    ZR_SceneGame::requestReplay(1, 0, 0);
    fence();
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 0A 0B 0C"}), sent(12140));
}

}  // namespace test_king_data
