/*
 * Builds reply payloads from plain structs: a test sets the fields it cares about and leaves the
 * rest at their defaults, then one function per block joins them in wire order, each at a fixed
 * byte width with the high byte first. Texts and lists carry a two-byte count in front, so larger
 * blocks are joined from smaller ones: `info` holds a `group`, which holds `groupBlock`s, which
 * start with `head`. Nothing is checked here, so a changed width or order has to match what the
 * manager reads.
 */
#ifndef ZR_TESTS_CROSSSERVER_LADDER_TEST_SUPPORT_H
#define ZR_TESTS_CROSSSERVER_LADDER_TEST_SUPPORT_H

// The ladder arena's wire blocks written as hex (shared with the fuzz seeds):
// group, kill-rank and streak-rank fighters, own and public records, and a
// small fight record.

#include <string>
#include <vector>

#include "FightRecordHex.h"
#include "HexBytes.h"

namespace laddertest {

using zrtest::HexOf;

inline std::string str(const std::string& text)
{
    // The length counts bytes, not characters: "对手" is six bytes in UTF-8, so it starts with 00
    // 06.
    std::string out = HexOf(text.size(), 2);
    for (unsigned char c : text)
        out += HexOf(c, 1);
    return out;
}

// Holds the fields of three different blocks, and each block writes only its own: `kills` is lost
// in `groupBlock`. Tests fill it with brace lists, so the member order matters although the wire
// order differs.
struct Fighter
{
    unsigned int roleId;
    std::string name = "对手";
    unsigned int rank = 1;
    unsigned char hp = 100;
    unsigned int protect = 0;
    unsigned short combo = 0;
    unsigned short kills = 0;
    unsigned char still = 0;
    unsigned long long power = 52000;
    unsigned char male = 1;
    unsigned char title = 2;
    unsigned short level = 40;
    unsigned short server = 3;
};

// Takes 24 bytes plus the name. Tests that cut a block count on these offsets: the role id is in
// bytes 0 to 3, the power in bytes 4 to 11.
inline std::string head(const Fighter& f)
{
    return HexOf(f.roleId, 4) + HexOf(f.power, 8) + HexOf(f.male, 1) + HexOf(f.title, 1) + HexOf(f.level, 2) +
           str(f.name) + HexOf(f.rank, 4) + HexOf(f.server, 2);
}

inline std::string groupBlock(const Fighter& f)
{
    return head(f) + HexOf(f.hp, 1) + HexOf(f.protect, 4) + HexOf(f.combo, 2);
}
inline std::string killBlock(const Fighter& f) { return head(f) + HexOf(f.kills, 2); }
inline std::string comboBlock(const Fighter& f) { return head(f) + HexOf(f.combo, 2) + HexOf(f.still, 1); }

// An empty vector gives just 00 00, which is a valid list without entries.
template <typename Block>
std::string list(const std::vector<Fighter>& fighters, Block block)
{
    std::string out = HexOf(fighters.size(), 2);
    for (const Fighter& f : fighters)
        out += block(f);
    return out;
}
inline std::string group(const std::vector<Fighter>& fighters) { return list(fighters, groupBlock); }

struct Info
{
    unsigned char war = 1;
    unsigned int end = 1700090000;
    unsigned char groupId = 4;
    unsigned char registered = 1;
    unsigned char left = 5;
    std::vector<Fighter> fighters;
    unsigned int recovery = 1700000600;
    unsigned short gold = 20;
    unsigned char maxTimes = 10;
    unsigned char price = 10;
    unsigned short groups = 8;
};

// Eight bytes stand before the opponents and ten after them, so a cut counted from the end doesn't
// depend on the list.
inline std::string info(const Info& i)
{
    return HexOf(i.war, 1) + HexOf(i.end, 4) + HexOf(i.groupId, 1) + HexOf(i.registered, 1) + HexOf(i.left, 1) +
           group(i.fighters) + HexOf(i.recovery, 4) + HexOf(i.gold, 2) + HexOf(i.maxTimes, 1) + HexOf(i.price, 1) +
           HexOf(i.groups, 2);
}

struct Own
{
    unsigned char atk = 1;
    unsigned char win = 1;
    std::string enemy = "对手";
    unsigned short rank = 3;
    unsigned long long replay = 0x1001;
    unsigned int time = 1700000000;
};

inline std::string own(const Own& r)
{
    return HexOf(r.atk, 1) + HexOf(r.win, 1) + str(r.enemy) + HexOf(r.rank, 2) + HexOf(r.replay, 8) +
           HexOf(r.time, 4);
}

struct Public
{
    unsigned char type = 0;
    std::string winner = "胜者";
    std::string loser = "败者";
    unsigned short combo = 5;
    unsigned short kills = 9;
    unsigned long long replay = 0x2001;
    unsigned int time = 1700000000;
    std::vector<std::pair<unsigned short, unsigned int>> first = {{1, 500}};
    std::vector<std::pair<unsigned short, unsigned int>> second;
};

inline std::string mail(const std::vector<std::pair<unsigned short, unsigned int>>& entries)
{
    std::string out = HexOf(entries.size(), 2);
    for (const auto& e : entries)
        out += HexOf(e.first, 2) + HexOf(e.second, 4);
    return out;
}

// An empty reward list still writes its 00 00 count.
inline std::string pub(const Public& r)
{
    return HexOf(r.type, 1) + str(r.winner) + str(r.loser) + HexOf(r.combo, 2) + HexOf(r.kills, 2) +
           HexOf(r.replay, 8) + HexOf(r.time, 4) + mail(r.first) + mail(r.second);
}

// A fight record: an attacker at 1 and a defender at -1, `hits` hits of the
// attacker, then the result byte.
inline std::string fight(unsigned char result, int hits = 1)
{
    // With `hits` 0 the count is 00 00 and the result follows at once: a fight without actions.
    std::string out =
        zrtest::TwoFightersHex() + " " + HexOf(hits, 2);
    for (int i = 0; i < hits; ++i)
        out += " 01 02 00 01 FF 00 FF FF FF 9C 00";
    return out + " " + HexOf(result, 1);
}

// 14620 with result 0 or 1: count, the fight (when count is not 0), rank,
// coins, new opponents, streaks.
inline std::string challenge(unsigned char result, unsigned short count, const std::string& fightHex,
                             unsigned short rank, unsigned int coins, const std::vector<Fighter>& fighters,
                             unsigned short combo, unsigned short target)
{
    // A count of 0 needs an empty `fightHex`, or the fight's bytes would stand where the rank is
    // read.
    return HexOf(result, 1) + HexOf(count, 2) + fightHex + HexOf(rank, 2) + HexOf(coins, 4) + group(fighters) +
           HexOf(combo, 2) + HexOf(target, 2);
}

}  // namespace laddertest

#endif
