// The share window from its shipped layout on the three design sizes, as a
// level-up opens it over the running scene (../Role/ScreenSizesTestSupport.h).

#include "SharingTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "ZR_DescriptionCommonTable.h"

#include "Game/Startup/ZR_LayerWeiboShare.h"

namespace test_share_screen_sizes {

// Runs the shared screen-size checks on the share window. A single ScreenCase tells them how to
// open it, and the two parameterised tests pass that case on with a present() that builds nothing.
// SetUp must come first, as it loads the descriptions and sets the role's level.
USING_NS_CC;
using namespace screensizes;

namespace {

// The builder ignores its scene argument, which is null here, and adds the window to the running
// scene itself. The list is a function-local static, built on first use.
const std::vector<ScreenCase>& shareScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"share", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_LayerWeiboShare* share = ZR_LayerWeiboShare::create();
             if (!share)
                 return nullptr;
             CCDirector::sharedDirector()->getRunningScene()->addChild(share);
             share->setString("主公张三已经35级了", "1350");
             return share;
         }},
    };
    return cases;
}

class ShareScreenSizesTest : public sharing_test::SharingTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        SharingTest::SetUp();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_RoleData::getInstance()->setLevel(35);
    }
    // Drops the role data so that level 35 does not carry over into later tests.
    void TearDown() override
    {
        SharingTest::TearDown();
        ZR_RoleData::destroyInstance();
    }
    // The window stands over whatever runs: nothing to build beneath it.
    ZR_SceneMain* present() { return nullptr; }
};

}  // namespace

TEST_P(ShareScreenSizesTest, StaysOnTheScreenOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(ShareScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// Names each instance after its case, which gives for example
// Screens/ShareScreenSizesTest.EveryButtonDoesSomething/share.
INSTANTIATE_TEST_SUITE_P(Screens, ShareScreenSizesTest, ::testing::ValuesIn(shareScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_share_screen_sizes
