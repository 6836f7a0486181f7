// The general level-up screen: the preview, the auto-add, the feed request and
// the play of its reply, the close rule.

#include "GerUpdateTestSupport.h"

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "misc_nodes/CCProgressTimer.h"
#include "particle_nodes/CCParticleSystemQuad.h"

#include "Game/General/ZR_NodeGerList.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Window/ZR_MessageBox.h"

#include <cmath>
#include <tuple>

namespace test_ger_update {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace levelup;

namespace {

// Foods and candidates in this suite take ids from 2, 10, 11 or 100 upwards, so none of them
// collides with the target's id 1.
const unsigned long long kTarget = 1;

// Experience thresholds of the shipped table (the total at which a level ends).
const unsigned long long kExp21 = 177100, kExp22 = 202400, kExp24 = 260000, kExp25 = 292500;

// Each case compares whole label texts for a chosen food list. For "enough for level 23" the
// target holds 202300 and the two foods bring 150. The sum of 202450 passes 202400, where level 22
// ends, so the arrow points to 23.
TEST_F(LevelUpTest, PreviewAddsTheFoodAndStopsAtTheRoleLevel)
{
    // A food is given by its star and its own experience. Half of that experience counts, plus a
    // base amount for the star: two 5-star foods of 200000 bring 2 * (100000 + 200) = 200400.
    struct Food
    {
        int star;
        unsigned long long exp;
    };
    struct Case
    {
        const char* name;
        unsigned short level;
        unsigned long long exp;
        std::vector<Food> foods;
        // The cap for the preview. With 200400 gained the target would hold 377600, well past the
        // 292500 at which level 25 ends, yet the label stops at 25.
        unsigned short roleLevel;
        std::string gained, level_line;
    } cases[] = {
        {"no food: the current values on both sides", 22, kExp21 + 100, {}, 25, "可获取经验：0", "等级：22 -> 22"},
        // 600 * 0.5 + 10, 33 * 0.5 + 20 truncated
        {"1 and 2 stars", 22, kExp21 + 100, {{1, 600}, {2, 33}}, 25, "可获取经验：346", "等级：22 -> 22"},
        {"stars outside 1-5 add nothing", 22, kExp21 + 100, {{0, 5000}, {6, 5000}, {5, 0}}, 25, "可获取经验：200",
         "等级：22 -> 22"},
        {"enough for level 23", 22, kExp22 - 100, {{3, 0}, {4, 0}}, 25, "可获取经验：150", "等级：22 -> 23"},
        {"far past the role's level stops there", 22, kExp21 + 100, {{5, 200000}, {5, 200000}}, 25,
         "可获取经验：200400", "等级：22 -> 25"},
        {"above the role's level already: no arrow", 24, kExp24 - 10, {{1, 0}}, 20, "可获取经验：10", "等级：24"},
    };
    for (const Case& c : cases)
    {
        // Set before the screen is built, because the expected level line depends on the role's
        // level, which differs between the cases.
        ZR_RoleData::getInstance()->setLevel(c.roleLevel);
        // The ids 1 and 10 onwards are used again in every case, so the generals of the previous
        // case have to go first.
        ZR_GerManager::getInstance()->getGerDataArray()->removeAllObjects();
        owned(kTarget, kTargetType, c.level, c.exp);
        std::vector<unsigned long long> foods;
        for (size_t i = 0; i < c.foods.size(); ++i)
        {
            owned(10 + i, typeOfStar(c.foods[i].star), 1, c.foods[i].exp);
            foods.push_back(10 + i);
        }
        ZR_LayerGerUpdate* screen = screenFor(kTarget);
        ASSERT_NE(nullptr, screen) << c.name;
        choose(screen, foods);
        EXPECT_EQ(c.gained, line(screen, "可获取经验：")) << c.name;
        EXPECT_EQ(c.level_line, line(screen, "等级：")) << c.name;
        // A chosen food shows as exactly one child of its slot, also for the stars that add no
        // experience.
        for (size_t i = 0; i < c.foods.size(); ++i)
            EXPECT_EQ(1u, screen->getFoodSlot((int)i)->getChildrenCount()) << c.name << ": slot " << i;
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(LevelUpTest, PreviewShowsAttackAndLifeAtTheLevelReached)
{
    // The target starts exactly where level 21 ends, so the whole of level 22 is still ahead:
    // 202400 - 177100 = 25300 to the next level.
    owned(kTarget, kTargetType, 22, kExp21);
    // Half of this experience is exactly the distance from 177100 to 292500, and the 5-star base
    // adds 200 more. The preview therefore has enough to reach level 25, which the expected attack
    // and life use.
    owned(2, typeOfStar(5), 1, 2 * (kExp25 - kExp21));
    ZR_LayerGerUpdate* screen = screenFor(kTarget);
    EXPECT_EQ("下级需要经验：" + std::to_string(kExp22 - kExp21), line(screen, "下级需要经验："));
    choose(screen, {2});
    // The expected numbers come from the manager's own formulas, so this checks which levels the
    // screen passes in and how it writes the label, not the formulas themselves.
    EXPECT_EQ("攻击：" + std::to_string(ZR_GerManager::calGerAttack(600, 22, 0)) + " -> " +
                  std::to_string(ZR_GerManager::calGerAttack(600, 25, 0)),
              line(screen, "攻击："));
    EXPECT_EQ("生命：" + std::to_string(ZR_GerManager::calGerHP(4500, 22, 0)) + " -> " +
                  std::to_string(ZR_GerManager::calGerHP(4500, 25, 0)),
              line(screen, "生命："));
}

TEST_F(LevelUpTest, WithoutAGeneralTheButtonsAreOffAndTheLabelsEmpty)
{
    ZR_LayerGerUpdate* screen = screenFor(ZR_LayerGerUpdate::kNoGer);
    std::vector<CCControlButton*> buttons = all<CCControlButton>(screen);
    // Counts the disabled buttons among all those on the screen. Exactly two must be off, so the
    // test also fails if a further button is disabled without a general.
    int off = 0;
    for (CCControlButton* b : buttons)
        off += b->isEnabled() ? 0 : 1;
    EXPECT_EQ(2, off) << "the level-up and auto-add buttons";
    EXPECT_EQ("等级：", line(screen, "等级："));
    EXPECT_EQ("下级需要经验：", line(screen, "下级需要经验："));
    EXPECT_EQ(0.0f, screen->getExpBar()->getPercentage());
}

// The candidates get the ids 11, 12, 13 and so on in roster order, and the walk takes them from
// the end. In the third case 25 experience is missing up to 260000: general 13 brings 20, general
// 12 brings 10, and with 30 the need is met, so 11 is left alone.
TEST_F(LevelUpTest, AutoAddTakesUnplacedLowStarGeneralsUpToTheNeedAndEight)
{
    struct Case
    {
        const char* name;
        unsigned long long targetExp;
        int chosenBefore;
        // candidates appended to the roster after the target: star, experience, in the lineup
        std::vector<std::tuple<int, unsigned long long, bool>> roster;
        // Holds the complete list, with the foods chosen before in front. Empty means that the
        // click must leave the list as it was.
        std::vector<unsigned long long> expected;  // the food list after
        bool notice;
    } cases[] = {
        {"every candidate excluded", kExp21, 0, {{1, 0, true}, {3, 0, false}, {4, 0, false}}, {}, true},
        {"the role's level reached already", kExp24 + 10, 0, {{1, 0, false}, {2, 0, false}}, {}, true},
        // the walk goes from the roster's end; 10 + 20 is enough for ~30 more
        {"stops once the need is met", kExp24 - 25, 0, {{1, 0, false}, {1, 0, false}, {2, 0, false}}, {13, 12}, false},
        {"3 chosen and 5 more: stops at 8", kExp21, 3,
         {{1, 0, false}, {1, 0, false}, {2, 0, false}, {2, 0, false}, {1, 0, false}, {1, 0, false}},
         {100, 101, 102, 16, 15, 14, 13, 12}, false},
    };
    for (const Case& c : cases)
    {
        ZR_GerManager::getInstance()->getGerDataArray()->removeAllObjects();
        // The lineup has to start empty in each case: id 11 stands in it in the first case and
        // comes back as a free general in the later ones.
        ZR_TeamData::destroyInstance();
        ZR_TeamData::getInstance();
        owned(kTarget, kTargetType, 22, c.targetExp);
        std::vector<unsigned long long> before;
        for (int i = 0; i < c.chosenBefore; ++i)
        {
            // These foods enter the roster ahead of the candidates. The walk from the end fills
            // the five free places with 16 to 12 before it gets to general 11 or to these three.
            owned(100 + i, typeOfStar(1));
            before.push_back(100 + i);
        }
        for (size_t i = 0; i < c.roster.size(); ++i)
        {
            owned(11 + i, typeOfStar(std::get<0>(c.roster[i])), 1, std::get<1>(c.roster[i]));
            if (std::get<2>(c.roster[i]))
                standUp(2, 11 + i);
        }
        ZR_LayerGerUpdate* screen = screenFor(kTarget);
        choose(screen, before);
        boxes.lites.clear();
        boxes.waits.clear();
        // The counter runs on through all cases, so only the difference to this value tells
        // whether the click's own wait box was removed.
        int removals = boxes.removals;
        screen->onAutoUpdateClick(nullptr, 0);
        ASSERT_EQ(1u, boxes.waits.size()) << c.name;
        EXPECT_EQ("载入中", boxes.waits[0].first) << c.name;
        // The click itself only puts up the wait box. The list changes on a later frame, which is
        // why it is compared once before the frames are pumped and once after.
        EXPECT_EQ(before, ids(screen->getFoodList())) << c.name << ": added on the next step only";
        zrtest::PumpFrames(2);
        EXPECT_EQ(c.expected.empty() ? before : c.expected, ids(screen->getFoodList())) << c.name;
        EXPECT_EQ(removals + 1, boxes.removals) << c.name << ": the wait box goes";
        EXPECT_EQ(c.notice ? std::vector<std::string>{"没有未上阵的1，2星武将了"} : std::vector<std::string>{},
                  boxes.lites)
            << c.name;
        scene->removeAllChildrenWithCleanup(true);
    }
}

// First the refusals, each case breaking one condition while the others hold, then the question
// about 3-star food, and last a feed that needs no question. The generals set up here serve all
// three parts.
TEST_F(LevelUpTest, ButtonsRefuseInTheirOrderAndAskBeforeEatingThreeStars)
{
    owned(kTarget, kTargetType, 22, kExp21);
    owned(2, typeOfStar(2));
    owned(3, typeOfStar(3));
    // A second possible target, already at level 25, for the two cases that refuse because of the
    // role's level.
    owned(4, kTargetType, 25, kExp24);
    struct Case
    {
        const char* name;
        unsigned long long target;
        // The eight-food case repeats general 2, since the number of entries alone has to trigger
        // the refusal.
        std::vector<unsigned long long> foods;
        bool autoAdd;
        std::string lite;
    } cases[] = {
        {"level-up: the general is gone", 9, {2}, false, "请选择需要升级的武将."},
        {"level-up: no food", kTarget, {}, false, "请先选择被吞噬的武将."},
        {"level-up: at the role's level", 4, {2}, false, "武将等级不能大于主公等级."},
        {"auto-add: the general is gone", 9, {}, true, "请选择需要升级的武将."},
        {"auto-add: eight chosen", kTarget, {2, 2, 2, 2, 2, 2, 2, 2}, true, "无法再添加武将了,最多选择8个"},
        {"auto-add: at the role's level", 4, {}, true, "武将等级不能大于主公等级."},
    };
    for (const Case& c : cases)
    {
        ZR_LayerGerUpdate* screen = screenFor(c.target);
        choose(screen, c.foods);
        boxes.lites.clear();
        if (c.autoAdd)
            screen->onAutoUpdateClick(nullptr, 0);
        else
            screen->onUpdateClick(nullptr, 0);
        zrtest::PumpFrames(1);
        EXPECT_EQ(std::vector<std::string>{c.lite}, boxes.lites) << c.name;
        // A refusal must leave the choice untouched, so that the player can correct one thing and
        // try again.
        EXPECT_EQ(c.foods, ids(screen->getFoodList())) << c.name;
        EXPECT_TRUE(boxes.waits.empty()) << c.name;
        scene->removeAllChildrenWithCleanup(true);
    }
    // Checked once after the loop: none of the refused clicks may have sent a feed request to the
    // peer.
    EXPECT_TRUE(framesOf(*peer, 10422).empty());

    // A 3-star food: the box asks; "取消" does nothing, "继续" feeds.
    ZR_LayerGerUpdate* screen = screenFor(kTarget);
    choose(screen, {2, 3});
    screen->onUpdateClick(nullptr, 0);
    ASSERT_EQ(1u, boxes.boxes.size());
    // A reference into the recorded list, valid only until boxes.boxes is cleared further down.
    // Nothing may use it after that.
    const Boxes::Box& box = boxes.boxes[0];
    EXPECT_EQ("消耗提示", box.title);
    EXPECT_EQ("主公，消耗武将中包含了3星以上的武将，您是否需要继续？", box.text);
    EXPECT_EQ("继续", box.button1);
    EXPECT_EQ("取消", box.button2);
    EXPECT_EQ(nullptr, box.onButton2) << "the cancel button only closes the box";
    EXPECT_TRUE(boxes.waits.empty());
    zrtest::PumpFrames(3);
    EXPECT_TRUE(framesOf(*peer, 10422).empty()) << "nothing is sent before the choice";
    EXPECT_EQ((std::vector<unsigned long long>{2, 3}), ids(screen->getFoodList()));
    // The press on the first button is played by calling the recorded member pointer on the
    // recorded target, so both have to be set by the screen.
    ASSERT_NE(nullptr, box.onButton1);
    (box.target->*box.onButton1)(nullptr);
    ASSERT_EQ(1u, boxes.waits.size());
    EXPECT_EQ("吞噬中", boxes.waits[0].first);
    EXPECT_EQ(600.0f, boxes.waits[0].second);
    ASSERT_TRUE(gerscreens::waitForFramesOf(*peer, 10422, 1));
    // The expected request carries the target, the number of foods and then their ids in the order
    // chosen. 28 B6 is 10422 in hex, and 1F is 31, the length of the whole frame: 5 bytes of head,
    // 8 for the target, 2 for the count and 16 for two foods.
    EXPECT_EQ(std::vector<std::string>{"00 1F 00 28 B6 " + hex64(kTarget) + " 00 02 " + hex64(2) + " " + hex64(3)},
              framesOf(*peer, 10422));

    // Without a 3-star food there is no question.
    boxes.boxes.clear();
    // No reply has arrived, so the list still holds 2 and 3. Index 1 is the 3-star general, and
    // only the 2-star one remains.
    screen->getFoodList()->removeObjectAtIndex(1);
    screen->onUpdateClick(nullptr, 0);
    EXPECT_TRUE(boxes.boxes.empty());
    // The peer keeps the first request, so the second feed shows as a total of two frames.
    ASSERT_TRUE(gerscreens::waitForFramesOf(*peer, 10422, 2));
}

// The reply as the dispatcher hands it: the general manager first, then the screen.
void deliverEat(ZR_LayerGerUpdate* screen, const std::string& payload)
{
    // The reference from makeResponse is held until both handlers have run and is given back at
    // the end of this helper.
    cocos2d::extension::SocketResponse* r = gerscreens::makeResponse(10423, payload);
    ZR_GerManager::getInstance()->onServerMsgRecv(nullptr, r);
    screen->onServerMsgRecv(nullptr, r);
    r->release();
}

// Hands the target's new level and experience to the manager alone. The screen is not told, so a
// test calls this before deliverEat, whose reply makes the screen play up to the values the
// manager then holds.
void deliverUpdate(unsigned long long id, unsigned short level, unsigned long long exp)
{
    // Only the id, the level and the experience vary; the bytes between them are the same for
    // every call.
    cocos2d::extension::SocketResponse* r = gerscreens::makeResponse(
        10405, hex64(id) + " 00 00 " + zrtest::HexOf(level, 2) + " 00 00 01 00 00 00 10 00 00 00 00 00 00 00 00 00 " +
                   hex64(exp));
    ZR_GerManager::getInstance()->onServerMsgRecv(nullptr, r);
    r->release();
}

TEST_F(LevelUpTest, AFeedOfThreeLevelsStepsTheCounterThreeTimes)
{
    owned(kTarget, kTargetType, 21, kExp21 - 1000);
    owned(2, typeOfStar(2));
    owned(3, typeOfStar(1));
    ZR_LayerGerUpdate* screen = screenFor(kTarget);
    choose(screen, {2, 3});
    screen->onUpdateClick(nullptr, 0);
    ASSERT_TRUE(gerscreens::waitForFramesOf(*peer, 10422, 1));
    // The level gain comes from this update and not from the worth of the two foods. With 250000
    // held, 10000 are missing to the end of level 24, as the label must say at the end.
    const unsigned long long exp = kExp24 - 10000;  // level 24, partly filled
    deliverUpdate(kTarget, 24, exp);
    int removals = boxes.removals;
    deliverEat(screen, "01 " + hex64(kTarget));
    EXPECT_EQ(removals + 1, boxes.removals) << "the wait box goes";
    EXPECT_TRUE(screen->getFoodList()->count() == 0);
    EXPECT_EQ(nullptr, ZR_GerManager::getInstance()->getGerDataByUID(2)) << "the food is eaten";
    for (int i = 0; i < ZR_LayerGerUpdate::kMaxFood; ++i)
        EXPECT_EQ(i < 2, screen->getFeedEffect(i)->isVisible()) << "effect " << i;

    // Frames of 1/60 s: the label's steps and the bar's turns back to 0.
    std::vector<int> levels{screen->getShownLevel()};
    // A wrap is a drop of more than 50 points between two frames. Smaller drops do not count, and
    // the sampling may miss the exact 100, so from 90 upwards the bar is taken as full.
    int wraps = 0;
    float last = screen->getExpBar()->getPercentage();
    bool full = false;
    for (int f = 0; f < 120; ++f)
    {
        zrtest::PumpFrames(1, 1.0f / 60.0f);
        float now = screen->getExpBar()->getPercentage();
        full = full || now >= 90.0f;
        if (now + 50 < last)
            ++wraps;
        last = now;
        if (screen->getShownLevel() != levels.back())
            levels.push_back(screen->getShownLevel());
    }
    EXPECT_EQ((std::vector<int>{21, 22, 23, 24}), levels);
    EXPECT_TRUE(full);
    EXPECT_GE(wraps, 2) << "two full passes from 0";
    // calExpPercent gives a fraction, the bar counts to 100. After 120 frames, two seconds of
    // play, the bar must rest on the manager's value.
    EXPECT_NEAR(ZR_GerManager::getInstance()->calExpPercent(24, exp) * 100.0f,
                screen->getExpBar()->getPercentage(), 0.01f);
    // After the feed the level stands without an arrow, unlike the preview with no food on a
    // freshly opened screen, which reads "22 -> 22".
    EXPECT_EQ("等级：24", line(screen, "等级："));
    EXPECT_EQ("下级需要经验：10000", line(screen, "下级需要经验："));
    EXPECT_EQ("可获取经验：0", line(screen, "可获取经验："));
}

// The food is worth 600 * 0.5 + 10 = 310, the same amount the update adds. Of the 25300 that level
// 22 needs this is about 1.2 %, and the shown level must stay at 22.
TEST_F(LevelUpTest, AFeedWithinTheLevelMovesOnlyTheBar)
{
    owned(kTarget, kTargetType, 22, kExp21);
    owned(2, typeOfStar(1), 1, 600);
    ZR_LayerGerUpdate* screen = screenFor(kTarget);
    choose(screen, {2});
    screen->onUpdateClick(nullptr, 0);
    deliverUpdate(kTarget, 22, kExp21 + 310);
    deliverEat(screen, "01 " + hex64(kTarget));
    zrtest::PumpFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(22, screen->getShownLevel());
    EXPECT_NEAR(100.0f * 310 / (kExp22 - kExp21), screen->getExpBar()->getPercentage(), 0.01f);
}

// A failed feed: the manager's box stays on the running scene, the screen plays
// nothing and keeps the chosen food.
TEST_F(LevelUpTest, AFailedFeedLeavesTheManagersBoxAndPlaysNothing)
{
    // Without the recording sink the message boxes become real nodes, which the test can then look
    // up by tag in the scene.
    ZR_Message::setSink(nullptr);
    owned(kTarget, kTargetType, 22, kExp21 + 100);
    owned(2, typeOfStar(1), 1, 600);
    ZR_LayerGerUpdate* screen = screenFor(kTarget);
    choose(screen, {2});
    // Two replies with a failure code and its text, and one with no bytes at all. For the empty
    // one only the presence of the box is checked, as it has no expected text.
    struct Case
    {
        const char* payload;
        const char* text;
    } cases[] = {{"02", "被吞噬武将有已上阵武将"}, {"06", "数据不存在"}, {"", nullptr}};
    for (const Case& c : cases)
    {
        screen->cs_ger_eat();
        // The empty case leaves out the id too, so the handlers get a reply they cannot read any
        // field from.
        std::string payload = *c.payload ? std::string(c.payload) + " " + hex64(kTarget) : "";
        deliverEat(screen, payload);
        zrtest::PumpFrames(3, 1.0f / 60.0f);
        CCNode* box = scene->getChildByTag(kZRMessageBoxTag);
        ASSERT_NE(nullptr, box) << c.payload << ": the failure box stays";
        if (c.text)
            EXPECT_NE(nullptr, gerscreens::labelShowing(box, c.text)) << c.payload;
        for (int i = 0; i < ZR_LayerGerUpdate::kMaxFood; ++i)
            EXPECT_FALSE(screen->getFeedEffect(i)->isVisible()) << c.payload << ": effect " << i;
        EXPECT_EQ((std::vector<unsigned long long>{2}), ids(screen->getFoodList())) << c.payload;
        EXPECT_NE(nullptr, ZR_GerManager::getInstance()->getGerDataByUID(2));
        EXPECT_EQ(1u, screen->getFoodSlot(0)->getChildrenCount()) << "the slot still shows the food";
        // A box left over here would be found by the tag lookup of the next case and would hide
        // that its own box is missing.
        ZR_Message::removeALLMessage();
        zrtest::PumpFrames(1);
    }
}

// Where the experience table has no step for the level the bar shows 0 %.
TEST_F(LevelUpTest, TheBarShowsNothingWhereTheTableHasNoStep)
{
    // Levels 2 to 4 and 6 are absent from this table. With an absent level counted as 0, level 3
    // has a step of 0 - 0, level 2 one of 0 - 100 and level 6 one of 0 - 50.
    std::string path = zrtest::WriteDataFile("xml/levelup_exp.xml",
                                             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<levels>\n"
                                             "  <level value=\"0\" exp=\"0\"/>\n  <level value=\"1\" exp=\"100\"/>\n"
                                             "  <level value=\"5\" exp=\"50\"/>\n</levels>\n");
    // The manager is built anew to get rid of the shipped table. The new instance needs its
    // templates loaded again as well, before generals are added to it.
    ZR_GerManager::destroyInstance();
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    ASSERT_TRUE(manager->initTemplete(zrtest::WriteDataFile("xml/levelup_general.xml", templates()).c_str()));
    ASSERT_TRUE(manager->initExp(path.c_str()));
    struct Case
    {
        unsigned short level;
        unsigned long long exp;
    } cases[] = {{3, 120}, {2, 120}, {6, 60}};  // a step of 0, two below 0
    for (const Case& c : cases)
    {
        manager->getGerDataArray()->removeAllObjects();
        owned(kTarget, kTargetType, c.level, c.exp);
        owned(2, typeOfStar(1));
        ZR_LayerGerUpdate* screen = screenFor(kTarget);
        float shown = screen->getExpBar()->getPercentage();
        EXPECT_EQ(0.0f, shown) << "level " << c.level;
        choose(screen, {2});
        screen->onUpdateClick(nullptr, 0);
        // No update comes before this reply, so the level stays the same and the play runs on the
        // level without a usable step.
        deliverEat(screen, "01 " + hex64(kTarget));
        zrtest::PumpFrames(40, 1.0f / 60.0f);
        shown = screen->getExpBar()->getPercentage();
        // Dividing by a step of 0 would give infinity or NaN. This check names that cause, while
        // the next one covers a wrong but finite value.
        EXPECT_TRUE(std::isfinite(shown)) << "level " << c.level;
        EXPECT_EQ(0.0f, shown) << "level " << c.level;
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(LevelUpTest, TheRosterPickerHandsAnotherGeneralBack)
{
    owned(kTarget, kTargetType, 22, kExp21);
    owned(5, typeOfStar(4), 13, 40000);
    owned(2, typeOfStar(1));
    ZR_LayerGerUpdate* screen = screenFor(kTarget);
    // Keeps the pointer valid while the picker is opened and the general is swapped, whatever
    // happens to the screen in the scene. The release at the end of the test pairs with it.
    screen->retain();
    choose(screen, {2});
    screen->onChangeGer(nullptr);
    ZR_NodeGerList* list = dynamic_cast<ZR_NodeGerList*>(scene->getChildren()->lastObject());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(ZR_NodeGerList::kLayerUpdateTarget, list->getLayerType());
    // The picker has to know the screen it was opened from, as the chosen general goes back there.
    EXPECT_EQ(screen, list->getLogicParent());
    // Plays the choice in the picker by calling the screen directly with the id of the level 13
    // general.
    screen->readLoadGer(5);
    EXPECT_EQ(5ULL, screen->getGerID());
    EXPECT_EQ(0u, screen->getFoodList()->count()) << "the food starts anew";
    EXPECT_EQ("等级：13 -> 13", line(screen, "等级："));
    // Loading another general must replace the screen's content and not stack a second copy on the
    // old one.
    EXPECT_EQ(1u, all<ZR_LayerGerUpdate>(screen).size());
    EXPECT_EQ(1u, all<CCProgressTimer>(screen).size()) << "one bar, not two";
    screen->release();
}

// A probe page: counts its refreshes.
class ProbePage : public ZR_LayerGerEquipment
{
public:
    static ProbePage* make(long long uid)
    {
        ProbePage* page = new ProbePage();
        page->init(uid);
        page->autorelease();
        return page;
    }
    // Counts the call and then passes it on, so the page still refreshes as it does outside the
    // test.
    void onResetWnd() override
    {
        ++resets;
        ZR_LayerGerEquipment::onResetWnd();
    }
    int resets = 0;
};

// A bare window that only counts its refreshes. It stands for any opener other than the equipment
// page.
class ProbeWindow : public ZR_LayerWindow
{
public:
    static ProbeWindow* make()
    {
        ProbeWindow* w = new ProbeWindow();
        w->init();
        w->autorelease();
        return w;
    }
    void onResetWnd() override { ++resets; }
    int resets = 0;
};

// The screen is pushed over the window that opens it, the equipment page too:
// closing marks that window for refresh, so that it shows the level gained.
TEST_F(LevelUpTest, ClosingRefreshesTheWindowBelowTheEquipmentPageToo)
{
    owned(kTarget, kTargetType, 22, kExp21);
    standUp(1, kTarget);
    {
        ProbePage* page = show(ProbePage::make(kTarget));
        zrtest::PumpFrames(2);
        // Opening the page may already have refreshed it during the pumped frames, so only the
        // increase counts from here on.
        int resets = page->resets;
        page->onLevelUpClick(nullptr);
        ZR_LayerGerUpdate* screen = dynamic_cast<ZR_LayerGerUpdate*>(scene->getChildren()->lastObject());
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(kTarget, screen->getGerID());
        screen->onCloseClick(nullptr, 0);
        // The close and the refresh of the marked window are given two frames to take effect
        // before they are checked.
        zrtest::PumpFrames(2);
        EXPECT_EQ(page, scene->getChildren()->lastObject());
        EXPECT_EQ(resets + 1, page->resets) << "the page is marked for refresh";
        scene->removeAllChildrenWithCleanup(true);
    }
    {
        ProbeWindow* below = show(ProbeWindow::make());
        ZR_LayerGerUpdate* screen = ZR_LayerGerUpdate::create(kTarget);
        below->pushLayer(screen, true);
        screen->onCloseClick(nullptr, 0);
        zrtest::PumpFrames(2);
        EXPECT_EQ(below, scene->getChildren()->lastObject());
        EXPECT_EQ(1, below->resets) << "elsewhere the window below is refreshed";
    }
}

}  // namespace

}  // namespace test_ger_update
