/*
 * Holds the client's copy of the server's activities, the daily energy windows and the emperor
 * audience, and exchanges the messages that keep them current. The cs_ methods send requests;
 * replies and pushes arrive in onServerMsgRecv, which picks an sc_ handler by message id. Order
 * matters: 11902 brings in the activities, 11911 fills in the details of one already listed, and
 * draw replies and unit pushes then change units found by activity id and draw id. Handlers read
 * fields into locals first, and log a reply that ends too early.
 */
#include "ZR_MoneyEevntManager.h"

#include <vector>

#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

enum : unsigned short {
    kListReply = 11902,
    kInfoReply = 11911,
    kDrawReply = 11921,
    kUnitCountPush = 11940,
    kProgressPush = 11941,
    kEnergyReply = 11944,
    kClaimReply = 10127,
    kAudienceReply = 11946,
    kBoxReply = 11948,
    kVisitReply = 11950,
};

// In the order the manager registers them.
const unsigned short kReplies[] = {kListReply,  kDrawReply,  kInfoReply,     kUnitCountPush, kProgressPush,
                                   kEnergyReply, kClaimReply, kAudienceReply, kBoxReply,      kVisitReply};

const char* const kClickFlags[] = {"isClickEnergy1_1", "isClickEnergy1_2", "isClickEnergy2_1",
                                   "isClickEnergy2_2", "isClickEnergy3_1", "isClickEnergy3_2"};

// Stored as the count of a general, whose wire record has no count of its own, so that items and
// generals can share one list.
const unsigned short kGeneralCount = 0xFFFF;

// A string field: a length of 0 reads as empty; false only when the reply is cut.
bool readText(SerBuffer* buffer, std::string& text)
{
    // A false from ReadString alone does not tell an empty field from a cut one, so ReadCutShort
    // decides. This lets callers chain the result with their other reads.
    return buffer->ReadString(text) || !buffer->ReadCutShort();
}

ZR_MoneyEevntData* eventAt(CCArray* list, unsigned int i)
{
    return static_cast<ZR_MoneyEevntData*>(list->objectAtIndex(i));
}

bool holdsID(CCArray* list, unsigned short id)
{
    for (unsigned int i = 0; i < list->count(); ++i)
        if (eventAt(list, i)->getActivityID() == id)
            return true;
    return false;
}

// Releases an item list built here but not handed to a unit.
struct ItemListHolder
{
    p_item_view* head = nullptr;
    // Points at the link the next node goes into: head while the list is empty, then the last
    // node's next. Appending A and then B gives head -> A -> B without a special case for the
    // first node, and keeps wire order.
    p_item_view** tail = &head;
    ~ItemListHolder() { zr_freeItemList(head); }
    void append(unsigned short templateID, unsigned short level, unsigned short rank, unsigned short num)
    {
        p_item_view* node = new p_item_view{templateID, level, rank, num, nullptr};
        *tail = node;
        tail = &node->next;
    }
    p_item_view* take()
    {
        p_item_view* list = head;
        // With head cleared, the destructor frees nothing and the caller alone owns the nodes.
        // Resetting tail makes the holder usable again as an empty list.
        head = nullptr;
        tail = &head;
        return list;
    }
};

// One cost entry: a u8 kind and the value the kind carries.
bool readCost(SerBuffer* buffer, ZR_EventReward* cost)
{
    // Indexed by kind - 1: kind 1 gives 21100 and kind 5 gives 21104.
    static const short kCurrencies[] = {21100, 21101, 21102, 21103, 21104};
    unsigned char kind = 0;
    if (!buffer->ReadUINT8(&kind))
        return false;
    if (kind >= 1 && kind <= 5)
    {
        unsigned int count = 0;
        if (!buffer->ReadUINT32(&count))
            return false;
        cost->setItemType(kCurrencies[kind - 1]);
        cost->setNum((int)count);
    }
    else if (kind == 6 || kind == 7)
    {
        // Kinds 6 and 7 have the same layout, a template id and a 16-bit count, whereas the
        // currency kinds carry one 32-bit count. Only the IsGer flag tells a general (7) from an
        // item (6).
        unsigned short templateID = 0, count = 0;
        if (!buffer->ReadUINT16(&templateID) || !buffer->ReadUINT16(&count))
            return false;
        cost->setItemType((short)templateID);
        cost->setNum(count);
        if (kind == 7)
            cost->setIsGer(1);
    }
    // A kind outside 1 to 7 consumes no further bytes, and the entry keeps the zeros from its
    // constructor.
    return true;
}

