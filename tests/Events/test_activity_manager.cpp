// The activity manager from reply fixtures: its registrations, the activity list
// merge, activity details with units, item and cost lists, draws and pushes, the
// energy windows and claims, and the emperor audience state.

#include "EventsDataFixtures.h"

#include "../Role/HubScreensTestSupport.h"

#include "DeviceClock.h"
#include "ZR_ReplyHead.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "support/user_default/CCUserDefault.h"

namespace test_activity_manager {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace eventsdata;

namespace {

// Keys in the persistent user defaults, so their values outlive a manager instance. The first test
// sets all six to true and expects a newly made manager to have stored false under each.
const char* const kClickFlags[] = {"isClickEnergy1_1", "isClickEnergy1_2", "isClickEnergy2_1",
                                   "isClickEnergy2_2", "isClickEnergy3_1", "isClickEnergy3_2"};

// Needs no connected socket: replies are handed straight to the manager's registered handlers, and
// what the manager then shows is recorded in `dialogs`. Tests judge a reply by the manager's
// getters and by that record.
class ActivityManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink goes in before the manager is fetched, so that a notice or wait box from any
        // later step lands in the record.
        ZR_Message::setSink(&dialogs);
        events = ZR_MoneyEevntManager::getInstance();
    }
    void TearDown() override
    {
        // The manager takes its registrations out of the socket client when it is destroyed, so it
        // goes first, while that client still exists.
        ZR_MoneyEevntManager::destroyInstance();
        SocketClient::destroyInstance();
        // The recorder is a member of the fixture and dies with it, so the static sink must not
        // keep its address.
        ZR_Message::setSink(nullptr);
        DeviceClock::clear();
    }

    void send(unsigned short id, const std::string& payload) { hubtest::deliver(events, id, payload); }

    // Returns the ids in list order, so a comparison with it checks the position of each activity
    // as well as its presence.
    std::vector<unsigned short> ids() const
    {
        std::vector<unsigned short> out;
        CCArray* list = events->getEventList();
        for (unsigned int i = 0; i < list->count(); ++i)
            out.push_back(static_cast<ZR_MoneyEevntData*>(list->objectAtIndex(i))->getActivityID());
        return out;
    }

    // Gives nullptr for an unknown activity as well as for an unknown unit, so a non-null result
    // proves that both are there.
    ZR_MoneyEevntUnit* unit(unsigned short activity, unsigned short drawID)
    {
        ZR_MoneyEevntData* data = events->getEventDataByActivityID(activity);
        return data ? data->getUnitByID(drawID) : nullptr;
    }

    hubtest::Dialogs dialogs;
    ZR_MoneyEevntManager* events = nullptr;
};

}  // namespace

TEST_F(ActivityManagerTest, RegistersItsTenRepliesInOrderAndResetsTheClickFlags)
{
    // SetUp has already made a manager. It has to go, or getInstance() would hand back the old one
    // and the reset of the flags would not run after they were set to true.
    ZR_MoneyEevntManager::destroyInstance();
    for (const char* key : kClickFlags)
        CCUserDefault::sharedUserDefault()->setBoolForKey(key, true);
    events = ZR_MoneyEevntManager::getInstance();
    // The default passed here is true, so a key that was merely missing would read true and fail.
    // Only a stored false passes.
    for (const char* key : kClickFlags)
        EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey(key, true)) << key;

    std::vector<int> registered;
    CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i) {
        SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
        // The client's array can hold callbacks of other owners. Filtering by owner keeps the
        // manager's own, still in the order of registration.
        if (cb->getOwner() == events)
            registered.push_back(cb->getProto());
    }
    EXPECT_EQ((std::vector<int>{11902, 11921, 11911, 11940, 11941, 11944, 10127, 11946, 11948, 11950}), registered);

    // The address is kept only to look for leftover registrations. After the next line the object
    // is gone, so nothing here may read through it.
    ZR_MoneyEevntManager* old = events;
    ZR_MoneyEevntManager::destroyInstance();
    EXPECT_EQ(0, hubtest::registrations(old, registered));
    // Gives the fixture a live manager again, since `events` still held the destroyed one.
    events = ZR_MoneyEevntManager::getInstance();
}

