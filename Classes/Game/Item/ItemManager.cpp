#include "ItemManager.h"

#include <cstdlib>

#include "DailyRewardValue.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "ItemData.h"
#include "ItemTemplete.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

ItemManager* ItemManager::s_pItemManager = nullptr;

namespace {

const unsigned short kDailyListReply = 11002;
const unsigned short kDailyFamilyPush = 11004;
const unsigned short kItemManagerReplies[] = {10602, 14028, 10605, kDailyListReply, kDailyFamilyPush};
// A daily state list has one entry per kind; more than this is not believed.
const unsigned short kMaxDailyEntries = 64;

// The attributes of an "Item" row, in the order they must stand.
const char* const kItemColumns[] = {
    "Id", "Type", "Name", "Desc", "Icon", "Card", "Star", "RankMax", "Cost", "Stack",
    "ComposeItemID", "ComposeNeedNum", "ComposeCommonMaxNum", "newItemID", "breakthroughID"};

void setColumn(ItemTemplete* templete, int column, const std::string& value)
{
    int number = atoi(value.c_str());
    switch (column)
    {
    case 0: templete->setItemID((unsigned short)number); break;
    case 1: templete->setItemType((unsigned char)number); break;
    case 2: templete->setItemName(value.c_str()); break;
    case 3: templete->setItemDesc(value.c_str()); break;
    case 4: templete->setItemIcon(value.c_str()); break;
    case 5: templete->setItemCard(value.c_str()); break;
    case 6: templete->setItemStar((unsigned char)number); break;
    case 7: templete->setItemRankMax((unsigned char)number); break;
    case 8: templete->setItemCost((unsigned short)number); break;
    case 9: templete->setItemStack(value != "false"); break;
    case 10: templete->setComposeItemID((unsigned short)number); break;
    case 11: templete->setComposeNum((unsigned short)number); break;
    case 12: templete->setComposeCommonMaxNum((unsigned short)number); break;
    case 13: templete->setNewItemID((unsigned short)number); break;
    case 14: templete->setBreakThroughID((unsigned short)number); break;
    default: break;
    }
}

}  // namespace

ItemManager* ItemManager::getInstance()
{
    if (!s_pItemManager)
        s_pItemManager = new ItemManager();
    return s_pItemManager;
}

void ItemManager::destroyInstance()
{
    if (s_pItemManager)
    {
        s_pItemManager->release();
        s_pItemManager = nullptr;
    }
}

ItemManager::ItemManager()
    : m_pItemDataArray(new CCArray())
    , m_pEquipArray(new CCArray())
    , m_pTreasureArray(new CCArray())
    , m_pBoxArray(new CCArray())
    , m_pOtherArray(new CCArray())
    , m_pEquipUnionArray(new CCArray())
    , m_pGerUnionArray(new CCArray())
    , m_pDailyRewardArray(new CCArray())
    , m_pDailyRewardTempleteArray(new CCArray())
    , m_pLevelRewardTempleteArray(new CCArray())
    , m_pTitleRewardTempleteArray(new CCArray())
    , m_pGuildRewardTempleteArray(new CCArray())
    , m_dailyGuildLv(0)
    , m_dailyGuildState(0)
    , m_GetDailyType(0)
{
    initItemTemplete("xml/item/item.xml");
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kItemManagerReplies)
        client->registerResponseObject(id, callfuncND_selector(ItemManager::onServerMsgRecv), this);
}

ItemManager::~ItemManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kItemManagerReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (std::map<unsigned short, ItemTemplete*>::iterator it = m_templetes.begin(); it != m_templetes.end(); ++it)
        it->second->release();
    m_templetes.clear();
    CC_SAFE_RELEASE(m_pItemDataArray);
    CC_SAFE_RELEASE(m_pEquipArray);
    CC_SAFE_RELEASE(m_pTreasureArray);
    CC_SAFE_RELEASE(m_pBoxArray);
    CC_SAFE_RELEASE(m_pOtherArray);
    CC_SAFE_RELEASE(m_pEquipUnionArray);
    CC_SAFE_RELEASE(m_pGerUnionArray);
    CC_SAFE_RELEASE(m_pDailyRewardArray);
    CC_SAFE_RELEASE(m_pDailyRewardTempleteArray);
    CC_SAFE_RELEASE(m_pLevelRewardTempleteArray);
    CC_SAFE_RELEASE(m_pTitleRewardTempleteArray);
    CC_SAFE_RELEASE(m_pGuildRewardTempleteArray);
}

