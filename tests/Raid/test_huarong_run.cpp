// The HuaRong stage-run screen: the jump-fight option by level and month
// card, a chosen stage's fight played or settled in the quick result, the
// run-over summary, the buff panel and the fight refusals.

#include "RaidTrialTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "../Window/DialogTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Raid/ZR_LayerChangban.h"
#include "Game/Raid/ZR_LayerHuaRong.h"
#include "Game/Raid/ZR_LayerHuarongReward.h"
#include "Game/Raid/ZR_LayerResultHuaRong2.h"
#include "Game/Raid/ZR_NodeHuaRong.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_huarong_run {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace hubtest;
using namespace raidtest;
using namespace zrtest;

namespace {

// The tests write the saved choice under this key before building the screen and read it back
// afterwards, so it must be the same key the screen uses.
const char* const kKey = "huarongJumpFight";

// Builds an accepted fight reply. The leading 01 is the result that FightRefusalsShowTheirTexts
// replaces with refusal codes; fightResult is the outcome of the fight itself, 1 for won and 2 for
// lost in these tests.
std::string fightReply(unsigned char fightResult)
{
    return "01 0000 " + fight(fightResult) + " " + reward();
}

class HuaRongRunTest : public RaidTrialTest {
protected:
    // Offers no stages itself: a caller does that first, with the stage number and morale its
    // checks need, because the screen is built from the record. The hub owns the screen once it is
    // added.
    ZR_NodeHuaRong* open(ZR_SceneMain* hub)
    {
        ZR_NodeHuaRong* run = ZR_NodeHuaRong::create();
        EXPECT_NE(nullptr, run);
        if (run)
            hub->addChild(run);
        return run;
    }
};

}  // namespace

TEST_F(HuaRongRunTest, JumpFightFollowsTheLevelAndTheMonthCard)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    offerStages();
    // Levels 24 and 30 lie on either side of the level that reveals the option. The card decides
    // separately whether the saved choice survives, so below that level it is dropped even with a
    // card.
    struct Case {
        unsigned short level;
        bool card;
        bool shown;     // the option group
        bool kept;      // the saved choice after building
        bool question;  // a tap asks about the month card
    } cases[] = {
        {24, false, false, false, true},
        {24, true, false, false, true},
        {30, false, true, false, true},
        {30, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " card " << c.card);
        ZR_RoleData::getInstance()->setLevel(c.level);
        ZR_RoleData::getInstance()->setRoleIsMonthCard(c.card);
        // Written again for each case, since building the screen or tapping the option in the case
        // before may have stored false.
        CCUserDefault::sharedUserDefault()->setBoolForKey(kKey, true);
        ZR_NodeHuaRong* run = open(hub);
        ASSERT_NE(nullptr, run);
        ASSERT_NE(nullptr, run->getJumpFightNode());
        ASSERT_NE(nullptr, run->getCheckBox());
        EXPECT_EQ(c.shown, run->getJumpFightNode()->isVisible());
        // The default passed is true, so a missing key would read as a kept choice. False is only
        // seen when the screen really stored it.
        EXPECT_EQ(c.kept, CCUserDefault::sharedUserDefault()->getBoolForKey(kKey, true));
        EXPECT_EQ(c.kept, run->getCheckBox()->isSelected());

        dialogs = Dialogs();
        // With level 30 and the card the box starts ticked, so this tap unticks it and stores
        // false. In the other cases the tap only asks the question and the box stays unticked.
        run->onJumpFightClick(nullptr);
        if (c.question) {
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ("提示", dialogs.boxes[0].title);
            EXPECT_EQ("主公您不是月卡用户，是否进入月卡界面进行相关的查看", dialogs.boxes[0].text);
            EXPECT_EQ("是", dialogs.boxes[0].button1);
            EXPECT_EQ("否", dialogs.boxes[0].button2);
            EXPECT_FALSE(run->getCheckBox()->isSelected());
        } else {
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_FALSE(run->getCheckBox()->isSelected());
            EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey(kKey, true));
        }
        // Takes this run screen out of the hub, so the next case does not build a second one
        // beside it.
        run->removeFromParentAndCleanup(true);
    }
}

