// The owned items: bag replies and pushes, the bag lists, the bag order,
// names, prices and compose counts.

#include "ItemTestSupport.h"

#include "Game/Item/ItemTemplete.h"

#include <sstream>

using namespace itemtest;

namespace {

// Lists compared with Uids() are written as UidList{...}. Inside EXPECT_EQ such a literal needs
// its own parentheses, because the preprocessor would otherwise split the macro arguments at its
// commas.
typedef std::vector<unsigned long long> UidList;

// Every record's fields, in bag order, for "nothing changed" checks.
std::string Snapshot()
{
    std::ostringstream out;
    cocos2d::CCArray* all = ItemManager::getInstance()->getItemDataArray();
    for (unsigned int i = 0; i < all->count(); ++i)
    {
        ItemData* d = static_cast<ItemData*>(all->objectAtIndex(i));
        // Level, rank and position are cast to int so that they print as digits; a char-sized
        // value would go into the stream as a raw character.
        out << d->getItemUID() << ':' << d->getItemID() << ':' << (int)d->getItemLevel() << ':'
            << (int)d->getItemRank() << ':' << d->getItemNumber() << ':' << d->getItemGerID() << ':'
            << (int)d->getItemPos() << ':' << d->getItemRankOverTim() << ':' << d->getExp() << ';';
    }
    return out.str();
}

// Adds the paged bag reply to the base fixture. Two message ids take the same page layout: 10602,
// the default, and 14028, which a test passes explicitly.
class ItemBag : public ItemDataTest
{
protected:
    // One bag page of records.
    void bag(const std::vector<std::string>& records, int page = 1, int pages = 1, unsigned short id = 10602)
    {
        // On the wire the page count comes before the page number, the reverse of this helper's
        // parameters. A 16-bit record count follows, then the records.
        std::string payload = U8(pages) + U8(page) + U16(records.size());
        for (const std::string& r : records)
            payload += r;
        Deliver(id, payload);
    }
};

// The steps work on one bag from start to end, so a record added or changed early also changes the
// lists expected further down.
TEST_F(ItemBag, PagesPushesAndTheBagLists)
{
    // A page beyond the announced count is ignored.
    bag({BagRecord(1, 11001)}, 2, 1);
    EXPECT_EQ(0u, manager->getItemDataArray()->count());

    // Page 1 empties the bag, the further page appends.
    bag({BagRecord(1, 11001), BagRecord(2, 19001, 1, 0, 5), BagRecord(3, 24001), BagRecord(4, 24002)}, 1, 2);
    bag({BagRecord(5, 14002), BagRecord(6, 20002, 1, 0, 7), BagRecord(7, 21003, 1, 0, 3),
         BagRecord(8, 21141, 1, 0, 4), BagRecord(9, 12002), BagRecord(10, 13003), BagRecord(11, 14101)},
        2, 2, 14028);
    // 4 records from page 1 and 7 from page 2, although the two pages came under different message
    // ids.
    EXPECT_EQ(11u, manager->getItemDataArray()->count());

    // Worn items come with number 0 and sort ahead of every free item.
    Deliver(10605, U16(1) + EquipRecord(0x1122334455ULL, 11004, 0x123456789ULL, 1));
    // The pointer is used through the rest of the test. That holds only as long as no later step
    // removes this uid or sends a first bag page, which would empty the bag.
    ItemData* worn = item(0x1122334455ULL);
    ASSERT_NE(nullptr, worn);
    EXPECT_EQ(0, worn->getItemNumber());
    // Both the uid and the wearer need more than 32 bits, so a value cut short while decoding
    // would fail here.
    EXPECT_EQ(0x123456789ULL, worn->getItemGerID());
    EXPECT_EQ(0x1122334455ULL, Uids(manager->getItemDataArray()).front());

    // Behind the worn piece, uids 10, 9 and 1 hold templates 13003, 12002 and 11001, so the free
    // pieces stand by falling template id.
    EXPECT_EQ((UidList{0x1122334455ULL, 10, 9, 1}), Uids(manager->getEquipArray()));
    EXPECT_EQ((UidList{0x1122334455ULL, 1}), Uids(manager->getWeaponArray()));
    EXPECT_EQ((UidList{9}), Uids(manager->getDefenceArray()));
    EXPECT_EQ((UidList{10}), Uids(manager->getHorseArray()));
    EXPECT_EQ((UidList{5}), Uids(manager->getTreasureArray()));
    // Boxes in front, in reverse bag order (24001 sorts before 24002); the universal fragment in no list.
    EXPECT_EQ((UidList{4, 3, 2}), Uids(manager->getOtherArray()));
    // Uid 8 is left out of the lists, yet its 4 pieces still count.
    EXPECT_EQ(4u, manager->getItemEntityCount(21141));
    EXPECT_EQ((UidList{6}), Uids(manager->getGerUnionArray()));
    EXPECT_EQ((UidList{7}), Uids(manager->getEquipUnionArray()));
    // Holding boxes 24001 and 24002 does not fill this array; they were found in the other list
    // above.
    EXPECT_EQ(0u, manager->getBoxArray()->count());
    // The lookup finds treasures only: uid 1 is in the bag, but as weapon 11001, while uid 5 is
    // treasure 14002.
    EXPECT_EQ(nullptr, manager->getTreasureByUID(1));
    EXPECT_EQ(item(5), manager->getTreasureByUID(5));

    // A taken-off push finds the wearer by all 64 bits.
    Deliver(10610, U8(1) + U64(0x23456789ULL) + U8(1));
    // 0x23456789 equals the low 32 bits of 0x123456789, so a comparison at 32 bits would take the
    // item off here by mistake.
    EXPECT_EQ(0x123456789ULL, worn->getItemGerID());
    Deliver(10610, U8(1) + U64(0x123456789ULL) + U8(1));
    EXPECT_EQ(0u, worn->getItemGerID());
    EXPECT_EQ(0, worn->getItemPos());

    // New items, counts (0 keeps the record), removals and a rank change.
    Deliver(10613, U16(1) + BagRecord(12, 19002, 1, 0, 2));
    // 19002 lands between box 24001 and 19001: the list now reads 24002, 24001, 19002, 19001.
    EXPECT_EQ((UidList{4, 3, 12, 2}), Uids(manager->getOtherArray()));
    Deliver(10614, U16(2) + U64(12) + U16(0) + U64(2) + U16(9));
    EXPECT_EQ(0, item(12)->getItemNumber());
    EXPECT_EQ(9, item(2)->getItemNumber());
    // Uid 999 is not in the bag; naming it beside uid 3 must not keep uid 3 from being removed.
    Deliver(10619, U16(2) + U64(3) + U64(999));
    EXPECT_EQ(nullptr, item(3));
    // Uid 12 stays listed although its number is now 0.
    EXPECT_EQ((UidList{4, 12, 2}), Uids(manager->getOtherArray()));

    // The freed 11004 (2 stars) ranked to 15 climbs over the 3-star pieces, and falls back at rank 0.
    Deliver(10624, U64(0x1122334455ULL) + U8(15) + U32(777));
    EXPECT_EQ(15, worn->getItemRank());
    EXPECT_EQ(777u, worn->getItemRankOverTim());
    // The same order as while the piece was worn, but for another reason: the wearer was cleared
    // above, so rank 15 alone now puts it in front.
    EXPECT_EQ((UidList{0x1122334455ULL, 10, 9, 1}), Uids(manager->getEquipArray()));
    Deliver(10624, U64(0x1122334455ULL) + U8(0) + U32(0));
    EXPECT_EQ((UidList{10, 9, 1, 0x1122334455ULL}), Uids(manager->getEquipArray()));
}

TEST_F(ItemBag, ShortAndMalformedRepliesChangeNothing)
{
    bag({BagRecord(1, 11001, 4), BagRecord(2, 19001, 1, 0, 5), BagRecord(3, 14002, 1, 2)});
    // Uid 4 is worn by 77, the wearer named in the cut-off take-off and put-on cases, so acting on
    // either message too early could show in the snapshot.
    Deliver(10605, U16(1) + EquipRecord(4, 12002, 77, 2));
    // Taken once for the whole table, so a change that slips through in one case also shows in the
    // cases after it.
    const std::string before = Snapshot();
    struct Case {
        const char* what;
        unsigned short id;
        // The message body as hex text. A field that breaks off midway is spelled out, as in "00
        // 00 00": three bytes where a uid takes eight.
        std::string payload;
    } cases[] = {
        {"bag head only", 10602, U8(1)},
        {"bag page without count", 14028, U8(1) + U8(1)},
        {"equipment list empty", 10605, ""},
        {"count without uid", 10614, U16(1) + "00 00 00"},
        {"delete without uid", 10619, U16(1) + "00 00"},
        {"taken off without slot", 10610, U8(1) + U64(77)},
        {"put on without item", 10612, U8(1) + U64(77) + U8(1)},
        {"enhance without level", 10621, U8(1) + U64(1) + "00"},
        {"max enhance with two of three levels", 10623, U8(1) + U64(1) + U16(3) + U16(5) + U16(6)},
        {"rank push without decay time", 10624, U64(1) + U8(5) + "00 00"},
        {"rank-up without rank", 10626, U8(1) + U64(1) + U64(2) + U8(9)},
        {"forge successor without new uid", 10627, U64(1) + "00"},
        {"refine without exp", 10634, U8(1) + U64(3) + U8(4) + "00"},
        {"supreme forge without amount", 10636, U8(1) + U64(3) + "00 00"},
        {"use without count", 10618, U8(1) + U64(2)},
        {"compound without id", 10632, U8(1)},
        {"empty sale", 10608, ""},
    };
    for (const Case& c : cases)
    {
        Deliver(c.id, c.payload);
        EXPECT_EQ(before, Snapshot()) << c.what;
        // The level gains are not part of the snapshot and need their own check: a reply with two
        // of its three levels must not leave two gains behind.
        EXPECT_TRUE(manager->getEnhanceLevelList()->empty()) << c.what;
    }
    // A cut-off reply is not a refusal from the server, so none of the cases may open a message
    // box.
    EXPECT_TRUE(dialogs.boxes.empty());

    // A page whose second record ends early keeps the first and drops the rest.
    bag({BagRecord(8, 11001), BagRecord(9, 11002).substr(0, 3 * 12)});
    // The hex text has three characters a byte, so 3 * 12 leaves the second record its first 12
    // bytes. The earlier records are gone because this was a first page.
    EXPECT_EQ((UidList{8}), Uids(manager->getItemDataArray()));
}

TEST_F(ItemBag, BagOrder)
{
    // Which of two items comes first, whichever order the server sends them in.
    struct Pair {
        const char* what;
        std::string first, second; // bag records; uid 1 is expected first
        // Worn items come in message 10605 with a record layout of their own, so such a pair
        // cannot share one 10613 push and is sent as two messages.
        bool firstWorn;
    } pairs[] = {
        {"worn 3 stars before free 5 stars", EquipRecord(1, 11001, 9, 1), BagRecord(2, 11002), true},
        {"higher star and rank", BagRecord(1, 11001, 1, 2), BagRecord(2, 12002), false},
        {"higher level", BagRecord(1, 11001, 5), BagRecord(2, 11001, 1), false},
        {"higher template id", BagRecord(1, 12002), BagRecord(2, 11001), false},
        {"unrankable kind ahead of a rankable one", BagRecord(1, 14001), BagRecord(2, 11002), false},
        {"two unrankable kinds by star", BagRecord(1, 24001), BagRecord(2, 14001), false},
    };
    for (const Pair& p : pairs)
    {
        // Order 0 sends the expected first item first, order 1 sends it last. An insert that
        // merely appended would pass one and fail the other.
        for (int order = 0; order < 2; ++order)
        {
            // The pairs reuse uids 1 and 2, and neither 10613 nor 10605 empties the bag, so it is
            // cleared before each round.
            manager->getItemDataArray()->removeAllObjects();
            if (!p.firstWorn)
                Deliver(10613, U16(2) + (order ? p.second + p.first : p.first + p.second));
            else if (order == 0)
            {
                Deliver(10605, U16(1) + p.first);
                Deliver(10613, U16(1) + p.second);
            }
            else
            {
                Deliver(10613, U16(1) + p.second);
                Deliver(10605, U16(1) + p.first);
            }
            EXPECT_EQ((UidList{1, 2}), Uids(manager->getItemDataArray())) << p.what << " order " << order;
        }
    }
    // A whole bag of rankable kinds.
    manager->getItemDataArray()->removeAllObjects();
    Deliver(10613, U16(5) + BagRecord(2, 11001, 1) + BagRecord(3, 12002, 1) + BagRecord(4, 11001, 5) +
                       BagRecord(1, 11002) + BagRecord(6, 11003, 1, 1));
    Deliver(10605, U16(1) + EquipRecord(7, 11004, 9, 1));
    // Uid 7 leads because it is worn. Further down, 4 beats 3 by level, 5 against 1, despite its
    // lower template id, and 3 beats 2 on template id alone, 12002 against 11001.
    EXPECT_EQ((UidList{7, 1, 6, 4, 3, 2}), Uids(manager->getItemDataArray()));
    EXPECT_EQ((UidList{7, 1, 6, 4, 3, 2}), Uids(manager->getEquipArray()));
}

TEST_F(ItemBag, RemovalsByUidTypeAndSale)
{
    bag({BagRecord(1, 19001, 1, 0, 5), BagRecord(2, 19002, 1, 0, 3), BagRecord(3, 19001, 1, 0, 2),
         BagRecord(4, 11001), BagRecord(5, 11002)});
    manager->removeItem(1, 3);
    // 5 - 3 = 2: the second argument is the amount to take, not the amount to leave.
    EXPECT_EQ(2, item(1)->getItemNumber());
    manager->removeItem(2, 3);
    // Taking the whole stack of 3 deletes the record, unlike a pushed count of 0, which keeps it.
    EXPECT_EQ(nullptr, item(2));
    manager->removeItemByTypeID(19001, 2); // the first stack of the kind runs out
    EXPECT_EQ(nullptr, item(1));
    // Uid 1 had 2 left from its 5, which covers the request exactly, so the second stack of 19001
    // is not touched.
    EXPECT_EQ(2, item(3)->getItemNumber());
    manager->removeItemByUID(999);
    // Uids 3, 4 and 5 remain; removing an unknown uid does nothing.
    EXPECT_EQ(3u, manager->getItemDataArray()->count());

    // A failed sale clears the marks; a successful one removes the marked items.
    item(4)->setReadyForSell(true);
    Deliver(10608, U8(3));
    EXPECT_FALSE(item(4)->getReadyForSell());
    ASSERT_EQ(1u, dialogs.boxes.size());
    // Uid 4 has to be marked again, since the failed sale cleared its mark.
    item(4)->setReadyForSell(true);
    item(5)->setReadyForSell(true);
    // The successful reply names no sold uids, so the marks set just before decide which records
    // go. Uid 3 is unmarked and stays.
    Deliver(10608, U8(1) + U16(1) + U8(1) + U16(kItemCoin) + U32(300));
    EXPECT_EQ((UidList{3}), Uids(manager->getItemDataArray()));
    // Two sale replies came in, so at least two removals are expected; the refused sale counts as
    // well.
    EXPECT_GE(dialogs.removals, 2);

    // A count above one stack goes on to the kind's next stacks, past 255.
    Deliver(10613, U16(3) + BagRecord(6, 19003, 1, 0, 200) + BagRecord(7, 19003, 1, 0, 200) +
                       BagRecord(8, 19003, 1, 0, 200));
    // The three stacks hold 600. Taking 300 uses up one stack and brings another down to 100,
    // leaving two stacks with 300 and, with uid 3, three records. Cut to 8 bits, 300 would become
    // 44 and leave 556.
    manager->removeItemByTypeID(19003, 300);
    EXPECT_EQ(300u, manager->getItemEntityCount(19003));
    EXPECT_EQ(3u, manager->getItemDataArray()->count());
    // Asking for more than the 300 held takes what there is and leaves other kinds alone.
    manager->removeItemByTypeID(19003, 1000);
    EXPECT_EQ((UidList{3}), Uids(manager->getItemDataArray()));
}

TEST_F(ItemBag, UsedItemAndItsFailure)
{
    bag({BagRecord(1, 19001, 1, 0, 5)});
    Deliver(10618, U8(1) + U64(1) + U8(2));
    // The reply carries the amount used, not the amount left: 5 - 2 = 3.
    EXPECT_EQ(3, item(1)->getItemNumber());
    // A refusal is the result byte alone, with no uid or count behind it.
    Deliver(10618, U8(4));
    EXPECT_EQ(3, item(1)->getItemNumber());
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("该道具不能使用", dialogs.boxes[0].text);
}

TEST_F(ItemBag, NamesPricesAndExchangeCounts)
{
    manager->initItemTemplete(zrtest::WriteDataFile("xml/item/test_cost.xml",
        "<items><Item Id=\"901\" Type=\"1\" Name=\"木刀\" Star=\"3\" RankMax=\"10\" Cost=\"100\"/></items>").c_str());
    bag({BagRecord(1, 901, 1, 9), BagRecord(2, 901, 1, 10), BagRecord(3, 901, 1, 15), BagRecord(4, 901, 1, 23),
         BagRecord(5, 901, 10, 5), BagRecord(6, 901, 1, 1), BagRecord(7, 901, 1, 0, 0)});
    struct Case {
        // Uid 99 is not in the bag and stands for the unknown item: empty name, price 0.
        unsigned long long uid;
        // The tens of the rank pick the prefix and the units give the "+n", which is dropped at 0:
        // rank 10 is "[真] 木刀", rank 15 adds "+5", and rank 23 becomes "[极] 木刀 +3".
        const char* name;
        // The values fit Cost * (1 + level / 10) * (1 + rank / 10). With Cost 100, level 1 and
        // rank 9 give 110 * 1.9 = 209, and level 10 with rank 5 gives 200 * 1.5 = 300. The stack
        // size does not enter: uid 7 has number 0 and still costs 110.
        unsigned int price;
    } cases[] = {
        {1, "木刀 +9", 209}, {2, "[真] 木刀", 220}, {3, "[真] 木刀 +5", 275}, {4, "[极] 木刀 +3", 363},
        {5, "木刀 +5", 300},  {6, "木刀 +1", 121},  {7, "木刀", 110},         {99, "", 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.name, manager->realName(c.uid)) << c.uid;
        EXPECT_EQ(c.price, manager->getItemCostByUID(c.uid)) << c.uid;
    }
    EXPECT_EQ("木刀", manager->realNameByTypeID(901));
    EXPECT_EQ("", manager->realNameByTypeID(902));

    // Exchange counts: free, below level 10, unranked; a stack of 0 counts 1.
    EXPECT_EQ(1, manager->getItemNumForExchangeByType(901));
    Deliver(10613, U16(2) + BagRecord(8, 901, 2, 0, 4) + BagRecord(9, 901, 10, 0, 1));
    Deliver(10605, U16(1) + EquipRecord(10, 901, 5, 1));
    // Uid 8 adds its 4 to the 1 from before. Uid 9 is out at level 10, and uid 10 is worn.
    EXPECT_EQ(5, manager->getItemNumForExchangeByType(901));
}

TEST_F(ItemBag, EnhanceCostFromTheDescriptionTables)
{
    // Level cost 100 + 50 * level; kind ratios weapon 100, armour 120, horse 150;
    // star ratios 3: 100, 4: 150, 5: 200.
    bag({BagRecord(1, 13002, 0), BagRecord(2, 11001, 2), BagRecord(3, 12001, 200)});
    EXPECT_EQ(300u, manager->getEnhanceItemCostByUID(1));  // 100 * 1.5 * 2
    EXPECT_EQ(200u, manager->getEnhanceItemCostByUID(2));  // 200 * 1 * 1
    EXPECT_EQ(0u, manager->getEnhanceItemCostByUID(3));    // no row for level 200
    // No such record in the bag. The answer is 0, as for a missing level row, so a caller cannot
    // tell the two apart.
    EXPECT_EQ(0u, manager->getEnhanceItemCostByUID(4));
}

TEST_F(ItemBag, ComposeCounts)
{
    // 20002: 10 make a 3-star general (21141 stands in for up to 3).
    // 21003: 20 make a 4-star bow (21145 stands in for up to 5).
    struct Case {
        unsigned short fragment;
        unsigned short held;
        unsigned short universal;
        unsigned short universalCount;
        // For 20002, 17 held plus 2 universal make 19, enough for one; a third makes 20 and so
        // two. With 15 held the second general lacks 5, more than the 3 that may be replaced, so 9
        // universal ones do not help. For 21003, 36 + 4 = 40 gives two bows and 36 + 3 = 39 only
        // one.
        int expected;
    } cases[] = {
        {20002, 17, 21141, 2, 1}, {20002, 17, 21141, 3, 2}, {20002, 15, 21141, 9, 1}, {20002, 20, 21141, 0, 2},
        {20002, 17, 21142, 5, 1}, // a universal of another star does not count
        {21003, 36, 21145, 4, 2}, {21003, 36, 21145, 3, 1}, {21003, 36, 21144, 9, 1},
    };
    for (const Case& c : cases)
    {
        bag({BagRecord(1, c.fragment, 1, 0, c.held), BagRecord(2, c.universal, 1, 0, c.universalCount)});
        ItemData* fragment = item(1);
        bool general = c.fragment == 20002;
        EXPECT_EQ(c.expected, general ? manager->getCanComposGerNumByType(fragment)
                                      : manager->getCanComposItemNumByType(fragment))
            << c.fragment << " " << c.held << " " << c.universal;
        // The bag holds a single fragment kind, so the total over the bag must equal the count for
        // that kind.
        EXPECT_EQ(c.expected, general ? manager->getCanComposGerNum() : manager->getCanComposItemNum());
    }
    EXPECT_EQ(0, manager->getCanComposGerNumByType(nullptr));
}

TEST_F(ItemBag, CompoundReply)
{
    struct Case {
        const char* what;
        unsigned short fragment;
        unsigned short held;
        int leftFragments;   // -1: the stack is gone
        unsigned short universal;
        // What is left of the 5 universal fragments each case starts with. Own fragments go first:
        // 7 of 10 held draws 3 and leaves 2, 18 of 20 draws 2 and leaves 3, and a stack that
        // suffices leaves the 5 alone.
        unsigned short universalLeft;
        const char* lite;
    } cases[] = {
        {"exactly enough", 20002, 10, -1, 21141, 5, ""},
        {"universal ones make up", 20002, 7, -1, 21141, 2, ""},
        {"more than enough", 20002, 13, 3, 21141, 5, ""},
        {"equipment fragment", 21003, 18, -1, 21145, 3, ""},
        {"a 5-star general's fragments take the 5-star universal ones", 20001, 25, -1, 21143, 0, ""},
    };
    for (const Case& c : cases)
    {
        // Notices and removals pile up from case to case, so they are cleared to make the checks
        // below speak for this case only.
        dialogs.clear();
        bag({BagRecord(1, c.fragment, 1, 0, c.held), BagRecord(2, c.universal, 1, 0, 5)});
        // The reply gives just the fragment's template id. How many fragments and universal ones
        // are used up has to be worked out on the receiving side.
        Deliver(10632, U8(1) + U16(c.fragment));
        if (c.leftFragments < 0)
            EXPECT_EQ(nullptr, item(1)) << c.what;
        else
            EXPECT_EQ(c.leftFragments, item(1)->getItemNumber()) << c.what;
        EXPECT_EQ(c.universalLeft, manager->getItemEntityCount(c.universal)) << c.what;
        EXPECT_EQ(c.lite[0] ? std::vector<std::string>{c.lite} : std::vector<std::string>{}, dialogs.lites) << c.what;
        EXPECT_GE(dialogs.removals, 1) << c.what;
    }
    dialogs.clear();
    Deliver(10632, U8(0));
    // Missing material is told by a light notice, not by a message box as with the sale and
    // enhance failures.
    EXPECT_EQ(std::vector<std::string>{"材料不足"}, dialogs.lites);
    EXPECT_GE(dialogs.removals, 1); // the wait box goes on a failure too
}

TEST_F(ItemBag, EnhanceReplies)
{
    bag({BagRecord(1, 11001, 4)});
    Deliver(10621, U8(1) + U64(1) + U16(7));
    EXPECT_EQ(7, item(1)->getItemLevel());
    // The reply carries the new level, while the list keeps the gain: 7 - 4 = 3.
    EXPECT_EQ(std::vector<unsigned short>{3}, *manager->getEnhanceLevelList());
    EXPECT_EQ(1u, manager->getEnhanceItemUID());

    // Back to level 4, the starting point for the gains expected below.
    item(1)->setItemLevel(4);
    Deliver(10623, U8(1) + U64(1) + U16(3) + U16(5) + U16(6) + U16(8));
    EXPECT_EQ(8, item(1)->getItemLevel());
    // Each gain is measured from the level before it: 5 - 4, 6 - 5 and 8 - 6. The last level of
    // the reply becomes the item's level.
    EXPECT_EQ((std::vector<unsigned short>{1, 1, 2}), *manager->getEnhanceLevelList());

    struct Case {
        unsigned char result;
        // Null means that no message box may open, as for result 9.
        const char* text;
    } failures[] = {{2, "银两不足"}, {3, "装备等级大于等于主公等级"}, {4, "该装备不存在"}, {5, "未知错误"},
                    {6, "该装备不能强化"}, {9, nullptr}};
    // The single and the repeated enhance reply share their failure texts, so the table runs for
    // both ids.
    for (unsigned short id : {10621, 10623})
    {
        for (const Case& c : failures)
        {
            dialogs.clear();
            Deliver(id, U8(c.result));
            // The first failure still finds the gains 1, 1, 2 from the success above and has to
            // empty them.
            EXPECT_TRUE(manager->getEnhanceLevelList()->empty());
            if (!c.text)
            {
                EXPECT_TRUE(dialogs.boxes.empty());
                continue;
            }
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ("强化失败", dialogs.boxes[0].title);
            EXPECT_EQ(c.text, dialogs.boxes[0].text);
            EXPECT_EQ("确定", dialogs.boxes[0].button);
        }
    }
    EXPECT_EQ(8, item(1)->getItemLevel());
}

TEST_F(ItemBag, RankUpRepliesAndRefine)
{
    bag({BagRecord(1, 11001, 5, 3), BagRecord(2, 11001, 1, 0), BagRecord(3, 14002, 1, 9)});
    struct Case {
        unsigned char result;
        // Result 2 is worded by the item this uid names: equipment 11001 gets the text about ranks
        // below 6, treasure 14002 the one about the highest rank. Uid 99 is not held, so no box
        // opens.
        unsigned long long uid;
        const char* text;
    } failures[] = {
        {2, 1, "升品失败，请选择阶数小于6的装备"}, {2, 3, "升品失败,装备已达到最高品阶."}, {2, 99, nullptr},
        {3, 1, "升品失败,主道具不存在."},          {4, 1, "升品失败,材料道具不存在."},
        {5, 1, "升品失败,不同道具不能吞噬."},      {6, 1, "升品失败,银两不足."},
        {7, 1, "升品失败,非装备不能升品."},        {8, 1, "升品失败,未知错误."},
        {12, 1, nullptr},  // a god forge that is done is no failure
    };
    for (const Case& c : failures)
    {
        dialogs.clear();
        Deliver(10626, U8(c.result) + U64(c.uid) + U64(2));
        if (!c.text)
        {
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        ASSERT_EQ(1u, dialogs.boxes.size()) << c.text;
        EXPECT_EQ("", dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text);
    }
    // The failed replies named uid 2 as the material too, and it must still be there.
    EXPECT_NE(nullptr, item(2));
    // After the two uids come the new level and then the new rank, one byte each; the enhance
    // replies send the level in 16 bits.
    Deliver(10626, U8(1) + U64(1) + U64(2) + U8(6) + U8(4));
    EXPECT_EQ(6, item(1)->getItemLevel());
    EXPECT_EQ(4, item(1)->getItemRank());
    EXPECT_EQ(nullptr, item(2));

    // Refine: the foods of the request go, the treasure takes rank and exp.
    Deliver(10613, U16(2) + BagRecord(4, 14001) + BagRecord(5, 14004));
    manager->getRefineFoodArray()->addObject(item(4));  // as cs_item_eat keeps them
    manager->getRefineFoodArray()->addObject(item(5));
    Deliver(10634, U8(1) + U64(3) + U8(2) + U16(350));
    // The rank in the reply replaces the old one and is not added to it: 9 becomes 2.
    EXPECT_EQ(2, item(3)->getItemRank());
    EXPECT_EQ(350, item(3)->getExp());
    // Foods 4 and 5 are gone though the reply never named them; uid 2 went as material in the
    // rank-up above.
    EXPECT_EQ((UidList{3, 1}), Uids(manager->getItemDataArray()));
    struct Refine {
        unsigned char result;
        const char* text;
    } refineFailures[] = {{4, "该宝物已满阶"}, {5, "数据不存在"}, {2, "被精炼宝物中有已装备宝物"}};
    for (const Refine& c : refineFailures)
    {
        dialogs.clear();
        Deliver(10634, U8(c.result));
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ("精炼失败", dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text);
    }
}

}  // namespace

#include "Scenario.h"

namespace test_item_bag {

namespace {

// The demo server's bag replies decode into records whose templates ship.
TEST_F(ItemBag, DemoScenarioFillsTheBagListsWithShippedItems)
{
    zrdemo::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
    const zrdemo::State state(scenario.state(), 0);
    for (unsigned short request : {10601, 10604})
    {
        const zrdemo::Rule* rule = scenario.find(request, zrdemo::Bytes());
        // ASSERT rather than EXPECT, because the rule is dereferenced right after.
        ASSERT_NE(nullptr, rule) << request;
        for (const zrdemo::Message& reply : rule->replies)
            Deliver(reply.id, zrtest::ToHex(state.payload(reply, 0)));
    }
    cocos2d::CCArray* all = manager->getItemDataArray();
    ASSERT_GT(all->count(), 20u);
    unsigned int listed = 0;
    // The weapon, armour and horse arrays are left out: they repeat items of the equipment list
    // and would be counted twice in the sum.
    for (cocos2d::CCArray* list : {manager->getEquipArray(), manager->getTreasureArray(), manager->getOtherArray(),
                                   manager->getEquipUnionArray(), manager->getGerUnionArray()})
    {
        EXPECT_GT(list->count(), 0u);
        listed += list->count();
    }
    for (unsigned int i = 0; i < all->count(); ++i)
    {
        ItemData* d = static_cast<ItemData*>(all->objectAtIndex(i));
        // A record without a template would have no name or price to show, so the uid is printed
        // to find the entry in the scenario.
        EXPECT_NE(nullptr, manager->getItemTempleteByID(d->getItemID())) << d->getItemUID();
    }
    EXPECT_EQ(all->count(), listed + 4); // the two universal fragments, the treasure piece and the star stone stay out
    EXPECT_GT(manager->getCanComposGerNum(), 0);
    EXPECT_GT(manager->getCanComposItemNum(), 0);
}

}  // namespace

}  // namespace test_item_bag
