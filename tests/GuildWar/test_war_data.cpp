// The guild war replies decoded from hex fixtures, a table per family: the
// information, the fighters and their order, the result, the star push, the
// failure keys; the requests and their payloads.

#include "WarTestFixture.h"

#include "SerBuffer.h"

namespace test_war_data {

using namespace wartest;

namespace {

// Folds one fighter into a single string, so one comparison covers id, name, title, join flag,
// attack and defence counts and stars, as in "90001:演示主公:t2:j0:a1:d3:s4".
std::string fighterLine(ZR_UnionFighter* f)
{
    // A missing own fighter then fails the comparison with a readable "none" instead of crashing
    // the run on a null pointer.
    if (!f)
        return "none";
    return std::to_string(f->getRoleId()) + ":" + f->getFighterName() + ":t" + std::to_string(f->getFamilyTitle()) +
           ":j" + std::to_string(f->getIsJoinWar()) + ":a" + std::to_string(f->getAttackTimes()) + ":d" +
           std::to_string(f->getDefineTimes()) + ":s" + std::to_string(f->getRoleStar());
}

}  // namespace

TEST_F(WarTest, TheInformationReplyFillsTheWarInWireOrder)
{
    Info i;
    // One more than 65535 is enough to show the narrowing; here 70000 - 65536 leaves 4464, which
    // getNowRank must return.
    i.rank = 70000;
    deliver(13502, info(i));
    EXPECT_EQ(2, war->getState());
    EXPECT_TRUE(war->getIsSign());
    EXPECT_EQ(10, war->getSignNeedNum());
    EXPECT_EQ(4, war->getPeriod());
    EXPECT_EQ(1000, war->getPreBeginTime());
    EXPECT_EQ(2000, war->getPreEndTime());
    EXPECT_EQ(3000, war->getRandomEndTime());
    EXPECT_EQ(4000, war->getBattleTime());
    EXPECT_EQ(5000, war->getResultTime());
    EXPECT_EQ(120u, war->getScoreCount());
    EXPECT_EQ(6, war->getGetStars());
    EXPECT_EQ(3, war->getAttackTimes());
    EXPECT_EQ(1, war->getAttackTimesUsed());
    EXPECT_EQ(3, war->getDefendTimes());
    EXPECT_EQ(2, war->getDefendTimesUsed());
    EXPECT_EQ(4464, war->getNowRank()) << "the low 16 bits of 70000";
    EXPECT_EQ(30, war->getWinScore());
    EXPECT_EQ(10, war->getEqScore());
    EXPECT_EQ(5, war->getLoseScore());
    EXPECT_EQ(0, dialogs.removals) << "the hub handles the wait box";

    // Refusals and a cut reply change nothing.
    const struct
    {
        std::string payload;
        // The text the player is expected to see; an empty string means that no text is shown and
        // no wait box is removed.
        std::string lite;
    } cases[] = {
        {"02", text(50000012)}, {"03", text(50000013)}, {"04", text(50000105)}, {"05", ""},
        {cut(info(Info()), 20), ""},
    };
    // These cases lean on the good reply delivered above: 1000 and 4464 are its values and have to
    // survive every row.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.payload);
        // Starts each row with an empty dialog log. Without it the text of the "04" row would
        // still be the last one when the "05" row expects none.
        dialogs = hubtest::Dialogs();
        deliver(13502, c.payload);
        EXPECT_EQ(1000, war->getPreBeginTime());
        EXPECT_EQ(4464, war->getNowRank());
        EXPECT_EQ(c.lite.empty() ? 0 : 1, dialogs.removals);
        EXPECT_EQ(c.lite, lastLite());
    }
}

