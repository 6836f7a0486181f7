// The campaign screens from their shipped layouts: the world maps with their
// chapter nodes and tier gates, a node opening its dungeon list on the server's
// answer, a challenge through to the result window and the campaign state
// after it, and the sweep result window.

#include "CampaignTestSupport.h"
#include "../Window/DialogTestSupport.h"

#include "Game/Campaign/ZR_CampaignUi.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Campaign/ZR_LayerAdvance.h"
#include "Game/Campaign/ZR_LayerHard.h"
#include "Game/Campaign/ZR_LayerNodeDownInfoAdvance.h"
#include "Game/Campaign/ZR_LayerNodeDownInfoHard.h"
#include "Game/Campaign/ZR_LayerNormal.h"
#include "Game/Campaign/ZR_LayerSweep.h"
#include "Game/Campaign/ZR_NodeDowninfo.h"
#include "Game/Campaign/ZR_NodeDungeonCooinate.h"
#include "Game/Campaign/ZR_NodeDungeonUnit.h"
#include "Game/Campaign/ZR_NodeReword.h"
#include "Game/Campaign/ZR_NodeSweepUnit.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Scenario.h"

namespace test_campaign_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using namespace hubtest;
using namespace campaigntest;

namespace {

// Looks up the chapter node hanging on the map's numbered anchor. A null map, a missing anchor, no
// child under the node tag or a child of another type gives null, so callers check the result
// before using it, unless an earlier step has already shown the node to be there.
ZR_NodeDungeonCooinate* nodeOn(ZR_LayerWorldMap* map, int anchor)
{
    CCNode* a = map ? map->getAnchor(anchor) : nullptr;
    return a ? dynamic_cast<ZR_NodeDungeonCooinate*>(a->getChildByTag(ZR_LayerWorldMap::kNodeTag)) : nullptr;
}

// Gives null for a missing array or an index at or past the end, instead of letting objectAtIndex
// run out of range. The cast is unchecked, so the array must hold dungeon data.
ZR_DungeonData* dungeonOf(CCArray* dungeons, unsigned int i)
{
    return dungeons && i < dungeons->count() ? static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(i)) : nullptr;
}

// A sweep reply with `count` fights of 50 coin and 7 experience, each with one item gained.
std::string sweepReply(unsigned int count)
{
    // "01 00 " takes six characters and the count at least four hex digits, so even an eight-digit
    // count fits with its end mark. The count goes out as 16 bits: 10 fights give "01 00 000A" and
    // 300 give "01 00 012C".
    char head[32];
    snprintf(head, sizeof(head), "01 00 %04X", count);
    std::string hex = head;
    // One fight is 24 bytes, starting with 0x32 = 50 coin and 7 experience in four bytes each. The
    // cut-reply test further down relies on this block being the tail of the text, so a change of
    // its end moves where that cut falls.
    for (unsigned int i = 0; i < count; ++i)
        hex += " 00000032 00000007 0000 00000000 0001 2AF9 01 00 0002 0000";
    return hex;
}

// The sweep window's menu of buttons: the one holding its image items (the
// menu before it guards the screens beneath).
CCMenu* buttonsOf(ZR_LayerSweep* sweep)
{
    // Takes the first menu, in the order the descendants are gathered, that has an image item
    // somewhere under it. The guarding menu has none and is passed over; null means that no menu
    // of the window holds an image item.
    std::vector<CCMenu*> menus;
    descendants(sweep, menus);
    for (CCMenu* menu : menus)
        if (descendant<CCMenuItemImage>(menu))
            return menu;
    return nullptr;
}

// Inside the tests the member function here hides the helper of the same name in campaigntest,
// which takes its arguments the other way round: tier first here, chapter first there.
class CampaignScreensTest : public CampaignTest
{
protected:
    // The dungeon list of the tier (0 normal, 12 advance, 13 hard) on `chapter`.
    static ZR_LayerDungeonList* dungeonListOf(int tier, ZR_ChapterData* chapter)
    {
        // The number handed on to create is the tier itself, and it must match the class chosen:
        // 0, 12 and 13 each go with their own list.
        if (tier == 0)
            return ZR_NodeDowninfo::create(chapter, 0);
        if (tier == 12)
            return ZR_LayerNodeDownInfoAdvance::create(chapter, 12);
        // Reached for 13, but also for any other number that is not 0 or 12, so a mistyped tier
        // gives a hard list rather than an error.
        return ZR_LayerNodeDownInfoHard::create(chapter, 13);
    }
};

}  // namespace

