// The windows that lie over the guild hub or the member screen, and the boxes
// over them, take the taps meant for the screen beneath and answer their own.

#include "GuildMembersTestSupport.h"

#include "../Window/DialogTestSupport.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "cocoa/CCString.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Guild/ZR_LayerGuildDeclaration.h"
#include "Game/Guild/ZR_LayerGuildLog.h"
#include "Game/Guild/ZR_LayerGuildManager.h"
#include "Game/Guild/ZR_LayerGuildMemberManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"

namespace test_guild_popups_touch {

// Sends finger taps through the touch system to show which layer receives them. The first test
// puts a counting menu under each window in turn and expects the count to stay put while the
// window's own close button still works. The second opens the real message boxes over the
// management pop-up and presses their buttons; a tap that leaked to the leave button beneath would
// open another box. Frames are run after pushes and taps, so that layout changes and removals take
// effect before the next check.
USING_NS_CC;
using namespace guildtest;

TEST_F(GuildScreensTest, WindowsOverTheGuildScreensTakeTheTapsMeantForTheScreenBeneath)
{
    const struct
    {
        const char* what;
        std::function<ZR_LayerWindow*()> make;
    } cases[] = {
        {"guild management", [] { return (ZR_LayerWindow*)ZR_LayerGuildManager::create(); }},
        {"member management", [] { return (ZR_LayerWindow*)ZR_LayerGuildMemberManager::create("赵子龙", 40001); }},
        {"notice editor", [] { return (ZR_LayerWindow*)ZR_LayerGuildDeclaration::create(); }},
        {"log", [] { return (ZR_LayerWindow*)ZR_LayerGuildLog::create(); }},
    };
    addMember(40001, "赵子龙", 0);
    // The tap before the loop proves that the menu can be reached at this spot. The count of 1 it
    // leaves is the baseline, so any later rise means that a window let a tap through.
    window_test::MenuBeneath beneath;
    beneath.addTo(opener, 30, 440);
    zr_test::runFrame(0.0f);
    window_test::Finger finger;
    finger.tap(30, 440);
    ASSERT_EQ(1, beneath.taps);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_LayerWindow* window = c.make();
        ASSERT_NE(nullptr, window);
        opener->pushLayer(window, false);
        zr_test::runFrame(0.0f);
        // The first point lies on the menu beneath; the others are the middle of the screen and a
        // spot near its corner.
        for (const CCPoint& at : {CCPoint(30, 440), CCPoint(160, 240), CCPoint(5, 5)})
            finger.tap(at.x, at.y);
        EXPECT_EQ(1, beneath.taps) << "a tap went through";
        // The close button is each layout's first menu item.
        CCMenuItemImage* close = findIn<CCMenuItemImage>(window);
        ASSERT_NE(nullptr, close);
        // The close tap removes the window from its parent, so this reference keeps it alive for
        // the `getParent` check.
        window->retain();
        finger.tap(close);
        zr_test::runFrame(0.0f);
        EXPECT_EQ(nullptr, window->getParent()) << "its own close button does not answer";
        window->release();
    }
}

namespace {

// Searches depth first, starting with the root itself, and returns the first button whose
// normal-state title matches exactly, or null. A node without children may have a null array,
// which the loop condition allows for.
cocos2d::extension::CCControlButton* controlTitled(CCNode* root, const std::string& title)
{
    using cocos2d::extension::CCControlButton;
    if (CCControlButton* b = dynamic_cast<CCControlButton*>(root))
    {
        CCString* t = b->getTitleForState(cocos2d::extension::CCControlStateNormal);
        if (t && title == t->getCString())
            return b;
    }
    CCArray* children = root->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (CCControlButton* b = controlTitled(static_cast<CCNode*>(children->objectAtIndex(i)), title))
            return b;
    return nullptr;
}

}  // namespace

TEST_F(GuildScreensTest, TheLeaveBoxesAnswerTheirOwnButtonsNotTheLeaveButtonBeneath)
{
    // The real boxes, over the management pop-up's raised buttons.
    ZR_Message::setSink(nullptr);
    ZR_LayerGuildManager* popup = ZR_LayerGuildManager::create();
    ASSERT_NE(nullptr, popup);
    opener->pushLayer(popup, false);
    zr_test::runFrame(0.0f);
    cocos2d::extension::CCControlButton* leave = controlTitled(popup, "退出联盟");
    ASSERT_NE(nullptr, leave);
    window_test::Finger finger;
    // Looks the box up by its tag on each call, so it gives null once the box has gone and finds a
    // new one if a tap opened it.
    auto box = [&] { return dynamic_cast<ZR_MessageBox2*>(scene->getChildByTag(kZRMessageBoxTag)); };
    auto openBox = [&] {
        finger.tap(leave);
        zr_test::runFrame(0.0f);
        return box();
    };

    // "否" closes the box and opens no other.
    ZR_MessageBox2* asked = openBox();
    ASSERT_NE(nullptr, asked) << "退出联盟 asks first";
    finger.tap(asked->getCancelButton());
    zr_test::runFrame(0.0f);
    EXPECT_EQ(nullptr, box()) << "否 reached the button beneath";

    // "是" sends the leave request.
    asked = openBox();
    ASSERT_NE(nullptr, asked);
    finger.tap(asked->getOkButton());
    zr_test::runFrame(0.0f);
    EXPECT_EQ(nullptr, box()) << "是 reached the button beneath";
    // Only "是" has led to a request: the earlier "否" sent nothing, or the first id sent would
    // already have been counted.
    EXPECT_EQ((std::vector<unsigned short>{13223}), sent(1));

    // The refusal's one button closes it.
    reply(13224, "02");
    // Code 02 refuses the request, and the answer comes as a box with a single button, which is a
    // different button object from the earlier pair.
    zr_test::runFrame(0.0f);
    ZR_MessageBox2* refused = box();
    ASSERT_NE(nullptr, refused);
    ASSERT_TRUE(refused->getOk2Button() && refused->getOk2Button()->isVisible());
    finger.tap(refused->getOk2Button());
    zr_test::runFrame(0.0f);
    EXPECT_EQ(nullptr, box()) << "泪流满面 reached the button beneath";
    // Still the one leave request, so closing the refusal did not send another.
    expectNothingMoreThan(1);
}

}  // namespace test_guild_popups_touch