// One unit of 11911 in wire order; false when the reply ends inside it.
bool readUnit(SerBuffer* buffer, ZR_MoneyEevntUnit* unit)
{
    unsigned short drawID = 0, maxTimes = 0, already = 0, can = 0;
    unsigned int amounts[5] = {};
    std::string text;
    if (!buffer->ReadUINT16(&drawID) || !readText(buffer, text) || !buffer->ReadUINT16(&maxTimes)
        || !buffer->ReadUINT16(&already) || !buffer->ReadUINT16(&can))
        return false;
    for (unsigned int& amount : amounts)
        if (!buffer->ReadUINT32(&amount))
            return false;
    unit->setDrawID(drawID);
    unit->setDescription(text);
    // The field is read unsigned and stored signed, so 0xFFFF on the wire becomes -1, which means
    // without limit.
    unit->setMaxDrawTimes((short)maxTimes);
    unit->setAlreadyDrawTimes(already);
    unit->setCanDrawTimes(can);
    unit->setCoin(amounts[0]);
    unit->setRoleExp(amounts[1]);
    unit->setGerExp(amounts[2]);
    unit->setGold(amounts[3]);
    unit->setReputation(amounts[4]);

    // Owns the nodes until the whole unit has been read, so each early return below frees what was
    // built so far.
    ItemListHolder items;
    unsigned short itemCount = 0;
    if (!buffer->ReadUINT16(&itemCount))
        return false;
    // The count is compared as a signed number: 0x8000 or more turns negative, the loop reads
    // nothing and parsing goes on with the next field.
    for (short i = 0; i < (short)itemCount; ++i)
    {
        unsigned short templateID = 0, num = 0;
        unsigned char level = 0, rank = 0;
        if (!buffer->ReadUINT16(&templateID) || !buffer->ReadUINT8(&level) || !buffer->ReadUINT8(&rank)
            || !buffer->ReadUINT16(&num))
            return false;
        items.append(templateID, level, rank, num);
    }
    unsigned short generalCount = 0;
    if (!buffer->ReadUINT16(&generalCount))
        return false;
    for (short i = 0; i < (short)generalCount; ++i)
    {
        // Generals are sent as rank, level, template, all 16 bits wide. Items come as template,
        // level, rank, count, with level and rank in one byte each. The two loops cannot share a
        // reader.
        unsigned short rank = 0, level = 0, templateID = 0;
        if (!buffer->ReadUINT16(&rank) || !buffer->ReadUINT16(&level) || !buffer->ReadUINT16(&templateID))
            return false;
        items.append(templateID, level, rank, kGeneralCount);
    }
    unsigned short costCount = 0;
    if (!buffer->ReadUINT16(&costCount))
        return false;
    for (unsigned int i = 0; i < costCount; ++i)
    {
        ZR_EventReward* cost = new ZR_EventReward();
        // Autoreleased at once, so a failed read needs no cleanup; addObject takes its own
        // reference on success.
        cost->autorelease();
        if (!readCost(buffer, cost))
            return false;
        unit->getReward()->addObject(cost);
    }
    // Handed over only after the last read has succeeded. From here the unit frees the list.
    unit->setIemList(items.take());
    return true;
}

}  // namespace

ZR_MoneyEevntManager* ZR_MoneyEevntManager::s_pInstance = nullptr;

ZR_MoneyEevntManager* ZR_MoneyEevntManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_MoneyEevntManager();
    return s_pInstance;
}

void ZR_MoneyEevntManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_MoneyEevntManager* data = s_pInstance;
        // Cleared first, so that a getInstance call during the teardown does not return the dying
        // object.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_MoneyEevntManager::ZR_MoneyEevntManager()
    : m_pEventList(CCArray::create()), m_pSignEmperor(new ZR_MoneySignEmperor()), m_bHasChange(false),
      m_claimedWindowID(-1)
{
    m_pEventList->retain();
    // The windows exist from the start, with id -1, so a valid index gives an object even before
    // the first 11944. The replies update these objects and never replace them.
    for (int i = 0; i < kEnergyWindows; ++i)
        m_pEnergy[i] = new ZR_MoneyEventEnergy();
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Clicks stored in the user defaults by an earlier run are forgotten whenever the manager is
    // built.
    for (const char* key : kClickFlags)
        defaults->setBoolForKey(key, false);
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_MoneyEevntManager::onServerMsgRecv), this);
}

