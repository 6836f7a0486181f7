/*
 * Turns server replies into the ranked list of an event. A manager registers for its two reply ids
 * on construction; sendOpen and sendRefresh send the requests, and onServerMsgRecv takes the times
 * from an open reply, then has readList rebuild the list from units made by the subclass's newUnit
 * and filled by their own read. The array lives as long as the manager, while its entries are
 * replaced when a new list is read.
 */
#include "ZR_RankMatchData.h"

#include "Game/Reward/ZR_RewardData.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_RankMatchUnit::ZR_RankMatchUnit()
    : m_value(0)
    , m_rankNum(0)
{
}

RewardTempleteValue* ZR_RankMatchUnit::getRewardByIndex(unsigned char index)
{
    return index < 2 ? &m_rewards[index] : nullptr;
}

// Everything is read into locals first, so a cut entry leaves the unit as it was. A name that
// fails to read while the buffer has not ended does not reject the entry.
bool ZR_RankMatchUnit::read(SerBuffer* b)
{
    unsigned long long value = 0;
    unsigned char rank = 0;
    std::string name;
    if (!b || !b->ReadUINT64(&value) || !b->ReadUINT8(&rank))
        return false;
    if (!b->ReadString(name) && b->ReadCutShort())
        return false;
    ZR_RewardData bundle;
    if (!bundle.init(b))
        return false;
    CCArray* entries = CCArray::create();
    bundle.convert2TemplateValueArray(entries);
    m_value = value;
    m_rankNum = rank;
    m_roleName = name;
    // Both slots are written whatever the bundle holds: a single entry fills slot 0 and zeroes
    // slot 1, and a third entry is dropped.
    for (unsigned int i = 0; i < 2; ++i)
    {
        RewardTempleteValue* entry =
            i < entries->count() ? static_cast<RewardTempleteValue*>(entries->objectAtIndex(i)) : nullptr;
        m_rewards[i].setType(entry ? entry->getType() : 0);
        m_rewards[i].setValueID(entry ? entry->getValueID() : 0);
        m_rewards[i].setNumber(entry ? entry->getNumber() : 0);
    }
    return true;
}

ZR_RankMatchManager::ZR_RankMatchManager(unsigned short openRequest, unsigned short openReply,
                                         unsigned short refreshRequest, unsigned short refreshReply)
    : m_pArray(new CCArray())
    , m_StopTime(0)
    , m_EndTime(0)
    , m_openRequest(openRequest)
    , m_openReply(openReply)
    , m_refreshRequest(refreshRequest)
    , m_refreshReply(refreshReply)
{
    m_pArray->init();
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(m_openReply, callfuncND_selector(ZR_RankMatchManager::onServerMsgRecv), this);
    client->registerResponseObject(m_refreshReply, callfuncND_selector(ZR_RankMatchManager::onServerMsgRecv), this);
}

ZR_RankMatchManager::~ZR_RankMatchManager()
{
    m_pArray->removeAllObjects();
    m_pArray->release();
    // The client may be gone before the manager, and then there is nothing to unregister from.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(m_openReply, this);
        SocketClient::getInstance()->unregisterResponseObject(m_refreshReply, this);
    }
}

ZR_RankMatchUnit* ZR_RankMatchManager::unitAt(int index)
{
    if (index < 0 || (unsigned int)index >= m_pArray->count())
        return nullptr;
    return dynamic_cast<ZR_RankMatchUnit*>(m_pArray->objectAtIndex((unsigned int)index));
}

void ZR_RankMatchManager::sendOpen()
{
    SocketRequest::sendEmpty(m_openRequest, m_openReply);
}

void ZR_RankMatchManager::sendRefresh()
{
    SocketRequest::sendEmpty(m_refreshRequest, m_refreshReply);
}

// The old entries go first, so a unit got from unitAt must be retained to outlive the next reply.
// With a count of 5 and the third entry cut short, the list ends up with two.
void ZR_RankMatchManager::readList(SerBuffer* b, unsigned short count, unsigned short id)
{
    m_pArray->removeAllObjects();
    for (unsigned short i = 0; i < count; ++i)
    {
        ZR_RankMatchUnit* unit = newUnit();
        if (!unit || !unit->read(b))
        {
            zr_logCutReply(id);
            break;
        }
        // The array's own reference keeps the autoreleased unit alive once the pool is drained.
        m_pArray->addObject(unit);
    }
}

void ZR_RankMatchManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b || (id != m_openReply && id != m_refreshReply))
        return;
    unsigned int stop = 0;
    unsigned int end = 0;
    unsigned short count = 0;
    // A refresh reply starts at the count, so the id test skips the two times for it. A cut here
    // returns before anything is stored, leaving times and list unchanged.
    if ((id == m_openReply && (!b->ReadUINT32(&stop) || !b->ReadUINT32(&end))) || !b->ReadUINT16(&count))
        return zr_logCutReply(id);
    if (id == m_openReply)
    {
        m_StopTime = stop;
        m_EndTime = end;
    }
    readList(b, count, id);
}
