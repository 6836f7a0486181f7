// The team command window, the lineup page and the equipment page from their
// shipped layouts: the pages they swap, what they show after a rebuild, the
// drags and what they send, the replies that complete or undo a drag, paging
// between the generals and the slot taps.

#include <functional>

#include "TeamScreensTestSupport.h"

#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Team/ZR_LayerAidGerBatBox.h"
#include "Game/Team/ZR_LayerAidGerBox.h"
#include "Game/Training/ZR_LayerGerEnhance.h"
#include "Game/Training/ZR_LayerGerUpdate.h"

namespace test_team_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace teamui;

namespace {

// The fixture registers eight generals, and each test then chooses which of them stand in the
// lineup or serve as lieutenants. Expected labels follow from the numbers given here, so changing
// them shifts the totals asserted below.
class LineupPageTest : public TeamScreensTest
{
protected:
    void SetUp() override
    {
        // The inherited setup runs first, since the loop below already relies on the base
        // fixture's helpers.
        TeamScreensTest::SetUp();
        for (int i = 1; i <= 8; ++i)
        {
            // General 100 + i gets level 10 + i and a fight power of 1000 * i. General 104, for
            // example, is level 14 with power 4000.
            GerData* ger = addGer(100 + i, (unsigned short)(10000 + i), 0, (unsigned short)(10 + i));
            ger->setGerFightPower(1000ull * i);
        }
    }

    // Gives null for a null window, and also when the current sub layer is absent or is the
    // equipment page. A test can therefore assert on the result alone to know that the lineup page
    // is up.
    ZR_LayerGerTeam* page(ZR_LayerGerCommand* window)
    {
        return window ? dynamic_cast<ZR_LayerGerTeam*>(window->getSubLayer()) : nullptr;
    }
};

// The labels right under a position's anchor: its name, then its level.
std::vector<std::string> labelsBelow(ZR_LayerGerTeam* page, int index)
{
    // Labels are matched by geometry because the page offers no getter for them. The order of the
    // result is the order in which the tree walk meets them. An empty position still yields two
    // entries, both empty strings.
    std::vector<std::string> out;
    CCNode* anchor = page->getAnchor(index);
    // A label counts when it is a sibling of the anchor, has exactly the same x and lies less than
    // 70 points below it. The strict comparison on y leaves out the lock text, which stands at the
    // anchor's own height.
    for (CCLabelTTF* label : all<CCLabelTTF>(page))
        if (label->getParent() == anchor->getParent() && label->getPositionX() == anchor->getPositionX() &&
            label->getPositionY() < anchor->getPositionY() && label->getPositionY() > anchor->getPositionY() - 70)
            out.push_back(label->getString());
    return out;
}

TEST_F(LineupPageTest, CommandWindowSwapsItsTwoPagesAndClearsTheOpeningGeneral)
{
    lineup({{101, 1, {}}, {102, 2, {}}});
    // A nonzero value is set first, so the zero read after opening the window proves that the
    // window cleared it.
    team()->setNowGer(102);
    ZR_LayerGerCommand* window = command(31);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0u, team()->getNowGer());
    EXPECT_EQ(31, window->getLayerGerType());
    ASSERT_NE(nullptr, page(window));

    window->onGerEquipClicked(nullptr);
    EXPECT_EQ(32, window->getLayerGerType());
    ZR_LayerGerEquipment* equip = dynamic_cast<ZR_LayerGerEquipment*>(window->getSubLayer());
    ASSERT_NE(nullptr, equip);
    EXPECT_EQ(equip, child<ZR_LayerGerEquipment>(window));
    EXPECT_EQ(nullptr, child<ZR_LayerGerTeam>(window));  // replaced, not stacked
    // The equipment page falls back to the first general, 101. Had the 102 set at the top
    // survived, the page would have opened on that one.
    EXPECT_EQ(101u, equip->getShowGer());

    equip->onTeamClick(nullptr);  // through an instant action on the window
    // The swap back is run by an action, so frames must pass before the new page can be looked up.
    // The click handler on the way in needs no such wait.
    zrtest::PumpFrames(2);
    EXPECT_EQ(31, window->getLayerGerType());
    EXPECT_NE(nullptr, child<ZR_LayerGerTeam>(window));
    EXPECT_EQ(nullptr, child<ZR_LayerGerEquipment>(window));

    // Any other type shows the bare window.
    ZR_LayerGerCommand* bare = command(0);
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(nullptr, bare->getSubLayer());
}

TEST_F(LineupPageTest, ResetShowsCardsNamesLevelsPowerAndTheAidBonus)
{
    // Each entry is a general's id, its position counted from 1 and the items it wears. Position 4
    // is therefore index 3 in the page's getters, which is where 104 is expected below.
    lineup({{101, 1, {}}, {102, 2, {}}, {104, 4, {}}});
    lieutenants({{105, 1, {}}, {106, 2, {}}});
    team()->getLiMemberByIndex(0)->setAtkID(204);  // 1800
    team()->getLiMemberByIndex(0)->setHP(301);     // 300
    team()->getLiMemberByIndex(1)->setAtkID(9999);  // no template: skipped
    ZR_LayerGerTeam* p = page(command(31));
    ASSERT_NE(nullptr, p);
    for (int i = 0; i < 6; ++i)
    {
        ASSERT_NE(nullptr, p->getAnchor(i)) << i;
        ASSERT_NE(nullptr, p->getAidNode(i)) << i;
    }
    // Cards stand at their anchors, half size, in the anchors' parent.
    int expected[6] = {101, 102, 0, 104, 0, 0};
    // A zero in the table marks an empty position, where the page must hold no card at all rather
    // than a blank one.
    for (int i = 0; i < 6; ++i)
    {
        ZR_NodeGerCard* card = p->getCard(i);
        if (!expected[i])
        {
            EXPECT_EQ(nullptr, card) << i;
            continue;
        }
        ASSERT_NE(nullptr, card) << i;
        EXPECT_EQ(p->getAnchor(i)->getParent(), card->getParent());
        EXPECT_TRUE(card->getPosition().equals(p->getAnchor(i)->getPosition())) << i;
        EXPECT_FLOAT_EQ(0.5f, card->getScale());
    }
    std::string name = ZR_GerManager::getInstance()->getGerRealNameNoSpace(104ull);
    EXPECT_EQ((std::vector<std::string>{name, "14"}), labelsBelow(p, 3));
    // An empty position keeps its two labels with empty text, so a later move only has to rewrite
    // them.
    EXPECT_EQ((std::vector<std::string>{"", ""}), labelsBelow(p, 2));
    // 1000 + 2000 + 4000: lieutenants do not count.
    EXPECT_NE(nullptr, gerscreens::labelShowing(p, "7000"));
    // Slot 0: attack 1800 + 50 and HP 300 + 50 (its general's power 5000 converts 50).
    EXPECT_NE(nullptr, gerscreens::labelShowing(p, "18.5%"));
    // Bonuses are in hundredths of a percent: 300 + 50 = 350 reads as 3.5%, just as 1850 reads as
    // 18.5%.
    EXPECT_NE(nullptr, gerscreens::labelShowing(p, "3.5%"));
    // The lieutenant icons of the two generals, then the others by the slots' state.
    ZR_NodeGerAid* first = dynamic_cast<ZR_NodeGerAid*>(p->getAidNode(0)->getChildByTag(ZR_NodeGerAid::kIconTag));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(6, first->getType());
    EXPECT_EQ(105u, first->getData());
    // Slot 3 opens at level 30 and is not bought; slot 4 needs level 35.
    std::vector<int> types;
    for (int i = 0; i < 6; ++i)
    {
        ZR_NodeGerAid* icon = dynamic_cast<ZR_NodeGerAid*>(p->getAidNode(i)->getChildByTag(ZR_NodeGerAid::kIconTag));
        types.push_back(icon ? icon->getType() : -1);
    }
    // Type 6 is an occupied slot, 9 one that the level allows but is not bought, and 7 one still
    // closed by level. The two lieutenants fill indexes 0 and 1, so the unbought slot is index 2.
    EXPECT_EQ((std::vector<int>{6, 6, 9, 7, 7, 7}), types);
}

