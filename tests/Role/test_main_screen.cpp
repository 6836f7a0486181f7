// The main screen on its shipped layouts inside the main hub: the lineup heads,
// the entries and the pages they open, the replies that refresh it, and the
// badge and reward-entry rules read from the managers.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "ShippedResources.h"
#include "DataFixtures.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include "ZR_DescriptionCommonTable.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/CCNotificationCenter.h"

#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerShowPic.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_LayerGuild.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Mining/ZR_LayerMinePartnerInvite.h"
#include "Game/Mining/ZR_NodeMineInviteTip.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_LayerOnlineReward.h"
#include "Game/Reward/ZR_LayerTask.h"
#include "Game/Reward/ZR_NodeOnlineReward.h"
#include "Game/Reward/ZR_OnlineRewardData.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_LayerAutoMatic.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Training/ZR_LayerGerLetters.h"
#include "Game/Training/ZR_LayerGerUnion.h"
#include "Game/Social/ZR_LayerFriend.h"
#include "Game/Social/ZR_LayerInviteHelp.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test_main_screen {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

// Records what the game code would have shown, so a test can compare notices and wait boxes as
// plain data. Blockers and boxes are dropped without a record, so a test cannot tell whether one
// was asked for.
struct FakeDialogs : ZR_MessageSink {
    std::vector<std::pair<std::string, float>> waits;
    std::vector<std::string> lites;
    int removals = 0;
    void removeALLMessage() override { ++removals; }
    void showWait(const char* text, float seconds, CCObject*, SEL_CallFunc, CCPoint*) override
    {
        // A null text is stored as an empty string, because building a std::string from a null
        // pointer is undefined behaviour.
        waits.push_back({text ? text : "", seconds});
    }
    void showBlocker(float) override {}
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char*, const char*, const char*, const char*, CCObject*, SEL_MenuHandler, SEL_MenuHandler,
                 CCPoint*) override
    {
    }
};

// Hands a reply straight to the owner's handler, with no connection involved. The response is
// built as a succeeded one around a frame made from the hex payload, so the handler runs before
// deliver returns and its effects can be checked on the following line.
void deliver(CCObject* owner, SEL_CallFuncND handler, unsigned short id, const std::string& payloadHex)
{
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    request->release();
    Bytes frame = LoopbackGameServer::Frame(id, HexBytes(payloadHex));
    // The response gets the frame from its third byte on, so the length passed shrinks by the same
    // two bytes.
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    (owner->*handler)(nullptr, response);
    response->release();
}

// The first `done` missions of the shipped table done and not claimed (13602).
void setDoneMissions(unsigned short done)
{
    // Holds the count and ten entries: the count takes 5 characters, an entry 12, and 5 + 10 * 12
    // = 125 of the 136 bytes. Keep `done` at ten or below so that the announced count matches the
    // entries that follow it.
    char entries[8 * 16 + 8];
    // The count goes out as two bytes, high byte first. For two missions the whole text becomes
    // "00 02 00 01 7F FF 00 02 7F FF".
    int at = snprintf(entries, sizeof(entries), "%02X %02X", done >> 8, done & 0xFF);
    // The limit leaves room for one whole entry and the closing zero: the last permitted start is
    // 123, and 123 + 12 characters end at 135 with the zero in the last byte.
    for (unsigned short id = 1; id <= done && at < (int)sizeof(entries) - 12; ++id)
        at += snprintf(entries + at, sizeof(entries) - at, " 00 %02X 7F FF", id);
    // Only the task manager hears this reply. A screen that is already up keeps its old badge
    // until something makes it refresh, which the refresh test relies on.
    deliver(ZR_TaskManager::getInstance(), callfuncND_selector(ZR_TaskManager::onServerMsgRecv), 13602, entries);
}

// The main screen with its bound members and timelines in reach.
class ProbeMain : public ZR_LayerMain {
public:
    // Follows the usual cocos2d-x factory pattern: a screen whose init fails is deleted and null
    // returned, a good one is autoreleased. The caller must add it to a parent before the frame
    // ends to keep it alive.
    static ProbeMain* create()
    {
        ProbeMain* screen = new ProbeMain();
        if (screen->init()) {
            screen->autorelease();
            return screen;
        }
        delete screen;
        return nullptr;
    }

    // Looks up a bound node by its member name. An unknown name and a member the layout did not
    // bind both give null, so a misspelt name in a test table looks like a missing binding.
    CCNode* member(const std::string& name)
    {
        // The map is built anew on each call from the present pointers. A static one would keep
        // the nodes of the first screen and hand them out for later screens.
        const std::map<std::string, CCNode*> nodes = {
            {"MailPosition", MailPosition}, {"coinPosition", coinPosition}, {"invitePosition", invitePosition},
            {"reward_mission", reward_mission}, {"reward_online", reward_online}, {"mineInvitePos", mineInvitePos},
            {"combakPos", combakPos}, {"fisrtChargePos", fisrtChargePos}, {"m_pNodeCoinNum", m_pNodeCoinNum},
            {"m_pNodeCoinEffect", m_pNodeCoinEffect}, {"m_pNodeMissionEffect", m_pNodeMissionEffect},
            {"m_pNodeTaskNum", m_pNodeTaskNum}, {"m_pWarningGuild", m_pWarningGuild},
            {"m_pWaringGerLetter", m_pWaringGerLetter}, {"m_pNodeRewardLvUpNum", m_pNodeRewardLvUpNum},
            {"m_pLabelRewardLvUpNum", m_pLabelRewardLvUpNum}, {"m_pNodeDailyNum", m_pNodeDailyNum},
            {"m_pNodeGer", m_pNodeGer}, {"m_pNodeEq", m_pNodeEq}, {"m_pNodeTre", m_pNodeTre},
            {"m_pNodeItem", m_pNodeItem}, {"m_pNodeNormal", m_pNodeNormal}, {"m_pNodeCarbon", m_pNodeCarbon},
            {"m_pNodePvp", m_pNodePvp}, {"m_pNodePlunder", m_pNodePlunder}, {"m_pNodePvpKing", m_pNodePvpKing},
            {"m_pNodeAdventure", m_pNodeAdventure}, {"main1", main1}, {"main2", main2},
            {"reward_daily", reward_daily}, {"reward_title", reward_title}, {"reward_level", reward_level}};
        std::map<std::string, CCNode*>::const_iterator it = nodes.find(name);
        return it == nodes.end() ? nullptr : it->second;
    }

