// The card-draw view and its cards on their shipped layouts: the buttons of
// each state behind the VIP gate of open all, the price of a draw, the item
// push's partial refresh, a whole draw with its shuffle, flip and reward
// pop-up (only inside the events hall), and opening all at turn 3.

#include "CallGeneralViewTestSupport.h"
#include "SocketClient.h"

#include "../Window/DialogTestSupport.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "ZR_GameInfo.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_Message.h"
#include "SocketClient.h"

#include <gtest/gtest.h>
#include "SocketClient.h"

namespace test_call_general_view {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace calltest;

namespace {

typedef std::vector<std::string> Names;

// Six open cards: three generals, an item, 5000 coin and 50 gold.
const std::string kFresh = U16(0) + U16(6) + Card(1, 10001) + Card(1, 10002) + Card(2, 11001) + Card(4, 5000) +
                           Card(1, 10003) + Card(3, 50);
// Turn 3: 10002 taken at 1 and 50 gold at 4, four open.
const std::string kTurn3 = U16(2) + At(1, 1, 10002) + At(4, 3, 50) + U16(4) + Card(1, 10001) + Card(2, 11001) +
                           Card(4, 5000) + Card(1, 10003);
// Turn 2: 11001 taken at 2.
const std::string kTurn2 = U16(1) + At(2, 2, 11001) + U16(5) + Card(1, 10001) + Card(1, 10002) + Card(4, 5000) +
                           Card(1, 10003) + Card(3, 50);
// All six taken.
const std::string kAllTaken = U16(6) + At(0, 1, 10001) + At(1, 1, 10002) + At(2, 2, 11001) + At(3, 4, 5000) +
                              At(4, 1, 10003) + At(5, 3, 50) + U16(0);

const float kFrame = 1.0f / 60.0f;

class CallGeneralView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadTables());
        zrtest::UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_Message::setSink(&dialogs);
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        scene = zr_test::presentEmptyScene();
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        ZR_RoleData::getInstance()->setLevel(25);
        ZR_RoleData::getInstance()->setVipLevel(kOpenAllVip);
        ZR_CallGeneralData::destroyInstance();
        data = ZR_CallGeneralData::getInstance();
        setTalismans(0);
        ZR_CallGeneralMainView::setRandomSource([] { return 6; });
    }
    void TearDown() override
    {
        if (scene)
            scene->removeAllChildrenWithCleanup(true);
        zr_test::runFrame(0.0f);
        ZR_CallGeneralMainView::setRandomSource(nullptr);
        ZR_CallGeneralData::destroyInstance();
        ItemManager::destroyInstance();
        ZR_GerManager::destroyInstance();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        stage.reset();
        ZR_Message::setSink(nullptr);
        SocketClient::destroyInstance();
    }
    // `count` talismans in the bag, in one stack.
    void setTalismans(unsigned int count)
    {
        ItemManager* bag = ItemManager::getInstance();
        bag->getItemDataArray()->removeAllObjects();
        if (count > 0)
        {
            ItemData* stack = new ItemData();
            stack->setItemUID(1);
            stack->setItemID(kTalisman);
            stack->setItemNumber(count);
            bag->getItemDataArray()->addObject(stack);
            stack->release();
        }
        bag->updateSubArray();
    }
    // The view in the events hall (or straight on the scene), settled.
    ProbeView* open(bool inHall)
    {
        ProbeView* view = ProbeView::make();
        EXPECT_NE(nullptr, view);
        if (!view)
            return nullptr;
        if (inHall)
        {
            hall = calltest::BareHall::create();
            scene->addChild(hall);
            hall->addChild(view);
        }
        else
        {
            hall = nullptr;
            scene->addChild(view);
        }
        frames(2);
        return view;
    }
    static void frames(int n) { zr_test::runFrames(n, kFrame); }
    // The reward pop-up on the hall, or anywhere on the scene.
    ZR_LayerRewardOne* popup()
    {
        std::vector<ZR_LayerRewardOne*> found;
        find(scene, found);
        return found.empty() ? nullptr : found.front();
    }
    static void find(CCNode* node, std::vector<ZR_LayerRewardOne*>& out)
    {
        if (ZR_LayerRewardOne* p = dynamic_cast<ZR_LayerRewardOne*>(node))
            out.push_back(p);
        CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            find(static_cast<CCNode*>(children->objectAtIndex(i)), out);
    }
    // A tap of the finger on a button through the touch dispatcher.
    static void tap(CCControlButton* button)
    {
        ASSERT_NE(nullptr, button);
        window_test::Finger finger;
        finger.tap(button);
    }
    // A tap on the middle of a card (its layout stands around its origin).
    static void tap(ZR_CallGeneralCard* card)
    {
        ASSERT_NE(nullptr, card);
        const CCPoint middle = card->convertToWorldSpace(CCPoint(0, 0));
        window_test::Finger finger;
        finger.tap(middle.x, middle.y);
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    CCScene* scene = nullptr;
    ZR_LayerAllEvent* hall = nullptr;
    Dialogs dialogs;
    ZR_CallGeneralData* data = nullptr;
};

