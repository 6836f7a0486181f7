/*
 * Loads the shop tables from XML, sends the shop and box requests and applies their replies.
 * getInstance loads goods before shops, because a shop holds references to the goods rows and not
 * copies; a bought count set through one shop therefore shows in every shop listing that row. The
 * cs_ methods send, and replies come back through onServerMsgRecv to the sc_ methods. List replies
 * are gathered locally first, so that a cut one changes no stored list. Box rewards wait in
 * m_pRewardQueue until showRewardFromArray takes them one at a time.
 */
#include "ZR_ShopManager.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <libxml/tree.h>

#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "ZR_SendRequest.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Used for both registering and unregistering; an id added here also needs a case in
// onServerMsgRecv.
const unsigned short kReplies[] = {12002, 12012, 12004, 10705, 10702, 12008};

// A name's position is the case number in initShopGoods: "BuyNum" is at index 5 and goes to
// setBuyNum. Reordering or adding a column means changing the switch and the count passed to
// readColumns too.
const char* const kGoodsColumns[] = {"GoodsID", "GoodsName", "GoodsDescription", "GoodsIcon", "Star",
                                     "BuyNum", "MoneyType", "Price", "needVipLevel"};
// Positions match the reward switch in initShopGoods, in the same way as the goods columns.
const char* const kRewardColumns[] = {"RewardType", "RewardValue", "BuyNumOnce", "level", "Ranking"};
const char* const kShopColumns[] = {"ShopId", "ShopName"};

// The leading decimal number of a text, 0 when there is none.
long long decimal(const std::string& text)
{
    // Reading stops at the first character that is not a digit, so "12abc" gives 12. Callers
    // narrow the result to the field's type.
    return std::strtoll(text.c_str(), nullptr, 10);
}

// The body writer for requests that carry no fields.
void noPayload(SerBuffer*) {}

// The message box of a purchase that lacks gold: recharge or close.
void showNoGold()
{
    ZR_Message::sharedZR_Message()->showMessage("元宝不足", "开启失败，元宝不足.", "充值", "取消",
                                                ZR_RoleData::getInstance(),
                                                menu_selector(ZR_RoleData::goCharge), nullptr);
}

}  // namespace

ZR_ShopManager* ZR_ShopManager::s_pInstance = nullptr;

ZR_ShopManager* ZR_ShopManager::getInstance()
{
    if (!s_pInstance)
    {
        s_pInstance = new ZR_ShopManager();
        // Goods must come first, since initShopData looks up each listed id among them. The
        // results are not checked: after a failed load the table stays empty, later calls do not
        // retry, and lookups return null.
        s_pInstance->initShopGoods();
        s_pInstance->initShopData();
    }
    return s_pInstance;
}

void ZR_ShopManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ShopManager* data = s_pInstance;
        // The pointer is cleared before the release, so code run by the destructor cannot get the
        // dying object from it.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_ShopManager::ZR_ShopManager()
    : m_pendingShopID(0), m_pendingGoodsID(0), m_pShopBoxTemplete(CCArray::create()),
      m_pRewardQueue(CCArray::create()), m_pShopGoods(CCArray::create()), m_pShopInfo(CCArray::create())
{
    // CCArray::create returns autoreleased arrays; without these retains they would be freed when
    // the pool drains. Registration follows, because the reply handlers use the arrays.
    m_pShopBoxTemplete->retain();
    m_pRewardQueue->retain();
    m_pShopGoods->retain();
    m_pShopInfo->retain();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_ShopManager::onServerMsgRecv), this);
}

