// Another role's team: the summary 10420 that opens the compare scene, the
// detail 10443 decoded into six lineup records and the lieutenants, and the
// bytes of the team requests as the server receives them.

#include "TeamTestSupport.h"

#include "NodesStage.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"

#include "Game/Login/ZR_ServerList.h"
#include "Game/Team/Lieu_ViewData.h"
#include "Game/Team/ZR_DataTeamCompare.h"
#include "Game/Team/ZR_SceneTeamCompare.h"
#include "SerBuffer.h"

namespace test_team_other {

using namespace teamtest;

namespace {

// A length-prefixed string in the hex notation of the fixtures: a two-byte count of bytes, not
// characters, then the bytes. "对手" gives the count 6 and six bytes, so it takes 8 bytes on the
// wire; an empty string gives only the zero count. The closing space keeps the next field's digits
// apart from the last byte.
std::string Text(const std::string& s)
{
    return U16(s.size()) + (s.empty() ? std::string() : zrtest::ToHex(s.data(), s.size()) + " ");
}

// Fixture for replies about another role. They can bring up real scenes, so each test starts on an
// empty scene and is unwound back to one.
class OtherTeamTest : public TeamTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the team data exists for as
        // long as a compare scene may be running.
        TeamTest::SetUp();
        zr_test::presentEmptyScene();
    }
    void TearDown() override
    {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        // Several deliveries in one test can leave several compare scenes on the stack, so one pop
        // is not enough. popScene only schedules the switch; without the frame getRunningScene
        // would still return the old scene and the loop would pop once too often.
        while (ZR_SceneTeamCompare::fromScene(director->getRunningScene())) {
            director->popScene();
            zr_test::runFrame(0);
        }
        zr_test::presentEmptyScene();
        // Drops the server list a test may have parsed, so that the next test does not see its
        // names.
        ZR_ServerList::destroyInstance();
        TeamTest::TearDown();
    }

