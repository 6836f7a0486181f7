// The mining screens from their shipped layouts, by what they show and send:
// the map's places and countdowns, the explore cooldown, the attack window's
// rules and replies, the fight result's close, the own mine and the box over
// it, the buff, the guard rows and badge, the history rows and the help text.

#include <cstdlib>
#include <functional>
#include <ctime>

#include "MiningFixture.h"
#include "../Window/DialogTestSupport.h"
#include "SceneTransitionTestSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCControlButtonWithFX.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "support/CCNotificationCenter.h"
#include "support/CCPointExtension.h"

#include "Game/Mining/ZR_LayerMineAttack.h"
#include "Game/Mining/ZR_LayerMineBuff.h"
#include "Game/Mining/ZR_LayerMineHelp.h"
#include "Game/Mining/ZR_LayerMineReport.h"
#include "Game/Mining/ZR_LayerMineSelf.h"
#include "Game/Mining/ZR_LayerMining.h"
#include "Game/Mining/ZR_LayerResultMining.h"
#include "Game/Mining/ZR_MineText.h"
#include "Game/Mining/ZR_NodeMine.h"
#include "Game/Mining/ZR_NodeMineFriendInvite.h"
#include "Game/Mining/ZR_NodeMineInviteTip.h"
#include "Game/Mining/ZR_NodeMineReport.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "ZR_GameInfo.h"

namespace test_mining_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace minetest;

namespace {

// Collects the nodes of type T depth first, a parent before its children. The start node counts
// too and must not be null.
template <class T>
void collectAll(CCNode* node, std::vector<T*>& out)
{
    if (T* t = dynamic_cast<T*>(node))
        out.push_back(t);
    // A node without children may return null here, which the loop condition checks on each round.
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectAll(static_cast<CCNode*>(children->objectAtIndex(i)), out);
}

std::string text(CCLabelTTF* label) { return label && label->getString() ? label->getString() : "<none>"; }

// "owner:name:count" of each place, "-" for an empty one.
std::string placesOf(ZR_LayerMining* screen)
{
    // The text has a part for each place, whatever is found there: "?" means the place or its node
    // is missing, and a type below 0 marks an empty place, whose count label still shows, as in
    // "-0/0".
    std::string out;
    for (int i = 0; i < ZR_LayerMining::kPlaces; ++i)
    {
        CCNode* place = screen->getPlace(i);
        ZR_NodeMine* node = place ? dynamic_cast<ZR_NodeMine*>(place->getChildByTag(ZR_LayerMining::kMineNodeTag)) : nullptr;
        if (!out.empty())
            out += " ";
        if (!node)
            out += "?";
        else if (node->getMineType() < 0)
            out += "-" + text(node->getAttackNumLabel());
        else
            out += std::to_string(node->getOwnerID()) + ":" + text(node->getNameLabel()) + ":" + text(node->getAttackNumLabel());
    }
    return out;
}

// Puts the window on the scene and runs one frame of zero length, so it is drawn once without time
// passing on its countdowns. The scene holds the window from then on; a null window is passed
// through for the caller's check.
template <class T>
T* shownOnBase(T* window, CCScene* base)
{
    if (window)
        base->addChild(window);
    zr_test::runFrame(0);
    return window;
}

class MiningScreensTest : public MiningTest
{
protected:
    void TearDown() override
    {
        // The windows leave the scene and a frame passes before the parent fixture takes down what
        // it set up.
        base->removeAllChildrenWithCleanup(true);
        zr_test::runFrame(0);
        MiningTest::TearDown();
    }
};

// The own mine moves to the front and the others keep their order: 1, 2, 777, 3 is shown as 777,
// 1, 2, 3 with two empty places after it. A list of eight fills the six places and its last two
// mines are not shown.
TEST_F(MiningScreensTest, MapPutsTheOwnMineFirstAndFillsSixPlaces)
{
    struct Case
    {
        const char* name;
        std::vector<Mine> mines;
        std::string places;
    } cases[] = {
        {"own mine third", {{1, "甲"}, {2, "乙", "", 1, 1, 1, 3, 1}, {777, "我"}, {3, "丙"}},
         "777:我:3/3 1:甲:3/3 2:乙:2/3 3:丙:3/3 -0/0 -0/0"},
        {"eight others: the first six", {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}, {7, "g"}, {8, "h"}},
         "1:a:3/3 2:b:3/3 3:c:3/3 4:d:3/3 5:e:3/3 6:f:3/3"},
        {"none", {}, "-0/0 -0/0 -0/0 -0/0 -0/0 -0/0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The map is created after the list has arrived, since it fills its places from the
        // manager.
        deliverTo(mining(), 13704, mines(c.mines));
        ZR_LayerMining* screen = shownOnBase(ZR_LayerMining::create(), base);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.places, placesOf(screen));
        // Removed so that the next case has the scene to itself.
        screen->removeFromParent();
    }
}

