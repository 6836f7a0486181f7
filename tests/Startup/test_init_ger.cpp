// The first general choice from its shipped layouts and offer table: the
// confirmation pop-up, request 10182 and the 10183 results; an accepted choice
// goes on to the demo fight's story part.

#include "NewRoleTestSupport.h"
#include "../Window/DialogTestSupport.h"

#include "DataFixtures.h"
#include "Game/Startup/ZR_LayerGerBuyConfirm.h"
#include "Game/Startup/ZR_SceneInitGer.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneStory.h"

#include "cocoa/CCString.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_init_ger {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace newrole_test;

namespace {

// The layout's control button titled `title` under `node` (depth first).
cocos2d::extension::CCControlButton* buttonTitled(cocos2d::CCNode* node, const std::string& title)
{
    if (cocos2d::extension::CCControlButton* button = dynamic_cast<cocos2d::extension::CCControlButton*>(node))
    {
        cocos2d::CCString* text = button->getTitleForState(cocos2d::extension::CCControlStateNormal);
        if ((text ? std::string(text->getCString()) : std::string()) == title)
            return button;
    }
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (cocos2d::extension::CCControlButton* hit =
                buttonTitled(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), title))
            return hit;
    return nullptr;
}

class InitGerTest : public NewRoleTest {
protected:
    void TearDown() override
    {
        zrtest::RemoveDataFile("xml/chooseger.xb");
        NewRoleTest::TearDown();
    }
    ZR_SceneInitGer* show()
    {
        zr_test::presentScene(ZR_SceneInitGer::scene());
        ZR_SceneInitGer* window = onRunningScene<ZR_SceneInitGer>();
        EXPECT_NE(nullptr, window);
        return window;
    }
    static int enabledButtons(ZR_SceneInitGer* window)
    {
        int n = 0;
        for (int i = 0; i < ZR_SceneInitGer::kChoices; ++i)
            if (window->getButton(i) && window->getButton(i)->isEnabled())
                ++n;
        return n;
    }
    // Opens option `option`'s pop-up and confirms it.
    void choose(ZR_SceneInitGer* window, int option)
    {
        typedef void (ZR_SceneInitGer::*Click)(CCObject*);
        const Click clicks[] = {&ZR_SceneInitGer::onClickOne, &ZR_SceneInitGer::onClickTwo,
                                &ZR_SceneInitGer::onClickThree, &ZR_SceneInitGer::onClickFour};
        // Through a local: gcc 12's bounds check of an array index inside a
        // member-pointer call reads a stale index without optimisation.
        const Click click = clicks[option - 1];
        (window->*click)(nullptr);
        ZR_LayerGerBuyConfirm* popup = childOf<ZR_LayerGerBuyConfirm>(window);
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(option, popup->getOption());
        popup->onGerBuyClick(nullptr, 0);
        EXPECT_EQ(nullptr, childOf<ZR_LayerGerBuyConfirm>(window)) << "the pop-up closes";
    }
};

TEST_F(InitGerTest, ConfirmingTheThirdOfferSendsItsTypeId)
{
    ZR_SceneInitGer* window = show();
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(4u, window->getOfferedGers()->count());
    EXPECT_STREQ("10008", ((CCString*)window->getOfferedGers()->objectAtIndex(2))->getCString());
    EXPECT_EQ(4, enabledButtons(window));

    choose(window, 3);
    ASSERT_TRUE(waitSent(10182, 1));
    EXPECT_EQ((std::vector<std::string>{"27 18"}), sent(10182));
    EXPECT_EQ(0, enabledButtons(window));
    // The confirmation's long wait box, then the request's own of 5 seconds.
    ASSERT_EQ(2u, dialogs.waits.size());
    EXPECT_EQ(999.0f, dialogs.waits[0].seconds);
    EXPECT_EQ(5.0f, dialogs.waits[1].seconds);
}

TEST_F(InitGerTest, ThePopUpTakesTheTouchesMeantForTheCardsBelow)
{
    ZR_SceneInitGer* window = show();
    ASSERT_NE(nullptr, window);
    window_test::Finger finger;
    finger.tap(window->getButton(1));
    ZR_LayerGerBuyConfirm* popup = childOf<ZR_LayerGerBuyConfirm>(window);
    ASSERT_NE(nullptr, popup) << "a tap on the second card opens its pop-up";
    EXPECT_EQ(2, popup->getOption());
    // The fourth card lies outside the pop-up's panel, yet under its guard.
    finger.tap(window->getButton(3));
    EXPECT_EQ(popup, childOf<ZR_LayerGerBuyConfirm>(window));
    EXPECT_EQ(2, popup->getOption());
    // The pop-up's cancel button (right of the two) answers.
    ASSERT_NE(nullptr, buttonTitled(popup, "取消"));
    finger.tap(buttonTitled(popup, "取消"));
    EXPECT_EQ(nullptr, childOf<ZR_LayerGerBuyConfirm>(window));
    EXPECT_TRUE(dialogs.waits.empty());
}

