// The PvP hub: the page each type opens, a page replacing the one shown, and
// the main scene's ways in.

#include "../Role/HubScreensTestSupport.h"

#include <functional>
#include <string>

#include "Game/Arena/ZR_LayerPVP.h"
#include "Game/Arena/ZR_PvpTable.h"
#include "Game/Contest/ZR_LayerEmperor.h"
#include "Game/Contest/ZR_LayerKing.h"
#include "Game/CrossServer/ZR_LayerOnesFight.h"
#include "Game/CrossServer/ZR_LayerOnesJonin.h"
#include "Game/CrossServer/ZR_LayerWorldWarMain.h"
#include "Game/CrossServer/ZR_LayerWorldWarRegister.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Mining/ZR_LayerMining.h"
#include "Game/Upgrade/ZR_TreasureRobTable.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"

namespace test_pvp_hub {

USING_NS_CC;

namespace {

template <class T>
bool is(ZR_LayerWindow* w)
{
    // A null window gives false, and a subclass of T also passes. Naming the instantiated
    // function, as in is<ZR_LayerKing>, lets the case table store the check as a value.
    return dynamic_cast<T*>(w) != nullptr;
}

// The first-entry mark of the pages that have one; -1 for the others.
int firstMark(ZR_LayerWindow* w)
{
    // The flag turns into 0 or 1, which keeps a page that is not on its first entry apart from a
    // page without a mark.
    if (ZR_LayerMining* m = dynamic_cast<ZR_LayerMining*>(w))
        return m->isFirstIn();
    if (ZR_LayerWorldWarMain* m = dynamic_cast<ZR_LayerWorldWarMain*>(w))
        return m->isFirstIn();
    return -1;
}

class PvpHubTest : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        // The scramble manager is made after the base fixture and destroyed after the base
        // teardown, so it outlives whatever that teardown removes.
        hubtest::HubScreensTest::SetUp();
        ZR_TreasureScrambleManager::getInstance();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_TreasureScrambleManager::destroyInstance();
    }
};

}  // namespace

TEST_F(PvpHubTest, EachTypeOpensItsPage)
{
    const struct
    {
        int type;
        bool firstIn;
        // onesStatus matters in the type 27 rows: 1 and 4 open ZR_LayerOnesJonin, 0 and 5 open
        // ZR_LayerOnesFight. warState varies only in the type 30 rows.
        unsigned char onesStatus, warState;
        std::function<bool(ZR_LayerWindow*)> page;  // null: no page
        // Mining hands firstIn straight through. The world war page gives 1 only when firstIn is
        // true and the war state is 2; either one alone gives 0.
        int mark;
    } cases[] = {
        {23, false, 0, 0, is<ZR_PvpTable>, -1},
        {24, true, 0, 0, is<ZR_TreasureRobTable>, -1},
        {25, false, 0, 0, is<ZR_LayerKing>, -1},
        {26, false, 0, 0, is<ZR_LayerEmperor>, -1},
        {27, false, 0, 0, is<ZR_LayerOnesFight>, -1},
        {27, false, 1, 0, is<ZR_LayerOnesJonin>, -1},
        {27, false, 4, 0, is<ZR_LayerOnesJonin>, -1},
        {27, false, 5, 0, is<ZR_LayerOnesFight>, -1},
        {28, true, 0, 0, is<ZR_LayerMining>, 1},
        {28, false, 0, 0, is<ZR_LayerMining>, 0},
        {29, true, 0, 0, is<ZR_LayerWorldWarRegister>, -1},
        {30, true, 0, 2, is<ZR_LayerWorldWarMain>, 1},
        {30, true, 0, 0, is<ZR_LayerWorldWarMain>, 0},
        {30, false, 0, 2, is<ZR_LayerWorldWarMain>, 0},
        {22, true, 0, 0, nullptr, -1},
        {31, true, 0, 0, nullptr, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " status " + std::to_string(c.onesStatus) + " war " +
                     std::to_string(c.warState) + (c.firstIn ? " first" : ""));
        // Both values live in singletons and would carry over from the previous row, so each row
        // sets them before create, which already builds the page.
        ZR_OnesData::getInstance()->setStatus(c.onesStatus);
        ZR_WorldWarData::getInstance()->setWarState(c.warState);
        ZR_LayerPVP* hub = ZR_LayerPVP::create(c.type, c.firstIn);
        ASSERT_NE(nullptr, hub);
        EXPECT_EQ(c.type, hub->getLayerPVPType());
        ZR_LayerWindow* page = hub->getSubLayer();
        // Types 22 and 31 still yield a hub that reports the requested type, but it has no page
        // and its single child is the layout.
        if (!c.page)
        {
            EXPECT_EQ(nullptr, page);
            EXPECT_EQ(1u, hub->getChildrenCount()) << "the hub's own layout, no page";
            continue;
        }
        ASSERT_NE(nullptr, page);
        EXPECT_TRUE(c.page(page));
        EXPECT_EQ(hub, page->getParent());
        EXPECT_EQ(c.mark, firstMark(page));
    }
}

