// The treasure refine screen and its food picker from their shipped layouts:
// what the screen shows before and after a choice, the refusals, the request,
// the replies (success with and without ranks gained, refusal, cut), the
// automatic choice, and the picker's two modes editing the screen's food list.

#include "TreasureUpgradeTestSupport.h"
#include "ZR_DescriptionCommonTable.h"
#include "DescriptionCommonUnit.h"
#include "GUI/CCLabelFX/CCLabelFX.h"

#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "misc_nodes/CCProgressTimer.h"

namespace test_treasure_refine {

// Drives the refine screen and its food picker from a bag filled by hand, calling the button
// handlers directly. Each test puts treasures in the item manager, calls listed() and then creates
// a screen from a UID. Food passes through the screen's own list, which the test, the automatic
// choice or the picker edits. What a click sends is read through sent(), what it shows through the
// recorded boxes, notices and waits, and server replies are fed in with reply(). Frames are run by
// hand, because some effects land only on a later frame.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace treasuretest;

namespace {

class RefineTest : public TreasureTest
{
protected:
    ZR_LayerTreasureEnhance* screenFor(unsigned long long uid) { return shownOnScene(ZR_LayerTreasureEnhance::create(uid)); }

    // Puts food straight into the screen's list and then refreshes the screen so that its labels
    // take the new list into account. The items are looked up in the manager, so each UID must
    // already be in the bag.
    void choose(ZR_LayerTreasureEnhance* screen, std::initializer_list<unsigned long long> foods)
    {
        for (unsigned long long uid : foods)
            screen->getFoodList()->addObject(manager->getItemDataByUID(uid));
        screen->onResetWnd();
    }

