// The arena tab: its tries and countdown, the report badge, the three tabs and
// their requests, and the top-eight replay exchange; from its shipped layout.

#include <gtest/gtest.h>

#include "../Role/HubScreensTestSupport.h"

#include "ArenaTabTestSupport.h"

#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "SocketCallback.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Arena/ZR_LayerPVPRanking.h"
#include "Game/Arena/ZR_LyaerReportTop8.h"
#include "Game/Arena/ZR_PvpTable.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_NodeReportBox.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Social/ZR_MailList.h"

namespace test_pvp_table {

// Plays the server's part for the arena tab: a test opens the tab, presses a tab button or a
// replay row, hands the tab a reply, and checks its content, labels and outgoing requests. Replies
// reach the tab through callbacks registered in the shared socket client, so the tests also count
// registrations. The chosen replay's uid stays in the open tab, where the battle scene finds it
// again. Tabs and battle scenes are taken down between the cases of a loop, because the tab is
// reachable through a static current instance.
USING_NS_CC;
USING_NS_CC_EXT;
using arenatab::str;
using zrtest::HexOf;

namespace {

std::string text(CCLabelFX* label)
{
    return label && label->getString() ? label->getString() : "<none>";
}

// Null unless the container has exactly one child and it is a T. A non-null result therefore also
// proves that the previous tab's content was removed.
template <class T>
T* content(ZR_PvpTable* tab)
{
    CCArray* children = tab && tab->getContainer() ? tab->getContainer()->getChildren() : nullptr;
    return children && children->count() == 1 ? dynamic_cast<T*>(children->objectAtIndex(0)) : nullptr;
}

// Counts entries matching both owner and message id, so 0 means not listening and 2 or more would
// mean a double registration.
int registrations(CCObject* owner, unsigned short id)
{
    int n = 0;
    CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i)
    {
        SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
        if (cb->getProto() == id && cb->getOwner() == owner)
            ++n;
    }
    return n;
}

// The battle layer of the running scene, once the pushed scene has come.
ZR_SceneGame* battleOnStage()
{
    // A pushed scene becomes the running one on the director's next frame; before that the old
    // scene would be searched.
    zrtest::PumpFrames(1);
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    for (ZR_SceneGame* layer : gerscreens::all<ZR_SceneGame>(running))
        return layer;
    return nullptr;
}

class PvpTableTest : public arenatab::ArenaTabTest
{
protected:
    ZR_PvpTable* tab() { return show(ZR_PvpTable::create(false)); }

    // 11502 for table 4 with no reports and an unread count, handed to the mail data.
    void unread(unsigned short count)
    {
        // The reply goes to the mail data and not to the tab, so it can be given before a tab
        // exists.
        reply(11502, "04 00 00 00 " + HexOf(count, 2), ZR_MailData::getInstance());
    }
    // The top-eight list of n entries in the tab, and its first row.
    ZR_NodeReportBox* top8(ZR_PvpTable* t, unsigned int n)
    {
        // The button is pressed before the reply is handed over, so that the top-eight list is the
        // tab's content when the entries arrive. Rows are tagged by index, so tag 0 is the first
        // entry.
        t->onClickReportTop8(nullptr);
        reply(10807, arenatab::top8Reply(arenatab::top8Entries(n), n), t);
        ZR_LyaerReportTop8* list = content<ZR_LyaerReportTop8>(t);
        return list && list->getContainer() ? dynamic_cast<ZR_NodeReportBox*>(list->getContainer()->getChildByTag(0))
                                            : nullptr;
    }
};

}  // namespace

