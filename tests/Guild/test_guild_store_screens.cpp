// The warehouse screen, its entry rows and the applicants screen from their
// shipped layouts: the grid of three, the level and rice lines, applying,
// the applicant limit, stars, the description, giving with its confirmation,
// closing when the entry is gone, and the hub's warehouse button.

#include <gtest/gtest.h>

#include "GuildScreensTestSupport.h"
#include "GuildStoreTestSupport.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/General/ZR_GerManager.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/GuildWar/ZR_LayerUnionBoss.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Guild/ZR_LayerUnionStorage.h"
#include "Game/Guild/ZR_LayerUnionStorageReqestList.h"
#include "Game/Guild/ZR_NodeUnionStorage.h"
#include "Game/Guild/ZR_NodeUnionStorageRequest.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"

namespace test_guild_store_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;
using storetest::Entry;

namespace {

// Tests share one pattern: fill the store by delivering a reply to it, create a screen or row that
// reads from it, then deliver later pushes to the store and to the open screens. The fill has to
// come first, since rows are created from entries the store already holds.
class StoreScreensTest : public GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        ZR_RoleData::getInstance()->setClan(1);
        ZR_GerManager::getInstance();
        // The store, like the other managers, is a singleton that outlives the fixture object, so
        // it is fetched here for each test and destroyed again in TearDown.
        store = ZR_UnionStorageData::getInstance();
        // The role (10001) leads; members 20001.. follow with contributions 30, 20, 10...
        std::vector<Member> members = {{10001, 1}};
        // Ids 20001 to 20025 cover the longest applicant list used below, the twenty ids from
        // 20001 to 20020, so those applicants are guild members.
        for (unsigned int i = 0; i < 25; ++i)
            members.push_back({20001 + i, 0});
        toGuild(13218, "00 " + infoBlock(2, 1200, members));
    }
    void TearDown() override
    {
        GuildScreensTest::TearDown();
        ZR_UnionBossData::destoryInstance();
        ZR_UnionStorageData::destoryInstance();
        ZR_GerManager::destroyInstance();
    }
    // Replaces whatever the store held before, which the tests that refill in a loop rely on when
    // they expect just the current case's entries. The count sent is taken from the vector, so it
    // matches the entries. Open screens are not told.
    void fill(const std::vector<Entry>& entries)
    {
        hubtest::deliver(store, 13258, storetest::info(1, 20, (unsigned int)entries.size(), entries));
    }
    // `n` items 11001 without applicants, uids 1..n.
    void items(unsigned int n)
    {
        std::vector<Entry> entries;
        for (unsigned int i = 1; i <= n; ++i)
            entries.push_back({i, 11001, 1, {}});
        fill(entries);
    }
    // Both the manager and `screens` hear the push, the manager first.
    template <class... Screens>
    void pushToAll(const std::string& payload, Screens*... screens)
    {
        hubtest::deliver(store, 13263, payload);
        // A braced list is evaluated left to right, so the screens hear the push in argument
        // order. The leading 0 keeps the array from being empty when no screen is passed, and the
        // comma operator discards whatever deliver returns.
        int unused[] = {0, (hubtest::deliver(screens, 13263, payload), 0)...};
        (void)unused;
    }
    static std::vector<ZR_NodeUnionStorage*> rowsIn(CCNode* cell)
    {
        std::vector<ZR_NodeUnionStorage*> rows;
        screensizes::collect<ZR_NodeUnionStorage>(cell, rows);
        return rows;
    }
    // Consecutive ids: first 20001 with n 3 gives 20001, 20002 and 20003.
    static std::vector<unsigned int> applicantIDs(unsigned int first, unsigned int n)
    {
        std::vector<unsigned int> ids;
        for (unsigned int i = 0; i < n; ++i)
            ids.push_back(first + i);
        return ids;
    }

    // Borrowed from the singleton: TearDown destroys the object through its class, so nothing here
    // may delete it.
    ZR_UnionStorageData* store = nullptr;
};

}  // namespace