// Checks three neighbouring chapters that stand for the three states a node can have (passed,
// current, closed), then the map's scroll position on a first and on a later visit.
TEST_F(CampaignScreensTest, NormalMapPutsEachChapterOnItsAnchorWithItsState)
{
    // User defaults are stored outside the test's objects, so a position left by an earlier run
    // could shift the map. It is cleared before the campaign opens because the map takes its
    // starting position while being built.
    CCUserDefault::sharedUserDefault()->setFloatForKey("posofbattle", 0.0f);
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ZR_LayerNormal* map = dynamic_cast<ZR_LayerNormal*>(campaign->getSubLayer());
    ASSERT_NE(nullptr, map);
    ASSERT_NE(nullptr, map->getScrollView());

    // Chapter 2 shows 2/5 because two of its five dungeons are won. The closed chapter expects an
    // empty progress text, so a progress label turning up on it fails the row just as a wrong
    // count would.
    struct Row
    {
        int anchor, id;
        bool open;
        const char* progress;
        bool warn;
    } rows[] = {
        {1, 1, true, "进行中 5/5", false},  // passed
        {2, 2, true, "进行中 2/5", true},   // the current chapter: dungeons 6 and 7 won
        {3, 3, false, "", false},           // needs chapter 2 passed
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        ZR_NodeDungeonCooinate* node = nodeOn(map, row.anchor);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(row.id, node->getNodeId());
        EXPECT_EQ(row.open, node->isUnlocked());
        EXPECT_EQ(row.progress, labelStarting(node, "进行中"));
        // The chapter's name is used as the prefix to search for, so this passes when a label of
        // the node begins with the name, whatever follows it.
        EXPECT_NE("", labelStarting(node, manager->getChapterDataByID(row.id)->getName()));
    }
    // The current-chapter marker moved to the current chapter's anchor.
    EXPECT_EQ(nullptr, map->getAnchor(1)->getChildByTag(ZR_LayerWorldMap::kMarkerTag));
    EXPECT_NE(nullptr, map->getAnchor(2)->getChildByTag(ZR_LayerWorldMap::kMarkerTag));
    // First visit: the top of the map shows; building it stores nothing.
    const float top = map->getScrollView()->getViewSize().height - 760;
    // In a view 480 high the content would stand at 480 - 760 = -280: moved down, below the view's
    // lower edge, so that its upper end is what shows.
    EXPECT_FLOAT_EQ(top, map->getMapContent()->getPositionY());
    EXPECT_FLOAT_EQ(0.0f, CCUserDefault::sharedUserDefault()->getFloatForKey("posofbattle", 0.0f));
    const std::string picture = render("campaign_world_map");
    // Fails when no picture comes out; the picture's contents are not compared with anything.
    EXPECT_FALSE(picture.empty());

    // A closed chapter answers a tap with its box and sends nothing.
    nodeOn(map, 3)->onGetChapterClick(nullptr);
    ASSERT_EQ(1u, dialogs.boxes.size());
    // Title, text and first button are joined with bars so that one comparison covers the three,
    // and a failure prints them together.
    EXPECT_EQ("未解锁|未达到解锁条件|确定",
              dialogs.boxes[0].title + "|" + dialogs.boxes[0].text + "|" + dialogs.boxes[0].button1);
    // 10204 is the answer to a chapter request, so a node that does not listen for it is not
    // waiting for a chapter's state.
    EXPECT_EQ(0, registrations(nodeOn(map, 3), {10204}));

    // A saved position below 0 is shown again on the next visit.
    CCUserDefault::sharedUserDefault()->setFloatForKey("posofbattle", -120.0f);
    campaign->entersubLayer(12);
    // Entering the tier again builds a new map in the container, so the pointer is fetched afresh;
    // the old one must not be used after entersubLayer.
    map = dynamic_cast<ZR_LayerNormal*>(campaign->getSubLayer());
    ASSERT_NE(nullptr, map);
    EXPECT_FLOAT_EQ(-120.0f, map->getMapContent()->getPositionY());
    // Puts the stored position back to 0 so that a later test does not open its map at -120.
    CCUserDefault::sharedUserDefault()->setFloatForKey("posofbattle", 0.0f);
}

// The rows are one walk and depend on their order: each tap starts from the map the previous row
// left. One level short of the advance limit stays on the normal map, the limit itself opens the
// advance map, one short of the hard limit stays on that advance map, the limit opens the hard
// one, and level 1 may still go back to normal.
TEST_F(CampaignScreensTest, TierButtonsOpenTheirMapFromTheirLevel)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The first row uses the limit less one as the role's level, which must still be at least 1.
    ASSERT_GT(role->getRoleAdvanceLimit(), 1);
    struct Row
    {
        int level;
        std::function<void(ZR_LayerWorldMap*)> tap;
        const char* lite;
        std::function<bool(CCNode*)> opens;
    } rows[] = {
        {role->getRoleAdvanceLimit() - 1, [](ZR_LayerWorldMap* m) { m->onAdvanceClick(nullptr); }, "advance",
         [](CCNode* n) { return dynamic_cast<ZR_LayerNormal*>(n) != nullptr; }},
        {role->getRoleAdvanceLimit(), [](ZR_LayerWorldMap* m) { m->onAdvanceClick(nullptr); }, nullptr,
         [](CCNode* n) { return dynamic_cast<ZR_LayerAdvance*>(n) != nullptr; }},
        {role->getRoleHardLimit() - 1, [](ZR_LayerWorldMap* m) { m->onHardClick(nullptr); }, "hard",
         [](CCNode* n) { return dynamic_cast<ZR_LayerAdvance*>(n) != nullptr; }},
        {role->getRoleHardLimit(), [](ZR_LayerWorldMap* m) { m->onHardClick(nullptr); }, nullptr,
         [](CCNode* n) { return dynamic_cast<ZR_LayerHard*>(n) != nullptr; }},
        {1, [](ZR_LayerWorldMap* m) { m->onNormalClick(nullptr); }, nullptr,
         [](CCNode* n) { return dynamic_cast<ZR_LayerNormal*>(n) != nullptr; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.level);
        // The notices pile up in this list, so without clearing it a refusal from an earlier row
        // would be counted against the next one.
        dialogs.lites.clear();
        role->setLevel((unsigned short)row.level);
        // A tap that opens a tier replaces this layer, so each row asks the campaign for its
        // present map instead of keeping a pointer across rows.
        ZR_LayerWorldMap* map = dynamic_cast<ZR_LayerWorldMap*>(campaign->getSubLayer());
        ASSERT_NE(nullptr, map);
        row.tap(map);
        if (row.lite)
        {
            // The row's text does two jobs: being set means a refusal is expected, and its value
            // picks the limit that the notice must name.
            const int gate = std::string(row.lite) == "advance" ? role->getRoleAdvanceLimit() : role->getRoleHardLimit();
            EXPECT_EQ(std::vector<std::string>{"需要等级达到" + std::to_string(gate) + "才能开启"}, dialogs.lites);
        }
        else
        {
            EXPECT_TRUE(dialogs.lites.empty());
        }
        EXPECT_TRUE(row.opens(campaign->getSubLayer()));
    }
    // The current tier's button is shown pressed and cannot be tapped.
    ZR_LayerWorldMap* map = dynamic_cast<ZR_LayerWorldMap*>(campaign->getSubLayer());
    // The chapter nodes carry image items as well, so items with a node among their ancestors are
    // dropped; the three tier buttons remain. The last row left the normal map open, which is why
    // the first button is the disabled one.
    std::vector<CCMenuItemImage*> all, buttons;
    descendants(map, all);
    for (CCMenuItemImage* b : all)
        if (!zr_campaign::findAncestor<ZR_NodeDungeonCooinate>(b))
            buttons.push_back(b);
    ASSERT_EQ(3u, buttons.size());
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_TRUE(buttons[0]->getSelectedImage()->isVisible());
    EXPECT_FALSE(buttons[0]->getNormalImage()->isVisible());
    EXPECT_TRUE(buttons[1]->isEnabled());
    EXPECT_TRUE(buttons[2]->isEnabled());
}

