// The guild tech screen and its level-up pop-up from their shipped layouts
// (the shipped table: attack techs add 150 a level, hit-point techs 200, the
// level L costs 500 * L rice, ten levels each).

#include <gtest/gtest.h>

#include "GuildScreensTestSupport.h"
#include "GuildTechTestSupport.h"

#include "Game/Guild/ZR_LayerCoalitionScience.h"
#include "Game/Guild/ZR_LayerCoalitionScienceUp.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_UnionScienceData.h"

namespace test_guild_tech_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;
using techtest::techInfo;

namespace {

// The labels the screens show, reached through their classes.
struct ScienceLabels : ZR_LayerCoalitionScience
{
    static CCLabelTTF* level(ZR_LayerCoalitionScience* s, int k) { return (s->*(&ScienceLabels::m_pLevel))[k]; }
    static CCLabelTTF* percent(ZR_LayerCoalitionScience* s, int k) { return (s->*(&ScienceLabels::m_pPercent))[k]; }
};

struct UpLabels : ZR_LayerCoalitionScienceUp
{
    // Current level, next level, current bonus, next bonus, cost, title, bonus title.
    static std::string all(ZR_LayerCoalitionScienceUp* p)
    {
        return text(p->*(&UpLabels::m_pCurrentLevel)) + " " + text(p->*(&UpLabels::m_pNextLevel)) + " " +
               text(p->*(&UpLabels::m_pCurrentBuffPercent)) + " " + text(p->*(&UpLabels::m_pNextBuffPercent)) + " " +
               text(p->*(&UpLabels::m_pCost)) + " " + text(p->*(&UpLabels::m_pTitle)) + " " +
               text(p->*(&UpLabels::m_pBuffTitle));
    }
};

std::string levelText(ZR_LayerCoalitionScience* s, int k) { return text(ScienceLabels::level(s, k)); }
std::string percentText(ZR_LayerCoalitionScience* s, int k) { return text(ScienceLabels::percent(s, k)); }

class GuildTechScreensTest : public GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        ZR_RoleData::getInstance()->setClan(1);
        ZR_UnionScienceData::getInstance();
    }
    void TearDown() override
    {
        GuildScreensTest::TearDown();
        ZR_UnionScienceData::destoryInstance();
    }
    void toTech(unsigned short id, const std::string& payload)
    {
        hubtest::deliver(ZR_UnionScienceData::getInstance(), id, payload);
    }
    ZR_LayerCoalitionScience* screen() { return show(ZR_LayerCoalitionScience::create()); }
    ZR_LayerCoalitionScienceUp* popupOf(ZR_LayerCoalitionScience* s)
    {
        return dynamic_cast<ZR_LayerCoalitionScienceUp*>(s->getSubLayer());
    }
    // Delivers a reply to the manager, then to the windows, as the dispatcher does.
    void levelUpReply(ZR_LayerCoalitionScience* s, const std::string& payload)
    {
        ZR_LayerCoalitionScienceUp* popup = popupOf(s);
        if (popup)
            popup->retain();
        toTech(14205, payload);
        if (popup)
        {
            hubtest::deliver(popup, 14205, payload);
            popup->release();
        }
        hubtest::deliver(s, 14205, payload);
        zrtest::PumpFrames(2, 1.0f / 60.0f);
    }
};

}  // namespace

// Each tech's labels show its record: "LV: %d" and the bonus / 100; ids
// outside the eight and techs without a record leave the layout's text.
TEST_F(GuildTechScreensTest, TheScreenShowsEachTechsLevelAndBonus)
{
    toTech(14202, techInfo({{1005, 7, 1450}, {1001, 2, 299}, {1009, 5, 500}, {1008, 10, 2000}}));
    ZR_LayerCoalitionScience* s = screen();
    ASSERT_NE(nullptr, s);
    const char* levels[] = {"LV: 2", "LV: 0", "LV: 0", "LV: 0", "LV: 7", "LV: 0", "LV: 0", "LV: 10"};
    const char* percents[] = {"2%", "0%", "0%", "0%", "14%", "0%", "0%", "20%"};
    for (int k = 0; k < 8; ++k)
    {
        SCOPED_TRACE(1001 + k);
        EXPECT_EQ(levels[k], levelText(s, k));
        EXPECT_EQ(percents[k], percentText(s, k));
    }
}

// A tap opens the pop-up over the screen unless the tech is at its top level
// (a notice) or has no record (nothing); the pop-up shows the numbers of the
// next level.
TEST_F(GuildTechScreensTest, ATapOpensThePopUpBelowTheTopLevel)
{
    toTech(14202, techInfo({{1003, 3, 300}, {1004, 10, 2000}, {1002, 0, 0}}));
    struct Case
    {
        unsigned short tech;
        bool opens;
        const char* lite;
        const char* labels;
    } cases[] = {
        {1003, true, "", "3 4 3 4 2000 蜀国攻击 攻击百分比"},
        {1002, true, "", "0 1 0 2 500 群雄生命 生命百分比"},
        {1004, false, "主公联盟科技已经为当前最高级", ""},
        {1007, false, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tech);
        dialogs = hubtest::Dialogs();
        ZR_LayerCoalitionScience* s = screen();
        ASSERT_NE(nullptr, s);
        s->onShowScienceUp(c.tech);
        ZR_LayerCoalitionScienceUp* popup = popupOf(s);
        ASSERT_EQ(c.opens, popup != nullptr);
        EXPECT_EQ(c.lite, dialogs.lites.empty() ? "" : dialogs.lites.back());
        if (popup)
        {
            EXPECT_EQ(s, popup->getParent());
            EXPECT_EQ(c.labels, UpLabels::all(popup));
        }
        s->removeFromParent();
    }
}

