/*
 * Mirrors a guild shop from server messages: the goods ids on sale, the next refresh time and the
 * bought counts. The constructor registers the reply ids and onServerMsgRecv hands each message to
 * its decoder. The two lists are filled separately: the goods ids by the info, refresh and
 * auto-refresh messages, the counts by the buy-count message, filtered by the current shop id. A
 * buy reply shows a notice and changes neither list, so a new count has to come from a buy-count
 * message or from setUnionShopItemBuyNum.
 */
#include "ZR_UnionShopData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"

#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kInfoReply = 10707;
const unsigned short kBuyReply = 10709;
const unsigned short kRefreshReply = 10715;
const unsigned short kAutoRefreshPush = 10716;
const unsigned short kBuyNumReply = 10702;
// kAutoRefreshPush and kBuyNumReply answer no request sent by this class; they are registered like
// the others so that they are taken whenever they arrive.
const unsigned short kReplies[] = {kInfoReply, kRefreshReply, kBuyReply, kAutoRefreshPush, kBuyNumReply};

void notice(const char* text)
{
    if (text)
        ZR_Message::sharedZR_Message()->showMessage(text);
}

}  // namespace

ZR_UnionShopData* ZR_UnionShopData::s_pInstance = nullptr;

ZR_UnionShopData* ZR_UnionShopData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_UnionShopData();
    // A different id set by a caller lasts until the next getInstance call. This matters to
    // sc_shop_buy_num, which keeps the rows of m_ShopID alone.
    s_pInstance->setShopID(kSecretShopID);
    return s_pInstance;
}

void ZR_UnionShopData::destoryInstance()
{
    if (s_pInstance)
    {
        // Clearing the static pointer first keeps s_pInstance from pointing at an object under
        // destruction.
        ZR_UnionShopData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_UnionShopData::ZR_UnionShopData() : m_NextRefreshTime(0), m_ShopID(kSecretShopID)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_UnionShopData::onServerMsgRecv), this);
}

ZR_UnionShopData::~ZR_UnionShopData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

unsigned short ZR_UnionShopData::getUnionShopItemBuyNum(unsigned short sellId)
{
    for (const ZR_UnionShopItem& item : m_Items)
        if (item.getSellID() == sellId)
            return item.getBuyNum();
    return 0;
}

void ZR_UnionShopData::setUnionShopItemBuyNum(unsigned short sellId, int count)
{
    // There is no stop at the first match, since sc_shop_buy_num does not merge repeated goods;
    // repeated entries thus end with the same count.
    for (ZR_UnionShopItem& item : m_Items)
        if (item.getSellID() == sellId)
            item.setBuyNum((unsigned short)count);
}

void ZR_UnionShopData::cs_shop_family_info()
{
    SocketRequest::sendEmpty(10706, kInfoReply);
}

void ZR_UnionShopData::cs_shop_family_buy(unsigned short sellId, unsigned int count)
{
    SocketRequest* request = SocketRequest::begin(10708);
    request->getRequestData()->WriteUINT16(sellId);
    request->getRequestData()->WriteUINT32(count);
    SocketRequest::send(request, kBuyReply);
}

void ZR_UnionShopData::cs_shop_family_refresh()
{
    SocketRequest::sendEmpty(10714, kRefreshReply);
}

bool ZR_UnionShopData::readSellIDs(SerBuffer* buffer, bool keepOnEmpty, unsigned short reply)
{
    unsigned short count = 0;
    const bool counted = buffer->ReadUINT16(&count);
    // With `keepOnEmpty`, this catches a real zero as well as a failed read that left count at 0.
    // `counted` tells them apart: the first returns true, the second is logged and returns false,
    // and the old list survives both.
    if (keepOnEmpty && count == 0)
    {
        if (!counted)
            zr_logCutReply(reply);
        return counted;
    }
    // From here the old ids are gone. A count of 0 now means an empty shop, and a list of 10 cut
    // after 4 leaves those 4.
    m_SellIDs.clear();
    if (!counted)
    {
        zr_logCutReply(reply);
        return false;
    }
    for (unsigned short i = 0; i < count; ++i)
    {
        unsigned short id = 0;
        if (!buffer->ReadUINT16(&id))
        {
            zr_logCutReply(reply);
            return false;
        }
        m_SellIDs.push_back(id);
    }
    return true;
}

