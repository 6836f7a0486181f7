// The exploration screens on the shipped layouts inside the hub: the map's
// slots, texts and auto-explore switch, the step pop-up's notices, the detail
// node's stars and give-up, the collect dialog and the collect pop-up.
#include "../Campaign/CampaignTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "NodesStage.h"
#include "../Window/DialogTestSupport.h"
#include "Scenario.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Campaign/ZR_NodeDowninfo.h"
#include "Game/Campaign/ZR_NodeDungeonCooinate.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_LayerAdventure.h"
#include "Game/Explore/ZR_LayerAdventureCollectReward.h"
#include "Game/Explore/ZR_LayerAdventureReward.h"
#include "Game/Explore/ZR_NodeAdventureDetail.h"
#include "Game/Explore/ZR_NodeFastCollect.h"
#include "Game/Explore/ZR_NodeGerShop.h"
#include "Game/Explore/ZR_NodeItemForShop.h"
#include "Game/Explore/ZR_NodeItemShop.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Explore/ZR_NodeQuickSearch.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Role/ZR_LayerRoleLevelUp.h"
#include "Game/Role/ZR_RoleData.h"
#include "LoopbackGameServer.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_explorer_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using namespace hubtest;
using namespace campaigntest;

namespace {

// Fixture for the exploration tests: on top of the campaign fixture it adds encounters to the
// shared explorer manager, opens the map and reads its markers back as strings. Encounters and bag
// contents live in singletons, so whatever a test leaves there has to be dropped in TearDown
// before the next test starts.
class ExplorerScreens : public CampaignTest
{
protected:
    // The base teardown runs first, while both managers still exist; destroying them afterwards
    // discards the encounters and item stacks the test put into them.
    void TearDown() override
    {
        CampaignTest::TearDown();
        ZR_ExplorerManager::destroyInstance();
        ItemManager::destroyInstance();
    }
    // Registers one object both as an active encounter and as its template, so lookups of either
    // kind find the same data. The returned pointer is not owned by the caller: autorelease gives
    // up the reference from new, and tests may go on changing the object through it, as with
    // setCloseTime or setCollectNum.
    static ZR_ExplorerData* add(unsigned short id, unsigned char type)
    {
        ZR_ExplorerData* e = new ZR_ExplorerData();
        e->autorelease();
        e->setID(id);
        e->setType(type);
        e->setName("奇遇");
        ZR_ExplorerManager::getInstance()->addExplorerData(e);
        ZR_ExplorerManager::getInstance()->addExplorerTemplate(e);
        return e;
    }
    // Opens the campaign with sub-layer 13 and returns that sub-layer. The result is null if the
    // campaign did not open or holds another layer, so callers assert on it before use.
    ZR_LayerAdventure* enterMap()
    {
        ZR_LayerMainCampaign* campaign = enterCampaign(13);
        return campaign ? dynamic_cast<ZR_LayerAdventure*>(campaign->getSubLayer()) : nullptr;
    }
    // Marker kinds of slots 1 to 8 ("1:id" for an encounter, 8 locked, 9 open, 0 empty).
    static std::vector<std::string> slots(ZR_LayerAdventure* map)
    {
        std::vector<std::string> out;
        for (int k = 1; k <= 8; ++k)
        {
            // Several markers in one slot are joined with "+", so an open place left under an
            // encounter would read "1:41+9" and fail the comparison instead of going unnoticed.
            std::vector<ZR_NodeDungeonCooinate*> markers = childrenOf<ZR_NodeDungeonCooinate>(map->getSlot(k));
            std::string s;
            for (ZR_NodeDungeonCooinate* m : markers)
                s += (s.empty() ? "" : "+") + std::to_string(m->getChapterType()) +
                     (m->getChapterType() == 1 ? ":" + std::to_string(m->getNodeId()) : "");
            out.push_back(s.empty() ? "0" : s);
        }
        return out;
    }
    // The marker of kind `kind` (and encounter `id` for kind 1) on the map, or null.
    static ZR_NodeDungeonCooinate* marker(ZR_LayerAdventure* map, int kind, int id = 0)
    {
        // Searches from slot 1 upwards and returns the first match. The id counts for kind 1
        // alone; for locked or open places it is ignored, so marker(map, 8) gives the lowest
        // locked slot.
        for (int k = 1; k <= 8; ++k)
            for (ZR_NodeDungeonCooinate* m : childrenOf<ZR_NodeDungeonCooinate>(map->getSlot(k)))
                if (m->getChapterType() == kind && (kind != 1 || m->getNodeId() == id))
                    return m;
        return nullptr;
    }
    // The shipped demo server answers on the loopback peer.
    void serveDemo()
    {
        // The ASSERT lines need a function returning void, which is why the load error is streamed
        // into the failure message instead of being returned.
        std::string error;
        ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
        demo.reset(new zrdemo::Responder(scenario, kDemoClock));
        // Takes the message id from bytes 3 and 4, high byte first, and the payload from byte 5
        // on, so a frame needs at least five bytes. For id 10504 the two bytes are 0x29 and 0x08.
        // The responder may return several frames for one request.
        server.answerWith([this](const zrtest::Bytes& frame) {
            const unsigned short id = (unsigned short)((frame[3] << 8) | frame[4]);
            return demo->answer(id, zrtest::Bytes(frame.begin() + 5, frame.end()), kDemoClock).frames;
        });
        ASSERT_TRUE(ConnectClient(server));
    }
    // Fixed time in seconds, used by the responder and by tests that set the server clock, so
    // close times computed from it do not depend on the machine's clock.
    static const unsigned long long kDemoClock = 1800000000ull;
    // The order of these members matters: they are destroyed from last to first, so the server,
    // whose callback uses the responder, goes before the responder, and the responder before the
    // scenario it was built from.
    zrdemo::Scenario scenario;
    std::unique_ptr<zrdemo::Responder> demo;
    LoopbackGameServer server;

