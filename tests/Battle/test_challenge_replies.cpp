// The campaign fight-start replies: a started fight pushes its battle scene
// with the reward's snapshot; refusals show their texts and start nothing.

#include "BattleTestSupport.h"

// Feeds hand-written reply bytes to the decoder methods of ZR_NetStructFight and checks what the
// player would then see. An accepted reply gives back a reward and puts a battle scene on the
// director's stack; a refused one gives back null, leaves the base scene running and may send a
// text to the message sink. The fixture installs a recording sink, so texts are compared as plain
// strings. A pushed or popped scene takes over only in the next frame, so a runFrame comes before
// each look at running(). The last test compares the bytes of replay requests that a loopback
// server received.
USING_NS_CC;
using namespace battle_test;

namespace {

// Stores each message as one string whose prefix tells the kind, so one comparison covers kind,
// title, text and buttons. Null strings are stored as empty: a box without title and second button
// reads "box:|text|确定|".
struct Dialogs : ZR_MessageSink
{
    std::vector<std::string> shown;
    void showLite(const char* text) override { shown.push_back(std::string("lite:") + (text ? text : "")); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2, CCObject*,
                 SEL_MenuHandler, SEL_MenuHandler, CCPoint*) override
    {
        shown.push_back(std::string("box:") + (title ? title : "") + "|" + (text ? text : "") + "|" +
                        (button1 ? button1 : "") + "|" + (button2 ? button2 : ""));
    }
};

// A won fight (one fighter, no actions), a reward with 100 coin, star score 2.
const char* kStarted = "01 00 00"
                       " 00 01 00 00 00 00 00 00 00 01 27 11 01 00 00 00 64 00 00 00 64 00 00 00 00 00"
                       " 00 00 %s"
                       " 00 01 00 00 00 64 00 00 00 05 00 00 00 00 00 00 00 00 00 00"
                       " 02";

// Builds an accepted reply with the given result byte, two hex digits: "01" is won, "00" is lost.
std::string started(const char* result)
{
    std::string hex = kStarted;
    // The placeholder has to be in the text: find would otherwise give npos, and replace throws
    // out_of_range for that.
    hex.replace(hex.find("%s"), 2, result);
    return hex;
}

class ChallengeTest : public BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ZR_Message::setSink(&dialogs);
    }
    Dialogs dialogs;
};