ZR_MoneyEevntManager::~ZR_MoneyEevntManager()
{
    // Walks the same table as the constructor, so an id added to kReplies is both registered and
    // unregistered.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    m_pEventList->removeAllObjects();
    m_pEventList->release();
    m_pSignEmperor->release();
    for (int i = 0; i < kEnergyWindows; ++i)
        m_pEnergy[i]->release();
}

// Linear search by id, null when the activity is not listed. The pointer is borrowed: a later
// 11902 without this id releases the object, so retain it to keep it longer.
ZR_MoneyEevntData* ZR_MoneyEevntManager::getEventDataByActivityID(unsigned short id) const
{
    for (unsigned int i = 0; i < m_pEventList->count(); ++i)
    {
        ZR_MoneyEevntData* data = eventAt(m_pEventList, i);
        if (data->getActivityID() == id)
            return data;
    }
    return nullptr;
}

ZR_MoneyEventEnergy* ZR_MoneyEevntManager::getEventEnergyByIndex(int index)
{
    return index >= 0 && index < kEnergyWindows ? m_pEnergy[index] : nullptr;
}

// ---- requests ---------------------------------------------------------------------

void ZR_MoneyEevntManager::cs_activity_get_list()
{
    SocketRequest::sendEmpty(11901, kListReply);
}

void ZR_MoneyEevntManager::cs_activity_draw(unsigned short activityID, unsigned short drawID)
{
    // The activity id goes before the draw id. A successful 11921 repeats both in that order, and
    // sc_activity_draw uses them to find the unit.
    SocketRequest* request = SocketRequest::begin(11920);
    request->getRequestData()->WriteUINT16(activityID);
    request->getRequestData()->WriteUINT16(drawID);
    SocketRequest::send(request, kDrawReply);
}

void ZR_MoneyEevntManager::cs_activity_energy()
{
    SocketRequest::sendEmpty(11943, kEnergyReply);
}

bool ZR_MoneyEevntManager::cs_role_get_energy()
{
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    int id = -1;
    // The loop does not stop at the first hit, so the last open window wins: if windows 0 and 1
    // are both open with ids 4 and 5, 5 is sent. Windows still at id -1 have not been listed by
    // the server and are skipped.
    for (int i = 0; i < kEnergyWindows; ++i)
    {
        if (m_pEnergy[i]->isOpenAt(now) && m_pEnergy[i]->getID() >= 0)
            id = m_pEnergy[i]->getID();
    }
    // No listed window is open now, so nothing is sent and an earlier claim's remembered id stays
    // untouched.
    if (id < 0)
        return false;
    CCLog("getenergy %d", id);
    // sc_role_get_energy reads only a result byte from the reply, so the window has to be
    // remembered here for it to know which one to mark.
    m_claimedWindowID = id;
    SocketRequest* request = SocketRequest::begin(10126);
    request->getRequestData()->WriteUINT8((unsigned char)id);
    return SocketRequest::send(request, kClaimReply);
}

void ZR_MoneyEevntManager::cs_activity_sign_emperor_info()
{
    SocketRequest::sendEmpty(11945, kAudienceReply);
    // Stamped when the request is made, not when the answer comes, so a request still under way
    // already counts.
    m_pSignEmperor->setLastRequestTime((int)SocketClient::getInstance()->getServerTime());
}

void ZR_MoneyEevntManager::cs_activity_sign_get_reward()
{
    SocketRequest::sendEmpty(11947, kBoxReply);
}

void ZR_MoneyEevntManager::cs_activity_sign_up()
{
    // sc_activity_sign_up clears the messages on screen when the reply arrives, even if that reply
    // is cut short.
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    SocketRequest::sendEmpty(11949, kVisitReply);
}

// ---- replies ----------------------------------------------------------------------

