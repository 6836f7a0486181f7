// The general title screen on its shipped layout: what it shows of the chosen
// general, its titles and costs, the shortage it finds, the order of its
// refusals, the general kept in the user defaults, the title request 14505 and
// its reply 14506.

#include "cocoa/CCSet.h"
#include "GerLettersTestSupport.h"
#include "cocoa/CCSet.h"

#include "LoopbackGameServer.h"
#include "cocoa/CCSet.h"
#include "NodesStage.h"
#include "SocketTestSupport.h"

#include "Game/General/ZR_NodeGerCard.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/General/ZR_NodeGerUnit.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_SceneMain.h"

#include "CCDirector.h"
#include "cocoa/CCSet.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "cocoa/CCSet.h"

#include <memory>
#include <vector>
#include "cocoa/CCSet.h"

namespace test_ger_letters {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace letterstest;

namespace {

// Red is shared by two checks: a silver or reputation text that is short, and the stars that are
// not yellow. Orange is the silver or reputation text when enough is held.
const ccColor3B kRed = {255, 0, 0};
const ccColor3B kOrange = {255, 127, 0};
const ccColor3B kYellow = {255, 255, 0};

// Walks the tree depth first and appends to `out` without clearing it, a parent before its
// children and siblings in child-array order. A null node adds nothing, since the cast yields null
// and there is no child array to walk. The search goes to the bottom of the tree, so it also finds
// nodes nested inside tables and other containers.
template <class T>
void collect(CCNode* node, std::vector<T*>& out)
{
    if (T* t = dynamic_cast<T*>(node))
        out.push_back(t);
    CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect<T>(static_cast<CCNode*>(children->objectAtIndex(i)), out);
}

// Runs the title screen alone in an empty scene, on a portrait stage that outlives the base
// fixture. Tests either let the redraw happen through choose(), which runs frames, or call
// onResetWnd() for a redraw at once.
class GerLettersTest : public LettersFixture
{
protected:
    void SetUp() override
    {
        // The stage is made before the base set-up and dropped after the base tear-down, so both
        // run while it exists. The scene comes last because open() only needs it once a test body
        // starts.
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        LettersFixture::SetUp();
        scene = zr_test::presentEmptyScene();
    }
    void TearDown() override
    {
        LettersFixture::TearDown();
        // Released here by hand, because the smart pointer itself would only let go when the
        // fixture object is destroyed, which is after TearDown.
        stage.reset();
    }