    // The compare scene the last frame brought up, or null.
    ZR_SceneTeamCompare* compareScene()
    {
        // The director swaps scenes at the next frame, so a scene opened by the reply just
        // delivered is not the running one until this call.
        zr_test::runFrame(0);
        return ZR_SceneTeamCompare::fromScene(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    }
};

// 36 bytes: role id (4), name (8), level (2), fight power (8), count (2), then two generals of 6
// bytes each, sent as quality, level, type. The cuts in ShortSummaryStillOpensWithWhatWasRead
// depend on this layout.
const std::string kSummary = U32(777) + Text("对手") + U16(42) + U64(123456789012ULL) + U16(2) +
                             U16(12) + U16(30) + U16(10002) + U16(0) + U16(5) + U16(10007);

TEST_F(OtherTeamTest, SummaryOpensTheCompareScene)
{
    // Clears what SetUp may have recorded, so the single removal counted below belongs to this
    // reply.
    dialogs.clear();
    Deliver(10420, kSummary);
    EXPECT_EQ(1, dialogs.removals);
    ZR_SceneTeamCompare* scene = compareScene();
    ASSERT_NE(nullptr, scene);
    ZR_DataTeamCompare* other = scene->getOtherData();
    ASSERT_NE(nullptr, other);
    // The summary supplies only the viewed role; the own side of the comparison stays null.
    EXPECT_EQ(nullptr, scene->getOwnData());
    EXPECT_EQ(777u, other->getRoleID());
    EXPECT_STREQ("对手", other->getRoleName());
    EXPECT_EQ(42, other->getRoleLevel());
    EXPECT_EQ(123456789012ULL, other->getRoleFightPower());
    ASSERT_EQ(2u, other->getTeamArray()->count());
    GerData* first = static_cast<GerData*>(other->getTeamArray()->objectAtIndex(0));
    GerData* second = static_cast<GerData*>(other->getTeamArray()->objectAtIndex(1));
    EXPECT_EQ(12, first->getGerQuallity());
    EXPECT_EQ(30, first->getGerLevel());
    EXPECT_EQ(10002, first->getGerTypeID());
    EXPECT_EQ(10007, second->getGerTypeID());
    // A summary general carries no unique id, so the field keeps 0.
    EXPECT_EQ(0u, first->getGerID());
    // the scene holds the only reference to the record
    EXPECT_EQ(1u, other->retainCount());
}

TEST_F(OtherTeamTest, ShortSummaryStillOpensWithWhatWasRead)
{
    // Cut points follow the field ends: 4 is after the role id, 6 after the name's length, 12
    // after its six bytes. 35 bytes lack the last byte of the second general's type, so only the
    // first general is kept.
    const size_t size = zrtest::HexBytes(kSummary).size();
    struct Case {
        size_t bytes;
        unsigned int id;
        const char* name;
        unsigned int generals;
    } cases[] = {
        {0, 0, "", 0},
        {4, 777, "", 0},
        {6, 777, "", 0},       // the name's bytes are missing
        {12, 777, "对手", 0},
        {size - 1, 777, "对手", 1},  // a general cut short is dropped
        {size, 777, "对手", 2},
    };
    // Even a payload of 0 bytes opens a scene, with id 0, an empty name and no generals. The
    // scenes are not closed between the cases; TearDown unwinds them.
    for (const Case& c : cases) {
        Deliver(10420, Head(kSummary, c.bytes));
        ZR_SceneTeamCompare* scene = compareScene();
        ASSERT_NE(nullptr, scene) << c.bytes;
        EXPECT_EQ(c.id, scene->getOtherData()->getRoleID()) << c.bytes;
        EXPECT_STREQ(c.name, scene->getOtherData()->getRoleName()) << c.bytes;
        EXPECT_EQ(c.generals, scene->getOtherData()->getTeamArray()->count()) << c.bytes;
    }
    // an empty team
    Deliver(10420, U32(5) + Text("") + U16(1) + U64(0) + U16(0));
    ZR_SceneTeamCompare* scene = compareScene();
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(0u, scene->getOtherData()->getTeamArray()->count());
}

TEST_F(OtherTeamTest, SummaryRecordsBackToBack)
{
    // readSummary starts at the buffer's current place and does not look at the header. The five
    // zero bytes stand for that header and are consumed by hand below: two, one, then the two of
    // the id.
    SerBuffer buffer;
    zrtest::FillReplyBuffer(buffer, "00 00 00 00 00 " + kSummary + kSummary);
    buffer.Reset();
    buffer.SkipUINT16();
    buffer.SkipUINT8();
    unsigned short id = 0;
    buffer.ReadUINT16(&id);
    ZR_DataTeamCompare* first = ZR_DataTeamCompare::create();
    ZR_DataTeamCompare* second = ZR_DataTeamCompare::create();
    // Each call must consume exactly its own 36 bytes. Reading one byte more or less would shift
    // the second record and spoil its count of generals.
    EXPECT_TRUE(first->readSummary(&buffer));
    EXPECT_TRUE(second->readSummary(&buffer));
    EXPECT_EQ(2u, second->getTeamArray()->count());
    // Nothing is left after two records, so a third read reports failure.
    EXPECT_FALSE(ZR_DataTeamCompare::create()->readSummary(&buffer));
}

// ---------------------------------------------------------------- detail

std::string Ger(unsigned long long uid, int type, int quality, int level, unsigned int attack, unsigned int hp,
                unsigned long long power, unsigned long long exp)
{
    // One general of the detail, 38 bytes. Unlike in the summary, the unique id leads and the type
    // comes before the quality.
    return U64(uid) + U16(type) + U16(quality) + U16(level) + U32(attack) + U32(hp) + U64(power) + U64(exp);
}

std::string Item(unsigned long long uid, int tid, int level, int rank, unsigned long long ger, int pos,
                 unsigned int over, int exp)
{
    // One item, 27 bytes: the wearer's unique id ties it to a general, and the slot after it
    // counts from 1.
    return U64(uid) + U16(tid) + U8(level) + U8(rank) + U64(ger) + U8(pos) + U32(over) + U16(exp);
}

std::string Detail(const std::string& generals, const std::string& items, const std::string& positions,
                   const std::string& lieus, unsigned int roleId = 777, const std::string& name = "对手")
{
    // The order of the lists matters: items and positions name generals by unique id, and the
    // generals come before both. The two numbers between positions and lieutenants come out as
    // atkBonus 150 and hpBonus 250.
    return U32(roleId) + Text(name) + U16(50) + U64(99999) + generals + items + positions + U16(150) + U16(250) + lieus;
}

// The generals are sent as 11, 12, 13, an order that differs from their positions, so a decoder
// that ignored the position list would fail the order check.
const std::string kGenerals = U16(3) + Ger(11, 10001, 2, 40, 1000, 9000, 5000, 123) +
                              Ger(12, 10002, 0, 30, 800, 7000, 4000, 45) + Ger(13, 10003, 11, 20, 600, 5000, 3000, 6);
const std::string kItems = U16(4) + Item(21, 701, 5, 2, 11, 1, 3600, 7) + Item(22, 741, 3, 1, 13, 4, 0, 90) +
                           Item(23, 702, 1, 0, 99, 2, 0, 0) +   // worn by nobody of this team
                           Item(24, 703, 1, 0, 12, 12, 0, 0);   // slot outside 1-11
// General 12 appears twice: position 1 is valid, while 9 lies outside 1-6 and must not move it.
const std::string kPositions = U16(4) + U64(11) + U8(4) + U64(12) + U8(1) + U64(13) + U8(6) + U64(12) + U8(9);
const std::string kLieus = U16(2) + U16(10004) + U16(10005);

// Wraps the payload in a whole 10443 frame, because decode reads the header itself and checks the
// id, unlike readSummary. The type given selects the general that selectedIndex refers to.
bool DecodeDetail(const std::string& payload, unsigned short type, ZR_TeamCompareDetail& out)
{
    SerBuffer buffer;
    zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(10443, zrtest::HexBytes(payload));
    zrtest::FillReplyBuffer(buffer, zrtest::ToHex(frame));
    return ZR_TeamCompareDetail::decode(&buffer, type, out);
}

TEST_F(OtherTeamTest, DetailBuildsTheLineupRecords)
{
    ZR_TeamCompareDetail detail;
    ASSERT_TRUE(DecodeDetail(Detail(kGenerals, kItems, kPositions, kLieus), 10001, detail));
    EXPECT_EQ(777u, detail.roleId);
    EXPECT_EQ("对手", detail.name);  // LastServerID 0: the plain name
    std::vector<unsigned long long> order;
    // Positions count from 1 and members from 0: general 12 at position 1 lands in members[0], 11
    // at 4 in members[3], 13 at 6 in members[5].
    for (int i = 0; i < 6; ++i) order.push_back(detail.members[i].ger ? detail.members[i].ger->getGerID() : 0);
    EXPECT_EQ((std::vector<unsigned long long>{12, 0, 0, 11, 0, 13}), order);
    GerData* a = detail.members[3].ger;
    EXPECT_EQ(10001, a->getGerTypeID());
    EXPECT_EQ(2, a->getGerQuallity());
    EXPECT_EQ(40, a->getGerLevel());
    EXPECT_EQ(1000u, a->getGerAttack());
    EXPECT_EQ(9000u, a->getGerHpMax());
    EXPECT_EQ(5000u, a->getGerFightPower());
    EXPECT_EQ(123u, a->getGerExp());
    // Slots shift the same way: item 21 is worn by general 11 in slot 1, so it is item[0] of
    // members[3].
    ItemData* weapon = detail.members[3].item[0];
    ASSERT_NE(nullptr, weapon);
    EXPECT_EQ(21u, weapon->getItemUID());
    EXPECT_EQ(701, weapon->getItemID());
    EXPECT_EQ(5, weapon->getItemLevel());
    EXPECT_EQ(2, weapon->getItemRank());
    EXPECT_EQ(11u, weapon->getItemGerID());
    EXPECT_EQ(1, weapon->getItemPos());
    EXPECT_EQ(3600u, weapon->getItemRankOverTim());
    EXPECT_EQ(7, weapon->getExp());
    ASSERT_NE(nullptr, detail.members[5].item[3]);
    EXPECT_EQ(22u, detail.members[5].item[3]->getItemUID());
    int held = 0;
    for (int i = 0; i < 6; ++i)
        for (int s = 0; s < 11; ++s) held += detail.members[i].item[s] ? 1 : 0;
    EXPECT_EQ(2, held);  // the item of an unknown wearer and the one of slot 12 are nowhere
    // selectedIndex counts filled records and is not an index into members: the 10001 general sits
    // in members[3], but only members[0] is filled before it.
    EXPECT_EQ(1, detail.selectedIndex);  // one filled record before the 10001 general
    EXPECT_EQ(150, detail.atkBonus);
    EXPECT_EQ(250, detail.hpBonus);
    ASSERT_NE(nullptr, detail.lieutenants);
    ASSERT_EQ(2u, detail.lieutenants->count());
    EXPECT_EQ(10005, static_cast<Lieu_ViewData*>(detail.lieutenants->objectAtIndex(1))->getGerType());

    ZR_TeamCompareDetail other;
    ASSERT_TRUE(DecodeDetail(Detail(kGenerals, kItems, kPositions, kLieus), 10002, other));
    EXPECT_EQ(0, other.selectedIndex);
    ASSERT_TRUE(DecodeDetail(Detail(kGenerals, kItems, kPositions, kLieus), 10009, other));
    EXPECT_EQ(3, other.selectedIndex);  // no match: the number of filled records
}

TEST_F(OtherTeamTest, DetailKeepsTheFirstSixGenerals)
{
    std::string generals = U16(7);
    for (int i = 0; i < 7; ++i) generals += Ger(31 + i, 10001 + i, 0, 1, 1, 1, 1, 0);
    ZR_TeamCompareDetail detail;
    // The item belongs to general 37, the seventh and dropped one, so it must disappear with its
    // wearer. With an empty position list the generals stay in the order they were sent: 31 in
    // members[0] up to 36 in members[5].
    ASSERT_TRUE(DecodeDetail(Detail(generals, U16(1) + Item(41, 701, 1, 0, 37, 1, 0, 0), U16(0), U16(0)), 0,
                             detail));
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(nullptr, detail.members[i].ger) << i;
        EXPECT_EQ(31u + i, detail.members[i].ger->getGerID());
        EXPECT_EQ(nullptr, detail.members[i].item[0]);  // the item of the seventh general
    }
    // An empty list still gives an array, with count 0; after a failed decode the pointer is null.
    EXPECT_EQ(0u, detail.lieutenants->count());
}

