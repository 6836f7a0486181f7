// The fragment compose screen from its shipped layouts in the hub on the three
// design sizes: between the hub's header and command bar, its list taking the
// room a taller screen gives (../Role/ScreenSizesTestSupport.h).

#include "ComposeTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

namespace test_compose_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

CCNode* inPlaceOfContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, true);
    return window;
}

ListsOf composeTable()
{
    return [](CCNode* screen) {
        ZR_LayerGerUnion* window = dynamic_cast<ZR_LayerGerUnion*>(screen);
        return std::vector<CCScrollView*>{window ? window->getTableView() : nullptr};
    };
}

const std::vector<ScreenCase>& composeScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"fragment_compose", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerGerUnion::create()); }, composeTable()},
    };
    return cases;
}

class ComposeScreenSizesTest : public bagtest::BagTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        bagtest::BagTest::SetUp();
        ZR_GerManager::getInstance();
        // A composable stack with its note, stacks that are not, and universal fragments.
        composetest::fillComposeBag({{1, 29005, 8, 0}, {2, 21142, 2, 0}, {3, 29003, 40, 0}, {4, 29001, 12, 0},
                                     {5, 29004, 4, 0}, {6, 29007, 9, 0}, {7, 21141, 11, 0}});
    }
};

}  // namespace

TEST_P(ComposeScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(ComposeScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, ComposeScreenSizesTest, ::testing::ValuesIn(composeScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_compose_screen_sizes