    // Creates the screen and hangs it in the scene, which then retains it. A failed creation is
    // recorded but does not stop the test, so callers assert on the returned pointer before using
    // it. No frame is run here: what a caller reads right afterwards is the state left by
    // creation.
    ProbeLetters* open()
    {
        ProbeLetters* screen = ProbeLetters::make();
        EXPECT_NE(nullptr, screen);
        if (screen)
            scene->addChild(screen);
        return screen;
    }
    // Chooses a general as the roster list does and lets the redraw run.
    void choose(ProbeLetters* screen, unsigned long long id)
    {
        // Only a different id schedules a redraw. When the screen already holds `id`, this leaves
        // its texts as they are and the frames below merely pass.
        screen->resetGerID(id);
        zr_test::runFrames(2, 1.0f / 60.0f);  // a new timer first fires on its second frame
    }
    // Returns one entry per cost place, blanks included, so comparing the vector also proves that
    // the unused places carry no leftover text.
    static std::vector<std::string> costNames(ProbeLetters* screen)
    {
        std::vector<std::string> names;
        for (int i = 0; i < ZR_LayerGerLetters::kCostPlaces; ++i)
            names.push_back(screen->costName(i));
        return names;
    }
    // The template id of each shown cost icon, 0 for a hidden place.
    static std::vector<int> icons(ProbeLetters* screen)
    {
        std::vector<int> out;
        for (int i = 0; i < ZR_LayerGerLetters::kCostPlaces; ++i)
        {
            // The item node is the child tagged 1 of the place. A place counts as empty when it is
            // hidden, even if an item node from an earlier general is still inside it, and also
            // when it is visible without an item.
            ZR_NodeItem* item = dynamic_cast<ZR_NodeItem*>(screen->icon(i)->getChildByTag(1));
            out.push_back(screen->icon(i)->isVisible() && item ? item->getItemType() : 0);
        }
        return out;
    }
    static std::vector<bool> covers(ProbeLetters* screen)
    {
        std::vector<bool> out;
        for (int i = 0; i < ZR_LayerGerLetters::kCostPlaces; ++i)
            out.push_back(screen->cover(i)->isVisible());
        return out;
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    // Parent of the screens that open() makes, and the root searched for detail windows.
    CCScene* scene = nullptr;
};

TEST_F(GerLettersTest, WithoutAChosenGeneralItPromptsAndShowsNoCosts)
{
    ProbeLetters* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(screen->allBound());
    EXPECT_EQ("主公，请先点击卡片选择武将!", screen->next());
    EXPECT_EQ("", screen->name());
    EXPECT_EQ("", screen->current());
    EXPECT_EQ("", screen->money());
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), icons(screen));
    // Having no general counts as an item shortage, not as "nothing short", although no cost is
    // displayed.
    EXPECT_EQ(ZR_LayerGerLetters::kShortItem, screen->getShortage());
    EXPECT_FALSE(screen->effect(0)->isVisible());
    EXPECT_FALSE(screen->effect(1)->isVisible());
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(screen->star(i)->isVisible()) << i;
}

TEST_F(GerLettersTest, ShowsTheGeneralItsTitlesBonusesAndCosts)
{
    addGer(11, kFiveStar, 1, 3);
    addGer(12, kThreeStar, 0, 12);
    addGer(13, kFiveStar, 3);
    // One expected screen per general. The rows share a single screen and their order matters:
    // general 13 has no further title, so its blank cost texts and hidden icons show that what
    // general 12 left behind was cleared.
    struct Case
    {
        unsigned long long id;
        const char* current;
        const char* next;
        const char* limit;
        const char* attack;
        const char* life;
        const char* money;
        const char* repu;
        std::vector<std::string> names;
        std::vector<int> icons;
        std::vector<bool> covers;
        int shortage;
        // `stars` counts the visible stars and `yellow` those among them that are yellow; the
        // remainder must be red. For general 12 that is 4 visible, 3 yellow, so 4 - 3 = 1 red.
        int stars, yellow;
    } const cases[] = {
        // 1550 hundredths of a percent show as 15 %; gold among the item costs gets an icon
        {11, "当前军衔:伍长", "下阶军衔:什长", "限制主公等级:30", "攻击力增加: 5%--->15%", "生命力增加: 4%--->8%",
         "银两消耗：2000", "声望消耗：100", {"经验丹*3", "元宝*10", "", ""}, {19002, 21101, 0, 0},
         {false, false, false, false}, ZR_LayerGerLetters::kShortNone, 5, 5},
        // an item as the first cost is not shown; of five further items the first four are;
        // quality 12 on three stars: three yellow stars and one red
        {12, "当前军衔:新兵", "下阶军衔:老兵", "限制主公等级:10", "攻击力增加: 3%--->6%", "生命力增加: 2%--->4%",
         "银两消耗：500", "", {"回春丹*1", "体力丹*2", "黄金宝箱*1", "经验丹*1"}, {19001, 19003, 24001, 19002},
         {false, false, true, false}, ZR_LayerGerLetters::kShortItem, 4, 3},
        // the top title
        {13, "当前军衔:将军", "已升至最高军衔", "", "攻击力增加: 16%", "", "", "", {"", "", "", ""}, {0, 0, 0, 0},
         {false, false, false, false}, ZR_LayerGerLetters::kShortNone, 5, 5},
    };
    ProbeLetters* screen = open();
    ASSERT_NE(nullptr, screen);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        choose(screen, c.id);
        EXPECT_EQ(c.current, screen->current());
        EXPECT_EQ(c.next, screen->next());
        EXPECT_EQ(c.limit, screen->limit());
        EXPECT_EQ(c.attack, screen->attack());
        EXPECT_EQ(c.life, screen->life());
        EXPECT_EQ(c.money, screen->money());
        EXPECT_EQ(c.repu, screen->repu());
        EXPECT_EQ(c.names, costNames(screen));
        EXPECT_EQ(c.icons, icons(screen));
        EXPECT_EQ(c.covers, covers(screen));
        EXPECT_EQ(c.shortage, screen->getShortage());
        int shown = 0, yellow = 0;
        for (int i = 0; i < 7; ++i)
        {
            if (!screen->star(i)->isVisible())
                continue;
            ++shown;
            yellow += sameColour(kYellow, screen->star(i)->getColor()) ? 1 : 0;
            // Without this check a star in some third colour would pass as red, because only the
            // yellow ones are counted.
            EXPECT_TRUE(sameColour(kYellow, screen->star(i)->getColor()) ||
                        sameColour(kRed, screen->star(i)->getColor()));
        }
        EXPECT_EQ(c.stars, shown);
        EXPECT_EQ(c.yellow, yellow);
        // The holder must have exactly one child after each choice: a redraw replaces the previous
        // general's card and does not stack a new one on top of it.
        EXPECT_NE(nullptr, dynamic_cast<ZR_NodeGerCard*>(screen->card()->getChildren()->objectAtIndex(0)));
        EXPECT_EQ(1u, screen->card()->getChildrenCount());
        EXPECT_NE("", screen->name());
    }
}