ZR_ShopManager::~ZR_ShopManager()
{
    CC_SAFE_RELEASE(m_pShopBoxTemplete);
    CC_SAFE_RELEASE(m_pRewardQueue);
    CC_SAFE_RELEASE(m_pShopGoods);
    CC_SAFE_RELEASE(m_pShopInfo);
    // The client may be gone already at shutdown, and then there is nothing to unregister from.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

// Empties the table before reading, so a failed read leaves it empty. Calling it again makes new
// rows while the shops still hold the old ones, so initShopData has to run after it.
bool ZR_ShopManager::initShopGoods()
{
    m_pShopGoods->removeAllObjects();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows("xml/shop/goods.xml", rows))
        return false;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "GoodsItem" || row.attributes.empty())
            continue;
        ZR_ShopGoodsItem* item = ZR_ShopGoodsItem::create();
        // Bought counts are not in the file; they stay 0 until reply 10702 sets them or a purchase
        // adds to them.
        item->setRealBuyNum(0);
        row.readColumns(kGoodsColumns, 9, [item](int column, const std::string& value) {
            switch (column)
            {
            // Ids are kept in 16 bits, so the file must stay at 65535 or below: 70000 would be
            // stored as 4464.
            case 0: item->setGoodsID((unsigned short)decimal(value)); break;
            case 1: item->setName(value); break;
            case 2: item->setDesc(value); break;
            case 3: item->setIcon(value); break;
            case 4: item->setStar((int)decimal(value)); break;
            // -1 means no purchase limit; shopGoodsCanBuy tests for it.
            case 5: item->setBuyNum((int)decimal(value)); break;
            case 6: item->setCoinType((unsigned char)decimal(value)); break;
            case 7: item->setPrice((int)decimal(value)); break;
            // The value passes through an unsigned byte and is then read as signed: 3 stays 3,
            // while 255 becomes -1, a limit that every level from 0 up meets.
            case 8: item->setVipLimit((signed char)(unsigned char)decimal(value)); break;
            }
        });
        for (const ZR_XmlRow& child : row.children)
        {
            // Any child element with attributes counts as a reward, whatever its name; those
            // without are skipped.
            if (child.attributes.empty())
                continue;
            ZR_ShopGoodsReward* reward = ZR_ShopGoodsReward::create();
            child.readColumns(kRewardColumns, 5, [reward](int column, const std::string& value) {
                switch (column)
                {
                case 0: reward->setRewardType((unsigned char)decimal(value)); break;
                case 1: reward->setRewardValue((unsigned int)decimal(value)); break;
                case 2: reward->setBuyNumOnce((int)decimal(value)); break;
                case 3: reward->setLevel((int)decimal(value)); break;
                case 4: reward->setRanking((int)decimal(value)); break;
                }
            });
            // The reward is autoreleased, so the item's array is what keeps it alive.
            item->getRewardArray()->addObject(reward);
        }
        m_pShopGoods->addObject(item);
    }
    return true;
}

// Walks the libxml tree directly, because a shop's goods are child elements whose text is the id.
// A readable file with no root element gives an empty table and still returns true.
bool ZR_ShopManager::initShopData()
{
    m_pShopInfo->removeAllObjects();
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/shop/shop.xml");
    if (!doc)
        return false;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr node = root ? root->children : nullptr; node; node = node->next)
    {
        // libxml keeps the white space between elements as text nodes in the same sibling list, so
        // the node type is tested first.
        if (node->type != XML_ELEMENT_NODE || !node->properties ||
            xmlStrcmp(node->name, (const xmlChar*)"ShopItem") != 0)
            continue;
        ZR_XmlRow row;
        for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next)
        {
            // libxml returns an allocated copy, or null for an empty attribute. Null becomes an
            // empty string, since std::string must not be built from it, and the copy is freed
            // once the row has its own.
            xmlChar* value = xmlNodeListGetString(doc, attribute->children, 1);
            row.attributes.emplace_back((const char*)attribute->name, value ? (const char*)value : "");
            xmlFree(value);
        }
        ZR_ShopInfo* shop = ZR_ShopInfo::create();
        row.readColumns(kShopColumns, 2, [shop](int column, const std::string& value) {
            if (column == 0)
                shop->setShopID((int)decimal(value));
            else
                shop->setShopName(value);
        });
        for (xmlNodePtr child = node->children; child; child = child->next)
        {
            if (child->type != XML_ELEMENT_NODE || xmlStrcmp(child->name, (const xmlChar*)"GoodsID") != 0)
                continue;
            xmlChar* text = xmlNodeGetContent(child);
            std::string goodsID = text ? (const char*)text : "";
            xmlFree(text);
            // An id with no goods row is left out. The shop receives the table's own object, in
            // file order, and an id listed twice is added twice.
            if (ZR_ShopGoodsItem* item = getShopGoodsItemByID((unsigned short)decimal(goodsID)))
                shop->getShopGoodsArray()->addObject(item);
        }
        m_pShopInfo->addObject(shop);
    }
    // Everything kept has been copied into strings and numbers by now, so no shop points into the
    // document.
    xmlFreeDoc(doc);
    return true;
}

