// The card-draw data manager: its four replies from byte fixtures, the
// talismans taken from the bag, the turn and state, the cost rows, the
// requests on the wire and the pay prompt with its way to the recharge page.

#include "CallGeneralTestSupport.h"
#include "SocketClient.h"

#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketClient.h"
#include "SocketTestSupport.h"
#include "ZR_GameInfo.h"
#include "ZR_TextMgr.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"
#include "SocketClient.h"

#include <gtest/gtest.h>
#include "SocketClient.h"

namespace test_call_general_data {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace calltest;

namespace {

// Holds either one entry per table position 0 to 5, as Table() returns it, or the recorded dialog
// lines in the order they were raised.
typedef std::vector<std::string> Lines;

// The set every reply case starts from (turn 3): taken 10009 at 1 and 500 gold
// at 4; open 10001, 10009, 50 coin and 10006, which fill the free positions.
const std::string kBase = U16(2) + At(1, 1, 10009) + At(4, 3, 500) + U16(4) + Card(1, 10001) + Card(1, 10009) +
                          Card(4, 50) + Card(1, 10006);
// A trailing * marks a taken card, g a card of kind 1, and i an item with its amount after x. The
// open cards go in order to the positions left free by 1 and 4, that is 0, 2, 3 and 5. 10009
// stands here both taken and open, which the equal-content draw depends on.
const Lines kBaseTable = {"g10001", "g10009*", "g10009", "i21100x50", "i21101x500*", "g10006"};
// Two stacks of talismans.
const unsigned int kStack = 400;

// Drives the manager singleton with replies written as hex text and compares what each one leaves
// behind: the table, the draw flag, the turn and state, the talismans in the bag and the dialog
// lines. All of that is process-wide state, so it is rebuilt before each test and destroyed after
// it.
class CallGeneralData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp before fresh(), so data and bag stay null. gtest then
        // skips the test body but still runs TearDown, which therefore goes through the static
        // calls and not through these pointers.
        ASSERT_NO_FATAL_FAILURE(LoadTables());
        ZR_Message::setSink(&dialogs);
        fresh();
    }
    // A new manager and two stacks of talismans in the bag.
    void fresh()
    {
        // Destroying the singleton invalidates the old data pointer, so it is fetched again at
        // once. Any pointer to a card or cost row taken before fresh() must not be used after it.
        ZR_CallGeneralData::destroyInstance();
        data = ZR_CallGeneralData::getInstance();
        bag = ItemManager::getInstance();
        bag->getItemDataArray()->removeAllObjects();
        for (unsigned long long uid : {1ULL, 2ULL})
        {
            ItemData* stack = new ItemData();
            stack->setItemUID(uid);
            stack->setItemID(kTalisman);
            stack->setItemNumber(kStack);
            // The array retains the stack, so the release that follows gives up the reference from
            // new and leaves the array as its owner.
            bag->getItemDataArray()->addObject(stack);
            stack->release();
        }
        // The array was filled directly, so this has to run after the last addObject and before a
        // count is read.
        bag->updateSubArray();
    }
    void TearDown() override
    {
        ZR_CallGeneralData::destroyInstance();
        ItemManager::destroyInstance();
        // The sink points at a member of this fixture, so it must be reset before the fixture goes
        // away; otherwise a later test's dialog could be written to a dead object.
        ZR_Message::setSink(nullptr);
        SocketClient::destroyInstance();
    }
    // Counts over both stacks: 800 after fresh(), and 200 after an open all that costs 600, which
    // has to use up one stack and go on into the other.
    unsigned int talismans() { return bag->getItemEntityCount(kTalisman); }
    // The texts come from the tables that SetUp loads, so this can't be used in a namespace-level
    // constant such as kBase. The last field stays empty here, while payPrompt() fills it.
    static std::string tip(const char* table, int row)
    {
        return "box 提示|" + ZR_GameInfo::GetDescription(table, row) + "|" + ZR_TextMgr::getText("10000005") + "|";
    }
    static std::string payPrompt()
    {
        return "box 提示|元宝不足|" + ZR_GameInfo::GetDescription("gameinfo.xml", 30) + "|" +
               ZR_GameInfo::GetDescription("gameinfo.xml", 15);
    }