    // A star that the layout lacks counts as not shown. The conditional covers the whole &&
    // expression, so each star adds 1 or 0.
    static int starsShown(ZR_NodeAdventureDetail* detail)
    {
        int n = 0;
        for (int i = 1; i <= 5; ++i)
            n += detail->getStar(i) && detail->getStar(i)->isVisible() ? 1 : 0;
        return n;
    }
};

// Five places are open without any purchase and each bought one adds another: 5 + 0 leaves three
// locked, 5 + 3 leaves none. With one bought there are six, of which encounters 41 and 42 take the
// first two and four stay open. The item shop 8888 uses up none of the eight, as it stands in its
// own place.
TEST_F(ExplorerScreens, MapFillsItsSlotsWithEncountersThenOpenThenLockedPlaces)
{
    struct Case
    {
        const char* name;
        unsigned char freeSlots;
        std::vector<std::pair<unsigned short, unsigned char> > encounters;
        std::vector<std::string> want;
        bool itemShop;
    } cases[] = {
        {"none, nothing bought", 0, {}, {"9", "9", "9", "9", "9", "8", "8", "8"}, false},
        {"none, three bought", 3, {}, {"9", "9", "9", "9", "9", "9", "9", "9"}, false},
        {"two and an item shop, one bought", 1, {{41, 1}, {8888, 2}, {42, 4}},
         {"1:41", "1:42", "9", "9", "9", "9", "8", "8"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the encounters of the case before, which would otherwise take slots in this one.
        ZR_ExplorerManager::destroyInstance();
        ZR_RoleData::getInstance()->setEnCounterFreeNum(c.freeSlots);
        for (const auto& e : c.encounters)
            add(e.first, e.second);
        ZR_LayerAdventure* map = enterMap();
        ASSERT_NE(nullptr, map);
        // Encounter 42 has type 4 and still reads "1:42": the marker's kind is not the encounter's
        // type.
        EXPECT_EQ(c.want, slots(map));
        EXPECT_EQ(c.itemShop ? 1u : 0u, childrenOf<ZR_NodeDungeonCooinate>(map->getItemPlace()).size());
    }
    // A stored position is kept at a redraw even with a lower slot free.
    ZR_LayerAdventure* map = enterMap();
    // This goes on from the last case, with 41, 42 and 8888 still registered and one place bought.
    // Positions count from 0, so 3 is the fourth slot. Removing 41 frees the first slot, and a
    // redraw that packed encounters to the front would move 42 there.
    ZR_ExplorerManager::getInstance()->getExplorerDataByID(42)->setPos(3);
    ZR_ExplorerManager::getInstance()->removeExplorerByChapterId(41);
    map->onResetWnd();
    EXPECT_EQ((std::vector<std::string>{"9", "9", "9", "1:42", "9", "9", "8", "8"}), slots(map));
}

// A dungeon encounter's marker, tapped, asks for its dungeon states and opens its
// dungeon list in the map's place on the answer.
TEST_F(ExplorerScreens, ADungeonEncounterMarkerOpensItsDungeonList)
{
    serveDemo();
    ZR_ExplorerData* e = add(501, 1);
    e->setName("山贼营寨");
    // The encounter closes an hour after the server time set next, so it is still running when the
    // map is built and the marker tapped.
    e->setCloseTime((unsigned int)(kDemoClock + 3600));
    setServerTime((unsigned int)kDemoClock);
    ZR_LayerAdventure* map = enterMap();
    ASSERT_NE(nullptr, map);
    ZR_NodeDungeonCooinate* m = marker(map, 1, 501);
    ASSERT_NE(nullptr, m);
    // The marker is passed twice: as the node to search for the menu item and as the target that
    // item must be bound to.
    ASSERT_TRUE(window_test::tapItemBoundTo(m, m, menu_selector(ZR_NodeDungeonCooinate::onGetChapterClick)));
    ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
    ASSERT_NE(nullptr, campaign);
    // The answer comes over the loopback connection in a later frame, so the test pumps until it
    // has arrived. The sub-layer is fetched anew at each check because the list replaces the map;
    // the map and marker pointers must not be used after this.
    EXPECT_TRUE(pumpUntil([&] { return dynamic_cast<ZR_NodeDowninfo*>(campaign->getSubLayer()) != nullptr; }))
        << "the dungeon list of 山贼营寨";
    // One tap sends exactly one request for the dungeon states.
    EXPECT_EQ(1u, framesOf(server, 10504).size());
}

// A locked slot bought on the demo server opens at the map's redraw.
TEST_F(ExplorerScreens, ABoughtSlotOpensOnTheMap)
{
    serveDemo();
    ZR_RoleData::getInstance()->setEnCounterFreeNum(0);
    ZR_RoleData::getInstance()->setGold(1000);
    ZR_LayerAdventure* map = enterMap();
    ASSERT_NE(nullptr, map);
    // Checks the starting state, so that the later change of the sixth slot can come from the
    // purchase alone.
    ASSERT_EQ((std::vector<std::string>{"9", "9", "9", "9", "9", "8", "8", "8"}), slots(map));
    ZR_NodeDungeonCooinate* locked = marker(map, 8);
    ASSERT_NE(nullptr, locked);
    ASSERT_TRUE(window_test::tapItemBoundTo(locked, locked, menu_selector(ZR_NodeDungeonCooinate::onGetChapterClick)));
    ASSERT_FALSE(dialogs.boxes.empty());
    // A copy, not a reference: the button's callback may open another box, and a growing vector
    // would leave a reference to its last element dangling.
    const Dialogs::Box box = dialogs.boxes.back();
    EXPECT_EQ("解锁", box.button1);
    (box.target->*box.onButton1)(nullptr);
    // Index 5 is the sixth slot, the first locked one when nothing has been bought. The slots are
    // read again at every check, since the redraw follows the server's reply.
    EXPECT_TRUE(pumpUntil([&] { return slots(map)[5] == "9"; })) << "the sixth slot opens";
    EXPECT_EQ((std::vector<std::string>{"9", "9", "9", "9", "9", "9", "8", "8"}), slots(map));
    EXPECT_EQ(1u, framesOf(server, 10530).size());
}

TEST_F(ExplorerScreens, MapTextsAndTheAutoExploreGate)
{
    // Minutes are not carried into hours: 3725 seconds are 62 minutes and 5 seconds. A negative
    // remainder is shown as zero.
    EXPECT_EQ("次数回复:62:05", ZR_LayerAdventure::recoverText(3725));
    EXPECT_EQ("次数回复:00:00", ZR_LayerAdventure::recoverText(-4));
    EXPECT_EQ("探索次数：3/20", ZR_LayerAdventure::countText(3, 20));

    // The switch is static and outlives a map, so it is turned on before entering to prove that
    // building the map resets it.
    ZR_LayerAdventure::setAutoOn(true);
    ZR_LayerAdventure* map = enterMap();
    ASSERT_NE(nullptr, map);
    EXPECT_FALSE(ZR_LayerAdventure::isAutoOn()) << "building the map turns auto explore off";
    // The limit is inclusive: with 5 set, level 4 gets the notice and leaves the switch off, while
    // level 5 turns it on. A second click at level 5 turns it off again.
    ZR_ExplorerManager::getInstance()->setAutoExplorerVipLimit(5);
    ZR_RoleData::getInstance()->setVipLevel(4);
    // Emptied so that the exact comparison below sees this click's notice and nothing from
    // entering the map.
    dialogs.lites.clear();
    map->onAotuResearchClick(nullptr);
    EXPECT_FALSE(ZR_LayerAdventure::isAutoOn());
    EXPECT_EQ(std::vector<std::string>{"VIP5 以上才能使用这个功能"}, dialogs.lites);
    ZR_RoleData::getInstance()->setVipLevel(5);
    map->onAotuResearchClick(nullptr);
    EXPECT_TRUE(ZR_LayerAdventure::isAutoOn());
    map->onAotuResearchClick(nullptr);
    EXPECT_FALSE(ZR_LayerAdventure::isAutoOn());
}

TEST_F(ExplorerScreens, StepPopupShowsCritAndTheFullNotice)
{
    ASSERT_NE(nullptr, enterMap());
    // Two bought places on top of the five free ones make seven.
    ZR_RoleData::getInstance()->setEnCounterFreeNum(2);
    struct Case
    {
        int active;
        bool found;
        bool full;
    } cases[] = {{7, false, false}, {8, false, true}, {8, true, false}, {9, true, true}};
    // The notice appears when more encounters are active than there are places, not counting the
    // one this step has just found. With seven places, 7 active shows nothing and 8 does; with a
    // find, 8 counts as 7 and stays quiet, while 9 counts as 8 and shows it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.active << " " << c.found);
        ZR_ExplorerManager::destroyInstance();
        for (int i = 0; i < c.active; ++i)
            add((unsigned short)(100 + i), 1);
        ZR_LayerAdventureReward* popup = ZR_LayerAdventureReward::create();
        ASSERT_NE(nullptr, popup);
        popup->setHasNext(c.found);
        ASSERT_NE(nullptr, popup->getFullNotice());
        EXPECT_EQ(c.full, popup->getFullNotice()->isVisible());
    }
    // Multiples 0 and 1 both mean no crit and hide the node; from 2 on it is visible and its label
    // carries the number.
    for (int multiple : {0, 1, 2})
    {
        ZR_LayerAdventureReward* popup = ZR_LayerAdventureReward::create();
        popup->setCrit((unsigned char)multiple);
        EXPECT_EQ(multiple >= 2, popup->getCritNode()->isVisible()) << multiple;
        if (multiple == 2)
            EXPECT_STREQ("2倍暴击", popup->getCritLabel()->getString());
    }
}

TEST_F(ExplorerScreens, DetailShowsStarsAndGivesUpTheEncounterItAskedFor)
{
    ASSERT_NE(nullptr, enterMap());
    for (int rate : {0, 3, 7})
    {
        ZR_ExplorerData* e = add(51, 1);
        e->setChapterrate(rate);
        // create() takes no encounter, so the node finds it through the manager; in this test that
        // is the one added just before.
        ZR_NodeAdventureDetail* detail = ZR_NodeAdventureDetail::create();
        ASSERT_NE(nullptr, detail);
        // The rate is capped by the five stars in the layout: 3 shows three, 7 shows five.
        EXPECT_EQ(std::min(rate, 5), starsShown(detail)) << rate;
        EXPECT_TRUE(detail->getGoButton()->isVisible());
    }
    add(52, 4);
    ZR_NodeAdventureDetail* levy = ZR_NodeAdventureDetail::create();
    EXPECT_FALSE(levy->getGoButton()->isVisible()) << "a levy has no go button";

    // The give-up names 52; another encounter found meanwhile is not the one dropped.
    levy->retain();
    levy->onGiveUpCilck(nullptr, 0);
    // Added between request and reply: a handler that looked up the newest encounter at that
    // moment would act on 53 instead of 52.
    add(53, 1);
    // The reply 03 is a refusal: the encounter stays and a box gives the message.
    deliver(levy, 10511, "03");
    EXPECT_NE(nullptr, ZR_ExplorerManager::getInstance()->getExplorerDataByID(52)) << "refused";
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("不能放弃", dialogs.boxes.back().text);
    // By now 53 is newer than the encounter shown, yet the second request must still be for 52, so
    // the node has to keep the encounter it was created with.
    levy->onGiveUpCilck(nullptr, 0);
    add(54, 1);
    // The reply 01 confirms: 52 is removed, and 54, found while waiting, stays.
    deliver(levy, 10511, "01");
    EXPECT_EQ(nullptr, ZR_ExplorerManager::getInstance()->getExplorerDataByID(52));
    EXPECT_NE(nullptr, ZR_ExplorerManager::getInstance()->getExplorerDataByID(54));
    levy->release();
}

TEST_F(ExplorerScreens, CollectDialogCountsDownAndChecksEachWay)
{
    // The two countdowns differ in format: this one leaves the hours unpadded, the item shop's
    // pads them to two digits and shows a negative time as zero. 3725 seconds are 1 hour, 2
    // minutes and 5 seconds.
    EXPECT_EQ("1:02:05", ZR_NodeFastCollect::countdownText(3725));
    EXPECT_EQ("10:00:00", ZR_NodeFastCollect::countdownText(36000));
    EXPECT_EQ("01:02:05", ZR_NodeItemShop::countdownText(3725));
    EXPECT_EQ("00:00:00", ZR_NodeItemShop::countdownText(-1));

    ZR_LayerMainCampaign* campaign = enterCampaign(13);
    ASSERT_NE(nullptr, campaign);
    // The wrapper ends the test here if setting the clock fails; a fatal failure inside the helper
    // would otherwise return from the helper alone, and the countdown checks would run against a
    // wrong time.
    ASSERT_NO_FATAL_FAILURE(setServerTime(1000000));
    dialogs.lites.clear();
    // Encounter 61 has not been added yet, so create returns null and posts a notice in place of a
    // dialog.
    EXPECT_EQ(nullptr, ZR_NodeFastCollect::create(61)) << "not active";
    EXPECT_EQ(std::vector<std::string>{"此奇遇已经删除"}, dialogs.lites) << "a notice: the wait box shows no text";

    ItemManager* bag = ItemManager::getInstance();
    // The bag starts empty so that the token count depends on the one stack of five added here.
    bag->getItemDataArray()->removeAllObjects();
    ItemData* stack = new ItemData();
    stack->setItemUID(1);
    stack->setItemID(21109);
    stack->setItemNumber(5);
    bag->getItemDataArray()->addObject(stack);
    // The array holds its own reference after addObject; this gives back the one from new.
    stack->release();
    // The stack went straight into the array, so the manager's update has to run before the dialog
    // looks for tokens.
    bag->updateSubArray();

    ZR_ExplorerData* treasure = add(61, 5);
    treasure->setCollectEndTime(1000000 + 3725);
    // Way 1 costs three tokens out of the five in the bag and can be paid; the price of way 2 is
    // set beyond what the role has.
    treasure->setCostType1(3);
    treasure->setCostType2(999999);
    ZR_NodeFastCollect* dialog = ZR_NodeFastCollect::create(61);
    ASSERT_NE(nullptr, dialog);
    // The dialog is still used after its successful reply, so the test holds a reference in case
    // it leaves its parent by then.
    dialog->retain();
    campaign->getSubLayer()->addChild(dialog);
    EXPECT_STREQ("1:02:05", dialog->getTimeLabel()->getString());
    EXPECT_TRUE(dialog->canPay(1));
    EXPECT_FALSE(dialog->canPay(2));

    // Way 2: the encounter first, then the payment.
    dialogs.lites.clear();
    dialog->onUserType2Click(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"资源不足"}, dialogs.lites);

    // Way 1 goes out; its reply takes three of the five tokens.
    dialog->onUserType1Click(nullptr, 0);
    // The first two bytes are the encounter's id: 0x003D is 61. Payment is taken on the reply, 5 -
    // 3 = 2 tokens left, and the encounter is removed with it.
    deliver(dialog, 10517, "003D 01 01");
    EXPECT_EQ(2u, bag->getItemEntityCount(21109));
    EXPECT_EQ(nullptr, ZR_ExplorerManager::getInstance()->getExplorerDataByID(61));

    // Gone now: way 2 names the encounter, way 1 still the payment it could not make.
    dialogs.lites.clear();
    // Both conditions fail now, the encounter and the payment. Getting the notice about the
    // encounter proves that it is checked first.
    dialog->onUserType2Click(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"此奇遇已经删除"}, dialogs.lites);
    dialog->release();
}

