/*
 * Keeps the client's chat state: a world and a guild message array, the gagged names, the line
 * templates and the send interval. The constructor loads the templates and registers for three
 * message ids; onServerMsgRecv then passes each body to its sc_ method, while the cs_ methods send
 * requests. Live messages are appended at the end, whereas records of a recent list are inserted
 * by time, cleared of copies and trimmed. 12609 is not among the registered ids, so
 * sc_talk_recent_list runs only when a caller hands it that reply.
 */
#include "ZR_ChatDataManager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "ZR_SendRequest.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "platform/CCCommon.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers and the destructor unregisters from this one list; an id added here
// also needs a case in onServerMsgRecv.
const unsigned short kReplies[] = {12602, 12603, 12607};
const char* const kTempleteFile = "xml/description/chat_content.xml";
const char* const kIntervalFile = "xml/talk_interval.xml";
// Takes three strings and then three integers, in that order, so code that formats a line must
// pass its arguments to match.
const char* const kBuiltInTemplete =
    "{prop fffbbe03-12}[%s]{prop ffc3800a-12}[%s]{prop fffbbe03-12}说：{prop ffffffff-12}%s。"
    "{prop ffffffff-12}[%02d:%02d:%02d] ";
// The gag list is asked for once per login; a longer reply is cut here.
const unsigned int kMaxGagNames = 1000;
// A recent list longer than this is cut: a channel keeps 50.
const unsigned int kMaxRecent = 200;

void showWait(float seconds)
{
    ZR_Message::sharedZR_Message()->showMessage("", seconds);
}

void writeString(SerBuffer* data, const char* text)
{
    const std::string s = text ? text : "";
    data->Write(s.data(), (unsigned int)s.size());
}

// Index of the first exact, case-sensitive match, or -1 when there is none or the array is null. A
// null name is looked up as an empty one.
int gagIndex(CCArray* gags, const char* name)
{
    const std::string wanted = name ? name : "";
    for (unsigned int i = 0; gags && i < gags->count(); ++i)
    {
        CCString* s = dynamic_cast<CCString*>(gags->objectAtIndex(i));
        if (s && s->m_sString == wanted)
            return (int)i;
    }
    return -1;
}

// Runs from the end so that a removal does not shift the indices still to be visited. Only time
// and role id decide what is a copy; the texts are not compared. With (time, role) pairs (5,1),
// (5,2), (5,1), index 2 matches index 0 and goes, while index 1 matches nothing and stays.
void sweep(CCArray* array)
{
    if (!array)
        return;
    for (int i = (int)array->count() - 1; i >= 1; --i)
    {
        ZR_ChatData* later = dynamic_cast<ZR_ChatData*>(array->objectAtIndex(i));
        if (!later)
            continue;
        for (int j = 0; j < i; ++j)
        {
            ZR_ChatData* earlier = dynamic_cast<ZR_ChatData*>(array->objectAtIndex(j));
            if (earlier && earlier->getTime() == later->getTime() && earlier->getRoleID() == later->getRoleID())
            {
                array->removeObjectAtIndex(i);
                // The removal may have freed `later`, so the inner loop must end before reading it
                // again.
                break;
            }
        }
    }
}

}  // namespace

ZR_ChatData* ZR_ChatData::create()
{
    ZR_ChatData* data = new ZR_ChatData();
    data->autorelease();
    return data;
}

ZR_ChatInterval::ZR_ChatInterval() : m_nTime(0)
{
    getTime();
}

// An unreadable file returns before m_nTime is touched, so the constructor's 0 or the value of an
// earlier read stays.
void ZR_ChatInterval::getTime()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kIntervalFile, rows))
        return;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "talk")
            continue;
        for (const auto& attribute : row.attributes)
        {
            if (attribute.first == "limit")
                m_nTime = atoi(attribute.second.c_str());
        }
    }
}

ZR_ChatDataManager* ZR_ChatDataManager::s_pInstance = nullptr;

ZR_ChatDataManager* ZR_ChatDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_ChatDataManager();
    return s_pInstance;
}

void ZR_ChatDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        // Cleared before the release, so that a getInstance call during destruction cannot return
        // the dying object.
        ZR_ChatDataManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_ChatDataManager::ZR_ChatDataManager()
    : m_pTalkArray(new CCArray())
    , m_pGagArray(new CCArray())
    , m_pGuildArray(new CCArray())
    , m_pInterval(nullptr)
    , m_bAskGuildRecentList(false)
    , m_bAskWorldRecentList(false)
{
    initTemplete();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_ChatDataManager::onServerMsgRecv), this);
    m_pInterval = new ZR_ChatInterval();
}

