#ifndef ZR_TESTS_RAID_RAID_TEST_SUPPORT_H
#define ZR_TESTS_RAID_RAID_TEST_SUPPORT_H

// Raid replies written as hex (shared with the fuzz seeds): ranking rows, the
// last report of a world boss, HuaRong rankings and the card-flip claim, the
// Changban state and pass reward.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HexBytes.h"
#include "Scenario.h"

namespace raidtest {

using zrtest::HexOf;

inline std::string U8(unsigned long long v) { return HexOf(v, 1); }
inline std::string U16(unsigned long long v) { return HexOf(v, 2); }
inline std::string U32(unsigned long long v) { return HexOf(v, 4); }

// A text: its u16 byte count, then the UTF-8 bytes.
inline std::string Text(const std::string& text)
{
    std::string out = U16(text.size());
    for (unsigned char c : text)
        out += HexOf(c, 1);
    return out;
}

typedef std::vector<std::pair<std::string, unsigned int> > Harms;

// u16 count of {name, u32 damage}: the ranking of 11218 and inside 11213.
inline std::string HarmRows(const Harms& rows)
{
    std::string out = U16(rows.size());
    for (const auto& r : rows)
        out += Text(r.first) + U32(r.second);
    return out;
}

// 11213: boss level, duration, max HP, the ranking, the lucky names.
inline std::string LastWin(unsigned short level, unsigned int seconds, unsigned int maxHp, const Harms& rows,
                           const std::vector<std::string>& lucky)
{
    std::string out = U16(level) + U32(seconds) + U32(maxHp) + HarmRows(rows) + U16(lucky.size());
    for (const std::string& name : lucky)
        out += Text(name);
    return out;
}

struct RankRow
{
    std::string name;
    unsigned short score;
    unsigned int roleID;
};

// 11312 / 11314: star tier, then the counted rows.
inline std::string RankList(unsigned char star, const std::vector<RankRow>& rows)
{
    std::string out = U8(star) + U16(rows.size());
    for (const RankRow& r : rows)
        out += Text(r.name) + U16(r.score) + U32(r.roleID);
    return out;
}

// 11305: a run in progress.
inline std::string RunOn(unsigned short stage, unsigned short attack, unsigned short hp, unsigned int morale,
                         unsigned short d1, unsigned short d2, unsigned short d3, unsigned short reward,
                         unsigned char tries, unsigned char result)
{
    return U16(stage) + U16(attack) + U16(hp) + U32(morale) + U16(d1) + U16(d2) + U16(d3) + U16(reward) + U8(tries) +
           U8(result);
}

struct Face
{
    unsigned short kind;
    unsigned int value;
    unsigned short count;
    unsigned char flag;
};

// 11371: result, the counted card faces, the counted reward entries.
inline std::string CardClaim(unsigned char result, const std::vector<Face>& faces, const std::vector<Face>& rewards)
{
    std::string out = U8(result) + U16(faces.size());
    for (const Face& f : faces)
        out += U16(f.kind) + U32(f.value) + U16(f.count) + U8(f.flag);
    out += U16(rewards.size());
    for (const Face& r : rewards)
        out += U16(r.kind) + U32(r.value) + U16(r.count) + U8(0);
    return out;
}

// 13404 result 1 with the six Changban fields.
inline std::string CbInfo(unsigned char times, unsigned char buff, unsigned char pass, unsigned short dungeon,
                          unsigned short gold, unsigned char rank)
{
    return U8(1) + U8(times) + U8(buff) + U8(pass) + U16(dungeon) + U16(gold) + U8(rank);
}

struct Bundle
{
    unsigned int coin, roleExp, gerExp, gold, reputation;
    std::vector<std::pair<unsigned short, unsigned short> > items;  // id, count
    std::vector<unsigned short> gers;                               // type ids
};

// One reward bundle in its wire layout.
inline std::string BundleHex(const Bundle& b)
{
    std::string out = U32(b.coin) + U32(b.roleExp) + U32(b.gerExp) + U32(b.gold) + U32(b.reputation);
    out += U16(b.items.size());
    for (const auto& item : b.items)
        out += U16(item.first) + U8(1) + U8(0) + U16(item.second);
    out += U16(b.gers.size());
    for (unsigned short ger : b.gers)
        out += U16(0) + U16(1) + U16(ger);
    return out;
}

// 13410: result, then the counted bundles.
inline std::string PassReward(unsigned char result, const std::vector<Bundle>& bundles)
{
    std::string out = U8(result) + U16(bundles.size());
    for (const Bundle& b : bundles)
        out += BundleHex(b);
    return out;
}

// The shipped demo scenario played at the server time `now`: each answer's
// frames as (message id, payload hex).
class DemoReplies
{
public:
    explicit DemoReplies(unsigned long long now) : m_now(now)
    {
        zrdemo::Scenario scenario;
        m_loaded = scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", m_error);
        m_demo.reset(new zrdemo::Responder(scenario, now));
    }
    bool loaded() const { return m_loaded; }
    const std::string& error() const { return m_error; }
    std::vector<std::pair<unsigned short, std::string> > answer(unsigned short request, const std::string& payload = "")
    {
        std::vector<std::pair<unsigned short, std::string> > out;
        const zrdemo::Bytes all = m_demo->answer(request, zrtest::HexBytes(payload), m_now).frames;
        for (size_t at = 0; at + 5 <= all.size();)
        {
            const size_t length = ((size_t)all[at] << 8) | all[at + 1];
            if (length < 5 || at + length > all.size())
                break;
            const unsigned short id = (unsigned short)((all[at + 3] << 8) | all[at + 4]);
            out.push_back({id, zrtest::ToHex(zrdemo::Bytes(all.begin() + at + 5, all.begin() + at + length))});
            at += length;
        }
        return out;
    }

private:
    unsigned long long m_now;
    bool m_loaded = false;
    std::string m_error;
    std::unique_ptr<zrdemo::Responder> m_demo;
};

}  // namespace raidtest

#endif