TEST_F(PvpTableTest, ShowsTheTriesAndTheTimeToTheNextTry)
{
    struct Case
    {
        const char* name;
        unsigned char tries;
        int ahead;  // next recovery minus the server clock
        const char* countdown;
    };
    // 3725 seconds are 62 minutes and 5 seconds, shown as 62:05 and not as 1:02:05. From 15 tries
    // upward the countdown stays at zero even with a recovery time ahead.
    const Case cases[] = {
        {"62 minutes are not wrapped into hours", 10, 3725, "下次恢复：62:05"},
        {"full tries count nothing down", 15, 3725, "下次恢复：00:00"},
        {"more than full neither", 16, 3725, "下次恢复：00:00"},
        {"a time passed shows zero", 3, -5, "下次恢复：00:00"},
        {"one second", 14, 1, "下次恢复：00:01"},
    };
    const unsigned int now = 1700000000;
    // The countdown is measured against the server clock, so pinning it makes the texts exact.
    hubtest::setServerTime(now);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setPVPTimes(c.tries);
        // Added in a signed 64-bit type so that -5 gives 1699999995 before the cast to unsigned.
        role->setNextPvpcvTime((unsigned int)((long long)now + c.ahead));
        ZR_PvpTable* t = tab();
        ASSERT_NE(nullptr, t);
        // Called directly, so the label is refreshed without waiting for a timer.
        t->timeTick(1.0f);
        EXPECT_EQ(c.countdown, text(t->getRecoveryLabel()));
        EXPECT_EQ("剩余次数:" + std::to_string(c.tries) + "/15", text(t->getTriesLabel()));
        t->removeFromParent();
    }
}

TEST_F(PvpTableTest, ATriesPushOrPurchaseRewritesTheTriesText)
{
    ZR_PvpTable* t = tab();
    ASSERT_NE(nullptr, t);
    // The two messages use different counts, 4 and 9, so the second cannot pass on text left by
    // the first. Both bodies are empty: the number comes from the role data, which must be set
    // before the reply.
    for (unsigned short id : {10116, 10106})
    {
        SCOPED_TRACE(id);
        ZR_RoleData::getInstance()->setPVPTimes(id == 10116 ? 4 : 9);
        reply(id, "", t);
        EXPECT_EQ(id == 10116 ? "剩余次数:4/15" : "剩余次数:9/15", text(t->getTriesLabel()));
    }
}

TEST_F(PvpTableTest, TheBadgeShowsTheUnreadArenaReportsUpTo99)
{
    struct Case
    {
        unsigned short unread;
        bool shown;
        const char* number;
    };
    // 150 is capped at 99 while 99 itself stays. At zero the badge is hidden and its number is not
    // looked at.
    const Case cases[] = {{150, true, "99"}, {99, true, "99"}, {5, true, "5"}, {0, false, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unread);
        // Given before the tab is created, so the badge has to be right from the moment the tab
        // opens.
        unread(c.unread);
        ZR_PvpTable* t = tab();
        ASSERT_NE(nullptr, t);
        ASSERT_NE(nullptr, t->getBadge());
        EXPECT_EQ(c.shown, t->getBadge()->isVisible());
        if (c.shown)
            EXPECT_EQ(c.number, text(t->getBadgeNumber()));
        t->removeFromParent();
    }
}

TEST_F(PvpTableTest, OpensOnTheRankingTabAndTakesTheListWhenItsReplyComes)
{
    ZR_PvpTable* t = tab();
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(ZR_PvpTable::kTabRanking, t->getCurrentTab());
    EXPECT_EQ(t, ZR_PvpTable::getCurrentInstance());
    ASSERT_FALSE(dialogs.waits.empty());
    EXPECT_EQ(15.0f, dialogs.waits.back().second);
    ASSERT_TRUE(waitFor(10801, 1));
    // The tab must be listening for 10802 before the answer to its 10801 can arrive.
    EXPECT_EQ(1, registrations(t, 10802));

    fillAround(500);
    // Opening the tab may have touched this counter, so it starts from zero for the reply alone.
    dialogs.removals = 0;
    reply(10802, "", t);
    EXPECT_EQ(1, dialogs.removals) << "the wait box goes";
    EXPECT_NE(nullptr, content<ZR_LayerPVPRanking>(t));
    EXPECT_EQ(0, registrations(t, 10802)) << "heard only until its reply";

    // Pressing the open tab again asks for nothing.
    t->OnClickScramble(nullptr);
    fence();
    // The total still includes the request made on opening, so 1 means that the second press added
    // none.
    EXPECT_EQ(1u, sent(10801).size());
    t->removeFromParent();
    // Runs a frame after removal so that the released tab can be destroyed before the current
    // instance is read.
    zrtest::PumpFrames(1);
    EXPECT_EQ(nullptr, ZR_PvpTable::getCurrentInstance());
}

