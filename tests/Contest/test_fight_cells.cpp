// The contests' fight-list cells from their shipped layouts: the layout each
// object gets, the winner each contest names, the arrival timeline played once
// and the replay request each cell sends.

#include "../Arena/ArenaTabTestSupport.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "cocoa/CCString.h"

#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_EmperorLiveData.h"
#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Contest/ZR_KingFightUnit.h"
#include "Game/Contest/ZR_KingFightUnitDescrible.h"
#include "Game/Contest/ZR_LayerRpUnit.h"
#include "Game/Contest/ZR_NodeEmperorRpUnit.h"
#include "Game/CrossServer/ZR_NodeOnesRpUnit.h"
#include "Game/CrossServer/ZR_OnesData.h"

namespace test_fight_cells {

// Feeds hand-built matches, fights and text lines to the three kinds of row cell and reads back
// the layout path, the stored record and the label texts. The builders return autoreleased
// objects, which the tests pass straight to a cell's create() or reset(). Labels are found by
// position: 0 holds the fighters or the line's text, 1 the winner, and 2 is visible while the
// winner is still hidden. Replay clicks write into the contest singletons, so the fixture creates
// these before each test and destroys them afterwards.
USING_NS_CC;

namespace {

class FightCellsTest : public arenatab::ArenaTabTest
{
protected:
    // The base set-up comes first, so the managers are created inside the environment it prepares.
    void SetUp() override
    {
        arenatab::ArenaTabTest::SetUp();
        ZR_OnesData::getInstance();
        ZR_EmperorDataManager::getInstance();
        ZR_KingDataManager::getInstance();
    }
    // Runs in the reverse order of SetUp: the managers go while the base environment still stands,
    // and no fight stored by a click reaches the next test.
    void TearDown() override
    {
        ZR_OnesData::destroyInstance();
        ZR_EmperorDataManager::destoryInstance();
        ZR_KingDataManager::destroyInstance();
        arenatab::ArenaTabTest::TearDown();
    }
    // The text of the effect label bound as `member` under the cell, by its place in the layout.
    static std::vector<CCLabelFX*> labels(CCNode* cell) { return gerscreens::all<CCLabelFX>(cell); }
    // at() throws when the cell has no effect label, so a wrong layout fails the test instead of
    // reading past the vector.
    static std::string fighter(CCNode* cell) { return labels(cell).at(0)->getString(); }
};

// The score is atkWins to defWins. The replay ids are added in the given order, and leaving them
// out gives a match with no game to watch.
ZR_OnesRec* onesMatch(const char* atk, unsigned char atkWins, const char* def, unsigned char defWins,
                      std::vector<unsigned long long> replays = {})
{
    ZR_OnesRec* rec = new ZR_OnesRec();
    // The pool owns the record from here on; a caller that needs it after the pool drains must
    // retain it.
    rec->autorelease();
    rec->getAtk()->setName(atk);
    rec->getAtk()->setWinCount(atkWins);
    rec->getDef()->setName(def);
    rec->getDef()->setWinCount(defWins);
    for (unsigned long long id : replays)
    {
        ZR_OnesReplayUint* game = new ZR_OnesReplayUint();
        game->setRelayID(id);
        rec->getReplayList()->addObject(game);
        // The list retains what is added, so this gives up the reference from new and leaves the
        // list as the owner.
        game->release();
    }
    return rec;
}

// isWin is a code, not a boolean: 1 means the attacker won and 2 the defender, so passing false
// for a lost fight would match neither.
ZR_EmperorLiveData* emperorFight(unsigned char isWin, unsigned long long uid = 0)
{
    ZR_EmperorLiveData* f = new ZR_EmperorLiveData();
    f->autorelease();
    f->setAttackName("攻");
    f->setDefineName("守");
    f->setIsWin(isWin);
    f->setFightReplayUID(uid);
    return f;
}

// type packs two values: the top bit is set when the attacker won, and the low seven bits are the
// stage. 0x81 is stage 1 won by the attacker, 0x01 the same stage won by the defender.
ZR_KingFightUnit* kingFight(unsigned char type, unsigned long long uid = 0)
{
    ZR_KingFightUnit* f = new ZR_KingFightUnit();
    f->autorelease();
    f->setAttackName("攻");
    f->setDefenderName("守");
    f->setType(type);
    f->setFightReplayUID(uid);
    return f;
}

// text may be null, which the layout test uses to check that such a line shows an empty string.
ZR_KingFightUnitDescrible* line(unsigned char type, const char* text)
{
    ZR_KingFightUnitDescrible* d = new ZR_KingFightUnitDescrible();
    d->autorelease();
    d->setType(type);
    d->setDescrible(text);
    return d;
}

}  // namespace

// A null object and an object of a foreign kind both fall back to the match layout, with no record
// and an empty first label. For text lines, type 3 picks the champion layout, and 2 as well as the
// unknown 200 pick the heading layout.
TEST_F(FightCellsTest, EachObjectGetsItsLayoutAndEveryRowHasTheSizeOfAMeasuringCell)
{
    struct Case
    {
        const char* name;
        CCObject* object;
        const char* layout;
        // Whether the cell must hold a record; in this table only the real match does.
        bool record;
        std::string text;
    };
    const Case cases[] = {
        {"no object", nullptr, "ccbfiles/obj_king_rp_unit.ccbi", false, ""},
        {"a heading", line(2, "-------------决赛-------------"), "ccbfiles/obj_king_rp_unit2.ccbi", false,
         "-------------决赛-------------"},
        {"a champion line", line(3, "恭喜甲获得了本轮的冠军"), "ccbfiles/obj_king_rp_unit3.ccbi", false,
         "恭喜甲获得了本轮的冠军"},
        {"a line of an unknown type is a heading", line(200, "x"), "ccbfiles/obj_king_rp_unit2.ccbi", false, "x"},
        {"a line never given a text", line(2, nullptr), "ccbfiles/obj_king_rp_unit2.ccbi", false, ""},
        {"an object of no known kind is no line", CCString::create("x"), "ccbfiles/obj_king_rp_unit.ccbi", false, ""},
        {"a match", onesMatch("甲", 2, "乙", 1), "ccbfiles/obj_king_rp_unit.ccbi", true, "甲 对阵 乙"},
    };
    // A cell made from null serves as the ruler. Only its height is compared with the other rows,
    // so a layout may differ in width but not in height.
    const CCSize measure = ZR_NodeOnesRpUnit::create(nullptr)->getUnitSize();
    EXPECT_FLOAT_EQ(304, measure.width);
    EXPECT_FLOAT_EQ(44, measure.height);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_NodeOnesRpUnit* cell = ZR_NodeOnesRpUnit::create(c.object);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.layout, cell->getLayoutFile());
        EXPECT_EQ(c.record, cell->getRecord() != nullptr);
        EXPECT_EQ(c.text, fighter(cell));
        EXPECT_FLOAT_EQ(measure.height, cell->getUnitSize().height);
    }
}

