#ifndef ZR_TESTS_ITEM_BAGS_TEST_SUPPORT_H
#define ZR_TESTS_ITEM_BAGS_TEST_SUPPORT_H

// Shared pieces of the bag screen tests: the portrait stage, a bag filled from
// reply fixtures (10602 bag, 10605 worn equipment), pushes that add, change and
// delete items, and looks into the tables the screens place.

#include "HexBytes.h"
#include "../Role/HubScreensTestSupport.h"

#include "DataFixtures.h"
#include "NodesStage.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Shop/ZR_ShopManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bagtest {

using zrtest::PumpFrames;
using zrtest::ConnectClient;

// Templates the shipped table lacks: a 1-star weapon, equipment fragments and a second box.
const char* const kExtraTemplates =
    "<Item Id=\"11903\" Type=\"1\" Name=\"木剑\" Desc=\"木剑。\" Icon=\"images/item/icon_11001.png\" "
    "Card=\"images/item/card_11001.png\" Star=\"1\" RankMax=\"10\" Cost=\"100\" Stack=\"false\" ComposeItemID=\"0\" "
    "ComposeNeedNum=\"0\" ComposeCommonMaxNum=\"0\" newItemID=\"0\" breakthroughID=\"0\"/>"
    "<Item Id=\"21901\" Type=\"21\" Name=\"破军刀碎片\" Desc=\"\" Icon=\"images/item/icon_21001.png\" "
    "Card=\"images/item/card_21001.png\" Star=\"5\" RankMax=\"0\" Cost=\"10\" Stack=\"true\" ComposeItemID=\"11002\" "
    "ComposeNeedNum=\"30\" ComposeCommonMaxNum=\"0\" newItemID=\"0\" breakthroughID=\"0\"/>"
    "<Item Id=\"21902\" Type=\"21\" Name=\"青锋剑碎片\" Desc=\"\" Icon=\"images/item/icon_21001.png\" "
    "Card=\"images/item/card_21001.png\" Star=\"3\" RankMax=\"0\" Cost=\"10\" Stack=\"true\" ComposeItemID=\"11001\" "
    "ComposeNeedNum=\"10\" ComposeCommonMaxNum=\"0\" newItemID=\"0\" breakthroughID=\"0\"/>"
    "<Item Id=\"21903\" Type=\"22\" Name=\"玄铁甲碎片\" Desc=\"\" Icon=\"images/item/icon_21001.png\" "
    "Card=\"images/item/card_21001.png\" Star=\"4\" RankMax=\"0\" Cost=\"10\" Stack=\"true\" ComposeItemID=\"12001\" "
    "ComposeNeedNum=\"50\" ComposeCommonMaxNum=\"0\" newItemID=\"0\" breakthroughID=\"0\"/>"
    "<Item Id=\"21904\" Type=\"23\" Name=\"追风马碎片\" Desc=\"\" Icon=\"images/item/icon_21001.png\" "
    "Card=\"images/item/card_21001.png\" Star=\"4\" RankMax=\"0\" Cost=\"10\" Stack=\"true\" ComposeItemID=\"13001\" "
    "ComposeNeedNum=\"50\" ComposeCommonMaxNum=\"0\" newItemID=\"0\" breakthroughID=\"0\"/>"
    "<Item Id=\"21905\" Type=\"21\" Name=\"破军刀残片\" Desc=\"\" Icon=\"images/item/icon_21001.png\" "
    "Card=\"images/item/card_21001.png\" Star=\"5\" RankMax=\"0\" Cost=\"10\" Stack=\"true\" ComposeItemID=\"11002\" "
    "ComposeNeedNum=\"50\" ComposeCommonMaxNum=\"0\" newItemID=\"0\" breakthroughID=\"0\"/>"
    "<Item Id=\"24902\" Type=\"24\" Name=\"白银宝箱\" Desc=\"白银宝箱。\" Icon=\"images/item/icon_24001.png\" "
    "Card=\"images/item/card_24001.png\" Star=\"3\" RankMax=\"0\" Cost=\"100\" Stack=\"true\" ComposeItemID=\"0\" "
    "ComposeNeedNum=\"0\" ComposeCommonMaxNum=\"0\" newItemID=\"0\" breakthroughID=\"0\"/>";