// The mark is the kind of the last shortage the redraw found; short places turn red and show their cover.
TEST_F(GerLettersTest, TheShortageMarkIsTheLastShortageFound)
{
    addGer(21, kFiveStar, 1);  // silver 2000, reputation 100, 19002 x3, gold 10
    // Silver is checked first, then reputation, then the item places from left to right, and a
    // later shortage overwrites an earlier one. With 2 of 3 pills in place 0 and 9 of 10 gold in
    // place 1 the mark ends as gold; with 1999 of 2000 silver and 2 of 3 pills it ends as item.
    // Holding exactly the cost is enough.
    struct Case
    {
        const char* what;
        int coin, repu, gold, pills;
        int shortage;
        // These follow their own cost, not the mark: in "silver, then an item" the silver text
        // stays red although the mark has moved on to the item.
        bool moneyRed, repuRed;
        std::vector<bool> covers;
    } const cases[] = {
        {"all there", 5000, 500, 100, 5, ZR_LayerGerLetters::kShortNone, false, false, {false, false, false, false}},
        {"silver", 1999, 500, 100, 5, ZR_LayerGerLetters::kShortSilver, true, false, {false, false, false, false}},
        {"reputation", 5000, 99, 100, 5, ZR_LayerGerLetters::kShortReputation, false, true, {false, false, false, false}},
        {"gold among the items", 5000, 500, 9, 5, ZR_LayerGerLetters::kShortGold, false, false, {false, true, false, false}},
        {"an item", 5000, 500, 100, 2, ZR_LayerGerLetters::kShortItem, false, false, {true, false, false, false}},
        {"silver, then an item", 1999, 500, 100, 2, ZR_LayerGerLetters::kShortItem, true, false, {true, false, false, false}},
        {"silver, then reputation", 1999, 99, 100, 5, ZR_LayerGerLetters::kShortReputation, true, true,
         {false, false, false, false}},
        {"an item, then gold", 5000, 500, 9, 2, ZR_LayerGerLetters::kShortGold, false, false, {true, true, false, false}},
        {"exactly the counts", 2000, 100, 10, 3, ZR_LayerGerLetters::kShortNone, false, false, {false, false, false, false}},
    };
    ProbeLetters* screen = open();
    ASSERT_NE(nullptr, screen);
    choose(screen, 21);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setCoin(c.coin);
        role->setReputation(c.repu);
        role->setGold(c.gold);
        setHeld(19002, (unsigned short)c.pills);
        // Redraws directly. The general stays the same between the rows, so choosing it again
        // would schedule nothing and the new amounts would not be read.
        screen->onResetWnd();
        EXPECT_EQ(c.shortage, screen->getShortage());
        EXPECT_TRUE(sameColour(c.moneyRed ? kRed : kOrange, screen->moneyLabel()->getColor()));
        EXPECT_TRUE(sameColour(c.repuRed ? kRed : kOrange, screen->repuLabel()->getColor()));
        EXPECT_EQ(c.covers, covers(screen));
        // General 21 fills only the first two places, so only their texts have a colour worth
        // checking; a text is red exactly when its place shows the cover.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(c.covers[i], sameColour(kRed, screen->costLabel(i)->getColor())) << i;
    }
}

