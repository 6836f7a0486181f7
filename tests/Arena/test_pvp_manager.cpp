// The arena manager: the challenge rule, the list reply with the player's own
// row, the current target, the challenge reply and the fight it starts, and
// the buy-tries prompt.

#include "../Role/HubScreensTestSupport.h"

#include <string>
#include <vector>

#include "../Battle/BattleTestSupport.h"
#include "../Reward/TaskTestSupport.h"
#include "ArenaTestSupport.h"
#include "SocketConnection.h"
#include "cocoa/CCArray.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_VipConfig.h"
#include "Game/Team/ZR_TeamData.h"

namespace test_pvp_manager {

USING_NS_CC;
USING_NS_CC_EXT;
using arenatest::Entry;
using zrtest::HexOf;

namespace {

// The instance is looked up on every call, so no test holds a pointer from before destroyInstance.
ZR_DataPVPManager* pvp() { return ZR_DataPVPManager::getInstance(); }

// "rank:id:name/guild:can" of every row, ";" between.
std::string rows()
{
    // Because the whole list becomes one string, a single comparison covers the number of rows and
    // their order as well as their values. An empty list gives an empty string.
    std::string out;
    CCArray* list = pvp()->getPVPRankArray();
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        ZR_DataPVPRank* r = static_cast<ZR_DataPVPRank*>(list->objectAtIndex(i));
        out += (out.empty() ? "" : ";") + std::to_string(r->getRoleRank()) + ":" + std::to_string(r->getRoleID()) +
               ":" + r->getRoleName() + "/" + r->getUnionName() + ":" + (r->getCanFight() ? "y" : "n");
    }
    return out;
}

class ArenaManagerTest : public battle_test::BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ZR_Message::setSink(&dialogs);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        // These values reappear in the row the manager adds for the player, for example
        // 16:90001:演示主公/:n at rank 16.
        role->setUID(90001);
        role->setName("演示主公");
        role->setSex(1);
        role->setLevel(25);
        role->setTitle(3);
        pvp();
    }
    void TearDown() override
    {
        // The manager goes before the base teardown, when a battle scene may still be up. That
        // works because the battle keeps its target alive by itself, which a test below checks.
        ZR_DataPVPManager::destroyInstance();
        BattleTest::TearDown();
        ZR_TeamData::destroyInstance();
        ZR_TutorialManager::destroyInstance();
    }
    // The battle scene pushed over the base scene, or null.
    ZR_SceneGame* battle()
    {
        // A pushed or popped scene becomes the running one only at the next frame, so one frame is
        // run before looking. Its zero time step keeps the fight from advancing.
        zr_test::runFrame(0);
        return running() == base ? nullptr : battleOf(running());
    }
    void setTarget(unsigned int id, unsigned short rank, const char* name, unsigned char level)
    {
        ZR_DataPVPRank* r = new ZR_DataPVPRank();
        r->setRoleID(id);
        r->setRoleRank(rank);
        r->setRoleName(name);
        r->setRoleLevel(level);
        // The manager copies the values into its own target object, so the temporary row can be
        // released at once.
        pvp()->setTarget(r);
        r->release();
    }
    // One VIP row for the role's level with this arena purchase limit.
    void vipLimit(int limit)
    {
        CCArray* rowsOfVip = CCArray::create();
        // Every level from 0 to 20 gets the same limit, so a test can pick any VIP level in that
        // range and still control the limit.
        for (int level = 0; level <= 20; ++level)
        {
            ZR_VipConfig* row = new ZR_VipConfig();
            row->setlevel((short)level);
            row->setPvpLimit(limit);
            rowsOfVip->addObject(row);
            row->release();
        }
        ZR_RoleData::getInstance()->setVipConfigArray(rowsOfVip);
    }

    // Tests clear the record by assigning a new value to it. The sink keeps pointing at this same
    // object, so it need not be set again.
    hubtest::Dialogs dialogs;
};

}  // namespace