TEST_F(OtherTeamTest, DetailNameAcrossServers)
{
    ZR_ServerList* servers = ZR_ServerList::getInstance();
    // The third field is the id that m_nSelectServerid is matched against: 3 is 演示服 and 4 is 别服.
    servers->parseServerList2("2,演示服,3,127.0.0.1,8000\n2,别服,4,127.0.0.1,8001");
    ZR_ServerList::m_nSelectServerid = 3;
    // The suffix is given only to the player's own role, so the uid has to equal the 777 in the
    // payloads.
    ZR_RoleData::getInstance()->setUID(777);
    const std::string payload = Detail(kGenerals, U16(0), U16(0), U16(0));

    struct Case {
        unsigned short lastServer;
        unsigned int roleId;
        unsigned short nowServer;
        const char* name;
    } cases[] = {
        {0, 777, 3, "对手"},          // no cross-server view
        {4, 777, 3, "对手[演示服]"},  // the role's own team
        {4, 778, 3, "对手"},          // somebody else
        {4, 777, 9, "对手"},          // the current server is not listed
    };
    // With last server 4 and current server 3 the name gains [演示服], the current server's name and
    // not that of server 4. The suffix needs all three: a nonzero last server, the own role id and
    // a listed current server.
    for (const Case& c : cases) {
        team->setLastServerID(c.lastServer);
        ZR_ServerList::m_nSelectServerid = c.nowServer;
        ZR_TeamCompareDetail detail;
        ASSERT_TRUE(DecodeDetail(Detail(kGenerals, U16(0), U16(0), U16(0), c.roleId), 0, detail));
        EXPECT_EQ(c.name, detail.name) << c.lastServer << " " << c.roleId << " " << c.nowServer;
    }
    // The selected server is a static member, so it would otherwise carry over into later tests.
    ZR_ServerList::m_nSelectServerid = 0;
    (void)payload;
}

