// The warehouse copy: the info reply, the four push operations, the apply and
// assign replies and requests, and the entry and applicant orders, from
// replies written as hex.

#include "GuildDataFixture.h"
#include "GuildStoreTestSupport.h"
#include "ShippedResources.h"

#include "Game/General/ZR_GerManager.h"

namespace test_guild_store {

using namespace guildtest;
using storetest::Entry;

namespace {

// "uid[applicant,...]" per entry in list order, " " between.
std::string picture(ZR_UnionStorageData* data)
{
    // Entries and applicants are written in the order the copy holds them, so one string
    // comparison checks both orders. An empty list gives an empty string and an entry without
    // applicants gives "1[]".
    std::string out;
    cocos2d::CCArray* list = data->getItemList();
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        ZR_UnionStorageTemplete* e = static_cast<ZR_UnionStorageTemplete*>(list->objectAtIndex(i));
        out += (i ? " " : "") + std::to_string(e->getItemUID()) + "[";
        cocos2d::CCArray* ids = e->getRoleIDList();
        for (unsigned int k = 0; k < ids->count(); ++k)
            out += (k ? "," : "") +
                   std::to_string(static_cast<ZR_UnionStorageRequireTemplete*>(ids->objectAtIndex(k))->getRoleID());
        out += "]";
    }
    return out;
}

class GuildStoreTest : public GuildDataTest
{
protected:
    void SetUp() override
    {
        GuildDataTest::SetUp();
        // The shipped item and general tables give the entries their stars.
        zrtest::UseShippedResources();
        // Any item manager made before the switch to the shipped resources is dropped, so that the
        // new one reads its table from them.
        ItemManager::destroyInstance();
        ItemManager::getInstance();
        ZR_GerManager::getInstance();
        store = ZR_UnionStorageData::getInstance();
    }
    void TearDown() override
    {
        ZR_GerManager::destroyInstance();
        GuildDataTest::TearDown();
    }
    void toStore(unsigned short id, const std::string& payload) { hubtest::deliver(store, id, payload); }
    std::string picture() { return ::picture(store); }
    // Members with (role id, contribution, power).
    void members(const std::vector<std::vector<unsigned long long>>& list)
    {
        // Each inner list must hold three values, as they are read by position. The id and the
        // contribution are narrowed to 32 bits, while the power is passed on at full width.
        Info g;
        for (const auto& m : list)
        {
            Member member{(unsigned int)m[0]};
            member.contribution = (unsigned int)m[1];
            member.power = m[2];
            g.members.push_back(member);
        }
        // Taken from the list, so the head of the reply agrees with its records; an empty list
        // gives a guild with no members.
        g.memberCount = (unsigned short)g.members.size();
        deliver(13218, "00 " + info(g));
    }

    ZR_UnionStorageData* store = nullptr;
};

}  // namespace