TEST_F(ActivityManagerTest, MergesTheActivityListKeepingWhatItKnows)
{
    send(11902, ActivityList({{1, "icon_a", "A"}, {2, "icon_b", "B"}, {3, "", "C"}}));
    ASSERT_EQ((std::vector<unsigned short>{1, 2, 3}), ids());
    EXPECT_TRUE(events->gethasChange());
    EXPECT_EQ("icon_a", events->getEventDataByActivityID(1)->getIconRrc());
    EXPECT_EQ("", events->getEventDataByActivityID(3)->getIconRrc());
    // Only activities 1 and 3 get a unit (id 7). Both stay in each later list, so finding the unit
    // at the end shows that the merge kept the objects and did not rebuild them.
    for (unsigned short id : {1, 3})
        send(11911, ActivityInfo(id, 2, "d", {PlainUnit(7) + NoItems()}, 10, 20, 0, 0));

    // The steps build on each other: each list is merged into what the step before left. The cut
    // reply announces two entries but ends inside the second. Nothing of it is applied, for
    // merging its one whole entry would have left only activity 1. In the last step 5 is sent
    // first but lands behind 1, 3 and 4, so known activities hold their places and new ones are
    // appended.
    struct Step {
        const char* what;
        std::string list;
        std::vector<unsigned short> ids;
        bool changed;
    } steps[] = {
        {"B dropped, D added", ActivityList({{1, "x", "A"}, {3, "", "C"}, {4, "", "D"}}), {1, 3, 4}, true},
        {"a repeat", ActivityList({{1, "x", "A"}, {3, "", "C"}, {4, "", "D"}}), {1, 3, 4}, false},
        {"a rename", ActivityList({{1, "new_icon", "A2"}, {3, "", "C"}, {4, "", "D"}}), {1, 3, 4}, false},
        {"cut inside the second entry", U16(2) + U16(1) + Str("") + Str("A") + U16(9), {1, 3, 4}, false},
        {"new ones go last", ActivityList({{5, "", "E"}, {1, "", "A"}, {3, "", "C"}, {4, "", "D"}}), {1, 3, 4, 5}, true},
    };
    for (const Step& s : steps) {
        // The flag is raised by hand before each reply, so a false afterwards means that the reply
        // itself cleared it, even the one that is cut short.
        events->sethasChange(true);
        send(11902, s.list);
        EXPECT_EQ(s.ids, ids()) << s.what;
        EXPECT_EQ(s.changed, events->gethasChange()) << s.what;
    }
    // Those that stayed keep their units, first name and icon.
    for (unsigned short id : {1, 3})
        EXPECT_NE(nullptr, unit(id, 7)) << id;
    // The steps above sent "A2" as a name and "x", "new_icon" and an empty string as icons for
    // activity 1. None of them replaced the values from the first list.
    EXPECT_EQ("A", events->getEventDataByActivityID(1)->getActivyName());
    EXPECT_EQ("icon_a", events->getEventDataByActivityID(1)->getIconRrc());
    // Activity 2 was dropped by the first step and never sent again. Activity 4 is known from
    // lists alone, so it has an empty unit list, not a null one.
    EXPECT_EQ(nullptr, events->getEventDataByActivityID(2));
    EXPECT_EQ(0u, events->getEventDataByActivityID(4)->getUnitList()->count());
}

