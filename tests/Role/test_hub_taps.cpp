// Taps on the hub's entries, sent through the touch dispatcher onto the shipped layouts
// on the portrait stage: the bottom bar's entries open their screens and move its
// highlight; an entry whose screen the client does not have shows the notice "暂未开放"
// and leaves the content screen as it was.

#include "../Role/HubScreensTestSupport.h"
#include "../Window/DialogTestSupport.h"

#include "NodesStage.h"

#include "Game/Events/ZR_LayerAllEvent.h"

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Role/ZR_LayerMain.h"
#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_LayerChatList.h"
#include "Game/Social/ZR_LayerChatMain.h"
#include "Game/Shop/ZR_ShopMainView.h"
#include "Game/Team/ZR_LayerGerCommand.h"

namespace test_hub_taps {

USING_NS_CC;

namespace {

// The menu entry under `node` that holds a label showing `text`.
CCMenuItem* entryLabelled(CCNode* node, const std::string& text)
{
    if (!node)
        return nullptr;
    if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(node))
    {
        for (CCLabelTTF* label : hubtest::childrenOf<CCLabelTTF>(item))
            if (text == label->getString())
                return item;
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (CCMenuItem* found = entryLabelled((CCNode*)children->objectAtIndex(i), text))
            return found;
    return nullptr;
}

std::vector<int> selectedButtons(ZR_SceneMain* hub)
{
    std::vector<int> on;
    for (int i = 0; i < ZR_SceneMain::kButtonCount; ++i)
        if (hub->getButton(i) && hub->getButton(i)->isSelected())
            on.push_back(i);
    return on;
}

class HubTapsTest : public hubtest::HubScreensTest
{
protected:
    HubTapsTest() : stage(zr_test::portraitStage()) {}

    zr_test::ScopedStage stage;
    window_test::Finger finger;
};

}  // namespace

TEST_F(HubTapsTest, BottomBarEntriesMoveTheHighlightAndOpenTheirScreens)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerWindow* content = hub->getSubLayer();
    ASSERT_NE(nullptr, dynamic_cast<ZR_LayerMain*>(content));
    ASSERT_EQ(std::vector<int>{0}, selectedButtons(hub));

    // The events hall (sixth button) takes the content's place.
    dialogs.lites.clear();
    finger.tap(hub->getButton(5));
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(std::vector<int>{5}, selectedButtons(hub));
    EXPECT_EQ(kMainLayerAllEvent, hub->getMainLayerStatus());
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer()));

    // The team screen moves the highlight and takes the content's place.
    finger.tap(hub->getButton(3));
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(std::vector<int>{3}, selectedButtons(hub));
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerGerCommand*>(hub->getSubLayer()));

    // From there the events hall replaces the team screen.
    finger.tap(hub->getButton(5));
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(std::vector<int>{5}, selectedButtons(hub));
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer()));

    // The shop (fifth button) opens its window in the content's place.
    dialogs.lites.clear();
    finger.tap(hub->getButton(4));
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(std::vector<int>{4}, selectedButtons(hub));
    EXPECT_EQ(kMainLayerShop, hub->getMainLayerStatus());
    EXPECT_EQ(kSubLayerShopBox, hub->getSubLayerStatus());
    EXPECT_NE(nullptr, dynamic_cast<ZR_ShopMainView*>(hub->getSubLayer()));
}

// The friends entry waits for the friend list and the guild entry of a role
// without a guild for the list's first page, the main screen staying in place.
TEST_F(HubTapsTest, TheFriendsAndGuildEntriesWaitForTheirLists)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerMain* screen = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
    ASSERT_NE(nullptr, screen);
    for (const char* name : {"好友", "联盟"})
    {
        CCMenuItem* entry = entryLabelled(screen, name);
        ASSERT_NE(nullptr, entry) << name;
        dialogs.lites.clear();
        dialogs.waits.clear();
        finger.tap(entry);
        EXPECT_EQ(std::vector<std::string>{}, dialogs.lites) << name;
        EXPECT_EQ(1u, dialogs.waits.size()) << name;
        EXPECT_EQ(screen, hub->getSubLayer()) << name;
        EXPECT_EQ(hub, screen->getParent()) << name;
        EXPECT_EQ(std::vector<int>{0}, selectedButtons(hub)) << name;
    }
}

TEST_F(HubTapsTest, ChatButtonOpensTheChatWindowOnTheWorldChannel)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    CCNode* chat = CCDirector::sharedDirector()->getRunningScene()->getChildByTag(kZRSceneMainChatTag);
    ASSERT_NE(nullptr, dynamic_cast<ZR_LayerChatMain*>(chat));
    // The button is the layout's only sprite.
    CCSprite* button = nullptr;
    std::vector<CCNode*> todo{chat};
    while (!todo.empty() && !button)
    {
        CCNode* node = todo.back();
        todo.pop_back();
        button = node != chat ? dynamic_cast<CCSprite*>(node) : nullptr;
        CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            todo.push_back((CCNode*)children->objectAtIndex(i));
    }
    ASSERT_NE(nullptr, button);
    finger.tap(button);
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(std::vector<int>{0}, selectedButtons(hub));
    ZR_LayerChatList* window =
        dynamic_cast<ZR_LayerChatList*>(CCDirector::sharedDirector()->getRunningScene()->getChildByTag(111));
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(1, window->getChannel());
    window->removeFromParentAndCleanup(true);

    // A tap elsewhere is not the chat button's.
    dialogs.lites.clear();
    finger.tap(160, 240);
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(nullptr, CCDirector::sharedDirector()->getRunningScene()->getChildByTag(111));
    ZR_ChatDataManager::destroyInstance();
}

}  // namespace test_hub_taps
