// The guild boss hub, battle screen and popups from their shipped layouts,
// over a boss manager filled by replies written as hex.

#include <gtest/gtest.h>

#include <climits>

#include "../Guild/GuildDataFixture.h"
#include "../Guild/GuildScreensTestSupport.h"
#include "GuildBossTestSupport.h"

#include "CCBReader/CCBAnimationManager.h"
#include "ZR_Format.h"
#include "ZR_TextMgr.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "menu_nodes/CCMenuItem.h"
#include "misc_nodes/CCProgressTimer.h"

#include "Game/Battle/ZR_SceneGame.h"
#include "Game/GuildWar/ZR_LayerUnionBoss.h"
#include "Game/GuildWar/ZR_LayerUnionBossBattle.h"
#include "Game/GuildWar/ZR_LayerUnionBossDrop.h"
#include "Game/GuildWar/ZR_LayerUnionBossLeaderBoard.h"
#include "Game/GuildWar/ZR_LayerUnionBossLvUp.h"
#include "Game/GuildWar/ZR_LayerUnionBossSetTime.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Raid/ZR_NodeHulaoDamage.h"

namespace test_boss_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace bosstest;

namespace {

const unsigned int kNow = 1797517800;  // 22:30 in CST-8

std::string textOf(CCLabelTTF* label)
{
    return label ? label->getString() : "(none)";
}

bool shown(CCNode* node)
{
    return node && node->isVisible();
}

// The hub with its members and its redraws counted.
struct ProbeHub : ZR_LayerUnionBoss
{
    int resets = 0;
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
    void onResetWnd() override
    {
        ++resets;
        ZR_LayerUnionBoss::onResetWnd();
    }
    // The shown buttons: B battle, A activate, L level up, S set time, C check.
    std::string buttons() const
    {
        std::string out;
        CCNode* nodes[] = {m_pNodeBtnBattle, m_pNodeBtnActive, m_pNodeBtnLvUp, m_pNodeBtnSetTime, m_pNodeBtnCheck};
        for (int i = 0; i < 5; ++i)
            if (shown(nodes[i]))
                out += "BALSC"[i];
        return out;
    }
    std::string status() const { return shown(m_pNodeUnTimeCnt) ? textOf(m_pLabelUnTime) : ""; }
    std::string countdown() const
    {
        if (!shown(m_pNodeTimeCnt))
            return "";
        return textOf(m_pLabelTimeDes) + (shown(m_pLabelTime) ? " " + textOf(m_pLabelTime) : "");
    }
    std::string level() const { return shown(m_pLabelBossLv) ? textOf(m_pLabelBossLv) : ""; }
};

struct ProbeBattle : ZR_LayerUnionBossBattle
{
    static std::string blood(ZR_LayerUnionBossBattle* b) { return textOf(b->*(&ProbeBattle::m_pLabelBossBlood)); }
    static std::string count(ZR_LayerUnionBossBattle* b) { return textOf(b->*(&ProbeBattle::m_pLabelBattleNum)); }
    static CCLabelTTF* time(ZR_LayerUnionBossBattle* b) { return b->*(&ProbeBattle::m_pLabelTime); }
    static std::string timeDes(ZR_LayerUnionBossBattle* b) { return textOf(b->*(&ProbeBattle::m_pLabelTimeDes)); }
};

struct ProbeLvUp : ZR_LayerUnionBossLvUp
{
    static std::string des(ZR_LayerUnionBossLvUp* p) { return textOf(p->*(&ProbeLvUp::m_pLabelDes)); }
    static std::string title(ZR_LayerUnionBossLvUp* p) { return textOf(p->*(&ProbeLvUp::m_pLabelTitle)); }
};

struct ProbeSetTime : ZR_LayerUnionBossSetTime
{
    static std::string label(ZR_LayerUnionBossSetTime* p) { return textOf(p->*(&ProbeSetTime::m_pLabelTime)); }
};

class BossScreensTest : public guildscreens::GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        ZR_RoleData::getInstance()->setClan(1);
        zone = new guildtest::ScopedTimeZone("CST-8");
        hubtest::setServerTime(kNow);
        boss = ZR_UnionBossData::getInstance();
        boss->setCurBossPos(1);
        permissions(true, true);
    }
    void TearDown() override
    {
        GuildScreensTest::TearDown();
        ZR_UnionBossData::destoryInstance();
        delete zone;
    }
    void permissions(bool lvUp, bool setTime)
    {
        guild()->setIsUnionBossCanLvUp(lvUp);
        guild()->setIsUnionBossCanSetTime(setTime);
    }
    void slots(const std::vector<Slot>& list) { hubtest::deliver(boss, 14302, baseInfo(list)); }
    static std::string text(const char* key) { return ZR_TextMgr::getText(key); }
    void frames(int n, float dt = 1.0f / 60.0f) { zrtest::PumpFrames(n, dt); }
    // The requests the server got since the last call but the heartbeat,
    // once there are at least `expected` of them.
    std::vector<unsigned short> requests(size_t expected = 0)
    {
        std::vector<unsigned short> out;
        zrtest::WaitUntil(
            [&] {
                std::vector<unsigned short> all = hubtest::frameIds(server);
                out.assign(all.begin() + (long)std::min(seen, all.size()), all.end());
                out.erase(std::remove(out.begin(), out.end(), (unsigned short)10013), out.end());
                return out.size() >= expected;
            },
            3000);
        seen = hubtest::frameIds(server).size();
        return out;
    }

    ZR_UnionBossData* boss = nullptr;
    guildtest::ScopedTimeZone* zone = nullptr;
};