    Dialogs dialogs;
    ZR_CallGeneralData* data = nullptr;
    ItemManager* bag = nullptr;
};

TEST_F(CallGeneralData, RepliesFromTheBaseSet)
{
    // The cases separate two kinds of bad reply. One that ends too early changes nothing, even
    // when some of its entries were complete: table, flag, turn and talismans stay as they were. A
    // complete draw with result 1 but no usable card is still paid for and clears the flag, and
    // only the exchange is left out. An exchange swaps two positions: drawing 10006 at 3 moves it
    // there from 5, and the 50 coin from 3 goes to 5.
    const struct Case {
        const char* what;
        unsigned short id;
        // Plain hex text, so a literal such as "03 01 00" can be appended to end a message in the
        // middle of an entry.
        std::string reply;
        Lines table;  // empty: the base table
        bool can;     // the flag after the reply (true before it)
        // The turn is the number of taken cards plus one: 3 for the base set, 4 after a draw that
        // exchanged a card, 7 once six are taken.
        int turn, state;
        // In talismans, out of the 800 in the bag: 40 is row 3 alone, 600 is rows 3 to 6 together.
        unsigned int spent;
        // Only what the tested reply raises. "remove" is the wait box being taken down; a
        // successful refresh must not produce it, but a cut one must.
        Lines dialogs;
    } cases[] = {
        // The whole set.
        {"both counts 0", 11102, U16(0) + U16(0), {"-", "-", "-", "-", "-", "-"}, false, 1, 0, 0, {}},
        {"six taken", 11102,
         U16(6) + At(5, 1, 10006) + At(4, 1, 10005) + At(3, 1, 10004) + At(2, 1, 10003) + At(1, 1, 10002) +
             At(0, 2, 11001) + U16(0),
         {"i11001*", "g10002*", "g10003*", "g10004*", "g10005*", "g10006*"}, false, 7, 4, 0, {}},
        {"kinds 0, 6 and 25 are taken but empty; open cards pass them by", 11102,
         U16(3) + At(1, 0, 10001) + At(4, 6, 10002) + At(5, 25, 10005) + U16(2) + Card(1, 10003) + Card(1, 10004),
         {"g10003", "-*", "g10004", "-", "-*", "-*"}, false, 4, 2, 0, {}},
        {"kind 4 with 50 is 50 coin, 3 gold, 5 reputation", 11102,
         U16(0) + U16(3) + Card(4, 50) + Card(3, 7) + Card(5, 30), {"i21100x50", "i21101x7", "i21102x30", "-", "-", "-"},
         false, 1, 0, 0, {}},
        {"positions outside 0-5 are read and skipped", 11102,
         U16(3) + At(6, 1, 10001) + At(255, 1, 10002) + At(2, 1, 10003) + U16(1) + Card(1, 10004),
         {"g10004", "-", "g10003*", "-", "-", "-"}, false, 2, 2, 0, {}},
        {"open cards beyond six are read and skipped", 11102,
         U16(0) + U16(7) + Card(1, 1) + Card(1, 2) + Card(1, 3) + Card(1, 4) + Card(1, 5) + Card(1, 6) + Card(1, 7),
         {"g1", "g2", "g3", "g4", "g5", "g6"}, false, 1, 0, 0, {}},
        {"cut in a taken entry", 11102, U16(2) + At(0, 1, 10001) + "03 01 00", {}, true, 3, 3, 0, {}},
        {"cut before the open count", 11102, U16(1) + At(0, 1, 10001), {}, true, 3, 3, 0, {}},
        {"cut in an open entry", 11102, U16(0) + U16(2) + Card(1, 10001) + "01 00", {}, true, 3, 3, 0, {}},

        // A draw at turn 3 costs row 3.
        {"draw with count 0", 11106, U8(1) + U8(2) + U16(0), {}, false, 3, 2, 40, {"remove"}},
        {"draw at 3 of the card recorded at 5", 11106, U8(1) + U8(3) + U16(1) + Card(1, 10006),
         {"g10001", "g10009*", "g10009", "g10006*", "i21101x500*", "i21100x50"}, false, 4, 2, 40, {"remove"}},
        {"draw of 50 coin at 5", 11106, U8(1) + U8(5) + U16(1) + Card(4, 50),
         {"g10001", "g10009*", "g10009", "g10006", "i21101x500*", "i21100x50*"}, false, 4, 2, 40, {"remove"}},
        {"equal content taken and open: the open card is the one drawn", 11106, U8(1) + U8(3) + U16(1) + Card(1, 10009),
         {"g10001", "g10009*", "i21100x50", "g10009*", "i21101x500*", "g10006"}, false, 4, 2, 40, {"remove"}},
        {"draw of the card shown at the position itself; later entries unread", 11106,
         U8(1) + U8(0) + U16(2) + Card(1, 10001) + "01",
         {"g10001*", "g10009*", "g10009", "i21100x50", "i21101x500*", "g10006"}, false, 4, 2, 40, {"remove"}},
        {"drawn content no open card has", 11106, U8(1) + U8(2) + U16(1) + Card(1, 10077), {}, false, 3, 2, 40,
         {"remove"}},
        {"drawn kind 0", 11106, U8(1) + U8(2) + U16(1) + Card(0, 10001), {}, false, 3, 2, 40, {"remove"}},
        {"draw at a position no card holds: paid for, nothing exchanged", 11106, U8(1) + U8(9) + U16(1) + Card(1, 10006),
         {}, false, 3, 2, 40, {"remove"}},
        {"draw cut in the card", 11106, U8(1) + U8(3) + U16(1) + "01 00 00", {}, true, 3, 3, 0, {"remove"}},
        {"draw cut before the result", 11106, "", {}, true, 3, 3, 0, {"remove"}},
        {"draw result 3", 11106, U8(3), {}, true, 3, 3, 0, {"remove", tip("callgeneral_take_result.xml", 3)}},
        {"draw result 2", 11106, U8(2) + U8(3), {}, true, 3, 3, 0, {"remove", payPrompt()}},

        // Open all at turn 3 costs rows 3 to 6 (600), more than one stack holds.
        {"open all at turn 3", 11121,
         U8(1) + U16(5) + At(0, 1, 10001) + At(2, 1, 10009) + At(8, 1, 10077) + At(3, 4, 50) + At(5, 1, 10006),
         {"g10001*", "g10009*", "g10009*", "i21100x50*", "i21101x500*", "g10006*"}, false, 7, 4, 600, {"remove"}},
        {"open all cut after two entries", 11121, U8(1) + U16(4) + At(0, 1, 10001) + At(2, 1, 10009), {}, true, 3, 3,
         0, {"remove"}},
        {"open all result 4", 11121, U8(4), {}, true, 3, 3, 0, {"remove", tip("callgeneral_take_result.xml", 4)}},
        {"open all result 2", 11121, U8(2), {}, true, 3, 3, 0, {"remove", payPrompt()}},

        // A new set; the draw view takes the wait box down after its flip.
        {"refresh", 11108, U8(1) + U16(3) + Card(1, 10011) + Card(5, 30) + Card(2, 11002),
         {"g10011", "i21102x30", "i11002", "-", "-", "-"}, false, 1, 0, 0, {}},
        {"refresh cut", 11108, U8(1) + U16(3) + Card(1, 10011), {}, true, 3, 3, 0, {"remove"}},
        {"refresh result 3", 11108, U8(3), {}, true, 3, 3, 0, {tip("callgeneral_refresh_result.xml", 3)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fresh();
        Deliver(11102, kBase);
        ASSERT_EQ(kBaseTable, Table());
        // Has to follow the base set, because a complete 11102 reply clears the flag. With two
        // cards taken and the flag set, each case starts in state 3.
        data->setcanCallGeneral(true);
        // Drops anything recorded during the preparation, so that the comparison below sees the
        // tested reply alone.
        dialogs.lines.clear();

        Deliver(c.id, c.reply);
        EXPECT_EQ(c.table.empty() ? kBaseTable : c.table, Table());
        EXPECT_EQ(c.can, data->getcanCallGeneral());
        EXPECT_EQ(c.turn, (int)data->queryCurrentCallGeneralTurn());
        EXPECT_EQ(c.state, (int)data->queryCurrentCallGeneralState());
        EXPECT_EQ(2 * kStack - c.spent, talismans());
        EXPECT_EQ(c.dialogs, dialogs.lines);
    }
}

TEST_F(CallGeneralData, StatesFollowTheTurnAndTheFlag)
{
    // Before the first set the table is empty.
    EXPECT_EQ((Lines{"!", "!", "!", "!", "!", "!"}), Table());
    // The turn is already 1 without a set, which is why the draw reply below is charged at row 1,
    // 5 talismans.
    EXPECT_EQ(1, data->queryCurrentCallGeneralTurn());
    EXPECT_EQ(0, data->queryCurrentCallGeneralState());
    EXPECT_EQ(nullptr, data->queryNextFreeCallGeneralCard());
    // Nothing to draw from: a draw reply takes the first turn's talismans and
    // leaves the table as it was.
    Deliver(11106, U8(1) + U8(0) + U16(1) + Card(1, 10001));
    EXPECT_EQ((Lines{"!", "!", "!", "!", "!", "!"}), Table());
    EXPECT_EQ(2 * kStack - 5, talismans());

    // The single open card lands at position 0, so the next free one is position 1.
    Deliver(11102, U16(0) + U16(1) + Card(1, 10001));
    EXPECT_EQ(data->queryCallGeneralCard(1), data->queryNextFreeCallGeneralCard());
    // With no card taken the flag chooses between states 0 and 1, with one to five taken between 2
    // and 3. With six taken the state is 4 whatever the flag says.
    const struct {
        int taken;
        bool can;
        int state;
    } steps[] = {{0, false, 0}, {0, true, 1}, {1, false, 2}, {1, true, 3}, {5, true, 3}, {6, false, 4}, {6, true, 4}};
    for (const auto& s : steps)
    {
        std::string taken;
        for (int pos = 0; pos < s.taken; ++pos)
            taken += At(pos, 1, 10001 + pos);
        // Each delivery replaces the whole set and clears the flag, so one manager can serve every
        // step, provided the flag is set afterwards.
        Deliver(11102, U16(s.taken) + taken + U16(0));
        data->setcanCallGeneral(s.can);
        EXPECT_EQ(s.taken + 1, data->queryCurrentCallGeneralTurn()) << s.taken;
        EXPECT_EQ(s.state, data->queryCurrentCallGeneralState()) << s.taken << " " << s.can;
    }
}

TEST_F(CallGeneralData, CostRows)
{
    // The returned pointer refers to a row the manager reuses: a later query can overwrite what it
    // points to. Code that needs two rows must copy the first before asking for the second.
    sCallGeneralCost* row = data->queryCallGeneralCost(3);
    EXPECT_EQ(kTalisman, row->costItem);
    EXPECT_EQ(kPrice[3], row->num);
    EXPECT_EQ(103, row->costBackItem);
    EXPECT_EQ(kRatio[3], row->costRatio);
    // A missing row leaves the last one read.
    EXPECT_EQ(row, data->queryCallGeneralCost(7));
    EXPECT_EQ(kPrice[3], row->num);

    // A sum runs from the given turn to row 6. Turn 1 gives 625 and turn 3 gives 600, so rows 1
    // and 2 make up 25; turn 7 has nothing left to add, and turn 0 comes to the same as turn 1.
    const struct {
        int turn;
        unsigned int sum;
    } sums[] = {{1, 625}, {3, 600}, {6, 320}, {7, 0}, {0, 625}};
    for (const auto& s : sums)
        EXPECT_EQ(s.sum, data->queryAllCallGeneralNumber(s.turn)) << s.turn;
    // The pointer was fetched for turn 3 but now shows row 6, since summing reads its rows through
    // the same storage.
    EXPECT_EQ(kPrice[6], row->num);
}

// Set, bag and table carry over from draw to draw, so a wrong exchange would show in every later
// row. In the second draw 2 lies at 1 and is named at 5, so it changes places with the 1 lying
// there. The fourth and sixth draws name a card already in its place, which is only marked as
// taken.
TEST_F(CallGeneralData, DrawsInARowKeepEveryPositionOnce)
{
    Deliver(11102, U16(0) + U16(6) + Card(1, 1) + Card(1, 2) + Card(1, 3) + Card(1, 4) + Card(1, 5) + Card(1, 6));
    // The server deals the shuffled cards out: each draw names a position and
    // the content found there. Turn n costs row n.
    const struct {
        int pos;
        unsigned int id;
        Lines table;
    } draws[] = {
        {0, 6, {"g6*", "g2", "g3", "g4", "g5", "g1"}},
        {5, 2, {"g6*", "g1", "g3", "g4", "g5", "g2*"}},
        {1, 4, {"g6*", "g4*", "g3", "g1", "g5", "g2*"}},
        {3, 1, {"g6*", "g4*", "g3", "g1*", "g5", "g2*"}},
        {2, 5, {"g6*", "g4*", "g5*", "g1*", "g3", "g2*"}},
        {4, 3, {"g6*", "g4*", "g5*", "g1*", "g3*", "g2*"}},
    };
    unsigned int spent = 0;
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        // A successful draw clears the flag, so it is set again to start each draw from the
        // permitted state.
        data->setcanCallGeneral(true);
        Deliver(11106, U8(1) + U8(draws[i].pos) + U16(1) + Card(1, draws[i].id));
        // Draw i is made at turn i + 1. All six add up to 625, which leaves 175 of the 800
        // talismans.
        spent += kPrice[i + 1];
        EXPECT_EQ(draws[i].table, Table());
        EXPECT_EQ(2 * kStack - spent, talismans());
        EXPECT_EQ(i < 5 ? 2 : 4, data->queryCurrentCallGeneralState());
    }
}

TEST_F(CallGeneralData, RequestsAndTheirRepliesOnTheWire)
{
    zrtest::LoopbackGameServer server;
    // Set before the first getInstance(), so that the client starts without waiting.
    SocketConnection::setStartDelay(0);
    SocketClient::getInstance();
    zrtest::PumpFrames(1);
    ASSERT_TRUE(zrtest::ConnectClient(server));
    ZR_CallGeneralData::destroyInstance();
    data = ZR_CallGeneralData::getInstance();  // registered with the connected client
    server.answerOnce(11101, zrtest::LoopbackGameServer::Frame(11102, zrtest::HexBytes(U16(0) + U16(6) + Card(1, 1) +
        Card(1, 2) + Card(1, 3) + Card(1, 4) + Card(1, 5) + Card(1, 6))));
    // Card 2 lies at position 1 and is dealt at 4, so the 5 lying at 4 must move to 1.
    server.answerOnce(11105, zrtest::LoopbackGameServer::Frame(11106, zrtest::HexBytes(U8(1) + U8(4) + U16(1) +
        Card(1, 2))));

    data->cs_card_get_list();
    // Open cards fill the positions in order, so g6 at the last one means the whole set has
    // arrived. The draw has to wait for this, as its reply needs cards to exchange.
    ASSERT_TRUE(zrtest::FramesUntil([&] { return Table()[5] == "g6"; }));
    data->cs_card_draw(4);
    // The position is recorded when the request is sent, before any reply.
    EXPECT_EQ(4, data->getTakePos());
    ASSERT_TRUE(zrtest::FramesUntil([&] { return Table()[4] == "g2*"; }));
    EXPECT_EQ("g5", Table()[1]);
    data->cs_card_refresh();
    data->cs_card_onekey();
    // The client writes in order: once 11120 is in, so are the others.
    ASSERT_TRUE(zrtest::WaitUntil([&] {
        for (const zrtest::Bytes& frame : server.frames())
            if (frame == zrtest::LoopbackGameServer::Frame(11120))
                return true;
        return false;
    }));

    // The card-draw requests among what the client sent (the heartbeat may come in between).
    std::vector<zrtest::Bytes> sent;
    // Bytes 3 and 4 carry the message id, high byte first: 0x2B 0x5D is 11101. The size test comes
    // first so that a shorter frame is never indexed beyond its end.
    for (const zrtest::Bytes& frame : server.frames())
        if (frame.size() >= 5 && ((frame[3] << 8) | frame[4]) >= 11101 && ((frame[3] << 8) | frame[4]) <= 11121)
            sent.push_back(frame);
    const std::vector<zrtest::Bytes> expected = {
        zrtest::LoopbackGameServer::Frame(11101), zrtest::LoopbackGameServer::Frame(11105, {4}),
        zrtest::LoopbackGameServer::Frame(11107), zrtest::LoopbackGameServer::Frame(11120)};
    EXPECT_EQ(expected, sent);
    // Asking for the list raises no dialog. The refresh and open-all requests get no answer here,
    // so their wait lines have no "remove" after them. The number of spaces before 60 differs
    // between draw and refresh and is part of the comparison.
    EXPECT_EQ((Lines{"wait  60", "remove", "wait   60",
                     "wait " + ZR_GameInfo::GetDescription("gameinfo.xml", 0) + " 15"}),
              dialogs.lines);
}

// Adds a running scene and a role to the base fixture, so that the prompt's confirm can be tried
// both without the hub and inside it.
class CallGeneralPay : public CallGeneralData
{
protected:
    void SetUp() override
    {
        CallGeneralData::SetUp();
        zrtest::UseShippedResources();
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        ZR_RoleData::getInstance()->setLevel(25);
        CCDirector* director = CCDirector::sharedDirector();
        // runWithScene is only for a director that has no scene yet. The director is shared by the
        // whole process, so an earlier test may have left one running, which must be replaced
        // instead.
        if (director->getRunningScene())
            director->replaceScene(CCScene::create());
        else
            director->runWithScene(CCScene::create());
        // A scene change takes effect within a frame, so one is run before anything asks for the
        // running scene.
        director->mainLoop(0.0f);
    }
    void TearDown() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(CCScene::create());
        // The hub scene is replaced only once a frame runs, so this must happen before the
        // singletons below are destroyed.
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        ZR_EventManager::destroyInstance();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        CallGeneralData::TearDown();
    }
    // Returns null when no scene runs, when the running scene has no child with the hub's tag, or
    // when that child is of another type.
    static ZR_SceneMain* hub()
    {
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    }
};

