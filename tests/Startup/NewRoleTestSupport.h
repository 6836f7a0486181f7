#ifndef ZR_TESTS_NEW_ROLE_TEST_SUPPORT_H
#define ZR_TESTS_NEW_ROLE_TEST_SUPPORT_H

// Shared pieces of the new-player road's tests: the socket client against the
// loopback game server, the shipped layouts and tables, a recording dialog
// sink, frames by hand and the frames the peer got.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "SerBuffer.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCFileUtils.h"

#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "sprite_nodes/CCSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "sprite_nodes/CCSprite.h"

namespace newrole_test {

struct FakeDialogs : ZR_MessageSink {
    struct Box {
        std::string title, text, button;
    };
    struct Wait {
        float seconds;
        cocos2d::CCObject* target;
        cocos2d::SEL_CallFunc callback;
    };
    std::vector<Box> boxes;
    std::vector<Wait> waits;
    std::vector<std::string> lites;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char*, float seconds, cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback,
                  cocos2d::CCPoint*) override
    {
        waits.push_back({seconds, target, callback});
    }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button, const char*, cocos2d::CCObject*,
                 cocos2d::SEL_MenuHandler, cocos2d::SEL_MenuHandler, cocos2d::CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button ? button : ""});
    }
    void clear()
    {
        boxes.clear();
        waits.clear();
        lites.clear();
        removals = 0;
    }
};

inline unsigned short idOf(const zrtest::Bytes& frame)
{
    return frame.size() >= 5 ? (unsigned short)((frame[3] << 8) | frame[4]) : 0;
}

inline std::string payloadOf(const zrtest::Bytes& frame)
{
    return frame.size() > 5 ? zrtest::ToHex(zrtest::Bytes(frame.begin() + 5, frame.end())) : "";
}

// The first child of the running scene that is a T, or null.
template <class T>
T* onRunningScene()
{
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (!scene || !scene->getChildren())
        return nullptr;
    for (unsigned int i = 0; i < scene->getChildren()->count(); ++i)
        if (T* t = dynamic_cast<T*>((cocos2d::CCNode*)scene->getChildren()->objectAtIndex(i)))
            return t;
    return nullptr;
}

// A first child of `node` that is a T, or null.
template <class T>
T* childOf(cocos2d::CCNode* node)
{
    if (!node || !node->getChildren())
        return nullptr;
    for (unsigned int i = 0; i < node->getChildren()->count(); ++i)
        if (T* t = dynamic_cast<T*>((cocos2d::CCNode*)node->getChildren()->objectAtIndex(i)))
            return t;
    return nullptr;
}

// A reply handler's buffer for a wire frame given in hex, read up to the end
// of its message id, as the screens' onServerMsgRecv leave it for their sc_.
inline std::unique_ptr<SerBuffer> ReplyAfterId(const std::string& wireFrameHex)
{
    std::unique_ptr<SerBuffer> buffer(new SerBuffer());
    zrtest::FillReplyBuffer(*buffer, wireFrameHex);
    unsigned short id = 0;
    buffer->SkipUINT16();
    buffer->SkipUINT8();
    buffer->ReadUINT16(&id);
    return buffer;
}

class NewRoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        zrtest::UseShippedResources();
        ZR_Message::setSink(&dialogs);
        zr_test::presentEmptyScene();
        client = cocos2d::extension::SocketClient::getInstance();
        server.answer(10013, zrtest::HexBytes("00 09 00 27 1E 00 00 10 00"));
        ASSERT_TRUE(zrtest::ConnectClient(server));
        first = server.frames().size();
    }
    void TearDown() override
    {
        // The scenes of a test go before the client and the managers they hold.
        zr_test::presentEmptyScene();
        zr_test::runFrame(0.0f);
        ZR_SceneLoading* cleaner = new ZR_SceneLoading();
        cleaner->clearData();
        cleaner->release();
        cocos2d::extension::SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    // Frames of `dt` until `pred` holds, letting the threads catch up in between.
    bool framesUntil(const std::function<bool()>& pred, int limit = 2000, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < limit; ++i) {
            if (pred())
                return true;
            zrtest::PumpFrames(1, dt);
            zrtest::WaitUntil([&] { return pred() || client->pendingResponseCount() > 0; }, 5);
        }
        return pred();
    }
    // "payload" of each frame with this id the peer got since the test began.
    std::vector<std::string> sent(unsigned short id)
    {
        std::vector<std::string> out;
        std::vector<zrtest::Bytes> all = server.frames();
        for (size_t i = first; i < all.size(); ++i)
            if (idOf(all[i]) == id)
                out.push_back(payloadOf(all[i]));
        return out;
    }
    // Waits until the peer has `count` frames of this id.
    bool waitSent(unsigned short id, size_t count)
    {
        return zrtest::WaitUntil([&] { return sent(id).size() >= count; }, 5000);
    }

    FakeDialogs dialogs;
    zrtest::LoopbackGameServer server;
    cocos2d::extension::SocketClient* client = nullptr;
    size_t first = 0;
};

}  // namespace newrole_test

#endif
