// The set-off results window on its shipped layouts, frames driven by hand: cards
// numbered from the top, landing half a second apart, the list following the fourth,
// the close button once the last has landed (at once without any bundle), and the
// cards' reward slots.

#include "TimedPagesSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_LayerBlessTenTimes.h"
#include "Game/TimedEvents/ZR_NodeBlessOnce.h"

namespace test_firecracker_page_results {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace timedtest;

namespace {

// Ten steps make the half second between two landings, so a landing can be timed to within one
// step of 0.05 seconds.
const float kDt = 0.05f;

// Shows the window directly on the running scene, without a hall or a set-off reply. The bundles
// still pass through the real reward reader, so the cards hold the same kind of objects as in
// play.
class SetOffResultsTest : public TimedPagesTest
{
protected:
    // Wraps the bundle in a frame, because the reward reader takes its fields from a reply buffer.
    // The five header bytes (length, one byte, id) must be read past first, or they would be taken
    // for reward fields. The id is read only to move on.
    static ZR_RewardData* bundle(const Bundle& b)
    {
        SerBuffer buffer;
        zrtest::FillReplyBuffer(buffer, zrtest::ToHex(zrtest::LoopbackGameServer::Frame(1, zrtest::HexBytes(BundleHex(b)))));
        buffer.Reset();
        unsigned short id = 0;
        buffer.SkipUINT16();
        buffer.SkipUINT8();
        buffer.ReadUINT16(&id);
        return ZR_RewardData::create(&buffer);
    }
    ZR_LayerBlessTenTimes* show(const std::vector<Bundle>& bundles)
    {
        CCArray* all = CCArray::create();
        for (const Bundle& b : bundles)
            all->addObject(bundle(b));
        ZR_LayerBlessTenTimes* window = ZR_LayerBlessTenTimes::create();
        EXPECT_NE(nullptr, window);
        if (!window) return nullptr;
        CCDirector::sharedDirector()->getRunningScene()->addChild(window, 40);
        // The rewards are handed over after the window is on the scene. An empty list is passed as
        // an empty array, not as null.
        window->setRewardContainer(all);
        return window;
    }
    static ZR_NodeBlessOnce* card(ZR_LayerBlessTenTimes* w, int result)
    {
        // Tags run against the numbering: of ten results, the first has tag 9 and the tenth tag 0.
        // There must be a card list, so this cannot be used on a window without bundles.
        return dynamic_cast<ZR_NodeBlessOnce*>(w->getCardList()->getChildByTag(w->getCount() - result));
    }
    static int slotsShown(ZR_NodeBlessOnce* c)
    {
        int n = 0;
        for (int i = 0; i < ZR_NodeBlessOnce::kSlots; ++i)
            n += c->getSlot(i).root && c->getSlot(i).root->isVisible() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(SetOffResultsTest, CardsLandHalfASecondApartAndTheCloseButtonFollowsTheLast)
{
    Bundle coin;
    coin.coin = 100;
    ZR_LayerBlessTenTimes* w = show(std::vector<Bundle>(10, coin));
    ASSERT_NE(nullptr, w);
    ASSERT_EQ(10, w->getCount());
    const float h = card(w, 1)->getNodeSize().height;
    // Places are measured down from the top of the list. The centre of card k lies (k − 1) card
    // heights and a half below it, so card 1 is at top − h / 2.
    const float top = w->getCardList()->getContentSize().height;
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ("第" + std::to_string(k) + "次祈福", card(w, k)->getTitle()->getString());

    // The frame at which each card first stands on its place, top to bottom.
    std::vector<int> landed(11, -1);
    int closeShown = -1;
    // 130 steps are 6.5 seconds, which leaves room after the last landing at 5.2.
    for (int f = 1; f <= 130; ++f)
    {
        frames(1, kDt);
        // Keeps the first frame at which a card is both visible and on its place; later frames do
        // not overwrite it. Index 0 of the vector stays unused.
        for (int k = 1; k <= 10; ++k)
            if (landed[k] < 0 && card(w, k)->isVisible() &&
                std::fabs(card(w, k)->getPositionY() - (top - h * (k - 1) - h / 2)) < 0.01f)
                landed[k] = f;
        if (closeShown < 0 && w->getCloseButton()->isVisible())
            closeShown = f;
    }
    for (int k = 1; k <= 10; ++k)
    {
        ASSERT_GE(landed[k], 0) << k;
        // The first card lands at 0.7 seconds and the tenth at 9 × 0.5 + 0.7 = 5.2. One step of
        // slack is allowed, since a landing is noticed only at the end of a step.
        EXPECT_NEAR((k - 1) * 0.5f + 0.7f, landed[k] * kDt, kDt + 0.001f) << "card " << k;
    }
    EXPECT_EQ(landed[10], closeShown) << "the close button shows with the last card";
    EXPECT_NEAR(5.2f, closeShown * kDt, kDt + 0.001f);
}

TEST_F(SetOffResultsTest, TheListScrollsByOneCardWhenALandingCardIsBelowTheView)
{
    Bundle coin;
    coin.coin = 100;
    ZR_LayerBlessTenTimes* w = show(std::vector<Bundle>(10, coin));
    ASSERT_NE(nullptr, w);
    const float h = card(w, 1)->getNodeSize().height;
    const float view = w->getScrollView()->getViewSize().height;
    const int fit = (int)(view / h);
    // At least one card must fit and at least one must not, or no card would ever land below the
    // view and cause the scroll.
    ASSERT_GE(fit, 1);
    ASSERT_LT(fit, 10);
    const float start = w->getScrollView()->getContentOffset().y;
    // Just after card fit + 1 has landed: one card of scrolling; the cards before did not scroll.
    frames((int)((fit * 0.5f + 0.7f) / kDt) + 2, kDt);
    // Card fit + 1 lands at fit × 0.5 + 0.7 seconds. If four fit, that is 2.7 seconds, and the two
    // extra steps end near 2.8, well before the next landing at 3.2. Exactly one scroll has thus
    // happened, and the offset grows by one card height.
    EXPECT_NEAR(start + h, w->getScrollView()->getContentOffset().y, 0.01f);
}

TEST_F(SetOffResultsTest, AWindowWithoutBundlesCanCloseAtOnce)
{
    ZR_LayerBlessTenTimes* w = show({});
    ASSERT_NE(nullptr, w);
    EXPECT_TRUE(w->getCloseButton()->isVisible());
    // No list is built for an empty array, so code that reads the list has to expect null.
    EXPECT_EQ(nullptr, w->getCardList());
}

TEST_F(SetOffResultsTest, ACardShowsAtMostFourRewards)
{
    // Six different rewards against four slots: the surplus is left out and does not fail. The
    // second bundle fills two slots and leaves the others hidden.
    Bundle six;
    six.coin = 10;
    six.gerExp = 20;
    six.roleExp = 30;
    six.reputation = 40;
    six.gold = 50;
    six.items = {{14001, 1}};
    Bundle two;
    two.gold = 5;
    two.items = {{14001, 3}};
    ZR_LayerBlessTenTimes* w = show({six, two});
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(4, slotsShown(card(w, 1)));
    EXPECT_EQ(2, slotsShown(card(w, 2)));
    // Gold takes the first slot although the bundle has no coins or experience, so absent rewards
    // leave no gap.
    EXPECT_EQ(std::string("元宝*5"), card(w, 2)->getSlot(0).name->getString());
}

}  // namespace test_firecracker_page_results