// Without the month card every fight is played, whatever the saved choice.
TEST_F(HuaRongRunTest, AStageFightIsPlayedAsAHuaRongFightWithTheStagesBossesAndMorale)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    offerStages();
    ZR_RoleData::getInstance()->setLevel(30);
    CCUserDefault::sharedUserDefault()->setBoolForKey(kKey, true);
    ZR_NodeHuaRong* run = open(hub);
    ASSERT_NE(nullptr, run);

    run->onTwoClick(nullptr, 0);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ("闯关", dialogs.waits[0].text);
    EXPECT_EQ(600.0f, dialogs.waits[0].seconds);
    deliver(run, 11332, fightReply(1));
    // In cocos2d-x a replaced scene takes over when the director runs its next loop, so a frame
    // passes before the battle is looked up.
    PumpFrames(1);
    ZR_SceneGame* game = battle();
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, game->getFight());
    EXPECT_EQ(6, game->getFight()->fightKind);
    EXPECT_STREQ("010000", game->getFight()->bossMarks);
    // The two routes exclude each other: a fight that is played leaves no quick result on the run
    // screen, and the run is not marked as over.
    EXPECT_TRUE(childrenOf<ZR_LayerResultHuaRong2>(run).empty());
    EXPECT_FALSE(run->isRunOver());
}

TEST_F(HuaRongRunTest, TheQuickResultHoldsTheRunOverSummaryUntilItCloses)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // The stage number comes back twice: the quick result shows it as 7, and the summary counts
    // the stages passed before it, 7 - 1 = 6.
    offerStages(7);
    ZR_RoleData::getInstance()->setLevel(30);
    ZR_RoleData::getInstance()->setRoleIsMonthCard(true);
    CCUserDefault::sharedUserDefault()->setBoolForKey(kKey, true);
    ZR_NodeHuaRong* run = open(hub);
    ASSERT_NE(nullptr, run);
    // Level, card and saved choice together switch the skip on. If one were lacking, the reply
    // below would open a battle and not the quick result.
    ASSERT_TRUE(run->getJumpFight());

    run->onOneClick(nullptr, 0);
    // Drops the wait box recorded for the tap, so the later checks on boxes see just what the
    // reply and the redraws cause.
    dialogs = Dialogs();
    deliver(run, 11332, fightReply(2));
    std::vector<ZR_LayerResultHuaRong2*> quick = childrenOf<ZR_LayerResultHuaRong2>(run);
    ASSERT_EQ(1u, quick.size());
    EXPECT_EQ(20, quick[0]->getZOrder());
    EXPECT_EQ(nullptr, battle()) << "a skipped fight is not played";
    EXPECT_TRUE(run->isRunOver());
    // getCanFail is true while the lost result is on screen and goes back to false when it closes,
    // unlike the run-over mark set by the same reply.
    EXPECT_TRUE(run->getCanFail());
    ASSERT_NE(nullptr, quick[0]->getDungeon());
    EXPECT_STREQ("7", quick[0]->getDungeon()->getString());
    EXPECT_STREQ("0", quick[0]->getMorale()->getString()) << "a lost fight earns nothing";
    EXPECT_FALSE(quick[0]->getWin()->isVisible());
    EXPECT_TRUE(quick[0]->getLose()->isVisible());

    // Neither the run state nor a redraw shows the summary while it is open.
    deliver(run, 11305);
    // Both ways to the summary are tried, a fresh run state and a redraw, and the frames give a
    // delayed box time to appear before its absence is checked.
    run->dirty();
    PumpFrames(2);
    EXPECT_TRUE(dialogs.boxes.empty());

    // Closing removes the result from the run screen and the test holds no reference to it, so
    // quick[0] must not be used after this call.
    quick[0]->onCommitClicked(nullptr, 0);
    EXPECT_TRUE(childrenOf<ZR_LayerResultHuaRong2>(run).empty());
    EXPECT_FALSE(run->getCanFail());
    // The summary is looked for only after two frames, because it need not be there at the moment
    // the result closes.
    PumpFrames(2);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("闯关结束", dialogs.boxes[0].title);
    EXPECT_EQ("本次通过的关数为：6\n今日的最好成绩为：0\n当前的最好成绩排名为：未上榜 \r\n"
              "<最好成绩相同者，先达成的排名靠前>\n今日剩余生命为：2",
              dialogs.boxes[0].text);
    EXPECT_EQ("确定", dialogs.boxes[0].button1);
}

