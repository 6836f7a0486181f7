#ifndef ZR_TESTS_GUILD_GUILD_SCREENS_TEST_SUPPORT_H
#define ZR_TESTS_GUILD_GUILD_SCREENS_TEST_SUPPORT_H

// The guild screens from their shipped layouts on the phone stage, over a
// guild manager filled by replies written as hex, a recording dialog service
// and a loopback server that records what the screens send.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../Role/HubScreensTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/GuildWar/ZR_UnionWarDataManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace guildscreens {

using zrtest::HexOf;

// A counted string as the wire carries it.
inline std::string str(const std::string& s)
{
    std::string out = HexOf(s.size(), 2);
    for (unsigned char c : s)
        out += " " + HexOf(c, 1);
    return out;
}

struct Guild
{
    unsigned int id;
    unsigned int rank;
    std::string name = "某联盟";
    unsigned short level = 2;
    unsigned char requested = 0;
};

// One guild summary block.
inline std::string summary(const Guild& g)
{
    return HexOf(g.id, 4) + " " + str(g.name) + " " + str("盟主") + " " + HexOf(5, 2) + " " + HexOf(g.level, 2) +
           " " + HexOf(g.rank, 4) + " " + str("公告") + " " + HexOf(g.requested, 1) + " " + HexOf(900 + g.id, 4) +
           " " + HexOf(0, 4);
}

// 13206 result 0 with the guilds.
inline std::string listPage(const std::vector<Guild>& guilds)
{
    std::string out = "00 " + HexOf(guilds.size(), 2);
    for (const Guild& g : guilds)
        out += " " + summary(g);
    return out;
}

struct Member
{
    unsigned int roleID;
    unsigned char office;
};

// A guild info block of level `level`, experience `exp`, and members.
inline std::string infoBlock(unsigned short level, unsigned int exp, const std::vector<Member>& members,
                             const std::string& name = "演示联盟", unsigned int worldRank = 0)
{
    std::string out = HexOf(3001, 4) + " " + str(name) + " " + HexOf(level, 2) + " " + HexOf(10001, 4) + " " +
                      str("主公") + " " + HexOf(10001, 4) + " " + str("主公") + " " + HexOf(members.size(), 2) + " " +
                      HexOf(exp, 4) + " " + str("联盟公告") + " " + HexOf(members.size(), 2);
    for (const Member& m : members)
        out += " " + HexOf(m.roleID, 4) + " " + str("成员") + " " + HexOf(0, 4) + " " + HexOf(0, 4) + " " +
               HexOf(0, 4) + " 00 01 01 " + HexOf(25, 2) + " " + HexOf(1000, 8) + " " + HexOf(m.office, 1) + " " +
               HexOf(0, 4) + " " + HexOf(0, 4);
    return out + " " + HexOf(12, 4) + " " + HexOf(0, 4) + " " + HexOf(0, 4) + " " + HexOf(worldRank, 4);
}

struct Option
{
    unsigned short type;
    unsigned char needType;
    unsigned int price;
    unsigned int rice, contribution, reputation, mility;
};

// One building option block with its reward (reputation, and the mility item 21153).
inline std::string option(const Option& o)
{
    std::string reward = HexOf(0, 4) + " " + HexOf(0, 4) + " " + HexOf(0, 4) + " " + HexOf(0, 4) + " " +
                         HexOf(o.reputation, 4) + " " + HexOf(1, 2) + " " + HexOf(21153, 2) + " 00 00 " +
                         HexOf(o.mility, 2) + " " + HexOf(0, 2);
    return HexOf(o.type, 2) + " " + HexOf(o.needType, 1) + " " + HexOf(o.price, 4) + " " + HexOf(o.rice, 4) + " " +
           HexOf(o.contribution, 4) + " " + reward;
}

struct LogEntry
{
    std::string name;
    unsigned short type;
};

// 13233 result 0: the last building day, the options and the log.
inline std::string contributeInfo(unsigned int lastDay, const std::vector<Option>& options,
                                  const std::vector<LogEntry>& log)
{
    std::string out = "00 " + HexOf(lastDay, 4) + " " + HexOf(options.size(), 2);
    for (const Option& o : options)
        out += " " + option(o);
    out += " " + HexOf(log.size(), 2);
    for (const LogEntry& e : log)
        out += " " + str(e.name) + " " + HexOf(e.type, 2);
    return out;
}

// Hex text in the one spelling the frames are compared in.
inline std::string hex(const std::string& text)
{
    return zrtest::ToHex(zrtest::HexBytes(text));
}

// The payload of a recorded frame (after its length, flag and id).
inline std::string payloadOf(const std::string& frameHex)
{
    return frameHex.size() > 15 ? frameHex.substr(15) : std::string();
}

inline std::string text(cocos2d::CCLabelTTF* label)
{
    return label && label->getString() ? label->getString() : "<none>";
}

inline bool shown(cocos2d::CCNode* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

class GuildScreensTest : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        stage = new zr_test::ScopedStage(zr_test::portraitStage());
        ASSERT_TRUE(zrtest::ConnectClient(server));
        scene = cocos2d::CCScene::create();
        cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
        cocos2d::CCDirector::sharedDirector()->mainLoop(0.0f);
        ItemManager::getInstance();
        ZR_UnionWarDataManager::getInstance();
        ZR_GuildDataManager::getInstance();
        ZR_RoleData::getInstance()->setUID(10001);
    }
    void TearDown() override
    {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        director->replaceScene(cocos2d::CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        ZR_GuildDataManager::destroyInstance();
        ZR_UnionWarDataManager::destroyInstance();
        ItemManager::destroyInstance();
        hubtest::HubScreensTest::TearDown();
        delete stage;
    }

    ZR_GuildDataManager* guild() { return ZR_GuildDataManager::getInstance(); }
    void toGuild(unsigned short id, const std::string& payload) { hubtest::deliver(guild(), id, payload); }

    // A window placed on the scene (a logic parent of its own for pushLayer).
    template <class W>
    W* show(W* window)
    {
        if (window)
            scene->addChild(window);
        zrtest::PumpFrames(1, 1.0f / 60.0f);
        return window;
    }

    // Ids of the requests the server got since the last call, once it has
    // at least `expected` new ones.
    std::vector<unsigned short> sent(size_t expected = 0)
    {
        zrtest::WaitUntil([&] { return server.frames().size() >= seen + expected; }, 3000);
        std::vector<unsigned short> all = hubtest::frameIds(server);
        std::vector<unsigned short> out(all.begin() + std::min(seen, all.size()), all.end());
        seen = all.size();
        return out;
    }

    zrtest::LoopbackGameServer server;
    zr_test::ScopedStage* stage = nullptr;
    cocos2d::CCScene* scene = nullptr;
    size_t seen = 0;
};

}  // namespace guildscreens

#endif