TEST_F(ExplorerScreens, CollectPopupWaitsForItsOwnReply)
{
    ASSERT_NE(nullptr, enterMap());
    ZR_ExplorerData* levy = add(71, 4);
    // The amount appears in the pop-up's label after the name of the silver, as "银两*5000".
    levy->setCollectNum(5000);
    ZR_LayerAdventureCollectReward* popup = ZR_LayerAdventureCollectReward::create(levy);
    ASSERT_NE(nullptr, popup);
    ASSERT_NE(nullptr, popup->getNameLabel());
    EXPECT_STREQ("银两*5000", popup->getNameLabel()->getString()) << "the levy's silver under \"恭喜获得\"";
    popup->retain();
    CCDirector::sharedDirector()->getRunningScene()->addChild(popup, 4);
    // The pop-up is listening for message 10515 once it is in the running scene and these frames
    // have passed.
    PumpFrames(2);
    EXPECT_EQ(1, registrations(popup, {10515}));
    // 0x0048 is 72, not the 71 this pop-up was made for. Such a reply must change nothing: the
    // pop-up goes on listening and encounter 71 stays.
    deliver(popup, 10515, "0048 00 0001");
    EXPECT_FALSE(popup->isReplyReceived()) << "another encounter's reply";
    EXPECT_EQ(1, registrations(popup, {10515}));
    EXPECT_NE(nullptr, ZR_ExplorerManager::getInstance()->getExplorerDataByID(71));
    // 0x0047 is 71, its own encounter: the reply is accepted, the listener is removed so a later
    // reply cannot reach the pop-up, and the encounter is dropped.
    deliver(popup, 10515, "0047 00 0001");
    EXPECT_TRUE(popup->isReplyReceived());
    EXPECT_EQ(0, registrations(popup, {10515}));
    EXPECT_EQ(nullptr, ZR_ExplorerManager::getInstance()->getExplorerDataByID(71));
    popup->removeFromParent();
    popup->release();
}

