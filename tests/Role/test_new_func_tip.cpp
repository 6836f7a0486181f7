// The new-function tips on their shipped layouts over the main hub: which role
// levels show one (the shipped level-limit table), where the go-to button leads,
// the king contest's answer, the close callback and the divining tip.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include "ZR_DescriptionCommonTable.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Mining/ZR_LayerMining.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_LayerNewFuncTip.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Arena/ZR_LayerPVP.h"
#include "Game/Arena/ZR_PvpTable.h"
#include "Game/CrossServer/ZR_LayerWorldWarRegister.h"
#include "Game/Upgrade/ZR_TreasureRobTable.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace test_new_func_tip {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

// Records the dialogs that the tests check: waits, light notices and removals. Blockers and boxes
// are dropped without a trace, so an empty lites list says nothing about a box. The fixture owns
// the object and lends its address to ZR_Message, so that address has to be withdrawn before the
// fixture dies.
struct FakeDialogs : ZR_MessageSink {
    std::vector<std::pair<std::string, float>> waits;
    std::vector<std::string> lites;
    int removals = 0;
    void removeALLMessage() override { ++removals; }
    void showWait(const char* text, float seconds, CCObject*, SEL_CallFunc, CCPoint*) override
    {
        // A null text is stored as an empty string, because building a std::string from a null
        // pointer is undefined.
        waits.push_back({text ? text : "", seconds});
    }
    void showBlocker(float) override {}
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char*, const char*, const char*, const char*, CCObject*, SEL_MenuHandler, SEL_MenuHandler,
                 CCPoint*) override
    {
    }
};

// Derives from CCObject so that its method can be passed as a SEL_CallFuncO. It keeps every
// sender, which lets a test check both how often the callback ran and with what argument.
struct Closer : CCObject {
    std::vector<CCObject*> calls;
    void onTipClosed(CCObject* sender) { calls.push_back(sender); }
};

// A campaign list that remembers being marked for refresh.
struct CampaignList : ZR_LayerWindow {
    int marks = 0;
    void dirty() override { ++marks; }
};

// Hands a server message straight to a handler on the calling thread, without the socket, so its
// effects can be checked as soon as this returns. The references that new gave the request and the
// response are both dropped here.
void deliver(CCObject* owner, SEL_CallFuncND handler, unsigned short id, const std::string& payloadHex)
{
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    request->release();
    Bytes frame = LoopbackGameServer::Frame(id, HexBytes(payloadHex));
    // The response gets the frame without its first two bytes, so the size shrinks by two as well;
    // passing the full size would read past the end of the buffer.
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    (owner->*handler)(nullptr, response);
    response->release();
}

// Ids of the requests the peer has received, in order.
std::vector<unsigned short> requestIds(LoopbackGameServer& server)
{
    // The marker survives from call to call, so each call sends a different id from the one before
    // and cannot take an old marker for its own. The first call sends 3. As an unsigned char it
    // stays at or below 255, which the filter further down relies on.
    static unsigned char marker = 2;
    const unsigned char mark = ++marker;
    SendRequest(mark);
    // Requests arrive in the order they were sent, so once the marker is the last frame,
    // everything sent before it has arrived too. A request sent after the marker would keep this
    // condition from holding.
    EXPECT_TRUE(WaitUntil([&] {
        std::vector<Bytes> frames = server.frames();
        return !frames.empty() && frames.back().size() >= 5 && frames.back()[3] == 0 && frames.back()[4] == mark;
    }));
    std::vector<unsigned short> ids;
    // The id sits in bytes 3 and 4, high byte first: 57 and 9 give 57 * 256 + 9 = 14601. Ids up to
    // 255 are left out, which removes the markers of this and earlier calls. The result covers all
    // the frames the server holds, not just those since the last call.
    for (const Bytes& f : server.frames())
        if (f.size() >= 5 && ((f[3] << 8) | f[4]) > 255) ids.push_back((unsigned short)((f[3] << 8) | f[4]));
    return ids;
}