    // Any name other than the first three gives the invite timeline, which is null while the
    // invite panel is not built.
    CCBAnimationManager* timeline(const std::string& panel)
    {
        if (panel == "daily") return m_pDailyTimeline;
        if (panel == "title") return m_pTitleTimeline;
        if (panel == "level") return m_pLevelTimeline;
        return m_pInviteTimeline;
    }

    // Runs the screen's own reply handler directly, whether or not the screen is registered for
    // that id. Tests about registration therefore count the callbacks as well.
    void reply(unsigned short id, const std::string& payload = "")
    {
        deliver(this, callfuncND_selector(ZR_LayerMain::onServerMsgRecv), id, payload);
    }
};

// Looks at direct children only and returns the first of the wanted type in child order. A null
// parent or a node without children gives null.
template <class T>
T* childOf(CCNode* parent)
{
    CCArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* t = dynamic_cast<T*>((CCObject*)children->objectAtIndex(i))) return t;
    return nullptr;
}

// Appends label texts depth first, a node before its children and siblings in child order, so a
// test can compare them as an ordered list. The node must not be null, while `out` is added to and
// never cleared.
void collectLabels(CCNode* node, std::vector<std::string>& out)
{
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node)) out.push_back(label->getString());
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectLabels((CCNode*)children->objectAtIndex(i), out);
}

// Counts the callbacks an owner holds for the given ids. A double registration counts twice, so an
// expected 1 also rules out duplicates. The owner is only compared by address and never
// dereferenced, which allows asking about an object that is already gone.
int registrations(CCObject* owner, const std::vector<int>& ids)
{
    int n = 0;
    CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i) {
        SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
        for (int id : ids)
            if (cb->getProto() == id && cb->getOwner() == owner) ++n;
    }
    return n;
}

// Puts an item in the bag the way the badge rules will see it. The returned pointer is borrowed:
// the item array owns the item once the local reference is released, and it must not be used after
// the managers are reset.
ItemData* addItem(unsigned long long uid, unsigned short templateId, unsigned short count)
{
    ItemData* item = new ItemData();
    item->setItemUID(uid);
    item->setItemID(templateId);
    item->setItemNumber(count);
    ItemManager::getInstance()->getItemDataArray()->addObject(item);
    item->release();
    // Has to come after the item is in the main array, since the sub arrays are brought up to date
    // from what is there at that moment.
    ItemManager::getInstance()->updateSubArray();
    return item;
}

// Adds a reward row that carries nothing but its id. The array retains the row, so the local
// reference is given up at once.
void addRow(CCArray* rows, unsigned char id)
{
    RewardTemplete* row = new RewardTemplete();
    row->setID(id);
    rows->addObject(row);
    row->release();
}

// Frames the requests the peer has received, by id.
std::vector<Bytes> requestsWithId(LoopbackGameServer& server, unsigned short id)
{
    // Every request before a marker has arrived once the marker has.
    static unsigned char marker = 2;
    // Each call takes a marker value of its own, the first being 3, so a marker left from an
    // earlier call cannot end the wait too soon.
    const unsigned char mark = ++marker;
    SendRequest(mark);
    // Waits until the newest frame is this call's marker. In a frame, bytes 3 and 4 hold the id
    // with the high byte first, so a marker reads 00 and then its value; the size check keeps
    // those reads inside the frame. A timeout is reported but does not stop the function, which
    // then searches whatever has arrived.
    EXPECT_TRUE(WaitUntil([&] {
        std::vector<Bytes> frames = server.frames();
        return !frames.empty() && frames.back().size() >= 5 && frames.back()[3] == 0 && frames.back()[4] == mark;
    }));
    std::vector<Bytes> found;
    // Joins the two id bytes: 2D B5 gives 0x2DB5, which is 11701. Frames too short to hold an id
    // are passed over.
    for (const Bytes& f : server.frames())
        if (f.size() >= 5 && ((f[3] << 8) | f[4]) == id) found.push_back(f);
    return found;
}

// Gives each test a running hub scene with the shipped resources, a level 25 role, a finished main
// tutorial and a recording message sink. Everything set here lives in process-wide singletons, so
// TearDown has to take it all down again for the next test to start from the same state.
class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        // The resources have to be in place before the description table is loaded from them.
        UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        // The sink, level and tutorial state are set before the scene is created, so the hub is
        // already built under them.
        ZR_Message::setSink(&dialogs);
        ZR_RoleData::getInstance()->setLevel(25);
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        ZR_ServerList::getInstance()->setInviteCode("");
        scene = ZR_SceneMain::scene();
        CCDirector* director = CCDirector::sharedDirector();
        // The director outlives the tests. The first test in the process finds no running scene
        // and must start one, while later tests find the empty scene left by TearDown and replace
        // it.
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        // The director switches scenes while running a frame, so one frame is needed before the
        // new scene counts as the running one.
        director->mainLoop(0.0f);
        hub = dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag));
        ASSERT_NE(nullptr, hub);
    }
    void TearDown() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        // The hub scene is exchanged for an empty one first, and the frames that follow let it go
        // while the managers its windows use still exist.
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        resetManagers();
        ZR_MoneyEevntManager::destroyInstance();
        ZR_EventManager::destroyInstance();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        // The sink points at a member of this fixture, so it must be taken out before the fixture
        // is destroyed.
        ZR_Message::setSink(nullptr);
    }

    // Drops the managers that fill the heads and badges, so the next getInstance builds a fresh
    // one. The role data is not among them: level, guild and purchases survive and have to be set
    // again for each case. Pointers fetched from these managers before the call are dangling
    // afterwards.
    void resetManagers()
    {
        ItemManager::destroyInstance();
        ZR_TeamData::destroyInstance();
        ZR_GerManager::destroyInstance();
        ZR_GuildDataManager::destroyInstance();
        ZR_TaskManager::destroyInstance();
        ZR_OldUserReturnData::destroyInstance();
        ZR_OnlineRewardData::destroyInstance();
        ZR_TreasureScrambleManager::destroyInstance();
    }

    // A main screen standing on the hub's scene.
    ProbeMain* present()
    {
        // The screen goes directly on the scene beside the hub, not into the hub's content. ASSERT
        // macros need a function returning void, so a failed creation is reported here and each
        // caller asserts on the null result.
        ProbeMain* screen = ProbeMain::create();
        EXPECT_NE(nullptr, screen);
        if (screen) scene->addChild(screen);
        return screen;
    }

    // The window that took the screen's place on the scene, or null.
    ZR_LayerWindow* windowInPlaceOf(ZR_LayerWindow* screen)
    {
        // A window counts as standing in for the screen when its logic parent is that screen. This
        // tells it apart from the hub and other windows on the same scene, and a window opened on
        // top as the screen's child is not found here.
        CCArray* children = scene->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            ZR_LayerWindow* w = dynamic_cast<ZR_LayerWindow*>((CCObject*)children->objectAtIndex(i));
            if (w && w != screen && w->getLogicParent() == screen) return w;
        }
        return nullptr;
    }

    // Puts the hub's status back to known values so that the next tap's effect, or its absence,
    // can be seen. It sets the two status fields and nothing more.
    void resetHub()
    {
        hub->setMainLayerStatus(kMainLayerMain);
        hub->setSubLayerStatus(kSubLayerNone);
    }

    // Creates a general and puts it in the lineup. `position` counts from 0 as in the head states,
    // while gerUpByGerID counts from 1, so position 2 is passed as 3. Give each general a uid of
    // its own, since the lineup refers to it by that.
    void placeGeneral(int position, unsigned long long uid)
    {
        GerData* ger = new GerData();
        ger->setGerID(uid);
        ger->setGerTypeID(10001);
        ger->setGerLevel(3);
        ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
        ger->release();
        ZR_TeamData::getInstance()->gerUpByGerID((unsigned char)(position + 1), uid);
    }

    FakeDialogs dialogs;
    CCScene* scene = nullptr;
    ZR_SceneMain* hub = nullptr;
};

}  // namespace