TEST_F(StoreScreensTest, TheGridTakesThreeEntriesARowAtASixthHalfAndFiveSixthsOfTheWidth)
{
    // The row count is the entry count divided by three, rounded up: 4 entries give one full row
    // and a second row with a single entry. No entries give no rows and show the tip instead of
    // the scroll view.
    const struct {
        unsigned int entries;
        unsigned int rows;
        std::vector<unsigned int> perRow;
    } cases[] = {{0, 0, {}}, {1, 1, {1}}, {4, 2, {3, 1}}, {6, 2, {3, 3}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.entries) + " entries");
        items(c.entries);
        ZR_LayerUnionStorage* screen = show(ZR_LayerUnionStorage::create());
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.entries == 0, shown(screen->getTip()));
        EXPECT_EQ(c.entries > 0, shown(screen->getScrollView()));
        ASSERT_NE(nullptr, screen->getTable());
        EXPECT_EQ(c.rows, screen->numberOfCellsInTableView(screen->getTable()));
        // The positions are fractions of the scroll view's content width; a width of 600 would put
        // the three entries at 100, 300 and 500.
        const float w = screen->getScrollView()->getContentSize().width;
        const float xs[] = {w / 6, w / 2, 5 * w / 6};
        for (unsigned int r = 0; r < c.rows; ++r)
        {
            std::vector<ZR_NodeUnionStorage*> rows = rowsIn(screen->getTable()->cellAtIndex(r));
            ASSERT_EQ(c.perRow[r], rows.size()) << "row " << r;
            for (unsigned int k = 0; k < rows.size(); ++k)
            {
                EXPECT_FLOAT_EQ(xs[k], rows[k]->getPositionX());
                // The items differ only in their uids, so they should keep the order they were
                // filled in. Row 1, column 0 is 3 * 1 + 0 + 1, uid 4.
                EXPECT_EQ((unsigned long long)(3 * r + k + 1), rows[k]->getEntry()->getItemUID()) << "the copy's order";
            }
        }
        screen->removeFromParent();
    }
}

TEST_F(StoreScreensTest, TheHeaderShowsTheGuildsLevelAndRice)
{
    items(1);
    // Zero rice is set before the screen is created, so the first check reads the line as the
    // screen builds it, without a refresh.
    hubtest::deliver(guild(), 13267, HexOf(0, 8));
    ZR_LayerUnionStorage* screen = show(ZR_LayerUnionStorage::create());
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ("联盟军粮：0", text(screen->getUnionFood()));
    EXPECT_EQ("仓库等级：2", text(screen->getUnionLevel()));
    hubtest::deliver(guild(), 13267, HexOf(12000, 8));
    // The shipped experience table ends at level 10.
    toGuild(13218, "00 " + infoBlock(10, 0, {{10001, 1}}));
    // The replies went to the guild manager alone, so the open screen has to be told to read the
    // level and the rice again.
    screen->onResetWnd();
    EXPECT_EQ("联盟军粮：12000", text(screen->getUnionFood()));
    EXPECT_EQ("仓库等级：满级", text(screen->getUnionLevel()));
}

TEST_F(StoreScreensTest, ARowShowsTheEntryItsAppliedMarkAndItsApplicantCount)
{
    // Applied and unapplied are two separate marks, not opposites: an entry of type 7 shows
    // neither. An empty name stands for an entry with neither name nor icon, and an empty count
    // for a hidden warning.
    const struct {
        const char* what;
        Entry entry;
        const char* name;
        bool applied, unapplied;
        const char* count;
    } cases[] = {
        {"an item nobody applied for", {1, 11001, 1, {}}, "青锋剑", false, true, ""},
        {"a general with three applicants", {1, 10004, 2, {20001, 20002, 20003}}, "诸葛青", false, true, "3"},
        {"the role among the applicants", {1, 11001, 1, {20001, 10001}}, "青锋剑", true, false, "2"},
        {"a missing template: marks and count only", {1, 60000, 1, {20001}}, "", false, true, "1"},
        {"another type: the count only", {1, 11001, 7, {20001}}, "", false, false, "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fill({c.entry});
        ZR_NodeUnionStorage* row = show(ZR_NodeUnionStorage::create(store->getUnionStorageTemplete(0)));
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.name, text(row->getItemName()));
        EXPECT_EQ(c.applied, shown(row->getHasRequired()));
        EXPECT_EQ(c.unapplied, shown(row->getHasnotRequired()));
        EXPECT_EQ(c.applied, row->getApplied());
        // Tests the first character: an empty string means no applicants, so the warning must be
        // hidden and its text is not checked.
        EXPECT_EQ(*c.count != 0, shown(row->getWarning()));
        if (*c.count)
            EXPECT_EQ(c.count, text(row->getWarningText()));
        EXPECT_EQ(*c.name != 0, row->getIconHolder()->getChildrenCount() > 0);
        row->removeFromParent();
    }
}

