#ifndef ZR_TESTS_TRAINING_STAR_GER_TEST_SUPPORT_H
#define ZR_TESTS_TRAINING_STAR_GER_TEST_SUPPORT_H

// Star-slot replies written as hex: slot records and whole reply payloads.

#include <string>
#include <vector>

#include "HexBytes.h"

namespace startest {

using zrtest::HexOf;

struct Record
{
    unsigned int openID;
    unsigned int coin = 0;
    unsigned int repu = 0;
    unsigned short item = 0;
    unsigned short itemNum = 0;
    unsigned char active = 0;
    unsigned char pos = 0;
    std::vector<unsigned short> attris = std::vector<unsigned short>(14, 0);
    unsigned int attack = 0;
    unsigned int hp = 0;
};

// One slot record on the wire (54 bytes).
inline std::string record(const Record& r)
{
    std::string out = HexOf(r.openID, 4) + HexOf(r.coin, 4) + HexOf(r.repu, 4) + HexOf(r.item, 2) +
                      HexOf(r.itemNum, 2) + HexOf(r.active, 1) + HexOf(r.pos, 1);
    for (int i = 0; i < 14; ++i)
        out += HexOf(i < (int)r.attris.size() ? r.attris[i] : 0, 2);
    return out + HexOf(r.attack, 4) + HexOf(r.hp, 4);
}

inline std::string record(unsigned int openID)
{
    Record r;
    r.openID = openID;
    return record(r);
}

// A u16 count and the records of those position ids.
inline std::string records(const std::vector<unsigned int>& openIDs)
{
    std::string out = HexOf(openIDs.size(), 2);
    for (unsigned int id : openIDs)
        out += record(id);
    return out;
}

// 13802: open count, then the records.
inline std::string info(unsigned char openNum, const std::vector<unsigned int>& openIDs)
{
    return HexOf(openNum, 1) + records(openIDs);
}

}  // namespace startest

#endif
