// The ladder manager's replies from hex fixtures (fields, lists replaced, cut
// replies, the challenge with and without its fight, replays), its result
// texts, its requests on the wire and its streak titles.

#include "LadderDataFixture.h"

#include "cocoa/CCArray.h"

namespace test_ladder_data {

using namespace laddertest;

namespace {

// The same id and name that the fixture gives to the role data, which is how the manager can tell
// this fighter from the opponents. The third value is the rank, 7.
const Fighter kSelf = {90001, "演示主公", 7};
// Beyond the rank this sets hp 80, the protection end and a streak of 4, so that the info test can
// tell these fields from the defaults.
const Fighter kA = {501, "甲", 3, 80, 1700000100, 4};
const Fighter kB = {502, "乙", 5};
const Fighter kC = {503, "丙", 6};

}  // namespace

// The role stands between two opponents in the reply, so the expected "501,502" shows that it's
// taken out wherever it stands and that the order of the others is kept. Its entry moves to the
// self info.
TEST_F(LadderDataTest, TheInfoReplyFillsTheStateAndTakesTheRoleOutOfTheOpponents)
{
    Info i;
    i.fighters = {kA, kSelf, kB};
    deliver(14602, info(i));
    EXPECT_EQ(1, ladder->getWarState());
    EXPECT_EQ(1700090000u, ladder->getWorldWarCountDown());
    EXPECT_EQ(4, ladder->getGroupID());
    EXPECT_EQ(1, ladder->getRegisterState());
    EXPECT_EQ(5, ladder->getLeftTimes());
    EXPECT_EQ(1700000600u, ladder->getRecoveryTime());
    EXPECT_EQ(20, ladder->getRecoveryGold());
    EXPECT_EQ(10, ladder->getMaxTimes());
    EXPECT_EQ(10, ladder->getPrice());
    EXPECT_EQ(8, ladder->getGroupNum());
    EXPECT_EQ("501,502", ids(ladder->getFirstFiveFighter()));
    ZR_FighterInfo* self = ladder->getSelfInfo();
    ASSERT_NE(nullptr, self);
    EXPECT_STREQ("演示主公", self->getRoleName());
    EXPECT_EQ(7u, self->getRank());
    ZR_FighterInfo* a = static_cast<ZR_FighterInfo*>(ladder->getFirstFiveFighter()->objectAtIndex(0));
    EXPECT_STREQ("甲", a->getRoleName());
    EXPECT_EQ(52000u, a->getFightPower());
    EXPECT_TRUE(a->getIsMale());
    EXPECT_EQ(2, a->getTitle());
    EXPECT_EQ(40, a->getLevel());
    EXPECT_EQ(3, a->getServerID());
    EXPECT_EQ(80, a->getHPPercent());
    EXPECT_EQ(1700000100u, a->getCanBeAtkTime());
    EXPECT_EQ(4, a->getComboTime());

    // A later list without the role keeps the self entry and replaces the opponents.
    i.fighters = {kC};
    // The same pointer is expected afterwards, not just equal fields: a list without the role must
    // not free or rebuild the self entry.
    deliver(14602, info(i));
    EXPECT_EQ("503", ids(ladder->getFirstFiveFighter()));
    EXPECT_EQ(self, ladder->getSelfInfo());
}

// Runs each list through three replies: a first list, a different one and an empty one. The second
// must not add to the first, and a count of 0 must leave nothing behind.
TEST_F(LadderDataTest, EachListReplyReplacesItsList)
{
    // `content` turns the list into one string, so contents and order are checked in a single
    // comparison. The lambdas read the list through the manager when called, because a reply may
    // put another array in its place.
    const struct
    {
        const char* name;
        unsigned short id;
        std::string first, second;
        std::function<std::string()> content;
    } cases[] = {
        {"top fighters keep the role", 14605, group({kA, kSelf}), group({kB}),
         [&] { return ids(ladder->getFirstFighter()); }},
        {"kill rank", 14608, list({kA, kB}, killBlock), list({kC}, killBlock),
         [&] { return ids(ladder->getRankFighter()); }},
        {"streak rank", 14611, list({kA, kB}, comboBlock), list({kC}, comboBlock),
         [&] { return ids(ladder->getComboRankFighter()); }},
        {"new opponents", 14634, group({kA, kB}), group({kC, kSelf}),
         [&] { return ids(ladder->getFirstFiveFighter()); }},
        {"own records", 14624, "00 02" + own({}) + own({0, 0, "乙"}), "00 01" + own({0, 1, "丙"}),
         [&] {
             std::string out;
             for (unsigned int k = 0; k < ladder->getRecordList()->count(); ++k)
                 out += static_cast<ZR_SelfRecord*>(ladder->getRecordList()->objectAtIndex(k))->getEnemyName();
             return out;
         }},
        {"public records", 14626, "00 02" + pub({}) + pub({1, "丁"}), "00 01" + pub({0, "戊"}),
         [&] {
             std::string out;
             for (unsigned int k = 0; k < ladder->getWarRecordList()->count(); ++k)
                 out += static_cast<ZR_WarRecord*>(ladder->getWarRecordList()->objectAtIndex(k))->getAtfName();
             return out;
         }},
    };
    // Expected contents by position: entry k belongs to case k, so a case added or moved above
    // needs the same change in both arrays. The top fighters keep 90001, while the new opponents
    // lose it.
    const char* const firsts[] = {"501,90001", "501,502", "501,502", "501,502", "对手乙", "胜者丁"};
    const char* const seconds[] = {"502", "503", "503", "503", "丙", "戊"};
    int k = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        deliver(c.id, c.first);
        EXPECT_EQ(firsts[k], c.content());
        deliver(c.id, c.second);
        EXPECT_EQ(seconds[k], c.content());
        // Two bytes, a count of 0, are enough for any of these replies.
        deliver(c.id, "00 00");
        EXPECT_EQ("", c.content());
        ++k;
    }
    // The opponents' second reply held the role and the empty one after it did not, so the self
    // entry outlives an emptied list.
    ASSERT_NE(nullptr, ladder->getSelfInfo());
    EXPECT_EQ(90001u, ladder->getSelfInfo()->getRoleID());
}