// A head state of 0 or more is the lineup position of the general shown, -1 is an open place
// without a general and -2 a locked one.
TEST_F(MainScreenTest, HeadsShowTheLineupThenOpenThenLockedPlaces)
{
    // Three places are open from the start and one more at levels 5, 15 and 25. At level 15 that
    // makes five: one general at position 2 gives 2, four times -1 and a single -2 labelled Lv.25.
    // The last case places the generals in reverse order and still expects the heads sorted by
    // position.
    struct Case {
        int level;
        std::vector<int> positions;
        std::vector<int> states;
        std::vector<std::string> lockTexts;
    } cases[] = {
        {4, {0, 1, 3}, {0, 1, 3, -2, -2, -2}, {"Lv.5\n开启", "Lv.15\n开启", "Lv.25\n开启"}},
        {15, {2}, {2, -1, -1, -1, -1, -2}, {"Lv.25\n开启"}},
        {1, {}, {-1, -1, -1, -2, -2, -2}, {"Lv.5\n开启", "Lv.15\n开启", "Lv.25\n开启"}},
        {30, {5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5}, {}},
    };
    for (const Case& c : cases) {
        // Clears the lineup of the previous case. That case has already removed its screen, so no
        // screen is left using the managers destroyed here.
        resetManagers();
        ZR_RoleData::getInstance()->setLevel(c.level);
        for (int p : c.positions) placeGeneral(p, 500 + p);
        ProbeMain* screen = present();
        ASSERT_NE(nullptr, screen);
        std::vector<std::string> lockTexts;
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(c.states[k], screen->getHeadState(k)) << "level " << c.level << " head " << k;
            CCNode* head = screen->getHeadContainer(k);
            ASSERT_NE(nullptr, head);
            // Exactly one child is expected whatever the state, so a general, an open place and a
            // lock can never lie on top of each other.
            ASSERT_EQ(1u, head->getChildrenCount()) << k;
            EXPECT_EQ(c.states[k] >= 0, childOf<ZR_NodeGer>(head) != nullptr) << k;
            // Texts are gathered from locked heads only, as a general's head may carry labels of
            // its own.
            if (c.states[k] == kZRMainHeadLocked) collectLabels(head, lockTexts);
        }
        EXPECT_EQ(c.lockTexts, lockTexts) << "level " << c.level;

        // A refresh builds the heads again from scratch.
        screen->onResetWnd();
        for (int k = 0; k < 6; ++k) EXPECT_EQ(1u, screen->getHeadContainer(k)->getChildrenCount());
        screen->removeFromParentAndCleanup(true);
    }
}

TEST_F(MainScreenTest, HeadTapsOpenTheLineupOrThatPositionsEquipment)
{
    // Level 15 with one general at position 2 gives the head states 2, -1, -1, -1, -1, -2. The
    // click handlers count heads from 1, so onGer6Click hits the lock and onGer1Click the general.
    ZR_RoleData::getInstance()->setLevel(15);
    placeGeneral(2, 77);
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    resetHub();

    screen->onGer6Click(nullptr);  // locked
    EXPECT_EQ(kMainLayerMain, hub->getMainLayerStatus());
    screen->onGer2Click(nullptr);  // open, no general
    EXPECT_EQ(kMainLayerTeam, hub->getMainLayerStatus());
    EXPECT_EQ(kSubLayerTeamPage, hub->getSubLayerStatus());
    screen->onGer1Click(nullptr);  // the general of position 2
    // The index is the general's lineup position, not the number of the head tapped: the first
    // head stands for position 2 here.
    EXPECT_EQ(2, ZR_TeamData::getInstance()->getCurIndex());
    EXPECT_EQ(kSubLayerGerEquip, hub->getSubLayerStatus());
}

