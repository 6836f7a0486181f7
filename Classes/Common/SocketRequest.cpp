/*
 * Builds outgoing messages in two steps: begin() opens a frame and send() closes, tags and passes
 * it to the socket client.
 */
#include "SocketRequest.h"
#include "SerBuffer.h"
#include "SocketClient.h"

NS_CC_EXT_BEGIN

SocketRequest::SocketRequest() : m_pData(new SerBuffer()), m_uTag(0), m_pTarget(NULL), m_pSelector(NULL) {}

SocketRequest::~SocketRequest()
{
    delete m_pData;
}

unsigned int SocketRequest::getRequestDataSize() const
{
    return m_pData->GetLength();
}

SocketRequest* SocketRequest::begin(unsigned short id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    return request;
}

// Takes over the caller's reference: the release balances the `new` in begin(), also when sending
// fails, so the request must not be used afterwards.
bool SocketRequest::send(SocketRequest* request, unsigned short reply)
{
    request->getRequestData()->WriteEnd();
    request->setTag(reply);
    bool sent = SocketClient::getInstance()->Send(request);
    request->release();
    return sent;
}

bool SocketRequest::sendEmpty(unsigned short id, unsigned short reply)
{
    return send(begin(id), reply);
}

NS_CC_EXT_END