// The winner is derived differently per contest: from the code 1 or 2, from the top bit of the
// type, or from the two win counts. In the last case the attacker needs strictly more wins, so 1:1
// names the defender 乙.
TEST_F(FightCellsTest, EachContestNamesItsWinner)
{
    struct Case
    {
        const char* name;
        // The common base type lets one loop check the cells of all three contests.
        ZR_FightRowCell* cell;
        const char* winner;
    };
    const Case cases[] = {
        {"emperor IsWin 1", ZR_NodeEmperorRpUnit::create(emperorFight(1)), "胜利方: 攻"},
        {"emperor IsWin 2", ZR_NodeEmperorRpUnit::create(emperorFight(2)), "胜利方: 守"},
        {"king 0x81", ZR_LayerRpUnit::create(kingFight(0x81)), "胜利方: 攻"},
        {"king 0x01", ZR_LayerRpUnit::create(kingFight(0x01)), "胜利方: 守"},
        {"one-on-one 2:1", ZR_NodeOnesRpUnit::create(onesMatch("甲", 2, "乙", 1)), "胜利方: 甲"},
        {"one-on-one tie", ZR_NodeOnesRpUnit::create(onesMatch("甲", 1, "乙", 1)), "胜利方: 乙"},
        {"a king fight in the one-on-one cell is no match", ZR_NodeOnesRpUnit::create(kingFight(0x81)), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.cell);
        // An object the cell does not accept leaves this label empty, but the label must still
        // exist or at(1) throws.
        EXPECT_EQ(std::string(c.winner), labels(c.cell).at(1)->getString());
    }
}