bool contains(const std::vector<unsigned short>& ids, unsigned short id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Gives each test a running main scene with its hub, a recording dialog sink and role data of its
// own. Tests set a level through showTip, press a button by calling the tip's handler directly,
// then read the result from the hub's status, the recorded dialogs and the requests at the
// loopback server.
class NewFuncTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        // The sink goes in before the scene is built, so dialogs raised during construction reach
        // the recorder too.
        ZR_Message::setSink(&dialogs);
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        ZR_ServerList::getInstance()->setInviteCode("");
        role = ZR_RoleData::getInstance();
        scene = ZR_SceneMain::scene();
        CCDirector* director = CCDirector::sharedDirector();
        // runWithScene is meant for the first scene of the process only. Later tests find the
        // blank scene that TearDown left running and have to replace it.
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        // The director only notes the next scene when asked to run or replace one; a pass of the
        // main loop makes the switch.
        director->mainLoop(0.0f);
        hub = dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag));
        // A fatal failure here keeps the test body from running, so tests may use hub without
        // checking it. TearDown still runs.
        ASSERT_NE(nullptr, hub);
    }
    void TearDown() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        // A blank scene takes over before the managers are destroyed, so the old scene's nodes
        // leave while the data they may use still exists.
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        ZR_MoneyEevntManager::destroyInstance();
        ZR_EventManager::destroyInstance();
        ItemManager::destroyInstance();
        ZR_GerManager::destroyInstance();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        // The sink is cleared last, so that dialog calls made during the steps above still have a
        // receiver. It must be cleared, as dialogs is a member and dies with the fixture.
        ZR_Message::setSink(nullptr);
    }

    // Looks only at the direct children of the scene, where tips are added, and returns them in
    // child order. Among tips of equal z-order the newest is therefore last, which showTip relies
    // on.
    std::vector<ZR_LayerNewFuncTip*> tips()
    {
        std::vector<ZR_LayerNewFuncTip*> found;
        CCArray* children = scene->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (ZR_LayerNewFuncTip* t = dynamic_cast<ZR_LayerNewFuncTip*>((CCObject*)children->objectAtIndex(i)))
                found.push_back(t);
        return found;
    }

    // Shows the tip of a role level; null when none shows.
    ZR_LayerNewFuncTip* showTip(int level, CCObject* target = nullptr, SEL_CallFuncO callback = nullptr)
    {
        // getIsGoNewTip takes no level, so the level has to be in the role data before the call.
        role->setLevel((unsigned short)level);
        size_t before = tips().size();
        // The return value and the scene must agree: false leaves the number of tips as it was,
        // true adds exactly one. With one tip already open, a second successful call must give
        // two.
        if (!ZR_LayerNewFuncTip::getIsGoNewTip(target, callback)) {
            EXPECT_EQ(before, tips().size()) << level;
            return nullptr;
        }
        std::vector<ZR_LayerNewFuncTip*> now = tips();
        EXPECT_EQ(before + 1, now.size()) << level;
        // The count check above does not stop the test, so the empty case is handled here; back()
        // on an empty vector is undefined.
        return now.empty() ? nullptr : now.back();
    }

    // Tests that loop over several tips share one hub. Without this step, the page opened in one
    // turn could satisfy the checks of the next, as with two tips that both lead to the campaign
    // container.
    void resetHub()
    {
        hub->setMainLayerStatus(kMainLayerMain);
        hub->setSubLayerStatus(kSubLayerNone);
    }

    FakeDialogs dialogs;
    // The three pointers are borrowed: the role data is a singleton that TearDown destroys, and
    // the hub lives as a child of the scene. They are valid from SetUp until TearDown swaps the
    // scene.
    ZR_RoleData* role = nullptr;
    CCScene* scene = nullptr;
    ZR_SceneMain* hub = nullptr;
};

}  // namespace

TEST_F(NewFuncTipTest, ATipShowsAtEachLevelThatOpensOneOfTheTwelveFeatures)
{
    // The feature limits of the shipped level-limit table.
    const std::set<int> levels = {5, 10, 15, 16, 20, 24, 26, 27, 28, 29, 30, 31};
    for (int level = 0; level <= 50; ++level) {
        ZR_LayerNewFuncTip* tip = showTip(level);
        // Checks both directions: level 10 is in the set and must give a tip, level 11 is not and
        // must give null.
        EXPECT_EQ(levels.count(level) == 1, tip != nullptr) << level;
        if (!tip) continue;
        EXPECT_EQ(kZRNewFuncTipZOrder, tip->getZOrder());
        // Each tip is removed before the next level is tried. The count of two at the end of the
        // test depends on it, since a leftover tip would be counted as well.
        tip->removeFromParentAndCleanup(true);
    }
    // Every call at such a level shows a new tip.
    ASSERT_NE(nullptr, showTip(10));
    ASSERT_NE(nullptr, showTip(10));
    EXPECT_EQ(2u, tips().size());
}

