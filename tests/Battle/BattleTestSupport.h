/*
 * Supplies battle tests with three things: encoders that build server replies as hex text, data
 * for a small lineup, and a fixture that runs battles on a real director. Replies are composed as
 * strings, turned into a SerBuffer and decoded by the game's own parser. The fixture keeps a base
 * scene under each battle and resets the director, the message sink and several singletons around
 * every test.
 */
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
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace battle_test {

// A hex fixture file: "#" starts a comment to the end of its line.
inline std::string fixtureHex(const std::string& name)
{
    std::ifstream in(std::string(ZR_SOURCE_DIR) + "/tests/fixtures/battle/" + name);
    // A missing file is reported as a failure, but the function goes on and returns an empty
    // string.
    EXPECT_TRUE(in.good()) << name;
    std::string line, hex;
    while (std::getline(in, line))
    {
        const std::string::size_type hash = line.find('#');
        // "0A 0B # note" gives "0A 0B  ". The added space keeps the last byte of one line apart
        // from the first of the next.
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

// Null when the parser rejects the bytes. The kind is set by the caller's value after parsing. The
// buffer is destroyed on return, while the fight is handed back as a raw pointer.
inline sc_fight* decode(const std::string& hex, int kind)
{
    std::unique_ptr<SerBuffer> buffer = bufferOf(hex);
    ZR_NetStructFight net;
    sc_fight* fight = net.sc_fight_request(buffer.get());
    if (fight)
        fight->fightKind = kind;
    return fight;
}

// Writes the most significant byte first, each byte after a space, so results can be joined
// directly: hexOf(480, 2) is " 01 E0". Bits above the requested width are dropped, so U8(256)
// gives " 00".
inline std::string hexOf(unsigned long long value, int bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
    {
        const unsigned int b = (unsigned int)((value >> (8 * i)) & 0xFF);
        out += " ";
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
inline std::string U8(unsigned long long v) { return hexOf(v, 1); }
inline std::string U16(unsigned long long v) { return hexOf(v, 2); }
inline std::string U32(unsigned long long v) { return hexOf(v, 4); }
inline std::string U64(unsigned long long v) { return hexOf(v, 8); }

struct GerExp
{
    int pos, addExp, levelUp;
};
struct ItemDrop
{
    int type, num;
};
struct GerDrop
{
    int type, level, rank;
};

// A reward block as a fight reply carries it, then the star score.
inline std::string rewardHex(int coin, int roleExp, const std::vector<GerExp>& exps, const std::vector<ItemDrop>& items,
                      const std::vector<GerDrop>& gers, int score)
{
    // Each list follows its own two-byte count, so an empty vector still writes " 00 00". A
    // general's experience entry takes six bytes: position, four bytes of experience, level-up
    // flag.
    std::string hex = U16(1) + U32(coin) + U32(roleExp) + U16(exps.size());
    for (const GerExp& e : exps)
        hex += U8(e.pos) + U32(e.addExp) + U8(e.levelUp);
    hex += U32(0) + U16(items.size());
    for (const ItemDrop& i : items)
        hex += U16(i.type) + U8(1) + U8(0) + U16(i.num);
    hex += U16(gers.size());
    // The wire order is rank, level, type, the reverse of the fields in GerDrop.
    for (const GerDrop& g : gers)
        hex += U16(g.rank) + U16(g.level) + U16(g.type);
    return hex + U8(score);
}

// Generals 1001 (type 10001, level 3) and 1002 (type 10003, level 10) in
// lineup positions 1 and 2; whether the lineup reply was taken.
inline bool twoGeneralLineup()
{
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    const struct
    {
        unsigned long long uid;
        unsigned short type, level;
        unsigned long long exp;
    } rows[] = {{1001, 10001, 3, 1500}, {1002, 10003, 10, 16600}};
    for (const auto& row : rows)
    {
        GerData* ger = new GerData();
        ger->setGerID(row.uid);
        ger->setGerTypeID(row.type);
        ger->setGerLevel(row.level);
        ger->setGerExp(row.exp);
        gers->getGerDataArray()->addObject(ger);
        // The manager's array keeps its own reference, so giving up the one from new leaves the
        // array as owner.
        ger->release();
    }
    // A count of 2, then for each general its uid in eight bytes, its position in one and a
    // two-byte zero. The uids must match the generals added above.
    std::unique_ptr<SerBuffer> b = bufferOf(U16(2) + U64(1001) + U8(1) + U16(0) + U64(1002) + U8(2) + U16(0));
    return ZR_TeamData::getInstance()->sc_ger_pos_list(b.get());
}

struct Lites : ZR_MessageSink
{
    std::vector<std::string> texts;
    // A null text is recorded as an empty one, so the number of entries still equals the number of
    // calls.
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
        // The sink is a member of this fixture, so TearDown must clear the pointer before the
        // fixture goes.
        ZR_Message::setSink(&lites);
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
        // The time scale belongs to the shared scheduler and would outlast a battle that changed
        // it, so it is reset both here and in TearDown.
        cocos2d::CCDirector::sharedDirector()->getScheduler()->setTimeScale(1.0f);
        base = cocos2d::CCScene::create();
        // create() returns an autoreleased scene; this reference lasts until TearDown releases it.
        base->retain();
        zr_test::presentScene(base);
    }
    void TearDown() override
    {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        zr_test::presentScene(cocos2d::CCScene::create());
        director->popToRootScene();
        // Lets the director finish the scene changes, so the battle has left the stage before the
        // base scene is released and the singletons its code may use are destroyed.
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
        // A frame of zero time makes the pushed scene the running one without advancing the
        // battle.
        zr_test::runFrame(0);
        return battleOf(scene);
    }
    static ZR_SceneGame* battleOf(cocos2d::CCScene* scene)
    {
        cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
        // The battle layer must be the scene's first child; anything else there gives null.
        return children && children->count() ? dynamic_cast<ZR_SceneGame*>(children->objectAtIndex(0)) : nullptr;
    }
    static cocos2d::CCScene* running() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }
    static float timeScale() { return cocos2d::CCDirector::sharedDirector()->getScheduler()->getTimeScale(); }

    // Frames of `dt` until `done`, at most `limit`; true when it came.
    static bool framesUntil(const std::function<bool()>& done, int limit = 3000, float dt = 1.0f / 60)
    {
        // The condition is tested before each frame and once more after the last, so a limit of 0
        // still tests it once. The defaults allow 3000 frames of 1/60, which is 50 seconds of game
        // time.
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            zr_test::runFrame(dt);
        }
        return done();
    }

    // Declared first, so the stage is set up before the other members and torn down after them.
    zr_test::ScopedStage stage;
    Lites lites;
    cocos2d::CCScene* base = nullptr;
};

}  // namespace battle_test

#endif