TEST_F(OtherTeamTest, DetailCutShortOrOfAnotherIdGivesNothing)
{
    const std::string full = Detail(kGenerals, kItems, kPositions, kLieus);
    const size_t size = zrtest::HexBytes(full).size();
    // The full payload is 296 bytes. The cuts fall inside the role id (3), the name (8) and the
    // first general (30), exactly between the second and third general (100), one byte before the
    // end of the third position (276), and in the last lieutenant (295).
    for (size_t cut : {size_t(0), size_t(3), size_t(8), size_t(30), size_t(100), size - 20, size - 1}) {
        ZR_TeamCompareDetail detail;
        EXPECT_FALSE(DecodeDetail(Head(full, cut), 0, detail)) << cut;
        // Decoding is all or nothing: a cut in the last list must not leave the generals read
        // before it in the result, unlike the summary, which keeps what it could read.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(nullptr, detail.members[i].ger) << cut;
        EXPECT_EQ(nullptr, detail.lieutenants) << cut;
    }
    SerBuffer buffer;
    // The payload is whole and only the id in the header differs, so this refusal comes from the
    // id check.
    zrtest::FillReplyBuffer(buffer, zrtest::ToHex(zrtest::LoopbackGameServer::Frame(10420, zrtest::HexBytes(full))));
    ZR_TeamCompareDetail detail;
    EXPECT_FALSE(ZR_TeamCompareDetail::decode(&buffer, 0, detail));
    EXPECT_FALSE(ZR_TeamCompareDetail::decode(nullptr, 0, detail));

    // the team data's own handler of 10443 only closes the wait box
    dialogs.clear();
    Deliver(10443, full);
    EXPECT_EQ(1, dialogs.removals);
}

