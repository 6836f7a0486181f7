/*
 * Joins a fixed level table, loaded from XML, with the guild's live tech records, which arrive
 * from the server. Building the singleton loads the table and then registers for two replies, so
 * replies reach it only once getInstance has run. onServerMsgRecv strips the reply head and routes
 * by id: the info reply rebuilds the live records, and the level-up reply changes one of them with
 * figures taken from the table row. A successful level-up also lowers the rice held by
 * ZR_GuildDataManager.
 */
#include "ZR_UnionScienceData.h"

#include <cstdlib>
#include <cstdlib>
#include <cstring>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kTable = "xml/coalition_ology.xml";
const unsigned short kInfoReply = 14202;
const unsigned short kUpLevelReply = 14205;
// The constructor and destructor both walk this array, so registration and removal stay paired. A
// new id also needs a branch in onServerMsgRecv.
const unsigned short kReplies[] = {kInfoReply, kUpLevelReply};
// No 16-bit level lies above this value, so a test such as "level < max" passes for a tech without
// rows. Compare with this value first.
const unsigned short kNoRows = 65535;

// The attribute's value as with atoi; 0 when it is absent.
int attribute(const ZR_XmlRow& row, const char* name)
{
    // The first match wins. Text that is not a number also gives 0, so a caller cannot tell it
    // from an absent attribute.
    for (const auto& a : row.attributes)
        if (a.first == name)
            return atoi(a.second.c_str());
    return 0;
}

// Null means there is nothing to show; unlisted codes end there, and the caller then stays silent.
const char* refusal(unsigned char result)
{
    switch (result)
    {
    case 2:
        return "主公您不在联盟中";
    case 3:
        return "主公您没有升级联盟科技权限";
    case 4:
        return "主公联盟等级需要提升才可以进行升级";
    case 5:
        return "主公联盟军粮不足不能进行升级";
    default:
        return nullptr;
    }
}

}  // namespace

ZR_UnionScienceDetailTemplete* ZR_UnionScienceDetailTemplete::create()
{
    ZR_UnionScienceDetailTemplete* record = new ZR_UnionScienceDetailTemplete();
    record->autorelease();
    return record;
}

ZR_UnionScienceData* ZR_UnionScienceData::s_pInstance = nullptr;

ZR_UnionScienceData* ZR_UnionScienceData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_UnionScienceData();
    return s_pInstance;
}

void ZR_UnionScienceData::destoryInstance()
{
    if (s_pInstance)
    {
        // The static pointer is cleared before the release, so the destructor does not run while
        // s_pInstance still points at the object. A later getInstance builds a new one.
        ZR_UnionScienceData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_UnionScienceData::ZR_UnionScienceData() : m_pDetails(new CCArray())
{
    m_pDetails->init();
    initTemplete();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_UnionScienceData::onServerMsgRecv), this);
}

ZR_UnionScienceData::~ZR_UnionScienceData()
{
    // At shutdown the socket client may already be gone, so it is fetched only while it is alive.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    m_pDetails->removeAllObjects();
    m_pDetails->release();
}

void ZR_UnionScienceData::initTemplete()
{
    // Clearing or refilling the vector invalidates row pointers handed out earlier by
    // getUnionScienceTemplete.
    m_Templetes.clear();
    std::vector<ZR_XmlRow> techs;
    if (!ZR_XmlReader::readRows(kTable, techs))
        return;
    for (const ZR_XmlRow& tech : techs)
    {
        if (tech.name != "ologyID")
            continue;
        // The id stands on the parent node and is copied onto each of its level rows, which makes
        // the table flat. The cast keeps 16 bits, so 65537 would become 1.
        const unsigned short id = (unsigned short)attribute(tech, "id");
        for (const ZR_XmlRow& level : tech.children)
        {
            if (level.name != "coalition")
                continue;
            ZR_UnionScienceTemplete row;
            row.setTekId(id);
            row.setTekLevel((unsigned short)attribute(level, "pos"));
            row.setTekType((unsigned short)attribute(level, "type"));
            row.setTekAdd((unsigned int)attribute(level, "attribute"));
            row.setTekConsume((unsigned int)attribute(level, "consume"));
            m_Templetes.push_back(row);
        }
    }
}

// The pointer leads into m_Templetes and stays the table's own: do not delete it or keep it across
// a reload.
ZR_UnionScienceTemplete* ZR_UnionScienceData::getUnionScienceTemplete(unsigned short level, unsigned short tekId)
{
    for (ZR_UnionScienceTemplete& row : m_Templetes)
        if (row.getTekId() == tekId && row.getTekLevel() == level)
            return &row;
    return nullptr;
}