bool ZR_UnionShopData::sc_shop_family_info(SerBuffer* buffer)
{
    // This field is read just to bring the buffer to the refresh time behind it.
    unsigned short ignored = 0;
    unsigned int next = 0;
    if (!buffer->ReadUINT16(&ignored) || !buffer->ReadUINT32(&next))
    {
        zr_logCutReply(kInfoReply);
        return false;
    }
    // Stored before the list is read, so the new time stands even if the ids are cut short.
    m_NextRefreshTime = next;
    return readSellIDs(buffer, false, kInfoReply);
}

bool ZR_UnionShopData::sc_shop_family_buy(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(kBuyReply);
        return false;
    }
    switch (result)
    {
    case 1:
        notice("购买成功");
        break;
    case 2:
        notice("主公，您的战功不足");
        break;
    case 3:
        notice("主公，购买次数限制");
        break;
    case 4:
        notice("未知错误");
        break;
    default:
        break;
    }
    // True for refusals and unknown codes too: it reports that the reply was read, not that the
    // purchase went through.
    return true;
}

bool ZR_UnionShopData::sc_shop_family_refresh(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(kRefreshReply);
        return false;
    }
    if (result == 2)
        notice("刷新令和元宝不足");
    else if (result == 3)
        notice("未知原因");
    // The time and the ids are read after result 1 alone; for other results the current shop stays
    // as it is.
    if (result != 1)
        return true;
    unsigned int next = 0;
    if (!buffer->ReadUINT32(&next))
    {
        zr_logCutReply(kRefreshReply);
        return false;
    }
    m_NextRefreshTime = next;
    // Passing true means that a refresh announcing 0 goods moves the time but leaves the goods
    // list.
    return readSellIDs(buffer, true, kRefreshReply);
}

// Same body as a successful refresh reply, but without the leading result byte, so reading starts
// at the time.
bool ZR_UnionShopData::sc_shop_family_auto_refresh(SerBuffer* buffer)
{
    unsigned int next = 0;
    if (!buffer->ReadUINT32(&next))
    {
        zr_logCutReply(kAutoRefreshPush);
        return false;
    }
    m_NextRefreshTime = next;
    return readSellIDs(buffer, true, kAutoRefreshPush);
}

bool ZR_UnionShopData::sc_shop_buy_num(SerBuffer* buffer)
{
    // Each message replaces the counts as a whole, so they are emptied before the first read.
    m_Items.clear();
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(kBuyNumReply);
        return false;
    }
    for (unsigned short i = 0; i < count; ++i)
    {
        unsigned short shop = 0, goods = 0, bought = 0;
        if (!buffer->ReadUINT16(&shop) || !buffer->ReadUINT16(&goods) || !buffer->ReadUINT16(&bought))
        {
            zr_logCutReply(kBuyNumReply);
            return false;
        }
        // The message may mix shops. All three fields are read before this test, because skipping
        // some would shift the next row. With shop 9001, rows (9001, 5, 2) and (9002, 7, 1) leave
        // one item: goods 5, bought 2.
        if (shop == m_ShopID)
            m_Items.push_back(ZR_UnionShopItem(goods, bought));
    }
    return true;
}

void ZR_UnionShopData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kInfoReply:
        sc_shop_family_info(buffer);
        break;
    case kBuyReply:
        sc_shop_family_buy(buffer);
        break;
    case kRefreshReply:
        sc_shop_family_refresh(buffer);
        break;
    case kAutoRefreshPush:
        sc_shop_family_auto_refresh(buffer);
        break;
    case kBuyNumReply:
        sc_shop_buy_num(buffer);
        break;
    default:
        break;
    }
}
