// The two pass-reward screens from their shipped layouts: the HuaRong card
// flip (the claim, the faces placed under the cards, the reward pop-up, the
// other two cards, the next reward level) and the Changban pass-reward pop-up
// with the decoding of its reply.

#include "../Role/HubScreensTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "../Window/DialogTestSupport.h"
#include "DataFixtures.h"
#include "NodesStage.h"
#include "RaidTestSupport.h"
#include "SerBuffer.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCFileUtils.h"

#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Raid/ZR_LayerChangbanReward.h"
#include "Game/Raid/ZR_LayerHuarongReward.h"
#include "Game/Raid/ZR_NodeHuarongCard.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"

namespace test_pass_reward {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace raidtest;

namespace {

// One frame at 60 per second. The tests run 30 frames for half a second of animation and 60 for a
// full second.
const float kFrame = 1.0f / 60.0f;

// Finds the nodes of type T below root, root included, whether visible or not. It walks with its
// own stack and takes the last child first, so the result is not in child order; callers should
// use it by position only when one match is expected. A null root gives an empty result.
template <class T>
std::vector<T*> under(CCNode* root)
{
    std::vector<T*> found;
    std::vector<CCNode*> open = {root};
    while (!open.empty())
    {
        CCNode* node = open.back();
        open.pop_back();
        if (!node)
            continue;
        if (T* t = dynamic_cast<T*>(node))
            found.push_back(t);
        CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            open.push_back(static_cast<CCNode*>(children->objectAtIndex(i)));
    }
    return found;
}

template <class T>
std::vector<T*> onScene()
{
    return under<T>(CCDirector::sharedDirector()->getRunningScene());
}

// "kind:id:count:get" of a card's face.
std::string face(ZR_NodeHuarongCard* card)
{
    if (!card)
        return "none";
    return std::to_string(card->gettype()) + ":" + std::to_string(card->getTypeID()) + ":" +
           std::to_string(card->getNum()) + ":" + (card->getIsGet() ? "get" : "-");
}

// Writes each reward as type:idxcount with spaces between, such as "1:21101x50 2:10003x1". A null
// list and an empty one both give an empty string.
std::string entries(CCArray* list)
{
    std::string out;
    for (unsigned int i = 0; list && i < list->count(); ++i)
    {
        RewardTempleteValue* v = static_cast<RewardTempleteValue*>(list->objectAtIndex(i));
        out += (out.empty() ? "" : " ") + std::to_string(v->getType()) + ":" + std::to_string(v->getValueID()) + "x" +
               std::to_string(v->getNumber());
    }
    return out;
}

class PassRewardTest : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        // The stage is set before the base fixture starts and dropped last in TearDown, so the
        // hub's own setup and cleanup also run with it in place.
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_GerManager::getInstance();
        scene = CCScene::create();
        CCDirector::sharedDirector()->replaceScene(scene);
        // replaceScene only queues the scene. A frame of zero length makes it the running one,
        // which onScene() searches, without moving any animation on.
        zr_test::runFrame(0.0f);
        // The state in the record decides whether a card may claim: 2 lets a tap claim, 1 refuses
        // it, and an accepted claim sets it to 0.
        trial()->setIsHaveSyccReward(2);
        trial()->setCurDungeonNum(3);
    }
    void TearDown() override
    {
        // One test writes its own copy of this file. Removing it and purging the cached entries
        // keeps that copy from reaching the tests that follow.
        zrtest::RemoveDataFile("xml/huarong_pass_reward.xb");
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        hubtest::HubScreensTest::TearDown();
        ItemManager::destroyInstance();
        stage.reset();
    }
    ZR_EventData2* trial() { return ZR_EventManager::getInstence()->getHuaRongEvent(); }
    ZR_LayerHuarongReward* open()
    {
        // The argument becomes the screen's z-order. The result is null while another such screen
        // stands on the scene.
        ZR_LayerHuarongReward* screen = ZR_LayerHuarongReward::showOnce(4);
        zr_test::runFrame(0.0f);
        return screen;
    }
    // The claim reply as the dispatcher hands it: the manager first, then the screen.
    void claim(ZR_LayerHuarongReward* screen, const std::string& payload)
    {
        hubtest::deliver(ZR_EventManager::getInstence(), 11371, payload);
        hubtest::deliver(screen, 11371, payload);
    }
    // The confirm button (the screen's only one) is shown with all its parents.
    bool commitShown(ZR_LayerHuarongReward* screen)
    {
        // isVisible() tells only about the node itself, so a button under a hidden parent would
        // still count as visible. The walk therefore checks each parent up to the screen, and a
        // count other than one button also gives false.
        std::vector<CCControlButton*> buttons = under<CCControlButton>(screen);
        if (buttons.size() != 1)
            return false;
        for (CCNode* n = buttons[0]; n && n != screen; n = n->getParent())
            if (!n->isVisible())
                return false;
        return true;
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    CCScene* scene = nullptr;
};

}  // namespace

