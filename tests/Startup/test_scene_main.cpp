// The main hub on its shipped layouts: the content screen swap, the bottom buttons,
// the will-show jumps, the command menus, the badges, the daily claim notices, the
// emperor audience refresh on the server clock and the invite code.

#include "Game/Arena/ZR_LayerPVP.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "DeviceClock.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SerBuffer.h"
#include "ShippedResources.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include "ZR_DescriptionCommonTable.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_MoneySignEmperor.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Reward/ZR_LayerTutorial.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Role/ZR_LayerRoleInfoHeader.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_LayerMap.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Shop/ZR_ShopMainView.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageList.h"
#include "Game/Window/ZR_MessageSink.h"

#include "../Role/ScreenSizesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace test_scene_main {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

// Stands in for the real message windows: each call is recorded and nothing is drawn, so a test
// can read back what the hub asked for. Null title, text and button strings are stored as empty
// ones, which keeps the comparisons free of null checks. The callbacks and positions passed in are
// dropped, so no box is ever answered from here.
struct FakeDialogs : ZR_MessageSink {
    struct Box {
        std::string title, text, button;
    };
    std::vector<Box> boxes;
    std::vector<float> waits;
    std::vector<float> blockers;
    std::vector<std::string> lites;
    // Counts the calls that close open boxes. Tests compare it with a value noted earlier or after
    // a fresh recorder was assigned, since the count runs on through the whole test.
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char*, float seconds, CCObject*, SEL_CallFunc, CCPoint*) override { waits.push_back(seconds); }
    void showBlocker(float seconds) override { blockers.push_back(seconds); }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button, const char*, CCObject*, SEL_MenuHandler,
                 SEL_MenuHandler, CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button ? button : ""});
    }
};

// A received message as the dispatcher hands it to an owner.
SocketResponse* makeResponse(unsigned short id, const std::string& payloadHex)
{
    // The local reference to the request is given up as soon as the response has been built on it.
    // The response itself goes back with the reference from its creation, so the caller has to
    // release it, as deliver() does.
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    request->release();
    Bytes frame = LoopbackGameServer::Frame(id, HexBytes(payloadHex));
    // The first two bytes of the built frame are skipped, and the size is cut by the same two so
    // that the read stops at the frame's end.
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    return response;
}

// Calls the owner's receive handler directly, with a null client and no socket involved. The
// handler has finished when this returns, so a test can check the result on its next line without
// waiting or pumping frames. An empty payload string gives a message with an id and no body.
template <class Owner>
void deliver(Owner* owner, unsigned short id, const std::string& payloadHex)
{
    SocketResponse* response = makeResponse(id, payloadHex);
    owner->onServerMsgRecv(nullptr, response);
    response->release();
}

// Sets the server clock as a heartbeat reply does.
void setServerTime(unsigned int seconds)
{
    // The time goes through the heartbeat's own receive handler, so the tests use the same path as
    // a live reply. The payload is the four bytes of the time, high byte first: 1700000000 is sent
    // as 6553F100. The assertions here leave this helper alone; the calling test carries on after
    // a failure.
    SocketHeartBit* heart = SocketClient::getInstance()->getSocketHeartBit();
    ASSERT_NE(nullptr, heart);
    char hex[16];
    snprintf(hex, sizeof(hex), "%08X", seconds);
    deliver(heart, 10014, hex);
    ASSERT_EQ(seconds, SocketClient::getInstance()->getServerTime());
}

// Eight hex digits with leading zeros, so the value fills four bytes, highest first: 1 becomes
// "00000001".
std::string hex32(unsigned int v)
{
    char out[16];
    snprintf(out, sizeof(out), "%08X", v);
    return out;
}

// An energy window of the 11944 reply: id, start, end, energy, claim state, multiple.
std::string window(unsigned char id, unsigned int start, unsigned int end, unsigned char isGet)
{
    // Each window takes twelve bytes: one for the id, four for each time, then three single bytes.
    // The energy is fixed at hex 14, which is 20, and the multiple at 1. So window(1, 1, 2, 0)
    // gives "01", "00000001", "00000002" and "140001" joined together.
    char head[4];
    snprintf(head, sizeof(head), "%02X", id);
    char tail[16];
    snprintf(tail, sizeof(tail), "14%02X01", isGet);
    return head + hex32(start) + hex32(end) + tail;
}

// Local midnight at the start of the day after `t`.
time_t nextLocalMidnight(time_t t)
{
    // The day is raised in the broken-down time and mktime() puts the result in order, so the 32nd
    // of a month becomes the 1st of the next. Adding 86400 seconds would miss midnight on days
    // when the clocks change. The value -1 for tm_isdst lets the library decide whether summer
    // time holds on the new day.
    struct tm day;
    localtime_r(&t, &day);
    day.tm_mday += 1;
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    return mktime(&day);
}

// Looks at direct children and not deeper, in the order of the child array. The dynamic_cast lets
// classes derived from T count as well. A null parent, or one without a child array, gives an
// empty list.
template <class T>
std::vector<T*> childrenOf(CCNode* parent)
{
    std::vector<T*> found;
    CCArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* t = dynamic_cast<T*>((CCObject*)children->objectAtIndex(i))) found.push_back(t);
    return found;
}

// Walks the tree depth first, a node before its children, and appends to `out` without clearing
// it. The daily claim test compares texts in this order, so a change of the walk would change what
// it sees. The starting node must not be null.
void collectLabels(CCNode* node, std::vector<CCLabelTTF*>& out)
{
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node)) out.push_back(label);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectLabels((CCNode*)children->objectAtIndex(i), out);
}

