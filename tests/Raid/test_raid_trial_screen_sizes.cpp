// The HuaRong and Changban screens from their shipped layouts on the three
// design sizes, in the campaign container of the hub as a person opens them
// (../Role/ScreenSizesTestSupport.h).

#include "RaidTrialTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Raid/ZR_LayerChangban.h"
#include "Game/Raid/ZR_LayerHuaRong.h"
#include "Game/Raid/ZR_LayerResultHuaRong.h"
#include "Game/Raid/ZR_LayerResultHuaRong2.h"
#include "Game/Raid/ZR_NodeHuaRong.h"
#include "Game/Team/ZR_TeamData.h"

#include "label_nodes/CCLabelTTF.h"
#include "touch_dispatcher/CCTouch.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace test_raid_trial_screen_sizes {

// Opens the trial screens on filled-in game data and checks their place, their buttons and, for
// the lineup, the spacing of its texts. A case fills in its data first, then makes the screen and
// puts it in place, and last sends a click or a reply if the node to check is a panel that the
// screen opens. The parameterized tests hand the cases to shared helpers, while the label test
// walks the stages itself, marks two guards by touch and compares the boxes of the shown texts
// pair by pair.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace raidtest;

namespace {

// A container on the HuaRong page holding `screen` in the hub's content (its
// refresh asks the trial's state, which nobody answers here).
ZR_LayerWindow* contained(ZR_SceneMain* hub, ZR_LayerWindow* screen)
{
    ZR_LayerMainCampaign* campaign = ZR_LayerMainCampaign::create(kSubLayerHuaRong, false);
    ZR_LayerWindow* content = hub->getSubLayer();
    if (!campaign || !content || !screen)
        return nullptr;
    // The campaign becomes the hub's content before the screen is pushed, so the screen enters a
    // container that is already in place. The pointer returned is the one passed in, typed as the
    // base window, so callers that need the concrete class keep their own.
    content->replaceLayer(campaign, true);
    campaign->pushLayer(screen, false);
    return screen;
}

// Both lists are emptied before they are filled, so a repeated call leaves three stages and six
// rank rows instead of adding more.
void fillRecord()
{
    ZR_EventData2* event = huarong();
    event->getDungeonList()->removeAllObjects();
    for (unsigned short i = 0; i < 3; ++i) {
        ZR_DungeonData* stage = new ZR_DungeonData();
        // The ids run 101, 102, 103 and have to match the three dungeon ids set on the event
        // below.
        stage->setID(101 + i);
        stage->setAddMorale(10 * (i + 1));
        stage->setDropItem1(11001);
        stage->setDungeon_icon(10001 + i);
        event->getDungeonList()->addObject(stage);
        // The array holds its own reference, so giving up the one from new leaves the list as the
        // owner.
        stage->release();
    }
    event->setDungeonID1(101);
    event->setDungeonID2(102);
    event->setDungeonID3(103);
    event->setCurDungeonNum(7);
    event->setMorale(120);
    event->setAttackAdd(15);
    event->setHpAdd(25);
    event->setChallengeTimes(2);
    event->setBestScore(12);
    event->setStar(3);
    event->setCurStar(3);
    event->getRankList()->removeAllObjects();
    const char* names[] = {"刘玄德", "孙仲谋", "曹孟德", "关云长", "张翼德", "赵子龙"};
    for (int i = 0; i < 6; ++i) {
        ZR_EventRole* row = new ZR_EventRole();
        row->setUserName(names[i]);
        // Scores fall from 30 to 25, so the rows are stored from best to worst.
        row->setSore((unsigned short)(30 - i));
        event->getRankList()->addObject(row);
        row->release();
    }
}

// A won fight's record and reward of three drops.
sc_fight* wonFight()
{
    // calloc leaves every field not set here at zero and every pointer null. The caller owns the
    // record and gives it back through ZR_NetStructFight::freeFight.
    sc_fight* fight = (sc_fight*)calloc(1, sizeof(sc_fight));
    fight->result = 1;
    fight->fightKind = 6;
    return fight;
}

p_reward* threeDrops()
{
    p_reward* reward = (p_reward*)calloc(1, sizeof(p_reward));
    reward->coin = 20;
    const unsigned short items[] = {11001, 11002, 12001};
    // tail points at the link to fill next: first dropList itself, then the next field of the drop
    // just added. The list therefore keeps the array's order, 11001, 11002, 12001, with no special
    // case for the first drop, and ends at the last drop's zeroed next.
    p_drop** tail = &reward->dropList;
    for (unsigned short id : items) {
        p_drop* drop = (p_drop*)calloc(1, sizeof(p_drop));
        drop->typeID = id;
        drop->num = 2;
        *tail = drop;
        tail = &drop->next;
    }
    return reward;
}

void lineup()
{
    for (int i = 0; i < 5; ++i) {
        GerData* ger = new GerData();
        ger->setGerID(7000 + i);
        ger->setGerTypeID(10001 + i);
        ger->setGerLevel(20);
        ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
        TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(i);
        // Lets go of the general a former call left in this place. The new one is not released
        // after addObject: the array holds its own reference, and the one from new passes to the
        // team member.
        CC_SAFE_RELEASE_NULL(member->ger);
        member->ger = ger;
    }
    ZR_EventManager* manager = ZR_EventManager::getInstence();
    manager->getCBDungeonList()->removeAllObjects();
    ZR_CBDungeonData* stage = new ZR_CBDungeonData();
    stage->setID(1301);
    stage->setName("长坂坡·当阳桥");
    stage->setCanUpNum(3);
    stage->setDropItem1(11001);
    stage->setDropItem2(12001);
    manager->getCBDungeonList()->addObject(stage);
    stage->release();
    // The same id as the stage added above, so the current dungeon is one that the list contains.
    manager->setCBDungeonID(1301);
    manager->setCBTimes(3);
    manager->setCBBuffGold(50);
    manager->setCBRank(12);
}

const std::vector<ScreenCase>& trialScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"huarong_entry", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             fillRecord();
             // This case and the countdown one differ only in the begin time, which is set before
             // the screen is made so that it is there from the start.
             huarong()->setBeginTime(0);
             return contained(hub, ZR_LayerHuaRong::create());
         }},
        {"huarong_entry_countdown", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             fillRecord();
             huarong()->setBeginTime(0x7F000000);
             return contained(hub, ZR_LayerHuaRong::create());
         }},
        {"huarong_rules", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             fillRecord();
             ZR_LayerHuaRong* entry = ZR_LayerHuaRong::create();
             if (!contained(hub, entry))
                 return nullptr;
             // The entry must be in its container before the click. The node handed to the checks
             // is the panel that the click opens, not the entry behind it.
             entry->onDetailClick(nullptr);
             return entry->getRulesPanel();
         }},
        {"huarong_rank", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             fillRecord();
             ZR_LayerHuaRong* entry = ZR_LayerHuaRong::create();
             if (!contained(hub, entry))
                 return nullptr;
             // The reply goes straight to the screen, with no payload given, and the rank panel is
             // read from the screen afterwards.
             hubtest::deliver(entry, 11314);
             return entry->getRankPanel();
         }},
        {"huarong_run", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             fillRecord();
             return contained(hub, ZR_NodeHuaRong::create());
         }},
        {"huarong_buff", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             fillRecord();
             ZR_NodeHuaRong* run = ZR_NodeHuaRong::create();
             if (!contained(hub, run))
                 return nullptr;
             run->onBuffClick(nullptr, 0);
             return run->getBuffPanel();
         }},
        {"huarong_quick_result", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             fillRecord();
             ZR_NodeHuaRong* run = ZR_NodeHuaRong::create();
             if (!contained(hub, run))
                 return nullptr;
             ZR_LayerResultHuaRong2* quick = ZR_LayerResultHuaRong2::create(wonFight(), threeDrops(), 7);
             run->addChild(quick, 20);
             return quick;
         }},
        {"huarong_result", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             sc_fight* fight = wonFight();
             p_reward* reward = threeDrops();
             ZR_LayerResultHuaRong* result = ZR_LayerResultHuaRong::create(fight, reward);
             // Both are freed as soon as the screen is made, even if create returned null, so the
             // screen must have taken what it needs from them by then.
             ZR_NetStructFight::freeFight(fight);
             ZR_NetStructFight::freeReward(reward);
             if (result)
                 hub->getParent()->addChild(result, 40);
             return result;
         }},
        {"changban", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             // The team and the stage are filled in before the page is entered, so the page is
             // built with them present.
             lineup();
             // The hub opens the Changban page in its container.
             hub->enterLayer(kMainLayerCampaign, kSubLayerChangban, false);
             zrtest::PumpFrames(2);
             ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
             // A cast of a null or differently typed layer gives null, so a page that did not open
             // is reported as a missing screen.
             return campaign ? dynamic_cast<ZR_LayerChangban*>(campaign->getSubLayer()) : nullptr;
         }},
    };
    return cases;
}

