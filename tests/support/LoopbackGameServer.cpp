/*
 * Plays the game server for a client under test: it records each frame that arrives and picks the
 * reply from answers the test has set up. Frames come in on the peer's serving thread while the
 * test thread changes answers and waits, so one mutex guards the frames, the answers and the
 * silent flag. Connection handling and raw sending go straight to the peer.
 */
#include "LoopbackGameServer.h"

#include "GamePeer.h"

#include <chrono>

namespace zrtest {

LoopbackGameServer::LoopbackGameServer() : m_silent(false)
{
    // The callback uses this object's members from another thread, so the peer is created last,
    // once they all exist.
    m_peer.reset(new zrpeer::GamePeer([this](const Bytes& frame, Bytes& reply) { onFrame(frame, reply); }));
}

LoopbackGameServer::~LoopbackGameServer()
{
    m_peer.reset();  // joins the serving thread before the tables go
}

int LoopbackGameServer::port() const
{
    return m_peer->port();
}

Bytes LoopbackGameServer::Frame(unsigned short id, const Bytes& payload, unsigned char flag)
{
    return zrpeer::Frame(id, payload, flag);
}

void LoopbackGameServer::onFrame(const Bytes& frame, Bytes& reply)
{
    unsigned short id = zrpeer::FrameId(frame);
    std::function<Bytes(const Bytes&)> handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(frame);
        // A silent server still records the frame, so waiting for frames works, but leaves the
        // reply untouched.
        if (!m_silent) {
            auto once = m_answersOnce.find(id);
            // A one-time answer goes before a lasting one for the same id, and the handler is
            // asked only when neither exists. Once used it is erased, so the next such request
            // gets the lasting answer.
            if (once != m_answersOnce.end()) {
                reply = once->second;
                m_answersOnce.erase(once);
            } else {
                auto it = m_answers.find(id);
                if (it != m_answers.end()) reply = it->second;
                else handler = m_handler;
            }
        }
    }
    // Outside the lock: the handler may take its time.
    if (handler) reply = handler(frame);
    m_changed.notify_all();
}

void LoopbackGameServer::answer(unsigned short requestId, const Bytes& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[requestId] = reply;
}

void LoopbackGameServer::answerOnce(unsigned short requestId, const Bytes& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second one-time answer for the same id replaces an unused first one; they don't queue up.
    m_answersOnce[requestId] = reply;
}

void LoopbackGameServer::answerWith(const std::function<Bytes(const Bytes& frame)>& handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Runs on the serving thread, so whatever the handler captures must outlive its use there. An
    // empty function turns it off.
    m_handler = handler;
}

void LoopbackGameServer::setSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_silent = silent;
}

void LoopbackGameServer::setReading(bool reading)
{
    m_peer->setReading(reading);
}

bool LoopbackGameServer::send(const Bytes& bytes)
{
    return m_peer->send(bytes);
}

bool LoopbackGameServer::sendPieces(const Bytes& bytes, const std::vector<size_t>& pieceSizes)
{
    return m_peer->sendPieces(bytes, pieceSizes);
}

void LoopbackGameServer::closeConnection()
{
    m_peer->closeConnection();
}

bool LoopbackGameServer::waitForConnection(int count, int timeoutMs)
{
    return m_peer->waitForConnection(count, timeoutMs);
}

bool LoopbackGameServer::waitForFrames(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The count is the total recorded so far, not the number of new frames. The condition is
    // tested before waiting, so frames that came earlier are not missed.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_frames.size() >= count; });
}

bool LoopbackGameServer::waitForClientClose(int timeoutMs)
{
    return m_peer->waitForClientClose(timeoutMs);
}

std::vector<Bytes> LoopbackGameServer::frames()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, because the serving thread may add frames once the lock is released.
    return m_frames;
}

int LoopbackGameServer::connectionCount()
{
    return m_peer->connectionCount();
}

}  // namespace zrtest
