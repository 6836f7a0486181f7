// The mining manager: the type table, the replies it decodes into its
// records and counters, the requests it frames and the ones replies send,
// the last seen report id per role, and the replay it opens.

#include <algorithm>
#include <functional>

#include "MiningFixture.h"
#include "support/CCNotificationCenter.h"
#include "support/user_default/CCUserDefault.h"

namespace test_mining_data {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace minetest;

namespace {

// The first `bytes` bytes of a hex fixture.
std::string cutHex(const std::string& hex, size_t bytes)
{
    // Cutting the decoded bytes keeps the cut on a byte boundary whatever the spacing of the hex
    // text. The min() stops resize() from padding a short fixture with zero bytes.
    zrtest::Bytes b = zrtest::HexBytes(hex);
    b.resize(std::min(bytes, b.size()));
    return zrtest::ToHex(b);
}

// The counters and lists in one line.
std::string counters()
{
    // One line holds all the counters, so a case that names its expected line also proves that the
    // other counters stayed as they were. Seven ints and their labels stay well below the 200
    // characters.
    ZR_MiningDataManager* m = mining();
    char s[200];
    snprintf(s, sizeof(s), "buf=%d dig=%d atk=%d digs=%d guard=%d hist=%d invites=%d", m->getBufFinishTime(),
             m->getDigFinishTime(), m->getAttackTimes(), m->getDigTimes(), m->getInviteGuardID(), m->getNewHistNum(),
             m->getNewPartnerInviteNum());
    return s;
}

// Each mine reads "owner name/guard tType left/limit cCoin Llifetime Ffinish", and mines are
// joined by semicolons in list order. The number before the slash is the attacks still open,
// although its getter is named for attacked times: a limit of 5 with 2 made prints 3/5.
std::string minesOf()
{
    std::string out;
    for (const ZR_MineDataUnit& m : mining()->GetVecMineData())
        out += (out.empty() ? "" : ";") + std::to_string(m.getOwnerID()) + " " + m.getOwnerName() + "/" +
               m.getGuardName() + " t" + std::to_string(m.getMineTypeID()) + " " + std::to_string(m.getAttackedTimes()) +
               "/" + std::to_string(m.getAttackedTimesLimit()) + " c" + std::to_string(m.getRobGainCoin()) + " L" +
               std::to_string(m.getMineLifeTime()) + " F" + std::to_string(m.getMineFinishTime());
    return out;
}

// Used for both the guard list and the invitation list. The count before the slash is the one
// sent, not what is left, unlike the mines: 2 of 3 prints 2/3. The brackets keep an empty guild
// name visible as [].
std::string partnersOf(const std::vector<ZR_MineFriendData>& list)
{
    std::string out;
    for (const ZR_MineFriendData& p : list)
        out += (out.empty() ? "" : ";") + std::to_string(p.roleID) + " " + p.name + " r" + std::to_string(p.relation) +
               " " + std::to_string(p.inviteCount) + "/" + std::to_string(p.inviteLimit) + " [" + p.guildName + "]";
    return out;
}

std::string storedReportID()
{
    return CCUserDefault::sharedUserDefault()->getStringForKey(ZR_MiningDataManager::reportKey().c_str());
}

// An id is read as its leading digits, so "4x" is 4 and a row without an id lands under 0. The
// later row with id 4 replaces the earlier one, and the element named other is skipped.
TEST_F(MiningTest, TypeTableReadsMineRowsByIdLaterRowsReplacing)
{
    zrtest::WriteScrambledDataFile("xml/mine.xb",
                                   "<m><mine name=\"无号\" star=\"2\"/><mine id=\"4x\" name=\"甲\" cost=\"9\" other=\"1\"/>"
                                   "<other id=\"5\"/><mine id=\"4\" name=\"乙\" icon=\"i\" star=\"3\" cost=\"40\"/></m>");
    // A changed file shows only after both the file lookup cache and the manager are dropped,
    // since the table belongs to the manager. The same pair of calls follows every later change of
    // the file.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_MiningDataManager::destoryInstance();
    const std::map<int, ZR_MineTemplete>& table = mining()->GetMineTempleteMap();
    // Ids 0 and 4: two of the three mine rows share the 4.
    ASSERT_EQ(2u, table.size());
    const ZR_MineTemplete* none = mining()->GetMineTemplete(0);
    ASSERT_NE(nullptr, none);
    EXPECT_EQ("无号", none->getName());
    EXPECT_EQ(2, none->getStar());
    const ZR_MineTemplete* four = mining()->GetMineTemplete(4);
    ASSERT_NE(nullptr, four);
    EXPECT_EQ("乙", four->getName());
    EXPECT_EQ("i", four->getIcon());
    EXPECT_EQ(3, four->getStar());
    EXPECT_EQ(40, four->getCost());
    // The id 5 stands only on the element that is not a mine.
    EXPECT_EQ(nullptr, mining()->GetMineTemplete(5));

    zrtest::RemoveDataFile("xml/mine.xb");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_MiningDataManager::destoryInstance();
    // The shipped table stands in when the test one is gone; an unreadable one leaves none.
    zrtest::WriteScrambledDataFile("xml/mine.xb", "\x01 not a table");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_MiningDataManager::destoryInstance();
    // A table that cannot be parsed leaves an empty map, and a lookup answers null instead of a
    // blank entry.
    EXPECT_TRUE(mining()->GetMineTempleteMap().empty());
    EXPECT_EQ(nullptr, mining()->GetMineTemplete(1));
}

// Runs one reply per case and compares the whole counter line, the request ids sent, the dialogs
// and, where given, the lists. A deadline is the server time plus end minus sent: 100000 + 5000 -
// 1000 = 104000, and 900 against 1000 gives 99900, already past. Counts are stored as what is
// left: 5 allowed and 2 made give 3.
TEST_F(MiningTest, RepliesDecodeIntoRecordsAndCounters)
{
    // Every case starts from a fresh manager at server time 100000 with these set.
    auto seed = [] {
        // The values differ from each other, so a reply that writes to the wrong counter shows up.
        // The invitation count is not set here and starts at 0 with a fresh manager.
        ZR_MiningDataManager* m = mining();
        m->setBufFinishTime(11);
        m->setDigFinishTime(22);
        m->setAttackTimes(3);
        m->setDigTimes(4);
        m->setInviteGuardID(5);
        m->setNewHistNum(6);
    };
    // Must match the values seed() sets; cases that change no counter expect exactly this line.
    const std::string seeded = "buf=11 dig=22 atk=3 digs=4 guard=5 hist=6 invites=0";
    struct Case
    {
        const char* name;
        // Brings the manager into the state the case needs. It runs before the dialogs are cleared
        // and the sent frames marked, so what it causes is not counted against the case.
        std::function<void()> before;
        unsigned short id;
        std::string payload;
        // The full line after the reply, not just the counter that changes.
        std::string counters;
        std::vector<unsigned short> sends;
        std::vector<std::string> dialogs;
        std::function<void()> check;
    };
    // The cuts fall inside a field. Info cut to 14 bytes stops one byte into the dig's sent time,
    // and the own mine cut to 36 stops one byte into its second price; both replies are then
    // dropped whole. Explore cut to 60 holds the two-byte count, one mine of 40 bytes and 18 bytes
    // of the next, and there the whole mine is kept.
    const std::vector<Case> cases = {
        {"info result 0 changes nothing", nullptr, 13702, "00 " + info(5, 1, 5, 1, 9, 1, 9, 1), seeded, {}, {}, nullptr},
        {"info: deadlines on the local clock, counts left", nullptr, 13702, info(5000, 1000, 900, 1000, 5, 2, 3, 3),
         "buf=104000 dig=99900 atk=3 digs=0 guard=5 hist=6 invites=0", {}, {}, nullptr},
        {"info cut before the counts changes nothing", nullptr, 13702, cutHex(info(5000, 1000, 900, 1000, 5, 2, 3, 3), 14),
         seeded, {}, {}, nullptr},
        {"explore: limit minus attacked, deadline from end and sent", nullptr, 13704,
         mines({{9, "张三", "李四", 40, 9000, 3, 5, 2, 1500, 4000, 1000}, {777, "我", "", 1, 2, 1, 3, 0, 10, 1000, 1000}}),
         seeded, {}, {}, [] {
             // The first mine has 5 - 2 = 3 attacks open and finishes at 100000 + 4000 - 1000 =
             // 103000. The second has equal end and sent times, so it finishes at the server time
             // itself. The lifetime field holds the raw end value.
             EXPECT_EQ("9 张三/李四 t3 3/5 c1500 L4000 F103000;777 我/ t1 3/3 c10 L1000 F100000", minesOf());
             ASSERT_NE(nullptr, mining()->GetMineData(777));
             // An owner that is not in the list gives null, not an empty record.
             EXPECT_EQ(nullptr, mining()->GetMineData(8));
         }},
        {"explore with a count of 0 empties the list",
         [] { deliverTo(mining(), 13704, mines({{9, "张三"}})); }, 13704, "00 00", seeded, {}, {},
         [] { EXPECT_EQ("", minesOf()); }},
        {"explore cut keeps the whole mines before the cut", nullptr, 13704,
         cutHex(mines({{9, "张三"}, {10, "王五"}}), 60), seeded, {}, {}, [] { EXPECT_EQ(1u, mining()->GetVecMineData().size()); }},
        {"own mine with prices", nullptr, 13709, selfMine(3, 7200, -42, {100, 200}), seeded, {}, {}, [] {
             // The coin 1200, the gain 15 and the refresh cost 20 are the fixed values inside
             // selfMine(). The guard shows that a negative id survives the unsigned field on the
             // wire.
             ZR_SelfMineData* s = mining()->GetSelfMineData();
             EXPECT_EQ(3, s->getMineTypeID());
             EXPECT_EQ(7200, s->getMineLifetime());
             EXPECT_EQ(1200, s->getBaseRewardCoin());
             EXPECT_EQ(15, s->getPromiseGain());
             EXPECT_EQ(-42, s->getGuardID());
             EXPECT_EQ(20, s->getRefreshCost());
             EXPECT_EQ(3, s->getFreeRefTimesLimit());
             EXPECT_EQ(1, s->getFreeRefTimes());
             EXPECT_EQ((std::vector<int>{100, 200}), s->minePrices);
         }},
        {"own mine cut in its prices changes nothing", nullptr, 13709, cutHex(selfMine(3, 7200, 8, {100, 200}), 36),
         seeded, {}, {}, [] { EXPECT_EQ(0, mining()->GetSelfMineData()->getMineTypeID()); }},
        {"partners, an empty guild name", nullptr, 13715,
         partners({{21, "赵", 1, 20, 3000, 3, 2, ""}, {22, "钱", 2, 30, 4000, 3, 3, "青龙"}}), seeded, {}, {},
         [] { EXPECT_EQ("21 赵 r1 2/3 [];22 钱 r2 3/3 [青龙]", partnersOf(mining()->GetVecMineFriend())); }},
        {"invite guard result 1 stores the guard, asks for the own mine", nullptr, 13718, "01 00 00 00 2A",
         "buf=11 dig=22 atk=3 digs=4 guard=42 hist=6 invites=0", {13708}, {"remove"}, nullptr},
        {"invite guard refused clears the guard", nullptr, 13718, "00", "buf=11 dig=22 atk=3 digs=4 guard=0 hist=6 invites=0",
         {13708}, {"remove"}, nullptr},
        {"invitation push kind 1 at 0", nullptr, 13719, "01", "buf=11 dig=22 atk=3 digs=4 guard=5 hist=6 invites=1", {}, {},
         nullptr},
        {"invitation push kind 2 at 0 with none listed stays 0", nullptr, 13719, "02", seeded, {}, {}, nullptr},
        {"invitation push kind 2 at 0 with one listed stays 0",
         [] { deliverTo(mining(), 13721, partners({{31, "孙"}})); }, 13719, "02", seeded, {}, {}, nullptr},
        {"invitation push kind 2 at 1", [] { deliverTo(mining(), 13719, "01"); }, 13719, "02", seeded, {}, {}, nullptr},
        {"invitation push of another kind", nullptr, 13719, "03", seeded, {}, {}, nullptr},
        {"invitations listed, count kept",
         [] { deliverTo(mining(), 13719, "01"); }, 13721, partners({{31, "孙", 2, 1, 1, 1, 0, ""}}),
         "buf=11 dig=22 atk=3 digs=4 guard=5 hist=6 invites=1", {}, {},
         [] { EXPECT_EQ("31 孙 r2 0/1 []", partnersOf(mining()->GetVecMinePartnerInvite())); }},
        {"withdraw result 1", nullptr, 13724, "01", "buf=11 dig=22 atk=3 digs=4 guard=0 hist=6 invites=0", {13708},
         {"remove", liteOf("80000021")}, nullptr},
        {"withdraw refused", nullptr, 13724, "00", "buf=11 dig=22 atk=3 digs=4 guard=0 hist=6 invites=0", {13708},
         {"remove"}, nullptr},
        {"new report push asks for the unread count with the stored id",
         [] {
             // Set here because the loop empties the key before each case; the push itself has no
             // payload to take an id from.
             CCUserDefault::sharedUserDefault()->setStringForKey(ZR_MiningDataManager::reportKey().c_str(), "4660");
         },
         13737, "", seeded, {13740}, {}, nullptr},
        {"unread count", nullptr, 13741, "00 00 00 0C", "buf=11 dig=22 atk=3 digs=4 guard=5 hist=12 invites=0", {}, {},
         nullptr},
        {"invitation answered 1", nullptr, 13742, "01", "buf=11 dig=22 atk=3 digs=4 guard=5 hist=6 invites=1", {}, {},
         nullptr},
        {"invitation answered otherwise", nullptr, 13742, "00", seeded, {}, {}, nullptr},
        {"buff push", nullptr, 13743, HexOf(700, 4) + HexOf(100, 4), "buf=100600 dig=22 atk=3 digs=4 guard=5 hist=6 invites=0",
         {}, {}, nullptr},
        {"detail 1 overwrites the listed mine",
         [] { deliverTo(mining(), 13704, mines({{9, "张三"}, {10, "王五"}})); }, 13739,
         "01 " + mine({9, "张三改", "守", 50, 60, 2, 4, 1, 70, 1500, 1000}), seeded, {}, {},
         [] {
             // The detail replaces the first mine where it stands: 4 - 1 = 3 attacks open, and a
             // finish at 100000 + 1500 - 1000 = 100500. The mine beside it keeps its place and
             // values.
             EXPECT_EQ("9 张三改/守 t2 3/4 c70 L1500 F100500;10 王五/ t1 3/3 c800 L2000 F101000", minesOf());
         }},
        {"detail 1 for an unlisted owner adds nothing", [] { deliverTo(mining(), 13704, mines({{9, "张三"}})); }, 13739,
         "01 " + mine({11, "新"}), seeded, {}, {}, [] { EXPECT_EQ("9 张三/ t1 3/3 c800 L2000 F101000", minesOf()); }},
        {"detail refused ends the listed mine's life now", [] { deliverTo(mining(), 13704, mines({{9, "张三"}})); }, 13739,
         "00 00 00 00 09", seeded, {}, {}, [] { EXPECT_EQ("9 张三/ t1 3/3 c800 L2000 F100000", minesOf()); }},
        {"detail refused for an unlisted owner changes nothing", [] { deliverTo(mining(), 13704, mines({{9, "张三"}})); },
         13739, "00 00 00 00 0A", seeded, {}, {}, [] { EXPECT_EQ("9 张三/ t1 3/3 c800 L2000 F101000", minesOf()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The manager is a singleton, so lists and counters of the previous case would carry over
        // without this. It has to go before seed(), which fills the new one.
        ZR_MiningDataManager::destoryInstance();
        // The stored report id lives in the user defaults and outlasts the manager, so it is
        // emptied separately.
        CCUserDefault::sharedUserDefault()->setStringForKey(ZR_MiningDataManager::reportKey().c_str(), "");
        seed();
        if (c.before)
            c.before();
        dialogs.lines.clear();
        // From here on the sent frames belong to the reply under test.
        mark();
        deliverTo(mining(), c.id, c.payload);
        EXPECT_EQ(c.counters, counters());
        EXPECT_EQ(c.sends, sentIds(c.sends.size()));
        EXPECT_EQ(c.dialogs, dialogs.lines);
        if (c.check)
            c.check();
    }
}

// The highest id of a reply replaces the stored one, even where it is lower: with 55 stored, a
// history of 7, 31 and 3 leaves 31. Only a history with no id above zero keeps the old value.
TEST_F(MiningTest, HistoryKeepsTheHighestIdPerRoleAsUnsignedDecimal)
{
    // 0x8000000000000001 would be negative as a signed number and lose to 0x7FFFFFFFFFFFFFFF;
    // compared unsigned it wins and is stored as 9223372036854775809.
    struct Case
    {
        const char* name;
        std::vector<Report> reports;
        std::string stored;  // after the reply, from "55"
    } cases[] = {
        {"highest of several", {{7}, {0x1F}, {3}}, "31"},
        {"above 2^63 compared unsigned", {{5}, {0x8000000000000001ULL}, {0x7FFFFFFFFFFFFFFFULL}}, "9223372036854775809"},
        {"the largest value", {{18446744073709551615ULL}}, "18446744073709551615"},
        {"all ids zero keep the stored value", {{0}, {0}}, "55"},
        {"an empty history keeps it", {}, "55"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_RoleData::getInstance()->setUID(777);
        // The key is spelled out instead of taken from reportKey(), which pins its form: the fixed
        // prefix followed by the role id. A changed form would orphan the ids already stored on a
        // device.
        CCUserDefault::sharedUserDefault()->setStringForKey("MineReportID777", "55");
        deliverTo(mining(), 13733, reports(c.reports));
        // Reports with id 0 are listed too; they just do not count for the stored id.
        EXPECT_EQ(c.reports.size(), mining()->GetVecMineReport().size());
        EXPECT_EQ(c.stored, CCUserDefault::sharedUserDefault()->getStringForKey("MineReportID777"));
        // Read back into the unread-count request exactly.
        mark();
        mining()->cs_mine_unread_hist_num();
        const std::vector<std::string> frames = sent(1);
        ASSERT_EQ(1u, frames.size());
        // HexOf ends in a space and the recorded frame does not, hence the one added on the right.
        // Comparing eight bytes shows that no digit is lost between the text and the request.
        EXPECT_EQ("13740 " + HexOf(my_atoll(c.stored.c_str()), 8), frames[0] + " ");
    }
    // Another role on the device has its own key.
    ZR_RoleData::getInstance()->setUID(778);
    // An empty text is sent as id 0, and so is the text below that is no number.
    CCUserDefault::sharedUserDefault()->setStringForKey("MineReportID778", "");
    mark();
    mining()->cs_mine_unread_hist_num();
    EXPECT_EQ((std::vector<std::string>{"13740 00 00 00 00 00 00 00 00"}), sent(1));
    CCUserDefault::sharedUserDefault()->setStringForKey("MineReportID778", "not a number");
    mark();
    mining()->cs_mine_unread_hist_num();
    EXPECT_EQ((std::vector<std::string>{"13740 00 00 00 00 00 00 00 00"}), sent(1));
    // The manager was not remade after the loop, so its history is still the empty one. Index 0 is
    // then past the end, and a negative index is refused the same way.
    const ZR_MineReportData* last = mining()->GetMineReportByIndex(0);
    EXPECT_EQ(nullptr, last) << "the empty history of the last case";
    EXPECT_EQ(nullptr, mining()->GetMineReportByIndex(-1));
}

// The defender's name goes to the first side and the attacker's to the second, where a replay
// name, if there is one, takes the place of the attacker's own. The names come from the history by
// report id, so a report no longer listed still opens the battle, with empty names.
TEST_F(MiningTest, ReplayOpensTheBattleWithTheReportsNamesOrNone)
{
    struct Case
    {
        const char* name;
        unsigned long long report;
        std::string payload;
        // False both for a reply without a fight and for one cut short, but only the first of them
        // shows a notice.
        bool battle;
        std::string first, second;
        std::vector<std::string> dialogs;
    } cases[] = {
        {"replay name of the attacker", 0x8000000000000002ULL, "00 01 " + fight(1), true, "乙", "替身", {}},
        {"attacker's own name when no replay name", 3, "00 01 " + fight(0), true, "丙", "丁", {}},
        {"report gone: empty names", 99, "00 01 " + fight(1), true, "", "", {}},
        {"no fight", 3, "00 00", false, "", "", {liteOf("80000022")}},
        {"fight cut", 3, "00 01 " + cutHex(fight(1), 30), false, "", "", {}},
    };
    // Delivered once for all cases; the ids 3 and 0x8000000000000002 are the ones the cases look
    // up, and 99 is left out on purpose.
    deliverTo(mining(), 13733,
              reports({{0x8000000000000002ULL, 1, "甲", "替身", "乙"}, {3, 2, "丁", "", "丙"}}));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialogs.lines.clear();
        mark();
        mining()->cs_mine_replay(c.report);
        // Turning the hex to bytes and back removes the trailing space of HexOf.
        EXPECT_EQ((std::vector<std::string>{"13735 " + zrtest::ToHex(zrtest::HexBytes(HexOf(c.report, 8)))}), sent(1));
        // The payloads carry no report id, so the one remembered with the request links the reply
        // to its names.
        EXPECT_EQ(c.report, mining()->getReplayReportID());
        deliverTo(mining(), 13736, c.payload);
        // A scene change takes effect with the next frame, so the running scene is looked at only
        // after one has passed.
        zr_test::runFrame(0);
        EXPECT_EQ(c.dialogs, dialogs.lines);
        ZR_SceneGame* game = battleOf(running());
        EXPECT_EQ(c.battle, game != nullptr);
        if (!game)
            continue;
        EXPECT_EQ(7, game->getFight()->fightKind);
        EXPECT_EQ(c.first, std::string(game->getAttackName())) << "the first side";
        EXPECT_EQ(c.second, std::string(game->getDefenceName())) << "the second side";
        EXPECT_EQ(c.report, game->getReplayID());
        EXPECT_EQ(6, game->getReplayType());
        // The battle is popped, and a frame run, so that the next case starts from the scene below
        // again.
        CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
    }
}

// Ids such as 0x01020304 have four different bytes, so a wrong byte order or width would show in
// the frame. Each frame reads as its decimal id followed by its bytes in hex.
TEST_F(MiningTest, RequestsCarryTheirFields)
{
    mining()->cs_mine_info();
    mining()->cs_mine_explore();
    mining()->cs_mine_attack(0x01020304);
    mining()->cs_mine_self();
    mining()->cs_mine_refresh();
    mining()->cs_mine_partners();
    mining()->cs_mine_invite_guard(0x0A0B0C0D, 2);
    // The guard is stored as soon as the request goes out, before a reply has come.
    EXPECT_EQ(0x0A0B0C0D, mining()->getInviteGuardID());
    mining()->cs_mine_partner_invite_list();
    // Accepting is sent as 1 and declining as 2, not as 0.
    mining()->cs_mine_partner_invite(true, 5);
    mining()->cs_mine_partner_invite(false, 6);
    mining()->cs_mine_cancel_invite(7);
    mining()->cs_mine_hist();
    mining()->cs_mine_detail(8);
    const std::vector<std::string> expected = {
        "13701",           "13703",           "13706 01 02 03 04", "13708",          "13710",
        "13714",           "13717 0A 0B 0C 0D 02", "13720",        "13722 01 00 00 00 05",
        "13722 02 00 00 00 06", "13723 00 00 00 07", "13732",      "13738 00 00 00 08",
    };
    EXPECT_EQ(expected, sent(expected.size()));
}

// An invitation is matched by role id and relation together. Removing 1 with relation 1 takes the
// first and the fourth entry and leaves role 1 with relation 2 in place.
TEST_F(MiningTest, RemovingAnInvitationDropsEveryMatchKeepingOrder)
{
    deliverTo(mining(), 13721,
              partners({{1, "甲", 1}, {2, "乙", 1}, {1, "甲", 2}, {1, "甲", 1}, {3, "丙", 2}}));
    mining()->RemovePartnerInviteFromList(1, 1);
    EXPECT_EQ("2 乙 r1 0/3 [];1 甲 r2 0/3 [];3 丙 r2 0/3 []", partnersOf(mining()->GetVecMinePartnerInvite()));
    // A role that is not listed removes nothing.
    mining()->RemovePartnerInviteFromList(9, 1);
    EXPECT_EQ(3u, mining()->GetVecMinePartnerInvite().size());
    // Three entries are left, so index 2 is the last and index 3 gives null.
    EXPECT_EQ(nullptr, mining()->GetMinePartnerInviteByIndex(3));
    ASSERT_NE(nullptr, mining()->GetMinePartnerInviteByIndex(2));
    EXPECT_EQ(3, mining()->GetMinePartnerInviteByIndex(2)->roleID);
}

TEST_F(MiningTest, InviteListPostsItsNotification)
{
    // The observer lives on the stack and the centre does not retain it, so it must be removed
    // before the test returns.
    struct Observer : CCObject
    {
        int calls = 0;
        void on(CCObject*) { ++calls; }
    } observer;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(&observer, callfuncO_selector(Observer::on),
                                                                  "mine_msg_iv_list", nullptr);
    // The invitation list posts the notification and the guard list after it does not. The single
    // count at the end proves both, and an empty list is enough to post.
    deliverTo(mining(), 13721, partners({}));
    deliverTo(mining(), 13715, partners({}));
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&observer);
    EXPECT_EQ(1, observer.calls);
}

// Covers the conversions the stored report id relies on, up to 2^64 - 1. Text that does not start
// with a digit, empty text and null all read as 0.
TEST(MiningIds, DecimalTextRoundTrips)
{
    EXPECT_EQ(18446744073709551615ULL, my_atoll("18446744073709551615"));
    EXPECT_EQ("18446744073709551615", my_lltostr(18446744073709551615ULL));
    EXPECT_EQ(0ULL, my_atoll("x1"));
    EXPECT_EQ(0ULL, my_atoll(""));
    EXPECT_EQ(0ULL, my_atoll(nullptr));
}

}  // namespace

}  // namespace test_mining_data