TEST_F(CallGeneralView, ButtonsByStateBehindTheVipGate)
{
    const struct Case {
        const char* what;
        std::string set;
        bool shuffled;
        int state;
        Names atLimit;  // VIP at the open-all limit
        Names below;    // VIP one under it
    } cases[] = {
        {"fresh set", kFresh, false, 0, {"Refresh", "RefreshOrGiveUpCost", "Start"}, {}},
        {"shuffled, nothing drawn", kFresh, true, 1, {"GiveUp", "RefreshOrGiveUpCost", "Openall", "OpenAllNode"},
         {"GiveUp", "RefreshOrGiveUpCost"}},
        {"drawn, face up", kTurn2, false, 2, {"GiveUp", "RefreshFree", "Resume", "ResumeFree"}, {}},
        {"drawn, shuffled", kTurn3, true, 3, {"GiveUp", "RefreshFree", "Openall", "OpenAllNode"},
         {"GiveUp", "RefreshFree"}},
        {"all taken", kAllTaken, false, 4, {"RefreshFree", "Reset"}, {}},
        {"all taken, flag set", kAllTaken, true, 4, {"RefreshFree", "Reset"}, {}},
    };
    ProbeView* view = open(true);
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(view->allBound());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Deliver(11102, c.set);
        data->setcanCallGeneral(c.shuffled);
        ASSERT_EQ(c.state, data->queryCurrentCallGeneralState());
        for (int vip : {kOpenAllVip, kOpenAllVip + 5, kOpenAllVip - 1})
        {
            SCOPED_TRACE(vip);
            ZR_RoleData::getInstance()->setVipLevel((unsigned char)vip);
            view->setButtonsEnable(false);
            view->onResetWnd();
            EXPECT_EQ(vip < kOpenAllVip && !c.below.empty() ? c.below : c.atLimit, view->shown());
            EXPECT_EQ((Names{"GiveUp", "Refresh", "Reset", "Resume", "Start", "Openall"}), view->enabled());
        }
        // Open cards lie face down only while shuffled.
        std::string sides;
        for (int pos = 0; pos < 6; ++pos)
            sides += c.shuffled && c.state != 4 && !data->queryCallGeneralCard(pos)->getIsTaked() ? "b" : "F";
        EXPECT_EQ(sides, view->sides());
        EXPECT_EQ(std::to_string(data->queryAllCallGeneralNumber(data->queryCurrentCallGeneralTurn())),
                  view->openAllCost());
        if (c.state != 1 && c.state != 3)
            EXPECT_EQ(ZR_GameInfo::GetDescription("callgeneral_state_des.xml", c.state), view->line());
    }
}

