#ifndef ZR_TEST_SOCKET_TEST_SUPPORT_H
#define ZR_TEST_SOCKET_TEST_SUPPORT_H

// Helpers for tests of the socket client against LoopbackGameServer.
//
// - PumpFrames(n, dt): runs n director frames with a fixed delta (the
//   dispatcher, its wake-up and the heartbeat all run on the scheduler).
// - WaitUntil(pred, ms): waits for a condition that another thread makes true
//   (a response queued, a connection ended), yielding between checks; false
//   when the time-out expires. The default is generous: a wait that is met
//   returns at once, and a machine loaded by a parallel test run must not fail
//   one that would be met.
// - FramesUntil(pred, limit): frames of 1/60 s until `pred` holds, each
//   waiting a little for the connection threads to queue a response.
// - IsRegistered(id, owner): the socket client has a handler of `owner` for
//   reply `id`.
// - ConnectClient(server): points the socket client at the peer, sends one
//   request (id 1) and waits until the peer has it, so the connection is up.
// - RecordingOwner: a CCObject owner that records each response it is handed
//   (frame number, the buffer bytes as hex, the id read from position 0).

#include "LoopbackGameServer.h"

#include "cocoa/CCObject.h"

#include <functional>
#include <string>
#include <vector>

namespace zrtest {

extern int g_frameNumber;

void PumpFrames(int frames, float dt = 1.0f / 60.0f);
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 20000);
bool FramesUntil(const std::function<bool()>& pred, int limit = 400);
bool IsRegistered(unsigned short id, cocos2d::CCObject* owner);
bool ConnectClient(LoopbackGameServer& server);
void SendRequest(unsigned short id, const Bytes& payload = Bytes(), unsigned short tag = 0);

struct RecordedResponse {
    int frame;
    std::string hex;        // whole buffer as handed over
    unsigned short length;  // first u16 read without a Reset
    unsigned short id;
};

class RecordingOwner : public cocos2d::CCObject {
public:
    std::vector<RecordedResponse> got;
    std::function<void(RecordingOwner*)> onGot;
    void onResponse(cocos2d::CCNode* sender, void* data);
};

}  // namespace zrtest

#endif