TEST_F(ChallengeTest, StartedFightCarriesTheSnapshot)
{
    struct Row
    {
        const char* what;
        bool encounter;
        const char* result;
        // The bytes hold star score 2 in each row, yet an encounter keeps 0. A lost fight gives
        // -1, 0 and 0 for level, energy and discovery although the snapshot below holds 12, 30 and
        // 4; the experience and the best score are kept either way.
        int score, levelBefore, energyBefore, discoveryBefore;
    } rows[] = {
        {"won dungeon", false, "01", 2, 12, 30, 4},
        {"lost dungeon", false, "00", 2, -1, 0, 0},
        {"won encounter: no stars", true, "01", 0, 12, 30, 4},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ZR_NetStructFight net(12, 5000, "001000", 30, 4, 1, 7);
        std::unique_ptr<SerBuffer> buffer = bufferOf(started(row.result));
        p_reward* reward = row.encounter ? net.sc_explore_challenge_encounter(buffer.get())
                                         : net.sc_battle_challenge(buffer.get());
        ASSERT_NE(nullptr, reward);
        // The new scene becomes the running one in this frame; before it, running() is still the
        // base scene.
        zr_test::runFrame(0);
        ZR_SceneGame* game = battleOf(running());
        ASSERT_NE(nullptr, game);
        EXPECT_EQ(reward, game->getReward()) << "the scene owns the reward";
        EXPECT_EQ(1, game->getFight()->fightKind);
        EXPECT_EQ("001000", std::string(game->getFight()->bossMarks, 6));
        EXPECT_EQ(7, game->getDungeonLevel());
        EXPECT_EQ(100u, reward->coin);
        EXPECT_EQ(row.score, reward->score);
        EXPECT_EQ(row.levelBefore, reward->levelBefore);
        EXPECT_EQ(5000, reward->expBefore);
        EXPECT_EQ(row.energyBefore, reward->energyBefore);
        EXPECT_EQ(row.discoveryBefore, reward->discoveryBefore);
        EXPECT_EQ(1, reward->bestScoreBefore);
        // Back to the base scene, so that the next row does not stack its battle on this one.
        CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ChallengeTest, RefusalsShowTheirTexts)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const int limit = role->getNowBuyLimit(kBuyTimesEnergy);
    struct Row
    {
        const char* what;
        // Picks the decoder, because the same code means different things: 03 is "no energy" for a
        // dungeon but "won already" for an encounter, and 02 is "tries used up" for a dungeon but
        // "no energy" for an encounter.
        bool encounter;
        const char* hex;
        int boughtFromLimit;  // purchases made today, as limit minus this
        unsigned char vip;
        // Empty means that no message at all may appear, as for an unknown code or a reply cut
        // short.
        std::string shown;
    } rows[] = {
        {"tries used up", false, "02 00 00", 0, 0, "lite:此关卡已经达到今日的挑战上限"},
        {"chapter closed", false, "04 00 00", 0, 0, "box:|主公，您还不能挑战这个章节！|确定|"},
        {"unknown code", false, "09 00 00", 0, 0, ""},
        {"cut short", false, "01 00", 0, 0, ""},
        {"a fight cut short", false, "01 00 00 00 01 00", 0, 0, ""},
        {"no energy, two purchases left", false, "03 00 00", 2, 0,
         "box:挑战失败|主公，您的体力不足了，您可以消耗" + std::to_string(role->getNeedGold()) +
             "元宝，来补充10点体力,您今天还可以购买 2次。|确定|取消"},
        {"no energy, none left, top VIP", false, "03 00 00", 0, 20, "lite:今日的购买体力次数已经达到上限"},
        {"no energy, none left", true, "02 00 00", 0, 3,
         "box:挑战失败|主公，您的体力不足了，并且今日的体力回复的次数已经使用完毕，充值成为更高级的VIP，"
         "可以立马增加回复次数|充值|取消"},
        {"encounter won already", true, "03 00 00", 0, 0, "lite:挑战成功不能再挑战"},
        {"encounter closed", true, "04 00 00", 0, 0, "lite:该关卡未激活，请完成前面的关卡"},
        {"encounter not owned", true, "05 00 00", 0, 0, "lite:主公您不拥有该关卡"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        dialogs.shown.clear();
        role->setVipLevel(row.vip);
        const int vipLimit = role->getNowBuyLimit(kBuyTimesEnergy);
        // The limit is read after the VIP level is set, as it is looked up for the current role. A
        // row with 2 records limit minus 2 purchases, which leaves two for today; the floor of 0
        // keeps the cast to unsigned short from wrapping.
        role->setEnergyBuyTimes((unsigned short)(vipLimit > row.boughtFromLimit ? vipLimit - row.boughtFromLimit : 0));
        ZR_NetStructFight net;
        std::unique_ptr<SerBuffer> buffer = bufferOf(row.hex);
        EXPECT_EQ(nullptr, row.encounter ? net.sc_explore_challenge_encounter(buffer.get())
                                         : net.sc_battle_challenge(buffer.get()));
        zr_test::runFrame(0);
        EXPECT_EQ(base, running()) << "no fight starts";
        if (row.shown.empty())
            EXPECT_TRUE(dialogs.shown.empty());
        else
            EXPECT_EQ(std::vector<std::string>{row.shown}, dialogs.shown);
    }
    (void)limit;
}

}  // namespace

#include "Game/GuildWar/ZR_UnionWarDataManager.h"
#include "LoopbackGameServer.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"

namespace test_challenge_replies {

namespace {

// What each replay type asks the game server for (the stored fight again).
TEST_F(ChallengeTest, ReplayRequestsByReplayType)
{
    SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    // The client first: making it clears the server address.
    cocos2d::extension::SocketClient::getInstance();
    ASSERT_TRUE(zrtest::ConnectClient(server));
    struct Row
    {
        unsigned char type;
        // The first two bytes count the whole frame including themselves: 00 0D is 13, made of 2
        // length bytes, 3 more header bytes and the 8 bytes of the replay id. Type 0 adds one
        // byte, the 4 passed to requestReplay, and so has 00 0E.
        const char* frame;  // null: nothing asked here
    } rows[] = {
        {0, "00 0E 00 2D 00 11 22 33 44 55 66 77 88 04"},
        {6, "00 0D 00 35 A7 11 22 33 44 55 66 77 88"},
        {8, "00 0D 00 39 26 11 22 33 44 55 66 77 88"},
        {9, "00 0D 00 39 28 11 22 33 44 55 66 77 88"},
        // The guild war asks again for the fight it asked for last.
        {5, "00 0D 00 34 CF 01 02 03 04 05 06 07 08"},
        {7, nullptr},
    };
    // These bytes must appear in the type 5 frame instead of the id given to requestReplay.
    ZR_UnionWarDataManager::getInstance()->setNowReplayID(0x0102030405060708ULL);
    // Frames that arrived while connecting are counted here, so each row waits for exactly one
    // more.
    size_t frames = server.frames().size();
    for (const Row& row : rows)
    {
        SCOPED_TRACE((int)row.type);
        ZR_SceneGame::requestReplay(row.type, 4, 0x1122334455667788ULL);
        if (!row.frame)
            continue;
        ++frames;
        ASSERT_TRUE(server.waitForFrames(frames));
        EXPECT_EQ(row.frame, zrtest::ToHex(server.frames().back()));
    }
    // Drops the stored replay id, which would otherwise stay for later tests in the process.
    ZR_UnionWarDataManager::destroyInstance();
}

}  // namespace

}  // namespace test_challenge_replies
