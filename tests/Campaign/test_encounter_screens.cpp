// The dungeon list of an exploration encounter: its rows, a challenge through
// to the result window, the removal push while the list shows the encounter,
// the pass reward and the give-up row with its countdown.

#include "CampaignTestSupport.h"
#include "../Window/DialogTestSupport.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"

#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Campaign/ZR_NodeDowninfo.h"
#include "Game/Campaign/ZR_NodeDungeonUnit.h"
#include "Game/Campaign/ZR_NodeReword.h"
#include "Game/Explore/ZR_ExpDungeonData.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_NodeAdventureDetail.h"
#include "Game/Window/ZR_LayerRewardMore.h"

namespace test_encounter_screens {

// Drives the dungeon list of one exploration encounter through the real screens, with a loopback
// server answering the requests. The fixture puts an encounter, its template and its dungeons into
// the shared explorer manager, and the list and row nodes read their state from there. A test then
// acts as the player or as the server: it calls a click handler or taps, pumps frames until the
// reply has been handled, and checks the sent bytes, the records and the dialogs. Replies change
// the manager's records as well as the screen, so pointers to records and rows can die in the
// middle of a test.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using namespace hubtest;
using namespace campaigntest;

namespace {

// The id in the byte form the messages use: 0x32 appears as 00 32 at the end of the frames below
// and as "0032" in the pushes.
const unsigned short kEncounter = 0x32;

// Reply 10508 of a started fight and the dungeon's new state.
std::string encounterReply(const std::string& state)
{
    // The leading 01 marks a fight that started, where the refusal test sends 04. The state is the
    // last byte and is read as signed: "FF" ends up as -1 in the dungeon, "03" as 3.
    return "01 0000 " + battleFixture("small_fight.hex") + " 0001 00000090 0000002A 0000 00000000 0000 0000 02 " + state;
}

// Gives null for a null array or an index past its end, so callers can assert on the result. The
// cast itself is unchecked: the array must hold dungeon records.
ZR_ExpDungeonData* dungeonAt(CCArray* dungeons, unsigned int i)
{
    return dungeons && i < dungeons->count() ? static_cast<ZR_ExpDungeonData*>(dungeons->objectAtIndex(i)) : nullptr;
}

// Each test starts with encounter 0x32 known to a new manager, both as the encounter itself and as
// a template. Two dungeons go with it, neither of them won. Tests change these records before they
// open the list, because rows are built from what the records say at that moment.
class EncounterScreensTest : public CampaignTest
{
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        explorer = ZR_ExplorerManager::getInstance();
        encounter = make(0);
        explorer->addExplorerData(encounter);
        // The template is a separate object with the same id. Coin and reputation are set on it
        // alone, and the claimed flag and the close time used below are set on it too, not on the
        // encounter.
        templ = make(0);
        templ->setCoin(300);
        templ->setReputation(20);
        explorer->addExplorerTemplate(templ);
        explorer->setDungeonArray(kEncounter, encounterDungeons(0));
    }
    void TearDown() override
    {
        // The base is torn down first, so anything it still releases finds the manager alive.
        // Destroying the manager then keeps records from leaking into the next test.
        CampaignTest::TearDown();
        ZR_ExplorerManager::destroyInstance();
    }
    static ZR_ExplorerData* make(int closeTime)
    {
        ZR_ExplorerData* e = new ZR_ExplorerData();
        // The caller gets no reference of its own: the record lives on only if something retains
        // it before the pool is drained.
        e->autorelease();
        e->setID(kEncounter);
        e->setType(1);
        e->setName("奇遇");
        e->setCloseTime(closeTime);
        return e;
    }
    // Makes the list the campaign's current sub layer, as type 1, and runs one frame so that it is
    // on stage before a test touches it. A failed create comes back as null for the caller to
    // assert on. The campaign must not be null.
    ZR_NodeDowninfo* openList(ZR_LayerMainCampaign* campaign)
    {
        ZR_NodeDowninfo* list = ZR_NodeDowninfo::create(encounter, 1);
        if (list)
            campaign->getSubLayer()->replaceLayer(list, false);
        PumpFrames(1);
        return list;
    }
    ZR_ExplorerManager* explorer = nullptr;
    // Borrowed pointers. After a test makes the manager drop the encounter, this one may point to
    // a freed record and must not be used.
    ZR_ExplorerData* encounter = nullptr;
    ZR_ExplorerData* templ = nullptr;
};

TEST_F(EncounterScreensTest, RowsFollowTheGiveUpFieldAndOnlyTheNextDungeonOpens)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    CCArray* dungeons = explorer->getDungeonArrayByChapterID(kEncounter);
    struct Row
    {
        unsigned char giveUp;
        unsigned int rows;
        // Without the give-up field there are two dungeon rows and the reward row, 2 + 1 = 3. With
        // it the give-up row is added at the end, making 4 and pushing the reward row to index 2.
        bool lastIsGiveUp;
    } rows[] = {{0, 3u, false}, {1, 4u, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.giveUp);
        encounter->setChapterisgiveup(row.giveUp);
        ZR_NodeDowninfo* list = ZR_NodeDowninfo::create(encounter, 1);
        ASSERT_NE(nullptr, list);
        ASSERT_NE(nullptr, list->getTable());
        // The list listens for the removal push and the reward reply from its creation. The
        // listener for the fight reply, 10508, is different: it is there only while a challenge is
        // waiting.
        EXPECT_EQ(1, registrations(list, {10509}));
        EXPECT_EQ(1, registrations(list, {10521}));
        EXPECT_EQ(0, registrations(list, {10209, 10215}));
        ASSERT_EQ(row.rows, list->numberOfCellsInTableView(list->getTable()));
        // Both dungeon cells are requested before the flags are read, so the check does not depend
        // on which rows the table has laid out by itself.
        list->tableCellAtIndex(list->getTable(), 0);
        list->tableCellAtIndex(list->getTable(), 1);
        EXPECT_TRUE(dungeonAt(dungeons, 0)->getIsCanTouch());
        EXPECT_FALSE(dungeonAt(dungeons, 1)->getIsCanTouch()) << "the first is not won yet";
        CCTableViewCell* last = list->tableCellAtIndex(list->getTable(), row.rows - 1);
        // The row's node sits in its cell under tag 103. The cast gives null for a dungeon row, so
        // the assert also proves what kind of row comes last.
        ZR_NodeReword* reward = dynamic_cast<ZR_NodeReword*>(last->getChildByTag(103));
        ASSERT_NE(nullptr, reward);
        EXPECT_EQ(row.lastIsGiveUp, reward->getCloseLabel() != nullptr) << "only the give-up form binds closeTime";
    }
}

