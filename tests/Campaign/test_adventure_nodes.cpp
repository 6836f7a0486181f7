// The adventure kinds of the chapter node: rating stars, the closing and
// collect countdowns against the server clock, and what a tap asks for.

#include "CampaignTestSupport.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Campaign/ZR_NodeDowninfo.h"
#include "Game/Campaign/ZR_NodeDungeonCooinate.h"
#include "Game/Explore/ZR_ExpDungeonData.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"

namespace test_adventure_nodes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using namespace hubtest;
using namespace campaigntest;

namespace {

const unsigned int kNow = 1000000;

// Encounters live in a singleton of their own, which the campaign fixture does not reset. An entry
// left behind by one test would be found by the next one that uses the same id.
class AdventureNodeTest : public CampaignTest
{
protected:
    // The base goes first because it pops the scenes and runs a last director pass. The encounter
    // manager is still there while the screens come down.
    void TearDown() override
    {
        CampaignTest::TearDown();
        ZR_ExplorerManager::destroyInstance();
    }
    // autorelease gives up the creation reference, so the returned pointer stays good across
    // pumped frames only while the manager holds the entry. Add the entry before building the node
    // that is to show it.
    ZR_ExplorerData* add(unsigned short id, unsigned char type)
    {
        ZR_ExplorerData* e = new ZR_ExplorerData();
        e->autorelease();
        e->setID(id);
        e->setType(type);
        e->setName("奇遇");
        ZR_ExplorerManager::getInstance()->addExplorerData(e);
        return e;
    }
    // Binding is a second step after create: setNodeId ties the node to the encounter with that
    // id. A failed create comes back as null for the caller to assert on.
    static ZR_NodeDungeonCooinate* node(int id)
    {
        ZR_NodeDungeonCooinate* n = ZR_NodeDungeonCooinate::create(1);
        if (n)
            n->setNodeId(id);
        return n;
    }
};

TEST_F(AdventureNodeTest, RatingShowsAsManyStarsAsItsValue)
{
    // The last value lies above the five stars there are: 0, 3, 5 and 7 must show 0, 3, 5 and 5.
    for (int rate : {0, 3, 5, 7})
    {
        SCOPED_TRACE(rate);
        // Each pass adds another entry under id 7, so the count is right only if the node reads
        // the newest one.
        add(7, 1)->setChapterrate(rate);
        ZR_NodeDungeonCooinate* n = node(7);
        ASSERT_NE(nullptr, n);
        int shown = 0;
        for (int i = 0; i < 5; ++i)
        {
            ASSERT_NE(nullptr, n->getStar(i));
            shown += n->getStar(i)->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(std::min(rate, 5), shown);
    }
}

TEST_F(AdventureNodeTest, ClosingCountdownRunsOnTheServerClock)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ASSERT_NO_FATAL_FAILURE(setServerTime(kNow));
    ZR_ExplorerData* e = add(7, 1);
    e->setChapterisgiveup(1);
    ZR_NodeDungeonCooinate* n = node(7);
    ASSERT_NE(nullptr, n);
    // Our own reference keeps n valid up to the release below, whatever becomes of the sub-layer
    // that holds it.
    n->retain();
    campaign->getSubLayer()->addChild(n);
    // 90061 seconds is 86400 + 3600 + 60 + 1, a day and 1:01:01. Hours run on past 24, which gives
    // 25:01:01, and the bar passes full width: 90061 / 86400 is 1.042..., cut to 1.04.
    n->setCloseTime((int)kNow + 90061);
    ASSERT_NE(nullptr, n->getCloseLabel());
    EXPECT_TRUE(n->getCloseTimeNode()->isVisible());
    EXPECT_FALSE(n->getEndTimeNode()->isVisible());
    EXPECT_STREQ("25:01:01", n->getCloseLabel()->getString());
    EXPECT_FLOAT_EQ(1.04f, n->getCloseBar()->getScaleX()) << "whole percent of a day";

    ASSERT_NO_FATAL_FAILURE(setServerTime(kNow + 90061));
    // One call takes the label from 25:01:01 to zero: the time left is worked out from the server
    // clock, not counted down by the step passed in.
    n->tikcCloseTime(1.0f);
    EXPECT_STREQ("0:00:00", n->getCloseLabel()->getString());
    // Zero left is still displayed; the countdown ends one second past the target. The text it
    // leaves is recorded rather than prescribed.
    ASSERT_NO_FATAL_FAILURE(setServerTime(kNow + 90062));
    n->tikcCloseTime(1.0f);
    const std::string after = n->getCloseLabel()->getString();
    // Stopped: later seconds change nothing.
    ASSERT_NO_FATAL_FAILURE(setServerTime(kNow));
    // 150 frames make 2.5 seconds. With the clock back at kNow, a tick still running would write
    // 25:01:01 again.
    PumpFrames(150, 1.0f / 60.0f);
    EXPECT_EQ(after, n->getCloseLabel()->getString());
    n->release();

    // An encounter that cannot be given up shows no closing countdown.
    e->setChapterisgiveup(0);
    ZR_NodeDungeonCooinate* quiet = node(7);
    const std::string before = quiet->getCloseLabel()->getString();
    quiet->setCloseTime((int)kNow + 100);
    EXPECT_EQ(before, quiet->getCloseLabel()->getString());
    // The target is stored even though the label stays untouched.
    EXPECT_EQ((int)kNow + 100, quiet->getTimeTarget());
}

TEST_F(AdventureNodeTest, CollectCountdownSwitchesToTheClosingOneWhenItEnds)
{
    ASSERT_NO_FATAL_FAILURE(setServerTime(kNow));
    ZR_ExplorerData* e = add(9, 4);
    // Two different times: the entry's is when the encounter closes, while the one given to the
    // node below is when collecting ends.
    e->setCloseTime((int)kNow + 7200);
    ZR_NodeDungeonCooinate* n = node(9);
    ASSERT_NE(nullptr, n);
    n->setCloseTime((int)kNow + 5);
    EXPECT_FALSE(n->getCloseTimeNode()->isVisible());
    EXPECT_TRUE(n->getEndTimeNode()->isVisible());
    EXPECT_STREQ("0:00:05", n->getEndLabel()->getString());
    // One second past the collect end, the tick takes the entry's close time as its new target:
    // 7200 - 6 = 7194 seconds, or 1:59:54.
    ASSERT_NO_FATAL_FAILURE(setServerTime(kNow + 6));
    n->tikcCloseTime(1.0f);
    EXPECT_TRUE(n->getCloseTimeNode()->isVisible());
    EXPECT_FALSE(n->getEndTimeNode()->isVisible());
    EXPECT_STREQ("1:59:54", n->getCloseLabel()->getString());
    EXPECT_EQ((int)kNow + 7200, n->getTimeTarget());
}

TEST_F(AdventureNodeTest, TapOnADungeonEncounterLoadsItsListIntoTheCampaign)
{
    LoopbackGameServer server;
    // The reply body is a single byte; the dungeons for the list are put in the manager before the
    // tap.
    server.answer(10504, LoopbackGameServer::Frame(10505, HexBytes("00")));
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ZR_ExplorerData* e = add(0x21, 1);
    CCArray* dungeons = CCArray::create();
    ZR_ExpDungeonData* d = new ZR_ExpDungeonData();
    dungeons->addObject(d);
    // The array retained the dungeon, so it is the sole owner from here.
    d->release();
    ZR_ExplorerManager::getInstance()->setDungeonArray(0x21, dungeons);
    ZR_NodeDungeonCooinate* n = node(0x21);
    campaign->getSubLayer()->addChild(n);

    // Drops waits recorded while connecting and entering, so that the count below is the tap's
    // alone.
    dialogs.waits.clear();
    n->onGetChapterClick(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_FLOAT_EQ(600.0f, dialogs.waits[0].seconds);
    // The list opens only once the reply arrives, and it takes the place of the sub-layer holding
    // n, so n is not used after this.
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<ZR_NodeDowninfo*>(campaign->getSubLayer()) != nullptr; }));
    // Seven bytes in all, as 00 07 says; 29 08 is 10504 in hex and 00 21 the encounter's id.
    EXPECT_EQ(std::vector<std::string>{"00 07 00 29 08 00 21"}, framesOf(server, 10504));
    ZR_NodeDowninfo* list = dynamic_cast<ZR_NodeDowninfo*>(campaign->getSubLayer());
    // Compares pointers: the list must work on the manager's own entry, not on a copy.
    EXPECT_EQ(e, list->getChapterData());
    EXPECT_EQ(1, list->getType());

    // A closed encounter only says so.
    dialogs.lites.clear();
    // No entry was added for 0x99, which is how a closed encounter looks to the node.
    ZR_NodeDungeonCooinate* gone = node(0x99);
    gone->onGetChapterClick(nullptr);
    EXPECT_EQ(std::vector<std::string>{"此章节已关闭"}, dialogs.lites);
}

