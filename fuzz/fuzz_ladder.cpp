// Ladder-arena replies: the input is a run of messages (a selector byte, a
// u16 length, the payload); the selector picks one of the manager's twenty
// reply ids, and the payload is handed to the manager as the dispatcher
// hands a reply. The lists, records and fight records it keeps are then
// walked.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "cocoa/CCArray.h"

#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kIds[] = {14602, 14603, 14605, 14608, 14611, 14614, 14616, 14618, 14620, 14622,
                               14624, 14626, 14629, 14631, 14633, 14634, 14636, 14638, 14641, 14643};

ZR_MessageSink g_quiet;

// The smallest fighter block on the wire (an empty name).
const size_t kFighterSize = 24;

size_t walk(cocos2d::CCArray* list)
{
    size_t sum = 0;
    for (unsigned int i = 0; i < list->count(); ++i)
        sum += std::string(static_cast<ZR_FighterInfo*>(list->objectAtIndex(i))->getRoleName()).size();
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    zrfuzz::ForEachMessage(data, size, [&](uint8_t selector, const uint8_t* payload, size_t length) {
        zrfuzz::Deliver(ladder, kIds[selector % (sizeof(kIds) / sizeof(kIds[0]))], payload, length);
    });
    // Only whole blocks are kept: never more fighters than the bytes could hold.
    cocos2d::CCArray* lists[] = {ladder->getFirstFiveFighter(), ladder->getFirstFighter(), ladder->getRankFighter(),
                                 ladder->getComboRankFighter()};
    size_t names = 0;
    for (cocos2d::CCArray* list : lists)
    {
        if (list->count() * kFighterSize > size)
            abort();
        names += walk(list);
    }
    for (unsigned int i = 0; i < ladder->getWarRecordList()->count(); ++i)
    {
        ZR_WarRecord* r = static_cast<ZR_WarRecord*>(ladder->getWarRecordList()->objectAtIndex(i));
        names += std::string(r->getAtfName()).size() + r->getRewardMail().getFirstList().size();
    }
    if (names > size)
        abort();
    // Each input starts from a new manager.
    ZR_WorldWarData::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
