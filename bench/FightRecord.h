/*
 * Builds the same fight record on each call, so that runs can be compared. fightBytes writes the
 * twelve fighters straight to the output, but gathers the actions in a local list first, in
 * playing order, because they go out reversed behind their count. put16 and put32 append numbers
 * high byte first; single bytes are pushed directly.
 */
#ifndef ZR_BENCH_FIGHT_RECORD_H
#define ZR_BENCH_FIGHT_RECORD_H

// The wire bytes of a made-up fight for the benchmarks: six fighters a side,
// `kActions` actions of attacks, skills, hits, a death and a revive, won.

#include <vector>

namespace zrbench {

const int kActions = 200;

inline void put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back((unsigned char)(v >> 8));
    out.push_back((unsigned char)v);
}

inline void put32(std::vector<unsigned char>& out, unsigned v)
{
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

// The wire bytes of the fight: fighters, then the actions last to first, then the result.
inline std::vector<unsigned char> fightBytes()
{
    std::vector<unsigned char> out;
    put16(out, 12);
    for (int i = 0; i < 12; ++i)
    {
        // The sign is the side: fighters 0 to 5 get 1 to 6, fighters 6 to 11 get -1 to -6.
        const int pos = i < 6 ? i + 1 : -(i - 5);
        put32(out, 0);
        put32(out, 100 + i);
        put16(out, 10001 + i % 5);
        out.push_back((unsigned char)(signed char)pos);
        put32(out, 50000);
        put32(out, 50000);
        put32(out, 40);
        out.push_back((unsigned char)(i % 13));
    }
    struct A
    {
        signed char actor;
        unsigned char id;
        std::vector<signed char> targets;
        signed char sp;
        int hp;
        unsigned char state;
    };
    std::vector<A> play;
    for (int i = 0; (int)play.size() < kActions; ++i)
    {
        // Sides alternate, each actor facing the same place across: i = 3 gives actor -4 and
        // target 4.
        const signed char actor = (signed char)(i % 2 ? -(1 + i % 6) : 1 + i % 6);
        const signed char target = (signed char)-actor;
        if (i % 5 == 4)
            play.push_back({actor, 3, {target, (signed char)(target > 0 ? 1 : -1)}, -100, 0, 0});
        else
            play.push_back({actor, 2, {target}, 25, 0, 0});
        play.push_back({target, 10, {}, 10, -700, (unsigned char)(i % 7 == 0 ? 0x40 : 0)});
        if (i == 30)
            play.push_back({target, 10, {}, 0, -60000, 0x10});
        if (i == 40)
            play.push_back({target, 9, {}, 0, 20000, 0});
    }
    // 99 rounds of two actions plus the two extra ones already make 200; the resize keeps the list
    // equal to the count written next if the rounds change.
    play.resize(kActions);
    put16(out, kActions);
    for (int i = kActions - 1; i >= 0; --i)
    {
        const A& a = play[i];
        out.push_back((unsigned char)a.actor);
        out.push_back(a.id);
        put16(out, (unsigned)a.targets.size());
        for (signed char t : a.targets)
            out.push_back((unsigned char)t);
        out.push_back((unsigned char)a.sp);
        // A negative value goes out as two's complement: -700 becomes FF FF FD 44.
        put32(out, (unsigned)a.hp);
        out.push_back(a.state);
    }
    out.push_back(1);
    return out;
}

}  // namespace zrbench

#endif
