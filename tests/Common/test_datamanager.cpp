// Data manager base and number strings.

#include "HexBytes.h"
#include "SerBuffer.h"
#include "Util.h"
#include "ZR_DataManager.h"
#include "ZR_WindowEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_datamanager {

// Checks the number strings, the reading of attribute blocks and the way the data manager offers
// events to its windows. The parser skips leading white space, stops at the first character that
// is no digit and gives 0 where no digit was read, a minus sign included. The clamped rows are
// picked to expose wrapping: 18446744073709551620 would wrap round to 4. For the manager, windows
// write to a shared log whose order shows who was offered an event and where the walk stopped.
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
    // Each byte holds its own offset, so a value shows where it was read and in which byte order:
    // values16[13] comes from bytes 26 and 27, 0x1A and 0x1B, high byte first.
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
    // 14 * 2 + 2 * 4 = 36 bytes are consumed, so the next one read is number 36.
    EXPECT_EQ(36, next);
}

TEST(Util, ShortAttributeBlockLeavesMissingValuesUntouched)
{
    SerBuffer buffer;
    // Five bytes hold two whole values, 5 and 6; the single byte left over is not enough for a
    // third.
    for (unsigned char c : zrtest::HexBytes("00 05 00 06 00"))
        buffer.WriteUINT8(c);
    unsigned short values16[14];
    unsigned int values32[2] = {77, 88};
    for (unsigned short& v : values16)
        v = 99;
    // The result is true for a short block too, so callers can't detect one by it and must fill in
    // their defaults beforehand.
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
    // The flag left over from an earlier event is cleared even when there is nobody to offer this
    // one to.
    manager.callUi(1, nullptr);
    EXPECT_FALSE(manager.m_handled);
    EXPECT_TRUE(manager.m_windows.empty());
}

namespace {

// A window that records the events offered to it and may act on the manager.
class EventWindow : public ZR_WindowEvents
{
public:
    EventWindow(const std::string& name, std::vector<std::string>* log, ZR_DataManager* manager)
        : m_name(name), m_log(log), m_manager(manager)
    {
    }
    void onMessage(unsigned int id, cocos2d::CCObject* data) override
    {
        // A "+" after the id marks an event that came with data. The entry is logged before the
        // hook runs, so a window that stops the walk is still in the log.
        m_log->push_back(m_name + ":" + std::to_string(id) + (data ? "+" : ""));
        if (onEvent)
            onEvent(m_manager);
    }
    std::function<void(ZR_DataManager*)> onEvent;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    ZR_DataManager* m_manager;
};

}  // namespace

TEST(DataManager, CallUiOffersTheEventInNameOrderUntilHandled)
{
    ZR_DataManager manager;
    std::vector<std::string> log;
    EventWindow c("c", &log, &manager), a("a", &log, &manager), b("b", &log, &manager), d("d", &log, &manager);
    manager.m_windows["c"] = &c;
    manager.m_windows["a"] = &a;
    manager.m_windows["d"] = &d;
    manager.m_windows["b"] = &b;
    // A name without a window, sorting between b and c, has to be passed over.
    manager.m_windows["bb"] = nullptr;
    c.onEvent = [](ZR_DataManager* m) { m->m_handled = true; };

    cocos2d::CCObject payload;
    // Set beforehand to show that it is cleared before the first window; otherwise the walk would
    // count as handled at once.
    manager.m_handled = true;
    manager.callUi(7, &payload);
    EXPECT_EQ((std::vector<std::string>{"a:7+", "b:7+", "c:7+"}), log);
    EXPECT_TRUE(manager.m_handled);

    // A window that changes the map while it handles: a removed window is not
    // offered the event, one added after the current name is.
    log.clear();
    // Otherwise c would end the walk again and neither d nor the added e would be reached.
    c.onEvent = nullptr;
    EventWindow e("e", &log, &manager);
    // The map changes while a is being served, so the walk must not hold on to an entry across the
    // call. It goes on from the name: after a comes c, as b is gone.
    a.onEvent = [&](ZR_DataManager* m) {
        m->m_windows.erase("b");
        m->m_windows["e"] = &e;
    };
    manager.callUi(8, nullptr);
    EXPECT_EQ((std::vector<std::string>{"a:8", "c:8", "d:8", "e:8"}), log);
    EXPECT_FALSE(manager.m_handled);
}

}  // namespace test_datamanager
