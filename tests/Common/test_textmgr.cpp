// Language text table: the line format of the language file.

#include "DataFixtures.h"
#include "ZR_TextMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace test_textmgr {

using zrtest::WriteDataFile;

namespace {

// Loads `content` as language "test" and returns the table's text of `key`.
std::string textAfterLoading(const std::string& content, const std::string& key)
{
    // The name passed to loadText is only the part after "language_", so this path and the "test"
    // on the next line must change together.
    WriteDataFile("language/language_test.ini", content);
    ZR_TextMgr::sharedZR_TextMgr()->loadText("test");
    // getText hands out a reference, and returning by value copies the text, so the result stays
    // usable after the next load.
    return ZR_TextMgr::getText(key);
}

}  // namespace

// All cases run against the one shared table. "empty file" asks for key 8 right after a case that
// loaded 8=a, so its empty result also shows that a load drops the old entries. In "escape" the
// file holds a backslash and an n, two characters that become one line feed.
TEST(TextMgr, LineFormat)
{
    struct Case
    {
        const char* name;
        std::string content;
        std::string key;
        std::string text;
    } cases[] = {
        {"plain", "10000039=确定\n", "10000039", "确定"},
        {"equals in the value", "10000039=a=b=c\n", "10000039", "a=b=c"},
        {"crlf", "10000040=取消\r\n", "10000040", "取消"},
        {"cut at the first cr", "1=ab\rcd\n", "1", "ab"},
        {"escape", "2=line1\\nline2\\n\n", "2", "line1\nline2\n"},
        {"backslash alone stays", "3=a\\b\n", "3", "a\\b"},
        {"later line wins", "4=old\n4=new\n", "4", "new"},
        {"key not trimmed", " 5 =x\n", " 5 ", "x"},
        {"untrimmed key is another key", " 5 =x\n", "5", ""},
        {"empty value", "6=\n", "6", ""},
        {"line without equals ignored", "# comment\n\n7=seven\n", "7", "seven"},
        {"last line without line feed not read", "8=a\n9=b", "9", ""},
        {"line before it is read", "8=a\n9=b", "8", "a"},
        {"empty file", "", "8", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, textAfterLoading(c.content, c.key)) << c.name;
}

TEST(TextMgr, LoadingAgainKeepsOnlyTheNewFile)
{
    EXPECT_EQ("first", textAfterLoading("100=first\n101=only here\n", "100"));
    EXPECT_EQ("second", textAfterLoading("100=second\n", "100"));
    EXPECT_EQ("", ZR_TextMgr::getText("101"));
}

TEST(TextMgr, MissingFileOrKeyGivesTheEmptyText)
{
    // Key 100 is loaded first, so the empty text below shows that a failed load clears the table.
    textAfterLoading("100=x\n", "100");
    ZR_TextMgr::sharedZR_TextMgr()->loadText("nosuchlanguage");
    const std::string& missing = ZR_TextMgr::getText("100");
    EXPECT_EQ("", missing);
    EXPECT_EQ(&missing, &ZR_TextMgr::getText("other")); // the one shared empty text
}

TEST(TextMgr, ReplaceAllDistinctNeverSearchesItsReplacement)
{
    struct Case
    {
        std::string text, from, to, result;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"a\\nb\\n", "\\n", "\n", "a\nb\n"},
        {"abc", "x", "y", "abc"},
        {"abab", "ab", "", ""},
    };
    for (Case& c : cases)
    {
        // replace_all_distinct changes its argument in place and also returns the result, so it
        // works on a copy and c.text stays intact for the failure message.
        std::string text = c.text;
        EXPECT_EQ(c.result, ZR_TextMgr::replace_all_distinct(text, c.from, c.to)) << c.text;
        EXPECT_EQ(c.result, text);
    }
}

}  // namespace test_textmgr
