#ifndef ZR_GAME_PEER_H
#define ZR_GAME_PEER_H

// GamePeer: the server side of the game-server protocol on 127.0.0.1, shared
// by the tests' loopback peer and the demo server.
//
// - Listens on 127.0.0.1 only, on the given port (0: the system picks one;
//   read it with port()). port() is 0 when the socket could not be made.
// - Accepts one connection at a time; a new connection replaces the old one.
// - Cuts the stream into whole frames (u16 big-endian total length counting
//   itself, flag byte, u16 id, payload) and hands each one, as wire bytes, to
//   the handler on the serving thread; the bytes the handler puts in `reply`
//   are written back at once. A length below 2 ends the reading of that
//   connection (the stream cannot be framed).
// - send()/sendPieces() write from any thread; closeConnection() shuts the
//   current connection down; setReading(false) stops reading altogether.
// - Every wait takes a time-out and returns false when it expires.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zrpeer {

typedef std::vector<unsigned char> Bytes;

// Wire bytes of one frame.
Bytes Frame(unsigned short id, const Bytes& payload = Bytes(), unsigned char flag = 0);
// Message id of a wire frame; 0 for a frame shorter than 5 bytes.
unsigned short FrameId(const Bytes& frame);

class GamePeer {
public:
    typedef std::function<void(const Bytes& frame, Bytes& reply)> FrameHandler;

    explicit GamePeer(FrameHandler handler, unsigned short port = 0);
    ~GamePeer();

    int port() const { return m_port; }

    void setReading(bool reading);
    bool send(const Bytes& bytes);
    bool sendPieces(const Bytes& bytes, const std::vector<size_t>& pieceSizes);
    void closeConnection();

    bool waitForConnection(int count, int timeoutMs);
    bool waitForClientClose(int timeoutMs);
    int connectionCount();

private:
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    void run();
    void serveFrames(int fd);
    bool writeAll(int fd, const unsigned char* p, size_t n);

    FrameHandler m_handler;
    int m_listenFd;
    int m_port;
    int m_wakePipe[2];
    std::thread m_thread;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop;
    bool m_reading;
    bool m_clientClosed;
    int m_clientFd;
    int m_connections;
    std::mutex m_writeMutex;
};

}  // namespace zrpeer

#endif
