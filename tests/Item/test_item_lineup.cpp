// Item replies that move equipment on the lineup and the lieutenants, and the
// treasure candidates of a lineup slot.

#include "ItemTestSupport.h"

#include <algorithm>

namespace test_item_lineup {

using namespace itemtest;

namespace {

// Delivers server replies to the item manager and checks that the bag, the lineup slots and the
// lieutenant's equipment still agree afterwards. The fixture places two generals in the lineup and
// one as a lieutenant, and `wear` gives them items on both sides, in the item's own record and in
// the team data. The replies under test then move an item, use it up or replace it with a
// successor, and both sides are read again. The last two tests ask the manager which treasures a
// slot may take, given the kinds already worn in the general's other treasure slots.
typedef std::vector<unsigned long long> UidList;

// These ids need more than 32 bits. Cut to its low half, kGerA would become 1 and no longer match
// the general placed in the lineup.
const unsigned long long kGerA = 0x100000001ULL;  // lineup position 0
const unsigned long long kGerB = 0x200000002ULL;  // lineup position 1
const unsigned long long kGerL = 0x300000003ULL;  // lieutenant slot 2

class ItemLineup : public ItemDataTest
{
protected:
    void SetUp() override
    {
        ItemDataTest::SetUp();
        PlaceInLineup(0, kGerA);
        PlaceInLineup(1, kGerB);
        PlaceAsLieutenant(2, kGerL);
    }
    // An item worn by `gerID` in `pos`, in the bag and in the team data.
    void wear(unsigned long long uid, unsigned short typeID, unsigned long long gerID, unsigned char pos)
    {
        // The reply marks the item with its wearer and position; the team data is filled
        // separately below, as the tests compare the two.
        Deliver(10605, U16(1) + EquipRecord(uid, typeID, gerID, pos));
        ZR_TeamData* team = ZR_TeamData::getInstance();
        int position = team->getGerPosByGerID(gerID);
        // Positions 0 to 5 are the lineup. Any other result is taken to be the lieutenant in slot
        // 2, so `wear` must be called just with the generals placed by the fixture.
        if (position < 6)
            ASSERT_TRUE(team->equipUpByItemUID((unsigned char)position, uid));
        else
            ASSERT_TRUE(team->equipUpLiByItemUID(2, uid));
    }
    // Index 2 is the slot that PlaceAsLieutenant filled.
    LieutenantData* lieutenant() { return ZR_TeamData::getInstance()->getLiMemberByIndex(2); }
};

TEST_F(ItemLineup, PutOnMovesTheItemBetweenWearers)
{
    wear(1, 11001, kGerA, 1);
    wear(2, 11002, kGerB, 1);
    // The payload holds the result, the general, the position and the item uid. Item 1 goes from A
    // to B and pushes out item 2, so three places change: A's slot empties, item 2 loses wearer
    // and position, and B's slot points to item 1.
    Deliver(10612, U8(1) + U64(kGerB) + U8(1) + U64(1));
    EXPECT_EQ(nullptr, TeamSlot(0, 1));
    EXPECT_EQ(0u, item(2)->getItemGerID()); // B's former weapon is free
    EXPECT_EQ(0, item(2)->getItemPos());
    EXPECT_EQ(kGerB, item(1)->getItemGerID());
    EXPECT_EQ(1, item(1)->getItemPos());
    EXPECT_EQ(item(1), TeamSlot(1, 1));
    EXPECT_GE(dialogs.removals, 1);

    // To a lieutenant and back to the lineup.
    Deliver(10612, U8(1) + U64(kGerL) + U8(1) + U64(1));
    EXPECT_EQ(nullptr, TeamSlot(1, 1));
    EXPECT_EQ(item(1), lieutenant()->getEquip1());
    EXPECT_EQ(kGerL, item(1)->getItemGerID());
    // The way back must also clear the lieutenant's slot, or item 1 would be worn in two places.
    Deliver(10612, U8(1) + U64(kGerA) + U8(1) + U64(1));
    EXPECT_EQ(nullptr, lieutenant()->getEquip1());
    EXPECT_EQ(item(1), TeamSlot(0, 1));

    // A free item onto a general in neither place is only marked.
    Deliver(10613, U16(1) + BagRecord(3, 12001));
    Deliver(10612, U8(1) + U64(0x999ULL) + U8(2) + U64(3));
    EXPECT_EQ(0x999ULL, item(3)->getItemGerID());
    // A failed put-on changes nothing but ends the wait.
    dialogs.clear();
    // A failed reply carries nothing after its result byte. The counters were cleared just before,
    // so the one removal counted belongs to this reply.
    Deliver(10612, U8(2));
    EXPECT_EQ(1, dialogs.removals);
    EXPECT_EQ(item(1), TeamSlot(0, 1));
}

TEST_F(ItemLineup, PutOnMovesATreasureBetweenSlotsOfOneGeneral)
{
    wear(1, 14002, kGerA, 4);
    // Same general and same item, but position 5 instead of 4. The old slot has to be emptied even
    // though the wearer does not change.
    Deliver(10612, U8(1) + U64(kGerA) + U8(5) + U64(1));
    EXPECT_EQ(kGerA, item(1)->getItemGerID());
    EXPECT_EQ(5, item(1)->getItemPos());
    EXPECT_EQ(nullptr, TeamSlot(0, 4));
    EXPECT_EQ(item(1), TeamSlot(0, 5));
}

TEST_F(ItemLineup, RankUpMaterialLeavesItsWearer)
{
    struct Case {
        const char* what;
        unsigned long long wearer;
    } cases[] = {{"lineup", kGerB}, {"lieutenant", kGerL}, {"free", 0}};
    for (const Case& c : cases)
    {
        // Emptying the bag lets each case use uids 1 and 2 again. The team data is kept, because a
        // case that passes ends with the worn slots empty.
        manager->getItemDataArray()->removeAllObjects();
        Deliver(10613, U16(1) + BagRecord(1, 11001, 3));
        if (c.wearer)
            wear(2, 11001, c.wearer, 1);
        else
            Deliver(10613, U16(1) + BagRecord(2, 11001));
        // Item 1 is the one ranked up and item 2 the material. The material has to leave the bag
        // and also the slot that held it, otherwise the slot would still point to an item that is
        // gone.
        Deliver(10626, U8(1) + U64(1) + U64(2) + U8(3) + U8(1));
        EXPECT_EQ(nullptr, item(2)) << c.what;
        EXPECT_EQ(nullptr, TeamSlot(1, 1)) << c.what;
        EXPECT_EQ(nullptr, lieutenant()->getEquip1()) << c.what;
        EXPECT_EQ(1, item(1)->getItemRank()) << c.what;
    }
}

TEST_F(ItemLineup, GodForgeSuccessorTakesTheSlot)
{
    struct Case {
        const char* what;
        unsigned long long wearer;     // of the forged item
        // When false, a 10619 reply removes the old item before the successor is named, so its
        // wearer can no longer be read from the bag and has to come from the stored forge general
        // and position.
        bool oldStillInBag;
    } cases[] = {
        {"lineup, old in the bag", kGerA, true},
        {"lieutenant, old in the bag", kGerL, true},
        {"lineup, old already removed", kGerA, false},
        {"lieutenant, old already removed", kGerL, false},
        {"free, old in the bag", 0, true},
    };
    for (const Case& c : cases)
    {
        // A worn successor is still in its slot when a case ends, so the team is built anew for
        // the next one. General B is not needed here and is not placed again.
        ZR_TeamData::destroyInstance();
        PlaceInLineup(0, kGerA);
        PlaceAsLieutenant(2, kGerL);
        manager->getItemDataArray()->removeAllObjects();
        if (c.wearer)
            wear(1, 11002, c.wearer, 1);
        else
            Deliver(10613, U16(1) + BagRecord(1, 11002));
        manager->setItemForgeGerID(c.wearer); // as cs_item_up_rank stores it
        manager->setItemForgePos(c.wearer ? 1 : 0);
        if (!c.oldStillInBag)
            Deliver(10619, U16(1) + U64(1));
        // The successor arrives as an ordinary bag record without a wearer; the 10627 reply then
        // names the pair, old uid first and new uid second.
        Deliver(10613, U16(1) + BagRecord(2, 11002, 1, 10));
        Deliver(10627, U64(1) + U64(2));

        EXPECT_EQ(nullptr, item(1)) << c.what;
        ASSERT_NE(nullptr, item(2)) << c.what;
        EXPECT_EQ(c.wearer, item(2)->getItemGerID()) << c.what;
        EXPECT_EQ(c.wearer ? 1 : 0, item(2)->getItemPos()) << c.what;
        // At most one of the two expectations is an item. In the free case both are null, so the
        // successor must not turn up in either place.
        ItemData* expectedLineup = c.wearer == kGerA ? item(2) : nullptr;
        ItemData* expectedLieutenant = c.wearer == kGerL ? item(2) : nullptr;
        EXPECT_EQ(expectedLineup, TeamSlot(0, 1)) << c.what;
        EXPECT_EQ(expectedLieutenant, lieutenant()->getEquip1()) << c.what;
    }
}

TEST_F(ItemLineup, SupremeForgeSuccessor)
{
    wear(1, 14002, kGerA, 4);
    manager->setTreaForgeGerID(kGerA);
    manager->setTreaForgePos(4);
    // The old treasure is already gone when 10636 arrives, so the general and position stored
    // above are what leads item 2 to slot 4 of A.
    Deliver(10619, U16(1) + U64(1));
    Deliver(10613, U16(1) + BagRecord(2, 14003));
    Deliver(10636, U8(1) + U64(2) + U32(0));
    EXPECT_EQ(kGerA, item(2)->getItemGerID());
    EXPECT_EQ(4, item(2)->getItemPos());
    EXPECT_EQ(item(2), TeamSlot(0, 4));

    // No general wore the forged treasure: the successor stays free.
    manager->setTreaForgeGerID(0);
    manager->setTreaForgePos(0);
    Deliver(10613, U16(1) + BagRecord(3, 14003));
    Deliver(10636, U8(1) + U64(3) + U32(0));
    EXPECT_EQ(0u, item(3)->getItemGerID());
    EXPECT_EQ(0, item(3)->getItemPos());
    // A failure changes nothing.
    Deliver(10613, U16(1) + BagRecord(4, 14003));
    // A general is stored on purpose: if the failed reply were applied all the same, item 4 could
    // end up with kGerB as its wearer.
    manager->setTreaForgeGerID(kGerB);
    Deliver(10636, U8(2) + U64(4) + U32(120));
    EXPECT_EQ(0u, item(4)->getItemGerID());
}

TEST_F(ItemLineup, TreasureCandidatesOfASlot)
{
    // 14002 has kinds 3 and 7, 14003 kinds 4 and 8, 14004 kind 13, 14001 kind 3.
    wear(1, 14002, kGerA, 5);
    wear(2, 14004, kGerA, 6);
    wear(3, 14003, kGerB, 4);
    Deliver(10613, U16(2) + BagRecord(4, 14001) + BagRecord(5, 14003));
    struct Case {
        unsigned long long gerID;
        unsigned char slot;
        // Uids in rising order. Treasures worn by other generals are candidates too: item 3
        // belongs to B and is still offered to A for all three slots.
        UidList expected;
    } cases[] = {
        {kGerA, 4, {3, 5}},        // 14001 shares kind 3 with slot 5; its own treasures never
        {kGerA, 5, {3, 4, 5}},     // only slots 4 and 6 block: kind 13
        {kGerA, 6, {3, 5}},        // slots 4 and 5: kinds 3 and 7
        {kGerB, 5, {1, 2, 4}},     // slot 4 holds 14003: kinds 4 and 8
        {0x777ULL, 4, {1, 2, 3, 4, 5}},  // a general outside the lineup has nothing to block
        {kGerL, 4, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        // The order of the returned array is not part of the check, so the uids are sorted before
        // comparing.
        UidList got = Uids(manager->getCanEquipTreaArray(c.gerID, c.slot));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(c.expected, got) << c.gerID << " slot " << (int)c.slot;
    }
}

TEST_F(ItemLineup, MoreThanTenBlockedKinds)
{
    // Items 951 and 952 carry six kinds each, twelve together, and 953 shares just kind 16, the
    // last of them. A list of blocked kinds that ended after ten would let 953 through.
    manager->initItemTemplete(zrtest::WriteDataFile("xml/item/test_many_kinds.xml",
        "<items>"
        "<Item Id=\"951\" Type=\"7\" Name=\"甲\" Star=\"4\" RankMax=\"10\"><Attribute Type=\"3\" Value=\"1\"/>"
        "<Attribute Type=\"4\" Value=\"1\"/><Attribute Type=\"5\" Value=\"1\"/><Attribute Type=\"6\" Value=\"1\"/>"
        "<Attribute Type=\"7\" Value=\"1\"/><Attribute Type=\"8\" Value=\"1\"/></Item>"
        "<Item Id=\"952\" Type=\"8\" Name=\"乙\" Star=\"4\" RankMax=\"10\"><Attribute Type=\"9\" Value=\"1\"/>"
        "<Attribute Type=\"10\" Value=\"1\"/><Attribute Type=\"11\" Value=\"1\"/><Attribute Type=\"12\" Value=\"1\"/>"
        "<Attribute Type=\"15\" Value=\"1\"/><Attribute Type=\"16\" Value=\"1\"/></Item>"
        "<Item Id=\"953\" Type=\"9\" Name=\"丙\" Star=\"4\" RankMax=\"10\"><Attribute Type=\"16\" Value=\"1\"/></Item>"
        "<Item Id=\"954\" Type=\"9\" Name=\"丁\" Star=\"4\" RankMax=\"10\"><Attribute Type=\"2\" Value=\"1\"/></Item>"
        "<Item Id=\"955\" Type=\"9\" Name=\"戊\" Star=\"4\" RankMax=\"10\"><Attribute Type=\"259\" Value=\"1\"/></Item>"
        "</items>").c_str());
    // With 951 in slot 5 and 952 in slot 6, a query for slot 4 has to gather the kinds of both.
    wear(1, 951, kGerA, 5);
    wear(2, 952, kGerA, 6);
    Deliver(10613, U16(3) + BagRecord(3, 953) + BagRecord(4, 954) + BagRecord(5, 955));
    // Kind 259 is not kind 3 (nor any kind worn): kinds are compared whole.
    UidList got = Uids(manager->getCanEquipTreaArray(kGerA, 4));
    std::sort(got.begin(), got.end());
    // Item 3 is blocked by kind 16. Item 4 has kind 2, which nobody wears, and item 5 has kind
    // 259, which is 256 + 3 and would look like the worn kind 3 if held in one byte.
    EXPECT_EQ((UidList{4, 5}), got);
}

}  // namespace

}  // namespace test_item_lineup
