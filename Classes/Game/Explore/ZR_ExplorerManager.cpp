/*
 * Turns the server's exploration replies into state for the game and sends the requests behind
 * them. The encounter table fills a list of templates; a list reply finds its template by id,
 * writes the times into it and puts that same object into the active list, so both lists share one
 * record. Replies enter through onServerMsgRecv, which hands the buffer to one decoder, and the
 * list decoders read a reply to its end into local values before they change anything. The two
 * shop slots point at templates without a reference of their own and are filled by shop replies
 * alone. Purchase and refresh replies are acted on only after a request of this manager has set
 * the matching pending flag.
 */
#include "ZR_ExplorerManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ExpDungeonData.h"
#include "ZR_ExplorerData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_NotificationManager.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Message ids the manager listens to. Where one answers a request sent below, the request id is
// one lower; the three named Push have no request here.
enum : unsigned short
{
    kDungeonListReply = 10505,
    kDeletePush = 10509,
    kListReply = 10513,
    kAutoCheckReply = 10519,
    kPassRewardReply = 10521,
    kBuyNumReply = 10702,
    kBuyReply = 10705,
    kShopListReply = 10711,
    kShopNewPush = 10713,
    kRefreshReply = 10721,
    kRestockPush = 10730,
};

// In the order the manager registers them.
const unsigned short kReplies[] = {kListReply,   kDungeonListReply, kShopNewPush,    kShopListReply,
                                   kRefreshReply, kBuyNumReply,     kBuyReply,       kRestockPush,
                                   kAutoCheckReply, kPassRewardReply, kDeletePush};

// Seconds of warning before an encounter closes; addTip uses the closing moment itself when less
// than this is left.
const int kTipLead = 180;
const char* const kTipText = "主公，你在奇遇中探索到的关卡即将关闭了，请速速归来。";
// Offers and entries beyond these are not held from one reply.
const unsigned short kMaxEntries = 1024;

// Linear search that gives the first match. The cast is unchecked, so the list may hold nothing
// but ZR_ExplorerData and its subclasses; a null list gives null.
ZR_ExplorerData* findIn(CCArray* list, unsigned short id)
{
    if (!list)
        return nullptr;
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        ZR_ExplorerData* e = static_cast<ZR_ExplorerData*>(list->objectAtIndex(i));
        if (e && e->getID() == id)
            return e;
    }
    return nullptr;
}

// Keeps ids unique in the list: an older record of the same id is removed and the new one goes to
// the end, not into the old place.
void putIn(CCArray* list, ZR_ExplorerData* encounter)
{
    if (!list || !encounter)
        return;
    ZR_ExplorerData* old = findIn(list, encounter->getID());
    // Without this return, adding a record that is already held would remove it first, and that
    // could free it when the list has the last reference.
    if (old == encounter)
        return;
    if (old)
        list->removeObject(old);
    list->addObject(encounter);
}

// Decimal text with an optional sign and leading digits; no digits give 0.
long number(const std::string& text)
{
    return strtol(text.c_str(), nullptr, 10);
}

// One encounter as a list reply carries it: id, closing time, time of collection and a flag for
// already collected.
struct Entry
{
    unsigned short id = 0;
    unsigned int close = 0;
    unsigned int collectEnd = 0;
    unsigned char collected = 0;
};

// Reads a 16-bit count and then that many entries. On false the vector may hold the part read so
// far, so callers must drop it and leave their state alone.
bool readEntries(SerBuffer* buffer, std::vector<Entry>& entries)
{
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
        return false;
    for (unsigned short i = 0; i < n; ++i)
    {
        Entry e;
        if (!buffer->ReadUINT16(&e.id) || !buffer->ReadUINT32(&e.close) || !buffer->ReadUINT32(&e.collectEnd)
            || !buffer->ReadUINT8(&e.collected))
            return false;
        // Entries over the limit are still read, only not kept: a count of 1500 keeps 1024 and
        // leaves the buffer just behind the list, where sc_explore_one promises its caller the
        // trailer.
        if (entries.size() < kMaxEntries)
            entries.push_back(e);
    }
    return true;
}

// One shop's stock as sent: the server's shop id, the closing time and the sell ids in display
// order.
struct Block
{
    unsigned short shop = 0;
    unsigned int close = 0;
    std::vector<unsigned short> sells;
};

// The order on the wire is shop id, closing time, count, sell ids. As in readEntries, ids over the
// limit are read and dropped so that a following block starts at the right byte.
bool readBlock(SerBuffer* buffer, Block& block)
{
    unsigned short m = 0;
    if (!buffer->ReadUINT16(&block.shop) || !buffer->ReadUINT32(&block.close) || !buffer->ReadUINT16(&m))
        return false;
    for (unsigned short i = 0; i < m; ++i)
    {
        unsigned short sell = 0;
        if (!buffer->ReadUINT16(&sell))
            return false;
        if (block.sells.size() < kMaxEntries)
            block.sells.push_back(sell);
    }
    return true;
}

