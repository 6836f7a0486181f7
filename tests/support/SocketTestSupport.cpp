/*
 * Drives the socket client and the engine's frame loop from a test's thread while the connection
 * works on others. ConnectClient() sends a first request through SendRequest(), FramesUntil()
 * alternates PumpFrames() with short waits so that queued responses get delivered, and
 * RecordingOwner stamps each one it is handed with the shared frame counter.
 */
#include "SocketTestSupport.h"

#include "HexBytes.h"
#include "SerBuffer.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "cocoa/CCArray.h"

#include <chrono>
#include <thread>

USING_NS_CC;
USING_NS_CC_EXT;

namespace zrtest {

int g_frameNumber = 0;

void PumpFrames(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) {
        // Counted before the frame runs, so a response delivered within it gets this frame's
        // number.
        ++g_frameNumber;
        CCDirector::sharedDirector()->mainLoop(dt);
    }
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

bool FramesUntil(const std::function<bool()>& pred, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        PumpFrames(1, 1.0f / 60.0f);
        // Ends early once a response is queued, as it takes another frame to deliver it; otherwise
        // each round waits about 20 ms at most.
        WaitUntil([&] { return pred() || SocketClient::getInstance()->pendingResponseCount() > 0; }, 20);
    }
    return pred();
}

bool IsRegistered(unsigned short id, CCObject* owner)
{
    CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i) {
        SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
        if (cb->getProto() == id && cb->getOwner() == owner) return true;
    }
    return false;
}

void SendRequest(unsigned short id, const Bytes& payload, unsigned short tag)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* b = request->getRequestData();
    b->WriteBegin();
    b->WriteUINT8(0);
    b->WriteUINT16(id);
    for (unsigned char c : payload) b->WriteUINT8(c);
    b->WriteEnd();
    request->setTag(tag);
    SocketClient::getInstance()->Send(request);
    request->release();
}

bool ConnectClient(LoopbackGameServer& server)
{
    // A client made after the address was set would start without it.
    SocketClient::getInstance();
    SocketClient::setServerIP("127.0.0.1");
    SocketClient::setServerPort(server.port());
    // Counted before sending, so that frames the server already holds do not end the wait: with 3
    // present, it waits for 4.
    size_t before = server.frames().size();
    SendRequest(1);
    return server.waitForFrames(before + 1) && WaitUntil([] { return SocketClient::getConnect(); });
}

void RecordingOwner::onResponse(CCNode*, void* data)
{
    SocketResponse* response = (SocketResponse*)data;
    SerBuffer* b = response->getResponseData();
    RecordedResponse r;
    r.frame = g_frameNumber;
    r.hex = ToHex(b->GetData(), b->GetLength());
    r.length = 0;
    r.id = 0;
    b->ReadUINT16(&r.length);
    b->SkipUINT8();
    b->ReadUINT16(&r.id);
    got.push_back(r);
    // Called last, so the callback finds the new record in got.
    if (onGot) onGot(this);
}

}  // namespace zrtest