ZR_ChatDataManager::~ZR_ChatDataManager()
{
    m_pTalkArray->removeAllObjects();
    m_pGagArray->removeAllObjects();
    m_pGuildArray->removeAllObjects();
    // The templates are plain objects without a reference count, so the map's pointers have to be
    // deleted by hand before it is cleared.
    for (auto& row : m_templetes)
        delete row.second;
    m_templetes.clear();
    CC_SAFE_RELEASE(m_pTalkArray);
    CC_SAFE_RELEASE(m_pGagArray);
    CC_SAFE_RELEASE(m_pGuildArray);
    CC_SAFE_RELEASE(m_pInterval);
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_ChatDataManager::initTemplete()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kTempleteFile, rows))
        return;
    for (const ZR_XmlRow& row : rows)
    {
        // A row without attributes would otherwise become an empty template with id 0, which is
        // kTempleteWorld.
        if (row.name != "chat" || row.attributes.empty())
            continue;
        ZR_ChatTemplete* templete = new ZR_ChatTemplete();
        for (const auto& attribute : row.attributes)
        {
            if (attribute.first == "cid")
                templete->setChatId((unsigned short)atoi(attribute.second.c_str()));
            else if (attribute.first == "des")
                templete->setTemplete(attribute.second.c_str());
        }
        // The map keeps the entry it already has, so the first row of a repeated cid wins. The
        // later template has no owner then and is deleted here.
        if (!m_templetes.insert(std::make_pair(templete->getChatId(), templete)).second)
            delete templete;
    }
}

CCArray* ZR_ChatDataManager::getChannelArray(int channel) const
{
    if (channel == kChatChannelWorld)
        return m_pTalkArray;
    if (channel == kChatChannelGuild)
        return m_pGuildArray;
    return nullptr;
}

bool ZR_ChatDataManager::isCheckIsInGAG(const char* name) const
{
    return gagIndex(m_pGagArray, name) >= 0;
}

const char* ZR_ChatDataManager::builtInTemplete()
{
    return kBuiltInTemplete;
}

// The answer points into the stored template, so it must not be kept beyond the life of the
// manager.
const char* ZR_ChatDataManager::getTempleteByID(unsigned short id) const
{
    auto found = m_templetes.find(id);
    if (found != m_templetes.end())
        return found->second->getTemplete();
    CCLog("error not find chat %d", (int)id);
    return kBuiltInTemplete;
}

// Does not store the line. As sc_talk_world_message drops the live echo of the role's own world
// line, that line enters the array only through appendMessage or a recent list.
void ZR_ChatDataManager::cs_talk_world(const char* text)
{
    showWait(15.0f);
    // The lambda captures the pointer and not the text, so `text` must stay valid until the lambda
    // has run.
    ZR_SendRequest(12601, 12602, [text](SerBuffer* data) {
        data->WriteUINT8(kChatChannelWorld);
        writeString(data, text);
    });
}

void ZR_ChatDataManager::cs_talk_guild(const char* text)
{
    showWait(15.0f);
    ZR_SendRequest(12601, 12602, [text](SerBuffer* data) {
        data->WriteUINT8(kChatChannelGuild);
        writeString(data, text);
    });
}

void ZR_ChatDataManager::cs_talk_recent_list(unsigned char channel)
{
    showWait(3.0f);
    ZR_SendRequest(12608, 12609, [channel](SerBuffer* data) { data->WriteUINT8(channel); });
}

void ZR_ChatDataManager::cs_gag_one(const char* name)
{
    ZR_SendRequest(12604, 12604, [name](SerBuffer* data) { writeString(data, name); });
    // The local list changes at once, without waiting for the reply; the check keeps a name from
    // being entered twice.
    if (!isCheckIsInGAG(name))
        m_pGagArray->addObject(CCString::create(name ? name : ""));
}

void ZR_ChatDataManager::cs_ungag_one(const char* name)
{
    ZR_SendRequest(12605, 12605, [name](SerBuffer* data) { writeString(data, name); });
    const int at = gagIndex(m_pGagArray, name);
    if (at >= 0)
        m_pGagArray->removeObjectAtIndex((unsigned int)at);
}

void ZR_ChatDataManager::cs_get_gag_list()
{
    ZR_SendRequest(12606, 12607, [](SerBuffer*) {});
}

void ZR_ChatDataManager::sc_talk_world(SerBuffer* buffer)
{
    // Comes before the result is read: the wait box goes even when the reply is cut short, and a
    // notice shown below is not removed with it.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer || !buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12602);
        return;
    }
    const char* notice = nullptr;
    switch (result)
    {
    case 1: break;
    case 2: notice = "元宝不足"; break;
    case 3: notice = "说话太快了"; break;
    case 4: notice = "内容太长了"; break;
    case 5: notice = "等级太低，未解锁该功能"; break;
    case 6: notice = "被GM禁言了"; break;
    default: CCLog("talk error code %d", (int)result); break;
    }
    if (notice)
        ZR_Message::sharedZR_Message()->showMessage(notice);
}