inline std::string hex(unsigned long long v, int bytes)
{
    return zrtest::HexOf(v, bytes);
}

struct Owned
{
    unsigned long long uid;
    unsigned short type;
    unsigned short number;
    unsigned char rank;
};

struct Worn
{
    unsigned long long uid;
    unsigned short type;
    unsigned long long gerID;
    unsigned char pos;
};

// A bag of every kind the bag screens list, and the item a lineup general wears.
const std::vector<Owned> kMixedBag = {
    {101, 11001, 1, 0}, {103, 12001, 1, 12}, {104, 13001, 1, 3}, {105, 11903, 1, 0}, {108, 11002, 1, 9},
    {106, 14001, 1, 0}, {201, 24001, 250, 0}, {202, 19001, 3, 0}, {203, 24902, 4, 0}, {301, 21902, 12, 0},
};
const std::vector<Worn> kMixedWorn = {{102, 11002, 9001, 1}};

// A bag record of 10602 and 10613.
inline std::string bagRecord(const Owned& o)
{
    return hex(o.uid, 8) + hex(o.type, 2) + hex(1, 1) + hex(o.rank, 1) + hex(o.number, 2) + hex(0, 4) + hex(0, 2);
}

// An equipment record of 10605.
inline std::string wornRecord(const Worn& w)
{
    return hex(w.uid, 8) + hex(w.type, 2) + hex(1, 1) + hex(0, 1) + hex(w.gerID, 8) + hex(w.pos, 1) + hex(0, 4) +
           hex(0, 2);
}

inline std::string bagPayload(const std::vector<Owned>& items)
{
    std::string out = "01 01 " + hex(items.size(), 2);
    for (const Owned& o : items) out += bagRecord(o);
    return out;
}

inline std::string newItemsPayload(const std::vector<Owned>& items)
{
    std::string out = hex(items.size(), 2);
    for (const Owned& o : items) out += bagRecord(o);
    return out;
}

inline std::string wornPayload(const std::vector<Worn>& items)
{
    std::string out = hex(items.size(), 2);
    for (const Worn& w : items) out += wornRecord(w);
    return out;
}

inline std::string deletePayload(const std::vector<unsigned long long>& uids)
{
    std::string out = hex(uids.size(), 2);
    for (unsigned long long uid : uids) out += hex(uid, 8);
    return out;
}

// The item manager as the loading scene leaves it, with the extra templates and a bag.
inline ItemManager* fillBag(const std::vector<Owned>& owned, const std::vector<Worn>& worn = {})
{
    static int serial = 0;
    ItemManager* manager = ItemManager::getInstance();
    std::string name = "xml/item/bags_fixture_" + std::to_string(++serial) + ".xml";
    zrtest::WriteDataFile(name, std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<items>") + kExtraTemplates +
                                    "</items>");
    EXPECT_TRUE(manager->initItemTemplete(name.c_str()));
    hubtest::deliver(manager, 10602, bagPayload(owned));
    if (!worn.empty()) hubtest::deliver(manager, 10605, wornPayload(worn));
    return manager;
}

inline std::vector<unsigned long long> uidsOf(cocos2d::CCArray* items)
{
    std::vector<unsigned long long> out;
    for (unsigned int i = 0; items && i < items->count(); ++i)
        out.push_back(static_cast<ItemData*>(items->objectAtIndex(i))->getItemUID());
    return out;
}

