// The tutorial manager's step rules.

#include <gtest/gtest.h>

#include "Game/Reward/ZR_TutorialManager.h"
#include "NodesStage.h"

using namespace cocos2d;

namespace {

class TutorialManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { tutorial = ZR_TutorialManager::getInstance(); }
    void TearDown() override
    {
        ZR_TutorialManager::destroyInstance();
        CCDirector::sharedDirector()->setEnableTouchMove(true);
    }

    void step(int id, int tag, int prev)
    {
        ZR_TutorialTemplete* row = new ZR_TutorialTemplete();
        row->setTypeID(id);
        row->setTagID(tag);
        row->setPrevTypeID(prev);
        tutorial->addTemplete(row);
        row->release();
    }
    void start(unsigned char track, unsigned short state)
    {
        tutorial->setTutorialTpye(track);
        tutorial->setStatusID(track, state);
        tutorial->initData();
    }

    ZR_TutorialManager* tutorial = nullptr;
};

}  // namespace

TEST_F(TutorialManagerTest, MadeWithBothTracksFinishedAndNothingToOpen)
{
    EXPECT_EQ(109, tutorial->getStatusID(0));
    EXPECT_EQ(250, tutorial->getStatusID(1));
    EXPECT_EQ(0, tutorial->getTutorialTpye());
    EXPECT_FALSE(tutorial->getIsNeedOpen());
    EXPECT_FALSE(tutorial->getIsOpen());
    EXPECT_EQ(-1, tutorial->getTutorialNodeTag());
    EXPECT_TRUE(tutorial->isPassed(12));  // no such step
    EXPECT_EQ(0, tutorial->getStatusID(7));
}

TEST_F(TutorialManagerTest, StepStartsOnlyAfterItsPreviousStepWhileNoneIsShown)
{
    step(1, 10, 0);
    step(2, 20, 1);
    step(3, 30, 99);  // previous step without a row counts as passed
    start(0, 0);
    EXPECT_FALSE(tutorial->canTriggerByTagID(20));
    EXPECT_FALSE(tutorial->canTriggerByTagID(77));  // no step has the tag
    EXPECT_TRUE(tutorial->canTriggerByTagID(30));
    EXPECT_EQ(3, tutorial->getCurTypeID(0));
    tutorial->setIsOpen(true);
    EXPECT_FALSE(CCDirector::sharedDirector()->getEnableTouchMove());
    EXPECT_EQ(30, tutorial->getTutorialNodeTag());
    EXPECT_FALSE(tutorial->canTriggerByTagID(10));  // a step is shown
    tutorial->triggerComplete(true);
    EXPECT_TRUE(CCDirector::sharedDirector()->getEnableTouchMove());
    EXPECT_EQ(3, tutorial->getStatusID(0));
    EXPECT_EQ(0, tutorial->getCurTypeID(0));
    EXPECT_FALSE(tutorial->canTriggerByTagID(30));  // passed

    EXPECT_TRUE(tutorial->canTriggerByTagID(10));
    tutorial->setIsOpen(true);
    tutorial->triggerComplete(false);
    EXPECT_TRUE(tutorial->canTriggerByTagID(20));
}

TEST_F(TutorialManagerTest, StartingStepFiftyOr203StopsTheSearch)
{
    struct Case
    {
        unsigned char track;
        unsigned short state;
        int id;
        bool needOpen;
    } cases[] = {{0, 0, 50, false}, {0, 0, 51, true}, {1, 200, 203, false}, {1, 200, 204, true}};
    for (const Case& k : cases)
    {
        ZR_TutorialManager::destroyInstance();
        tutorial = ZR_TutorialManager::getInstance();
        step(k.id, 5, 0);
        start(k.track, k.state);
        ASSERT_TRUE(tutorial->canTriggerByTagID(5)) << k.id;
        EXPECT_EQ(k.needOpen, tutorial->getIsNeedOpen()) << k.id;
    }
}

TEST_F(TutorialManagerTest, CompletingTakesTheOverlayAwayAndEndsTheMainTrackAtStep35)
{
    CCScene* scene = zr_test::presentEmptyScene();
    CCNode* overlay = CCNode::create();
    scene->addChild(overlay, 10086, 35);
    step(35, 35, 0);
    step(20, 20, 0);
    start(0, 0);
    tutorial->triggerComplete(false);  // no current step: nothing
    EXPECT_FALSE(tutorial->isPassed(35));

    ASSERT_TRUE(tutorial->canTriggerByTagID(35));
    tutorial->setIsOpen(true);
    tutorial->triggerComplete(false);
    EXPECT_EQ(nullptr, scene->getChildByTag(35));
    EXPECT_EQ(109, tutorial->getStatusID(0));
    EXPECT_TRUE(tutorial->isPassed(20));
    EXPECT_FALSE(tutorial->getIsOpen());
    EXPECT_FALSE(tutorial->canTriggerByTagID(20));
}

TEST_F(TutorialManagerTest, SecondTrackKeepsItsHalvesApart)
{
    step(205, 1, 0);
    step(209, 2, 0);
    step(211, 3, 0);
    start(1, 0);  // not begun: the first half opens
    EXPECT_EQ(200, tutorial->getStatusID(1));
    EXPECT_FALSE(tutorial->canTriggerByTagID(2));
    EXPECT_FALSE(tutorial->canTriggerByTagID(3));
    EXPECT_TRUE(tutorial->canTriggerByTagID(1));

    ZR_TutorialManager::destroyInstance();
    tutorial = ZR_TutorialManager::getInstance();
    step(205, 1, 0);
    step(211, 3, 0);
    start(1, 210);
    EXPECT_FALSE(tutorial->canTriggerByTagID(1));
    EXPECT_TRUE(tutorial->canTriggerByTagID(3));
}