// Each refusal is a lite notice and sends nothing; the first check that fails speaks.
TEST_F(GerLettersTest, RefusesInOrderAndSendsOnlyWhenAllChecksPass)
{
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    addGer(31, kFiveStar, 1);  // role 30 needed
    addGer(32, kFiveStar, 9);  // no cost row at that level
    addGer(33, kFiveStar, 3);  // at the top
    addGer(34, kFiveStar, 0);  // role 20 needed
    // The checks run in this order: a general that exists, a cost row for its level, not yet at
    // the top title, role level, then costs. Rows that break several rules pin the order: general
    // 33 at role level 10 without silver fails the last three and hears only about the top title.
    // The last row has role level 20 where 20 is needed, so the limit itself passes.
    struct Case
    {
        const char* what;
        unsigned long long id;
        int roleLevel, coin;
        // False keeps an id on the screen that a redraw would reset to 0, so the tap itself meets
        // the unknown general or the absent cost row. Where it is true, the redraw also brings the
        // shortage mark up to date with the silver set just before, even if the id did not change.
        bool redraw;  // the redraw ran after the choice
        const char* refusal;
    } const cases[] = {
        {"none chosen", 0, 40, 0, true, "主公，请先选择要进阶的武将!"},
        {"unknown general", 999, 40, 0, false, "主公，请先选择要进阶的武将!"},
        {"no cost row, before the redraw drops it", 32, 40, 0, false, "主公，请先选择能进阶的武将!"},
        {"top title, role too low, short", 33, 10, 0, true, "主公，该武将已获得最高称号!"},
        {"role too low and short", 31, 29, 0, true, "主公，你的等级不满足进阶要求!"},
        {"short", 31, 30, 0, true, "主公，所需消耗品不足，无法进阶！"},
        {"role too low, nothing short", 31, 29, 5000, true, "主公，你的等级不满足进阶要求!"},
        {"everything there", 34, 20, 5000, true, nullptr},
    };
    ProbeLetters* screen = open();
    ASSERT_NE(nullptr, screen);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_RoleData::getInstance()->setLevel((unsigned short)c.roleLevel);
        ZR_RoleData::getInstance()->setCoin(c.coin);
        screen->resetGerID(c.id);
        if (c.redraw)
            screen->onResetWnd();
        dialogs.lites.clear();
        dialogs.waits.clear();
        screen->onActionClicked(nullptr, 0);
        if (c.refusal)
        {
            EXPECT_EQ(std::vector<std::string>{c.refusal}, dialogs.lites);
            EXPECT_TRUE(dialogs.waits.empty());
        }
        else
        {
            EXPECT_TRUE(dialogs.lites.empty());
            ASSERT_EQ(1u, dialogs.waits.size());
            EXPECT_EQ("进阶中", dialogs.waits[0].text);
            EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
        }
    }
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 14505, 1));
    // A list of exactly one frame also shows that the seven refused taps sent nothing. The frame
    // starts with its full length, 0x000D = 13 bytes including the length itself; 0x38A9 is 14505,
    // and the last eight bytes are the general's id, high byte first, 0x22 = 34.
    EXPECT_EQ((std::vector<std::string>{"00 0D 00 38 A9 00 00 00 00 00 00 00 22"}), hubtest::framesOf(server, 14505));
}

