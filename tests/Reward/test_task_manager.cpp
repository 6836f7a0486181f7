// The daily missions manager: its table read with the attributes in their
// fixed order, the progress list (13602), claims (13604), the counts that other
// subsystems raise and the badge count.

#include <gtest/gtest.h>

#include "TaskTestSupport.h"

#include "LoopbackGameServer.h"
#include "SocketClient.h"
#include "SocketCallback.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"
#include "cocoa/CCArray.h"

#include "Game/Item/RewardTempleteValue.h"
#include "Game/Reward/ZR_TaskManager.h"

namespace test_task_manager {

using namespace cocos2d;
using namespace cocos2d::extension;
using tasktest::deliver;
using tasktest::listPayload;

namespace {

// The manager is a singleton fed by a table on disk, so each test starts without one, writes its
// table and only then asks for the instance. Replies are handed straight to the manager through
// deliver; only the last test uses a real connection.
class TaskManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { ZR_TaskManager::destroyInstance(); }
    // The written table is removed as well, so that it cannot stand in for the shipped one in
    // later tests.
    void TearDown() override
    {
        ZR_TaskManager::destroyInstance();
        SocketClient::destroyInstance();
        tasktest::removeTable();
    }
    // The table has to be written before getInstance creates the manager. Call this once per test:
    // a second call would rewrite the file but get back the manager that already exists.
    ZR_TaskManager* make(const std::vector<tasktest::Mission>& missions)
    {
        tasktest::writeTable(missions);
        return ZR_TaskManager::getInstance();
    }
    // (id, count) of the progress list.
    std::vector<std::pair<int, int>> list()
    {
        std::vector<std::pair<int, int>> out;
        CCArray* all = ZR_TaskManager::getInstance()->getTaskArray();
        for (unsigned int i = 0; i < all->count(); ++i)
        {
            ZR_TaskData* e = static_cast<ZR_TaskData*>(all->objectAtIndex(i));
            out.push_back({e->getMissionId(), e->getMissionCompleteTimes()});
        }
        return out;
    }
};

typedef std::vector<std::pair<int, int>> Entries;

// Missions 1 and 2 count campaign fights (kind 1), 3 explorations (kind 2).
const std::vector<tasktest::Mission> kThree = {
    {1, 1, 3, {{21100, 500}}}, {2, 1, 5, {}}, {3, 2, 2, {{21101, 10}, {21102, 20}}}};

}  // namespace

TEST_F(TaskManagerTest, ReadsTheAttributesOnlyInTheirFixedOrder)
{
    tasktest::writeTable(
        "<mission missionsid=\"4\" missionstype=\"12\" missionstimes=\"6\" missionsname=\"强化\" "
        "missionsicon=\"images/a.png\" missionsdec=\"强化6次\"><missionsrewards>"
        "<reward type=\"1\" tempid=\"21100\" num=\"300\"/><reward type=\"2\"/><other type=\"1\"/>"
        "</missionsrewards><missionsrewards><reward type=\"1\" tempid=\"21101\" num=\"5\"/></missionsrewards>"
        "</mission>"
        // The type comes first: only it is read, then no name matches the id.
        "<mission missionstype=\"3\" missionsid=\"9\" missionstimes=\"2\" missionsname=\"乱序\"/>"
        // A name left out: the rest is still read in order.
        "<mission missionsid=\"5\" missionstimes=\"7\" missionsdec=\"无名\"/>"
        // The first of an id stays.
        "<mission missionsid=\"4\" missionstype=\"1\" missionstimes=\"1\"/>"
        "<mission/><task missionsid=\"6\" missionstype=\"1\"/>"
        // Numbers cut to the field's width.
        "<mission missionsid=\"65543\" missionstype=\"258\" missionstimes=\"3\"/>");
    ZR_TaskManager* tasks = ZR_TaskManager::getInstance();

    // The later mission with id 4 has type 1 and target 1, so 12 and 6 here show that the first
    // one was kept.
    ZR_TaskTemplete* enhance = tasks->getTempleteByMessionsID(4);
    ASSERT_NE(nullptr, enhance);
    EXPECT_EQ(12, enhance->getMissionType());
    EXPECT_EQ(6, enhance->getMissionTimes());
    EXPECT_STREQ("强化", enhance->getName());
    EXPECT_STREQ("images/a.png", enhance->getIcon());
    EXPECT_STREQ("强化6次", enhance->getDec());
    // The rewards of both missionsrewards blocks land in one list, in file order. The element
    // named other is passed over, and a reward without tempid and num still counts, with zeros.
    ASSERT_EQ(3u, enhance->getReward()->count());
    const int expected[3][3] = {{1, 21100, 300}, {2, 0, 0}, {1, 21101, 5}};
    for (int i = 0; i < 3; ++i)
    {
        RewardTempleteValue* r = static_cast<RewardTempleteValue*>(enhance->getReward()->objectAtIndex(i));
        EXPECT_EQ(expected[i][0], r->getType()) << i;
        EXPECT_EQ(expected[i][1], r->getValueID()) << i;
        EXPECT_EQ((unsigned int)expected[i][2], r->getNumber()) << i;
    }

    // After the type, the reader looks for names that come later in the order, so the id is never
    // picked up and stays 0. The mission is therefore found under 0 and not under 9. The empty
    // mission element further down has no id either, but the first entry of an id is kept.
    ZR_TaskTemplete* shuffled = tasks->getTempleteByMessionsID(0);
    ASSERT_NE(nullptr, shuffled);
    EXPECT_EQ(3, shuffled->getMissionType());
    EXPECT_EQ(0, shuffled->getMissionTimes());
    EXPECT_STREQ("", shuffled->getName());
    EXPECT_EQ(nullptr, tasks->getTempleteByMessionsID(9));

    // This element lacks the type as well as the name: the type stays 0 and the name empty, while
    // the times and the description after the gaps are still read.
    ZR_TaskTemplete* unnamed = tasks->getTempleteByMessionsID(5);
    ASSERT_NE(nullptr, unnamed);
    EXPECT_EQ(0, unnamed->getMissionType());
    EXPECT_EQ(7, unnamed->getMissionTimes());
    EXPECT_STREQ("", unnamed->getName());
    EXPECT_STREQ("无名", unnamed->getDec());

    EXPECT_EQ(nullptr, tasks->getTempleteByMessionsID(6));
    // The id keeps 16 bits and the type 8: 65543 - 65536 = 7 and 258 - 256 = 2.
    ZR_TaskTemplete* wide = tasks->getTempleteByMessionsID(7);
    ASSERT_NE(nullptr, wide);
    EXPECT_EQ(2, wide->getMissionType());
}

