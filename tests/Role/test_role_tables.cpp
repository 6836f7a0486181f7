// The role tables on small fixtures: recharge offers, VIP rows and purchase
// quantities, feature unlock levels, experience per level, purchase prices,
// free-encounter prices and titles; the lookups over them, the percentages
// with a zero denominator, and the shipped tables.

#include "RoleTestSupport.h"

#include "DataFixtures.h"
#include "ShippedResources.h"

#include "Game/Role/ZR_PayTemplete.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Role/ZR_VipConfig.h"

#include "SocketClient.h"

#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"

namespace test_role_tables {

// Small XML tables are written to the fixture folder, and the singletons that read them are then
// asked for values. The fixture deletes the tables and destroys ZR_RoleData around each test, so
// each one starts with a role that has loaded nothing. Tables therefore have to be written before
// the first call to role(), though the experience lookup also picks up a table rewritten later.
// The fixtures mix good rows with misplaced attributes, foreign elements and duplicates, to pin
// down what the readers accept and what they pass over. One test turns to the shipped tables
// instead and checks that they agree with each other.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

// SetUp and TearDown delete exactly these files, so a table used by a new test must be listed here
// or it will linger into the tests after it.
const char* const kTables[] = {"xml/shop/pay", "xml/role_vip_config", "xml/role_level_limit", "xml/role_level_exp",
                               "xml/role_buyenergy", "xml/role_unlock_money", "xml/title"};

// Tables as the client reads them: scrambled twins in the fixture folder,
// which is the only folder searched.
void table(const char* name, const std::string& body)
{
    // The XML declaration is added here, so a body starts at its root element. The purge makes the
    // file utilities look the name up afresh, which matters when a table is written again in the
    // middle of a test.
    WriteScrambledDataFile(std::string(name) + ".xb", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + body);
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

class RoleTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Search paths are cleared here because TearDown leaves them as they are, and the
        // shipped-tables test changes where files come from.
        CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>());
        for (const char* name : kTables) RemoveDataFile(std::string(name) + ".xb");
        // Called for its effect, as the result is dropped; it follows the clearing of the search
        // paths so that this cannot undo it.
        DataFixtureDir();
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_RoleData::destroyInstance();
    }
    void TearDown() override
    {
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        for (const char* name : kTables) RemoveDataFile(std::string(name) + ".xb");
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    // Creates the role on first use, so a test writes its tables before calling this.
    static ZR_RoleData* role() { return ZR_RoleData::getInstance(); }
    static ZR_PayTemplete* offer(unsigned int i)
    {
        // An entry of another type comes back as null, which the caller asserts on before reading
        // its fields.
        return dynamic_cast<ZR_PayTemplete*>(role()->getPayArray()->objectAtIndex(i));
    }
};

// Seven elements give four offers. The foreign element and the empty pay are dropped, and the
// firstPay that starts with "desc" supplies the description without becoming an offer, while the
// one with an id and gold does become one. The price "x" ends up as 0.
TEST_F(RoleTables, RechargeOffersInFileOrder)
{
    table("xml/shop/pay", R"(<pays>
  <pay id="1" icon="a.png" gold="60" extreward="5" bonus="6" price="6"/>
  <firstPay desc="首充送武将" id="9"/>
  <other id="7" gold="7"/>
  <pay/>
  <firstPay id="2" gold="300" icon="b.png" price="30"/>
  <pay gold="10" id="3" price="1"/>
  <pay id="7" price="x"/>
</pays>)");
    ASSERT_EQ(4u, role()->getPayArray()->count());
    EXPECT_STREQ("首充送武将", role()->getFirstPayDesc());
    const struct { unsigned int id; int gold, bonus, price, extra; const char* icon; } want[] = {
        {1, 60, 6, 6, 5, "a.png"},
        {2, 300, 0, 0, 0, ""},  // "icon" after "gold" and "price" after it are out of order
        {0, 10, 0, 0, 0, ""},   // "gold" first: "id" after it is never reached, nor "price"
        {7, 0, 0, 0, 0, ""},
    };
    for (unsigned int i = 0; i < 4; ++i) {
        ZR_PayTemplete* o = offer(i);
        ASSERT_NE(nullptr, o) << i;
        EXPECT_EQ(want[i].id, o->getID()) << i;
        EXPECT_EQ(want[i].gold, o->getGold()) << i;
        EXPECT_EQ(want[i].bonus, o->getBonus()) << i;
        EXPECT_EQ(want[i].price, o->getPrice()) << i;
        EXPECT_EQ(want[i].extra, o->getExtreward()) << i;
        EXPECT_STREQ(want[i].icon, o->getIconName()) << i;
    }
}