TEST_F(GerLettersTest, OnlyAnotherGeneralIsWrittenToTheUserDefaults)
{
    addGer(41, kFiveStar, 1);
    addGer(0x0102030405060708ULL, kThreeStar, 0);
    // Must be stored before open(): the screen takes its first general from the user defaults
    // while it is created, and the checks below run no frame in between.
    setStored("41");
    ProbeLetters* screen = open();
    ASSERT_NE(nullptr, screen);
    // the general last chosen shows at once
    EXPECT_EQ(41u, screen->getGerID());
    EXPECT_EQ("当前军衔:伍长", screen->current());

    // the same general again: nothing written, nothing to redraw
    setStored("7");
    screen->resetGerID(41);
    EXPECT_EQ("7", stored());
    EXPECT_FALSE(screen->dirtyMark());

    screen->resetGerID(0x0102030405060708ULL);
    // The id needs more than 32 bits on purpose. Cut to its low half, 0x05060708, it would be
    // stored as 84281096.
    EXPECT_EQ("72623859790382856", stored());
    EXPECT_TRUE(screen->dirtyMark());
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ("当前军衔:新兵", screen->current());

    // a stored general that is gone is dropped from the screen, not from the user defaults
    ZR_GerManager::getInstance()->getGerDataArray()->removeAllObjects();
    screen->onResetWnd();
    EXPECT_EQ(0u, screen->getGerID());
    EXPECT_EQ("主公，请先点击卡片选择武将!", screen->next());
    EXPECT_EQ("72623859790382856", stored());
}

// Follows the chain of screens that replace one another in the hub: main screen, title screen,
// roster list, and back again. The one that gives way loses its parent but stays alive, which is
// why `main` and `screen` can still be used after they were taken off.
TEST_F(GerLettersTest, TheRosterListOpensInItsPlaceAndItsChoiceComesBack)
{
    addGer(51, kFiveStar, 1);
    addGer(52, kThreeStar, 0);  // three stars: not offered
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
    ASSERT_NE(nullptr, main);
    main->enterSubLayer(kSubLayerGerLetters);
    std::vector<ZR_LayerGerLetters*> screens = hubtest::childrenOf<ZR_LayerGerLetters>(hub);
    ASSERT_EQ(1u, screens.size());
    ZR_LayerGerLetters* screen = screens[0];
    EXPECT_EQ(nullptr, main->getParent());
    screen->onChangeGer(nullptr);
    std::vector<ZR_NodeGerList*> lists = hubtest::childrenOf<ZR_NodeGerList>(hub);
    ASSERT_EQ(1u, lists.size());
    EXPECT_EQ(ZR_NodeGerList::kLayerLetters, lists[0]->getLayerType());
    EXPECT_EQ(nullptr, screen->getParent());
    ASSERT_EQ(1u, lists[0]->getGerArray()->count());
    // The list needs frames before its rows exist in the tree; they sit deeper than its direct
    // children, hence the recursive search.
    zr_test::runFrames(2, 1.0f / 60.0f);
    std::vector<ZR_NodeGerUnit*> rows;
    collect(lists[0], rows);
    ASSERT_FALSE(rows.empty());
    // Despite its name, this handler picks the row's general: the list closes, the title screen
    // returns to the hub, and it then holds and stores id 51.
    rows[0]->onChooseNoneClick(nullptr);
    zr_test::runFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(hub, screen->getParent());
    EXPECT_EQ(51u, screen->getGerID());
    EXPECT_EQ("51", stored());
    EXPECT_TRUE(hubtest::childrenOf<ZR_NodeGerList>(hub).empty());

    // closing gives the hub's screen back
    screen->onCloseClicked(nullptr);
    EXPECT_EQ(hub, main->getParent());
}