TEST_F(TaskManagerTest, WithAnUnreadableTableEveryEntryIsSkipped)
{
    zrtest::WriteScrambledDataFile(tasktest::kTable, "");  // unreadable, ahead of any shipped table
    // Drops the remembered file paths, so that the lookup finds the file just written and not one
    // resolved earlier.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_TaskManager* tasks = ZR_TaskManager::getInstance();
    deliver(tasks, 13602, listPayload({{1, 9}, {2, 0}}));
    tasks->addTime(1);
    EXPECT_EQ((Entries{{1, 9}, {2, 0}}), list());
    // Entries are kept without a template, but with no kind they are not raised and with no target
    // they are not done: mission 1 stays at 9 and the badge at 0.
    EXPECT_EQ(0, tasks->getTaskNum());
}

TEST_F(TaskManagerTest, TheListReplyReplacesTheListInWireOrder)
{
    struct Case
    {
        const char* name;
        std::string payload;
        Entries list;
        int badge;
    };
    // Counts travel as 16 unsigned bits and are read as signed, so 0xFFFF becomes -1, the mark of
    // a claimed mission. In the second case mission 3 is claimed, mission 1 has 3 of 3 and mission
    // 2 has 4 of 5, which gives a badge of 1.
    const Case cases[] = {
        {"empty", "00 00", {}, 0},
        {"taken, done, in progress", listPayload({{3, 0xFFFF}, {1, 3}, {2, 4}}), {{3, -1}, {1, 3}, {2, 4}}, 1},
        {"above the target", listPayload({{1, 40}, {3, 2}}), {{1, 40}, {3, 2}}, 2},
        {"no template", listPayload({{77, 100}, {2, 5}}), {{77, 100}, {2, 5}}, 1},
        {"a count taken as negative is no done mission", listPayload({{1, 0x8000}}), {{1, -32768}}, 0},
        {"duplicate ids", listPayload({{1, 3}, {1, 3}}), {{1, 3}, {1, 3}}, 2},
    };
    ZR_TaskManager* tasks = make(kThree);
    for (const Case& c : cases)
    {
        // Mission 2 at 9 of 5 is done and would add to the badge, so a leftover entry would show
        // both in the list and in the number.
        deliver(tasks, 13602, listPayload({{2, 9}}));  // something to replace
        deliver(tasks, 13602, c.payload);
        EXPECT_EQ(c.list, list()) << c.name;
        EXPECT_EQ(c.badge, tasks->getTaskNum()) << c.name;
    }
}

TEST_F(TaskManagerTest, AListCutShortKeepsTheWholeEntriesBeforeTheCut)
{
    ZR_TaskManager* tasks = make(kThree);
    deliver(tasks, 13602, listPayload({{2, 1}}));
    deliver(tasks, 13602, "");  // no count: nothing changes
    EXPECT_EQ((Entries{{2, 1}}), list());
    // The count promises three entries. The first, id 1 with count 2, is whole; the second breaks
    // off after one byte of its count and is dropped. What was read still replaces the old list.
    deliver(tasks, 13602, "00 03 00 01 00 02 00 03 00");
    EXPECT_EQ((Entries{{1, 2}}), list());
}