TEST_F(LineupPageTest, LockTextsFollowTheRoleLevelAndShowOnlyWhenEveryOpenPlaceIsFilled)
{
    // The first three levels sit one below the threshold named in the text, and 25 is the first
    // level with no threshold left. There the label holds a single space, not an empty string.
    struct Case
    {
        int level;
        const char* text;
    } cases[] = {{4, "5级解锁"}, {14, "15级解锁"}, {24, "25级解锁"}, {25, " "}};
    for (const Case& c : cases)
    {
        // The level is set before the window is built, as the lock texts are read from the freshly
        // opened page.
        ZR_RoleData::getInstance()->setLevel(c.level);
        lineup({{101, 1, {}}});
        ZR_LayerGerTeam* p = page(command(31));
        ASSERT_NE(nullptr, p);
        int locks = 0;
        // The lock label is hidden in these cases, so it is searched for by text and position
        // among the page's labels instead of through labelShowing, which finds only visible ones.
        // Together with the check after the loop this proves that the text is prepared but not
        // shown.
        for (CCLabelTTF* label : all<CCLabelTTF>(p))
            if (label->getString() == std::string(c.text) && label->getPositionX() == p->getAnchor(0)->getPositionX() &&
                label->getPositionY() == p->getAnchor(0)->getPositionY())
                ++locks;
        EXPECT_EQ(1, locks) << c.level;
        // Not every open place is filled: locks hidden, the add marks shown.
        EXPECT_EQ(nullptr, gerscreens::labelShowing(p, c.text)) << c.level;
    }
    // Level 14 opens five places; with five generals the sixth shows its lock and the marks go.
    ZR_RoleData::getInstance()->setLevel(14);
    // Positions 1 to 5 are taken, which leaves index 5 as the one place without a general.
    lineup({{101, 1, {}}, {102, 2, {}}, {103, 3, {}}, {104, 4, {}}, {105, 5, {}}});
    ZR_LayerGerTeam* p = page(command(31));
    CCLabelTTF* lock = gerscreens::labelShowing(p, "15级解锁");
    ASSERT_NE(nullptr, lock);
    EXPECT_TRUE(lock->getPosition().equals(p->getAnchor(5)->getPosition()));
    // The add marks have no getter either, so the one for position 0 is recognised by standing
    // exactly on its anchor.
    for (CCMenuItemImage* item : all<CCMenuItemImage>(p))
        if (item->getPosition().equals(p->getAnchor(0)->getPosition()))
            EXPECT_FALSE(item->isVisible());
    // Every open place filled: tapping the empty sixth does nothing.
    p->check_posAndChangeCand(5);
    // A roster would appear as a child of the window, which is the page's parent, so that is where
    // its absence is checked.
    EXPECT_EQ(nullptr, child<ZR_NodeGerList>(p->getParent()));
}

TEST_F(LineupPageTest, DragOntoAnOccupiedPositionSendsTheMoveAndTheReplySwapsTheCards)
{
    lineup({{101, 1, {}}, {102, 2, {}}, {104, 4, {}}});
    ZR_LayerGerCommand* window = command(31);
    ZR_LayerGerTeam* p = page(window);
    ASSERT_NE(nullptr, p);
    // The current index starts on the general about to be dragged, so the test can see it follow
    // that general to index 3.
    team()->setCurIndex(0);
    // The card pointers are kept to show that the same nodes change places. Comparing only ids
    // would also pass if the page rebuilt its cards.
    ZR_NodeGerCard* first = p->getCard(0);
    ZR_NodeGerCard* fourth = p->getCard(3);
    std::vector<std::string> firstLabels = labelsBelow(p, 0), fourthLabels = labelsBelow(p, 3);

    // The answer is registered before the drag, so it is ready when the request arrives. Its bytes
    // are the result, 1 for done, then the source and target positions counted from 1.
    peer->answer(10409, zrtest::LoopbackGameServer::Frame(10410, zrtest::HexBytes("01 01 04")));
    drag(worldOf(p->getAnchor(0)), worldOf(p->getAnchor(3)));
    ASSERT_TRUE(waitFor(10409, 1));
    // The page works with indexes from 0 and the message with positions from 1, so the drag from
    // index 0 to index 3 goes out as 01 04.
    EXPECT_EQ("01 04", payloads(10409)[0]);
    ASSERT_FALSE(boxes.waits.empty());
    EXPECT_EQ("读取网络数据", boxes.waits.back().first);
    EXPECT_FLOAT_EQ(15.0f, boxes.waits.back().second);

    ASSERT_TRUE(gerscreens::pumpUntil([&] { return p->getCard(3) == first; }));
    // Twelve frames of 1/60 s are 0.2 s, enough for the cards to finish sliding. Comparing
    // positions sooner could catch them on the way.
    zrtest::PumpFrames(12, 1.0f / 60.0f);
    EXPECT_EQ(fourth, p->getCard(0));
    EXPECT_TRUE(first->getPosition().equals(p->getAnchor(3)->getPosition()));
    EXPECT_TRUE(fourth->getPosition().equals(p->getAnchor(0)->getPosition()));
    EXPECT_EQ(firstLabels, labelsBelow(p, 3));
    EXPECT_EQ(fourthLabels, labelsBelow(p, 0));
    EXPECT_EQ(3, team()->getCurIndex());
    // The team data must have moved as well as the cards, because later rebuilds of the page read
    // from it.
    EXPECT_EQ(101u, team()->getTeamMemberByIndex(3)->ger->getGerID());
    // A drag index of -1 means that no drag is pending. The page returns to it once the reply has
    // been handled.
    EXPECT_EQ(-1, p->getDragIndex());
}

