// Equipment enhance replies: the first byte picks the reply (10621 one level,
// 10623 automatic), the rest is its payload, handed to the item manager as
// the dispatcher hands a reply; the bag holds item 1 at level 10.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kReplies[] = {10621, 10623};
const unsigned char kLevelBefore = 10;

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = new ItemData();
    item->setItemUID(1);
    item->setItemID(11001);
    item->setItemLevel(kLevelBefore);
    manager->getItemDataArray()->addObject(item);
    item->release();

    const unsigned short id = kReplies[data[0] % 2];
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data + 1, data + size);
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    manager->onServerMsgRecv(nullptr, response);
    response->release();

    // Never more gains than the payload carries levels; a one-level reply
    // carries one. The gains lead from the old level to the item's new one.
    const std::vector<unsigned short>& gains = *manager->getEnhanceLevelList();
    if (gains.size() * 2 > size || (id == 10621 && gains.size() > 1))
        abort();
    ItemData* after = manager->getItemDataByUID(1);
    if (!gains.empty() && after && manager->getEnhanceItemUID() == 1)
    {
        unsigned int sum = kLevelBefore;
        for (unsigned short gain : gains)
            sum += gain;
        if ((unsigned char)sum != after->getItemLevel())
            abort();
    }
    // Each input starts from an empty manager.
    ItemManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
