#ifndef __SOCKET_RESPONSE_WAKER_H__
#define __SOCKET_RESPONSE_WAKER_H__

#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

class SocketClient;

// Resumes the socket client's paused dispatcher after the receive thread has
// queued a response. The receive thread sets an atomic flag and wakes this
// object (CCScheduler::resumeTargetFromAnyThread), which also ends the main
// loop's sleep; on the main thread its poll then resumes the dispatcher and
// pauses itself again, so that nothing is due while no response waits. The
// dispatcher so runs from the frame after the poll, at its own place among the
// timers, as with a poll of every frame: a window removed before that frame is
// gone (its pool drained) before a response queued meanwhile is delivered.
class SocketResponseWaker : public CCObject {
public:
    explicit SocketResponseWaker(SocketClient* client);
    ~SocketResponseWaker();

    void poll(float dt);
    // Any thread.
    void wake();

private:
    SocketClient* m_pClient;  // not retained; the client owns this object
};

NS_CC_EXT_END

#endif
