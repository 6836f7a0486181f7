#ifndef ZR_TESTS_MINING_FIXTURE_H
#define ZR_TESTS_MINING_FIXTURE_H

// The shipped resources on the portrait stage, the client connected to a
// loopback peer (so that what is sent can be read back), the test mine table,
// a pinned server clock and a recording dialog sink.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../Battle/BattleTestSupport.h"
#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "MiningTestSupport.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include "ZR_TextMgr.h"
#include "platform/CCFileUtils.h"

#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Role/ZR_RoleData.h"

namespace minetest {

struct Dialogs : ZR_MessageSink
{
    std::vector<std::string> lines;
    void removeALLMessage() override { lines.push_back("remove"); }
    void showWait(const char*, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc, cocos2d::CCPoint*) override
    {
        char s[32];
        snprintf(s, sizeof(s), "wait %g", seconds);
        lines.push_back(s);
    }
    void showLite(const char* text) override { lines.push_back(std::string("lite ") + (text ? text : "")); }
    void showBox(const char* title, const char* text, const char* b1, const char* b2, cocos2d::CCObject* target,
                 cocos2d::SEL_MenuHandler on1, cocos2d::SEL_MenuHandler, cocos2d::CCPoint*) override
    {
        lines.push_back(std::string("box ") + (title ? title : "") + "|" + (text ? text : "") + "|" + (b1 ? b1 : "") +
                        "|" + (b2 ? b2 : ""));
        boxTarget = target;
        boxConfirm = on1;
    }
    cocos2d::CCObject* boxTarget = nullptr;
    cocos2d::SEL_MenuHandler boxConfirm = nullptr;
};

inline std::string liteOf(const char* key) { return std::string("lite ") + ZR_TextMgr::getText(key); }

// A received message as the dispatcher hands it to an owner.
inline cocos2d::extension::SocketResponse* makeResponse(unsigned short id, const std::string& payloadHex)
{
    using namespace cocos2d::extension;
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    request->release();
    zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex));
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    return response;
}

template <class Owner>
void deliverTo(Owner* owner, unsigned short id, const std::string& payloadHex = "")
{
    cocos2d::extension::SocketResponse* response = makeResponse(id, payloadHex);
    owner->onServerMsgRecv(nullptr, response);
    response->release();
}

inline ZR_MiningDataManager* mining() { return ZR_MiningDataManager::getInstance(); }

class MiningTest : public battle_test::BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
        zrtest::WriteScrambledDataFile("xml/mine.xb", mineTable());
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        SocketConnection::setStartDelay(0);
        cocos2d::extension::SocketClient::getInstance();
        ASSERT_TRUE(zrtest::ConnectClient(server));
        ZR_MiningDataManager::destoryInstance();
        ZR_Message::setSink(&dialogs);
        ZR_RoleData::getInstance()->setUID(777);
        ZR_RoleData::getInstance()->setName("我");
        setServerTime(100000);
        mark();
    }
    void TearDown() override
    {
        ZR_MiningDataManager::destoryInstance();
        zrtest::RemoveDataFile("xml/mine.xb");
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        BattleTest::TearDown();
    }

    // Sets the server clock as a heartbeat reply does.
    void setServerTime(unsigned int seconds)
    {
        char hex[16];
        snprintf(hex, sizeof(hex), "%08X", seconds);
        deliverTo(cocos2d::extension::SocketClient::getInstance()->getSocketHeartBit(), 10014, hex);
        ASSERT_EQ(seconds, cocos2d::extension::SocketClient::getInstance()->getServerTime());
    }

    // The client's own heartbeat, left out of what the tests read back.
    static const int kHeartbeat = 10013;

    // Starts a new run of sent frames.
    void mark() { from = server.frames().size(); }
    // The frames sent since mark() but the heartbeat, each as "id payload-hex",
    // once `count` of them have arrived (a short settle for frames that should not come).
    std::vector<std::string> sent(size_t count)
    {
        std::vector<std::string> out;
        for (int tries = 0; tries < 40; ++tries)
        {
            out.clear();
            std::vector<zrtest::Bytes> frames = server.frames();
            for (size_t i = from; i < frames.size(); ++i)
            {
                const zrtest::Bytes& f = frames[i];
                if (f.size() < 5 || ((f[3] << 8) | f[4]) == kHeartbeat)
                    continue;
                std::string line = std::to_string((f[3] << 8) | f[4]);
                if (f.size() > 5)
                    line += " " + zrtest::ToHex(zrtest::Bytes(f.begin() + 5, f.end()));
                out.push_back(line);
            }
            if (count && out.size() >= count)
                break;
            server.waitForFrames(frames.size() + 1, count ? 50 : 10);
            if (!count && tries >= 4)
                break;
        }
        return out;
    }
    // Ids only.
    std::vector<unsigned short> sentIds(size_t count)
    {
        std::vector<unsigned short> ids;
        for (const std::string& line : sent(count))
            ids.push_back((unsigned short)std::stoi(line));
        return ids;
    }

    zrtest::LoopbackGameServer server;
    Dialogs dialogs;
    size_t from = 0;
};

}  // namespace minetest

#endif
