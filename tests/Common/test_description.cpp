// Description tables, config values and window tips.

#include "CoreUiTestSupport.h"
#include "DataFixtures.h"
#include "DescriptionCommonUnit.h"
#include "ZR_CoreUi.h"
#include "ZR_DescriptionCommon.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_GameInfo.h"
#include "cocoa/CCGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_description {

using zrtest::WriteDataFile;
using zrtest::WriteScrambledDataFile;

namespace {

// The shipped tables as scrambled twins, written before the registry's first use.
void writeDescriptionFixtures()
{
    // Once per process is enough, and later would be useless: the registry is a shared instance
    // that doesn't load a table twice.
    static bool written = false;
    if (written)
        return;
    written = true;
    // Besides usable entries the list holds a file that doesn't exist, a repeated path, and an
    // element whose first attribute is not the path and which is therefore skipped.
    WriteScrambledDataFile("xml/description/config.xb",
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                           "<config>\n"
                           "  <table path=\"quality.xml\"/>\n"
                           "  <table path=\"gameinfo.xml\" note=\"texts\"/>\n"
                           "  <table name=\"ignored\" path=\"ignored.xml\"/>\n"
                           "  <table path=\"background_music.xml\"/>\n"
                           "  <table path=\"missing.xml\"/>\n"
                           "  <table path=\"quality.xml\"/>\n"
                           "</config>\n");
    // Ids are cut to 16 bits, so 70000 is found under 70000 - 65536 = 4464, and "abc" reads as 0.
    // The second row 12 must not replace the first, and the row without attributes must do no
    // harm.
    WriteScrambledDataFile("xml/description/quality.xb",
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                           "<quality>\n"
                           "  <row id=\"12\" r=\"255\" g=\"128\" b=\"0\"/>\n"
                           "  <row id=\"abc\" r=\"1\"/>\n"
                           "  <row id=\"70000\" r=\"7\"/>\n"
                           "  <row id=\"12\" r=\"9\" g=\"9\"/>\n"
                           "  <row/>\n"
                           "  <row num=\"5\" r=\"5\">text</row>\n"
                           "</quality>\n");
    // Row 6 exists but has no text in the language column, which is a different case from a row
    // that is missing.
    WriteScrambledDataFile("xml/description/gameinfo.xb",
                           "<gameinfo>\n"
                           "  <row id=\"23\" 汉语=\"提示\"/>\n"
                           "  <row id=\"5\" 汉语=\"背包已满\" other=\"x\"/>\n"
                           "  <row id=\"6\" other=\"no language column\"/>\n"
                           "</gameinfo>\n");
    WriteDataFile("xml/description/background_music.xml",
                  "<music><row id=\"1\" filepath=\"sound/click.mp3\"/><row id=\"2\" name=\"y\"/></music>");
    // A readable file with a row in it, so an empty lookup proves that the config entry was
    // skipped, not that the file was absent.
    WriteDataFile("xml/description/ignored.xml", "<t><row id=\"1\" v=\"should not load\"/></t>");
}

// Tests reach the shared registry through this wrapper, so the files are there whichever test
// happens to run first.
ZR_DescriptionCommonTable* registry()
{
    writeDescriptionFixtures();
    return ZR_DescriptionCommonTable::getInstance();
}

// Records the dialogs asked of the core UI; the scenes are never asked for.
struct RecordingUi : public ZR_CoreUi
{
    struct Box
    {
        std::string title, text, button;
        bool targetNull, handlerNull;
    };
    std::vector<Box> boxes;
    std::vector<std::string> lites;
    // Counts the calls a tip has no business making; the test expects 0.
    int others = 0;

    void showMessageBox(const char* title, const char* text, const char* button, cocos2d::CCObject* target,
                        cocos2d::SEL_MenuHandler onButton) override
    {
        // Null texts are stored as "<null>", which keeps them apart from empty ones and avoids
        // building a string from a null pointer.
        boxes.push_back({title ? title : "<null>", text ? text : "<null>", button ? button : "<null>",
                         target == nullptr, onButton == nullptr});
    }
    void showLite(const char* text) override { lites.push_back(text ? text : "<null>"); }
    void removeAllMessages() override { ++others; }
    void showWait(const char*, float) override { ++others; }
    void stopAudio() override { ++others; }
    cocos2d::CCScene* makeLoginRootScene() override
    {
        ++others;
        return nullptr;
    }
    cocos2d::CCScene* makeReconnectScene() override
    {
        ++others;
        return nullptr;
    }
};

}  // namespace