TEST_F(LineupPageTest, DragOntoAnEmptyPositionMovesTheCardAndEmptiesItsLabels)
{
    lineup({{101, 1, {}}, {102, 2, {}}});
    ZR_LayerGerTeam* p = page(command(31));
    ASSERT_NE(nullptr, p);
    // Index 1 is neither the source nor the target of the move, so it has to stay as it is.
    team()->setCurIndex(1);
    ZR_NodeGerCard* first = p->getCard(0);
    std::vector<std::string> firstLabels = labelsBelow(p, 0);
    // The target byte 06 is index 5, the empty place that the card is dropped on.
    peer->answer(10409, zrtest::LoopbackGameServer::Frame(10410, zrtest::HexBytes("01 01 06")));
    drag(worldOf(p->getAnchor(0)), worldOf(p->getAnchor(5)));
    ASSERT_TRUE(gerscreens::pumpUntil([&] { return p->getCard(5) == first; }));
    EXPECT_EQ(nullptr, p->getCard(0));
    EXPECT_EQ(firstLabels, labelsBelow(p, 5));
    // With nobody to swap with, the source is left without a card and its name and level become
    // empty strings.
    EXPECT_EQ((std::vector<std::string>{"", ""}), labelsBelow(p, 0));
    EXPECT_EQ(1, team()->getCurIndex());  // it pointed elsewhere
}

TEST_F(LineupPageTest, RefusedMovePutsTheCardBackAndLeavesTheCurrentIndex)
{
    lineup({{101, 1, {}}, {102, 2, {}}, {104, 4, {}}});
    ZR_LayerGerTeam* p = page(command(31));
    ASSERT_NE(nullptr, p);
    team()->setCurIndex(0);
    ZR_NodeGerCard* first = p->getCard(0);
    ZR_NodeGerCard* fourth = p->getCard(3);
    std::vector<std::string> firstLabels = labelsBelow(p, 0);
    // A refusal is the single byte 02 with no positions after it, so the page must know from its
    // own drag which card to put back.
    peer->answer(10409, zrtest::LoopbackGameServer::Frame(10410, zrtest::HexBytes("02")));
    drag(worldOf(p->getAnchor(0)), worldOf(p->getAnchor(3)));
    ASSERT_TRUE(waitFor(10409, 1));
    // The request reaching the peer does not mean that the reply has come back. The cleared drag
    // index is the sign that the page has handled it, and only then are the cards compared.
    ASSERT_TRUE(gerscreens::pumpUntil([&] { return p->getDragIndex() == -1; }));
    zrtest::PumpFrames(12, 1.0f / 60.0f);
    EXPECT_EQ(first, p->getCard(0));
    EXPECT_EQ(fourth, p->getCard(3));
    EXPECT_TRUE(first->getPosition().equals(p->getAnchor(0)->getPosition()));
    EXPECT_EQ(firstLabels, labelsBelow(p, 0));
    EXPECT_EQ(0, team()->getCurIndex());
    // The refusal must leave the data alone too: 101 is still the general at index 0.
    EXPECT_EQ(101u, team()->getTeamMemberByIndex(0)->ger->getGerID());
    EXPECT_GE(boxes.removals, 1);  // the wait box goes
}

TEST_F(LineupPageTest, MoveRepliesOfNoDragOfThePageLeaveItAsTheDataHoldIt)
{
    lineup({{101, 1, {}}, {102, 2, {}}, {104, 4, {}}});
    ZR_LayerGerCommand* window = command(31);
    ZR_LayerGerTeam* p = page(window);
    ASSERT_NE(nullptr, p);
    ZR_NodeGerCard* first = p->getCard(0);
    std::vector<std::string> firstLabels = labelsBelow(p, 0);
    // A tap on an empty position leaves the indexes on it and opens the roster, whose
    // stand-up moves that position onto itself.
    drag(worldOf(p->getAnchor(2)), worldOf(p->getAnchor(2)));
    ZR_NodeGerList* list = child<ZR_NodeGerList>(window);
    ASSERT_NE(nullptr, list);
    // The reply goes to the team data first and to the page second. The page shows what the data
    // hold, so the reverse order would have it read the lineup from before the move.
    deliver(team(), 10410, "01 03 03");
    deliver(p, 10410, "01 03 03");
    EXPECT_EQ(first, p->getCard(0));
    EXPECT_EQ(firstLabels, labelsBelow(p, 0));
    // The reply was not for a drag of this page, so the indexes left by the tap stay on position
    // index 2.
    EXPECT_EQ(2, p->getDragIndex());
    list->popLayer(true);
    zrtest::PumpFrames(2);
    // Closing the roster brings back the same page object, not a new one, so p may be used for the
    // second half.
    ASSERT_EQ(p, child<ZR_LayerGerTeam>(window));

    // A drag of 1 onto 4 answered with another move: the page shows the data's lineup.
    drag(worldOf(p->getAnchor(0)), worldOf(p->getAnchor(3)));
    // The page dragged 1 onto 4, but this reply moves position 2 to 3. General 102 goes from index
    // 1 to index 2, and the card of 101 returns to its own anchor.
    deliver(team(), 10410, "01 02 03");
    deliver(p, 10410, "01 02 03");
    ASSERT_NE(nullptr, p->getCard(2));
    EXPECT_EQ(nullptr, p->getCard(1));
    EXPECT_EQ(labelsBelow(p, 0), firstLabels);
    EXPECT_TRUE(p->getCard(0)->getPosition().equals(p->getAnchor(0)->getPosition()));
}

