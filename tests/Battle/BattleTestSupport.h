#ifndef __BATTLE_TEST_SUPPORT_H__
#define __BATTLE_TEST_SUPPORT_H__

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "HexBytes.h"
#include "NodesStage.h"
#include "SerBuffer.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Battle/ZR_ActionData.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace battle_test {

// A hex fixture file: "#" starts a comment to the end of its line.
inline std::string fixtureHex(const std::string& name)
{
    std::ifstream in(std::string(ZR_SOURCE_DIR) + "/tests/fixtures/battle/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::string line, hex;
    while (std::getline(in, line))
    {
        const std::string::size_type hash = line.find('#');
        hex += (hash == std::string::npos ? line : line.substr(0, hash)) + " ";
    }
    return hex;
}

inline std::unique_ptr<SerBuffer> bufferOf(const std::string& hex)
{
    std::unique_ptr<SerBuffer> buffer(new SerBuffer());
    for (unsigned char b : zrtest::HexBytes(hex))
        buffer->WriteUINT8(b);
    return buffer;
}

inline sc_fight* decode(const std::string& hex, int kind)
{
    std::unique_ptr<SerBuffer> buffer = bufferOf(hex);
    ZR_NetStructFight net;
    sc_fight* fight = net.sc_fight_request(buffer.get());
    if (fight)
        fight->fightKind = kind;
    return fight;
}

struct Lites : ZR_MessageSink
{
    std::vector<std::string> texts;
    void showLite(const char* text) override { texts.push_back(text ? text : ""); }
};

// The shipped resources on the portrait stage, a base scene under the battle.
class BattleTest : public ::testing::Test
{
protected:
    BattleTest() : stage(zr_test::portraitStage()) {}

    void SetUp() override
    {
        zrtest::UseShippedResources();
        ZR_ActionData::destroyInstance();
        ZR_Message::setSink(&lites);
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
        cocos2d::CCDirector::sharedDirector()->getScheduler()->setTimeScale(1.0f);
        base = cocos2d::CCScene::create();
        base->retain();
        zr_test::presentScene(base);
    }
    void TearDown() override
    {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        zr_test::presentScene(cocos2d::CCScene::create());
        director->popToRootScene();
        zr_test::runFrame(0);
        base->release();
        ZR_Message::setSink(nullptr);
        director->getScheduler()->setTimeScale(1.0f);
        ZR_RoleData::destroyInstance();
        ZR_ActionData::destroyInstance();
        cocos2d::extension::SocketClient::destroyInstance();
    }

    // Pushes the battle over the base scene; null when none was made.
    ZR_SceneGame* push(cocos2d::CCScene* scene)
    {
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        zr_test::runFrame(0);
        return battleOf(scene);
    }
    static ZR_SceneGame* battleOf(cocos2d::CCScene* scene)
    {
        cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
        return children && children->count() ? dynamic_cast<ZR_SceneGame*>(children->objectAtIndex(0)) : nullptr;
    }
    static cocos2d::CCScene* running() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }
    static float timeScale() { return cocos2d::CCDirector::sharedDirector()->getScheduler()->getTimeScale(); }

    // Frames of `dt` until `done`, at most `limit`; true when it came.
    static bool framesUntil(const std::function<bool()>& done, int limit = 3000, float dt = 1.0f / 60)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            zr_test::runFrame(dt);
        }
        return done();
    }

    zr_test::ScopedStage stage;
    Lites lites;
    cocos2d::CCScene* base = nullptr;
};

}  // namespace battle_test

#endif