TEST(DescriptionTables, Lookups)
{
    struct Case
    {
        const char* table;
        unsigned short id;
        const char* column;
        bool rowExists;
        std::string value;
    } cases[] = {
        {"quality.xml", 12, "g", true, "128"},
        {"quality.xml", 12, "r", true, "255"},     // the first row with id 12 wins
        {"quality.xml", 0, "r", true, "1"},        // id "abc"
        {"quality.xml", 70000 % 65536, "r", true, "7"},
        {"quality.xml", 5, "r", true, "5"},        // the first attribute is the id, whatever its name
        {"quality.xml", 12, "x", true, ""},        // unknown column
        {"quality.xml", 13, "r", false, ""},
        {"gameinfo.xml", 5, "汉语", true, "背包已满"},
        {"background_music.xml", 1, "filepath", true, "sound/click.mp3"}, // plain file, no twin
        {"missing.xml", 1, "r", false, ""},        // registered, empty
        {"ignored.xml", 1, "v", false, ""},        // its element's first attribute is not "path"
        {"nosuch.xml", 1, "r", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.id) + " " + c.column);
        // The value alone can't tell a missing row from a missing column, as both give an empty
        // string, so the row is looked up separately.
        DescriptionCommonUnit* row = registry()->getDesCommon(c.table, c.id);
        EXPECT_EQ(c.rowExists, row != nullptr);
        EXPECT_EQ(c.value, ZR_GameInfo::GetConfigValue(c.table, c.id, c.column));
        if (row)
            EXPECT_EQ(c.value, row->queryValue(c.column)->toString());
    }
    EXPECT_EQ(128, registry()->getDesCommon("quality.xml", 12)->queryValue("g")->toInt());
}

TEST(DescriptionTables, QueryValueChainsAndResets)
{
    DescriptionCommonUnit* row = registry()->getDesCommon("quality.xml", 12);
    ASSERT_NE(nullptr, row);
    // queryValue stores what it found in the row and returns the row, and toInt or toString then
    // reads the stored value. A row is therefore no place to keep two results at once.
    EXPECT_EQ(255, row->queryValue("r")->toInt());
    EXPECT_EQ("", row->queryValue("nosuch")->toString()); // replaces the earlier value
    // Reads the result of the query one line up: nothing was found there, and an empty value
    // converts to 0, not to the 255 from before.
    EXPECT_EQ(0, row->toInt());
    EXPECT_TRUE(row->contains("b"));
    EXPECT_FALSE(row->contains("id")); // the id attribute is not a column
}

TEST(DescriptionTables, UnitKeepsTheFirstValueOfAColumn)
{
    DescriptionCommonUnit unit;
    unit.insertPair("a", "1");
    unit.insertPair("a", "2");
    EXPECT_EQ("1", unit.queryValue("a")->toString());
    // In a chain the last query counts: the "1" found under "a" is replaced by an empty value.
    EXPECT_EQ(0, unit.queryValue("a")->queryValue("none")->toInt());
}

TEST(DescriptionTables, TablesLoadOnceAndTheFirstRegistrationStays)
{
    WriteDataFile("xml/description/once.xml", "<t><row id=\"1\" v=\"first\"/></t>");
    // A table of its own, apart from the shared registry, so the file can be registered here
    // without affecting other tests.
    ZR_DescriptionCommonTable table;
    table.loadDesCommon("once.xml");
    // Rewriting the file between the two loads makes a second read visible: it would turn "first"
    // into "second".
    WriteDataFile("xml/description/once.xml", "<t><row id=\"1\" v=\"second\"/></t>");
    table.loadDesCommon("once.xml");
    ASSERT_NE(nullptr, table.getDesCommon("once.xml", 1));
    EXPECT_EQ("first", table.getDesCommon("once.xml", 1)->queryValue("v")->toString());

    // The same rule one level lower, on a single table, which takes the whole path where the
    // registry takes the bare file name. It is reference counted and created with new, so the test
    // has to release it.
    ZR_DescriptionCommon* common = new ZR_DescriptionCommon();
    common->load("xml/description/once.xml");
    WriteDataFile("xml/description/once.xml", "<t><row id=\"2\" v=\"third\"/></t>");
    common->load("xml/description/once.xml");
    EXPECT_TRUE(common->contains(1));
    // Id 2 exists only in the file's third version, so finding it would mean that the second load
    // had read the file again.
    EXPECT_FALSE(common->contains(2));
    common->release();
}