TEST_F(LineupPageTest, DropOutsideEveryPositionPutsTheCardBackWithoutARequest)
{
    lineup({{101, 1, {}}});
    ZR_LayerGerTeam* p = page(command(31));
    ASSERT_NE(nullptr, p);
    ZR_NodeGerCard* first = p->getCard(0);
    // The drop point near the bottom of the screen lies on no position, so there is no target to
    // send.
    drag(worldOf(p->getAnchor(0)), ccp(160, 30));
    zrtest::PumpFrames(12, 1.0f / 60.0f);
    EXPECT_TRUE(first->getPosition().equals(p->getAnchor(0)->getPosition()));
    EXPECT_TRUE(payloads(10409).empty());
    // Dragging an empty position's area onto another position sends nothing either.
    drag(worldOf(p->getAnchor(2)), worldOf(p->getAnchor(0)));
    // A few frames give a wrongly sent request time to reach the peer. Without them the empty
    // check would prove nothing.
    zrtest::PumpFrames(2);
    EXPECT_TRUE(payloads(10409).empty());
}

TEST_F(LineupPageTest, TapsOpenTheRosterForAnEmptyPositionAndTheEquipmentPageForAGeneral)
{
    lineup({{101, 1, {}}, {102, 2, {}}});
    ZR_LayerGerCommand* window = command(31);
    ZR_LayerGerTeam* p = page(window);
    ASSERT_NE(nullptr, p);
    // The roster takes the page's place in the window, so an extra reference keeps p valid for the
    // comparison after the roster closes. It must be matched by the release below.
    p->retain();
    drag(worldOf(p->getAnchor(4)), worldOf(p->getAnchor(4)));  // a tap
    ZR_NodeGerList* list = child<ZR_NodeGerList>(window);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(1, list->getLayerType());
    // The roster is given the position as an index from 0, unlike the move message, which counts
    // from 1.
    EXPECT_EQ(4, list->getPos());
    EXPECT_EQ(0, list->getType());
    list->popLayer(true);
    zrtest::PumpFrames(2);
    ASSERT_EQ(p, child<ZR_LayerGerTeam>(window));
    p->release();

    drag(worldOf(p->getAnchor(1)), worldOf(p->getAnchor(1)));
    zrtest::PumpFrames(1);
    // Tapping a general records it as the current one before the page changes, and this is how the
    // equipment page knows to open on 102 instead of the first general.
    EXPECT_EQ(102u, team()->getNowGer());
    ZR_LayerGerEquipment* equip = child<ZR_LayerGerEquipment>(window);
    ASSERT_NE(nullptr, equip);
    EXPECT_EQ(102u, equip->getShowGer());
    EXPECT_EQ(1, equip->getCurIndex());
}

// The level-up and rank-up buttons open their screens for the general at the
// current position in the page's place; with no general there they do nothing.
TEST_F(LineupPageTest, TrainingButtonsOpenTheirScreensForTheCurrentGeneral)
{
    // Each case pairs a button handler with two accessors, because the screens are separate types.
    // One finds the opened screen in the window, the other casts it to its own type to read the
    // general's id.
    struct Case {
        const char* name;
        void (ZR_LayerGerTeam::*tap)(CCObject*);
        std::function<ZR_LayerWindow*(CCNode*)> opened;
        std::function<unsigned long long(ZR_LayerWindow*)> gerOf;
    } cases[] = {
        {"level-up", &ZR_LayerGerTeam::onLevelClicked, [](CCNode* w) -> ZR_LayerWindow* { return child<ZR_LayerGerUpdate>(w); },
         [](ZR_LayerWindow* s) { return static_cast<ZR_LayerGerUpdate*>(s)->getGerID(); }},
        {"rank-up", &ZR_LayerGerTeam::onQualityClicked,
         [](CCNode* w) -> ZR_LayerWindow* { return child<ZR_LayerGerEnhance>(w); },
         [](ZR_LayerWindow* s) { return static_cast<ZR_LayerGerEnhance*>(s)->getGerID(); }},
    };
    for (const Case& c : cases) {
        lineup({{101, 1, {}}, {102, 2, {}}});
        ZR_LayerGerCommand* window = command(31);
        ZR_LayerGerTeam* p = page(window);
        ASSERT_NE(nullptr, p) << c.name;
        // Only indexes 0 and 1 are filled, so index 3 is a valid position without a general.
        team()->setCurIndex(3);
        (p->*c.tap)(nullptr);
        EXPECT_EQ(nullptr, c.opened(window)) << c.name << " with no general at the position";
        EXPECT_EQ(p, child<ZR_LayerGerTeam>(window)) << c.name;
        team()->setCurIndex(1);
        (p->*c.tap)(nullptr);
        ZR_LayerWindow* screen = c.opened(window);
        ASSERT_NE(nullptr, screen) << c.name;
        EXPECT_EQ(102ULL, c.gerOf(screen)) << c.name;
        // The screen keeps the page as its logic parent while the page itself is out of the
        // window.
        EXPECT_EQ(p, screen->getLogicParent()) << c.name;
        EXPECT_EQ(nullptr, child<ZR_LayerGerTeam>(window)) << c.name;
        // The window is taken down before the next case, which opens its own and must not meet the
        // screen left by this one.
        window->removeFromParentAndCleanup(true);
    }
}

TEST_F(LineupPageTest, AidIconDraggedOntoAFreeSlotSendsTheAidMove)
{
    lineup({{101, 1, {}}});
    lieutenants({{105, 1, {}}});
    // The target slot is unlocked but holds no lieutenant, which makes it a place that an icon may
    // be dropped on.
    team()->getLiMemberByIndex(1)->setIsUlock(1);
    ZR_LayerGerTeam* p = page(command(31));
    ASSERT_NE(nullptr, p);
    // The drag helper works in world coordinates, so each slot's origin is converted from its own
    // node.
    CCPoint from = p->getAidNode(0)->convertToWorldSpace(CCPointZero);
    CCPoint to = p->getAidNode(1)->convertToWorldSpace(CCPointZero);
    // A free slot's icon is not dragged.
    drag(to, from);
    EXPECT_TRUE(payloads(10461).empty());

    drag(from, to);
    ASSERT_TRUE(waitFor(10461, 1));
    // Slots are numbered from 1 in this message as well: index 0 onto index 1 is 01 02.
    EXPECT_EQ("01 02", payloads(10461)[0]);
    EXPECT_FLOAT_EQ(15.0f, boxes.waits.back().second);
    // Whatever the result, the icons are rebuilt from the data.
    deliver(team(), 10462, "02");
    deliver(p, 10462, "02");
    // The icon is looked up again because the reply replaces the icons, and a pointer taken before
    // the drag would be stale. Its position at zero shows that no drag offset is left.
    ZR_NodeGerAid* icon = dynamic_cast<ZR_NodeGerAid*>(p->getAidNode(0)->getChildByTag(ZR_NodeGerAid::kIconTag));
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(6, icon->getType());
    EXPECT_TRUE(icon->getPosition().equals(CCPointZero));
}

