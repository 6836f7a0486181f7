// The general-box tab and its offer cards: the price display and its
// countdown, the returning-player discount, the draw buttons (and a tap that
// ends a drag), the draw replies consuming what they queued and giving the
// buttons back, and the offers the tab builds its carousel from.

#include "ShopBoxTestSupport.h"

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/General/GerData.h"
#include "Game/Shop/ZR_CirlreCell.h"
#include "Game/Shop/ZR_LayerCireCleChange.h"
#include "Game/Shop/ZR_LayerShopBox.h"
#include "Game/Shop/ZR_NodeShopBoxUnit.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayerRewardTen.h"

namespace test_shop_box {

// Feeds offers to the shop manager as server messages, opens the tab on the test scene and reads
// the cards back from its carousel. Draw replies and later offer lists go to the open tab instead.
// The server time is set by hand while frames are stepped separately, so a test first moves the
// clock and then lets the card's timer run. Prices, countdown and discount nodes are folded into
// one string, so that one comparison covers the whole display.
USING_NS_CC;
using namespace shopboxtest;

namespace {

const unsigned int kNow = 1000000;

class ShopBox : public ShopBoxTest
{
protected:
    void SetUp() override
    {
        // The base runs first, so the fixed time set here is the one the tests start from.
        ShopBoxTest::SetUp();
        SetServerTime(kNow);
    }
    void offers(const std::vector<std::string>& list)
    {
        // The message is a 16-bit count followed by that many offers. Tests send it before open(),
        // because the tab builds its carousel from what the manager holds.
        std::string payload = U16(list.size());
        for (const std::string& o : list)
            payload += o;
        DeliverTo(ZR_ShopManager::getInstance(), 12008, payload);
    }
    ZR_LayerShopBox* open()
    {
        ZR_LayerShopBox* tab = ZR_LayerShopBox::create();
        EXPECT_NE(nullptr, tab);
        if (tab)
            scene->addChild(tab);
        // The frames let the tab finish building, so that front() and ring() have cards to read.
        frames(2);
        return tab;
    }
    static ZR_NodeShopBoxUnit* front(ZR_LayerShopBox* tab)
    {
        // Null when there is no carousel or when the front item is not an offer card, so callers
        // assert on it before use.
        return tab && tab->getCarousel() ? dynamic_cast<ZR_NodeShopBoxUnit*>(tab->getCarousel()->getChoose()) : nullptr;
    }
    // The offer ids on the ring from the front.
    static std::vector<int> ring(ZR_LayerShopBox* tab)
    {
        std::vector<int> out;
        ZR_CirlreCell* first = tab->getCarousel() ? tab->getCarousel()->getChooseCell() : nullptr;
        ZR_CirlreCell* cell = first;
        while (cell && out.size() < 10)
        {
            ZR_NodeShopBoxUnit* card = dynamic_cast<ZR_NodeShopBoxUnit*>(cell->getContainer());
            // An item that is not a card is listed as -1, so it shows up in the comparison rather
            // than being dropped.
            out.push_back(card ? card->getData()->getID() : -1);
            cell = cell->getNextCirle();
            if (cell == first)
                break;
        }
        return out;
    }
    static bool on(ZR_NodeShopBoxUnit* card) { return card->getBuy1()->isEnabled() && card->getBuy2()->isEnabled(); }
    // "one ten cut-time [discount]": the prices, the countdown and whether the discount nodes show.
    static std::string prices(ZR_NodeShopBoxUnit* card)
    {
        // The four discount nodes must show or hide together. If only some are visible the text
        // ends in "mixed", which matches none of the expected strings.
        const bool cut = card->getCutNode()->isVisible() && card->getNodeCut()->isVisible() &&
                         card->getCutOne()->isVisible() && card->getCutTem()->isVisible();
        const bool none = !card->getCutNode()->isVisible() && !card->getNodeCut()->isVisible() &&
                          !card->getCutOne()->isVisible() && !card->getCutTem()->isVisible();
        return std::string(card->getMoney1()->getString()) + " " + card->getMoney10()->getString() + " [" +
               card->getCutTime()->getString() + "]" + (cut ? " discount" : none ? "" : " mixed");
    }
    template <class T>
    std::vector<T*> popups()
    {
        std::vector<T*> out;
        // Looks only at direct children of the running scene, the level at which the reward
        // pop-ups are found, and returns a separate list, so callers may remove the pop-ups while
        // looping over it.
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (T* t = dynamic_cast<T*>((CCObject*)children->objectAtIndex(i)))
                out.push_back(t);
        return out;
    }
    void tap(CCNode* node)
    {
        CCPoint at = Centre(node);
        Finger finger;
        finger.down(at.x, at.y);
        finger.up(at.x, at.y);
    }
};

}  // namespace

TEST_F(ShopBox, CountdownsReadHoursMinutesAndSecondsWithHoursNotReducedToDays)
{
    // 176703 seconds is 49 * 3600 + 5 * 60 + 3, and 360000 is 100 hours, where the hours take a
    // third digit.
    const struct { int seconds; const char* text; } cases[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3600, "01:00:00"}, {176703, "49:05:03"}, {360000, "100:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, ZR_NodeShopBoxUnit::countdownText(c.seconds)) << c.seconds;
}

TEST_F(ShopBox, ADiscountCountsDownAndItsEndBringsBackTheRegularPrices)
{
    offers({Offer(24001, 199, 1800, kNow + 176703, 280)});
    ZR_LayerShopBox* tab = open();
    ZR_NodeShopBoxUnit* card = front(tab);
    ASSERT_NE(nullptr, card);
    EXPECT_EQ("199 1800 [49:05:03] discount", prices(card));
    // Jumps to one second before the end. The 1.1 seconds of frames let the card's timer fire once
    // but do not move the server time, so a reading of 00:00:01 shows that the card works from the
    // clock and does not count down by itself.
    SetServerTime(kNow + 176702);
    seconds(1.1f);
    EXPECT_EQ("199 1800 [00:00:01] discount", prices(card));
    SetServerTime(kNow + 176703);
    seconds(1.1f);
    frames(2);
    // The regular prices come from the offer's old value: 280 for one draw and ten times that for
    // ten.
    EXPECT_EQ("280 2800 [00:00:00]", prices(card));
}

TEST_F(ShopBox, AReturningPlayerGetsTheDiscountOnlyWhileItRunsAndBelowCost1Of400)
{
    ZR_OldUserReturnData* back = ZR_OldUserReturnData::getInstance();
    back->setIsIback(1);
    // The benefits run until 100 seconds past the fixed time; the later step to 101 is just beyond
    // them.
    back->setStopTime(kNow + 100);
    // At 399 the discount applies, with a single space in place of a countdown. At 400 it does
    // not, and the card shows the old value of 500 and its tenfold from the start.
    const struct { int cost1; const char* shown; } cases[] = {
        {399, "399 3990 [ ] discount"},
        {400, "500 5000 [00:00:00]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cost1);
        ZR_ShopBoxTemplete* offer = ZR_ShopBoxTemplete::create();
        offer->setID(24002);
        offer->setCost1(c.cost1);
        offer->setCost10(c.cost1 * 10);
        offer->setOldValue(500);
        ZR_NodeShopBoxUnit* card = ZR_NodeShopBoxUnit::create(offer, false);
        ASSERT_NE(nullptr, card);
        scene->addChild(card);
        EXPECT_EQ(c.shown, prices(card));
        // Once the benefits stop, the card shows the regular prices.
        SetServerTime(kNow + 101);
        seconds(1.1f);
        // Only the prices and the discount nodes change when the benefits stop; the countdown
        // label keeps the text it had, a space for the first card and zeros for the second.
        EXPECT_EQ("500 5000 [" + std::string(c.cost1 < 400 ? " " : "00:00:00") + "]", prices(card));
        // Puts the clock back inside the benefit period, or the next case would start with them
        // already over.
        SetServerTime(kNow);
        card->removeFromParent();
    }
    EXPECT_TRUE(dialogs.lines.empty());
}

TEST_F(ShopBox, TheBuyButtonsSendADrawBehindTheWaitBoxButATapEndingADragSendsNone)
{
    offers({Offer(24001, 10, 90, 0, 10), Offer(24002, 10, 90, 0, 10)});
    ZR_LayerShopBox* tab = open();
    ZR_NodeShopBoxUnit* card = front(tab);
    ASSERT_NE(nullptr, card);
    ASSERT_TRUE(on(card));

    // A drag that ends on the button.
    const CCPoint at = Centre(card->getBuy1());
    Finger finger;
    finger.down(at.x, at.y);
    // 45 points is past the carousel's 40-point threshold, so this touch counts as a drag even
    // though it goes back and ends where it began, on the button.
    finger.move(at.x + 45, at.y);
    finger.move(at.x, at.y);
    finger.up(at.x, at.y);
    EXPECT_EQ(0, dialogs.count("wait  999"));
    frames(30);

    // The drag may have turned the ring, so the front card is fetched again once the ring is at
    // rest.
    card = front(tab);
    ASSERT_TRUE(card && on(card));
    tap(card->getBuy1());
    EXPECT_EQ(1, dialogs.count("wait  999"));
    EXPECT_FALSE(on(card));
    EXPECT_FALSE(ZR_GerManager::getInstance()->getGerNew());

    // No reply comes in this test, so the buttons that the first draw took off are given back by
    // hand before the second tap.
    card->onReset();
    tap(card->getBuy2());
    // The count runs over the whole test: one wait box from each of the two taps.
    EXPECT_EQ(2, dialogs.count("wait  999"));
    EXPECT_TRUE(ZR_GerManager::getInstance()->getGerNew()) << "ten draws mark the new generals";
}

TEST_F(ShopBox, ADrawReplyConsumesWhatItQueuedAndGivesTheButtonsBackOnEveryBranch)
{
    std::string ten;
    for (unsigned short g = 10001; g <= 10010; ++g)
        ten += GerEntry(g);
    // A reply is a status byte, a 16-bit count and the entries. The cases cover counts with and
    // without a pop-up, an entry of unknown kind, a count larger than the entries that follow, and
    // a status other than 1, which carries no count at all.
    const struct {
        const char* name;
        std::string reply;
        const char* popup;  // "one <type>:<id>", "ten" or ""
        float untilOn;      // seconds after the pop-up shows until the buttons come back
    } cases[] = {
        {"two: the second shown", U8(1) + U16(2) + ItemEntry(21142) + GerEntry(10004), "one 2:10004", 0},
        {"ten", U8(1) + U16(10) + ten, "ten", 2.0f},
        {"one", U8(1) + U16(1) + GerEntry(10004), "", 0},
        {"none", U8(1) + U16(0), "", 0},
        {"ten with an unknown kind third", U8(1) + U16(10) + GerEntry(10001) + GerEntry(10002) + Entry(9, 1) + ten,
         "ten", 2.0f},
        {"two with an unknown kind second", U8(1) + U16(2) + GerEntry(10001) + Entry(9, 1), "", 0},
        {"three cut after two", U8(1) + U16(3) + GerEntry(10001) + GerEntry(10002), "", 0},
        {"refused", U8(3), "", 0},
    };
    offers({Offer(24001, 10, 90, 0, 10)});
    ZR_LayerShopBox* tab = open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_NodeShopBoxUnit* card = front(tab);
        ASSERT_NE(nullptr, card);
        // The single-draw button serves for every case, since the reply's own count decides which
        // pop-up appears.
        card->onCommit1Clicked(nullptr);
        ASSERT_FALSE(on(card));
        Deliver(tab, 12004, c.reply);
        seconds(1.1f);
        std::string shown;
        ZR_LayerRewardOne* one = nullptr;
        if (!popups<ZR_LayerRewardOne>().empty())
        {
            one = popups<ZR_LayerRewardOne>().front();
            shown = "one " + std::to_string(one->getType()) + ":" + std::to_string(one->getTypeID());
        }
        if (!popups<ZR_LayerRewardTen>().empty())
            shown = "ten";
        EXPECT_EQ(c.popup, shown);
        // Rewards left in the queue would come out with the next box opened from the bag, so each
        // branch has to empty it, including those that show no pop-up.
        EXPECT_TRUE(PopAll().empty()) << "nothing left for the bag's next box";
        // The buttons return in three ways: after a delay for ten rewards, when the pop-up is
        // confirmed for two, and at once where nothing is shown.
        if (c.untilOn > 0)
        {
            EXPECT_FALSE(on(card));
            seconds(c.untilOn);
        }
        else if (one)
        {
            EXPECT_FALSE(on(card));
            one->onCommitClicked(nullptr, 0);
        }
        frames(2);
        EXPECT_TRUE(on(card));
        // Clears the scene for the next case, whose pop-ups would otherwise be mixed with these.
        // They are looked up again because confirming may already have removed one.
        for (ZR_LayerRewardTen* t : popups<ZR_LayerRewardTen>())
            t->removeFromParent();
        for (ZR_LayerRewardOne* o : popups<ZR_LayerRewardOne>())
            o->removeFromParent();
    }
}

TEST_F(ShopBox, TheDrawNoticeNamesTheFourStarSoulForTwoRewardsAndTheFiveStarOtherwise)
{
    // Only a count of exactly 2 gives quality 4; every other count here, even 0, gives 5.
    const struct { int n; const char* detail; int quality; } cases[] = {
        {2, "四星万能将魂*1", 4}, {1, "五星万能将魂*1", 5}, {10, "五星万能将魂*1", 5}, {0, "五星万能将魂*1", 5}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.detail, ZR_LayerShopBox::noticeDetail(c.n)) << c.n;
        EXPECT_EQ(c.quality, ZR_LayerShopBox::noticeQuality(c.n)) << c.n;
    }
}

TEST_F(ShopBox, WithoutOffersTheTabBuildsNoCarouselUntilOffersCome)
{
    offers({});
    ZR_LayerShopBox* tab = open();
    ASSERT_NE(nullptr, tab);
    EXPECT_EQ(nullptr, tab->getCarousel());
    EXPECT_EQ(0u, tab->getScrollSize()->getChildrenCount());
    // This list goes to the open tab, which rebuilds on a later frame, hence the frames before the
    // ring is read.
    Deliver(tab, 12008, U16(2) + Offer(24003, 1, 10, 0, 1) + Offer(24004, 1, 10, 0, 1));
    frames(2);
    EXPECT_EQ((std::vector<int>{24003, 24004}), ring(tab));
}

TEST_F(ShopBox, AnOfferIdWithoutALayoutIsLeftOutAndTheNextTakesTheFront)
{
    offers({Offer(24009, 1, 10, 0, 1), Offer(24002, 1, 10, 0, 1), Offer(24001, 1, 10, 0, 1)});
    ZR_LayerShopBox* tab = open();
    ASSERT_NE(nullptr, tab);
    EXPECT_EQ((std::vector<int>{24002, 24001}), ring(tab));
    ASSERT_NE(nullptr, front(tab));
    EXPECT_TRUE(front(tab)->isFront());
    EXPECT_TRUE(on(front(tab)));
}

TEST_F(ShopBox, AnOwnedGeneralPicksTheFrontOfferClampedToTheLast)
{
    // The start index stays as the general sets it and is clamped only when the ring is built:
    // 14405 gives 3, which with two offers lands on the second, 24002, and with one on 24001.
    const struct { unsigned short general; int offers; int startIndex; int frontID; } cases[] = {
        {10001, 4, 0, 24001}, {12409, 4, 1, 24002}, {13409, 4, 2, 24003}, {14405, 2, 3, 24002}, {14405, 1, 3, 24001}};
    const std::string all[] = {Offer(24001, 1, 10, 0, 1), Offer(24002, 1, 10, 0, 1), Offer(24003, 1, 10, 0, 1),
                               Offer(24004, 1, 10, 0, 1)};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.general);
        CCArray* owned = ZR_GerManager::getInstance()->getGerDataArray();
        // The general of the case before would otherwise still be owned and could decide the start
        // index.
        owned->removeAllObjects();
        GerData* ger = new GerData();
        ger->setGerTypeID(c.general);
        owned->addObject(ger);
        // The array holds its own reference, so the one from new is dropped here.
        ger->release();
        offers(std::vector<std::string>(all, all + c.offers));
        ZR_LayerShopBox* tab = open();
        ASSERT_NE(nullptr, tab);
        EXPECT_EQ(c.startIndex, tab->getStartIndex());
        ASSERT_NE(nullptr, front(tab));
        EXPECT_EQ(c.frontID, front(tab)->getData()->getID());
        EXPECT_EQ((unsigned int)c.offers, ring(tab).size());
        tab->removeFromParent();
    }
}

TEST_F(ShopBox, CardsKeepTheirOffersWhenNewOffersReplaceThemBeforeTheRebuild)
{
    offers({Offer(24001, 199, 1800, kNow + 60, 280)});
    ZR_LayerShopBox* tab = open();
    ZR_NodeShopBoxUnit* card = front(tab);
    ASSERT_NE(nullptr, card);
    // Keeps the card alive for the checks below, whatever the tab does with it when the new offers
    // arrive.
    card->retain();
    Deliver(tab, 12008, U16(1) + Offer(24004, 1, 10, 0, 5));
    // The manager let go of the old offers; the card shown until the next frame still reads its own.
    EXPECT_EQ(24001, card->getData()->getID());
    EXPECT_EQ(199, card->getData()->getCost1());
    // A tick between the new offers and the rebuild reads the card's own offer, which must still
    // be alive although the manager has dropped it.
    card->tickTime(1.0f);
    card->release();
    frames(2);
    ASSERT_NE(nullptr, front(tab));
    EXPECT_EQ(24004, front(tab)->getData()->getID());
    // The new offer has no running discount, so its old value of 5 is shown and not its cost of 1.
    EXPECT_STREQ("5", front(tab)->getMoney1()->getString());
}

}  // namespace test_shop_box
