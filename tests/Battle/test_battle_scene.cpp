// The battle scene on its shipped layouts: a small fight from a hex fixture
// replayed to its end, the applied actions and the cards' final state, the
// pauses, skips, time scale, the result window per fight kind and the ways out.

#include "BattleTestSupport.h"

#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Battle/ZR_ActionManager.h"
#include "Game/Battle/ZR_LayerResultPVPRanking.h"
#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Battle/ZR_LayerResultRepLay.h"
#include "Game/GuildWar/ZR_LayerResultUnionWar.h"
#include "Game/Raid/ZR_LayerResultHuLao.h"
#include "Game/Battle/ZR_NodeShow.h"
#include "Game/Mining/ZR_LayerResultMining.h"
#include "Game/Raid/ZR_LayerResultHuaRong.h"
#include "Game/Upgrade/ZR_TreasureRobResult.h"
#include "label_nodes/CCLabelTTF.h"

// Drives whole battle scenes by hand: a fight record is decoded from hex, turned into a scene,
// pushed over the base scene and stepped frame by frame. The checks then read what the scene
// exposes, namely its log of applied actions, the fighters behind the cards, the scheduler's time
// scale and the result window. SceneTest keeps its own reference to the scene, so the game and its
// window can still be used after the scene is popped. Loops that build several scenes pop, run a
// frame and release before the next one. Tests that only need the end of a fight skip there
// through goMainMenu, which first needs a role allowed to skip.
USING_NS_CC;
using namespace battle_test;

