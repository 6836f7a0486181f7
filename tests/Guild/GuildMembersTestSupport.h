#ifndef ZR_TESTS_GUILD_GUILD_MEMBERS_TEST_SUPPORT_H
#define ZR_TESTS_GUILD_GUILD_MEMBERS_TEST_SUPPORT_H

// The member, request, gift, log and notice screens against a loopback game
// server: the guild manager's records set by hand, replies handed to the
// manager and then to the screens as the dispatcher does, and an opener window
// the screens stand in for.

#include "../Window/DialogTestSupport.h"
#include "../Role/HubScreensTestSupport.h"
#include "GuildDataFixture.h"
#include "NodesStage.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace guildtest {
// The helpers of the member screens get names of their own: other guild test
// headers define types of the same short names (Member, Guild, Option).
inline namespace members {

const unsigned int kOwnID = 30001;
const unsigned short kHeartbeat = 10013;

inline ZR_GuildMemberTemplete* addMember(unsigned int id, const char* name, unsigned char office,
                                         unsigned short level = 30)
{
    ZR_GuildMemberTemplete* member = new ZR_GuildMemberTemplete();
    member->setMemberRoleID(id);
    member->setMemberRoleName(name);
    member->setMemberOfficalPosition(office);
    member->setMemberLevel(level);
    member->setMemberPower(48200);
    member->setMemberContribution(1200);
    member->setGuildContributionWeekly(300);
    ZR_GuildDataManager::getInstance()->getGuildMemberArray()->addObject(member);
    member->release();
    return member;
}

inline ZR_GuildRequestTemplete* addRequest(unsigned int id, const char* name, unsigned int time)
{
    ZR_GuildRequestTemplete* request = new ZR_GuildRequestTemplete();
    request->setGuildRoleID(id);
    request->setGuildRoleName(name);
    request->setGuildRoleLevel(22);
    request->setGuildRolePower(31000);
    request->setGuildRequestTime(time);
    ZR_GuildDataManager::getInstance()->getGuildRequestArray()->addObject(request);
    request->release();
    return request;
}

inline void addGift(const char* giver)
{
    ZR_GetActivityTemplete* gift = new ZR_GetActivityTemplete();
    gift->setGetActivityName(giver);
    ZR_GuildDataManager::getInstance()->getGuildGetEnergyArray()->addObject(gift);
    gift->release();
}

inline ZR_GuildLogTemplete* addLog(const char* text, unsigned int time)
{
    ZR_GuildLogTemplete* log = new ZR_GuildLogTemplete();
    log->setLogContent(text);
    log->setGuildLogTime(time);
    ZR_GuildDataManager::getInstance()->getGuildLogArray()->addObject(log);
    log->release();
    return log;
}

inline std::string textOf(cocos2d::CCLabelTTF* label)
{
    return label ? label->getString() : "(none)";
}

template <class T>
T* findIn(cocos2d::CCNode* root)
{
    if (!root)
        return nullptr;
    if (T* t = dynamic_cast<T*>(root))
        return t;
    cocos2d::CCArray* children = root->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* t = findIn<T>(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
            return t;
    return nullptr;
}

// A window standing in for the guild hub: the screens take its place or lie over it.
using window_test::Opener;

class GuildScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace cocos2d;
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        ::SocketConnection::setStartDelay(0);
        peer.reset(new zrtest::LoopbackGameServer());
        cocos2d::extension::SocketClient::getInstance();
        zrtest::PumpFrames(1);
        ASSERT_TRUE(zrtest::ConnectClient(*peer));
        zrtest::UseShippedResources();
        ZR_Message::setSink(&dialogs);
        CCDirector* director = CCDirector::sharedDirector();
        scene = CCScene::create();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->mainLoop(0.0f);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setUID((int)kOwnID);
        role->setLevel(25);
        role->setClan(1);
        // The manager registers before any screen, as the loading scene makes it.
        ZR_GuildDataManager::getInstance();
        opener = Opener::create();
        scene->addChild(opener);
        baseline = peer->frames().size();
    }
    void TearDown() override
    {
        using namespace cocos2d;
        peer.reset();
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        ZR_GuildDataManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        cocos2d::extension::SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
        stage.reset();
    }

    // The ids of the requests sent since SetUp but the heartbeat's, waiting until there are `count` of them.
    std::vector<unsigned short> sent(size_t count)
    {
        std::vector<unsigned short> ids;
        zrtest::WaitUntil([&] {
            ids = hubtest::frameIds(*peer);
            ids.erase(ids.begin(), ids.begin() + std::min(ids.size(), baseline));
            ids.erase(std::remove(ids.begin(), ids.end(), kHeartbeat), ids.end());
            return ids.size() >= count;
        });
        return ids;
    }
    // The payloads (hex) of the requests sent since SetUp with one id.
    std::vector<std::string> payloadsOf(unsigned short id)
    {
        std::vector<std::string> out;
        const std::vector<zrtest::Bytes> frames = peer->frames();
        for (size_t i = baseline; i < frames.size(); ++i)
        {
            const zrtest::Bytes& f = frames[i];
            if (f.size() >= 5 && ((f[3] << 8) | f[4]) == id)
                out.push_back(zrtest::ToHex(zrtest::Bytes(f.begin() + 5, f.end())));
        }
        return out;
    }
    // No further request but the heartbeat's arrives within a short wait.
    void expectNothingMoreThan(size_t count)
    {
        zrtest::WaitUntil([&] { return sent(0).size() > count; }, 200);
        EXPECT_EQ(count, sent(0).size());
    }

    // A reply as the dispatcher hands it: to the manager first, then to each owner.
    template <class... Owners>
    void reply(unsigned short id, const std::string& hex, Owners*... owners)
    {
        hubtest::deliver(ZR_GuildDataManager::getInstance(), id, hex);
        int unused[] = {0, (hubtest::deliver(owners, id, hex), 0)...};
        (void)unused;
    }

    // What the scene shows in the opener's place.
    ZR_LayerWindow* inPlace() const
    {
        cocos2d::CCArray* children = scene->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (ZR_LayerWindow* w = dynamic_cast<ZR_LayerWindow*>(children->objectAtIndex(i)))
                return w;
        return nullptr;
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    std::unique_ptr<zrtest::LoopbackGameServer> peer;
    hubtest::Dialogs dialogs;
    cocos2d::CCScene* scene = nullptr;
    Opener* opener = nullptr;
    size_t baseline = 0;
};

}  // namespace members
}  // namespace guildtest

#endif