TEST_F(WarTest, FightersAreOrderedByTitleAndTheOwnServerIsForced)
{
    const struct
    {
        const char* what;
        std::vector<unsigned char> titles;
        // Expected ids from front to back. For titles 3, 2, 1, 2 the ids are 101 to 104: 102 goes
        // in front of 101, 103 to the very front, then 104 lands behind the 1 but before the
        // earlier 2, giving 103,104,102,101.
        std::string order;
    } cases[] = {
        {"3, 2, 1, 2", {3, 2, 1, 2}, "103,104,102,101"},
        {"a 2 first goes to an empty array", {2}, "101"},
        {"a 2 behind a 3 goes in front of it", {3, 2}, "102,101"},
        {"two 1s: the later first", {1, 1, 0}, "102,101,103"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Guild own;
        own.serverId = 99;
        // Ids follow the wire order from 101 up, so a changed order in the result comes from the
        // titles alone.
        for (size_t i = 0; i < c.titles.size(); ++i)
            own.fighters.push_back({(unsigned int)(101 + i), "兵", c.titles[i]});
        Guild enemy;
        enemy.serverId = 44;
        // Both sides carry the same fighters, so one expected order checks the sorting of each
        // side.
        enemy.fighters = own.fighters;
        deliver(13509, fighters(own, enemy));
        EXPECT_EQ(c.order, roleIds(war->getUinionLeft()));
        EXPECT_EQ(c.order, roleIds(war->getUinionRight()));
        // The reply names server 99 for the own side, yet the own server id is read back; the
        // enemy's 44 is kept as sent.
        EXPECT_EQ(kOwnServer, war->getUinionLeft()->getServerId());
        EXPECT_EQ(44u, war->getUinionRight()->getServerId());
        // None of the ids from 101 up is the player's, so no own fighter may be found.
        EXPECT_EQ(nullptr, war->getIFighter());
    }
}

TEST_F(WarTest, TheOwnFighterIsFoundOnlyOnTheOwnSide)
{
    Guild own;
    // Four different bytes, so a reply read in the wrong byte order would give another family id.
    own.familyId = 0x01020304;
    own.name = "龙骧营";
    own.star = 12;
    own.worldRank = 5;
    // After id, name and title come the join flag, attack count, defence count and stars, which
    // the one-line form below spells out for the player. The title 2 puts the player ahead of 11
    // although it is sent second.
    own.fighters = {{11, "张辽", 0, 1, 3, 2, 1}, {kSelf, "演示主公", 2, 0, 1, 3, 4}};
    Guild enemy;
    enemy.familyId = 8;
    enemy.fighters = {{kSelf, "同号", 0}};
    deliver(13509, fighters(own, enemy));
    ZR_FightUnionData* left = war->getUinionLeft();
    ASSERT_NE(nullptr, left);
    EXPECT_EQ(0x01020304u, left->getFamilyId());
    EXPECT_STREQ("龙骧营", left->getUnionName());
    EXPECT_EQ(12u, left->getStar());
    EXPECT_EQ(5u, left->getWorldRank());
    EXPECT_EQ("90001:演示主公:t2:j0:a1:d3:s4", fighterLine(war->getIFighter()));
    // The own fighter is the very object in the left array, not a copy. A change to one is seen
    // through the other, and the pointer must not outlive that array.
    EXPECT_EQ(left->getFighter()->objectAtIndex(0), war->getIFighter());

    // Not among the own fighters: none, though the enemy has the same id.
    own.fighters = {{11, "张辽"}};
    deliver(13509, fighters(own, enemy));
    EXPECT_EQ(nullptr, war->getIFighter());
    EXPECT_EQ("90001", roleIds(war->getUinionRight()));

    // Counts of 0 still build both sides.
    deliver(13509, "01 0000 0000");
    // The payload is the success byte followed by a 16-bit count of 0 for each side.
    EXPECT_EQ("", roleIds(war->getUinionLeft()));
    EXPECT_EQ("", roleIds(war->getUinionRight()));
}

TEST_F(WarTest, SeveralEntriesOfASideAddToOneArrayAndTheLastNamesIt)
{
    Guild a;
    a.name = "甲";
    a.fighters = {{11}};
    Guild b;
    b.name = "乙";
    b.familyId = 9;
    b.fighters = {{12, "兵", 1}};
    // Two guild entries on the own side and none on the enemy's. The title 1 fighter of the second
    // entry still goes ahead of 11 from the first, so the ordering works across entries.
    deliver(13509, "01" + side({a, b}) + side({}));
    EXPECT_STREQ("乙", war->getUinionLeft()->getUnionName());
    EXPECT_EQ(9u, war->getUinionLeft()->getFamilyId());
    EXPECT_EQ("12,11", roleIds(war->getUinionLeft()));
}

TEST_F(WarTest, AFightersReplyDropsTheViewedFighterAndFailuresKeepTheSides)
{
    const struct
    {
        std::string payload;
        std::string lite;
        // Own side expected after the reply. It is the same in every row: even a success reply cut
        // off midway must not leave 31 or a half-filled side behind.
        std::string left;
    } cases[] = {
        {"02", text(50000014), "90001,11"},
        {"03", text(50000015), "90001,11"},
        {"04", text(50000047), "90001,11"},
        {"05", text(50000048), "90001,11"},
        {"06", "", "90001,11"},
        {"", "", "90001,11"},
        {cut(fighters(Guild{7, 1, "甲", 0, 0, {{31}}}, Guild()), 30), "", "90001,11"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.payload);
        // Each row needs fresh sides, because the reply before it has already cleared the own and
        // the viewed fighter.
        twoSides();
        war->setCheckIsOur(false);
        war->setNowCheckFighter(war->getUinionRight()->fighterOf(21));
        // Both pointers must be set beforehand, or the null checks after the reply would prove
        // nothing.
        ASSERT_NE(nullptr, war->getNowCheckFighter());
        ASSERT_NE(nullptr, war->getIFighter());
        dialogs = hubtest::Dialogs();
        deliver(13509, c.payload);
        EXPECT_EQ(c.left, roleIds(war->getUinionLeft()));
        // The viewed and the own fighter are dropped on a refusal and on an empty payload too,
        // while the sides stay. Code that uses either pointer after a fighters reply has to expect
        // null.
        EXPECT_EQ(nullptr, war->getNowCheckFighter());
        EXPECT_EQ(nullptr, war->getIFighter());
        EXPECT_EQ(c.lite, lastLite());
        EXPECT_EQ(c.lite.empty() ? 0 : 1, dialogs.removals);
    }
    // A new list: the old fighters are gone, the viewed one too.
    twoSides();
    // The second list holds 22 again, but the viewed fighter is not looked up anew; only the own
    // fighter is.
    war->setNowCheckFighter(war->getUinionRight()->fighterOf(22));
    twoSides();
    EXPECT_EQ(nullptr, war->getNowCheckFighter());
    EXPECT_NE(nullptr, war->getIFighter());
}

TEST_F(WarTest, TheResultReplyKeepsTheLastEntryAndTellsTheGuild)
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    Info i;
    // The result reply carries no score to the guild in this test; the 345 expected there at the
    // end is the score the war kept from this information reply.
    i.score = 345;
    deliver(13502, info(i));
    // Known values set after the information reply, so any later change in the guild data comes
    // from the result replies.
    guild->setGuildWarScore(0);
    guild->setGuildWorldRank(77);

    // None: nothing changes, the guild data included.
    deliver(13513, "01 0000");
    EXPECT_EQ(0, war->getFightResult());
    EXPECT_EQ(77u, guild->getGuildWorldRank());
    EXPECT_EQ(0u, guild->getGuildWarScore());

    Outcome first;
    Outcome second;
    second.result = 3;
    second.winStar = 7;
    second.emStar = 7;
    // The same 70000 that the information reply narrows to 4464 must come through whole here and
    // reach the guild data too.
    second.nowRank = 70000;
    second.oldRank = 8;
    second.enemyServer = 12;
    second.enemyName = "豹骑";
    deliver(13513, "01 0002" + outcome(first) + outcome(second));
    EXPECT_EQ(3, war->getFightResult());
    EXPECT_EQ(7, war->getWin_Star());
    EXPECT_EQ(7, war->getEm_Star());
    EXPECT_EQ(70000u, war->getNow_Rank()) << "all 32 bits";
    EXPECT_EQ(8u, war->getOldRank());
    EXPECT_EQ(12u, war->getEnemySeverID());
    EXPECT_STREQ("豹骑", war->getEnemyServerName());
    EXPECT_EQ(70000u, guild->getGuildWorldRank());
    EXPECT_EQ(345u, guild->getGuildWarScore());
    // A successful result leaves the wait box alone, whereas each failure below removes it once.
    EXPECT_EQ(0, dialogs.removals);

    const struct
    {
        std::string payload;
        std::string lite;
    } failures[] = {{"06", text(50000050)}, {"02", text(50000020)}, {"05", text(50000023)}, {"00", text(50000018)}};
    // The result 3 from the success above has to outlast every failure, status 00 included.
    for (const auto& c : failures)
    {
        SCOPED_TRACE(c.payload);
        dialogs = hubtest::Dialogs();
        deliver(13513, c.payload);
        EXPECT_EQ(c.lite, lastLite());
        EXPECT_EQ(1, dialogs.removals);
        EXPECT_EQ(3, war->getFightResult());
    }
}