namespace {

struct Hp
{
    int pos;
    int hp;
    int sp;
};

// The final state of every card, by position.
std::vector<Hp> cardsOf(ZR_SceneGame* game)
{
    std::vector<Hp> out;
    // Side 1 comes first and holds the positive positions, side 0 the negative ones. Expected
    // lists must follow this order, since vectors are compared element by element.
    for (int side : {1, 0})
        for (int i = 0; i < 6; ++i)
            if (ZR_NodeShow* card = game->getActorByindexAndType(i, side))
                out.push_back({card->getFighter()->gerPos, card->getFighter()->gerHp, card->getFighter()->gerSp});
    return out;
}

// EXPECT_EQ on two vectors of Hp needs this comparison for their elements.
bool operator==(const Hp& a, const Hp& b)
{
    return a.pos == b.pos && a.hp == b.hp && a.sp == b.sp;
}

// GoogleTest prints a failed comparison through this operator; without it the cards would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const Hp& h)
{
    return os << "{" << h.pos << ": hp " << h.hp << " sp " << h.sp << "}";
}

class SceneTest : public BattleTest
{
protected:
    // A pve fight of the small fixture with a reward that may be skipped.
    ZR_SceneGame* pushSmall(int kind, int bestScore = 3)
    {
        sc_fight* fight = decode(fixtureHex("small_fight.hex"), kind);
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a pointer; this check reports the failure and carries on.
        EXPECT_NE(nullptr, fight);
        // The scene takes the reward over and frees it, so each call allocates a new one. calloc
        // leaves the fields not set below at zero, which is why the general experience label later
        // reads "+0".
        p_reward* reward = (p_reward*)calloc(1, sizeof(p_reward));
        // The best score decides about skipping: 3 leaves it to the role's level and VIP, 0
        // refuses it, and -1 marks a fight without a skip button.
        reward->bestScoreBefore = bestScore;
        reward->roleExp = 42;
        reward->coin = 90;
        scene = ZR_SceneGame::scene(fight, reward, 3);
        // This reference keeps the scene alive after the director lets go of it. TearDown or the
        // end of a loop round gives it back.
        if (scene)
            scene->retain();
        return push(scene);
    }
    void TearDown() override
    {
        BattleTest::TearDown();
        CC_SAFE_RELEASE_NULL(scene);
    }
    CCScene* scene = nullptr;
};

// The rows stand in the order cardsOf returns them: attackers 1 and 2, then defenders -1, -4 and
// -6.
const std::vector<Hp> kPlayedEnd = {{1, 600, 70, }, {2, 300, 0}, {-1, 600, 0}, {-4, 300, 30}, {-6, 0, 0}};

TEST_F(SceneTest, SmallFightPlaysEveryActionInOrderToThePveWindow)
{
    ZR_SceneGame* game = pushSmall(1);
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(1.5f, timeScale()) << "a low role plays at 1.5";
    // Cards stand only at 1..6 and -1..-6, their slots hidden until they enter.
    EXPECT_EQ(5u, cardsOf(game).size());
    ASSERT_NE(nullptr, game->getActorByPos(1));
    EXPECT_FALSE(game->getActorByPos(1)->getParent()->isVisible());
    EXPECT_EQ(nullptr, game->getActorByPos(7));
    EXPECT_EQ(nullptr, game->getActorByPos(0));
    EXPECT_EQ(nullptr, game->getActorByPos(-7));
    EXPECT_EQ(0.0f, game->getActorByPos(-6)->getHpPercentage()) << "no maximum: an empty bar";

    ASSERT_TRUE(framesUntil([&] { return game->getActorByPos(1)->getParent()->isVisible(); }, 60));
    // The pre-opening action plays before the fight starts.
    ASSERT_TRUE(framesUntil([&] { return !game->getAppliedActions().empty(); }, 300));
    // Entry 0 of the log, id 101, is already applied here although isPlaying is still false, so
    // the log can start before the fight does.
    EXPECT_FALSE(game->isPlaying());
    ASSERT_TRUE(framesUntil([&] { return game->isOver(); }));

    // The log keeps actions that have little to act on. Entry 6 names position 7, where no card
    // can stand, and is still listed. Entry 7 has id 77, which the shipped table does not hold, so
    // its kind falls back to 0.
    EXPECT_EQ("0 actor 1 id 101 type 5\n"
              "1 actor 1 id 2 type 1\n"
              "2 actor -1 id 10 type 3\n"
              "3 actor -1 id 3 type 2\n"
              "4 actor 1 id 10 type 3\n"
              "5 actor 2 id 10 type 3\n"
              "6 actor 7 id 2 type 1 no card\n"
              "7 actor -4 id 77 type 0\n"
              "8 actor -4 id 1 type 3\n"
              "9 actor 2 id 9 type 4\n",
              game->describeAppliedActions());
    // Id 1 changes nothing during play; the unknown id still applies its changes;
    // anger driven below 0 stops at 0 whatever the hit points; the revive restores 300.
    EXPECT_EQ(kPlayedEnd, cardsOf(game));
    EXPECT_EQ(1.0f, timeScale()) << "the time scale goes back at the end";
    EXPECT_EQ(nullptr, game->getActorByPos(1)->getParent()->getChildByTag(10)) << "stun effect cleared";

    // The window opens some time after isOver turns true, so it has to be waited for separately.
    ASSERT_TRUE(framesUntil([&] { return game->getResultWindow() != nullptr; }, 120));
    ZR_LayerResultPve* window = dynamic_cast<ZR_LayerResultPve*>(game->getResultWindow());
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(ZR_SceneGame::kResultWindowZ, window->getZOrder());
    EXPECT_TRUE(window->isWin());
    EXPECT_STREQ("+42", window->getExpText());
    EXPECT_STREQ("+90", window->getCoinText());
    EXPECT_STREQ("+0", window->getGerExpText());

    window->onBackClick(nullptr);
    // The director changes scenes at the next frame, so running() would still give the battle
    // without this one.
    zr_test::runFrame(0);
    EXPECT_EQ(base, running()) << "back leaves the battle";
}

TEST_F(SceneTest, SameRecordSameActionsAndEndAtAnyFrameRate)
{
    std::string first;
    std::vector<Hp> firstEnd;
    // The steps run from fine to very coarse. At a time scale of 1.5, a frame of 0.5 s moves the
    // fight on by 0.75 s, more than twice the 0.35 s pause between an attack and its hit, so a
    // single frame can span more than one action.
    for (float dt : {1.0f / 60, 1.0f / 24, 0.5f})
    {
        SCOPED_TRACE(dt);
        ZR_SceneGame* game = pushSmall(7);
        ASSERT_NE(nullptr, game);
        ASSERT_TRUE(framesUntil([&] { return game->isOver(); }, 5000, dt));
        // The first round, at 1/60 s, becomes the reference that the coarser rounds are compared
        // with.
        if (first.empty())
        {
            first = game->describeAppliedActions();
            firstEnd = cardsOf(game);
        }
        EXPECT_EQ(first, game->describeAppliedActions());
        EXPECT_EQ(firstEnd, cardsOf(game));
        CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
        // pushSmall overwrites this pointer in the next round, so the reference has to be given
        // back here or the old scene would leak.
        CC_SAFE_RELEASE_NULL(scene);
    }
}

TEST_F(SceneTest, PauseComesFromTheKindsOfTheTwoActions)
{
    ZR_SceneGame* game = pushSmall(1);
    ASSERT_NE(nullptr, game);
    // After the attack (kind 1) comes a hit taken (kind 3).
    ASSERT_TRUE(framesUntil([&] { return game->getAppliedActions().size() == 2; }));
    ZR_ActionTimeTable table;
    ASSERT_TRUE(table.load());
    EXPECT_FLOAT_EQ(table.pause(1, 3), game->getPause());
    EXPECT_FLOAT_EQ(0.35f, game->getPause());
    EXPECT_EQ(0.0f, table.pause(20, 1)) << "kinds outside the table wait nothing";
}

TEST_F(SceneTest, SkipRules)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    struct Row
    {
        const char* what;
        int bestScore;
        unsigned short level;
        unsigned char vip;
        // The first row has level 30 and VIP 5 and is still refused, so a best score of 0
        // outweighs the role's rights. The last two rows each meet one limit only, which shows
        // that level 15 or VIP 2 alone is enough.
        const char* notice;  // null: the skip ends the fight
    } rows[] = {
        {"dungeon never cleared", 0, 30, 5, "主公，当前战况不明，不能跳过战斗。"},
        {"low role", 3, 14, 1, "主公15级或VIP2级以上才可以跳过战斗！"},
        {"vip 2", 3, 10, 2, nullptr},
        {"level 15", 3, 15, 0, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The notices are compared as a whole list, so those of the round before must go first.
        lites.texts.clear();
        role->setLevel(row.level);
        role->setVipLevel(row.vip);
        ZR_SceneGame* game = pushSmall(1, row.bestScore);
        ASSERT_NE(nullptr, game);
        // During a fight goMainMenu acts as the skip button: it ends the fight or shows a notice,
        // and does not leave the scene.
        game->goMainMenu(nullptr);
        if (row.notice)
        {
            EXPECT_FALSE(game->isOver());
            EXPECT_EQ(std::vector<std::string>{row.notice}, lites.texts);
        }
        else
        {
            EXPECT_TRUE(game->isOver());
            // Every action counts once: the revive of 300 after a death of 900.
            EXPECT_EQ((std::vector<Hp>{{1, 600, 70}, {2, 300, 0}, {-1, 600, 0}, {-4, 0, 30}, {-6, 0, 0}}),
                      cardsOf(game));
            EXPECT_EQ(10u, game->getAppliedActions().size());
            EXPECT_TRUE(game->getAppliedActions().back().skipped);
        }
        CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
        CC_SAFE_RELEASE_NULL(scene);
    }
}

TEST_F(SceneTest, PrologueFightHasNoSkipButton)
{
    ZR_SceneGame* game = pushSmall(1, -1);
    ASSERT_NE(nullptr, game);
    ASSERT_TRUE(framesUntil([&] { return !game->getAppliedActions().empty(); }, 300));
    EXPECT_FALSE(game->isSkipShown());
    // Level 30 is well past the 15 that is enough in SkipRules, so the refusal below comes from
    // the best score of -1.
    ZR_RoleData::getInstance()->setLevel(30);
    game->goMainMenu(nullptr);
    EXPECT_FALSE(game->isOver());
}

TEST_F(SceneTest, TimeScaleFollowsTheSpeedUpSwitch)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setUID(77);
    role->setLevel(20);
    // Level 20 is over the limit of 12, so the role may use the switch whatever its VIP level is.
    role->setRoleSpeedLevelLimit(12);
    role->setRoleSpeedVipLimit(2);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setBoolForKey("isGameInitOver", true);
    defaults->setBoolForKey("speedup77", true);
    // The key ends in the role's UID, so each role on a device keeps its own setting.
    EXPECT_EQ("speedup77", ZR_SceneGame::speedUpKey());

