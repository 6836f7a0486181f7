// Card-draw replies: the input as a run of replies, each one byte choosing
// 11102, 11106, 11108 or 11121 (its value modulo 4), a u16 payload length and
// the payload, handed to a fresh data manager in turn. After each reply the
// six positions are held by six distinct cards, or (before any set) by none.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SocketResponse.h"
#include "ZR_DescriptionCommonTable.h"
#include "cocoa/CCArray.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Training/ZR_CallGeneralData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kTalisman = 21300;

// Prices above 255 in all, and a talisman in two stacks.
void setUp()
{
    static ZR_MessageSink quiet;
    static bool done = false;
    if (done)
        return;
    done = true;
    ZR_Message::setSink(&quiet);
    std::string cost = "<t>";
    for (int row = 1; row <= 6; ++row)
        cost += "<row id=\"" + std::to_string(row) + "\" costItem=\"21300\" num=\"" + std::to_string(10 << (row - 1)) +
                "\" costRatio=\"2\"/>";
    cost += "</t>";
    zrfuzz::WriteFile("xml/description/callgeneral_cost.xml", (const uint8_t*)cost.data(), cost.size());
    ZR_DescriptionCommonTable::getInstance()->loadDesCommon("callgeneral_cost.xml");
}

void fillBag()
{
    cocos2d::CCArray* items = ItemManager::getInstance()->getItemDataArray();
    items->removeAllObjects();
    for (unsigned long long uid = 1; uid <= 2; ++uid)
    {
        ItemData* stack = new ItemData();
        stack->setItemUID(uid);
        stack->setItemID(kTalisman);
        stack->setItemNumber(300);
        items->addObject(stack);
        stack->release();
    }
}

void checkTable(ZR_CallGeneralData* data)
{
    sCallGeneralCard* held[6];
    int count = 0;
    for (unsigned char pos = 0; pos < 6; ++pos)
    {
        held[pos] = data->queryCallGeneralCard(pos);
        if (held[pos])
            ++count;
    }
    if (count != 0 && count != 6)
        abort();
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (held[i] == held[j])
                abort();
    if (data->queryCurrentCallGeneralTurn() > 7 || data->queryCurrentCallGeneralState() > 4)
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const unsigned short kReplies[] = {11102, 11106, 11108, 11121};
    setUp();
    fillBag();
    ZR_CallGeneralData::destroyInstance();
    ZR_CallGeneralData* manager = ZR_CallGeneralData::getInstance();
    size_t at = 0;
    while (at + 3 <= size)
    {
        const unsigned short id = kReplies[data[at] % 4];
        size_t length = ((size_t)data[at + 1] << 8) | data[at + 2];
        at += 3;
        if (length > size - at)
            length = size - at;
        // The frame body as the receive thread stores it: flag, id, payload.
        std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
        body.insert(body.end(), data + at, data + at + length);
        at += length;
        SocketResponse* response = new SocketResponse(nullptr);
        response->setResponseData(body.data(), (unsigned int)body.size());
        manager->onServerMsgRecv(nullptr, response);
        response->release();
        checkTable(manager);
        // As if the draw view's shuffle had ended after every other reply.
        manager->setcanCallGeneral(length % 2 == 1);
    }
    ZR_CallGeneralData::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