TEST_F(CallGeneralView, PriceOfTheDrawByTalismansOwned)
{
    // Turn 1 takes 5 talismans; a missing one is paid with 20 gold.
    ASSERT_EQ(5, kPrice[1]);
    ASSERT_EQ(20, kRatio[1]);
    const struct {
        unsigned int have;
        const char* line;
    } cases[] = {
        {0, "本次抽取需要消耗元宝100。"},
        {2, "本次抽取需要消耗神兵符2个+元宝60 "},
        {5, "本次抽取需要消耗神兵符5个。"},
        {7, "本次抽取需要消耗神兵符5个。"},
    };
    Deliver(11102, kFresh);
    data->setcanCallGeneral(true);
    ProbeView* view = open(false);
    ASSERT_NE(nullptr, view);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.have);
        setTalismans(c.have);
        view->onResetWnd();
        EXPECT_EQ(c.line, view->line());
        EXPECT_EQ(std::to_string(c.have), view->have());
        EXPECT_EQ("625", view->openAllCost());
    }
    // Turn 3 (state 3) prices row 3: 40 talismans at 3 gold.
    Deliver(11102, kTurn3);
    data->setcanCallGeneral(true);
    setTalismans(30);
    view->onResetWnd();
    EXPECT_EQ("本次抽取需要消耗神兵符30个+元宝30 ", view->line());
    EXPECT_EQ("600", view->openAllCost());
}

TEST_F(CallGeneralView, ItemPushRefreshesOnlyTheCountsAndTheLine)
{
    Deliver(11102, kFresh);
    data->setcanCallGeneral(true);
    setTalismans(2);
    ProbeView* view = open(true);
    ASSERT_NE(nullptr, view);
    ASSERT_EQ("bbbbbb", view->sides());
    ASSERT_EQ("2", view->have());
    // Left as they are by the push: a card turned up, a button hidden, the buttons off.
    view->getCard(3)->setIsFront(true);
    view->button("Openall")->setVisible(false);
    view->setButtonsEnable(false);

    setTalismans(7);
    DeliverToView(view, 10614, "");
    EXPECT_EQ("7", view->have());
    EXPECT_EQ("本次抽取需要消耗神兵符5个。", view->line());
    EXPECT_EQ("625", view->openAllCost());
    EXPECT_EQ("bbbFbb", view->sides());
    EXPECT_EQ((Names{"GiveUp", "RefreshOrGiveUpCost", "OpenAllNode"}), view->shown());
    EXPECT_EQ(Names{}, view->enabled());
    EXPECT_EQ(std::vector<std::string>{}, dialogs.lines);
}