    ZR_SceneGame* game = pushSmall(1);
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(2.0f, timeScale());
    game->onSpeedUpClick(nullptr, 0);
    EXPECT_EQ(1.5f, timeScale());
    // With a default of true this passes only if the click really stored false.
    EXPECT_FALSE(defaults->getBoolForKey("speedup77", true));
    game->onSpeedUpClick(nullptr, 0);
    EXPECT_EQ(2.0f, timeScale());

    // Below both limits the switch only explains itself.
    role->setLevel(8);
    role->setVipLevel(1);
    game->onSpeedUpClick(nullptr, 0);
    EXPECT_EQ(2.0f, timeScale());
    EXPECT_EQ(std::vector<std::string>{"主公等级达到12级或者升级到VIP2可以使用加速功能"}, lites.texts);

    // A fight taken off the stage before its end leaves the normal speed behind.
    CCDirector::sharedDirector()->popScene();
    zr_test::runFrame(0);
    EXPECT_EQ(1.0f, timeScale());
    // User defaults outlive the test, so the switch is put back for the tests that expect 1.5.
    defaults->setBoolForKey("speedup77", false);
}

TEST_F(SceneTest, ResultWindowByFightKind)
{
    // Level 20 is enough to skip, which brings each fight straight to its result window.
    ZR_RoleData::getInstance()->setLevel(20);
    struct Row
    {
        int kind;
        const char* window;  // "pve", "pvp", "rob", "replay", "boss", "huarong", "war", "mining" or "tap"
    } rows[] = {{1, "pve"}, {2, "pvp"}, {3, "rob"}, {4, "boss"}, {5, "boss"}, {6, "huarong"}, {7, "replay"},
                {8, "replay"}, {9, "replay"}, {10, "war"}, {11, "mining"}, {12, "boss"}, {0, "tap"}, {99, "tap"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.kind);
        ZR_SceneGame* game = pushSmall(row.kind);
        ASSERT_NE(nullptr, game);
        game->goMainMenu(nullptr);
        ASSERT_TRUE(game->isOver());
        ASSERT_TRUE(framesUntil([&] { return game->getResultWindow() != nullptr; }, 120));
        CCNode* window = game->getResultWindow();
        const std::string kind = row.window;
        if (kind == "pve")
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerResultPve*>(window));
        else if (kind == "pvp")
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerResultPVPRanking*>(window));
        else if (kind == "replay")
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerResultRepLay*>(window));
        else if (kind == "rob")
            EXPECT_NE(nullptr, dynamic_cast<ZR_TreasureRobResult*>(window));
        else if (kind == "boss")
        {
            ZR_LayerResultHuLao* boss = dynamic_cast<ZR_LayerResultHuLao*>(window);
            ASSERT_NE(nullptr, boss);
            // Kinds 4, 5 and 12 share one window class, so the kind it was given has to be checked
            // as well.
            EXPECT_EQ(row.kind, boss->getResultType());
        }
        else if (kind == "huarong")
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerResultHuaRong*>(window));
        else if (kind == "war")
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerResultUnionWar*>(window));
        else if (kind == "mining")
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerResultMining*>(window));
        else
        {
            // No window of its own: the scene is not left blank and a tap leaves.
            ASSERT_NE(nullptr, dynamic_cast<CCLabelTTF*>(window));
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(game->isTouchEnabled());
            const bool waits = row.kind == 6;
            EXPECT_TRUE(game->ccTouchBegan(nullptr, nullptr));
            game->ccTouchEnded(nullptr, nullptr);
            zr_test::runFrame(0);
            if (waits)
            {
                EXPECT_EQ(scene, running()) << "boss and trial results wait two seconds";
                zr_test::runFrames(3, 1.0f);
                game->ccTouchBegan(nullptr, nullptr);
                game->ccTouchEnded(nullptr, nullptr);
                zr_test::runFrame(0);
            }
            EXPECT_EQ(base, running());
            CC_SAFE_RELEASE_NULL(scene);
            // The tap has already popped the battle, so the pop after the branches must be
            // skipped; it would take the base scene off the stack.
            continue;
        }
        CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
        CC_SAFE_RELEASE_NULL(scene);
    }
}