// Uses values that show the width of a field: a replay id with eight different bytes would come
// out wrong if its halves were swapped, and a reward of 70000 doesn't fit in two bytes.
TEST_F(LadderDataTest, RecordBlocksKeepTheirFieldsAndRewards)
{
    deliver(14624, "00 01" + own({1, 0, "乙", 9, 0x0102030405060708ull, 0x00012345}));
    ZR_SelfRecord* r = static_cast<ZR_SelfRecord*>(ladder->getRecordList()->objectAtIndex(0));
    EXPECT_TRUE(r->getIsAtk());
    EXPECT_FALSE(r->getIsWin());
    EXPECT_EQ(9u, r->getRank());
    EXPECT_EQ(0x0102030405060708ull, r->getReplayUID());
    // Only the low 16 bits come back from this getter: 0x00012345 was sent and 0x2345 is read.
    EXPECT_EQ(0x2345, r->getTimpStamp());

    Public p;
    p.first = {{3, 70000}, {4, 1}};
    p.second = {{9, 2}};
    // The two empty braces replace the default reward of the first list, so this record carries
    // two counts of 0 and nothing more. It also checks that reading goes on correctly after a
    // record with rewards.
    deliver(14626, "00 02" + pub(p) + pub({1, "丁", "戊", 2, 1, 7, 5, {}, {}}));
    ZR_WarRecord* w = static_cast<ZR_WarRecord*>(ladder->getWarRecordList()->objectAtIndex(0));
    EXPECT_STREQ("败者", w->getDefName());
    EXPECT_EQ(5, w->getComboCount());
    EXPECT_EQ(9, w->getKillCount());
    EXPECT_EQ(0x2001u, w->getReplayUID());
    EXPECT_EQ(1700000000u, w->getTimeStamp());
    ASSERT_EQ(2u, w->getRewardMail().getFirstList().size());
    EXPECT_EQ(70000, w->getRewardMail().getFirstList()[0].getNum());
    ASSERT_EQ(1u, w->getRewardMail().getSecondList().size());
    EXPECT_EQ(9, w->getRewardMail().getSecondList()[0].getTypeID());
    ZR_WarRecord* empty = static_cast<ZR_WarRecord*>(ladder->getWarRecordList()->objectAtIndex(1));
    EXPECT_TRUE(empty->getRewardMail().getFirstList().empty());
    EXPECT_EQ(1, empty->getType());
}