// The layout number is the star of the type, not the type itself. Type 8 with its star of 9 and
// the unlisted type 99 both fall back to layout 07.
TEST_F(MiningScreensTest, PlaceLayoutFollowsTheTypesStar)
{
    // Types 1-7 carry stars 1-7 in the test table, type 8 a star of 9.
    EXPECT_EQ("ccbfiles/obj_mining_coordinate05.ccbi", ZR_NodeMine::layoutFor(5));
    EXPECT_EQ("ccbfiles/obj_mining_coordinate01.ccbi", ZR_NodeMine::layoutFor(1));
    EXPECT_EQ("ccbfiles/obj_mining_coordinate07.ccbi", ZR_NodeMine::layoutFor(8)) << "a star outside 1-7";
    EXPECT_EQ("ccbfiles/obj_mining_coordinate07.ccbi", ZR_NodeMine::layoutFor(99)) << "a type not listed";
    // A type missing from the table still gives a node with its owner's name; only a negative type
    // makes an empty place, which drops the name it was given.
    ZR_NodeMine* unknown = ZR_NodeMine::create(99, "无名");
    ASSERT_NE(nullptr, unknown);
    EXPECT_EQ("无名", text(unknown->getNameLabel()));
    ZR_NodeMine* empty = ZR_NodeMine::create(-1, "x");
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ("", text(empty->getNameLabel()));
    dialogs.lines.clear();
    // A tap on an empty place shows a notice and nothing more.
    empty->onMineBtnClicked(nullptr);
    EXPECT_EQ((std::vector<std::string>{liteOf("80000054")}), dialogs.lines);
}

TEST_F(MiningScreensTest, CountdownsShowHoursOnlyAboveAnHourAndAskForInfoOnceAtZero)
{
    // 3725 is 1 hour, 2 minutes and 5 seconds, with the hour left unpadded. Below an hour the text
    // is minutes and seconds, and a deadline already past reads 00:00 instead of a negative time.
    const std::pair<int, const char*> texts[] = {{3725, "1:02:05"}, {59, "00:59"}, {65, "01:05"}, {0, "00:00"}, {-40, "00:00"}};
    for (const auto& t : texts)
        EXPECT_EQ(t.second, ZR_LayerMining::countdownText(t.first)) << t.first;

    // Two seconds after the fixture's server time of 100000.
    mining()->setDigFinishTime(100000 + 2);
    ZR_LayerMining* screen = shownOnBase(ZR_LayerMining::create(), base);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ("00:02", text(screen->getDigTimeLabel()));
    mark();
    // The clock jumps three seconds past the deadline, so the first tick already finds it over.
    // Four ticks pass and a single request for the info goes out.
    setServerTime(100005);
    zr_test::runFrames(4, 1.0f);
    EXPECT_EQ("00:00", text(screen->getDigTimeLabel()));
    EXPECT_EQ((std::vector<unsigned short>{13701}), sentIds(1));
    // More ticks send nothing, or the screen would ask the server again each second.
    zr_test::runFrames(3, 1.0f);
    EXPECT_EQ((std::vector<unsigned short>{13701}), sentIds(0)) << "the tick stops itself at zero";
}