TEST_F(StoreScreensTest, ApplyingSendsOnceUnlessTheRoleHasApplied)
{
    // Only the second entry lists the role, 10001, among its applicants, so its tap must neither
    // open a wait nor send a request.
    fill({{0x1122, 11001, 1, {20001}}, {0x3344, 11001, 1, {10001}}});
    ZR_NodeUnionStorage* open = show(ZR_NodeUnionStorage::create(store->findByUID(0x1122)));
    ZR_NodeUnionStorage* applied = show(ZR_NodeUnionStorage::create(store->findByUID(0x3344)));
    applied->onCommitClicked(nullptr, CCControlEventTouchUpInside);
    EXPECT_TRUE(dialogs.waits.empty());
    open->onCommitClicked(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(30.0f, dialogs.waits[0].seconds);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13259, 1));
    // The applied entry's tap came first: had it sent, its frame would be the first.
    EXPECT_EQ(hex(HexOf(0x1122, 8)), payloadOf(hubtest::framesOf(server, 13259).front()));
}

// The warehouse hears the push after the manager: the row of the role's
// application shows it on the refresh.
TEST_F(StoreScreensTest, ThePushAddingTheRoleMarksItsRow)
{
    // The entries start with zero and one applicants. The push adds 10001 to entry 5, which makes
    // both counts one, so the star rating decides the order and 11002 comes first.
    fill({{5, 11001, 1, {}}, {6, 11002, 1, {20001}}});
    ZR_LayerUnionStorage* screen = show(ZR_LayerUnionStorage::create());
    ASSERT_NE(nullptr, screen);
    pushToAll(storetest::push(5, 3, storetest::roleIDs({10001})), screen);
    EXPECT_GE(dialogs.removals, 2);
    // The refresh runs in a later frame and rebuilds the rows, so they are collected only after
    // these frames.
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    std::vector<ZR_NodeUnionStorage*> rows = rowsIn(screen->getTable()->cellAtIndex(0));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(6ull, rows[0]->getEntry()->getItemUID()) << "the higher star first at equal counts";
    EXPECT_EQ(5ull, rows[1]->getEntry()->getItemUID());
    EXPECT_TRUE(rows[1]->getApplied());
    EXPECT_TRUE(shown(rows[1]->getHasRequired()));
}

TEST_F(StoreScreensTest, TwentyApplicantsAreTooManyToOpen)
{
    // The two cases sit on either side of the limit: 19 applicants still open the list, 20 are
    // refused with a notice.
    const struct {
        unsigned int applicants;
        bool opens;
    } cases[] = {{19, true}, {20, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.applicants) + " applicants");
        fill({{7, 11001, 1, applicantIDs(20001, c.applicants)}});
        ZR_LayerUnionStorage* screen = show(ZR_LayerUnionStorage::create());
        std::vector<ZR_NodeUnionStorage*> rows = rowsIn(screen->getTable()->cellAtIndex(0));
        ASSERT_EQ(1u, rows.size());
        // Clears what was recorded while the screen was set up, so the blockers and notices
        // checked below come from this tap alone.
        dialogs = hubtest::Dialogs();
        rows[0]->onDetailedClicked(nullptr);
        // The list is added as the scene's last child. When the tap is refused, the last child is
        // something else and the cast gives null.
        ZR_LayerUnionStorageReqestList* list = dynamic_cast<ZR_LayerUnionStorageReqestList*>(scene->getChildren()->lastObject());
        EXPECT_EQ(c.opens, list != nullptr);
        if (c.opens)
        {
            EXPECT_EQ(std::vector<float>{15.0f}, dialogs.blockers);
            EXPECT_EQ(screen, list->getLogicParent());
            // The warehouse leaves the scene but must stay alive while the list is open, because
            // closing the list puts the same object back.
            EXPECT_EQ(nullptr, screen->getParent()) << "in the warehouse's place";
            EXPECT_EQ(c.applicants, list->getRowCount());
            list->onCloseClicked(nullptr, CCControlEventTouchUpInside);
            EXPECT_EQ(scene, screen->getParent()) << "closing brings the warehouse back";
        }
        else
            EXPECT_EQ(std::vector<std::string>{"此物质申请成员过多，请重新选择"}, dialogs.lites);
        screen->removeFromParent();
    }
}

