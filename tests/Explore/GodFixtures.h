#ifndef ZR_TESTS_EXPLORE_GOD_FIXTURES_H
#define ZR_TESTS_EXPLORE_GOD_FIXTURES_H

// The god challenge's replies written as hex (shared with the fuzz seeds): the
// counters, the challenger choice, one fight with its reward, and the
// ten-times results.

#include <string>
#include <vector>

#include "HexBytes.h"

namespace godtest {

using zrtest::HexOf;

inline std::string U8(unsigned long long v) { return HexOf(v, 1); }
inline std::string U16(unsigned long long v) { return HexOf(v, 2); }
inline std::string U32(unsigned long long v) { return HexOf(v, 4); }

// 12702: free, paid, challenger position, price.
inline std::string Counters(unsigned short free, unsigned short paid, unsigned char pos, unsigned char price)
{
    return U16(free) + U16(paid) + U8(pos) + U8(price);
}

struct Drop
{
    unsigned short id;
    unsigned short count;
};

struct Gain
{
    unsigned int coin = 0;
    unsigned int exp = 0;
    std::vector<Drop> items;
    std::vector<unsigned short> generals;  // template ids, quality 2, level 1
};

// A reward body: coin, experience, no general experience, a further u32, the
// items and the generals.
inline std::string RewardBody(const Gain& g)
{
    std::string out = U32(g.coin) + U32(g.exp) + U16(0) + U32(0) + U16(g.items.size());
    for (const Drop& d : g.items)
        out += U16(d.id) + U8(1) + U8(0) + U16(d.count);
    out += U16(g.generals.size());
    for (unsigned short id : g.generals)
        out += U16(2) + U16(1) + U16(id);
    return out;
}

// A fight record: one fighter on each side, no action, the result.
inline std::string Fight(bool won)
{
    const std::string attacker = U32(0) + U32(1) + U16(10001) + U8(1) + U32(1000) + U32(1000) + U32(0) + U8(0);
    const std::string defender = U32(0) + U32(2) + U16(10002) + U8(0xFF) + U32(800) + U32(800) + U32(0) + U8(0);
    return U16(2) + attacker + defender + U16(0) + U8(won ? 1 : 0);
}

// 12706: result 1, the spare u16, the fight, the reward block and the star score.
inline std::string Once(bool won, const Gain& g)
{
    return U8(1) + U16(0) + Fight(won) + U16(1) + RewardBody(g) + U8(3);
}

struct Result
{
    unsigned char result;
    Gain gain;
};

// 12709: result 1, the count, each fight's result and reward body.
inline std::string TenTimes(const std::vector<Result>& results)
{
    std::string out = U8(1) + U16(results.size());
    for (const Result& r : results)
        out += U8(r.result) + RewardBody(r.gain);
    return out;
}

// Ten fights, the fourth lost, each with coin and experience and one item.
inline std::vector<Result> TenFights()
{
    std::vector<Result> out;
    for (int i = 0; i < 10; ++i)
    {
        Result r;
        r.result = i == 3 ? 0 : 1;
        r.gain.coin = 1000 + 100 * i;
        r.gain.exp = i == 3 ? 0 : 200;
        r.gain.items = {{11002, (unsigned short)(1 + i % 3)}};
        if (i == 9)
            r.gain.generals = {10003};
        out.push_back(r);
    }
    return out;
}

}  // namespace godtest

#endif
