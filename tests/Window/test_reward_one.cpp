// The one-reward pop-up from its shipped layouts.

#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "RewardTestSupport.h"

#include <gtest/gtest.h>

namespace test_reward_one {

using namespace zrtest;
// Drives the one-reward pop-up through its different creators and its confirm and share buttons. A
// test puts the pop-up on the scene, presses a button by its title and then looks at the cards,
// captions, sounds or windows that are left. What must hold while the press is still being handled
// is noted by the target inside its callback, because the pop-up is gone once the press returns.
// Role and tutorial data live in singletons, so the tests that depend on them set them first.
USING_NS_CC;

namespace {

// Records the calls a pop-up makes on its target.
struct Target : CCObject
{
    // Takes a snapshot at the moment of the call: whether the tutorial is still open and how many
    // pop-ups are still on the running scene. Checks made after the press could not tell in which
    // order these things happened.
    void onDone(CCObject* arg)
    {
        args.push_back(arg);
        tutorialOpenAtCall.push_back(ZR_TutorialManager::getInstance()->getIsOpen());
        CCScene* running = CCDirector::sharedDirector()->getRunningScene();
        popupsAtCall.push_back((int)all<ZR_LayerRewardOne>(running).size());
    }
    std::vector<CCObject*> args;
    std::vector<bool> tutorialOpenAtCall;
    std::vector<int> popupsAtCall;
};

class RewardOneTest : public RewardTest
{
protected:
    ZR_LayerRewardOne* show(ZR_LayerRewardOne* popup)
    {
        // An ASSERT would not compile here, since it returns without a value. The null is passed
        // on, so callers that go on to use the pop-up can assert it themselves.
        EXPECT_NE(nullptr, popup);
        if (popup)
            scene->addChild(popup, 4);
        return popup;
    }
    int popupsOnStage() { return (int)all<ZR_LayerRewardOne>(scene).size(); }
};

TEST_F(RewardOneTest, ItemRewardShowsItsCardAndCaption)
{
    ZR_LayerRewardOne* popup = show(ZR_LayerRewardOne::create(1, kItemCoin, 5000));
    ASSERT_NE(nullptr, popup);
    std::vector<ZR_ItemCard*> cards = all<ZR_ItemCard>(popup);
    ASSERT_EQ(1u, cards.size());
    EXPECT_EQ(kItemCoin, cards[0]->getItemID());
    EXPECT_TRUE(showsText(popup, "银两*5000"));
    EXPECT_TRUE(showsText(popup, "恭喜获得"));
    EXPECT_TRUE(audio.effects.empty());
    // A later refresh replaces the card instead of adding a second one.
    popup->onResetWnd();
    frames(2);
    EXPECT_EQ(1u, all<ZR_ItemCard>(popup).size());
}

TEST_F(RewardOneTest, GeneralRewardUsesTheGeneralLayoutAndItsSoundOnce)
{
    ZR_LayerRewardOne* popup = show(ZR_LayerRewardOne::createGer(2, 10001, 1));
    ASSERT_NE(nullptr, popup);
    // Several frames pass before the sound is checked, so one that was started again on every
    // frame would show up as extra entries.
    frames(3);
    EXPECT_TRUE(showsText(popup, "获得武将"));
    std::vector<ZR_NodeGerCard*> cards = all<ZR_NodeGerCard>(popup);
    ASSERT_EQ(1u, cards.size());
    EXPECT_EQ(10001, cards[0]->getGerTypeID());
    EXPECT_TRUE(showsText(popup, "赵云飞*1"));
    EXPECT_EQ(std::vector<std::string>{"sound/sfx_reward_general.wav"}, audio.effects);
    EXPECT_EQ(std::vector<bool>{false}, audio.loops);
}

TEST_F(RewardOneTest, OtherKindsShowNoCardAndAnEmptyName)
{
    ZR_LayerRewardOne* popup = show(ZR_LayerRewardOne::createNoShare(1, kItemCoin, 5));
    ASSERT_NE(nullptr, popup);
    // Proves the caption was there before, so that its absence further down is due to the change
    // of type. Type 3 is neither item (1) nor general (2), and the refresh has to clear the old
    // card as well.
    ASSERT_TRUE(showsText(popup, "银两*5"));
    popup->setType(3);
    popup->onResetWnd();
    EXPECT_TRUE(all<ZR_ItemCard>(popup).empty());
    EXPECT_TRUE(all<ZR_NodeGerCard>(popup).empty());
    EXPECT_FALSE(showsText(popup, "银两*5"));
}

TEST_F(RewardOneTest, UnknownTemplatesStillGetACardButNoCaption)
{
    ZR_LayerRewardOne* item = show(ZR_LayerRewardOne::create(1, 65000, 5));
    ZR_LayerRewardOne* general = show(ZR_LayerRewardOne::create(2, 65000, 5));
    ASSERT_NE(nullptr, item);
    ASSERT_NE(nullptr, general);
    EXPECT_EQ(1u, all<ZR_ItemCard>(item).size());
    EXPECT_EQ(1u, all<ZR_NodeGerCard>(general).size());
    // Captions have the form name*count, so a text without '*' anywhere means that not even a bare
    // "*5" was written.
    for (ZR_LayerRewardOne* popup : {item, general})
        for (const std::string& text : shownTexts(popup))
            EXPECT_EQ(std::string::npos, text.find('*')) << text;
}

TEST_F(RewardOneTest, ConfirmCallsTheTargetWithItselfAndCloses)
{
    Target target;
    ZR_LayerRewardOne* popup = show(ZR_LayerRewardOne::create(1, kItemCoin, 1));
    popup->setTarget(&target, callfuncO_selector(Target::onDone));
    ASSERT_TRUE(press(popup, "确定"));
    ASSERT_EQ(1u, target.args.size());
    // The callback receives the target itself, not the button or the pop-up. The pop-up is still
    // on the scene during the call and is removed after it.
    EXPECT_EQ(&target, target.args[0]);
    EXPECT_EQ(1, target.popupsAtCall[0]);
    EXPECT_EQ(0, popupsOnStage());
}

TEST_F(RewardOneTest, ConfirmWithoutTargetOnlyCloses)
{
    ZR_LayerRewardOne* popup = show(ZR_LayerRewardOne::create(2, 10002, 1));
    ASSERT_TRUE(press(popup, "确定"));
    EXPECT_EQ(0, popupsOnStage());
    EXPECT_EQ(0u, scene->getChildrenCount());
}

TEST_F(RewardOneTest, ConfirmCompletesAnOpenTutorialStepBeforeTheTarget)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    ZR_TutorialTemplete* row = new ZR_TutorialTemplete();
    row->setTypeID(1);
    row->setTagID(777);
    tutorial->addTemplete(row);
    row->release();
    tutorial->setTutorialTpye(0);
    tutorial->setStatusID(0, 0);
    tutorial->initData();
    // Makes sure step 1 is really pending. Otherwise the checks after the press could pass or fail
    // for reasons that have nothing to do with the button.
    ASSERT_TRUE(tutorial->canTriggerByTypeID(1));
    tutorial->setIsOpen(true);

