// The reward bundle many replies carry, read from the input's bytes as a
// reply handler reads it, then turned into reward entries, display rows and
// previews.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SerBuffer.h"
#include "cocoa/CCArray.h"

#include "Game/Reward/ZR_RewardData.h"

namespace {

// The bytes of a bundle without entries, and of one entry.
const size_t kHeadSize = 24;
const size_t kEntrySize = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    SerBuffer buffer;
    for (size_t i = 0; i < size; ++i)
        buffer.WriteUINT8(data[i]);

    ZR_RewardData bundle;
    const bool whole = bundle.init(&buffer);
    const size_t entries = bundle.m_items.size() + bundle.m_gers.size();
    // Only whole entries are kept, and a whole bundle takes exactly its own bytes.
    if (entries * kEntrySize > size)
        abort();
    if (whole)
    {
        size_t left = 0;
        unsigned char byte = 0;
        while (buffer.ReadUINT8(&byte))
            ++left;
        if (kHeadSize + entries * kEntrySize + left != size)
            abort();
    }

    cocos2d::CCArray* array = cocos2d::CCArray::create();
    bundle.convert2TemplateValueArray(array);
    std::vector<p_items> rows;
    bundle.getAllItemsDetail(rows);
    std::vector<PropInfo> previews;
    bundle.getAllItemsPropInfo(previews);
    if (previews.size() != entries || rows.size() > array->count())
        abort();

    buffer.Reset();
    ZR_RewardData* made = ZR_RewardData::create(&buffer);
    if ((made != nullptr) != whole)
        abort();
    zrfuzz::Drain();
    return 0;
}
