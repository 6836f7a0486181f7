// Limit-time god replies: the input is a run of messages, each a selector byte
// (modulo 6 one of the manager's replies 14402, 14404, 14406, 14408, 14412,
// 14414), a u16 length and that many payload bytes, handed to the manager as
// the dispatcher hands replies; then its lists and reward queue are walked.

#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "cocoa/CCArray.h"

#include "Game/Item/RewardTempleteValue.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kReplies[] = {14402, 14404, 14406, 14408, 14412, 14414};
// The smallest records on the wire: a reward entry, a ticker line (empty name),
// a ranker (empty name and bundle) and a discount step.
const size_t kEntrySize = 5;
const size_t kTickerSize = 1 + 4 + 2;
const size_t kRankerSize = 1 + 4 + 4 + 2 + 24;
const size_t kStepSize = 5;

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_LimitTimeGodData* god = ZR_LimitTimeGodData::getInstance();
    zrfuzz::ForEachMessage(data, size, [&](uint8_t selector, const uint8_t* payload, size_t length) {
        zrfuzz::Deliver(god, kReplies[selector % 6], payload, length);
    });

    // Only whole records are kept: never more than the payload carries.
    if (god->getRewardArray()->count() * kEntrySize > size || god->GetRankShowArray().size() * kTickerSize > size ||
        god->GetRankerArray().size() * kRankerSize > size || god->GetDiscountArray().size() * kStepSize > size)
        abort();
    unsigned long long sum = god->getIsActive() + god->IsStoped();
    for (const p_pray_rank_show& line : god->GetRankShowArray())
        sum += line.roleName.size();
    for (const p_pray_ranker& row : god->GetRankerArray())
        sum += row.roleName.size() + row.reward.m_items.size() + row.reward.m_gers.size();
    while (RewardTempleteValue* reward = god->showRewardFromArray())
    {
        if (reward->getType() != 1 && reward->getType() != 2)
            abort();
        sum += reward->getNumber();
    }
    (void)sum;
    // Each input starts from a new manager.
    ZR_LimitTimeGodData::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
