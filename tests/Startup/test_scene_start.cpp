// The start scene from its shipped layouts: the logo's animation, the intro
// video, the channel background with the version, and the hand-over to the
// login root scene when the video ends; the reconnect scene.

#include "NodesStage.h"
#include "ShippedResources.h"
#include "VideoPlayerView.h"

#include "label_nodes/CCLabelTTF.h"

#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Startup/AppController.h"
#include "Game/Startup/AppDelegate.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneReconnect.h"
#include "Game/Startup/ZR_SceneStart.h"
#include "Game/Window/ZR_Audio.h"

#include <gtest/gtest.h>

namespace test_scene_start {

USING_NS_CC;

namespace {

const float kStep = 0.1f;
// The logo's timeline in the shipped layout.
const float kLogoSeconds = 2.4f;

void runSeconds(float seconds)
{
    zr_test::runFrames((int)(seconds / kStep + 0.5f), kStep);
}

template <class T>
T* childOfRunningScene()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene || !scene->getChildren()) return nullptr;
    for (unsigned int i = 0; i < scene->getChildren()->count(); ++i)
        if (T* t = dynamic_cast<T*>((CCNode*)scene->getChildren()->objectAtIndex(i))) return t;
    return nullptr;
}

class SceneStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        zr_test::presentEmptyScene();
        VideoPlayerView::setPlaybackSeconds(60.0f);
    }
    void TearDown() override
    {
        VideoPlayerView::setPlaybackSeconds(1.0f);
        zr_test::presentEmptyScene();
    }
    ZR_SceneStart* presentStart()
    {
        CCScene* scene = CCScene::create();
        ZR_SceneStart* start = ZR_SceneStart::create();
        if (start) scene->addChild(start);
        zr_test::presentScene(scene);
        return start;
    }

    AppController shell;
};

// Logo, then the video; five seconds into it the background with the version.
TEST_F(SceneStartTest, TheVideoFollowsTheLogoAndTheBackgroundFiveSecondsLater)
{
    ZR_SceneStart* start = presentStart();
    ASSERT_NE(nullptr, start);
    runSeconds(kLogoSeconds - 0.3f);
    EXPECT_EQ(nullptr, shell.getVideoPlayer());

    runSeconds(0.5f);
    ASSERT_NE(nullptr, shell.getVideoPlayer());
    EXPECT_EQ("video/startvideo.mp4", shell.getVideoPlayer()->file());
    EXPECT_TRUE(shell.getVideoPlayer()->isPlaying());
    EXPECT_EQ(nullptr, start->getVersionLabel());

    runSeconds(4.5f);
    EXPECT_EQ(nullptr, start->getVersionLabel());
    runSeconds(1.0f);
    ASSERT_NE(nullptr, start->getVersionLabel());
    EXPECT_STREQ(DeviceHelper::getVervion(), start->getVersionLabel()->getString());
    EXPECT_EQ(1u, start->getChildrenCount());
    EXPECT_EQ(1, shell.getVideoPlayer()->playCount());
}

TEST_F(SceneStartTest, LeavingBeforeTheLogoEndsStartsNoVideo)
{
    ZR_SceneStart* start = presentStart();
    ASSERT_NE(nullptr, start);
    runSeconds(1.0f);
    zr_test::presentEmptyScene();
    runSeconds(kLogoSeconds + 6.0f);
    EXPECT_EQ(nullptr, shell.getVideoPlayer());
}

// A video shorter than five seconds: its end replaces the start scene with the
// login root scene and starts the music; the background never shows.
TEST_F(SceneStartTest, TheVideoEndLeadsToTheLoginRootSceneWithItsMusic)
{
    VideoPlayerView::setPlaybackSeconds(1.0f);
    AppDelegate app;
    ZR_SceneStart* start = presentStart();
    ASSERT_NE(nullptr, start);
    start->retain();
    runSeconds(kLogoSeconds + 0.2f);
    EXPECT_FALSE(shell.isVideoOver());
    runSeconds(1.2f);
    EXPECT_TRUE(shell.isVideoOver());
    EXPECT_NE(nullptr, childOfRunningScene<ZR_SceneLoginBackground>());
    EXPECT_EQ("sound/bgm_main.wav", ZR_Audio::getInstance()->getTrack());
    EXPECT_TRUE(ZR_Audio::getInstance()->getTrackLoop());
    runSeconds(5.0f);
    EXPECT_EQ(nullptr, start->getVersionLabel());
    start->release();
}

TEST(SceneReconnect, TheSceneHoldsOnlyTheLayerShowingItsLayout)
{
    zrtest::UseShippedResources();
    zr_test::useHeadlessView();
    CCScene* scene = ZR_SceneReconnect::scene();
    ASSERT_NE(nullptr, scene);
    ASSERT_EQ(1u, scene->getChildrenCount());
    ZR_SceneReconnect* layer = dynamic_cast<ZR_SceneReconnect*>((CCNode*)scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, layer);
    ASSERT_EQ(1u, layer->getChildrenCount());
    CCNode* layout = (CCNode*)layer->getChildren()->objectAtIndex(0);
    EXPECT_GT(layout->getChildrenCount(), 0u);
}

}  // namespace

}  // namespace test_scene_start
