// The action table and the pause table read from data files: the shipped ones
// and small ones that show how odd rows are read.

#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "ShippedResources.h"
#include "platform/CCFileUtils.h"

#include "Game/Battle/ZR_ActionData.h"

namespace test_action_table {

namespace {

// Checks two readers by writing small XML files into the data folder, loading them and reading the
// rows back by id or by pair of kinds. ZR_ActionData is a singleton that outlives a test, so the
// fixture destroys it before and after each one, and rows loaded by one test cannot show up in the
// next. ZR_ActionTimeTable is a plain local object, so it needs no such reset. The written files
// are removed in TearDown, which also runs after a failed assertion.
class ActionTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        ZR_ActionData::destroyInstance();
    }
    void TearDown() override
    {
        zrtest::RemoveDataFile("xml/action/extra.xml");
        zrtest::RemoveDataFile("xml/extra_time.xml");
        ZR_ActionData::destroyInstance();
    }
};

TEST_F(ActionTableTest, ShippedTableHoldsTheIdsPlaybackNeeds)
{
    ZR_ActionData* table = ZR_ActionData::getInstance();
    // The ids are looped as int and cast only for the call, so a failure trace prints a number and
    // not a character.
    for (int id : {0, 1, 4, 5, 6, 7, 8, 9})
    {
        SCOPED_TRACE(id);
        ZR_Action* action = table->getActionByID((unsigned char)id);
        ASSERT_NE(nullptr, action);
        EXPECT_EQ(id, action->actionID);
        // A kind picks a place in the pause table, so it must lie in 0 to kKinds - 1.
        EXPECT_GE(action->actionType, 0);
        EXPECT_LT(action->actionType, ZR_ActionTimeTable::kKinds);
    }
    EXPECT_EQ(nullptr, table->getActionByID(77));
    ZR_ActionTimeTable pauses;
    ASSERT_TRUE(pauses.load());
    EXPECT_FLOAT_EQ(0.5f, pauses.pause(1, 1));
}

TEST_F(ActionTableTest, OddRows)
{
    // Covers a repeated id (200), a wrong element name (201) and a row with most attributes
    // missing (202).
    zrtest::WriteDataFile("xml/action/extra.xml",
                          "<actions>"
                          "<action actionID=\"200\" actionName=\"first\" actionType=\"2\" actionTime=\"0.5\">"
                          "<effect effectName=\"a.ccbi\" effectStartTime=\"0.1\" effectTime=\"0.2\" effectType=\"1\" "
                          "sound=\"s.wav\" flipType=\"1\"/>"
                          "<effect effectName=\"b.ccbi\" effectType=\"2\"/>"
                          "<speffect effectName=\"sp1.ccbi\" effectTime=\"1\" ccbirate=\"10\"/>"
                          "<speffect effectName=\"sp2.ccbi\" effectTime=\"2\" ccbirate=\"100\"/>"
                          "</action>"
                          "<action actionID=\"200\" actionName=\"second\"/>"
                          "<other actionID=\"201\"/>"
                          "<action actionID=\"202\" actionName=\"plain\" actionFlipName=\"plain_flip\"/>"
                          "</actions>");
    // CCFileUtils remembers paths it has resolved; dropping them makes the newly written file be
    // looked up afresh.
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_ActionData* table = ZR_ActionData::getInstance();
    table->load("xml/action/extra.xml");
    ZR_Action* first = table->getActionByID(200);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("first", first->actionName) << "the first row of an id stays";
    EXPECT_EQ(2, first->actionType);
    ASSERT_EQ(2u, first->effectList.size());
    EXPECT_EQ("a.ccbi", first->effectList[0].effectName);
    EXPECT_FLOAT_EQ(0.1f, first->effectList[0].effectStartTime);
    EXPECT_EQ(1, first->effectList[0].flipType);
    EXPECT_EQ("s.wav", first->effectList[0].sound);
    EXPECT_EQ(0, first->effectList[1].flipType);
    ASSERT_TRUE(first->hasSpEffect);
    EXPECT_EQ("sp2.ccbi", first->spEffect.effectName) << "a later special effect replaces an earlier one";
    // The ccbirate attribute ends up in effectType: 100 comes from the second speffect, not 10
    // from the first.
    EXPECT_EQ(100, first->spEffect.effectType);
    EXPECT_EQ(nullptr, table->getActionByID(201)) << "other elements are skipped";
    ZR_Action* plain = table->getActionByID(202);
    ASSERT_NE(nullptr, plain);
    EXPECT_TRUE(plain->effectList.empty());
    EXPECT_FALSE(plain->hasSpEffect);
    EXPECT_EQ("plain_flip", plain->actionFlipName);
    ASSERT_NE(nullptr, table->getActionByID(2)) << "the shipped rows stay";
}

TEST_F(ActionTableTest, PauseRowsKeepMissingAttributesAndSkipOutsideKinds)
{
    // Values carry over from row to row. Row two has no actionType1 and keeps 2, so 0.5 goes to
    // (2, 4). Row three names kind 25, which is outside the table, so it stores no pause, yet its
    // time of 9 is kept and row four, which has no time, puts it at (1, 1).
    zrtest::WriteDataFile("xml/extra_time.xml",
                          "<actiontimes>"
                          "<actiontime actionType1=\"2\" actionType2=\"3\" time=\"0.75\"/>"
                          "<actiontime actionType2=\"4\" time=\"0.5\"/>"
                          "<actiontime actionType1=\"25\" actionType2=\"1\" time=\"9\"/>"
                          "<actiontime actionType1=\"1\" actionType2=\"1\"/>"
                          "</actiontimes>");
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_ActionTimeTable pauses;
    ASSERT_TRUE(pauses.load("xml/extra_time.xml"));
    EXPECT_FLOAT_EQ(0.75f, pauses.pause(2, 3));
    EXPECT_FLOAT_EQ(0.5f, pauses.pause(2, 4)) << "no actionType1: the row before";
    EXPECT_FLOAT_EQ(9.0f, pauses.pause(1, 1)) << "no time: the time before";
    EXPECT_FLOAT_EQ(0.0f, pauses.pause(0, 0));
    EXPECT_FLOAT_EQ(0.0f, pauses.pause(-1, 0));
    ZR_ActionTimeTable none;
    // A failed load returns false and leaves a table that can still be asked and answers 0.
    EXPECT_FALSE(none.load("xml/none_such.xml"));
    EXPECT_FLOAT_EQ(0.0f, none.pause(1, 1));
}

}  // namespace

}  // namespace test_action_table
