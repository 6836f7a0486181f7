// The guild war's screens from their shipped layouts on the portrait stage,
// by what they show and send: the status screen over the phases, officers and
// members and the sign-up codes; the map's cap and its tap lockout; the
// fighter detail's attack button and attack, also after a new fighters
// reply; the history rows' ordinals; the report rows; the result window.

#include "WarTestFixture.h"

#include "../Guild/GuildDataTestSupport.h"
#include "CCDirector.h"
#include "DataFixtures.h"
#include "NodesStage.h"
#include "platform/CCFileUtils.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/GuildWar/ZR_LayerResultUnionWar.h"
#include "Game/GuildWar/ZR_LayerUnionFightDetail.h"
#include "Game/GuildWar/ZR_LayerUnionWar.h"
#include "Game/GuildWar/ZR_LayerUnionWarHelp.h"
#include "Game/GuildWar/ZR_LayerUnionWarMain.h"
#include "Game/GuildWar/ZR_LayerUnionWarReport.h"

namespace test_war_screens {

// Drives the war screens without a server: each test fixes the server time and fills the shared
// war data manager with replies, then creates a screen on the running scene and checks its nodes
// or the requests it sends. The manager holds both sides' fighter lists, the viewed fighter and
// the phase times, so it has to be set up before a screen is created. Some replies are delivered
// twice, first to the manager and then to the screen, because each acts on its own part. The
// fixture swaps in a fresh scene before and after a test, so nothing on stage carries over.
USING_NS_CC;
using namespace wartest;

namespace {

// The phase borders lie 1000 seconds apart, so a test picks a phase by a small offset: kPreBegin +
// 5 is sign-up, kRandomEnd + 10 is battle, kBattle + 1 is results. The order must stay ascending,
// and the gaps must stay wider than those offsets.
const int kPreBegin = 200000, kPreEnd = 201000, kRandomEnd = 202000, kBattle = 203000, kResult = 204000;

// Visible with every parent it has.
bool shown(CCNode* node)
{
    // A null node counts as not shown, so a lookup that finds nothing gives false instead of
    // crashing.
    if (!node)
        return false;
    // Walks from the node itself up to the root, because in cocos2d-x a hidden parent hides its
    // children while their own flag stays true. A row that is not on the stage is judged only by
    // its own tree.
    for (CCNode* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

std::string textOf(CCNode* node)
{
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node);
    // A node that is null or not a label gives "none", so a comparison with an expected text fails
    // readably instead of dereferencing null.
    return label ? label->getString() : "none";
}

class WarScreensTest : public WarTest
{
protected:
    void SetUp() override
    {
        WarTest::SetUp();
        CCDirector* director = CCDirector::sharedDirector();
        CCScene* scene = CCScene::create();
        // The director takes runWithScene only while it has no running scene; a test after the
        // first one in the same process finds a scene there and has to replace it.
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        // cocos2d-x puts a new scene in place during a main loop step, not in the call itself.
        // Without this step onStage would add its windows to the old scene.
        director->mainLoop(0.0f);
        war->setPreBeginTime(kPreBegin);
        war->setPreEndTime(kPreEnd);
        war->setRandomEndTime(kRandomEnd);
        war->setBattleTime(kBattle);
        war->setResultTime(kResult);
    }
    void TearDown() override
    {
        // The empty scene pushes out the screens of the test, which takes main loop steps to
        // happen, and this comes before the base fixture is torn down.
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        WarTest::TearDown();
    }
    // Adds the window to the running scene, which then owns a reference to it. A null window is
    // passed through, so the caller's ASSERT_NE reports a failed create. The type is kept, so
    // create and onStage fit in one expression.
    template <class T>
    T* onStage(T* window)
    {
        if (window)
            CCDirector::sharedDirector()->getRunningScene()->addChild(window);
        return window;
    }
    // The role's guild with `members` members; the role's office as given.
    void guildOf(int members, unsigned char office)
    {
        // The role is the first entry and is already one of the members, so the loop starts at 1:
        // guildOf(4, 2) gives kSelf, 20001, 20002 and 20003, with office 2 on kSelf.
        std::vector<guildtest::Member> list = {{kSelf}};
        list[0].office = office;
        for (int i = 1; i < members; ++i)
            list.push_back({(unsigned int)(20000 + i)});
        guildtest::Info info;
        // Only office 1 makes the role the guild's owner; for the other offices the owner is id 1,
        // who is not in the member list.
        info.ownerId = office == 1 ? kSelf : 1;
        info.memberCount = (unsigned short)members;
        info.members = list;
        // The guild arrives as a reply to its data manager, so a second call changes the member
        // list while a screen is already open. The sign-up test relies on that.
        hubtest::deliver(ZR_GuildDataManager::getInstance(), 13218, "00 " + guildtest::info(info));
    }
    // As a member of the fixture the stage is in place before SetUp runs and is given back only
    // after TearDown, so the layouts are loaded and removed on the same portrait stage.
    zr_test::ScopedStage stage{zr_test::portraitStage()};
};

}  // namespace

// Creates a new status screen for each row and compares it straight after creation, with no redraw
// between. The guild, the signed flag and the server time therefore have to be set before create.
TEST_F(WarScreensTest, TheStatusScreenFollowsThePhaseAndTheRolesOffice)
{
    const struct
    {
        const char* what;
        int now;
        unsigned char office;
        bool signedUp;
        // Expected outcome, in this order: the sign-up button, the signed mark, whether signing is
        // possible, the report button, the result view. A button that shows and a role that can
        // sign are separate: one second before the sign-up an officer can already sign by canSign,
        // yet the button is hidden.
        bool signButton, signedMark, canSign, report, resultView;
    } cases[] = {
        {"before the sign-up: dates only", kPreBegin - 1, 1, false, false, false, true, false, false},
        {"sign-up, an officer", kPreBegin, 1, false, true, false, true, false, false},
        {"sign-up, an officer, signed", kPreBegin, 1, true, false, true, false, false, false},
        {"sign-up, a plain member", kPreBegin + 5, 0, false, false, false, false, false, false},
        {"sign-up, a plain member, signed", kPreBegin + 5, 0, true, false, true, false, false, false},
        {"pairing, an officer", kPreEnd, 2, false, false, false, false, false, false},
        {"pairing, signed", kRandomEnd - 1, 2, true, false, true, false, false, false},
        {"t at the battle's end: results without reports", kBattle, 1, true, false, false, false, false, true},
        {"results", kBattle + 1, 1, true, false, false, false, true, true},
        {"over", kResult, 1, true, false, false, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        guildOf(4, c.office);
        war->setIsSign(c.signedUp);
        hubtest::setServerTime((unsigned int)c.now);
        ZR_LayerUnionWar* screen = onStage(ZR_LayerUnionWar::create());
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.signButton, shown(screen->getMember("m_pNodePreSign")));
        EXPECT_EQ(c.signedMark, shown(screen->getMember("m_pNodePreSigned")));
        EXPECT_EQ(c.canSign, screen->canSign());
        CCMenu* menu = dynamic_cast<CCMenu*>(screen->getMember("m_pNodeSign"));
        ASSERT_NE(nullptr, menu);
        // The menu's enabled state has to agree with canSign, also in the phases where the button
        // itself is hidden.
        EXPECT_EQ(c.canSign, menu->isEnabled());
        EXPECT_EQ(c.report, shown(screen->getMember("m_pReport")));
        EXPECT_EQ(c.resultView, shown(screen->getMember("m_pSpriteResult")));
        // The sign-up part and the result part exclude each other: the switch comes exactly at
        // kBattle, where the results show but the report button does not yet.
        EXPECT_EQ(!c.resultView, shown(screen->getMember("m_pNodePre")));
        EXPECT_FALSE(shown(screen->getMember("m_pSpriteBattle")));
        // The screen ticks only while there is a pairing to wait for: at kRandomEnd - 1 it still
        // does, from kBattle on it does not.
        EXPECT_EQ(c.now < kRandomEnd, screen->isTicking());
        // Takes the screen off again, so the screens of the earlier rows don't pile up on the one
        // scene.
        screen->removeFromParent();
    }
}

// Covers rank, score and enemy name in the result phase. A smaller rank number is the better one:
// 3 to 5 takes text 50000005, 5 to 5 takes 50000006 and 5 to 3 takes 50000007. An old rank of 0
// also takes 50000007, although 5 is the larger number.
TEST_F(WarScreensTest, TheResultViewShowsTheOutcomeAndTheRankChange)
{
    // The third field is the server id that the enemy's server is looked up by: id 4 finds the
    // second entry and its name, while id 9 is in neither entry.
    ZR_ServerList::getInstance()->parseServerList2("2,演示服,3,127.0.0.1,8000\n2,别服,4,127.0.0.1,8001");
    hubtest::setServerTime(kBattle + 1);
    const struct
    {
        unsigned int oldRank, nowRank;
        unsigned char result;
        unsigned int rankKey;
        const char* mark;
        unsigned int scoreKeyValue;
        unsigned int enemyServer;
    } cases[] = {
        {0, 5, 1, 50000007, "m_pNodeWin", 30, 4},  {3, 5, 2, 50000005, "m_pNodeFail", 5, 4},
        {5, 5, 3, 50000006, "m_pNodeEqual", 10, 9}, {5, 3, 0, 50000007, nullptr, 0, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.result);
        war->setOldRank(c.oldRank);
        war->setNow_Rank(c.nowRank);
        war->setFightResult(c.result);
        war->setWinScore(30);
        war->setEqScore(10);
        war->setLoseScore(5);
        war->setEnemySeverID(c.enemyServer);
        war->setEnemyServerName("虎豹骑");
        ZR_LayerUnionWar* screen = onStage(ZR_LayerUnionWar::create());
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(ZR_Format::fill(text(c.rankKey), {c.oldRank, c.nowRank}), textOf(screen->getMember("m_pLabelRank")));
        for (const char* mark : {"m_pNodeWin", "m_pNodeFail", "m_pNodeEqual"})
            EXPECT_EQ(c.mark && std::string(mark) == c.mark, shown(screen->getMember(mark))) << mark;
        // The score follows the result: 1 shows the win score 30, 2 the lose score 5, 3 the equal
        // score 10. Result 0 has no mark, so its score text is left unchecked.
        if (c.mark)
            EXPECT_EQ(ZR_Format::fill(text(50000003), {c.scoreKeyValue}), textOf(screen->getMember("m_pLabelScore")));
        // An enemy whose server is not in the list shows "--" even though the guild's name is set,
        // as for server 9.
        EXPECT_EQ(c.enemyServer == 4 ? ZR_Format::fill(text(50000002), {"虎豹骑", 4, "别服"}) : std::string("--"),
                  textOf(screen->getMember("m_pUnionName2")));
        screen->removeFromParent();
    }
    // Drops the demo servers, so they don't stay in the shared list for later tests.
    ZR_ServerList::destroyInstance();
}

// The needed number is 10. With 9 members a tap sends nothing and shows text 50000024 filled with
// 10; with 10 members the same open screen sends 13503, so reaching the limit is enough.
TEST_F(WarScreensTest, SignUpCountsTheMembersAtEachTapAndShowsTheReplyCodes)
{
    hubtest::setServerTime(kPreBegin + 10);
    war->setSignNeedNum(10);
    guildOf(9, 1);
    ZR_LayerUnionWar* screen = onStage(ZR_LayerUnionWar::create());
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(screen->canSign());
    EXPECT_TRUE(sentBy([&] { screen->onSignClick(nullptr); }).empty());
    EXPECT_EQ(ZR_Format::fill(text(50000024), {10}), lastLite());
    // The member list is taken again at the next tap.
    guildOf(10, 1);
    EXPECT_EQ(std::vector<unsigned short>{13503}, sentBy([&] { screen->onSignClick(nullptr); }));

    const struct
    {
        const char* code;
        std::string lite;
        bool signedAfter;
    } codes[] = {{"02", text(50000027), false}, {"06", text(50000030), false}, {"04", text(50000106), true},
                 {"01", text(50000026), true}};
    // Each code goes to the manager first, which settles the signed flag, and then to the screen,
    // which shows the text. The flag is cleared before each code, so a true afterwards comes from
    // that code: 01 and 04 leave the role signed, 02 and 06 do not.
    for (const auto& c : codes)
    {
        SCOPED_TRACE(c.code);
        war->setIsSign(false);
        hubtest::deliver(war, 13504, c.code);
        hubtest::deliver(screen, 13504, c.code);
        EXPECT_EQ(c.lite, lastLite());
        EXPECT_EQ(c.signedAfter, war->getIsSign());
        EXPECT_NE(nullptr, screen->getParent()) << "the screen stays open before the pairing ends";
    }
    // No member list at all counts as none.
    ZR_GuildDataManager::destroyInstance();
    // The signed flag is cleared first because the last code left it set; otherwise a tap that
    // sends nothing could be down to the flag and not to the absent member list.
    war->setIsSign(false);
    screen->onResetWnd();
    EXPECT_TRUE(sentBy([&] { screen->onSignClick(nullptr); }).empty());
}

TEST_F(WarScreensTest, TheTickHandsOverOnlyAfterThePairing)
{
    hubtest::setServerTime(kPreEnd + 5);
    ZR_LayerUnionWar* screen = onStage(ZR_LayerUnionWar::create());
    ASSERT_NE(nullptr, screen);
    // The hand-over takes the screen off its parent, which drops the scene's reference. This extra
    // one keeps the pointer valid for the checks on getParent and isTicking, and the release at
    // the end balances it.
    screen->retain();
    hubtest::setServerTime(kRandomEnd);
    EXPECT_TRUE(sentBy([&] { screen->tickToResult(2.0f); }).empty());
    EXPECT_NE(nullptr, screen->getParent());
    // The border is exclusive: at kRandomEnd, 202000, the tick does nothing, and one second later
    // it sends 13508, closes the screen and stops ticking.
    hubtest::setServerTime(kRandomEnd + 1);
    EXPECT_EQ(std::vector<unsigned short>{13508}, sentBy([&] { screen->tickToResult(2.0f); }));
    EXPECT_EQ(nullptr, screen->getParent());
    EXPECT_FALSE(screen->isTicking());
    screen->release();
}

TEST_F(WarScreensTest, TheMapShowsFifteenASideAndLocksTapsUntilTheHistoryOrTheWait)
{
    hubtest::setServerTime(kRandomEnd + 10);
    Guild own;
    // Twenty fighters with ids 100 to 119, five more than the map has room for on a side.
    for (unsigned int i = 0; i < 20; ++i)
        own.fighters.push_back({100 + i});
    Guild enemy;
    enemy.fighters = {{21, "许褚", 1, 1, 2, 3, 4}, {22, "典韦", 0, 1, 0, 0, 0}};
    deliver(13509, fighters(own, enemy));
    ZR_LayerUnionWarMain* map = onStage(ZR_LayerUnionWarMain::create());
    ASSERT_NE(nullptr, map);
    // Slots are counted from 1 and filled in list order: slot 1 holds id 100 and slot 15 holds
    // 114, so ids 115 to 119 get no node.
    for (int slot = 1; slot <= 15; ++slot)
    {
        ASSERT_NE(nullptr, map->getSlot(true, slot));
        ASSERT_EQ(1u, map->getSlot(true, slot)->getChildrenCount()) << slot;
        ZR_NodeUnionFightUnite* node =
            dynamic_cast<ZR_NodeUnionFightUnite*>((CCNode*)map->getSlot(true, slot)->getChildren()->objectAtIndex(0));
        EXPECT_EQ(100u + slot - 1, node->getRoleId());
    }
    // The enemy has two fighters: slot 2 is filled, slot 3 exists but stays empty.
    EXPECT_EQ(1u, map->getSlot(false, 2)->getChildrenCount());
    EXPECT_EQ(0u, map->getSlot(false, 3)->getChildrenCount());

    // A new fighters reply with fewer fighters: the redraw touches only the slots with a node,
    // and a tap on a fighter no longer in the lists sends nothing.
    deliver(13509, fighters(Guild(), enemy));
    // The nodes of the former fighters stay in their slots after the redraw, which is why slot 1
    // can still be fetched and tapped below. The tap has to look the fighter up again instead of
    // relying on the old list.
    map->onResetWnd();
    ZR_NodeUnionFightUnite* gone =
        dynamic_cast<ZR_NodeUnionFightUnite*>((CCNode*)map->getSlot(true, 1)->getChildren()->objectAtIndex(0));
    EXPECT_TRUE(sentBy([&] { gone->onFighterClick(nullptr); }).empty());
    EXPECT_EQ(nullptr, war->getNowCheckFighter());

    // The full lists come back before the taps, so both enemy fighters can be found again.
    deliver(13509, fighters(own, enemy));
    ZR_NodeUnionFightUnite* first =
        dynamic_cast<ZR_NodeUnionFightUnite*>((CCNode*)map->getSlot(false, 1)->getChildren()->objectAtIndex(0));
    ZR_NodeUnionFightUnite* second =
        dynamic_cast<ZR_NodeUnionFightUnite*>((CCNode*)map->getSlot(false, 2)->getChildren()->objectAtIndex(0));
    EXPECT_EQ(std::vector<unsigned short>{13521}, sentBy([&] { first->onFighterClick(nullptr); }));
    // The request carries the id of the tapped fighter: 0x15 is 21.
    EXPECT_EQ(zrtest::ToHex(zrtest::HexBytes("00000015")), lastPayload(13521));
    EXPECT_STREQ("许褚", war->getViewName());
    EXPECT_TRUE(map->isWaitingForHistory());
    // Locked while the history is pending.
    EXPECT_TRUE(sentBy([&] { second->onFighterClick(nullptr); }).empty());
    // The history never comes: after the wait the taps go through again.
    zrtest::PumpFrames(16, 1.0f);
    // When the wait runs out both the lock and the viewed fighter are cleared, so the next tap
    // starts from a clean state and asks for the second fighter.
    EXPECT_FALSE(map->isWaitingForHistory());
    EXPECT_EQ(nullptr, war->getNowCheckFighter());
    EXPECT_EQ(std::vector<unsigned short>{13521}, sentBy([&] { second->onFighterClick(nullptr); }));
}

// The button needs all three conditions: the viewed fighter is an enemy, the role is among its own
// side's fighters, and the role has attacks left. Each of the last three rows breaks exactly one
// of them.
TEST_F(WarScreensTest, TheAttackButtonFollowsTheSideAndTheOwnAttacks)
{
    hubtest::setServerTime(kRandomEnd + 10);
    const struct
    {
        const char* what;
        bool our;
        bool inWar;
        unsigned char attacks;
        bool shownAfter;
    } cases[] = {
        {"enemy, attacks left", false, true, 2, true},
        {"enemy, no attacks left", false, true, 0, false},
        {"enemy, the role not in the war", false, false, 3, false},
        {"own fighter", true, true, 3, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Guild own;
        own.fighters = {{11, "张辽"}};
        // The role joins its own side only in some rows; without this entry there is no own
        // fighter to take the attack count from.
        if (c.inWar)
            own.fighters.push_back({kSelf, "演示主公", 1, 1, c.attacks});
        Guild enemy;
        enemy.fighters = {{21, "许褚"}};
        deliver(13509, fighters(own, enemy));
        // The side and the fighter are set as a pair, from the left list for the own side and the
        // right one for the enemy, after the new lists have arrived, since these replace the
        // fighters that a former pointer referred to.
        war->setCheckIsOur(c.our);
        war->setNowCheckFighter(c.our ? war->getUinionLeft()->fighterOf(11) : war->getUinionRight()->fighterOf(21));
        ZR_LayerUnionFightDetail* detail = onStage(ZR_LayerUnionFightDetail::create(nullptr, "许褚"));
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ(c.shownAfter, detail->isAttackShown());
        // Without records the table still has three rows, one for each fight that has not started.
        EXPECT_EQ(3u, detail->numberOfCellsInTableView(detail->getTable()));
        detail->removeFromParent();
    }
}

// The first tap sets a flag that swallows the second, so two taps in a row send a single 13510.
// The flag outlives a refused attack and is cleared by onResetWnd, after which a tap sends again.
TEST_F(WarScreensTest, TwoQuickTapsSendOneAttackAndAnEmptyDefenceAsksFirst)
{
    hubtest::setServerTime(kRandomEnd + 10);
    twoSides();
    war->setCheckIsOur(false);
    war->setNowCheckFighter(war->getUinionRight()->fighterOf(21));
    ZR_LayerUnionFightDetail* detail = onStage(ZR_LayerUnionFightDetail::create(nullptr, "许褚"));
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(std::vector<unsigned short>{13510}, sentBy([&] {
                  detail->onBattleClick(nullptr);
                  detail->onBattleClick(nullptr);
              }));
    // The last word is the viewed fighter's id, 0x15 for 21.
    EXPECT_EQ(zrtest::ToHex(zrtest::HexBytes("00000004 00000008 00000015")), lastPayload(13510));
    // A refusal leaves the flag set; the redraw clears it.
    hubtest::deliver(detail, 13511, "03");
    EXPECT_EQ(text(50000037), lastLite());
    EXPECT_TRUE(sentBy([&] { detail->onBattleClick(nullptr); }).empty());
    detail->onResetWnd();
    EXPECT_EQ(std::vector<unsigned short>{13510}, sentBy([&] { detail->onBattleClick(nullptr); }));
    detail->removeFromParent();

    // A fighter without defences: the question first, nothing sent until it is confirmed.
    war->setNowCheckFighter(war->getUinionRight()->fighterOf(22));
    detail = onStage(ZR_LayerUnionFightDetail::create(nullptr, "典韦"));
    // Clears the recorded dialogs, so the count of one below covers only this tap.
    dialogs = hubtest::Dialogs();
    EXPECT_TRUE(sentBy([&] { detail->onBattleClick(nullptr); }).empty());
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ(text(50000046), dialogs.boxes[0].text);
    // onGoBattle is the confirm handler of the question and sends the attack that the tap held
    // back.
    EXPECT_EQ(std::vector<unsigned short>{13510}, sentBy([&] { detail->onGoBattle(nullptr); }));
}

// New lists replace the fighters while two windows are open that work on the viewed one.
// Afterwards neither may send, and the detail still has to take a redraw and replies.
TEST_F(WarScreensTest, AFightersReplyWhileTheDetailAndTheResultAreOpenLeavesNothingToSendTo)
{
    hubtest::setServerTime(kRandomEnd + 10);
    twoSides();
    war->setCheckIsOur(false);
    war->setNowCheckFighter(war->getUinionRight()->fighterOf(21));
    ZR_LayerUnionFightDetail* detail = onStage(ZR_LayerUnionFightDetail::create(nullptr, "许褚"));
    ZR_LayerResultUnionWar* result = onStage(ZR_LayerResultUnionWar::create(true, 3));
    ASSERT_NE(nullptr, detail);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(std::vector<unsigned short>{10419}, sentBy([&] { result->onCompareClicked(nullptr, 0); }));
    EXPECT_EQ(zrtest::ToHex(zrtest::HexBytes("00000015 0004")), lastPayload(10419));

    // New lists without the viewed fighter, then none at all.
    Guild own;
    own.fighters = {{kSelf, "演示主公", 1, 1, 3}};
    Guild enemy;
    enemy.fighters = {{23, "曹仁"}};
    // The new enemy list holds only fighter 23, so the viewed fighter 21 is gone from the manager.
    deliver(13509, fighters(own, enemy));
    EXPECT_TRUE(sentBy([&] { result->onCompareClicked(nullptr, 0); }).empty());
    EXPECT_TRUE(sentBy([&] { detail->onBattleClick(nullptr); }).empty());
    detail->onResetWnd();
    hubtest::deliver(detail, 13511, "01 0000000000000009 03");
    // The detail still knows which fighter it shows by id: the push about 21 adds a row although
    // 21 is no longer in the lists, while the next one, about 23, leaves the count at 1.
    hubtest::deliver(detail, 13523, starPush(kSelf, 21, 2) + record(Record()));
    EXPECT_EQ(1u, detail->getRecordCount()) << "the push about the fighter shown adds its row";
    hubtest::deliver(detail, 13523, starPush(kSelf, 23, 2) + record(Record()));
    EXPECT_EQ(1u, detail->getRecordCount());
}

TEST_F(WarScreensTest, HistoryRowsAreLabelledByTheirOrdinalAndMarked)
{
    const std::string pre = text(50000089), post = text(50000090), ten = text(50000100);
    // The digit texts follow directly on the closing text 50000090, so 1 is 50000091 and 9 is
    // 50000099, and ten comes next at 50000100. A digit of 0 would give the closing text, so the
    // expectations use d only from 1 up.
    auto d = [](unsigned int digit) { return text(50000090 + digit); };
    const struct
    {
        int row;
        std::string label;
    } cases[] = {
        {1, pre + d(1) + post},           {10, pre + ten + post},           {11, pre + ten + d(1) + post},
        {20, pre + d(2) + ten + post},    {23, pre + d(2) + ten + d(3) + post}, {100, pre + "100" + post},
        {123, pre + "123" + post},
    };
    // The index passed in starts at 0, the label at 1. Index 9 gives ten with no digit before it,
    // 10 gives ten and one, 22 gives two, ten and three; from 100 on the number is written in
    // plain digits.
    for (const auto& c : cases)
        EXPECT_EQ(c.label, ZR_NodeUnionFightDetailUnite::ordinal(c.row - 1)) << c.row;

    const struct
    {
        bool record;
        unsigned char result, stars;
        bool win, fail, notStarted;
        int starsShown;
    } rows[] = {
        {true, 2, 2, true, false, false, 2}, {true, 1, 3, false, true, false, 3}, {true, 0, 0, false, true, false, 0},
        {false, 0, 0, false, false, true, 0},
    };
    for (const auto& r : rows)
    {
        ZR_NodeUnionFightDetailUnite* row = ZR_NodeUnionFightDetailUnite::create();
        ASSERT_NE(nullptr, row);
        ZR_UnionFighteRecord* record = new ZR_UnionFighteRecord();
        record->setResult(r.result);
        record->setWinStar(r.stars);
        record->setAttackName("赵云");
        // Index 9 is the tenth row. A null record is allowed and shows the not-started mark,
        // whereas a record with result 0 counts as a loss, just like result 1.
        row->setData(r.record ? record : nullptr, 9);
        EXPECT_EQ(pre + ten + post, textOf(row->getLabelName()));
        EXPECT_EQ(r.notStarted, shown(row->getMark(0)));
        EXPECT_EQ(r.win, shown(row->getMark(1)));
        EXPECT_EQ(r.fail, shown(row->getMark(2)));
        record->release();
    }
}

TEST_F(WarScreensTest, ReportRowsShowStarsAndTheirTexts)
{
    const struct
    {
        unsigned char result, stars;
        unsigned int key;
        std::vector<bool> visible;  // empty: as the layout has them
    } cases[] = {
        {2, 2, 50000010, {true, true, false}}, {1, 0, 50000011, {false, false, false}},
        {3, 3, 50000011, {true, true, true}},  {0, 5, 50000011, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stars);
        ZR_NodeUnionReportUnite* row = ZR_NodeUnionReportUnite::create();
        ASSERT_NE(nullptr, row);
        // Reads the stars before setData, because a star count outside the range, here 5, must
        // leave them as the layout has them; what that is comes from the row itself.
        std::vector<bool> before;
        for (int k = 0; k < 3; ++k)
            before.push_back(shown(row->getStar(k)));
        ZR_UnionFighteRecord* record = new ZR_UnionFighteRecord();
        record->setResult(c.result);
        record->setWinStar(c.stars);
        record->setAttackName("赵云");
        record->setDefineName("许褚");
        record->setWinFamilyName("演示联盟");
        row->setData(record);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c.visible.empty() ? before[k] : c.visible[k], shown(row->getStar(k))) << k;
        EXPECT_EQ(ZR_Format::fill(text(50000009), {"赵云", "许褚"}), textOf(row->getDetailLabel()));
        // Only result 2 takes text 50000010; results 0, 1 and 3 take 50000011. The star count is
        // filled in as it came, even the 5 that has no star marks.
        EXPECT_EQ(ZR_Format::fill(text(c.key), {"演示联盟", (int)c.stars}), textOf(row->getResultLabel()));
        record->release();
    }
    // A list of none opens empty.
    ZR_LayerUnionWarReport* list = ZR_LayerUnionWarReport::create(cocos2d::CCArray::create());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(0u, list->numberOfCellsInTableView(list->getTable()));
}

TEST_F(WarScreensTest, TheResultWindowLeavesOnceAndHidesTheLossHintsOnAWin)
{
    // The windows stand on a scene pushed over the one the attack came from.
    CCDirector::sharedDirector()->pushScene(CCScene::create());
    // Makes the pushed scene the running one, so both windows are added to it and not to the scene
    // below.
    CCDirector::sharedDirector()->mainLoop(0.0f);
    ZR_LayerResultUnionWar* win = onStage(ZR_LayerResultUnionWar::create(true, 0));
    ZR_LayerResultUnionWar* loss = onStage(ZR_LayerResultUnionWar::create(false, 255));
    ASSERT_NE(nullptr, win);
    ASSERT_NE(nullptr, loss);
    EXPECT_FALSE(win->isLeaving());
    ZR_RoleData::getInstance()->setWillShowLayer(kSceneTipNone);
    loss->onGerEntranceClick(nullptr);
    // The first press marks the window as leaving and notes the screen to show next. The flag then
    // blocks the other buttons, so the noted screen stays kSceneTipGerList.
    EXPECT_TRUE(loss->isLeaving());
    EXPECT_EQ(kSceneTipGerList, ZR_RoleData::getInstance()->getWillShowLayer());
    // Later presses do nothing.
    loss->onEquiEntranceClick(nullptr);
    loss->onBackClicked(nullptr, 0);
    EXPECT_EQ(kSceneTipGerList, ZR_RoleData::getInstance()->getWillShowLayer());
}

// The demo's short fight record.
const char* const kFight =
    "00020000000000000001271101000011940000119400000000000000000000000002271EFF000003840000038400000000000002FF0A000000FFFFFC7C1001020001FF19000000000001";

// The battle is a child of the running scene, not the scene itself, so the direct children are
// searched. Gives null when there is no scene or no battle on it; callers run a main loop step
// first, since the scene changes only there.
ZR_SceneGame* battleOnStage()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCArray* children = scene ? scene->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (ZR_SceneGame* game = dynamic_cast<ZR_SceneGame*>((CCNode*)children->objectAtIndex(i)))
            return game;
    return nullptr;
}

// Starts both kinds of fight from the same record and tells them apart by what the battle was
// given: the replay has fight kind 7 and replay type 5, the attack has kind 10 and table 3.
TEST_F(WarScreensTest, AReplayAndAnAttackPlayTheirFightsAsWarFights)
{
    war->setReplayAttackName("赵云");
    war->setReplayDefineName("许褚");
    deliver(13520, kFight);
    CCDirector::sharedDirector()->mainLoop(0.0f);
    ZR_SceneGame* replay = battleOnStage();
    ASSERT_NE(nullptr, replay);
    EXPECT_EQ(7, replay->getFight()->fightKind);
    EXPECT_EQ(5, replay->getReplayType());

    hubtest::setServerTime(kRandomEnd + 10);
    twoSides();
    war->setCheckIsOur(false);
    war->setNowCheckFighter(war->getUinionRight()->fighterOf(21));
    ZR_LayerUnionFightDetail* detail = onStage(ZR_LayerUnionFightDetail::create(nullptr, "许褚"));
    ASSERT_NE(nullptr, detail);
    // Taken before the reply, because the count has to drop by exactly one although the reply is
    // delivered both to the manager and to the detail.
    const unsigned char before = war->getIFighter()->getAttackTimes();
    deliver(13511, std::string("01 0000000000000009 03 ") + kFight);
    hubtest::deliver(detail, 13511, std::string("01 0000000000000009 03 ") + kFight);
    EXPECT_EQ(before - 1, war->getIFighter()->getAttackTimes());
    CCDirector::sharedDirector()->mainLoop(0.0f);
    ZR_SceneGame* attack = battleOnStage();
    ASSERT_NE(nullptr, attack);
    EXPECT_EQ(10, attack->getFight()->fightKind);
    EXPECT_EQ(3, attack->getTable());
}

// The map still stands at kBattle itself and closes one second later: it sends 13501, leaves its
// parent and puts up one wait of 15 seconds.
TEST_F(WarScreensTest, TheMapClosesAndAsksForTheWarOnceTheBattleIsOver)
{
    hubtest::setServerTime(kRandomEnd + 10);
    twoSides();
    ZR_LayerUnionWarMain* map = onStage(ZR_LayerUnionWarMain::create());
    ASSERT_NE(nullptr, map);
    // Keeps the map alive past its own closing, so getParent can still be asked.
    map->retain();
    hubtest::setServerTime(kBattle);
    EXPECT_TRUE(sentBy([&] { map->onResetWnd(); }).empty());
    EXPECT_NE(nullptr, map->getParent());
    hubtest::setServerTime(kBattle + 1);
    dialogs = hubtest::Dialogs();
    EXPECT_EQ(std::vector<unsigned short>{13501}, sentBy([&] { map->onResetWnd(); }));
    EXPECT_EQ(nullptr, map->getParent());
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
    map->release();
}

// Needs no stage and no war data, only a data directory for the file, so it is a plain TEST
// without the fixture.
TEST(WarHelp, TheRulesAreTheRootsDesWhereverItStands)
{
    cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>());
    zrtest::DataFixtureDir();
    const struct
    {
        const char* what;
        const char* file;  // null: no file
        std::string text;
    } cases[] = {
        {"des after other attributes", "<help title=\"t\" x=\"1\" des=\"{prop ffffffff-13}规则/n一\"/>",
         "{prop ffffffff-13}规则/n一"},
        {"the first des", "<help des=\"甲\" other=\"乙\"/>", "甲"},
        {"no des", "<help title=\"t\"/>", "kept"},
        {"no file", nullptr, "kept"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.file)
            zrtest::WriteDataFile("xml/family_fight_help_content.xml",
                                  std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + c.file);
        else
            zrtest::RemoveDataFile("xml/family_fight_help_content.xml");
        // The file utilities remember paths they have found, so after the file is written or
        // removed the cache is dropped; otherwise a case could see the state of the one before it.
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_LayerUnionWarHelp* help = new ZR_LayerUnionWarHelp();
        // The text starts as "kept" to show that loadDetail leaves its argument alone when there
        // is no file or no des attribute.
        std::string text = "kept";
        help->loadDetail(text);
        EXPECT_EQ(c.text, text);
        help->release();
    }
    zrtest::RemoveDataFile("xml/family_fight_help_content.xml");
    // The braces become markup as the base lays the text out.
    std::string markup = "{prop ffffffff-13}规则";
    // Works in place and changes only the brackets: the opening brace becomes "<" and the closing
    // one ">", with the text between and after them unchanged.
    ZR_LayerCommonHelp::bracesToMarkup(markup);
    EXPECT_EQ("<prop ffffffff-13>规则", markup);
}

}  // namespace test_war_screens
