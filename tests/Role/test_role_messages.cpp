// The role record's replies and pushes decoded from byte fixtures: every field
// each one sets, every other field left as it was, short replies stopping at
// their first failed read; the requests the level and VIP pushes send, the
// settings list's room, the per-device reset and the display helpers.

#include "RoleTestSupport.h"
#include "ServicesTempDir.h"

#include "LocalNotifications.h"
#include "SystemApp.h"

#include "SocketClient.h"
#include "SocketConnection.h"

#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Window/ZR_Audio.h"
#include "Game/Window/ZR_Message.h"

#include "platform/CCFileUtils.h"
#include "support/user_default/CCUserDefault.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace test_role_messages {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using roletest::Deliver;

namespace {

// A field of the record: its text, and how to fill it with a value no fixture uses.
struct Field {
    // The getter and setter pair's name as text. It is the key by which Case::set names a field,
    // so the two spellings must match exactly.
    const char* name;
    // Reads the field through its public getter and returns a copy as text, so that numbers of
    // different widths and strings compare in one way, and the result outlives the role instance
    // it came from.
    std::function<std::string(ZR_RoleData*)> get;
    // Writes the filler through the public setter, so that a reply which leaves the field alone
    // can be told from one that writes zero or an empty text.
    std::function<void(ZR_RoleData*)> seed;
};

// Builds one Field from a pair name: ZR_NUMBER(Level) gives the key "Level", getLevel() and
// setLevel(). The cast to long long makes one-byte fields print as numbers rather than characters
// and keeps the sign, as the -1 of GoldUsed needs. The seed 99 is cast to the getter's own return
// type, so the setter receives it without an implicit narrowing.
#define ZR_NUMBER(pair)                                                                    \
    Field{#pair, [](ZR_RoleData* r) { return std::to_string((long long)r->get##pair()); }, \
          [](ZR_RoleData* r) { r->set##pair((decltype(r->get##pair()))99); }}
// The same for string fields. The getter's result is copied into a std::string at once, so a later
// change to the role cannot alter a value that was already read.
#define ZR_TEXT(pair)                                                      \
    Field{#pair, [](ZR_RoleData* r) { return std::string(r->get##pair()); }, \
          [](ZR_RoleData* r) { r->set##pair("旧"); }}

// The list of fields that the table test watches. A new field of the record has to be added here:
// until then no check notices that a reply changes it, and a case that names it fails as unknown.
const std::vector<Field>& fields()
{
    // Built on the first call and shared afterwards, so the reference that callers hold stays
    // valid for the whole run.
    static const std::vector<Field> all = {
        ZR_NUMBER(UID), ZR_NUMBER(Sex), ZR_NUMBER(Clan), ZR_NUMBER(Level), ZR_NUMBER(EXP), ZR_NUMBER(Coin),
        ZR_NUMBER(Reputation), ZR_NUMBER(Gold), ZR_NUMBER(GoldBoune), ZR_NUMBER(GoldUsed), ZR_NUMBER(VipLevel),
        ZR_NUMBER(GoldPay), ZR_NUMBER(Energy), ZR_NUMBER(EnergyBuyTimes), ZR_NUMBER(DiscoveryBuyTimes),
        ZR_NUMBER(PvpBuyTimes), ZR_NUMBER(PlunderBuyTimes), ZR_NUMBER(CoinBuyTimes), ZR_NUMBER(NextEnergyTime),
        ZR_NUMBER(DiscoveryTimes), ZR_NUMBER(NextDscvTime), ZR_NUMBER(NextPvpcvTime), ZR_NUMBER(NextPlundercvTime),
        ZR_NUMBER(PVPTimes), ZR_NUMBER(PlunderTimes), ZR_NUMBER(RandomPVPTime), ZR_NUMBER(SinglePVPTime),
        ZR_NUMBER(ChallengeGodTimes), ZR_NUMBER(ChallengePayTimes), ZR_NUMBER(ChallengeFreeTimes),
        ZR_NUMBER(ChallengeGerPos), ZR_NUMBER(ChallengeEachPayPrice), ZR_NUMBER(EnergyMax),
        ZR_NUMBER(DiscoveryTimesMax), ZR_NUMBER(Title), ZR_NUMBER(EnCounterFreeNum), ZR_NUMBER(isBindWeibo),
        ZR_NUMBER(isInputInviteCode), ZR_NUMBER(InvireNum), ZR_NUMBER(GetFirstPayRewardNum),
        ZR_NUMBER(isPvpPushopen), ZR_NUMBER(isPushNightMute), ZR_NUMBER(LastWeiXinShareSec), ZR_NUMBER(WeiboCount),
        ZR_NUMBER(BuyConinValue), ZR_NUMBER(RoleIsMonthCard), ZR_NUMBER(RoleAvalibleDays),
        ZR_NUMBER(RoleAvalibleSecond), ZR_NUMBER(RolePayGod), ZR_NUMBER(RoleBuyRewardPrice),
        ZR_NUMBER(RoleBuyNeedGod), ZR_NUMBER(RoleIsGetGift), ZR_NUMBER(RoleIsBuyReward), ZR_NUMBER(RoleIsHronPass),
        ZR_NUMBER(PayInfoId), ZR_TEXT(Name), ZR_TEXT(Description), ZR_TEXT(WhoInviteYou),
    };
    return all;
}

// The full role record 10102, field by field.
const char* const kRoleRecord =
    "00 00 27 11"                          // UID 10001
    "00 0C E6 BC 94 E7 A4 BA E4 B8 BB E5 85 AC"  // name 演示主公
    "01"                                   // Sex
    "00 02 61 62"                          // description "ab"
    "00 00 00 05"                          // Clan
    "00 19"                                // Level 25
    "00 00 00 00 00 02 CA D8"              // EXP 183000
    "00 00 E2 90 00 00 04 B0 00 00 03 70 00 00 00 14 FF FF FF FF"  // Coin, Reputation, Gold, GoldBoune, GoldUsed -1
    "02"                                   // VipLevel
    "00 00 01 2C"                          // GoldPay 300
    "00 50 00 01"                          // Energy 80, EnergyBuyTimes 1
    "65 00 00 00"                          // NextEnergyTime
    "0F 65 00 01 00"                       // DiscoveryTimes 15, NextDscvTime
    "0C 0A 05 04 03 02"                    // PVP, Plunder, RandomPVP, SinglePVP, Title, EnCounterFreeNum
    "01 02"                                // arena push on; night mute byte 2 is not 1
    "00 02 00 03 00 04 00 05"              // Discovery, Pvp, Plunder, Coin purchases
    "06"                                   // WeiboCount
    "65 00 02 00 65 00 03 00"              // NextPvpcvTime, NextPlundercvTime
    "00 07 00 08"                          // ChallengePayTimes, ChallengeFreeTimes
    "65 00 04 00"                          // LastWeiXinShareSec
    "00 00 00 09";                         // PayInfoId

// One reply and the fields it must set. Everything in fields() that is not named in the case has
// to keep its seeded value, so an empty set means that the reply changes nothing in the list.
struct Case {
    // Printed with each failure, since all cases run inside one test and the line number alone
    // does not tell them apart.
    const char* what;
    unsigned short id;
    // The reply's body as hex text, without the length and id that a frame carries in front of it.
    std::string payload;
    // Field name and expected text in decimal. The order is free, because each entry is looked up
    // by name.
    std::vector<std::pair<const char*, std::string> > set;
};

// The first `n` bytes of a hex fixture.
std::string head(const std::string& hex, size_t n)
{
    // The cut is counted in bytes and not in characters of the text, so the spaces between the hex
    // pairs do not matter: "00 00 27 11" cut to 2 gives "00 00".
    Bytes bytes = HexBytes(hex);
    // The smaller of the two sizes is used because resize() with a larger one would pad the
    // payload with zero bytes, and a short reply would then look complete.
    bytes.resize(std::min(n, bytes.size()));
    return ToHex(bytes);
}

// The table of replies. Numbers in the payloads are big-endian: "00 01 00 00" is 65536, and "65 00
// 00 00" is 1694498816. In a record that ends early, the fields read before the cut keep their new
// values and the others stay seeded, which is why the cut cases list a leading part of the full
// record's fields.
std::vector<Case> cases()
{
    const std::string record = kRoleRecord;
    // The record's length in bytes, so that cutting it by one leaves three of PayInfoId's four
    // bytes: the last read fails and all fields before it are set.
    const size_t recordSize = HexBytes(record).size();
    // The cut at 29 + 4 falls halfway into the eight bytes of the experience: UID 4, name 2 + 12,
    // sex 1, description 2 + 2, clan 4 and level 2 make 29. Some expected values are derived and
    // not read: in 12702 the god challenge count is free plus paid tries, 3 + 2 = 5, and FF FF
    // plus 2 would be 65537, so it stays at 65535. In 13302 the month card flag is 1 with 30 days
    // left and 0 with none.
    return {
        {"10102 full record", 10102, record,
         {{"UID", "10001"}, {"Name", "演示主公"}, {"Sex", "1"}, {"Description", "ab"}, {"Clan", "5"},
          {"Level", "25"}, {"EXP", "183000"}, {"Coin", "58000"}, {"Reputation", "1200"}, {"Gold", "880"},
          {"GoldBoune", "20"}, {"GoldUsed", "-1"}, {"VipLevel", "2"}, {"GoldPay", "300"}, {"Energy", "80"},
          {"EnergyBuyTimes", "1"}, {"NextEnergyTime", "1694498816"}, {"DiscoveryTimes", "15"},
          {"NextDscvTime", "1694499072"}, {"PVPTimes", "12"}, {"PlunderTimes", "10"}, {"RandomPVPTime", "5"},
          {"SinglePVPTime", "4"}, {"Title", "3"}, {"EnCounterFreeNum", "2"}, {"isPvpPushopen", "1"},
          {"isPushNightMute", "0"}, {"DiscoveryBuyTimes", "2"}, {"PvpBuyTimes", "3"}, {"PlunderBuyTimes", "4"},
          {"CoinBuyTimes", "5"}, {"WeiboCount", "6"}, {"NextPvpcvTime", "1694499328"},
          {"NextPlundercvTime", "1694499584"}, {"ChallengePayTimes", "7"}, {"ChallengeFreeTimes", "8"},
          {"LastWeiXinShareSec", "1694499840"}, {"PayInfoId", "9"}}},
        {"10102 cut inside the experience: the level is the last field", 10102,
         head(record, 29 + 4),
         {{"UID", "10001"}, {"Name", "演示主公"}, {"Sex", "1"}, {"Description", "ab"}, {"Clan", "5"},
          {"Level", "25"}}},
        {"10102 cut inside the name: nothing after the id, the name unchanged", 10102, "00 00 27 11 00 0C E6 BC 94",
         {{"UID", "10001"}}},
        {"10102 empty texts leave name and description, the rest is read", 10102,
         "00 00 00 01 00 00 01 00 00 00 00 00 07 00 10", {{"UID", "1"}, {"Sex", "1"}, {"Clan", "7"}, {"Level", "16"}}},
        {"10102 without its last field", 10102, head(record, recordSize - 1),
         {{"UID", "10001"}, {"Name", "演示主公"}, {"Sex", "1"}, {"Description", "ab"}, {"Clan", "5"},
          {"Level", "25"}, {"EXP", "183000"}, {"Coin", "58000"}, {"Reputation", "1200"}, {"Gold", "880"},
          {"GoldBoune", "20"}, {"GoldUsed", "-1"}, {"VipLevel", "2"}, {"GoldPay", "300"}, {"Energy", "80"},
          {"EnergyBuyTimes", "1"}, {"NextEnergyTime", "1694498816"}, {"DiscoveryTimes", "15"},
          {"NextDscvTime", "1694499072"}, {"PVPTimes", "12"}, {"PlunderTimes", "10"}, {"RandomPVPTime", "5"},
          {"SinglePVPTime", "4"}, {"Title", "3"}, {"EnCounterFreeNum", "2"}, {"isPvpPushopen", "1"},
          {"isPushNightMute", "0"}, {"DiscoveryBuyTimes", "2"}, {"PvpBuyTimes", "3"}, {"PlunderBuyTimes", "4"},
          {"CoinBuyTimes", "5"}, {"WeiboCount", "6"}, {"NextPvpcvTime", "1694499328"},
          {"NextPlundercvTime", "1694499584"}, {"ChallengePayTimes", "7"}, {"ChallengeFreeTimes", "8"},
          {"LastWeiXinShareSec", "1694499840"}}},
        {"10107 level", 10107, "00 0C", {{"Level", "12"}}},
        {"10107 empty", 10107, "", {}},
        {"10108 experience", 10108, "00 00 00 01 00 00 00 02", {{"EXP", "4294967298"}}},
        {"10108 short", 10108, "00 00 00 01", {}},
        {"10109 coin", 10109, "00 01 00 00", {{"Coin", "65536"}}},
        {"10110 reputation", 10110, "00 00 00 2A", {{"Reputation", "42"}}},
        {"10111 gold", 10111, "00 00 03 E8", {{"Gold", "1000"}}},
        {"10112 bonus gold", 10112, "00 00 00 0B", {{"GoldBoune", "11"}}},
        {"10112 short", 10112, "00 00 0B", {}},
        {"10113 VIP", 10113, "07", {{"VipLevel", "7"}}},
        {"10114 energy and next time", 10114, "00 64 65 00 00 10", {{"Energy", "100"}, {"NextEnergyTime", "1694498832"}}},
        {"10114 without the time", 10114, "00 64 65", {{"Energy", "100"}}},
        {"10115 discovery", 10115, "03 00 00 00 20", {{"DiscoveryTimes", "3"}, {"NextDscvTime", "32"}}},
        {"10116 arena", 10116, "04 00 00 00 21", {{"PVPTimes", "4"}, {"NextPvpcvTime", "33"}}},
        {"10117 robbing", 10117, "05 00 00 00 22", {{"PlunderTimes", "5"}, {"NextPlundercvTime", "34"}}},
        {"10117 empty", 10117, "", {}},
        {"10118 fourth counter", 10118, "06", {{"RandomPVPTime", "6"}}},
        {"10119 fifth counter", 10119, "07", {{"SinglePVPTime", "7"}}},
        {"10121 title", 10121, "04", {{"Title", "4"}}},
        {"10122 free encounters", 10122, "01", {{"EnCounterFreeNum", "1"}}},
        {"10123 microblog shares", 10123, "02", {{"WeiboCount", "2"}}},
        {"10129 silver per purchase", 10129, "00 00 27 10", {{"BuyConinValue", "10000"}}},
        {"10131 pay information", 10131, "00 00 00 0C", {{"PayInfoId", "12"}}},
        {"10132 purchase counts", 10132, "00 01 00 02 00 03 00 04",
         {{"DiscoveryBuyTimes", "1"}, {"PvpBuyTimes", "2"}, {"PlunderBuyTimes", "3"}, {"CoinBuyTimes", "4"}}},
        {"10132 short", 10132, "00 01 00 02 00", {{"DiscoveryBuyTimes", "1"}, {"PvpBuyTimes", "2"}}},
        {"10151 night mute on", 10151, "01 02 00 01", {{"isPushNightMute", "1"}}},
        {"10151 arena push off", 10151, "01 01 00 00", {{"isPvpPushopen", "0"}}},
        {"10151 another kind", 10151, "01 03 00 01", {}},
        {"10151 refused: nothing more is read", 10151, "00 02 00 00", {}},
        {"10151 without the value", 10151, "01 02", {}},
        {"10181 token: nothing read", 10181, "01 02 03", {}},
        {"10186 caps", 10186, "64 14", {{"EnergyMax", "100"}, {"DiscoveryTimesMax", "20"}}},
        {"10186 short", 10186, "C8", {{"EnergyMax", "200"}}},
        {"11802 invitation", 11802, "01 00 00 03 00 03 61 62 63 00 02",
         {{"isBindWeibo", "1"}, {"isInputInviteCode", "0"}, {"InvireNum", "3"}, {"WhoInviteYou", "abc"},
          {"GetFirstPayRewardNum", "2"}}},
        {"11802 nobody invited: one blank", 11802, "00 01 00 00 00 00 00 05",
         {{"isBindWeibo", "0"}, {"isInputInviteCode", "1"}, {"InvireNum", "0"}, {"WhoInviteYou", " "},
          {"GetFirstPayRewardNum", "5"}}},
        {"11802 cut inside the name", 11802, "01 01 00 01 00 05 61",
         {{"isBindWeibo", "1"}, {"isInputInviteCode", "1"}, {"InvireNum", "1"}}},
        {"11958 rebate notice: nothing read", 11958, "01", {}},
        {"12702 god challenge", 12702, "00 03 00 02 04 14",
         {{"ChallengeGodTimes", "5"}, {"ChallengeFreeTimes", "3"}, {"ChallengePayTimes", "2"},
          {"ChallengeGerPos", "4"}, {"ChallengeEachPayPrice", "20"}}},
        {"12702 sum beyond 16 bits holds at the top", 12702, "FF FF 00 02",
         {{"ChallengeGodTimes", "65535"}, {"ChallengeFreeTimes", "65535"}, {"ChallengePayTimes", "2"}}},
        {"12702 free tries only: nothing", 12702, "00 03", {}},
        {"13302 month card", 13302, "00 01 51 80 00 1E 00 64 00 32 00 0A 01 02 03",
         {{"RoleAvalibleSecond", "86400"}, {"RoleAvalibleDays", "30"}, {"RoleIsMonthCard", "1"},
          {"RolePayGod", "100"}, {"RoleBuyRewardPrice", "50"}, {"RoleBuyNeedGod", "10"}, {"RoleIsGetGift", "1"},
          {"RoleIsBuyReward", "2"}, {"RoleIsHronPass", "3"}}},
        {"13302 no days left", 13302, "00 00 00 00 00 00 00 00 00 00 00 00 02 00 00",
         {{"RoleAvalibleSecond", "0"}, {"RoleAvalibleDays", "0"}, {"RoleIsMonthCard", "0"}, {"RolePayGod", "0"},
          {"RoleBuyRewardPrice", "0"}, {"RoleBuyNeedGod", "0"}, {"RoleIsGetGift", "2"}, {"RoleIsBuyReward", "0"},
          {"RoleIsHronPass", "0"}}},
        {"13302 time only", 13302, "00 00 00 10", {{"RoleAvalibleSecond", "16"}}},
    };
}

// Gives each test a new role record, its own directory for the saved settings and a message sink
// that records instead of drawing. Everything changed here is process-wide, so TearDown has to
// undo it for the tests that follow.
class RoleMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL finds no driver of this name, so it opens no sound device. It has to be set before
        // anything starts the audio.
        setenv("SDL_AUDIODRIVER", "zr-no-such-driver", 1);
        SocketConnection::setStartDelay(0);
        // Dropped before the path changes, so that the next use of the user defaults creates an
        // instance after the temporary directory is in place.
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
        ZR_Message::setSink(&dialogs);
        // An earlier test may have left a role behind; the next getInstance() then starts from the
        // initial values.
        ZR_RoleData::destroyInstance();
    }
    void TearDown() override
    {
        // The sink is a member of this fixture and dies with it, so the pointer is withdrawn
        // first, before the singletons below are taken down.
        ZR_Message::setSink(nullptr);
        ZR_RoleData::destroyInstance();
        // Replies reach more than the role data: a level push, for instance, asks for missions and
        // mining. These singletons are therefore dropped as well, so that no state passes from one
        // test to the next.
        ZR_TaskManager::destroyInstance();
        ZR_MiningDataManager::destoryInstance();
        ZR_WorldWarData::destroyInstance();
        ZR_EventManager::destroyInstance();
        ZR_GiftMoneyManager::destroyInstance();
        // The client goes after the role data and the managers, so that whatever they do with it
        // while they are destroyed still meets a live instance.
        SocketClient::destroyInstance();
        ZR_Audio::destroyInstance();
        // The instance made for this test's directory must not be the one the next test reads.
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setWritablePath("");
        unsetenv("SDL_AUDIODRIVER");
    }
    // Replaces the shared role with a new one and fills every field of the list. It works on the
    // singleton because Deliver() is given no receiver. The call destroys the previous instance,
    // so a role pointer from an earlier call must not be used afterwards.
    static ZR_RoleData* seeded()
    {
        ZR_RoleData::destroyInstance();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        for (const Field& f : fields()) f.seed(role);
        return role;
    }

    zr_test::ServicesTempDir dir;
    // Collects the boxes, short notes and wait messages that the code under test asks for, so that
    // a test can require that there were none.
    roletest::Dialogs dialogs;
};

TEST_F(RoleMessages, EachReplySetsItsFieldsAndNoOther)
{
    // The level and VIP replies in the table send requests of their own, so a connected server has
    // to be there to take them.
    LoopbackGameServer server;
    ASSERT_TRUE(roletest::Connect(server));
    const std::vector<Field>& all = fields();
    // Used only to fill the map below. The first seeded() in the loop destroys this instance; the
    // map holds copies of the texts and is not affected.
    ZR_RoleData* untouched = seeded();
    std::map<std::string, std::string> before;
    // The seeded values are read back through the getters and not assumed to be 99, so a field
    // whose type or setter changes the seed still compares with what it really held.
    for (const Field& f : all) before[f.name] = f.get(untouched);

    for (const Case& c : cases()) {
        // Every case starts from a newly seeded role, so the cases do not depend on their order
        // and a write missed by one reply cannot be hidden by the one before.
        ZR_RoleData* role = seeded();
        Deliver(c.id, c.payload);
        std::set<std::string> named;
        for (const auto& want : c.set) {
            named.insert(want.first);
            // Guards the table itself: a misspelt name would match no field, and without this flag
            // its expected value would never be compared.
            bool known = false;
            for (const Field& f : all) {
                if (want.first != std::string(f.name)) continue;
                known = true;
                EXPECT_EQ(want.second, f.get(role)) << c.what << ": " << f.name;
            }
            EXPECT_TRUE(known) << c.what << ": no field " << want.first;
        }
        // The other half of the check: whatever the case did not name must read the same as before
        // the reply. This finds a value stored in the wrong field, which the first loop alone
        // would miss.
        for (const Field& f : all)
            if (!named.count(f.name)) EXPECT_EQ(before[f.name], f.get(role)) << c.what << ": " << f.name << " changed";
        // The lists run on across all cases, so the first case reported here is the one that
        // raised the message.
        EXPECT_TRUE(dialogs.boxes.empty() && dialogs.lites.empty() && dialogs.waits.empty()) << c.what;
    }
}

// The role record of the data bootstrap says once when it ends early, naming
// the reply; a whole record says nothing.
TEST_F(RoleMessages, ACutRoleRecordIsLoggedOnce)
{
    const std::string record = kRoleRecord;
    const size_t size = HexBytes(record).size();
    struct LogCase {
        const char* what;
        std::string payload;
        // How often the notice must appear. It is counted and not just searched for, because a
        // reader that reported every failed read after the first would also contain the text.
        size_t lines;
    } logCases[] = {
        {"whole record", record, 0},
        {"empty", "", 1},
        {"cut inside the UID", "00 00", 1},
        {"cut inside the name", "00 00 27 11 00 0C E6 BC 94", 1},
        {"cut inside the experience", head(record, 33), 1},
        {"without its last field", head(record, size - 1), 1},
    };
    // Matches the start of the message including the reply's number, so other lines on stderr do
    // not count.
    const std::string line = "zr_log_ reply 10102 cut short";
    for (const LogCase& c : logCases) {
        seeded();
        // Capturing starts after the seeding, so that only output from the delivery is counted.
        // Each start needs its matching GetCapturedStderr() before the next one, as gtest allows
        // one capture of stderr at a time.
        testing::internal::CaptureStderr();
        Deliver(10102, c.payload);
        std::string log = testing::internal::GetCapturedStderr();
        size_t found = 0;
        // Counts the matches by searching again one character past the last hit until nothing is
        // found.
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++found;
        EXPECT_EQ(c.lines, found) << c.what << "\n" << log;
    }
}

TEST_F(RoleMessages, LevelAndVipPushesAskForWhatOpens)
{
    LoopbackGameServer server;
    ASSERT_TRUE(roletest::Connect(server));
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The levels at which the features open, set by hand so that the steps can hit them exactly:
    // 24 is 00 18 in the payload, 26 is 00 1A and 42 is 00 2A. Missions and mining share 24 to
    // show that one push can open both.
    role->setRoleLongBoardLimit(26);
    role->setRoleTaskLimit(24);
    role->setRoleMiningLimit(24);
    role->setRoleWorldWarLimit(42);

    // The steps run in order on one role, and its level rises from 23 to 24, 26 and 42. Level 26
    // does not ask for missions and mining again, so each step lists only what is new, after the
    // silver value that every complete level push requests.
    struct Step {
        const char* what;
        unsigned short id;
        const char* payload;
        std::vector<unsigned short> sent;
    } steps[] = {
        {"a level that opens nothing: the silver value only", 10107, "00 17", {10128}},
        {"missions and mining open together, after the silver value", 10107, "00 18", {10128, 13601, 13701}},
        {"the Changban trial", 10107, "00 1A", {10128, 13403}},
        {"the cross-server ladder and its guess", 10107, "00 2A", {10128, 14601, 14613}},
        {"a VIP change asks for the god challenge", 10113, "03", {12701}},
        {"a short level push sends nothing", 10107, "00", {}},
    };
    for (const Step& s : steps) {
        // The server keeps all frames it has received, so the count taken before the delivery
        // separates this step's requests from the connection's and the earlier steps'.
        const size_t before = server.frames().size();
        Deliver(s.id, s.payload);
        // Comparing whole lists checks the order and the absence of further requests as well as
        // the ids.
        EXPECT_EQ(s.sent, roletest::RequestIds(server, before)) << s.what;
    }
}

TEST_F(RoleMessages, RequestsCarryTheirPayloads)
{
    LoopbackGameServer server;
    ASSERT_TRUE(roletest::Connect(server));
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const size_t before = server.frames().size();
    EXPECT_TRUE(role->cs_role_info());
    EXPECT_TRUE(role->cs_role_setting());
    EXPECT_TRUE(role->cs_role_push_setting(2, 1));
    EXPECT_TRUE(role->cs_invite_info());
    EXPECT_TRUE(role->cs_role_challengegod_info());
    // Sent as the single byte 04, which the last frame check below confirms.
    EXPECT_TRUE(role->cs_role_buy_energy(kBuyTimesPlunder));
    EXPECT_TRUE(role->cs_role_buy_coin_value());
    EXPECT_TRUE(role->cs_monthVIP_info());
    EXPECT_TRUE(role->cs_monthVIP_buy());
    EXPECT_TRUE(role->cs_monthVIP_get_gift());
    EXPECT_TRUE(role->cs_monthVIP_buy_reward());
    // An ASSERT, because the frame checks below index by position and would read the wrong frame,
    // or past the end, if a request were missing. The extra parentheses keep the commas of the
    // list from splitting the macro's arguments.
    ASSERT_EQ((std::vector<unsigned short>{10101, 10124, 10150, 11801, 12701, 10105, 10128, 13301, 13303, 13305,
                                           13307}),
              roletest::RequestIds(server, before));
    std::vector<Bytes> frames = server.frames();
    // The third request, cs_role_push_setting(2, 1): total length 8 including these two bytes, one
    // more byte, the id 27 A6 (10150), the kind in one byte and the value in two.
    EXPECT_EQ("00 08 00 27 A6 02 00 01", ToHex(frames[before + 2]));
    // The sixth request, the energy purchase: length 6, id 27 79 (10105) and the kind as one byte.
    EXPECT_EQ("00 06 00 27 79 04", ToHex(frames[before + 5]));
}

TEST_F(RoleMessages, SettingsListKeepsWhatFits)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    EXPECT_EQ(0, role->getSettinglength());
    Deliver(10125, "00 03 02 05 07");
    // The reply carries a two-byte count followed by one byte per code. The length must be right
    // before the next line reads that many bytes from the returned pointer.
    ASSERT_EQ(3, role->getSettinglength());
    EXPECT_EQ("02 05 07", ToHex(role->getSettings(), 3));

    // Twelve codes: the first nine are kept and the length says nine.
    Deliver(10125, "00 0C 01 02 03 04 05 06 07 08 09 0A 0B 0C");
    ASSERT_EQ(ZR_RoleData::kMaxSettings, role->getSettinglength());
    EXPECT_EQ("01 02 03 04 05 06 07 08 09", ToHex(role->getSettings(), ZR_RoleData::kMaxSettings));

    // A list cut short and a missing count leave the list as it was.
    Deliver(10125, "00 04 02 02");
    Deliver(10125, "00");
    // The first reply announces four codes and brings two, the second has half a count. Neither
    // may leave a partly replaced list or a changed length behind.
    EXPECT_EQ(ZR_RoleData::kMaxSettings, role->getSettinglength());
    EXPECT_EQ("01 02 03 04 05 06 07 08 09", ToHex(role->getSettings(), ZR_RoleData::kMaxSettings));

    Deliver(10125, "00 00");
    // A complete count of zero is a valid reply and empties the list, unlike the missing count
    // above.
    EXPECT_EQ(0, role->getSettinglength());
}

TEST_F(RoleMessages, AnotherRoleResetsTheDeviceSettingsOnce)
{
    // The same defaults instance is used throughout: the values written here are what the role
    // record's handler finds, and its changes are read back from it.
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // The name saved on the device decides whether the arriving role counts as the same one. The
    // keys below mostly get values that differ from those a reset writes, so that keeping and
    // resetting can be told apart.
    defaults->setStringForKey("UserName", "演示主公");
    defaults->setBoolForKey("musicOff", true);
    defaults->setBoolForKey("soundOff", false);
    defaults->setBoolForKey("LockScreen", false);
    defaults->setBoolForKey("adventure", false);
    defaults->setFloatForKey("posofbattle", 3.0f);
    defaults->setIntegerForKey("LastBuyGerIndex", 4);
    defaults->flush();
    // Starts the cancel count from zero; the checks below expect exactly 1 and then 2.
    LocalNotifications::shared()->reset();
    // Set to the opposite of what the saved LockScreen value asks for, so the later check shows
    // that the setting was really applied.
    SystemApp::shared()->setIdleTimerDisabled(true);

    // The same role keeps what the player chose, and it is applied.
    Deliver(10102, "00 00 00 01 00 0C E6 BC 94 E7 A4 BA E4 B8 BB E5 85 AC");
    // The payload ends right after the name, so the settings are handled even when the rest of the
    // record is missing.
    EXPECT_TRUE(defaults->getBoolForKey("musicOff"));
    EXPECT_FALSE(defaults->getBoolForKey("adventure"));
    EXPECT_FLOAT_EQ(3.0f, defaults->getFloatForKey("posofbattle"));
    EXPECT_EQ(4, defaults->getIntegerForKey("LastBuyGerIndex"));
    // The saved switches say "off" while the audio getters say "open", so the two are inverted:
    // musicOff true gives a closed background.
    EXPECT_FALSE(ZR_Audio::getInstance()->getBackGroundOpen());
    EXPECT_TRUE(ZR_Audio::getInstance()->getEffectsoundOpen());
    EXPECT_FALSE(SystemApp::shared()->idleTimerDisabled());
    // The notifications are cancelled for the same role too, not only when the settings are reset.
    EXPECT_EQ(1, LocalNotifications::shared()->cancelAllCount());

    // Another role on this device starts from the defaults and takes the name.
    Deliver(10102, "00 00 00 02 00 03 61 62 63");
    EXPECT_EQ("abc", defaults->getStringForKey("UserName"));
    // The fallback true is the opposite of the expected value: if the reset had only left the key
    // out, the call would return true and the check would fail. The fallback 9 for LastBuyGerIndex
    // below serves the same purpose.
    EXPECT_FALSE(defaults->getBoolForKey("musicOff", true));
    EXPECT_FALSE(defaults->getBoolForKey("soundOff", true));
    EXPECT_TRUE(defaults->getBoolForKey("adventure"));
    EXPECT_TRUE(defaults->getBoolForKey("LockScreen"));
    EXPECT_FLOAT_EQ(10.0f, defaults->getFloatForKey("posofbattle"));
    EXPECT_FLOAT_EQ(10.0f, defaults->getFloatForKey("posofbattle2"));
    EXPECT_FLOAT_EQ(10.0f, defaults->getFloatForKey("posofbattle3"));
    EXPECT_EQ(0, defaults->getIntegerForKey("LastBuyGerIndex", 9));
    EXPECT_TRUE(ZR_Audio::getInstance()->getBackGroundOpen());
    // LockScreen is true after the reset, and the idle timer follows it.
    EXPECT_TRUE(SystemApp::shared()->idleTimerDisabled());
    EXPECT_EQ(2, LocalNotifications::shared()->cancelAllCount());

    // Its later choices stay at its next login.
    defaults->setBoolForKey("soundOff", true);
    Deliver(10102, "00 00 00 02 00 03 61 62 63");
    // The name now matches the saved "abc", so no second reset takes place and the changed switch
    // survives and is applied.
    EXPECT_TRUE(defaults->getBoolForKey("soundOff"));
    EXPECT_FALSE(ZR_Audio::getInstance()->getEffectsoundOpen());
}

TEST_F(RoleMessages, NumbersInTenThousandsAndHundredMillions)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Both units cut off and never round: 123456 / 10000 gives 12, and 99999999 stays at 9999万.
    // From 100000000 on, the rest is shown in 万 only if it reaches one: 100009999 leaves 9999, so
    // that part is dropped, while 2147483647 gives 21 and 47483647 / 10000 = 4748. Negative
    // numbers are printed as they are.
    const std::pair<int, const char*> shown[] = {
        {0, "0"}, {-20000, "-20000"}, {9999, "9999"}, {10000, "1万"}, {123456, "12万"}, {99999999, "9999万"},
        {100000000, "1亿"}, {123456789, "1亿2345万"}, {100009999, "1亿"}, {2147483647, "21亿4748万"},
    };
    for (const auto& s : shown) EXPECT_STREQ(s.second, role->getNumChangeShow(s.first)) << s.first;
}

TEST_F(RoleMessages, CurrencyByKind)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setGold(1);
    role->setCoin(2);
    role->setReputation(3);
    role->setGoldUsed(4);
    // The largest int, so that adding the one gold no longer fits 32 bits: getGoldOnHand() has to
    // add in 64 bits to reach 2147483648.
    role->setGoldBoune(2147483647);
    // Indexed by kind: 1 is gold without the bonus, 2 coin, 3 reputation and 4 used gold. Kind 0
    // and those above 4 give 0.
    const int want[] = {0, 1, 2, 3, 4, 0, 0};
    for (int kind = 0; kind <= 6; ++kind) EXPECT_EQ(want[kind], role->getCurrency(kind)) << kind;
    EXPECT_EQ(2147483648LL, role->getGoldOnHand());
}

TEST_F(RoleMessages, FreshRecordStartsFromItsInitialValues)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The energy starts at 200 while its cap is still 0 until reply 10186 arrives, so code that
    // divides by the cap has to handle zero.
    EXPECT_EQ(200, role->getEnergy());
    EXPECT_EQ(15, role->getPVPTimesMax());
    EXPECT_EQ(15, role->getPlunderTimesMax());
    EXPECT_EQ(0, role->getLevel());
    EXPECT_EQ(0, role->getEnergyMax());
    EXPECT_STREQ("", role->getName());
    EXPECT_EQ(kSceneTipNone, role->getWillShowLayer());
    // Both arrays exist before any reply has come in.
    ASSERT_NE(nullptr, role->getPayArray());
    ASSERT_NE(nullptr, role->getVipConfigArray());
}

}  // namespace

}  // namespace test_role_messages