TEST_F(ActivityManagerTest, DecodesActivityDetailsWithUnitsItemsAndCosts)
{
    send(11902, ActivityList({{1, "", "A"}, {2, "", "B"}}));
    // The baseline for the refused replies below: type 3, stop time 200, "first text" and one
    // unit. A refused reply has to leave exactly these.
    send(11911, ActivityInfo(1, 3, "first text", {PlainUnit(9) + NoItems()}, 100, 200, 7, 0));

    // One unit with an item, a general and a cost of every kind.
    const std::string items = U16(1) + U16(30001) + U8(2) + U8(3) + U16(5);
    // On the wire a general is rank 4, level 12, template 10005, while an item starts with its
    // template: 30001, level 2, rank 3, count 5.
    const std::string generals = U16(1) + U16(4) + U16(12) + U16(10005);
    // Eight costs, each led by a kind byte. Kinds 1 to 5 carry a 32-bit amount; kinds 6 and 7
    // carry a 16-bit template and a 16-bit count. The last byte, 9, is a kind with nothing behind
    // it, and it still counts as one of the eight.
    const std::string costs = U16(8) + U8(1) + U32(100) + U8(2) + U32(200) + U8(3) + U32(300) + U8(4) + U32(400) +
                              U8(5) + U32(500) + U8(6) + U16(21300) + U16(3) + U8(7) + U16(10006) + U16(1) + U8(9);
    const std::string rich = PlainUnit(4, "row text", 5, 1, 2) + items + generals + costs;

    // The order of the rows matters, for each reply works on what the last stored one left. The
    // two refused replies come first and must show the baseline. Hex text takes three characters a
    // byte, so substr(0, 3 * 13) keeps 13 bytes and ends the reply inside its unit. The count
    // 0x8000 is -32768 as a signed 16-bit number, so no item is read and the two zero counts
    // behind it are taken as generals and costs.
    struct Case {
        const char* what;
        std::string reply;
        bool stored;
        unsigned char type;
        // -1 stands for a permanent activity. The flag at the end of the reply decides it, and the
        // 300 sent as stop time is then ignored.
        int stop;
        // An empty text in a reply leaves the stored one, so "new text" lives on through the last
        // two rows, which send none.
        std::string description;
        unsigned int units;
    } cases[] = {
        {"unknown activity", ActivityInfo(9, 5, "x", {}, 1, 2, 3, 1), false, 3, 200, "first text", 1},
        {"cut inside a unit", ActivityInfo(1, 5, "x", {PlainUnit(4)}, 1, 2, 3, 0).substr(0, 3 * 13), false, 3, 200,
         "first text", 1},
        {"an empty text keeps the old one", ActivityInfo(1, 4, "", {rich}, 100, 300, 8, 0), true, 4, 300,
         "first text", 1},
        {"permanent whatever the stop field", ActivityInfo(1, 4, "new text", {rich}, 100, 300, 8, 1), true, 4, -1,
         "new text", 1},
        {"no units", ActivityInfo(1, 1, "", {}, 100, 300, 8, 0), true, 1, 300, "new text", 0},
        {"a signed item count of 0x8000 reads no items",
         ActivityInfo(1, 2, "", {PlainUnit(6) + U16(0x8000) + U16(0) + U16(0)}, 1, 2, 3, 0), true, 2, 2,
         "new text", 1},
    };
    for (const Case& c : cases) {
        // The handler is called directly and not through send(), because its return value is part
        // of the check: true only when the reply was stored. The head is read first, and a head
        // that can't be read ends the test before the handler runs.
        SerBuffer buffer;
        zrtest::FillReplyBuffer(buffer, zrtest::ToHex(zrtest::LoopbackGameServer::Frame(11911, zrtest::HexBytes(c.reply))));
        unsigned short id = 0;
        ASSERT_NE(nullptr, zr_replyBodyOf(&buffer, &id));
        EXPECT_EQ(c.stored, events->sc_activity_info(&buffer)) << c.what;
        // Looked up afresh in each round and always activity 1, also for the reply that names
        // activity 9. That shows a reply for an unknown activity does not spill into a known one.
        ZR_MoneyEevntData* a = events->getEventDataByActivityID(1);
        ASSERT_NE(nullptr, a);
        EXPECT_EQ(c.type, a->getType()) << c.what;
        EXPECT_EQ(c.stop, a->getStopTime()) << c.what;
        EXPECT_EQ(c.description, a->getDescription()) << c.what;
        EXPECT_EQ(c.units, a->getUnitList()->count()) << c.what;
        // The full decode is checked once, on a row that stores `rich`. The row is picked by its
        // label, so a change to that label in the table must be made here too, or these checks are
        // skipped without a failure.
        if (std::string(c.what) == "permanent whatever the stop field") {
            EXPECT_EQ(100, a->getStartTime());
            EXPECT_EQ(8u, a->getTypeValue());
            ZR_MoneyEevntUnit* u = a->getUnitByID(4);
            ASSERT_NE(nullptr, u);
            EXPECT_EQ("row text", u->getDescription());
            EXPECT_EQ(5, u->getMaxDrawTimes());
            EXPECT_EQ(1, u->getAlreadyDrawTimes());
            EXPECT_EQ(2, u->getCanDrawTimes());
            // The five amounts are the ones PlainUnit puts in by itself. Being all different, they
            // show a swap of two fields.
            EXPECT_EQ((std::vector<unsigned int>{1, 2, 3, 4, 5}),
                      (std::vector<unsigned int>{u->getCoin(), u->getRoleExp(), u->getGerExp(), u->getGold(),
                                                 u->getReputation()}));
            // The item with its count, then the general with the count -1.
            p_item_view* item = u->getItemList();
            ASSERT_NE(nullptr, item);
            EXPECT_EQ((std::vector<int>{30001, 2, 3, 5}),
                      (std::vector<int>{item->templateID, item->level, item->rank, item->num}));
            // Items and generals share one linked list, items first, so the general hangs on the
            // item's `next` and the list ends after it.
            p_item_view* general = item->next;
            ASSERT_NE(nullptr, general);
            // The cast reads the count as a signed 16-bit number, so a stored 0xFFFF compares as
            // -1.
            EXPECT_EQ((std::vector<int>{10005, 12, 4, -1}),
                      (std::vector<int>{general->templateID, general->level, general->rank, (short)general->num}));
            EXPECT_EQ(nullptr, general->next);
            struct Cost {
                int type, isGer, num;
            };
            // Kinds 1 to 5 turn into item types 21100 to 21104, that is 21099 plus the kind. Kind
            // 6 keeps the type it was sent with, and kind 7 keeps its template and sets isGer. The
            // unknown kind 9 leaves an entry of zeros, so the list has eight entries.
            std::vector<Cost> want = {{21100, 0, 100}, {21101, 0, 200}, {21102, 0, 300}, {21103, 0, 400},
                                      {21104, 0, 500}, {21300, 0, 3},   {10006, 1, 1},   {0, 0, 0}};
            ASSERT_EQ(want.size(), u->getReward()->count());
            for (size_t k = 0; k < want.size(); ++k) {
                ZR_EventReward* r = static_cast<ZR_EventReward*>(u->getReward()->objectAtIndex(k));
                EXPECT_EQ(want[k].type, r->getItemType()) << k;
                EXPECT_EQ(want[k].isGer, r->getIsGer()) << k;
                EXPECT_EQ(want[k].num, r->getNum()) << k;
            }
        }
    }
    // The other activity was never touched.
    EXPECT_EQ(0u, events->getEventDataByActivityID(2)->getUnitList()->count());
}