// Runs the whole exchange over a real connection: the tap sends 10203, the reply 10204 reaches the
// manager and then the node, and the node puts the list in the map's place.
TEST_F(CampaignScreensTest, OpenChapterAsksForItsStateAndTheListTakesTheMapsPlace)
{
    // The answer is set up before the tap can ask for it. After the chapter and the count of five,
    // each dungeon is its ID, its tries left and its stars: "0006 0009 03" is dungeon 6 with 9
    // tries and three stars, and 000A means 10 tries.
    LoopbackGameServer server;
    // Chapter 2: dungeons 6 and 7 won with 3 and 2 stars; 8 to 10 untouched.
    server.answer(10203, LoopbackGameServer::Frame(
                             10204, HexBytes("0002 00 0005 0006 0009 03 0007 0008 02 0008 000A 00 0009 000A 00 000A 000A 00")));
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ZR_LayerNormal* map = dynamic_cast<ZR_LayerNormal*>(campaign->getSubLayer());
    ASSERT_NE(nullptr, map);
    ZR_NodeDungeonCooinate* node = nodeOn(map, 2);
    ASSERT_NE(nullptr, node);
    node->onGetChapterClick(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_FLOAT_EQ(600.0f, dialogs.waits[0].seconds);

    // The node's handler replaces the map, and the node with it, while it runs.
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<ZR_NodeDowninfo*>(campaign->getSubLayer()) != nullptr; }));
    // Reads as the length 7, counting the length bytes themselves, then 0x27DB = 10203, then
    // chapter 2. Comparing the whole list also proves that the tap sent the request once.
    EXPECT_EQ(std::vector<std::string>{"00 07 00 27 DB 00 02"}, framesOf(server, 10203));
    // The list has replaced the map rather than covering it, so `map` and `node` must not be used
    // from here on.
    EXPECT_TRUE(childrenOf<ZR_LayerNormal>(campaign).empty());
    ZR_NodeDowninfo* list = dynamic_cast<ZR_NodeDowninfo*>(campaign->getSubLayer());
    EXPECT_EQ(2, list->getChapterId());
    EXPECT_EQ(3, dungeonOf(manager->getDungeonArrayByChapterID(2), 0)->getBestScore())
        << "the manager read the reply before the node";
    ASSERT_NE(nullptr, list->getTable());
    EXPECT_EQ(6u, list->numberOfCellsInTableView(list->getTable())) << "five dungeons and the reward row";
    // The table gets a frame to put its cells in place before the rows are looked for.
    PumpFrames(1);
    std::vector<ZR_NodeDungeonUnit*> rows;
    descendants(list, rows);
    // A table view builds cells for the rows in view, so the five dungeons need not each have a
    // row here; three are enough for the check.
    EXPECT_GE(rows.size(), 3u);
    EXPECT_NE("", labelStarting(list, "汜水关"));
    EXPECT_NE("", labelStarting(list, "9/10"));
    // Five dungeons take the indexes 0 to 4, so the reward row is index 5. It is asked for
    // directly because it may lie below the part of the list in view.
    CCTableViewCell* rewardCell = list->tableCellAtIndex(list->getTable(), 5);
    ASSERT_NE(nullptr, rewardCell);
    EXPECT_NE(nullptr, dynamic_cast<ZR_NodeReword*>(rewardCell->getChildByTag(1)));
    const std::string picture = render("campaign_dungeon_list");
    EXPECT_FALSE(picture.empty());

    // An empty lineup starts no fight.
    ASSERT_TRUE(ZR_TeamData::isTeamNone());
    dialogs.boxes.clear();
    rows[0]->onBattleClick(nullptr);
    // A request sent by mistake gets two frames to go out before the server's list is checked;
    // checking at once could miss it.
    PumpFrames(2);
    EXPECT_TRUE(framesOf(server, 10206).empty());
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("没有安排队伍", dialogs.boxes[0].text);

    // Closing the list brings the container's map back.
    list->onDowninfoCloseClick(nullptr);
    PumpFrames(1);
    // The map seen here is a new one: the first went away when the list took its place.
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerNormal*>(campaign->getSubLayer()));
}