    // The manager's attribute value as text. Kinds are counted from 3 in that lookup, so kind 13
    // is read at index 10, and a kind below 3 would wrap around to a huge index.
    std::string attr(unsigned short kind, unsigned char rank)
    {
        return std::to_string(manager->getTresureOtherAttributeValue((unsigned short)(kind - 3), rank));
    }
};

}  // namespace

TEST_F(RefineTest, ShowsTheTreasureItsExperienceAndWhatTheFoodWouldBring)
{
    struct Case
    {
        const char* name;
        unsigned char rank;
        // Total experience, not progress within the rank: at rank 2 a total of 250 shows as
        // 50/100, because that rank starts at 200.
        unsigned short exp;
        // Each food brings its own experience plus 10. One of 90 therefore gives 100, which lifts
        // 250 to 350 and previews rank 3.
        std::vector<unsigned short> foods;  // experience of each food
        const char* exp_;
        const char* rankLine;
        const char* gain;
        // Counted from the experience held up to the start of the next rank: 300 - 250 = 50 at
        // rank 2. Rank 3 with 0 experience needs the whole 400, although its bar reads 0/100.
        const char* next;
    } cases[] = {
        {"rank 0, no food", 0, 0, {}, "经验：0/100", "品阶：+0 -> +0", "可获经验：0", "下阶需要:100"},
        {"two foods of experience 0 give 10 each", 0, 0, {0, 0}, "经验：0/100", "品阶：+0 -> +0", "可获经验：20",
         "下阶需要:100"},
        {"within rank 2", 2, 250, {90}, "经验：50/100", "品阶：+2 -> +3", "可获经验：100", "下阶需要:50"},
        // 16 bits would wrap the food's 65546 to 10 and preview rank 0
        {"food beyond 16 bits", 0, 0, {32763, 32763}, "经验：0/100", "品阶：+0 -> +9", "可获经验：65546",
         "下阶需要:100"},
        // the server's rank stands when its experience lies below the rank's start
        {"experience behind the rank", 3, 0, {0}, "经验：0/100", "品阶：+3 -> +3", "可获经验：10", "下阶需要:400"},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        // Every case uses UID 1 and food UIDs from 10 again, so the bag has to be emptied before
        // it is refilled.
        manager->getItemDataArray()->removeAllObjects();
        treasure(1, kSigil, c.rank, c.exp);
        unsigned long long uid = 10;
        std::vector<unsigned long long> foods;
        for (unsigned short e : c.foods)
        {
            treasure(uid, kCharm, 0, e);
            foods.push_back(uid++);
        }
        listed();
        ZR_LayerTreasureEnhance* screen = screenFor(1);
        ASSERT_NE(nullptr, screen) << c.name;
        for (unsigned long long f : foods)
            screen->getFoodList()->addObject(manager->getItemDataByUID(f));
        screen->onResetWnd();
        EXPECT_EQ(c.exp_, line(screen, "经验：")) << c.name;
        EXPECT_EQ(c.rankLine, line(screen, "品阶：")) << c.name;
        EXPECT_EQ(c.gain, line(screen, "可获经验：")) << c.name;
        EXPECT_EQ(c.next, line(screen, "下阶需要")) << c.name;
        // When no label matches, line() returns a text starting with "<no ", so finding the name
        // at position 0 shows that a label really begins with it.
        EXPECT_EQ(0u, line(screen, "试炼符印").find("试炼符印")) << c.name;
    }

    // the attribute lines: now -> at the preview rank; kind 13 in percent
    scene->removeAllChildren();
    manager->getItemDataArray()->removeAllObjects();
    treasure(1, kSigil, 2, 250);
    treasure(2, kCharm, 0, 90);
    listed();
    ZR_LayerTreasureEnhance* screen = screenFor(1);
    // The food's 90 plus 10 raises 250 to 350, so the attribute lines below compare rank 2 with
    // rank 3.
    choose(screen, {2});
    EXPECT_EQ("物理伤害加成 : " + attr(3, 2) + "->" + attr(3, 3), line(screen, "物理伤害加成"));
    char percent[64];
    // The stored value is in hundredths of a percent: 250 would print as 2.50%.
    snprintf(percent, sizeof(percent), "吸血 : %.2f%%->%.2f%%", atoi(attr(13, 2).c_str()) / 100.0,
             atoi(attr(13, 3).c_str()) / 100.0);
    EXPECT_EQ(percent, line(screen, "吸血"));

    // The name takes the quality row's colour as its fill; the label itself is not tinted.
    DescriptionCommonUnit* row = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", 4);
    ASSERT_NE(nullptr, row);
    CCLabelFX* name = nullptr;
    // The label is recognised by its text starting with the treasure's name, since more may follow
    // the name; if several match, the last one is kept.
    for (CCLabelFX* label : widgettest::nodesOf<CCLabelFX>(screen))
        if (std::string(label->getString()).find(manager->realName(1)) == 0) name = label;
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(row->queryValue("r")->toInt(), name->getFillColor().r);
    EXPECT_EQ(row->queryValue("g")->toInt(), name->getFillColor().g);
    EXPECT_EQ(row->queryValue("b")->toInt(), name->getFillColor().b);
    EXPECT_EQ(255, name->getColor().g);
    EXPECT_EQ(255, name->getColor().b);
}

// Rank 9 has no next rank to count towards, so the experience line turns to dashes and the rank
// line loses its arrow. What stands below depends on the type: kCrown gets the forge text, kSigil
// the tip, and kCharm keeps the refine button even at this rank.
TEST_F(RefineTest, AtTheFullRankTheButtonsGiveWayToTheForgeOrTheTip)
{
    struct Case
    {
        unsigned short type;
        bool forge, tip, buttons;
    } cases[] = {{kCrown, true, false, false}, {kSigil, false, true, false}, {kCharm, false, false, true}};
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        manager->getItemDataArray()->removeAllObjects();
        treasure(1, c.type, 9, 1400);
        listed();
        ZR_LayerTreasureEnhance* screen = screenFor(1);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ("经验：--/--", line(screen, "经验：")) << c.type;
        EXPECT_EQ("品阶：+9", line(screen, "品阶：")) << c.type;
        // This is the placeholder line() gives for no match: at full rank the line must be absent,
        // not shown with a zero.
        EXPECT_EQ("<no 下阶需要>", line(screen, "下阶需要")) << c.type;
        EXPECT_EQ(c.forge, widgettest::hasText(screen, "宝物已满阶，可以至尊")) << c.type;
        EXPECT_EQ(c.tip, widgettest::hasText(screen, "宝物已达到最高品阶")) << c.type;
        EXPECT_EQ(c.buttons, widgettest::hasText(screen, "精炼")) << c.type;

        // another treasure below the full rank brings the buttons back
        treasure(2, kSigil, 1, 150);
        listed();
        // The same screen is switched instead of a new one being made, so whatever was hidden for
        // rank 9 has to be shown again by the reset itself.
        screen->resetItemUID(2);
        zr_test::runFrames(2, 1.0f / 60.0f);
        EXPECT_TRUE(widgettest::hasText(screen, "精炼")) << c.type;
        EXPECT_TRUE(widgettest::hasText(screen, "自动添加")) << c.type;
        EXPECT_FALSE(widgettest::hasText(screen, "宝物已满阶，可以至尊")) << c.type;
        EXPECT_FALSE(widgettest::hasText(screen, "宝物已达到最高品阶")) << c.type;
    }
}

