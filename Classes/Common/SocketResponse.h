#ifndef __SOCKET_RESPONSE_H__
#define __SOCKET_RESPONSE_H__

#include "cocoa/CCObject.h"

#include <ctime>

class SerBuffer;

NS_CC_EXT_BEGIN

class SocketRequest;

// One received message handed to its owner on the main thread. The buffer has
// the reply-handler layout: u16 count of the rest, flag byte, u16 id, payload.
class SocketResponse : public CCObject {
public:
    // Retains the request.
    explicit SocketResponse(SocketRequest* request);
    ~SocketResponse();

    // Stores the frame body behind its own u16 count.
    void setResponseData(const char* data, unsigned int len);
    SerBuffer* getResponseData() { return m_pData; }

    void setSucceed(bool succeed) { m_bSucceed = succeed; }
    bool isSucceed() const { return m_bSucceed; }

    SocketRequest* getSocketRequest() { return m_pRequest; }

    // Arrival time, seconds since the epoch.
    time_t getTime() const { return m_time; }
    void setTime(time_t t) { m_time = t; }

private:
    SerBuffer* m_pData;
    SocketRequest* m_pRequest;
    bool m_bSucceed;
    time_t m_time;
};

NS_CC_EXT_END

#endif
