// The fragment compose screen and its row on their shipped layouts: the order
// of the listed stacks, the universal fragment counts and the badge, the note a
// row shows, the compose request a row sends and how long it stays locked, the
// reply after the item manager applied it, the gain pop-up, and the tabs.

#include "ComposeTestSupport.h"

#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include "Game/General/ZR_NodeGerList.h"
#include "Game/Window/ZR_LayerRewardOne.h"

namespace test_fragment_compose {

USING_NS_CC;
USING_NS_CC_EXT;
using bagtest::Owned;
using composetest::composeRows;
using composetest::fillComposeBag;
using composetest::listedTemplates;
using gerscreens::all;
using gerscreens::shown;

namespace {

const float kFrame = 1.0f / 60.0f;

std::string text(CCLabelTTF* label)
{
    return label ? std::string(label->getString()) : std::string("<none>");
}

// The number on the can-compose badge: the label beside the screen's one
// sprite that is no button image (rows aside).
CCLabelTTF* badgeLabel(CCNode* screen)
{
    std::vector<CCSprite*> sprites;
    bagtest::ownNodes<CCSprite>(screen, sprites);
    for (CCSprite* sprite : sprites)
    {
        if (dynamic_cast<CCMenuItem*>(sprite->getParent()) || dynamic_cast<CCLabelTTF*>(sprite))
            continue;
        CCArray* siblings = sprite->getParent()->getChildren();
        for (unsigned int i = 0; i < siblings->count(); ++i)
            if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>((CCObject*)siblings->objectAtIndex(i)))
                return label;
    }
    return nullptr;
}

using gerscreens::valueAfter;

class ComposeTest : public gerscreens::GeneralScreensTest
{
protected:
    // The screen in the scene with a plain window as its logic parent, as the roster's tab leaves it.
    ZR_LayerGerUnion* open()
    {
        opener = bagtest::plainWindow();
        ZR_LayerGerUnion* screen = ZR_LayerGerUnion::create();
        EXPECT_NE(nullptr, screen);
        if (screen)
            opener->pushLayer(screen, true);
        zrtest::PumpFrames(1);
        return screen;
    }

    // A row on the scene showing the stack of `uid`.
    ZR_LayerItemUnionUnit* rowFor(unsigned long long uid)
    {
        ZR_LayerItemUnionUnit* row = ZR_LayerItemUnionUnit::create();
        EXPECT_NE(nullptr, row);
        if (!row)
            return nullptr;
        row->setPosition(ccp(160, 240));
        scene->addChild(row);
        row->setData(ItemManager::getInstance()->getItemDataByUID(uid));
        return row;
    }

    // The row's own name label (the icon has labels of its own).
    CCLabelFX* nameOf(ZR_LayerItemUnionUnit* row)
    {
        for (CCLabelFX* label : all<CCLabelFX>(row))
            if (label->getParent() && label->getParent()->getParent() == row)
                return label;
        return nullptr;
    }