// The search runs from the last row to the first because a removal shifts the rows behind it;
// going upwards would skip the one that moves into the gap. After the call the array holds the
// row's remaining reference, so the returned pointer stays good as long as the row is in the
// array.
RewardTemplete* addRow(CCArray* rows, unsigned char id, const std::vector<RewardTempleteValue*>& values)
{
    // The test's row replaces a shipped row of the same key.
    for (unsigned int i = rows->count(); i > 0; --i)
        if (static_cast<RewardTemplete*>(rows->objectAtIndex(i - 1))->getID() == id) rows->removeObjectAtIndex(i - 1);
    RewardTemplete* row = new RewardTemplete();
    row->setID(id);
    for (RewardTempleteValue* v : values) row->getValueArray()->addObject(v);
    rows->addObject(row);
    row->release();
    return row;
}

// Gives each test a hub in a known state: recorded dialogs, a running empty scene, level 25, a
// finished main tutorial and no invite code. A test that needs another state changes it before
// present(), because the hub reads these values while it is built and entered. Managers and the
// socket client are dropped afterwards, so nothing carries over to the next test.
class SceneMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        UseShippedResources();
        // Earlier tests of this program may have built the registry without the shipped tables.
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_Message::setSink(&dialogs);
        // The director accepts runWithScene() just for its first scene, so later tests of the same
        // process have to replace the running one. The replacement takes effect in the next pass
        // of the main loop, which is why one pass follows at once.
        CCDirector* director = CCDirector::sharedDirector();
        CCScene* empty = CCScene::create();
        if (director->getRunningScene())
            director->replaceScene(empty);
        else
            director->runWithScene(empty);
        director->mainLoop(0.0f);
        ZR_RoleData::getInstance()->setLevel(25);
        // With the main track finished the hub opens on its main screen. At status 0 the daily
        // reward window would take that place, which two of the tests set up on purpose.
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        // An invite code left in the server list would make the hub send it on entry and open a
        // wait box, which would disturb tests that count messages or dialogs.
        ZR_ServerList::getInstance()->setInviteCode("");
    }
    void TearDown() override
    {
        // The scene is swapped out before the singletons below are destroyed, so the hub leaves
        // the stage while the managers and the socket client it works with still exist.
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        ZR_MoneyEevntManager::destroyInstance();
        ZR_EventManager::destroyInstance();
        ZR_ShopManager::destroyInstance();
        ItemManager::destroyInstance();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        // The sink is a member of the fixture and dies with it, so the pointer must be taken back
        // here or later messages would go to a destroyed object.
        ZR_Message::setSink(nullptr);
        DeviceClock::clear();
    }

    // Builds the hub scene and makes it the running one.
    ZR_SceneMain* present()
    {
        // The hub has been entered when this returns, because the pass of the main loop carries
        // out the scene change. The returned pointer belongs to the scene, and the next present()
        // replaces that scene, so a hub from an earlier call must not be used any more. The result
        // is null when the tagged child is not a ZR_SceneMain, hence the assertion after each
        // call.
        CCScene* scene = ZR_SceneMain::scene();
        EXPECT_NE(nullptr, scene);
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(scene);
        director->mainLoop(0.0f);
        EXPECT_EQ(scene, director->getRunningScene());
        return dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag));
    }

    FakeDialogs dialogs;
};

}  // namespace

// Registrations of `owner` among the ids.
int registrations(CCObject* owner, std::vector<int> ids)
{
    // Counts pairs of id and owner, so an id registered twice for the same owner counts twice. The
    // owner is compared by address and not followed, which allows the question for a hub that has
    // already gone.
    int n = 0;
    CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i) {
        SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
        for (int id : ids)
            if (cb->getProto() == id && cb->getOwner() == owner) ++n;
    }
    return n;
}

TEST_F(SceneMainTest, SceneHoldsTheHubTheCommandMenuAndTheChatButton)
{
    ZR_RoleData::getInstance()->setName("演示主公");
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // Three ids are asked for and two are expected: the hub listens to 11821, the invite answer,
    // when it has a code to send, and SetUp() has cleared the code.
    EXPECT_EQ(2, registrations(hub, {12501, 11006, 11821}));
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    EXPECT_EQ(0, hub->getZOrder());
    CCNode* command = scene->getChildByTag(kZRSceneMainCommandTag);
    ASSERT_NE(nullptr, command);
    EXPECT_EQ(1, command->getZOrder());
    CCNode* chat = scene->getChildByTag(kZRSceneMainChatTag);
    ASSERT_NE(nullptr, chat);
    EXPECT_EQ(2, chat->getZOrder());

    // Every member of the command layout is bound.
    EXPECT_NE(nullptr, hub->getMenu());
    for (int i = 0; i < ZR_SceneMain::kButtonCount; ++i) EXPECT_NE(nullptr, hub->getButton(i)) << i;
    ASSERT_NE(nullptr, hub->getBossEffect());
    ASSERT_NE(nullptr, hub->getEnergyEffect());
    EXPECT_FALSE(hub->getBossEffect()->isVisible());
    EXPECT_FALSE(hub->getEnergyEffect()->isVisible());
    EXPECT_EQ(1u, childrenOf<ZR_LayerMap>(hub).size());
    ASSERT_NE(nullptr, hub->getRoleHeader());
    // The header holds other labels too, so name and level are searched for among all its texts
    // instead of at fixed places. The level "25" comes from SetUp(), the name was set before the
    // hub was built.
    std::vector<CCLabelTTF*> labels;
    collectLabels(hub->getRoleHeader(), labels);
    std::vector<std::string> texts;
    for (CCLabelTTF* label : labels) texts.push_back(label->getString());
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "演示主公"));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "25"));

    // Leaving the stage for good ends the registrations.
    CCObject* gone = hub;
    CCDirector::sharedDirector()->replaceScene(CCScene::create());
    CCDirector::sharedDirector()->mainLoop(0.0f);
    // `gone` may point to a destroyed hub by now; it serves as an address to compare and nothing
    // is called on it.
    EXPECT_EQ(0, registrations(gone, {12501, 11006, 11821}));
}

