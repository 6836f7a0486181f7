// The treasure-house exploration animation with frames driven by hand and a fixed
// random source: the length of each run, where the highlight rests, the blinks of a
// multi-card turn, the notice lines and the doubling card, the skip, turns without
// cards or off the board, and runs whose steps are shorter than a frame.

#include "TreasurePageTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "actions/CCActionManager.h"
#include "CCDirector.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_treasure_animation {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace treasuretest;

namespace {

class TreasureAnimationTest : public TreasurePageFixture
{
protected:
    ZR_LayerEventKingTreasure* page()
    {
        prime(9, 0, {}, silverBoard());
        return show();
    }
    void explore(const std::vector<Turn>& turns) { hallTest::deliverAll(13007, Explore(false, 0, turns)); }
    static Turn win(std::vector<unsigned char> positions)
    {
        Turn t;
        for (unsigned char p : positions)
        {
            t.gained.push_back(Card{p, 1, 4, 0, 100u * p});
            t.fresh.push_back(Card{p, 1, 4, 0, 7000u + p});
        }
        return t;
    }
};

}  // namespace

TEST_F(TreasureAnimationTest, RunsTwoOrThreeRoundsToTheCardAndRestsOnIt)
{
    // (random, card positions of two turns, steps of the second run, index reached)
    const struct
    {
        int random;
        unsigned char first, second;
        unsigned short firstSteps, secondSteps;
    } cases[] = {
        {0, 5, 4, 37, 31},
        {1, 5, 4, 53, 47},
        {0, 11, 4, 43, 25},
        {1, 11, 4, 59, 41},
    };
    for (const auto& c : cases)
    {
        ZR_LayerEventKingTreasure::setRandomSource([&c] { return c.random; });
        ZR_LayerEventKingTreasure* p = page();
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(std::vector<int>{0}, lit(p)) << "position 1 lit before the first run";
        explore({win({c.first})});
        EXPECT_TRUE(p->isAnimating());
        EXPECT_EQ(c.firstSteps, p->getSteps()) << int(c.first);
        EXPECT_TRUE(p->getPassNode()->isVisible());
        EXPECT_FALSE(p->getFreeNode()->isVisible());
        EXPECT_FALSE(p->getMenuItem(ZR_LayerEventKingTreasure::kMenuExploreFree)->isEnabled());
        // The first step lights index 0 (an action's first frame only starts it).
        zr_test::runFrame(0.05f);
        zr_test::runFrame(0.05f);
        EXPECT_EQ(0, p->getRunningPosition() % 16);
        EXPECT_EQ(std::vector<int>{0}, lit(p));
        untilIdle(p);
        EXPECT_FALSE(p->isAnimating());
        EXPECT_EQ(c.first - 1, p->getCurrentPosition());
        EXPECT_EQ(std::vector<int>{c.first - 1}, lit(p));
        EXPECT_EQ(7000u + c.first, p->getPropBox(c.first - 1)->getCard().getValue()) << "the new card shows";
        EXPECT_TRUE(p->getFreeNode()->isVisible());
        EXPECT_TRUE(p->getMenuItem(ZR_LayerEventKingTreasure::kMenuExploreFree)->isEnabled());

        explore({win({c.second})});
        EXPECT_EQ(c.secondSteps, p->getSteps()) << int(c.first) << " to " << int(c.second);
        untilIdle(p);
        EXPECT_EQ(std::vector<int>{c.second - 1}, lit(p));
        p->removeFromParent();
        settle(1);
    }
}

TEST_F(TreasureAnimationTest, StepsShorterThanAFrameStillEndOnTheCard)
{
    for (float dt : {1.0f / 60.0f, 0.1f, 0.5f})
    {
        ZR_LayerEventKingTreasure* p = page();
        ASSERT_NE(nullptr, p);
        explore({win({9, 2})});
        const int frames = untilIdle(p, dt);
        EXPECT_LT(frames, 4000) << dt;
        EXPECT_FALSE(p->isAnimating()) << dt;
        EXPECT_EQ(1, p->getCurrentPosition()) << dt;
        EXPECT_EQ(std::vector<int>{1}, lit(p)) << dt;
        p->removeFromParent();
        settle(1);
    }
}

TEST_F(TreasureAnimationTest, EarlierCardsOfATurnBlinkAndStayLitAndTheNoticeListsEveryCard)
{
    ZR_LayerEventKingTreasure* p = page();
    ASSERT_NE(nullptr, p);
    explore({win({3, 8, 14})});
    // Run frames until the third card's run starts.
    int guard = 0;
    while (!(p->getBlinkFlag(2) && p->getBlinkFlag(7)) && guard++ < 4000)
        zr_test::runFrame(1.0f / 60.0f);
    ASSERT_TRUE(p->getBlinkFlag(2) && p->getBlinkFlag(7));
    EXPECT_TRUE(p->getPropBox(2)->getBlinkNode()->isVisible());
    EXPECT_TRUE(p->getPropBox(7)->getBlinkNode()->isVisible());
    EXPECT_EQ(2, p->getStepMode());
    // While the highlight runs past them, the won cards stay lit.
    for (int i = 0; i < 20 && p->getGainedList().size() == 3 && p->getRunningPosition() % 16 != 13; ++i)
    {
        zr_test::runFrame(1.0f / 60.0f);
        const std::vector<int> on = lit(p);
        EXPECT_NE(on.end(), std::find(on.begin(), on.end(), 2));
        EXPECT_NE(on.end(), std::find(on.begin(), on.end(), 7));
    }
    untilIdle(p);
    EXPECT_FALSE(p->getBlinkFlag(2));
    EXPECT_FALSE(p->getPropBox(2)->getBlinkNode()->isVisible());
    EXPECT_EQ(std::vector<int>{13}, lit(p));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"银两数量*300", "银两数量*800", "银两数量*1400"}}),
              noticeLists(scene));
}

