// The all-zone guild ranking: its records read from the reply, last first,
// and the list window the hub opens with the own guild in its header.

#include <gtest/gtest.h>

#include "GuildScreensTestSupport.h"
#include "GuildTechTestSupport.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "ZR_ReplyHead.h"

#include "Game/Guild/ZR_FamilyFight_Ranker.h"
#include "Game/Guild/ZR_LayerGuidRankList.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Login/ZR_ServerList.h"

namespace test_guild_tech_rank {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildscreens;
using techtest::Ranker;
using techtest::rankList;

namespace {

const Ranker kA{71, 1, 5, 1, "甲盟", "甲主"};
const Ranker kB{72, 2, 4, 2, "乙盟", "乙主"};
const Ranker kC{73, 9, 3, 3, "丙盟", "丙主"};

std::string namesOf(CCArray* list)
{
    std::string out;
    for (unsigned int i = 0; i < list->count(); ++i)
        out += (i ? " " : "") + std::string(static_cast<ZR_FamilyFight_Ranker*>(list->objectAtIndex(i))->getFamilyName());
    return out;
}

struct RowLabels : ZR_NodeGuildAllZoneRankUnit
{
    static std::string all(ZR_NodeGuildAllZoneRankUnit* r)
    {
        return text(r->*(&RowLabels::TeamRank)) + " " + text(r->*(&RowLabels::TeamName)) + " " +
               text(r->*(&RowLabels::TeamLv)) + " " + text(r->*(&RowLabels::TeamBossName)) + " " +
               text(r->*(&RowLabels::TeamServer));
    }
};

struct HeaderLabels : ZR_LayerGuidRankList
{
    static std::string all(ZR_LayerGuidRankList* l)
    {
        return text(l->*(&HeaderLabels::m_pGuildServerName)) + " " + text(l->*(&HeaderLabels::m_pGuildRank)) + " " +
               text(l->*(&HeaderLabels::m_pGuildLevel)) + " " + text(l->*(&HeaderLabels::m_pGuildName)) + " " +
               text(l->*(&HeaderLabels::m_pGuildOwnerName));
    }
    static bool headerShown(ZR_LayerGuidRankList* l) { return shown(l->*(&HeaderLabels::m_pNodeHasTeam)); }
};

class GuildRankTest : public GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        ZR_RoleData::getInstance()->setClan(1);
        ZR_ServerList::getInstance()->parseServerList2("2,演示服,1,127.0.0.1,8000\n2,二区,2,127.0.0.1,8001\n");
        ZR_ServerList::m_nSelectServerid = 1;
    }
    void TearDown() override
    {
        ZR_ServerList::m_nSelectServerid = 0;
        ZR_ServerList::destroyInstance();
        GuildScreensTest::TearDown();
    }
    // The rows of the list's table, top first.
    std::vector<std::string> rows(ZR_LayerGuidRankList* list)
    {
        std::vector<std::string> out;
        CCTableView* table = list->getTable();
        for (unsigned int i = 0; table && i < list->numberOfCellsInTableView(table); ++i)
        {
            CCTableViewCell* cell = list->tableCellAtIndex(table, i);
            std::vector<ZR_NodeGuildAllZoneRankUnit*> row = hubtest::childrenOf<ZR_NodeGuildAllZoneRankUnit>(cell);
            out.push_back(row.empty() ? "<none>" : RowLabels::all(row[0]));
        }
        return out;
    }
};

}  // namespace

