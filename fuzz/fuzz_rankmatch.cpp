// Ranking-event replies: the input is a run of messages, each a selector byte
// (modulo 4: 0 11965, 1 11968, 2 11960, 3 11963), a u16 length and that many
// payload bytes, handed to the two ranking managers as the dispatcher hands
// replies. Only whole entries are kept (a reply cut before its count keeps the
// list as it was), and a list reply leaves the times alone.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "cocoa/CCArray.h"

#include "Game/Events/ZR_LevelMatchManager.h"
#include "Game/Events/ZR_PowerMatchManager.h"

namespace {

// The smallest entry on the wire: value, rank, an empty name, an empty bundle.
const size_t kEntrySize = 8 + 1 + 2 + 20 + 2 + 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_RankMatchManager* managers[] = {ZR_PowerMatchManager::getInstance(), ZR_LevelMatchManager::getInstance()};
    const unsigned short ids[] = {11965, 11968, 11960, 11963};
    size_t at = 0;
    // A reply cut before its count keeps the list an earlier one gave.
    size_t largest = 0;
    while (at + 3 <= size)
    {
        const int selector = data[at] % 4;
        size_t n = ((size_t)data[at + 1] << 8) | data[at + 2];
        at += 3;
        if (n > size - at)
            n = size - at;
        ZR_RankMatchManager* manager = managers[selector / 2];
        const unsigned int stop = manager->getStopTime();
        const unsigned int end = manager->getEndTime();
        zrfuzz::Deliver(manager, ids[selector], data + at, n);
        largest = n > largest ? n : largest;
        cocos2d::CCArray* list = manager->getArray();
        if (list->count() * kEntrySize > largest)
            abort();
        if (selector % 2 == 1 && (manager->getStopTime() != stop || manager->getEndTime() != end))
            abort();
        size_t names = 0;
        for (unsigned int i = 0; i < list->count(); ++i)
        {
            ZR_RankMatchUnit* unit = static_cast<ZR_RankMatchUnit*>(list->objectAtIndex(i));
            names += std::string(unit->getRoleName()).size();
            if (!unit->getRewardByIndex(0) || !unit->getRewardByIndex(1) || unit->getRewardByIndex(2))
                abort();
        }
        if (names > largest)
            abort();
        at += n;
    }
    // Each input starts from new managers.
    ZR_PowerMatchManager::destroy();
    ZR_LevelMatchManager::destroy();
    zrfuzz::Drain();
    return 0;
}