Slot slotOf(unsigned pos, unsigned state, unsigned level, int fightTimeFromNow = -1)
{
    Slot s;
    s.pos = pos;
    s.state = state;
    s.level = level;
    s.fightTime = fightTimeFromNow < 0 ? 0 : kNow + (unsigned)fightTimeFromNow;
    return s;
}

}  // namespace

// The buttons, the status text and the countdown by the selected slot's state
// and the role's permissions (the shipped table has levels 1 to 5 per boss).
TEST_F(BossScreensTest, TheHubShowsTheButtonsTheStateAndPermissionsAllow)
{
    Slot waiting = slotOf(1, 2, 2);
    waiting.startTime = kNow + 3600;
    Slot open = slotOf(1, 3, 2);
    open.startTime = kNow - 60;
    Slot past = slotOf(1, 1, 3);
    past.fightTime = kNow - 10;
    struct Case
    {
        const char* what;
        Slot slot;
        bool lvUp, setTime;
        std::string buttons, status, countdown, level;
    } cases[] = {
        {"egg, may hatch", slotOf(1, 0, 0), true, false, "A", text("80000090"), "", ""},
        {"egg, may not", slotOf(1, 0, 0), false, true, "", text("80000091"), "", ""},
        {"hatched, both", slotOf(1, 1, 2), true, true, "LS", text("80000088"), "", "Lv.2"},
        {"hatched, no set-time", slotOf(1, 1, 2), true, false, "L", text("80000089"), "", "Lv.2"},
        {"hatched at the top level", slotOf(1, 1, 5), true, true, "S", text("80000088"), "", "Lv.5"},
        {"hatched, time set in an hour", slotOf(1, 1, 3, 3600), true, true, "LC", "",
         text("80000092") + " 01:00:00", "Lv.3"},
        {"hatched, the time set has passed", past, false, false, "", text("80000089"), "", "Lv.3"},
        {"waiting", waiting, true, true, "", "", text("80000093") + " 01:00:00", "Lv.2"},
        {"fight open", open, true, true, "B", "", text("80000094"), "Lv.2"},
        {"killed", slotOf(1, 4, 2), true, true, "C", "", "", "Lv.2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        permissions(c.lvUp, c.setTime);
        slots({c.slot, slotOf(2, 0, 0)});
        ProbeHub* hub = show(ProbeHub::make());
        ASSERT_NE(nullptr, hub);
        EXPECT_EQ(c.buttons, hub->buttons());
        EXPECT_EQ(c.status, hub->status());
        EXPECT_EQ(c.countdown, hub->countdown());
        EXPECT_EQ(c.level, hub->level());
        hub->removeFromParent();
    }

    // Without a record for the selected slot nothing of it shows.
    slots({slotOf(2, 3, 1)});
    ProbeHub* hub = show(ProbeHub::make());
    EXPECT_EQ("", hub->buttons() + hub->status() + hub->countdown() + hub->level());
    hub->removeFromParent();
}

// A hundred hours show whole; the tick that finds the time run out stops
// itself with one redraw.
TEST_F(BossScreensTest, TheHubCountdownShowsLongWaitsAndStopsWithOneRedraw)
{
    Slot far = slotOf(1, 2, 1);
    far.startTime = kNow + 100 * 3600;
    slots({far});
    ProbeHub* hub = show(ProbeHub::make());
    EXPECT_EQ(text("80000093") + " 100:00:00", hub->countdown());
    hub->removeFromParent();

    Slot soon = slotOf(1, 2, 1);
    soon.startTime = kNow + 2;
    slots({soon});
    hub = show(ProbeHub::make());
    EXPECT_EQ(text("80000093") + " 00:00:02", hub->countdown());
    hubtest::setServerTime(kNow + 5);
    const int before = hub->resets;
    frames(90, 0.1f);
    EXPECT_EQ(before + 1, hub->resets);
    EXPECT_EQ(text("80000094"), hub->countdown());
    frames(50, 0.1f);
    EXPECT_EQ(before + 1, hub->resets);
}

// Icons select their slot and move CurBossPos; a locked icon is disabled; a
// new hub opens on CurBossPos.
TEST_F(BossScreensTest, IconsSelectTheirSlotAndTheHubReopensOnIt)
{
    Slot locked = slotOf(4, 0, 0);
    locked.isOpen = 0;
    slots({slotOf(1, 3, 1), slotOf(2, 1, 1), slotOf(3, 0, 0), locked});
    ProbeHub* hub = show(ProbeHub::make());
    EXPECT_FALSE(hub->getIcon(3)->isEnabled());
    EXPECT_TRUE(hub->getIcon(2)->isEnabled());
    hub->onIconClick(hub->getIcon(2));
    frames(2);
    EXPECT_EQ(2, hub->getCurSelect());
    EXPECT_EQ(3, boss->getCurBossPos());
    EXPECT_EQ("A", hub->buttons());
    hub->removeFromParent();

    ProbeHub* again = show(ProbeHub::make());
    EXPECT_EQ(2, again->getCurSelect());
    again->removeFromParent();
}

// Three fight-end pushes within 0.3 s show one box, for the first; a kind
// other than 1 or 2 is not queued.
TEST_F(BossScreensTest, FightEndPushesWithinTheNoticeDelayShowOneBox)
{
    slots({slotOf(1, 3, 1), slotOf(2, 3, 1)});
    ProbeHub* hub = show(ProbeHub::make());
    hubtest::deliver(hub, 14318, "01 02");
    frames(6, 1.0f / 60.0f);
    hubtest::deliver(hub, 14318, "02 01");
    hubtest::deliver(hub, 14318, "01 07");
    EXPECT_TRUE(dialogs.boxes.empty());
    frames(30, 1.0f / 60.0f);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ(ZR_Format::fill(text("80000063"), {"吕奉天"}), dialogs.boxes[0].text);
    EXPECT_EQ(text("10000014"), dialogs.boxes[0].button1);
    EXPECT_EQ(0u, hub->getDeadMessageCount());
    frames(30, 1.0f / 60.0f);
    EXPECT_EQ(1u, dialogs.boxes.size());

    // Only a kind outside the table: the pending call shows nothing.
    hubtest::deliver(hub, 14318, "01 05");
    frames(30, 1.0f / 60.0f);
    EXPECT_EQ(1u, dialogs.boxes.size());

    // The notices are heard only while the hub is on the stage.
    EXPECT_EQ(1, hubtest::registrations(hub, {14318}));
    hub->retain();
    hub->removeFromParent();
    EXPECT_EQ(0, hubtest::registrations(hub, {14318}));
    EXPECT_EQ(8, hubtest::registrations(hub, {14307, 14309, 14302, 14312, 14313, 14317, 14319, 14320}));
    hub->release();
}

// The leaderboard button asks for the ranking of the current boss and hears
// the rank reply once, which opens the board over the screen.
TEST_F(BossScreensTest, TheLeaderboardOpensOnTheRankReply)
{
    slots({slotOf(1, 4, 2), slotOf(3, 4, 2)});
    boss->setCurBossPos(3);
    ZR_LayerUnionBossBattle* b = show(ZR_LayerUnionBossBattle::create(true));
    EXPECT_FALSE(shown(b->getAttackButton()));
    requests();
    b->onBtnLeaderBoard(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(std::vector<unsigned short>{14314}, requests(1));
    EXPECT_EQ("03", hubtest::framesOf(server, 14314).back().substr(15));
    EXPECT_EQ(1, hubtest::registrations(b, {14315}));
    const std::string ranks = rankList({{1, 1, 99, "甲"}});
    hubtest::deliver(boss, 14315, ranks);
    hubtest::deliver(b, 14315, ranks);
    EXPECT_EQ(0, hubtest::registrations(b, {14315}));
    ZR_LayerUnionBossLeaderBoard* board = dynamic_cast<ZR_LayerUnionBossLeaderBoard*>(b->getSubLayer());
    ASSERT_NE(nullptr, board);
    EXPECT_EQ("甲", textOf(board->getName(0)));
    b->removeFromParent();
}

// Blood as "cur/max" with the bar at cur * 100 / max, 0 % without a maximum;
// the attack count and button by the attacks left.
TEST_F(BossScreensTest, TheBattleScreenShowsBloodBarAndAttacksLeft)
{
    struct Case
    {
        unsigned long long cur, max;
        unsigned made, allowed;
        std::string blood;
        float percent;
        std::string count;
        bool canAttack;
    } cases[] = {
        {150, 600, 1, 3, "150/600", 25.0f, "2/3", true},
        {7, 0, 0, 3, "7/0", 0.0f, "3/3", true},
        {(1ull << 33), (1ull << 34), 3, 3, "8589934592/17179869184", 50.0f, "0/3", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.blood);
        Slot s = slotOf(1, 3, 2);
        s.curHp = c.cur;
        s.maxHp = c.max;
        s.attackTimes = c.made;
        s.maxAttackTimes = c.allowed;
        s.startTime = kNow - 60;
        s.fightDuration = 3600;
        slots({s});
        ZR_LayerUnionBossBattle* b = show(ZR_LayerUnionBossBattle::create(false));
        ASSERT_NE(nullptr, b);
        EXPECT_EQ(c.blood, ProbeBattle::blood(b));
        EXPECT_FLOAT_EQ(c.percent, b->getBloodBar()->getPercentage());
        EXPECT_EQ(c.count, ProbeBattle::count(b));
        EXPECT_EQ(c.canAttack, b->getAttackButton()->isEnabled());
        EXPECT_EQ("(00:59:00)", textOf(ProbeBattle::time(b)));
        EXPECT_EQ(c.canAttack ? std::vector<unsigned short>{14304} : std::vector<unsigned short>{},
                  [&] {
                      requests();
                      b->onBtnBattle(nullptr, CCControlEventTouchUpInside);
                      return requests(c.canAttack ? 1 : 0);
                  }());
        b->removeFromParent();
    }
}

// A fight window closing while open: the button goes off, the time is hidden
// and the tick stops.
TEST_F(BossScreensTest, TheBattleScreenStopsWhenTheFightWindowCloses)
{
    Slot s = slotOf(1, 3, 2);
    s.startTime = kNow - 60;
    s.fightDuration = 62;
    s.curHp = 10;
    s.maxHp = 10;
    slots({s});
    ZR_LayerUnionBossBattle* b = show(ZR_LayerUnionBossBattle::create(false));
    EXPECT_TRUE(b->getAttackButton()->isEnabled());
    hubtest::setServerTime(kNow + 5);
    frames(20, 0.1f);
    EXPECT_FALSE(b->getAttackButton()->isEnabled());
    EXPECT_FALSE(shown(ProbeBattle::time(b)));
    EXPECT_EQ(text("80000083"), ProbeBattle::timeDes(b));
    b->removeFromParent();
}

// An attack reply with count 0 plays no fight but asks for the slots and
// shakes the boss; refusals show their notices.
TEST_F(BossScreensTest, AttackRepliesWithoutAFightAskForTheSlotsAndShakeTheBoss)
{
    Slot s = slotOf(1, 3, 2);
    s.startTime = kNow - 60;
    s.fightDuration = 3600;
    slots({s});
    ZR_LayerUnionBossBattle* b = show(ZR_LayerUnionBossBattle::create(false));
    ASSERT_NE(nullptr, b->getBossAnimation());
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    requests();
    hubtest::deliver(b, 14305, "01 0000");
    EXPECT_EQ(std::vector<unsigned short>{14301}, requests(1));
    frames(1);
    EXPECT_EQ(running, CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, b->getBossAnimation()->getRunningSequenceName());
    EXPECT_STREQ("beattack", b->getBossAnimation()->getRunningSequenceName());

    const char* keys[] = {"80000068", "80000069", "80000084", "80000085", "80000086"};
    for (int result = 2; result <= 7; ++result)
    {
        dialogs.lites.clear();
        hubtest::deliver(b, 14305, zrtest::HexOf(result, 1));
        EXPECT_EQ(result <= 6 ? std::vector<std::string>{text(keys[result - 2])} : std::vector<std::string>{},
                  dialogs.lites)
            << result;
    }
    EXPECT_TRUE(requests().empty());
    b->removeFromParent();
}

// Members' attacks on this boss float a number in the zone; others only
// redraw. A zone under one point puts the number at its corner.
TEST_F(BossScreensTest, AttackPushesFloatNumbersForThisBossOnly)
{
    Slot s = slotOf(1, 3, 2);
    slots({s});
    ZR_LayerUnionBossBattle* b = show(ZR_LayerUnionBossBattle::create(true));
    ASSERT_NE(nullptr, b->getDamageZone());
    auto numbers = [&] { return hubtest::childrenOf<ZR_NodeHulaoDamage>(b->getDamageZone()); };
    hubtest::deliver(b, 14317, attackPush("张飞", (1ull << 32) + 7, 2));
    EXPECT_TRUE(numbers().empty());
    hubtest::deliver(b, 14317, attackPush("张飞", (1ull << 32) + 7, 1));
    ASSERT_EQ(1u, numbers().size());
    EXPECT_EQ("张飞", textOf(numbers()[0]->getAttackName()));

    b->getDamageZone()->setContentSize(CCSizeMake(0.5f, 0.9f));
    hubtest::deliver(b, 14317, attackPush("关羽", 12, 1));
    ASSERT_EQ(2u, numbers().size());
    EXPECT_EQ(CCPointZero.x, numbers()[1]->getPosition().x);
    EXPECT_EQ(CCPointZero.y, numbers()[1]->getPosition().y);
    b->removeFromParent();

    struct Offset
    {
        float extent;
        int random, at;
    } offsets[] = {{0.0f, 5, 0}, {0.99f, 12345, 0}, {1.0f, 12345, 0}, {10.5f, 23, 3}, {200.0f, 199, 199}};
    for (const Offset& o : offsets)
        EXPECT_EQ(o.at, zr_bossDamageOffset(o.extent, o.random)) << o.extent;
}

// The choice of hour on a fixed clock and zone: the next whole hour first,
// wrapping in both directions, the next-day form past midnight.
TEST_F(BossScreensTest, TheFightTimeChoiceStepsThroughTheNextHours)
{
    const std::string today = text("80000066"), tomorrow = text("80000065");
    auto form = [](const std::string& f, int hour) { return ZR_Format::fill(f, {hour}); };

    ZR_LayerUnionBossSetTime* p = show(ZR_LayerUnionBossSetTime::create());
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(form(today, 23), ProbeSetTime::label(p));
    EXPECT_EQ((int)(kNow + 1800), p->getBaseTime());
    p->onBtnPlus(nullptr);
    EXPECT_EQ(form(tomorrow, 0), ProbeSetTime::label(p));
    p->onBtnMinus(nullptr);
    p->onBtnMinus(nullptr);
    EXPECT_EQ(form(tomorrow, 22), ProbeSetTime::label(p));
    EXPECT_EQ(23, p->getOffset());
    p->onBtnPlus(nullptr);
    for (int i = 0; i < 24; ++i)
        p->onBtnPlus(nullptr);
    EXPECT_EQ(0, p->getOffset());
    EXPECT_EQ(form(today, 23), ProbeSetTime::label(p));

    // Confirm sends the chosen hour's server time with the position.
    boss->setCurBossPos(2);
    p->onBtnPlus(nullptr);
    p->onBtnPlus(nullptr);
    requests();
    p->onBtnConfirm(nullptr);
    EXPECT_EQ(std::vector<unsigned short>{14310}, requests(1));
    EXPECT_EQ(zrtest::ToHex(zrtest::HexBytes("02 " + zrtest::HexOf(kNow + 1800 + 7200, 4))),
              hubtest::framesOf(server, 14310).back().substr(15));
    p->removeFromParent();

    // Opened at 23:30 the base hour is 0, in the same-day form.
    hubtest::setServerTime(kNow + 3600);
    p = show(ZR_LayerUnionBossSetTime::create());
    EXPECT_EQ(0, p->getBaseHour());
    EXPECT_EQ(form(today, 0), ProbeSetTime::label(p));
    p->removeFromParent();
}

// Left open until its hour has begun, confirm refuses locally; the box's
// button chooses the next whole hour again.
TEST_F(BossScreensTest, AnHourAlreadyBegunIsRefusedAndTheChoiceReset)
{
    ZR_LayerUnionBossSetTime* p = show(ZR_LayerUnionBossSetTime::create());
    hubtest::setServerTime(kNow + 1800);
    requests();
    p->onBtnConfirm(nullptr);
    EXPECT_TRUE(requests().empty());
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ(text("80000067"), dialogs.boxes[0].text);
    ASSERT_NE(nullptr, dialogs.boxes[0].onButton1);
    (dialogs.boxes[0].target->*dialogs.boxes[0].onButton1)(nullptr);
    EXPECT_EQ((int)(kNow + 1800 + 3600), p->getBaseTime());
    EXPECT_EQ(ZR_Format::fill(text("80000066"), {0}), ProbeSetTime::label(p));

    // A reply outside the table still closes the popup.
    p->retain();
    hubtest::deliver(p, 14311, "0C");
    EXPECT_EQ(nullptr, p->getParent());
    EXPECT_TRUE(dialogs.lites.empty());
    p->release();
}

// At most eight drops a row; the table opens on the current level's row.
TEST_F(BossScreensTest, TheDropTableShowsEightDropsAndOpensOnTheCurrentLevel)
{
    struct Case
    {
        unsigned level;
        int top;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        slots({slotOf(1, 1, c.level)});
        ZR_LayerUnionBossDrop* d = show(ZR_LayerUnionBossDrop::create(1));
        ASSERT_NE(nullptr, d);
        ASSERT_NE(nullptr, d->getTable());
        EXPECT_EQ(5u, d->numberOfCellsInTableView(d->getTable()));
        const float cell = d->cellSizeForTable(d->getTable()).height;
        EXPECT_GT(cell, 0.0f);
        EXPECT_FLOAT_EQ(d->getTable()->minContainerOffset().y + (float)c.top * cell,
                        d->getTable()->getContentOffset().y);
        EXPECT_EQ("吕奉天" + text("80000060"), textOf(d->getTitle()));
        d->removeFromParent();
    }

    // Level 5 of boss 1 lists nine drops: the first eight show.
    ZR_NodeUnionBossDrop* row = ZR_NodeUnionBossDrop::create();
    ASSERT_NE(nullptr, row);
    row->setID(1);
    row->setLV(5);
    row->UpdateInfo();
    EXPECT_EQ("Lv.5", textOf(row->getTitle()));
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE(shown(row->getIcon(i))) << i;
        EXPECT_FALSE(textOf(row->getName(i)).empty()) << i;
    }
    row->setLV(9);
    row->UpdateInfo();
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(shown(row->getIcon(i)) || shown(row->getName(i))) << i;

    // Without a slot record the title reads "BOSS".
    slots({});
    ZR_LayerUnionBossDrop* d = show(ZR_LayerUnionBossDrop::create(7));
    EXPECT_EQ(0u, d->numberOfCellsInTableView(d->getTable()));
    EXPECT_EQ("BOSS" + text("80000060"), textOf(d->getTitle()));
    d->removeFromParent();
}

// Entries go on the row of their rank, the damage shown whole; ranks 0 and
// past 10 are skipped, a later entry of the same rank wins.
TEST_F(BossScreensTest, TheLeaderboardPlacesEntriesByRank)
{
    slots({slotOf(1, 3, 1)});
    hubtest::deliver(boss, 14315,
                     rankList({{1, 5, 500, "五"}, {2, 1, (1ull << 32) + 5, "一"}, {3, 2, 20, "二"}, {4, 11, 9, "十一"},
                               {5, 0, 9, "零"}, {6, 2, 30, "又二"}}));
    ZR_LayerUnionBossLeaderBoard* l = show(ZR_LayerUnionBossLeaderBoard::create());
    ASSERT_NE(nullptr, l);
    EXPECT_EQ("吕奉天", textOf(l->getTitle()));
    const std::string format = text("80000064");
    struct Row
    {
        int k;
        const char* name;
        unsigned long long harm;
    } rows[] = {{0, "一", (1ull << 32) + 5}, {1, "又二", 30}, {4, "五", 500}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.k);
        EXPECT_TRUE(shown(l->getRow(r.k)));
        EXPECT_EQ(r.name, textOf(l->getName(r.k)));
        EXPECT_EQ(ZR_Format::fill(format, {r.harm}), textOf(l->getDamage(r.k)));
    }
    EXPECT_EQ(ZR_Format::fill(format, {4294967301ull}), textOf(l->getDamage(0)));
    for (int k : {2, 3, 5, 6, 7, 8, 9})
        EXPECT_FALSE(shown(l->getRow(k))) << k;
    l->removeFromParent();

    slots({});
    hubtest::deliver(boss, 14315, "01 00 0000");
    l = show(ZR_LayerUnionBossLeaderBoard::create());
    EXPECT_EQ("BOSS", textOf(l->getTitle()));
    for (int k = 0; k < 10; ++k)
        EXPECT_FALSE(shown(l->getRow(k)));
    l->removeFromParent();
}

