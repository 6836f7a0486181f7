// The start-up screens from their shipped layouts on the three design sizes:
// the start scene (logo, then the background with the version), the story
// parts with their dialogue, role creation (both forms), the first general's
// choice, the reconnect scene and the hub's map each cover the whole screen and
// stay on it; the notice board is a pop-up (a backdrop and a panel nothing
// shows through); the story dialogue's portrait leaves the story's text free.
// ZR_KEEP_RENDERS=1 writes the screens to startup-renders-out/ beside the test
// program.

#include "StartupScreensTestSupport.h"
#include "../Window/ScreenLayoutChecks.h"

#include "VideoPlayerView.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Login/ZR_ServerList.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Startup/AppController.h"
#include "Game/Startup/ZR_LayerMap.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_PublicNoticeData.h"
#include "Game/Startup/ZR_SceneInitGer.h"
#include "Game/Startup/ZR_SceneReconnect.h"
#include "Game/Startup/ZR_SceneRoleCreate.h"
#include "Game/Startup/ZR_SceneStart.h"
#include "Game/Startup/ZR_SceneStory.h"
#include "ZR_DescriptionCommonTable.h"

namespace test_startup_layouts {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using namespace newrole_test;

namespace {

CCScene* running() { return CCDirector::sharedDirector()->getRunningScene(); }

void runSeconds(float seconds, float step = 0.1f)
{
    zr_test::runFrames((int)(seconds / step + 0.5f), step);
}

class StartupLayoutTest : public StartupScreensTest, public ::testing::WithParamInterface<StageCase>
{
public:
    StartupLayoutTest() : stage(GetParam().stage) {}

    // A story part played until its dialogue is up.
    CCScene* story(kStoryPart part)
    {
        zr_test::presentScene(ZR_SceneStory::scene(part));
        framesUntil([] { return onRunningScene<ZR_LayerTutorialDialog>() != nullptr; }, 400, 0.05f);
        ZR_LayerTutorialDialog* dialog = onRunningScene<ZR_LayerTutorialDialog>();
        if (!dialog)
            return nullptr;
        dialog->onCloseClicked(nullptr);  // the whole line at once
        zr_test::runFrame(0);
        return running();
    }
    // A layer alone on a scene of its own.
    static CCScene* alone(CCNode* layer)
    {
        if (!layer)
            return nullptr;
        CCScene* scene = CCScene::create();
        scene->addChild(layer);
        zr_test::presentScene(scene);
        return scene;
    }

    zr_test::ScopedStage stage;
    AppController shell;
};

struct Screen
{
    const char* name;
    ScreenKind kind;
    std::function<CCNode*(StartupLayoutTest&)> open;
};

}  // namespace

TEST_P(StartupLayoutTest, EveryScreenFitsTheScreen)
{
    const Screen screens[] = {
        {"gui_start_loading_logo", kFullScreen,
         [](StartupLayoutTest& t) -> CCNode* {
             CCScene* scene = t.alone(ZR_SceneStart::create());
             runSeconds(1.0f);
             return scene;
         }},
        {"gui_start_loading_background", kFullScreen,
         [](StartupLayoutTest& t) -> CCNode* {
             CCScene* scene = t.alone(ZR_SceneStart::create());
             runSeconds(2.4f + 5.5f);
             return scene;
         }},
        {"dlg_start_1", kFullScreen, [](StartupLayoutTest& t) -> CCNode* { return t.story(kStoryPart1); }},
        {"dlg_start_2", kFullScreen, [](StartupLayoutTest& t) -> CCNode* { return t.story(kStoryPart2); }},
        {"dlg_start_3", kFullScreen, [](StartupLayoutTest& t) -> CCNode* { return t.story(kStoryPart3); }},
        {"dlg_start_4", kFullScreen, [](StartupLayoutTest& t) -> CCNode* { return t.story(kStoryPart4); }},
        {"gui_role_create", kFullScreen,
         [](StartupLayoutTest&) -> CCNode* {
             zr_test::presentScene(ZR_SceneRoleCreate::scene());
             zr_test::runFrames(30, 1.0f / 30);
             return running();
         }},
        {"gui_role_create_android", kFullScreen,
         [](StartupLayoutTest&) -> CCNode* {
             ZR_ServerList::getInstance()->setIsShowCode(1);
             zr_test::presentScene(ZR_SceneRoleCreate::scene());
             zr_test::runFrames(30, 1.0f / 30);
             return running();
         }},
        {"gui_role_chooseger", kFullScreen,
         [](StartupLayoutTest&) -> CCNode* {
             zr_test::presentScene(ZR_SceneInitGer::scene());
             zr_test::runFrames(30, 1.0f / 30);
             return running();
         }},
        {"gui_main_loading", kFullScreen,
         [](StartupLayoutTest&) -> CCNode* {
             zr_test::presentScene(ZR_SceneReconnect::scene());
             return running();
         }},
        {"gui_warning_login", kPopUp,
         [](StartupLayoutTest&) -> CCNode* {
             zr_test::presentScene(ZR_LoginNotice::scene());
             zr_test::runFrames(30, 1.0f / 30);
             return running();
         }},
        {"gui_main_map", kFullScreen, [](StartupLayoutTest& t) -> CCNode* { return t.alone(ZR_LayerMap::create()); }},
    };
    for (const Screen& s : screens)
    {
        SCOPED_TRACE(s.name);
        CCNode* root = s.open(*this);
        ASSERT_NE(nullptr, root);
        expectScreenFits(root, s.kind);
        keepRender(root, "startup-renders-out", s.name, GetParam().name);
        zr_test::presentEmptyScene();
        zr_test::runFrame(0);
    }
}

// The story with its dialogue up: the speaker's portrait and name plate leave
// every line of the story free, and the dialogue's text stays in its box.
TEST_P(StartupLayoutTest, TheStoryPortraitLeavesTheTextFree)
{
    const kStoryPart parts[] = {kStoryPart1, kStoryPart2, kStoryPart3, kStoryPart4};
    for (kStoryPart part : parts)
    {
        SCOPED_TRACE(part);
        ASSERT_NE(nullptr, story(part));
        ZR_SceneStory* scene = onRunningScene<ZR_SceneStory>();
        ZR_LayerTutorialDialog* dialog = onRunningScene<ZR_LayerTutorialDialog>();
        ASSERT_NE(nullptr, scene);
        ASSERT_NE(nullptr, dialog);
        CCLabelTTF* text = nullptr;
        for (CCNode* node : drawnPieces(dialog))
            if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
                if (dialog->getText() == label->getString())
                    text = label;
        ASSERT_NE(nullptr, text);
        CCNode* box = text->getParent();
        EXPECT_TRUE(within(worldBox(text), worldBox(box)))
            << "the text " << describeBox(worldBox(text)) << " in its box " << describeBox(worldBox(box));

        std::vector<CCLabelTTF*> lines;
        for (CCNode* node : drawnPieces(scene))
            if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
                lines.push_back(label);
        ASSERT_GE(lines.size(), 4u) << "the story's lines";
        for (CCNode* node : drawnPieces(dialog))
        {
            // The box and what is in it, and the touch area over the whole screen, are not the speaker.
            if (coversScreen(node) || layout_detail::visibleUpTo(node, box))
                continue;
            for (CCLabelTTF* line : lines)
                EXPECT_FALSE(overlap(worldBox(node), worldBox(line)))
                    << describePiece(node) << " over the line " << describePiece(line);
        }
        zr_test::presentEmptyScene();
        zr_test::runFrame(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StartupLayoutTest, ::testing::ValuesIn(kDesignStages), stageName);

}  // namespace test_startup_layouts