TEST_F(LineupPageTest, FightPowerPushRewritesThePower)
{
    lineup({{101, 1, {}}, {102, 2, {}}});
    ZR_LayerGerTeam* p = page(command(31));
    ASSERT_NE(nullptr, p);
    EXPECT_NE(nullptr, gerscreens::labelShowing(p, "3000"));
    // Changing the data does not redraw the label by itself. The push below makes the page add up
    // again, 1000 + 9000 = 10000, and its payload does not carry that total.
    ZR_GerManager::getInstance()->getGerDataByUID(102)->setGerFightPower(9000);
    deliver(p, 10440, "00 00");
    EXPECT_NE(nullptr, gerscreens::labelShowing(p, "10000"));
}

// ---- the equipment page ---------------------------------------------------------

class EquipmentPageTest : public TeamScreensTest
{
protected:
    // The same eight generals as on the lineup page: ids 101 to 108, levels 11 to 18 and fight
    // powers from 1000 to 8000.
    void SetUp() override
    {
        TeamScreensTest::SetUp();
        for (int i = 1; i <= 8; ++i)
        {
            GerData* ger = addGer(100 + i, (unsigned short)(10000 + i), 0, (unsigned short)(10 + i));
            ger->setGerFightPower(1000ull * i);
        }
    }
    // An id of 0 asks for no particular general, and the page then opens on its first card.
    ZR_LayerGerEquipment* open(unsigned long long gerId)
    {
        ZR_LayerGerEquipment* page = ZR_LayerGerEquipment::create((long long)gerId);
        return show(page);
    }
    // Reads the strip from left to right, with -1 for a missing head. In the expected lists 0 is a
    // lineup general, 1 a lieutenant, 2 a free position, 3 a level lock, 4 a free slot and 5 a
    // slot to buy.
    std::vector<int> headTypes(ZR_LayerGerEquipment* page)
    {
        std::vector<int> out;
        for (int i = 0; i < page->getHeadCount(); ++i)
            out.push_back(page->getHead(i) ? page->getHead(i)->getType() : -1);
        return out;
    }
    // A plain window on the scene that the page stands in.
    ZR_LayerWindow* hostWindow()
    {
        // The new object starts with one reference. Once the scene holds it the helper gives its
        // own up, so the returned pointer is valid only as long as the window stays on the scene.
        // Tests use it when the page has to be replaced by another screen.
        ZR_LayerWindow* host = new ZR_LayerWindow();
        host->init();
        show(host);
        host->release();
        return host;
    }
    CCNode* member(ZR_LayerGerEquipment* page, const char* text)
    {
        return gerscreens::labelShowing(page, text);
    }
};

TEST_F(EquipmentPageTest, HeadsListGeneralsThenFreeLockedAndBuyablePlaces)
{
    // Level 4: three lineup generals and one locked head showing level 5.
    ZR_RoleData::getInstance()->setLevel(4);
    lineup({{101, 1, {}}, {102, 2, {}}, {103, 3, {}}});
    ZR_LayerGerEquipment* page = open(0);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 3}), headTypes(page));
    EXPECT_EQ(5u, page->getHead(3)->getData());
    // Locked and free places have a head but no card to page to, so the counts of heads and cards
    // differ: four heads here, three cards.
    EXPECT_EQ(3, page->getCardCount());
    page->removeFromParent();

    // Level 30: five generals, a free position, a lieutenant, a free slot, then slot 3's lock.
    ZR_RoleData::getInstance()->setLevel(30);
    lineup({{101, 1, {}}, {102, 2, {}}, {103, 3, {}}, {104, 4, {}}, {106, 6, {}}});
    lieutenants({{107, 1, {}}});
    team()->getLiMemberByIndex(1)->setIsUlock(1);
    // The role is level 30, so a lock level of 40 closes this slot. The strip ends with that lock
    // and lists no slot after it.
    team()->getLiMemberByIndex(2)->setLockLevel(40);
    page = open(0);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 2, 1, 4, 3}), headTypes(page));
    EXPECT_EQ(40u, page->getHead(8)->getData());
    EXPECT_EQ(4, page->getHead(6)->getIndex());  // the free position is index 4
    // The five lineup generals and the one lieutenant.
    EXPECT_EQ(6, page->getCardCount());
    EXPECT_NE(nullptr, member(page, "2"));  // two free places
    page->removeFromParent();

    // A slot the level allows but not yet bought shows its price; later slots are still listed.
    team()->getLiMemberByIndex(2)->setLockLevel(20);
    team()->getLiMemberByIndex(3)->setLockLevel(20);
    team()->getLiMemberByIndex(3)->setIsUlock(1);
    team()->getLiMemberByIndex(4)->setLockLevel(50);
    page = open(0);
    // After the lieutenant come slot index 1 as free, 2 for sale, 3 as free and 4 locked at 50. An
    // unbought slot does not end the list, the first level lock does.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 2, 1, 4, 5, 4, 3}), headTypes(page));
    EXPECT_EQ((unsigned long long)team()->getLiMemberByIndex(2)->getReputation(), page->getHead(8)->getData());
}

TEST_F(EquipmentPageTest, OpensOnTheAskedGeneralAndPagesBetweenLineupAndLieutenants)
{
    // Position 2 is left empty on purpose, so that card indexes and positions part: 101 is card 0,
    // 103 is card 1 and the lieutenant 105 is card 2.
    lineup({{101, 1, {}}, {103, 3, {}}});
    lieutenants({{105, 2, {}}});
    ZR_LayerGerEquipment* page = open(105);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(2, page->getCurIndex());
    EXPECT_EQ(105u, page->getShowGer());
    EXPECT_EQ(ZR_LayerGerEquipment::kKindLieutenant, page->getShowKind());
    // The lieutenant stands in slot 2, so its slot index is 1 although its card index is 2.
    EXPECT_EQ(1, page->getShowSlot());
    // The lieutenant panel: its attributes, no treasures.
    EXPECT_NE(nullptr, member(page, "+0.0%"));
    EXPECT_EQ(nullptr, member(page, "宝物"));

    page->moveToIndex(1);
    EXPECT_EQ(1, page->getCurIndex());
    EXPECT_EQ(103u, page->getShowGer());
    EXPECT_EQ(ZR_LayerGerEquipment::kKindLineup, page->getShowKind());
    // Card 1 is the general at position 3, reported as position index 2. The empty position
    // between them has no card.
    EXPECT_EQ(2, page->getShowPos());
    EXPECT_NE(nullptr, member(page, "宝物"));
    zrtest::PumpFrames(12, 1.0f / 60.0f);
    // Pages are 120 points wide and the container slides left, so card n rests at -n * 120.
    EXPECT_FLOAT_EQ(-1 * 120.0f, page->getPager()->getContainer()->getPositionX());
    // Only the shown card stays visible after the move.
    CCNode* cards = page->getPager()->getContainer();
    // The children of the container are tagged with their card index.
    EXPECT_FALSE(cards->getChildByTag(0)->isVisible());
    EXPECT_TRUE(cards->getChildByTag(1)->isVisible());

    // A head tap moves the page the same way.
    page->getHead(0)->onIconClick(nullptr);
    EXPECT_EQ(0, page->getCurIndex());
    EXPECT_EQ(101u, page->getShowGer());

    // A general that stands nowhere opens the first card.
    page->removeFromParent();
    page = open(999);
    EXPECT_EQ(0, page->getCurIndex());
}