// A tap on a cost place that shows an item opens the item's detail over the
// scene; an empty place opens nothing.
TEST_F(GerLettersTest, ATapOnACostItemOpensItsDetail)
{
    addGer(61, kFiveStar, 1);   // 19002 and gold in the first two places
    addGer(62, kThreeStar, 0);  // four items
    struct Case
    {
        unsigned long long id;
        std::vector<int> opened;  // the template each place opens, 0 for none
    } const cases[] = {
        {0, {0, 0, 0, 0}},
        {61, {19002, 21101, 0, 0}},
        {62, {19001, 19003, 24001, 19002}},
    };
    ProbeLetters* screen = open();
    ASSERT_NE(nullptr, screen);
    for (const Case& c : cases)
    {
        choose(screen, c.id);
        for (int i = 0; i < ZR_LayerGerLetters::kCostPlaces; ++i)
        {
            // The world position of the place's own origin, so the tap follows the layout and not
            // fixed coordinates.
            const CCPoint at = screen->icon(i)->convertToWorldSpace(CCPointZero);
            CCTouch* touch = new CCTouch();
            // Touch positions count y from the top of the window while world positions count it
            // from the bottom. On a window 480 high, a place at y = 100 is touched at 480 - 100 =
            // 380.
            touch->setTouchInfo(0, at.x, CCDirector::sharedDirector()->getWinSize().height - at.y);
            CCSet set;
            set.addObject(touch);
            // Goes through the dispatcher and not straight to a handler, so the screen's touch
            // registration is tested too. Began and ended at the same point make a tap.
            CCDirector::sharedDirector()->getTouchDispatcher()->touchesBegan(&set, nullptr);
            CCDirector::sharedDirector()->getTouchDispatcher()->touchesEnded(&set, nullptr);
            // The set retains the touch, so this gives up only the reference from `new`; the touch
            // goes when the set leaves scope.
            touch->release();
            std::vector<ZR_LayerItemDetail*> details;
            collect(scene, details);
            EXPECT_EQ(c.opened[i] ? 1u : 0u, details.size()) << c.id << " place " << i;
            if (details.size() == 1)
            {
                EXPECT_EQ((unsigned int)c.opened[i], details[0]->getItemID()) << c.id << " place " << i;
                EXPECT_EQ(scene, details[0]->getParent());
                EXPECT_EQ(4, details[0]->getZOrder());
                // Closed before the next place is tapped; otherwise it would be counted again
                // there and could take the touch.
                details[0]->removeFromParentAndCleanup(true);
            }
        }
    }
}

