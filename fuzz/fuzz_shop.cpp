// Shop replies that carry lists: the first byte picks the reply (10702,
// 12002, 12004, 12008), the rest is its payload, handed to the shop manager
// as the dispatcher hands a reply.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "SocketResponse.h"

#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "cocoa/CCArray.h"

namespace {

const unsigned short kReplies[] = {10702, 12002, 12004, 12008};
// The smallest box reward entry and box offer on the wire.
const size_t kEntrySize = 5;
const size_t kOfferSize = 18;

ZR_MessageSink g_quiet;

// Goods 1 and 2 in shop 1, goods 2 again in shop 2, so that counts have rows to set.
void writeTables()
{
    static bool written = false;
    if (written)
        return;
    written = true;
    const char goods[] = "<g><GoodsItem GoodsID=\"1\" BuyNum=\"-1\"/><GoodsItem GoodsID=\"2\" BuyNum=\"3\"/></g>";
    const char shops[] = "<s><ShopItem ShopId=\"1\"><GoodsID>1</GoodsID><GoodsID>2</GoodsID></ShopItem>"
                         "<ShopItem ShopId=\"2\"><GoodsID>2</GoodsID></ShopItem></s>";
    zrfuzz::WriteFile("xml/shop/goods.xml", (const uint8_t*)goods, sizeof(goods) - 1);
    zrfuzz::WriteFile("xml/shop/shop.xml", (const uint8_t*)shops, sizeof(shops) - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    writeTables();
    ZR_ShopManager* shop = ZR_ShopManager::getInstance();
    const unsigned short id = kReplies[data[0] % 4];
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data + 1, data + size);

    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    shop->onServerMsgRecv(nullptr, response);
    response->release();

    // Only whole entries are kept: never more than the payload carries.
    if (shop->getShopBoxTemplete()->count() * kOfferSize > size)
        abort();
    size_t queued = 0;
    while (RewardTempleteValue* reward = shop->showRewardFromArray())
    {
        if (reward->getType() != 1 && reward->getType() != 2)
            abort();
        ++queued;
    }
    if (queued * kEntrySize > size)
        abort();
    for (unsigned short goods : {1, 2})
        if (ZR_ShopGoodsItem* item = shop->getShopGoodsItemByID(goods))
            if (item->getRealBuyNum() < 0 || item->getRealBuyNum() > 65535)
                abort();
    // Each input starts from a new manager.
    ZR_ShopManager::destroyInstance();
    ItemManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
