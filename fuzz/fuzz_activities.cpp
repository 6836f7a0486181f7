// Activity manager replies: the input is a run of messages, each a selector
// byte (modulo 10 one of the manager's ten replies), a u16 length and that many
// payload bytes, handed to a manager that holds activities 1, 2 and 3 as the
// dispatcher hands replies; the emperor page's reward reader takes the 11948
// and 11950 payloads in both entry forms.

#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "SerBuffer.h"
#include "ZR_Settings.h"
#include "cocoa/CCArray.h"

#include "Game/Events/ZR_LayerEventEmperor.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kReplies[] = {11902, 11911, 11921, 11940, 11941, 11944, 10127, 11946, 11948, 11950};
// The smallest unit of 11911 on the wire (empty text, no items, generals or costs).
const size_t kUnitSize = 2 + 2 + 6 + 20 + 6;
// The smallest item-list node on the wire (a general's is larger).
const size_t kItemSize = 6;

ZR_MessageSink g_quiet;

void readRewards(const uint8_t* payload, size_t size)
{
    for (const char* form : {"padded", "packed"})
    {
        ZR_Settings::getInstance()->set("events.emperor_reward_form", form);
        SerBuffer buffer;
        buffer.Write(payload, (unsigned int)size);
        buffer.Reset();
        unsigned char result = 0;
        buffer.ReadUINT8(&result);
        cocos2d::CCArray* rewards = cocos2d::CCArray::create();
        ZR_LayerEventEmperor::readRewards(&buffer, rewards);
        // Every entry takes at least five bytes.
        if (rewards->count() * 5 > size)
            abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
    // Activities 1, 2 and 3 with empty texts.
    static const uint8_t kList[] = {0, 3, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0};
    zrfuzz::Deliver(events, 11902, kList, sizeof(kList));

    size_t at = 0;
    while (at + 3 <= size)
    {
        const unsigned short id = kReplies[data[at] % 10];
        size_t length = ((size_t)data[at + 1] << 8) | data[at + 2];
        at += 3;
        if (length > size - at)
            length = size - at;
        zrfuzz::Deliver(events, id, data + at, length);
        if (id == 11948 || id == 11950)
            readRewards(data + at, length);
        at += length;
    }

    // Units and item nodes come only from the bytes given.
    size_t units = 0, items = 0;
    cocos2d::CCArray* list = events->getEventList();
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        ZR_MoneyEevntData* a = static_cast<ZR_MoneyEevntData*>(list->objectAtIndex(i));
        for (unsigned int k = 0; k < a->getUnitList()->count(); ++k)
        {
            ZR_MoneyEevntUnit* u = static_cast<ZR_MoneyEevntUnit*>(a->getUnitList()->objectAtIndex(k));
            ++units;
            for (p_item_view* node = u->getItemList(); node; node = node->next)
                ++items;
        }
    }
    if (units * kUnitSize > size || items * kItemSize > size)
        abort();
    for (int i = 0; i < 3; ++i)
        (void)events->getEventEnergyByIndex(i)->getID();
    (void)std::string(events->getSignEmperor()->getEmperer()).size();
    // Each input starts from a new manager.
    ZR_MoneyEevntManager::destroyInstance();
    ZR_Settings::getInstance()->reset();
    zrfuzz::Drain();
    return 0;
}