TEST_F(AdventureNodeTest, ReadyCollectIsSentAndItsRepliesReported)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ASSERT_NO_FATAL_FAILURE(setServerTime(kNow));
    ZR_ExplorerData* e = add(0x0A, 4);
    // An end time equal to the clock already counts as ready.
    e->setCollectEndTime((int)kNow);
    // The amount in the success message comes from this template row, matched by id; the encounter
    // itself is given none.
    ZR_ExplorerData* row = new ZR_ExplorerData();
    row->autorelease();
    row->setID(0x0A);
    row->setType(4);
    row->setCollectNum(800);
    ZR_ExplorerManager::getInstance()->addExplorerTemplate(row);
    ZR_NodeDungeonCooinate* n = node(0x0A);
    campaign->getSubLayer()->addChild(n);
    n->onGetChapterClick(nullptr);
    ASSERT_TRUE(waitForFramesOf(server, 10514, 1));
    EXPECT_EQ(std::vector<std::string>{"00 07 00 29 12 00 0A"}, framesOf(server, 10514));
    EXPECT_EQ(1, registrations(n, {10515}));

    // Each reply is the id, a result byte and two more bytes. Results 2 to 5 have a text; the
    // unknown 9 and the reply cut off after its result byte must stay silent.
    struct Row
    {
        const char* hex;
        const char* box;
    } rows[] = {{"000A 02 0000", "时间未到"}, {"000A 03 0000", "此奇遇已经关闭"}, {"000A 04 0000", "未知原因"},
                {"000A 05 0000", "已领取过"}, {"000A 09 0000", nullptr}, {"000A 02", nullptr}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.hex);
        dialogs.boxes.clear();
        deliver(n, 10515, r.hex);
        // Any reply ends the wait, even a short one. The first row shows the registration going;
        // later rows check that it stays gone.
        EXPECT_EQ(0, registrations(n, {10515}));
        if (r.box)
        {
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ("失败", dialogs.boxes[0].title);
            EXPECT_EQ(r.box, dialogs.boxes[0].text);
        }
        else
        {
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        // A failed collect keeps the encounter.
        EXPECT_NE(nullptr, ZR_ExplorerManager::getInstance()->getExplorerDataByID(0x0A));
    }
    dialogs.lites.clear();
    // Success comes last because it removes the entry that the rows above still need.
    deliver(n, 10515, "000A 01 0000");
    EXPECT_EQ(nullptr, ZR_ExplorerManager::getInstance()->getExplorerDataByID(0x0A));
    EXPECT_EQ(std::vector<std::string>{"恭喜主公，成功征收到银两：800"}, dialogs.lites);
}