// A result window with a level-up panel still open.
class PanelPve : public ZR_LayerResultPve
{
public:
    static PanelPve* make(sc_fight* fight, p_reward* reward)
    {
        // new gives one reference and autorelease hands it to the pool, so the caller must add the
        // window to a parent before the pool is next emptied.
        PanelPve* window = new PanelPve();
        window->init(fight, reward);
        window->autorelease();
        return window;
    }
    void openPanel(CCNode* panel) { m_pRoleLevelUpPanel = panel; }
};

TEST_F(SceneTest, LeaveButtonsActOnceAndOnlyWhenTheyLeave)
{
    ZR_SceneGame* game = pushSmall(1);
    ASSERT_NE(nullptr, game);
    // This refused skip also shows that a refusal does not use the button up, since the second
    // call with level 20 works.
    game->goMainMenu(nullptr);  // level 0: refused
    ZR_RoleData::getInstance()->setLevel(20);
    game->goMainMenu(nullptr);
    ASSERT_TRUE(framesUntil([&] { return game->getResultWindow() != nullptr; }, 120));

    // A second window is built on the fight and reward the game already holds. The getters return
    // const pointers while init takes plain ones, hence the casts.
    PanelPve* window = PanelPve::make(const_cast<sc_fight*>(game->getFight()), const_cast<p_reward*>(game->getReward()));
    game->addChild(window, 41);
    CCNode* panel = CCNode::create();
    window->openPanel(panel);
    window->onBackClick(nullptr);
    zr_test::runFrame(0);
    EXPECT_FALSE(window->isLeaving()) << "a tap that does not leave sets no flag";
    EXPECT_EQ(scene, running());
    // With no panel open, the next button really leaves and sets the flag.
    window->openPanel(nullptr);
    window->onGerEntranceClick(nullptr);
    zr_test::runFrame(0);
    EXPECT_TRUE(window->isLeaving());
    EXPECT_EQ(base, running());
    EXPECT_EQ(kSceneTipGerList, ZR_RoleData::getInstance()->getWillShowLayer());
    // The battle is already off the stage here, and the window can be called only because the test
    // still holds the scene. The layer to show must stay the one chosen by the first tap.
    window->onEquiEntranceClick(nullptr);
    EXPECT_EQ(kSceneTipGerList, ZR_RoleData::getInstance()->getWillShowLayer()) << "a second tap does nothing";
}

