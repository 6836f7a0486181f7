// The sell list and the sell row, and the slot equipment picker, on their shipped
// layouts: what they list, the marks, the requests each tap sends to the loopback
// peer and what the replies (success and refusal) leave on screen.

#include "ItemBagsTestSupport.h"

#include "Game/General/GerData.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Item/ZR_LayerListItemSale.h"
#include "Game/Item/ZR_NodeDivideUnit.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Window/ZR_LayerRewardMore.h"

namespace test_item_sale_picker {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace bagtest;
using hubtest::deliver;
using hubtest::framesOf;
using zrtest::LoopbackGameServer;

namespace {

// 101 (3 stars), 105 (1 star), 107 (1 star) free; 102 worn by general 9001; 103 armour free.
const std::vector<Owned> kBag = {
    {101, 11001, 1, 0}, {105, 11903, 1, 0}, {107, 11903, 1, 0}, {103, 12001, 1, 0}, {202, 19001, 3, 0}};
const std::vector<Worn> kWorn = {{102, 11002, 9001, 1}};

class SaleTest : public BagTest {};

std::string saleFrame(const std::vector<unsigned long long>& uids)
{
    std::string payload = hex(uids.size(), 2);
    for (unsigned long long uid : uids) payload += hex(uid, 8);
    return zrtest::ToHex(LoopbackGameServer::Frame(10607, zrtest::HexBytes(payload)));
}

std::vector<unsigned long long> marked(CCArray* items)
{
    std::vector<unsigned long long> out;
    for (unsigned int i = 0; i < items->count(); ++i)
    {
        ItemData* item = static_cast<ItemData*>(items->objectAtIndex(i));
        if (item->getReadyForSell()) out.push_back(item->getItemUID());
    }
    return out;
}

TEST_F(SaleTest, ListsFreeEquipmentMarksRowsAndSellsTheMarkedOnes)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ItemManager* manager = fillBag(kBag, kWorn);
    ZR_LayerWindow* parent = plainWindow();
    ZR_LayerListItemSale* list = ZR_LayerListItemSale::create(8);
    ASSERT_NE(nullptr, list);
    parent->pushLayer(list, false);
    CCTableView* table = list->getTableView();
    ASSERT_NE(nullptr, table);

    // Worn equipment is never listed; rows are in the manager's order, in sale mode.
    std::vector<unsigned long long> free;
    for (unsigned long long uid : uidsOf(manager->getEquipArray()))
        if (uid != 102) free.push_back(uid);
    EXPECT_EQ(free, uidsOf(list->getCandidates()));
    EXPECT_EQ(free, rowUids(table));
    EXPECT_EQ(8, rowContent<ZR_NodeItemUnit>(table, 0)->getSubType());
    EXPECT_EQ("0", labelText(countLabel(list)));

    // Commit with nothing marked: no request, the notice.
    list->onSaleClicked(nullptr);
    PumpFrames(2);
    EXPECT_TRUE(framesOf(server, 10607).empty());
    EXPECT_EQ((std::vector<std::string>{"未选择道具分解."}), dialogs.lites);

    // The row's sale toggle marks its item and recounts; twice unmarks it.
    ZR_NodeItemUnit* row = rowContent<ZR_NodeItemUnit>(table, 0);
    unsigned long long first = row->getItemUID();
    row->onSaleClicked(nullptr);
    EXPECT_EQ("1", labelText(countLabel(list)));
    row->onSaleClicked(nullptr);
    EXPECT_EQ("0", labelText(countLabel(list)));
    row->onSaleClicked(nullptr);

    // Auto choose marks the items below 3 stars and leaves a hand-marked 3-star one marked.
    list->onAutoClicked(nullptr);
    PumpFrames(2);
    std::vector<unsigned long long> want = {first};
    for (unsigned long long uid : free)
    {
        ItemData* item = manager->getItemDataByUID(uid);
        if (uid != first && manager->getItemTempleteByID(item->getItemID())->getItemStar() < 3) want.push_back(uid);
    }
    std::sort(want.begin(), want.end());
    std::vector<unsigned long long> now = marked(manager->getItemDataArray());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(want, now);
    EXPECT_EQ(std::to_string(want.size()), labelText(countLabel(list)));

    list->onSaleClicked(nullptr);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 10607, 1));
    EXPECT_EQ(saleFrame(marked(manager->getItemDataArray())), framesOf(server, 10607)[0]);
    ASSERT_FALSE(dialogs.waits.empty());
    EXPECT_FLOAT_EQ(15.0f, dialogs.waits.back().seconds);

    // The reply: the manager removes the sold items, the list rebuilds and shows what the sale gave.
    server.send(LoopbackGameServer::Frame(10608, zrtest::HexBytes("01 00 02 01 52 6C 00 00 01 F4 01 52 6D 00 00 00 02")));
    ASSERT_TRUE(hubtest::pumpUntil([&] { return dynamic_cast<ZR_LayerRewardMore*>(list->getSubLayer()) != nullptr; }));
    for (unsigned long long uid : want) EXPECT_EQ(nullptr, manager->getItemDataByUID(uid)) << uid;
    EXPECT_EQ(free.size() - want.size(), list->numberOfCellsInTableView(table));
    EXPECT_EQ("0", labelText(countLabel(list)));
}