// Reply 14506: success raises the title level by one (not past the top) and plays
// the effects; failures are modal boxes; the wait box goes in every case.
TEST_F(GerLettersTest, TheReplyRaisesTheLevelOrSaysWhyNot)
{
    // The payload is a single result byte in hex. 01 is success, 02 to 05 each have their own box,
    // and an unknown or absent byte changes nothing and says nothing, yet still removes the wait
    // box.
    struct Case
    {
        const char* what;
        unsigned short level;
        const char* payload;
        int levelAfter;
        const char* box;
        // Stands for both effects, the rank-up display and the dirty mark, which go together: only
        // a success asks for a redraw, even at the top title where the level stays 3.
        bool effects;
    } const cases[] = {
        {"success", 1, "01", 2, nullptr, true},
        {"success at the top", 3, "01", 3, nullptr, true},
        {"role level", 1, "02", 1, "主公,进阶失败,你的等级不满足进阶要求!", false},
        {"costs", 1, "03", 1, "主公,进阶失败,所需消耗品不足!", false},
        {"no such general", 1, "04", 1, "主公,进阶失败,该武将不存在!", false},
        {"top title", 1, "05", 1, "主公,进阶失败,已经获得最高称号!", false},
        {"unknown result", 1, "06", 1, nullptr, false},
        {"cut short", 1, "", 1, nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every row reuses id 61, so the previous row's general must go first or the lookup could
        // find the old one.
        ZR_GerManager::getInstance()->getGerDataArray()->removeAllObjects();
        GerData* ger = addGer(61, kFiveStar, c.level);
        ProbeLetters* screen = open();
        ASSERT_NE(nullptr, screen);
        choose(screen, 61);
        dialogs.boxes.clear();
        // A baseline, so that only the removal caused by the reply is counted, whatever happened
        // while the screen opened.
        const int removals = dialogs.removals;
        hubtest::deliver(screen, 14506, c.payload);
        EXPECT_EQ(removals + 1, dialogs.removals);
        EXPECT_EQ(c.levelAfter, ger->getGerLetterLevel());
        EXPECT_EQ(c.effects, screen->effect(0)->isVisible());
        EXPECT_EQ(c.effects, screen->effect(1)->isVisible());
        EXPECT_EQ(c.effects, screen->isRankUpShown());
        EXPECT_EQ(c.effects, screen->dirtyMark());
        if (c.box)
        {
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ("提示", dialogs.boxes[0].title);
            EXPECT_EQ(c.box, dialogs.boxes[0].text);
            EXPECT_EQ("确定", dialogs.boxes[0].button1);
        }
        else
        {
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        if (c.effects)
        {
            // The reply itself only marks the screen dirty; the new title appears once the
            // scheduled redraw has run.
            zr_test::runFrames(2, 1.0f / 60.0f);
            EXPECT_EQ(c.levelAfter == 2 ? "当前军衔:什长" : "当前军衔:将军", screen->current());
            // 100 frames of 1/60 s are about 1.67 s, enough for the timeline to finish and hide
            // both effects.
            zr_test::runFrames(100, 1.0f / 60.0f);  // the "rankup" timeline ends
            EXPECT_FALSE(screen->effect(0)->isVisible());
            EXPECT_FALSE(screen->effect(1)->isVisible());
        }
        screen->removeFromParent();
    }

    // the general gone before the reply: nothing to raise, nothing played
    ProbeLetters* screen = open();
    ASSERT_NE(nullptr, screen);
    choose(screen, 61);
    // No frame runs between this and the reply, so the screen still holds id 61 and the reply
    // handler has to cope with a general it cannot find.
    ZR_GerManager::getInstance()->getGerDataArray()->removeAllObjects();
    hubtest::deliver(screen, 14506, "01");
    EXPECT_FALSE(screen->effect(0)->isVisible());
}

// A missing next title row, and title rows with fewer than two entries, count 0.
TEST_F(GerLettersTest, BonusTextsCountMissingRowsAndValuesAsZero)
{
    addGer(71, kFiveStar, 0);
    addGer(72, kFiveStar, 1);
    addGer(73, kFiveStar, 2);  // the next row has no HP entry
    addGer(74, kFiveStar, 3);  // at the top, its row has no HP entry
    addGer(75, kThreeStar, 1); // no row for the next level
    // Index 0 is the attack text and 1 the life text; any other index, or an unknown general,
    // gives an empty text. Below the top an absent value reads as 0 on its side of the arrow:
    // general 73 goes from 8% to 0% because the level 3 row has no life entry. At the top only the
    // current value is shown, and a value of 0 there leaves the text empty.
    struct Case
    {
        unsigned long long id;
        unsigned short index;
        const char* text;
    } const cases[] = {
        {71, 0, "攻击力增加: 0%--->5%"},   {71, 1, "生命力增加: 0%--->4%"},
        {72, 0, "攻击力增加: 5%--->15%"},  {72, 1, "生命力增加: 4%--->8%"},
        {73, 0, "攻击力增加: 15%--->16%"}, {73, 1, "生命力增加: 8%--->0%"},
        {74, 0, "攻击力增加: 16%"},        {74, 1, ""},
        {75, 0, "攻击力增加: 6%--->0%"},   {75, 1, "生命力增加: 4%--->0%"},
        {71, 2, ""},                       {999, 0, ""},
    };
    ProbeLetters* screen = open();
    ASSERT_NE(nullptr, screen);
    // The general is passed by id, so none has to be chosen on the screen and no redraw is needed.
    for (const Case& c : cases)
        EXPECT_EQ(c.text, screen->getAddAttrString(c.id, c.index)) << c.id << " " << c.index;
}

}  // namespace

}  // namespace test_ger_letters
