// The checked formatter for templates that come from data files.

#include "ZR_Format.h"

#include <gtest/gtest.h>

#include <string>

namespace test_format {

namespace {

struct FillCase
{
    const char* name;
    std::string format;
    std::string expected;
};

TEST(ZRFormat, FillsOnlyTheKnownPlaceholders)
{
    const FillCase cases[] = {
        {"caption", "%s*%u", "银两*5000"},
        {"percent", "100%% %s", "100% 银两"},
        // printf would read memory for these; they stay as written.
        {"foreign specifiers", "%n%x%p%f %s", "%n%x%p%f 银两"},
        {"trailing percent", "%s%", "银两%"},
        {"long forms", "%lu-%lld", "银两-5000"},
        {"no placeholders", "plain", "plain"},
    };
    for (const FillCase& c : cases)
        EXPECT_EQ(c.expected, ZR_Format::fill(c.format, {"银两", 5000u})) << c.name;
}

TEST(ZRFormat, PlaceholdersWithoutArgumentsBecomeEmpty)
{
    EXPECT_EQ("a=1 b= c=", ZR_Format::fill("a=%d b=%s c=%u", {1}));
    EXPECT_EQ("", ZR_Format::fill("%s%s%s", {}));
}

TEST(ZRFormat, WidthAndZeroPadding)
{
    EXPECT_EQ("007|  x|-05", ZR_Format::fill("%03d|%3s|%03d", {7, "x", -5}));
}

TEST(ZRFormat, CutsOnCharacterBoundaries)
{
    // "银两" is six bytes; a limit inside the second character keeps the first whole.
    EXPECT_EQ("银", ZR_Format::fill("%s", {"银两"}, 5));
    EXPECT_EQ("银两", ZR_Format::fill("%s", {"银两"}, 6));
    EXPECT_EQ("ab", ZR_Format::cut("abc", 2));
    EXPECT_EQ("", ZR_Format::cut("银", 2));
}

TEST(ZRFormat, SixPerEmSpacesAreTakenOut)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"\xE2\x80\x86", ""},
        {"\xE2\x80\x86\xE2\x80\x86x\xE2\x80\x86", "x"},
        {"\xE4\xBD\xA0\xE2\x80\x86\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"\xE2\x80\x85\xE2\x80\x87", "\xE2\x80\x85\xE2\x80\x87"},  // the neighbouring spaces stay
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, ZR_Format::withoutSixPerEmSpaces(c.in)) << c.in;
}

}  // namespace

TEST(ZRFormat, FloatingPointArgumentsFillTheirPlaceholders)
{
    const struct
    {
        const char* name;
        std::string format;
        double value;
        std::string expected;
    } cases[] = {
        {"one decimal", "倍率%.1f", 1.5, "倍率1.5"},
        {"default precision", "%f", 1.5, "1.500000"},
        {"no decimals rounds", "%.0f", 2.5, "2"},
        {"width and zero padding", "%06.2f|%6.1f", 3.14159, "003.14|   3.1"},
        {"negative zero-padded", "%06.1f", -2.25, "-002.2"},
        {"long form", "%.2lf", 0.125, "0.12"},
        {"shortest text for %s", "x%s", 1.5, "x1.5"},
        {"whole value for %s", "x%s", 2.0, "x2"},
        {"exponent", "%.2e", 12345.0, "1.23e+04"},
        {"general", "%g", 0.0001, "0.0001"},
        // A precision past the cap stays as written and takes nothing.
        {"precision too large", "%.99f%s", 1.5, "%.99f1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ZR_Format::fill(c.format, {c.value, c.value})) << c.name;
}

TEST(ZRFormat, RealPlaceholdersTakeOnlyRealArguments)
{
    // A whole number or a text does not feed a real conversion: the placeholder
    // stays and the argument goes to the next placeholder that takes it.
    EXPECT_EQ("%.1f 150", ZR_Format::fill("%.1f %d", {150}));
    EXPECT_EQ("%f 银两", ZR_Format::fill("%f %s", {"银两"}));
    EXPECT_EQ("1.5 7", ZR_Format::fill("%.1f %d", {1.5, 7}));
    EXPECT_EQ("%.1f", ZR_Format::fill("%.1f", {}));
    EXPECT_EQ("2.5", ZR_Format::fill("%.1f", {2.5f}));
}

}  // namespace test_format
