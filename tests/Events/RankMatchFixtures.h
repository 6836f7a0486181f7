#ifndef ZR_TESTS_EVENTS_RANK_MATCH_FIXTURES_H
#define ZR_TESTS_EVENTS_RANK_MATCH_FIXTURES_H

// Ranking-event replies and reward bundles written as hex.

#include "EventsDataFixtures.h"

#include <string>
#include <utility>
#include <vector>

namespace rankdata {

using eventsdata::Str;
using eventsdata::U16;
using eventsdata::U32;
using eventsdata::U8;
inline std::string U64(unsigned long long v) { return zrtest::HexOf(v, 8); }

// A reward bundle: the five amounts, items (template, count) and generals (template).
struct Bundle
{
    unsigned int coin = 0, roleExp = 0, gerExp = 0, gold = 0, reputation = 0;
    std::vector<std::pair<unsigned short, unsigned short>> items;
    std::vector<unsigned short> generals;

    std::string hex() const
    {
        std::string out = U32(coin) + U32(roleExp) + U32(gerExp) + U32(gold) + U32(reputation) + U16(items.size());
        for (const auto& item : items)
            out += U16(item.first) + U8(3) + U8(1) + U16(item.second);
        out += U16(generals.size());
        for (unsigned short g : generals)
            out += U16(2) + U16(10) + U16(g);
        return out;
    }
};

// One list entry: value, rank, name, bundle.
inline std::string Unit(unsigned long long value, unsigned char rank, const std::string& name, const Bundle& bundle)
{
    return U64(value) + U8(rank) + Str(name) + bundle.hex();
}

// A list reply's body: the count and the entries.
inline std::string List(const std::vector<std::string>& units)
{
    std::string out = U16(units.size());
    for (const std::string& u : units)
        out += u;
    return out;
}

// The open reply: stop time, end time, then the list.
inline std::string Open(unsigned int stop, unsigned int end, const std::vector<std::string>& units)
{
    return U32(stop) + U32(end) + List(units);
}

}  // namespace rankdata

#endif
