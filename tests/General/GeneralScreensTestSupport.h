#ifndef ZR_TESTS_GENERAL_SCREENS_TEST_SUPPORT_H
#define ZR_TESTS_GENERAL_SCREENS_TEST_SUPPORT_H

// The roster, picker and sell screens from their shipped layouts on the phone
// stage: owned generals put into the general manager, a recording dialog
// service, taps through the touch dispatcher and replies from the loopback peer.

#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include "ZR_DescriptionCommonTable.h"
#include "cocoa/CCSet.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Startup/ZR_SceneLoading.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "GUI/CCControlExtension/CCControlButton.h"

namespace gerscreens {

struct Dialogs : ZR_MessageSink
{
    struct Box
    {
        std::string title, text, button;
    };
    std::vector<std::pair<std::string, float>> waits;
    std::vector<std::string> lites;
    std::vector<Box> boxes;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char* text, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc,
                  cocos2d::CCPoint*) override
    {
        waits.push_back({text ? text : "", seconds});
    }
    void showBlocker(float) override {}
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char*, cocos2d::CCObject*,
                 cocos2d::SEL_MenuHandler, cocos2d::SEL_MenuHandler, cocos2d::CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : ""});
    }
};

inline void collect(cocos2d::CCNode* node, std::vector<cocos2d::CCNode*>& out)
{
    out.push_back(node);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
}

template <typename T>
std::vector<T*> all(cocos2d::CCNode* root)
{
    std::vector<cocos2d::CCNode*> nodes;
    if (root)
        collect(root, nodes);
    std::vector<T*> out;
    for (cocos2d::CCNode* n : nodes)
        if (T* hit = dynamic_cast<T*>(n))
            out.push_back(hit);
    return out;
}

// Whether the node and all its ancestors up to `root` are visible.
inline bool shown(cocos2d::CCNode* node, cocos2d::CCNode* root = nullptr)
{
    for (; node && node != root; node = node->getParent())
        if (!node->isVisible())
            return false;
    return node == root || root == nullptr;
}

// The text of the first label directly under a node, or "".
inline std::string labelOf(cocos2d::CCNode* node)
{
    for (cocos2d::CCLabelTTF* label : all<cocos2d::CCLabelTTF>(node))
        return label->getString();
    return "";
}

// Taps at (x, y) in GL points through the touch dispatcher.
inline void tap(float x, float y)
{
    using namespace cocos2d;
    CCTouch* touch = new CCTouch();
    touch->setTouchInfo(0, x, CCDirector::sharedDirector()->getWinSize().height - y);
    CCSet set;
    set.addObject(touch);
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    dispatcher->touchesBegan(&set, NULL);
    dispatcher->touchesEnded(&set, NULL);
    touch->release();
}

inline void tapNode(cocos2d::CCNode* node)
{
    cocos2d::CCRect box = node->boundingBox();
    cocos2d::CCPoint middle = node->getParent()->convertToWorldSpace(cocos2d::CCPoint(box.getMidX(), box.getMidY()));
    tap(middle.x, middle.y);
}

// The shown menu item under `root` titled `title`; with an empty title the
// shown item that has no title and lies right of the row's middle.
inline cocos2d::CCMenuItem* shownItem(cocos2d::CCNode* root, const std::string& title)
{
    for (cocos2d::CCMenuItem* item : all<cocos2d::CCMenuItem>(root))
    {
        if (!shown(item, root))
            continue;
        if (title.empty() ? (labelOf(item).empty() && item->getPositionX() > 0) : labelOf(item) == title)
            return item;
    }
    return nullptr;
}

// Taps the shown item titled `title` under `root`; false when there is none.
inline bool tapItem(cocos2d::CCNode* root, const std::string& title)
{
    cocos2d::CCMenuItem* item = shownItem(root, title);
    if (!item)
        return false;
    tapNode(item);
    return true;
}

// The label showing exactly `text`, or null.
inline cocos2d::CCLabelTTF* labelShowing(cocos2d::CCNode* root, const std::string& text)
{
    for (cocos2d::CCLabelTTF* label : all<cocos2d::CCLabelTTF>(root))
        if (label->getString() == text && shown(label))
            return label;
    return nullptr;
}

