// Treasure-house replies: the input is a run of messages, each a selector byte
// (modulo 10 one of the manager's replies 13003, 13005, 13007, 13010, 13012,
// 13014, 13017, 13019, 13021, 13024), a u16 length and that many payload bytes,
// handed to the manager as the dispatcher hands replies; then the turns are
// taken one by one onto the board and the notice line of each won card is made.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"

#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageList.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kReplies[] = {13003, 13005, 13007, 13010, 13012, 13014, 13017, 13019, 13021, 13024};
// The smallest turn on the wire (no cards) and a card.
const size_t kTurnSize = 4;
const size_t kCardSize = 8;

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_KingTreasuresEventManager* house = ZR_KingTreasuresEventManager::getInstance();
    zrfuzz::ForEachMessage(data, size, [&](uint8_t selector, const uint8_t* payload, size_t length) {
        zrfuzz::Deliver(house, kReplies[selector % 10], payload, length);
    });

    // Only whole records are kept: never more than the payload carries.
    if (house->getQueuedTurnCount() * kTurnSize > size || house->getRank() > 20)
        abort();
    std::vector<p_treaHouse_card> gained;
    while (house->getFrontOneTimeExplore(gained))
        ;
    if (gained.size() * kCardSize > size)
        abort();
    ZR_MessageTitleWithDetail* line = ZR_MessageTitleWithDetail::create();
    unsigned long long sum = 0;
    for (const p_treaHouse_card& card : gained)
    {
        house->getSampleInfo(card, line, 2);
        sum += line->getDetail().size();
    }
    for (unsigned short p = 0; p <= 17; ++p)
    {
        p_treaHouse_card card;
        if (house->queryCardByPos(card, p) != (p >= 1 && p <= 16))
            abort();
        sum += card.getValue();
    }
    p_treaHouse_ranker row;
    for (unsigned short i = 0; i < house->getRank(); ++i)
        if (house->queryTop20RankInfoByIndex(row, i) && row.getReward())
            sum += row.getReward()->m_items.size();
    std::vector<PropInfo> previews;
    for (unsigned short i = 0; i < 6; ++i)
        house->getBoxRewardInfoByIndex(previews, i);
    sum += previews.size() + house->getMark() + house->getIsBoxOpened(0);
    (void)sum;
    // Each input starts from a new manager.
    ZR_KingTreasuresEventManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
