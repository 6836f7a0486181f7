/*
 * Turns small structs with ready defaults into the hex text of server replies, so a test sets just
 * the fields it is about. The fixed-width helpers and the string helper write one value each, and
 * the builders join these in the order the reply has them, so moving a term changes the reply. A
 * list is written as a 16-bit count taken from its vector, followed by its entries. Each byte
 * takes three characters, two digits and a space, which lets tests cut or splice a payload by
 * character position.
 */
#ifndef ZR_TESTS_TIMED_EVENTS_FIXTURES_H
#define ZR_TESTS_TIMED_EVENTS_FIXTURES_H

// Reply payloads of the firecracker, prayer and treasure-house managers written as
// hex, built by concatenation (shared with the fuzz seeds).

#include "HexBytes.h"

#include <string>
#include <utility>
#include <vector>

namespace timedtest {

inline std::string U8(unsigned long long v) { return zrtest::HexOf(v, 1); }
inline std::string U16(unsigned long long v) { return zrtest::HexOf(v, 2); }
inline std::string U32(unsigned long long v) { return zrtest::HexOf(v, 4); }
// The length is in bytes, not characters: "甲" in UTF-8 is written with length 3. ToHex puts no
// space after its last byte, so one is added to let the next piece follow; an empty text is its
// two length bytes alone.
inline std::string Str(const std::string& text)
{
    return U16(text.size()) + (text.empty() ? std::string() : zrtest::ToHex(text.data(), text.size()) + " ");
}

// A reward bundle: five amounts, items (id, count), generals (type id).
struct Bundle {
    unsigned int coin = 0, roleExp = 0, gerExp = 0, gold = 0, reputation = 0;
    std::vector<std::pair<unsigned short, unsigned short>> items;
    std::vector<unsigned short> gers;
};
// An empty bundle still takes 24 bytes: five amounts of 4 and two zero counts of 2. Each item or
// general adds 6 bytes.
inline std::string BundleHex(const Bundle& b)
{
    std::string out = U32(b.coin) + U32(b.roleExp) + U32(b.gerExp) + U32(b.gold) + U32(b.reputation) + U16(b.items.size());
    // Only the id and the count come from the pair; the two bytes between them are fixed at 1 and
    // 0.
    for (const auto& item : b.items)
        out += U16(item.first) + U8(1) + U8(0) + U16(item.second);
    out += U16(b.gers.size());
    // The pair holds no more than the type id, so the two values before it are the same for each
    // general.
    for (unsigned short ger : b.gers)
        out += U16(10) + U16(1) + U16(ger);
    return out;
}
inline std::string EmptyBundle() { return BundleHex(Bundle()); }

// --- firecracker

struct Step {
    unsigned int threshold;
    unsigned char discount;
};

struct CrackerState {
    unsigned char flag = 1;
    std::string name = "爆竹迎春", description = "说明", icon = "event_icon_gift.png";
    // The times must keep this order for the phase tests, which step a clock across 1000, 2000 and
    // 3000.
    unsigned int start = 1000, reward = 2000, close = 3000, serverCount = 0;
    unsigned char marked = 20, traded = 16;
    unsigned int own = 0;
    unsigned char rank = 0, could = 0;
    unsigned short returnGold = 0;
    // Thresholds rise from step to step; the discount tests count on these three values.
    std::vector<Step> steps{{100, 9}, {300, 8}, {600, 7}};
};

// 13102.
inline std::string CrackerOpen(const CrackerState& s)
{
    std::string out = U8(s.flag) + Str(s.name) + Str(s.description) + Str(s.icon) + U32(s.start) + U32(s.reward) +
                      U32(s.close) + U32(s.serverCount) + U8(s.marked) + U8(s.traded) + U32(s.own) + U8(s.rank) +
                      U8(s.could) + U16(s.returnGold) + U16(s.steps.size());
    // The steps end the payload at 5 bytes each, so cutting characters off the end damages the
    // last step first.
    for (const Step& step : s.steps)
        out += U32(step.threshold) + U8(step.discount);
    return out;
}

struct CrackerRow {
    unsigned char rank;
    std::string name;
    unsigned int mark;
    // The reward is written only when this is true.
    bool hasReward;
    Bundle reward;
};

// 13109.
inline std::string CrackerRanks(const std::vector<CrackerRow>& rows)
{
    std::string out = U16(rows.size());
    // The reward is a list of none or one: a count of 0 is followed directly by the next row, a
    // count of 1 by a bundle.
    for (const CrackerRow& r : rows)
        out += U8(r.rank) + Str(r.name) + U32(r.mark) + U16(r.hasReward ? 1 : 0) + (r.hasReward ? BundleHex(r.reward) : "");
    return out;
}

// --- limit-time god

struct PrayInfo {
    unsigned int start = 1000, stop = 2000, end = 3000, prayed = 0;
    unsigned short cost = 25, freeTimes = 1;
    unsigned int payGold = 0, total = 0, rank = 0;
    unsigned short showID = 10005;
    unsigned char showType = 0, deduct = 8;
    unsigned short needLevel = 20;
    unsigned char needVip = 0, isGetReward = 0;
    std::vector<Step> steps{{10, 9}, {50, 8}};
    unsigned int goldPrayTimes = 0;
};

// 14402.
inline std::string PrayInfoHex(const PrayInfo& p)
{
    std::string out = U32(p.start) + U32(p.stop) + U32(p.end) + U32(p.prayed) + U16(p.cost) + U16(p.freeTimes) +
                      U32(p.payGold) + U32(p.total) + U32(p.rank) + U16(p.showID) + U8(p.showType) + U8(p.deduct) +
                      U16(p.needLevel) + U8(p.needVip) + U8(p.isGetReward) + U16(p.steps.size());
    // One more field follows the steps, so a reader has to consume each 5-byte step to find it.
    for (const Step& step : p.steps)
        out += U32(step.threshold) + U8(step.discount);
    return out + U32(p.goldPrayTimes);
}

// 14404 (ten: 14406) with result 1 and the (kind, value) entries.
inline std::string PrayRewards(bool ten, const std::vector<std::pair<unsigned char, unsigned int>>& entries)
{
    // The ten form differs by a single zero byte between the result and the entry count.
    std::string out = U8(1) + (ten ? U8(0) : std::string()) + U16(entries.size());
    for (const auto& e : entries)
        out += U8(e.first) + U32(e.second);
    return out;
}

struct Ticker {
    unsigned char rank;
    unsigned int mark;
    std::string name;
};

// 14408.
inline std::string PrayTicker(const std::vector<Ticker>& lines)
{
    std::string out = U16(lines.size());
    for (const Ticker& t : lines)
        out += U8(t.rank) + U32(t.mark) + Str(t.name);
    return out;
}

// Unlike a firecracker row, this one has its bundle written without a count before it, so an empty
// reward still takes 24 bytes.
struct PrayRanker {
    unsigned char flag;
    unsigned int rank, mark;
    std::string name;
    Bundle reward;
};

// 14412.
inline std::string PrayRanks(const std::vector<PrayRanker>& rows)
{
    std::string out = U16(rows.size());
    for (const PrayRanker& r : rows)
        out += U8(r.flag) + U32(r.rank) + U32(r.mark) + Str(r.name) + BundleHex(r.reward);
    return out;
}

// --- treasure house

struct Card {
    unsigned char position, kind, type, count;
    unsigned int value;
};
// A card is 8 bytes whatever its kind, so a list of sixteen takes 2 + 16 * 8 = 130.
inline std::string CardHex(const Card& c)
{
    return U8(c.position) + U8(c.kind) + U8(c.type) + U8(c.count) + U32(c.value);
}
inline std::string Cards(const std::vector<Card>& cards)
{
    std::string out = U16(cards.size());
    for (const Card& c : cards)
        out += CardHex(c);
    return out;
}

struct HouseState {
    unsigned char status = 1, freeTimes = 3, progress = 1;
    std::vector<unsigned char> opened{1};
    unsigned int end = 5000;
    // Positions need not be consecutive: the list names 1, 3 and 16 only.
    std::vector<Card> cards{{1, 1, 2, 3, 11001}, {3, 2, 0, 0, 0}, {16, 1, 4, 0, 5000}};
    unsigned short oneTimeGold = 20, refreshCoin = 1000;
    unsigned int stop = 4000;
};

// 13003.
inline std::string HouseList(const HouseState& s)
{
    std::string out = U8(s.status) + U8(s.freeTimes) + U8(s.progress) + U16(s.opened.size());
    // Each opened index is followed by a zero byte, so an entry takes two bytes.
    for (unsigned char index : s.opened)
        out += U8(index) + U8(0);
    return out + U32(s.end) + Cards(s.cards) + U16(s.oneTimeGold) + U16(s.refreshCoin) + U32(s.stop);
}

struct Turn {
    std::vector<Card> gained, fresh;
};
// Both lists carry their own count, so a turn with no cards is 4 bytes, not nothing.
inline std::string TurnHex(const Turn& t) { return Cards(t.gained) + Cards(t.fresh); }

// 13007 (ten: 13010) with result 1.
inline std::string Explore(bool ten, unsigned char progress, const std::vector<Turn>& turns)
{
    std::string out = U8(1) + (ten ? U8(0) : std::string()) + U8(progress) + U16(turns.size());
    for (const Turn& t : turns)
        out += TurnHex(t);
    return out;
}

struct Ranker {
    unsigned char kind;
    // The rank is 16 bits wide here but 32 bits in PrayRanker, so the two rows cannot share a
    // builder.
    unsigned short rank;
    unsigned int mark;
    std::string name;
    Bundle reward;
};
inline std::string RankerHex(const Ranker& r)
{
    return U8(r.kind) + U16(r.rank) + U32(r.mark) + Str(r.name) + BundleHex(r.reward);
}

// 13017 with result 1.
inline std::string HouseRanks(unsigned char claimed, const Ranker& self, const std::vector<Ranker>& rows)
{
    // The own row stands before the row count and is not included in it; it is written even when
    // the ranking is empty.
    std::string out = U8(1) + U8(claimed) + RankerHex(self) + U16(rows.size());
    for (const Ranker& r : rows)
        out += RankerHex(r);
    return out;
}

struct BaseBox {
    unsigned char position;
    unsigned int threshold;
    Bundle reward;
};

// 13021.
inline std::string BaseBoxes(const std::vector<BaseBox>& boxes)
{
    std::string out = U16(boxes.size());
    for (const BaseBox& b : boxes)
        out += U8(b.position) + U32(b.threshold) + BundleHex(b.reward);
    return out;
}

}  // namespace timedtest

#endif
