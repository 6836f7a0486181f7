// The warehouse on the loopback server from the guild hub, as a member meets
// it: the hub's button opens the warehouse, an apply comes back as the push
// that adds the role; as leader the give goes out for the applicant chosen,
// and the removal push closes the applicants and leaves the rest.

#include <gtest/gtest.h>
#include "menu_nodes/CCMenuItemImage.h"

#include "GuildScreensTestSupport.h"
#include "GuildStoreTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/General/ZR_GerManager.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_LayerUnionStorage.h"
#include "Game/Guild/ZR_LayerUnionStorageReqestList.h"
#include "Game/Guild/ZR_NodeUnionStorage.h"
#include "Game/Guild/ZR_NodeUnionStorageRequest.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_guild_store_road {

// One test plays the warehouse through real screens and a loopback server. The fixture sets up the
// guild with the role as leader, and the test gives the server its answers before the first screen
// asks for anything. From then on a click sends a request, the answer changes the warehouse copy,
// and the screens follow the copy. As the answers arrive over a connection, the test runs frames
// until the expected rows or screens are there, and looks rows up again by uid after a change.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;
using zrtest::Bytes;
using zrtest::HexBytes;
using zrtest::LoopbackGameServer;

namespace {

class StoreRoadTest : public GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        ZR_RoleData::getInstance()->setClan(1);
        ZR_GerManager::getInstance();
        // Registered before any screen, as at loading.
        ZR_UnionStorageData::getInstance();
        // Role 10001 is the player and has 1, the mark of the leader; 20002 is a plain member who
        // will be the applicant.
        toGuild(13218, "00 " + infoBlock(2, 1200, {{10001, 1}, {20002, 0}}));
        guild()->setGuildCanGiveStorage(true);
    }
    void TearDown() override
    {
        GuildScreensTest::TearDown();
        ZR_UnionStorageData::destoryInstance();
        ZR_GerManager::destroyInstance();
    }
    static Bytes frame(unsigned short id, const std::string& payload)
    {
        return LoopbackGameServer::Frame(id, HexBytes(payload));
    }
    static Bytes frames(std::initializer_list<Bytes> list)
    {
        // Several messages are joined into one block in list order, so that a single request can
        // be answered by its reply and the push that follows it.
        Bytes out;
        for (const Bytes& b : list)
            out.insert(out.end(), b.begin(), b.end());
        return out;
    }
    template <class T>
    static T* onStage()
    {
        return screensizes::first<T>(CCDirector::sharedDirector()->getRunningScene());
    }
    // Searches the warehouse on stage afresh on each call. A push can rebuild the rows, so a
    // pointer kept from before it may no longer stand for the same entry; the test asks by uid
    // instead. A row without an entry is passed over, and null means that the uid is not on view.
    static ZR_NodeUnionStorage* row(unsigned long long uid)
    {
        std::vector<ZR_NodeUnionStorage*> rows;
        screensizes::collect<ZR_NodeUnionStorage>(onStage<ZR_LayerUnionStorage>(), rows);
        for (ZR_NodeUnionStorage* r : rows)
            if (r->getEntry() && r->getEntry()->getItemUID() == uid)
                return r;
        return nullptr;
    }
};

}  // namespace

TEST_F(StoreRoadTest, AMemberAppliesAndTheLeaderGivesTheEntryAway)
{
    using storetest::push;
    using storetest::roleIDs;
    server.answer(13257, frame(13258, storetest::info(1, 20, 2, {{9001, 11002, 1, {20002}}, {9002, 11001, 1, {}}})));
    // The reply alone changes nothing in the warehouse. The push behind it, operation 3, adds role
    // 10001 to entry 9002.
    server.answer(13259, frames({frame(13260, "01"), frame(13263, push(9002, 3, roleIDs({10001})))}));
    // Here the push is operation 2, which removes entry 9001 after the assign was granted.
    server.answer(13261, frames({frame(13262, "01"), frame(13263, push(9001, 2))}));

    ZR_LayerGuildMain* hub = show(ZR_LayerGuildMain::create());
    ASSERT_NE(nullptr, hub);
    hub->onStorageClicked(nullptr, CCControlEventTouchUpInside);
    // Both rows are awaited, as the warehouse is filled by a reply that arrives some frames after
    // the click.
    ASSERT_TRUE(hubtest::pumpUntil([&] { return row(9001) && row(9002); }));
    ZR_LayerUnionStorage* store = onStage<ZR_LayerUnionStorage>();
    EXPECT_EQ(hub, store->getLogicParent());
    EXPECT_FALSE(row(9002)->getApplied());

    // The apply: the push adds the role, the entry moves up with its applicant.
    row(9002)->onCommitClicked(nullptr, CCControlEventTouchUpInside);
    ASSERT_TRUE(hubtest::pumpUntil([&] { return row(9002) && row(9002)->getApplied(); }));
    // The text is the number of applicants, which was none before the apply.
    EXPECT_EQ("1", text(row(9002)->getWarningText()));
    EXPECT_TRUE(dialogs.lites.empty()) << "a granted apply says nothing";

    // The leader opens the other entry and gives it to its applicant.
    row(9001)->onDetailedClicked(nullptr);
    ASSERT_TRUE(hubtest::pumpUntil([&] { return onStage<ZR_LayerUnionStorageReqestList>() != nullptr; }));
    ZR_LayerUnionStorageReqestList* list = onStage<ZR_LayerUnionStorageReqestList>();
    ASSERT_EQ(1u, list->getRowCount());
    // The list knows its row count before its table has built the nodes, so the node needs a wait
    // of its own.
    ASSERT_TRUE(hubtest::pumpUntil([&] { return screensizes::first<ZR_NodeUnionStorageRequest>(list) != nullptr; }));
    ZR_NodeUnionStorageRequest* applicant = screensizes::first<ZR_NodeUnionStorageRequest>(list);
    ASSERT_TRUE(applicant->getCard().m_pGiveActivity->isEnabled());
    applicant->onGiveClicked(nullptr);
    // The give button opens a box first, and the request goes out when its first button is called,
    // as done next.
    ASSERT_EQ(1u, dialogs.boxes.size());
    (dialogs.boxes[0].target->*dialogs.boxes[0].onButton1)(nullptr);

    // Row 9002 has to be there as well: a table with no rows for a moment would also lack 9001 and
    // end the wait too early.
    ASSERT_TRUE(hubtest::pumpUntil([&] { return onStage<ZR_LayerUnionStorageReqestList>() == nullptr && row(9002) && !row(9001); }));
    EXPECT_EQ(hex(HexOf(9001, 8) + HexOf(20002, 4)), payloadOf(hubtest::framesOf(server, 13261).back()));
    EXPECT_EQ("分配成功", dialogs.lites.back());
    EXPECT_EQ(nullptr, row(9001));
    // The warehouse pointer was taken before the applicants screen opened. It is the same screen
    // that comes back, now with one entry.
    EXPECT_EQ(1u, store->getEntryCount());
    EXPECT_EQ(2u, ZR_UnionStorageData::getInstance()->getStorageItemLen()) << "until the next info reply";

    store->onCloseClicked(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(scene, hub->getParent());
}

}  // namespace test_guild_store_road