// A count followed by that many blocks. A single cut block fails the whole reply, so no caller
// restocks one shop and misses the other.
bool readBlocks(SerBuffer* buffer, std::vector<Block>& blocks)
{
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
        return false;
    for (unsigned short i = 0; i < n; ++i)
    {
        Block block;
        if (!readBlock(buffer, block))
            return false;
        if (blocks.size() < kMaxEntries)
            blocks.push_back(block);
    }
    return true;
}

// Builds the stock with zero purchases on each offer. The array is autoreleased, so it must be
// handed to setShopItems, which retains it, before the pool is drained.
CCArray* offersOf(const Block& block)
{
    CCArray* offers = CCArray::create();
    for (unsigned short sell : block.sells)
    {
        ZR_ExplorerShopItemData* offer = new ZR_ExplorerShopItemData();
        offer->setSellID(sell);
        offers->addObject(offer);
        // The array has its own reference by now; this gives up the one from new, so the offer
        // dies with its stock.
        offer->release();
    }
    return offers;
}

// Sends a request that has nothing after its id; requests with arguments write the same head
// themselves and then their fields.
void sendEmpty(unsigned short id, unsigned short reply)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    data->WriteEnd();
    // The tag is the id of the expected reply, the same number the constructor registers a handler
    // for.
    request->setTag(reply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

// Copies one table attribute into the record. Names are compared exactly, so a key such as
// clollectnum matches in that spelling alone. Numbers are narrowed to the field's type by a plain
// cast, text without digits gives 0, and the give-up flag is set by the exact text "true" and
// nothing else.
void setEncounterField(ZR_ExplorerData* e, const std::string& name, const std::string& v)
{
    if (name == "number") e->setNumber((short)number(v));
    else if (name == "name") e->setName(v.c_str());
    else if (name == "description") e->setDescription(v.c_str());
    else if (name == "icon") e->setIcon(v.c_str());
    else if (name == "dialog") e->setDialog((short)number(v));
    else if (name == "type") e->setType((unsigned char)number(v));
    else if (name == "Chapter_IsGiveup") e->setChapterisgiveup(v == "true" ? 1 : 0);
    else if (name == "activeneedlevel") e->setNeedLevel((short)number(v));
    else if (name == "activeneedpass") e->setNeedPass((short)number(v));
    else if (name == "coin") e->setCoin((int)number(v));
    else if (name == "goldbonus") e->setGoldBonus((int)number(v));
    else if (name == "itemid") e->setItemID((unsigned short)number(v));
    else if (name == "costype1") e->setCostType1((int)number(v));
    else if (name == "costype2") e->setCostType2((int)number(v));
    else if (name == "costype3") e->setCostType3((int)number(v));
    else if (name == "collectype") e->setCollectType((unsigned char)number(v));
    else if (name == "collectvalue") e->setCollectValue((unsigned short)number(v));
    else if (name == "clollectnum") e->setCollectNum((int)number(v));
    else if (name == "chapterrate") e->setChapterrate((int)number(v));
    else if (name == "chaptercard") e->setChapterCard(v.c_str());
    else if (name == "shopid") e->setShop((int)number(v));
    else if (name == "reputation") e->setReputation((short)number(v));
    // "pos" and anything else: not read; the position stays -1.
}

}  // namespace

// Id 6666 with type 3 gives "chapter6666type3". Reminders are later removed by this name, so id
// and type must not change while one is scheduled. The buffer is ample: even two ints of full
// length need 34 bytes.
std::string ZR_ExplorerData::getUitKey() const
{
    char key[48];
    snprintf(key, sizeof(key), "chapter%dtype%d", (int)getID(), (int)getType());
    return key;
}

ZR_ExplorerShop::~ZR_ExplorerShop()
{
    CC_SAFE_RELEASE(m_pShopItems);
}

// The new array is retained before the old one is released, so passing the array already held does
// not free it. Null empties the shop.
void ZR_ExplorerShop::setShopItems(CCArray* items)
{
    CC_SAFE_RETAIN(items);
    CC_SAFE_RELEASE(m_pShopItems);
    m_pShopItems = items;
}

// Offers are matched by goods row id, not by position; callers must expect null, since the stock
// may have been replaced since they learned the id.
ZR_ExplorerShopItemData* ZR_ExplorerShop::getItemByID(unsigned short sellID) const
{
    if (!m_pShopItems)
        return nullptr;
    for (unsigned int i = 0; i < m_pShopItems->count(); ++i)
    {
        ZR_ExplorerShopItemData* offer = static_cast<ZR_ExplorerShopItemData*>(m_pShopItems->objectAtIndex(i));
        if (offer && offer->getSellID() == sellID)
            return offer;
    }
    return nullptr;
}