TEST_F(EncounterScreensTest, ChallengePlaysTheFightToTheResultWindowAndAWonDungeonIsNotFoughtAgain)
{
    LoopbackGameServer server;
    server.answer(10507, LoopbackGameServer::Frame(10508, HexBytes(encounterReply("FF"))));
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ZR_NodeDowninfo* list = openList(campaign);
    ASSERT_NE(nullptr, list);
    ZR_ExpDungeonData* first = dungeonAt(explorer->getDungeonArrayByChapterID(kEncounter), 0);

    // Waits recorded while connecting and entering the campaign must not count towards the single
    // one expected from the challenge.
    dialogs.waits.clear();
    list->onGoBattle(first);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_FLOAT_EQ(20.0f, dialogs.waits[0].seconds);
    EXPECT_EQ(1, registrations(list, {10508}));
    // Still the hub, since the reply is handled only once frames are pumped. A change of this
    // pointer is how the test sees the fight start, and its return how it sees the fight left.
    CCScene* hubScene = CCDirector::sharedDirector()->getRunningScene();
    ASSERT_TRUE(pumpUntil([&] { return CCDirector::sharedDirector()->getRunningScene() != hubScene; }));
    // The bytes 29 0B are 10507, and the leading 00 07 equals the frame's seven bytes. Comparing
    // the whole vector also proves that a single request went out.
    EXPECT_EQ(std::vector<std::string>{"00 07 00 29 0B 00 01"}, framesOf(server, 10507));
    EXPECT_EQ(0, registrations(list, {10508}));
    EXPECT_EQ(1, first->getBestScore());
    EXPECT_EQ(-1, first->getState());
    EXPECT_FALSE(encounter->getIsPerfectPass()) << "not the last dungeon";

    ZR_SceneGame* game = descendant<ZR_SceneGame>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(1, game->getFight()->fightKind);
    EXPECT_EQ(0, game->getReward()->score) << "an encounter fight reports no stars";
    EXPECT_EQ(1, game->getReward()->bestScoreBefore);
    // The fight has to play to its end before the window exists, hence a limit of 6000 here
    // against 10 for the way back.
    ASSERT_TRUE(frames([&] { return game->getResultWindow() != nullptr; }, 6000));
    ZR_LayerResultPve* result = dynamic_cast<ZR_LayerResultPve*>(game->getResultWindow());
    ASSERT_NE(nullptr, result);
    result->onBackClick(nullptr);
    // The very same scene object returns, so the list and the dungeon pointers taken before the
    // fight are used again below.
    ASSERT_TRUE(frames([&] { return CCDirector::sharedDirector()->getRunningScene() == hubScene; }, 10));

    // Won once: refused without a request.
    dialogs.lites.clear();
    list->onGoBattle(first);
    ASSERT_EQ(std::vector<std::string>{"此关卡已经通过，不能重复挑战."}, dialogs.lites);
    // Gives a request sent by mistake time to reach the server before the frames are counted; the
    // count must still be the 1 from the first challenge.
    PumpFrames(2);
    EXPECT_EQ(1u, framesOf(server, 10507).size());
    EXPECT_EQ(0, registrations(list, {10508}));

    // The last dungeon won makes the encounter perfect.
    ZR_ExpDungeonData* second = dungeonAt(explorer->getDungeonArrayByChapterID(kEncounter), 1);
    // The second dungeon may be fought because the first is now won. State 03 differs from the
    // earlier FF, so the check below shows that this reply was the one applied.
    server.answer(10507, LoopbackGameServer::Frame(10508, HexBytes(encounterReply("03"))));
    list->onGoBattle(second);
    ASSERT_TRUE(pumpUntil([&] { return CCDirector::sharedDirector()->getRunningScene() != hubScene; }));
    EXPECT_EQ(3, second->getState());
    EXPECT_TRUE(encounter->getIsPerfectPass());
    EXPECT_TRUE(encounter->getIsNicePass());
    EXPECT_TRUE(list->isChapterFinished());
}

