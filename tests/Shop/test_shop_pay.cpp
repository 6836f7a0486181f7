// The recharge tab: the VIP line, the offer lines with their first-purchase
// bonus, the banner of a role that never paid, the rebuild on new flags and the
// buy button, which hands the offer to the channel platform only.

#include "ShopGoodsTestSupport.h"

#include <algorithm>

#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Role/ZR_PayTemplete.h"
#include "Game/Shop/ZR_ShopPay.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKManager.h"

namespace test_shop_pay {

// Builds the tab from offers and flags put on the role, then reads it back from the node tree as
// rows of text. A recording platform stands in for the real one during a test, so the purchase and
// the registered delegate can be inspected. The tab takes its data from the role when it is
// created, so offers, flags and paid gold are set before create is called. The flag and VIP
// arithmetic is checked on its own, without a screen.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace shopgoodstest;

namespace {

// The channel platform of the client, recording what it is handed.
class RecordingPlatform : public ZR_SDKManager
{
public:
    void setPay(const char* offerId) override { pays.push_back(offerId ? offerId : ""); }
    void registDelegate(CCObject* d) override { delegate = d; }
    void unregistDelegate(CCObject* d) override
    {
        // A tab that leaves late must not clear a delegate registered after it, so the pointer is
        // dropped only on a match.
        if (delegate == d)
            delegate = nullptr;
    }
    std::vector<std::string> pays;
    CCObject* delegate = nullptr;
};

ZR_PayTemplete* offer(unsigned int id, int gold, int bonus, int price, int extreward)
{
    ZR_PayTemplete* o = new ZR_PayTemplete();
    // Autoreleased, so the offer lives on through the array that setOffers puts it into.
    o->autorelease();
    o->setID(id);
    o->setGold(gold);
    o->setBonus(bonus);
    o->setPrice(price);
    o->setExtreward(extreward);
    return o;
}

// One offer line as shown: gold, bonus, price, first-purchase mark, buy tag.
struct Line
{
    std::string gold, bonus, price;
    bool firstPay;
    int tag;
};

class ShopPayTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        // The old platform is kept for TearDown, since this one is a member and dies with the
        // fixture.
        previous = ZR_SDKFactory::getInstance()->setSDKPlatform(&platform);
    }
    void TearDown() override
    {
        ZR_SDKFactory::getInstance()->setSDKPlatform(previous);
        ShopTest::TearDown();
    }
    void setOffers(std::vector<ZR_PayTemplete*> offers)
    {
        CCArray* all = CCArray::create();
        for (ZR_PayTemplete* o : offers)
            all->addObject(o);
        ZR_RoleData::getInstance()->setPayArray(all);
    }
    // The lines of the list, top first (the banner, when shown, has no buy button).
    static std::vector<Line> lines(ZR_ShopPay* pay)
    {
        std::vector<Line> out;
        CCNode* container = pay->getScrollView() ? pay->getScrollView()->getContainer() : nullptr;
        CCArray* children = container ? container->getChildren() : nullptr;
        std::vector<CCNode*> nodes;
        for (unsigned int i = 0; children && i < children->count(); ++i)
            nodes.push_back((CCNode*)children->objectAtIndex(i));
        // Child order need not be screen order; y grows upwards in cocos2d, so the highest node
        // comes first.
        std::sort(nodes.begin(), nodes.end(), [](CCNode* a, CCNode* b) { return a->getPositionY() > b->getPositionY(); });
        for (CCNode* node : nodes)
        {
            std::vector<CCMenuItem*> items;
            screensizes::collect<CCMenuItem>(node, items);
            std::vector<CCLabelTTF*> labels;
            screensizes::collect<CCLabelTTF>(node, labels);
            if (items.empty())
            {
                out.push_back({"banner", "", "", false, 0});
                continue;
            }
            Line line{"", "", "", false, items[0]->getTag()};
            for (CCLabelTTF* label : labels)
            {
                // Labels are recognised by their text. A bonus text such as "额外送60元宝" contains the
                // gold word too, so the gold test excludes it; the price is tried last because
                // "60元宝" also starts with a digit.
                const std::string text = label->getString();
                if (text.find("元宝") != std::string::npos && text.find("额外送") == std::string::npos)
                    line.gold = text;
                else if (text.find("额外送") == 0)
                    line.bonus = text;
                else if (text == "首充")
                    line.firstPay = screensizes::shownUnder(label, node);
                else if (!text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9')))
                    line.price = text;
            }
            out.push_back(line);
        }
        return out;
    }

    RecordingPlatform platform;
    ZR_SDKPlatform* previous = nullptr;
};

}  // namespace

