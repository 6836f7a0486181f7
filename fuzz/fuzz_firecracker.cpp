// Firecracker replies: the input is a run of messages, each a selector byte
// (modulo 5 one of the manager's replies 13102, 13104, 13107, 13109, 13112), a
// u16 length and that many payload bytes, handed to the manager as the
// dispatcher hands replies; then its steps and rows are walked.

#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "cocoa/CCArray.h"

#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kReplies[] = {13102, 13104, 13107, 13109, 13112};
// The smallest rank row (empty name, no reward) and discount step on the wire.
const size_t kRowSize = 1 + 2 + 4 + 2;
const size_t kStepSize = 5;

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_FireCrackerManager* crackers = ZR_FireCrackerManager::getInstance();
    zrfuzz::ForEachMessage(data, size, [&](uint8_t selector, const uint8_t* payload, size_t length) {
        zrfuzz::Deliver(crackers, kReplies[selector % 5], payload, length);
    });

    // Only whole records are kept: never more than the payload carries.
    cocos2d::CCArray* steps = cocos2d::CCArray::create();
    crackers->getDiscountList(steps);
    if (steps->count() * kStepSize > size || crackers->getRankCount() * kRowSize > size)
        abort();
    const int now = crackers->getNowDiscount();
    if (now >= (int)steps->count() || (now >= 0) != (crackers->getCurrentDiscount() != nullptr))
        abort();
    if ((steps->count() > 0) != (crackers->getNextDiscount() != nullptr))
        abort();
    unsigned long long sum = crackers->getIsOpen() + crackers->getIsClose() + crackers->getIsRewardTime();
    for (unsigned short i = 0; i < crackers->getRankCount(); ++i)
    {
        p_firecracker_rank* row = crackers->getRankArrayItem(i);
        sum += row->getMark() + row->getName().size();
        if (ZR_RewardData* reward = row->getReward())
            sum += reward->m_items.size() + reward->m_gers.size();
    }
    if (crackers->getRankArrayItem(crackers->getRankCount()))
        abort();
    (void)sum;
    // Each input starts from a new manager.
    ZR_FireCrackerManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
