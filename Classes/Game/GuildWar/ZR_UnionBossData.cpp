/*
 * Keeps the client's view of the guild bosses in one shared object that the screens query.
 * Construction loads the XML level table and registers for twelve message ids; the messages arrive
 * at onServerMsgRecv, which picks a decoder by id. A base info reply rebuilds the slot list. The
 * pushes about one boss patch its slot at once and then request the whole list, so the patch
 * covers the wait for that reply. Apart from base info, the requests take their slot from
 * m_CurBossPos, so a screen has to set it before calling them.
 */
#include "ZR_UnionBossData.h"

#include <climits>
#include <cstdlib>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kTable = "xml/union_boss.xml";

// Each reply id is one above its request, e.g. 14301 is answered by 14302 and 14314 by 14315. The
// push ids have no request here.
const unsigned short kBaseInfoReply = 14302;
const unsigned short kAttackReply = 14305;
const unsigned short kHatchReply = 14307;
const unsigned short kFeedReply = 14309;
const unsigned short kSetTimeReply = 14311;
const unsigned short kBeBossPush = 14312;
const unsigned short kBornPush = 14313;
const unsigned short kRankReply = 14315;
const unsigned short kAttackPush = 14317;
const unsigned short kDeadPush = 14318;
const unsigned short kSetTimePush = 14319;
const unsigned short kChangedPush = 14320;
// The constructor and the destructor both walk this list, so a new id needs an entry here as well
// as a case in onServerMsgRecv.
const unsigned short kReplies[] = {kBaseInfoReply, kAttackReply, kHatchReply, kFeedReply,
                                   kSetTimeReply,  kBeBossPush,  kBornPush,   kRankReply,
                                   kAttackPush,    kDeadPush,    kSetTimePush, kChangedPush};

// The first attribute of that name wins. The pointer belongs to the row's own string, so it must
// not outlive the row.
const char* attributeOf(const ZR_XmlRow& row, const char* name)
{
    for (const auto& a : row.attributes)
        if (a.first == name)
            return a.second.c_str();
    return nullptr;
}

// atoi of the attribute; 0 when the element lacks it.
int numberOf(const ZR_XmlRow& row, const char* name)
{
    const char* text = attributeOf(row, name);
    return text ? atoi(text) : 0;
}

// The three readers below widen into int, so that slot fields can share one type. When a read
// fails, out keeps its old value.
bool readU8(SerBuffer* buffer, int& out)
{
    unsigned char v = 0;
    if (!buffer->ReadUINT8(&v))
        return false;
    out = v;
    return true;
}

bool readU16(SerBuffer* buffer, int& out)
{
    unsigned short v = 0;
    if (!buffer->ReadUINT16(&v))
        return false;
    out = v;
    return true;
}

bool readU32(SerBuffer* buffer, int& out)
{
    unsigned int v = 0;
    if (!buffer->ReadUINT32(&v))
        return false;
    // Values from 2147483648 up come out negative, e.g. 4294967295 becomes -1.
    out = (int)v;
    return true;
}

bool readSlot(SerBuffer* buffer, ZR_UnionBossInfoUnit& slot)
{
    // The order of the reads is the wire layout, so a field can't be moved without shifting those
    // after it. The chain stops at the first failed read, which leaves the slot partly filled; the
    // caller drops it then.
    return readU8(buffer, slot.pos) && readU8(buffer, slot.isOpen) && readU8(buffer, slot.attackTimes) &&
           readU8(buffer, slot.state) && readU16(buffer, slot.level) && readU16(buffer, slot.bossTypeID) &&
           readU32(buffer, slot.startTime) && buffer->ReadUINT64(&slot.curHp) && buffer->ReadUINT64(&slot.maxHp) &&
           readU8(buffer, slot.maxAttackTimes) && readU8(buffer, slot.isKilled) &&
           readU32(buffer, slot.fightDuration) && readU32(buffer, slot.fightTime);
}

// Writes the position byte first, so further fields go behind it. The caller has to pass the
// request on to SocketRequest::send.
SocketRequest* beginAt(unsigned short id, int pos)
{
    SocketRequest* request = SocketRequest::begin(id);
    request->getRequestData()->WriteUINT8((unsigned char)pos);
    return request;
}

}  // namespace

int zr_bossDamageForNumber(unsigned long long damage)
{
    // The comparison is made in 64 bits before the value is narrowed: 1500 stays 1500, while
    // 3000000000 gives 2147483647.
    return damage > (unsigned long long)INT_MAX ? INT_MAX : (int)damage;
}

ZR_UnionBossData* ZR_UnionBossData::s_pInstance = nullptr;