bool ItemManager::initItemTemplete(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    const int columns = (int)(sizeof(kItemColumns) / sizeof(kItemColumns[0]));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "Item" || rows[i].attributes.empty())
            continue;
        ItemTemplete* templete = new ItemTemplete();
        rows[i].readColumns(kItemColumns, columns, [templete](int column, const std::string& value) {
            setColumn(templete, column, value);
        });
        if (m_templetes.find(templete->getItemID()) == m_templetes.end())
            m_templetes[templete->getItemID()] = templete;
        else
            templete->release(); // the first row of an id stays
    }
    return true;
}

ItemTemplete* ItemManager::getItemTempleteByID(unsigned short typeID)
{
    std::map<unsigned short, ItemTemplete*>::const_iterator it = m_templetes.find(typeID);
    return it != m_templetes.end() ? it->second : nullptr;
}

std::string ItemManager::getItemNameByTid(unsigned int templateId)
{
    if (templateId > 0xFFFF)
        return "";
    ItemTemplete* templete = getItemTempleteByID((unsigned short)templateId);
    return templete ? templete->getItemName() : "";
}

void ItemManager::updateSubArray()
{
    m_pEquipArray->removeAllObjects();
    m_pTreasureArray->removeAllObjects();
    m_pBoxArray->removeAllObjects();
    m_pOtherArray->removeAllObjects();
    m_pEquipUnionArray->removeAllObjects();
    m_pGerUnionArray->removeAllObjects();
    for (unsigned int i = 0; i < m_pItemDataArray->count(); ++i)
    {
        ItemData* item = dynamic_cast<ItemData*>(m_pItemDataArray->objectAtIndex(i));
        if (!item)
            continue;
        if (item->getItemType() == 0)
        {
            ItemTemplete* templete = getItemTempleteByID(item->getItemID());
            if (templete)
                item->setItemType(templete->getItemType());
        }
        unsigned char type = item->getItemType();
        unsigned short id = item->getItemID();
        if (type >= 1 && type <= 3)
            m_pEquipArray->addObject(item);
        else if ((type >= 4 && type <= 17) || (type >= 25 && type <= 32))
            m_pTreasureArray->addObject(item);
        else if (type == 19)
        {
            // Universal fragments and the star items are counted, not listed.
            bool counted = (id >= 21141 && id <= 21146) || id == 21152 || id == 21153;
            if (!counted)
                m_pOtherArray->addObject(item);
        }
        else if (type == 20)
            m_pGerUnionArray->addObject(item);
        else if (type >= 21 && type <= 23)
            m_pEquipUnionArray->addObject(item);
        else if (type == 24)
            m_pOtherArray->insertObject(item, 0);
    }
}

ItemData* ItemManager::getItemDataByUID(unsigned long long uid)
{
    for (unsigned int i = 0; i < m_pItemDataArray->count(); ++i)
    {
        ItemData* item = dynamic_cast<ItemData*>(m_pItemDataArray->objectAtIndex(i));
        if (item && item->getItemUID() == uid)
            return item;
    }
    return nullptr;
}

unsigned int ItemManager::getItemEntityCount(unsigned int typeID)
{
    unsigned int count = 0;
    for (unsigned int i = 0; i < m_pItemDataArray->count(); ++i)
    {
        ItemData* item = dynamic_cast<ItemData*>(m_pItemDataArray->objectAtIndex(i));
        if (item && item->getItemID() == typeID)
            count += item->getItemNumber();
    }
    return count;
}