TEST_F(SceneMainTest, MainScreenIsPushedFirstAndReplacedAfterwards)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerMain* first = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(hub, first->getParent());
    // The extra reference keeps the first screen alive after the hub drops it. Without it
    // getParent() below would read freed memory, and the second screen could be created at the
    // same address, which would make the comparison of the two pointers fail by chance.
    first->retain();

    // Asking for the screen that is already shown still builds a new one; the hub does not
    // shortcut on equal numbers.
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    ZR_LayerMain* second = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(hub, second->getParent());
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_EQ(1u, childrenOf<ZR_LayerMain>(hub).size());
    first->release();
}

TEST_F(SceneMainTest, SettingsReplaceTheContentScreen)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    hub->enterLayer(kMainLayerSetting, kSubLayerNone, false);
    ZR_LayerSettingMain* settings = dynamic_cast<ZR_LayerSettingMain*>(hub->getSubLayer());
    ASSERT_NE(nullptr, settings);
    EXPECT_EQ(hub, settings->getParent());
    EXPECT_TRUE(childrenOf<ZR_LayerMain>(hub).empty());
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerMain*>(hub->getSubLayer()));
    EXPECT_TRUE(childrenOf<ZR_LayerSettingMain>(hub).empty());
}

TEST_F(SceneMainTest, DailyWindowStandsInForTheMainScreenUntilTheNextScreen)
{
    // Status 0 on the main track makes the hub open the daily reward window first. The value has
    // to be set before present(), since the choice is made on entering.
    ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, 0);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerDailyReward* daily = dynamic_cast<ZR_LayerDailyReward*>(hub->getSubLayer());
    ASSERT_NE(nullptr, daily);
    EXPECT_TRUE(childrenOf<ZR_LayerMain>(hub).empty());

    // Closing it brings the main screen back.
    daily->onCloseClicked(nullptr);
    ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(hub, main->getParent());
    EXPECT_TRUE(childrenOf<ZR_LayerDailyReward>(hub).empty());

    // Open again, the next screen replaces it.
    main->pushLayer(ZR_LayerDailyReward::create(), true);
    ASSERT_NE(nullptr, dynamic_cast<ZR_LayerDailyReward*>(hub->getSubLayer()));
    // The jump has to clear both the window and the main screen that pushed it. The count of one
    // main screen at the end shows that the old one was not left behind under the new one.
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerMain*>(hub->getSubLayer()));
    EXPECT_TRUE(childrenOf<ZR_LayerDailyReward>(hub).empty());
    EXPECT_EQ(1u, childrenOf<ZR_LayerMain>(hub).size());
}

TEST_F(SceneMainTest, ANewRolesDailyWindowAnswersUnderTheTutorialPointer)
{
    zr_test::ScopedStage phone(zr_test::portraitStage());
    ZR_RoleData::getInstance()->setLevel(1);
    ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, 0);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerDailyReward* daily = dynamic_cast<ZR_LayerDailyReward*>(hub->getSubLayer());
    ASSERT_NE(nullptr, daily);
    // The tutorial's step points at a button of the command bar, as the bar's anchor asks.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    std::vector<CCMenuItem*> bar;
    screensizes::collect<CCMenuItem>(scene->getChildByTag(kZRSceneMainCommandTag), bar);
    ASSERT_FALSE(bar.empty());
    ZR_LayerTutorial* pointer = ZR_LayerTutorial::create(bar.front());
    ASSERT_NE(nullptr, pointer);
    // A node's position is given in its parent's space, so the parent does the conversion to world
    // space. The pointer is added to the scene and not to the bar, and would sit in the wrong
    // place with the button's own coordinates.
    pointer->setPosition(bar.front()->getParent()->convertToWorldSpace(bar.front()->getPosition()));
    scene->addChild(pointer, kZRTutorialOverlayZOrder);
    // One pass of the main loop with the pointer in the scene comes before the touch checks, so
    // they run against the stage as the player would meet it.
    CCDirector::sharedDirector()->mainLoop(0.0f);
    const std::vector<CCNode*> buttons = screensizes::probe::candidatesOf(daily);
    ASSERT_FALSE(buttons.empty());
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_TRUE(screensizes::probe::reachedByAPress(buttons[i]))
            << screensizes::probe::describeButton(buttons[i], i) << " is under the mask";
    EXPECT_TRUE(screensizes::probe::reachedByAPress(bar.front())) << "the pointer's target over the hub";
    // Its close answers and brings the main screen back.
    struct Peek : CCMenuItem {
        // The item's selector is a protected member, and a derived struct may name it. The
        // expression &Peek::m_pfnSelector has the type of a pointer to a member of CCMenuItem, so
        // it can be applied to an item that is not a Peek, without any cast.
        static bool closes(CCMenuItem* item)
        {
            return item->*(&Peek::m_pfnSelector) == menu_selector(ZR_LayerDailyReward::onCloseClicked);
        }
    };
    CCMenuItem* close = nullptr;
    for (CCNode* b : buttons)
        if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(b))
            if (Peek::closes(item))
                close = item;
    ASSERT_NE(nullptr, close);
    // The close is worked through a press and a lift at its middle rather than by calling its
    // handler, so a mask that swallows the touch makes the test fail. The screen is checked after
    // one more pass of the main loop.
    screensizes::probe::lift(screensizes::probe::press(screensizes::probe::middleOf(close)), false);
    CCDirector::sharedDirector()->mainLoop(0.0f);
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerMain*>(hub->getSubLayer())) << "the close under the mask";
}