// Taps each entry and reads the outcome from the hub's status and the recorded notices. Entries
// with a lock overlay are then tapped a second time with the overlay showing, where the hub must
// stay put and the refusal must appear.
TEST_F(MainScreenTest, FeatureEntriesGoThroughTheHubUnlessTheirLockShows)
{
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    // The hub opens the campaign, the adventure map, the world boss, the treasure robbing, the king contest, the events
    // hall and the settings; the other screens are not in the client yet and leave the hub as it is under the notice "暂未开放".
    struct Case {
        void (ZR_LayerMain::*tap)(CCObject*);
        const char* overlay;
        int layer, sub;
        bool built;
    } cases[] = {
        {&ZR_LayerMain::onBattleClicked, "m_pNodeNormal", 2, 12, true},
        {&ZR_LayerMain::onContactClicked, "m_pNodeAdventure", 2, 13, true},
        {&ZR_LayerMain::onHuLaoClicked, "m_pNodeCarbon", 2, 15, true},
        {&ZR_LayerMain::onPVPRankClicked, "m_pNodePvp", 3, 23, true},
        {&ZR_LayerMain::onPVPTreasureClicked, "m_pNodePlunder", 3, 24, true},
        {&ZR_LayerMain::onPVPKingClicked, "m_pNodePvpKing", 3, 25, true},
        {&ZR_LayerMain::onActivityClicked, nullptr, 6, 0, true},
        {&ZR_LayerMain::onClickOpenCoin, nullptr, 6, 38, true},
        {&ZR_LayerMain::onScrollSettingClicked, nullptr, 7, 0, true},
    };
    for (const Case& c : cases) {
        resetHub();
        dialogs.lites.clear();
        (screen->*c.tap)(nullptr);
        EXPECT_EQ(c.built ? c.layer : kMainLayerMain, hub->getMainLayerStatus()) << c.layer << "/" << c.sub;
        EXPECT_EQ(c.built ? c.sub : kSubLayerNone, hub->getSubLayerStatus()) << c.layer << "/" << c.sub;
        EXPECT_EQ(c.built ? std::vector<std::string>{} : std::vector<std::string>{"暂未开放"}, dialogs.lites)
            << c.layer << "/" << c.sub;
        if (!c.overlay) continue;

        CCNode* overlay = screen->member(c.overlay);
        ASSERT_NE(nullptr, overlay) << c.overlay;
        // The overlay's visibility is itself what the tap handler goes by, so showing the node is
        // enough to lock the entry although the role's level stays at 25.
        overlay->setVisible(true);
        // The first tap moved the hub to the entry's screen. Without going back to the main
        // status, a refused tap could not be told from one that went through.
        resetHub();
        dialogs.lites.clear();
        (screen->*c.tap)(nullptr);
        EXPECT_EQ(kMainLayerMain, hub->getMainLayerStatus()) << c.overlay;
        EXPECT_EQ(std::vector<std::string>{"主公，此功能未开启。"}, dialogs.lites) << c.overlay;
        overlay->setVisible(false);
    }
}

// Walks the page types through a full round: enterSubLayer takes the screen off the scene and puts
// the page there, and popLayer brings the same screen back. Types 1 and 12 must open nothing and
// leave the screen standing.
TEST_F(MainScreenTest, PagesTakeTheScreensPlaceAndGiveItBack)
{
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    struct Case {
        int type;
        // Checks the type of the page and, where one window class serves several entries, the sub
        // type it was opened with: types 3 and 10 both give the equipment list, with sub types 0
        // and 3. A null function marks a type that opens no page.
        std::function<bool(ZR_LayerWindow*)> opened;
    } cases[] = {
        {2, [](ZR_LayerWindow* w) {
             ZR_NodeGerList* list = dynamic_cast<ZR_NodeGerList*>(w);
             return list && list->getLayerType() == 0 && list->getPos() == 0 && list->getType() == 1;
         }},
        {3, [](ZR_LayerWindow* w) {
             ZR_LayerListEquip* list = dynamic_cast<ZR_LayerListEquip*>(w);
             return list && list->getSubType() == 0;
         }},
        {4, [](ZR_LayerWindow* w) {
             ZR_LayerListTreasure* list = dynamic_cast<ZR_LayerListTreasure*>(w);
             return list && list->getSubType() == 1;
         }},
        {5, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_LayerListOther*>(w) != nullptr; }},
        {6, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_LayerShowPic*>(w) != nullptr; }},
        {10, [](ZR_LayerWindow* w) {
             ZR_LayerListEquip* list = dynamic_cast<ZR_LayerListEquip*>(w);
             return list && list->getSubType() == 3;
         }},
        {11, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_LayerGerLetters*>(w) != nullptr; }},
        {9, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_LayerGerUnion*>(w) != nullptr; }},
        {1, nullptr},
        {12, nullptr},
    };
    for (const Case& c : cases) {
        screen->enterSubLayer(c.type);
        ZR_LayerWindow* page = windowInPlaceOf(screen);
        if (!c.opened) {
            EXPECT_EQ(nullptr, page) << c.type;
            EXPECT_EQ(scene, screen->getParent()) << c.type;
            continue;
        }
        ASSERT_NE(nullptr, page) << c.type;
        EXPECT_TRUE(c.opened(page)) << c.type;
        // The screen has no parent now but is still alive, because the page will hand it back.
        // Only its place on the scene was given up.
        EXPECT_EQ(nullptr, screen->getParent()) << c.type;
        page->popLayer(true);
        EXPECT_EQ(scene, screen->getParent()) << c.type;
    }
}

// The friends page: the screen asks for the friend list behind the wait box
// and puts the friends window in its place once the list has arrived.
TEST_F(MainScreenTest, TheFriendsPageOpensOnTheFriendList)
{
    // The server is there to see the request on the wire. The reply is later handed over by the
    // test itself, so its moment is under control and the state in between can be checked.
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    screen->enterSubLayer(7);
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(nullptr, windowInPlaceOf(screen));
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].second);
    // The screen listens for 11702 only while it waits for the list. The registration appears with
    // the request and is gone after the reply.
    EXPECT_EQ(1, registrations(screen, {11702}));
    // Each poll sends a marker request of its own, but only frames with id 11701 are counted, so
    // the polling does not disturb the result.
    ASSERT_TRUE(WaitUntil([&] { return requestsWithId(server, 11701).size() == 1; }));
    // The frame reads as the total length 6 in two bytes, a zero byte, the id 2D B5 = 11701 and
    // one payload byte 01.
    EXPECT_EQ("00 06 00 2D B5 01", ToHex(requestsWithId(server, 11701)[0]));

    const int removals = dialogs.removals;
    screen->reply(11702, "01 00 00");
    // Only an increase is asked for, as the number of times the message boxes are cleared is not
    // part of the rule.
    EXPECT_GT(dialogs.removals, removals);
    EXPECT_EQ(0, registrations(screen, {11702, 13206}));
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerFriend*>(windowInPlaceOf(screen)));
    EXPECT_EQ(nullptr, screen->getParent());
}

