#include "ZR_DiviningData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kAugurInfoReply = 13902;
const unsigned short kReplies[] = {kAugurInfoReply};

}  // namespace

ZR_DiviningData* ZR_DiviningData::s_pInstance = nullptr;

ZR_DiviningData* ZR_DiviningData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_DiviningData();
    return s_pInstance;
}

void ZR_DiviningData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_DiviningData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_DiviningData::ZR_DiviningData()
    : m_nAugurTimesLimit(0)
    , m_nAugurTimes(0)
    , m_bFirstIn(true)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_DiviningData::onServerMsgRecv), this);
}

ZR_DiviningData::~ZR_DiviningData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_DiviningData::cs_augur_info(bool unlocked)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13901);
    data->WriteUINT8(unlocked ? 2 : 0);
    data->WriteEnd();
    request->setTag(13902);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_DiviningData::sc_augur_info(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    unsigned char limit = 0;
    unsigned char times = 0;
    if (!buffer->ReadUINT8(&limit) || !buffer->ReadUINT8(&times))
    {
        CCLog("ZR_DiviningData: divining info cut short");
        return;
    }
    // The rest of the record belongs to the divining screen, which is not in the client yet.
    m_nAugurTimesLimit = limit;
    m_nAugurTimes = times;
}

void ZR_DiviningData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kAugurInfoReply)
        sc_augur_info(buffer);
}
