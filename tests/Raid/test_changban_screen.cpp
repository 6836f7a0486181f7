// The Changban escort trial: the guard marks and the fight request that
// carries them, the swap reply (only positions 1-6), the fight reply's
// snapshot on the reward, the pass reward after the last stage, and the
// refusals that end the wait.

#include "RaidTrialTestSupport.h"

#include "label_nodes/CCLabelTTF.h"
#include "touch_dispatcher/CCTouch.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Raid/ZR_LayerChangban.h"
#include "Game/Raid/ZR_LayerChangbanReward.h"
#include "Game/Team/ZR_TeamData.h"

namespace test_changban_screen {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace hubtest;
using namespace raidtest;
using namespace zrtest;

namespace {

// 1301 is 0x0515, which is why the fight requests checked below end in the bytes 05 15.
const unsigned short kStage = 1301;

// Fixture with one known stage that takes three generals, tries left, no pass reward waiting and
// no buff. Tests change single values from there, and those the screen reads on opening must be
// set before open().
class ChangbanTest : public RaidTrialTest {
protected:
    void SetUp() override
    {
        RaidTrialTest::SetUp();
        ZR_EventManager* manager = ZR_EventManager::getInstence();
        ZR_CBDungeonData* stage = new ZR_CBDungeonData();
        stage->setID(kStage);
        stage->setName("长坂坡一");
        // The number of guards needed is the lineup size less this limit: five generals need 5 - 3
        // = 2 guards, and three need none.
        stage->setCanUpNum(3);
        stage->setBossList("000100");
        stage->setDungeonLevel(20);
        manager->getCBDungeonList()->addObject(stage);
        // The list retains the stage when it is added, so the reference from new is dropped here
        // and the list keeps it alive.
        stage->release();
        manager->setCBDungeonID(kStage);
        manager->setCBTimes(3);
        manager->setCBGetPassReward(0);
        manager->setIs_Buff(0);
    }

    // Generals at lineup positions 0 .. count - 1.
    void lineup(int count)
    {
        // Positions are zero-based here, while the messages count them from 1. Call this before
        // open() so that the screen is built from the filled lineup.
        for (int i = 0; i < count; ++i) {
            GerData* ger = new GerData();
            ger->setGerID(7000 + i);
            ger->setGerTypeID(10001 + i);
            ger->setGerLevel(10);
            ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
            TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(i);
            // Whatever general held the position is released before the pointer is overwritten,
            // otherwise that reference would leak.
            CC_SAFE_RELEASE_NULL(member->ger);
            // The team member takes over the reference from new, so there is no release here. The
            // general array holds a second one of its own.
            member->ger = ger;
        }
    }

    // A function that returns a value cannot use ASSERT, so a failed creation is recorded and null
    // is returned. Callers assert on the result before they use it.
    ZR_LayerChangban* open(ZR_SceneMain* hub)
    {
        ZR_LayerChangban* screen = ZR_LayerChangban::create();
        EXPECT_NE(nullptr, screen);
        if (screen)
            hub->addChild(screen);
        return screen;
    }

    // A tap on a slot's icon, as a finger does it.
    void tap(ZR_LayerChangban* screen, int slot)
    {
        // The slot's own origin is converted to world coordinates, so the tap follows the layout
        // wherever the slot is placed.
        CCPoint at = screen->getSlot(slot)->convertToWorldSpace(CCPointZero);
        CCTouch* touch = touchAt(at.x, at.y);
        // A fatal failure here leaves only this helper and not the calling test. It also skips the
        // end of a touch that was never accepted.
        ASSERT_TRUE(screen->ccTouchBegan(touch, nullptr)) << slot;
        screen->ccTouchEnded(touch, nullptr);
    }