// The guild entry: a member gets the guild hub at once; a role without a
// guild gets the list once the first page of ten has arrived.
TEST_F(MainScreenTest, TheGuildEntryOpensTheHubOrTheListOnItsFirstPage)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ZR_RoleData* role = ZR_RoleData::getInstance();
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);

    // Guild 0 means the role has none. This sends the entry down the path that must fetch the list
    // before a window can open.
    role->setClan(0);
    screen->enterSubLayer(8);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(16.0f, dialogs.waits[0].second);
    EXPECT_EQ(1, registrations(screen, {13206}));
    EXPECT_EQ(nullptr, windowInPlaceOf(screen));
    ASSERT_EQ(1u, requestsWithId(server, 13205).size());
    // Total length 9, a zero byte, the id 33 95 = 13205, then four payload bytes that end in 0A,
    // the page size of ten.
    EXPECT_EQ("00 09 00 33 95 00 00 00 0A", ToHex(requestsWithId(server, 13205)[0]));
    screen->reply(13206, "00 00 00");
    EXPECT_EQ(0, registrations(screen, {13206}));
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerGuild*>(windowInPlaceOf(screen)));
    // Gives the place back to the screen, so the second entry starts from the same situation as
    // the first.
    windowInPlaceOf(screen)->popLayer(false);

    role->setClan(4);
    dialogs.waits.clear();
    screen->enterSubLayer(8);
    EXPECT_TRUE(dialogs.waits.empty());
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerGuildMain*>(windowInPlaceOf(screen)));
    // The count is still the one from the first entry: a guild member's way in sends no list
    // request and shows no wait box.
    EXPECT_EQ(1u, requestsWithId(server, 13205).size());
}

// Each entry is tapped at the last level that refuses it and at the first that lets it through,
// such as 15 and 16 for the guild. The friends entry has no refusal and must work at level 1. No
// server is connected, so replies are handed in where a window needs one.
TEST_F(MainScreenTest, FriendsGuildAndTitlesEntriesGateByLevelFirst)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    struct Case {
        void (ZR_LayerMain::*tap)(CCObject*);
        int below, at;  // the level limits of the shipped table (none: 0)
        const char* refusal;
        bool opens;  // a window of the client takes the screen's place
    } cases[] = {
        {&ZR_LayerMain::onScrollFriendClicked, 0, 1, nullptr, true},
        {&ZR_LayerMain::onScrollGuildClicked, 15, 16, "主公您的等级未达到16级，无法进入联盟！", true},
        {&ZR_LayerMain::onScrollGerLetterClicked, 19, 20, "主公您的等级未达到20级，无法进入出师表！", true},
    };
    for (const Case& c : cases) {
        if (c.refusal) {
            role->setLevel((unsigned short)c.below);
            dialogs.lites.clear();
            (screen->*c.tap)(nullptr);
            EXPECT_EQ(std::vector<std::string>{c.refusal}, dialogs.lites);
            EXPECT_EQ(nullptr, windowInPlaceOf(screen)) << c.below;
        }
        role->setLevel((unsigned short)c.at);
        dialogs.lites.clear();
        (screen->*c.tap)(nullptr);
        ZR_LayerWindow* page = windowInPlaceOf(screen);
        if (c.opens) {
            EXPECT_TRUE(dialogs.lites.empty()) << c.at;
            // The friends window opens on the friend list's reply.
            if (c.tap == &ZR_LayerMain::onScrollFriendClicked) {
                EXPECT_EQ(nullptr, page) << c.at;
                ASSERT_EQ(1u, dialogs.waits.size()) << c.at;
                EXPECT_EQ(15.0f, dialogs.waits[0].second);
                // Waits are used up as they are checked, so the test can end by expecting none
                // left over from any entry.
                dialogs.waits.clear();
                screen->reply(11702, "01 00 00");
                EXPECT_EQ(0, registrations(screen, {11702}));
                page = windowInPlaceOf(screen);
                EXPECT_NE(nullptr, dynamic_cast<ZR_LayerFriend*>(page));
                if (page)
                    page->popLayer(true);
                continue;
            }
            // The guild list opens on its first page's reply.
            if (c.tap == &ZR_LayerMain::onScrollGuildClicked) {
                EXPECT_EQ(nullptr, page) << c.at;
                EXPECT_EQ(1u, dialogs.waits.size()) << c.at;
                // The list's reply is not delivered here, so no window takes the screen's place
                // and there is none to pop before the next entry.
                dialogs.waits.clear();
                continue;
            }
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerGerLetters*>(page)) << c.at;
            if (page)
                page->popLayer(true);
            continue;
        }
        EXPECT_EQ(std::vector<std::string>{"暂未开放"}, dialogs.lites) << c.at;
        EXPECT_EQ(nullptr, page) << c.at;
    }
    EXPECT_TRUE(dialogs.waits.empty());
}

// The mine-guard entry asks for the invitation list; the invite entry opens the
// invitation window in the screen's place.
TEST_F(MainScreenTest, TheInviteEntryOpensItsWindowAndTheMineEntryAsksForTheInvitations)
{
    // The mine entry opens no window by itself. Its whole effect is the request 13720, which can
    // only be observed through a connected server.
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    dialogs.lites.clear();
    screen->onMineInviteClick(nullptr);
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_TRUE(WaitUntil([&] { return requestsWithId(server, 13720).size() == 1; }));

    screen->onInviteClicked(nullptr);
    ZR_LayerWindow* invitation = windowInPlaceOf(screen);
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerInviteHelp*>(invitation));
    if (invitation)
        invitation->popLayer(false);

    // An invitation list the server sends still opens its window, as the screen's reply says.
    screen->reply(13721, "01 00 00");
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerMinePartnerInvite*>(windowInPlaceOf(screen)));
}

// Unlike the pages, the suggestions window becomes a child of the screen and its sub layer, while
// the screen keeps its own place on the scene.
TEST_F(MainScreenTest, SuggestionsOpenOverTheScreen)
{
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    screen->onClickOpenAuto(nullptr);
    ZR_LayerAutoMatic* suggestions = childOf<ZR_LayerAutoMatic>(screen);
    ASSERT_NE(nullptr, suggestions);
    EXPECT_EQ(suggestions, screen->getSubLayer());
    EXPECT_EQ(scene, screen->getParent());
}