// The new flag sits on the record, not on the cell. Creating the first cell uses it up, so a
// second cell for the same record starts in the finished state.
TEST_F(FightCellsTest, ANewFightPlaysItsTimelineOnceAndLaterRowsShowTheWinnerAtOnce)
{
    ZR_OnesRec* rec = onesMatch("甲", 2, "乙", 1);
    rec->setIsNew(true);
    ZR_NodeOnesRpUnit* first = ZR_NodeOnesRpUnit::create(rec);
    EXPECT_FALSE(rec->getIsNew());
    EXPECT_FALSE(labels(first).at(1)->isVisible()) << "the winner comes with the timeline";
    // Labels 1 and 2 swap visibility: here only the second of them shows, and in the later cell
    // only the first.
    EXPECT_TRUE(labels(first).at(2)->isVisible());
    ZR_NodeOnesRpUnit* again = ZR_NodeOnesRpUnit::create(rec);
    EXPECT_TRUE(labels(again).at(1)->isVisible());
    EXPECT_FALSE(labels(again).at(2)->isVisible());

    ZR_KingFightUnit* king = kingFight(0x81);
    king->setIsNew(true);
    ZR_LayerRpUnit* cell = ZR_LayerRpUnit::create(king);
    EXPECT_FALSE(king->getIsNew());
    // A reused king cell becomes the row of the next object.
    cell->reset(line(2, "-----------------决赛-----------------"));
    EXPECT_EQ("ccbfiles/obj_king_rp_unit2.ccbi", cell->getLayoutFile());
    EXPECT_EQ(nullptr, cell->getRecord());
    EXPECT_EQ("-----------------决赛-----------------", fighter(cell));
    // Turns the heading row back into a fight row, so reset() is checked in both directions. 0x02
    // has its top bit clear, hence the defender 守 wins.
    cell->reset(kingFight(0x02));
    EXPECT_EQ(std::string("胜利方: 守"), labels(cell).at(1)->getString());
}

TEST_F(FightCellsTest, EachReplayButtonStoresItsFightAndSendsItsRequest)
{
    // Of the two games only the first, 0x1111, is requested by the click.
    ZR_NodeOnesRpUnit* ones = ZR_NodeOnesRpUnit::create(onesMatch("甲", 2, "乙", 1, {0x1111, 0x2222}));
    // This flag becomes the last byte of the request: 01 here, and 00 for the next cell, where it
    // is not set.
    ones->setIsPre(true);
    ones->onClickReport(nullptr);
    EXPECT_STREQ("甲", ZR_OnesData::getInstance()->getAtkName());
    EXPECT_STREQ("乙", ZR_OnesData::getInstance()->getDefName());
    ZR_NodeOnesRpUnit::create(onesMatch("丙", 1, "丁", 0, {0x3333}))->onClickReport(nullptr);

    // Counted after the two clicks that do send, so the comparison below concerns only the match
    // without games.
    const size_t waits = dialogs.waits.size();
    ZR_NodeOnesRpUnit* empty = ZR_NodeOnesRpUnit::create(onesMatch("戊", 0, "己", 0));
    empty->onClickReport(nullptr);
    EXPECT_EQ(waits, dialogs.waits.size()) << "no games: no wait box";
    // 丙 comes from the click before; a match without games must not overwrite the stored names.
    EXPECT_STREQ("丙", ZR_OnesData::getInstance()->getAtkName()) << "no games: no names";

    ZR_EmperorLiveData* emperor = emperorFight(1, 0x0102030405060708ull);
    ZR_NodeEmperorRpUnit::create(emperor)->onClickReport(nullptr);
    // Compares pointers: the manager must hold the very object the cell was made from, not an
    // equal copy.
    EXPECT_EQ(emperor, ZR_EmperorDataManager::getInstance()->getNowData());
    ZR_KingFightUnit* king = kingFight(0x81, 0x0A);
    ZR_LayerRpUnit::create(king)->onClickReport(nullptr);
    EXPECT_EQ(king, ZR_KingDataManager::getInstance()->getNowReplayData());
    // A heading has no record, so this click must add no second entry to the 12140 requests
    // checked below.
    ZR_LayerRpUnit::create(line(2, "x"))->onClickReport(nullptr);

    fence();
    // Each request is the game id in eight bytes, high byte first, followed by the flag byte.
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 11 11 01", "00 00 00 00 00 00 33 33 00"}), sent(12905));
    EXPECT_EQ((std::vector<std::string>{"01 02 03 04 05 06 07 08"}), sent(12817));
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 0A"}), sent(12140));
    EXPECT_EQ(std::make_pair(std::string(""), 60.0f), dialogs.waits.back());
}

}  // namespace test_fight_cells
