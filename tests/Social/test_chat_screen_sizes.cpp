// The chat window, its gag list and the speaker board from their shipped
// layouts on the three design sizes, opened from the hub's chat button as a
// person opens them (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/HubScreensTestSupport.h"

#include "../Role/ScreenSizesTestSupport.h"

#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_LayerChatBoard.h"
#include "Game/Social/ZR_LayerChatList.h"
#include "Game/Social/ZR_LayerChatMain.h"
#include "Game/Social/ZR_LayerGagList.h"

namespace test_chat_screen_sizes {

// Opens the chat window, its gag list and the speaker board and hands them to the shared
// screen-size and button checks. Each entry of chatScreens() holds a name, a placement and a
// function that builds the screen on a given hub; the window's entry also names its scroll view.
// The three builders go through chatWindow(), which fills the chat manager before it presses the
// hub's button, because the window draws its lines from that manager. The manager is a singleton
// and is destroyed after each test.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The chat window the hub's chat button opens, over a world channel of a dozen lines.
ZR_LayerChatList* chatWindow(ZR_SceneMain*)
{
    ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
    // Marks the world's recent list as already asked for, so opening the window sends no request
    // for it.
    chat->setAskWorldRecentList(true);
    // The builder can run more than once on the same manager, so old lines go first and the window
    // holds the same twelve each time.
    chat->getTalkArray()->removeAllObjects();
    for (unsigned int i = 0; i < 12; ++i)
    {
        ZR_ChatData* d = ZR_ChatData::create();
        d->setChannel(kChatChannelWorld);
        d->setRoleName(("玩家" + std::to_string(i)).c_str());
        // Even lines take the long text and odd lines the short one, so the layout is tried with
        // both lengths.
        d->setMessage(i % 2 ? "今天竞技场谁来切磋？" : "求组队打虎牢关，缺一个输出，来的私聊我");
        d->setTime(1766030000ull + 60 * i);
        d->setRoleID(40000 + i);
        chat->appendMessage(d);
    }
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Without a running scene or a chat button the result is null, as it is when the press leaves
    // no chat window under tag 111.
    ZR_LayerChatMain* button = scene ? first<ZR_LayerChatMain>(scene) : nullptr;
    if (!button)
        return nullptr;
    button->onChatClick();
    return dynamic_cast<ZR_LayerChatList*>(scene->getChildByTag(111));
}

const std::vector<ScreenCase>& chatScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"chat_window", Place::kPopup, [](ZR_SceneMain* hub) -> CCNode* { return chatWindow(hub); },
         [](CCNode* screen) {
             ZR_LayerChatList* window = dynamic_cast<ZR_LayerChatList*>(screen);
             // The list has one entry even when the cast fails; that entry is then null.
             return std::vector<CCScrollView*>{window ? window->getScrollView() : nullptr};
         }},
        {"chat_gag_list", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
             chat->getGagArray()->removeAllObjects();
             // Put straight into the array, since cs_gag_one() would also send a request to the
             // server for each name.
             for (const char* name : {"刷屏小贩", "路人甲"})
                 chat->getGagArray()->addObject(CCString::create(name));
             ZR_LayerChatList* window = chatWindow(hub);
             if (!window)
                 return nullptr;
             window->onGogClicked(nullptr, 0);
             // The gag list opens as the window's sub layer. The cast gives null if some other
             // layer is there, so a wrong screen is not measured by mistake.
             return dynamic_cast<ZR_LayerGagList*>(window->getSubLayer());
         }},
        {"chat_speaker_board", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerChatList* window = chatWindow(hub);
             ZR_LayerChatBoard* board = ZR_LayerChatBoard::create("诸葛孔明", 40103);
             if (!window || !board)
                 return nullptr;
             window->pushLayer(board, false);
             return board;
         }},
    };
    return cases;
}

class ChatScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void TearDown() override
    {
        // The base class is taken down first, so the chat manager still exists while that runs.
        hubtest::HubScreensTest::TearDown();
        ZR_ChatDataManager::destroyInstance();
    }
};

}  // namespace

TEST_P(ChatScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(ChatScreenSizesTest, EveryButtonDoesSomething)
{
    const IdleButtons idle = {
        // The world tab is the channel shown.
        {"chat_window", {15}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ChatScreenSizesTest, ::testing::ValuesIn(chatScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_chat_screen_sizes