// The end of the cooldown is kept in the manager and not in the screen, so leaving and returning
// does not free the button.
TEST_F(MiningScreensTest, ExploreCooldownHoldsAcrossReEntry)
{
    ZR_LayerMining* screen = shownOnBase(ZR_LayerMining::create(), base);
    ASSERT_NE(nullptr, screen);
    ASSERT_NE(nullptr, screen->getRefreshButton());
    EXPECT_TRUE(screen->getRefreshButton()->isEnabled());
    mark();
    screen->onMineRefreshBtnClick(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ((std::vector<unsigned short>{13703}), sentIds(1));
    EXPECT_FALSE(screen->getRefreshButton()->isEnabled());
    // The tap comes at 100000, and the button is held for 30 seconds from there.
    EXPECT_EQ(100030, mining()->getExplodeFinishTime());
    screen->removeFromParent();

    // Twenty seconds are left, and the new screen must read them from the manager as it is built.
    setServerTime(100010);
    screen = shownOnBase(ZR_LayerMining::create(), base);
    EXPECT_FALSE(screen->getRefreshButton()->isEnabled()) << "re-entered inside the 30 seconds";
    setServerTime(100031);
    // The button comes back through the screen's own tick, so time has to pass in frames as well
    // as on the server clock.
    zr_test::runFrames(2, 1.0f);
    EXPECT_TRUE(screen->getRefreshButton()->isEnabled());
}

// The first case may be attacked, and each of the others breaks one rule: the own mine, a mine
// with 3 of its 3 attacks made, a role with no attacks left, and a mine the role guards. The guard
// is known by name alone, since the mine's reply carries no guard id.
TEST_F(MiningScreensTest, AttackButtonFollowsTheRulesInOrder)
{
    struct Case
    {
        const char* name;
        Mine mine;
        // The role's own count, set on the manager; the mine has a limit of its own.
        int attacksLeft;
        bool enabled;
    } cases[] = {
        {"another's mine", {9, "张三", "李四"}, 2, true},
        {"the own mine", {777, "我"}, 2, false},
        {"no attack the mine can take", {9, "张三", "", 30, 1, 1, 3, 3}, 2, false},
        {"no attack left", {9, "张三"}, 0, false},
        {"the role guards it", {9, "张三", "我"}, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        deliverTo(mining(), 13704, mines({c.mine}));
        mining()->setAttackTimes(c.attacksLeft);
        // The record is fetched after each delivery because a new list replaces the old records.
        ZR_LayerMineAttack* window = shownOnBase(ZR_LayerMineAttack::create(mining()->GetMineData(c.mine.owner)), base);
        ASSERT_NE(nullptr, window);
        ASSERT_NE(nullptr, window->getAttackButton());
        EXPECT_EQ(c.enabled, window->getAttackButton()->isEnabled());
        window->removeFromParent();
    }
    // A life 7384 seconds long; a type not in the table shows no name and no stars.
    deliverTo(mining(), 13704, mines({{9, "张三", "", 30, 1, 99, 3, 0, 800, 7384, 0}}));
    ZR_LayerMineAttack* window = shownOnBase(ZR_LayerMineAttack::create(mining()->GetMineData(9)), base);
    ASSERT_NE(nullptr, window);
    // 7384 is 2 * 3600 + 3 * 60 + 4. This window pads the hours to two digits, where the map's
    // countdown does not.
    EXPECT_EQ("02:03:04", text(window->getDigTimeLabel()));
    EXPECT_EQ("", text(window->getMineNameLabel()));
    // Stars are numbered from 1. A star that is missing from the layout counts as not shown.
    for (int i = 1; i <= ZR_LayerMineAttack::kStars; ++i)
        EXPECT_FALSE(window->getStar(i) && window->getStar(i)->isVisible()) << i;
}

// The first byte is the result: 1 won, 2 lost, 3 refused. Four bytes of coin follow, 00 00 05 DC
// being 1500, and then 00 01 with a fight or 00 00 without one. Only a win lowers the role's and
// the mine's counts, and it does so even when the fight is missing or cut. The detail of the mine
// is asked for after every result.
TEST_F(MiningScreensTest, AttackRepliesLowerTheCountsStartTheFightAndAskForTheDetail)
{
    struct Case
    {
        const char* name;
        std::string payload;
        int attacksLeft;  // after, from 1
        int mineLeft;     // after, from 3
        bool battle;
        std::vector<std::string> dialogs;
    } cases[] = {
        {"won", "01 00 00 05 DC 00 01 " + fight(1), 0, 2, true, {"remove"}},
        {"lost", "02 00 00 00 00 00 01 " + fight(0), 1, 3, true, {"remove"}},
        {"won without a fight", "01 00 00 05 DC 00 00", 0, 2, false, {"remove"}},
        {"fight cut", "01 00 00 05 DC 00 01 " + fight(1).substr(0, 60), 0, 2, false, {"remove"}},
        {"refused", "03", 1, 3, false, {"remove", liteOf("80000020")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Delivered again for each case to put the mine back to 3 open attacks.
        deliverTo(mining(), 13704, mines({{9, "张三", "李四"}}));
        mining()->setAttackTimes(1);
        ZR_LayerMineAttack* window = shownOnBase(ZR_LayerMineAttack::create(mining()->GetMineData(9)), base);
        ASSERT_NE(nullptr, window);
        // Cleared once the window stands, so only what the reply causes is compared.
        dialogs.lines.clear();
        mark();
        deliverTo(window, 13707, c.payload);
        // Runs the change of scene to its end and reports how it looked; without a battle there is
        // no slide to check.
        const zrtest::SceneTransitionSeen slide = zrtest::RunSceneTransition();
        EXPECT_EQ(c.dialogs, dialogs.lines);
        EXPECT_EQ(c.attacksLeft, mining()->getAttackTimes());
        // This count is what the mine can still take, so a win brings it from 3 to 2.
        EXPECT_EQ(c.mineLeft, mining()->GetMineData(9)->getAttackedTimes());
        EXPECT_EQ((std::vector<std::string>{"13738 00 00 00 09"}), sent(1));
        ZR_SceneGame* game = battleOf(running());
        EXPECT_EQ(c.battle, game != nullptr);
        if (game)
        {
            EXPECT_TRUE(slide.slideInFromRight);
            EXPECT_FLOAT_EQ(0.2f, slide.duration);
            EXPECT_EQ(11, game->getFight()->fightKind);
            // The name is made a string so that its text is compared and not its address. A lost
            // fight brings no coin.
            EXPECT_EQ(c.name == std::string("won") ? 1500 : 0, game->getResultValue1());
            // The battle goes first, so the window is removed from a scene that is running again.
            CCDirector::sharedDirector()->popScene();
            zr_test::runFrame(0);
        }
        else if (c.attacksLeft == 0)
        {
            // The window draws itself anew on the frame after the reply. The role has no attack
            // left by then, so the button must be off.
            zr_test::runFrame(0);
            EXPECT_FALSE(window->getAttackButton()->isEnabled()) << "the redraw after the reply";
        }
        window->removeFromParent();
    }
}

// Both taps come before a frame has passed, while the window still stands. If the second were to
// count, it would pop another scene and post the notification again.
TEST_F(MiningScreensTest, ResultCloseTappedTwicePopsAndPostsOnce)
{
    // On the stack and not retained by the centre, so it is removed before the test ends.
    struct Observer : CCObject
    {
        int calls = 0;
        void on(CCObject*) { ++calls; }
    } observer;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(&observer, callfuncO_selector(Observer::on),
                                                                  "mine_msg_attack", nullptr);
    CCScene* battleScene = CCScene::create();
    ZR_LayerResultMining* window = ZR_LayerResultMining::create(1500, true);
    ASSERT_NE(nullptr, window);
    battleScene->addChild(window);
    // The battle scene lies over the base scene, which is what a single pop must bring back.
    CCDirector::sharedDirector()->pushScene(battleScene);
    zr_test::runFrame(0);
    EXPECT_EQ("win", window->getSequence());
    EXPECT_EQ("+1500", text(window->getCoinLabel()));
    window->onCloseClick(nullptr);
    window->onCloseClick(nullptr);
    zr_test::runFrame(0);
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&observer);
    EXPECT_EQ(1, observer.calls);
    EXPECT_EQ(base, running()) << "one scene popped, back on the one below";

    // The coin text keeps its plus sign at zero, so a loss reads +0. This window is created but
    // not put on a scene.
    ZR_LayerResultMining* lost = ZR_LayerResultMining::create(0, false);
    ASSERT_NE(nullptr, lost);
    EXPECT_EQ("lose", lost->getSequence());
    EXPECT_EQ("+0", text(lost->getCoinLabel()));
}

// The allowed uses are checked before the gold: with a limit of 0 the 100 gold do not help. Gold
// and bonus gold are added up against the price of 50, so 40 + 10 sends the request and 40 + 9 is
// refused.
TEST_F(MiningScreensTest, BuffChecksUsesAndGoldBeforeSending)
{
    ZR_MineBuffInfo terms;
    terms.useLimit = 2;
    terms.useCount = 1;
    terms.goldPrice = 50;
    terms.rewardValue1 = 20;
    terms.rewardValue2 = 30;
    terms.duration = 5400;
    terms.extraValue = 2;
    struct Case
    {
        const char* name;
        int limit, gold, bonus;
        std::vector<std::string> dialogs;
        std::vector<unsigned short> sends;
    } cases[] = {
        {"no use allowed", 0, 100, 0, {liteOf("80000033")}, {}},
        {"gold plus bonus exactly the price", 2, 40, 10, {}, {13727}},
        {"one short", 2, 40, 9, {liteOf("80000028")}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One set of terms serves all cases and only the limit changes; the one use already made
        // stays, so a limit of 2 leaves one.
        terms.useLimit = c.limit;
        ZR_RoleData::getInstance()->setGold(c.gold);
        ZR_RoleData::getInstance()->setGoldBoune(c.bonus);
        ZR_LayerMineBuff* dialog = shownOnBase(ZR_LayerMineBuff::create(terms), base);
        ASSERT_NE(nullptr, dialog);
        // The duration of 5400 seconds is shown in hours, as 1.5, and the 2 is the extra value of
        // the terms.
        EXPECT_EQ(zr_mine::text("80000004", "fd", {1.5, 2}), text(dialog->getLifeLabel()));
        EXPECT_NE(std::string::npos, text(dialog->getLifeLabel()).find("1.5"));
        dialogs.lines.clear();
        mark();
        dialog->onUseBuffBtnClick(nullptr, CCControlEventTouchUpInside);
        EXPECT_EQ(c.dialogs, dialogs.lines);
        EXPECT_EQ(c.sends, sentIds(c.sends.size()));
        // The button goes off once a request is out, so a second tap cannot pay twice, and it
        // stays on after a refusal.
        EXPECT_EQ(c.sends.empty(), dialog->getUseButton()->isEnabled());
        dialog->removeFromParent();
    }
}

// A guard with 3 of 3 invitations used gets a notice and no request. With 2 of 3 the invitation
// goes out, followed by a request for the own mine. Relation 2 shows the guild mark and the
// guild's name, relation 1 the friend mark and an empty text.
TEST_F(MiningScreensTest, GuardRowsInviteUnlessFullAndShowTheirMarks)
{
    struct Case
    {
        const char* name;
        Partner partner;
        std::vector<std::string> dialogs;
        std::vector<unsigned short> sends;
        bool guildMark;
        std::string guild;
    } cases[] = {
        {"full", {21, "赵", 1, 20, 3000, 3, 3, ""}, {"remove", liteOf("80000034")}, {}, false, ""},
        {"room left", {21, "赵", 2, 20, 3000, 3, 2, "青龙"}, {"remove", liteOf("80000035")}, {13717, 13708}, true,
         "联盟:青龙"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        deliverTo(mining(), 13715, partners({c.partner}));
        ZR_NodeMineFriendInvite* row = ZR_NodeMineFriendInvite::create(0);
        ASSERT_NE(nullptr, row);
        // The row takes its content from the record given here, separately from its creation.
        row->refreshData(mining()->GetMineFriendByIndex(0));
        EXPECT_EQ(c.guildMark, row->getAllianceMark()->isVisible());
        // Just one of the two marks is visible at a time.
        EXPECT_EQ(!c.guildMark, row->getFriendMark()->isVisible());
        EXPECT_EQ(c.guild, text(row->getUnionLabel()));
        EXPECT_FALSE(row->isEmperorShown());
        dialogs.lines.clear();
        mark();
        row->onInviteClicked(nullptr);
        EXPECT_EQ(c.dialogs, dialogs.lines);
        EXPECT_EQ(c.sends, sentIds(c.sends.size()));
    }
}

// The badge follows the manager's count of waiting invitations, which the push 13719 raises with
// 01 and lowers with 02. A request under way blocks another until the list 13721 arrives.
TEST_F(MiningScreensTest, InvitationBadgeShowsWhileInvitationsWaitAndAsksOnce)
{
    ZR_NodeMineInviteTip* tip = ZR_NodeMineInviteTip::create();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ((int)kZRNodeMineInviteTipTag, tip->getTag());
    EXPECT_FALSE(tip->isVisible()) << "nothing waiting";
    deliverTo(mining(), 13719, "01");
    // The badge does not watch the manager; it reads the count again when it is reset.
    tip->onResetWnd();
    EXPECT_TRUE(tip->isVisible()) << "one pushed invitation";
    mark();
    tip->onMineInviteClick(nullptr);
    // The second tap comes before the answer and must not send a second request.
    tip->onMineInviteClick(nullptr);
    EXPECT_EQ((std::vector<unsigned short>{13720}), sentIds(1));
    deliverTo(tip, 13721, "00 00");
    // Even an empty list counts as the answer and opens the way for the next request.
    EXPECT_TRUE(tip->mayRequest());
    deliverTo(mining(), 13719, "02");
    // The push 02 brought the count from 1 back to 0, so the badge hides.
    tip->onResetWnd();
    EXPECT_FALSE(tip->isVisible());
}

// The age of a report counts calendar days, not spans of 24 hours, so it depends on the hour of
// now and on the time zone. The second half checks that names with markup are shown as plain text.
TEST_F(MiningScreensTest, HistoryRowsCountDaysInLocalTimeAndShowNamesAsText)
{
    const char* zone = getenv("TZ");
    // Copied because setenv() may invalidate the text that getenv() returned. The pointer is used
    // afterwards only to tell whether the variable was set.
    const std::string saved = zone ? zone : "";
    // The expected days are worked out in UTC, so the zone is fixed for the length of the cases.
    setenv("TZ", "UTC", 1);
    tzset();
    // Taking off the remainder of 86400 gives midnight in UTC, and ten hours are added to that.
    const int tenOClock = 1700000000 - 1700000000 % 86400 + 10 * 3600;
    const int noon = tenOClock + 2 * 3600;
    const int midnight = tenOClock - 10 * 3600;
    const std::string today = ZR_GameInfo::GetDescription("gameinfo.xml", 26);
    auto days = [](int n) { return zr_mine::fill(ZR_GameInfo::GetDescription("gameinfo.xml", 27), "d", {n}); };
    struct Case
    {
        const char* name;
        int now, time;
        std::string shown;
    } cases[] = {
        {"hour 10, 11 hours ago", tenOClock, tenOClock - 11 * 3600, days(1)},
        {"hour 10, 5 hours ago", tenOClock, tenOClock - 5 * 3600, today},
        {"in the future", tenOClock, tenOClock + 3600, today},
        {"49 hours ago at hour 12", noon, noon - 49 * 3600, days(2)},
        {"49 hours ago at hour 0", midnight, midnight - 49 * 3600, days(3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, ZR_NodeMineReport::agoText(c.now, c.time)) << c.name;
    // A variable that was not set is removed again, since an empty one is not the same as none.
    // The tzset() after it makes the C library take up the change.
    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    ZR_MineReportData won;
    won.type = 1;
    won.result = 1;
    won.defenderName = "<b>乙</b>";
    won.coin = 300;
    // Shows that the wording itself has no <b>, so one found in the row's text below could only
    // come from the name.
    EXPECT_EQ(zr_mine::text("80000015", "sd", {"&lt;b&gt;乙&lt;/b&gt;", 300}).find("<b>"), std::string::npos);
    const std::string shown = ZR_NodeMineReport::reportText(won);
    EXPECT_EQ(std::string::npos, shown.find("<b>")) << shown;
    EXPECT_NE(std::string::npos, shown.find("300")) << shown;
    // The other direction: a report of type 2 with result 0 names the attacker and no coin.
    ZR_MineReportData attacked;
    attacked.type = 2;
    attacked.result = 0;
    attacked.attackerName = "丁";
    EXPECT_EQ(zr_mine::text("80000017", "s", {"丁"}), ZR_NodeMineReport::reportText(attacked));
}

// Follows one window from its rows through a purchase that asks first to a dig that is held back.
TEST_F(MiningScreensTest, OwnMineRowsPricesLifetimeAndRefreshText)
{
    // The hours appear from 3600 seconds on and run past 24 without turning into days: 90061
    // seconds read 25:01:01.
    const std::pair<int, const char*> lifetimes[] = {{3599, "59:59"}, {3600, "1:00:00"}, {25 * 3600 + 61, "25:01:01"}};
    for (const auto& l : lifetimes)
        EXPECT_EQ(l.second, ZR_LayerMineSelf::lifetimeText(l.first)) << l.first;

    // Eight types: rows show the six lowest ids; two prices: the rest from the table.
    mining()->setDigTimes(1);
    // Two prices for six rows, so rows 1 and 2 take 11 and 22 and rows 3 to 6 take the table's
    // cost. All three free refreshes are used.
    deliverTo(mining(), 13709, selfMine(3, 3600, 0, {11, 22}, 3, 3));
    ZR_LayerMineSelf* window = shownOnBase(ZR_LayerMineSelf::create(), base);
    ASSERT_NE(nullptr, window);
    std::vector<std::string> rows;
    // Rows count from 0 and types from 1, so row 0 holds type 1.
    for (int i = 0; i < ZR_LayerMineSelf::kRows; ++i)
        rows.push_back(std::to_string(window->getRow(i).mineTypeID) + " " + text(window->getRow(i).m_pLabelCost));
    const std::vector<std::string> expected = {
        "1 " + zr_mine::text("80000010", "d", {11}),  "2 " + zr_mine::text("80000010", "d", {22}),
        "3 " + zr_mine::text("80000010", "d", {300}), "4 " + zr_mine::text("80000010", "d", {400}),
        "5 " + zr_mine::text("80000010", "d", {500}), "6 " + zr_mine::text("80000010", "d", {600}),
    };
    EXPECT_EQ(expected, rows);
    // Row 2 is type 3, the mine the role holds now, so it offers nothing to buy.
    EXPECT_FALSE(window->getRow(2).m_pBtnBuy->isVisible()) << "the held row";
    EXPECT_TRUE(window->getRow(0).m_pBtnBuy->isEnabled());
    // With no free refresh left the label gives the cost of 20; with some left it gives their
    // number, as the end of this test shows.
    EXPECT_EQ(zr_mine::text("80000011", "d", {20}), text(window->getRefreshLabel())) << "no free refresh left";
    EXPECT_EQ(zr_mine::text("80000007", "s", {"1:00:00"}), text(window->getTimeLabel()));

    // A lower star asks first; the same star buys at once.
    dialogs.lines.clear();
    mark();
    // Type 1 has one star and the held type 3 has three, so the tap opens a question and sends
    // nothing yet.
    window->onBtnBuyClick(window->getRow(0).m_pBtnBuy, CCControlEventTouchUpInside);
    ASSERT_EQ(1u, dialogs.lines.size());
    // find() at 0 means the line begins with the title and the question; what follows is not
    // compared.
    EXPECT_EQ(0u, dialogs.lines[0].find("box " + ZR_TextMgr::getText("80000036") + "|" + ZR_TextMgr::getText("80000037")));
    // The title is the month card page's too: its shipped wording names neither.
    EXPECT_FALSE(ZR_TextMgr::getText("80000036").empty());
    EXPECT_EQ(std::string::npos, ZR_TextMgr::getText("80000036").find("月卡"));
    // The row is remembered while the box is open, because the yes handler is told nothing about
    // it. After the yes, the index is back at -1.
    EXPECT_EQ(0, window->getBuyLowIndex());
    EXPECT_EQ((std::vector<unsigned short>{}), sentIds(0));
    window->onBuyLowYesClick(nullptr);
    // The request carries the type id 1, not the row index 0.
    EXPECT_EQ((std::vector<std::string>{"13712 00 00 00 01"}), sent(1));
    EXPECT_EQ(-1, window->getBuyLowIndex());

    // An invitation pending: no dig, even with digs left.
    deliverTo(mining(), 13709, selfMine(3, 3600, -42, {}, 3, 1));
    // The manager has stored the new data just before, and the window is then given the same reply
    // so that it draws from that data. The negative guard id stands for an invitation not yet
    // answered.
    deliverTo(window, 13709, selfMine(3, 3600, -42, {}, 3, 1));
    zr_test::runFrame(0);
    dialogs.lines.clear();
    mark();
    window->onStartDigBtnClick(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ((std::vector<std::string>{"remove", liteOf("80000025")}), dialogs.lines);
    // One dig is left, so it is the open invitation alone that holds the request back.
    EXPECT_EQ((std::vector<unsigned short>{}), sentIds(0));
    // Three free refreshes less the one used leave 2.
    EXPECT_EQ(zr_mine::text("80000012", "d", {2}), text(window->getRefreshLabel()));
}

// The box opens over a window whose buttons also take touches. Taps beside the box must stop at
// it, and its cancel must not reach a buy button lying under it.
TEST_F(MiningScreensTest, TheLowerStarBoxTakesTheTapsMeantForTheOwnMineBeneath)
{
    mining()->setDigTimes(1);
    deliverTo(mining(), 13709, selfMine(3, 3600, 0, {11, 22}, 3, 3));
    ZR_LayerMineSelf* window = shownOnBase(ZR_LayerMineSelf::create(), base);
    ASSERT_NE(nullptr, window);
    // The real box over the window's raised buttons.
    ZR_Message::setSink(nullptr);
    // With no recording sink the message is shown as a real box on the scene, so real taps are
    // needed to test it.
    window_test::Finger finger;
    mark();
    finger.tap(window->getRow(0).m_pBtnBuy);
    zr_test::runFrame(0);
    // The box is a child of the scene and not of the window, and is found by its tag.
    ZR_MessageBox2* box = dynamic_cast<ZR_MessageBox2*>(base->getChildByTag(kZRMessageBoxTag));
    ASSERT_NE(nullptr, box) << "a lower star asks first";
    ASSERT_TRUE(box->getOkButton() && box->getCancelButton());
    // Tells whether a point on the screen falls on one of the box's two buttons. A bounding box is
    // given in the parent's space, so the point is first converted to that space.
    auto onTheBox = [&](const CCPoint& at) {
        for (CCControlButton* b : {box->getOkButton(), box->getCancelButton()})
        {
            if (b->boundingBox().containsPoint(b->getParent()->convertToNodeSpace(at)))
                return true;
        }
        return false;
    };

    // Every button of the window beneath, at its middle, the refresh among them.
    std::vector<CCControlButton*> beneath;
    collectAll(window, beneath);
    // Without a button found, the loop below would pass without testing anything.
    ASSERT_FALSE(beneath.empty());
    for (CCControlButton* b : beneath)
    {
        // The middle of each button in screen coordinates, which is where a finger would land.
        const CCPoint at = b->getParent()->convertToWorldSpace(ccp(b->boundingBox().getMidX(), b->boundingBox().getMidY()));
        // Points on the box's own buttons are left out, since a tap there would answer the
        // question.
        if (b->isVisible() && !onTheBox(at))
            finger.tap(at.x, at.y);
    }
    EXPECT_EQ((std::vector<unsigned short>{}), sentIds(0)) << "a tap beside the box reached the window";
    // The same box must still be open, so a tap beside it does not close it either.
    EXPECT_EQ(box, base->getChildByTag(kZRMessageBoxTag));

    // Its cancel closes it, whatever row lies beneath.
    finger.tap(box->getCancelButton());
    // The box is looked for only after a frame has passed since the tap.
    zr_test::runFrame(0);
    EXPECT_EQ(nullptr, base->getChildByTag(kZRMessageBoxTag));
    EXPECT_EQ((std::vector<unsigned short>{}), sentIds(0)) << "取消 reached a buy button beneath";
    // The sink is put back so that messages are recorded again and not drawn on the scene.
    ZR_Message::setSink(&dialogs);
}

// A purchase the server refuses (the role's gold is short) says so: the notice
// is not the bare title word the month card's recharge box shares with it.
TEST_F(MiningScreensTest, ARefusedPurchaseSaysTheGoldIsShort)
{
    mining()->setDigTimes(1);
    deliverTo(mining(), 13709, selfMine(3, 3600, 0, {11, 22}, 3, 3));
    ZR_LayerMineSelf* window = shownOnBase(ZR_LayerMineSelf::create(), base);
    ASSERT_NE(nullptr, window);
    window_test::Finger finger;
    dialogs.lines.clear();
    mark();
    // Row 3 is type 4 with four stars against the three of the held mine, so no question comes
    // first.
    finger.tap(window->getRow(3).m_pBtnBuy);
    zr_test::runFrame(0);
    EXPECT_EQ((std::vector<std::string>{"13712 00 00 00 04"}), sent(1)) << "a higher star buys at once";
    deliverTo(window, 13713, "00");
    // Checked with an ASSERT because back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.lines.empty());
    EXPECT_EQ(liteOf("80000028"), dialogs.lines.back());
    // The line before compares against the same text table; this one checks that the wording
    // itself names the shortage.
    EXPECT_NE(std::string::npos, dialogs.lines.back().find("元宝不足")) << dialogs.lines.back();
}

// A format is filled only if its placeholders are exactly the kinds given, in number and type;
// otherwise it comes back unchanged. So a faulty text is shown raw instead of reading arguments
// that are not there. A doubled percent sign is no placeholder and prints as one.
TEST_F(MiningScreensTest, TextsFilledOnlyWithTheKindsExpected)
{
    struct Case
    {
        const char* format;
        const char* kinds;
        std::string shown;
    } cases[] = {
        {"剩余%d次", "d", "剩余3次"},
        {"剩余%s次", "d", "剩余%s次"},
        {"%d%%与%d", "dd", "3%与3"},
        {"%d与%d", "d", "%d与%d"},
        {"%.1f小时", "f", "1.5小时"},
        {"%n", "d", "%n"},
    };
    for (const Case& c : cases)
    {
        const bool real = std::string(c.kinds) == "f";
        // Two numbers are passed even where one kind is named, so the kinds decide what is used
        // and not the length of the list.
        EXPECT_EQ(c.shown, real ? zr_mine::fill(c.format, c.kinds, {1.5}) : zr_mine::fill(c.format, c.kinds, {3, 3}))
            << c.format;
    }
}

// The history list shares the mining layout: its help tab opens the rules in
// the list's place and their close brings the list back; the mine-area tab
// pops the list; no enabled item of it is bound to nothing.
TEST_F(MiningScreensTest, HistoryTabsOpenTheRulesOrLeaveAndNoneDoesNothing)
{
    // The selector is a protected member. Named through a derived class, the member pointer still
    // belongs to CCMenuItem, so it reads any menu item without a cast to Peek.
    struct Peek : CCMenuItem
    {
        static SEL_MenuHandler of(CCMenuItem* item) { return item->*(&Peek::m_pfnSelector); }
    };
    // A plain window to push on. The scene retains it, and the autorelease gives up the reference
    // held from new.
    ZR_LayerWindow* below = new ZR_LayerWindow();
    below->init();
    below->autorelease();
    base->addChild(below);
    ZR_LayerMineReport* list = ZR_LayerMineReport::create();
    ASSERT_NE(nullptr, list);
    // The list leaves the tree twice below and is still asked for its parent, so the test holds a
    // reference of its own until the end.
    list->retain();
    below->pushLayer(list, false);
    zr_test::runFrame(0);
    std::vector<CCMenuItem*> items;
    // A std::function, because the lambda has to call itself. Items that are disabled or hidden
    // are left out, since a tap cannot reach them.
    std::function<void(CCNode*)> collect = [&](CCNode* n) {
        if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(n))
            if (item->isEnabled() && item->isVisible())
                items.push_back(item);
        for (unsigned int i = 0; n->getChildren() && i < n->getChildren()->count(); ++i)
            collect((CCNode*)n->getChildren()->objectAtIndex(i));
    };
    collect(list);
    CCMenuItem* help = nullptr;
    for (CCMenuItem* item : items)
    {
        EXPECT_NE(nullptr, Peek::of(item)) << "an item of the list does nothing";
        // The help tab is found by its handler, not by its position or tag in the layout.
        if (Peek::of(item) == menu_selector(ZR_LayerMineReport::onHelpClick))
            help = item;
    }
    ASSERT_NE(nullptr, help);
    // Runs the item's handler as a tap on it would.
    help->activate();
    zr_test::runFrame(0);
    ZR_LayerMineHelp* rules = nullptr;
    for (unsigned int i = 0; i < below->getChildren()->count(); ++i)
        if (ZR_LayerMineHelp* h = dynamic_cast<ZR_LayerMineHelp*>(below->getChildren()->objectAtIndex(i)))
            rules = h;
    ASSERT_NE(nullptr, rules) << "the rules take the list's place";
    // Off the tree while the rules are open, and alive through the reference taken above.
    EXPECT_EQ(nullptr, list->getParent());
    rules->onCloseClick(nullptr);
    zr_test::runFrame(0);
    EXPECT_EQ(below, list->getParent()) << "the list is back";
    // Closing the list itself pops it for good, so it has no parent afterwards.
    list->onCloseClick(nullptr);
    zr_test::runFrame(0);
    EXPECT_EQ(nullptr, list->getParent());
    list->release();
}

// The text comes from the des attribute of the root element and keeps its braces as written. A
// missing attribute, or a child element of that name, gives an empty text.
TEST_F(MiningScreensTest, HelpTakesTheRootsDesAttributeOnly)
{
    struct Case
    {
        const char* name;
        const char* file;
        std::string text;
    } cases[] = {
        {"des with braces", "<help des=\"{prop ffffffff-13}规则\"/>", "{prop ffffffff-13}规则"},
        {"no des", "<help other=\"x\"/>", ""},
        {"des as a child element", "<help><des>x</des></help>", ""},
    };
    for (const Case& c : cases)
    {
        zrtest::WriteScrambledDataFile("xml/mine_help_content.xb", c.file);
        // The lookup cache is emptied after each change of the file so that the newly written one
        // is found.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_LayerMineHelp* help = ZR_LayerMineHelp::create();
        ASSERT_NE(nullptr, help) << c.name;
        // Starts empty for each case, so text from an earlier file cannot pass for this one's.
        std::string text;
        help->loadDetail(text);
        EXPECT_EQ(c.text, text) << c.name;
    }
    // The test's own file is removed so that later tests do not read its last content.
    zrtest::RemoveDataFile("xml/mine_help_content.xb");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

}  // namespace

}  // namespace test_mining_screens
