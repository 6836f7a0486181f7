#ifndef ZR_TESTS_UPGRADE_TREASURE_ROB_TEST_SUPPORT_H
#define ZR_TESTS_UPGRADE_TREASURE_ROB_TEST_SUPPORT_H

// Treasure-robbing replies written as hex: compose lists, target records and
// a small fight record (shared with the fuzz seeds).

#include <string>
#include <vector>

#include "FightRecordHex.h"
#include "HexBytes.h"

namespace robtest {

using zrtest::HexOf;

// A u16 byte count and the bytes of `text`.
inline std::string str(const std::string& text)
{
    std::string out = HexOf(text.size(), 2);
    for (unsigned char c : text)
        out += " " + HexOf(c, 1);
    return out + " ";
}

struct Compose
{
    unsigned int id;
    unsigned int state;
    unsigned int value;
};

// The compose list: a u16 count, then id (u8), state (u8), value (u32) each.
inline std::string composeList(const std::vector<Compose>& entries)
{
    std::string out = HexOf(entries.size(), 2);
    for (const Compose& c : entries)
        out += HexOf(c.id, 1) + HexOf(c.state, 1) + HexOf(c.value, 4);
    return out;
}

struct Target
{
    unsigned int roleID;
    std::string name;
    unsigned short material = 0;
    unsigned char male = 1;
    unsigned short level = 30;
    unsigned char title = 2;
    unsigned long long power = 123456;
    unsigned int extra = 9;
    std::string guild = "";
};

inline std::string targetHead(const Target& t)
{
    return HexOf(t.roleID, 4) + HexOf(t.male, 1) + HexOf(t.level, 2) + str(t.name) + HexOf(t.title, 1) +
           HexOf(t.power, 8) + HexOf(t.extra, 4);
}

// One target of the pushed list (10913).
inline std::string target(const Target& t)
{
    return targetHead(t) + str(t.guild);
}

// One rob target (10921): the material before the guild name.
inline std::string target121(const Target& t)
{
    return targetHead(t) + HexOf(t.material, 2) + str(t.guild);
}

inline std::string targets(const std::vector<Target>& list, bool with121)
{
    std::string out = HexOf(list.size(), 2);
    for (const Target& t : list)
        out += with121 ? target121(t) : target(t);
    return out;
}

// A fight record: an attacker at 1 and a defender at -1, one hit of the
// attacker, then the result byte.
inline std::string fight(unsigned char result)
{
    return zrtest::OneHitFightHex(result);
}

// 10916: the dropped u32, the result, the fight marker, the record, the robbed item.
inline std::string fightReply(unsigned char result, unsigned short robbed)
{
    return "00 00 00 2A 01 00 01 " + fight(result) + HexOf(robbed, 2);
}

}  // namespace robtest

#endif
