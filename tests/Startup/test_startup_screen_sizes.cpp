// The start-up's screens from their shipped layouts on the three design sizes,
// each a scene of its own before the hub: the start scene's logo and
// background, the story's parts with their dialogue up, role creation (both
// forms), the first general's choice and its confirmation, the reconnect scene
// with its loading layer, and the login notice board
// (../Role/ScreenSizesTestSupport.h).

#include "StartupScreensTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "EditBoxTyping.h"
#include "VideoPlayerView.h"
#include "ZR_DescriptionCommonTable.h"

#include "Game/Login/ZR_ServerList.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Startup/AppController.h"
#include "Game/Startup/ZR_LayerGerBuyConfirm.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_PublicNoticeData.h"
#include "Game/Startup/ZR_SceneInitGer.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneReconnect.h"
#include "Game/Startup/ZR_SceneRoleCreate.h"
#include "Game/Startup/ZR_SceneStart.h"
#include "Game/Startup/ZR_SceneStory.h"

namespace test_startup_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace newrole_test;

namespace {

CCScene* running() { return CCDirector::sharedDirector()->getRunningScene(); }

CCScene* shown(CCScene* scene, int frames = 0)
{
    if (!scene)
        return nullptr;
    zr_test::presentScene(scene);
    zr_test::runFrames(frames, 1.0f / 30);
    return scene;
}

// The start scene `seconds` after it opened.
CCNode* start(float seconds)
{
    CCScene* scene = CCScene::create();
    ZR_SceneStart* layer = ZR_SceneStart::create();
    if (!layer)
        return nullptr;
    scene->addChild(layer);
    shown(scene);
    zr_test::runFrames((int)(seconds / 0.1f + 0.5f), 0.1f);
    return scene;
}

// A story part played until its dialogue is up, its whole line shown.
CCNode* story(kStoryPart part)
{
    shown(ZR_SceneStory::scene(part));
    for (int i = 0; i < 400 && !first<ZR_LayerTutorialDialog>(running()); ++i)
        zr_test::runFrame(0.05f);
    ZR_LayerTutorialDialog* dialog = first<ZR_LayerTutorialDialog>(running());
    if (!dialog)
        return nullptr;
    dialog->onCloseClicked(nullptr);
    zr_test::runFrame(0);
    return running();
}

// Two notices, the top one and the board's, as the login's 10303 reply brings them.
void notices()
{
    zrtest::Bytes payload = zrtest::HexBytes("00 02 00 00 00 01 00 00 00 02 00 02");
    auto put = [&payload](unsigned char id, const std::string& text) {
        zrtest::Bytes head = zrtest::HexBytes("00 00 00 00 00 00");
        head[3] = id;
        payload.insert(payload.end(), head.begin(), head.end());
        payload.push_back((unsigned char)(text.size() >> 8));
        payload.push_back((unsigned char)(text.size() & 0xFF));
        payload.insert(payload.end(), text.begin(), text.end());
    };
    put(1, "新服开启，首充双倍。");
    std::string board;
    for (int i = 0; i < 12; ++i)
        board += "本次维护更新了新的活动与奖励，请各位主公留意。";
    put(2, board);
    std::unique_ptr<SerBuffer> buffer =
        ReplyAfterId(zrtest::ToHex(zrtest::LoopbackGameServer::Frame(10303, payload)));
    ZR_PublicNoticeData::getInstance()->sc_message_notice(buffer.get());
}

const std::vector<ScreenCase>& startupScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"start_logo", Place::kScene, [](ZR_SceneMain*) { return start(1.0f); }},
        {"start_background", Place::kScene, [](ZR_SceneMain*) { return start(2.4f + 5.5f); }},
        {"story_1", Place::kScene, [](ZR_SceneMain*) { return story(kStoryPart1); }},
        {"story_2", Place::kScene, [](ZR_SceneMain*) { return story(kStoryPart2); }},
        {"story_3", Place::kScene, [](ZR_SceneMain*) { return story(kStoryPart3); }},
        {"story_4", Place::kScene, [](ZR_SceneMain*) { return story(kStoryPart4); }},
        {"role_create", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* { return shown(ZR_SceneRoleCreate::scene(), 30); }},
        // The name typed in: the field shows its caret after the name, all of it inside the field.
        {"role_create_typing", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* {
             CCScene* scene = shown(ZR_SceneRoleCreate::scene(), 30);
             CCEditBox* name = scene ? first<CCEditBox>(scene) : nullptr;
             if (!name)
                 return nullptr;
             name->setText("");
             name->openKeyboard();
             const std::string typed = zrtest::Repeated("\xe8\xaf\xb8\xe8\x91\x9b", 8);
             CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(typed.c_str(), (int)typed.size());
             return scene;
         },
         nullptr, 20},
        {"role_create_code", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_ServerList::getInstance()->setIsShowCode(1);
             return shown(ZR_SceneRoleCreate::scene(), 30);
         }},
        {"first_general", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* { return shown(ZR_SceneInitGer::scene(), 30); }},
        {"first_general_confirm", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             CCScene* scene = shown(ZR_SceneInitGer::scene(), 30);
             ZR_SceneInitGer* choice = scene ? first<ZR_SceneInitGer>(scene) : nullptr;
             if (!choice)
                 return nullptr;
             choice->onClickTwo(nullptr);
             return first<ZR_LayerGerBuyConfirm>(scene);
         }},
        {"reconnect", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* {
             CCScene* scene = ZR_SceneReconnect::scene();
             ZR_SceneLoading* loading = scene ? ZR_SceneLoading::create() : nullptr;
             if (!loading)
                 return nullptr;
             scene->addChild(loading);
             return shown(scene);
         }},
        {"login_notice", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             notices();
             CCScene* scene = shown(ZR_LoginNotice::scene(), 30);
             return scene ? first<ZR_LoginNotice>(scene) : nullptr;
         }},
    };
    return cases;
}

class StartupScreenSizesTest : public StartupScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    // The screens stand before the hub: nothing to build beneath them.
    ZR_SceneMain* present() { return nullptr; }

    AppController shell;
};

}  // namespace

TEST_P(StartupScreenSizesTest, StaysOnTheScreenOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(StartupScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, StartupScreenSizesTest, ::testing::ValuesIn(startupScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_startup_screen_sizes
