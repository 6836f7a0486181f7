// The campaign container in the hub: which feature window each campaign type
// opens, switching in place, the raid and divining features that open on the
// server's answer to the container's own request, and the hub opening only the
// features whose windows the client has.

#include "HubScreensTestSupport.h"

#include "ZR_TextMgr.h"

#include "Game/Campaign/ZR_LayerAdvance.h"
#include "Game/Campaign/ZR_LayerHard.h"
#include "Game/Campaign/ZR_LayerNormal.h"
#include "Game/Events/ZR_LayerDivining.h"
#include "Game/Explore/ZR_ChallengeGodMain.h"
#include "Game/Explore/ZR_LayerAdventure.h"
#include "Game/Raid/ZR_EventData.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_LayerChangban.h"
#include "Game/Raid/ZR_LayerHuaRong.h"
#include "Game/Raid/ZR_LayerHuarongReward.h"
#include "Game/Raid/ZR_NodeHuLao.h"
#include "Game/Raid/ZR_NodeHuaRong.h"
#include "Game/Raid/ZR_NodeNanMan.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "menu_nodes/CCMenuItemImage.h"

#include <functional>

namespace test_campaign_container {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using namespace hubtest;

namespace {

const std::vector<int> kRaidReplies = {11202, 11203, 11302, 11303, 11305, 12402, 12403, 13902};

template <class T>
bool is(CCNode* node)
{
    return dynamic_cast<T*>(node) != nullptr;
}

// The 11305 payload: stage, attack and HP bonus, morale, three stages, then the pass
// reward, tries and the last result.
std::string huarongRun(unsigned short reward, unsigned char lastResult)
{
    char tail[32];
    snprintf(tail, sizeof(tail), "%04X 03 %02X", reward, lastResult);
    return std::string("0004 0010 0020 00000064 0001 0002 0003 ") + tail;
}

// The 11202 and 12402 payload: open, max HP, level, drum, buff, offline, begin.
std::string bossOpen(bool open)
{
    return std::string(open ? "01" : "00") + " 00989680 0020 00 0000 00 5F000000";
}

class CampaignContainerTest : public HubScreensTest {
protected:
    // The container of `type` in place of the hub's content, before its first frame. The
    // hub opens only the features whose windows the client has, so the container goes in
    // as the hub puts its content in.
    ZR_LayerMainCampaign* contain(ZR_SceneMain* hub, int type, bool first = false)
    {
        ZR_LayerMainCampaign* campaign = ZR_LayerMainCampaign::create(type, first);
        EXPECT_NE(nullptr, campaign);
        ZR_LayerWindow* content = hub->getSubLayer();
        EXPECT_NE(nullptr, content);
        if (!campaign || !content)
            return nullptr;
        campaign->setTag(kZRSceneMainCampaignTag);
        content->replaceLayer(campaign, true);
        EXPECT_EQ(campaign, hub->getSubLayer());
        return campaign;
    }

    // The same with its feature step run.
    ZR_LayerMainCampaign* enter(ZR_SceneMain* hub, int type, bool first = false)
    {
        ZR_LayerMainCampaign* campaign = contain(hub, type, first);
        // The window's refresh tick starts with the frame after the one it entered on.
        PumpFrames(2);
        return campaign;
    }
};

}  // namespace

TEST_F(CampaignContainerTest, EachTypeOpensItsFeatureWindowOnTheNextFrame)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    struct Case {
        int type;
        std::function<bool(CCNode*)> isFeature;
    } cases[] = {
        {12, is<ZR_LayerNormal>},  {13, is<ZR_LayerAdventure>},   {18, is<ZR_LayerAdvance>},
        {19, is<ZR_LayerHard>},    {20, is<ZR_ChallengeGodMain>}, {21, is<ZR_LayerChangban>},
    };
    for (const Case& c : cases) {
        ZR_LayerMainCampaign* campaign = contain(hub, c.type);
        ASSERT_NE(nullptr, campaign);
        ASSERT_NE(nullptr, campaign->getRoot()) << "the frame layout is shipped";
        EXPECT_EQ(nullptr, campaign->getSubLayer()) << "nothing opens inside init";
        PumpFrames(2);
        ZR_LayerWindow* feature = campaign->getSubLayer();
        ASSERT_NE(nullptr, feature) << c.type;
        EXPECT_TRUE(c.isFeature(feature)) << c.type;
        EXPECT_EQ(campaign, feature->getParent());
        EXPECT_EQ(c.type, campaign->getCampaignType());
    }

