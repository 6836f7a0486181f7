#ifndef ZR_TEST_LOOPBACK_GAME_SERVER_H
#define ZR_TEST_LOOPBACK_GAME_SERVER_H

// LoopbackGameServer: a scripted game-server peer for end-to-end tests of the
// socket client, on the protocol core it shares with the demo server
// (tools/peer, library zr_game_peer).
//
// - Listens on 127.0.0.1, port 0 (the system picks one; read it with port()).
// - Accepts one connection at a time; a new connection replaces the old one
//   (a reconnecting client is served again). connectionCount() counts them.
// - Reads whole frames (u16 total length, flag byte, u16 id, payload) and keeps
//   each one, as wire bytes, for frames() / waitForFrames().
// - Scripted answers: answer(id, bytes) makes every frame with that message id
//   answered by writing `bytes` (usually a whole reply frame; any bytes go,
//   split frames and garbage included). answerOnce() answers only the next one.
//   answerWith(handler) answers the frames no scripted answer takes with what
//   handler(frame) returns (called on the serving thread; set it before the
//   client connects), e.g. a demo scenario's zrdemo::Responder.
// - send(bytes) / sendPieces(bytes, sizes) write at any time from the caller's
//   thread; sendPieces makes separate writes so the client sees separate reads.
// - closeConnection() shuts the current connection down (after a partial write
//   this is the server closing mid-frame); setSilent(true) keeps the connection
//   open but stops all scripted answers (a server that went quiet);
//   setReading(false) stops reading altogether, so the client's writes fill the
//   socket buffers and block.
// - Every wait takes a time-out and returns false when it expires; nothing sleeps.
//
// Frame helper: Frame(id, payload) builds the wire bytes of a reply.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace zrpeer {
class GamePeer;
}

namespace zrtest {

typedef std::vector<unsigned char> Bytes;

class LoopbackGameServer {
public:
    LoopbackGameServer();
    ~LoopbackGameServer();

    // 0 when the listening socket could not be made.
    int port() const;

    void answer(unsigned short requestId, const Bytes& reply);
    void answerOnce(unsigned short requestId, const Bytes& reply);
    void answerWith(const std::function<Bytes(const Bytes& frame)>& handler);
    void setSilent(bool silent);
    void setReading(bool reading);

    bool send(const Bytes& bytes);
    bool sendPieces(const Bytes& bytes, const std::vector<size_t>& pieceSizes);
    void closeConnection();

    bool waitForConnection(int count, int timeoutMs = 20000);
    bool waitForFrames(size_t count, int timeoutMs = 20000);
    // True once the current connection has been closed by the client.
    bool waitForClientClose(int timeoutMs = 20000);

    std::vector<Bytes> frames();
    int connectionCount();

    static Bytes Frame(unsigned short id, const Bytes& payload = Bytes(), unsigned char flag = 0);

private:
    void onFrame(const Bytes& frame, Bytes& reply);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_silent;
    std::vector<Bytes> m_frames;
    std::map<unsigned short, Bytes> m_answers;
    std::map<unsigned short, Bytes> m_answersOnce;
    std::function<Bytes(const Bytes& frame)> m_handler;
    std::unique_ptr<zrpeer::GamePeer> m_peer;  // last: stopped first
};

}  // namespace zrtest

#endif
