#ifndef ZR_TESTS_REWARD_DAILY_REWARD_TEST_SUPPORT_H
#define ZR_TESTS_REWARD_DAILY_REWARD_TEST_SUPPORT_H

// The daily, upcoming, title, guild and level reward windows against a
// loopback game server: reward tables and daily states set by hand, replies
// handed to the item manager and then to the windows as the dispatcher does,
// and an opener window the reward windows stand in for.

#include "../Window/DialogTestSupport.h"
#include "../Role/HubScreensTestSupport.h"
#include "NodesStage.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Window/ZR_LayerWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dailytest {

// A reward entry: type 1 item or currency, 2 general.
struct Entry
{
    unsigned char type;
    unsigned short id;
    unsigned int number;
};

inline RewardTemplete* addTemplete(cocos2d::CCArray* table, unsigned char id, const std::vector<Entry>& entries)
{
    RewardTemplete* row = new RewardTemplete();
    row->setID(id);
    for (const Entry& e : entries)
    {
        RewardTempleteValue* value = new RewardTempleteValue();
        value->setType(e.type);
        value->setValueID(e.id);
        value->setNumber(e.number);
        row->getValueArray()->addObject(value);
        value->release();
    }
    table->addObject(row);
    row->release();
    return row;
}

// Rows with ids 1..count, each one silver entry of 100 times its id.
inline void fillTable(cocos2d::CCArray* table, int count)
{
    table->removeAllObjects();
    for (int id = 1; id <= count; ++id)
        addTemplete(table, (unsigned char)id, {{1, 21100, (unsigned int)(100 * id)}});
}

inline void setStates(const std::vector<std::vector<int>>& states)
{
    cocos2d::CCArray* list = ItemManager::getInstance()->getDailyRewardArray();
    list->removeAllObjects();
    for (const std::vector<int>& s : states)
    {
        DailyRewardValue* value = new DailyRewardValue();
        value->setType((unsigned char)s[0]);
        value->setValue((unsigned char)s[1]);
        value->setIsGet((unsigned char)s[2]);
        list->addObject(value);
        value->release();
    }
}

// Sets the guild reward state and level as the server's 11004 push does.
inline void setGuild(int state, int level)
{
    char hex[16];
    snprintf(hex, sizeof(hex), "%02X %02X", state, level);
    hubtest::deliver(ItemManager::getInstance(), 11004, hex);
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

inline bool shown(cocos2d::CCNode* node)
{
    return node && node->isVisible();
}

inline std::string textOf(cocos2d::CCLabelTTF* label)
{
    return label ? label->getString() : "(none)";
}

// A window standing in for the hub's content: the reward windows take its place.
using window_test::Opener;

class DailyRewardTest : public ::testing::Test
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
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_Message::setSink(&dialogs);
        CCDirector* director = CCDirector::sharedDirector();
        scene = CCScene::create();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->mainLoop(0.0f);
        ZR_RoleData::getInstance()->setLevel(25);
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        // The item manager registers before any window, as the loading scene makes it.
        ItemManager::getInstance();
        opener = Opener::create();
        scene->addChild(opener);
    }
    void TearDown() override
    {
        using namespace cocos2d;
        peer.reset();
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        ItemManager::destroyInstance();
        ZR_GerManager::destroyInstance();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        cocos2d::extension::SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
        stage.reset();
    }

    // Opens `window` in the opener's place, as the hub's entries do, and lets the frame end.
    template <class W>
    W* open(W* window)
    {
        if (window)
            opener->pushLayer(window, true);
        zrtest::PumpFrames(1);
        return window;
    }

    // What the scene shows in the opener's place.
    cocos2d::CCNode* inPlace() const
    {
        cocos2d::CCArray* children = scene->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (ZR_LayerWindow* w = dynamic_cast<ZR_LayerWindow*>(children->objectAtIndex(i)))
                return w;
        return nullptr;
    }

    // A reply as the dispatcher hands it: to the item manager first, then to each owner.
    template <class... Owners>
    void reply(unsigned short id, const std::string& hex, Owners*... owners)
    {
        hubtest::deliver(ItemManager::getInstance(), id, hex);
        int unused[] = {0, (hubtest::deliver(owners, id, hex), 0)...};
        (void)unused;
    }

    // The payloads (hex) of the frames with `id` the server has, after `count` of them came.
    std::vector<std::string> payloadsOf(unsigned short id, size_t count)
    {
        if (count > 0)
            zrtest::WaitUntil([&] { return framesOf(id).size() >= count; });
        else
            zrtest::PumpFrames(2);
        return framesOf(id);
    }

    // The daily-reward requests (11001-11006) the server received, in order.
    std::vector<unsigned short> idsReceived()
    {
        std::vector<unsigned short> out;
        for (const zrtest::Bytes& f : peer->frames())
        {
            const unsigned short id = f.size() >= 5 ? (unsigned short)((f[3] << 8) | f[4]) : 0;
            if (id >= 11001 && id <= 11006)
                out.push_back(id);
        }
        return out;
    }

    std::vector<std::string> framesOf(unsigned short id)
    {
        std::vector<std::string> out;
        for (const zrtest::Bytes& f : peer->frames())
            if (f.size() >= 5 && ((f[3] << 8) | f[4]) == id)
                out.push_back(zrtest::ToHex(zrtest::Bytes(f.begin() + 5, f.end())));
        return out;
    }

    ItemManager* items() { return ItemManager::getInstance(); }

    std::unique_ptr<zr_test::ScopedStage> stage;
    std::unique_ptr<zrtest::LoopbackGameServer> peer;
    hubtest::Dialogs dialogs;
    cocos2d::CCScene* scene = nullptr;
    Opener* opener = nullptr;
};

}  // namespace dailytest

#endif