// Reads the whole record before deciding whether to keep it, so that in a recent list the next
// record starts at the right byte. A record that is skipped for its name, sender or channel
// therefore still answers true; false means cut short.
bool ZR_ChatDataManager::sc_talk_world_message(SerBuffer* buffer, bool recent)
{
    unsigned char channel = 0, title = 0, job = 0;
    unsigned long long time = 0;
    unsigned int roleId = 0;
    std::string name, message;
    if (!buffer || !buffer->ReadUINT8(&channel))
        return false;
    buffer->ReadString(name);
    buffer->ReadString(message);
    // ReadString also answers false for an empty text, so ReadCutShort is asked whether the two
    // strings were really cut.
    if (buffer->ReadCutShort() || !buffer->ReadUINT8(&title) || !buffer->ReadUINT64(&time) ||
        !buffer->ReadUINT32(&roleId) || !buffer->ReadUINT8(&job))
        return false;
    // The name is held as a zero-terminated text: its zero bytes go, and one
    // that shows nothing once its U+2006 are gone counts as empty.
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    if (ZR_Format::withoutSixPerEmSpaces(name).empty())
        return true;
    const char* own = ZR_RoleData::getInstance()->getName();
    // Only a live line outside the guild channel is dropped as the role's own; its guild lines and
    // its recent records are kept.
    if (!recent && channel != kChatChannelGuild && own && name == own)
        return true;
    CCArray* array = getChannelArray(channel);
    if (!array)
        return true;
    ZR_ChatData* data = ZR_ChatData::create();
    data->setChannel(channel);
    data->setRoleName(name.c_str());
    data->setMessage(message.c_str());
    data->setTitle(title);
    data->setTime(time);
    data->setRoleID(roleId);
    data->setGuildJob(job);
    if (!recent)
    {
        appendMessage(data);
        return true;
    }
    // Finds the first message with a later time, so equal times go behind those held. With times
    // 10, 20, 20, 30, a new 20 lands at index 3, after its possible original, and the sweep then
    // removes the new copy.
    unsigned int at = 0;
    while (at < array->count())
    {
        ZR_ChatData* held = dynamic_cast<ZR_ChatData*>(array->objectAtIndex(at));
        if (held && held->getTime() > time)
            break;
        ++at;
    }
    array->insertObject(data, at);
    // A copy of a held message goes before the oldest real one is pushed out.
    clean_replace_msg();
    // The oldest message is at index 0. A record older than all of a full array is inserted there
    // and leaves again at once.
    while (array->count() > kMaxMessages)
        array->removeObjectAtIndex(0);
    return true;
}

unsigned char ZR_ChatDataManager::sc_talk_recent_list(SerBuffer* buffer)
{
    unsigned char channel = 0;
    unsigned short count = 0;
    if (!buffer || !buffer->ReadUINT8(&channel) || !buffer->ReadUINT16(&count))
    {
        zr_logCutReply(12609);
        return 0;
    }
    // Stops at the smaller of the sent count and kMaxRecent. Each record is stored by its own
    // channel byte, not by the one in the head, and records read before a cut stay stored.
    for (unsigned int i = 0; i < count && i < kMaxRecent; ++i)
    {
        if (!sc_talk_world_message(buffer, true))
        {
            zr_logCutReply(12609);
            break;
        }
    }
    return channel;
}

void ZR_ChatDataManager::appendMessage(ZR_ChatData* message)
{
    CCArray* array = message ? getChannelArray(message->getChannel()) : nullptr;
    if (!array)
        return;
    // Makes room before adding, so the array holds at most kMaxMessages afterwards. The message
    // goes last whatever its time is, and no copy check is made.
    while (array->count() >= kMaxMessages)
        array->removeObjectAtIndex(0);
    array->addObject(message);
}

void ZR_ChatDataManager::clean_replace_msg()
{
    sweep(m_pTalkArray);
    sweep(m_pGuildArray);
}

void ZR_ChatDataManager::sc_get_gag_list(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer || !buffer->ReadUINT16(&count))
    {
        zr_logCutReply(12607);
        return;
    }
    for (unsigned int i = 0; i < count && i < kMaxGagNames; ++i)
    {
        std::string name;
        // An empty name stays an empty string; a cut one ends the list.
        if (!buffer->ReadString(name) && buffer->ReadCutShort())
        {
            zr_logCutReply(12607);
            break;
        }
        m_pGagArray->addObject(CCString::create(name));
    }
}

// A null body ends the handling. The cut 12603 record is logged here because sc_talk_world_message
// only reports it, while the other two handlers log their own.
void ZR_ChatDataManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 12602: sc_talk_world(buffer); break;
    case 12603:
        if (!sc_talk_world_message(buffer, false))
            zr_logCutReply(12603);
        break;
    case 12607: sc_get_gag_list(buffer); break;
    default: break;
    }
}
