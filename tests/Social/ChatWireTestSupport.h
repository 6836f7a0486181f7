#ifndef ZR_TESTS_SOCIAL_CHAT_WIRE_TEST_SUPPORT_H
#define ZR_TESTS_SOCIAL_CHAT_WIRE_TEST_SUPPORT_H

// Chat message records and the recent list that carries them, written as wire
// bytes in hex text (core only: the fuzz seeds use it too).

#include <string>
#include <vector>

#include "HexBytes.h"

namespace chattest {

using zrtest::HexOf;

// A counted string as the wire carries it.
inline std::string str(const std::string& s)
{
    return HexOf(s.size(), 2) + " " + zrtest::ToHex(std::vector<unsigned char>(s.begin(), s.end()));
}

// One chat message record as 12603 and each entry of 12609 carry it.
struct Said
{
    unsigned char channel;
    std::string name;
    std::string message;
    unsigned long long time;
    unsigned int roleId;
    unsigned char title = 0;
    unsigned char job = 0;
};

inline std::string record(const Said& s)
{
    return HexOf(s.channel, 1) + " " + str(s.name) + " " + str(s.message) + " " + HexOf(s.title, 1) + " " +
           HexOf(s.time, 8) + " " + HexOf(s.roleId, 4) + " " + HexOf(s.job, 1);
}

inline std::string recentList(unsigned char channel, const std::vector<Said>& entries)
{
    std::string out = HexOf(channel, 1) + " " + HexOf(entries.size(), 2);
    for (const Said& s : entries)
        out += " " + record(s);
    return out;
}

}  // namespace chattest

#endif