    // The first-entry flag goes to the adventure map.
    for (bool first : {true, false}) {
        ZR_LayerMainCampaign* campaign = enter(hub, 13, first);
        ZR_LayerAdventure* adventure = dynamic_cast<ZR_LayerAdventure*>(campaign->getSubLayer());
        ASSERT_NE(nullptr, adventure);
        EXPECT_EQ(first, adventure->getIsFirst());
    }
}

// The tiers, the two trials, divining, the god challenge and the adventure map open from the hub in the container tagged 102; every other campaign type
// belongs to a subsystem not in the client yet: the notice "暂未开放", and the hub
// keeps its content, its numbers, its highlight and its open menu.
TEST_F(CampaignContainerTest, HubOpensOnlyTheFeaturesTheClientHas)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    for (int type = kSubLayerNormal; type <= kSubLayerDivining; ++type) {
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
        hub->onPVEClicked(nullptr);
        ASSERT_NE(nullptr, hub->getPveCommand());
        ZR_LayerWindow* before = hub->getSubLayer();
        dialogs = Dialogs();
        const bool tier = type == kSubLayerNormal || type == kSubLayerAdvance || type == kSubLayerHard ||
                          type == kSubLayerHulao || type == kSubLayerNanMan || type == kSubLayerHuaRong ||
                          type == kSubLayerChangban || type == kSubLayerDivining ||
                          type == kSubLayerChallengeGod || type == kSubLayerAdventure;
        EXPECT_EQ(tier, hub->enterLayer(kMainLayerCampaign, type, false)) << type;
        EXPECT_EQ(tier, ZR_SceneMain::hasScreen(kMainLayerCampaign, type)) << type;
        if (tier) {
            ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
            ASSERT_NE(nullptr, campaign) << type;
            EXPECT_EQ(kZRSceneMainCampaignTag, campaign->getTag());
            EXPECT_EQ(type, campaign->getCampaignType());
            EXPECT_EQ(kMainLayerCampaign, hub->getMainLayerStatus());
            EXPECT_EQ(type, hub->getSubLayerStatus());
            EXPECT_EQ(nullptr, hub->getPveCommand());
            EXPECT_TRUE(dialogs.lites.empty()) << type;
        } else {
            EXPECT_EQ(std::vector<std::string>{"暂未开放"}, dialogs.lites) << type;
            EXPECT_EQ(before, hub->getSubLayer()) << type;
            EXPECT_EQ(kMainLayerMain, hub->getMainLayerStatus()) << type;
            EXPECT_EQ(kSubLayerNone, hub->getSubLayerStatus()) << type;
            EXPECT_TRUE(hub->getButton(0)->isSelected()) << type;
            EXPECT_NE(nullptr, hub->getPveCommand()) << type;
        }
    }
}