// Without files the arrays exist but are empty, and the limits keep their starting values, 10 for
// some and 0 for others. Lookups answer 0 for a missing row, except the free-encounter price,
// which answers -1.
TEST_F(RoleTables, MissingTablesLeaveTheInitialValues)
{
    ZR_RoleData* r = role();
    ASSERT_NE(nullptr, r->getPayArray());
    EXPECT_EQ(0u, r->getPayArray()->count());
    EXPECT_EQ(0u, r->getVipConfigArray()->count());
    EXPECT_EQ(10, r->getRoleTaskLimit());
    EXPECT_EQ(10, r->getRoleDivineLimit());
    EXPECT_EQ(10, r->getSuperGerLimit());
    EXPECT_EQ(0, r->getRoleHulaoLimit());
    EXPECT_EQ(0u, r->getExpByLevel(1));
    EXPECT_EQ(0, r->getLevelByExp(0));
    EXPECT_EQ(0, r->getNeedGold());
    EXPECT_EQ(-1, r->getExplorFreeNeedMonney());
    r->setVipLevel(3);
    EXPECT_EQ(0, r->getNowBuyLimit(kBuyTimesEnergy));
    // A kind that does not exist gives -1, while a known kind without rows gives 0 on the line
    // above.
    EXPECT_EQ(-1, r->getNowBuyLimit(6));
    EXPECT_EQ(0, r->getVipLevelUpPay());
}

TEST_F(RoleTables, VipRowsLimitsAndNextLevelPay)
{
    table("xml/role_vip_config", R"(<vipconfig coinrecovery="12000" plunderrecovery="4" energyrecovery="60" dicoveryrecovery="2" pvprecovery="3">
  <vip lvuppay="0" level="0" energybuymax="2" dicoverybuymax="1" pvpbuymax="1" plunderbuymax="1" coinbuymax="3"/>
  <vip level="1" energybuymax="3" dicoverybuymax="2" pvpbuymax="4" plunderbuymax="5" coinbuymax="6" lvuppay="100"/>
  <other level="9"/>
  <vip level="2" energybuymax="9" dicoverybuymax="8" pvpbuymax="7" plunderbuymax="6" coinbuymax="5" lvuppay="5000000000"/>
</vipconfig>)");
    ZR_RoleData* r = role();
    EXPECT_EQ(60, r->getEnergyRecoveryTimes());
    EXPECT_EQ(2, r->getDiscoveryRecoveryTimes());
    EXPECT_EQ(3, r->getPvpRecoveryTimes());
    EXPECT_EQ(4, r->getPlunderRecoveryTimes());
    EXPECT_EQ(12000, r->getCoinRecoveryimes());
    ASSERT_EQ(3u, r->getVipConfigArray()->count());
    ZR_VipConfig* top = dynamic_cast<ZR_VipConfig*>(r->getVipConfigArray()->objectAtIndex(2));
    ASSERT_NE(nullptr, top);
    EXPECT_EQ(2, top->getlevel());
    // This amount does not fit in 32 bits, so the pay has to stay 64-bit from the parser to the
    // getter.
    EXPECT_EQ(5000000000LL, top->getLvuppay());

    struct Limit {
        int vip, kind, limit;
    } limits[] = {
        {1, kBuyTimesEnergy, 3}, {1, kBuyTimesDiscovery, 2}, {1, kBuyTimesPvp, 4}, {1, kBuyTimesPlunder, 5},
        {1, kBuyTimesCoin, 6},   {0, kBuyTimesCoin, 3},      {25, kBuyTimesEnergy, 9},  // past the rows: the last
        {25, kBuyTimesPlunder, 6}, {1, 6, -1},              {1, 0, -1},
    };
    for (const Limit& l : limits) {
        r->setVipLevel((unsigned char)l.vip);
        EXPECT_EQ(l.limit, r->getNowBuyLimit(l.kind)) << "VIP " << l.vip << " kind " << l.kind;
    }

    r->setGoldPay(30);
    r->setVipLevel(0);
    // The pay still missing is the next level's figure less what has been paid: VIP 1 asks for
    // 100, 30 is paid, 70 remains.
    EXPECT_EQ(70, r->getVipLevelUpPay());
    r->setVipLevel(2);
    EXPECT_EQ(0, r->getVipLevelUpPay()) << "no row for VIP 3";
    // Unlike getNowBuyLimit(), this lookup does not fall back on the last row when the VIP level
    // lies past the table.
    r->setVipLevel(20);
    EXPECT_EQ(0, r->getVipLevelUpPay());
}

