// Parameter lists: typed cells from a reply and the "@(n)@" template markers.

#include "HexBytes.h"
#include "ParamCommonObject.h"
#include "ParamListParser.h"
#include "SerBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_paramlist {

using zrtest::HexBytes;

namespace {

// Appends the decoded bytes as they stand, without a length prefix, so the hex text in a test is
// exactly what the parser reads. Writing leaves the read position at the first byte, which lets
// the tests parse straight away.
void loadBytes(SerBuffer& buffer, const std::string& hex)
{
    for (unsigned char c : HexBytes(hex))
        buffer.WriteUINT8(c);
}

// Reads the cells by index up to getParamCount, so comparing the result checks the count, the
// order and the texts at once. A cell without a value adds an empty string and keeps its place.
std::vector<std::string> cellTexts(ParamListParser& list)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < list.getParamCount(); ++i)
        texts.push_back(list.convertParamToRbfString((int)i));
    return texts;
}

}  // namespace

// A list is a two-byte big-endian count followed by cells, each a type code and its value. In the
// first row the count is 3: F1 takes FF as a signed byte, -1; F2 takes FF FF as unsigned, 65535;
// F5 takes 02, and any non-zero byte there would serve as well as 1 to give "true".
TEST(ParamList, Cells)
{
    typedef std::vector<std::string> Texts;
    struct Case
    {
        const char* hex;
        // An empty text is expected both for a zero-length string and for a cell whose type holds
        // no value.
        Texts texts;
    } cases[] = {
        {"00 03 F1 FF F2 FF FF F5 02", {"-1", "65535", "true"}},
        {"00 01 F6 00 03 61 62 63", {"abc"}},
        {"00 04 F1 7F F1 80 F1 00 F5 00", {"127", "-128", "0", "false"}},
        {"00 02 F3 FF FF FF FE F3 7F FF FF FF", {"-2", "2147483647"}},
        {"00 02 F4 80 00 00 00 00 00 00 00 F4 00 00 00 00 00 00 01 02", {"-9223372036854775808", "258"}},
        {"00 01 F6 00 00", {""}},
        {"00 01 F6 00 04 61 62 00 63", {"ab"}},            // text up to a zero byte
        {"00 02 F6 00 06 E6 B1 89 E8 AF AD F2 00 07", {"汉语", "7"}},
        {"00 02 12 34 F5 01", {"", "true"}},               // two-byte code 0x1234, no value
        {"00 02 F0 00 F1 05", {"", "5"}},                  // 0xF0 is the first byte of a two-byte code
        {"00 02 F7 F1 05", {"", "5"}},                     // unknown one-byte code, no value
        {"00 00", {}},
    };
    for (const Case& c : cases)
    {
        SerBuffer buffer;
        loadBytes(buffer, c.hex);
        ParamListParser list;
        list.parseParamList(&buffer);
        EXPECT_EQ(c.texts, cellTexts(list)) << c.hex;
        // A failed one-byte read shows that nothing is left, so cells of unknown type must consume
        // their code bytes and no more.
        unsigned char extra = 0;
        EXPECT_FALSE(buffer.ReadUINT8(&extra)) << c.hex << ": the whole list is consumed";
    }
}

// The count is only an upper limit. Parsing ends at the first cell whose code or value is
// incomplete, and that cell is dropped. With "00 02 F1 05 F2 00" the cell 5 is kept, then F2 needs
// two bytes and finds one, so the list ends with one cell.
TEST(ParamList, TruncatedInputKeepsTheWholeCellsReadBeforeIt)
{
    typedef std::vector<std::string> Texts;
    struct Case
    {
        const char* hex;
        Texts texts;
    } cases[] = {
        {"", {}},
        {"00", {}},                                  // no count
        {"00 02", {}},                               // count, no cells
        {"00 02 F1 05 F2 00", {"5"}},                // second value short
        {"00 01 F6 00", {}},                         // string count short
        {"00 01 F6 00 05 61 62", {}},                // string bytes short
        {"00 01 12", {}},                            // second code byte missing
        {"FF FF F1 01 F1 02", {"1", "2"}},           // a count far beyond the bytes
    };
    for (const Case& c : cases)
    {
        SerBuffer buffer;
        loadBytes(buffer, c.hex);
        ParamListParser list;
        list.parseParamList(&buffer);
        EXPECT_EQ(c.texts, cellTexts(list)) << c.hex;
    }
}

// One buffer holds a list, a stray AB byte and a second list. The first parse must take just 00 01
// F1 05, or the hand read of AB and the parse after it would start in the wrong place.
TEST(ParamList, ReadingStopsAfterTheListAndReplacesTheOldCells)
{
    SerBuffer buffer;
    loadBytes(buffer, "00 01 F1 05 AB 00 01 F5 01");
    ParamListParser list;
    list.parseParamList(&buffer);
    EXPECT_EQ(std::vector<std::string>({"5"}), cellTexts(list));
    unsigned char next = 0;
    ASSERT_TRUE(buffer.ReadUINT8(&next));
    EXPECT_EQ(0xAB, next);
    list.parseParamList(&buffer);
    EXPECT_EQ(std::vector<std::string>({"true"}), cellTexts(list));
    // The second list has one cell, so index 1 is past its end. Indexes out of range on either
    // side give empty text.
    EXPECT_EQ("", list.convertParamToRbfString(1));
    EXPECT_EQ("", list.convertParamToRbfString(-1));
    list.removeList();
    EXPECT_EQ(0u, list.getParamCount());
}