// The helper counts positions from the top: 1 to 32 map to bit 32 - pos, so pos 1 is bit 31.
// Position 33 falls back to bit 0, which is 0 in the value 2. firstBonusUsed takes a zero-based
// index instead, and 32 or 40 reads as used even with no flag set.
TEST(ShopPayFlags, BitIBelongsToOfferIAndOffersPast31HaveNoFirstPurchaseBonus)
{
    EXPECT_EQ(1, ZR_ShopPay::get_int32_pos_bit(1, 32)) << "pos 32 is bit 0";
    EXPECT_EQ(1, ZR_ShopPay::get_int32_pos_bit((int)0x80000000u, 1)) << "pos 1 is bit 31";
    EXPECT_EQ(1, ZR_ShopPay::get_int32_pos_bit(1, 0)) << "any other pos reads bit 0";
    EXPECT_EQ(0, ZR_ShopPay::get_int32_pos_bit(2, 33));
    const struct {
        unsigned int flags, index;
        bool used;
    } cases[] = {{0x1u, 0, true},          {0x1u, 1, false},        {0x2u, 1, true},     {0x80000000u, 31, true},
                 {0x7FFFFFFFu, 31, false}, {0x0u, 32, true},        {0x0u, 40, true},    {0xFFFFFFFFu, 5, true}};
    for (const auto& c : cases)
        EXPECT_EQ(c.used, ZR_ShopPay::firstBonusUsed(c.flags, c.index)) << std::hex << c.flags << " " << c.index;
}

// The amount is the needed gold divided by ten, rounded down, with a floor of 1: 155 gives 15,
// while 9 gives 0 and is raised to 1. At level 20 the needed gold is ignored.
TEST(ShopPayVipLine, TheNextLevelTakesTheGoldStillNeededInTensAndAtLeastOne)
{
    const struct {
        int vip, needed;
        const char* line;
    } cases[] = {
        {20, 0, "vip等级已达到最高."},
        {20, 500, "vip等级已达到最高."},
        {3, 150, "再充15元, 享受vip-4特权."},
        {3, 155, "再充15元, 享受vip-4特权."},
        {0, 10, "再充1元, 享受vip-1特权."},
        {2, 9, "再充1元, 享受vip-3特权."},
        {2, 1, "再充1元, 享受vip-3特权."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.line), ZR_ShopPay::vipLine(c.vip, c.needed)) << c.vip << " " << c.needed;
}

TEST_F(ShopPayTest, OfferLinesShowGoldBonusPriceAndTheFirstPurchaseBonusWhileUnused)
{
    setOffers({offer(1, 60, 0, 6, 60), offer(2, 300, 30, 30, 300), offer(3, 680, 80, 68, 0)});
    // Bits count from 0 and the offer ids here from 1, so bit 1 is offer 2.
    ZR_RoleData::getInstance()->setPayInfoId(0x2u);  // offer 2's first bonus used
    ZR_ShopPay* pay = ZR_ShopPay::create();
    ASSERT_NE(nullptr, pay);
    const std::vector<Line> got = lines(pay);
    ASSERT_EQ(3u, got.size());
    EXPECT_EQ("60元宝", got[0].gold);
    EXPECT_EQ("额外送60元宝(仅限1次)", got[0].bonus);
    EXPECT_TRUE(got[0].firstPay);
    EXPECT_EQ("6.00", got[0].price);
    EXPECT_EQ(1, got[0].tag);
    // Without a first bonus to give, the line falls back to the ordinary one: 30 for the used
    // offer, 80 for the offer whose extra reward is 0.
    EXPECT_EQ("额外送30元宝", got[1].bonus) << "first bonus used";
    EXPECT_FALSE(got[1].firstPay);
    EXPECT_EQ("额外送80元宝", got[2].bonus) << "no first bonus to give";
    EXPECT_FALSE(got[2].firstPay);
    EXPECT_EQ(3, got[2].tag);
    // The scroll view reports the size of its content, so this is view height minus content
    // height. With 400 and 600 the container sits at -200, which puts its top edge at the top of
    // the view.
    EXPECT_EQ(pay->getContainer()->getContentSize().height - pay->getScrollView()->getContentSize().height,
              pay->getScrollView()->getContainer()->getPositionY())
        << "the list shows its top";
    EXPECT_EQ(pay, platform.delegate) << "the tab is the platform's delegate";
}