    Target target;
    ZR_LayerRewardOne* popup = show(ZR_LayerRewardOne::create(1, kItemCoin, 1));
    popup->setTarget(&target, callfuncO_selector(Target::onDone));
    ASSERT_TRUE(press(popup, "确定"));
    ASSERT_EQ(1u, target.tutorialOpenAtCall.size());
    EXPECT_FALSE(target.tutorialOpenAtCall[0]);
    EXPECT_TRUE(tutorial->isPassed(1));
    EXPECT_EQ(0, tutorial->getCurTypeID(0));
}

TEST_F(RewardOneTest, ShareCallsTheTargetThenPutsTheShareWindowInItsPlace)
{
    ZR_RoleData::getInstance()->setName("张三");
    ZR_RoleData::getInstance()->setLevel(35);
    Target target;
    ZR_LayerRewardOne* popup = show(ZR_LayerRewardOne::create(1, kItemCoin, 5000));
    popup->setTarget(&target, callfuncO_selector(Target::onDone));
    ASSERT_TRUE(press(popup, "分享"));

    ASSERT_EQ(1u, target.args.size());
    EXPECT_EQ(&target, target.args[0]);
    EXPECT_EQ(1, target.popupsAtCall[0]);
    EXPECT_EQ(0, popupsOnStage());
    std::vector<ZR_LayerWeiboShare*> shares = all<ZR_LayerWeiboShare>(scene);
    ASSERT_EQ(1u, shares.size());
    EXPECT_EQ(scene, shares[0]->getParent());
    // No share kind was set on this pop-up, so the window gets 0. The share text joins the role
    // name with the same caption the pop-up shows, 银两*5000.
    EXPECT_EQ(0, shares[0]->getType());
    EXPECT_EQ("1350", shares[0]->getNumberText());
    EXPECT_EQ("主公张三鸿运当头，获得了银两*5000，谁与争锋！", shares[0]->getShareText());
}

TEST_F(RewardOneTest, ShareHandsOnTheShareKind)
{
    ZR_LayerRewardOne* popup = show(ZR_LayerRewardOne::createGer(2, 10003, 1));
    popup->setShareType(10006);
    ASSERT_TRUE(press(popup, "分享"));
    std::vector<ZR_LayerWeiboShare*> shares = all<ZR_LayerWeiboShare>(scene);
    ASSERT_EQ(1u, shares.size());
    EXPECT_EQ(10006, shares[0]->getType());
}

TEST_F(RewardOneTest, ShareTextStaysWithinItsBound)
{
    // A role name long enough to push the text past its bound.
    std::string longName;
    // 120 characters of three bytes each make 360 bytes, so the name alone is longer than the 299
    // bytes allowed.
    for (int i = 0; i < 120; ++i)
        longName += "长";
    ZR_RoleData::getInstance()->setName(longName.c_str());
    ZR_LayerRewardOne* popup = show(ZR_LayerRewardOne::create(1, kItemCoin, 1));
    ASSERT_TRUE(press(popup, "分享"));
    std::vector<ZR_LayerWeiboShare*> shares = all<ZR_LayerWeiboShare>(scene);
    ASSERT_EQ(1u, shares.size());
    std::string text = shares[0]->getShareText();
    EXPECT_LE(text.size(), 299u);
    EXPECT_GE(text.size(), 297u);
    // Together with the two limits this leaves 297 as the only length that passes, since 298 and
    // 299 are not multiples of three. The cut falls inside the name, where each character has
    // three bytes, so a remainder would mean a split character.
    EXPECT_EQ(0u, text.size() % 3); // whole three-byte characters only
}

}  // namespace

}  // namespace test_reward_one
