// Warehouse replies: the first byte picks the info reply 13258, the apply and
// assign replies 13260 and 13262 or the push 13263 (modulo 4), the rest is its
// payload, handed to the warehouse manager as the dispatcher hands a reply.
// The copy holds two entries first (uid 1 with applicants 1 and 2, uid 2 with
// none), so that the pushes have entries to amend or drop.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kIds[] = {13258, 13260, 13262, 13263};
// The smallest entry record on the wire, and an applicant's id.
const size_t kEntrySize = 13;
const size_t kApplicantSize = 4;

ZR_MessageSink g_quiet;

void hand(ZR_UnionStorageData* store, unsigned short id, const std::vector<char>& payload)
{
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), payload.begin(), payload.end());
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    store->onServerMsgRecv(nullptr, response);
    response->release();
}

std::vector<char> twoEntries()
{
    SerBuffer b;
    b.WriteUINT8(1);
    b.WriteUINT8(1);
    b.WriteUINT16(10);
    b.WriteUINT32(2);
    b.WriteUINT16(2);
    b.WriteUINT64(1);
    b.WriteUINT16(11001);
    b.WriteUINT8(1);
    b.WriteUINT16(2);
    b.WriteUINT32(1);
    b.WriteUINT32(2);
    b.WriteUINT64(2);
    b.WriteUINT16(10004);
    b.WriteUINT8(2);
    b.WriteUINT16(0);
    return std::vector<char>(b.GetData(), b.GetData() + b.GetLength());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_RoleData::getInstance()->setUID(2);
    ZR_UnionStorageData* store = ZR_UnionStorageData::getInstance();
    hand(store, 13258, twoEntries());

    const unsigned short id = kIds[data[0] % 4];
    hand(store, id, std::vector<char>(data + 1, data + size));

    // Only whole records are kept, each made of bytes of the input (the two
    // first entries aside), and each entry's applicants within the cap.
    cocos2d::CCArray* list = store->getItemList();
    size_t applicants = 0;
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        ZR_UnionStorageTemplete* entry = static_cast<ZR_UnionStorageTemplete*>(list->objectAtIndex(i));
        if (!entry || entry->getRoleIDList()->count() > 256)
            abort();
        applicants += entry->getRoleIDList()->count();
    }
    if (list->count() > 2 && (list->count() - 2) * kEntrySize > size)
        abort();
    if (applicants > 2 && (applicants - 2) * kApplicantSize > size)
        abort();
    for (unsigned int i = 0; i + 1 < list->count(); ++i)
    {
        ZR_UnionStorageTemplete* a = static_cast<ZR_UnionStorageTemplete*>(list->objectAtIndex(i));
        ZR_UnionStorageTemplete* b = static_cast<ZR_UnionStorageTemplete*>(list->objectAtIndex(i + 1));
        if (a->applicantCount() < b->applicantCount())
            abort();
    }

    // Each input starts from new managers and an empty send queue.
    ZR_UnionStorageData::destoryInstance();
    ZR_GuildDataManager::destroyInstance();
    ItemManager::destroyInstance();
    ZR_RoleData::destroyInstance();
    cocos2d::extension::SocketClient::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
