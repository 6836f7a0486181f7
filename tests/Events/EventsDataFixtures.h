#ifndef ZR_TESTS_EVENTS_DATA_FIXTURES_H
#define ZR_TESTS_EVENTS_DATA_FIXTURES_H

// Reply payloads of the activity manager written as hex, built by concatenation.

#include "HexBytes.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>
#include "ScopedTimeZone.h"

namespace eventsdata {

// The device's time zone pinned for the life of the object.
using FixedZone = zrtest::ScopedTimeZone;

inline std::string U8(unsigned long long v) { return zrtest::HexOf(v, 1); }
inline std::string U16(unsigned long long v) { return zrtest::HexOf(v, 2); }
inline std::string U32(unsigned long long v) { return zrtest::HexOf(v, 4); }
// A string: u16 byte length, then its bytes.
inline std::string Str(const std::string& text)
{
    return U16(text.size()) + (text.empty() ? std::string() : zrtest::ToHex(text.data(), text.size()) + " ");
}

struct Activity {
    unsigned short id;
    std::string icon, name;
};

// 11902.
inline std::string ActivityList(const std::vector<Activity>& list)
{
    std::string out = U16(list.size());
    for (const Activity& a : list)
        out += U16(a.id) + Str(a.icon) + Str(a.name);
    return out;
}

// One unit of 11911 without items, generals or costs, the amounts 1 to 5.
inline std::string PlainUnit(unsigned short drawID, const std::string& text = "", short maxTimes = -1,
                             unsigned short already = 0, unsigned short can = 1)
{
    return U16(drawID) + Str(text) + U16((unsigned short)maxTimes) + U16(already) + U16(can) + U32(1) + U32(2) +
           U32(3) + U32(4) + U32(5);
}
inline std::string NoItems() { return U16(0) + U16(0) + U16(0); }

// 11911: id, type, text, units (each already written), start, stop, value, permanent, reserved.
inline std::string ActivityInfo(unsigned short id, unsigned char type, const std::string& text,
                                const std::vector<std::string>& units, unsigned int start, unsigned int stop,
                                unsigned int value, unsigned char permanent)
{
    std::string out = U16(id) + U8(type) + Str(text) + U16(units.size());
    for (const std::string& u : units)
        out += u;
    return out + U32(start) + U32(stop) + U32(value) + U8(permanent) + U8(0);
}

// One energy window of 11944: id, start, end, energy, claim state, multiple.
inline std::string Window(unsigned char id, unsigned int start, unsigned int end, unsigned char energy = 10,
                          unsigned char isGet = 0, unsigned char multiple = 1)
{
    return U8(id) + U32(start) + U32(end) + U8(energy) + U8(isGet) + U8(multiple);
}

// 11946.
inline std::string Audience(unsigned char isSign, unsigned char days, unsigned char box, unsigned char emperor,
                            const std::string& name)
{
    return U8(isSign) + U8(days) + U8(box) + U8(emperor) + Str(name);
}

}  // namespace eventsdata

#endif
