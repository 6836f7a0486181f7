/*
 * Turns warehouse records into hex payload text, with info() nesting one entry() per stored record
 * and push() framing a single change. Lists carry a two-byte count ahead of their elements.
 */
#ifndef ZR_TESTS_GUILD_GUILD_STORE_TEST_SUPPORT_H
#define ZR_TESTS_GUILD_GUILD_STORE_TEST_SUPPORT_H

// The warehouse's wire records written as hex (shared with the fuzz seeds).

#include <string>
#include <vector>

#include "HexBytes.h"

namespace storetest {

using zrtest::HexOf;

struct Entry
{
    unsigned long long uid;
    unsigned short typeID;
    unsigned char type;
    std::vector<unsigned int> applicants;
};

inline std::string entry(const Entry& e)
{
    // Thirteen bytes without applicants and four more for each, so two applicants make 21.
    std::string out = HexOf(e.uid, 8) + HexOf(e.typeID, 2) + HexOf(e.type, 1) + HexOf(e.applicants.size(), 2);
    for (unsigned int id : e.applicants)
        out += HexOf(id, 4);
    return out;
}

// 13258 with result 1.
inline std::string info(unsigned char level, unsigned short capacity, unsigned int counted,
                        const std::vector<Entry>& entries)
{
    // counted is written as passed, apart from the number of entries, so the two may differ.
    std::string out = "01" + HexOf(level, 1) + HexOf(capacity, 2) + HexOf(counted, 4) + HexOf(entries.size(), 2);
    for (const Entry& e : entries)
        out += entry(e);
    return out;
}

// 13263: the uid, the operation and its data.
inline std::string push(unsigned long long uid, unsigned char op, const std::string& data = "")
{
    // data is appended unchanged, so it must already be hex; left empty, the message ends after
    // nine bytes.
    return HexOf(uid, 8) + HexOf(op, 1) + data;
}

inline std::string roleIDs(const std::vector<unsigned int>& ids)
{
    std::string out = HexOf(ids.size(), 2);
    for (unsigned int id : ids)
        out += HexOf(id, 4);
    return out;
}

}  // namespace storetest

#endif
