#ifndef ZR_TESTS_UPGRADE_TREASURE_UPGRADE_TEST_SUPPORT_H
#define ZR_TESTS_UPGRADE_TREASURE_UPGRADE_TEST_SUPPORT_H

// The treasure refine and supreme-forge screens and their pickers from their
// shipped layouts on the phone stage, over a small treasure table of the
// tests' own, the widget tests' experience table (ranks end at 100, 200, ...;
// 5 stars at 150, 300, ...), the shipped extra-attribute table, a cost table
// of the tests' own and the loopback server; a dialog sink that keeps the
// boxes' and the wait boxes' callbacks.

#include "../Item/ItemWidgetsTestSupport.h"

#include "Game/Item/ItemTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Upgrade/ZR_LayerListForgeTreasure.h"
#include "Game/Upgrade/ZR_LayerListTreasureEnhance.h"
#include "Game/Upgrade/ZR_LayerTreasureEnhance.h"
#include "Game/Upgrade/ZR_LayerTreasureForge.h"
#include "SocketRequest.h"
#include "SocketResponse.h"

#include <string>
#include <vector>

namespace treasuretest {

using itemtest::U16;
using itemtest::U32;
using itemtest::U64;
using itemtest::U8;

enum
{
    kSigil = 63001,    // 4 stars, refinable, kinds 3 and 13
    kCharm = 63002,    // 3 stars, refinable, kind 4
    kCrown = 63003,    // 5 stars, refinable, forgeable into kCrownUp, kinds 4 and 14
    kCrownUp = 63004,  // the forge's result
    kRelic = 63005,    // 5 stars, rank maximum 0
    kJade = 63006      // 5 stars, refinable, not forgeable, kind 4
};

inline const char* kTreasures =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<items>"
    "<Item Id=\"63001\" Type=\"5\" Name=\"试炼符印\" Desc=\"\" Icon=\"images/item/icon_14002.png\" "
    "Card=\"images/item/card_14002.png\" Star=\"4\" RankMax=\"10\" Cost=\"400\" Stack=\"false\">"
    "<Attribute Type=\"3\" Value=\"30\"/><Attribute Type=\"13\" Value=\"1000\"/></Item>"
    "<Item Id=\"63002\" Type=\"4\" Name=\"试炼香囊\" Desc=\"\" Icon=\"images/item/icon_14001.png\" "
    "Card=\"images/item/card_14001.png\" Star=\"3\" RankMax=\"10\" Cost=\"300\" Stack=\"false\">"
    "<Attribute Type=\"4\" Value=\"20\"/></Item>"
    "<Item Id=\"63003\" Type=\"6\" Name=\"试炼宝冠\" Desc=\"\" Icon=\"images/item/icon_14003.png\" "
    "Card=\"images/item/card_14003.png\" Star=\"5\" RankMax=\"10\" Cost=\"500\" Stack=\"false\" newItemID=\"63004\" "
    "breakthroughID=\"7\"><Attribute Type=\"4\" Value=\"400\"/><Attribute Type=\"14\" Value=\"1250\"/></Item>"
    "<Item Id=\"63004\" Type=\"6\" Name=\"至尊宝冠\" Desc=\"\" Icon=\"images/item/icon_14003.png\" "
    "Card=\"images/item/card_14003.png\" Star=\"5\" RankMax=\"10\" Cost=\"800\" Stack=\"false\">"
    "<Attribute Type=\"4\" Value=\"900\"/><Attribute Type=\"14\" Value=\"3000\"/></Item>"
    "<Item Id=\"63005\" Type=\"6\" Name=\"试炼古物\" Desc=\"\" Icon=\"images/item/icon_14003.png\" "
    "Card=\"images/item/card_14003.png\" Star=\"5\" RankMax=\"0\" Cost=\"500\" Stack=\"false\">"
    "<Attribute Type=\"4\" Value=\"10\"/></Item>"
    "<Item Id=\"63006\" Type=\"6\" Name=\"试炼玉佩\" Desc=\"\" Icon=\"images/item/icon_14003.png\" "
    "Card=\"images/item/card_14003.png\" Star=\"5\" RankMax=\"10\" Cost=\"500\" Stack=\"false\">"
    "<Attribute Type=\"4\" Value=\"250\"/></Item>"
    "</items>";

// Silver for the first row, reputation for the others.
inline const char* kCosts =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<costs>"
    "<cost id=\"21100\" name=\"银两\" num=\"1000\"/><cost id=\"21102\" name=\"声望\" num=\"300\"/>"
    "</costs>";

// Every box and wait box with its buttons and callbacks.
struct Boxes : ZR_MessageSink
{
    struct Box
    {
        std::string title, text, button1, button2;
        cocos2d::CCObject* target;
        cocos2d::SEL_MenuHandler onButton1, onButton2;
    };
    struct Wait
    {
        std::string text;
        float seconds;
        cocos2d::CCObject* target;
        cocos2d::SEL_CallFunc callback;
    };
    std::vector<Box> boxes;
    std::vector<Wait> waits;
    std::vector<std::string> lites;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char* text, float seconds, cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback,
                  cocos2d::CCPoint*) override
    {
        waits.push_back({text ? text : "", seconds, target, callback});
    }
    void showBlocker(float) override {}
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2,
                 cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1, cocos2d::SEL_MenuHandler onButton2,
                 cocos2d::CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : "", button2 ? button2 : "",
                         target, onButton1, onButton2});
    }
    void clear()
    {
        boxes.clear();
        waits.clear();
        lites.clear();
        removals = 0;
    }
};

