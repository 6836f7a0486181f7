// The item detail pop-up from its shipped layout: template and owned views,
// attributes, description, the rank-decay countdown on a pinned server clock,
// an item that goes away while it is open, closing, and its picture at 640x960.

#include "ItemWidgetsTestSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "cocoa/CCSet.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "../Window/PortraitTestSupport.h"

#include <algorithm>

namespace test_item_detail {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace widgettest;

namespace {

class ItemDetailTest : public WidgetTest
{
protected:
    ZR_LayerItemDetail* open(ZR_LayerItemDetail* popup)
    {
        EXPECT_NE(nullptr, popup);
        if (popup)
            scene->addChild(popup, 4);
        return popup;
    }
    // The attribute lines in their order on the panel (top first).
    std::vector<std::string> attributeLines(ZR_LayerItemDetail* popup)
    {
        std::vector<CCLabelTTF*> lines;
        for (CCLabelTTF* label : nodesOf<CCLabelTTF>(popup))
        {
            std::string text = label->getString();
            if (text.find(" : ") != std::string::npos && text.find("等级") == std::string::npos)
                lines.push_back(label);
        }
        std::sort(lines.begin(), lines.end(), [](CCLabelTTF* a, CCLabelTTF* b) {
            return a->convertToWorldSpace(CCPointZero).y > b->convertToWorldSpace(CCPointZero).y;
        });
        std::vector<std::string> out;
        for (CCLabelTTF* label : lines)
            out.push_back(label->getString());
        return out;
    }
    int starsShown(ZR_LayerItemDetail* popup)
    {
        CCTexture2D* star = CCTextureCache::sharedTextureCache()->addImage("images/itemwidgets/star_big.png");
        int n = 0;
        for (CCSprite* sprite : nodesOf<CCSprite>(popup))
            if (sprite->getTexture() == star && shown(sprite))
                ++n;
        return n;
    }
    CCProgressTimer* bar(ZR_LayerItemDetail* popup)
    {
        std::vector<CCProgressTimer*> bars = nodesOf<CCProgressTimer>(popup);
        return bars.size() == 1 ? bars[0] : nullptr;
    }
    // The one shown label whose text contains `part`, or "".
    std::string textWith(CCNode* root, const std::string& part)
    {
        for (const std::string& text : shownTexts(root))
            if (text.find(part) != std::string::npos)
                return text;
        return "";
    }
};

}  // namespace

TEST_F(ItemDetailTest, TemplateViewShowsAFreshItem)
{
    ZR_LayerItemDetail* popup = open(ZR_LayerItemDetail::createByType((short)kSword));
    EXPECT_EQ(~0ULL, popup->getItemUID());
    EXPECT_EQ(0xFFFF0000u | kSword, popup->getItemID());  // sign-extended; the low 16 bits count
    EXPECT_TRUE(hasText(popup, manager->realNameByTypeID(kSword)));
    EXPECT_EQ(4, starsShown(popup));
    ASSERT_NE(nullptr, bar(popup));
    EXPECT_FLOAT_EQ(0.0f, bar(popup)->getPercentage());
    // attack and HP at level 1 rank 0, then the other kinds in ascending order
    std::vector<std::string> expected = {"攻击 : 100", "生命 : 50", "物理伤害加成 : 30", "吸血 : 12.50%"};
    EXPECT_EQ(expected, attributeLines(popup));
    // no level or experience line
    EXPECT_EQ("", textWith(popup, "等级"));
    EXPECT_EQ("", textWith(popup, "经验"));
    // the card shows the template
    std::vector<ZR_ItemCard*> cards = nodesOf<ZR_ItemCard>(popup);
    ASSERT_EQ(1u, cards.size());
    EXPECT_EQ(kSword, cards[0]->getItemID());
    // a short description is centred in its box
    std::vector<CCLabelTTF*> description;
    for (CCLabelTTF* label : nodesOf<CCLabelTTF>(popup))
        if (std::string(label->getString()) == "一把好剑。")
            description.push_back(label);
    ASSERT_EQ(1u, description.size());
    CCNode* box = description[0]->getParent();
    EXPECT_FLOAT_EQ(box->getContentSize().width / 2, description[0]->getPositionX());
    EXPECT_FLOAT_EQ(box->getContentSize().height / 2, description[0]->getPositionY());
    EXPECT_EQ(0u, nodesOf<CCScrollView>(popup).size());
}

TEST_F(ItemDetailTest, AttributeLinesSkipZeroAttackAndStopAtFour)
{
    ZR_LayerItemDetail* shield = open(ZR_LayerItemDetail::createByType((short)kShield));
    std::vector<std::string> shieldLines = {"生命 : 80", "物理伤害减免 : 15"};
    EXPECT_EQ(shieldLines, attributeLines(shield));
    EXPECT_EQ(3, starsShown(shield));

    ZR_LayerItemDetail* spear = open(ZR_LayerItemDetail::createByType((short)kSpear));
    std::vector<std::string> spearLines = {"攻击 : 70", "生命 : 40", "物理伤害加成 : 3", "物理伤害减免 : 4"};
    EXPECT_EQ(spearLines, attributeLines(spear));
}

TEST_F(ItemDetailTest, OwnedEquipmentShowsItsLevel)
{
    own(5, kSword, 37, 12);
    ZR_LayerItemDetail* popup = open(ZR_LayerItemDetail::create(5));
    EXPECT_TRUE(hasText(popup, manager->realName(5)));
    EXPECT_TRUE(hasText(popup, "等级 : 37"));
    EXPECT_EQ("", textWith(popup, "经验"));
    // the bar at (rank % 10) / 9
    EXPECT_NEAR(2.0f / 9.0f * 100.0f, bar(popup)->getPercentage(), 0.01f);
    // attack grows with level and rank
    char attack[32];
    snprintf(attack, sizeof(attack), "攻击 : %.0f",
             manager->getItemTempleteByID(kSword)->getAtrribute(kItemAttrAttack, manager->getItemDataByUID(5)));
    ASSERT_FALSE(attributeLines(popup).empty());
    EXPECT_EQ(attack, attributeLines(popup)[0]);
    std::vector<ZR_ItemCard*> cards = nodesOf<ZR_ItemCard>(popup);
    ASSERT_EQ(1u, cards.size());
    EXPECT_EQ(5ULL, cards[0]->getItemUID());
}

TEST_F(ItemDetailTest, TreasureExperienceAndItsRankBonus)
{
    struct Case
    {
        unsigned short type;
        unsigned char rank;
        unsigned short exp;
        const char* text;
    } cases[] = {
        {kTablet, 3, 350, "50/100"},
        {kTablet, 0, 30, "30/100"},
        {kTablet, 10, 0, "经验：--/--"},  // reached its rank maximum
        {kMirror, 2, 0, "经验：--/--"},   // rank maximum 0
    };
    unsigned long long uid = 20;
    for (const Case& c : cases)
    {
        own(++uid, c.type, 1, c.rank)->setExp(c.exp);
        ZR_LayerItemDetail* popup = open(ZR_LayerItemDetail::create(uid));
        EXPECT_TRUE(hasText(popup, c.text)) << c.text;
        EXPECT_EQ("", textWith(popup, "等级")) << c.text;
        EXPECT_EQ("", textWith(popup, "品阶衰减")) << c.text;
    }
    // a ranked treasure takes its extra kinds from the rank table at its rank
    own(40, kSeal, 1, 4);
    ZR_LayerItemDetail* seal = open(ZR_LayerItemDetail::create(40));
    char physical[64], absorb[64];
    snprintf(physical, sizeof(physical), "物理伤害加成 : %d", manager->getTresureOtherAttributeValue(0, 4));
    snprintf(absorb, sizeof(absorb), "吸血 : %.2f%%", manager->getTresureOtherAttributeValue(10, 4) / 100.0);
    std::vector<std::string> lines = {physical, absorb};
    EXPECT_EQ(lines, attributeLines(seal));
    // the rank-maximum-0 treasure keeps its table value: 250 hundredths
    EXPECT_TRUE(hasText(open(ZR_LayerItemDetail::create(24)), "反弹 : 2.50%"));
}

TEST_F(ItemDetailTest, RankDecayCountdownRunsOnTheServerClock)
{
    connect();
    const unsigned int now = 1700000000u;
    setServerTime(now);
    ItemData* item = own(7, kSeal, 1, 12);
    item->setItemRankOverTim(now + 25 * 3600 + 61);
    ZR_LayerItemDetail* popup = open(ZR_LayerItemDetail::create(7));
    EXPECT_EQ("品阶衰减剩余时间\n25:01:01", textWith(popup, "品阶衰减"));
    EXPECT_NEAR(2.0f / 9.0f * 100.0f, bar(popup)->getPercentage(), 0.01f);
    EXPECT_TRUE(hasText(popup, "经验：--/--"));

    // an hour later on the server clock: the line follows within a second, from the scheduled tick
    setServerTime(now + 3600);
    zr_test::runFrames(3, 0.6f);
    auto countdown = [](unsigned int left) {
        char text[64];
        snprintf(text, sizeof(text), "品阶衰减剩余时间\n%02u:%02u:%02u", left / 3600, left % 3600 / 60, left % 60);
        return std::string(text);
    };
    const unsigned int end = now + 25 * 3600 + 61;
    const unsigned int clock = cocos2d::extension::SocketClient::getInstance()->getServerTime();
    const std::string shownLine = textWith(popup, "品阶衰减");
    EXPECT_TRUE(shownLine == countdown(end - clock) || shownLine == countdown(end - clock + 1)) << shownLine;

    // each tick reads the clock again; past the end the line stays at zero
    setServerTime(now + 2);
    popup->tickDiscount(1.0f);
    EXPECT_EQ("品阶衰减剩余时间\n25:00:59", textWith(popup, "品阶衰减"));
    setServerTime(now + 25 * 3600 + 100);
    popup->tickDiscount(1.0f);
    EXPECT_EQ("品阶衰减剩余时间\n00:00:00", textWith(popup, "品阶衰减"));

    // the item goes away while the pop-up is open: the ticks leave the line alone
    drop(7);
    setServerTime(now);
    popup->tickDiscount(1.0f);
    zr_test::runFrames(4, 0.6f);
    EXPECT_EQ("品阶衰减剩余时间\n00:00:00", textWith(popup, "品阶衰减"));

    // a treasure of rank 10 has no countdown
    own(8, kSeal, 1, 10)->setItemRankOverTim(now + 100);
    EXPECT_EQ("", textWith(open(ZR_LayerItemDetail::create(8)), "品阶衰减"));
}

TEST_F(ItemDetailTest, LongDescriptionScrollsFromItsFirstLine)
{
    ZR_LayerItemDetail* popup = open(ZR_LayerItemDetail::createByType((short)kScroll));
    std::vector<CCScrollView*> views = nodesOf<CCScrollView>(popup);
    ASSERT_EQ(1u, views.size());
    EXPECT_TRUE(views[0]->getDirection() == kCCScrollViewDirectionVertical);
    CCNode* label = views[0]->getContainer();
    ASSERT_NE(nullptr, label);
    const float viewHeight = views[0]->getViewSize().height;
    EXPECT_GT(label->getContentSize().height, viewHeight);
    EXPECT_FLOAT_EQ(viewHeight - label->getContentSize().height, label->getPositionY());
}

TEST_F(ItemDetailTest, ClosingRemovesThePopUp)
{
    ZR_LayerItemDetail* popup = open(ZR_LayerItemDetail::createByType((short)kPill));
    ASSERT_EQ(popup, scene->getChildren()->lastObject());
    // the layout's close button is bound to the handler
    std::vector<CCControlButton*> buttons = nodesOf<CCControlButton>(popup);
    ASSERT_EQ(1u, buttons.size());
    buttons[0]->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ(0u, scene->getChildrenCount());
}

TEST_F(ItemDetailTest, UnknownIdsGiveAnEmptyPopUpThatCloses)
{
    ZR_LayerItemDetail* popup = open(ZR_LayerItemDetail::createByType(-2));
    EXPECT_EQ(0, starsShown(popup));
    EXPECT_TRUE(attributeLines(popup).empty());
    popup->onCloseClicked(nullptr);
    EXPECT_EQ(0u, scene->getChildrenCount());
    // an owned id that went away falls back to the template id, here none
    ZR_LayerItemDetail* gone = open(ZR_LayerItemDetail::create(12345));
    EXPECT_EQ(0, starsShown(gone));
}

TEST_F(ItemDetailTest, PopUpOnThePhoneScreen)
{
    connect();
    setServerTime(1000);
    own(9, kSeal, 1, 14)->setItemRankOverTim(1000 + 3 * 3600 + 5 * 60 + 9);
    ZR_LayerItemDetail* popup = open(ZR_LayerItemDetail::create(9));
    zr_test::runFrame(0.0f);
    CCRect screen(0, 0, 320, 480);
    for (CCLabelTTF* label : nodesOf<CCLabelTTF>(popup))
        if (shown(label) && label->getString() && *label->getString() && !nodesOf<CCScrollView>(label).size())
            EXPECT_TRUE(zrtest::within(zrtest::worldBox(label), screen, 1.0f))
                << label->getString() << " " << zrtest::describeBox(zrtest::worldBox(label));
    for (ZR_ItemCard* card : nodesOf<ZR_ItemCard>(popup))
        for (CCSprite* sprite : nodesOf<CCSprite>(card))
            EXPECT_TRUE(zrtest::within(zrtest::worldBox(sprite), screen, 1.0f));
    zr_image_compare::Picture picture = zrtest::renderPicture(scene);
    EXPECT_EQ(640, picture.width);
    EXPECT_EQ(960, picture.height);
    const char* keep = getenv("ZR_KEEP_RENDERS");
    if (keep && *keep == '1')
    {
        zr_image_compare::savePng(picture, zr_image_compare::outputFolder("item-renders-out") + "/item_detail.png");
        scene->removeAllChildren();
        own(10, kSword, 37, 12);
        open(ZR_LayerItemDetail::create(10));
        zr_test::runFrame(0.0f);
        zr_image_compare::savePng(zrtest::renderPicture(scene),
                                  zr_image_compare::outputFolder("item-renders-out") + "/item_detail_equip.png");
    }
}

namespace {

// A tap at (x, y) in world points.
void tapAt(const CCPoint& at)
{
    CCTouch* touch = new CCTouch();
    CCPoint screen = CCDirector::sharedDirector()->convertToUI(at);
    touch->setTouchInfo(0, screen.x, screen.y);
    CCSet set;
    set.addObject(touch);
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    dispatcher->touchesBegan(&set, NULL);
    dispatcher->touchesEnded(&set, NULL);
    touch->release();
}

CCPoint middleOf(CCNode* node)
{
    CCRect box = zrtest::worldBox(node);
    return CCPoint(box.getMidX(), box.getMidY());
}

}  // namespace

TEST_F(ItemDetailTest, ThePopUpTakesTheTouchesOfTheRowsBelow)
{
    own(1, kSword, 10, 3);
    ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(0, 1ULL);
    row->setPosition(ccp(160, 240));
    scene->addChild(row);
    zr_test::runFrame(0.0f);
    // the row's detail button answers a finger on its own
    CCMenuItem* detail = nullptr;
    for (CCMenuItem* item : shownItems(row))
        if (ItemSelector::of(item) == row->onResolveCCBCCMenuItemSelector(row, "onDetailClicked"))
            detail = item;
    ASSERT_NE(nullptr, detail);
    tapAt(middleOf(detail));
    ASSERT_EQ(1u, nodesOf<ZR_LayerItemDetail>(scene).size());

    // with the pop-up open the same tap reaches nothing below it
    zr_test::runFrame(0.0f);
    tapAt(middleOf(detail));
    EXPECT_EQ(1u, nodesOf<ZR_LayerItemDetail>(scene).size());

    // its close button still answers
    std::vector<CCControlButton*> buttons = nodesOf<CCControlButton>(nodesOf<ZR_LayerItemDetail>(scene)[0]);
    ASSERT_EQ(1u, buttons.size());
    tapAt(middleOf(buttons[0]));
    EXPECT_TRUE(nodesOf<ZR_LayerItemDetail>(scene).empty());
}

}  // namespace test_item_detail