// Element and getter names do not always match: roleger feeds the ChallengeGod limit,
// rolepurgatory the Advance limit, roleinferno the Hard limit and rocoalition the Guild limit. The
// superger and divine rows are read by "rank", so the divine row's level of 99 has no effect.
// Apart from one shared 2, the expected values all differ, so two swapped fields show up.
TEST_F(RoleTables, FeatureUnlockLevels)
{
    table("xml/role_level_limit", R"(<levellimit>
  <rolenormal level="2"/>
  <roleadventure level="5"/>
  <rolecarbon level="15"/>
  <rolehulao level="25"/>
  <rolehuarong level="28"/>
  <roleplunder level="20"/>
  <rolepvp level="10"/>
  <roleking level="35"/>
  <rolenanm level="30"/>
  <roleger name="x" level="32"/>
  <roleaid level="18"/>
  <roleones level="40"/>
  <roleonessign level="38"/>
  <rolegwushuang level="45"/>
  <rolepurgatory level="22"/>
  <roleinferno level="36"/>
  <rolechat level="8"/>
  <rolesweep level="21" vip="3"/>
  <speedup vip="2" level="12"/>
  <roleemperor level="300"/>
  <rocoalition level="16"/>
  <rolelongboard level="26"/>
  <mission level="11"/>
  <mining level="24"/>
  <worldwar level="42"/>
  <superger rank="7"/>
  <divine rank="12" level="99"/>
  <gerletter level="31"/>
  <unknown level="1"/>
</levellimit>)");
    ZR_RoleData* r = role();
    const std::pair<int, int> got[] = {
        {r->getRoleNormalLimit(), 2}, {r->getRoleAdventureLimit(), 5}, {r->getCarbonLimit(), 15},
        {r->getRoleHulaoLimit(), 25}, {r->getRoleHuaRongLimit(), 28}, {r->getRolePlunderLimit(), 20},
        {r->getRolePvpLimit(), 10}, {r->getRoleKingLimit(), 35}, {r->getRoleNanMLimit(), 30},
        {r->getRoleChallengeGodLimit(), 32}, {r->getRoleAidLimit(), 18}, {r->getRoleOnesLimit(), 40},
        {r->getRoleOnesSignLimit(), 38}, {r->getRoleWushuangLimit(), 45}, {r->getRoleAdvanceLimit(), 22},
        {r->getRoleHardLimit(), 36}, {r->getRoleChatLimit(), 8}, {r->getRoleSweepLimit(), 21},
        {r->getRoleSweepVip(), 3}, {r->getRoleSpeedVipLimit(), 2},
        {r->getRoleSpeedLevelLimit(), 0},  // after "vip": not read
        {r->getRoleEmperorLimit(), 300 % 256},  // an 8-bit field
        {r->getRoleGuildLimit(), 16}, {r->getRoleLongBoardLimit(), 26}, {r->getRoleTaskLimit(), 11},
        {r->getRoleMiningLimit(), 24}, {r->getRoleWorldWarLimit(), 42}, {r->getSuperGerLimit(), 7},
        {r->getRoleDivineLimit(), 12}, {r->getGerLetterLevelLimit(), 31},
    };
    // The row number in a failure counts from 0 through the list above, whose order is not quite
    // that of the XML.
    for (size_t i = 0; i < sizeof(got) / sizeof(got[0]); ++i) EXPECT_EQ(got[i].second, got[i].first) << "row " << i;
}