TEST_F(ExplorerScreens, ItemShopShowsWhatEachOfferHasLeftAndGatesItsRefresh)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(13);
    ASSERT_NE(nullptr, campaign);
    ASSERT_NO_FATAL_FAILURE(setServerTime(1000000));
    // An empty bag and no gold of either kind leave nothing to pay a refresh with, which the first
    // refresh click below relies on.
    ItemManager::getInstance()->getItemDataArray()->removeAllObjects();
    ItemManager::getInstance()->updateSubArray();
    ZR_RoleData::getInstance()->setGold(0);
    ZR_RoleData::getInstance()->setGoldBoune(0);

    ZR_ExplorerShop* shop = new ZR_ExplorerShop();
    shop->setID(8888);
    shop->setShop(71);
    shop->setIsInit(true);
    shop->setCloseTime(1000000 + 3725);
    // Goods rows: 7002 unlimited, 7001 three a stock, 7003 one; 9999 has no row.
    const struct {
        unsigned short sell, bought;
        // What is left is the row's stock minus the times bought: 7001 has 3 - 1 = 2, 7003 has 1 -
        // 1 = 0 and its button is disabled. Null marks the unlimited 7002, buyable after four
        // purchases. An offer without a goods row counts as nothing left.
        const char* left;
        bool buyable;
    } offers[] = {
        {7002, 4, nullptr, true},
        {7001, 1, "2", true},
        {7003, 1, "0", false},
        {9999, 0, "0", false},
    };
    CCArray* stock = CCArray::create();
    for (const auto& o : offers)
    {
        ZR_ExplorerShopItemData* offer = new ZR_ExplorerShopItemData();
        offer->setSellID(o.sell);
        offer->setBuyTimes(o.bought);
        stock->addObject(offer);
        offer->release();
    }
    shop->setShopItems(stock);
    ZR_NodeItemShop* window = ZR_NodeItemShop::create(shop);
    // The test gives up its reference once the window exists and from here on reads the stock
    // through the window alone.
    shop->release();
    ASSERT_NE(nullptr, window);
    campaign->getSubLayer()->addChild(window);
    EXPECT_EQ(nullptr, ZR_NodeItemShop::create(nullptr));

    ASSERT_NE(nullptr, window->getTable());
    // Offers without a goods row still get a cell, so cell i belongs to offer i and the loop can
    // index both lists alike.
    ASSERT_EQ(4u, window->numberOfCellsInTableView(window->getTable()));
    for (unsigned int i = 0; i < 4; ++i)
    {
        std::vector<ZR_NodeItemForShop*> units =
            childrenOf<ZR_NodeItemForShop>(window->tableCellAtIndex(window->getTable(), i));
        ASSERT_EQ(1u, units.size()) << offers[i].sell;
        ASSERT_NE(nullptr, units[0]->getCanBuyLabel()) << offers[i].sell;
        if (offers[i].left)
            EXPECT_STREQ(offers[i].left, units[0]->getCanBuyLabel()->getString()) << offers[i].sell;
        else
            EXPECT_STRNE("0", units[0]->getCanBuyLabel()->getString()) << "no count for an unlimited offer";
        ASSERT_NE(nullptr, units[0]->getBuyButton()) << offers[i].sell;
        EXPECT_EQ(offers[i].buyable, units[0]->getBuyButton()->isEnabled()) << offers[i].sell;
    }

    // The stock's close counts down from the server clock.
    EXPECT_TRUE(window->isCounting());
    EXPECT_STREQ("01:02:05", window->getTimeLabel()->getString());
    ASSERT_NO_FATAL_FAILURE(setServerTime(1000000 + 5));
    // The clock moved by five seconds while the tick is told of one. The label drops by five, so
    // the time is worked out from the server clock and not by adding up ticks.
    window->tickFresh(1.0f);
    EXPECT_STREQ("01:02:00", window->getTimeLabel()->getString());

    // Without a token and without the gold the refresh stays in the window.
    dialogs.lites.clear();
    // The click is stopped before anything is sent: the notice appears and the countdown keeps
    // running.
    window->onQuickFreeClick(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"元宝和刷新令都不足"}, dialogs.lites);
    EXPECT_TRUE(window->isCounting());

    // With the gold it goes out and the countdown waits; a refusal starts it again.
    ZR_RoleData::getInstance()->setGold(10);
    window->onQuickFreeClick(nullptr, 0);
    // The countdown stands still while the request is pending; the reply 00 is a refusal, so the
    // old stock and its countdown stay in force.
    EXPECT_FALSE(window->isCounting());
    deliver(window, 10721, "00");
    EXPECT_TRUE(window->isCounting());
    window->removeFromParent();
}