TEST_F(StoreScreensTest, TheApplicantsHeaderShowsStarsAndTheDescriptionFromItsLastCarriageReturn)
{
    EXPECT_EQ("\r第二段", ZR_LayerUnionStorageReqestList::shownDescription("第一段\r第二段"));
    // Two carriage returns tell the last from the first: cutting at the first would keep B as
    // well. The return itself stays in the result, and a text without one is shown whole.
    EXPECT_EQ("\rC", ZR_LayerUnionStorageReqestList::shownDescription("A\rB\rC"));
    EXPECT_EQ("整段", ZR_LayerUnionStorageReqestList::shownDescription("整段"));
    EXPECT_EQ("", ZR_LayerUnionStorageReqestList::shownDescription(""));

    const struct {
        Entry entry;
        const char* name;
        int stars;
    } cases[] = {
        {{1, 11004, 1, {}}, "木剑", 2},
        {{1, 11002, 1, {}}, "破军刀", 5},
        {{1, 11005, 1, {}}, "神铸破军刀", 5},
        {{1, 10010, 2, {}}, "陆伯言", 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fill({c.entry});
        ZR_LayerUnionStorageReqestList* list = show(ZR_LayerUnionStorageReqestList::create(store->getUnionStorageTemplete(0)));
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(c.name, text(list->getItemName()));
        // Star indices start at 0, so a rating of 3 lights indices 0 to 2 and leaves the rest
        // hidden.
        for (int k = 0; k < ZR_LayerUnionStorageReqestList::kStars; ++k)
            EXPECT_EQ(k < c.stars, list->getStar(k)->isVisible()) << "star " << k + 1;
        // The holder's children are the frame and the icon, so 2 - 1 leaves one. A refresh that
        // added an icon without removing the old one would give 2 here.
        EXPECT_EQ(1u, list->getItemIcon()->getChildrenCount() - 1) << "one icon beside the frame";
        list->onResetWnd();
        EXPECT_EQ(1u, list->getItemIcon()->getChildrenCount() - 1) << "a refresh replaces the icon";
        EXPECT_EQ(0u, list->getRowCount());
        list->removeFromParent();
    }
}

TEST_F(StoreScreensTest, GiveButtonsFollowThePermissionAndTheBoxGivesWhatItWasOpenedFor)
{
    fill({{0x2A, 11001, 1, {20001, 20002}}});
    ZR_LayerUnionStorageReqestList* list = show(ZR_LayerUnionStorageReqestList::create(store->getUnionStorageTemplete(0)));
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2u, list->getRowCount());
    // Looks the row up again on each call, because a reload or a push rebuilds the cells and an
    // earlier pointer may no longer be valid. Gives null when the cell holds no applicant row.
    auto rowAt = [&](unsigned int i) {
        std::vector<ZR_NodeUnionStorageRequest*> rows;
        screensizes::collect<ZR_NodeUnionStorageRequest>(list->getTable()->cellAtIndex(i), rows);
        return rows.empty() ? nullptr : rows[0];
    };
    // Ends with the permission granted, which the rest of the test keeps while it gives the item.
    for (bool allowed : {false, true})
    {
        guild()->setGuildCanGiveStorage(allowed);
        // The rows pick up the permission when they are built, so the table is reloaded after the
        // change.
        list->getTable()->reloadData();
        for (unsigned int i = 0; i < 2; ++i)
        {
            ASSERT_NE(nullptr, rowAt(i));
            EXPECT_EQ(allowed, rowAt(i)->getCard().m_pGiveActivity->isEnabled());
        }
    }
    ZR_NodeUnionStorageRequest* second = rowAt(1);
    ASSERT_NE(nullptr, second);
    // Copied out now, since the row itself may be gone by the time the confirm's request is
    // compared.
    const unsigned long long roleID = second->getRoleID();
    EXPECT_EQ("成员", text(second->getCard().m_pGuildName));
    second->onGiveClicked(nullptr);
    ASSERT_EQ(1u, dialogs.boxes.size());
    // A copy, because its target and callback are used after the push has rebuilt the rows. That
    // target must therefore still be alive then.
    const hubtest::Dialogs::Box box = dialogs.boxes[0];
    EXPECT_EQ("温馨提示", box.title);
    EXPECT_EQ("盟主，您确定要将青锋剑分配给成员?", box.text);
    EXPECT_EQ("确定", box.button1);
    EXPECT_EQ("取消", box.button2);
    EXPECT_EQ(nullptr, box.onButton2);

    // The rows are rebuilt (a push) before the confirm: it still gives that entry to that applicant.
    pushToAll(storetest::push(0x2A, 4, storetest::roleIDs({20001})), list);
    // The push took 20001 off the entry, so one applicant is left and row positions have shifted.
    // A confirm that looked up its row by index would now miss the applicant it was opened for.
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    dialogs.waits.clear();
    (box.target->*box.onButton1)(nullptr);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13261, 1));
    EXPECT_EQ(hex(HexOf(0x2A, 8) + HexOf(roleID, 4)), payloadOf(hubtest::framesOf(server, 13261).back()));
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(30.0f, dialogs.waits[0].seconds);
}

