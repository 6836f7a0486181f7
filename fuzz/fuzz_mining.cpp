// Mining replies decoded by the mining manager, as a run of messages: each a
// selector byte (modulo 16 over the manager's replies), a u16 length and the
// payload, handed over as the dispatcher hands a reply, so that lists,
// counters and the stored report id meet replies in any order.

#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"

#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kReplies[] = {13702, 13704, 13709, 13711, 13715, 13718, 13724, 13733,
                                   13736, 13719, 13721, 13737, 13739, 13741, 13742, 13743};
// The smallest records on the wire (empty texts).
const size_t kMineSize = 34;
const size_t kPartnerSize = 19;
const size_t kReportSize = 24;

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_MiningDataManager* mining = ZR_MiningDataManager::getInstance();
    zrfuzz::ForEachMessage(data, size, [&](uint8_t selector, const uint8_t* payload, size_t length) {
        zrfuzz::Deliver(mining, kReplies[selector % 16], payload, length);
        if (mining->getNewPartnerInviteNum() < 0)
            abort();
    });
    // Only whole records are kept: never more than the input carries.
    if (mining->GetVecMineData().size() * kMineSize > size || mining->GetVecMineFriend().size() * kPartnerSize > size ||
        mining->GetVecMinePartnerInvite().size() * kPartnerSize > size ||
        mining->GetVecMineReport().size() * kReportSize > size)
        abort();
    unsigned long long sum = mining->getReplayReportID() + (unsigned int)mining->getBufFinishTime();
    for (const ZR_MineReportData& r : mining->GetVecMineReport())
        sum += r.id + r.attackerName.size() + r.defenderName.size();
    for (const ZR_MineDataUnit& m : mining->GetVecMineData())
        sum += (unsigned int)m.getMineFinishTime() + m.getOwnerName().size();
    sum += mining->GetSelfMineData()->minePrices.size();
    (void)sum;
    // Each input starts from a new manager.
    ZR_MiningDataManager::destoryInstance();
    zrfuzz::Drain();
    return 0;
}