// Follows one won challenge from the request to the prompts back in the hub, then a refused one.
// The hub scene and its list stay alive while the fight's scene runs, which is why `list`, `last`
// and `chapter` are still used after the return.
TEST_F(CampaignScreensTest, ChallengePlaysTheFightToTheResultWindowAndMovesTheCampaignOn)
{
    LoopbackGameServer server;
    server.answer(10206, LoopbackGameServer::Frame(10207, HexBytes(challengeReply(3))));
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    // Chapter 2 with dungeons 6 to 9 won with three stars, 10 (its last) not yet.
    manager->cs_battle_info(2, kCampaignTierNormal);
    // Dungeon 10 starts with 10 tries and no stars while the other four have three stars, so this
    // single win both passes the chapter and makes it perfect.
    deliver(manager, 10204, "0002 00 0005 0006 0009 03 0007 0009 03 0008 0009 03 0009 0009 03 000A 000A 00");
    // Marks the chapter's last dungeon as the one now open, so that winning it has to move the
    // campaign into the next chapter.
    manager->setNowDungeon(10);
    ZR_ChapterData* chapter = manager->getChapterDataByID(2);
    ZR_NodeDowninfo* list = ZR_NodeDowninfo::create(chapter, 0);
    ASSERT_NE(nullptr, list);
    campaign->getSubLayer()->replaceLayer(list, false);
    PumpFrames(1);
    ZR_DungeonData* last = dungeonOf(manager->getDungeonArrayByChapterID(2), 4);
    ASSERT_EQ(10, last->getID());

    dialogs.waits.clear();
    list->onGoBattle(last);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_FLOAT_EQ(20.0f, dialogs.waits[0].seconds);
    // The list listens for the fight's reply just while a challenge is pending: one registration
    // here, none once the reply has been handled. One left behind would make a later reply be
    // handled twice.
    EXPECT_EQ(1, registrations(list, {10207}));
    CCScene* hubScene = CCDirector::sharedDirector()->getRunningScene();
    // The reply is what starts the fight, so the wait is for the running scene to change rather
    // than for a fixed number of frames.
    ASSERT_TRUE(pumpUntil([&] { return CCDirector::sharedDirector()->getRunningScene() != hubScene; }));
    EXPECT_EQ(std::vector<std::string>{"00 07 00 27 DE 00 0A"}, framesOf(server, 10206));
    EXPECT_EQ(0, registrations(list, {10207}));

    // The campaign moved on at once: stars, progress, the chapter passed and perfect.
    EXPECT_EQ(3, last->getBestScore());
    // One try is spent, 10 - 1 = 9, and the open dungeon goes from 10 to 11, which belongs to
    // chapter 3.
    EXPECT_EQ(9, last->getLeftTime());
    EXPECT_EQ(11, manager->getNowDungeon());
    EXPECT_EQ(3, manager->getNowChaper());
    EXPECT_EQ(1, chapter->getIsPassed());
    // This value is not a yes or no: the chapter just finished has 1, while the one opened by it
    // has 2. Testing it for non-zero would mix the two up.
    EXPECT_EQ(2, manager->getChapterDataByID(3)->getIsPassed());
    EXPECT_TRUE(chapter->getIsPerfectPass());
    EXPECT_TRUE(chapter->getIsNicePass());

    // The fight plays to the result window of a campaign fight.
    ZR_SceneGame* game = descendant<ZR_SceneGame>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(1, game->getFight()->fightKind);
    // The fight's reward keeps the stars held before the win, here 0, although the dungeon's own
    // record already says 3.
    EXPECT_EQ(0, game->getReward()->bestScoreBefore);
    // The fight is played frame by frame to its end; the limit of 6000 turns a fight that never
    // finishes into a failure instead of a hang.
    ASSERT_TRUE(frames([&] { return game->getResultWindow() != nullptr; }, 6000));
    ZR_LayerResultPve* result = dynamic_cast<ZR_LayerResultPve*>(game->getResultWindow());
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(result->isWin());

    // Back in the hub the list refreshes: the perfect-pass box first, then the next chapter.
    dialogs.boxes.clear();
    result->onBackClick(nullptr);
    ASSERT_TRUE(frames([&] { return CCDirector::sharedDirector()->getRunningScene() == hubScene; }, 10));
    ASSERT_TRUE(frames([&] { return !dialogs.boxes.empty(); }, 10));
    EXPECT_EQ("完美通关", dialogs.boxes[0].title);
    EXPECT_EQ("领取", dialogs.boxes[0].button1);
    EXPECT_EQ("稍后", dialogs.boxes[0].button2);
    (list->*dialogs.boxes[0].onButton2)(nullptr);
    // Answering the first box with its second button brings up the next-chapter box. The boxes are
    // collected in order, so the new one is at index 1.
    ASSERT_EQ(2u, dialogs.boxes.size());
    EXPECT_EQ("战报", dialogs.boxes[1].title);
    EXPECT_EQ("主公你已经成功通关了\"讨伐董卓\".\n可以开始下一章节", dialogs.boxes[1].text);
    EXPECT_EQ("前往下一章节", dialogs.boxes[1].button1);
    EXPECT_TRUE(list->isNextChapterOpen());

    // The prompt shows once: another refresh offers only the perfect-pass reward.
    dialogs.boxes.clear();
    list->showNextChapter(nullptr);
    EXPECT_TRUE(dialogs.boxes.empty());

    // A later loss changes nothing but keeps the best stars.
    manager->setNowDungeon(11);
    // From here a challenge is answered with code 02, which the list turns into the daily-limit
    // notice. No fight scene opens, so the tries stay at 9 and the open dungeon at 11.
    server.answer(10206, LoopbackGameServer::Frame(10207, HexBytes("02 0000")));
    dialogs.lites.clear();
    list->onGoBattle(last);
    ASSERT_TRUE(pumpUntil([&] { return !dialogs.lites.empty(); }));
    EXPECT_EQ("此关卡已经达到今日的挑战上限", dialogs.lites[0]);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), hubScene);
    EXPECT_EQ(11, manager->getNowDungeon());
    EXPECT_EQ(9, last->getLeftTime());
    EXPECT_EQ(0, registrations(list, {10207}));
}

