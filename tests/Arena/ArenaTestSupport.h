#ifndef ZR_TESTS_ARENA_ARENA_TEST_SUPPORT_H
#define ZR_TESTS_ARENA_ARENA_TEST_SUPPORT_H

// Arena replies written as hex: list entries, the list reply and the challenge
// reply (shared with the fuzz seeds).

#include <string>
#include <vector>

#include "HexBytes.h"
#include "../Upgrade/TreasureRobTestSupport.h"

namespace arenatest {

using zrtest::HexOf;

struct Entry
{
    unsigned int roleID;
    unsigned short rank;
    std::string name = "对手";
    unsigned char male = 1;
    unsigned char level = 30;
    unsigned char title = 2;
    unsigned long long power = 48200;
    std::string guild = "";
};

// One 10802 entry in wire order.
inline std::string entry(const Entry& e)
{
    return HexOf(e.roleID, 4) + HexOf(e.male, 1) + HexOf(e.level, 1) + HexOf(e.title, 1) + robtest::str(e.name) +
           HexOf(e.power, 8) + HexOf(e.rank, 2) + robtest::str(e.guild);
}

// 10802: own rank, count, entries.
inline std::string list(unsigned short own, const std::vector<Entry>& entries)
{
    std::string out = HexOf(own, 2) + HexOf(entries.size(), 2);
    for (const Entry& e : entries)
        out += entry(e);
    return out;
}

// A short fight record: one attacker, one defender, one hit, then the result.
inline std::string fight(unsigned char result) { return robtest::fight(result); }

// 10805 result 1 with one fight record and the new own rank.
inline std::string fightReply(const std::string& fightHex, unsigned short newRank)
{
    return "01 00 01 " + fightHex + HexOf(newRank, 2);
}

}  // namespace arenatest

#endif
