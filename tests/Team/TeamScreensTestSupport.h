#ifndef ZR_TESTS_TEAM_SCREENS_TEST_SUPPORT_H
#define ZR_TESTS_TEAM_SCREENS_TEST_SUPPORT_H

// The lineup page, the equipment page and the team command window from their
// shipped layouts on the phone stage: a lineup and lieutenants put into the
// team data through its replies, worn items through the item manager's,
// drags through the touch dispatcher and frames checked at the loopback peer.

#include "HexBytes.h"
#include "../General/GeneralScreensTestSupport.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Team/ZR_LayerGerTeam.h"
#include "Game/Team/ZR_NodeGerAid.h"
#include "Game/Training/ZR_StarGerManager.h"
#include "Game/Window/ScrollViewEX.h"

#include "support/CCPointExtension.h"

#include <string>
#include <vector>

namespace teamui {

using gerscreens::all;
using gerscreens::hex64;
using gerscreens::shown;

inline std::string hexOf(unsigned long long v, int bytes)
{
    return zrtest::HexOf(v, bytes);
}

// Records every box with both buttons and the callbacks.
struct Boxes : ZR_MessageSink
{
    struct Box
    {
        std::string title, text, button1, button2;
        cocos2d::CCObject* target;
        cocos2d::SEL_MenuHandler onButton1;
    };
    std::vector<Box> boxes;
    std::vector<std::pair<std::string, float>> waits;
    std::vector<std::string> lites;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char* text, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc,
                  cocos2d::CCPoint*) override
    {
        waits.push_back({text ? text : "", seconds});
    }
    void showBlocker(float) override {}
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2,
                 cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1, cocos2d::SEL_MenuHandler,
                 cocos2d::CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : "", button2 ? button2 : "",
                         target, onButton1});
    }
};

struct Worn
{
    unsigned long long uid;
    unsigned short type;
    unsigned long long gerID;
    unsigned char pos;
    unsigned char rank;
};

class TeamScreensTest : public gerscreens::GeneralScreensTest
{
protected:
    void SetUp() override
    {
        gerscreens::GeneralScreensTest::SetUp();
        ZR_StarGerManager::getInstance();
        ZR_Message::setSink(&boxes);
    }
    void TearDown() override
    {
        ZR_StarGerManager::destroyInstance();
        gerscreens::GeneralScreensTest::TearDown();
    }

    ZR_TeamData* team() { return ZR_TeamData::getInstance(); }

    template <class Owner>
    static void deliver(Owner* owner, unsigned short id, const std::string& payload)
    {
        cocos2d::extension::SocketResponse* r = gerscreens::makeResponse(id, payload);
        owner->onServerMsgRecv(nullptr, r);
        r->release();
    }

    // Items worn by generals (10605), before the lineup that names them.
    void wear(const std::vector<Worn>& items)
    {
        std::string payload = hexOf(items.size(), 2);
        for (const Worn& w : items)
            payload += hexOf(w.uid, 8) + hexOf(w.type, 2) + hexOf(1, 1) + hexOf(w.rank, 1) + hexOf(w.gerID, 8) +
                       hexOf(w.pos, 1) + hexOf(0, 4) + hexOf(0, 2);
        deliver(ItemManager::getInstance(), 10605, payload);
    }

    struct Place
    {
        unsigned long long ger;
        unsigned char pos;
        std::vector<unsigned long long> items;
    };
    static std::string places(const std::vector<Place>& list)
    {
        std::string hex = hexOf(list.size(), 2);
        for (const Place& p : list)
        {
            hex += hexOf(p.ger, 8) + hexOf(p.pos, 1) + hexOf(p.items.size(), 2);
            for (unsigned long long item : p.items)
                hex += hexOf(item, 8);
        }
        return hex;
    }
    // The lineup (10412) and the lieutenant slots (10451), positions 1-6.
    void lineup(const std::vector<Place>& list) { deliver(team(), 10412, places(list)); }
    void lieutenants(const std::vector<Place>& list) { deliver(team(), 10451, places(list)); }

    // Frames of one id the peer got, payload only, as hex.
    std::vector<std::string> payloads(unsigned short id)
    {
        std::vector<std::string> out;
        for (const zrtest::Bytes& f : peer->frames())
            if (f.size() >= 5 && ((f[3] << 8) | f[4]) == id)
                out.push_back(zrtest::ToHex(zrtest::Bytes(f.begin() + 5, f.end())));
        return out;
    }
    bool waitFor(unsigned short id, size_t count)
    {
        return zrtest::WaitUntil([&] { return payloads(id).size() >= count; });
    }

    // A drag through the touch dispatcher from one world point to another.
    static void drag(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to)
    {
        using namespace cocos2d;
        float h = CCDirector::sharedDirector()->getWinSize().height;
        CCTouch* touch = new CCTouch();
        touch->setTouchInfo(0, from.x, h - from.y);
        CCSet set;
        set.addObject(touch);
        CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
        dispatcher->touchesBegan(&set, NULL);
        CCPoint mid = ccpMidpoint(from, to);
        touch->setTouchInfo(0, mid.x, h - mid.y);
        dispatcher->touchesMoved(&set, NULL);
        touch->setTouchInfo(0, to.x, h - to.y);
        dispatcher->touchesMoved(&set, NULL);
        dispatcher->touchesEnded(&set, NULL);
        touch->release();
    }
    static cocos2d::CCPoint worldOf(cocos2d::CCNode* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    // The window that stands in the scene (or in `parent`) of class T.
    template <class T>
    static T* child(cocos2d::CCNode* parent)
    {
        cocos2d::CCArray* children = parent ? parent->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (T* w = dynamic_cast<T*>(static_cast<cocos2d::CCObject*>(children->objectAtIndex(i))))
                return w;
        return nullptr;
    }

    // The command window on the scene, opened on a page.
    ZR_LayerGerCommand* command(int type)
    {
        ZR_LayerGerCommand* window = ZR_LayerGerCommand::create(type);
        return show(window);
    }

    Boxes boxes;
};

}  // namespace teamui

#endif