// A push that shortens the list before the refresh leaves no row to an applicant that is gone.
TEST_F(StoreScreensTest, TheApplicantsTableIndexesOnlyTheEntrysCurrentList)
{
    fill({{3, 11001, 1, {20001, 20002, 20003}}});
    ZR_LayerUnionStorageReqestList* list = show(ZR_LayerUnionStorageReqestList::create(store->getUnionStorageTemplete(0)));
    ASSERT_EQ(3u, list->getRowCount());
    // Kind 4 takes the listed applicants off, leaving one of three. Only the store hears it here,
    // so the screen has not refreshed when its table is asked for index 2.
    hubtest::deliver(store, 13263, storetest::push(3, 4, storetest::roleIDs({20001, 20002})));
    std::vector<ZR_NodeUnionStorageRequest*> rows;
    // Calls the data source directly with an index that was valid before the push. It must return
    // a cell without an applicant row instead of reading past the end of the shortened list.
    screensizes::collect<ZR_NodeUnionStorageRequest>(list->tableCellAtIndex(list->getTable(), 2), rows);
    EXPECT_TRUE(rows.empty());
    hubtest::deliver(list, 13263, storetest::push(3, 4, storetest::roleIDs({20001, 20002})));
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(1u, list->getRowCount());
}

// After the give, the removal push closes the applicants and the warehouse shows the rest.
TEST_F(StoreScreensTest, TheApplicantsScreenClosesWhenItsEntryIsGone)
{
    fill({{8, 11001, 1, {20001}}, {9, 11002, 1, {}}});
    ZR_LayerUnionStorage* screen = show(ZR_LayerUnionStorage::create());
    std::vector<ZR_NodeUnionStorage*> rows = rowsIn(screen->getTable()->cellAtIndex(0));
    ASSERT_EQ(2u, rows.size());
    // Entry 8 has an applicant and entry 9 has none, so entry 8 is in the first row.
    rows[0]->onDetailedClicked(nullptr);
    ZR_LayerUnionStorageReqestList* list = dynamic_cast<ZR_LayerUnionStorageReqestList*>(scene->getChildren()->lastObject());
    ASSERT_NE(nullptr, list);
    // The list takes itself off the scene later in the test. This reference keeps it valid for the
    // checks after that and is given back by the release below.
    list->retain();

    // A push for another entry refreshes it and leaves it open.
    pushToAll(storetest::push(9, 3, storetest::roleIDs({20002})), screen, list);
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(scene, list->getParent());

    // The reply to the give only brings the notice; it is the push that follows which removes the
    // entry and closes the list.
    hubtest::deliver(store, 13262, "01");
    EXPECT_EQ("分配成功", dialogs.lites.back());
    pushToAll(storetest::push(8, 2), screen, list);
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(nullptr, list->getParent()) << "closed";
    // The store has dropped the entry by now, so the list must hold its own reference for this
    // read to be valid.
    EXPECT_EQ(8ull, list->getEntry()->getItemUID()) << "the entry it holds is still whole";
    list->release();
    EXPECT_EQ(scene, screen->getParent());
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(1u, screen->getEntryCount());
    rows = rowsIn(screen->getTable()->cellAtIndex(0));
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(9ull, rows[0]->getEntry()->getItemUID());
}