TEST_F(AdventureNodeTest, SlotToBuyAsksWithItsPriceAndAnEmptySlotDoesNothing)
{
    // The kind passed to create decides the tap: 9 is the empty slot, 8 the one for sale. Neither
    // needs an id or an entry.
    ZR_NodeDungeonCooinate* empty = ZR_NodeDungeonCooinate::create(9);
    ASSERT_NE(nullptr, empty);
    empty->onGetChapterClick(nullptr);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(dialogs.waits.empty());

    ZR_NodeDungeonCooinate* slot = ZR_NodeDungeonCooinate::create(8);
    ASSERT_NE(nullptr, slot);
    slot->onGetChapterClick(nullptr);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ(" ", dialogs.boxes[0].title);
    const std::string price = std::to_string(ZR_RoleData::getInstance()->getExplorFreeNeedMonney());
    EXPECT_EQ("解锁一个新的奇遇空位，需要消耗" + price + "元宝。主公您是否决定要开启这个空位", dialogs.boxes[0].text);
    EXPECT_EQ("解锁", dialogs.boxes[0].button1);
    (slot->*dialogs.boxes[0].onButton1)(nullptr);
    // Confirming, not the tap itself, makes the slot listen for 10531, and a reply of 02 ends that
    // too.
    EXPECT_EQ(1, registrations(slot, {10531}));
    deliver(slot, 10531, "02");
    EXPECT_EQ(0, registrations(slot, {10531}));
}

}  // namespace

}  // namespace test_adventure_nodes