// Hands the sweep replies to the list directly, without a server, over a range of fight counts;
// then come the refusal codes and a reply that ends too early.
TEST_F(CampaignScreensTest, SweepWindowShowsEveryFightAndAlwaysReachesItsEnd)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(19);
    ASSERT_NE(nullptr, campaign);
    ZR_ChapterData* chapter = manager->getChapterDataByIDUltra(201);
    ASSERT_NE(nullptr, chapter);
    ZR_LayerNodeDownInfoHard* list = ZR_LayerNodeDownInfoHard::create(chapter, 13);
    ASSERT_NE(nullptr, list);
    campaign->getSubLayer()->replaceLayer(list, false);
    PumpFrames(1);
    ZR_DungeonData* dungeon = dungeonOf(manager->getDungeonArrayByChapterIDUltra(201), 0);
    ASSERT_NE(nullptr, dungeon);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();

    // The tries after a sweep are the tries before less the fights, but not below 0: 3 - 1 = 2, 10
    // - 10 = 0, and 3 - 300 gives 0, where a plain 16-bit subtraction would wrap to 65239. In the
    // last row energy and tries both end at 0, and the energy remark is the one expected.
    struct Row
    {
        unsigned int count;
        int energy;
        int triesBefore, triesAfter;
        const char* remark;  // null: hidden
    } rows[] = {
        {0, 40, 3, 3, "主公，您的挑战次数不足了！"},
        {1, 40, 3, 2, "主公，您的挑战次数不足了！"},
        {10, 40, 10, 0, nullptr},
        {300, 0, 3, 0, "主公，您的体力不足了！"},  // more fights than 8 bits hold; tries stop at 0
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.count);
        ZR_RoleData::getInstance()->setEnergy((unsigned short)row.energy);
        dungeon->setLeftTime((unsigned short)row.triesBefore);
        // Starting the sweep comes before its reply, because the reply does not name the dungeon
        // whose tries it uses up.
        list->onSweepGo(dungeon);
        deliver(list, 10215, sweepReply(row.count));
        // The window is looked for among the scene's own children: it lies over the whole hub and
        // is not part of the list that asked for it.
        std::vector<ZR_LayerSweep*> windows = childrenOf<ZR_LayerSweep>(scene);
        ASSERT_EQ(1u, windows.size());
        ZR_LayerSweep* sweep = windows[0];
        EXPECT_EQ(5, sweep->getZOrder());
        EXPECT_EQ(row.count, sweep->getCount());
        EXPECT_EQ(row.triesAfter, dungeon->getLeftTime());
        std::vector<ZR_NodeSweepUnit*> units;
        descendants(sweep, units);
        EXPECT_EQ(row.count, units.size());
        if (row.count > 0)
        {
            // The prefix includes the character after the number, so "第10次" cannot be taken for
            // the first fight.
            EXPECT_EQ("第1次挑战", labelStarting(sweep, "第1次"));
            EXPECT_FALSE(sweep->isOver());
            CCMenu* menu = buttonsOf(sweep);
            ASSERT_NE(nullptr, menu);
            // The menu stays locked while rows are still arriving. The loop below then steps one
            // second a frame for at most two seconds a fight and two more, which is 22 for 10
            // fights and 602 for 300.
            EXPECT_FALSE(menu->isEnabled());
            // Rows come every two seconds; the last one unlocks the menu.
            for (unsigned int i = 0; i < row.count * 2 + 2 && !sweep->isOver(); ++i)
                PumpFrames(1, 1.0f);
        }
        // Stands outside the branch on purpose: a sweep of no fights has no rows to wait for and
        // must be over, with its menu open, as soon as it is shown.
        EXPECT_TRUE(sweep->isOver());
        CCMenu* menu = buttonsOf(sweep);
        ASSERT_NE(nullptr, menu);
        EXPECT_TRUE(menu->isEnabled());
        const std::string remark = row.remark ? row.remark : "";
        std::vector<CCLabelTTF*> shown;
        labelsStarting(sweep, "主公，您的", shown);
        // The search also finds hidden labels, so their presence says nothing; just a visible one
        // counts. The text stays empty when none is visible, which matches the row without a
        // remark.
        std::string visible;
        for (CCLabelTTF* l : shown)
            if (l->isVisible())
                visible = l->getString();
        EXPECT_EQ(remark, visible);
        // Closing refreshes the list and takes the window away.
        sweep->onCloseClick(nullptr);
        EXPECT_TRUE(childrenOf<ZR_LayerSweep>(scene).empty());
        PumpFrames(1);
    }

    // Refusals are lite notices and open nothing.
    const char* refusals[] = {"体力不足", "扫荡次数不足", "该关卡没完成3星通过", "该关卡未解锁", "等级不足", "vip等级不足"};
    // The codes start at 2 while the texts start at index 0, hence the shift by two: code 2 is the
    // energy notice and code 7 the last of the six.
    for (int code = 2; code <= 7; ++code)
    {
        dialogs.lites.clear();
        char hex[4];
        snprintf(hex, sizeof(hex), "%02X", code);
        deliver(list, 10215, hex);
        EXPECT_EQ(std::vector<std::string>{refusals[code - 2]}, dialogs.lites);
        EXPECT_TRUE(childrenOf<ZR_LayerSweep>(scene).empty());
    }
    // A reply cut short inside a fight keeps the fights read before it.
    dungeon->setLeftTime(3);
    std::string cut = sweepReply(2);
    // Twelve characters are "00 0002 0000", the last five bytes of the second fight. The reply
    // still announces two fights, but one can be read in full, so the window counts 1 and the
    // tries go from 3 to 2.
    cut = cut.substr(0, cut.size() - 12);
    deliver(list, 10215, cut);
    std::vector<ZR_LayerSweep*> windows = childrenOf<ZR_LayerSweep>(scene);
    ASSERT_EQ(1u, windows.size());
    EXPECT_EQ(1, windows[0]->getCount());
    EXPECT_EQ(2, dungeon->getLeftTime());
    windows[0]->onCloseClick(nullptr);
}

