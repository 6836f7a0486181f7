// The treasure supreme-forge screen and its material picker from their shipped
// layouts: the automatic choice of the consumed treasure, the cost rows against
// the role's silver and reputation, a treasure that cannot be forged, the
// request, the replies (refusals, failure with refund, success with its effect,
// cut), and the picker's rows and choice.

#include "TreasureUpgradeTestSupport.h"

#include "Game/Item/ZR_NodeItemUnit.h"

namespace test_treasure_forge {

// Checks how the forge screen picks a treasure to consume, weighs the costs, sends its request and
// reacts to the reply. Tests fill the bag with treasure(), call listed(), and only then create the
// screen, which makes its automatic choice from what is there. Screens replace one another in the
// scene: the picker takes the forge screen's place, and some replies put a fresh forge screen
// there, so tests search the scene again instead of relying on an old pointer.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace treasuretest;

namespace {

class ForgeTest : public TreasureTest
{
protected:
    ZR_LayerTreasureForge* screenFor(unsigned long long uid) { return shownOnScene(ZR_LayerTreasureForge::create(uid)); }

    ZR_LayerTreasureForge* forgeOnScene()
    {
        std::vector<ZR_LayerTreasureForge*> all = widgettest::nodesOf<ZR_LayerTreasureForge>(scene);
        // Null means none or more than one, so a test that gets a screen back also knows that no
        // old one was left beside the new.
        return all.size() == 1 ? all[0] : nullptr;
    }

    // The caption texts of the four slots as shown ("" when hidden), and whether each cover shows.
    std::vector<std::string> captions(ZR_LayerTreasureForge* screen)
    {
        std::vector<std::string> out;
        for (const char* head : {"试炼", "银两", "声望"})
            out.push_back(line(screen, head));
        return out;
    }
};

}  // namespace

// In the second row each treasure fails for one reason: 1 is the one being forged, 2 is worn, 3
// has rank 2, 4 has four stars and 5 has a rank maximum of 0. The third row shows that unsuitable
// later treasures do not hide an earlier suitable one.
TEST_F(ForgeTest, TheConsumedTreasureIsTheLastUnwornUnrefinedFiveStarOne)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<unsigned long long>> owned;  // uid, type, rank, worn by
        unsigned long long chosen;
    } cases[] = {
        {"two eligible: the later", {{1, kCrown, 9, 0}, {2, kJade, 0, 0}, {3, kCrown, 0, 0}}, 3},
        {"worn, refined, 4 stars, rank maximum 0 and itself never",
         {{1, kCrown, 0, 0}, {2, kJade, 0, 9001}, {3, kJade, 2, 0}, {4, kSigil, 0, 0}, {5, kRelic, 0, 0}}, 0},
        {"one among the others", {{1, kCrown, 9, 0}, {2, kJade, 0, 0}, {3, kJade, 2, 0}, {4, kSigil, 0, 0}}, 2},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        zr_test::runFrames(1, 1.0f / 60.0f);
        // The bag outlives the screens, so it is emptied for each row; leftovers would take part
        // in the choice.
        manager->getItemDataArray()->removeAllObjects();
        for (const std::vector<unsigned long long>& o : c.owned)
            treasure(o[0], (unsigned short)o[1], (unsigned char)o[2], 0, o[3]);
        listed();
        ZR_LayerTreasureForge* screen = screenFor(1);
        ASSERT_NE(nullptr, screen) << c.name;
        EXPECT_EQ(c.chosen, screen->getsoldId()) << c.name;
        // Uid 0 stands for no choice, and the shortage text must appear exactly then.
        EXPECT_EQ(c.chosen == 0, widgettest::hasText(screen, "五星宝物不足")) << c.name;
        EXPECT_EQ(c.chosen != 0, widgettest::hasText(screen, "试炼玉佩*1 ") || widgettest::hasText(screen, "试炼宝冠*1 "))
            << c.name;

        // the picker lists the same walk, the automatic choice first
        ZR_LayerListForgeTreasure* picker = ZR_LayerListForgeTreasure::create(1, screen->getsoldId());
        ASSERT_NE(nullptr, picker);
        std::vector<unsigned long long> rows = uids(picker->getCandidates());
        // An empty picker counts as 0, matching the screen's value for no choice.
        EXPECT_EQ(c.chosen, rows.empty() ? 0ULL : rows.front()) << c.name;
    }
}

