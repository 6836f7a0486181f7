/*
 * Encodes the payloads of messages 11952, 11956, 14002 and 13902 as hex text on top of the
 * eventsdata writers. Nested records are encoded first and then joined: Rebate writes an activity
 * with its tiers, and RebateInfo appends such strings behind their count. List counts are taken
 * from the vectors themselves, so a count matches the records after it.
 */
#ifndef ZR_TESTS_EVENTS_GIFT_EVENTS_FIXTURES_H
#define ZR_TESTS_EVENTS_GIFT_EVENTS_FIXTURES_H

// Replies of the gift money, the returning-player event and divining written as hex.

#include "RankMatchFixtures.h"

#include <string>
#include <vector>

namespace giftdata {

using eventsdata::Str;
using eventsdata::U16;
using eventsdata::U32;
using eventsdata::U8;
using rankdata::Bundle;

struct Tier
{
    unsigned char type, ratio;
    unsigned int amount;
};

// One rebate activity on the wire.
inline std::string Rebate(unsigned char id, const std::string& name, unsigned char status,
                          const std::vector<Tier>& tiers, unsigned int start = 1, unsigned int close = 2,
                          unsigned int reward = 3)
{
    // The tier count closes the fixed part, so an activity without tiers ends in a zero count.
    std::string hex = U8(id) + Str(name) + U8(status) + U32(start) + U32(close) + U32(reward) + U16(tiers.size());
    for (const Tier& t : tiers)
        hex += U8(t.type) + U8(t.ratio) + U32(t.amount);
    return hex;
}

// 11952: state, name, description, icon, times and activities.
inline std::string RebateInfo(unsigned char status, const std::string& name, const std::string& describe,
                              const std::string& icon, unsigned int start, unsigned int close,
                              const std::vector<std::string>& activities)
{
    std::string hex = U8(status) + Str(name) + Str(describe) + Str(icon) + U32(start) + U32(close) +
                      U16(activities.size());
    // The entries are appended unchanged and must already be encoded, as Rebate returns them.
    for (const std::string& a : activities)
        hex += a;
    return hex;
}

struct Amounts
{
    unsigned int coin, gold, reputation;
};

// 11956 with result 1 and its reward records.
inline std::string RebateClaimed(const std::vector<Amounts>& rewards)
{
    // An empty vector still reports result 1, followed by a zero count. Two rewards make 1 + 2 + 2
    // * 12 = 27 bytes.
    std::string hex = U8(1) + U16(rewards.size());
    for (const Amounts& a : rewards)
        hex += U32(a.coin) + U32(a.gold) + U32(a.reputation);
    return hex;
}

struct DayRow
{
    unsigned char id;
    Bundle reward;
};

// 14002 with isIback 1.
inline std::string Iback(unsigned char vip, unsigned int stop, unsigned int end, unsigned char days,
                         unsigned int pay, const std::vector<DayRow>& rows, const std::vector<unsigned char>& claimed,
                         unsigned char multi = 2, unsigned char cutoff = 8)
{
    // The wire order differs from the parameter order: multi and cutoff come last in the call but
    // sit between end and days here. The days value is independent of the number of rows.
    std::string hex = U8(1) + U8(vip) + U32(stop) + U32(end) + U8(multi) + U8(cutoff) + U8(days) + U32(pay) +
                      U16(rows.size());
    for (const DayRow& r : rows)
        hex += U8(r.id) + r.reward.hex();
    hex += U16(claimed.size());
    for (unsigned char c : claimed)
        hex += U8(c);
    return hex;
}

// The fields stand in wire order, so a brace initializer reads like the payload. Reordering them
// would silently change what existing initializers mean.
struct Augur
{
    unsigned char limit, times, state, alterLimit, alterTimes;
    unsigned int cost, soul, total;
    unsigned char seen;
};

// 13902 with result 1.
inline std::string AugurInfo(const Augur& a)
{
    return U8(1) + U8(a.limit) + U8(a.times) + U8(a.state) + U8(a.alterLimit) + U8(a.alterTimes) + U32(a.cost) +
           U32(a.soul) + U32(a.total) + U8(a.seen);
}

}  // namespace giftdata

#endif