TEST_F(RefineTest, RefineRefusesOrAsksBeforeItSends)
{
    treasure(1, kSigil, 2, 250);
    treasure(2, kCharm, 0, 0);
    treasure(3, kCharm, 3, 300);
    treasure(4, kSigil, 9, 1000);
    treasure(5, kCrown, 9, 1400);
    listed();

    // no food: the notice, nothing sent
    ZR_LayerTreasureEnhance* screen = screenFor(1);
    // Reading sent() also empties it. This call drops anything sent during the setup, so that the
    // next check sees the click's requests alone.
    sent();
    screen->onUpdateClick(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"炼化至少需要一张宝物卡。"}, boxes.lites);
    EXPECT_EQ(std::vector<std::string>{}, sent());

    // refined food: the box; cancelling sends nothing, confirming sends
    choose(screen, {2, 3});
    // Treasure 3 is at rank 3, and one refined food is enough for the whole choice to need
    // confirming. Unrefined food alone is sent without a box.
    screen->onUpdateClick(nullptr, 0);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(" ", boxes.boxes[0].title);
    EXPECT_EQ("有炼化过的宝物会被吞噬，请确定是否需要吞噬掉它？", boxes.boxes[0].text);
    EXPECT_EQ("确定", boxes.boxes[0].button1);
    EXPECT_EQ("取消", boxes.boxes[0].button2);
    // The cancel button has no handler, so cancelling can do nothing but close the box; the
    // request hangs on the first button alone.
    EXPECT_EQ(nullptr, boxes.boxes[0].onButton2);
    EXPECT_TRUE(sent().empty());
    (boxes.boxes[0].target->*boxes.boxes[0].onButton1)(nullptr);
    // The request holds the refined treasure's UID, a 64-bit zero, a 16-bit count of the food and
    // then the food's UIDs in the order they were chosen.
    EXPECT_EQ(std::vector<std::string>{request(10633, U64(1) + U64(0) + U16(2) + U64(2) + U64(3))}, sent());
    // The screen stays not ready from the sending until a reply arrives or the wait runs out,
    // which keeps a second click from sending the same food twice.
    EXPECT_FALSE(screen->isReady());
    ASSERT_EQ(1u, boxes.waits.size());
    EXPECT_EQ(60.0f, boxes.waits[0].seconds);

    // while waiting, the buttons do nothing
    boxes.clear();
    screen->onUpdateClick(nullptr, 0);
    screen->onAutoUpdateClick(nullptr, 0);
    screen->onChangeGer(nullptr);
    EXPECT_TRUE(boxes.lites.empty() && boxes.boxes.empty() && boxes.waits.empty());
    EXPECT_TRUE(sent().empty());

    // full rank: a 4-star treasure says so, a 5-star one opens the forge in its place
    boxes.clear();
    ZR_LayerTreasureEnhance* full = screenFor(4);
    full->onUpdateClick(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"已经达到最大品阶."}, boxes.lites);
    ZR_LayerTreasureEnhance* crown = screenFor(5);
    // The click takes this screen off its parent, which could release the last reference to it.
    // The extra one keeps the pointer valid for the getParent() check and is given back below.
    crown->retain();
    crown->onUpdateClick(nullptr, 0);
    EXPECT_EQ(nullptr, crown->getParent());
    ZR_LayerTreasureForge* forge = widgettest::nodesOf<ZR_LayerTreasureForge>(scene).empty()
                                       ? nullptr
                                       : widgettest::nodesOf<ZR_LayerTreasureForge>(scene)[0];
    ASSERT_NE(nullptr, forge);
    EXPECT_EQ(5ULL, forge->getItemID());
    crown->release();

    // a treasure that left the bag is refused, not read
    boxes.clear();
    ZR_LayerTreasureEnhance* gone = screenFor(4);
    // The treasure leaves the bag after the screen was made for it, so the click has to look the
    // UID up again and cope with finding nothing.
    drop(4);
    gone->onUpdateClick(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"请选择需要炼化的宝物."}, boxes.lites);
    EXPECT_TRUE(sent().empty());
}