TEST_F(SceneMainTest, ButtonOfTheMainLayerIsTheOnlySelectedOne)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerWindow* content = hub->getSubLayer();
    // A screen that is not in the client (an unknown number) leaves the numbers, the
    // highlight and the content as they were.
    struct Case {
        int main, sub, selected;  // selected -1: none
        bool shown;
    } cases[] = {{1, 0, 0, true},  {2, 12, 1, true},  {3, 23, 2, true}, {4, 32, 3, true},  {5, 37, 4, true},
                 {6, 6, 5, true},  {7, 0, -1, true},  {9, 3, -1, false}, {1, 0, 0, true}};
    // These hold the numbers of the last accepted jump, which a refused one must leave alone. In
    // the table {9, 3} follows {7, 0}: the hub refuses 9, so 7 and 0 are still expected, and no
    // button is lit because screen 7 has none.
    int main = kMainLayerMain, sub = kSubLayerNone;
    for (const Case& c : cases) {
        // The notices are cleared for each row, so a refused jump must bring exactly one and an
        // accepted jump none.
        dialogs.lites.clear();
        EXPECT_EQ(c.shown, hub->enterLayer(c.main, c.sub, false)) << c.main;
        if (c.shown) {
            main = c.main;
            sub = c.sub;
        }
        EXPECT_EQ(main, hub->getMainLayerStatus());
        EXPECT_EQ(sub, hub->getSubLayerStatus());
        EXPECT_EQ(c.shown ? std::vector<std::string>{} : std::vector<std::string>{"暂未开放"}, dialogs.lites) << c.main;
        for (int i = 0; i < ZR_SceneMain::kButtonCount; ++i)
            EXPECT_EQ(i == c.selected, hub->getButton(i)->isSelected()) << "main " << c.main << " button " << i;
        if (!c.shown) {
            EXPECT_EQ(content, hub->getSubLayer()) << c.main;
            continue;
        }
        if (c.main == kMainLayerMain) {
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerMain*>(hub->getSubLayer()));
        } else if (c.main == kMainLayerCampaign) {
            // The campaign container takes the content's place with its tag and sub-layer.
            ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
            ASSERT_NE(nullptr, campaign);
            EXPECT_EQ(kZRSceneMainCampaignTag, campaign->getTag());
            EXPECT_EQ(hub, campaign->getParent());
            EXPECT_EQ(c.sub, campaign->getCampaignType());
        } else if (c.main == kMainLayerPVP) {
            // The PvP hub, on the page of the sub-layer.
            ZR_LayerPVP* pvp = dynamic_cast<ZR_LayerPVP*>(hub->getSubLayer());
            ASSERT_NE(nullptr, pvp);
            EXPECT_EQ(c.sub, pvp->getLayerPVPType());
        } else if (c.main == kMainLayerSetting) {
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerSettingMain*>(hub->getSubLayer()));
        } else if (c.main == kMainLayerAllEvent) {
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer()));
        } else if (c.main == kMainLayerShop) {
            ZR_ShopMainView* shop = dynamic_cast<ZR_ShopMainView*>(hub->getSubLayer());
            ASSERT_NE(nullptr, shop);
            EXPECT_EQ(c.sub, shop->getSubLayerType());
        } else if (c.main == kMainLayerTeam) {
            // The team command window, opened on the page of the sub-layer.
            ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(hub->getSubLayer());
            ASSERT_NE(nullptr, command);
            EXPECT_EQ(c.sub, command->getLayerGerType());
        }
        // The screen just accepted becomes the one that a refused jump in the next row must leave
        // in place, compared by pointer, so even an equal rebuilt screen would fail.
        content = hub->getSubLayer();
    }
}

TEST_F(SceneMainTest, WillShowValueJumpsOnceOnEntering)
{
    // The shop opens its window on the tab asked for, the events hall its first page, the
    // adventure its map in the campaign container; a screen not in the client would leave the
    // hub on its main screen under the notice "暂未开放".
    struct Case {
        kSceneTipLayerType willShow;
        int main, sub, page;  // page: the main screen's page asked for, -1 when no main screen is made
        bool notice;
    } cases[] = {
        {kSceneTipGerList, 1, 2, 2, false},      {kSceneTipEquipList, 1, 3, 3, false},
        {kSceneTipBoxShop, 5, 37, -1, false},    {kSceneTipAllEvent, 6, 0, -1, false},
        {kSceneTipIngotsShop, 5, 34, -1, false}, {kSceneTipAdventure, 2, 13, -1, false},
    };
    for (const Case& c : cases) {
        dialogs.lites.clear();
        // The value is set before the hub is built because it is used up on entering: the check
        // below finds it back at none as soon as present() returns.
        ZR_RoleData::getInstance()->setWillShowLayer(c.willShow);
        ZR_SceneMain* hub = present();
        ASSERT_NE(nullptr, hub);
        EXPECT_EQ(kSceneTipNone, ZR_RoleData::getInstance()->getWillShowLayer()) << c.willShow;
        EXPECT_EQ(c.main, hub->getMainLayerStatus()) << c.willShow;
        EXPECT_EQ(c.sub, hub->getSubLayerStatus()) << c.willShow;
        EXPECT_EQ(c.notice ? std::vector<std::string>{"暂未开放"} : std::vector<std::string>{}, dialogs.lites)
            << c.willShow;
        ZR_LayerWindow* content = hub->getSubLayer();
        ASSERT_NE(nullptr, content);
        if (c.main == kMainLayerCampaign) {
            // The campaign container takes the content's place, opened on the sub-layer.
            ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(content);
            ASSERT_NE(nullptr, campaign) << c.willShow;
            EXPECT_EQ(c.sub, campaign->getCampaignType());
        } else if (c.main == kMainLayerShop) {
            ZR_ShopMainView* shop = dynamic_cast<ZR_ShopMainView*>(content);
            ASSERT_NE(nullptr, shop) << c.willShow;
            EXPECT_EQ(c.sub, shop->getSubLayerType());
        } else if (c.main == kMainLayerAllEvent) {
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerAllEvent*>(content)) << c.willShow;
        } else {
            // The main screen stays as it is, or its page takes its place and keeps it to come back to.
            if (c.page == kSubLayerGerList)
                EXPECT_NE(nullptr, dynamic_cast<ZR_NodeGerList*>(content)) << c.willShow;
            else if (c.page == kSubLayerEquipList)
                EXPECT_NE(nullptr, dynamic_cast<ZR_LayerListEquip*>(content)) << c.willShow;
            // A page pushed over the main screen takes its place as the hub's content and keeps it
            // as logic parent. For the equipment list row the content is the list, and its logic
            // parent must be the main screen.
            ZR_LayerWindow* screen = c.page < 0 ? content : content->getLogicParent();
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerMain*>(screen)) << c.willShow;
        }

        // A second entry finds the value reset and changes nothing.
        hub->onExit();
        hub->onEnter();
        EXPECT_EQ(content, hub->getSubLayer()) << c.willShow;
        EXPECT_EQ(c.main, hub->getMainLayerStatus()) << c.willShow;
    }
}

