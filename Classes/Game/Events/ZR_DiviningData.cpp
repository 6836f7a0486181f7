/*
 * Keeps the client's copy of the divining counters and exchanges them with the server. The
 * singleton registers itself for four reply ids when it is built; each cs_ method sends a request,
 * and the matching reply comes back through onServerMsgRecv to an sc_ method that stores the
 * values through the setters. Sending changes no counter, so readers see the old values until the
 * reply has been handled. The info reply fills the whole record, while the other three update a
 * single amount each.
 */
#include "ZR_DiviningData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kInfoReply = 13902;
const unsigned short kStartReply = 13904;
const unsigned short kAlterReply = 13906;
const unsigned short kCollectReply = 13908;
const unsigned short kReplies[] = {kInfoReply, kStartReply, kAlterReply, kCollectReply};

}  // namespace

ZR_DiviningData* ZR_DiviningData::s_pInstance = nullptr;

ZR_DiviningData* ZR_DiviningData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_DiviningData();
    return s_pInstance;
}

// The static pointer is cleared before the release, so it never points at an object being
// destroyed. The release drops the reference from new; the object lives on if something else has
// retained it.
void ZR_DiviningData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_DiviningData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

// The zeros stand until the first info reply, so a limit of 0 here can also mean that nothing has
// been received yet.
ZR_DiviningData::ZR_DiviningData()
    : m_AugurTimesLimit(0)
    , m_AugurTimes(0)
    , m_AugurState(0)
    , m_AlterTimesLimit(0)
    , m_AlterTimes(0)
    , m_AlterCost(0)
    , m_StarSoul(0)
    , m_StarSoulTotal(0)
    , m_FirstIn(true)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_DiviningData::onServerMsgRecv), this);
}

ZR_DiviningData::~ZR_DiviningData()
{
    // The client was given this object as a raw target, so all four registrations are withdrawn
    // before the object goes, provided the client still exists.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

// True only says that the request was handed to the client; the outcome arrives later in
// sc_augur_info. The same holds for the three requests below.
bool ZR_DiviningData::cs_augur_info(bool unlocked)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13901);
    data->WriteUINT8(unlocked ? 2 : 1);
    data->WriteEnd();
    // The tag carries the id of the reply expected, not that of the request.
    request->setTag(kInfoReply);
    SocketClient::getInstance()->Send(request);
    // Drops the reference held since new; the request must not be used after this.
    request->release();
    return true;
}

bool ZR_DiviningData::cs_augur_start()
{
    SocketRequest::sendEmpty(13903, kStartReply);
    return true;
}

bool ZR_DiviningData::cs_augur_alter()
{
    SocketRequest::sendEmpty(13905, kAlterReply);
    return true;
}

bool ZR_DiviningData::cs_augur_collect()
{
    SocketRequest::sendEmpty(13907, kCollectReply);
    return true;
}

void ZR_DiviningData::sc_augur_info(SerBuffer* b)
{
    unsigned char result = 0;
    if (!b->ReadUINT8(&result) || result != 1)
        return;
    // Kept only when the whole record reads: a reply cut short changes nothing.
    unsigned char limit = 0, times = 0, state = 0, alterLimit = 0, alterTimes = 0, seen = 0;
    unsigned int cost = 0, soul = 0, total = 0;
    // The order of the reads is the order on the wire: five single bytes, three 32-bit numbers,
    // then one byte. The chain stops at the first failed read, so a new field has to be inserted
    // at its exact place.
    if (!b->ReadUINT8(&limit) || !b->ReadUINT8(&times) || !b->ReadUINT8(&state) || !b->ReadUINT8(&alterLimit) ||
        !b->ReadUINT8(&alterTimes) || !b->ReadUINT32(&cost) || !b->ReadUINT32(&soul) || !b->ReadUINT32(&total) ||
        !b->ReadUINT8(&seen))
        return zr_logCutReply(kInfoReply);
    setAugurTimesLimit(limit);
    setAugurTimes(times);
    setAugurState(state);
    setAlterTimesLimit(alterLimit);
    setAlterTimes(alterTimes);
    setAlterCost((int)cost);
    setStarSoul((int)soul);
    setStarSoulTotal((int)total);
    // The flag is inverted: the server sends 1 once the role has seen divining, and any other
    // value leaves it as a first visit.
    setFirstIn(seen != 1);
}

// Only the waiting star soul changes. The used times and the state keep their values until an info
// reply or a setter call replaces them. A result other than 1, or a reply cut short, changes
// nothing.
void ZR_DiviningData::sc_augur_start(SerBuffer* b)
{
    unsigned char result = 0;
    unsigned int soul = 0;
    if (b->ReadUINT8(&result) && result == 1 && b->ReadUINT32(&soul))
        setStarSoul((int)soul);
}

void ZR_DiviningData::sc_augur_alter(SerBuffer* b)
{
    unsigned char result = 0;
    unsigned int soul = 0;
    // A failure lowers the star soul as a success raises it: both carry the new amount,
    // which the notice "80000044" and the collect that follows go by.
    if (b->ReadUINT8(&result) && (result == 1 || result == 2) && b->ReadUINT32(&soul))
        setStarSoul((int)soul);
}

// The server sends the new total, which replaces the old one and is not added to it. The waiting
// star soul is left as it is.
void ZR_DiviningData::sc_augur_collect(SerBuffer* b)
{
    unsigned char result = 0;
    unsigned int total = 0;
    if (b->ReadUINT8(&result) && result == 1 && b->ReadUINT32(&total))
        setStarSoulTotal((int)total);
}

// The handlers share the buffer's read position and each starts with the result byte, so nothing
// may be read from the buffer before the switch.
void ZR_DiviningData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kInfoReply: sc_augur_info(buffer); break;
    case kStartReply: sc_augur_start(buffer); break;
    case kAlterReply: sc_augur_alter(buffer); break;
    case kCollectReply: sc_augur_collect(buffer); break;
    default: break;
    }
}
