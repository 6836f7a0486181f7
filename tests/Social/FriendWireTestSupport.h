/*
 * Turns Player values into hex text: player fills one in from an id and a name, record writes its
 * fields in wire order, and list puts a two-byte count before the records.
 */
#ifndef ZR_TESTS_SOCIAL_FRIEND_WIRE_TEST_SUPPORT_H
#define ZR_TESTS_SOCIAL_FRIEND_WIRE_TEST_SUPPORT_H

// Friend records and lists as the wire carries them, in hex text.

#include <string>
#include <vector>

#include "HexBytes.h"

namespace friendwire {

struct Player
{
    unsigned int roleId;
    unsigned char male, level, title;
    std::string name;
    unsigned long long power;
    unsigned int logout;
    std::string guild;
    bool withGuild = true;
};

inline std::string str(const std::string& s)
{
    return zrtest::HexOf(s.size(), 2) + " " + zrtest::ToHex(s.data(), s.size());
}

// With withGuild false the guild field is left out altogether, not written as an empty string.
inline std::string record(const Player& p)
{
    std::string out = zrtest::HexOf(p.roleId, 4) + " " + zrtest::HexOf(p.male, 1) + " " + zrtest::HexOf(p.level, 1) +
                      " " + zrtest::HexOf(p.title, 1) + " " + str(p.name) + " " + zrtest::HexOf(p.power, 8) + " " +
                      zrtest::HexOf(p.logout, 4);
    if (p.withGuild) out += " " + str(p.guild);
    return out;
}

// The count is written as given, so it can differ from the number of records that follow.
inline std::string list(const std::vector<Player>& players, size_t count)
{
    std::string out = zrtest::HexOf(count, 2);
    for (const Player& p : players) out += " " + record(p);
    return out;
}

inline std::string list(const std::vector<Player>& players) { return list(players, players.size()); }

// Power follows the id, so entries differ: id 7 gives 52007.
inline Player player(unsigned int roleId, const std::string& name, const std::string& guild = "")
{
    return Player{roleId, 1, 30, 2, name, 52000ull + roleId, 1700000000u, guild};
}

}  // namespace friendwire

#endif
