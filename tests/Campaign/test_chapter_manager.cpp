// The campaign's chapter list and the dungeon tables of its chapters.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "Game/Campaign/ZR_ChapterData.h"
#include "Game/Campaign/ZR_ChapterManager.h"
#include "Game/Campaign/ZR_DungeonData.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCGeometry.h"
#include "platform/CCFileUtils.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "HexBytes.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ShippedResources.h"

namespace test_chapter_manager {

using namespace cocos2d;

namespace {

// The shipped tables off the search paths, so that the tables a test writes are read.
void withoutShippedTables()
{
    // A path is dropped when it contains the shipped directory anywhere in its text; the others
    // keep their order. The purge makes names resolved under the old paths get looked up again.
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::vector<std::string> paths;
    for (const std::string& path : files->getSearchPaths())
        if (path.find(zrtest::ShippedResourcesDir()) == std::string::npos)
            paths.push_back(path);
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
}

// The manager is not created in SetUp, so a test can write its tables before its first getInstance
// call. It is a singleton holding what it has loaded, so TearDown destroys it; otherwise the next
// test would see this one's chapters.
class ChapterManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ZR_ChapterManager::destroyInstance();
        zrtest::RemoveDataFile("xml/chapter/chapterlist.xml");
        zrtest::RemoveDataFile("xml/chapter/chapter_7.xml");
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    void SetUp() override { withoutShippedTables(); }
    void write(const std::string& name, const std::string& text)
    {
        // The filter runs again after the write because it also purges cached lookups, so a name
        // asked for before its file existed is resolved afresh.
        zrtest::WriteDataFile(name, text);
        withoutShippedTables();
    }
};

TEST_F(ChapterManagerTest, ChaptersAreReadByTheirColumnOrder)
{
    write("xml/chapter/chapterlist.xml",
          "<list>"
          "<chapter id=\"1\" number=\"1\" name=\"桃园\" description=\"d\" pos=\"1\"/>"
          "<other id=\"2\" name=\"不是章节\"/>"
          "<chapter/>"
          "<chapter id=\"3\" name=\"虎牢\"/>"
          "<chapter id=\"3\" name=\"重复\"/>"
          // a column out of its place ends the row: the name is read, the id is not
          "<chapter name=\"无号\" id=\"4\"/>"
          "</list>");
    ZR_ChapterManager* manager = ZR_ChapterManager::getInstance();
    // The count of four is made up of id 1, both rows with id 3, and the row whose id was not
    // read. The element named other and the chapter without attributes add nothing.
    EXPECT_EQ(4u, manager->getChaperArray()->count());
    ASSERT_NE(nullptr, manager->getChapterDataByID(1));
    EXPECT_STREQ("桃园", manager->getChapterDataByID(1)->getName());
    EXPECT_EQ(nullptr, manager->getChapterDataByID(2));
    ASSERT_NE(nullptr, manager->getChapterDataByID(3));
    // Both rows with id 3 are in the array, but a lookup by id gives the first of them in file
    // order.
    EXPECT_STREQ("虎牢", manager->getChapterDataByID(3)->getName());
    EXPECT_EQ(nullptr, manager->getChapterDataByID(4));
    // The row with its name first keeps the default id 0, so it is found under 0 and not under 4.
    ASSERT_NE(nullptr, manager->getChapterDataByID(0));
    EXPECT_STREQ("无号", manager->getChapterDataByID(0)->getName());
}

TEST_F(ChapterManagerTest, DungeonsLoadOnFirstRequestAndStay)
{
    // The manager is created here with no table to read: its chapter array is empty rather than
    // null, and lookups give null.
    ZR_ChapterManager* manager = ZR_ChapterManager::getInstance();
    EXPECT_EQ(0u, manager->getChaperArray()->count());
    EXPECT_EQ(nullptr, manager->getChapterDataByID(7));
    EXPECT_EQ(nullptr, manager->getDungeonArrayByChapterID(7));

    write("xml/chapter/chapter_7.xml",
          "<dungeons><Dungeon ID=\"70\" Number=\"1\" Name=\"长坂\" coin=\"5\"/><Dungeon ID=\"71\" Name=\"当阳\"/>"
          "<Dungeon/></dungeons>");
    // The same request gave null above, before the file was written. A failed load is therefore
    // not remembered, and the next request tries the file again.
    CCArray* dungeons = manager->getDungeonArrayByChapterID(7);
    ASSERT_NE(nullptr, dungeons);
    // The third row has no attributes and makes no dungeon, so two of the three are held, in file
    // order.
    ASSERT_EQ(2u, dungeons->count());
    ZR_DungeonData* first = static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(0));
    ZR_DungeonData* second = static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(1));
    EXPECT_EQ(70, first->getID());
    EXPECT_STREQ("长坂", first->getName());
    EXPECT_EQ(71, second->getID());
    EXPECT_STREQ("当阳", second->getName());

    // Held once loaded, whatever happens to the file.
    zrtest::RemoveDataFile("xml/chapter/chapter_7.xml");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    // This compares pointers: the second request gives the same array object, not an equal copy.
    // Asking to load a chapter already held also reports success, although its file is gone.
    EXPECT_EQ(dungeons, manager->getDungeonArrayByChapterID(7));
    EXPECT_TRUE(manager->initDungeonsByChapterID(7));
}

}  // namespace