// Works with touches at screen positions instead of calling the handlers, since what matters here
// is which menu or scroll view gets a touch first.
TEST_F(CampaignScreensTest, SweepWindowTakesTheTapsMeantForTheListBeneathAndAnswersItsOwn)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ZR_ChapterData* chapter = manager->getChapterDataByID(2);
    ASSERT_NE(nullptr, chapter);
    ZR_NodeDowninfo* list = ZR_NodeDowninfo::create(chapter, 0);
    ASSERT_NE(nullptr, list);
    campaign->getSubLayer()->replaceLayer(list, false);
    PumpFrames(1);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Buttons of the screens beneath, there before the window opens: above
    // its panel and under its rows.
    window_test::MenuBeneath beneath;
    beneath.addTo(scene, 30, 460);
    beneath.addTo(scene, 160, 240);
    ZR_DungeonData* dungeon = dungeonOf(manager->getDungeonArrayByChapterID(2), 0);
    ASSERT_NE(nullptr, dungeon);
    list->onSweepGo(dungeon);
    deliver(list, 10215, sweepReply(10));
    std::vector<ZR_LayerSweep*> windows = childrenOf<ZR_LayerSweep>(scene);
    ASSERT_EQ(1u, windows.size());
    ZR_LayerSweep* sweep = windows[0];
    // Ten rows at two seconds each need about 20 steps of a second; the sweep has to be over first
    // because the window's own menu is locked until then.
    for (int i = 0; i < 22 && !sweep->isOver(); ++i)
        PumpFrames(1, 1.0f);
    ASSERT_TRUE(sweep->isOver());

    window_test::Finger finger;
    for (const CCPoint& at : {CCPoint(30, 460), CCPoint(160, 240), CCPoint(5, 5)})
        finger.tap(at.x, at.y);
    EXPECT_EQ(0, beneath.taps) << "a tap went through the sweep window";

    // Its rows still scroll under a finger.
    CCScrollView* rows = descendant<CCScrollView>(sweep);
    ASSERT_NE(nullptr, rows);
    // The drag below goes from y 150 to 270 in six moves of 20 points, between a touch's begin (0)
    // and its end (2). Any change of the offset passes; the exact distance is not checked.
    const float before = rows->getContentOffset().y;
    finger.at(160, 150);
    finger.send(0);
    for (int step = 1; step <= 6; ++step)
    {
        finger.at(160, 150 + step * 20.0f);
        finger.send(1);
    }
    finger.send(2);
    EXPECT_NE(before, rows->getContentOffset().y) << "the rows do not scroll";

    // Its close button (the layout's one image item outside the rows) answers.
    std::vector<CCMenuItemImage*> items;
    descendants(sweep, items);
    CCMenuItemImage* close = nullptr;
    for (CCMenuItemImage* item : items)
    {
        // Rows have image items of their own. Walking up from the item to the window tells them
        // apart: a sweep row met on the way means the item belongs to that row.
        bool inRow = false;
        for (CCNode* n = item; n && n != sweep; n = n->getParent())
            inRow = inRow || dynamic_cast<ZR_NodeSweepUnit*>(n) != nullptr;
        if (!inRow)
            close = item;
    }
    ASSERT_NE(nullptr, close);
    // A real tap instead of a call to onCloseClick, so it also proves that the window's guard lets
    // its own button be reached.
    finger.tap(close);
    EXPECT_TRUE(childrenOf<ZR_LayerSweep>(scene).empty()) << "the close button does not answer";
}