// Linear search in file order: with duplicate ids the first row wins. The static cast relies on
// initShopGoods putting nothing but ZR_ShopGoodsItem in the table.
ZR_ShopGoodsItem* ZR_ShopManager::getShopGoodsItemByID(unsigned short goodsID)
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pShopGoods, object)
    {
        ZR_ShopGoodsItem* item = static_cast<ZR_ShopGoodsItem*>(object);
        if (item->getGoodsID() == goodsID)
            return item;
    }
    return nullptr;
}

ZR_ShopInfo* ZR_ShopManager::getShopInfoByID(unsigned short shopID)
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pShopInfo, object)
    {
        ZR_ShopInfo* shop = static_cast<ZR_ShopInfo*>(object);
        // Shop ids are stored as int but searched with 16 bits, so a file id above 65535 is never
        // found.
        if (shop->getShopID() == (int)shopID)
            return shop;
    }
    return nullptr;
}

// Searches one shop's list, so goods that exist but are not sold there give null, just as an
// unknown shop does.
ZR_ShopGoodsItem* ZR_ShopManager::getShopGoodsItemInShop(unsigned short shopID, unsigned short goodsID)
{
    ZR_ShopInfo* shop = getShopInfoByID(shopID);
    if (!shop)
        return nullptr;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(shop->getShopGoodsArray(), object)
    {
        ZR_ShopGoodsItem* item = static_cast<ZR_ShopGoodsItem*>(object);
        if (item->getGoodsID() == goodsID)
            return item;
    }
    return nullptr;
}

// Replaces the count with the given total, where autoAddShopGoodsRealNum adds to it. An unknown
// pair is ignored.
void ZR_ShopManager::updateShopGoodsRealNum(unsigned short shopID, unsigned short goodsID, int num)
{
    if (ZR_ShopGoodsItem* item = getShopGoodsItemInShop(shopID, goodsID))
        item->setRealBuyNum(num);
}

void ZR_ShopManager::autoAddShopGoodsRealNum(unsigned short shopID, unsigned short goodsID)
{
    if (ZR_ShopGoodsItem* item = getShopGoodsItemInShop(shopID, goodsID))
        item->setRealBuyNum(item->getRealBuyNum() + 1);
}

// The VIP limit is inclusive: level 3 may buy a row with limit 3. With a purchase limit of 5, the
// row is buyable at 4 bought and refused at 5.
bool ZR_ShopManager::shopGoodsCanBuy(ZR_ShopGoodsItem* item)
{
    if (!item)
        return false;
    if ((int)item->getVipLimit() > (int)ZR_RoleData::getInstance()->getVipLevel())
        return false;
    return item->getBuyNum() == -1 || item->getRealBuyNum() < item->getBuyNum();
}

// Unlike the overload for an item, this leaves the VIP level out. cs_shop_buy uses it, so a level
// too low is reported by the server as result 7.
bool ZR_ShopManager::shopGoodsCanBuy(unsigned short shopID, unsigned short goodsID)
{
    ZR_ShopGoodsItem* item = getShopGoodsItemInShop(shopID, goodsID);
    if (!item)
        return false;
    return item->getBuyNum() == -1 || item->getRealBuyNum() < item->getBuyNum();
}