TEST_F(InitGerTest, CancellingSendsNothingAndLeavesTheButtons)
{
    ZR_SceneInitGer* window = show();
    ASSERT_NE(nullptr, window);
    window->onClickFour(nullptr);
    ZR_LayerGerBuyConfirm* popup = childOf<ZR_LayerGerBuyConfirm>(window);
    ASSERT_NE(nullptr, popup);
    popup->onGerBuyCancle(nullptr, 0);
    EXPECT_EQ(nullptr, childOf<ZR_LayerGerBuyConfirm>(window));
    EXPECT_EQ(4, enabledButtons(window));
    EXPECT_TRUE(dialogs.waits.empty());
    // The client sends its requests in order: a later one shows that nothing came before it.
    zrtest::SendRequest(2);
    ASSERT_TRUE(waitSent(2, 1));
    EXPECT_TRUE(sent(10182).empty());
}

TEST_F(InitGerTest, ResultsOneToFour)
{
    struct Row {
        unsigned char result;
        const char* notice;  // "" none
        bool accepted;
    };
    const Row rows[] = {
        {2, "已经领取过了.", false},
        {3, "该武将不能领取.", false},
        {4, "未知错误.", false},
        {9, "", false},
        {1, "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((int)row.result);
        server.answerOnce(10182, zrtest::LoopbackGameServer::Frame(10183, zrtest::Bytes{row.result}));
        ZR_SceneInitGer* window = show();
        ASSERT_NE(nullptr, window);
        window->retain();  // an accepted choice replaces its scene
        dialogs.clear();
        choose(window, 1);
        ASSERT_TRUE(framesUntil([&] { return !window->isWaiting(); }));
        EXPECT_GE(dialogs.removals, 1) << "the wait box closes";
        if (*row.notice) {
            ASSERT_EQ(1u, dialogs.lites.size());
            EXPECT_EQ(row.notice, dialogs.lites[0]);
        } else {
            EXPECT_TRUE(dialogs.lites.empty());
        }
        if (row.accepted) {
            // The first general leads into the demo fight's story part; its
            // part 4 brings the loading.
            EXPECT_EQ(nullptr, childOf<ZR_SceneLoading>(window));
            zr_test::runFrame(0.0f);
            ZR_SceneStory* story = onRunningScene<ZR_SceneStory>();
            ASSERT_NE(nullptr, story);
            EXPECT_EQ(kStoryPart3, story->getPart());
            EXPECT_EQ(nullptr, onRunningScene<ZR_SceneInitGer>());
        } else {
            EXPECT_EQ(nullptr, childOf<ZR_SceneLoading>(window));
            EXPECT_EQ(4, enabledButtons(window)) << "a refused choice may be made again";
        }
        window->release();
    }
    EXPECT_EQ(5u, sent(10182).size());
}

TEST_F(InitGerTest, NoReplyBeforeTheWaitBoxEndsGivesTheButtonsBack)
{
    ZR_SceneInitGer* window = show();
    ASSERT_NE(nullptr, window);
    choose(window, 2);
    ASSERT_EQ(2u, dialogs.waits.size());
    FakeDialogs::Wait wait = dialogs.waits[1];
    ASSERT_TRUE(wait.target && wait.callback);
    EXPECT_EQ(0, enabledButtons(window));
    (wait.target->*wait.callback)();
    EXPECT_FALSE(window->isWaiting());
    EXPECT_EQ(4, enabledButtons(window));
}

TEST_F(InitGerTest, MissingOffersSendNothingAndLockNothing)
{
    // Two offers, the second not a type id.
    zrtest::WriteScrambledDataFile("xml/chooseger.xb",
                                   "<chooseger><ger typeid=\"10001\"/><ger name=\"x\" typeid=\"10002\"/>"
                                   "<hero typeid=\"10003\"/><ger typeid=\"70000\"/></chooseger>");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_SceneInitGer* window = show();
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(2u, window->getOfferedGers()->count());
    unsigned short id = 0;
    EXPECT_TRUE(window->offerAt(0, id));
    EXPECT_EQ(10001, id);
    EXPECT_FALSE(window->offerAt(1, id)) << "70000 is no 16-bit type id";

    // A button without its offer opens nothing.
    window->onClickThree(nullptr);
    EXPECT_EQ(nullptr, childOf<ZR_LayerGerBuyConfirm>(window));
    ASSERT_EQ(1u, dialogs.lites.size());
    EXPECT_EQ("该武将不能领取.", dialogs.lites[0]);

    // Indexes past the list close the confirmation's wait box instead of sending.
    for (int index : {-1, 2, 3, 4, 100}) {
        SCOPED_TRACE(index);
        dialogs.clear();
        window->chooseGerback(index);
        EXPECT_EQ(1, dialogs.removals);
        EXPECT_EQ(1u, dialogs.lites.size());
        EXPECT_EQ(4, enabledButtons(window));
    }
    zrtest::SendRequest(2);
    ASSERT_TRUE(waitSent(2, 1));
    EXPECT_TRUE(sent(10182).empty());
}

}  // namespace

}  // namespace test_init_ger