TEST_F(SceneMainTest, CommandMenusOpenOneAtATimeAndCloseOnEveryJump)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // Building the hub may already have closed boxes, so the count is noted here and the check
    // looks at the difference.
    const int removals = dialogs.removals;
    hub->onPVEClicked(nullptr);
    ZR_LayerPveCommand* pve = hub->getPveCommand();
    ASSERT_NE(nullptr, pve);
    EXPECT_EQ(hub, pve->getParent());
    EXPECT_EQ(kZRSceneMainMenuZOrder, pve->getZOrder());
    EXPECT_EQ(removals + 1, dialogs.removals);  // opening closes any open box

    // PvP closes PvE: the closing menu blocks touches until its timeline ends, then goes.
    hub->onPVPClicked(nullptr);
    // The hub forgets the closing menu at once, while the node remains its child until the closing
    // timeline is over. That is why the getter gives null here and one PvE menu is still found
    // among the children. Code that needs to know which menu is open should ask the getter and not
    // search the children.
    EXPECT_EQ(nullptr, hub->getPveCommand());
    ASSERT_NE(nullptr, hub->getPvpCommand());
    EXPECT_EQ(std::vector<float>{10.0f}, dialogs.blockers);
    EXPECT_EQ(1u, childrenOf<ZR_LayerPveCommand>(hub).size());
    // Thirty frames of a sixtieth of a second are half a second, which is enough for the closing
    // timeline to end and the node to be removed.
    PumpFrames(30, 1.0f / 60.0f);
    EXPECT_TRUE(childrenOf<ZR_LayerPveCommand>(hub).empty());

    // A second tap closes the same menu; a jump closes whatever is open.
    hub->onPVPClicked(nullptr);
    EXPECT_EQ(nullptr, hub->getPvpCommand());
    hub->onPVEClicked(nullptr);
    ASSERT_NE(nullptr, hub->getPveCommand());
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    EXPECT_EQ(nullptr, hub->getPveCommand());
    EXPECT_EQ(nullptr, hub->getPvpCommand());
    PumpFrames(30, 1.0f / 60.0f);
    EXPECT_TRUE(childrenOf<ZR_LayerPveCommand>(hub).empty());
    EXPECT_TRUE(childrenOf<ZR_LayerPvpCommand>(hub).empty());
}

TEST_F(SceneMainTest, ShownTutorialStepWithoutAnAnchorHereBlocksTheButtons)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerWindow* content = hub->getSubLayer();
    // An open tutorial step whose anchor is not on this screen makes the hub ignore its button
    // handlers. Four of them are called in a row, and neither the content, the screen numbers nor
    // the command menu may change.
    ZR_TutorialManager::getInstance()->setIsOpen(true);
    hub->onMainClicked(nullptr);
    hub->onShopClicked(nullptr);
    hub->onRoleClicked(nullptr);
    hub->onPVEClicked(nullptr);
    EXPECT_EQ(content, hub->getSubLayer());
    EXPECT_EQ(kMainLayerMain, hub->getMainLayerStatus());
    EXPECT_EQ(nullptr, hub->getPveCommand());
    EXPECT_TRUE(dialogs.lites.empty()) << "a blocked button says nothing either";

    ZR_TutorialManager::getInstance()->setIsOpen(false);
    // The same handler works as soon as the step is closed, which proves that the tutorial held it
    // back before and not some other condition.
    hub->onRoleClicked(nullptr);
    EXPECT_EQ(kMainLayerTeam, hub->getMainLayerStatus());
    EXPECT_EQ(kSubLayerGerEquip, hub->getSubLayerStatus());
}

TEST_F(SceneMainTest, BossBadgeFollowsTheRaidPushAndTheRoleLevel)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // With limits of 20 and 30 the levels in the table fall below, between and on them. A level
    // equal to the limit is enough: NanMan at level 30 shows the badge, at 29 it does not.
    role->setRoleHulaoLimit(20);
    role->setRoleNanMLimit(30);
    ZR_EventManager* events = ZR_EventManager::getInstence();
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // The steps build on each other, since the manager keeps the state of both bosses from one
    // push to the next. Step four ends HuLao while NanMan still runs from step three, and the
    // badge stays hidden at level 29 because NanMan needs 30. Reordering the rows changes the
    // expected results.
    struct Step {
        const char* push;
        unsigned short level;
        bool visible;
    } steps[] = {
        {"01 01", 25, true},   // HuLao running, level over its limit
        {"01 01", 19, false},  // HuLao running, level below it
        {"02 01", 19, false},  // NanMan running too, level below both limits
        {"01 00", 29, false},  // HuLao over, level below NanMan's limit
        {"02 01", 30, true},
        {"03 00", 30, true},   // an unknown boss changes nothing
        {"02", 30, true},      // a push without its state changes nothing
        {"02 00", 30, false},
    };
    for (const Step& s : steps) {
        role->setLevel(s.level);
        // The manager has to hear the push first, because the hub takes the boss states from it.
        // The hub's own message has an empty body here and serves just as the signal to look
        // again.
        deliver(events, 12501, s.push);
        deliver(hub, 12501, "");
        EXPECT_EQ(s.visible, hub->getBossEffect()->isVisible()) << s.push << " level " << s.level;
    }
}