int ItemManager::composeCount(ItemData* fragment, bool general)
{
    if (!fragment)
        return 0;
    ItemTemplete* templete = getItemTempleteByID(fragment->getItemID());
    if (!templete || templete->getComposeNum() == 0)
        return 0;
    int need = templete->getComposeNum();
    int most = templete->getComposeCommonMaxNum();
    int held = fragment->getItemNumber();
    int whole = held / need;
    int rest = held % need;
    if (rest < need - most)
        return whole;
    int star = 0;
    if (general)
    {
        GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(templete->getComposeItemID());
        star = ger ? ger->getGerStar() : 0;
    }
    else
    {
        ItemTemplete* result = getItemTempleteByID(templete->getComposeItemID());
        star = result ? result->getItemStar() : 0;
    }
    unsigned int universal = 0;
    if (star >= 3 && star <= 5)
        universal = getItemEntityCount((general ? 21141 : 21144) + (star - 3));
    return (unsigned int)rest + universal >= (unsigned int)need ? whole + 1 : whole;
}

int ItemManager::getCanComposGerNumByType(ItemData* fragment)
{
    return composeCount(fragment, true);
}

int ItemManager::getCanComposItemNumByType(ItemData* fragment)
{
    return composeCount(fragment, false);
}

void ItemManager::cs_item_bag()
{
    SocketRequest::sendEmpty(10601, 10602);
}

void ItemManager::cs_item_equip()
{
    SocketRequest::sendEmpty(10604, 10605);
}

void ItemManager::cs_daily_get_list()
{
    SocketRequest::sendEmpty(11001, 11002);
}

bool ItemManager::sc_daily_get_list(SerBuffer* buffer)
{
    m_pDailyRewardArray->removeAllObjects();
    unsigned short count = 0;
    if (!buffer || !buffer->ReadUINT16(&count) || count == 0)
        return false;
    if (count > kMaxDailyEntries)
    {
        CCLog("ItemManager: daily list of %d entries, %d kept", (int)count, (int)kMaxDailyEntries);
        count = kMaxDailyEntries;
    }
    for (unsigned short i = 0; i < count; ++i)
    {
        unsigned char type = 0, value = 0, isGet = 0;
        // An entry that ends early is dropped, and so are the ones after it.
        if (!buffer->ReadUINT8(&type) || !buffer->ReadUINT8(&value) || !buffer->ReadUINT8(&isGet))
        {
            CCLog("ItemManager: daily list ends early after %d entries", (int)i);
            break;
        }
        DailyRewardValue* entry = new DailyRewardValue();
        entry->setType(type);
        entry->setValue(value);
        entry->setIsGet(isGet);
        m_pDailyRewardArray->addObject(entry);
        entry->release();
    }
    return true;
}

bool ItemManager::sc_daily_family(SerBuffer* buffer)
{
    m_dailyGuildState = 0;
    m_dailyGuildLv = 0;
    unsigned char state = 0;
    if (!buffer || !buffer->ReadUINT8(&state))
        return false;
    m_dailyGuildState = state;
    unsigned char level = 0;
    if (buffer->ReadUINT8(&level))
        m_dailyGuildLv = level;
    CCLog("m_dailyGuildState:%d  m_dailyGuildLv:%d ", (int)m_dailyGuildState, (int)m_dailyGuildLv);
    return true;
}

void ItemManager::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    SocketResponse* response = (SocketResponse*)data;
    SerBuffer* buffer = response ? response->getResponseData() : nullptr;
    if (!buffer)
        return;
    unsigned short id = 0;
    buffer->Reset();
    buffer->SkipUINT16();
    buffer->SkipUINT8();
    if (!buffer->ReadUINT16(&id))
        return;
    // The bag replies are not decoded yet.
    if (id == kDailyListReply)
        sc_daily_get_list(buffer);
    else if (id == kDailyFamilyPush)
        sc_daily_family(buffer);
}