// The costs are 1000 silver and 300 reputation. Exactly that much is enough, and one less of
// either blocks the forge while colouring only its own row.
TEST_F(ForgeTest, CostRowsAreHeldAgainstSilverAndReputation)
{
    treasure(1, kCrown, 9, 0);
    treasure(2, kJade, 0, 0);
    listed();
    struct Case
    {
        int coin, reputation;
        bool silverShort, reputationShort;
    } cases[] = {{1000, 300, false, false}, {999, 300, true, false}, {5000, 299, false, true}};
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        zr_test::runFrames(1, 1.0f / 60.0f);
        ZR_RoleData::getInstance()->setCoin(c.coin);
        ZR_RoleData::getInstance()->setReputation(c.reputation);
        ZR_LayerTreasureForge* screen = screenFor(1);
        EXPECT_EQ(!(c.silverShort || c.reputationShort), screen->hasMaterials()) << c.coin << "/" << c.reputation;
        std::vector<CCLabelTTF*> labels = widgettest::nodesOf<CCLabelTTF>(screen);
        for (CCLabelTTF* label : labels)
        {
            std::string t = label->getString();
            bool silver = t == "银两*1000 ", reputation = t == "声望*300 ";
            if (!silver && !reputation)
                continue;
            bool shortOf = silver ? c.silverShort : c.reputationShort;
            EXPECT_TRUE(widgettest::shown(label)) << t;
            // Red stays at 255 in both states, so a green value of 0 is what marks a shortage.
            EXPECT_EQ(shortOf ? 0 : 255, label->getColor().g) << t;
            EXPECT_EQ(255, label->getColor().r) << t;
        }
        // The loop above skips labels with other texts and would pass if neither row existed;
        // these two lines make sure both were there.
        EXPECT_TRUE(widgettest::hasText(screen, "银两*1000 "));
        EXPECT_TRUE(widgettest::hasText(screen, "声望*300 "));
        // Empties the list of sent requests, so that the next look holds only what the click
        // sends.
        sent();
        boxes.clear();
        screen->onForgeClicked(nullptr, 0);
        if (screen->hasMaterials())
        {
            // The three uids are the forged treasure, its wearer (0 when nobody wears it) and the
            // consumed treasure.
            EXPECT_EQ(std::vector<std::string>{request(10635, U64(1) + U64(0) + U64(2))}, sent());
            ASSERT_EQ(1u, boxes.waits.size());
            EXPECT_EQ(5.0f, boxes.waits[0].seconds);
        }
        else
        {
            EXPECT_EQ(std::vector<std::string>{"材料不足"}, boxes.lites);
            EXPECT_EQ(std::vector<std::string>{}, sent());
        }
    }
}

// Treasure 2 would do as material, yet the consumed uid stays 0, because a treasure that cannot be
// forged gets no automatic choice. Its slot does not open the picker either.
TEST_F(ForgeTest, ATreasureWithoutBreakThroughShowsItsValuesAndCoversEverySlot)
{
    treasure(1, kJade, 9, 0);
    treasure(2, kCrown, 0, 0);
    listed();
    ZR_LayerTreasureForge* screen = screenFor(1);
    EXPECT_FALSE(screen->isForgeable());
    EXPECT_EQ(0ULL, screen->getsoldId());
    EXPECT_TRUE(widgettest::hasText(screen, "该宝物无法至尊"));
    EXPECT_FALSE(widgettest::hasText(screen, "至尊后属性大幅提升"));
    EXPECT_EQ("物理伤害减免 : 250", line(screen, "物理伤害减免"));
    EXPECT_FALSE(widgettest::hasText(screen, "银两*1000 "));
    screen->onDetail1Click(nullptr);
    zr_test::runFrames(1, 1.0f / 60.0f);
    EXPECT_TRUE(widgettest::nodesOf<ZR_LayerListForgeTreasure>(scene).empty());

    // a forgeable one: now -> after, in percent for kind 14
    scene->removeAllChildren();
    zr_test::runFrames(1, 1.0f / 60.0f);
    treasure(3, kCrown, 9, 0);
    listed();
    screen = screenFor(3);
    EXPECT_TRUE(screen->isForgeable());
    char expected[64];
    // The value before forging is asked of the manager, while the 900 after it is a fixed
    // expectation.
    snprintf(expected, sizeof(expected), "物理伤害减免 : %d->900", manager->getTresureOtherAttributeValue(1, 9));
    EXPECT_EQ(expected, line(screen, "物理伤害减免"));
}

