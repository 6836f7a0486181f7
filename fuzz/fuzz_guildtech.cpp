// Guild tech, secret shop and all-zone rank replies: the first byte picks the
// reply (14202, 14205, 10707, 10709, 10715, 10716, 10702 or 13526, modulo 8),
// the rest is its payload, handed to its reader as the dispatcher hands a
// reply. The tech table is empty, so a level-up finds no row; a record held
// from a first info reply lets it look.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SerBuffer.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"

#include "Game/Guild/ZR_FamilyFight_Ranker.h"
#include "Game/Guild/ZR_UnionScienceData.h"
#include "Game/Guild/ZR_UnionShopData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kIds[] = {14202, 14205, 10707, 10709, 10715, 10716, 10702, 13526};

ZR_MessageSink g_quiet;

cocos2d::extension::SocketResponse* responseOf(unsigned short id, const uint8_t* data, size_t size)
{
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data, data + size);
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    return response;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    const unsigned short id = kIds[data[0] % 8];
    const size_t payload = size - 1;
    ZR_UnionScienceData* science = ZR_UnionScienceData::getInstance();
    ZR_UnionShopData* shop = ZR_UnionShopData::getInstance();
    const uint8_t held[] = {0x00, 0x01, 0x03, 0xEB, 0x00, 0x03, 0x00, 0x00, 0x01, 0x2C};
    cocos2d::extension::SocketResponse* first = responseOf(14202, held, sizeof(held));
    science->onServerMsgRecv(nullptr, first);
    first->release();

    cocos2d::extension::SocketResponse* response = responseOf(id, data + 1, payload);
    if (id == 13526)
    {
        SerBuffer* buffer = response->getResponseData();
        buffer->Reset();
        buffer->SkipUINT16();
        buffer->SkipUINT8();
        buffer->SkipUINT16();
        cocos2d::CCArray* list = cocos2d::CCArray::create();
        const unsigned int read = ZR_FamilyFight_Ranker::readList(buffer, list);
        // A record takes at least 16 bytes on the wire.
        if (read != list->count() || read * 16 > payload)
            abort();
    }
    else
    {
        science->onServerMsgRecv(nullptr, response);
        shop->onServerMsgRecv(nullptr, response);
    }
    response->release();

    // Only whole entries are kept: never more than the payload carries.
    if (id == 14202 && science->GetUnionScienceData()->count() * 8 > payload)
        abort();
    if (shop->GetUnionShopSellIDList().size() * 2 > payload)
        abort();
    if (id == 10702 && shop->getShopItemVector().size() * 6 > payload)
        abort();
    // Each input starts from empty managers.
    ZR_UnionScienceData::destoryInstance();
    ZR_UnionShopData::destoryInstance();
    zrfuzz::Drain();
    return 0;
}
