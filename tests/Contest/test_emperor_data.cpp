// The emperor contest's manager: the enter reply and its bracket, the list
// decoders, the bet replies and their texts, the replay of one fight and the
// request bytes.

#include "../Arena/ArenaTabTestSupport.h"
#include "SerBuffer.h"

#include "CCDirector.h"
#include "NodesStage.h"
#include "SceneTransitionTestSupport.h"
#include "SerBuffer.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_EmperorLiveData.h"
#include "SerBuffer.h"

namespace test_emperor_data {

USING_NS_CC;
using arenatab::str;
using zrtest::HexOf;

namespace {

// Runs the contest manager on the arena fixture. Replies go straight to the manager through
// toData, and tests read the outcome from its getters, from the recorded dialogs and from the
// requests sent.
class EmperorDataTest : public arenatab::ArenaTabTest
{
protected:
    void SetUp() override
    {
        arenatab::ArenaTabTest::SetUp();
        ZR_EmperorDataManager::getInstance();
    }
    void TearDown() override
    {
        // The manager is a singleton and would carry its bracket, bet state and held fight into
        // the next test if it were not destroyed here.
        ZR_EmperorDataManager::destoryInstance();
        arenatab::ArenaTabTest::TearDown();
    }
    ZR_EmperorDataManager* data() { return ZR_EmperorDataManager::getInstance(); }
    void toData(unsigned short id, const std::string& payload) { reply(id, payload, data()); }

