/*
 * Writes tournament data as hex text, each number at a fixed width and each text or list behind a
 * two-byte count. The structs carry usable defaults, and the functions nest: `info` writes its
 * matches through `match` and its name lists through `names`, while `priceList` writes
 * `candidate`s and a closing number. The spaces between the pieces are only for reading, and no
 * function checks that its input makes sense together.
 */
#ifndef ZR_TESTS_CROSSSERVER_ONES_WIRE_TEST_SUPPORT_H
#define ZR_TESTS_CROSSSERVER_ONES_WIRE_TEST_SUPPORT_H

// The one-on-one tournament's matches and replies written as wire bytes in hex
// text (core only: the fuzz seeds use it too).

#include <string>
#include <vector>

#include "FightRecordHex.h"
#include "HexBytes.h"

namespace onestest {

using zrtest::HexOf;

// Parses the text to bytes and prints them again, so two spellings of the same bytes become equal
// strings.
inline std::string hex(const std::string& text)
{
    return zrtest::ToHex(zrtest::HexBytes(text));
}

// The length is in bytes, so a single Chinese character in UTF-8 gives 00 03 and three bytes.
inline std::string str(const std::string& s)
{
    return HexOf(s.size(), 2) + " " + zrtest::ToHex(std::vector<unsigned char>(s.begin(), s.end()));
}

// `replays` and `results` are counted separately on the wire and may differ in length; `between`
// makes them match.
struct Match
{
    std::string atk = "甲", def = "乙";
    std::vector<unsigned long long> replays;
    unsigned int atkId = 101, defId = 202;
    unsigned long long atkPower = 5000, defPower = 4000;
    unsigned char round = 3;
    unsigned char atkMale = 1, defMale = 0, atkTitle = 0, defTitle = 0;
    unsigned short atkServer = 1, defServer = 2;
    std::vector<unsigned char> results;
};

// The two lists aren't side by side: replay ids follow the names, then come 33 bytes of fixed
// fields, and the results close the block. The default match, without games, is 47 bytes.
inline std::string match(const Match& m)
{
    std::string out = str(m.atk) + " " + str(m.def) + " " + HexOf(m.replays.size(), 2);
    for (unsigned long long id : m.replays)
        out += " " + HexOf(id, 8);
    out += " " + HexOf(m.atkId, 4) + " " + HexOf(m.defId, 4) + " " + HexOf(m.atkPower, 8) + " " +
           HexOf(m.defPower, 8) + " " + HexOf(m.round, 1) + " " + HexOf(m.atkMale, 1) + " " + HexOf(m.defMale, 1) +
           " " + HexOf(m.atkTitle, 1) + " " + HexOf(m.defTitle, 1) + " " + HexOf(m.atkServer, 2) + " " +
           HexOf(m.defServer, 2) + " " + HexOf(m.results.size(), 2);
    for (unsigned char r : m.results)
        out += " " + HexOf(r, 1);
    return out;
}

// A match of `round` between a and b (role ids ida, idb) whose games went as `results`.
inline Match between(const std::string& a, unsigned int ida, const std::string& b, unsigned int idb,
                     unsigned char round, std::vector<unsigned char> results, unsigned long long firstReplay = 900)
{
    Match m;
    m.atk = a;
    m.def = b;
    m.atkId = ida;
    m.defId = idb;
    m.round = round;
    m.results = results;
    // One replay id per game, counting up: two results with the default start give 900 and 901.
    for (size_t i = 0; i < results.size(); ++i)
        m.replays.push_back(firstReplay + i);
    return m;
}

inline std::string names(const std::vector<std::string>& list)
{
    std::string out = HexOf(list.size(), 2);
    for (const std::string& n : list)
        out += " " + str(n);
    return out;
}

struct Info
{
    unsigned char status = 4;
    unsigned int phaseEnd = 0;
    unsigned short session = 3;
    unsigned char isSign = 0;
    std::vector<Match> matches;
    std::string supportName;
    unsigned int supportPrice = 0, supportServer = 0;
    unsigned char lastType = 0, isPreOver = 0, allServerOk = 1;
    std::vector<std::string> sky, earth;
};

// `supportServer` takes four bytes here, whereas the servers in a match take two. With the
// defaults the reply is 27 bytes, since the empty name and the three empty lists still write their
// counts.
inline std::string info(const Info& i)
{
    std::string out = HexOf(i.status, 1) + " " + HexOf(i.phaseEnd, 4) + " " + HexOf(i.session, 2) + " " +
                      HexOf(i.isSign, 1) + " " + HexOf(i.matches.size(), 2);
    for (const Match& m : i.matches)
        out += " " + match(m);
    out += " " + str(i.supportName) + " " + HexOf(i.supportPrice, 4) + " " + HexOf(i.supportServer, 4) + " " +
           HexOf(i.lastType, 1) + " " + HexOf(i.isPreOver, 1) + " " + HexOf(i.allServerOk, 1) + " " + names(i.sky) +
           " " + names(i.earth);
    return out;
}

struct Candidate
{
    unsigned int roleId = 0;
    std::string name;
    unsigned char male = 1;
    unsigned short level = 40;
    unsigned long long power = 9000, price = 0;
    unsigned char title = 0;
    unsigned short server = 1;
};

// Takes 28 bytes plus the name; power and price are both eight bytes wide.
inline std::string candidate(const Candidate& c)
{
    return HexOf(c.roleId, 4) + " " + str(c.name) + " " + HexOf(c.male, 1) + " " + HexOf(c.level, 2) + " " +
           HexOf(c.power, 8) + " " + HexOf(c.price, 8) + " " + HexOf(c.title, 1) + " " + HexOf(c.server, 2);
}

// `supported` comes after the list, so an empty list still gives six bytes.
inline std::string priceList(const std::vector<Candidate>& list, unsigned int supported)
{
    std::string out = HexOf(list.size(), 2);
    for (const Candidate& c : list)
        out += " " + candidate(c);
    return out + " " + HexOf(supported, 4);
}

// A fight record: an attacker at 1 and a defender at -1, one hit, then the result.
inline std::string fight(unsigned char result)
{
    return zrtest::OneHitFightHex(result);
}

}  // namespace onestest

#endif
