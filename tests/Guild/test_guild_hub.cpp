// The guild hub from its shipped layout: the summary labels at the first, a
// middle and the top level, the badges by office, the guild war entry over
// the war's phases, and the buttons that ask first and end their wait on the
// reply.

#include <gtest/gtest.h>

#include "GuildScreensTestSupport.h"

#include "Game/Guild/ZR_LayerGuildMain.h"

namespace test_guild_hub {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;

namespace {

// The hub with its members in reach.
class ProbeHub : public ZR_LayerGuildMain
{
public:
    static ProbeHub* make()
    {
        ProbeHub* hub = new ProbeHub();
        if (!hub->init())
        {
            delete hub;
            return nullptr;
        }
        hub->autorelease();
        return hub;
    }
    std::string level() const { return text(m_pLabelTeamLevel); }
    std::string experience() const { return text(m_pLabelTeamExperience); }
    std::string members() const { return text(m_pLabelTeamMembers); }
    std::string rank() const { return text(m_pLabelTeamRank); }
    std::string rice() const { return text(m_pRice); }
    std::string memberBadge() const { return shown(m_pWarningMember) ? text(m_pWarningMemberText) : ""; }
    bool buildBadge() const { return shown(m_pWarningContribution); }
    bool otherBadges() const
    {
        return shown(m_pWarningStorage) || shown(m_pWarningTechnology) || shown(m_pWarningTranscript) ||
               shown(m_pWarningWar) || shown(m_pWarningManager);
    }
    bool change() const { return shown(m_pChange); }
};

class GuildHubTest : public GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        ZR_RoleData::getInstance()->setClan(1);
    }
    void info(unsigned short level, unsigned int exp, unsigned char office = 1, unsigned int worldRank = 0)
    {
        toGuild(13218, "00 " + infoBlock(level, exp, {{10001, office}}, "演示联盟", worldRank));
    }
    ProbeHub* hub() { return show(ProbeHub::make()); }
    void addRequests(int n)
    {
        std::string payload = "00 " + HexOf(n, 2);
        for (int i = 0; i < n; ++i)
            payload += HexOf(20000 + i, 4) + str("申请者") + HexOf(20, 2) + HexOf(100, 8) + HexOf(i, 4) + HexOf(i, 4);
        toGuild(13228, payload);
    }
    void addGifts(int n)
    {
        std::string payload = HexOf(n, 2);
        for (int i = 0; i < n; ++i)
            payload += str("赠送者" + std::to_string(i));
        toGuild(13253, payload);
    }
};

}  // namespace