TEST_F(NewFuncTipTest, ALevelWithoutTipArtShowsNoTip)
{
    // Moves a feature limit to 11, a level that has no tip with the shipped limits. The change
    // stays in this test, because TearDown destroys the role data.
    role->setRolePvpLimit(11);
    EXPECT_EQ(nullptr, showTip(11));
    EXPECT_TRUE(tips().empty());
}

// The trials' tips go to the campaign container on the trial's page.
TEST_F(NewFuncTipTest, GoToOfATrialOpensItsCampaignPage)
{
    const struct {
        int level;
        int type;
    } cases[] = {{28, kSubLayerHuaRong}, {26, kSubLayerChangban}};
    for (const auto& c : cases) {
        resetHub();
        dialogs.lites.clear();
        ZR_LayerNewFuncTip* tip = showTip(c.level);
        ASSERT_NE(nullptr, tip) << c.level;
        // The handler is called as the button would call it, with no sender. The tip takes itself
        // off the scene here, so its pointer is not used afterwards.
        tip->onGoIndexClick(nullptr);
        EXPECT_TRUE(tips().empty()) << c.level;
        EXPECT_TRUE(dialogs.lites.empty()) << c.level;
        EXPECT_EQ(kMainLayerCampaign, hub->getMainLayerStatus()) << c.level;
        EXPECT_EQ(c.type, hub->getSubLayerStatus()) << c.level;
    }
}

// The adventure map's, the world bosses' and the god challenge's tips go to their
// campaign page without a notice, and the tip goes.
TEST_F(NewFuncTipTest, GoToOfACampaignFeatureOpensItsCampaignPage)
{
    // The adventure map's tip (level 5), the world bosses' (levels 15 and 30) and the god
    // challenge's (level 31) go to their campaign page.
    for (int level : {5, 15, 30, 31}) {
        resetHub();
        dialogs.lites.clear();
        ZR_LayerNewFuncTip* tip = showTip(level);
        ASSERT_NE(nullptr, tip) << level;
        tip->onGoIndexClick(nullptr);
        EXPECT_TRUE(tips().empty()) << level;
        EXPECT_TRUE(dialogs.lites.empty()) << level;
        EXPECT_EQ(kMainLayerCampaign, hub->getMainLayerStatus()) << level;
        // Only level 5 has its exact page checked; for the other levels the test fixes the
        // campaign container alone.
        if (level == 5)
            EXPECT_EQ(kSubLayerAdventure, hub->getSubLayerStatus());
    }
}

// The arena, treasure-robbing and ladder tips go to their pages of the PvP hub; the
// ladder's asks for its state and its guesses.
TEST_F(NewFuncTipTest, GoToOfTheArenaTheTreasureRobbingAndTheLadderOpensTheirPages)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    const struct {
        int level, sub;
        // Each page is a different class, so each case brings its own type test. A missing page
        // fails it too, because dynamic_cast of a null pointer gives null.
        std::function<bool(ZR_LayerWindow*)> page;
        // The ids expected at the end of the traffic, in order. An empty list means that the
        // requests are not checked for this case.
        std::vector<unsigned short> requests;
    } cases[] = {
        {10, kSubLayerPvpTable, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_PvpTable*>(w) != nullptr; }, {}},
        {20, kSubLayerTreasureRob, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_TreasureRobTable*>(w) != nullptr; }, {}},
        {29, kSubLayerWorldWarRegister,
         [](ZR_LayerWindow* w) { return dynamic_cast<ZR_LayerWorldWarRegister*>(w) != nullptr; }, {14601, 14613}},
    };
    for (const auto& c : cases) {
        resetHub();
        ZR_LayerNewFuncTip* tip = showTip(c.level);
        ASSERT_NE(nullptr, tip) << c.level;
        dialogs.lites.clear();
        tip->onGoIndexClick(nullptr);
        EXPECT_TRUE(tips().empty()) << c.level;
        EXPECT_TRUE(dialogs.lites.empty()) << c.level;
        EXPECT_EQ(kMainLayerPVP, hub->getMainLayerStatus()) << c.level;
        // The page is nested two deep: the hub's sub layer is the PvP hub, and the PvP hub's own
        // sub layer is the page.
        ZR_LayerPVP* pvp = dynamic_cast<ZR_LayerPVP*>(hub->getSubLayer());
        ASSERT_NE(nullptr, pvp) << c.level;
        EXPECT_EQ(c.sub, pvp->getLayerPVPType());
        EXPECT_TRUE(c.page(pvp->getSubLayer())) << c.level;
        if (c.requests.empty()) continue;
        std::vector<unsigned short> ids = requestIds(server);
        // Stops the test when fewer than two ids came in, as end() - 2 below would then point
        // before the start of the vector.
        ASSERT_GE(ids.size(), 2u);
        // The server's frames add up over the turns, so only the last two ids are compared. Their
        // order counts: 14601 has to come before 14613.
        EXPECT_EQ(c.requests, std::vector<unsigned short>(ids.end() - 2, ids.end())) << c.level;
    }
}