// ---------------------------------------------------------------- requests

class TeamRequestsTest : public TeamTest
{
protected:
    // Connects the real client to a loopback server, so the tests compare the bytes that were
    // sent. If the connection fails, the fatal assertion ends SetUp and GoogleTest does not run
    // the test body.
    void SetUp() override
    {
        TeamTest::SetUp();
        SocketConnection::setStartDelay(0);
        cocos2d::extension::SocketClient::getInstance();
        zrtest::PumpFrames(1);
        ASSERT_TRUE(zrtest::ConnectClient(server));
        // Frames that arrived while connecting are not the test's own; received() starts behind
        // them.
        skip = server.frames().size();
    }

    // The frames (as hex) the server received, once a marker request (id 2) has come behind them.
    std::vector<std::string> received()
    {
        // The connection keeps the order of frames, so once the marker has arrived every request
        // sent before it has too. Call this once per test: skip is not advanced, and an earlier
        // marker would satisfy the wait at once.
        zrtest::SendRequest(2);
        EXPECT_TRUE(zrtest::WaitUntil([&] {
            std::vector<zrtest::Bytes> frames = server.frames();
            // The id sits in bytes 3 and 4 of a frame, high byte first, hence the minimum of five
            // bytes.
            return !frames.empty() && frames.back().size() >= 5 && frames.back()[3] == 0 && frames.back()[4] == 2;
        }));
        std::vector<std::string> out;
        std::vector<zrtest::Bytes> frames = server.frames();
        // Stops before the last frame, the marker. Writing i + 1 on the left avoids the unsigned
        // wrap of size() - 1 when no frame came.
        for (size_t i = skip; i + 1 < frames.size(); ++i) out.push_back(zrtest::ToHex(frames[i]));
        return out;
    }