// ---- three tiers, replies ---------------------------------------------------

namespace {

// Stands in for the message windows and records what would be shown. A box is kept as title, text
// and first button joined by bars; the second button, the target and the handlers are ignored. The
// three recorded strings must not be null, since they are built into a std::string.
struct Boxes : ZR_MessageSink
{
    std::vector<std::string> shown;
    // Runs on through the whole test, so a check compares it with the value noted just before the
    // call.
    int removals = 0;
    void removeALLMessage() override { ++removals; }
    void showBox(const char* title, const char* text, const char* button1, const char*, CCObject*, SEL_MenuHandler,
                 SEL_MenuHandler, CCPoint*) override
    {
        shown.push_back(std::string(title) + "|" + text + "|" + button1);
    }
};

// Reply payloads read after the message id.
std::unique_ptr<SerBuffer> payload(const std::string& hex)
{
    // Bytes go in singly, in the order written, so the hex spells the fields as they are read,
    // high byte first: 0065 is 101 and 00C9 is 201.
    std::unique_ptr<SerBuffer> buffer(new SerBuffer());
    for (unsigned char b : zrtest::HexBytes(hex))
        buffer->WriteUINT8(b);
    return buffer;
}

ZR_DungeonData* dungeonOf(CCArray* dungeons, unsigned int i)
{
    // Gives null for a null array or an index past the end. Many callers use the result unchecked,
    // so they rely on the array having been loaded with enough rows.
    return dungeons && i < dungeons->count() ? static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(i)) : nullptr;
}