// Each case first delivers a whole list, then a cut one. Once the count has been read the old list
// is gone, and only the blocks read to their end are added; if the count itself is cut, the old
// list stays.
TEST_F(LadderDataTest, CutListsStopAtTheFirstBlockNotReadWhole)
{
    const std::string two = group({kA, kB});
    // HexOf writes three characters per byte, so 30 characters are 10 bytes: the role id of 502
    // and six of the eight bytes of its power. The count promises three fighters, but only the
    // first is whole.
    const std::string oneAndCut = "00 03" + groupBlock(kA) + groupBlock(kB).substr(0, 30);
    const struct
    {
        const char* name;
        unsigned short id;
        std::string full, cut;
        std::function<std::string()> content;
        std::string afterCut;
    } cases[] = {
        {"opponents, count read, no block", 14634, two, "00 02", [&] { return ids(ladder->getFirstFiveFighter()); },
         ""},
        {"opponents, second block cut", 14634, two, oneAndCut, [&] { return ids(ladder->getFirstFiveFighter()); },
         "501"},
        {"opponents, count cut", 14634, two, "00", [&] { return ids(ladder->getFirstFiveFighter()); }, "501,502"},
        {"top fighters", 14605, two, oneAndCut, [&] { return ids(ladder->getFirstFighter()); }, "501"},
        {"kill rank, name cut", 14608, list({kA, kB}, killBlock), "00 02" + killBlock(kA) + "00 00 01 F6 00",
         [&] { return ids(ladder->getRankFighter()); }, "501"},
        {"streak rank, flag cut", 14611, list({kA}, comboBlock),
         "00 01" + comboBlock(kA).substr(0, comboBlock(kA).size() - 3), [&] { return ids(ladder->getComboRankFighter()); },
         ""},
        {"own records", 14624, "00 01" + own({}), "00 05" + own({}) + "01",
         [&] { return std::to_string(ladder->getRecordList()->count()); }, "1"},
        {"public records, reward cut", 14626, "00 01" + pub({}), "00 02" + pub({}) + pub({}).substr(0, pub({}).size() - 6),
         [&] { return std::to_string(ladder->getWarRecordList()->count()); }, "1"},
    };
    // The cases share one manager, so every case has to deliver its own full list before the cut
    // one.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        deliver(c.id, c.full);
        deliver(c.id, c.cut);
        EXPECT_EQ(c.afterCut, c.content());
    }
    // A cut block of the role leaves the self entry as it was.
    EXPECT_EQ(nullptr, ladder->getSelfInfo());
    // 39 characters are 13 bytes: role id, power and the male flag. The id is therefore known to
    // be the role's, yet no self entry may be made from a block that isn't complete.
    deliver(14634, "00 01" + groupBlock(kSelf).substr(0, 39));
    EXPECT_EQ(nullptr, ladder->getSelfInfo());
}

// The info reply is taken field by field, not as a whole: what was read before the cut is new,
// what comes after it stays as the previous reply left it.
TEST_F(LadderDataTest, ACutInfoReplyKeepsTheFieldsAfterTheCut)
{
    Info i;
    i.fighters = {kA};
    deliver(14602, info(i));
    Info later;
    later.war = 2;
    later.left = 1;
    later.recovery = 9;
    later.fighters = {kB};
    const std::string full = info(later);
    // Behind the opponents stand ten bytes: four of recovery time, then six of gold, limit, price
    // and group count. Taking off nine leaves one byte of the recovery time, so the 9 sent here is
    // not read and 1700000600 stays.
    deliver(14602, full.substr(0, full.size() - 3 * 9));  // cut inside the recovery time
    EXPECT_EQ(2, ladder->getWarState());
    EXPECT_EQ(1, ladder->getLeftTimes());
    EXPECT_EQ("502", ids(ladder->getFirstFiveFighter()));
    EXPECT_EQ(1700000600u, ladder->getRecoveryTime());
    EXPECT_EQ(20, ladder->getRecoveryGold());
}