void ZR_MoneyEevntManager::sc_activity_get_list(SerBuffer* buffer)
{
    // Reset for each list, so the flag tells whether the latest one added or removed an activity.
    m_bHasChange = false;
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(kListReply);
        return;
    }
    // This array and its entries are autoreleased, so returning in the middle of the loop leaks
    // nothing.
    CCArray* incoming = CCArray::create();
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned short id = 0;
        std::string icon, name;
        if (!buffer->ReadUINT16(&id) || !readText(buffer, icon) || !readText(buffer, name))
        {
            // A list cut short is not merged: it would drop the activities it lost.
            zr_logCutReply(kListReply);
            return;
        }
        ZR_MoneyEevntData* data = new ZR_MoneyEevntData();
        data->autorelease();
        data->setActivityID(id);
        data->setIconRrc(icon);
        data->setActivyName(name);
        incoming->addObject(data);
    }
    // Drops activities the server no longer lists. Going backwards keeps the indexes still to be
    // visited valid after a removal, and testing before the decrement keeps the unsigned counter
    // from wrapping on an empty list.
    for (unsigned int i = m_pEventList->count(); i-- > 0;)
    {
        if (!holdsID(incoming, eventAt(m_pEventList, i)->getActivityID()))
        {
            m_pEventList->removeObjectAtIndex(i);
            m_bHasChange = true;
        }
    }
    // An id already held is skipped, so its object keeps the units and times 11911 gave it. With 3
    // and 5 held and 5 and 7 incoming, 3 goes, 5 stays and 7 is appended. Checking against the
    // growing list also means that an id sent twice is added once.
    for (unsigned int i = 0; i < incoming->count(); ++i)
    {
        ZR_MoneyEevntData* data = eventAt(incoming, i);
        if (!holdsID(m_pEventList, data->getActivityID()))
        {
            m_pEventList->addObject(data);
            m_bHasChange = true;
        }
    }
}

// Replaces the details of one listed activity. Returns true only when the reply was read to its
// end and applied; on false the activity is unchanged.
bool ZR_MoneyEevntManager::sc_activity_info(SerBuffer* buffer)
{
    unsigned short id = 0;
    if (!buffer->ReadUINT16(&id))
    {
        zr_logCutReply(kInfoReply);
        return false;
    }
    ZR_MoneyEevntData* data = getEventDataByActivityID(id);
    // Details are kept only for activities that 11902 brought in; for others the rest of the body
    // is left unread.
    if (!data)
        return false;
    unsigned char type = 0;
    std::string description;
    unsigned short unitCount = 0;
    // The chain stops at the first failed read and unitCount then stays 0. The later steps test
    // the same flag, so one check after the last field covers the whole reply.
    bool whole = buffer->ReadUINT8(&type) && readText(buffer, description) && buffer->ReadUINT16(&unitCount);
    // Built apart and applied only when the whole reply has been read.
    CCArray* units = CCArray::create();
    for (unsigned int i = 0; whole && i < unitCount; ++i)
    {
        ZR_MoneyEevntUnit* unit = new ZR_MoneyEevntUnit();
        unit->autorelease();
        whole = readUnit(buffer, unit);
        if (whole)
            units->addObject(unit);
    }
    unsigned int start = 0, stop = 0, value = 0;
    unsigned char permanent = 0, reserved = 0;
    // The last byte is not stored, but it is still part of the message: a reply that ends before
    // it counts as cut.
    whole = whole && buffer->ReadUINT32(&start) && buffer->ReadUINT32(&stop) && buffer->ReadUINT32(&value)
            && buffer->ReadUINT8(&permanent) && buffer->ReadUINT8(&reserved);
    if (!whole)
    {
        zr_logCutReply(kInfoReply);
        return false;
    }
    data->setType(type);
    // An empty text leaves the description from an earlier reply in place.
    if (!description.empty())
        data->setDescription(description);
    // The array object stays and only its contents change, so a pointer from getUnitList remains
    // valid, while old units are released and may be destroyed. The array takes its own references
    // to the new units, which therefore outlive the temporary one.
    data->getUnitList()->removeAllObjects();
    data->getUnitList()->addObjectsFromArray(units);
    data->setStartTime((int)start);
    // The permanent flag overrides whatever stop time was sent with it.
    data->setStopTime(permanent == 1 ? -1 : (int)stop);
    data->setTypeValue(value);
    return true;
}

