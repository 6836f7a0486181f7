#ifndef ZR_TESTS_SHOP_BOX_TEST_SUPPORT_H
#define ZR_TESTS_SHOP_BOX_TEST_SUPPORT_H

// Shared pieces of the box tab and carousel tests: the portrait stage with a
// running scene and the shipped layouts, a dialog recorder, replies handed to
// the shop manager and then to a screen in the dispatcher's order, the server
// clock, and touches in design points.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketHeartBit.h"
#include "SocketResponse.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCSet.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCFileUtils.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "ZR_DescriptionCommonTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace shopboxtest {

typedef std::vector<std::string> Lines;

inline std::string U8(unsigned long long v) { return zrtest::HexOf(v, 1); }
inline std::string U16(unsigned long long v) { return zrtest::HexOf(v, 2); }
inline std::string U32(unsigned long long v) { return zrtest::HexOf(v, 4); }
inline std::string Entry(int kind, unsigned int value) { return U8(kind) + U32(value); }
// An item or general box reward entry: id in the high half, count in the low.
inline std::string ItemEntry(unsigned short id, unsigned short count = 1) { return Entry(6, (id << 16) | count); }
inline std::string GerEntry(unsigned short id, unsigned short count = 1) { return Entry(7, (id << 16) | count); }
// A 12008 offer in wire order (EndTime before OldValue).
inline std::string Offer(int id, int cost1, int cost10, unsigned int endTime, int oldValue)
{
    return U16(id) + U32((unsigned int)cost1) + U32((unsigned int)cost10) + U32(endTime) + U32((unsigned int)oldValue);
}

// Records the dialog requests: "remove", "wait <text> <seconds>",
// "blocker <seconds>", "lite <text>", "box <title>|<text>".
struct Dialogs : ZR_MessageSink {
    Lines lines;
    void removeALLMessage() override { lines.push_back("remove"); }
    void showWait(const char* text, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc,
                  cocos2d::CCPoint*) override
    {
        char s[32];
        snprintf(s, sizeof(s), "%g", seconds);
        lines.push_back(std::string("wait ") + (text ? text : "") + " " + s);
    }
    void showBlocker(float seconds) override
    {
        char s[32];
        snprintf(s, sizeof(s), "%g", seconds);
        lines.push_back(std::string("blocker ") + s);
    }
    void showLite(const char* text) override { lines.push_back(std::string("lite ") + (text ? text : "")); }
    void showBox(const char* title, const char* text, const char*, const char*, cocos2d::CCObject*,
                 cocos2d::SEL_MenuHandler, cocos2d::SEL_MenuHandler, cocos2d::CCPoint*) override
    {
        lines.push_back(std::string("box ") + (title ? title : "") + "|" + (text ? text : ""));
    }
    int count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : lines)
            n += l == line;
        return n;
    }
};

// A reply as the dispatcher hands it to its owner.
template <class Owner>
void DeliverTo(Owner* owner, unsigned short id, const std::string& payloadHex)
{
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    zrtest::FillReplyBuffer(*response->getResponseData(),
                            zrtest::ToHex(zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex))));
    owner->onServerMsgRecv(nullptr, response);
    response->release();
}

// The shop manager first, then the screen, as they registered.
template <class Screen>
void Deliver(Screen* screen, unsigned short id, const std::string& payloadHex)
{
    DeliverTo(ZR_ShopManager::getInstance(), id, payloadHex);
    if (screen)
        DeliverTo(screen, id, payloadHex);
}

// Sets the server clock as a heartbeat reply does.
inline void SetServerTime(unsigned int seconds)
{
    cocos2d::extension::SocketHeartBit* heart = cocos2d::extension::SocketClient::getInstance()->getSocketHeartBit();
    ASSERT_NE(nullptr, heart);
    DeliverTo(heart, 10014, U32(seconds));
    ASSERT_EQ(seconds, cocos2d::extension::SocketClient::getInstance()->getServerTime());
}

// The queued rewards, emptied: "<type>:<id>x<number>" each, oldest first.
inline Lines PopAll()
{
    Lines out;
    while (RewardTempleteValue* r = ZR_ShopManager::getInstance()->showRewardFromArray())
        out.push_back(std::to_string(r->getType()) + ":" + std::to_string(r->getValueID()) + "x" +
                      std::to_string(r->getNumber()));
    return out;
}

// One finger in design points (y up), sent straight through the dispatcher.
struct Finger {
    cocos2d::CCTouch* touch;
    explicit Finger(int id = 0) : touch(new cocos2d::CCTouch()) { touch->setTouchInfo(id, 0, 0); }
    ~Finger() { touch->release(); }
    void at(float x, float y)
    {
        touch->setTouchInfo(touch->getID(), x, cocos2d::CCDirector::sharedDirector()->getWinSize().height - y);
    }
    void send(int phase)
    {
        cocos2d::CCSet set;
        set.addObject(touch);
        cocos2d::CCTouchDispatcher* d = cocos2d::CCDirector::sharedDirector()->getTouchDispatcher();
        if (phase == 0) d->touchesBegan(&set, NULL);
        else if (phase == 1) d->touchesMoved(&set, NULL);
        else if (phase == 2) d->touchesEnded(&set, NULL);
        else d->touchesCancelled(&set, NULL);
    }
    void down(float x, float y) { at(x, y); send(0); }
    void move(float x, float y) { at(x, y); send(1); }
    void up(float x, float y) { at(x, y); send(2); }
    void cancel() { send(3); }
};

// The centre of a node in world points.
inline cocos2d::CCPoint Centre(cocos2d::CCNode* node)
{
    cocos2d::CCSize size = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
}

// The portrait stage with an empty running scene, the shipped resources and
// the managers the box tab reads; the dialogs recorded.
class ShopBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        searchPaths = cocos2d::CCFileUtils::sharedFileUtils()->getSearchPaths();
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        zrtest::UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_Message::setSink(&dialogs);
        scene = cocos2d::CCScene::create();
        zr_test::presentScene(scene);
        ZR_RoleData::getInstance()->setLevel(25);
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        ZR_ShopManager::getInstance();
    }
    void TearDown() override
    {
        cocos2d::CCDirector::sharedDirector()->setEnableTouchMove(true);
        zr_test::presentScene(cocos2d::CCScene::create());
        zr_test::runFrames(2, 1.0f / 60.0f);
        ZR_ShopManager::destroyInstance();
        ZR_OldUserReturnData::destroyInstance();
        ZR_GerManager::destroyInstance();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        ItemManager::destroyInstance();
        cocos2d::extension::SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
        stage.reset();
        // The shipped tables stay off the search paths of the suite's later tests.
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(searchPaths);
    }
    void frames(int n) { zr_test::runFrames(n, 1.0f / 60.0f); }
    void seconds(float s) { frames((int)(s * 60.0f + 0.5f)); }

    std::vector<std::string> searchPaths;
    std::unique_ptr<zr_test::ScopedStage> stage;
    cocos2d::CCScene* scene = nullptr;
    Dialogs dialogs;
};

}  // namespace shopboxtest

#endif