// The flag has to fall in both places, in the manager and in the user default, and an empty reply
// is enough for that because clearing doesn't depend on the fields.
TEST_F(LadderDataTest, TheSignUpInfoHoldsTheLevelLimitAtWireWidthAndClearsTheGuessFlag)
{
    cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("m_nGuessTypeAccess", true);
    ladder->setGuessTypeAccess(1);
    deliver(14603, "");
    EXPECT_EQ(0, ladder->getGuessTypeAccess());
    // The default given here is true, so a false result means that false was really stored, not
    // that the key is absent.
    EXPECT_FALSE(cocos2d::CCUserDefault::sharedUserDefault()->getBoolForKey("m_nGuessTypeAccess", true));

    // One byte of vip limit, two of level limit, one of register state, four of countdown. The
    // level limit is 01 2C, 300; read as a single byte it couldn't hold that value.
    deliver(14603, "03 01 2C 00 65 5F 00 10");
    EXPECT_EQ(3, ladder->getVipLimit());
    EXPECT_EQ(300, ladder->getLevelLimit());
    EXPECT_EQ(0, ladder->getRegisterState());
    EXPECT_EQ(0x655F0010u, ladder->getRegisterCountDown());
}

// A successful guess stores the flag in the user default, so it outlives the manager. The value is
// read when a manager is made, which is why the default is changed before the next instance is
// asked for.
TEST_F(LadderDataTest, TheGuessFlagIsReadFromTheUserDefaultOnEachNewManager)
{
    deliver(14616, "00");
    EXPECT_EQ(1, ladder->getGuessTypeAccess());
    ZR_WorldWarData::destroyInstance();
    // The old pointer is dead after destroyInstance, and the fixture's `deliver` goes through
    // `ladder`, so it has to be fetched again.
    ladder = ZR_WorldWarData::getInstance();
    EXPECT_EQ(1, ladder->getGuessTypeAccess());
    cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("m_nGuessTypeAccess", false);
    ZR_WorldWarData::destroyInstance();
    ladder = ZR_WorldWarData::getInstance();
    EXPECT_EQ(0, ladder->getGuessTypeAccess());
}