// Sets up a small campaign in three tiers. Normal chapters 1 to 4 hold dungeons 1 to 3, 4 to 5, 6
// and none, while the numbering starts again at 1 in advance chapter 101 and hard chapter 201. The
// dungeon files share one naming pattern, so chapter ids differ between the tiers.
class TiersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* files[][2] = {
            {"xml/chapter/chapterlist.xml",
             "<l><chapter id=\"1\" number=\"1\" name=\"一\" description=\"d1\" icon=\"i1\" dialog=\"4\" type=\"0\""
             " closetime=\"9\" activeneedlevel=\"1\" activeneedpass=\"0\" coin=\"2000\" goldbonus=\"10\""
             " reputation=\"50\" pos=\"1\"/>"
             "<chapter id=\"2\" name=\"二\" activeneedlevel=\"3\" activeneedpass=\"1\" pos=\"2\"/>"
             "<chapter id=\"3\" name=\"三\" activeneedlevel=\"6\" activeneedpass=\"2\" pos=\"3\"/>"
             "<chapter id=\"4\" name=\"四\" activeneedpass=\"3\" pos=\"4\"/></l>"},
            {"xml/chapter/chapterlist2.xml", "<l><chapter id=\"101\" name=\"精英\" type=\"0\" pos=\"1\"/></l>"},
            {"xml/chapter/chapterlist3.xml", "<l><chapter id=\"201\" name=\"炼狱\" type=\"5\" pos=\"1\"/></l>"},
            {"xml/chapter/chapter_1.xml",
             "<d><Dungeon ID=\"1\" Number=\"1\" Name=\"甲\" activeneedpass=\"0\" costenergy=\"6\" maxtimes=\"10\""
             " general01=\"10001\" general02=\"10002\" general03=\"3\" general04=\"4\" general05=\"5\" general06=\"6\""
             " coin=\"300\" exprole=\"30\" expgeneral=\"50\" dropitem1=\"11001\" dropitem2=\"11002\""
             " boss_postion=\"000001\" addMorale=\"7\" dungeon_icon=\"10002\" dungeon_level=\"12\"/>"
             "<Dungeon ID=\"2\" Name=\"乙\" maxtimes=\"10\"/><Dungeon ID=\"3\" Name=\"丙\" maxtimes=\"5\"/></d>"},
            {"xml/chapter/chapter_2.xml", "<d><Dungeon ID=\"4\" maxtimes=\"3\"/><Dungeon ID=\"5\" maxtimes=\"3\"/></d>"},
            {"xml/chapter/chapter_3.xml", "<d><Dungeon ID=\"6\" maxtimes=\"3\"/></d>"},
            {"xml/chapter/chapter_4.xml", "<d/>"},
            {"xml/chapter/chapter_101.xml", "<d><Dungeon ID=\"1\" maxtimes=\"5\"/><Dungeon ID=\"2\" maxtimes=\"5\"/></d>"},
            {"xml/chapter/chapter_201.xml", "<d><Dungeon ID=\"1\" maxtimes=\"3\"/></d>"},
        };
        for (auto& f : files)
        {
            zrtest::WriteDataFile(f[0], f[1]);
            names.push_back(f[0]);
        }
        // Comes after the files are written and before the manager is created, so that its chapter
        // lists are taken from these files and not from the shipped ones.
        withoutShippedTables();
        ZR_Message::setSink(&boxes);
        manager = ZR_ChapterManager::getInstance();
    }
    void TearDown() override
    {
        ZR_ChapterManager::destroyInstance();
        // The sink points at a member of this fixture, so it is taken out before the fixture goes
        // away. The manager is destroyed first, while the sink is still in place.
        ZR_Message::setSink(nullptr);
        for (const std::string& n : names)
            zrtest::RemoveDataFile(n);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        cocos2d::extension::SocketClient::destroyInstance();
    }
    std::vector<std::string> names;
    Boxes boxes;
    // Borrowed from the singleton and not owned here. Destroying the instance leaves this pointer,
    // and the chapters and dungeons reached through it, unusable until it is fetched again.
    ZR_ChapterManager* manager = nullptr;
};

