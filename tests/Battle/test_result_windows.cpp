// The result windows and the battle report row on their shipped layouts: what
// each shows for a win or a loss from reward fixtures, the order of the
// level-up panels, the ways out, the arena's requests, the replay's line-up
// cards and the report row with names typed by other players; the battle
// screen and the result windows on the three design sizes.

#include <cstdlib>
#include <map>

#include "BattleTestSupport.h"
#include "LoopbackGameServer.h"
#include "ReferenceImageCompare.h"
#include "RichBox.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include "../Window/DialogTestSupport.h"
#include "../Window/PortraitTestSupport.h"
#include "../Window/ScreenLayoutChecks.h"

#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "ZR_GameInfo.h"
#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Battle/ZR_LayerResultPVPRanking.h"
#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Battle/ZR_LayerResultRepLay.h"
#include "Game/Battle/ZR_NodeReplayGerUnite.h"
#include "Game/Battle/ZR_NodeReportBox.h"
#include "Game/Battle/ZR_NodeShow.h"
#include "Game/Battle/ZR_ReportBoxDelegate.h"
#include "Game/General/GerData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Team/ZR_TeamData.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "cocoa/CCSet.h"

#include <sys/stat.h>
#include "sprite_nodes/CCSpriteFrameCache.h"

namespace test_result_windows {

// Builds each result window from a small fight and a hex reward, shows it in a scene pushed over
// the base scene, and works its buttons through the selectors its layout uses. Peek classes derive
// from the windows to reach their protected nodes, while sinks and delegates record what leaves a
// window. Leaving shows as the base scene running again after the next frame, so tests tap first,
// run a frame and then compare. The fixture owns the fight and the reward of the current window
// and frees the old one when a new one is made, so a window has to be popped before its successor
// is built. The last suite opens the screens on each design stage and checks their layout.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace battle_test;

namespace {

// What the role had before the fight, set into a reward by rewardOf. An expBefore of -1 stands for
// an unknown experience, for which the campaign window builds no role panel.
struct Snapshot
{
    int levelBefore = 0;
    long long expBefore = -1;
    int energyBefore = 0, discoveryBefore = 0, bestScoreBefore = 0;
};

// Reads the reward block and then the star score from the same buffer, and writes the snapshot
// over whatever the decoder put there. The caller owns the result.
p_reward* rewardOf(const std::string& hex, const Snapshot& s)
{
    std::unique_ptr<SerBuffer> buffer = bufferOf(hex);
    ZR_NetStructFight net;
    p_reward* reward = net.sc_fight_reward(buffer.get());
    EXPECT_NE(nullptr, reward);
    net.sc_fight_sore(buffer.get(), reward);
    reward->levelBefore = (short)s.levelBefore;
    reward->expBefore = s.expBefore;
    reward->energyBefore = s.energyBefore;
    reward->discoveryBefore = s.discoveryBefore;
    reward->bestScoreBefore = s.bestScoreBefore;
    return reward;
}

// isVisible tells only a node's own flag; a node in a hidden group is not on the screen, so each
// ancestor has to be visible too. Null counts as not shown.
bool shown(CCNode* node)
{
    if (!node)
        return false;
    for (CCNode* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

void collectTexts(CCNode* node, std::vector<std::string>& out)
{
    if (!node || !node->isVisible())
        return;
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
        out.push_back(label->getString());
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectTexts((CCNode*)children->objectAtIndex(i), out);
}

bool showsText(CCNode* root, const std::string& text)
{
    std::vector<std::string> texts;
    collectTexts(root, texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

template <typename T>
void collect(CCNode* node, std::vector<T*>& out)
{
    if (!node)
        return;
    // A node comes before its children and siblings keep their order, so cards are found in the
    // order they were added. Hidden nodes are collected as well.
    if (T* typed = dynamic_cast<T*>(node))
        out.push_back(typed);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect((CCNode*)children->objectAtIndex(i), out);
}

// Checks that each lead byte is followed by as many continuation bytes as it announces. 长 is E9 95
// BF: E9 announces three bytes, and the next two match 10xxxxxx.
bool validUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = (unsigned char)text[i];
        const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        // A continuation byte in lead position gives n = 0; a character cut at the end of the text
        // runs past the size.
        if (n == 0 || i + n > text.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if (((unsigned char)text[i + k] & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

// A label the layout did not bind gives a text no row expects, so the test fails with a readable
// message instead of reading through null.
std::string str(CCLabelTTF* label)
{
    return label ? label->getString() : "<unbound>";
}

// Knows rows 4 to 6 only; at() throws for others, so callers leave out drops of row 1.
ccColor3B qualityColour(unsigned short row)
{
    static const std::map<int, ccColor3B> rows = {{4, ccc3(190, 90, 255)}, {5, ccc3(255, 160, 40)},
                                                  {6, ccc3(255, 70, 60)}};
    return rows.at(row);
}

// Compares channel by channel, as the colour is a plain struct.
bool sameColour(const ccColor3B& a, const ccColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Pictures of the screen at 640x960 (ZR_KEEP_RENDERS=1 writes them beside the test program).
void picture(const char* name)
{
    // Renders whatever scene is running now, so a window has to be on the stack and a frame run
    // before the call.
    zr_image_compare::Picture picture = zrtest::renderPicture(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_EQ(640, picture.width);
    ASSERT_EQ(960, picture.height);
    const char* keep = getenv("ZR_KEEP_RENDERS");
    if (keep && std::string(keep) == "1")
    {
        // The folder may exist from an earlier run; mkdir then fails and its result is not needed.
        mkdir("battle-renders-out", 0755);
        EXPECT_TRUE(zr_image_compare::savePng(picture, std::string("battle-renders-out/") + name + ".png"));
    }
}

// The campaign window with its members in view.
class PvePeek : public ZR_LayerResultPve
{
public:
    // The new window starts with one reference, which autorelease hands to the pool. From then on
    // its parent keeps it, so it has to be added to a node before the next frame.
    static PvePeek* make(sc_fight* fight, p_reward* reward)
    {
        PvePeek* window = new PvePeek();
        EXPECT_TRUE(window->init(fight, reward));
        window->autorelease();
        return window;
    }
    CCNode* slot(int i) { return item[i]; }
    CCLabelTTF* dropName(int i) { return itemname[i]; }
    CCNode* finalGroup() { return m_pNodeFinalResult; }
    CCNode* tips() { return m_pNodeTip; }
    CCNode* adventureTip() { return m_pAdvenTureTip; }
    CCNode* adventureLabel() { return m_pLabelAdventure; }
    CCNode* starNode() { return star; }
    CCNode* gerRow(int i) { return m_pNode[i]; }
    CCLabelTTF* gerName(int i) { return m_pGerName[i]; }
    CCLabelTTF* levelBefore(int i) { return text_expPre[i]; }
    CCLabelTTF* levelNow(int i) { return text_expNow[i]; }
    // Pairs of before and now, in this order: level, energy, discovery times, open lineup
    // positions.
    std::vector<std::string> roleLabels()
    {
        return {str(m_pPreLevel),   str(m_pNowLevel),   str(m_pPreEngery), str(m_pNextEngery),
                str(m_pPreDistime), str(m_pNowDistime), str(m_pPreLimitGer), str(m_pLimitGer)};
    }
    CCNode* limitGroup() { return m_pNodeLimit; }
    void tap(const char* selector)
    {
        // The same lookup by name that the layout loader makes, so a renamed selector fails here.
        // The assertion leaves only this helper, not the test that called it.
        SEL_MenuHandler handler = onResolveCCBCCMenuItemSelector(this, selector);
        ASSERT_NE(nullptr, handler) << selector;
        (this->*handler)(nullptr);
    }
    void press(const char* selector)
    {
        // Controls have their own kind of handler, with an event; a finished press inside the
        // button is what the layouts send.
        SEL_CCControlHandler handler = onResolveCCBCCControlSelector(this, selector);
        ASSERT_NE(nullptr, handler) << selector;
        (this->*handler)(nullptr, CCControlEventTouchUpInside);
    }
};

// Keeps the target and the handlers of each box, so a test can answer it by calling one. The
// target is not retained and has to be alive when that happens.
struct Dialogs : ZR_MessageSink
{
    struct Box
    {
        std::string text;
        CCObject* target;
        SEL_MenuHandler onButton1, onButton2;
    };
    std::vector<Box> boxes;
    int waits = 0;
    void showBox(const char* title, const char* text, const char* button1, const char* button2, CCObject* target,
                 SEL_MenuHandler onButton1, SEL_MenuHandler onButton2, CCPoint*) override
    {
        boxes.push_back({std::string(title ? title : "") + "|" + (text ? text : "") + "|" + (button1 ? button1 : "") +
                             "|" + (button2 ? button2 : ""),
                         target, onButton1, onButton2});
    }
    void showWait(const char*, float, CCObject*, SEL_CallFunc, CCPoint*) override { ++waits; }
};

// Sets up a role and owns the data of the window under test. The role's values here are the "now"
// side of the comparisons: level 12, energy 40, discovery times 5.
class ResultTest : public BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ZR_Message::setSink(&dialogs);
        role = ZR_RoleData::getInstance();
        role->setLevel(12);
        role->setEnergy(40);
        role->setDiscoveryTimes(5);
        role->setRoleAdventureLimit(10);
        role->setWillShowLayer(kSceneTipNone);
        // A registered player by default, so that no registration prompt gets in the way of the
        // panels.
        ZR_ServerList::getInstance()->setIsGuest(false);
    }
    void TearDown() override
    {
        // The pointers are cleared after freeing, as fightOf and setReward free whatever they
        // still find there.
        ZR_NetStructFight::freeFight(fight);
        fight = nullptr;
        ZR_NetStructFight::freeReward(reward);
        reward = nullptr;
        ZR_ServerList::getInstance()->setIsGuest(false);
        BattleTest::TearDown();
        // Lineup, items and generals live in singletons; they go here so that the next test starts
        // without them.
        ZR_TeamData::destroyInstance();
        ItemManager::destroyInstance();
        ZR_GerManager::destroyInstance();
        ZR_DataPVPManager::destroyInstance();
    }

    // Gives a fight with a result but neither fighters nor actions, and frees the one before it.
    // The window built on the old fight has to be gone by then.
    sc_fight* fightOf(int result)
    {
        ZR_NetStructFight::freeFight(fight);
        fight = (sc_fight*)calloc(1, sizeof(sc_fight));
        fight->result = (signed char)result;
        fight->fightKind = 1;
        return fight;
    }
    // Takes ownership of the reward, frees the previous one and hands the new one on to the
    // window's constructor helper.
    p_reward* setReward(p_reward* r)
    {
        ZR_NetStructFight::freeReward(reward);
        reward = r;
        return r;
    }

    // Generals 1001 (type 10001) and 1002 (type 10003) in lineup positions 1 and 2.
    void lineup() { ASSERT_TRUE(twoGeneralLineup()); }

    // The window in a battle scene pushed over the base scene.
    template <typename W>
    W* show(W* window)
    {
        // The window sits at the same depth as in a real battle scene. Being pushed over the base
        // scene, a window that leaves brings the base scene back, which is how tests detect it.
        battle = CCScene::create();
        battle->addChild(window, ZR_SceneGame::kResultWindowZ);
        CCDirector::sharedDirector()->pushScene(battle);
        zr_test::runFrame(0);
        return window;
    }

    Dialogs dialogs;
    ZR_RoleData* role = nullptr;
    sc_fight* fight = nullptr;
    p_reward* reward = nullptr;
    // Not retained: it serves only for comparison with the running scene.
    CCScene* battle = nullptr;
};

// A win with gains, six drops, two stars, a general and a role level rise.
p_reward* richWin()
{
    // Level 4 before against the role's 12 now makes the role panel appear, and an expBefore of
    // 100 makes it known.
    Snapshot s;
    s.levelBefore = 4;
    s.expBefore = 100;
    s.energyBefore = 30;
    s.discoveryBefore = 3;
    s.bestScoreBefore = 2;
    // Coin 300 and experience 42; two generals' entries of position, experience and level-up flag;
    // three items and three generals as drops; score 2.
    return rewardOf(rewardHex(300, 42, {{1, 5, 0}, {2, 1000, 1}}, {{21101, 2}, {21100, 5}, {21101, 1}},
                              {{10003, 10, 25}, {10001, 1, 0}, {10002, 1, 0}}, 2),
                    s);
}

TEST_F(ResultTest, PveWinShowsGainsDropsAndThePanelsInTurn)
{
    lineup();
    // Item names come from these templates, so they are loaded before the window is built.
    ItemManager::getInstance()->initItemTemplete();
    PvePeek* window = show(PvePeek::make(fightOf(1), setReward(richWin())));
    window->retain();  // read after leaving replaces the scene
    EXPECT_TRUE(window->isWin());
    EXPECT_STREQ("+42", window->getExpText());
    EXPECT_STREQ("+5", window->getGerExpText()) << "the first entry's experience";
    EXPECT_STREQ("+300", window->getCoinText());

    // Items first, then generals; the sixth drop is left out.
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    const struct
    {
        std::string name;
        unsigned short colourRow;
    } drops[] = {{"元宝", 4}, {"银两", 1}, {"元宝", 4}, {gers->getGerRealName(10003, 25), 6},
                 {gers->getGerRealName(10001, 0), 5}};
    // Three items and three generals were dropped, but there are five slots, so the general 10002
    // has none.
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, window->slot(i));
        EXPECT_EQ(1u, window->slot(i)->getChildrenCount());
        EXPECT_EQ(drops[i].name, str(window->dropName(i)));
        // Row 1 has no entry in qualityColour, where at() would throw, so only its name is
        // checked.
        if (drops[i].colourRow != 1)
            EXPECT_TRUE(sameColour(qualityColour(drops[i].colourRow), window->dropName(i)->getColor()));
    }

    // Only the entry with the level-up flag fills a row: the general of position 2.
    EXPECT_EQ(gers->getGerRealName(1002ULL), str(window->gerName(0)));
    EXPECT_EQ("9", str(window->levelBefore(0))) << "16600 - 1000 experience is level 9";
    EXPECT_EQ("10", str(window->levelNow(0)));
    EXPECT_TRUE(window->gerRow(0)->isVisible());
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(window->gerRow(i)->isVisible()) << i;

    // Level 4 to 12, energy 30 to 40, discovery times 3 to 5, open positions 3 to 4.
    EXPECT_EQ((std::vector<std::string>{"4", "12", "30", "40", "3", "5", "3", "4"}), window->roleLabels());
    EXPECT_TRUE(window->limitGroup()->isVisible()) << "level 4 had three open positions, level 12 four";

    // The role panel comes first; the stars play over it.
    ASSERT_NE(nullptr, window->getRoleLevelUpPanel());
    ASSERT_NE(nullptr, window->getGerLevelUpPanel());
    // The panels wait for each other: role panel, then general panel, then the final group. Both
    // panels exist from the start, but only the first is shown.
    EXPECT_TRUE(shown(window->getRoleLevelUpPanel()));
    EXPECT_FALSE(shown(window->getGerLevelUpPanel()));
    EXPECT_FALSE(shown(window->finalGroup()));
    EXPECT_EQ(1u, window->starNode()->getChildrenCount());
    // 90 frames are 1.5 seconds; no panel may move on without a press.
    zr_test::runFrames(90, 1.0f / 60);
    EXPECT_TRUE(shown(window->getRoleLevelUpPanel()));
    EXPECT_FALSE(shown(window->getGerLevelUpPanel()));

    window->press("onConfirmClicked");
    // A confirmed panel is removed, so its getter gives null.
    EXPECT_EQ(nullptr, window->getRoleLevelUpPanel());
    EXPECT_TRUE(dialogs.boxes.empty()) << "no registration prompt for a registered player";
    EXPECT_TRUE(shown(window->getGerLevelUpPanel()));
    EXPECT_FALSE(shown(window->finalGroup()));

    // Back is ignored while a panel is open. Had it set the leaving flag without leaving, the
    // later back would do nothing.
    window->tap("onBackClick");
    zr_test::runFrame(0);
    EXPECT_FALSE(window->isLeaving()) << "back under an open panel neither leaves nor sets the flag";
    EXPECT_EQ(battle, running());

    window->press("onConfirmClicked2");
    EXPECT_EQ(nullptr, window->getGerLevelUpPanel());
    EXPECT_TRUE(shown(window->finalGroup()));
    window->tap("onBackClick");
    zr_test::runFrame(0);
    EXPECT_TRUE(window->isLeaving());
    EXPECT_EQ(base, running());
    EXPECT_EQ(kSceneTipNone, role->getWillShowLayer());
    window->release();
}

TEST_F(ResultTest, PveWinWithoutExtrasShowsTheFinalGroupAtOnce)
{
    Snapshot s;
    // The same level as the role has now, so there is no rise to show.
    s.levelBefore = 12;
    s.expBefore = 100;
    PvePeek* window = show(PvePeek::make(fightOf(1), setReward(rewardOf(rewardHex(10, 7, {}, {}, {}, 0), s))));
    EXPECT_STREQ("+0", window->getGerExpText());
    EXPECT_STREQ("+10", window->getCoinText());
    EXPECT_FALSE(window->hasOpenPanel());
    EXPECT_TRUE(shown(window->finalGroup()));
    EXPECT_FALSE(shown(window->tips()));
    EXPECT_EQ(0u, window->starNode()->getChildrenCount());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(0u, window->slot(i)->getChildrenCount()) << i;
}

TEST_F(ResultTest, PveWinWithAnUnknownExperienceBuildsNoRolePanel)
{
    // Level 4 before and 12 now would be a rise; the unknown experience alone keeps the panel
    // away.
    Snapshot s;
    s.levelBefore = 4;
    s.expBefore = -1;
    PvePeek* window = show(PvePeek::make(fightOf(1), setReward(rewardOf(rewardHex(0, 0, {}, {}, {}, 0), s))));
    EXPECT_EQ(nullptr, window->getRoleLevelUpPanel());
    EXPECT_TRUE(shown(window->finalGroup()));
}

TEST_F(ResultTest, PveLossShowsNoCoinAndTheTipsItMay)
{
    lineup();
    struct Row
    {
        int bestScore, roleLevel;
        // A best score of -1 hides the tips. With 0 or more they show, and the adventure part also
        // depends on the role level: 5 is below the limit of 10 set by the fixture, 20 is above
        // it.
        bool tips, adventure;
    } rows[] = {{-1, 20, false, false}, {0, 5, true, false}, {3, 20, true, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.bestScore);
        SCOPED_TRACE(row.roleLevel);
        role->setLevel(row.roleLevel);
        Snapshot s;
        s.levelBefore = 2;  // a level rise counts only after a win
        s.expBefore = 100;
        s.bestScoreBefore = row.bestScore;
        // Coin 90, a level-up flag and three stars are in the bytes on purpose: a loss must show
        // none of them, while the experience 42 still counts.
        p_reward* r = setReward(rewardOf(rewardHex(90, 42, {{2, 500, 1}}, {}, {}, 3), s));
        PvePeek* window = show(PvePeek::make(fightOf(0), r));
        EXPECT_FALSE(window->isWin());
        EXPECT_STREQ("+0", window->getCoinText());
        // The coin is gone from the reward itself, not just from the label.
        EXPECT_EQ(0u, r->coin);
        EXPECT_STREQ("+42", window->getExpText());
        EXPECT_FALSE(window->hasOpenPanel());
        EXPECT_EQ(0u, window->starNode()->getChildrenCount());
        EXPECT_TRUE(shown(window->finalGroup()));
        EXPECT_EQ(row.tips, shown(window->tips()));
        EXPECT_EQ(row.adventure, shown(window->adventureTip()));
        EXPECT_EQ(row.adventure, shown(window->adventureLabel()));
        // The window has to leave before the next row, whose setReward and fightOf free what it
        // was built on.
        CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
    }
}

TEST_F(ResultTest, PveShortcutsLeaveOnceTowardsTheirScreen)
{
    Snapshot s;
    s.bestScoreBefore = 1;
    const struct
    {
        const char* selector;
        kSceneTipLayerType layer;
    } rows[] = {{"onCallGerClick", kSceneTipBoxShop},     {"onCallItemClick", kSceneTipAllEvent},
                {"onGerEntranceClick", kSceneTipGerList},  {"onGerLevelUpClick", kSceneTipIngotsShop},
                {"onAdventureClick", kSceneTipAdventure}, {"onEquiEntranceClick", kSceneTipEquipList}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.selector);
        // Cleared for each row, since the role keeps the screen that the row before asked for.
        role->setWillShowLayer(kSceneTipNone);
        PvePeek* window =
            show(PvePeek::make(fightOf(0), setReward(rewardOf(rewardHex(0, 0, {}, {}, {}, 0), s))));
        // Leaving frees the scene with the window in it; the reference lets isLeaving be read
        // afterwards.
        window->retain();
        window->tap(row.selector);
        // Picks a shortcut that differs from the first one, so a second tap that still acted would
        // change the stored screen.
        window->tap(row.selector == std::string("onCallGerClick") ? "onEquiEntranceClick" : "onCallGerClick");
        // All three taps fall in one frame, before the scene is replaced, as with a quick finger.
        window->tap("onBackClick");
        zr_test::runFrame(0);
        EXPECT_TRUE(window->isLeaving());
        EXPECT_EQ(row.layer, role->getWillShowLayer()) << "only the first tap acts";
        EXPECT_EQ(base, running());
        window->release();
    }
}

TEST_F(ResultTest, PveGuestIsAskedToRegisterFromLevelTen)
{
    struct Row
    {
        int level;
        // The prompt needs both a guest and level 10 or more: 12 as guest asks, 12 registered and
        // 9 as guest do not.
        bool guest, prompt;
    } rows[] = {{12, true, true}, {12, false, false}, {9, true, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.level);
        SCOPED_TRACE(row.guest);
        role->setLevel(row.level);
        ZR_ServerList::getInstance()->setIsGuest(row.guest);
        dialogs.boxes.clear();
        Snapshot s;
        s.levelBefore = 3;
        // Experience 0 is a known value, unlike -1, so the role panel is built.
        s.expBefore = 0;
        PvePeek* window =
            show(PvePeek::make(fightOf(1), setReward(rewardOf(rewardHex(0, 0, {}, {}, {}, 0), s))));
        ASSERT_NE(nullptr, window->getRoleLevelUpPanel());
        window->press("onConfirmClicked");
        EXPECT_EQ(nullptr, window->getRoleLevelUpPanel());
        ASSERT_EQ(row.prompt ? 1u : 0u, dialogs.boxes.size());
        if (row.prompt)
        {
            EXPECT_EQ("注册提示|主公，注册正式帐号|注册|取消", dialogs.boxes[0].text);
            // The final group waits for the answer. The test then calls the handler of the second
            // button, 取消, and the group has to appear.
            EXPECT_FALSE(shown(window->finalGroup())) << "the box is open";
            (dialogs.boxes[0].target->*dialogs.boxes[0].onButton2)(nullptr);
        }
        EXPECT_TRUE(shown(window->finalGroup()));
        CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
    }
}

// The arena window, recording the nodes its layouts bound by name.
class PvpPeek : public ZR_LayerResultPVPRanking
{
public:
    // Works like PvePeek::make: the pool holds the window until a scene takes it.
    static PvpPeek* make(p_result_ranking* rank)
    {
        PvpPeek* window = new PvpPeek();
        EXPECT_TRUE(window->init(rank));
        window->autorelease();
        return window;
    }
    bool onAssignCCBMemberVariable(CCObject* target, const char* name, CCNode* node) override
    {
        // Notes the node under its layout name and then passes it on, so the window still binds
        // its own members. The pointers are not retained and are valid as long as the window is.
        nodes[name] = node;
        return ZR_LayerResultPVPRanking::onAssignCCBMemberVariable(target, name, node);
    }
    // Asks count first, because operator[] would add an empty entry for an unknown name.
    CCNode* node(const std::string& name) { return nodes.count(name) ? nodes[name] : nullptr; }
    // Gives "<unbound>" when the name is unknown or its node is not a label.
    std::string text(const std::string& name) { return str(dynamic_cast<CCLabelTTF*>(node(name))); }
    void press(const char* selector)
    {
        // The resolver returns a member handler, which is then called on this window with a plain
        // finished press.
        SEL_CCControlHandler handler = onResolveCCBCCControlSelector(this, selector);
        ASSERT_NE(nullptr, handler) << selector;
        (this->*handler)(nullptr, CCControlEventTouchUpInside);
    }
    void tap(const char* selector)
    {
        SEL_MenuHandler handler = onResolveCCBCCMenuItemSelector(this, selector);
        ASSERT_NE(nullptr, handler) << selector;
        (this->*handler)(nullptr);
    }
    std::map<std::string, CCNode*> nodes;
};

class ArenaResultTest : public ResultTest
{
protected:
    void SetUp() override
    {
        ResultTest::SetUp();
        // The fixture holds this one reference for the whole test, and rank carries the bare
        // pointer.
        target = new ZR_DataPVPRank();
        target->setRoleID(0x01020304);
        target->setRoleRank(77);
        target->setRoleName("对手");
        rank.target = target;
        rank.oldRank = 120;
    }
    void TearDown() override
    {
        ResultTest::TearDown();
        // Released after the base teardown has run, since windows were built with a rank that
        // points at it.
        CC_SAFE_RELEASE_NULL(target);
    }
    ZR_DataPVPRank* target = nullptr;
    p_result_ranking rank;
};

TEST_F(ArenaResultTest, WinAndLossLabels)
{
    struct Row
    {
        unsigned char win;
        unsigned short newRank;
        const char* oldText;
        const char* newText;
        const char* reputation;
        // A new rank of 0 after a loss is shown as 不变, with the old rank and the arrow hidden. A
        // win shows both ranks, 120 and 80, and hides the fight-again button and the tips for a
        // loss.
        bool ranksShown, fightAgain, failTips;
    } rows[] = {{1, 80, "120", "80", "+20", true, false, false}, {0, 0, nullptr, "不变", "+16", false, true, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE((int)row.win);
        rank.isWin = row.win;
        rank.newRank = row.newRank;
        PvpPeek* window = show(PvpPeek::make(&rank));
        if (row.oldText)
            EXPECT_EQ(row.oldText, window->text("rank_old"));
        EXPECT_EQ(row.newText, window->text("rank_new"));
        EXPECT_EQ(row.reputation, window->text("reputation"));
        EXPECT_EQ(row.ranksShown, shown(window->node("rank_old")));
        EXPECT_EQ(row.ranksShown, shown(window->node("rank_to")));
        EXPECT_TRUE(shown(window->node("rank_new")));
        EXPECT_EQ(row.fightAgain, shown(window->node("button_fight")));
        EXPECT_EQ(row.failTips, shown(window->node("fail")));
        EXPECT_EQ(row.failTips, shown(window->node("fail1")));
        // The rows share one rank structure, so the window of this row leaves before the next row
        // changes it.
        CCDirector::sharedDirector()->popScene();
        zr_test::runFrame(0);
    }
}

TEST_F(ArenaResultTest, FightAgainSendsOneChallengeAndCompareKeepsTheWindow)
{
    SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    SocketClient::getInstance();
    ASSERT_TRUE(zrtest::ConnectClient(server));
    // The starting count includes what connecting sent; from here each expected request raises it
    // by one.
    size_t frames = server.frames().size();

    rank.isWin = 0;
    PvpPeek* window = show(PvpPeek::make(&rank));
    // The challenge closes the window, and its leaving flag is read after that.
    window->retain();
    window->press("onCompareClicked");
    ASSERT_TRUE(server.waitForFrames(++frames));
    // Each byte takes three characters in the text, so character 9 starts the fourth byte; the
    // five characters are the bytes 28 B3, which is 10419.
    EXPECT_EQ("28 B3", zrtest::ToHex(server.frames().back()).substr(9, 5))
        << "the lineup compare request 10419";
    zr_test::runFrame(0);
    EXPECT_EQ(battle, running()) << "compare does not close the window";
    EXPECT_FALSE(window->isLeaving());

    const int waitsBefore = dialogs.waits;
    // Two presses before a frame runs: the window is still there for the second one, so its
    // leaving flag has to stop the second request.
    window->press("onFightClicked");
    window->press("onFightClicked");
    zr_test::runFrame(0);
    EXPECT_EQ(base, running());
    EXPECT_TRUE(window->isLeaving());
    EXPECT_EQ(waitsBefore + 3, dialogs.waits) << "each tap shows the wait box, the challenge its own";
    ASSERT_TRUE(server.waitForFrames(++frames));
    // 00 0B is the length of 11 with its own two bytes; 2A 34 names the request; then come the
    // target's role id 01 02 03 04 and its rank 00 4D, which is 77.
    EXPECT_EQ("00 0B 00 2A 34 01 02 03 04 00 4D", zrtest::ToHex(server.frames().back()));
    // Here the wait has to run out: a further frame would be a second challenge.
    EXPECT_FALSE(server.waitForFrames(frames + 1, 200)) << "a second tap sends nothing";
    window->release();
}

TEST_F(ArenaResultTest, ShortcutsAndBackLeaveOnce)
{
    rank.isWin = 1;
    const struct
    {
        const char* selector;
        bool control;
        kSceneTipLayerType layer;
    } rows[] = {{"onBackClicked", true, kSceneTipNone},
                {"onGerEntranceClick", false, kSceneTipGerList},
                {"onEquiEntranceClick", false, kSceneTipEquipList}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.selector);
        role->setWillShowLayer(kSceneTipNone);
        // The window is used only before the frame below, so it needs no reference of its own.
        PvpPeek* window = show(PvpPeek::make(&rank));
        if (row.control)
            window->press(row.selector);
        else
            window->tap(row.selector);
        // The second tap asks for a different screen than the first. After back, which asks for
        // none, the stored value has to stay at none.
        window->tap(row.layer == kSceneTipEquipList ? "onGerEntranceClick" : "onEquiEntranceClick");
        zr_test::runFrame(0);
        EXPECT_EQ(base, running());
        EXPECT_EQ(row.layer, role->getWillShowLayer());
    }
}

// The replay window with its containers in view.
class ReplayPeek : public ZR_LayerResultRepLay
{
public:
    // The window reads its names and cards from the scene, so the fight has to be played or
    // skipped before this call.
    static ReplayPeek* make(ZR_SceneGame* scene)
    {
        ReplayPeek* window = new ReplayPeek();
        EXPECT_TRUE(window->init(scene));
        window->autorelease();
        return window;
    }
    CCNode* mine() { return my_pos; }
    CCNode* enemies() { return enemy_pos; }
    CCNode* failedMark() { return m_pNodeFailed; }
    std::string myName() { return str(my_role_name); }
    std::string enemyName() { return str(enemy_role_name); }
};

class ReplayResultTest : public ResultTest
{
protected:
    // Plays the fixture fight as a replay, skips to its end and returns once the scene has its own
    // result window. The scene member takes a reference, and the next call overwrites the pointer,
    // so callers release it first.
    ZR_SceneGame* playedReplay()
    {
        sc_fight* f = decode(fixtureHex("small_fight.hex"), 7);
        EXPECT_NE(nullptr, f);
        role->setLevel(20);
        scene = ZR_SceneGame::scene(f, "甲方", "乙方", 0x1122334455667788ULL, 4, 7);
        scene->retain();
        ZR_SceneGame* game = push(scene);
        EXPECT_NE(nullptr, game);
        // Skips the fight; the result window comes some frames later, so up to 120 frames are
        // allowed for it.
        game->goMainMenu(nullptr);
        EXPECT_TRUE(framesUntil([&] { return game->getResultWindow() != nullptr; }, 120));
        return game;
    }
    void TearDown() override
    {
        ResultTest::TearDown();
        // After the base teardown, as the reference keeps the whole scene and its result window
        // alive until then.
        CC_SAFE_RELEASE_NULL(scene);
    }
    CCScene* scene = nullptr;
};

TEST_F(ReplayResultTest, CardsPackedInPositionOrderWithTheDeadMarked)
{
    ZR_SceneGame* game = playedReplay();
    ASSERT_NE(nullptr, game);
    ReplayPeek* window = ReplayPeek::make(game);
    // A second result window, in front of the scene's own one; the peek class gives access to its
    // columns.
    game->addChild(window, 41);
    // The second name given to the scene stands over the player's own column, the first over the
    // enemy's.
    EXPECT_EQ("乙方", window->myName());
    EXPECT_EQ("甲方", window->enemyName());
    EXPECT_FALSE(shown(window->failedMark()));

    // After the skip attackers 1 and 2 stand; of defenders -1, -4 and -6 only the first.
    const struct
    {
        CCNode* column;
        // One entry per card, in the order they are stacked.
        std::vector<bool> dead;
    } sides[] = {{window->mine(), {false, false}}, {window->enemies(), {false, true, true}}};
    for (const auto& side : sides)
    {
        ASSERT_NE(nullptr, side.column);
        std::vector<ZR_NodeReplayGerUnite*> cards;
        collect(side.column, cards);
        ASSERT_EQ(side.dead.size(), cards.size());
        const CCSize size = side.column->getContentSize();
        for (size_t n = 0; n < cards.size(); ++n)
        {
            SCOPED_TRACE(n);
            EXPECT_FLOAT_EQ(size.width / 2, cards[n]->getPositionX());
            // Cards lie one column height apart, starting half a height up: 0.5, -0.5 and -1.5
            // times the height. Defenders -1, -4 and -6 take the first three places, with no gaps
            // for the empty positions.
            EXPECT_FLOAT_EQ((0.5f - n) * size.height, cards[n]->getPositionY());
            EXPECT_EQ(side.dead[n], cards[n]->getDeadMark()->isVisible());
            EXPECT_FALSE(cards[n]->getLevelLabel()->isVisible());
        }
    }
    // The scene's own result window would show in the picture as well.
    game->getResultWindow()->setVisible(false);
    picture("result_replay");
}

TEST_F(ReplayResultTest, AttackersWipedOutShowTheFailureMark)
{
    ZR_SceneGame* game = playedReplay();
    ASSERT_NE(nullptr, game);
    // Sets each fighter on both sides to 0. Empty positions give null and are passed over. With no
    // attacker left the window has to show the failure, whatever the defenders have.
    for (int side : {1, 0})
        for (int i = 0; i < 6; ++i)
            if (ZR_NodeShow* card = game->getActorByindexAndType(i, side))
                card->getFighter()->gerHp = 0;
    ReplayPeek* window = ReplayPeek::make(game);
    game->addChild(window, 41);
    EXPECT_FALSE(window->showsSuccess());
    EXPECT_TRUE(shown(window->failedMark()));
}

TEST_F(ReplayResultTest, ReplayAsksOnceAndBackLeavesOnce)
{
    ZR_SceneGame* game = playedReplay();
    ASSERT_NE(nullptr, game);
    ZR_LayerResultRepLay* window = dynamic_cast<ZR_LayerResultRepLay*>(game->getResultWindow());
    ASSERT_NE(nullptr, window);
    // Replay takes the window off its scene at once, and the parent is read after that.
    window->retain();
    SEL_CCControlHandler replay = window->onResolveCCBCCControlSelector(window, "onReplayClicked");
    ASSERT_NE(nullptr, replay);
    (window->*replay)(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(nullptr, window->getParent());
    EXPECT_TRUE(game->isReplayRequested());
    zr_test::runFrame(0);
    // The window goes first; the scene itself is popped by the following frame.
    EXPECT_EQ(base, running());
    window->release();

    // Back on a second replay's window: one pop, even tapped twice.
    CCScene* under = CCScene::create();
    // A scene of its own below the replay: a second pop would end on the base scene and be
    // noticed.
    CCDirector::sharedDirector()->pushScene(under);
    zr_test::runFrame(0);
    // Gives back the first replay, because playedReplay stores a new scene in the same member.
    CC_SAFE_RELEASE_NULL(scene);
    game = playedReplay();
    ASSERT_NE(nullptr, game);
    window = dynamic_cast<ZR_LayerResultRepLay*>(game->getResultWindow());
    ASSERT_NE(nullptr, window);
    window->onBackClicked(nullptr, 0);
    window->onBackClicked(nullptr, 0);
    zr_test::runFrame(0);
    EXPECT_EQ(under, running());
    // The window can still be read after the pop, since the retained scene holds it.
    EXPECT_TRUE(window->isLeaving());
}

// A press at the middle of `control` through the touch dispatcher, cancelled: whether it reached it.
bool pressReaches(CCControl* control)
{
    const CCSize& size = control->getContentSize();
    // The dispatcher works with world coordinates, so the middle of the control is converted from
    // its own space.
    const CCPoint at = control->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    window_test::Finger finger;
    finger.at(at.x, at.y);
    finger.send(0);
    // A control is highlighted while it tracks a press, which tells that the touch reached it
    // without its action being run.
    const bool reached = control->isHighlighted();
    // Cancelled, not ended, so the control does not fire and change the fight.
    finger.send(3);
    return reached;
}

// The replay's and the arena's result windows over the fight: the fight's
// controls beneath (its speed button) take no press while the window shows.
TEST_F(ReplayResultTest, TheResultWindowsHoldAPressOnTheFightBeneathThem)
{
    // The fixture here has no arena target, so this test makes one and releases it at the end.
    ZR_DataPVPRank* target = new ZR_DataPVPRank();
    target->setRoleName("对手");
    p_result_ranking rank;
    rank.target = target;
    rank.isWin = 1;
    // The speed button shows once the opening tutorial is over.
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // The value is kept beyond the test, so the old one is saved here and written back at the end.
    const bool initOver = defaults->getBoolForKey("isGameInitOver", false);
    defaults->setBoolForKey("isGameInitOver", true);
    const char* const kinds[] = {"replay", "arena"};
    for (const char* kind : kinds)
    {
        SCOPED_TRACE(kind);
        // Gives back the scene of the round before; on the first round it is null and nothing
        // happens.
        CC_SAFE_RELEASE_NULL(scene);
        ZR_SceneGame* game = playedReplay();
        ASSERT_NE(nullptr, game);
        CCNode* window = game->getResultWindow();
        ASSERT_NE(nullptr, window);
        if (std::string(kind) == "arena")
        {
            // The replay's own window makes room, so that the arena window alone has to hold the
            // press.
            window->removeFromParent();
            window = ZR_LayerResultPVPRanking::create(&rank);
            ASSERT_NE(nullptr, window);
            game->addChild(window, 40);
        }
        zr_test::runFrame(0);
        std::vector<CCControl*> controls, beneath;
        collect(game, controls);
        for (CCControl* c : controls)
        {
            // Walks up the parents to leave out the controls of the window itself; what remains,
            // shown and enabled, belongs to the fight.
            bool under = false;
            for (CCNode* n = c; n && !under; n = n->getParent())
                under = n == window;
            if (!under && shown(c) && c->isEnabled())
                beneath.push_back(c);
        }
        // An empty list would let the loop below pass without testing anything.
        ASSERT_FALSE(beneath.empty());
        for (CCControl* c : beneath)
            EXPECT_FALSE(pressReaches(c));
        // The same press reaches them once the window is out of sight.
        window->setVisible(false);
        // The counter-check: without it, a press that misses for another reason, such as a wrong
        // position, would look like a held one.
        EXPECT_TRUE(pressReaches(beneath.front()));
        window->setVisible(true);
        CCDirector::sharedDirector()->popToRootScene();
        zr_test::runFrame(0);
    }
    defaults->setBoolForKey("isGameInitOver", initOver);
    target->release();
}

TEST_F(ResultTest, ReplayCardFrameBadgeAndColourFollowTheQuality)
{
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    const struct
    {
        unsigned short quality;
        bool elite;
        const char* badge;
        const char* frame;
        // The colour row is the star count of 5 until quality 12, which moves it to 6. Quality 3
        // changes the badge and the frame but not yet the colour.
        unsigned short colourRow;  // 0: the layout's own colour
    } rows[] = {{0, false, nullptr, "pic_bkg_item_quality_1.png", 5},
                {3, true, "pic_icon_elite_3.png", "pic_bkg_item_quality_2.png", 5},
                {12, true, "pic_icon_elite_1.png", "pic_bkg_item_quality_2.png", 6}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.quality);
        // Type 10001 has five stars.
        ZR_NodeReplayGerUnite* card = ZR_NodeReplayGerUnite::create(10001, row.quality, 40, false);
        ASSERT_NE(nullptr, card);
        EXPECT_FALSE(card->getDeadMark()->isVisible());
        EXPECT_FALSE(card->getLevelLabel()->isVisible()) << "a replay card shows no level";
        EXPECT_STREQ(ZR_GerManager::getInstance()->getGerRealName(10001, row.quality).c_str(),
                     card->getNameLabel()->getString());
        EXPECT_EQ(row.elite, card->getEliteSprite()->isVisible());
        if (row.badge)
            EXPECT_TRUE(card->getEliteSprite()->isFrameDisplayed(frames->spriteFrameByName(row.badge)));
        EXPECT_TRUE(card->getQualitySprite()->isFrameDisplayed(frames->spriteFrameByName(row.frame)));
        EXPECT_TRUE(sameColour(qualityColour(row.colourRow), card->getQualitySprite()->getColor()));
    }
    // No table row gives a name or a picture for this type; the card is made all the same, and the
    // last argument marks it as dead.
    ZR_NodeReplayGerUnite* unknown = ZR_NodeReplayGerUnite::create(65000, 12, 0, true);
    ASSERT_NE(nullptr, unknown) << "a type the tables lack still gives a card";
    EXPECT_TRUE(unknown->getDeadMark()->isVisible());
}

// A list that takes the report rows' taps.
class ReportList : public CCLayer, public ZR_ReportBoxDelegate
{
public:
    void onBeatBackClicked(ZR_NodeReportBox* row) override { taps.push_back("beatback:" + uidOf(row)); }
    void onReplayClicked(ZR_NodeReportBox* row) override
    {
        // Id and names are copied out before the rows are dropped, because the drop may free the
        // very row that is calling.
        p_pvp_replay_info info;
        row->getReportInfo(info);
        taps.push_back("replay:" + uidOf(row) + ":" + info.attackerName);
        // The list drops its rows as it goes to the replay.
        if (CCNode* holder = row->getParent())
            holder->removeAllChildrenWithCleanup(true);
    }
    static std::string uidOf(ZR_NodeReportBox* row) { return std::to_string(row->getReportUid()); }
    std::vector<std::string> taps;
};

class ReportRowTest : public ResultTest
{
protected:
    // Feeds the heartbeat an answer as if the server had sent it, which sets the clock that report
    // ages are measured against.
    void setServerTime(unsigned int time)
    {
        SocketHeartBit* heart = SocketClient::getInstance()->getSocketHeartBit();
        ASSERT_NE(nullptr, heart);
        SocketRequest* request = new SocketRequest();
        SocketResponse* response = new SocketResponse(request);
        request->release();
        // 00 09 is the frame length: five fixed bytes and four for the time.
        std::vector<unsigned char> frame = zrtest::HexBytes("00 09 00 27 1E" + U32(time));
        // The two length bytes are left out, as the response takes only what follows them.
        response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
        response->setSucceed(true);
        heart->onServerMsgRecv(nullptr, response);
        response->release();
    }
    // Names and time vary between tests; the two values and the replay id are fixed so they can be
    // looked for in the text.
    static p_pvp_replay_info entry(const std::string& attacker, const std::string& defender, unsigned int time)
    {
        p_pvp_replay_info info;
        info.attackerName = attacker;
        info.defenderName = defender;
        info.value1 = 15;
        info.value2 = 9;
        info.replayUID = 0x0102030405060708ULL;
        info.time = time;
        return info;
    }
    // Counts without overlap, going on behind each hit. The searched text must not be empty, or
    // the search would not move on.
    static int count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
            ++n;
        return n;
    }
};

TEST_F(ReportRowTest, HostileNamesStayPlainTextInTheReport)
{
    setServerTime(1000000);
    ZR_NodeReportBox* row = ZR_NodeReportBox::create();
    ASSERT_NE(nullptr, row);
    // The row is used before it has a parent and after frames have run, so the test holds its own
    // reference.
    row->retain();
    CCSize cell;
    ASSERT_TRUE(row->getNodeSize(cell));
    EXPECT_FLOAT_EQ(300, cell.width);
    EXPECT_FLOAT_EQ(64, cell.height);
    row->setVisible(false);

    const std::string templ = ZR_GameInfo::GetConfigValue("email_content.xml", 301, "des");
    ASSERT_FALSE(templ.empty());
    // Each placeholder in the template becomes one markup tag, so this is the number of tags the
    // finished text may have.
    const int props = count(templ, "{prop");
    ASSERT_GT(props, 0);

    // The names carry a tag, a line break code, braces and printf codes, which would each change
    // the text if they were taken as markup or format.
    row->setReportInfo(entry("<prop ff0000-40>坏人/n{x}", "%s%d%n", 1000000 - 5));
    const std::string text = row->getRichBox()->getRbContent()->text;
    EXPECT_EQ(props, count(text, "<prop")) << "the names add no markup: " << text;
    EXPECT_EQ(0, count(text, "/n")) << "no line break from a name: " << text;
    // The characters < > and / come out in their full-width forms, which the markup does not use.
    // The attacker's name stands twice in the report.
    EXPECT_EQ(2, count(text, "＜prop ff0000-40＞坏人／n{x}")) << text;
    EXPECT_EQ(1, count(text, "%s%d%n")) << "a name is no format: " << text;
    EXPECT_EQ(1, count(text, "15")) << text;
    EXPECT_EQ(0x0102030405060708ULL, row->getReportUid());
    EXPECT_TRUE(row->isVisible());
    EXPECT_STREQ("今日", row->getTimeText());
    // Position plus height is the top edge of the text; the difference to the parent's height is 0
    // when it touches the top.
    EXPECT_EQ(0, row->getRichBox()->getContentSize().height + row->getRichBox()->getPositionY() -
                     row->getRichBox()->getParent()->getContentSize().height)
        << "the text hangs from the top of its place";

    // A name long enough to overflow the report is cut, on a character boundary.
    std::string longName;
    // 300 characters of three bytes each make 900 bytes, so a cut at a fixed byte count could fall
    // inside a character.
    for (int i = 0; i < 300; ++i)
        longName += "长";
    row->setReportInfo(entry(longName, "b", 1000000));
    const std::string cut = row->getRichBox()->getRbContent()->text;
    EXPECT_LE(cut.size(), (size_t)ZR_NodeReportBox::kMaxReportBytes);
    EXPECT_TRUE(validUtf8(cut)) << cut;

    row->setReportInfo(entry("<prop ff0000-40>坏人/n", "守方", 1000000 - 2 * 86400));
    CCScene* screen = CCScene::create();
    // The layout is placed by hand, as the row has no list around it in this picture.
    row->setPosition(CCPoint(160, 240));
    screen->addChild(row);
    zr_test::presentScene(screen);
    zr_test::runFrame(0);
    picture("report_row");
    row->release();
}

TEST_F(ReportRowTest, AgeInWholeDaysOfTheServerClock)
{
    const unsigned int now = 2000000000u;
    setServerTime(now);
    ZR_NodeReportBox* row = ZR_NodeReportBox::create();
    ASSERT_NE(nullptr, row);
    row->retain();
    const struct
    {
        unsigned int time;
        // Whole days, rounded down: 86399 seconds is still today, 86400 is one day, and three days
        // and five seconds is three. A time ahead of the server's clock counts as today.
        const char* text;
    } rows[] = {{now, "今日"},
                {now - 86399, "今日"},
                {now - 86400, "1天前"},
                {now - 3 * 86400 - 5, "3天前"},
                {now + 500, "今日"}};
    for (const auto& r : rows)
    {
        row->setTime(r.time);
        EXPECT_STREQ(r.text, row->getTimeText()) << now - r.time;
    }
    // A null text is accepted, and the label still reads 今日.
    row->setTimeLable(nullptr);
    EXPECT_STREQ("今日", row->getTimeText());
    row->release();
}

TEST_F(ReportRowTest, TapsGoToTheNearestDelegate)
{
    ZR_NodeReportBox* row = ZR_NodeReportBox::create();
    ASSERT_NE(nullptr, row);
    const SEL_MenuHandler replay = row->onResolveCCBCCMenuItemSelector(row, "OnClickReplay");
    const SEL_MenuHandler beatBack = row->onResolveCCBCCMenuItemSelector(row, "OnClickBeatBack");
    ASSERT_NE(nullptr, replay);
    ASSERT_NE(nullptr, beatBack);

    // No delegate among the ancestors: nothing happens.
    CCNode* alone = CCNode::create();
    // This tree is never part of a scene, so only this reference holds it; the release stands at
    // the end.
    alone->retain();
    alone->addChild(row);
    (row->*replay)(nullptr);

    ReportList* list = new ReportList();
    list->init();
    CCNode* screen = CCNode::create();
    screen->retain();
    screen->addChild(list);
    // A plain node between row and list: the row has to search up its ancestors, not just ask its
    // parent.
    CCNode* holder = CCNode::create();
    list->addChild(holder);
    // The row has no parent for a moment. Its autorelease reference still holds it, since no frame
    // has run since it was created.
    row->removeFromParentAndCleanup(false);
    holder->addChild(row);
    row->setReportInfo(entry("甲", "乙", 0));
    // Hiding the beat-back menu does not unbind its handler, so the call below still reaches the
    // list.
    row->visableBeatBackMenu(false);
    (row->*beatBack)(nullptr);
    (row->*replay)(nullptr);
    // The number is the replay id 0x0102030405060708 in decimal.
    EXPECT_EQ((std::vector<std::string>{"beatback:72623859790382856", "replay:72623859790382856:甲"}), list->taps);
    EXPECT_EQ(0u, holder->getChildrenCount());
    list->release();
    screen->release();
    alone->release();
}

TEST_F(ResultTest, PveWindowPictures)
{
    lineup();
    ItemManager::getInstance()->initItemTemplete();
    PvePeek* window = show(PvePeek::make(fightOf(1), setReward(richWin())));
    // Lets the stars finish, so the picture does not depend on where their animation stands.
    zr_test::runFrames(90, 1.0f / 60);
    picture("result_pve_role_panel");
    window->press("onConfirmClicked");
    picture("result_pve_general_panel");
    window->press("onConfirmClicked2");
    EXPECT_TRUE(shown(window->finalGroup()));
    picture("result_pve_win");
    // The win window leaves first, because fightOf and setReward below free the data it was built
    // on.
    CCDirector::sharedDirector()->popScene();
    zr_test::runFrame(0);

    Snapshot s;
    s.bestScoreBefore = 1;
    show(PvePeek::make(fightOf(0), setReward(rewardOf(rewardHex(0, 42, {}, {}, {}, 0), s))));
    picture("result_pve_loss");
}

// The battle screen and every result window on each design size: the battle
// covers the screen; a result window has a backdrop over the whole screen and
// a panel nothing shows through; everything stays on the screen.
// ZR_KEEP_RENDERS=1 writes them to battle-sizes-renders-out/ beside the test program.
class BattleLayoutTest : public ReplayResultTest, public ::testing::WithParamInterface<zrtest::StageCase>
{
protected:
    // The stage size is set in the constructor, before SetUp runs, so the scenes and layouts made
    // later are built for that size. It is undone after TearDown, when the members are destroyed.
    BattleLayoutTest() : sized(GetParam().stage) {}

    // A window of the arena for a win or a loss.
    CCNode* arena(bool win)
    {
        // Stored in a member, which the loop releases before another arena window is opened.
        target = new ZR_DataPVPRank();
        target->setRoleID(0x01020304);
        target->setRoleRank(77);
        target->setRoleName("对手");
        rank.target = target;
        rank.oldRank = 120;
        rank.isWin = win ? 1 : 0;
        // 0 for a loss, which the window shows as an unchanged rank.
        rank.newRank = win ? 80 : 0;
        return show(ZR_LayerResultPVPRanking::create(&rank));
    }
    void TearDown() override
    {
        ReplayResultTest::TearDown();
        CC_SAFE_RELEASE_NULL(target);
    }

    zr_test::ScopedStage sized;
    ZR_DataPVPRank* target = nullptr;
    p_result_ranking rank;
};

// One screen to check: open builds it, brings it to the state to look at and returns the node to
// measure, or null when that failed. The kind selects which layout rules apply.
struct BattleScreen
{
    const char* name;
    zrtest::ScreenKind kind;
    std::function<CCNode*()> open;
};

TEST_P(BattleLayoutTest, EveryScreenFitsTheScreen)
{
    lineup();
    ItemManager::getInstance()->initItemTemplete();
    // Only the table is built here; each screen opens when the loop reaches it, so at most one of
    // them is on the stack.
    const BattleScreen screens[] = {
        {"gui_battle_main", zrtest::kFullScreen,
         [this]() -> CCNode* {
             sc_fight* f = decode(fixtureHex("small_fight.hex"), 7);
             if (!f)
                 return nullptr;
             scene = ZR_SceneGame::scene(f, "甲方", "乙方", 0x1122334455667788ULL, 4, 7);
             scene->retain();
             // The scene is pushed and given a second of frames, so the fighters and controls are
             // in place when it is measured.
             push(scene);
             zr_test::runFrames(60, 1.0f / 60);
             return scene;
         }},
        {"gui_result_rolelvup", zrtest::kPopUp,
         [this]() -> CCNode* {
             ZR_LayerResultPve* window = show(PvePeek::make(fightOf(1), setReward(richWin())));
             zr_test::runFrames(90, 1.0f / 60);
             // Only the panel is measured, not the window around it.
             return window->getRoleLevelUpPanel();
         }},
        {"gui_result_gerlvup", zrtest::kPopUp,
         [this]() -> CCNode* {
             PvePeek* window = show(PvePeek::make(fightOf(1), setReward(richWin())));
             zr_test::runFrames(90, 1.0f / 60);
             // The general panel is hidden until the role panel is confirmed.
             window->press("onConfirmClicked");
             zr_test::runFrame(0);
             return window->getGerLevelUpPanel();
         }},
        {"gui_result_pve_win", zrtest::kPopUp,
         [this]() -> CCNode* {
             PvePeek* window = show(PvePeek::make(fightOf(1), setReward(richWin())));
             zr_test::runFrames(90, 1.0f / 60);
             // Both confirmations are needed before the final group shows; the frames after them
             // let it settle.
             window->press("onConfirmClicked");
             window->press("onConfirmClicked2");
             zr_test::runFrames(30, 1.0f / 60);
             return window;
         }},
        {"gui_result_pve_loss", zrtest::kPopUp,
         [this]() -> CCNode* {
             Snapshot s;
             s.bestScoreBefore = 1;
             CCNode* window = show(PvePeek::make(fightOf(0), setReward(rewardOf(rewardHex(0, 42, {}, {}, {}, 0), s))));
             zr_test::runFrames(30, 1.0f / 60);
             return window;
         }},
        {"gui_result_pvp_win", zrtest::kPopUp,
         [this]() -> CCNode* {
             CCNode* window = arena(true);
             zr_test::runFrames(30, 1.0f / 60);
             return window;
         }},
        {"gui_result_pvp_loss", zrtest::kPopUp,
         [this]() -> CCNode* {
             CCNode* window = arena(false);
             zr_test::runFrames(30, 1.0f / 60);
             return window;
         }},
        {"gui_result_compareteam3", zrtest::kPopUp,
         [this]() -> CCNode* {
             ZR_SceneGame* game = playedReplay();
             // The scene's own result window, which playedReplay has already waited for.
             return game ? game->getResultWindow() : nullptr;
         }},
    };
    for (const BattleScreen& screen : screens)
    {
        SCOPED_TRACE(screen.name);
        CCNode* root = screen.open();
        ASSERT_NE(nullptr, root);
        zrtest::expectScreenFits(root, screen.kind);
        zrtest::keepRender(root, "battle-sizes-renders-out", screen.name, GetParam().name);
        // Takes off whatever the screen pushed, so the next one opens over the base scene again.
        CCDirector::sharedDirector()->popToRootScene();
        zr_test::runFrame(0);
        // Screens that set neither member leave it null, for which these two lines do nothing.
        // They come after the frame, when the popped scene is no longer running.
        CC_SAFE_RELEASE_NULL(scene);
        CC_SAFE_RELEASE_NULL(target);
    }
}

// Runs the whole test once per design stage, with the stage's name in the name of the test.
INSTANTIATE_TEST_SUITE_P(Stages, BattleLayoutTest, ::testing::ValuesIn(zrtest::kDesignStages), zrtest::stageName);

}  // namespace

}  // namespace test_result_windows