ZR_ExplorerManager* ZR_ExplorerManager::s_pInstance = nullptr;

ZR_ExplorerManager* ZR_ExplorerManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_ExplorerManager();
    return s_pInstance;
}

// The pointer is cleared before the release, so the singleton no longer counts as present while
// its destructor runs. The object dies here unless someone else has retained it.
void ZR_ExplorerManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ExplorerManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

// Both lists are created with a reference owned by this object. The templates are loaded before
// the handlers are registered, because the decoders find encounters and shops by looking into that
// list.
ZR_ExplorerManager::ZR_ExplorerManager()
    : m_pGerShop(nullptr), m_pItemShop(nullptr), m_ActiveShop(0), m_ActiveSellID(0), m_ActiveSellNUM(0),
      m_Issuccess(false), m_AutoExplorerVipLimit(0), m_pTemplates(new CCArray()), m_pActive(new CCArray()),
      m_bBuyPending(false), m_bRefreshPending(false)
{
    initExplorerTemplete();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_ExplorerManager::onServerMsgRecv), this);
}

ZR_ExplorerManager::~ZR_ExplorerManager()
{
    CC_SAFE_RELEASE(m_pActive);
    CC_SAFE_RELEASE(m_pTemplates);
    // The client is asked for only while it exists, since during shutdown it may go before this
    // object. The ids are the ones the constructor registered.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    // setDungeonArray took one reference for each array in the map; they are given back here.
    for (auto& entry : m_dungeons)
        CC_SAFE_RELEASE(entry.second);
    m_dungeons.clear();
}

// Adds one template for each usable "chapter" row at the end of the list. An unreadable table is
// logged and leaves the list as it was.
void ZR_ExplorerManager::initExplorerTemplete()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows("xml/chapter/adventurelist.xml", rows))
    {
        CCLog("zr_log_ZR_ExplorerManager: encounter table unreadable");
        return;
    }
    for (const ZR_XmlRow& row : rows)
    {
        // The id has to be the first attribute, because it decides which class is created before
        // the other attributes are applied. Rows without it are skipped.
        if (row.name != "chapter" || row.attributes.empty() || row.attributes[0].first != "id")
            continue;
        const unsigned short id = (unsigned short)number(row.attributes[0].second);
        // The two shop ids need the class that carries a stock; shopTemplateOf casts to it and
        // finds no shop otherwise.
        ZR_ExplorerData* record =
            (id == kGerShopID || id == kItemShopID) ? new ZR_ExplorerShop() : new ZR_ExplorerData();
        record->setID(id);
        for (size_t i = 1; i < row.attributes.size(); ++i)
            setEncounterField(record, row.attributes[i].first, row.attributes[i].second);
        m_pTemplates->addObject(record);
        record->release();
    }
}

// Dungeons already held are kept with their scores and states, and the file is not read again. A
// readable file without a "Dungeon" row still counts as loaded and leaves an empty array.
bool ZR_ExplorerManager::initDungeonsByChapterID(unsigned short id)
{
    if (getDungeonArrayByChapterID(id))
        return true;
    char name[64];
    snprintf(name, sizeof(name), "xml/chapter/chapter_%d.xml", (int)id);
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(name, rows))
        return false;
    CCArray* dungeons = CCArray::create();
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "Dungeon")
            continue;
        ZR_ExpDungeonData* d = new ZR_ExpDungeonData();
        // Dungeons start locked and without a score; sc_explore_dungeon_list opens the first one
        // and fills in the scores.
        d->setIsCanTouch(false);
        d->setBestScore(0);
        row.readColumns(ZR_DungeonData::kTableColumns, ZR_DungeonData::kTableColumnCount,
                        [d](int column, const std::string& value) { d->setTableColumn(column, value); });
        // This follows the column loop so that a maximum set by the row is the one copied.
        d->setLeftTime(d->getMaxTimes());
        dungeons->addObject(d);
        d->release();
    }
    setDungeonArray(id, dungeons);
    return true;
}

// Whether dungeons were held has to be asked before they are dropped, since afterwards the answer
// is no in both cases.
bool ZR_ExplorerManager::removeDungeonsByChapterID(unsigned short id)
{
    const bool held = getDungeonArrayByChapterID(id) != nullptr;
    setDungeonArray(id, nullptr);
    return held;
}

// Names must be built as they were when scheduled: the plain key for types 4 and 5, and the key
// with "closetime" added for the closing reminder, which is removed for any type.
void ZR_ExplorerManager::dropTips(ZR_ExplorerData* e)
{
    if (!e)
        return;
    const std::string key = e->getUitKey();
    ZR_NotificationManager* tips = ZR_NotificationManager::getInstence();
    if (e->getType() == 4 || e->getType() == 5)
        tips->removeTipsByName(key.c_str());
    tips->removeTipsByName((key + "closetime").c_str());
}

