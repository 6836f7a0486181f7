// The general screens from their shipped layouts in the hub on the three design
// sizes: the roster, the picker, the sell screen and the handbook between the
// hub's header and command bar, their lists taking the room a taller screen
// gives; the general detail's pages over the hub on an opaque panel
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_LayerGerSell.h"
#include "Game/General/ZR_LayerShowPic.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ItemManager.h"
#include "Game/Team/ZR_TeamData.h"

namespace test_general_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// In place of the hub's content, as the main screen opens its pages.
CCNode* inPlaceOfContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, true);
    return window;
}

template <class W>
ListsOf listOf(CCScrollView* (*list)(W*))
{
    return [list](CCNode* screen) {
        W* window = dynamic_cast<W*>(screen);
        return std::vector<CCScrollView*>{window ? list(window) : nullptr};
    };
}

CCScrollView* rosterTable(ZR_NodeGerList* w) { return w->getTableView(); }
CCScrollView* sellTable(ZR_LayerGerSell* w) { return w->getTableView(); }
CCScrollView* handbookView(ZR_LayerShowPic* w) { return w->getScrollView(); }

ScreenCase detailPage(const char* name, int tab)
{
    return {name, Place::kPopup, [tab](ZR_SceneMain*) -> CCNode* {
                ZR_LayerGerDetail* detail = ZR_LayerGerDetail::createWithGerID(201);
                if (detail)
                {
                    CCDirector::sharedDirector()->getRunningScene()->addChild(detail, 4);
                    detail->changeByIndex(tab);
                }
                return detail;
            }};
}

const std::vector<ScreenCase>& generalScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"roster", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_NodeGerList::create(0, 0, 1)); },
         listOf(rosterTable)},
        {"picker", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_NodeGerList::create(2)); }, listOf(rosterTable)},
        {"sell", Place::kBetweenBars, [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerGerSell::create()); },
         listOf(sellTable)},
        {"handbook_generals", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerShowPic::create()); }, listOf(handbookView)},
        {"handbook_equipment", Place::kBetweenBars,
         [](ZR_SceneMain* hub) {
             ZR_LayerShowPic* handbook = ZR_LayerShowPic::create();
             CCNode* root = inPlaceOfContent(hub, handbook);
             if (handbook)
             {
                 handbook->onEquipClicked(nullptr);
                 handbook->onResetWnd();
             }
             return root;
         },
         listOf(handbookView)},
        detailPage("general_detail_attributes", 0),
        detailPage("general_detail_skills", 1),
        detailPage("general_detail_destinies", 2),
        detailPage("general_detail_talents", 3),
    };
    return cases;
}

class GeneralScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_RoleData::getInstance()->setLevel(30);
        const unsigned short types[] = {10001, 10003, 10010, 10005, 10012, 10008};
        const unsigned short qualities[] = {12, 0, 3, 21, 0, 7};
        for (int i = 0; i < 6; ++i)
        {
            GerData* ger = new GerData();
            ger->setGerID(200 + i);
            ger->setGerTypeID(types[i]);
            ger->setGerQuallity(qualities[i]);
            ger->setGerLevel((unsigned short)(10 + 7 * i));
            ger->setGerAttack(300 + 10 * i);
            ger->setGerHpMax(3000 + 100 * i);
            ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
            ger->release();
        }
        // General 201 stands at the first lineup position, as the stand-up reply puts it.
        hubtest::deliver(ZR_TeamData::getInstance(), 10408, "01 01 00 00 00 00 00 00 00 C9");
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(GeneralScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(GeneralScreenSizesTest, EveryButtonDoesSomething)
{
    static const IdleButtons idle = {
        // The page and kingdom tabs already shown: they only redraw the same choice.
        {"handbook_generals", {1, 3}},
        {"handbook_equipment", {2, 3}},
        // The detail's tab already shown (tabs 0 to 3 in the cases' order).
        {"general_detail_attributes", {1}},
        {"general_detail_skills", {2}},
        {"general_detail_destinies", {3}},
        {"general_detail_talents", {4}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

INSTANTIATE_TEST_SUITE_P(Screens, GeneralScreenSizesTest, ::testing::ValuesIn(generalScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_general_screen_sizes