TEST(DescriptionTables, MissingConfigGivesAnEmptyRegistry)
{
    ZR_DescriptionCommonTable table;
    // No config means no tables: quality.xml has fixture data on disk, yet a registry that never
    // listed it finds nothing.
    table.loadConfig("xml/description/noconfig.xml");
    EXPECT_EQ(nullptr, table.getDesCommon("quality.xml", 12));
}

TEST(GameInfo, Descriptions)
{
    // Called just for its effect, as the ZR_GameInfo functions take no registry and look the
    // tables up in the shared one.
    registry();
    // The language is itself the name of the column that descriptions are read from, so it has to
    // match the attribute in the table files exactly.
    EXPECT_EQ("汉语", ZR_GameInfo::g_language);
    EXPECT_EQ("背包已满", ZR_GameInfo::GetDescription("gameinfo.xml", 5));
    EXPECT_EQ("", ZR_GameInfo::GetDescription("gameinfo.xml", 6)); // no language column
    EXPECT_EQ("", ZR_GameInfo::GetDescription("gameinfo.xml", 99));
    // Row 2 of that table exists but has no such column.
    EXPECT_EQ("", ZR_GameInfo::GetConfigValue("background_music.xml", 2, "filepath"));
    EXPECT_EQ(nullptr, ZR_GameInfo::GetConfigCommon("gameinfo.xml", 99));
    EXPECT_NE(nullptr, ZR_GameInfo::GetConfigCommon("gameinfo.xml", 23));
}

// The tips go to the core UI (the game's one hands them to its dialog service,
// tests/Window/test_game_core_ui.cpp): a one-button box without a target, and a
// lite notice.
TEST(GameInfo, TipsGoToTheCoreUi)
{
    registry();
    RecordingUi ui;
    {
        zrtest::ScopedCoreUi use(&ui);
        // The box call of the core UI has no parameter for a position, so the point leaves no
        // trace in what is recorded.
        cocos2d::CCPoint where(10, 20);
        ZR_GameInfo::ShowWndTip("gameinfo.xml", 5, "确定", &where);
        ZR_GameInfo::ShowWndTip("gameinfo.xml", 99, "确定", nullptr);
        ZR_GameInfo::ShowWndTipLite("gameinfo.xml", 5);
        // An unknown table still produces a notice, only with an empty text.
        ZR_GameInfo::ShowWndTipLite("nosuch.xml", 5);
    }

    // The recorder outlives the scope that installed it, so its records can be read after it has
    // been taken away.
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_EQ("提示", ui.boxes[0].title);
    EXPECT_EQ("背包已满", ui.boxes[0].text);
    EXPECT_EQ("确定", ui.boxes[0].button);
    EXPECT_TRUE(ui.boxes[0].targetNull);
    // No target and no handler: the button has nothing to call back.
    EXPECT_TRUE(ui.boxes[0].handlerNull);
    EXPECT_EQ("提示", ui.boxes[1].title); // a missing row: the title over an empty body
    EXPECT_EQ("", ui.boxes[1].text);
    ASSERT_EQ(2u, ui.lites.size());
    EXPECT_EQ("背包已满", ui.lites[0]);
    EXPECT_EQ("", ui.lites[1]);
    EXPECT_EQ(0, ui.others);
}

// Without a core UI the tips are dropped (a log line each), nothing breaks.
TEST(GameInfo, TipsWithoutACoreUiAreDropped)
{
    registry();
    // Passing null makes sure that none is installed, whatever was there before, and the scope
    // puts the earlier one back.
    zrtest::ScopedCoreUi none(nullptr);
    ZR_GameInfo::ShowWndTip("gameinfo.xml", 5, "确定", nullptr);
    ZR_GameInfo::ShowWndTipLite("gameinfo.xml", 5);
    EXPECT_EQ(nullptr, ZR_CoreUi::installed());
}

}  // namespace test_description