// Does nothing for null or for a record that is not in the list. The template stays, so a later
// reply can activate the encounter again.
void ZR_ExplorerManager::removeActive(ZR_ExplorerData* encounter)
{
    if (!encounter || !m_pActive->containsObject(encounter))
        return;
    // Keeps the record alive to the end of the method, even when the active list has the last
    // reference, as it can for a record passed to addExplorerData.
    encounter->retain();
    dropTips(encounter);
    // A null slot means that the shop is not active. Left set, it would make sc_shop_new ignore
    // the shop's next appearance.
    if (encounter == m_pGerShop)
        m_pGerShop = nullptr;
    if (encounter == m_pItemShop)
        m_pItemShop = nullptr;
    m_pActive->removeObject(encounter);
    encounter->release();
}

// A missing active entry is no obstacle: removeActive accepts null and the dungeons are dropped
// all the same.
bool ZR_ExplorerManager::removeExplorerByChapterId(unsigned short id)
{
    removeActive(findIn(m_pActive, id));
    return removeDungeonsByChapterID(id);
}

// Levies and treasures get no closing reminder. With server time 1000, a close at 1500 leaves 500
// s and reminds after 320; a close at 1100 leaves 100 s, less than the lead, and reminds after
// 100, at the close itself. A close already past, which includes 0 for no deadline, schedules
// nothing. The subtraction is done in 64 bits so that it cannot overflow.
void ZR_ExplorerManager::addTip(ZR_ExplorerData* e)
{
    if (!e || e->getType() == 4 || e->getType() == 5)
        return;
    const long long d = (long long)e->getCloseTime() - (long long)SocketClient::getInstance()->getServerTime();
    const long long delay = d - kTipLead >= 0 ? d - kTipLead : d;
    if (delay < 0)
        return;
    const std::string name = e->getUitKey() + "closetime";
    ZR_NotificationManager::getInstence()->setLocalTips(kTipText, (float)delay, name.c_str(), 0);
}

// Compares objects, not ids, so a repeated reply does not list the same template twice.
void ZR_ExplorerManager::appendActive(ZR_ExplorerData* e)
{
    if (e && !m_pActive->containsObject(e))
        m_pActive->addObject(e);
}

// The closing time must be set before this call, because the reminder is computed from it. The
// record must not be null: only the list step checks for that.
void ZR_ExplorerManager::activate(ZR_ExplorerData* e)
{
    appendActive(e);
    e->setPos(-1);
    addTip(e);
}

// Maps the server's shop id, held in the template's shop field, to the template; it is not the
// encounter id 6666 or 8888. The general shop is tried first. Null results when neither matches,
// or when the template is absent or of a class without stock.
ZR_ExplorerShop* ZR_ExplorerManager::shopTemplateOf(unsigned short shop)
{
    ZR_ExplorerShop* ger = dynamic_cast<ZR_ExplorerShop*>(getExplorerInAllDataByID(kGerShopID));
    if (ger && ger->getShop() == (int)shop)
        return ger;
    ZR_ExplorerShop* item = dynamic_cast<ZR_ExplorerShop*>(getExplorerInAllDataByID(kItemShopID));
    if (item && item->getShop() == (int)shop)
        return item;
    return nullptr;
}

void ZR_ExplorerManager::cs_explore_list() { sendEmpty(10512, kListReply); }
void ZR_ExplorerManager::cs_shop_encounter() { sendEmpty(10710, kShopListReply); }
void ZR_ExplorerManager::cs_explore_auto_explore_check() { sendEmpty(10518, kAutoCheckReply); }
void ZR_ExplorerManager::cs_shop_buy_num() { sendEmpty(10701, kBuyNumReply); }

