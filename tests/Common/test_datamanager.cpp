// Data manager base and number strings.

#include "HexBytes.h"
#include "SerBuffer.h"
#include "Util.h"
#include "ZR_DataManager.h"

#include <gtest/gtest.h>

#include <string>

TEST(Util, NumberStrings)
{
    struct Case
    {
        const char* text;
        unsigned long long value;
    } cases[] = {
        {"18446744073709551615", 18446744073709551615ULL},
        {"0", 0},
        {"  42abc", 42},
        {"\t\n7", 7},
        {"abc", 0},
        {"", 0},
        {"-5", 0},
        {"12 34", 12},
        {"000123", 123},
        // past the largest value: clamped to it, never wrapped
        {"18446744073709551616", 18446744073709551615ULL},
        {"18446744073709551620", 18446744073709551615ULL},
        {"99999999999999999999", 18446744073709551615ULL},
        {"184467440737095516150", 18446744073709551615ULL},
        {"1000000000000000000000000000000x", 18446744073709551615ULL},
        {"18446744073709551614", 18446744073709551614ULL},
        {"00000000000000000000018446744073709551615", 18446744073709551615ULL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, Util::StringToU64(c.text)) << c.text;

    EXPECT_EQ("18446744073709551615", Util::U64ToString(18446744073709551615ULL));
    EXPECT_EQ("0", Util::U64ToString(0));
    EXPECT_EQ(18446744073709551615ULL, Util::StringToU64(Util::U64ToString(18446744073709551615ULL)));
}

TEST(Util, AttributeBlockTakesThirtySixBytes)
{
    SerBuffer buffer;
    for (int i = 0; i < 64; ++i)
        buffer.WriteUINT8((unsigned char)i);
    unsigned short values16[14] = {};
    unsigned int values32[2] = {};
    EXPECT_TRUE(Util::read_p_add_attr(&buffer, values16, values32));
    EXPECT_EQ(0x0001, values16[0]);
    EXPECT_EQ(0x1A1B, values16[13]);
    EXPECT_EQ(0x1C1D1E1Fu, values32[0]);
    EXPECT_EQ(0x20212223u, values32[1]);
    unsigned char next = 0;
    ASSERT_TRUE(buffer.ReadUINT8(&next));
    EXPECT_EQ(36, next);
}

TEST(Util, ShortAttributeBlockLeavesMissingValuesUntouched)
{
    SerBuffer buffer;
    for (unsigned char c : zrtest::HexBytes("00 05 00 06 00"))
        buffer.WriteUINT8(c);
    unsigned short values16[14];
    unsigned int values32[2] = {77, 88};
    for (unsigned short& v : values16)
        v = 99;
    EXPECT_TRUE(Util::read_p_add_attr(&buffer, values16, values32));
    EXPECT_EQ(5, values16[0]);
    EXPECT_EQ(6, values16[1]);
    EXPECT_EQ(99, values16[2]);
    EXPECT_EQ(99, values16[13]);
    EXPECT_EQ(77u, values32[0]);
    EXPECT_EQ(88u, values32[1]);
}

TEST(DataManager, CallUiWithNoWindowsOnlyClearsHandled)
{
    ZR_DataManager manager;
    EXPECT_FALSE(manager.m_handled);
    manager.m_handled = true;
    manager.callUi(1, nullptr);
    EXPECT_FALSE(manager.m_handled);
    EXPECT_TRUE(manager.m_windows.empty());
}