TEST_F(TiersTest, TablesFillEveryColumnAndTheTiersTheirType)
{
    ZR_ChapterData* c = manager->getChapterDataByID(1);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(1, c->getNumber());
    EXPECT_STREQ("d1", c->getDescription());
    EXPECT_STREQ("i1", c->getIcon());
    EXPECT_EQ(4, c->getDialog());
    EXPECT_EQ(1, c->getNeedLevel());
    EXPECT_EQ(2000, c->getCoin());
    EXPECT_EQ(10, c->getGoldBonus());
    EXPECT_EQ(50, c->getReputation());
    EXPECT_EQ(1, c->getPos());
    // The pass state is not a table column; it stays 0 until a progress reply arrives.
    EXPECT_EQ(0, c->getIsPassed());
    EXPECT_EQ(4u, manager->getChaperArray()->count());
    // The advance and hard readers set their tier whatever the row says; tiers are apart.
    ASSERT_NE(nullptr, manager->getChapterDataByID2(101));
    // The row for 101 says type 0 and the row for 201 says 5, yet they read back as 12 and 13.
    EXPECT_EQ(12, manager->getChapterDataByID2(101)->getType());
    ASSERT_NE(nullptr, manager->getChapterDataByIDUltra(201));
    EXPECT_EQ(13, manager->getChapterDataByIDUltra(201)->getType());
    EXPECT_EQ(nullptr, manager->getChapterDataByID(101));
    EXPECT_EQ(nullptr, manager->getChapterDataByID2(201));

    ZR_DungeonData* d = dungeonOf(manager->getDungeonArrayByChapterID(1), 0);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(6, d->getCostEnergy());
    EXPECT_EQ(10, d->getMaxTimes());
    EXPECT_EQ(10, d->getLeftTime()) << "a loaded dungeon has its full tries";
    EXPECT_EQ(10001, d->getGeneral1());
    EXPECT_EQ(6, d->getGeneral6());
    EXPECT_EQ(300, d->getCoin());
    EXPECT_EQ(30, d->getExpRole());
    EXPECT_EQ(50, d->getExpGeneral());
    EXPECT_EQ(11002, d->getDropItem2());
    EXPECT_STREQ("000001", d->getBossList());
    EXPECT_EQ(0, d->getAddMorale()) << "the campaign ignores morale";
    EXPECT_EQ(10002, d->getDungeon_icon());
    EXPECT_EQ(12, d->getDungeonLevel());
    // The same chapter id is held per tier.
    EXPECT_NE(manager->getDungeonArrayByChapterID(1), manager->getDungeonArrayByChapterID2(1));
}

TEST_F(TiersTest, ProgressSetsPassStatesResetsDungeonsAndMarksNiceChapters)
{
    CCArray* first = manager->getDungeonArrayByChapterID(1);
    // Gives the dungeon a score and spends its tries, so that the reset by the progress reply can
    // be seen: the score returns to 0 and the tries to the table's 10.
    dungeonOf(first, 0)->setBestScore(3);
    dungeonOf(first, 0)->setLeftTime(1);
    // normal 6/3, advance 2/101, hard 1/201, chapters 201 and 999 to mark
    ASSERT_TRUE(manager->sc_battle_progress(payload("0006 0003 0002 0065 0001 00C9 0002 00C9 03E7").get()));
    EXPECT_EQ(6, manager->getNowDungeon());
    EXPECT_EQ(3, manager->getNowChaper());
    EXPECT_EQ(2, manager->getNowDungeon2());
    EXPECT_EQ(101, manager->getNowChaper2());
    EXPECT_EQ(1, manager->getNowDungeonUltra());
    EXPECT_EQ(201, manager->getNowChapterUltra());
    // With chapter 3 as the current one, chapters 1 and 2 read 1 for passed, chapter 3 reads 2,
    // and chapter 4, not reached yet, reads 0.
    const int states[] = {1, 1, 2, 0};
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(states[id - 1], manager->getChapterDataByID(id)->getIsPassed()) << id;
    EXPECT_EQ(2, manager->getChapterDataByID2(101)->getIsPassed());
    EXPECT_EQ(0, dungeonOf(first, 0)->getBestScore());
    EXPECT_EQ(10, dungeonOf(first, 0)->getLeftTime());
    EXPECT_NE(nullptr, manager->getDungeonArrayByChapterIDUltra(201)) << "every tier's dungeons are loaded";
    // The reply ends with a count of 2 and the ids 201 and 999. No chapter has id 999, and the
    // reply still succeeds.
    EXPECT_TRUE(manager->getChapterDataByIDUltra(201)->getIsNicePass());
    EXPECT_FALSE(manager->getChapterDataByID(1)->getIsNicePass());

    // Cut short before its first two fields: nothing changes.
    EXPECT_FALSE(manager->sc_battle_progress(payload("0009").get()));
    EXPECT_EQ(6, manager->getNowDungeon());
    EXPECT_EQ(3, manager->getNowChaper());
}