void ZR_ExplorerManager::cs_explore_encounter_pass_reward(unsigned short id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10520);
    data->WriteUINT16(id);
    data->WriteEnd();
    request->setTag(kPassRewardReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

// The decoder reads just a result from the reply, so shop, offer and count are remembered here for
// sc_shop_buy to book. There is room for one purchase: a second call before the reply replaces the
// first one's values.
void ZR_ExplorerManager::cs_shop_buy(unsigned short shop, unsigned short sellID, unsigned char count)
{
    m_ActiveShop = shop;
    m_ActiveSellID = sellID;
    m_ActiveSellNUM = count;
    m_bBuyPending = true;
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10704);
    data->WriteUINT16(shop);
    data->WriteUINT16(sellID);
    data->WriteUINT8(count);
    data->WriteEnd();
    request->setTag(kBuyReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ExplorerManager::cs_shop_refresh(unsigned short shop)
{
    // Marks the next refresh reply as this manager's own; sc_shop_refresh ignores replies that
    // arrive without it.
    m_bRefreshPending = true;
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10720);
    data->WriteUINT16(shop);
    data->WriteEnd();
    request->setTag(kRefreshReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

ZR_ExplorerData* ZR_ExplorerManager::getExplorerDataByID(unsigned short id)
{
    return findIn(m_pActive, id);
}

ZR_ExplorerData* ZR_ExplorerManager::getExplorerInAllDataByID(unsigned short id)
{
    return findIn(m_pTemplates, id);
}

// The array is lent, not retained for the caller. An empty array means loaded without dungeons,
// null means not loaded.
CCArray* ZR_ExplorerManager::getDungeonArrayByChapterID(unsigned short id)
{
    auto it = m_dungeons.find(id);
    return it == m_dungeons.end() ? nullptr : it->second;
}

// Changes the list and nothing else: unlike activate it schedules no reminder, and no shop slot is
// set.
void ZR_ExplorerManager::addExplorerData(ZR_ExplorerData* encounter)
{
    putIn(m_pActive, encounter);
}

void ZR_ExplorerManager::addExplorerTemplate(ZR_ExplorerData* encounter)
{
    putIn(m_pTemplates, encounter);
}

// Retaining first keeps the array alive when it is the one already stored. With null the entry is
// erased, so the chapter counts as not loaded and can be read from its file again.
void ZR_ExplorerManager::setDungeonArray(unsigned short id, CCArray* dungeons)
{
    CC_SAFE_RETAIN(dungeons);
    auto it = m_dungeons.find(id);
    if (it != m_dungeons.end())
    {
        CC_SAFE_RELEASE(it->second);
        m_dungeons.erase(it);
    }
    if (dungeons)
        m_dungeons[id] = dungeons;
}

int ZR_ExplorerManager::sc_explore_one(SerBuffer* buffer)
{
    unsigned char raw = 0;
    if (!buffer || !buffer->ReadUINT8(&raw))
    {
        zr_logCutReply(10502);
        return -1;
    }
    // The byte is taken as signed, so 254 on the wire becomes -2.
    const int result = (signed char)raw;
    const char* failure = nullptr;
    switch (result)
    {
    case 1:
    case 6:
    {
        std::vector<Entry> entries;
        if (!readEntries(buffer, entries))
        {
            zr_logCutReply(10502);
            return -1;
        }
        // The entries were read just to bring the buffer to the trailer; none of them is
        // activated.
        if (result == 6)
            return 6;
        for (const Entry& entry : entries)
        {
            ZR_ExplorerData* e = getExplorerInAllDataByID(entry.id);
            if (!e)
                continue;
            // A template keeps its values from an earlier activation, so the reward mark is
            // cleared for the new one. sc_explore_list leaves the mark alone, as it may name
            // encounters that were already running.
            e->setPerfectRewarded(false);
            e->setCloseTime((int)entry.close);
            e->setCollectEndTime((int)entry.collectEnd);
            e->setIsCollected(entry.collected != 0);
            activate(e);
        }
        return 1;
    }
    case 2: failure = "激活上限已满"; break;
    case 3: failure = "探索次数不足"; break;
    case 4: failure = "探索未冷却"; break;
    case 5: failure = "未知错误"; break;
    // Results without a text of their own go back to the caller and show no message.
    default: return result;
    }
    ZR_Message::sharedZR_Message()->showMessage("探索", failure, "确定");
    return result;
}

// Replaces the active list by the one in the reply. Old closing times and dungeon progress are
// wiped first, then reminders of dropped encounters are removed, and at last the named ones are
// activated; a cut reply returns before any of this.
bool ZR_ExplorerManager::sc_explore_list(SerBuffer* buffer)
{
    std::vector<Entry> entries;
    if (!buffer || !readEntries(buffer, entries))
    {
        zr_logCutReply(kListReply);
        return false;
    }
    for (unsigned int i = 0; i < m_pTemplates->count(); ++i)
    {
        ZR_ExplorerData* t = static_cast<ZR_ExplorerData*>(m_pTemplates->objectAtIndex(i));
        if (CCArray* dungeons = getDungeonArrayByChapterID(t->getID()))
        {
            // Loaded dungeons go back to no score and state 100 until the next dungeon list reply
            // for their chapter fills them in.
            for (unsigned int k = 0; k < dungeons->count(); ++k)
            {
                ZR_ExpDungeonData* d = dynamic_cast<ZR_ExpDungeonData*>(dungeons->objectAtIndex(k));
                if (!d)
                    continue;
                d->setBestScore(0);
                d->setState(100);
            }
        }
        t->setCloseTime(0);
    }
    // Encounters the new list no longer names lose their reminders.
    for (unsigned int i = 0; i < m_pActive->count(); ++i)
    {
        ZR_ExplorerData* e = static_cast<ZR_ExplorerData*>(m_pActive->objectAtIndex(i));
        bool named = false;
        for (const Entry& entry : entries)
            named = named || entry.id == e->getID();
        if (!named)
            dropTips(e);
    }
    // The slots are emptied with the list, and activate does not fill them again. A shop reply has
    // to follow before the shop getters give anything but null.
    m_pGerShop = nullptr;
    m_pItemShop = nullptr;
    // Templates survive this, since the template list has its own reference to them.
    m_pActive->removeAllObjects();
    for (const Entry& entry : entries)
    {
        ZR_ExplorerData* e = getExplorerInAllDataByID(entry.id);
        if (!e)
            continue;
        e->setCloseTime((int)entry.close);
        e->setCollectEndTime((int)entry.collectEnd);
        e->setIsCollected(entry.collected != 0);
        activate(e);
    }
    return true;
}

// Reads the chapter id, a count, pairs of dungeon id and score, and one state byte for the next
// dungeon. For a chapter that is not loaded the rest is ignored and the result is true, so
// initDungeonsByChapterID has to run before the reply arrives.
bool ZR_ExplorerManager::sc_explore_dungeon_list(SerBuffer* buffer)
{
    unsigned short c = 0;
    if (!buffer || !buffer->ReadUINT16(&c))
    {
        zr_logCutReply(kDungeonListReply);
        return false;
    }
    CCArray* dungeons = getDungeonArrayByChapterID(c);
    if (!dungeons)
        return true;
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
    {
        zr_logCutReply(kDungeonListReply);
        return false;
    }
    std::vector<std::pair<unsigned short, unsigned char> > scores;
    for (unsigned short i = 0; i < n; ++i)
    {
        unsigned short id = 0;
        unsigned char score = 0;
        if (!buffer->ReadUINT16(&id) || !buffer->ReadUINT8(&score))
        {
            zr_logCutReply(kDungeonListReply);
            return false;
        }
        scores.push_back(std::make_pair(id, score));
    }
    unsigned char state = 0;
    if (!buffer->ReadUINT8(&state))
    {
        zr_logCutReply(kDungeonListReply);
        return false;
    }
    // The first dungeon can be entered whatever the scores say.
    if (dungeons->count() > 0)
        static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(0))->setIsCanTouch(true);
    // Index of the last reply row with a score above 0; -1 while nothing has been passed.
    long last = -1;
    for (size_t i = 0; i < scores.size(); ++i)
    {
        for (unsigned int k = 0; k < dungeons->count(); ++k)
        {
            ZR_DungeonData* d = static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(k));
            if (d->getID() != scores[i].first)
                continue;
            d->setBestScore(scores[i].second);
            if (scores[i].second > 0)
                if (ZR_ExpDungeonData* own = dynamic_cast<ZR_ExpDungeonData*>(d))
                    own->setState(0);
        }
        if (scores[i].second > 0)
            last = (long)i;
    }
    // The dungeon after the last passed one gets the sent state. Scores 3, 2, 0 give last 1 and
    // target 2, the third dungeon; no passed row gives target 0, the first; with all three passed
    // target is 3 and nothing is set. A row index is used as a dungeon index, so the reply must
    // list the dungeons in table order from the first on.
    const long target = last + 1;
    if (target < (long)dungeons->count())
        if (ZR_ExpDungeonData* next = dynamic_cast<ZR_ExpDungeonData*>(dungeons->objectAtIndex((unsigned int)target)))
            next->setState((signed char)state);
    return true;
}

bool ZR_ExplorerManager::sc_explore_delete_encounter(SerBuffer* buffer)
{
    unsigned short id = 0;
    if (!buffer || !buffer->ReadUINT16(&id))
    {
        zr_logCutReply(kDeletePush);
        return false;
    }
    // The reminders go with the encounter: no stale closing notice.
    removeExplorerByChapterId(id);
    // An id that is not active here is still a handled reply; false is kept for a cut one.
    return true;
}

bool ZR_ExplorerManager::sc_explore_auto_explore_check(SerBuffer* buffer)
{
    unsigned char level = 0;
    if (!buffer || !buffer->ReadUINT8(&level))
    {
        zr_logCutReply(kAutoCheckReply);
        return false;
    }
    m_AutoExplorerVipLimit = level;
    return true;
}

bool ZR_ExplorerManager::sc_explore_encounter_pass_reward(SerBuffer* buffer)
{
    // Messages still on screen are closed first, so the result is not shown on top of them.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    // A missing or cut body leaves the result at 0, which counts as a failure and shows the second
    // text below.
    if (buffer)
        buffer->ReadUINT8(&result);
    if (result == 1)
        return true;
    if (result == 2)
        ZR_Message::sharedZR_Message()->showMessage("失败", "没有这个章节，领取失败！", "确定");
    else
        ZR_Message::sharedZR_Message()->showMessage("失败", "没有全部通过，领取失败！", "确定");
    return false;
}

bool ZR_ExplorerManager::sc_shop_encounter(SerBuffer* buffer)
{
    std::vector<Block> blocks;
    if (!buffer || !readBlocks(buffer, blocks))
    {
        zr_logCutReply(kShopListReply);
        return false;
    }
    for (const Block& block : blocks)
    {
        ZR_ExplorerShop* shop = shopTemplateOf(block.shop);
        // A block without offers neither activates its shop nor touches the stock and closing time
        // it has.
        if (!shop || block.sells.empty())
            continue;
        // The slot is a reference to the member pointer, so the assignment below changes the
        // manager and not a local copy.
        ZR_ExplorerShop*& slot = shop->getID() == kGerShopID ? m_pGerShop : m_pItemShop;
        if (!slot)
        {
            slot = shop;
            // The shop is listed without activate, so this path schedules no closing reminder.
            appendActive(shop);
        }
        shop->setShopItems(offersOf(block));
        shop->setCloseTime((int)block.close);
    }
    return true;
}

bool ZR_ExplorerManager::sc_shop_new(SerBuffer* buffer)
{
    Block block;
    if (!buffer || !readBlock(buffer, block))
    {
        zr_logCutReply(kShopNewPush);
        return false;
    }
    ZR_ExplorerShop* shop = shopTemplateOf(block.shop);
    if (!shop)
        return true;
    ZR_ExplorerShop*& slot = shop->getID() == kGerShopID ? m_pGerShop : m_pItemShop;
    // A shop that is already active keeps its stock and closing time; this push just opens one
    // that is not. Replacing a running stock is the work of sc_shop_auto_refresh.
    if (slot)
        return true;
    slot = shop;
    appendActive(shop);
    shop->setShopItems(offersOf(block));
    shop->setCloseTime((int)block.close);
    return true;
}

bool ZR_ExplorerManager::sc_shop_refresh(SerBuffer* buffer)
{
    // The shop and the guild shop hear the same reply for their own refreshes.
    if (!m_bRefreshPending)
        return true;
    // Cleared before the body is read, so a refused or cut reply also ends the wait and the next
    // foreign reply is not taken for ours.
    m_bRefreshPending = false;
    unsigned char raw = 0;
    if (!buffer || !buffer->ReadUINT8(&raw))
    {
        zr_logCutReply(kRefreshReply);
        return false;
    }
    const int result = (signed char)raw;
    if (result == 2)
    {
        ZR_Message::sharedZR_Message()->showMessage("元宝不足");
        return true;
    }
    if (result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("未知错误");
        return true;
    }
    std::vector<Block> blocks;
    if (!readBlocks(buffer, blocks))
    {
        zr_logCutReply(kRefreshReply);
        return false;
    }
    for (const Block& block : blocks)
    {
        ZR_ExplorerShop* shop = shopTemplateOf(block.shop);
        if (!shop)
            continue;
        ZR_ExplorerShop*& slot = shop->getID() == kGerShopID ? m_pGerShop : m_pItemShop;
        if (!slot)
        {
            slot = shop;
            appendActive(shop);
        }
        shop->setShopItems(offersOf(block));
        shop->setCloseTime((int)block.close);
        // Takes one refresh token from the local inventory for each block applied; a block with an
        // unknown shop id costs none.
        ItemManager::getInstance()->removeItemByTypeID(kRefreshTokenItem, 1);
    }
    return true;
}

// New stock for one shop, whether it is active or not: an inactive one is put into its slot and
// list, an active one has its stock and closing time replaced.
bool ZR_ExplorerManager::sc_shop_auto_refresh(SerBuffer* buffer)
{
    Block block;
    if (!buffer || !readBlock(buffer, block))
    {
        zr_logCutReply(kRestockPush);
        return false;
    }
    ZR_ExplorerShop* shop = shopTemplateOf(block.shop);
    if (!shop)
        return true;
    ZR_ExplorerShop*& slot = shop->getID() == kGerShopID ? m_pGerShop : m_pItemShop;
    if (!slot)
    {
        slot = shop;
        appendActive(shop);
    }
    shop->setShopItems(offersOf(block));
    shop->setCloseTime((int)block.close);
    return true;
}

bool ZR_ExplorerManager::sc_shop_buy_num(SerBuffer* buffer)
{
    unsigned short n = 0;
    if (!buffer || !buffer->ReadUINT16(&n))
    {
        zr_logCutReply(kBuyNumReply);
        return false;
    }
    // Rows are collected first, so a reply cut in the middle leaves the purchase counts as they
    // were.
    struct Row
    {
        unsigned short shop, sell, times;
    };
    std::vector<Row> rows;
    for (unsigned short i = 0; i < n; ++i)
    {
        Row row = {0, 0, 0};
        if (!buffer->ReadUINT16(&row.shop) || !buffer->ReadUINT16(&row.sell) || !buffer->ReadUINT16(&row.times))
        {
            zr_logCutReply(kBuyNumReply);
            return false;
        }
        rows.push_back(row);
    }
    for (const Row& row : rows)
    {
        // The active slots are searched, not the templates, so a shop reply must have come before;
        // rows for an inactive shop are skipped.
        ZR_ExplorerShop* shop = nullptr;
        if (m_pGerShop && m_pGerShop->getShop() == (int)row.shop)
            shop = m_pGerShop;
        else if (m_pItemShop && m_pItemShop->getShop() == (int)row.shop)
            shop = m_pItemShop;
        if (!shop)
            continue;
        // The count sent is the total and replaces the old value. A row whose offer is no longer
        // in stock changes no count but still marks the shop as loaded.
        if (ZR_ExplorerShopItemData* offer = shop->getItemByID(row.sell))
            offer->setBuyTimes(row.times);
        shop->setIsInit(true);
    }
    return true;
}

bool ZR_ExplorerManager::sc_shop_buy(SerBuffer* buffer)
{
    // Not ours: the reply answers the shop's or the guild shop's purchase.
    if (!m_bBuyPending)
        return true;
    // Cleared before the result is read, so failure and a cut body end the purchase as well.
    m_bBuyPending = false;
    unsigned char raw = 0;
    if (!buffer || !buffer->ReadUINT8(&raw))
    {
        zr_logCutReply(kBuyReply);
        return false;
    }
    const int result = (signed char)raw;
    if (result == 1)
    {
        ZR_ExplorerShop* shop = nullptr;
        if (m_pGerShop && m_pGerShop->getShop() == (int)m_ActiveShop)
            shop = m_pGerShop;
        else if (m_pItemShop && m_pItemShop->getShop() == (int)m_ActiveShop)
            shop = m_pItemShop;
        if (shop)
        {
            // Adds the amount asked for to the total: 2 bought before and 3 now give 5. If the
            // shop closed or was restocked without this offer in the meantime, there is nothing to
            // update and the result is still true.
            if (ZR_ExplorerShopItemData* offer = shop->getItemByID(m_ActiveSellID))
                offer->setBuyTimes((unsigned short)(offer->getBuyTimes() + m_ActiveSellNUM));
        }
        return true;
    }
    static const char* const kTexts[] = {"元宝不足",   "银两不足",   "声望不足",
                                         "积分不足",   "资源不足",   "vip等级不足",
                                         "购买超过关次数上限", "主公您不拥有该奇遇"};
    // Results 2 to 9 index the eight texts from 0, so 2 takes the first and 9 the last; any other
    // failure gets the general text.
    const char* text = result >= 2 && result <= 9 ? kTexts[result - 2] : "未知错误";
    ZR_Message::sharedZR_Message()->showMessage("奇遇", text, "关闭");
    return true;
}

// Finds the body and its message id and calls the matching decoder, whose result is dropped. 10502
// has no case: sc_explore_one returns a code and leaves a trailer for whoever calls it directly.
void ZR_ExplorerManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kDungeonListReply: sc_explore_dungeon_list(buffer); break;
    case kDeletePush: sc_explore_delete_encounter(buffer); break;
    case kListReply: sc_explore_list(buffer); break;
    case kAutoCheckReply: sc_explore_auto_explore_check(buffer); break;
    case kPassRewardReply: sc_explore_encounter_pass_reward(buffer); break;
    case kBuyNumReply: sc_shop_buy_num(buffer); break;
    case kBuyReply: sc_shop_buy(buffer); break;
    case kShopListReply: sc_shop_encounter(buffer); break;
    case kShopNewPush: sc_shop_new(buffer); break;
    case kRefreshReply: sc_shop_refresh(buffer); break;
    case kRestockPush: sc_shop_auto_refresh(buffer); break;
    default: break;
    }
}

// Compares without spending anything. An amount equal to what the role has is enough: 30 gold with
// 20 bonus gold covers 50. The first cast makes that sum 64 bits wide, so two large balances
// cannot overflow.
bool ZR_ExplorerManager::isEngouCost(int type, long long amount)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    long long have = 0;
    switch (type)
    {
    case 1: have = (long long)role->getGold() + role->getGoldBoune(); break;
    case 2: have = role->getCoin(); break;
    case 3: have = role->getReputation(); break;
    case 4: have = role->getGoldUsed(); break;
    case 5:
    case 6:
    case 7:
    case 8: have = ItemManager::getInstance()->getItemEntityCount(21153); break;
    default: return false;
    }
    return have >= amount;
}