RewardTempleteValue* ZR_ShopManager::showRewardFromArray()
{
    if (m_pRewardQueue->count() == 0)
        return nullptr;
    RewardTempleteValue* reward = static_cast<RewardTempleteValue*>(m_pRewardQueue->objectAtIndex(0));
    // The queue may hold the last reference, so the reward is retained and autoreleased before it
    // is removed; otherwise the returned pointer could be dangling. The oldest reward is taken
    // first.
    reward->retain();
    reward->autorelease();
    m_pRewardQueue->removeObjectAtIndex(0);
    return reward;
}

// For kinds 1 to 5 the whole value is the amount of a fixed item. Kinds 6 and 7 pack two numbers:
// the high 16 bits are the id and the low 16 bits the last argument. 6619139 is 101 * 65536 + 3,
// so kind 6 gives item 101 with 3. An unknown kind gives null, which readBoxRewards treats as the
// end of readable data.
RewardTempleteValue* ZR_ShopManager::boxReward(unsigned char kind, unsigned int value)
{
    switch (kind)
    {
    case 1: return RewardTempleteValue::create(kRewardTypeItem, kItemCoin, value);
    case 2: return RewardTempleteValue::create(kRewardTypeItem, kItemGold, value);
    case 3: return RewardTempleteValue::create(kRewardTypeItem, kItemReputation, value);
    case 4: return RewardTempleteValue::create(kRewardTypeItem, kItemRoleExp, value);
    case 5: return RewardTempleteValue::create(kRewardTypeItem, kItemGerExp, value);
    case 6: return RewardTempleteValue::create(kRewardTypeItem, (unsigned short)(value >> 16), value & 0xFFFF);
    case 7: return RewardTempleteValue::create(kRewardTypeGeneral, (unsigned short)(value >> 16), value & 0xFFFF);
    default: return nullptr;
    }
}

bool ZR_ShopManager::cs_shop_buy_num()
{
    // The reply, 10702, goes to sc_shop_buy_num, which overwrites the bought counts.
    ZR_SendRequest(10701, 10702, noPayload);
    return true;
}

bool ZR_ShopManager::cs_shop_buy(unsigned short shopID, unsigned short goodsID, unsigned char num)
{
    // Refused locally without sending when the limit is reached, and also when the pair is not
    // found in the tables.
    if (!shopGoodsCanBuy(shopID, goodsID))
    {
        ZR_Message::sharedZR_Message()->showMessage("购买次数已达到上限.");
        return false;
    }
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    // The fields must be written in this order and width: two 16-bit ids, then an 8-bit number.
    // The lambda captures copies, so it does not depend on this call's locals.
    ZR_SendRequest(10704, 10705, [=](SerBuffer* data) {
        data->WriteUINT16(shopID);
        data->WriteUINT16(goodsID);
        data->WriteUINT8(num);
    });
    // Reply 10705 is read as a single result byte without ids, so the pair is remembered here for
    // sc_shop_buy to know which row to count.
    m_pendingShopID = shopID;
    m_pendingGoodsID = goodsID;
    return true;
}

bool ZR_ShopManager::cs_box_item(unsigned short itemID)
{
    // This message is taken down by sc_box_item, whatever the result. The box item itself is not
    // removed until that reply has been read to its end.
    ZR_Message::sharedZR_Message()->showMessage(30.0f);
    ZR_SendRequest(12001, 12002, [=](SerBuffer* data) { data->WriteUINT16(itemID); });
    return true;
}

bool ZR_ShopManager::cs_box_item_multi(unsigned short itemID, unsigned short count)
{
    ZR_SendRequest(12011, 12012, [=](SerBuffer* data) {
        data->WriteUINT16(itemID);
        data->WriteUINT16(count);
    });
    return true;
}

