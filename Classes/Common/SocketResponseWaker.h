#ifndef __SOCKET_RESPONSE_WAKER_H__
#define __SOCKET_RESPONSE_WAKER_H__

#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

class SocketClient;

// Runs every frame on the main thread and resumes the socket client's paused
// dispatcher after the receive thread has queued a response. The receive thread
// only sets an atomic flag; the scheduler is touched on the main thread alone.
class SocketResponseWaker : public CCObject {
public:
    explicit SocketResponseWaker(SocketClient* client);
    ~SocketResponseWaker();

    void poll(float dt);

private:
    SocketClient* m_pClient;  // not retained; the client owns this object
};

NS_CC_EXT_END

#endif