    static std::string Frame(unsigned short id, const std::string& payload)
    {
        return zrtest::ToHex(zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payload)));
    }

    zrtest::LoopbackGameServer server;
    size_t skip = 0;
};

TEST_F(TeamRequestsTest, RequestsOnTheWire)
{
    team->cs_ger_standup(3, 1001);
    team->cs_ger_move_pos(1, 4);
    team->cs_ger_view_other(777, 9);
    team->cs_ger_view_other(778, 11);
    team->cs_ger_view_other_dtl(779, 12);
    // Position 0 is refused on the client: 15 calls are made here, but 14 frames are expected
    // below.
    EXPECT_FALSE(team->cs_ger_lieu_move_pos(0, 3));  // sends nothing
    EXPECT_TRUE(team->cs_ger_lieu_move_pos(2, 5));
    team->cs_ger_lieu_standup(6, 1002);
    team->cs_ger_lieu_untie(4);
    team->cs_ger_lieu_lock_clo(2, 3);
    team->cs_ger_lieu_unlock_clo(2, 1);
    // The two arguments travel in reverse order: (5, 2) is sent as 2, then 5.
    team->cs_ger_lieu_refresh_clo(5, 2);
    team->cs_ger_select_refresh_info(1);
    // The argument is not sent; the expected 10476 frame has an empty payload.
    team->cs_ger_giveup_refresh_info(1002);
    ZR_TeamData::cs_ger_pos_list();
    EXPECT_EQ((std::vector<std::string>{
                  Frame(10407, U8(3) + U64(1001)), Frame(10409, U8(1) + U8(4)), Frame(10419, U32(777) + U16(9)),
                  Frame(10419, U32(778) + U16(11)), Frame(10442, U32(779) + U16(12)), Frame(10461, U8(2) + U8(5)),
                  Frame(10452, U8(6) + U64(1002)), Frame(10456, U8(4)), Frame(10463, U8(2) + U8(3)),
                  Frame(10465, U8(2) + U8(1)), Frame(10467, U8(2) + U8(5)), Frame(10474, U8(1)), Frame(10476, ""),
                  Frame(10411, "")}),
              received());
    // The last server id follows cs_ger_view_other: 9 after the first call, 11 after the second.
    // The 12 of the detail request must not overwrite it, since the detail's name suffix depends
    // on this value.
    EXPECT_EQ(11, team->getLastServerID());  // the detail request leaves it
    EXPECT_EQ((std::vector<float>{10, 10, 30}), dialogs.waits);
    EXPECT_EQ(1, dialogs.removals);  // the refused lieutenant move closes the caller's wait box
}

TEST_F(TeamRequestsTest, StandUpAsksToMoveThePositionOntoItself)
{
    addGer(1001, 10001);
    // gerUpByGerID sends 10409 with position 2 as both source and target, where cs_ger_standup
    // would send 10407 with the general's id.
    EXPECT_TRUE(team->gerUpByGerID(2, 1001));
    EXPECT_EQ((std::vector<std::string>{Frame(10409, U8(2) + U8(2))}), received());
}

}  // namespace

}  // namespace test_team_other