TEST_F(EncounterScreensTest, RefusedChallengeClearsItsWaitAndChangesNothing)
{
    LoopbackGameServer server;
    // The refusal carries no fight data, only the code and two zero bytes, so the reader must stop
    // after the code's message.
    server.answer(10507, LoopbackGameServer::Frame(10508, HexBytes("04 0000")));
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ZR_NodeDowninfo* list = openList(campaign);
    ASSERT_NE(nullptr, list);
    ZR_ExpDungeonData* first = dungeonAt(explorer->getDungeonArrayByChapterID(kEncounter), 0);
    dialogs.lites.clear();
    list->onGoBattle(first);
    ASSERT_TRUE(pumpUntil([&] { return !dialogs.lites.empty(); }));
    EXPECT_EQ("该关卡未激活，请完成前面的关卡", dialogs.lites[0]);
    // The score stays at 0, so the dungeon can still be challenged, and the reply listener is
    // gone, so a later challenge can register it anew.
    EXPECT_EQ(0, first->getBestScore());
    EXPECT_EQ(0, registrations(list, {10508}));
}

TEST_F(EncounterScreensTest, RemovalPushWhileShownEmptiesTheListWithoutTouchingFreedRecords)
{
    // A close time other than 0 on the template is what sets this encounter apart from the
    // fixture's default of 0.
    templ->setCloseTime(100);
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ZR_NodeDowninfo* list = openList(campaign);
    ASSERT_NE(nullptr, list);
    // The list is about to be taken out of the campaign, which may hold the last reference. The
    // extra one keeps the pointer valid up to the release at the end.
    list->retain();
    ASSERT_EQ(3u, list->numberOfCellsInTableView(list->getTable()));
    // The manager (registered first) drops the records, then the list hears it.
    deliver(explorer, 10509, "0032");
    EXPECT_EQ(nullptr, explorer->getDungeonArrayByChapterID(kEncounter));
    deliver(list, 10509, "0032");
    // The list must count from the manager's present state: its dungeon array is gone, so 0 rows,
    // not the 3 counted before.
    EXPECT_EQ(0u, list->numberOfCellsInTableView(list->getTable()));
    PumpFrames(2);
    EXPECT_EQ(nullptr, dynamic_cast<ZR_NodeDowninfo*>(campaign->getSubLayer())) << "a closing encounter closes";
    list->release();
}