    // Copies all six marks, so a comparison also catches a change in a slot that was not tapped.
    std::vector<bool> marks(ZR_LayerChangban* screen)
    {
        std::vector<bool> out;
        for (int i = 0; i < ZR_LayerChangban::kSlots; ++i)
            out.push_back(screen->isMarked(i));
        return out;
    }
};

}  // namespace

// Walks one screen through too few marks, a moved mark, an unmark and a refill, then sends the
// fight. The steps build on each other, so their order matters.
TEST_F(ChangbanTest, FiveGeneralsOnAStageForThreeNeedTwoGuardsAndTheThirdTapMovesTheLastMark)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    lineup(5);
    ZR_SceneMain* hub = present();
    ZR_LayerChangban* screen = open(hub);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(5, screen->getMemberCount());
    EXPECT_EQ(2, screen->guardsNeeded());
    EXPECT_STREQ("主公现在需要大将护驾，请快派2名大将护驾", screen->getUpNum()->getString());

    // Too few marks: the fight is refused with the full number.
    tap(screen, 0);
    // Clears what was recorded so far, so that the next check sees only the dialogs of this click.
    dialogs = Dialogs();
    screen->onBattleClick(nullptr);
    EXPECT_EQ(std::vector<std::string>{"主公现在需要大将护驾，请快派2名大将护驾"}, dialogs.lites);

    tap(screen, 3);
    EXPECT_EQ((std::vector<bool>{true, false, false, true, false, false}), marks(screen));
    // Both marks are in use at positions 0 and 3. The tap on 4 takes over the mark set last, at 3,
    // and leaves the one at 0.
    tap(screen, 4);
    EXPECT_EQ((std::vector<bool>{true, false, false, false, true, false}), marks(screen)) << "the last mark moves";
    tap(screen, 4);
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false, false}), marks(screen)) << "a marked one unmarks";
    // The unmark before this freed one of the two marks, so this tap fills it and position 0 keeps
    // its own.
    tap(screen, 2);
    EXPECT_EQ((std::vector<bool>{true, false, true, false, false, false}), marks(screen)) << "no mark moves";
    EXPECT_EQ(2, screen->getSelectCount());

    dialogs = Dialogs();
    screen->onBattleClick(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
    ASSERT_TRUE(waitForFramesOf(server, 13405, 1));
    // The first two bytes are the frame's full length, 11, and 34 5D is 13405. Then come a count
    // of 2, the guard positions 0 and 2 sent as 01 and 03, and stage 05 15.
    EXPECT_EQ("00 0B 00 34 5D 00 02 01 03 05 15", framesOf(server, 13405)[0]);
}

// With three generals on a stage for three, 3 - 3 = 0 guards are needed, so a tap leaves no mark
// and the fight goes out at once.
TEST_F(ChangbanTest, ALineupNoLargerThanTheStageMarksNothingAndSendsNoGuards)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    lineup(3);
    ZR_SceneMain* hub = present();
    ZR_LayerChangban* screen = open(hub);
    ASSERT_NE(nullptr, screen);
    EXPECT_STREQ("请主公指挥武将速速冲出重围", screen->getUpNum()->getString());
    tap(screen, 1);
    EXPECT_EQ(0, screen->getSelectCount());
    screen->onBattleClick(nullptr);
    ASSERT_TRUE(waitForFramesOf(server, 13405, 1));
    // The guard count is 00 00 and the stage follows it directly, which makes the frame 9 bytes
    // long, two fewer than with two guards.
    EXPECT_EQ("00 09 00 34 5D 00 00 05 15", framesOf(server, 13405)[0]);
}

