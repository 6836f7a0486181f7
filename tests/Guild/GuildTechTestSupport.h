#ifndef ZR_TESTS_GUILD_GUILD_TECH_TEST_SUPPORT_H
#define ZR_TESTS_GUILD_GUILD_TECH_TEST_SUPPORT_H

// Wire blocks of the guild tech, secret shop and all-zone rank replies,
// written as hex (shared with the fuzz seeds).

#include <algorithm>
#include <string>
#include <vector>

#include "HexBytes.h"

namespace techtest {

// A big-endian number as hex digits without spaces, so that offsets into
// the texts count two digits a byte.
inline std::string HexOf(unsigned long long value, int bytes)
{
    std::string out = zrtest::HexOf(value, bytes);
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

struct Tech
{
    unsigned short id;
    unsigned short level;
    unsigned int bonus;
};

// Reply 14202: the count and the techs.
inline std::string techInfo(const std::vector<Tech>& techs)
{
    std::string out = HexOf(techs.size(), 2);
    for (const Tech& t : techs)
        out += HexOf(t.id, 2) + HexOf(t.level, 2) + HexOf(t.bonus, 4);
    return out;
}

// Reply 10707: the ignored field, the next refresh time and the sell ids.
inline std::string shopInfo(unsigned int next, const std::vector<unsigned short>& ids)
{
    std::string out = HexOf(0, 2) + HexOf(next, 4) + HexOf(ids.size(), 2);
    for (unsigned short id : ids)
        out += HexOf(id, 2);
    return out;
}

struct Bought
{
    unsigned short shop, goods, count;
};

// Reply 10702: the bought counts of every shop.
inline std::string boughtCounts(const std::vector<Bought>& entries)
{
    std::string out = HexOf(entries.size(), 2);
    for (const Bought& b : entries)
        out += HexOf(b.shop, 2) + HexOf(b.goods, 2) + HexOf(b.count, 2);
    return out;
}

inline std::string str(const std::string& text)
{
    std::string out = HexOf(text.size(), 2);
    for (unsigned char c : text)
        out += HexOf(c, 1);
    return out;
}

struct Ranker
{
    unsigned int familyId;
    unsigned short serverId;
    unsigned short level;
    unsigned int rank;
    std::string name;
    std::string owner;
};

inline std::string ranker(const Ranker& r)
{
    return HexOf(r.familyId, 4) + HexOf(r.serverId, 2) + HexOf(r.level, 2) + HexOf(r.rank, 4) + str(r.name) +
           str(r.owner);
}

// Reply 13526: the count and the records.
inline std::string rankList(const std::vector<Ranker>& list)
{
    std::string out = HexOf(list.size(), 2);
    for (const Ranker& r : list)
        out += ranker(r);
    return out;
}

}  // namespace techtest

#endif