// The mining tip opens the mining page of the PvP hub and asks for the mining info
// and the mines around.
TEST_F(NewFuncTipTest, GoToOfTheMiningOpensItsPageAndAsksForItsData)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    resetHub();
    dialogs.lites.clear();
    ZR_LayerNewFuncTip* tip = showTip(24);
    ASSERT_NE(nullptr, tip);
    tip->onGoIndexClick(nullptr);
    EXPECT_TRUE(tips().empty());
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(kMainLayerPVP, hub->getMainLayerStatus());
    ZR_LayerPVP* pvp = dynamic_cast<ZR_LayerPVP*>(hub->getSubLayer());
    ASSERT_NE(nullptr, pvp);
    EXPECT_EQ(kSubLayerMining, pvp->getLayerPVPType());
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerMining*>(pvp->getSubLayer()));
    std::vector<unsigned short> ids = requestIds(server);
    std::vector<unsigned short> mining;
    // Keeps only ids from 13701 to 13743, so other requests do not disturb the comparison. Within
    // that range the list must match exactly, so a repeated 13701 would fail.
    for (unsigned short id : ids)
        if (id >= 13701 && id <= 13743) mining.push_back(id);
    EXPECT_EQ((std::vector<unsigned short>{13701, 13703}), mining);
}

// The guild tip shows the main screen and its guild page: the hub of a
// member at once, the first list page asked for a role without a guild.
TEST_F(NewFuncTipTest, GuildTipShowsTheMainScreenThenTheGuildPage)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    for (int clan : {0, 3}) {
        // Clan 0 is a role without a guild, whose page waits for the server, so one wait dialog is
        // expected. Clan 3 is a member, whose guild layer must be there right after the click.
        role->setClan(clan);
        dialogs.lites.clear();
        dialogs.waits.clear();
        ZR_LayerNewFuncTip* tip = showTip(16);
        ASSERT_NE(nullptr, tip);
        tip->onGoIndexClick(nullptr);
        EXPECT_TRUE(tips().empty()) << clan;
        EXPECT_EQ(kMainLayerMain, hub->getMainLayerStatus()) << clan;
        EXPECT_EQ(kSubLayerGuild, hub->getSubLayerStatus()) << clan;
        EXPECT_TRUE(dialogs.lites.empty()) << clan;
        if (clan > 0)
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerGuildMain*>(hub->getSubLayer())) << clan;
        else
            EXPECT_EQ(1u, dialogs.waits.size());
    }
    // Checked once after both turns, over all the traffic of the test.
    EXPECT_TRUE(contains(requestIds(server), 13205));
}