// A reply is a result code, a treasure uid and an amount. Refusals leave the same screen in place,
// while code 7 puts 50 into its notice and opens a new screen for the same treasure.
TEST_F(ForgeTest, RepliesShowTheirNoticeOrAFreshScreen)
{
    struct Case
    {
        std::string payload;
        const char* notice;
        bool fresh;
    } cases[] = {
        {U8(2) + U64(0) + U32(0), "该宝物不存在", false},
        {U8(3) + U64(0) + U32(0), "该宝物不满足至尊条件", false},
        {U8(4) + U64(0) + U32(0), "该宝物已经至尊过", false},
        {U8(5) + U64(0) + U32(0), "消耗品不足", false},
        {U8(6) + U64(0) + U32(0), "该道具无法进行宝物至尊", false},
        {U8(9) + U64(0) + U32(0), "消耗道具不存在", false},
        {U8(7) + U64(1) + U32(50), "至尊失败，返还50元宝", true},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        zr_test::runFrames(1, 1.0f / 60.0f);
        manager->getItemDataArray()->removeAllObjects();
        treasure(1, kCrown, 9, 0);
        treasure(2, kJade, 0, 0);
        listed();
        ZR_LayerTreasureForge* screen = screenFor(1);
        // The extra reference keeps the old screen alive after it is replaced. Without it the
        // memory could be reused and the pointer comparison below would mean nothing.
        screen->retain();
        screen->onForgeClicked(nullptr, 0);
        // Cleared after the click, so the single removal counted below is the reply taking away
        // the wait box.
        boxes.clear();
        reply(screen, 10636, c.payload);
        EXPECT_EQ(std::vector<std::string>{c.notice}, boxes.lites);
        EXPECT_EQ(1, boxes.removals) << c.notice;
        ZR_LayerTreasureForge* shown = forgeOnScene();
        ASSERT_NE(nullptr, shown) << c.notice;
        EXPECT_EQ(c.fresh, shown != screen) << c.notice;
        EXPECT_EQ(1ULL, shown->getItemID()) << c.notice;
        screen->release();
    }
}