TEST_F(ExplorerScreens, GeneralShopFillsItsEightSlotsWithTheOffersItCanShow)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(13);
    ASSERT_NE(nullptr, campaign);
    ASSERT_NO_FATAL_FAILURE(setServerTime(1000000));
    // (sell id, bought): 9999 has no goods row; 7101-7105 sell one each at 300-700.
    const std::vector<std::pair<unsigned short, unsigned short>> full = {
        {9999, 0}, {7101, 0}, {7102, 1}, {7103, 0}, {7104, 0}, {7105, 0}, {7101, 0}, {7102, 0}, {7103, 0}, {7104, 0}};
    // Offers without a goods row are skipped and the rest move up. In the first case 9999 at index
    // 0 is left out, indexes 1 to 8 fill the eight slots and index 9 finds no room. In the second,
    // index 1 is skipped, so slot 1 shows offer 2 and the other six are empty.
    const struct {
        std::vector<std::pair<unsigned short, unsigned short>> stock;
        std::vector<int> offerOfSlot;  // -1: nothing in the slot
        std::vector<std::string> cost;
        // Each of these goods sells once, so 7102 with one purchase is false in the first case, as
        // is 7101 in the second. Empty slots are false as well.
        std::vector<bool> buyable;
    } cases[] = {
        {full, {1, 2, 3, 4, 5, 6, 7, 8}, {"300", "400", "500", "600", "700", "300", "400", "500"},
         {true, false, true, true, true, true, true, true}},
        {{{7105, 0}, {9999, 0}, {7101, 1}}, {0, 2, -1, -1, -1, -1, -1, -1}, {"700", "300", "", "", "", "", "", ""},
         {true, false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases)
    {
        ZR_ExplorerShop* shop = new ZR_ExplorerShop();
        shop->setID(6666);
        shop->setShop(72);
        shop->setIsInit(true);
        shop->setCloseTime(1000000 + 60);
        CCArray* stock = CCArray::create();
        for (const auto& o : c.stock)
        {
            ZR_ExplorerShopItemData* offer = new ZR_ExplorerShopItemData();
            offer->setSellID(o.first);
            offer->setBuyTimes(o.second);
            stock->addObject(offer);
            offer->release();
        }
        shop->setShopItems(stock);
        ZR_NodeGerShop* window = ZR_NodeGerShop::create(shop);
        ASSERT_NE(nullptr, window);
        campaign->getSubLayer()->addChild(window);
        EXPECT_STREQ("00:01:00", window->getTimeLabel()->getString());
        for (int k = 0; k < ZR_NodeGerShop::kSlots; ++k)
        {
            // The expectation is the very object in the stock, not an equal one: 7101 stands at
            // indexes 1 and 6, and comparing sell ids could not tell a mix-up of the two.
            ZR_ExplorerShopItemData* want =
                c.offerOfSlot[k] < 0 ? nullptr
                                     : dynamic_cast<ZR_ExplorerShopItemData*>(stock->objectAtIndex(c.offerOfSlot[k]));
            EXPECT_EQ(want, window->offerOfSlot(k)) << "slot " << k;
            ASSERT_NE(nullptr, window->getCostLabel(k)) << k;
            EXPECT_EQ(c.cost[k], window->getCostLabel(k)->getString()) << "slot " << k;
            ASSERT_NE(nullptr, window->getBuyButton(k)) << k;
            EXPECT_EQ(c.buyable[k], window->getBuyButton(k)->isEnabled()) << "slot " << k;
            // A sold-out offer keeps its button visible but disabled, while an empty slot hides
            // it. The cost label exists in both cases and is blank in an empty slot.
            EXPECT_EQ(want != nullptr, window->getBuyButton(k)->isVisible()) << "slot " << k;
        }
        // Slots run from 0 to 7; an index past the end gives null.
        EXPECT_EQ(nullptr, window->offerOfSlot(8));
        window->removeFromParent();
        // Released at the end of the case because the loop above compares pointers to the offers
        // in this shop's stock.
        shop->release();
    }
    EXPECT_EQ(nullptr, ZR_NodeGerShop::create(nullptr));
}

// On each design size the map's eight places and the shop windows' lists and buttons
// stand on the screen.
TEST_F(ExplorerScreens, MapAndShopsStayOnTheScreenOnEverySize)
{
    const zr_test::Stage stages[] = {zr_test::portraitStage(480), zr_test::portraitStage(568), zr_test::tabletStage()};
    for (const zr_test::Stage& stage : stages)
    {
        // Put in place before the map is built, so that the layouts are placed for this size, and
        // ended with each pass of the loop.
        zr_test::ScopedStage screen(stage);
        const std::string size = std::to_string((int)stage.designWidth) + "x" + std::to_string((int)stage.designHeight);
        ZR_LayerAdventure* map = enterMap();
        ASSERT_NE(nullptr, map) << size;
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        // Confirms that the stage took effect; without it every pass could measure the same
        // screen.
        ASSERT_FLOAT_EQ(stage.designHeight, win.height) << size;
        // Tests the node's own origin in world coordinates, not its whole extent. The lambda
        // returns void, so its ASSERT ends this one check and the loop carries on with the next
        // node.
        auto onScreen = [&](CCNode* node, const char* what, int k) {
            ASSERT_NE(nullptr, node) << size << " " << what << " " << k;
            const CCPoint at = node->convertToWorldSpace(CCPointZero);
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= win.width && at.y <= win.height)
                << size << " " << what << " " << k << " at " << at.x << "," << at.y;
        };
        for (int k = 1; k <= 8; ++k)
            onScreen(map->getSlot(k), "place", k);

        ZR_ExplorerShop* shop = new ZR_ExplorerShop();
        shop->setID(6666);
        shop->setShop(72);
        shop->setIsInit(true);
        ZR_NodeGerShop* gers = ZR_NodeGerShop::create(shop);
        ASSERT_NE(nullptr, gers) << size;
        map->getParent()->addChild(gers, 10);
        for (int k = 0; k < ZR_NodeGerShop::kSlots; ++k)
            onScreen(gers->getBuyButton(k), "general buy button", k);
        gers->removeFromParent();

        // The same shop object is reused for the item shop, after the general shop window has been
        // removed. It has no offers, so only the placing of the windows is tested.
        shop->setID(8888);
        shop->setShop(71);
        ZR_NodeItemShop* items = ZR_NodeItemShop::create(shop);
        shop->release();
        ASSERT_NE(nullptr, items) << size;
        map->getParent()->addChild(items, 10);
        ASSERT_NE(nullptr, items->getTable()) << size;
        const CCPoint low = items->getTable()->convertToWorldSpace(CCPointZero);
        const CCSize view = items->getTable()->getViewSize();
        // The list is checked at both corners, lower left and upper right, with half a point of
        // tolerance for rounding on the far edges.
        EXPECT_TRUE(low.x >= 0 && low.y >= 0 && low.x + view.width <= win.width + 0.5f &&
                    low.y + view.height <= win.height + 0.5f)
            << size << " item list " << low.x << "," << low.y << " " << view.width << "x" << view.height;
        // A list squeezed to almost no height would pass the bounds check, so a minimum height is
        // required too.
        EXPECT_GT(view.height, 100.0f) << size;
        items->removeFromParent();
    }
}

}  // namespace

