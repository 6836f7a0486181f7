// The VIP privileges window on its shipped layouts: the role's own level is the
// one part switched on, and the tall privileges layout scrolls from its top.

#include "ShippedResources.h"
#include "SocketClient.h"

#include "CCDirector.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Role/ZR_LayerVipInfo.h"
#include "Game/Role/ZR_RoleData.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace test_vip_info {

// Each test builds the window against a live director and scene, then checks the node tree it
// produced. A probe subclass notes nodes while the layout binds them and exposes inherited
// members, so the tests can compare them with the role data set beforehand. The fixture supplies
// the running scene and tears down the singletons that the tests share.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

// Records the layout's level nodes (members named by a number) as they bind.
class ProbeVip : public ZR_LayerVipInfo {
public:
    static ProbeVip* create()
    {
        ProbeVip* window = new ProbeVip();
        if (window->init()) {
            window->autorelease();
            return window;
        }
        delete window;
        return nullptr;
    }
    // Recording comes before the base call and leaves its result untouched, so binding goes on as
    // usual. The map holds plain pointers without retaining them, so they are good only while the
    // window lives.
    bool onAssignCCBMemberVariable(CCObject* target, const char* name, CCNode* node) override
    {
        // The cast matters because isdigit is undefined for negative char values.
        if (name && *name && isdigit((unsigned char)name[0])) levels[name] = node;
        return ZR_LayerVipInfo::onAssignCCBMemberVariable(target, name, node);
    }
    CCNode* container() const { return m_pVipContainer; }
    // cellSize is a node despite its name; its content size gives the full height of the
    // privileges.
    CCNode* whole() const { return cellSize; }
    std::map<std::string, CCNode*> levels;
};

class VipInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseShippedResources();
        CCDirector* director = CCDirector::sharedDirector();
        scene = CCScene::create();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        // replaceScene only queues the scene; a pass of the loop makes it the running one.
        director->mainLoop(0.0f);
    }
    // The test's scene is swapped out and the loop run before the singletons go, so its nodes
    // leave while the role data still exists.
    void TearDown() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
    }
    CCScene* scene = nullptr;
};

}  // namespace

TEST_F(VipInfoTest, OnlyTheRolesLevelIsSwitchedOn)
{
    struct Case {
        int vip;
        const char* shown;  // null: no level drawn for it
    } cases[] = {{0, "0"}, {7, "7"}, {20, "20"}, {25, nullptr}};
    for (const Case& c : cases) {
        // The level must be set before create, as nothing here refreshes the window afterwards.
        ZR_RoleData::getInstance()->setVipLevel((unsigned char)c.vip);
        ProbeVip* window = ProbeVip::create();
        ASSERT_NE(nullptr, window);
        ASSERT_EQ(21u, window->levels.size()) << "the layout draws VIP 0 to 20";
        for (const auto& level : window->levels) {
            ASSERT_NE(nullptr, level.second) << level.first;
            // The null test comes first because comparing a std::string with a null pointer is
            // undefined. With level 7 only "7" may be visible; with 25 all 21 nodes must be
            // hidden.
            EXPECT_EQ(c.shown && level.first == c.shown, level.second->isVisible()) << c.vip << ": " << level.first;
        }
        // The window opens and scrolls whatever the level.
        EXPECT_NE(nullptr, window->getScrollView()) << c.vip;
    }
}

TEST_F(VipInfoTest, PrivilegesScrollVerticallyFromTheirTop)
{
    ProbeVip* window = ProbeVip::create();
    ASSERT_NE(nullptr, window);
    CCScrollView* view = window->getScrollView();
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, window->container());
    ASSERT_NE(nullptr, window->whole());
    const CCSize frame = window->container()->getContentSize();
    const CCSize whole = window->whole()->getContentSize();
    // Without this excess height the offset checked below would not be negative.
    EXPECT_GT(whole.height, frame.height);
    EXPECT_EQ(window->container(), view->getParent());
    EXPECT_EQ(kCCScrollViewDirectionVertical, view->getDirection());
    EXPECT_FLOAT_EQ(frame.width, view->getViewSize().width);
    EXPECT_FLOAT_EQ(frame.height, view->getViewSize().height);
    EXPECT_FLOAT_EQ(whole.height, view->getContentSize().height);
    EXPECT_FLOAT_EQ(0.0f, view->getContentOffset().x);
    // Offsets count from the bottom left, so showing the top means a negative y: a 600 point frame
    // over 1500 points of content would give -900.
    EXPECT_FLOAT_EQ(frame.height - whole.height, view->getContentOffset().y);
}

TEST_F(VipInfoTest, CloseGivesThePlaceBackToTheWindowThatOpenedIt)
{
    ZR_LayerWindow* shop = new ZR_LayerWindow();
    shop->init();
    shop->autorelease();
    scene->addChild(shop);
    ZR_LayerVipInfo* window = ZR_LayerVipInfo::create();
    ASSERT_NE(nullptr, window);
    // The shop must already be in the scene, since the pushed window is expected to take over its
    // parent. No frame runs before the checks, so the autorelease pool does not drain and the
    // detached shop stays valid.
    shop->pushLayer(window, true);
    EXPECT_EQ(scene, window->getParent());
    EXPECT_EQ(nullptr, shop->getParent());
    window->onCloseClicked(nullptr);
    EXPECT_EQ(scene, shop->getParent());
    EXPECT_EQ(nullptr, window->getParent());
}

}  // namespace test_vip_info