// The reply names the resulting treasure, uid 3, which must already be in the bag. The wearer 9001
// passes to it as soon as the reply is handled, whereas the new screen waits until the effect is
// over.
TEST_F(ForgeTest, SuccessPlaysTheEffectThenShowsTheResultingTreasure)
{
    treasure(1, kCrown, 9, 0, 9001);
    treasure(3, kCrownUp, 0, 0);  // the resulting treasure, pushed into the bag before the reply
    treasure(2, kJade, 0, 0);
    listed();
    ZR_LayerTreasureForge* screen = screenFor(1);
    screen->retain();
    screen->onForgeClicked(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{request(10635, U64(1) + U64(9001) + U64(2))}, sent());
    boxes.clear();
    reply(screen, 10636, U8(1) + U64(3) + U32(0));
    ASSERT_EQ(1u, boxes.waits.size()) << "touches held during the effect";
    EXPECT_EQ(forgeOnScene(), screen) << "the effect plays first";
    EXPECT_EQ(9001ULL, manager->getItemDataByUID(3)->getItemGerID());
    // Sixty frames of 1/30 s give the effect two seconds to finish.
    zr_test::runFrames(60, 1.0f / 30.0f);
    ZR_LayerTreasureForge* fresh = forgeOnScene();
    ASSERT_NE(nullptr, fresh);
    EXPECT_NE(screen, fresh);
    EXPECT_EQ(3ULL, fresh->getItemID());
    EXPECT_EQ(9001ULL, fresh->getItemGerUID());
    screen->release();

    // a screen closed during the effect does not come back
    scene->removeAllChildren();
    zr_test::runFrames(1, 1.0f / 60.0f);
    screen = screenFor(3);
    screen->onForgeClicked(nullptr, 0);
    reply(screen, 10636, U8(1) + U64(3) + U32(0));
    // No extra reference is held this time, so the pointer must not be used after this line; the
    // check goes through the scene.
    scene->removeAllChildren();
    zr_test::runFrames(60, 1.0f / 30.0f);
    EXPECT_EQ(nullptr, forgeOnScene());

    // a cut success is not played
    screen = screenFor(3);
    screen->onForgeClicked(nullptr, 0);
    boxes.clear();
    // Two bytes follow the result where an 8-byte uid is due, so the success names no treasure to
    // show.
    reply(screen, 10636, U8(1) + "00 00");
    zr_test::runFrames(60, 1.0f / 30.0f);
    EXPECT_EQ(screen, forgeOnScene());
    EXPECT_TRUE(boxes.waits.empty());
}

TEST_F(ForgeTest, ThePickersChoiceBecomesTheConsumedTreasure)
{
    treasure(1, kCrown, 9, 0);
    treasure(2, kJade, 0, 0);
    treasure(3, kCrown, 0, 0);
    treasure(4, kJade, 0, 0, 9001);
    listed();
    ZR_LayerTreasureForge* screen = screenFor(1);
    EXPECT_EQ(3ULL, screen->getsoldId());
    screen->onDetail1Click(nullptr);
    zr_test::runFrames(1, 1.0f / 60.0f);
    std::vector<ZR_LayerListForgeTreasure*> pickers = widgettest::nodesOf<ZR_LayerListForgeTreasure>(scene);
    ASSERT_EQ(1u, pickers.size());
    ZR_LayerListForgeTreasure* picker = pickers[0];
    // The later treasure comes first, the same order in which the automatic choice found 3. The
    // worn treasure 4 is left out.
    EXPECT_EQ((std::vector<unsigned long long>{3, 2}), uids(picker->getCandidates()));
    // The forge screen is off the scene while the picker is up but is still alive, as the choice
    // is written into it.
    EXPECT_EQ(nullptr, screen->getParent());

    // the use button of the row of 2
    ZR_NodeItemUnit* row = nullptr;
    for (ZR_NodeItemUnit* r : widgettest::nodesOf<ZR_NodeItemUnit>(picker))
        if (r->getItemUID() == 2)
            row = r;
    ASSERT_NE(nullptr, row);
    row->onUseClicked(nullptr);
    // The choice arrives during the click itself; the frames that follow are for swapping the
    // windows back.
    EXPECT_EQ(2ULL, screen->getsoldId());
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(scene, screen->getParent());
    EXPECT_TRUE(widgettest::nodesOf<ZR_LayerListForgeTreasure>(scene).empty());
    EXPECT_TRUE(widgettest::hasText(screen, "试炼玉佩*1 "));

    // closing keeps the choice
    screen->onDetail1Click(nullptr);
    zr_test::runFrames(1, 1.0f / 60.0f);
    widgettest::nodesOf<ZR_LayerListForgeTreasure>(scene)[0]->onListCloseClick(nullptr, 0);
    zr_test::runFrames(2, 1.0f / 60.0f);
    // Still 2 and not 3: coming back from the picker does not run the automatic choice again.
    EXPECT_EQ(2ULL, screen->getsoldId());
    EXPECT_EQ(scene, screen->getParent());
}

}  // namespace test_treasure_forge