// The swap reply moves a mark with its general; positions outside the six
// slots change nothing.
TEST_F(ChangbanTest, TheSwapReplyAppliesOnlyTwoOfTheSixSlots)
{
    lineup(5);
    ZR_SceneMain* hub = present();
    ZR_LayerChangban* screen = open(hub);
    ASSERT_NE(nullptr, screen);
    tap(screen, 0);
    // All rows share one screen with its mark on the first slot. Position 7, position 0, position
    // FF, a result other than 01 and a payload cut short must each leave that mark alone. The
    // valid swap of 1 and 6 comes last because it moves the mark from index 0 to index 5.
    struct Case {
        const char* payload;
        std::vector<bool> after;
    } cases[] = {
        {"01 07 01", {true, false, false, false, false, false}},
        {"01 00 02", {true, false, false, false, false, false}},
        {"01 01 FF", {true, false, false, false, false, false}},
        {"02 01 02", {true, false, false, false, false, false}},
        {"01 01", {true, false, false, false, false, false}},
        {"01 01 06", {false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        dialogs = Dialogs();
        deliver(screen, 10410, c.payload);
        EXPECT_EQ(c.after, marks(screen)) << c.payload;
        // The wait box is removed even when the reply is rejected, otherwise a bad reply would
        // leave the player blocked.
        EXPECT_GE(dialogs.removals, 1) << c.payload;
    }
    EXPECT_STREQ("  ", screen->getGerName(5)->getString()) << "slot 6 is rebuilt from the lineup: no general there";
}

// Runs a win and then a loss through the same reply layout and compares the values attached to the
// battle's reward. The win keeps level 31 and energy 40. The loss has -1 and 0 in their place but
// still keeps the experience.
TEST_F(ChangbanTest, AWonFightKeepsTheSnapshotALostOneMarksLevelMinusOne)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    lineup(3);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(31);
    role->setEXP(123456);
    role->setEnergy(40);
    role->setPvpRecoveryTimes(5);
    ZR_SceneMain* hub = present();
    struct Case {
        unsigned char result;
        short level;
        int energy;
        unsigned short request;  // what follows the fight
    } cases[] = {{1, 31, 40, 0}, {2, -1, 0, 13403}};
    for (const Case& c : cases) {
        // The reply of the previous round overwrote the current stage, so it is set back to the
        // one stage the table holds before the next fight.
        ZR_EventManager::getInstence()->setCBDungeonID(kStage);
        // The buff is switched on so that the later check for 0 proves the reply cleared it.
        ZR_EventManager::getInstence()->setIs_Buff(1);
        ZR_LayerChangban* screen = open(hub);
        ASSERT_NE(nullptr, screen);
        // Requests of this kind may already have been received, so the check further down waits
        // for one more than this count.
        const size_t before = framesOf(server, 13403).size();
        screen->onBattleClick(nullptr);
        // After the success byte comes 0516, the next stage, which is 1302 in decimal and becomes
        // the current one.
        deliver(screen, 13406, "01 0516 0000 " + fight(c.result) + " " + reward());
        EXPECT_EQ(0, ZR_EventManager::getInstence()->getIs_Buff());
        EXPECT_EQ(0x516, ZR_EventManager::getInstence()->getCBDungeonID());
        // The director switches scenes between frames, so one frame has to pass before the battle
        // is looked up.
        PumpFrames(1);
        ZR_SceneGame* game = battle();
        ASSERT_NE(nullptr, game) << (int)c.result;
        ASSERT_NE(nullptr, game->getReward());
        EXPECT_EQ(1, game->getFight()->fightKind);
        EXPECT_EQ(c.level, game->getReward()->levelBefore);
        EXPECT_EQ(123456, game->getReward()->expBefore);
        EXPECT_EQ(c.energy, game->getReward()->energyBefore);
        EXPECT_EQ(3, game->getReward()->bestScoreBefore);
        EXPECT_EQ(0, game->getReward()->score);
        if (c.request)
            EXPECT_TRUE(waitForFramesOf(server, c.request, before + 1));
        // The battle is popped and a frame is run so that the hub is the running scene again. The
        // screen is then removed, so the next round starts with a new one.
        CCDirector::sharedDirector()->popScene();
        PumpFrames(1);
        screen->removeFromParentAndCleanup(true);
    }
}

TEST_F(ChangbanTest, AWonLastStageAsksThePassRewardAndItsPopupLeadsBackToTheState)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    lineup(3);
    ZR_SceneMain* hub = present();
    ZR_LayerChangban* screen = open(hub);
    ASSERT_NE(nullptr, screen);
    screen->onBattleClick(nullptr);
    // The next stage is 0000 this time, meaning none is left, and the win is followed by the
    // reward request 13409.
    deliver(screen, 13406, "01 0000 0000 " + fight(1) + " " + reward());
    ASSERT_TRUE(waitForFramesOf(server, 13409, 1));
    CCDirector::sharedDirector()->popScene();
    PumpFrames(1);

    // Six entries: two bundles of coin and gold, then two items each.
    const std::string bundle = "00000064 00000000 00000000 0000000A 00000000 0002 2AF9 01 00 0001 2AFA 01 00 0002 0000";
    deliver(screen, 13410, "01 0002 " + bundle + " " + bundle);
    std::vector<ZR_LayerChangbanReward*> popups = childrenOf<ZR_LayerChangbanReward>(screen);
    ASSERT_EQ(1u, popups.size());
    // Each bundle gives four entries, the nonzero amounts 100 and 10 plus two items, and its zero
    // amounts give none. Two bundles make 8.
    EXPECT_EQ(8u, popups[0]->getRewardList()->count());
    const size_t before = framesOf(server, 13403).size();
    // Confirming the popup asks for the trial's state again, which the count taken just before
    // makes visible.
    popups[0]->onCommitClicked(nullptr, 0);
    ASSERT_TRUE(waitForFramesOf(server, 13403, before + 1));

    // A failed claim only logs.
    dialogs = Dialogs();
    deliver(screen, 13410, "00");
    EXPECT_GE(dialogs.removals, 1);
    // None left also shows that the confirmed popup closed itself and that the failed claim opened
    // no other.
    EXPECT_EQ(0u, childrenOf<ZR_LayerChangbanReward>(screen).size());
}