ZR_UnionBossData* ZR_UnionBossData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_UnionBossData();
    return s_pInstance;
}

void ZR_UnionBossData::destoryInstance()
{
    if (s_pInstance)
    {
        ZR_UnionBossData* data = s_pInstance;
        // The pointer is cleared before the release, so code that runs during the destruction
        // can't get hold of the dying object through it.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_UnionBossData::ZR_UnionBossData() : m_CurBossPos(1)
{
    initTemplete();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_UnionBossData::onServerMsgRecv), this);
}

ZR_UnionBossData::~ZR_UnionBossData()
{
    // Asks first whether the socket client still exists, as this object may be destroyed after it.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_UnionBossData::initTemplete()
{
    // Rows handed out earlier by GetUnionBossTemplete become invalid here. If the file can't be
    // read, the table stays empty.
    m_Templetes.clear();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kTable, rows))
        return;
    for (const ZR_XmlRow& boss : rows)
    {
        if (boss.name != "boss")
            continue;
        ZR_UnionBossTemplete row;
        // Unlisted attributes are skipped, and a missing one keeps the row's default: id -1, level
        // 0, cost 0.
        for (const auto& a : boss.attributes)
        {
            if (a.first == "id")
                row.setID(atoi(a.second.c_str()));
            else if (a.first == "lv")
                row.setLV(atoi(a.second.c_str()));
            else if (a.first == "cost")
                row.setCost(atoi(a.second.c_str()));
        }
        for (const ZR_XmlRow& item : boss.children)
        {
            if (item.name != "item")
                continue;
            RewardTempleteValue entry;
            entry.setValueID((unsigned short)numberOf(item, "typeid"));
            entry.setNumber((unsigned int)numberOf(item, "num"));
            entry.setType((unsigned char)numberOf(item, "type"));
            row.items.push_back(entry);
        }
        // The vector takes a copy, so the items have to be in the row before this point.
        m_Templetes.push_back(row);
    }
}

// The result points into m_Infos and goes stale with the next base info reply, so look the slot up
// again rather than storing it.
ZR_UnionBossInfoUnit* ZR_UnionBossData::GetUnionBossInfo(int pos)
{
    for (ZR_UnionBossInfoUnit& slot : m_Infos)
        if (slot.pos == pos)
            return &slot;
    return nullptr;
}

const ZR_UnionBossTemplete* ZR_UnionBossData::GetUnionBossTemplete(int id, int lv) const
{
    for (const ZR_UnionBossTemplete& row : m_Templetes)
        if (row.getID() == id && row.getLV() == lv)
            return &row;
    return nullptr;
}

// Levels are neither sorted nor made unique: rows with levels 1, 3, 3 give 1, 3, 3. An unknown
// boss gives an empty list.
std::vector<int> ZR_UnionBossData::GetLvVec(int id) const
{
    std::vector<int> levels;
    for (const ZR_UnionBossTemplete& row : m_Templetes)
        if (row.getID() == id)
            levels.push_back(row.getLV());
    return levels;
}

int ZR_UnionBossData::cs_familyBoss_base_info()
{
    SocketRequest::sendEmpty(14301, kBaseInfoReply);
    return 1;
}

int ZR_UnionBossData::cs_familyBoss_attack()
{
    SocketRequest::send(beginAt(14304, m_CurBossPos), kAttackReply);
    return 1;
}

int ZR_UnionBossData::cs_familyBoss_hatch_egg()
{
    SocketRequest::send(beginAt(14306, m_CurBossPos), kHatchReply);
    return 1;
}

int ZR_UnionBossData::cs_familyBoss_feed_boss()
{
    SocketRequest::send(beginAt(14308, m_CurBossPos), kFeedReply);
    return 1;
}

int ZR_UnionBossData::cs_familyBoss_set_boss_time(int time)
{
    // The payload is the position byte followed by the time as a 32-bit value.
    SocketRequest* request = beginAt(14310, m_CurBossPos);
    request->getRequestData()->WriteUINT32((unsigned int)time);
    SocketRequest::send(request, kSetTimeReply);
    return 1;
}

int ZR_UnionBossData::cs_familyBoss_get_rank()
{
    SocketRequest::send(beginAt(14314, m_CurBossPos), kRankReply);
    return 1;
}