// The label to the right of the caption `caption` on the same line of the
// screen (the count labels), wherever in the layout either stands.
inline std::string valueAfter(cocos2d::CCNode* root, const std::string& caption)
{
    cocos2d::CCLabelTTF* head = nullptr;
    for (cocos2d::CCLabelTTF* label : all<cocos2d::CCLabelTTF>(root))
        if (label->getString() == caption && shown(label))
            head = label;
    if (!head)
        return "<no caption>";
    auto at = [](cocos2d::CCLabelTTF* label) { return label->getParent()->convertToWorldSpace(label->getPosition()); };
    const cocos2d::CCPoint from = at(head);
    cocos2d::CCLabelTTF* best = nullptr;
    for (cocos2d::CCLabelTTF* label : all<cocos2d::CCLabelTTF>(root))
        if (label != head && shown(label) && std::fabs(at(label).y - from.y) < 0.5f && at(label).x > from.x &&
            (!best || at(label).x < at(best).x))
            best = label;
    return best ? best->getString() : "<none>";
}

inline std::string hex64(unsigned long long v)
{
    char out[32];
    snprintf(out, sizeof(out), "%02X %02X %02X %02X %02X %02X %02X %02X", (unsigned)(v >> 56) & 0xFF,
             (unsigned)(v >> 48) & 0xFF, (unsigned)(v >> 40) & 0xFF, (unsigned)(v >> 32) & 0xFF,
             (unsigned)(v >> 24) & 0xFF, (unsigned)(v >> 16) & 0xFF, (unsigned)(v >> 8) & 0xFF, (unsigned)v & 0xFF);
    return out;
}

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

// The frames with one message id, as hex.
inline std::vector<std::string> framesOf(zrtest::LoopbackGameServer& server, unsigned short id)
{
    std::vector<std::string> out;
    for (const zrtest::Bytes& f : server.frames())
        if (f.size() >= 5 && ((f[3] << 8) | f[4]) == id)
            out.push_back(zrtest::ToHex(f));
    return out;
}

// Waits until the server has `count` frames of `id`.
inline bool waitForFramesOf(zrtest::LoopbackGameServer& server, unsigned short id, size_t count)
{
    return zrtest::WaitUntil([&] { return framesOf(server, id).size() >= count; });
}

template <class Pred>
bool pumpUntil(Pred pred)
{
    return zrtest::WaitUntil([&] {
        zrtest::PumpFrames(1, 1.0f / 60.0f);
        return pred();
    });
}

class GeneralScreensTest : public ::testing::Test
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
        ZR_RoleData::getInstance()->setLevel(30);
        // The managers register before any screen, as the loading scene makes them.
        ZR_GerManager::getInstance();
        ZR_TeamData::getInstance();
        ItemManager::getInstance();
    }
    void TearDown() override
    {
        using namespace cocos2d;
        peer.reset();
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
        stage.reset();
    }

    // An owned general appended to the roster.
    GerData* addGer(unsigned long long id, unsigned short type, unsigned short quality = 0,
                    unsigned short level = 1)
    {
        GerData* ger = new GerData();
        ger->setGerID(id);
        ger->setGerTypeID(type);
        ger->setGerQuallity(quality);
        ger->setGerLevel(level);
        ger->setGerAttack(100 + (unsigned int)id);
        ger->setGerHpMax(1000 + (unsigned int)id);
        ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
        ger->release();
        return ger;
    }

    // Stands an owned general at lineup position 1-6, as the stand-up reply does.
    void standUp(unsigned char pos, unsigned long long id)
    {
        char head[8];
        snprintf(head, sizeof(head), "01 %02X ", pos);
        cocos2d::extension::SocketResponse* r = makeResponse(10408, head + hex64(id));
        ZR_TeamData::getInstance()->onServerMsgRecv(nullptr, r);
        r->release();
    }

    // Shows a window on the running scene, as the hub shows its pages.
    template <class W>
    W* show(W* window)
    {
        EXPECT_NE(nullptr, window);
        if (window)
            scene->addChild(window);
        zrtest::PumpFrames(1);
        return window;
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    std::unique_ptr<zrtest::LoopbackGameServer> peer;
    cocos2d::CCScene* scene = nullptr;
    Dialogs dialogs;
};

}  // namespace gerscreens

#endif