// The record is borrowed from m_pDetails. The next info reply removes it from there, so retain it
// if it must live longer.
ZR_UnionScienceDetailTemplete* ZR_UnionScienceData::getUnionScienceDetailTemplete(unsigned short tekId)
{
    for (unsigned int i = 0; i < m_pDetails->count(); ++i)
    {
        ZR_UnionScienceDetailTemplete* record =
            dynamic_cast<ZR_UnionScienceDetailTemplete*>(m_pDetails->objectAtIndex(i));
        if (record && record->getTekID() == tekId)
            return record;
    }
    return nullptr;
}

unsigned short ZR_UnionScienceData::getUnionScienceTempleteMaxLevel(unsigned short tekId)
{
    bool any = false;
    unsigned short top = 0;
    for (const ZR_UnionScienceTemplete& row : m_Templetes)
    {
        if (row.getTekId() != tekId)
            continue;
        // `any` lets the first matching row set the top even when its level is 0. Levels 1, 3, 2
        // give 3, a lone level 0 gives 0, and no rows give kNoRows.
        if (!any || row.getTekLevel() > top)
            top = row.getTekLevel();
        any = true;
    }
    return any ? top : kNoRows;
}

void ZR_UnionScienceData::cs_familytek_info()
{
    SocketRequest::sendEmpty(14201, kInfoReply);
}

void ZR_UnionScienceData::cs_familytek_uplevel(unsigned short tekId)
{
    SocketRequest* request = SocketRequest::begin(14204);
    request->getRequestData()->WriteUINT16(tekId);
    SocketRequest::send(request, kUpLevelReply);
}

bool ZR_UnionScienceData::sc_familytek_info(SerBuffer* buffer)
{
    // The old records go before anything is read. If 5 are announced and the data ends inside the
    // fourth, 3 remain; if the count itself is missing, none do.
    m_pDetails->removeAllObjects();
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(kInfoReply);
        return false;
    }
    for (unsigned short i = 0; i < count; ++i)
    {
        unsigned short id = 0, level = 0;
        unsigned int bonus = 0;
        // Only an entry read whole becomes a record.
        if (!buffer->ReadUINT16(&id) || !buffer->ReadUINT16(&level) || !buffer->ReadUINT32(&bonus))
        {
            zr_logCutReply(kInfoReply);
            return false;
        }
        ZR_UnionScienceDetailTemplete* record = ZR_UnionScienceDetailTemplete::create();
        record->setTekID(id);
        record->setTekLevel(level);
        record->setTekAdd(bonus);
        m_pDetails->addObject(record);
    }
    return true;
}

bool ZR_UnionScienceData::sc_familytek_uplevel(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(kUpLevelReply);
        return false;
    }
    // A refusal is still a complete reply, so it returns true; the return value tells whether
    // reading worked, not whether the tech rose.
    if (result != 1)
    {
        if (const char* text = refusal(result))
            ZR_Message::sharedZR_Message()->showMessage(text);
        return true;
    }
    unsigned short id = 0, level = 0;
    if (!buffer->ReadUINT16(&id) || !buffer->ReadUINT16(&level))
    {
        zr_logCutReply(kUpLevelReply);
        return false;
    }
    // The reply gives just the tech and its new level; bonus and cost come from the table. If
    // either the row or the live record is unknown, nothing changes, the rice included.
    ZR_UnionScienceTemplete* row = getUnionScienceTemplete(level, id);
    ZR_UnionScienceDetailTemplete* record = getUnionScienceDetailTemplete(id);
    if (!row || !record)
        return true;
    record->setTekLevel(level);
    // The row holds the step, not the sum: a total of 300 and a row of 100 give 400. The reply
    // must therefore be applied once.
    record->setTekAdd(record->getTekAdd() + row->getTekAdd());
    // The server took the level's rice: the guild's rice as the client holds it follows, as the hub
    // and the warehouse show it and the pop-up weighs the next level against it.
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    const unsigned long long cost = row->getTekConsume();
    // The subtraction is unsigned and would wrap below zero, so it stops at 0: rice 500 with cost
    // 800 leaves 0, rice 800 with cost 500 leaves 300.
    guild->setRice(guild->getRice() > cost ? guild->getRice() - cost : 0);
    return true;
}

void ZR_UnionScienceData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kInfoReply)
        sc_familytek_info(buffer);
    else if (id == kUpLevelReply)
        sc_familytek_uplevel(buffer);
}