TEST_F(MainScreenTest, OnlineRewardOpensItsWindowOnlyWhileARewardIsPending)
{
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    CCNode* place = screen->member("reward_online");
    ASSERT_NE(nullptr, place);
    // The button node sits under its placeholder and is found by tag. The test calls its click
    // handler directly and watches the screen, which has to become the parent of the window.
    ZR_NodeOnlineReward* online = dynamic_cast<ZR_NodeOnlineReward*>(place->getChildByTag(kZRNodeOnlineRewardTag));
    ASSERT_NE(nullptr, online);
    CCNode* minePlace = screen->member("mineInvitePos");
    ASSERT_NE(nullptr, minePlace);
    EXPECT_NE(nullptr, dynamic_cast<ZR_NodeMineInviteTip*>(minePlace->getChildByTag(kZRNodeMineInviteTipTag)));

    online->onButtonClick(nullptr);
    EXPECT_EQ(nullptr, childOf<ZR_LayerOnlineReward>(screen));
    // The flag is read at the moment of the click: the same button that opened nothing a line
    // earlier opens the window once a reward is pending, with no refresh between.
    ZR_OnlineRewardData::getInstance()->setHasReward(true);
    online->onButtonClick(nullptr);
    ZR_LayerOnlineReward* window = childOf<ZR_LayerOnlineReward>(screen);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(window, screen->getSubLayer());
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(scene, screen->getParent());
}

TEST_F(MainScreenTest, TheMissionsEntryOpensTheMissionWindowInTheScreensPlace)
{
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    screen->onClickOpenMission(nullptr);
    ZR_LayerTask* window = dynamic_cast<ZR_LayerTask*>(windowInPlaceOf(screen));
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(nullptr, screen->getParent());
    // Closing goes through the window's own button handler, which shows that the handler itself
    // brings the screen back.
    window->onCloseClick(nullptr);
    EXPECT_EQ(scene, screen->getParent());
}

// The invite panel follows the settings list and the first-recharge panel the amount paid. The
// other panels must be filled in each case.
TEST_F(MainScreenTest, OptionalPanelsFollowTheSettingsListAndTheFirstRecharge)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    struct Case {
        // Two bytes of count and then one byte per setting. The invite panel appears when 2 is in
        // the list: 01 05 02 shows it and 03 04 does not. The role is the same throughout, so the
        // third case also shows that a new list replaces the old one.
        std::string settings;  // reply 10125
        // The first-recharge panel is there only at 0; a payment of 1 is enough to remove it.
        int goldPay;
        bool invite, firstCharge;
    } cases[] = {
        {"00 00", 0, false, true},
        {"00 03 01 05 02", 0, true, true},
        {"00 02 03 04", 60, false, false},
        {"00 01 02", 1, true, false},
    };
    for (const Case& c : cases) {
        // The settings and the payment are set before the screen is created, since the optional
        // panels are looked for straight after creation.
        deliver(role, callfuncND_selector(ZR_RoleData::onServerMsgRecv), 10125, c.settings);
        role->setGoldPay(c.goldPay);
        ProbeMain* screen = present();
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.invite, screen->member("invitePosition")->getChildrenCount() > 0) << c.settings;
        EXPECT_EQ(c.invite, screen->timeline("invite") != nullptr) << c.settings;
        EXPECT_EQ(c.firstCharge, screen->member("fisrtChargePos")->getChildrenCount() > 0) << c.goldPay;
        for (const char* panel : {"coinPosition", "reward_mission", "combakPos", "main1", "main2", "reward_daily",
                                  "reward_title", "reward_level"})
            EXPECT_GT(screen->member(panel)->getChildrenCount(), 0u) << panel;
        screen->removeFromParentAndCleanup(true);
    }
}

TEST_F(MainScreenTest, ShippedLayoutsBindEveryMemberTheScreenUses)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The list contains 2, so the invite panel is built. Otherwise its timeline would be null and
    // the check on it below would fail.
    deliver(role, callfuncND_selector(ZR_RoleData::onServerMsgRecv), 10125, "00 01 02");
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    for (const char* name :
         {"MailPosition", "coinPosition", "invitePosition", "reward_mission", "reward_online", "mineInvitePos",
          "combakPos", "fisrtChargePos", "m_pNodeCoinNum", "m_pNodeCoinEffect", "m_pNodeMissionEffect",
          "m_pNodeTaskNum", "m_pWarningGuild", "m_pWaringGerLetter", "m_pNodeRewardLvUpNum",
          "m_pLabelRewardLvUpNum", "m_pNodeDailyNum", "m_pNodeGer", "m_pNodeEq", "m_pNodeTre", "m_pNodeItem",
          "m_pNodeNormal", "m_pNodeCarbon", "m_pNodePvp", "m_pNodePlunder", "m_pNodePvpKing", "m_pNodeAdventure",
          "main1", "main2", "reward_daily", "reward_title", "reward_level"})
        EXPECT_NE(nullptr, screen->member(name)) << name;
    for (const char* panel : {"daily", "title", "level", "invite"}) {
        CCBAnimationManager* timeline = screen->timeline(panel);
        ASSERT_NE(nullptr, timeline) << panel;
        // getSequenceId gives -1 for a name the layout does not have, so any id from 0 up proves
        // that the sequence exists.
        EXPECT_GE(timeline->getSequenceId("full"), 0) << panel;
        EXPECT_GE(timeline->getSequenceId("empty"), 0) << panel;
    }
    for (int k = 0; k < 6; ++k) EXPECT_NE(nullptr, screen->getHeadContainer(k)) << k;
    // The lock overlays ship hidden.
    for (const char* overlay :
         {"m_pNodeNormal", "m_pNodeCarbon", "m_pNodePvp", "m_pNodePlunder", "m_pNodePvpKing", "m_pNodeAdventure"})
        EXPECT_FALSE(screen->member(overlay)->isVisible()) << overlay;
}