TEST(ArenaRule, WhoMayBeChallenged)
{
    const struct
    {
        unsigned short own;
        // The rows mark out three bands. From own rank 16 on, targets beyond rank 10 are open,
        // better or worse placed. From 7 to 15 it is the five places just ahead, so 15 may
        // challenge 10 to 14 and 7 may challenge 2 to 6. At 6 or less it is ranks 1 to 6 except
        // one's own.
        std::vector<unsigned short> may, mayNot;
    } cases[] = {
        {16, {11, 12, 15, 17, 500}, {10, 1}},
        {500, {11, 499, 501, 65535}, {10, 6}},
        {15, {10, 11, 12, 13, 14}, {9, 15, 16}},
        {11, {6, 7, 10}, {5, 11, 12}},
        {7, {2, 3, 4, 5, 6}, {1, 7, 8, 65535}},
        {6, {1, 2, 3, 4, 5}, {6, 7}},
        {1, {2, 3, 4, 5, 6}, {1, 7}},
        {0, {1, 6}, {0, 7}},
    };
    for (const auto& c : cases)
    {
        // The rule is a static function of two ranks, so this test needs neither the fixture nor a
        // manager.
        for (unsigned short t : c.may)
            EXPECT_TRUE(ZR_DataPVPManager::canFight(c.own, t)) << c.own << " over " << t;
        for (unsigned short t : c.mayNot)
            EXPECT_FALSE(ZR_DataPVPManager::canFight(c.own, t)) << c.own << " over " << t;
    }
}

