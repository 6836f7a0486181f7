#ifndef ZR_TESTS_GUILDWAR_WAR_TEST_FIXTURE_H
#define ZR_TESTS_GUILDWAR_WAR_TEST_FIXTURE_H

// The guild war manager against a loopback game server: replies handed to it
// as the dispatcher does, the dialogs it asks for recorded, the requests it
// sends read back from the server, the role and its server forced.

#include "../Role/HubScreensTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ShippedResources.h"
#include "SocketTestSupport.h"
#include "WarWireTestSupport.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/GuildWar/ZR_UnionWarDataManager.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"

namespace wartest {

const unsigned int kSelf = 90001;
const unsigned short kOwnServer = 3;

inline std::string text(unsigned int key)
{
    return ZR_TextMgr::getText(std::to_string(key));
}

// Role ids of a side's fighters in array order, "," between.
inline std::string roleIds(ZR_FightUnionData* side)
{
    if (!side)
        return "none";
    std::string out;
    cocos2d::CCArray* list = side->getFighter();
    for (unsigned int i = 0; i < list->count(); ++i)
        out += (i ? "," : "") + std::to_string(static_cast<ZR_UnionFighter*>(list->objectAtIndex(i))->getRoleId());
    return out;
}

class WarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::SocketConnection::setStartDelay(0);
        ZR_Message::setSink(&dialogs);
        zrtest::UseShippedResources();
        cocos2d::extension::SocketClient::getInstance();
        zrtest::PumpFrames(1);
        ASSERT_TRUE(zrtest::ConnectClient(server));
        ZR_RoleData::getInstance()->setUID((int)kSelf);
        ZR_RoleData::getInstance()->setName("演示主公");
        ZR_ServerList::m_nSelectServerid = kOwnServer;
        ZR_GuildDataManager::getInstance();
        war = ZR_UnionWarDataManager::getInstance();
    }
    void TearDown() override
    {
        ZR_UnionWarDataManager::destroyInstance();
        ZR_GuildDataManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        ZR_ServerList::m_nSelectServerid = 0;
        cocos2d::extension::SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
    }

    void deliver(unsigned short id, const std::string& payload) { hubtest::deliver(war, id, payload); }

    // Sends a marker request and waits until the server has it, so that
    // everything sent before it has arrived; returns the server's frame count.
    size_t flush()
    {
        auto markers = [&] {
            std::vector<unsigned short> ids = hubtest::frameIds(server);
            return std::count(ids.begin(), ids.end(), (unsigned short)kMarker);
        };
        const long before = markers();
        zrtest::SendRequest(kMarker);
        EXPECT_TRUE(zrtest::WaitUntil([&] { return markers() > before; }));
        return server.frames().size();
    }
    // The ids of the requests sent while `act` ran (not the heartbeat).
    template <typename F>
    std::vector<unsigned short> sentBy(F act)
    {
        const size_t before = flush();
        act();
        flush();
        std::vector<unsigned short> ids = hubtest::frameIds(server);
        std::vector<unsigned short> out(ids.begin() + (long)std::min(before, ids.size()), ids.end());
        out.erase(std::remove(out.begin(), out.end(), (unsigned short)kMarker), out.end());
        out.erase(std::remove(out.begin(), out.end(), (unsigned short)10013), out.end());
        return out;
    }
    // The payload of the last frame of `id` the server got, as hex.
    std::string lastPayload(unsigned short id)
    {
        std::vector<std::string> frames = hubtest::framesOf(server, id);
        if (frames.empty())
            return "none";
        return frames.back().size() > 15 ? frames.back().substr(15) : std::string();
    }
    std::string lastLite() { return dialogs.lites.empty() ? std::string() : dialogs.lites.back(); }

    // Two sides: own fighters 90001 (the role) and 11, enemy 21 and 22.
    void twoSides()
    {
        Guild own;
        own.fighters = {{kSelf, "演示主公", 1, 1, 2, 3, 0}, {11, "张辽", 0, 1, 3, 3, 0}};
        Guild enemy;
        enemy.familyId = 8;
        enemy.serverId = 4;
        enemy.name = "虎豹骑";
        enemy.fighters = {{21, "许褚", 1, 1, 3, 2, 0}, {22, "典韦", 0, 1, 3, 0, 0}};
        deliver(13509, fighters(own, enemy));
    }

    static constexpr unsigned short kMarker = 9;
    zrtest::LoopbackGameServer server;
    hubtest::Dialogs dialogs;
    ZR_UnionWarDataManager* war = nullptr;
};

}  // namespace wartest

#endif