TEST_F(TiersTest, ChapterInfoAppliesTriesStarsAndFlagsToTheTierAskedLast)
{
    // The rows below share these dungeons and run in order, so what a reply leaves untouched
    // carries over. The third dungeon keeps its 5 tries and 0 stars through the first two rows.
    CCArray* dungeons = manager->getDungeonArrayByChapterID(1);
    ZR_ChapterData* chapter = manager->getChapterDataByID(1);
    struct Row
    {
        const char* what;
        // The chapter id, a byte for the reward already taken, and the entry count, then for each
        // entry the dungeon number, tries left and stars. In the first row, 0001 0009 02 gives
        // dungeon 1 nine tries and two stars.
        const char* hex;
        // False does not mean that nothing changed. With four entries for three dungeons the first
        // three are applied, and in the cut reply the first entry is, leaving dungeon 1 at 6 tries
        // and 2 stars.
        bool applied;
        int left[3], stars[3];
        // The two flags behave differently. The rewarded flag follows the byte of the latest reply
        // and goes back to false, while the perfect flag is set once all three dungeons have three
        // stars and then stays.
        bool rewarded, perfect;
    } rows[] = {
        {"two entries", "0001 00 0002 0001 0009 02 0002 0008 01", true, {9, 8, 5}, {2, 1, 0}, false, false},
        {"entries out of place are skipped", "0001 00 0002 0002 0003 03 0001 0004 03", true, {9, 8, 5}, {2, 1, 0},
         false, false},
        {"more entries than dungeons", "0001 00 0004 0001 0001 01 0002 0002 01 0003 0003 01 0004 0004 01", false,
         {1, 2, 3}, {1, 1, 1}, false, false},
        {"three stars everywhere", "0001 01 0003 0001 0007 03 0002 0007 03 0003 0007 03", true, {7, 7, 7},
         {3, 3, 3}, true, true},
        {"fewer stars later keep the flags", "0001 00 0003 0001 0007 01 0002 0007 01 0003 0007 01", true,
         {7, 7, 7}, {1, 1, 1}, false, true},
        {"cut short in an entry", "0001 00 0002 0001 0006 02 0002", false, {6, 7, 7}, {2, 1, 1}, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The reply carries no tier, so the request must come first: it notes which tier the next
        // reply is applied to.
        manager->cs_battle_info(1, kCampaignTierNormal);
        EXPECT_EQ(row.applied, manager->sc_battle_info(payload(row.hex).get()));
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(row.left[i], dungeonOf(dungeons, i)->getLeftTime()) << i;
            EXPECT_EQ(row.stars[i], dungeonOf(dungeons, i)->getBestScore()) << i;
        }
        EXPECT_EQ(row.rewarded, chapter->getPerfectRewarded());
        EXPECT_EQ(row.perfect, chapter->getIsPerfectPass());
        EXPECT_EQ(row.perfect, chapter->getIsNicePass());
    }

    // Two requests in flight: the reply goes to the tier asked last.
    manager->cs_battle_info(1, kCampaignTierNormal);
    manager->cs_battle_info(101, kCampaignTierAdvance);
    EXPECT_FALSE(manager->sc_battle_info(payload("0001 00 0001 0001 0002 02").get()))
        << "chapter 1's dungeons are not loaded in the advance tier";
    // Still the 6 tries left by the last row: the refused reply did not reach the normal tier's
    // chapter 1.
    EXPECT_EQ(6, dungeonOf(dungeons, 0)->getLeftTime());
    EXPECT_TRUE(manager->sc_battle_info(payload("0065 00 0001 0001 0002 02").get()));
    EXPECT_EQ(2, dungeonOf(manager->getDungeonArrayByChapterID2(101), 0)->getBestScore());
    // Hard tier by its code.
    manager->cs_battle_info(201, kCampaignTierHard);
    // Chapter 201 has a single dungeon, so one entry with three stars makes it perfect, even with
    // no tries left.
    EXPECT_TRUE(manager->sc_battle_info(payload("00C9 01 0001 0001 0000 03").get()));
    EXPECT_TRUE(manager->getChapterDataByIDUltra(201)->getIsPerfectPass());
    EXPECT_TRUE(manager->getChapterDataByIDUltra(201)->getPerfectRewarded());
}