TEST_F(SaleTest, RefusedSaleKeepsTheListAndCloseClearsTheMarks)
{
    ItemManager* manager = fillBag(kBag, kWorn);
    ZR_LayerWindow* parent = plainWindow();
    ZR_LayerListItemSale* list = ZR_LayerListItemSale::create(8);
    parent->pushLayer(list, false);
    list->onAutoClicked(nullptr);
    PumpFrames(2);
    unsigned int rows = list->numberOfCellsInTableView(list->getTableView());

    // Refused: the manager clears the marks, the window opens nothing.
    deliver(manager, 10608, "03");
    deliver(list, 10608, "03");
    EXPECT_EQ(nullptr, list->getSubLayer());
    EXPECT_EQ(rows, list->numberOfCellsInTableView(list->getTableView()));

    list->onAutoClicked(nullptr);
    PumpFrames(2);
    EXPECT_FALSE(marked(manager->getItemDataArray()).empty());
    list->onCloseClicked(nullptr);
    EXPECT_TRUE(marked(manager->getItemDataArray()).empty());

    // A successful reply with no entries still opens the pop-up.
    ZR_LayerListItemSale* again = ZR_LayerListItemSale::create(8);
    parent->pushLayer(again, false);
    deliver(again, 10608, "01 00 00");
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerRewardMore*>(again->getSubLayer()));
}

TEST_F(SaleTest, SellRowOpensTheSellListOfItsEquipmentBagOnly)
{
    fillBag(kBag, kWorn);
    ZR_LayerWindow* parent = plainWindow();
    ZR_LayerListEquip* bag = ZR_LayerListEquip::create(0);
    parent->pushLayer(bag, false);
    ZR_NodeDivideUnit* row = rowContent<ZR_NodeDivideUnit>(bag->getTableView(), 0);
    ASSERT_NE(nullptr, row);
    row->onDivideClick(nullptr);
    ZR_LayerListItemSale* sale = dynamic_cast<ZR_LayerListItemSale*>(parent->getSubLayer());
    ASSERT_NE(nullptr, sale);
    EXPECT_EQ(8, sale->getSubType());

    // A row owned by another kind of window does nothing.
    ZR_NodeDivideUnit* stray = ZR_NodeDivideUnit::create(parent);
    ASSERT_NE(nullptr, stray);
    stray->onDivideClick(nullptr);
    EXPECT_EQ(sale, parent->getSubLayer());
}

// ---- slot equipment picker ----

class PickerTest : public BagTest {
protected:
    // General 9001 at lineup position 0 wearing 102 in slot 1; general 9002 in lieutenant slot 2 wearing 103.
    void standUp(ItemManager* manager)
    {
        ZR_TeamData* team = ZR_TeamData::getInstance();
        TeamDataStruct* member = team->getTeamMemberByIndex(0);
        GerData* ger = new GerData();
        ger->setGerID(9001);
        member->ger = ger;
        member->item[0] = manager->getItemDataByUID(102);
        CC_SAFE_RETAIN(member->item[0]);
        LieutenantData* aid = team->getLiMemberByIndex(2);
        GerData* lieutenant = new GerData();
        lieutenant->setGerID(9002);
        aid->setGer(lieutenant);
        lieutenant->release();
        aid->setEquip2(manager->getItemDataByUID(103));
    }
};

// bag: 101, 105 free weapons, 104 weapon worn by 9003, 102 worn by 9001 (slot 1), 103 armour worn by 9002.
const std::vector<Owned> kPickerBag = {{101, 11001, 1, 0}, {105, 11903, 1, 0}, {103, 12001, 1, 0}, {106, 12001, 1, 0}};
const std::vector<Worn> kPickerWorn = {{102, 11002, 9001, 1}, {104, 11001, 9003, 1}};

TEST_F(PickerTest, ListsFreeItemsThenOthersWornAndShowsTheWornOneAtTheTop)
{
    ItemManager* manager = fillBag(kPickerBag, kPickerWorn);
    standUp(manager);
    ZR_LayerListEquipChange* picker = ZR_LayerListEquipChange::create(4, 1, 102, 9001);
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ(102u, picker->getCurrentUID());

    std::vector<unsigned long long> freeWeapons, wornWeapons;
    for (unsigned long long uid : uidsOf(manager->getWeaponArray()))
    {
        if (uid == 102) continue;
        (manager->getItemDataByUID(uid)->getItemGerID() ? wornWeapons : freeWeapons).push_back(uid);
    }
    std::vector<unsigned long long> want = freeWeapons;
    want.insert(want.end(), wornWeapons.begin(), wornWeapons.end());
    EXPECT_EQ((std::vector<unsigned long long>{101, 105, 104}).size(), want.size());
    EXPECT_EQ(want, uidsOf(picker->getCandidates()));
    EXPECT_EQ(want, rowUids(picker->getTableView()));
    EXPECT_EQ(4, rowContent<ZR_NodeItemUnit>(picker->getTableView(), 0)->getSubType());

    CCNode* holder = picker->getHolder();
    ASSERT_NE(nullptr, holder);
    ZR_NodeItemUnit* worn = findNode<ZR_NodeItemUnit>(holder);
    ASSERT_NE(nullptr, worn);
    EXPECT_EQ(102u, worn->getItemUID());
    EXPECT_EQ(0, worn->getSubType());
    // The table stands in the shorter area under the worn item.
    EXPECT_LT(picker->getListArea()->getContentSize().height, 300.0f);
}