TEST_F(SceneMainTest, EnergyBadgeFollowsTheFirstOpenWindow)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    const unsigned int now = 1700000000u;
    setServerTime(now);
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
    // A window is open from its start up to, but not including, its end. In the second row window
    // 1 ends exactly at `now` and is closed, so window 2 decides; in the third row window 1 starts
    // at `now` and is open. The leading four digits are the number of windows. Claim state 2 hides
    // the badge, state 0 shows it.
    struct Case {
        std::string windows;
        bool visible;
    } cases[] = {
        // the first open window is claimed: no badge, though the next open one is not
        {"0003" + window(1, now - 100, now + 100, 2) + window(2, now - 50, now + 50, 0) + window(3, 0, 0, 0), false},
        {"0003" + window(1, now - 100, now, 0) + window(2, now - 50, now + 50, 0) + window(3, 0, 0, 0), true},
        {"0002" + window(1, now, now + 1, 0) + window(2, now + 5, now + 9, 0), true},
        {"0003" + window(1, now + 1, now + 9, 0) + window(2, now - 9, now, 0) + window(3, 1, 2, 0), false},
        // a fourth window is not read; one that ends early is dropped with the rest of the list
        {"0004" + window(1, 1, 2, 0) + window(2, 1, 2, 0) + window(3, 1, 2, 0) + window(4, now, now + 1, 0), false},
        {"0002" + window(1, now, now + 1, 0) + "02", true},
    };
    for (const Case& c : cases) {
        deliver(events, 11944, c.windows);
        // The badge is worked out again on the hub's tick and not when the reply arrives, so the
        // tick is called by hand before the check.
        hub->tickOfRecovery(1.0f);
        EXPECT_EQ(c.visible, hub->getEnergyEffect()->isVisible()) << c.windows;
    }
}

TEST_F(SceneMainTest, AudienceRequestIsSentOncePerServerDateWhateverTheDeviceClock)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    // The date changes at midnight in the time zone of the machine running the test, so the moment
    // is computed and not written down as a number.
    const time_t midnight = nextLocalMidnight((time_t)1700000000);
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();

    // The loading layer asked a minute before midnight by the server clock.
    setServerTime((unsigned int)(midnight - 60));
    events->cs_activity_sign_emperor_info();
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);

    // The device clock is a day ahead and later a day behind; only the server date counts.
    DeviceClock::set(midnight + 86400);
    // Forty ticks, one per server second, run from twenty seconds before midnight to nineteen
    // after. The device clock jumps back two days at five seconds past, so a check based on it
    // would see a date change at the wrong moment and send one more request.
    for (unsigned int t = (unsigned int)midnight - 20; t < (unsigned int)midnight + 20; ++t) {
        if (t == (unsigned int)midnight + 5) DeviceClock::set(midnight - 86400);
        setServerTime(t);
        hub->tickOfRecovery(1.0f);
    }
    // The recorded time is midnight itself, so the request went out on the first tick of the new
    // date and none of the later nineteen ticks repeated it.
    EXPECT_EQ((unsigned int)midnight, events->getSignEmperor()->getLastRequestServerTime());

    SendRequest(2);  // every request before it has arrived once this one has
    // Frames arrive on the server's side at their own pace, so the test waits for the marker
    // request to be the last one received. Byte 4 is the low byte of the message id, and the size
    // check keeps short frames from being read past their end.
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<Bytes> frames = server.frames();
        return !frames.empty() && frames.back().size() >= 5 && frames.back()[4] == 2;
    }));
    int audience = 0;
    // The message id sits in bytes 3 and 4, high byte first. For 11945 these are 2E and A9, since
    // 46 * 256 + 169 = 11945.
    for (const Bytes& f : server.frames())
        if (f.size() >= 5 && ((f[3] << 8) | f[4]) == 11945) ++audience;
    EXPECT_EQ(2, audience);  // the loading layer's and the one at midnight
}

// A reconnect's loading layer clears the session's data while the old hub stays
// on screen until the next scene comes: its timers must not ask the new
// connection for anything before the login (the audience request, here, since a
// cleared manager never asked on this date).
TEST_F(SceneMainTest, AHubWhoseSessionIsClearedAsksNothingMore)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // The clock is set after the hub has entered and before the session is cleared, and no frame
    // runs between the two. The first timer tick after this line therefore already meets a cleared
    // session.
    setServerTime(1700000000u);
    ZR_SceneLoading* loading = new ZR_SceneLoading();  // its clearing alone, not its bootstrap
    loading->clearData();
    loading->release();
    PumpFrames(150);  // two and a half seconds of the hub's timers

    SendRequest(2);  // every request before it has arrived once this one has
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<Bytes> frames = server.frames();
        return !frames.empty() && frames.back().size() >= 5 && frames.back()[4] == 2;
    }));
    for (const Bytes& f : server.frames())
        EXPECT_NE(11945, (f[3] << 8) | f[4]) << "the cleared hub asked for the audience";
}