// Runs a table of game states, each on fresh managers and a new screen, and compares the
// visibility of badges and the timelines of the reward entries. To add a case, set up the managers
// in `setup` and list only the nodes and panels the case is about.
TEST_F(MainScreenTest, BadgesAndRewardEntriesFollowTheManagers)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    ItemManager* items = nullptr;
    const std::string compose = DataFixtureDir() + "xml/item/test_badge_compose.xml";
    // Recipe 101 needs two of 19001 and one of 24001, and 102 needs none of 21100 and one of
    // 21102. Recipe 103 names no material at all and must not count as complete, or the badge
    // would also light in the case that is one material short.
    WriteDataFile("xml/item/test_badge_compose.xml",
                  "<?xml version=\"1.0\"?><list>"
                  "<Compose Composeid=\"101\" GenerateItemId=\"14001\" Material1=\"19001\" NumberMaterial1=\"2\""
                  " Material2=\"24001\" NumberMaterial2=\"1\"/>"
                  "<Compose Composeid=\"102\" GenerateItemId=\"14001\" Material1=\"21100\" NumberMaterial1=\"0\""
                  " Material2=\"21102\" NumberMaterial2=\"1\"/>"
                  "<Compose Composeid=\"103\" GenerateItemId=\"14001\"/>"
                  "</list>");
    // `items` is captured by reference because the manager is replaced for each case. A captured
    // copy would still point to the destroyed one.
    auto dailyStates = [&](const std::string& hex) {
        deliver(items, callfuncND_selector(ItemManager::onServerMsgRecv), 11002, hex);
    };
    // `shown` pairs a name known to member() with the expected visibility, and `timelines` pairs a
    // panel known to timeline() with the sequence it must be playing. A misspelt panel name would
    // silently check the invite timeline.
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<std::pair<std::string, bool>> shown;
        std::vector<std::pair<std::string, std::string>> timelines;
    } cases[] = {
        {"silver purchases left", [&] { role->setCoinBuyTimes(2); },
         {{"m_pNodeCoinNum", true}, {"m_pNodeCoinEffect", true}}, {}},
        {"silver purchases used up", [&] { role->setCoinBuyTimes(3); },
         {{"m_pNodeCoinNum", false}, {"m_pNodeCoinEffect", false}}, {}},
        {"sign-in and title claimable", [&] { dailyStates("00 02 02 01 00 01 03 00"); },
         {{"m_pNodeDailyNum", true}}, {{"daily", "full"}, {"title", "full"}}},
        {"nothing claimable", [&] { dailyStates("00 03 02 01 01 01 03 01 03 25 01"); },
         {{"m_pNodeDailyNum", false}, {"m_pNodeRewardLvUpNum", false}},
         {{"daily", "empty"}, {"title", "empty"}, {"level", "empty"}}},
        {"guild daily reward alone", [&] {
             // The row's id has to match the second byte of the 11004 reply, 02. The next case
             // sends the same reply with only row 3 in the table, and the badge stays off.
             addRow(items->getGuildRewardTempleteArray(), 2);
             deliver(items, callfuncND_selector(ItemManager::onServerMsgRecv), 11004, "01 02");
         },
         {{"m_pNodeDailyNum", true}}, {{"daily", "full"}, {"title", "empty"}}},
        {"guild daily reward without its row", [&] {
             addRow(items->getGuildRewardTempleteArray(), 3);
             deliver(items, callfuncND_selector(ItemManager::onServerMsgRecv), 11004, "01 02");
         },
         {{"m_pNodeDailyNum", false}}, {{"daily", "empty"}}},
        {"level reward row reached", [&] {
             // The reply is the same as in the next case and only the level differs: with row 15
             // in the table, level 15 makes the reward claimable and level 14 does not.
             role->setLevel(15);
             addRow(items->getLevelRewardTempleteArray(), 15);
             dailyStates("00 01 03 0A 01");
         },
         {{"m_pNodeRewardLvUpNum", true}, {"m_pLabelRewardLvUpNum", false}}, {{"level", "full"}}},
        {"level reward row not reached", [&] {
             role->setLevel(14);
             addRow(items->getLevelRewardTempleteArray(), 15);
             dailyStates("00 01 03 0A 01");
         },
         {{"m_pNodeRewardLvUpNum", false}}, {{"level", "empty"}}},
        {"level reward claimable now", [&] { dailyStates("00 01 03 0A 00"); },
         {{"m_pNodeRewardLvUpNum", true}}, {{"level", "full"}}},
        {"guild work for a member", [&] {
             // The contribution flag alone is not enough. The next two cases keep it set, and the
             // badge stays off for a role without a guild and for a member at level 15, below the
             // guild level of 16.
             role->setClan(4);
             ZR_GuildDataManager::getInstance()->setGuildCanContribution(true);
         },
         {{"m_pWarningGuild", true}}, {}},
        {"guild work without a guild", [&] { ZR_GuildDataManager::getInstance()->setGuildCanContribution(true); },
         {{"m_pWarningGuild", false}}, {}},
        {"guild work below the guild level", [&] {
             role->setLevel(15);
             role->setClan(4);
             ZR_GuildDataManager::getInstance()->setGuildCanContribution(true);
         },
         {{"m_pWarningGuild", false}}, {}},
        {"join requests for an officer", [&] {
             role->setClan(4);
             ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
             guild->setGuildOfficalPosition(2);
             // A bare node is enough as a request, since the badge depends on there being an entry
             // and not on its contents.
             guild->getGuildRequestArray()->addObject(CCNode::create());
         },
         {{"m_pWarningGuild", true}}, {}},
        {"join requests for a plain member", [&] {
             role->setClan(4);
             ZR_GuildDataManager::getInstance()->getGuildRequestArray()->addObject(CCNode::create());
         },
         {{"m_pWarningGuild", false}}, {}},
        {"general fragments with universal ones", [&] {
             addItem(1, 20001, 25);  // needs 30, up to 10 universal
             addItem(2, 21143, 5);
         },
         {{"m_pNodeGer", true}, {"m_pNodeEq", false}}, {}},
        {"general fragments short", [&] {
             // Universal fragments help only up to their limit of 10: 19 + 10 = 29 falls short of
             // 30 although 50 are in the bag. In the case before, 25 + 5 reaches 30 exactly.
             addItem(1, 20001, 19);
             addItem(2, 21143, 50);
         },
         {{"m_pNodeGer", false}}, {}},
        {"equipment fragments", [&] { addItem(1, 21001, 30); }, {{"m_pNodeEq", true}, {"m_pNodeGer", false}}, {}},
        {"treasure recipe complete", [&] {
             addItem(1, 19001, 2);
             addItem(2, 24001, 1);
             // The compose table is loaded in the setup because its manager is destroyed between
             // cases, and a table loaded once up front would be lost.
             ZR_TreasureScrambleManager::getInstance()->initComposeTable("xml/item/test_badge_compose.xml");
         },
         {{"m_pNodeTre", true}}, {}},
        {"treasure recipe one material short", [&] {
             addItem(1, 19001, 1);
             // Five of 24001 do not make up for the missing second 19001, as each material is
             // counted by itself.
             addItem(2, 24001, 5);
             ZR_TreasureScrambleManager::getInstance()->initComposeTable("xml/item/test_badge_compose.xml");
         },
         {{"m_pNodeTre", false}}, {}},
        {"treasure recipe with a material of need 0", [&] {
             // No 21100 is in the bag, yet its need of 0 counts as met, so the single 21102
             // completes recipe 102.
             addItem(1, 21102, 1);
             ZR_TreasureScrambleManager::getInstance()->initComposeTable("xml/item/test_badge_compose.xml");
         },
         {{"m_pNodeTre", true}}, {}},
        {"boxes among the other items", [&] { addItem(1, 24001, 2); }, {{"m_pNodeItem", true}}, {}},
        {"other items without boxes", [&] { addItem(1, 19001, 9); }, {{"m_pNodeItem", false}}, {}},
        {"missions not open yet", [&] {
             // Level 9 is one below the opening level, so the entry stays hidden even though three
             // missions are done.
             role->setLevel(9);
             setDoneMissions(3);
         },
         {{"reward_mission", false}}, {}},
        {"missions open, none done", [&] { role->setLevel(10); },
         {{"reward_mission", true}, {"m_pNodeTaskNum", false}, {"m_pNodeMissionEffect", false}}, {}},
        {"missions done", [&] { setDoneMissions(2); },
         {{"reward_mission", true}, {"m_pNodeTaskNum", true}, {"m_pNodeMissionEffect", true}}, {}},
        {"returning player with rewards", [&] {
             ZR_OldUserReturnData* back = ZR_OldUserReturnData::getInstance();
             back->setIsIback(1);
             back->setBackDayCnt(1);
             // The event is open only while its end lies ahead of the server's time. The next case
             // leaves the end time unset, and the entry stays hidden for the same returning
             // player.
             back->setEndTime((int)SocketClient::getInstance()->getServerTime() + 100);
         },
         {{"combakPos", true}}, {}},
        {"returning player event closed", [&] {
             ZR_OldUserReturnData* back = ZR_OldUserReturnData::getInstance();
             back->setIsIback(1);
             back->setBackDayCnt(1);
         },
         {{"combakPos", false}}, {}},
    };
    for (const Case& c : cases) {
        resetManagers();
        // The reset destroyed the previous item manager, so the pointer used by the setups has to
        // be fetched again before any of them runs.
        items = ItemManager::getInstance();
        // The cases bring their own reward rows.
        items->getGuildRewardTempleteArray()->removeAllObjects();
        items->getLevelRewardTempleteArray()->removeAllObjects();
        // The role survives the reset. These lines undo what earlier cases changed, and they must
        // come before the setup so that it can override them.
        role->setLevel(25);
        role->setClan(0);
        role->setCoinBuyTimes(0);
        c.setup();
        ProbeMain* screen = present();
        ASSERT_NE(nullptr, screen);
        for (const std::pair<std::string, bool>& s : c.shown) {
            CCNode* node = screen->member(s.first);
            ASSERT_NE(nullptr, node) << c.name << ": " << s.first;
            EXPECT_EQ(s.second, node->isVisible()) << c.name << ": " << s.first;
        }
        for (const std::pair<std::string, std::string>& t : c.timelines) {
            CCBAnimationManager* timeline = screen->timeline(t.first);
            ASSERT_NE(nullptr, timeline) << c.name << ": " << t.first;
            // The name is null when no sequence is running; it is compared as an empty string
            // then, so the check fails with a readable message instead of reading a null pointer.
            const char* running = timeline->getRunningSequenceName();
            EXPECT_EQ(t.second, running ? running : "") << c.name << ": " << t.first;
            // Checks that the panel is also set to start with this sequence by itself, not merely
            // playing it now.
            EXPECT_EQ(timeline->getSequenceId(t.second.c_str()), timeline->getAutoPlaySequenceId())
                << c.name << ": " << t.first;
        }
        EXPECT_FALSE(screen->member("m_pWaringGerLetter")->isVisible()) << c.name;
        // The screen must go before the next case resets the managers it was built on.
        screen->removeFromParentAndCleanup(true);
    }
    RemoveDataFile("xml/item/test_badge_compose.xml");
    (void)compose;
}

