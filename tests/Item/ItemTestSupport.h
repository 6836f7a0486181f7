#ifndef ZR_TEST_ITEM_SUPPORT_H
#define ZR_TEST_ITEM_SUPPORT_H

// Shared pieces of the item data tests: a dialog recorder, replies handed to
// the item manager as the dispatcher does, wire records written as hex, and
// generals placed on the lineup.

#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "ShippedResources.h"
#include "SocketRequest.h"
#include "SocketResponse.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "cocoa/CCArray.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace itemtest {

struct Dialogs : ZR_MessageSink {
    struct Box {
        std::string title, text, button;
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

// Big-endian hex of an unsigned value of `bytes` bytes.
inline std::string H(unsigned long long value, int bytes)
{
    return zrtest::HexOf(value, bytes);
}
inline std::string U8(unsigned long long v) { return H(v, 1); }
inline std::string U16(unsigned long long v) { return H(v, 2); }
inline std::string U32(unsigned long long v) { return H(v, 4); }
inline std::string U64(unsigned long long v) { return H(v, 8); }

// A bag record: uid, type id, level, rank, number, rank decay time, exp.
inline std::string BagRecord(unsigned long long uid, unsigned short typeID, unsigned char level = 1,
                             unsigned char rank = 0, unsigned short number = 1, unsigned int overTime = 0,
                             unsigned short exp = 0)
{
    return U64(uid) + U16(typeID) + U8(level) + U8(rank) + U16(number) + U32(overTime) + U16(exp);
}

// An equipment record: uid, type id, level, rank, wearer, slot, decay time, exp.
inline std::string EquipRecord(unsigned long long uid, unsigned short typeID, unsigned long long gerID,
                               unsigned char pos, unsigned char level = 1, unsigned char rank = 0)
{
    return U64(uid) + U16(typeID) + U8(level) + U8(rank) + U64(gerID) + U8(pos) + U32(0) + U16(0);
}

// Hands `payloadHex` as message `id` to the item manager's dispatcher.
inline void Deliver(unsigned short id, const std::string& payloadHex)
{
    using namespace cocos2d::extension;
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    request->release();
    zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex));
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    ItemManager::getInstance()->onServerMsgRecv(nullptr, response);
    response->release();
}

// The uids of a list of ItemData, in order.
inline std::vector<unsigned long long> Uids(cocos2d::CCArray* list)
{
    std::vector<unsigned long long> uids;
    for (unsigned int i = 0; list && i < list->count(); ++i)
        uids.push_back(static_cast<ItemData*>(list->objectAtIndex(i))->getItemUID());
    return uids;
}

// A free-standing general record with a unique id.
inline GerData* NewGer(unsigned long long gerID, unsigned short typeID = 10001)
{
    GerData* ger = new GerData();
    ger->setGerID(gerID);
    ger->setGerTypeID(typeID);
    ger->autorelease();
    return ger;
}

// Puts a general at lineup position 0-5.
inline void PlaceInLineup(int position, unsigned long long gerID)
{
    TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(position);
    GerData* ger = NewGer(gerID);
    ger->retain();
    CC_SAFE_RELEASE(member->ger);
    member->ger = ger;
}

// Puts a general into lieutenant slot 0-5.
inline void PlaceAsLieutenant(int slot, unsigned long long gerID)
{
    ZR_TeamData::getInstance()->getLiMemberByIndex(slot)->setGer(NewGer(gerID));
}

// Item slot 1-6 of lineup position 0-5, as the team data holds it.
inline ItemData* TeamSlot(int position, int slot)
{
    return ZR_TeamData::getInstance()->getTeamMemberByIndex(position)->item[slot - 1];
}

// The manager over the shipped tables with a clean team and recorded dialogs.
class ItemDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        ZR_Message::setSink(&dialogs);
        manager = ItemManager::getInstance();
        ZR_TeamData::getInstance();
    }
    void TearDown() override
    {
        ZR_TeamData::destroyInstance();
        ItemManager::destroyInstance();
        ZR_Message::setSink(nullptr);
    }
    ItemData* item(unsigned long long uid) { return manager->getItemDataByUID(uid); }

    Dialogs dialogs;
    ItemManager* manager = nullptr;
};

}  // namespace itemtest

#endif
