/*
 * Builds hex text for the boss payloads by joining pieces in wire order. One helper writes a
 * number at a fixed byte width, another puts a two-byte length before a text, and the record
 * builders chain these. The two reply builders put a count taken from the list before their
 * records, so a test can cut the finished text or write its own count to get a damaged reply.
 */
#ifndef ZR_TESTS_GUILDWAR_GUILD_BOSS_TEST_SUPPORT_H
#define ZR_TESTS_GUILDWAR_GUILD_BOSS_TEST_SUPPORT_H

// Wire blocks of the guild boss replies and pushes, written as hex (shared
// with the fuzz seeds).

#include <string>
#include <vector>

#include "HexBytes.h"

namespace bosstest {

inline std::string h(unsigned long long value, int bytes)
{
    return zrtest::HexOf(value, bytes);
}

inline std::string str(const std::string& text)
{
    std::string out = h(text.size(), 2);
    // Through unsigned char a byte above 0x7F stays 128 to 255 when widened; a signed char would
    // turn negative.
    for (unsigned char c : text)
        out += h(c, 1);
    return out;
}

struct Slot
{
    unsigned pos = 1, isOpen = 1, attackTimes = 0, state = 0, level = 0, bossTypeID = 10011;
    unsigned startTime = 0;
    unsigned long long curHp = 0, maxHp = 0;
    unsigned maxAttackTimes = 3, isKilled = 0, fightDuration = 0, fightTime = 0;
};

// One slot record: 39 bytes.
inline std::string slot(const Slot& s)
{
    return h(s.pos, 1) + h(s.isOpen, 1) + h(s.attackTimes, 1) + h(s.state, 1) + h(s.level, 2) + h(s.bossTypeID, 2) +
           h(s.startTime, 4) + h(s.curHp, 8) + h(s.maxHp, 8) + h(s.maxAttackTimes, 1) + h(s.isKilled, 1) +
           h(s.fightDuration, 4) + h(s.fightTime, 4);
}

// Reply 14302 with result 1.
inline std::string baseInfo(const std::vector<Slot>& slots)
{
    std::string out = h(1, 1) + h(slots.size(), 2);
    for (const Slot& s : slots)
        out += slot(s);
    return out;
}

struct Rank
{
    // Tests fill this by position, so the field order matters.
    unsigned unitID;
    unsigned rank;
    unsigned long long harm;
    std::string name;
};

inline std::string rank(const Rank& r)
{
    return h(r.unitID, 4) + h(r.rank, 1) + h(r.harm, 8) + str(r.name);
}

// Reply 14315 with result 1.
inline std::string rankList(const std::vector<Rank>& ranks)
{
    // The count follows two single bytes, so the first entry starts at byte 4.
    std::string out = h(1, 1) + h(7, 1) + h(ranks.size(), 2);
    for (const Rank& r : ranks)
        out += rank(r);
    return out;
}

// Push 14317: a member's attack.
inline std::string attackPush(const std::string& name, unsigned long long damage, unsigned pos)
{
    return str(name) + h(damage, 8) + h(pos, 1);
}

}  // namespace bosstest

#endif
