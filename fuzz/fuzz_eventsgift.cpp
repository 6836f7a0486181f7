// Gift money, returning-player and divining replies: the input is a run of
// messages, each a selector byte (modulo 9: 0 11952, 1 11956, 2 14002, 3 14005,
// 4 14006, 5 14007, 6 13902, 7 13904, 8 13906 and 13908 on odd lengths), a u16
// length and that many payload bytes, handed to the three managers as the
// dispatcher hands replies. What they keep never outgrows what they were sent.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "cocoa/CCArray.h"

#include "Game/Events/ZR_DiviningData.h"
#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/Shop/ZR_ShopManager.h"

namespace {

// The smallest rebate activity: id, empty name, status, three times, no tier.
const size_t kActivitySize = 1 + 2 + 1 + 12 + 2;
// The smallest day row: its id and an empty bundle.
const size_t kRowSize = 1 + 20 + 2 + 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_GiftMoneyManager* gift = ZR_GiftMoneyManager::getInstance();
    ZR_OldUserReturnData* iback = ZR_OldUserReturnData::getInstance();
    ZR_DiviningData* augur = ZR_DiviningData::getInstance();
    size_t at = 0;
    size_t largest = 0;
    while (at + 3 <= size)
    {
        const int selector = data[at] % 9;
        size_t n = ((size_t)data[at + 1] << 8) | data[at + 2];
        at += 3;
        if (n > size - at)
            n = size - at;
        largest = n > largest ? n : largest;
        switch (selector)
        {
        case 0: zrfuzz::Deliver(gift, 11952, data + at, n); break;
        case 1: zrfuzz::Deliver(gift, 11956, data + at, n); break;
        case 2: zrfuzz::Deliver(iback, 14002, data + at, n); break;
        case 3: zrfuzz::Deliver(iback, 14005, data + at, n); break;
        case 4: zrfuzz::Deliver(iback, 14006, data + at, n); break;
        case 5: zrfuzz::Deliver(iback, 14007, data + at, n); break;
        case 6: zrfuzz::Deliver(augur, 13902, data + at, n); break;
        case 7: zrfuzz::Deliver(augur, 13904, data + at, n); break;
        default: zrfuzz::Deliver(augur, n % 2 ? 13908 : 13906, data + at, n); break;
        }
        cocos2d::CCArray* activities = gift->getRebateList();
        if (activities->count() * kActivitySize > largest)
            abort();
        size_t tiers = 0;
        for (unsigned int i = 0; i < activities->count(); ++i)
        {
            ZR_DataRebateItem* item = static_cast<ZR_DataRebateItem*>(activities->objectAtIndex(i));
            tiers += item->getRebateInfoList()->count();
            if (item->getRebateInfoByIndex((unsigned char)item->getRebateInfoList()->count()))
                abort();
        }
        if (tiers * 6 > largest)
            abort();
        if (iback->GetVecRewardData().size() * kRowSize > largest || iback->GetVecGetRewardList().size() > largest)
            abort();
        at += n;
    }
    // Each input starts from new managers.
    ZR_GiftMoneyManager::destroyInstance();
    ZR_OldUserReturnData::destroyInstance();
    ZR_DiviningData::destroyInstance();
    ZR_ShopManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
