// Guild war replies as a run of messages (selector byte, u16 length,
// payload; see ForEachMessage): the selector picks the information, sign-up,
// fighters, attack, result, record list, history, star or sign-up push reply
// (modulo 10; the last one is the record list read by the screens' decoder),
// handed to the war manager as the dispatcher hands a reply. The manager
// holds two sides first, so that the pushes have fighters to amend.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SerBuffer.h"
#include "cocoa/CCArray.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/GuildWar/ZR_UnionWarDataManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kIds[] = {13502, 13504, 13509, 13511, 13513, 13516, 13522, 13523, 13524};
// The smallest fighter and battle record on the wire.
const size_t kFighterSize = 11;
const size_t kRecordSize = 26;

ZR_MessageSink g_quiet;

std::vector<uint8_t> twoSides()
{
    SerBuffer b;
    b.WriteUINT8(1);
    for (int side = 0; side < 2; ++side)
    {
        b.WriteUINT16(1);
        b.WriteUINT32(7 + side);
        b.WriteUINT32(1);
        b.Write("a", 1);
        b.WriteUINT32(0);
        b.WriteUINT32(3);
        b.WriteUINT16(2);
        for (unsigned int roleId : {2u + side * 10, 3u + side * 10})
        {
            b.WriteUINT32(roleId);
            b.Write("b", 1);
            b.WriteUINT8(roleId % 3);
            b.WriteUINT8(1);
            b.WriteUINT8(3);
            b.WriteUINT8(2);
            b.WriteUINT8(0);
        }
    }
    return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetLength());
}

unsigned int fighters(ZR_FightUnionData* side)
{
    return side ? side->getFighter()->count() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_RoleData::getInstance()->setUID(2);
    ZR_GuildDataManager::getInstance();
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    const std::vector<uint8_t> sides = twoSides();
    zrfuzz::Deliver(war, 13509, sides.data(), sides.size());

    zrfuzz::ForEachMessage(data, size, [&](uint8_t selector, const uint8_t* payload, size_t length) {
        if (selector % 10 == 9)
        {
            SerBuffer buffer;
            for (size_t i = 0; i < length; ++i)
                buffer.WriteUINT8(payload[i]);
            cocos2d::CCArray* records = ZR_UnionFighteRecord::readList(&buffer);
            // Only whole records, each made of bytes of the input.
            if (records->count() * kRecordSize > length)
                abort();
            return;
        }
        const unsigned short id = kIds[selector % 10];
        const unsigned int before = fighters(war->getUinionLeft()) + fighters(war->getUinionRight());
        war->setCheckIsOur(false);
        war->setNowCheckFighter(war->getUinionRight() ? war->getUinionRight()->fighterOf(12) : nullptr);
        zrfuzz::Deliver(war, id, payload, length);
        const unsigned int after = fighters(war->getUinionLeft()) + fighters(war->getUinionRight());
        if (id == 13509)
        {
            // Whole fighters only; the viewed fighter is dropped; the own one is the role's.
            if (after != before && after * kFighterSize > length)
                abort();
            if (war->getNowCheckFighter())
                abort();
        }
        else if (after != before)
            abort();
        if (ZR_UnionFighter* self = war->getIFighter())
            if (self->getRoleId() != 2)
                abort();
    });

    ZR_UnionWarDataManager::destroyInstance();
    ZR_GuildDataManager::destroyInstance();
    ZR_RoleData::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
