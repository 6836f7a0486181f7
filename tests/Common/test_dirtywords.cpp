// Forbidden-word filter.

#include "DataFixtures.h"
#include "ZR_DirtyWordsCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace test_dirtywords {

namespace {

const char* const kWordFile = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                              "<dirtywords>\n"
                              "  <dirtyword word=\"abc\"/>\n"
                              "  <dirtyword word=\"\"/>\n"
                              "  <dirtyword word=\"坏蛋\"/>\n"
                              "  <dirtyword word=\"aa\"/>\n"
                              "  <dirtyword id=\"1\" word=\"zzz\"/>\n"
                              "  <other word=\"yyy\"/>\n"
                              "  <dirtyword word=\"b*\"/>\n"
                              "</dirtywords>\n";

ZR_DirtyWordsCheck* filter()
{
    static bool written = false;
    if (!written)
    {
        written = true;
        zrtest::WriteScrambledDataFile("xml/dirtywords.xb", kWordFile);
        // The plain file must lose to its twin.
        zrtest::WriteDataFile("xml/dirtywords.xml", "<dirtywords><dirtyword word=\"plain\"/></dirtywords>");
    }
    return ZR_DirtyWordsCheck::getInstance();
}

}  // namespace

TEST(DirtyWords, Check)
{
    struct Case
    {
        const char* text;
        bool dirty;
    } cases[] = {
        {"abc", true},
        {"xxabcxx", true},   // no word boundaries
        {"ABC", false},      // case-sensitive
        {"ab c", false},
        {"你是坏蛋吗", true},
        {"坏", false},
        {"zzz", false},      // first attribute not "word"
        {"yyy", false},      // not a dirtyword element
        {"plain", false},    // the plain file is not read when the twin exists
        {"", false},
        {"hello", false},    // the empty word matches nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.dirty, filter()->checkDatabuf(c.text)) << c.text;
    EXPECT_FALSE(filter()->checkDatabuf(nullptr));
}

TEST(DirtyWords, Replace)
{
    struct Case
    {
        std::string text;
        std::string cleaned;
    } cases[] = {
        {"abc", "***"},
        {"abc and abc", "*** and ***"},
        {"你是坏蛋", "你是******"},    // one asterisk per byte
        {"坏蛋坏蛋", "************"},
        {"aaa", "**a"},               // search resumes after the run
        {"ABC", "ABC"},
        {"b*", "**"},
        {"hello", "hello"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        std::string text = c.text;
        filter()->replaceDirtys(&text);
        EXPECT_EQ(c.cleaned, text) << c.text;
    }
    filter()->replaceDirtys(nullptr);
}

TEST(DirtyWords, DestroyInstanceReadsTheWordFileAgain)
{
    ASSERT_TRUE(filter()->checkDatabuf("abc"));
    zrtest::WriteScrambledDataFile("xml/dirtywords.xb", "<d><dirtyword word=\"new\"/></d>");
    EXPECT_FALSE(filter()->checkDatabuf("new")); // the words are read once
    ZR_DirtyWordsCheck::destroyInstance();
    EXPECT_TRUE(filter()->checkDatabuf("new"));
    EXPECT_FALSE(filter()->checkDatabuf("abc")); // the old list is gone, not appended to
    zrtest::WriteScrambledDataFile("xml/dirtywords.xb", kWordFile);
    ZR_DirtyWordsCheck::destroyInstance();
    EXPECT_TRUE(filter()->checkDatabuf("abc"));
}

}  // namespace test_dirtywords