TEST_F(EncounterScreensTest, RemovalOfAnotherEncounterLeavesTheListAndAShortPushIsIgnored)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ZR_NodeDowninfo* list = openList(campaign);
    ASSERT_NE(nullptr, list);
    // One byte and no bytes are both too short for the two-byte id, and 0033 is a complete id of
    // some other encounter. None may empty or close the list.
    for (const char* hex : {"00", "", "0033"})
    {
        SCOPED_TRACE(hex);
        deliver(list, 10509, hex);
        EXPECT_EQ(3u, list->numberOfCellsInTableView(list->getTable()));
        EXPECT_EQ(list, campaign->getSubLayer());
    }
}

TEST_F(EncounterScreensTest, PassRewardClaimsThroughTheExplorerAndOpensThePopupOverTheList)
{
    LoopbackGameServer server;
    server.answer(10520, LoopbackGameServer::Frame(10521, HexBytes("01")));
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ZR_NodeDowninfo* list = openList(campaign);
    ASSERT_NE(nullptr, list);
    // Calls the claim handler directly with no sender; the tap itself is covered by the next test.
    list->getReward(nullptr);
    ASSERT_TRUE(waitForFramesOf(server, 10520, 1));
    EXPECT_EQ(std::vector<std::string>{"00 07 00 29 18 00 32"}, framesOf(server, 10520));
    // The claimed flag lands on the template. After that the list no longer holds its encounter
    // record, so code running later in the list must expect null there.
    ASSERT_TRUE(pumpUntil([&] { return templ->getPerfectRewarded(); }));
    EXPECT_EQ(nullptr, list->getChapterData());
    std::vector<ZR_LayerRewardMore*> popups;
    descendants(list, popups);
    ASSERT_EQ(1u, popups.size());
    // The popup is a child of the list itself, placed at z order 30 to lie above the rows.
    EXPECT_EQ(30, popups[0]->getZOrder());
}

// The encounter's reward row takes its tap inside the list once the last dungeon is won.
TEST_F(EncounterScreensTest, PassRewardRowClaimsOnATap)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    // Set before the list opens, so the reward row is built with its button enabled. The first
    // dungeon stays unwon: the score of the last one alone decides.
    dungeonAt(explorer->getDungeonArrayByChapterID(kEncounter), 1)->setBestScore(1);
    ZR_NodeDowninfo* list = openList(campaign);
    ASSERT_NE(nullptr, list);
    CCTableView* table = list->getTable();
    // A table view keeps nodes just for the rows in view, and the reward row comes after the
    // dungeons. Without the scroll it might not exist or could not be hit by the tap.
    table->setContentOffset(table->maxContainerOffset(), false);
    PumpFrames(1);
    ZR_NodeReword* reward = descendant<ZR_NodeReword>(list);
    ASSERT_NE(nullptr, reward);
    ASSERT_NE(nullptr, reward->getClaimButton());
    ASSERT_TRUE(reward->getClaimButton()->isEnabled());
    window_test::Finger finger;
    finger.tap(reward->getClaimButton());
    ASSERT_TRUE(waitForFramesOf(server, 10520, 1));
    EXPECT_EQ(std::vector<std::string>{"00 07 00 29 18 00 32"}, framesOf(server, 10520));
}