TEST_F(EquipmentPageTest, StripStandsTheSelectedHeadSecondAndNeverPastTheLastFour)
{
    ZR_RoleData::getInstance()->setLevel(30);
    lineup({{101, 1, {}}, {102, 2, {}}, {103, 3, {}}, {104, 4, {}}, {106, 6, {}}});
    lieutenants({{107, 1, {}}});
    team()->getLiMemberByIndex(1)->setIsUlock(1);
    team()->getLiMemberByIndex(2)->setLockLevel(40);
    ZR_LayerGerEquipment* page = open(0);
    ASSERT_NE(nullptr, page);
    // Nine heads with four in view leave five to scroll past, so the strip never moves further
    // than five head widths.
    ASSERT_EQ(9, page->getHeadCount());
    float w = page->getHeadWidth();
    EXPECT_FLOAT_EQ(0, page->stripOffset(0));
    EXPECT_FLOAT_EQ(-2 * w, page->stripOffset(3));
    // Head 6 in second place gives 6 - 1 = 5 widths, just at the limit. Head 8 would need 7 and is
    // held at 5, while head 0 has none before it and stays at 0.
    EXPECT_FLOAT_EQ(-5 * w, page->stripOffset(6));
    EXPECT_FLOAT_EQ(-5 * w, page->stripOffset(8));
}

TEST_F(EquipmentPageTest, ReleasedSwipeTurnsAtMostOnePage)
{
    lineup({{101, 1, {}}, {102, 2, {}}, {103, 3, {}}, {104, 4, {}}});
    ZR_LayerGerEquipment* page = open(102);
    ASSERT_NE(nullptr, page);
    float W = 120.0f;
    // x is the container's position in page widths, and card 1 rests at -1. A shift of 0.4 springs
    // back and one of 0.5 turns the page. At -3.0 the container is two pages on, yet the result is
    // card 2, only one further.
    struct Case
    {
        float x;
        int expected;
    } cases[] = {{-1.4f, 1}, {-1.5f, 2}, {-0.5f, 0}, {-3.0f, 2}, {-1.1f, 1}};
    for (const Case& c : cases)
    {
        page->moveToIndex(1);
        // The slide started by moveToIndex has to end first, or it would go on moving the
        // container after its position is set by hand.
        zrtest::PumpFrames(12, 1.0f / 60.0f);
        page->getPager()->getContainer()->setPositionX(c.x * W);
        page->scrollViewDidScroll(page->getPager());
        EXPECT_EQ(c.expected, page->getCurIndex()) << c.x;
    }
    // Swiping back on the first card keeps it.
    page->moveToIndex(0);
    zrtest::PumpFrames(12, 1.0f / 60.0f);
    // A positive position pulls the first card to the right, where no earlier card exists, so the
    // index must not go below 0.
    page->getPager()->getContainer()->setPositionX(0.8f * W);
    page->scrollViewDidScroll(page->getPager());
    EXPECT_EQ(0, page->getCurIndex());
}

TEST_F(EquipmentPageTest, SwipeOnTheCardTurnsOnePageAndIsNoTapOnTheCard)
{
    lineup({{101, 1, {}}, {102, 2, {}}, {103, 3, {}}});
    ZR_LayerGerEquipment* page = open(101);
    ASSERT_NE(nullptr, page);
    CCNode* frame = page->getPager()->getParent();
    // The touch runs 80 points to the left, more than half of the 120 point page, which is enough
    // to turn it.
    CCPoint start = frame->convertToWorldSpace(ccp(100, 74));
    CCPoint end = frame->convertToWorldSpace(ccp(20, 74));
    // Touches are given in screen coordinates with y pointing down, while the converted points
    // have y pointing up. Each y is therefore subtracted from the window height.
    float h = CCDirector::sharedDirector()->getWinSize().height;
    CCTouch* touch = new CCTouch();
    touch->setTouchInfo(0, start.x, h - start.y);
    CCSet set;
    set.addObject(touch);
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    dispatcher->touchesBegan(&set, NULL);
    for (int i = 1; i <= 8; ++i)
    {
        CCPoint p = ccpLerp(start, end, i / 8.0f);
        touch->setTouchInfo(0, p.x, h - p.y);
        dispatcher->touchesMoved(&set, NULL);
        // One frame passes between the moves, so the pager follows the finger in steps as in real
        // use and not in one jump.
        zrtest::PumpFrames(1, 1.0f / 60.0f);
    }
    dispatcher->touchesEnded(&set, NULL);
    touch->release();
    zrtest::PumpFrames(20, 1.0f / 60.0f);
    EXPECT_EQ(1, page->getCurIndex());
    EXPECT_EQ(102u, page->getShowGer());
    EXPECT_FLOAT_EQ(-120.0f, page->getPager()->getContainer()->getPositionX());
    // The touch began on the card, which also reacts to taps. Once it has moved the pager it must
    // not open the detail as well.
    EXPECT_EQ(nullptr, child<ZR_LayerGerDetail>(scene));

    // A tap on the card opens the shown general's detail over the scene.
    gerscreens::tap(start.x, start.y);
    ZR_LayerGerDetail* detail = child<ZR_LayerGerDetail>(scene);
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(4, detail->getZOrder());
}