// The first node of class T under `node` (itself included), depth first.
template <class T>
T* findNode(cocos2d::CCNode* node)
{
    if (!node) return nullptr;
    if (T* t = dynamic_cast<T*>(node)) return t;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* t = findNode<T>((cocos2d::CCNode*)children->objectAtIndex(i))) return t;
    return nullptr;
}

// The nodes of class T under `node`, depth first.
template <class T>
void findNodes(cocos2d::CCNode* node, std::vector<T*>& out)
{
    if (!node) return;
    if (T* t = dynamic_cast<T*>(node)) out.push_back(t);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        findNodes<T>((cocos2d::CCNode*)children->objectAtIndex(i), out);
}

// The node of one row the table shows now (built when it is off screen), or null.
template <class T>
T* rowContent(cocos2d::extension::CCTableView* table, unsigned int idx)
{
    cocos2d::extension::CCTableViewCell* cell = table->cellAtIndex(idx);
    if (!cell) cell = table->getDataSource()->tableCellAtIndex(table, idx);
    cocos2d::CCArray* children = cell ? cell->getChildren() : nullptr;
    return children && children->count() ? dynamic_cast<T*>((cocos2d::CCObject*)children->objectAtIndex(0)) : nullptr;
}

// Unique ids of the bag cells of every row, in row order (0 for a row without one).
inline std::vector<unsigned long long> rowUids(cocos2d::extension::CCTableView* table, unsigned int first = 0)
{
    std::vector<unsigned long long> out;
    unsigned int n = table->getDataSource()->numberOfCellsInTableView(table);
    for (unsigned int i = first; i < n; ++i)
    {
        ZR_NodeItemUnit* unit = rowContent<ZR_NodeItemUnit>(table, i);
        out.push_back(unit ? unit->getItemUID() : 0);
    }
    return out;
}

// The first node with this tag under `node`, depth first.
inline cocos2d::CCNode* findTagged(cocos2d::CCNode* node, int tag)
{
    if (!node) return nullptr;
    if (node->getTag() == tag) return node;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (cocos2d::CCNode* n = findTagged((cocos2d::CCNode*)children->objectAtIndex(i), tag)) return n;
    return nullptr;
}

// A plain window on the running scene, the logic parent of the screens under test.
inline ZR_LayerWindow* plainWindow()
{
    ZR_LayerWindow* window = new ZR_LayerWindow();
    window->init();
    window->autorelease();
    cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(window);
    return window;
}

// The nodes of class T outside the table rows, depth first.
template <class T>
void ownNodes(cocos2d::CCNode* node, std::vector<T*>& out)
{
    if (!node || dynamic_cast<cocos2d::extension::CCTableView*>(node)) return;
    if (T* t = dynamic_cast<T*>(node)) out.push_back(t);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        ownNodes<T>((cocos2d::CCNode*)children->objectAtIndex(i), out);
}

// The screen's own count label: the first CCLabelFX outside the table rows.
inline cocos2d::CCLabelFX* countLabel(cocos2d::CCNode* node)
{
    if (!node || dynamic_cast<cocos2d::extension::CCTableView*>(node)) return nullptr;
    if (cocos2d::CCLabelFX* l = dynamic_cast<cocos2d::CCLabelFX*>(node)) return l;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (cocos2d::CCLabelFX* l = countLabel((cocos2d::CCNode*)children->objectAtIndex(i))) return l;
    return nullptr;
}

inline std::string labelText(cocos2d::CCLabelTTF* label)
{
    return label ? std::string(label->getString()) : std::string("<none>");
}

inline bool onScreen(cocos2d::CCNode* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Every test runs on the 640x960 portrait stage with the managers made as the loading scene makes them.
class BagTest : public hubtest::HubScreensTest {
protected:
    BagTest() : stage(zr_test::portraitStage()) {}
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_ShopManager::getInstance();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_ShopManager::destroyInstance();
        ItemManager::destroyInstance();
    }

    zr_test::ScopedStage stage;
};

}  // namespace bagtest

#endif