TEST_F(WarTest, TheStarPushCountsStarsAndDefencesOnBothSides)
{
    // Before any fighters reply: nothing, and nothing breaks.
    deliver(13523, starPush(kSelf, 21, 3));

    const struct
    {
        const char* what;
        // An attacker gains the stars, and so does its side. The expected numbers fit the defender
        // losing as many defences as stars were scored, with 0 as the floor: 11 ends at 2 after 1
        // star, and 21, which shows 2 when it attacks, ends at 0 after 3.
        unsigned int attacker, defender;
        unsigned short stars;
        std::string own, enemy;  // "role:stars:defences" and the side's stars
    } cases[] = {
        {"own attacker, enemy defender", kSelf, 21, 3, "90001:s3:d3 side 3", "21:s0:d0 side 0"},
        {"defences stop at 0", 11, 22, 2, "11:s2:d3 side 2", "22:s0:d0 side 0"},
        {"enemy attacker", 21, 11, 1, "11:s0:d2 side 0", "21:s1:d2 side 1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Rebuilds both sides so that stars and defences from the previous row do not add up.
        twoSides();
        deliver(13523, starPush(c.attacker, c.defender, c.stars) + record(Record()));
        // Finds a fighter by id, since its place in the array depends on the titles, and prints it
        // together with its side's star total.
        auto line = [](ZR_FightUnionData* side, unsigned int id) {
            for (unsigned int i = 0; i < side->getFighter()->count(); ++i)
            {
                ZR_UnionFighter* f = static_cast<ZR_UnionFighter*>(side->getFighter()->objectAtIndex(i));
                if (f->getRoleId() == id)
                    return std::to_string(id) + ":s" + std::to_string(f->getRoleStar()) + ":d" +
                           std::to_string(f->getDefineTimes()) + " side " + std::to_string(side->getStar());
            }
            return std::string("none");
        };
        // Own ids here are 11 and the player's, enemy ids 21 and 22, which is why "below 20 or the
        // player" marks an own attacker. With attacker 21 and defender 11 the own id becomes 11
        // and the enemy id 21.
        const unsigned int ownId = c.attacker < 20 || c.attacker == kSelf ? c.attacker : c.defender;
        const unsigned int enemyId = ownId == c.attacker ? c.defender : c.attacker;
        EXPECT_EQ(c.own, line(war->getUinionLeft(), ownId));
        EXPECT_EQ(c.enemy, line(war->getUinionRight(), enemyId));
    }

    // Stars are kept to 8 bits.
    Guild own;
    // The last value is the star count: 250 + 10 is 260, and 260 - 256 leaves 4.
    own.fighters = {{11, "张辽", 0, 1, 3, 3, 250}};
    deliver(13509, fighters(own, Guild()));
    // Defender 0 matches no fighter, and the attacker's stars are counted all the same.
    deliver(13523, starPush(11, 0, 10));
    EXPECT_EQ(4, war->getUinionLeft()->fighterOf(11)->getRoleStar());
}

TEST_F(WarTest, SignRepliesAndPushesSetTheFlag)
{
    const struct
    {
        unsigned short id;
        const char* payload;
        // A refused 13504 reply leaves the flag as it was, while the 13524 push writes it: 01 sets
        // it, 00 and 02 clear it, and an empty push changes nothing.
        bool before, after;
    } cases[] = {
        {13504, "01", false, true}, {13504, "02", false, false}, {13504, "04", true, true},
        {13524, "01", false, true}, {13524, "00", true, false},  {13524, "02", true, false},
        {13524, "", true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.payload);
        war->setIsSign(c.before);
        deliver(c.id, c.payload);
        EXPECT_EQ(c.after, war->getIsSign());
    }
}

TEST_F(WarTest, AttackRefusalsShowTheirKeys)
{
    const struct
    {
        const char* payload;
        std::string lite;
    } cases[] = {{"02", text(50000016)}, {"05", text(50000019)}, {"01", ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.payload);
        dialogs = hubtest::Dialogs();
        deliver(13511, c.payload);
        // The wait box goes away on success as well as on refusal; the exact number of removals is
        // left open.
        EXPECT_GE(dialogs.removals, 1);
        EXPECT_EQ(c.lite, lastLite());
    }
}

TEST_F(WarTest, RequestsCarryTheirPayloads)
{
    // Comparing with a one-element list also proves that the call sends no second request.
    EXPECT_EQ(std::vector<unsigned short>{13501}, sentBy([&] { war->cs_family_fight_info(); }));
    EXPECT_EQ(std::vector<unsigned short>{13503}, sentBy([&] { war->cs_family_fight_sign(); }));
    EXPECT_EQ(std::vector<unsigned short>{13508}, sentBy([&] { war->cs_family_fighter_info(); }));
    EXPECT_EQ(std::vector<unsigned short>{13512}, sentBy([&] { war->cs_family_fight_result(); }));
    EXPECT_EQ(std::vector<unsigned short>{13515}, sentBy([&] { war->cs_family_get_fight_record_list(); }));
    EXPECT_EQ(std::vector<unsigned short>{13510},
              sentBy([&] { war->cs_family_fight_attack(0x01020304, 8, 0xA0B0C0D0); }));
    // Three 32-bit values in argument order, high byte first. Passing the expected hex through the
    // same helpers removes differences of spacing and case.
    EXPECT_EQ(zrtest::ToHex(zrtest::HexBytes("01020304 00000008 A0B0C0D0")), lastPayload(13510));
    EXPECT_EQ(std::vector<unsigned short>{13521}, sentBy([&] { war->cs_familyfighte_get_fighter_history(77); }));
    EXPECT_EQ(zrtest::ToHex(zrtest::HexBytes("0000004D")), lastPayload(13521));

    // The replay id is kept before any reply, and the wait box shows.
    dialogs = hubtest::Dialogs();
    EXPECT_EQ(std::vector<unsigned short>{13519}, sentBy([&] { war->cs_family_fight_replay(0x0102030405060708ull); }));
    // No reply was delivered, so the id can only have been stored by the request itself.
    EXPECT_EQ(0x0102030405060708ull, war->getNowReplayID());
    EXPECT_EQ(zrtest::ToHex(zrtest::HexBytes("0102030405060708")), lastPayload(13519));
    // Stops the test here if no wait box was logged, because the next lines index its first entry.
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(" ", dialogs.waits[0].text);
    EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
}

TEST_F(WarTest, TheRecordListIsReadOnceInWireOrder)
{
    const struct
    {
        const char* what;
        std::string bytes;
        // Fields joined by "/" and records by ";". An empty name reads back as a single space, so
        // the second record shows "丙/ / /9", and 72623859790382856 is 0x0102030405060708 in
        // decimal.
        std::string read;
    } cases[] = {
        {"two records", records({{2, 2, "甲", "乙", "龙骧营", 0x0102030405060708ull, 5, 6}, {0, 1, "丙", "", "", 9, 7, 8}}),
         "2/2/甲/乙/龙骧营/72623859790382856/5/6;0/1/丙/ / /9/7/8"},
        {"none", records({}), ""},
        {"cut in the second", cut(records({{1}, {3}}), 2 + 39 + 20), "1/2/甲/乙/龙骧营/1/1/2"},
        {"no count", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SerBuffer buffer;
        std::vector<unsigned char> bytes = zrtest::HexBytes(c.bytes);
        for (unsigned char b : bytes)
            buffer.WriteUINT8(b);
        // The list is read straight from a buffer, without a delivered reply. It has to be usable
        // even when the count itself is absent, and a record cut off midway is left out: 2 bytes
        // of count, 39 of the first record and 20 of the second yield one record.
        cocos2d::CCArray* list = ZR_UnionFighteRecord::readList(&buffer);
        std::string read;
        for (unsigned int i = 0; i < list->count(); ++i)
        {
            ZR_UnionFighteRecord* r = static_cast<ZR_UnionFighteRecord*>(list->objectAtIndex(i));
            read += std::string(i ? ";" : "") + std::to_string(r->getWinStar()) + "/" + std::to_string(r->getResult()) +
                    "/" + r->getAttackName() + "/" + r->getDefineName() + "/" + r->getWinFamilyName() + "/" +
                    std::to_string(r->getRecordUID()) + "/" + std::to_string(r->getAttackRoleID()) + "/" +
                    std::to_string(r->getDefenderRoleID());
        }
        EXPECT_EQ(c.read, read);
    }
}

}  // namespace test_war_data