// Builds single rows straight from their data, outside a table, so that each combination of stars,
// level and flags can be set by hand.
TEST_F(CampaignScreensTest, RowsShowTheirDungeonAndTheRewardRowItsClaim)
{
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    ZR_DungeonData* dungeon = dungeonOf(manager->getDungeonArrayByChapterID(1), 0);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The sweep button needs three stars and the sweep level together: three stars at the limit
    // show it, while one level less or fewer stars hide it. The battle button follows the touch
    // flag alone, even with no stars.
    struct Row
    {
        int stars, level;
        bool touch;
        bool sweep;
    } rows[] = {
        {3, role->getRoleSweepLimit(), true, true},
        {3, role->getRoleSweepLimit() - 1, true, false},
        {1, 30, true, false},
        {0, 30, true, false},
        {0, 30, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.stars * 100 + row.level);
        role->setLevel((unsigned short)row.level);
        dungeon->setBestScore((unsigned char)row.stars);
        dungeon->setIsCanTouch(row.touch);
        dungeon->setLeftTime(4);
        // The row is created after the dungeon's fields are set, and anew for each case, so the
        // check does not depend on an existing row noticing a change.
        ZR_NodeDungeonUnit* unit = ZR_NodeDungeonUnit::create(dungeon, 0);
        ASSERT_NE(nullptr, unit);
        EXPECT_GT(unit->getCellSize().height, 0);
        EXPECT_EQ("4/10", labelStarting(unit, "4/"));
        EXPECT_EQ(dungeon->getName(), labelStarting(unit, dungeon->getName()));
        std::vector<CCLabelTTF*> battle, sweep;
        labelsStarting(unit, "战斗", battle);
        labelsStarting(unit, "扫荡", sweep);
        ASSERT_EQ(1u, battle.size());
        ASSERT_EQ(1u, sweep.size());
        // The label sits directly on its menu item, so its parent is the button whose enabled
        // state counts.
        CCMenuItem* battleButton = dynamic_cast<CCMenuItem*>(battle[0]->getParent());
        ASSERT_NE(nullptr, battleButton);
        EXPECT_EQ(row.touch, battleButton->isEnabled()) << "battle";
        // The sweep button's holder: item, menu, node.
        EXPECT_EQ(row.sweep, sweep[0]->getParent()->getParent()->getParent()->isVisible()) << "sweep";
    }

    ZR_ChapterData* chapter = manager->getChapterDataByID(1);
    // The button is disabled both before the reward is earned and after it is taken; the title is
    // what tells the two apart.
    struct Claim
    {
        bool perfect, taken, enabled;
        const char* title;
    } claims[] = {{false, false, false, "领取"}, {true, false, true, "领取"}, {true, true, false, "已领取"}};
    for (const Claim& c : claims)
    {
        chapter->setIsPerfectPass(c.perfect);
        chapter->setPerfectRewarded(c.taken);
        ZR_NodeReword* reward = ZR_NodeReword::create(chapter, 0);
        ASSERT_NE(nullptr, reward);
        ASSERT_NE(nullptr, reward->getClaimButton());
        EXPECT_EQ(c.enabled, reward->getClaimButton()->isEnabled());
        EXPECT_STREQ(c.title, reward->getClaimButton()->getTitleForState(CCControlStateNormal)->getCString());
        EXPECT_EQ("2000", labelStarting(reward, "2000"));
    }
}

