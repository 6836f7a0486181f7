/*
 * Builds the payload text of guild replies by concatenation: plain structs hold one record each,
 * mostly with defaults, and a matching function turns the record into hex. Larger blocks nest
 * smaller ones, so info() appends member() blocks and buildingInfo() goes through option() to
 * reward(). Lists are preceded by a two-byte count taken from the vector. The order of the
 * concatenation is the wire format; the order of the struct fields is not.
 */
#ifndef ZR_TESTS_GUILD_GUILD_DATA_TEST_SUPPORT_H
#define ZR_TESTS_GUILD_GUILD_DATA_TEST_SUPPORT_H

// The guild's wire blocks written as hex (shared with the fuzz seeds): the
// guild info block and its member blocks, a guild of the list, a join
// request, a building option with its reward, and counted strings.

#include <string>
#include <vector>

#include "HexBytes.h"

namespace guildtest {

using zrtest::HexOf;

// A counted string: u16 byte count, then the bytes.
inline std::string str(const std::string& text)
{
    // The count is of bytes, not characters: the two characters of 盟友 take six bytes in UTF-8, so
    // the prefix is 6. Empty text is just a zero count.
    std::string out = HexOf(text.size(), 2);
    // Reading each byte as unsigned keeps values from 0x80 up from turning negative where char is
    // signed.
    for (unsigned char c : text)
        out += HexOf(c, 1);
    return out;
}

// roleId has no default, so the test must set it; fields left out of a braced list keep the values
// below.
struct Member
{
    unsigned int roleId;
    std::string name = "盟友";
    unsigned char office = 0;  // on the wire: 1 the leader, 2 a deputy
    unsigned short level = 30;
    unsigned int joinTime = 1700000000;
    unsigned int contribution = 120;
    unsigned int left = 80;
    unsigned int goldTime = 0;
    unsigned char title = 2;
    unsigned char gender = 1;
    unsigned char online = 1;
    unsigned long long power = 48200;
    unsigned int weekly = 30;
};

inline std::string member(const Member& m)
{
    // The wire order differs from the struct: level follows the online flag, and office and
    // joinTime come near the end. With the default name a block is 46 bytes, 8 for the counted
    // name and 38 fixed.
    return HexOf(m.roleId, 4) + str(m.name) + HexOf(m.contribution, 4) + HexOf(m.left, 4) + HexOf(m.goldTime, 4) +
           HexOf(m.title, 1) + HexOf(m.gender, 1) + HexOf(m.online, 1) + HexOf(m.level, 2) + HexOf(m.power, 8) +
           HexOf(m.office, 1) + HexOf(m.joinTime, 4) + HexOf(m.weekly, 4);
}

struct Info
{
    unsigned int id = 7;
    std::string name = "龙骧营";
    unsigned short level = 1;
    unsigned int creatorId = 90001;
    std::string creatorName = "演示主公";
    unsigned int ownerId = 90001;
    std::string ownerName = "演示主公";
    // Written as given, independently of the length of members: the defaults announce one member
    // yet list none, so a test that needs the two to agree sets both.
    unsigned short memberCount = 1;
    unsigned int experience = 0;
    std::string notice = "";
    std::vector<Member> members;
    unsigned int rank = 3;
    unsigned int created = 1700000000;
    unsigned int warScore = 0;
    unsigned int worldRank = 0;
};

inline std::string info(const Info& g)
{
    std::string out = HexOf(g.id, 4) + str(g.name) + HexOf(g.level, 2) + HexOf(g.creatorId, 4) +
                      str(g.creatorName) + HexOf(g.ownerId, 4) + str(g.ownerName) + HexOf(g.memberCount, 2) +
                      HexOf(g.experience, 4) + str(g.notice) + HexOf(g.members.size(), 2);
    for (const Member& m : g.members)
        out += member(m);
    return out + HexOf(g.rank, 4) + HexOf(g.created, 4) + HexOf(g.warScore, 4) + HexOf(g.worldRank, 4);
}

struct Guild
{
    unsigned int id;
    std::string name = "虎豹骑";
    std::string ownerName = "张辽";
    unsigned short members = 12;
    unsigned short level = 3;
    unsigned int rank = 2;
    std::string notice = "招人";
    unsigned char requested = 0;
    unsigned int ownerId = 50001;
    unsigned int worldRank = 9;
};

inline std::string guild(const Guild& g)
{
    // The owner's id is not next to the owner's name; it follows the requested flag.
    return HexOf(g.id, 4) + str(g.name) + str(g.ownerName) + HexOf(g.members, 2) + HexOf(g.level, 2) +
           HexOf(g.rank, 4) + str(g.notice) + HexOf(g.requested, 1) + HexOf(g.ownerId, 4) + HexOf(g.worldRank, 4);
}

// A page: count and guilds.
inline std::string guilds(const std::vector<Guild>& list)
{
    std::string out = HexOf(list.size(), 2);
    for (const Guild& g : list)
        out += guild(g);
    return out;
}

struct Request
{
    unsigned int roleId;
    unsigned int time;
    std::string name = "新兵";
    unsigned short level = 22;
    unsigned long long power = 30000;
    unsigned int requestId = 1;
};

inline std::string request(const Request& r)
{
    return HexOf(r.roleId, 4) + str(r.name) + HexOf(r.level, 2) + HexOf(r.power, 8) + HexOf(r.time, 4) +
           HexOf(r.requestId, 4);
}

struct ItemView
{
    unsigned short type;
    unsigned short num;
    unsigned char level = 1;
    unsigned char rank = 0;
};

struct GerView
{
    unsigned short type;
    unsigned short quality = 1;
    unsigned short level = 1;
};

struct Option
{
    unsigned short type;
    unsigned char needType = 1;
    unsigned int needValue = 10000;
    unsigned int rice = 50;
    unsigned int contribution = 10;
    unsigned int coin = 0;
    unsigned int roleExp = 0;
    unsigned int gerExp = 0;
    unsigned int gold = 0;
    unsigned int reputation = 20;
    std::vector<ItemView> items;
    std::vector<GerView> gers;
};

// Both counts are written even for empty lists, so the smallest reward is 24 bytes: five four-byte
// amounts and two zero counts.
inline std::string reward(const Option& o)
{
    std::string out = HexOf(o.coin, 4) + HexOf(o.roleExp, 4) + HexOf(o.gerExp, 4) + HexOf(o.gold, 4) +
                      HexOf(o.reputation, 4) + HexOf(o.items.size(), 2);
    // Six bytes per item, with num last although the struct has it second.
    for (const ItemView& i : o.items)
        out += HexOf(i.type, 2) + HexOf(i.level, 1) + HexOf(i.rank, 1) + HexOf(i.num, 2);
    out += HexOf(o.gers.size(), 2);
    // Here type goes last, while an item starts with it.
    for (const GerView& g : o.gers)
        out += HexOf(g.quality, 2) + HexOf(g.level, 2) + HexOf(g.type, 2);
    return out;
}

inline std::string option(const Option& o)
{
    // Rice and contribution belong to the option's own 15 bytes; reputation and the other gains
    // travel inside the reward.
    return HexOf(o.type, 2) + HexOf(o.needType, 1) + HexOf(o.needValue, 4) + HexOf(o.rice, 4) +
           HexOf(o.contribution, 4) + reward(o);
}

// Reply 13233 result 0: the last day, the options and the contribution log
// (name and option type per line).
inline std::string buildingInfo(unsigned int day, const std::vector<Option>& options,
                                const std::vector<std::pair<std::string, unsigned short> >& log)
{
    std::string out = "00 " + HexOf(day, 4) + HexOf(options.size(), 2);
    for (const Option& o : options)
        out += option(o);
    out += HexOf(log.size(), 2);
    for (const auto& line : log)
        out += str(line.first) + HexOf(line.second, 2);
    return out;
}

}  // namespace guildtest

#endif