bool ZR_ShopManager::cs_box_shop(unsigned char kind, unsigned short boxID)
{
    // An 8-bit kind comes before the 16-bit id here, unlike the box item requests, which start
    // with the id.
    ZR_SendRequest(12003, 12004, [=](SerBuffer* data) {
        data->WriteUINT8(kind);
        data->WriteUINT16(boxID);
    });
    return true;
}

bool ZR_ShopManager::cs_box_shop_info()
{
    // The reply, 12008, replaces the whole list of offers.
    ZR_SendRequest(12007, 12008, noPayload);
    return true;
}

// The body is a 16-bit entry count, then 6 bytes for each entry: shop, goods and number bought. A
// count of 0 is valid and changes nothing.
bool ZR_ShopManager::sc_shop_buy_num(SerBuffer* buffer)
{
    struct Count
    {
        unsigned short shop, goods, num;
    };
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(10702);
        return false;
    }
    // A cut reply changes no count.
    std::vector<Count> counts;
    for (unsigned int i = 0; i < count; ++i)
    {
        Count entry = {0, 0, 0};
        if (!buffer->ReadUINT16(&entry.shop) || !buffer->ReadUINT16(&entry.goods) || !buffer->ReadUINT16(&entry.num))
        {
            zr_logCutReply(10702);
            return false;
        }
        counts.push_back(entry);
    }
    // Applied only after the whole reply has been read; pairs missing from the local tables are
    // ignored.
    for (const Count& entry : counts)
        updateShopGoodsRealNum(entry.shop, entry.goods, entry.num);
    return true;
}

bool ZR_ShopManager::sc_shop_buy(SerBuffer* buffer)
{
    // The remembered pair is taken and cleared before anything is read, so that a cut reply cannot
    // leave it behind for a later one.
    unsigned short shopID = m_pendingShopID;
    unsigned short goodsID = m_pendingGoodsID;
    m_pendingShopID = 0;
    m_pendingGoodsID = 0;
    unsigned char result = 0;
    bool read = buffer->ReadUINT8(&result);
    // Old messages go before any result is shown; in the other order this call would take down the
    // new message too.
    ZR_Message::removeALLMessage();
    if (!read)
    {
        zr_logCutReply(10705);
        return false;
    }
    ZR_Message* message = ZR_Message::sharedZR_Message();
    switch (result)
    {
    // Only a success touches the bought count; the other results just tell the player why.
    case 1:
        autoAddShopGoodsRealNum(shopID, goodsID);
        message->showMessage("购买成功");
        break;
    case 2: showNoGold(); break;
    case 3: message->showMessage("银两不足"); break;
    case 4: message->showMessage("声望不足"); break;
    case 5: message->showMessage("积分不足"); break;
    case 6: message->showMessage("其他货币不足"); break;
    case 7: message->showMessage("vip等级不足"); break;
    case 8: message->showMessage("购买次数超过上限"); break;
    case 9: message->showMessage("你不拥有此商店,不能购买"); break;
    default: message->showMessage("未知错误"); break;
    }
    return true;
}

// Reads 5 bytes for each entry, an 8-bit kind and a 32-bit value, and adds the rewards to the
// caller's array, not to the queue. When it stops early the array holds the entries read so far,
// and the returned state lets the caller decide whether to use them.
ZR_ShopManager::BoxRewards ZR_ShopManager::readBoxRewards(SerBuffer* buffer, unsigned short count,
                                                          CCArray* entries, unsigned short reply)
{
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char kind = 0;
        unsigned int value = 0;
        if (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT32(&value))
        {
            zr_logCutReply(reply);
            return kBoxRewardsCut;
        }
        RewardTempleteValue* entry = boxReward(kind, value);
        if (!entry)
        {
            CCLog("zr_log_ ZR_ShopManager: reply %d: box reward of unknown kind %d", (int)reply, (int)kind);
            return kBoxRewardsUnknownKind;
        }
        entries->addObject(entry);
    }
    return kBoxRewardsRead;
}

