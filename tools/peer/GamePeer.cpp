/*
 * Runs a loopback TCP server whose single thread accepts a client, cuts its byte stream into
 * length-prefixed frames, passes each to the handler and writes back the reply. Other threads may
 * write to the same client; a write lock keeps one buffer's bytes together, while the state mutex
 * guards the client descriptor, flags and connection count. A condition variable announces accepts
 * and ends to the waiting methods. The wake pipe lets the destructor break either poll loop before
 * it joins the thread and closes the descriptors.
 */
#include "GamePeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zrpeer {

Bytes Frame(unsigned short id, const Bytes& payload, unsigned char flag)
{
    // The total counts the 5 header bytes, so a 3-byte payload gives 8, sent as 00 08. Two length
    // bytes hold at most 65535, which limits the payload to 65530 bytes.
    size_t total = 5 + payload.size();
    Bytes out;
    out.reserve(total);
    out.push_back((unsigned char)(total >> 8));
    out.push_back((unsigned char)(total & 0xFF));
    out.push_back(flag);
    out.push_back((unsigned char)(id >> 8));
    out.push_back((unsigned char)(id & 0xFF));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

unsigned short FrameId(const Bytes& frame)
{
    // serveFrames() lets through frames of 2 to 4 bytes, which have no complete id.
    return frame.size() >= 5 ? (unsigned short)((frame[3] << 8) | frame[4]) : 0;
}

GamePeer::GamePeer(FrameHandler handler, unsigned short port)
    : m_handler(std::move(handler)), m_listenFd(-1), m_port(0), m_stop(false), m_reading(true),
      m_clientClosed(false), m_clientFd(-1), m_connections(0)
{
    m_wakePipe[0] = m_wakePipe[1] = -1;
    if (pipe2(m_wakePipe, O_CLOEXEC) != 0) return;
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) return;
    int one = 1;
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    socklen_t len = sizeof(addr);
    // getsockname() overwrites addr with the bound address, which gives the real port when 0 was
    // asked for.
    if (bind(m_listenFd, (sockaddr*)&addr, sizeof(addr)) != 0 || listen(m_listenFd, 4) != 0 ||
        getsockname(m_listenFd, (sockaddr*)&addr, &len) != 0) {
        close(m_listenFd);
        m_listenFd = -1;
        return;
    }
    m_port = ntohs(addr.sin_port);
    // Started last, because run() uses the listening socket and the pipe at once.
    m_thread = std::thread(&GamePeer::run, this);
}

GamePeer::~GamePeer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock that run() takes before storing a new client: either the shutdown
        // below reaches that client or run() sees the flag.
        m_stop = true;
        if (m_clientFd >= 0) shutdown(m_clientFd, SHUT_RDWR);
    }
    if (m_wakePipe[1] >= 0) {
        // Nobody reads this byte, so the pipe stays readable and ends serveFrames() and then
        // run().
        char c = 1;
        (void)!write(m_wakePipe[1], &c, 1);
    }
    if (m_thread.joinable()) m_thread.join();
    if (m_clientFd >= 0) close(m_clientFd);
    if (m_listenFd >= 0) close(m_listenFd);
    if (m_wakePipe[0] >= 0) close(m_wakePipe[0]);
    if (m_wakePipe[1] >= 0) close(m_wakePipe[1]);
}

void GamePeer::setReading(bool reading)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The serving thread samples this once per round; a poll already waiting finishes with the old
    // value.
    m_reading = reading;
}

bool GamePeer::writeAll(int fd, const unsigned char* p, size_t n)
{
    std::lock_guard<std::mutex> lock(m_writeMutex);
    while (n) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE.
        ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= (size_t)w;
    }
    return true;
}

bool GamePeer::send(const Bytes& bytes)
{
    int fd;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only the descriptor is read under m_mutex; a write that blocks must not hold up the
        // accept loop or closeConnection().
        fd = m_clientFd;
    }
    if (fd < 0) return false;
    return writeAll(fd, bytes.data(), bytes.size());
}