void ZR_MoneyEevntManager::sc_activity_draw(SerBuffer* buffer)
{
    // Done before anything is read, so messages disappear on success, on refusal and on a cut
    // reply alike.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(kDrawReply);
        return;
    }
    // The ids and counts are read only after a result of 1; any other value ends the handling with
    // a notice.
    if (result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("领取失败");
        return;
    }
    unsigned short activityID = 0, drawID = 0, already = 0, can = 0;
    if (!buffer->ReadUINT16(&activityID) || !buffer->ReadUINT16(&drawID) || !buffer->ReadUINT16(&already)
        || !buffer->ReadUINT16(&can))
    {
        zr_logCutReply(kDrawReply);
        return;
    }
    ZR_MoneyEevntData* data = getEventDataByActivityID(activityID);
    ZR_MoneyEevntUnit* unit = data ? data->getUnitByID(drawID) : nullptr;
    if (!unit)
        return;
    // Both are totals from the server that overwrite the stored ones, so handling the same reply
    // twice does no harm.
    unit->setAlreadyDrawTimes(already);
    unit->setCanDrawTimes(can);
}

void ZR_MoneyEevntManager::sc_activity_unit_count(SerBuffer* buffer)
{
    unsigned short activityID = 0, drawID = 0, can = 0;
    if (!buffer->ReadUINT16(&activityID) || !buffer->ReadUINT16(&drawID))
    {
        zr_logCutReply(kUnitCountPush);
        return;
    }
    ZR_MoneyEevntData* data = getEventDataByActivityID(activityID);
    ZR_MoneyEevntUnit* unit = data ? data->getUnitByID(drawID) : nullptr;
    // The unit is looked up before the count is read, so a push for an activity or unit not held
    // here is dropped without a log entry.
    if (!unit)
        return;
    if (!buffer->ReadUINT16(&can))
    {
        zr_logCutReply(kUnitCountPush);
        return;
    }
    // Only the remaining draws change; the number already taken is updated by 11921 and 11911.
    unit->setCanDrawTimes(can);
}

void ZR_MoneyEevntManager::sc_activity_progress(SerBuffer* buffer)
{
    unsigned short activityID = 0;
    unsigned int value = 0;
    if (!buffer->ReadUINT16(&activityID))
    {
        zr_logCutReply(kProgressPush);
        return;
    }
    ZR_MoneyEevntData* data = getEventDataByActivityID(activityID);
    if (!data)
        return;
    if (!buffer->ReadUINT32(&value))
    {
        zr_logCutReply(kProgressPush);
        return;
    }
    // The same field that 11911 fills, so a push moves the progress on without the details being
    // loaded again.
    data->setTypeValue(value);
}

void ZR_MoneyEevntManager::sc_activity_energy(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(kEnergyReply);
        return;
    }
    // Windows are matched by position, not by id. Entries beyond kEnergyWindows are not read, and
    // when fewer arrive the remaining windows keep their former values. Each window is stored as
    // soon as it is complete, so those before a cut stay updated.
    for (int i = 0; i < (int)count && i < kEnergyWindows; ++i)
    {
        unsigned char id = 0, energy = 0, isGet = 0, multiple = 0;
        unsigned int start = 0, end = 0;
        // A window that ends early is dropped whole, and so are the ones after it.
        if (!buffer->ReadUINT8(&id) || !buffer->ReadUINT32(&start) || !buffer->ReadUINT32(&end)
            || !buffer->ReadUINT8(&energy) || !buffer->ReadUINT8(&isGet) || !buffer->ReadUINT8(&multiple))
        {
            zr_logCutReply(kEnergyReply);
            return;
        }
        ZR_MoneyEventEnergy* window = m_pEnergy[i];
        window->setID(id);
        window->setStartTime((int)start);
        window->setEnTime((int)end);
        window->setEnergy(energy);
        window->setIsGet(isGet);
        window->setMultiple(multiple);
    }
}

void ZR_MoneyEevntManager::sc_role_get_energy(SerBuffer* buffer)
{
    unsigned char result = 0;
    const int sent = m_claimedWindowID;
    // Taken and cleared before the reply is examined, so a refused or cut reply cannot leave an id
    // behind for a later one to mark.
    m_claimedWindowID = -1;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(kClaimReply);
        return;
    }
    // A success with no claim on record (-1) changes nothing. It must not reach the search, where
    // -1 would match windows the server has not listed yet.
    if (result != 1 || sent < 0)
        return;
    // The window the claim named, as cs_role_get_energy chose it (the last with that id).
    for (int i = kEnergyWindows; i-- > 0;)
    {
        if (m_pEnergy[i]->getID() == sent)
        {
            m_pEnergy[i]->setIsGet(2);
            return;
        }
    }
}