TEST_F(RefineTest, AWaitThatRunsOutWithoutAReplyMakesTheScreenUsableAgain)
{
    treasure(1, kSigil, 0, 0);
    treasure(2, kCharm, 0, 0);
    listed();
    ZR_LayerTreasureEnhance* screen = screenFor(1);
    choose(screen, {2});
    screen->onUpdateClick(nullptr, 0);
    ASSERT_EQ(1u, boxes.waits.size());
    // No reply is delivered in this test. The callback recorded with the wait is called by hand in
    // place of sixty seconds of frames.
    ASSERT_NE(nullptr, boxes.waits[0].callback);
    EXPECT_FALSE(screen->isReady());
    (boxes.waits[0].target->*boxes.waits[0].callback)();
    EXPECT_TRUE(screen->isReady());
    // Drops the first click's request, so the count below is the second click's alone. That one
    // can send only because the food list survived the timeout; an empty list would be refused
    // with a notice.
    sent();
    screen->onUpdateClick(nullptr, 0);
    EXPECT_EQ(1u, sent().size());
}

TEST_F(RefineTest, RepliesPlayWhatTheItemManagerApplied)
{
    struct Case
    {
        const char* name;
        // The reply is a result byte, followed on success by the treasure's UID, its new rank in 8
        // bits and its new total experience in 16 bits. Result 1 is success and 4 means the
        // treasure is at full rank.
        std::string payload;
        // Only a complete success eats the food. After a refusal or a cut reply it must still be
        // both in the screen's list and in the bag.
        bool foodEaten;
        // While the bar runs, the label shows a rank without an arrow. Going from 2 to 5 passes +3
        // and +4; the final rank appears in the usual form with the arrow, so it is not among the
        // steps.
        std::vector<std::string> rankSteps;  // the rank label during the bar's run
        const char* rankAfter;
        const char* box;
    } cases[] = {
        {"no rank gained", U8(1) + U64(1) + U8(2) + U16(260), true, {}, "品阶：+2 -> +2", nullptr},
        {"ranks 2 to 5", U8(1) + U64(1) + U8(5) + U16(560), true, {"品阶：+3", "品阶：+4"}, "品阶：+5 -> +5", nullptr},
        {"refused: full rank", U8(4), false, {}, "品阶：+2 -> +2", "该宝物已满阶"},
        {"cut after the result", U8(1) + U64(1), false, {}, "品阶：+2 -> +2", nullptr},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        zr_test::runFrames(1, 1.0f / 60.0f);
        manager->getItemDataArray()->removeAllObjects();
        treasure(1, kSigil, 2, 250);
        treasure(2, kCharm, 0, 0);
        listed();
        ZR_LayerTreasureEnhance* screen = screenFor(1);
        choose(screen, {2});
        screen->onUpdateClick(nullptr, 0);
        sent();
        boxes.clear();
        reply(screen, 10634, c.payload);
        // Checked before any frame has run: handling the reply makes the screen ready at once,
        // whether it was a success, a refusal or cut short, and does not wait for the bar.
        EXPECT_TRUE(screen->isReady()) << c.name;
        EXPECT_EQ(c.foodEaten ? 0u : 1u, screen->getFoodList()->count()) << c.name;
        EXPECT_EQ(c.foodEaten, manager->getItemDataByUID(2) == nullptr) << c.name;
        if (c.box)
        {
            ASSERT_EQ(1u, boxes.boxes.size()) << c.name;
            EXPECT_EQ("精炼失败", boxes.boxes[0].title);
            EXPECT_EQ(c.box, boxes.boxes[0].text);
        }
        std::vector<std::string> steps;
        // Sixty frames of 0.05 seconds give the bar three seconds to finish. The steps are short
        // so that each rank on the way stays on the label for at least one sample.
        for (int frame = 0; frame < 60; ++frame)
        {
            zr_test::runFrames(1, 0.05f);
            std::string now = line(screen, "品阶：");
            // A line with an arrow is the resting form and is skipped. The same label seen in
            // consecutive frames counts as one step.
            if (now.find("->") == std::string::npos && (steps.empty() || steps.back() != now))
                steps.push_back(now);
        }
        EXPECT_EQ(c.rankSteps, steps) << c.name;
        EXPECT_EQ(c.rankAfter, line(screen, "品阶：")) << c.name;
        // Treasure 2 has no experience of its own and so is worth 10 as long as it stays in the
        // list; once eaten, the preview falls to 0.
        EXPECT_EQ("可获经验：" + std::string(c.foodEaten ? "0" : "10"), line(screen, "可获经验：")) << c.name;
    }
}