// Unlike the other go-to buttons, this one only sends a request. The tip has to stay on the scene
// because it handles the answer itself, and only the answer closes it and changes the page.
TEST_F(NewFuncTipTest, KingTipWaitsForTheContestsAnswer)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    // The contest's answer opens its screen; a contest not running sends the player to
    // the arena under the answer's notice.
    struct Case {
        unsigned short reply;
        std::vector<std::string> lites;
        int main;
    } cases[] = {{12102, {}, kMainLayerPVP}, {12103, {"此活动未开启"}, kMainLayerPVP}};
    for (const Case& c : cases) {
        resetHub();
        dialogs.lites.clear();
        ZR_LayerNewFuncTip* tip = showTip(27);
        ASSERT_NE(nullptr, tip);
        tip->onGoIndexClick(nullptr);
        // Before the answer nothing may have moved: the tip is still there, the hub is still on
        // the main screen, and 12101 is the latest request.
        EXPECT_EQ(1u, tips().size()) << c.reply;
        EXPECT_EQ(kMainLayerMain, hub->getMainLayerStatus()) << c.reply;
        EXPECT_EQ(12101, requestIds(server).back()) << c.reply;

        // The count is taken just before the answer, so the check below covers only the removal
        // that the answer causes, whatever the click or an earlier turn did.
        const int removals = dialogs.removals;
        deliver(tip, callfuncND_selector(ZR_LayerNewFuncTip::onServerMsgRecv), c.reply, "");
        EXPECT_TRUE(tips().empty()) << c.reply;
        EXPECT_EQ(removals + 1, dialogs.removals) << c.reply;
        // Both replies end on the PvP hub, so the notices tell them apart: none for 12102, exactly
        // one for 12103.
        EXPECT_EQ(c.lites, dialogs.lites) << c.reply;
        EXPECT_EQ(c.main, hub->getMainLayerStatus()) << c.reply;
    }
}

TEST_F(NewFuncTipTest, CloseCallsBackRefreshesTheCampaignListAndGoes)
{
    CCNode* campaign = CCNode::create();
    // Builds by hand the place where the close is to find the list: a node under the hub's
    // campaign tag, with the list under tag 108 inside it.
    hub->addChild(campaign, 0, kZRSceneMainCampaignTag);
    CampaignList* list = new CampaignList();
    list->init();
    list->autorelease();
    // The campaign node retains the list, so the plain pointer can still be read after the tip has
    // gone.
    campaign->addChild(list, 0, 108);

    Closer closer;
    ZR_LayerNewFuncTip* tip = showTip(10, &closer, callfuncO_selector(Closer::onTipClosed));
    ASSERT_NE(nullptr, tip);
    tip->onCloseClick(nullptr);
    // The callback runs exactly once, and its argument is the target object itself, not the tip.
    EXPECT_EQ(std::vector<CCObject*>{&closer}, closer.calls);
    EXPECT_EQ(1, list->marks);
    EXPECT_TRUE(tips().empty());

    // Without a callback only the list refresh and the removal remain.
    tip = showTip(10);
    ASSERT_NE(nullptr, tip);
    tip->onCloseClick(nullptr);
    // The callback count stays at 1 from the first tip while the list's marks rise to 2, so the
    // refresh does not depend on a callback being set.
    EXPECT_EQ(1u, closer.calls.size());
    EXPECT_EQ(2, list->marks);
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(kMainLayerMain, hub->getMainLayerStatus());
}

TEST_F(NewFuncTipTest, DiviningTipGoesOnlyWithAGeneralOfTheDiviningQuality)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    GerData* ger = new GerData();
    ger->setGerID(9);
    ger->setGerTypeID(10001);
    ger->setGerQuallity(11);  // the shipped divining limit is 12
    // The array retains the general, so the release below drops only the creating reference. The
    // pointer stays valid, and the loop changes the quality of the very object the manager holds.
    ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
    ger->release();

    // A reached quality opens divining in the campaign container.
    for (int quality : {11, 12}) {
        ger->setGerQuallity((unsigned short)quality);
        resetHub();
        dialogs.lites.clear();
        // This tip is created and added by hand instead of through showTip, so no role level is
        // involved.
        ZR_LayerNewFuncTipDivine* tip = ZR_LayerNewFuncTipDivine::create();
        ASSERT_NE(nullptr, tip);
        scene->addChild(tip, kZRNewFuncTipZOrder);
        tip->onGoIndexClick(nullptr);
        EXPECT_TRUE(tips().empty()) << quality;
        // Quality 11 is below 12, so the hub stays on the main screen and 13901 is not sent;
        // quality 12 reaches the limit, so the campaign container opens and 13901 goes out. The
        // tip leaves the scene in both cases, without a notice.
        const bool reached = quality >= 12;
        EXPECT_EQ(reached ? kMainLayerCampaign : kMainLayerMain, hub->getMainLayerStatus()) << quality;
        EXPECT_EQ(std::vector<std::string>{}, dialogs.lites) << quality;
        // The order 11, then 12 matters, because requestIds also returns requests from earlier
        // turns. With 12 first, its 13901 would still be found when 11 is checked.
        EXPECT_EQ(reached, contains(requestIds(server), 13901)) << quality;
    }
}

}  // namespace test_new_func_tip
