// The chat button, the speaker board and the gag list: edge snapping and the
// drag threshold, the "active" loop, the board's gag, friend, compare and mail
// actions, and the gag list's rows.

#include "ChatTestSupport.h"
#include "support/CCPointExtension.h"

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "actions/CCActionManager.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "support/CCPointExtension.h"

#include "Game/Role/ZR_LayerMain.h"
#include "Game/Social/ZR_LayerChatBoard.h"
#include "Game/Social/ZR_LayerChatList.h"
#include "Game/Social/ZR_LayerChatMain.h"
#include "Game/Social/ZR_LayerGagList.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "support/CCPointExtension.h"

namespace test_chat_button {

// Runs the chat button, the speaker's board and the gag list on the test stage and checks both
// what they show and what they send. drag feeds touches through the director's dispatcher, so the
// button gets them the way it gets real ones; the board and the gag list are driven by calling
// their click handlers. The chat window is looked up by tag 111. Requests are compared as hex
// payloads, with fence called before sent reads them.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace chattest;

namespace {

// A touch that goes down at `from`, moves by each step and comes up, in GL points.
void drag(CCPoint from, const std::vector<CCPoint>& steps)
{
    CCDirector* director = CCDirector::sharedDirector();
    const float H = director->getWinSize().height;
    CCTouch* touch = new CCTouch();
    // Touch info has y running down from the top while the steps are GL points with y up, so y is
    // flipped: at a height of 480, 30 becomes 450.
    touch->setTouchInfo(0, from.x, H - from.y);
    CCSet set;
    set.addObject(touch);
    CCTouchDispatcher* dispatcher = director->getTouchDispatcher();
    dispatcher->touchesBegan(&set, NULL);
    CCPoint at = from;
    for (const CCPoint& step : steps)
    {
        // Steps add up from the last point, not from the start: (3,0), (0,-3), (-3,3) ends where
        // it began.
        at = ccpAdd(at, step);
        touch->setTouchInfo(0, at.x, H - at.y);
        dispatcher->touchesMoved(&set, NULL);
    }
    dispatcher->touchesEnded(&set, NULL);
    // Drops the reference from new; the set holds its own and lets go of it when it goes out of
    // scope.
    touch->release();
}

class ChatButtonTest : public ChatTest
{
protected:
    ZR_LayerChatMain* button()
    {
        ZR_LayerChatMain* b = ZR_LayerChatMain::create();
        EXPECT_TRUE(b && b->getSprite() && b->getRootNode());
        if (b)
            scene->addChild(b, 2, 110);
        zrtest::PumpFrames(1);
        return b;
    }
    // Measured through the sprite's own space, so it still hits the button after a snap has moved
    // it.
    static CCPoint middleOf(ZR_LayerChatMain* b)
    {
        const CCSize s = b->getSprite()->getContentSize();
        return b->getSprite()->convertToWorldSpace(CCPoint(s.width / 2, s.height / 2));
    }
    CCNode* chatWindow() { return scene->getChildByTag(111); }
};

}  // namespace

TEST_F(ChatButtonTest, ALetGoButtonSnapsToItsNearestEdgeKeptOnScreen)
{
    // Half the button is 20 by 25, so its centre may lie at x 20 to 300 and y 25 to 455. The
    // nearest edge sets one coordinate and the other is only clamped: (30,10) is 10 from the
    // bottom and 30 from the left, so y becomes 25 and x stays 30.
    const CCSize screen(320, 480), b(40, 50);
    const struct
    {
        CCPoint p;
        CCPoint want;
    } cases[] = {
        {{10, 240}, {20, 240}},     // left
        {{300, 100}, {300, 100}},   // right
        {{315, 100}, {300, 100}},   // right, beyond the edge
        {{160, 30}, {160, 25}},     // bottom
        {{160, 470}, {160, 455}},   // top
        {{30, 10}, {30, 25}},       // bottom-left corner, bottom nearer
        {{5, 40}, {20, 40}},        // bottom-left corner, left nearer
        {{5, 5}, {20, 25}},         // a tie: left wins, kept above the bottom
        {{318, 478}, {300, 455}},   // top-right corner: right nearer, below the top
        {{10, 470}, {20, 455}},     // top-left corner, left nearer
        {{160, 240}, {20, 240}},    // the middle: left and right tie at 160, left wins
        {{-20, 240}, {20, 240}},    // off the left edge
    };
    for (const auto& c : cases)
    {
        const CCPoint got = ZR_LayerChatMain::snapPosition(c.p, b, screen);
        EXPECT_FLOAT_EQ(c.want.x, got.x) << c.p.x << "," << c.p.y;
        EXPECT_FLOAT_EQ(c.want.y, got.y) << c.p.x << "," << c.p.y;
    }
}

TEST_F(ChatButtonTest, MovesOfThreePointsStillTapAndLongerOnesDrag)
{
    // The limit holds for each axis apart: in the second case the touch is at (3,-3) after two
    // moves, about 4.2 from its start, and it still taps. A move of 3.5 along one axis is already
    // a drag.
    const struct
    {
        std::vector<CCPoint> moves;
        bool opens;
    } cases[] = {
        {{}, true},
        {{{3, 0}, {0, -3}, {-3, 3}}, true},
        {{{3.5f, 0}}, false},
        {{{0, -4}}, false},
        {{{1, 1}, {-20, -40}}, false},
    };
    for (const auto& c : cases)
    {
        ZR_LayerChatMain* b = button();
        ASSERT_NE(nullptr, b);
        drag(middleOf(b), c.moves);
        EXPECT_EQ(c.opens, chatWindow() != nullptr) << c.moves.size();
        EXPECT_EQ(!c.opens, b->isDragged());
        // Either way the button comes to rest on an edge.
        zrtest::PumpFrames(10, 0.05f);
        const CCPoint p = b->getRootNode()->getPosition();
        const CCSize s = b->getSprite()->getContentSize();
        const CCSize W = CCDirector::sharedDirector()->getWinSize();
        // The centre rests half a sprite from an edge. One match is enough, since the other
        // coordinate is free along that edge.
        const bool onEdge = p.x == s.width / 2 || p.x == W.width - s.width / 2 || p.y == s.height / 2 ||
                            p.y == W.height - s.height / 2;
        EXPECT_TRUE(onEdge) << p.x << "," << p.y;
        if (CCNode* w = chatWindow())
            w->removeFromParentAndCleanup(true);
        b->removeFromParentAndCleanup(true);
    }
}

TEST_F(ChatButtonTest, PushesWithTheWindowClosedMakeItActiveUntilItOpens)
{
    ZR_LayerChatMain* b = button();
    ASSERT_NE(nullptr, b);
    EXPECT_FALSE(b->isActive());
    reply(12603, record({1, "甲", "一", 1, 11}), chat(), b);
    EXPECT_TRUE(b->isActive());
    zrtest::PumpFrames(60, 0.05f);
    EXPECT_TRUE(b->isActive()) << "the loop goes on";
    drag(middleOf(b), {});
    ASSERT_NE(nullptr, chatWindow());
    EXPECT_FALSE(b->isActive());
    EXPECT_EQ(111, chatWindow()->getTag());
    EXPECT_EQ(7, chatWindow()->getZOrder());
    reply(12603, record({1, "甲", "二", 2, 11}), chat(), b);
    EXPECT_FALSE(b->isActive()) << "a push while the window is open";

    // While the window is open, or something lies over the hub, the button takes no touches.
    drag(middleOf(b), {{0, -60}});
    EXPECT_FALSE(b->isDragged());
    chatWindow()->removeFromParentAndCleanup(true);
    CCLayer* over = CCLayer::create();
    scene->addChild(over, 5);
    const CCPoint before = b->getRootNode()->getPosition();
    drag(middleOf(b), {{0, -60}});
    // No frame runs between the two readings, so only the touch itself could have moved the
    // button.
    EXPECT_EQ(before.y, b->getRootNode()->getPositionY());
    EXPECT_EQ(nullptr, chatWindow());
}

namespace {

class ChatBoardTest : public ChatTest
{
protected:
    // Added to whichever scene is running, since one test swaps in the hub's scene first. Order 7
    // and tag 111 are those the window has when the button opens it, so a lookup by tag finds this
    // one too.
    ZR_LayerChatList* openChat()
    {
        chat()->setAskWorldRecentList(true);
        ZR_LayerChatList* window = ZR_LayerChatList::create(1);
        EXPECT_NE(nullptr, window);
        if (window)
            CCDirector::sharedDirector()->getRunningScene()->addChild(window, 7, 111);
        zrtest::PumpFrames(1);
        return window;
    }
    // The speaker is 甲 with id 11, the 00 00 00 0B in the requests below. Pushing makes the board
    // the chat window's sub-layer, which is how the tests see it close.
    ZR_LayerChatBoard* board(ZR_LayerChatList* window)
    {
        ZR_LayerChatBoard* b = ZR_LayerChatBoard::create("甲", 11);
        EXPECT_TRUE(b && b->getNameLabel());
        if (b && window)
            window->pushLayer(b, false);
        return b;
    }
};

}  // namespace

TEST_F(ChatBoardTest, GaggingClosesTheBoardAndTheSpeakerLeavesTheList)
{
    push({1, "甲", "一", 1, 11});
    push({1, "乙", "二", 2, 12});
    ZR_LayerChatList* window = openChat();
    ZR_LayerChatBoard* b = board(window);
    ASSERT_TRUE(window && b);
    EXPECT_STREQ("甲", b->getNameLabel()->getString());
    b->onGagClick(nullptr, 0);
    EXPECT_EQ(nullptr, window->getSubLayer());
    EXPECT_TRUE(gerscreens::all<ZR_LayerChatBoard>(window).empty());
    EXPECT_TRUE(chat()->isCheckIsInGAG("甲"));
    // The list is rebuilt before it is read; the gagged speaker's message is then left out and one
    // of the two remains.
    window->resetScrollView();
    ASSERT_EQ(1u, window->getShownArray()->count());
    EXPECT_STREQ("乙", static_cast<ZR_ChatData*>(window->getShownArray()->objectAtIndex(0))->getRoleName());
    fence();
    // The request carries only the name as a counted string, no id: 00 03 and the three UTF-8
    // bytes of 甲.
    EXPECT_EQ((std::vector<std::string>{hex(str("甲"))}), sent(12604));
}

TEST_F(ChatBoardTest, FriendAndCompareLeaveTheBoardOpen)
{
    ZR_LayerChatList* window = openChat();
    ZR_LayerChatBoard* b = board(window);
    ASSERT_TRUE(window && b);
    b->onAddFriendClick(nullptr, 0);
    b->onCompareClick(nullptr, 0);
    EXPECT_EQ(b, window->getSubLayer());
    fence();
    EXPECT_EQ((std::vector<std::string>{"00 00 00 0B"}), sent(11708));
    // The compare request carries two zero bytes after the id, which the friend request does not.
    EXPECT_EQ((std::vector<std::string>{"00 00 00 0B 00 00"}), sent(10419));
    ASSERT_FALSE(dialogs.waits.empty());
    EXPECT_EQ(15.0f, dialogs.waits.front().second);

    // The role's own id is refused at once.
    dialogs.lites.clear();
    EXPECT_FALSE(ZR_FriendManager::getInstance()->cs_friend_add(kOwnId));
    EXPECT_EQ(std::vector<std::string>{"不能添加自己"}, dialogs.lites);
    b->onCloseClick(nullptr);
    EXPECT_EQ(nullptr, window->getSubLayer());
}

TEST_F(ChatBoardTest, MailFromTheHubPutsTheComposeWindowInTheMainScreensPlaceWithoutAskingForFriends)
{
    CCScene* hubScene = ZR_SceneMain::scene();
    ASSERT_NE(nullptr, hubScene);
    CCDirector::sharedDirector()->replaceScene(hubScene);
    // replaceScene takes effect only when the director runs its next frame, so frames are run
    // before the chat window is added to the running scene.
    zrtest::PumpFrames(2);
    ZR_SceneMain* hub = dynamic_cast<ZR_SceneMain*>(hubScene->getChildByTag(kZRSceneMainTag));
    ASSERT_NE(nullptr, hub);
    ZR_LayerChatList* window = openChat();
    ZR_LayerChatBoard* b = board(window);
    ASSERT_TRUE(window && b);
    b->onMailClick(nullptr, 0);
    zrtest::PumpFrames(2);
    EXPECT_EQ(nullptr, hubScene->getChildByTag(111)) << "the chat window is gone";
    ZR_MailEdit* compose = dynamic_cast<ZR_MailEdit*>(hub->getSubLayer());
    ASSERT_NE(nullptr, compose);
    EXPECT_EQ("甲", compose->getDefaultName());
    EXPECT_TRUE(dynamic_cast<ZR_LayerMain*>(compose->getLogicParent()));
    EXPECT_TRUE(compose->isRunning());
    fence();
    EXPECT_TRUE(sent(11701).empty()) << "no friend list is asked for";
    // Closing it brings the main screen back.
    compose->OnClickClose(nullptr);
    zrtest::PumpFrames(1);
    EXPECT_TRUE(dynamic_cast<ZR_LayerMain*>(hub->getSubLayer()));
}

TEST_F(ChatBoardTest, MailOutsideTheHubFirstMakesTheHub)
{
    ZR_LayerChatList* window = openChat();
    ZR_LayerChatBoard* b = board(window);
    ASSERT_TRUE(window && b);
    b->onMailClick(nullptr, 0);
    zrtest::PumpFrames(3);
    // Read after the frames, because the scene the chat window was opened in is no longer the
    // running one.
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    ZR_SceneMain* hub = dynamic_cast<ZR_SceneMain*>(running->getChildByTag(kZRSceneMainTag));
    ASSERT_NE(nullptr, hub);
    ZR_MailEdit* compose = dynamic_cast<ZR_MailEdit*>(hub->getSubLayer());
    ASSERT_NE(nullptr, compose);
    EXPECT_EQ("甲", compose->getDefaultName());
    fence();
    EXPECT_TRUE(sent(11701).empty());
}

TEST_F(ChatBoardTest, TheGagListShowsTheNamesInOrderAndLiftsAGagAtOnce)
{
    // Written straight into the data, without a gag request; the order added is the order the rows
    // must have.
    for (const char* name : {"甲", "乙", "丙"})
        chat()->getGagArray()->addObject(CCString::create(name));
    ZR_LayerChatList* window = openChat();
    ASSERT_NE(nullptr, window);
    window->onGogClicked(nullptr, 0);
    ZR_LayerGagList* list = dynamic_cast<ZR_LayerGagList*>(window->getSubLayer());
    ASSERT_TRUE(list && list->getTableView());
    zrtest::PumpFrames(1);
    auto rows = [&]() {
        std::vector<std::string> out;
        for (unsigned int i = 0; i < list->numberOfCellsInTableView(list->getTableView()); ++i)
        {
            // A row the table has no cell for, or a cell without a unit, becomes a marker instead
            // of being skipped, so the list keeps one entry per row.
            CCTableViewCell* cell = list->getTableView()->cellAtIndex(i);
            std::vector<ZR_NodeGagUnit*> r = cell ? gerscreens::all<ZR_NodeGagUnit>(cell) : std::vector<ZR_NodeGagUnit*>();
            out.push_back(r.empty() ? "<none>" : std::string(r.front()->getNameLabel()->getString()));
        }
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"甲", "乙", "丙"}), rows());
    // Each index counts in the list as it stands at that step: 1 of three removes 乙, then 0
    // removes 甲 and 0 again removes 丙.
    for (const auto& step : std::vector<std::pair<unsigned int, std::vector<std::string>>>{
             {1, {"甲", "丙"}}, {0, {"丙"}}, {0, {}}})
    {
        // Fetched anew for each step, as the rows shift after a removal and a kept cell could
        // stand for another name.
        CCTableViewCell* cell = list->getTableView()->cellAtIndex(step.first);
        ASSERT_NE(nullptr, cell);
        gerscreens::all<ZR_NodeGagUnit>(cell).front()->onDelClick(nullptr);
        zrtest::PumpFrames(1);
        EXPECT_EQ(step.second, rows());
        EXPECT_EQ(step.second, names(chat()->getGagArray()));
    }
    EXPECT_EQ(list, window->getSubLayer()) << "the window stays open when empty";
    list->onCloseClick(nullptr);
    EXPECT_EQ(nullptr, window->getSubLayer());
    fence();
    EXPECT_EQ((std::vector<std::string>{hex(str("乙")), hex(str("甲")), hex(str("丙"))}), sent(12605));
}

}  // namespace test_chat_button
