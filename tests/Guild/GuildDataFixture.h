#ifndef ZR_TESTS_GUILD_GUILD_DATA_FIXTURE_H
#define ZR_TESTS_GUILD_GUILD_DATA_FIXTURE_H

// The guild manager against a loopback game server: replies handed to it as
// the dispatcher does, the dialogs it asks for recorded, and the requests it
// sends read back from the server as message ids and frames.

#include "../Role/HubScreensTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "DataFixtures.h"
#include "GuildDataTestSupport.h"
#include "SocketTestSupport.h"
#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_ChatDataManager.h"

#include "ScopedTimeZone.h"

namespace guildtest {

using ScopedTimeZone = zrtest::ScopedTimeZone;

// The small guild tables of the rule tests, as scrambled twins in the
// fixture folder.
inline void writeTables()
{
    const char* head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    zrtest::WriteScrambledDataFile("xml/coalition_Level.xb",
                                   std::string(head) +
                                       "<t><coalition level=\"1\" personnel=\"20\"/><coalition level=\"2\" "
                                       "personnel=\"25\"/><coalition level=\"2\" personnel=\"99\"/>"
                                       "<other level=\"3\" personnel=\"77\"/><coalition level=\"4\" personnel=\"\"/></t>");
    zrtest::WriteScrambledDataFile("xml/coalition_position.xb",
                                   std::string(head) +
                                       "<t><position type=\"1\" describe=\"盟主\"/><position type=\"2\" "
                                       "describe=\"副盟主\"/><position type=\"2\" describe=\"重复\"/></t>");
    zrtest::WriteScrambledDataFile("xml/coalition_level_exp.xb",
                                   std::string(head) +
                                       "<t><level value=\"1\" exp=\"500\"/><level value=\"2\" exp=\"1000\"/>"
                                       "<level value=\"3\" exp=\"3000\"/><level value=\"3\" exp=\"9\"/></t>");
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

inline void removeTables()
{
    for (const char* name : {"xml/coalition_Level.xb", "xml/coalition_position.xb", "xml/coalition_level_exp.xb"})
        zrtest::RemoveDataFile(name);
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

class GuildDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::SocketConnection::setStartDelay(0);
        ZR_Message::setSink(&dialogs);
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>());
        zrtest::DataFixtureDir();
        writeTables();
        cocos2d::extension::SocketClient::getInstance();
        zrtest::PumpFrames(1);
        ASSERT_TRUE(zrtest::ConnectClient(server));
        ZR_RoleData::getInstance()->setUID(90001);
        ZR_RoleData::getInstance()->setClan(0);
        // The managers the guild's requests go through register first, as at loading.
        ItemManager::getInstance();
        ZR_UnionStorageData::getInstance();
        guild = ZR_GuildDataManager::getInstance();
    }
    void TearDown() override
    {
        ZR_GuildDataManager::destroyInstance();
        ZR_UnionStorageData::destoryInstance();
        ZR_ChatDataManager::destroyInstance();
        ItemManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        cocos2d::extension::SocketClient::destroyInstance();
        removeTables();
        ZR_Message::setSink(nullptr);
    }

    void deliver(unsigned short id, const std::string& payload) { hubtest::deliver(guild, id, payload); }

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
        if (!out.empty() && out.back() == kMarker)
            out.pop_back();
        // Frames run by a test also beat the heart.
        out.erase(std::remove(out.begin(), out.end(), (unsigned short)10013), out.end());
        return out;
    }
    std::vector<unsigned short> sentAfter(unsigned short id, const std::string& payload)
    {
        return sentBy([&] { deliver(id, payload); });
    }
    // The payload of the last frame of `id` the server got, as hex.
    std::string lastPayload(unsigned short id)
    {
        std::vector<std::string> frames = hubtest::framesOf(server, id);
        if (frames.empty())
            return "none";
        return frames.back().size() > 15 ? frames.back().substr(15) : std::string();
    }

    template <typename T>
    T* at(cocos2d::CCArray* array, unsigned int i)
    {
        return i < array->count() ? static_cast<T*>(array->objectAtIndex(i)) : nullptr;
    }
    // Role ids of the members in array order, "," between.
    std::string memberIds()
    {
        std::string out;
        cocos2d::CCArray* list = guild->getGuildMemberArray();
        for (unsigned int i = 0; i < list->count(); ++i)
            out += (i ? "," : "") + std::to_string(at<ZR_GuildMemberTemplete>(list, i)->getMemberRoleID());
        return out;
    }
    std::string giftNames()
    {
        std::string out;
        cocos2d::CCArray* list = guild->getGuildGetEnergyArray();
        for (unsigned int i = 0; i < list->count(); ++i)
            out += std::string(i ? "," : "") + at<ZR_GetActivityTemplete>(list, i)->getGetActivityName();
        return out;
    }
    std::string lastLite() { return dialogs.lites.empty() ? std::string() : dialogs.lites.back(); }
    std::string lastBox() { return dialogs.boxes.empty() ? std::string() : dialogs.boxes.back().text; }

    static constexpr unsigned short kMarker = 9;
    zrtest::LoopbackGameServer server;
    hubtest::Dialogs dialogs;
    ZR_GuildDataManager* guild = nullptr;
};

}  // namespace guildtest

#endif