TEST_F(TaskManagerTest, EventsRaiseEveryUnclaimedMissionOfTheirKind)
{
    ZR_TaskManager* tasks = make(kThree);
    // Mission 1 is here twice, once done and once claimed, and 50 has no template, so one event
    // meets each kind of entry.
    deliver(tasks, 13602, listPayload({{1, 3}, {2, 0}, {3, 1}, {1, 0xFFFF}, {50, 0}}));
    EXPECT_EQ(1, tasks->getTaskNum());
    // Kind 1 belongs to missions 1 and 2: 3 becomes 4 and 0 becomes 1. The claimed entry stays at
    // -1, since adding to it would make the mission look unclaimed again.
    tasks->addTime(1);
    EXPECT_EQ((Entries{{1, 4}, {2, 1}, {3, 1}, {1, -1}, {50, 0}}), list());
    EXPECT_EQ(1, tasks->getTaskNum());  // past the target, still once
    // Mission 3 goes from 1 to 2, which is its target, so the badge rises from 1 to 2.
    tasks->addTime(2);
    EXPECT_EQ((Entries{{1, 4}, {2, 1}, {3, 2}, {1, -1}, {50, 0}}), list());
    EXPECT_EQ(2, tasks->getTaskNum());
    tasks->addTime(12);  // no mission of that kind
    EXPECT_EQ((Entries{{1, 4}, {2, 1}, {3, 2}, {1, -1}, {50, 0}}), list());

    // The count stops at its largest value rather than wrapping into "taken".
    deliver(tasks, 13602, listPayload({{2, 0x7FFF}}));
    tasks->addTime(1);
    EXPECT_EQ((Entries{{2, 0x7FFF}}), list());
    EXPECT_EQ(1, tasks->getTaskNum());
}

TEST_F(TaskManagerTest, AClaimMarksEveryEntryOfItsIdTaken)
{
    ZR_TaskManager* tasks = make(kThree);
    deliver(tasks, 13602, listPayload({{1, 3}, {3, 2}, {1, 3}}));
    // The badge counts entries and not distinct ids, so both entries of mission 1 are in the 3.
    EXPECT_EQ(3, tasks->getTaskNum());
    deliver(tasks, 13604, "00 00");  // refused: no such mission
    EXPECT_EQ((Entries{{1, 3}, {3, 2}, {1, 3}}), list());
    // The reply carries only the mission's id, so both entries with id 1 are marked and only
    // mission 3 is left for the badge.
    deliver(tasks, 13604, "00 01");
    EXPECT_EQ((Entries{{1, -1}, {3, 2}, {1, -1}}), list());
    EXPECT_EQ(1, tasks->getTaskNum());
    tasks->addTime(1);
    EXPECT_EQ((Entries{{1, -1}, {3, 2}, {1, -1}}), list());
    deliver(tasks, 13604, "00");  // cut short
    EXPECT_EQ((Entries{{1, -1}, {3, 2}, {1, -1}}), list());
}

TEST_F(TaskManagerTest, SendsTheListRequestAndTheClaimWithItsId)
{
    SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    SocketClient::getInstance();
    ASSERT_TRUE(zrtest::ConnectClient(server));
    ZR_TaskManager* tasks = make(kThree);
    // Frames the server already got while connecting are counted first, so the two requests are
    // found by their place after them.
    const size_t before = server.frames().size();
    EXPECT_TRUE(tasks->cs_task_info());
    EXPECT_TRUE(tasks->cs_task_reward(0x0102));
    // The frames reach the server some time after the calls return, so the test waits for both
    // before it reads them.
    ASSERT_TRUE(zrtest::WaitUntil([&] { return server.frames().size() >= before + 2; }));
    std::vector<zrtest::Bytes> frames = server.frames();
    // The leading length counts the whole frame, 5 bytes here and 7 with the claim's id. Hex 35 21
    // is 13601 and 35 23 is 13603; the id 0x0102 goes out high byte first.
    EXPECT_EQ("00 05 00 35 21", zrtest::ToHex(frames[before]));
    EXPECT_EQ("00 07 00 35 23 01 02", zrtest::ToHex(frames[before + 1]));
    // Both replies reach the manager.
    EXPECT_EQ(2, [&] {
        int n = 0;
        CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
        for (unsigned int i = 0; i < callbacks->count(); ++i)
        {
            SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
            // Each matching callback adds one, so a reply registered twice would push the sum past
            // 2.
            n += cb->getOwner() == tasks && (cb->getProto() == 13602 || cb->getProto() == 13604);
        }
        return n;
    }());
}

}  // namespace test_task_manager