TEST_F(EncounterScreensTest, GiveUpRowCountsDownToTheCloseTimeAndSendsTheGiveUp)
{
    LoopbackGameServer server;
    server.answer(10510, LoopbackGameServer::Frame(10511, HexBytes("03")));
    ASSERT_TRUE(ConnectClient(server));
    // Must come before the rows are created, since the label is checked right after creation with
    // no tick in between.
    setServerTime(1000000);
    struct Row
    {
        int close;
        const char* shown;  // null: hidden
    } rows[] = {{0, nullptr}, {-5, nullptr}, {1000000 + 3661, "1:01:01"}, {1000000, "0:00:00"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.close);
        ZR_NodeReword* giveUp = ZR_NodeReword::createGiveUp(make(row.close));
        ASSERT_NE(nullptr, giveUp);
        ASSERT_NE(nullptr, giveUp->getCloseLabel()) << "the shipped layout binds closeTime";
        EXPECT_EQ(row.shown != nullptr, giveUp->getCloseLabel()->isVisible());
        if (row.shown)
            EXPECT_STREQ(row.shown, giveUp->getCloseLabel()->getString());
    }
    // Past the close time the label goes and the countdown stops.
    ZR_NodeReword* giveUp = ZR_NodeReword::createGiveUp(make(1000000));
    setServerTime(1000001);
    // One second past the close time, ticked by hand instead of waiting for the scheduler.
    giveUp->tickCloseTime(1.0f);
    EXPECT_FALSE(giveUp->getCloseLabel()->isVisible());

    // This row has no parent, so the autorelease pool would free it during the pumping below,
    // while it still waits for the reply.
    giveUp->retain();
    dialogs.boxes.clear();
    giveUp->onGiveUpClick(nullptr);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("放弃奇遇", dialogs.boxes[0].title);
    EXPECT_EQ("确认", dialogs.boxes[0].button1);
    (giveUp->*dialogs.boxes[0].onButton1)(nullptr);
    EXPECT_EQ(1, registrations(giveUp, {10511}));
    ASSERT_TRUE(waitForFramesOf(server, 10510, 1));
    EXPECT_EQ(std::vector<std::string>{"00 07 00 29 0E 00 32"}, framesOf(server, 10510));
    // Box 0 asked for confirmation; the reply code 03 brings up a second one with the refusal. The
    // reply listener added on confirming is gone again afterwards.
    ASSERT_TRUE(pumpUntil([&] { return dialogs.boxes.size() >= 2; }));
    EXPECT_EQ("不能放弃", dialogs.boxes[1].text);
    EXPECT_EQ(0, registrations(giveUp, {10511}));
    giveUp->release();
}

TEST_F(EncounterScreensTest, GivenUpEncounterIsDroppedAndItsListClosed)
{
    LoopbackGameServer server;
    server.answer(10510, LoopbackGameServer::Frame(10511, HexBytes("01")));
    ASSERT_TRUE(ConnectClient(server));
    encounter->setChapterisgiveup(1);
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ZR_NodeDowninfo* list = openList(campaign);
    ASSERT_NE(nullptr, list);
    CCTableViewCell* cell = list->tableCellAtIndex(list->getTable(), 3);
    ZR_NodeReword* giveUp = dynamic_cast<ZR_NodeReword*>(cell->getChildByTag(103));
    ASSERT_NE(nullptr, giveUp);
    // The cell fetched above was only handed out by the data source, not placed in the table.
    // After the reload the pointer is cleared and the row looked up among the list's own
    // descendants, by the close label that only the give-up form has.
    list->getTable()->reloadData();
    std::vector<ZR_NodeReword*> rows;
    descendants(list, rows);
    giveUp = nullptr;
    for (ZR_NodeReword* r : rows)
        if (r->getCloseLabel())
            giveUp = r;
    ASSERT_NE(nullptr, giveUp);
    // Skips the confirmation box and sends at once. From here on the manager may free the
    // encounter, so the test looks it up by id instead of using the fixture's pointer.
    giveUp->onGiveUpGo(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return explorer->getExplorerDataByID(kEncounter) == nullptr; }));
    EXPECT_EQ(nullptr, explorer->getDungeonArrayByChapterID(kEncounter));
    PumpFrames(2);
    EXPECT_EQ(nullptr, dynamic_cast<ZR_NodeDowninfo*>(campaign->getSubLayer()));
}

}  // namespace