TEST_F(RefineTest, AutomaticChoiceAddsUnrefinedTreasuresFromTheEndUntilRankNine)
{
    // rank 8 of 4 stars ends at 900
    treasure(1, kSigil, 0, 0);
    treasure(2, kCharm, 0, 100);      // chosen by hand
    treasure(3, kCharm, 0, 100);      // chosen by hand
    treasure(4, kCharm, 0, 300);      // would be third
    treasure(5, kCharm, 0, 0, 9001);  // worn
    treasure(6, kCharm, 2, 200);      // refined
    treasure(7, kJade, 0, 0);         // 5 stars
    treasure(8, kCharm, 0, 150);      // first from the end
    listed();
    ZR_LayerTreasureEnhance* screen = screenFor(1);
    choose(screen, {2, 3});
    screen->onAutoUpdateClick(nullptr, 0);
    ASSERT_EQ(1u, boxes.waits.size());
    EXPECT_EQ(600.0f, boxes.waits[0].seconds);
    EXPECT_EQ(2u, screen->getFoodList()->count()) << "chosen on the next frame";
    zr_test::runFrames(2, 1.0f / 60.0f);
    // The food chosen by hand keeps its place. From the end, 8 is taken, 7, 6 and 5 are passed
    // over, and 4 takes the last place. Together they bring 110 + 110 + 160 + 310 = 690, still
    // short of 900, so here the limit of four ends the choice.
    EXPECT_EQ((std::vector<unsigned long long>{2, 3, 8, 4}), uids(screen->getFoodList()));
    EXPECT_EQ(std::vector<std::string>{}, sent()) << "the player confirms with the refine button";

    // four already: the box
    boxes.clear();
    screen->onAutoUpdateClick(nullptr, 0);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("选择宝物", boxes.boxes[0].title);
    EXPECT_EQ("无法在添加宝物了最多选择4个", boxes.boxes[0].text);

    // enough with the first: no more is added
    scene->removeAllChildren();
    manager->getItemDataArray()->removeAllObjects();
    treasure(1, kSigil, 0, 0);
    treasure(4, kCharm, 0, 300);
    treasure(8, kCharm, 0, 950);
    listed();
    screen = screenFor(1);
    screen->onAutoUpdateClick(nullptr, 0);
    zr_test::runFrames(2, 1.0f / 60.0f);
    // Treasure 8 brings 950 + 10 = 960, past the 900 where rank 9 begins, so 4 stays out although
    // it qualifies and three places are free.
    EXPECT_EQ(std::vector<unsigned long long>{8}, uids(screen->getFoodList()));

    // no candidate: the notice and nothing chosen
    scene->removeAllChildren();
    manager->getItemDataArray()->removeAllObjects();
    treasure(1, kSigil, 0, 0);
    // Refined food can be picked by hand but is no candidate for the automatic choice, so this bag
    // offers it nothing.
    treasure(6, kCharm, 2, 200);
    listed();
    boxes.clear();
    screen = screenFor(1);
    screen->onAutoUpdateClick(nullptr, 0);
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(std::vector<std::string>{"没有未升阶宝物"}, boxes.lites);
    EXPECT_EQ(0u, screen->getFoodList()->count());
}

