// One-on-one tournament replies: a run of messages (selector byte, u16 length,
// payload). Selector 0 the state reply 12921 and 1 the sign-up reply 12911,
// handed to the manager as the dispatcher hands them; 2 a match list read as
// the report list reads it (u16 count, matches with round headings); 3 a
// support candidate list (u16 count, candidates).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "SerBuffer.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"

#include "Game/Contest/ZR_KingFightUnitDescrible.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

ZR_MessageSink g_quiet;

// The smallest match on the wire (empty names, no games).
const size_t kMatchSize = 2 + 2 + 2 + 4 + 4 + 8 + 8 + 1 + 1 + 1 + 1 + 1 + 2 + 2 + 2;

void readList(const uint8_t* payload, size_t size, bool matches)
{
    SerBuffer buffer;
    for (size_t i = 0; i < size; ++i)
        buffer.WriteUINT8(payload[i]);
    buffer.Reset();
    unsigned short n = 0;
    if (!buffer.ReadUINT16(&n))
        return;
    cocos2d::CCArray* list = cocos2d::CCArray::create();
    for (unsigned short i = 0; i < n; ++i)
    {
        if (matches)
        {
            ZR_OnesRec* rec = ZR_OnesRec::create(&buffer);
            if (buffer.ReadCutShort())
            {
                rec->release();
                break;
            }
            rec->getWinner();
            ZR_OnesRec::addDescribe(list, rec);
        }
        else
        {
            ZR_OnesSupport* s = ZR_OnesSupport::create(&buffer);
            if (buffer.ReadCutShort())
            {
                s->release();
                break;
            }
            list->addObject(s);
            s->release();
        }
    }
    // Every kept match took at least its smallest size; headings at most one per match.
    if (matches && list->count() / 2 * kMatchSize > size)
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    zrfuzz::ForEachMessage(data, size, [&](uint8_t selector, const uint8_t* payload, size_t length) {
        switch (selector % 4)
        {
        case 0:
            zrfuzz::Deliver(ones, 12921, payload, length);
            break;
        case 1:
            zrfuzz::Deliver(ones, 12911, payload, length);
            break;
        case 2:
            readList(payload, length, true);
            break;
        default:
            readList(payload, length, false);
            break;
        }
    });
    // Only whole matches are kept, and names only from the bytes given.
    cocos2d::CCArray* matches = ones->getArray();
    if (matches->count() * kMatchSize > size)
        abort();
    size_t text = 0;
    for (unsigned int i = 0; i < ones->getListSKy()->count(); ++i)
        text += static_cast<cocos2d::CCString*>(ones->getListSKy()->objectAtIndex(i))->length();
    if (text > size)
        abort();
    ZR_OnesData::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
