#ifndef ZR_TEST_TEAM_SUPPORT_H
#define ZR_TEST_TEAM_SUPPORT_H

// Shared pieces of the team data tests: the managers made fresh for each test,
// a dialog recorder, owned generals and items put in the registries, and
// replies handed to the team data as the dispatcher does.

#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "SocketRequest.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "cocoa/CCArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace teamtest {

struct Dialogs : ZR_MessageSink {
    struct Box {
        std::string title, text, button1;
    };
    std::vector<Box> boxes;
    std::vector<float> waits;
    std::vector<std::string> lites;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showWait(const char*, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc, cocos2d::CCPoint*) override
    {
        waits.push_back(seconds);
    }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char*, cocos2d::CCObject*,
                 cocos2d::SEL_MenuHandler, cocos2d::SEL_MenuHandler, cocos2d::CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : ""});
    }
    void clear()
    {
        boxes.clear();
        waits.clear();
        lites.clear();
        removals = 0;
    }
};

// A response holding message `id` with the payload, as the receive thread builds it.
inline cocos2d::extension::SocketResponse* MakeResponse(unsigned short id, const std::string& payloadHex)
{
    cocos2d::extension::SocketRequest* request = new cocos2d::extension::SocketRequest();
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(request);
    request->release();
    zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex));
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    return response;
}

// Hands `payloadHex` as message `id` to the team data's reply callback.
inline void Deliver(unsigned short id, const std::string& payloadHex)
{
    cocos2d::extension::SocketResponse* response = MakeResponse(id, payloadHex);
    ZR_TeamData::getInstance()->onServerMsgRecv(nullptr, response);
    response->release();
}

// Hex of an unsigned value of `bytes` bytes, big-endian.
inline std::string Hex(unsigned long long value, int bytes)
{
    std::vector<unsigned char> out;
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back((unsigned char)(value >> (8 * i)));
    return zrtest::ToHex(out) + " ";
}
inline std::string U8(unsigned long long v) { return Hex(v, 1); }
inline std::string U16(unsigned long long v) { return Hex(v, 2); }
inline std::string U32(unsigned long long v) { return Hex(v, 4); }
inline std::string U64(unsigned long long v) { return Hex(v, 8); }

// The first `n` bytes of a hex fixture.
inline std::string Head(const std::string& hex, size_t n)
{
    zrtest::Bytes bytes = zrtest::HexBytes(hex);
    if (bytes.size() > n)
        bytes.resize(n);
    return zrtest::ToHex(bytes);
}

class TeamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        ZR_Message::setSink(&dialogs);
        gers = ZR_GerManager::getInstance();
        items = ItemManager::getInstance();
        team = ZR_TeamData::getInstance();
    }
    void TearDown() override
    {
        ZR_TeamData::destroyInstance();
        ItemManager::destroyInstance();
        ZR_GerManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        cocos2d::extension::SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
    }

    // An owned general of a shipped type (10001-10012 have templates).
    GerData* addGer(unsigned long long uid, unsigned short type, unsigned short level = 1, unsigned short quality = 0,
                    unsigned long long power = 0)
    {
        GerData* ger = new GerData();
        ger->setGerID(uid);
        ger->setGerTypeID(type);
        ger->setGerLevel(level);
        ger->setGerQuallity(quality);
        ger->setGerFightPower(power);
        gers->getGerDataArray()->addObject(ger);
        ger->release();
        return ger;
    }

    // An owned item of a template, worn in `pos` (its slot number).
    ItemData* addItem(unsigned long long uid, unsigned short templateId, unsigned char pos)
    {
        ItemData* item = new ItemData();
        item->setItemUID(uid);
        item->setItemID(templateId);
        item->setItemPos(pos);
        items->getItemDataArray()->addObject(item);
        item->release();
        items->updateSubArray();
        return item;
    }

    // Loads an item table fixture of <Item Id Type/> rows.
    void loadItems(const std::string& rows)
    {
        static int serial = 0;
        std::string name = "xml/item/test_team_items_" + std::to_string(++serial) + ".xml";
        zrtest::WriteDataFile(name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<items>" + rows + "</items>");
        ASSERT_TRUE(items->initItemTemplete(name.c_str()));
    }

    // Writes a table fixture and returns its name.
    static std::string writeTable(const std::string& stem, const std::string& rows)
    {
        static int serial = 0;
        std::string name = "xml/test_team_" + stem + "_" + std::to_string(++serial) + ".xml";
        zrtest::WriteDataFile(name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>" + rows + "</root>");
        return name;
    }

    GerData* gerAt(int index) { return team->getTeamMemberByIndex(index)->ger; }
    ItemData* itemAt(int index, int slot) { return team->getTeamMemberByIndex(index)->item[slot - 1]; }
    LieutenantData* aid(int index) { return team->getLiMemberByIndex(index); }

    Dialogs dialogs;
    ZR_GerManager* gers = nullptr;
    ItemManager* items = nullptr;
    ZR_TeamData* team = nullptr;
};

}  // namespace teamtest

#endif
