// The main screen's strengthening suggestion for a treasure opens the refine
// screen over the main screen and closes; a treasure no longer owned opens nothing.

#include "../Item/ItemBagsTestSupport.h"

#include "Game/Role/ZR_LayerAutoMatic.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Upgrade/ZR_LayerTreasureEnhance.h"

namespace test_treasure_guide {

using namespace bagtest;

namespace {

// Enters the hub's main layer, pushes a suggestion popup holding one treasure UID onto it and
// presses its go button, once with a UID that is in the bag and once with one that is not. The
// outcome is read from the main layer's children, the recorded notices and the hub's current
// sub-layer.
class TreasureGuideTest : public BagTest
{
};

}  // namespace

TEST_F(TreasureGuideTest, TheTreasureSuggestionOpensTheRefineScreenOverTheMainScreen)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    fillBag({{401, 14002, 1, 2}});
    struct Case
    {
        unsigned long long uid;
        bool opens;
    } cases[] = {{401, true}, {77, false}};
    for (const Case& c : cases)
    {
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
        ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
        ASSERT_NE(nullptr, main);
        // Slot 5 alone carries a UID, so the press has just the treasure entry to act on.
        const unsigned long long entries[8] = {0, 0, 0, 0, 0, c.uid, 0, 0};
        ZR_LayerAutoMatic* popup = ZR_LayerAutoMatic::create(entries);
        main->pushLayer(popup, false);
        dialogs.lites.clear();
        popup->onGoIndexClick(nullptr);
        std::vector<ZR_LayerTreasureEnhance*> opened = hubtest::childrenOf<ZR_LayerTreasureEnhance>(main);
        EXPECT_EQ(c.opens ? 1u : 0u, opened.size()) << c.uid;
        if (c.opens)
            EXPECT_EQ(c.uid, opened[0]->getItemID());
        // The popup goes away only if a screen opened; for 77 it must still be a child of the main
        // layer.
        EXPECT_EQ(c.opens, hubtest::childrenOf<ZR_LayerAutoMatic>(main).empty()) << c.uid;
        EXPECT_TRUE(dialogs.lites.empty()) << c.uid;
        EXPECT_EQ(main, hub->getSubLayer()) << c.uid;
        zrtest::PumpFrames(1);
    }
}

}  // namespace test_treasure_guide
