// The guild hub's ways into the member screens: the member list takes the
// hub's place once the guild info comes back, the management pop-up, the log
// and the notice editor open over the hub, and the management pop-up's rank
// button asks the hub's rank list and closes.

#include <gtest/gtest.h>

#include <functional>

#include "GuildScreensTestSupport.h"

#include "Game/Guild/ZR_LayerGuildDeclaration.h"
#include "Game/Guild/ZR_LayerGuildLog.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_LayerGuildManager.h"
#include "Game/Guild/ZR_LayerGuildMember.h"

namespace test_guild_hub_member_entries {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;

namespace {

// Returns the first direct child of type T in child order, without searching deeper. A null parent
// or a node whose child array doesn't exist yet gives nullptr, so a test can ask before anything
// was opened.
template <class T>
T* childOf(CCNode* parent)
{
    CCArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* found = dynamic_cast<T*>(children->objectAtIndex(i)))
            return found;
    return nullptr;
}

class GuildHubEntriesTest : public GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        // A hub whose role has clan 0 closes itself at its refresh, so the clan is set before any
        // hub is made.
        ZR_RoleData::getInstance()->setClan(1);
        // The role leads the guild and holds the notice right.
        toGuild(13218, "00 " + infoBlock(2, 1200, {{10001, 1}, {10002, 0}}));
        toGuild(13251, "00 01 07");
    }
    ZR_LayerGuildMain* hub() { return show(ZR_LayerGuildMain::create()); }
};

}  // namespace

TEST_F(GuildHubEntriesTest, PopUpsOpenOverTheHub)
{
    // Each row pairs a tap with a check for the one layer type that tap must add as a direct child
    // of the hub.
    struct Case {
        const char* what;
        std::function<void(ZR_LayerGuildMain*)> tap;
        std::function<bool(ZR_LayerGuildMain*)> opened;
    } cases[] = {
        {"management", [](ZR_LayerGuildMain* h) { h->onManagerlicked(nullptr); },
         [](ZR_LayerGuildMain* h) { return childOf<ZR_LayerGuildManager>(h) != nullptr; }},
        {"log", [](ZR_LayerGuildMain* h) { h->onLogClicked(nullptr); },
         [](ZR_LayerGuildMain* h) { return childOf<ZR_LayerGuildLog>(h) != nullptr; }},
        {"notice", [](ZR_LayerGuildMain* h) { h->onTeamChangeClicked(nullptr); },
         [](ZR_LayerGuildMain* h) { return childOf<ZR_LayerGuildDeclaration>(h) != nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_LayerGuildMain* h = hub();
        ASSERT_NE(nullptr, h);
        // Clears whatever was recorded by the previous row or while this hub was built, so the
        // notice check below covers the tap alone.
        dialogs = hubtest::Dialogs();
        // Proves that the pop-up found after the tap was opened by it.
        ASSERT_FALSE(c.opened(h));
        c.tap(h);
        EXPECT_TRUE(c.opened(h));
        // The message is evaluated only on failure, when the list has at least one entry, so
        // indexing it is valid.
        EXPECT_TRUE(dialogs.lites.empty()) << dialogs.lites[0];
        EXPECT_EQ(scene, h->getParent());  // the hub stays
        h->removeFromParent();
    }
}

// Without the notice right the editor stays shut.
TEST_F(GuildHubEntriesTest, TheNoticeEditorNeedsTheRight)
{
    // Replaces the right granted in SetUp, and has to come before the hub is made and tapped.
    toGuild(13251, "00 00");
    ZR_LayerGuildMain* h = hub();
    ASSERT_NE(nullptr, h);
    dialogs = hubtest::Dialogs();
    h->onTeamChangeClicked(nullptr);
    EXPECT_EQ(nullptr, childOf<ZR_LayerGuildDeclaration>(h));
    EXPECT_EQ(std::vector<std::string>{"你没有修改联盟简介的权限"}, dialogs.lites);
}

TEST_F(GuildHubEntriesTest, TheMemberListTakesTheHubsPlaceOnTheInfoReply)
{
    ZR_LayerGuildMain* h = hub();
    ASSERT_NE(nullptr, h);
    // Leaving the scene may drop the last other reference to the hub; this one keeps the pointer
    // usable for the parent check until the release below.
    h->retain();
    sent();
    h->onMemberlicked(nullptr);
    const std::vector<unsigned short> asked = sent(1);
    EXPECT_NE(asked.end(), std::find(asked.begin(), asked.end(), (unsigned short)13217));
    // The request alone opens nothing; the member list waits for the reply.
    EXPECT_EQ(nullptr, childOf<ZR_LayerGuildMember>(scene));
    const std::string reply = "00 " + infoBlock(2, 1200, {{10001, 1}, {10002, 0}});
    // The guild data takes the reply first, then the hub gets the same payload, so the member list
    // is built from stored data.
    toGuild(13218, reply);
    hubtest::deliver(h, 13218, reply);
    EXPECT_NE(nullptr, childOf<ZR_LayerGuildMember>(scene));
    EXPECT_EQ(nullptr, h->getParent());
    h->release();
}

TEST_F(GuildHubEntriesTest, TheRankButtonOfTheManagementPopUpAsksTheHubsRankList)
{
    ZR_LayerGuildMain* h = hub();
    ASSERT_NE(nullptr, h);
    h->onManagerlicked(nullptr);
    ZR_LayerGuildManager* popup = childOf<ZR_LayerGuildManager>(h);
    ASSERT_NE(nullptr, popup);
    // Counted before the tap, so only a new request satisfies the wait for one more frame.
    const size_t before = hubtest::framesOf(server, 13525).size();
    popup->onTeamRankClicked(nullptr, CCControlEventTouchUpInside);
    EXPECT_TRUE(hubtest::waitForFramesOf(server, 13525, before + 1));
    // The pop-up is looked for again by type after a frame has run, since the old pointer may no
    // longer be valid once it has closed.
    zrtest::PumpFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(nullptr, childOf<ZR_LayerGuildManager>(h));
}

}  // namespace test_guild_hub_member_entries
