#ifndef ZR_TEST_ROLE_SUPPORT_H
#define ZR_TEST_ROLE_SUPPORT_H

// Shared pieces of the role data tests: a dialog recorder, replies handed to
// the role data as the dispatcher does, and the ids of the requests a
// loopback game server received.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_MessageSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace roletest {

struct Dialogs : ZR_MessageSink {
    struct Box {
        std::string title, text, button1, button2;
        cocos2d::CCObject* target;
        cocos2d::SEL_MenuHandler on1, on2;
    };
    std::vector<Box> boxes;
    std::vector<float> waits;
    std::vector<std::string> lites;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char*, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc, cocos2d::CCPoint*) override
    {
        waits.push_back(seconds);
    }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2,
                 cocos2d::CCObject* target, cocos2d::SEL_MenuHandler on1, cocos2d::SEL_MenuHandler on2,
                 cocos2d::CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : "", button2 ? button2 : "",
                         target, on1, on2});
    }
    void clear()
    {
        boxes.clear();
        waits.clear();
        lites.clear();
        removals = 0;
    }
};

// Brings the socket client up against `server`.
inline bool Connect(zrtest::LoopbackGameServer& server)
{
    SocketConnection::setStartDelay(0);
    cocos2d::extension::SocketClient::getInstance();
    zrtest::PumpFrames(1);  // the scheduler's first update of a new timer only starts it
    return zrtest::ConnectClient(server);
}

// Hands `payloadHex` as message `id` to the role data's reply handler.
inline void Deliver(unsigned short id, const std::string& payloadHex)
{
    cocos2d::extension::SocketRequest* request = new cocos2d::extension::SocketRequest();
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(request);
    request->release();
    zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex));
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    ZR_RoleData::getInstance()->onServerMsgRecv(nullptr, response);
    response->release();
}

// The ids of the requests the server received after the first `skip` frames,
// once a marker request (id 2) sent now has arrived behind them.
inline std::vector<unsigned short> RequestIds(zrtest::LoopbackGameServer& server, size_t skip)
{
    zrtest::SendRequest(2);
    EXPECT_TRUE(zrtest::WaitUntil([&] {
        std::vector<zrtest::Bytes> frames = server.frames();
        return frames.size() > skip && frames.back().size() >= 5 && frames.back()[4] == 2 && frames.back()[3] == 0;
    }));
    std::vector<unsigned short> ids;
    std::vector<zrtest::Bytes> frames = server.frames();
    for (size_t i = skip; i + 1 < frames.size(); ++i)
        if (frames[i].size() >= 5) ids.push_back((unsigned short)((frames[i][3] << 8) | frames[i][4]));
    return ids;
}

}  // namespace roletest

#endif