TEST_F(PvpTableTest, TheReportsTabShowsTheArenaTableAndAsksForItAgainWhenPressedAgain)
{
    ZR_PvpTable* t = tab();
    ASSERT_NE(nullptr, t);
    t->OnClickReport(nullptr);
    EXPECT_EQ(ZR_PvpTable::kTabReports, t->getCurrentTab());
    ZR_MailList* list = content<ZR_MailList>(t);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(vqMailsTable_ArenaHist, list->getCurrentTable());
    ASSERT_TRUE(waitFor(11501, 1));
    // Nine bytes: table 4 first, the rest zero.
    EXPECT_EQ("04 00 00 00 00 00 00 00 00", sent(11501)[0]);

    // Loaded and nothing unread: the mail data asks nothing; new reports: it asks again.
    unread(0);
    // Pressed with the table loaded and nothing unread, this sends nothing. After unread(2) the
    // next press sends again, which makes the two requests counted below.
    t->OnClickReport(nullptr);
    unread(2);
    t->OnClickReport(nullptr);
    fence();
    EXPECT_EQ(2u, sent(11501).size());
    EXPECT_EQ(list, content<ZR_MailList>(t)) << "the list stays";

    // The ranking tab is asked for again when entered from another tab.
    t->OnClickScramble(nullptr);
    // The first 10801 came from opening the tab, the second from this return. Unlike pressing the
    // open tab again, coming back from another one does ask.
    ASSERT_TRUE(waitFor(10801, 2));
}

TEST_F(PvpTableTest, TheTopEightTabAsksOnceAndShowsTheListOfItsReply)
{
    ZR_PvpTable* t = tab();
    ASSERT_NE(nullptr, t);
    // Opening the tab already put up a wait box for the ranking list; clearing it leaves just the
    // one this press makes.
    dialogs.waits.clear();
    t->onClickReportTop8(nullptr);
    ASSERT_TRUE(waitFor(10806, 1));
    EXPECT_EQ("", sent(10806)[0]);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].second);
    t->onClickReportTop8(nullptr);
    fence();
    EXPECT_EQ(1u, sent(10806).size()) << "pressed again: nothing";

    dialogs.removals = 0;
    reply(10807, arenatab::top8Reply(arenatab::top8Entries(3), 3), t);
    EXPECT_EQ(1, dialogs.removals);
    ZR_LyaerReportTop8* list = content<ZR_LyaerReportTop8>(t);
    ASSERT_NE(nullptr, list);
    // The three entries give three rows in the list's own container.
    EXPECT_EQ(3u, list->getContainer()->getChildrenCount());
}

TEST_F(PvpTableTest, AReplayRowAsksForItsFightAndTheBattleSceneAsksForItAgain)
{
    ZR_PvpTable* t = tab();
    ASSERT_NE(nullptr, t);
    ZR_NodeReportBox* row = top8(t, 2);
    ASSERT_NE(nullptr, row);
    dialogs.waits.clear();
    row->onReplayClicked(nullptr);
    ASSERT_TRUE(waitFor(10809, 1));
    // The body is the uid alone, in eight bytes; 7000 is that of the first entry. The tab stores
    // it as the selected replay.
    EXPECT_EQ(arenatab::hex(HexOf(7000, 8)), sent(10809)[0]);
    EXPECT_EQ(7000u, t->getSelectReportTop8Uid());
    EXPECT_TRUE(dialogs.waits.empty()) << "no wait box for a replay";

    // The battle scene's replay button for replay type 3 goes through the open tab.
    ZR_SceneGame::requestReplay(3, 4, 0);
    ASSERT_TRUE(waitFor(10809, 2));
    // The call above passes 0 as its last argument, yet the request again carries 7000: the uid
    // comes from the tab's stored selection, so the tab must still be open.
    EXPECT_EQ(arenatab::hex(HexOf(7000, 8)), sent(10809)[1]);
}

