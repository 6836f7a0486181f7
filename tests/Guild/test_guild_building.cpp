// The guild building screen from its shipped layouts: the level lines, the
// options' labels, the building checks, the new-day flag with the time zone
// pinned, and the log line built from a language template through the checked
// formatter with the contributor's name escaped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "GuildScreensTestSupport.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "RichBox.h"
#include "DataFixtures.h"
#include "ScopedTimeZone.h"
#include "ZR_TextMgr.h"

#include "Game/Guild/ZR_LayerGuildContribution.h"

namespace test_guild_building {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;

namespace {

class ProbeBuilding : public ZR_LayerGuildContribution
{
public:
    static ProbeBuilding* make()
    {
        ProbeBuilding* screen = new ProbeBuilding();
        if (!screen->init())
        {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
    std::string level() const { return text(m_pGuildLevel); }
    std::string experience() const { return text(m_pGuildContribution); }
    std::string money(int k) const { return text(m_pMoney[k]); }
    std::string rice(int k) const { return text(m_pRice[k]); }
    std::string reputation(int k) const { return text(m_pReputation[k]); }
    std::string gain(int k) const { return text(m_pContribution[k]); }
    std::string mility(int k) const { return text(m_pMility[k]); }
};

// Local dates in a zone of its own, whatever the machine's.
using PinnedZone = zrtest::ScopedTimeZone;

const Option kSilver = {1001, 1, 2000, 10, 50, 20, 3};
const Option kGold = {1002, 2, 100, 30, 200, 60, 9};

class GuildBuildingTest : public GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        ZR_RoleData::getInstance()->setClan(1);
        toGuild(13218, "00 " + infoBlock(2, 1200, {{10001, 1}}));
    }
    ProbeBuilding* screen() { return show(ProbeBuilding::make()); }
    void options(const std::vector<Option>& list, const std::vector<LogEntry>& log = {}, unsigned int lastDay = 0)
    {
        toGuild(13233, contributeInfo(lastDay, list, log));
    }
};

}  // namespace

TEST_F(GuildBuildingTest, LevelLinesAtTheFirstAMiddleAndTheTopLevel)
{
    struct Case {
        unsigned short level;
        unsigned int received;
        const char* levelLine;
        const char* experienceLine;
    } cases[] = {
        {1, 400, "联盟等级: 1", "联盟建设: 400/1000"},
        {3, 3500, "联盟等级: 3", "联盟建设: 500/3000"},
        {10, 70000, "联盟等级: 满级", "20000/20000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        toGuild(13218, "00 " + infoBlock(c.level, c.received, {{10001, 1}}));
        ProbeBuilding* s = screen();
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(c.levelLine, s->level());
        EXPECT_EQ(c.experienceLine, s->experience());
        s->removeFromParent();
    }
    // The experience push rewrites both lines of an open screen.
    ProbeBuilding* s = screen();
    toGuild(13238, HexOf(1300, 4) + HexOf(2, 2));
    hubtest::deliver(s, 13238, HexOf(1300, 4) + HexOf(2, 2));
    EXPECT_EQ("联盟等级: 2", s->level());
    EXPECT_EQ("联盟建设: 300/2000", s->experience());
}

// Only the first six options by type fill labels, and a type outside
// 1001-1006 fills none.
TEST_F(GuildBuildingTest, OptionsFillTheLabelsOfTheirType)
{
    options({{1000, 1, 7, 7, 7, 7, 7}, kSilver, kGold, {1006, 2, 500, 1, 2, 3, 4}, {1007, 1, 9, 9, 9, 9, 9}});
    ProbeBuilding* s = screen();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ("2000", s->money(0));
    EXPECT_EQ("+10", s->rice(0));
    EXPECT_EQ("+20", s->reputation(0));
    EXPECT_EQ("+50", s->gain(0));
    EXPECT_EQ("+3", s->mility(0));
    EXPECT_EQ("100", s->money(1));
    EXPECT_EQ("+9", s->mility(1));
    EXPECT_EQ("500", s->money(5));
    EXPECT_EQ("+4", s->mility(5));
    // Untouched: the layout's own text.
    EXPECT_EQ("0", s->money(2));
    EXPECT_EQ("+0", s->rice(4));
}

// The building checks in order: the day's building used, the money of the
// option's currency (an equal amount is enough), then the request.
TEST_F(GuildBuildingTest, BuildingChecksTheDayAndTheMoney)
{
    PinnedZone zone("UTC");
    const unsigned int now = 20000 * 86400 + 3600;
    hubtest::setServerTime(now);
    struct Case {
        const char* what;
        int type;
        bool canBuild;
        int gold, bonus, coin;
        const char* refusal;  // null: the request goes out
    } cases[] = {
        {"used today", 1001, false, 0, 0, 99999, "今日建设次数已用尽，请明天再进行建设"},
        {"silver one short", 1001, true, 0, 0, 1999, "主公您的银两不足是否需要招财"},
        {"silver just enough", 1001, true, 0, 0, 2000, nullptr},
        {"gold with bonus just enough", 1002, true, 60, 40, 0, nullptr},
        {"gold one short", 1002, true, 60, 39, 0, "主公您的元宝不足是否需要充值"},
        {"no such option", 1003, true, 999, 0, 99999, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        options({kSilver, kGold}, {}, now / 86400);
        ProbeBuilding* s = screen();
        ASSERT_NE(nullptr, s);
        guild()->setGuildCanContribution(c.canBuild);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setGold(c.gold);
        role->setGoldBoune(c.bonus);
        role->setCoin(c.coin);
        dialogs = hubtest::Dialogs();
        const size_t before = hubtest::framesOf(server, 13236).size();
        s->onContributionClicked(c.type);
        if (!c.refusal)
        {
            ASSERT_TRUE(hubtest::waitForFramesOf(server, 13236, before + 1));
            EXPECT_EQ(hex(HexOf(c.type, 2)), payloadOf(hubtest::framesOf(server, 13236).back()));
        }
        else
        {
            std::vector<std::string> shownTexts = dialogs.lites;
            for (const auto& b : dialogs.boxes)
                shownTexts.push_back(b.text);
            EXPECT_EQ(*c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{}, shownTexts);
            EXPECT_EQ(before, hubtest::framesOf(server, 13236).size());
        }
        s->removeFromParent();
    }
}

// A new local calendar day since the last building lets the role build again;
// the same local day leaves the flag as the manager set it. Midnight of the
// pinned zone (UTC+8) falls at 16:00 UTC.
TEST_F(GuildBuildingTest, ANewLocalDaySetsTheBuildingFlag)
{
    PinnedZone zone("CST-8");
    const unsigned int midnightUtc8 = 20000u * 86400u - 8 * 3600;  // local 00:00 of day 20000
    struct Case {
        unsigned int now;
        unsigned int lastDay;
        bool canBuild;
    } cases[] = {
        {midnightUtc8 + 3600, 20000, false},      // the same local day
        {midnightUtc8 + 86400 + 60, 20000, true},  // the next local day
        {midnightUtc8 - 60, 19999, false},        // 23:59 of the day before, still that day
        {midnightUtc8 + 60, 19999, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.now << " last " << c.lastDay);
        hubtest::setServerTime(c.now);
        options({kSilver}, {}, c.lastDay);
        guild()->setGuildCanContribution(false);
        ProbeBuilding* s = screen();
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(c.canBuild, guild()->getGuildCanContribution());
        s->removeFromParent();
    }
}

// The log line: the language template's braces become markup, the template is
// filled by the checked formatter (a hostile template reads no memory), and a
// name typed with markup stays plain text.
TEST_F(GuildBuildingTest, LogLinesEscapeTheNameAndFillTheTemplateSafely)
{
    options({kSilver, kGold}, {{"<prop ff0000ff-30>坏", 1001}, {"7", 0}, {"某人", 1009}});
    CCArray* log = guild()->getGuildContributionLogArray();
    ASSERT_EQ(3u, log->count());
    auto entry = [&](unsigned int i) { return (ZR_GuildContributionLogTemplete*)log->objectAtIndex(i); };
    ZR_GuildContributionTemplete* silver = guild()->getContrbutionTempleteByType(1001);
    ASSERT_NE(nullptr, silver);

    const std::string line = ZR_LayerGuildContribution::logLine(entry(0), silver);
    EXPECT_EQ(std::string::npos, line.find("<prop ff0000ff")) << line;
    EXPECT_NE(std::string::npos, line.find("＜prop ff0000ff-30＞坏")) << line;
    EXPECT_NE(std::string::npos, line.find("2000银两")) << line;
    EXPECT_NE(std::string::npos, line.find("<prop ffffe08c-")) << line;
    EXPECT_EQ(std::string::npos, line.find('{')) << line;

    // A level-up entry, and an entry whose option is gone.
    EXPECT_EQ("恭喜!联盟等级提升为7等级", ZR_LayerGuildContribution::logLine(entry(1), nullptr));
    EXPECT_EQ("恭喜!联盟等级提升为某人等级", ZR_LayerGuildContribution::logLine(entry(2), nullptr));

    // A hostile template: conversions of other kinds are copied, extra ones empty.
    zrtest::WriteDataFile("language/language_guildtest.ini", "50000121=%s%n%p%x%s%s%d%d%d%d%d%d%s\n");
    ZR_TextMgr::sharedZR_TextMgr()->loadText("guildtest");
    const std::string hostile = ZR_LayerGuildContribution::logLine(entry(0), silver);
    ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
    EXPECT_EQ("＜prop ff0000ff-30＞坏%n%p%x2000银两2050103", hostile);
}

// The table shows one rich-text row per log entry and grows with the log push.
TEST_F(GuildBuildingTest, TheLogTableFollowsTheLogPush)
{
    options({kSilver}, {{"甲", 1001}});
    ProbeBuilding* s = screen();
    ASSERT_NE(nullptr, s);
    ASSERT_NE(nullptr, s->getLogTable());
    EXPECT_EQ(1u, s->numberOfCellsInTableView(s->getLogTable()));
    CCTableViewCell* cell = s->tableCellAtIndex(s->getLogTable(), 0);
    ASSERT_NE(nullptr, cell);
    ASSERT_EQ(1u, cell->getChildrenCount());
    RichBox* box = dynamic_cast<RichBox*>(cell->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::string::npos, box->getRbContent()->text.find("甲"));
    const std::string push = HexOf(2, 2) + str("甲") + HexOf(1001, 2) + str("乙") + HexOf(1001, 2);
    toGuild(13255, push);
    hubtest::deliver(s, 13255, push);
    EXPECT_EQ(2u, s->numberOfCellsInTableView(s->getLogTable()));
}

}  // namespace test_guild_building
