/*
 * Loads small item, price and recipe tables into the item manager and opens screens over an
 * equipment bag, so that tests can compare labels with numbers known here. SetUp() writes and
 * loads the tables and connects; overList() then puts the bag on the scene with a window pushed
 * over it, and reply() plays the server's part. EnhanceView and ForgeView read bound members from
 * the live screens. The ids, the XML and coin3() repeat the same numbers and have to be changed
 * together.
 */
#ifndef ZR_TESTS_UPGRADE_ITEM_RANKUP_TEST_SUPPORT_H
#define ZR_TESTS_UPGRADE_ITEM_RANKUP_TEST_SUPPORT_H

// The equipment rank-up screen, its material picker and the god forge from their
// shipped layouts on the phone stage, over item templates, rank-up prices and a
// god-forge recipe of the tests' own; replies reach the item manager first and
// the screen second, as the dispatcher hands them out.

#include "../Item/ItemWidgetsTestSupport.h"
#include "../Role/HubScreensTestSupport.h"

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/General/GerData.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Upgrade/ZR_LayerItemEnhance.h"
#include "Game/Upgrade/ZR_LayerItemForge.h"
#include "Game/Upgrade/ZR_LayerListItemEnhance.h"

#include <string>
#include <vector>

namespace rankup {

using itemtest::U8;
using itemtest::U64;

enum
{
    kBlade = 63001,     // weapon, 3 stars, attack 100 and HP 50; forges into kGodBlade by recipe 63001
    kGodBlade = 63002,  // 4 stars, attack 300, HP 120, kind 3
    kArmour = 63003,    // armour, 2 stars, no forge target
    kCharm = 63010,     // treasure
    kOre = 63020,       // forge material, stackable
    kJade = 63021,      // forge material, stackable
};

// Attribute type 1 is attack and type 2 HP, as the enum's notes give them. Only 63001 carries
// newItemID and breakthroughID, which makes it the one item that can be forged; only the two
// materials stack.
inline const char* kTemplates =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<items>"
    "<Item Id=\"63001\" Type=\"1\" Name=\"试炼刀\" Desc=\"\" Icon=\"images/item/icon_11002.png\" "
    "Card=\"images/item/card_11002.png\" Star=\"3\" RankMax=\"10\" Cost=\"300\" Stack=\"false\" newItemID=\"63002\" "
    "breakthroughID=\"63001\"><Attribute Type=\"1\" Value=\"100\"/><Attribute Type=\"2\" Value=\"50\"/></Item>"
    "<Item Id=\"63002\" Type=\"1\" Name=\"神炼刀\" Desc=\"\" Icon=\"images/item/icon_11002.png\" "
    "Card=\"images/item/card_11002.png\" Star=\"4\" RankMax=\"10\" Cost=\"400\" Stack=\"false\">"
    "<Attribute Type=\"1\" Value=\"300\"/><Attribute Type=\"2\" Value=\"120\"/><Attribute Type=\"3\" Value=\"10\"/></Item>"
    "<Item Id=\"63003\" Type=\"2\" Name=\"试炼甲\" Desc=\"\" Icon=\"images/item/icon_12001.png\" "
    "Card=\"images/item/card_12001.png\" Star=\"2\" RankMax=\"10\" Cost=\"200\" Stack=\"false\">"
    "<Attribute Type=\"2\" Value=\"300\"/></Item>"
    "<Item Id=\"63010\" Type=\"5\" Name=\"试炼符\" Desc=\"\" Icon=\"images/item/icon_14002.png\" "
    "Card=\"images/item/card_14002.png\" Star=\"4\" RankMax=\"10\" Cost=\"400\" Stack=\"false\">"
    "<Attribute Type=\"3\" Value=\"9\"/></Item>"
    "<Item Id=\"63020\" Type=\"19\" Name=\"玄铁\" Desc=\"\" Icon=\"images/item/icon_19001.png\" "
    "Card=\"images/item/card_19001.png\" Star=\"2\" RankMax=\"0\" Cost=\"20\" Stack=\"true\"/>"
    "<Item Id=\"63021\" Type=\"19\" Name=\"美玉\" Desc=\"\" Icon=\"images/item/icon_no_such.png\" "
    "Card=\"images/item/card_19001.png\" Star=\"2\" RankMax=\"0\" Cost=\"20\" Stack=\"true\"/>"
    "</items>";

// Rank-up prices: coin(star 3, rank q) = 1000 q^2 + 500, but rank 1 costs 90000; star 2 flat.
inline std::string costTable()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ranks>";
    for (int q = 0; q <= 9; ++q)
    {
        // Rank 0 costs 500, rank 2 costs 4500 and rank 9 costs 81500, while rank 1 stands out at
        // 90000, above all the others.
        long long coin = q == 1 ? 90000 : 1000LL * q * q + 500;
        xml += "<rank star=\"3\" quality=\"" + std::to_string(q) + "\" coin=\"" + std::to_string(coin) + "\"/>";
        // Star 2 rises by 1000 a rank, from 1000 at rank 0 to 10000 at rank 9. Star 4 has no rows
        // at all.
        xml += "<rank star=\"2\" quality=\"" + std::to_string(q) + "\" coin=\"" + std::to_string(1000 * (q + 1)) + "\"/>";
    }
    return xml + "</ranks>";
}