void ZR_MoneyEevntManager::sc_activity_sign_emperor_info(SerBuffer* buffer)
{
    unsigned char isSign = 0, signDay = 0, isGetBox = 0, isEmperor = 0;
    std::string name;
    if (!buffer->ReadUINT8(&isSign) || !buffer->ReadUINT8(&signDay) || !buffer->ReadUINT8(&isGetBox)
        || !buffer->ReadUINT8(&isEmperor) || !readText(buffer, name))
    {
        zr_logCutReply(kAudienceReply);
        return;
    }
    // Reached only when all five fields were read, so the audience state never mixes old and new
    // values.
    m_pSignEmperor->setIsSign(isSign);
    m_pSignEmperor->setSignDay(signDay);
    m_pSignEmperor->setisGetBox(isGetBox);
    m_pSignEmperor->setIsEmperor(isEmperor);
    // Without a name there is no emperor: rows stop marking the former one.
    m_pSignEmperor->setEmperor(name.c_str());
    m_pSignEmperor->setIsHasEmperor(name.empty() ? 0 : 1);
}

void ZR_MoneyEevntManager::sc_activity_sign_get_reward(SerBuffer* buffer)
{
    unsigned char result = 0;
    const bool read = buffer->ReadUINT8(&result);
    // Messages are cleared whether or not the read succeeded, and before the switch, because
    // clearing later would remove the notice a case has just shown.
    ZR_Message::removeALLMessage();
    if (!read)
    {
        zr_logCutReply(kBoxReply);
        return;
    }
    switch (result)
    {
    case 1:
        // The box is marked as taken locally, without asking for the audience state again.
        m_pSignEmperor->setisGetBox(1);
        break;
    case 2:
        ZR_Message::sharedZR_Message()->showMessage("已领取过了");
        break;
    case 3:
        ZR_Message::sharedZR_Message()->showMessage("未达到领取条件");
        break;
    case 4:
        ZR_Message::sharedZR_Message()->showMessage("未知错误");
        break;
    // Results other than 1 to 4 change nothing and show nothing.
    default:
        break;
    }
}

void ZR_MoneyEevntManager::sc_activity_sign_up(SerBuffer* buffer)
{
    unsigned char result = 0;
    const bool read = buffer->ReadUINT8(&result);
    ZR_Message::removeALLMessage();
    if (!read)
    {
        zr_logCutReply(kVisitReply);
        return;
    }
    switch (result)
    {
    case 1:
        m_pSignEmperor->setIsSign(1);
        // The handler takes no day count from the reply, so the run of visits is advanced here: 3
        // becomes 4. The next 11946 overwrites it with the server's number. The field is one byte
        // wide, so 255 would wrap to 0.
        m_pSignEmperor->setSignDay((unsigned char)(m_pSignEmperor->getSignDay() + 1));
        break;
    case 2:
        ZR_Message::sharedZR_Message()->showMessage("已签过到");
        break;
    case 3:
        ZR_Message::sharedZR_Message()->showMessage("未达到签到条件");
        break;
    case 4:
        ZR_Message::sharedZR_Message()->showMessage("未知错误");
        break;
    default:
        break;
    }
}

// Single entry point for the ids in kReplies. A new message needs an entry in that table and a
// case here; with only the first it arrives but falls through to default.
void ZR_MoneyEevntManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kListReply:
        sc_activity_get_list(buffer);
        break;
    case kInfoReply:
        // The result is not needed here: a reply that was read whole has already been applied, and
        // one that was not has left the activity as it was.
        sc_activity_info(buffer);
        break;
    case kDrawReply:
        sc_activity_draw(buffer);
        break;
    case kUnitCountPush:
        sc_activity_unit_count(buffer);
        break;
    case kProgressPush:
        sc_activity_progress(buffer);
        break;
    case kEnergyReply:
        sc_activity_energy(buffer);
        break;
    case kClaimReply:
        sc_role_get_energy(buffer);
        break;
    case kAudienceReply:
        sc_activity_sign_emperor_info(buffer);
        break;
    case kBoxReply:
        sc_activity_sign_get_reward(buffer);
        break;
    case kVisitReply:
        sc_activity_sign_up(buffer);
        break;
    default:
        break;
    }
}