TEST_F(EquipmentPageTest, LineupPanelShowsItemsTitlesStarsAndTheLieutenantTotals)
{
    ZR_RoleData::getInstance()->setLevel(30);
    // The last value of each item decides its title: 20 gives the prefix 极, 10 gives 真, and 9
    // stays below both, so the horse shows its plain template name.
    wear({{2001, 11001, 101, 1, 20}, {2002, 12001, 101, 2, 10}, {2003, 13001, 101, 3, 9}});
    lineup({{101, 1, {2001, 2002, 2003}}, {102, 2, {}}});
    lieutenants({{105, 1, {}}, {106, 2, {}}});
    team()->getLiMemberByIndex(0)->setAtkID(201);  // 300, its general converts 50
    team()->getLiMemberByIndex(0)->setHP(301);     // 300
    team()->getLiMemberByIndex(1)->setAtkID(202);  // 800, its general converts 50
    ZR_GerManager::getInstance()->getGerDataByUID(101)->setGerQuallity(12);
    ZR_LayerGerEquipment* page = open(101);
    ASSERT_NE(nullptr, page);
    EXPECT_NE(nullptr, member(page, "[极] 青锋剑"));
    EXPECT_NE(nullptr, member(page, "[真] 玄铁甲"));
    ItemTemplete* horse = ItemManager::getInstance()->getItemTempleteByID(13001);
    ASSERT_NE(nullptr, horse);
    EXPECT_NE(nullptr, member(page, horse->getItemName()));
    EXPECT_NE(nullptr, member(page, "宝物"));
    EXPECT_NE(nullptr, member(page, "(+12.0%)"));  // 300 + 50 + 800 + 50
    EXPECT_NE(nullptr, member(page, "(+3.5%)"));   // 300 + 50
    // Star count 5 at quality 12: stars 1-6, the sixth red; 7 hidden.
    std::vector<CCSprite*> stars;
    // The star sprites are told apart from the page's other sprites by their height in the layout,
    // so moving that row means changing this number.
    for (CCSprite* s : all<CCSprite>(page))
        if (s->getPositionY() == 318)
            stars.push_back(s);
    ASSERT_EQ(7u, stars.size());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(i < 6, stars[i]->isVisible()) << i;
    EXPECT_EQ(255, stars[5]->getColor().r);
    EXPECT_EQ(0, stars[5]->getColor().g);
    EXPECT_NE(0, stars[0]->getColor().g);

    // The next general has empty slots and no red star left over.
    page->moveToIndex(1);
    // A slot without an item shows the name of its kind in place of the item's.
    EXPECT_NE(nullptr, member(page, "武器"));
    EXPECT_NE(nullptr, member(page, "防具"));
    EXPECT_NE(nullptr, member(page, "坐骑"));
    EXPECT_FALSE(stars[5]->isVisible());
    // The page keeps its star sprites from one general to the next, so the pointers collected
    // above still apply. Color and visibility both have to be set anew for the general shown.
    EXPECT_EQ(stars[0]->getColor().g, stars[4]->getColor().g);
}

TEST_F(EquipmentPageTest, LieutenantPanelShowsItsAttributesWithTheConversion)
{
    lineup({{101, 1, {}}});
    lieutenants({{105, 1, {}}});
    LieutenantData* slot = team()->getLiMemberByIndex(0);
    slot->setSpecialID(105);  // the type of its own general: active
    slot->setAtkID(205);      // 2500
    slot->setHP(9999);        // no template
    ZR_LayerGerEquipment* page = open(105);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(ZR_LayerGerEquipment::kKindLieutenant, page->getShowKind());
    // The slot's own attack, 2500, is shown apart from the converted 50. The total of 2550 has a
    // label of its own, checked next.
    EXPECT_NE(nullptr, member(page, "+25.0%"));
    EXPECT_NE(nullptr, member(page, "+25.5%"));  // 2500 + 50 of the general's 5000 power
    EXPECT_NE(nullptr, member(page, "+0.5%"));   // the conversion
    EXPECT_NE(nullptr, member(page, "曹孟川专属"));
    EXPECT_NE(nullptr, member(page, "已激活"));
    // An attribute id without a template counts as zero and still gets its label.
    EXPECT_NE(nullptr, member(page, "+0.0%"));   // HP without a template

    // Another type's special attribute is not active.
    slot->setSpecialID(101);
    // Setting the slot's data does not touch the labels. The reset reads the slot again and
    // redraws the panel.
    page->onResetWnd();
    EXPECT_EQ(nullptr, member(page, "已激活"));
    EXPECT_NE(nullptr, member(page, "赵云飞专属"));
}

TEST_F(EquipmentPageTest, SlotTapsOpenTheSlotPickerWithTheSlotsKindAndItem)
{
    // Level 29 is one short of what the second treasure needs, so the end of the test can check
    // both sides of that limit.
    ZR_RoleData::getInstance()->setLevel(29);
    wear({{2001, 11001, 101, 1, 0}, {2006, 12001, 105, 2, 0}});
    lineup({{101, 1, {2001}}});
    lieutenants({{105, 1, {2006}}});
    ZR_LayerWindow* host = hostWindow();
    ZR_LayerGerEquipment* page = ZR_LayerGerEquipment::create(101);
    host->addChild(page);
    // For a lineup general the kind differs by slot: 4 for slot 1 and 6 for slot 3. For a
    // lieutenant it is 4 in slots 2 and 3 alike. A worn id of 0 stands for an empty slot.
    struct Case
    {
        int index;  // card index
        void (ZR_LayerGerEquipment::*tapHandler)(CCObject*);
        int kind;
        int slot;
        unsigned long long worn;
        unsigned long long ger;
    } cases[] = {
        {0, &ZR_LayerGerEquipment::onWeapon1Click, 4, 1, 2001, 101},
        {0, &ZR_LayerGerEquipment::onWeapon3Click, 6, 3, 0, 101},
        {1, &ZR_LayerGerEquipment::onWeapon2Click, 4, 2, 2006, 105},
        {1, &ZR_LayerGerEquipment::onWeapon3Click, 4, 3, 0, 105},
    };
    for (const Case& c : cases)
    {
        page->moveToIndex((unsigned char)c.index);
        (page->*c.tapHandler)(nullptr);
        ZR_LayerListEquipChange* picker = child<ZR_LayerListEquipChange>(host);
        ASSERT_NE(nullptr, picker) << c.kind << " " << c.slot;
        EXPECT_EQ(c.kind, picker->getSubType());
        EXPECT_EQ(c.slot, picker->getItemPos());
        EXPECT_EQ(c.ger, picker->getGerUID());
        EXPECT_EQ(c.worn, picker->getCurrentUID());
        EXPECT_EQ(nullptr, child<ZR_LayerGerEquipment>(host));  // in the page's place
        // Closing the picker must put the same page back in the host, because the next case goes
        // on using it.
        picker->popLayer(true);
        zrtest::PumpFrames(2);
        ASSERT_EQ(page, child<ZR_LayerGerEquipment>(host));
    }
    // The second treasure opens at level 30 only.
    page->moveToIndex(0);
    page->onBao2Click(nullptr);
    EXPECT_EQ(nullptr, child<ZR_LayerListEquipChange>(host));
    ZR_RoleData::getInstance()->setLevel(30);
    page->onBao2Click(nullptr);
    ZR_LayerListEquipChange* picker = child<ZR_LayerListEquipChange>(host);
    ASSERT_NE(nullptr, picker);
    // The second treasure is slot 5, and its picker is opened with kind 7.
    EXPECT_EQ(7, picker->getSubType());
    EXPECT_EQ(5, picker->getItemPos());
}

