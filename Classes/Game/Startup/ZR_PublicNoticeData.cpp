/*
 * Holds the server's notices in a map by id and remembers which two ids are the top and the
 * content notice. The constructor registers for reply 10303, so the instance must exist before
 * that reply comes. A request carries the highest id held; the reply is parsed into local
 * variables and merged into the map when it has been read to its end. The getters then look texts
 * up by the remembered ids.
 */
#include "ZR_PublicNoticeData.h"

#include <vector>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kNoticeRequest = 10302;
const unsigned short kNoticeReply = 10303;

// A counted string; an empty one is a valid text.
bool readText(SerBuffer* buffer, std::string& out)
{
    // The text is a 16-bit byte count followed by that many bytes. A count of 0 skips the second
    // read, and out keeps its old value when a read fails.
    unsigned short length = 0;
    if (!buffer->ReadUINT16(&length))
        return false;
    std::vector<char> bytes(length);
    if (length && !buffer->Read(bytes.data(), length))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

ZR_PublicNoticeData* ZR_PublicNoticeData::s_pInstance = nullptr;

ZR_PublicNoticeData* ZR_PublicNoticeData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_PublicNoticeData();
    return s_pInstance;
}

void ZR_PublicNoticeData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_PublicNoticeData* data = s_pInstance;
        // The pointer is cleared before the release, so a getInstance call made during destruction
        // can't return the dying object.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_PublicNoticeData::ZR_PublicNoticeData()
    : m_topNoticeId(0)
    , m_contentNoticeId(0)
{
    SocketClient::getInstance()->registerResponseObject(
        kNoticeReply, callfuncND_selector(ZR_PublicNoticeData::onServerMsgRecv), this);
}

ZR_PublicNoticeData::~ZR_PublicNoticeData()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kNoticeReply, this);
}

void ZR_PublicNoticeData::cs_message_notice()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kNoticeRequest);
    // With notices 3 and 7 held this sends 7; with none held it sends 0.
    data->WriteUINT32(getMaxNoticeId());
    data->WriteEnd();
    request->setTag(kNoticeReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_PublicNoticeData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (buffer && id == kNoticeReply)
        sc_message_notice(buffer);
}

void ZR_PublicNoticeData::sc_message_notice(SerBuffer* buffer)
{
    unsigned short idCount = 0;
    // Starting from the current ids keeps what the reply leaves out: with an id count of 1 and the
    // id 9, the top id becomes 9 and the content id stays.
    unsigned int ids[2] = {m_topNoticeId, m_contentNoticeId};
    bool ok = buffer->ReadUINT16(&idCount);
    for (unsigned short i = 0; ok && i < idCount && i < 2; ++i)
        ok = buffer->ReadUINT32(&ids[i]);
    // Only the first two login ids are used; further ones are skipped.
    for (unsigned short i = 2; ok && i < idCount; ++i)
    {
        unsigned int extra = 0;
        ok = buffer->ReadUINT32(&extra);
    }
    unsigned short count = 0;
    // After an earlier failure this read is skipped and count stays 0, so the loop below doesn't
    // run.
    ok = ok && buffer->ReadUINT16(&count);
    std::vector<sNoticeInfo> received;
    for (unsigned short i = 0; ok && i < count; ++i)
    {
        sNoticeInfo info;
        std::string title;
        // The title is read just to move the position on to the text; it isn't stored.
        ok = buffer->ReadUINT32(&info.id) && readText(buffer, title) && readText(buffer, info.text);
        if (ok)
            received.push_back(info);
    }
    if (!ok)
    {
        CCLog("notice: reply 10303 is short, ignored");
        return;
    }
    m_topNoticeId = ids[0];
    m_contentNoticeId = ids[1];
    for (size_t i = 0; i < received.size(); ++i)
        m_notices.insert(std::make_pair(received[i].id, received[i]));
}

std::string ZR_PublicNoticeData::getNotice(unsigned int id)
{
    std::map<unsigned int, sNoticeInfo>::const_iterator it = m_notices.find(id);
    return it == m_notices.end() ? std::string() : it->second.text;
}

std::string ZR_PublicNoticeData::getTopNotice()
{
    return getNotice(m_topNoticeId);
}

std::string ZR_PublicNoticeData::getContentNotice()
{
    return getNotice(m_contentNoticeId);
}

unsigned int ZR_PublicNoticeData::getMaxNoticeId()
{
    // The map is sorted by id, so its last key is the largest.
    return m_notices.empty() ? 0 : m_notices.rbegin()->first;
}
