#ifndef ZR_TESTS_TRAINING_COMPOSE_TEST_SUPPORT_H
#define ZR_TESTS_TRAINING_COMPOSE_TEST_SUPPORT_H

// The fragment compose screen and its row on their shipped layouts: fragment
// templates the shipped table lacks, a bag filled through the bag reply, and
// the rows a compose table shows.

#include "../General/GeneralScreensTestSupport.h"
#include "../Item/ItemBagsTestSupport.h"

#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Training/ZR_LayerGerUnion.h"
#include "Game/Training/ZR_LayerItemUnionUnit.h"

#include <string>
#include <vector>

namespace composetest {

// General fragments (type 20) of shipped generals: 10010 and 10012 have 3
// stars, 10003 4, 10001 5, 10013 2; an equipment fragment (type 21) of the
// 3-star 青锋剑 (11001).
struct Fragment
{
    unsigned short id;
    unsigned char type;
    unsigned char star;
    unsigned short target;
    unsigned short need;
    unsigned short most;
};

const Fragment kFragments[] = {
    {29001, 20, 2, 10010, 10, 3}, {29002, 20, 3, 10003, 50, 5}, {29003, 20, 4, 10001, 50, 5},
    {29004, 20, 2, 10012, 10, 0}, {29005, 20, 3, 10003, 10, 5}, {29006, 20, 3, 10003, 10, 0},
    {29007, 20, 1, 10013, 10, 3}, {29101, 21, 2, 11001, 10, 5},
};

inline std::string fragmentTemplates()
{
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<items>";
    for (const Fragment& f : kFragments)
    {
        char row[512];
        snprintf(row, sizeof(row),
                 "<Item Id=\"%u\" Type=\"%u\" Name=\"碎片%u\" Desc=\"\" Icon=\"images/item/icon_20001.png\" "
                 "Card=\"images/item/card_20001.png\" Star=\"%u\" RankMax=\"0\" Cost=\"10\" Stack=\"true\" "
                 "ComposeItemID=\"%u\" ComposeNeedNum=\"%u\" ComposeCommonMaxNum=\"%u\" newItemID=\"0\" "
                 "breakthroughID=\"0\"/>",
                 f.id, f.type, f.id, f.star, f.target, f.need, f.most);
        out += row;
    }
    return out + "</items>";
}

// The item manager with the fragment templates and this bag (uid, template, number, rank).
inline ItemManager* fillComposeBag(const std::vector<bagtest::Owned>& owned)
{
    static int serial = 0;
    ItemManager* manager = ItemManager::getInstance();
    std::string name = "xml/item/compose_fixture_" + std::to_string(++serial) + ".xml";
    zrtest::WriteDataFile(name, fragmentTemplates());
    EXPECT_TRUE(manager->initItemTemplete(name.c_str()));
    hubtest::deliver(manager, 10602, bagtest::bagPayload(owned));
    return manager;
}

// The rows the compose table shows, in row order.
inline std::vector<ZR_LayerItemUnionUnit*> composeRows(ZR_LayerGerUnion* screen)
{
    std::vector<ZR_LayerItemUnionUnit*> out;
    cocos2d::extension::CCTableView* table = screen ? screen->getTableView() : nullptr;
    for (unsigned int i = 0; table && i < screen->numberOfCellsInTableView(table); ++i)
        out.push_back(bagtest::rowContent<ZR_LayerItemUnionUnit>(table, i));
    return out;
}

// The template ids of the listed stacks, in list order.
inline std::vector<unsigned short> listedTemplates(ZR_LayerGerUnion* screen)
{
    std::vector<unsigned short> out;
    cocos2d::CCArray* list = screen->getList();
    for (unsigned int i = 0; list && i < list->count(); ++i)
        out.push_back(static_cast<ItemData*>(list->objectAtIndex(i))->getItemID());
    return out;
}

}  // namespace composetest

#endif
