// The treasure-rob screens: the compose show window and its slots, the tab's
// pages, attempts and its rob-or-compose choice, the rob target panel with its
// rows and fight, and the robbing result window; from their shipped layouts.

#include <gtest/gtest.h>

#include "TreasureRobScreensTestSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCFileUtils.h"

#include "Game/Item/ItemTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Social/ZR_FriendManager.h"
#include "Game/Social/ZR_MailData.h"
#include "Game/Social/ZR_MailList.h"
#include "Game/Social/ZR_MailSubItem.h"
#include "Game/Upgrade/ZR_LayerComposeShow.h"
#include "Game/Upgrade/ZR_NodeTreasureUint.h"
#include "Game/Upgrade/ZR_TreasureRobEnemyPanel.h"
#include "Game/Upgrade/ZR_TreasureRobResult.h"
#include "Game/Upgrade/ZR_TreasureRobTable.h"
#include "Game/Window/ZR_LayerRewardOne.h"

namespace test_treasure_rob_screens {

// Builds the real game screens from their layouts, calls their click handlers directly and hands
// them hand-made server replies, then checks label texts, node visibility, opened dialogs and the
// request frames the server side received. The screens take their data from singletons such as
// ItemManager, ZR_RoleData, ZR_TreasureScrambleManager and ZR_MailData, so a test fills these
// before it creates a screen. A reply goes to the manager or data singleton first and to the
// screens after it. Requests arrive with a delay, so a test calls waitFor with a total count
// before it reads the last frame from sent(). The second fixture adds fresh mail and friend data
// for the report page and the relation marks.
USING_NS_CC;
USING_NS_CC_EXT;
using robscreens::recipe;
using robtest::Target;
using zrtest::HexOf;

namespace {

std::string text(CCLabelTTF* label)
{
    return label && label->getString() ? label->getString() : "<none>";
}

// Reads the node's own flag, not its ancestors', so a visible node under a hidden parent counts as
// shown. A null node counts as hidden: where hidden is the expected state and the node must exist,
// assert the pointer first, as the badge test does.
bool shown(CCNode* node)
{
    return node && node->isVisible();
}

// The slot is the first child of the place's holder node. cocos2d creates the children array with
// the first child, so an empty holder can give a null array as well as an empty one; both end in
// nullptr here.
ZR_NodeTreasureUint* slotAt(ZR_LayerComposeShow* show, int place)
{
    CCNode* holder = show ? show->getPlace(place) : nullptr;
    CCArray* children = holder ? holder->getChildren() : nullptr;
    return children && children->count() ? dynamic_cast<ZR_NodeTreasureUint*>(children->objectAtIndex(0)) : nullptr;
}

class RobScreensTest : public robscreens::RobScreensTest
{
protected:
    // The tab on the scene, as the hub shows its pages.
    ZR_TreasureRobTable* tab()
    {
        ZR_TreasureRobTable* t = show(ZR_TreasureRobTable::create());
        return t;
    }
    // The tab keeps its current page as a child of the container. On the report page that child is
    // a ZR_MailList, so the cast gives nullptr rather than a wrong window.
    ZR_LayerComposeShow* composeOf(ZR_TreasureRobTable* t)
    {
        CCArray* children = t && t->getContainer() ? t->getContainer()->getChildren() : nullptr;
        return children && children->count() ? dynamic_cast<ZR_LayerComposeShow*>(children->objectAtIndex(0)) : nullptr;
    }
    // Returns the first match under the scene, or nullptr when there is none. The tests use the
    // null result to tell that a panel or popup did not open.
    template <class T>
    T* onScene()
    {
        for (T* t : gerscreens::all<T>(scene))
            return t;
        return nullptr;
    }
    // The target reply as the dispatcher hands it: the manager first, then the tab and a panel.
    void targetsReply(unsigned char result, const std::vector<Target>& targets, ZR_TreasureRobTable* t)
    {
        // The result byte comes first; the target list follows only for result 1. A refusal is
        // therefore a payload of a single byte.
        const std::string payload = HexOf(result, 1) + (result == 1 ? robtest::targets(targets, true) : "");
        reply(10921, payload, ZR_TreasureScrambleManager::getInstance());
        // The panel is looked up before the tab gets the reply. Only a panel already on the scene
        // is handed the message here; one that the tab opens while handling it does not receive
        // the same reply again.
        if (ZR_TreasureRobEnemyPanel* panel = onScene<ZR_TreasureRobEnemyPanel>())
            reply(10921, payload, panel);
        // Pass null for the tab when the panel has already taken its place, as the refused refresh
        // does.
        if (t)
            reply(10921, payload, t);
        zrtest::PumpFrames(1);
    }
};

// --- compose show window and slots ---

TEST_F(RobScreensTest, ComposeWindowPlacesOneSlotPerRecipeAndSelectsTheFirstComplete)
{
    struct Case
    {
        const char* name;
        unsigned int recipes;
        unsigned int complete;  // the recipe whose five fragments are held; 0 none
        bool built;
        // Place index of the slot expected to be selected, which is its compose id minus one; -1
        // goes with the rows where no window is built.
        int selected;
    };
    const Case cases[] = {
        {"three, the second complete", 3, 2, true, 1},
        {"three, none complete", 3, 0, true, 0},
        {"eight fill every place", 8, 0, true, 0},
        {"a ninth has no place", 9, 0, false, -1},
        {"no recipe", 0, 0, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<robscreens::Recipe> recipes;
        for (unsigned int n = 1; n <= c.recipes; ++n)
            recipes.push_back(recipe(n));
        useRecipes(recipes);
        // The inventory is a singleton and keeps its items between cases, so fragments from the
        // previous row would otherwise make a slot complete.
        ItemManager::getInstance()->getItemDataArray()->removeAllObjects();
        // Recipe 1 is left one fragment short in each case. With recipe 2 complete the window must
        // pass over place 0 and choose place 1, which shows that holding some fragments is not
        // enough to be chosen.
        holdFragments(1, 4);  // four of five: not complete
        if (c.complete)
            holdFragments(c.complete, 5);
        // Recipes and fragments have to be in place by now, since nothing refreshes the window
        // later. Creation gives null both for no recipe and for more recipes than places.
        ZR_LayerComposeShow* window = ZR_LayerComposeShow::create();
        ASSERT_EQ(c.built, window != nullptr);
        if (!window)
            continue;
        for (unsigned int i = 0; i < c.recipes; ++i)
        {
            ZR_NodeTreasureUint* slot = slotAt(window, (int)i);
            ASSERT_NE(nullptr, slot) << i;
            EXPECT_EQ(i + 1, slot->getComposeID()) << "ascending compose id";
            EXPECT_EQ((int)i, slot->getTag());
        }
        // With no complete recipe the selection falls back to place 0, so a built window has a
        // selected slot in each of these cases.
        ZR_NodeTreasureUint* chosen = slotAt(window, c.selected);
        EXPECT_EQ(chosen, window->getSelected());
        const bool complete = c.complete != 0;
        EXPECT_EQ(complete, shown(window->getComposeNode()));
        EXPECT_EQ(!complete, shown(window->getRobNode()));
        // Each place has two markers, one for composing and one for robbing. The set that belongs
        // to the current mode is checked, and in it exactly the selected place may be lit.
        for (int i = 0; i < ZR_LayerComposeShow::kPlaces; ++i)
            EXPECT_EQ(i == c.selected, shown(complete ? window->getComposeMarker(i) : window->getRobMarker(i))) << i;
    }
}

TEST_F(RobScreensTest, ASlotTapSelectsItInItsWindowWhoseButtonsNeedATab)
{
    useRecipes({recipe(1), recipe(2), recipe(3)});
    ZR_LayerComposeShow* window = show(ZR_LayerComposeShow::create());
    ASSERT_NE(nullptr, window);
    ZR_NodeTreasureUint* third = slotAt(window, 2);
    ASSERT_NE(nullptr, third);
    // Calls the tap handler directly in place of a touch. The slot reports to the window that
    // holds it, so the window's selection and markers move from there without another call.
    third->onUniteClick(nullptr);
    EXPECT_EQ(third, window->getSelected());
    for (int i = 0; i < ZR_LayerComposeShow::kPlaces; ++i)
        EXPECT_EQ(i == 2, shown(window->getRobMarker(i))) << i;

    // Outside a tab its buttons do nothing.
    const size_t waits = dialogs.waits.size();
    window->OnClickRob(nullptr);
    window->OnComposeClick(nullptr);
    // The frames give a request or wait box started by either click a chance to appear before the
    // checks that there is none.
    zrtest::PumpFrames(2);
    EXPECT_EQ(waits, dialogs.waits.size());
    EXPECT_TRUE(sent(10920).empty());
    EXPECT_TRUE(sent(10907).empty());
}

TEST_F(RobScreensTest, ASlotCountsFragmentKindsHeldAndNamesCompose)
{
    struct Case
    {
        const char* name;
        // Pieces of each fragment kind the recipe asks for, whereas the next field is the number
        // of different kinds held.
        unsigned int needed;
        int held;
        const char* progress;
        const char* status;
        bool complete;
    };
    // The slot counts kinds, not pieces. In the second row five kinds are held with one piece each
    // while three of each are needed, and the slot still reads 5/5 and offers to compose.
    const Case cases[] = {
        {"four of five kinds", 1, 4, "4/5", "夺宝", false},
        {"one of each, three needed", 3, 5, "5/5", "合成", true},
        {"none", 1, 0, "0/5", "夺宝", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useRecipes({recipe(1, c.needed)});
        ItemManager::getInstance()->getItemDataArray()->removeAllObjects();
        holdFragments(1, c.held);
        ZR_NodeTreasureUint* slot = ZR_NodeTreasureUint::create();
        ASSERT_NE(nullptr, slot);
        ASSERT_TRUE(slot->setComposeID(1));
        EXPECT_EQ(c.complete, slot->getIsCollectedComplate());
        std::vector<std::string> labels;
        // Collects the texts of all labels below the slot, so the checks hold wherever the layout
        // puts them.
        for (CCLabelTTF* label : gerscreens::all<CCLabelTTF>(slot))
            labels.push_back(text(label));
        EXPECT_NE(labels.end(), std::find(labels.begin(), labels.end(), c.progress));
        EXPECT_NE(labels.end(), std::find(labels.begin(), labels.end(), c.status));
        EXPECT_NE(labels.end(), std::find(labels.begin(), labels.end(), "虎符")) << "the treasure's name";
    }
    // An id without a recipe leaves the slot as it was.
    ZR_NodeTreasureUint* slot = ZR_NodeTreasureUint::create();
    // A failed lookup must return false and leave the id at its initial 0, so a caller can tell
    // that the slot was not filled.
    EXPECT_FALSE(slot->setComposeID(77));
    EXPECT_EQ(0, slot->getComposeID());
}

TEST_F(RobScreensTest, TheAttributeTextSkipsAttackAndHpAndStopsAfterFour)
{
    ItemTemplete* treasure = ItemManager::getInstance()->getItemTempleteByID(14002);
    ASSERT_NE(nullptr, treasure);
    struct Case
    {
        const char* name;
        // Pairs of attribute kind and raw value, as they are stored in the template's map.
        std::vector<std::pair<int, int>> attributes;
        const char* text;
    };
    // Some kinds print the raw number, others a percentage in hundredths: 1250 becomes 12.50% and
    // 5 becomes 0.05%. Each entry ends with a space, including the last. Kinds 3 to 8 give six
    // candidates, and the text stops after kind 6, the fourth one.
    const Case cases[] = {
        {"attack and hp skipped, a percentage", {{1, 100}, {2, 200}, {5, 300}, {13, 1250}},
         "法术伤害加成:300 吸血:12.50% "},
        {"six listable kinds", {{3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}},
         "物理伤害加成:1 物理伤害减免:2 法术伤害加成:3 法术伤害减免:4 "},
        {"a kind without a description row", {{40, 9}, {14, 5}}, "反弹:0.05% "},
        {"none", {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The template is the shared object owned by ItemManager, so the map is emptied for each
        // case; entries left from the row before would show up in the text.
        treasure->getAtrributeMap()->clear();
        for (const auto& a : c.attributes)
            (*treasure->getAtrributeMap())[a.first] = a.second;
        EXPECT_EQ(c.text, ZR_NodeTreasureUint::attributeText(14002));
    }
    EXPECT_EQ("", ZR_NodeTreasureUint::attributeText(1)) << "no template";
}

// --- the tab ---

TEST_F(RobScreensTest, TheTabShowsTheRobbingPageAttemptsAndTheirRecovery)
{
    useRecipes({recipe(1), recipe(2)});
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Attempts equal to the maximum mean nothing is recovering, which is why the recovery line
    // below reads 00:00.
    role->setPlunderTimes(15);
    role->setPlunderTimesMax(15);
    ZR_TreasureRobTable* t = tab();
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(t, ZR_TreasureRobTable::getCurrentInstance());
    EXPECT_EQ(ZR_TreasureRobTable::kPageRob, t->getPage());
    ZR_LayerComposeShow* window = composeOf(t);
    ASSERT_NE(nullptr, window);
    // Choosing the page that is already open must keep the same window object; building a new one
    // would lose the player's selected slot.
    t->OnClickRob(nullptr);
    EXPECT_EQ(window, composeOf(t)) << "the robbing page is not built again";
    std::vector<std::string> labels;
    for (CCLabelTTF* label : gerscreens::all<CCLabelTTF>(t))
        labels.push_back(text(label));
    EXPECT_NE(labels.end(), std::find(labels.begin(), labels.end(), "15/15"));
    EXPECT_NE(labels.end(), std::find(labels.begin(), labels.end(), "下一点恢复：00:00")) << "full attempts";

    struct Case
    {
        long long seconds;
        const char* text;
    };
    // Minutes do not roll over into hours: 3725 seconds is 62 minutes and 5 seconds, so 62:05. A
    // negative remainder, when the recovery moment has already passed, is held at 00:00.
    const Case cases[] = {{0, "下一点恢复：00:00"}, {3725, "下一点恢复：62:05"}, {59, "下一点恢复：00:59"},
                          {-30, "下一点恢复：00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, ZR_TreasureRobTable::recoveryText(c.seconds)) << c.seconds;

    // An attempts push rewrites the count.
    role->setPlunderTimes(9);
    // The message carries no data. The tab reads the count from ZR_RoleData again, so the role has
    // to be updated before the reply is handed over; the maximum stays 15.
    reply(10117, "", t);
    labels.clear();
    for (CCLabelTTF* label : gerscreens::all<CCLabelTTF>(t))
        labels.push_back(text(label));
    EXPECT_NE(labels.end(), std::find(labels.begin(), labels.end(), "9/15"));
}

TEST_F(RobScreensTest, TheRobOrComposeButtonComposesRobsOrOffersAttempts)
{
    struct Case
    {
        const char* name;
        bool complete;
        unsigned char times;
        unsigned char vip;
        unsigned short bought;
        // Message id, one space, then the payload in hex. The checks take the payload from offset
        // 6, so the id has to keep its five digits.
        const char* frame;  // the request sent, "" none
        const char* lite;
        const char* boxTitle;
    };
    // The order of decisions shows in the rows. A complete slot composes even with 0 attempts;
    // otherwise attempts left ask for targets; then a purchase is offered; and with purchases used
    // up the VIP level decides between a box below 20 and a short notice at 20.
    const Case cases[] = {
        {"a complete slot composes without attempts", true, 0, 2, 0, "10907 01", "", ""},
        {"attempts left ask for targets", false, 3, 2, 0, "10920 00 01", "", ""},
        {"no attempts, purchases left", false, 0, 2, 0, "", "", "购买夺宝次数"},
        {"no attempts, no purchases, VIP below 20", false, 0, 2, 999, "", "", "购买次数达到上限"},
        {"no attempts, no purchases, VIP 20", false, 0, 20, 999, "", "今日的夺宝次数已经达到上限", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useRecipes({recipe(1)});
        ItemManager::getInstance()->getItemDataArray()->removeAllObjects();
        holdFragments(1, c.complete ? 5 : 2);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setPlunderTimes(c.times);
        role->setVipLevel(c.vip);
        role->setPlunderBuyTimes(c.bought);
        ZR_TreasureRobTable* t = tab();
        ZR_LayerComposeShow* window = composeOf(t);
        ASSERT_NE(nullptr, window);
        // sent() keeps growing over the cases, so the totals from before the click are the base
        // for what this click adds.
        const size_t composes = sent(10907).size(), asks = sent(10920).size();
        dialogs.lites.clear();
        dialogs.boxes.clear();
        // The same handler serves both outcomes: for a complete slot it sends the compose request,
        // otherwise it goes on to the attempts.
        window->OnClickRob(nullptr);
        EXPECT_EQ(window->getSelected(), t->getSelectedSlot());
        const std::string frame = c.frame;
        // rfind with position 0 is a starts-with test.
        if (frame.rfind("10907", 0) == 0)
        {
            ASSERT_TRUE(waitFor(10907, composes + 1));
            EXPECT_EQ(frame.substr(6), sent(10907).back());
        }
        else if (frame.rfind("10920", 0) == 0)
        {
            ASSERT_TRUE(waitFor(10920, asks + 1));
            // The compose id travels here as two bytes, high byte first, so recipe 1 is "00 01";
            // the compose request above carries it in one byte.
            EXPECT_EQ(frame.substr(6), sent(10920).back());
            EXPECT_EQ(1, t->getRequestedComposeID());
        }
        zrtest::PumpFrames(2);
        if (frame.empty())
        {
            EXPECT_EQ(composes, sent(10907).size());
            EXPECT_EQ(asks, sent(10920).size());
        }
        EXPECT_EQ(std::string(c.lite).empty() ? 0u : 1u, dialogs.lites.size());
        if (!std::string(c.lite).empty() && !dialogs.lites.empty())
            EXPECT_EQ(c.lite, dialogs.lites.back());
        // An ASSERT, because the checks after it read the last box, which must exist whenever a
        // title is expected.
        ASSERT_EQ(std::string(c.boxTitle).empty() ? 0u : 1u, dialogs.boxes.size());
        if (!dialogs.boxes.empty())
            EXPECT_EQ(c.boxTitle, dialogs.boxes.back().title);
        // The box names the purchase about to be made, one more than those already bought: 0
        // bought gives the first purchase of the day.
        if (std::string(c.boxTitle) == "购买夺宝次数")
            EXPECT_NE(std::string::npos, dialogs.boxes.back().text.find("这是今日的第1次购买"))
                << dialogs.boxes.back().text;
        // The next case builds its tab from new role data, so this one leaves the scene first.
        t->removeFromParent();
        zrtest::PumpFrames(1);
    }
}

TEST_F(RobScreensTest, ATargetReplyOpensThePanelInTheTabsPlaceOrTellsWhy)
{
    useRecipes({recipe(1), recipe(2)});
    ZR_RoleData::getInstance()->setPlunderTimes(3);
    ZR_RoleData::getInstance()->setPlunderTimesMax(5);
    struct Case
    {
        const char* name;
        unsigned char result;
        bool panel;
        const char* lite;
    };
    const Case cases[] = {
        {"refused: no attempts", 2, false, "夺宝次数不足"},
        {"refused: too fast", 3, false, "你点太快了，稍等几秒再点"},
        {"an unknown result", 5, false, ""},
        {"targets", 1, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_TreasureRobTable* t = tab();
        // Place 1 holds recipe 2. Choosing it rather than the default slot shows that the request
        // follows the selection, and makes the id recognisable in the refresh further down.
        slotAt(composeOf(t), 1)->onUniteClick(nullptr);
        composeOf(t)->OnClickRob(nullptr);
        EXPECT_EQ(2, t->getRequestedComposeID());
        dialogs.lites.clear();
        targetsReply(c.result, {{30101, "张三", 15101}}, t);
        ZR_TreasureRobEnemyPanel* panel = onScene<ZR_TreasureRobEnemyPanel>();
        EXPECT_EQ(c.panel, panel != nullptr);
        // The panel and the tab exclude each other on the scene: the tab is detached exactly when
        // a panel opened, and a refusal leaves it where it was.
        EXPECT_EQ(c.panel, t->getParent() == nullptr) << "the panel takes the tab's place";
        if (*c.lite)
        {
            ASSERT_FALSE(dialogs.lites.empty());
            EXPECT_EQ(c.lite, dialogs.lites.back());
        }
        else
            EXPECT_TRUE(dialogs.lites.empty());
        if (!panel)
        {
            t->removeFromParent();
            continue;
        }
        // The panel's refresh asks again for the recipe of the last request.
        const size_t asks = sent(10920).size();
        panel->onClickRefresh(nullptr);
        ASSERT_TRUE(waitFor(10920, asks + 1));
        // Compose id 2 in two bytes. The panel has no slot of its own to ask, so the id must have
        // been kept from the tab's request.
        EXPECT_EQ("00 02", sent(10920).back());
        panel->onClickback(nullptr);
        zrtest::PumpFrames(1);
        // The same tab object returns, not a new one, so its page and selection are kept.
        EXPECT_EQ(scene, t->getParent()) << "back brings the tab back";
    }
}

// --- the rob target panel ---

TEST_F(RobScreensTest, ThePanelShowsAtMostSixTargetsWithTheirFacts)
{
    useRecipes({recipe(1)});
    ZR_RoleData::getInstance()->setPlunderTimes(3);
    ZR_RoleData::getInstance()->setPlunderTimesMax(5);
    ZR_TreasureRobTable* t = tab();
    composeOf(t)->OnClickRob(nullptr);
    std::vector<Target> nine;
    // The fragment ids run through 14101, 14102 and 14103 in turn: target 1 gets 14102 and target
    // 3 gets 14101 again.
    for (unsigned int i = 0; i < 9; ++i)
        nine.push_back({40000 + i, "对手" + std::to_string(i), (unsigned short)(14101 + i % 3)});
    nine[0].level = 35;
    nine[0].guild = "龙骧营";
    nine[1].power = 5000000000ull;  // wider than 32 bits
    targetsReply(1, nine, t);
    ZR_TreasureRobEnemyPanel* panel = onScene<ZR_TreasureRobEnemyPanel>();
    ASSERT_NE(nullptr, panel);
    // Nine targets came in, and the panel keeps six.
    EXPECT_EQ(6u, panel->getRowCount());
    EXPECT_FALSE(shown(panel->getNoBody()));
    EXPECT_EQ("3/5", text(panel->getTimesLabel()));
    std::vector<ZR_TreasureRobEnemySubItem*> rows = gerscreens::all<ZR_TreasureRobEnemySubItem>(panel->getTable());
    ASSERT_FALSE(rows.empty());
    struct Row
    {
        unsigned int index;
        const char* name;
        const char* level;
        const char* power;
        const char* guild;
        const char* item;
    };
    // Target 1 has no guild, and its guild label must be blank, without the prefix that target 0
    // shows. Level 30 and power 123456 are what a Target holds when the test does not set them.
    const Row expected[] = {
        {0, "对手0", "Lv.35", "123456", "联盟:龙骧营", "虎符残片上"},
        {1, "对手1", "Lv.30", "5000000000", "", "虎符残片中"},
    };
    for (const Row& e : expected)
    {
        ZR_TreasureRobEnemySubItem* row = nullptr;
        // Rows are matched by their own index, since the order in which they are found in the
        // table's node tree need not be the order of the list.
        for (ZR_TreasureRobEnemySubItem* r : rows)
            if (r->getIndex() == e.index)
                row = r;
        ASSERT_NE(nullptr, row) << e.index;
        EXPECT_EQ(e.name, text(row->getRoleName()));
        EXPECT_EQ(e.level, text(row->getRoleLevel()));
        EXPECT_EQ(e.power, text(row->getFightPower()));
        EXPECT_EQ(e.guild, text(row->getUnion()));
        EXPECT_EQ(e.item, text(row->getItemName()));
        EXPECT_TRUE(shown(row->getFightNode()));
        EXPECT_FALSE(shown(row->getCannotFight()));
        EXPECT_FALSE(shown(row->getEmperorMark()));
    }

    // A refused refresh empties the list: no rows, "NoBody".
    panel->onClickRefresh(nullptr);
    // The tab is off the scene while the panel is open, so only the manager and the panel get this
    // reply.
    targetsReply(2, {}, nullptr);
    EXPECT_EQ(0u, panel->getRowCount());
    EXPECT_TRUE(shown(panel->getNoBody()));
}

TEST_F(RobScreensTest, ARowFightSendsTheRobAndAnyFightReplyBringsTheTabBack)
{
    useRecipes({recipe(1)});
    ZR_RoleData::getInstance()->setPlunderTimes(3);
    ZR_TreasureRobTable* t = tab();
    composeOf(t)->OnClickRob(nullptr);
    // The four bytes of the second role id all differ, so a swapped byte order would show in the
    // frame.
    targetsReply(1, {{30101, "张三", 14101}, {0x01020304, "李四", 14102}}, t);
    ZR_TreasureRobEnemyPanel* panel = onScene<ZR_TreasureRobEnemyPanel>();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("", text(panel->getRobDesLabel())) << "no fight yet: the layout's text";
    ZR_TreasureRobEnemySubItem* second = nullptr;
    for (ZR_TreasureRobEnemySubItem* r : gerscreens::all<ZR_TreasureRobEnemySubItem>(panel->getTable()))
        if (r->getIndex() == 1)
            second = r;
    ASSERT_NE(nullptr, second);
    second->onClickItem(nullptr);
    ASSERT_TRUE(waitFor(10915, 1));
    // Role id in four bytes, then the fragment id in two, both high byte first: 14102 is 0x3716,
    // hence "37 16".
    EXPECT_EQ("01 02 03 04 37 16", sent(10915).back());
    // The click also leaves opponent, fragment and name in the manager. The panel's description
    // and later the result window depend on these values, as the fight reply is handled after the
    // row is gone.
    ZR_TreasureScrambleManager* manager = ZR_TreasureScrambleManager::getInstance();
    EXPECT_EQ(0x01020304u, manager->getCurrentFightRoleID());
    EXPECT_EQ(14102, manager->getCurrentRobMaterial());
    EXPECT_EQ("李四", manager->fightRoleName());

    // The panel now names the fragment fought for.
    panel->onResetWnd();
    EXPECT_NE(std::string::npos, text(panel->getRobDesLabel()).find("虎符残片中")) << text(panel->getRobDesLabel());

    // A refused fight: the panel closes, the tab is back.
    panel->retain();
    reply(10916, "00 00 00 00 02", manager, t, panel);
    zrtest::PumpFrames(1);
    EXPECT_EQ(nullptr, panel->getParent());
    EXPECT_EQ(scene, t->getParent());
    panel->release();
}

// The collect reply reaches the manager first, then the tab, as registered.
TEST_F(RobScreensTest, ACollectRemovesTheOpenBoxOnlyWhenItSucceeds)
{
    useRecipes({recipe(1), recipe(2)});
    ZR_TreasureScrambleManager* manager = ZR_TreasureScrambleManager::getInstance();
    struct Case
    {
        const char* name;
        // Recipe id, then the result: 1 collected, 2 not composed yet, 3 collected already. The
        // last row stops before the result byte and must have no effect at all.
        const char* payload;
        const char* failure;  // the manager's failure box, or empty
        bool removed;
        bool reward;
    };
    // Recipe 7 is not among the two set up above. The collect still counts as a success, so the
    // open box goes, but there is no treasure to show and the tab stays.
    const Case cases[] = {
        {"collected", "02 01", "", true, true},
        {"collected, no such recipe", "07 01", "", true, false},
        {"not composed yet", "02 02", "宝物尚未合成完成", false, false},
        {"collected already", "02 03", "宝物已经领取过了", false, false},
        {"cut", "02", "", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_TreasureRobTable* t = tab();
        zrtest::PumpFrames(1);
        dialogs.boxes.clear();
        // The removal count runs on over the cases, so it is compared as a difference.
        const int removalsBefore = dialogs.removals;
        // The order matters: the manager puts up its failure box first and the tab handles the
        // reply after it. If the tab removed the open box on failure too, it would take away the
        // message the player has yet to read.
        reply(10911, c.payload, manager, t);
        zrtest::PumpFrames(1);
        if (*c.failure)
        {
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ(c.failure, dialogs.boxes.back().text);
        }
        else
            EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_EQ(c.removed ? removalsBefore + 1 : removalsBefore, dialogs.removals)
            << "a failure box stays up until it is answered";
        ZR_LayerRewardOne* popup = onScene<ZR_LayerRewardOne>();
        EXPECT_EQ(c.reward, popup != nullptr);
        EXPECT_EQ(c.reward, t->getParent() == nullptr) << "the reward takes the tab's place";
        // Closes the popup before the tab is dropped, so neither is found on the scene in the next
        // case.
        if (popup)
            popup->popLayer(false);
        t->removeFromParent();
        zrtest::PumpFrames(1);
    }
}

// --- the robbing result window ---

TEST_F(RobScreensTest, TheResultWindowTellsTheOutcomeAndOffersTheFragment)
{
    struct Case
    {
        const char* name;
        bool won;
        // Fragment actually taken, 0 for none. The fragment fought for is set separately, so the
        // window can name it even when nothing was won.
        int robbed;
        const char* outcome;
        const char* des;
        const char* repute;
        bool fightEnabled;
        bool popup;
    };
    // Outcome and loot are independent: a win can bring no fragment. The repute follows the win
    // alone, 20 against 16, while the fight button and the popup follow the fragment: once it is
    // taken there is nothing left to fight for.
    const Case cases[] = {
        {"won, taken", true, 14102, "主公大胜李四，士气如虹！", "恭喜主公，成功夺得碎片！", "20", false, true},
        {"won, not taken", true, 0, "主公大胜李四，士气如虹！", "很遗憾，这次没有夺到碎片", "20", true, false},
        {"lost", false, 0, "主公不敌李四，请提升实力再来！", "很遗憾，这次没有夺到碎片", "16", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_TreasureRobResult* window = show(ZR_TreasureRobResult::create());
        ASSERT_NE(nullptr, window);
        sTreasureRobResult rob;
        rob.isWin = c.won;
        rob.roleName = "李四";
        rob.robbedID = c.robbed;
        rob.materialID = 14102;
        // This call fills the labels, sets the button and opens the reward popup; before it the
        // window shows no result. The struct is a local, alive until the end of this case.
        window->setTreasureRobData(&rob);
        EXPECT_EQ(c.outcome, text(window->getResultDes()));
        EXPECT_EQ(c.des, text(window->getDes()));
        EXPECT_EQ("虎符残片中", text(window->getGoods()));
        EXPECT_EQ(c.repute, text(window->getRepute()));
        ASSERT_NE(nullptr, window->getFightButton());
        EXPECT_EQ(c.fightEnabled, window->getFightButton()->isEnabled());
        ZR_LayerRewardOne* popup = dynamic_cast<ZR_LayerRewardOne*>(window->getSubLayer());
        EXPECT_EQ(c.popup, popup != nullptr);
        if (popup)
        {
            EXPECT_EQ(window, popup->getParent()) << "over the window, which stays";
            // cocos2d sorts children lazily, normally when the node is drawn. Sorting here makes
            // the last child the one drawn on top, whatever the order of adding.
            window->sortAllChildren();
            EXPECT_EQ(popup, window->getChildren()->lastObject()) << "drawn over the window's layout";
            EXPECT_EQ(10008, popup->getShareType());
        }
        window->removeFromParent();
    }
}

TEST_F(RobScreensTest, FightAgainAndBackLeaveOnceAndCompareAsksEachTime)
{
    useRecipes({recipe(1)});
    ZR_TreasureScrambleManager* manager = ZR_TreasureScrambleManager::getInstance();
    // Stands in for the earlier fight: the manager remembers opponent 30101, and with the fragment
    // set below has what the window needs to ask for a second fight or for the lineup.
    manager->cs_plunder_fight(30101, 14101);
    manager->setCurrentRobMaterial(14101);
    // Waiting for this first frame keeps it apart from the rematch, which is then number two.
    ASSERT_TRUE(waitFor(10915, 1));
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* battle = CCScene::create();
    // The battle lies over the test scene on the director's stack, as leaving the window pops one
    // scene. A second pop would take the test scene away as well.
    director->pushScene(battle);
    zrtest::PumpFrames(1);
    ZR_TreasureRobResult* window = ZR_TreasureRobResult::create();
    ASSERT_NE(nullptr, window);
    battle->addChild(window);
    sTreasureRobResult rob;
    window->setTreasureRobData(&rob);
    // Comparing does not leave the window, so two clicks mean two requests, unlike the buttons
    // below.
    window->onClickCompare(nullptr, CCControlEventTouchUpInside);
    window->onClickCompare(nullptr, CCControlEventTouchUpInside);
    ASSERT_TRUE(waitFor(10419, 2));
    // HexOf ends with a space after the last byte and the recorded frame does not, so one is added
    // before comparing.
    EXPECT_EQ(HexOf(30101, 4) + HexOf(0, 2), sent(10419).back() + " ") << "the opponent's lineup, server 0";
    // The first click sends the rematch and leaves. The second click and the back button must then
    // do nothing, or there would be a third fight request or another pop.
    window->onClickFight(nullptr, CCControlEventTouchUpInside);
    window->onClickFight(nullptr, CCControlEventTouchUpInside);
    window->onClickBack(nullptr, CCControlEventTouchUpInside);
    ASSERT_TRUE(waitFor(10915, 2));
    // The scene change takes effect on a following frame, and a surplus request would get the
    // chance to arrive before the count.
    zrtest::PumpFrames(3);
    EXPECT_EQ(2u, sent(10915).size()) << "one fight again";
    EXPECT_EQ(HexOf(30101, 4) + HexOf(14101, 2), sent(10915).back() + " ");
    EXPECT_EQ(scene, director->getRunningScene()) << "the battle scene popped once";
}

TEST_F(RobScreensTest, ARobbingFightPlaysToItsResultWindowOverTheBattle)
{
    useRecipes({recipe(1)});
    ZR_TreasureScrambleManager* manager = ZR_TreasureScrambleManager::getInstance();
    // Sets what a row click would have stored, so the fight can start from the reply alone,
    // without tab or panel.
    manager->setCurrentRobMaterial(14101);
    manager->fightRoleName("王五");
    reply(10916, robtest::fightReply(1, 14101), manager);
    zrtest::PumpFrames(1);
    // Taken after the frame above, because the director switches to a new scene between frames.
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    ZR_SceneGame* game = running ? dynamic_cast<ZR_SceneGame*>(running->getChildren()->objectAtIndex(0)) : nullptr;
    ASSERT_NE(nullptr, game);
    ZR_TreasureRobResult* result = nullptr;
    // Plays the replay in steps of a sixtieth of a second and stops once the window is there. The
    // limit of 3000 frames is 50 seconds of game time, so a replay that does not end fails the
    // test instead of hanging it.
    for (int i = 0; i < 3000 && !result; ++i)
    {
        zrtest::PumpFrames(1, 1.0f / 60.0f);
        result = dynamic_cast<ZR_TreasureRobResult*>(game->getResultWindow());
    }
    ASSERT_NE(nullptr, result) << "the replay ends in the robbing result window";
    EXPECT_EQ(40, result->getZOrder());
    EXPECT_EQ("主公大胜王五，士气如虹！", text(result->getResultDes()));
    EXPECT_EQ("虎符残片上", text(result->getGoods()));
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerRewardOne*>(result->getSubLayer())) << "the fragment was taken";
}

}  // namespace

// --- battle reports and relation marks ---

class RobSocialTest : public RobScreensTest
{
protected:
    void SetUp() override
    {
        // The base comes first. The singletons are then dropped so that no reports, unread counts
        // or relations carry over from an earlier test.
        RobScreensTest::SetUp();
        ZR_MailData::destroyInstance();
        ZR_FriendManager::destroyInstance();
        ZR_MailData::getInstance();  // registered before any screen, as the loading scene makes it
    }
    void TearDown() override
    {
        // Reverse order of the set-up: this fixture's singletons go while the base environment
        // still stands.
        ZR_MailData::destroyInstance();
        ZR_FriendManager::destroyInstance();
        RobScreensTest::TearDown();
    }
    // 11502 for the rob table: clear flag, reports (uid, opponent), unread count; handed to
    // the mail data, then to an open list.
    void historyReply(bool clear, const std::vector<std::pair<unsigned long long, std::string>>& reports,
                      unsigned short unread, ZR_MailList* list = nullptr)
    {
        // Table, clear flag and a two-byte report count. Each report has its uid in eight bytes,
        // and the length in front of the name counts bytes, not characters: a name of three
        // Chinese characters in UTF-8 has length 9.
        std::string payload = HexOf(5, 1) + HexOf(clear ? 1 : 0, 1) + HexOf(reports.size(), 2);
        for (const auto& r : reports)
            payload += HexOf(r.first, 8) + HexOf(0x90, 1) + HexOf(r.second.size(), 2) + zrtest::ToHex(zrtest::Bytes(
                           r.second.begin(), r.second.end())) + HexOf(30101, 4) + HexOf(0, 4) + HexOf(1, 2);
        reply(11502, payload + HexOf(unread, 2), ZR_MailData::getInstance());
        if (list)
            reply(11502, payload + HexOf(unread, 2), list);
    }
    // How many 11501 frames the server got, once every frame sent before has arrived:
    // an unread-count request goes out behind them as a fence.
    size_t historyRequests()
    {
        // A request that was not sent cannot be waited for. Since frames arrive in order, the
        // arrival of the fence proves that the 11501 count is final, so a caller may compare for
        // "none added".
        const size_t fences = sent(11420).size();
        ZR_MailData::getInstance()->cs_mail_unread_num();
        EXPECT_TRUE(waitFor(11420, fences + 1));
        return sent(11501).size();
    }
    // The role id alone is enough, as the marks are found by id. The array retains the player,
    // which create() returns autoreleased.
    static void addPlayer(cocos2d::CCArray* list, unsigned int roleID)
    {
        ZR_DataFriend* player = ZR_DataFriend::create();
        player->setRoleID(roleID);
        list->addObject(player);
    }
};

TEST_F(RobSocialTest, TheUnreadBadgeShowsTheRobReportsCappedAt99)
{
    useRecipes({recipe(1)});
    ZR_TreasureRobTable* t = tab();
    ASSERT_NE(nullptr, t);
    ASSERT_NE(nullptr, t->getMailNumNode());
    EXPECT_FALSE(shown(t->getMailNumNode())) << "no count yet";
    struct Case
    {
        unsigned short unread;
        bool badge;
        const char* text;
    };
    // 120 shows as 99, and 0 hides the badge, so there is no text to compare in that row.
    const Case cases[] = {{1, true, "1"}, {99, true, "99"}, {120, true, "99"}, {0, false, nullptr}};
    for (const Case& c : cases)
    {
        historyReply(false, {}, c.unread);
        // The reply went to the mail data only; the reset makes the tab read the count again.
        t->onResetWnd();
        EXPECT_EQ(c.badge, shown(t->getMailNumNode())) << c.unread;
        if (c.text)
            EXPECT_EQ(c.text, text(t->getMailNum())) << c.unread;
    }
    // Another table's count leaves the badge alone.
    historyReply(false, {}, 7);
    // Table 4 reports zero unread. If the counts were not kept per table, the rob badge would lose
    // its 7.
    reply(11502, HexOf(4, 1) + HexOf(0, 1) + HexOf(0, 2) + HexOf(0, 2), ZR_MailData::getInstance());
    t->onResetWnd();
    EXPECT_EQ("7", text(t->getMailNum()));
}

TEST_F(RobSocialTest, TheReportPageAsksForReportsOnlyWhenUnreadOrNeverLoaded)
{
    useRecipes({recipe(1)});
    struct Case
    {
        const char* name;
        bool loaded;
        unsigned short unread;
        bool asks;
    };
    const Case cases[] = {
        {"never loaded", false, 0, true},
        {"loaded, nothing unread", true, 0, false},
        {"loaded, two unread", true, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts each case with nothing loaded. The old instance is gone after this, so the
        // pointer has to be fetched again.
        ZR_MailData::destroyInstance();
        ZR_MailData* mail = ZR_MailData::getInstance();
        if (c.loaded)
        {
            const size_t before = sent(11501).size();
            // Loads the table the way the screen would, request before reply, so that only the
            // unread count differs between the two loaded cases.
            mail->cs_hist_get_list(vqMailsTable_RobHist);
            ASSERT_TRUE(waitFor(11501, before + 1));
            historyReply(true, {{7, "对手甲"}, {9, "对手乙"}}, c.unread);
        }
        ZR_TreasureRobTable* t = tab();
        ASSERT_NE(nullptr, t);
        // Counted through the fence, so the request made while loading is already included.
        const size_t before = historyRequests();
        dialogs.waits.clear();
        t->OnClickMail(nullptr);
        ASSERT_EQ(before + (c.asks ? 1 : 0), historyRequests());
        if (c.asks)
        {
            // The table and the largest report id held.
            EXPECT_EQ(zrtest::ToHex(zrtest::HexBytes(HexOf(5, 1) + HexOf(c.loaded ? 9 : 0, 8))), sent(11501).back());
            ASSERT_EQ(1u, dialogs.waits.size());
            EXPECT_EQ(15.0f, dialogs.waits[0].second);
        }
        else
            EXPECT_TRUE(dialogs.waits.empty());
        EXPECT_EQ(c.loaded, mail->isTableLoaded(vqMailsTable_RobHist)) << "set by a list reply, not by the request";

        // The page shows the rob table's report list, whichever way it went.
        EXPECT_EQ(ZR_TreasureRobTable::kPageMail, t->getPage());
        CCArray* children = t->getContainer()->getChildren();
        // Exactly one child: the report list replaces the compose window rather than lying over
        // it.
        ASSERT_TRUE(children && children->count() == 1);
        ZR_MailList* list = dynamic_cast<ZR_MailList*>(children->objectAtIndex(0));
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(vqMailsTable_RobHist, list->getCurrentTable());
        zrtest::PumpFrames(2);
        // Reports already held are listed at once, even in the case where a request for newer ones
        // is still unanswered.
        EXPECT_EQ(c.loaded ? 2u : 0u, gerscreens::all<ZR_MailSubItem>(list->getRows()).size());
        t->removeFromParent();
    }
}

TEST_F(RobSocialTest, AReportReplyFillsTheOpenListNewestFirst)
{
    useRecipes({recipe(1)});
    ZR_TreasureRobTable* t = tab();
    t->OnClickMail(nullptr);
    ASSERT_TRUE(waitFor(11501, 1));
    ZR_MailList* list = dynamic_cast<ZR_MailList*>(t->getContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, list);
    zrtest::PumpFrames(2);
    EXPECT_EQ(0u, gerscreens::all<ZR_MailSubItem>(list->getRows()).size());
    // Cleared so that the count below belongs to this reply alone.
    dialogs.removals = 0;
    // The reports are sent oldest first, uid 3 before uid 8, so the expected order cannot come
    // from simply keeping the order of arrival.
    historyReply(true, {{3, "对手甲"}, {8, "对手乙"}}, 0, list);
    EXPECT_EQ(1, dialogs.removals) << "the wait box goes";
    zrtest::PumpFrames(1);
    std::vector<std::string> rows;
    for (unsigned int i = 0; i < 2; ++i)
    {
        CCTableViewCell* cell = list->getTableView()->cellAtIndex(i);
        std::vector<ZR_MailSubItem*> found;
        if (cell)
            found = gerscreens::all<ZR_MailSubItem>(cell);
        ZR_MailSubItem* row = found.empty() ? nullptr : found.front();
        // The row is traced back to its report by uid, so the check reads the opponent's name from
        // the data and not from a label.
        const sMailCell* report = row ? ZR_MailData::getInstance()->queryMail(row->getMailUid()) : nullptr;
        rows.push_back(report ? report->roleName : "<none>");
    }
    EXPECT_EQ((std::vector<std::string>{"对手乙", "对手甲"}), rows);

    // A reply cut short changes nothing.
    reply(11502, HexOf(5, 1) + HexOf(1, 1) + HexOf(1, 2) + HexOf(4, 8), ZR_MailData::getInstance());
    // The cut reply had the clear flag set and announced one report, but ended after its uid. Both
    // old reports are still here, so the clearing must not happen before the whole reply has been
    // read.
    EXPECT_EQ(2u, ZR_MailData::getInstance()->getMails(vqMailsTable_RobHist).size());
}

TEST_F(RobSocialTest, ARowMarksAFriendBeforeAnEnemy)
{
    useRecipes({recipe(1)});
    ZR_RoleData::getInstance()->setPlunderTimes(3);
    ZR_RoleData::getInstance()->setPlunderTimesMax(5);
    ZR_FriendManager* friends = ZR_FriendManager::getInstance();
    // The relations are filled before the targets arrive, since the rows take their marks when
    // they are built. Role 40002 is put in both lists on purpose.
    addPlayer(friends->getFriendArray(), 40000);
    addPlayer(friends->getFriendArray(), 40002);
    addPlayer(friends->getEnemyArray(), 40001);
    addPlayer(friends->getEnemyArray(), 40002);
    ZR_TreasureRobTable* t = tab();
    composeOf(t)->OnClickRob(nullptr);
    std::vector<Target> targets;
    // Role id is 40000 plus the row index, so the index in the case table leads straight to the
    // relation set above: row 2 is the player in both lists.
    for (unsigned int i = 0; i < 4; ++i)
        targets.push_back({40000 + i, "对手" + std::to_string(i), 14101});
    targetsReply(1, targets, t);
    ZR_TreasureRobEnemyPanel* panel = onScene<ZR_TreasureRobEnemyPanel>();
    ASSERT_NE(nullptr, panel);
    std::vector<ZR_TreasureRobEnemySubItem*> rows = gerscreens::all<ZR_TreasureRobEnemySubItem>(panel->getTable());
    struct Case
    {
        const char* name;
        unsigned int index;
        bool friendMark;
        bool enemyMark;
    };
    const Case cases[] = {
        {"friend", 0, true, false},
        {"enemy", 1, false, true},
        {"both: the friend mark only", 2, true, false},
        {"neither", 3, false, false},
    };
    for (const Case& c : cases)
    {
        ZR_TreasureRobEnemySubItem* row = nullptr;
        for (ZR_TreasureRobEnemySubItem* r : rows)
            if (r->getIndex() == c.index)
                row = r;
        ASSERT_NE(nullptr, row) << c.name;
        // Both nodes must exist before their visibility is read, because a missing node would pass
        // as a hidden mark.
        ASSERT_NE(nullptr, row->getFriendNode());
        ASSERT_NE(nullptr, row->getEnemyNode());
        EXPECT_EQ(c.friendMark, shown(row->getFriendNode())) << c.name;
        EXPECT_EQ(c.enemyMark, shown(row->getEnemyNode())) << c.name;
    }
}

}  // namespace test_treasure_rob_screens