TEST_F(ActivityManagerTest, DrawResultsAndPushesReachOnlyTheUnitsTheyName)
{
    send(11902, ActivityList({{1, "", "A"}}));
    send(11911, ActivityInfo(1, 2, "", {PlainUnit(4, "", 5, 1, 3) + NoItems()}, 1, 2, 50, 0));
    // The pointer is held over the whole table. That works because draws and pushes change the
    // unit in place and no further detail reply, which would replace the units, is sent.
    ZR_MoneyEevntUnit* u = unit(1, 4);
    ASSERT_NE(nullptr, u);

    // The expected numbers are a running state, not one per row. A draw's reply holds the result,
    // activity, unit, draws made and draws left, so {1, 1, 4, 2, 1} moves the unit from 1 and 3 to
    // 2 and 1. Rows that name something unknown carry 7, 9 or 999, numbers that would be seen at
    // once if they reached the wrong unit.
    struct Case {
        const char* what;
        unsigned short id;
        std::string payload;
        int already, can;
        // A progress push carries the new total, not an increase: after 120 a push of 20 gives 20,
        // not 140.
        unsigned int value;
        std::vector<std::string> lites;
    } cases[] = {
        {"failed draw", 11921, U8(0) + U16(1) + U16(4) + U16(9) + U16(9), 1, 3, 50, {"领取失败"}},
        {"drawn", 11921, U8(1) + U16(1) + U16(4) + U16(2) + U16(1), 2, 1, 50, {}},
        {"drawn in an unknown unit", 11921, U8(1) + U16(1) + U16(5) + U16(7) + U16(7), 2, 1, 50, {}},
        {"drawn in an unknown activity", 11921, U8(1) + U16(8) + U16(4) + U16(7) + U16(7), 2, 1, 50, {}},
        {"count push", 11940, U16(1) + U16(4) + U16(6), 2, 6, 50, {}},
        {"count push of an unknown unit", 11940, U16(1) + U16(3) + U16(9), 2, 6, 50, {}},
        {"progress push replaces", 11941, U16(1) + U32(120), 2, 6, 120, {}},
        {"progress push replaces again", 11941, U16(1) + U32(20), 2, 6, 20, {}},
        {"progress push of an unknown activity", 11941, U16(2) + U32(999), 2, 6, 20, {}},
    };
    for (const Case& c : cases) {
        dialogs.lites.clear();
        // `removals` only counts up here, so the count before the reply is kept and compared with
        // the one after it.
        const int removals = dialogs.removals;
        send(c.id, c.payload);
        EXPECT_EQ(c.already, u->getAlreadyDrawTimes()) << c.what;
        EXPECT_EQ(c.can, u->getCanDrawTimes()) << c.what;
        EXPECT_EQ(c.value, events->getEventDataByActivityID(1)->getTypeValue()) << c.what;
        EXPECT_EQ(c.lites, dialogs.lites) << c.what;
        // A draw's reply always ends the wait.
        if (c.id == 11921)
            EXPECT_LT(removals, dialogs.removals) << c.what;
    }
}

