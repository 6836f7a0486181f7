// Emperor and king contest replies: a run of messages (selector byte, u16
// length, payload). Selector 0 the emperor enter reply 12804, 1 its bet
// replies 12811, 12814 and 12816 by the payload's length, 2 a replay list as
// 12808 carries it, 3 a bet list as 12811 carries it after its result; 4 the
// king enter reply 12102, 5 a new-fight push 12130 into the live list, 6 a
// report page 12151, 7 a ranking page 12161, 8 the sign-up and buff replies.

#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "SerBuffer.h"
#include "cocoa/CCArray.h"

#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Contest/ZR_KingFightUnit.h"
#include "Game/Contest/ZR_LayerKing.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

ZR_MessageSink g_quiet;

// The smallest records on the wire (empty names).
const size_t kPlayerSize = 4 + 2 + 1 + 1 + 1;
const size_t kFightSize = 2 + 2 + 1 + 8;

void fill(SerBuffer& buffer, const uint8_t* payload, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        buffer.WriteUINT8(payload[i]);
    buffer.Reset();
}

void readList(int which, const uint8_t* payload, size_t size)
{
    SerBuffer buffer;
    fill(buffer, payload, size);
    cocos2d::CCArray* list = cocos2d::CCArray::create();
    size_t smallest = kFightSize;
    switch (which)
    {
    case 2:
        ZR_EmperorDataManager::readReplayList(&buffer, list);
        smallest = 2 + 2 + 1 + 8;
        break;
    case 3:
        ZR_EmperorDataManager::readBetInfoList(&buffer, list);
        smallest = 2 + 2 + 2 + 4 + 1;
        break;
    case 6:
        ZR_KingDataManager::readHistory(&buffer, list);
        // The report page's lines: every fight once, with its headings and champion line.
        if (ZR_LayerKing::reportLines(list)->count() < list->count())
            abort();
        break;
    default:
        ZR_KingDataManager::readRank(&buffer, list);
        smallest = 4 + 2 + 2;
        break;
    }
    // Only entries read whole are kept.
    if (list->count() * smallest > size)
        abort();
}

void push(ZR_KingDataManager* king, const uint8_t* payload, size_t size)
{
    SerBuffer buffer;
    fill(buffer, payload, size);
    king->sc_king_new_fight(&buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_EmperorDataManager* emperor = ZR_EmperorDataManager::getInstance();
    ZR_KingDataManager* king = ZR_KingDataManager::getInstance();
    zrfuzz::ForEachMessage(data, size, [&](uint8_t selector, const uint8_t* payload, size_t length) {
        switch (selector % 9)
        {
        case 0:
            zrfuzz::Deliver(emperor, 12804, payload, length);
            break;
        case 1:
        {
            const unsigned short ids[] = {12811, 12814, 12816};
            zrfuzz::Deliver(emperor, ids[length % 3], payload, length);
            break;
        }
        case 4:
            zrfuzz::Deliver(king, 12102, payload, length);
            break;
        case 5:
            push(king, payload, length);
            break;
        case 8:
            zrfuzz::Deliver(king, length % 2 ? 12111 : 12121, payload, length);
            break;
        default:
            readList(selector % 9, payload, length);
            break;
        }
    });
    // Only whole players are kept; the live list has at most a heading and a
    // champion line per fight pushed, and every fight came whole from the input.
    if (emperor->getBetArray()->count() * kPlayerSize > size)
        abort();
    cocos2d::CCArray* live = king->getFightList();
    unsigned int fights = 0;
    for (unsigned int i = 0; i < live->count(); ++i)
        if (dynamic_cast<ZR_KingFightUnit*>(live->objectAtIndex(i)))
            ++fights;
    if (fights * kFightSize > size || live->count() > fights * 3)
        abort();
    ZR_EmperorDataManager::destoryInstance();
    ZR_KingDataManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
