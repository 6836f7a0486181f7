/*
 * Keeps a received message's bytes together with the request record naming its handler, which
 * stays referenced until the response is destroyed.
 */
#include "SocketResponse.h"
#include "SerBuffer.h"
#include "SocketRequest.h"

NS_CC_EXT_BEGIN

SocketResponse::SocketResponse(SocketRequest* request)
    : m_pData(new SerBuffer()), m_pRequest(request), m_bSucceed(false), m_time(0)
{
    CC_SAFE_RETAIN(m_pRequest);
}

SocketResponse::~SocketResponse()
{
    CC_SAFE_RELEASE(m_pRequest);
    delete m_pData;
}

void SocketResponse::setResponseData(const char* data, unsigned int len)
{
    m_pData->Write(data, len);
}

NS_CC_EXT_END