TEST_F(ChangbanTest, FightRefusalsEndTheWait)
{
    lineup(3);
    ZR_SceneMain* hub = present();
    ZR_LayerChangban* screen = open(hub);
    ASSERT_NE(nullptr, screen);
    // Codes 02 to 04 have a text of their own. 09 stands for a code without one, which shows
    // nothing but must still end the wait.
    struct Case {
        const char* payload;
        std::vector<std::string> lites;
    } cases[] = {{"02", {"等级不足"}}, {"03", {"挑战次数不足"}}, {"04", {"关卡错误"}}, {"09", {}}};
    for (const Case& c : cases) {
        screen->onBattleClick(nullptr);
        // Cleared after the click and not before, so that only the effects of the reply are
        // counted.
        dialogs = Dialogs();
        deliver(screen, 13406, c.payload);
        EXPECT_EQ(c.lites, dialogs.lites) << c.payload;
        EXPECT_GE(dialogs.removals, 1) << c.payload;
        EXPECT_EQ(nullptr, battle());
    }
    // A stage the table lacks ends the wait too, and starts nothing.
    ZR_EventManager::getInstence()->setCBDungeonID(999);
    dialogs = Dialogs();
    deliver(screen, 13406, "01 0000 0000 " + fight(1) + " " + reward());
    EXPECT_GE(dialogs.removals, 1);
    EXPECT_EQ(nullptr, battle());
}

TEST_F(ChangbanTest, NoTriesLeftRefusesTheFightAndTheAid)
{
    lineup(3);
    // Set before the screen is created because opening it with no tries left already shows the
    // message once.
    ZR_EventManager::getInstence()->setCBTimes(0);
    ZR_SceneMain* hub = present();
    dialogs = Dialogs();
    ZR_LayerChangban* screen = open(hub);
    ASSERT_NE(nullptr, screen);
    const std::string text = "主公今日闯关次数消耗完毕，请明天在进行闯关";
    EXPECT_EQ(std::vector<std::string>{text}, dialogs.lites);
    dialogs = Dialogs();
    // Gives the role gold, so a refusal of the aid can be put down to the missing tries and not to
    // its price.
    ZR_RoleData::getInstance()->setGold(1000);
    screen->onBattleClick(nullptr);
    screen->onAddBuffClick(nullptr);
    // One message comes from the fight and one from the aid. The empty wait list then shows that
    // neither went on to wait for a reply.
    EXPECT_EQ((std::vector<std::string>{text, text}), dialogs.lites);
    EXPECT_TRUE(dialogs.waits.empty());
}

}  // namespace test_changban_screen
