// The buy-silver page on its shipped layout: purchases left of today's limit and
// the next price from the role data, the purchase reply's notice and particles
// only for a silver purchase that succeeded, and a redraw on every reply.

#include "EventsHallTestSupport.h"
#include "PageTexts.h"
#include "RankMatchFixtures.h"

#include "DataFixtures.h"

#include "Game/Events/ZR_LayerEventChangeCoin.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "label_nodes/CCLabelTTF.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "platform/CCFileUtils.h"

namespace test_change_coin {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace rankdata;

namespace {

// The shown label right of the caption `caption`: the value the page wrote there.
std::string valueAfter(CCNode* page, const std::string& caption)
{
    // Works on the tree order of the labels, in which the value follows its caption directly. The
    // list holds hidden labels too, so the caption's visibility is checked; the value's own is
    // not. The loop stops one short of the end, so a caption without a label behind it is no
    // match.
    std::vector<CCLabelTTF*> labels;
    screensizes::collect<CCLabelTTF>(page, labels);
    for (size_t i = 0; i + 1 < labels.size(); ++i)
        if (caption == labels[i]->getString() && screensizes::shownUnder(labels[i], page))
            return labels[i + 1]->getString();
    // Lets a test tell a hidden or absent caption from a value that is shown but empty.
    return "<none>";
}

// Each test sets the role data first and then makes the page with show(), since the page takes its
// numbers from there. Replies go to the page alone with hubtest::deliver, or to everyone
// registered with deliverAll.
class ChangeCoinTest : public hallTest::HallFixture
{
protected:
    void SetUp() override
    {
        hallTest::HallFixture::SetUp();
        role = ZR_RoleData::getInstance();
        // The numbers expected in the tests, such as the 7 purchases a day and the 10000 silver,
        // hold for this level and this value.
        role->setVipLevel(2);
        role->setBuyConinValue(10000);
    }
    void TearDown() override
    {
        hallTest::HallFixture::TearDown();
        ZR_TaskManager::destroyInstance();
        // One test puts its own price table in place of the shipped one. Removing it here takes
        // effect even when that test stops early, and the purge makes the file lookup forget the
        // path it had cached.
        zrtest::RemoveDataFile("xml/role_buyenergy.xb");
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    ZR_LayerEventChangeCoin* show()
    {
        ZR_LayerEventChangeCoin* page = ZR_LayerEventChangeCoin::create();
        // An ASSERT can't be used in a function that returns a value, so callers check the pointer
        // themselves. The scene holds the page from addChild on.
        EXPECT_NE(nullptr, page);
        if (page)
            scene->addChild(page);
        settle(2);
        return page;
    }
    int particlesShown(ZR_LayerEventChangeCoin* page)
    {
        int n = 0;
        // A particle system that is missing counts as not shown. Each one that is visible adds 1.
        for (int i = 0; i < ZR_LayerEventChangeCoin::kParticles; ++i)
            n += page->getParticle(i) && page->getParticle(i)->isVisible();
        return n;
    }

    ZR_RoleData* role = nullptr;
};

}  // namespace

// The purchases left are 7 less those made, so 3 bought gives "4/7". The price depends on the
// number already bought: 10 for the first purchase, 20 after three, 40 after six.
TEST_F(ChangeCoinTest, ShowsPurchasesLeftOfTodaysLimitAndTheNextPrice)
{
    const struct
    {
        unsigned short bought;
        const char* left;
        // Null in the rows without a purchase. It must not reach a comparison with a std::string,
        // which is why the price is compared only under canBuy.
        const char* price;
        bool canBuy;
    } cases[] = {
        {0, "7/7", "10", true},
        {3, "4/7", "20", true},
        {6, "1/7", "40", true},
        {7, "0/7", nullptr, false},
        {9, "-2/7", nullptr, false},
    };
    for (const auto& c : cases)
    {
        role->setCoinBuyTimes(c.bought);
        ZR_LayerEventChangeCoin* page = show();
        ASSERT_NE(nullptr, page);
        EXPECT_EQ("10000", valueAfter(page, "每次可获得银两:")) << c.bought;
        if (c.canBuy)
        {
            EXPECT_EQ(c.left, valueAfter(page, "今日剩余次数:")) << c.bought;
            EXPECT_EQ(c.price, valueAfter(page, "本次花费元宝:")) << c.bought;
        }
        else
        {
            EXPECT_EQ("<none>", valueAfter(page, "今日剩余次数:")) << "the buy group is hidden " << c.bought;
        }
        std::vector<CCLabelTTF*> labels;
        screensizes::collect<CCLabelTTF>(page, labels);
        bool usedUp = false;
        for (CCLabelTTF* l : labels)
            usedUp = usedUp || (std::string(l->getString()).find("已用完") != std::string::npos && screensizes::shownUnder(l, page));
        EXPECT_EQ(!c.canBuy, usedUp) << c.bought;
        EXPECT_EQ(0, particlesShown(page)) << c.bought;
        // Leaves the scene without a page, so the next row reads its own page alone.
        page->removeFromParent();
    }
}

TEST_F(ChangeCoinTest, APriceWithoutItsCountInTheTableReadsZero)
{
    // The table knows the counts 0, 1 and 2. With 3 bought no entry fits and the price reads "0",
    // while the purchases left, 7 less 3, do not depend on the table.
    zrtest::WriteScrambledDataFile("xml/role_buyenergy.xb", R"(<rolebuy>
  <rolebuycoin><coinbug times="0" gold="10"/><coinbug times="1" gold="10"/><coinbug times="2" gold="20"/></rolebuycoin>
</rolebuy>)");
    // Must come before the page is made, or the lookup could answer from its cache with the
    // shipped file's path.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    role->setCoinBuyTimes(3);
    ZR_LayerEventChangeCoin* page = show();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("4/7", valueAfter(page, "今日剩余次数:"));
    EXPECT_EQ("0", valueAfter(page, "本次花费元宝:"));
}

// The reply starts with a result and a kind. Result 1 with kind 5 is the only pair that
// celebrates; kind 1 is a purchase of energy, and the last reply ends before its kind.
TEST_F(ChangeCoinTest, OnlyASilverPurchaseThatSucceededCelebratesAndEveryReplyRedraws)
{
    const struct
    {
        const char* what;
        std::string payload;
        bool celebrates;
    } cases[] = {
        {"silver bought", U8(1) + U8(5) + U16(0) + U16(4), true},
        {"energy bought elsewhere", U8(1) + U8(1) + U16(60) + U16(4), false},
        {"gold short", U8(2) + U8(5), false},
        {"limit reached", U8(3) + U8(5), false},
        {"unknown error", U8(4) + U8(5), false},
        {"cut after the result", U8(1), false},
    };
    for (const auto& c : cases)
    {
        role->setCoinBuyTimes(1);
        ZR_LayerEventChangeCoin* page = show();
        ASSERT_NE(nullptr, page);
        ASSERT_EQ("6/7", valueAfter(page, "今日剩余次数:"));
        // The count changes behind the page; the reply redraws it.
        role->setCoinBuyTimes(4);
        dialogs.lites.clear();
        dialogs.removals = 0;
        // Handed to the page alone, so the role data does not decode this reply and the count of 4
        // set by hand stands. The later "3/7" therefore comes from a redraw and not from the
        // payload.
        hubtest::deliver(page, 10106, c.payload);
        EXPECT_EQ(1, dialogs.removals) << "the wait box goes: " << c.what;
        const std::string notice = "招财成功，获得了银两10000。";
        // The notice must appear exactly once for a silver purchase. Other notices are not judged
        // here.
        EXPECT_EQ(c.celebrates, std::count(dialogs.lites.begin(), dialogs.lites.end(), notice) == 1) << c.what;
        EXPECT_EQ(c.celebrates ? 4 : 0, particlesShown(page)) << c.what;
        // The redraw is done over the next frames, so the label is read only after they have run.
        settle(2);
        EXPECT_EQ("3/7", valueAfter(page, "今日剩余次数:")) << c.what;
        page->removeFromParent();
    }
}

TEST_F(ChangeCoinTest, TheNoticeQuotesTheSilverShownAndTheValueReplyRedrawsIt)
{
    ZR_LayerEventChangeCoin* page = show();
    ASSERT_NE(nullptr, page);
    // The page was drawn with 10000. The notice must quote that amount, which the player saw when
    // buying, and the new 25000 appears with the redraw.
    role->setBuyConinValue(25000);
    // The role data decodes the purchase first, then the page.
    hallTest::deliverAll(10106, U8(1) + U8(5) + U16(0) + U16(1));
    EXPECT_NE(dialogs.lites.end(), std::find(dialogs.lites.begin(), dialogs.lites.end(), "招财成功，获得了银两10000。"));
    EXPECT_EQ(4, particlesShown(page));
    settle(2);
    EXPECT_EQ("25000", valueAfter(page, "每次可获得银两:"));
    hallTest::deliverAll(10129, U32(30000));
    EXPECT_EQ("30000", valueAfter(page, "每次可获得银两:")) << "at once, without a redraw";
    // A later success restarts the effects, which stay shown.
    hallTest::deliverAll(10106, U8(1) + U8(5) + U16(0) + U16(2));
    EXPECT_EQ(4, particlesShown(page));
}

TEST_F(ChangeCoinTest, TheButtonsBuyWithTheWaitBoxOrOfferRecharge)
{
    role->setCoinBuyTimes(0);
    // Enough for the first purchase, which costs 10, so the tap sends the request and opens the
    // wait box.
    role->setGold(100);
    ZR_LayerEventChangeCoin* page = show();
    ASSERT_NE(nullptr, page);
    page->onChangeClick(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(600.0f, dialogs.waits[0].seconds);
    // Both kinds of gold are emptied, so that neither can cover the price and the recharge box
    // comes up instead.
    role->setGold(0);
    role->setGoldBoune(0);
    dialogs.boxes.clear();
    page->onChangeClick(nullptr);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("购买失败", dialogs.boxes[0].title);
    EXPECT_EQ(menu_selector(ZR_RoleData::goCharge), dialogs.boxes[0].onButton1);
    // The layout binds both buttons, the recharge one by the layout's spelling.
    EXPECT_EQ(menu_selector(ZR_LayerEventChangeCoin::onChargeClick),
              page->onResolveCCBCCMenuItemSelector(page, "onChageClick"));
    EXPECT_EQ(menu_selector(ZR_LayerEventChangeCoin::onChangeClick),
              page->onResolveCCBCCMenuItemSelector(page, "onChangeClick"));
}

}  // namespace test_change_coin
