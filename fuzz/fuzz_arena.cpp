// Arena replies that carry lists or fight records: the first byte picks the
// reply (0 10802, 1 10805, as the rest modulo 3; 2 the top-eight list 10807),
// the rest is its payload, handed to the arena manager as the dispatcher hands
// a reply, or read as the top-eight list reads its entries.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SerBuffer.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

// The smallest list entry on the wire (empty names).
const size_t kEntrySize = 21;

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    if (data[0] % 3 == 2)
    {
        SerBuffer reply;
        reply.Write(data + 1, (unsigned int)(size - 1));
        reply.Reset();
        unsigned short n = 0;
        reply.ReadUINT16(&n);
        size_t text = 0;
        p_pvp_replay_info info;
        for (unsigned short i = 0; i < n && i < 10 && info.read(&reply); ++i)
            text += info.attackerName.size() + info.defenderName.size();
        // Names come only from the bytes given.
        if (text > size)
            abort();
        return 0;
    }
    ZR_DataPVPManager* pvp = ZR_DataPVPManager::getInstance();
    const unsigned short id = (data[0] % 3 == 1) ? 10805 : 10802;
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data + 1, data + size);

    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    pvp->onServerMsgRecv(nullptr, response);
    response->release();

    // Only whole entries are kept, at most one own row beyond them.
    cocos2d::CCArray* list = pvp->getPVPRankArray();
    if (list->count() > 1 && (list->count() - 1) * kEntrySize > size)
        abort();
    unsigned long long sum = pvp->getRoleRank();
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        ZR_DataPVPRank* r = static_cast<ZR_DataPVPRank*>(list->objectAtIndex(i));
        sum += r->getRoleFightPower() + r->getRoleRank() + std::string(r->getRoleName()).size() +
               std::string(r->getUnionName()).size();
    }
    (void)sum;
    // Each input starts from a new manager.
    ZR_DataPVPManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