// Confirming checks the office (the leader, stored 3, or office 2) and the
// rice against the cost before it asks; a refusal closes the pop-up.
TEST_F(GuildTechScreensTest, ConfirmingChecksTheOfficeAndTheRice)
{
    toTech(14202, techInfo({{1003, 3, 300}}));
    struct Case
    {
        unsigned char office;
        unsigned long long rice;
        const char* lite;
        bool sends;
    } cases[] = {
        {0, 5000, "主公您没有升级联盟科技权限", false},
        {1, 5000, "主公您没有升级联盟科技权限", false},
        {3, 1999, "主公联盟军粮不足不能进行升级", false},
        {3, 2000, "", true},
        {2, 2000, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.office) + " with rice " + std::to_string(c.rice));
        dialogs = hubtest::Dialogs();
        guild()->setGuildOfficalPosition(c.office);
        guild()->setRice(c.rice);
        ZR_LayerCoalitionScience* s = screen();
        s->onShowScienceUp(1003);
        ZR_LayerCoalitionScienceUp* popup = popupOf(s);
        ASSERT_NE(nullptr, popup);
        popup->retain();
        const size_t before = hubtest::framesOf(server, 14204).size();
        popup->onOverClick(nullptr, CCControlEventTouchUpInside);
        EXPECT_EQ(c.lite, dialogs.lites.empty() ? "" : dialogs.lites.back());
        EXPECT_EQ(!c.sends, popup->getParent() == nullptr);
        if (c.sends)
        {
            ASSERT_TRUE(hubtest::waitForFramesOf(server, 14204, before + 1));
            EXPECT_EQ(hex("03 EB"), payloadOf(hubtest::framesOf(server, 14204).back()));
            ASSERT_EQ(1u, dialogs.waits.size());
            EXPECT_EQ(45.0f, dialogs.waits[0].seconds);
        }
        else
        {
            zrtest::PumpFrames(2, 1.0f / 60.0f);
            EXPECT_EQ(before, hubtest::framesOf(server, 14204).size());
        }
        popup->release();
        s->removeFromParent();
    }
}

// After the reply the pop-up shows the next level, ends its wait and closes
// when the tech reached its top or the next cost is above the guild's rice;
// the screen below redraws.
TEST_F(GuildTechScreensTest, AfterTheReplyThePopUpStaysOnlyWhileTheNextLevelIsInReach)
{
    struct Case
    {
        const char* what;
        unsigned short level;
        unsigned long long rice;
        std::string reply;
        bool stays;
        const char* labels;
        const char* screenLevel;
    } cases[] = {
        {"raised, rice for the next", 3, 5000, "01 03EB 0004", true, "4 5 4 6 2500 蜀国攻击 攻击百分比", "LV: 4"},
        {"raised, next above the rice", 3, 2000, "01 03EB 0004", false, "", "LV: 4"},
        {"raised to the top", 9, 90000, "01 03EB 000A", false, "", "LV: 10"},
        {"refused", 3, 5000, "05", true, "3 4 3 4 2000 蜀国攻击 攻击百分比", "LV: 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        dialogs = hubtest::Dialogs();
        toTech(14202, techInfo({{1003, c.level, 300}}));
        guild()->setGuildOfficalPosition(3);
        guild()->setRice(c.rice);
        ZR_LayerCoalitionScience* s = screen();
        s->onShowScienceUp(1003);
        ZR_LayerCoalitionScienceUp* popup = popupOf(s);
        ASSERT_NE(nullptr, popup);
        popup->retain();
        levelUpReply(s, c.reply);
        EXPECT_GE(dialogs.removals, 1);
        EXPECT_EQ(c.stays, popup->getParent() != nullptr);
        if (c.stays)
            EXPECT_EQ(c.labels, UpLabels::all(popup));
        EXPECT_EQ(c.screenLevel, levelText(s, 2));
        popup->release();
        s->removeFromParent();
    }
}

// The hub's tech button opens the screen in the hub's place on the reply;
// closing it brings the hub back.
TEST_F(GuildTechScreensTest, TheHubOpensTheScreenInItsPlace)
{
    toGuild(13218, "00 " + infoBlock(2, 1200, {{10001, 1}}));
    ZR_LayerGuildMain* hub = show(ZR_LayerGuildMain::create());
    ASSERT_NE(nullptr, hub);
    hub->onTechnologyClicked(nullptr, CCControlEventTouchUpInside);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 14201, 1));
    toTech(14202, techInfo({{1001, 4, 600}}));
    hubtest::deliver(hub, 14202, techInfo({{1001, 4, 600}}));
    std::vector<ZR_LayerCoalitionScience*> screens = hubtest::childrenOf<ZR_LayerCoalitionScience>(scene);
    ASSERT_EQ(1u, screens.size());
    EXPECT_EQ(nullptr, hub->getParent());
    EXPECT_EQ("LV: 4", levelText(screens[0], 0));
    EXPECT_TRUE(dialogs.lites.empty());
    screens[0]->onCloseClick(nullptr);
    EXPECT_EQ(scene, hub->getParent());
}

}  // namespace test_guild_tech_screens