TEST_F(HuaRongRunTest, AWonQuickFightShowsTheStagesMorale)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    offerStages(3);
    ZR_RoleData::getInstance()->setLevel(30);
    ZR_RoleData::getInstance()->setRoleIsMonthCard(true);
    CCUserDefault::sharedUserDefault()->setBoolForKey(kKey, true);
    ZR_NodeHuaRong* run = open(hub);
    ASSERT_NE(nullptr, run);
    // The third stage is worth 10 * 3 = 30 morale, the amount the result must show as "+30"; the
    // first would give 10.
    run->onThreeClick(nullptr, 0);
    deliver(run, 11332, fightReply(1));
    std::vector<ZR_LayerResultHuaRong2*> quick = childrenOf<ZR_LayerResultHuaRong2>(run);
    ASSERT_EQ(1u, quick.size());
    EXPECT_STREQ("+30", quick[0]->getMorale()->getString());
    EXPECT_TRUE(quick[0]->getWin()->isVisible());
    EXPECT_FALSE(quick[0]->getLose()->isVisible());
    // Uses the close handler where the lost fight used the confirm button, so both ways out of the
    // result are covered.
    quick[0]->onCloseClick(nullptr);
    PumpFrames(2);
    EXPECT_TRUE(dialogs.boxes.empty()) << "a won fight goes on with the run";
}

TEST_F(HuaRongRunTest, TheBuffPanelClosesWhenLessThanTenMoraleIsLeft)
{
    ZR_SceneMain* hub = present();
    offerStages(2, 12);
    ZR_NodeHuaRong* run = open(hub);
    ASSERT_NE(nullptr, run);
    // The limit is 10 itself: 10 and 11 keep the panel, while 8, 6 and 0 close it. The order
    // matters, as 11 comes last to leave the panel open for the check after the loop.
    struct Case {
        unsigned int moraleAfter;
        bool open;
    } cases[] = {{8, false}, {10, true}, {6, false}, {0, false}, {11, true}};
    for (const Case& c : cases) {
        // The panel is opened only when the case before closed it. After 10 it is still there, so
        // the case with 6 buys from the same panel. It also opens again with just 8 or 0 morale in
        // the record.
        if (!run->getBuffPanel())
            run->onBuffClick(nullptr, 0);
        ASSERT_NE(nullptr, run->getBuffPanel());
        dialogs = Dialogs();
        run->onBufferTwoClick(nullptr, 0);
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_EQ("鼓舞", dialogs.waits[0].text);
        // The manager has read the purchase (or its refusal) into the record.
        huarong()->setMorale(c.moraleAfter);
        // The payload is the same in each case and only the record differs, so the panel has to
        // decide by the morale stored there and not by the reply.
        deliver(run, 11322, "01 00 00000000 0000 0000");
        EXPECT_EQ(c.open, run->getBuffPanel() != nullptr) << c.moraleAfter;
        EXPECT_EQ(0, dialogs.removals) << "the manager removes the wait box";
    }

    // A stage tapped while the panel is open sends nothing.
    ASSERT_NE(nullptr, run->getBuffPanel());
    dialogs = Dialogs();
    run->onOneClick(nullptr, 0);
    EXPECT_TRUE(dialogs.waits.empty());
    // The stage tap above left the panel in place; here its own close handler removes it and
    // clears the pointer.
    run->onBufferCloseClick(nullptr, 0);
    EXPECT_EQ(nullptr, run->getBuffPanel());
}

TEST_F(HuaRongRunTest, TheOfferedStagesAndBuffsAreShown)
{
    ZR_SceneMain* hub = present();
    offerStages(5, 40);
    // Zero is a case of its own: the label must still read "+0%" and not stay empty.
    huarong()->setAttackAdd(0);
    huarong()->setHpAdd(25);
    ZR_NodeHuaRong* run = open(hub);
    ASSERT_NE(nullptr, run);
    EXPECT_STREQ("+0%", run->getBuffAttack()->getString());
    EXPECT_STREQ("+25%", run->getBuffLife()->getString());
    // The three stages earn 10, 20 and 30 morale from the first to the third, which is 10 * (k +
    // 1) for index k.
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(nullptr, run->getMoraleLabel(k));
        EXPECT_EQ("士气+" + std::to_string(10 * (k + 1)), run->getMoraleLabel(k)->getString());
    }
}