class RaidTrialScreenSizesTest : public RaidTrialTest, public ::testing::WithParamInterface<ScreenCase>
{
};

// Has no parameter, so the label test runs once and not once for each screen case.
class ChangbanLabelsTest : public RaidTrialTest
{
};

bool inside(CCNode* node, CCNode* ancestor)
{
    for (; node; node = node->getParent())
        if (node == ancestor)
            return true;
    return false;
}

// The shown texts of `root` outside the generals' icons, with their boxes on the screen.
void shownTexts(CCNode* node, ZR_LayerChangban* screen, std::vector<std::pair<std::string, CCRect>>& out)
{
    // isVisible tells only about the node's own flag, so a hidden node ends the walk here.
    // Otherwise the labels below it, still flagged visible, would be counted as shown.
    if (!node->isVisible())
        return;
    for (int slot = 0; slot < 6; ++slot)
        if (node == screen->getSlot(slot))
            return;
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
    {
        const std::string text = label->getString();
        // Leaves out empty texts and those made of spaces only, which have a box but nothing to
        // read.
        if (text.find_first_not_of(' ') != std::string::npos)
            out.push_back({text, zrtest::worldBox(label)});
    }
    // The array may be null for a node that never had a child, hence the test in the loop. A
    // label's own children are walked as well.
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        shownTexts((CCNode*)children->objectAtIndex(i), screen, out);
}

}  // namespace

