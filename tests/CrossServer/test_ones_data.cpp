// The one-on-one tournament's manager: the match decoder and its rules, the
// round headings, the state reply, the sign-up and replay replies, the price
// table and the request bytes.

#include "OnesTestSupport.h"

#include "DataFixtures.h"
#include "NodesStage.h"
#include "cocoa/CCString.h"

#include "Game/Role/ZR_RoleData.h"

namespace test_ones_data {

USING_NS_CC;
using namespace onestest;

namespace {

// Fixture for the manager without any screen: replies go in through toData() and the tests read
// the manager's fields, the recorded notices and the bytes of sent requests.
class OnesDataTest : public OnesTest
{
protected:
    // One match decoded from its bytes.
    ZR_OnesRec* decode(const Match& m)
    {
        SerBuffer buffer;
        fill(buffer, match(m));
        ZR_OnesRec* rec = ZR_OnesRec::create(&buffer);
        // Makes sure the record was not read past the end of the bytes, which would leave fields
        // without real values and make later checks misleading.
        EXPECT_FALSE(buffer.ReadCutShort());
        // create() gives the caller a reference. Handing it to the autorelease pool lets tests use
        // the record without releasing it.
        rec->autorelease();
        return rec;
    }
    // One flag per game, telling whether the match's attacking side won it, whichever side
    // attacked in that game.
    static std::vector<int> atkWins(ZR_OnesRec* rec)
    {
        std::vector<int> out;
        for (unsigned int i = 0; i < rec->getReplayList()->count(); ++i)
            out.push_back(static_cast<ZR_OnesReplayUint*>(rec->getReplayList()->objectAtIndex(i))->getIsAtkWin());
        return out;
    }
    static std::vector<std::string> texts(CCArray* list)
    {
        std::vector<std::string> out;
        for (unsigned int i = 0; i < list->count(); ++i)
            out.push_back(static_cast<CCString*>(list->objectAtIndex(i))->getCString());
        return out;
    }
};

}  // namespace

// Covers the step from raw results to wins. In games 1 and 3 a result of 1 is a win for the
// match's attacker; in game 2 the sides are swapped, so there 1 is a win for the defender.
TEST_F(OnesDataTest, AMatchCountsItsGamesByWhoAttackedAndNamesItsWinner)
{
    struct Case
    {
        const char* name;
        unsigned int atkId, defId;
        std::vector<unsigned char> results;
        size_t replays;
        std::vector<int> isAtkWin;
        int atkWins, defWins;
        int winner;  // 0 none, 1 attacker, 2 defender
    };
    // Worked through: {1, 1, 1} becomes flags 1, 0, 1 and a score of 2:1. {0, 0} becomes 0, 1 and
    // 1:1. A side with role id 0 is absent and the other goes through whatever the score, even
    // against 3:0.
    const Case cases[] = {
        {"1,1,1: the sides take turns", 101, 202, {1, 1, 1}, 3, {1, 0, 1}, 2, 1, 1},
        {"1,0,1: the attacker won all three", 101, 202, {1, 0, 1}, 3, {1, 1, 1}, 3, 0, 1},
        {"no attacker: the defender goes through", 0, 202, {1, 0, 1}, 3, {1, 1, 1}, 3, 0, 2},
        {"no defender: the attacker goes through", 101, 0, {0, 0}, 2, {0, 1}, 1, 1, 1},
        {"one game each: no winner yet", 101, 202, {1, 1}, 2, {1, 0}, 1, 1, 0},
        {"more results than games: only games get flags", 101, 202, {0, 0, 0}, 1, {0}, 1, 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Match m = between("甲", c.atkId, "乙", c.defId, 3, c.results);
        // Sets the number of games apart from the number of results. In the last case one game has
        // three results: only one flag is made, yet all three results count, giving 1:2 and the
        // defender as winner.
        m.replays.resize(c.replays);
        ZR_OnesRec* rec = decode(m);
        EXPECT_EQ(c.isAtkWin, atkWins(rec));
        EXPECT_EQ(c.atkWins, rec->getAtk()->getWinCount());
        EXPECT_EQ(c.defWins, rec->getDef()->getWinCount());
        // The pointers are compared, so getWinner() must return the match's own role object and
        // not a copy, or null while the match is undecided.
        ZR_OnesRole* expected = c.winner == 1 ? rec->getAtk() : c.winner == 2 ? rec->getDef() : nullptr;
        EXPECT_EQ(expected, rec->getWinner());
    }
}

// Each pair of fields gets two different values, so a swap of attacker and defender, or a field
// read at the wrong width, shows up as a wrong number.
TEST_F(OnesDataTest, AMatchReadsEveryFieldInWireOrderAndKeepsASpaceForAnEmptyName)
{
    Match m = between("", 7, "乙", 8, 4, {1});
    m.replays = {0x0102030405060708ull};
    // Needs more than 32 bits, so a power cut to four bytes would be noticed.
    m.atkPower = 123456789012ull;
    m.defPower = 77;
    m.atkMale = 1;
    m.defMale = 0;
    m.atkTitle = 5;
    m.defTitle = 6;
    m.atkServer = 0x1234;
    m.defServer = 9;
    ZR_OnesRec* rec = decode(m);
    EXPECT_STREQ(" ", rec->getAtk()->getName());
    EXPECT_STREQ("乙", rec->getDef()->getName());
    EXPECT_EQ(0x0102030405060708ull,
              static_cast<ZR_OnesReplayUint*>(rec->getReplayList()->objectAtIndex(0))->getRelayID());
    EXPECT_EQ(7u, rec->getAtk()->getRoleID());
    EXPECT_EQ(8u, rec->getDef()->getRoleID());
    EXPECT_EQ(123456789012ull, rec->getAtk()->getFightPower());
    EXPECT_EQ(77u, rec->getDef()->getFightPower());
    EXPECT_EQ(4, rec->getRound());
    EXPECT_EQ(1, rec->getAtk()->getIsMale());
    EXPECT_EQ(0, rec->getDef()->getIsMale());
    EXPECT_EQ(5, rec->getAtk()->getTitle());
    EXPECT_EQ(6, rec->getDef()->getTitle());
    EXPECT_EQ(0x1234, rec->getAtk()->getServerID());
    EXPECT_EQ(9, rec->getDef()->getServerID());
    EXPECT_FALSE(rec->getIsNew());
}

// A heading is added only when the round differs from that of the last match in the list. rows()
// writes a heading in brackets and a match as its two names and the round.
TEST_F(OnesDataTest, AppendingMatchesPutsARoundHeadingBeforeEachNewRound)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned char> rounds;
        std::vector<std::string> rows;
    };
    // Round r is headed by 2^r and 2^(r-1) players: 3 gives 8 and 4, 5 gives 32 and 16. Rounds 2
    // and 1 have their own names. Round 30 gives 1073741824, the largest power of two that fits a
    // signed 32 bit number; 0 and 200 must not be used as a shift and get the plain heading.
    const Case cases[] = {
        {"3,3,2,1",
         {3, 3, 2, 1},
         {"[-------------8进4-------------]", "a-b/3", "a-b/3", "[-------------半决赛-------------]", "a-b/2",
          "[-------------决赛-------------]", "a-b/1"}},
        {"5,5,4", {5, 5, 4}, {"[-------------32进16-------------]", "a-b/5", "a-b/5", "[-------------16进8-------------]", "a-b/4"}},
        {"round 30 still has numbers", {30}, {"[-------------1073741824进536870912-------------]", "a-b/30"}},
        {"round 0 gets a plain heading", {0}, {"[-------------淘汰赛-------------]", "a-b/0"}},
        {"round 200 gets a plain heading", {200}, {"[-------------淘汰赛-------------]", "a-b/200"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCArray* list = CCArray::create();
        for (unsigned char r : c.rounds)
        {
            Match m = between("a", 1, "b", 2, r, {1});
            SerBuffer buffer;
            fill(buffer, match(m));
            ZR_OnesRec::addDescribe(list, ZR_OnesRec::create(&buffer));
        }
        EXPECT_EQ(c.rows, rows(list));
    }
}

// When the last entry is a line of text there is no earlier match to compare rounds with, so the
// heading is added even for the first match after it.
TEST_F(OnesDataTest, AListEndingInALineAlwaysGetsANewHeading)
{
    CCArray* list = CCArray::create();
    ZR_KingFightUnitDescrible* line = new ZR_KingFightUnitDescrible();
    line->setType(2);
    line->setDescrible("x");
    list->addObject(line);
    line->release();
    // Nothing but the round is set. The row expected below shows that both names of a new record
    // start as a single space.
    ZR_OnesRec* rec = new ZR_OnesRec();
    rec->setRound(2);
    ZR_OnesRec::addDescribe(list, rec);
    EXPECT_EQ((std::vector<std::string>{"[x]", "[-------------半决赛-------------]", " - /2"}), rows(list));
    EXPECT_EQ(2, static_cast<ZR_KingFightUnitDescrible*>(list->objectAtIndex(1))->getType());
    // The reference from new has passed to the list. A caller that also released the record would
    // leave the list with a dead pointer.
    EXPECT_EQ(1u, rec->retainCount()) << "the list holds the only reference";
}

// Sends a full reply over old data and then an empty one. The second matters as much as the first:
// lists and names that the server leaves empty must be cleared, not kept from before.
TEST_F(OnesDataTest, TheStateReplyReplacesEveryFieldAndList)
{
    Info i;
    i.status = 7;
    i.phaseEnd = 5000;
    i.session = 12;
    i.isSign = 1;
    i.matches = {between("甲", 1, "乙", 2, 3, {1, 1}), between("丙", 3, "丁", 4, 3, {1})};
    i.supportName = "丙";
    i.supportPrice = 800;
    i.supportServer = 3;
    i.lastType = 1;
    i.isPreOver = 1;
    i.allServerOk = 1;
    i.sky = {"天一", "", "天二"};
    i.earth = {"地一"};
    // An old match is planted to prove that the list is replaced rather than added to. Releasing
    // it through lastObject() leaves the array as its only owner.
    data()->getArray()->addObject(new ZR_OnesRec());
    data()->getArray()->lastObject()->release();
    toData(12921, info(i));
    EXPECT_EQ(7, data()->getStatus());
    // The moment is stored one second after the phase end from the server, 5000 becoming 5001.
    EXPECT_EQ(5001u, data()->getLeftSeconds());
    EXPECT_EQ(12, data()->getSessionID());
    EXPECT_EQ(1, data()->getIsSign());
    EXPECT_EQ((std::vector<std::string>{"甲-乙/3", "丙-丁/3"}), rows(data()->getArray()));
    EXPECT_STREQ("丙", data()->getSupportName());
    EXPECT_EQ(800u, data()->getSupportPrice());
    EXPECT_EQ(3u, data()->getSupportServerID());
    EXPECT_EQ(1, data()->getLastType());
    EXPECT_EQ(1, data()->getIsPreOver());
    EXPECT_EQ(1, data()->getIsAllServerOK());
    EXPECT_EQ((std::vector<std::string>{"天一", "天二"}), texts(data()->getListSKy())) << "empty names skipped";
    EXPECT_EQ((std::vector<std::string>{"地一"}), texts(data()->getListEarth()));
    // A state reply takes away one wait box, the one put up when the state was asked for.
    EXPECT_EQ(1, dialogs.removals);

    Info empty;
    // Zero means that no countdown runs and must stay 0; the extra second is not added to it.
    empty.phaseEnd = 0;
    toData(12921, info(empty));
    EXPECT_EQ(0u, data()->getLeftSeconds()) << "no countdown";
    EXPECT_EQ(0u, data()->getArray()->count());
    EXPECT_EQ(0u, data()->getListSKy()->count());
    EXPECT_EQ(0u, data()->getListEarth()->count());
    EXPECT_STREQ("", data()->getSupportName());
}

// A reply cut short keeps what was read before the cut. A half read match or name is dropped, and
// the fields after it keep their earlier values.
TEST_F(OnesDataTest, ACutStateReplyStopsAtTheFirstBlockNotReadWhole)
{
    Info full;
    full.matches = {between("甲", 1, "乙", 2, 3, {1}), between("丙", 3, "丁", 4, 3, {1})};
    full.sky = {"天一", "天二"};
    full.supportName = "丙";
    const std::string whole = hex(info(full));
    struct Case
    {
        const char* name;
        std::string payload;
        std::vector<std::string> matches;
        std::vector<std::string> sky;
        const char* support;
    };
    // The header is written out by hand and its last two bytes announce 2 matches, but only the
    // first follows in full. The cases then add part of the second.
    const std::string head = hex("04 00 00 00 00 00 03 00 00 02 " + match(full.matches[0]));
    // A byte takes three characters with its space, so 20 characters are the first 7 bytes of the
    // second match. In the other case 6 bytes are cut from the end, which falls inside the second
    // sky name; the supported name comes earlier and is already updated.
    const Case cases[] = {
        {"cut inside the second match", head + " " + hex(match(full.matches[1])).substr(0, 20), {"甲-乙/3"}, {"old"}, "old"},
        {"cut inside the sky names", whole.substr(0, whole.size() - 3 * 6), {"甲-乙/3", "丙-丁/3"}, {"天一"}, "丙"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The old values are set again for each case, so that a field left alone can be told from
        // one that was emptied.
        data()->setSupportName("old");
        data()->getListSKy()->removeAllObjects();
        data()->getListSKy()->addObject(CCString::create("old"));
        toData(12921, c.payload);
        EXPECT_EQ(c.matches, rows(data()->getArray()));
        EXPECT_EQ(c.sky, texts(data()->getListSKy()));
        EXPECT_STREQ(c.support, data()->getSupportName());
    }
}

// Result 0 is success and sets the flag without a notice. Codes 1 to 8 show their notice and leave
// the flag at 0, and an unknown code such as 9 shows nothing.
TEST_F(OnesDataTest, SignUpResultsBecomeTheFlagOrTheirNotices)
{
    // Indexed by the result code. The first entry only fills the place of code 0, which has no
    // notice.
    const char* const texts[] = {"", "此服务器不能报名", "不再报名时间内", "报名等级不够", "已经报名",
                                 "报名人数已满", "问鼎服务器关闭", "获取角色信息失败", "问鼎服主务器关闭"};
    for (int r = 1; r <= 8; ++r)
    {
        SCOPED_TRACE(r);
        dialogs.lites.clear();
        toData(12911, HexOf(r, 1));
        EXPECT_EQ((std::vector<std::string>{texts[r]}), dialogs.lites);
        EXPECT_EQ(0, data()->getIsSign());
    }
    dialogs.lites.clear();
    toData(12911, "09");
    EXPECT_TRUE(dialogs.lites.empty());
    // Success comes last, because the flag it sets would spoil the checks for 0 in the loop above.
    toData(12911, "00");
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(1, data()->getIsSign());
}

// The answer does not name the players or the replay: names, id and preliminary flag come from
// what the manager stored when the replay was asked for, so these have to be set first.
TEST_F(OnesDataTest, AReplayPlaysTheGameWithTheDefenderNamedFirstAndAMissingOneIsNamed)
{
    data()->setAtkName("攻方");
    data()->setDefName("守方");
    data()->cs_cross_replay(0xABCDull, 1);
    toData(12906, "00");
    EXPECT_EQ(nullptr, battleOnStage());
    EXPECT_EQ((std::vector<std::string>{"战报不存在"}), dialogs.lites);

    toData(12906, "01 " + fight(1));
    ZR_SceneGame* battle = battleOnStage();
    ASSERT_NE(nullptr, battle);
    EXPECT_TRUE(slide.slideInFromRight);
    EXPECT_FLOAT_EQ(0.2f, slide.duration);
    // The names change places on the way to the battle: the stored defender becomes the battle's
    // attacking name and the stored attacker its defending one.
    EXPECT_STREQ("守方", battle->getAttackName());
    EXPECT_STREQ("攻方", battle->getDefenceName());
    EXPECT_EQ(7, battle->getFight()->fightKind);
    EXPECT_EQ(0xABCDull, battle->getReplayID());
    EXPECT_EQ(4, battle->getReplayType());
    // Replaying again asks for the same game with the same flag.
    battle->rePlay();
    zrtest::PumpFrames(2);
    fence();
    // Eight bytes of id and the flag, twice: once from the first request and once from rePlay(),
    // which must keep the flag as well as the id.
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 AB CD 01", "00 00 00 00 00 00 AB CD 01"}), sent(12905));

    // A game without actions opens its replay all the same.
    zr_test::presentEmptyScene();
    // The first battle has to leave the stage, otherwise the check after the next reply would find
    // that one and pass.
    ASSERT_EQ(nullptr, battleOnStage());
    toData(12906, "01 " + zrtest::FightWithoutActionsHex(1));
    battle = battleOnStage();
    ASSERT_NE(nullptr, battle);
    // A fight without actions has a null action list, so code that plays a replay has to allow for
    // null here.
    EXPECT_EQ(nullptr, battle->getFight()->actionList);
}

// Numbers go out with the high byte first. One fence after the last call is enough, since payloads
// are then looked up by message id; the order between different ids is not checked.
TEST_F(OnesDataTest, RequestsCarryTheirFieldsInOrder)
{
    // Must come before the support request, which takes no list argument and adds this value as
    // its last byte.
    data()->setLastType(1);
    data()->cs_cross_history(1, 0);
    EXPECT_EQ(0, data()->getLastPos());
    data()->cs_cross_history(0, 448);
    EXPECT_EQ(448, data()->getLastPos());
    data()->cs_cross_replay(0x1122334455667788ull, 1);
    EXPECT_EQ(0x1122334455667788ull, data()->getNowReplayID());
    EXPECT_EQ(1, data()->getIsPre());
    data()->cs_cross_sign();
    data()->cs_cross_info(1);
    data()->cs_cross_leave();
    data()->cs_cross_view_list(3);
    data()->cs_cross_support(0x01020304);
    data()->cs_cross_price_list(0, 64, 1);
    fence();
    // Type, two byte position, two byte page size: 448 is 01 C0 and the page of 64 is 00 40. The
    // position is also kept in the manager for the report that the reply opens.
    EXPECT_EQ((std::vector<std::string>{"01 00 00 00 40", "00 01 C0 00 40"}), sent(12903));
    EXPECT_EQ((std::vector<std::string>{"11 22 33 44 55 66 77 88 01"}), sent(12905));
    EXPECT_EQ((std::vector<std::string>{""}), sent(12910));
    EXPECT_EQ((std::vector<std::string>{"01"}), sent(12920));
    EXPECT_EQ((std::vector<std::string>{""}), sent(12923));
    EXPECT_EQ((std::vector<std::string>{"03"}), sent(12924));
    EXPECT_EQ((std::vector<std::string>{"01 02 03 04 01"}), sent(12930)) << "the list last described";
    // The first position in two bytes, the number 64 in two bytes, then the list.
    EXPECT_EQ((std::vector<std::string>{"00 00 00 40 01"}), sent(12932));
}

// The price is worked out when a state reply arrives, from the role's level and the list named in
// the reply, so the level has to be set before each reply.
TEST_F(OnesDataTest, SupportPricesAreThoseOfTheLastRowTheRolesLevelReaches)
{
    zrtest::DropShippedResources();  // the shipped table would be found before this one
    zrtest::WriteScrambledDataFile("xml/support_cross.xb",
                          "<root><item rolelevel=\"1\" moneysky=\"100\" moneyearth=\"50\"/>"
                          "<note rolelevel=\"0\" moneysky=\"9\"/>"
                          "<item rolelevel=\"40\" moneysky=\"400\" moneyearth=\"200\"/>"
                          "<item rolelevel=\"60\" moneysky=\"600\" moneyearth=\"300\"/></root>");
    struct Case
    {
        unsigned short level;
        unsigned char list;
        unsigned long long need;
    };
    // Level 45 reaches the rows for 1 and 40, and the later one gives 400 for sky and 200 for
    // earth. Level 60 reaches its row exactly. Level 0 reaches no item; a price of 9 there would
    // mean that the note element had been taken for a row.
    const Case cases[] = {{45, 0, 400}, {45, 1, 200}, {10, 0, 100}, {60, 1, 300}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        ZR_RoleData::getInstance()->setLevel(c.level);
        Info i;
        i.lastType = c.list;
        toData(12921, info(i));
        EXPECT_EQ(c.need, data()->getNowSuppotNeed());
    }
    zrtest::WriteScrambledDataFile("xml/support_cross.xb", "<root><item rolelevel=");
    // Level 45 had a price of 400 with the good table, so the 0 expected now also proves that the
    // file is read again for each reply and that no old price is kept.
    ZR_RoleData::getInstance()->setLevel(45);
    toData(12921, info(Info{}));
    EXPECT_EQ(0u, data()->getNowSuppotNeed()) << "a broken table: no price";
    // Data files outlast the test, so the broken table is removed before another test can find it.
    zrtest::RemoveDataFile("xml/support_cross.xb");
}

TEST_F(OnesDataTest, ACandidateReadsEveryField)
{
    // Each value differs from the others, and the level of 300 does not fit in one byte, so a
    // wrong order or width gives a visible mismatch.
    Candidate c{0x0A0B0C0D, "候选", 1, 300, 123456789ull, 150000000ull, 4, 77};
    SerBuffer buffer;
    fill(buffer, candidate(c));
    ZR_OnesSupport* s = ZR_OnesSupport::create(&buffer);
    EXPECT_EQ(0x0A0B0C0Du, s->getRoleID());
    EXPECT_STREQ("候选", s->getRoleName());
    EXPECT_TRUE(s->getIsMale());
    EXPECT_EQ(300, s->getLevel());
    EXPECT_EQ(123456789ull, s->getFightPower());
    EXPECT_EQ(150000000ull, s->getPrice());
    EXPECT_EQ(4, s->getTitle());
    EXPECT_EQ(77, s->getServerId());
    s->release();
}

}  // namespace test_ones_data
