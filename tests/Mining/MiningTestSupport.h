/*
 * Builds the payloads of mining replies as hex text, which tests hand to the code that decodes
 * them. Numbers go through HexOf with a width in bytes, texts through str(), and a list is a
 * two-byte count followed by its entries. The order in which the pieces are joined is the order on
 * the wire, so a changed width or place shifts the fields behind it. The structs carry defaults,
 * so a test spells out the leading fields it cares about.
 */
#ifndef ZR_TESTS_MINING_TEST_SUPPORT_H
#define ZR_TESTS_MINING_TEST_SUPPORT_H

// Mining replies written as hex (shared with the fuzz seeds), a recording
// dialog sink, and a fixture with the client connected to a loopback peer.

#include <string>
#include <vector>

#include "FightRecordHex.h"
#include "HexBytes.h"

namespace minetest {

using zrtest::HexOf;

// A u16 byte count and the bytes of `text`.
inline std::string str(const std::string& text)
{
    // size() counts bytes, not characters: 甲 takes three bytes in UTF-8, so its count is 00 03.
    std::string out = HexOf(text.size(), 2);
    // The loop variable is unsigned because a plain char may be signed, and a UTF-8 byte such as
    // E7 would then widen to a negative number.
    for (unsigned char c : text)
        out += " " + HexOf(c, 1);
    return out + " ";
}

// Filled by position: {9, "张三"} sets owner and name and leaves the rest at their defaults. A field
// put in the middle would shift the longer initialisers in the tests.
struct Mine
{
    unsigned int owner;
    std::string ownerName;
    std::string guardName = "";
    unsigned int guardLevel = 30;
    unsigned int guardPower = 5000;
    unsigned int type = 1;
    unsigned int limit = 3;
    unsigned int attacked = 0;
    unsigned int coin = 800;
    // With the defaults the mine ends 2000 - 1000 = 1000 seconds after the reply was sent; at
    // server time 100000 that is a finish time of 101000.
    unsigned int end = 2000;
    unsigned int sent = 1000;
};

inline std::string mine(const Mine& m)
{
    return HexOf(m.owner, 4) + str(m.ownerName) + str(m.guardName) + HexOf(m.guardLevel, 4) + HexOf(m.guardPower, 4) +
           HexOf(m.type, 4) + HexOf(m.limit, 1) + HexOf(m.attacked, 1) + HexOf(m.coin, 4) + HexOf(m.end, 4) +
           HexOf(m.sent, 4);
}

inline std::string mines(const std::vector<Mine>& list)
{
    std::string out = HexOf(list.size(), 2);
    for (const Mine& m : list)
        out += mine(m);
    return out;
}

struct Partner
{
    unsigned int roleID;
    std::string name;
    unsigned int relation = 1;
    unsigned int level = 20;
    unsigned int power = 3000;
    unsigned int limit = 3;
    unsigned int count = 0;
    std::string guild = "";
};

inline std::string partners(const std::vector<Partner>& list)
{
    std::string out = HexOf(list.size(), 2);
    for (const Partner& p : list)
        out += HexOf(p.roleID, 4) + str(p.name) + HexOf(p.relation, 1) + HexOf(p.level, 4) + HexOf(p.power, 4) +
               HexOf(p.limit, 1) + HexOf(p.count, 1) + str(p.guild);
    return out;
}

struct Report
{
    unsigned long long id;
    unsigned int type = 1;
    std::string attacker = "甲";
    std::string replayAttacker = "";
    std::string defender = "乙";
    unsigned int result = 1;
    unsigned int coin = 300;
    unsigned int time = 1000;
};

inline std::string reports(const std::vector<Report>& list)
{
    std::string out = HexOf(list.size(), 2);
    for (const Report& r : list)
        out += HexOf(r.id, 8) + HexOf(r.type, 1) + str(r.attacker) + str(r.replayAttacker) + str(r.defender) +
               HexOf(r.result, 1) + HexOf(r.coin, 4) + HexOf(r.time, 4);
    return out;
}

// 13709: the own mine.
inline std::string selfMine(unsigned int type, unsigned int lifetime, int guard, const std::vector<unsigned int>& prices,
                            unsigned int freeLimit = 3, unsigned int freeUsed = 1)
{
    // The guard is signed for the caller but goes out as its 32-bit pattern, so -42 becomes FF FF
    // FF D6. The fixed part is 31 bytes long, the price count included, and each price adds four.
    std::string out = HexOf(type, 4) + HexOf(lifetime, 4) + HexOf(1200, 4) + HexOf(15, 1) + HexOf((unsigned int)guard, 4) +
                      HexOf(20, 4) + HexOf(freeLimit, 4) + HexOf(freeUsed, 4) + HexOf(prices.size(), 2);
    for (unsigned int p : prices)
        out += HexOf(p, 4);
    return out;
}

// 13702: result 1, buff and dig deadlines (end, sent), attacks and digs (allowed, made).
inline std::string info(unsigned int buffEnd, unsigned int buffSent, unsigned int digEnd, unsigned int digSent,
                        unsigned int attacks, unsigned int attacked, unsigned int digs, unsigned int dug)
{
    return "01 " + HexOf(buffEnd, 4) + HexOf(buffSent, 4) + HexOf(digEnd, 4) + HexOf(digSent, 4) + HexOf(attacks, 1) +
           HexOf(attacked, 1) + HexOf(digs, 1) + HexOf(dug, 1);
}

// A fight record: an attacker at 1 and a defender at -1, one hit, then the result byte.
inline std::string fight(unsigned char result)
{
    return zrtest::OneHitFightHex(result);
}

// The mine table used by the tests: types 1..8 with stars 1..7 and one of 9.
inline const char* mineTable()
{
    // Each cost is a hundred times the id, which lets a test tell a price taken from this table
    // from one sent in a reply.
    return "<mines>"
           "<mine id=\"1\" name=\"铜矿\" icon=\"a\" star=\"1\" cost=\"100\"/>"
           "<mine id=\"2\" name=\"银矿\" icon=\"b\" star=\"2\" cost=\"200\"/>"
           "<mine id=\"3\" name=\"金矿\" icon=\"c\" star=\"3\" cost=\"300\"/>"
           "<mine id=\"4\" name=\"玉矿\" icon=\"d\" star=\"4\" cost=\"400\"/>"
           "<mine id=\"5\" name=\"晶矿\" icon=\"e\" star=\"5\" cost=\"500\"/>"
           "<mine id=\"6\" name=\"宝矿\" icon=\"f\" star=\"6\" cost=\"600\"/>"
           "<mine id=\"7\" name=\"神矿\" icon=\"g\" star=\"7\" cost=\"700\"/>"
           "<mine id=\"8\" name=\"怪矿\" icon=\"h\" star=\"9\" cost=\"800\"/>"
           "</mines>";
}

}  // namespace minetest

#endif
