// The create-guild dialog from its shipped layout: the prices it asks for,
// its checks in their order (empty name, money, forbidden word, characters)
// and the currency byte it sends.

#include <gtest/gtest.h>

#include "GuildScreensTestSupport.h"

#include "GUI/CCEditBox/CCEditBox.h"

#include "Game/Guild/ZR_LayerCreatGuild.h"

namespace test_guild_create {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;

namespace {

// Prices and purse are the state the create checks compare, so a test sets both before it taps a
// button. The prices arrive as a server reply, while the purse is written straight into the role
// singleton.
class GuildCreateTest : public GuildScreensTest
{
protected:
    // Silver goes first on the wire, then gold, four bytes each: prices(20000, 200) asks 20000
    // silver or 200 gold.
    void prices(unsigned int silver, unsigned int gold)
    {
        toGuild(13222, HexOf(silver, 4) + HexOf(gold, 4));
    }
    // Gold and bonus are set apart because the gold check adds them: 0 gold with 200 bonus passes
    // a price of 200. The role singleton keeps its values from case to case, so the three are
    // written together.
    void money(int gold, int bonus, int coin)
    {
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setGold(gold);
        role->setGoldBoune(bonus);
        role->setCoin(coin);
    }
};

}  // namespace

TEST_F(GuildCreateTest, AsksForThePricesAndShowsThemOnTheReply)
{
    ZR_LayerCreatGuild* dialog = show(ZR_LayerCreatGuild::create());
    ASSERT_NE(nullptr, dialog);
    // The dialog asks for the prices by itself once shown; no tap is needed for request 13221.
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13221, 1));
    prices(20000, 200);
    hubtest::deliver(dialog, 13222, HexOf(20000, 4) + HexOf(200, 4));
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    std::vector<CCLabelTTF*> labels;
    // Labels are gathered from the whole dialog tree and searched by text, so the test does not
    // depend on which label holds which price.
    screensizes::collect<CCLabelTTF>(dialog, labels);
    std::vector<std::string> texts;
    for (CCLabelTTF* l : labels)
        texts.push_back(text(l));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "200"));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "20000"));
}

// The first check that fails shows its text and ends the tap; a name that
// passes them all goes out with the currency byte of its button.
TEST_F(GuildCreateTest, ChecksTheNameAndTheMoneyInOrder)
{
    // One character of four UTF-8 bytes, put after two ordinary ones so that the check has to look
    // past the start of the name.
    const std::string emoji = "\xF0\x9F\x98\x80";
    enum Outcome { kLite, kBox, kSent };
    struct Case {
        const char* what;
        std::string name;
        bool gold;
        int roleGold, bonus, coin;
        bool pricesKnown;
        Outcome outcome;
        std::string shown;  // the notice or box text; for kSent the currency byte
    } cases[] = {
        {"empty name before the money", "", true, 0, 0, 0, true, kLite, "主公，联盟名字不能为空哦"},
        {"money before the forbidden word", "草泥马", true, 10, 0, 0, true, kBox, "主公您的元宝不足是否需要充值"},
        {"forbidden word", "草泥马", true, 500, 0, 0, true, kBox, "含有非法字符，请修改联盟的名字"},
        {"character outside the set", "联盟" + emoji, true, 500, 0, 0, true, kLite, "名字中含有不能使用的字符，请修改"},
        {"bonus gold counts", "演示联盟", true, 0, 200, 0, true, kSent, "01"},
        {"silver short", "演示联盟", false, 500, 0, 19999, true, kBox, "主公您的银两不足，不能创建这个联盟"},
        {"silver enough", "演示联盟", false, 0, 0, 20000, true, kSent, "00"},
        {"no prices yet: every role passes", "演示联盟", true, 0, 0, 0, false, kSent, "01"},
        {"a long name is the server's to refuse", "一二三四五六七八九十一二三", false, 0, 0, 20000, true, kSent, "00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Prices outlive a case, so unknown prices have to be written as zero. A purse of 0 is not
        // below a price of 0, which is why that row is sent.
        if (c.pricesKnown)
            prices(20000, 200);
        else
            prices(0, 0);
        money(c.roleGold, c.bonus, c.coin);
        ZR_LayerCreatGuild* dialog = show(ZR_LayerCreatGuild::create());
        ASSERT_NE(nullptr, dialog);
        dialog->getNameBox()->setText(c.name.c_str());
        // Cleared after the dialog is built and filled, so that what is counted below comes from
        // the tap alone.
        dialogs.lites.clear();
        dialogs.boxes.clear();
        // The server keeps the frames of earlier cases, so a request is recognised by the count
        // growing from here.
        const size_t before = hubtest::framesOf(server, 13207).size();
        if (c.gold)
            dialog->onCreateByGoldClick(nullptr, CCControlEventTouchUpInside);
        else
            dialog->onCreateBySilverClick(nullptr, CCControlEventTouchUpInside);
        switch (c.outcome)
        {
        case kLite:
            EXPECT_EQ(std::vector<std::string>{c.shown}, dialogs.lites);
            EXPECT_TRUE(dialogs.boxes.empty());
            break;
        case kBox:
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ(c.shown, dialogs.boxes[0].text);
            EXPECT_TRUE(dialogs.lites.empty());
            break;
        case kSent:
        {
            // The frame reaches the server some time after the tap, so the test waits for it
            // before reading the last one. Its payload is the name followed by the currency byte,
            // 01 for gold and 00 for silver.
            ASSERT_TRUE(hubtest::waitForFramesOf(server, 13207, before + 1));
            const std::string frame = hubtest::framesOf(server, 13207).back();
            EXPECT_EQ(hex(str(c.name) + " " + c.shown), payloadOf(frame));
            EXPECT_TRUE(dialogs.lites.empty());
            EXPECT_TRUE(dialogs.boxes.empty());
            break;
        }
        }
        if (c.outcome != kSent)
            EXPECT_EQ(before, hubtest::framesOf(server, 13207).size());
        dialog->removeFromParent();
    }
}

// The recharge box of the gold test calls the role's recharge page.
TEST_F(GuildCreateTest, TooLittleGoldOffersTheRecharge)
{
    prices(20000, 200);
    // One gold below the price of 200, with no bonus to make up the difference.
    money(199, 0, 0);
    ZR_LayerCreatGuild* dialog = show(ZR_LayerCreatGuild::create());
    ASSERT_NE(nullptr, dialog);
    dialog->getNameBox()->setText("演示联盟");
    dialog->onCreateByGoldClick(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("充值", dialogs.boxes[0].button1);
    EXPECT_EQ("取消", dialogs.boxes[0].button2);
    // Target and selector are checked as a pair, because the button calls the selector on that
    // target.
    EXPECT_EQ(ZR_RoleData::getInstance(), dialogs.boxes[0].target);
    EXPECT_TRUE(dialogs.boxes[0].onButton1 == menu_selector(ZR_RoleData::goCharge));
    EXPECT_TRUE(dialogs.boxes[0].onButton2 == nullptr);
}

}  // namespace test_guild_create
