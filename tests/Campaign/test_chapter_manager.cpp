// The campaign's chapter list and the dungeon tables of its chapters.

#include <string>

#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "Game/Campaign/ZR_ChapterData.h"
#include "Game/Campaign/ZR_ChapterManager.h"
#include "Game/Campaign/ZR_DungeonData.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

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
    void write(const std::string& name, const std::string& text)
    {
        zrtest::WriteDataFile(name, text);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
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
    EXPECT_EQ(4u, manager->getChaperArray()->count());
    ASSERT_NE(nullptr, manager->getChapterDataByID(1));
    EXPECT_STREQ("桃园", manager->getChapterDataByID(1)->getName());
    EXPECT_EQ(nullptr, manager->getChapterDataByID(2));
    ASSERT_NE(nullptr, manager->getChapterDataByID(3));
    EXPECT_STREQ("虎牢", manager->getChapterDataByID(3)->getName());
    EXPECT_EQ(nullptr, manager->getChapterDataByID(4));
    ASSERT_NE(nullptr, manager->getChapterDataByID(0));
    EXPECT_STREQ("无号", manager->getChapterDataByID(0)->getName());
}

TEST_F(ChapterManagerTest, DungeonsLoadOnFirstRequestAndStay)
{
    ZR_ChapterManager* manager = ZR_ChapterManager::getInstance();
    EXPECT_EQ(0u, manager->getChaperArray()->count());
    EXPECT_EQ(nullptr, manager->getChapterDataByID(7));
    EXPECT_EQ(nullptr, manager->getDungeonArrayByChapterID(7));

    write("xml/chapter/chapter_7.xml",
          "<dungeons><Dungeon ID=\"70\" Number=\"1\" Name=\"长坂\" coin=\"5\"/><Dungeon ID=\"71\" Name=\"当阳\"/>"
          "<Dungeon/></dungeons>");
    CCArray* dungeons = manager->getDungeonArrayByChapterID(7);
    ASSERT_NE(nullptr, dungeons);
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
    EXPECT_EQ(dungeons, manager->getDungeonArrayByChapterID(7));
    EXPECT_TRUE(manager->initDungeonsByChapterID(7));
}

}  // namespace