    // Builds one bracket entry in wire order: a four-byte id, the name, then one byte each for
    // title, round number and sex. The cut cases below rely on sex being last.
    static std::string player(unsigned int id, const std::string& name, unsigned char title, unsigned char roundNum,
                              unsigned char sex)
    {
        return HexOf(id, 4) + " " + str(name) + " " + HexOf(title, 1) + " " + HexOf(roundNum, 1) + " " +
               HexOf(sex, 1);
    }
    // The head of a 12804 with result 1: Session 3, Round 2, Lround 4, IsBet 2,
    // BetMoney 1000, BetRoleID 77, emperorID 88.
    static std::string enterHead() { return "01 03 02 04 00 02 00 00 03 E8 00 00 00 4D 00 00 00 58"; }
    // Gives each entry as "name/id/title/round/sex", so the whole bracket can be compared in one
    // check, order included.
    std::vector<std::string> players()
    {
        std::vector<std::string> out;
        CCArray* list = data()->getBetArray();
        for (unsigned int i = 0; i < list->count(); ++i)
        {
            ZR_EmperorData* p = static_cast<ZR_EmperorData*>(list->objectAtIndex(i));
            out.push_back(std::string(p->getRoleName()) + "/" + std::to_string(p->getRoleID()) + "/" +
                          std::to_string(p->getTitle()) + "/" + std::to_string(p->getRoundNum()) + "/" +
                          std::to_string(p->getSex()));
        }
        return out;
    }
    // The battle layer once a pushed scene has come through its transition (kept in `slide`), or null.
    ZR_SceneGame* battleOnStage()
    {
        // The director takes up a pushed scene on a later frame, so frames have to run before
        // there is a transition to follow.
        zrtest::PumpFrames(2);
        slide = zrtest::RunSceneTransition();
        for (ZR_SceneGame* layer : gerscreens::all<ZR_SceneGame>(CCDirector::sharedDirector()->getRunningScene()))
            return layer;
        return nullptr;
    }
    zrtest::SceneTransitionSeen slide;
};

}  // namespace

TEST_F(EmperorDataTest, TheEnterReplyStoresTheStateAndReplacesTheBracket)
{
    // After the head come a two-byte count, the players and an eight-byte time. Numbers are sent
    // high byte first, so the last eight bytes read as 0x65000010.
    toData(12804, enterHead() + " 00 02 " + player(11, "甲", 5, 2, 1) + " " + player(12, "乙", 0, 1, 2) +
                      " 00 00 00 00 65 00 00 10");
    EXPECT_EQ(3, data()->getSession());
    EXPECT_EQ(2, data()->getRound());
    EXPECT_EQ(4, data()->getLround());
    EXPECT_EQ(2, data()->getIsBet());
    EXPECT_EQ(1000u, data()->getBetMoney());
    EXPECT_EQ(77u, data()->getBetRoleID());
    EXPECT_EQ(88u, data()->getemperorID());
    EXPECT_EQ((std::vector<std::string>{"甲/11/5/2/1", "乙/12/0/1/2"}), players());
    EXPECT_EQ(0x65000010ull, data()->getNextFIghtTime());
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(0, dialogs.removals) << "the screens that asked remove the wait box";

    // No players: the bracket empties and the rest is still stored.
    toData(12804, "01 04 04 01 00 01 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00 00 00 00 00 00 77 77");
    EXPECT_TRUE(players().empty());
    EXPECT_EQ(4, data()->getRound());
    EXPECT_EQ(1, data()->getIsBet());
    EXPECT_EQ(0x7777ull, data()->getNextFIghtTime());

    // The live push and the end of the live view are the bracket screen's.
    toData(12806, str("甲") + " " + str("乙") + " 01 07 02 00 00 00 00 00 00 00 05");
    toData(12820, "");
    EXPECT_EQ(4, data()->getRound());
    EXPECT_EQ(nullptr, data()->getNowData());
    EXPECT_TRUE(dialogs.lites.empty());
}

// An accepted reply first fills the bracket, the round and the time, so each refusal can be seen
// to leave them alone. Result 2 and result 3 have texts; an unlisted result such as 7, or a reply
// without even the result byte, stays silent.
TEST_F(EmperorDataTest, ARefusedEnterShowsItsTextAndChangesNothing)
{
    toData(12804, enterHead() + " 00 01 " + player(11, "甲", 5, 2, 1) + " 00 00 00 00 00 00 00 09");
    struct Case
    {
        const char* payload;
        std::vector<std::string> lites;
    };
    const Case cases[] = {
        {"02", {"尚未开启"}},
        {"03", {"未知错误"}},
        {"07", {}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.payload);
        dialogs.lites.clear();
        toData(12804, c.payload);
        EXPECT_EQ(c.lites, dialogs.lites);
        EXPECT_EQ((std::vector<std::string>{"甲/11/5/2/1"}), players());
        EXPECT_EQ(2, data()->getRound());
        EXPECT_EQ(9ull, data()->getNextFIghtTime());
    }
}

// Fields are stored as they are read, so a cut reply leaves a mix of new and old state. "01 03 01"
// sets the round to 1 and empties the bracket although no count follows. A player is added only
// once its last byte is read: without the sex byte, the entry for id 21 is dropped.
TEST_F(EmperorDataTest, ACutEnterReplyStopsAtTheFirstPlayerNotReadWhole)
{
    // This is the only whole reply in the test. Its time of 9 has to survive all the cut replies,
    // which run one after another on the same manager.
    toData(12804, enterHead() + " 00 01 " + player(11, "甲", 5, 2, 1) + " 00 00 00 00 00 00 00 09");
    struct Case
    {
        const char* name;
        std::string payload;
        std::vector<std::string> players;
        int round;
    };
    const Case cases[] = {
        {"cut in the second player's name", enterHead() + " 00 03 " + player(21, "丙", 1, 1, 1) + " 00 00 00 16 00 05",
         {"丙/21/1/1/1"}, 2},
        {"cut in the first player's last byte", enterHead() + " 00 02 00 00 00 15 " + str("丙") + " 01 01", {}, 2},
        {"cut before the count: the list is still emptied", "01 03 01", {}, 1},
        {"cut in the next fight time", enterHead() + " 00 00 00 00 00", {}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        toData(12804, c.payload);
        EXPECT_EQ(c.players, players());
        EXPECT_EQ(c.round, data()->getRound());
        EXPECT_EQ(9ull, data()->getNextFIghtTime()) << "a cut reply keeps the earlier time";
    }
}

TEST_F(EmperorDataTest, TheOpenTimeIsStored)
{
    // The time takes eight bytes. The second reply has only three, and the stored value must stay
    // instead of turning into a partly read number.
    toData(12802, "00 00 00 00 65 43 21 00");
    EXPECT_EQ(0x65432100ull, data()->getFirstStartTime());
    toData(12802, "00 00 00");
    EXPECT_EQ(0x65432100ull, data()->getFirstStartTime());
}

// Only 12814 with result 1 marks the bet as placed. A successful 12816 or 12811 leaves the bet
// state alone, and result 9 shows no text. 12814 and 12816 remove the wait box whatever the
// result, while 12811 never touches it.
TEST_F(EmperorDataTest, BetRepliesShowTheirTextsAndASuccessfulBetIsKept)
{
    struct Case
    {
        unsigned short id;
        const char* payload;
        std::vector<std::string> lites;
        int isBet;
        int removals;
    };
    const Case cases[] = {
        {12814, "01", {}, 1, 1},
        {12814, "02", {"该位置不存在"}, 2, 1},
        {12814, "03", {"已下过注"}, 2, 1},
        {12814, "09", {}, 2, 1},
        {12816, "01", {}, 2, 1},
        {12816, "02", {"该位置不存在"}, 2, 1},
        {12816, "03", {"已下过注"}, 2, 1},
        {12811, "01 00 00", {}, 2, 0},
        {12811, "02", {"该位置不存在"}, 2, 0},
        {12811, "03", {"已下过注"}, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.payload);
        // Reset for each case because the first one changes it to 1; starting from 2 makes an
        // unwanted write of 1 visible in the others.
        data()->setIsBet(2);
        dialogs.lites.clear();
        dialogs.removals = 0;
        toData(c.id, c.payload);
        EXPECT_EQ(c.lites, dialogs.lites);
        EXPECT_EQ(c.isBet, data()->getIsBet());
        EXPECT_EQ(c.removals, dialogs.removals);
    }
}

TEST_F(EmperorDataTest, TheOfferedMatchIsKeptWhenTheOfferIsRefused)
{
    // The position is remembered when the request goes out, not when the answer comes, so a
    // refusal does not clear it.
    data()->cs_emperor_bet_info(5);
    toData(12816, "02");
    EXPECT_EQ(5, data()->getNowBetPos());
    EXPECT_EQ((std::vector<std::string>{"该位置不存在"}), dialogs.lites);
}

TEST_F(EmperorDataTest, ReplayAndBetListsStopAtTheFirstEntryNotReadWhole)
{
    // One replay entry: attacker, defender, a one-byte result and an eight-byte replay id, here
    // 10. Each byte is a space and two digits in the text, so dropping three characters from
    // fightB below leaves its id one byte short.
    const std::string fightA = str("甲") + " " + str("乙") + " 01 00 00 00 00 00 00 00 0A";
    const std::string fightB = str("丙") + " " + str("丁") + " 02 00 00 00 00 00 00 00 0B";
    struct Case
    {
        const char* name;
        std::string payload;
        bool whole;
        std::vector<std::string> rows;
    };
    const Case fights[] = {
        {"two fights", "00 02 " + fightA + " " + fightB, true, {"甲-乙/1/10", "丙-丁/2/11"}},
        {"none", "00 00", true, {}},
        {"the second cut in its replay id", "00 02 " + fightA + " " + fightB.substr(0, fightB.size() - 3), false,
         {"甲-乙/1/10"}},
        {"the count cut", "00", false, {}},
    };
    for (const Case& c : fights)
    {
        SCOPED_TRACE(c.name);
        SerBuffer buffer;
        for (unsigned char b : zrtest::HexBytes(c.payload))
            buffer.WriteUINT8(b);
        buffer.Reset();
        CCArray* list = CCArray::create();
        // An old entry is put in first. It appears in none of the expected rows, so the decoder
        // has to empty the list even when the count itself is cut.
        list->addObject(new ZR_EmperorLiveData());
        // addObject takes its own reference, so dropping the one from new leaves the array as the
        // only owner.
        list->lastObject()->release();
        // The return value says whether everything announced was read. Entries completed before
        // the cut stay in the list, so false does not mean that the list is empty.
        EXPECT_EQ(c.whole, ZR_EmperorDataManager::readReplayList(&buffer, list));
        std::vector<std::string> rows;
        for (unsigned int i = 0; i < list->count(); ++i)
        {
            ZR_EmperorLiveData* f = static_cast<ZR_EmperorLiveData*>(list->objectAtIndex(i));
            rows.push_back(std::string(f->getAttackName()) + "-" + f->getDefineName() + "/" +
                           std::to_string(f->getIsWin()) + "/" + std::to_string(f->getFightReplayUID()));
        }
        EXPECT_EQ(c.rows, rows);
    }

    // One bet entry: both fighters, the name bet on, a four-byte stake and a one-byte result. 00
    // 00 27 10 is 10000, and the FF FF FF FF in betB must come out as 4294967295, which shows that
    // the stake is unsigned. Dropping six characters from betB removes two bytes, the result and
    // the last byte of the stake.
    const std::string betA = str("甲") + " " + str("乙") + " " + str("甲") + " 00 00 27 10 01";
    const std::string betB = str("丙") + " " + str("丁") + " " + str("丁") + " FF FF FF FF 03";
    const Case bets[] = {
        {"two bets", "00 02 " + betA + " " + betB, true, {"甲-乙>甲/10000/1", "丙-丁>丁/4294967295/3"}},
        {"the second cut in its stake", "00 02 " + betA + " " + betB.substr(0, betB.size() - 6), false,
         {"甲-乙>甲/10000/1"}},
        {"the count cut", "", false, {}},
    };
    for (const Case& c : bets)
    {
        SCOPED_TRACE(c.name);
        SerBuffer buffer;
        for (unsigned char b : zrtest::HexBytes(c.payload))
            buffer.WriteUINT8(b);
        buffer.Reset();
        CCArray* list = CCArray::create();
        list->addObject(new ZR_EmperorBetInfoData());
        list->lastObject()->release();
        EXPECT_EQ(c.whole, ZR_EmperorDataManager::readBetInfoList(&buffer, list));
        std::vector<std::string> rows;
        for (unsigned int i = 0; i < list->count(); ++i)
        {
            ZR_EmperorBetInfoData* b = static_cast<ZR_EmperorBetInfoData*>(list->objectAtIndex(i));
            rows.push_back(std::string(b->getRoleNameA()) + "-" + b->getRoleNameB() + ">" + b->getRoleNameBet() +
                           "/" + std::to_string(b->getBetMoney()) + "/" + std::to_string(b->getIsRight()));
        }
        EXPECT_EQ(c.rows, rows);
    }
}

// The reply carries the fight but takes its names and replay id from the fight held in the
// manager. Without a held fight no battle opens, though the wait box still goes away.
TEST_F(EmperorDataTest, AReplayPlaysWithTheDefenderNamedFirstOnlyForAHeldFight)
{
    // Nothing held: the reply only removes the wait box.
    toData(12818, arenatab::fight(1));
    EXPECT_EQ(nullptr, battleOnStage());
    EXPECT_EQ(1, dialogs.removals);

    ZR_EmperorLiveData* held = new ZR_EmperorLiveData();
    held->setAttackName("攻方");
    held->setDefineName("守方");
    held->setFightReplayUID(0xABCDull);
    data()->setNowData(held);
    // The test gives up its reference right after handing the fight over, so the manager's own
    // must keep it alive until the reply comes.
    held->release();
    toData(12818, arenatab::fight(1));
    ZR_SceneGame* battle = battleOnStage();
    ASSERT_NE(nullptr, battle);
    EXPECT_TRUE(slide.slideInFromRight);
    EXPECT_FLOAT_EQ(0.2f, slide.duration);
    // The names arrive swapped: the held fight's defender stands as the battle's attacker, and its
    // attacker as the defender.
    EXPECT_STREQ("守方", battle->getAttackName());
    EXPECT_STREQ("攻方", battle->getDefenceName());
    EXPECT_EQ(7, battle->getFight()->fightKind);
    EXPECT_EQ(0xABCDull, battle->getReplayID());
    EXPECT_EQ(2, battle->getReplayType());
    // Replaying again asks for the same fight.
    battle->rePlay();
    zrtest::PumpFrames(2);
    fence();
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 AB CD"}), sent(12817));

    // A fight without actions opens its replay all the same.
    zr_test::presentEmptyScene();
    ASSERT_EQ(nullptr, battleOnStage());
    toData(12818, zrtest::FightWithoutActionsHex(1));
    battle = battleOnStage();
    ASSERT_NE(nullptr, battle);
    // The layer must come up even though the fight has a null action list.
    EXPECT_EQ(nullptr, battle->getFight()->actionList);
}

TEST_F(EmperorDataTest, RequestsCarryTheirFieldsInOrderAndSomeShowTheWaitBox)
{
    data()->cs_emperor_get_open_time();
    data()->cs_emperor_enter();
    data()->cs_emperor_get_bet_info();
    data()->cs_emperor_quit();
    // Eight different bytes, so a wrong byte order or a shortened id would show in the bytes sent.
    data()->cs_emperor_get_replay(0x1122334455667788ull);
    // Checked before the next three calls, because only those raise the wait box; the five above
    // must go out without one.
    EXPECT_TRUE(dialogs.waits.empty());
    data()->cs_emperor_replay(7);
    data()->cs_emperor_role_bet(3, 2, 0x01020304);
    data()->cs_emperor_bet_info(6);
    // The match number is kept as soon as the request is made, before any reply.
    EXPECT_EQ(6, data()->getNowBetPos());
    EXPECT_EQ(3u, dialogs.waits.size());
    for (const auto& w : dialogs.waits)
        EXPECT_EQ(std::make_pair(std::string(""), 15.0f), w);
    fence();
    EXPECT_EQ((std::vector<std::string>{""}), sent(12801));
    EXPECT_EQ((std::vector<std::string>{""}), sent(12803));
    EXPECT_EQ((std::vector<std::string>{"07"}), sent(12807));
    EXPECT_EQ((std::vector<std::string>{""}), sent(12809));
    EXPECT_EQ((std::vector<std::string>{""}), sent(12810));
    // Match and choice take one byte each, followed by the stake in four bytes, high byte first.
    EXPECT_EQ((std::vector<std::string>{"03 02 01 02 03 04"}), sent(12813));
    EXPECT_EQ((std::vector<std::string>{"06"}), sent(12815));
    EXPECT_EQ((std::vector<std::string>{"11 22 33 44 55 66 77 88"}), sent(12817));
}

TEST_F(EmperorDataTest, ASecondDestroyDoesNothingAndANewManagerStartsEmpty)
{
    // Fills the manager so that the empty bracket and round 0 found below can only come from a new
    // one.
    toData(12804, enterHead() + " 00 01 " + player(11, "甲", 5, 2, 1) + " 00 00 00 00 00 00 00 09");
    ZR_EmperorDataManager::destoryInstance();
    // With no manager left this call must do nothing. The checks that follow create a fresh
    // manager through data(), whose bracket list exists but is empty.
    ZR_EmperorDataManager::destoryInstance();
    EXPECT_TRUE(players().empty());
    EXPECT_EQ(0, data()->getRound());
    EXPECT_EQ(nullptr, data()->getNowData());
}

}  // namespace test_emperor_data