// Records go to the front as they are read, so the last comes first; a record
// cut short ends the list there.
TEST_F(GuildRankTest, RecordsAreReadLastFirstUntilOneIsCutShort)
{
    const std::string whole = rankList({kA, kB, kC});
    struct Case
    {
        const char* what;
        std::string payload;
        unsigned short count;
        const char* names;
    } cases[] = {
        {"three", whole, 3, "丙盟 乙盟 甲盟"},
        {"none", rankList({}), 0, ""},
        {"third cut in its name", whole.substr(0, whole.size() - 10), 3, "乙盟 甲盟"},
        {"count above the records", "0005" + whole.substr(4), 5, "丙盟 乙盟 甲盟"},
        {"empty names", rankList({{9, 1, 1, 1, "", ""}}), 1, ""},
        {"cut count", "00", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SocketResponse* response = hubtest::makeResponse(13526, c.payload);
        unsigned short id = 0;
        SerBuffer* buffer = zr_replyBody(response, &id);
        ASSERT_NE(nullptr, buffer);
        CCArray* list = CCArray::create();
        unsigned short count = 0;
        ZR_FamilyFight_Ranker::readList(buffer, list, &count);
        response->release();
        EXPECT_EQ(c.count, count);
        EXPECT_EQ(c.names, namesOf(list));
    }
}

// The hub opens the list on the reply: rows in the reverse of the reply's
// order whatever their rank says, each with its server's name ("区" of a
// server not listed keeps the layout's text), and the own guild in the
// header ("--" for no world rank); closing it brings the hub back.
TEST_F(GuildRankTest, TheHubOpensTheListWithTheOwnGuildInItsHeader)
{
    struct Case
    {
        unsigned int worldRank;
        const char* header;
    } cases[] = {
        {0, "演示服(1区) -- 等级:2 演示联盟 盟主:主公"},
        {5, "演示服(1区) 5 等级:2 演示联盟 盟主:主公"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.worldRank);
        toGuild(13218, "00 " + infoBlock(2, 1200, {{10001, 1}}, "演示联盟", c.worldRank));
        ZR_LayerGuildMain* hub = show(ZR_LayerGuildMain::create());
        ASSERT_NE(nullptr, hub);
        hub->onRankClicked(nullptr);
        ASSERT_TRUE(hubtest::waitForFramesOf(server, 13525, 1));
        const Ranker ownLess{74, 2, 6, 1, "丁盟", "丁主"};
        hubtest::deliver(hub, 13526, rankList({kA, kB, kC, ownLess}));
        std::vector<ZR_LayerGuidRankList*> lists = hubtest::childrenOf<ZR_LayerGuidRankList>(scene);
        ASSERT_EQ(1u, lists.size());
        ZR_LayerGuidRankList* list = lists[0];
        EXPECT_EQ(nullptr, hub->getParent());
        EXPECT_TRUE(HeaderLabels::headerShown(list));
        EXPECT_EQ(c.header, HeaderLabels::all(list));
        EXPECT_EQ((std::vector<std::string>{"1 丁盟 等级6 丁主 二区(2区)", "3 丙盟 等级3 丙主 未知服务器",
                                            "2 乙盟 等级4 乙主 二区(2区)", "1 甲盟 等级5 甲主 演示服(1区)"}),
                  rows(list));
        list->onCloseClick(nullptr);
        EXPECT_EQ(scene, hub->getParent());
        zrtest::PumpFrames(1, 1.0f / 60.0f);
        hub->removeFromParent();
    }
}

// A reply without any record read opens nothing and shows the notice.
TEST_F(GuildRankTest, AnEmptyRankingOpensNothing)
{
    toGuild(13218, "00 " + infoBlock(2, 1200, {{10001, 1}}));
    for (const char* payload : {"0000", "0002", "00"})
    {
        SCOPED_TRACE(payload);
        dialogs = hubtest::Dialogs();
        ZR_LayerGuildMain* hub = show(ZR_LayerGuildMain::create());
        hub->onRankClicked(nullptr);
        hubtest::deliver(hub, 13526, payload);
        EXPECT_TRUE(hubtest::childrenOf<ZR_LayerGuidRankList>(scene).empty());
        EXPECT_EQ(std::vector<std::string>{"暂无联盟排名"}, dialogs.lites);
        EXPECT_EQ(scene, hub->getParent());
        hub->removeFromParent();
    }
}

}  // namespace test_guild_tech_rank