class TreasureTest : public widgettest::WidgetTest
{
protected:
    void SetUp() override
    {
        widgettest::WidgetTest::SetUp();
        ZR_Message::setSink(&boxes);
        zrtest::WriteDataFile("xml/item/treasure_items.xml", kTreasures);
        zrtest::WriteDataFile("xml/treasure_costs.xml", kCosts);
        ASSERT_TRUE(manager->initItemTemplete("xml/item/treasure_items.xml"));
        manager->getTreaForgeCostArray()->removeAllObjects();
        ASSERT_TRUE(manager->initTreaForge("xml/treasure_costs.xml"));
        ZR_RoleData::getInstance()->setCoin(5000);
        ZR_RoleData::getInstance()->setReputation(5000);
        connect();
    }

    // An owned treasure; the treasure list is rebuilt as the manager's sort does.
    ItemData* treasure(unsigned long long uid, unsigned short type, unsigned char rank = 0, unsigned short exp = 0,
                       unsigned long long wornBy = 0)
    {
        ItemData* item = own(uid, type, 1, rank);
        item->setExp(exp);
        item->setItemGerID(wornBy);
        return item;
    }
    // The owned treasure list rebuilt in the order the records were made.
    void listed() { manager->updateSubArray(); }

    template <class T>
    T* shownOnScene(T* window)
    {
        if (window)
            scene->addChild(window);
        zr_test::runFrames(1, 1.0f / 60.0f);
        return window;
    }

    // The reply handed to the item manager and then to `screen`, as the socket client does.
    template <class Screen>
    void reply(Screen* screen, unsigned short id, const std::string& payloadHex)
    {
        using namespace cocos2d::extension;
        itemtest::Deliver(id, payloadHex);
        SocketRequest* request = new SocketRequest();
        SocketResponse* response = new SocketResponse(request);
        request->release();
        zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex));
        response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
        response->setSucceed(true);
        screen->onServerMsgRecv(nullptr, response);
        response->release();
    }

    // The frame of request `id` with the payload, as the server receives it.
    static std::string request(unsigned short id, const std::string& payloadHex)
    {
        return zrtest::ToHex(zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex)));
    }

    // The requests sent since the last call, heartbeats left out.
    std::vector<std::string> sent()
    {
        const std::string heartbeat = request(10013, "");
        std::vector<std::string> out;
        for (const std::string& frame : sentSince())
            if (frame != heartbeat)
                out.push_back(frame);
        return out;
    }

    static std::string text(cocos2d::CCLabelTTF* label) { return label ? label->getString() : "<none>"; }

    // The label under `root` bound to `member` is not reachable from outside, so
    // labels are found by what they start with.
    static std::string line(cocos2d::CCNode* root, const std::string& head)
    {
        for (cocos2d::CCLabelTTF* label : widgettest::nodesOf<cocos2d::CCLabelTTF>(root))
            if (widgettest::shown(label) && std::string(label->getString()).compare(0, head.size(), head) == 0)
                return label->getString();
        return "<no " + head + ">";
    }

    std::vector<unsigned long long> uids(cocos2d::CCArray* list) { return itemtest::Uids(list); }

    Boxes boxes;
};

}  // namespace treasuretest

#endif