bool ZR_UnionBossData::sc_familyBoss_base_info(SerBuffer* buffer)
{
    // The old slots go before anything is read, so a refused reply leaves an empty list.
    m_Infos.clear();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(kBaseInfoReply);
        return false;
    }
    // A refusal is still a complete reply, hence true; false is kept for replies that end early.
    if (result != 1)
        return true;
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(kBaseInfoReply);
        return false;
    }
    for (unsigned short i = 0; i < count; ++i)
    {
        ZR_UnionBossInfoUnit slot;
        // With a count of 4 and a cut inside the third slot, the first two stay in the list and
        // the result is false.
        if (!readSlot(buffer, slot))
        {
            zr_logCutReply(kBaseInfoReply);
            return false;
        }
        m_Infos.push_back(slot);
    }
    return true;
}

bool ZR_UnionBossData::sc_familyBoss_get_rank(SerBuffer* buffer)
{
    m_Ranks.clear();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(kRankReply);
        return false;
    }
    if (result != 1)
        return true;
    unsigned char ignored = 0;
    unsigned short count = 0;
    // The byte before the count is read to move past it and is not stored.
    if (!buffer->ReadUINT8(&ignored) || !buffer->ReadUINT16(&count))
    {
        zr_logCutReply(kRankReply);
        return false;
    }
    for (unsigned short i = 0; i < count; ++i)
    {
        ZR_UnionBossUserRankUnit entry;
        if (!readU32(buffer, entry.unitID) || !readU8(buffer, entry.rank) || !buffer->ReadUINT64(&entry.harm))
        {
            zr_logCutReply(kRankReply);
            return false;
        }
        // An empty name is a name all the same; only a cut one ends the list.
        unsigned short length = 0;
        if (!buffer->ReadUINT16(&length))
        {
            zr_logCutReply(kRankReply);
            return false;
        }
        // The length is in bytes, so a name in a multi-byte encoding is copied unchanged, byte by
        // byte.
        entry.name.resize(length);
        for (unsigned short k = 0; k < length; ++k)
        {
            unsigned char c = 0;
            if (!buffer->ReadUINT8(&c))
            {
                zr_logCutReply(kRankReply);
                return false;
            }
            entry.name[k] = (char)c;
        }
        m_Ranks.push_back(entry);
    }
    return true;
}

bool ZR_UnionBossData::sc_familyBoss_boss_be_boss(SerBuffer* buffer)
{
    int pos = 0;
    if (!readU8(buffer, pos))
    {
        zr_logCutReply(kBeBossPush);
        return false;
    }
    // A push for a position without a slot changes nothing and still counts as read.
    if (ZR_UnionBossInfoUnit* slot = GetUnionBossInfo(pos))
        slot->state = 3;
    return true;
}

bool ZR_UnionBossData::sc_familyBoss_boss_born(SerBuffer* buffer)
{
    int pos = 0;
    unsigned long long cur = 0, max = 0;
    // All three values are read before the slot is looked up, so a cut push can't leave new state
    // beside old hit points.
    if (!readU8(buffer, pos) || !buffer->ReadUINT64(&cur) || !buffer->ReadUINT64(&max))
    {
        zr_logCutReply(kBornPush);
        return false;
    }
    if (ZR_UnionBossInfoUnit* slot = GetUnionBossInfo(pos))
    {
        slot->state = 1;
        slot->curHp = cur;
        slot->maxHp = max;
    }
    return true;
}

bool ZR_UnionBossData::sc_familyBoss_boss_dead(SerBuffer* buffer)
{
    int pos = 0;
    if (!readU8(buffer, pos))
    {
        zr_logCutReply(kDeadPush);
        return false;
    }
    if (ZR_UnionBossInfoUnit* slot = GetUnionBossInfo(pos))
    {
        // State and hit points are all that change here; isKilled keeps its value until the base
        // info reply.
        slot->state = 4;
        slot->curHp = 0;
    }
    return true;
}

void ZR_UnionBossData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kBaseInfoReply:
        sc_familyBoss_base_info(buffer);
        break;
    case kRankReply:
        sc_familyBoss_get_rank(buffer);
        break;
    // The decoder's result is not checked, so the slots are requested again even after a cut push.
    case kBeBossPush:
        sc_familyBoss_boss_be_boss(buffer);
        cs_familyBoss_base_info();
        break;
    case kBornPush:
        sc_familyBoss_boss_born(buffer);
        cs_familyBoss_base_info();
        break;
    case kDeadPush:
        sc_familyBoss_boss_dead(buffer);
        cs_familyBoss_base_info();
        break;
    // The payload of these three is not read; their arrival is reason enough to fetch the slots
    // again.
    case kAttackPush:
    case kSetTimePush:
    case kChangedPush:
        cs_familyBoss_base_info();
        break;
    default:
        // 14305 is the battle screen's; 14307, 14309 and 14311 are read by their popups.
        break;
    }
}
