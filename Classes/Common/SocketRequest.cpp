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

bool SocketRequest::sendEmpty(unsigned short id, unsigned short reply)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    data->WriteEnd();
    request->setTag(reply);
    bool sent = SocketClient::getInstance()->Send(request);
    request->release();
    return sent;
}

NS_CC_EXT_END