// Levels read from the shipped experience table (level 2 at 1000, 3 at 3000,
// 4 at 6000, 9 at 50000, 10 at 70000, nothing beyond): the experience is the
// guild's within its level, over the span to the next level; at level 1 over
// the next level's figure itself; at the top the last span twice.
TEST_F(GuildHubTest, LevelAndExperienceAtTheFirstAMiddleAndTheTopLevel)
{
    struct Case {
        unsigned short level;
        unsigned int received;
        const char* levelText;
        const char* experience;
        const char* members;
    } cases[] = {
        {1, 400, "1", "400/1000", "1/20"},
        {3, 3500, "3", "500/3000", "1/30"},
        {10, 70000, "满级", "20000/20000", "1/70"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        info(c.level, c.received);
        ProbeHub* h = hub();
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(c.levelText, h->level());
        EXPECT_EQ(c.experience, h->experience());
        EXPECT_EQ(c.members, h->members());
        h->removeFromParent();
    }
}

TEST_F(GuildHubTest, WorldRankZeroShowsDashesAndTheWalletOnlyMovesTheRice)
{
    info(2, 1200, 1, 0);
    ProbeHub* h = hub();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("--", h->rank());
    info(2, 1200, 1, 17);
    toGuild(13267, HexOf(123456789012ull, 8));
    hubtest::deliver(h, 13267, HexOf(123456789012ull, 8));
    EXPECT_EQ("123456789012", h->rice());
    EXPECT_EQ("--", h->rank());
    h->dirty();
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    EXPECT_EQ("17", h->rank());
}

// A wallet reply queued before the hub registered reaches only the manager,
// a frame after the hub drew its rice: the hub still shows the stored rice.
TEST_F(GuildHubTest, RiceStoredAfterTheHubDrewShowsWithoutItsOwnReply)
{
    info(2, 1200);
    ZR_GuildDataManager::getInstance()->setRice(0);
    ProbeHub* h = hub();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("0", h->rice());
    toGuild(13267, HexOf(4321, 8));
    zrtest::PumpFrames(3, 1.0f / 60.0f);
    EXPECT_EQ("4321", h->rice());
}

// The members badge counts gifts always and join requests only for an
// officer; the building badge follows the building flag; the other badges
// never show.
TEST_F(GuildHubTest, BadgesByOffice)
{
    struct Case {
        unsigned char office;  // on the wire: 1 the leader, 2 a deputy, 0 none
        int requests, gifts;
        bool canBuild;
        const char* memberBadge;
    } cases[] = {
        {0, 3, 0, false, ""},
        {0, 3, 2, true, "2"},
        {2, 3, 2, false, "5"},
        {1, 3, 0, true, "3"},
        {1, 0, 0, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "office " << (int)c.office << " requests " << c.requests << " gifts "
                                        << c.gifts);
        info(2, 1200, c.office);
        addRequests(c.requests);
        addGifts(c.gifts);
        guild()->setGuildCanContribution(c.canBuild);
        ProbeHub* h = hub();
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(c.memberBadge, h->memberBadge());
        EXPECT_EQ(c.canBuild, h->buildBadge());
        EXPECT_FALSE(h->otherBadges());
        h->removeFromParent();
    }
}

// The notice control shows only to an officer with the notice right.
TEST_F(GuildHubTest, TheNoticeControlNeedsTheRightAndAnOffice)
{
    const struct {
        unsigned char office;
        bool right, shown;
    } cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
    for (const auto& c : cases)
    {
        info(2, 1200, c.office);
        toGuild(13251, c.right ? "00 01 07" : "00 00");
        ProbeHub* h = hub();
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(c.shown, h->change()) << (int)c.office << c.right;
        h->removeFromParent();
    }
}

// The war entry over the war's phases: before the sign-up nothing opens and
// the wait ends; during the sign-up the status screen; during the battle and
// the result phase a signed-up guild asks for its fighters or its result, and
// one not signed up is told; after the result phase the war is over.
TEST_F(GuildHubTest, WarEntryOverThePhaseTimes)
{
    const int pre = 200000, randomEnd = 201000, battle = 202000, result = 203000;
    enum Outcome { kNothing, kStatusScreen, kFighters, kResult, kNotSigned, kOver };
    struct Case {
        int now;
        bool signedUp;
        Outcome outcome;
    } cases[] = {
        {pre - 1, true, kNothing},      {pre, false, kStatusScreen},   {randomEnd - 1, true, kStatusScreen},
        {randomEnd, true, kFighters},   {randomEnd, false, kNotSigned}, {battle, true, kResult},
        {result - 1, false, kNotSigned}, {result, true, kOver},
    };
    info(2, 1200);
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    war->setPreBeginTime(pre);
    war->setRandomEndTime(randomEnd);
    war->setBattleTime(battle);
    war->setResultTime(result);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "now " << c.now << (c.signedUp ? " signed up" : ""));
        war->setIsSign(c.signedUp);
        hubtest::setServerTime((unsigned int)c.now);
        ProbeHub* h = hub();
        ASSERT_NE(nullptr, h);
        dialogs = hubtest::Dialogs();
        const size_t fighters = hubtest::framesOf(server, 13508).size();
        const size_t results = hubtest::framesOf(server, 13512).size();
        const size_t infos = hubtest::framesOf(server, 13501).size();
        h->onWarClicked(nullptr, CCControlEventTouchUpInside);
        ASSERT_TRUE(hubtest::waitForFramesOf(server, 13501, infos + 1));
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_EQ(30.0f, dialogs.waits[0].seconds);
        hubtest::deliver(h, 13502, "01");
        switch (c.outcome)
        {
        case kNothing:
            EXPECT_EQ(1, dialogs.removals);
            EXPECT_TRUE(dialogs.lites.empty());
            break;
        case kStatusScreen:
            // The status screen opens in the hub's place, with no notice.
            EXPECT_EQ(1, dialogs.removals);
            EXPECT_TRUE(dialogs.lites.empty());
            break;
        case kFighters:
        case kResult:
        {
            const unsigned short asked = c.outcome == kFighters ? 13508 : 13512;
            ASSERT_TRUE(hubtest::waitForFramesOf(server, asked, (c.outcome == kFighters ? fighters : results) + 1));
            ASSERT_EQ(2u, dialogs.waits.size());
            EXPECT_EQ(15.0f, dialogs.waits[1].seconds);
            EXPECT_EQ(0, dialogs.removals);
            // Its reply opens the screen; a second one of the same id is not this hub's.
            hubtest::deliver(h, asked + 1, "01");
            EXPECT_EQ(1, dialogs.removals);
            hubtest::deliver(h, asked + 1, "01");
            EXPECT_EQ(1, dialogs.removals);
            break;
        }
        case kNotSigned:
            EXPECT_EQ(1, dialogs.removals);
            EXPECT_EQ(std::vector<std::string>{"本联盟未报名本次联盟战"}, dialogs.lites);
            break;
        case kOver:
            EXPECT_EQ(1, dialogs.removals);
            EXPECT_EQ(std::vector<std::string>{"本次联盟战已经结束"}, dialogs.lites);
            break;
        }
        EXPECT_EQ(fighters + (c.outcome == kFighters ? 1 : 0), hubtest::framesOf(server, 13508).size());
        EXPECT_EQ(results + (c.outcome == kResult ? 1 : 0), hubtest::framesOf(server, 13512).size());
        h->removeFromParent();
    }
}