TEST_F(SceneMainTest, TwoDailyClaimsShowTheirNoticesTogether)
{
    // The 11002 body starts with a two byte count and then has three bytes for each reward: its
    // kind, the key of its row and whether it was claimed. The bytes 01 05 00 stand for an
    // unclaimed title reward of row 5, and 02 07 00 for a login reward of row 7. The third entry
    // has kind 3 and is left out of the count, so 2 is expected.
    ItemManager* items = ItemManager::getInstance();
    // Unclaimed title and login rewards count; the level reward does not.
    deliver(items, 11002, "00 03 01 05 00 02 07 00 03 02 00");
    addRow(items->getTitleRewardTempleteArray(), 5, {RewardTempleteValue::create(1, 21101, 100)});
    // Of the five values the first two can be shown. The third has no template, the fourth has an
    // unknown kind, and the fifth would be valid but comes too late. Together with the single
    // value of the title row this makes the three lines checked below.
    addRow(items->getDailyRewardTempleteArray(), 7,
           {RewardTempleteValue::create(1, 21100, 5000), RewardTempleteValue::create(2, 10001, 1),
            RewardTempleteValue::create(1, 65000, 1), RewardTempleteValue::create(9, 21100, 1),
            RewardTempleteValue::create(1, 21102, 7)});
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    EXPECT_EQ(2, hub->getUnclaimedRewards());

    // Type 1 means both rewards were claimed in one go. The hub then holds back the first answer's
    // rewards until the second answer is in, and shows them all in one list.
    items->setGetDailyType(1);
    // The first answer lowers the count and puts one reward aside, without any window. The bytes
    // say accepted, kind 1, row 5; the next answer names kind 2 and row 7 in the same places.
    deliver(hub, 11006, "01 01 05 01");
    EXPECT_EQ(1, hub->getUnclaimedRewards());
    EXPECT_EQ(1u, hub->getPendingRewards()->count());
    EXPECT_TRUE(childrenOf<ZR_MessageListWnd>(hub).empty());

    deliver(hub, 11006, "01 02 07 01");
    EXPECT_EQ(0, hub->getUnclaimedRewards());
    EXPECT_EQ(0u, hub->getPendingRewards()->count());
    std::vector<ZR_MessageListWnd*> lists = childrenOf<ZR_MessageListWnd>(hub);
    ASSERT_EQ(1u, lists.size());
    EXPECT_EQ(3u, childrenOf<ZR_MessageUnit>(lists[0]).size());

    std::vector<CCLabelTTF*> labels;
    collectLabels(lists[0], labels);
    std::vector<std::string> details;
    int titles = 0;
    // Each notice has the same heading plus one detail line. Headings are counted and the rest
    // collected in display order, so the final comparison also checks that the first claim's
    // reward comes before those of the second.
    for (CCLabelTTF* label : labels) {
        std::string text = label->getString();
        if (text == "恭喜主公您获得了:") {
            ++titles;
            continue;
        }
        details.push_back(text);
        // row 4 of "quality.xml"
        EXPECT_EQ(190, label->getColor().r) << text;
        EXPECT_EQ(90, label->getColor().g) << text;
        EXPECT_EQ(255, label->getColor().b) << text;
    }
    EXPECT_EQ(3, titles);
    // Unknown templates and kinds are dropped; a fifth entry is past the four shown.
    EXPECT_EQ((std::vector<std::string>{"元宝*100", "银两*5000", "赵云飞*1"}), details);
}

TEST_F(SceneMainTest, ClaimAnswersThatBringNothingStillEndTheirWait)
{
    // In a double claim the count reaches 0 whatever the second answer says, and the first claim's
    // line is shown in every case. With type 0 each answer stands alone: a refusal leaves its
    // reward unclaimed, so the last row goes from 2 to 1 and stays there. Hex 63 in the second row
    // is row key 99.
    struct Case {
        const char* name;
        unsigned char dailyType;
        const char* second;  // answer to the second claim
        int unclaimed;
        size_t shown;  // notice lines on show after both answers
    } cases[] = {
        {"second refused", 1, "00", 0, 1},
        {"second's row unknown", 1, "01 02 63 01", 0, 1},
        {"second's kind unknown", 1, "01 03 07 01", 0, 1},
        {"second ends early", 1, "01 02", 0, 1},
        {"single claims show nothing", 0, "01 02 07 01", 0, 0},
        {"single refused claim keeps its count", 0, "00", 1, 0},
    };
    for (const Case& c : cases) {
        ItemManager* items = ItemManager::getInstance();
        deliver(items, 11002, "00 02 01 05 00 02 07 00");
        addRow(items->getTitleRewardTempleteArray(), 5, {RewardTempleteValue::create(1, 21101, 100)});
        addRow(items->getDailyRewardTempleteArray(), 7, {RewardTempleteValue::create(1, 21100, 5000)});
        ZR_SceneMain* hub = present();
        ASSERT_NE(nullptr, hub);
        items->setGetDailyType(c.dailyType);
        deliver(hub, 11006, "01 01 05 01");
        deliver(hub, 11006, c.second);
        EXPECT_EQ(c.unclaimed, hub->getUnclaimedRewards()) << c.name;
        std::vector<ZR_MessageListWnd*> lists = childrenOf<ZR_MessageListWnd>(hub);
        // A claim that shows nothing creates no list at all, so the emptiness is tested before the
        // first list is used.
        size_t shown = lists.empty() ? 0 : childrenOf<ZR_MessageUnit>(lists[0]).size();
        EXPECT_EQ(c.shown, shown) << c.name;
        EXPECT_EQ(0u, hub->getPendingRewards()->count()) << c.name;
        // Each row starts with a new manager, so claims and added reward rows do not leak into the
        // next one. The pointer taken at the top of the loop is dead from here on and is fetched
        // again.
        ItemManager::destroyInstance();
    }
}