TEST_F(CampaignContainerTest, TierSwitchReplacesTheMapInPlace)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerMainCampaign* campaign = enter(hub, 12);
    ASSERT_NE(nullptr, campaign);
    ZR_LayerWindow* normal = campaign->getSubLayer();
    ASSERT_TRUE(is<ZR_LayerNormal>(normal));
    const unsigned int place = campaign->getChildren()->indexOfObject(normal);

    campaign->entersubLayer(19);
    ZR_LayerWindow* hard = campaign->getSubLayer();
    ASSERT_TRUE(is<ZR_LayerHard>(hard));
    EXPECT_EQ(place, campaign->getChildren()->indexOfObject(hard));
    EXPECT_TRUE(childrenOf<ZR_LayerNormal>(campaign).empty());
    EXPECT_EQ(1u, childrenOf<ZR_LayerWindow>(campaign).size());
    EXPECT_EQ(19, campaign->getCampaignType());

    // 14 and unknown types change nothing, not even the type.
    for (int type : {14, 0, 11, 23, -1}) {
        campaign->entersubLayer(type);
        EXPECT_EQ(hard, campaign->getSubLayer()) << type;
        EXPECT_EQ(19, campaign->getCampaignType()) << type;
    }

    // A refresh opens the current type again; a closed feature window is not replaced but pushed anew.
    campaign->dirty();
    PumpFrames(1);
    ZR_LayerWindow* again = campaign->getSubLayer();
    ASSERT_TRUE(is<ZR_LayerHard>(again));
    EXPECT_EQ(1u, childrenOf<ZR_LayerWindow>(campaign).size());
    again->popLayer(true);
    EXPECT_TRUE(childrenOf<ZR_LayerWindow>(campaign).empty());
    PumpFrames(1);
    EXPECT_TRUE(is<ZR_LayerHard>(campaign->getSubLayer()));
    EXPECT_EQ(1u, childrenOf<ZR_LayerWindow>(campaign).size());
}

TEST_F(CampaignContainerTest, HuaRongOpensOnTheServersAnswer)
{
    LoopbackGameServer server;
    server.answer(11301, LoopbackGameServer::Frame(11303, HexBytes("5F 5E 10 00")));
    ASSERT_TRUE(ConnectClient(server));
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerMainCampaign* campaign = contain(hub, 16);
    ASSERT_NE(nullptr, campaign);
    EXPECT_TRUE(framesOf(server, 11301).empty()) << "nothing is asked inside init";

    ASSERT_TRUE(pumpUntil([&] { return campaign->getSubLayer() != nullptr; }));
    EXPECT_EQ(std::vector<std::string>{"00 05 00 2C 25"}, framesOf(server, 11301));
    EXPECT_TRUE(is<ZR_LayerHuaRong>(campaign->getSubLayer()));
    EXPECT_TRUE(dialogs.waits.empty()) << "the request goes without a wait box";
    EXPECT_GE(dialogs.removals, 1);
    EXPECT_EQ(0, registrations(campaign, kRaidReplies));
    // The manager read the reply before the container did.
    ZR_EventData2* huarong =
        dynamic_cast<ZR_EventData2*>(ZR_EventManager::getInstence()->getEvenlist()->objectAtIndex(1));
    EXPECT_EQ(0x5F5E1000, huarong->getBeginTime());
}