// The star 3 price a test expects, by the same formula as costTable(). The table ends at rank 9;
// beyond it this still returns a number that no row backs.
inline long long coin3(int rank)
{
    return rank == 1 ? 90000 : 1000LL * rank * rank + 500;
}

// The recipe of kBlade: 5 of kOre and 2 of kJade.
inline const char* kRecipes =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<gods><ger id=\"63001\"><item typeid=\"63020\" num=\"5\"/>"
    "<item typeid=\"63021\" num=\"2\"/></ger></gods>";

// The screens' bound members, read through derived classes' views of them.
#define RANKUP_ACCESS(screen, type, name) \
    static type* screen::*name##Of() { return &Access::name; }
// Applies the member pointer taken in Access to a plain screen. C++ lets a derived class name a
// protected member only through itself, but the pointer it gets belongs to the base, so s need not
// be an Access and no cast is made.
#define RANKUP_VIEW(screen, type, name) \
    static type* name(screen* s) { return s->*Access::name##Of(); }

struct EnhanceView
{
    struct Access : ZR_LayerItemEnhance
    {
// The list is expanded twice, inside Access for the member pointers and outside for the readers,
// so a new member needs one entry. Its type must be the declared one or the pointer does not
// compile.
#define RANKUP_MEMBERS(X) \
        X(ZR_LayerItemEnhance, cocos2d::CCNode, nodeCover) X(ZR_LayerItemEnhance, cocos2d::CCNode, m_pNodeEnhance) \
        X(ZR_LayerItemEnhance, cocos2d::CCNode, m_pNodeForge) X(ZR_LayerItemEnhance, cocos2d::CCNode, m_pNodeRankMaxTip) \
        X(ZR_LayerItemEnhance, cocos2d::CCNode, m_pCostIcon) X(ZR_LayerItemEnhance, cocos2d::CCNode, m_pEffect) \
        X(ZR_LayerItemEnhance, cocos2d::CCNode, m_pEffect2) X(ZR_LayerItemEnhance, cocos2d::CCLabelFX, m_pItemName) \
        X(ZR_LayerItemEnhance, cocos2d::CCLabelTTF, m_pTextLevel) \
        X(ZR_LayerItemEnhance, cocos2d::CCLabelTTF, m_pTextDetail1) \
        X(ZR_LayerItemEnhance, cocos2d::CCLabelTTF, m_pTextDetail2) \
        X(ZR_LayerItemEnhance, cocos2d::CCLabelTTF, m_pTextCostName) \
        X(ZR_LayerItemEnhance, cocos2d::CCLabelTTF, m_pTextCostCoin) \
        X(ZR_LayerItemEnhance, cocos2d::CCSprite, m_pExpBar) \
        X(ZR_LayerItemEnhance, cocos2d::extension::CCControlButton, m_pButtonCommit) \
        X(ZR_LayerItemEnhance, cocos2d::extension::CCControlButton, m_pButtonChangeCost)
        RANKUP_MEMBERS(RANKUP_ACCESS)
        static cocos2d::CCSprite* star(ZR_LayerItemEnhance* s, int i)
        {
            // An array member does not fit the macros, which expect a single pointer. The index is
            // not checked and must be below kStars.
            cocos2d::CCSprite* (ZR_LayerItemEnhance::*m)[kStars] = &Access::m_pStar;
            return (s->*m)[i];
        }
    };
    RANKUP_MEMBERS(RANKUP_VIEW)
#undef RANKUP_MEMBERS
    static cocos2d::CCSprite* star(ZR_LayerItemEnhance* s, int i) { return Access::star(s, i); }
};

struct ForgeView
{
    struct Access : ZR_LayerItemForge
    {
#define FORGE_MEMBERS(X) \
        X(ZR_LayerItemForge, cocos2d::CCLabelTTF, m_pTextName) X(ZR_LayerItemForge, cocos2d::CCLabelTTF, m_pTextLevel) \
        X(ZR_LayerItemForge, cocos2d::CCNode, m_pEffect) X(ZR_LayerItemForge, cocos2d::CCNode, m_pEffect1)
        FORGE_MEMBERS(RANKUP_ACCESS)
        template <class T, int N>
        static T* at(ZR_LayerItemForge* s, T* (ZR_LayerItemForge::*m)[N], int i) { return (s->*m)[i]; }
        // at() deduces element type and length from the member pointer, so one template serves
        // arrays of different types and sizes. The index is not checked.
        static cocos2d::CCLabelTTF* attr(ZR_LayerItemForge* s, int i) { return at(s, &Access::m_pTextAttr, i); }
        static cocos2d::CCLabelTTF* costName(ZR_LayerItemForge* s, int i) { return at(s, &Access::m_pTextCostName, i); }
        static cocos2d::CCNode* cover(ZR_LayerItemForge* s, int i) { return at(s, &Access::m_pNodeCover, i); }
        static cocos2d::CCNode* icon(ZR_LayerItemForge* s, int i) { return at(s, &Access::m_pCostIcon, i); }
    };
    FORGE_MEMBERS(RANKUP_VIEW)
#undef FORGE_MEMBERS
    static cocos2d::CCLabelTTF* attr(ZR_LayerItemForge* s, int i) { return Access::attr(s, i); }
    static cocos2d::CCLabelTTF* costName(ZR_LayerItemForge* s, int i) { return Access::costName(s, i); }
    static cocos2d::CCNode* cover(ZR_LayerItemForge* s, int i) { return Access::cover(s, i); }
    static cocos2d::CCNode* icon(ZR_LayerItemForge* s, int i) { return Access::icon(s, i); }
};
#undef RANKUP_ACCESS
#undef RANKUP_VIEW

class RankUpTest : public widgettest::WidgetTest
{
public:
    void SetUp() override
    {
        widgettest::WidgetTest::SetUp();
        zrtest::WriteDataFile("xml/item/rankup_items.xml", kTemplates);
        zrtest::WriteDataFile("xml/item/rankup_costs.xml", costTable());
        zrtest::WriteDataFile("xml/item/rankup_recipes.xml", kRecipes);
        ASSERT_TRUE(manager->initItemTemplete("xml/item/rankup_items.xml"));
        // Empties the price list first, so that it holds only this table's rows after loading.
        manager->getItemQualityCostArray()->removeAllObjects();
        ASSERT_TRUE(manager->initQualityCost("xml/item/rankup_costs.xml"));
        ASSERT_TRUE(manager->initItemForgeTemplete("xml/item/rankup_recipes.xml"));
        ZR_RoleData::getInstance()->setLevel(30);
        // Enough for all ten star 3 ranks in a row, which cost 378500 together; a test about too
        // little coin has to lower it.
        ZR_RoleData::getInstance()->setCoin(500000);
        connect();
    }

    // `window` on the scene inside an equipment bag, as the bag cell pushes it.
    template <class W>
    W* overList(W* window)
    {
        // Each call makes a new bag and points list at it. A null window leaves the bag uncovered.
        list = ZR_LayerListEquip::create(0);
        scene->addChild(list);
        if (window)
            list->pushLayer(window, true);
        zr_test::runFrames(1, 1.0f / 60.0f);
        return window;
    }

    // A reply as the dispatcher hands it out: the item manager, then each window.
    template <class... Windows>
    void reply(unsigned short id, const std::string& payload, Windows*... windows)
    {
        hubtest::deliver(manager, id, payload);
        // The braced list runs its entries from left to right, so windows get the message in
        // argument order. Null windows are skipped, and the leading 0 keeps the array from being
        // empty when none are passed.
        int ignored[] = {0, (windows ? (hubtest::deliver(windows, id, payload), 0) : 0)...};
        (void)ignored;
    }

    // The window that stands where the list stood (the list's parent's last child).
    ZR_LayerWindow* inPlace()
    {
        // Null when the scene has no children or the last one is not a window.
        cocos2d::CCArray* children = scene->getChildren();
        return children && children->count()
                   ? dynamic_cast<ZR_LayerWindow*>((cocos2d::CCObject*)children->lastObject())
                   : nullptr;
    }

    // A missing label reads as a marker text, so the comparison fails without a crash.
    static std::string text(cocos2d::CCLabelTTF* label) { return label ? label->getString() : "<none>"; }

    // Null until overList() runs; the scene holds the reference, not this pointer.
    ZR_LayerListEquip* list = nullptr;
};

}  // namespace rankup

#endif