// The star button asks for the general's slots behind a 15 s wait box; below
// the rank star slots need it says so and asks nothing.
TEST_F(EquipmentPageTest, StarSlotButtonAsksForTheSlotsOrSaysTheRankIsShort)
{
    lineup({{101, 1, {}}});
    ZR_LayerWindow* host = hostWindow();
    ZR_LayerGerEquipment* page = ZR_LayerGerEquipment::create(101);
    host->addChild(page);
    // The first value of this message is the rank that star slots need. At 5 the general is
    // refused, and at 0, sent further down, it passes.
    deliver(ZR_StarGerManager::getInstance(), 13805, "05 00 00 00 00");
    page->onSuperStarClick(nullptr);
    EXPECT_EQ(std::vector<std::string>{"武将品阶不足，暂不能开启将星"}, boxes.lites);
    EXPECT_TRUE(boxes.waits.empty());
    zrtest::PumpFrames(3);
    EXPECT_TRUE(payloads(13801).empty());

    deliver(ZR_StarGerManager::getInstance(), 13805, "00 00 00 00 00");
    // The recorded messages pile up, so the earlier notice is cleared before checking that none
    // appears this time.
    boxes.lites.clear();
    page->onSuperStarClick(nullptr);
    EXPECT_TRUE(boxes.lites.empty());
    ASSERT_EQ(1u, boxes.waits.size());
    EXPECT_EQ(15.0f, boxes.waits[0].second);
    ASSERT_TRUE(waitFor(13801, 1));
    // The request carries the general's id as 8 bytes. hexOf ends every byte with a space and the
    // recorded payload does not end with one, so a space is added before comparing.
    EXPECT_EQ(hexOf(101, 8), payloads(13801)[0] + " ");
}

// The page's level-up button opens the level-up screen for the general shown in
// the page's place; closing it puts the page back.
TEST_F(EquipmentPageTest, LevelUpButtonOpensTheLevelUpScreenInThePagesPlace)
{
    lineup({{101, 1, {}}});
    ZR_LayerWindow* host = hostWindow();
    ZR_LayerGerEquipment* page = ZR_LayerGerEquipment::create(101);
    host->addChild(page);
    page->onLevelUpClick(nullptr);
    ZR_LayerGerUpdate* screen = child<ZR_LayerGerUpdate>(host);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(101ULL, screen->getGerID());
    EXPECT_EQ(page, screen->getLogicParent());
    // The page has left the tree but is still alive, held by the screen that took its place, and
    // closing that screen returns the same object to the host.
    EXPECT_EQ(nullptr, page->getParent());
    screen->onCloseClick(nullptr, 0);
    EXPECT_EQ(host, page->getParent());
    EXPECT_EQ(nullptr, child<ZR_LayerGerUpdate>(host));
}

TEST_F(EquipmentPageTest, WaitingBatchResultsWarnBeforeChangingOrRefreshing)
{
    lineup({{101, 1, {}}});
    lieutenants({{105, 1, {}}, {106, 3, {}}});
    // Batch results for slot index 2 (position 3).
    std::string record = hexOf(3, 1) + hexOf(101, 2) + hexOf(0, 1) + hexOf(201, 2) + hexOf(0, 1) + hexOf(301, 2) +
                         hexOf(0, 1);
    // The results are delivered before the page exists and wait in the team data, which is where
    // the page's buttons look for them.
    deliver(team(), 10460, hexOf(0, 2) + hexOf(1, 2) + record);
    ASSERT_TRUE(team()->checkBatDataRefresh());
    ZR_LayerWindow* host = hostWindow();
    ZR_LayerGerEquipment* page = ZR_LayerGerEquipment::create(105);
    host->addChild(page);
    ASSERT_EQ(0, page->getShowSlot());

    // Slot 0 is shown: the change opens the roster at once.
    page->onChangeClick(nullptr);
    ZR_NodeGerList* list = child<ZR_NodeGerList>(host);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(8, list->getLayerType());
    EXPECT_EQ(0, list->getPos());
    // The roster opens in its lieutenant form, layer type 8, and its position is the slot index.
    EXPECT_EQ(2, list->getType());
    list->popLayer(true);
    zrtest::PumpFrames(2);
    // The refresh warns whichever slot the results belong to.
    page->onResetClick(nullptr);
    // The boxes are recorded in order and not cleared in this test, so the change further down
    // adds the second entry.
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("温馨提示:", boxes.boxes[0].title);
    EXPECT_EQ("选择属性", boxes.boxes[0].button1);
    EXPECT_EQ("不操练", boxes.boxes[0].button2);
    // The refresh window must not open behind the warning; the player has to choose a button
    // first.
    EXPECT_EQ(nullptr, child<ZR_LayerAidGerBox>(host));

    // The slot with the results: the change warns, and the first button opens that slot's batch window.
    page->moveToIndex(2);
    // The cards are 101, 105 and 106. The lieutenant 106 stands in slot 3, so card 2 and slot
    // index 2 happen to agree here.
    ASSERT_EQ(2, page->getShowSlot());
    page->onChangeClick(nullptr);
    ASSERT_EQ(2u, boxes.boxes.size());
    EXPECT_EQ("不换将", boxes.boxes[1].button2);
    EXPECT_EQ(nullptr, child<ZR_NodeGerList>(host));
    (boxes.boxes[1].target->*boxes.boxes[1].onButton1)(nullptr);
    ZR_LayerAidGerBatBox* batch = child<ZR_LayerAidGerBatBox>(host);
    ASSERT_NE(nullptr, batch);
    // The batch window is opened for the slot that the waiting results belong to, as the team data
    // report it.
    EXPECT_EQ(team()->getRefreshGerIndex(), batch->getSlotIndex());
}

}  // namespace

}  // namespace test_team_screens