// A refusal of a war request the hub sent ends its wait at once and opens
// nothing; a later reply of the same id is not the hub's.
TEST_F(GuildHubTest, ARefusedWarRequestEndsTheHubsWait)
{
    const int randomEnd = 201000;
    struct Case {
        const char* what;
        const char* state;
        unsigned short followUp;
        const char* followUpResult;
    } cases[] = {
        {"state refused", "00", 0, nullptr},
        {"state of an unknown result", "05", 0, nullptr},
        {"fighters refused", "01", 13509, "00"},
    };
    info(2, 1200);
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    war->setPreBeginTime(200000);
    war->setRandomEndTime(randomEnd);
    war->setBattleTime(202000);
    war->setResultTime(203000);
    war->setIsSign(true);
    hubtest::setServerTime(randomEnd);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ProbeHub* h = hub();
        ASSERT_NE(nullptr, h);
        dialogs = hubtest::Dialogs();
        const size_t infos = hubtest::framesOf(server, 13501).size();
        const size_t fighters = hubtest::framesOf(server, 13508).size();
        h->onWarClicked(nullptr, CCControlEventTouchUpInside);
        ASSERT_TRUE(hubtest::waitForFramesOf(server, 13501, infos + 1));
        hubtest::deliver(h, 13502, c.state);
        if (c.followUp)
        {
            ASSERT_TRUE(hubtest::waitForFramesOf(server, 13508, fighters + 1));
            EXPECT_EQ(0, dialogs.removals);
            hubtest::deliver(h, c.followUp, c.followUpResult);
        }
        EXPECT_EQ(1, dialogs.removals);
        EXPECT_TRUE(dialogs.lites.empty());
        hubtest::deliver(h, 13502, "01");
        hubtest::deliver(h, 13509, "01");
        EXPECT_EQ(1, dialogs.removals);
        h->removeFromParent();
    }
}

// A war state that another screen asked for leaves the hub as it is.
TEST_F(GuildHubTest, AWarStateTheHubDidNotAskForChangesNothing)
{
    info(2, 1200);
    ProbeHub* h = hub();
    ASSERT_NE(nullptr, h);
    hubtest::setServerTime(500);
    hubtest::deliver(h, 13502, "01");
    hubtest::deliver(h, 13509, "01");
    EXPECT_EQ(0, dialogs.removals);
    EXPECT_TRUE(dialogs.lites.empty());
}