TEST_F(PvpTableTest, AReplayReplyPlaysTheFightAsKind7WithTheNamesSwappedOrSaysItExpired)
{
    struct Case
    {
        const char* name;
        unsigned char result;
        bool cut;
        bool scene;
        const char* notice;
    };
    // Result 2 is the one value that refuses the replay; 0, 1 and 3 all play when the record is
    // complete. A cut record brings no notice, but the wait box must still go.
    const Case cases[] = {
        {"result 1 plays", 1, false, true, nullptr},
        {"another result plays too", 0, false, true, nullptr},
        {"result 3 plays", 3, false, true, nullptr},
        {"result 2: expired", 2, false, false, "战报已经过期"},
        {"a record cut short plays nothing", 1, true, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_PvpTable* t = tab();
        ASSERT_NE(nullptr, t);
        ZR_NodeReportBox* row = top8(t, 1);
        ASSERT_NE(nullptr, row);
        row->onReplayClicked(nullptr);
        // Cleared after the click, so notices and box removals counted below come from the reply.
        dialogs.lites.clear();
        dialogs.removals = 0;
        CCScene* before = CCDirector::sharedDirector()->getRunningScene();
        std::string record = c.result == 2 ? "" : arenatab::fight(1);
        if (c.cut)
        {
            zrtest::Bytes bytes = zrtest::HexBytes(record);
            // Half the bytes keep the start of the record intact, so decoding begins normally and
            // then runs out of data.
            bytes.resize(bytes.size() / 2);
            record = zrtest::ToHex(bytes);
        }
        // One result byte, then the fight record, which is empty for result 2.
        reply(10810, HexOf(c.result, 1) + " " + record, t);
        ZR_SceneGame* battle = battleOnStage();
        if (c.scene)
        {
            ASSERT_NE(nullptr, battle);
            ASSERT_NE(nullptr, battle->getFight());
            EXPECT_EQ(7, battle->getFight()->fightKind);
            // The entry names 攻方0 first, but the battle shows 守方0 as the attacker.
            EXPECT_STREQ("守方0", battle->getAttackName()) << "the second name first";
            EXPECT_STREQ("攻方0", battle->getDefenceName());
            EXPECT_EQ(7000u, battle->getReplayID());
            // Table 4 and type 3 are the values with which requestReplay() is called for a
            // top-eight fight.
            EXPECT_EQ(4, battle->getTable());
            EXPECT_EQ(3, battle->getReplayType());
            EXPECT_GE(dialogs.removals, 1) << "the boxes go";
            // The battle scene must be gone before the next case, which compares the running
            // scene; the pop takes effect during the frame that follows.
            CCDirector::sharedDirector()->popScene();
            zrtest::PumpFrames(1);
        }
        else
        {
            EXPECT_EQ(nullptr, battle);
            EXPECT_EQ(before, CCDirector::sharedDirector()->getRunningScene());
        }
        if (c.notice)
        {
            ASSERT_EQ(1u, dialogs.lites.size());
            EXPECT_EQ(c.notice, dialogs.lites[0]);
        }
        else
        {
            EXPECT_TRUE(dialogs.lites.empty());
        }
        if (c.cut)
            EXPECT_GE(dialogs.removals, 1) << "no wait box is left up";
        t->removeFromParent();
        zrtest::PumpFrames(1);
    }
}

TEST_F(PvpTableTest, LeavingUnregistersEveryReply)
{
    ZR_PvpTable* t = tab();
    ASSERT_NE(nullptr, t);
    t->onClickReportTop8(nullptr);
    // Holds the tab alive past its removal, which separates leaving the stage from being
    // destroyed.
    t->retain();
    t->removeFromParent();
    zrtest::PumpFrames(1);
    // After removal alone the four registrations are still there, once each, so it is destruction
    // that clears them.
    for (unsigned short id : {10116, 10106, 10807, 10810})
        EXPECT_EQ(1, registrations(t, id)) << id;
    // Gives up the extra reference, after which t may be compared as an address but not used.
    t->release();
    CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i)
        EXPECT_NE(t, ((SocketCallback*)callbacks->objectAtIndex(i))->getOwner());
    EXPECT_EQ(nullptr, ZR_PvpTable::getCurrentInstance());
}

}  // namespace test_pvp_table