// Runs the same steps for each tier, because the lists share their handling but each tier has its
// own challenge request: 10206, 10213 and 10216.
TEST_F(CampaignScreensTest, EachTierChallengesWithItsRequestAndGoesOnToItsNextChapter)
{
    // No answers are set up on this server: it just records what was sent, and the replies are
    // delivered by hand below.
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    struct Row
    {
        int tier;
        unsigned short chapter, next;
        unsigned short request;
        const char* frame;
    } rows[] = {
        {0, 1, 2, 10206, "00 07 00 27 DE 00 01"},
        {12, 101, 102, 10213, "00 07 00 27 E5 00 01"},
        {13, 201, 202, 10216, "00 07 00 27 E8 00 01"},
    };
    // The server keeps the frames of earlier rows, so the number of chapter requests expected
    // grows by one with each tier.
    size_t infos = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.tier);
        ZR_ChapterData* chapter = zr_campaign::chapterOf(row.tier, row.chapter);
        ASSERT_NE(nullptr, chapter);
        ZR_LayerDungeonList* list = dungeonListOf(row.tier, chapter);
        ASSERT_NE(nullptr, list);
        campaign->getSubLayer()->replaceLayer(list, false);
        PumpFrames(1);
        list->onGoBattle(dungeonOf(zr_campaign::dungeonsOf(row.tier, row.chapter), 0));
        ASSERT_TRUE(waitForFramesOf(server, row.request, 1));
        // The message number is the part that differs, as in 0x27E5 = 10213. The dungeon is 1 in
        // each of the three, so dungeon numbers repeat between tiers and the request must tell
        // them apart.
        EXPECT_EQ(std::vector<std::string>{row.frame}, framesOf(server, row.request));
        deliver(list, 10207, "05 0000");  // an unknown refusal: only the wait ends
        EXPECT_EQ(0, registrations(list, {10207}));

        // The next chapter of the tier is asked for and shown in the same window.
        char payload[8];
        snprintf(payload, sizeof(payload), "%04X", row.next);
        list->onDowninfloNextClick(nullptr);
        ASSERT_TRUE(waitForFramesOf(server, 10203, ++infos));
        // The payload has no space while recorded frames have one between bytes: chapter 102 is
        // "0066" and becomes "00 66".
        EXPECT_EQ("00 07 00 27 DB " + std::string(payload).insert(2, " "), framesOf(server, 10203).back());
        // The manager gets the reply before the list, the same order as over a connection, so the
        // list reads chapter data that is already up to date.
        deliver(manager, 10204, std::string(payload) + " 00 0000");
        deliver(list, 10204, std::string(payload) + " 00 0000");
        PumpFrames(1);
        EXPECT_EQ(row.next, list->getChapterId());
        EXPECT_EQ(row.next, list->getChapterData()->getID());
        EXPECT_EQ(0, registrations(list, {10204}));
        // The last chapter of the tier has no next one.
        if (zr_campaign::chaptersOf(row.tier)->lastObject() == list->getChapterData())
        {
            dialogs.boxes.clear();
            list->onDowninfloNextClick(nullptr);
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ("没有下个章节了", dialogs.boxes[0].text);
            // The count has not grown, so at the end of a tier the button opens its box without
            // asking the server.
            EXPECT_EQ(infos, framesOf(server, 10203).size());
        }
    }
}

// The claim button of a list's last row, tapped where the player sees it once
// the list is scrolled to its end, asks for the chapter's perfect-pass reward;
// the demo server's reply opens the reward pop-up over the list and the row
// shows the reward taken.
TEST_F(CampaignScreensTest, PerfectRewardRowClaimsOnATapAndShowsTheRewardPopup)
{
    zrdemo::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
    // The rule is looked up for chapter 1, and its reply then serves the three tiers, whose
    // chapters are 1, 101 and 201.
    const zrdemo::Rule* answer = scenario.find(10208, HexBytes("0001"));
    ASSERT_NE(nullptr, answer);
    // The server below is given a single frame to answer with, so a rule with more replies would
    // be played back incompletely.
    ASSERT_EQ(1u, answer->replies.size());
    LoopbackGameServer server;
    server.answer(10208, LoopbackGameServer::Frame(answer->replies[0].id, answer->replies[0].payload));
    ASSERT_TRUE(ConnectClient(server));
    ZR_LayerMainCampaign* campaign = enterCampaign(12);
    ASSERT_NE(nullptr, campaign);
    struct Row
    {
        int tier;
        unsigned short chapter;
        const char* frame;
    } rows[] = {
        {0, 1, "00 07 00 27 E0 00 01"},
        {12, 101, "00 07 00 27 E0 00 65"},
        {13, 201, "00 07 00 27 E0 00 C9"},
    };
    size_t claims = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.tier);
        ZR_ChapterData* chapter = zr_campaign::chapterOf(row.tier, row.chapter);
        ASSERT_NE(nullptr, chapter);
        manager->cs_battle_info(row.chapter, (unsigned char)row.tier);
        chapter->setIsPerfectPass(true);
        chapter->setPerfectRewarded(false);
        ZR_LayerDungeonList* list = dungeonListOf(row.tier, chapter);
        ASSERT_NE(nullptr, list);
        campaign->getSubLayer()->replaceLayer(list, false);
        PumpFrames(2);
        CCTableView* table = list->getTable();
        ASSERT_NE(nullptr, table);
        // The reward row is last. Scrolling to the end makes the table build it and brings it
        // where a finger can reach it.
        table->setContentOffset(table->maxContainerOffset(), false);
        PumpFrames(1);

        ZR_NodeReword* reward = descendant<ZR_NodeReword>(list);
        ASSERT_NE(nullptr, reward);
        CCControlButton* claim = reward->getClaimButton();
        ASSERT_NE(nullptr, claim);
        ASSERT_TRUE(claim->isEnabled());
        // Cleared so that the wait found after the tap is the claim's own and not one left by an
        // earlier step.
        dialogs.waits.clear();
        window_test::Finger finger;
        finger.tap(claim);
        ASSERT_TRUE(waitForFramesOf(server, 10208, ++claims));
        EXPECT_EQ(row.frame, framesOf(server, 10208).back());
        EXPECT_FALSE(dialogs.waits.empty());

        ASSERT_TRUE(pumpUntil([&] { return chapter->getPerfectRewarded(); }));
        EXPECT_NE(nullptr, descendant<ZR_LayerRewardMore>(list));
        PumpFrames(1);
        // The refresh after the claim may build the rows anew, so the row is searched for again;
        // `reward` and `claim` from before the tap may no longer be valid.
        reward = descendant<ZR_NodeReword>(list);
        ASSERT_NE(nullptr, reward);
        EXPECT_FALSE(reward->getClaimButton()->isEnabled());
        EXPECT_STREQ("已领取", reward->getClaimButton()->getTitleForState(CCControlStateNormal)->getCString());
    }
}

}  // namespace test_campaign_screens
