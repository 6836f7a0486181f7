#include "ZR_MailData.h"

#include <algorithm>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"

#include "Game/Window/ZR_Message.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {11421, 11502};
const float kWaitSeconds = 15.0f;

const std::vector<sMailCell> kNoMails;

}  // namespace

ZR_MailData* ZR_MailData::s_pInstance = nullptr;

ZR_MailData* ZR_MailData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_MailData();
    return s_pInstance;
}

void ZR_MailData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_MailData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_MailData::ZR_MailData()
{
    for (int i = 0; i < kTables; ++i)
    {
        m_unread[i] = 0;
        m_loaded[i] = false;
    }
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_MailData::onServerMsgRecv), this);
}

ZR_MailData::~ZR_MailData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_MailData::cs_mail_unread_num()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11420);
    data->WriteEnd();
    request->setTag(11421);
    SocketClient::getInstance()->Send(request);
    request->release();
}

const std::vector<sMailCell>& ZR_MailData::getMails(int table) const
{
    return validTable(table) ? m_tables[table - 1] : kNoMails;
}

int ZR_MailData::queryMailUnRead(int table) const
{
    return validTable(table) ? m_unread[table - 1] : 0;
}

bool ZR_MailData::isTableLoaded(int table) const
{
    return validTable(table) && m_loaded[table - 1];
}

void ZR_MailData::cs_hist_get_list(int table)
{
    if (!validTable(table))
        return;
    if (m_unread[table - 1] < 1 && m_loaded[table - 1])
        return;
    m_loaded[table - 1] = true;
    const std::vector<sMailCell>& mails = m_tables[table - 1];
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11501);
    data->WriteUINT8((unsigned char)table);
    data->WriteUINT64(mails.empty() ? 0 : mails.front().mailUid);
    data->WriteEnd();
    request->setTag(11502);
    SocketClient::getInstance()->Send(request);
    request->release();
    ZR_Message::sharedZR_Message()->showMessage(ZR_GameInfo::GetDescription("gameinfo.xml", 0).c_str(), kWaitSeconds,
                                                static_cast<cocos2d::CCPoint*>(nullptr));
}

void ZR_MailData::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 11502: sc_hist_get_list(buffer); break;
    default: break;  // 11421 is not decoded yet
    }
}

// u8 table; u8 clear flag; u16 count and the reports; u16 unread count. A reply cut
// short, or for a table outside 1 to 5, changes nothing.
void ZR_MailData::sc_hist_get_list(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char table = 0;
    unsigned char clear = 0;
    unsigned short count = 0;
    bool ok = buffer->ReadUINT8(&table) && buffer->ReadUINT8(&clear) && buffer->ReadUINT16(&count);
    std::vector<sMailCell> read;
    for (unsigned int i = 0; ok && i < count; ++i)
    {
        sMailCell cell;
        ok = buffer->ReadUINT64(&cell.mailUid) && buffer->ReadUINT8(&cell.reportFlags) &&
             (buffer->ReadString(cell.roleName) || !buffer->ReadCutShort()) && buffer->ReadUINT32(&cell.roleId) &&
             buffer->ReadUINT32(&cell.sendTime) && buffer->ReadUINT16(&cell.reportValue);
        cell.templateId = cell.reportFlags;
        cell.mailType = (cell.reportFlags & 0x10) ? 7 : 8;
        read.push_back(cell);
    }
    unsigned short unread = 0;
    ok = ok && buffer->ReadUINT16(&unread);
    if (!ok)
    {
        zr_logCutReply(11502);
        return;
    }
    if (!validTable(table))
        return;
    std::vector<sMailCell>& mails = m_tables[table - 1];
    if (clear)
        mails.clear();
    for (const sMailCell& cell : read)
    {
        mails.erase(std::remove_if(mails.begin(), mails.end(),
                                   [&](const sMailCell& m) { return m.mailUid == cell.mailUid; }),
                    mails.end());
        mails.push_back(cell);
    }
    std::stable_sort(mails.begin(), mails.end(),
                     [](const sMailCell& a, const sMailCell& b) { return a.mailUid > b.mailUid; });
    m_unread[table - 1] = unread;
}

void ZR_MailData::cs_hist_replay(unsigned char table, unsigned long long id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11520);
    data->WriteUINT64(id);
    data->WriteUINT8(table);
    data->WriteEnd();
    request->setTag(11521);
    SocketClient::getInstance()->Send(request);
    request->release();
}