TEST_F(SceneTest, ReplayWindowShowsTheNamesAndAsksForTheFightOnce)
{
    ZR_RoleData::getInstance()->setLevel(20);
    sc_fight* fight = decode(fixtureHex("small_fight.hex"), 7);
    ASSERT_NE(nullptr, fight);
    scene = ZR_SceneGame::scene(fight, "甲方", "乙方", 0x1122334455667788ULL, 4, 7);
    // A test that builds its scene without pushSmall has to take this reference itself, to match
    // the release in TearDown.
    scene->retain();
    ZR_SceneGame* game = push(scene);
    ASSERT_NE(nullptr, game);
    EXPECT_STREQ("甲方", game->getAttackName());
    EXPECT_STREQ("乙方", game->getDefenceName());
    game->goMainMenu(nullptr);
    ASSERT_TRUE(framesUntil([&] { return game->getResultWindow() != nullptr; }, 120));
    ZR_LayerResultRepLay* window = dynamic_cast<ZR_LayerResultRepLay*>(game->getResultWindow());
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->showsSuccess()) << "an attacker still stands";
    // The second call must do nothing: a second pop would take away the base scene, which is
    // expected to be running below.
    game->rePlay();
    game->rePlay();
    zr_test::runFrame(0);
    EXPECT_TRUE(game->isReplayRequested());
    EXPECT_EQ(base, running());
}

TEST_F(SceneTest, ArenaResultWindowLabels)
{
    ZR_DataPVPRank* target = new ZR_DataPVPRank();
    target->setRoleName("对手");
    target->setRoleLevel(0);
    p_result_ranking* rank = new p_result_ranking();
    rank->isWin = 1;
    rank->target = target;
    rank->oldRank = 120;
    rank->newRank = 80;
    sc_fight* fight = decode(fixtureHex("small_fight.hex"), 2);
    scene = ZR_SceneGame::scene(fight, rank);
    target->release();
    scene->retain();
    ZR_SceneGame* game = push(scene);
    ASSERT_NE(nullptr, game);
    // In an arena fight made from a rank result, the attack name is the role name of the rank's
    // target.
    EXPECT_STREQ("对手", game->getAttackName());
    // The window is made straight from the rank and put on the running game, so the fight need not
    // reach its end first.
    ZR_LayerResultPVPRanking* window = ZR_LayerResultPVPRanking::create(rank);
    ASSERT_NE(nullptr, window);
    game->addChild(window, ZR_SceneGame::kResultWindowZ);
    // Two taps in the same frame must leave only once, or the base scene would be popped too.
    window->onBackClicked(nullptr, 0);
    window->onBackClicked(nullptr, 0);
    zr_test::runFrame(0);
    EXPECT_EQ(base, running());
}