TEST_F(ActivityManagerTest, StoresAtMostThreeEnergyWindows)
{
    // The three slots exist from the start, and the id -1 marks an empty one. An index outside 0
    // to 2 gives nullptr.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(-1, events->getEventEnergyByIndex(i)->getID());
    EXPECT_EQ(nullptr, events->getEventEnergyByIndex(3));
    EXPECT_EQ(nullptr, events->getEventEnergyByIndex(-1));

    // The arguments of Window are id, start, end, energy, claim state and multiple. Two windows
    // fill slots 0 and 1 and leave the third alone.
    send(11944, U16(2) + Window(1, 100, 200, 10, 0, 2) + Window(2, 300, 400, 12, 2, 1));
    EXPECT_EQ(1, events->getEventEnergyByIndex(0)->getID());
    EXPECT_EQ(2, events->getEventEnergyByIndex(0)->getMultiple());
    EXPECT_EQ(400, events->getEventEnergyByIndex(1)->getEnTime());
    EXPECT_EQ(2, events->getEventEnergyByIndex(1)->getIsGet());
    EXPECT_EQ(-1, events->getEventEnergyByIndex(2)->getID());  // as it was

    // Of four windows the first three are stored over the old slots and the fourth, id 8, is
    // dropped.
    send(11944, U16(4) + Window(5, 1, 2) + Window(6, 3, 4) + Window(7, 5, 6, 30) + Window(8, 7, 8));
    EXPECT_EQ((std::vector<int>{5, 6, 7}),
              (std::vector<int>{events->getEventEnergyByIndex(0)->getID(), events->getEventEnergyByIndex(1)->getID(),
                                events->getEventEnergyByIndex(2)->getID()}));
    // Only window 7 was given an energy of 30, so this shows that slot 2 was not overwritten by
    // the fourth window.
    EXPECT_EQ(30, events->getEventEnergyByIndex(2)->getEnergy());
}

