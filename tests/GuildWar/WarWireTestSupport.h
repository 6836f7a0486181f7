#ifndef ZR_TESTS_GUILDWAR_WAR_WIRE_TEST_SUPPORT_H
#define ZR_TESTS_GUILDWAR_WAR_WIRE_TEST_SUPPORT_H

// The guild war's wire blocks written as hex (core only: the fuzz seeds use
// it too): fighters, sides, battle records and the replies that carry them.

#include <string>
#include <vector>

#include "HexBytes.h"

namespace wartest {

using zrtest::HexOf;

// The first `bytes` bytes of a hex text.
inline std::string cut(const std::string& hex, size_t bytes)
{
    std::vector<unsigned char> all = zrtest::HexBytes(hex);
    if (all.size() > bytes)
        all.resize(bytes);
    return zrtest::ToHex(all);
}

// A counted string: u16 byte count, then the bytes.
inline std::string str(const std::string& text)
{
    std::string out = HexOf(text.size(), 2);
    for (unsigned char c : text)
        out += HexOf(c, 1);
    return out;
}

struct Fighter
{
    unsigned int roleId;
    std::string name = "战士";
    unsigned char title = 0;
    unsigned char join = 1;
    unsigned char attacks = 3;
    unsigned char defences = 3;
    unsigned char stars = 0;
};

inline std::string fighter(const Fighter& f)
{
    return HexOf(f.roleId, 4) + str(f.name) + HexOf(f.title, 1) + HexOf(f.join, 1) + HexOf(f.attacks, 1) +
           HexOf(f.defences, 1) + HexOf(f.stars, 1);
}

struct Guild
{
    unsigned int familyId = 7;
    unsigned int serverId = 1;
    std::string name = "龙骧营";
    unsigned int star = 0;
    unsigned int worldRank = 3;
    std::vector<Fighter> fighters;
};

inline std::string guildEntry(const Guild& g)
{
    std::string out = HexOf(g.familyId, 4) + HexOf(g.serverId, 4) + str(g.name) + HexOf(g.star, 4) +
                      HexOf(g.worldRank, 4) + HexOf(g.fighters.size(), 2);
    for (const Fighter& f : g.fighters)
        out += fighter(f);
    return out;
}

// One side: its guild entries.
inline std::string side(const std::vector<Guild>& entries)
{
    std::string out = HexOf(entries.size(), 2);
    for (const Guild& g : entries)
        out += guildEntry(g);
    return out;
}

// The payload of a fighters reply of result 1 with one entry a side.
inline std::string fighters(const Guild& own, const Guild& enemy)
{
    return "01" + side({own}) + side({enemy});
}

struct Record
{
    unsigned char stars = 2;
    unsigned char result = 2;
    std::string attacker = "甲";
    std::string defender = "乙";
    std::string winner = "龙骧营";
    unsigned long long replayId = 1;
    unsigned int attackerId = 1;
    unsigned int defenderId = 2;
};

inline std::string record(const Record& r)
{
    return HexOf(r.stars, 1) + HexOf(r.result, 1) + str(r.attacker) + str(r.defender) + str(r.winner) +
           HexOf(r.replayId, 8) + HexOf(r.attackerId, 4) + HexOf(r.defenderId, 4);
}

inline std::string records(const std::vector<Record>& list)
{
    std::string out = HexOf(list.size(), 2);
    for (const Record& r : list)
        out += record(r);
    return out;
}

struct Info
{
    unsigned char state = 2;
    unsigned char sign = 1;
    unsigned short signNeed = 10;
    unsigned short period = 4;
    unsigned int times[5] = {1000, 2000, 3000, 4000, 5000};
    unsigned int score = 120;
    unsigned short counts[5] = {6, 3, 1, 3, 2};
    unsigned int rank = 9;
    unsigned short scores[3] = {30, 10, 5};
};

// The payload of an information reply of result 1.
inline std::string info(const Info& i)
{
    std::string out = "01 0000" + HexOf(i.state, 1) + HexOf(i.sign, 1) + HexOf(i.signNeed, 2) + HexOf(i.period, 2);
    for (unsigned int t : i.times)
        out += HexOf(t, 4);
    out += HexOf(i.score, 4);
    for (unsigned short c : i.counts)
        out += HexOf(c, 2);
    out += HexOf(i.rank, 4);
    for (unsigned short s : i.scores)
        out += HexOf(s, 2);
    return out;
}

struct Outcome
{
    unsigned char result = 1;
    unsigned short winStar = 5;
    unsigned short emStar = 3;
    unsigned int nowRank = 4;
    unsigned int oldRank = 6;
    unsigned int enemyServer = 2;
    std::string enemyName = "虎豹骑";
};

// One entry of the result reply.
inline std::string outcome(const Outcome& o)
{
    return HexOf(o.result, 1) + HexOf(o.winStar, 2) + HexOf(o.emStar, 2) + HexOf(o.nowRank, 4) +
           HexOf(o.oldRank, 4) + HexOf(o.enemyServer, 4) + str(o.enemyName);
}

// The head of a star push: attacker, defender, a byte and the stars.
inline std::string starPush(unsigned int attacker, unsigned int defender, unsigned short stars)
{
    return HexOf(attacker, 4) + HexOf(defender, 4) + "00" + HexOf(stars, 2);
}

}  // namespace wartest

#endif