TEST_F(RoleTables, ExperiencePerLevelAndProgress)
{
    table("xml/role_level_exp", R"(<levels>
  <level value="1" exp="100"/>
  <level exp="300" value="2"/>
  <note value="3" exp="1"/>
  <level value="3" exp="700"/>
</levels>)");
    ZR_RoleData* r = role();
    EXPECT_EQ(100u, r->getExpByLevel(1));
    EXPECT_EQ(300u, r->getExpByLevel(2));  // attributes in any order
    EXPECT_EQ(0u, r->getExpByLevel(0));
    EXPECT_EQ(0u, r->getExpByLevel(4));
    // The walk keeps the last "value" seen before each "exp": row 2 gives its
    // "exp" before its "value", so it answers with level 1.
    EXPECT_EQ(1, r->getLevelByExp(0));
    // The first row whose exp is greater than the argument decides. 150 is past 100 and stops at
    // 300, where the last value seen is still 1.
    EXPECT_EQ(1, r->getLevelByExp(150));
    // The comparison is strict: 300 is not below 300, so the walk goes on to 700 and answers 3. At
    // 700 no row is greater, and the answer is 0.
    EXPECT_EQ(3, r->getLevelByExp(300));
    EXPECT_EQ(0, r->getLevelByExp(700));

    // The same role object sees the new rows, so getLevelByExp() works from the current table and
    // not from a copy kept since the role was created.
    table("xml/role_level_exp", R"(<levels>
  <level value="1" exp="100"/>
  <level value="2" exp="300"/>
</levels>)");
    // With "value" written first, the same 150 now gives level 2; compare the answer of 1 from the
    // table before.
    EXPECT_EQ(2, r->getLevelByExp(150));
    EXPECT_EQ(0, r->getLevelByExp(300));
    EXPECT_EQ(1, r->getLevelByExp(-5));

    // Progress into the level; a level past the table's end has no span.
    r->setLevel(2);
    // Level 2 runs from 100 to 300, so 200 experience is (200 - 100) / (300 - 100), or 50 percent.
    r->setEXP(200);
    EXPECT_FLOAT_EQ(50.0f, r->getExpPercent());
    r->setLevel(3);
    r->setEXP(400);
    EXPECT_FLOAT_EQ(0.0f, r->getExpPercent());
    // Level 0 has no row either, and the answer is a plain 0 instead of a division by an empty
    // span.
    r->setLevel(0);
    EXPECT_FLOAT_EQ(0.0f, r->getExpPercent());
}

// The maximum starts at 0, and the percentage must then be 0 and not the result of dividing by it.
// Once the maximum is 120, an energy of 30 gives 25 percent.
TEST_F(RoleTables, EnergyPercentBeforeTheCapsArrive)
{
    ZR_RoleData* r = role();
    EXPECT_EQ(0, r->getEnergyMax());
    EXPECT_FLOAT_EQ(0.0f, r->getEnergyPercent());
    r->setEnergyMax(120);
    r->setEnergy(30);
    EXPECT_FLOAT_EQ(25.0f, r->getEnergyPercent());
}