TEST_F(RefineTest, TheFoodPickerEditsTheScreensFoodListInPlace)
{
    treasure(1, kSigil, 0, 0);
    treasure(2, kCharm, 0, 0);
    treasure(3, kCharm, 3, 300);      // refined: listed
    treasure(4, kCharm, 0, 0, 9001);  // worn: not listed
    treasure(5, kJade, 0, 0);         // 5 stars: not listed
    treasure(6, kSigil, 0, 0);
    treasure(7, kCharm, 0, 0);
    treasure(8, kCharm, 0, 0);
    listed();
    ZR_LayerTreasureEnhance* screen = screenFor(1);
    choose(screen, {2, 6});
    screen->onListClick(nullptr);
    zr_test::runFrames(1, 1.0f / 60.0f);
    std::vector<ZR_LayerListTreasureEnhance*> pickers = widgettest::nodesOf<ZR_LayerListTreasureEnhance>(scene);
    ASSERT_EQ(1u, pickers.size());
    ZR_LayerListTreasureEnhance* picker = pickers[0];
    EXPECT_EQ(nullptr, screen->getParent()) << "the picker takes the screen's place";
    // Both must be the same array object, not equal copies: a change made in the picker is then at
    // once a change to the screen's food.
    EXPECT_EQ(screen->getFoodList(), picker->getSelectArray());
    // The highest UID comes first. Left out are 1, which is being refined, 4 and 5; 2 and 6 stay
    // listed although they are already chosen, so that they can be taken out again.
    EXPECT_EQ((std::vector<unsigned long long>{8, 7, 6, 3, 2}), uids(picker->getCandidates()));

    // a row's choose toggle takes its treasure out of the screen's list
    ZR_NodeItemUnit* six = nullptr;
    for (ZR_NodeItemUnit* row : widgettest::nodesOf<ZR_NodeItemUnit>(picker))
        if (row->getItemUID() == 6)
            six = row;
    ASSERT_NE(nullptr, six);
    six->onTreChooseClicked(nullptr);
    EXPECT_EQ(std::vector<unsigned long long>{2}, uids(screen->getFoodList()));
    six->onTreChooseClicked(nullptr);
    EXPECT_EQ((std::vector<unsigned long long>{2, 6}), uids(screen->getFoodList()));

    // taking one out, adding two, a fifth refused
    EXPECT_FALSE(picker->changeSelect(manager->getItemDataByUID(2)));
    EXPECT_TRUE(picker->changeSelect(manager->getItemDataByUID(3)));
    EXPECT_TRUE(picker->changeSelect(manager->getItemDataByUID(7)));
    EXPECT_TRUE(picker->changeSelect(manager->getItemDataByUID(8)));
    EXPECT_TRUE(boxes.lites.empty());
    // The result tells whether the treasure is chosen after the call. It was false for 2 when 2
    // was taken out, and is false again because 6, 3, 7 and 8 fill the four places; only the
    // notice tells the two apart.
    EXPECT_FALSE(picker->changeSelect(manager->getItemDataByUID(2)));
    EXPECT_EQ(std::vector<std::string>{"只能选择4个宝物"}, boxes.lites);
    EXPECT_EQ((std::vector<unsigned long long>{6, 3, 7, 8}), uids(screen->getFoodList()));

    // closing brings the screen back with the food as the picker left it
    picker->onListCloseClick(nullptr, 0);
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(scene, screen->getParent());
    // The screen adds up the edited list: 10 for each of 6, 7 and 8, and 300 + 10 for 3, makes
    // 340.
    EXPECT_EQ("可获经验：340", line(screen, "可获经验："));
}