// A reply marks the screen for a refresh instead of redrawing it at once; the window's tick on the
// next frame does the work. The missions badge serves as the probe, because the task manager can
// be changed without the screen noticing.
TEST_F(MainScreenTest, RepliesRefreshOnceOnTheNextFrameWhileTheScreenIsVisible)
{
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    ZR_TaskManager::getInstance();
    CCNode* badge = screen->member("m_pNodeTaskNum");
    ASSERT_NE(nullptr, badge);
    EXPECT_FALSE(badge->isVisible());

    PumpFrames(1);  // a window's refresh tick starts with the frame after it enters
    setDoneMissions(1);
    for (unsigned short id : {10132, 13228, 11421})
        screen->reply(id, "00");
    EXPECT_FALSE(badge->isVisible());  // not before the window's tick
    PumpFrames(1);
    EXPECT_TRUE(badge->isVisible());

    // Hidden, the screen lets the replies pass.
    screen->setVisible(false);
    // The manager now says that nothing is done while the badge still shows the old state. A
    // refresh would turn the badge off, so its staying on shows that the hidden screen ignored the
    // reply.
    setDoneMissions(0);
    screen->reply(10107, "00 0A");
    PumpFrames(2);
    EXPECT_TRUE(badge->isVisible());
    screen->setVisible(true);

    // The returning-player notice refreshes it once and is then no longer observed.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("iback_msg_main");
    // This refresh picks up the zero missions set while the screen was hidden, so the badge goes
    // off.
    PumpFrames(1);
    EXPECT_FALSE(badge->isVisible());
    // Four missions are done now, so a second refresh would turn the badge on. It stays off, as
    // the notice is observed only the first time.
    setDoneMissions(4);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("iback_msg_main");
    PumpFrames(1);
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(MainScreenTest, RegistersItsRepliesWhileItLives)
{
    // These are the replies the screen listens for all its life. The friend list 11702 and the
    // guild list 13206 are left out because they are registered only while a page waits for them.
    const std::vector<int> ids = {10106, 10107, 10115, 10116, 10117, 10132, 11004, 11251, 11361, 11421,
                                  11902, 13210, 13212, 13214, 13216, 13220, 13224, 13228, 13231, 13233,
                                  13245, 13247, 13249, 13251, 13253, 13719, 13721, 14002};
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ProbeMain* screen = present();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(28, registrations(screen, ids));
    // Keeps the address for the last check. The screen is destroyed by then, so the pointer may
    // only be compared, never used to reach the object.
    CCObject* gone = screen;
    screen->removeFromParentAndCleanup(true);
    CCDirector::sharedDirector()->mainLoop(0.0f);  // the last reference goes with the frame
    EXPECT_EQ(0, registrations(gone, ids));
}

}  // namespace test_main_screen