TEST_F(CampaignContainerTest, RunningHuaRongOpensTheStageOrTheEntryAndThePassReward)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_EventManager* events = ZR_EventManager::getInstence();
    struct Case {
        unsigned short reward;
        unsigned char lastResult;
        bool entry;        // the entry screen, else the stage screen
        bool waitRemoved;  // the wait box removed
    } cases[] = {{1, 2, true, false}, {0, 2, true, false}, {1, 1, false, true}, {0, 0, false, true}};
    for (const Case& c : cases) {
        ZR_LayerMainCampaign* campaign = enter(hub, 16);
        ASSERT_NE(nullptr, campaign);
        EXPECT_EQ(3, registrations(campaign, {11302, 11303, 11305}));
        dialogs = Dialogs();
        const std::string payload = huarongRun(c.reward, c.lastResult);
        deliver(events, 11305, payload);
        deliver(campaign, 11305, payload);
        ZR_LayerWindow* feature = campaign->getSubLayer();
        EXPECT_EQ(c.entry, is<ZR_LayerHuaRong>(feature)) << payload;
        EXPECT_EQ(!c.entry, is<ZR_NodeHuaRong>(feature)) << payload;
        EXPECT_EQ(c.waitRemoved ? 1 : 0, dialogs.removals) << payload;
        EXPECT_EQ(0, registrations(campaign, kRaidReplies));

        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        std::vector<ZR_LayerHuarongReward*> rewards = childrenOf<ZR_LayerHuarongReward>(scene);
        ASSERT_EQ(c.reward ? 1u : 0u, rewards.size()) << payload;
        if (c.reward) {
            EXPECT_EQ(4, rewards[0]->getZOrder());
            rewards[0]->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(CampaignContainerTest, WorldBossOpensWhenClosedOrOnItsCurrentState)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_EventManager* events = ZR_EventManager::getInstence();
    struct Case {
        int type;
        unsigned short open, state;
        std::function<bool(CCNode*)> isBoss;
    } cases[] = {{15, 11202, 11203, is<ZR_NodeHuLao>}, {17, 12402, 12403, is<ZR_NodeNanMan>}};
    for (const Case& c : cases) {
        // Closed: the boss screen at once; no current state follows.
        ZR_LayerMainCampaign* campaign = enter(hub, c.type);
        ASSERT_NE(nullptr, campaign);
        EXPECT_EQ(2, registrations(campaign, {c.open, c.state}));
        dialogs = Dialogs();
        deliver(events, c.open, bossOpen(false));
        deliver(campaign, c.open, bossOpen(false));
        EXPECT_TRUE(c.isBoss(campaign->getSubLayer())) << c.type;
        EXPECT_EQ(1, dialogs.removals);
        EXPECT_EQ(0, registrations(campaign, {c.open, c.state}));

        // Open: it waits for the current state.
        campaign = enter(hub, c.type);
        deliver(events, c.open, bossOpen(true));
        deliver(campaign, c.open, bossOpen(true));
        EXPECT_EQ(nullptr, campaign->getSubLayer()) << c.type;
        EXPECT_EQ(1, registrations(campaign, {c.state}));
        deliver(campaign, c.state, "00000010 00000001 00000002 00000000");
        EXPECT_TRUE(c.isBoss(campaign->getSubLayer())) << c.type;
        EXPECT_EQ(0, registrations(campaign, {c.open, c.state}));
    }
}

TEST_F(CampaignContainerTest, DiviningOpensOnlyOnASuccessfulAnswer)
{
    LoopbackGameServer server;
    server.answerOnce(13901, LoopbackGameServer::Frame(13902, HexBytes("00")));
    ASSERT_TRUE(ConnectClient(server));
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);

    ZR_LayerMainCampaign* campaign = enter(hub, 22);
    ASSERT_NE(nullptr, campaign);
    ASSERT_TRUE(waitForFramesOf(server, 13901, 1));
    ASSERT_TRUE(pumpUntil([&] { return !dialogs.lites.empty(); }));
    EXPECT_EQ(std::vector<std::string>{ZR_TextMgr::getText("50000051")}, dialogs.lites);
    EXPECT_EQ(nullptr, campaign->getSubLayer());
    EXPECT_EQ(0, registrations(campaign, {13902}));

    server.answerOnce(13901, LoopbackGameServer::Frame(13902, HexBytes("01 05 02 00 03 00 00000014 00000000 00000000 01")));
    campaign = enter(hub, 22);
    ASSERT_TRUE(pumpUntil([&] { return campaign->getSubLayer() != nullptr; }));
    EXPECT_TRUE(is<ZR_LayerDivining>(campaign->getSubLayer()));
    // The manager kept the tries for the PvE menu.
    EXPECT_EQ(5, ZR_DiviningData::getInstance()->getAugurTimesLimit());
    EXPECT_EQ(2, ZR_DiviningData::getInstance()->getAugurTimes());
}

TEST_F(CampaignContainerTest, ReplacedContainerLeavesNoListener)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerMainCampaign* campaign = enter(hub, 15);
    campaign->entersubLayer(16);
    campaign->entersubLayer(17);
    campaign->entersubLayer(22);
    CCObject* owner = campaign;
    EXPECT_EQ(8, registrations(owner, kRaidReplies));
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    PumpFrames(1);
    EXPECT_EQ(0, registrations(owner, kRaidReplies));
}

}  // namespace test_campaign_container