// The hatch and level-up popup: the next level's price, the request of its
// mode with the position on confirm, and the notice of each refusal.
TEST_F(BossScreensTest, TheLevelUpPopupPricesTheNextLevelAndReportsTheReply)
{
    Slot hatched = slotOf(2, 1, 2);
    hatched.bossTypeID = 10005;
    Slot top = slotOf(3, 1, 5);
    top.bossTypeID = 10008;
    slots({hatched, top});
    struct Look
    {
        int pos;
        bool hatch;
        std::string des;
    } looks[] = {
        {2, false, ZR_Format::fill(text("80000058"), {3500, "曹孟川", 3})},
        {2, true, ZR_Format::fill(text("80000059"), {3500, "曹孟川", 3})},
        {3, false, ZR_Format::fill(text("80000058"), {0, "孙仲山", 6})},
        {4, true, ZR_Format::fill(text("80000059"), {0, "BOSS", 0})},
    };
    for (const Look& l : looks)
    {
        SCOPED_TRACE(l.des);
        boss->setCurBossPos(l.pos);
        ZR_LayerUnionBossLvUp* p = show(ZR_LayerUnionBossLvUp::create(l.hatch));
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(l.des, ProbeLvUp::des(p));
        EXPECT_EQ(text(l.hatch ? "80000057" : "80000056"), ProbeLvUp::title(p));
        p->removeFromParent();
    }

    struct Reply
    {
        bool hatch;
        int result;
        const char* notice;
    } replies[] = {{true, 1, nullptr},      {true, 5, "80000076"},  {true, 6, "80000095"}, {true, 9, nullptr},
                   {false, 5, "80000079"},  {false, 9, "80000078"}, {false, 2, "80000068"}, {false, 10, nullptr}};
    boss->setCurBossPos(2);
    for (const Reply& r : replies)
    {
        SCOPED_TRACE(std::to_string(r.hatch) + " " + std::to_string(r.result));
        ZR_LayerUnionBossLvUp* p = show(ZR_LayerUnionBossLvUp::create(r.hatch));
        const unsigned short request = r.hatch ? 14306 : 14308, reply = r.hatch ? 14307 : 14309;
        requests();
        p->onBtnConfirm(nullptr);
        EXPECT_EQ(std::vector<unsigned short>{request}, requests(1));
        EXPECT_EQ("02", hubtest::framesOf(server, request).back().substr(15));
        EXPECT_EQ(1, hubtest::registrations(p, {reply}));
        dialogs.lites.clear();
        p->retain();
        hubtest::deliver(p, reply, zrtest::HexOf(r.result, 1));
        EXPECT_EQ(nullptr, p->getParent());
        EXPECT_EQ(r.notice ? std::vector<std::string>{text(r.notice)} : std::vector<std::string>{}, dialogs.lites);
        EXPECT_EQ(r.result == 1 ? std::vector<unsigned short>{14301} : std::vector<unsigned short>{},
                  requests(r.result == 1 ? 1 : 0));
        p->release();
    }

    // Cancel closes without a request.
    ZR_LayerUnionBossLvUp* p = show(ZR_LayerUnionBossLvUp::create(false));
    p->retain();
    requests();
    p->onBtnCancel(nullptr);
    EXPECT_EQ(nullptr, p->getParent());
    EXPECT_TRUE(requests().empty());
    p->release();
}

}  // namespace test_boss_screens