TEST_F(HuaRongRunTest, FightRefusalsShowTheirTexts)
{
    ZR_SceneMain* hub = present();
    offerStages();
    ZR_NodeHuaRong* run = open(hub);
    ASSERT_NE(nullptr, run);
    // Codes 02 to 05 each have a text, with 05 as the stated unknown reason. 09 has none and
    // stands for a code the screen does not know: no box appears, but the wait box must still go
    // or the player would be stuck behind it.
    struct Case {
        const char* result;
        const char* text;  // null: no box
    } cases[] = {{"02", "活动结束了"},
                 {"03", "当前不拥有该关卡"},
                 {"04", "你今天挑战次数没有了"},
                 {"05", "未知原因"},
                 {"09", nullptr}};
    for (const Case& c : cases) {
        // Cleared before the tap, so the removal and the box counted below come from this case
        // alone.
        dialogs = Dialogs();
        run->onOneClick(nullptr, 0);
        deliver(run, 11332, c.result);
        EXPECT_GE(dialogs.removals, 1) << c.result << ": the wait box goes";
        if (c.text) {
            ASSERT_EQ(1u, dialogs.boxes.size()) << c.result;
            EXPECT_EQ("闯关失败", dialogs.boxes[0].title);
            EXPECT_EQ(c.text, dialogs.boxes[0].text);
        } else {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.result;
        }
        // A refused fight must not lead to a battle, whichever code came.
        EXPECT_EQ(nullptr, battle());
    }
}

// The run screen adds the pass-reward screen on every redraw while one
// waits; the scene still holds one.
TEST_F(HuaRongRunTest, OnePassRewardScreenAtATime)
{
    ZR_SceneMain* hub = present();
    offerStages();
    huarong()->setIsHaveSyccReward(1);
    ZR_NodeHuaRong* run = open(hub);
    ASSERT_NE(nullptr, run);
    // Each pass gives the screen two occasions to add the reward, a redraw and a run-state reply,
    // so a lacking check would show as several screens at the end.
    for (int i = 0; i < 3; ++i) {
        run->dirty();
        PumpFrames(2);
        deliver(run, 11305);
    }
    // Searched from the scene and not among the run's children, because the reward screen does not
    // have to hang under the run screen.
    std::vector<ZR_LayerHuarongReward*> rewards = onScene<ZR_LayerHuarongReward>();
    ASSERT_EQ(1u, rewards.size());
    EXPECT_EQ(4, rewards[0]->getZOrder());
}

// Leaving goes back to the container's page and stops the run's replies.
TEST_F(HuaRongRunTest, BackReentersTheCampaignPage)
{
    ZR_SceneMain* hub = present();
    offerStages();
    // Created directly and not with open(), since here the container has to hold it as its
    // sub-layer for the way back to work.
    ZR_NodeHuaRong* run = ZR_NodeHuaRong::create();
    ZR_LayerMainCampaign* campaign = inCampaign(hub, run);
    ASSERT_NE(nullptr, campaign);
    PumpFrames(2);
    ASSERT_EQ(run, campaign->getSubLayer());
    // Picks a page other than the run, so the type of the sub-layer after going back shows that
    // the container really rebuilt its page.
    campaign->setCampaignType(kSubLayerChangban);
    // Going back drops the container's reference. The extra one keeps the screen alive for the
    // registration check and is given back at the end.
    run->retain();
    run->onBackClick(nullptr);
    // A screen that has left but is still registered would be handed later replies, so none of the
    // four messages may remain.
    EXPECT_EQ(0, registrations(run, {11305, 11312, 11314, 11341}));
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerChangban*>(campaign->getSubLayer())) << "the container's page again";
    run->release();
}

namespace {

// Collects the enabled buttons and menu items that are on screen, parents before children. A
// hidden node ends the walk for its whole branch, since its children are not drawn either. A
// disabled control is left out, but its children are still searched.
void shownControls(CCNode* node, std::vector<CCNode*>& out)
{
    if (!node->isVisible())
        return;
    if (CCControl* control = dynamic_cast<CCControl*>(node)) {
        if (control->isEnabled())
            out.push_back(control);
    } else if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(node)) {
        if (item->isEnabled())
            out.push_back(item);
    }
    CCArray* children = node->getChildren();
    // getChildren() is null for a node that has had no child added, so the loop condition tests
    // the array before asking for its count.
    for (unsigned int i = 0; children && i < children->count(); ++i)
        shownControls((CCNode*)children->objectAtIndex(i), out);
}

}  // namespace

