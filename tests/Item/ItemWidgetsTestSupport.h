#ifndef ZR_TEST_ITEM_WIDGETS_SUPPORT_H
#define ZR_TEST_ITEM_WIDGETS_SUPPORT_H

// The item widgets on the phone stage over their shipped layouts: a small item
// table of the tests' own, owned items put straight into the bag, a running
// scene, recorded dialogs and the loopback server for the requests they send.

#include "ItemTestSupport.h"
#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketTestSupport.h"
#include "ZR_DescriptionCommonTable.h"

#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Team/ZR_TeamData.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "misc_nodes/CCProgressTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace widgettest {

// Templates of the tests (ids no shipped table uses).
enum
{
    kSword = 62001,      // weapon, 4 stars, god-forge successor, attack 100, HP 50, kinds 3 and 13
    kSwordNext = 62002,  // its successor
    kShield = 62003,     // armour, 3 stars, no successor, no attack, HP 80, kind 4
    kSpear = 62004,      // weapon, 3 stars, attack, HP and six extra kinds
    kSeal = 62010,       // treasure, 5 stars, rank maximum 10, kinds 3 and 13
    kMirror = 62011,     // treasure, 4 stars, rank maximum 0, kind 14
    kTablet = 62012,     // treasure, 4 stars, rank maximum 10, kind 3
    kShard = 62020,      // equipment fragment, 3 stars, stackable
    kChest = 62030,      // box, 3 stars, stackable
    kPill = 62031,       // consumable with a description
    kScroll = 62032      // consumable with a description longer than the pop-up's box
};

inline const char* kTable =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<items>"
    "<Item Id=\"62001\" Type=\"1\" Name=\"试锋剑\" Desc=\"一把好剑。\" Icon=\"images/item/icon_11001.png\" "
    "Card=\"images/item/card_11001.png\" Star=\"4\" RankMax=\"20\" Cost=\"300\" Stack=\"false\" newItemID=\"62002\">"
    "<Attribute Type=\"1\" Value=\"100\"/><Attribute Type=\"2\" Value=\"50\"/>"
    "<Attribute Type=\"3\" Value=\"30\"/><Attribute Type=\"13\" Value=\"1250\"/></Item>"
    "<Item Id=\"62002\" Type=\"1\" Name=\"神锋剑\" Desc=\"\" Icon=\"\" Card=\"\" Star=\"5\" RankMax=\"20\" Cost=\"500\" Stack=\"false\"/>"
    "<Item Id=\"62003\" Type=\"2\" Name=\"试炼盾\" Desc=\"盾。\" Icon=\"images/item/icon_12001.png\" "
    "Card=\"images/item/card_12001.png\" Star=\"3\" RankMax=\"20\" Cost=\"300\" Stack=\"false\" newItemID=\"0\">"
    "<Attribute Type=\"2\" Value=\"80\"/><Attribute Type=\"4\" Value=\"15\"/></Item>"
    "<Item Id=\"62004\" Type=\"1\" Name=\"试炼枪\" Desc=\"枪。\" Icon=\"images/item/icon_11001.png\" "
    "Card=\"images/item/card_11001.png\" Star=\"3\" RankMax=\"20\" Cost=\"300\" Stack=\"false\">"
    "<Attribute Type=\"1\" Value=\"70\"/><Attribute Type=\"2\" Value=\"40\"/><Attribute Type=\"8\" Value=\"8\"/>"
    "<Attribute Type=\"3\" Value=\"3\"/><Attribute Type=\"7\" Value=\"7\"/><Attribute Type=\"5\" Value=\"5\"/>"
    "<Attribute Type=\"6\" Value=\"6\"/><Attribute Type=\"4\" Value=\"4\"/></Item>"
    "<Item Id=\"62010\" Type=\"5\" Name=\"试炼印\" Desc=\"印。\" Icon=\"images/item/icon_14002.png\" "
    "Card=\"images/item/card_14002.png\" Star=\"5\" RankMax=\"10\" Cost=\"500\" Stack=\"false\">"
    "<Attribute Type=\"3\" Value=\"500\"/><Attribute Type=\"13\" Value=\"1000\"/></Item>"
    "<Item Id=\"62011\" Type=\"4\" Name=\"试炼镜\" Desc=\"镜。\" Icon=\"images/item/icon_14001.png\" "
    "Card=\"images/item/card_14001.png\" Star=\"4\" RankMax=\"0\" Cost=\"400\" Stack=\"false\">"
    "<Attribute Type=\"14\" Value=\"250\"/></Item>"
    "<Item Id=\"62012\" Type=\"6\" Name=\"试炼符\" Desc=\"符。\" Icon=\"images/item/icon_14002.png\" "
    "Card=\"images/item/card_14002.png\" Star=\"4\" RankMax=\"10\" Cost=\"400\" Stack=\"false\">"
    "<Attribute Type=\"3\" Value=\"9\"/></Item>"
    "<Item Id=\"62020\" Type=\"21\" Name=\"试炼碎片\" Desc=\"碎片。\" Icon=\"images/item/icon_21001.png\" "
    "Card=\"images/item/card_21001.png\" Star=\"3\" RankMax=\"0\" Cost=\"30\" Stack=\"true\"/>"
    "<Item Id=\"62030\" Type=\"24\" Name=\"试炼宝箱\" Desc=\"打开得奖励。\" Icon=\"images/item/icon_24001.png\" "
    "Card=\"images/item/card_24001.png\" Star=\"3\" RankMax=\"0\" Cost=\"30\" Stack=\"true\"/>"
    "<Item Id=\"62031\" Type=\"19\" Name=\"试炼丹\" Desc=\"回复体力。\" Icon=\"images/item/icon_19001.png\" "
    "Card=\"images/item/card_19001.png\" Star=\"2\" RankMax=\"0\" Cost=\"20\" Stack=\"true\"/>"
    "<Item Id=\"62032\" Type=\"19\" Name=\"试炼卷\" Desc=\"很长的说明。很长的说明。很长的说明。很长的说明。很长的说明。"
    "很长的说明。很长的说明。很长的说明。很长的说明。很长的说明。很长的说明。很长的说明。很长的说明。很长的说明。"
    "很长的说明。很长的说明。很长的说明。很长的说明。很长的说明。很长的说明。很长的说明。最后一行。\" "
    "Icon=\"images/item/icon_19001.png\" Card=\"images/item/card_19001.png\" Star=\"2\" RankMax=\"0\" Cost=\"20\" "
    "Stack=\"true\"/>"
    "</items>";