// Auto explore over the game-server connection: each step's pop-up asks for the
// next step when its animation ends, until a step levels the role up: then the
// level-up window shows, the switch goes off and no further step is asked.
TEST_F(ExplorerScreens, AutoExploreRepeatsStepsAndStopsAtALevelUp)
{
    // A local server that hides the fixture's member of the same name: this test needs one fixed
    // reply to every step instead of the demo responder.
    zrtest::LoopbackGameServer server;
    // A step without a find: no new encounters, 10 role and 5 general experience, 100 coin, no crit.
    server.answer(10501, zrtest::LoopbackGameServer::Frame(
                             10502, zrtest::HexBytes("01 00 00 00 00 00 0A 00 00 00 05 00 00 00 64 00")));
    ASSERT_TRUE(zrtest::ConnectClient(server));
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Enough for more than the two steps expected, so that running out of times cannot be what
    // ends the series.
    role->setDiscoveryTimes(5);
    const unsigned short level = role->getLevel();
    ZR_LayerAdventure* map = enterMap();
    ASSERT_NE(nullptr, map);
    ZR_NodeQuickSearch* quick = map->getQuick();
    ASSERT_NE(nullptr, quick);
    EXPECT_FALSE(ZR_LayerAdventure::isAutoOn()) << "off whenever the map is built";
    // Set after the map is built, since building it turns the switch off.
    ZR_LayerAdventure::setAutoOn(true);

    quick->onActivityClicked(nullptr);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 10501, 1));
    // The first step's pop-up plays and asks for the second step by itself.
    ASSERT_TRUE(hubtest::pumpUntil([&] { return hubtest::framesOf(server, 10501).size() >= 2; }));
    EXPECT_TRUE(ZR_LayerAdventure::isAutoOn());
    // The second step levels the role up before its reply is handled.
    role->setLevel((unsigned short)(level + 1));
    // The window is looked for under the whole running scene, so the test does not depend on which
    // layer it is attached to.
    ASSERT_TRUE(hubtest::pumpUntil([&] {
        return descendant<ZR_LayerRoleLevelUp>(CCDirector::sharedDirector()->getRunningScene()) != nullptr;
    }));
    EXPECT_FALSE(ZR_LayerAdventure::isAutoOn());
    // 240 frames of 1/60 second are four seconds of game time, in which a further request would
    // have the chance to go out.
    for (int i = 0; i < 240; ++i)
        zrtest::PumpFrames(1, 1.0f / 60);
    EXPECT_EQ(2u, hubtest::framesOf(server, 10501).size()) << "no step after the level-up";
}

