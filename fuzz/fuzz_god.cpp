// God challenge replies: the input is a run of messages, each a selector byte
// (modulo 4: 12702 to the role data, 12704, 12706, 12709 to their decoders),
// a u16 length and that many payload bytes; then the decoded records are walked.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SerBuffer.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Explore/ZR_GodDataManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

// The smallest ten-times record: its result and an empty reward body.
const size_t kRecordSize = 1 + 4 + 4 + 2 + 4 + 2 + 2;
// The smallest drop: a general's three u16.
const size_t kDropSize = 6;

ZR_MessageSink g_quiet;

SerBuffer* bufferOf(const uint8_t* payload, size_t length)
{
    SerBuffer* buffer = new SerBuffer();
    for (size_t i = 0; i < length; ++i)
        buffer->WriteUINT8(payload[i]);
    return buffer;
}

size_t dropsOf(const p_reward* reward)
{
    size_t n = 0;
    for (p_drop* d = reward->dropList; d; d = d->next)
        ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    zrfuzz::ForEachMessage(data, size, [&](uint8_t selector, const uint8_t* payload, size_t length) {
        switch (selector % 4)
        {
        case 0:
            zrfuzz::Deliver(role, 12702, payload, length);
            if (role->getChallengeGodTimes() < role->getChallengeFreeTimes())
                abort();
            break;
        case 1:
        {
            SerBuffer* buffer = bufferOf(payload, length);
            if (ZR_GodDataManager::decodeSelectGer(buffer) && (length < 1 || payload[0] != 2))
                abort();
            delete buffer;
            break;
        }
        case 2:
        {
            SerBuffer* buffer = bufferOf(payload, length);
            const ZR_GodSnapshot snapshot = {31, 330000, 80, 12, 1};
            ZR_GodFight fight;
            const bool started = ZR_GodDataManager::decodeChallengeOnce(buffer, snapshot, &fight);
            if (started != (fight.fight != nullptr) || started != (fight.reward != nullptr))
                abort();
            if (started && (fight.fight->fightKind != 1 || fight.reward->score != 0 || dropsOf(fight.reward) * kDropSize > length))
                abort();
            ZR_NetStructFight::freeFight(fight.fight);
            ZR_NetStructFight::freeReward(fight.reward);
            delete buffer;
            break;
        }
        default:
        {
            SerBuffer* buffer = bufferOf(payload, length);
            unsigned char result = 0;
            std::vector<p_challenge_result> records;
            ZR_GodDataManager::decodeTenTimes(buffer, &result, &records);
            // Only whole records are kept: never more than the payload carries.
            if ((result != 1 && !records.empty()) || records.size() * kRecordSize > length)
                abort();
            size_t drops = 0;
            for (const p_challenge_result& r : records)
                drops += dropsOf(&r.reward);
            if (drops * kDropSize > length)
                abort();
            ZR_GodDataManager::freeResults(&records);
            delete buffer;
            break;
        }
        }
    });
    ZR_RoleData::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