// A row's "times" is matched against the number of purchases already made, so times 0 prices the
// first one. Among the three energy rows for 3, the one with "gold" ahead of "times" is passed
// over, and the first well-ordered one wins: 40, not 99 or 41.
TEST_F(RoleTables, PriceOfTheNextPurchase)
{
    table("xml/role_buyenergy", R"(<rolebuy>
  <rolebuyenergy>
    <energybuy times="0" gold="20"/>
    <energybuy gold="99" times="3"/>
    <energybuy times="3" gold="40"/>
    <energybuy times="3" gold="41"/>
  </rolebuyenergy>
  <rolebuydiscover><discoverbug times="0" gold="10"/></rolebuydiscover>
  <rolebuyPVPtime><PVP times="1" gold="30"/></rolebuyPVPtime>
  <rolebuyplunder><plunderBuy times="2" gold="50"/></rolebuyplunder>
  <rolebuycoin><other times="0" gold="1"/><coinbug times="0" gold="15"/></rolebuycoin>
  <rolebuycoin><coinbug times="1" gold="25"/></rolebuycoin>
</rolebuy>)");
    ZR_RoleData* r = role();
    EXPECT_EQ(20, r->getNeedGold());
    r->setEnergyBuyTimes(3);
    EXPECT_EQ(40, r->getNeedGoldByTime(kBuyTimesEnergy));
    // No row exists for four purchases, and a missing price reads as 0.
    r->setEnergyBuyTimes(4);
    EXPECT_EQ(0, r->getNeedGold());
    EXPECT_EQ(10, r->getNeedGoldByTime(kBuyTimesDiscovery));
    r->setPvpBuyTimes(1);
    EXPECT_EQ(30, r->getNeedGoldByTime(kBuyTimesPvp));
    r->setPlunderBuyTimes(2);
    EXPECT_EQ(50, r->getNeedGoldByTime(kBuyTimesPlunder));
    // The foreign element in the coin group also has times 0, with a gold of 1, but only coinbug
    // rows count there, hence 15.
    EXPECT_EQ(15, r->getNeedGoldByTime(kBuyTimesCoin));
    r->setCoinBuyTimes(1);
    EXPECT_EQ(0, r->getNeedGoldByTime(kBuyTimesCoin)) << "only the first group counts";
    // Unknown kinds give 0 here, whereas getNowBuyLimit() answers -1 for them.
    EXPECT_EQ(0, r->getNeedGoldByTime(0));
    EXPECT_EQ(0, r->getNeedGoldByTime(6));
}

// The row looked for is one above the count of free encounters: a count of 0 reads value 1 and
// gives 20, a count of 1 reads value 2 and gives 50, and a count of 2 finds no row and gives -1.
// The first row has its price ahead of its value, so its 5 is not taken.
TEST_F(RoleTables, PriceOfTheNextFreeEncounter)
{
    table("xml/role_unlock_money", R"(<unlock>
  <pos needmoney="5" value="1"/>
  <pos value="1" needmoney="20"/>
  <pos value="2" needmoney="50"/>
</unlock>)");
    ZR_RoleData* r = role();
    EXPECT_EQ(20, r->getExplorFreeNeedMonney());
    r->setEnCounterFreeNum(1);
    EXPECT_EQ(50, r->getExplorFreeNeedMonney());
    r->setEnCounterFreeNum(2);
    EXPECT_EQ(-1, r->getExplorFreeNeedMonney());
}