TEST_F(SceneMainTest, GuildRewardCountsWhenDrawableAndItsRowExists)
{
    // The reward counts when its state is 1 and a row with its level as key exists. Level 3 with
    // state 1 counts with row 3 and not without it. State 2, level 0 and a push that ends after
    // the state give 0 even though the row is there.
    struct Case {
        const char* push;  // 11004: state, level
        bool withRow;
        int unclaimed;
    } cases[] = {{"01 03", true, 1}, {"01 03", false, 0}, {"02 03", true, 0}, {"01 00", true, 0}, {"01", true, 0}};
    for (const Case& c : cases) {
        ItemManager* items = ItemManager::getInstance();
        items->getGuildRewardTempleteArray()->removeAllObjects();  // only the case's own row
        deliver(items, 11004, c.push);
        // The row has no values, which shows that its presence alone decides the count and not
        // what it contains.
        if (c.withRow) addRow(items->getGuildRewardTempleteArray(), 3, {});
        ZR_SceneMain* hub = present();
        ASSERT_NE(nullptr, hub);
        EXPECT_EQ(c.unclaimed, hub->getUnclaimedRewards()) << c.push << " row " << c.withRow;
        ItemManager::destroyInstance();
    }
}

TEST_F(SceneMainTest, InviteCodeIsSentOnceAndItsAnswerReported)
{
    // The first byte tells whether the code was accepted. The inviter's name follows with a two
    // byte length: 00 06 and six bytes of UTF-8 are the two characters of the first row. An
    // accepted answer without a name leaves the inviter empty, and an answer without any byte is
    // treated as a refusal.
    struct Case {
        const char* reply;
        bool accepted;
        const char* inviter;
    } cases[] = {
        {"01 00 06 E5 BC A0 E4 B8 89", true, "张三"},
        {"01", true, ""},
        {"00", false, ""},
        {"", false, ""},
    };
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    // The cases share one connection, so the server's frames pile up. The expected number of
    // invites grows by one per case, and the newest one is the one compared.
    size_t sent = 0;
    for (const Case& c : cases) {
        // The accepted flag and the inviter are kept in the role data, so a new object is needed
        // for each case or the refusals would find the values of the accepted ones. The level goes
        // with the old object and has to be set again.
        ZR_RoleData::destroyInstance();
        ZR_RoleData::getInstance()->setLevel(25);
        // The recorder is emptied by assignment, so its address stays the same and the sink
        // registered in SetUp() remains valid.
        dialogs = FakeDialogs();
        ZR_ServerList::getInstance()->setInviteCode("ABC123");
        ZR_SceneMain* hub = present();
        ASSERT_NE(nullptr, hub);
        EXPECT_EQ(std::vector<float>{20.0f}, dialogs.waits) << c.reply;
        // The hub empties the code once it has sent it, so entering the hub again does not send it
        // a second time.
        EXPECT_EQ("", ZR_ServerList::getInstance()->getInviteCode()) << c.reply;
        ++sent;
        std::vector<Bytes> invites;
        // The list is rebuilt from all frames on each poll; without the clear, invites seen in an
        // earlier poll would be counted again and the number would overshoot.
        ASSERT_TRUE(WaitUntil([&] {
            invites.clear();
            for (const Bytes& f : server.frames())
                if (f.size() >= 5 && ((f[3] << 8) | f[4]) == 11820) invites.push_back(f);
            return invites.size() == sent;
        }));
        // The first two bytes give the size of the whole frame, hex 0D for 13 bytes. Then 2E 2C is
        // the id 11820, 00 06 the length of the code and the last six bytes are the characters of
        // ABC123.
        EXPECT_EQ("00 0D 00 2E 2C 00 06 41 42 43 31 32 33", ToHex(invites.back()));

        deliver(hub, 11821, c.reply);
        // The answer closes the wait box whether the code was accepted or not. The recorder was
        // emptied before the hub was built, so the one removal belongs to this answer.
        EXPECT_EQ(1, dialogs.removals) << c.reply;
        ZR_RoleData* role = ZR_RoleData::getInstance();
        EXPECT_EQ(c.accepted, role->getisInputInviteCode()) << c.reply;
        EXPECT_EQ(std::string(c.inviter), role->getWhoInviteYou()) << c.reply;
        if (c.accepted) {
            EXPECT_EQ(std::vector<std::string>{"邀请码验证成功"}, dialogs.lites);
            EXPECT_TRUE(dialogs.boxes.empty());
        } else {
            EXPECT_TRUE(dialogs.lites.empty());
            // This has to stop the test on failure, because the lines below read the first box.
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ("邀请码", dialogs.boxes[0].title);
            EXPECT_EQ("好友邀请码不正确。您可以在设置的邀请有礼中重新输入！", dialogs.boxes[0].text);
            EXPECT_EQ("确定", dialogs.boxes[0].button);
        }
    }

    // Without a code nothing is sent, no wait box opens and 11821 is not heard.
    dialogs = FakeDialogs();
    // The last case has already used up its code and no new one is set, so this hub enters with an
    // empty code.
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    EXPECT_TRUE(dialogs.waits.empty());
    EXPECT_EQ(0, registrations(hub, {11821}));
}

TEST_F(SceneMainTest, InviteNoticeAndBoxAreRaisedOverTheTutorial)
{
    // With the recorder taken out, the messages build their real nodes in the running scene, and
    // their place in the drawing order can be read.
    ZR_Message::setSink(nullptr);
    ZR_ServerList::getInstance()->setInviteCode("X");
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    deliver(hub, 11821, "01 00 01 41");
    CCNode* lite = scene->getChildByTag(kZRMessageLiteTag);
    ASSERT_NE(nullptr, lite);
    EXPECT_EQ(10106, lite->getZOrder());

    // The first entry has used up the code, and without a new one the next hub would not listen
    // for the answer. The scene is fetched again as well, because present() has replaced the one
    // that held the notice.
    ZR_ServerList::getInstance()->setInviteCode("X");
    hub = present();
    ASSERT_NE(nullptr, hub);
    scene = CCDirector::sharedDirector()->getRunningScene();
    deliver(hub, 11821, "00");
    CCNode* box = scene->getChildByTag(kZRMessageBoxTag);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(10106, box->getZOrder());
    // The box just raised is a real one, so it is closed here and does not depend on the recorder
    // or the teardown.
    ZR_Message::removeALLMessage();
}

}  // namespace test_scene_main