// The rank, buff and rules panels and the quick result sit over the trial's
// screens in the hub: taps anywhere stay with them, and their own buttons close them.
TEST_F(HuaRongRunTest, ThePanelsOverTheTrialTakeTheTapsMeantForTheScreenBeneathAndAnswerTheirOwn)
{
    ZR_RoleData::getInstance()->setLevel(30);
    ZR_RoleData::getInstance()->setRoleIsMonthCard(true);
    CCUserDefault::sharedUserDefault()->setBoolForKey(kKey, true);
    struct Case {
        const char* name;
        // Opens the screen beneath the panel in the hub, then the panel; the panel.
        CCNode* (*open)(ZR_SceneMain* hub);
    } cases[] = {
        {"rank panel",
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_NodeHuaRong* run = ZR_NodeHuaRong::create();
             hub->addChild(run);
             run->onRankListClick(nullptr);
             deliver(run, 11314);
             return run->getRankPanel();
         }},
        {"buff panel",
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_NodeHuaRong* run = ZR_NodeHuaRong::create();
             hub->addChild(run);
             run->onBuffClick(nullptr, 0);
             return run->getBuffPanel();
         }},
        {"quick result",
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_NodeHuaRong* run = ZR_NodeHuaRong::create();
             hub->addChild(run);
             run->onOneClick(nullptr, 0);
             // With the level, card and saved choice set at the top of the test, an accepted fight
             // ends in the quick result and not in a battle.
             deliver(run, 11332, fightReply(1));
             std::vector<ZR_LayerResultHuaRong2*> quick = childrenOf<ZR_LayerResultHuaRong2>(run);
             return quick.empty() ? nullptr : quick[0];
         }},
        {"rules panel",
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerHuaRong* entry = ZR_LayerHuaRong::create();
             hub->addChild(entry);
             entry->onDetailClick(nullptr);
             return entry->getRulesPanel();
         }},
    };
    // The guards take the size of the screen: a phone's.
    zr_test::ScopedStage phone(zr_test::portraitStage());
    window_test::Finger finger;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZR_SceneMain* hub = present();
        ASSERT_NE(nullptr, hub);
        offerStages(7, 40);
        // A menu of the screen beneath, over all of it, there before the panel opens.
        window_test::MenuBeneath beneath;
        // Centred on 160, 240 and sized 320 by 480, so it answers a tap at any of the points used
        // below.
        beneath.addTo(CCDirector::sharedDirector()->getRunningScene(), 160, 240, 320, 480);
        PumpFrames(1);
        finger.tap(160, 240);
        // This first tap proves that the menu does answer. Without it, an unchanged count later
        // could also mean that taps never reach it.
        ASSERT_EQ(1, beneath.taps) << "the menu beneath answers while nothing is over it";

        CCNode* panel = c.open(hub);
        ASSERT_NE(nullptr, panel);
        // The closing button takes the panel out of its parent, which could free it; the extra
        // reference keeps getParent() valid until the checks are done.
        panel->retain();
        PumpFrames(1);
        // Two opposite corners, the middle and both side edges: a guard smaller than the screen
        // would let one of these through.
        for (const CCPoint& at : {CCPoint(5, 5), CCPoint(315, 475), CCPoint(160, 240), CCPoint(5, 300), CCPoint(315, 60)})
            finger.tap(at.x, at.y);
        EXPECT_EQ(1, beneath.taps) << "a tap went through";

        // One of its own buttons closes it, and nothing reaches the screen beneath.
        std::vector<CCNode*> buttons;
        // Collected once, before the first tap. The buttons are then tried in turn until one takes
        // the panel off its parent, so the test need not know which one closes it.
        shownControls(panel, buttons);
        EXPECT_FALSE(buttons.empty());
        for (CCNode* button : buttons) {
            if (!panel->getParent())
                break;
            finger.tap(button);
            PumpFrames(1);
        }
        EXPECT_EQ(nullptr, panel->getParent()) << "no button of its own closes it";
        // Still 1 after the closing tap as well, so the tap that removes the panel does not also
        // reach the menu under it.
        EXPECT_EQ(1, beneath.taps);
        panel->release();
    }
}

}  // namespace test_huarong_run