    ZR_LayerWindow* opener = nullptr;
};

// ---- the screen --------------------------------------------------------------

TEST_F(ComposeTest, ListsComposableStacksFirstThenByNumberStarAndType)
{
    struct Case
    {
        const char* name;
        std::vector<Owned> bag;
        std::vector<unsigned short> listed;
        std::string universal[3];
        int badge;  // 0: hidden
    } cases[] = {
        // A (12 of 10, general 10010), B (40 of 50, 4-star 10003), C (40 of 50, 5-star 10001)
        {"composable first, then the higher star at an equal number",
         {{1, 29002, 40, 0}, {2, 29001, 12, 0}, {3, 29003, 40, 0}},
         {29001, 29003, 29002},
         {"0", "0", "0"},
         1},
        {"composable ones by the composed general's type id",
         {{1, 29004, 10, 0}, {2, 29001, 10, 0}},
         {29001, 29004},
         {"0", "0", "0"},
         2},
        {"more held goes first; an empty stack and universal fragments are no rows",
         {{1, 29002, 3, 0}, {2, 29001, 0, 0}, {3, 29003, 7, 0}, {4, 21141, 4, 0}, {5, 21142, 1, 0},
          {6, 21143, 2, 0}},
         {29003, 29002},
         {"4", "1", "2"},
         0},
        {"universal fragments make a stack composable",
         {{1, 29002, 48, 0}, {2, 29001, 8, 0}, {3, 21141, 2, 0}},
         {29001, 29002},
         {"2", "0", "0"},
         1},
        {"no fragments", {}, {}, {"0", "0", "0"}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ItemManager::destroyInstance();
        fillComposeBag(c.bag);
        ZR_LayerGerUnion* screen = open();
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.listed, listedTemplates(screen));
        std::vector<unsigned short> rows;
        for (ZR_LayerItemUnionUnit* row : composeRows(screen))
            rows.push_back(row ? row->getFragmentID() : 0);
        EXPECT_EQ(c.listed, rows);
        EXPECT_EQ(std::to_string(c.listed.size()), valueAfter(screen, "碎片数量："));
        EXPECT_EQ(c.universal[0], valueAfter(screen, "三星将魂："));
        EXPECT_EQ(c.universal[1], valueAfter(screen, "四星将魂："));
        EXPECT_EQ(c.universal[2], valueAfter(screen, "五星将魂："));
        CCLabelTTF* badge = badgeLabel(screen);
        ASSERT_NE(nullptr, badge);
        EXPECT_EQ(c.badge != 0, shown(badge, screen));
        if (c.badge)
            EXPECT_EQ(std::to_string(c.badge), text(badge));
        opener->removeFromParentAndCleanup(true);
        zrtest::PumpFrames(1);
    }
}

// The row sends 10631; the item manager applies 10632 first, then the screen
// shows the gain pop-up and rebuilds only when the pop-up is confirmed.
TEST_F(ComposeTest, ComposeReplyShowsTheGainPopUpAndRefreshesOnConfirm)
{
    fillComposeBag({{1, 29001, 8, 0}, {2, 21141, 5, 0}, {3, 29002, 3, 0}});
    ZR_LayerGerUnion* screen = open();
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ((std::vector<unsigned short>{29001, 29002}), listedTemplates(screen));

    // Refused first: the manager's notice, the wait box gone, no pop-up.
    peer->answerOnce(10631, zrtest::LoopbackGameServer::Frame(10632, zrtest::HexBytes("00")));
    ASSERT_TRUE(gerscreens::tapItem(composeRows(screen)[0], "合成"));
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(" ", dialogs.waits[0].first);
    EXPECT_EQ(15.0f, dialogs.waits[0].second);
    ASSERT_TRUE(gerscreens::waitForFramesOf(*peer, 10631, 1));
    EXPECT_EQ(std::vector<std::string>{"00 07 00 29 87 71 49"}, gerscreens::framesOf(*peer, 10631));
    ASSERT_TRUE(gerscreens::pumpUntil([&] { return dialogs.removals >= 2; }));
    zrtest::PumpFrames(2);
    EXPECT_EQ(std::vector<std::string>{"材料不足"}, dialogs.lites);
    EXPECT_TRUE(hubtest::childrenOf<ZR_LayerRewardOne>(scene).empty());
    EXPECT_EQ(2, screen->getRowCount());

    // Made: 8 fragments and 2 universal ones leave the bag.
    peer->answer(10631, zrtest::LoopbackGameServer::Frame(10632, zrtest::HexBytes("01 71 49")));
    zrtest::PumpFrames(130, kFrame);
    ASSERT_TRUE(gerscreens::tapItem(composeRows(screen)[0], "合成"));
    ASSERT_TRUE(gerscreens::pumpUntil([&] { return !hubtest::childrenOf<ZR_LayerRewardOne>(scene).empty(); }));
    std::vector<ZR_LayerRewardOne*> popUps = hubtest::childrenOf<ZR_LayerRewardOne>(scene);
    ASSERT_EQ(1u, popUps.size());
    EXPECT_EQ(4, popUps[0]->getZOrder());
    EXPECT_EQ(2, popUps[0]->getType());
    EXPECT_EQ(10010, popUps[0]->getTypeID());
    EXPECT_EQ(3u, ItemManager::getInstance()->getItemEntityCount(21141)) << "the manager applied the reply";
    zrtest::PumpFrames(3);
    EXPECT_EQ(2, screen->getRowCount()) << "nothing is rebuilt before the pop-up is confirmed";
    EXPECT_EQ("5", valueAfter(screen, "三星将魂："));

    popUps[0]->onCommitClicked(nullptr, CCControlEventTouchUpInside);
    zrtest::PumpFrames(2);
    EXPECT_EQ((std::vector<unsigned short>{29002}), listedTemplates(screen));
    EXPECT_EQ("1", valueAfter(screen, "碎片数量："));
    EXPECT_EQ("3", valueAfter(screen, "三星将魂："));
}

// A pop-up left open after the screen went calls nothing back.
TEST_F(ComposeTest, GainPopUpOutlivingTheScreenCallsNothing)
{
    fillComposeBag({{1, 29001, 10, 0}});
    ZR_LayerGerUnion* screen = open();
    ASSERT_NE(nullptr, screen);
    hubtest::deliver(screen, 10632, "01 71 49");
    hubtest::deliver(screen, 10632, "01 52 09");  // an equipment fragment: the bag announces it
    hubtest::deliver(screen, 10632, "01 FF F0");  // no such template
    hubtest::deliver(screen, 10632, "01 71");     // cut short
    std::vector<ZR_LayerRewardOne*> popUps = hubtest::childrenOf<ZR_LayerRewardOne>(scene);
    ASSERT_EQ(1u, popUps.size());
    ZR_LayerRewardOne* popUp = popUps[0];
    popUp->retain();
    opener->removeFromParentAndCleanup(true);
    zrtest::PumpFrames(2);
    popUp->onCommitClicked(nullptr, CCControlEventTouchUpInside);
    popUp->release();
}

// Its own tab is the current one and the roster's commands are hidden; the
// roster tab puts the roster back in its place (the roster's own tab is held
// in ../General/test_general_roster.cpp).
TEST_F(ComposeTest, RosterTabPutsTheRosterBackInItsPlace)
{
    fillComposeBag({{1, 29001, 12, 0}});
    ZR_LayerGerUnion* screen = open();
    ASSERT_NE(nullptr, screen);
    int disabled = 0;
    for (CCMenuItemImage* tab : all<CCMenuItemImage>(screen))
        disabled += tab->isEnabled() ? 0 : 1;
    EXPECT_EQ(1, disabled);
    EXPECT_EQ(nullptr, gerscreens::labelShowing(screen, "武将数量："));
    EXPECT_EQ(nullptr, gerscreens::labelShowing(screen, "关闭"));

    ASSERT_TRUE(gerscreens::tapItem(screen, "武将"));
    zrtest::PumpFrames(1);
    std::vector<ZR_NodeGerList*> rosters = hubtest::childrenOf<ZR_NodeGerList>(scene);
    ASSERT_EQ(1u, rosters.size());
    EXPECT_TRUE(hubtest::childrenOf<ZR_LayerGerUnion>(scene).empty());
    EXPECT_EQ(opener, rosters[0]->getLogicParent());
    EXPECT_EQ(0, rosters[0]->getLayerType());
    EXPECT_EQ(nullptr, gerscreens::labelShowing(rosters[0], "三星将魂："));
    EXPECT_NE(nullptr, gerscreens::labelShowing(rosters[0], "武将数量："));
    EXPECT_NE(nullptr, gerscreens::labelShowing(rosters[0], "关闭"));
}

// ---- the row -----------------------------------------------------------------

TEST_F(ComposeTest, RowShowsHeldAgainstNeededAndTheUniversalNote)
{
    struct Case
    {
        const char* name;
        unsigned short fragment;
        unsigned short held;
        unsigned short universal;
        unsigned short universalHeld;
        std::string number;
        bool enough;
        std::string note;  // empty: hidden
    } cases[] = {
        {"two whole composes", 29005, 25, 21142, 0, "25/10", true, ""},
        {"universal ones make up the rest", 29005, 8, 21142, 2, "8/10", true, "额外消耗2个四星将魂可以合成"},
        {"one universal is not enough", 29005, 8, 21142, 1, "8/10", false, "最多只能使用5个四星将魂"},
        {"too few for universal ones to count", 29005, 3, 21142, 9, "3/10", false, "最多只能使用5个四星将魂"},
        {"no universal ones allowed", 29006, 8, 21142, 5, "8/10", false, ""},
        {"universal ones of another class do not count", 29005, 8, 21141, 5, "8/10", false,
         "最多只能使用5个四星将魂"},
        {"equipment fragments count equipment universals", 29101, 7, 21144, 3, "7/10", true,
         "额外消耗3个三星器魂可以合成"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ItemManager::destroyInstance();
        fillComposeBag({{1, c.fragment, c.held, 0}, {2, c.universal, c.universalHeld, 0}});
        ZR_LayerItemUnionUnit* row = rowFor(1);
        ASSERT_NE(nullptr, row);
        EXPECT_NE(nullptr, gerscreens::labelShowing(row, c.number));
        ASSERT_NE(nullptr, nameOf(row));
        EXPECT_EQ("碎片" + std::to_string(c.fragment), std::string(nameOf(row)->getString()));
        EXPECT_EQ(c.enough, gerscreens::shownItem(row, "合成") != nullptr);
        if (c.note.empty())
        {
            for (CCLabelTTF* label : all<CCLabelTTF>(row))
                EXPECT_TRUE(!shown(label, row) || std::string(label->getString()).find("个") == std::string::npos)
                    << label->getString();
        }
        else
        {
            EXPECT_NE(nullptr, gerscreens::labelShowing(row, c.note));
        }
        row->removeFromParentAndCleanup(true);
    }
}

TEST_F(ComposeTest, RowStarsFollowTheTargetAlsoWhenReused)
{
    fillComposeBag({{1, 29007, 3, 0}, {2, 29005, 3, 0}, {3, 29101, 3, 0}});
    ZR_LayerItemUnionUnit* row = rowFor(1);
    ASSERT_NE(nullptr, row);
    auto stars = [&] {
        int n = 0;
        for (CCSprite* s : all<CCSprite>(row))
            if (s->getParent() && s->getParent()->getParent() == row && shown(s, row) &&
                s->getPositionY() == 13.0f)
                ++n;
        return n;
    };
    EXPECT_EQ(2, stars());  // 10013
    row->setData(ItemManager::getInstance()->getItemDataByUID(2));
    EXPECT_EQ(4, stars());  // 10003
    row->setData(ItemManager::getInstance()->getItemDataByUID(3));
    EXPECT_EQ(3, stars());  // 青锋剑
}

// A compose locks the row for 2 s, with or without universal fragments; a new
// stack unlocks it at once.
TEST_F(ComposeTest, RowIgnoresASecondTapWithinTwoSeconds)
{
    fillComposeBag({{1, 29005, 10, 0}, {2, 29005, 8, 0}, {3, 21142, 2, 0}, {4, 29001, 10, 0}});
    struct Case
    {
        const char* name;
        unsigned long long uid;
    } cases[] = {
        {"whole compose", 1},
        {"with universal fragments", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialogs.waits.clear();
        ZR_LayerItemUnionUnit* row = rowFor(c.uid);
        ASSERT_NE(nullptr, row);
        ASSERT_TRUE(gerscreens::tapItem(row, "合成"));
        EXPECT_TRUE(row->isBusy());
        zrtest::PumpFrames(60, kFrame);  // 1 s
        ASSERT_TRUE(gerscreens::tapItem(row, "合成"));
        EXPECT_EQ(1u, dialogs.waits.size()) << "the tap within 2 s is ignored";
        zrtest::PumpFrames(66, kFrame);  // past 2 s
        EXPECT_FALSE(row->isBusy());
        ASSERT_TRUE(gerscreens::tapItem(row, "合成"));
        EXPECT_EQ(2u, dialogs.waits.size());

        // Given another stack, the row takes the next tap at once.
        row->setData(ItemManager::getInstance()->getItemDataByUID(4));
        EXPECT_FALSE(row->isBusy());
        ASSERT_TRUE(gerscreens::tapItem(row, "合成"));
        EXPECT_EQ(3u, dialogs.waits.size());
        row->removeFromParentAndCleanup(true);
    }
    ASSERT_TRUE(gerscreens::waitForFramesOf(*peer, 10631, 6));
    EXPECT_EQ("00 07 00 29 87 71 4D", gerscreens::framesOf(*peer, 10631)[0]);
    EXPECT_EQ("00 07 00 29 87 71 49", gerscreens::framesOf(*peer, 10631)[2]);
}

// The bag removes the stack under a row (a compose, a delete push): the row reads
// nothing of it and sends nothing for it.
TEST_F(ComposeTest, RowWhoseStackLeftTheBagSendsNothing)
{
    ItemManager* manager = fillComposeBag({{1, 29005, 10, 0}, {2, 29005, 20, 0}});
    ZR_LayerItemUnionUnit* first = rowFor(1);
    ZR_LayerItemUnionUnit* second = rowFor(2);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    hubtest::deliver(manager, 10632, "01 71 4D");          // the first stack of 29005 goes
    hubtest::deliver(manager, 10619, bagtest::deletePayload({2}));  // a push deletes the other
    EXPECT_EQ(nullptr, manager->getItemDataByUID(1));
    EXPECT_EQ(nullptr, manager->getItemDataByUID(2));
    dialogs.waits.clear();
    for (ZR_LayerItemUnionUnit* row : {first, second})
    {
        row->onResetWnd();
        EXPECT_EQ(nullptr, row->getItemData());
        EXPECT_EQ(0, row->getFragmentID());
        row->onSoldClick(nullptr);
        row->onCheckClick(nullptr);
    }
    EXPECT_TRUE(dialogs.waits.empty());
    EXPECT_TRUE(gerscreens::framesOf(*peer, 10631).empty());
}

TEST_F(ComposeTest, RowIconOpensTheTargetsDetail)
{
    fillComposeBag({{1, 29005, 3, 0}, {2, 29101, 3, 0}});
    ZR_LayerItemUnionUnit* row = rowFor(1);
    ASSERT_NE(nullptr, row);
    row->onCheckClick(nullptr);
    row->setData(ItemManager::getInstance()->getItemDataByUID(2));
    row->onCheckClick(nullptr);
    std::vector<std::string> opened;
    CCArray* children = scene->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child != row)
            opened.push_back(std::string(typeid(*child).name()) + "@" + std::to_string(child->getZOrder()));
    }
    ASSERT_EQ(2u, opened.size());
    EXPECT_NE(std::string::npos, opened[0].find("ZR_LayerGerDetail")) << opened[0];
    EXPECT_NE(std::string::npos, opened[1].find("ZR_LayerItemDetail")) << opened[1];
    EXPECT_NE(std::string::npos, opened[0].find("@4"));
    EXPECT_NE(std::string::npos, opened[1].find("@4"));
}

}  // namespace

}  // namespace test_fragment_compose