TEST_F(RefineTest, TheChangeModeListsEveryTreasureAndSwitchesTheScreen)
{
    treasure(1, kSigil, 0, 0);
    treasure(2, kCharm, 0, 0, 9001);
    treasure(3, kCrown, 0, 0);
    listed();
    ZR_LayerTreasureEnhance* screen = screenFor(1);
    choose(screen, {3});
    screen->onChangeGer(nullptr);
    zr_test::runFrames(1, 1.0f / 60.0f);
    ZR_LayerListTreasureEnhance* picker = widgettest::nodesOf<ZR_LayerListTreasureEnhance>(scene)[0];
    // In this mode the picker has no food list, as a row picks the treasure for the screen to
    // show.
    EXPECT_EQ(nullptr, picker->getSelectArray());
    // All three are offered: the one on the screen, the worn one and the 5-star one, though the
    // food mode would list none of them.
    EXPECT_EQ(3u, picker->numberOfCellsInTableView(picker->getTableView()));

    // the current treasure: closes, nothing changes
    picker->changeItem(1);
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(scene, screen->getParent());
    EXPECT_EQ(1ULL, screen->getItemID());
    // Picking the treasure already shown keeps the food chosen for it; the list is emptied only on
    // a switch to another one, as checked further down.
    EXPECT_EQ(1u, screen->getFoodList()->count());

    // another: the screen shows it, its food list emptied
    screen->onChangeGer(nullptr);
    zr_test::runFrames(1, 1.0f / 60.0f);
    // The first picker has closed by now, so its old pointer must not be used and the picker is
    // looked up again.
    picker = widgettest::nodesOf<ZR_LayerListTreasureEnhance>(scene)[0];
    picker->changeItem(2);
    // The picker is still in the tree when changeItem returns, so it is not removed in the middle
    // of its own call. The switch is checked after frames have run.
    EXPECT_NE(nullptr, picker->getParent()) << "closed on the next frame";
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(2ULL, screen->getItemID());
    EXPECT_EQ(0u, screen->getFoodList()->count());
    EXPECT_TRUE(widgettest::hasText(screen, "试炼香囊"));
}

TEST_F(RefineTest, TheBagRowsOpenTheScreensInTheListsPlace)
{
    treasure(1, kSigil, 2, 250);
    treasure(5, kCrown, 9, 1400);
    listed();
    struct Case
    {
        const char* selector;
        unsigned long long uid;
        bool forge;
    } cases[] = {{"onEnhance2Clicked", 1, false}, {"onTreasureForgeClicked", 5, true}};
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        zr_test::runFrames(1, 1.0f / 60.0f);
        ZR_LayerListTreasure* bag = shownOnScene(ZR_LayerListTreasure::create(1));
        ASSERT_NE(nullptr, bag);
        ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(kItemUnitTreasure, c.uid);
        bag->addChild(row);
        // The handler is found by its name, the way the CocosBuilder reader binds a layout's menu
        // items, so the test covers the binding as well as what the handler does.
        SEL_MenuHandler handler = row->onResolveCCBCCMenuItemSelector(row, c.selector);
        (row->*handler)(nullptr);
        zr_test::runFrames(1, 1.0f / 60.0f);
        EXPECT_TRUE(boxes.lites.empty()) << c.selector;
        EXPECT_EQ(nullptr, bag->getParent()) << c.selector << ": the screen takes the list's place";
        if (c.forge)
        {
            ASSERT_EQ(1u, widgettest::nodesOf<ZR_LayerTreasureForge>(scene).size());
            EXPECT_EQ(c.uid, widgettest::nodesOf<ZR_LayerTreasureForge>(scene)[0]->getItemID());
        }
        else
        {
            ASSERT_EQ(1u, widgettest::nodesOf<ZR_LayerTreasureEnhance>(scene).size());
            EXPECT_EQ(c.uid, widgettest::nodesOf<ZR_LayerTreasureEnhance>(scene)[0]->getItemID());
        }
    }
    // a treasure that is not owned opens nothing
    EXPECT_EQ(nullptr, ZR_LayerTreasureEnhance::create(77));
}

}  // namespace test_treasure_refine
