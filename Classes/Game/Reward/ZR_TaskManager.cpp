/*
 * Joins two sets of data by mission id: the templates, read once from the XML table, and the
 * progress list, which each 13602 reply replaces. Between replies addTime raises the counts
 * locally, and a 13604 reply marks a mission as claimed with -1. Whether a mission is done is not
 * stored but worked out from its count and the target in its template. Entries without a template
 * are therefore neither counted up nor reported as done.
 */
#include "ZR_TaskManager.h"

#include <cstdlib>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

#include "Game/Item/RewardTempleteValue.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kTable = "xml/mission.xml";
const unsigned short kInfoRequest = 13601;
const unsigned short kInfoReply = 13602;
const unsigned short kRewardRequest = 13603;
const unsigned short kRewardReply = 13604;
// The constructor and the destructor both walk this list, so an id added here is registered and
// unregistered. It also needs its own branch in onServerMsgRecv.
const unsigned short kReplies[] = {kInfoReply, kRewardReply};

// The position of a name is the case number in the switch of templeteFrom, so the two must be
// changed together.
const char* const kMissionColumns[] = {"missionsid",   "missionstype", "missionstimes",
                                       "missionsname", "missionsicon", "missionsdec"};
const char* const kRewardColumns[] = {"type", "tempid", "num"};

// Text without leading digits gives 0. The callers cast the result to narrower types, where a
// value that is too large wraps: 70000 becomes 4464 as an unsigned short.
unsigned long decimal(const std::string& text)
{
    return std::strtoul(text.c_str(), nullptr, 10);
}

// The caller gets the reference that new made and has to release it or pass it on.
ZR_TaskTemplete* templeteFrom(const ZR_XmlRow& row)
{
    ZR_TaskTemplete* templete = new ZR_TaskTemplete();
    row.readColumns(kMissionColumns, 6, [templete](int column, const std::string& value) {
        switch (column)
        {
        case 0: templete->setMissionId((unsigned short)decimal(value)); break;
        case 1: templete->setMissionType((unsigned char)decimal(value)); break;
        case 2: templete->setMissionTimes((unsigned short)decimal(value)); break;
        case 3: templete->setName(value.c_str()); break;
        case 4: templete->setIcon(value.c_str()); break;
        default: templete->setDec(value.c_str()); break;
        }
    });
    for (const ZR_XmlRow& rewards : row.children)
    {
        if (rewards.name != "missionsrewards")
            continue;
        for (const ZR_XmlRow& reward : rewards.children)
        {
            if (reward.name != "reward")
                continue;
            // The entry starts with zeros and is filled column by column, so a reward without a
            // num ends up with number 0.
            RewardTempleteValue* value = RewardTempleteValue::create(0, 0, 0);
            reward.readColumns(kRewardColumns, 3, [value](int column, const std::string& text) {
                switch (column)
                {
                case 0: value->setType((unsigned char)decimal(text)); break;
                case 1: value->setValueID((unsigned short)decimal(text)); break;
                default: value->setNumber((unsigned int)decimal(text)); break;
                }
            });
            templete->getReward()->addObject(value);
        }
    }
    return templete;
}

}  // namespace

// ---- records ----------------------------------------------------------------------

ZR_TaskTemplete::ZR_TaskTemplete()
    : m_pReward(new CCArray())
    , m_MissionType(0)
    , m_MissionId(0)
    , m_MissionTimes(0)
{
}

// The reward array was made with new, so this release gives back the template's own reference to
// it.
ZR_TaskTemplete::~ZR_TaskTemplete()
{
    m_pReward->release();
}

// ---- manager ----------------------------------------------------------------------

ZR_TaskManager* ZR_TaskManager::s_pInstance = nullptr;

ZR_TaskManager* ZR_TaskManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_TaskManager();
    return s_pInstance;
}

// The pointer is cleared before the release, so code reached from the destructor cannot get hold
// of the dying object through it.
void ZR_TaskManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_TaskManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_TaskManager::ZR_TaskManager()
    : m_pTaskArray(new CCArray())
{
    // The table is read before the replies are registered, so the templates are in place by the
    // time a reply can arrive.
    initTemplete();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_TaskManager::onServerMsgRecv), this);
}

ZR_TaskManager::~ZR_TaskManager()
{
    // The client may already be gone when the manager is destroyed, so it is reached only while it
    // is alive.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    m_pTaskArray->removeAllObjects();
    m_pTaskArray->release();
    // The map holds raw pointers and does not release them itself; each carries the one reference
    // that new gave it.
    for (auto& entry : m_templetes)
        entry.second->release();
    m_templetes.clear();
}