// Items: 11004 star 2, 11001 star 3, 11003 star 4, 11002 star 5; general 10010 star 3, 10004 star 5.
TEST_F(GuildStoreTest, TheInfoReplyFillsTheCopyInItsEntryOrder)
{
    // An entry is uid, template id, type (1 item, 2 general) and applicants. The number of
    // applicants decides first, then the star: with two applicants each, stars 2, 5 and 3 for uids
    // 1, 2 and 3 give the order 2, 3, 1. The two unknown templates both count as star 0 and keep
    // their wire order, 1 before 3, behind the star 2 item.
    const struct {
        const char* what;
        std::vector<Entry> entries;
        const char* order;
    } cases[] = {
        {"most applicants first", {{1, 11001, 1, {}}, {2, 11001, 1, {7, 8, 9}}, {3, 11001, 1, {5}}}, "2[7,8,9] 3[5] 1[]"},
        {"equal applicants: the higher star first",
         {{1, 11004, 1, {5, 6}}, {2, 11002, 1, {7, 8}}, {3, 11001, 1, {9, 4}}}, "2[7,8] 3[9,4] 1[5,6]"},
        {"generals by their own star", {{1, 10010, 2, {}}, {2, 11003, 1, {}}, {3, 10004, 2, {}}}, "3[] 2[] 1[]"},
        {"a missing template counts as star 0", {{1, 60000, 1, {}}, {2, 11004, 1, {}}, {3, 60001, 2, {}}},
         "2[] 1[] 3[]"},
        {"no entries", {}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The copy is not cleared between cases, so each reply has to replace the entries of the
        // one before; the last case shows that an empty reply empties it. The count of 17 matches
        // none of the lists, which tells the server's number apart from the number of records.
        toStore(13258, storetest::info(3, 20, 17, c.entries));
        EXPECT_EQ(c.order, picture());
        EXPECT_EQ(3, store->getStorageLevel());
        EXPECT_EQ(20, store->getStorageMaxLen());
        EXPECT_EQ(17u, store->getStorageItemLen()) << "the server's count, not the records'";
        EXPECT_EQ(0u, store->getStorageFood());
    }
}

TEST_F(GuildStoreTest, AFailedOrShortInfoReplyKeepsWhatWasWhole)
{
    // The two replies differ in capacity, count and uids, so the values after a cut reply show
    // which of the two they came from.
    const std::string good = storetest::info(2, 10, 2, {{5, 11001, 1, {1}}, {6, 11002, 1, {}}});
    const std::string cutEntry = storetest::info(4, 30, 9, {{7, 11001, 1, {1, 2}}, {8, 11002, 1, {3}}});
    // A reply that fails or breaks off in its head leaves the earlier copy as it was. Once the
    // head is whole, its capacity and count are taken over and the entries are replaced by those
    // that could be read in full. With a record count of FFFF and bytes for one record, that one
    // is kept; an entry whose applicant list breaks off is dropped whole, which leaves the list
    // empty.
    const struct {
        const char* what;
        std::string reply;
        const char* order;
        unsigned short capacity;
        unsigned int counted;
    } cases[] = {
        {"result 0", "00" + good.substr(2), "5[1] 6[]", 10, 2},
        {"result only", "01", "5[1] 6[]", 10, 2},
        {"cut in the head", good.substr(0, 10), "5[1] 6[]", 10, 2},
        {"cut in the second entry: the first is kept", cutEntry.substr(0, cutEntry.size() - 4), "7[1,2]", 30, 9},
        {"a count far beyond the bytes", "01 01 0005 00000003 FFFF" + storetest::entry({9, 11001, 1, {}}), "9[]", 5, 3},
        {"an applicant count far beyond the bytes", "01 01 0005 00000001 0001" + zrtest::HexOf(9, 8) + "2AF9 01 FFFF 00000001",
         "", 5, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The good reply goes in before every case, so no case builds on what the previous one
        // left.
        toStore(13258, good);
        toStore(13258, c.reply);
        EXPECT_EQ(c.order, picture());
        EXPECT_EQ(c.capacity, store->getStorageMaxLen());
        EXPECT_EQ(c.counted, store->getStorageItemLen());
    }
}

TEST_F(GuildStoreTest, ApplicantsGoByContributionThenPowerAndNonMembersStay)
{
    // The higher contribution comes first, and the higher power where contributions are equal.
    // Applicant 4 is not a member and stays in the second place while 3 (30) and 1 (10) change
    // places around it, giving 3, 4, 1. Counting a non-member as zero would give 3, 1, 4 instead.
    const struct {
        const char* what;
        std::vector<std::vector<unsigned long long>> members;
        std::vector<unsigned int> applicants;
        const char* order;
    } cases[] = {
        {"contribution", {{1, 10, 0}, {2, 30, 0}, {3, 20, 0}}, {1, 2, 3}, "9[2,3,1]"},
        {"equal contribution: power", {{1, 10, 100}, {2, 10, 300}, {3, 10, 200}}, {1, 2, 3}, "9[2,3,1]"},
        {"a non-member keeps its place", {{1, 10, 0}, {3, 30, 0}}, {1, 4, 3}, "9[3,4,1]"},
        {"no members: the wire order", {}, {3, 1, 2}, "9[3,1,2]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The members go in first, as the applicants of the reply are ordered by the members known
        // when it arrives.
        members(c.members);
        toStore(13258, storetest::info(1, 10, 1, {{9, 11001, 1, c.applicants}}));
        EXPECT_EQ(c.order, picture());
    }
}

TEST_F(GuildStoreTest, PushesAmendTheCopyButNotTheServersCount)
{
    using storetest::push;
    using storetest::roleIDs;
    // Operation 1 adds an entry, 2 removes one, 3 adds applicants and 4 removes them. From a start
    // of 10 with two applicants and 20 with one, adding roles 4 and 5 to 20 makes it three against
    // two, so 20 moves to the front. A list that announces two roles and holds one is dropped
    // whole, without taking the role that was there.
    const struct {
        const char* what;
        std::string push;
        const char* order;
    } cases[] = {
        {"an entry added: an item with no applicants, sorted by applicants",
         push(30, 1, "0001 2AF9 0002"), "10[1,2] 20[3] 30[]"},
        {"an entry removed", push(10, 2), "20[3]"},
        {"an unknown uid removed: nothing", push(99, 2), "10[1,2] 20[3]"},
        {"applicants added, then the entries re-sorted", push(20, 3, roleIDs({4, 5})), "20[3,4,5] 10[1,2]"},
        {"applicants of an unknown uid: nothing read, nothing changed", push(99, 3, roleIDs({4})),
         "10[1,2] 20[3]"},
        {"applicants removed", push(10, 4, roleIDs({1, 2})), "20[3] 10[]"},
        {"a role that never applied: nothing", push(20, 4, roleIDs({7})), "10[1,2] 20[3]"},
        {"a list cut short: nothing", push(20, 3, "0002 00000004"), "10[1,2] 20[3]"},
        {"an unknown operation: nothing", push(10, 9, roleIDs({1})), "10[1,2] 20[3]"},
        {"cut before the operation", zrtest::HexOf(10, 8), "10[1,2] 20[3]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Pushes amend the copy, so every case starts again from the same reply. It says 3 while
        // bringing two entries; a count worked out from the list would therefore fail the check
        // below.
        toStore(13258, storetest::info(1, 3, 3, {{10, 11001, 1, {1, 2}}, {20, 11001, 1, {3}}}));
        // Reset after the info reply, so that the removals counted are those of the push alone.
        dialogs = hubtest::Dialogs();
        toStore(13263, c.push);
        EXPECT_EQ(c.order, picture());
        EXPECT_EQ(3u, store->getStorageItemLen()) << "only the info reply counts";
        // This holds for the pushes that change nothing too, including the unknown operation and
        // the one cut short.
        EXPECT_EQ(1, dialogs.removals) << "a push closes an open box";
    }
    // The last case of the table changed nothing, so the copy still holds 10 and 20 here and this
    // push makes it three. 2AF9 is 11001 in hex.
    toStore(13263, push(30, 1, "0000 2AF9 0000"));
    ZR_UnionStorageTemplete* added = store->findByUID(30);
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(11001, added->getItemTypeID());
    EXPECT_EQ(kStorageTypeItem, added->getType());
    toStore(13263, push(10, 2));
    toStore(13263, push(20, 2));
    toStore(13263, push(30, 2));
    EXPECT_EQ("", picture()) << "the last entry removed leaves an empty list";
}

TEST_F(GuildStoreTest, ApplyAndAssignRepliesShowTheirNoticesAndChangeNothing)
{
    // 13260 answers an apply and 13262 an assign. An empty notice means that no text is shown: a
    // granted apply is silent, a granted assign is not, and unknown results and an empty payload
    // say nothing.
    const struct {
        unsigned short id;
        const char* reply;
        const char* notice;
    } cases[] = {
        {13260, "01", ""},
        {13260, "02", "失败,不在联盟"},
        {13260, "03", "失败,没有这个道具"},
        {13260, "04", "失败,该道具申请人数过多"},
        {13260, "05", "失败,已经申请过该道具"},
        {13260, "06", "失败,加入联盟当天不可申请"},
        {13260, "07", "主公，今日您已申请过联盟物资了，请明日再来。"},
        {13260, "08", ""},
        {13260, "", ""},
        {13262, "01", "分配成功"},
        {13262, "02", "失败,不在联盟"},
        {13262, "03", "失败,物品不存在"},
        {13262, "04", "失败,被分配的角色未申请"},
        {13262, "05", "失败,不是盟主"},
        {13262, "00", ""},
    };
    toStore(13258, storetest::info(1, 3, 3, {{10, 11001, 1, {1}}}));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.reply);
        // Cleared for each reply, so that a silent one cannot pass or fail on the notice of the
        // case before.
        dialogs = hubtest::Dialogs();
        toStore(c.id, c.reply);
        EXPECT_EQ(1, dialogs.removals);
        EXPECT_EQ(c.notice, lastLite());
        EXPECT_EQ("10[1]", picture());
    }
}

TEST_F(GuildStoreTest, RequestsNameTheEntryAndTheApplicant)
{
    EXPECT_EQ(std::vector<unsigned short>{13257}, sentBy([&] { store->cs_family_storage_info(); }));
    EXPECT_EQ("", lastPayload(13257));
    // Eight different bytes show that the uid goes out in full width with the highest byte first.
    EXPECT_EQ(std::vector<unsigned short>{13259}, sentBy([&] { store->cs_family_storage_req(0x0102030405060708ULL); }));
    EXPECT_EQ("01 02 03 04 05 06 07 08", lastPayload(13259));
    // The entry uid takes eight bytes and the role id four: 9001 is 2329 in hex and 20002 is 4E22.
    EXPECT_EQ(std::vector<unsigned short>{13261}, sentBy([&] { store->cs_family_storage_assign(9001, 20002); }));
    EXPECT_EQ("00 00 00 00 00 00 23 29 00 00 4E 22", lastPayload(13261));
}

// A screen holding an entry keeps it readable after the push that drops it.
TEST_F(GuildStoreTest, AHeldEntryOutlivesItsRemoval)
{
    toStore(13258, storetest::info(1, 3, 1, {{10, 11001, 1, {1, 2}}}));
    ZR_UnionStorageTemplete* held = store->findByUID(10);
    ASSERT_NE(nullptr, held);
    // The pointer from findByUID is borrowed. Without this reference the removal could free the
    // entry, and reading its applicants below would touch freed memory; the release at the end
    // balances it.
    held->retain();
    toStore(13263, storetest::push(10, 2));
    EXPECT_EQ(nullptr, store->findByUID(10));
    EXPECT_EQ(2u, held->applicantCount());
    held->release();
}

}  // namespace test_guild_store
