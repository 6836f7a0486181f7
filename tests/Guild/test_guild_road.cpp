// A role without a guild on the loopback server, as a new player meets it:
// the main screen's guild entry, the list's first page, the create dialog
// and its prices, the create reply; the hub takes the list's place, stays
// open, and the join burst goes out in its order.

#include <gtest/gtest.h>

#include "GuildScreensTestSupport.h"

#include "GUI/CCEditBox/CCEditBox.h"

#include "Game/Guild/ZR_LayerCreatGuild.h"
#include "Game/Guild/ZR_LayerGuild.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_SceneMain.h"

namespace test_guild_road {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;
using zrtest::Bytes;
using zrtest::HexBytes;
using zrtest::LoopbackGameServer;

namespace {

class GuildRoadTest : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_UnionWarDataManager::getInstance();
        ZR_GuildDataManager::getInstance();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setUID(10001);
        role->setClan(0);
        role->setCoin(58000);
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_GuildDataManager::destroyInstance();
        ZR_UnionWarDataManager::destroyInstance();
        ItemManager::destroyInstance();
    }
    static Bytes reply(unsigned short id, const std::string& payload)
    {
        return LoopbackGameServer::Frame(id, HexBytes(payload));
    }
    template <class T>
    static T* onStage()
    {
        return screensizes::first<T>(CCDirector::sharedDirector()->getRunningScene());
    }
};

}  // namespace

TEST_F(GuildRoadTest, ANewPlayerCreatesAGuildAndTheHubStaysWhileTheJoinBurstGoesOut)
{
    LoopbackGameServer server;
    std::vector<Guild> page;
    for (unsigned int r = 1; r <= 10; ++r)
        page.push_back({3000 + r, r});
    server.answer(13205, reply(13206, listPage(page)));
    server.answer(13221, reply(13222, HexOf(20000, 4) + HexOf(200, 4)));
    server.answer(13207, reply(13208, "00 " + infoBlock(1, 0, {{10001, 1}}) + " 00 00 00 00"));
    server.answer(13266, reply(13267, HexOf(800, 8)));
    ASSERT_TRUE(zrtest::ConnectClient(server));
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
    ASSERT_NE(nullptr, main);

    // No guild: the entry waits for the first page, then the list shows it.
    main->onScrollGuildClicked(nullptr);
    ASSERT_TRUE(hubtest::pumpUntil([&] { return onStage<ZR_LayerGuild>() != nullptr; }));
    ZR_LayerGuild* list = onStage<ZR_LayerGuild>();
    EXPECT_EQ(10u, list->numberOfCellsInTableView(list->getTable()));
    EXPECT_EQ(nullptr, onStage<ZR_LayerMain>());

    // The create dialog asks for its prices and shows them.
    list->OnCreateClicked(nullptr);
    ZR_LayerCreatGuild* dialog = dynamic_cast<ZR_LayerCreatGuild*>(list->getSubLayer());
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(hubtest::pumpUntil([] { return ZR_GuildDataManager::getInstance()->getGuildCreateCoin() == 20000; }));
    dialog->getNameBox()->setText("演示联盟");
    dialog->onCreateBySilverClick(nullptr, CCControlEventTouchUpInside);

    // The create reply: the hub in the list's place, the dialog gone with it.
    ASSERT_TRUE(hubtest::pumpUntil([&] { return onStage<ZR_LayerGuildMain>() != nullptr; }));
    EXPECT_EQ(nullptr, onStage<ZR_LayerGuild>());
    EXPECT_EQ(nullptr, onStage<ZR_LayerCreatGuild>());
    EXPECT_EQ(1, ZR_RoleData::getInstance()->getClan());
    zrtest::PumpFrames(60, 1.0f / 60.0f);
    ZR_LayerGuildMain* guildHub = onStage<ZR_LayerGuildMain>();
    ASSERT_NE(nullptr, guildHub);

    // The burst, in order, right after the create request.
    const std::vector<unsigned short> burst = {10101, 13257, 13230, 13227, 13250, 13248, 13252, 13232, 13266};
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13266, 1));
    std::vector<unsigned short> ids = hubtest::frameIds(server);
    auto created = std::find(ids.begin(), ids.end(), 13207);
    ASSERT_NE(ids.end(), created);
    ASSERT_GE((size_t)(ids.end() - created), burst.size() + 1);
    EXPECT_EQ(burst, std::vector<unsigned short>(created + 1, created + 1 + burst.size()));

    // Back from the hub: the main screen again.
    guildHub->onCloseClick(nullptr, CCControlEventTouchUpInside);
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    EXPECT_NE(nullptr, onStage<ZR_LayerMain>());
    EXPECT_EQ(nullptr, onStage<ZR_LayerGuildMain>());
}

}  // namespace test_guild_road