TEST_P(RaidTrialScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(RaidTrialScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The name given here ends the test's name, so two cases must not share one.
INSTANTIATE_TEST_SUITE_P(Screens, RaidTrialScreenSizesTest, ::testing::ValuesIn(trialScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// The hints above the lineup's slots, the generals' names and the guard marks
// keep clear of each other and of the texts around them on every size.
TEST_F(ChangbanLabelsTest, TheLineupTextsKeepClearOfEachOtherOnEverySize)
{
    for (const StageCase& s : stages())
    {
        SCOPED_TRACE(s.name);
        // The stage lasts for one pass of the loop, so the hub and all boxes below belong to this
        // size alone.
        zr_test::ScopedStage stage(s.stage);
        ZR_SceneMain* hub = present();
        ASSERT_NE(nullptr, hub);
        lineup();
        hub->enterLayer(kMainLayerCampaign, kSubLayerChangban, false);
        zrtest::PumpFrames(30);
        ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
        ZR_LayerChangban* screen = campaign ? dynamic_cast<ZR_LayerChangban*>(campaign->getSubLayer()) : nullptr;
        ASSERT_NE(nullptr, screen);
        // Two guards marked, so that their marks show beside the hints.
        for (int slot : {3, 4})
        {
            // The touch lands on the slot's own origin, turned into world coordinates, so it
            // follows the slot to wherever this size puts it.
            const CCPoint at = screen->getSlot(slot)->convertToWorldSpace(CCPointZero);
            CCTouch* touch = hubtest::touchAt(at.x, at.y);
            // The handlers are called directly, without the dispatcher, so the test itself checks
            // that the touch was claimed before it sends the end.
            ASSERT_TRUE(screen->ccTouchBegan(touch, nullptr)) << slot;
            screen->ccTouchEnded(touch, nullptr);
        }
        // Stops here if a touch did not mark its guard, since the comparison below would then run
        // without the marks it is meant to cover.
        ASSERT_EQ(2, screen->getSelectCount());
        std::vector<std::pair<std::string, CCRect>> texts;
        shownTexts(screen, screen, texts);
        int hints = 0;
        for (const auto& t : texts)
            hints += t.first == "点击护驾" ? 1 : 0;
        // One hint for each of the six slots, though lineup() fills only five places and two
        // guards are marked. It also shows that the walk found the texts, as an empty list would
        // pass the pair checks.
        EXPECT_EQ(6, hints);
        // Each text of the lineup against every other shown text.
        std::vector<std::string> lineupTexts = {"点击护驾", "护驾"};
        for (int slot = 0; slot < 6; ++slot)
            if (screen->getGerName(slot) && screen->getGerName(slot)->isVisible())
                lineupTexts.push_back(screen->getGerName(slot)->getString());
        auto ofLineup = [&lineupTexts](const std::string& text) {
            return std::find(lineupTexts.begin(), lineupTexts.end(), text) != lineupTexts.end();
        };
        // j starts after i, so each pair is compared once and no text is compared with itself.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
            {
                // One text of the lineup is enough for a pair to count; two texts from elsewhere
                // on the page are skipped.
                if (!ofLineup(texts[i].first) && !ofLineup(texts[j].first))
                    continue;
                const CCRect& a = texts[i].second;
                const CCRect& b = texts[j].second;
                // across is the width the two boxes share, and gap is the height between them,
                // negative when they overlap. Boxes spanning x 10 to 60 and 50 to 90 share 10;
                // with y 100 to 120 and 121 to 140 the gap is 1, which fails, while a start at 122
                // gives 2 and passes. Texts side by side share no width and pass however close
                // they are.
                const float across = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
                const float gap = std::max(a.getMinY(), b.getMinY()) - std::min(a.getMaxY(), b.getMaxY());
                EXPECT_FALSE(across > 0 && gap < 2.0f)
                    << "\"" << texts[i].first << "\" " << zrtest::describeBox(a) << " and \"" << texts[j].first << "\" "
                    << zrtest::describeBox(b);
            }
    }
}

}  // namespace test_raid_trial_screen_sizes