TEST_F(SceneTest, ARecordCutShortStartsNoFight)
{
    std::string hex = fixtureHex("small_fight.hex");
    std::vector<unsigned char> bytes = zrtest::HexBytes(hex);
    // The first cut loses only the closing byte, which holds the fight's result. The second ends
    // somewhere in the middle, and the third keeps the two-byte fighter count and one byte of the
    // first fighter.
    for (size_t cut : {bytes.size() - 1, bytes.size() / 2, (size_t)3})
    {
        SCOPED_TRACE(cut);
        std::string shorter = zrtest::ToHex(bytes.data(), cut);
        EXPECT_EQ(nullptr, decode(shorter, 1));
        // Each round needs a new reward, because scene() frees it even when it returns null.
        p_reward* reward = (p_reward*)calloc(1, sizeof(p_reward));
        EXPECT_EQ(nullptr, ZR_SceneGame::scene(decode(shorter, 1), reward, 0)) << "no scene; the reward is freed";
    }
    EXPECT_EQ(base, running());
}

}  // namespace

#include "DataFixtures.h"
#include "platform/CCFileUtils.h"

namespace test_battle_scene {

namespace {

// Two fighters; an action of `id` by the attacker, then a hit on the defender.
std::string twoActions(int id)
{
    char hex[512];
    // The record stores its actions last one first: the hit on -1 (FF) with id 10 (0A) precedes
    // the attacker's action in the bytes but is played after it. FF FF FF 9C is -100, which takes
    // the defender from 1000 to 900. The id is written as two hex digits, so 50 becomes 32, and
    // the closing 01 is the result.
    snprintf(hex, sizeof(hex),
             "00 02"
             " 00 00 00 00 00 00 00 01 27 11 01 00 00 03 E8 00 00 03 E8 00 00 00 00 00"
             " 00 00 00 00 00 00 00 02 27 12 FF 00 00 03 E8 00 00 03 E8 00 00 00 00 00"
             " 00 02"
             " FF 0A 00 00 00 FF FF FF 9C 00"
             " 01 %02X 00 01 FF 00 00 00 00 00 00"
             " 01",
             id);
    return hex;
}

TEST_F(SceneTest, SpecialEffectHoldsTheFightWhileItShows)
{
    // The two actions differ only in ccbirate, 100 against 0, so any difference in timing comes
    // from the special effect and not from the pause, which depends on the kinds.
    zrtest::WriteDataFile("xml/action/special.xml",
                          "<actions>"
                          "<action actionID=\"50\" actionName=\"skill\" actionType=\"1\">"
                          "<speffect effectName=\"efc_special.ccbi\" effectTime=\"2\" ccbirate=\"100\"/></action>"
                          "<action actionID=\"51\" actionName=\"skill\" actionType=\"1\">"
                          "<speffect effectName=\"efc_special.ccbi\" effectTime=\"2\" ccbirate=\"0\"/></action>"
                          "</actions>");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_ActionData::getInstance()->load("xml/action/special.xml");
    for (int id : {50, 51})
    {
        SCOPED_TRACE(id);
        scene = ZR_SceneGame::scene(decode(twoActions(id), 7), "甲", "乙", 0, 0, 7);
        scene->retain();
        ZR_SceneGame* game = push(scene);
        ASSERT_NE(nullptr, game);
        ASSERT_TRUE(framesUntil([&] { return game->getAppliedActions().size() == 1; }));
        // 1.5 times 1/60 s a frame: one second of the fight is 40 frames.
        zr_test::runFrames(60, 1.0f / 60);
        if (id == 50)
        {
            EXPECT_EQ(1u, game->getAppliedActions().size()) << "the fight waits for the special effect";
            EXPECT_FALSE(game->isTouchEnabled());
            // The effect's 2 s end after about 80 frames, and 60 have passed, so another 60 leave
            // room for the pause as well.
            ASSERT_TRUE(framesUntil([&] { return game->getAppliedActions().size() == 2; }, 60));
            EXPECT_TRUE(game->isTouchEnabled());
        }
        else
            EXPECT_EQ(2u, game->getAppliedActions().size()) << "a chance of 0 never shows";
        // The hit lands once in both rounds; the special effect delays it but does not change the
        // damage.
        EXPECT_EQ(900, game->getActorByPos(-1)->getFighter()->gerHp);
        CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
        CC_SAFE_RELEASE_NULL(scene);
    }
    zrtest::RemoveDataFile("xml/action/special.xml");
}

}  // namespace

}  // namespace test_battle_scene