void ZR_TaskManager::initTemplete()
{
    std::vector<ZR_XmlRow> rows;
    // An unreadable table leaves the map empty. The progress list still fills from replies, but
    // addTime then changes nothing and getTaskNum gives 0.
    if (!ZR_XmlReader::readRows(kTable, rows))
    {
        CCLog("zr_log_task: %s cannot be read", kTable);
        return;
    }
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "mission" || row.attributes.empty())
            continue;
        // The map takes over the new reference. For a repeated id the insert fails and nobody owns
        // the second template, so it is released at once.
        ZR_TaskTemplete* templete = templeteFrom(row);
        // The first mission of an id stays.
        if (!m_templetes.insert(std::make_pair(templete->getMissionId(), templete)).second)
            templete->release();
    }
}

bool ZR_TaskManager::cs_task_info()
{
    SocketRequest::sendEmpty(kInfoRequest, kInfoReply);
    return true;
}

bool ZR_TaskManager::cs_task_reward(unsigned short missionId)
{
    if (SocketRequest* request = SocketRequest::begin(kRewardRequest))
    {
        request->getRequestData()->WriteUINT16(missionId);
        SocketRequest::send(request, kRewardReply);
    }
    return true;
}

void ZR_TaskManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kInfoReply)
        sc_task_info(buffer);
    else if (id == kRewardReply)
        sc_task_reward(buffer);
}

// The count is read before the old list is emptied, so a reply cut there leaves the list as it
// was. One cut later leaves the new entries read up to that point.
bool ZR_TaskManager::sc_task_info(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(kInfoReply);
        return false;
    }
    m_pTaskArray->removeAllObjects();
    for (unsigned short i = 0; i < count; ++i)
    {
        unsigned short missionId = 0;
        unsigned short times = 0;
        if (!buffer->ReadUINT16(&missionId) || !buffer->ReadUINT16(&times))
        {
            zr_logCutReply(kInfoReply);
            return false;
        }
        ZR_TaskData* entry = new ZR_TaskData();
        entry->setMissionId(missionId);
        // The count travels unsigned and is stored signed: 65535 arrives as -1, the mark of a
        // claimed reward.
        entry->setMissionCompleteTimes((short)times);
        m_pTaskArray->addObject(entry);
        // The array has retained the entry, so giving up the reference from new leaves the array
        // as its owner.
        entry->release();
    }
    return true;
}

bool ZR_TaskManager::sc_task_reward(SerBuffer* buffer)
{
    unsigned short missionId = 0;
    if (!buffer->ReadUINT16(&missionId))
    {
        zr_logCutReply(kRewardReply);
        return false;
    }
    // Setting -1 here keeps the list right without asking for it again: addTime skips the entry
    // and isDone refuses it. An id that is not in the list changes nothing.
    for (unsigned int i = 0; i < m_pTaskArray->count(); ++i)
    {
        ZR_TaskData* entry = static_cast<ZR_TaskData*>(m_pTaskArray->objectAtIndex(i));
        if (entry->getMissionId() == missionId)
            entry->setMissionCompleteTimes(-1);
    }
    return true;
}

ZR_TaskTemplete* ZR_TaskManager::getTempleteByMessionsID(unsigned short id)
{
    // find is used since operator[] would insert a null pointer for an unknown id, on which the
    // destructor would later call release.
    std::map<unsigned short, ZR_TaskTemplete*>::iterator found = m_templetes.find(id);
    return found == m_templetes.end() ? nullptr : found->second;
}

// The counts raised here are local and last until the next list reply, which brings the server's
// own.
void ZR_TaskManager::addTime(int type)
{
    for (unsigned int i = 0; i < m_pTaskArray->count(); ++i)
    {
        ZR_TaskData* entry = static_cast<ZR_TaskData*>(m_pTaskArray->objectAtIndex(i));
        const short count = entry->getMissionCompleteTimes();
        if (count < 0)
            continue;
        ZR_TaskTemplete* templete = getTempleteByMessionsID(entry->getMissionId());
        // The count stops at 32767; one more would turn negative as a short and look like a
        // claimed reward.
        if (templete && templete->getMissionType() == type && count < 0x7FFF)
            entry->setMissionCompleteTimes((short)(count + 1));
    }
}

// With a target of 3, counts of 3 and 5 are included, while 2 and -1 are not.
int ZR_TaskManager::getTaskNum()
{
    int done = 0;
    for (unsigned int i = 0; i < m_pTaskArray->count(); ++i)
    {
        ZR_TaskData* entry = static_cast<ZR_TaskData*>(m_pTaskArray->objectAtIndex(i));
        ZR_TaskTemplete* templete = getTempleteByMessionsID(entry->getMissionId());
        if (templete && isDone(entry->getMissionCompleteTimes(), templete->getMissionTimes()))
            ++done;
    }
    return done;
}