bool ZR_ShopManager::sc_box_item(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12002);
        return false;
    }
    // A refusal is still a complete reply, hence the true; false is kept for bodies that could not
    // be read.
    if (result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage(result == 2 ? "开启失败,道具不足." : "开启失败.!");
        return true;
    }
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(12002);
        return false;
    }
    CCArray* entries = CCArray::create();
    BoxRewards read = readBoxRewards(buffer, count, entries, 12002);
    // The width of what follows an unknown kind is unknown: the entries before
    // it are queued, the box's id is not reached and the box stays.
    if (read == kBoxRewardsUnknownKind)
        m_pRewardQueue->addObjectsFromArray(entries);
    if (read != kBoxRewardsRead)
        return false;
    // The id of the opened box follows the rewards. Queueing and removal wait for it, so a reply
    // cut at this point grants nothing and keeps the box.
    unsigned short box = 0;
    if (!buffer->ReadUINT16(&box))
    {
        zr_logCutReply(12002);
        return false;
    }
    m_pRewardQueue->addObjectsFromArray(entries);
    // Removes one box, matching the single box that cs_box_item asks to open.
    ItemManager::getInstance()->removeItemByTypeID(box, 1);
    return true;
}

bool ZR_ShopManager::sc_box_item_multi(SerBuffer*)
{
    return true;
}

// Has the layout of the single box reply but without a box id at the end, since nothing is taken
// from the bag. So the rewards can be queued as soon as the entries are read.
bool ZR_ShopManager::sc_box_shop(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        // No result: the draw's wait box goes all the same.
        ZR_Message::removeALLMessage();
        zr_logCutReply(12004);
        return false;
    }
    if (result == 2)
    {
        showNoGold();
        return true;
    }
    ZR_Message::removeALLMessage();
    if (result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("开启失败.!");
        return true;
    }
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(12004);
        return false;
    }
    CCArray* entries = CCArray::create();
    BoxRewards read = readBoxRewards(buffer, count, entries, 12004);
    // A cut reply queues nothing; an unknown kind ends it after the entries before it.
    if (read != kBoxRewardsCut)
        m_pRewardQueue->addObjectsFromArray(entries);
    // False for an unknown kind too, even though the entries before it have been queued.
    return read == kBoxRewardsRead;
}

bool ZR_ShopManager::sc_box_shop_info(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(12008);
        return false;
    }
    // A cut reply leaves the offers as they were.
    CCArray* offers = CCArray::create();
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned short id = 0;
        unsigned int cost1 = 0, cost10 = 0, endTime = 0, oldValue = 0;
        // One offer takes 18 bytes: a 16-bit id and four 32-bit values. The end time comes before
        // the old value on the wire, so this order must not follow that of the setters below.
        if (!buffer->ReadUINT16(&id) || !buffer->ReadUINT32(&cost1) || !buffer->ReadUINT32(&cost10) ||
            !buffer->ReadUINT32(&endTime) || !buffer->ReadUINT32(&oldValue))
        {
            zr_logCutReply(12008);
            return false;
        }
        ZR_ShopBoxTemplete* offer = ZR_ShopBoxTemplete::create();
        offer->setID(id);
        offer->setCost1((int)cost1);
        offer->setCost10((int)cost10);
        offer->setOldValue((int)oldValue);
        offer->setEndTime((int)endTime);
        offers->addObject(offer);
    }
    // The array object stays the same and only its contents change, so a pointer to it remains
    // valid across updates.
    m_pShopBoxTemplete->removeAllObjects();
    m_pShopBoxTemplete->addObjectsFromArray(offers);
    return true;
}

// Entry point for the registered replies. zr_replyBody supplies the id and the reader, and null
// ends the handling. The handlers' return values are not used here.
void ZR_ShopManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 10702: sc_shop_buy_num(buffer); break;
    case 10705: sc_shop_buy(buffer); break;
    case 12002: sc_box_item(buffer); break;
    case 12012: sc_box_item_multi(buffer); break;
    case 12004: sc_box_shop(buffer); break;
    case 12008: sc_box_shop_info(buffer); break;
    default: break;
    }
}
