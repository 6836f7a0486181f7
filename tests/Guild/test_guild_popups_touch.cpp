// The windows that lie over the guild hub or the member screen take the taps
// meant for the screen beneath and answer their own.

#include "GuildMembersTestSupport.h"

#include "../Window/DialogTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Guild/ZR_LayerGuildDeclaration.h"
#include "Game/Guild/ZR_LayerGuildLog.h"
#include "Game/Guild/ZR_LayerGuildManager.h"
#include "Game/Guild/ZR_LayerGuildMemberManager.h"

namespace test_guild_popups_touch {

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
        for (const CCPoint& at : {CCPoint(30, 440), CCPoint(160, 240), CCPoint(5, 5)})
            finger.tap(at.x, at.y);
        EXPECT_EQ(1, beneath.taps) << "a tap went through";
        // The close button is each layout's first menu item.
        CCMenuItemImage* close = findIn<CCMenuItemImage>(window);
        ASSERT_NE(nullptr, close);
        window->retain();
        finger.tap(close);
        zr_test::runFrame(0.0f);
        EXPECT_EQ(nullptr, window->getParent()) << "its own close button does not answer";
        window->release();
    }
}

}  // namespace test_guild_popups_touch