TEST_F(StoreScreensTest, TheHubOpensTheWarehouseInItsPlaceOnASuccessfulInfoReply)
{
    ZR_LayerGuildMain* hub = show(ZR_LayerGuildMain::create());
    ASSERT_NE(nullptr, hub);
    hub->onStorageClicked(nullptr, CCControlEventTouchUpInside);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13257, 1));
    const std::string reply = storetest::info(1, 20, 1, {{4, 11001, 1, {}}});
    // The store gets the reply before the hub, so the warehouse the hub opens finds the entries
    // already in place.
    hubtest::deliver(store, 13258, reply);
    hubtest::deliver(hub, 13258, reply);
    ZR_LayerUnionStorage* screen = dynamic_cast<ZR_LayerUnionStorage*>(scene->getChildren()->lastObject());
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(hub, screen->getLogicParent());
    EXPECT_TRUE(dialogs.lites.empty());
    screen->onCloseClicked(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(scene, hub->getParent());
}

TEST_F(StoreScreensTest, TheBossButtonAsksAndReportsWhatTheReplySays)
{
    const struct {
        const char* reply;
        const char* notice;
    } cases[] = {{"00", "不在联盟"}, {"01", nullptr}};
    // Even with the warehouse full.
    items(20);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reply);
        ZR_LayerUnionStorage* screen = show(ZR_LayerUnionStorage::create());
        dialogs = hubtest::Dialogs();
        // Frames pile up on the server across the cases, so the wait is for one more than before:
        // the first case waits for 1 and the second for 2.
        const size_t before = hubtest::framesOf(server, 14301).size();
        screen->onUnionFightClicked(nullptr, CCControlEventTouchUpInside);
        ASSERT_TRUE(hubtest::waitForFramesOf(server, 14301, before + 1));
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_EQ(30.0f, dialogs.waits[0].seconds);
        // The screen listens for 14302 only between its request and the reply: one registration
        // after the tap, none once the reply has been handled.
        EXPECT_EQ(1, hubtest::registrations(screen, {14302}));
        hubtest::deliver(screen, 14302, c.reply);
        EXPECT_EQ(0, hubtest::registrations(screen, {14302}));
        if (c.notice)
        {
            EXPECT_EQ(std::vector<std::string>{c.notice}, dialogs.lites);
            EXPECT_EQ(scene, screen->getParent());
            // A refusal leaves the warehouse in the scene, so it is removed here. In the other
            // case the boss hub has taken its place and is what gets removed.
            screen->removeFromParent();
            continue;
        }
        // Result 1 puts the boss hub in the warehouse's place.
        EXPECT_TRUE(dialogs.lites.empty());
        EXPECT_EQ(nullptr, screen->getParent());
        std::vector<ZR_LayerUnionBoss*> hubs = hubtest::childrenOf<ZR_LayerUnionBoss>(scene);
        ASSERT_EQ(1u, hubs.size());
        hubs[0]->removeFromParent();
    }
}

}  // namespace test_guild_store_screens