TEST_F(LadderDataTest, TheGuessInfoReplacesTheStakes)
{
    // Coin 1000, type 1, then 12 and 13, then a count of 3 and the stakes 1000, 10000 and 100000
    // at four bytes each.
    deliver(14614, "00 00 03 E8 01 00 00 00 0C 00 00 00 0D 00 03 00 00 03 E8 00 00 27 10 00 01 86 A0");
    EXPECT_EQ(1000u, ladder->getGuessCoin());
    EXPECT_EQ(1, ladder->getGuessType());
    EXPECT_EQ(12u, ladder->getGuessOddNum());
    EXPECT_EQ(13u, ladder->getGuessEvenNum());
    EXPECT_EQ((std::list<int>{1000, 10000, 100000}), ladder->getGuessVarList());
    // The count says 2 but only one stake follows. The list ends up as {5}: the old stakes are
    // gone and no value is made up for the missing one.
    deliver(14614, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 05");
    EXPECT_EQ((std::list<int>{5}), ladder->getGuessVarList());
}

// Results 0 and 1 both count as a played challenge, so both read the rest of the reply and show
// the battle. The fight lies in the middle of the payload, and the right rank and coins after it
// show that it was read to its exact end.
TEST_F(LadderDataTest, AChallengeWithItsFightPlaysAtOnceWithTheCoinsWon)
{
    for (unsigned char result : {0, 1})
    {
        SCOPED_TRACE((int)result);
        deliver(14620, challenge(result, 1, fight(result), 12, 70000, {kB, kSelf, kC}, 3, 2));
        EXPECT_EQ(12, ladder->getRank());
        EXPECT_EQ(70000u, ladder->getAddCoin());
        EXPECT_EQ("502,503", ids(ladder->getFirstFiveFighter()));
        EXPECT_EQ(3, ladder->getComboNum());
        EXPECT_EQ(2, ladder->getTargetComboNum());
        ZR_SceneGame* game = battle();
        ASSERT_NE(nullptr, game);
        EXPECT_EQ(4, game->getFight()->fightKind);
        EXPECT_EQ(70000, game->getResultValue1());
        EXPECT_EQ(0, game->getResultValue2());
        // `battle` takes whatever scene is running over the base scene, so this one has to go
        // before the next round, or it could pass for the new battle. The director changes scenes
        // on the next frame, hence the runFrame.
        cocos2d::CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
    }
}

// With count 0 no fight bytes are present and the rank comes next. With count 1 and no hits the
// fight still has to be read over to reach the rank, but it isn't played.
TEST_F(LadderDataTest, AChallengeWithoutAFightReadsTheRestFromItsOwnBytes)
{
    const struct
    {
        const char* name;
        std::string payload;
    } cases[] = {
        {"count 0", challenge(1, 0, "", 30, 5, {kA}, 4, 1)},
        {"a fight without actions", challenge(1, 1, fight(1, 0), 30, 5, {kA}, 4, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        deliver(14620, c.payload);
        EXPECT_EQ(30, ladder->getRank());
        EXPECT_EQ(5u, ladder->getAddCoin());
        EXPECT_EQ("501", ids(ladder->getFirstFiveFighter()));
        EXPECT_EQ(4, ladder->getComboNum());
        EXPECT_EQ(1, ladder->getTargetComboNum());
        EXPECT_EQ(nullptr, battle());
    }
}

// The payload holds everything a played challenge would have, with 502 as the new opponent. Still
// finding 501 and rank 0 shows that a failed result stops the reading after the first byte. Code
// 18 has no text, so no dialog may come up.
TEST_F(LadderDataTest, AFailedChallengeShowsItsTextAndChangesNothing)
{
    deliver(14634, group({kA}));
    for (unsigned char result : {2, 17, 18})
    {
        SCOPED_TRACE((int)result);
        dialogs.lites.clear();
        deliver(14620, HexOf(result, 1) + "00 01" + fight(1) + "00 01 00 00 00 05" + group({kB}) + "00 01 00 01");
        EXPECT_EQ("501", ids(ladder->getFirstFiveFighter()));
        EXPECT_EQ(0, ladder->getRank());
        EXPECT_EQ(nullptr, battle());
        if (result == 18)
            EXPECT_TRUE(dialogs.lites.empty());
        else
            EXPECT_EQ(ZR_WorldWarData::fightResultText(result), lastLite());
    }
    // A count that can't be read shows no battle.
    deliver(14620, "00 00");
    EXPECT_EQ(nullptr, battle());
}

// Unlike a failed challenge, a failed reset goes on reading: the recovery time and the opponents
// are taken for every result in the list, and the result decides only the text. Code 9 has none.
TEST_F(LadderDataTest, AFailedResetStillTakesTheRecoveryTimeAndTheOpponents)
{
    deliver(14634, group({kA}));
    for (unsigned char result : {0, 1, 4, 9})
    {
        SCOPED_TRACE((int)result);
        dialogs.lites.clear();
        // The result is added to the time so that each round expects a different value and can't
        // pass on the one left by the round before.
        deliver(14618, HexOf(result, 1) + HexOf(1700000000u + result, 4) + group({kB, kSelf}));
        EXPECT_EQ(1700000000u + result, ladder->getRecoveryTime());
        EXPECT_EQ("502", ids(ladder->getFirstFiveFighter()));
        ASSERT_NE(nullptr, ladder->getSelfInfo());
        if (result == 9)
            EXPECT_TRUE(dialogs.lites.empty());
        else
            EXPECT_EQ(ZR_WorldWarData::resetResultText(result), lastLite());
        // Puts 501 back, so that finding 502 in the next round again proves a replacement.
        deliver(14634, group({kA}));
    }
}

// The second byte is 07 in both buy replies, but the failed one leaves the 2 set beforehand. The
// last two replies set the challenges left and the war state directly from their single byte.
TEST_F(LadderDataTest, ABuyReplyReadsTheChallengesLeftOnlyOnSuccess)
{
    ladder->setLeftTimes(2);
    deliver(14641, "03 07");
    EXPECT_EQ("次数超过存储上限", lastLite());
    EXPECT_EQ(2, ladder->getLeftTimes());
    deliver(14641, "00 07");
    EXPECT_EQ("成功", lastLite());
    EXPECT_EQ(7, ladder->getLeftTimes());
    deliver(14629, "0B");
    EXPECT_EQ(11, ladder->getLeftTimes());
    deliver(14643, "02");
    EXPECT_EQ(2, ladder->getWarState());
}

// An empty text in the table stands for a code without a message, for which no dialog may appear.
// For the others exactly one dialog is expected, so a text shown twice fails as well.
TEST_F(LadderDataTest, ResultCodesGiveTheirTexts)
{
    const struct
    {
        unsigned short id;
        unsigned char result;
        const char* text;
    } cases[] = {
        {14616, 1, "参数错误"},  {14616, 2, "金币不够"},     {14616, 3, "活动未开启"}, {14616, 4, "不在竞猜时间内"},
        {14616, 5, "已参与竞猜"}, {14616, 6, ""},            {14618, 0, "重置成功"},   {14618, 3, "未参战"},
        {14618, 4, "冷却时间中"}, {14618, 5, ""},            {14622, 0, "成功"},       {14622, 1, "等级不足"},
        {14622, 2, "vip不足"},    {14622, 3, "不在报名时间内"}, {14622, 4, "已报名"},     {14622, 5, ""},
        {14641, 1, "元宝不足"},   {14641, 2, "功能未开放"},   {14641, 4, ""},
        {14620, 2, "发起挑战失败，对方的排位已经变化，\n请重新获取对手列表,服务器立即主动推送一次"},
        {14620, 4, "发起挑战失败，点的太快了，\n上一次战斗还在计算中"},
        {14620, 7, "发起挑战失败，消耗砖石挑战，砖石不足"},
        {14620, 15, "发起挑战失败，挑战玩家不在自己可挑战的排名范围"},
        {14620, 17, "发起挑战失败，目标在冷却时间内"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.result));
        dialogs.lites.clear();
        // The six zero bytes complete the reset reply, four of recovery time and two for an empty
        // list of opponents. Replies that need only their result byte leave them unread.
        deliver(c.id, HexOf(c.result, 1) + "00 00 00 00 00 00");
        if (*c.text)
        {
            ASSERT_EQ(1u, dialogs.lites.size());
            EXPECT_EQ(c.text, dialogs.lites[0]);
        }
        else
            EXPECT_TRUE(dialogs.lites.empty());
    }
    // The successful sign-up in the table has already set the state to 1, so it's put back to 0
    // first. A refusal must then leave it alone, and only result 0 sets it.
    ladder->setRegisterState(0);
    deliver(14622, "03");
    EXPECT_EQ(0, ladder->getRegisterState());
    deliver(14622, "00");
    EXPECT_EQ(1, ladder->getRegisterState());
}

// A frame starts with its length in two bytes, counting itself, then a zero byte and the request
// id in two bytes. For "top five", 00 07 is the whole length, 39 0C the id 14604, and 00 04 the
// group.
TEST_F(LadderDataTest, RequestsCarryTheirPayloads)
{
    const struct
    {
        const char* name;
        std::function<void()> send;
        std::string frame;
        float wait;
    } cases[] = {
        {"info", [&] { ladder->cs_alien_info(); }, "00 05 00 39 09", 0},
        {"top five", [&] { ladder->cs_alien_first_five(4); }, "00 07 00 39 0C 00 04", 0},
        {"kill rank", [&] { ladder->cs_alien_kill_num_rank(1, 5); }, "00 07 00 39 0F 01 05", 0},
        {"guess info", [&] { ladder->cs_alien_guess_info(); }, "00 05 00 39 15", 0},
        {"guess even", [&] { ladder->cs_alien_guess(100000, true); }, "00 0A 00 39 17 00 01 86 A0 01", 0},
        {"guess odd", [&] { ladder->cs_alien_guess(1000, false); }, "00 0A 00 39 17 00 00 03 E8 00", 0},
        {"reset", [&] { ladder->cs_alien_reset(); }, "00 05 00 39 19", 15},
        {"fight", [&] { ladder->cs_alien_fight(0x01020304, 513); }, "00 0B 00 39 1B 01 02 03 04 02 01", 0},
        {"sign", [&] { ladder->cs_alien_sign(); }, "00 05 00 39 1D", 15},
        {"own records", [&] { ladder->cs_alien_self_record(0, 50); }, "00 07 00 39 1F 00 32", 0},
        {"public records", [&] { ladder->cs_alien_record(1, 30); }, "00 07 00 39 21 01 1E", 0},
        {"own replay", [&] { ladder->cs_alien_self_fight_replay(0x0102030405060708ull); },
         "00 0D 00 39 26 01 02 03 04 05 06 07 08", 0},
        {"public replay", [&] { ladder->cs_alien_fight_replay(9); }, "00 0D 00 39 28 00 00 00 00 00 00 00 09", 0},
        {"view other", [&] { ladder->cs_alien_view_other(555); }, "00 09 00 39 2D 00 00 02 2B", 15},
        {"view other in detail", [&] { ladder->cs_alien_view_other_dtl(555); }, "00 09 00 39 2F 00 00 02 2B", 0},
        {"buy", [&] { ladder->cs_alien_buy_times(3); }, "00 06 00 39 30 03", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialogs.waits.clear();
        // `sentBy` leaves out markers and heartbeats, so comparing the whole vector also shows
        // that the call sent one frame and no more. The expected text is parsed and printed again
        // to get the spacing of ToHex.
        EXPECT_EQ(std::vector<std::string>({zrtest::ToHex(zrtest::HexBytes(c.frame))}), sentBy(c.send));
        // A wait of 0 in the table means that no waiting dialog may be asked for; the other
        // requests ask for one of 15 seconds.
        if (c.wait == 0)
            EXPECT_TRUE(dialogs.waits.empty());
        else
        {
            ASSERT_EQ(1u, dialogs.waits.size());
            EXPECT_FLOAT_EQ(c.wait, dialogs.waits[0].seconds);
        }
    }
}

// Some replies make the manager ask for fresh data: 14636 fetches the own records from 0, 50 (hex
// 32), and a successful guess fetches the guess info. A refused guess changes nothing on the
// server side of the screen, so it sends no request.
TEST_F(LadderDataTest, RepliesThatAskAgainSendOneRequest)
{
    const std::string ownRecords = zrtest::ToHex(zrtest::HexBytes("00 07 00 39 1F 00 32"));
    const std::string guessInfo = zrtest::ToHex(zrtest::HexBytes("00 05 00 39 15"));
    EXPECT_EQ(std::vector<std::string>({ownRecords}), sentBy([&] { deliver(14636, ""); }));
    EXPECT_EQ(std::vector<std::string>({guessInfo}), sentBy([&] { deliver(14616, "00"); }));
    EXPECT_EQ("竞猜成功", lastLite());
    EXPECT_TRUE(sentBy([&] { deliver(14616, "05"); }).empty());
    EXPECT_EQ("已参与竞猜", lastLite());
}

// A replay reply carries only the fight, so the names come from the record whose replay id was
// stored beforehand. For the own records the attack flag decides the side: with 0x11 the role
// attacked, with 0x12 it defended.
TEST_F(LadderDataTest, ReplaysPutTheDefenderFirstByTheStoredReplayId)
{
    // The records have to be delivered before the replays, since the names are looked up in these
    // lists.
    deliver(14624, "00 02" + own({1, 1, "乙", 3, 0x11}) + own({0, 0, "丙", 4, 0x12}));
    deliver(14626, "00 01" + pub({0, "胜者", "败者", 5, 9, 0x21}));
    const struct
    {
        const char* name;
        std::function<void()> keep;
        // Stores the replay id and must run before the reply. An id that isn't listed still plays,
        // with both names empty.
        unsigned short id;
        const char* defender;
        const char* attacker;
        int kind;
        unsigned long long replay;
    } cases[] = {
        {"own attack", [&] { ladder->setSelfReplayID(0x11); }, 14631, "乙", "演示主公", 8, 0x11},
        {"own defence", [&] { ladder->setSelfReplayID(0x12); }, 14631, "演示主公", "丙", 8, 0x12},
        {"own, not listed", [&] { ladder->setSelfReplayID(0x99); }, 14631, "", "", 8, 0x99},
        {"public", [&] { ladder->setFightReplayID(0x21); }, 14633, "败者", "胜者", 9, 0x21},
        {"public, not listed", [&] { ladder->setFightReplayID(0x22); }, 14633, "", "", 9, 0x22},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.keep();
        deliver(c.id, fight(1));
        ZR_SceneGame* game = battle();
        ASSERT_NE(nullptr, game);
        EXPECT_EQ(c.kind, game->getFight()->fightKind);
        EXPECT_EQ(c.kind, game->getReplayType());
        EXPECT_EQ(c.replay, game->getReplayID());
        // The first name goes to the opposing side's label, the second to the own side's.
        EXPECT_STREQ(c.defender, game->getAttackName());
        EXPECT_STREQ(c.attacker, game->getDefenceName());
        cocos2d::CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
    }
    // A replay without actions or cut short shows nothing.
    deliver(14631, fight(1, 0));
    EXPECT_EQ(nullptr, battle());
    // Here the payload breaks off after three bytes, long before a fight could be complete.
    deliver(14633, "00 02 00");
    EXPECT_EQ(nullptr, battle());
}

TEST_F(LadderDataTest, TheLineupViewOpensTheCompareSceneWithTheViewedPlayerOpposite)
{
    // One team: role id, name, a two-byte 40, an eight-byte 50000, then a counted list with six
    // bytes per entry, the last two of which are 1000, 1001 and so on.
    auto team = [](unsigned int id, const std::string& name, unsigned short gers) {
        std::string out = HexOf(id, 4) + str(name) + "00 28 00 00 00 00 00 00 C3 50" + HexOf(gers, 2);
        for (unsigned short g = 0; g < gers; ++g)
            out += "00 03 00 14 " + HexOf(1000 + g, 2);
        return out;
    };
    deliver(14638, team(90001, "演示主公", 2) + team(501, "甲", 3));
    EXPECT_GE(dialogs.removals, 1);
    // The pushed scene becomes the running one only on the next frame, so it couldn't be found
    // before this.
    zr_test::runFrame(0);
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    ZR_SceneTeamCompare* window = ZR_SceneTeamCompare::fromScene(running);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->isTwoRecord());
    // The reply holds the own team first and the viewed one second; the window's data must be the
    // second, 501.
    EXPECT_EQ(501u, window->getData()->getRoleID());
    cocos2d::CCDirector::sharedDirector()->popScene();
    zr_test::runFrame(0);
    // Cut short: no scene.
    deliver(14638, team(90001, "演示主公", 2));
    zr_test::runFrame(0);
    EXPECT_EQ(nullptr, ZR_SceneTeamCompare::fromScene(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
}

// The file covers the odd cases: an element with another tag is passed over, of two entries for
// combo 5 the first wins, and an entry without a combo is filed under 0. Levels that aren't listed
// give an empty text.
TEST_F(LadderDataTest, StreakTitlesComeFromTheirFileInFileOrder)
{
    zrtest::WriteScrambledDataFile("xml/worldkill.xb",
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<t><name combo=\"3\" name=\"小试牛刀\"/>"
                          "<other combo=\"5\" name=\"不算\"/><name combo=\"5\" name=\"势不可挡\"/>"
                          "<name combo=\"5\" name=\"重复\"/><name name=\"无数\"/></t>");
    // The file utilities remember where files were found, so the cache is emptied for the new file
    // to be seen.
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ladder->initComboName();
    const struct
    {
        int level;
        const char* name;
    } cases[] = {{3, "小试牛刀"}, {5, "势不可挡"}, {0, "无数"}, {4, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.name, ladder->getComboNameByLevel(c.level)) << c.level;

    zrtest::RemoveDataFile("xml/worldkill.xb");
    cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>());
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    // Loading again without the file must drop the titles loaded before, so level 3 no longer has
    // one.
    ladder->initComboName();
    EXPECT_EQ("", ladder->getComboNameByLevel(3));
}

}  // namespace test_ladder_data