bool GamePeer::sendPieces(const Bytes& bytes, const std::vector<size_t>& pieceSizes)
{
    int fd;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fd = m_clientFd;
    }
    if (fd < 0) return false;
    size_t at = 0;
    for (size_t piece : pieceSizes) {
        if (at >= bytes.size()) break;
        // Sizes {2, 3} for 10 bytes give writes of 2, 3 and, after the loop, the remaining 5. A
        // size past the end is cut to what is left.
        size_t n = std::min(piece, bytes.size() - at);
        if (!writeAll(fd, bytes.data() + at, n)) return false;
        at += n;
    }
    if (at < bytes.size()) return writeAll(fd, bytes.data() + at, bytes.size() - at);
    return true;
}

void GamePeer::closeConnection()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Shutdown, not close: the serving thread still polls this descriptor and learns of the end
    // through it.
    if (m_clientFd >= 0) shutdown(m_clientFd, SHUT_RDWR);
}

template <class Pred>
static bool waitFor(std::mutex& m, std::condition_variable& cv, int timeoutMs, Pred pred)
{
    std::unique_lock<std::mutex> lock(m);
    // The predicate runs under the lock before any sleep, so an event that has already happened
    // returns true at once.
    return cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
}

bool GamePeer::waitForConnection(int count, int timeoutMs)
{
    // The count is cumulative and doesn't drop when a client leaves, so 2 means the second accept
    // since construction.
    return waitFor(m_mutex, m_changed, timeoutMs, [&] { return m_connections >= count; });
}

bool GamePeer::waitForClientClose(int timeoutMs)
{
    return waitFor(m_mutex, m_changed, timeoutMs, [&] { return m_clientClosed; });
}

int GamePeer::connectionCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

void GamePeer::run()
{
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        int r = poll(fds, 2, -1);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || (fds[1].revents & POLLIN)) return;
        int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        int old;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) {
                close(fd);
                return;
            }
            old = m_clientFd;
            m_clientFd = fd;
            // Cleared on each accept, so waitForClientClose() speaks of the newest connection.
            m_clientClosed = false;
            ++m_connections;
        }
        m_changed.notify_all();
        // A finished connection keeps its descriptor until replaced here or destroyed, so
        // m_clientFd doesn't name a closed one.
        if (old >= 0) close(old);
        serveFrames(fd);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_clientClosed = true;
            if (m_stop) return;
        }
        m_changed.notify_all();
    }
}

// Reads frames from one connection until it ends, a new client knocks or the
// peer stops.
void GamePeer::serveFrames(int fd)
{
    Bytes pending;
    unsigned char buf[4096];
    for (;;) {
        bool reading;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            reading = m_reading;
        }
        // While not reading, look again every 10 ms for the switch back.
        pollfd fds[3] = {{fd, (short)(reading ? POLLIN : 0), 0}, {m_wakePipe[0], POLLIN, 0}, {m_listenFd, POLLIN, 0}};
        // With no events requested, poll still reports hang-up and error on the client.
        int r = poll(fds, 3, reading ? -1 : 10);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || (fds[1].revents & POLLIN)) return;
        if (r == 0) continue;
        if (!reading && !(fds[0].revents & (POLLHUP | POLLERR))) {
            if (fds[2].revents & POLLIN) return;
            continue;
        }
        // Data from the current client is read before giving way to a new one.
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return;  // a new client is waiting
        ssize_t got = recv(fd, buf, sizeof(buf), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        pending.insert(pending.end(), buf, buf + got);
        size_t at = 0;
        while (pending.size() - at >= 2) {
            size_t len = ((size_t)pending[at] << 8) | pending[at + 1];
            if (len < 2) return;  // not a frame stream; stop reading
            // An incomplete frame stays in pending until more bytes arrive. With 9 bytes starting
            // 00 07, one frame of 7 is cut and 2 bytes remain.
            if (pending.size() - at < len) break;
            Bytes frame(pending.begin() + at, pending.begin() + at + len);
            at += len;
            Bytes reply;
            // Called with neither mutex held, so the handler may itself call send(); those bytes
            // go out ahead of the reply.
            m_handler(frame, reply);
            if (!reply.empty()) writeAll(fd, reply.data(), reply.size());
        }
        pending.erase(pending.begin(), pending.begin() + at);
    }
}

}  // namespace zrpeer