TEST_F(PvpHubTest, ANewTypeReplacesThePageAndAnUnknownOneKeepsIt)
{
    ZR_LayerPVP* hub = ZR_LayerPVP::create(24, false);
    ASSERT_NE(nullptr, hub);
    // create returns an autoreleased hub; this reference keeps it alive through the page changes
    // until the release at the end.
    hub->retain();
    ZR_LayerWindow* rob = hub->getSubLayer();
    ASSERT_TRUE(is<ZR_TreasureRobTable>(rob));

    hub->enterLayer(25, false);
    EXPECT_EQ(25, hub->getLayerPVPType());
    ZR_LayerWindow* king = hub->getSubLayer();
    EXPECT_TRUE(is<ZR_LayerKing>(king));
    EXPECT_EQ(hub, king->getParent());
    // Two children show that the robbing page was removed, not just covered by the new one.
    EXPECT_EQ(2u, hub->getChildrenCount()) << "the layout and one page";

    // On a hub that already has a page, an unknown type changes neither the page nor the reported
    // type. This differs from create, where the type is stored even without a page.
    hub->enterLayer(31, false);
    EXPECT_EQ(25, hub->getLayerPVPType());
    EXPECT_EQ(king, hub->getSubLayer());
    hub->release();
}

TEST_F(PvpHubTest, TheMainSceneOpensTheHubForEachPvpPageWithAScreen)
{
    ZR_SceneMain* scene = present();
    ASSERT_NE(nullptr, scene);
    // The range runs one past the valid types at both ends, so 22 and 31 check the limits.
    for (int sub = 22; sub <= 31; ++sub)
        EXPECT_EQ(sub >= 23 && sub <= 30, ZR_SceneMain::hasScreen(kMainLayerPVP, sub)) << sub;

    for (int sub : {23, 24, 25, 26, 28, 29, 30})
    {
        SCOPED_TRACE(sub);
        // Going back to the main page first ensures that the hub found below was opened by this
        // round and is not left from the last one.
        scene->enterLayer(kMainLayerMain, kSubLayerNone, false);
        EXPECT_TRUE(scene->enterLayer(kMainLayerPVP, sub, true));
        ZR_LayerPVP* hub = dynamic_cast<ZR_LayerPVP*>(scene->getSubLayer());
        ASSERT_NE(nullptr, hub);
        EXPECT_EQ(sub, hub->getLayerPVPType());
        EXPECT_NE(nullptr, hub->getSubLayer());
    }
    for (int sub : {22, 31})
    {
        SCOPED_TRACE(sub);
        scene->enterLayer(kMainLayerMain, kSubLayerNone, false);
        // A fresh record makes the comparison below mean exactly one notice from this attempt. The
        // null cast then shows that the refusal opened no hub.
        dialogs = hubtest::Dialogs();
        EXPECT_FALSE(scene->enterLayer(kMainLayerPVP, sub, false));
        EXPECT_EQ(std::vector<std::string>{"暂未开放"}, dialogs.lites);
        EXPECT_EQ(nullptr, dynamic_cast<ZR_LayerPVP*>(scene->getSubLayer()));
    }
}

}  // namespace test_pvp_hub
