// The destiny tests over the lineup, the lieutenant slots and the equipment:
// all-of needs, any-of need lists, ids without templates, active and inactive
// lieutenants, and a destiny without any needs.

#include "TeamTestSupport.h"

#include "Game/General/ZR_DestinyData.h"

namespace test_team_destiny {

using namespace teamtest;

namespace {

// Seats a fixed lineup and two lieutenants, builds small destinies from need ids, and compares
// what IsUnLockDestiny answers for a lineup member and for each lieutenant. The answer is 1 when
// the lineup or the holder's own equipment meets the needs, 2 when the lieutenants do, and 0
// otherwise. SetUp only puts generals and items in stock; a test has to call standTeam before
// anyone stands in a place. The destinies belong to the fixture, which releases them at the end.
class DestinyTest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        // Item 703 gets a template but no instance below, which makes it the item nobody can wear.
        loadItems("<Item Id=\"701\" Type=\"1\"/><Item Id=\"702\" Type=\"2\"/><Item Id=\"703\" Type=\"3\"/>");
        // The first number is the uid used to seat a general, the second the template id a destiny
        // names.
        addGer(1001, 10001);
        addGer(1002, 10002);
        addGer(1003, 10003);
        addGer(1004, 10004);
        addItem(2001, 701, 1);
        addItem(2002, 702, 2);
    }
    void TearDown() override
    {
        // Gives back the reference each destiny has held since its new.
        for (ZR_DestinyData* d : destinies) d->release();
        TeamTest::TearDown();
    }

    // needs and lists: up to four ids each, 0 for none.
    ZR_DestinyData* destiny(int type, std::vector<int> needs, std::vector<int> lists)
    {
        // Pads with 0 to four entries, which keeps the fixed indexes below in range: {10001}
        // becomes {10001, 0, 0, 0}. A longer list would be cut after its fourth id.
        needs.resize(4, 0);
        lists.resize(4, 0);
        ZR_DestinyData* d = new ZR_DestinyData();
        d->setDestinyType(type);
        d->setDestinyNeed1(needs[0]);
        d->setDestinyNeed2(needs[1]);
        d->setDestinyNeed3(needs[2]);
        d->setDestinyNeed4(needs[3]);
        d->setdestinyNeedlist1(lists[0]);
        d->setdestinyNeedlist2(lists[1]);
        d->setdestinyNeedlist3(lists[2]);
        d->setdestinyNeedlist4(lists[3]);
        // From here the fixture owns the destiny; a test must not release it.
        destinies.push_back(d);
        return d;
    }

    // Lineup: 10001 at index 0, 10003 at index 2. Lieutenants: 10002 in slot 0
    // (active: its special attribute names 10002), 10004 in slot 1 (inactive).
    void standTeam()
    {
        // Positions count from 1 here, while member() counts from 0.
        team->gerUpByGerID(1, 1001);
        team->gerUpByGerID(3, 1003);
        aid(0)->setGer(gers->getGerDataByUID(1002));
        aid(0)->setSpecialID(102);
        aid(1)->setGer(gers->getGerDataByUID(1004));
        aid(1)->setSpecialID(101);
        // The ASSERT macros need a function returning void, so this helper cannot hand anything
        // back.
        ASSERT_TRUE(aid(0)->isActive());
        ASSERT_FALSE(aid(1)->isActive());
    }

    TeamDataStruct* member(int i) { return team->getTeamMemberByIndex(i); }

    std::vector<ZR_DestinyData*> destinies;
};