TEST_F(RoleTables, ShippedTablesAreWhole)
{
    // The switch has to come before role(), since the role loads its tables when it is created.
    UseShippedResources();
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_RoleData* r = role();
    ASSERT_EQ(21u, r->getVipConfigArray()->count());
    // Starting at -1 lets VIP 0 ask for nothing and still pass the strictly rising check.
    long long previous = -1;
    for (unsigned int v = 0; v < 21; ++v) {
        ZR_VipConfig* row = dynamic_cast<ZR_VipConfig*>(r->getVipConfigArray()->objectAtIndex(v));
        ASSERT_NE(nullptr, row);
        EXPECT_EQ((int)v, row->getlevel());
        EXPECT_GT(row->getLvuppay(), previous) << v;
        previous = row->getLvuppay();
        // Every purchase the VIP level allows has a price.
        r->setVipLevel((unsigned char)v);
        // One less than the limit is the count just before the last purchase allowed, the furthest
        // row needed. A limit of 0 would wrap to 65535 in the cast, so the check also expects at
        // least one purchase per kind.
        r->setEnergyBuyTimes((unsigned short)(r->getNowBuyLimit(kBuyTimesEnergy) - 1));
        r->setCoinBuyTimes((unsigned short)(r->getNowBuyLimit(kBuyTimesCoin) - 1));
        r->setPlunderBuyTimes((unsigned short)(r->getNowBuyLimit(kBuyTimesPlunder) - 1));
        EXPECT_GT(r->getNeedGold(), 0) << v;
        EXPECT_GT(r->getNeedGoldByTime(kBuyTimesCoin), 0) << v;
        EXPECT_GT(r->getNeedGoldByTime(kBuyTimesPlunder), 0) << v;
    }
    EXPECT_GT(r->getEnergyRecoveryTimes(), 0);
    // The figures must rise strictly from level to level, because getLevelByExp() stops at the
    // first one greater than its argument.
    unsigned long long last = 0;
    for (int level = 1; level <= 100; ++level) {
        EXPECT_GT(r->getExpByLevel(level), last) << level;
        last = r->getExpByLevel(level);
    }
    // So 183000 has reached level 24's figure but not yet level 25's.
    EXPECT_EQ(25, r->getLevelByExp(183000));  // the demo role's experience
    EXPECT_EQ(6u, r->getPayArray()->count());
    EXPECT_STRNE("", r->getFirstPayDesc());
    EXPECT_EQ(25, r->getRoleHulaoLimit());
    EXPECT_EQ(10, r->getRoleTaskLimit());
    r->setEnCounterFreeNum(0);
    EXPECT_GT(r->getExplorFreeNeedMonney(), 0);
}

TEST_F(RoleTables, TitlesByIdFirstRowStays)
{
    // The fixture resets the role but not the title manager, so this test destroys it before
    // writing the table, to have it read anew, and again at the end, to keep these titles out of
    // later tests.
    ZR_TitleManager::destroyInstance();
    table("xml/title", R"(<titles>
  <title titleId="1" titleName="校尉" level_need="10" rank_need="500" mface="m.png" fface="f.png" mcard="mc.png" fcard="fc.png"/>
  <title titleName="重复" titleId="1"/>
  <title titleId="300" titleName="溢出"/>
  <name titleId="5"/>
</titles>)");
    ZR_TitleManager* titles = ZR_TitleManager::getInstance();
    ZR_TitleTemplete* t = titles->getTitleByID(1);
    ASSERT_NE(nullptr, t);
    EXPECT_STREQ("校尉", t->getTitleName());
    EXPECT_EQ(10, t->getLeveLNeed());
    EXPECT_EQ(500, t->getRankNeed());
    EXPECT_STREQ("m.png", t->getMFaceFrame());
    EXPECT_STREQ("f.png", t->getFFaceFrame());
    EXPECT_STREQ("mc.png", t->getMCardFrame());
    EXPECT_STREQ("fc.png", t->getFCardFrame());
    ASSERT_NE(nullptr, titles->getTitleByID(44));  // 300 as an 8-bit id
    EXPECT_STREQ("溢出", titles->getTitleByID(44)->getTitleName());
    EXPECT_EQ(nullptr, titles->getTitleByID(5));
    // Four elements leave two entries: the second row with id 1 does not replace the first, and
    // the name element is not a title.
    EXPECT_EQ(2u, titles->getTitleMap().size());
    ZR_TitleManager::destroyInstance();
}

}  // namespace

}  // namespace test_role_tables