TEST_F(CallGeneralView, AWholeDrawAnnouncesTheCardOnlyInTheEventsHall)
{
    for (bool inHall : {true, false})
    {
        SCOPED_TRACE(inHall ? "in the events hall" : "elsewhere (the shop)");
        scene->removeAllChildrenWithCleanup(true);
        zr_test::runFrame(0.0f);
        ZR_CallGeneralData::destroyInstance();
        data = ZR_CallGeneralData::getInstance();
        setTalismans(7);
        Deliver(11102, kFresh);
        ProbeView* view = open(inHall);
        ASSERT_NE(nullptr, view);
        ASSERT_EQ("FFFFFF", view->sides());
        ASSERT_EQ((Names{"Refresh", "RefreshOrGiveUpCost", "Start"}), view->shown());
        dialogs.lines.clear();

        // Start: the cards turn their backs, then the table shuffles.
        tap(view->button("Start"));
        EXPECT_TRUE(view->isBusy());
        EXPECT_EQ(Names{}, view->enabled());
        frames(20);  // the flips (0.3 s)
        EXPECT_EQ("bbbbbb", view->sides());
        EXPECT_EQ("changecard3", view->runningTimeline());  // 6 % 4 + 1
        EXPECT_EQ(0, data->queryCurrentCallGeneralState());
        tap(view->button("Start"));  // busy: a second shuffle does not start
        frames(50);  // the shuffle (0.8 s)
        EXPECT_FALSE(view->isBusy());
        EXPECT_EQ(1, data->queryCurrentCallGeneralState());
        EXPECT_EQ("bbbbbb", view->sides());
        EXPECT_EQ((Names{"GiveUp", "RefreshOrGiveUpCost", "Openall", "OpenAllNode"}), view->shown());
        EXPECT_EQ("本次抽取需要消耗神兵符5个。", view->line());
        EXPECT_EQ((std::vector<std::string>{"wait   60", "wait   60", "remove"}), dialogs.lines);

        // A tap on the third card draws it.
        dialogs.lines.clear();
        tap(view->getCard(2));
        EXPECT_EQ(2, data->getTakePos());
        EXPECT_EQ(std::vector<std::string>{"wait  60"}, dialogs.lines);

        // The server's card for that place: 11001.
        dialogs.lines.clear();
        DeliverToView(view, 11106, U8(1) + U8(2) + U16(1) + Card(2, 11001));
        EXPECT_EQ((std::vector<std::string>{"remove", "blocker 60"}), dialogs.lines);
        EXPECT_EQ("2", view->have());
        EXPECT_EQ(Names{}, view->enabled());
        EXPECT_EQ(nullptr, popup());
        frames(25);  // its flip
        EXPECT_EQ(2, data->queryCurrentCallGeneralState());
        EXPECT_EQ((std::vector<std::string>{"remove", "blocker 60", "remove"}), dialogs.lines);
        EXPECT_EQ((Names{"GiveUp", "RefreshFree", "Resume", "ResumeFree"}), view->shown());

        ZR_LayerRewardOne* shown = popup();
        if (!inHall)
        {
            EXPECT_EQ(nullptr, shown);
            EXPECT_EQ("FFFFFF", view->sides());
            continue;
        }
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(hall, shown->getParent());
        EXPECT_EQ(shown, hall->getSubLayer());
        EXPECT_EQ(1, shown->getType());
        EXPECT_EQ(11001, shown->getTypeID());
        EXPECT_EQ(1u, shown->getNum());
        EXPECT_EQ(10001, shown->getShareType());

        // Its confirm turns the cards left face up with a flip.
        shown->onCommitClicked(nullptr, 0);
        frames(2);
        EXPECT_EQ("bbFbbb", view->sides());
        frames(25);
        EXPECT_EQ("FFFFFF", view->sides());
        EXPECT_EQ(nullptr, popup());
        EXPECT_EQ(2, data->queryCurrentCallGeneralState());
    }
}

TEST_F(CallGeneralView, OpenAllAtTurnThree)
{
    setTalismans(800);
    Deliver(11102, kTurn3);
    ProbeView* view = open(true);
    ASSERT_NE(nullptr, view);
    data->setcanCallGeneral(true);
    view->onResetWnd();
    ASSERT_EQ("bFbbFb", view->sides());
    ASSERT_EQ((Names{"GiveUp", "RefreshFree", "Openall", "OpenAllNode"}), view->shown());
    ASSERT_EQ("600", view->openAllCost());

    // Short of gold: the manager's pay prompt; the view stays as it is.
    dialogs.lines.clear();
    tap(view->button("Openall"));
    EXPECT_EQ(std::vector<std::string>{"wait " + ZR_GameInfo::GetDescription("gameinfo.xml", 0) + " 15"},
              dialogs.lines);
    DeliverToView(view, 11121, U8(2));
    EXPECT_EQ("bFbbFb", view->sides());
    EXPECT_EQ((Names{"GiveUp", "Refresh", "Reset", "Resume", "Start", "Openall"}), view->enabled());
    EXPECT_EQ(3, data->queryCurrentCallGeneralState());

    dialogs.lines.clear();
    DeliverToView(view, 11121,
                  U8(1) + U16(4) + At(0, 1, 10001) + At(2, 2, 11001) + At(3, 4, 5000) + At(5, 1, 10003));
    EXPECT_EQ((std::vector<std::string>{"remove", "blocker 60"}), dialogs.lines);
    EXPECT_EQ("200", view->have());  // rows 3 to 6
    EXPECT_EQ(Names{}, view->enabled());
    frames(25);
    EXPECT_EQ(4, data->queryCurrentCallGeneralState());
    EXPECT_EQ("FFFFFF", view->sides());
    EXPECT_EQ((Names{"RefreshFree", "Reset"}), view->shown());
    EXPECT_EQ((std::vector<std::string>{"remove", "blocker 60", "remove"}), dialogs.lines);
    EXPECT_EQ(nullptr, popup());  // no pop-up after open all
}

