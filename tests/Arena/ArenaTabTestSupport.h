#ifndef ZR_TESTS_ARENA_ARENA_TAB_TEST_SUPPORT_H
#define ZR_TESTS_ARENA_ARENA_TAB_TEST_SUPPORT_H

// The arena tab, its ranking list and its top-eight list from their shipped
// layouts on the phone stage, over an arena list filled by hand, a recording
// dialog service and a loopback server.

#include <algorithm>
#include <string>
#include <vector>

#include "../General/GeneralScreensTestSupport.h"
#include "FightRecordHex.h"

#include "cocoa/CCArray.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Social/ZR_FriendManager.h"
#include "Game/Social/ZR_MailData.h"

namespace arenatab {

using zrtest::HexOf;

// Hex text in the one spelling the tests compare.
inline std::string hex(const std::string& text)
{
    return zrtest::ToHex(zrtest::HexBytes(text));
}

// A counted string as the wire carries it.
inline std::string str(const std::string& s)
{
    return HexOf(s.size(), 2) + " " + zrtest::ToHex(zrtest::Bytes(s.begin(), s.end()));
}

// A fight record: an attacker at 1 and a defender at -1, one hit of the
// attacker, then the result byte.
inline std::string fight(unsigned char result)
{
    return zrtest::OneHitFightHex(result);
}

// One top-eight entry of 10807.
struct Top8
{
    std::string name1, name2;
    unsigned short value1, value2;
    unsigned long long replayId;
    unsigned int time;
};

inline std::string top8Entry(const Top8& e)
{
    return str(e.name1) + " " + str(e.name2) + " " + HexOf(e.value1, 2) + " " + HexOf(e.value2, 2) + " " +
           HexOf(e.replayId, 8) + " " + HexOf(e.time, 4);
}

inline std::string top8Reply(const std::vector<Top8>& entries, size_t count)
{
    std::string out = HexOf(count, 2);
    for (const Top8& e : entries)
        out += " " + top8Entry(e);
    return out;
}

// n entries, "攻方i"/"守方i", replay id 7000 + i.
inline std::vector<Top8> top8Entries(unsigned int n)
{
    std::vector<Top8> out;
    for (unsigned int i = 0; i < n; ++i)
        out.push_back({"攻方" + std::to_string(i), "守方" + std::to_string(i), (unsigned short)(i + 1), 0,
                       7000ull + i, 0});
    return out;
}

class ArenaTabTest : public gerscreens::GeneralScreensTest
{
protected:
    void SetUp() override
    {
        gerscreens::GeneralScreensTest::SetUp();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setUID(kOwnId);
        role->setName("本人");
        role->setPVPTimes(10);
        // The managers register before any screen, as the loading scene makes them.
        ZR_DataPVPManager::getInstance();
        ZR_MailData::getInstance();
        ZR_FriendManager::getInstance();
        ZR_MoneyEevntManager::getInstance();
    }
    void TearDown() override
    {
        gerscreens::GeneralScreensTest::TearDown();
        ZR_DataPVPManager::destroyInstance();
        ZR_MailData::destroyInstance();
        ZR_FriendManager::destroyInstance();
        ZR_MoneyEevntManager::destroyInstance();
    }

    // A player appended to the manager's list.
    ZR_DataPVPRank* addRank(unsigned int roleId, unsigned short rank, bool canFight, const std::string& name = "对手",
                            const std::string& guild = "")
    {
        ZR_DataPVPRank* r = new ZR_DataPVPRank();
        r->setRoleID(roleId);
        r->setRoleRank(rank);
        r->setCanFight(canFight);
        r->setRoleLevel(30);
        r->setRoleFightPower(48200);
        r->setRoleName(name.c_str());
        r->setUnionName(guild.c_str());
        ZR_DataPVPManager::getInstance()->getPVPRankArray()->addObject(r);
        r->release();
        return r;
    }
    // The list of a player at `own`: ranks 1-10, then the 20 above, then the own row
    // (as the manager appends it), CanFight by the challenge rule.
    void fillAround(unsigned short own)
    {
        ZR_DataPVPManager* arena = ZR_DataPVPManager::getInstance();
        arena->getPVPRankArray()->removeAllObjects();
        arena->setRoleRank(own);
        for (unsigned short r = 1; r <= 10; ++r)
            addRank(40000 + r, r, ZR_DataPVPManager::canFight(own, r), "对手" + std::to_string(r));
        for (unsigned short r = own - 20; r < own; ++r)
            addRank(40000 + r, r, ZR_DataPVPManager::canFight(own, r), "对手" + std::to_string(r));
        addRank(kOwnId, own, false, "本人");
    }

    // A reply handed to each owner in turn, as the dispatcher does in registration order.
    template <class... Owners>
    void reply(unsigned short id, const std::string& payload, Owners*... owners)
    {
        cocos2d::extension::SocketResponse* r = gerscreens::makeResponse(id, payload);
        int dummy[] = {0, (owners->onServerMsgRecv(nullptr, r), 0)...};
        (void)dummy;
        r->release();
    }
    // The payloads of the frames of one message id the server got, as hex.
    std::vector<std::string> sent(unsigned short id)
    {
        std::vector<std::string> out;
        for (const zrtest::Bytes& f : peer->frames())
            if (f.size() >= 5 && ((f[3] << 8) | f[4]) == id)
                out.push_back(zrtest::ToHex(zrtest::Bytes(f.begin() + 5, f.end())));
        return out;
    }
    bool waitFor(unsigned short id, size_t count) { return gerscreens::waitForFramesOf(*peer, id, count); }
    // Every frame sent before has arrived: a heartbeat goes out behind them as a fence.
    // It carries a byte the game's own beats never carry, so that a beat the game sent
    // by itself, still on its way, is not taken for the fence.
    void fence()
    {
        auto marks = [this] {
            std::vector<std::string> beats = sent(10013);
            return (size_t)std::count(beats.begin(), beats.end(), std::string(kFenceMark));
        };
        const size_t before = marks();
        zrtest::SendRequest(10013, zrtest::HexBytes(kFenceMark));
        ASSERT_TRUE(zrtest::WaitUntil([&] { return marks() >= before + 1; }));
    }
    static constexpr const char* kFenceMark = "FE";

    static const unsigned int kOwnId = 30001;
};

}  // namespace arenatab

#endif