// The first entry tells its story in six dialogs, one after the other as each is
// closed (a first press ends the typing); after the sixth the container is no
// longer on its first entry, and a later map tells nothing.
TEST_F(ExplorerScreens, FirstEntryTellsSixDialogsThenIsNoLongerFirst)
{
    hub = present();
    ASSERT_NE(nullptr, hub);
    // Entered directly instead of through enterMap in order to pass true as the last argument; the
    // later entry with false tells no story.
    hub->enterLayer(kMainLayerCampaign, 13, true);
    zrtest::PumpFrames(10);
    ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
    ASSERT_NE(nullptr, campaign);
    // Looks the dialog up afresh on each call, because closing one brings up the next as another
    // object.
    auto dialog = [] { return descendant<ZR_LayerTutorialDialog>(CCDirector::sharedDirector()->getRunningScene()); };
    std::vector<std::string> told;
    // The limit of eight lies above the six expected: surplus dialogs show up as a wrong count,
    // and a dialog that will not close cannot hang the test.
    for (int i = 0; i < 8 && dialog(); ++i)
    {
        ZR_LayerTutorialDialog* d = dialog();
        told.push_back(d->getText());
        d->onCloseClicked(nullptr);
        // If the same dialog is still there, the first press merely ended its typing, and a second
        // one closes it.
        if (dialog() == d)
            d->onCloseClicked(nullptr);
        zrtest::PumpFrames(2);
    }
    // Fatal on purpose: front() and back() below need a vector that is not empty.
    ASSERT_EQ(6u, told.size());
    EXPECT_EQ("主公真厉害！假以时日，必能一统天下", told.front());
    EXPECT_EQ("主公，你还不心动吗，快开启探索之路吧！", told.back());
    EXPECT_FALSE(campaign->getIsFisrt());

    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    hub->enterLayer(kMainLayerCampaign, 13, false);
    zrtest::PumpFrames(2);
    EXPECT_EQ(nullptr, dialog());
}