TEST_F(ArenaManagerTest, ListMarksTheChallengeableAndAddsTheOwnRowFor11And16On)
{
    // The team data is created up front because the power in the player's own row is compared with
    // it at the end.
    ZR_TeamData::getInstance();
    // The first two values are role id and rank. Fields left out take the defaults of Entry, so
    // 502 to 504 are all named 对手, have no guild and differ in rank only.
    const std::vector<Entry> near = {{501, 9, "甲", 1, 40, 1, 90000, "龙骧营"}, {502, 10}, {503, 12}, {504, 20}};
    const struct
    {
        unsigned short own;
        // At own rank 16 the targets must lie beyond 10, so 12 and 20 are open while 9 and 10 are
        // not. At 11 the window is 6 to 10, which opens 9 and 10. The player's row comes last and
        // is added at 11 and 16, but not at 10, 12 or 15.
        std::string rows;
    } cases[] = {
        {16, "9:501:甲/龙骧营:n;10:502:对手/:n;12:503:对手/:y;20:504:对手/:y;16:90001:演示主公/:n"},
        {11, "9:501:甲/龙骧营:y;10:502:对手/:y;12:503:对手/:n;20:504:对手/:n;11:90001:演示主公/:n"},
        {12, "9:501:甲/龙骧营:y;10:502:对手/:y;12:503:对手/:n;20:504:对手/:n"},
        {15, "9:501:甲/龙骧营:n;10:502:对手/:y;12:503:对手/:y;20:504:对手/:n"},
        {10, "9:501:甲/龙骧营:y;10:502:对手/:n;12:503:对手/:n;20:504:对手/:n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.own);
        // The same manager takes all the lists in turn, so the exact match also shows that each
        // reply replaces the rows before it.
        hubtest::deliver(pvp(), 10802, arenatest::list(c.own, near));
        EXPECT_EQ(c.own, pvp()->getRoleRank());
        EXPECT_EQ(c.rows, rows());
    }
    // The own row carries the role's values.
    hubtest::deliver(pvp(), 10802, arenatest::list(500, {}));
    // With no entries in the reply, the single row is the player's own, added because rank 500
    // lies in the range from 16 on.
    ASSERT_EQ(1u, pvp()->getPVPRankArray()->count());
    ZR_DataPVPRank* self = static_cast<ZR_DataPVPRank*>(pvp()->getPVPRankArray()->objectAtIndex(0));
    EXPECT_EQ(90001u, self->getRoleID());
    EXPECT_EQ(1, self->getIsMale());
    EXPECT_EQ(25, self->getRoleLevel());
    EXPECT_EQ(3, self->getRoleTitle());
    EXPECT_EQ(500, self->getRoleRank());
    EXPECT_EQ(ZR_TeamData::getInstance()->getFightPower(), self->getRoleFightPower());
    // The player's own row is never open to challenge.
    EXPECT_FALSE(self->getCanFight());
}

TEST_F(ArenaManagerTest, ListEntriesInWireOrder)
{
    // Every byte of the id and the power is different, so a wrong byte order or field width
    // changes the value read. Rank 299 is open to a player at 300, and the second row counted
    // below is the player's own.
    hubtest::deliver(pvp(), 10802, arenatest::list(300, {{0x01020304, 299, "赵云飞", 0, 61, 7, 0x0102030405060708ull, "虎豹骑"}}));
    ASSERT_EQ(2u, pvp()->getPVPRankArray()->count());
    ZR_DataPVPRank* r = static_cast<ZR_DataPVPRank*>(pvp()->getPVPRankArray()->objectAtIndex(0));
    EXPECT_EQ(0x01020304u, r->getRoleID());
    EXPECT_EQ(0, r->getIsMale());
    EXPECT_EQ(61, r->getRoleLevel());
    EXPECT_EQ(7, r->getRoleTitle());
    EXPECT_STREQ("赵云飞", r->getRoleName());
    EXPECT_EQ(0x0102030405060708ull, r->getRoleFightPower());
    EXPECT_EQ(299, r->getRoleRank());
    EXPECT_STREQ("虎豹骑", r->getUnionName());
    EXPECT_TRUE(r->getCanFight());
}

TEST_F(ArenaManagerTest, ACutListKeepsTheWholeEntriesOnly)
{
    // The entries are hex text, so the cuts in the table count characters, not bytes. The guild is
    // the last field of an entry, so trimming the tail of the second one damages the guild while
    // its rank stays whole.
    const std::string a = arenatest::entry({501, 30, "甲"});
    const std::string b = arenatest::entry({502, 31, "乙", 1, 30, 2, 48200, "龙骧营"});
    const struct
    {
        const char* name;
        std::string payload;
        unsigned short rank;
        // An entry is kept only if it was read to its end. Own rank 0C is 12, whose window of 7 to
        // 11 leaves 30 and 31 closed and adds no own row. Own rank 14 is 20, which opens rank 30
        // and adds the own row even after a cut.
        std::string rows;
    } cases[] = {
        {"no own rank", "", 77, ""},
        {"own rank only", "00 0C", 12, ""},
        {"count beyond the entries", "00 0C 00 03 " + a + b, 12, "30:501:甲/:n;31:502:乙/龙骧营:n"},
        {"second entry cut in its name", "00 0C 00 02 " + a + b.substr(0, 30), 12, "30:501:甲/:n"},
        {"second entry without its guild", "00 0C 00 02 " + a + b.substr(0, b.size() - 24), 12, "30:501:甲/:n"},
        {"cut, own row still added at 20", "00 14 00 02 " + a + "00 00", 20, "30:501:甲/:y;20:90001:演示主公/:n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // This leaves an old row behind, so an empty result proves that even a reply without
        // content clears the list.
        hubtest::deliver(pvp(), 10802, arenatest::list(1, {{9, 2}}));
        // The list above set the rank to 1. Rank 77 then tells a rank that was left alone from one
        // that was read from the payload.
        pvp()->setRoleRank(77);
        hubtest::deliver(pvp(), 10802, c.payload);
        EXPECT_EQ(c.rank, pvp()->getRoleRank());
        EXPECT_EQ(c.rows, rows());
    }
}

TEST_F(ArenaManagerTest, SetTargetCopiesAllButTheGuildAndTheFlag)
{
    // The target object exists before any target has been set, so callers can fetch it at once and
    // keep the pointer.
    ZR_DataPVPRank* target = pvp()->getTarget();
    ASSERT_NE(nullptr, target);
    ZR_DataPVPRank* row = new ZR_DataPVPRank();
    row->setRoleID(7);
    row->setIsMale(1);
    row->setRoleLevel(44);
    row->setRoleTitle(5);
    row->setRoleFightPower(123456789);
    row->setRoleRank(321);
    // The flag and the guild get values unlike those of a fresh target, otherwise the last two
    // checks could not tell whether they were copied.
    row->setCanFight(true);
    row->setRoleName("张辽");
    row->setUnionName("虎豹骑");
    pvp()->setTarget(row);
    row->release();
    EXPECT_EQ(target, pvp()->getTarget()) << "the target object is never replaced";
    EXPECT_EQ(7u, target->getRoleID());
    EXPECT_EQ(1, target->getIsMale());
    EXPECT_EQ(44, target->getRoleLevel());
    EXPECT_EQ(5, target->getRoleTitle());
    EXPECT_EQ(123456789ull, target->getRoleFightPower());
    EXPECT_EQ(321, target->getRoleRank());
    EXPECT_STREQ("张辽", target->getRoleName());
    EXPECT_STREQ("", target->getUnionName());
    EXPECT_FALSE(target->getCanFight());
}

TEST_F(ArenaManagerTest, ChallengeReplyPlaysTheFightAndMovesTheRankOnAWin)
{
    const std::string won = battle_test::fixtureHex("small_fight.hex");
    const struct
    {
        const char* name;
        // The count only has to be above zero: one record is read whatever it says. In the row
        // that counts two, the bytes after the first record are therefore taken as the new rank,
        // 150.
        std::string payload;
        // A fight starts only when both the record and the new rank were read whole. If either is
        // cut, no scene appears and the rank stays 300.
        bool scene;
        unsigned char win;
        // On a loss the 120 in the reply is dropped: the result holds 0 and the role keeps 300. On
        // a win both take the new rank.
        unsigned short newRank, roleRank;
    } cases[] = {
        {"won", arenatest::fightReply(won, 120), true, 1, 120, 120},
        {"lost", arenatest::fightReply(arenatest::fight(0), 120), true, 0, 0, 300},
        {"two records counted, one read", "01 00 02 " + arenatest::fight(1) + HexOf(150, 2), true, 1, 150, 150},
        {"no record", "01 00 00", false, 0, 0, 300},
        {"no count", "01", false, 0, 0, 300},
        {"record cut", "01 00 01 " + won.substr(0, 200), false, 0, 0, 300},
        {"new rank missing", "01 00 01 " + arenatest::fight(1), false, 0, 0, 300},
        {"new rank cut", "01 00 01 " + arenatest::fight(1) + "00", false, 0, 0, 300},
        {"empty", "", false, 0, 0, 300},
        {"result 9", "09", false, 0, 0, 300},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A won case changes the rank, so each case starts again from 300, the value the result
        // must report as the old rank.
        pvp()->setRoleRank(300);
        setTarget(501, 290, "对手", 33);
        // The counts start from zero in each case, so one removal means the reply itself took the
        // wait box away, even when it was empty or cut.
        dialogs = hubtest::Dialogs();
        hubtest::deliver(pvp(), 10805, c.payload);
        EXPECT_EQ(1, dialogs.removals) << "the wait box goes on every reply";
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_TRUE(dialogs.lites.empty());
        EXPECT_EQ(c.roleRank, pvp()->getRoleRank());
        ZR_SceneGame* game = battle();
        ASSERT_EQ(c.scene, game != nullptr);
        if (!game)
            continue;
        EXPECT_EQ(2, game->getFight()->fightKind);
        const p_result_ranking* result = game->getRankResult();
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(c.win, result->isWin);
        EXPECT_EQ(c.newRank, result->newRank);
        EXPECT_EQ(300, result->oldRank);
        // While the manager lives, the result shares its target object and does not hold a copy.
        EXPECT_EQ(pvp()->getTarget(), result->target);
        // The battle is removed and a frame is run, so that the next case starts on the base
        // scene, which battle() takes to mean that no fight began.
        CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
    }
}

TEST_F(ArenaManagerTest, AChallengeCountsForTheArenaMissionsOnlyWhenItsFightIsRead)
{
    // One mission counting arena challenges (kind 3).
    struct Table
    {
        Table()
        {
            // Earlier challenges made the manager without this table.
            ZR_TaskManager::destroyInstance();
            // The table has to be written after the old task manager is gone and before the next
            // getInstance, so that the new manager is built from it.
            tasktest::writeTable(std::vector<tasktest::Mission>{{7, 3, 5, {}}});
        }
        ~Table()
        {
            // The destructor also runs when an assertion ends the test early, so neither the table
            // nor a manager built from it reaches other tests.
            ZR_TaskManager::destroyInstance();
            tasktest::removeTable();
        }
    } table;
    ZR_TaskManager* tasks = ZR_TaskManager::getInstance();
    const std::string won = battle_test::fixtureHex("small_fight.hex");
    const struct
    {
        const char* name;
        std::string payload;
        // A lost fight counts as much as a won one. What matters is that the record and the new
        // rank could be read, the same condition that starts the battle.
        int count;
    } cases[] = {
        {"won", arenatest::fightReply(won, 120), 1},
        {"lost", arenatest::fightReply(arenatest::fight(0), 120), 1},
        {"no record", "01 00 00", 0},
        {"record cut", "01 00 01 " + won.substr(0, 200), 0},
        {"new rank missing", "01 00 01 " + arenatest::fight(1), 0},
        {"refused", "02", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list reply puts mission 7 back to zero before each case, so the counts do not add up
        // from one case to the next.
        tasktest::deliver(tasks, 13602, tasktest::listPayload({{7, 0}}));
        pvp()->setRoleRank(300);
        setTarget(501, 290, "对手", 33);
        hubtest::deliver(pvp(), 10805, c.payload);
        ZR_TaskData* mission = static_cast<ZR_TaskData*>(tasks->getTaskArray()->objectAtIndex(0));
        EXPECT_EQ(c.count, mission->getMissionCompleteTimes());
        // Only the won and lost cases push a scene; popping without one would remove the base
        // scene.
        if (battle())
        {
            CCDirector::sharedDirector()->popScene();
            zr_test::runFrame(0);
        }
    }
}

TEST_F(ArenaManagerTest, TheBattleKeepsTheTargetAfterTheManagerIsGone)
{
    setTarget(501, 290, "对手", 33);
    hubtest::deliver(pvp(), 10805, arenatest::fightReply(arenatest::fight(0), 1));
    ZR_SceneGame* game = battle();
    ASSERT_NE(nullptr, game);
    // The manager is destroyed while the battle is on screen. The target stays readable only if
    // the battle's result holds its own reference, so it must not become a borrowed pointer.
    ZR_DataPVPManager::destroyInstance();
    const p_result_ranking* result = game->getRankResult();
    ASSERT_NE(nullptr, result->target);
    EXPECT_EQ(501u, result->target->getRoleID());
    EXPECT_STREQ("对手", result->target->getRoleName());
}

TEST_F(ArenaManagerTest, RefusedChallenges)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // With none of three purchases used, reply 03 leads to the purchase prompt. With none left it
    // would be the recharge box or the plain notice.
    role->setVipLevel(2);
    role->setPvpBuyTimes(0);
    vipLimit(3);
    dialogs = hubtest::Dialogs();
    hubtest::deliver(pvp(), 10805, "02");
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("", dialogs.boxes[0].title);
    EXPECT_EQ("发起挑战失败，对方主公的排位已经变化，请重新选择。", dialogs.boxes[0].text);
    EXPECT_EQ("确定", dialogs.boxes[0].button1);
    EXPECT_EQ("", dialogs.boxes[0].button2);

    dialogs = hubtest::Dialogs();
    hubtest::deliver(pvp(), 10805, "03");
    EXPECT_EQ(1, dialogs.removals);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("购买争霸次数", dialogs.boxes[0].title);
    // Neither refusal may start a fight, so one check at the end covers both replies.
    EXPECT_EQ(nullptr, battle());
}

TEST_F(ArenaManagerTest, BuyTriesPromptByPurchasesLeftAndVipLevel)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // This is the 5 in the prompt's text, the number of tries one purchase gives.
    role->setPvpRecoveryTimes(5);
    const struct
    {
        const char* name;
        int limit;
        // The prompt names the purchase about to be made, one more than those bought. With 2
        // bought it is the third and costs 60; with 0 bought it is the first and costs 20.
        unsigned short bought;
        // The level decides what happens when no purchase is left: 19 is offered a recharge, while
        // 20 gets only a short notice. A limit of -1 is treated as none left.
        unsigned char vip;
        std::string lite, title, text, button1, button2;
        // Cancelling the purchase prompt has a handler of its own, goSecondTip, while cancelling
        // the recharge box has none.
        SEL_MenuHandler confirm, cancel;
    } cases[] = {
        {"one left", 3, 2, 4, "", "购买争霸次数",
         "主公，您是否需要花费 60 元宝，购买 5 次争霸次数?\n这是今日的第3次购买，当前VIP等级每日购买的次数上限是3次",
         "确定", "取消", menu_selector(ZR_RoleData::goBuyPvpTimes), menu_selector(ZR_RoleData::goSecondTip)},
        {"first purchase", 10, 0, 20, "", "购买争霸次数",
         "主公，您是否需要花费 20 元宝，购买 5 次争霸次数?\n这是今日的第1次购买，当前VIP等级每日购买的次数上限是10次",
         "确定", "取消", menu_selector(ZR_RoleData::goBuyPvpTimes), menu_selector(ZR_RoleData::goSecondTip)},
        {"none left at VIP 20", 3, 3, 20, "今日的争霸次数已经达到上限", "", "", "", "", nullptr, nullptr},
        {"none left at VIP 19", 3, 3, 19, "", "购买次数达到上限",
         "主公，您的争霸次数不足了，并且今日的次数回复的次数已经使用完毕，充值成为更高级的VIP，可以立马增加回复次数",
         "充值", "取消", menu_selector(ZR_RoleData::goCharge), nullptr},
        {"no limit row", -1, 0, 2, "", "购买次数达到上限",
         "主公，您的争霸次数不足了，并且今日的次数回复的次数已经使用完毕，充值成为更高级的VIP，可以立马增加回复次数",
         "充值", "取消", menu_selector(ZR_RoleData::goCharge), nullptr},
        {"no limit row at VIP 20", -1, 0, 20, "今日的争霸次数已经达到上限", "", "", "", "", nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        vipLimit(c.limit);
        role->setPvpBuyTimes(c.bought);
        role->setVipLevel(c.vip);
        dialogs = hubtest::Dialogs();
        ZR_DataPVPManager::showBuyTimesPrompt();
        if (!c.lite.empty())
        {
            EXPECT_EQ(std::vector<std::string>{c.lite}, dialogs.lites);
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        EXPECT_TRUE(dialogs.lites.empty());
        ASSERT_EQ(1u, dialogs.boxes.size());
        const hubtest::Dialogs::Box& box = dialogs.boxes[0];
        EXPECT_EQ(c.title, box.title);
        EXPECT_EQ(c.text, box.text);
        EXPECT_EQ(c.button1, box.button1);
        EXPECT_EQ(c.button2, box.button2);
        // The handlers are members of ZR_RoleData, so the box must call them on the role and not
        // on the manager.
        EXPECT_EQ(role, box.target);
        EXPECT_TRUE(c.confirm == box.onButton1);
        EXPECT_TRUE(c.cancel == box.onButton2);
    }
}

TEST_F(ArenaManagerTest, RequestsAndRegistrations)
{
    SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    EXPECT_EQ(2, hubtest::registrations(pvp(), {10802, 10805}));
    EXPECT_TRUE(pvp()->cs_pvp_get_list());
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 10801, 1));
    // The frame starts with its full length, here 5 bytes, and ends with the message number: 2A 31
    // is 10801. The request carries no body.
    EXPECT_EQ(std::vector<std::string>{"00 05 00 2A 31"}, hubtest::framesOf(server, 10801));

    dialogs = hubtest::Dialogs();
    EXPECT_TRUE(pvp()->cs_pvp_fight(0x01020304, 65535));
    ASSERT_EQ(1u, dialogs.waits.size());
    // The challenge puts up a wait box for 15 seconds, which a 10805 reply of any kind removes.
    EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 10804, 1));
    // The id takes four bytes and the rank two, high byte first, which makes 0B, or 11, bytes in
    // all. Rank 65535 shows that the full 16 bits are sent.
    EXPECT_EQ(std::vector<std::string>{"00 0B 00 2A 34 01 02 03 04 FF FF"}, hubtest::framesOf(server, 10804));

}

}  // namespace test_pvp_manager