namespace {

TEST_F(EncounterScreensTest, DetailPushesTheEncounterListOverItself)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ZR_NodeAdventureDetail* detail = ZR_NodeAdventureDetail::create(encounter);
    ASSERT_NE(nullptr, detail);
    // The detail node needs a place in the running scene, because the list is opened as the sub
    // layer of the detail, not of the campaign.
    campaign->getSubLayer()->addChild(detail);
    ASSERT_TRUE(detail->openDungeonList());
    ZR_NodeDowninfo* list = dynamic_cast<ZR_NodeDowninfo*>(detail->getSubLayer());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(1, list->getType());
    EXPECT_EQ(encounter, list->getChapterData());
    // Without an encounter the node can still be created, but opening its list reports failure.
    ZR_NodeAdventureDetail* none = ZR_NodeAdventureDetail::create(nullptr);
    ASSERT_NE(nullptr, none);
    EXPECT_FALSE(none->openDungeonList());
}

}  // namespace

TEST_F(EncounterScreensTest, EncounterRowShowsTheBossHpLeftAndUnlimitedTriesWithoutStarsOrSweep)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ZR_ExpDungeonData* dungeon = dungeonAt(explorer->getDungeonArrayByChapterID(kEncounter), 0);
    ASSERT_NE(nullptr, dungeon);
    // Three stars at the sweep level would show the sweep node on a campaign row.
    ZR_RoleData::getInstance()->setLevel((unsigned short)ZR_RoleData::getInstance()->getRoleSweepLimit());
    // Score and touch flag are set by hand because the unit is created here without a list around
    // it.
    dungeon->setBestScore(3);
    dungeon->setIsCanTouch(true);
    struct Row
    {
        signed char state;
        const char* label;
        float scale;
    } rows[] = {{0, "100%", 1.0f}, {30, "70%", 0.7f}, {100, "0%", 0.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        dungeon->setState(row.state);
        ZR_NodeDungeonUnit* unit = ZR_NodeDungeonUnit::create(dungeon, 1);
        ASSERT_NE(nullptr, unit);
        std::vector<CCLabelTTF*> percent;
        labelsStarting(unit, row.label, percent);
        ASSERT_EQ(1u, percent.size());
        EXPECT_STREQ(row.label, percent[0]->getString());
        // The bar is found through its label, as neither has a getter: the label's parent holds
        // both.
        CCNode* hpBar = percent[0]->getParent();
        EXPECT_TRUE(hpBar->isVisible());
        CCSprite* bar = nullptr;
        for (unsigned int i = 0; i < hpBar->getChildrenCount(); ++i)
        {
            CCObject* child = hpBar->getChildren()->objectAtIndex(i);
            // CCLabelTTF is itself a CCSprite, so labels have to be ruled out before the cast can
            // single out the bar.
            if (!dynamic_cast<CCLabelTTF*>(child))
                bar = dynamic_cast<CCSprite*>(child);
        }
        ASSERT_NE(nullptr, bar);
        EXPECT_NEAR(row.scale, bar->getScaleX(), 1e-4);
        EXPECT_EQ("无限", labelStarting(unit, "无限"));
        EXPECT_EQ("", labelStarting(unit, "1/1")) << "the tries count gives way to 无限";
        std::vector<CCLabelTTF*> sweep;
        labelsStarting(unit, "扫荡", sweep);
        ASSERT_EQ(1u, sweep.size());
        // The sweep node is hidden as a whole, three levels above its label; the label's own
        // visible flag would tell nothing.
        EXPECT_FALSE(sweep[0]->getParent()->getParent()->getParent()->isVisible()) << "sweep";
    }
}

}  // namespace test_encounter_screens
