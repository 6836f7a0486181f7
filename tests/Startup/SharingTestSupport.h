#ifndef ZR_TESTS_SHARING_TEST_SUPPORT_H
#define ZR_TESTS_SHARING_TEST_SUPPORT_H

// The sharing bridges' tests: a fresh writable folder (user defaults,
// credential store, picture), the shipped resources, a running scene, a
// recording dialog fake, the platform stand-ins reset, and replies handed to
// an owner as the dispatcher does.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "ServicesTempDir.h"
#include "ShippedResources.h"
#include "SinaWeibo/WeiboManager.h"
#include "SmsComposer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "WeChatApi.h"
#include "WeChatSdk/ZR_WeChatManager.h"
#include "platform/CCFileUtils.h"
#include "support/user_default/CCUserDefault.h"

namespace sharing_test {

struct RecordingDialogs : ZR_MessageSink
{
    void removeALLMessage() override { calls.push_back("remove"); }
    void showWait(const char*, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc,
                  cocos2d::CCPoint*) override
    {
        calls.push_back("wait " + std::to_string((int)seconds));
    }
    void showLite(const char* text) override
    {
        lites.push_back(text ? text : "");
        calls.push_back(std::string("lite ") + (text ? text : ""));
    }
    std::vector<std::string> calls;
    std::vector<std::string> lites;
};

// Hands a reply (hex of the frame body after its u16 length: flag, id,
// payload) to `owner`'s handler as the dispatcher does.
template <typename Owner>
void Deliver(Owner* owner, const std::string& bodyHex)
{
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    zrtest::FillReplyBuffer(*response->getResponseData(), "00 00 " + bodyHex);
    owner->onServerMsgRecv(nullptr, response);
    response->release();
}

// The frames (as hex) with message id `id` that the peer got from position `from` on.
inline std::vector<std::string> FramesOf(zrtest::LoopbackGameServer& server, size_t from, unsigned short id)
{
    std::vector<zrtest::Bytes> frames = server.frames();
    std::vector<std::string> out;
    for (size_t i = from; i < frames.size(); ++i)
        if (frames[i].size() >= 5 && ((frames[i][3] << 8) | frames[i][4]) == id)
            out.push_back(zrtest::ToHex(frames[i]));
    return out;
}

class SharingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        zrtest::UseShippedResources();
        scene = zr_test::presentEmptyScene();
        ZR_Message::setSink(&dialogs);
        WeChatApi::shared()->reset();
        SmsComposer::shared()->reset();
        ZR_WeChatManager::getInstance()->setDelegate(nullptr);
        WeiboManager::getInstance()->setDelegate(nullptr);
        ZR_RoleData::getInstance()->setisBindWeibo(false);
        ZR_RoleData::getInstance()->setLastWeiXinShareSec(0);
    }
    void TearDown() override
    {
        ZR_Message::setSink(nullptr);
        if (cocos2d::extension::SocketClient::isAlive())
            cocos2d::extension::SocketClient::destroyInstance();
        zr_test::presentEmptyScene();
        zr_test::runFrame(0.0f);
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath("");
    }

    std::string userDefaultsText() const
    {
        cocos2d::CCUserDefault::sharedUserDefault();
        return zr_test::ServicesTempDir::read(cocos2d::CCUserDefault::getXMLFilePath());
    }

    zr_test::ServicesTempDir dir;
    cocos2d::CCScene* scene = nullptr;
    RecordingDialogs dialogs;
};

}  // namespace sharing_test

#endif