TEST_F(TiersTest, PerfectRewardFailuresShowTheirBoxes)
{
    struct Row
    {
        const char* hex;
        bool ok;
        // Null means that no box may appear. An empty reply is handled like code 03, not like a
        // success.
        const char* shown;
    } rows[] = {
        {"01", true, nullptr},
        {"02", false, "失败|不能重复领取！|确定"},
        {"03", false, "失败|未完美通关！|确定"},
        {"", false, "失败|未完美通关！|确定"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.hex);
        boxes.shown.clear();
        // The wait box must be removed exactly once per reply, on success and failure alike.
        const int removals = boxes.removals;
        EXPECT_EQ(row.ok, manager->sc_battle_perfect_reward(payload(row.hex).get()));
        EXPECT_EQ(removals + 1, boxes.removals) << "the wait box goes";
        if (row.shown)
            EXPECT_EQ(std::vector<std::string>{row.shown}, boxes.shown);
        else
            EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(TiersTest, ShippedTablesHoldTheThreeTiers)
{
    // The manager built in SetUp holds the test tables, so it goes first, then the files and the
    // cached lookups. Only then are the shipped paths put back and a new manager made. Clearing
    // the names leaves TearDown nothing to remove.
    ZR_ChapterManager::destroyInstance();
    for (const std::string& n : names)
        zrtest::RemoveDataFile(n);
    names.clear();
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    zrtest::UseShippedResources();
    manager = ZR_ChapterManager::getInstance();
    CCArray* tiers[] = {manager->getChaperArray(), manager->getChaperArray2(), manager->getChaperArrayUltra()};
    const int tierCodes[] = {0, 12, 13};
    for (int t = 0; t < 3; ++t)
    {
        ASSERT_GE(tiers[t]->count(), 2u) << t;
        // Starts again for each tier but runs on across its chapters: if one chapter ends with
        // dungeon 5, the next must begin with 6, and a tier's first dungeon must be 1.
        unsigned short lastDungeon = 0;
        for (unsigned int i = 0; i < tiers[t]->count(); ++i)
        {
            ZR_ChapterData* chapter = static_cast<ZR_ChapterData*>(tiers[t]->objectAtIndex(i));
            EXPECT_EQ(tierCodes[t], chapter->getType());
            EXPECT_GE(chapter->getPos(), 1);
            EXPECT_LE(chapter->getPos(), 19);
            // Chapter ids must follow each other without gaps within a tier; the id of the first
            // one is not checked.
            if (i > 0)
                EXPECT_EQ(static_cast<ZR_ChapterData*>(tiers[t]->objectAtIndex(i - 1))->getID() + 1, chapter->getID());
            CCArray* dungeons = t == 0 ? manager->getDungeonArrayByChapterID(chapter->getID())
                : t == 1               ? manager->getDungeonArrayByChapterID2(chapter->getID())
                                       : manager->getDungeonArrayByChapterIDUltra(chapter->getID());
            // Each tier has its own getter, and the request itself loads the chapter's file. The
            // assertion ends the test on null, before the count is read.
            ASSERT_NE(nullptr, dungeons) << chapter->getID();
            ASSERT_GE(dungeons->count(), 3u);
            // Dungeon ids go up by one across the chapters of a tier.
            for (unsigned int k = 0; k < dungeons->count(); ++k)
            {
                EXPECT_EQ(lastDungeon + 1, dungeonOf(dungeons, k)->getID());
                lastDungeon = dungeonOf(dungeons, k)->getID();
                EXPECT_GT(dungeonOf(dungeons, k)->getMaxTimes(), 0);
            }
        }
    }
}

}  // namespace

}  // namespace test_chapter_manager