// The first byte decides the length of a code: up to 0xF0 it is the high byte of a two-byte code,
// above that it stands alone. So 12 34 gives 0x1234 and F0 FF gives 0xF0FF, while F1 and the last
// FF are read singly.
TEST(ParamList, GetParamType)
{
    SerBuffer buffer;
    loadBytes(buffer, "F1 12 34 F0 FF FF");
    ParamListParser list;
    EXPECT_EQ(0xF1, list.getParamType(&buffer));
    EXPECT_EQ(0x1234, list.getParamType(&buffer));
    EXPECT_EQ(0xF0FF, list.getParamType(&buffer));
    EXPECT_EQ(0xFF, list.getParamType(&buffer));
}

// The list has the single cell "abc", so marker 0 yields text and the markers for 1 and -1
// disappear. A marker closes at ")@", not at the first ")", which is why "@(0)x)@" is one marker
// with index 0. Unclosed markers are copied through.
TEST(ParamList, Templates)
{
    SerBuffer buffer;
    loadBytes(buffer, "00 01 F6 00 03 61 62 63");
    ParamListParser list;
    list.parseParamList(&buffer);
    struct Case
    {
        const char* text;
        const char* result;
    } cases[] = {
        {"@(0)@", "abc"},
        {"@(1)@", ""},
        {"@(-1)@", ""},
        {"x@(0)@y", "xabcy"},
        {"<prop ffff0000-18>@(0)@</prop>", "<prop ffff0000-18>abc</prop>"},
        {"@( 0)@", "abc"},
        {"@(x)@", "abc"},               // not a number: 0
        {"@()@", "abc"},
        {"@(0)@@(0)@", "abcabc"},
        {"@@(0)@", "@abc"},
        {"@(0)x)@", "abc"},             // digits up to the first non-digit
        {"tail @(0", "tail @(0"},       // unterminated
        {"tail @(0)", "tail @(0)"},
        {"@", "@"},
        {"", ""},
        {"无参数", "无参数"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, list.calculateNewRbfStrByOldRbfStr(c.text)) << c.text;

    // With no cells at all the template comes back unchanged, whereas a list with cells blanks a
    // marker whose index is missing.
    ParamListParser empty;
    EXPECT_EQ("@(0)@", empty.calculateNewRbfStrByOldRbfStr("@(0)@"));
}

// The result is the position of the closing "@", not one past it: "@(12)@" has six characters and
// gives 5. From position 2, the marker in "ab@(3)@cd" ends at 6.
TEST(ParamList, ParseParamSign)
{
    ParamListParser list;
    int index = 99;
    EXPECT_EQ(5, list.parseParamSign("@(12)@", 0, index));
    EXPECT_EQ(12, index);
    EXPECT_EQ(6, list.parseParamSign("ab@(3)@cd", 2, index));
    EXPECT_EQ(3, index);
    // The marker must begin exactly at the given position; there is no search ahead. On failure
    // the index is set to 0, replacing the 3 left by the call before.
    EXPECT_EQ(-1, list.parseParamSign("ab@(3)@cd", 0, index));
    EXPECT_EQ(0, index);
    EXPECT_EQ(-1, list.parseParamSign("@(3", 0, index));
    EXPECT_EQ(-1, list.parseParamSign("@", 0, index));
}

// Codes outside the type enum are looked up as the numbers they are (never cast to the enum):
// they hold no value, are logged, and the cells after them still parse.
TEST(ParamList, UnknownTypeCodesAreLoggedAndHoldNoValue)
{
    struct Case
    {
        const char* hex;
        const char* logged;
        std::vector<std::string> texts;
    } cases[] = {
        {"00 02 EF FF F1 05", "cell 0 has unknown type code 0xEFFF", {"", "5"}},
        {"00 02 FF F1 05", "cell 0 has unknown type code 0x00FF", {"", "5"}},
        {"00 03 F1 01 12 34 F5 01", "cell 1 has unknown type code 0x1234", {"1", "", "true"}},
        {"00 02 F7 F2 00 07", "cell 0 has unknown type code 0x00F7", {"", "7"}},
        {"00 02 00 00 F1 09", "cell 0 has unknown type code 0x0000", {"", "9"}},
    };
    for (const Case& c : cases)
    {
        SerBuffer buffer;
        loadBytes(buffer, c.hex);
        ParamListParser list;
        // Capture has to start before the parse, because the message is written while the cells
        // are read.
        testing::internal::CaptureStderr();
        list.parseParamList(&buffer);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.texts, cellTexts(list)) << c.hex;
        EXPECT_NE(log.find(std::string("ParamListParser: ") + c.logged), std::string::npos) << c.hex << ": " << log;
    }

    ParamCommonObject* registry = ParamCommonObject::getInstance();
    // These codes lie on both sides of the known range. Each must give size 0 and empty text, even
    // with a null data pointer.
    const unsigned short codes[] = {0, 0xF0, 0xF7, 0x1234, 0xFFFF};
    for (unsigned short code : codes)
    {
        SerBuffer buffer;
        loadBytes(buffer, "00 03");
        EXPECT_FALSE(ParamCommonObject::isKnownType(code)) << code;
        EXPECT_EQ(0, registry->getParamSize(code, &buffer)) << code;
        EXPECT_EQ("", registry->convertParamToRbfString(code, nullptr, 0)) << code;
    }
    // The loop relies on the type codes being consecutive. A type added outside this range would
    // not be checked here.
    for (unsigned short code = kParamTypeInt8; code <= kParamTypeString; ++code)
        EXPECT_TRUE(ParamCommonObject::isKnownType(code)) << code;
}

}  // namespace test_paramlist