TEST_F(ShopPayTest, ARoleThatNeverPaidSeesTheBannerAboveTheFirstOffer)
{
    setOffers({offer(1, 60, 0, 6, 0), offer(2, 300, 30, 30, 0)});
    ZR_RoleData::getInstance()->setGoldPay(300);
    ZR_ShopPay* paid = ZR_ShopPay::create();
    ASSERT_NE(nullptr, paid);
    // The height of this list without a banner is the yardstick for the one below.
    const float twoLines = paid->getScrollView()->getContentSize().height;
    EXPECT_EQ(2u, lines(paid).size());

    ZR_RoleData::getInstance()->setGoldPay(0);
    ZR_ShopPay* never = ZR_ShopPay::create();
    ASSERT_NE(nullptr, never);
    const std::vector<Line> got = lines(never);
    ASSERT_EQ(3u, got.size());
    EXPECT_EQ("banner", got[0].gold);
    EXPECT_EQ(1, got[1].tag);
    // The banner is as tall as an offer line: three rows against two make 1.5 times the height.
    EXPECT_FLOAT_EQ(twoLines * 1.5f, never->getScrollView()->getContentSize().height);
}

TEST_F(ShopPayTest, NewFirstPurchaseFlagsRebuildTheList)
{
    setOffers({offer(1, 60, 0, 6, 60)});
    ZR_RoleData::getInstance()->setPayInfoId(0);
    ZR_ShopPay* pay = ZR_ShopPay::create();
    ASSERT_NE(nullptr, pay);
    ASSERT_TRUE(lines(pay)[0].firstPay);
    // Scrolled away on purpose, so the last check shows that the rebuild returns the list to its
    // top.
    pay->getScrollView()->getContainer()->setPositionY(-40);
    // The role already holds the flag when the message arrives, so the rebuilt line finds bit 0
    // set.
    ZR_RoleData::getInstance()->setPayInfoId(1);
    hubtest::deliver(pay, 10131, "00000001");
    const std::vector<Line> got = lines(pay);
    ASSERT_EQ(1u, got.size());
    EXPECT_FALSE(got[0].firstPay);
    EXPECT_EQ("额外送0元宝", got[0].bonus);
    EXPECT_EQ(pay->getContainer()->getContentSize().height - pay->getScrollView()->getContentSize().height,
              pay->getScrollView()->getContainer()->getPositionY());
}

TEST_F(ShopPayTest, BuyHandsTheTagsOfferToThePlatformAndSendsNothing)
{
    setOffers({offer(4, 1280, 180, 128, 0), offer(5, 3280, 500, 328, 0)});
    ZR_ShopPay* pay = ZR_ShopPay::create();
    ASSERT_NE(nullptr, pay);
    CCDirector::sharedDirector()->getRunningScene()->addChild(pay);
    std::vector<CCMenuItem*> buttons;
    screensizes::collect<CCMenuItem>(pay->getScrollView(), buttons);
    CCMenuItem* second = nullptr;
    for (CCMenuItem* b : buttons)
        if (b->getTag() == 5)
            second = b;
    ASSERT_NE(nullptr, second);
    // Frames run before the count so that anything sent on entering the scene is already in it.
    // They run again after the click to let a late request show up.
    zrtest::PumpFrames(10, 1.0f / 60.0f);
    const size_t before = peer->frames().size();
    // The sender's tag is the offer id: 5 goes to the platform as text and to the role as a
    // number.
    pay->onBuyClicked(second);
    EXPECT_EQ(std::vector<std::string>{"5"}, platform.pays);
    EXPECT_EQ(5u, ZR_RoleData::getInstance()->getCurPayID());
    zrtest::PumpFrames(10, 1.0f / 60.0f);
    EXPECT_EQ(before, peer->frames().size()) << "no game request";
    EXPECT_TRUE(dialogs.waits.empty());
}

TEST_F(ShopPayTest, TheVipLineAndTheTabLeavingTheDelegate)
{
    ZR_RoleData::getInstance()->setVipLevel(20);
    {
        ZR_ShopPay* pay = ZR_ShopPay::create();
        ASSERT_NE(nullptr, pay);
        EXPECT_EQ(std::string("vip等级已达到最高."), pay->getVipInfo()->getString());
        // create returns an autoreleased tab, so this retain and release cancel out and the pool
        // holds the last reference. The tab is destroyed when the pool drains in the pumped frame,
        // and by then it must have given up being the delegate.
        pay->retain();
        EXPECT_EQ(pay, platform.delegate);
        pay->release();
    }
    zrtest::PumpFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(nullptr, platform.delegate);
}

}  // namespace test_shop_pay