// A card alone, its labels in reach.
class ProbeCard : public ZR_CallGeneralCard
{
public:
    static ProbeCard* make(int index)
    {
        ProbeCard* card = new ProbeCard();
        if (!card->init())
        {
            delete card;
            return nullptr;
        }
        card->autorelease();
        card->setIndex(index);
        return card;
    }
    std::string consume() const { return m_pConsume ? m_pConsume->getString() : "<unbound>"; }
    std::string reward() const { return m_pReward ? m_pReward->getString() : "<unbound>"; }
    bool takedShown() const { return m_pTaked && m_pTaked->isVisible(); }
};

TEST_F(CallGeneralView, CardsShowTheirSlotAndTapsOpenTheDetailOrDraw)
{
    setTalismans(7);
    Deliver(11102, kTurn2);
    ItemManager* items = ItemManager::getInstance();
    const std::string talisman = items->getItemNameByTid(kTalisman);
    ASSERT_FALSE(talisman.empty());
    const struct {
        int index;
        std::string reward;
        bool taken;
    } cards[] = {
        {0, std::string(ZR_GerManager::getInstance()->getGerTempleteByID(10001)->getGerName()) + ":1", false},
        {2, items->getItemNameByTid(11001) + ":1", true},
        {3, items->getItemNameByTid(21100) + ":5000", false},
        {5, items->getItemNameByTid(21101) + ":50", false},  // wire kind 3 with 50
    };
    for (const auto& c : cards)
    {
        SCOPED_TRACE(c.index);
        ProbeCard* card = ProbeCard::make(c.index);
        ASSERT_NE(nullptr, card);
        EXPECT_EQ(c.reward, card->reward());
        EXPECT_EQ(c.taken, card->takedShown());
        // The back prices the next draw: turn 2.
        EXPECT_EQ(talisman + ":" + std::to_string(kPrice[2]), card->consume());
    }
    // After the second draw every back prices the third.
    Deliver(11102, kTurn3);
    EXPECT_EQ(talisman + ":" + std::to_string(kPrice[3]), ProbeCard::make(0)->consume());

    Deliver(11102, kTurn2);
    ProbeView* view = open(true);
    ASSERT_NE(nullptr, view);
    ZR_CallGeneralCard* coin = view->getCard(3);
    ASSERT_NE(nullptr, coin);
    const unsigned int before = scene->getChildrenCount();
    // What a tap put on the running scene (taken off again, so that it takes no later tap).
    auto opened = [&]() -> std::string {
        if (scene->getChildrenCount() == before)
            return "";
        CCNode* top = static_cast<CCNode*>(scene->getChildren()->lastObject());
        std::string what = dynamic_cast<ZR_LayerGerDetail*>(top)    ? "general detail"
                           : dynamic_cast<ZR_LayerItemDetail*>(top) ? "item detail"
                                                                    : "other";
        what += " z" + std::to_string(top->getZOrder());
        top->removeFromParentAndCleanup(true);
        return what;
    };
    // Face up while no draw is permitted: the detail opens on the running scene.
    tap(coin);
    EXPECT_EQ("item detail z4", opened());
    tap(view->getCard(0));
    EXPECT_EQ("general detail z4", opened());
    // Face down while no draw is permitted: nothing.
    coin->setIsFront(false);
    tap(coin);
    EXPECT_EQ("", opened());
    // While a draw is permitted a taken card opens its detail, an open one is drawn.
    data->setcanCallGeneral(true);
    view->onResetWnd();
    dialogs.lines.clear();
    tap(view->getCard(2));
    EXPECT_EQ("item detail z4", opened());
    EXPECT_EQ(std::vector<std::string>{}, dialogs.lines);
    tap(coin);
    EXPECT_EQ(3, data->getTakePos());
    EXPECT_EQ(std::vector<std::string>{"wait  60"}, dialogs.lines);
}

}  // namespace

}  // namespace test_call_general_view