TEST_F(PassRewardTest, OnlyOneCardFlipScreenStandsOnTheScene)
{
    ZR_LayerHuarongReward* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(4, screen->getZOrder());
    // The second call gives null and not the screen already there, so a caller cannot take the
    // result as a handle to the open one.
    EXPECT_EQ(nullptr, ZR_LayerHuarongReward::showOnce(4));
    EXPECT_EQ(1u, onScene<ZR_LayerHuarongReward>().size());
    for (int i = 0; i < 3; ++i)
    {
        ZR_NodeHuarongCard* card = screen->cardAt(i);
        ASSERT_NE(nullptr, card) << i;
        EXPECT_EQ(i, card->getIndex());
        EXPECT_FALSE(card->getIsFront());
    }
    EXPECT_FALSE(commitShown(screen));
    // The handler is called directly, as the confirm button is still hidden at this point. Once
    // the screen has closed, showOnce may add a new one.
    screen->onCommitClicked(nullptr, 0);
    EXPECT_TRUE(onScene<ZR_LayerHuarongReward>().empty());
    EXPECT_NE(nullptr, ZR_LayerHuarongReward::showOnce(4));
}

TEST_F(PassRewardTest, TheMiddleCardGetsTheFlaggedFaceAndTheRewardPopUpFollows)
{
    // Each case pairs the rewards of the reply with the list they become. The kind numbers change
    // on the way: kind 1 is stored as type 2 and kind 2 as type 1, while kinds 3 and 4 become
    // items 21101 and 21100. So {3, 0, 50, 0} reads back as "1:21101x50".
    const struct
    {
        const char* name;
        std::vector<Face> rewards;
        std::string list;
        bool one, more;
    } cases[] = {
        {"one entry", {{3, 0, 50, 0}}, "1:21101x50", true, false},
        {"three entries", {{1, 10003, 1, 0}, {2, 11001, 2, 0}, {4, 0, 900, 0}}, "2:10003x1 1:11001x2 1:21100x900",
         false, true},
        {"no entry", {}, "", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialogs = hubtest::Dialogs();
        // The claim of the case before set the state to 0, and a card would not claim again
        // without this.
        trial()->setIsHaveSyccReward(2);
        ZR_LayerHuarongReward* screen = open();
        ASSERT_NE(nullptr, screen);
        // The pop-up takes the screen off the scene, and the confirm closes it at the end. The
        // extra reference keeps the pointer usable throughout.
        screen->retain();
        ZR_NodeHuarongCard* middle = screen->cardAt(1);
        // The tap marks the card as front and records its index at once, before the reply. Being
        // turned is a separate state that comes only when the animation has run.
        middle->onClickCard(nullptr);
        EXPECT_EQ(1, ZR_EventManager::getInstence()->getHRClickIndex());
        EXPECT_TRUE(middle->getIsFront());
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_EQ(15.0f, dialogs.waits[0].seconds);

        // The flagged face comes second: the tapped column takes it, the others
        // go to columns 0 and 2 in reply order; a fourth face has no column left.
        claim(screen, CardClaim(0, {{2, 11001, 1, 0}, {3, 0, 50, 1}, {1, 10003, 1, 0}, {5, 0, 9, 0}}, c.rewards));
        EXPECT_EQ(0, trial()->getIsHaveSyccReward());
        EXPECT_EQ("2:11001:1:-", face(screen->cardAt(0)));
        EXPECT_EQ("1:10003:1:-", face(screen->cardAt(2)));
        EXPECT_EQ(c.list, entries(screen->getRewardList()));
        // The reply has placed the faces, but the turn still needs time: the card counts as turned
        // only after the frames below.
        EXPECT_FALSE(middle->isTurned());

        zr_test::runFrames(30, kFrame);
        EXPECT_TRUE(middle->isTurned());
        // A gold face shows the gold item.
        EXPECT_EQ("3:21101:50:get", face(middle));
        EXPECT_TRUE(commitShown(screen));
        EXPECT_EQ(c.one ? 1u : 0u, onScene<ZR_LayerRewardOne>().size());
        EXPECT_EQ(c.more ? 1u : 0u, onScene<ZR_LayerRewardMore>().size());
        // One reward opens the single pop-up and several open the list. Without rewards there is
        // no pop-up, so the screen stays on the scene.
        const bool popup = c.one || c.more;
        // The pop-up takes the screen's place until it closes.
        EXPECT_EQ(!popup, screen->getParent() != nullptr);
        if (popup)
            EXPECT_FALSE(screen->cardAt(0)->isTurned()) << "turned before the pop-up closed";
        if (c.one)
            onScene<ZR_LayerRewardOne>()[0]->onCommitClicked(nullptr, 0);
        if (c.more)
            onScene<ZR_LayerRewardMore>()[0]->onCommitClicked(nullptr, 0);
        // With the pop-up closed the screen is back under the scene, and this half second lets the
        // other two cards turn.
        zr_test::runFrames(30, kFrame);
        EXPECT_EQ(scene, screen->getParent());
        EXPECT_TRUE(screen->cardAt(0)->isTurned());
        EXPECT_TRUE(screen->cardAt(2)->isTurned());
        EXPECT_TRUE(onScene<ZR_LayerRewardOne>().empty());
        EXPECT_TRUE(onScene<ZR_LayerRewardMore>().empty());
        if (popup)
        {
            // The first wait box was the claim's, with 15 seconds. The second, of half a second,
            // is checked only when a pop-up was closed.
            ASSERT_EQ(2u, dialogs.waits.size());
            EXPECT_EQ(0.5f, dialogs.waits[1].seconds);
        }
        screen->onCommitClicked(nullptr, 0);
        EXPECT_TRUE(onScene<ZR_LayerHuarongReward>().empty());
        screen->release();
    }
}

TEST_F(PassRewardTest, TheDemoClaimTurnsTheTappedCardAndShowsItsReward)
{
    DemoReplies demo(1700000000);
    ASSERT_TRUE(demo.loaded()) << demo.error();
    ZR_LayerHuarongReward* screen = open();
    ASSERT_NE(nullptr, screen);
    screen->cardAt(1)->onClickCard(nullptr);
    // Takes the demo's answer to request 11370, which must be a single 11371 reply, and sends it
    // the same way as the hand-made claims, so the demo data meets the real decoding.
    const auto answer = demo.answer(11370);
    ASSERT_EQ(1u, answer.size());
    ASSERT_EQ(11371, answer[0].first);
    claim(screen, answer[0].second);
    zr_test::runFrames(30, kFrame);
    // Exactly the tapped card may carry the flag. If the demo flagged another face or none, these
    // checks would show it.
    EXPECT_TRUE(screen->cardAt(1)->getIsGet());
    EXPECT_TRUE(screen->cardAt(1)->isTurned());
    EXPECT_FALSE(screen->cardAt(0)->getIsGet());
    EXPECT_FALSE(screen->cardAt(2)->getIsGet());
    EXPECT_EQ(1u, onScene<ZR_LayerRewardOne>().size());
}

TEST_F(PassRewardTest, AClaimThatFlagsNoFaceStillShowsTheConfirm)
{
    ZR_LayerHuarongReward* screen = open();
    ASSERT_NE(nullptr, screen);
    screen->cardAt(2)->onClickCard(nullptr);
    // No face is flagged, so none goes to the tapped column 2; the two faces fill columns 0 and 1
    // in reply order. The confirm must appear all the same, or the player could not leave the
    // screen.
    claim(screen, CardClaim(0, {{2, 11001, 1, 0}, {2, 11002, 1, 0}}, {}));
    zr_test::runFrames(30, kFrame);
    EXPECT_TRUE(commitShown(screen));
    EXPECT_EQ("2:11001:1:-", face(screen->cardAt(0)));
    EXPECT_EQ("2:11002:1:-", face(screen->cardAt(1)));
    EXPECT_TRUE(screen->cardAt(0)->isTurned());
    EXPECT_TRUE(screen->cardAt(1)->isTurned());
    EXPECT_GE(dialogs.removals, 1);
}

TEST_F(PassRewardTest, RefusedTapsAndAFailedClaim)
{
    ZR_LayerHuarongReward* screen = open();
    ASSERT_NE(nullptr, screen);
    // While the record's state is 1 a face-down card does not claim.
    trial()->setIsHaveSyccReward(1);
    screen->cardAt(0)->onClickCard(nullptr);
    EXPECT_FALSE(screen->cardAt(0)->getIsFront());
    EXPECT_TRUE(dialogs.waits.empty());

    trial()->setIsHaveSyccReward(2);
    screen->cardAt(0)->onClickCard(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    // A first argument other than 0 is a failed claim. The record keeps state 2, which is why
    // another card can still claim afterwards.
    claim(screen, CardClaim(3, {}, {}));
    EXPECT_EQ((std::vector<std::string>{"领取失败"}), dialogs.lites);
    EXPECT_EQ(2, trial()->getIsHaveSyccReward());
    // The tapped card no longer claims; another face-down card still does.
    screen->cardAt(0)->onClickCard(nullptr);
    // Still one wait box, so the second tap on the same card sent nothing. The tap on card 2
    // brings the count to two and moves the stored index to 2.
    EXPECT_EQ(1u, dialogs.waits.size());
    screen->cardAt(2)->onClickCard(nullptr);
    EXPECT_EQ(2u, dialogs.waits.size());
    EXPECT_EQ(2, ZR_EventManager::getInstence()->getHRClickIndex());
    // The tapped card is marked as front but has not turned, so tapping it again must not open the
    // detail of a face it does not have.
    EXPECT_TRUE(onScene<ZR_LayerItemDetail>().empty());
}

TEST_F(PassRewardTest, ATurnedCardOpensTheDetailOfItsFace)
{
    ZR_LayerHuarongReward* screen = open();
    ASSERT_NE(nullptr, screen);
    screen->cardAt(0)->onClickCard(nullptr);
    // The flagged gold face goes to the tapped column 0 and the other to column 1. With no rewards
    // there is no pop-up to wait for, so 60 frames are enough for both cards to turn.
    claim(screen, CardClaim(0, {{3, 0, 50, 1}, {1, 10003, 1, 0}}, {}));
    zr_test::runFrames(60, kFrame);
    ASSERT_TRUE(screen->cardAt(0)->isTurned());
    ASSERT_TRUE(screen->cardAt(1)->isTurned());

    screen->cardAt(0)->onClickCard(nullptr);
    std::vector<ZR_LayerItemDetail*> items = onScene<ZR_LayerItemDetail>();
    ASSERT_EQ(1u, items.size());
    // The face came with id 0, yet the detail opens for 21101: a gold face has been given the gold
    // item's id by then. Kind 1 on the second card opens the other detail screen.
    EXPECT_EQ(21101u, items[0]->getItemID());
    EXPECT_EQ(4, items[0]->getZOrder());
    screen->cardAt(1)->onClickCard(nullptr);
    EXPECT_EQ(1u, onScene<ZR_LayerGerDetail>().size());
}

TEST_F(PassRewardTest, TheCardsAndTheConfirmAnswerTapsAndNothingBeneathDoes)
{
    window_test::MenuBeneath beneath;
    beneath.addTo(scene, 160, 170, 320, 300);
    zr_test::runFrame(0.0f);
    window_test::Finger finger;
    finger.tap(160, 170);
    // Shows that the menu answers before the screen covers it, so the unchanged count further down
    // means something.
    ASSERT_EQ(1, beneath.taps);

    ZR_LayerHuarongReward* screen = open();
    ASSERT_NE(nullptr, screen);
    for (const CCPoint& at : {CCPoint(5, 5), CCPoint(160, 470), CCPoint(20, 240)})
        finger.tap(at.x, at.y);
    EXPECT_EQ(1, beneath.taps) << "a tap went through the card flip";

    ZR_NodeHuarongCard* card = screen->cardAt(2);
    // Takes the card's own origin to world coordinates, so the tap follows the card wherever the
    // layout puts it.
    CCPoint mid = card->convertToWorldSpace(CCPoint(0, 0));
    finger.tap(mid.x, mid.y);
    EXPECT_EQ(1, beneath.taps);
    EXPECT_TRUE(card->getIsFront()) << "the card did not take its tap";
    // The index shows that the touch reached this card, the third, and was not just swallowed by
    // the screen.
    EXPECT_EQ(2, ZR_EventManager::getInstence()->getHRClickIndex());
}

TEST_F(PassRewardTest, TheNextRewardLevelIsTheFirstAboveTheStagesPassed)
{
    // The file also holds entries to be passed over: 15 belongs to another element, and 16 to a
    // pass whose first attribute is not levelreward. With 12 stages passed the answer is therefore
    // 20 and not 15 or 16.
    zrtest::WriteScrambledDataFile("xml/huarong_pass_reward.xb",
                                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><pass levelreward=\"10\"/>"
                                   "<other levelreward=\"15\"/><pass reward=\"1\" levelreward=\"16\"/>"
                                   "<pass levelreward=\"20\"/><pass levelreward=\"30\"/></root>");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    const struct
    {
        unsigned short passed;
        std::string label;
    } cases[] = {{12, "20"}, {30, "暂无"}, {0, "10"}, {29, "30"}};
    for (const auto& c : cases)
    {
        trial()->setCurDungeonNum(c.passed);
        // Made with create() and not showOnce(), so each case gets a new screen that reads the
        // count just set, without being added to the scene.
        ZR_LayerHuarongReward* screen = ZR_LayerHuarongReward::create();
        ASSERT_NE(nullptr, screen);
        // The label right of "下一次通关奖励关数:".
        std::string shown = "?";
        std::vector<CCLabelTTF*> labels = under<CCLabelTTF>(screen);
        // The label is recognised by its place: anchored at its left edge and more than 150 to the
        // right within its parent. "?" remains when no label fits, so a changed layout fails with
        // a clear text.
        for (CCLabelTTF* label : labels)
            if (label->getAnchorPoint().x == 0.0f && label->getParent() && label->getPositionX() > 150)
                shown = label->getString();
        EXPECT_EQ(c.label, shown) << c.passed;
    }
}

// ---- Changban pass reward

namespace {

// Records how often it was called and by whom. It derives from CCObject because callfuncO_selector
// takes a method of such a class.
struct Callback : CCObject
{
    int calls = 0;
    CCObject* sender = nullptr;
    void onComplete(CCObject* s)
    {
        ++calls;
        sender = s;
    }
};

// Builds the list from pairs of type and id. The number is fixed at 3, which is where the "*3" in
// the expected texts comes from.
CCArray* rewardList(const std::vector<std::pair<int, int> >& entries)
{
    CCArray* list = CCArray::create();
    for (const auto& e : entries)
        list->addObject(RewardTempleteValue::create((unsigned char)e.first, (unsigned short)e.second, 3));
    return list;
}

// The texts of the entries shown, "-" for a shown entry without text.
std::string shownEntries(ZR_LayerChangbanReward* popup)
{
    // The four entries are found by their tags, 101 to 104, and hidden ones are skipped. If an
    // entry has several labels with text, the last of them counts.
    std::string out;
    for (int i = 1; i <= 4; ++i)
    {
        CCNode* node = nullptr;
        for (CCNode* n : under<CCNode>(popup))
            if (n->getTag() == 100 + i)
                node = n;
        if (!node || !node->isVisible())
            continue;
        std::string text = "-";
        CCArray* children = node->getChildren();
        for (unsigned int k = 0; children && k < children->count(); ++k)
            if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(children->objectAtIndex(k)))
                if (*label->getString())
                    text = label->getString();
        out += (out.empty() ? "" : "|") + text;
    }
    return out;
}

}  // namespace

TEST_F(PassRewardTest, ChangbanPopUpShowsFourEntriesAndConfirmCallsBackAndCloses)
{
    ZR_LayerWindow* owner = new ZR_LayerWindow();
    owner->init();
    // The scene's reference keeps the owner alive through the cases; the one from new is given up
    // here.
    owner->autorelease();
    scene->addChild(owner);
    // Of six entries the first four are shown. An id without a template and an unknown type still
    // take up their entries, only without text, hence "-|-". The empty list shows none.
    const struct
    {
        const char* name;
        std::vector<std::pair<int, int> > list;
        std::string shown;
        bool target;
    } cases[] = {
        {"six entries", {{1, 21101}, {1, 11001}, {2, 10003}, {1, 21100}, {1, 21102}, {2, 10004}},
         "元宝*3|青锋剑*3|张翼德*3|银两*3", true},
        {"empty", {}, "", true},
        {"no template, other type", {{1, 9999}, {7, 21101}}, "-|-", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_LayerChangbanReward* popup = ZR_LayerChangbanReward::create(rewardList(c.list));
        ASSERT_NE(nullptr, popup);
        // The pop-up keeps the full list it was given, so six stay stored even though four are
        // shown.
        EXPECT_EQ(c.list.size(), popup->getRewardList()->count());
        owner->pushLayer(popup, false);
        zr_test::runFrame(0.0f);
        EXPECT_EQ(c.shown, shownEntries(popup));
        Callback callback;
        // The last case sets no target, so confirming must also close the pop-up when there is
        // nobody to call back.
        if (c.target)
            popup->setCallBack(&callback, callfuncO_selector(Callback::onComplete));
        // Confirming takes the pop-up off its parent, so it is held here for the checks on the
        // sender and the parent.
        popup->retain();
        popup->onCommitClicked(popup, 0);
        EXPECT_EQ(c.target ? 1 : 0, callback.calls);
        EXPECT_EQ(c.target ? popup : nullptr, callback.sender);
        EXPECT_EQ(nullptr, popup->getParent());
        popup->release();
    }
}

TEST_F(PassRewardTest, ChangbanPopUpTakesTheTapsMeantForTheScreenBeneath)
{
    window_test::MenuBeneath beneath;
    beneath.addTo(scene, 160, 240, 320, 480);
    zr_test::runFrame(0.0f);
    ZR_LayerChangbanReward* popup = ZR_LayerChangbanReward::create(rewardList({{1, 21101}}));
    ASSERT_NE(nullptr, popup);
    Callback callback;
    popup->setCallBack(&callback, callfuncO_selector(Callback::onComplete));
    scene->addChild(popup);
    zr_test::runFrame(0.0f);
    window_test::Finger finger;
    for (const CCPoint& at : {CCPoint(5, 5), CCPoint(160, 300), CCPoint(300, 470)})
        finger.tap(at.x, at.y);
    EXPECT_EQ(0, beneath.taps);
    std::vector<CCControlButton*> buttons = under<CCControlButton>(popup);
    ASSERT_EQ(1u, buttons.size());
    // A real tap on the button, where the test above called the handler directly. It shows that
    // the guard which stops taps for the menu still lets the pop-up's own button work.
    finger.tap(buttons[0]);
    EXPECT_EQ(1, callback.calls);
    EXPECT_EQ(0, beneath.taps);
}

TEST(ChangbanPassReward, TheReplyFlattensItsBundlesInOrder)
{
    // The first five numbers become items 21100, 21103, 21104, 21101 and 21102 in that order, and
    // a zero gives no entry. So 100, 20, 0, 5, 0 yields three entries, followed by the pair
    // 11001x2 as type 1 and then 10003 as type 2 with a count of one.
    const Bundle first{100, 20, 0, 5, 0, {{11001, 2}}, {10003}};
    const Bundle second{0, 0, 30, 0, 7, {}, {}};
    const struct
    {
        const char* name;
        std::string payload;
        bool ok;
        std::string list;
    } cases[] = {
        {"two bundles", PassReward(1, {first, second}), true,
         "1:21100x100 1:21103x20 1:21101x5 1:11001x2 2:10003x1 1:21104x30 1:21102x7"},
        {"none", PassReward(1, {}), true, ""},
        {"refused", PassReward(2, {first}), false, ""},
        {"cut in the second bundle", PassReward(1, {first, second}).substr(0, PassReward(1, {first}).size() + 12),
         false, "1:21100x100 1:21103x20 1:21101x5 1:11001x2 2:10003x1"},
        {"count without bundles", U8(1) + U16(3), false, ""},
        {"empty", "", false, ""},
    };
    // Result and list are checked separately because a failure does not clear the list. The reply
    // cut 12 characters into its second bundle returns false but keeps the five entries of the
    // first, so a caller has to look at the result before using the list.
    for (const auto& c : cases)
    {
        SerBuffer buffer;
        const std::vector<unsigned char> bytes = zrtest::HexBytes(c.payload);
        // The empty payload writes nothing at all, so the reader has to cope with a buffer that
        // holds no result byte and return false.
        if (!bytes.empty())
            buffer.Write(bytes.data(), (unsigned int)bytes.size());
        buffer.Reset();
        buffer.SkipUINT16();  // the count Write puts first
        CCArray* list = CCArray::create();
        EXPECT_EQ(c.ok, ZR_LayerChangbanReward::readPassReward(&buffer, list)) << c.name;
        EXPECT_EQ(c.list, entries(list)) << c.name;
    }
}

}  // namespace test_pass_reward