TEST_F(PickerTest, EmptySlotAndLieutenantSlotsAndGeneralsNotStanding)
{
    ItemManager* manager = fillBag(kPickerBag, kPickerWorn);
    standUp(manager);
    struct Case
    {
        int kind;
        unsigned char slot;
        unsigned long long worn, ger;
        unsigned long long current;
        bool holderShown;
    };
    const Case cases[] = {
        {5, 2, 0, 9001, 0, false},      // empty slot: every armour listed, holder hidden
        {5, 2, 103, 9002, 103, true},   // lieutenant slot 2 of 9002
        {4, 1, 0, 9999, 0, false},      // neither in the lineup nor a lieutenant
        {7, 4, 0, 9002, 0, false},      // a lieutenant's treasure slot finds nothing
        {4, 9, 0, 9001, 0, false},      // a slot without candidates
    };
    for (const Case& c : cases)
    {
        ZR_LayerListEquipChange* picker = ZR_LayerListEquipChange::create(c.kind, c.slot, c.worn, c.ger);
        ASSERT_NE(nullptr, picker);
        EXPECT_EQ(c.current, picker->getCurrentUID()) << c.ger << "/" << (int)c.slot;
        EXPECT_EQ(c.holderShown, picker->getHolder()->isVisible()) << c.ger << "/" << (int)c.slot;
        ASSERT_NE(nullptr, picker->getTableView());
        std::vector<unsigned long long> listed = uidsOf(picker->getCandidates());
        EXPECT_EQ(listed.end(), std::find(listed.begin(), listed.end(), c.current == 0 ? 1ull : c.current));
        if (c.kind == 5 && c.worn == 0) EXPECT_EQ(2u, listed.size());
        if (c.slot == 9) EXPECT_TRUE(listed.empty());
        if (c.worn == 0) EXPECT_GT(picker->getListArea()->getContentSize().height, 300.0f);
    }
}

TEST_F(PickerTest, ChangeSendsTheEquipRequestAndOnlySuccessClosesThePicker)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ItemManager* manager = fillBag(kPickerBag, kPickerWorn);
    standUp(manager);
    ZR_LayerWindow* page = plainWindow();
    CCNode* scene = page->getParent();
    ZR_LayerListEquipChange* picker = ZR_LayerListEquipChange::create(4, 1, 102, 9001);
    picker->retain();
    page->pushLayer(picker, true);
    ASSERT_EQ(scene, picker->getParent());

    // The weapon worn by general 9003 (the last row): the request names 9001, slot 1, the item and 9003.
    CCTableView* table = picker->getTableView();
    unsigned int last = picker->numberOfCellsInTableView(table) - 1;
    ZR_NodeItemUnit* row = rowContent<ZR_NodeItemUnit>(table, last);
    ASSERT_EQ(104u, row->getItemUID());
    row->onChangeClicked(nullptr);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 10611, 1));
    std::string want = zrtest::ToHex(LoopbackGameServer::Frame(
        10611, zrtest::HexBytes(hex(9001, 8) + "01 " + hex(104, 8) + hex(9003, 8))));
    EXPECT_EQ(want, framesOf(server, 10611)[0]);

    // Refused: the picker stays, the wait box goes and the player is told.
    server.send(LoopbackGameServer::Frame(10612, zrtest::HexBytes("02")));
    ASSERT_TRUE(hubtest::pumpUntil([&] { return !dialogs.lites.empty(); }));
    EXPECT_EQ("装备失败", dialogs.lites.back());
    EXPECT_EQ(scene, picker->getParent());
    EXPECT_GE(dialogs.removals, 1);
    EXPECT_EQ(9003u, manager->getItemDataByUID(104)->getItemGerID());

    // Accepted: the manager moves the item, the picker closes and the page comes back.
    server.send(LoopbackGameServer::Frame(10612, zrtest::HexBytes("01 " + hex(9001, 8) + "01 " + hex(104, 8))));
    ASSERT_TRUE(hubtest::pumpUntil([&] { return page->getParent() == scene; }));
    EXPECT_EQ(nullptr, picker->getParent());
    EXPECT_EQ(9001u, manager->getItemDataByUID(104)->getItemGerID());
    EXPECT_EQ(1u, dialogs.lites.size());
    picker->release();
}

}  // namespace

}  // namespace test_item_sale_picker