TEST_F(CallGeneralPay, ResultTwoOffersTheRechargePage)
{
    Deliver(11102, kBase);
    for (unsigned short id : {11106, 11121})
    {
        SCOPED_TRACE(id);
        // Clears the target and callbacks together with the lines, so that those of the first
        // reply can't pass for the second's. The sink stays valid because the same object is
        // assigned to.
        dialogs = Dialogs();
        Deliver(id, U8(2));
        ASSERT_EQ((Lines{"remove", payPrompt()}), dialogs.lines);
        EXPECT_EQ(data, dialogs.target);
        EXPECT_NE(nullptr, dialogs.on1);
        EXPECT_EQ(nullptr, dialogs.on2);  // cancel only closes the box

        // Away from the hub the confirm does nothing.
        dialogs.lines.clear();
        (dialogs.target->*dialogs.on1)(nullptr);
        EXPECT_EQ(Lines{}, dialogs.lines);
        EXPECT_EQ(nullptr, hub());
    }

    // dialogs still holds the target and confirm callback from the last prompt, and the same
    // callback is now called with the hub running.
    CCScene* scene = ZR_SceneMain::scene();
    ASSERT_NE(nullptr, scene);
    CCDirector::sharedDirector()->replaceScene(scene);
    CCDirector::sharedDirector()->mainLoop(0.0f);
    ZR_SceneMain* main = hub();
    ASSERT_NE(nullptr, main);
    // Kept to prove that the hub stays on its layer when the recharge page can't be opened.
    const int layer = main->getMainLayerStatus();
    dialogs.lines.clear();
    (dialogs.target->*dialogs.on1)(nullptr);
    // The expected outcome depends on whether the hub has the recharge page, so the test holds in
    // both situations.
    if (ZR_SceneMain::hasScreen(kMainLayerShop, kSubLayerShopPay))
    {
        EXPECT_EQ(kMainLayerShop, main->getMainLayerStatus());
        EXPECT_EQ(kSubLayerShopPay, main->getSubLayerStatus());
    }
    else
    {
        // The shop is not in the client yet.
        EXPECT_EQ(Lines{"lite 暂未开放"}, dialogs.lines);
        EXPECT_EQ(layer, main->getMainLayerStatus());
    }
    // Neither the refused replies nor the confirm may touch the set or the bag: all 800 talismans
    // are still there.
    EXPECT_EQ(kBaseTable, Table());
    EXPECT_EQ(2 * kStack, talismans());
}

}  // namespace

}  // namespace test_call_general_data
