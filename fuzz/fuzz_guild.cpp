// Guild replies: the first byte picks one of the guild manager's 28 reply ids
// (modulo 28, in the order below), the rest is its payload, handed to the
// manager as the dispatcher hands a reply. The role has a few records first
// (members, gifts, requests, a pending claim), so that the replies that look
// them up or drop them have something to work on.

#include <cstdint>
#include <cstdlib>
#include <string>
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
#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kIds[] = {13206, 13208, 13210, 13212, 13214, 13216, 13218, 13220, 13222, 13224,
                               13226, 13228, 13229, 13231, 13233, 13237, 13238, 13240, 13242, 13243,
                               13245, 13247, 13249, 13251, 13253, 13255, 13265, 13267};

// The smallest blocks on the wire (empty strings, no lists).
const size_t kMemberSize = 40;
const size_t kGuildSize = 27;
const size_t kRequestSize = 24;
const size_t kOptionSize = 39;

ZR_MessageSink g_quiet;

void hand(ZR_GuildDataManager* guild, unsigned short id, const std::vector<char>& payload)
{
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), payload.begin(), payload.end());
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    guild->onServerMsgRecv(nullptr, response);
    response->release();
}

std::vector<char> bytes(std::initializer_list<int> list)
{
    std::vector<char> out;
    for (int b : list)
        out.push_back((char)b);
    return out;
}

// A guild info block of guild 7 at level 1 with members 1 "a" and 2 "b".
std::vector<char> twoMembers()
{
    SerBuffer b;
    b.WriteUINT32(7);
    b.Write("g", 1);
    b.WriteUINT16(1);
    b.WriteUINT32(1);
    b.Write("a", 1);
    b.WriteUINT32(1);
    b.Write("a", 1);
    b.WriteUINT16(2);
    b.WriteUINT32(0);
    b.Write("", 0);
    b.WriteUINT16(2);
    for (int m = 1; m <= 2; ++m)
    {
        b.WriteUINT32((unsigned int)m);
        b.Write(m == 1 ? "a" : "b", 1);
        for (int i = 0; i < 3; ++i)
            b.WriteUINT32(0);
        b.WriteUINT8(0);
        b.WriteUINT8(1);
        b.WriteUINT8(1);
        b.WriteUINT16(10);
        b.WriteUINT64(100);
        b.WriteUINT8((unsigned char)m);
        b.WriteUINT32(0);
        b.WriteUINT32(0);
    }
    for (int i = 0; i < 4; ++i)
        b.WriteUINT32(0);
    return std::vector<char>(b.GetData(), b.GetData() + b.GetLength());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_RoleData::getInstance()->setUID(2);
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    // Two members (role ids 1 and 2, names "a" and "b"), gifts from "a" and
    // "z", a request of role 9, a claim of "a" and a send to role 1 pending.
    hand(guild, 13243, twoMembers());
    hand(guild, 13253, bytes({0, 2, 0, 1, 'a', 0, 1, 'z'}));
    hand(guild, 13228, bytes({0, 0, 1, 0, 0, 0, 9, 0, 1, 'r', 0, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 1}));
    guild->cs_family_get_role_energy("a");
    guild->cs_family_send_role_energy(1);

    const unsigned short id = kIds[data[0] % 28];
    hand(guild, id, std::vector<char>(data + 1, data + size));

    // Only whole records are kept, each made of bytes of the input.
    cocos2d::CCArray* members = guild->getGuildMemberArray();
    if (members->count() > 2 && members->count() * kMemberSize > size)
        abort();
    if (guild->getGuildSummaryArray()->count() * kGuildSize > size)
        abort();
    cocos2d::CCArray* requests = guild->getGuildRequestArray();
    if (requests->count() > 1 && requests->count() * kRequestSize > size)
        abort();
    if (guild->getGuildContributionArray()->size() * kOptionSize > size)
        abort();
    size_t names = 0;
    for (unsigned int i = 0; i < members->count(); ++i)
        names += std::string(static_cast<ZR_GuildMemberTemplete*>(members->objectAtIndex(i))->getMemberRoleName()).size();
    cocos2d::CCArray* gifts = guild->getGuildGetEnergyArray();
    for (unsigned int i = 0; i < gifts->count(); ++i)
        names += std::string(static_cast<ZR_GetActivityTemplete*>(gifts->objectAtIndex(i))->getGetActivityName()).size();
    if (names > size + 4)
        abort();
    if (guild->getGuildLevel() == 0 && guild->getGuildID() != 0)
        abort();
    for (const auto& option : *guild->getGuildContributionArray())
        if (!option.second->getRewardInfo() || option.first != option.second->getTypeID())
            abort();

    // Each input starts from new managers and an empty send queue.
    ZR_GuildDataManager::destroyInstance();
    ZR_UnionStorageData::destoryInstance();
    ZR_ChatDataManager::destroyInstance();
    ItemManager::destroyInstance();
    ZR_RoleData::destroyInstance();
    cocos2d::extension::SocketClient::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