TEST_F(DestinyTest, GeneralDestiniesOverLineupAndLieutenants)
{
    // Lineup and lieutenants are never added together: 10001 stands in the lineup and 10002 in an
    // active slot, yet a destiny needing both gives 0 for all three holders. An inactive
    // lieutenant gets nothing from the lineup, but 10004 in its own slot still counts for both
    // lieutenants.
    standTeam();
    struct Case {
        const char* what;
        std::vector<int> needs, lists;
        int forMember, forActiveAid, forInactiveAid;
    } cases[] = {
        {"all needs in the lineup", {10001, 10003}, {}, 1, 1, 0},
        {"one need missing", {10001, 10005}, {}, 0, 0, 0},
        {"need in an active lieutenant", {10002}, {}, 2, 2, 2},
        {"need only in an inactive lieutenant", {10004}, {}, 0, 2, 2},
        {"lineup and lieutenant mixed", {10001, 10002}, {}, 0, 0, 0},
        {"any of the list in the lineup", {}, {10006, 10003}, 1, 1, 0},
        {"any of the list in an active lieutenant", {}, {10002, 10009}, 2, 2, 2},
        {"none of the list", {}, {10006, 10007}, 0, 0, 0},
        {"need without a template is passed over", {30000, 10001}, {}, 1, 1, 0},
        {"list id without a template is never found", {}, {30000}, 0, 0, 0},
        {"a destiny without needs holds nowhere", {}, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ZR_DestinyData* d = destiny(1, c.needs, c.lists);
        EXPECT_EQ(c.forMember, team->IsUnLockDestiny(d, member(0))) << c.what;
        EXPECT_EQ(c.forActiveAid, team->IsUnLockDestiny(d, aid(0))) << c.what;
        EXPECT_EQ(c.forInactiveAid, team->IsUnLockDestiny(d, aid(1))) << c.what;
    }
}

TEST_F(DestinyTest, EmptyLineupFulfilsNoDestiny)
{
    // standTeam is not called, so every place is empty. With no needs an all-of test would hold by
    // itself, hence the check that the answer is still 0.
    ZR_DestinyData* none = destiny(1, {}, {});
    EXPECT_EQ(0, team->IsUnLockDestiny(none, member(0)));
    EXPECT_EQ(0, team->IsUnLockDestiny(none, aid(0)));
    ZR_DestinyData* items = destiny(2, {}, {});
    EXPECT_EQ(0, team->IsUnLockDestiny(items, member(0)));
    EXPECT_EQ(0, team->IsUnLockDestiny(items, aid(0)));
}

TEST_F(DestinyTest, ItemDestiniesOverTheHoldersOwnEquipment)
{
    standTeam();
    // Here the place counts from 0. Member 0 wears 701 and 702, the lieutenant in slot 1 wears
    // 702, and the other two holders wear nothing.
    team->equipUpByItemUID(0, 2001);
    team->equipUpByItemUID(0, 2002);
    team->equipUpLiByItemUID(1, 2002);
    struct Case {
        const char* what;
        std::vector<int> needs, lists;
        int forMember0, forMember2, forAid0, forAid1;
    } cases[] = {
        {"both items worn", {701, 702}, {}, 1, 0, 0, 0},
        {"one item worn by the lieutenant", {702}, {}, 1, 0, 0, 1},
        {"an item nobody wears", {703}, {}, 0, 0, 0, 0},
        {"any of the list", {}, {703, 701}, 1, 0, 0, 0},
        {"item without a template passed over", {30000, 702}, {}, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // {30000, 702} shrinks to 702 alone, as 30000 has no template, and therefore holds for
        // both wearers.
        ZR_DestinyData* d = destiny(3, c.needs, c.lists);
        EXPECT_EQ(c.forMember0, team->IsUnLockDestiny(d, member(0))) << c.what;
        EXPECT_EQ(c.forMember2, team->IsUnLockDestiny(d, member(2))) << c.what;
        EXPECT_EQ(c.forAid0, team->IsUnLockDestiny(d, aid(0))) << c.what;
        EXPECT_EQ(c.forAid1, team->IsUnLockDestiny(d, aid(1))) << c.what;
    }
}

TEST_F(DestinyTest, NullArgumentsAndMembershipTests)
{
    standTeam();
    ZR_DestinyData* d = destiny(1, {10001}, {});
    // The casts pick the overload; a bare nullptr would fit both pointer types.
    EXPECT_EQ(0, team->IsUnLockDestiny(d, (TeamDataStruct*)nullptr));
    EXPECT_EQ(0, team->IsUnLockDestiny(d, (LieutenantData*)nullptr));
    EXPECT_EQ(0, team->IsUnLockDestiny(nullptr, member(0)));
    EXPECT_EQ(0, team->IsUnLockDestiny(nullptr, aid(0)));

    EXPECT_TRUE(team->IsFindInTeam(10003, true));
    EXPECT_FALSE(team->IsFindInTeam(10002, true));
    EXPECT_TRUE(team->IsFindInTeam(0, false));    // no template: found in all-of mode
    EXPECT_FALSE(team->IsFindInTeam(0, true));    // and not in any-of mode
    EXPECT_TRUE(team->IsFindInLiTeam(10002, false, true));
    EXPECT_FALSE(team->IsFindInLiTeam(10004, false, true));
    // The second argument lets inactive lieutenants count, which is the only difference from the
    // line before.
    EXPECT_TRUE(team->IsFindInLiTeam(10004, true, true));
    team->equipUpByItemUID(2, 2001);
    EXPECT_TRUE(team->IsFindInItem(701, member(2), true));
    EXPECT_FALSE(team->IsFindInItem(701, member(0), true));
    EXPECT_FALSE(team->IsFindInItem(701, (TeamDataStruct*)nullptr, true));
    // Slot 0 wears nothing; id 0 is found only because it has no template.
    EXPECT_TRUE(team->IsFindInItem(0, aid(0), false));
}

}  // namespace

}  // namespace test_team_destiny