TEST_F(TreasureAnimationTest, ADoublingCardDoublesTheFirstLineOfTheNextTurn)
{
    ZR_LayerEventKingTreasure* p = page();
    ASSERT_NE(nullptr, p);
    Turn first = win({6});
    first.gained.push_back(Card{7, 3, 0, 0, 0});
    dialogs.lites.clear();
    explore({first});
    untilIdle(p);
    EXPECT_EQ(2, p->getMultiplier());
    EXPECT_EQ(std::vector<std::string>{"下次您将获得双倍奖励"}, dialogs.lites);
    settle(200);
    explore({win({9, 10})});
    untilIdle(p);
    EXPECT_EQ(1, p->getMultiplier());
    const auto lists = noticeLists(scene);
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ((std::vector<std::string>{"银两数量*1800", "银两数量*1000"}), lists.back());
}

TEST_F(TreasureAnimationTest, TheSkipShowsEveryQueuedTurnAtOnceAndRestsOnTheLastCard)
{
    ZR_LayerEventKingTreasure* p = page();
    ASSERT_NE(nullptr, p);
    explore({win({3, 8}), win({12}), win({15, 5})});
    // Into the run, the first card blinking.
    int guard = 0;
    while (!p->getBlinkFlag(2) && guard++ < 4000)
        zr_test::runFrame(1.0f / 60.0f);
    ASSERT_TRUE(p->getBlinkFlag(2));
    EXPECT_EQ(2u, house->getQueuedTurnCount());
    p->onPassAnimationClick(nullptr);
    EXPECT_FALSE(p->isAnimating());
    EXPECT_EQ(0u, house->getQueuedTurnCount());
    EXPECT_EQ(4, p->getCurrentPosition());
    EXPECT_EQ(std::vector<int>{4}, lit(p));
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FALSE(p->getBlinkFlag(i)) << i;
        EXPECT_FALSE(p->getPropBox(i)->getBlinkNode()->isVisible()) << i;
    }
    EXPECT_EQ((std::vector<std::vector<std::string>>{
                  {"银两数量*300", "银两数量*800", "银两数量*1200", "银两数量*1500", "银两数量*500"}}),
              noticeLists(scene));
    for (unsigned char pos : {3, 8, 12, 15, 5})
        EXPECT_EQ(7000u + pos, p->getPropBox(pos - 1)->getCard().getValue()) << int(pos);
    EXPECT_EQ(0u, CCDirector::sharedDirector()->getActionManager()->numberOfRunningActionsInTarget(p));
    EXPECT_TRUE(p->getFreeNode()->isVisible());
    // A skip while idle does nothing.
    p->onPassAnimationClick(nullptr);
    EXPECT_EQ(4, p->getCurrentPosition());
}

TEST_F(TreasureAnimationTest, TurnsWithoutCardsOrOffTheBoardLeaveThePageIdle)
{
    ZR_LayerEventKingTreasure* p = page();
    ASSERT_NE(nullptr, p);
    // An empty turn taken by the reply.
    explore({Turn()});
    EXPECT_FALSE(p->isAnimating());
    EXPECT_TRUE(p->getFreeNode()->isVisible());
    EXPECT_FALSE(p->getPassNode()->isVisible());
    EXPECT_EQ(0u, house->getQueuedTurnCount());

    // An empty turn queued behind a shown one, taken after the pause.
    explore({win({4}), Turn()});
    untilIdle(p);
    EXPECT_FALSE(p->isAnimating());
    EXPECT_FALSE(p->getPassNode()->isVisible());
    EXPECT_TRUE(p->getMenuItem(ZR_LayerEventKingTreasure::kMenuExploreFree)->isEnabled());

    // A later card beyond position 16 ends its turn; the page is idle again after the pause.
    Turn odd = win({6});
    odd.gained.push_back(Card{17, 1, 4, 0, 1700});
    odd.gained.push_back(Card{9, 1, 4, 0, 900});
    explore({odd});
    untilIdle(p);
    EXPECT_FALSE(p->isAnimating());
    EXPECT_EQ(5, p->getCurrentPosition());
    EXPECT_TRUE(p->getFreeNode()->isVisible());

    // A first card off the board: nothing runs, the turn ends after the pause.
    Turn off;
    off.gained.push_back(Card{20, 1, 4, 0, 2000});
    explore({off});
    EXPECT_TRUE(p->isAnimating());
    const int frames = untilIdle(p, 0.1f);
    EXPECT_LE(frames, 25);
    EXPECT_FALSE(p->isAnimating());
    EXPECT_EQ(5, p->getCurrentPosition());
}

TEST_F(TreasureAnimationTest, ARepliedTurnWaitsWhileAnotherIsShown)
{
    ZR_LayerEventKingTreasure* p = page();
    ASSERT_NE(nullptr, p);
    explore({win({2})});
    zr_test::runFrame(0.05f);
    explore({win({10})});
    EXPECT_EQ(1u, house->getQueuedTurnCount());
    EXPECT_EQ(1, p->getCurrentPosition());
    // The first turn ends; two seconds later the second starts by itself.
    int guard = 0;
    while (p->getCurrentPosition() != 9 && guard++ < 4000)
        zr_test::runFrame(1.0f / 60.0f);
    EXPECT_EQ(0u, house->getQueuedTurnCount());
    EXPECT_TRUE(p->isAnimating());
    EXPECT_EQ(7002u, p->getPropBox(1)->getCard().getValue());
    untilIdle(p);
    EXPECT_EQ(std::vector<int>{9}, lit(p));
}

}  // namespace test_treasure_animation