TEST_F(ActivityManagerTest, AudienceStateFollowsTheRepliesAndTheirResults)
{
    ZR_MoneySignEmperor* s = events->getSignEmperor();
    // The arguments are visited, day, box taken, is emperor, and the emperor's name. Whether there
    // is an emperor is not sent as such: it follows from the name being non-empty.
    send(11946, Audience(0, 3, 0, 0, "曹操"));
    EXPECT_EQ(3, s->getSignDay());
    EXPECT_STREQ("曹操", s->getEmperer());
    EXPECT_EQ(1, s->getIsHasEmperor());
    // Without a name there is no emperor to mark any longer.
    send(11946, Audience(1, 4, 1, 1, ""));
    EXPECT_STREQ("", s->getEmperer());
    EXPECT_EQ(0, s->getIsHasEmperor());
    EXPECT_EQ((std::vector<int>{1, 4, 1, 1}),
              (std::vector<int>{s->getIsSign(), s->getSignDay(), s->getisGetBox(), s->getIsEmperor()}));

    // Only result 1 changes the state. A visit sets the visited mark and adds a day, 3 to 4; a box
    // sets the box mark and leaves the day at 5. The day is kept in one byte, so 255 plus 1 comes
    // out as 0.
    struct Case {
        const char* what;
        unsigned char days;
        unsigned short id;
        unsigned char result;
        int isSign, signDay, box;
        std::vector<std::string> lites;
    } cases[] = {
        {"visit", 3, 11950, 1, 1, 4, 0, {}},
        {"visit on day 255 wraps", 255, 11950, 1, 1, 0, 0, {}},
        {"visited already", 3, 11950, 2, 0, 3, 0, {"已签过到"}},
        {"visit not allowed", 3, 11950, 3, 0, 3, 0, {"未达到签到条件"}},
        {"visit failed", 3, 11950, 4, 0, 3, 0, {"未知错误"}},
        {"visit other result", 3, 11950, 9, 0, 3, 0, {}},
        {"box", 5, 11948, 1, 0, 5, 1, {}},
        {"box taken already", 5, 11948, 2, 0, 5, 0, {"已领取过了"}},
        {"box not allowed", 4, 11948, 3, 0, 4, 0, {"未达到领取条件"}},
        {"box failed", 5, 11948, 4, 0, 5, 0, {"未知错误"}},
    };
    for (const Case& c : cases) {
        // This reply sets the whole state anew, so the rows do not depend on each other.
        send(11946, Audience(0, c.days, 0, 0, "曹操"));
        dialogs.lites.clear();
        const int removals = dialogs.removals;
        send(c.id, U8(c.result) + U16(0));
        EXPECT_EQ(c.isSign, s->getIsSign()) << c.what;
        EXPECT_EQ(c.signDay, s->getSignDay()) << c.what;
        EXPECT_EQ(c.box, s->getisGetBox()) << c.what;
        EXPECT_EQ(c.lites, dialogs.lites) << c.what;
        // The wait box goes for each result in the table, also for 9, which shows no notice.
        EXPECT_LT(removals, dialogs.removals) << c.what;
    }
}

TEST_F(ActivityManagerTest, AudienceRequestRecordsTheServerClockAndTheVisitWaits)
{
    // Server and device clock are set far apart, so a time taken from the device would show up as
    // 1600000000.
    hubtest::setServerTime(1700000000u);
    DeviceClock::set(1600000000);
    events->cs_activity_sign_emperor_info();
    EXPECT_EQ(1700000000, events->getSignEmperor()->getLastRequestTime());
    EXPECT_EQ(1700000000u, events->getSignEmperor()->getLastRequestServerTime());

    events->cs_activity_sign_up();
    // Exactly one wait box after both requests: the information request opens none, the visit
    // opens this one.
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ("", dialogs.waits[0].text);
    EXPECT_FLOAT_EQ(15.0f, dialogs.waits[0].seconds);
}