// The tech, secret-shop, warehouse and rank buttons ask with their wait box
// and listen for the reply, which ends the wait.
TEST_F(GuildHubTest, ServiceButtonsAskAndEndTheirWaitOnTheReply)
{
    struct Case {
        const char* what;
        std::function<void(ZR_LayerGuildMain*)> tap;
        unsigned short request, reply;
        float seconds;
        const char* replyPayload;
        const char* notice;
    } cases[] = {
        {"tech", [](ZR_LayerGuildMain* h) { h->onTechnologyClicked(nullptr, CCControlEventTouchUpInside); }, 14201,
         14202, 9.0f, "0000", nullptr},
        {"secret shop", [](ZR_LayerGuildMain* h) { h->onSecretShopClicked(nullptr, CCControlEventTouchUpInside); },
         10706, 10707, 9.0f, "0000 00000000 0000", nullptr},
        {"warehouse refused", [](ZR_LayerGuildMain* h) { h->onStorageClicked(nullptr, CCControlEventTouchUpInside); },
         13257, 13258, 30.0f, "02", "不在联盟"},
        {"rank", [](ZR_LayerGuildMain* h) { h->onRankClicked(nullptr); }, 13525, 13526, 15.0f,
         "0001 00000047 0001 0005 00000001 0000 0000", nullptr},
        {"rank, none ranked", [](ZR_LayerGuildMain* h) { h->onRankClicked(nullptr); }, 13525, 13526, 15.0f, "00 00",
         "暂无联盟排名"},
    };
    info(2, 1200);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ProbeHub* h = hub();
        ASSERT_NE(nullptr, h);
        dialogs = hubtest::Dialogs();
        const size_t before = hubtest::framesOf(server, c.request).size();
        c.tap(h);
        ASSERT_TRUE(hubtest::waitForFramesOf(server, c.request, before + 1));
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_EQ(c.seconds, dialogs.waits[0].seconds);
        EXPECT_EQ(1, hubtest::registrations(h, {c.reply}));
        hubtest::deliver(h, c.reply, c.replyPayload);
        EXPECT_EQ(1, dialogs.removals);
        EXPECT_EQ(c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>(), dialogs.lites);
        // The rank list's registration stays for the hub's life.
        EXPECT_EQ(c.reply == 13526 ? 1 : 0, hubtest::registrations(h, {c.reply}));
        h->removeFromParent();
    }
}

// The boss button checks the warehouse on the tap and again on the reply.
TEST_F(GuildHubTest, TheBossNeedsRoomInTheWarehouse)
{
    info(2, 1200);
    ProbeHub* h = hub();
    ASSERT_NE(nullptr, h);
    ZR_UnionStorageData* storage = ZR_UnionStorageData::getInstance();
    storage->setStorageMaxLen(10);
    storage->setStorageItemLen(10);
    h->onTranscriptClicked(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("主公，联盟仓库已满，无法开启联盟BOSS，请及时分配仓库物资。", dialogs.boxes[0].text);
    EXPECT_TRUE(dialogs.waits.empty());
    storage->setStorageItemLen(9);
    h->onTranscriptClicked(nullptr, CCControlEventTouchUpInside);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 14301, 1));
    EXPECT_EQ(1, hubtest::registrations(h, {14302}));
    hubtest::deliver(h, 14302, "02");
    EXPECT_EQ(std::vector<std::string>{"联盟BOSS暂未开启"}, dialogs.lites);
    EXPECT_EQ(0, hubtest::registrations(h, {14302}));
    ZR_UnionStorageData::destoryInstance();
}

// Without a guild the hub closes at its refresh; the back button asks for the
// daily rewards first.
TEST_F(GuildHubTest, ClosesWithoutAGuildAndAsksForTheDailyRewardsOnTheWayBack)
{
    info(2, 1200);
    ProbeHub* h = hub();
    ASSERT_NE(nullptr, h);
    h->retain();
    h->onCloseClick(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(nullptr, h->getParent());
    h->release();
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 11001, 1));
    h = hub();
    ASSERT_NE(nullptr, h);
    h->retain();
    ZR_RoleData::getInstance()->setClan(0);
    h->dirty();
    zrtest::PumpFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(nullptr, h->getParent());
    h->release();
}

}  // namespace test_guild_hub