// The quick-explore panel's button: a step while times are left; else the
// purchase question while purchases are left today; else the recharge question,
// or, at the VIP level that can rise no further, the plain notice.
TEST_F(ExplorerScreens, QuickExploreStepsOrAsksToBuyOrToRecharge)
{
    ZR_LayerAdventure* map = enterMap();
    ASSERT_NE(nullptr, map);
    ZR_NodeQuickSearch* quick = map->getQuick();
    ASSERT_NE(nullptr, quick);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    struct Case
    {
        const char* label;
        int times, left, vip;  // left: purchases left today
        const char* shown;     // "wait" for the step's wait box, else the box's title or the notice
    } cases[] = {
        {"times left", 3, 0, 2, "wait"},
        {"a purchase left", 0, 1, 2, "购买探索次数"},
        {"no purchase left", 0, 0, 2, "购买次数达到上限"},
        {"no purchase left at the top VIP level", 0, 0, 20, "今日的探索次数已经达到上限"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        role->setVipLevel((unsigned char)c.vip);
        // Read after the VIP level is set, because the limit is asked of the role anew for each
        // case.
        const int limit = role->getNowBuyLimit(kBuyTimesDiscovery);
        // Guards the subtraction below: with a limit of 0 and one purchase left, the cast to
        // unsigned short would turn -1 into 65535 bought.
        ASSERT_GE(limit, c.left);
        role->setDiscoveryTimes((unsigned char)c.times);
        role->setDiscoveryBuyTimes((unsigned short)(limit - c.left));
        // Forgets the boxes, waits and notices recorded so far, so that what is found below comes
        // from this click.
        dialogs = Dialogs();
        quick->onActivityClicked(nullptr);
        // Reduces the outcome to one string: a wait box comes first, then the latest box by its
        // title, or by its text if it has no title, then the latest notice. If nothing was shown
        // it stays empty and matches no case.
        std::string shown;
        if (!dialogs.waits.empty())
            shown = "wait";
        else if (!dialogs.boxes.empty())
            shown = dialogs.boxes.back().title.empty() ? dialogs.boxes.back().text : dialogs.boxes.back().title;
        else if (!dialogs.lites.empty())
            shown = dialogs.lites.back();
        EXPECT_EQ(c.shown, shown);
    }
}

}  // namespace test_explorer_screens