// ---- claims against the loopback server ----------------------------------------------

namespace {

// Unlike the fixture above, this one has a connected client, so the claims that really go out can
// be read back from the server.
class EnergyClaimTest : public hubtest::HubScreensTest {
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ASSERT_TRUE(zrtest::ConnectClient(server));
        events = ZR_MoneyEevntManager::getInstance();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_MoneyEevntManager::destroyInstance();
    }

    void send(unsigned short id, const std::string& payload) { hubtest::deliver(events, id, payload); }

    // The 10126 payloads the server got, after a marker request that follows them.
    std::vector<std::string> claimsSent()
    {
        // Every request before a marker has arrived once the marker has.
        zrtest::SendRequest(2);
        // The server keeps all frames since the test began, so the second call must wait for the
        // second marker, not find the first one again. Hence the count is a member.
        const size_t markers = ++m_markers;
        EXPECT_TRUE(zrtest::WaitUntil([&] {
            size_t seen = 0;
            for (const zrtest::Bytes& f : server.frames())
                if (f.size() >= 5 && f[3] == 0 && f[4] == 2)
                    ++seen;
            return seen >= markers;
        }));
        // The result covers the whole test so far, not just the claims since the last call.
        std::vector<std::string> out;
        for (const zrtest::Bytes& f : server.frames())
            if (f.size() >= 5 && ((f[3] << 8) | f[4]) == 10126)
                out.push_back(zrtest::ToHex(std::vector<unsigned char>(f.begin() + 5, f.end())));
        return out;
    }

    zrtest::LoopbackGameServer server;
    size_t m_markers = 0;
    ZR_MoneyEevntManager* events = nullptr;
};

}  // namespace

TEST_F(EnergyClaimTest, ClaimsTheOpenWindowAndMarksTheOneItSent)
{
    const unsigned int t = 1700000000u;
    // Three windows with gaps between them: 11 from t to t + 100, 12 from t + 200 to t + 300, 13
    // from t + 400 to t + 500.
    send(11944, U16(3) + Window(11, t, t + 100) + Window(12, t + 200, t + 300) + Window(13, t + 400, t + 500));

    // Between windows nothing goes out.
    hubtest::setServerTime(t + 150);
    EXPECT_FALSE(events->cs_role_get_energy());
    // In window 0; the reply comes after window 1 has opened.
    hubtest::setServerTime(t + 50);
    EXPECT_TRUE(events->cs_role_get_energy());
    // The payload is the window's id in one byte: 11 is 0B.
    EXPECT_EQ((std::vector<std::string>{"0B"}), claimsSent());
    // The clock now stands in window 12 while the reply answers the claim for 11. The mark has to
    // go to the window the claim was sent for, not to the one open when the reply comes.
    hubtest::setServerTime(t + 250);
    send(10127, U8(1));
    EXPECT_EQ(2, events->getEventEnergyByIndex(0)->getIsGet());
    EXPECT_EQ(0, events->getEventEnergyByIndex(1)->getIsGet());

    // A refused claim and a reply that no claim asked for mark nothing.
    EXPECT_TRUE(events->cs_role_get_energy());
    // The refusal also ends the pending claim, so the success sent right after it finds no window
    // to mark.
    send(10127, U8(3));
    send(10127, U8(1));
    EXPECT_EQ(0, events->getEventEnergyByIndex(1)->getIsGet());
    EXPECT_EQ(0, events->getEventEnergyByIndex(2)->getIsGet());
    EXPECT_EQ((std::vector<std::string>{"0B", "0C"}), claimsSent());
}

}  // namespace test_activity_manager
