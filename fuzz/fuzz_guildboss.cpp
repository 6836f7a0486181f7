// Guild boss replies and pushes: the input is a run of messages (a selector
// byte picking 14302, 14315, 14312, 14313, 14317, 14318, 14319 or 14320
// modulo 8, a u16 length, the payload), each handed to the boss manager as
// the dispatcher hands it. The lists never hold more than their payloads carry.

#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "SocketResponse.h"

#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kIds[] = {14302, 14315, 14312, 14313, 14317, 14318, 14319, 14320};
// The fewest bytes a slot record and a rank entry take on the wire.
const size_t kSlotBytes = 39;
const size_t kRankBytes = 15;

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_UnionBossData* boss = ZR_UnionBossData::getInstance();
    zrfuzz::ForEachMessage(data, size, [&](uint8_t selector, const uint8_t* payload, size_t length) {
        const unsigned short id = kIds[selector % 8];
        zrfuzz::Deliver(boss, id, payload, length);
        if (id == 14302 && boss->GetUnionBossInfoList().size() * kSlotBytes > length)
            abort();
        if (id == 14315 && boss->GetUnionBossUserRank().size() * kRankBytes > length)
            abort();
        for (const ZR_UnionBossInfoUnit& slot : boss->GetUnionBossInfoList())
            if (slot.pos < 0 || slot.pos > 255 || slot.state < 0 || slot.state > 255)
                abort();
    });
    // Each input starts from an empty manager.
    ZR_UnionBossData::destoryInstance();
    zrfuzz::Drain();
    return 0;
}
