#include "SocketRequest.h"
#include "SerBuffer.h"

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

NS_CC_EXT_END