// Treasure experience at which ranks 0-9 end: 100, 200, ... (5 stars: 150, 300, ...).
inline const char* kExpTable =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<levels>"
    "<level value=\"0\" exp=\"100\" exp5=\"150\"/><level value=\"1\" exp=\"200\" exp5=\"300\"/>"
    "<level value=\"2\" exp=\"300\" exp5=\"450\"/><level value=\"3\" exp=\"400\" exp5=\"600\"/>"
    "<level value=\"4\" exp=\"500\" exp5=\"750\"/><level value=\"5\" exp=\"600\" exp5=\"900\"/>"
    "<level value=\"6\" exp=\"700\" exp5=\"1050\"/><level value=\"7\" exp=\"800\" exp5=\"1200\"/>"
    "<level value=\"8\" exp=\"900\" exp5=\"1350\"/><level value=\"9\" exp=\"1000\" exp5=\"1500\"/></levels>";

inline void collect(cocos2d::CCNode* node, std::vector<cocos2d::CCNode*>& out)
{
    out.push_back(node);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
}

// Whether the node and all its ancestors are visible.
inline bool shown(cocos2d::CCNode* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

template <class T>
std::vector<T*> nodesOf(cocos2d::CCNode* root)
{
    std::vector<cocos2d::CCNode*> all;
    collect(root, all);
    std::vector<T*> out;
    for (cocos2d::CCNode* n : all)
        if (T* t = dynamic_cast<T*>(n))
            out.push_back(t);
    return out;
}

// Texts of the labels under `root` that are on screen.
inline std::vector<std::string> shownTexts(cocos2d::CCNode* root)
{
    std::vector<std::string> texts;
    for (cocos2d::CCLabelTTF* label : nodesOf<cocos2d::CCLabelTTF>(root))
        if (shown(label) && label->getString() && *label->getString())
            texts.push_back(label->getString());
    return texts;
}

inline bool hasText(cocos2d::CCNode* root, const std::string& text)
{
    for (const std::string& t : shownTexts(root))
        if (t == text)
            return true;
    return false;
}

// The shown menu items under `root` whose selector is `selector` on `target`.
inline std::vector<cocos2d::CCMenuItem*> shownItems(cocos2d::CCNode* root)
{
    std::vector<cocos2d::CCMenuItem*> out;
    for (cocos2d::CCMenuItem* item : nodesOf<cocos2d::CCMenuItem>(root))
        if (shown(item))
            out.push_back(item);
    return out;
}

class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        zrtest::UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_Message::setSink(&dialogs);
        scene = zr_test::presentEmptyScene();
        manager = ItemManager::getInstance();
        zrtest::WriteDataFile("xml/item/widget_items.xml", kTable);
        zrtest::WriteDataFile("xml/item/widget_exp.xml", kExpTable);
        ASSERT_TRUE(manager->initItemTemplete("xml/item/widget_items.xml"));
        ASSERT_TRUE(manager->initExp("xml/item/widget_exp.xml"));
    }
    void TearDown() override
    {
        scene->removeAllChildren();
        zr_test::runFrames(2, 1.0f / 60.0f);
        ZR_Message::setSink(nullptr);
        ZR_ShopManager::destroyInstance();
        ZR_TeamData::destroyInstance();
        ZR_GerManager::destroyInstance();
        ItemManager::destroyInstance();
        if (connected)
            cocos2d::extension::SocketClient::destroyInstance();
        stage.reset();
    }
    // An owned item put into the bag.
    ItemData* own(unsigned long long uid, unsigned short typeID, unsigned char level = 1, unsigned char rank = 0,
                  unsigned short number = 1)
    {
        ItemData* item = new ItemData();
        item->setItemUID(uid);
        item->setItemID(typeID);
        item->setItemLevel(level);
        item->setItemRank(rank);
        item->setItemNumber(number);
        manager->getItemDataArray()->addObject(item);
        item->release();
        return item;
    }
    // Takes the item out of the bag, as a push that deletes it does.
    void drop(unsigned long long uid)
    {
        if (ItemData* item = manager->getItemDataByUID(uid))
            manager->getItemDataArray()->removeObject(item);
    }
    void connect()
    {
        SocketConnection::setStartDelay(0);
        cocos2d::extension::SocketClient::getInstance();
        connected = true;
        zrtest::PumpFrames(1);
        ASSERT_TRUE(zrtest::ConnectClient(server));
        seen = server.frames().size();
    }
    // The frames the server got since the last call, as hex; a marker request
    // (id 1) is sent first so that "nothing was sent" is seen as well.
    std::vector<std::string> sentSince()
    {
        zrtest::SendRequest(1);
        EXPECT_TRUE(zrtest::WaitUntil([&] {
            std::vector<zrtest::Bytes> frames = server.frames();
            return frames.size() > seen && frames.back().size() >= 5 && frames.back()[4] == 1 && frames.back()[3] == 0;
        }));
        std::vector<zrtest::Bytes> frames = server.frames();
        std::vector<std::string> out;
        for (size_t i = seen; i + 1 < frames.size(); ++i)
            out.push_back(zrtest::ToHex(frames[i]));
        seen = frames.size();
        return out;
    }
    // Sets the server clock as a heartbeat reply does.
    void setServerTime(unsigned int seconds)
    {
        using namespace cocos2d::extension;
        SocketHeartBit* heart = SocketClient::getInstance()->getSocketHeartBit();
        ASSERT_NE(nullptr, heart);
        SocketRequest* request = new SocketRequest();
        SocketResponse* response = new SocketResponse(request);
        request->release();
        zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(10014, zrtest::HexBytes(itemtest::U32(seconds)));
        response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
        response->setSucceed(true);
        heart->onServerMsgRecv(nullptr, response);
        response->release();
        ASSERT_EQ(seconds, SocketClient::getInstance()->getServerTime());
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    itemtest::Dialogs dialogs;
    cocos2d::CCScene* scene = nullptr;
    ItemManager* manager = nullptr;
    zrtest::LoopbackGameServer server;
    size_t seen = 0;
    bool connected = false;
};

}  // namespace widgettest


namespace widgettest {

// The selector of a menu item (read through a derived class's view of the member).
struct ItemSelector : cocos2d::CCMenuItem
{
    static cocos2d::SEL_MenuHandler of(cocos2d::CCMenuItem* item)
    {
        cocos2d::SEL_MenuHandler cocos2d::CCMenuItem::*member = &ItemSelector::m_pfnSelector;
        return item->*member;
    }
};

}  // namespace widgettest

#endif
