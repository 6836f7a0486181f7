#ifndef ZR_TESTS_ROLE_HUB_SCREENS_TEST_SUPPORT_H
#define ZR_TESTS_ROLE_HUB_SCREENS_TEST_SUPPORT_H

// Shared pieces of the hub screen tests (command menus, campaign container, role
// windows): a recording dialog service, replies handed to an owner as the
// dispatcher does, the server clock, the hub on its shipped layouts and the
// frames the loopback server got.

#include <functional>

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SerBuffer.h"
#include "SocketCallback.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include <functional>

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "touch_dispatcher/CCTouch.h"

#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Events/ZR_DiviningData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "ZR_DescriptionCommonTable.h"
#include <functional>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace hubtest {

struct Dialogs : ZR_MessageSink {
    struct Wait {
        std::string text;
        float seconds;
    };
    struct Box {
        std::string title, text, button1, button2;
        cocos2d::CCObject* target;
        cocos2d::SEL_MenuHandler onButton1, onButton2;
    };
    std::vector<Wait> waits;
    std::vector<float> blockers;
    std::vector<std::string> lites;
    std::vector<Box> boxes;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char* text, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc,
                  cocos2d::CCPoint*) override
    {
        waits.push_back({text ? text : "", seconds});
    }
    void showBlocker(float seconds) override { blockers.push_back(seconds); }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2,
                 cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1, cocos2d::SEL_MenuHandler onButton2,
                 cocos2d::CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : "", button2 ? button2 : "",
                         target, onButton1, onButton2});
    }
};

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
void deliver(Owner* owner, unsigned short id, const std::string& payloadHex = "")
{
    cocos2d::extension::SocketResponse* response = makeResponse(id, payloadHex);
    owner->onServerMsgRecv(nullptr, response);
    response->release();
}

inline std::string hex32(unsigned int v)
{
    char out[16];
    snprintf(out, sizeof(out), "%08X", v);
    return out;
}

// Sets the server clock as a heartbeat reply does.
inline void setServerTime(unsigned int seconds)
{
    using namespace cocos2d::extension;
    SocketHeartBit* heart = SocketClient::getInstance()->getSocketHeartBit();
    ASSERT_NE(nullptr, heart);
    deliver(heart, 10014, hex32(seconds));
    ASSERT_EQ(seconds, SocketClient::getInstance()->getServerTime());
}

// Message ids of the frames the server got, in order.
inline std::vector<unsigned short> frameIds(zrtest::LoopbackGameServer& server)
{
    std::vector<unsigned short> ids;
    for (const zrtest::Bytes& f : server.frames())
        if (f.size() >= 5) ids.push_back((unsigned short)((f[3] << 8) | f[4]));
    return ids;
}

// The frames with one message id, as hex.
inline std::vector<std::string> framesOf(zrtest::LoopbackGameServer& server, unsigned short id)
{
    std::vector<std::string> out;
    for (const zrtest::Bytes& f : server.frames())
        if (f.size() >= 5 && ((f[3] << 8) | f[4]) == id) out.push_back(zrtest::ToHex(f));
    return out;
}

// Waits until the server has `count` frames of `id`.
inline bool waitForFramesOf(zrtest::LoopbackGameServer& server, unsigned short id, size_t count)
{
    return zrtest::WaitUntil([&] { return framesOf(server, id).size() >= count; });
}

// Runs frames (the dispatcher delivers one reply per frame) until `pred` holds.
template <class Pred>
bool pumpUntil(Pred pred)
{
    return zrtest::WaitUntil([&] {
        zrtest::PumpFrames(1, 1.0f / 60.0f);
        return pred();
    });
}

// How many of the ids `owner` is registered for.
inline int registrations(cocos2d::CCObject* owner, const std::vector<int>& ids)
{
    using namespace cocos2d::extension;
    int n = 0;
    cocos2d::CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i) {
        SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
        for (int id : ids)
            if (cb->getProto() == id && cb->getOwner() == owner) ++n;
    }
    return n;
}

template <class T>
std::vector<T*> childrenOf(cocos2d::CCNode* parent)
{
    std::vector<T*> found;
    cocos2d::CCArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* t = dynamic_cast<T*>((cocos2d::CCObject*)children->objectAtIndex(i))) found.push_back(t);
    return found;
}

// A touch at a point of the design space (y up).
inline cocos2d::CCTouch* touchAt(float x, float y)
{
    cocos2d::CCTouch* touch = new cocos2d::CCTouch();
    float height = cocos2d::CCDirector::sharedDirector()->getWinSize().height;
    touch->setTouchInfo(0, x, height - y);
    touch->autorelease();
    return touch;
}

class HubScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace cocos2d;
        ::SocketConnection::setStartDelay(0);
        zrtest::UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_Message::setSink(&dialogs);
        CCDirector* director = CCDirector::sharedDirector();
        CCScene* empty = CCScene::create();
        if (director->getRunningScene())
            director->replaceScene(empty);
        else
            director->runWithScene(empty);
        director->mainLoop(0.0f);
        // The managers register before any screen, as the loading scene makes them.
        ZR_EventManager::getInstence();
        ZR_DiviningData::getInstance();
        ZR_KingDataManager::getInstance();
        ZR_EmperorDataManager::getInstance();
        ZR_OnesData::getInstance();
        ZR_WorldWarData::getInstance();
        ZR_MiningDataManager::getInstance();
        ZR_RoleData::getInstance()->setLevel(25);
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
    }
    void TearDown() override
    {
        using namespace cocos2d;
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        // Every data manager goes, as at logout: the screens make managers of
        // their own, and one left over would keep no registration once the
        // socket client is gone.
        ZR_SceneLoading* cleaner = new ZR_SceneLoading();
        cleaner->clearData();
        cleaner->release();
        cocos2d::extension::SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
    }

    // Builds the hub scene and makes it the running one.
    ZR_SceneMain* present()
    {
        using namespace cocos2d;
        CCScene* scene = ZR_SceneMain::scene();
        EXPECT_NE(nullptr, scene);
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(scene);
        director->mainLoop(0.0f);
        EXPECT_EQ(scene, director->getRunningScene());
        return dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag));
    }

    Dialogs dialogs;
};

}  // namespace hubtest

#endif
